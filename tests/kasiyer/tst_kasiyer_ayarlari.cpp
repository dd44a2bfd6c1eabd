// The terminal settings store: defaults of an empty area, the read rules of every key over
// what the native store may hold (text forms, bad values, hand-edited extremes), the write
// rules, and that nothing is cached between two instances.

#include "kasiyer_ayarlari.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QtTest>

namespace {
QString k(const char* a) { return QString::fromLatin1(a); }
// Writes past KasiyerAyarlari and its write rules, so a test can plant what the setters would
// never store, such as "abc" or -3 for the lock minutes.
void ham_yaz(const char* anahtar_adi, const QVariant& v) { yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar_adi), v); }
} // namespace

// Qt Test runs a test slot once, or once per row where a slot of the same name ending in _data
// fills a table. The read tests plant a raw value and ask a getter; the write tests call a setter
// and look at the raw store, so a mistake on one side cannot hide behind the other.
class KasiyerAyarlariTesti : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so no row sees a value that an earlier one stored.
    void init() { yerel_ayarlar::fabrika_ayarlari(); }

    void bos_alan_varsayilanlari()
    {
        KasiyerAyarlari a;
        // No warehouse is an empty optional, not an optional holding an empty text; the name next
        // to it is simply empty.
        QCOMPARE(a.depo_id(), std::optional<QString>());
        QCOMPARE(a.depo_adi(), QString());
        QCOMPARE(a.kilit_dakika(), 5);
        QCOMPARE(a.onay_dakika(), 1);
        QVERIFY(!a.fis_basligi());
        QCOMPARE(a.yazici_adi(), QString());
        QCOMPARE(a.fis_genisligi_mm(), 80);
        QCOMPARE(a.fis_kagidi(), QStringLiteral("A4"));
    }

    // The column keeps the stored type: QVariant(0) goes in as a number and QVariant("12") as
    // text, and both must come out as an int.
    void tam_sayi_okuma_data()
    {
        QTest::addColumn<QByteArray>("anahtar_adi");
        QTest::addColumn<QVariant>("saklanan");
        QTest::addColumn<int>("okunan");
        // Text that is no whole number gives the default, here 5. "2.5" is not cut to 2 or rounded
        // to 3.
        QTest::newRow("kilit harf") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant("abc") << 5;
        QTest::newRow("kilit bos metin") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant("") << 5;
        QTest::newRow("kilit ondalik") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant("2.5") << 5;
        QTest::newRow("kilit sifir kapali") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant(0) << 0;
        // Reading does not clamp the lock minutes: -3 comes back as -3 and 200 as 200. A caller
        // must cope with both; the settings window narrows them to its own range.
        QTest::newRow("kilit eksi sinirsiz okunur") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant(-3) << -3;
        QTest::newRow("kilit metin sayi") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant("12") << 12;
        QTest::newRow("kilit 200 ust siniri yok") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant(200) << 200;
        QTest::newRow("kilit 71583") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant(71583) << 71583;
        // Beyond the int range: huge stays on, hugely negative stays off.
        QTest::newRow("kilit int ustu") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant("99999999999")
                                        << KasiyerAyarlari::KILIT_DAKIKA_EN_COK;
        QTest::newRow("kilit int alti") << QByteArray(anahtar::KILIT_DAKIKA) << QVariant("-99999999999")
                                        << std::numeric_limits<int>::min();
        // The confirmation minutes are clamped to 1..5 on reading, 0 to 1 and 9 to 5, while text
        // that is no whole number takes the default 1.
        QTest::newRow("onay sifir") << QByteArray(anahtar::ONAY_DAKIKA) << QVariant(0) << 1;
        QTest::newRow("onay dokuz") << QByteArray(anahtar::ONAY_DAKIKA) << QVariant(9) << 5;
        QTest::newRow("onay 2.5") << QByteArray(anahtar::ONAY_DAKIKA) << QVariant("2.5") << 1;
        QTest::newRow("onay harf") << QByteArray(anahtar::ONAY_DAKIKA) << QVariant("x") << 1;
        QTest::newRow("onay uc") << QByteArray(anahtar::ONAY_DAKIKA) << QVariant("3") << 3;
        QTest::newRow("genislik 58") << QByteArray(anahtar::FIS_GENISLIGI_MM) << QVariant(58) << 58;
        QTest::newRow("genislik denetimsiz 100") << QByteArray(anahtar::FIS_GENISLIGI_MM) << QVariant(100) << 100;
        QTest::newRow("genislik harf") << QByteArray(anahtar::FIS_GENISLIGI_MM) << QVariant("genis") << 80;
    }
    void tam_sayi_okuma()
    {
        QFETCH(QByteArray, anahtar_adi);
        QFETCH(QVariant, saklanan);
        QFETCH(int, okunan);
        ham_yaz(anahtar_adi.constData(), saklanan);
        KasiyerAyarlari a;
        const QString ad = QString::fromLatin1(anahtar_adi);
        // The last branch takes every other key, so a new integer key needs its own branch here or
        // its rows would test the receipt width.
        const int deger = ad == u"kilit_dakika" ? a.kilit_dakika() : ad == u"onay_dakika" ? a.onay_dakika() : a.fis_genisligi_mm();
        QCOMPARE(deger, okunan);
    }

    void tam_sayi_yazma_data()
    {
        QTest::addColumn<QString>("anahtar_adi");
        QTest::addColumn<int>("verilen");
        QTest::addColumn<QString>("saklanan");
        QTest::newRow("kilit eksi iki sifir olur") << "kilit_dakika" << -2 << "0";
        QTest::newRow("kilit 200 oldugu gibi") << "kilit_dakika" << 200 << "200";
        QTest::newRow("onay yedi bes olur") << "onay_dakika" << 7 << "5";
        QTest::newRow("onay sifir bir olur") << "onay_dakika" << 0 << "1";
        QTest::newRow("genislik 100 oldugu gibi") << "fis_genisligi_mm" << 100 << "100";
        QTest::newRow("genislik 58") << "fis_genisligi_mm" << 58 << "58";
    }
    void tam_sayi_yazma()
    {
        QFETCH(QString, anahtar_adi);
        QFETCH(int, verilen);
        QFETCH(QString, saklanan);
        KasiyerAyarlari a;
        if (anahtar_adi == u"kilit_dakika")
            a.kilit_dakika_yaz(verilen);
        else if (anahtar_adi == u"onay_dakika")
            a.onay_dakika_yaz(verilen);
        else
            a.fis_genisligi_mm_yaz(verilen);
        // The raw store is compared, not the getter: onay_dakika() clamps as well and would return
        // 5 even if the setter had stored 7.
        QCOMPARE(yerel_ayarlar::metin(KASIYER_ALANI, anahtar_adi), std::optional<QString>(saklanan));
    }

    // Case and outer blanks do not matter; a word outside the known ones, such as "evet", or an
    // empty text reads as off.
    void fis_basligi_okuma_data()
    {
        QTest::addColumn<QVariant>("saklanan");
        QTest::addColumn<bool>("acik");
        QTest::newRow("TRUE ve bosluk") << QVariant("TRUE ") << true;
        QTest::newRow("bosluk 1") << QVariant(" 1") << true;
        QTest::newRow("Yes") << QVariant("Yes") << true;
        QTest::newRow("no") << QVariant("no") << false;
        QTest::newRow("false") << QVariant("false") << false;
        QTest::newRow("bool true") << QVariant(true) << true;
        QTest::newRow("bool false") << QVariant(false) << false;
        QTest::newRow("evet tanimsiz") << QVariant("evet") << false;
        QTest::newRow("bos") << QVariant("") << false;
    }
    void fis_basligi_okuma()
    {
        QFETCH(QVariant, saklanan);
        QFETCH(bool, acik);
        ham_yaz(anahtar::FIS_BASLIGI, saklanan);
        QCOMPARE(KasiyerAyarlari().fis_basligi(), acik);
    }

    void kagit_data()
    {
        QTest::addColumn<QString>("saklanan");
        QTest::addColumn<QString>("okunan");
        QTest::addColumn<QString>("yazilinca");
        QTest::newRow("a5 kucuk harf") << "a5" << "A5" << "A5";
        QTest::newRow("A4") << "A4" << "A4" << "A4";
        QTest::newRow("Letter") << "Letter" << "A4" << "A4";
        QTest::newRow("B5") << "B5" << "A4" << "A4";
        // No trimming: a blank before A5 is no A5.
        QTest::newRow("bosluk A5") << " A5" << "A4" << "A4";
        QTest::newRow("bos") << "" << "A4" << "A4";
    }
    // Each text is used twice: planted raw for the getter, then handed to the setter. The store is
    // read directly at the end, since the getter turns "a5" into "A5" by itself.
    void kagit()
    {
        QFETCH(QString, saklanan);
        QFETCH(QString, okunan);
        QFETCH(QString, yazilinca);
        ham_yaz(anahtar::FIS_KAGIDI, saklanan);
        KasiyerAyarlari a;
        QCOMPARE(a.fis_kagidi(), okunan);
        a.fis_kagidi_yaz(saklanan);
        QCOMPARE(*yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::FIS_KAGIDI)), yazilinca);
    }

    void yazici_ve_depo_metinleri()
    {
        KasiyerAyarlari a;
        // Written trimmed; read as stored.
        a.yazici_adi_yaz(QStringLiteral("  Termal 80  "));
        QCOMPARE(*yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::YAZICI_ADI)), QStringLiteral("Termal 80"));
        ham_yaz(anahtar::YAZICI_ADI, QStringLiteral(" Elle yazilmis "));
        QCOMPARE(a.yazici_adi(), QStringLiteral(" Elle yazilmis "));
        a.yazici_adi_yaz(QString());
        // QString compares a null and an empty text as equal, so this holds whichever of the two
        // comes back.
        QCOMPARE(a.yazici_adi(), QString());

        // An empty stored id is no warehouse; any other text is one, as stored.
        ham_yaz(anahtar::DEPO_ID, QString());
        QCOMPARE(a.depo_id(), std::optional<QString>());
        a.depoyu_kaydet(QStringLiteral("d-1"), QStringLiteral("ANA — Ana depo"));
        QCOMPARE(a.depo_id(), std::optional<QString>(QStringLiteral("d-1")));
        QCOMPARE(a.depo_adi(), QStringLiteral("ANA — Ana depo"));
    }

    void onbellek_yok()
    {
        // Two instances: a write through one is what the other reads next.
        KasiyerAyarlari birinci;
        KasiyerAyarlari ikinci;
        // This first read matters: an instance that cached would hold 5 from here on and fail the
        // check after the write.
        QCOMPARE(ikinci.kilit_dakika(), 5);
        birinci.kilit_dakika_yaz(9);
        birinci.fis_kagidi_yaz(QStringLiteral("A5"));
        QCOMPARE(ikinci.kilit_dakika(), 9);
        QCOMPARE(ikinci.fis_kagidi(), QStringLiteral("A5"));
        // The settings reset clears the area: every key reads its default again.
        yerel_ayarlar::ayarlari_sifirla();
        QCOMPARE(ikinci.kilit_dakika(), 5);
        QCOMPARE(ikinci.fis_kagidi(), QStringLiteral("A4"));
    }
};

// The .moc include below belongs to a Q_OBJECT class defined in a .cpp file; without it the
// class's meta-object code is missing at link time.
TARVELO_TEST_MAIN(KasiyerAyarlariTesti)
#include "tst_kasiyer_ayarlari.moc"
