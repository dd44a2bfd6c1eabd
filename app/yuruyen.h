#pragma once
// Running balances of account movements and the net of a trial-balance row.

#include "ondalik.h"

#include <QJsonObject>
#include <QList>
#include <QVariant>

// One running balance per movement, in input order, accumulated oldest first by
// (`tarih`, `_sira_zamani`); equal keys keep their input order. Each adds borc - alacak.
QList<Ondalik> bakiyeler(const QList<QJsonObject>& hareketler);
// Trial-balance net: the credit arrives with its minus sign, so the two are added.
Ondalik mizan_bakiyesi(const QVariant& borc, const QVariant& alacak);
