#pragma once
// Throttling of failed logins and of error reports sent without a login. Kept in memory (a
// restart forgets it) and timed by the server clock, so a test can let a lock run out.

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <mutex>

class GirisKisitlayici
{
public:
    // Seconds left of a lock that refuses this attempt; 0 when it may go on.
    int parola_kilidi(const QString& ad_anahtari, const QString& adres, qint64 simdi_ms);
    // Counts a failed password; names what got locked by it ("ad", "adres").
    QStringList parola_hatasi(const QString& ad_anahtari, const QString& adres, qint64 simdi_ms);
    void parola_basarili(const QString& ad_anahtari);

    int pin_kilidi(const QString& adres, qint64 simdi_ms);
    QStringList pin_hatasi(const QString& adres, qint64 simdi_ms);
    void pin_basarili(const QString& adres);

    // Error reports without a token: seconds to wait, 0 when this one is taken (and counted).
    int rapor_kilidi(const QString& adres, qint64 simdi_ms);

    void sifirla();

private:
    // N consecutive failures lock for a while; each failure after a lock locks again for
    // twice as long, up to a ceiling; a success forgets it all.
    struct Ardisik {
        int hata = 0;
        qint64 bitis = 0;
        int son_sure = 0;
    };
    // N failures within a window lock for a fixed time.
    struct Pencere {
        std::deque<qint64> hatalar;
        qint64 bitis = 0;
    };
    static bool ardisik_hata(Ardisik& a, int esik, int ilk_sn, int azami_sn, qint64 simdi);
    static bool pencere_hata(Pencere& p, int esik, qint64 pencere_ms, int kilit_sn, qint64 simdi);
    static int kalan(qint64 bitis, qint64 simdi);

    std::mutex kilit_;
    QHash<QString, Ardisik> ad_;
    QHash<QString, Pencere> parola_adresi_;
    QHash<QString, Ardisik> pin_adresi_;
    Pencere pin_genel_;
    QHash<QString, Pencere> rapor_adresi_;
};
