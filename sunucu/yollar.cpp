/*
 * Fills the server's main router by handing it to each path group in turn; the test group goes to
 * a separate router, and only when the setting allows it.
 */
#include "yollar.h"

#include "sunucu.h"

void yollari_kaydet(Sunucu& s)
{
    Yonlendirici& y = s.yollar;
    sistem_yollari(y);
    oturum_yollari(y);
    kurulum_yollari(y);
    sirket_yollari(y);
    kart_yollari(y);
    kullanici_yollari(y);
    liste_yollari(y);
    defter_yollari(y);
    log_yollari(y);
    kasa_yollari(y);
    stok_yollari(y);
    alis_yollari(y);
    satis_yollari(y);
    masraf_yollari(y);
    rapor_yollari(y);
    devir_yollari(y);
    if (s.ayarlar.test_kontrolleri)
        test_kontrol_yollari(s.test_yollari);
}
