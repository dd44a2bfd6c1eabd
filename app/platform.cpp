#include "platform.h"

#include "ceviri.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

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

bool derleme_agacindan_mi()
{
    // CMake leaves its cache at the top of every build folder.
    QDir d(program_klasoru());
    for (int i = 0; i < 8; ++i) {
        if (d.exists(QStringLiteral("CMakeCache.txt")))
            return true;
        if (!d.cdUp())
            break;
    }
    return false;
}

void gorev_cubugu_kimligi_ayarla(const QString& kimlik)
{
#ifdef Q_OS_WIN
    // Looked up at run time, so the program needs no import library of the shell.
    using Islev = HRESULT(WINAPI*)(PCWSTR);
    if (HMODULE kabuk = LoadLibraryW(L"shell32.dll")) {
        if (auto islev = reinterpret_cast<Islev>(GetProcAddress(kabuk, "SetCurrentProcessExplicitAppUserModelID")))
            islev(reinterpret_cast<PCWSTR>(kimlik.utf16()));
    }
#else
    Q_UNUSED(kimlik);
#endif
}

void betik_calistir(const QString& betik, const QString& klasor)
{
#ifdef Q_OS_WIN
    const QString yorumlayici = qEnvironmentVariable("ComSpec", QStringLiteral("cmd.exe"));
    QString komut = QStringLiteral("\"%1\" /c \"%2\"").arg(yorumlayici, QDir::toNativeSeparators(betik));
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi{};
    std::wstring satir = komut.toStdWString();
    const std::wstring calisma = QDir::toNativeSeparators(klasor).toStdWString();
    if (CreateProcessW(nullptr, satir.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       calisma.c_str(), &si, &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return;
    }
    QProcess surec;
    surec.setProgram(yorumlayici);
    surec.setArguments({QStringLiteral("/c"), QDir::toNativeSeparators(betik)});
    surec.setWorkingDirectory(klasor);
    surec.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
        a->flags |= CREATE_NO_WINDOW;
        a->inheritHandles = false;
        a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        a->startupInfo->wShowWindow = SW_HIDE;
    });
    if (!surec.startDetached())
        throw std::runtime_error(C("Kurulum betiği başlatılamadı: {d1}", {{QStringLiteral("d1"), surec.errorString()}})
                                     .toStdString());
#else
    Q_UNUSED(betik);
    Q_UNUSED(klasor);
    throw std::runtime_error(C("Otomatik kurulum yalnızca Windows'ta yapılıyor.").toStdString());
#endif
}

} // namespace platform
