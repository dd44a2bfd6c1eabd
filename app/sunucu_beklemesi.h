#pragma once
// The UI thread waiting on the server. Server calls block the thread that makes them; on the
// UI thread that is a stall the freeze watchdog would report, although it is the program
// working as designed for as long as the call keeps within its time-out. The server client
// marks each call with a Bekleme; the watchdog asks whether the UI thread is inside such a
// call and when the last one ended. Calls on other threads are not counted.

#include <QtGlobal>

namespace sunucu_beklemesi {

// Marks the calling thread as waiting on the server for one call, which may take up to
// `sure_siniri_ms` (its time-out) before it counts as a freeze. Nothing on other threads.
class Bekleme
{
public:
    explicit Bekleme(int sure_siniri_ms);
    ~Bekleme();
    Bekleme(const Bekleme&) = delete;
    Bekleme& operator=(const Bekleme&) = delete;

private:
    bool ui_ = false;
};

// Monotonic nanoseconds (the clock of the watchdog's stamps).
qint64 simdi_ns();
// While the UI thread is inside a server call: the moment until which its wait is allowed
// (the call's start plus its time-out). 0 when no call runs.
qint64 izin_bitisi_ns();
// The end of the last call of the UI thread (0 before the first): the UI thread is alive
// again from then on.
qint64 son_bitis_ns();

} // namespace sunucu_beklemesi
