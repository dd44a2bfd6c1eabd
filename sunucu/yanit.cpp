/*
 * Builds the refusals that handlers throw: a list of field errors that ends in one 422, and short
 * cuts that throw a 404 or 409 at once. A caller adds its errors to one AlanHatalari and then
 * calls firlat, which simply returns while the list is empty.
 */
#include "yanit.h"

void AlanHatalari::ekle(const QString& yer, const QString& anahtar, const QString& mesaj)
{
    // Place and key together name a field: after ("body", "tarih") a second message for that pair
    // is dropped, while ("query", "tarih") still gets an entry of its own.
    for (const QJsonValue& v : liste_) {
        const QJsonArray loc = v.toObject().value(QStringLiteral("loc")).toArray();
        if (loc.size() >= 2 && loc.at(0).toString() == yer && loc.at(1).toString() == anahtar)
            return;
        if (loc.size() == 1 && anahtar.isEmpty() && loc.at(0).toString() == yer)
            return;
    }
    QJsonArray loc{yer};
    if (!anahtar.isEmpty())
        loc.append(anahtar);
    liste_.append(QJsonObject{{QStringLiteral("loc"), loc}, {QStringLiteral("msg"), mesaj}});
}

bool AlanHatalari::var(const QString& anahtar) const
{
    for (const QJsonValue& v : liste_) {
        const QJsonArray loc = v.toObject().value(QStringLiteral("loc")).toArray();
        if (loc.size() >= 2 && loc.at(1).toString() == anahtar)
            return true;
    }
    return false;
}

void AlanHatalari::firlat() const
{
    if (!liste_.isEmpty())
        throw Ret(422, liste_);
}

void alan_hatasi(const QString& yer, const QString& anahtar, const QString& mesaj)
{
    AlanHatalari h;
    h.ekle(yer, anahtar, mesaj);
    h.firlat();
    throw Ret(422, h.liste());
}

void bulunamadi(const QString& detay)
{
    throw Ret(404, detay.isEmpty() ? QStringLiteral("Kayıt bulunamadı.") : detay);
}

void cakisma(const QString& detay, const QJsonObject& ekler)
{
    Ret r(409, detay);
    r.ekler = ekler;
    throw r;
}
