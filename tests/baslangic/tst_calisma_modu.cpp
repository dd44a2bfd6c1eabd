// The run mode (command-line flags over the stored face) and the automatic display scale:
// its factor rule, what it does to QT_SCALE_FACTOR before the application exists, the
// measurement after it and the one restart.

#include "calisma_modu.h"
#include "gorunum_olcegi.h"
#include "kabuk/terminal_secimi.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QtTest>

#include <optional>
#include <thread>

namespace {

// These tests drive the run mode and display scale functions through the two places they read
// from: the local settings store and the process environment. Both outlive a single test function,
// so the outcome of each check depends on init() having emptied them first. The data-driven tests
// put a row's stored values and environment in place, call the function, then read the store or
// the environment back to see what was changed. The later tests run several steps in sequence,
// where each step relies on the value the previous one left behind.
const QString MOD = QString::fromLatin1(anahtar::KURULUM_MODU);

// An empty optional deletes the key instead of writing an empty string, so a row can tell "never
// stored" from "stored but unusable".
void olcek_ayari(const char* anahtar_, const std::optional<QString>& deger)
{
    if (deger)
        yerel_ayarlar::yaz(OLCEK_ALANI, QString::fromLatin1(anahtar_), *deger);
    else
        yerel_ayarlar::sil(OLCEK_ALANI, QString::fromLatin1(anahtar_));
}

// The explicit check is needed because qEnvironmentVariable() alone returns a QString for an unset
// variable too, and the rows must tell unset from set.
std::optional<QString> ortam()
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return std::nullopt;
    return qEnvironmentVariable("QT_SCALE_FACTOR");
}

} // namespace

// Lets a data column carry an optional, so that nullopt and an empty string remain two different
// inputs.
Q_DECLARE_METATYPE(std::optional<QString>)

class CalismaModuTesti : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before every test function and again before every data row, so a row that
    // stores nothing really starts with nothing stored, even after a row that failed halfway.
    void init()
    {
        yerel_ayarlar::fabrika_ayarlari();
        qunsetenv("QT_SCALE_FACTOR");
        baslangic_argumanlarini_ayarla({});
    }

    void mod_tablosu_data()
    {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<std::optional<QString>>("kayitli");
        QTest::addColumn<QString>("mod");
        // Flags match after trimming and without regard to case, but only as whole arguments: the
        // last row shows that "--kasiyerr" and "-ka" count for nothing.
        QTest::newRow("ikisi de, buyuk harf ve bosluk") << QStringList{" --KASIYER ", "-A"} << std::optional<QString>() << "kasiyer";
        QTest::newRow("ana once yazilsa da kasiyer kazanir") << QStringList{"--ana", " -k"} << std::optional<QString>() << "kasiyer";
        QTest::newRow("bayrak yok, kayit yok") << QStringList{} << std::optional<QString>() << "ana";
        QTest::newRow("bayrak yok, kasiyer kayitli") << QStringList{"--olcek-kuruldu"} << std::optional<QString>("kasiyer") << "kasiyer";
        QTest::newRow("ana bayragi kayitli kasiyeri degistirmez") << QStringList{"--ana"} << std::optional<QString>("kasiyer") << "ana";
        QTest::newRow("-K") << QStringList{"-K"} << std::optional<QString>("ana") << "kasiyer";
        QTest::newRow("bos kayit ana sayilir") << QStringList{} << std::optional<QString>("") << "ana";
        QTest::newRow("bayraga benzeyen baska arguman") << QStringList{"--kasiyerr", "-ka"} << std::optional<QString>() << "ana";
    }
    void mod_tablosu()
    {
        QFETCH(QStringList, argumanlar);
        QFETCH(std::optional<QString>, kayitli);
        QFETCH(QString, mod);
        // The face is written straight to the store, not through calisma_modunu_ayarla(), because
        // that function refuses the empty value one of the rows needs.
        if (kayitli)
            yerel_ayarlar::yaz(ISTEMCI_ALANI, MOD, *kayitli);
        QCOMPARE(calisma_modu(argumanlar), mod);
        // The overload without parameters works on the list handed over here, and must agree with
        // the one given the same list directly.
        baslangic_argumanlarini_ayarla(argumanlar);
        QCOMPARE(calisma_modu(), mod);
        // A flag never rewrites the stored face.
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, MOD), kayitli);
        // Only a mode flag settles the choice, whatever is stored: with "--olcek-kuruldu" and a
        // stored "kasiyer" the mode is "kasiyer", yet a choice is still required.
        QCOMPARE(secim_gerekli(argumanlar), !bayraktaki_mod(argumanlar).has_value());
    }

    void kayitli_mod_her_okumada_okunur()
    {
        QCOMPARE(calisma_modu(), QStringLiteral("ana"));
        calisma_modunu_ayarla(QStringLiteral("kasiyer"));
        QCOMPARE(calisma_modu(), QStringLiteral("kasiyer"));
        QCOMPARE(kayitli_mod(), QStringLiteral("kasiyer"));
        // Other threads (background jobs sending requests) see the change too, and a reset.
        QString baska_is_parcacigi;
        // join() comes before the comparison, so the captured string is no longer being written
        // when it is read.
        std::thread([&] { baska_is_parcacigi = calisma_modu(); }).join();
        QCOMPARE(baska_is_parcacigi, QStringLiteral("kasiyer"));
        yerel_ayarlar::fabrika_ayarlari();
        QCOMPARE(calisma_modu(), QStringLiteral("ana"));
        QCOMPARE(mod_bayragi(QStringLiteral("kasiyer")), QStringLiteral("--kasiyer"));
        QCOMPARE(mod_bayragi(QStringLiteral("ana")), QStringLiteral("--ana"));
    }

    void gecersiz_mod_saklanmaz_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::newRow("x") << "x";
        QTest::newRow("bos") << "";
        QTest::newRow("buyuk harf") << "KASIYER";
    }
    // A valid face is stored first, so the last check can show that the refused value neither
    // replaced nor cleared it. "KASIYER" is refused here although the flags accept capitals.
    void gecersiz_mod_saklanmaz()
    {
        QFETCH(QString, deger);
        calisma_modunu_ayarla(QStringLiteral("kasiyer"));
        try {
            calisma_modunu_ayarla(deger);
            QFAIL("an invalid face was stored");
        } catch (const std::invalid_argument& h) {
            QCOMPARE(QString::fromUtf8(h.what()), QStringLiteral("Mod yalnızca 'ana' veya 'kasiyer' olabilir."));
        }
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, MOD), std::optional<QString>("kasiyer"));
    }

    void terminal_secimi_gerekli_mi_data()
    {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<bool>("gerekli");
        QTest::newRow("-K") << QStringList{"-K"} << false;
        QTest::newRow(" --ana ") << QStringList{" --ana "} << false;
        QTest::newRow("yalniz olcek bayragi") << QStringList{"--olcek-kuruldu"} << true;
        QTest::newRow("hic") << QStringList{} << true;
    }
    void terminal_secimi_gerekli_mi()
    {
        QFETCH(QStringList, argumanlar);
        QFETCH(bool, gerekli);
        QCOMPARE(secim_gerekli(argumanlar), gerekli);
    }

    // ---- Display scale ----

    void gereken_carpan_data()
    {
        // The expected values fit 0.98 times the smaller of width/layout width and height/layout
        // height, held between 0.85 and 0.95. With no stored layout 2030x641 is used: 1880 * 0.98
        // / 2030 = 0.9076, shown as 0.908.
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<std::optional<QString>>("yerlesim");
        QTest::addColumn<QString>("carpan");
        QTest::newRow("1880x1000, tasarim boyu") << 1880 << 1000 << std::optional<QString>() << "0.908";
        QTest::newRow("genis ekran tavanda kalir") << 1920 << 1040 << std::optional<QString>("1668x641") << "0.950";
        QTest::newRow("dar ekran tabanda kalir") << 1368 << 870 << std::optional<QString>("1668x641") << "0.850";
        // Here the height decides: 600 * 0.98 / 641 = 0.917, while the width alone would give
        // 1.41.
        QTest::newRow("alcak ekran") << 2400 << 600 << std::optional<QString>("1668x641") << "0.917";
        // A stored layout that is too small or cannot be parsed falls back to 2030x641. If 700x500
        // were used, the result would be the 0.950 ceiling instead.
        QTest::newRow("700x500 yok sayilir") << 1880 << 1000 << std::optional<QString>("700x500") << "0.908";
        QTest::newRow("bozuk yerlesim") << 1880 << 1000 << std::optional<QString>("1668 x 641") << "0.908";
        QTest::newRow("olcu yok") << 0 << 1000 << std::optional<QString>() << "0.950";
    }
    void gereken_carpan()
    {
        QFETCH(int, genislik);
        QFETCH(int, yukseklik);
        QFETCH(std::optional<QString>, yerlesim);
        QFETCH(QString, carpan);
        olcek_ayari(anahtar::GORUNUM_OLCEGI_YERLESIM, yerlesim);
        QCOMPARE(QString::number(gorunum_olcegi::gereken_carpan(genislik, yukseklik), 'f', 3), carpan);
    }

    // One side too small is enough to refuse the whole measurement: nothing is written, and the
    // reader keeps returning the default 2030x641.
    void yerlesim_kaydi()
    {
        gorunum_olcegi::yerlesimi_kaydet(799, 641);
        gorunum_olcegi::yerlesimi_kaydet(1668, 399);
        QVERIFY(!yerel_ayarlar::var_mi(OLCEK_ALANI, QString::fromLatin1(anahtar::GORUNUM_OLCEGI_YERLESIM)));
        QCOMPARE(gorunum_olcegi::olculen_yerlesim(), std::make_pair(2030, 641));
        gorunum_olcegi::yerlesimi_kaydet(1668, 641);
        QCOMPARE(yerel_ayarlar::metin(OLCEK_ALANI, QString::fromLatin1(anahtar::GORUNUM_OLCEGI_YERLESIM)),
                 std::optional<QString>("1668x641"));
        QCOMPARE(gorunum_olcegi::olculen_yerlesim(), std::make_pair(1668, 641));
    }

    void basta_uygula_data()
    {
        QTest::addColumn<QString>("yuz");
        QTest::addColumn<std::optional<QString>>("secim");
        QTest::addColumn<std::optional<QString>>("olculen");
        QTest::addColumn<std::optional<QString>>("ortamdaki");
        QTest::addColumn<bool>("olcum_gerekli");
        QTest::addColumn<std::optional<QString>>("sonra");
        const std::optional<QString> yok;
        QTest::newRow("ilk baslangic") << "ana" << yok << yok << std::optional<QString>("1.3") << true << std::optional<QString>("1.3");
        // 0.700 lies under the 0.85 floor, so it is treated like no measurement at all and a new
        // one is asked for.
        QTest::newRow("0.700 olcum sayilmaz") << "ana" << yok << std::optional<QString>("0.700") << yok << true << yok;
        QTest::newRow("okunmayan olcum") << "ana" << yok << std::optional<QString>("abc") << yok << true << yok;
        // Qt paints nothing below a ratio of 1, so a factor below 1 is stored, not applied.
        QTest::newRow("olculmus 0.908") << "ana" << yok << std::optional<QString>("0.908") << std::optional<QString>("1.3") << false << yok;
        QTest::newRow("secim 0.90") << "ana" << std::optional<QString>("0.90") << yok << std::optional<QString>("0.9") << false << yok;
        QTest::newRow("secim 1.00") << "ana" << std::optional<QString>("1.00") << yok << std::optional<QString>("1.2") << false << yok;
        // A stored choice out of range is not clamped to 0.85; it counts as automatic, and without
        // a measurement that means measuring.
        QTest::newRow("0.80 otomatik sayilir") << "ana" << std::optional<QString>("0.80") << yok << yok << true << yok;
        // For the cashier face the variable stays as the environment had it, and no measurement is
        // requested even when none is stored.
        QTest::newRow("kasiyer dokunmaz") << "kasiyer" << yok << std::optional<QString>("0.908") << std::optional<QString>("1.25") << false << std::optional<QString>("1.25");
        QTest::newRow("kasiyer olcumsuz de") << "kasiyer" << yok << yok << yok << false << yok;
    }
    void basta_uygula()
    {
        QFETCH(QString, yuz);
        QFETCH(std::optional<QString>, secim);
        QFETCH(std::optional<QString>, olculen);
        QFETCH(std::optional<QString>, ortamdaki);
        QFETCH(bool, olcum_gerekli);
        QFETCH(std::optional<QString>, sonra);
        olcek_ayari(anahtar::GORUNUM_OLCEGI, secim);
        olcek_ayari(anahtar::GORUNUM_OLCEGI_OLCULEN, olculen);
        if (ortamdaki)
            qputenv("QT_SCALE_FACTOR", ortamdaki->toLatin1());
        // The return value says whether a measurement is still needed; the effect on the
        // environment is checked separately, after the call.
        QCOMPARE(gorunum_olcegi::basta_uygula(yuz), olcum_gerekli);
        QCOMPARE(ortam(), sonra);
        qunsetenv("QT_SCALE_FACTOR");
    }

    // The order matters: the measured 0.87 is stored first and stays there, so the later 0.95
    // shows that a manual choice outranks it. Manual choices also have a higher ceiling, 1.2
    // against 0.95 for the automatic factor.
    void secim_ve_uygulanacak_carpan()
    {
        QCOMPARE(gorunum_olcegi::secim(), QStringLiteral("otomatik"));
        QVERIFY(!gorunum_olcegi::uygulanacak_carpan());
        olcek_ayari(anahtar::GORUNUM_OLCEGI_OLCULEN, QStringLiteral("0.870"));
        QCOMPARE(gorunum_olcegi::uygulanacak_carpan(), std::optional<double>(0.87));
        olcek_ayari(anahtar::GORUNUM_OLCEGI, QStringLiteral("0.95"));
        QCOMPARE(gorunum_olcegi::secim(), QStringLiteral("0.95"));
        QCOMPARE(gorunum_olcegi::uygulanacak_carpan(), std::optional<double>(0.95));
        QCOMPARE(gorunum_olcegi::sinirla(0.5), 0.85);
        QCOMPARE(gorunum_olcegi::sinirla(1.5, gorunum_olcegi::ELLE_TAVAN), 1.2);
    }

    // The steps build on each other through QT_SCALE_FACTOR: a restart is judged by comparing the
    // factor the next start would run at with the one in force now, which is 1.0 when the variable
    // is unset.
    void olcup_kaydet_olceksiz_alani_kullanir()
    {
        // First start: nothing in force.
        QCOMPARE(QString::number(gorunum_olcegi::olcup_kaydet(1880, 1000), 'f', 3), QStringLiteral("0.908"));
        QCOMPARE(yerel_ayarlar::metin(OLCEK_ALANI, QString::fromLatin1(anahtar::GORUNUM_OLCEGI_OLCULEN)),
                 std::optional<QString>("0.908"));
        // Below what Qt can paint: stored, never put in force, so no restart for it.
        QVERIFY(!gorunum_olcegi::yeniden_baslatilmali(0.9076, {}));
        QCOMPARE(gorunum_olcegi::yururluge_girecek_carpan(0.9076), 1.0);
        QCOMPARE(gorunum_olcegi::yururluge_girecek_carpan(1.0005), 1.0);
        QCOMPARE(gorunum_olcegi::yururluge_girecek_carpan(1.1), 1.1);
        // A factor the next start would apply restarts, unless the flag is there.
        QVERIFY(gorunum_olcegi::yeniden_baslatilmali(1.1, {}));
        // The flag marks a copy that has already been restarted for the scale, which keeps a
        // factor that still differs from causing restarts without end.
        QVERIFY(!gorunum_olcegi::yeniden_baslatilmali(1.1, {QStringLiteral("--ana"), gorunum_olcegi::BAYRAK}));

        // A start under 0.908 reports 2070x1101 scaled pixels: 1879x999 unscaled, not a
        // smaller factor at every start.
        qputenv("QT_SCALE_FACTOR", "0.908");
        QCOMPARE(gorunum_olcegi::gecerli_carpan(), 0.908);
        // 1879 * 0.98 / 2030 = 0.9071, so the result stays next to the earlier 0.908.
        QCOMPARE(QString::number(gorunum_olcegi::olcup_kaydet(2070, 1101), 'f', 3), QStringLiteral("0.907"));
        // 0.907 would not be put in force: the next start runs at 1.0, not at 0.908.
        QVERIFY(gorunum_olcegi::yeniden_baslatilmali(0.907, {}));
        QVERIFY(!gorunum_olcegi::yeniden_baslatilmali(0.907, {gorunum_olcegi::BAYRAK}));
        // A value that is not a number counts as 1.0, the same as no variable.
        qputenv("QT_SCALE_FACTOR", "kirik");
        QCOMPARE(gorunum_olcegi::gecerli_carpan(), 1.0);
        qunsetenv("QT_SCALE_FACTOR");
        // Small differences from the factor in force are tolerated: 0.005 does not justify a
        // restart, 0.011 does.
        QVERIFY(!gorunum_olcegi::yeniden_baslatilmali(1.005, {}));
        QVERIFY(gorunum_olcegi::yeniden_baslatilmali(1.011, {}));
        // Running at a factor Qt paints, a new one below it means a start at 1.0: restart.
        qputenv("QT_SCALE_FACTOR", "1.100");
        QVERIFY(gorunum_olcegi::yeniden_baslatilmali(0.9, {}));
        qunsetenv("QT_SCALE_FACTOR");
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it, or the
// Q_OBJECT members would have no definitions.
TARVELO_TEST_MAIN(CalismaModuTesti)
#include "tst_calisma_modu.moc"
