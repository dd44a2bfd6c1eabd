#pragma once
// Throttling of failed logins and of error reports sent without a login. Kept in memory (a
// restart forgets it) and timed by the server clock, so a test can let a lock run out.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

class GirisKisitlayici
{
public:
    // One attempt, counted before its secret is checked: however many arrive at once, each
    // is a failure until it proves otherwise, so a lock that the count reaches refuses the
    // rest of a burst (at most the threshold of derivations run per lock period).
    struct Deneme {
        int kilit_sn = 0;          // > 0: refused, locked for this long; nothing was counted
        QStringList kilitlenen;    // locks this attempt began ("ad", "adres", "genel")
        qint64 zaman = 0;          // when it was counted
    };
    Deneme parola_dene(const QString& ad_anahtari, const QString& adres, qint64 simdi_ms);
    // The secret was right: the attempt is given back, and the name's failures are forgotten
    // unless other attempts are still being checked (they stay counted).
    void parola_basarili(const QString& ad_anahtari, const QString& adres, const Deneme& d);
    // The secret was wrong: the attempt stays counted.
    void parola_basarisiz(const QString& ad_anahtari, const Deneme& d);

    Deneme pin_dene(const QString& adres, qint64 simdi_ms);
    void pin_basarili(const QString& adres, const Deneme& d);
    void pin_basarisiz(const QString& adres, const Deneme& d);

    // A repeat of a create whose secrets are compared with those its first request carried
    // (a user card): counted as a password login is (five wrong in a row lock it, each
    // wrong one after a lock locks again for twice as long, a right one forgets them), under
    // `anahtar` alone (the business and the request id), so that only that request is
    // locked. One check of a key at a time: a burst waits its turn, so no more than five
    // wrong ones are checked before the lock, and identical repeats all pass.
    // Call without the write lock (it may wait for the check in hand).
    Deneme tekrar_dene(const QString& anahtar, qint64 simdi_ms);
    // Ends the check that tekrar_dene began; `dogru` nothing: it ended without an outcome
    // (an error), nothing counted. Gives whether a lock began.
    bool tekrar_bitti(const QString& anahtar, std::optional<bool> dogru, qint64 simdi_ms);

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
        int denetlenen = 0;   // attempts counted whose secret is still being checked
    };
    static void basarili(QHash<QString, Ardisik>& h, const QString& anahtar);
    // N failures within a window lock for a fixed time.
    struct Pencere {
        std::deque<qint64> hatalar;
        qint64 bitis = 0;
    };
    static bool ardisik_hata(Ardisik& a, int esik, int ilk_sn, int azami_sn, qint64 simdi);
    static bool pencere_hata(Pencere& p, int esik, qint64 pencere_ms, int kilit_sn, qint64 simdi);
    static void pencereden_cikar(Pencere& p, qint64 zaman);
    static int kalan(qint64 bitis, qint64 simdi);

    std::mutex kilit_;
    QHash<QString, Ardisik> ad_;
    QHash<QString, Pencere> parola_adresi_;
    QHash<QString, Ardisik> pin_adresi_;
    Pencere pin_genel_;
    QHash<QString, Pencere> rapor_adresi_;
    QHash<QString, Ardisik> tekrar_;
    QSet<QString> denetlenen_tekrar_;   // keys whose check is in hand
    std::condition_variable tekrar_sirasi_;
};
