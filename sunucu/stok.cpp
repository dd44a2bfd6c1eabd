#include "stok.h"

#include "json_yazici.h"
#include "sirali_yazim.h"
#include "sorgu_plani.h"
#include "ticaret.h"
#include "veritabani.h"

#include <QDate>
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
// then pieces of JSON text and the like) in one text.
class Parcalar
{
public:
    explicit Parcalar(int parca_sayisi) : n_(parca_sayisi) {}
    // A new record: its id; the next pieces are added and each ended by `kes`.
    void kayit(QByteArrayView kimlik)
    {
        sinirlar_.push_back(metin_.size());
        metin_ += kimlik;
        kes();
    }
    void ekle(QByteArrayView m) { metin_ += m; }
    // A member: its name (with the colon) and a text as a JSON string, then a comma. The
    // text's room is taken uninitialised and cut to what was written.
    void uye(QByteArrayView ad, QByteArrayView deger)
    {
        const qsizetype bas = metin_.size();
        metin_.resize(bas + ad.size() + deger.size() * 6 + 3);
        char* q = JsonYazici::kopyala(metin_.data() + bas, ad);
        q = JsonYazici::utf8_yaz(q, deger);
        *q++ = ',';
        metin_.resize(q - metin_.constData());
    }
    void kes() { sinirlar_.push_back(metin_.size()); }
    std::string_view parca(int kayit, int k) const
    {
        const size_t i = size_t(kayit) * size_t(n_ + 1) + size_t(k);
        return std::string_view(metin_.constData() + sinirlar_[i], size_t(sinirlar_[i + 1] - sinirlar_[i]));
    }
    int boyut() const { return int(sinirlar_.size() / size_t(n_ + 1)); }

private:
    int n_;
    QByteArray metin_;
    std::vector<qsizetype> sinirlar_;
};

// Records of one kind read in parts, each part on a thread of its own: found by their id
// (without a copy of the key) and by their place among all, the parts' records one after
// another.
class BolumluParcalar
{
public:
    BolumluParcalar(int parca_sayisi, int bolum_sayisi) : bolumler_(size_t(std::max(bolum_sayisi, 1)), Parcalar(parca_sayisi)) {}
    Parcalar& bolum(int i) { return bolumler_[size_t(i)]; }
    // After the last record: the look-up by id.
    void dizinle()
    {
        int n = 0;
        for (const Parcalar& p : bolumler_)
            sonlar_.push_back(n += p.boyut());
        yer_.reserve(n);
        for (int i = 0; i < n; ++i) {
            const std::string_view k = parca(i, 0);
            yer_.insert(QByteArrayView(k.data(), qsizetype(k.size())), i);
        }
    }
    int bul(std::string_view kimlik) const { return yer_.value(QByteArrayView(kimlik.data(), qsizetype(kimlik.size())), -1); }
    std::string_view parca(int kayit, int k) const
    {
        size_t b = 0;
        while (kayit >= sonlar_[b])
            ++b;
        return bolumler_[b].parca(b == 0 ? kayit : kayit - sonlar_[b - 1], k);
    }
    int boyut() const { return sonlar_.empty() ? 0 : sonlar_.back(); }

private:
    std::vector<Parcalar> bolumler_;
    std::vector<int> sonlar_;   // records up to the end of each part
    QHash<QByteArrayView, int> yer_;
};

// One lot of the stock list: a few numbers and the place of its texts (its id, then the ids
// of its purchase, card and warehouse, one after another in its range's text); its purchase,
// card and warehouse by their index once they are found. Whole grams and pieces, as stored;
// a quantity that is null has its bit in `var` clear.
enum Miktar { GELEN_GRAM, GELEN_KOLI, SATILAN_GRAM, SATILAN_KOLI, FIRE_GRAM, FIRE_KOLI };
enum Metin { LOT, ALIS, KART, DEPO };
struct Satir {
    qint64 seri_no = 0;
    qint64 miktar[6] = {};
    int alis = -1, kart = -1, depo = -1;
    int bas = 0;        // where its texts begin
    int son[4] = {};    // where each of them ends
    quint8 var = 0;
    bool adet = false;
    std::optional<qint64> al(Miktar m) const { return var & (1 << m) ? std::optional<qint64>(miktar[m]) : std::nullopt; }
    void koy(Miktar m, const std::optional<qint64>& v)
    {
        miktar[m] = v.value_or(0);
        var = quint8(v ? var | (1 << m) : var & ~(1 << m));
    }
    std::string_view metin(const QByteArray& m, Metin k) const
    {
        const int a = k == LOT ? bas : son[k - 1];
        return std::string_view(m.constData() + a, size_t(son[k] - a));
    }
};

// A lot of the list in its order: purchase date, then serial, then the order read (`okuma`,
// over all ranges).
struct Sirali {
    int derece = 0;
    int okuma = 0;
    qint64 seri_no = 0;
    const Satir* l = nullptr;
    const QByteArray* metin = nullptr;
    bool operator<(const Sirali& o) const
    {
        if (derece != o.derece)
            return derece < o.derece;
        if (seri_no != o.seri_no)
            return seri_no < o.seri_no;
        return okuma < o.okuma;
    }
};

// The lots of one range of ids (read with their sums on one thread), and what they need to
// meet their sums.
struct LotAraligi {
    std::vector<Satir> satirlar;
    QByteArray metin;
    std::vector<std::pair<quint64, int>> anahtarlar;
    std::vector<int> kimlik_sirasi;
    std::vector<Sirali> sirali;   // those listed, in the list's order
    void bosalt()
    {
        satirlar.clear();
        metin.resize(0);   // keeps the memory
        anahtarlar.clear();
        kimlik_sirasi.clear();
        sirali.clear();
    }
};

// The work memory of one stock list: its ranges of lots and their order. Megabytes for tens
// of thousands of lots, kept for the next list (a few sets, each given back empty but with
// its room): on some machines memory the process has not touched before costs microseconds a
// page the first time, which for a list of this size is milliseconds.
struct Alan {
    std::vector<LotAraligi> araliklar;
    std::vector<Sirali> sira;
    void bosalt()
    {
        for (LotAraligi& a : araliklar)
            a.bosalt();
        sira.clear();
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

// The company's lots and their sums are read in ranges of their id (the order of both
// reads), each range on a thread of its own: the bounds ?2 and ?3 (see SiraliParcalar::kosul).
const QString LOT_ARALIGI = sorgu_plani::kaydet("stok_listesi_lot_araligi", LOTLAR + SiraliParcalar::kosul(QStringLiteral("id"), {"1", "2"}, 1, 2));
QString toplam_araligi(const QString& kosul)
{
    return QStringLiteral("SELECT lot_id, satilan_gram, satilan_koli, fire_gram, fire_koli FROM lot_toplamlari WHERE company_id=?1%1 ORDER BY lot_id").arg(kosul);
}
const QString TOPLAM_ARALIGI = sorgu_plani::kaydet("stok_listesi_toplam_araligi", toplam_araligi(SiraliParcalar::kosul(QStringLiteral("lot_id"), {"1", "2"}, 1, 2)));

// Ids are made of hexadecimal digits: ranges of about equal lots. Any other id still falls
// into one of them.
std::vector<QByteArray> onaltilik_sinirlar()
{
    std::vector<QByteArray> s;
    for (const char c : std::string_view("123456789abcdef"))
        s.emplace_back(1, c);
    return s;
}

// The company's purchases are read in ranges of their date (the order of their index), ?2
// and ?3: `n` ranges of about equal days between the first date and the last. Dates that are
// not days leave one range.
const QString ALIS_ARALIGI = sorgu_plani::kaydet(
    "stok_listesi_alis_araligi", QStringLiteral("SELECT id, parti_no, tarih, satis_tipi FROM alis_faturalari WHERE company_id=?1") +
                                     SiraliParcalar::kosul(QStringLiteral("tarih"), {"1", "2"}, 1, 2));
std::vector<QByteArray> gun_sinirlari(QByteArrayView ilk, QByteArrayView son, int n)
{
    const QDate a = QDate::fromString(QString::fromUtf8(ilk), Qt::ISODate), z = QDate::fromString(QString::fromUtf8(son), Qt::ISODate);
    std::vector<QByteArray> s;
    if (!a.isValid() || !z.isValid())
        return s;
    const qint64 gun = a.daysTo(z) + 1;
    for (int i = 1; i < n && gun >= n; ++i)
        s.push_back(a.addDays(gun * i / n).toString(Qt::ISODate).toUtf8());
    return s;
}

} // namespace

const QStringList& bakiye_sorgulari()
{
    static const QStringList l{
        QStringLiteral("SELECT (SELECT min(tarih) FROM alis_faturalari WHERE company_id=?1), (SELECT max(tarih) FROM alis_faturalari WHERE company_id=?1)"),
        QStringLiteral("SELECT id, parti_no, tarih, satis_tipi FROM alis_faturalari WHERE company_id=?1"),
        QStringLiteral("SELECT id, kod, ad FROM stok_karti WHERE company_id=?1"),
        QStringLiteral("SELECT id, kod FROM depo WHERE company_id=?1"),
        LOTLAR,
        LISTE_TOPLAMLARI,
    };
    return l;
}

void bakiye_yaz(Veritabani& db, const QString& company_id, const Secim& secim, bool sadece_bakiyeli, JsonYazici& y, const BakiyeBolumu& bolum)
{
    const QStringList& sql = bakiye_sorgulari();
    // Before every read of the list, so that all of them are of one snapshot.
    OrtakOkuma okuma(db, bolum.ek_baglanti);
    // A warehouse's lots are read as one range: their index gives them in another order,
    // which is their order read among lots of one date and serial.
    const bool araliklarla = okuma.ek_sayisi() > 0 && !secim.depo_id;
    const std::vector<QByteArray> sinirlar = araliklarla ? bolum.lot_sinirlari.value_or(onaltilik_sinirlar()) : std::vector<QByteArray>();
    const int aralik_sayisi = int(sinirlar.size()) + 1;
    std::vector<QByteArray> alis_sinirlari;
    if (okuma.ek_sayisi() > 0) {
        if (bolum.alis_sinirlari) {
            alis_sinirlari = *bolum.alis_sinirlari;
        } else {
            Sorgu s(db, sql.at(0), {company_id});
            if (s.adim())
                alis_sinirlari = gun_sinirlari(s.utf8(0), s.utf8(1), okuma.ek_sayisi() + 1);
        }
    }
    const int alis_araligi = int(alis_sinirlari.size()) + 1;

    // What the lots share, each written once as the JSON text of its members: purchases (with
    // their date, the order of the list), cards and warehouses.
    enum { KIMLIK, PARTI_VE_TARIH, TIP, FATURA, TARIH };   // the pieces of a purchase
    BolumluParcalar alislar(5, alis_araligi), kartlar(2, 1), depolar(2, 1);
    auto alislari_oku = [&](int k) {
        Parcalar& p = alislar.bolum(k);
        Sorgu s(db, sql.at(1) + SiraliParcalar::kosul(QStringLiteral("tarih"), alis_sinirlari, k, 2), {company_id});
        SiraliParcalar::bagla(s, alis_sinirlari, k, 2);
        while (s.adim()) {
            p.kayit(s.utf8(0));
            p.uye("\"parti_no\":", s.utf8(1));
            p.uye("\"giris_tarihi\":", s.utf8(2));
            p.kes();
            p.uye("\"satis_tipi\":", s.utf8(3));
            p.kes();
            p.uye("\"purchase_invoice_id\":", s.utf8(0));
            p.kes();
            p.ekle(s.utf8(2));
            p.kes();
        }
    };
    auto kartlari_oku = [&] {
        Parcalar& kp = kartlar.bolum(0);
        Sorgu k(db, sql.at(2), {company_id});
        while (k.adim()) {
            kp.kayit(k.utf8(0));
            kp.uye("\"stok_kodu\":", k.utf8(1));
            kp.uye("\"stok_adi\":", k.utf8(2));
            kp.kes();
        }
        Parcalar& dp = depolar.bolum(0);
        Sorgu d(db, sql.at(3), {company_id});
        while (d.adim()) {
            dp.kayit(d.utf8(0));
            dp.uye("\"depo_kodu\":", d.utf8(1));
            dp.kes();
        }
        kartlar.dizinle();
        depolar.dizinle();
    };

    // The lots, in memory kept from the list before (see `Alan`).
    AlanHavuzu::Odunc alan;
    std::vector<LotAraligi>& araliklar = alan->araliklar;
    if (araliklar.size() < size_t(aralik_sayisi))
        araliklar.resize(size_t(aralik_sayisi));
    auto lotlari_oku = [&](int k) {
        LotAraligi& a = araliklar[size_t(k)];
        std::vector<Satir>& satirlar = a.satirlar;
        {
            QString lot_sql = LOTLAR;
            QList<Deger> d{company_id};
            if (secim.depo_id) {
                lot_sql += QStringLiteral(" AND depot_id=?2");
                d << *secim.depo_id;
            } else if (araliklarla) {
                lot_sql += SiraliParcalar::kosul(QStringLiteral("id"), sinirlar, k, 2);
            }
            Sorgu s(db, lot_sql, d);
            SiraliParcalar::bagla(s, sinirlar, k, 2);
            while (s.adim()) {
                Satir l;
                l.bas = int(a.metin.size());
                a.metin += s.utf8(0);
                l.son[LOT] = int(a.metin.size());
                a.metin += s.utf8(2);
                l.son[ALIS] = int(a.metin.size());
                a.metin += s.utf8(3);
                l.son[KART] = int(a.metin.size());
                a.metin += s.utf8(4);
                l.son[DEPO] = int(a.metin.size());
                l.seri_no = s.tam(1);
                l.adet = s.utf8(5) == QByteArrayView("adet");
                l.koy(GELEN_GRAM, stok_ic::tam(s, 6));
                l.koy(GELEN_KOLI, stok_ic::tam(s, 7));
                satirlar.push_back(l);
            }
        }
        auto kimligi = [&](size_t i) { return satirlar[i].metin(a.metin, LOT); };
        // The sums come in the order of their lot's id: beside the lots in that order, each
        // lot found by walking along, without a table of ids.
        std::vector<int>& kimlik_sirasi = a.kimlik_sirasi;
        {
            // Sorted by the first eight bytes as a number first (in the order of the bytes),
            // the rest compared only where those are equal.
            std::vector<std::pair<quint64, int>>& anahtarlar = a.anahtarlar;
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
            // The company's lots come from their index in this order already; a warehouse's
            // may not.
            if (!std::is_sorted(anahtarlar.begin(), anahtarlar.end(), once))
                std::sort(anahtarlar.begin(), anahtarlar.end(), once);
            kimlik_sirasi.resize(satirlar.size());
            for (size_t i = 0; i < satirlar.size(); ++i)
                kimlik_sirasi[i] = anahtarlar[i].second;
        }
        Sorgu s(db, araliklarla ? toplam_araligi(SiraliParcalar::kosul(QStringLiteral("lot_id"), sinirlar, k, 2)) : sql.at(5), {company_id});
        SiraliParcalar::bagla(s, sinirlar, k, 2);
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
    };
    // The purchases first: their ranges are the longest.
    okuma.calistir(alis_araligi + 1 + aralik_sayisi, [&](int i) {
        if (i < alis_araligi)
            alislari_oku(i);
        else if (i == alis_araligi)
            kartlari_oku();
        else
            lotlari_oku(i - alis_araligi - 1);
    });
    alislar.dizinle();
    // A purchase's place in date order (the list sorts by it, as `lotlar` does by the date
    // text): distinct dates in order, the empty date (a lot without its purchase) first. Read
    // in that order already, unless dates are written in other ways.
    std::vector<int> tarih_sirasi(size_t(alislar.boyut()));
    {
        std::vector<int> sira(tarih_sirasi.size());
        for (size_t i = 0; i < sira.size(); ++i)
            sira[i] = int(i);
        auto once = [&](int x, int z) { return alislar.parca(x, TARIH) < alislar.parca(z, TARIH); };
        if (!std::is_sorted(sira.begin(), sira.end(), once))
            std::sort(sira.begin(), sira.end(), once);
        int derece = 0;
        for (size_t i = 0; i < sira.size(); ++i) {
            const std::string_view t = alislar.parca(sira[i], TARIH);
            if (!t.empty() && (i == 0 || t != alislar.parca(sira[i - 1], TARIH)))
                ++derece;
            tarih_sirasi[size_t(sira[i])] = t.empty() ? 0 : derece;
        }
    }

    // Each range's lots find their purchase, card and warehouse, and those listed are put in
    // the list's order; then the ranges are merged.
    std::vector<int> onceki(size_t(aralik_sayisi) + 1, 0);   // lots read in the ranges before
    for (int k = 0; k < aralik_sayisi; ++k)
        onceki[size_t(k) + 1] = onceki[size_t(k)] + int(araliklar[size_t(k)].satirlar.size());
    okuma.calistir(aralik_sayisi, [&](int k) {
        LotAraligi& a = araliklar[size_t(k)];
        // In a warehouse's order the lots of one purchase come one after another: the one
        // found last is tried first.
        auto bul = [](const BolumluParcalar& p, int& son, std::string_view kimlik) {
            if (son < 0 || p.parca(son, 0) != kimlik)
                son = p.bul(kimlik);
            return son;
        };
        int son_alis = -1, son_depo = -1;
        a.sirali.reserve(a.satirlar.size());
        for (size_t i = 0; i < a.satirlar.size(); ++i) {
            Satir& l = a.satirlar[i];
            l.alis = bul(alislar, son_alis, l.metin(a.metin, ALIS));
            l.kart = kartlar.bul(l.metin(a.metin, KART));
            l.depo = bul(depolar, son_depo, l.metin(a.metin, DEPO));
            const auto kalan = l.adet ? stok_ic::kalan(l.al(GELEN_KOLI), l.al(SATILAN_KOLI), l.al(FIRE_KOLI))
                                      : stok_ic::kalan(l.al(GELEN_GRAM), l.al(SATILAN_GRAM), l.al(FIRE_GRAM));
            if (!sadece_bakiyeli || kalan.value_or(0) > 0)
                a.sirali.push_back(Sirali{l.alis < 0 ? 0 : tarih_sirasi[size_t(l.alis)], onceki[size_t(k)] + int(i), l.seri_no, &l, &a.metin});
        }
        std::sort(a.sirali.begin(), a.sirali.end());
    });
    // The ranges' heads in a heap, the least on top.
    std::vector<Sirali>& sira = alan->sira;
    {
        std::vector<std::pair<const Sirali*, const Sirali*>> basla;
        size_t n = 0;
        for (int k = 0; k < aralik_sayisi; ++k) {
            const std::vector<Sirali>& s = araliklar[size_t(k)].sirali;
            n += s.size();
            if (!s.empty())
                basla.emplace_back(s.data(), s.data() + s.size());
        }
        sira.reserve(n);
        auto sonra = [](const std::pair<const Sirali*, const Sirali*>& x, const std::pair<const Sirali*, const Sirali*>& z) { return *z.first < *x.first; };
        std::make_heap(basla.begin(), basla.end(), sonra);
        while (!basla.empty()) {
            std::pop_heap(basla.begin(), basla.end(), sonra);
            sira.push_back(*basla.back().first++);
            if (basla.back().first == basla.back().second)
                basla.pop_back();
            else
                std::push_heap(basla.begin(), basla.end(), sonra);
        }
    }

    // Where the purchase, the card or the warehouse is not found, its texts are empty.
    static constexpr std::string_view BOS_PARTI("\"parti_no\":\"\",\"giris_tarihi\":\"\","), BOS_TIP("\"satis_tipi\":\"\","),
        BOS_KART("\"stok_kodu\":\"\",\"stok_adi\":\"\","), BOS_DEPO("\"depo_kodu\":\"\",");
    auto satir_yaz = [&](const Sirali& r, JsonYazici& j) {
        const Satir& l = *r.l;
        const std::string_view parti = l.alis < 0 ? BOS_PARTI : alislar.parca(l.alis, PARTI_VE_TARIH);
        const std::string_view tip = l.alis < 0 ? BOS_TIP : alislar.parca(l.alis, TIP);
        const std::string_view kart = l.kart < 0 ? BOS_KART : kartlar.parca(l.kart, 1);
        const std::string_view depo = l.depo < 0 ? BOS_DEPO : depolar.parca(l.depo, 1);
        const std::string_view k = l.metin(*r.metin, LOT);
        const QByteArrayView kimlik(k.data(), qsizetype(k.size()));
        const std::string_view kendi = l.metin(*r.metin, ALIS);
        const QByteArrayView kendi_faturasi = l.alis < 0 ? QByteArrayView(kendi.data(), qsizetype(kendi.size())) : QByteArrayView();
        const std::string_view fatura = l.alis < 0 ? std::string_view() : alislar.parca(l.alis, FATURA);
        char* q = j.ham_yer(qsizetype(parti.size() + tip.size() + fatura.size() + kart.size() + depo.size()) + (kimlik.size() + kendi_faturasi.size()) * 6 + 512);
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
        j.ham_bitir(q);
    };

    // The rows in ranges of the list, each written on a thread and handed on in turn (to a
    // target, the first rows leave while the rest are written).
    const qint64 boy = bolum.yazim_satiri > 0 ? bolum.yazim_satiri
                                              : SiraliYazim::parca_boyu(int(std::max<qint64>(qint64(sira.size()) / SiraliParcalar::ARALIK_SAYISI, 500)));
    const int yazim_sayisi = int(std::max<qint64>(1, (qint64(sira.size()) + boy - 1) / boy));
    if (bolum.butun)
        y.ayir(qsizetype(sira.size()) * 440 + 32);
    y.nesne_ac().anahtar("satirlar").dizi_ac();
    SiraliParcalar(y, yazim_sayisi).calistir(okuma, [&](int p, SiraliParcalar::Parca& parca) {
        const size_t son = std::min(sira.size(), size_t(p + 1) * size_t(boy));
        for (size_t i = size_t(p) * size_t(boy); i < son; ++i) {
            satir_yaz(sira[i], parca.j);
            parca.akit();
        }
    });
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
