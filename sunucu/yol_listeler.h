#pragma once
// The defined lists of a business ("/tanimlar/listeler"): built-in items every business
// gets, and the items users add (their stored value made by the server from the label).

#include "baglam.h"

QJsonObject liste_ogesi_kaydi(const QJsonObject& satir);
// The built-in items of a new business, in their fixed order.
void yerlesik_ogeleri_ekle(Baglam& b, const QString& tenant_id);
QJsonObject liste_ogesi_olustur(Baglam& b, const QJsonObject& govde);
// A new business (tenant) with its built-in list items; gives its id.
QString isletme_olustur(Baglam& b, const QString& ad, const QString& olusturma = QString());

void liste_yollari(Yonlendirici& y);
