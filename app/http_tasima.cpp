#include "http_tasima.h"

#include "api_hatalari.h"
#include "ceviri.h"

#include <QUrl>
#include <utility>
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace http_tasima_ic {

using Ms = std::chrono::milliseconds;

// Bytes kept free after a body of announced length (simdjson's padding).
constexpr qsizetype OKUMA_PAYI = 64;

int gecen_ms(HttpSaati::time_point once, HttpSaati::time_point sonra)
{
    return int(std::chrono::duration_cast<Ms>(sonra - once).count());
}

// Counting semaphore of the pool. std primitives rather than QSemaphore, so that
// ThreadSanitizer sees the hand-over.
class SayacSemafor
{
public:
    explicit SayacSemafor(int n) : bos_(n) {}

    // Takes a place; false when none came free in time or `vazgec` was raised.
    bool al(Ms sure, const std::atomic<bool>& vazgec)
    {
        std::unique_lock<std::mutex> k(m_);
        const bool oldu = cv_.wait_for(k, sure, [&] { return bos_ > 0 || vazgec.load(); });
        if (!oldu || vazgec.load())
            return false;
        --bos_;
        return true;
    }
    void birak()
    {
        {
            std::lock_guard<std::mutex> k(m_);
            ++bos_;
        }
        cv_.notify_one();
    }
    void herkesi_uyandir()
    {
        {
            std::lock_guard<std::mutex> k(m_);
        }
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int bos_;
};

// Address for failure texts: no user info, no query (a search text stays out of logs).
QString gosterilecek_adres(const QByteArray& url)
{
    const QUrl u(QString::fromUtf8(url));
    return u.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QByteArray temiz_baslik_degeri(QByteArray d)
{
    // A value never ends the header line early (a token or setting with a line break would
    // otherwise add headers of its own).
    d.replace('\r', ' ');
    d.replace('\n', ' ');
    return d;
}

// One request on its own easy and multi handle; the connection comes from the shared cache.
struct Aktarim {
    Aktarim(HttpTasima& t_, HttpIstek istek_, int durgunluk_ms_, int baglanma_ms_)
        : t(t_), istek(std::move(istek_)), durgunluk_ms(durgunluk_ms_), baglanma_ms(baglanma_ms_)
    {
    }
    ~Aktarim() { birak(); }

    HttpTasima& t;
    HttpIstek istek;
    int durgunluk_ms;
    int baglanma_ms;

    bool yer_alindi = false;
    CURL* kolay = nullptr;
    CURLM* coklu = nullptr;
    curl_slist* liste = nullptr;
    bool kayitli = false;

    HttpYanitBasi basi;
    bool basi_tamam = false;
    bool kancalar_calisti = false;
    QByteArray govde;
    qint64 tampon_siniri = 0;      // 0: no limit; else pause the transfer above it
    qint64 govde_siniri = 0;       // 0: no cap; else a longer body ends the call
    qint64 alinan = 0;             // body bytes taken so far (a stream hands them on)
    bool sinir_asildi = false;
    HttpSaati::time_point baslangic = HttpSaati::now();
    std::optional<HttpSaati::time_point> son_an;   // the total deadline before any body, when there is one
    qint64 asgari_hiz = 0;         // body bytes that move the deadline a second (0: fixed)
    bool duraklatildi = false;
    bool bitti = false;
    CURLcode sonuc = CURLE_OK;

    bool baglandi = false;
    HttpSaati::time_point son_hareket = HttpSaati::now();
    curl_off_t son_inen = -1;
    curl_off_t son_giden = -1;
    char hata_metni[CURL_ERROR_SIZE] = {};

    // The deadline with the time the body received so far has earned.
    std::optional<HttpSaati::time_point> bitis() const
    {
        if (!son_an || asgari_hiz <= 0)
            return son_an;
        return *son_an + Ms(alinan * 1000 / asgari_hiz);
    }

    // curl's own clock of the whole call, behind ours: the longest the call may earn.
    long curl_suresi() const
    {
        if (!son_an)
            return 0;
        qint64 ms = gecen_ms(HttpSaati::now(), *son_an);
        if (asgari_hiz > 0) {
            if (govde_siniri <= 0)
                return 0;
            ms += govde_siniri * 1000 / asgari_hiz;
        }
        return long(std::clamp<qint64>(ms, 1, std::numeric_limits<int>::max()));
    }

    void yer_al()
    {
        if (t.kapali_mi())
            kapali_hatasi();
        if (!t.yer_->al(Ms(t.ayarlar_.asama_ms), t.kapali_)) {
            if (t.kapali_mi())
                kapali_hatasi();
            throw TasimaHatasi(TasimaHatasi::Neden::ZamanAsimi,
                               C("Sunucu bağlantısı için {d1} saniye sıra beklendi, yer açılmadı: {d2}",
                                 {{QStringLiteral("d1"), QString::number(t.ayarlar_.asama_ms / 1000.0)},
                                  {QStringLiteral("d2"), gosterilecek_adres(istek.url)}}),
                               true);
        }
        yer_alindi = true;
    }

    [[noreturn]] void kapali_hatasi() const
    {
        throw TasimaHatasi(TasimaHatasi::Neden::Kapali,
                           C("Sunucu bağlantısı kapatıldı; istek tamamlanamadı: {d1}",
                             {{QStringLiteral("d1"), gosterilecek_adres(istek.url)}}));
    }

    void kur()
    {
        const auto [k, c] = t.tutamak_al();
        kolay = static_cast<CURL*>(k);
        coklu = static_cast<CURLM*>(c);
        if (!kolay || !coklu)
            throw TasimaHatasi(TasimaHatasi::Neden::Diger, C("HTTP istemcisi hazırlanamadı."), true);
        // A kept handle is not reset (that would free and grow its buffers on every call):
        // every option a call uses is set here again, the method ones included.
        curl_easy_setopt(kolay, CURLOPT_URL, istek.url.constData());
        curl_easy_setopt(kolay, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(kolay, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(kolay, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(kolay, CURLOPT_CONNECTTIMEOUT_MS, long(baglanma_ms));
        // Refuses an announced length over the cap before the body comes; a body without
        // one is counted as it arrives (veri_geldi).
        curl_easy_setopt(kolay, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(std::max<qint64>(govde_siniri, 0)));
        curl_easy_setopt(kolay, CURLOPT_TIMEOUT_MS, curl_suresi());
        curl_easy_setopt(kolay, CURLOPT_MAXAGE_CONN, long(t.ayarlar_.baglanti_omru_sn));
        curl_easy_setopt(kolay, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        curl_easy_setopt(kolay, CURLOPT_NOPROXY, yakin_adresler().constData());
        curl_easy_setopt(kolay, CURLOPT_ERRORBUFFER, hata_metni);
        curl_easy_setopt(kolay, CURLOPT_HEADERFUNCTION, &Aktarim::baslik_geldi);
        curl_easy_setopt(kolay, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(kolay, CURLOPT_WRITEFUNCTION, &Aktarim::veri_geldi);
        curl_easy_setopt(kolay, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(kolay, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(kolay, CURLOPT_XFERINFOFUNCTION, &Aktarim::ilerleme);
        curl_easy_setopt(kolay, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(kolay, CURLOPT_PREREQFUNCTION, &Aktarim::baglanti_hazir);
        curl_easy_setopt(kolay, CURLOPT_PREREQDATA, this);

        for (const auto& [ad, deger] : istek.basliklar)
            liste = curl_slist_append(liste, QByteArray(ad + ": " + temiz_baslik_degeri(deger)).constData());
        // No 100-continue round trip before a large body.
        liste = curl_slist_append(liste, "Expect:");
        curl_easy_setopt(kolay, CURLOPT_HTTPHEADER, liste);

        const QByteArray& y = istek.yontem;
        // libcurl silently sends a request again on a new connection when a kept-alive one
        // closes before any reply. For a write that repeat could store the record twice and
        // hide the lost reply from the caller (who keeps its request id only on a transport
        // failure), so writes always go over a connection of their own.
        const bool yazma = y != "GET" && y != "HEAD";
        curl_easy_setopt(kolay, CURLOPT_FRESH_CONNECT, yazma ? 1L : 0L);
        if (istek.govde || y == "POST") {
            static const char bos_govde[] = "";
            curl_easy_setopt(kolay, CURLOPT_POST, 1L);
            curl_easy_setopt(kolay, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(istek.govde ? istek.govde->size() : 0));
            curl_easy_setopt(kolay, CURLOPT_POSTFIELDS, istek.govde ? istek.govde->constData() : bos_govde);
            curl_easy_setopt(kolay, CURLOPT_CUSTOMREQUEST, y == "POST" ? nullptr : y.constData());
        } else {
            curl_easy_setopt(kolay, CURLOPT_POSTFIELDS, nullptr);
            curl_easy_setopt(kolay, CURLOPT_HTTPGET, 1L);   // after POSTFIELDS, which means POST
            curl_easy_setopt(kolay, CURLOPT_CUSTOMREQUEST, y == "GET" ? nullptr : y.constData());
        }

        if (curl_multi_add_handle(coklu, kolay) != CURLM_OK)
            throw TasimaHatasi(TasimaHatasi::Neden::Diger, C("HTTP istemcisi hazırlanamadı."), true);
        t.kaydet(coklu);
        kayitli = true;
    }

    static QByteArray yakin_adresler()
    {
        // The server of a development run or test is on this computer: never through a proxy.
        QByteArray liste = qgetenv("no_proxy");
        if (liste.isEmpty())
            liste = qgetenv("NO_PROXY");
        if (!liste.isEmpty())
            liste += ',';
        return liste + "localhost,127.0.0.1,::1";
    }

    void birak()
    {
        if (kayitli)
            t.kaydi_sil(coklu);
        kayitli = false;
        if (coklu && kolay)
            curl_multi_remove_handle(coklu, kolay);
        if (kolay || coklu)
            t.tutamak_birak(kolay, coklu);
        if (liste)
            curl_slist_free_all(liste);
        kolay = nullptr;
        coklu = nullptr;
        liste = nullptr;
        if (yer_alindi)
            t.yer_->birak();
        yer_alindi = false;
    }

    // Drives the transfer until `yeter` holds or it ended. Raises on a transport failure.
    void ilerle(const std::function<bool()>& yeter)
    {
        for (;;) {
            if (t.kapali_mi())
                kapali_hatasi();
            int calisan = 0;
            const CURLMcode mc = curl_multi_perform(coklu, &calisan);
            if (mc != CURLM_OK)
                throw TasimaHatasi(TasimaHatasi::Neden::Diger, QString::fromUtf8(curl_multi_strerror(mc)));
            int kalan = 0;
            while (CURLMsg* m = curl_multi_info_read(coklu, &kalan)) {
                if (m->msg == CURLMSG_DONE) {
                    bitti = true;
                    sonuc = m->data.result;
                }
            }
            if (basi_tamam && !kancalar_calisti) {
                kancalar_calisti = true;
                for (const auto& k : t.yanit_kancalari_)
                    k(istek, basi);
                son_hareket = HttpSaati::now();   // time spent in the hooks is not a stall
            }
            if (bitti) {
                if (sonuc != CURLE_OK)
                    hata_at();
                if (!basi_tamam)
                    yarim_yanit();   // the connection closed in the middle of the headers
                return;
            }
            if (yeter && yeter())
                return;
            const std::optional<HttpSaati::time_point> son = bitis();
            if (son && HttpSaati::now() >= *son)
                toplam_asimi();
            int bekle = 1000;
            if (son)
                bekle = std::min(bekle, gecen_ms(HttpSaati::now(), *son));
            if (baglandi) {
                const int gecen = gecen_ms(son_hareket, HttpSaati::now());
                if (gecen >= durgunluk_ms)
                    zaman_asimi();
                bekle = std::min(bekle, durgunluk_ms - gecen);
            }
            // Any event on the transfer's socket is a byte received (or sent): a reply that
            // trickles in byte by byte, its status line and headers included, is not a
            // stall, though curl reports nothing until a whole header line is in.
            int olay = 0;
            curl_multi_poll(coklu, nullptr, 0, std::max(bekle, 1), &olay);
            if (olay > 0)
                son_hareket = HttpSaati::now();
        }
    }

    [[noreturn]] void zaman_asimi() const
    {
        throw TasimaHatasi(TasimaHatasi::Neden::ZamanAsimi,
                           C("Sunucu {d1} saniyedir yanıt vermiyor: {d2}",
                             {{QStringLiteral("d1"), QString::number(durgunluk_ms / 1000.0)},
                              {QStringLiteral("d2"), gosterilecek_adres(istek.url)}}));
    }

    [[noreturn]] void toplam_asimi() const
    {
        // The time the call was given, its earned time included, to a tenth of a second.
        const int verilen = gecen_ms(baslangic, bitis().value_or(HttpSaati::now()));
        throw TasimaHatasi(TasimaHatasi::Neden::ZamanAsimi,
                           C("Sunucunun yanıtı {d1} saniye içinde tamamlanmadı: {d2}",
                             {{QStringLiteral("d1"), QString::number(qRound(verilen / 100.0) / 10.0)},
                              {QStringLiteral("d2"), gosterilecek_adres(istek.url)}}));
    }

    [[noreturn]] void boyut_asimi() const
    {
        throw TasimaHatasi(TasimaHatasi::Neden::Diger,
                           C("Sunucunun yanıtı {d1} MB sınırını aştı: {d2}",
                             {{QStringLiteral("d1"), QString::number(govde_siniri / double(1 << 20))},
                              {QStringLiteral("d2"), gosterilecek_adres(istek.url)}}));
    }

    [[noreturn]] void yarim_yanit() const
    {
        throw TasimaHatasi(TasimaHatasi::Neden::Baglanti,
                           C("Sunucunun yanıtı yarıda kesildi: {d1}", {{QStringLiteral("d1"), gosterilecek_adres(istek.url)}}));
    }

    [[noreturn]] void hata_at() const
    {
        if (t.kapali_mi())
            kapali_hatasi();
        if (sinir_asildi || sonuc == CURLE_FILESIZE_EXCEEDED)
            boyut_asimi();
        // curl's own clock of the total deadline may be a moment ahead of ours.
        if (sonuc == CURLE_OPERATION_TIMEDOUT && bitis() && HttpSaati::now() + Ms(250) >= *bitis())
            toplam_asimi();
        using N = TasimaHatasi::Neden;
        N neden = N::Diger;
        // No name, no connection: nothing of the request went out.
        bool gonderilmedi = false;
        switch (sonuc) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            neden = N::Cozumleme;
            gonderilmedi = true;
            break;
        case CURLE_COULDNT_CONNECT:
            neden = N::Baglanti;
            gonderilmedi = true;
            break;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            neden = N::Baglanti;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            neden = N::ZamanAsimi;
            break;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_USE_SSL_FAILED:
            neden = N::Tls;
            break;
        default:
            break;
        }
        const QString ayrinti = hata_metni[0] ? QString::fromUtf8(hata_metni).trimmed()
                                              : QString::fromUtf8(curl_easy_strerror(sonuc));
        throw TasimaHatasi(neden,
                           C("Sunucuya ulaşılamadı ({d1}): {d2}",
                             {{QStringLiteral("d1"), gosterilecek_adres(istek.url)}, {QStringLiteral("d2"), ayrinti}}),
                           gonderilmedi);
    }

    void devam_et()
    {
        if (!duraklatildi || !kolay)
            return;
        duraklatildi = false;
        son_hareket = HttpSaati::now();
        curl_easy_pause(kolay, CURLPAUSE_CONT);
    }

    static size_t baslik_geldi(char* b, size_t boy, size_t adet, void* ud)
    {
        auto* a = static_cast<Aktarim*>(ud);
        const size_t n = boy * adet;
        a->son_hareket = HttpSaati::now();
        const QByteArray satir = QByteArray(b, qsizetype(n)).trimmed();
        if (satir.startsWith("HTTP/")) {
            // A new status line (after a 1xx there are several): the headers start over.
            const QList<QByteArray> parcalar = satir.split(' ');
            a->basi.durum = parcalar.size() > 1 ? parcalar.at(1).toInt() : 0;
            a->basi.basliklar.clear();
        } else if (satir.isEmpty()) {
            if (a->basi.durum >= 200 && !a->basi_tamam) {
                a->basi_tamam = true;
                a->basi.gelis = HttpSaati::now();
            }
        } else if (const qsizetype iki = satir.indexOf(':'); iki > 0) {
            a->basi.basliklar.append({satir.left(iki).trimmed(), satir.mid(iki + 1).trimmed()});
        }
        return n;
    }

    static size_t veri_geldi(char* b, size_t boy, size_t adet, void* ud)
    {
        auto* a = static_cast<Aktarim*>(ud);
        const size_t n = boy * adet;
        if (a->tampon_siniri > 0 && a->govde.size() >= a->tampon_siniri) {
            a->duraklatildi = true;
            return CURL_WRITEFUNC_PAUSE;   // curl hands the same bytes again after the pause
        }
        if (a->govde_siniri > 0 && a->alinan + qint64(n) > a->govde_siniri) {
            a->sinir_asildi = true;
            return 0;   // fewer bytes than given: curl ends the transfer with a write error
        }
        if (a->alinan == 0 && a->tampon_siniri == 0) {
            // An announced body is kept in one buffer of its size from its first bytes: a
            // large reply grown step by step is copied again at every step. A little room
            // beyond it lets a reader that looks past the end read it where it lies
            // (liste_uyeleri), not from a copy.
            curl_off_t boy = -1;
            if (curl_easy_getinfo(a->kolay, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &boy) == CURLE_OK && boy > 0
                && (a->govde_siniri <= 0 || boy <= a->govde_siniri))
                a->govde.reserve(qsizetype(boy) + OKUMA_PAYI);
        }
        a->govde.append(b, qsizetype(n));
        a->alinan += qint64(n);
        a->son_hareket = HttpSaati::now();
        return n;
    }

    static int ilerleme(void* ud, curl_off_t, curl_off_t inen, curl_off_t, curl_off_t giden)
    {
        auto* a = static_cast<Aktarim*>(ud);
        if (inen != a->son_inen || giden != a->son_giden) {
            a->son_inen = inen;
            a->son_giden = giden;
            a->son_hareket = HttpSaati::now();
        }
        return a->t.kapali_mi() ? 1 : 0;
    }

    static int baglanti_hazir(void* ud, char*, char*, int, int)
    {
        auto* a = static_cast<Aktarim*>(ud);
        a->baglandi = true;
        a->son_hareket = HttpSaati::now();
        return CURL_PREREQFUNC_OK;
    }
};

void kilitle(CURL*, curl_lock_data veri, curl_lock_access, void* ud)
{
    static_cast<std::mutex*>(ud)[veri].lock();
}

void kilidi_ac(CURL*, curl_lock_data veri, void* ud)
{
    static_cast<std::mutex*>(ud)[veri].unlock();
}

// curl_global_init is not thread-safe: it runs here, at static initialisation, before any
// thread of the program exists.
const bool genel_hazirlik_yapildi = (HttpTasima::hazirla(), true);

} // namespace http_tasima_ic

int HttpAyarlari::azami_cagri_ms() const
{
    if (toplam_ms <= 0)
        return asama_ms;
    if (asgari_hiz <= 0)
        return toplam_ms;
    if (azami_yanit_bayt <= 0)
        return std::numeric_limits<int>::max();
    return int(std::min<qint64>(toplam_ms + azami_yanit_bayt * 1000 / asgari_hiz, std::numeric_limits<int>::max()));
}

void HttpIstek::baslik_yaz(const QByteArray& ad, const QByteArray& deger)
{
    for (auto& [a, d] : basliklar) {
        if (a.compare(ad, Qt::CaseInsensitive) == 0) {
            d = deger;
            return;
        }
    }
    basliklar.append({ad, deger});
}

QByteArray HttpIstek::yol() const
{
    // A plain scan: this runs for every reply (the latency line), a URL parse is not needed.
    qsizetype bas = url.indexOf("://");
    bas = bas < 0 ? 0 : url.indexOf('/', bas + 3);
    if (bas < 0)
        return QByteArrayLiteral("/");
    qsizetype son = url.size();
    for (const char c : {'?', '#'}) {
        const qsizetype i = url.indexOf(c, bas);
        if (i >= 0 && i < son)
            son = i;
    }
    return url.mid(bas, son - bas);
}

std::optional<QByteArray> HttpYanitBasi::baslik(const QByteArray& ad) const
{
    for (const auto& [a, d] : basliklar)
        if (a.compare(ad, Qt::CaseInsensitive) == 0)
            return d;
    return std::nullopt;
}

void HttpTasima::hazirla()
{
    static std::once_flag bir_kez;
    std::call_once(bir_kez, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTasima::HttpTasima(HttpAyarlari ayarlar, std::vector<IstekKancasi> istek_kancalari,
                       std::vector<YanitKancasi> yanit_kancalari)
    : ayarlar_(ayarlar), istek_kancalari_(std::move(istek_kancalari)),
      yanit_kancalari_(std::move(yanit_kancalari)),
      paylasim_kilitleri_(new std::mutex[CURL_LOCK_DATA_LAST]),
      yer_(std::make_unique<http_tasima_ic::SayacSemafor>(std::max(1, ayarlar.azami_istek)))
{
    hazirla();
    CURLSH* p = curl_share_init();
    curl_share_setopt(p, CURLSHOPT_LOCKFUNC, &http_tasima_ic::kilitle);
    curl_share_setopt(p, CURLSHOPT_UNLOCKFUNC, &http_tasima_ic::kilidi_ac);
    curl_share_setopt(p, CURLSHOPT_USERDATA, paylasim_kilitleri_.get());
    curl_share_setopt(p, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(p, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(p, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    paylasim_ = p;
}

HttpTasima::~HttpTasima()
{
    // Every call holds this object, so only the kept handles still use the share; cleaning
    // it up after them closes the cached connections.
    for (const auto& [kolay, coklu] : bos_tutamaklar_) {
        curl_easy_cleanup(static_cast<CURL*>(kolay));
        curl_multi_cleanup(static_cast<CURLM*>(coklu));
    }
    curl_share_cleanup(static_cast<CURLSH*>(paylasim_));
}

std::pair<void*, void*> HttpTasima::tutamak_al()
{
    {
        std::lock_guard<std::mutex> k(tutamak_kilidi_);
        if (!bos_tutamaklar_.empty()) {
            const auto t = bos_tutamaklar_.back();
            bos_tutamaklar_.pop_back();
            return t;
        }
    }
    CURL* kolay = curl_easy_init();
    CURLM* coklu = curl_multi_init();
    if (kolay)
        curl_easy_setopt(kolay, CURLOPT_SHARE, static_cast<CURLSH*>(paylasim_));
    if (coklu)
        curl_multi_setopt(coklu, CURLMOPT_MAXCONNECTS, long(ayarlar_.bos_baglanti));
    return {kolay, coklu};
}

void HttpTasima::tutamak_birak(void* kolay, void* coklu)
{
    if (kolay && coklu) {
        // Nothing of the finished call may be pointed at any more.
        curl_easy_setopt(static_cast<CURL*>(kolay), CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(static_cast<CURL*>(kolay), CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(static_cast<CURL*>(kolay), CURLOPT_POSTFIELDS, nullptr);
        curl_easy_setopt(static_cast<CURL*>(kolay), CURLOPT_CUSTOMREQUEST, nullptr);
        std::lock_guard<std::mutex> k(tutamak_kilidi_);
        if (int(bos_tutamaklar_.size()) < ayarlar_.azami_istek) {
            bos_tutamaklar_.emplace_back(kolay, coklu);
            return;
        }
    }
    if (kolay)
        curl_easy_cleanup(static_cast<CURL*>(kolay));
    if (coklu)
        curl_multi_cleanup(static_cast<CURLM*>(coklu));
}

void HttpTasima::kaydet(void* coklu)
{
    std::lock_guard<std::mutex> k(etkin_kilidi_);
    etkin_.insert(coklu);
}

void HttpTasima::kaydi_sil(void* coklu)
{
    std::lock_guard<std::mutex> k(etkin_kilidi_);
    etkin_.erase(coklu);
}

void HttpTasima::kapat()
{
    kapali_.store(true);
    yer_->herkesi_uyandir();
    std::lock_guard<std::mutex> k(etkin_kilidi_);
    for (void* c : etkin_)
        curl_multi_wakeup(static_cast<CURLM*>(c));
}

HttpYanit HttpTasima::gonder(HttpIstek istek)
{
    http_tasima_ic::Aktarim a(*this, std::move(istek), ayarlar_.asama_ms, ayarlar_.asama_ms);
    a.govde_siniri = ayarlar_.azami_yanit_bayt;
    a.asgari_hiz = ayarlar_.asgari_hiz;
    if (ayarlar_.toplam_ms > 0)
        a.son_an = a.baslangic + std::chrono::milliseconds(ayarlar_.toplam_ms);
    a.yer_al();
    for (const auto& k : istek_kancalari_)
        k(a.istek);
    a.kur();
    a.ilerle({});
    HttpYanit y;
    static_cast<HttpYanitBasi&>(y) = a.basi;
    y.govde = std::move(a.govde);
    return y;
}

std::unique_ptr<AkisYaniti> HttpTasima::akis_ac(HttpIstek istek)
{
    auto a = std::make_unique<http_tasima_ic::Aktarim>(*this, std::move(istek), ayarlar_.akis_durgunluk_ms,
                                       ayarlar_.akis_durgunluk_ms);
    a->govde_siniri = ayarlar_.akis_azami_bayt;
    return akis_baslat(std::move(a));
}

std::unique_ptr<AkisYaniti> HttpTasima::akis_ac_cagri_sinirli(HttpIstek istek)
{
    auto a = std::make_unique<http_tasima_ic::Aktarim>(*this, std::move(istek), ayarlar_.asama_ms, ayarlar_.asama_ms);
    a->govde_siniri = ayarlar_.azami_yanit_bayt;
    a->asgari_hiz = ayarlar_.asgari_hiz;
    if (ayarlar_.toplam_ms > 0)
        a->son_an = a->baslangic + std::chrono::milliseconds(ayarlar_.toplam_ms);
    return akis_baslat(std::move(a));
}

std::unique_ptr<AkisYaniti> HttpTasima::akis_baslat(std::unique_ptr<http_tasima_ic::Aktarim> a)
{
    a->tampon_siniri = 1 << 20;
    a->yer_al();
    for (const auto& k : istek_kancalari_)
        k(a->istek);
    a->kur();
    http_tasima_ic::Aktarim* ap = a.get();
    a->ilerle([ap] { return ap->kancalar_calisti; });
    std::unique_ptr<AkisYaniti> akis(new AkisYaniti);
    akis->tasima_ = shared_from_this();
    akis->aktarim_ = std::move(a);
    return akis;
}

AkisYaniti::~AkisYaniti()
{
    kapat();
}

const HttpYanitBasi& AkisYaniti::basi() const
{
    static const HttpYanitBasi bos;
    return aktarim_ ? aktarim_->basi : bos;
}

bool AkisYaniti::bitti_mi() const
{
    return !aktarim_ || (aktarim_->bitti && aktarim_->govde.isEmpty());
}

QByteArray AkisYaniti::oku(qint64 azami)
{
    if (!aktarim_ || azami <= 0)
        return {};
    http_tasima_ic::Aktarim& a = *aktarim_;
    a.tampon_siniri = std::max<qint64>(a.tampon_siniri, azami);
    if (!a.bitti && a.govde.size() < azami) {
        a.devam_et();
        a.ilerle([&a, azami] { return a.govde.size() >= azami; });
    }
    const qsizetype n = qsizetype(std::min<qint64>(azami, a.govde.size()));
    QByteArray parca = a.govde.left(n);
    a.govde.remove(0, n);
    return parca;
}

QByteArray AkisYaniti::hepsini_oku(qint64 sinir)
{
    QByteArray hepsi;
    while (!bitti_mi() && hepsi.size() < sinir) {
        const QByteArray p = oku(std::min<qint64>(256 * 1024, sinir - hepsi.size()));
        if (p.isEmpty())
            break;
        hepsi += p;
    }
    return hepsi;
}

void AkisYaniti::kapat()
{
    aktarim_.reset();   // gives the pool place back before the transport may go
    tasima_.reset();
}
