#include "liste_durumu.h"

#include "ceviri.h"
#include "hata.h"

#include <exception>

namespace liste_durumu {

int yazarken_bekleme_ms = 2000;

void Durum::alinamadi(const QString& hata, Yukleyici yukleyici)
{
    hata_ = hata;
    yukleyici_ = std::move(yukleyici);
    son_deneme_.invalidate();   // the first letter typed asks again
}

std::optional<QList<QJsonObject>> Durum::yeniden_dene(bool yazarken)
{
    if (!hata_ || !yukleyici_)
        return std::nullopt;
    if (yazarken && son_deneme_.isValid() && son_deneme_.elapsed() < yazarken_bekleme_ms)
        return std::nullopt;
    try {
        QList<QJsonObject> kayitlar = yukleyici_();
        hata_.reset();
        son_deneme_.invalidate();
        return kayitlar;
    } catch (const std::exception& e) {
        hata_ = hata_metni(e);
        son_deneme_.start();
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
