/*
 * Wraps operating-system calls in plain functions, with the Windows or the other variant picked at
 * compile time. Paths are worked out from the running executable or the user's data location. A
 * signature check goes to a replaceable verifier held under a mutex, and to the system's own check
 * only when none is set. On Unix the file helpers build on one another: a missing folder is first
 * made private, then the file is created or replaced with owner-only permissions. These helpers
 * report failure as a bool, while starting a script throws.
 */
#include "platform.h"

#include "ceviri.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <iterator>
#include <mutex>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>
#else
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

QString program_dosyasi()
{
    // applicationFilePath needs the application object, so before it exists the system is asked
    // directly.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
    wchar_t yol[MAX_PATH];
    // The returned length leaves out the terminator, so it is the length of the string; 0 on
    // failure gives an empty path.
    const DWORD n = GetModuleFileNameW(nullptr, yol, MAX_PATH);
    return QString::fromWCharArray(yol, int(n));
#else
    // The entry is a symbolic link to the running binary; resolving it gives the real path, or an
    // empty string when it cannot be resolved.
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
    // The account database is asked first, by effective user id, because USER is only an
    // environment variable that may be unset or changed. It serves when there is no usable entry.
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
    // The path is returned even when the folder could not be made; a caller notices when it opens
    // a file there.
    kullaniciya_ozel_klasor(yol);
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
    // Looks at the program's own folder and at most seven above it: i = 0 tests the folder itself,
    // i = 7 the seventh parent. At the root cdUp fails and ends the search early.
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
    // A missing library or function is passed over silently. utf16() is zero-terminated, as PCWSTR
    // requires.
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
    // The quotes keep a path with spaces in one piece, as in "C:\Windows\system32\cmd.exe" /c
    // "C:\a b\x.bat". Both values go in through one arg call, so a %1 inside a path is not
    // replaced in turn.
    QString komut = QStringLiteral("\"%1\" /c \"%2\"").arg(yorumlayici, QDir::toNativeSeparators(betik));
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into its command line, so it gets a modifiable buffer rather than a
    // constant string.
    std::wstring satir = komut.toStdWString();
    const std::wstring calisma = QDir::toNativeSeparators(klasor).toStdWString();
    if (CreateProcessW(nullptr, satir.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       calisma.c_str(), &si, &pi)) {
        // Closing the handles does not end the script; it only gives up this program's hold on it,
        // since nobody waits for its result.
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return;
    }
    QProcess surec;
    surec.setProgram(yorumlayici);
    surec.setArguments({QStringLiteral("/c"), QDir::toNativeSeparators(betik)});
    surec.setWorkingDirectory(klasor);
    // QProcess sets up its own start arguments, so the hidden window, the missing console and the
    // ban on inherited handles must be asked for again here.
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

namespace platform_ic {
// Guards dogrulayici, which one thread may replace while another starts a check.
std::mutex dogrulayici_kilidi;
std::function<ImzaSonucu(const QString&)> dogrulayici;

#ifdef Q_OS_WIN
// The common name of the certificate that signed the file WinVerifyTrust has just checked.
QString imzalayan_adi(HANDLE durum)
{
    // This data belongs to the verification state, so the function must run before that state is
    // closed. Index 0 picks the first signer and then the first certificate of its chain, the
    // signer's own. A null at any step gives an empty name.
    CRYPT_PROVIDER_DATA* veri = WTHelperProvDataFromStateData(durum);
    CRYPT_PROVIDER_SGNR* imzaci = veri ? WTHelperGetProvSignerFromChain(veri, 0, FALSE, 0) : nullptr;
    CRYPT_PROVIDER_CERT* sertifika = imzaci ? WTHelperGetProvCertFromChain(imzaci, 0) : nullptr;
    if (!sertifika || !sertifika->pCert)
        return {};
    wchar_t ad[512] = {};
    const DWORD n = CertGetNameStringW(sertifika->pCert, CERT_NAME_ATTR_TYPE, 0,
                                       const_cast<char*>(szOID_COMMON_NAME), ad, DWORD(std::size(ad)));
    // The count includes the terminator: a name of three letters returns 4 and three are taken,
    // while 1 means no name was found.
    return n > 1 ? QString::fromWCharArray(ad, int(n - 1)) : QString();
}

// Runs WinVerifyTrust twice on the same structure: once to verify and keep the state, once to
// release it. In between, the return code is turned into a Durum and the signer's name is read.
ImzaSonucu sistemle_denetle(const QString& yol)
{
    // Must outlive both calls, because bilgi holds only a pointer to its characters.
    const std::wstring dosya = QDir::toNativeSeparators(yol).toStdWString();
    WINTRUST_FILE_INFO bilgi{};
    bilgi.cbStruct = sizeof(bilgi);
    bilgi.pcwszFilePath = dosya.c_str();
    WINTRUST_DATA veri{};
    veri.cbStruct = sizeof(veri);
    veri.dwUIChoice = WTD_UI_NONE;
    veri.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    veri.dwUnionChoice = WTD_CHOICE_FILE;
    veri.pFile = &bilgi;
    // Keeps the state open in hWVTStateData after the call, which is what imzalayan_adi reads.
    veri.dwStateAction = WTD_STATEACTION_VERIFY;
    veri.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;
    GUID eylem = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG kod = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &eylem, &veri);

    ImzaSonucu s;
    if (kod == ERROR_SUCCESS) {
        s.durum = ImzaSonucu::Durum::Gecerli;
        s.imzalayan = imzalayan_adi(veri.hWVTStateData);
    } else if (kod == LONG(TRUST_E_NOSIGNATURE) || kod == LONG(TRUST_E_SUBJECT_FORM_UNKNOWN)
               || kod == LONG(TRUST_E_PROVIDER_UNKNOWN)) {
        // These codes mean that no signature was found to judge. A code not listed here ends as
        // Gecersiz, so only ERROR_SUCCESS can give Gecerli.
        s.durum = ImzaSonucu::Durum::Imzasiz;
    } else {
        s.durum = ImzaSonucu::Durum::Gecersiz;
        // The cast drops the sign, so -2146869232 is written as 0x80096010, padded to eight
        // digits.
        s.ayrinti = QStringLiteral("0x%1").arg(quint32(kod), 8, 16, QLatin1Char('0'));
    }
    // Done after every outcome, failures included, or the state would leak. The signer's name has
    // been copied out by now.
    veri.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &eylem, &veri);
    return s;
}
#endif

#ifdef Q_OS_UNIX
// Mode 0600. BASKALARI is the mask that shows whether a file grants anything to the group or to
// others.
constexpr QFileDevice::Permissions YALNIZ_KULLANICI = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions BASKALARI = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
#endif
} // namespace platform_ic

ImzaSonucu imza_denetle(const QString& yol)
{
    std::function<ImzaSonucu(const QString&)> d;
    {
        // Only the copy is made under the lock. The verifier runs after its release, so a slow one
        // holds nobody up and one that replaces itself does not deadlock.
        std::lock_guard<std::mutex> k(platform_ic::dogrulayici_kilidi);
        d = platform_ic::dogrulayici;
    }
    if (d)
        return d(yol);
#ifdef Q_OS_WIN
    return platform_ic::sistemle_denetle(yol);
#else
    Q_UNUSED(yol);
    return ImzaSonucu{};
#endif
}

void imza_dogrulayicisini_degistir(std::function<ImzaSonucu(const QString&)> dogrulayici)
{
    // A check already under way keeps the copy it took; the new verifier counts from the next
    // call.
    std::lock_guard<std::mutex> k(platform_ic::dogrulayici_kilidi);
    platform_ic::dogrulayici = std::move(dogrulayici);
}

bool kullaniciya_ozel_ac(QFile& dosya, QIODevice::OpenMode kip)
{
#ifdef Q_OS_UNIX
    // Created with the user's permissions only, whatever the umask lets through.
    if (!dosya.open(kip, platform_ic::YALNIZ_KULLANICI))
        return false;
    // The permissions given to open apply only to a file it creates; one that was already there
    // keeps its own until this step.
    if (dosya.permissions() & platform_ic::BASKALARI)
        dosya.setPermissions(platform_ic::YALNIZ_KULLANICI);
    return true;
#else
    return dosya.open(kip);
#endif
}

bool kullaniciya_ozel_klasor(const QString& yol)
{
#ifdef Q_OS_UNIX
    // Made absolute and freed of "..", so that the loop builds real prefixes: /home/a/../b gives
    // /home and then /home/b.
    const QString tam = QDir::cleanPath(QDir(yol).absolutePath());
    // Each missing folder on the way is made for the user alone at once: a folder made
    // wider first and narrowed afterwards would let someone else put a file into it in
    // between.
    const QStringList parcalar = tam.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString ara;
    for (const QString& p : parcalar) {
        ara += QLatin1Char('/') + p;
        const QByteArray ad = QFile::encodeName(ara);
        // Only a folder made here gets the chmod; existing ones on the way are left alone. Under a
        // umask of 0100, mkdir would give 0600, a folder its owner could not enter.
        if (::mkdir(ad.constData(), 0700) == 0)
            ::chmod(ad.constData(), 0700);   // a umask may have taken even the user's own bits
        else if (errno != EEXIST)
            return false;
    }
    // EEXIST is also reported for a plain file, so whether a folder is really there is settled
    // here. A folder of another user is accepted with its permissions unchanged.
    struct stat st {};
    const QByteArray ad = QFile::encodeName(tam);
    if (::stat(ad.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // The program's own folder left wider by an earlier version is narrowed too.
    if ((st.st_mode & 0777) != 0700 && st.st_uid == ::geteuid())
        return ::chmod(ad.constData(), 0700) == 0;
    return true;
#else
    return QDir().mkpath(yol);
#endif
}

bool kullaniciya_ozel_yap(const QString& yol, bool olustur)
{
#ifdef Q_OS_UNIX
    QFile dosya(yol);
    if (!dosya.exists()) {
        if (!olustur)
            return false;
        const QFileInfo bilgi(yol);
        if (!bilgi.absoluteDir().exists() && !kullaniciya_ozel_klasor(bilgi.absolutePath()))
            return false;
        // NewOnly fails if the file has appeared since the check above, so a file written by
        // someone else in between is never emptied.
        if (dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly, platform_ic::YALNIZ_KULLANICI))
            return true;
        // Still missing means that creating it failed for another reason, such as a read-only
        // folder.
        if (!dosya.exists())
            return false;
        // Made in the meantime: narrowed like any other.
    }
    if (dosya.permissions() & platform_ic::BASKALARI)
        return dosya.setPermissions(platform_ic::YALNIZ_KULLANICI);
    return true;
#else
    Q_UNUSED(olustur);
    return QFileInfo::exists(yol);
#endif
}

bool kullaniciya_ozel_yaz(const QString& yol, const QByteArray& veri)
{
    const QFileInfo bilgi(yol);
    // Only a missing folder is made private; an existing one keeps its permissions.
    if (!bilgi.absoluteDir().exists() && !kullaniciya_ozel_klasor(bilgi.absolutePath()))
        return false;
    // The temporary file becomes the file only at commit, by a rename: a kill before it
    // leaves the old file, one after it the new.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return false;
#ifdef Q_OS_UNIX
    // QSaveFile makes its temporary file under the umask when there is no file yet (it copies
    // the permissions of one that exists): narrowed before its first byte.
    if (!dosya.setPermissions(platform_ic::YALNIZ_KULLANICI)) {
        // Nothing has reached the old file yet, so giving up here leaves it as it was.
        dosya.cancelWriting();
        return false;
    }
#endif
    // A short write skips the commit, and the destructor then discards the temporary file, leaving
    // the old one in place.
    return dosya.write(veri) == veri.size() && dosya.commit();
}

} // namespace platform
