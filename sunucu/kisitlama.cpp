#include "kisitlama.h"

#include <algorithm>

namespace kisitlama_ic {
constexpr qint64 ON_DAKIKA = 10 * 60 * 1000;
}

int GirisKisitlayici::kalan(qint64 bitis, qint64 simdi)
{
    if (bitis <= simdi)
        return 0;
    return int((bitis - simdi + 999) / 1000);
}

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
    while (!p.hatalar.empty() && p.hatalar.front() <= simdi - pencere_ms)
        p.hatalar.pop_front();
    if (int(p.hatalar.size()) >= esik) {
        p.hatalar.clear();
        p.bitis = simdi + qint64(kilit_sn) * 1000;
        return true;
    }
    return false;
}

int GirisKisitlayici::parola_kilidi(const QString& ad, const QString& adres, qint64 simdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    return std::max(kalan(ad_.value(ad).bitis, simdi), kalan(parola_adresi_.value(adres).bitis, simdi));
}

QStringList GirisKisitlayici::parola_hatasi(const QString& ad, const QString& adres, qint64 simdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    QStringList kilitlenen;
    if (ardisik_hata(ad_[ad], 5, 30, 900, simdi))
        kilitlenen << QStringLiteral("ad");
    if (pencere_hata(parola_adresi_[adres], 20, kisitlama_ic::ON_DAKIKA, 600, simdi))
        kilitlenen << QStringLiteral("adres");
    return kilitlenen;
}

void GirisKisitlayici::parola_basarili(const QString& ad)
{
    std::lock_guard<std::mutex> k(kilit_);
    ad_.remove(ad);
}

int GirisKisitlayici::pin_kilidi(const QString& adres, qint64 simdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    return std::max(kalan(pin_adresi_.value(adres).bitis, simdi), kalan(pin_genel_.bitis, simdi));
}

QStringList GirisKisitlayici::pin_hatasi(const QString& adres, qint64 simdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    QStringList kilitlenen;
    if (ardisik_hata(pin_adresi_[adres], 5, 60, 900, simdi))
        kilitlenen << QStringLiteral("adres");
    if (pencere_hata(pin_genel_, 50, kisitlama_ic::ON_DAKIKA, 300, simdi))
        kilitlenen << QStringLiteral("genel");
    return kilitlenen;
}

void GirisKisitlayici::pin_basarili(const QString& adres)
{
    std::lock_guard<std::mutex> k(kilit_);
    pin_adresi_.remove(adres);
}

int GirisKisitlayici::rapor_kilidi(const QString& adres, qint64 simdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    Pencere& p = rapor_adresi_[adres];
    while (!p.hatalar.empty() && p.hatalar.front() <= simdi - kisitlama_ic::ON_DAKIKA)
        p.hatalar.pop_front();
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
}
