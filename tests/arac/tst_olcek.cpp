/*
 * Checks that windows, tables, scroll areas and stacked pages get sizes that suit the screen they
 * are on. main describes two screens in a file and starts the offscreen platform with it, so the
 * tests can compare against fixed numbers. Some tests call the sizing functions and read the
 * result at once. Others show a window and wait, because the fit to the screen comes some time
 * after the window appears.
 */
#include "ceviri.h"
#include "olcek.h"
#include "tema.h"
#include "test_destek.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Two side-by-side screens of the offscreen platform: 1000 x 700 at (0, 0) and
// 800 x 600 at (1000, 0). Windows get frame margins, as under a window manager.
class OlcekTesti : public QObject
{
    Q_OBJECT

    static QScreen* ikinci()
    {
        // Null when there is one screen. initTestCase checks the count first, and QtTest runs no
        // test function after it fails, so the tests can use the result unchecked.
        const auto ekranlar = QGuiApplication::screens();
        return ekranlar.size() > 1 ? ekranlar[1] : nullptr;
    }

    // Without a parent the table belongs to the caller, which is why the tests delete it at their
    // end.
    static QTableWidget* tablo(QWidget* ebeveyn = nullptr)
    {
        auto* t = new QTableWidget(3, 2, ebeveyn);
        t->setHorizontalHeaderLabels({QStringLiteral("Ad"), QStringLiteral("Tutar")});
        return t;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
    }

    void alan_pencerenin_ekrani()
    {
        // Without a window the area is that of the first screen.
        QCOMPARE(olcek::kullanilabilir_alan(), QRect(0, 0, 1000, 700));
        QWidget w;
        w.setScreen(ikinci());
        w.move(1100, 50);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window stands at x = 1100, inside the second screen's 1000 to 1799, and the answer
        // must change with it.
        QCOMPARE(olcek::kullanilabilir_alan(&w), QRect(1000, 0, 800, 600));
    }

    void sigdir_ve_sinirla()
    {
        QDialog d;
        // Each direction is limited by itself: 1600 comes down to the screen's 1000 while 300
        // stays. In the next call 400 stays and 5000 becomes 700.
        olcek::pencereyi_sigdir(&d, 1600, 300);
        QCOMPARE(d.size(), QSize(1000, 300));
        olcek::pencereyi_sigdir(&d, 400, 5000);
        QCOMPARE(d.size(), QSize(400, 700));
        olcek::pencereyi_sinirla(&d);
        QCOMPARE(d.maximumSize(), QSize(1000, 700));
        // A lasting ceiling: growing content cannot push it further.
        auto* l = new QVBoxLayout(&d);
        auto* buyuk = new QLabel(QStringLiteral("büyük"));
        buyuk->setMinimumSize(1500, 1500);
        l->addWidget(buyuk);
        // The content asks for 1500 in both directions and the resize for 2000; the maximum size
        // set above must win over both.
        d.resize(2000, 2000);
        QVERIFY(d.width() <= 1000 && d.height() <= 700);
    }

    void satir_yuksekligi_editoru_sigdirir()
    {
        QTableWidget* t = tablo();
        const int y = olcek::satir_yuksekligi(t);
        QFont editor = t->font();
        editor.setPixelSize(13);
        // The row must hold the cell text and also an editor with 13 pixel text, so the taller
        // font counts, plus 18. With font heights of 16 and 15 the row is 34.
        QCOMPARE(y, std::max(QFontMetrics(t->font()).height(), QFontMetrics(editor).height()) + 18);
        QFont buyuk = t->font();
        buyuk.setPixelSize(30);
        t->setFont(buyuk);
        // At 30 pixels the table's own font is the taller one and the editor's no longer matters.
        // It also shows that the height is worked out anew from the current font.
        QCOMPARE(olcek::satir_yuksekligi(t), QFontMetrics(buyuk).height() + 18);
        delete t;
    }

    void en_az_satir_data()
    {
        QTest::addColumn<bool>("baslik_gizli");
        // Zero stands for no upper limit.
        QTest::addColumn<int>("azami");
        QTest::addColumn<int>("satir");
        QTest::newRow("header shown") << false << 0 << 4;
        QTest::newRow("header hidden") << true << 0 << 4;
        QTest::newRow("six rows") << false << 0 << 6;
        QTest::newRow("capped at 100 px") << false << 100 << 4;
    }

    void en_az_satir()
    {
        QFETCH(bool, baslik_gizli);
        QFETCH(int, azami);
        QFETCH(int, satir);
        QTableWidget* t = tablo();
        t->horizontalHeader()->setHidden(baslik_gizli);
        if (azami > 0)
            t->setMaximumHeight(azami);
        // The maximum height is set before this call, which must respect a limit that is already
        // there.
        olcek::en_az_satir(t, satir);
        const int r = olcek::satir_yuksekligi(t);
        int baslik = 0;
        // The table is never shown, so its header may still have no height; one row height then
        // takes its place.
        if (!baslik_gizli)
            baslik = t->horizontalHeader()->height() > 0 ? t->horizontalHeader()->height() : r;
        // With a header of 30, four rows of 34 and a frame of 1 this is 30 + 136 + 2 = 168. The
        // row limited to 100 pixels then expects 100.
        int beklenen = baslik + satir * r + 2 * t->frameWidth();
        if (azami > 0)
            beklenen = std::min(beklenen, azami);
        QCOMPARE(t->minimumHeight(), beklenen);
        if (azami > 0)
            QVERIFY(t->minimumHeight() <= 100);
        delete t;
    }

    void kaydirma_alani()
    {
        QWidget ebeveyn;
        auto* icerik = new QLabel(QStringLiteral("içerik"));
        // The content has no parent before the call. Afterwards the area owns it and the parent
        // owns the area, so both go when the parent leaves its scope.
        QScrollArea* a = olcek::kaydirilabilir(icerik, &ebeveyn);
        QCOMPARE(a->parent(), &ebeveyn);
        QCOMPARE(a->widget(), icerik);
        QVERIFY(a->widgetResizable());
        QCOMPARE(a->frameShape(), QFrame::NoFrame);
        QCOMPARE(a->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(a->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    void yigin_gecerli_sayfaya_gore()
    {
        QStackedWidget y;
        auto* dar = new QWidget;
        dar->setMinimumSize(100, 100);
        // Wide through its content, as a page is.
        auto* genis = new QWidget;
        auto* gl = new QVBoxLayout(genis);
        auto* icerik = new QWidget;
        // The minimum is set on an inner widget because a minimum set on the page itself would
        // count in the stack even with an Ignored policy.
        icerik->setMinimumSize(900, 100);
        gl->addWidget(icerik);
        genis->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        y.addWidget(dar);
        y.addWidget(genis);
        olcek::yalniz_gecerli_sayfa_olculsun(&y);
        // The first page added is the current one, so the wide page behind it must not count in
        // the width.
        QCOMPARE(genis->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QVERIFY(y.minimumSizeHint().width() < 900);
        y.setCurrentIndex(1);
        // Changing the page touches the horizontal policy alone: the vertical Fixed set above must
        // survive both switches.
        QCOMPARE(genis->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(dar->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QVERIFY(y.minimumSizeHint().width() >= 900);
        QVERIFY(genis->minimumSizeHint().width() >= 900);
        // A page added later is remembered when first seen.
        auto* sonra = new QWidget;
        sonra->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
        y.addWidget(sonra);
        y.setCurrentWidget(sonra);
        // Maximum is not the default policy, so this shows that the page's own value was kept and
        // not replaced by a common one.
        QCOMPARE(sonra->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
        y.setCurrentIndex(0);
        QCOMPARE(sonra->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        y.setCurrentWidget(sonra);
        QCOMPARE(sonra->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    }

    // The main window asks for this before it adds its pages: a wide page added behind the
    // first one must not make the stack wider on the first view.
    void yigin_sonradan_eklenen_sayfalar()
    {
        QStackedWidget y;
        olcek::yalniz_gecerli_sayfa_olculsun(&y);
        auto* ilk = new QWidget;
        ilk->setMinimumSize(100, 100);
        auto* genis = new QWidget;
        auto* gl = new QVBoxLayout(genis);
        auto* icerik = new QWidget;
        icerik->setMinimumSize(900, 100);
        gl->addWidget(icerik);
        y.addWidget(ilk);
        y.addWidget(genis);
        QCOMPARE(y.currentWidget(), ilk);
        // No page is switched between the adding and this check, so being added behind the current
        // page must be enough.
        QCOMPARE(genis->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QVERIFY2(y.minimumSizeHint().width() < 900, qPrintable(QString::number(y.minimumSizeHint().width())));
        y.setCurrentWidget(genis);
        QVERIFY(y.minimumSizeHint().width() >= 900);
    }

    void uzun_pencere_ekrana_girer_data()
    {
        QTest::addColumn<int>("ekran_no");
        QTest::addColumn<int>("en_az");
        QTest::newRow("first screen") << 0 << 300;
        QTest::newRow("second screen") << 1 << 300;
        // A minimum taller than the screen is lowered so that the frame fits.
        QTest::newRow("minimum above the area") << 0 << 900;
    }

    void uzun_pencere_ekrana_girer()
    {
        QFETCH(int, ekran_no);
        QFETCH(int, en_az);
        QScreen* ekran = QGuiApplication::screens()[ekran_no];
        const QRect alan = ekran->availableGeometry();
        QDialog d;
        d.setScreen(ekran);
        d.setMinimumHeight(en_az);
        // 1200 is taller than either screen, and the window starts 100 below the top, so it must
        // shrink and also move up.
        d.resize(400, 1200);
        d.move(alan.left() + 100, alan.top() + 100);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The fit follows the showing, so the position is polled for up to two seconds instead of
        // being read once.
        QTRY_VERIFY_WITH_TIMEOUT(alan.contains(d.frameGeometry()), 2000);
        QCOMPARE(d.screen(), ekran);
        // As tall as the area less the title bar and borders.
        QCOMPARE(d.frameGeometry().height(), alan.height());
        QVERIFY(d.height() < alan.height());
        QCOMPARE(d.width(), 400);
    }

    void sagdan_tasan_sola_kayar()
    {
        QWidget w;
        w.resize(300, 200);
        w.move(760, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(olcek::kullanilabilir_alan(&w).contains(w.frameGeometry()), 2000);
        QCOMPARE(w.size(), QSize(300, 200));
        // The window would reach from 760 to 1060, past the screen's 1000. QRect::right() is left
        // + width - 1, so the last column inside is 999.
        QCOMPARE(w.frameGeometry().right(), 999);
        QCOMPARE(w.frameGeometry().top(), 100);
    }

    void dokunulmayanlar()
    {
        // A popup and a tooltip window are placed by their owners.
        QWidget acilir(nullptr, Qt::Popup);
        acilir.resize(200, 200);
        acilir.move(950, 650);
        acilir.show();
        QWidget ipucu(nullptr, Qt::ToolTip);
        ipucu.resize(200, 50);
        ipucu.move(900, 680);
        ipucu.show();
        // A maximized window is the window manager's.
        QWidget buyuk;
        buyuk.resize(300, 300);
        buyuk.move(900, 600);
        buyuk.showMaximized();
        QCoreApplication::processEvents();
        // The positions are read after the windows are up. The wait that follows gives a late fit
        // time to move them, which the comparisons would then show.
        const QPoint a = acilir.pos(), i = ipucu.pos(), b = buyuk.pos();
        QTest::qWait(250);
        QCOMPARE(acilir.pos(), a);
        QCOMPARE(ipucu.pos(), i);
        QCOMPARE(buyuk.pos(), b);
        // Makes sure the popup really reaches out of the area, to 850 at the bottom. Had it
        // fitted, an unchanged position would prove nothing.
        QVERIFY(!olcek::kullanilabilir_alan(&acilir).contains(acilir.frameGeometry()));
        // Nothing given, nothing hidden: nothing happens.
        olcek::ekrana_otur(nullptr);
        QWidget gizli;
        gizli.move(5000, 5000);
        olcek::ekrana_otur(&gizli);
        QCOMPARE(gizli.pos(), QPoint(5000, 5000));
    }

    void pencere_kapaninca_zamanlayici_bos_calisir()
    {
        // On the heap so that it can be deleted right after show(), before the event loop gets to
        // run anything still pending.
        auto* w = new QWidget;
        w->resize(300, 200);
        w->move(950, 100);
        w->show();
        delete w;   // the pending fit must not touch it
        QTest::qWait(150);
        // Getting here without a crash is the actual check.
        QVERIFY(true);
    }

    void oturtucu_tek()
    {
        auto* a = olcek::oturtucuyu_kur(*qApp);
        // A second call must return the same object, so windows are not handled twice. Its parent
        // is the application, which deletes it.
        QCOMPARE(olcek::oturtucuyu_kur(*qApp), a);
        QCOMPARE(a->parent(), qApp);
    }
};

int main(int argc, char** argv)
{
    test_destek::ortami_hazirla();
    const QString yapi = test_destek::gecici_kok() + QStringLiteral("/ekranlar.json");
    QFile f(yapi);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(R"({"windowFrameMargins": true, "screens": [
        {"name": "bir", "x": 0, "y": 0, "width": 1000, "height": 700, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "iki", "x": 1000, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    // Closed before the application starts, so that the buffered text is on disk when the platform
    // plugin reads it.
    f.close();
    // Must come before the QApplication, which loads the platform and reads the screens in its
    // constructor.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + yapi.toUtf8());
    QApplication uygulama(argc, argv);
    uygulama.setAttribute(Qt::AA_Use96Dpi, true);
    OlcekTesti test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_olcek.moc"
