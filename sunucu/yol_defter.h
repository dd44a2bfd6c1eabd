#pragma once
// The notebook of a company ("/defter").

#include "baglam.h"

QJsonObject not_kaydi(const QJsonObject& satir);
QJsonObject not_olustur(Baglam& b, const QJsonObject& govde);

void defter_yollari(Yonlendirici& y);
