/*
 * Checks the money rules with small worked amounts: sharing a discount over lines, tax per line
 * and in total, lowest price, running balance, trial balance and whether an entry row is still
 * untouched. The rules take QVariant values, so null, empty and non-numeric input is tested beside
 * real decimals. Discount sharing and line tax run from data rows, the rest inline. Comparing
 * Ondalik values ignores trailing zeros; where the decimals matter, the text is compared.
 */
#include "asgari_fiyat.h"
#include "satir_kurali.h"
#include "test_destek.h"
#include "vergi.h"
#include "yuruyen.h"

#include <QJsonObject>

namespace {
QVariant d(const char* s) { return QVariant::fromValue(Ondalik(s)); }
QStringList metinler(const QList<Ondalik>& l)
{
    QStringList r;
    for (const Ondalik& x : l)
        r << x.metin();
    return r;
}
// Without a stamp the key is left out altogether, not set to null, which is the case the same-day
// balance test needs.
QJsonObject hareket(const char* tarih, const char* borc, const char* alacak, const char* sira = nullptr)
{
    QJsonObject o{{"tarih", tarih}, {"borc", borc}, {"alacak", alacak}};
    if (sira)
        o["_sira_zamani"] = sira;
    return o;
}
} // namespace

class ParaKurallariTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void indirim_dagitimi_data()
    {
        QTest::addColumn<QVariantList>("tutarlar");
        QTest::addColumn<QVariant>("indirim");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("orantili") << QVariantList{d("100.00"), d("50.00"), d("50.00")} << d("10.00") << QStringList{"5.00", "2.50", "2.50"};
        // Each share is 0.33, which adds up to 0.99; the missing 0.01 goes to the first of the
        // equally large lines.
        QTest::newRow("kalan ilk en buyuge") << QVariantList{d("10.00"), d("10.00"), d("10.00")} << d("1.00") << QStringList{"0.34", "0.33", "0.33"};
        // Amounts adding up to zero give no proportion to divide by, so the discount is split
        // equally.
        QTest::newRow("sifir tutarlar esit") << QVariantList{d("0"), d("0")} << d("1.00") << QStringList{"0.50", "0.50"};
        QTest::newRow("indirim yok") << QVariantList{d("10"), d("20")} << d("0") << QStringList{"0", "0"};
        QTest::newRow("satir yok") << QVariantList{} << d("5") << QStringList{};
        QTest::newRow("kalan buyuk satira") << QVariantList{d("1.00"), d("2.00")} << d("1.00") << QStringList{"0.33", "0.67"};
        // Text holding a number counts as that number, while null and "x" count as zero, so the
        // first line bears the whole discount.
        QTest::newRow("metin ve bos deger") << QVariantList{QVariant(QStringLiteral("30")), QVariant(), QVariant(QStringLiteral("x"))} << d("3") << QStringList{"3", "0", "0"};
    }
    void indirim_dagitimi()
    {
        QFETCH(QVariantList, tutarlar);
        QFETCH(QVariant, indirim);
        QFETCH(QStringList, beklenen);
        const QList<Ondalik> paylar = indirimi_dagit(tutarlar, indirim);
        QCOMPARE(paylar.size(), beklenen.size());
        Ondalik toplam;
        for (int i = 0; i < paylar.size(); ++i) {
            // Compared by value, so a share of 0.00 would also match the "0" of a row.
            QCOMPARE(paylar[i], *Ondalik::oku(beklenen[i]));
            toplam += paylar[i];
        }
        // The shares must add up to the discount to the last cent. With no lines there is nothing
        // to carry it, so the empty list is exempt.
        if (!paylar.isEmpty())
            QCOMPARE(toplam, sayi_ya_da_sifir(indirim));
    }

    void satir_vergisi_data()
    {
        QTest::addColumn<QVariant>("matrah");
        QTest::addColumn<QVariant>("oran");
        QTest::addColumn<QString>("beklenen");
        // 0.5% of 1.00 is 0.005, a tie that goes to the even 0.00; in the next row 0.015 goes to
        // 0.02.
        QTest::newRow("1.00 %0.5") << d("1.00") << d("0.5") << "0.00";
        QTest::newRow("3.00 %0.5 yarim cift") << d("3.00") << d("0.5") << "0.02";
        QTest::newRow("oran yok") << d("100") << QVariant() << "0.00";
        QTest::newRow("%18") << d("123.45") << d("18") << "22.22";
    }
    void satir_vergisi()
    {
        QFETCH(QVariant, matrah);
        QFETCH(QVariant, oran);
        QFETCH(QString, beklenen);
        // The leading :: is needed: the test method has the same name and would otherwise hide the
        // function under test.
        QCOMPARE(::satir_vergisi(matrah, oran).metin(), beklenen);
    }

    void toplamlar_satir_satir_vergi()
    {
        const VergiOzeti o = toplamlar({{d("0.25"), d("10")}, {d("0.25"), d("10")}}, d("0"));
        QCOMPARE(o.vergi_tutari, Ondalik("0.04"));   // 0.02 per line, not 0.05 of the whole
        QCOMPARE(o.net_tutar, Ondalik("0.54"));

        // With no lines the discount is still subtracted, so base and net both go to -5 and no tax
        // arises.
        const VergiOzeti bos = toplamlar({}, d("5"));
        QCOMPARE(bos.matrah, Ondalik(-5));
        QCOMPARE(bos.net_tutar, Ondalik(-5));

        // The discount of 15 is shared 10 and 5 before tax, leaving bases of 90 and 45; net is
        // 135.00 + 22.50.
        const VergiOzeti i = toplamlar({{d("100.00"), d("20")}, {d("50.00"), d("10")}}, d("15.00"));
        QCOMPARE(i.brut_tutar, Ondalik("150.00"));
        QCOMPARE(i.indirim_tutari, Ondalik("15.00"));
        QCOMPARE(i.matrah, Ondalik("135.00"));
        QCOMPARE(i.vergi_tutari, Ondalik("22.50"));   // 90*20% + 45*10%
        QCOMPARE(i.net_tutar, Ondalik("157.50"));
    }

    void asgari_fiyat()
    {
        QCOMPARE(*asgari_birim_fiyat(d("10"), d("1"), d("0.5")), Ondalik("10.60"));
        // An unknown first value, null or empty text, gives no price at all rather than zero. The
        // other two may be missing and then add nothing, as the 9.99 case shows.
        QVERIFY(!asgari_birim_fiyat(QVariant(), d("1"), d("0.5")));
        QVERIFY(!asgari_birim_fiyat(QVariant(QString()), d("1"), d("0.5")));
        // A zero or negative quantity gives a cost of 0 instead of a division.
        QCOMPARE(birim_masraf(d("100"), d("0")), Ondalik(0));
        QCOMPARE(birim_masraf(d("100"), d("-3")), Ondalik(0));
        QCOMPARE(birim_masraf(d("10"), d("4")), Ondalik("2.5"));
        QCOMPARE(*asgari_birim_fiyat(d("9.99"), QVariant(), QVariant()), Ondalik("9.99"));
        QCOMPARE(vergili_birim(d("10"), d("18")), Ondalik("11.8"));
    }

    void yuruyen_bakiye()
    {
        // Newest first on screen; balances still accumulate oldest first.
        const QList<QJsonObject> yeniden_eskiye{
            hareket("2026-03-03", "0", "30.00"),
            hareket("2026-03-02", "50.00", "0"),
            hareket("2026-03-01", "100.00", "0"),
        };
        // From the oldest: 100, then 150, then 120, each returned at its own row's place. The
        // extra parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(metinler(bakiyeler(yeniden_eskiye)), (QStringList{"120.00", "150.00", "100.00"}));

        // Same day without creation stamps keeps the server's order.
        const QList<QJsonObject> ayni_gun{hareket("2026-03-01", "10", "0"), hareket("2026-03-01", "0", "4")};
        QCOMPARE(metinler(bakiyeler(ayni_gun)), (QStringList{"10", "6"}));

        // Creation stamps order a day's movements.
        const QList<QJsonObject> damgali{hareket("2026-03-01", "0", "4", "2026-03-01T10:00:00"),
                                         hareket("2026-03-01", "10", "0", "2026-03-01T09:00:00")};
        // The 09:00 debit of 10 counts first although listed second; taken in list order the
        // balances would be -4 and 6.
        QCOMPARE(metinler(bakiyeler(damgali)), (QStringList{"6", "10"}));
    }

    void mizan()
    {
        // The second amount is added with its own sign: 100 + (-250) = -150.
        QCOMPARE(mizan_bakiyesi(d("100.00"), d("-250.00")), Ondalik("-150.00"));
        QCOMPARE(mizan_bakiyesi(QVariant(), QVariant(QString())), Ondalik(0));
    }

    void dokunulmamis_satir()
    {
        using M = std::optional<QString>;
        // A preselected warehouse is a plain drop-down: not among the selections.
        QVERIFY(dokunulmamis_mi({M(), M(QStringLiteral("  ")), M(QString())}, {false, false}));
        // One text with content, or one true flag as in the next check, is enough to make the row
        // touched; missing, empty and blank texts are not.
        QVERIFY(!dokunulmamis_mi({M(), M(QStringLiteral("12,5"))}, {false}));
        QVERIFY(!dokunulmamis_mi({M(), M()}, {false, true}));
        QVERIFY(dokunulmamis_mi({}, {}));
    }
};

TARVELO_TEST_MAIN(ParaKurallariTesti)
#include "tst_para_kurallari.moc"
