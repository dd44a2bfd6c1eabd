#pragma once
// Creates whose reply was lost. A create that the user may repeat (a sale, a purchase, an
// expense voucher, a cash movement, a write-off) carries `istek_kimligi`; the server answers a repeat of
// the same id and body with what the first request made, never with a second record. A
// request that got no reply may therefore have been stored or not, and the only safe way to
// find out is to send it again exactly as it was.
//
// Such a request is kept here until the server has answered it, each on its own under its
// `istek_kimligi` (a save while earlier ones still wait adds to them, never in their place),
// in "yanitsiz_istekler.json" of the per-user data folder (beside the error log), so that it
// outlives a restart, a crash or a power cut. The file is written whole through a temporary
// file and a rename (never half written) and readable by the user alone; a file that is not
// the user's own, or that others may read or write, is not read (another user could have
// put requests there to be sent under this user's login). A create is kept before it
// leaves (gonder below) and dropped when the server has answered it, so that a crash in the
// middle of the call leaves it kept as well.
//
// The file of the program's first versions held one request per kind and company in the
// same list; it is read as it is.
//
// coz repeats a kept request as it is; what the screens do with the answer (tell the user
// the stored document's number, take it into the editor, ask before leaving) is theirs.
// Everything here runs on the UI thread (the calls block it, as every server call does).

#include "api_client.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class ApiClient;
class DurumHatasi;

namespace yanitsiz_istekler {

enum class Tur { Satis, Alis, MasrafFisi, KasaHareketi, Fire };
inline constexpr Tur TURLER[] = {Tur::Satis, Tur::Alis, Tur::MasrafFisi, Tur::KasaHareketi, Tur::Fire};
// "satis", "alis", "masraf_fisi", "kasa_hareketi", "fire" (a write-off): the kind's name in
// the file.
QString tur_kodu(Tur tur);

inline const QString ISTEK_KIMLIGI = QStringLiteral("istek_kimligi");

// The file (its folder is created when missing).
QString dosya();

// The kept requests of that kind and company, exactly as they were sent, the oldest first.
QList<QJsonObject> hepsi(Tur tur, const QString& sirket);
// The kept request of that kind and company under that id; nothing when none.
std::optional<QJsonObject> bul(Tur tur, const QString& sirket, const QString& istek_kimligi);
// The request of that kind and company kept last; nothing when none.
std::optional<QJsonObject> bul(Tur tur, const QString& sirket);
// Keeps `govde` (which carries its `istek_kimligi`) among the requests of that kind and
// company; a request of the same id is replaced, every other stays. False when the file
// could not be written: the requests are then kept in memory for the rest of this run.
// `sira` is the key order the body went out in (the till's sale has its own): a repeat
// goes out in the same order. `ozet` is how the user knows the request beyond its body (the
// sale's customer name and total, as the screen showed them): kept beside it for the
// messages about it, never sent.
bool sakla(Tur tur, const QString& sirket, const QJsonObject& govde, GovdeSirasi sira = GovdeSirasi::Olagan,
           const QJsonObject& ozet = QJsonObject());
// Keeps `govde` as sakla does, before its first sending (the till's sale at the payment's
// confirmation, sent a moment later): a program killed in between leaves it kept, and it
// is sent at the next settling; sent by `gonder` it is a first sending all the same (not
// sent for certain, or refused, it is dropped again: the screen still holds it).
bool gonderilmeden_sakla(Tur tur, const QString& sirket, const QJsonObject& govde, GovdeSirasi sira = GovdeSirasi::Olagan,
                         const QJsonObject& ozet = QJsonObject());
// The `ozet` kept with the request of that kind, company and id; empty when none.
QJsonObject ozeti(Tur tur, const QString& sirket, const QString& istek_kimligi);
// Drops the request of that kind and company with that id.
void birak(Tur tur, const QString& sirket, const QString& istek_kimligi);
// The company a body is for: its `company_id` as text.
QString sirketi(const QJsonObject& govde);

// The server's create for the kind (POST of the sale, purchase, voucher, movement or write-off).
QJsonObject olustur(const ApiClient& api, Tur tur, const QJsonObject& govde, GovdeSirasi sira = GovdeSirasi::Olagan);
// The stored document of the kind with that id, as the server holds it; a kind the server
// gives no single document of (a voucher, a write-off) is its id alone.
QJsonObject getir(const ApiClient& api, Tur tur, const QString& id);

// The server's two answers to a repeat that are no plain refusal, by their code: another
// body under this id (a document exists, `kayit_id` of the reply when it is named), and a
// document made by this id and deleted since.
bool farkli_govde_mi(const DurumHatasi& hata);
QString farkli_govdenin_kaydi(const DurumHatasi& hata);
bool silinmis_mi(const DurumHatasi& hata);

// A status failure that is the server's refusal of the request itself (it made nothing):
// a 4xx but 401, 408 and 429. Those three and a 5xx leave open whether it was stored.
bool reddedildi_mi(const DurumHatasi& hata);

// A status failure that, answering a repeat, says nothing of the first sending: no right
// (403: the user who repeats it may not make that record) or not found (404). The first
// sending may have been stored all the same: the request stays kept for a user whose
// repeat the server answers.
bool tekrarda_belirsiz_mi(const DurumHatasi& hata);

// A failure of a request that certainly never left this computer (the connection refused,
// the server's name not found): the server cannot have stored anything.
bool gonderilmedi_mi(const std::exception& hata);

// Sends a create through `olustur`, kept from before it leaves until the server answered:
// a reply (the record) or a refusal drops it; so does a failure of a first sending that
// certainly never left (what the user typed is still on the screen and nothing was
// stored). No reply, a reply that could not be read, a status that is no refusal, a repeat
// answered as tekrarda_belirsiz_mi, and any failure of a repeat that never left leave it
// kept. Raises what the call raised.
QJsonObject gonder(Tur tur, const QJsonObject& govde, const std::function<QJsonObject(const QJsonObject&)>& olustur,
                   GovdeSirasi sira = GovdeSirasi::Olagan, const QJsonObject& ozet = QJsonObject());

struct Sonuc {
    enum class Durum {
        Yok,           // nothing was kept
        Kaydedilmis,   // the server holds the document: `kayit`
        Reddedildi,    // the server refused the repeat: `hata` (a status failure); dropped
        Ulasilamadi,   // still no answer (no reply, or a status that is no refusal): `hata`; kept
        Bekletildi,    // answered for this user alone (tekrarda_belirsiz_mi): `hata`; kept
        Silindi,       // stored, and deleted since (silinmis_mi): `hata`; dropped
    };
    Durum durum = Durum::Yok;
    Tur tur = Tur::Satis;
    QString kimlik;             // its `istek_kimligi`
    QJsonObject govde;          // the kept request
    QJsonObject ozet;           // what was kept beside it (sakla)
    QJsonObject kayit;
    std::exception_ptr hata;
};
// Repeats the kept request of that kind, company and id exactly as it was kept. Answered
// that another body is stored under its id, the document named is what it made (Kaydedilmis).
Sonuc coz(const ApiClient& api, Tur tur, const QString& sirket, const QString& istek_kimligi);

// Told whenever a kept request was answered, by whatever screen repeated it, so that a
// screen still holding that document (by its `istek_kimligi`) can take up the answer.
class Bildirici : public QObject
{
    Q_OBJECT
signals:
    // The server holds `kayit`, made by the kept request `govde`.
    void kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit);
    // The server refused the kept request `govde`; it made nothing, or what it made was
    // deleted since: a save of its editor is a new document.
    void reddedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde);
};
Bildirici& bildirici();

} // namespace yanitsiz_istekler
