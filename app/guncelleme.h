#pragma once
// Self-update: ask the server for the newest release, download its installer in chunks
// with progress and a SHA-256 check, and hand the installation to a small batch file that
// runs the product's Windows installer silently and lets it reopen the program in the face
// it was running in. The installation happens only on Windows; elsewhere the check and the
// download work and the install step refuses.
//
// Downloaded code is never run unchecked: a release is installed automatically only when
// the server announces its digest and names a plain ".exe" file (kayit_sorunu), only over
// an encrypted connection (kaynak_sorunu), and only when the installer carries a valid code
// signature of the publisher named by the build (YAYINCI, checked by the system just before
// the installer is handed to the batch file). The digest alone comes from the same server
// as the file, so it proves an intact download, not a trustworthy one. The installer is
// written under a temporary name in a folder of this user and takes its name only when it
// is complete and its digest matches.

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class ApiClient;

// A refused or failed update step; the message is ready to show.
class GuncellemeHatasi : public std::runtime_error
{
public:
    explicit GuncellemeHatasi(const QString& mesaj);
    QString mesaj() const;
};

namespace guncelleme {

inline constexpr qint64 PARCA_BAYT = 262144;
inline const QString KLASOR_ADI = QStringLiteral("Tarvelo-guncelleme");
inline const QString BETIK_ADI = QStringLiteral("guncelle.bat");
inline const QString GUNLUK_ADI = QStringLiteral("guncelle.log");

bool windows_mu();
// An installed build rather than a developer's build run from its build tree.
bool paketlenmis_mi();

// The release record when the server has a newer version than SURUM, otherwise nothing.
// A failure of the server call is not caught.
std::optional<QJsonObject> denetle(const ApiClient& api);

// The folder that receives the installer, the batch file and its log: "Tarvelo-guncelleme"
// in this user's own temporary folder (Windows), or in the user's cache folder where the
// temporary folder is shared by all users. Created, private to the user.
QString klasor();

// Why an installer name is refused, or an empty text when it is a plain file name ending
// in ".exe" (no folder, no "..", nothing the command interpreter would read).
QString dosya_adi_sorunu(const QString& ad);
// Why the release cannot be downloaded and installed by the program (no digest announced,
// an unacceptable file name, no download path), or an empty text. The update window shows
// it and offers only the download through the browser.
QString kayit_sorunu(const QJsonObject& kayit);
// The address the installer would be downloaded from: `indirme_yolu` when it is a full
// address, else that path under the client's server address.
QString indirme_adresi(const ApiClient& api, const QJsonObject& kayit);
// Why the release may not come from where it would: the server address or the download
// address is not encrypted (sifresiz_adres_mi), or an empty text.
QString kaynak_sorunu(const ApiClient& api, const QJsonObject& kayit);

// The publisher an installer must be signed by: the common name of its signing
// certificate, a build setting (TARVELO_YAYINCI); empty when the build names none, and then
// no installer is run.
QString yayinci();
// Everything that rules out the automatic installation before any download: kayit_sorunu,
// kaynak_sorunu, or a build that names no publisher. Empty when the way is open.
QString kurulum_sorunu(const ApiClient& api, const QJsonObject& kayit);
// Why the installer at `yol` may not run (no signature, a signature the system refuses, a
// signer other than yayinci(), no publisher named, no check on this system), or an empty
// text.
QString imza_sorunu(const QString& yol);

// Downloads the installer into klasor() and gives its path. `ilerleme` gets (bytes so far,
// `boyut` or 0) after every chunk. Fails with GuncellemeHatasi on a refused record, a
// download shorter than announced or a digest that does not match (nothing is left
// behind); a server or transport failure propagates as it came.
QString indir(const ApiClient& api, const QJsonObject& kayit,
              const std::function<void(qint64, qint64)>& ilerleme = {});

// Checks the installer's signature (imza_sorunu), then writes "guncelle.bat" beside it and
// starts it; returns at once, and the caller quits the program promptly. A refused
// installer is deleted and nothing is written or started. Off Windows it fails with
// "Otomatik kurulum yalnızca Windows'ta yapılıyor.".
void kur(const QString& kurulum_yolu);

// The batch file's text (CR LF line ends); `yeniden_acilis` is "ana" or "kasiyer".
QString betik_metni(const QString& kurulum_yolu, const QString& yeniden_acilis);

// Tests: behave as on Windows (kur writes the batch and hands it to `baslatici` instead of
// the command interpreter); an empty function restores the real behaviour.
void windows_taklidi(std::function<void(const QString& betik, const QString& klasor)> baslatici);
// Tests: another publisher than the build's (nothing: the build's again).
void yayinciyi_degistir(std::optional<QString> yayinci);

} // namespace guncelleme
