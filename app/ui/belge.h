#pragma once
// The printable document of one saved purchase, sale or expense voucher: a RaporCiktisi in
// document mode (the company and the counterparty side by side at the top, the title, the
// document date, header rows, the lines, optional sections, the summary and notes), saved
// through the one report writer, which also prints the disclaimers at every page's foot.
//
// Built only from records fetched anew by the caller (a list row lacks lines and the tax
// breakdown). Besides the record, a document asks the server for the counterparty (the
// single partner record, so a partner made inactive since still shows), the record's own
// period among the company's periods, and for a sale the payment type labels or for an
// expense voucher the linked invoice. None of these failures stops the document: a block
// or a row is left out instead, since an incomplete letterhead does less harm than none.
//
// The titles never call the paper an invoice: its foot says it replaces none.

#include "report_export.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

class ApiClient;

namespace belge {

// Line columns of each document, Turkish source texts.
extern const QStringList ALIS_KOLONLARI;
extern const QStringList SATIS_KOLONLARI;
extern const QStringList MASRAF_KOLONLARI;

// Purchase invoice detail (with `kalemler`, `vergi_kirilimi` and the legacy header costs).
RaporCiktisi alis_belgesi(const ApiClient& api, const QJsonObject& fatura);
// Sales invoice detail (with `kalemler`, `odemeler` and `vergi_kirilimi`).
RaporCiktisi satis_belgesi(const ApiClient& api, const QJsonObject& fatura);
// Expense voucher record with `vergi_kirilimi` added, and its lines.
RaporCiktisi masraf_belgesi(const ApiClient& api, const QJsonObject& fis, const QJsonArray& kalemler);

// ---- Steps, open for the tests ----
// A server date as day.month.year (the first ten characters, split at "-"); other shapes
// as those ten characters; empty for an empty value.
QString _tarih(const QJsonValue& deger);
// "Belge tarihi: <date>", or "Belge tarihi: —" when the date is empty.
QString _belge_tarihi_metni(const QString& tarih);
// The partner record of the record's `business_partner_id`; nothing without one or on any
// failure.
std::optional<QJsonObject> _cariyi_getir(const ApiClient& api, const QJsonObject& kayit);
QStringList _sirket_blogu(const ApiClient& api);
QStringList _cari_blogu(const std::optional<QJsonObject>& cari, const QString& baslik);
// The label of the record's own period, empty when it has none or it cannot be named.
QString _donem_metni(const ApiClient& api, const QJsonObject& kayit);
// The expense voucher's linked document: "Serbest", the linked invoice's short text, or
// empty when the linked invoice cannot be fetched.
QString _bagli_belge_metni(const ApiClient& api, const QJsonObject& fis);
QList<BilgiCifti> _ozet(const ApiClient& api, const QJsonObject& kayit);
QStringList _notlar(const QJsonObject& kayit);
std::optional<RaporBolumu> _eski_masraf_bolumu(const QJsonObject& fatura);

} // namespace belge
