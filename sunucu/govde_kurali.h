#pragma once
// The shape of the trade bodies (sales, purchases, expense vouchers, write-offs, period
// transfers), checked before anything is read from them: every key known, every value of
// its kind, texts within their length, numbers read from the digits sent, dates real days.
// A body that fails gets 422 with the list of {loc, msg}, one entry per field; the business
// rules that follow keep their own sentences.

#include "json_ham.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace govde_kurali {

enum class Tur {
    Metin,       // a text (or null)
    Kimlik,      // an id text (or null)
    Para,        // a decimal with at most two decimals (text or number)
    Kilo,        // a decimal with at most three decimals
    Fiyat,       // a decimal with at most six decimals
    Oran,        // a decimal (rates, counts of voucher lines)
    Tam,         // a whole number (number, or a text of one)
    Tarih,       // "yyyy-MM-dd", a real day of the years 1900 to 2999 (or null / empty)
    Mantiksal,   // true or false (or null)
    Kimlikler,   // a list of id texts
    Nesneler,    // a list of objects, each by `alt`
};

struct Alan;
using Kural = QList<Alan>;

struct Alan {
    QString ad;
    Tur tur;
    int azami = 0;               // texts: the most characters
    const Kural* alt = nullptr;  // lists of objects: the rule of each element
};

// Checks `govde` (with its numbers as sent, `sayilar`) against `kural` and gives it with every
// decimal written as the exact text of its digits ("100.10", never through a binary double),
// so the readers after it see what the client sent. Throws Ret(422, [{loc, msg}, ...]) on any
// failing field; a field of a list element is named "kalemler[0]".
QJsonObject denetle(const QJsonObject& govde, const QHash<QString, QString>& sayilar, const Kural& kural);

} // namespace govde_kurali
