// Where things are painted, left to right and right to left: the language grid's texts sit
// on the line-start side, a badge's extra room is on the badge's side, the combo arrow keeps
// its margin from the end edge, a filter date shows its whole year, the search list takes
// the row rule of its window, a ticked box shows a tick, and the sidebar at 1200 x 800 keeps
// "Ayarlar" and "Çıkış" in view while only an open group's entries take the focus. Each
// picture goes to the test output; each check reads the painted pixels.

#include "dil_destek.h"
#include "dil_secici.h"
#include "filtre_cubugu.h"
#include "ikon.h"
#include "kabuk/sidebar.h"
#include "search_box.h"
#include "tarih_alani.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QImage resim(QWidget* w, const QString& ad)
{
    const QImage r = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    r.save(QDir(test_destek::cikti_klasoru()).filePath(ad + QStringLiteral(".png")));
    return r;
}

// The box around the pixels that match `uyar`.
QRect kutusu(const QImage& r, const std::function<bool(QColor)>& uyar, const QRect& alan = {})
{
    const QRect a = alan.isNull() ? r.rect() : alan.intersected(r.rect());
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (uyar(r.pixelColor(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

bool koyu(QColor c)
{
    return c.lightness() < 110;
}

} // namespace

class YonKonumlariTesti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{{"_surum", "0.4.42"}}));
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
    }
    void cleanup() { test_destek::dile_gec(QStringLiteral("tr")); }

    void yonler_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("soldan saga") << QStringLiteral("tr");
        QTest::newRow("sagdan sola") << QStringLiteral("ar");
    }

    void dil_izgarasi_yazilari_satir_basinda_data() { yonler_data(); }
    void dil_izgarasi_yazilari_satir_basinda()
    {
        QFETCH(QString, dil);
        test_destek::dile_gec(dil);
        const bool rtl = dil == u"ar";
        DilIzgarasi izgara;
        izgara.resize(600, izgara.sizeHint().height());
        izgara.show();
        QVERIFY(QTest::qWaitForWindowExposed(&izgara));
        resim(&izgara, QStringLiteral("yon_dil_izgarasi_") + dil);
        QVERIFY(!izgara.dugmeler().isEmpty());
        for (QPushButton* d : izgara.dugmeler()) {
            const QImage r = d->grab().toImage();
            // Inside the border: the flag and the name.
            const QRect ic = r.rect().adjusted(4, 4, -4, -4);
            const QRect dolu = kutusu(r, [](QColor c) { return c.lightness() < 200; }, ic);
            QVERIFY(!dolu.isNull());
            const int bas_boslugu = rtl ? ic.right() - dolu.right() : dolu.left() - ic.left();
            const int son_boslugu = rtl ? dolu.left() - ic.left() : ic.right() - dolu.right();
            QVERIFY2(bas_boslugu < son_boslugu, qPrintable(d->text() + QStringLiteral(" %1 %2").arg(bas_boslugu).arg(son_boslugu)));
        }
    }

    void rozet_payi_rozet_tarafinda_data() { yonler_data(); }
    void rozet_payi_rozet_tarafinda()
    {
        QFETCH(QString, dil);
        test_destek::dile_gec(dil);
        const bool rtl = dil == u"ar";
        RozetliDugme d(QIcon(), QStringLiteral("Fiyat bekleyenler"));
        d.rozet_ayarla(100);
        d.resize(d.sizeHint());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QImage r = resim(&d, QStringLiteral("yon_rozet_") + dil);
        // The badge: saturated red-ish pixels; the text: dark ones outside it.
        const QRect rozet = kutusu(r, [](QColor c) { return c.saturation() > 120 && c.red() > 150 && c.green() < 120; });
        QVERIFY(!rozet.isNull());
        const QRect yazi = kutusu(r, koyu, QRect(0, rozet.bottom() + 1, r.width(), r.height()));
        QVERIFY(!yazi.isNull());
        // The badge is on the end side and the text stays clear of it.
        if (rtl) {
            QVERIFY2(rozet.center().x() < r.width() / 2, qPrintable(QString::number(rozet.center().x())));
            QVERIFY(yazi.left() > rozet.right() - 4);
        } else {
            QVERIFY2(rozet.center().x() > r.width() / 2, qPrintable(QString::number(rozet.center().x())));
            QVERIFY(yazi.right() < rozet.left() + 4);
        }
    }

    void kombo_oku_son_kenardan_uzak_data() { yonler_data(); }
    void kombo_oku_son_kenardan_uzak()
    {
        QFETCH(QString, dil);
        test_destek::dile_gec(dil);
        const bool rtl = dil == u"ar";
        QComboBox k;
        k.addItems({QStringLiteral("Nakit"), QStringLiteral("Kredi kartı")});
        k.resize(220, k.sizeHint().height());
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        const QImage r = resim(&k, QStringLiteral("yon_kombo_") + dil);
        // The arrow's grey (#6B7789), away from the text.
        auto ok = [](QColor c) { return qAbs(c.red() - 0x6B) < 24 && qAbs(c.green() - 0x77) < 24 && qAbs(c.blue() - 0x89) < 24; };
        const QRect alan = rtl ? QRect(0, 0, 60, r.height()) : QRect(r.width() - 60, 0, 60, r.height());
        const QRect ok_kutusu = kutusu(r, ok, alan);
        QVERIFY(!ok_kutusu.isNull());
        const int kenar = rtl ? ok_kutusu.left() : r.width() - 1 - ok_kutusu.right();
        // The arrow sits centred in its drop-down area, about 18 px from the end edge in
        // both directions (a margin on the arrow is not mirrored by Qt).
        QVERIFY2(kenar >= 14 && kenar <= 28, qPrintable(QString::number(kenar)));
    }

    void filtre_tarihi_yilini_gosterir_data() { yonler_data(); }
    void filtre_tarihi_yilini_gosterir()
    {
        QFETCH(QString, dil);
        test_destek::dile_gec(dil);
        FiltreCubugu cubuk({FiltreAlani{QStringLiteral("Tarih"), 0, QStringLiteral("tarih")}});
        cubuk.resize(900, cubuk.sizeHint().height());
        cubuk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cubuk));
        const QList<TarihAlani*> tarihler = cubuk.findChildren<TarihAlani*>();
        QVERIFY(!tarihler.isEmpty());
        for (TarihAlani* t : tarihler) {
            t->setDate(QDate(2024, 12, 28));
            t->clearFocus();
            if (QLineEdit* e = t->findChild<QLineEdit*>())
                e->deselect();
        }
        QCoreApplication::processEvents();
        resim(&cubuk, QStringLiteral("yon_filtre_tarihleri_") + dil);
        for (TarihAlani* t : tarihler) {
            QLineEdit* e = t->findChild<QLineEdit*>();
            QVERIFY(e);
            QVERIFY2(e->text().contains(QStringLiteral("2024")), qPrintable(e->text()));
            // The whole text fits the painted edit area.
            QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= e->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(e->fontMetrics().horizontalAdvance(e->text())).arg(e->width())));
            // The painted digits end before the drop-down.
            const QImage r = t->grab().toImage();
            const QRect yazi = kutusu(r, koyu, QRect(2, 2, r.width() - 4, r.height() - 4));
            QVERIFY(!yazi.isNull());
            QVERIFY2(yazi.width() >= e->fontMetrics().horizontalAdvance(e->text()) - 6,
                     qPrintable(QStringLiteral("%1 < %2").arg(yazi.width()).arg(e->fontMetrics().horizontalAdvance(e->text()))));
        }
    }

    void arama_listesi_pencerenin_satir_kuralini_alir()
    {
        QWidget pencere;
        pencere.setStyleSheet(QStringLiteral("QListView::item { padding: 6px 8px; }"));
        auto* l = new QVBoxLayout(&pencere);
        auto* kutu = new AranabilirKutu;
        l->addWidget(kutu);
        pencere.resize(420, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QList<QJsonObject> kayitlar;
        for (int i = 0; i < 6; ++i)
            kayitlar << QJsonObject{{"id", i}, {"etiket", QStringLiteral("Elma %1").arg(i)}};
        kutu->kayitlari_ayarla(kayitlar);
        kutu->setFocus();
        QTest::keyClicks(kutu, QStringLiteral("elma"));
        QTRY_VERIFY(kutu->liste()->isVisible());
        QCOMPARE(kutu->liste()->window(), kutu->liste());   // still a popup of its own
        QCOMPARE(kutu->liste()->parentWidget(), &pencere);
        // The rows are as tall as those of a list inside the window (14 px without the rule).
        auto* ic_liste = new QListView(&pencere);
        ic_liste->setModel(kutu->liste()->model());
        l->addWidget(ic_liste);
        ic_liste->show();
        QCoreApplication::processEvents();
        const int satir = kutu->liste()->visualRect(kutu->liste()->model()->index(0, 0)).height();
        const int ic_satir = ic_liste->visualRect(ic_liste->model()->index(0, 0)).height();
        QVERIFY2(satir == ic_satir && satir >= 24, qPrintable(QStringLiteral("%1 / %2").arg(satir).arg(ic_satir)));
        resim(kutu->liste(), QStringLiteral("yon_arama_listesi"));
        kutu->liste()->hide();
    }

    void isaretli_kutuda_tik()
    {
        QCheckBox k(QStringLiteral("Beni hatırla"));
        k.setChecked(true);
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        const QImage r = resim(&k, QStringLiteral("yon_isaretli_kutu"));
        // The blue square, and white pixels inside it: the tick.
        const QRect mavi = kutusu(r, [](QColor c) { return c.blue() > 150 && c.red() < 80; });
        QVERIFY(!mavi.isNull());
        const QRect beyaz = kutusu(r, [](QColor c) { return c.lightness() > 235; }, mavi.adjusted(3, 3, -3, -3));
        QVERIFY2(!beyaz.isNull() && beyaz.width() >= 4 && beyaz.height() >= 3, "no tick in the ticked box");
    }

    void kenar_menusu_1200x800_data() { yonler_data(); }
    void kenar_menusu_1200x800()
    {
        QFETCH(QString, dil);
        test_destek::dile_gec(dil);
        QWidget pencere;
        auto* l = new QHBoxLayout(&pencere);
        l->setContentsMargins(0, 0, 0, 0);
        auto* menu = new Sidebar;
        l->addWidget(menu);
        l->addStretch(1);
        pencere.resize(1200, 800);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // Every closed group's entries are out of the Tab chain.
        auto acik_olmayan_odaklanabilir = [&] {
            int n = 0;
            for (QToolButton* d : menu->findChildren<QToolButton*>(QStringLiteral("altmenu")))
                if (d->focusPolicy() != Qt::NoFocus && !d->isVisibleTo(&pencere))
                    ++n;
            return n;
        };
        QCOMPARE(acik_olmayan_odaklanabilir(), 0);
        // The tallest group open.
        QString en_uzun;
        int en_cok = 0;
        for (const QString& anahtar : {QStringLiteral("raporlar"), QStringLiteral("tanimlar"), QStringLiteral("stok")}) {
            int n = 0;
            for (QToolButton* d : menu->findChildren<QToolButton*>(QStringLiteral("altmenu")))
                if (menu_modulu(d->property("menuAnahtari").toString()) == anahtar)
                    ++n;
            if (n > en_cok) {
                en_cok = n;
                en_uzun = anahtar;
            }
        }
        QVERIFY(en_cok > 0);
        QTest::mouseClick(menu->dugme(en_uzun), Qt::LeftButton);
        QTest::qWait(400);   // the opening slide
        QCoreApplication::processEvents();
        const QImage r = resim(&pencere, QStringLiteral("yon_kenar_menusu_") + dil);
        for (const QString& anahtar : {QStringLiteral("ayarlar"), QStringLiteral("cikis")}) {
            QToolButton* d = menu->dugme(anahtar);
            QVERIFY(d);
            const QRect yer(d->mapTo(&pencere, QPoint(0, 0)), d->size());
            QVERIFY2(pencere.rect().contains(yer), qPrintable(anahtar));
            QVERIFY(d->isVisible() && !d->visibleRegion().isEmpty());
            // Its text is painted there.
            QVERIFY(!kutusu(r, [](QColor c) { return c.lightness() < 140; }, yer.adjusted(8, 8, -8, -8)).isNull());
        }
        // The open group's entries take the focus, the others still do not.
        int acik_odak = 0;
        for (QToolButton* d : menu->findChildren<QToolButton*>(QStringLiteral("altmenu")))
            if (menu_modulu(d->property("menuAnahtari").toString()) == en_uzun && d->focusPolicy() != Qt::NoFocus)
                ++acik_odak;
        QCOMPARE(acik_odak, en_cok);
        QCOMPARE(acik_olmayan_odaklanabilir(), 0);
        // Closing it again takes its entries out of the chain.
        QTest::mouseClick(menu->dugme(en_uzun), Qt::LeftButton);
        QTest::qWait(400);
        for (QToolButton* d : menu->findChildren<QToolButton*>(QStringLiteral("altmenu")))
            QCOMPARE(d->focusPolicy(), Qt::NoFocus);
    }
};

TARVELO_TEST_MAIN(YonKonumlariTesti)
#include "tst_yon_konumlari.moc"
