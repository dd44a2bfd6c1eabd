#pragma once
// Request bodies read exactly: a JSON parser that gives the usual Qt values and, beside them,
// the text of every number as it was sent. Qt reads numbers through a binary double, which
// turns 100.10000000000000000001 into 100.1 and takes 1E2 for a hundred; amounts must be
// judged by the digits the client sent.

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace json_ham {

struct Cozum {
    QJsonValue deger;
    // The text of each number, by its place: object keys and array positions joined by
    // `yol` ("kalemler", "0", "tutar").
    QHash<QString, QString> sayilar;
};

// Parses a whole JSON text (RFC 8259). Gives false, with `hata` set, for anything that is
// not exactly one JSON value; nesting deeper than 200 levels is refused too. Runs in time
// linear in the text.
bool coz(const QByteArray& metin, Cozum& sonuc, QString* hata = nullptr);

// The key of a place in `Cozum::sayilar`.
QString yol(const QString& ust, const QString& parca);
inline QString yol(const QString& ust, int sira) { return yol(ust, QString::number(sira)); }

// A plain decimal as the bodies take it: an optional minus, digits, and optionally a point
// and digits ("12", "-0.5"); no exponent, no leading plus.
bool duz_ondalik(const QString& metin);

} // namespace json_ham
