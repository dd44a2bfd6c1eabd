#pragma once
// HTTP transport of the server client, on libcurl.
//
// One HttpTasima is one HTTP client: a connection cache shared by every thread that sends
// through it (a curl share handle with its locks), requests that block the calling thread,
// hooks before sending and when the status line and headers arrive, and a time-out per
// phase instead of one for the whole call.
//
// Pool: at most `azami_istek` requests are in flight; a caller beyond that waits for a free
// place up to the phase time-out (a transport failure after that). Idle connections are
// kept by curl's MAXCONNECTS, which counts the busy and the idle connections of the shared
// cache together and closes the oldest idle one whenever a finished request finds more than
// `bos_baglanti` connections. So at rest exactly `bos_baglanti` (10) stay open, never more
// idle ones than that; under a load of k requests in flight only about 10 - k idle ones
// survive, and a burst above 10 opens fresh connections (at most 20 in all, the cap above).
//
// Phases: the connect is limited by curl itself; every later phase (sending the request,
// waiting for the first byte, each further read) ends when no byte moved for the phase
// time-out, timed by the drive loop itself (curl's low-speed limit overshoots a stall by
// seconds). Redirects are not followed: a 3xx is returned like any other status.
//
// Bounds: a reply read whole has a total deadline on top of the phases (a server that
// trickles one byte every few seconds never ends a phase) and a size cap (a server that
// streams an endless body would fill the memory); both end the call as a transport
// failure. The deadline grows with the body: each `asgari_hiz` bytes received give the
// call one second more, so a large reply that keeps coming at a real network's pace is read
// whole, while a trickle earns nothing and an endless body meets the cap. A streamed reply
// has no deadline and a cap of its own, far above an installer.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

using HttpSaati = std::chrono::steady_clock;

// Twice the largest reply of a business in its third year (the whole account ledger is
// about 100 MB, all stock movements about 114 MB) and room above: the cap stops a server
// that never ends its body, never a large business.
inline constexpr qint64 AZAMI_YANIT_BAYT = qint64(512) << 20;
// The whole of a call read at once, from its start to the last byte of the body, before
// its body earns it more time.
inline constexpr int TOPLAM_SURE_MS = 30000;
// Each this many bytes of body received add a second to the deadline (4 Mbit/s): a 100 MB
// reply may take some four minutes, the cap's worth some eighteen.
inline constexpr qint64 ASGARI_OKUMA_HIZI = qint64(512) << 10;
// A streamed reply (the installer, some 80 MB), written to a file chunk by chunk.
inline constexpr qint64 AZAMI_AKIS_BAYT = qint64(1) << 30;

struct HttpAyarlari {
    int asama_ms = 8000;               // connect, each read and write, waiting for the pool
    int toplam_ms = TOPLAM_SURE_MS;    // a whole call of gonder, before its body earns more (0: none)
    qint64 asgari_hiz = ASGARI_OKUMA_HIZI;        // body bytes that earn a second more (0: none)
    qint64 azami_yanit_bayt = AZAMI_YANIT_BAYT;   // body of a reply of gonder (0: none)
    int akis_durgunluk_ms = 60000;     // streamed reply: no byte for this long ends it
    qint64 akis_azami_bayt = AZAMI_AKIS_BAYT;     // body of a streamed reply (0: none)
    int azami_istek = 20;              // requests in flight
    int bos_baglanti = 10;             // connections kept (curl's MAXCONNECTS, see above)
    int baglanti_omru_sn = 240;        // an idle connection older than this is not reused

    // The longest a call of gonder may last, its earned time at the size cap included;
    // the phase time-out when it has no deadline, INT_MAX when it has no end.
    int azami_cagri_ms() const;
};

using HttpBasliklari = QList<QPair<QByteArray, QByteArray>>;

struct HttpIstek {
    QByteArray yontem;                 // "GET", "POST", "PUT", "PATCH", "DELETE"
    QByteArray url;                    // complete and percent-encoded
    HttpBasliklari basliklar;
    std::optional<QByteArray> govde;   // JSON body; nothing sends none
    // Stamped by a request hook just before sending (the latency log's start).
    std::optional<HttpSaati::time_point> baslangic;

    // Replaces a header of that name (case-insensitive) or adds it.
    void baslik_yaz(const QByteArray& ad, const QByteArray& deger);
    // The path of the URL, without query.
    QByteArray yol() const;
};

struct HttpYanitBasi {
    int durum = 0;
    HttpBasliklari basliklar;
    HttpSaati::time_point gelis;       // when the status line and headers were complete
    // First header of that name, case-insensitive; nothing when absent.
    std::optional<QByteArray> baslik(const QByteArray& ad) const;
};

struct HttpYanit : HttpYanitBasi {
    QByteArray govde;
};

class AkisYaniti;
namespace http_tasima_ic { struct Aktarim; class SayacSemafor; }

class HttpTasima : public std::enable_shared_from_this<HttpTasima>
{
public:
    using IstekKancasi = std::function<void(HttpIstek&)>;
    using YanitKancasi = std::function<void(const HttpIstek&, const HttpYanitBasi&)>;

    // Hooks are fixed at construction. Request hooks run on the sending thread after a pool
    // place was found, just before the request leaves; response hooks run on that thread as
    // soon as the final status line and headers are in, before the body is read, outside
    // curl's callbacks (so a hook may itself send requests).
    HttpTasima(HttpAyarlari ayarlar, std::vector<IstekKancasi> istek_kancalari,
               std::vector<YanitKancasi> yanit_kancalari);
    ~HttpTasima();
    HttpTasima(const HttpTasima&) = delete;
    HttpTasima& operator=(const HttpTasima&) = delete;

    // Sends and waits for the whole reply, whatever its status. Transport failures raise
    // TasimaHatasi; so does a call over its total deadline or a body over its size cap.
    HttpYanit gonder(HttpIstek istek);
    // Sends and waits for the status line and headers only; the body is then read in chunks
    // from the returned stream. The stream keeps this transport alive.
    std::unique_ptr<AkisYaniti> akis_ac(HttpIstek istek);
    // The same stream under the limits of `gonder` (each phase, the whole call's deadline and
    // the time its body earns, the body's size cap): a long list read as it comes ends where
    // its plain call would, and fails as that call does.
    std::unique_ptr<AkisYaniti> akis_ac_cagri_sinirli(HttpIstek istek);

    // Ends the client: calls in flight and later ones fail with a transport failure
    // (reason Kapali); the connections close when the last call has let go.
    void kapat();
    bool kapali_mi() const { return kapali_.load(); }
    const HttpAyarlari& ayarlar() const { return ayarlar_; }

    // curl_global_init, once per process. Runs on its own at static initialisation, before
    // any thread starts; calling it again does nothing.
    static void hazirla();

private:
    friend struct http_tasima_ic::Aktarim;
    friend class AkisYaniti;

    std::unique_ptr<AkisYaniti> akis_baslat(std::unique_ptr<http_tasima_ic::Aktarim> a);
    void kaydet(void* coklu);
    void kaydi_sil(void* coklu);
    // Handles of finished calls are kept for the next one (a multi handle costs a socket
    // pair to make); a call takes an easy and a multi handle of its own.
    std::pair<void*, void*> tutamak_al();
    void tutamak_birak(void* kolay, void* coklu);

    HttpAyarlari ayarlar_;
    std::vector<IstekKancasi> istek_kancalari_;
    std::vector<YanitKancasi> yanit_kancalari_;
    void* paylasim_ = nullptr;                          // CURLSH*
    std::unique_ptr<std::mutex[]> paylasim_kilitleri_;  // one per curl_lock_data
    std::unique_ptr<http_tasima_ic::SayacSemafor> yer_;
    std::atomic<bool> kapali_{false};
    std::mutex etkin_kilidi_;
    std::set<void*> etkin_;                             // CURLM* of the calls in flight
    std::mutex tutamak_kilidi_;
    std::vector<std::pair<void*, void*>> bos_tutamaklar_;   // CURL*, CURLM*
};

// A reply whose body is read in chunks (the installer download, a long list read as it
// comes). Opened by `akis_ac`: no overall time-out; a stall with no byte for
// `akis_durgunluk_ms`, or a body beyond `akis_azami_bayt`, ends it with a transport failure.
// Opened by `akis_ac_cagri_sinirli`: the limits of `gonder` instead.
class AkisYaniti
{
public:
    ~AkisYaniti();
    AkisYaniti(const AkisYaniti&) = delete;
    AkisYaniti& operator=(const AkisYaniti&) = delete;

    const HttpYanitBasi& basi() const;
    int durum() const { return basi().durum; }
    // Up to `azami` bytes: waits until that many have arrived or the body ended, so every
    // chunk but the last one is full. Empty once the body is over.
    QByteArray oku(qint64 azami);
    // Reads what is left, at most `sinir` bytes; the transfer ends there (the rest is never
    // read).
    QByteArray hepsini_oku(qint64 sinir);
    bool bitti_mi() const;
    // Ends the transfer and gives its pool place back; reading afterwards gives nothing.
    void kapat();

private:
    friend class HttpTasima;
    AkisYaniti() = default;

    std::shared_ptr<HttpTasima> tasima_;
    std::unique_ptr<http_tasima_ic::Aktarim> aktarim_;
};
