#pragma once
// Repeat-safe saving of a new document (a sale, a purchase, an expense voucher, a cash
// movement, a write-off). Every create carries a request id `istek_kimligi` (a random version 4 UUID):
//   - a refusal of the server (a 4xx but 401, 408, 429) means it answered this request: the
//     next attempt is a new request under a new id; but a repeat of a kept request refused
//     for rights or not found (403, 404) says nothing of the first sending, and it stays
//     kept for a user whose repeat the server answers;
//   - a failure before anything left (the connection refused, the name not found) stored
//     nothing: the user is told it was not sent, nothing is kept, the form still holds it;
//   - anything else (a lost connection, a time-out, an unreadable reply, a 5xx) means the
//     request may have been stored. It stays kept as it was sent, id and body, among the
//     kept requests of yanitsiz_istekler (each on its own, in a file that outlives the
//     program), until the server has answered it. What the user has typed is never replaced
//     by a kept request.
// The kept request belongs to the editor that made it, not to its exact body. The next save
// of that editor, changed or not, first learns what became of it: an unchanged save is that
// repeat itself, and the server answers it with what the first one made; a changed one sends
// the kept request again as it was, then writes what the editor holds now into the document
// it made, as an edit (the user told which document holds it), or creates it when the
// server refused the kept one. Still unanswered, nothing new is sent (the user is told the
// outcome is not known yet, and that the correction was not sent). Learned elsewhere (the
// settling below), the document made is remembered alike, so the editor's next save is an
// edit of it. An edit the document cannot take (no right to edit it) is told, and nothing
// else is made.
// The editor keeps what it sent under its id itself, beside the kept file: when the file
// lost it (unreadable, or settled by another copy of the program), the repeat is still of
// that body, never of another one under the same id. A server that holds another body under
// the id names the document it made ("another body" 409): that document is corrected, as
// one learned by a repeat.
// A document made by the kept request and deleted since (the repeat's "deleted" 409, or an
// edit answered 404) is told so: the first save was stored and deleted, nothing is made now,
// and the editor's next save is a new document under a new id.
// Either way an editor's saves make at most one document, holding what was saved last.
// Kept requests are settled when the server answers a save of that kind, when the user
// leaves the form or starts a new document of that kind (the functions of yanitsiz_kayit
// below), after the login and when the server can be reached again (the shells); each is
// told with its own content. Every wait shows itself (BeklemeGostergesi).

#include "yanitsiz_istekler.h"

#include <QJsonObject>
#include <QList>
#include <QMetaObject>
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
    ~TekrarGuvenliKayit();
    TekrarGuvenliKayit(const TekrarGuvenliKayit&) = delete;
    TekrarGuvenliKayit& operator=(const TekrarGuvenliKayit&) = delete;

    yanitsiz_istekler::Tur tur() const { return tur_; }
    // The request id of the document in the editor.
    const QString& kimlik() const { return kimlik_; }
    // A new request: a new id, and no document made by an earlier one. A kept request of an
    // earlier one stays kept until answered.
    void yenile();
    // The document this editor's create made, learned after its reply was lost: the next
    // save writes into it. Nothing otherwise.
    const std::optional<QJsonObject>& kaydedilen() const { return kaydedilen_; }
    // This editor's own create (under its current id) while it is kept unanswered, exactly as
    // it was sent; nothing otherwise.
    std::optional<QJsonObject> yanitsiz(const QString& sirket) const;
    // The same, or, when the kept file lost it, the create as this editor sent it: what its
    // next save first repeats.
    std::optional<QJsonObject> bekleyen(const QString& sirket) const;
    // The kept request `govde` is this editor's own (sent under its current id).
    bool kendisi_mi(const QJsonObject& govde) const;
    // How the user knows the next save beyond its body (a sale's "musteri" name and "tutar"
    // total as the screen shows them): kept with it, and named in every message about it.
    void ozet_ver(const QJsonObject& ozet) { ozet_ = ozet; }

    using Olustur = std::function<QJsonObject(const QJsonObject& govde)>;
    using Guncelle = std::function<QJsonObject(const QString& id, const QJsonObject& govde)>;

    // Sends `govde` with this id in `istek_kimligi`: a create while `duzenlenen_id` is empty,
    // else an update of that document (`guncelle` makes the update's body of `govde`). A
    // create whose earlier sending is kept unanswered, or made `kaydedilen`, goes as the
    // comment at the top says: the update then is of the document made (a kind that is never
    // edited, a write-off, gives no `guncelle`: the document made stands). `dugme` shows the wait. A refusal is shown under
    // `hata_basligi` ("Kaydedilemedi" when empty), a save without an answer as such
    // (yanitsiz_kayit_goster, or gonderilemedi_goster when it never left), all with
    // `ebeveyn` as parent, and give nothing; the reply of a save that worked is returned,
    // after the other kept creates of the kind were settled.
    std::optional<QJsonObject> gonder(ApiClient& api, QWidget* ebeveyn, QJsonObject govde, QString& duzenlenen_id,
                                      const Olustur& olustur, const Guncelle& guncelle, QAbstractButton* dugme = nullptr,
                                      const QString& hata_basligi = QString());

    // The last create sent certainly never left (nothing kept, the form still holds it).
    bool gonderilmedi() const { return gonderilmedi_; }
    // The last save wrote what the editor holds into the document made by its earlier create
    // (told so): the screen goes on as after an edit.
    bool duzeltildi() const { return duzeltildi_; }
    // The last save sent nothing of what the editor holds: its earlier create is kept without
    // an answer, and what the editor holds now is not that one.
    bool duzeltme_bekliyor() const { return duzeltme_bekliyor_; }

private:
    yanitsiz_istekler::Tur tur_;
    GovdeSirasi sira_;
    QString kimlik_;
    QJsonObject ozet_;
    std::optional<QJsonObject> kaydedilen_;
    // The create last sent under kimlik_ and not answered yet, and what it was known by.
    std::optional<QJsonObject> gonderilen_;
    QJsonObject gonderilen_ozeti_;
    bool gonderilmedi_ = false;
    bool duzeltildi_ = false;
    bool duzeltme_bekliyor_ = false;
    QMetaObject::Connection kaydedildi_baglantisi_;
    QMetaObject::Connection reddedildi_baglantisi_;

    std::optional<QJsonObject> duzelt(ApiClient& api, QWidget* ebeveyn, const QJsonObject& govde, const Guncelle& guncelle, QAbstractButton* dugme,
                                      const QString& hata_basligi);
    // The document made by this editor's create was deleted since: told, and the next save
    // is a new document.
    void silindi(QWidget* ebeveyn, const QJsonObject& govde, const QJsonObject& ozet);
};

namespace yanitsiz_kayit {

using yanitsiz_istekler::Sonuc;
using yanitsiz_istekler::Tur;

// How the user knows a stored document: a sale by its voucher number, a purchase by its
// voucher or batch number, a voucher by its number ("#" and the serial number without
// one); a cash movement by its kind, amount and date; a write-off by its batch and amount.
QString belge_adi(Tur tur, const QJsonObject& kayit);
// How the user knows a request that has no answer yet, with its kind: "Kasa hareketi —
// Tahsilat 1.075 TRY, 16.12.2026", "Satış — Akdeniz Meyve Pazarı, 40 TRY" (the customer and
// total from `ozet`, TekrarGuvenliKayit::ozet_ver), "Alış — parti P-40", "Masraf fişi —
// 16.12.2026, Nakliye, 75 TRY" (the total with tax). The same function names the entry a
// form holds unsaved.
QString istek_adi(Tur tur, const QJsonObject& govde, const QJsonObject& ozet = QJsonObject());
// "Yanıtı gelmeyen satış kaydedilmiş: DM2026-10 — Akdeniz Meyve Pazarı, 40 TRY." and its kin:
// each kind by its number, partner and amount as the record `kayit` holds them (a sale's
// customer from `ozet` when the record has no name).
QString kaydedildi_metni(Tur tur, const QJsonObject& kayit, const QJsonObject& ozet = QJsonObject());
// The refusal of the kept request `govde` (named as istek_adi does), with the server's reason.
QString reddedildi_metni(Tur tur, const std::exception& hata, const QJsonObject& govde, const QJsonObject& ozet = QJsonObject());

// The kept request `govde` was stored and its document deleted since (named as istek_adi does).
QString silindi_metni(Tur tur, const QJsonObject& govde, const QJsonObject& ozet = QJsonObject());

// A repeat answered for this user alone (no right, not found): the request named, the
// server's reason, and that it stays kept for a user whose repeat the server answers.
QString bekletildi_metni(Tur tur, const std::exception& hata, const QJsonObject& govde, const QJsonObject& ozet = QJsonObject());

// The outcomes of the kept requests settled, one for each, in the order they were kept.
using Sonuclar = QList<Sonuc>;

// Repeats the kept requests of that kind and company one by one, the oldest first, the wait
// shown on `dugme` (or by the cursor alone), and tells the user each stored document's
// number, each refusal's reason, or that a repeat answered for this user alone stays kept;
// no answer is not shown (the caller decides) and leaves
// the rest for later. Nothing happens without a kept request, or while another settling
// runs (mesgul).
Sonuclar coz(ApiClient& api, QWidget* ebeveyn, Tur tur, const QString& sirket, QAbstractButton* dugme = nullptr);
// A save or a settling is under way (its messages may be open): a settling now would interleave.
bool mesgul();
// One of them is still without an answer.
bool ulasilamadi(const Sonuclar& sonuclar);
// The document the request of that id made (the last one stored when the id is empty).
std::optional<QJsonObject> kaydedilen(const Sonuclar& sonuclar, const QString& istek_kimligi = QString());
// Before the user leaves a form of that kind: resolves; while the server cannot be reached
// the user is asked first, told each kept request by name and that it will be sent again and
// stored once; `ekrandaki`, when not empty, names the entry the form holds that was never
// stored (never sent, or typed since): the question says apart that it is not saved and is
// lost on leaving, or, with `ekrandaki_kalir` (a form that keeps what it holds while the
// program runs), that it stays there until the program closes and is to be saved again.
// True when the form may be left.
bool ayrilmadan_once(ApiClient& api, QWidget* ebeveyn, Tur tur, const QString& sirket, Sonuclar* sonuc = nullptr,
                     const QString& ekrandaki = QString(), bool ekrandaki_kalir = false);
// The kept requests of that kind and company, each named (istek_adi) on a line of its own.
QString bekleyenler_metni(Tur tur, const QString& sirket);
// Before a new document of that kind: resolves; while the server cannot be reached the new
// document waits (the kept requests named), and the user may try again or give up. True
// when it may start.
bool yeni_belgeden_once(ApiClient& api, QWidget* ebeveyn, Tur tur, const QString& sirket, Sonuclar* sonuc = nullptr);
// Every kind of the company, as they stand (after the login, when the server is back): what
// is still unanswered stays kept without a question. The outcomes, in the order of the
// kinds.
Sonuclar hepsini_coz(ApiClient& api, QWidget* ebeveyn, const QString& sirket);

} // namespace yanitsiz_kayit
