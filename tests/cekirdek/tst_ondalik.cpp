/*
 * Checks a decimal type that keeps its exponent, so 1.5 and 1.50 are equal in value yet print
 * differently. Results are mostly compared as text, which checks the number of decimals along with
 * the value. Qt Test runs okuma and yarim_cift once per row of the _data method of the same name,
 * while the other tests hold their cases inline. The last test starts a Python script and replays
 * its printed calculations through the C++ operators.
 */
#include "ondalik.h"
#include "test_destek.h"

#include <QProcess>

class OndalikTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void okuma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");   // plain text, or "-" for unreadable
        QTest::newRow("tam") << "42" << "42";
        QTest::newRow("sondaki sifirlar kalir") << "1.50" << "1.50";
        QTest::newRow("isaret") << "-0.001" << "-0.001";
        QTest::newRow("arti") << "+3" << "3";
        QTest::newRow("bas nokta") << ".5" << "0.5";
        QTest::newRow("son nokta") << "5." << "5";
        QTest::newRow("us") << "1e3" << "1000";
        // The exponent moves the point through the digits: 125 with exponent -2 is 1.25.
        QTest::newRow("eksi us") << "125E-2" << "1.25";
        // Zero loses its minus sign but keeps its two decimals.
        QTest::newRow("eksi sifir") << "-0.00" << "0.00";
        QTest::newRow("34 basamak") << "1234567890123456789012345678901234" << "1234567890123456789012345678901234";
        // One digit past the longest accepted row: such text is refused whole, since rounding it
        // would silently change an amount.
        QTest::newRow("35 basamak yuvarlanmaz") << "12345678901234567890123456789012345" << "-";
        // Exponents this far out must give an empty result, neither overflowing nor collapsing to
        // zero.
        QTest::newRow("dev us") << "1e999999999" << "-";
        QTest::newRow("kucuk us") << "1e-999999999" << "-";
        QTest::newRow("aralik disi us") << "1e6200" << "-";
        QTest::newRow("sonsuz") << "inf" << "-";
        QTest::newRow("nan") << "NaN" << "-";
        QTest::newRow("bosluk") << " 1" << "-";
        QTest::newRow("virgul") << "1,5" << "-";
        QTest::newRow("bos") << "" << "-";
        QTest::newRow("yalniz isaret") << "-" << "-";
        QTest::newRow("yalniz nokta") << "." << "-";
        QTest::newRow("us rakamsiz") << "1e" << "-";
        QTest::newRow("iki nokta") << "1.2.3" << "-";
    }
    void okuma()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        const auto d = Ondalik::oku(metin);
        // The result is empty when this check passes, so the failure message tests it before
        // reading the text.
        if (beklenen == u"-")
            QVERIFY2(!d, qPrintable(d ? d->metin() : QString()));
        else {
            // QVERIFY leaves the method on failure, so the next line never dereferences an empty
            // result.
            QVERIFY(d);
            QCOMPARE(d->metin(), beklenen);
        }
    }

    void yarim_cift_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<int>("basamak");
        QTest::addColumn<QString>("beklenen");
        // Exact halves go to the even neighbour: 0.015 is 1.5 hundredths and goes up to 2, 0.025
        // is 2.5 hundredths and goes down to 2.
        QTest::newRow("0.015") << "0.015" << 2 << "0.02";
        QTest::newRow("0.025") << "0.025" << 2 << "0.02";
        QTest::newRow("0.035") << "0.035" << 2 << "0.04";
        QTest::newRow("2.5") << "2.5" << 0 << "2";
        QTest::newRow("3.5") << "3.5" << 0 << "4";
        QTest::newRow("-2.5") << "-2.5" << 0 << "-2";
        // Half a hundredth below zero goes to the even 0, and the minus sign goes with it.
        QTest::newRow("-0.005") << "-0.005" << 2 << "0.00";
        // The carry runs through all the digits: 999999.5 thousandths becomes 1000000, printed
        // with its three decimals.
        QTest::newRow("999.9995") << "999.9995" << 3 << "1000.000";
        QTest::newRow("genisler") << "1.5" << 3 << "1.500";
        // Not a tie: 0.51 hundredths is past the half, so it goes up although 0 is the even
        // neighbour.
        QTest::newRow("0.0051") << "0.0051" << 2 << "0.01";
    }
    void yarim_cift()
    {
        QFETCH(QString, deger);
        QFETCH(int, basamak);
        QFETCH(QString, beklenen);
        // The parsed value is dereferenced unchecked, so a row added above must hold readable
        // text.
        QCOMPARE(Ondalik::oku(deger)->yuvarla(basamak).metin(), beklenen);
    }

    void karsilastirma_ve_metin()
    {
        const Ondalik a("1.5"), b("1.50"), c("-2");
        QVERIFY(a == b);
        QVERIFY(!a.ayni_gosterim(b));
        QVERIFY(c < a && a > c && a >= b && a <= b);
        QCOMPARE(b.sade_metin(), QStringLiteral("1.5"));
        QCOMPARE(Ondalik("100.00").sade_metin(), QStringLiteral("100"));
        QCOMPARE(Ondalik("0.000").sade_metin(), QStringLiteral("0"));
        QCOMPARE(c.isaret(), -1);
        QCOMPARE(Ondalik("-0").isaret(), 0);
        // The sum keeps the finer exponent of the two operands, hence 3.10 and not 3.1.
        QCOMPARE((Ondalik("1.10") + Ondalik(2)).metin(), QStringLiteral("3.10"));
        QCOMPARE(Ondalik("1.50").us(), -2);
        // The double nearest 0.1 is not exactly 0.1; the short decimal text is expected, not its
        // long binary expansion.
        QCOMPARE(Ondalik::ciftten(0.1)->metin(), QStringLiteral("0.1"));
        QCOMPARE(Ondalik::ciftten(1e20)->metin(), QStringLiteral("100000000000000000000"));
        QVERIFY(!Ondalik::ciftten(qInf()));
        QCOMPARE(Ondalik("1").bolu(Ondalik(3), 28).metin(), QStringLiteral("0.3333333333333333333333333333"));
        QCOMPARE(Ondalik("2").bolu(Ondalik(3), 5).metin(), QStringLiteral("0.66667"));
    }

    // Python's decimal module is the reference: the same model (exponent kept, half even).
    void python_ile_ayni()
    {
        QProcess p;
        const QString betik = test_destek::kaynak_koku() + QStringLiteral("/tests/cekirdek/ondalik_fark.py");
        p.start(QStringLiteral("/usr/bin/python3"), {betik, QStringLiteral("11"), QStringLiteral("3000")});
        // Also false when the interpreter cannot be started, so a machine without it fails here
        // instead of passing with nothing compared.
        QVERIFY2(p.waitForFinished(120000), "python3 did not finish");
        QCOMPARE(p.exitCode(), 0);
        const QList<QByteArray> satirlar = p.readAllStandardOutput().split('\n');
        int denenen = 0;
        for (const QByteArray& satir : satirlar) {
            const QList<QByteArray> p4 = satir.split(' ');
            // A usable line has four fields: operation, two operands, expected text. The empty
            // piece after the last newline is dropped here too.
            if (p4.size() != 4)
                continue;
            const QString op = QString::fromLatin1(p4[0]);
            const Ondalik a = *Ondalik::oku(QString::fromLatin1(p4[1]));
            const Ondalik b = *Ondalik::oku(QString::fromLatin1(p4[2]));
            const QString beklenen = QString::fromLatin1(p4[3]);
            // Stays empty for an operation the chain below does not know, so a new one in the
            // script fails the comparison until it is added here.
            QString sonuc;
            if (op == u"add")
                sonuc = (a + b).metin();
            else if (op == u"sub")
                sonuc = (a - b).metin();
            else if (op == u"mul")
                sonuc = (a * b).metin();
            else if (op == u"q2")
                sonuc = (a * b).yuvarla(2).metin();
            else if (op == u"div")
                sonuc = (a / b).metin();
            else if (op == u"div28")
                sonuc = a.bolu(b, 28).metin();
            else if (op == u"cmp")
                sonuc = QString::number(a < b ? -1 : (a == b ? 0 : 1));
            // A carry may leave the same value one digit longer; the value must agree exactly.
            if (op == u"div28" && sonuc != beklenen && *Ondalik::oku(sonuc) == *Ondalik::oku(beklenen))
                sonuc = beklenen;
            QVERIFY2(sonuc == beklenen, qPrintable(QStringLiteral("%1 %2 %3: %4 != %5")
                                                        .arg(op, QString::fromLatin1(p4[1]), QString::fromLatin1(p4[2]), sonuc, beklenen)));
            ++denenen;
        }
        // Guards against a hollow pass: had the script printed little, or lines of another shape,
        // the loop would have skipped them without a failure.
        QVERIFY(denenen > 15000);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included at the end, after
// the class.
TARVELO_TEST_MAIN(OndalikTesti)
#include "tst_ondalik.moc"
