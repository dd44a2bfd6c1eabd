#pragma once
// The program's own log of failures. The packaged program has no console, so whatever
// nobody catches would leave no trace: three hooks catch what escapes (see `kur` and the
// application class of the toolkit), and any part of the program records a failure of its
// own with `kaydet`. The last records stay in memory for the error-report window; every
// record also goes as one JSON line into "hatalar.log" for people and support.
//
// Thread-safe: any thread may record. Listeners run on the recording thread.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

class QObject;

namespace hata_kaydi {

// Kinds of record.
inline const QString ISTISNA = QStringLiteral("İstisna");                          // uncaught, UI thread
inline const QString IS_PARCACIGI_ISTISNASI = QStringLiteral("İstisna (iş parçacığı)");  // uncaught, other thread
inline const QString QT_MESAJI = QStringLiteral("Qt");                              // Qt critical / fatal
inline const QString DONMA = QStringLiteral("Donma");                               // freeze
inline const QString HATA = QStringLiteral("hata");                                 // reported by the program

// Kinds that do not light the error button.
inline const QStringList ROZETSIZ_TURLER{DONMA};

inline constexpr int AZAMI_KAYIT = 50;                 // records kept in memory
inline constexpr qint64 AZAMI_DOSYA_BAYT = 512000;     // a larger file is restarted
inline constexpr int OZET_SINIRI = 300;                // characters (Unicode, not UTF-16 units)
inline constexpr int AYRINTI_SINIRI = 8000;

// Key of the environment snapshot that carries the C++ runtime (compiler and library).
inline const QString CALISMA_ORTAMI_ANAHTARI = QStringLiteral("cpp_surumu");

// Called with each new record, and with nothing after `bildirildi_isaretle`.
using Dinleyici = std::function<void(const std::optional<QJsonObject>&)>;

// Installs the terminate handler (uncaught errors that end a thread or the program) and the
// Qt message handler, once per run; later calls do nothing. The thread that calls it first
// counts as the UI thread. Event handlers are covered by the application class (Uygulama).
void kur();
bool kuruldu_mu();

// Builds the record (keys: zaman, tur, ozet, ayrinti, ekran, surum, kullanici_adi,
// bildirildi), keeps it in memory, appends it to the file, tells every listener and returns
// it. Never fails: a file that cannot be written is skipped, a failing listener ignored.
QJsonObject kaydet(const QString& tur, const QString& ozet, const QString& ayrinti = {},
                   const QString& ekran = {});

// Adds a key to a record kept in memory (the newest equal one); the file keeps what was
// written. The freeze watchdog adds `sure_ms` this way.
void bellekteki_kayda_ekle(const QJsonObject& kayit, const QString& anahtar, const QJsonValue& deger);

// The user name stamped on later records; nothing or an empty name means nobody.
void kullaniciyi_bildir(const std::optional<QString>& kullanici_adi);

// The records of this run, newest first.
QList<QJsonObject> kayitlar();
// Records not yet reported, freezes not counted.
int bildirilmemis_sayisi();
// After a successful report: every record in memory counts as reported (the file keeps
// what it says); listeners are called with nothing.
void bildirildi_isaretle();
// After a report of these records (as `kayitlar` gave them): only they count as reported; a
// record logged since, even one with the same texts in the same second, stays unreported.
// Listeners are called with nothing.
void bildirildi_isaretle(const QList<QJsonObject>& gonderilenler);
// Empties the memory and deletes the file; no listener is called.
void temizle();

// Listeners stay for the rest of the run.
void dinleyici_ekle(Dinleyici dinleyici);
// A listener that belongs to an object: it runs on that object's thread (queued) and is
// dropped once the object is gone. Call on the object's thread.
void dinleyici_ekle(QObject* sahip, Dinleyici dinleyici);

// The log folder (created when missing) and the path of "hatalar.log" in it.
QString klasor();
QString dosya();

// Environment snapshot, keys in a fixed order; never fails (gathering stops at the first
// fact that cannot be had).
using Ortam = QList<QPair<QString, QJsonValue>>;
Ortam ortam();
// The snapshot as one ordered JSON line, and as an object (for a request body).
QByteArray ortam_satiri(const Ortam& o);
QJsonObject ortam_nesnesi(const Ortam& o);
// Facts of the snapshot that belong to other modules. The application class sets the
// style's name; the start-up gives the stored display-scale choice (without it the stored
// text is shown as it is, "otomatik" when none).
void cizici_saglayicisi_ayarla(std::function<QString()> saglayici);
void olcek_secimi_saglayicisi_ayarla(std::function<QString()> saglayici);

// --- Uncaught failures -----------------------------------------------------------------
// "type name: message" of a failure ("std::runtime_error: ..."); the type name alone when
// the message is empty.
QString istisna_ozeti(std::exception_ptr hata);
// The failure's type name ("DurumHatasi", "std::runtime_error") and its message.
QString istisna_turu(std::exception_ptr hata);
QString istisna_mesaji(std::exception_ptr hata);
// Records a failure that nothing caught on the UI thread ("İstisna") and prints it to the
// standard error output. `baglam` goes into the detail after the error text.
QJsonObject yakalanmamis_istisna(std::exception_ptr hata, const QString& baglam = {});
// Records a failure that ended a thread's work ("İstisna (iş parçacığı)"); never fails.
QJsonObject is_parcacigi_istisnasi(std::exception_ptr hata, const QString& baglam = {});

// Thread entry guard: runs `islev`; a failure escaping it is recorded as a thread's
// uncaught error and the thread goes on (it does not end the program).
template <typename Islev>
void korumali(Islev&& islev) noexcept
{
    try {
        std::forward<Islev>(islev)();
    } catch (...) {
        is_parcacigi_istisnasi(std::current_exception());
    }
}

// --- Call stacks -------------------------------------------------------------------------
// One line per return address: index, function (demangled when the module exports it),
// offset and module. Empty where the platform cannot tell.
QString yigin_metni(void* const* adresler, int adet);
// The calling thread's stack, without this function and the `atla` callers above it.
QString su_anki_yigin(int atla = 0);

// Tests: runs while a record is being stored, under the log's lock.
void kilit_kancasi_ayarla(std::function<void()> kanca);

} // namespace hata_kaydi
