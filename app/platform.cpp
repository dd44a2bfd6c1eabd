#include "platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace platform {

QString program_dosyasi()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
    wchar_t yol[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, yol, MAX_PATH);
    return QString::fromWCharArray(yol, int(n));
#else
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
#endif
}

QString program_klasoru()
{
    return QFileInfo(program_dosyasi()).absolutePath();
}

QString isletim_sistemi_kullanicisi()
{
#ifdef Q_OS_WIN
    const QString ad = qEnvironmentVariable("USERNAME");
    return ad.trimmed();
#else
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER").trimmed();
#endif
}

QString uygulama_veri_klasoru()
{
    // Independent of the application name, which is not set yet early in the start-up.
    const QString taban = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString yol = QDir(taban).filePath(QStringLiteral("Tarvelo"));
    QDir().mkpath(yol);
    return yol;
}

QString gecici_klasor()
{
    return QDir::tempPath();
}

bool windows_mu()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

} // namespace platform
