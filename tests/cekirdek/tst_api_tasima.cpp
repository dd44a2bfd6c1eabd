// The server client's transport against a small HTTP server inside the test: statuses that
// are failures, replies that are not JSON, time-outs, refused connections, pooling, the
// streamed download, headers and the 401 rule; hostile replies (an endless body, a body
// announced too long, a trickle that never ends a phase) and the ending of a replaced
// token. The operations' paths and queries are
// checked against the stand-in server elsewhere.

#include "api_client.h"
#include "calisma_modu.h"
#include "gecikme_kaydi.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

struct GelenIstek {
    QString yontem;
    QString yol;
    QMap<QString, QString> sorgu;
    QMap<QString, QString> basliklar;   // names lower-case
    QByteArray govde;
    int kapi = 0;                       // the client's port: one per connection
};

// A loopback HTTP server with a request record; handlers are set per test.
class YerelSunucu
{
public:
    YerelSunucu()
    {
        s.new_task_queue = [] { return new httplib::ThreadPool(48); };
        s.set_keep_alive_max_count(100000);
        kapi = s.bind_to_any_port("127.0.0.1");
        is = std::thread([this] { s.listen_after_bind(); });
        while (!s.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~YerelSunucu()
    {
        durdur = true;
        s.stop();
        is.join();
    }
    using Isleyici = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Handlers record the whole request (body included) before they answer.
    void Get(const char* yol, Isleyici f) { s.Get(yol, kaydederek(std::move(f))); }
    void Post(const char* yol, Isleyici f) { s.Post(yol, kaydederek(std::move(f))); }

    // Sends `govde` (which must outlive the server) at `yol` in chunks of odd sizes by turns,
    // so that the client's cuts fall inside strings and escapes.
    void parca_parca_ver(const char* yol, const std::string& govde)
    {
        Get(yol, [&govde](const httplib::Request&, httplib::Response& y) {
            y.set_chunked_content_provider("application/json", [&govde](size_t konum, httplib::DataSink& d) {
                const size_t n = std::min<size_t>(konum % 3 == 0 ? 65537 : 12345, govde.size() - konum);
                if (!d.write(govde.data() + konum, n))
                    return false;
                if (konum + n == govde.size())
                    d.done();
                return true;
            });
        });
    }
    QString adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(kapi); }
    QList<GelenIstek> istekler()
    {
        std::lock_guard<std::mutex> k(kilit);
        return kayitlar;
    }
    GelenIstek son()
    {
        std::lock_guard<std::mutex> k(kilit);
        return kayitlar.isEmpty() ? GelenIstek{} : kayitlar.last();
    }
    // Sleeps up to `ms`, cut short when the server stops.
    void bekle(int ms)
    {
        for (int i = 0; i < ms / 10 && !durdur; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    httplib::Server s;
    int kapi = 0;
    std::atomic<bool> durdur{false};

private:
    Isleyici kaydederek(Isleyici f)
    {
        return [this, f](const httplib::Request& r, httplib::Response& y) {
            GelenIstek g;
            g.yontem = QString::fromStdString(r.method);
            g.yol = QString::fromStdString(r.path);
            for (const auto& [k, v] : r.params)
                g.sorgu.insert(QString::fromStdString(k), QString::fromStdString(v));
            for (const auto& [k, v] : r.headers)
                g.basliklar.insert(QString::fromStdString(k).toLower(), QString::fromStdString(v));
            g.govde = QByteArray::fromStdString(r.body);
            g.kapi = r.remote_port;
            {
                std::lock_guard<std::mutex> k(kilit);
                kayitlar.append(g);
            }
            f(r, y);
        };
    }

    std::thread is;
    std::mutex kilit;
    QList<GelenIstek> kayitlar;
};

void json_yanit(httplib::Response& y, const QByteArray& govde, int durum = 200)
{
    y.status = durum;
    y.set_content(govde.toStdString(), "application/json");
}

const QByteArray SAGLIK = R"({"durum":"ok","veritabani":"bagli","surum":"1.0.0"})";
const QByteArray GIRIS = R"({"jeton":"JTN-gizli-7788","kullanici":{"id":"u-1","kullanici_adi":"ayse","ad_soyad":"Ayşe Kaya","yetkiler":null,"sirketler":[]}})";

// A server that answers every connection's first request with fixed bytes and closes:
// for replies no HTTP library would write (several status lines, a reply cut short, a
// reply sent one byte at a time from its status line on, `bayt_arasi_ms` apart).
class HamSunucu
{
public:
    explicit HamSunucu(QByteArray yanit, int bayt_arasi_ms = 0) : yanit_(std::move(yanit)), bayt_arasi_ms_(bayt_arasi_ms)
    {
        dinleyen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(dinleyen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(dinleyen_, 8);
        socklen_t n = sizeof a;
        getsockname(dinleyen_, reinterpret_cast<sockaddr*>(&a), &n);
        kapi = ntohs(a.sin_port);
        is_ = std::thread([this] {
            for (;;) {
                const int b = accept(dinleyen_, nullptr, nullptr);
                if (b < 0)
                    return;
                QByteArray gelen;
                char tampon[4096];
                while (!gelen.contains("\r\n\r\n")) {
                    const ssize_t r = recv(b, tampon, sizeof tampon, 0);
                    if (r <= 0)
                        break;
                    gelen.append(tampon, qsizetype(r));
                }
                if (bayt_arasi_ms_ <= 0) {
                    send(b, yanit_.constData(), size_t(yanit_.size()), MSG_NOSIGNAL);
                } else {
                    for (qsizetype i = 0; i < yanit_.size() && !durdur_; ++i) {
                        for (int t = 0; t < bayt_arasi_ms_ / 10 && !durdur_; ++t)
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        if (durdur_ || send(b, yanit_.constData() + i, 1, MSG_NOSIGNAL) != 1)
                            break;
                    }
                }
                close(b);
            }
        });
    }
    ~HamSunucu()
    {
        durdur_ = true;
        shutdown(dinleyen_, SHUT_RDWR);
        close(dinleyen_);
        is_.join();
    }
    QString adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(kapi); }
    int kapi = 0;

private:
    QByteArray yanit_;
    int bayt_arasi_ms_ = 0;
    std::atomic<bool> durdur_{false};
    int dinleyen_ = -1;
    std::thread is_;
};

} // namespace

class TestApiTasima : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir klasor;

private slots:
    void initTestCase()
    {
        QVERIFY(klasor.isValid());
        gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("gecikme.jsonl")));
    }

    void cleanup()
    {
        ApiClient::test_ayarlari(std::nullopt);
        calisma_modunu_ayarla(QStringLiteral("ana"));
    }

    void saglik_ve_gecikme_satiri()
    {
        YerelSunucu sunucu;
        sunucu.Get("/saglik", [](const httplib::Request&, httplib::Response& y) {
            y.set_header("X-Sure-Ms", "0.5");
            json_yanit(y, SAGLIK);
        });
        gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("%1.jsonl").arg(QTest::currentTestFunction())));
        ApiClient api(sunucu.adres());
        const QJsonObject s = api.saglik_kontrolu();
        QCOMPARE(s.value("veritabani").toString(), QStringLiteral("bagli"));
        const GelenIstek g = sunucu.son();
        QCOMPARE(g.yontem, QStringLiteral("GET"));
        QCOMPARE(g.yol, QStringLiteral("/saglik"));
        QCOMPARE(g.basliklar.value("accept"), QStringLiteral("application/json"));
        QVERIFY(!g.basliklar.contains("authorization"));
        const QList<QJsonObject> satirlar = gecikme::satirlari_oku();
        QCOMPARE(satirlar.size(), 1);
        const QJsonObject l = satirlar.first();
        QCOMPARE(QStringList(l.keys()).size(), 8);
        QCOMPARE(l.value("yol").toString(), QStringLiteral("/saglik"));
        QCOMPARE(l.value("yontem").toString(), QStringLiteral("GET"));
        QCOMPARE(l.value("sunucu").toDouble(), 0.5);
        QCOMPARE(l.value("bayt").toInt(), SAGLIK.size());
        QCOMPARE(l.value("durum").toInt(), 200);
        QVERIFY(l.value("toplam").toDouble() >= 0);
    }

    // A status outside 200..299 is a status failure with the reply attached; nothing
    // follows a redirect; a 200 that is not JSON is a decoding failure.
    void durum_ve_cozumleme_hatalari()
    {
        YerelSunucu sunucu;
        sunucu.Get("/saglik", [](const httplib::Request& r, httplib::Response& y) {
            const std::string tur = r.get_header_value("X-Deneme");
            (void)tur;
            y.status = 302;
            y.set_header("Location", "/baska-yer");
        });
        sunucu.Get("/baska-yer", [](const httplib::Request&, httplib::Response& y) { json_yanit(y, SAGLIK); });
        sunucu.Get("/surum", [](const httplib::Request&, httplib::Response& y) {
            y.set_content("<html><body>Bakımdayız</body></html>", "text/html");
        });
        sunucu.Get("/tanimlar/sirketler", [](const httplib::Request&, httplib::Response& y) {
            json_yanit(y, R"({"detail":"Bu işlem için yetkiniz yok."})", 403);
        });
        sunucu.Get("/tanimlar/depolar", [](const httplib::Request&, httplib::Response& y) {
            json_yanit(y, R"({"beklenen":"liste"})");
        });
        sunucu.Get("/bildirimler", [](const httplib::Request&, httplib::Response& y) {
            y.status = 500;
            y.set_content("Internal Server Error", "text/plain");
        });
        ApiClient api(sunucu.adres());

        try {
            api.saglik_kontrolu();
            QFAIL("302 must fail");
        } catch (const DurumHatasi& h) {
            QCOMPARE(h.durum, 302);
        }
        QCOMPARE(sunucu.istekler().size(), 1);   // the Location was not fetched

        QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.son_surum());
        QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.depolar("c-1"));   // an object where a list belongs

        try {
            api.sirketler();
            QFAIL("403 must fail");
        } catch (const DurumHatasi& h) {
            QCOMPARE(h.durum, 403);
            QCOMPARE(h.detay().toString(), QStringLiteral("Bu işlem için yetkiniz yok."));
            QCOMPARE(h.json.toObject().value("detail").toString(), QStringLiteral("Bu işlem için yetkiniz yok."));
            QVERIFY(h.govde.contains(QStringLiteral("yetkiniz yok")));
            QCOMPARE(h.tur_adi(), QStringLiteral("DurumHatasi"));
        }
        try {
            api.bildirimler("c-1");
            QFAIL("500 must fail");
        } catch (const DurumHatasi& h) {
            QCOMPARE(h.durum, 500);
            QVERIFY(h.json.isNull());
            QCOMPARE(h.govde, QStringLiteral("Internal Server Error"));
        }
    }

    // Replies read in part, or not at all.
    void kismi_yanitlar()
    {
        YerelSunucu sunucu;
        std::atomic<int> hangi{0};
        sunucu.Get("/satis-faturalari/sonraki-fis-no", [&hangi](const httplib::Request&, httplib::Response& y) {
            const char* govdeler[] = {"{}", "{\"fis_no\":\"F-000012\"}", "{\"fis_no\":12}", "{\"fis_no\":null}"};
            json_yanit(y, govdeler[hangi.load()]);
        });
        sunucu.Get("/surum", [](const httplib::Request&, httplib::Response& y) { json_yanit(y, "{}"); });
        sunucu.Post(R"(/tanimlar/donemler/(.*)/aktif-yap)", [&hangi](const httplib::Request&, httplib::Response& y) {
            if (hangi.load() == 0)
                y.status = 200;   // no body at all
            else
                y.set_content("tamam", "text/plain");
        });
        sunucu.s.Delete(R"(/tanimlar/sirketler/(.*))", [](const httplib::Request&, httplib::Response& y) {
            y.status = 204;
        });
        sunucu.s.Delete(R"(/defter/(.*))", [](const httplib::Request&, httplib::Response& y) {
            y.set_content("<html>silindi</html>", "text/html");
        });
        ApiClient api(sunucu.adres());
        const QStringList beklenen{QString(), QStringLiteral("F-000012"), QStringLiteral("12"), QString()};
        for (int i = 0; i < 4; ++i) {
            hangi = i;
            QCOMPARE(api.sonraki_satis_fis_no(QStringLiteral("c-1")), beklenen.at(i));
        }
        QCOMPARE(api.son_surum(), QJsonObject());
        hangi = 0;
        QVERIFY(api.donemi_aktif_yap(QStringLiteral("d-1")).isNull());
        hangi = 1;
        QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.donemi_aktif_yap(QStringLiteral("d-1")));
        api.sirket_sil(QStringLiteral("s-1"));   // nothing to read
        api.not_sil(QStringLiteral("n-1"));      // a body that is not JSON is not read either
    }

    // Interim replies come first: their status lines reset the headers, and only the final
    // status counts (and is logged). A reply cut in its headers is a transport failure.
    void ara_yanitlar_ve_kesik_yanit()
    {
        gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("ara.jsonl")));
        HamSunucu ara("HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\nX-Sure-Ms: 99\r\n\r\n"
                      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 15\r\nX-Sure-Ms: 1.5\r\n"
                      "Connection: close\r\n\r\n{\"durum\": \"ok\"}");
        ApiClient api(ara.adres());
        QCOMPARE(api.saglik_kontrolu().value("durum").toString(), QStringLiteral("ok"));
        const QList<QJsonObject> satirlar = gecikme::satirlari_oku();
        QCOMPARE(satirlar.size(), 1);
        QCOMPARE(satirlar.first().value("durum").toInt(), 200);
        QCOMPARE(satirlar.first().value("sunucu").toDouble(), 1.5);
        QCOMPARE(satirlar.first().value("bayt").toInt(), 15);

        HamSunucu kesik("HTTP/1.1 200 OK\r\nContent-Type: appl");
        ApiClient api2(kesik.adres());
        try {
            api2.saglik_kontrolu();
            QFAIL("a reply cut short is no reply");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::Baglanti);
            // It went out: the server may have acted on it.
            QVERIFY(!h.gonderilmedi);
        }
    }

    void baglanti_reddedildi()
    {
        int bos_kapi = 0;
        {
            YerelSunucu gecici;
            bos_kapi = gecici.kapi;
        }
        ApiClient api(QStringLiteral("http://127.0.0.1:%1").arg(bos_kapi));
        try {
            api.saglik_kontrolu();
            QFAIL("nobody listens");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::Baglanti);
            QCOMPARE(h.tur_adi(), QStringLiteral("TasimaHatasi"));
            // Refused: nothing of the request left this computer.
            QVERIFY(h.gonderilmedi);
        }
        ApiClient yok(QStringLiteral("http://sunucu-yok.invalid"));
        try {
            yok.saglik_kontrolu();
            QFAIL("unresolvable");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::Cozumleme);
            QVERIFY(h.gonderilmedi);
        }
    }

    // The real phase time-out: a server that answers after 9 s fails the call at about 8 s.
    void uyuyan_sunucu_sekiz_saniyede_duser()
    {
        YerelSunucu sunucu;
        sunucu.Get("/saglik", [&sunucu](const httplib::Request&, httplib::Response& y) {
            sunucu.bekle(9500);
            json_yanit(y, SAGLIK);
        });
        ApiClient api(sunucu.adres());
        QElapsedTimer sure;
        sure.start();
        try {
            api.saglik_kontrolu();
            QFAIL("must time out");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::ZamanAsimi);
            // The server had it and was working on it.
            QVERIFY(!h.gonderilmedi);
        }
        const qint64 gecen = sure.elapsed();
        QVERIFY2(gecen >= 7900 && gecen < 9500, qPrintable(QString::number(gecen)));
    }

    // Each phase has its own limit: a reply that keeps trickling in is not cut.
    void yavas_ama_akan_yanit_kesilmez()
    {
        HttpAyarlari a;
        a.asama_ms = 1000;
        ApiClient::test_ayarlari(a);
        YerelSunucu sunucu;
        sunucu.Get("/saglik", [&sunucu](const httplib::Request&, httplib::Response& y) {
            y.set_chunked_content_provider("application/json", [&sunucu](size_t, httplib::DataSink& d) {
                for (char c : std::string("{\"durum\":\"ok\"}")) {
                    sunucu.bekle(150);   // 2.1 s in all, never a second without a byte
                    d.write(&c, 1);
                }
                d.done();
                return true;
            });
        });
        ApiClient api(sunucu.adres());
        QElapsedTimer sure;
        sure.start();
        QCOMPARE(api.saglik_kontrolu().value("durum").toString(), QStringLiteral("ok"));
        QVERIFY(sure.elapsed() > 1500);   // far past one phase
    }

    // A call given up on leaves its connection behind: the late reply can never be read as
    // the answer to the next call.
    void vazgecilen_baglanti_kullanilmaz()
    {
        HttpAyarlari a;
        a.asama_ms = 1000;
        ApiClient::test_ayarlari(a);
        YerelSunucu sunucu;
        std::atomic<int> sayi{0};
        sunucu.Get("/saglik", [&](const httplib::Request&, httplib::Response& y) {
            if (++sayi == 2)
                sunucu.bekle(2500);
            json_yanit(y, QByteArray("{\"sira\":") + QByteArray::number(sayi.load()) + "}");
        });
        ApiClient api(sunucu.adres());
        QCOMPARE(api.saglik_kontrolu().value("sira").toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(TasimaHatasi, api.saglik_kontrolu());
        QCOMPARE(api.saglik_kontrolu().value("sira").toInt(), 3);
        const QList<GelenIstek> g = sunucu.istekler();
        QCOMPARE(g.size(), 3);
        QCOMPARE(g.at(0).kapi, g.at(1).kapi);
        QVERIFY(g.at(2).kapi != g.at(1).kapi);
    }

    void sirali_istekler_tek_baglanti()
    {
        YerelSunucu sunucu;
        sunucu.Get("/saglik", [](const httplib::Request&, httplib::Response& y) { json_yanit(y, SAGLIK); });
        ApiClient api(sunucu.adres());
        for (int i = 0; i < 20; ++i)
            api.saglik_kontrolu();
        std::set<int> kapilar;
        for (const GelenIstek& g : sunucu.istekler())
            kapilar.insert(g.kapi);
        QCOMPARE(sunucu.istekler().size(), 20);
        QCOMPARE(int(kapilar.size()), 1);
    }

    // At most 20 requests are in flight; the rest wait for a free place and then go.
    void en_fazla_yirmi_istek_ayni_anda()
    {
        YerelSunucu sunucu;
        std::atomic<int> gelen{0};
        std::atomic<bool> birak{false};
        sunucu.Get("/saglik", [&](const httplib::Request&, httplib::Response& y) {
            ++gelen;
            for (int i = 0; i < 500 && !birak && !sunucu.durdur; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            json_yanit(y, SAGLIK);
        });
        ApiClient api(sunucu.adres());
        std::atomic<int> basarili{0};
        std::vector<std::thread> is;
        for (int i = 0; i < 30; ++i)
            is.emplace_back([&] {
                try {
                    api.saglik_kontrolu();
                    ++basarili;
                } catch (...) {
                }
            });
        QTRY_COMPARE_WITH_TIMEOUT(gelen.load(), 20, 6000);
        QTest::qWait(300);
        QCOMPARE(gelen.load(), 20);   // the other ten wait on the client
        birak = true;
        for (auto& t : is)
            t.join();
        QCOMPARE(basarili.load(), 30);
        QCOMPARE(gelen.load(), 30);
    }

    // Waiting for a pooled place is a phase of its own with the same limit.
    void havuz_beklemesi_zaman_asimi()
    {
        HttpAyarlari a;
        a.azami_istek = 1;
        a.asama_ms = 1000;
        ApiClient::test_ayarlari(a);
        YerelSunucu sunucu;
        sunucu.Get("/indir/buyuk.bin", [](const httplib::Request&, httplib::Response& y) {
            y.set_content(std::string(3 << 20, 'x'), "application/octet-stream");
        });
        sunucu.Get("/saglik", [](const httplib::Request&, httplib::Response& y) { json_yanit(y, SAGLIK); });
        ApiClient api(sunucu.adres());
        auto akis = api.surum_indir(QStringLiteral("/indir/buyuk.bin"));   // holds the only place
        QElapsedTimer sure;
        sure.start();
        try {
            api.saglik_kontrolu();
            QFAIL("no place in the pool");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::ZamanAsimi);
        }
        QVERIFY(sure.elapsed() >= 990);
        akis->kapat();
        QCOMPARE(api.saglik_kontrolu().value("durum").toString(), QStringLiteral("ok"));
    }

    void akisli_indirme()
    {
        YerelSunucu sunucu;
        std::string veri(600000, '\0');
        for (size_t i = 0; i < veri.size(); ++i)
            veri[i] = char(i * 7 % 251);
        sunucu.Get("/surum/indir/Tarvelo kurulum.exe", [&veri](const httplib::Request&, httplib::Response& y) {
            y.set_content(veri, "application/octet-stream");
        });
        sunucu.Get("/surum/indir/yok.exe", [](const httplib::Request&, httplib::Response& y) {
            json_yanit(y, R"({"detail":"Dosya bulunamadı."})", 404);
        });
        ApiClient api(sunucu.adres());
        api.jeton = QStringLiteral("JTN-1");

        auto akis = api.surum_indir(QStringLiteral("/surum/indir/Tarvelo kurulum.exe"));
        QCOMPARE(akis->durum(), 200);
        QList<qsizetype> boylar;
        QByteArray hepsi;
        for (QByteArray p = akis->oku(262144); !p.isEmpty(); p = akis->oku(262144)) {
            boylar.append(p.size());
            hepsi += p;
        }
        QCOMPARE(boylar, (QList<qsizetype>{262144, 262144, 75712}));
        QVERIFY(hepsi == QByteArray::fromStdString(veri));
        QVERIFY(akis->bitti_mi());
        QCOMPARE(sunucu.son().basliklar.value("authorization"), QStringLiteral("Bearer JTN-1"));

        try {
            api.surum_indir(QStringLiteral("/surum/indir/yok.exe"));
            QFAIL("404 must fail before reading");
        } catch (const DurumHatasi& h) {
            QCOMPARE(h.durum, 404);
            QCOMPARE(h.detay().toString(), QStringLiteral("Dosya bulunamadı."));
        }

        // A full address under the base gets the token; one elsewhere does not.
        api.surum_indir(sunucu.adres() + QStringLiteral("/surum/indir/Tarvelo%20kurulum.exe"))->kapat();
        QCOMPARE(sunucu.son().basliklar.value("authorization"), QStringLiteral("Bearer JTN-1"));
        const QString baska = QStringLiteral("http://localhost:%1/surum/indir/Tarvelo%20kurulum.exe").arg(sunucu.kapi);
        api.surum_indir(baska)->kapat();
        QCOMPARE(sunucu.son().yol, QStringLiteral("/surum/indir/Tarvelo kurulum.exe"));
        QVERIFY(!sunucu.son().basliklar.contains("authorization"));
    }

    // A download has no overall time-out, but a long stall ends it.
    void akis_durursa_tasima_hatasi()
    {
        HttpAyarlari a;
        a.akis_durgunluk_ms = 1000;
        ApiClient::test_ayarlari(a);
        YerelSunucu sunucu;
        sunucu.Get("/indir", [&sunucu](const httplib::Request&, httplib::Response& y) {
            y.set_chunked_content_provider("application/octet-stream", [&sunucu](size_t, httplib::DataSink& d) {
                d.write("ilk parca", 9);
                sunucu.bekle(6000);
                d.done();
                return true;
            });
        });
        ApiClient api(sunucu.adres());
        auto akis = api.surum_indir(QStringLiteral("/indir"));
        QElapsedTimer sure;
        sure.start();
        try {
            while (!akis->oku(1 << 16).isEmpty()) {
            }
            QFAIL("a stall must end the download");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::ZamanAsimi);
        }
        QVERIFY(sure.elapsed() < 4500);
    }

    // The ledger of a business in its third year is a reply far above the old 64 MB cap; it
    // is read whole, announced or sent in chunks as it is written, and decoded row for row.
    void buyuk_yanit_butun_okunur_data()
    {
        QTest::addColumn<bool>("bildirilen");
        QTest::newRow("bildirilen boy") << true;
        QTest::newRow("parcali govde") << false;
    }
    void buyuk_yanit_butun_okunur()
    {
        QFETCH(bool, bildirilen);
#if defined(__SANITIZE_THREAD__)
        // Under the thread checker every copy of these bytes is checked: close to a minute a
        // row. The chunked row reads the same way on the same threads.
        if (bildirilen)
            QSKIP("the announced body's row is left to the plain build");
#endif
        // 1,060 rows of 64 KiB: some 66 MB, cheap to decode.
        constexpr int satir_sayisi = 1060;
        const std::string dolgu(64 * 1024, 'x');
        auto satir = [&dolgu](int i) {
            return (i ? ",{\"id\":\"" : "[{\"id\":\"") + std::to_string(i) + "\",\"borc\":\"" + std::to_string(i) + ".25\",\"aciklama\":\"" + dolgu + "\"}";
        };
        std::string govde;
        govde.reserve(size_t(satir_sayisi) * (dolgu.size() + 64));
        for (int i = 0; i < satir_sayisi; ++i)
            govde += satir(i);
        govde += ']';
        QVERIFY(qint64(govde.size()) > (qint64(64) << 20));
        QVERIFY(qint64(govde.size()) < AZAMI_YANIT_BAYT);
        YerelSunucu sunucu;
        sunucu.Get("/raporlar/cari-hareketler", [&](const httplib::Request&, httplib::Response& y) {
            if (bildirilen) {
                y.set_content(govde, "application/json");
                return;
            }
            y.set_chunked_content_provider("application/json", [&govde](size_t konum, httplib::DataSink& d) {
                const size_t n = std::min<size_t>(256 * 1024, govde.size() - konum);
                if (!d.write(govde.data() + konum, n))
                    return false;
                if (konum + n == govde.size())
                    d.done();
                return true;
            });
        });
        ApiClient api(sunucu.adres());
        QJsonArray l;
        try {
            l = api.cari_hareketler(QStringLiteral("c-1"), QString());
        } catch (const TasimaHatasi& h) {
            QFAIL(qPrintable(h.mesaj()));
        }
        QCOMPARE(l.size(), satir_sayisi);
        for (int i : {0, satir_sayisi / 2, satir_sayisi - 1}) {
            const QJsonObject r = l.at(i).toObject();
            QCOMPARE(r.value("id").toString(), QString::number(i));
            QCOMPARE(r.value("borc").toString(), QStringLiteral("%1.25").arg(i));
            QCOMPARE(r.value("aciklama").toString().size(), qsizetype(dolgu.size()));
        }
        // Read straight into the caller's rows, in pieces on several threads: every row once,
        // in the list's order.
        QList<QString> satirlar;
        std::atomic<int> yapilan{0};
        try {
            satirlar = api.cari_hareketler<QString>(QStringLiteral("c-1"), [&yapilan](const QJsonObject& o) {
                ++yapilan;
                return o.value("id").toString() + QLatin1Char('/') + o.value("borc").toString();
            });
        } catch (const TasimaHatasi& h) {
            QFAIL(qPrintable(h.mesaj()));
        }
        QCOMPARE(satirlar.size(), satir_sayisi);
        QVERIFY(yapilan >= satir_sayisi);
        for (int i = 0; i < satir_sayisi; ++i)
            QCOMPARE(satirlar.at(i), QStringLiteral("%1/%1.25").arg(i));
    }

    // The ledger is read while it arrives; one that fails is that failure, never a list of
    // the rows that came: cut in the middle, broken in the middle, over the size cap, or
    // refused with a status (whose body is not read as rows at all).
    void akan_defter_hatasi_hatadir_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::newRow("yarida kesilen") << "kesik";
        QTest::newRow("ortada bozuk") << "bozuk";
        QTest::newRow("sinirin ustunde") << "sinir";
        QTest::newRow("sunucu hatasi") << "durum";
        QTest::newRow("ortada susan") << "durgun";
    }
    void akan_defter_hatasi_hatadir()
    {
        QFETCH(QString, tur);
        if (tur == QLatin1String("sinir")) {
            HttpAyarlari a;
            a.azami_yanit_bayt = qint64(8) << 20;
            ApiClient::test_ayarlari(a);
        } else if (tur == QLatin1String("durgun")) {
            // A server that falls silent is given up on after a phase, as a plain call is.
            HttpAyarlari a;
            a.asama_ms = 1000;
            ApiClient::test_ayarlari(a);
        }
        // Some 16 MB of rows in chunks: several pieces are cut and read before the end.
        constexpr int satir_sayisi = 64000;
        const std::string dolgu(220, 'x');
        std::string govde = "[";
        for (int i = 0; i < satir_sayisi; ++i) {
            if (tur == QLatin1String("bozuk") && i == satir_sayisi / 2)
                govde += ",{\"id\":" + std::to_string(i) + "\",\"aciklama\":\"" + dolgu + "\"}";
            else
                govde += (i ? ",{\"id\":\"" : "{\"id\":\"") + std::to_string(i) + "\",\"aciklama\":\"" + dolgu + "\"}";
        }
        govde += ']';
        YerelSunucu sunucu;
        sunucu.Get("/raporlar/cari-hareketler", [&](const httplib::Request&, httplib::Response& y) {
            if (tur == QLatin1String("durum"))
                y.status = 500;
            const bool kesik = tur == QLatin1String("kesik");
            const bool durgun = tur == QLatin1String("durgun");
            y.set_chunked_content_provider("application/json", [&govde, &sunucu, kesik, durgun](size_t konum, httplib::DataSink& d) {
                if (kesik && konum >= govde.size() / 2)
                    return false;   // the connection closes without the body's end
                if (durgun && konum >= govde.size() / 2 && konum < govde.size() / 2 + 256 * 1024)
                    sunucu.bekle(4000);
                const size_t n = std::min<size_t>(256 * 1024, govde.size() - konum);
                if (!d.write(govde.data() + konum, n))
                    return false;
                if (konum + n == govde.size())
                    d.done();
                return true;
            });
        });
        ApiClient api(sunucu.adres());
        std::atomic<int> yapilan{0};
        auto oku = [&] {
            return api.cari_hareketler<QString>(QStringLiteral("c-1"), [&yapilan](const QJsonObject& o) {
                ++yapilan;
                return o.value("id").toString();
            });
        };
        QElapsedTimer sure;
        sure.start();
        try {
            const QList<QString> satirlar = oku();
            QFAIL(qPrintable(QStringLiteral("%1 rows taken for a list").arg(satirlar.size())));
        } catch (const TasimaHatasi& h) {
            QVERIFY2(tur == QLatin1String("kesik") || tur == QLatin1String("sinir") || tur == QLatin1String("durgun"),
                     qPrintable(h.mesaj()));
            if (tur == QLatin1String("sinir"))
                QCOMPARE(h.mesaj(), QStringLiteral("Sunucunun yanıtı 8 MB sınırını aştı: %1/raporlar/cari-hareketler").arg(sunucu.adres()));
            else if (tur == QLatin1String("durgun"))
                QVERIFY2(sure.elapsed() < 3500, qPrintable(QString::number(sure.elapsed())));
            else
                QCOMPARE(h.neden, TasimaHatasi::Neden::Baglanti);
        } catch (const CozumlemeHatasi& h) {
            QVERIFY2(tur == QLatin1String("bozuk"), qPrintable(h.mesaj()));
        } catch (const DurumHatasi& h) {
            QVERIFY2(tur == QLatin1String("durum"), qPrintable(h.mesaj()));
            QCOMPARE(h.durum, 500);
            QCOMPARE(yapilan.load(), 0);
        }
        // The client reads the next reply as before.
        if (tur == QLatin1String("bozuk")) {
            govde = "[{\"id\":\"a\"},{\"id\":\"b\"}]";
            QCOMPARE(oku(), (QList<QString>{"a", "b"}));
        }
    }

    // Both long lists are made into rows while the reply still comes: the server holds back
    // the second half of the text until a row of the first was made (a client that reads
    // only once the whole text is in makes none, and the server's wait runs out), and the
    // rows are then those of the whole list, in order.
    void uzun_liste_gelirken_satirlanir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("cari hareketler") << "/raporlar/cari-hareketler";
        QTest::newRow("stok hareketleri") << "/stok/hareketler";
    }
    void uzun_liste_gelirken_satirlanir()
    {
        QFETCH(QString, yol);
        constexpr int satir_sayisi = 64000;   // some 16 MB: several pieces
        const std::string dolgu(220, 'x');
        std::string govde = "[";
        for (int i = 0; i < satir_sayisi; ++i)
            govde += (i ? ",{\"id\":\"" : "{\"id\":\"") + std::to_string(i) + "\",\"aciklama\":\"" + dolgu + "\"}";
        govde += ']';
        std::mutex kilit;
        std::condition_variable yapildi;
        int yapilan = 0;
        bool erken = false;
        YerelSunucu sunucu;
        const std::string yol_metni = yol.toStdString();
        sunucu.Get(yol_metni.c_str(), [&](const httplib::Request&, httplib::Response& y) {
            y.set_chunked_content_provider("application/json", [&](size_t konum, httplib::DataSink& d) {
                const size_t yari = govde.size() / 2;
                if (konum == yari) {
                    std::unique_lock<std::mutex> k(kilit);
                    erken = yapildi.wait_for(k, std::chrono::seconds(10), [&] { return yapilan > 0; });
                }
                const size_t son = konum < yari ? yari : govde.size();
                const size_t n = std::min<size_t>(256 * 1024, son - konum);
                if (!d.write(govde.data() + konum, n))
                    return false;
                if (konum + n == govde.size())
                    d.done();
                return true;
            });
        });
        ApiClient api(sunucu.adres());
        const std::function<QString(const QJsonObject&)> satir = [&](const QJsonObject& o) {
            {
                const std::lock_guard<std::mutex> k(kilit);
                ++yapilan;
            }
            yapildi.notify_all();
            return o.value("id").toString();
        };
        const QList<QString> satirlar = yol == QLatin1String("/stok/hareketler")
                                            ? api.stok_hareketler<QString>(QStringLiteral("c-1"), satir)
                                            : api.cari_hareketler<QString>(QStringLiteral("c-1"), satir);
        QVERIFY(erken);
        QCOMPARE(satirlar.size(), satir_sayisi);
        for (int i = 0; i < satir_sayisi; i += 997)
            QCOMPARE(satirlar.at(i), QString::number(i));
        QCOMPARE(satirlar.last(), QString::number(satir_sayisi - 1));
    }

    // The ledger read as a few members of each movement and its own text gives, piece by
    // piece in order, what the plain call gives for those members and that movement; a piece
    // the fast reader does not take (a member asked for that holds an object) is read by Qt's
    // reader, its texts written anew. A text that breaks down, or is no list, is the plain
    // call's failure; a short list is one piece.
    void defter_metinleriyle_okunur_data()
    {
        QTest::addColumn<QByteArray>("ortada");   // a movement put in the middle of the list
        QTest::addColumn<QByteArray>("son");      // what ends the list
        QTest::addColumn<int>("satir_sayisi");
        QTest::newRow("hızlı okuyucu") << QByteArray() << QByteArray("]") << 2400;
        QTest::newRow("Qt'nin okuduğu parça") << QByteArray(R"({"id":"orta","borc":{"tr":"1"},"aciklama":[1,2]})") << QByteArray("]") << 2400;
        QTest::newRow("kısa liste") << QByteArray() << QByteArray("]") << 3;
        QTest::newRow("sondan önce virgül") << QByteArray() << QByteArray(",]") << 2400;
        QTest::newRow("liste değil") << QByteArray() << QByteArray("!") << 0;
    }
    void defter_metinleriyle_okunur()
    {
        QFETCH(QByteArray, ortada);
        QFETCH(QByteArray, son);
        QFETCH(int, satir_sayisi);
        const std::string dolgu(5000, 'x');
        std::string govde = "[";
        for (int i = 0; i < satir_sayisi; ++i) {
            if (i)
                govde += ",";
            if (i == satir_sayisi / 2 && !ortada.isEmpty())
                govde += ortada.toStdString() + ",";
            govde += "{\"id\":\"" + std::to_string(i) + "\",\"ic\":{\"borc\":[1]},\"borc\":\"" + std::to_string(i) + ".25\",\"aciklama\":\"a\\\"b " + dolgu + "\"}";
        }
        govde += son.toStdString();
        if (son == "!")
            govde = R"({"satirlar":[]})";
        YerelSunucu sunucu;
        sunucu.parca_parca_ver("/raporlar/cari-hareketler", govde);
        ApiClient api(sunucu.adres());
        const QList<QLatin1String> uyeler{QLatin1String("borc"), QLatin1String("id"), QLatin1String("aciklama")};
        auto yaz = [](const QJsonValue& v) { return QStringLiteral("%1:%2").arg(int(v.type())).arg(v.toVariant().toString()); };
        using Satir = std::pair<QStringList, QByteArrayView>;
        const std::function<Satir(const QJsonValue*, QByteArrayView)> satir = [&](const QJsonValue* d, QByteArrayView ham) {
            QStringList l;
            for (qsizetype j = 0; j < uyeler.size(); ++j)
                l << yaz(d[j]);
            return Satir{l, ham};
        };
        if (son != "]") {
            QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.cari_hareket_metinleri<Satir>(QStringLiteral("c-1"), uyeler, satir));
            QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.cari_hareketler(QStringLiteral("c-1")));
            return;
        }
        std::vector<ApiClient::MetinliParca<Satir>> parcalar;
        try {
            parcalar = api.cari_hareket_metinleri<Satir>(QStringLiteral("c-1"), uyeler, satir);
        } catch (const ApiHatasi& h) {
            QFAIL(qPrintable(h.mesaj()));
        }
        const QJsonArray hepsi = api.cari_hareketler(QStringLiteral("c-1"));
        QCOMPARE(hepsi.size(), satir_sayisi + (ortada.isEmpty() ? 0 : 1));
        QVERIFY(parcalar.size() >= (satir_sayisi > 100 ? 3u : 1u));
        qsizetype i = 0;
        for (const ApiClient::MetinliParca<Satir>& p : parcalar)
            for (const Satir& r : p.satirlar) {
                QVERIFY(i < hepsi.size());
                const QJsonObject o = hepsi.at(i++).toObject();
                QStringList beklenen;
                for (const QLatin1String& u : uyeler)
                    beklenen << yaz(o.value(u));
                QCOMPARE(r.first, beklenen);
                // The movement's text lies in its piece's text and reads as the plain call's.
                QVERIFY(r.second.data() >= p.metin.constData() && r.second.data() + r.second.size() <= p.metin.constData() + p.metin.size());
                QCOMPARE(QJsonDocument::fromJson(r.second.toByteArray()).object(), o);
            }
        QCOMPARE(i, hepsi.size());
    }

    // A short list read into rows on the calling thread gives the rows of the plain call; a
    // reply that is no list, or no JSON, is the plain call's failure, never an empty list.
    void kisa_liste_satirlara_okunur_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QStringList>("beklenen");   // empty: a failure to decode
        QTest::newRow("liste") << QByteArray(R"([{"fis_no":"F-1"},{"fis_no":"F-2"},{}])") << QStringList{"F-1", "F-2", ""};
        QTest::newRow("bos liste") << QByteArray("[]") << QStringList{};
        QTest::newRow("nesne") << QByteArray(R"({"fis_no":"F-1"})") << QStringList{"!"};
        QTest::newRow("JSON degil") << QByteArray("[{\"fis_no\":") << QStringList{"!"};
    }
    void kisa_liste_satirlara_okunur()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QStringList, beklenen);
        YerelSunucu sunucu;
        sunucu.Get("/stok/hareketler", [&govde](const httplib::Request&, httplib::Response& y) {
            y.set_content(govde.toStdString(), "application/json");
        });
        ApiClient api(sunucu.adres());
        auto fis = [](const QJsonObject& o) { return o.value("fis_no").toString(); };
        if (beklenen == QStringList{"!"}) {
            QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.stok_hareketler<QString>(QStringLiteral("c-1"), fis));
            return;
        }
        QCOMPARE(api.stok_hareketler<QString>(QStringLiteral("c-1"), fis), beklenen);
    }

    // The movements are read as they come, in pieces handed on while the rest still comes:
    // a list of several pieces, sent in chunks of odd sizes that cut strings, escapes and
    // elements anywhere, gives every row once and in order, each piece once to the hook, the
    // rows of the plain call. A text that breaks down after pieces were handed on (cut
    // short, a comma before the end, something after it) is the plain call's failure.
    void akan_liste_parca_parca_okunur_data()
    {
        QTest::addColumn<QByteArray>("son");   // what ends the list
        QTest::addColumn<bool>("okunur");
        QTest::newRow("liste") << QByteArray("]") << true;
        QTest::newRow("sonunda boşluk") << QByteArray(" ]\r\n") << true;
        QTest::newRow("yarıda kesilmiş") << QByteArray() << false;
        QTest::newRow("sondan önce virgül") << QByteArray(",]") << false;
        // The reply is taken in a megabyte at a time: this comma ends one, the bracket comes
        // in the next, and a piece is cut at the comma, leaving nothing before the bracket.
        QTest::newRow("sondan önce virgül, parça sınırında") << QByteArray("|,]") << false;
        QTest::newRow("sonundan sonra fazlası") << QByteArray("] {}") << false;
        QTest::newRow("süslü ile biten") << QByteArray("}") << false;
    }
    void akan_liste_parca_parca_okunur()
    {
        QFETCH(QByteArray, son);
        QFETCH(bool, okunur);
        // Some 12 MB: three pieces at least. Names with the list's own marks in them.
        constexpr int satir_sayisi = 2400;
        const std::string dolgu(5000, 'x');
        std::string govde = " [";
        for (int i = 0; i < satir_sayisi; ++i) {
            if (i)
                govde += i % 9 == 0 ? " ,\n" : ",";
            govde += "{\"fis_no\":\"F-" + std::to_string(i) + "\",\"cari_unvan\":\"a\\\",b],{c}\\\\\",\"k\":[1,{\"x\":[2]}],\"d\":\"" + dolgu + "\"}";
        }
        if (son.startsWith('|')) {
            constexpr size_t MB = size_t(1) << 20;
            const std::string bas = ",{\"fis_no\":\"dolgu\",\"d\":\"", kapanis = "\"},";
            const size_t dolu = govde.size() + bas.size() + kapanis.size();
            // Longer than a piece: the comma after it always cuts one.
            govde += bas + std::string((MB - dolu % MB) % MB + 4 * MB, 'y') + kapanis;
            QCOMPARE(govde.size() % MB, size_t(0));
            son = son.mid(2);
        }
        govde += son.toStdString();
        YerelSunucu sunucu;
        sunucu.parca_parca_ver("/stok/hareketler", govde);
        ApiClient api(sunucu.adres());
        auto satir = [](const QJsonObject& o) { return o.value("fis_no").toString() + QLatin1Char('|') + o.value("cari_unvan").toString(); };
        std::mutex kilit;
        QList<size_t> parcalar;
        int bos_parca = 0;
        auto parca = [&](size_t k, QList<QString>& l) {
            const std::lock_guard<std::mutex> k_(kilit);
            parcalar << k;
            bos_parca += l.isEmpty();
        };
        if (!okunur) {
            QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.stok_hareketler<QString>(QStringLiteral("c-1"), satir, parca));
            QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.stok_hareketler(QStringLiteral("c-1")));
            return;
        }
        QList<QString> satirlar;
        try {
            satirlar = api.stok_hareketler<QString>(QStringLiteral("c-1"), satir, parca);
        } catch (const ApiHatasi& h) {
            QFAIL(qPrintable(h.mesaj()));
        }
        QCOMPARE(bos_parca, 0);
        std::sort(parcalar.begin(), parcalar.end());
        QVERIFY2(parcalar.size() >= 3, qPrintable(QString::number(parcalar.size())));
        for (qsizetype k = 0; k < parcalar.size(); ++k)
            QCOMPARE(parcalar.at(k), size_t(k));
        QCOMPARE(satirlar.size(), satir_sayisi);
        const QJsonArray hepsi = api.stok_hareketler(QStringLiteral("c-1"));
        QCOMPARE(hepsi.size(), satir_sayisi);
        for (int i = 0; i < satir_sayisi; ++i) {
            QCOMPARE(satirlar.at(i), satir(hepsi.at(i).toObject()));
            QCOMPARE(satirlar.at(i), QStringLiteral("F-%1|a\",b],{c}\\").arg(i));
        }
    }

    // A large reply that keeps coming at a steady pace earns its time: it is read past the
    // whole call's base deadline. A trickle earns nothing (damla_damla_yanit_toplam_surede_biter).
    void akan_buyuk_yanit_suresini_kazanir()
    {
        HttpAyarlari a;
        a.asama_ms = 1000;
        a.toplam_ms = 1000;
        a.asgari_hiz = 64 * 1024;
        ApiClient::test_ayarlari(a);
        YerelSunucu sunucu;
        sunucu.Get("/stok/hareketler", [&sunucu](const httplib::Request&, httplib::Response& y) {
            y.set_chunked_content_provider("application/json", [&sunucu](size_t, httplib::DataSink& d) {
                // 2 s in all at 320 KiB/s, five times the least pace.
                static const std::string dolgu(32 * 1024 - 16, ' ');
                d.write("[", 1);
                for (int i = 0; i < 20 && !sunucu.durdur; ++i) {
                    sunucu.bekle(100);
                    const std::string oge = (i ? "," : "") + std::string("{\"n\":") + std::to_string(i) + "}" + dolgu;
                    if (!d.write(oge.data(), oge.size()))
                        return false;
                }
                d.write("]", 1);
                d.done();
                return true;
            });
        });
        ApiClient api(sunucu.adres());
        QElapsedTimer sure;
        sure.start();
        QJsonArray l;
        try {
            l = api.stok_hareketler(QStringLiteral("c-1"));
        } catch (const TasimaHatasi& h) {
            QFAIL(qPrintable(h.mesaj()));
        }
        QVERIFY2(sure.elapsed() > 1500, qPrintable(QString::number(sure.elapsed())));   // past the base deadline
        QCOMPARE(l.size(), 20);
        QCOMPARE(l.last().toObject().value("n").toInt(), 19);
    }

    // A server that takes longer than the read limit for its first byte, or sends its
    // headers and then nothing, fails the call as a transport failure: the caller never gets
    // an empty ledger.
    void ilk_bayttan_once_duran_sunucu_tasima_hatasidir_data()
    {
        QTest::addColumn<bool>("basliklar_gelir");
        QTest::newRow("hic yanit yok") << false;
        QTest::newRow("basliklardan sonra sessizlik") << true;
    }
    void ilk_bayttan_once_duran_sunucu_tasima_hatasidir()
    {
        QFETCH(bool, basliklar_gelir);
        HttpAyarlari a;
        a.asama_ms = 1000;
        ApiClient::test_ayarlari(a);
        YerelSunucu sunucu;
        sunucu.Get("/raporlar/cari-hareketler", [&](const httplib::Request&, httplib::Response& y) {
            if (!basliklar_gelir) {
                sunucu.bekle(2500);
                json_yanit(y, "[]");
                return;
            }
            y.set_chunked_content_provider("application/json", [&sunucu](size_t, httplib::DataSink& d) {
                sunucu.bekle(2500);
                d.write("[]", 2);
                d.done();
                return true;
            });
        });
        ApiClient api(sunucu.adres());
        QElapsedTimer sure;
        sure.start();
        try {
            const QJsonArray l = api.cari_hareketler(QStringLiteral("c-1"), QString());
            QFAIL(qPrintable(QStringLiteral("a silent server gave a list of %1 rows").arg(l.size())));
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::ZamanAsimi);
            QCOMPARE(h.mesaj(), QStringLiteral("Sunucu 1 saniyedir yanıt vermiyor: %1/raporlar/cari-hareketler").arg(sunucu.adres()));
        }
        QVERIFY2(sure.elapsed() < 2400, qPrintable(QString::number(sure.elapsed())));
    }

    // A body without end, or one announced longer than any real reply, ends the call as a
    // transport failure at the cap, before memory fills; the connection is not reused. The
    // announced one meets the real cap; the endless one a cap of 8 MB, which is counted the
    // same way (the real cap's 512 MB would hold the suite for seconds).
    void sinirsiz_govde_tasima_hatasidir_data()
    {
        QTest::addColumn<bool>("bildirilen");
        QTest::newRow("sonu gelmeyen parcali govde") << false;
        QTest::newRow("bildirilen boy sinirin ustunde") << true;
    }
    void sinirsiz_govde_tasima_hatasidir()
    {
        QFETCH(bool, bildirilen);
        const qint64 sinir = bildirilen ? AZAMI_YANIT_BAYT : qint64(8) << 20;
        if (!bildirilen) {
            HttpAyarlari a;
            a.azami_yanit_bayt = sinir;
            ApiClient::test_ayarlari(a);
        }
        YerelSunucu sunucu;
        std::atomic<qint64> gonderilen{0};
        sunucu.Get("/saglik", [&](const httplib::Request&, httplib::Response& y) {
            if (!gonderilen.exchange(1)) {
                auto yaz = [&sunucu, &gonderilen](size_t, httplib::DataSink& d) {
                    static const std::string parca(64 * 1024, ' ');
                    if (sunucu.durdur || !d.write(parca.data(), parca.size()))
                        return false;
                    gonderilen += qint64(parca.size());
                    return true;
                };
                if (bildirilen)
                    y.set_content_provider(size_t(AZAMI_YANIT_BAYT) * 2, "application/json",
                                           [yaz](size_t konum, size_t, httplib::DataSink& d) { return yaz(konum, d); });
                else
                    y.set_chunked_content_provider("application/json", yaz);
                return;
            }
            json_yanit(y, SAGLIK);
        });
        ApiClient api(sunucu.adres());
        QElapsedTimer sure;
        sure.start();
        try {
            api.saglik_kontrolu();
            QFAIL("an endless body was taken");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::Diger);
            QCOMPARE(h.mesaj(), QStringLiteral("Sunucunun yanıtı %1 MB sınırını aştı: %2/saglik").arg(sinir >> 20).arg(sunucu.adres()));
        }
        // Ended by the cap, not by the whole call's time-out.
        QVERIFY2(sure.elapsed() < TOPLAM_SURE_MS, qPrintable(QString::number(sure.elapsed())));
        if (!bildirilen)   // the cap's worth and little more went over the line
            QVERIFY2(gonderilen.load() < 2 * sinir, qPrintable(QString::number(gonderilen.load())));
        if (bildirilen)   // refused by its announced length, before the body
            QVERIFY2(gonderilen.load() < AZAMI_YANIT_BAYT / 4, qPrintable(QString::number(gonderilen.load())));
        // The next call is answered on a connection of its own.
        QCOMPARE(api.saglik_kontrolu().value("durum").toString(), QStringLiteral("ok"));
    }

    // One byte every 200 ms never lets a phase run out; the total deadline ends the call
    // at its time, and the stalled call leaves nothing behind for the next one.
    void damla_damla_yanit_toplam_surede_biter()
    {
        HttpAyarlari a;
        a.asama_ms = 1000;
        a.toplam_ms = 2000;
        ApiClient::test_ayarlari(a);
        YerelSunucu sunucu;
        std::atomic<int> sayi{0};
        sunucu.Get("/tanimlar/depolar", [&](const httplib::Request&, httplib::Response& y) {
            if (sayi++ > 0) {
                json_yanit(y, "[]");
                return;
            }
            y.set_chunked_content_provider("application/json", [&sunucu](size_t, httplib::DataSink& d) {
                // 6 s of trickle, then a valid list: without the deadline the call succeeds late.
                d.write("[", 1);
                for (int i = 0; i < 30 && !sunucu.durdur; ++i) {
                    sunucu.bekle(200);
                    if (!d.write(" ", 1))
                        return false;
                }
                d.write("]", 1);
                d.done();
                return true;
            });
        });
        ApiClient api(sunucu.adres());
        QElapsedTimer sure;
        sure.start();
        try {
            api.depolar(QStringLiteral("c-1"));
            QFAIL("a trickle must end at the total deadline");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::ZamanAsimi);
            QCOMPARE(h.mesaj(), QStringLiteral("Sunucunun yanıtı 2 saniye içinde tamamlanmadı: %1/tanimlar/depolar")
                                    .arg(sunucu.adres()));
        }
        const qint64 gecen = sure.elapsed();
        QVERIFY2(gecen >= 1900 && gecen < 3500, qPrintable(QString::number(gecen)));
        QCOMPARE(api.depolar(QStringLiteral("c-1")), QJsonArray());
    }

    // Every byte received counts against the per-read time-out, those of the status line
    // and headers too: a reply trickling in from its first byte, each byte well within one
    // phase, is ended by the whole call's deadline with its own message, not taken for a
    // silent server.
    void damla_damla_baslik_toplam_surede_biter()
    {
        HttpAyarlari a;
        a.asama_ms = 1000;
        a.toplam_ms = 3000;
        ApiClient::test_ayarlari(a);
        // At 600 ms a byte the status line alone would take over 10 s.
        HamSunucu sunucu("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n[]", 600);
        ApiClient api(sunucu.adres());
        QElapsedTimer sure;
        sure.start();
        try {
            api.depolar(QStringLiteral("c-1"));
            QFAIL("a trickle must end at the total deadline");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.neden, TasimaHatasi::Neden::ZamanAsimi);
            QCOMPARE(h.mesaj(), QStringLiteral("Sunucunun yanıtı 3 saniye içinde tamamlanmadı: %1/tanimlar/depolar")
                                    .arg(sunucu.adres()));
        }
        const qint64 gecen = sure.elapsed();
        QVERIFY2(gecen >= 2900 && gecen < 4500, qPrintable(QString::number(gecen)));
    }

    // The installer download keeps its own bounds: no total deadline (a download longer
    // than one call may take goes on while bytes flow), and a cap of its own.
    void akis_kendi_sinirlarini_tutar()
    {
        HttpAyarlari a;
        a.toplam_ms = 300;
        a.akis_azami_bayt = 1 << 20;
        ApiClient::test_ayarlari(a);
        YerelSunucu sunucu;
        sunucu.Get("/yavas", [&sunucu](const httplib::Request&, httplib::Response& y) {
            y.set_chunked_content_provider("application/octet-stream", [&sunucu](size_t, httplib::DataSink& d) {
                for (int i = 0; i < 8; ++i) {
                    sunucu.bekle(100);
                    d.write("0123456789", 10);
                }
                d.done();
                return true;
            });
        });
        sunucu.Get("/sonsuz", [&sunucu](const httplib::Request&, httplib::Response& y) {
            y.set_chunked_content_provider("application/octet-stream", [&sunucu](size_t, httplib::DataSink& d) {
                static const std::string parca(64 * 1024, 'x');
                return !sunucu.durdur && d.write(parca.data(), parca.size());
            });
        });
        ApiClient api(sunucu.adres());
        QElapsedTimer sure;
        sure.start();
        auto yavas = api.surum_indir(QStringLiteral("/yavas"));
        QByteArray hepsi;
        for (QByteArray p = yavas->oku(4096); !p.isEmpty(); p = yavas->oku(4096))
            hepsi += p;
        QCOMPARE(hepsi.size(), 80);
        QVERIFY(sure.elapsed() > 600);   // well past the total deadline of a call

        auto sonsuz = api.surum_indir(QStringLiteral("/sonsuz"));
        qint64 okunan = 0;
        try {
            for (QByteArray p = sonsuz->oku(256 * 1024); !p.isEmpty(); p = sonsuz->oku(256 * 1024))
                okunan += p.size();
            QFAIL("an endless download was taken");
        } catch (const TasimaHatasi& h) {
            QCOMPARE(h.mesaj(), QStringLiteral("Sunucunun yanıtı 1 MB sınırını aştı: %1/sonsuz").arg(sunucu.adres()));
        }
        QVERIFY(okunan <= (1 << 20));
    }

    // A body is decoded as it came: objects and lists with blanks around them, bare values,
    // and bodies with more than one value are refused.
    void govde_cozumu_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("bosluklu nesne") << QByteArray(" \r\n\t{\"a\": 1} \n") << true;
        QTest::newRow("liste") << QByteArray("[1, 2]") << true;
        QTest::newRow("sayi") << QByteArray("42") << true;
        QTest::newRow("metin") << QByteArray("\"tamam\"") << true;
        QTest::newRow("yarim nesne") << QByteArray("{\"a\": ") << false;
        QTest::newRow("iki liste") << QByteArray("[1] [2]") << false;
        QTest::newRow("liste ve artik") << QByteArray("[1], 2") << false;
    }
    void govde_cozumu()
    {
        QFETCH(QByteArray, govde);
        QFETCH(bool, gecerli);
        YerelSunucu sunucu;
        sunucu.Post(R"(/tanimlar/donemler/(.*)/aktif-yap)", [&govde](const httplib::Request&, httplib::Response& y) {
            json_yanit(y, govde);
        });
        ApiClient api(sunucu.adres());
        if (!gecerli) {
            QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.donemi_aktif_yap(QStringLiteral("d-1")));
            return;
        }
        QJsonParseError h;
        const QJsonDocument beklenen = QJsonDocument::fromJson("[" + govde + "]", &h);
        QCOMPARE(h.error, QJsonParseError::NoError);
        QCOMPARE(api.donemi_aktif_yap(QStringLiteral("d-1")), beklenen.array().first());
    }

    // Ending the token a new login replaced: it goes with that token, a 401 for it is no
    // expired login of the current one, and nothing of the state changes.
    void eski_jeton_sonlandirilir()
    {
        YerelSunucu sunucu;
        sunucu.Post("/oturum/cikis", [](const httplib::Request&, httplib::Response& y) {
            json_yanit(y, R"({"detail":"Oturum geçersiz."})", 401);
        });
        sunucu.Get("/bildirimler", [](const httplib::Request&, httplib::Response& y) {
            json_yanit(y, R"({"detail":"Oturum geçersiz."})", 401);
        });
        std::atomic<int> geri{0};
        ApiClient api(sunucu.adres());
        api.oturum_dustu_geri_cagirma = [&geri] { ++geri; };
        api.jeton = QStringLiteral("YENI");
        api.jetonu_sonlandir(QStringLiteral("ESKI"));
        QCOMPARE(sunucu.son().yol, QStringLiteral("/oturum/cikis"));
        QCOMPARE(sunucu.son().basliklar.value("authorization"), QStringLiteral("Bearer ESKI"));
        QCoreApplication::processEvents();
        QCOMPARE(geri.load(), 0);
        QCOMPARE(api.jeton.al(), QStringLiteral("YENI"));
        // The rule holds again for the next request.
        QVERIFY_THROWS_EXCEPTION(DurumHatasi, api.bildirimler(QStringLiteral("c-1")));
        QCoreApplication::processEvents();
        QCOMPARE(geri.load(), 1);

        const int once = sunucu.istekler().size();
        api.jetonu_sonlandir(QString());   // nothing to end
        QCOMPARE(sunucu.istekler().size(), once);
        ApiClient ulasilmaz(QStringLiteral("http://127.0.0.1:1"));
        ulasilmaz.jetonu_sonlandir(QStringLiteral("ESKI"));   // never fails
    }

    // Which addresses send their traffic unencrypted to another computer.
    void sifresiz_adresler_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("sifresiz");
        QTest::newRow("https") << "https://sunucu.tarvelo.example" << false;
        QTest::newRow("HTTPS buyuk harf") << "HTTPS://sunucu.tarvelo.example:8443/onek" << false;
        QTest::newRow("yerel ag http") << "http://192.168.1.20:8000" << true;
        QTest::newRow("ad ile http") << "http://sunucu.tarvelo.example" << true;
        QTest::newRow("semasiz") << "192.168.1.20:8000" << true;
        QTest::newRow("ftp") << "ftp://sunucu.tarvelo.example" << true;
        QTest::newRow("bu bilgisayar") << "http://127.0.0.1:8000" << false;
        QTest::newRow("geri donus agi") << "HTTP://127.8.9.10" << false;
        QTest::newRow("localhost") << "http://LocalHost:8000/" << false;
        QTest::newRow("semasiz localhost") << "localhost:8000" << false;
        QTest::newRow("ipv6 geri donus") << "http://[::1]:8000" << false;
        QTest::newRow("benzeyen ad") << "http://127.0.0.1.sunucu.example" << true;
        QTest::newRow("benzeyen ad 2") << "http://localhost.sunucu.example" << true;
        QTest::newRow("bos: varsayilan") << "  " << false;   // a development run's default
    }
    void sifresiz_adresler()
    {
        QFETCH(QString, adres);
        QFETCH(bool, sifresiz);
        QCOMPARE(sifresiz_adres_mi(adres), sifresiz);
    }

    void basliklar_istemciyi_izler()
    {
        YerelSunucu sunucu;
        sunucu.Get("/saglik", [](const httplib::Request&, httplib::Response& y) { json_yanit(y, SAGLIK); });
        sunucu.Post("/oturum/giris", [](const httplib::Request&, httplib::Response& y) { json_yanit(y, GIRIS); });
        sunucu.Post("/oturum/cikis", [](const httplib::Request&, httplib::Response& y) { y.status = 204; });
        ApiClient api(sunucu.adres());

        api.saglik_kontrolu();
        QCOMPARE(sunucu.son().basliklar.value("x-terminal"), QStringLiteral("ana"));
        calisma_modunu_ayarla(QStringLiteral("kasiyer"));   // chosen after the client was built
        api.saglik_kontrolu();
        QCOMPARE(sunucu.son().basliklar.value("x-terminal"), QStringLiteral("kasiyer"));

        api.dili_ayarla(QStringLiteral("bg"));
        api.saglik_kontrolu();
        QCOMPARE(sunucu.son().basliklar.value("accept-language"), QStringLiteral("bg"));

        QCOMPARE(api.aktif_kullanici.al(), QStringLiteral("—"));
        const QJsonObject k = api.giris(QStringLiteral("ayse"), QStringLiteral("1234"));
        QCOMPARE(k.value("ad_soyad").toString(), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(api.aktif_kullanici.al(), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(api.kullanici_id(), std::optional<QString>(QStringLiteral("u-1")));
        const GelenIstek giris = sunucu.son();
        QVERIFY(!giris.basliklar.contains("authorization"));
        QCOMPARE(giris.basliklar.value("content-type"), QStringLiteral("application/json"));
        QCOMPARE(QJsonDocument::fromJson(giris.govde).object(),
                 (QJsonObject{{"kullanici_adi", "ayse"}, {"sifre", "1234"}}));

        api.saglik_kontrolu();
        QCOMPARE(sunucu.son().basliklar.value("authorization"), QStringLiteral("Bearer JTN-gizli-7788"));

        // An address of blanks means the default one, stored; the token survives the switch.
        api.aktif_sirket = QJsonObject{{"id", "c-1"}};
        api.adres_degistir(QStringLiteral("   "));
        QCOMPARE(api.adres.al(), VARSAYILAN_ADRES);
        QCOMPARE(kayitli_adres(), VARSAYILAN_ADRES);
        QCOMPARE(api.jeton.al(), QStringLiteral("JTN-gizli-7788"));
        api.adres_degistir(QStringLiteral("  %1  ").arg(sunucu.adres()));
        QCOMPARE(kayitli_adres(), sunucu.adres());
        api.saglik_kontrolu();
        QCOMPARE(sunucu.son().basliklar.value("authorization"), QStringLiteral("Bearer JTN-gizli-7788"));

        api.cikis();
        QCOMPARE(sunucu.son().yol, QStringLiteral("/oturum/cikis"));
        QCOMPARE(sunucu.son().basliklar.value("authorization"), QStringLiteral("Bearer JTN-gizli-7788"));
        QCOMPARE(api.aktif_kullanici.al(), QStringLiteral("—"));
        QCOMPARE(api.kullanici_id(), std::nullopt);
        QVERIFY(api.jeton.al().isEmpty());
        QCOMPARE(api.aktif_sirket.al()->value("id").toString(), QStringLiteral("c-1"));   // kept
        api.saglik_kontrolu();
        QVERIFY(!sunucu.son().basliklar.contains("authorization"));
    }

    void cikis_hic_basarisiz_olmaz()
    {
        ApiClient api(QStringLiteral("http://127.0.0.1:1"));
        api.jeton = QStringLiteral("JTN");
        api.kullanici = QJsonObject{{"id", "u-1"}};
        api.cikis();   // nobody listens: the login is forgotten anyway
        QVERIFY(api.jeton.al().isEmpty());
        QCOMPARE(api.kullanici_id(), std::nullopt);
    }

    void eksik_giris_yaniti_data()
    {
        QTest::addColumn<QByteArray>("yanit");
        QTest::newRow("jeton yok") << QByteArray(R"({"kullanici":{"id":"u","ad_soyad":"A"}})");
        QTest::newRow("jeton boş") << QByteArray(R"({"jeton":"","kullanici":{"id":"u","ad_soyad":"A"}})");
        QTest::newRow("kullanici yok") << QByteArray(R"({"jeton":"J"})");
        QTest::newRow("ad_soyad yok") << QByteArray(R"({"jeton":"J","kullanici":{"id":"u"}})");
        QTest::newRow("liste") << QByteArray(R"([{"jeton":"J"}])");
    }

    void eksik_giris_yaniti()
    {
        QFETCH(QByteArray, yanit);
        YerelSunucu sunucu;
        sunucu.Post("/oturum/pin-giris", [&yanit](const httplib::Request&, httplib::Response& y) { json_yanit(y, yanit); });
        ApiClient api(sunucu.adres());
        QVERIFY_THROWS_EXCEPTION(CozumlemeHatasi, api.pin_giris(QStringLiteral("4321")));
        QVERIFY(api.jeton.al().isEmpty());
        QCOMPARE(api.kullanici.al(), std::nullopt);
        QCOMPARE(api.aktif_kullanici.al(), QStringLiteral("—"));
    }

    // No failure text carries the body, the password, the PIN or the token.
    void hata_metinlerinde_sir_yok()
    {
        YerelSunucu sunucu;
        sunucu.Post("/oturum/giris", [](const httplib::Request& r, httplib::Response& y) {
            // A server that echoes what it got: the reply may hold it, the message must not.
            json_yanit(y, QByteArray::fromStdString(R"({"detail":"yanlış"} )"), 401);
            y.set_header("X-Yanki", r.body);
        });
        sunucu.Post("/oturum/pin-giris", [&sunucu](const httplib::Request&, httplib::Response& y) {
            sunucu.bekle(3000);
            json_yanit(y, GIRIS);
        });
        HttpAyarlari a;
        a.asama_ms = 1000;
        ApiClient::test_ayarlari(a);
        ApiClient api(sunucu.adres());
        api.jeton = QStringLiteral("JTN-sakli-5150");
        QStringList mesajlar;
        try {
            api.giris(QStringLiteral("ayse"), QStringLiteral("PAROLA-9876"));
        } catch (const ApiHatasi& h) {
            mesajlar << h.mesaj();
        }
        try {
            api.pin_giris(QStringLiteral("8642"));
        } catch (const TasimaHatasi& h) {
            mesajlar << h.mesaj();
        }
        api.kapat();
        try {
            api.sifre_degistir(QStringLiteral("PAROLA-9876"), QStringLiteral("YENI-1357"));
        } catch (const TasimaHatasi& h) {
            mesajlar << h.mesaj();
        }
        QCOMPARE(mesajlar.size(), 3);
        for (const QString& m : mesajlar) {
            QVERIFY(!m.isEmpty());
            for (const char* sir : {"PAROLA-9876", "8642", "YENI-1357", "JTN-sakli-5150", "Bearer", "kullanici_adi"})
                QVERIFY2(!m.contains(QLatin1String(sir)), qPrintable(m));
        }
    }

    void yol_onekli_adres()
    {
        YerelSunucu sunucu;
        std::atomic<int> geri{0};
        sunucu.Post("/onek/oturum/giris", [](const httplib::Request&, httplib::Response& y) {
            json_yanit(y, R"({"detail":"Kullanıcı adı veya parola hatalı."})", 401);
        });
        sunucu.Get("/onek/saglik", [](const httplib::Request&, httplib::Response& y) { json_yanit(y, SAGLIK); });
        ApiClient api(sunucu.adres() + QStringLiteral("/onek/"));
        api.oturum_dustu_geri_cagirma = [&geri] { ++geri; };
        api.saglik_kontrolu();
        QCOMPARE(sunucu.son().yol, QStringLiteral("/onek/saglik"));
        QVERIFY_THROWS_EXCEPTION(DurumHatasi, api.giris(QStringLiteral("ayse"), QStringLiteral("1")));
        QCOMPARE(sunucu.son().yol, QStringLiteral("/onek/oturum/giris"));
        QCoreApplication::processEvents();
        QCOMPARE(geri.load(), 0);
    }

    // Path ids and query values are percent-encoded: each arrives as one value.
    void kodlama()
    {
        YerelSunucu sunucu;
        sunucu.Get("/loglar", [](const httplib::Request&, httplib::Response& y) { json_yanit(y, "[]"); });
        sunucu.Get(R"(/tanimlar/cariler/(.*))", [](const httplib::Request&, httplib::Response& y) { json_yanit(y, "{}"); });
        ApiClient api(sunucu.adres());
        api.loglar({{"arama", QStringLiteral("a&b=c é")}, {"islem", QString()}, {"varlik", QVariant()},
                    {"limit", 0}, {"geri_alinabilir", false}});
        const GelenIstek g = sunucu.son();
        QMap<QString, QString> beklenen{{"tenant_id", ""}, {"arama", "a&b=c é"}, {"limit", "0"}, {"geri_alinabilir", "false"}};
        QCOMPARE(g.sorgu, beklenen);
        api.cari(QStringLiteral("a/b?c#d"));
        QCOMPARE(sunucu.son().yol, QStringLiteral("/tanimlar/cariler/a/b?c#d"));   // decoded by the server
        QCOMPARE(sunucu.istekler().size(), 2);
    }

    void adres_cozumleme()
    {
        QCOMPARE(varsayilan_adresi_belirle(QString(), true), QStringLiteral("http://127.0.0.1:8000"));
        QCOMPARE(varsayilan_adresi_belirle(QStringLiteral("  "), true), QStringLiteral("http://127.0.0.1:8000"));
        QCOMPARE(varsayilan_adresi_belirle(QStringLiteral(" http://10.0.0.5:9000 "), true), QStringLiteral("http://10.0.0.5:9000"));
        QCOMPARE(varsayilan_adresi_belirle(QString(), false), QStringLiteral(TARVELO_URETIM_ADRESI));
        QCOMPARE(varsayilan_adresi_belirle(QStringLiteral("http://x:1"), false), QStringLiteral("http://x:1"));
        // A test run is a run from the build tree.
        if (qEnvironmentVariableIsEmpty("TARVELO_SUNUCU"))
            QCOMPARE(VARSAYILAN_ADRES, QStringLiteral("http://127.0.0.1:8000"));
        yerel_ayarlar::sil(ISTEMCI_ALANI, QString::fromLatin1(anahtar::SUNUCU_ADRESI));
        QCOMPARE(kayitli_adres(), VARSAYILAN_ADRES);
        QCOMPARE(ApiClient().adres.al(), VARSAYILAN_ADRES);
        adresi_kaydet(QStringLiteral("  http://192.168.1.20:8000  "));
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, QString::fromLatin1(anahtar::SUNUCU_ADRESI)),
                 std::optional<QString>(QStringLiteral("http://192.168.1.20:8000")));
        QCOMPARE(ApiClient().adres.al(), QStringLiteral("http://192.168.1.20:8000"));
        QCOMPARE(ApiClient(QStringLiteral("http://verilen:1")).adres.al(), QStringLiteral("http://verilen:1"));
        yerel_ayarlar::sil(ISTEMCI_ALANI, QString::fromLatin1(anahtar::SUNUCU_ADRESI));
    }
};

TARVELO_TEST_MAIN(TestApiTasima)
#include "tst_api_tasima.moc"
