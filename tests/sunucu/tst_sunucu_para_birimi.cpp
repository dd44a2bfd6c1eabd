// Currencies on the stand-in server: every sum is in the company's base currency, a figure
// enters it at the rate its own record carries, and what has no rate to convert by is refused
// where it would have to be converted; boxes in another currency are summed apart.

#include "ondalik.h"
#include "test_destek.h"
#include "ticaret_test_ortak.h"

using namespace test_destek;
using namespace ticaret_testi;

// Checks that the server keeps foreign money out of sums in the base currency unless the record
// carries a rate. Before each test or data row init() builds a fixed trading history in TRY and
// adds an empty euro box to it; the tests then post, change or seed euro and dollar records and
// compare the reports and a dump of the data with what stood there before. After each one
// cleanup() checks that the totals kept per lot still match their lines. The helpers inherited
// from TicaretDuzeni supply the server s, the history t and the request bodies.
class TstSunucuParaBirimi : public QObject, public TicaretDuzeni
{
    Q_OBJECT

    QString eur_kasasi_;

    // Returns the new box's id, or an empty text when the server refuses. It only warns then,
    // because QVERIFY returns without a value and cannot stand in a method that returns a QString;
    // init() checks the id instead.
    QString eur_kasasi_ekle(bool varsayilan = false)
    {
        const HttpYaniti y = s->post(QStringLiteral("/kasa/kasalar"),
                                     QJsonObject{{QStringLiteral("kod"), QStringLiteral("DOVIZ")},
                                                 {QStringLiteral("ad"), QStringLiteral("Döviz kasası")},
                                                 {QStringLiteral("para_birimi"), QStringLiteral("EUR")},
                                                 {QStringLiteral("varsayilan"), varsayilan},
                                                 {QStringLiteral("tenant_id"), t.d.tenant},
                                                 {QStringLiteral("company_id"), t.d.sirket}},
                                     t.d.jeton);
        if (y.durum != 201)
            qWarning("kasa: %d %s", y.durum, y.govde.constData());
        return y.nesne().value(QStringLiteral("id")).toString();
    }
    // Takes the ordinary movement body and replaces the box, the currency and the date. It reads
    // eur_kasasi_, so it works only after init() has made the box.
    QJsonObject eur_hareketi(const QString& tip, const QString& tutar, const QString& cari = QString())
    {
        QJsonObject h = hareket(t.d, tip, tutar, cari);
        h.insert(QStringLiteral("cash_register_id"), eur_kasasi_);
        h.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        // The day that gun_sonu() asks for. A movement on another day would not show in that
        // report and the sums apart could not be checked.
        h.insert(QStringLiteral("tarih"), QStringLiteral("2026-03-18"));
        return h;
    }
    // The day-end report of 18 March 2026, the date on which the tests here write their cash
    // movements.
    QJsonObject gun_sonu()
    {
        return s->get(yol(QStringLiteral("/raporlar/gun-sonu"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("tarih"), QStringLiteral("2026-03-18")}}),
                      t.d.jeton)
            .nesne();
    }
    // The partner balances of the whole period, as one array that can be compared before and after
    // a step.
    QJsonArray mizan()
    {
        return s->get(yol(QStringLiteral("/raporlar/cari-mizan"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("period_id"), t.d.donem}}), t.d.jeton)
            .dizi();
    }

private slots:
    void initTestCase() { QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata())); }
    void init()
    {
        // A new history for each test and each data row, since the tests change sales, boxes and
        // even the default box.
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
        // Comes after the history, because the box is posted with that history's tenant, company
        // and token.
        eur_kasasi_ = eur_kasasi_ekle();
        QVERIFY(!eur_kasasi_.isEmpty());
    }
    // Whatever a test wrote, the sums kept per lot still agree with the lines.
    void cleanup()
    {
        // Gives an empty text when the totals agree and otherwise says what differs. Qt Test also
        // calls cleanup() after a test that failed, so a refused request that left half its work
        // behind would show here.
        const QString fark = lot_toplamlari_farki(*s);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    // What cannot be converted is refused, and the refusal writes nothing; what can, or
    // what needs no conversion, is taken.
    void cevrilemeyen_reddedilir_data()
    {
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("yol");
        // Not the body that is sent but a short note for the test: tur picks the kind of record,
        // and the other keys say what is special about it.
        QTest::addColumn<QJsonObject>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("detay");   // a part of the refusal's text, or the field it names
        // The bodies are built in the test from the history's ids.
        QTest::newRow("EUR satış kursuz") << "POST" << "/satis-faturalari" << QJsonObject{{"kur", "yok"}, {"tur", "satis"}} << 422
                                          << "Fatura EUR ile kesildi, tutarlar ana para biriminde (TRY) tutulur: kur değerini girin.";
        // The same sale as in the row above, now with a rate. Only the rate separates 422 from
        // 201.
        QTest::newRow("EUR satış kurlu") << "POST" << "/satis-faturalari" << QJsonObject{{"kur", "35.5"}, {"tur", "satis"}} << 201 << "";
        QTest::newRow("EUR alış kursuz") << "POST" << "/alis-faturalari" << QJsonObject{{"kur", "yok"}, {"tur", "alis"}} << 422
                                         << "Fatura EUR ile kesildi, tutarlar ana para biriminde (TRY) tutulur: kur değerini girin.";
        QTest::newRow("EUR alış kurlu") << "POST" << "/alis-faturalari" << QJsonObject{{"kur", "35.5"}, {"tur", "alis"}} << 201 << "";
        // A partner's balance is in TRY and a cash movement here carries no rate, so money from
        // the euro box cannot be put on the account. The refusal names the partner field.
        QTest::newRow("döviz kasasından cariye tahsilat") << "POST" << "/kasa/hareketler" << QJsonObject{{"tur", "hareket"}, {"cari", true}} << 422
                                                           << "business_partner_id";
        // Without a partner the movement touches only its own box, where euros stay euros, so no
        // rate is needed.
        QTest::newRow("döviz kasasında carisiz tahsilat") << "POST" << "/kasa/hareketler" << QJsonObject{{"tur", "hareket"}, {"cari", false}} << 201 << "";
        // The opposite case: here the record is in TRY and the box is not, so the box could not be
        // reduced by the right amount.
        QTest::newRow("döviz kasasından masraf") << "POST" << "/masraf-fisleri" << QJsonObject{{"tur", "masraf"}, {"kasa", "doviz"}} << 422
                                                  << "DOVIZ kasası EUR tutuyor; masraf ana para biriminde (TRY) olduğundan bu kasadan ödenemez.";
        QTest::newRow("USD masraf cariye") << "POST" << "/masraf-fisleri" << QJsonObject{{"tur", "masraf"}, {"para", "USD"}, {"sekil", "cari"}} << 422
                                           << "Masraf fişi USD ile yazılmış";
        // Marked as already paid, the expense takes from no box and goes on no account. With
        // nothing to convert it is accepted even in USD and without a rate.
        QTest::newRow("USD masraf hiçbir yere girmez") << "POST" << "/masraf-fisleri" << QJsonObject{{"tur", "masraf"}, {"para", "USD"}, {"sekil", "odenmis"}}
                                                       << 201 << "";
        // The check on the rows above: the same expense from the ordinary box passes, so it is the
        // euro box that makes the other one fail.
        QTest::newRow("ana para masraf merkez kasadan") << "POST" << "/masraf-fisleri" << QJsonObject{{"tur", "masraf"}, {"kasa", "merkez"}} << 201 << "";
    }
    void cevrilemeyen_reddedilir()
    {
        QFETCH(QString, yontem);
        QFETCH(QString, yol);
        QFETCH(QJsonObject, govde);
        QFETCH(int, durum);
        QFETCH(QString, detay);
        // Turns the row's note into a real body. This has to happen here because the ids of lots,
        // partners and boxes exist only after init() has built the history.
        const QString tur = govde.value("tur").toString();
        QJsonObject g;
        if (tur == QLatin1String("satis")) {
            // Ten at 2 makes 20, all on open account. With no cash part the sale touches no box,
            // so the rate is the only thing that can be refused.
            g = satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A1.lot1"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("20"))},
                      {odeme(QStringLiteral("acik_hesap"), QStringLiteral("20"))});
        } else if (tur == QLatin1String("alis")) {
            g = alis(t, t.yilmaz(), QStringLiteral("E-9"), QStringLiteral("2026-03-18"), QStringLiteral("sermaye"),
                     {alis_satiri(t.salatalik(), t.d.depo, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("20"))});
        } else if (tur == QLatin1String("hareket")) {
            g = eur_hareketi(QStringLiteral("tahsilat"), QStringLiteral("100"), govde.value("cari").toBool() ? t.akdeniz() : QString());
        } else {
            // A row that says nothing about the way of payment is paid from a box.
            const QString sekil = govde.value("sekil").toString(QStringLiteral("kasa"));
            g = masraf(t, QStringLiteral("2026-03-18"), sekil, {masraf_satiri(QStringLiteral("Hamaliye"), QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("0"))});
            // Only "doviz" changes the box; "merkez" in the last row leaves the one that masraf()
            // put in.
            if (govde.value("kasa").toString() == QLatin1String("doviz"))
                g.insert(QStringLiteral("cash_register_id"), eur_kasasi_);
            if (govde.contains("para"))
                g.insert(QStringLiteral("para_birimi"), govde.value("para").toString());
            // Needed for an expense put on a partner's account, so that the refusal is about the
            // currency and not about a missing partner.
            if (sekil == QLatin1String("cari"))
                g.insert(QStringLiteral("business_partner_id"), t.kaya());
        }
        if (tur == QLatin1String("satis") || tur == QLatin1String("alis")) {
            g.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
            // "yok" sends the rate as null. The key is still there, so the server has to treat an
            // empty rate like none at all.
            g.insert(QStringLiteral("kur_degeri"), govde.value("kur").toString() == QLatin1String("yok") ? QJsonValue() : govde.value("kur"));
        }
        // Taken just before the request, after all set-up, so any difference afterwards is the
        // request's doing.
        const QJsonObject once = dokum(*s);
        const HttpYaniti y = s->istek(yontem.toLatin1(), yol, g, t.d.jeton);
        QCOMPARE(y.durum, durum);
        if (durum >= 400) {
            // The refusal comes in two forms. An array lists faulty fields, and then detay is the
            // name of a field; a plain text states a rule, and then detay is a part of that text.
            if (y.nesne().value(QStringLiteral("detail")).isArray())
                QVERIFY2(y.hata_yerleri().contains(QStringLiteral("body.") + detay), y.govde.constData());
            else
                QVERIFY2(y.detay().contains(detay), qPrintable(y.detay()));
            // The whole dump is compared and not just the one record, so a sale refused after it
            // had already reduced a lot would be noticed.
            QCOMPARE(dokum(*s), once);
        }
    }

    // A change that would make a record unconvertible is refused; one stored so already
    // keeps its currency on a change that leaves it.
    void degisiklikte_kur()
    {
        // The history's TRY sale turned into USD without a rate.
        const QString s3 = t.id("S3");
        // 100 at 16 makes 1600, and 1 percent on top gives the 1616 paid. The sums agree, so the
        // missing rate for USD is the fault left to find.
        QJsonObject g = satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A1.lot1"), QStringLiteral("100"), QStringLiteral("16"), QStringLiteral("1600"), QStringLiteral("1"))},
                              {odeme(QStringLiteral("pesin"), QStringLiteral("1616"))});
        g.insert(QStringLiteral("para_birimi"), QStringLiteral("USD"));
        HttpYaniti y = s->istek("PUT", QStringLiteral("/satis-faturalari/") + s3, g, t.d.jeton);
        // The stored sale was in TRY and needed no rate. It is the change of currency that needs
        // one, so a change is checked like a new record.
        QCOMPARE(y.durum, 422);
        // A sale a fixture stored in USD without a rate, as an older server did, is priced
        // again under the same currency.
        QJsonObject eski = satis(t, t.ozdemir(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A2.lot1"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"))}, {});
        // No kur_degeri is set. The server refuses such a sale when it is posted, which is why it
        // is put in place through tohum().
        eski.insert(QStringLiteral("para_birimi"), QStringLiteral("USD"));
        eski.insert(QStringLiteral("odeme_tipi"), QStringLiteral("acik_hesap"));
        // The name under which tohum() hands back the id of the new sale.
        eski.insert(QStringLiteral("ref"), QStringLiteral("ESKI"));
        const QString id = s->tohum(QJsonObject{{QStringLiteral("satislar"), QJsonArray{eski}}}).value(QStringLiteral("ESKI")).toString();
        QVERIFY2(!id.isEmpty(), qPrintable(s->son_hata()));
        // The same object is now sent as an ordinary change, where the fixture's own label has no
        // place.
        eski.remove(QStringLiteral("ref"));
        // The seeded line had price 0; it now gets 5 at 4, which is 20, and the payment below is
        // set to the same 20.
        eski.insert(QStringLiteral("kalemler"), QJsonArray{satis_satiri(t.id("A2.lot1"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("20"))});
        eski.insert(QStringLiteral("odemeler"), QJsonArray{odeme(QStringLiteral("acik_hesap"), QStringLiteral("20"))});
        y = s->istek("PUT", QStringLiteral("/satis-faturalari/") + id, eski, t.d.jeton);
        QCOMPARE(y.durum, 200);
        // The change is taken, but the answer warns that the amount could not be converted, so a
        // client still learns that the rate is missing.
        QCOMPARE(y.nesne().value(QStringLiteral("uyari")).toString(), QStringLiteral("Kur girilmedi; tutar ana para birimine çevrilemedi."));
        // ... but not moved to yet another currency without a rate.
        eski.insert(QStringLiteral("para_birimi"), QStringLiteral("GBP"));
        // Still no rate. Keeping USD was allowed because the sale already had it; going to GBP is
        // a new choice of currency and falls under the rule for new records.
        QCOMPARE(s->istek("PUT", QStringLiteral("/satis-faturalari/") + id, eski, t.d.jeton).durum, 422);

        // A partner's TRY movement moved into the euro box, or a partner put on a euro one.
        const QString k1 = t.id("K1");
        y = s->patch(QStringLiteral("/kasa/hareketler/") + k1, QJsonObject{{QStringLiteral("cash_register_id"), eur_kasasi_}}, t.d.jeton);
        QCOMPARE(y.durum, 422);
        // The change sends only the box, yet the error names the partner. The server has to check
        // the record as it would be after the change, with the partner it already holds.
        QCOMPARE(y.hata_yerleri(), QStringList{QStringLiteral("body.business_partner_id")});
        const HttpYaniti carisiz = s->post(QStringLiteral("/kasa/hareketler"), eur_hareketi(QStringLiteral("tahsilat"), QStringLiteral("100")), t.d.jeton);
        QCOMPARE(carisiz.durum, 201);
        const QString h = carisiz.nesne().value(QStringLiteral("id")).toString();
        // The same bad pair reached from the other side: the euro box is stored and the partner is
        // new. Checking only the fields sent would miss it as well.
        QCOMPARE(s->patch(QStringLiteral("/kasa/hareketler/") + h, QJsonObject{{QStringLiteral("business_partner_id"), t.akdeniz()}}, t.d.jeton).durum, 422);
        // Moved to the TRY box, the partner may come with it.
        QCOMPARE(s->patch(QStringLiteral("/kasa/hareketler/") + h, QJsonObject{{QStringLiteral("cash_register_id"), t.d.kasa}, {QStringLiteral("business_partner_id"), t.akdeniz()}},
                          t.d.jeton)
                     .durum,
                 200);
    }

    // A cash sale goes into the default box: one keeping another currency cannot take it.
    void pesin_doviz_kasasina_girmez()
    {
        // From here on cash sales go to the euro box, as the body of a sale does not choose a box
        // itself.
        QCOMPARE(s->patch(QStringLiteral("/kasa/kasalar/") + eur_kasasi_, QJsonObject{{QStringLiteral("varsayilan"), true}}, t.d.jeton).durum, 200);
        const QJsonObject once = dokum(*s);
        const HttpYaniti y = s->post(QStringLiteral("/satis-faturalari"),
                                     satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A1.lot1"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("20"))},
                                           {odeme(QStringLiteral("pesin"), QStringLiteral("20"))}),
                                     t.d.jeton);
        // 409 and not 422: the body is in order, and the same sale would pass with a TRY box as
        // the default.
        QCOMPARE(y.durum, 409);
        QVERIFY2(y.detay().startsWith(QStringLiteral("Peşin tahsilat DOVIZ kasasına girer ve o kasa EUR tutuyor")), qPrintable(y.detay()));
        // By then the sale has a lot line and a payment to write; none of it may stay behind when
        // the box turns out to be the wrong one.
        QCOMPARE(dokum(*s), once);
        // On open account it needs no box.
        QCOMPARE(s->post(QStringLiteral("/satis-faturalari"),
                         satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A1.lot1"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("20"))},
                               {odeme(QStringLiteral("acik_hesap"), QStringLiteral("20"))}),
                         t.d.jeton)
                     .durum,
                 201);
    }

    // The base currency of a company with records stays; one without records may change.
    void ana_para_birimi_degismez()
    {
        const QString yol_ = QStringLiteral("/tanimlar/sirketler/") + t.d.sirket;
        HttpYaniti y = s->patch(yol_, QJsonObject{{QStringLiteral("ana_para_birimi"), QStringLiteral("EUR")}}, t.d.jeton);
        // The stored amounts carry no currency change with them: 100 TRY would turn into 100 EUR
        // if only the company's code were replaced, so the change is refused as long as there are
        // records.
        QCOMPARE(y.durum, 409);
        QCOMPARE(y.detay(), QStringLiteral("Şirketin tutarları TRY ile kayıtlı; ana para birimi değiştirilemez. Başka bir para birimiyle çalışmak için yeni bir şirket açın."));
        // Sending the current currency is no change. A client that returns the whole form, here
        // with a new receipt prefix, must not be turned away.
        QCOMPARE(s->patch(yol_, QJsonObject{{QStringLiteral("ana_para_birimi"), QStringLiteral("TRY")}, {QStringLiteral("satis_fis_onek"), QStringLiteral("DM")}}, t.d.jeton).durum,
                 200);
        // A second company without a box movement, invoice or other record. Seeding it on its own
        // leaves the history's company as it is.
        const QString yeni = s->tohum(QJsonObject{{QStringLiteral("sirketler"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("S2")},
                                                                                                         {QStringLiteral("tenant_id"), t.d.tenant},
                                                                                                         {QStringLiteral("unvan"), QStringLiteral("Boş Şirket")}}}}})
                                 .value(QStringLiteral("S2"))
                                 .toString();
        QVERIFY(!yeni.isEmpty());
        // The same request that gave 409 above; only the lack of records makes it pass.
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/sirketler/") + yeni, QJsonObject{{QStringLiteral("ana_para_birimi"), QStringLiteral("EUR")}}, t.d.jeton).durum, 200);
    }

    // A box in another currency moves only itself: the day-end sums it apart, the account
    // movement list names its currency, no balance takes it.
    void doviz_kasasi_ayri_toplanir()
    {
        // The day already has TRY movements from the history, so the test compares with the
        // summary before its own steps and not with zero.
        const QJsonObject once = gun_sonu().value(QStringLiteral("ozet")).toObject();
        const QJsonArray mizan_once = mizan();
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), eur_hareketi(QStringLiteral("tahsilat"), QStringLiteral("100")), t.d.jeton).durum, 201);
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), eur_hareketi(QStringLiteral("odeme"), QStringLiteral("30.50")), t.d.jeton).durum, 201);
        const QJsonObject r = gun_sonu();
        const QJsonObject o = r.value(QStringLiteral("ozet")).toObject();
        // The base currency totals may not move by a cent, although 130.50 EUR in all went through
        // a box that day.
        for (const char* k : {"tahsilat_toplami", "odeme_toplami", "kasa_net"})
            QCOMPARE(o.value(QLatin1String(k)), once.value(QLatin1String(k)));
        // 100.00 in and 30.50 out leave 69.50. Comparing the whole array also shows that there is
        // one entry for each currency, that TRY is not among them and that amounts are texts with
        // two decimals.
        QCOMPARE(o.value(QStringLiteral("diger_para_birimleri")).toArray(),
                 (QJsonArray{QJsonObject{{QStringLiteral("para_birimi"), QStringLiteral("EUR")},
                                         {QStringLiteral("tahsilat_toplami"), QStringLiteral("100.00")},
                                         {QStringLiteral("odeme_toplami"), QStringLiteral("30.50")},
                                         {QStringLiteral("kasa_net"), QStringLiteral("69.50")}}}));
        QStringList paralar;
        for (const QJsonValue& v : r.value(QStringLiteral("kasa_hareketleri")).toArray())
            paralar << v.toObject().value(QStringLiteral("para_birimi")).toString();
        // Two TRY movements from the history and then the two euro ones. They stand in one list,
        // so each line has to name its currency to be read correctly.
        QCOMPARE(paralar, (QStringList{"TRY", "TRY", "EUR", "EUR"}));
        // The key order of the summary holds: the other currencies right after the cash net.
        const QByteArray ham = s->get(yol(QStringLiteral("/raporlar/gun-sonu"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("tarih"), QStringLiteral("2026-03-18")}}),
                                      t.d.jeton)
                                   .govde;
        // Looks at the raw bytes, because QJsonObject sorts its keys and a parsed answer could not
        // show the order. The search for kasa_net starts at ozet so that the same key earlier in
        // the report is not taken for it.
        QVERIFY(ham.indexOf("\"kasa_net\"", ham.indexOf("\"ozet\"")) < ham.indexOf("\"diger_para_birimleri\""));
        QVERIFY(ham.indexOf("\"diger_para_birimleri\"") < ham.indexOf("\"silinen_sayisi\""));

        // Neither euro movement has a partner, so the balances of all partners must be exactly as
        // before.
        QCOMPARE(mizan(), mizan_once);
        QJsonArray hareketler = s->get(sorgulu(QStringLiteral("/raporlar/cari-hareketler"), t.d.sirket), t.d.jeton).dizi();
        int eur = 0;
        for (const QJsonValue& v : hareketler) {
            const QJsonObject h = v.toObject();
            const QString pb = h.value(QStringLiteral("para_birimi")).toString();
            // No movement may come without a currency or with an unexpected one; a reader who sums
            // this list depends on the field.
            QVERIFY2(pb == QLatin1String("TRY") || pb == QLatin1String("EUR"), qPrintable(pb));
            if (pb == QLatin1String("EUR")) {
                ++eur;
                // Present and null: the euro lines stand in the partner movement list but belong
                // to nobody.
                QVERIFY(h.value(QStringLiteral("cari_id")).isNull());
                QCOMPARE(h.value(QStringLiteral("kasa")).toString(), QStringLiteral("Döviz kasası"));
            }
        }
        // Without this count the checks inside the loop would also pass if the euro lines were
        // missing.
        QCOMPARE(eur, 2);
        const QJsonObject kasa = bul(s->get(sorgulu(QStringLiteral("/kasa/bakiye"), t.d.sirket), t.d.jeton).dizi(), QStringLiteral("kasa_id"), eur_kasasi_);
        // The box shows its own balance in its own currency, 100.00 less 30.50, without a rate and
        // without conversion.
        QCOMPARE(kasa.value(QStringLiteral("bakiye")).toString(), QStringLiteral("69.50"));
        QCOMPARE(kasa.value(QStringLiteral("para_birimi")).toString(), QStringLiteral("EUR"));
    }

    // The lines of a foreign document reach the reports in base currency, so that their sums
    // are of one currency: the lot report's purchase and sales lines, the stock movements.
    void yabanci_belgenin_satirlari_cevrilir()
    {
        // 100 at 2.125 makes 212.50 EUR. At the rate of 30 set below this is 6375.00 TRY, or 63.75
        // for one.
        QJsonObject a = alis(t, t.yilmaz(), QStringLiteral("E-1"), QStringLiteral("2026-03-16"), QStringLiteral("sermaye"),
                             {alis_satiri(t.salatalik(), t.d.depo, QStringLiteral("100"), QStringLiteral("2.125"), QStringLiteral("212.50"))});
        a.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        a.insert(QStringLiteral("kur_degeri"), QStringLiteral("30"));
        // Gives the purchase a name, so that the sale can point to its lot as E1.lot1 before
        // either has an id.
        a.insert(QStringLiteral("ref"), QStringLiteral("E1"));
        // Two lines on one lot, 30 and 15 EUR, less a discount of 1, leave the 44 on open account.
        // Two lines of different size make the discount split unevenly and bring rounding into
        // play.
        QJsonObject sa = satis(t, t.akdeniz(), QStringLiteral("2026-03-17"),
                               {satis_satiri(ref("E1.lot1"), QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("30")),
                                satis_satiri(ref("E1.lot1"), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("15"))},
                               {odeme(QStringLiteral("acik_hesap"), QStringLiteral("44"))}, QStringLiteral("1"));
        sa.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        // Differs from the purchase's 30 on purpose of the check: a sale converted at the lot's
        // rate would give 90.00 and not 91.50.
        sa.insert(QStringLiteral("kur_degeri"), QStringLiteral("30.5"));
        // Both go in one call, since the sale's reference to E1.lot1 can be resolved only together
        // with the purchase that defines it.
        const QJsonObject r = s->tohum(QJsonObject{{QStringLiteral("alislar"), QJsonArray{a}}, {QStringLiteral("satislar"), QJsonArray{sa}}});
        QVERIFY2(!r.isEmpty(), qPrintable(s->son_hata()));
        const QJsonObject p = s->get(QStringLiteral("/alis-faturalari/") + r.value(QStringLiteral("E1")).toString() + QStringLiteral("/parti-detay"), t.d.jeton).nesne();
        const QJsonObject k = p.value(QStringLiteral("alis_kalemleri")).toArray().at(0).toObject();
        QCOMPARE(k.value(QStringLiteral("tutar")).toString(), QStringLiteral("6375.00"));
        // The price is converted like the amount: 2.125 times 30 is 63.75, so quantity times price
        // still gives 6375.00.
        QCOMPARE(k.value(QStringLiteral("fiyat")).toString(), QStringLiteral("63.75"));
        QCOMPARE(p.value(QStringLiteral("ozet")).toObject().value(QStringLiteral("alis_tutari")).toString(), QStringLiteral("6375.00"));
        // 30 and 15 EUR less the discount of 1 (0.67 and 0.33): revenues 29.33 and 14.67 EUR.
        QStringList satirlar;
        Ondalik toplam;
        for (const QJsonValue& v : p.value(QStringLiteral("satislar")).toArray()) {
            const QJsonObject o = v.toObject();
            satirlar << o.value(QStringLiteral("fiyat")).toString() + QLatin1Char(' ') + o.value(QStringLiteral("tutar")).toString() + QLatin1Char(' ')
                            + o.value(QStringLiteral("indirim_payi")).toString();
            // Each line's revenue is its amount less its share of the discount. Added up from the
            // figures shown, it must give the summary's revenue exactly.
            toplam += *Ondalik::oku(o.value(QStringLiteral("tutar")).toString()) - *Ondalik::oku(o.value(QStringLiteral("indirim_payi")).toString());
        }
        // 3 times 30.5 is 91.50, so ten make 915.00 and five 457.50. The shares 0.67 and 0.33 EUR
        // become 20.435 and 10.065, both exactly halfway; the expected 20.44 and 10.06 are the
        // even neighbours, and together they are 30.50, the whole discount of 1 EUR.
        QCOMPARE(satirlar, (QStringList{"91.50 915.00 20.44", "91.50 457.50 10.06"}));
        // 915.00 less 20.44 is 894.56, and 457.50 less 10.06 is 447.44. Together they make
        // 1342.00, which is also 44 EUR at 30.5, so no cent is lost between the lines and the
        // summary.
        QCOMPARE(toplam.yuvarla(2).metin(), p.value(QStringLiteral("ozet")).toObject().value(QStringLiteral("satis_hasilati")).toString());
        QCOMPARE(p.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("kur_eksik")).toBool(), false);
        QStringList hareketler;
        // The list also holds the history's stock movements; the lot number E-1 picks out those of
        // this purchase and its sale.
        for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/stok/hareketler"), t.d.sirket), t.d.jeton).dizi())
            if (v.toObject().value(QStringLiteral("parti_no")).toString() == QLatin1String("E-1"))
                hareketler << v.toObject().value(QStringLiteral("hareket_tipi")).toString() + QLatin1Char(' ') + v.toObject().value(QStringLiteral("fiyat")).toString()
                                  + QLatin1Char(' ') + v.toObject().value(QStringLiteral("tutar")).toString();
        // The incoming line uses the purchase's rate of 30 and the outgoing ones the sale's 30.5.
        // Each movement is converted by the document it comes from, not by the lot's.
        QCOMPARE(hareketler, (QStringList{"giris 63.75 6375.00", "cikis 91.50 915.00", "cikis 91.50 457.50"}));
    }

    // The same stored price on a line in base currency and on one in another: each is shown
    // by its own document's currency, whichever comes first.
    void ayni_fiyat_iki_para_biriminde_data()
    {
        // Decides which of the two sales has the earlier date. Both orders are needed, as a
        // converted price carried over from one line to the next would show in only one of them.
        QTest::addColumn<bool>("yabanci_once");
        QTest::newRow("yabancı önce") << true;
        QTest::newRow("ana para önce") << false;
    }
    void ayni_fiyat_iki_para_biriminde()
    {
        QFETCH(bool, yabanci_once);
        // Bought in TRY at 3, the same figure at which both sales sell. Three lines with the
        // stored price 3 then differ only in the currency of their document.
        QJsonObject a = alis(t, t.yilmaz(), QStringLiteral("E-2"), QStringLiteral("2026-03-16"), QStringLiteral("sermaye"),
                             {alis_satiri(t.salatalik(), t.d.depo, QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("300"))});
        a.insert(QStringLiteral("ref"), QStringLiteral("E2"));
        // The flag swaps 17 and 18 March between this sale and the next one; the bodies stay the
        // same.
        QJsonObject yabanci = satis(t, t.akdeniz(), yabanci_once ? QStringLiteral("2026-03-17") : QStringLiteral("2026-03-18"),
                                    {satis_satiri(ref("E2.lot1"), QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("30"))},
                                    {odeme(QStringLiteral("acik_hesap"), QStringLiteral("30"))});
        yabanci.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        yabanci.insert(QStringLiteral("kur_degeri"), QStringLiteral("30.5"));
        // One line repeats the price 3 of the euro sale and one has three decimals. 30.00 and
        // 15.63 make the 45.63 on open account.
        const QJsonObject ana = satis(t, t.akdeniz(), yabanci_once ? QStringLiteral("2026-03-18") : QStringLiteral("2026-03-17"),
                                      {satis_satiri(ref("E2.lot1"), QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("30")),
                                       satis_satiri(ref("E2.lot1"), QStringLiteral("5"), QStringLiteral("3.125"), QStringLiteral("15.63"))},
                                      {odeme(QStringLiteral("acik_hesap"), QStringLiteral("45.63"))});
        // The euro sale is seeded first in both rows. The order expected in the list below changes
        // with the flag, so it has to follow the dates and not the order of entry.
        const QJsonObject r = s->tohum(QJsonObject{{QStringLiteral("alislar"), QJsonArray{a}}, {QStringLiteral("satislar"), QJsonArray{yabanci, ana}}});
        QVERIFY2(!r.isEmpty(), qPrintable(s->son_hata()));
        QStringList hareketler;
        for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/stok/hareketler"), t.d.sirket), t.d.jeton).dizi())
            if (v.toObject().value(QStringLiteral("parti_no")).toString() == QLatin1String("E-2"))
                hareketler << v.toObject().value(QStringLiteral("hareket_tipi")).toString() + QLatin1Char(' ') + v.toObject().value(QStringLiteral("fiyat")).toString()
                                  + QLatin1Char(' ') + v.toObject().value(QStringLiteral("tutar")).toString();
        // The stored price 3 appears as 91.50 on the euro line and as 3.00 on the TRY line. A
        // price in base currency keeps its third decimal (3.125) and is filled up to two where it
        // has fewer.
        const QStringList yabanci_satiri{"cikis 91.50 915.00"}, ana_satirlari{"cikis 3.00 30.00", "cikis 3.125 15.63"};
        // The purchase of 16 March comes first in both rows; after it the two sales change places
        // with the flag, while their figures must not change.
        QCOMPARE(hareketler, QStringList{"giris 3.00 300.00"} + (yabanci_once ? yabanci_satiri + ana_satirlari : ana_satirlari + yabanci_satiri));
    }
};

TARVELO_TEST_MAIN(TstSunucuParaBirimi)
#include "tst_sunucu_para_birimi.moc"
