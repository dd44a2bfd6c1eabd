#pragma once
// The program itself as a process of a test, on the offscreen platform with a screen of the
// given size, in a home of its own (or the test's) and with the start-up's test hooks on:
// restarts, the "already open" message and knocks are printed instead of acted on.

#include "test_destek.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace program_sureci {

// A home with the folders of a user session; `kurulmus` marks it as set up with that face.
class Ev
{
public:
    explicit Ev(const QString& kurulum_modu = {})
        : klasor_(std::make_unique<QTemporaryDir>(test_destek::gecici_kok() + QStringLiteral("/ev-XXXXXX")))
    {
        QDir().mkpath(yol(QStringLiteral("runtime")));
        QFile::setPermissions(yol(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(yol(QStringLiteral(".config/Tarvelo")));
        if (!kurulum_modu.isEmpty())
            ayar_yaz(QStringLiteral("Tarvelo/istemci"), QStringLiteral("kurulum_modu=") + kurulum_modu);
    }
    QString yol(const QString& alt = {}) const { return alt.isEmpty() ? klasor_->path() : klasor_->filePath(alt); }
    // One "[General]" section of a settings file, e.g. ("Zerbonat/istemci", "a=1\nb=2").
    void ayar_yaz(const QString& alan, const QString& satirlar)
    {
        const QString dosya = yol(QStringLiteral(".config/") + alan + QStringLiteral(".conf"));
        QDir().mkpath(QFileInfo(dosya).absolutePath());
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\n" + satirlar.toUtf8() + "\n");
    }
    QString ayar_oku(const QString& alan) const
    {
        QFile f(yol(QStringLiteral(".config/") + alan + QStringLiteral(".conf")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    std::unique_ptr<QTemporaryDir> klasor_;
};

inline QString ekran_yapisi(int genislik, int yukseklik)
{
    const QString yol = test_destek::gecici_kok() + QStringLiteral("/ekran-%1x%2.json").arg(genislik).arg(yukseklik);
    QFile f(yol);
    if (!f.exists() && f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral(R"({"screens": [{"name": "bir", "x": 0, "y": 0, "width": %1, "height": %2, )"
                               R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(genislik)
                    .arg(yukseklik)
                    .toUtf8());
    return yol;
}

class Program
{
public:
    // `ev` null: the test program's own home (and so its runtime folder). With `xvfb` the
    // program runs on a virtual X screen of that size through xvfb-run instead.
    Program(const QStringList& argumanlar, const Ev* ev, const QStringList& ek_ortam = {}, bool xvfb = false,
            int genislik = 1880, int yukseklik = 1000)
    {
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        if (ev) {
            o.insert(QStringLiteral("HOME"), ev->yol());
            o.insert(QStringLiteral("XDG_CONFIG_HOME"), ev->yol(QStringLiteral(".config")));
            o.insert(QStringLiteral("XDG_DATA_HOME"), ev->yol(QStringLiteral(".local/share")));
            o.insert(QStringLiteral("XDG_CACHE_HOME"), ev->yol(QStringLiteral(".cache")));
            o.insert(QStringLiteral("XDG_RUNTIME_DIR"), ev->yol(QStringLiteral("runtime")));
        }
        if (xvfb)
            o.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        else
            o.insert(QStringLiteral("QT_QPA_PLATFORM"),
                     QStringLiteral("offscreen:configfile=") + ekran_yapisi(genislik, yukseklik));
        o.insert(QStringLiteral("TARVELO_TEST_YAZ"), QStringLiteral("1"));
        o.insert(QStringLiteral("TARVELO_SUNUCU"), QStringLiteral("http://127.0.0.1:9"));
        o.remove(QStringLiteral("QT_SCALE_FACTOR"));
        // A Turkish system, so that a start without a stored language stays in the source
        // language whatever the machine's own locale is (a test that wants another one says so).
        o.insert(QStringLiteral("LC_ALL"), QStringLiteral("tr_TR.UTF-8"));
        o.insert(QStringLiteral("LANG"), QStringLiteral("tr_TR.UTF-8"));
        for (const QString& s : ek_ortam) {
            const qsizetype i = s.indexOf(QLatin1Char('='));
            o.insert(s.left(i), s.mid(i + 1));
        }
        surec.setProcessEnvironment(o);
        surec.setProcessChannelMode(QProcess::SeparateChannels);
        if (xvfb)
            surec.start(QStringLiteral("xvfb-run"),
                        QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                                    QStringLiteral("-screen 0 %1x%2x24").arg(genislik).arg(yukseklik),
                                    QStringLiteral(TARVELO_PROGRAM_YOLU)}
                            + argumanlar);
        else
            surec.start(QStringLiteral(TARVELO_PROGRAM_YOLU), argumanlar);
    }
    ~Program()
    {
        if (surec.state() != QProcess::NotRunning) {
            surec.kill();
            surec.waitForFinished(5000);
        }
    }

    // Waits, with the event loop running, until a line starting with `onek` was printed.
    bool satir_bekle(const QString& onek, int ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            oku();
            if (!satirlar(onek).isEmpty())
                return true;
            if (surec.state() == QProcess::NotRunning) {
                oku();
                return !satirlar(onek).isEmpty();
            }
            QTest::qWait(20);
        }
        return false;
    }
    // Waits for the end with the event loop running; the exit code, or -1.
    int bitmesini_bekle(int ms = 30000)
    {
        QElapsedTimer t;
        t.start();
        while (surec.state() != QProcess::NotRunning && t.elapsed() < ms)
            QTest::qWait(20);
        oku();
        if (surec.state() != QProcess::NotRunning)
            return -1;
        return surec.exitStatus() == QProcess::NormalExit ? surec.exitCode() : -1;
    }
    QStringList satirlar(const QString& onek) const
    {
        QStringList l;
        for (const QString& s : QString::fromUtf8(cikti).split(QLatin1Char('\n')))
            if (s.startsWith(onek))
                l << s;
        return l;
    }
    QString hepsi() const { return QString::fromUtf8(cikti) + QStringLiteral("\n[stderr]\n") + QString::fromUtf8(hata); }

    QProcess surec;
    QByteArray cikti;
    QByteArray hata;

private:
    void oku()
    {
        cikti += surec.readAllStandardOutput();
        hata += surec.readAllStandardError();
    }
};

} // namespace program_sureci
