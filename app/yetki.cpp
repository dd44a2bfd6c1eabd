/*
 * Turns the permission list of a user record into a set of text codes and looks codes up in it;
 * the ApiClient overloads pass the logged-in user through the same parsing.
 */
#include "yetki.h"

#include "api_client.h"

#include <QJsonArray>
#include <QJsonObject>

std::optional<QSet<QString>> yetkiler(const QJsonValue& kullanici)
{
    if (!kullanici.isObject())
        return std::nullopt;
    const QJsonValue y = kullanici.toObject().value(QStringLiteral("yetkiler"));
    if (y.isNull() || y.isUndefined())
        return std::nullopt;
    QSet<QString> kodlar;
    if (!y.isArray())
        return kodlar;
    // The number 12 becomes "12" and true becomes "True"; null, array and object entries are
    // skipped.
    for (const QJsonValue& v : y.toArray()) {
        // Codes are compared as text, whatever the server sent.
        if (v.isString())
            kodlar.insert(v.toString());
        else if (v.isDouble())
            kodlar.insert(QString::number(v.toDouble()));
        else if (v.isBool())
            kodlar.insert(v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    return kodlar;
}

bool var_mi(const QJsonValue& kullanici, const QString& kod)
{
    const auto y = yetkiler(kullanici);
    return !y || y->contains(kod);
}

std::optional<QSet<QString>> yetkiler(const ApiClient& api)
{
    const auto k = api.kullanici.al();
    // With nobody logged in, JSON null fails the isObject check and so yields no set.
    return yetkiler(k ? QJsonValue(*k) : QJsonValue(QJsonValue::Null));
}

bool var_mi(const ApiClient& api, const QString& kod)
{
    const auto y = yetkiler(api);
    return !y || y->contains(kod);
}
