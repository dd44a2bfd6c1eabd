/*
 * Joins sums per currency into one text.
 */
#include "kasiyer/birim_toplamlari.h"

#include "bicim.h"

QString birim_toplamlari(const QStringList& birimler, const QHash<QString, Ondalik>& toplam)
{
    // With one currency or none listed the sums are added and written without a unit; an empty
    // hash gives zero.
    if (birimler.size() <= 1) {
        Ondalik t;
        for (const Ondalik& d : toplam)
            t += d;
        return para_yaz(t);
    }
    QStringList parcalar;
    for (const QString& b : birimler)
        if (toplam.contains(b))
            parcalar << (para_yaz(toplam.value(b)) + QLatin1Char(' ') + b).trimmed();
    return parcalar.isEmpty() ? para_yaz(Ondalik()) : parcalar.join(QStringLiteral(" + "));
}
