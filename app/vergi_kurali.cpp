/*
 * Spreads an invoice discount over its lines and taxes each line on what is left. toplamlar
 * gathers the line amounts, has indirimi_dagit split the discount, then hands each amount less its
 * share to satir_vergisi. Tax is rounded per line and then summed, so the total can differ from
 * tax worked on the whole base.
 */
#include "vergi_kurali.h"

namespace vergi_kurali {

QList<Ondalik> indirimi_dagit(const QList<Ondalik>& tutarlar, const Ondalik& indirim)
{
    QList<Ondalik> paylar(tutarlar.size(), Ondalik());
    if (tutarlar.isEmpty() || indirim.sifir_mi())
        return paylar;
    Ondalik toplam;
    for (const Ondalik& t : tutarlar)
        toplam += t;
    if (toplam.isaret() <= 0) {
        const Ondalik pay = indirim.bolu(Ondalik(qint64(tutarlar.size())), BOLUM_BASAMAGI).yuvarla(2);
        for (Ondalik& p : paylar)
            p = pay;
    } else {
        for (int i = 0; i < tutarlar.size(); ++i)
            paylar[i] = (indirim * tutarlar[i]).bolu(toplam, BOLUM_BASAMAGI).yuvarla(2);
    }
    Ondalik dagitilan;
    for (const Ondalik& p : paylar)
        dagitilan += p;
    int en_buyuk = 0;
    for (int i = 1; i < tutarlar.size(); ++i)
        if (tutarlar[i] > tutarlar[en_buyuk])
            en_buyuk = i;
    // Three lines of 10.00 sharing a discount of 10.00 get 3.33 each, 9.99 in all; the missing
    // 0.01 makes the first share 3.34. When rounding gave out too much, the difference is negative
    // and comes off the same share.
    paylar[en_buyuk] += indirim - dagitilan;
    return paylar;
}

Ondalik satir_vergisi(const Ondalik& matrah, const Ondalik& oran)
{
    if (matrah.sifir_mi() || oran.sifir_mi())
        return Ondalik().yuvarla(2);
    return (matrah * oran).bolu(Ondalik(100), BOLUM_BASAMAGI).yuvarla(2);
}

Toplam toplamlar(const QList<QPair<Ondalik, Ondalik>>& satirlar, const Ondalik& indirim)
{
    Toplam t;
    t.indirim = indirim;
    QList<Ondalik> tutarlar;
    for (const auto& s : satirlar) {
        tutarlar.append(s.first);
        t.brut += s.first;
    }
    t.paylar = indirimi_dagit(tutarlar, indirim);
    for (int i = 0; i < satirlar.size(); ++i) {
        const Ondalik m = satirlar[i].first - t.paylar[i];
        const Ondalik v = satir_vergisi(m, satirlar[i].second);
        t.satir_matrahi.append(m);
        t.satir_vergileri.append(v);
        t.vergi += v;
    }
    t.matrah = t.brut - t.indirim;
    t.net = t.matrah + t.vergi;
    return t;
}

} // namespace vergi_kurali
