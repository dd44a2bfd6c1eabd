/*
 * Matches the code's text exactly against the short table and translates the label only when one
 * is found.
 */
#include "sayfalar/hesaplar/fire_sebepleri.h"

#include "bicim.h"

QString fire_sebebi_adi(const QJsonValue& kod, const QString& yok)
{
    const QString metin = deger_metni(kod);
    if (metin.isEmpty())
        return yok;
    for (const auto& [k, etiket] : FIRE_SEBEPLERI)
        if (k == metin)
            return C(etiket);
    return metin;
}
