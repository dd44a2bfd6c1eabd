#include "json_satiri.h"

#include <QJsonArray>
#include <QJsonDocument>

SiraliJson& SiraliJson::ekle(const QString& anahtar, const QJsonValue& deger)
{
    alanlar_.append({anahtar, deger_metni(deger)});
    return *this;
}

SiraliJson& SiraliJson::ekle(const QString& anahtar, const SiraliJson& alt)
{
    alanlar_.append({anahtar, alt.satir()});
    return *this;
}

QByteArray SiraliJson::deger_metni(const QJsonValue& deger)
{
    // Qt writes a lone value only inside an array or object: wrap and strip the brackets.
    QByteArray s = QJsonDocument(QJsonArray{deger}).toJson(QJsonDocument::Compact);
    return s.mid(1, s.size() - 2);
}

QByteArray SiraliJson::satir() const
{
    QByteArray s("{");
    bool ilk = true;
    for (const auto& [anahtar, deger] : alanlar_) {
        if (!ilk)
            s += ',';
        ilk = false;
        s += deger_metni(anahtar);
        s += ':';
        s += deger;
    }
    s += '}';
    return s;
}
