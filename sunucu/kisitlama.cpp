/*
 * Counts login, PIN and repeat attempts as failures before their secret is checked, and answers
 * how many seconds a locked caller must wait. Each *_dene call that returns kilit_sn 0 is to be
 * followed by its matching outcome call, which takes the failure back or leaves it counted. Two
 * counters do the work: a run of consecutive failures whose lock doubles, and a sliding window
 * whose lock is fixed. One mutex guards all the tables, and times come from the caller in
 * milliseconds.
 */
#include "kisitlama.h"

#include <algorithm>

namespace kisitlama_ic {
constexpr qint64 ON_DAKIKA = 10 * 60 * 1000;
}

// Rounds up, so a lock with 1 ms left still reports 1 second and 1500 ms reports 2; 0 means the
// lock has run out.
int GirisKisitlayici::kalan(qint64 bitis, qint64 simdi)
{
    if (bitis <= simdi)
        return 0;
    return int((bitis - simdi + 999) / 1000);
}

// With threshold 5, first lock 30 and ceiling 900, the fifth failure locks for 30 s and the next
// ones for 60, 120, 240, 480 and then 900. A nonzero son_sure marks that a lock has already
// happened, so the threshold no longer matters until the entry is erased.
bool GirisKisitlayici::ardisik_hata(Ardisik& a, int esik, int ilk_sn, int azami_sn, qint64 simdi)
{
    ++a.hata;
    if (a.son_sure > 0) {
        a.son_sure = std::min(a.son_sure * 2, azami_sn);
        a.bitis = simdi + qint64(a.son_sure) * 1000;
        return true;
    }
    if (a.hata >= esik) {
        a.son_sure = ilk_sn;
        a.bitis = simdi + qint64(ilk_sn) * 1000;
        return true;
    }
    return false;
}

bool GirisKisitlayici::pencere_hata(Pencere& p, int esik, qint64 pencere_ms, int kilit_sn, qint64 simdi)
{
    p.hatalar.push_back(simdi);
    // Times are appended in order of counting, so expired ones are dropped from the front; one
    // exactly pencere_ms old is already out.
    while (!p.hatalar.empty() && p.hatalar.front() <= simdi - pencere_ms)
        p.hatalar.pop_front();
    if (int(p.hatalar.size()) >= esik) {
        // Emptied when the lock begins, so the next lock needs the full threshold again.
        p.hatalar.clear();
        p.bitis = simdi + qint64(kilit_sn) * 1000;
        return true;
    }
    return false;
}

void GirisKisitlayici::pencereden_cikar(Pencere& p, qint64 zaman)
{
    // Only while no lock came of it: a lock that began stays.
    for (auto it = p.hatalar.begin(); it != p.hatalar.end(); ++it)
        if (*it == zaman) {
            p.hatalar.erase(it);
            return;
        }
}

GirisKisitlayici::Deneme GirisKisitlayici::parola_dene(const QString& ad, const QString& adres, qint64 simdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    Deneme d;
    // value() reads without inserting, so a refused attempt leaves no entry behind; the longer of
    // the two locks is reported.
    d.kilit_sn = std::max(kalan(ad_.value(ad).bitis, simdi), kalan(parola_adresi_.value(adres).bitis, simdi));
    if (d.kilit_sn > 0)
        return d;   // a locked attempt counts as no further failure
    d.zaman = simdi;
    // Marks the check as in hand, so a success elsewhere in the burst does not erase this
    // attempt's failure. The attempt that reaches the threshold still returns kilit_sn 0 and has
    // its own secret checked.
    ++ad_[ad].denetlenen;
    if (ardisik_hata(ad_[ad], 5, 30, 900, simdi))
        d.kilitlenen << QStringLiteral("ad");
    if (pencere_hata(parola_adresi_[adres], 20, kisitlama_ic::ON_DAKIKA, 600, simdi))
        d.kilitlenen << QStringLiteral("adres");
    return d;
}

void GirisKisitlayici::parola_basarili(const QString& ad, const QString& adres, const Deneme& d)
{
    std::lock_guard<std::mutex> k(kilit_);
    basarili(ad_, ad);
    // When this attempt began the address lock, the window was already emptied and the lock stays.
    if (!d.kilitlenen.contains(QStringLiteral("adres")))
        pencereden_cikar(parola_adresi_[adres], d.zaman);
}

void GirisKisitlayici::parola_basarisiz(const QString& ad, const Deneme&)
{
    std::lock_guard<std::mutex> k(kilit_);
    auto it = ad_.find(ad);
    // The entry may be gone after sifirla, and the count must not fall below zero.
    if (it != ad_.end() && it->denetlenen > 0)
        --it->denetlenen;
}

void GirisKisitlayici::basarili(QHash<QString, Ardisik>& h, const QString& anahtar)
{
    auto it = h.find(anahtar);
    if (it == h.end())
        return;
    // The last check in hand erases the whole entry, its lock and doubled duration included.
    if (--it->denetlenen <= 0) {
        h.erase(it);
        return;
    }
    // Others of a burst are still being checked: only this attempt is given back.
    if (it->hata > 0)
        --it->hata;
}

// A PIN attempt carries no name, so it is counted per address and in one window shared by every
// address: 50 failures in ten minutes lock PIN entry for everyone for 300 s.
GirisKisitlayici::Deneme GirisKisitlayici::pin_dene(const QString& adres, qint64 simdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    Deneme d;
    d.kilit_sn = std::max(kalan(pin_adresi_.value(adres).bitis, simdi), kalan(pin_genel_.bitis, simdi));
    if (d.kilit_sn > 0)
        return d;
    d.zaman = simdi;
    ++pin_adresi_[adres].denetlenen;
    if (ardisik_hata(pin_adresi_[adres], 5, 60, 900, simdi))
        d.kilitlenen << QStringLiteral("adres");
    if (pencere_hata(pin_genel_, 50, kisitlama_ic::ON_DAKIKA, 300, simdi))
        d.kilitlenen << QStringLiteral("genel");
    return d;
}

void GirisKisitlayici::pin_basarili(const QString& adres, const Deneme& d)
{
    std::lock_guard<std::mutex> k(kilit_);
    basarili(pin_adresi_, adres);
    if (!d.kilitlenen.contains(QStringLiteral("genel")))
        pencereden_cikar(pin_genel_, d.zaman);
}

void GirisKisitlayici::pin_basarisiz(const QString& adres, const Deneme&)
{
    std::lock_guard<std::mutex> k(kilit_);
    auto it = pin_adresi_.find(adres);
    if (it != pin_adresi_.end() && it->denetlenen > 0)
        --it->denetlenen;
}

GirisKisitlayici::Deneme GirisKisitlayici::tekrar_dene(const QString& anahtar, qint64 simdi)
{
    std::unique_lock<std::mutex> k(kilit_);
    // Waits until no check of this key is in hand. An admitted caller must end with tekrar_bitti
    // even on an error, or later repeats of the key wait forever.
    tekrar_sirasi_.wait(k, [&] { return !denetlenen_tekrar_.contains(anahtar); });
    Deneme d;
    d.kilit_sn = kalan(tekrar_.value(anahtar).bitis, simdi);
    if (d.kilit_sn > 0)
        return d;   // refused unchecked, and counted as no further failure (as a login)
    d.zaman = simdi;
    denetlenen_tekrar_.insert(anahtar);
    return d;
}

bool GirisKisitlayici::tekrar_bitti(const QString& anahtar, std::optional<bool> dogru, qint64 simdi)
{
    bool kilitlendi = false;
    {
        std::lock_guard<std::mutex> k(kilit_);
        // The mark is removed and the outcome counted under one lock, so the next waiter already
        // sees a lock begun here.
        denetlenen_tekrar_.remove(anahtar);
        if (dogru && *dogru)
            tekrar_.remove(anahtar);
        else if (dogru)
            kilitlendi = ardisik_hata(tekrar_[anahtar], 5, 30, 900, simdi);
    }
    // Waiters of different keys share this condition variable, so waking just one could wake the
    // wrong key.
    tekrar_sirasi_.notify_all();
    return kilitlendi;
}

int GirisKisitlayici::rapor_kilidi(const QString& adres, qint64 simdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    Pencere& p = rapor_adresi_[adres];
    while (!p.hatalar.empty() && p.hatalar.front() <= simdi - kisitlama_ic::ON_DAKIKA)
        p.hatalar.pop_front();
    // A refused report is not added, so waiting is enough: if the oldest of 30 came 540 s ago, the
    // answer is 60.
    if (p.hatalar.size() >= 30)
        return std::max(1, kalan(p.hatalar.front() + kisitlama_ic::ON_DAKIKA, simdi));
    p.hatalar.push_back(simdi);
    return 0;
}

void GirisKisitlayici::sifirla()
{
    std::lock_guard<std::mutex> k(kilit_);
    ad_.clear();
    parola_adresi_.clear();
    pin_adresi_.clear();
    pin_genel_ = Pencere{};
    rapor_adresi_.clear();
    tekrar_.clear();
}
