// The launcher script of the README, run as a new user would on a virtual X screen: a fresh
// home, the stand-in server it starts, the login it opens. The program restarts itself for a
// language change (through the start-up's test hooks, for real); the server must answer the
// restarted copy and be stopped only after it ended. The restart keeps Qt's own options.

#include "program_sureci.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "test_destek.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QtTest>

using program_sureci::Ev;

namespace {

QJsonObject json_satiri(const QString& satir, const QString& onek)
{
    return QJsonDocument::fromJson(satir.mid(onek.size()).toUtf8()).object();
}

QStringList yazilari(const QJsonObject& pencere)
{
    QStringList l;
    for (const QJsonValue& v : pencere.value(QStringLiteral("yazilar")).toArray())
        l << v.toString();
    return l;
}

// The environment of a new user's first run of the script in `ev`, its server asked for on
// `port`, the program writing what it shows and grabbing its first window to `png`.
QProcessEnvironment betik_ortami(const Ev& ev, const QString& port, const QString& png)
{
    const QString derleme = QFileInfo(QStringLiteral(TARVELO_PROGRAM_YOLU)).dir().absoluteFilePath(QStringLiteral(".."));
    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    for (const char* ad : {"QT_QPA_PLATFORM", "TARVELO_SUNUCU", "QT_SCALE_FACTOR", "DISPLAY", "WAYLAND_DISPLAY",
                           "TARVELO_DEMO_PAROLA", "TARVELO_DEMO_PIN"})
        o.remove(QString::fromLatin1(ad));
    o.insert(QStringLiteral("HOME"), ev.yol());
    o.insert(QStringLiteral("LC_ALL"), QStringLiteral("tr_TR.UTF-8"));
    o.insert(QStringLiteral("LANG"), QStringLiteral("tr_TR.UTF-8"));
    o.remove(QStringLiteral("XDG_CONFIG_HOME"));
    o.insert(QStringLiteral("XDG_DATA_HOME"), ev.yol(QStringLiteral(".local/share")));
    o.insert(QStringLiteral("XDG_CACHE_HOME"), ev.yol(QStringLiteral(".cache")));
    o.insert(QStringLiteral("XDG_RUNTIME_DIR"), ev.yol(QStringLiteral("runtime")));
    o.insert(QStringLiteral("TARVELO_DERLEME"), QDir::cleanPath(derleme));
    o.insert(QStringLiteral("TARVELO_SUNUCU_PORT"), port);
    o.insert(QStringLiteral("TARVELO_TEST_YAZ"), QStringLiteral("1"));
    o.insert(QStringLiteral("TARVELO_TEST_GORUNTU"), png);
    return o;
}

// The port of the server the script started, from its "[sunucu] http://127.0.0.1:PORT" line;
// 0 when there is none.
int sunucu_portu(const QString& cikti)
{
    static const QRegularExpression adres(QStringLiteral("\\[sunucu\\] http://127\\.0\\.0\\.1:(\\d+) "));
    return adres.match(cikti).captured(1).toInt();
}

// Runs scripts/calistir.sh with `argumanlar` on a virtual screen; its exit code, standard
// output, and both outputs together for a failure's message.
struct BetikSonucu {
    int kod = -1;
    QString cikti;
    QString hepsi;
};
BetikSonucu betigi_calistir(const QProcessEnvironment& o, const QStringList& argumanlar)
{
    BetikSonucu s;
    QProcess betik;
    betik.setProcessEnvironment(o);
    betik.setWorkingDirectory(test_destek::kaynak_koku());
    betik.start(QStringLiteral("xvfb-run"), QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24"),
                                                        QStringLiteral("bash"), QStringLiteral("scripts/calistir.sh")}
                                                + argumanlar);
    if (!betik.waitForStarted() || !betik.waitForFinished(120000)) {
        betik.kill();
        betik.waitForFinished(5000);
        s.hepsi = QStringLiteral("the script did not finish");
        return s;
    }
    s.cikti = QString::fromUtf8(betik.readAllStandardOutput());
    s.hepsi = s.cikti + QStringLiteral("\n[stderr]\n") + QString::fromUtf8(betik.readAllStandardError());
    s.kod = betik.exitStatus() == QProcess::NormalExit ? betik.exitCode() : -1;
    return s;
}

} // namespace

class CalistirBetigiTesti : public QObject
{
    Q_OBJECT

private slots:
    void ilk_acilis_ve_dil_degisimi_sunucuyu_ayakta_tutar()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            QSKIP("xvfb-run is not installed");
        Ev ev;
        const QString png = test_destek::cikti_klasoru() + QStringLiteral("/calistir_betigi_giris.png");
        QFile::remove(png);
        QProcessEnvironment o = betik_ortami(ev, QStringLiteral("0"), png);
        o.insert(QStringLiteral("TARVELO_TEST_YENIDEN_BASLAT"), QStringLiteral("1"));
        o.insert(QStringLiteral("TARVELO_TEST_DIL"), QStringLiteral("en"));
        const BetikSonucu b = betigi_calistir(o, {QStringLiteral("--ana"), QStringLiteral("-reverse")});
        const QString& cikti = b.cikti;
        const QString& hepsi = b.hepsi;
        QVERIFY2(b.kod == 0, qPrintable(hepsi));

        QStringList pencereler;
        QStringList yeniden;
        for (const QString& s : cikti.split(QLatin1Char('\n'))) {
            if (s.startsWith(QStringLiteral("[pencere] ")))
                pencereler << s;
            if (s.startsWith(QStringLiteral("[yeniden-baslat] ")))
                yeniden << s;
        }
        // A fresh computer: no restart for a factor that is never put in force, one for
        // the language, and the restarted copy ran to its own login.
        QCOMPARE(yeniden.size(), 1);
        // The copy gets the command line as given, Qt's own options included.
        const QJsonArray komut = QJsonDocument::fromJson(yeniden.first().mid(17).toUtf8()).array();
        QCOMPARE(komut.size(), 3);
        QCOMPARE(komut.at(1).toString(), QStringLiteral("--ana"));
        QCOMPARE(komut.at(2).toString(), QStringLiteral("-reverse"));
        QCOMPARE(pencereler.size(), 2);
        const QJsonObject ilk = json_satiri(pencereler.at(0), QStringLiteral("[pencere] "));
        const QJsonObject ikinci = json_satiri(pencereler.at(1), QStringLiteral("[pencere] "));
        QCOMPARE(ilk.value("sinif").toString(), QStringLiteral("GirisPenceresi"));
        QCOMPARE(ikinci.value("sinif").toString(), QStringLiteral("GirisPenceresi"));

        static const QRegularExpression bagli(QStringLiteral("^Sunucu bağlı · sürüm (\\S+)$"));
        QString surum;
        for (const QString& y : yazilari(ilk))
            if (const auto m = bagli.match(y); m.hasMatch())
                surum = m.captured(1);
        QVERIFY2(!surum.isEmpty(), qPrintable(yazilari(ilk).join(QLatin1Char('|'))));
        // The restarted copy speaks another language; the server's version is in its line,
        // and no line names the address it could not reach.
        const QStringList ikinci_yazilar = yazilari(ikinci);
        QVERIFY2(std::any_of(ikinci_yazilar.begin(), ikinci_yazilar.end(),
                             [&](const QString& y) { return y.endsWith(QLatin1Char(' ') + surum); }),
                 qPrintable(ikinci_yazilar.join(QLatin1Char('|'))));
        for (const QString& y : ikinci_yazilar)
            QVERIFY2(!y.contains(QStringLiteral("127.0.0.1")), qPrintable(y));

        // After the last copy the server is gone.
        const int port = sunucu_portu(cikti);
        QVERIFY2(port > 0, qPrintable(hepsi));
        QTcpSocket soket;
        soket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        QVERIFY(!soket.waitForConnected(2000));
    }

    // The demo's client settings are made with its business: a first run opens at the login.
    // Deleted while the business stays, they are not made again, so the next start goes
    // through the first set-up (in English under LANG=C) and stores no set-up mark of its own.
    void silinen_ayarlar_ilk_kuruluma_goturur()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            QSKIP("xvfb-run is not installed");
        Ev ev;
        const QString png = test_destek::cikti_klasoru() + QStringLiteral("/calistir_betigi_ilk_kurulum.png");
        QProcessEnvironment o = betik_ortami(ev, QStringLiteral("0"), png);
        auto ilk_pencere = [](const BetikSonucu& b) {
            for (const QString& s : b.cikti.split(QLatin1Char('\n')))
                if (s.startsWith(QStringLiteral("[pencere] ")))
                    return json_satiri(s, QStringLiteral("[pencere] ")).value("sinif").toString();
            return QString();
        };
        const QString ayarlar = ev.yol(QStringLiteral(".local/share/Tarvelo/sunucu/ayarlar"));
        const QString conf = ayarlar + QStringLiteral("/Tarvelo/istemci.conf");

        const BetikSonucu ilk = betigi_calistir(o, {});
        QVERIFY2(ilk.kod == 0, qPrintable(ilk.hepsi));
        QCOMPARE(ilk_pencere(ilk), QStringLiteral("GirisPenceresi"));
        QVERIFY(QFileInfo::exists(conf));

        QVERIFY(QDir(ayarlar).removeRecursively());
        o.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        o.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        QFile::remove(png);
        const BetikSonucu ikinci = betigi_calistir(o, {});
        QVERIFY2(ikinci.kod == 0, qPrintable(ikinci.hepsi));
        QVERIFY2(ikinci.cikti.contains(QStringLiteral("[sunucu] demo işletmesi: ")), qPrintable(ikinci.hepsi));
        QCOMPARE(ilk_pencere(ikinci), QStringLiteral("IlkKurulumPenceresi"));
        QFile f(conf);
        const QByteArray icerik = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        QVERIFY2(!icerik.contains("kurulum_modu"), icerik.constData());
    }

    // The port asked for is taken by a server already running (another run of the script,
    // say): the script's own server refuses it, the script says so and takes a free port, and
    // the program talks to that server alone, never to the other one.
    void alinmis_portta_bos_porta_gecer()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            QSKIP("xvfb-run is not installed");
        test_destek::SunucuSureci diger;
        QVERIFY2(diger.basladi(), qPrintable(diger.son_hata()));
        Ev ev;
        const QString png = test_destek::cikti_klasoru() + QStringLiteral("/calistir_betigi_dolu_port.png");
        QFile::remove(png);
        const BetikSonucu b = betigi_calistir(betik_ortami(ev, QString::number(diger.port()), png), {QStringLiteral("--ana")});
        QVERIFY2(b.kod == 0, qPrintable(b.hepsi));
        const int port = sunucu_portu(b.cikti);
        QVERIFY2(port > 0 && port != diger.port(), qPrintable(b.hepsi));
        QVERIFY2(b.cikti.contains(QStringLiteral("[sunucu] port %1 açılamadı (tarvelo-sunucu: 127.0.0.1:%1 dinlenemiyor: port kullanımda")
                                      .arg(diger.port())),
                 qPrintable(b.hepsi));
        // The login reached its server.
        QStringList yazilar;
        for (const QString& s : b.cikti.split(QLatin1Char('\n')))
            if (s.startsWith(QStringLiteral("[pencere] ")))
                yazilar << yazilari(json_satiri(s, QStringLiteral("[pencere] ")));
        QVERIFY2(std::any_of(yazilar.begin(), yazilar.end(), [](const QString& y) { return y.startsWith(QStringLiteral("Sunucu bağlı · sürüm ")); }),
                 qPrintable(yazilar.join(QLatin1Char('|')) + QStringLiteral("\n") + b.hepsi));
        // Not one request of the program went to the server that was there first.
        QCOMPARE(diger.istekler().size(), 0);
        QVERIFY2(diger.son_hata().isEmpty(), qPrintable(diger.son_hata()));
    }
};

TARVELO_TEST_MAIN(CalistirBetigiTesti)
#include "tst_calistir_betigi.moc"
