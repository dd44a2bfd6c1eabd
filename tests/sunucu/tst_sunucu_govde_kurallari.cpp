// The body rule of the trade write paths of the stand-in server (sales, purchases, expense
// vouchers, write-offs, period transfers): an unknown or misspelt key, a value of the wrong
// type, an over-long text, a number that is not a plain decimal, more decimals than the field
// takes and an impossible date are each a 422 with the field list, and nothing is written.

#include "test_destek.h"
#include "ticaret_test_ortak.h"

using namespace test_destek;
using namespace ticaret_testi;

namespace {

// govde_kurali_data stores these as int in the test table and govde_kurali casts them back, so the
// two sides must agree on the type and not on the order of the names.
enum Yol { SATIS, SATIS_PUT, ALIS, ALIS_PUT, MASRAF, MASRAF_PATCH, FIRE, DEVIR };
// Each value spoils one field of an otherwise complete body. US and YIRMI_BIR_ONDALIK need a raw
// number in the text and go through the SAYI placeholder; the other four are set as ordinary JSON
// values.
enum Bozukluk { BILINMEYEN, YANLIS_TUR, UZUN_METIN, US, YIRMI_BIR_ONDALIK, YIL_26 };

// The raw text put in place of a number placeholder: Qt would write its own digits.
const QByteArray SAYI = "\"@SAYI@\"";

} // namespace

// Sends spoilt or borderline bodies to the write paths and checks the status, the field named in
// the refusal and the stored data. taban builds a complete body for a path, koy changes one field
// of it and returns the place a refusal must name, and yontem and yol_ give the request line. The
// fixture s (server) and t (seeded history) comes from TicaretDuzeni; init seeds it again before
// each data row, so rows do not depend on each other. Numbers whose spelling matters are put into
// the finished JSON text, after Qt has written it.
class TstSunucuGovdeKurallari : public QObject, public TicaretDuzeni
{
    Q_OBJECT

    QJsonObject taban(Yol y)
    {
        // The body has to be complete and correct as it stands: govde_kurali expects exactly one
        // place in the refusal, so a second fault in here would fail each row of that path.
        switch (y) {
        case SATIS:
        case SATIS_PUT:
            return satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A1.lot1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"))}, {});
        case ALIS:
        case ALIS_PUT:
            // The create and the PUT body differ in the document number alone; the line, the date
            // and the payment source are the same.
            return alis(t, t.yilmaz(), y == ALIS ? QStringLiteral("T-9") : QStringLiteral("P-1"), QStringLiteral("2026-03-02"), QStringLiteral("sermaye"),
                        {alis_satiri(t.domates(), t.d.depo, QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("10000"), QStringLiteral("1"))});
        case MASRAF:
        case MASRAF_PATCH:
            return masraf(t, QStringLiteral("2026-03-18"), QStringLiteral("odenmis"), {masraf_satiri(QStringLiteral("Hamaliye"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"))});
        case FIRE:
            // A write-off has no kalemler array. Its amount, kilo, sits at the top level, which is
            // why koy ignores satirda for this path.
            return QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("lot_id"), t.id("A1.lot1")},
                               {QStringLiteral("kilo"), QStringLiteral("1")},     {QStringLiteral("koli_sayisi"), QJsonValue()},  {QStringLiteral("sebep"), QStringLiteral("curudu")},
                               {QStringLiteral("aciklama"), QJsonValue()},        {QStringLiteral("olusturan_kullanici_id"), t.d.yonetici}};
        case DEVIR:
            // A transfer is flat too, and it has neither an aciklama nor an amount, so the tests
            // use yeni_donem_ad and yeni_donem_baslangic in their place.
            return QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant},
                               {QStringLiteral("company_id"), t.d.sirket},
                               {QStringLiteral("kaynak_period_id"), t.d.donem},
                               {QStringLiteral("olusturan_kullanici_id"), t.d.yonetici},
                               {QStringLiteral("yeni_donem_ad"), QStringLiteral("2027")},
                               {QStringLiteral("yeni_donem_baslangic"), QStringLiteral("2027-01-01")},
                               {QStringLiteral("yeni_donem_bitis"), QJsonValue()},
                               {QStringLiteral("kapatilacak_cariler"), QJsonArray()}};
        }
        // Reached only for a value outside the enum, since each case above returns.
        return {};
    }

    // The two invoice updates replace the whole document with PUT, the voucher update is a PATCH,
    // and the remaining five paths are POST.
    static QByteArray yontem(Yol y) { return y == SATIS_PUT || y == ALIS_PUT ? "PUT" : y == MASRAF_PATCH ? "PATCH" : "POST"; }
    QString yol_(Yol y)
    {
        switch (y) {
        case SATIS: return QStringLiteral("/satis-faturalari");
        // S1, and A1 and M1 below, are names in the seeded history; t.id turns them into the ids
        // of the current seed, so the path must be built after init has run.
        case SATIS_PUT: return QStringLiteral("/satis-faturalari/") + t.id("S1");
        case ALIS: return QStringLiteral("/alis-faturalari");
        case ALIS_PUT: return QStringLiteral("/alis-faturalari/") + t.id("A1");
        case MASRAF: return QStringLiteral("/masraf-fisleri");
        case MASRAF_PATCH: return QStringLiteral("/masraf-fisleri/") + t.id("M1");
        case FIRE: return QStringLiteral("/stok/sifirla");
        case DEVIR: return QStringLiteral("/devirler");
        }
        return {};
    }

    // A field of the path's body (in its first line where the amounts are) set to `v`;
    // gives the place the refusal names.
    static QString koy(Yol y, QJsonObject& g, const QString& alan, const QJsonValue& v, bool satirda)
    {
        // The returned place follows where the value really went: with satirda true, tutar on
        // SATIS gives body.kalemler[0].tutar, while kilo on FIRE gives body.kilo.
        if (!satirda || y == FIRE || y == DEVIR) {
            g.insert(alan, v);
            return QStringLiteral("body.") + alan;
        }
        // toArray and toObject hand out copies, so the changed line has to be put back into the
        // array and the array back into the body; without both steps g would stay as it was. The
        // array must hold at least one line, as the bodies of taban do.
        QJsonArray k = g.value(QStringLiteral("kalemler")).toArray();
        QJsonObject s = k.at(0).toObject();
        s.insert(alan, v);
        k[0] = s;
        g.insert(QStringLiteral("kalemler"), k);
        return QStringLiteral("body.kalemler[0].") + alan;
    }
    // The amount field a path reads from a line (or its body).
    static QString tutar_alani(Yol y)
    {
        // The voucher paths take birim_fiyat instead of tutar, and the default covers the four
        // invoice paths.
        switch (y) {
        case MASRAF:
        case MASRAF_PATCH: return QStringLiteral("birim_fiyat");
        case FIRE: return QStringLiteral("kilo");
        case DEVIR: return QStringLiteral("yeni_donem_ad");   // no amount: a number where a text goes
        default: return QStringLiteral("tutar");
        }
    }

private slots:
    // One server process setup serves all the rows; the data is what init renews.
    void initTestCase() { QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata())); }
    // QtTest calls this before each data row, and a failure here keeps the row itself from running
    // on half-seeded data.
    void init() { QVERIFY2(tarihce_kur(), qPrintable(s->son_hata())); }
    // Whatever a test wrote, the sums kept per lot still agree with the lines.
    void cleanup()
    {
        // Runs after refused and accepted writes alike, and also after a row that failed. An empty
        // text means that no lot differs; otherwise the text is the failure message.
        const QString fark = lot_toplamlari_farki(*s);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    void govde_kurali_data()
    {
        // The columns are plain int, so the enums need no metatype registration; QFETCH must name
        // the same type.
        QTest::addColumn<int>("yol");
        QTest::addColumn<int>("bozukluk");
        const QList<QPair<Yol, const char*>> yollar{{SATIS, "satış"},         {SATIS_PUT, "satış PUT"}, {ALIS, "alış"},  {ALIS_PUT, "alış PUT"},
                                                    {MASRAF, "masraf fişi"}, {MASRAF_PATCH, "masraf PATCH"}, {FIRE, "fire"}, {DEVIR, "devir"}};
        const QList<QPair<Bozukluk, const char*>> bozukluklar{{BILINMEYEN, "yanlış yazılmış alan"}, {YANLIS_TUR, "yanlış tür"},
                                                              {UZUN_METIN, "100 000 karakterlik metin"}, {US, "1E2"},
                                                              {YIRMI_BIR_ONDALIK, "21 ondalık"}, {YIL_26, "26. yıl"}};
        // Each path meets each kind of fault: 8 paths times 6 faults give 48 rows.
        for (const auto& [y, ad] : yollar)
            for (const auto& [b, bad] : bozukluklar)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(ad), QString::fromUtf8(bad)))) << int(y) << int(b);
    }

    void govde_kurali()
    {
        QFETCH(int, yol);
        QFETCH(int, bozukluk);
        const Yol y = Yol(yol);
        // A fresh body for each row, since koy changes it in place.
        QJsonObject g = taban(y);
        const bool devir = y == DEVIR;
        // Putting aciklama into a transfer would test the unknown-key rule instead of the type and
        // length rules, so its period name takes the bad text.
        const QString metin_alani = devir ? QStringLiteral("yeni_donem_ad") : QStringLiteral("aciklama");
        QString yer;
        QByteArray sayi;   // the raw number put in place of the placeholder
        switch (Bozukluk(bozukluk)) {
        case BILINMEYEN:
            // The extra key goes to the top level on each path, also on those with lines, so the
            // expected place is body.indirim_tutarii throughout.
            yer = koy(y, g, QStringLiteral("indirim_tutarii"), QStringLiteral("5"), false);
            break;
        case YANLIS_TUR:
            // A JSON number in a text field has to be refused and not turned into the text 777.
            yer = koy(y, g, metin_alani, 777, false);
            break;
        case UZUN_METIN:
            yer = koy(y, g, metin_alani, QString(100000, QLatin1Char('x')), false);
            break;
        case US:
            // The placeholder is an ordinary string at this point. After serialising, the
            // replacement takes its quotes away as well, so "tutar":"@SAYI@" becomes "tutar":1E2,
            // a JSON number.
            yer = koy(y, g, tutar_alani(y), QStringLiteral("@SAYI@"), true);
            // The value would be a plain 100; it is the exponent form that is refused.
            sayi = "1E2";
            break;
        case YIRMI_BIR_ONDALIK:
            yer = koy(y, g, tutar_alani(y), QStringLiteral("@SAYI@"), true);
            // A double cannot tell this number from 100.1, so only a check of the digits as sent
            // can refuse it.
            sayi = "100.100000000000000000001";
            break;
        case YIL_26:
            // The text is a well-formed ISO date, so a check of the format alone would let it
            // through. The write-off body has no tarih of its own; there the key is added, and
            // body.tarih is still the place to be named.
            yer = koy(y, g, devir ? QStringLiteral("yeni_donem_baslangic") : QStringLiteral("tarih"), QStringLiteral("0026-01-01"), false);
            break;
        }
        // Serialising comes before the replacement because a QJsonObject cannot hold a number in a
        // chosen spelling.
        QByteArray metin = QJsonDocument(g).toJson(QJsonDocument::Compact);
        if (!sayi.isEmpty())
            metin.replace(SAYI, sayi);
        // The dump is taken right before the request, so that the comparison at the end shows any
        // record the refused request left behind.
        const QJsonObject once = dokum(*s);
        // The body travels as text: parsing it back into an object would turn the number into a
        // double and lose the digits under test.
        const HttpYaniti r = s->istek(yontem(y), yol_(y), QJsonValue(QString::fromUtf8(metin)), t.d.jeton);
        QCOMPARE(r.durum, 422);
        // A refusal by field has a list under detail, whereas a refusal by a business rule has a
        // single sentence there.
        QVERIFY2(r.nesne().value(QStringLiteral("detail")).isArray(), r.govde.constData());
        // The whole list is compared, so a further place next to the expected one fails the row
        // too.
        QCOMPARE(r.hata_yerleri(), QStringList{yer});
        QCOMPARE(dokum(*s), once);
    }

    // The digits sent are what counts: a number with two decimals is taken exactly, one that
    // only a binary double would round to two decimals is not.
    void sayilar_yazildigi_gibi_data()
    {
        // The same digits go to a sale line and to a cash movement, and both must give the same
        // status. net is the amount expected back and stays empty in the refused rows.
        QTest::addColumn<QByteArray>("tutar");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("net");
        QTest::newRow("iki ondalıklı sayı") << QByteArray("100.10") << 201 << QStringLiteral("100.10");
        // Four decimals are written but the last two are zeros, so nothing is lost at two decimals
        // and the number is taken.
        QTest::newRow("sondaki sıfırlar") << QByteArray("100.1000") << 201 << QStringLiteral("100.10");
        QTest::newRow("tam sayı") << QByteArray("100") << 201 << QStringLiteral("100.00");
        // Read as a double this is the same value as 100.10, which the first row accepts; the
        // difference exists only in the text.
        QTest::newRow("çift sayının yuvarladığı") << QByteArray("100.10000000000000000001") << 422 << QString();
        // Equal to 100.1 in value, but not written as a plain decimal.
        QTest::newRow("üstel") << QByteArray("1.001e2") << 422 << QString();
    }
    void sayilar_yazildigi_gibi()
    {
        QFETCH(QByteArray, tutar);
        QFETCH(int, durum);
        QFETCH(QString, net);
        QJsonObject g = taban(SATIS);
        // The place koy returns is not needed here, because the sale is checked by status and net
        // amount only.
        koy(SATIS, g, QStringLiteral("tutar"), QStringLiteral("@SAYI@"), true);
        const QByteArray metin = QJsonDocument(g).toJson(QJsonDocument::Compact).replace(SAYI, tutar);
        const HttpYaniti r = s->istek("POST", QStringLiteral("/satis-faturalari"), QJsonValue(QString::fromUtf8(metin)), t.d.jeton);
        QCOMPARE(r.durum, durum);
        // A reply to an accepted sale carries the net amount as text with two decimals, so 100
        // must come back as 100.00.
        if (durum == 201)
            QCOMPARE(r.nesne().value(QStringLiteral("net_tutar")).toString(), net);
        // A cash movement (a body of the other design) follows the same rule.
        QJsonObject h = hareket(t.d, QStringLiteral("tahsilat"), QStringLiteral("@SAYI@"));
        const QByteArray hm = QJsonDocument(h).toJson(QJsonDocument::Compact).replace(SAYI, tutar);
        const HttpYaniti k = s->istek("POST", QStringLiteral("/kasa/hareketler"), QJsonValue(QString::fromUtf8(hm)), t.d.jeton);
        // The status is compared before the body, since the two branches below read different
        // shapes of reply.
        QCOMPARE(k.durum, durum);
        if (durum == 201)
            QCOMPARE(k.nesne().value(QStringLiteral("tutar")).toString(), net);
        else
            QCOMPARE(k.hata_yerleri(), QStringList{QStringLiteral("body.tutar")});
    }

    // Years outside 1900 to 2999 are no trading days, in the cash movements and notes too.
    void imkansiz_tarihler_data()
    {
        // The rows sit on both edges of the range: the last day of 1899 and the first of 3000 are
        // refused, the first day of 1900 and the last of 2999 are taken.
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<int>("durum");
        QTest::newRow("26. yıl") << QStringLiteral("0026-01-01") << 422;
        QTest::newRow("1899") << QStringLiteral("1899-12-31") << 422;
        QTest::newRow("1900") << QStringLiteral("1900-01-01") << 201;
        QTest::newRow("2999") << QStringLiteral("2999-12-31") << 201;
        QTest::newRow("3000") << QStringLiteral("3000-01-01") << 422;
    }
    void imkansiz_tarihler()
    {
        QFETCH(QString, tarih);
        QFETCH(int, durum);
        QJsonObject h = hareket(t.d, QStringLiteral("tahsilat"), QStringLiteral("5"));
        h.insert(QStringLiteral("tarih"), tarih);
        // The date is an ordinary string here, so the body can go through post as an object
        // without the placeholder.
        const HttpYaniti k = s->post(QStringLiteral("/kasa/hareketler"), h, t.d.jeton);
        QCOMPARE(k.durum, durum);
        if (durum == 422)
            QCOMPARE(k.hata_yerleri(), QStringList{QStringLiteral("body.tarih")});
        // The expense voucher gets the same date within the same row, so the two paths cannot
        // drift apart in their range.
        QJsonObject m = taban(MASRAF);
        m.insert(QStringLiteral("tarih"), tarih);
        const HttpYaniti f = s->post(QStringLiteral("/masraf-fisleri"), m, t.d.jeton);
        QCOMPARE(f.durum, durum);
        // The voucher number takes its year from the voucher's date and not from today: 1900-01-01
        // must give a number that begins with M1900.
        if (durum == 201)
            QCOMPARE(f.nesne().value(QStringLiteral("fis_no")).toString().left(5), QStringLiteral("M") + tarih.left(4));
    }
};

// A class with Q_OBJECT inside a .cpp file needs its moc output included after it; without that
// include its meta-object would be undefined at link time.
TARVELO_TEST_MAIN(TstSunucuGovdeKurallari)
#include "tst_sunucu_govde_kurallari.moc"
