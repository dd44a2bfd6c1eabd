// Who may reach the stand-in server and how connections are served: requests a web page could
// send (a foreign Host, an Origin header, a body that is not JSON) are refused; idle kept-alive
// connections and half-sent headers never keep a new client waiting; the request log exists
// only with the test controls and stays bounded; reads do not wait for a write; the database
// file is its owner's alone.

#include "sunucu_test_ortak.h"
#include "test_destek.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <thread>

using namespace test_destek;
using namespace sunucu_testi;

namespace {

// One whole reply from a connection: its header and as much body as it names. A reply may
// come in more than one piece; what is left unread would be taken for the next reply.
QByteArray yaniti_oku(QTcpSocket& s, QByteArray* govde = nullptr)
{
    QByteArray gelen;
    for (;;) {
        const int son = int(gelen.indexOf("\r\n\r\n"));
        if (son >= 0) {
            const int uzunluk = int(gelen.mid(gelen.toLower().indexOf("content-length:") + 15, 12).trimmed().split('\r').value(0).toInt());
            if (gelen.size() >= son + 4 + uzunluk) {
                if (govde)
                    *govde = gelen.mid(son + 4, uzunluk);
                return gelen;
            }
        }
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(5000))
            return gelen;
        gelen += s.readAll();
    }
}

// One request written as it stands (headers and all); the status of the reply, 0 for none.
int ham_istek(int port, const QByteArray& istek, QByteArray* govde = nullptr)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(port));
    if (!s.waitForConnected(5000))
        return 0;
    s.write(istek);
    s.waitForBytesWritten(5000);
    const QByteArray gelen = yaniti_oku(s, govde);
    return gelen.startsWith("HTTP/1.1 ") ? gelen.mid(9, 3).toInt() : 0;
}

qint64 rss_kb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:"))
            return satir.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

class TstSunucuErisim : public QObject
{
    Q_OBJECT

private slots:
    void web_sayfasi_istekleri_data()
    {
        QTest::addColumn<QByteArray>("basliklar");   // "$P" is the port
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("durum");
        const QByteArray giris = R"({"kullanici_adi":"yok","sifre":"1111"})";
        QTest::newRow("kendi adresi") << QByteArray("Host: 127.0.0.1:$P\r\nContent-Type: application/json\r\n") << giris << 401;
        QTest::newRow("localhost") << QByteArray("Host: localhost:$P\r\nContent-Type: application/json\r\n") << giris << 401;
        QTest::newRow("portsuz localhost") << QByteArray("Host: LOCALHOST\r\nContent-Type: application/json\r\n") << giris << 401;
        QTest::newRow("karakter takımlı JSON") << QByteArray("Host: 127.0.0.1:$P\r\nContent-Type: application/json; charset=utf-8\r\n") << giris << 401;
        QTest::newRow("Origin başlığı") << QByteArray("Host: 127.0.0.1:$P\r\nOrigin: http://localhost:8080\r\nContent-Type: application/json\r\n") << giris << 403;
        QTest::newRow("boş Origin") << QByteArray("Host: 127.0.0.1:$P\r\nOrigin: null\r\nContent-Type: application/json\r\n") << giris << 403;
        QTest::newRow("başka alan adı") << QByteArray("Host: ornek.invalid:$P\r\nContent-Type: application/json\r\n") << giris << 403;
        QTest::newRow("localhost ile biten ad") << QByteArray("Host: evil-localhost:$P\r\nContent-Type: application/json\r\n") << giris << 403;
        QTest::newRow("Host yok") << QByteArray("Content-Type: application/json\r\n") << giris << 403;
        QTest::newRow("düz metin gövde") << QByteArray("Host: 127.0.0.1:$P\r\nContent-Type: text/plain\r\n") << giris << 415;
        QTest::newRow("form gövdesi") << QByteArray("Host: 127.0.0.1:$P\r\nContent-Type: application/x-www-form-urlencoded\r\n")
                                      << QByteArray("kullanici_adi=yok&sifre=1111") << 415;
        QTest::newRow("türsüz gövde") << QByteArray("Host: 127.0.0.1:$P\r\n") << giris << 415;
    }

    // A browser page on this computer cannot reach the server: it must name another Host,
    // carries Origin, or posts text and forms (which need no permission from the server).
    void web_sayfasi_istekleri()
    {
        QFETCH(QByteArray, basliklar);
        QFETCH(QByteArray, govde);
        QFETCH(int, durum);
        SunucuSureci s;
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        const QByteArray b = QByteArray(basliklar).replace("$P", QByteArray::number(s.port()));
        const QByteArray istek = "POST /oturum/giris HTTP/1.1\r\n" + b + "Content-Length: " + QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde;
        QCOMPARE(ham_istek(s.port(), istek), durum);
        // A refused set-up leaves the database empty.
        const QByteArray kurulum = R"({"firma_adi":"Sızma","ana_para_birimi":"TRY","ad_soyad":"X","email":"x@y.tr","kullanici_adi":"x","sifre":"1234"})";
        const int k = ham_istek(s.port(), "POST /kurulum HTTP/1.1\r\n" + b + "Content-Length: " + QByteArray::number(kurulum.size()) + "\r\n\r\n" + kurulum);
        if (durum == 401) {
            QCOMPARE(k, 201);
        } else {
            QCOMPARE(k, durum);
            QCOMPARE(s.get(QStringLiteral("/oturum/kullanicilar")).dizi().size(), 0);
        }
    }

    // 100 idle kept-alive connections and 100 half-sent headers: a new client is answered
    // at once (before, they held every worker until their 30 s ran out), and a header that
    // comes to its end later is answered too.
    void bosta_baglantilar_iscileri_tutmaz()
    {
        SunucuSureci s;
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        std::vector<std::unique_ptr<QTcpSocket>> bostakiler, yarimlar;
        const QByteArray saglik = "GET /saglik HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (int i = 0; i < 100; ++i) {
            auto k = std::make_unique<QTcpSocket>();
            k->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(s.port()));
            QVERIFY(k->waitForConnected(5000));
            k->write(saglik + "\r\n");
            QVERIFY(yaniti_oku(*k).startsWith("HTTP/1.1 200"));
            bostakiler.push_back(std::move(k));
        }
        for (int i = 0; i < 100; ++i) {
            auto k = std::make_unique<QTcpSocket>();
            k->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(s.port()));
            QVERIFY(k->waitForConnected(5000));
            k->write(saglik);
            k->waitForBytesWritten(5000);
            yarimlar.push_back(std::move(k));
        }
        for (int i = 0; i < 5; ++i) {
            const HttpYaniti y = http_istegi(s.port(), "GET", QStringLiteral("/saglik"), {}, {}, 5000);
            QCOMPARE(y.durum, 200);
        }
        // An idle connection still works, and so does the end of a half-sent header (the
        // ones that waited least, well inside their limits however slow the machine).
        bostakiler.back()->write(saglik + "\r\n");
        QVERIFY(yaniti_oku(*bostakiler.back()).startsWith("HTTP/1.1 200"));
        yarimlar.back()->write("\r\n");
        QVERIFY(yaniti_oku(*yarimlar.back()).startsWith("HTTP/1.1 200"));
    }

    // Without the test controls nothing is logged: a hundred large bodies leave the memory
    // as it was. With them, the log keeps a large body by its size only.
    void istek_gunlugu_sinirli_data()
    {
        QTest::addColumn<bool>("test_kontrolleri");
        QTest::newRow("kontrolsüz") << false;
        QTest::newRow("test kontrolleriyle") << true;
    }
    void istek_gunlugu_sinirli()
    {
        QFETCH(bool, test_kontrolleri);
        SunucuSureci s({}, test_kontrolleri);
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        QByteArray buyuk = "{\"unvan\":[";
        while (buyuk.size() < 1900 * 1024)
            buyuk += "\"bir uzun metin parçası\",";
        buyuk.chop(1);
        buyuk += "]}";
        const qint64 once = rss_kb(s.pid());
        for (int i = 0; i < 100; ++i)
            QCOMPARE(http_istegi(s.port(), "POST", QStringLiteral("/tanimlar/cariler"), buyuk).durum, 401);
        const qint64 sonra = rss_kb(s.pid());
        qInfo("RSS %lld kB -> %lld kB", once, sonra);
        QVERIFY2(sonra > 0 && sonra < 100 * 1024, qPrintable(QStringLiteral("%1 kB -> %2 kB").arg(once).arg(sonra)));
        if (test_kontrolleri) {
            const QJsonArray l = s.istekler();
            QCOMPARE(l.size(), 100);
            const QJsonObject g = l.last().toObject().value(QStringLiteral("govde")).toObject();
            QCOMPARE(g.value(QStringLiteral("kisaltildi")).toBool(), true);
            QCOMPARE(g.value(QStringLiteral("boyut")).toInt(), buyuk.size());
        }
    }

    // A read is answered while a write holds the database lock (a user whose password is
    // being hashed), on a database file.
    void okuma_yazmayi_beklemez()
    {
        QTemporaryDir klasor;
        SunucuSureci s({QStringLiteral("--db"), klasor.path() + QStringLiteral("/okuma.sqlite"), QStringLiteral("--kdf-iterations"), QStringLiteral("1500000")});
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        const Demo d = demo(s);
        QVERIFY(!d.jeton.isEmpty());
        std::atomic<bool> yazma_bitti{false};
        std::atomic<int> yazma_durumu{0};
        std::thread yazan([&] {
            const HttpYaniti y = s.post(QStringLiteral("/tanimlar/kullanicilar"),
                                        QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("yavas")}, {QStringLiteral("ad_soyad"), QStringLiteral("Yavaş")},
                                                    {QStringLiteral("sifre"), QStringLiteral("2468")}},
                                        d.jeton);
            yazma_durumu = y.durum;
            yazma_bitti = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const bool once_bitti = yazma_bitti;
        const HttpYaniti okuma = s.get(sorgulu(QStringLiteral("/kasa/bakiye"), d.sirket), d.jeton);
        const bool okurken_bitti = yazma_bitti;
        yazan.join();
        QCOMPARE(okuma.durum, 200);
        QCOMPARE(yazma_durumu.load(), 201);
        QVERIFY2(!once_bitti && !okurken_bitti, "the write ended before the read; its hash was too quick to tell");
        // The write is seen by the next read.
        QCOMPARE(s.get(QStringLiteral("/tanimlar/kullanicilar"), d.jeton).dizi().size(), 2);
    }

    // The database holds password hashes: its file (and its WAL) are the owner's alone.
    void veritabani_dosyasi_yalniz_sahibinin()
    {
        QTemporaryDir klasor;
        const QString yol = klasor.path() + QStringLiteral("/izin.sqlite");
        {
            SunucuSureci s({QStringLiteral("--db"), yol});
            QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
            QVERIFY(s.sifirla(true, DEMO_PAROLA, DEMO_PIN));
            for (const QString& dosya : {yol, yol + QStringLiteral("-wal"), yol + QStringLiteral(".pin-anahtari")}) {
                struct stat st {};
                QVERIFY2(::stat(dosya.toLocal8Bit().constData(), &st) == 0, qPrintable(dosya));
                QCOMPARE(int(st.st_mode & 0777), 0600);
            }
        }
    }
};

TARVELO_TEST_MAIN(TstSunucuErisim)
#include "tst_sunucu_erisim.moc"
