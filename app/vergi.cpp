#include "vergi.h"

#include "bicim.h"
#include "vergi_kurali.h"

// The rule itself lives in vergi_kurali (shared with the stand-in server); these wrappers
// only read the screen's values by the money modules' reading rule.

Ondalik sayi_ya_da_sifir(const QVariant& deger)
{
    return sayi_oku(deger).value_or(SIFIR);
}

QList<Ondalik> indirimi_dagit(const QList<QVariant>& tutarlar, const QVariant& indirim)
{
    QList<Ondalik> t;
    for (const QVariant& v : tutarlar)
        t.append(sayi_ya_da_sifir(v));
    return vergi_kurali::indirimi_dagit(t, sayi_ya_da_sifir(indirim));
}

Ondalik satir_vergisi(const QVariant& matrah, const QVariant& oran)
{
    return vergi_kurali::satir_vergisi(sayi_ya_da_sifir(matrah), sayi_ya_da_sifir(oran));
}

VergiOzeti toplamlar(const QList<QPair<QVariant, QVariant>>& satirlar, const QVariant& indirim)
{
    QList<QPair<Ondalik, Ondalik>> l;
    for (const auto& s : satirlar)
        l.append({sayi_ya_da_sifir(s.first), sayi_ya_da_sifir(s.second)});
    const vergi_kurali::Toplam t = vergi_kurali::toplamlar(l, sayi_ya_da_sifir(indirim));
    VergiOzeti o;
    o.brut_tutar = t.brut;
    o.indirim_tutari = t.indirim;
    o.matrah = t.matrah;
    o.vergi_tutari = t.vergi;
    o.net_tutar = t.net;
    return o;
}
