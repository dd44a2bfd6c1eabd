#include "stok.h"

#include "json_yazici.h"
#include "sorgu_plani.h"
#include "ticaret.h"
#include "veritabani.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <charconv>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace stok_ic {

std::optional<qint64> tam(const Sorgu& s, int i)
{
    if (s.bos_mu(i))
        return std::nullopt;
    return s.tam(i);
}

std::optional<qint64> kalan(const std::optional<qint64>& gelen, const std::optional<qint64>& satilan, const std::optional<qint64>& fire)
{
    if (!gelen)
        return std::nullopt;
    return *gelen - satilan.value_or(0) - fire.value_or(0);
}

// A sum that stays nothing when no row gave a value and nothing came in on that channel;
// with an incoming value it is at least 0.
std::optional<qint64> toplam(const std::optional<qint64>& gelen, const std::optional<qint64>& deger)
{
    if (deger)
        return deger;
    return gelen ? std::optional<qint64>(0) : std::nullopt;
}

QJsonValue tam_json(const std::optional<qint64>& v) { return v ? QJsonValue(*v) : QJsonValue(); }

} // namespace stok_ic

namespace stok {

std::optional<qint64> Lot::kalan_gram() const { return stok_ic::kalan(gelen_gram, satilan_gram, fire_gram); }
std::optional<qint64> Lot::kalan_koli() const { return stok_ic::kalan(gelen_koli, satilan_koli, fire_koli); }

qint64 Lot::kalan_olcu() const { return (olcum == QLatin1String("adet") ? kalan_koli() : kalan_gram()).value_or(0); }

QJsonObject Lot::satir() const
{
    using stok_ic::tam_json;
    return QJsonObject{
        {QStringLiteral("lot_id"), id},
        {QStringLiteral("seri_no"), seri_no},
        {QStringLiteral("parti_no"), parti_no},
        {QStringLiteral("giris_tarihi"), giris_tarihi},
        {QStringLiteral("stok_kodu"), stok_kodu},
        {QStringLiteral("stok_adi"), stok_adi},
        {QStringLiteral("depo_kodu"), depo_kodu},
        {QStringLiteral("satis_tipi"), satis_tipi},
        {QStringLiteral("olcum"), olcum},
        {QStringLiteral("gelen_koli"), tam_json(gelen_koli)},
        {QStringLiteral("satilan_koli"), tam_json(stok_ic::toplam(gelen_koli, satilan_koli))},
        {QStringLiteral("kalan_koli"), tam_json(kalan_koli())},
        {QStringLiteral("gelen_kg"), ticaret::kilo(gelen_gram)},
        {QStringLiteral("satilan_kg"), ticaret::kilo(stok_ic::toplam(gelen_gram, satilan_gram))},
        {QStringLiteral("kalan_kg"), ticaret::kilo(kalan_gram())},
        {QStringLiteral("purchase_invoice_id"), fatura_id},
        {QStringLiteral("fire_kg"), ticaret::kilo(stok_ic::toplam(gelen_gram, fire_gram))},
        {QStringLiteral("fire_koli"), tam_json(stok_ic::toplam(gelen_koli, fire_koli))},
    };
}

// The lots of a selection, then what they share (their purchases, cards and warehouses, a
// few thousand rows at most) and the sums of their sales lines and write-offs in one grouped
// pass each (whole grams and pieces, which SQLite adds exactly): a fixed number of queries
// whatever the number of lots, each through an index of the company or of the selection, and
// no per-lot lookups.
const QString LOTLAR = sorgu_plani::kaydet(
    "lotlar", QStringLiteral("SELECT id, seri_no, fatura_id, stock_item_id, depot_id, olcum, gelen_gram, gelen_koli FROM lotlar WHERE company_id=?1"));
const QString SATISLAR = sorgu_plani::kaydet(
    "lotlarin_satislari",
    QStringLiteral("SELECT lot_id, sum(net_gram), sum(koli_sayisi) FROM satis_kalemleri WHERE company_id=?1 AND lot_id IS NOT NULL GROUP BY lot_id"));
const QString FIRELER = sorgu_plani::kaydet(
    "lotlarin_fireleri", QStringLiteral("SELECT lot_id, sum(kilo_gram), sum(koli_sayisi) FROM fireler WHERE company_id=?1 GROUP BY lot_id"));
// The same sums as the database keeps them per lot (`lot_toplamlari`, kept by triggers), in
// the order of their lot's id, as its key gives them (no sort): the stock list puts them
// beside its lots read in that order too, and so reads one row per lot, not every line of
// the history.
const QString LISTE_TOPLAMLARI = sorgu_plani::kaydet(
    "stok_listesi_toplamlari", QStringLiteral("SELECT lot_id, satilan_gram, satilan_koli, fire_gram, fire_koli FROM lot_toplamlari WHERE company_id=?1 ORDER BY lot_id"));
// One purchase's lots (the purchase detail, the lot report) and one lot (every sale's check).
const QString FATURA_LOTLARI = sorgu_plani::kaydet(
    "bir_alisin_lotlari", QStringLiteral("SELECT id, seri_no, fatura_id, stock_item_id, depot_id, olcum, gelen_gram, gelen_koli FROM lotlar "
                                         "WHERE +company_id=?1 AND fatura_id IN (?2)"));
const QString FATURA_SATISLARI = sorgu_plani::kaydet(
    "bir_alisin_satislari", QStringLiteral("SELECT k.lot_id, sum(k.net_gram), sum(k.koli_sayisi) FROM lotlar l JOIN satis_kalemleri k ON k.lot_id=l.id "
                                           "WHERE l.fatura_id IN (?2) GROUP BY k.lot_id"));
const QString LOT_SATISLARI = sorgu_plani::kaydet(
    "bir_lotun_satislari", QStringLiteral("SELECT lot_id, sum(net_gram), sum(koli_sayisi) FROM satis_kalemleri WHERE lot_id=?2 GROUP BY lot_id"));

QList<Lot> lotlar(Baglam& b, const QString& company_id, const Secim& secim)
{
    using namespace stok_ic;
    QString lot_sql = LOTLAR;
    QList<Deger> d{company_id};
    // The filters that pick a few lots use their own index: `+` keeps the company's index
    // (every lot of the company) out of it.
    QString satis_sql = SATISLAR, fire_sql = FIRELER, fatura_kosulu = QStringLiteral("company_id=?1");
    if (secim.lot_id) {
        lot_sql = QStringLiteral("SELECT id, seri_no, fatura_id, stock_item_id, depot_id, olcum, gelen_gram, gelen_koli FROM lotlar WHERE +company_id=?1 AND id=?2");
        d << *secim.lot_id;
        satis_sql = LOT_SATISLARI;
        fire_sql = QStringLiteral("SELECT lot_id, sum(kilo_gram), sum(koli_sayisi) FROM fireler WHERE lot_id=?2 GROUP BY lot_id");
        fatura_kosulu = QStringLiteral("id=(SELECT fatura_id FROM lotlar WHERE id=?2)");
    } else if (secim.fatura_idleri) {
        // The invoices as one JSON list bound once: thousands of placeholders cost SQLite
        // a time that grows with their square to prepare.
        d << QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(*secim.fatura_idleri)).toJson(QJsonDocument::Compact));
        const QString liste = QStringLiteral("SELECT value FROM json_each(?2)");
        lot_sql = QStringLiteral("SELECT id, seri_no, fatura_id, stock_item_id, depot_id, olcum, gelen_gram, gelen_koli FROM lotlar "
                                 "WHERE +company_id=?1 AND fatura_id IN (%1)")
                      .arg(liste);
        satis_sql = QStringLiteral("SELECT k.lot_id, sum(k.net_gram), sum(k.koli_sayisi) FROM lotlar l JOIN satis_kalemleri k ON k.lot_id=l.id "
                                   "WHERE l.fatura_id IN (%1) GROUP BY k.lot_id")
                        .arg(liste);
        fire_sql = QStringLiteral("SELECT f.lot_id, sum(f.kilo_gram), sum(f.koli_sayisi) FROM lotlar l JOIN fireler f ON f.lot_id=l.id "
                                  "WHERE l.fatura_id IN (%1) GROUP BY f.lot_id")
                       .arg(liste);
        fatura_kosulu = QStringLiteral("id IN (%1)").arg(liste);
    }
    QList<Deger> ld = d;
    if (secim.depo_id) {
        lot_sql += QStringLiteral(" AND depot_id=?%1").arg(d.size() + 1);
        ld << *secim.depo_id;
    }
    QList<Lot> sonuc;
    QHash<QString, int> sira;
    {
        Sorgu s(b.db, lot_sql, ld);
        while (s.adim()) {
            Lot l;
            l.id = s.metin(0);
            l.seri_no = s.tam(1);
            l.fatura_id = s.metin(2);
            l.stok_id = s.metin(3);
            l.depo_id = s.metin(4);
            l.olcum = s.metin(5);
            l.gelen_gram = tam(s, 6);
            l.gelen_koli = tam(s, 7);
            sira.insert(l.id, int(sonuc.size()));
            sonuc.append(l);
        }
    }
    if (sonuc.isEmpty())
        return sonuc;
    // What the lots share, read once: purchases, cards, warehouses.
    struct Alis {
        QString parti_no, tarih, satis_tipi;
    };
    QHash<QString, Alis> alislar;
    {
        Sorgu s(b.db, QStringLiteral("SELECT id, parti_no, tarih, satis_tipi FROM alis_faturalari WHERE %1").arg(fatura_kosulu), d);
        while (s.adim())
            alislar.insert(s.metin(0), {s.metin(1), s.metin(2), s.metin(3)});
    }
    QHash<QString, QPair<QString, QString>> kartlar;
    QHash<QString, QString> depolar;
    {
        Sorgu s(b.db, QStringLiteral("SELECT id, kod, ad FROM stok_karti WHERE company_id=?1"), {company_id});
        while (s.adim())
            kartlar.insert(s.metin(0), {s.metin(1), s.metin(2)});
        Sorgu t(b.db, QStringLiteral("SELECT id, kod FROM depo WHERE company_id=?1"), {company_id});
        while (t.adim())
            depolar.insert(t.metin(0), t.metin(1));
    }
    for (Lot& l : sonuc) {
        const Alis a = alislar.value(l.fatura_id);
        l.parti_no = a.parti_no;
        l.giris_tarihi = a.tarih;
        l.satis_tipi = a.satis_tipi;
        const auto k = kartlar.value(l.stok_id);
        l.stok_kodu = k.first;
        l.stok_adi = k.second;
        l.depo_kodu = depolar.value(l.depo_id);
    }
    if (!secim.satis_toplamlari_okunmaz) {
        Sorgu s(b.db, satis_sql, d);
        while (s.adim()) {
            const int i = sira.value(s.metin(0), -1);
            if (i < 0)
                continue;
            sonuc[i].satilan_gram = tam(s, 1);
            sonuc[i].satilan_koli = tam(s, 2);
        }
    }
    {
        Sorgu s(b.db, fire_sql, d);
        while (s.adim()) {
            const int i = sira.value(s.metin(0), -1);
            if (i < 0)
                continue;
            sonuc[i].fire_gram = tam(s, 1);
            sonuc[i].fire_koli = tam(s, 2);
        }
    }
    // Oldest first: purchase date, then serial.
    std::stable_sort(sonuc.begin(), sonuc.end(), [](const Lot& x, const Lot& y) {
        if (x.giris_tarihi != y.giris_tarihi)
            return x.giris_tarihi < y.giris_tarihi;
        return x.seri_no < y.seri_no;
    });
    return sonuc;
}

std::optional<Lot> lot(Baglam& b, const QString& company_id, const QString& lot_id)
{
    Secim s;
    s.lot_id = lot_id;
    const QList<Lot> l = lotlar(b, company_id, s);
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

QJsonObject fire_kaydi(Baglam& b, const QJsonObject& f)
{
    const auto l = tek_satir(b.db,
                             QStringLiteral("SELECT l.seri_no, s.ad AS stok_adi, a.parti_no, d.kod AS depo_kodu FROM lotlar l "
                                            "JOIN stok_karti s ON s.id=l.stock_item_id JOIN alis_faturalari a ON a.id=l.fatura_id "
                                            "JOIN depo d ON d.id=l.depot_id WHERE l.id=?"),
                             {f.value(QStringLiteral("lot_id")).toString()})
                         .value_or(QJsonObject());
    return QJsonObject{
        {QStringLiteral("id"), f.value(QStringLiteral("id"))},
        {QStringLiteral("tarih"), f.value(QStringLiteral("tarih"))},
        {QStringLiteral("lot_id"), f.value(QStringLiteral("lot_id"))},
        {QStringLiteral("seri_no"), ticaret::tam_json(l.value(QStringLiteral("seri_no")))},
        {QStringLiteral("stok_adi"), l.value(QStringLiteral("stok_adi"))},
        {QStringLiteral("parti_no"), l.value(QStringLiteral("parti_no"))},
        {QStringLiteral("depo_kodu"), l.value(QStringLiteral("depo_kodu"))},
        {QStringLiteral("koli_sayisi"), ticaret::tam_json(f.value(QStringLiteral("koli_sayisi")))},
        {QStringLiteral("kilo"), ticaret::gram_json(f.value(QStringLiteral("kilo_gram")))},
        {QStringLiteral("sebep"), f.value(QStringLiteral("sebep"))},
        {QStringLiteral("aciklama"), f.value(QStringLiteral("aciklama"))},
        {QStringLiteral("kullanici"), ticaret::kullanici_adi(b, f.value(QStringLiteral("olusturan_kullanici_id")))},
        {QStringLiteral("olusturma_tarihi"), f.value(QStringLiteral("olusturma_tarihi"))},
    };
}

namespace {

std::string_view gorunum(QByteArrayView v) { return std::string_view(v.data(), size_t(v.size())); }

// Records read once for the stock list, each as a few pieces of text (its stored id first,
// then pieces of JSON text and the like) in one text, found by their id without a copy of
// the key.
class Parcalar
{
public:
    explicit Parcalar(int parca_sayisi) : n_(parca_sayisi) {}
    // A new record: its id; the next pieces are written into `metin` and each ended by `kes`.
    void kayit(QByteArrayView kimlik)
    {
        sinirlar_.push_back(metin_.size());
        metin_.append(kimlik.data(), size_t(kimlik.size()));
        kes();
    }
    std::string& metin() { return metin_; }
    void kes() { sinirlar_.push_back(metin_.size()); }
    // After the last record: the look-up by id.
    void dizinle()
    {
        yer_.reserve(boyut());
        for (int i = 0; i < boyut(); ++i) {
            const std::string_view k = parca(i, 0);
            yer_.insert(QByteArrayView(k.data(), qsizetype(k.size())), i);
        }
    }
    int bul(QByteArrayView kimlik) const { return yer_.value(kimlik, -1); }
    std::string_view parca(int kayit, int k) const
    {
        const size_t i = size_t(kayit) * size_t(n_ + 1) + size_t(k);
        return std::string_view(metin_).substr(sinirlar_[i], sinirlar_[i + 1] - sinirlar_[i]);
    }
    int boyut() const { return int(sinirlar_.size() / size_t(n_ + 1)); }

private:
    int n_;
    std::string metin_;
    std::vector<size_t> sinirlar_;
    QHash<QByteArrayView, int> yer_;
};

// One lot of the stock list: a few numbers and the place of its id; its purchase, card and
// warehouse by their index. Whole grams and pieces, as stored; a quantity that is null has
// its bit in `var` clear.
enum Miktar { GELEN_GRAM, GELEN_KOLI, SATILAN_GRAM, SATILAN_KOLI, FIRE_GRAM, FIRE_KOLI };
struct Satir {
    qint64 seri_no = 0;
    qint64 miktar[6] = {};
    int alis = -1, kart = -1, depo = -1;
    int kimlik = 0;   // where its id begins in the ids' text
    quint8 var = 0;
    bool adet = false;
    std::optional<qint64> al(Miktar m) const { return var & (1 << m) ? std::optional<qint64>(miktar[m]) : std::nullopt; }
    void koy(Miktar m, const std::optional<qint64>& v)
    {
        miktar[m] = v.value_or(0);
        var = quint8(v ? var | (1 << m) : var & ~(1 << m));
    }
};

// The work memory of one stock list: its lots, their ids and two orders of them. Megabytes
// for tens of thousands of lots, kept for the next list (a few sets, each given back empty
// but with its room): on some machines memory the process has not touched before costs
// microseconds a page the first time, which for a list of this size is milliseconds.
struct Alan {
    std::vector<Satir> satirlar;
    QByteArray kimlikler;
    std::vector<int> bitisler, kimlik_sirasi, sira;
    std::vector<std::pair<quint64, int>> anahtarlar;
    void bosalt()
    {
        satirlar.clear();
        kimlikler.resize(0);   // keeps the memory
        bitisler.clear();
        kimlik_sirasi.clear();
        sira.clear();
        anahtarlar.clear();
    }
};

class AlanHavuzu
{
public:
    // One set for the time of a list, given back when it ends.
    class Odunc
    {
    public:
        Odunc() : alan_(havuz().al()) {}
        ~Odunc() { havuz().ver(std::move(alan_)); }
        Odunc(const Odunc&) = delete;
        Odunc& operator=(const Odunc&) = delete;
        Alan* operator->() const { return alan_.get(); }

    private:
        std::unique_ptr<Alan> alan_;
    };

private:
    static AlanHavuzu& havuz()
    {
        static AlanHavuzu h;
        return h;
    }
    std::unique_ptr<Alan> al()
    {
        const std::lock_guard<std::mutex> k(kilit_);
        if (bos_.empty())
            return std::make_unique<Alan>();
        std::unique_ptr<Alan> a = std::move(bos_.back());
        bos_.pop_back();
        return a;
    }
    void ver(std::unique_ptr<Alan> a)
    {
        a->bosalt();
        const std::lock_guard<std::mutex> k(kilit_);
        if (bos_.size() < 4)
            bos_.push_back(std::move(a));
    }

    std::mutex kilit_;
    std::vector<std::unique_ptr<Alan>> bos_;
};

void metin_ekle(std::string& s, QByteArrayView m)
{
    const size_t bas = s.size();
    s.resize(bas + size_t(m.size()) * 6 + 2);
    s.resize(size_t(JsonYazici::utf8_yaz(s.data() + bas, m) - s.data()));
}

} // namespace

const QStringList& bakiye_sorgulari()
{
    static const QStringList l{
        QStringLiteral("SELECT count(*) FROM lotlar WHERE company_id=?1"),
        QStringLiteral("SELECT id, parti_no, tarih, satis_tipi FROM alis_faturalari WHERE company_id=?1"),
        QStringLiteral("SELECT id, kod, ad FROM stok_karti WHERE company_id=?1"),
        QStringLiteral("SELECT id, kod FROM depo WHERE company_id=?1"),
        LOTLAR,
        LISTE_TOPLAMLARI,
    };
    return l;
}

void bakiye_yaz(Baglam& b, const QString& company_id, const Secim& secim, bool sadece_bakiyeli, JsonYazici& y)
{
    // What the lots share, each written once as the JSON text of its members: purchases (with
    // their date, the order of the list), cards and warehouses.
    enum { KIMLIK, PARTI_VE_TARIH, TIP, FATURA, TARIH };   // the pieces of a purchase
    Parcalar alislar(5), kartlar(2), depolar(2);
    const QStringList& sql = bakiye_sorgulari();
    auto uye = [](Parcalar& p, const char* ad, QByteArrayView deger) {
        p.metin() += ad;
        metin_ekle(p.metin(), deger);
        p.metin() += ',';
    };
    {
        Sorgu s(b.db, sql.at(1), {company_id});
        while (s.adim()) {
            alislar.kayit(s.utf8(0));
            uye(alislar, "\"parti_no\":", s.utf8(1));
            uye(alislar, "\"giris_tarihi\":", s.utf8(2));
            alislar.kes();
            uye(alislar, "\"satis_tipi\":", s.utf8(3));
            alislar.kes();
            uye(alislar, "\"purchase_invoice_id\":", s.utf8(0));
            alislar.kes();
            alislar.metin().append(s.utf8(2).data(), size_t(s.utf8(2).size()));
            alislar.kes();
        }
        Sorgu k(b.db, sql.at(2), {company_id});
        while (k.adim()) {
            kartlar.kayit(k.utf8(0));
            uye(kartlar, "\"stok_kodu\":", k.utf8(1));
            uye(kartlar, "\"stok_adi\":", k.utf8(2));
            kartlar.kes();
        }
        Sorgu d(b.db, sql.at(3), {company_id});
        while (d.adim()) {
            depolar.kayit(d.utf8(0));
            uye(depolar, "\"depo_kodu\":", d.utf8(1));
            depolar.kes();
        }
        alislar.dizinle();
        kartlar.dizinle();
        depolar.dizinle();
    }
    // A purchase's place in date order (the list sorts by it, as `lotlar` does by the date
    // text): distinct dates in order, the empty date (a lot without its purchase) first.
    std::vector<int> tarih_sirasi(size_t(alislar.boyut()));
    {
        std::vector<int> sira(tarih_sirasi.size());
        for (size_t i = 0; i < sira.size(); ++i)
            sira[i] = int(i);
        std::sort(sira.begin(), sira.end(), [&](int x, int z) { return alislar.parca(x, TARIH) < alislar.parca(z, TARIH); });
        int derece = 0;
        for (size_t i = 0; i < sira.size(); ++i) {
            const std::string_view t = alislar.parca(sira[i], TARIH);
            if (!t.empty() && (i == 0 || t != alislar.parca(sira[i - 1], TARIH)))
                ++derece;
            tarih_sirasi[size_t(sira[i])] = t.empty() ? 0 : derece;
        }
    }

    // The lots, in memory kept from the list before (see `Alan`).
    const qint64 lot_sayisi = sayi(b.db, sql.at(0), {company_id});
    AlanHavuzu::Odunc alan;
    std::vector<Satir>& satirlar = alan->satirlar;
    QByteArray& kimlikler = alan->kimlikler;
    std::vector<int>& bitisler = alan->bitisler;
    satirlar.reserve(size_t(lot_sayisi));
    kimlikler.reserve(lot_sayisi * 36);
    bitisler.reserve(size_t(lot_sayisi));
    // The purchase id of a lot whose purchase is not found (by lot index); none normally.
    QHash<int, QByteArray> kendi_faturalari;
    {
        QString lot_sql = sql.at(4);
        QList<Deger> d{company_id};
        if (secim.depo_id) {
            lot_sql += QStringLiteral(" AND depot_id=?2");
            d << *secim.depo_id;
        }
        Sorgu s(b.db, lot_sql, d);
        // The lots of one purchase (and one warehouse) come one after another: the one found
        // last is tried first.
        auto bul = [](const Parcalar& p, int& son, QByteArrayView kimlik) {
            if (son < 0 || p.parca(son, 0) != gorunum(kimlik))
                son = p.bul(kimlik);
            return son;
        };
        int son_alis = -1, son_depo = -1;
        while (s.adim()) {
            Satir l;
            l.kimlik = int(kimlikler.size());
            kimlikler += s.utf8(0);
            bitisler.push_back(int(kimlikler.size()));
            l.seri_no = s.tam(1);
            l.alis = bul(alislar, son_alis, s.utf8(2));
            if (l.alis < 0)
                kendi_faturalari.insert(int(satirlar.size()), s.utf8(2).toByteArray());
            l.kart = kartlar.bul(s.utf8(3));
            l.depo = bul(depolar, son_depo, s.utf8(4));
            l.adet = s.utf8(5) == QByteArrayView("adet");
            l.koy(GELEN_GRAM, stok_ic::tam(s, 6));
            l.koy(GELEN_KOLI, stok_ic::tam(s, 7));
            satirlar.push_back(l);
        }
    }
    auto kimligi = [&](size_t i) {
        return std::string_view(kimlikler.constData() + satirlar[i].kimlik, size_t(bitisler[i] - satirlar[i].kimlik));
    };
    // The sums come in the order of their lot's id: beside the lots in that order, each lot
    // found by walking along, without a table of ids.
    std::vector<int>& kimlik_sirasi = alan->kimlik_sirasi;
    {
        // Sorted by the first eight bytes as a number first (in the order of the bytes), the
        // rest compared only where those are equal.
        std::vector<std::pair<quint64, int>>& anahtarlar = alan->anahtarlar;
        anahtarlar.resize(satirlar.size());
        for (size_t i = 0; i < satirlar.size(); ++i) {
            const std::string_view k = kimligi(i);
            quint64 on = 0;
            for (size_t j = 0; j < 8; ++j)
                on = (on << 8) | (j < k.size() ? static_cast<unsigned char>(k[j]) : 0u);
            anahtarlar[i] = {on, int(i)};
        }
        auto once = [&](const std::pair<quint64, int>& x, const std::pair<quint64, int>& z) {
            if (x.first != z.first)
                return x.first < z.first;
            return kimligi(size_t(x.second)) < kimligi(size_t(z.second));
        };
        // The company's lots come from their index in this order already; a warehouse's may not.
        if (!std::is_sorted(anahtarlar.begin(), anahtarlar.end(), once))
            std::sort(anahtarlar.begin(), anahtarlar.end(), once);
        kimlik_sirasi.resize(satirlar.size());
        for (size_t i = 0; i < satirlar.size(); ++i)
            kimlik_sirasi[i] = anahtarlar[i].second;
    }
    {
        Sorgu s(b.db, sql.at(5), {company_id});
        size_t j = 0;
        while (s.adim()) {
            const std::string_view lot = gorunum(s.utf8(0));
            while (j < kimlik_sirasi.size() && kimligi(size_t(kimlik_sirasi[j])) < lot)
                ++j;
            if (j < kimlik_sirasi.size() && kimligi(size_t(kimlik_sirasi[j])) == lot) {
                Satir& l = satirlar[size_t(kimlik_sirasi[j])];
                l.koy(SATILAN_GRAM, stok_ic::tam(s, 1));
                l.koy(SATILAN_KOLI, stok_ic::tam(s, 2));
                l.koy(FIRE_GRAM, stok_ic::tam(s, 3));
                l.koy(FIRE_KOLI, stok_ic::tam(s, 4));
            }
        }
    }

    // Oldest first: purchase date, then serial, then the order read.
    std::vector<int>& sira = alan->sira;
    sira.reserve(satirlar.size());
    for (size_t i = 0; i < satirlar.size(); ++i) {
        const Satir& l = satirlar[i];
        const auto kalan = l.adet ? stok_ic::kalan(l.al(GELEN_KOLI), l.al(SATILAN_KOLI), l.al(FIRE_KOLI))
                                  : stok_ic::kalan(l.al(GELEN_GRAM), l.al(SATILAN_GRAM), l.al(FIRE_GRAM));
        if (!sadece_bakiyeli || kalan.value_or(0) > 0)
            sira.push_back(int(i));
    }
    auto derece = [&](const Satir& l) { return l.alis < 0 ? 0 : tarih_sirasi[size_t(l.alis)]; };
    std::sort(sira.begin(), sira.end(), [&](int x, int z) {
        const Satir& a = satirlar[size_t(x)];
        const Satir& c = satirlar[size_t(z)];
        if (derece(a) != derece(c))
            return derece(a) < derece(c);
        if (a.seri_no != c.seri_no)
            return a.seri_no < c.seri_no;
        return x < z;
    });

    // Where the purchase, the card or the warehouse is not found, its texts are empty.
    static constexpr std::string_view BOS_PARTI("\"parti_no\":\"\",\"giris_tarihi\":\"\","), BOS_TIP("\"satis_tipi\":\"\","),
        BOS_KART("\"stok_kodu\":\"\",\"stok_adi\":\"\","), BOS_DEPO("\"depo_kodu\":\"\",");
    y.ayir(qsizetype(sira.size()) * 440 + 32);
    y.nesne_ac().anahtar("satirlar").dizi_ac();
    for (const int i : sira) {
        const Satir& l = satirlar[size_t(i)];
        const std::string_view parti = l.alis < 0 ? BOS_PARTI : alislar.parca(l.alis, PARTI_VE_TARIH);
        const std::string_view tip = l.alis < 0 ? BOS_TIP : alislar.parca(l.alis, TIP);
        const std::string_view kart = l.kart < 0 ? BOS_KART : kartlar.parca(l.kart, 1);
        const std::string_view depo = l.depo < 0 ? BOS_DEPO : depolar.parca(l.depo, 1);
        const std::string_view k = kimligi(size_t(i));
        const QByteArrayView kimlik(k.data(), qsizetype(k.size()));
        const QByteArray kendi_faturasi = l.alis < 0 ? kendi_faturalari.value(i) : QByteArray();
        const std::string_view fatura = l.alis < 0 ? std::string_view() : alislar.parca(l.alis, FATURA);
        char* q = y.ham_yer(qsizetype(parti.size() + tip.size() + fatura.size() + kart.size() + depo.size()) + (kimlik.size() + kendi_faturasi.size()) * 6 + 512);
        auto kopyala = [&q](std::string_view m) { q = JsonYazici::kopyala(q, QByteArrayView(m.data(), qsizetype(m.size()))); };
        auto tam = [&](std::string_view ad, const std::optional<qint64>& v) {
            kopyala(ad);
            q = v ? std::to_chars(q, q + 24, *v).ptr : JsonYazici::kopyala(q, "null");
        };
        auto kilo = [&](std::string_view ad, const std::optional<qint64>& gram) {
            kopyala(ad);
            q = gram ? JsonYazici::sabit_yaz(q, *gram, 3) : JsonYazici::kopyala(q, "null");
        };
        kopyala("{\"lot_id\":");
        q = JsonYazici::utf8_yaz(q, kimlik);
        kopyala(",\"seri_no\":");
        q = std::to_chars(q, q + 24, l.seri_no).ptr;
        *q++ = ',';
        kopyala(parti);
        kopyala(kart);
        kopyala(depo);
        kopyala(tip);
        kopyala(l.adet ? std::string_view("\"olcum\":\"adet\"") : std::string_view("\"olcum\":\"agirlik\""));
        const auto gelen_koli = l.al(GELEN_KOLI), gelen_gram = l.al(GELEN_GRAM);
        tam(",\"gelen_koli\":", gelen_koli);
        tam(",\"satilan_koli\":", stok_ic::toplam(gelen_koli, l.al(SATILAN_KOLI)));
        tam(",\"kalan_koli\":", stok_ic::kalan(gelen_koli, l.al(SATILAN_KOLI), l.al(FIRE_KOLI)));
        kilo(",\"gelen_kg\":", gelen_gram);
        kilo(",\"satilan_kg\":", stok_ic::toplam(gelen_gram, l.al(SATILAN_GRAM)));
        kilo(",\"kalan_kg\":", stok_ic::kalan(gelen_gram, l.al(SATILAN_GRAM), l.al(FIRE_GRAM)));
        *q++ = ',';
        if (l.alis < 0) {
            kopyala("\"purchase_invoice_id\":");
            q = JsonYazici::utf8_yaz(q, kendi_faturasi);
            *q++ = ',';
        } else {
            kopyala(fatura);
        }
        kilo("\"fire_kg\":", stok_ic::toplam(gelen_gram, l.al(FIRE_GRAM)));
        tam(",\"fire_koli\":", stok_ic::toplam(gelen_koli, l.al(FIRE_KOLI)));
        *q++ = '}';
        y.ham_bitir(q);
    }
    y.dizi_kapat().nesne_kapat();
}

// A lot is open while its remainder in its own measure is above zero (Lot::acik), here from
// the sums kept per lot: one row per lot of the purchases asked, never their lines.
const QString KAPANIS_OLCUSU = QStringLiteral(
    "max(CASE WHEN l.olcum='adet' THEN coalesce(l.gelen_koli - coalesce(t.satilan_koli, 0) - coalesce(t.fire_koli, 0), 0) "
    "ELSE coalesce(l.gelen_gram - coalesce(t.satilan_gram, 0) - coalesce(t.fire_gram, 0), 0) END > 0)");
const QString SIRKET_KAPANISLARI = sorgu_plani::kaydet(
    "alislarin_kapanislari",
    QStringLiteral("SELECT l.fatura_id, %1 FROM lotlar l LEFT JOIN lot_toplamlari t ON t.company_id=l.company_id AND t.lot_id=l.id "
                   "WHERE l.company_id=?1 GROUP BY l.fatura_id")
        .arg(KAPANIS_OLCUSU));
const QString DONEM_KAPANISLARI = sorgu_plani::kaydet(
    "donem_alislarinin_kapanislari",
    QStringLiteral("SELECT a.id, %1 FROM alis_faturalari a JOIN lotlar l ON l.fatura_id=a.id "
                   "LEFT JOIN lot_toplamlari t ON t.company_id=l.company_id AND t.lot_id=l.id "
                   "WHERE a.company_id=?1 AND a.period_id=?2 AND l.company_id=?1 GROUP BY a.id")
        .arg(KAPANIS_OLCUSU));

QMap<QString, bool> kapanislar(Baglam& b, const QString& company_id, const std::optional<QString>& period_id)
{
    QMap<QString, bool> m;
    Sorgu s(b.db, period_id ? DONEM_KAPANISLARI : SIRKET_KAPANISLARI, period_id ? QList<Deger>{company_id, *period_id} : QList<Deger>{company_id});
    while (s.adim())
        m.insert(s.metin(0), s.tam(1) == 0);
    return m;
}

} // namespace stok
