/*
 * Builds a fixed trade history on a running test server, and helps tests add to it and check the
 * outcome. Small builders make the lines and payments, document builders wrap them in full JSON
 * bodies, and kur() sends the lot to the server and keeps the ids it gets back in a Tarihce.
 * Inside the seeding call records point at each other by name through ref(), because their ids do
 * not exist yet. TicaretDuzeni owns the server process and the current Tarihce; the server has to
 * be started before the history is seeded or a balance is read. lot_toplamlari_farki() works from
 * a dump of the stored rows and checks the kept lot sums against them.
 */
#pragma once
// The trade history the trade tests start from, seeded in one "/_test/tohum" call on the demo
// business with the server's clock at 2026-03-18 12:00, so every figure is known:
//
//   A1  sermaye  Yılmaz  P-1  03-02  Domates 1000 kg × 10 (1 %), Nakliye 500 (20 %)   net 10 700.00
//   A2  komisyon Kaya    P-2  03-03  Portakal 2000 kg × 5, Marul 100 adet × 4 (YAN)   net 10 400.00
//   S1  Akdeniz  03-10  Domates 300 kg × 15 (1 %)        4 545.00  peşin 1 000 + açık hesap 3 545
//   S2  Özdemir  03-12  Portakal 400 kg × 8, Marul 20 × 10, discount 100   3 300.00  kart 3 300
//   S3  Akdeniz  03-18  Domates 100 kg × 16 (1 %)        1 616.00  peşin
//   S4  Özdemir  03-18  Portakal 50 kg, no price         0.00      (price-pending)
//   M1  A2's transport, paid from the till: 600 + 20 %   720.00
//   M2  S1's porterage, owed to Kaya: 2 × 50             100.00
//   F1  50 kg of A1's tomatoes crushed (03-15)
//   K1  Akdeniz pays 2 000 (03-14); K2  Yılmaz is paid 5 000 (03-18)
//   H   A2's commission entitlement posted: 3 300 − 720 = 2 580.00

#include "sunucu_test_ortak.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <algorithm>
#include <memory>

namespace ticaret_testi {

using namespace sunucu_testi;
using test_destek::HttpYaniti;
using test_destek::SunucuSureci;
using test_destek::yol_ve_sorgu;

// Local time at noon. S3, S4 and K2 are dated on this same day, so they are the "today" records of
// the history, while the others lie in the past. Moving this date means moving those records too.
inline const QDateTime SAAT(QDate(2026, 3, 18), QTime(12, 0));

// The ids a test needs to address the seeded records. The role getters rest on the order in which
// demo() filled its lists, so a change in that order silently swaps partners or cards. They read
// with value(), which gives an empty string for a position that is not there, so a failed demo
// setup yields empty ids instead of an index assertion.
struct Tarihce {
    Demo d;
    // Id of the second warehouse, which kur() creates beside the demo one; the Marul line of A2
    // goes there.
    QString yan_depo;
    QJsonObject ref;   // the fixture's names: A1, A2, A1.lot1, S1, M1, F1, ...
    // A name the server did not return gives an empty string, not an error.
    QString id(const char* ad) const { return ref.value(QString::fromLatin1(ad)).toString(); }
    // Demo partners and cards by role.
    QString yilmaz() const { return d.cariler.value(0); }
    QString akdeniz() const { return d.cariler.value(1); }
    QString kaya() const { return d.cariler.value(2); }
    QString ozdemir() const { return d.cariler.value(3); }
    QString domates() const { return d.stoklar.value(0); }
    QString salatalik() const { return d.stoklar.value(1); }
    QString portakal() const { return d.stoklar.value(2); }
    QString marul() const { return d.stoklar.value(3); }
    // Stands among the stock cards, but A1 buys it by count, with neither weight nor warehouse.
    QString nakliye() const { return d.stoklar.value(4); }
};

// A reference by name in place of an id, for example {"ref": "A1.lot1"}. kur() uses it only in
// bodies for the seeding call, where the names are known.
inline QJsonObject ref(const char* ad) { return QJsonObject{{QStringLiteral("ref"), QString::fromLatin1(ad)}}; }

// One purchase line. The amount is taken as given and not worked out from quantity and price, so
// the caller has to keep them in step: 1000 kg at 10 goes with "10000", before tax.
inline QJsonObject alis_satiri(const QJsonValue& stok, const QJsonValue& depo, const QString& net, const QString& fiyat, const QString& tutar,
                               const QString& oran = QStringLiteral("0"), int adet = 0)
{
    QJsonObject k{{QStringLiteral("stock_item_id"), stok}, {QStringLiteral("fiyat"), fiyat}, {QStringLiteral("tutar"), tutar}, {QStringLiteral("vergi_orani"), oran}};
    // Only a null value leaves the warehouse out, as for the transport line. An empty string is
    // not null in JSON terms and would be sent as an empty id.
    if (!depo.isNull())
        k.insert(QStringLiteral("depot_id"), depo);
    // An empty weight means a line counted by piece, and both weight keys are left out. Otherwise
    // gross and net are the same, so no tare enters the figures.
    if (!net.isEmpty()) {
        k.insert(QStringLiteral("brut_kilo"), net);
        k.insert(QStringLiteral("net_kilo"), net);
    }
    // Zero stands for "no count given" and is never sent as a count of 0.
    if (adet > 0)
        k.insert(QStringLiteral("adet"), adet);
    return k;
}

// One sales line. It names a lot, not a card and a warehouse, and the lot may be an id or a ref()
// object. As with purchases the amount is the caller's and excludes tax: S1 gives 300 kg at 15 as
// "4500", and 1 % brings it to 4 545.
inline QJsonObject satis_satiri(const QJsonValue& lot, const QString& net, const QString& fiyat, const QString& tutar, const QString& oran = QStringLiteral("0"),
                                int koli = 0)
{
    QJsonObject k{{QStringLiteral("lot_id"), lot}, {QStringLiteral("fiyat"), fiyat}, {QStringLiteral("tutar"), tutar}, {QStringLiteral("vergi_orani"), oran}};
    if (!net.isEmpty()) {
        k.insert(QStringLiteral("brut_kilo"), net);
        k.insert(QStringLiteral("net_kilo"), net);
    }
    // Boxes are counted under a key of their own, unlike the piece count of a purchase line. S2
    // sells 20 of the Marul this way, with no weight.
    if (koli > 0)
        k.insert(QStringLiteral("koli_sayisi"), koli);
    return k;
}

inline QJsonObject odeme(const QString& tip, const QString& tutar) { return QJsonObject{{QStringLiteral("odeme_tipi"), tip}, {QStringLiteral("tutar"), tutar}}; }

// A purchase body of the demo company and period.
inline QJsonObject alis(const Tarihce& t, const QString& cari, const QString& parti, const QString& tarih, const QString& tip, const QJsonArray& kalemler)
{
    // Amounts and quantities travel as strings. The extra costs and the discount are all "0", so
    // the net total is that of the lines alone: A2 comes to 10 000 + 400 = 10 400.
    return QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant},     {QStringLiteral("company_id"), t.d.sirket},
                       {QStringLiteral("business_partner_id"), cari}, {QStringLiteral("period_id"), t.d.donem},
                       {QStringLiteral("fis_no"), QJsonValue()},      {QStringLiteral("parti_no"), parti},
                       {QStringLiteral("tarih"), tarih},              {QStringLiteral("vade_tarihi"), QJsonValue()},
                       {QStringLiteral("satis_tipi"), tip},           {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                       {QStringLiteral("kur_degeri"), QJsonValue()},  {QStringLiteral("nakliye_tutari"), QStringLiteral("0")},
                       {QStringLiteral("gumruk_tutari"), QStringLiteral("0")}, {QStringLiteral("komisyon_tutari"), QStringLiteral("0")},
                       {QStringLiteral("giris_bedeli"), QStringLiteral("0")},  {QStringLiteral("indirim_tutari"), QStringLiteral("0")},
                       {QStringLiteral("kalemler"), kalemler}};
}

// A sales body as the back-office editor sends it.
inline QJsonObject satis(const Tarihce& t, const QString& cari, const QString& tarih, const QJsonArray& kalemler, const QJsonArray& odemeler,
                         const QString& indirim = QStringLiteral("0"), const QString& istek = QString())
{
    // The head's payment type follows the payment list: a single payment lends its own type, as
    // "kart" in S2, and any other number gives "karma", as in S1 with two. An empty list also
    // gives "karma", so a sale without payments needs the key replaced afterwards, as kur() does
    // for S4.
    QJsonObject o{{QStringLiteral("tenant_id"), t.d.tenant},
                  {QStringLiteral("olusturan_kullanici_id"), t.d.yonetici},
                  {QStringLiteral("company_id"), t.d.sirket},
                  {QStringLiteral("business_partner_id"), cari},
                  {QStringLiteral("period_id"), t.d.donem},
                  {QStringLiteral("fis_no"), QJsonValue()},
                  {QStringLiteral("tarih"), tarih},
                  {QStringLiteral("vade_tarihi"), QJsonValue()},
                  {QStringLiteral("odeme_tipi"), odemeler.size() == 1 ? odemeler.at(0).toObject().value(QStringLiteral("odeme_tipi")).toString() : QStringLiteral("karma")},
                  {QStringLiteral("odemeler"), odemeler},
                  {QStringLiteral("aciklama"), QJsonValue()},
                  {QStringLiteral("kur_degeri"), QJsonValue()},
                  {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                  {QStringLiteral("indirim_tutari"), indirim},
                  {QStringLiteral("kalemler"), kalemler}};
    // The key is left out altogether when the caller gives no request id, rather than sent empty.
    if (!istek.isEmpty())
        o.insert(QStringLiteral("istek_kimligi"), istek);
    return o;
}

// An expense body, bound to no invoice and no partner. The caller fills in purchase_invoice_id,
// sales_invoice_id or business_partner_id afterwards, as kur() does for M1 and M2.
inline QJsonObject masraf(const Tarihce& t, const QString& tarih, const QString& sekil, const QJsonArray& kalemler)
{
    // The till is named only when the payment form is "kasa"; for any other form the key is sent
    // as null.
    return QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant},
                       {QStringLiteral("company_id"), t.d.sirket},
                       {QStringLiteral("tarih"), tarih},
                       {QStringLiteral("purchase_invoice_id"), QJsonValue()},
                       {QStringLiteral("sales_invoice_id"), QJsonValue()},
                       {QStringLiteral("odeme_sekli"), sekil},
                       {QStringLiteral("cash_register_id"), sekil == QLatin1String("kasa") ? QJsonValue(t.d.kasa) : QJsonValue()},
                       {QStringLiteral("business_partner_id"), QJsonValue()},
                       {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                       {QStringLiteral("aciklama"), QJsonValue()},
                       {QStringLiteral("olusturan_kullanici_id"), t.d.yonetici},
                       {QStringLiteral("kalemler"), kalemler}};
}

// The unit price excludes tax: 1 × 600 at 20 % makes the 720 of M1.
inline QJsonObject masraf_satiri(const QString& ad, const QString& adet, const QString& fiyat, const QString& oran)
{
    return QJsonObject{{QStringLiteral("ad"), ad}, {QStringLiteral("adet"), adet}, {QStringLiteral("birim_fiyat"), fiyat}, {QStringLiteral("vergi_orani"), oran}};
}

// Seeds the history above; QVERIFY inside the caller's test through `tamam`.
inline Tarihce kur(SunucuSureci& s, bool* tamam = nullptr)
{
    // The demo business comes first because every later body carries its ids. A failure there does
    // not stop the function; it shows in `tamam` through the empty token.
    Tarihce t;
    t.d = demo(s);
    s.saati_ayarla(SAAT);
    // The second warehouse is seeded in a call of its own, because the A2 line below takes its
    // real id and not a reference.
    const QJsonObject yan = s.tohum(QJsonObject{{QStringLiteral("depolar"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("yan")},
                                                                                                    {QStringLiteral("company_id"), t.d.sirket},
                                                                                                    {QStringLiteral("kod"), QStringLiteral("YAN")},
                                                                                                    {QStringLiteral("ad"), QStringLiteral("Yan depo")}}}}});
    t.yan_depo = yan.value(QStringLiteral("yan")).toString();
    // Takes the body by value and returns a named copy, so the records below stay without a name
    // until they are put in the call.
    auto r = [](const char* ad, QJsonObject o) {
        o.insert(QStringLiteral("ref"), QString::fromLatin1(ad));
        return o;
    };
    QJsonObject a1 = alis(t, t.yilmaz(), QStringLiteral("P-1"), QStringLiteral("2026-03-02"), QStringLiteral("sermaye"),
                          {alis_satiri(t.domates(), t.d.depo, QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("10000"), QStringLiteral("1")),
                           alis_satiri(t.nakliye(), QJsonValue(), QString(), QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("20"), 1)});
    // The clock stands on 18 March for the whole seeding, so purchases, sales and cash movements
    // each carry a creation date equal to their own date.
    a1.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-02"));
    // The order of the lines matters: S2 and S4 sell Portakal as A2.lot1, and S2 sells Marul as
    // A2.lot2. Swapping the two lines would make those sales draw on the wrong lot.
    QJsonObject a2 = alis(t, t.kaya(), QStringLiteral("P-2"), QStringLiteral("2026-03-03"), QStringLiteral("komisyon"),
                          {alis_satiri(t.portakal(), t.d.depo, QStringLiteral("2000"), QStringLiteral("5"), QStringLiteral("10000")),
                           alis_satiri(t.marul(), t.yan_depo, QString(), QStringLiteral("4"), QStringLiteral("400"), QStringLiteral("0"), 100)});
    a2.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-03"));
    auto zamanli = [](QJsonObject o, const char* damga) {
        o.insert(QStringLiteral("olusturma_tarihi"), QString::fromLatin1(damga));
        return o;
    };
    QJsonObject s1 = zamanli(satis(t, t.akdeniz(), QStringLiteral("2026-03-10"), {satis_satiri(ref("A1.lot1"), QStringLiteral("300"), QStringLiteral("15"), QStringLiteral("4500"), QStringLiteral("1"))},
                                   {odeme(QStringLiteral("pesin"), QStringLiteral("1000")), odeme(QStringLiteral("acik_hesap"), QStringLiteral("3545"))}),
                             "2026-03-10");
    // 400 × 8 + 20 × 10 = 3 400, less the discount of 100, equals the single card payment of 3
    // 300. A change to a line or to the discount has to be carried into the payment.
    QJsonObject s2 = zamanli(satis(t, t.ozdemir(), QStringLiteral("2026-03-12"),
                                   {satis_satiri(ref("A2.lot1"), QStringLiteral("400"), QStringLiteral("8"), QStringLiteral("3200")),
                                    satis_satiri(ref("A2.lot2"), QString(), QStringLiteral("10"), QStringLiteral("200"), QStringLiteral("0"), 20)},
                                   {odeme(QStringLiteral("kart"), QStringLiteral("3300"))}, QStringLiteral("100")),
                             "2026-03-12");
    QJsonObject s3 = zamanli(satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(ref("A1.lot1"), QStringLiteral("100"), QStringLiteral("16"), QStringLiteral("1600"), QStringLiteral("1"))},
                                   {odeme(QStringLiteral("pesin"), QStringLiteral("1616"))}),
                             "2026-03-18");
    QJsonObject s4 = zamanli(satis(t, t.ozdemir(), QStringLiteral("2026-03-18"), {satis_satiri(ref("A2.lot1"), QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("0"))}, {}),
                             "2026-03-18");
    // satis() wrote "karma" for the empty payment list; this replaces it with open account.
    s4.insert(QStringLiteral("odeme_tipi"), QStringLiteral("acik_hesap"));
    QJsonObject m1 = masraf(t, QStringLiteral("2026-03-03"), QStringLiteral("kasa"), {masraf_satiri(QStringLiteral("Nakliye"), QStringLiteral("1"), QStringLiteral("600"), QStringLiteral("20"))});
    // The tie to A2 matters for the figures: it is these 720 that H takes off A2's sales of 3 300.
    m1.insert(QStringLiteral("purchase_invoice_id"), ref("A2"));
    QJsonObject m2 = masraf(t, QStringLiteral("2026-03-10"), QStringLiteral("cari"), {masraf_satiri(QStringLiteral("Hamaliye"), QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("0"))});
    m2.insert(QStringLiteral("sales_invoice_id"), ref("S1"));
    // Payment form "cari" leaves the till null, so the partner who is owed the money is named
    // here.
    m2.insert(QStringLiteral("business_partner_id"), t.kaya());
    const QJsonObject f1{{QStringLiteral("ref"), QStringLiteral("F1")},       {QStringLiteral("company_id"), t.d.sirket},
                         {QStringLiteral("lot_id"), ref("A1.lot1")},          {QStringLiteral("kilo"), QStringLiteral("50")},
                         {QStringLiteral("sebep"), QStringLiteral("ezildi")}, {QStringLiteral("tarih"), QStringLiteral("2026-03-15")}};
    QJsonObject k1 = hareket(t.d, QStringLiteral("tahsilat"), QStringLiteral("2000"), t.akdeniz());
    k1.insert(QStringLiteral("tarih"), QStringLiteral("2026-03-14"));
    k1.insert(QStringLiteral("ref"), QStringLiteral("K1"));
    k1.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-14"));
    QJsonObject k2 = hareket(t.d, QStringLiteral("odeme"), QStringLiteral("5000"), t.yilmaz());
    // Replaces the fixed 14 March that hareket() writes into each body.
    k2.insert(QStringLiteral("tarih"), QStringLiteral("2026-03-18"));
    k2.insert(QStringLiteral("ref"), QStringLiteral("K2"));
    k2.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-18"));
    // All records go in one call, so that sales, expenses, the write-off and the entitlement can
    // refer to A1, A2, S1 and their lots by name.
    t.ref = s.tohum(QJsonObject{
        {QStringLiteral("alislar"), QJsonArray{r("A1", a1), r("A2", a2)}},
        {QStringLiteral("satislar"), QJsonArray{r("S1", s1), r("S2", s2), r("S3", s3), r("S4", s4)}},
        {QStringLiteral("masraf_fisleri"), QJsonArray{r("M1", m1), r("M2", m2)}},
        {QStringLiteral("fireler"), QJsonArray{f1}},
        {QStringLiteral("kasa_hareketleri"), QJsonArray{k1, k2}},
        {QStringLiteral("hakedisler"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("H")}, {QStringLiteral("purchase_invoice_id"), ref("A2")}}}},
    });
    // The call itself names twelve records (A1, A2, S1 to S4, M1, M2, F1, K1, K2, H). The bound of
    // 14 therefore also asks for names the server adds, such as A1.lot1. Raise it when records are
    // added to the history.
    if (tamam)
        *tamam = !t.d.jeton.isEmpty() && t.ref.size() >= 14;
    if (t.ref.isEmpty())
        qWarning("tohum: %s", qPrintable(s.son_hata()));
    return t;
}

// The fixture of the trade test programs: one server for the program, the history above
// seeded again before every test (a test may change it). A test class derives from QObject
// and this, and calls `sunucu_baslat` from initTestCase() and `tarihce_kur` from init().
struct TicaretDuzeni {
    std::unique_ptr<SunucuSureci> s;
    Tarihce t;

    bool sunucu_baslat()
    {
        // The process object is kept even when the start fails, so the caller can still read its
        // last error.
        s = std::make_unique<SunucuSureci>();
        return s->basladi();
    }
    // Needs a successful sunucu_baslat() first, since it dereferences `s`. The whole Tarihce is
    // replaced, so ids copied from it before an earlier seeding must not be used again.
    bool tarihce_kur()
    {
        bool tamam = false;
        t = kur(*s, &tamam);
        return tamam;
    }
    // A partner's balance as the balance report gives it.
    QString cari_bakiye(const QString& cari)
    {
        // The balance stays text, as the server wrote it. A reply without the field gives an empty
        // string, which differs from a zero balance.
        return s->get(yol_ve_sorgu(QStringLiteral("/raporlar/cari-bakiye"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("business_partner_id"), cari}}),
                      t.d.jeton)
            .nesne()
            .value(QStringLiteral("bakiye"))
            .toString();
    }
};

// Every data row of the server, for comparing before and after a refused write.
inline QJsonObject dokum(SunucuSureci& s) { return s.get(QStringLiteral("/_test/dokum")).nesne(); }

// Unlike sorgulu(), adds no company_id by itself; the caller passes the whole query.
inline QString yol(const QString& y, const QList<QPair<QString, QString>>& sorgu) { return yol_ve_sorgu(y, sorgu); }

// The sums the server keeps per company and lot (`lot_toplamlari`) against the stored lines
// themselves, added up here: the sales lines bound to a lot and the write-offs. A sum of no
// value is null, and a lot none of whose lines has a value has no row. Empty when they
// agree, else every difference.
inline QString lot_toplamlari_farki(SunucuSureci& s)
{
    const QJsonObject d = dokum(s);
    // A missing table would read as an empty array and pass for agreement whenever no line is
    // bound to a lot, so it is reported by itself.
    if (!d.contains(QStringLiteral("lot_toplamlari")))
        return QStringLiteral("dökümde lot_toplamlari yok: ") + s.son_hata();
    // The order is relied on below: positions 0 and 1 are filled from sales lines, 2 and 3 from
    // write-offs, and each name with "_n" added is the key of its line count.
    static const char* const ADLAR[4] = {"satilan_gram", "satilan_koli", "fire_gram", "fire_koli"};
    // Four sums, each with the number of lines that had a value. The count tells a sum of 0 from
    // no value at all, so equality compares both arrays.
    struct Toplam {
        qint64 deger[4] = {};
        int sayi[4] = {};
        bool operator==(const Toplam& o) const { return std::equal(deger, deger + 4, o.deger) && std::equal(sayi, sayi + 4, o.sayi); }
    };
    auto metin = [](const Toplam& t) {
        QStringList l;
        for (int i = 0; i < 4; ++i)
            l << (t.sayi[i] ? QStringLiteral("%1=%2 (%3)").arg(QString::fromLatin1(ADLAR[i])).arg(t.deger[i]).arg(t.sayi[i]) : QStringLiteral("%1=null").arg(QString::fromLatin1(ADLAR[i])));
        return l.join(QStringLiteral(", "));
    };
    QMap<QString, Toplam> beklenen;
    // Adds up one table by company and lot, with grams at position `ilk` and boxes at the next.
    // Two sales lines of one lot with net_gram 300000 and 100000 and null boxes give
    // satilan_gram=400000 (2) and satilan_koli=null.
    auto ekle = [&](const char* tablo, const char* gram, const char* koli, int ilk) {
        for (const QJsonValue& v : d.value(QLatin1String(tablo)).toArray()) {
            const QJsonObject r = v.toObject();
            if (!r.value(QStringLiteral("lot_id")).isString())
                continue;
            const QString anahtar = r.value(QStringLiteral("company_id")).toString() + QLatin1Char('/') + r.value(QStringLiteral("lot_id")).toString();
            const QJsonValue g = r.value(QLatin1String(gram)), k = r.value(QLatin1String(koli));
            // Has to come before the map access below, because operator[] would create an entry of
            // nulls for a lot that should have no row.
            if (g.isNull() && k.isNull())
                continue;
            Toplam& t = beklenen[anahtar];
            if (!g.isNull()) {
                t.deger[ilk] += g.toInteger();
                ++t.sayi[ilk];
            }
            if (!k.isNull()) {
                t.deger[ilk + 1] += k.toInteger();
                ++t.sayi[ilk + 1];
            }
        }
    };
    ekle("satis_kalemleri", "net_gram", "koli_sayisi", 0);
    ekle("fireler", "kilo_gram", "koli_sayisi", 2);
    QMap<QString, Toplam> tutulan;
    QStringList farklar;
    for (const QJsonValue& v : d.value(QStringLiteral("lot_toplamlari")).toArray()) {
        const QJsonObject r = v.toObject();
        Toplam t;
        for (int i = 0; i < 4; ++i) {
            const QString ad = QString::fromLatin1(ADLAR[i]);
            t.sayi[i] = r.value(ad + QStringLiteral("_n")).toInt();
            t.deger[i] = r.value(ad).toInteger();
            // Checks the kept row against itself: the sum must be null exactly when its count is
            // 0. The comparison further down cannot see this, since a null sum reads as 0 there.
            if (r.value(ad).isNull() != (t.sayi[i] == 0))
                farklar << QStringLiteral("%1: %2 sayısıyla uyuşmuyor").arg(r.value(QStringLiteral("lot_id")).toString(), ad);
        }
        tutulan.insert(r.value(QStringLiteral("company_id")).toString() + QLatin1Char('/') + r.value(QStringLiteral("lot_id")).toString(), t);
    }
    // Takes the keys of both sides, so that a missing row and a surplus row are both found; lots
    // present in both would otherwise be reported twice.
    QStringList anahtarlar = beklenen.keys() + tutulan.keys();
    anahtarlar.removeDuplicates();
    for (const QString& a : std::as_const(anahtarlar)) {
        if (!tutulan.contains(a))
            farklar << QStringLiteral("%1: satırı yok, beklenen %2").arg(a, metin(beklenen.value(a)));
        else if (!beklenen.contains(a))
            farklar << QStringLiteral("%1: fazla satır %2").arg(a, metin(tutulan.value(a)));
        else if (!(tutulan.value(a) == beklenen.value(a)))
            farklar << QStringLiteral("%1: tutulan %2, beklenen %3").arg(a, metin(tutulan.value(a)), metin(beklenen.value(a)));
    }
    return farklar.join(QLatin1Char('\n'));
}

// The first element of a list whose key has the value.
inline QJsonObject bul(const QJsonArray& l, const QString& anahtar, const QString& deger)
{
    // With no match the result is an empty object, so a test should check for that before reading
    // fields. A missing or non-string field reads as an empty string and therefore matches an
    // empty `deger`.
    for (const QJsonValue& v : l)
        if (v.toObject().value(anahtar).toString() == deger)
            return v.toObject();
    return QJsonObject();
}

} // namespace ticaret_testi
