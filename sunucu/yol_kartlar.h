#pragma once
// Partner cards ("/tanimlar/cariler") and stock cards ("/tanimlar/stok-kartlari"), with
// their company serials ("C00001", "K00001") that are never given twice.

#include "baglam.h"

QJsonObject cari_kaydi(const QJsonObject& satir);
QJsonObject stok_kaydi(const QJsonObject& satir);
QJsonObject cari_olustur(Baglam& b, const QJsonObject& govde);
QJsonObject stok_karti_olustur(Baglam& b, const QJsonObject& govde);

void kart_yollari(Yonlendirici& y);
