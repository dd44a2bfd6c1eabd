// The screen lock on a high-density screen (display scale 2, set before the application
// exists, so a program of its own): the snapshot covers the window exactly, at its logical
// size, and carries twice as many device pixels.

#include "api_client.h"
#include "kabuk/kilit_ortusu.h"
#include "kabuk/main_window.h"
#include "olcek.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QJsonArray>
#include <QLabel>
#include <QtTest>

class EkranKilidiYogunTesti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
    }

    void iki_kat_yogun_ekran()
    {
        test_destek::SunucuSureci sunucu;
        QVERIFY2(sunucu.basladi(), qPrintable(sunucu.cikti()));
        QVERIFY(sunucu.sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        ApiClient api(sunucu.adres());
        const QJsonObject k = api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());

        test_destek::turlari_gosterilmis_say(api);
        MainWindow w(api);
        w.resize(900, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.devicePixelRatioF(), 2.0);
        QTRY_COMPARE(w.size(), QSize(900, 600));

        w.ekrani_kilitle();
        const QImage& resim = w.kilit_ortusu->goruntu();
        QCOMPARE(resim.devicePixelRatio(), 2.0);
        QCOMPARE(resim.deviceIndependentSize(), QSizeF(900, 600));
        QCOMPARE(resim.size(), QSize(1800, 1200));
        QCOMPARE(w.kilit_ortusu->geometry(), w.rect());
        // What the window shows locked is as large as the window, in device pixels too.
        const QImage kilitli = w.grab().toImage();
        QCOMPARE(kilitli.size(), QSize(1800, 1200));
        // The blur is made in device pixels: the picture is as sharp as the screen allows,
        // a soft but full-resolution copy, not a magnified half-size one.
        QVERIFY(kilitli.save(test_destek::cikti_klasoru() + QStringLiteral("/kilit_ekrani_yogun.png")));
    }
};

int main(int argc, char** argv)
{
    test_destek::ortami_hazirla();
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication uygulama(argc, argv);
    uygulama.setAttribute(Qt::AA_Use96Dpi, true);
    EkranKilidiYogunTesti test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ekran_kilidi_yogun.moc"
