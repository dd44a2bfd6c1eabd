/*
 * Checks the typed fields of a row and returns either nothing or a finished sentence for the user.
 * sayi_hatasi parses the text and tests sign, range, size and decimals in that order, so the first
 * broken rule is the one reported. The size test is shared with computed values, which enter
 * through buyukluk_hatasi directly.
 */
#include "satir_kurali.h"

#include "bicim.h"
#include "ceviri.h"

bool dokunulmamis_mi(const QList<std::optional<QString>>& metinler, const QList<bool>& secimler)
{
    for (bool secildi : secimler)
        if (secildi)
            return false;
    // A cell holding only spaces counts as empty.
    for (const auto& m : metinler)
        if (m && !m->trimmed().isEmpty())
            return false;
    return true;
}

Ondalik azami_sayi()
{
    return Ondalik("999999999999.99");
}

Ondalik azami_kilo()
{
    return Ondalik("99999999999.999");
}

std::optional<QString> buyukluk_hatasi(const Ondalik& deger, const QString& ad, const SayiKurali& kural)
{
    const Ondalik azami = kural.agirlik ? azami_kilo() : azami_sayi();
    // Compared without its sign, because a computed value may be negative.
    if (deger.mutlak() > azami)
        return C("{ad} en fazla {azami} olabilir.", {{"ad", ad}, {"azami", kural.agirlik ? kilo_yaz(azami) : para_yaz(azami)}});
    return std::nullopt;
}

std::optional<QString> sayi_hatasi(const QString& metin, const QString& ad, const SayiKurali& kural)
{
    if (metin.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Ondalik> d = girdi_oku(metin);
    if (!d)
        return C("{ad} sayı olarak okunamadı.", {{"ad", ad}});
    if (d->isaret() < 0)
        return C("{ad} eksi olamaz.", {{"ad", ad}});
    // Tested before the size, so a huge rate gets this sentence; 0 and 100 themselves pass.
    if (kural.oran && *d > Ondalik(100))
        return C("{ad} 0 ile 100 arasında olmalı.", {{"ad", ad}});
    if (const auto b = buyukluk_hatasi(*d, ad, kural))
        return b;
    // Judged by value, as the server does: 1,500 has one decimal.
    if (kural.ondalik >= 0 && d->yuvarla(kural.ondalik) != *d)
        return C("{ad} en fazla {d2} ondalık basamak olabilir.", {{"ad", ad}, {"d2", QString::number(kural.ondalik)}});
    return std::nullopt;
}

QString satir_iletisi(int satir_no, const QString& ileti)
{
    return C("Satır {d1}: {ileti}", {{"d1", QString::number(satir_no)}, {"ileti", ileti}});
}
