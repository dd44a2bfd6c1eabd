#pragma once
// Reading a large JSON object of several members, some of them long lists (a report of a
// lot: its purchase lines, its sales lines and a few short parts). `buyuk_json` reads a list,
// or an object whose one member is a list, in pieces on several threads; an object of more
// members it reads whole on one thread. Here the object's members are found first, each list
// member of `esik` bytes or more is read by `buyuk_json` in pieces, and the rest of the
// object, those lists left empty, by Qt's reader; the lists are then put in their places.
// What comes out equals what QJsonDocument::fromJson gives for the whole text.

#include "buyuk_json.h"

#include <QByteArray>
#include <QJsonObject>
#include <optional>

namespace json_uyeleri {

// The object of `metin` read as above; nothing when it is no object, has no list member of
// `esik` bytes, or does not read so (the caller then reads it whole, and reports a text that
// is no JSON as it always did).
std::optional<QJsonObject> oku(const QByteArray& metin, qsizetype esik = buyuk_json::ESIK);

} // namespace json_uyeleri
