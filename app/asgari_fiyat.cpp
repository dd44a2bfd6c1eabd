/*
 * Builds a break-even price by adding tax and an expense share to the entered price, with rounding
 * to 2 decimals left to the final sum: price 100, tax 20 and share 1.5 give 121.5.
 */
#include "asgari_fiyat.h"

#include "bicim.h"
#include "vergi.h"

Ondalik vergili_birim(const QVariant& fiyat, const QVariant& vergi_orani)
{
    const Ondalik oran = sayi_ya_da_sifir(vergi_orani).bolu(YUZ, 28);
    return sayi_ya_da_sifir(fiyat) * (Ondalik(1) + oran);
}

Ondalik birim_masraf(const QVariant& masraf_toplami, const QVariant& toplam_miktar)
{
    const Ondalik miktar = sayi_ya_da_sifir(toplam_miktar);
    // Zero or negative quantities carry no share, and the division below never meets a zero
    // divisor.
    if (miktar.isaret() <= 0)
        return SIFIR;
    return sayi_ya_da_sifir(masraf_toplami).bolu(miktar, 28);
}

std::optional<Ondalik> asgari_birim_fiyat(const QVariant& fiyat, const QVariant& vergi_orani,
                                          const QVariant& birim_masraf_payi)
{
    if (!fiyat.isValid() || fiyat.isNull()
        || (fiyat.typeId() == QMetaType::QString && fiyat.toString().isEmpty()))
        return std::nullopt;
    return (vergili_birim(fiyat, vergi_orani) + sayi_ya_da_sifir(birim_masraf_payi)).yuvarla(2);
}
