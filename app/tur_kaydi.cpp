/*
 * Stores one flag per tour and user. Reading and writing both check the name against TURLAR first,
 * so an unknown tour throws before the settings are touched; a flag with no stored value counts as
 * not shown.
 */
#include "tur_kaydi.h"

#include "yerel_ayarlar.h"

#include <stdexcept>

namespace tur_kaydi {

namespace tur_ic {
void denetle(const QString& tur_adi)
{
    if (!TURLAR.contains(tur_adi))   // a programming error, shown untranslated
        throw std::invalid_argument(QStringLiteral("Tanınmayan tur adı: %1").arg(tur_adi).toStdString());
}
} // namespace tur_ic

QString anahtar(const QString& tur_adi, const QString& kullanici_id)
{
    // Users without an id share one record per tour.
    const QString id = kullanici_id.isEmpty() ? QStringLiteral("bilinmeyen") : kullanici_id;
    return QString::fromLatin1(::anahtar::TUR_GRUBU) + u'/' + tur_adi + u'/' + id;
}

bool gosterildi_mi(const QString& tur_adi, const QString& kullanici_id)
{
    tur_ic::denetle(tur_adi);
    return yerel_ayarlar::mantiksal(ISTEMCI_ALANI, anahtar(tur_adi, kullanici_id)).value_or(false);
}

void gosterildi_yaz(const QString& tur_adi, const QString& kullanici_id)
{
    tur_ic::denetle(tur_adi);
    yerel_ayarlar::yaz(ISTEMCI_ALANI, anahtar(tur_adi, kullanici_id), true);
}

void sifirla(const QString& kullanici_id)
{
    auto s = yerel_ayarlar::ac(ISTEMCI_ALANI);
    // Keys come from the same function as the writes, so an empty id resets the shared
    // "bilinmeyen" flags.
    for (const QString& tur : TURLAR)
        s->remove(anahtar(tur, kullanici_id));
    s->sync();
}

} // namespace tur_kaydi
