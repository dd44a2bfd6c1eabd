#include "hata_kaydi.h"
#include "arka_gorev.h"
#include "test_destek.h"
#include "uygulama.h"

#include <QJsonObject>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <stdexcept>

// A failure whose message is empty: its type name is delivered instead.
struct BosMesajliHata : std::exception {
    const char* what() const noexcept override { return ""; }
};

namespace {
// Lets every queued delivery and deferred deletion run.
void teslimleri_isle()
{
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace

class IslerTesti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { hata_kaydi::kur(); }
    void init() { hata_kaydi::temizle(); }

    void sonuc_arayuz_is_parcacigina_gelir()
    {
        QThread* ana = QThread::currentThread();
        std::atomic<QThread*> isin_is_parcacigi{nullptr};
        std::optional<QJsonObject> gelen;
        QThread* gelenin_is_parcacigi = nullptr;
        calistir(
            [&] {
                isin_is_parcacigi = QThread::currentThread();
                return QJsonObject{{"toplam", 3}};
            },
            [&](const QJsonObject& o) {
                gelen = o;
                gelenin_is_parcacigi = QThread::currentThread();
            });
        QVERIFY(!gelen);   // never synchronously
        QTRY_VERIFY(gelen);
        QCOMPARE(gelen->value("toplam").toInt(), 3);
        QCOMPARE(gelenin_is_parcacigi, ana);
        QVERIFY(isin_is_parcacigi.load() != ana);
    }

    void hata_metni_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("mesajlı") << 0 << QStringLiteral("Sunucuya ulaşılamadı.");
        QTest::newRow("boş mesaj: tür adı") << 1 << QStringLiteral("BosMesajliHata");
        QTest::newRow("std dışı") << 2 << QStringLiteral("int");
    }
    void hata_metni()
    {
        QFETCH(int, tur);
        QFETCH(QString, beklenen);
        std::optional<QString> hata;
        bool sonuc = false;
        calistir(
            [tur]() -> int {
                if (tur == 0)
                    throw std::runtime_error("Sunucuya ulaşılamadı.");
                if (tur == 1)
                    throw BosMesajliHata();
                throw 7;
            },
            [&](int) { sonuc = true; }, [&](const QString& m) { hata = m; });
        QTRY_VERIFY(hata);
        QCOMPARE(*hata, beklenen);
        QVERIFY(!sonuc);
        QVERIFY(hata_kaydi::kayitlar().isEmpty());   // a job's error never reaches the log by itself
    }

    void hata_geri_cagirmasi_olmadan()
    {
        bool sonuc = false;
        calistir([]() -> int { throw std::runtime_error("yutulur"); }, [&](int) { sonuc = true; });
        teslimleri_isle();
        QVERIFY(!sonuc);
        QVERIFY(hata_kaydi::kayitlar().isEmpty());
    }

    void donussuz_is()
    {
        std::atomic<bool> calisti{false};
        bool bitti = false;
        calistir([&] { calisti = true; }, [&] { bitti = true; });
        QTRY_VERIFY(bitti);
        QVERIFY(calisti.load());
        // No result callback at all.
        std::atomic<bool> ikinci{false};
        calistir([&] { ikinci = true; }, nullptr);
        teslimleri_isle();
        QVERIFY(ikinci.load());
    }

    // The owner is closed while the job still runs, or after it ended but before its
    // result was delivered: neither callback is called.
    void sahip_gidince_teslim_yok_data()
    {
        QTest::addColumn<bool>("is_bitmeden");
        QTest::addColumn<bool>("hatali");
        QTest::newRow("iş sürerken, sonuç") << true << false;
        QTest::newRow("iş sürerken, hata") << true << true;
        QTest::newRow("iş bitti, teslim bekliyor") << false << false;
    }
    void sahip_gidince_teslim_yok()
    {
        QFETCH(bool, is_bitmeden);
        QFETCH(bool, hatali);
        auto* pencere = new QObject;
        QSemaphore serbest;
        int cagri = 0;
        calistir(
            [&serbest, hatali] {
                serbest.acquire();
                if (hatali)
                    throw std::runtime_error("geç kalan hata");
                return 1;
            },
            [&](int) { ++cagri; }, [&](const QString&) { ++cagri; }, pencere);
        if (is_bitmeden) {
            delete pencere;
            serbest.release();
        } else {
            serbest.release();
            QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
            delete pencere;
        }
        teslimleri_isle();
        QCOMPARE(cagri, 0);
    }

    // The carrier goes once its result is delivered: a window that polls all day does not
    // collect one per run.
    void tasiyici_teslimden_sonra_gider()
    {
        QObject pencere;
        int cagri = 0;
        for (int i = 0; i < 5; ++i)
            calistir([] { return 1; }, [&](int) { ++cagri; }, {}, &pencere);
        QCOMPARE(pencere.children().size(), 5);
        QTRY_COMPARE(cagri, 5);
        teslimleri_isle();
        QCOMPARE(pencere.children().size(), 0);
    }

    // An error inside a callback runs on the UI thread and is caught by the event hook.
    void geri_cagirmadaki_hata_kaydedilir()
    {
        bool sonraki = false;
        calistir([] { return 5; }, [](int) { throw std::logic_error("sonuç işlenemedi"); });
        QTRY_COMPARE(hata_kaydi::kayitlar().size(), 1);
        const QJsonObject k = hata_kaydi::kayitlar().first();
        QCOMPARE(k.value("tur").toString(), hata_kaydi::ISTISNA);
        QCOMPARE(k.value("ozet").toString(), QStringLiteral("std::logic_error: sonuç işlenemedi"));
        QTimer::singleShot(0, [&] { sonraki = true; });
        QTRY_VERIFY(sonraki);
    }

    // Triggered five times during one slow run: no second run until the result is in; the
    // first trigger after it starts the next.
    void yoklama_ust_uste_binmez()
    {
        QObject pencere;
        QSemaphore serbest;
        std::atomic<int> baslayan{0};
        int sonuc = 0;
        Yoklama y(
            [&] {
                ++baslayan;
                serbest.acquire();
                return QJsonObject{{"toplam", int(baslayan.load())}};
            },
            [&](const QJsonObject& o) { sonuc = o.value("toplam").toInt(); }, {}, &pencere);
        for (int i = 0; i < 5; ++i) {
            y.tetikle();
            QTest::qWait(5);
        }
        QTRY_COMPARE(baslayan.load(), 1);
        QVERIFY(y.bekliyor_mu());
        serbest.release();
        QTRY_COMPARE(sonuc, 1);
        QVERIFY(!y.bekliyor_mu());
        QCOMPARE(baslayan.load(), 1);   // the skipped triggers are not made up
        y.tetikle();
        y.tetikle();
        serbest.release();
        QTRY_COMPARE(sonuc, 2);
        teslimleri_isle();
        QCOMPARE(baslayan.load(), 2);
    }

    // A failed run without an error callback still frees the poll for the next trigger.
    void yoklama_hatadan_sonra_yeniden_baslar()
    {
        std::atomic<int> baslayan{0};
        int sonuc = 0;
        Yoklama y(
            [&]() -> int {
                if (++baslayan == 1)
                    throw std::runtime_error("zaman aşımı");
                return 9;
            },
            [&](int s) { sonuc = s; });
        y.tetikle();
        QTRY_VERIFY(!y.bekliyor_mu());
        QCOMPARE(sonuc, 0);
        y.tetikle();
        QTRY_COMPARE(sonuc, 9);
        QCOMPARE(baslayan.load(), 2);

        // With an error callback it is called, and the poll is free again too.
        std::optional<QString> hata;
        Yoklama h([]() -> int { throw std::runtime_error("yine"); }, [](int) {}, [&](const QString& m) { hata = m; });
        h.tetikle();
        QTRY_VERIFY(hata);
        QCOMPARE(*hata, QStringLiteral("yine"));
        QVERIFY(!h.bekliyor_mu());
    }

    void yoklama_sahibi_gidince()
    {
        auto* pencere = new QObject;
        std::atomic<int> baslayan{0};
        Yoklama y([&] { ++baslayan; }, [] {}, {}, pencere);
        delete pencere;
        y.tetikle();
        teslimleri_isle();
        QCOMPARE(baslayan.load(), 0);
        QVERIFY(!y.bekliyor_mu());
    }
};

int main(int argc, char** argv)
{
    test_destek::ortami_hazirla();
    Uygulama uygulama(argc, argv);   // the event hook catches errors of the callbacks
    IslerTesti test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_arka_gorev.moc"
