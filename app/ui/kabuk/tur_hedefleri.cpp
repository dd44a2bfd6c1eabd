#include "kabuk/tur_hedefleri.h"

#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace tur_hedefleri {

TurAlani sekme(QTabWidget* sekmeler, int i)
{
    if (!sekmeler)
        return std::nullopt;
    QTabBar* cubuk = sekmeler->tabBar();
    const QRect r = cubuk->tabRect(i);
    if (r.isEmpty())
        return std::nullopt;
    return std::make_pair(static_cast<QWidget*>(cubuk), r);
}

TurAlani sutun(QTableView* tablo, int i)
{
    if (!tablo)
        return std::nullopt;
    QHeaderView* baslik = tablo->horizontalHeader();
    const int boy = baslik->sectionSize(i);
    if (boy <= 0)
        return std::nullopt;
    // The section's place in the header's viewport already accounts for the scroll offset
    // and, right to left, for the mirroring; mapped into the table it also takes the frame
    // and the row header into account.
    const int x = baslik->viewport()->mapTo(tablo, QPoint(baslik->sectionViewportPosition(i), 0)).x();
    const int yukseklik = tablo->viewport()->height() + (baslik->isHidden() ? 0 : baslik->height());
    return std::make_pair(static_cast<QWidget*>(tablo), QRect(x, 0, boy, yukseklik));
}

} // namespace tur_hedefleri
