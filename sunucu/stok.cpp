#include "stok.h"

#include "json_yazici.h"
#include "sorgu_plani.h"
#include "ticaret.h"
#include "veritabani.h"

#include <QHash>
#include <algorithm>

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

void Lot::yaz(JsonYazici& y) const
{
    auto tam_yaz = [&y](const QString& k, const std::optional<qint64>& v) {
        y.anahtar(k);
        if (v)
            y.tam(*v);
        else
            y.bos();
    };
    auto kilo_yaz = [&y](const QString& k, const std::optional<qint64>& gram) {
        y.anahtar(k);
        if (gram)
            y.sabit(*gram, 3);
        else
            y.bos();
    };
    y.nesne_ac();
    y.anahtar("lot_id").metin(id);
    y.anahtar("seri_no").tam(seri_no);
    y.anahtar("parti_no").metin(parti_no);
    y.anahtar("giris_tarihi").metin(giris_tarihi);
    y.anahtar("stok_kodu").metin(stok_kodu);
    y.anahtar("stok_adi").metin(stok_adi);
    y.anahtar("depo_kodu").metin(depo_kodu);
    y.anahtar("satis_tipi").metin(satis_tipi);
    y.anahtar("olcum").metin(olcum);
    tam_yaz(QStringLiteral("gelen_koli"), gelen_koli);
    tam_yaz(QStringLiteral("satilan_koli"), stok_ic::toplam(gelen_koli, satilan_koli));
    tam_yaz(QStringLiteral("kalan_koli"), kalan_koli());
    kilo_yaz(QStringLiteral("gelen_kg"), gelen_gram);
    kilo_yaz(QStringLiteral("satilan_kg"), stok_ic::toplam(gelen_gram, satilan_gram));
    kilo_yaz(QStringLiteral("kalan_kg"), kalan_gram());
    y.anahtar("purchase_invoice_id").metin(fatura_id);
    kilo_yaz(QStringLiteral("fire_kg"), stok_ic::toplam(gelen_gram, fire_gram));
    tam_yaz(QStringLiteral("fire_koli"), stok_ic::toplam(gelen_koli, fire_koli));
    y.nesne_kapat();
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
        QStringList yer;
        for (const QString& f : *secim.fatura_idleri) {
            d << f;
            yer << QStringLiteral("?%1").arg(d.size());
        }
        const QString liste = yer.isEmpty() ? QStringLiteral("NULL") : yer.join(QLatin1Char(','));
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
    {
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

QMap<QString, bool> kapanislar(Baglam& b, const QString& company_id)
{
    QMap<QString, bool> m;
    for (const Lot& l : lotlar(b, company_id)) {
        auto it = m.find(l.fatura_id);
        if (it == m.end())
            m.insert(l.fatura_id, !l.acik());
        else
            *it = *it && !l.acik();
    }
    return m;
}

} // namespace stok
