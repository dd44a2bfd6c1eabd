/*
 * Returns the system's local time, or a fixed moment while one is set; a mutex guards that moment
 * for readers and writers alike.
 */
#include "saat.h"

#include <QMutex>
#include <QMutexLocker>

namespace saat_ic {
QMutex kilit;
std::optional<QDateTime> sabit;
}

namespace saat {

QDateTime simdi()
{
    QMutexLocker k(&saat_ic::kilit);
    return saat_ic::sabit ? *saat_ic::sabit : QDateTime::currentDateTime();
}

QDate bugun() { return simdi().date(); }

void ayarla(const std::optional<QDateTime>& an)
{
    QMutexLocker k(&saat_ic::kilit);
    saat_ic::sabit = an;
}

void ilerlet(qint64 milisaniye)
{
    QMutexLocker k(&saat_ic::kilit);
    // While the system clock is followed there is nothing to move.
    if (saat_ic::sabit)
        saat_ic::sabit = saat_ic::sabit->addMSecs(milisaniye);
}

} // namespace saat
