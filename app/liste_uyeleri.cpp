#include "liste_uyeleri.h"

#include "json_uyeleri.h"

#include "is_havuzu.h"

#include <QString>
#include <simdjson.h>
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string_view>
#include <vector>

namespace {

namespace sj = simdjson::ondemand;
static_assert(liste_uyeleri::OKUMA_PAYI == qsizetype(simdjson::SIMDJSON_PADDING));

bool deger_oku(sj::value v, QJsonValue& sonuc)
{
    sj::json_type tur;
    if (v.type().get(tur))
        return false;
    switch (tur) {
    case sj::json_type::string: {
        std::string_view m;
        if (v.get_string().get(m))
            return false;
        sonuc = QString::fromUtf8(m.data(), qsizetype(m.size()));
        return true;
    }
    case sj::json_type::number: {
        sj::number_type nt;
        if (v.get_number_type().get(nt))
            return false;
        if (nt == sj::number_type::signed_integer) {
            int64_t t;
            if (v.get_int64().get(t))
                return false;
            sonuc = QJsonValue(qint64(t));   // kept whole, as Qt's reader keeps it
            return true;
        }
        double d;   // beyond 64 signed bits too: Qt's reader makes it a double
        if (v.get_double().get(d))
            return false;
        sonuc = d;
        return true;
    }
    case sj::json_type::boolean: {
        bool b;
        if (v.get_bool().get(b))
            return false;
        sonuc = b;
        return true;
    }
    case sj::json_type::null:
        if (v.is_null().error())
            return false;
        sonuc = QJsonValue(QJsonValue::Null);
        return true;
    default:
        return false;
    }
}

// A member's name as it stands in the text when it holds no escape (the server's never do):
// unescaping every name of every row into the reader's buffer would touch as many megabytes
// of fresh memory as the names take.
bool ham_anahtar(sj::field& uye, std::string_view& ad)
{
    const char* bas = uye.key().raw();
    const char* p = bas;
    while (*p != '"' && *p != '\\')   // the reader has checked that the name ends
        ++p;
    if (*p == '\\')
        return false;
    ad = std::string_view(bas, size_t(p - bas));
    return true;
}

// The members `adlar` of one row into `degerler` (undefined where the row lacks one). The
// rows of a list mostly write their members in one order: the member asked for at a place in
// the row before (`tahmin`) is tried first there.
bool uyeleri_oku(sj::object& o, const std::vector<std::string_view>& adlar, std::vector<qsizetype>& tahmin, QJsonValue* degerler)
{
    const qsizetype n = qsizetype(adlar.size());
    for (qsizetype j = 0; j < n; ++j)
        degerler[j] = QJsonValue(QJsonValue::Undefined);
    size_t yer = 0;
    for (auto uye_sonucu : o) {
        sj::field uye;
        if (std::move(uye_sonucu).get(uye))
            return false;
        std::string_view k;
        if (!ham_anahtar(uye, k) && uye.unescaped_key().get(k))
            return false;
        if (yer == tahmin.size())
            tahmin.push_back(-1);
        qsizetype& t = tahmin[yer++];
        if (t < 0 || k != adlar[size_t(t)]) {
            t = -1;
            for (qsizetype j = 0; j < n; ++j)
                if (k == adlar[size_t(j)]) {
                    t = j;
                    break;
                }
        }
        if (t >= 0 && !deger_oku(uye.value(), degerler[t]))
            return false;
    }
    return true;
}

// Where each element of the list lies ([bas, son), brace to brace), found by a walk that
// follows only strings and brackets. Nothing unless the text is of the plain form the server
// writes: an object whose members' names hold no escape, the list once among them, holding
// objects only, nothing after the object but blanks. Any other text is read as before.
struct Yer {
    qsizetype bas, son;
};

std::optional<std::vector<Yer>> elemanlar(const QByteArray& metin, std::string_view liste)
{
    const char* const ilk = metin.constData();
    const char* const e = ilk + metin.size();
    const char* p = ilk;
    using json_uyeleri_ic::deger_sonu;
    using json_uyeleri_ic::dizgi_sonu;
    auto bosluk = [&] {
        while (p < e && json_uyeleri_ic::bosluk(*p))
            ++p;
    };
    // From p on the opening quote to just past the closing one.
    auto metin_atla = [&]() -> bool {
        const qsizetype s = dizgi_sonu(ilk, p - ilk, e - ilk);
        if (s < 0)
            return false;
        p = ilk + s;
        return true;
    };
    // One value from p, all inside it; an empty scalar is none.
    auto deger_atla = [&]() -> bool {
        const qsizetype s = deger_sonu(ilk, p - ilk, e - ilk);
        if (s < 0 || ilk + s == p)
            return false;
        p = ilk + s;
        return true;
    };
    std::vector<Yer> yerler;
    bool liste_var = false;
    bosluk();
    if (p >= e || *p != '{')
        return std::nullopt;
    ++p;
    bosluk();
    if (p < e && *p == '}') {
        ++p;
    } else {
        while (true) {
            bosluk();
            if (p >= e || *p != '"')
                return std::nullopt;
            const char* ad_bas = p + 1;
            if (!metin_atla())
                return std::nullopt;
            const std::string_view ad(ad_bas, size_t(p - 1 - ad_bas));
            if (ad.find('\\') != std::string_view::npos)
                return std::nullopt;
            bosluk();
            if (p >= e || *p != ':')
                return std::nullopt;
            ++p;
            bosluk();
            if (ad == liste) {
                if (liste_var || p >= e || *p != '[')
                    return std::nullopt;
                liste_var = true;
                ++p;
                bosluk();
                if (p < e && *p == ']') {
                    ++p;
                } else {
                    while (true) {
                        bosluk();
                        if (p >= e || *p != '{')
                            return std::nullopt;
                        const qsizetype bas = p - ilk;
                        if (!deger_atla())
                            return std::nullopt;
                        yerler.push_back({bas, qsizetype(p - ilk)});
                        bosluk();
                        if (p < e && *p == ',') {
                            ++p;
                            continue;
                        }
                        if (p < e && *p == ']') {
                            ++p;
                            break;
                        }
                        return std::nullopt;
                    }
                }
            } else if (!deger_atla()) {
                return std::nullopt;
            }
            bosluk();
            if (p < e && *p == ',') {
                ++p;
                continue;
            }
            if (p < e && *p == '}') {
                ++p;
                break;
            }
            return std::nullopt;
        }
    }
    bosluk();
    if (p != e)
        return std::nullopt;
    return yerler;
}

// A list of this size or more is read on several threads.
constexpr qsizetype PARCALI_OKUMA_ESIGI = 1 << 20;

// The elements of a list to be read on several threads: nothing when the text is under the
// size for it, there are no threads to share, or it is not of the plain form (`elemanlar`).
std::optional<std::vector<Yer>> parcali_yerler(const QByteArray& metin, QLatin1String liste)
{
    if (metin.size() < PARCALI_OKUMA_ESIGI || is_havuzu::genislik() < 2)
        return std::nullopt;
    return elemanlar(metin, std::string_view(liste.data(), size_t(liste.size())));
}

// Elements [bas, son) of `yerler` read on this thread, each as a document of its own where it
// lies, into the `adlar.size()` values at `tampon(i)`, each handed to `satir(i, degerler, ham)`
// once read. False when one is not read as the one reader below reads it.
template <class Tampon, class Satir>
bool parca_oku(const QByteArray& metin, const std::vector<Yer>& yerler, qsizetype bas, qsizetype son,
               const std::vector<std::string_view>& adlar, Tampon&& tampon, Satir&& satir)
{
    sj::parser ayristirici;
    std::vector<qsizetype> tahmin;
    std::optional<simdjson::padded_string> kopya;
    // The bytes readable from an element's start: the reader may look that far beyond its end.
    const qsizetype oda = metin.capacity();
    for (qsizetype i = bas; i < son; ++i) {
        const Yer& y = yerler[size_t(i)];
        const size_t boy = size_t(y.son - y.bas);
        simdjson::padded_string_view gorunum;
        if (oda - y.son >= qsizetype(simdjson::SIMDJSON_PADDING)) {
            gorunum = simdjson::padded_string_view(metin.constData() + y.bas, boy, size_t(oda - y.bas));
        } else {
            kopya.emplace(metin.constData() + y.bas, boy);
            gorunum = *kopya;
        }
        sj::document belge;
        sj::object o;
        QJsonValue* d = tampon(i);
        if (ayristirici.iterate(gorunum).get(belge) || belge.get_object().get(o) || !uyeleri_oku(o, adlar, tahmin, d))
            return false;
        satir(i, static_cast<const QJsonValue*>(d), QByteArrayView(metin.constData() + y.bas, y.son - y.bas));
    }
    return true;
}

std::vector<std::string_view> adlari(const QList<QLatin1String>& uyeler)
{
    std::vector<std::string_view> adlar;
    for (const QLatin1String& u : uyeler)
        adlar.emplace_back(u.data(), size_t(u.size()));
    return adlar;
}

// The plain form (see `elemanlar`) read on a few threads, then handed on in order on this
// thread. Nothing when it is not to be read so (`parcali_yerler`); false when an element is
// not read as the one reader below reads it.
std::optional<bool> parcali_oku(const QByteArray& metin, QLatin1String liste, const QList<QLatin1String>& uyeler,
                                const std::function<void(const QJsonValue*, QByteArrayView)>& satir)
{
    const std::optional<std::vector<Yer>> yerler = parcali_yerler(metin, liste);
    if (!yerler)
        return std::nullopt;
    const qsizetype n = qsizetype(yerler->size());
    const qsizetype m = uyeler.size();
    const std::vector<std::string_view> adlar = adlari(uyeler);
    const int parca = int(std::clamp<qsizetype>(n / 256, 1, is_havuzu::genislik()));
    std::vector<QList<QJsonValue>> degerler(static_cast<size_t>(parca));
    std::vector<char> okundu(static_cast<size_t>(parca), 0);
    is_havuzu::hepsi(parca, [&](int k) {
        const qsizetype bas = n * k / parca, son = n * (k + 1) / parca;
        QList<QJsonValue>& d = degerler[size_t(k)];
        d.resize((son - bas) * m);
        QJsonValue* yer = d.data();
        okundu[size_t(k)] = parca_oku(
            metin, *yerler, bas, son, adlar, [yer, bas, m](qsizetype i) { return yer + (i - bas) * m; },
            [](qsizetype, const QJsonValue*, QByteArrayView) {});
    });
    for (char o : okundu)
        if (!o)
            return false;
    for (int k = 0; k < parca; ++k) {
        const qsizetype bas = n * k / parca, son = n * (k + 1) / parca;
        const QJsonValue* d = degerler[size_t(k)].constData();
        for (qsizetype i = bas; i < son; ++i) {
            const Yer& y = (*yerler)[size_t(i)];
            satir(d + (i - bas) * m, QByteArrayView(metin.constData() + y.bas, y.son - y.bas));
        }
        degerler[size_t(k)] = {};
    }
    return true;
}

} // namespace

namespace {

// `bastan` is called when a repeated list member starts: Qt's reader keeps the last. A null
// `liste`: the text is itself the list.
bool satirlar_oku(const QByteArray& metin, QLatin1String liste, const QList<QLatin1String>& uyeler,
                  const std::function<void(const QJsonValue*, QByteArrayView)>& satir, const std::function<void()>& bastan)
{
    // The on-demand reader, not the document one: it builds no tree of the whole text. On a
    // machine where memory the process has not touched before is slow (milliseconds a
    // megabyte) the document reader's tree cost five times its reading. The
    // text is read where it lies when its buffer has the room the reader may look beyond
    // its end; otherwise from a copy.
    if (const std::optional<bool> parcali = parcali_oku(metin, liste, uyeler, satir))
        return *parcali;
    std::optional<simdjson::padded_string> kopya;
    simdjson::padded_string_view gorunum;
    if (metin.capacity() - metin.size() >= liste_uyeleri::OKUMA_PAYI) {
        gorunum = simdjson::padded_string_view(metin.constData(), size_t(metin.size()), size_t(metin.capacity()));
    } else {
        kopya.emplace(metin.constData(), size_t(metin.size()));
        gorunum = *kopya;
    }
    sj::parser ayristirici;
    sj::document belge;
    if (ayristirici.iterate(gorunum).get(belge))
        return false;
    const qsizetype n = uyeler.size();
    QList<QJsonValue> degerler(n);
    std::vector<std::string_view> adlar;
    for (const QLatin1String& u : uyeler)
        adlar.emplace_back(u.data(), size_t(u.size()));
    std::vector<qsizetype> tahmin;   // by a member's place in its row: which of `uyeler` it was
    auto dizi_oku = [&](sj::array& dizi) {
        for (auto oge : dizi) {
            // The element's text: from its brace to where the reader stands once it is read.
            std::string_view ilk;
            if (oge.raw_json_token().get(ilk))
                return false;
            sj::object o;
            if (oge.get_object().get(o))
                return false;
            if (!uyeleri_oku(o, adlar, tahmin, degerler.data()))
                return false;
            // The reader stands on the comma or the bracket after the element.
            const char* son = nullptr;
            if (belge.current_location().get(son))
                return false;
            while (son > ilk.data() && son[-1] != '}')
                --son;
            satir(degerler.constData(), QByteArrayView(metin.constData() + (ilk.data() - gorunum.data()), son - ilk.data()));
        }
        return true;
    };
    if (liste.isNull()) {
        sj::array dizi;
        if (belge.get_array().get(dizi) || !dizi_oku(dizi))
            return false;
    } else {
        sj::object kok;
        if (belge.get_object().get(kok))
            return false;
        const std::string_view liste_adi(liste.data(), size_t(liste.size()));
        bool ilk_liste = true;
        for (auto alan : kok) {
            std::string_view ad;
            if (alan.unescaped_key().get(ad))
                return false;
            if (ad != liste_adi)
                continue;   // the reader steps over its value
            // A repeated list member: Qt's reader keeps the last.
            if (!ilk_liste)
                bastan();
            ilk_liste = false;
            sj::array dizi;
            if (alan.value().get_array().get(dizi) || !dizi_oku(dizi))
                return false;
        }
    }
    // Anything after the object or list makes the text no JSON for Qt's reader.
    const char* sonrasi = nullptr;
    if (!belge.current_location().get(sonrasi))
        return false;
    return true;
}

} // namespace

std::optional<QList<QJsonValue>> liste_uyeleri::oku(const QByteArray& metin, QLatin1String liste, const QList<QLatin1String>& uyeler)
{
    QList<QJsonValue> sonuc;
    const qsizetype n = uyeler.size();
    const bool tamam = satirlar_oku(
        metin, liste, uyeler,
        [&](const QJsonValue* degerler, QByteArrayView) {
            for (qsizetype j = 0; j < n; ++j)
                sonuc.append(degerler[j]);
        },
        [&] { sonuc.clear(); });
    if (!tamam)
        return std::nullopt;
    return sonuc;   // no list member: no rows, as Qt's reader gives
}

bool liste_uyeleri::satirlar(const QByteArray& metin, QLatin1String liste, const QList<QLatin1String>& uyeler,
                             const std::function<void(const QJsonValue* degerler, QByteArrayView ham)>& satir)
{
    // A repeated list member (Qt's reader keeps the last) is left to Qt's reader.
    bool tekrar = false;
    return satirlar_oku(metin, liste, uyeler, satir, [&tekrar] { tekrar = true; }) && !tekrar;
}

bool liste_uyeleri::ogeler(const QByteArray& metin, const QList<QLatin1String>& uyeler,
                           const std::function<void(const QJsonValue* degerler, QByteArrayView ham)>& satir)
{
    return satirlar_oku(metin, QLatin1String(), uyeler, satir, [] {});
}

bool liste_uyeleri::parcalar(const QByteArray& metin, QLatin1String liste, const QList<QLatin1String>& uyeler,
                             const std::function<void(const std::vector<qsizetype>& ogeler)>& hazirla,
                             const std::function<void(size_t k, qsizetype i, const QJsonValue* degerler, QByteArrayView ham)>& satir)
{
    const qsizetype m = uyeler.size();
    if (const std::optional<std::vector<Yer>> yerler = parcali_yerler(metin, liste)) {
        const qsizetype n = qsizetype(yerler->size());
        const std::vector<std::string_view> adlar = adlari(uyeler);
        // More pieces than threads: a thread that gets a processor late leaves its share to
        // the others, as the caller's rows are made here too.
        const int parca = int(std::clamp<qsizetype>(n / 256, 1, 4 * is_havuzu::genislik()));
        std::vector<qsizetype> ogeler(static_cast<size_t>(parca));
        for (int k = 0; k < parca; ++k)
            ogeler[size_t(k)] = n * (k + 1) / parca - n * k / parca;
        hazirla(ogeler);
        std::atomic<bool> bozuk{false};
        std::mutex kilit;
        std::exception_ptr hata;
        is_havuzu::hepsi(parca, [&](int k) {
            if (bozuk)
                return;
            const qsizetype bas = n * k / parca, son = n * (k + 1) / parca;
            // One element's values at a time: the list's values are never all held, and
            // what an element's texts took is taken again by the next.
            QList<QJsonValue> d(m);
            try {
                if (!parca_oku(
                        metin, *yerler, bas, son, adlar, [&d](qsizetype) { return d.data(); },
                        [&](qsizetype i, const QJsonValue* v, QByteArrayView ham) { satir(size_t(k), i - bas, v, ham); }))
                    bozuk = true;
            } catch (...) {
                const std::lock_guard<std::mutex> k_(kilit);
                if (!hata)
                    hata = std::current_exception();
                bozuk = true;
            }
        });
        if (hata)
            std::rethrow_exception(hata);
        return !bozuk;
    }
    // A short list, or one of another form: read on this thread as one piece, handed on once
    // its length is known. A repeated list member is left to Qt's reader, as by `satirlar`.
    QList<QJsonValue> degerler;
    QList<QByteArrayView> hamlar;
    bool tekrar = false;
    const bool tamam = satirlar_oku(
        metin, liste, uyeler,
        [&](const QJsonValue* d, QByteArrayView ham) {
            degerler.append(QList<QJsonValue>(d, d + m));
            hamlar.append(ham);
        },
        [&tekrar] { tekrar = true; });
    if (!tamam || tekrar)
        return false;
    hazirla(std::vector<qsizetype>{hamlar.size()});
    for (qsizetype i = 0; i < hamlar.size(); ++i)
        satir(0, i, degerler.constData() + i * m, hamlar.at(i));
    return true;
}
