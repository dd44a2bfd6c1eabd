/*
 * Builds the errors of server calls on one base, which carries the message inside the standard
 * exception. The status error composes its message and keeps the reply for later questions; the
 * transport and decoding errors pass on the caller's text.
 */
#include "api_hatalari.h"

#include <QJsonObject>
#include <utility>

// Stored as UTF-8, which `mesaj()` must decode the same way, or Turkish letters would break.
ApiHatasi::ApiHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}

QString ApiHatasi::mesaj() const { return QString::fromUtf8(what()); }

QString ApiHatasi::tur_adi() const { return QStringLiteral("ApiHatasi"); }

namespace api_hatalari_ic {
// 404, "GET", "/cariler/5" end as "404 ... GET /cariler/5". Method and path go in together, so a
// "%20" in the path is not taken for a place marker.
QString durum_mesaji(int durum, const QString& yontem, const QString& yol)
{
    // Method and path only: the query may carry a search text, the body never goes here.
    return QStringLiteral("Sunucu %1 durum kodu döndürdü: %2 %3").arg(durum).arg(yontem, yol);
}
} // namespace api_hatalari_ic

DurumHatasi::DurumHatasi(int durum_, QString govde_, QJsonValue json_, const QString& yontem, const QString& yol)
    : ApiHatasi(api_hatalari_ic::durum_mesaji(durum_, yontem, yol)),
      durum(durum_), govde(std::move(govde_)), json(std::move(json_))
{
}

QString DurumHatasi::tur_adi() const { return QStringLiteral("DurumHatasi"); }

// Null covers a reply that is no object and one without "detail", so callers never get undefined.
QJsonValue DurumHatasi::detay() const
{
    if (!json.isObject())
        return QJsonValue(QJsonValue::Null);
    const QJsonValue d = json.toObject().value(QStringLiteral("detail"));
    return d.isUndefined() ? QJsonValue(QJsonValue::Null) : d;
}

TasimaHatasi::TasimaHatasi(Neden neden_, const QString& mesaj, bool gonderilmedi_)
    : ApiHatasi(mesaj), neden(neden_), gonderilmedi(gonderilmedi_)
{
}

QString TasimaHatasi::tur_adi() const { return QStringLiteral("TasimaHatasi"); }

CozumlemeHatasi::CozumlemeHatasi(const QString& mesaj) : ApiHatasi(mesaj) {}

QString CozumlemeHatasi::tur_adi() const { return QStringLiteral("CozumlemeHatasi"); }
