#pragma once
// Repeat-safe saving of a new document (a sale, a purchase, an expense voucher, a cash
// movement). Every create carries a request id `istek_kimligi` (a random version 4 UUID):
//   - a refusal of the server (a 4xx but 401, 408, 429) means it answered this request: the
//     next attempt is a new request under a new id;
//   - anything else (no connection, a time-out, an unreadable reply, a 5xx) means the
//     request may have been stored. It stays kept as it was sent, id and body, in the kept
//     requests of yanitsiz_istekler (one per kind and company, in a file that outlives the
//     program), until the server has answered it. An unchanged save repeats it as it is,
//     and the server answers the repeat with what the first one made. A changed save first
//     repeats it; when the reply holds a document, the editor now edits that document and
//     the change goes to it as an update; when the repeat is refused, the change is posted
//     as a request of its own under a new id.
// Either way one save makes at most one document. Kept requests are also resolved when the
// user leaves the form or starts a new document of that kind (the functions of
// yanitsiz_kayit below), after the login and when the server can be reached again (the
// shells). Every wait shows itself (BeklemeGostergesi).

#include "yanitsiz_istekler.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ApiClient;
class QAbstractButton;
class QWidget;

class TekrarGuvenliKayit
{
public:
    // `sira`: the key order the screen's create sends, kept with a lost request for its repeat.
    explicit TekrarGuvenliKayit(yanitsiz_istekler::Tur tur, GovdeSirasi sira = GovdeSirasi::Olagan);

    yanitsiz_istekler::Tur tur() const { return tur_; }
    // The request id of the document in the editor.
    const QString& kimlik() const { return kimlik_; }
    // A new request: a new id. A kept request of an earlier one stays kept until answered.
    void yenile();
    // The create of this kind and company that got no reply, exactly as it was sent; nothing
    // otherwise.
    std::optional<QJsonObject> yanitsiz(const QString& sirket) const;
    // The kept request `govde` is this editor's own (sent under its current id).
    bool kendisi_mi(const QJsonObject& govde) const;

    using Olustur = std::function<QJsonObject(const QJsonObject& govde)>;
    using Guncelle = std::function<QJsonObject(const QString& id, const QJsonObject& govde)>;
    // The repeated earlier request made `kayit`, whose id is now in `duzenlenen_id`: the page
    // takes it over (its title, its own fields) and may adjust the body of the change.
    using Benimse = std::function<void(const QJsonObject& kayit, QJsonObject& govde)>;

    // Sends `govde` with this id in `istek_kimligi`: a create while `duzenlenen_id` is empty,
    // else an update of that document. `dugme` shows the wait. A refusal is shown under
    // `hata_basligi` ("Kaydedilemedi" when empty), a save without an answer as such
    // (yanitsiz_kayit_goster), both with `ebeveyn` as parent, and give nothing; the reply of
    // a save that worked is returned.
    std::optional<QJsonObject> gonder(QWidget* ebeveyn, QJsonObject govde, QString& duzenlenen_id, const Olustur& olustur,
                                      const Guncelle& guncelle, const Benimse& benimse, QAbstractButton* dugme = nullptr,
                                      const QString& hata_basligi = QString());

private:
    yanitsiz_istekler::Tur tur_;
    GovdeSirasi sira_;
    QString kimlik_;
};

namespace yanitsiz_kayit {

using yanitsiz_istekler::Sonuc;
using yanitsiz_istekler::Tur;

// How the user knows a stored document: a sale by its voucher number, a purchase by its
// voucher or batch number, a voucher by its number ("#" and the serial number without
// one); a cash movement by its kind, amount and date.
QString belge_adi(Tur tur, const QJsonObject& kayit);
// "Yanıtı gelmeyen satış kaydedilmiş: DM2026-10." and its kin.
QString kaydedildi_metni(Tur tur, const QJsonObject& kayit);
// The refusal of a kept request, with the server's reason.
QString reddedildi_metni(Tur tur, const std::exception& hata);

// Repeats the kept request of that kind and company, the wait shown on `dugme` (or by the
// cursor alone), and tells the user a stored document's number or a refusal's reason; no
// answer is not shown (the caller decides). Nothing happens without a kept request.
Sonuc coz(ApiClient& api, QWidget* ebeveyn, Tur tur, const QString& sirket, QAbstractButton* dugme = nullptr);
// Before the user leaves a form of that kind: resolves; while the server cannot be reached
// the user is asked first ("Son kayıt sunucuya ulaştı mı bilinmiyor. ..."). True when the
// form may be left.
bool ayrilmadan_once(ApiClient& api, QWidget* ebeveyn, Tur tur, const QString& sirket, Sonuc* sonuc = nullptr);
// Before a new document of that kind: resolves; while the server cannot be reached the new
// document waits, and the user may try again or give up. True when it may start.
bool yeni_belgeden_once(ApiClient& api, QWidget* ebeveyn, Tur tur, const QString& sirket, Sonuc* sonuc = nullptr);
// Every kind of the company, as they stand (after the login, when the server is back): what
// is still unanswered stays kept without a question. The outcomes of the kinds that had
// one, in the order of the kinds.
QList<Sonuc> hepsini_coz(ApiClient& api, QWidget* ebeveyn, const QString& sirket);

} // namespace yanitsiz_kayit
