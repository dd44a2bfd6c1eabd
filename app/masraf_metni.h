#pragma once
// Texts that name the purchase or sale an expense voucher belongs to. The voucher's own
// description belongs to the user; these never go into it.

#include <QJsonObject>
#include <QString>

// The number by which the user knows the invoice: a purchase by its lot (`parti_no`), else
// its `fis_no`; a sale by its `fis_no`; "-" when there is none.
QString belge_kimligi(const QJsonObject& fatura, bool alis);
QString belge_ozeti(bool alis, const QString& numara);
QString ait_oldugu_belge(bool alis, const QString& numara);
QString baglanti_metni(bool alis, const QString& numara);
