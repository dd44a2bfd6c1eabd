/*
 * Records when the UI thread enters and leaves server calls, in atomics that another thread can
 * read without a lock. A Bekleme sets the allowance on entry and clears it when the outermost call
 * ends.
 */
#include "sunucu_beklemesi.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>

namespace sunucu_beklemesi_ic {

std::atomic<int> derinlik{0};
std::atomic<qint64> izin_bitisi{0};
std::atomic<qint64> son_bitis{0};

bool ui_is_parcacigi_mi()
{
    // Without an application object no thread counts as the UI thread.
    const QCoreApplication* u = QCoreApplication::instance();
    return u && QThread::currentThread() == u->thread();
}

} // namespace sunucu_beklemesi_ic

namespace sunucu_beklemesi {

qint64 simdi_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The limit is turned into nanoseconds, 5000 ms adding 5000000000 to the present moment; a
// negative limit counts as 0.
Bekleme::Bekleme(int sure_siniri_ms) : ui_(sunucu_beklemesi_ic::ui_is_parcacigi_mi())
{
    using namespace sunucu_beklemesi_ic;
    if (!ui_)
        return;
    // A call inside a call (a hook that sends) keeps the outer one's allowance.
    if (derinlik.fetch_add(1) == 0)
        izin_bitisi.store(simdi_ns() + qint64(qMax(0, sure_siniri_ms)) * 1000000);
}

Bekleme::~Bekleme()
{
    using namespace sunucu_beklemesi_ic;
    if (!ui_)
        return;
    // Stamped before the allowance is cleared, so a reader that sees the cleared 0 also finds the
    // new end.
    son_bitis.store(simdi_ns());
    if (derinlik.fetch_sub(1) == 1)
        izin_bitisi.store(0);
}

qint64 izin_bitisi_ns()
{
    return sunucu_beklemesi_ic::izin_bitisi.load();
}

qint64 son_bitis_ns()
{
    return sunucu_beklemesi_ic::son_bitis.load();
}

} // namespace sunucu_beklemesi
