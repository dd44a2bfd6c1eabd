#include "calisma_deposu.h"

#include <QJsonValue>

bool depo_etkin_mi(const QJsonObject& depo)
{
    const QJsonValue a = depo.value(QStringLiteral("aktif"));
    if (a.isBool())
        return a.toBool();
    // A stored flag may come as a number or a text; no flag at all is an active record.
    if (a.isDouble())
        return a.toDouble() != 0;
    if (a.isString())
        return a.toString() != QLatin1String("0") && a.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    return true;
}

QJsonArray etkin_depolar(const QJsonArray& depolar)
{
    QJsonArray l;
    for (const QJsonValue& v : depolar)
        if (v.isObject() && depo_etkin_mi(v.toObject()))
            l.append(v);
    return l;
}
