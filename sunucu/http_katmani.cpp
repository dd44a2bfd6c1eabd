#include "http_katmani.h"

#include "json_yazici.h"
#include "sunucu.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

// How connections are served. httplib gives each connection a worker for its whole life, so
// kept-alive connections without traffic and half-sent headers would hold every worker. Here
// a connection waits in a waiting room (one epoll thread) between requests; only when a whole
// header has arrived does it go to a worker, which answers that request (reading its body)
// and gives the connection back. A connection that stays idle too long, or sends a header too
// slowly, is closed there; workers serve requests only.
namespace http_ic {

constexpr int ISCI_SAYISI = 64;
constexpr qint64 BOSTA_MS = 30000;          // an idle kept-alive connection
constexpr qint64 BASLIK_MS = 10000;         // from a header's first byte to its end
constexpr qint64 GOVDE_MS = 20000;          // a body, once its header is in
constexpr qint64 OKUMA_MS = 10000;          // any one read of a body
constexpr qint64 YAZMA_MS = 30000;          // any one write of a reply
constexpr size_t AZAMI_BASLIK = 64 * 1024;  // a header longer than this is no request of ours

qint64 simdi_ms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

struct Baglanti {
    int fd = -1;
    std::string tampon;     // bytes read and not yet taken by a request
    size_t bas = 0;         // where the untaken bytes begin
    qint64 bekleme_basi = 0;   // when it came into the waiting room (idle since)
    qint64 baslik_basi = 0;    // when the first byte of an unfinished header came (0: none)
    bool ilk_istek = true;
    bool kes = false;          // to be closed without a reply (a fault rule)
    bool kapat = false;        // to be closed after this reply
    std::string uzak_adres, yerel_adres;
    int uzak_port = -1, yerel_port = -1;

    size_t bekleyen() const { return tampon.size() - bas; }
    bool baslik_tam() const { return tampon.find("\r\n\r\n", bas) != std::string::npos; }
    void sikistir()
    {
        if (bas > 0 && (bas == tampon.size() || bas > 64 * 1024)) {
            tampon.erase(0, bas);
            bas = 0;
        }
    }
};

// The connection of the request a worker is handling.
thread_local Baglanti* su_anki = nullptr;

void kapat(Baglanti* b)
{
    if (b->fd >= 0) {
        ::shutdown(b->fd, SHUT_RDWR);
        ::close(b->fd);
    }
    delete b;
}

// A connection whose reply leaves part of its request unread (a body refused as too large).
// Closed at once, the unread bytes make the system send a reset, and a client still sending
// its body loses the reply it was given. Half-closed instead: the reply and then the end go
// out, and what still comes is read and dropped until the client closes, for at most 2 s.
constexpr qint64 BOSALTMA_MS = 2000;

void bosaltip_kapat(Baglanti* b)
{
    if (b->fd >= 0 && ::shutdown(b->fd, SHUT_WR) == 0) {
        const qint64 son = simdi_ms() + BOSALTMA_MS;
        static thread_local char cop[64 * 1024];
        for (qint64 kalan = BOSALTMA_MS; kalan > 0; kalan = son - simdi_ms()) {
            pollfd p{b->fd, POLLIN, 0};
            const int r = ::poll(&p, 1, int(kalan));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            const ssize_t n = ::recv(b->fd, cop, sizeof(cop), 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            if (n <= 0)
                break;
        }
    }
    kapat(b);
}

// A stream over a connection for httplib: reads what the waiting room already read first,
// then the socket, within the time limits above.
class Akis : public httplib::Stream
{
public:
    Akis(Baglanti& b, qint64 son_tarih) : b_(b), son_tarih_(son_tarih) {}

    bool is_readable() const override { return b_.bekleyen() > 0 || bekle(POLLIN, OKUMA_MS); }
    bool is_writable() const override { return bekle(POLLOUT, YAZMA_MS); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (b_.bekleyen() > 0) {
            const size_t n = std::min(size, b_.bekleyen());
            std::memcpy(ptr, b_.tampon.data() + b_.bas, n);
            b_.bas += n;
            b_.sikistir();
            return ssize_t(n);
        }
        if (!bekle(POLLIN, OKUMA_MS))
            return -1;
        for (;;) {
            const ssize_t n = ::recv(b_.fd, ptr, size, 0);
            if (n < 0 && errno == EINTR)
                continue;
            return n;
        }
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!bekle(POLLOUT, YAZMA_MS))
            return -1;
        for (;;) {
            const ssize_t n = ::send(b_.fd, ptr, size, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip = b_.uzak_adres;
        port = b_.uzak_port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        ip = b_.yerel_adres;
        port = b_.yerel_port;
    }
    socket_t socket() const override { return b_.fd; }

private:
    // Waits for the socket; reading also stops at the request's deadline.
    bool bekle(short olay, qint64 azami_ms) const
    {
        qint64 ms = azami_ms;
        if (olay == POLLIN)
            ms = std::min(ms, son_tarih_ - simdi_ms());
        if (ms <= 0)
            return false;
        pollfd p{b_.fd, olay, 0};
        for (;;) {
            const int r = ::poll(&p, 1, int(ms));
            if (r < 0 && errno == EINTR)
                continue;
            return r > 0 && (p.revents & (olay | POLLHUP | POLLERR));
        }
    }

    Baglanti& b_;
    qint64 son_tarih_;
};

// The waiting room and the workers.
class Dagitici
{
public:
    using Isleyen = std::function<bool(Baglanti&, bool durmakta)>;   // one request; false: close

    Dagitici(size_t isci, Isleyen isle) : isle_(std::move(isle))
    {
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        uyandirici_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.ptr = nullptr;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, uyandirici_, &e);
        rlimit r{};
        if (::getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY && r.rlim_cur > 256)
            azami_bekleyen_ = size_t(r.rlim_cur) - 128;
        bekleme_odasi_ = std::thread([this] { bekleme_dongusu(); });
        for (size_t i = 0; i < isci; ++i)
            isciler_.emplace_back([this] { isci_dongusu(); });
    }

    ~Dagitici() { durdur(); }

    // A new connection (from the accepting thread).
    void yeni(int fd)
    {
        auto* b = new Baglanti;
        b->fd = fd;
        const int bir = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof(bir));
        sockaddr_in a{};
        socklen_t n = sizeof(a);
        char metin[INET_ADDRSTRLEN] = {};
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0 && a.sin_family == AF_INET) {
            b->uzak_adres = ::inet_ntop(AF_INET, &a.sin_addr, metin, sizeof(metin)) ? metin : "";
            b->uzak_port = ntohs(a.sin_port);
        }
        n = sizeof(a);
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0 && a.sin_family == AF_INET) {
            b->yerel_adres = ::inet_ntop(AF_INET, &a.sin_addr, metin, sizeof(metin)) ? metin : "";
            b->yerel_port = ntohs(a.sin_port);
        }
        geri_koy(b);
    }

    // A connection back into the waiting room.
    void geri_koy(Baglanti* b)
    {
        {
            std::lock_guard<std::mutex> k(gelen_kilidi_);
            if (durmakta_) {
                kapat(b);
                return;
            }
            gelenler_.push_back(b);
        }
        const quint64 bir = 1;
        [[maybe_unused]] const auto r = ::write(uyandirici_, &bir, sizeof(bir));
    }

    // Requests in hand finish; everything waiting is closed; the threads end.
    void durdur()
    {
        {
            std::lock_guard<std::mutex> k(gelen_kilidi_);
            if (durmakta_)
                return;
            durmakta_ = true;
        }
        {
            std::lock_guard<std::mutex> k(is_kilidi_);
            is_bitti_ = true;
        }
        is_var_.notify_all();
        for (auto& t : isciler_)
            t.join();
        const quint64 bir = 1;
        [[maybe_unused]] const auto r = ::write(uyandirici_, &bir, sizeof(bir));
        bekleme_odasi_.join();
        for (Baglanti* b : gelenler_)
            kapat(b);
        gelenler_.clear();
        for (Baglanti* b : isler_)
            kapat(b);
        isler_.clear();
        ::close(epoll_);
        ::close(uyandirici_);
    }

private:
    void bekleme_dongusu()
    {
        std::unordered_map<Baglanti*, bool> oda;   // the connections waiting here
        std::vector<epoll_event> olaylar(256);
        qint64 son_tarama = simdi_ms();
        for (;;) {
            const int n = ::epoll_wait(epoll_, olaylar.data(), int(olaylar.size()), 200);
            {
                std::lock_guard<std::mutex> k(gelen_kilidi_);
                if (durmakta_) {
                    for (auto& [b, _] : oda)
                        kapat(b);
                    return;
                }
                for (Baglanti* b : gelenler_) {
                    b->bekleme_basi = simdi_ms();
                    b->baslik_basi = b->bekleyen() > 0 ? b->bekleme_basi : 0;
                    oda.emplace(b, true);
                    epoll_event e{};
                    e.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
                    e.data.ptr = b;
                    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, b->fd, &e) != 0)
                        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, b->fd, &e);
                    // A pipelined request may be whole already.
                    if (b->baslik_tam())
                        oku_ve_gonder(b, oda, false);
                }
                gelenler_.clear();
            }
            if (n > 0) {
                for (int i = 0; i < n; ++i) {
                    if (!olaylar[size_t(i)].data.ptr) {
                        quint64 d = 0;
                        [[maybe_unused]] const auto r = ::read(uyandirici_, &d, sizeof(d));
                        continue;
                    }
                    auto* b = static_cast<Baglanti*>(olaylar[size_t(i)].data.ptr);
                    if (oda.count(b))
                        oku_ve_gonder(b, oda, true);
                }
            }
            const qint64 t = simdi_ms();
            if (t - son_tarama >= 200 || oda.size() > azami_bekleyen_) {
                son_tarama = t;
                tara(oda, t);
            }
        }
    }

    // Takes what arrived; a whole header goes to a worker, a half one waits on, an end or
    // a header too long closes the connection.
    void oku_ve_gonder(Baglanti* b, std::unordered_map<Baglanti*, bool>& oda, bool oku)
    {
        bool bitti = false;
        while (oku) {
            char parca[16 * 1024];
            const ssize_t r = ::recv(b->fd, parca, sizeof(parca), MSG_DONTWAIT);
            if (r > 0) {
                if (b->bekleyen() == 0)
                    b->baslik_basi = simdi_ms();
                b->tampon.append(parca, size_t(r));
                if (b->bekleyen() > AZAMI_BASLIK)
                    break;
                continue;
            }
            if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                bitti = true;
            if (r < 0 && errno == EINTR)
                continue;
            break;
        }
        if (b->baslik_tam()) {
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, b->fd, nullptr);
            oda.erase(b);
            gonder(b);
            return;
        }
        if (bitti || b->bekleyen() > AZAMI_BASLIK) {
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, b->fd, nullptr);
            oda.erase(b);
            kapat(b);
            return;
        }
        epoll_event e{};
        e.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        e.data.ptr = b;
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, b->fd, &e);
    }

    // Closes what waited too long: idle connections, headers that do not come to an end;
    // and, when more wait than the process may keep open, the longest idle ones.
    void tara(std::unordered_map<Baglanti*, bool>& oda, qint64 t)
    {
        std::vector<Baglanti*> kapanacak;
        for (auto& [b, _] : oda) {
            if (b->baslik_basi > 0 ? t - b->baslik_basi > BASLIK_MS : t - b->bekleme_basi > BOSTA_MS)
                kapanacak.push_back(b);
        }
        if (oda.size() - kapanacak.size() > azami_bekleyen_) {
            std::vector<Baglanti*> bostakiler;
            for (auto& [b, _] : oda)
                if (b->baslik_basi == 0 && t - b->bekleme_basi <= BOSTA_MS)
                    bostakiler.push_back(b);
            std::sort(bostakiler.begin(), bostakiler.end(), [](Baglanti* x, Baglanti* y) { return x->bekleme_basi < y->bekleme_basi; });
            const size_t fazla = oda.size() - kapanacak.size() - azami_bekleyen_;
            for (size_t i = 0; i < std::min(fazla, bostakiler.size()); ++i)
                kapanacak.push_back(bostakiler[i]);
        }
        for (Baglanti* b : kapanacak) {
            if (!oda.erase(b))
                continue;
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, b->fd, nullptr);
            kapat(b);
        }
    }

    void gonder(Baglanti* b)
    {
        {
            std::lock_guard<std::mutex> k(is_kilidi_);
            isler_.push_back(b);
        }
        is_var_.notify_one();
    }

    void isci_dongusu()
    {
        for (;;) {
            Baglanti* b = nullptr;
            {
                std::unique_lock<std::mutex> k(is_kilidi_);
                is_var_.wait(k, [this] { return is_bitti_ || !isler_.empty(); });
                if (isler_.empty())
                    return;
                b = isler_.front();
                isler_.pop_front();
            }
            // Requests that came in one piece are answered one after the other; then the
            // connection waits again.
            bool acik = true;
            do {
                bool durmakta = false;
                {
                    std::lock_guard<std::mutex> k(gelen_kilidi_);
                    durmakta = durmakta_;
                }
                acik = isle_(*b, durmakta) && !durmakta;
            } while (acik && b->baslik_tam());
            if (acik)
                geri_koy(b);
            else if (b->kapat && !b->kes)
                bosaltip_kapat(b);
            else
                kapat(b);
        }
    }

    Isleyen isle_;
    int epoll_ = -1;
    int uyandirici_ = -1;
    size_t azami_bekleyen_ = 4096;
    std::thread bekleme_odasi_;
    std::vector<std::thread> isciler_;

    std::mutex gelen_kilidi_;
    std::vector<Baglanti*> gelenler_;
    bool durmakta_ = false;

    std::mutex is_kilidi_;
    std::condition_variable is_var_;
    std::deque<Baglanti*> isler_;
    bool is_bitti_ = false;
};

// httplib's accepting loop hands each connection to the waiting room at once.
class AnindaHavuz : public httplib::TaskQueue
{
public:
    explicit AnindaHavuz(Sunucu& s) : s_(s) {}
    void enqueue(std::function<void()> fn) override
    {
        ++s_.toplam_baglanti;
        fn();
    }
    void shutdown() override {}

private:
    Sunucu& s_;
};

class DagitanSunucu : public httplib::Server
{
public:
    Dagitici* dagitici = nullptr;

    // One request of a connection: httplib reads its header and body through the stream
    // and calls the handlers; false when the connection is to close.
    bool bir_istek(Baglanti& b, bool durmakta)
    {
        Akis akis(b, simdi_ms() + GOVDE_MS);
        su_anki = &b;
        bool kapandi = false;
        const bool tamam = process_request(akis, durmakta, kapandi, nullptr);
        su_anki = nullptr;
        b.ilk_istek = false;
        return tamam && !kapandi && !b.kes && !b.kapat;
    }

private:
    bool process_and_close_socket(socket_t sock) override
    {
        dagitici->yeni(sock);
        return true;
    }
};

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

// A request log entry, written once as JSON text: its body as it came with the secrets
// masked; a body above the entry limit is noted by its size.
QByteArray gunluk_girdisi(Sunucu& s, const Istek& i, int durum, qint64 sure_ms, const QString& ariza)
{
    static const QSet<QString> gizli{QStringLiteral("sifre"), QStringLiteral("yeni_sifre"), QStringLiteral("eski_sifre"), QStringLiteral("pin"),
                                     QStringLiteral("jeton"), QStringLiteral("demo_parola"), QStringLiteral("demo_pin")};
    JsonYazici y;
    y.nesne_ac();
    y.anahtar(QStringLiteral("zaman")).metin(SunucuSaati::damga(s.saat.simdi()));
    y.anahtar(QStringLiteral("yontem")).metin(i.yontem);
    y.anahtar(QStringLiteral("yol")).metin(i.yol);
    y.anahtar(QStringLiteral("sorgu")).nesne_ac();
    for (auto it = i.sorgu.begin(); it != i.sorgu.end(); ++it)
        y.anahtar(it.key()).metin(it.value());
    y.nesne_kapat();
    y.anahtar(QStringLiteral("basliklar")).nesne_ac();
    y.anahtar(QStringLiteral("Accept-Language"));
    if (i.basliklar.contains("accept-language"))
        y.metin(QString::fromUtf8(i.baslik("Accept-Language")));
    else
        y.bos();
    y.anahtar(QStringLiteral("X-Terminal"));
    if (i.basliklar.contains("x-terminal"))
        y.metin(QString::fromUtf8(i.baslik("X-Terminal")));
    else
        y.bos();
    y.anahtar(QStringLiteral("yetkili")).mantiksal(i.baslik("Authorization").trimmed().startsWith("Bearer "));
    y.nesne_kapat();
    y.anahtar(QStringLiteral("govde"));
    const QByteArray kirpik = i.govde.trimmed();
    if (kirpik.isEmpty()) {
        y.bos();
    } else if (i.govde.size() > IstekGunlugu::AZAMI_GOVDE) {
        y.nesne_ac().anahtar(QStringLiteral("kisaltildi")).mantiksal(true).anahtar(QStringLiteral("boyut")).tam(i.govde.size()).nesne_kapat();
    } else if (const auto govde = IstekGunlugu::govde_degeri(i.govde, gizli)) {
        y.ham(*govde);   // as it came: the order of its keys is part of what a test reads
    } else {
        y.bos();
    }
    y.anahtar(QStringLiteral("durum"));
    if (durum > 0)
        y.tam(durum);
    else
        y.bos();
    y.anahtar(QStringLiteral("sure_ms")).tam(sure_ms);
    if (!ariza.isEmpty())
        y.anahtar(QStringLiteral("ariza")).metin(ariza);
    y.nesne_kapat();
    // `sira` is added by the log when the entry is taken.
    return y.al();
}

// Counts a request in hand for as long as it lives.
struct EtkinIstek {
    explicit EtkinIstek(std::atomic<int>& s) : sayac(s) { ++sayac; }
    ~EtkinIstek() { --sayac; }
    std::atomic<int>& sayac;
};

// The reply body as JSON text, written once; the time header is taken after it.
void govdeyi_yaz(Yanit& y)
{
    if (!y.ham && y.govde) {
        const QJsonDocument d = y.govde->isArray() ? QJsonDocument(y.govde->toArray()) : QJsonDocument(y.govde->toObject());
        y.ham = d.toJson(QJsonDocument::Compact);
        y.govde.reset();
    }
}

void yaniti_yaz(Sunucu& s, Yanit y, httplib::Response& res)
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
    if (y.akim) {
        // Chunked, written row by row while it is sent: the first rows leave at once and the
        // memory stays that of one piece. A failure past the first byte can no longer change
        // the status: the connection is cut, so the client sees an unfinished reply, never a
        // short list.
        auto etkin = std::make_shared<EtkinIstek>(s.etkin_istek);
        auto akim = std::make_shared<std::function<void(JsonYazici&)>>(std::move(y.akim));
        res.set_chunked_content_provider("application/json", [akim, etkin](size_t, httplib::DataSink& hedef) {
            struct Kesildi {};
            JsonYazici j;
            j.hedef_ver([&hedef](const char* p, qsizetype n) {
                if (!hedef.write(p, size_t(n)))
                    throw Kesildi{};
            });
            try {
                (*akim)(j);
                j.bitir();
            } catch (const Kesildi&) {
                return false;
            } catch (const std::exception& h) {
                std::fprintf(stderr, "tarvelo-sunucu: yanıt yazılırken: %s\n", h.what());
                return false;
            }
            hedef.done();
            return true;
        });
        return;
    }
    govdeyi_yaz(y);
    if (!y.ham)
        return;
    if (y.ham->size() <= 64 * 1024) {
        res.body.assign(y.ham->constData(), size_t(y.ham->size()));
        res.set_header("Content-Type", "application/json");
        return;
    }
    // A large body (a stock list is megabytes) goes out from the one text it was written in,
    // whose memory then serves the next large reply.
    std::shared_ptr<QByteArray> metin(new QByteArray(std::move(*y.ham)), [](QByteArray* m) {
        JsonYazici::geri_ver(std::move(*m));
        delete m;
    });
    res.set_content_provider(size_t(metin->size()), "application/json", [metin](size_t konum, size_t uzunluk, httplib::DataSink& hedef) {
        const size_t n = std::min<size_t>(uzunluk, size_t(metin->size()) - konum);
        return hedef.write(metin->constData() + konum, n);
    });
}

// A request that a web page could have sent: a browser adds `Origin` to every cross-site
// write and fetch; a `Host` other than our own names is how a rebound domain reaches us.
bool yabanci_kaynak(const Istek& i)
{
    if (i.basliklar.contains("origin"))
        return true;
    QByteArray host = i.baslik("Host").trimmed().toLower();
    if (host.isEmpty())
        return true;
    const int iki_nokta = int(host.lastIndexOf(':'));
    if (iki_nokta >= 0 && !host.endsWith(']'))
        host.truncate(iki_nokta);
    return host != "127.0.0.1" && host != "localhost";
}

// A body of another kind than JSON (the plain text or form a page may post without asking).
bool json_degil(const Istek& i)
{
    if (i.govde.isEmpty())
        return false;
    const QByteArray tur = i.baslik("Content-Type").split(';').value(0).trimmed().toLower();
    return tur != "application/json";
}

} // namespace http_ic

struct HttpKatmani::Ic {
    explicit Ic(Sunucu& s) : s(s) {}
    Sunucu& s;
    http_ic::DagitanSunucu http;
    std::unique_ptr<http_ic::Dagitici> dagitici;
    int port = -1;
    int dinleyen = -1;   // the listening socket

    void karsila(const httplib::Request& req, std::string govde, bool cok_buyuk, httplib::Response& res);
};

void HttpKatmani::Ic::karsila(const httplib::Request& req, std::string govde_metni, bool cok_buyuk, httplib::Response& res)
{
    const http_ic::EtkinIstek etkin(s.etkin_istek);
    Istek istek = http_ic::istek_yap(req, std::move(govde_metni));
    http_ic::Baglanti* baglanti = http_ic::su_anki;
    if (cok_buyuk) {
        // Only the first bytes were read; the rest cannot be skipped, so the connection ends.
        istek.govde = QByteArray(int(Sunucu::AZAMI_GOVDE) + 1, ' ');
        res.set_header("Connection", "close");
        if (baglanti)
            baglanti->kapat = true;
    }
    const bool test = s.test_yolu_mu(istek.yol);
    if (baglanti && baglanti->ilk_istek && !test)
        ++s.istemci_baglantisi;
    QElapsedTimer sure;
    sure.start();
    // Every reply carries the server's own processing time (its JSON written), so the
    // client's latency log can tell the network's share from the server's.
    auto sureli = [&](Yanit y) {
        http_ic::govdeyi_yaz(y);
        y.basliklar.append({QByteArrayLiteral("X-Sure-Ms"), QByteArray::number(double(sure.nsecsElapsed()) / 1e6, 'f', 2)});
        return y;
    };
    if (http_ic::yabanci_kaynak(istek)) {
        http_ic::yaniti_yaz(s, sureli(Ret(403, QStringLiteral("Bu sunucuya yalnızca bu bilgisayardaki Tarvelo bağlanabilir.")).yanit()), res);
        return;
    }
    if (http_ic::json_degil(istek) && !cok_buyuk) {
        http_ic::yaniti_yaz(s, sureli(Ret(415, QStringLiteral("İstek gövdesi application/json olmalı.")).yanit()), res);
        return;
    }
    if (test) {
        http_ic::yaniti_yaz(s, s.isle(istek), res);
        return;
    }
    const bool kayitli = s.ayarlar.test_kontrolleri;
    const auto kural = kayitli ? s.arizalar.eslesen(istek.yontem, istek.yol) : std::nullopt;
    const QString tur = kural ? kural->tur : QString();
    // The request log exists only for the test controls.
    auto gunluge = [&](int durum) {
        if (kayitli)
            s.gunluk.ekle(http_ic::gunluk_girdisi(s, istek, durum, sure.elapsed(), tur));
    };
    auto kes = [&] {
        if (baglanti) {
            baglanti->kes = true;
            ::shutdown(baglanti->fd, SHUT_RDWR);
        }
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
    http_ic::DagitanSunucu& h = ic_->http;
    Ic* ic = ic_.get();
    h.new_task_queue = [ic] { return new http_ic::AnindaHavuz(ic->s); };
    // The client keeps up to 20 connections alive and sends any number of requests on each;
    // the limits of waiting are the waiting room's (above).
    h.set_keep_alive_max_count(1000000);
    h.set_keep_alive_timeout(http_ic::BOSTA_MS / 1000);
    h.set_read_timeout(http_ic::OKUMA_MS / 1000);
    h.set_write_timeout(http_ic::YAZMA_MS / 1000);
    h.set_tcp_nodelay(true);
    // In place of httplib's own options, which set SO_REUSEPORT: with it a second server
    // binds the port of a running one and the kernel shares the connections out between
    // the two (and their databases). SO_REUSEADDR alone lets a restarted server take its
    // port again at once (past the old connections still in TIME_WAIT), and refuses it
    // while another socket listens on it.
    h.set_socket_options([ic](socket_t fd) {
        int evet = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &evet, sizeof(evet));
        ic->dinleyen = fd;
    });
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
        const size_t uzunluk = size_t(req.get_header_value<uint64_t>("Content-Length"));
        if (govdeli && uzunluk > size_t(Sunucu::AZAMI_GOVDE)) {
            // Named too long: refused unread. (Past httplib's outer limit it would read the
            // whole body only to skip it, and its failure came here as a bad request.)
            cok_buyuk = true;
        } else if (govdeli) {
            // Room for the length it names (within the limit), so a large body is copied once.
            govde.reserve(uzunluk);
            const bool tamam = oku([&](const char* veri, size_t n) {
                if (govde.size() + n > size_t(Sunucu::AZAMI_GOVDE)) {
                    cok_buyuk = true;
                    return false;
                }
                govde.append(veri, n);
                return true;
            });
            // httplib's own refusal of a length (413) is the same refusal.
            if (!tamam && res.status == 413)
                cok_buyuk = true;
            if (!tamam && !cok_buyuk) {
                res.status = 400;
                res.set_header("Connection", "close");
                if (http_ic::su_anki)
                    http_ic::su_anki->kapat = true;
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
    ic_->dagitici = std::make_unique<http_ic::Dagitici>(http_ic::ISCI_SAYISI, [ic](http_ic::Baglanti& b, bool durmakta) {
        return ic->http.bir_istek(b, durmakta);
    });
    h.dagitici = ic_->dagitici.get();
}

HttpKatmani::~HttpKatmani() { ic_->dagitici->durdur(); }

int HttpKatmani::baglan(int port, QString& hata)
{
    httplib::Server& h = ic_->http;
    const char* adres = "127.0.0.1";
    int p = -1;
    errno = 0;
    if (port == 0) {
        p = h.bind_to_any_port(adres);
    } else if (h.bind_to_port(adres, port)) {
        p = port;
    }
    if (p <= 0) {
        const int neden = errno;
        hata = neden == EADDRINUSE
            ? QStringLiteral("127.0.0.1:%1 dinlenemiyor: port kullanımda (başka bir program, belki başka bir "
                             "tarvelo-sunucu dinliyor); başka bir port seçin ya da 0 ile boş bir port alın")
                  .arg(port)
            : QStringLiteral("127.0.0.1:%1 dinlenemiyor (%2)")
                  .arg(port)
                  .arg(neden ? QString::fromLocal8Bit(std::strerror(neden)) : QStringLiteral("port kullanımda olabilir"));
        return -1;
    }
    // httplib listens with a queue of 5 unaccepted connections: a client opening its pool
    // (or a hundred at once) would have the rest of its connections dropped and retried a
    // second later. The system's own limit instead.
    if (ic_->dinleyen >= 0)
        ::listen(ic_->dinleyen, SOMAXCONN);
    ic_->port = p;
    return p;
}

bool HttpKatmani::dinle() { return ic_->http.listen_after_bind(); }

void HttpKatmani::durdur()
{
    ic_->s.durduruluyor();
    ic_->http.stop();
    // The requests in hand finish and write their replies (a streamed file to its last
    // byte); then the connections waiting are closed, which would otherwise wait out their
    // idle time.
    QElapsedTimer t;
    t.start();
    while (ic_->s.etkin_istek > 0 && t.elapsed() < 30000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ic_->dagitici->durdur();
}
