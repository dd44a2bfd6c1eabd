/*
 * Gives an exception a readable text, its type when the message is empty, and starts jobs on the
 * global thread pool.
 */
#include "isler.h"

#include "hata_kaydi.h"

#include <QThreadPool>

namespace isler_ic {

QString hata_metni(std::exception_ptr hata)
{
    const QString mesaj = hata_kaydi::istisna_mesaji(hata);
    return mesaj.isEmpty() ? hata_kaydi::istisna_turu(hata) : mesaj;
}

void havuza_ver(std::function<void()> is)
{
    QThreadPool::globalInstance()->start(std::move(is));
}

} // namespace isler_ic
