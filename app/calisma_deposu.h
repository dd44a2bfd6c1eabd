#pragma once
// Which warehouses a user may pick to work in: the active ones. The server lists inactive
// warehouses too (the definitions page shows and reactivates them); stock, sales and the
// terminal never start work in one.

#include <QJsonArray>
#include <QJsonObject>

// A warehouse record is active unless its `aktif` says false.
bool depo_etkin_mi(const QJsonObject& depo);
// The active warehouses of a list, in its order.
QJsonArray etkin_depolar(const QJsonArray& depolar);
