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
} // namespace platform
