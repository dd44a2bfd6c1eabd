#include "yollar.h"

#include "sunucu.h"

void yollari_kaydet(Sunucu& s)
{
    sistem_yollari(s.yollar);
    if (s.ayarlar.test_kontrolleri)
        test_kontrol_yollari(s.test_yollari);
}
