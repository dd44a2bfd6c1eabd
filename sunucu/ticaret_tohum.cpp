/*
 * Makes purchases, sales, vouchers, write-offs, commission postings and period transfers out of
 * JSON bodies, in two ways. ticaret_dizilerini_kaydet hands adapters, or the create functions
 * themselves, to the fixture registry, which calls them later, one element at a time.
 * ticaret_demosu builds its own bodies with the small line and payment helpers and writes a fixed
 * history for one company. That history has an order: purchases make the lots, sales and the
 * write-off draw on them, and the commission posting comes last.
 */
#include "ticaret_tohum.h"

#include "sunucu_saati.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "tohum.h"
#include "yol_kasa.h"
#include "yol_listeler.h"

#include <QJsonArray>

namespace ticaret_tohum_ic {

// A fixture may leave `period_id` out: the record then belongs to the period of its date.
QJsonObject donemli(Baglam& b, QJsonObject e)
{
    // A period_id that is present wins, even a null one, since contains looks only at the key.
    if (e.contains(QStringLiteral("period_id")))
        return e;
    const auto sirket = ticaret::kimlik_oku(e.value(QStringLiteral("company_id")));
    // Both company and date are needed to find a period. If either is missing or unreadable, the
    // element goes on without period_id and the create function gets it as it came.
    const auto tarih = e.value(QStringLiteral("tarih")).isString() ? deger::tarih_oku(e.value(QStringLiteral("tarih")).toString()) : std::nullopt;
    if (sirket && tarih)
        e.insert(QStringLiteral("period_id"), ticaret::tarihin_donemi(b, *sirket, *tarih));
    return e;
}

// alis_yaz gives back only the id and warnings, so the purchase is read again through alis_detayi
// to reach its lots. They leave under "_ek_refler", which tohum::fikstur turns into further ref
// names.
QJsonObject alis(Baglam& b, const QJsonObject& e)
{
    const KayitSonucu s = alis_yaz(b, donemli(b, e));
    QJsonObject r = alis_detayi(b, s.id);
    // "<ref>.lot1", "<ref>.lot2", ...: the lots of the stock lines, in line order.
    QJsonObject lotlar;
    int n = 0;
    // Lines without a lot_id text take no number: with lots on the first and third lines only, the
    // third line's lot is lot2.
    for (const QJsonValue& v : r.value(QStringLiteral("kalemler")).toArray())
        if (v.toObject().value(QStringLiteral("lot_id")).isString())
            lotlar.insert(QStringLiteral("lot%1").arg(++n), v.toObject().value(QStringLiteral("lot_id")));
    // The keys hold only the part name; for an element with ref "a1", fikstur adds the prefix that
    // makes "a1.lot1".
    r.insert(QStringLiteral("_ek_refler"), lotlar);
    return r;
}

// Takes the POST path with its request record and drops the status, whereas the demo calls
// satis_yaz directly.
QJsonObject satis(Baglam& b, const QJsonObject& e) { return satis_olustur(b, donemli(b, e)).kayit; }

// An unreadable purchase_invoice_id becomes an empty id and is left to komisyon_hesaba_at. The
// purchase's id is put in the reply as "id", so a ref on this element stands for the purchase, not
// for a posting.
QJsonObject hakedis(Baglam& b, const QJsonObject& e)
{
    const QString id = ticaret::kimlik_oku(e.value(QStringLiteral("purchase_invoice_id"))).value_or(QString());
    QJsonObject r = komisyon_hesaba_at(b, id);
    r.insert(QStringLiteral("id"), id);
    return r;
}

QString gun(const QDate& d) { return deger::tarih_yaz(d); }

// The amounts of a purchase or sales line; a weighed line is as heavy gross as net.
QJsonObject tutarli(QJsonObject k, const char* net, const char* fiyat, const char* tutar, const char* oran)
{
    k.insert(QStringLiteral("fiyat"), QString::fromLatin1(fiyat));
    k.insert(QStringLiteral("tutar"), QString::fromLatin1(tutar));
    k.insert(QStringLiteral("vergi_orani"), QString::fromLatin1(oran));
    // A null net means a line sold by count: both weight keys stay out, and satir or satis_satiri
    // adds the count.
    if (net) {
        k.insert(QStringLiteral("brut_kilo"), QString::fromLatin1(net));
        k.insert(QStringLiteral("net_kilo"), QString::fromLatin1(net));
    }
    return k;
}

QJsonObject satir(const QString& stok, const QString& depo, const char* net, const char* fiyat, const char* tutar, const char* oran,
                  std::optional<int> adet = std::nullopt)
{
    QJsonObject k = tutarli({{QStringLiteral("stock_item_id"), stok}, {QStringLiteral("depot_id"), depo}}, net, fiyat, tutar, oran);
    if (adet)
        k.insert(QStringLiteral("adet"), *adet);
    return k;
}

// A sales line names its lot but no stock item or depot, and its count goes under koli_sayisi,
// where a purchase line uses adet.
QJsonObject satis_satiri(const QJsonValue& lot, const char* net, const char* fiyat, const char* tutar, const char* oran, std::optional<int> koli = std::nullopt)
{
    QJsonObject k = tutarli({{QStringLiteral("lot_id"), lot}}, net, fiyat, tutar, oran);
    if (koli)
        k.insert(QStringLiteral("koli_sayisi"), *koli);
    return k;
}

QJsonObject odeme(const char* tip, const char* tutar)
{
    return QJsonObject{{QStringLiteral("odeme_tipi"), QString::fromLatin1(tip)}, {QStringLiteral("tutar"), QString::fromLatin1(tutar)}};
}

} // namespace ticaret_tohum_ic

// The number is the sort key in the registry. Purchases come first because sales, vouchers,
// write-offs and commission postings may point by ref at a purchase or its lots, and a ref
// resolves only to something made earlier.
void ticaret_dizilerini_kaydet()
{
    using namespace ticaret_tohum_ic;
    tohum::dizi_kaydet(QStringLiteral("alislar"), 120, alis);
    tohum::dizi_kaydet(QStringLiteral("satislar"), 130, satis);
    // The lambda is needed because masraf_yaz has a third parameter: a default argument is not
    // part of a function's type, so the bare function does not fit a two-argument call.
    tohum::dizi_kaydet(QStringLiteral("masraf_fisleri"), 140, [](Baglam& b, const QJsonObject& e) { return masraf_yaz(b, e); });
    tohum::dizi_kaydet(QStringLiteral("fireler"), 150, fire_olustur);
    tohum::dizi_kaydet(QStringLiteral("hakedisler"), 160, hakedis);
    tohum::dizi_kaydet(QStringLiteral("devirler"), 170, devir_yap);
}

// The company must already have an active period, a depot, a till and the partners and stock cards
// named below, as the lookups take those rows for granted. A missing user only gives an empty id.
void ticaret_demosu(Baglam& b, const QString& sirket)
{
    using namespace ticaret_tohum_ic;
    const bool tohum_onceki = b.tohum;
    b.tohum = true;
    const QString donem = *metin_degeri(b.db, QStringLiteral("SELECT id FROM donem WHERE company_id=? AND aktif=1"), {sirket});
    const QDate baslangic = *deger::tarih_oku(*metin_degeri(b.db, QStringLiteral("SELECT baslangic_tarihi FROM donem WHERE id=?"), {donem}));
    const QDate bugun = b.bugun();
    // Counts back from today but stops at the start of the period. With a period from 1 January
    // and today 4 January, once(2) is 2 January and once(9) is 1 January. A larger n never gives a
    // later date, so no purchase falls after its sales.
    auto once = [&](int n) { return std::max(bugun.addDays(-n), baslangic); };
    auto damga = [&](const QDate& d, int saat, int dakika) { return SunucuSaati::damga(QDateTime(d, QTime(saat, dakika))); };
    const QString depo = *metin_degeri(b.db, QStringLiteral("SELECT id FROM depo WHERE company_id=? ORDER BY rowid LIMIT 1"), {sirket});
    const QString kasa = *metin_degeri(b.db, QStringLiteral("SELECT id FROM kasa WHERE company_id=? ORDER BY rowid LIMIT 1"), {sirket});
    const QString yonetici = metin_degeri(b.db, QStringLiteral("SELECT id FROM kullanici WHERE tenant_id=? ORDER BY rowid LIMIT 1"), {b.tenant()}).value_or(QString());
    // Partners and cards are found by exact text, so the names used here must match those
    // tohum::demo inserts.
    auto cari = [&](const char* unvan) {
        return *metin_degeri(b.db, QStringLiteral("SELECT id FROM cari WHERE company_id=? AND unvan=?"), {sirket, QString::fromUtf8(unvan)});
    };
    auto stok = [&](const char* ad) {
        return *metin_degeri(b.db, QStringLiteral("SELECT id FROM stok_karti WHERE company_id=? AND ad=?"), {sirket, QString::fromUtf8(ad)});
    };
    const QString yilmaz = cari("Yılmaz Tarım Ürünleri"), akdeniz = cari("Akdeniz Meyve Pazarı"), kaya = cari("Kaya Gıda Ltd."), ozdemir = cari("Özdemir Manav");
    const QString domates = stok("Domates"), salatalik = stok("Salatalık"), portakal = stok("Portakal"), marul = stok("Marul"), nakliye = stok("Nakliye");
    // Card payments are a payment type of the business's own list.
    // Its code is derived from the label as for any new item (never a code of older versions).
    const QString kart = liste_ogesi_olustur(b, QJsonObject{{QStringLiteral("liste_kodu"), QStringLiteral("odeme_tipi")}, {QStringLiteral("etiket"), QStringLiteral("Kredi kartı")}})
                             .value(QStringLiteral("deger"))
                             .toString();
    // Stamps fall at ten past the given hour. Purchases use 7 or 8 and sales 9 to 11, so a
    // purchase is stamped before its sales even when once() puts both on the same day.
    auto baslik = [&](const QString& cari_id, const QDate& tarih, int saat) {
        return QJsonObject{{QStringLiteral("company_id"), sirket},
                           {QStringLiteral("business_partner_id"), cari_id},
                           {QStringLiteral("period_id"), donem},
                           {QStringLiteral("tarih"), gun(tarih)},
                           {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                           {QStringLiteral("olusturan_kullanici_id"), yonetici},
                           {QStringLiteral("olusturma_tarihi"), damga(tarih, saat, 10)}};
    };
    // Sorted by sira because positions are used below: the code counts on l1.at(0) being the
    // tomatoes and l1.at(1) the cucumbers, as in a1's lines.
    auto lotlar = [&](const QString& fatura) {
        QStringList l;
        for (const QJsonObject& r : satirlar(b.db, QStringLiteral("SELECT id FROM lotlar WHERE fatura_id=? ORDER BY sira"), {fatura}))
            l << r.value(QStringLiteral("id")).toString();
        return l;
    };

    // Three lots of purchases: two bought outright, one taken on commission.
    QJsonObject a1 = baslik(yilmaz, once(9), 7);
    a1.insert(QStringLiteral("fis_no"), QStringLiteral("YT-4521"));
    a1.insert(QStringLiteral("parti_no"), QStringLiteral("P-101"));
    a1.insert(QStringLiteral("satis_tipi"), QStringLiteral("sermaye"));
    a1.insert(QStringLiteral("arac_plaka"), QStringLiteral("07 ABC 123"));
    a1.insert(QStringLiteral("kalemler"), QJsonArray{satir(domates, depo, "1200", "8.5", "10200.00", "1"), satir(salatalik, depo, "800", "6", "4800.00", "1"),
                                                      satir(nakliye, depo, nullptr, "1500", "1500.00", "20", 1)});
    const QString alis1 = alis_yaz(b, a1).id;
    QJsonObject a2 = baslik(kaya, once(7), 8);
    a2.insert(QStringLiteral("fis_no"), QStringLiteral("KG-0098"));
    a2.insert(QStringLiteral("parti_no"), QStringLiteral("P-102"));
    a2.insert(QStringLiteral("satis_tipi"), QStringLiteral("komisyon"));
    a2.insert(QStringLiteral("kalemler"), QJsonArray{satir(portakal, depo, "2000", "5", "10000.00", "1"), satir(marul, depo, nullptr, "4", "1200.00", "1", 300)});
    const QString alis2 = alis_yaz(b, a2).id;
    QJsonObject a3 = baslik(yilmaz, once(2), 7);
    a3.insert(QStringLiteral("parti_no"), QStringLiteral("P-103"));
    a3.insert(QStringLiteral("satis_tipi"), QStringLiteral("sermaye"));
    a3.insert(QStringLiteral("kalemler"), QJsonArray{satir(domates, depo, "600", "9", "5400.00", "1")});
    const QString alis3 = alis_yaz(b, a3).id;
    const QStringList l1 = lotlar(alis1), l2 = lotlar(alis2), l3 = lotlar(alis3);

    // Sales with split payments, one still waiting for its price.
    QJsonObject s1 = baslik(akdeniz, once(8), 10);
    s1.insert(QStringLiteral("kalemler"), QJsonArray{satis_satiri(l1.at(0), "300", "12", "3600.00", "1"), satis_satiri(l1.at(1), "200", "9", "1800.00", "1")});
    // The payments cover the lines plus 1 % tax: 3600 + 1800 = 5400, tax 54, total 5454 = 2000 +
    // 3454.
    s1.insert(QStringLiteral("odemeler"), QJsonArray{odeme("pesin", "2000.00"), odeme("acik_hesap", "3454.00")});
    satis_yaz(b, s1);
    QJsonObject s2 = baslik(ozdemir, once(6), 11);
    s2.insert(QStringLiteral("indirim_tutari"), QStringLiteral("50"));
    s2.insert(QStringLiteral("kalemler"), QJsonArray{satis_satiri(l2.at(0), "500", "7.5", "3750.00", "1"), satis_satiri(l2.at(1), nullptr, "6", "600.00", "1", 100)});
    // The discount comes off before tax: 3750 + 600 - 50 = 4300, tax 43, total 4343 = 2000 + 2343.
    s2.insert(QStringLiteral("odemeler"), QJsonArray{odeme(qPrintable(kart), "2000.00"), odeme("acik_hesap", "2343.00")});
    satis_yaz(b, s2);
    QJsonObject s3 = baslik(akdeniz, once(1), 9);
    // The second draw on the first tomato lot: 300 kg before, 400 kg now and 25 kg written off
    // below leave 475 of its 1200 kg.
    s3.insert(QStringLiteral("kalemler"), QJsonArray{satis_satiri(l1.at(0), "400", "12.5", "5000.00", "1")});
    s3.insert(QStringLiteral("odemeler"), QJsonArray{odeme("pesin", "5050.00")});
    satis_yaz(b, s3);
    QJsonObject s4 = baslik(kaya, bugun, 9);
    s4.insert(QStringLiteral("kalemler"), QJsonArray{satis_satiri(l3.at(0), "150", "13", "1950.00", "1"), satis_satiri(l2.at(0), "250", "7.25", "1812.50", "1")});
    // The lines make 3762.50 and 1 % of that is 37.625, an exact total of 3800.125. The payments
    // are set to 3800.12, so a changed price or weight means working out this rounding again.
    s4.insert(QStringLiteral("odemeler"), QJsonArray{odeme("pesin", "1500.00"), odeme(qPrintable(kart), "2300.12")});
    satis_yaz(b, s4);
    QJsonObject s5 = baslik(ozdemir, bugun, 10);
    // Price and amount are zero while the price is awaited, so this sale carries no odemeler.
    s5.insert(QStringLiteral("kalemler"), QJsonArray{satis_satiri(l2.at(0), "200", "0", "0", "1")});
    satis_yaz(b, s5);

    // The commission lot's transport, paid from the till; an office expense paid already.
    QJsonObject m1{{QStringLiteral("company_id"), sirket},
                   {QStringLiteral("tarih"), gun(once(7))},
                   {QStringLiteral("purchase_invoice_id"), alis2},
                   {QStringLiteral("odeme_sekli"), QStringLiteral("kasa")},
                   {QStringLiteral("cash_register_id"), kasa},
                   {QStringLiteral("aciklama"), QStringLiteral("Portakal nakliyesi ve hamaliye")},
                   {QStringLiteral("olusturan_kullanici_id"), yonetici},
                   {QStringLiteral("olusturma_tarihi"), damga(once(7), 9, 30)},
                   {QStringLiteral("kalemler"), QJsonArray{QJsonObject{{QStringLiteral("ad"), QStringLiteral("Nakliye")}, {QStringLiteral("adet"), QStringLiteral("1")},
                                                                       {QStringLiteral("birim_fiyat"), QStringLiteral("1200")}, {QStringLiteral("vergi_orani"), QStringLiteral("20")}},
                                                           QJsonObject{{QStringLiteral("ad"), QStringLiteral("Hamaliye")}, {QStringLiteral("adet"), QStringLiteral("4")},
                                                                       {QStringLiteral("birim_fiyat"), QStringLiteral("75")}, {QStringLiteral("vergi_orani"), QStringLiteral("0")}}}}};
    // Holds 1 x 1200 at 20 % and 4 x 75 = 300 at 0 %. It is written before the posting at the end,
    // which concerns the same purchase.
    masraf_yaz(b, m1);
    QJsonObject m2{{QStringLiteral("company_id"), sirket},
                   {QStringLiteral("tarih"), gun(once(3))},
                   {QStringLiteral("odeme_sekli"), QStringLiteral("odenmis")},
                   {QStringLiteral("aciklama"), QStringLiteral("Kırtasiye")},
                   {QStringLiteral("olusturan_kullanici_id"), yonetici},
                   {QStringLiteral("olusturma_tarihi"), damga(once(3), 15, 0)},
                   {QStringLiteral("kalemler"), QJsonArray{QJsonObject{{QStringLiteral("ad"), QStringLiteral("Fatura koçanı")}, {QStringLiteral("adet"), QStringLiteral("2")},
                                                                       {QStringLiteral("birim_fiyat"), QStringLiteral("45.50")}, {QStringLiteral("vergi_orani"), QStringLiteral("20")}}}}};
    masraf_yaz(b, m2);

    // Crushed tomatoes written off; a customer paying part of the open account.
    fire_olustur(b, QJsonObject{{QStringLiteral("company_id"), sirket},
                                {QStringLiteral("lot_id"), l1.at(0)},
                                {QStringLiteral("kilo"), QStringLiteral("25")},
                                {QStringLiteral("sebep"), QStringLiteral("ezildi")},
                                {QStringLiteral("aciklama"), QStringLiteral("Alt sıradaki kasalar ezik geldi")},
                                {QStringLiteral("tarih"), gun(once(5))},
                                {QStringLiteral("olusturan_kullanici_id"), yonetici},
                                {QStringLiteral("olusturma_tarihi"), damga(once(5), 16, 0)}});
    // Put back before the last two calls, so the till movement and the commission posting run with
    // the caller's flag. The movement's body, unlike the vouchers and the write-off, carries no
    // user or creation stamp.
    b.tohum = tohum_onceki;
    // The customer pays 1000 of the 2343 that s2 left on the open account, on or after the day of
    // that sale.
    kasa_hareketi_olustur(b, QJsonObject{{QStringLiteral("company_id"), sirket},
                                         {QStringLiteral("cash_register_id"), kasa},
                                         {QStringLiteral("business_partner_id"), ozdemir},
                                         {QStringLiteral("islem_tipi"), QStringLiteral("tahsilat")},
                                         {QStringLiteral("tarih"), gun(once(3))},
                                         {QStringLiteral("tutar"), QStringLiteral("1000.00")},
                                         {QStringLiteral("aciklama"), QStringLiteral("Açık hesaptan ödeme")}});
    // The commission supplier's entitlement so far, posted once.
    komisyon_hesaba_at(b, alis2);
}
