#pragma once
// The write-off reasons: codes the server keeps, labels the screens show. The write-off
// dialog offers them in this order; the wastage page and the lot view name the codes of
// stored records with the same labels. Codes are never translated.

#include "ceviri.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <utility>

// (code, source label) in the order the dialog offers them; labels pass through C where shown.
inline const QList<std::pair<QString, const char*>> FIRE_SEBEPLERI{
    {QStringLiteral("curudu"), M("Çürüdü / bozuldu")},
    {QStringLiteral("ezildi"), M("Ezildi / hasar gördü")},
    {QStringLiteral("eksik_cikti"), M("Sayımda eksik çıktı")},
    {QStringLiteral("diger"), M("Diğer")},
};

// The translated label of a reason code; the bare code when it is not in the table, `yok`
// when the record has no code at all.
QString fire_sebebi_adi(const QJsonValue& kod, const QString& yok = QStringLiteral("-"));
