#pragma once
// The order in which a JSON text writes the keys of one of its objects. A decoded
// QJsonObject keeps its keys sorted, so where the server's order carries meaning (ties of
// the day-end payment breakdown) it is read from the reply's text itself.

#include <QByteArray>
#include <QStringList>
#include <optional>

// The keys of the object reached from the top-level object of `json` through the keys of
// `yol`, in the order the text writes them, each once (a repeated key keeps its first
// place). Where a key of the path is written twice, the last one counts, as it does for
// QJsonDocument. Nothing when the text is no valid JSON or holds no object at that path.
std::optional<QStringList> anahtar_sirasi(const QByteArray& json, const QStringList& yol);
