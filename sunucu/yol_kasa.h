#pragma once
// Cash boxes, balances and movements ("/kasa/..."). The movement table is the one cash
// ledger: hand-entered movements and those that documents write (with `kaynak_turu` and
// `kaynak_id`); a box's balance is summed from it alone.

#include "baglam.h"

#include <functional>

QJsonObject kasa_kaydi(const QJsonObject& satir);
QJsonObject kasa_hareketi_kaydi(const QJsonObject& satir);
QJsonObject kasa_olustur(Baglam& b, const QJsonObject& govde);
QJsonObject kasa_hareketi_olustur(Baglam& b, const QJsonObject& govde);

// Documents that write movements say here how to tell that a document still exists (an
// undone deletion of its movement needs it).
void kasa_belgesi_kaydet(const QString& kaynak_turu, std::function<bool(Baglam&, const QString& id)> var_mi);

void kasa_yollari(Yonlendirici& y);
