#pragma once
// The one way a failed operation is shown on every screen of both faces. A failure that
// carries a server reply shows what the server said (its `detail`, or the invalid fields of
// a validation reply); any other failure shows its kind and message, and its trace goes to
// the standard error output, so that nobody sees a bare key name as an error.

#include <QString>
#include <exception>

class QWidget;

// The user text of a failure. Call inside a catch block or with a caught failure.
QString hata_metni(const std::exception& hata);
// The same for a failure of any type (a `catch (...)`, a failure handed on as a pointer).
QString hata_metni(std::exception_ptr hata);

namespace hata_ic {
// "Hata", translated once, when first needed.
const QString& varsayilan_baslik();
} // namespace hata_ic

// A warning box under `baslik` with hata_metni of the failure, as plain text.
void hata_goster(QWidget* ebeveyn, const std::exception& hata, const QString& baslik = hata_ic::varsayilan_baslik());
void hata_goster(QWidget* ebeveyn, std::exception_ptr hata, const QString& baslik = hata_ic::varsayilan_baslik());

// A save whose reply never came (no connection, a time-out, an unreadable reply), or whose
// reply is no refusal of it (a 5xx, a lapsed login): it may have been stored all the same,
// and it is kept to be sent again. The user is told that, which save it is (`kayit`: how the
// user knows it, yanitsiz_kayit::istek_adi) and that it will be sent again and stored once.
// A reply's own words (its `detail`) come first, under a title saying that the outcome is
// not known yet (sonucu_belirsiz_basligi; "Kaydedilemedi" is a refusal's); without a reply
// the failure's kind and message go to the error log (under `ekran`) and the standard error
// output, not into the message.
QString yanitsiz_kayit_metni(const QString& kayit = QString());
QString yanitsiz_kayit_metni(const std::exception& hata, const QString& kayit);
// What becomes of a kept save: sent again when the server answers, stored once, told.
QString saklanan_kayit_metni();
void yanitsiz_kayit_goster(QWidget* ebeveyn, const std::exception& hata, const QString& ekran, const QString& kayit = QString());
// "Kaydın sonucu henüz belli değil": the title of a box about a save answered with no refusal.
QString sonucu_belirsiz_basligi();
// An update (an edit of a stored record) that failed. A 5xx, or no reply, leaves open whether
// the change was written: the box says so under a title saying that the outcome is not known
// (sonucu_belirsiz_basligi; "Yanıt gelmedi" without a reply), the server's words first, and
// that saving again is safe (an update sets the same values again). Anything else (a
// refusal, a request that never left) is shown under `red_basligi` with its text.
void guncelleme_hatasi_goster(QWidget* ebeveyn, const std::exception& hata, const QString& red_basligi);
// That an update failed with `hata` leaves open whether it was written.
bool guncelleme_belirsiz_mi(const std::exception& hata);

// A save that certainly never reached the server (the connection refused, the name not
// found): nothing was stored and nothing is kept; the user saves again when it is back.
QString gonderilemedi_metni();
void gonderilemedi_goster(QWidget* ebeveyn, const std::exception& hata, const QString& ekran);
