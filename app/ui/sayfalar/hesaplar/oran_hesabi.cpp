/*
 * Rounds with the decimal type's own operations and then repairs the result, by a step back toward
 * zero or by exact products.
 */
#include "sayfalar/hesaplar/oran_hesabi.h"

Ondalik kesirsiz(const Ondalik& deger)
{
    Ondalik yuvarlak = deger.yuvarla(0);
    if (yuvarlak.mutlak() > deger.mutlak())
        yuvarlak -= Ondalik(deger.isaret());
    return yuvarlak;
}

Ondalik tam_bolum(const Ondalik& pay, const Ondalik& payda)
{
    if (payda.sifir_mi())
        return Ondalik(0);
    const Ondalik a = pay.mutlak(), b = payda.mutlak();
    // The whole part, checked with exact products: the division itself may have rounded.
    Ondalik bolum = kesirsiz(a / b);
    while (bolum > Ondalik(0) && bolum * b > a)
        bolum -= Ondalik(1);
    while ((bolum + Ondalik(1)) * b <= a)
        bolum += Ondalik(1);
    // 7 / 2: bolum 3, doubled remainder 2 equals b, 3 is odd, so 4; 5 / 2 stays 2.
    const Ondalik iki_kalan = (a - bolum * b) * Ondalik(2);
    if (iki_kalan > b || (iki_kalan == b && kesirsiz(bolum / Ondalik(2)) * Ondalik(2) != bolum))
        bolum += Ondalik(1);
    return pay.isaret() * payda.isaret() < 0 ? -bolum : bolum;
}
