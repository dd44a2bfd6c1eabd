// The sidebar menu: its order, the rights filter, the accordions driven by clicks and by
// `sec`, what each choice emits and ticks, the width limits and the footer.

#include "ceviri.h"
#include "kabuk/sidebar.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"

#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

using Yetkiler = std::optional<QSet<QString>>;

// The keys of the buttons a user may see, top to bottom (children come in the order they
// were built, each sub-menu right after its main entry).
QStringList gorunen_anahtarlar(Sidebar& menu)
{
    // isVisibleTo asks whether a button would show if the menu did, so it is false only when the
    // button or a parent below the menu was explicitly hidden. Entries in a closed accordion still
    // count, because their container is squeezed to height 0 rather than hidden.
    QStringList anahtarlar;
    for (QToolButton* b : menu.findChildren<QToolButton*>())
        if (b->isVisibleTo(&menu))
            anahtarlar << b->property("menuAnahtari").toString();
    return anahtarlar;
}

// Takes the first argument of each recorded emission, which is the menu key, in the order emitted.
QStringList yayilanlar(const QSignalSpy& casus)
{
    QStringList l;
    for (const QList<QVariant>& s : casus)
        l << s.at(0).toString();
    return l;
}

// The result is sorted, so expected lists must be alphabetical. A main key is a prefix of its
// sub-keys and therefore comes first, as in "alis", "alis.liste".
QStringList isaretliler(Sidebar& menu)
{
    QStringList l;
    for (QToolButton* b : menu.findChildren<QToolButton*>())
        if (b->isChecked())
            l << b->property("menuAnahtari").toString();
    l.sort();
    return l;
}

// Flattens MENU() so that each main key is followed directly by its sub-keys, the same order
// gorunen_anahtarlar reads from the widgets.
QStringList tum_anahtarlar()
{
    QStringList l;
    for (const MenuBolumu& b : MENU()) {
        l << b.anahtar;
        for (const MenuGirdisi& g : b.alt)
            l << g.anahtar;
    }
    return l;
}

} // namespace

// Each test builds its own Sidebar, so ticks and open accordions never carry over from one test to
// another. Q_OBJECT in a .cpp file needs the .moc include at the end.
class SidebarTesti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the other slots, so the sidebars are all built with the theme already
        // applied.
        tema::uygula(*qApp);
    }

    void menu_sirasi()
    {
        // Written out by hand because the other tests use tum_anahtarlar() as their expected
        // value. A deliberate change to the menu's order or keys has to be repeated here.
        const QStringList beklenen{
            "dashboard", "alis", "alis.yeni", "alis.liste", "satis", "satis.yeni", "satis.liste", "fisler", "stok",
            "stok.urunler", "stok.cop", "kasa", "raporlar", "raporlar.ekstre", "raporlar.mizan", "raporlar.parti",
            "raporlar.stok_ozeti", "raporlar.satis", "raporlar.alis", "raporlar.hareket", "tanimlar", "tanimlar.cari", "tanimlar.stok",
            "tanimlar.kasa", "tanimlar.sirket", "tanimlar.depo", "tanimlar.kullanici", "gunsonu", "ayarlar", "cikis"};
        QCOMPARE(tum_anahtarlar(), beklenen);

        Sidebar menu;
        // Only the height changes. The spare height is what separates the bottom entries from the
        // rest, and the 200 pixel check below relies on it.
        menu.resize(menu.width(), 1400);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // On screen (sub-menus are inside their closed containers, in the same order).
        QCOMPARE(gorunen_anahtarlar(menu), beklenen);
        // The leading spaces belong to the text: three on a main entry, two on a sub-entry.
        QCOMPARE(menu.dugme(QStringLiteral("dashboard"))->text(), QStringLiteral("   Ana ekran"));
        QCOMPARE(menu.dugme(QStringLiteral("raporlar.hareket"))->text(), QStringLiteral("  Stok hareketleri"));
        QCOMPARE(menu.dugme(QStringLiteral("cikis"))->objectName(), QStringLiteral("cikisbutonu"));
        // Since it cannot be checked, "cikis" never appears in what isaretliler returns.
        QVERIFY(!menu.dugme(QStringLiteral("cikis"))->isCheckable());
        QCOMPARE(menu.dugme(QStringLiteral("ayarlar"))->objectName(), QString());
        QCOMPARE(menu.dugme(QStringLiteral("kasa"))->objectName(), QStringLiteral("anamenu"));
        QCOMPARE(menu.dugme(QStringLiteral("stok.cop"))->objectName(), QStringLiteral("altmenu"));
        QCOMPARE(menu.dugme(QStringLiteral("ayarlar"))->height(), 40);
        QCOMPARE(menu.dugme(QStringLiteral("kasa"))->height(), 46);
        // An unknown or empty key gives a null pointer, so callers with an unverified key must
        // test the result.
        QCOMPARE(menu.dugme(QStringLiteral("kasa.yok")), nullptr);
        QCOMPARE(menu.dugme(QString()), nullptr);
        // "Ayarlar" and "Çıkış" sit at the bottom, far below "Gün Sonu".
        const int gunsonu = menu.dugme(QStringLiteral("gunsonu"))->mapTo(&menu, QPoint()).y();
        // mapTo turns both positions into the menu's own coordinates, so they can be subtracted
        // whichever parents the buttons have.
        const int ayarlar = menu.dugme(QStringLiteral("ayarlar"))->mapTo(&menu, QPoint()).y();
        QVERIFY2(ayarlar - gunsonu > 200, qPrintable(QStringLiteral("%1 %2").arg(gunsonu).arg(ayarlar)));
        // Built with "dashboard" ticked, nothing open.
        QCOMPARE(isaretliler(menu), QStringList{"dashboard"});
        QCOMPARE(menu.acik_akordeon(), QString());

        QCOMPARE(modul_rengi(QStringLiteral("fisler")), QStringLiteral("#5f5e5a"));
        QCOMPARE(modul_rengi(QStringLiteral("raporlar.mizan")), QStringLiteral("#3f7fa6"));
    }

    void yetkiler_data()
    {
        QTest::addColumn<Yetkiler>("yetkiler");
        QTest::addColumn<QStringList>("gorunen");
        // No value at all means no restriction, while an empty set, tested next, leaves just
        // "dashboard" and "cikis". The two must not be confused.
        QTest::newRow("sınırsız (null)") << Yetkiler() << tum_anahtarlar();
        QTest::newRow("boş liste") << Yetkiler(QSet<QString>()) << QStringList{"dashboard", "cikis"};
        // One main right brings all its sub-entries, and "gunsonu" appears too although the set
        // does not name it.
        QTest::newRow("yalnız raporlar")
            << Yetkiler(QSet<QString>{QStringLiteral("raporlar")})
            << QStringList{"dashboard", "raporlar", "raporlar.ekstre", "raporlar.mizan", "raporlar.parti",
                           "raporlar.stok_ozeti", "raporlar.satis", "raporlar.alis", "raporlar.hareket", "gunsonu", "cikis"};
        // Rights are not always menu keys: "masraf" shows "fisler", and "defter" adds no entry
        // here.
        QTest::newRow("masraf fişleri açar")
            << Yetkiler(QSet<QString>{QStringLiteral("masraf"), QStringLiteral("ayarlar"), QStringLiteral("defter")})
            << QStringList{"dashboard", "fisler", "ayarlar", "cikis"};
    }

    void yetkiler()
    {
        QFETCH(Yetkiler, yetkiler);
        QFETCH(QStringList, gorunen);
        Sidebar menu;
        menu.resize(menu.width(), 1400);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.yetkileri_uygula(yetkiler);
        QCOMPARE(gorunen_anahtarlar(menu), gorunen);
        // The static rule and the real buttons must agree for hidden keys as well as visible ones.
        for (const QString& a : tum_anahtarlar())
            QCOMPARE(Sidebar::menu_gorunur_mu(a, yetkiler), gorunen.contains(a));
        // Rights taken away again and given back: everything returns.
        menu.yetkileri_uygula(Yetkiler());
        QCOMPARE(gorunen_anahtarlar(menu), tum_anahtarlar());
    }

    // The steps share one menu and build on each other, so their order matters, as do the places
    // where the spy is cleared.
    void akordeonlar_tiklamayla()
    {
        Sidebar menu;
        menu.resize(menu.width(), 1400);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QSignalSpy casus(&menu, &Sidebar::secim_yapildi);

        // Opening "Alış" selects its first entry.
        QTest::mouseClick(menu.dugme(QStringLiteral("alis")), Qt::LeftButton);
        // The main key "alis" is not emitted, although its button gets ticked along with the
        // sub-entry.
        QCOMPARE(yayilanlar(casus), QStringList{"alis.yeni"});
        QCOMPARE(menu.acik_akordeon(), QStringLiteral("alis"));
        QCOMPARE(isaretliler(menu), (QStringList{"alis", "alis.yeni"}));
        QWidget* alis_kabi = menu.dugme(QStringLiteral("alis.yeni"))->parentWidget();
        // The container opens and closes through its maximum height. QTRY_COMPARE keeps processing
        // events until the value matches, as it may be reached only after the click has returned.
        QTRY_COMPARE(alis_kabi->maximumHeight(), alis_kabi->sizeHint().height());
        QVERIFY(menu.dugme(QStringLiteral("alis.liste"))->isVisible());

        QTest::mouseClick(menu.dugme(QStringLiteral("alis.liste")), Qt::LeftButton);
        QCOMPARE(yayilanlar(casus).last(), QStringLiteral("alis.liste"));
        QCOMPARE(isaretliler(menu), (QStringList{"alis", "alis.liste"}));

        // Opening "Stok" closes "Alış".
        casus.clear();
        QTest::mouseClick(menu.dugme(QStringLiteral("stok")), Qt::LeftButton);
        QCOMPARE(yayilanlar(casus), QStringList{"stok.urunler"});
        QCOMPARE(menu.acik_akordeon(), QStringLiteral("stok"));
        QCOMPARE(isaretliler(menu), (QStringList{"stok", "stok.urunler"}));
        QTRY_COMPARE(alis_kabi->maximumHeight(), 0);

        // A click on the open accordion's main button closes it and selects nothing.
        casus.clear();
        QTest::mouseClick(menu.dugme(QStringLiteral("stok")), Qt::LeftButton);
        QVERIFY(casus.isEmpty());
        QCOMPARE(menu.acik_akordeon(), QString());
        // Closing removes the main button's tick but keeps the sub-entry's, since the selection
        // itself has not changed.
        QCOMPARE(isaretliler(menu), QStringList{"stok.urunler"});
        QWidget* stok_kabi = menu.dugme(QStringLiteral("stok.urunler"))->parentWidget();
        QTRY_COMPARE(stok_kabi->maximumHeight(), 0);

        // A plain entry while an accordion is open closes it.
        QTest::mouseClick(menu.dugme(QStringLiteral("raporlar")), Qt::LeftButton);
        QCOMPARE(yayilanlar(casus), QStringList{"raporlar.ekstre"});
        casus.clear();
        QTest::mouseClick(menu.dugme(QStringLiteral("kasa")), Qt::LeftButton);
        QCOMPARE(yayilanlar(casus), QStringList{"kasa"});
        QCOMPARE(menu.acik_akordeon(), QString());
        QCOMPARE(isaretliler(menu), QStringList{"kasa"});

        // "Çıkış" emits and unticks everything.
        casus.clear();
        QTest::mouseClick(menu.dugme(QStringLiteral("cikis")), Qt::LeftButton);
        QCOMPARE(yayilanlar(casus), QStringList{"cikis"});
        QCOMPARE(isaretliler(menu), QStringList());
        // The main window puts the ticks back on the page that stayed, without a signal.
        menu.isaretle(QStringLiteral("kasa"));
        QCOMPARE(isaretliler(menu), QStringList{"kasa"});
        // The one emission is still the "cikis" click, which shows that isaretle added none.
        QCOMPARE(casus.size(), 1);
    }

    void sec_kullanicinin_tiklamalari_gibi()
    {
        Sidebar menu;
        QSignalSpy casus(&menu, &Sidebar::secim_yapildi);
        menu.sec(QStringLiteral("satis.liste"));
        // Opening a closed accordion first emits its first entry, then the requested key follows.
        // Receivers therefore see "satis.yeni" before "satis.liste".
        QCOMPARE(yayilanlar(casus), (QStringList{"satis.yeni", "satis.liste"}));
        QCOMPARE(menu.acik_akordeon(), QStringLiteral("satis"));
        QCOMPARE(isaretliler(menu), (QStringList{"satis", "satis.liste"}));
        // Within the open accordion only the key itself.
        casus.clear();
        menu.sec(QStringLiteral("satis.yeni"));
        QCOMPARE(yayilanlar(casus), QStringList{"satis.yeni"});
        // Another module's sub-key opens that accordion and closes this one.
        casus.clear();
        menu.sec(QStringLiteral("tanimlar.depo"));
        // Closing "satis" emits nothing; both signals come from the accordion being opened.
        QCOMPARE(yayilanlar(casus), (QStringList{"tanimlar.cari", "tanimlar.depo"}));
        QCOMPARE(menu.acik_akordeon(), QStringLiteral("tanimlar"));
        QCOMPARE(isaretliler(menu), (QStringList{"tanimlar", "tanimlar.depo"}));
        casus.clear();
        menu.sec(QStringLiteral("dashboard"));
        QCOMPARE(yayilanlar(casus), QStringList{"dashboard"});
        QCOMPARE(menu.acik_akordeon(), QString());
    }

    void genislik_ve_alt_bilgi()
    {
        Sidebar menu;
        const int g = Sidebar::gerekli_genislik();
        QVERIFY(g >= ASGARI_GENISLIK && g <= AZAMI_GENISLIK);
        QCOMPARE(menu.width(), g);
        // Equal minimum and maximum widths mean a layout cannot stretch or shrink the menu.
        QCOMPARE(menu.minimumWidth(), menu.maximumWidth());
        // The widest Turkish entry ("Kullanıcı kartları" at 14 pt) fits in its button.
        QToolButton* uzun = menu.dugme(QStringLiteral("tanimlar.kullanici"));
        // The label is measured in the theme's font at size 14, and 84 pixels are added before
        // comparing with the menu width. That width is capped at AZAMI_GENISLIK, so a longer label
        // can fail here.
        QVERIFY(QFontMetrics(tema::yazi_tipi(14)).horizontalAdvance(C("Kullanıcı kartları")) + 84 <= g);
        QVERIFY(uzun);
        auto* surum = menu.findChild<QLabel*>(QStringLiteral("surumsatiri"));
        QVERIFY(surum);
        QCOMPARE(surum->text(), UYGULAMA_ADI + QStringLiteral(" v") + SURUM);
        auto* haklar = menu.findChild<QLabel*>(QStringLiteral("haklarsatiri"));
        // The year is read at run time, so the check holds in later years without an edit.
        QVERIFY(haklar && haklar->text().contains(QString::number(QDate::currentDate().year())));
        // With the horizontal bar always off, no bar appears for an entry that is too wide, so the
        // width has to be sufficient.
        QVERIFY(menu.findChild<QScrollArea*>()->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
    }
};

TARVELO_TEST_MAIN(SidebarTesti)
#include "tst_sidebar.moc"
