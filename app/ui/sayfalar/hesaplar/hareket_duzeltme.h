#pragma once
// A cash movement typed over the one whose save got no reply. The entry row (the till's) or
// the form (the back office's) stays bound to that movement after a lost reply, so that
// saving it again repeats it; a row changed since may be that movement's correction, or the
// next customer's movement typed over it. Taken for a correction, the next customer's would
// be written into the first one's (partner and amount), and the first customer's money gone
// from his account: so the user is asked which it is, with the kept movement named.

#include <QJsonObject>
#include <QString>
#include <functional>

class QWidget;
class TekrarGuvenliKayit;

namespace hareket_duzeltme {

// The name of a partner by its id, empty when not known.
using CariAdi = std::function<QString(const QJsonValue& cari_id)>;

// Before the save of `govde` (a new movement's body) by `kayit`: when that editor's earlier
// movement is kept without an answer or was found stored, and `govde` is not that movement,
// asks whether it is its correction or a new movement. A correction is saved as the editor
// does (written into the movement its earlier save made); a new movement takes a new request
// id, and the earlier one stays as it was, kept and settled on its own. False when the user
// gave up: nothing is to be sent.
bool sor(TekrarGuvenliKayit& kayit, QWidget* ebeveyn, const QJsonObject& govde, const CariAdi& cari_adi);

// `kayit` (a stored movement or a kept body) and `govde` are the same movement: partner,
// kind, amount, date, box, note and document number alike (amounts as numbers).
bool ayni_hareket(const QJsonObject& kayit, const QJsonObject& govde);

} // namespace hareket_duzeltme
