#include "json_uyeleri.h"

#include "is_havuzu.h"
#include "liste_uyeleri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <vector>

namespace json_uyeleri_ic {

bool bosluk(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the string opening at v[i] (just after its closing quote), or -1.
qsizetype dizgi_sonu(const char* v, qsizetype i, qsizetype n)
{
    const qsizetype ic = ++i;
    while (i < n) {
        const void* p = std::memchr(v + i, '"', size_t(n - i));
        if (!p)
            return -1;
        const qsizetype q = static_cast<const char*>(p) - v;
        // A quote after an odd run of backslashes is escaped.
        qsizetype b = q;
        while (b > ic && v[b - 1] == '\\')
            --b;
        if (((q - b) & 1) == 0)
            return q + 1;
        i = q + 1;
    }
    return -1;
}

// The end of the value starting at v[i], or -1. Brackets are only counted: whether they
// pair up rightly is for Qt's reader to find in what it is given.
qsizetype deger_sonu(const char* v, qsizetype i, qsizetype n)
{
    if (i >= n)
        return -1;
    if (v[i] == '"')
        return dizgi_sonu(v, i, n);
    if (v[i] == '[' || v[i] == '{') {
        int derinlik = 0;
        while (i < n) {
            const char c = v[i];
            if (c == '"') {
                i = dizgi_sonu(v, i, n);
                if (i < 0)
                    return -1;
                continue;
            }
            if (c == '[' || c == '{')
                ++derinlik;
            else if ((c == ']' || c == '}') && --derinlik == 0)
                return i + 1;
            ++i;
        }
        return -1;
    }
    while (i < n && v[i] != ',' && v[i] != '}' && v[i] != ']' && !bosluk(v[i]))
        ++i;
    return i;
}

struct Liste {
    QString ad;
    qsizetype bas = 0, son = 0;   // the value's text, its brackets included
};

// The list handed on element by element: its text, and the commas after which a new piece
// starts (one every `parca_boyu` bytes or so).
struct Parcali {
    QLatin1String ad;
    qsizetype parca_boyu = 0;
    bool bulundu = false;
    qsizetype bas = 0, son = 0;   // the value's text, its brackets included
    std::vector<qsizetype> kesimler;
    std::vector<qsizetype> ogeler;   // by piece: how many elements
};

// The end of the list opening at v[i] (just after its closing bracket), or -1, its elements
// stepped over one by one so that the places between them are known.
qsizetype liste_sonu(const char* v, qsizetype i, qsizetype n, Parcali& p)
{
    qsizetype parca_basi = ++i;
    qsizetype sayi = 0;
    while (i < n && bosluk(v[i]))
        ++i;
    if (i < n && v[i] == ']') {
        p.ogeler.push_back(0);
        return i + 1;
    }
    while (i < n) {
        const qsizetype oge = i;
        i = deger_sonu(v, i, n);
        if (i <= oge)   // no element between two commas
            return -1;
        ++sayi;
        while (i < n && bosluk(v[i]))
            ++i;
        if (i >= n)
            return -1;
        if (v[i] == ']') {
            p.ogeler.push_back(sayi);
            return i + 1;
        }
        if (v[i] != ',')
            return -1;
        if (i - parca_basi >= p.parca_boyu) {
            p.kesimler.push_back(i);
            p.ogeler.push_back(sayi);
            sayi = 0;
            parca_basi = i + 1;
        }
        ++i;
        while (i < n && bosluk(v[i]))
            ++i;
    }
    return -1;
}

// The list members of `esik` bytes or more of the object in `metin`, and where the list
// `parcali` names lies (when one is given); false when it is no object of members this
// finds its way through, or that list stands twice or is none.
bool uzun_listeler(const QByteArray& metin, qsizetype esik, std::vector<Liste>& listeler, Parcali* parcali = nullptr)
{
    const char* v = metin.constData();
    const qsizetype n = metin.size();
    qsizetype i = 0;
    auto atla = [&] {
        while (i < n && bosluk(v[i]))
            ++i;
    };
    atla();
    if (i >= n || v[i] != '{')
        return false;
    ++i;
    atla();
    if (i < n && v[i] == '}')
        return true;
    while (i < n) {
        if (v[i] != '"')
            return false;
        const qsizetype ad_bas = i + 1;
        const qsizetype ad_son = dizgi_sonu(v, i, n);
        if (ad_son < 0)
            return false;
        i = ad_son;
        atla();
        if (i >= n || v[i] != ':')
            return false;
        ++i;
        atla();
        const qsizetype bas = i;
        const QByteArrayView ad(v + ad_bas, ad_son - 1 - ad_bas);
        // With a list handed on, a name that might be it written otherwise is left to the whole reader.
        if (parcali && ad.contains('\\'))
            return false;
        if (parcali && ad == QByteArrayView(parcali->ad.data(), parcali->ad.size())) {
            if (parcali->bulundu || v[bas] != '[')
                return false;
            const qsizetype son = liste_sonu(v, i, n, *parcali);
            if (son < 0)
                return false;
            parcali->bulundu = true;
            parcali->bas = bas;
            parcali->son = son;
            // Put in its place as the long lists are, then taken out.
            listeler.push_back({QString(parcali->ad), bas, son});
            i = son;
        } else if (const qsizetype son = deger_sonu(v, i, n); son < 0) {
            return false;
        } else if (v[bas] == '[' && son - bas >= esik) {
            // A name with an escape in it is left to the whole reader.
            if (ad.contains('\\'))
                return false;
            listeler.push_back({QString::fromUtf8(ad), bas, son});
            i = son;
        } else {
            i = son;
        }
        atla();
        if (i >= n)
            return false;
        if (v[i] == '}')
            return true;
        if (v[i] != ',')
            return false;
        ++i;
        atla();
    }
    return false;
}

} // namespace json_uyeleri_ic

namespace json_uyeleri_ic {

// The object of `metin` with the lists `listeler` read in pieces and put in their places.
std::optional<QJsonObject> nesne(const QByteArray& metin, const std::vector<Liste>& listeler, const QString& haric = QString())
{
    // The rest: the object with each long list as an empty one.
    QByteArray kalan;
    qsizetype yer = 0;
    for (const Liste& l : listeler) {
        kalan += QByteArrayView(metin.constData() + yer, l.bas - yer);
        kalan += "[]";
        yer = l.son;
    }
    kalan += QByteArrayView(metin.constData() + yer, metin.size() - yer);
    QJsonParseError hata;
    const QJsonDocument d = QJsonDocument::fromJson(kalan, &hata);
    if (hata.error != QJsonParseError::NoError || !d.isObject())
        return std::nullopt;
    QJsonObject o = d.object();
    for (const Liste& l : listeler) {
        if (!haric.isNull() && l.ad == haric) {
            o.remove(haric);
            continue;
        }
        // The list's own text, not copied: it lives as long as `metin`.
        const QByteArray liste = QByteArray::fromRawData(metin.constData() + l.bas, l.son - l.bas);
        std::optional<QJsonValue> deger = buyuk_json::oku(liste, 0);
        if (!deger) {
            // A list too short to cut, or one whose cuts did not stand: read it whole.
            const QJsonDocument ld = QJsonDocument::fromJson(liste, &hata);
            if (hata.error != QJsonParseError::NoError || !ld.isArray())
                return std::nullopt;
            deger = QJsonValue(ld.array());
        }
        if (!deger->isArray())
            return std::nullopt;
        o.insert(l.ad, *deger);
    }
    return o;
}

} // namespace json_uyeleri_ic

std::optional<QJsonObject> json_uyeleri::oku(const QByteArray& metin, qsizetype esik)
{
    using namespace json_uyeleri_ic;
    if (metin.size() < esik)
        return std::nullopt;
    std::vector<Liste> listeler;
    if (!uzun_listeler(metin, esik, listeler) || listeler.empty())
        return std::nullopt;
    return nesne(metin, listeler);
}

std::optional<QJsonObject> json_uyeleri::oku(const QByteArray& metin, const UyeSatirlari& satirlar, qsizetype esik, qsizetype parca_boyu)
{
    using namespace json_uyeleri_ic;
    std::vector<Liste> listeler;
    Parcali p;
    p.ad = satirlar.liste;
    p.parca_boyu = std::max<qsizetype>(parca_boyu, 1);
    if (!uzun_listeler(metin, esik, listeler, &p))
        return std::nullopt;
    if (!p.bulundu) {
        std::optional<QJsonObject> o = nesne(metin, listeler);
        if (o)
            satirlar.hazirla({});
        return o;
    }
    // Piece k: from after the comma that ends piece k-1 to the comma that ends it (the
    // closing bracket for the last), read as the one list member of an object of its own.
    std::vector<std::pair<qsizetype, qsizetype>> parcalar;
    qsizetype bas = p.bas + 1;
    for (const qsizetype k : p.kesimler) {
        parcalar.emplace_back(bas, k);
        bas = k + 1;
    }
    parcalar.emplace_back(bas, p.son - 1);
    if (p.ogeler.size() != parcalar.size())
        return std::nullopt;
    satirlar.hazirla(p.ogeler);
    std::atomic<bool> bozuk{false};
    std::mutex kilit;
    std::exception_ptr hata;
    const QLatin1String ad("l");
    // The rest of the object is read beside the list's pieces, as piece 0 on this thread,
    // not before them: its own long lists (a period's purchase lines) took a tenth of the
    // reading alone.
    std::optional<QJsonObject> o;
    is_havuzu::hepsi(int(parcalar.size()) + 1, [&](int sira) {
        if (sira == 0) {
            try {
                o = nesne(metin, listeler, QString(satirlar.liste));
            } catch (...) {
                const std::lock_guard<std::mutex> k_(kilit);
                if (!hata)
                    hata = std::current_exception();
            }
            if (!o)
                bozuk = true;
            return;
        }
        if (bozuk)
            return;
        const size_t k = size_t(sira - 1);
        const auto [pb, ps] = parcalar[k];
        QByteArray parca;
        // The room the on-demand reader may look past the end, so that it reads in place.
        parca.reserve(ps - pb + 8 + 64);
        parca += "{\"l\":[";
        parca += QByteArrayView(metin.constData() + pb, ps - pb);
        parca += "]}";
        try {
            // The elements counted in the cut are those the reader finds, or the text is not what
            // the cut took it for.
            const qsizetype beklenen = p.ogeler[k];
            qsizetype i = 0;
            if (!liste_uyeleri::satirlar(parca, ad, satirlar.uyeler, [&](const QJsonValue* degerler, QByteArrayView) {
                    if (i < beklenen)
                        satirlar.satir(k, i, degerler);
                    ++i;
                }) || i != beklenen)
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
    if (bozuk)
        return std::nullopt;
    return o;
}
