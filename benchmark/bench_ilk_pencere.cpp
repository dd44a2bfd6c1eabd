// Cold start: the time from starting the program to its first painted window (the login,
// against the stand-in server on loopback, in a set-up home), next to a bare Qt program
// that paints one empty window, both started the same way and in turns.
//
//   cmake --build build --target bench_ilk_pencere && build/benchmark/bench_ilk_pencere [runs]
//
// Target: the program's median within 1.5 s of the bare window's. Exits 1 when missed.

#include "sunucu_sureci.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench_ilk_pencere {

double ortanca(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Milliseconds until the child printed "[ilk-boyama]", or -1.
double olc(const QString& program, const QStringList& argumanlar, const QProcessEnvironment& ortam)
{
    QProcess p;
    p.setProcessEnvironment(ortam);
    QElapsedTimer t;
    t.start();
    p.start(program, argumanlar);
    QByteArray cikti;
    while (t.elapsed() < 30000) {
        if (!p.waitForReadyRead(30000 - int(t.elapsed())))
            break;
        cikti += p.readAllStandardOutput();
        if (cikti.contains("[ilk-boyama]")) {
            const double ms = t.nsecsElapsed() / 1e6;
            p.waitForFinished(10000);
            if (p.state() != QProcess::NotRunning)
                p.kill();
            p.waitForFinished(2000);
            return ms;
        }
    }
    p.kill();
    p.waitForFinished(2000);
    std::fprintf(stderr, "no first paint from %s: %s\n", qPrintable(program), cikti.constData());
    return -1;
}

// The bare program: one empty window, the same end mark after its first paint.
class BosPencere : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (bitti_)
            return;
        bitti_ = true;
        QTimer::singleShot(0, this, [this] {
            std::printf("[ilk-boyama]\n");
            std::fflush(stdout);
            close();
        });
    }

private:
    bool bitti_ = false;
};

} // namespace bench_ilk_pencere

int main(int argc, char** argv)
{
    using namespace bench_ilk_pencere;
    if (argc > 1 && QByteArray(argv[1]) == "--bos-pencere") {
        QApplication uygulama(argc, argv);
        BosPencere w;
        w.resize(460, 520);
        w.show();
        return uygulama.exec();
    }
    QCoreApplication uygulama(argc, argv);
    const int n = argc > 1 ? std::max(3, atoi(argv[1])) : 10;

    test_destek::SunucuSureci sunucu;
    if (!sunucu.basladi() || !sunucu.sifirla(true, "1234", "5678")) {
        std::fprintf(stderr, "stand-in server did not start\n");
        return 1;
    }
    QTemporaryDir ev;
    QDir().mkpath(ev.filePath(QStringLiteral("runtime")));
    QFile::setPermissions(ev.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(ev.filePath(QStringLiteral(".config/Tarvelo")));
    QFile ayar(ev.filePath(QStringLiteral(".config/Tarvelo/istemci.conf")));
    if (!ayar.open(QIODevice::WriteOnly))
        return 1;
    ayar.write("[General]\nkurulum_modu=ana\n");
    ayar.close();

    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    o.insert(QStringLiteral("HOME"), ev.path());
    o.insert(QStringLiteral("XDG_CONFIG_HOME"), ev.filePath(QStringLiteral(".config")));
    o.insert(QStringLiteral("XDG_DATA_HOME"), ev.filePath(QStringLiteral(".local/share")));
    o.insert(QStringLiteral("XDG_CACHE_HOME"), ev.filePath(QStringLiteral(".cache")));
    o.insert(QStringLiteral("XDG_RUNTIME_DIR"), ev.filePath(QStringLiteral("runtime")));
    if (!o.contains(QStringLiteral("QT_QPA_PLATFORM")))
        o.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    o.insert(QStringLiteral("TARVELO_SUNUCU"), sunucu.adres());
    o.insert(QStringLiteral("TARVELO_TEST_YAZ"), QStringLiteral("1"));
    o.insert(QStringLiteral("TARVELO_TEST_ILK_BOYAMA"), QStringLiteral("1"));

    // One start of each first: the disk cache is warm for both.
    const QString program = QStringLiteral(TARVELO_PROGRAM_YOLU);
    const QString bos = QCoreApplication::applicationFilePath();
    olc(program, {QStringLiteral("--ana")}, o);
    olc(bos, {QStringLiteral("--bos-pencere")}, o);
    std::vector<double> tarvelo_ms, bos_ms;
    for (int i = 0; i < n; ++i) {
        const double a = olc(program, {QStringLiteral("--ana")}, o);
        const double b = olc(bos, {QStringLiteral("--bos-pencere")}, o);
        if (a < 0 || b < 0)
            return 1;
        tarvelo_ms.push_back(a);
        bos_ms.push_back(b);
    }
    const double a = ortanca(tarvelo_ms), b = ortanca(bos_ms);
    std::printf("bench_ilk_pencere: start to first painted window, %d runs each, %s\n", n,
                qPrintable(o.value(QStringLiteral("QT_QPA_PLATFORM"))));
    std::printf("  Tarvelo login   median %.0f ms (min %.0f, max %.0f)\n", a,
                *std::min_element(tarvelo_ms.begin(), tarvelo_ms.end()), *std::max_element(tarvelo_ms.begin(), tarvelo_ms.end()));
    std::printf("  bare Qt window  median %.0f ms\n", b);
    std::printf("  difference      %.0f ms (target <= 1500 ms)\n", a - b);
    return a - b <= 1500 ? 0 : 1;
}
