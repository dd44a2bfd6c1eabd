/*
 * Collects failures as JSON records in a bounded in-memory ring, copies each one to a log file and
 * tells registered listeners. Once kur has put its handlers in place, critical Qt messages and
 * unhandled exceptions arrive by themselves; other code calls kaydet directly. All these routes
 * end in kaydet, which builds, stores and writes the record under one lock and calls the listeners
 * after releasing it. The ring holds the state that later calls list, count and mark as reported,
 * while the file is not read back here. A separate part describes the machine and screen as an
 * ordered list, using two provider functions guarded by their own lock.
 */
#include "hata_kaydi.h"

#include "ceviri.h"
#include "gorunum_olcegi.h"
#include "json_satiri.h"
#include "platform.h"
#include "saat.h"
#include "surum.h"
#include "teslim.h"
#include "yerel_ayarlar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QStyleHints>
#include <QSysInfo>
#include <QThread>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <vector>

#if __has_include(<execinfo.h>) && __has_include(<dlfcn.h>)
#include <dlfcn.h>
#include <execinfo.h>
// Stack reading needs both headers: backtrace collects the addresses and dladdr names them.
// Without this macro su_anki_yigin gives an empty text and callers carry on.
#define HATA_KAYDI_YIGIN 1
#endif
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define HATA_KAYDI_CXXABI 1
#endif
#if __has_include(<gnu/libc-version.h>)
#include <gnu/libc-version.h>
#endif
#if __has_include(<pthread.h>)
#include <pthread.h>
#endif

namespace hata_kaydi_ic {

// The two mutexes are not held together anywhere here, so there is no lock order to keep. Code
// that comes to need both must introduce one.
struct Durum {
    std::mutex kilit;                       // ring, file, user name, listeners
    std::deque<QJsonObject> halka;
    std::optional<QString> kullanici;
    // A vector, not a QList: the copy taken under the lock must not share storage with the
    // list that another thread appends to.
    std::vector<hata_kaydi::Dinleyici> dinleyiciler;
    // Runs inside kaydet while `kilit` is held, so it must not call a function that takes that
    // lock.
    std::function<void()> kanca;            // tests only

    // Guards the two providers below. It is held just long enough to set or copy them, not while
    // they run.
    std::mutex saglayici_kilidi;
    std::function<QString()> cizici;
    std::function<QString()> olcek_secimi;
};

// Never destroyed: a thread still recording while the program ends must find it intact.
Durum& durum()
{
    // Initialisation of a function-local static is thread-safe, so the first callers may come from
    // several threads at once.
    static Durum* d = new Durum;
    return *d;
}

// True while this thread is inside `kaydet`. A Qt message raised meanwhile (by the file
// code, or by a listener) is printed but not recorded: recording it would wait for the
// lock this thread already holds, or loop.
thread_local bool kayit_icinde = false;

// Goes from false to true once, in kur, and is not reset.
std::atomic<bool> kuruldu{false};
// Until kur stores a value this is the id of no thread, which equals no running thread.
std::atomic<std::thread::id> ana_is_parcacigi{};
std::atomic<bool> sonlandiriliyor{false};
// The handlers that were in place before kur. Ours pass on to them, so earlier behaviour is kept
// after recording.
QtMessageHandler onceki_mesaj_isleyici = nullptr;
std::terminate_handler onceki_sonlandirici = nullptr;

// kayit_satiri writes exactly these keys. A field added to the record in kaydet reaches the file
// only when it is listed here too.
const char* const ALAN_SIRASI[] = {"zaman", "tur", "ozet", "ayrinti", "ekran",
                                   "surum", "kullanici_adi", "bildirildi"};

// The first `n` characters, counting a surrogate pair as one character.
QString ilk_karakterler(const QString& s, int n)
{
    // `i` counts UTF-16 units and `karakter` counts characters. For a letter, a surrogate pair and
    // a letter with n = 2, `i` goes 0, 1, 3 and the first three units are returned, so the pair is
    // not cut in half. A lone surrogate counts as one character.
    int karakter = 0;
    int i = 0;
    while (i < s.size() && karakter < n) {
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            i += 2;
        else
            i += 1;
        ++karakter;
    }
    return s.left(i);
}

// One line in the fixed key order; the shared ordered writer keeps non-ASCII text as it is.
QByteArray kayit_satiri(const QJsonObject& k)
{
    SiraliJson j;
    for (const char* alan : ALAN_SIRASI)
        j.ekle(QString::fromLatin1(alan), k.value(QLatin1String(alan)));
    return j.satir();
}

// The caller holds `kilit`, which keeps the size check, the removal and the append of two threads
// from mixing. A file that cannot be opened is passed over silently, because the record is already
// in the ring.
void dosyaya_ekle(const QByteArray& satir)
{
#ifdef Q_OS_WIN
    // The file is opened without QIODevice::Text, so the platform's line end has to be written out
    // here.
    static const QByteArray SATIR_SONU("\r\n");
#else
    static const QByteArray SATIR_SONU("\n");
#endif
    const QString yol = hata_kaydi::dosya();
    const QFileInfo bilgi(yol);
    // The size is checked before the append, so the file may pass the limit by the last record
    // written. The next record then deletes it and starts a new one; no older copy is kept.
    if (bilgi.isFile() && bilgi.size() > hata_kaydi::AZAMI_DOSYA_BAYT)
        QFile::remove(yol);
    QFile f(yol);
    // Records may name customers and amounts: the user's alone.
    if (!platform::kullaniciya_ozel_ac(f, QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(satir + SATIR_SONU);
}

QString tur_adi(const std::type_info* tur)
{
    if (!tur)
        return QStringLiteral("?");
#ifdef HATA_KAYDI_CXXABI
    int durum_kodu = 0;
    // The demangled name is allocated with malloc, so it must be released with free. On failure
    // the result is null and the raw name is returned below.
    char* ad = abi::__cxa_demangle(tur->name(), nullptr, nullptr, &durum_kodu);
    if (ad) {
        const QString s = QString::fromUtf8(ad);
        std::free(ad);
        return s;
    }
#endif
    return QString::fromUtf8(tur->name());
}

QString is_parcacigi_adi()
{
    // A thread not started by Qt still gets a QThread object here, but one without a name, so the
    // system's thread name is tried next.
    if (QThread* t = QThread::currentThread(); t && !t->objectName().isEmpty())
        return t->objectName();
#if defined(__GLIBC__)
    // glibc wants room for at least 16 bytes, the end mark included, and otherwise returns an
    // error.
    char ad[64] = {};
    if (pthread_getname_np(pthread_self(), ad, sizeof ad) == 0 && ad[0])
        return QString::fromLocal8Bit(ad);
#endif
    return QStringLiteral("?");
}

bool ana_is_parcacigi_mi()
{
    // With an application object its thread decides. Before it is created or after it is gone, the
    // thread that called kur counts as the main one.
    if (QCoreApplication* u = QCoreApplication::instance())
        return QThread::currentThread() == u->thread();
    return std::this_thread::get_id() == ana_is_parcacigi.load();
}

void yazdir(const QString& metin)
{
    const QByteArray s = metin.toUtf8();
    std::fprintf(stderr, "%s\n", s.constData());
    // Flushed because the process may abort right after this line.
    std::fflush(stderr);
}

void mesaj_isleyici(QtMsgType tur, const QMessageLogContext& baglam, const QString& mesaj)
{
    // Recording comes before the message is passed on, since the earlier handler may not return
    // and Qt ends the program after a fatal message.
    if ((tur == QtCriticalMsg || tur == QtFatalMsg) && !kayit_icinde) {
        // Qt names the file only where the caller was built with QT_MESSAGELOGCONTEXT,
        // which the project sets for every build type.
        QString yer;
        // `yer` becomes the record's detail, as in "ana.cpp:42", and stays empty when Qt gives no
        // file.
        if (baglam.file && *baglam.file)
            yer = QStringLiteral("%1:%2").arg(QString::fromUtf8(baglam.file)).arg(baglam.line);
        hata_kaydi::kaydet(hata_kaydi::QT_MESAJI, mesaj, yer);
    }
    // Debug, information and warning messages are printed as before, never recorded.
    if (onceki_mesaj_isleyici)
        onceki_mesaj_isleyici(tur, baglam, mesaj);
    else
        yazdir(qFormatLogMessage(tur, baglam, mesaj));
}

// std::terminate: an error left a thread function, a noexcept function or main. GCC does
// not unwind before calling it, so the stack read here still shows where it was thrown.
[[noreturn]] void sonlandirici()
{
    // The first entry records. If recording itself ends in std::terminate, or a second thread
    // fails meanwhile, the exchange returns true and the handler goes straight on to ending the
    // program.
    if (!sonlandiriliyor.exchange(true)) {
        // Null when std::terminate was called with no exception active; then nothing is recorded.
        if (std::exception_ptr hata = std::current_exception()) {
            // The 1 leaves this handler itself out of the stack.
            const QString yigin = QStringLiteral("Yığın:\n") + hata_kaydi::su_anki_yigin(1);
            if (ana_is_parcacigi_mi())
                hata_kaydi::yakalanmamis_istisna(hata, yigin);
            else
                hata_kaydi::is_parcacigi_istisnasi(hata, yigin);
        }
    }
    if (onceki_sonlandirici)
        onceki_sonlandirici();
    // A terminate handler must not return, so this stands behind an earlier handler that is absent
    // or comes back.
    std::abort();
}

QString calisma_ortami()
{
    QString s;
#if defined(__clang__)
    s = QStringLiteral("Clang " __clang_version__);
#elif defined(__GNUC__)
    s = QStringLiteral("GCC " __VERSION__);
#elif defined(_MSC_VER)
    s = QStringLiteral("MSVC %1").arg(_MSC_FULL_VER);
#endif
    // Takes the two-digit year from the standard's number: 202002 / 100 = 2020, and 2020 % 100 =
    // 20, giving "C++20".
    s += QStringLiteral(" · C++%1").arg((__cplusplus / 100) % 100);
#if __has_include(<gnu/libc-version.h>)
    s += QStringLiteral(" · glibc ") + QString::fromLatin1(gnu_get_libc_version());
#endif
    return s.trimmed();
}

QString isletim_sistemi()
{
    if (QSysInfo::productType() == QLatin1String("windows"))
        return QStringLiteral("Windows ") + QSysInfo::productVersion();
    // Qt gives the kernel type in lower case, so "linux" is shown as "Linux" followed by the
    // kernel version. The empty check keeps at(0) within the text.
    QString cekirdek = QSysInfo::kernelType();
    if (!cekirdek.isEmpty())
        cekirdek[0] = cekirdek.at(0).toUpper();
    return (cekirdek + QLatin1Char(' ') + QSysInfo::kernelVersion()).trimmed();
}

QString boyut(int g, int y)
{
    return QStringLiteral("%1x%2").arg(g).arg(y);
}

// Turns Qt's scaled size back into unscaled pixels, dropping fractions: 1536x864 with a factor of
// 1.25 gives 1920x1080.
QString olceklenmemis(const QSize& s, double carpan)
{
    return boyut(int(s.width() * carpan), int(s.height() * carpan));
}

// Called outside the log's lock, with a copy of the list, so that a listener may log.
void dinleyicilere_bildir(const std::vector<hata_kaydi::Dinleyici>& dinleyiciler, const std::optional<QJsonObject>& kayit)
{
    for (const hata_kaydi::Dinleyici& dinleyici : dinleyiciler) {
        try {
            if (dinleyici)
                dinleyici(kayit);
        } catch (...) {
            // One broken listener must not stop the others or the caller.
        }
    }
}

} // namespace hata_kaydi_ic

namespace hata_kaydi {

using namespace hata_kaydi_ic;

// Call it from the main thread, whose id is kept for the time when no application object exists.
void kur()
{
    bool beklenen = false;
    // A second call must do nothing: it would save our own handlers as the earlier ones, and each
    // would then call itself without end.
    if (!hata_kaydi_ic::kuruldu.compare_exchange_strong(beklenen, true))
        return;
    ana_is_parcacigi.store(std::this_thread::get_id());
    onceki_sonlandirici = std::set_terminate(sonlandirici);
    onceki_mesaj_isleyici = qInstallMessageHandler(mesaj_isleyici);
}

bool kuruldu_mu()
{
    return hata_kaydi_ic::kuruldu.load();
}

QJsonObject kaydet(const QString& tur, const QString& ozet, const QString& ayrinti, const QString& ekran)
{
    Durum& d = durum();
    // Puts back the value it found rather than false, so a kaydet called from a listener does not
    // clear the flag while the outer call is still running. Being declared before the lock's
    // block, it also covers the listener calls.
    struct Bayrak {
        bool onceden = kayit_icinde;
        Bayrak() { kayit_icinde = true; }
        ~Bayrak() { kayit_icinde = onceden; }
    } bayrak;
    QJsonObject kayit;
    std::vector<Dinleyici> dinleyiciler;
    {
        // The time is taken under the lock, so records enter the ring in the order in which they
        // were stamped.
        std::lock_guard<std::mutex> k(d.kilit);
        kayit.insert(QStringLiteral("zaman"), saat::simdi().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        kayit.insert(QStringLiteral("tur"), tur);
        // A failure's text is composed for display; the log and the report sent from it
        // keep the plain text.
        kayit.insert(QStringLiteral("ozet"), ilk_karakterler(ceviri::yonsuz(ozet).trimmed(), OZET_SINIRI));
        kayit.insert(QStringLiteral("ayrinti"), ilk_karakterler(ceviri::yonsuz(ayrinti).trimmed(), AYRINTI_SINIRI));
        kayit.insert(QStringLiteral("ekran"), ekran);
        kayit.insert(QStringLiteral("surum"), SURUM);
        // JSON null when no user is known, which differs from an empty name.
        kayit.insert(QStringLiteral("kullanici_adi"), d.kullanici ? QJsonValue(*d.kullanici) : QJsonValue());
        kayit.insert(QStringLiteral("bildirildi"), false);

        d.halka.push_back(kayit);
        // The oldest records go first once the ring holds more than AZAMI_KAYIT.
        while (int(d.halka.size()) > AZAMI_KAYIT)
            d.halka.pop_front();
        try {
            dosyaya_ekle(kayit_satiri(kayit));
        } catch (...) {
            // The file is a copy for people; the record lives on in memory.
        }
        if (d.kanca)
            d.kanca();
        // Listeners added after this copy hear of the next record, not this one.
        dinleyiciler = d.dinleyiciler;
    }
    hata_kaydi_ic::dinleyicilere_bildir(dinleyiciler, kayit);
    return kayit;
}

// Adds a field to a record already in the ring; the line in the file stays as written. The match
// is on the whole content, so pass the object kaydet returned. The search runs from the newest
// end, where a fresh record is, and does nothing when the record has already left the ring.
void bellekteki_kayda_ekle(const QJsonObject& kayit, const QString& anahtar, const QJsonValue& deger)
{
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    for (auto it = d.halka.rbegin(); it != d.halka.rend(); ++it) {
        if (*it == kayit) {
            it->insert(anahtar, deger);
            return;
        }
    }
}

// An absent or empty name clears the user. Records made earlier keep the name they were given.
void kullaniciyi_bildir(const std::optional<QString>& kullanici_adi)
{
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    if (kullanici_adi && !kullanici_adi->isEmpty())
        d.kullanici = *kullanici_adi;
    else
        d.kullanici.reset();
}

// Gives copies, newest first, so the caller can use them without the lock and changing them does
// not touch the ring.
QList<QJsonObject> kayitlar()
{
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    QList<QJsonObject> liste;
    liste.reserve(int(d.halka.size()));
    for (auto it = d.halka.rbegin(); it != d.halka.rend(); ++it)
        liste.append(*it);
    return liste;
}

// Types in ROZETSIZ_TURLER are left out of the count, though they are recorded and listed like the
// others.
int bildirilmemis_sayisi()
{
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    int n = 0;
    for (const QJsonObject& kayit : d.halka)
        if (!kayit.value(QStringLiteral("bildirildi")).toBool()
            && !ROZETSIZ_TURLER.contains(kayit.value(QStringLiteral("tur")).toString()))
            ++n;
    return n;
}

// Marks everything in the ring at this moment, including records that came after a caller last
// listed them; the overload below marks a given list. Log file lines are not rewritten.
void bildirildi_isaretle()
{
    Durum& d = durum();
    std::vector<Dinleyici> dinleyiciler;
    {
        std::lock_guard<std::mutex> k(d.kilit);
        for (QJsonObject& kayit : d.halka)
            kayit.insert(QStringLiteral("bildirildi"), true);
        dinleyiciler = d.dinleyiciler;
    }
    // An empty optional tells listeners that marks changed and there is no new record.
    hata_kaydi_ic::dinleyicilere_bildir(dinleyiciler, std::nullopt);
}

void bildirildi_isaretle(const QList<QJsonObject>& gonderilenler)
{
    // A record is known by its content, its mark and what was added later left out. Of
    // equal records the oldest ones are those that were listed: later ones came after.
    auto icerik = [](QJsonObject k) {
        k.remove(QStringLiteral("bildirildi"));
        k.remove(QStringLiteral("sure_ms"));
        return k;
    };
    Durum& d = durum();
    std::vector<Dinleyici> dinleyiciler;
    {
        std::lock_guard<std::mutex> k(d.kilit);
        // Lets each ring record answer for one sent record. With three equal records in the ring
        // and two of them sent, the first two are marked and the third stays unreported. Without
        // it both searches would stop at the first.
        std::vector<bool> alindi(d.halka.size(), false);
        for (const QJsonObject& gonderilen : gonderilenler) {
            const QJsonObject aranan = icerik(gonderilen);
            for (size_t i = 0; i < d.halka.size(); ++i) {
                if (!alindi[i] && icerik(d.halka[i]) == aranan) {
                    alindi[i] = true;
                    d.halka[i].insert(QStringLiteral("bildirildi"), true);
                    break;
                }
            }
        }
        dinleyiciler = d.dinleyiciler;
    }
    hata_kaydi_ic::dinleyicilere_bildir(dinleyiciler, std::nullopt);
}

// The file is removed under the same lock as the ring is cleared, so no record can land between
// the two steps. The user name and the listeners stay.
void temizle()
{
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    d.halka.clear();
    QFile::remove(dosya());
}

// The listener runs on whichever thread makes the record or changes the marks. There is no way to
// remove it, so whatever it captures must stay valid until the program ends.
void dinleyici_ekle(Dinleyici dinleyici)
{
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    d.dinleyiciler.push_back(std::move(dinleyici));
}

void dinleyici_ekle(QObject* sahip, Dinleyici dinleyici)
{
    const Teslim teslim(sahip);
    // The stored wrapper does not call the listener itself. It gives `teslim` a closure holding
    // its own copies of the listener and the record, since `kayit` is a reference that may be gone
    // when the closure runs.
    dinleyici_ekle([teslim, dinleyici = std::move(dinleyici)](const std::optional<QJsonObject>& kayit) {
        teslim.gonder([dinleyici, kayit] { dinleyici(kayit); });
    });
}

// Falls back to the home folder when the platform names no data folder. That folder is returned as
// it is, without being made private.
QString klasor()
{
    QString yol = platform::uygulama_veri_klasoru();
    if (yol.isEmpty())
        return QDir::homePath();
    platform::kullaniciya_ozel_klasor(yol);
    return yol;
}

QString dosya()
{
    return QDir(klasor()).filePath(QStringLiteral("hatalar.log"));
}

void cizici_saglayicisi_ayarla(std::function<QString()> saglayici)
{
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.saglayici_kilidi);
    d.cizici = std::move(saglayici);
}

void olcek_secimi_saglayicisi_ayarla(std::function<QString()> saglayici)
{
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.saglayici_kilidi);
    d.olcek_secimi = std::move(saglayici);
}

// Gives the facts in a fixed order as key and value pairs. The list may be shorter than usual, so
// readers must not count on a later key being present.
Ortam ortam()
{
    Ortam o;
    o.append({QStringLiteral("uygulama"), UYGULAMA_ADI});
    o.append({QStringLiteral("surum"), SURUM});
    o.append({QStringLiteral("isletim_sistemi"), isletim_sistemi()});
    o.append({CALISMA_ORTAMI_ANAHTARI, calisma_ortami()});
    o.append({QStringLiteral("mimari"), QSysInfo::currentCpuArchitecture()});
    o.append({QStringLiteral("qt"), QString::fromLatin1(qVersion())});

    // From here on each fact needs the one before; the first that cannot be had ends the
    // snapshot. Screens and the style belong to the UI thread: elsewhere (a report sent from
    // a background job) the snapshot ends here.
    try {
        auto* uygulama = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!uygulama || QThread::currentThread() != uygulama->thread())
            return o;
        std::function<QString()> cizici, olcek_secimi;
        {
            // The providers are copied under the lock and called after it, so a provider may take
            // its time or set a new one without blocking itself.
            Durum& d = durum();
            std::lock_guard<std::mutex> k(d.saglayici_kilidi);
            cizici = d.cizici;
            olcek_secimi = d.olcek_secimi;
        }
        QString cizici_adi = cizici ? cizici() : QString();
        o.append({QStringLiteral("cizici"), cizici_adi.isEmpty() ? QStringLiteral("?") : cizici_adi});
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        switch (QGuiApplication::styleHints()->colorScheme()) {
        case Qt::ColorScheme::Light:
            o.append({QStringLiteral("renk_temasi"), QStringLiteral("aydinlik")});
            break;
        case Qt::ColorScheme::Dark:
            o.append({QStringLiteral("renk_temasi"), QStringLiteral("KOYU")});
            break;
        default:
            o.append({QStringLiteral("renk_temasi"), QStringLiteral("bilinmiyor")});
        }
#endif
        QScreen* ekran = QGuiApplication::primaryScreen();
        if (!ekran)
            return o;
        // Qt reports sizes in pixels already divided by QT_SCALE_FACTOR; the screen and its
        // available area are given unscaled, the area the window really gets scaled.
        const QString carpan_metni = qEnvironmentVariable("QT_SCALE_FACTOR");
        bool sayi = false;
        // A missing, non-numeric, zero or negative factor counts as 1, which leaves the sizes
        // below as Qt reports them.
        double carpan = carpan_metni.trimmed().toDouble(&sayi);
        if (!sayi || carpan <= 0)
            carpan = 1.0;
        o.append({QStringLiteral("ekran"), olceklenmemis(ekran->size(), carpan)});
        o.append({QStringLiteral("kullanilabilir"), olceklenmemis(ekran->availableSize(), carpan)});
        // Six significant digits without trailing zeros: 1.25 gives "1.25x" and 2.0 gives "2x".
        o.append({QStringLiteral("olcekleme"), QString::number(ekran->devicePixelRatio(), 'g', 6) + QLatin1Char('x')});
        o.append({QStringLiteral("mantiksal_dpi"), qint64(std::nearbyint(ekran->logicalDotsPerInch()))});
        o.append({QStringLiteral("ekran_sayisi"), qint64(QGuiApplication::screens().size())});
        // The provider's answer wins when one is set; otherwise the stored setting is read. An
        // empty result from either is reported as "otomatik".
        QString secim = olcek_secimi
            ? olcek_secimi()
            : yerel_ayarlar::metin(OLCEK_ALANI, QString::fromLatin1(anahtar::GORUNUM_OLCEGI)).value_or(QString());
        o.append({QStringLiteral("olcek_secimi"), secim.isEmpty() ? QStringLiteral("otomatik") : secim});
        o.append({QStringLiteral("olcek_carpani"), carpan_metni.isEmpty() ? QStringLiteral("1.000") : carpan_metni});
        // Left in Qt's scaled units, because the layout's design size compared with it below is in
        // those units too.
        const QSize alan = ekran->availableSize();
        o.append({QStringLiteral("olcege_gore_alan"), boyut(alan.width(), alan.height())});
        o.append({QStringLiteral("yerlesim_istegi"), boyut(gorunum_olcegi::TASARIM_GENISLIGI, gorunum_olcegi::TASARIM_YUKSEKLIGI)});
        o.append({QStringLiteral("sigiyor_mu"), alan.width() >= gorunum_olcegi::TASARIM_GENISLIGI ? QStringLiteral("evet") : QStringLiteral("HAYIR")});
    } catch (...) {
        // What was gathered stays.
    }
    return o;
}

// Keeps the order of the list, which suits a line meant for reading.
QByteArray ortam_satiri(const Ortam& o)
{
    SiraliJson j;
    for (const auto& [anahtar, deger] : o)
        j.ekle(anahtar, deger);
    return j.satir();
}

// QJsonObject sorts its keys, so the order of the list is lost here, and a repeated key would keep
// its last value.
QJsonObject ortam_nesnesi(const Ortam& o)
{
    QJsonObject j;
    for (const auto& [anahtar, deger] : o)
        j.insert(anahtar, deger);
    return j;
}

QString istisna_turu(std::exception_ptr hata)
{
    if (!hata)
        return QStringLiteral("?");
    try {
        // An exception_ptr cannot be looked into directly; rethrowing it and catching it again is
        // the way to reach its type.
        std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        // typeid on a reference to a polymorphic class gives the type actually thrown, so a
        // std::runtime_error is not reported as std::exception.
        return tur_adi(&typeid(e));
    } catch (...) {
#ifdef HATA_KAYDI_CXXABI
        return tur_adi(abi::__cxa_current_exception_type());
#else
        return QStringLiteral("?");
#endif
    }
}

// Gives an empty text for a null pointer or a thrown value that is not a std::exception. The text
// of what() is read as UTF-8.
QString istisna_mesaji(std::exception_ptr hata)
{
    if (!hata)
        return {};
    try {
        std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what()).trimmed();
    } catch (...) {
        return {};
    }
}

// Gives "std::runtime_error: disk full" when there is a message, and just the type, such as "int",
// when there is none.
QString istisna_ozeti(std::exception_ptr hata)
{
    const QString ad = istisna_turu(hata);
    const QString mesaj = istisna_mesaji(hata);
    return mesaj.isEmpty() ? ad : ad + QStringLiteral(": ") + mesaj;
}

QJsonObject yakalanmamis_istisna(std::exception_ptr hata, const QString& baglam)
{
    const QString ozet = istisna_ozeti(hata);
    const QString ayrinti = baglam.isEmpty() ? ozet : ozet + QStringLiteral("\n\n") + baglam;
    // Printed here because kaydet does not print; doing it first leaves a trace on stderr even if
    // recording fails.
    yazdir(QStringLiteral("Yakalanmamış hata: ") + ayrinti);
    return kaydet(ISTISNA, ozet, ayrinti);
}

// Call it on the thread that failed, since the name in the detail is that of the current thread.
// Any failure in here is swallowed and gives an empty object, so it throws nothing back into a
// thread that is already handling an error.
QJsonObject is_parcacigi_istisnasi(std::exception_ptr hata, const QString& baglam)
{
    try {
        const QString ozet = istisna_ozeti(hata);
        QString ayrinti = QStringLiteral("İş parçacığı: ") + is_parcacigi_adi() + QStringLiteral("\n\n") + ozet;
        if (!baglam.isEmpty())
            ayrinti += QStringLiteral("\n\n") + baglam;
        return kaydet(IS_PARCACIGI_ISTISNASI, ozet, ayrinti);
    } catch (...) {
        return {};
    }
}

QString yigin_metni(void* const* adresler, int adet)
{
    QStringList satirlar;
#ifdef HATA_KAYDI_YIGIN
    for (int i = 0; i < adet; ++i) {
        // A return address points after the call; one byte back lies inside the caller.
        void* adres = static_cast<char*>(adresler[i]) - 1;
        Dl_info bilgi{};
        QString satir = QStringLiteral("#%1 ").arg(i);
        // dladdr finds the module and, where it can, the nearest symbol. The line falls back in
        // steps: symbol with offset and module, then module with offset, then the bare address.
        if (dladdr(adres, &bilgi) && bilgi.dli_fname) {
            const QString modul = QFileInfo(QString::fromLocal8Bit(bilgi.dli_fname)).fileName();
            if (bilgi.dli_sname) {
                QString ad = QString::fromLatin1(bilgi.dli_sname);
#ifdef HATA_KAYDI_CXXABI
                int durum_kodu = 0;
                if (char* c = abi::__cxa_demangle(bilgi.dli_sname, nullptr, nullptr, &durum_kodu)) {
                    ad = QString::fromUtf8(c);
                    std::free(c);
                }
#endif
                // The offset is measured from the original return address, not from the one moved
                // back for the lookup.
                const auto fark = static_cast<char*>(adresler[i]) - static_cast<char*>(bilgi.dli_saddr);
                satir += QStringLiteral("%1+0x%2 (%3)").arg(ad).arg(qulonglong(fark), 0, 16).arg(modul);
            } else {
                const auto fark = static_cast<char*>(adresler[i]) - static_cast<char*>(bilgi.dli_fbase);
                satir += QStringLiteral("%1+0x%2").arg(modul).arg(qulonglong(fark), 0, 16);
            }
        } else {
            satir += QStringLiteral("0x%1").arg(quintptr(adresler[i]), 0, 16);
        }
        satirlar << satir;
    }
#else
    Q_UNUSED(adresler);
    Q_UNUSED(adet);
#endif
    return satirlar.join(QLatin1Char('\n'));
}

QString su_anki_yigin(int atla)
{
#ifdef HATA_KAYDI_YIGIN
    void* adresler[64];
    const int n = backtrace(adresler, 64);
    // Leaves out this function's own frame and `atla` more. With 10 addresses and atla = 1,
    // printing starts at index 2 and 8 lines remain. The minimum keeps the start within the array
    // when the stack is shorter, and the result is then empty.
    const int bas = std::min(n, 1 + atla);
    return yigin_metni(adresler + bas, n - bas);
#else
    Q_UNUSED(atla);
    return {};
#endif
}

// An empty function removes the hook. Setting it waits for a kaydet that is in its locked part, so
// the hook is not replaced while it runs.
void kilit_kancasi_ayarla(std::function<void()> kanca)
{
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    d.kanca = std::move(kanca);
}

} // namespace hata_kaydi
