#include "http_katmani.h"

#include "sunucu.h"

#include <QFile>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <httplib.h>
#include <thread>

#include <arpa/inet.h>
#include <cstdio>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace http_ic {

// Set by the worker when it takes a new connection; the first request on it clears it.
thread_local bool yeni_baglanti = false;

constexpr int ISCI_SAYISI = 64;
constexpr int CANLI_TUTMA_SN = 30;

// The worker pool of httplib, counting every connection it is given.
class SayanHavuz : public httplib::TaskQueue
{
public:
    SayanHavuz(Sunucu& s, size_t n) : s_(s), havuz_(n) {}
    void enqueue(std::function<void()> fn) override
    {
        ++s_.toplam_baglanti;
        havuz_.enqueue([fn = std::move(fn)] {
            yeni_baglanti = true;
            fn();
            yeni_baglanti = false;
        });
    }
    void shutdown() override { havuz_.shutdown(); }

private:
    Sunucu& s_;
    httplib::ThreadPool havuz_;
};

// Finds the accepted sockets of this server (local port `yerel`), optionally only the one
// whose peer port is `uzak`, and shuts them down in the given direction. httplib does not
// hand the socket to a handler, so a test control that must drop a connection without a reply
// finds it by its ports.
void soketleri_kapat(int yerel, int uzak, int yon)
{
    DIR* d = opendir("/proc/self/fd");
    if (!d)
        return;
    while (dirent* g = readdir(d)) {
        const int fd = atoi(g->d_name);
        if (fd <= 2)
            continue;
        sockaddr_in y{}, u{};
        socklen_t yu = sizeof(y), uu = sizeof(u);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&y), &yu) != 0 || y.sin_family != AF_INET || ntohs(y.sin_port) != yerel)
            continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&u), &uu) != 0)
            continue;   // the listening socket has no peer
        if (uzak >= 0 && ntohs(u.sin_port) != uzak)
            continue;
        ::shutdown(fd, yon);
    }
    closedir(d);
}

Istek istek_yap(const httplib::Request& r, std::string govde)
{
    Istek i;
    i.yontem = QString::fromStdString(r.method);
    i.yol = QString::fromStdString(r.path);
    for (const auto& [k, v] : r.params) {
        const QString ad = QString::fromStdString(k);
        if (!i.sorgu.contains(ad))
            i.sorgu.insert(ad, QString::fromStdString(v));
    }
    for (const auto& [k, v] : r.headers) {
        const QByteArray ad = QByteArray::fromStdString(k).toLower();
        if (!i.basliklar.contains(ad))
            i.basliklar.insert(ad, QByteArray::fromStdString(v));
    }
    i.govde = QByteArray::fromStdString(govde);
    i.uzak_adres = QString::fromStdString(r.remote_addr);
    i.uzak_port = r.remote_port;
    return i;
}

QJsonObject gunluk_girdisi(Sunucu& s, const Istek& i, int durum, qint64 sure_ms, const QString& ariza)
{
    QJsonObject sorgu;
    for (auto it = i.sorgu.begin(); it != i.sorgu.end(); ++it)
        sorgu.insert(it.key(), it.value());
    QJsonObject basliklar{
        {QStringLiteral("X-Terminal"), i.basliklar.contains("x-terminal") ? QJsonValue(QString::fromUtf8(i.baslik("X-Terminal"))) : QJsonValue()},
        {QStringLiteral("Accept-Language"),
         i.basliklar.contains("accept-language") ? QJsonValue(QString::fromUtf8(i.baslik("Accept-Language"))) : QJsonValue()},
        {QStringLiteral("yetkili"), i.baslik("Authorization").trimmed().startsWith("Bearer ")},
    };
    QJsonValue govde;
    if (!i.govde.trimmed().isEmpty()) {
        const QJsonDocument d = QJsonDocument::fromJson(i.govde);
        if (d.isObject())
            govde = IstekGunlugu::maskele(d.object());
        else if (d.isArray())
            govde = IstekGunlugu::maskele(d.array());
    }
    QJsonObject g{
        {QStringLiteral("zaman"), SunucuSaati::damga(s.saat.simdi())},
        {QStringLiteral("yontem"), i.yontem},
        {QStringLiteral("yol"), i.yol},
        {QStringLiteral("sorgu"), sorgu},
        {QStringLiteral("basliklar"), basliklar},
        {QStringLiteral("govde"), govde},
        {QStringLiteral("durum"), durum > 0 ? QJsonValue(durum) : QJsonValue()},
        {QStringLiteral("sure_ms"), double(sure_ms)},
    };
    if (!ariza.isEmpty())
        g.insert(QStringLiteral("ariza"), ariza);
    return g;
}

// Counts a request in hand for as long as it lives.
struct EtkinIstek {
    explicit EtkinIstek(std::atomic<int>& s) : sayac(s) { ++sayac; }
    ~EtkinIstek() { --sayac; }
    std::atomic<int>& sayac;
};

void yaniti_yaz(Sunucu& s, const Yanit& y, httplib::Response& res)
{
    res.status = y.durum;
    for (const auto& [ad, deger] : y.basliklar)
        res.set_header(ad.toStdString(), deger.toStdString());
    if (!y.dosya_yolu.isEmpty()) {
        auto dosya = std::make_shared<QFile>(y.dosya_yolu);
        if (!dosya->open(QIODevice::ReadOnly)) {
            res.status = 404;
            res.set_content(R"({"detail":"Dosya bulunamadı."})", "application/json");
            return;
        }
        const QString ad = y.dosya_adi;
        res.set_header("Content-Disposition", ("attachment; filename=\"" + ad + "\"").toStdString());
        // Streamed from disk in pieces, never read into memory whole.
        auto etkin = std::make_shared<EtkinIstek>(s.etkin_istek);
        res.set_content_provider(size_t(dosya->size()), "application/octet-stream",
                                 [dosya, etkin](size_t konum, size_t uzunluk, httplib::DataSink& hedef) {
                                     if (!dosya->seek(qint64(konum)))
                                         return false;
                                     const QByteArray parca = dosya->read(qint64(std::min<size_t>(uzunluk, 64 * 1024)));
                                     if (parca.isEmpty())
                                         return false;
                                     return hedef.write(parca.constData(), size_t(parca.size()));
                                 });
        return;
    }
    if (y.govde) {
        const QJsonDocument d = y.govde->isArray() ? QJsonDocument(y.govde->toArray()) : QJsonDocument(y.govde->toObject());
        // Straight into the reply body: a stock list is megabytes, one copy less counts.
        const QByteArray metin = d.toJson(QJsonDocument::Compact);
        res.body.assign(metin.constData(), size_t(metin.size()));
        res.set_header("Content-Type", "application/json");
    }
}

} // namespace http_ic

struct HttpKatmani::Ic {
    explicit Ic(Sunucu& s) : s(s) {}
    Sunucu& s;
    httplib::Server http;
    int port = -1;

    void karsila(const httplib::Request& req, std::string govde, bool cok_buyuk, httplib::Response& res);
};

void HttpKatmani::Ic::karsila(const httplib::Request& req, std::string govde_metni, bool cok_buyuk, httplib::Response& res)
{
    const http_ic::EtkinIstek etkin(s.etkin_istek);
    Istek istek = http_ic::istek_yap(req, std::move(govde_metni));
    if (cok_buyuk) {
        // Only the first bytes were read; the rest cannot be skipped, so the connection ends.
        istek.govde = QByteArray(int(Sunucu::AZAMI_GOVDE) + 1, ' ');
        res.set_header("Connection", "close");
    }
    const bool test = s.test_yolu_mu(istek.yol);
    if (http_ic::yeni_baglanti) {
        http_ic::yeni_baglanti = false;
        if (!test)
            ++s.istemci_baglantisi;
    }
    if (test) {
        http_ic::yaniti_yaz(s, s.isle(istek), res);
        return;
    }
    QElapsedTimer sure;
    sure.start();
    const auto kural = s.ayarlar.test_kontrolleri ? s.arizalar.eslesen(istek.yontem, istek.yol) : std::nullopt;
    const QString tur = kural ? kural->tur : QString();
    auto gunluge = [&](int durum) { s.gunluk.ekle(http_ic::gunluk_girdisi(s, istek, durum, sure.elapsed(), tur)); };
    auto kes = [&] { http_ic::soketleri_kapat(port, req.remote_port, SHUT_RDWR); };

    // Every reply carries the server's own processing time, so the client's latency log can
    // tell the network's share from the server's.
    auto sureli = [&](Yanit y) {
        y.basliklar.append({QByteArrayLiteral("X-Sure-Ms"), QByteArray::number(double(sure.nsecsElapsed()) / 1e6, 'f', 2)});
        return y;
    };
    if (tur == QLatin1String("durum")) {
        const Yanit y = sureli(Yanit::json(kural->durum, QJsonObject{{QStringLiteral("detail"), kural->detail}}));
        gunluge(y.durum);
        http_ic::yaniti_yaz(s, y, res);
        return;
    }
    if (tur == QLatin1String("isleme_sustur")) {
        // Lost on the way: nothing is handled, the connection closes without a reply.
        if (!kural->kapat)
            s.bekle(kural->ms);
        gunluge(0);
        kes();
        return;
    }
    if (tur == QLatin1String("gecikme"))
        s.bekle(kural->ms);
    const Yanit y = sureli(s.isle(istek));
    gunluge(y.durum);
    if (tur == QLatin1String("isle_sonra_sustur")) {
        // Written and committed; only the reply is lost (or late).
        if (kural->kapat) {
            kes();
            return;
        }
        s.bekle(kural->ms);
    }
    http_ic::yaniti_yaz(s, y, res);
}

HttpKatmani::HttpKatmani(Sunucu& sunucu) : ic_(std::make_unique<Ic>(sunucu))
{
    httplib::Server& h = ic_->http;
    Ic* ic = ic_.get();
    h.new_task_queue = [ic] { return new http_ic::SayanHavuz(ic->s, http_ic::ISCI_SAYISI); };
    // The client keeps up to 20 connections alive and sends any number of requests on each.
    h.set_keep_alive_max_count(1000000);
    h.set_keep_alive_timeout(http_ic::CANLI_TUTMA_SN);
    h.set_read_timeout(30);
    h.set_write_timeout(30);
    h.set_tcp_nodelay(true);
    // Bodies over 2 MiB are refused by the server itself with its own text; this is only the
    // outer limit of what is read at all.
    h.set_payload_max_length(size_t(Sunucu::AZAMI_GOVDE) * 4);
    h.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty() || res.status == 204)
            return httplib::Server::HandlerResponse::Unhandled;
        const char* metin = res.status == 413 ? "İstek gövdesi çok büyük (en fazla 2 MiB)." : "İstek okunamadı.";
        res.set_content(std::string(R"({"detail":")") + metin + "\"}", "application/json");
        return httplib::Server::HandlerResponse::Handled;
    }));
    auto isleyici = [ic](const httplib::Request& req, httplib::Response& res) { ic->karsila(req, req.body, false, res); };
    // Bodies are read here rather than by httplib: a request that names no length has no body
    // (httplib would wait for the connection to close), and reading stops past 2 MiB.
    auto okuyan = [ic](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& oku) {
        std::string govde;
        bool cok_buyuk = false;
        const bool govdeli = req.has_header("Content-Length")
            || req.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos;
        if (govdeli) {
            const bool tamam = oku([&](const char* veri, size_t n) {
                if (govde.size() + n > size_t(Sunucu::AZAMI_GOVDE)) {
                    cok_buyuk = true;
                    return false;
                }
                govde.append(veri, n);
                return true;
            });
            if (!tamam && !cok_buyuk) {
                res.status = 400;
                res.set_header("Connection", "close");
                return;
            }
        }
        ic->karsila(req, std::move(govde), cok_buyuk, res);
    };
    const char* hepsi = R"(/.*)";
    h.Get(hepsi, isleyici);
    h.Post(hepsi, httplib::Server::HandlerWithContentReader(okuyan));
    h.Put(hepsi, httplib::Server::HandlerWithContentReader(okuyan));
    h.Patch(hepsi, httplib::Server::HandlerWithContentReader(okuyan));
    h.Delete(hepsi, httplib::Server::HandlerWithContentReader(okuyan));
}

HttpKatmani::~HttpKatmani() = default;

int HttpKatmani::baglan(int port, QString& hata)
{
    httplib::Server& h = ic_->http;
    const char* adres = "127.0.0.1";
    int p = -1;
    if (port == 0) {
        p = h.bind_to_any_port(adres);
    } else if (h.bind_to_port(adres, port)) {
        p = port;
    }
    if (p <= 0) {
        hata = QStringLiteral("127.0.0.1:%1 dinlenemiyor (port kullanımda olabilir)").arg(port);
        return -1;
    }
    ic_->port = p;
    return p;
}

bool HttpKatmani::dinle() { return ic_->http.listen_after_bind(); }

void HttpKatmani::durdur()
{
    ic_->s.durduruluyor();
    ic_->http.stop();
    // The requests in hand finish and write their replies; then the idle kept-alive
    // connections are ended, which would otherwise wait out their time-out.
    QElapsedTimer t;
    t.start();
    while (ic_->s.etkin_istek > 0 && t.elapsed() < 30000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    http_ic::soketleri_kapat(ic_->port, -1, SHUT_RD);
}
