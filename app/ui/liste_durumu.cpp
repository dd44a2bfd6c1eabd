#include "liste_durumu.h"

#include "ceviri.h"
#include "hata.h"

#include <exception>

namespace liste_durumu {

void Durum::alinamadi(const QString& hata, Yukleyici yukleyici)
{
    hata_ = hata;
    yukleyici_ = std::move(yukleyici);
}

std::optional<QList<QJsonObject>> Durum::yeniden_dene()
{
    if (!hata_ || !yukleyici_)
        return std::nullopt;
    try {
        QList<QJsonObject> kayitlar = yukleyici_();
        hata_.reset();
        return kayitlar;
    } catch (const std::exception& e) {
        hata_ = hata_metni(e);
        return std::nullopt;
    }
}

QString alinamadi_metni(const QString& hata)
{
    return C("Liste alınamadı: {hata}", {{QStringLiteral("hata"), hata}});
}

QString satir_metni(const QString& hata)
{
    // One line of the list: a failure's text over several lines is put on one.
    return C("Liste alınamadı: {hata} — yeniden denemek için seçin", {{QStringLiteral("hata"), hata.simplified()}});
}

} // namespace liste_durumu
