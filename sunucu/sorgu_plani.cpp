/*
 * Keeps one map from name to SQL, which `kaydet` fills and `planlar` walks, asking SQLite for each
 * query's plan.
 */
#include "sorgu_plani.h"

#include "veritabani.h"

#include <QJsonArray>
#include <QMap>

namespace sorgu_plani_ic {
QMap<QString, QString>& kayitlar()
{
    // Built on first call, so constants of other source files can register during static
    // initialisation in whatever order.
    static QMap<QString, QString> m;
    return m;
}
} // namespace sorgu_plani_ic

namespace sorgu_plani {

QString kaydet(const char* ad, const QString& sql)
{
    sorgu_plani_ic::kayitlar().insert(QString::fromLatin1(ad), sql);
    return sql;
}

QJsonObject planlar(Veritabani& db)
{
    QJsonObject o;
    const QMap<QString, QString>& m = sorgu_plani_ic::kayitlar();
    for (auto it = m.begin(); it != m.end(); ++it) {
        QJsonArray satirlar;
        Sorgu s(db, QStringLiteral("EXPLAIN QUERY PLAN ") + it.value());
        // Column 3 holds the plan line's readable text.
        while (s.adim())
            satirlar.append(s.metin(3));
        o.insert(it.key(), satirlar);
    }
    return o;
}

} // namespace sorgu_plani
