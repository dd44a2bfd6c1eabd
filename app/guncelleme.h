#pragma once
// Self-update: ask the server for the newest release, download its installer in chunks
// with progress and a SHA-256 check, and hand the installation to a small batch file that
// runs the product's Windows installer silently and lets it reopen the program in the face
// it was running in. The installation happens only on Windows; elsewhere the check and the
// download work and the install step refuses.
//
// Downloaded code is never run unchecked: a release is installed automatically only when
// the server announces its digest and names a plain ".exe" file (kayit_sorunu). The
// installer is written under a temporary name in a folder of this user and takes its name
// only when it is complete and its digest matches.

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

// Downloads the installer into klasor() and gives its path. `ilerleme` gets (bytes so far,
// `boyut` or 0) after every chunk. Fails with GuncellemeHatasi on a refused record, a
// download shorter than announced or a digest that does not match (nothing is left
// behind); a server or transport failure propagates as it came.
QString indir(const ApiClient& api, const QJsonObject& kayit,
              const std::function<void(qint64, qint64)>& ilerleme = {});

// Writes "guncelle.bat" beside the installer and starts it; returns at once, and the
// caller quits the program promptly. Off Windows it fails with
// "Otomatik kurulum yalnızca Windows'ta yapılıyor.".
void kur(const QString& kurulum_yolu);

// The batch file's text (CR LF line ends); `yeniden_acilis` is "ana" or "kasiyer".
QString betik_metni(const QString& kurulum_yolu, const QString& yeniden_acilis);

// Tests: behave as on Windows (kur writes the batch and hands it to `baslatici` instead of
// the command interpreter); an empty function restores the real behaviour.
void windows_taklidi(std::function<void(const QString& betik, const QString& klasor)> baslatici);

} // namespace guncelleme
