#pragma once
// Totals of the till's lists: amounts of different currencies never make one number.

#include "ondalik.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Sums per currency in first-seen order (`birimler`), written "12,5" for one currency and
// "12,5 TRY + 3 EUR" for several.
QString birim_toplamlari(const QStringList& birimler, const QHash<QString, Ondalik>& toplam);
