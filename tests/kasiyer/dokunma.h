#pragma once
// Driving the cashier terminal by touch, as a till without keyboard or mouse is driven:
// taps of one finger on a touch screen, delivered to the widget's window. Qt turns a tap
// that no widget takes as touch into the press and release a button reacts to.
//
// Also the test programs' start: the terminal's own tests run on an offscreen screen of
// 1024 x 768 (a small till) unless a platform other than offscreen was chosen (the
// screenshots under a virtual X screen).

#include "test_destek.h"

#include <QFile>
#include <QPointingDevice>
#include <QProcess>
#include <QRegularExpression>
#include <QScroller>
#include <QWidget>
#include <QtTest>

namespace dokunma {

inline QPointingDevice* dokunmatik_ekran()
{
    static QPointingDevice* cihaz = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return cihaz;
}

// One tap at `nokta` of the widget (its centre when not given).
inline void dokun(QWidget* hedef, QPoint nokta = QPoint(-1, -1))
{
    QVERIFY2(hedef, "nothing to tap");
    QVERIFY2(hedef->isVisible(), qPrintable(QStringLiteral("tapped a hidden %1").arg(hedef->objectName())));
    if (nokta == QPoint(-1, -1))
        nokta = hedef->rect().center();
    QWidget* pencere = hedef->window();
    const QPoint p = hedef->mapTo(pencere, nokta);
    QTest::touchEvent(pencere, dokunmatik_ekran()).press(0, p, pencere);
    QTest::touchEvent(pencere, dokunmatik_ekran()).release(0, p, pencere);
}

// One finger's drag over `hedef` from `bas` to `son`: pressed, moved in `adim` steps a frame
// apart, lifted at `son`; then, when the drag set a list moving, until it has come to rest
// (a tap on a moving list only stops it).
inline void surukle(QWidget* hedef, QPoint bas, QPoint son, int adim = 12)
{
    QVERIFY2(hedef && hedef->isVisible(), "dragged a hidden widget");
    QWidget* pencere = hedef->window();
    QTest::touchEvent(pencere, dokunmatik_ekran()).press(0, hedef->mapTo(pencere, bas), pencere);
    for (int i = 1; i <= adim; ++i) {
        QTest::qWait(16);
        const QPoint p = bas + (son - bas) * i / adim;
        QTest::touchEvent(pencere, dokunmatik_ekran()).move(0, hedef->mapTo(pencere, p), pencere);
    }
    QTest::qWait(16);
    QTest::touchEvent(pencere, dokunmatik_ekran()).release(0, hedef->mapTo(pencere, son), pencere);
    if (QScroller::hasScroller(hedef))
        QTRY_COMPARE_WITH_TIMEOUT(QScroller::scroller(hedef)->state(), QScroller::Inactive, 10000);
}

// The offscreen platform with one screen of that size, as the value of QT_QPA_PLATFORM (the
// screen list written into a file of the test's folder).
inline QByteArray ekran_platformu(int genislik, int yukseklik)
{
    const QString yol = test_destek::gecici_kok() + QStringLiteral("/ekran-%1x%2.json").arg(genislik).arg(yukseklik);
    QFile f(yol);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral(R"({"screens": [{"name": "kasa", "x": 0, "y": 0, "width": %1, "height": %2, )"
                               R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(genislik)
                    .arg(yukseklik)
                    .toUtf8());
    f.close();
    return QByteArrayLiteral("offscreen:configfile=") + yol.toUtf8();
}

// This test program's test functions `testler` run again on an offscreen screen of that
// size (each function then runs once per data row): true when each of them passed there.
// `cikti` gets the run's output.
inline bool baska_ekranda(const QStringList& testler, int genislik, int yukseklik, QString* cikti)
{
    QProcess p;
    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    o.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromUtf8(ekran_platformu(genislik, yukseklik)));
    p.setProcessEnvironment(o);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), testler);
    const bool bitti = p.waitForFinished(300000);
    *cikti = QString::fromUtf8(p.readAll());
    if (!bitti || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    // Each one ran there (a name that matches no test function fails the run anyway).
    for (const QString& t : testler)
        if (!cikti->contains(QRegularExpression(QStringLiteral("PASS   : \\w+::%1\\(").arg(QRegularExpression::escape(t)))))
            return false;
    return true;
}

// The offscreen platform with one screen of that size, unless a platform other than plain
// offscreen was chosen; called before the application exists.
inline void ekrani_hazirla(int genislik, int yukseklik)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    qputenv("QT_QPA_PLATFORM", ekran_platformu(genislik, yukseklik));
}

} // namespace dokunma

// TARVELO_TEST_MAIN on a 1024 x 768 till screen.
#define KASIYER_TEST_MAIN(Sinif)                                                                   \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        test_destek::ortami_hazirla();                                                             \
        dokunma::ekrani_hazirla(1024, 768);                                                        \
        QApplication uygulama(argc, argv);                                                         \
        uygulama.setAttribute(Qt::AA_Use96Dpi, true);                                              \
        Sinif test;                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
