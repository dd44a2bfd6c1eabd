#pragma once
// Companies, warehouses and periods ("/tanimlar/sirketler", "/tanimlar/depolar",
// "/tanimlar/donemler"). The create functions run inside the caller's transaction and write
// their audit entries; the first set-up, the demo seed and the fixtures use them too.

#include "baglam.h"

#include <QDate>
#include <optional>

QJsonObject sirket_kaydi(const QJsonObject& satir);
QJsonObject depo_kaydi(const QJsonObject& satir);
QJsonObject donem_kaydi(const QJsonObject& satir);

// A company with its first active period (the current year, starting `donem_baslangici` or
// today).
QJsonObject sirket_olustur(Baglam& b, const QJsonObject& govde, std::optional<QDate> donem_baslangici = std::nullopt);
QJsonObject depo_olustur(Baglam& b, const QJsonObject& govde);
// A period of a company; an active one makes the others inactive.
QJsonObject donem_olustur(Baglam& b, const QString& company_id, const QString& ad, const QDate& baslangic,
                          const std::optional<QDate>& bitis, bool aktif, const QString& olusturma = QString());
// A fixture period: {company_id, ad, baslangic_tarihi, bitis_tarihi, aktif, olusturma_tarihi}.
QJsonObject donem_tohumu(Baglam& b, const QJsonObject& govde);

void sirket_yollari(Yonlendirici& y);
