#pragma once
// Queries whose cost must not grow with the whole history (one record, one partner's sum,
// one purchase's lots). Each registers its SQL here under a name where it is defined; the
// test controls show their query plans, so a test can tell that each finds its rows through
// an index instead of scanning a table.

#include <QJsonObject>
#include <QString>

class Veritabani;

namespace sorgu_plani {
// Registers a query (at start-up: call it for a namespace-scope constant); gives the SQL back.
QString kaydet(const char* ad, const QString& sql);
// Name -> the lines of EXPLAIN QUERY PLAN of each registered query.
QJsonObject planlar(Veritabani& db);
} // namespace sorgu_plani
