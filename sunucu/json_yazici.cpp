#include "json_yazici.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

void JsonYazici::once()
{
    if (anahtar_yazildi_) {
        anahtar_yazildi_ = false;
        return;
    }
    if (!dolu_.isEmpty()) {
        if (dolu_.last())
            b_ += ',';
        dolu_.last() = true;
    }
}

JsonYazici& JsonYazici::nesne_ac()
{
    once();
    b_ += '{';
    dolu_.append(false);
    return *this;
}

JsonYazici& JsonYazici::nesne_kapat()
{
    dolu_.removeLast();
    b_ += '}';
    return *this;
}

JsonYazici& JsonYazici::dizi_ac()
{
    once();
    b_ += '[';
    dolu_.append(false);
    return *this;
}

JsonYazici& JsonYazici::dizi_kapat()
{
    dolu_.removeLast();
    b_ += ']';
    return *this;
}

JsonYazici& JsonYazici::anahtar(const QString& a)
{
    once();
    metin_yaz(a);
    b_ += ':';
    anahtar_yazildi_ = true;
    return *this;
}

void JsonYazici::metin_yaz(const QString& m)
{
    static const char* const onaltilik = "0123456789abcdef";
    const QByteArray u = m.toUtf8();
    b_ += '"';
    for (const char c : u) {
        const auto k = static_cast<unsigned char>(c);
        switch (c) {
        case '"': b_ += "\\\""; break;
        case '\\': b_ += "\\\\"; break;
        case '\n': b_ += "\\n"; break;
        case '\r': b_ += "\\r"; break;
        case '\t': b_ += "\\t"; break;
        case '\b': b_ += "\\b"; break;
        case '\f': b_ += "\\f"; break;
        default:
            if (k < 0x20) {
                b_ += "\\u00";
                b_ += onaltilik[k >> 4];
                b_ += onaltilik[k & 15];
            } else {
                b_ += c;
            }
        }
    }
    b_ += '"';
}

JsonYazici& JsonYazici::metin(const QString& m)
{
    once();
    metin_yaz(m);
    return *this;
}

JsonYazici& JsonYazici::tam(qint64 n)
{
    once();
    b_ += QByteArray::number(n);
    return *this;
}

JsonYazici& JsonYazici::mantiksal(bool d)
{
    once();
    b_ += d ? "true" : "false";
    return *this;
}

JsonYazici& JsonYazici::bos()
{
    once();
    b_ += "null";
    return *this;
}

JsonYazici& JsonYazici::ham(const QByteArray& json)
{
    once();
    b_ += json;
    return *this;
}

void JsonYazici::deger_yaz(const QJsonValue& v, const QSet<QString>* gizli)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        bos();
        return;
    case QJsonValue::Bool:
        mantiksal(v.toBool());
        return;
    case QJsonValue::Double: {
        const double d = v.toDouble();
        once();
        if (!std::isfinite(d))
            b_ += "null";
        else if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            b_ += QByteArray::number(qint64(d));
        else
            b_ += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        return;
    }
    case QJsonValue::String:
        metin(v.toString());
        return;
    case QJsonValue::Array: {
        dizi_ac();
        const QJsonArray a = v.toArray();
        for (const QJsonValue& e : a)
            deger_yaz(e, gizli);
        dizi_kapat();
        return;
    }
    case QJsonValue::Object: {
        nesne_ac();
        const QJsonObject o = v.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            anahtar(it.key());
            if (gizli && gizli->contains(it.key()) && !it.value().isNull())
                metin(QStringLiteral("***"));
            else
                deger_yaz(it.value(), gizli);
        }
        nesne_kapat();
        return;
    }
    }
}

JsonYazici& JsonYazici::deger(const QJsonValue& v)
{
    deger_yaz(v, nullptr);
    return *this;
}

QByteArray JsonYazici::maskeli(const QJsonValue& v, const QSet<QString>& gizli)
{
    JsonYazici y;
    y.deger_yaz(v, &gizli);
    return y.al();
}
