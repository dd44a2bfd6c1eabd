// Lot stock of the stand-in server: balances and write-offs, the lot report of a bought and of
// a commission lot with its entitlement, purchases deleted under their sales (orphaned lines,
// notifications) and saved again, and the corrections a purchase with sales may take.

#include "ondalik.h"
#include "test_destek.h"
#include "ticaret_test_ortak.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

using namespace test_destek;
using namespace ticaret_testi;

// Checks lot stock over HTTP against a server started once and given the trade history before each
// test row. The tests change something through the API, such as a write-off, a sale, a deletion or
// a corrected purchase, then read lists and reports back through the small helpers and compare
// figures, warnings and refusals. The fixture's numbers run through the class: A1.lot1 received
// 1000 kg, sold 400 and wrote off 50, so 550 remain. After each row the sums kept per lot are
// compared with the stored lines. Other tests cover query plans, the upgrade of an older database
// file and the list's exact text.
class TstSunucuStokParti : public QObject, public TicaretDuzeni
{
    Q_OBJECT


    QJsonArray bakiye(const QList<QPair<QString, QString>>& ek = {})
    {
        // The company goes into every request; the pairs in `ek` only narrow the list, by
        // warehouse or to lots with stock left. The status is not checked here: a reply without
        // `satirlar` gives an empty array, which then shows up as missing rows in the caller's
        // comparison.
        QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), t.d.sirket}};
        q << ek;
        return s->get(yol(QStringLiteral("/stok/bakiye"), q), t.d.jeton).nesne().value(QStringLiteral("satirlar")).toArray();
    }
    // Reads one lot's row out of the unfiltered stock list, so a lot that is sold out or below
    // zero is still found. Every call is a new request, which makes it usable before and after a
    // change in the same test.
    QJsonObject lot(const QString& id)
    {
        for (const QJsonValue& v : bakiye())
            if (v.toObject().value(QStringLiteral("lot_id")).toString() == id)
                return v.toObject();
        // An unknown lot gives an empty object. Its fields then read as empty strings, so a
        // comparison with a figure such as "550.000" fails instead of passing by accident.
        return QJsonObject();
    }
    // The report of a single purchase, addressed by its id. The tests that gather several
    // purchases call /raporlar/parti-detay instead, whose answer has the same parts but a header
    // without purchase_invoice_id.
    QJsonObject rapor(const QString& alis) { return s->get(QStringLiteral("/alis-faturalari/") + alis + QStringLiteral("/parti-detay"), t.d.jeton).nesne(); }
    // Notifications are asked for one company and one period. With the untouched history `toplam`
    // is 1, the base the orphan tests count from and return to.
    QJsonObject bildirim() { return s->get(yol(QStringLiteral("/bildirimler"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("period_id"), t.d.donem}}), t.d.jeton).nesne(); }
    QJsonObject satis_kaydi(const QString& id) { return s->get(QStringLiteral("/satis-faturalari/") + id, t.d.jeton).nesne(); }
    // Posts a write-off; without a lot id it goes to A1.lot1, the lot with 550 kg left. `kilo` and
    // `koli` are passed on as they are, null included, so that a test can tell "not given" (null)
    // from "given as zero", which the server answers with different messages.
    HttpYaniti fire(const QJsonValue& kilo, const QJsonValue& koli, const QString& sebep = QStringLiteral("curudu"), const QString& lot_id = QString())
    {
        return s->post(QStringLiteral("/stok/sifirla"),
                       QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("company_id"), t.d.sirket},
                                   {QStringLiteral("lot_id"), lot_id.isEmpty() ? t.id("A1.lot1") : lot_id}, {QStringLiteral("kilo"), kilo},
                                   {QStringLiteral("koli_sayisi"), koli}, {QStringLiteral("sebep"), sebep}, {QStringLiteral("aciklama"), QJsonValue()},
                                   {QStringLiteral("olusturan_kullanici_id"), t.d.yonetici}},
                       t.d.jeton);
    }
    // A purchase under P-1, the lot number A1 had, for use after A1 is deleted. The card is the
    // parameter because it decides the outcome: with the tomato card the orphaned sales lines are
    // bound to the new lot, with another card they stay orphaned. The amount is 500 kg, against
    // 400 kg already sold.
    QJsonObject domates_alisi(const QString& stok)
    {
        return alis(t, t.yilmaz(), QStringLiteral("P-1"), QStringLiteral("2026-03-18"), QStringLiteral("sermaye"),
                    {alis_satiri(stok, t.d.depo, QStringLiteral("500"), QStringLiteral("11"), QStringLiteral("5500"))});
    }

private slots:
    // Runs once for the whole class, so the server process is shared by all tests; only the
    // history is set up again for each row.
    void initTestCase() { QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata())); }
    // Qt Test calls this before every data row, not just before every test function. The rows may
    // therefore write off, sell or delete without regard to one another, and fixed expectations
    // such as 550 kg remaining in A1.lot1 hold at the start of each.
    void init()
    {
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
    }
    // Whatever a test wrote, the sums kept per lot still agree with the lines.
    void cleanup()
    {
        // An empty string means that no difference was found; otherwise the text names it and
        // becomes the failure message. Because this runs after every row, a write path that
        // forgets the kept sums is caught even where the test itself looks only at a status or a
        // warning.
        const QString fark = lot_toplamlari_farki(*s);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    // Each row gives a warehouse choice and the exact lines expected in list order. The two
    // warehouse rows are slices of the full list: the first two lots lie in the main warehouse,
    // the third in the side one.
    void stok_bakiyesi_data()
    {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<bool>("sadece_bakiyeli");
        QTest::addColumn<QStringList>("satirlar");
        // seri_no stok_adi gelen/satilan/fire/kalan in the lot's own measure
        const QStringList hepsi{"1 Domates kg 1000.000/400.000/50.000/550.000", "2 Portakal kg 2000.000/450.000/0.000/1550.000", "3 Marul adet 100/20/0/80"};
        // The four amounts are received, sold, written off and remaining, and the last follows
        // from the others: 1000 - 400 - 50 = 550 kg for the tomatoes, 2000 - 450 - 0 = 1550 kg for
        // the oranges, 100 - 20 - 0 = 80 pieces for the lettuce.
        QTest::newRow("bütün depolar") << QString() << false << hepsi;
        QTest::newRow("ana depo") << QStringLiteral("ANA") << false << hepsi.mid(0, 2);
        QTest::newRow("yan depo") << QStringLiteral("YAN") << true << hepsi.mid(2);
    }
    // Builds one text line per lot from the JSON and compares the list as a whole, so a missing
    // lot, an extra one or another order fails as surely as a wrong amount.
    void stok_bakiyesi()
    {
        QFETCH(QString, depo);
        QFETCH(bool, sadece_bakiyeli);
        QFETCH(QStringList, satirlar);
        // The remaining-stock filter is sent in both cases, as "true" or "false", while the
        // warehouse is added only when the row names one; no depot_id means all warehouses.
        QList<QPair<QString, QString>> q{{QStringLiteral("sadece_bakiyeli"), sadece_bakiyeli ? QStringLiteral("true") : QStringLiteral("false")}};
        if (depo == QLatin1String("ANA"))
            q << qMakePair(QStringLiteral("depot_id"), t.d.depo);
        if (depo == QLatin1String("YAN"))
            q << qMakePair(QStringLiteral("depot_id"), t.yan_depo);
        QStringList l;
        for (const QJsonValue& v : bakiye(q)) {
            const QJsonObject o = v.toObject();
            // The lot's own measure picks the fields to read: `gelen_koli` and its like for a lot
            // counted in pieces, `gelen_kg` and its like for a weighed one.
            const bool adet = o.value(QStringLiteral("olcum")).toString() == QLatin1String("adet");
            auto deger = [&](const char* k) {
                // Piece counts arrive as JSON numbers and weights as strings with three decimals.
                // Both become text here, so 80 reads "80" and a weight keeps its "550.000";
                // calling toString() on a number would give an empty string.
                const QJsonValue x = o.value(QString::fromLatin1(k) + (adet ? QStringLiteral("_koli") : QStringLiteral("_kg")));
                return x.isDouble() ? QString::number(x.toInt()) : x.toString();
            };
            l << QStringLiteral("%1 %2 %3 %4/%5/%6/%7")
                     .arg(o.value(QStringLiteral("seri_no")).toInt())
                     .arg(o.value(QStringLiteral("stok_adi")).toString(), adet ? QStringLiteral("adet") : QStringLiteral("kg"), deger("gelen"), deger("satilan"),
                          deger("fire"), deger("kalan"));
        }
        QCOMPARE(l, satirlar);
        // A warehouse id that does not exist is refused with 422 instead of giving an empty list,
        // so a mistyped filter cannot pass for a warehouse without stock.
        const HttpYaniti y = s->get(yol(QStringLiteral("/stok/bakiye"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("depot_id"), QStringLiteral("yok")}}), t.d.jeton);
        QCOMPARE(y.durum, 422);
        QCOMPARE(y.detay(), QStringLiteral("Depo bulunamadı."));
    }

    // Covers the amounts and reasons a write-off may have, all against the 550 kg left in A1.lot1.
    // `kalan` is what the lot must show afterwards: 550 less the amount when the write-off is
    // taken, and still 550.000 when it is refused.
    void fire_kurallari_data()
    {
        QTest::addColumn<QJsonValue>("kilo");
        QTest::addColumn<QJsonValue>("koli");
        QTest::addColumn<QString>("sebep");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("detay");
        QTest::addColumn<QString>("kalan");
        // 550 - 100.5 = 449.500: fractions of a kilogram are taken, and the remainder is given
        // back with three decimals.
        QTest::newRow("bir kısmı") << QJsonValue(QStringLiteral("100.5")) << QJsonValue() << "curudu" << 201 << QString() << "449.500";
        QTest::newRow("tamamı") << QJsonValue(QStringLiteral("550")) << QJsonValue() << "ezildi" << 201 << QString() << "0.000";
        // Half a kilogram above the remainder is a conflict with the stock (409), not a malformed
        // request (422). The message names the remainder without trailing zeros, "550", while the
        // list's field says "550.000".
        QTest::newRow("fazlası") << QJsonValue(QStringLiteral("550.5")) << QJsonValue() << "curudu" << 409 << "Partide kalan: 550 kg. Daha fazlası düşülemez." << "550.000";
        // The next three rows differ in how a number of pieces is refused. Nothing given asks for
        // an amount; a zero is refused even beside a valid 5 kg; 3 pieces are refused because this
        // lot is kept by weight alone.
        QTest::newRow("hiç miktar yok") << QJsonValue() << QJsonValue() << "curudu" << 422 << "Çöpe atılacak kilo veya adet girilmeli." << "550.000";
        QTest::newRow("sıfır verilmiş") << QJsonValue(QStringLiteral("5")) << QJsonValue(0) << "curudu" << 422 << "Miktar sıfırdan büyük olmalı." << "550.000";
        QTest::newRow("adet izlenmiyor") << QJsonValue() << QJsonValue(3) << "curudu" << 422 << "Bu partide adet izlenmiyor." << "550.000";
        QTest::newRow("sebep geçersiz") << QJsonValue(QStringLiteral("5")) << QJsonValue() << "kayip" << 422 << "Geçersiz fire sebebi." << "550.000";
        // Weights are kept to the gram, so 1.2345 kg is refused and not rounded: the message tells
        // the user which field has too many decimals.
        QTest::newRow("dört ondalık kilo") << QJsonValue(QStringLiteral("1.2345")) << QJsonValue() << "curudu" << 422 << "'kilo' en fazla üç ondalık basamak olabilir."
                                         << "550.000";
    }
    // Sends the write-off, then reads the lot again from the stock list, so that both the reply
    // and the stored state are checked. An accepted row is also undone, which tests the way back
    // with the same amounts.
    void fire_kurallari()
    {
        QFETCH(QJsonValue, kilo);
        QFETCH(QJsonValue, koli);
        QFETCH(QString, sebep);
        QFETCH(int, durum);
        QFETCH(QString, detay);
        QFETCH(QString, kalan);
        const HttpYaniti y = fire(kilo, koli, sebep);
        QCOMPARE(y.durum, durum);
        QCOMPARE(y.detay(), detay);
        // This check runs for refusals too: a request answered with 409 or 422 must not have
        // changed the lot.
        QCOMPARE(lot(t.id("A1.lot1")).value(QStringLiteral("kalan_kg")).toString(), kalan);
        if (durum == 201) {
            // The reply carries the lot after the write-off; the undo puts the amount back.
            QCOMPARE(y.nesne().value(QStringLiteral("lot")).toObject().value(QStringLiteral("kalan_kg")).toString(), kalan);
            // Deleting the write-off answers 204 and the lot is back at 550.000, also in the row
            // that had emptied it to 0.000.
            QCOMPARE(s->sil(QStringLiteral("/stok/fireler/") + y.nesne().value(QStringLiteral("id")).toString(), t.d.jeton).durum, 204);
            QCOMPARE(lot(t.id("A1.lot1")).value(QStringLiteral("kalan_kg")).toString(), QStringLiteral("550.000"));
        }
    }

    // The last kilogram closes the lot and its purchase; a sale above the remainder is taken
    // with a warning and leaves the remainder below zero.
    void kalan_ve_kapanis()
    {
        // Writes off exactly what remains, which is still allowed: only an amount above the
        // remainder is refused.
        QCOMPARE(fire(QStringLiteral("550"), QJsonValue()).durum, 201);
        QCOMPARE(lot(t.id("A1.lot1")).value(QStringLiteral("kalan_kg")).toString(), QStringLiteral("0.000"));
        // The lot must be gone from the list filtered to remaining stock, although the unfiltered
        // list just above still shows it with 0.000.
        for (const QJsonValue& v : bakiye({{QStringLiteral("sadece_bakiyeli"), QStringLiteral("true")}}))
            QVERIFY(v.toObject().value(QStringLiteral("lot_id")).toString() != t.id("A1.lot1"));
        // The closed mark is read in two places, for A1 from the single record and for A2 from the
        // purchase list. A2 must stay open: its lots still have stock, and closing one purchase
        // may not touch another.
        QCOMPARE(s->get(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton).nesne().value(QStringLiteral("parti_kapandi")).toBool(), true);
        QCOMPARE(bul(s->get(sorgulu(QStringLiteral("/alis-faturalari"), t.d.sirket), t.d.jeton).dizi(), QStringLiteral("id"), t.id("A2")).value(QStringLiteral("parti_kapandi")).toBool(), false);
        // Sells 12.5 kg from the lot just emptied. Unlike a write-off, which is refused above the
        // remainder, a sale goes through with 201, and the shortfall is reported in `uyari`.
        const HttpYaniti y = s->post(QStringLiteral("/satis-faturalari"),
                                     satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A1.lot1"), QStringLiteral("12.5"), QStringLiteral("10"), QStringLiteral("125"))}, {}),
                                     t.d.jeton);
        QCOMPARE(y.durum, 201);
        // The warning is written for people, with a decimal comma and no trailing zeros (-12,5
        // kg), while the list gives the same figure as -12.500. A remainder below zero keeps the
        // purchase closed.
        QCOMPARE(y.nesne().value(QStringLiteral("uyari")).toString(), QStringLiteral("Parti P-1 (Domates): kalan stoktan fazla satıldı; kalan -12,5 kg."));
        QCOMPARE(lot(t.id("A1.lot1")).value(QStringLiteral("kalan_kg")).toString(), QStringLiteral("-12.500"));
        QCOMPARE(s->get(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton).nesne().value(QStringLiteral("parti_kapandi")).toBool(), true);
    }

    // One row per figure of the report's summary, so that a failure names the figure. A1 was
    // bought outright and A2 on commission; the two lists show where the rules for the two kinds
    // part.
    void parti_raporu_data()
    {
        QTest::addColumn<QString>("alis");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("deger");
        // The figures hang together. Goods cost 10 000 plus 1% tax, 10 100. Of 1000 kg, 400 were
        // sold: cost 400 × 10.10 = 4040, expense share 700 × 400 / 1000 = 280. Net profit is 6100
        // - 4040 - 280 = 1780. The realised profit sets the revenue against everything spent: 6100
        // - 10 100 - 700 = -4700.
        const QList<QPair<const char*, const char*>> sermaye{
            {"alis_tutari", "10100.00"},   {"masraf_toplami", "700.00"},  {"satis_hasilati", "6100.00"}, {"satilan_maliyet", "4040.00"},
            {"net_kar", "1780.00"},        {"gerceklesen_kar", "-4700.00"}, {"alinan_kg", "1000.000"},  {"satilan_kg", "400.000"},
            {"kalan_kg", "550.000"},       {"cop_kg", "50.000"},          {"satis_adedi", "2"},         {"satilan_masraf_payi", "280.00"}};
        for (const auto& [k, v] : sermaye)
            QTest::newRow(qPrintable(QStringLiteral("sermaye %1").arg(QLatin1String(k)))) << QStringLiteral("A1") << QString::fromLatin1(k) << QString::fromLatin1(v);
        // For a commission lot the goods are not the seller's cost, so `satilan_maliyet` is 0.00.
        // The whole 720 of expenses counts, not a share by weight sold, and what is left of the
        // 3300 goes to the supplier, which leaves both profits at 0.00.
        const QList<QPair<const char*, const char*>> komisyon{
            {"alis_tutari", "10400.00"}, {"masraf_toplami", "720.00"}, {"satis_hasilati", "3300.00"}, {"satilan_maliyet", "0.00"},
            {"net_kar", "0.00"},         {"gerceklesen_kar", "0.00"},  {"alinan_adet", "100"},        {"satilan_adet", "20"},
            {"kalan_kg", "1550.000"},    {"satis_adedi", "2"},         {"satilan_masraf_payi", "720.00"}};
        for (const auto& [k, v] : komisyon)
            QTest::newRow(qPrintable(QStringLiteral("komisyon %1").arg(QLatin1String(k)))) << QStringLiteral("A2") << QString::fromLatin1(k) << QString::fromLatin1(v);
    }
    // Fetches the whole report and looks at one summary field of it. Amounts are strings and
    // compared as written; counts such as `satis_adedi` are JSON numbers and become text first.
    void parti_raporu()
    {
        QFETCH(QString, alis);
        QFETCH(QString, alan);
        QFETCH(QString, deger);
        const QJsonValue v = rapor(t.id(qPrintable(alis))).value(QStringLiteral("ozet")).toObject().value(alan);
        QCOMPARE(v.isDouble() ? QString::number(v.toInt()) : v.toString(), deger);
    }

    // The figures of a report add up: its net is the revenue less the cost, the expense share
    // and the suppliers' entitlement; its sales lines less their discount shares are the
    // revenue. For each lot alone and for all of them gathered.
    void parti_raporu_toplamlari_data()
    {
        QTest::addColumn<QString>("secim");   // a purchase's ref, or "" for every lot of the period
        QTest::addColumn<QString>("net_kar");
        QTest::addColumn<QStringList>("satirlar");   // "tutar − indirim_payi" per sales line
        // The two sales of A1 carry no discount, so their amounts, 4500 and 1600, add up to the
        // revenue of 6100.
        QTest::newRow("sermaye") << "A1" << "1780.00" << QStringList{"4500.00-0.00", "1600.00-0.00"};
        // S2's discount of 100 over its lines of 3 200 and 200; S4 waits for its price.
        QTest::newRow("komisyon") << "A2" << "0.00" << QStringList{"3200.00-94.12", "200.00-5.88", "0.00-0.00"};
        // All lots of the period together: the sales lines of both purchases come mixed, A1's 1600
        // standing between lines of A2. The net equals A1's alone, since a commission lot
        // contributes nothing.
        QTest::newRow("hepsi") << "" << "1780.00" << QStringList{"4500.00-0.00", "3200.00-94.12", "200.00-5.88", "1600.00-0.00", "0.00-0.00"};
    }
    void parti_raporu_toplamlari()
    {
        QFETCH(QString, secim);
        QFETCH(QString, net_kar);
        QFETCH(QStringList, satirlar);
        // An empty `secim` asks the report that gathers every purchase of the period; otherwise
        // the named purchase's own report is read. Both have the same parts used below, so the
        // sums are checked by the same code.
        const QJsonObject r = secim.isEmpty()
                                  ? s->get(yol(QStringLiteral("/raporlar/parti-detay"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("period_id"), t.d.donem}}),
                                           t.d.jeton)
                                        .nesne()
                                  : rapor(t.id(qPrintable(secim)));
        const QJsonObject o = r.value(QStringLiteral("ozet")).toObject();
        // A text that cannot be read as a decimal becomes -999999. A missing figure then throws
        // the sums far off and the comparison fails, where a silent zero could let it pass.
        auto d = [](const QJsonValue& v) { return Ondalik::oku(v.toString()).value_or(Ondalik(-999999)); };
        QCOMPARE(o.value(QStringLiteral("net_kar")).toString(), net_kar);
        // For all lots together: 9400 revenue - 4040 cost - (280 + 720) expenses - 2580
        // entitlement = 1780. For A2 alone: 3300 - 0 - 720 - 2580 = 0. The arithmetic is done in
        // decimals, so no binary rounding error enters the comparison.
        const Ondalik bilesenler = d(o.value(QStringLiteral("satis_hasilati"))) - d(o.value(QStringLiteral("satilan_maliyet")))
                                   - d(o.value(QStringLiteral("satilan_masraf_payi"))) - d(r.value(QStringLiteral("hakedis")).toObject().value(QStringLiteral("beklenen")));
        // The net is checked twice, once as the server states it and once as added up here, so an
        // error in one component cannot hide behind a correct total.
        QCOMPARE(bilesenler.yuvarla(2).metin(), net_kar);
        QStringList gelen;
        Ondalik hasilat;
        for (const QJsonValue& v : r.value(QStringLiteral("satislar")).toArray()) {
            const QJsonObject k = v.toObject();
            gelen << k.value(QStringLiteral("tutar")).toString() + QLatin1Char('-') + k.value(QStringLiteral("indirim_payi")).toString();
            // The discount of 100 is spread by amount: 100 × 3200 / 3400 = 94.12 and 100 × 200 /
            // 3400 = 5.88. The rounded shares add up to exactly 100.00, which the revenue check
            // after the loop depends on: 3400 - 100 = 3300.
            hasilat += d(k.value(QStringLiteral("tutar"))) - d(k.value(QStringLiteral("indirim_payi")));
        }
        QCOMPARE(gelen, satirlar);
        QCOMPARE(hasilat.yuvarla(2).metin(), o.value(QStringLiteral("satis_hasilati")).toString());
    }

    // Looks at the report's lists and header where the summary tests do not: expense lines, extra
    // expenses, write-offs, the state of the stock and the supplier's entitlement.
    void parti_raporu_listeleri()
    {
        const QJsonObject a1 = rapor(t.id("A1"));
        QCOMPARE(a1.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("purchase_invoice_id")).toString(), t.id("A1"));
        QCOMPARE(a1.value(QStringLiteral("satir_masraflari")).toArray().size(), 1);
        // Compares the whole array, so a second extra expense or one more field in the object
        // would fail here. The 100 of porterage is part of the 700 total expenses of A1.
        QCOMPARE(a1.value(QStringLiteral("ek_masraf_dokumu")).toArray(),
                 (QJsonArray{QJsonObject{{QStringLiteral("ad"), QStringLiteral("Hamaliye")}, {QStringLiteral("tutar"), QStringLiteral("100.00")}}}));
        QCOMPARE(a1.value(QStringLiteral("copler")).toArray().size(), 1);
        const QJsonObject domates = a1.value(QStringLiteral("stok_durumu")).toArray().at(0).toObject();
        // The average is revenue over kilograms sold, 6100 / 400 = 15.25; the 50 kg written off do
        // not count as sold.
        QCOMPARE(domates.value(QStringLiteral("ortalama_satis_fiyati")).toString(), QStringLiteral("15.25"));
        QCOMPARE(domates.value(QStringLiteral("bitti")).toBool(), false);
        QCOMPARE(a1.value(QStringLiteral("hakedis")).toObject().value(QStringLiteral("komisyon_mu")).toBool(), false);
        const QJsonObject h = rapor(t.id("A2")).value(QStringLiteral("hakedis")).toObject();
        QCOMPARE(h.value(QStringLiteral("komisyon_mu")).toBool(), true);
        // The entitlement of A2 is already posted to the supplier's account by the history. The
        // amount is revenue less expenses, 3300 - 720 = 2580.
        QCOMPARE(h.value(QStringLiteral("atildi")).toBool(), true);
        QCOMPARE(h.value(QStringLiteral("beklenen")).toString(), QStringLiteral("2580.00"));
        // The report path gathers purchases: by lot number, by supplier, or none.
        const QJsonObject p = s->get(yol(QStringLiteral("/raporlar/parti-detay"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("period_id"), t.d.donem}}), t.d.jeton).nesne();
        // With two purchases of different suppliers and types in one report, the header cannot
        // name one of them: the supplier becomes a general phrase, the type "karma", and there is
        // no purchase id at all. The revenue is the sum of both, 6100 + 3300 = 9400.
        QCOMPARE(p.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("fatura_sayisi")).toInt(), 2);
        QCOMPARE(p.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("cari_unvan")).toString(), QStringLiteral("Çeşitli tedarikçiler"));
        QCOMPARE(p.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("satis_tipi")).toString(), QStringLiteral("karma"));
        QVERIFY(!p.value(QStringLiteral("fatura")).toObject().contains(QStringLiteral("purchase_invoice_id")));
        QCOMPARE(p.value(QStringLiteral("ozet")).toObject().value(QStringLiteral("satis_hasilati")).toString(), QStringLiteral("9400.00"));
        // A lot number nobody has is not an error. The report comes back with a count of 0, an
        // empty lot number and zero sums, and without the entitlement part, so a reader must
        // expect `hakedis` to be absent.
        const QJsonObject bos = s->get(yol(QStringLiteral("/raporlar/parti-detay"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("parti_no"), QStringLiteral("YOK")}}), t.d.jeton).nesne();
        QCOMPARE(bos.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("fatura_sayisi")).toInt(), 0);
        QCOMPARE(bos.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("parti_no")).toString(), QString());
        QCOMPARE(bos.value(QStringLiteral("ozet")).toObject().value(QStringLiteral("satis_hasilati")).toString(), QStringLiteral("0.00"));
        QVERIFY(!bos.contains(QStringLiteral("hakedis")));
    }

    // The header of gathered lots: a plate or a voucher number only when the lots share it,
    // the sale type in common or "karma"; one lot gives its own.
    void parti_raporu_ortak_baslik_data()
    {
        // Per purchase "lot;voucher;plate;type"; then the header's voucher, plate and type.
        QTest::addColumn<QStringList>("alislar");
        // The expected header is always in the order voucher number, plate, sale type. An empty
        // string stands for a value the header leaves out.
        QTest::addColumn<QStringList>("baslik");
        QTest::newRow("tek parti") << QStringList{"Q-1;F-1;07 ABC 123;komisyon"} << QStringList{"F-1", "07 ABC 123", "komisyon"};
        // The purchases share the plate but not the voucher number, so only the plate is shown;
        // each field is decided by itself.
        QTest::newRow("ortak plaka, ayrı fiş") << QStringList{"Q-1;F-1;07 ABC 123;sermaye", "Q-2;F-2;07 ABC 123;sermaye"}
                                              << QStringList{"", "07 ABC 123", "sermaye"};
        // The first and third purchase have the same plate and type, the second differs in both.
        // One differing purchase in the middle is enough to clear the plate and make the type
        // "karma", so comparing just the first and the last would not do.
        QTest::newRow("ayrı plakalar, karma") << QStringList{"Q-1;F-1;07 ABC 123;sermaye", "Q-2;F-2;34 XY 99;komisyon", "Q-3;F-3;07 ABC 123;sermaye"}
                                             << QStringList{"", "", "karma"};
        // The first purchase has no plate and the second has one. That counts as a difference, so
        // the header stays empty and does not borrow the plate of the second purchase for both.
        QTest::newRow("ilkinde plaka yok") << QStringList{"Q-1;F-1;;sermaye", "Q-2;F-2;07 ABC 123;sermaye"} << QStringList{"", "", "sermaye"};
    }

    // Saves the row's purchases for a supplier whose report is then filtered by partner. The
    // fixture's A1 and A2 belong to other suppliers, so their plates and types cannot mix into the
    // header.
    void parti_raporu_ortak_baslik()
    {
        QFETCH(QStringList, alislar);
        QFETCH(QStringList, baslik);
        for (const QString& tanim : alislar) {
            // Splitting keeps empty parts, so "Q-1;F-1;;sermaye" still gives four fields and the
            // type stays at index 3.
            const QStringList p = tanim.split(u';');
            QJsonObject g = alis(t, t.ozdemir(), p.at(0), QStringLiteral("2026-03-19"), p.at(3),
                                 {alis_satiri(t.domates(), t.d.depo, QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"))});
            g.insert(QStringLiteral("fis_no"), p.at(1));
            // A missing plate is sent as null, not as an empty string, the way a purchase without
            // a vehicle is entered.
            g.insert(QStringLiteral("arac_plaka"), p.at(2).isEmpty() ? QJsonValue() : QJsonValue(p.at(2)));
            const HttpYaniti y = s->post(QStringLiteral("/alis-faturalari"), g, t.d.jeton);
            QVERIFY2(y.durum == 201, y.govde.constData());
        }
        const QJsonObject f = s->get(yol(QStringLiteral("/raporlar/parti-detay"), {{QStringLiteral("company_id"), t.d.sirket},
                                                                                   {QStringLiteral("period_id"), t.d.donem},
                                                                                   {QStringLiteral("business_partner_id"), t.ozdemir()}}),
                                     t.d.jeton)
                                  .nesne()
                                  .value(QStringLiteral("fatura"))
                                  .toObject();
        // The count makes sure that the report gathered exactly the purchases made here; with any
        // other one in it the header expectations would mean nothing.
        QCOMPARE(f.value(QStringLiteral("fatura_sayisi")).toInt(), int(alislar.size()));
        QCOMPARE((QStringList{f.value(QStringLiteral("fis_no")).toString(), f.value(QStringLiteral("arac_plaka")).toString(),
                              f.value(QStringLiteral("satis_tipi")).toString()}),
                 baslik);
    }

    // Posting the entitlement again updates its one row.
    void hakedis_iki_kez()
    {
        // Counts the entitlement rows in the supplier's account movements. The count is taken
        // before and after posting, because the balance alone would not show whether one row was
        // changed or a second one was offset by something else.
        auto hakedis_satirlari = [&] {
            int n = 0;
            for (const QJsonValue& v : s->get(yol(QStringLiteral("/raporlar/cari-hareketler"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("business_partner_id"), t.kaya()}}), t.d.jeton).dizi())
                n += v.toObject().value(QStringLiteral("islem")).toString() == QLatin1String("komisyon_hakedis");
            return n;
        };
        QCOMPARE(hakedis_satirlari(), 1);
        // A further sale of 100 kg for 900 raises the revenue of A2 from 3300 to 4200, so the
        // amount posted earlier is out of date.
        QCOMPARE(s->post(QStringLiteral("/satis-faturalari"),
                         satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A2.lot1"), QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("900"))}, {}),
                         t.d.jeton)
                     .durum,
                 201);
        // The report follows the sale at once, 4200 - 720 = 3480, before anything is posted again.
        // The account is brought up to date by the post that comes next.
        QCOMPARE(rapor(t.id("A2")).value(QStringLiteral("hakedis")).toObject().value(QStringLiteral("beklenen")).toString(), QStringLiteral("3480.00"));
        const HttpYaniti y = s->post(QStringLiteral("/alis-faturalari/") + t.id("A2") + QStringLiteral("/hesaba-at"), QJsonValue(QJsonValue::Undefined), t.d.jeton);
        QCOMPARE(y.durum, 200);
        // The whole reply is compared, so a field added to or dropped from it fails here.
        // `guncellendi` tells that an existing row was updated and none was added.
        QCOMPARE(y.nesne(), (QJsonObject{{QStringLiteral("guncellendi"), true}, {QStringLiteral("hasilat"), QStringLiteral("4200.00")}, {QStringLiteral("masraf"), QStringLiteral("720.00")},
                                        {QStringLiteral("tutar"), QStringLiteral("3480.00")}, {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                                        {QStringLiteral("tarih"), QStringLiteral("2026-03-18")}}));
        QCOMPARE(hakedis_satirlari(), 1);
        // The balance is negative because the company owes the supplier: 3480 of entitlement and
        // the 100 of the porterage voucher. Had the old 2580 stayed beside the new amount, it
        // would read -6160.00.
        QCOMPARE(s->get(yol(QStringLiteral("/raporlar/cari-bakiye"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("business_partner_id"), t.kaya()}}), t.d.jeton)
                     .nesne()
                     .value(QStringLiteral("bakiye"))
                     .toString(),
                 QStringLiteral("-3580.00"));
        // A purchase on the company's own capital has no entitlement: posting it is a conflict
        // (409), and the message says which kind of lot can be posted.
        const HttpYaniti sermaye = s->post(QStringLiteral("/alis-faturalari/") + t.id("A1") + QStringLiteral("/hesaba-at"), QJsonValue(QJsonValue::Undefined), t.d.jeton);
        QCOMPARE(sermaye.durum, 409);
        QCOMPARE(sermaye.detay(), QStringLiteral("Bu parti sermaye ile alındı; hakediş yalnızca komisyonlu partilerde hesaba atılır."));
    }

    // Deleting a purchase orphans its sales lines; saving one with the same lot number binds
    // them again.
    void oksuz_satislar()
    {
        // One notification exists before the deletion. The later totals are read against it: 3
        // with the two orphaned sales, then 1 again.
        QCOMPARE(bildirim().value(QStringLiteral("toplam")).toInt(), 1);
        QCOMPARE(s->sil(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton).durum, 204);
        const QJsonObject s1 = satis_kaydi(t.id("S1"));
        QCOMPARE(s1.value(QStringLiteral("oksuz_satir_var")).toBool(), true);
        const QJsonObject satir = s1.value(QStringLiteral("kalemler")).toArray().at(0).toObject();
        // The lot reference is cleared, but the line keeps the lot number, the product's name and
        // the weight. The lot number is what a later purchase is matched by, so losing it here
        // would make the line impossible to bind again.
        QVERIFY(satir.value(QStringLiteral("lot_id")).isNull());
        QCOMPARE(satir.value(QStringLiteral("oksuz_parti_no")).toString(), QStringLiteral("P-1"));
        QCOMPARE(satir.value(QStringLiteral("stok_adi")).toString(), QStringLiteral("Domates"));
        QCOMPARE(satir.value(QStringLiteral("net_kilo")).toString(), QStringLiteral("300.000"));
        // S3, the other sale from A1, is checked through the sales list, so that the flag is known
        // to be right there as well as in the single record.
        QCOMPARE(bul(s->get(sorgulu(QStringLiteral("/satis-faturalari"), t.d.sirket), t.d.jeton).dizi(), QStringLiteral("id"), t.id("S3")).value(QStringLiteral("oksuz_satir_var")).toBool(), true);
        const QJsonObject b = bildirim();
        QCOMPARE(b.value(QStringLiteral("toplam")).toInt(), 3);
        // The orphan notification must come first in the list. Its two sales share one lot number,
        // which is listed once: `adet` counts the sales, `parti_nolari` the distinct numbers.
        const QJsonObject oksuz = b.value(QStringLiteral("bildirimler")).toArray().at(0).toObject();
        QCOMPARE(oksuz.value(QStringLiteral("tip")).toString(), QStringLiteral("oksuz_satis"));
        QCOMPARE(oksuz.value(QStringLiteral("onem")).toString(), QStringLiteral("acil"));
        QCOMPARE(oksuz.value(QStringLiteral("adet")).toInt(), 2);
        QCOMPARE(oksuz.value(QStringLiteral("parti_nolari")).toArray(), QJsonArray{QStringLiteral("P-1")});
        QCOMPARE(oksuz.value(QStringLiteral("ozet")).toString(), QStringLiteral("2 satışın alış partisi silinmiş. Aynı parti numarasıyla alış girilirse kendiliğinden geri bağlanır."));
        // Stock movements still account for every kilogram sold.
        int oksuz_cikis = 0;
        // isNull() is true for a JSON null but not for a field that is absent, so a movement has
        // to carry `lot_id` explicitly as null to be counted. Adding the bool adds 1 for each such
        // movement.
        for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/stok/hareketler"), t.d.sirket), t.d.jeton).dizi())
            oksuz_cikis += v.toObject().value(QStringLiteral("lot_id")).isNull();
        QCOMPARE(oksuz_cikis, 2);

        // Same lot number and same card as the deleted purchase: saving it binds both lines in the
        // same request, and the warning tells how many.
        const HttpYaniti y = s->post(QStringLiteral("/alis-faturalari"), domates_alisi(t.domates()), t.d.jeton);
        QCOMPARE(y.durum, 201);
        QCOMPARE(y.nesne().value(QStringLiteral("uyari")).toString(), QStringLiteral("2 sahipsiz satış satırı bu partiye yeniden bağlandı."));
        // The re-entered purchase gets a lot of its own, so its id is taken from the reply. The
        // sale must point at this lot; the id of the deleted one is of no use here.
        const QString yeni_lot = y.nesne().value(QStringLiteral("kalemler")).toArray().at(0).toObject().value(QStringLiteral("lot_id")).toString();
        QCOMPARE(satis_kaydi(t.id("S1")).value(QStringLiteral("kalemler")).toArray().at(0).toObject().value(QStringLiteral("lot_id")).toString(), yeni_lot);
        QCOMPARE(satis_kaydi(t.id("S1")).value(QStringLiteral("oksuz_satir_var")).toBool(), false);
        // 500 kg received less the 300 and 100 kg of the two sales taken over leaves 100. The 50
        // kg write-off went with the deleted purchase and does not come back by entering a new
        // one.
        QCOMPARE(lot(yeni_lot).value(QStringLiteral("kalan_kg")).toString(), QStringLiteral("100.000"));
        QCOMPARE(bildirim().value(QStringLiteral("toplam")).toInt(), 1);
    }

    // The lot number alone does not bind a line: the product must match too. Here cucumbers are
    // entered under P-1, so the two tomato lines stay orphaned and the warning counts them.
    void baska_kart_oksuz_kalir()
    {
        QCOMPARE(s->sil(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton).durum, 204);
        const HttpYaniti y = s->post(QStringLiteral("/alis-faturalari"), domates_alisi(t.salatalik()), t.d.jeton);
        // The purchase itself is still accepted. That nothing could be bound is a warning, not a
        // reason to refuse a purchase that is valid on its own.
        QCOMPARE(y.durum, 201);
        QCOMPARE(y.nesne().value(QStringLiteral("uyari")).toString(), QStringLiteral("2 satır eşleşen ürün bulunmadığı için bağlanamadı."));
        QCOMPARE(satis_kaydi(t.id("S3")).value(QStringLiteral("oksuz_satir_var")).toBool(), true);
    }

    // The price entry sends an orphaned line without a lot: it stays orphaned and is priced.
    void fiyat_girisi_oksuzu_korur()
    {
        QCOMPARE(s->sil(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton).durum, 204);
        const QJsonObject k = satis_kaydi(t.id("S3"));
        // Only the price and the amount are new; the weight is the stored one and the lot is null,
        // as the client cannot name a lot that no longer exists.
        QJsonObject g = satis(t, t.akdeniz(), k.value(QStringLiteral("tarih")).toString(),
                              {QJsonObject{{QStringLiteral("lot_id"), QJsonValue()}, {QStringLiteral("fiyat"), QStringLiteral("17")}, {QStringLiteral("tutar"), QStringLiteral("1700")},
                                           {QStringLiteral("net_kilo"), QStringLiteral("100.000")}, {QStringLiteral("vergi_orani"), QStringLiteral("1")}}},
                              {});
        // The payments are left out of the request altogether, not sent as an empty list, and the
        // stored voucher number is sent back with the line.
        g.remove(QStringLiteral("odemeler"));
        g.insert(QStringLiteral("fis_no"), k.value(QStringLiteral("fis_no")));
        const HttpYaniti y = s->istek("PUT", QStringLiteral("/satis-faturalari/") + t.id("S3"), g, t.d.jeton);
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.nesne().value(QStringLiteral("oksuz_satir_var")).toBool(), true);
        // 100 kg × 17 = 1700, with 1% tax 1717.00. The line still names P-1, so it can be bound
        // later and now has its price as well.
        QCOMPARE(y.nesne().value(QStringLiteral("net_tutar")).toString(), QStringLiteral("1717.00"));
        QCOMPARE(y.nesne().value(QStringLiteral("kalemler")).toArray().at(0).toObject().value(QStringLiteral("oksuz_parti_no")).toString(), QStringLiteral("P-1"));
        // A new line without its lot is still refused.
        QJsonArray iki = g.value(QStringLiteral("kalemler")).toArray();
        iki.append(iki.at(0));
        g.insert(QStringLiteral("kalemler"), iki);
        const HttpYaniti r = s->istek("PUT", QStringLiteral("/satis-faturalari/") + t.id("S3"), g, t.d.jeton);
        QCOMPARE(r.durum, 422);
        QCOMPARE(r.detay(), QStringLiteral("Satır 2: parti seçilmedi."));
    }

    // The undo of a deleted purchase brings back the invoice, its lots, its write-off, and
    // gives its orphaned lines their lots again.
    void alis_silme_geri_alinir()
    {
        // The complete stock list is kept, not single figures, so that the undo is measured
        // against all lots, their ids, serial numbers and amounts.
        const QJsonArray once = bakiye();
        QCOMPARE(s->sil(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton).durum, 204);
        // The undo starts from the log entry of the deletion. Exactly one entry is expected, since
        // this row has deleted one purchase, and it has to be marked as undoable.
        const QJsonArray l = s->get(yol(QStringLiteral("/loglar"), {{QStringLiteral("islem"), QStringLiteral("silme")}, {QStringLiteral("varlik"), QStringLiteral("alis_faturasi")}}), t.d.jeton).dizi();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).toObject().value(QStringLiteral("geri_alinabilir")).toBool(), true);
        const HttpYaniti g = s->post(QStringLiteral("/loglar/") + l.at(0).toObject().value(QStringLiteral("id")).toString() + QStringLiteral("/geri-al"), QJsonValue(QJsonValue::Undefined), t.d.jeton);
        QCOMPARE(g.durum, 201);
        QCOMPARE(g.nesne().value(QStringLiteral("parti_no")).toString(), QStringLiteral("P-1"));
        // Equal arrays mean that the lots came back under their old ids and with the write-off in
        // their sums. That differs from entering the purchase again, which creates a new lot
        // without the write-off.
        QCOMPARE(bakiye(), once);
        QCOMPARE(satis_kaydi(t.id("S1")).value(QStringLiteral("kalemler")).toArray().at(0).toObject().value(QStringLiteral("lot_id")).toString(), t.id("A1.lot1"));
        QCOMPARE(bildirim().value(QStringLiteral("toplam")).toInt(), 1);
        // The report of the same purchase id gives the old net profit, so the expenses and the
        // sales are attached again as well as the lots.
        QCOMPARE(rapor(t.id("A1")).value(QStringLiteral("ozet")).toObject().value(QStringLiteral("net_kar")).toString(), QStringLiteral("1780.00"));
    }

    // Four corrections of A1, from which 400 kg are sold and 50 written off. Changing the product
    // or dropping the line would leave those movements without their goods and is refused; a
    // smaller amount or another warehouse is taken.
    void satisli_alis_duzeltmesi_data()
    {
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("metin");
        QTest::newRow("ürün değişmez") << "kart" << 409 << "Satır 1: bu partiden satış ya da fire yapılmış; ürünü değiştirilemez, satır silinemez.";
        QTest::newRow("satır silinmez") << "sil" << 409 << "Satır 1: bu partiden satış ya da fire yapılmış; ürünü değiştirilemez, satır silinemez.";
        // 420 kg are less than the 400 + 50 already gone, so the remainder falls to -30. As with a
        // sale above the stock, this gives a warning and not a refusal.
        QTest::newRow("gelen azalır") << "az" << 200 << "Parti #1 (Domates): gelen miktar satılan ve atılandan az; kalan eksiye düştü.";
        // The sales do not depend on the warehouse, so moving the lot succeeds without any
        // warning, which the empty text stands for.
        QTest::newRow("depo değişir") << "depo" << 200 << QString();
    }
    // Saves the whole purchase again with one thing changed. A refused row must leave the database
    // as it was, an accepted one must keep the lot that the sales refer to.
    void satisli_alis_duzeltmesi()
    {
        QFETCH(QString, degisiklik);
        QFETCH(int, durum);
        QFETCH(QString, metin);
        // The lines of A1 as the history has them: the goods, and transport as an expense without
        // a warehouse. An update sends the complete list, so an unchanged line must be in it, and
        // leaving one out means deleting it.
        QJsonArray k{alis_satiri(t.domates(), t.d.depo, QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("10000"), QStringLiteral("1")),
                     alis_satiri(t.nakliye(), QJsonValue(), QString(), QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("20"), 1)};
        if (degisiklik == QLatin1String("kart"))
            k[0] = alis_satiri(t.salatalik(), t.d.depo, QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("10000"), QStringLiteral("1"));
        if (degisiklik == QLatin1String("sil"))
            k.removeFirst();
        if (degisiklik == QLatin1String("az"))
            k[0] = alis_satiri(t.domates(), t.d.depo, QStringLiteral("420"), QStringLiteral("10"), QStringLiteral("4200"), QStringLiteral("1"));
        if (degisiklik == QLatin1String("depo"))
            k[0] = alis_satiri(t.domates(), t.yan_depo, QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("10000"), QStringLiteral("1"));
        // A dump of the data before the request. Comparing it after a refusal shows that nothing
        // was half written, which a look at the lot alone would not prove.
        const QJsonObject once = dokum(*s);
        const HttpYaniti y = s->istek("PUT", QStringLiteral("/alis-faturalari/") + t.id("A1"),
                                      alis(t, t.yilmaz(), QStringLiteral("P-1"), QStringLiteral("2026-03-02"), QStringLiteral("sermaye"), k), t.d.jeton);
        QCOMPARE(y.durum, durum);
        if (durum != 200) {
            QCOMPARE(y.detay(), metin);
            QCOMPARE(dokum(*s), once);
            return;
        }
        // For the changed warehouse `metin` is empty. A null or missing warning reads as an empty
        // string too, so the row passes only when there is no warning.
        QCOMPARE(y.nesne().value(QStringLiteral("uyari")).toString(), metin);
        // The lot keeps its id and serial; its sales stay with it.
        QCOMPARE(y.nesne().value(QStringLiteral("kalemler")).toArray().at(0).toObject().value(QStringLiteral("lot_id")).toString(), t.id("A1.lot1"));
        QCOMPARE(y.nesne().value(QStringLiteral("seri_no")), s->get(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton).nesne().value(QStringLiteral("seri_no")));
        // The 400 kg sold are still counted on the lot after the purchase was saved again, also
        // when the received amount dropped to 420.
        QCOMPARE(lot(t.id("A1.lot1")).value(QStringLiteral("satilan_kg")).toString(), QStringLiteral("400.000"));
    }

    // Saves A2 unchanged except for its type, from commission to capital. The entitlement posted
    // earlier must leave the supplier's account in the same request, or he would be credited
    // twice, with it and with the price of the goods.
    void komisyondan_sermayeye()
    {
        QJsonObject a = alis(t, t.kaya(), QStringLiteral("P-2"), QStringLiteral("2026-03-03"), QStringLiteral("sermaye"),
                             {alis_satiri(t.portakal(), t.d.depo, QStringLiteral("2000"), QStringLiteral("5"), QStringLiteral("10000")),
                              alis_satiri(t.marul(), t.yan_depo, QString(), QStringLiteral("4"), QStringLiteral("400"), QStringLiteral("0"), 100)});
        const HttpYaniti y = s->istek("PUT", QStringLiteral("/alis-faturalari/") + t.id("A2"), a, t.d.jeton);
        QCOMPARE(y.durum, 200);
        // The change in the account is a side effect the user did not ask for in so many words, so
        // the reply has to mention it.
        QCOMPARE(y.nesne().value(QStringLiteral("uyari")).toString(), QStringLiteral("Komisyon hakedişi cari hesaptan kaldırıldı; parti artık sermaye."));
        // Kaya is now owed the goods' price and still the porterage voucher.
        QCOMPARE(s->get(yol(QStringLiteral("/raporlar/cari-bakiye"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("business_partner_id"), t.kaya()}}), t.d.jeton)
                     .nesne()
                     .value(QStringLiteral("bakiye"))
                     .toString(),
                 QStringLiteral("-10500.00"));
        // 2000 × 5 + 400 = 10 400 for the goods plus the voucher of 100 gave the balance of -10
        // 500 above; the report must agree that the lot is no longer on commission.
        QCOMPARE(rapor(t.id("A2")).value(QStringLiteral("hakedis")).toObject().value(QStringLiteral("komisyon_mu")).toBool(), false);
    }

    // One record, one purchase's lots and one partner's sum find their rows through an index
    // of their own: their cost does not grow with the history. No query of the list scans a
    // table whole.
    void sorgu_planlari_data()
    {
        QTest::addColumn<QString>("sorgu");
        // Matched as a part of a plan line, so the text may leave things open:
        // "(business_partner_id=?" fixes the column but not the index name, while a text with the
        // closing bracket also rules out further columns.
        QTest::addColumn<QString>("dizin");   // the index its main table is searched by
        QTest::newRow("bir alışın kalemleri ve lotları") << QStringLiteral("bir_alisin_kalemleri") << QStringLiteral("lot_kalem (kalem_id=?)");
        QTest::newRow("bir alışın lotları") << QStringLiteral("bir_alisin_lotlari") << QStringLiteral("lot_fatura (fatura_id=?)");
        QTest::newRow("bir alışın lotlarının satışları") << QStringLiteral("bir_alisin_satislari") << QStringLiteral("satis_kalem_lot (lot_id=?)");
        QTest::newRow("bir lotun satışları") << QStringLiteral("bir_lotun_satislari") << QStringLiteral("satis_kalem_lot (lot_id=?)");
        QTest::newRow("carinin dönem bakiyesi") << QStringLiteral("cari_bakiyesi_donem_kayitlari") << QStringLiteral("(business_partner_id=? AND period_id=?");
        QTest::newRow("carinin dönem kasası") << QStringLiteral("cari_bakiyesi_donem_kasasi") << QStringLiteral("(business_partner_id=? AND period_id=?");
        QTest::newRow("carinin tüm bakiyesi") << QStringLiteral("cari_bakiyesi_tum_kayitlari") << QStringLiteral("(business_partner_id=?");
        QTest::newRow("carinin tüm kasası") << QStringLiteral("cari_bakiyesi_tum_kasasi") << QStringLiteral("(business_partner_id=?");
        // COVERING INDEX is SQLite's term for an index that holds all columns the query reads, so
        // the table itself is not visited. Dropping a column from such an index or adding one to
        // the query makes the row fail even though the result stays right.
        QTest::newRow("şirketin lot satışları, tek geçişte") << QStringLiteral("lotlarin_satislari") << QStringLiteral("COVERING INDEX satis_kalem_sirket_lot");
        QTest::newRow("şirketin lot fireleri, tek geçişte") << QStringLiteral("lotlarin_fireleri") << QStringLiteral("COVERING INDEX fire_sirket_lot");
        QTest::newRow("stok listesi: lotların tutulan toplamları") << QStringLiteral("stok_listesi_toplamlari") << QStringLiteral("PRIMARY KEY (company_id=?)");
        QTest::newRow("stok listesi: şirketin lotları dizinden") << QStringLiteral("lotlar") << QStringLiteral("COVERING INDEX lot_listesi (company_id=?)");
        // SQLite prints range conditions as `>?` and `<?` even when they are `>=` and `<=`, so
        // these texts show which columns bound the search, not whether the borders are included.
        QTest::newRow("stok listesi: bir kimlik aralığının lotları dizinden") << QStringLiteral("stok_listesi_lot_araligi") << QStringLiteral("COVERING INDEX lot_listesi (company_id=? AND id>? AND id<?)");
        QTest::newRow("stok listesi: bir kimlik aralığının toplamları") << QStringLiteral("stok_listesi_toplam_araligi") << QStringLiteral("PRIMARY KEY (company_id=? AND lot_id>? AND lot_id<?)");
        QTest::newRow("stok listesi: bir tarih aralığının alışları") << QStringLiteral("stok_listesi_alis_araligi") << QStringLiteral("alis_sirket_tarih (company_id=? AND tarih>? AND tarih<?)");
        QTest::newRow("gün sonu: günün satışları sırasıyla") << QStringLiteral("gun_sonu_satislari") << QStringLiteral("satis_gun_sirasi (company_id=? AND tarih=?)");
        // The same query appears in two rows because its plan has two steps: the day's sales are
        // found by company and date, then their payments by sale. Each row checks one step.
        QTest::newRow("gün sonu: ödemeler") << QStringLiteral("gun_sonu_odemeleri") << QStringLiteral("satis_gun_sirasi (company_id=? AND tarih=?)");
        QTest::newRow("gün sonu: ödemeler dizinden") << QStringLiteral("gun_sonu_odemeleri") << QStringLiteral("COVERING INDEX satis_odeme_gun (fatura_id=?)");
        QTest::newRow("gün sonu: satırlar dizinden") << QStringLiteral("gun_sonu_kalemleri") << QStringLiteral("COVERING INDEX satis_kalem_gun (fatura_id=?)");
        QTest::newRow("hesap hareketleri: cari kayıtları sırasıyla") << QStringLiteral("defter_hesap_satirlari") << QStringLiteral("cari_kaydi_defter (company_id=? AND tarih>? AND tarih<?)");
        QTest::newRow("hesap hareketleri: kasa hareketleri sırasıyla") << QStringLiteral("defter_kasa_satirlari") << QStringLiteral("kasa_hareketi_defter (company_id=? AND tarih>? AND tarih<?)");
        QTest::newRow("hesap hareketleri: satışların partileri dizinden") << QStringLiteral("defter_satis_partileri") << QStringLiteral("COVERING INDEX satis_kalem_gun (fatura_id=?)");
        QTest::newRow("hesap hareketleri: bir satışın partileri dizinden") << QStringLiteral("defter_satisin_partileri") << QStringLiteral("COVERING INDEX satis_kalem_gun (fatura_id=?)");
        QTest::newRow("hesap hareketleri: şirketin satış partileri tek geçişte") << QStringLiteral("defter_sirketin_satis_partileri") << QStringLiteral("COVERING INDEX satis_kalem_defter (company_id=?)");
        QTest::newRow("stok hareketleri: satış satırları dizinden") << QStringLiteral("stok_hareketleri_cikis") << QStringLiteral("COVERING INDEX satis_kalem_gun (fatura_id=?)");
        QTest::newRow("stok hareketleri: alışlar tarih dizininden") << QStringLiteral("stok_hareketleri_giris") << QStringLiteral("alis_sirket_tarih (company_id=? AND tarih>? AND tarih<?)");
        // A search for NULL is printed by SQLite as `=?` as well, so `lot_id=?` is also what a
        // lookup of the lines without a lot looks like in a plan.
        QTest::newRow("bildirim: lotsuz satırlar dizinden") << QStringLiteral("bildirim_lotsuz_satirlar") << QStringLiteral("satis_kalem_sirket_lot (company_id=? AND lot_id=?)");
        QTest::newRow("bildirim: fiyat bekleyenler dizinden") << QStringLiteral("bildirim_fiyat_bekleyenler") << QStringLiteral("satis_fiyat_bekleyen (company_id=?)");
        QTest::newRow("dönem özeti: lotlar dar dizinden, aralık aralık") << QStringLiteral("donem_ozeti_lotlari") << QStringLiteral("COVERING INDEX lot_ozeti (company_id=? AND id>? AND id<?)");
        // The last range has a lower border only, so its condition lacks the `<?` part. It is a
        // separate query with its own plan and needs its own row.
        QTest::newRow("dönem özeti: son aralığın lotları") << QStringLiteral("donem_ozeti_son_lotlar") << QStringLiteral("COVERING INDEX lot_ozeti (company_id=? AND id>?)");
        QTest::newRow("dönem özeti: tutulan toplamlar, aralık aralık") << QStringLiteral("donem_ozeti_toplamlari") << QStringLiteral("PRIMARY KEY (company_id=? AND lot_id>? AND lot_id<?)");
        QTest::newRow("dönem özeti: son aralığın toplamları") << QStringLiteral("donem_ozeti_son_toplamlar") << QStringLiteral("PRIMARY KEY (company_id=? AND lot_id>?)");
        QTest::newRow("dönem özeti: aralığın alışları tarih dizininden") << QStringLiteral("donem_ozeti_aralik_geleni") << QStringLiteral("alis_sirket_tarih (company_id=? AND tarih>?)");
        QTest::newRow("dönem özeti: aralığın lotları alışın lotlarından") << QStringLiteral("donem_ozeti_aralik_geleni") << QStringLiteral("lot_fatura (fatura_id=?)");
        QTest::newRow("dönem özeti: lotsuz satırlar dizinden") << QStringLiteral("donem_ozeti_lotsuz_satilan") << QStringLiteral("COVERING INDEX satis_kalem_sirket_lot (company_id=? AND lot_id=?)");
        QTest::newRow("dönem özeti: günlerin satışları gün dizininden") << QStringLiteral("donem_ozeti_gunlerin_satilani") << QStringLiteral("satis_gun_sirasi (company_id=? AND tarih>? AND tarih<?)");
        QTest::newRow("dönem özeti: günlerin satırları dizinden") << QStringLiteral("donem_ozeti_gunlerin_satilani") << QStringLiteral("COVERING INDEX satis_kalem_gun (fatura_id=?)");
        QTest::newRow("dönem özeti: son günlerin satışları") << QStringLiteral("donem_ozeti_son_gunlerin_satilani") << QStringLiteral("satis_gun_sirasi (company_id=? AND tarih>?)");
        QTest::newRow("haftalık özet: alışlar tarih dizininden") << QStringLiteral("haftalik_ozet_alislar") << QStringLiteral("alis_sirket_tarih (company_id=? AND tarih>? AND tarih<?)");
        QTest::newRow("haftalık özet: satışlar gün dizininden") << QStringLiteral("haftalik_ozet_satislar") << QStringLiteral("satis_gun_sirasi (company_id=? AND tarih>? AND tarih<?)");
        QTest::newRow("stok özeti: şirketin lotları dizin sırasıyla") << QStringLiteral("stok_ozeti_lotlari") << QStringLiteral("COVERING INDEX lot_listesi (company_id=?)");
        QTest::newRow("stok özeti: lotların tutulan toplamları sırasıyla") << QStringLiteral("stok_ozeti_toplamlari") << QStringLiteral("PRIMARY KEY (company_id=?)");
        QTest::newRow("dönemin alış kapanışları") << QStringLiteral("donem_alislarinin_kapanislari") << QStringLiteral("PRIMARY KEY (company_id=? AND lot_id=?)");
    }
    // Asks the server for the plans of its named queries and checks them in two ways: none may
    // scan a table, and the row's own query must contain the expected index text. The first check
    // goes over all plans in every row.
    void sorgu_planlari()
    {
        QFETCH(QString, sorgu);
        QFETCH(QString, dizin);
        const HttpYaniti y = s->get(QStringLiteral("/_test/planlar"));
        QCOMPARE(y.durum, 200);
        const QJsonObject planlar = y.nesne();
        // A plan line beginning with "SCAN " walks a whole table or index; one beginning with
        // "SEARCH " goes straight to the matching rows. The key is put into the message, as the
        // failing query need not be the one this row is about.
        for (auto it = planlar.begin(); it != planlar.end(); ++it)
            for (const QJsonValue& satir : it.value().toArray())
                QVERIFY2(!satir.toString().startsWith(QLatin1String("SCAN ")), qPrintable(it.key() + QStringLiteral(": ") + satir.toString()));
        const QJsonArray plan = planlar.value(sorgu).toArray();
        // A name the server does not know gives an empty plan. This fails here by name, before the
        // search below could report only that an index was not found.
        QVERIFY2(!plan.isEmpty(), qPrintable(sorgu));
        bool bulundu = false;
        // One matching line is enough, since a query over several tables has a line for each and
        // the row describes just one of them.
        for (const QJsonValue& satir : plan)
            bulundu = bulundu || satir.toString().contains(dizin);
        QVERIFY2(bulundu, qPrintable(QJsonDocument(plan).toJson(QJsonDocument::Compact)));
        // The day-end report's reads and the account movements come in the order of their
        // index: nothing is sorted (the list is the whole ledger, newest first).
        // The stock summary's and the period summary's two reads are put side by side in the
        // order they come, and the weekly summary's days are summed in the order of their
        // index: neither is sorted either.
        if (sorgu.startsWith(QLatin1String("gun_sonu_")) || sorgu.startsWith(QLatin1String("defter_")) || sorgu.startsWith(QLatin1String("stok_ozeti_"))
            || sorgu.startsWith(QLatin1String("donem_ozeti_")) || sorgu.startsWith(QLatin1String("haftalik_ozet_")))
            for (const QJsonValue& satir : plan)
                QVERIFY2(!satir.toString().contains(QLatin1String("TEMP B-TREE")), qPrintable(satir.toString()));
        // Its lines come with their purchase number: no lot or purchase is looked up per line.
        if (sorgu == QLatin1String("gun_sonu_kalemleri"))
            for (const QJsonValue& satir : plan)
                QVERIFY2(satir.toString().startsWith(QLatin1String("SEARCH f ")) || satir.toString().startsWith(QLatin1String("SEARCH k ")), qPrintable(satir.toString()));
    }

    // A database written before the sums per lot were kept gets them from its stored lines
    // when the server opens it: the stock list reads the same, byte for byte, and the writes
    // after that keep the sums right. The lists read along the later steps' indexes (the
    // account movements, the stock movements, the purchases, the audit log) read the same too.
    void eski_veritabaninda_toplamlar_doldurulur()
    {
        // Works on a server and a file of its own, because the server has to be stopped and its
        // database changed from outside, which the shared server of the other tests could not
        // stand.
        QTemporaryDir klasor;
        const QString dosya = klasor.path() + QStringLiteral("/eski.sqlite");
        SunucuSureci eski({QStringLiteral("--db"), dosya});
        QVERIFY2(eski.basladi(), qPrintable(eski.son_hata()));
        bool tamam = false;
        const Tarihce h = kur(eski, &tamam);
        QVERIFY2(tamam, qPrintable(eski.son_hata()));
        const QString liste = yol(QStringLiteral("/stok/bakiye"), {{QStringLiteral("company_id"), h.d.sirket}});
        const QByteArray once = eski.get(liste, h.d.jeton).govde;
        // A guard for the test itself: with sums that are all zero, an upgrade that filled in
        // nothing would give the same list and go unnoticed.
        QVERIFY(once.contains("\"fire_kg\":\"50.000\""));   // the history has sales and a write-off
        // The audit log is asked for additions only, so entries of another kind written between
        // the two readings, such as for signing in, cannot change its text.
        const QStringList listeler{yol(QStringLiteral("/raporlar/cari-hareketler"), {{QStringLiteral("company_id"), h.d.sirket}}),
                                   yol(QStringLiteral("/stok/hareketler"), {{QStringLiteral("company_id"), h.d.sirket}}),
                                   yol(QStringLiteral("/alis-faturalari"), {{QStringLiteral("company_id"), h.d.sirket}}),
                                   yol(QStringLiteral("/loglar"), {{QStringLiteral("company_id"), h.d.sirket}, {QStringLiteral("islem"), QStringLiteral("ekleme")}}),
                                   yol(QStringLiteral("/raporlar/donem-ozeti"), {{QStringLiteral("company_id"), h.d.sirket}}),
                                   yol(QStringLiteral("/bildirimler"), {{QStringLiteral("company_id"), h.d.sirket}}),
                                   yol(QStringLiteral("/raporlar/parti-detay"), {{QStringLiteral("company_id"), h.d.sirket}})};
        QList<QByteArray> listeler_once;
        for (const QString& l : listeler) {
            listeler_once << eski.get(l, h.d.jeton).govde;
            // An empty list or a short error would compare equal before and after; asking for more
            // than 100 bytes makes sure that there is something to compare.
            QVERIFY2(listeler_once.last().size() > 100, qPrintable(l));
        }
        // The server must have ended, and cleanly, before the file is opened directly below;
        // otherwise two processes would change the schema and the data side by side.
        QCOMPARE(eski.durdur(), 0);
        {
            // Back to the schema before (version 6): no table of sums, no triggers keeping it, no
            // index of the listed lots (and none of the later steps: no digest of a request's
            // secrets, no ledger or audit log index in list order, no index of the sales waiting
            // for a price, the sales lines' index without their lot, no index of a company's
            // sales lines by sale, none of the lots' sales lines for the lot report, no narrow
            // index of the lots).
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(dosya.toUtf8().constData(), &db), SQLITE_OK);
            char* hata = nullptr;
            // The statements run in order and stop at the first error. The triggers go before the
            // table of sums: they sit on other tables, so dropping lot_toplamlari would not remove
            // them and they would refer to a table that is gone. The version is set back last,
            // which makes the server run its later steps at the next start.
            const int sonuc = sqlite3_exec(db,
                                           "DROP TRIGGER satis_kalemi_toplama_girince; DROP TRIGGER satis_kalemi_toplamdan_cikinca;"
                                           "DROP TRIGGER satis_kalemi_toplami_degisince; DROP TRIGGER fire_toplama_girince;"
                                           "DROP TRIGGER fire_toplamdan_cikinca; DROP TRIGGER fire_toplami_degisince;"
                                           "DROP TABLE lot_toplamlari; DROP INDEX lot_listesi; ALTER TABLE istek_kayitlari DROP COLUMN gizli_ozet;"
                                           "DROP INDEX cari_kaydi_defter; DROP INDEX kasa_hareketi_defter; DROP INDEX denetim_sirasi; DROP INDEX satis_kalem_gun; DROP INDEX satis_fiyat_bekleyen;"
                                           "DROP INDEX satis_kalem_defter; DROP INDEX satis_kalem_lot_raporu; DROP INDEX lot_ozeti;"
                                           "CREATE INDEX satis_kalem_gun ON satis_kalemleri(fatura_id, sira, lot_parti_no, oksuz_parti_no, stock_item_id, "
                                           "koli_sayisi, net_gram, fiyat, tutar_kurus);"
                                           "UPDATE ayar SET deger='6' WHERE anahtar='sema_surumu';",
                                           nullptr, nullptr, &hata);
            // The message is copied before it is freed, and the connection is closed before the
            // result is checked: a failing QVERIFY2 leaves the function at once and would skip
            // both.
            const QString metin = QString::fromUtf8(hata ? hata : "");
            sqlite3_free(hata);
            sqlite3_close(db);
            QVERIFY2(sonuc == SQLITE_OK, qPrintable(metin));
        }
        // Starting again on the changed file is the upgrade under test. There is no separate
        // command for it, so a failing step shows as a server that does not start.
        QVERIFY2(eski.yeniden_baslat(), qPrintable(eski.son_hata()));
        const QString jeton = eski.giris(QStringLiteral("yonetici"), DEMO_PAROLA);
        // Compares raw bytes, not parsed JSON: the sums filled in from the stored lines must give
        // the same figures, and the lots must come in the same order.
        QCOMPARE(eski.get(liste, jeton).govde, once);
        for (int i = 0; i < listeler.size(); ++i)
            QVERIFY2(eski.get(listeler.at(i), jeton).govde == listeler_once.at(i), qPrintable(listeler.at(i)));
        // The list shows figures for the lots, but this compares the kept sums themselves with the
        // lines, before and then after a new sale. The second time proves that the triggers were
        // created again and not only the table filled.
        QString fark = lot_toplamlari_farki(eski);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
        // A sale after the upgrade goes into the sums.
        const HttpYaniti y = eski.post(QStringLiteral("/satis-faturalari"),
                                       satis(h, h.akdeniz(), QStringLiteral("2026-03-19"), {satis_satiri(h.ref.value(QStringLiteral("A1.lot1")), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("50"))},
                                             {odeme(QStringLiteral("pesin"), QStringLiteral("50"))}),
                                       jeton);
        QVERIFY2(y.durum == 201, y.govde.constData());
        fark = lot_toplamlari_farki(eski);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
        // The list has to differ now, since 10 kg more are sold. An unchanged text would mean that
        // the list does not read the sums that the sale has just changed.
        QVERIFY(eski.get(liste, jeton).govde != once);
    }

    // The stock list is written as text by the server itself: any name comes back as it
    // was stored, escapes, control characters and characters beyond the basic plane too.
    void stok_listesi_metinleri_data()
    {
        // The names are chosen for what JSON text demands: letters of several bytes in UTF-8,
        // quotes and backslashes that need an escape, control characters that may not stand in a
        // string as they are, and a character that QString holds as two code units.
        QTest::addColumn<QString>("ad");
        QTest::newRow("Türkçe") << QStringLiteral("Şeftali İğdır çğüöşı");
        QTest::newRow("tırnak ve ters bölü") << QStringLiteral("\"Özel\" \\ domates / 2");
        QTest::newRow("denetim karakterleri") << QStringLiteral("a\tb\nc") + QChar(0x01) + QChar(0x1F);
        QTest::newRow("temel düzlem dışı") << QStringLiteral("Elma ") + QString::fromUcs4(U"\U0001F34E") + QStringLiteral(" \u00e9");
    }
    void stok_listesi_metinleri()
    {
        QFETCH(QString, ad);
        // The list shows lots, not cards, so a card with the name alone would not appear: it takes
        // a purchase of that card as well. The name goes in through JSON and has to come out the
        // same.
        const HttpYaniti k = s->post(QStringLiteral("/tanimlar/stok-kartlari"),
                                     QJsonObject{{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("ad"), ad}, {QStringLiteral("stok_tipi"), QStringLiteral("urun")},
                                                 {QStringLiteral("olcum"), QStringLiteral("agirlik")}, {QStringLiteral("birim"), QStringLiteral("kg")}},
                                     t.d.jeton);
        QVERIFY2(k.durum == 201, k.govde.constData());
        const HttpYaniti a = s->post(QStringLiteral("/alis-faturalari"),
                                     alis(t, t.yilmaz(), QStringLiteral("M-1"), QStringLiteral("2026-03-18"), QStringLiteral("sermaye"),
                                          {alis_satiri(k.nesne().value(QStringLiteral("id")).toString(), t.d.depo, QStringLiteral("12.5"), QStringLiteral("2"), QStringLiteral("25"))}),
                                     t.d.jeton);
        QVERIFY2(a.durum == 201, a.govde.constData());
        const HttpYaniti y = s->get(sorgulu(QStringLiteral("/stok/bakiye"), t.d.sirket), t.d.jeton);
        QCOMPARE(y.durum, 200);
        QVERIFY(y.json().isObject());   // the whole text is JSON
        // The row is looked up by the decoded name. If the text came back changed, nothing is
        // found and the empty object fails the next comparison.
        const QJsonObject satir = bul(y.nesne().value(QStringLiteral("satirlar")).toArray(), QStringLiteral("stok_adi"), ad);
        QCOMPARE(satir.value(QStringLiteral("stok_adi")).toString(), ad);
        QCOMPARE(satir.value(QStringLiteral("gelen_kg")).toString(), QStringLiteral("12.500"));
        QCOMPARE(satir.value(QStringLiteral("kalan_kg")).toString(), QStringLiteral("12.500"));
    }

    // The stock list's text itself, byte for byte, over the history and three more
    // purchases: one dated before the others but entered last (the list runs by purchase
    // date, then serial number), one on A1's day with a lot counted in pieces and weighed
    // too and one in pieces only, and a card whose name needs escapes; a write-off in
    // pieces; a lot sold to its last kilogram (left out of the in-stock list). Filters: all
    // warehouses or one, all lots or those in stock.
    void stok_listesi_metni_data()
    {
        // The rows name lots by their fixture names, which are replaced by the real ids when the
        // expected text is put together.
        QTest::addColumn<QString>("depo");
        QTest::addColumn<bool>("sadece_bakiyeli");
        QTest::addColumn<QStringList>("lotlar");   // the fixture names of the lots, in order
        // B0 was entered last and has serial number 7, yet it comes first because its purchase is
        // dated 2026-03-01. On 2026-03-02 the serial number decides: A1.lot1 has 1, the lots of B1
        // have 4 and 5.
        QTest::newRow("hepsi") << QString() << false << QStringList{"B0.lot1", "A1.lot1", "B1.lot1", "B1.lot2", "A2.lot1", "A2.lot2", "B2.lot1"};
        // B2.lot1 is missing here: its 20 kg are sold completely. B1.lot1 stays in despite its
        // write-off, with 8 of 10 pieces left.
        QTest::newRow("stokta olanlar") << QString() << true << QStringList{"B0.lot1", "A1.lot1", "B1.lot1", "B1.lot2", "A2.lot1", "A2.lot2"};
        QTest::newRow("ana depo") << QStringLiteral("ANA") << false << QStringList{"B0.lot1", "A1.lot1", "B1.lot2", "A2.lot1", "B2.lot1"};
        QTest::newRow("yan depo, stokta") << QStringLiteral("YAN") << true << QStringList{"B1.lot1", "A2.lot2"};
    }
    void stok_listesi_metni()
    {
        QFETCH(QString, depo);
        QFETCH(bool, sadece_bakiyeli);
        QFETCH(QStringList, lotlar);
        // Quotes, a backslash, a tab, Turkish letters and a character beyond the basic plane in
        // one name, so a single row of the list needs all kinds of treatment.
        const QString ad = QStringLiteral("Kuru \"Ünlü\" \\ incir\t") + QString::fromUcs4(U"\U0001F330");
        const QJsonObject kart = s->tohum(QJsonObject{{QStringLiteral("stok_kartlari"), QJsonArray{QJsonObject{
            {QStringLiteral("ref"), QStringLiteral("K")}, {QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("ad"), ad}, {QStringLiteral("stok_tipi"), QStringLiteral("urun")}, {QStringLiteral("olcum"), QStringLiteral("adet")},
            {QStringLiteral("birim"), QStringLiteral("koli")}}}}});
        QVERIFY2(!kart.isEmpty(), qPrintable(s->son_hata()));
        // Gives a purchase the name under which its ids come back: "B1" for the purchase itself
        // and "B1.lot1", "B1.lot2" for its lots in the order of the lines.
        auto r = [](const char* ref, QJsonObject o) {
            o.insert(QStringLiteral("ref"), QString::fromLatin1(ref));
            return o;
        };
        // The order in the array matters: serial numbers are handed out as the purchases are
        // entered, so B1 gets 4 and 5, B2 gets 6 and B0 gets 7, as the expected texts below have
        // them.
        const QJsonObject ek = s->tohum(QJsonObject{
            {QStringLiteral("alislar"),
             QJsonArray{r("B1", alis(t, t.yilmaz(), QStringLiteral("P-4"), QStringLiteral("2026-03-02"), QStringLiteral("sermaye"),
                                     {alis_satiri(kart.value(QStringLiteral("K")), t.yan_depo, QStringLiteral("12.345"), QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("0"), 10),
                                      alis_satiri(t.marul(), t.d.depo, QString(), QStringLiteral("2"), QStringLiteral("14"), QStringLiteral("0"), 7)})),
                        r("B2", alis(t, t.kaya(), QStringLiteral("P-5"), QStringLiteral("2026-03-04"), QStringLiteral("komisyon"),
                                     {alis_satiri(t.portakal(), t.d.depo, QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("100"))})),
                        r("B0", alis(t, t.kaya(), QStringLiteral("P-6"), QStringLiteral("2026-03-01"), QStringLiteral("sermaye"),
                                     {alis_satiri(t.domates(), t.d.depo, QStringLiteral("0.5"), QStringLiteral("5"), QStringLiteral("2.5"))}))}},
        });
        QVERIFY2(!ek.isEmpty(), qPrintable(s->son_hata()));
        // The ids of the history and of the new purchases go into one map, so that the expected
        // rows can be looked up without asking where a lot came from.
        QJsonObject ref = t.ref;
        for (auto it = ek.begin(); it != ek.end(); ++it)
            ref.insert(it.key(), it.value());
        // B2.lot1 is sold to its last kilogram, and 2 pieces of B1.lot1 are written off. That lot
        // is both counted and weighed, but a write-off in pieces changes the pieces only: 10 - 2 =
        // 8 remain, and the weight stays 12.345.
        const QJsonObject satislar = s->tohum(QJsonObject{
            {QStringLiteral("satislar"),
             QJsonArray{satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(ref.value(QStringLiteral("B2.lot1")), QStringLiteral("20"), QStringLiteral("6"), QStringLiteral("120"))},
                              {odeme(QStringLiteral("pesin"), QStringLiteral("120"))})}},
            {QStringLiteral("fireler"),
             QJsonArray{QJsonObject{{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("lot_id"), ref.value(QStringLiteral("B1.lot1"))},
                                    {QStringLiteral("koli_sayisi"), 2}, {QStringLiteral("sebep"), QStringLiteral("curudu")}, {QStringLiteral("tarih"), QStringLiteral("2026-03-15")}}}},
        });
        // Neither the sale nor the write-off has a reference name, so an empty reply alone is no
        // failure; it counts as one only together with an error text.
        QVERIFY2(!satislar.isEmpty() || s->son_hata().isEmpty(), qPrintable(s->son_hata()));

        QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), t.d.sirket},
                                         {QStringLiteral("sadece_bakiyeli"), sadece_bakiyeli ? QStringLiteral("true") : QStringLiteral("false")}};
        if (!depo.isEmpty())
            q << qMakePair(QStringLiteral("depot_id"), depo == QLatin1String("ANA") ? t.d.depo : t.yan_depo);
        const HttpYaniti y = s->get(yol(QStringLiteral("/stok/bakiye"), q), t.d.jeton);
        QCOMPARE(y.durum, 200);
        // %1 the lot, %2 its purchase.
        static const QHash<QString, QString> SATIRLAR{
            {"B0.lot1", "{\"lot_id\":\"%1\",\"seri_no\":7,\"parti_no\":\"P-6\",\"giris_tarihi\":\"2026-03-01\",\"stok_kodu\":\"K00001\",\"stok_adi\":\"Domates\",\"depo_kodu\":\"ANA\",\"satis_tipi\":\"sermaye\",\"olcum\":\"agirlik\",\"gelen_koli\":null,\"satilan_koli\":null,\"kalan_koli\":null,\"gelen_kg\":\"0.500\",\"satilan_kg\":\"0.000\",\"kalan_kg\":\"0.500\",\"purchase_invoice_id\":\"%2\",\"fire_kg\":\"0.000\",\"fire_koli\":null}"},
            {"A1.lot1", "{\"lot_id\":\"%1\",\"seri_no\":1,\"parti_no\":\"P-1\",\"giris_tarihi\":\"2026-03-02\",\"stok_kodu\":\"K00001\",\"stok_adi\":\"Domates\",\"depo_kodu\":\"ANA\",\"satis_tipi\":\"sermaye\",\"olcum\":\"agirlik\",\"gelen_koli\":null,\"satilan_koli\":null,\"kalan_koli\":null,\"gelen_kg\":\"1000.000\",\"satilan_kg\":\"400.000\",\"kalan_kg\":\"550.000\",\"purchase_invoice_id\":\"%2\",\"fire_kg\":\"50.000\",\"fire_koli\":null}"},
            {"B1.lot1", "{\"lot_id\":\"%1\",\"seri_no\":4,\"parti_no\":\"P-4\",\"giris_tarihi\":\"2026-03-02\",\"stok_kodu\":\"K00006\",\"stok_adi\":\"Kuru \\\"Ünlü\\\" \\\\ incir\\t🌰\",\"depo_kodu\":\"YAN\",\"satis_tipi\":\"sermaye\",\"olcum\":\"adet\",\"gelen_koli\":10,\"satilan_koli\":0,\"kalan_koli\":8,\"gelen_kg\":\"12.345\",\"satilan_kg\":\"0.000\",\"kalan_kg\":\"12.345\",\"purchase_invoice_id\":\"%2\",\"fire_kg\":\"0.000\",\"fire_koli\":2}"},
            {"B1.lot2", "{\"lot_id\":\"%1\",\"seri_no\":5,\"parti_no\":\"P-4\",\"giris_tarihi\":\"2026-03-02\",\"stok_kodu\":\"K00004\",\"stok_adi\":\"Marul\",\"depo_kodu\":\"ANA\",\"satis_tipi\":\"sermaye\",\"olcum\":\"adet\",\"gelen_koli\":7,\"satilan_koli\":0,\"kalan_koli\":7,\"gelen_kg\":null,\"satilan_kg\":null,\"kalan_kg\":null,\"purchase_invoice_id\":\"%2\",\"fire_kg\":null,\"fire_koli\":0}"},
            {"A2.lot1", "{\"lot_id\":\"%1\",\"seri_no\":2,\"parti_no\":\"P-2\",\"giris_tarihi\":\"2026-03-03\",\"stok_kodu\":\"K00003\",\"stok_adi\":\"Portakal\",\"depo_kodu\":\"ANA\",\"satis_tipi\":\"komisyon\",\"olcum\":\"agirlik\",\"gelen_koli\":null,\"satilan_koli\":null,\"kalan_koli\":null,\"gelen_kg\":\"2000.000\",\"satilan_kg\":\"450.000\",\"kalan_kg\":\"1550.000\",\"purchase_invoice_id\":\"%2\",\"fire_kg\":\"0.000\",\"fire_koli\":null}"},
            {"A2.lot2", "{\"lot_id\":\"%1\",\"seri_no\":3,\"parti_no\":\"P-2\",\"giris_tarihi\":\"2026-03-03\",\"stok_kodu\":\"K00004\",\"stok_adi\":\"Marul\",\"depo_kodu\":\"YAN\",\"satis_tipi\":\"komisyon\",\"olcum\":\"adet\",\"gelen_koli\":100,\"satilan_koli\":20,\"kalan_koli\":80,\"gelen_kg\":null,\"satilan_kg\":null,\"kalan_kg\":null,\"purchase_invoice_id\":\"%2\",\"fire_kg\":null,\"fire_koli\":0}"},
            {"B2.lot1", "{\"lot_id\":\"%1\",\"seri_no\":6,\"parti_no\":\"P-5\",\"giris_tarihi\":\"2026-03-04\",\"stok_kodu\":\"K00003\",\"stok_adi\":\"Portakal\",\"depo_kodu\":\"ANA\",\"satis_tipi\":\"komisyon\",\"olcum\":\"agirlik\",\"gelen_koli\":null,\"satilan_koli\":null,\"kalan_koli\":null,\"gelen_kg\":\"20.000\",\"satilan_kg\":\"20.000\",\"kalan_kg\":\"0.000\",\"purchase_invoice_id\":\"%2\",\"fire_kg\":\"0.000\",\"fire_koli\":null}"},
        };
        QStringList satirlar;
        // The purchase's name is the part before the dot, "B1" for "B1.lot2". Both ids are filled
        // in by one arg() call, which replaces the two places at once and does not look for
        // markers inside an id already inserted.
        for (const QString& lot : std::as_const(lotlar))
            satirlar << SATIRLAR.value(lot).arg(ref.value(lot).toString(), ref.value(lot.section(QLatin1Char('.'), 0, 0)).toString());
        // The exact text is compared, so the order of the fields, the absence of spaces, null for
        // a measure the lot does not have and the choice between escaping and plain UTF-8 are all
        // fixed by this test.
        QCOMPARE(QString::fromUtf8(y.govde), QStringLiteral("{\"satirlar\":[%1]}").arg(satirlar.join(QLatin1Char(','))));
    }

    // Large replies are written into memory kept from the large replies before them: one
    // after another, of another size, and many at once, each comes back whole and exactly as
    // it came the first time.
    void buyuk_yanitlar_ust_uste()
    {
        // Makes enough lots for large replies: 250 purchases of 5 lines each give 1250 lots. The
        // first three lines of each go to the main warehouse, so the list of that warehouse has
        // 750 of them and is a good deal shorter than the full one.
        QJsonArray alislar;
        for (int i = 0; i < 250; ++i) {
            QJsonArray kalemler;
            for (int k = 0; k < 5; ++k)
                kalemler.append(alis_satiri(k % 2 ? t.domates() : t.portakal(), k < 3 ? QJsonValue(t.d.depo) : QJsonValue(t.yan_depo), QStringLiteral("100"),
                                            QStringLiteral("2"), QStringLiteral("200")));
            alislar.append(alis(t, t.yilmaz(), QStringLiteral("B-%1").arg(i), QStringLiteral("2026-03-05"), QStringLiteral("sermaye"), kalemler));
        }
        const HttpYaniti tohum = s->post(QStringLiteral("/_test/tohum"), QJsonObject{{QStringLiteral("alislar"), alislar}});
        QVERIFY2(tohum.durum == 201, tohum.govde.left(300).constData());
        const QString tum = sorgulu(QStringLiteral("/stok/bakiye"), t.d.sirket);
        const QString depo = yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("depot_id"), t.d.depo}});
        const HttpBasliklari basliklar{{"Authorization", "Bearer " + t.d.jeton.toUtf8()}};
        // Every call is a request of its own, made straight to the server's port and not through
        // the shared helper object `s->get`, because the threads further down use it at the same
        // time. What it captures is only read.
        auto al = [&](const QString& yol) { return http_istegi(s->port(), "GET", yol, QByteArray(), basliklar).govde; };
        const QByteArray ilk_tum = al(tum), ilk_depo = al(depo);
        // Checks that the replies really are large and of two different sizes. With small or equal
        // ones the rest of the test would pass without ever writing a shorter reply after a longer
        // one.
        QVERIFY2(ilk_tum.size() > 512 * 1024 && ilk_depo.size() > 256 * 1024 && ilk_depo.size() < ilk_tum.size(), QByteArray::number(ilk_tum.size()).constData());
        auto satir_sayisi = [](const QByteArray& g) {
            return int(QJsonDocument::fromJson(g).object().value(QStringLiteral("satirlar")).toArray().size());
        };
        const int fixture_tum = 3, fixture_depo = 2;   // the trade history's own lots (A1, A2 main, A2 side)
        // The first replies are counted row by row, since all later ones are compared with them:
        // 1250 + 3 lots in the full list and 750 + 2 in the main warehouse. A reference that was
        // itself cut short would otherwise go unnoticed.
        QCOMPARE(satir_sayisi(ilk_tum), 1250 + fixture_tum);
        QCOMPARE(satir_sayisi(ilk_depo), 750 + fixture_depo);
        // Long and short replies in turn: remains of the longer text at the end of the shorter
        // one, or a length carried over from the reply before, would show here.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(al(tum), ilk_tum);
            QCOMPARE(al(depo), ilk_depo);
        }
        // The threads only count differences. The check macros of Qt Test leave the function they
        // stand in, which inside a thread would be the lambda and not the test, so the verdict is
        // given after the join.
        std::atomic<int> farkli{0};
        std::vector<std::thread> iplikler;
        // Eight threads with six requests each, 48 in all. As i + j alternates between even and
        // odd, half the threads ask for the long list while the other half ask for the short one,
        // and each thread changes over every time.
        for (int i = 0; i < 8; ++i)
            iplikler.emplace_back([&, i] {
                for (int j = 0; j < 6; ++j) {
                    const bool hepsi = (i + j) % 2 == 0;
                    if (al(hepsi ? tum : depo) != (hepsi ? ilk_tum : ilk_depo))
                        ++farkli;
                }
            });
        // All threads are joined before the counter is read and before the replies and headers
        // they refer to go out of scope.
        for (std::thread& th : iplikler)
            th.join();
        QCOMPARE(farkli.load(), 0);
    }
};

TARVELO_TEST_MAIN(TstSunucuStokParti)
#include "tst_sunucu_stok_parti.moc"
