// The main window in a right-to-left language: the sidebar moves to the line-start side
// (the right), the window's sheet puts its start-side rules there, and the menu buttons
// start their text on that side; the lock card reads right to left. A program of its own,
// because the sheet's sides and the menu's labels are fixed once per run.

#include "api_client.h"
#include "ceviri.h"
#include "kabuk/kilit_ortusu.h"
#include "kabuk/main_window.h"
#include "kabuk/sidebar.h"
#include "olcek.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

class AnaPencereSagdanSolaTesti : public QObject
{
    Q_OBJECT

private slots:
    void sagdan_sola()
    {
        // A small Arabic dictionary for the lock card.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", SURUM},
            {"Ekran kilitli", QStringLiteral("الشاشة مقفلة")},
            {"Kilidi aç", QStringLiteral("فتح القفل")},
            {"Oturum süresi doldu. Devam etmek için parolanızı girin.", QStringLiteral("انتهت الجلسة. أدخل كلمة المرور للمتابعة.")},
            {"Parola hatalı.", QStringLiteral("كلمة المرور غير صحيحة.")},
        }));
        ceviri::yukle(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        tema::uygula(*qApp);
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        QCOMPARE(tema::BAS(), QStringLiteral("right"));

        test_destek::SunucuSureci sunucu;
        QVERIFY2(sunucu.basladi(), qPrintable(sunucu.cikti()));
        QVERIFY(sunucu.sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        ApiClient api(sunucu.adres());
        const QJsonObject k = api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());

        test_destek::turlari_gosterilmis_say(api);
        MainWindow w(api);
        QVERIFY(MainWindow::STIL().contains(QStringLiteral("border-left: 1px solid #d9d7cf")));
        QVERIFY(MainWindow::STIL().contains(QStringLiteral("text-align: right")));
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sidebar->sec(QStringLiteral("tanimlar.depo"));
        QTest::qWait(300);   // the accordion slides open

        // The menu stands on the right of the pages.
        const int menu_x = w.sidebar->mapTo(&w, QPoint()).x();
        const int sayfa_x = w.sayfalar->mapTo(&w, QPoint()).x();
        QVERIFY2(menu_x > sayfa_x, qPrintable(QStringLiteral("%1 %2").arg(menu_x).arg(sayfa_x)));
        // A button's icon is drawn at its right edge: the right quarter is not plain.
        QToolButton* kasa = w.sidebar->dugme(QStringLiteral("kasa"));
        const QImage resim = kasa->grab().toImage();
        const QColor zemin = resim.pixelColor(resim.width() / 2, 2);
        bool sagda_simge = false;
        for (int x = resim.width() * 3 / 4; x < resim.width() && !sagda_simge; ++x)
            for (int y = 0; y < resim.height() && !sagda_simge; ++y)
                sagda_simge = resim.pixelColor(x, y) != zemin;
        QVERIFY(sagda_simge);
        // Sub-entries are indented from the right.
        const int ana_sag = kasa->mapTo(&w, QPoint(kasa->width(), 0)).x();
        QToolButton* depo = w.sidebar->dugme(QStringLiteral("tanimlar.depo"));
        QCOMPARE(ana_sag - depo->mapTo(&w, QPoint(depo->width(), 0)).x(), 22);
        // The status bar starts with the company on the right.
        QVERIFY(w.durum_sirket->mapTo(&w, QPoint()).x() > w.durum_depo->mapTo(&w, QPoint()).x());
        QVERIFY(w.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ana_pencere_sagdan_sola.png")));

        // The lock after an expired login: translated, right to left.
        w._oturum_dustu();
        KilitOrtusu* o = w.kilit_ortusu;
        QVERIFY(o->kilitli_mi());
        QCOMPARE(o->ac_dugmesi->text(), QStringLiteral("فتح القفل"));
        QCOMPARE(o->durum_etiketi->text(), QStringLiteral("انتهت الجلسة. أدخل كلمة المرور للمتابعة."));
        QCOMPARE(o->kart->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(o->parola_alani->layoutDirection(), Qt::RightToLeft);
        // The card stands in the middle of the window.
        const QPoint orta = o->kart->mapTo(&w, o->kart->rect().center());
        QVERIFY(qAbs(orta.x() - w.width() / 2) <= 2);
        o->parola_alani->setText(QStringLiteral("9999"));
        QTest::keyClick(o->parola_alani, Qt::Key_Return);
        QCOMPARE(o->durum_etiketi->text(), QStringLiteral("كلمة المرور غير صحيحة."));
        QTest::qWait(50);
        QVERIFY(w.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kilit_ekrani_sagdan_sola.png")));
        o->parola_alani->setText(QStringLiteral("1234"));
        QTest::keyClick(o->parola_alani, Qt::Key_Return);
        QVERIFY(!o->kilitli_mi());
    }
};

TARVELO_TEST_MAIN(AnaPencereSagdanSolaTesti)
#include "tst_ana_pencere_sagdan_sola.moc"
