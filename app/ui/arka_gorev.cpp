/*
 * Turns a failed job's exception into its error text and queues jobs on Qt's global pool, for the
 * calistir template.
 */
#include "arka_gorev.h"

#include "hata_kaydi.h"

#include <QThreadPool>

namespace arka_gorev_ic {

QString hata_metni(std::exception_ptr hata)
{
    const QString mesaj = hata_kaydi::istisna_mesaji(hata);
    return mesaj.isEmpty() ? hata_kaydi::istisna_turu(hata) : mesaj;
}

void havuza_ver(std::function<void()> is)
{
    QThreadPool::globalInstance()->start(std::move(is));
}

} // namespace arka_gorev_ic
