#include "stok.h"

#include "ticaret.h"
#include "veritabani.h"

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

QList<Lot> lotlar(Baglam& b, const QString& company_id, const Secim& secim)
{
    // The sums of each lot's sales lines and write-offs, read through covering indexes on
    // the lot: whole grams and whole pieces, which SQLite adds exactly. A lot costs its own
    // lines only, so one lot is as cheap as it should be and all of them take one pass.
    QString sql = QStringLiteral(
        "SELECT l.id, l.seri_no, a.parti_no, a.tarih, l.stock_item_id, s.kod, s.ad, l.depot_id, d.kod, a.satis_tipi, l.olcum, a.id, "
        "l.gelen_gram, l.gelen_koli, "
        "(SELECT sum(k.net_gram) FROM satis_kalemleri k WHERE k.lot_id=l.id), "
        "(SELECT sum(k.koli_sayisi) FROM satis_kalemleri k WHERE k.lot_id=l.id), "
        "(SELECT sum(f.kilo_gram) FROM fireler f WHERE f.lot_id=l.id), "
        "(SELECT sum(f.koli_sayisi) FROM fireler f WHERE f.lot_id=l.id) "
        "FROM lotlar l JOIN alis_faturalari a ON a.id=l.fatura_id JOIN stok_karti s ON s.id=l.stock_item_id "
        "JOIN depo d ON d.id=l.depot_id "
        "WHERE l.company_id=?1");
    QList<Deger> d{company_id};
    if (secim.depo_id) {
        sql += QStringLiteral(" AND l.depot_id=?%1").arg(d.size() + 1);
        d << *secim.depo_id;
    }
    if (secim.lot_id) {
        sql += QStringLiteral(" AND l.id=?%1").arg(d.size() + 1);
        d << *secim.lot_id;
    }
    if (secim.fatura_idleri) {
        QStringList yer;
        for (const QString& f : *secim.fatura_idleri) {
            d << f;
            yer << QStringLiteral("?%1").arg(d.size());
        }
        sql += QStringLiteral(" AND l.fatura_id IN (%1)").arg(yer.isEmpty() ? QStringLiteral("NULL") : yer.join(QLatin1Char(',')));
    }
    sql += QStringLiteral(" ORDER BY a.tarih, l.seri_no");
    QList<Lot> sonuc;
    Sorgu s(b.db, sql, d);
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
        l.gelen_gram = stok_ic::tam(s, 12);
        l.gelen_koli = stok_ic::tam(s, 13);
        l.satilan_gram = stok_ic::tam(s, 14);
        l.satilan_koli = stok_ic::tam(s, 15);
        l.fire_gram = stok_ic::tam(s, 16);
        l.fire_koli = stok_ic::tam(s, 17);
        sonuc.append(l);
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
