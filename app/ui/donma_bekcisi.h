#pragma once
// Freeze watchdog: a heartbeat on the UI thread and a watcher thread that notices when the
// heartbeat has stopped for ESIK_MS. It then records the UI thread's call stack in the
// error log ("Donma"), once per freeze, and emits `takildi` with that record. It does not
// end a freeze; it shows where the program stood. A server call of the UI thread counts
// only once it has run past its time-out (sunucu_beklemesi.h): waiting for a reply is the
// program working.

#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class DonmaBekcisi : public QObject
{
    Q_OBJECT
public:
    // Milliseconds without a heartbeat that count as a freeze; also the lateness of a
    // watcher round beyond which that round is discarded.
    static constexpr int ESIK_MS = 1200;
    // Heartbeat interval and watcher sleep.
    static constexpr int DAMGA_MS = 250;
    // Text of the detail when the UI thread's stack cannot be read.
    static const QString OKUNAMADI;

    // Construct on the UI thread: its identity is taken here. Heartbeat and watcher start
    // at once.
    explicit DonmaBekcisi(QObject* ebeveyn = nullptr);
    // Stops the watcher and waits for its thread.
    ~DonmaBekcisi() override;

    // UI thread: stops the heartbeat and the watcher; the watcher's thread is joined.
    void durdur();
    bool calisiyor_mu() const { return calisiyor_.load(); }

    // The heartbeat (run by the timer): the UI thread is alive now.
    void damga();

    // How long the UI stood still in the freeze a record describes, measured up to now.
    // Called where `takildi` arrives on the UI thread, that is after the freeze, it gives
    // the length of the whole freeze (the record's `sure_ms` is only the time at detection).
    static double toplam_sure_ms(const QJsonObject& kayit);

signals:
    // Emitted on the watcher thread; a receiver on the UI thread gets it queued, once the
    // UI thread is free again. Besides the error log's keys the record carries `sure_ms`
    // (milliseconds since the last heartbeat at detection, from 1200 to below 2400; also
    // added to the log's copy in memory) and `son_damga_ms` (that heartbeat on the
    // monotonic clock, for toplam_sure_ms).
    void takildi(const QJsonObject& kayit);

private:
    void izle();
    void tur(qint64& onceki_tur);
    QString ana_yigini_oku();

    QTimer damga_zamanlayicisi_;
    std::atomic<qint64> son_damga_;       // monotonic, nanoseconds
    std::atomic<bool> bildirildi_{false}; // the current freeze is recorded
    std::atomic<bool> calisiyor_{true};
    quintptr ana_is_parcacigi_ = 0;       // the UI thread, as the platform names it
    std::mutex kilit_;
    std::condition_variable uyandir_;
    std::thread izleyici_;
};

namespace donma_bekcisi {
// Creates the watchdog (running at once). Keep it for the whole run: a watchdog that is
// let go stops without a word. The start-up gives the application as parent, so the
// watcher is stopped and joined when the application object is destroyed.
DonmaBekcisi* kur(QObject* ebeveyn);
} // namespace donma_bekcisi
