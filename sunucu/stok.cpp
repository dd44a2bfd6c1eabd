#include "stok.h"

#include "json_yazici.h"
#include "sorgu_plani.h"
#include "ticaret.h"
#include "veritabani.h"

#include <QHash>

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

// The lots of a selection, then the sums of their sales lines and write-offs in one grouped
// pass each (whole grams and pieces, which SQLite adds exactly): three queries whatever the
// number of lots, each through an index of the company or of the selection.
const QString LOTLAR = sorgu_plani::kaydet(
    "lotlar",
    QStringLiteral("SELECT l.id, l.seri_no, a.parti_no, a.tarih, l.stock_item_id, s.kod, s.ad, l.depot_id, d.kod, a.satis_tipi, l.olcum, a.id, "
                   "l.gelen_gram, l.gelen_koli FROM lotlar l JOIN alis_faturalari a ON a.id=l.fatura_id JOIN stok_karti s ON s.id=l.stock_item_id "
                   "JOIN depo d ON d.id=l.depot_id WHERE l.company_id=?1"));
const QString SATISLAR = sorgu_plani::kaydet(
    "lotlarin_satislari",
    QStringLiteral("SELECT lot_id, sum(net_gram), sum(koli_sayisi) FROM satis_kalemleri WHERE company_id=?1 AND lot_id IS NOT NULL GROUP BY lot_id"));
const QString FIRELER = sorgu_plani::kaydet(
    "lotlarin_fireleri", QStringLiteral("SELECT lot_id, sum(kilo_gram), sum(koli_sayisi) FROM fireler WHERE company_id=?1 GROUP BY lot_id"));
// One purchase's lots (the purchase detail, the lot report) and one lot (every sale's check).
const QString FATURA_LOTLARI = sorgu_plani::kaydet("bir_alisin_lotlari", LOTLAR.left(LOTLAR.indexOf(QLatin1String(" WHERE ")))
                                                                           + QStringLiteral(" WHERE +l.company_id=?1 AND l.fatura_id IN (?2)"));
const QString FATURA_SATISLARI = sorgu_plani::kaydet(
    "bir_alisin_satislari", QStringLiteral("SELECT k.lot_id, sum(k.net_gram), sum(k.koli_sayisi) FROM lotlar l JOIN satis_kalemleri k ON k.lot_id=l.id "
                                           "WHERE l.fatura_id IN (?2) GROUP BY k.lot_id"));
const QString LOT_SATISLARI = sorgu_plani::kaydet(
    "bir_lotun_satislari", QStringLiteral("SELECT lot_id, sum(net_gram), sum(koli_sayisi) FROM satis_kalemleri WHERE lot_id=?2 GROUP BY lot_id"));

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
            y.metin(ticaret::kilo_metni(*gram));
        else
            y.bos();
    };
    y.nesne_ac();
    y.anahtar(QStringLiteral("lot_id")).metin(id);
    y.anahtar(QStringLiteral("seri_no")).tam(seri_no);
    y.anahtar(QStringLiteral("parti_no")).metin(parti_no);
    y.anahtar(QStringLiteral("giris_tarihi")).metin(giris_tarihi);
    y.anahtar(QStringLiteral("stok_kodu")).metin(stok_kodu);
    y.anahtar(QStringLiteral("stok_adi")).metin(stok_adi);
    y.anahtar(QStringLiteral("depo_kodu")).metin(depo_kodu);
    y.anahtar(QStringLiteral("satis_tipi")).metin(satis_tipi);
    y.anahtar(QStringLiteral("olcum")).metin(olcum);
    tam_yaz(QStringLiteral("gelen_koli"), gelen_koli);
    tam_yaz(QStringLiteral("satilan_koli"), stok_ic::toplam(gelen_koli, satilan_koli));
    tam_yaz(QStringLiteral("kalan_koli"), kalan_koli());
    kilo_yaz(QStringLiteral("gelen_kg"), gelen_gram);
    kilo_yaz(QStringLiteral("satilan_kg"), stok_ic::toplam(gelen_gram, satilan_gram));
    kilo_yaz(QStringLiteral("kalan_kg"), kalan_gram());
    y.anahtar(QStringLiteral("purchase_invoice_id")).metin(fatura_id);
    kilo_yaz(QStringLiteral("fire_kg"), stok_ic::toplam(gelen_gram, fire_gram));
    tam_yaz(QStringLiteral("fire_koli"), stok_ic::toplam(gelen_koli, fire_koli));
    y.nesne_kapat();
}

QList<Lot> lotlar(Baglam& b, const QString& company_id, const Secim& secim)
{
    using namespace stok_ic;
    QString kosul = QStringLiteral(" WHERE l.company_id=?1");
    QList<Deger> d{company_id};
    // The filters that pick a few lots use their own index: `+` keeps the company's index
    // (every lot of the company) out of it.
    QString satis_sql = SATISLAR, fire_sql = FIRELER;
    if (secim.lot_id) {
        kosul = QStringLiteral(" WHERE +l.company_id=?1 AND l.id=?2");
        d << *secim.lot_id;
        satis_sql = LOT_SATISLARI;
        fire_sql = QStringLiteral("SELECT lot_id, sum(kilo_gram), sum(koli_sayisi) FROM fireler WHERE lot_id=?2 GROUP BY lot_id");
    } else if (secim.fatura_idleri) {
        QStringList yer;
        for (const QString& f : *secim.fatura_idleri) {
            d << f;
            yer << QStringLiteral("?%1").arg(d.size());
        }
        const QString liste = yer.isEmpty() ? QStringLiteral("NULL") : yer.join(QLatin1Char(','));
        kosul = QStringLiteral(" WHERE +l.company_id=?1 AND l.fatura_id IN (%1)").arg(liste);
        satis_sql = QStringLiteral("SELECT k.lot_id, sum(k.net_gram), sum(k.koli_sayisi) FROM lotlar l JOIN satis_kalemleri k ON k.lot_id=l.id "
                                   "WHERE l.fatura_id IN (%1) GROUP BY k.lot_id")
                        .arg(liste);
        fire_sql = QStringLiteral("SELECT f.lot_id, sum(f.kilo_gram), sum(f.koli_sayisi) FROM lotlar l JOIN fireler f ON f.lot_id=l.id "
                                  "WHERE l.fatura_id IN (%1) GROUP BY f.lot_id")
                       .arg(liste);
    }
    if (secim.depo_id) {
        kosul += QStringLiteral(" AND l.depot_id=?%1").arg(d.size() + 1);
        d << *secim.depo_id;
    }
    QList<Lot> sonuc;
    QHash<QString, int> sira;
    {
        Sorgu s(b.db, LOTLAR.left(LOTLAR.indexOf(QLatin1String(" WHERE "))) + kosul + QStringLiteral(" ORDER BY a.tarih, l.seri_no"), d);
        while (s.adim()) {
            Lot l;
            l.id = s.metin(0);
            l.seri_no = s.tam(1);
            l.parti_no = s.metin(2);
            l.giris_tarihi = s.metin(3);
            l.stok_id = s.metin(4);
            l.stok_kodu = s.metin(5);
            l.stok_adi = s.metin(6);
            l.depo_id = s.metin(7);
            l.depo_kodu = s.metin(8);
            l.satis_tipi = s.metin(9);
            l.olcum = s.metin(10);
            l.fatura_id = s.metin(11);
            l.gelen_gram = tam(s, 12);
            l.gelen_koli = tam(s, 13);
            sira.insert(l.id, int(sonuc.size()));
            sonuc.append(l);
        }
    }
    if (sonuc.isEmpty())
        return sonuc;
    // The sums bind the same values as the lots (the warehouse is not among them).
    QList<Deger> d2 = d;
    if (secim.depo_id)
        d2.removeLast();
    {
        Sorgu s(b.db, satis_sql, d2);
        while (s.adim()) {
            const int i = sira.value(s.metin(0), -1);
            if (i < 0)
                continue;
            sonuc[i].satilan_gram = tam(s, 1);
            sonuc[i].satilan_koli = tam(s, 2);
        }
    }
    {
        Sorgu s(b.db, fire_sql, d2);
        while (s.adim()) {
            const int i = sira.value(s.metin(0), -1);
            if (i < 0)
                continue;
            sonuc[i].fire_gram = tam(s, 1);
            sonuc[i].fire_koli = tam(s, 2);
        }
    }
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
