/*
 * Builds JSON objects on one line, with the keys in the order they were added. Each ekle turns its
 * value into JSON text at once and stores it beside the key, so a later change to the source does
 * not show; satir only joins the stored pieces. deger_metni calls itself for the parts of lists
 * and objects and hands texts to metin_kodla for escaping. A key added twice is written twice,
 * since nothing looks for an earlier one.
 */
#include "json_satiri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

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
    // Stored unchecked: text that is not valid JSON, or that holds a line break, reaches the
    // finished line unchanged.
    alanlar_.append({anahtar, json_metni});
    return *this;
}

QByteArray SiraliJson::metin_kodla(const QString& metin)
{
    const QByteArray u = metin.toUtf8();
    QByteArray s;
    s.reserve(u.size() + 2);
    s += '"';
    for (const char c : u) {
        switch (c) {
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\r':
            s += "\\r";
            break;
        case '\t':
            s += "\\t";
            break;
        case '\b':
            s += "\\b";
            break;
        case '\f':
            s += "\\f";
            break;
        default:
            if (uchar(c) < 0x20) {
                static const char onaltilik[] = "0123456789abcdef";
                s += "\\u00";
                s += onaltilik[uchar(c) >> 4];
                s += onaltilik[uchar(c) & 0xF];
            } else {
                s += c;   // UTF-8 as is
            }
        }
    }
    s += '"';
    return s;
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
    // Texts, whole numbers and literals directly: the latency line is written for every
    // reply, and a document per value costs more than the request's own bookkeeping.
    switch (deger.type()) {
    case QJsonValue::Null:
        return QByteArrayLiteral("null");
    case QJsonValue::Bool:
        return deger.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QJsonValue::String:
        return metin_kodla(deger.toString());
    case QJsonValue::Double: {
        const double d = deger.toDouble();
        // 120.0 equals its whole part and is written as 120; 1.5 does not, so it leaves the switch
        // for Qt's writer below.
        if (d == double(qint64(d)) && std::abs(d) < 9007199254740992.0)
            return QByteArray::number(qint64(d));
        break;
    }
    default:
        break;
    }
    // Qt writes a lone value only inside an array: wrap and strip the brackets.
    QByteArray s = QJsonDocument(QJsonArray{deger}).toJson(QJsonDocument::Compact);
    // For 1.5 the document reads [1.5], five bytes; three from position 1 leave 1.5.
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
