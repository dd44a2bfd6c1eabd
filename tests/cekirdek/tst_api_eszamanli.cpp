// The server client shared by threads: the expired-login callback handed to the UI thread,
// connection reuse, closing while calls run, and the login state read by background calls
// while the UI thread logs in, out and switches servers. Also run under ThreadSanitizer.

#include "api_client.h"
#include "gecikme_kaydi.h"
#include "sunucu_sureci.h"
#include "test_destek.h"
#include "yerel_http_sunucusu.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <httplib.h>

#include <atomic>
#include <thread>

namespace {

// A loopback server with the few paths the stress test needs.
class KucukSunucu : public test_destek::YerelHttpSunucusu
{
public:
    explicit KucukSunucu(bool girisi_reddet = false)
        : YerelHttpSunucusu([girisi_reddet](httplib::Server& s) { yollar(s, girisi_reddet); })
    {
    }

private:
    static void yollar(httplib::Server& s, bool girisi_reddet)
    {
        s.new_task_queue = [] { return new httplib::ThreadPool(16); };
        s.set_keep_alive_max_count(100000);
        s.Get("/saglik", [](const httplib::Request& r, httplib::Response& y) {
            y.set_content(r.has_header("Authorization") ? R"({"durum":"ok","yetkili":true})" : R"({"durum":"ok"})",
                          "application/json");
        });
        s.Post("/oturum/giris", [girisi_reddet](const httplib::Request&, httplib::Response& y) {
            if (girisi_reddet) {
                y.status = 401;
                y.set_content(R"({"detail":"Kullanıcı adı veya parola hatalı."})", "application/json");
                return;
            }
            y.set_content(R"({"jeton":"J1","kullanici":{"id":"u-1","kullanici_adi":"ayse","ad_soyad":"Ayşe"}})",
                          "application/json");
        });
        s.Post("/oturum/cikis", [](const httplib::Request&, httplib::Response& y) { y.status = 204; });
        s.Get("/bildirimler", [](const httplib::Request&, httplib::Response& y) {
            y.status = 401;
            y.set_content(R"({"detail":"Oturum süresi doldu."})", "application/json");
        });
    }
};

} // namespace

class TestApiEszamanli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir klasor;
    std::unique_ptr<test_destek::SunucuSureci> sunucu;

private slots:
    void initTestCase()
    {
        QVERIFY(klasor.isValid());
        gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("gecikme.jsonl")));
        sunucu = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->son_hata()));
    }

    void init()
    {
        QVERIFY(sunucu->sifirla());
    }

    void cleanupTestCase() { sunucu.reset(); }

    // A 401 on a background thread runs the callback once, on the UI thread; the call
    // itself still fails to its caller.
    void oturum_dustu_ui_is_parcaciginda()
    {
        ApiClient api(sunucu->adres());
        std::atomic<int> sayi{0};
        std::atomic<bool> ui_da{false};
        api.oturum_dustu_geri_cagirma = [&] {
            ++sayi;
            ui_da = QThread::currentThread() == QCoreApplication::instance()->thread();
        };
        std::atomic<int> durum{0};
        std::thread is([&] {
            try {
                api.bildirimler(QStringLiteral("c-1"));
            } catch (const DurumHatasi& h) {
                durum = h.durum;
            }
        });
        is.join();
        QCOMPARE(durum.load(), 401);
        QCOMPARE(sayi.load(), 0);   // not run on the job's thread
        QTRY_COMPARE(sayi.load(), 1);
        QVERIFY(ui_da.load());
        QTest::qWait(50);
        QCOMPARE(sayi.load(), 1);

        // On the UI thread it runs during the call, before the failure reaches the caller.
        QVERIFY_THROWS_EXCEPTION(DurumHatasi, api.bildirimler(QStringLiteral("c-1")));
        QCOMPARE(sayi.load(), 2);
    }

    void acik_yollarda_geri_cagirma_yok()
    {
        KucukSunucu yerel(true);
        yerel.s.Get("/oturum/kullanicilar", [](const httplib::Request&, httplib::Response& y) { y.status = 401; });
        yerel.s.Post("/oturum/pin-giris", [](const httplib::Request&, httplib::Response& y) { y.status = 401; });
        ApiClient api(yerel.adres());
        int sayi = 0;
        api.oturum_dustu_geri_cagirma = [&] { ++sayi; };
        QVERIFY_THROWS_EXCEPTION(DurumHatasi, api.giris(QStringLiteral("ayse"), QStringLiteral("0000")));
        QVERIFY_THROWS_EXCEPTION(DurumHatasi, api.pin_giris(QStringLiteral("0000")));
        QVERIFY_THROWS_EXCEPTION(DurumHatasi, api.giris_kullanicilari());
        QCoreApplication::processEvents();
        QCOMPARE(sayi, 0);
    }

    // A 401 still on its way to the UI thread when the client goes finds nothing.
    void istemci_gidince_geri_cagirma_dusmez()
    {
        int sayi = 0;
        {
            ApiClient api(sunucu->adres());
            api.oturum_dustu_geri_cagirma = [&] { ++sayi; };
            std::thread is([&] {
                try {
                    api.bildirimler(QStringLiteral("c-1"));
                } catch (const ApiHatasi&) {
                }
            });
            is.join();
        }
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QCOMPARE(sayi, 0);
    }

    void sirali_saglik_kontrolleri_tek_baglanti()
    {
        gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("%1.jsonl").arg(QTest::currentTestFunction())));
        ApiClient api(sunucu->adres());
        const qint64 once = sunucu->baglanti_sayisi();
        QVERIFY(once >= 0);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(api.saglik_kontrolu().value("veritabani").toString(), QStringLiteral("bagli"));
        QCOMPARE(sunucu->baglanti_sayisi() - once, 1);
        const QJsonArray istekler = sunucu->istekler();
        QCOMPARE(istekler.size(), 20);
        QCOMPARE(gecikme::satirlari_oku().size(), 20);   // one latency line per reply
    }

    // Closing the client ends calls still running on other threads with a transport failure.
    void kapatinca_suren_cagri_tasima_hatasi()
    {
        QVERIFY(!sunucu->ariza_ekle({{"yontem", "GET"}, {"yol", "/saglik"}, {"tur", "gecikme"}, {"ms", 3000}}).isEmpty());
        ApiClient api(sunucu->adres());
        std::atomic<int> neden{-1};
        std::atomic<qint64> sure{0};
        std::thread is([&] {
            QElapsedTimer t;
            t.start();
            try {
                api.saglik_kontrolu();
            } catch (const TasimaHatasi& h) {
                neden = int(h.neden);
            }
            sure = t.elapsed();
        });
        QTest::qWait(300);
        api.kapat();
        is.join();
        QCOMPARE(neden.load(), int(TasimaHatasi::Neden::Kapali));
        QVERIFY2(sure.load() < 2000, qPrintable(QString::number(sure.load())));
        try {
            api.saglik_kontrolu();
            QFAIL("a closed client sends nothing");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::Kapali);
        }
    }

    // Destroying the client waits for its calls on other threads; they fail, nothing dangles.
    void yok_edilince_cagrilar_biter()
    {
        QVERIFY(!sunucu->ariza_ekle({{"yontem", "GET"}, {"yol", "/saglik"}, {"tur", "gecikme"}, {"ms", 3000}, {"sayi", 0}})
                     .isEmpty());
        std::atomic<int> hata{0};
        auto api = std::make_unique<ApiClient>(sunucu->adres());
        std::vector<std::thread> is;
        for (int i = 0; i < 4; ++i)
            is.emplace_back([&, p = api.get()] {
                try {
                    p->saglik_kontrolu();
                } catch (const TasimaHatasi&) {
                    ++hata;
                }
            });
        QTest::qWait(300);
        QElapsedTimer t;
        t.start();
        api.reset();
        QVERIFY(t.elapsed() < 2000);
        for (auto& x : is)
            x.join();
        QCOMPARE(hata.load(), 4);
        QVERIFY(sunucu->arizalari_temizle());
    }

    // Background calls read the token while the UI thread logs in and out and switches
    // servers. Under ThreadSanitizer this is the race check of the login state.
    void giris_cikis_ve_adres_degisimi_sirasinda()
    {
        KucukSunucu bir, iki;
        ApiClient api(bir.adres());
        std::atomic<bool> dur{false};
        std::atomic<int> basarili{0}, yetkili{0}, beklenmeyen{0};
        std::vector<std::thread> isler;
        for (int i = 0; i < 8; ++i)
            isler.emplace_back([&] {
                while (!dur) {
                    try {
                        if (api.saglik_kontrolu().value("yetkili").toBool())
                            ++yetkili;
                        ++basarili;
                        (void)api.kullanici_id();
                        (void)api.aktif_kullanici.al();
                    } catch (const TasimaHatasi& h) {
                        // A switch closes the old client under a running call.
                        if (h.neden != TasimaHatasi::Neden::Kapali)
                            ++beklenmeyen;
                    } catch (...) {
                        ++beklenmeyen;
                    }
                }
            });
        QElapsedTimer t;
        t.start();
        int tur = 0;
        while (t.elapsed() < 1500 || tur < 10) {
            api.giris(QStringLiteral("ayse"), QStringLiteral("1234"));
            QCOMPARE(api.aktif_kullanici.al(), QStringLiteral("Ayşe"));
            api.aktif_sirket = QJsonObject{{"id", QString::number(tur)}, {"tenant_id", "t"}};
            api.adres_degistir(tur % 2 ? bir.adres() : iki.adres());
            api.cikis();
            api.aktif_donem_id = QString::number(tur);
            ++tur;
        }
        dur = true;
        for (auto& x : isler)
            x.join();
        QCOMPARE(beklenmeyen.load(), 0);
        QVERIFY(basarili.load() > 0);
        QVERIFY(yetkili.load() > 0);   // some calls went out while logged in
    }
};

TARVELO_TEST_MAIN(TestApiEszamanli)
#include "tst_api_eszamanli.moc"
