#pragma once
// Facts and calls of the operating system, in one place. Windows-only steps (taskbar
// identity, running the installer) live here and do nothing, or fail, elsewhere.

#include <QString>
#include <QStringList>

namespace platform {
// Path of the running executable; works before the Qt application object exists.
QString program_dosyasi();
QString program_klasoru();
// The operating-system user name, or empty when it cannot be determined.
QString isletim_sistemi_kullanicisi();
// Per-user application data folder of the program (error log, latency log). Created.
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
} // namespace platform
