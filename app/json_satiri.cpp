#include "json_satiri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

SiraliJson& SiraliJson::ekle_ham(const QString& anahtar, const QByteArray& json_metni)
{
    alanlar_.append({anahtar, json_metni});
    return *this;
}

QByteArray SiraliJson::deger_metni(const QJsonValue& deger)
{
    if (deger.isArray()) {
        QByteArray s("[");
        const QJsonArray dizi = deger.toArray();
        for (qsizetype i = 0; i < dizi.size(); ++i) {
            if (i)
                s += ", ";
            s += deger_metni(dizi.at(i));
        }
        return s + ']';
    }
    if (deger.isObject()) {
        QByteArray s("{");
        const QJsonObject nesne = deger.toObject();
        bool ilk = true;
        for (auto it = nesne.begin(); it != nesne.end(); ++it) {
            if (!ilk)
                s += ", ";
            ilk = false;
            s += deger_metni(it.key()) + ": " + deger_metni(it.value());
        }
        return s + '}';
    }
    // Qt writes a lone value only inside an array: wrap and strip the brackets.
    QByteArray s = QJsonDocument(QJsonArray{deger}).toJson(QJsonDocument::Compact);
    return s.mid(1, s.size() - 2);
}

QByteArray SiraliJson::satir() const
{
    QByteArray s("{");
    bool ilk = true;
    for (const auto& [anahtar, deger] : alanlar_) {
        if (!ilk)
            s += ", ";
        ilk = false;
        s += deger_metni(anahtar);
        s += ": ";
        s += deger;
    }
    s += '}';
    return s;
}
