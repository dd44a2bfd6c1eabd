#pragma once
// Facts and calls of the operating system, in one place. Windows-only steps (taskbar
// identity, running the installer) live here and do nothing, or fail, elsewhere.

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
// Path of the running executable; works before the Qt application object exists.
QString program_dosyasi();
QString program_klasoru();
// The operating-system user name, or empty when it cannot be determined.
QString isletim_sistemi_kullanicisi();
// Per-user application data folder of the program (error log, latency log). Created for
// the user alone (kullaniciya_ozel_klasor).
QString uygulama_veri_klasoru();
QString gecici_klasor();
bool windows_mu();
// True for a run from a build tree (a developer's build) rather than an installed program.
bool derleme_agacindan_mi();

// Windows: the taskbar identity (explicit application user model id) of this process.
// Elsewhere nothing; any failure is ignored.
void gorev_cubugu_kimligi_ayarla(const QString& kimlik);
// Windows: runs `cmd /c <betik>` in `klasor`, without a console, hidden, inheriting no
// handle of this program; when that start fails, once more as a detached process. Returns
// at once. Fails (std::runtime_error) when neither start works, and on every other system
// with "Otomatik kurulum yalnızca Windows'ta yapılıyor.".
void betik_calistir(const QString& betik, const QString& klasor);

// The code signature of an executable file as the system judges it.
struct ImzaSonucu {
    enum class Durum {
        Gecerli,         // signed, the signature intact and its chain trusted by the system
        Imzasiz,         // no signature at all
        Gecersiz,        // a signature that the system does not accept (altered, untrusted, revoked)
        Desteklenmiyor,  // this system has no signature check the program can use
    };
    Durum durum = Durum::Desteklenmiyor;
    QString imzalayan;   // the signer certificate's common name (Gecerli only)
    QString ayrinti;     // the system's reason, for the message
};
// Windows: the system's signature check of `yol` (WinVerifyTrust, no user interface,
// revocation checked) and the signer certificate's common name. Elsewhere Desteklenmiyor,
// unless a verifier was put in its place.
ImzaSonucu imza_denetle(const QString& yol);
// Tests: a verifier in place of the system's (an empty function: the system's again).
void imza_dogrulayicisini_degistir(std::function<ImzaSonucu(const QString& yol)> dogrulayici);

// Files of this user alone (settings, logs, kept requests): opens `dosya` creating it, when
// missing, readable and writable by the user only; a file that already exists with wider
// permissions is narrowed to those. Elsewhere than on Unix the per-user folders guard them.
bool kullaniciya_ozel_ac(QFile& dosya, QIODevice::OpenMode kip);
// Makes the folder `yol` and every missing folder above it readable, writable and
// enterable by the user alone (0700), whatever the umask; `yol` itself, when it already
// exists as this user's, is narrowed to that. Elsewhere than on Unix a plain mkpath. False
// when the folder is not there afterwards.
bool kullaniciya_ozel_klasor(const QString& yol);
// Narrows an existing file to the user only; creates it empty and so when `olustur` and it
// is missing (its folder too, for the user only). False when that failed. Only for a file
// whose empty form means the same as none (a settings file): a file that must hold
// something is written with kullaniciya_ozel_yaz instead.
bool kullaniciya_ozel_yap(const QString& yol, bool olustur = false);
// Writes `veri` as the whole of the file `yol`, for the user alone from its first byte:
// into a temporary file beside it, made readable and writable by the user only before
// anything is written, then renamed over `yol`. Whenever the program is killed, `yol` is
// the old file (or none, when there was none) or the new one, never empty or half written.
// Its folder is made for the user alone when missing. False when it failed; the old file
// then stays as it was.
bool kullaniciya_ozel_yaz(const QString& yol, const QByteArray& veri);
} // namespace platform
