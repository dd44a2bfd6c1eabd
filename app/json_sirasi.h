#pragma once
// The order of the keys of JSON objects, read from a text and written into one. A decoded
// QJsonObject keeps its keys sorted, so where an order carries meaning it lives in the
// text: the ties of the day-end payment breakdown are read from the reply's text, and
// request bodies are written with their keys in the order their records list them.

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The keys of the object reached from the top-level value of `json` through the parts of
// `yol`, in the order the text writes them, each once (a repeated key keeps its first
// place). A part picks the value of that key in an object, or the element at that position
// ("0", "1", ...) in a list. Where a key of the path is written twice, the last one counts,
// as it does for QJsonDocument. Nothing when the text is no valid JSON or holds no object
// at that path.
std::optional<QStringList> anahtar_sirasi(const QByteArray& json, const QStringList& yol);
// The value reached the same way, any kind of value, as the text writes it (its spacing and
// escapes kept). Nothing when the text is no valid JSON or holds nothing at that path.
std::optional<QByteArray> ham_deger(const QByteArray& json, const QStringList& yol);

// The order in which an object is written: the keys of `anahtarlar` first, in that order,
// then every other key in Qt's order (sorted). `altlar` gives the order of the object under
// a key, or of every object in the list under it; a key without one keeps Qt's order below.
struct AnahtarSirasi {
    QStringList anahtarlar;
    QList<QPair<QString, const AnahtarSirasi*>> altlar;

    const AnahtarSirasi* alt(const QString& anahtar) const;
};

// `deger` as compact JSON text, the keys of its objects in the order `sira` gives (Qt's
// order everywhere without one).
QByteArray sirali_json(const QJsonValue& deger, const AnahtarSirasi* sira);
