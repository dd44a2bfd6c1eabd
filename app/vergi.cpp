#include "vergi.h"

#include "bicim.h"

namespace vergi_ic {
// Quotients are carried to 28 significant digits before the one rounding to the cent.
constexpr int BOLUM_BASAMAGI = 28;
}

Ondalik sayi_ya_da_sifir(const QVariant& deger)
{
    return sayi_oku(deger).value_or(SIFIR);
}

QList<Ondalik> indirimi_dagit(const QList<QVariant>& tutarlar, const QVariant& indirim_)
{
    const Ondalik indirim = sayi_ya_da_sifir(indirim_);
    QList<Ondalik> paylar(tutarlar.size(), SIFIR);
    if (tutarlar.isEmpty() || indirim.sifir_mi())
        return paylar;
    QList<Ondalik> t;
    Ondalik toplam;
    for (const QVariant& v : tutarlar) {
        t.append(sayi_ya_da_sifir(v));
        toplam += t.back();
    }
    if (toplam.isaret() <= 0) {
        const Ondalik pay = indirim.bolu(Ondalik(qint64(t.size())), vergi_ic::BOLUM_BASAMAGI).yuvarla(2);
        for (Ondalik& p : paylar)
            p = pay;
    } else {
        for (int i = 0; i < t.size(); ++i)
            paylar[i] = (indirim * t[i]).bolu(toplam, vergi_ic::BOLUM_BASAMAGI).yuvarla(2);
    }
    Ondalik dagitilan;
    for (const Ondalik& p : paylar)
        dagitilan += p;
    int en_buyuk = 0;
    for (int i = 1; i < t.size(); ++i)
        if (t[i] > t[en_buyuk])
            en_buyuk = i;
    paylar[en_buyuk] += indirim - dagitilan;
    return paylar;
}

Ondalik satir_vergisi(const QVariant& matrah_, const QVariant& oran_)
{
    const Ondalik matrah = sayi_ya_da_sifir(matrah_);
    const Ondalik oran = sayi_ya_da_sifir(oran_);
    if (matrah.sifir_mi() || oran.sifir_mi())
        return SIFIR.yuvarla(2);
    return (matrah * oran).bolu(YUZ, vergi_ic::BOLUM_BASAMAGI).yuvarla(2);
}

VergiOzeti toplamlar(const QList<QPair<QVariant, QVariant>>& satirlar, const QVariant& indirim_)
{
    VergiOzeti o;
    o.indirim_tutari = sayi_ya_da_sifir(indirim_);
    QList<QVariant> tutarlar;
    for (const auto& s : satirlar) {
        tutarlar.append(s.first);
        o.brut_tutar += sayi_ya_da_sifir(s.first);
    }
    const QList<Ondalik> paylar = indirimi_dagit(tutarlar, indirim_);
    for (int i = 0; i < satirlar.size(); ++i) {
        const Ondalik matrah = sayi_ya_da_sifir(satirlar[i].first) - paylar[i];
        o.vergi_tutari += satir_vergisi(QVariant::fromValue(matrah), satirlar[i].second);
    }
    o.matrah = o.brut_tutar - o.indirim_tutari;
    o.net_tutar = o.matrah + o.vergi_tutari;
    return o;
}
