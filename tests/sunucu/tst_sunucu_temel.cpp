// The stand-in server as a program: start-up and flags, the loopback-only listener, reply
// conventions of the HTTP layer, keep-alive, and the test controls (request log, fault
// rules, clock, health settings).

#include "json_sirasi.h"
#include "sunucu_sureci.h"
#include "test_destek.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <memory>
#include <thread>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

using namespace test_destek;

// Runs the server as a separate process and judges it from outside: by its replies, exit code,
// output streams, listening sockets and request log. Most slots hold a SunucuSureci, which starts
// a server, sends requests and reads the log; slots about refused start-ups or occupied ports
// drive a bare QProcess, because there the start itself is under test. A slot whose name has a
// `_data` twin runs once per row of that table. Each slot builds its own servers, so no clock
// setting, fault rule or log entry passes from one to the next. Inside a slot the order matters,
// as rules are used up and log entries are found by position.
class TstSunucuTemel : public QObject
{
    Q_OBJECT

private slots:
    void baslar_ve_saglik_verir()
    {
        SunucuSureci s;
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        QVERIFY(s.adres().startsWith(QLatin1String("http://127.0.0.1:")));
        const HttpYaniti y = s.get(QStringLiteral("/saglik"));
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.basliklar.value("content-type"), QByteArray("application/json"));
        bool sayi = false;
        const double sure = y.basliklar.value("x-sure-ms").toDouble(&sayi);
        QVERIFY2(sayi && sure >= 0 && sure < 5000, y.basliklar.value("x-sure-ms").constData());
        const QJsonObject o = y.nesne();
        QCOMPARE(o.value(QStringLiteral("durum")).toString(), QStringLiteral("calisiyor"));
        QCOMPARE(o.value(QStringLiteral("veritabani")).toString(), QStringLiteral("bagli"));
        QCOMPARE(o.value(QStringLiteral("asgari_istemci_surumu")).toString(), QStringLiteral("0.0.0"));
        QVERIFY(!o.value(QStringLiteral("surum")).toString().isEmpty());
        // Local time with its offset and milliseconds, one fixed format.
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d$)"))
                    .match(o.value(QStringLiteral("zaman")).toString())
                    .hasMatch());
        // Exactly one line on standard output.
        QCOMPARE(s.durdur(), 0);
        // Counted only after the stop, so a second line printed while running or shutting down
        // would be seen too.
        QCOMPARE(s.cikti().count(QStringLiteral("dinliyor")), 1);
    }

    // Reads the kernel's own socket tables instead of trying to connect from another address. That
    // ties the test to Linux: where /proc/net/tcp cannot be opened it fails.
    void yalnizca_geri_donus_adresini_dinler()
    {
        SunucuSureci s;
        QVERIFY(s.basladi());
        // Every listening socket of that port is bound to 127.0.0.1 (0100007F).
        QFile f(QStringLiteral("/proc/net/tcp"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The table writes ports as four upper-case hex digits, padded with zeros: 8642 appears as
        // 21C2, and 80 as 0050.
        const QString port = QStringLiteral("%1").arg(s.port(), 4, 16, QLatin1Char('0')).toUpper();
        int dinleyen = 0;
        for (const QByteArray& satir : f.readAll().split('\n')) {
            // After simplified() the fields are slot, local address, remote address and state,
            // where 0A means listening. The heading line drops out because its second field does
            // not end in the port, and the empty piece after the last newline because it has fewer
            // than four fields.
            const QList<QByteArray> p = satir.simplified().split(' ');
            if (p.size() < 4 || !p[1].endsWith(":" + port.toLatin1()) || p[3] != "0A")
                continue;
            ++dinleyen;
            QCOMPARE(p[1], QByteArray("0100007F:") + port.toLatin1());
        }
        // Without this count the loop would also pass when it matched no line at all.
        QCOMPARE(dinleyen, 1);
        QFile f6(QStringLiteral("/proc/net/tcp6"));
        // The IPv6 table can be absent when the kernel runs without IPv6, so a failed open skips
        // the check. The text searched for is the port followed by an all-zero remote address and
        // state 0A, which is a listener on any IPv6 address.
        if (f6.open(QIODevice::ReadOnly))
            QVERIFY(!f6.readAll().contains(":" + port.toLatin1() + " 00000000000000000000000000000000:0000 0A"));
    }

    // Each row gives the flags, the exit code, a text the error must contain and a text it must
    // not contain. The last one is empty where the row has nothing to hide.
    void hatali_baslatma_data()
    {
        QTest::addColumn<QStringList>("bayraklar");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gizli");   // never printed
        QTest::newRow("bilinmeyen bayrak") << QStringList{QStringLiteral("--yok")} << 2 << QStringLiteral("kullanım") << QString();
        QTest::newRow("port sayı değil") << QStringList{QStringLiteral("--port"), QStringLiteral("abc")} << 2 << QStringLiteral("--port") << QString();
        QTest::newRow("demo parolasız") << QStringList{QStringLiteral("--seed-demo")} << 2 << QStringLiteral("TARVELO_DEMO_PAROLA") << QString();
        // Five digits instead of four. The error has to name the flag and still keep the rejected
        // value out of the output.
        QTest::newRow("demo parolası 4 rakam değil")
            << QStringList{QStringLiteral("--seed-demo"), QStringLiteral("--demo-password"), QStringLiteral("12345")} << 2
            << QStringLiteral("--demo-password") << QStringLiteral("12345");
        // Flag and value form one argument here. The message must cut it at the equals sign:
        // `--demo-pasword` is shown, 4711 is not.
        QTest::newRow("yanlış yazılmış bayrağın değeri")
            << QStringList{QStringLiteral("--demo-pasword=4711")} << 2 << QStringLiteral("bilinmeyen bayrak: --demo-pasword") << QStringLiteral("4711");
        QTest::newRow("bayrak olmayan argüman") << QStringList{QStringLiteral("8642")} << 2 << QStringLiteral("beklenmeyen argüman") << QStringLiteral("8642");
    }
    // Expects the process to end by itself with the row's code and to explain itself on standard
    // error only. A server that accepted the flags would keep running and fail the ten-second
    // wait.
    void hatali_baslatma()
    {
        QFETCH(QStringList, bayraklar);
        QFETCH(int, kod);
        QFETCH(QString, metin);
        QFETCH(QString, gizli);
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        // A password set in the environment of whoever runs the tests would satisfy `--seed-demo`
        // and break the row that expects it to be missing.
        ortam.remove(QStringLiteral("TARVELO_DEMO_PAROLA"));
        p.setProcessEnvironment(ortam);
        // The row's flags come first and the database flag is appended to them. The in-memory
        // database keeps a wrongly accepted start from leaving a file behind.
        p.start(QStringLiteral(TARVELO_SUNUCU_YOLU), bayraklar << QStringLiteral("--db") << QStringLiteral(":memory:"));
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), kod);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        const QString hata = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(hata.contains(metin), qPrintable(hata));
        // Every string contains the empty string, so without this guard the rows with no secret
        // would fail.
        if (!gizli.isEmpty())
            QVERIFY2(!hata.contains(gizli), qPrintable(hata));
    }

    // A port something already listens on is refused: one line on standard error, exit 1,
    // no "listening" line; never a second server on the port of a running one (the kernel
    // would share the connections out between the two databases). Every connection still
    // reaches the server that was there first.
    void kullanilan_port_reddedilir_data()
    {
        QTest::addColumn<bool>("sunucu");
        QTest::newRow("a program's socket") << false;
        QTest::newRow("another tarvelo-sunucu") << true;
    }
    // Occupies a port in one of two ways, starts a server on it and expects that server to give
    // up. With another server as the occupant it also checks that the first one still receives all
    // requests.
    void kullanilan_port_reddedilir()
    {
        QFETCH(bool, sunucu);
        // Both possible occupants are declared outside the branches so that the port stays taken
        // until the end of the function.
        QTcpServer dolu;
        std::unique_ptr<SunucuSureci> ilk;
        int port = 0;
        if (sunucu) {
            ilk = std::make_unique<SunucuSureci>();
            QVERIFY2(ilk->basladi(), qPrintable(ilk->son_hata()));
            port = ilk->port();
        } else {
            // No port is passed, so the system picks a free one and parallel test runs do not
            // collide.
            QVERIFY(dolu.listen(QHostAddress::LocalHost));
            port = dolu.serverPort();
        }
        QProcess p;
        p.start(QStringLiteral(TARVELO_SUNUCU_YOLU),
                {QStringLiteral("--port"), QString::number(port), QStringLiteral("--db"), QStringLiteral(":memory:")});
        QByteArray cikti;
        QElapsedTimer t;
        t.start();
        // Ends when the process exits, when it announces that it listens, or after ten seconds.
        // Output is collected on the way, since the announcement may arrive in pieces.
        while (p.state() != QProcess::NotRunning && !cikti.contains("dinliyor") && t.elapsed() < 10000) {
            p.waitForReadyRead(100);
            cikti += p.readAllStandardOutput();
        }
        // Still running means the port was not refused. The process is killed before QFAIL, which
        // returns from the function at once.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
            QFAIL(qPrintable(QStringLiteral("a second server started on port %1: %2").arg(port).arg(QString::fromUtf8(cikti))));
        }
        // Picks up what arrived between the last read in the loop and the exit; the check for
        // empty output below needs all of it.
        cikti += p.readAllStandardOutput();
        // The exit code means something only after a normal exit, so a crash has to be ruled out
        // first.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(cikti.isEmpty(), cikti.constData());
        const QString hata = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(hata.count(QLatin1Char('\n')), 1);
        QVERIFY2(hata.startsWith(QStringLiteral("tarvelo-sunucu: 127.0.0.1:%1 dinlenemiyor: port kullanımda").arg(port)),
                 qPrintable(hata));
        if (sunucu) {
            for (int i = 0; i < 20; ++i)
                QCOMPARE(http_istegi(port, "GET", QStringLiteral("/saglik")).durum, 200);
            // Twenty replies alone would not show who sent them. The first server's log must hold
            // all twenty, so a single request that went to another process would make this 19.
            QCOMPARE(ilk->istekler(QStringLiteral("GET"), QStringLiteral("/saglik")).size(), 20);
        }
    }

    // The tests' server helper comes back on its own port at once, connections of the
    // stopped server notwithstanding; when another process took that port meanwhile (another
    // test's server, given it for its port 0), it fails and says so, and never shares it.
    void yeniden_baslatma_portu_paylasmaz()
    {
        SunucuSureci s;
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        const int port = s.port();
        // Leaves used connections on the port, whose closed remains the system can hold for a
        // while after the stop. The restart has to work in spite of them.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(s.get(QStringLiteral("/saglik")).durum, 200);
        QCOMPARE(s.durdur(), 0);
        QElapsedTimer t;
        t.start();
        QVERIFY2(s.yeniden_baslat(), qPrintable(s.son_hata()));
        QCOMPARE(s.port(), port);
        // The limit covers the whole restart, so a helper that waited for the old connections to
        // expire would fail here even if it succeeded in the end.
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(s.get(QStringLiteral("/saglik")).durum, 200);
        // This second stop frees the port for the process started next.
        QCOMPARE(s.durdur(), 0);

        QProcess araya;
        araya.start(QStringLiteral(TARVELO_SUNUCU_YOLU),
                    {QStringLiteral("--port"), QString::number(port), QStringLiteral("--db"), QStringLiteral(":memory:"),
                     QStringLiteral("--test-controls")});
        QByteArray cikti;
        t.restart();
        // The restart below may be tried only once the other process really listens; earlier, the
        // helper could win the port and the test would prove nothing.
        while (araya.state() != QProcess::NotRunning && !cikti.contains("dinliyor") && t.elapsed() < 10000) {
            araya.waitForReadyRead(100);
            cikti += araya.readAllStandardOutput();
        }
        QVERIFY2(cikti.contains("dinliyor"), cikti.constData());
        QVERIFY(!s.yeniden_baslat());
        // A failed restart must also clear the started state, so that later checks of basladi() do
        // not take the old run for a live one.
        QVERIFY(!s.basladi());
        QVERIFY2(s.son_hata().contains(QStringLiteral("127.0.0.1:%1 yeniden dinlenemedi: port bu arada başka bir sürecin oldu").arg(port)),
                 qPrintable(s.son_hata()));
        QVERIFY2(s.son_hata().contains(QStringLiteral("port kullanımda")), qPrintable(s.son_hata()));
        // Only the process that took it listens there: it gets every connection.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(http_istegi(port, "GET", QStringLiteral("/saglik")).durum, 200);
        // The log is fetched directly over the port because this process does not belong to the
        // helper. That is why it was started with `--test-controls`.
        const HttpYaniti y = http_istegi(port, "GET", QStringLiteral("/_test/istekler"));
        QCOMPARE(y.durum, 200);
        int saglik = 0;
        for (const QJsonValue& v : y.dizi())
            saglik += v.toObject().value(QStringLiteral("yol")).toString() == u"/saglik";
        // Exactly the ten requests sent since it took the port: fewer would mean that some went
        // elsewhere.
        QCOMPARE(saglik, 10);
        araya.terminate();
        QVERIFY(araya.waitForFinished(10000));
    }

    // The test controls must be absent, not merely refused: without the flag their paths answer
    // 404 like any unknown path, while the health path works as usual.
    void test_kontrolleri_bayraksiz_yok()
    {
        QProcess p;
        p.start(QStringLiteral(TARVELO_SUNUCU_YOLU), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), QStringLiteral(":memory:")});
        QVERIFY(p.waitForReadyRead(10000));
        const QByteArray satir = p.readLine();
        // With port 0 the system chooses, and the number is read from the announcement as the text
        // after its last colon. A line ending in ":40123" gives 40123; anything unreadable becomes
        // 0 and fails the next check.
        const int port = satir.mid(satir.lastIndexOf(':') + 1).trimmed().toInt();
        QVERIFY(port > 0);
        QCOMPARE(http_istegi(port, "POST", QStringLiteral("/_test/sifirla"), "{}").durum, 404);
        QCOMPARE(http_istegi(port, "GET", QStringLiteral("/_test/istekler")).durum, 404);
        QCOMPARE(http_istegi(port, "GET", QStringLiteral("/saglik")).durum, 200);
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!p.readAllStandardError().contains("test kontrolleri"));
    }

    // The size rows sit on both sides of the limit: 2097152 bytes are accepted and 2097153 are
    // refused. The accepted body is a short JSON text padded with spaces, which JSON allows after
    // the value, so its size is the only unusual thing about it.
    void yol_ve_govde_kurallari_data()
    {
        QTest::addColumn<QByteArray>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("durum");
        QTest::newRow("bilinmeyen yol") << QByteArray("GET") << QStringLiteral("/yok/boyle") << QByteArray() << 404;
        QTest::newRow("yanlış yöntem") << QByteArray("DELETE") << QStringLiteral("/saglik") << QByteArray() << 405;
        QTest::newRow("2 MiB üstü gövde") << QByteArray("POST") << QStringLiteral("/hatalar/bildir")
                                          << QByteArray(2 * 1024 * 1024 + 1, ' ') << 413;
        // Past httplib's own outer limit too: the same refusal (it was a 400 "İstek okunamadı.").
        QTest::newRow("3 MB gövde") << QByteArray("POST") << QStringLiteral("/hatalar/bildir") << QByteArray(3000000, ' ') << 413;
        QTest::newRow("10 MB gövde") << QByteArray("POST") << QStringLiteral("/hatalar/bildir") << QByteArray(10000000, ' ') << 413;
        QTest::newRow("10 MB gövde, PATCH") << QByteArray("PATCH") << QStringLiteral("/tanimlar/cariler/x") << QByteArray(10000000, ' ') << 413;
        // A body of exactly 2 MiB is read and answered.
        QTest::newRow("2 MiB gövde") << QByteArray("POST") << QStringLiteral("/hatalar/bildir")
                                     << QByteArray("{\"kayitlar\": [{\"tur\": \"hata\", \"ozet\": \"Deneme\"}]}").leftJustified(2 * 1024 * 1024, ' ') << 200;
        QTest::newRow("JSON olmayan gövde") << QByteArray("POST") << QStringLiteral("/hatalar/bildir") << QByteArray("{kayitlar:") << 422;
        // Valid JSON, but a list where an object is expected. It has to give the same kind of
        // error as unreadable text.
        QTest::newRow("nesne olmayan gövde") << QByteArray("POST") << QStringLiteral("/hatalar/bildir") << QByteArray("[1,2]") << 422;
    }
    void yol_ve_govde_kurallari()
    {
        QFETCH(QByteArray, yontem);
        QFETCH(QString, yol);
        QFETCH(QByteArray, govde);
        QFETCH(int, durum);
        SunucuSureci s;
        const HttpYaniti y = http_istegi(s.port(), yontem, yol, govde);
        QCOMPARE(y.durum, durum);
        // The remaining checks concern error replies, so the accepted row ends here.
        if (durum < 400)
            return;
        QVERIFY2(!y.detay().isEmpty(), y.govde.constData());
        if (durum == 413)
            QCOMPARE(y.detay(), QStringLiteral("İstek gövdesi çok büyük (en fazla 2 MiB)."));
        // The error points at the body as a whole, because no single field can be blamed when the
        // body is not a JSON object.
        if (durum == 422)
            QCOMPARE(y.hata_yerleri(), QStringList{QStringLiteral("body")});
    }

    // Uses a raw socket instead of the request helper, so that the test itself decides that no
    // second connection is opened.
    void bir_baglantida_yirmi_istek()
    {
        SunucuSureci s;
        // Starting from zero makes the 1 at the end stand for the socket below alone.
        QCOMPARE(s.baglanti_sayisi(), 0);
        QTcpSocket k;
        k.connectToHost(QHostAddress::LocalHost, quint16(s.port()));
        QVERIFY(k.waitForConnected(5000));
        for (int i = 0; i < 20; ++i) {
            // A request is written only after the previous reply was read, so replies never
            // overlap in the buffer. HTTP/1.1 keeps the connection open without being asked and
            // requires the Host header.
            k.write("GET /saglik HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            QByteArray gelen;
            QElapsedTimer t;
            t.start();
            // One whole reply: headers, then the body of its Content-Length.
            while (t.elapsed() < 5000) {
                const int son = int(gelen.indexOf("\r\n\r\n"));
                if (son > 0) {
                    // Skips the 16 characters of the header name, colon and space, then takes the
                    // digits up to the line end: "Content-Length: 152" gives 152. If the headers
                    // end at offset 200, the reply is whole at 200 + 4 + 152 = 356 bytes.
                    const int uz = gelen.mid(gelen.indexOf("Content-Length: ") + 16, 10).split('\r').first().toInt();
                    if (gelen.size() >= son + 4 + uz)
                        break;
                }
                // A closed connection or five seconds of silence ends the wait, and the status
                // check below then decides on what has arrived.
                if (k.state() != QAbstractSocket::ConnectedState || !k.waitForReadyRead(5000))
                    break;
                gelen += k.readAll();
            }
            QVERIFY2(gelen.startsWith("HTTP/1.1 200"), qPrintable(QStringLiteral("istek %1").arg(i + 1)));
        }
        // Both views have to agree: the client still sees the socket open, and the server has
        // counted one connection for twenty requests.
        QCOMPARE(k.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(s.baglanti_sayisi(), 1);
    }

    // Sends secrets at top level, in a nested object and as the session token, to an unknown path.
    // A request answered with 404 is logged in full all the same.
    void istek_gunlugu_gizlileri_maskeler()
    {
        SunucuSureci s;
        const QJsonObject govde{{QStringLiteral("sifre"), QStringLiteral("4321")},
                                {QStringLiteral("pin"), QStringLiteral("8765")},
                                {QStringLiteral("ic"), QJsonObject{{QStringLiteral("eski_sifre"), QStringLiteral("1111")},
                                                                   {QStringLiteral("yeni_sifre"), QStringLiteral("2222")}}},
                                {QStringLiteral("ad"), QStringLiteral("görünür")}};
        s.istek("POST", QStringLiteral("/yok?x=1"), govde, QStringLiteral("gizli-jeton"),
                {{"X-Terminal", "kasiyer"}, {"Accept-Language", "bg"}});
        s.get(QStringLiteral("/_test/baglantilar"));   // test controls are not logged
        const QJsonArray l = s.istekler();
        QCOMPARE(l.size(), 1);
        const QJsonObject g = l.at(0).toObject();
        QCOMPARE(g.value(QStringLiteral("yontem")).toString(), QStringLiteral("POST"));
        // Path and query are logged apart: "/yok?x=1" becomes the path "/yok" and a query object
        // with x = "1".
        QCOMPARE(g.value(QStringLiteral("yol")).toString(), QStringLiteral("/yok"));
        QCOMPARE(g.value(QStringLiteral("sorgu")).toObject().value(QStringLiteral("x")).toString(), QStringLiteral("1"));
        QCOMPARE(g.value(QStringLiteral("durum")).toInt(), 404);
        const QJsonObject b = g.value(QStringLiteral("basliklar")).toObject();
        QCOMPARE(b.value(QStringLiteral("X-Terminal")).toString(), QStringLiteral("kasiyer"));
        QCOMPARE(b.value(QStringLiteral("Accept-Language")).toString(), QStringLiteral("bg"));
        // The log records only that a token was sent, as true, and not the token.
        QCOMPARE(b.value(QStringLiteral("yetkili")).toBool(), true);
        const QJsonObject kayitli = g.value(QStringLiteral("govde")).toObject();
        QCOMPARE(kayitli.value(QStringLiteral("sifre")).toString(), QStringLiteral("***"));
        QCOMPARE(kayitli.value(QStringLiteral("pin")).toString(), QStringLiteral("***"));
        QCOMPARE(kayitli.value(QStringLiteral("ic")).toObject().value(QStringLiteral("eski_sifre")).toString(), QStringLiteral("***"));
        QCOMPARE(kayitli.value(QStringLiteral("ic")).toObject().value(QStringLiteral("yeni_sifre")).toString(), QStringLiteral("***"));
        QCOMPARE(kayitli.value(QStringLiteral("ad")).toString(), QStringLiteral("görünür"));
        // Searches the entire log as text, so a secret that slipped into a field not checked above
        // is found as well.
        const QByteArray ham = QJsonDocument(l).toJson();
        for (const char* gizli : {"4321", "8765", "1111", "2222", "gizli-jeton"})
            QVERIFY2(!ham.contains(gizli), gizli);
        // `sonra` gives only later entries; DELETE empties the log.
        s.get(QStringLiteral("/saglik"));
        // The entry's own sequence number is passed as the lower bound and is itself excluded,
        // which leaves just the health request made above.
        QCOMPARE(s.istekler(qint64(g.value(QStringLiteral("sira")).toDouble())).size(), 1);
        QVERIFY(s.istekleri_temizle());
        QCOMPARE(s.istekler().size(), 0);
    }

    // A body stays in the log byte for byte (its spacing, escapes and the order of its keys
    // are what a client sent); only the values of secret keys are replaced, where they stand,
    // whatever their depth, spelling or kind. What is no JSON is logged as null.
    void istek_gunlugu_govdeyi_oldugu_gibi_tutar_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QByteArray>("beklenen");
        // Each oddity here would be lost by parsing and rewriting: key order, uneven spacing, an
        // escaped letter beside the same letter written plainly, and the trailing zero of 1.50.
        const QByteArray bicimli(R"({"z": 1, "a" : [ {"y":true,"b":null} ],"m":"\u00e7ç" ,"n":1.50})");
        QTest::newRow("sıra, boşluk ve kaçışlar") << bicimli << bicimli;
        // The number and the list both become the string "***" as a whole, while a null under a
        // secret key stays null because it reveals nothing.
        QTest::newRow("gizliler yerinde")
            << QByteArray(R"({"kullanici_adi":"ali","sifre":"gizli-1","ic":{"pin":918273,"eski_sifre":null},"yeni_sifre":["gizli-2"]})")
            << QByteArray(R"({"kullanici_adi":"ali","sifre":"***","ic":{"pin":"***","eski_sifre":null},"yeni_sifre":"***"})");
        QTest::newRow("kaçışla yazılmış gizli anahtar") << QByteArray("{\"\\u0073ifre\":\"gizli-3\",\"a\\\"b\":1}")
                                                       << QByteArray("{\"\\u0073ifre\":\"***\",\"a\\\"b\":1}");
        // Both occurrences must be masked. A parsed object would keep only one of them.
        QTest::newRow("yinelenen gizli") << QByteArray(R"({"pin":"gizli-4","pin":"gizli-5"})") << QByteArray(R"({"pin":"***","pin":"***"})");
        QTest::newRow("gizli içinde gizli") << QByteArray(R"({"jeton":{"sifre":"gizli-6"},"x":2})") << QByteArray(R"({"jeton":"***","x":2})");
        QTest::newRow("liste") << QByteArray(R"([{"demo_pin":"gizli-7"}, 3])") << QByteArray(R"([{"demo_pin":"***"}, 3])");
        // The closing brace is missing, so positions of secret values cannot be relied on and the
        // whole body is logged as null.
        QTest::newRow("JSON değil") << QByteArray(R"({"sifre":"gizli-8")") << QByteArray("null");
        // The byte FF cannot occur in UTF-8, so this is handled like text that is not JSON,
        // although its structure looks right.
        QTest::newRow("UTF-8 değil") << QByteArray("{\"sifre\":\"gizli-9\",\"a\":\"\xff\"}") << QByteArray("null");
    }

    void istek_gunlugu_govdeyi_oldugu_gibi_tutar()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QByteArray, beklenen);
        SunucuSureci s;
        QVERIFY(s.basladi());
        http_istegi(s.port(), "POST", QStringLiteral("/yok"), govde, {{"Content-Type", "application/json"}});
        // The raw text of the log is needed here: Qt's JSON objects sort their keys and drop the
        // spacing, which would hide the very differences under test.
        const QByteArray liste = s.istekler_metni();
        // Takes the body of the first entry as it stands in the text. The fallback "(yok)" keeps a
        // missing field distinct from a logged null, which some rows expect.
        QCOMPARE(ham_deger(liste, {QStringLiteral("0"), QStringLiteral("govde")}).value_or("(yok)"), beklenen);
        // Secret strings in the rows begin with "gizli-"; the one secret number has to be searched
        // for separately.
        QVERIFY2(!liste.contains("gizli-") && !liste.contains("918273"), liste.constData());
        // The list still reads as JSON, the body as the value it is.
        QCOMPARE(s.istekler().size(), 1);
    }

    // The rules are set one after another on the same server, and later checks look back into its
    // log by position, so adding or removing a request in between shifts those positions.
    void ariza_kurallari()
    {
        SunucuSureci s;
        // A forced status with its detail, for exactly `sayi` requests.
        QVERIFY(!s.ariza_ekle({{QStringLiteral("yol"), QStringLiteral("/saglik")},
                               {QStringLiteral("tur"), QStringLiteral("durum")},
                               {QStringLiteral("durum"), 503},
                               {QStringLiteral("detail"), QStringLiteral("Bakımda.")},
                               {QStringLiteral("sayi"), 2}})
                     .isEmpty());
        for (int i = 0; i < 2; ++i) {
            const HttpYaniti y = s.get(QStringLiteral("/saglik"));
            QCOMPARE(y.durum, 503);
            QCOMPARE(y.detay(), QStringLiteral("Bakımda."));
        }
        QCOMPARE(s.get(QStringLiteral("/saglik")).durum, 200);

        // A request lost on the way: the connection closes without a reply.
        s.ariza_ekle({{QStringLiteral("yol"), QStringLiteral("/sag*")}, {QStringLiteral("tur"), QStringLiteral("isleme_sustur")},
                      {QStringLiteral("kapat"), true}});
        // The helper reports status 0 when no reply came. The rule carries no `sayi` and is spent
        // after one request, as the 200 on the next line shows; its path ends in a star and
        // matches by prefix.
        QCOMPARE(s.get(QStringLiteral("/saglik")).durum, 0);
        QCOMPARE(s.get(QStringLiteral("/saglik")).durum, 200);

        // A slow server: answered as usual after the delay.
        s.ariza_ekle({{QStringLiteral("yontem"), QStringLiteral("GET")}, {QStringLiteral("yol"), QStringLiteral("/saglik")},
                      {QStringLiteral("tur"), QStringLiteral("gecikme")}, {QStringLiteral("ms"), 300}});
        QCOMPARE(s.get(QStringLiteral("/saglik")).durum, 200);
        const QJsonArray l = s.istekler();
        const QJsonObject son = l.last().toObject();
        QCOMPARE(son.value(QStringLiteral("ariza")).toString(), QStringLiteral("gecikme"));
        QVERIFY(son.value(QStringLiteral("sure_ms")).toDouble() >= 300);
        // Six requests are logged by now: 503, 503, 200, the lost one, 200 and the delayed one.
        // Index 6 - 3 = 3 is the lost one, whose status is null because nothing was answered.
        const QJsonObject kayip = l.at(l.size() - 3).toObject();
        QCOMPARE(kayip.value(QStringLiteral("ariza")).toString(), QStringLiteral("isleme_sustur"));
        QVERIFY(kayip.value(QStringLiteral("durum")).isNull());

        // A rule with `sayi` 0 stays until removed; the method must match.
        s.ariza_ekle({{QStringLiteral("yontem"), QStringLiteral("POST")}, {QStringLiteral("yol"), QStringLiteral("/saglik")},
                      {QStringLiteral("tur"), QStringLiteral("durum")}, {QStringLiteral("durum"), 500}, {QStringLiteral("sayi"), 0}});
        QCOMPARE(s.get(QStringLiteral("/saglik")).durum, 200);
        QCOMPARE(s.post(QStringLiteral("/saglik"), QJsonObject()).durum, 500);
        QCOMPARE(s.post(QStringLiteral("/saglik"), QJsonObject()).durum, 500);
        QVERIFY(s.arizalari_temizle());
        // With the rule gone the path gives its ordinary answer to a wrong method, which shows
        // that the 500s came from the rule.
        QCOMPARE(s.post(QStringLiteral("/saglik"), QJsonObject()).durum, 405);

        // A malformed rule is refused with its field.
        const HttpYaniti y = s.post(QStringLiteral("/_test/ariza"), QJsonObject{{QStringLiteral("tur"), QStringLiteral("yok")}});
        QCOMPARE(y.durum, 422);
        // Both faulty fields are reported in one reply, the missing path first and the unknown
        // kind second.
        QCOMPARE(y.hata_yerleri(), (QStringList{QStringLiteral("body.yol"), QStringLiteral("body.tur")}));
    }

    // Stops the server while one request is being delayed and another connection sits idle. The
    // delayed request must still get its full reply, and the process must still exit with 0.
    void durdurma_eldeki_istegi_bitirir()
    {
        SunucuSureci s;
        s.ariza_ekle({{QStringLiteral("yol"), QStringLiteral("/saglik")}, {QStringLiteral("tur"), QStringLiteral("gecikme")}, {QStringLiteral("ms"), 2000}});
        // An idle kept-alive connection must not hold the stop up either.
        KaliciBaglanti bos(s.port());
        QCOMPARE(bos.istek("GET", QStringLiteral("/oturum/kullanicilar")).durum, 200);
        HttpYaniti y;
        // The request blocks for about two seconds, so it runs in a thread of its own while this
        // one stops the server. The thread writes `y` by reference, and nobody may read it before
        // the join.
        std::thread istemci([&] { y = http_istegi(s.port(), "GET", QStringLiteral("/saglik")); });
        // The delayed request is in hand once its connection has been counted.
        QTRY_COMPARE(s.baglanti_sayisi(), 2);
        QCOMPARE(s.durdur(), 0);   // SIGTERM, and no SIGKILL needed
        // The join comes before the checks because only then is the reply complete and visible to
        // this thread.
        istemci.join();
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.nesne().value(QStringLiteral("durum")).toString(), QStringLiteral("calisiyor"));
    }

    // Starts twice on the same database file with different demo passwords. The second start must
    // leave the existing data alone and keep the first password valid.
    void demo_tohumu_bir_kez()
    {
        const QString db = gecici_kok() + QStringLiteral("/tohum.sqlite");
        {
            // The inner block ends the first server before the second opens the same file.
            SunucuSureci s({QStringLiteral("--db"), db, QStringLiteral("--seed-demo"), QStringLiteral("--demo-password"), QStringLiteral("2468")});
            QVERIFY(s.basladi());
            // Without a PIN of its own the demo PIN is the password.
            QCOMPARE(s.post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("2468")}}).durum, 200);
        }
        // The PIN lookup key lives beside the database, for its owner only.
        QCOMPARE(QFileInfo(db + QStringLiteral(".pin-anahtari")).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // The size is checked before the second start. The PIN login further down then shows that
        // the PIN can still be found after a restart.
        QCOMPARE(QFileInfo(db + QStringLiteral(".pin-anahtari")).size(), 32);
        SunucuSureci s({QStringLiteral("--db"), db, QStringLiteral("--seed-demo"), QStringLiteral("--demo-password"), QStringLiteral("1357")});
        QVERIFY(s.basladi());
        // The new password is not an error: the start succeeds and the output mentions that a
        // business exists already.
        QVERIFY(s.cikti().contains(QStringLiteral("zaten bir işletme var")));
        QVERIFY(!s.giris(QStringLiteral("yonetici"), QStringLiteral("2468")).isEmpty());
        // The password from the second start must not have replaced or joined the first.
        QCOMPARE(s.post(QStringLiteral("/oturum/giris"), QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("yonetici")}, {QStringLiteral("sifre"), QStringLiteral("1357")}}).durum, 401);
        QCOMPARE(s.post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("2468")}}).durum, 200);
        // A second seeding would have added another user to this list.
        QCOMPARE(s.get(QStringLiteral("/oturum/kullanicilar")).dizi().size(), 1);
    }

    void surumler_ve_indirme()
    {
        const QString klasor = gecici_kok() + QStringLiteral("/surumler");
        QVERIFY(QDir().mkpath(klasor));
        // The file is flushed and closed when `f` goes out of scope, so the server can read it as
        // soon as the call returns. A failed QVERIFY leaves only the lambda, but still marks the
        // test as failed.
        auto yaz = [&](const QString& ad, const QByteArray& icerik) {
            QFile f(klasor + QLatin1Char('/') + ad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        };
        yaz(QStringLiteral("Tarvelo-Kurulum-0.4.9.exe"), "eski");
        // 300 KiB with every seventh byte changed to a varying letter (a, h, o and so on), so a
        // shortened or misplaced part of the download shows up in the comparison and in the hash.
        QByteArray yeni(300 * 1024, 'x');
        for (int i = 0; i < yeni.size(); i += 7)
            yeni[i] = char('a' + i % 26);
        yaz(QStringLiteral("Tarvelo Kurulum_0.4.43.exe"), yeni);
        yaz(QStringLiteral("Tarvelo Kurulum_0.4.43.exe.notlar.txt"), QStringLiteral("Yenilikler: hızlı kasa").toUtf8());
        // Carries the highest version number but the wrong extension; choosing by number alone
        // would pick it.
        yaz(QStringLiteral("Tarvelo-Kurulum-9.9.9.zip"), "kurulum değil");

        // A server without a release folder reports an empty object, not an error, and only the
        // download itself gives 404.
        SunucuSureci bos;
        QCOMPARE(bos.get(QStringLiteral("/surum")).nesne(), QJsonObject());
        QCOMPARE(bos.get(QStringLiteral("/surum/indir")).durum, 404);
        SunucuSureci s({QStringLiteral("--release-dir"), klasor});
        const QJsonObject r = s.get(QStringLiteral("/surum")).nesne();
        // 0.4.43 is newer than 0.4.9: numeric comparison of the dotted parts.
        QCOMPARE(r.value(QStringLiteral("surum")).toString(), QStringLiteral("0.4.43"));
        QCOMPARE(r.value(QStringLiteral("dosya_adi")).toString(), QStringLiteral("Tarvelo Kurulum_0.4.43.exe"));
        // The path arrives ready for use in a request, with the space in the file name encoded as
        // %20, and is requested below exactly as given.
        QCOMPARE(r.value(QStringLiteral("indirme_yolu")).toString(), QStringLiteral("/surum/indir/Tarvelo%20Kurulum_0.4.43.exe"));
        QCOMPARE(r.value(QStringLiteral("boyut")).toInt(), yeni.size());
        QCOMPARE(r.value(QStringLiteral("sha256")).toString(), QString::fromLatin1(QCryptographicHash::hash(yeni, QCryptographicHash::Sha256).toHex()));
        QCOMPARE(r.value(QStringLiteral("notlar")).toString(), QStringLiteral("Yenilikler: hızlı kasa"));
        const HttpYaniti y = s.get(r.value(QStringLiteral("indirme_yolu")).toString());
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.basliklar.value("content-type"), QByteArray("application/octet-stream"));
        QVERIFY(y.basliklar.value("content-disposition").contains("attachment"));
        QCOMPARE(y.govde, yeni);
        // The bare address a browser is sent to gives the newest installer under its name.
        const HttpYaniti tarayici = s.get(QStringLiteral("/surum/indir"));
        QCOMPARE(tarayici.durum, 200);
        QVERIFY(tarayici.basliklar.value("content-disposition").contains("Tarvelo Kurulum_0.4.43.exe"));
        QCOMPARE(tarayici.govde, yeni);
        // Only the exact name of a scanned installer.
        for (const QString& ad : {QStringLiteral("/surum/indir/..%2F..%2Fetc%2Fpasswd"), QStringLiteral("/surum/indir/Tarvelo-Kurulum-9.9.9.zip"),
                                  QStringLiteral("/surum/indir/Tarvelo%20Kurulum_0.4.43.exe.notlar.txt")}) {
            const HttpYaniti h = s.get(ad);
            QCOMPARE(h.durum, 404);
            // A small body shows that the reply holds an error message and not the contents of
            // some file.
            QVERIFY(h.govde.size() < 100);
        }
        // A changed file is read again.
        yaz(QStringLiteral("Tarvelo Kurulum_0.4.43.exe"), "kısa");
        // The size counts bytes, not letters: "kısa" has four letters but five bytes in UTF-8,
        // since ı takes two. The expected value is therefore taken from a QByteArray, and the
        // earlier 307200 must be gone.
        QCOMPARE(s.get(QStringLiteral("/surum")).nesne().value(QStringLiteral("boyut")).toInt(), QByteArray("kısa").size());
    }

    // Changes the clock, the reported versions and the database state through the test controls,
    // and reads each effect back through the health reply, which is where a client would see it.
    void saat_ve_saglik_ayarlari()
    {
        SunucuSureci s;
        const QDateTime an(QDate(2030, 5, 6), QTime(7, 8, 9));
        // The compared text stops before the seconds, so a clock running on from 07:08:09 still
        // matches for 51 seconds.
        QVERIFY(s.saati_ayarla(an).startsWith(QLatin1String("2030-05-06T07:08:")));
        QVERIFY(s.get(QStringLiteral("/saglik")).nesne().value(QStringLiteral("zaman")).toString().startsWith(QLatin1String("2030-05-06T07:08")));
        // 3600 seconds on top of the set time moves the hour from 07 to 08 and leaves the date and
        // minute as they were.
        QVERIFY(s.saati_ilerlet(3600).startsWith(QLatin1String("2030-05-06T08:08:")));
        QVERIFY(s.saati_birak());
        QVERIFY(!s.get(QStringLiteral("/saglik")).nesne().value(QStringLiteral("zaman")).toString().startsWith(QLatin1String("2030")));

        const QJsonObject a = s.ayar({{QStringLiteral("asgari_istemci_surumu"), QStringLiteral("9.1.0")},
                                      {QStringLiteral("sunucu_surumu"), QStringLiteral("7.7.7")}});
        QCOMPARE(a.value(QStringLiteral("asgari_istemci_surumu")).toString(), QStringLiteral("9.1.0"));
        QJsonObject o = s.get(QStringLiteral("/saglik")).nesne();
        QCOMPARE(o.value(QStringLiteral("asgari_istemci_surumu")).toString(), QStringLiteral("9.1.0"));
        QCOMPARE(o.value(QStringLiteral("surum")).toString(), QStringLiteral("7.7.7"));

        // A simulated database failure: health says so, every other path answers 503.
        s.ayar({{QStringLiteral("veritabani_hatasi"), true}});
        // Health keeps answering with a JSON object during the failure, so a client can tell a
        // broken database from an unreachable server.
        o = s.get(QStringLiteral("/saglik")).nesne();
        QCOMPARE(o.value(QStringLiteral("veritabani")).toString(), QStringLiteral("hata"));
        const HttpYaniti y = s.get(QStringLiteral("/oturum/kullanicilar"));
        QCOMPARE(y.durum, 503);
        QCOMPARE(y.detay(), QStringLiteral("Veritabanına ulaşılamıyor."));
        // The reset brings every control back to its start-up value.
        QVERIFY(s.sifirla());
        QCOMPARE(s.get(QStringLiteral("/saglik")).nesne().value(QStringLiteral("veritabani")).toString(), QStringLiteral("bagli"));
    }
};

// Supplies the program's entry point for this class. The .moc include after it is needed because a
// class with Q_OBJECT is defined in a source file, and its generated code must be compiled where
// the definition is visible.
TARVELO_TEST_MAIN(TstSunucuTemel)
#include "tst_sunucu_temel.moc"
