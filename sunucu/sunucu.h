#pragma once
// The state of one running server and the way of one request through it: body size, the
// simulated database failure, the route, the login, the handler under the database lock,
// and the reply. The HTTP layer (http_katmani) adds what happens around it: fault rules,
// the request log, the connection counters.

#include "ariza.h"
#include "bayraklar.h"
#include "istek_gunlugu.h"
#include "kisitlama.h"
#include "sunucu_saati.h"
#include "veritabani.h"
#include "yonlendirici.h"

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <mutex>

class Sunucu
{
public:
    static constexpr qint64 AZAMI_GOVDE = 2 * 1024 * 1024;

    explicit Sunucu(const SunucuAyarlari& ayarlar);

    const SunucuAyarlari ayarlar;
    Veritabani db;
    SunucuSaati saat;
    QByteArray pin_anahtari;   // 32 bytes; the key of the PIN lookup values
    GirisKisitlayici kisitlayici;
    IstekGunlugu gunluk;
    ArizaKurallari arizalar;
    Yonlendirici yollar;
    Yonlendirici test_yollari;   // "/_test/..." (only with --test-controls)

    // Accepted connections: all of them, and those whose first request was not a test
    // control (what a client's connection pooling shows).
    std::atomic<qint64> toplam_baglanti{0};
    std::atomic<qint64> istemci_baglantisi{0};
    // Requests in hand (a streamed file counts until its last byte is out): a stop waits
    // for them.
    std::atomic<int> etkin_istek{0};

    // Health values the test controls can change at run time.
    QString asgari_istemci_surumu() const;
    QString sunucu_surumu() const;
    bool veritabani_hatasi() const { return veritabani_hatasi_; }
    void asgari_istemci_surumu_ayarla(const QString& s);
    void sunucu_surumu_ayarla(const QString& s);
    void veritabani_hatasi_ayarla(bool b) { veritabani_hatasi_ = b; }
    void calisma_ayarlarini_sifirla();

    bool test_yolu_mu(const QString& yol) const;
    // One request of the business paths or of the test controls.
    Yanit isle(const Istek& istek);

    // Waits `ms` milliseconds; returns early with false when the server is stopping.
    bool bekle(qint64 ms);
    void durduruluyor();
    bool durmakta() const { return durmakta_; }

private:
    Yanit yonlendir(const Yonlendirici& y, const Istek& istek, bool oturum_denetle);

    mutable std::mutex ayar_kilidi_;
    QString asgari_istemci_surumu_;
    QString sunucu_surumu_;
    std::atomic<bool> veritabani_hatasi_{false};

    std::mutex bekleme_kilidi_;
    std::condition_variable bekleme_;
    std::atomic<bool> durmakta_{false};
};

// The server's own version.
QString sunucu_surum_metni();
