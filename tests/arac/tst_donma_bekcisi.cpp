#include "donma_bekcisi.h"
#include "hata_kaydi.h"
#include "sunucu_beklemesi.h"
#include "test_destek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

// Holds the UI thread the way a slow call does. A named function, kept out of line, so
// that the recorded stack has to name it.
__attribute__((noinline)) void arayuzu_tutan_islem(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Work measured in steps, not in time: a stop in the middle does not shorten it.
__attribute__((noinline)) void adim_adim_calis(int adim)
{
    for (int i = 0; i < adim; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

namespace {
QList<QJsonObject> donmalar()
{
    QList<QJsonObject> r;
    for (const QJsonObject& k : hata_kaydi::kayitlar())
        if (k.value("tur").toString() == hata_kaydi::DONMA)
            r << k;
    return r;
}

int izleyici_sayisi()
{
    int n = 0;
    for (const QString& t : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/self/task/%1/comm").arg(t));
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "donma-bekcisi")
            ++n;
    }
    return n;
}
} // namespace

class DonmaBekcisiTesti : public QObject
{
    Q_OBJECT
    // The one watchdog of this program, as at start-up: a child of the application, left
    // running when the tests end (the program must still exit 0).
    DonmaBekcisi* bekci = nullptr;
    QList<QJsonObject> gelenler;
    QList<bool> arayuzde_mi;

    // Starts a stall right after a heartbeat, so that its length is the time without one.
    void takil(int ms)
    {
        bekci->damga();
        arayuzu_tutan_islem(ms);
    }

private Q_SLOTS:
    void initTestCase()
    {
        bekci = donma_bekcisi::kur(qApp);
        QCOMPARE(bekci->parent(), qApp);
        connect(bekci, &DonmaBekcisi::takildi, this, [this](const QJsonObject& k) {
            gelenler << k;
            arayuzde_mi << (QThread::currentThread() == qApp->thread());
        });
        QVERIFY(bekci->calisiyor_mu());
        QTRY_COMPARE(izleyici_sayisi(), 1);
    }
    void init()
    {
        QTest::qWait(DonmaBekcisi::DAMGA_MS * 2);
        hata_kaydi::temizle();
        gelenler.clear();
        arayuzde_mi.clear();
    }

    void kisa_takilma_kayit_birakmaz()
    {
        takil(1000);
        QTest::qWait(600);
        QVERIFY(donmalar().isEmpty());
        QVERIFY(gelenler.isEmpty());
    }

    void uzun_takilma_tek_kayit()
    {
        takil(5000);
        QTRY_COMPARE(gelenler.size(), 1);
        QTest::qWait(600);
        const QList<QJsonObject> d = donmalar();
        QCOMPARE(d.size(), 1);
        QCOMPARE(gelenler.size(), 1);
        QVERIFY(arayuzde_mi[0]);
        const QJsonObject& k = gelenler[0];
        QCOMPARE(k.value("tur").toString(), hata_kaydi::DONMA);
        QCOMPARE(k.value("ekran").toString(), QStringLiteral("Donma bekçisi"));
        const double sure = k.value("sure_ms").toDouble();
        QVERIFY2(sure >= 1200 && sure < 2400, qPrintable(QString::number(sure)));
        QCOMPARE(k.value("ozet").toString(), QStringLiteral("Arayüz %1 ms yanıt vermedi.").arg(qint64(std::nearbyint(sure))));
        QVERIFY(QRegularExpression(QStringLiteral("^Arayüz \\d+ ms yanıt vermedi\\.$")).match(d[0].value("ozet").toString()).hasMatch());
        const QString yigin = d[0].value("ayrinti").toString();
        QVERIFY2(yigin.contains(QStringLiteral("arayuzu_tutan_islem")), qPrintable(yigin));
        QCOMPARE(k.value("ayrinti").toString(), yigin);
        // The detection time is kept in memory, not in the file.
        QCOMPARE(d[0].value("sure_ms").toDouble(), sure);
        QFile dosya(hata_kaydi::dosya());
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        const QByteArray satir = dosya.readAll().trimmed();
        QVERIFY(satir.contains("\"tur\": \"Donma\""));
        QVERIFY(!satir.contains("sure_ms"));
        // Measured where the signal arrives, after the freeze: the whole freeze.
        QVERIFY(DonmaBekcisi::toplam_sure_ms(k) >= 5000);
    }

    void iki_takilma_iki_kayit()
    {
        takil(2000);
        QTest::qWait(DonmaBekcisi::DAMGA_MS * 2);   // the heartbeat runs between them
        takil(2000);
        QTRY_COMPARE(gelenler.size(), 2);
        QTest::qWait(300);
        QCOMPARE(donmalar().size(), 2);
    }

    // A stack that cannot be read (the UI thread blocks every signal) still gives a record.
    void yigin_okunamazsa()
    {
        sigset_t hepsi, eski;
        sigfillset(&hepsi);
        pthread_sigmask(SIG_BLOCK, &hepsi, &eski);
        takil(3000);
        pthread_sigmask(SIG_SETMASK, &eski, nullptr);
        QTRY_COMPARE(gelenler.size(), 1);
        QCOMPARE(gelenler[0].value("ayrinti").toString(), DonmaBekcisi::OKUNAMADI);
    }

    // Stopped and continued in the middle of a short piece of work: every thread stood
    // still, the watcher too, so the stop is not a freeze, and the work that runs on after
    // it is not one either.
    void durdurulup_surdurulen_surec()
    {
        QProcess yardimci;
        yardimci.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                              QStringLiteral("sleep 0.2; kill -STOP %1; sleep 2; kill -CONT %1").arg(getpid())});
        QVERIFY(yardimci.waitForStarted());
        QElapsedTimer is;
        is.start();
        bekci->damga();
        adim_adim_calis(60);   // about 0.6 s of the UI thread's own time
        const qint64 sure = is.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(yardimci.state() == QProcess::NotRunning, 20000);
        QCOMPARE(yardimci.exitCode(), 0);
        QVERIFY2(sure >= 2000, "the stop did not fall into the work");
        QTest::qWait(DonmaBekcisi::ESIK_MS + 300);
        QVERIFY(donmalar().isEmpty());
        QVERIFY(gelenler.isEmpty());
        // Still watching afterwards.
        takil(1800);
        QTRY_COMPARE(gelenler.size(), 1);
    }

    // The UI thread waiting on the server is no freeze for as long as the call keeps within
    // its time-out; past it, or a call of another thread, the stall counts as any other.
    void sunucu_beklemesi_data()
    {
        QTest::addColumn<int>("sinir_ms");
        QTest::addColumn<int>("sure_ms");
        QTest::addColumn<bool>("baska_is_parcacigi");
        QTest::addColumn<int>("kayit");
        QTest::newRow("within the time-out") << 5000 << 2000 << false << 0;
        QTest::newRow("past the time-out") << 300 << 2000 << false << 1;
        QTest::newRow("a call of another thread") << 5000 << 2000 << true << 1;
    }
    void sunucu_beklemesi()
    {
        QFETCH(int, sinir_ms);
        QFETCH(int, sure_ms);
        QFETCH(bool, baska_is_parcacigi);
        QFETCH(int, kayit);
        bekci->damga();
        if (baska_is_parcacigi) {
            std::thread t([&] {
                const sunucu_beklemesi::Bekleme bekleme(sinir_ms);
                std::this_thread::sleep_for(std::chrono::milliseconds(sure_ms + 200));
            });
            arayuzu_tutan_islem(sure_ms);
            t.join();
        } else {
            const sunucu_beklemesi::Bekleme bekleme(sinir_ms);
            arayuzu_tutan_islem(sure_ms);
        }
        // The heartbeat may come a round late after the call: the call's end counts as one.
        QTest::qWait(DonmaBekcisi::ESIK_MS + 300);
        QCOMPARE(int(donmalar().size()), kayit);
        QCOMPARE(int(gelenler.size()), kayit);
    }

    void durdurulan_bekci()
    {
        auto* ikinci = new DonmaBekcisi;
        QTRY_COMPARE(izleyici_sayisi(), 2);
        ikinci->durdur();
        QVERIFY(!ikinci->calisiyor_mu());
        QCOMPARE(izleyici_sayisi(), 1);   // joined, not left behind
        delete ikinci;
        QCOMPARE(izleyici_sayisi(), 1);
        QVERIFY(bekci->calisiyor_mu());
    }
};

TARVELO_TEST_MAIN(DonmaBekcisiTesti)
#include "tst_donma_bekcisi.moc"
