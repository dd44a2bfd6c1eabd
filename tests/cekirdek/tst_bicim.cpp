/*
 * Checks how decimal numbers are read from text, JSON and variants, how they are written in
 * Turkish notation, how a period gets its label and how version strings compare. The larger checks
 * are tables: Qt Test calls the slot ending in _data first, then runs the slot of the same name
 * once for each row. QFETCH finds a column by its name and type, so both slots of a pair have to
 * change together. Numbers that were read are compared as text, so a lost trailing zero fails the
 * row.
 */
#include "bicim.h"
#include "surum.h"
#include "test_destek.h"

#include <QJsonObject>

// Lets the optional number travel in a QVariant; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<Ondalik>)

namespace {
// "-" stands for nothing in the tables.
QString goster(const std::optional<Ondalik>& d) { return d ? d->metin() : QStringLiteral("-"); }
} // namespace

class BicimTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // sayi_oku takes a lone dot as the decimal point, so "20.000" stays twenty with its three
    // decimals. With a comma present, the comma is the decimal sign and the dots are grouping:
    // "20.000,15" gives 20000.15.
    void sayi_oku_tablosu_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("nokta ondalik") << "20.000" << "20.000";
        QTest::newRow("virgullu gosterim") << "20.000,15" << "20000.15";
        QTest::newRow("virgul") << "1,5" << "1.5";
        QTest::newRow("bosluklu") << " 7 " << "7";
        QTest::newRow("us") << "1e3" << "1000";
        QTest::newRow("iki nokta") << "1.2.3" << "-";
        QTest::newRow("harf") << "abc" << "-";
        QTest::newRow("bos") << "" << "-";
        QTest::newRow("sonsuz") << "Infinity" << "-";
        QTest::newRow("nan") << "nan" << "-";
    }
    void sayi_oku_tablosu()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(goster(sayi_oku(girdi)), beklenen);
    }

    void sayi_oku_turleri()
    {
        // A double is read by its short decimal form: 0.1 gives "0.1", not its binary expansion
        // 0.1000000000000000055.
        QCOMPARE(goster(sayi_oku(0.1)), QStringLiteral("0.1"));
        QCOMPARE(goster(sayi_oku(QJsonValue(0.1))), QStringLiteral("0.1"));
        QCOMPARE(goster(sayi_oku(QJsonValue(12))), QStringLiteral("12"));
        QCOMPARE(goster(sayi_oku(QJsonValue(QStringLiteral("3.50")))), QStringLiteral("3.50"));
        // Null, a boolean and an empty variant are no numbers; true must give nothing, not 1.
        QCOMPARE(goster(sayi_oku(QJsonValue())), QStringLiteral("-"));
        QCOMPARE(goster(sayi_oku(QJsonValue(true))), QStringLiteral("-"));
        QCOMPARE(goster(sayi_oku(QVariant())), QStringLiteral("-"));
        QCOMPARE(goster(sayi_oku(QVariant::fromValue(Ondalik("1.10")))), QStringLiteral("1.10"));
        QCOMPARE(goster(sayi_oku(QVariant(2.5))), QStringLiteral("2.5"));
        QCOMPARE(goster(sayi_oku(Ondalik("4.20"))), QStringLiteral("4.20"));
    }

    // girdi_oku reads text by another rule than sayi_oku: a single dot with exactly three digits
    // after it is grouping, so "20.000" is twenty thousand here, while "1.23" and "1.2345" keep
    // the dot as decimal point.
    void girdi_oku_tablosu_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("binlik") << "20.000" << "20000";
        QTest::newRow("virgullu") << "20.000,15" << "20000.15";
        QTest::newRow("nokta ondalik") << "12.5" << "12.5";
        QTest::newRow("virgul ondalik") << "12,5" << "12.5";
        QTest::newRow("iki binlik") << "1.234.567" << "1234567";
        // Two dots cannot both be decimal points, so they are dropped whatever the group lengths:
        // "1.2.3" gives 123, where sayi_oku gives nothing.
        QTest::newRow("uc parca") << "1.2.3" << "123";
        QTest::newRow("sifir binlik") << "0.500" << "500";
        // With no digit before the dot there is nothing to group, so three digits after it are
        // decimals here, unlike "0.500" in the row above.
        QTest::newRow("bas nokta") << ".500" << "0.500";
        QTest::newRow("eksi binlik") << "-1.500" << "-1500";
        QTest::newRow("iki basamak") << "1.23" << "1.23";
        QTest::newRow("dort basamak") << "1.2345" << "1.2345";
        QTest::newRow("ic bosluk") << "1 234" << "1234";
        QTest::newRow("iki virgul") << "1,2,3" << "-";
        QTest::newRow("harf") << "x" << "-";
        QTest::newRow("bos") << "" << "-";
    }
    void girdi_oku_tablosu()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(goster(girdi_oku(girdi)), beklenen);
    }

    void girdi_oku_sayiyi_sayi_oku_gibi_okur()
    {
        // The grouping rule is for text alone: a ready decimal 20.000 stays twenty, but the same
        // characters as a string in a variant become 20000.
        QCOMPARE(goster(girdi_oku(Ondalik("20.000"))), QStringLiteral("20.000"));
        QCOMPARE(goster(girdi_oku(QJsonValue(20.5))), QStringLiteral("20.5"));
        QCOMPARE(goster(girdi_oku(QVariant(QStringLiteral("20.000")))), QStringLiteral("20000"));
    }

    // The formatters already run while the rows are built; the test slot only compares two
    // strings.
    void gosterim_data()
    {
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("20000") << sayi_yaz(20000) << "20.000";
        QTest::newRow("20000.15") << sayi_yaz(Ondalik("20000.15")) << "20.000,15";
        QTest::newRow("12.500 metin") << sayi_yaz("12.500") << "12,5";
        QTest::newRow("1234.5 para") << para_yaz(Ondalik("1234.5")) << "1.234,5";
        // Money is rounded to two places with halves going to the even digit: 0.005 gives 0, 0.015
        // gives 0,02 and 0.025 gives 0,02 again. The counts below follow the same rule at no
        // decimals, 2.5 to 2 and 3.5 to 4.
        QTest::newRow("0.005 para") << para_yaz(Ondalik("0.005")) << "0";
        QTest::newRow("0.015 para") << para_yaz(Ondalik("0.015")) << "0,02";
        QTest::newRow("0.025 para") << para_yaz(Ondalik("0.025")) << "0,02";
        QTest::newRow("2.5 adet") << adet_yaz(Ondalik("2.5")) << "2";
        QTest::newRow("3.5 adet") << adet_yaz(Ondalik("3.5")) << "4";
        // A negative amount that rounds to zero must lose its minus sign.
        QTest::newRow("-0.001 para") << para_yaz(Ondalik("-0.001")) << "0";
        QTest::newRow("eksi milyon") << para_yaz(Ondalik("-1234567.891")) << "-1.234.567,89";
        // Rounding carries 999.9995 up to 1000, so the grouping dot has to be placed after the
        // rounding; here it marks thousands, not decimals.
        QTest::newRow("kilo tasma") << kilo_yaz(Ondalik("999.9995")) << "1.000";
        QTest::newRow("4 basamak") << sayi_yaz(Ondalik("1234.5678"), 4) << "1.234,5678";
        // An empty value and an unreadable one both show the text given as second argument.
        QTest::newRow("bos metin") << para_yaz(std::optional<Ondalik>(), QStringLiteral("—")) << "—";
        QTest::newRow("okunamaz") << para_yaz("abc", QStringLiteral("-")) << "-";
        // A place count of -1 turns rounding off and all nine decimals stay.
        QTest::newRow("yuvarlamasiz") << sayi_yaz(Ondalik("0.123456789"), -1) << "0,123456789";
        QTest::newRow("us gosterilmez") << sayi_yaz("1e6") << "1.000.000";
        QTest::newRow("yuz") << sayi_yaz(100) << "100";
        QTest::newRow("bin") << sayi_yaz(1000) << "1.000";
        QTest::newRow("json sayi") << para_yaz(QJsonValue(0.1)) << "0,1";
    }
    void gosterim()
    {
        QFETCH(QString, sonuc);
        QFETCH(QString, beklenen);
        QCOMPARE(sonuc, beklenen);
    }

    void donem_etiketi_tablosu_data()
    {
        QTest::addColumn<QJsonObject>("donem");
        QTest::addColumn<QString>("beklenen");
        // A null argument leaves its key out of the object, so the rows test absent keys, not keys
        // that hold null.
        auto d = [](QJsonValue ad, QJsonValue bas, QJsonValue bit) {
            QJsonObject o;
            if (!ad.isNull()) o[QStringLiteral("ad")] = ad;
            if (!bas.isNull()) o[QStringLiteral("baslangic_tarihi")] = bas;
            if (!bit.isNull()) o[QStringLiteral("bitis_tarihi")] = bit;
            return o;
        };
        // A name made of digits gives way to the years of the two dates, 2026 and 2027 here; a
        // name with letters is shown as it is.
        QTest::newRow("iki yil") << d(QStringLiteral("2026"), QStringLiteral("2026-10-01"), QStringLiteral("2027-04-30")) << "2026-2027";
        QTest::newRow("acik donem") << d(QStringLiteral("2026"), QStringLiteral("2026-01-01"), QJsonValue()) << "2026";
        QTest::newRow("harfli ad") << d(QStringLiteral("Güz sezonu"), QStringLiteral("2026-10-01"), QStringLiteral("2027-04-30")) << "Güz sezonu";
        QTest::newRow("adsiz") << d(QJsonValue(), QStringLiteral("2025-10-01"), QStringLiteral("2025-12-31")) << "2025";
        QTest::newRow("hicbiri") << d(QJsonValue(), QJsonValue(), QJsonValue()) << "—";
        QTest::newRow("tire ve bosluk rakam sayilir") << d(QStringLiteral("2025 - 2026"), QStringLiteral("2025-10-01"), QStringLiteral("2026-04-30")) << "2025-2026";
        // A dash without any digit is not a year, so it stays as the name even though a start date
        // is there.
        QTest::newRow("yalniz tire") << d(QStringLiteral("-"), QStringLiteral("2025-10-01"), QJsonValue()) << "-";
    }
    void donem_etiketi_tablosu()
    {
        QFETCH(QJsonObject, donem);
        QFETCH(QString, beklenen);
        QCOMPARE(donem_etiketi(donem), beklenen);
    }

    void surum_karsilastirma_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("beklenen");
        // Parts are compared as numbers: 10 is above 9, though as text "10" sorts first. A part
        // that one side lacks counts as zero, so 1.2 equals 1.2.0.
        QTest::newRow("0.10.0 > 0.9.0") << "0.10.0" << "0.9.0" << 1;
        QTest::newRow("0.9.0 < 0.10.0") << "0.9.0" << "0.10.0" << -1;
        QTest::newRow("1.2 = 1.2.0") << "1.2" << "1.2.0" << 0;
        QTest::newRow("beta") << "1.3-beta" << "1.3" << 0;
        // The digits of "0-rc1" join to 01, which is 1, so 2.0-rc1 equals 2.1; "3-beta" adds no
        // digit and stays 3.
        QTest::newRow("rc1 = 2.1") << "2.0-rc1" << "2.1" << 0;
        QTest::newRow("bos = 0") << "" << "0" << 0;
        QTest::newRow("0.4.9 < 0.4.42") << "0.4.9" << "0.4.42" << -1;
        // Parts longer than 20 digits are whole numbers too, never capped.
        QTest::newRow("25 hane, son hane") << "1.1234567890123456789012345" << "1.1234567890123456789012346" << -1;
        // Compared as text from the left, the 9 would win; the longer whole number has to.
        QTest::newRow("30 hane > 25 hane") << "1.100000000000000000000000000000" << "1.9999999999999999999999999" << 1;
        // Leading zeros must not count towards the length of a part, or this 42 would beat the
        // plain one.
        QTest::newRow("bastaki sifirlar") << "1.000000000000000000000000000042" << "1.42" << 0;
    }
    void surum_karsilastirma()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, beklenen);
        QCOMPARE(surum_karsilastir(a, b), beklenen);
    }

    void program_surumu()
    {
        // The version is written out here, so raising SURUM means changing this line as well.
        QCOMPARE(SURUM, QStringLiteral("0.4.42"));
        QCOMPARE(UYGULAMA_ADI, QStringLiteral("Tarvelo"));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the .moc made from it has to be included after
// the class.
TARVELO_TEST_MAIN(BicimTesti)
#include "tst_bicim.moc"
