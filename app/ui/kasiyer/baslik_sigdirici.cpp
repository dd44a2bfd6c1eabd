/*
 * Shrinks a title pixel by pixel until it fits its section, then stores the size as the header
 * item's own font. The constructor ties sigdir() to section resizes, geometry changes and the
 * header's own resize, show and font events.
 */
#include "kasiyer/baslik_sigdirici.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

BaslikSigdirici::BaslikSigdirici(QTableWidget* tablo, int yatay_dolgu) : QObject(tablo), tablo_(tablo), yatay_dolgu_(yatay_dolgu)
{
    QHeaderView* baslik = tablo->horizontalHeader();
    baslik->installEventFilter(this);
    connect(baslik, &QHeaderView::sectionResized, this, &BaslikSigdirici::sigdir);
    connect(baslik, &QHeaderView::geometriesChanged, this, &BaslikSigdirici::sigdir);
}

void BaslikSigdirici::sigdir()
{
    QHeaderView* baslik = tablo_->horizontalHeader();
    const QFont taban = baslik->font();
    const int tepe = QFontInfo(taban).pixelSize();
    for (int i = 0; i < tablo_->columnCount(); ++i) {
        QTableWidgetItem* oge = tablo_->horizontalHeaderItem(i);
        if (!oge || baslik->isSectionHidden(i))
            continue;
        // The inner space counts on both sides: a 90 px section with 12 px per side leaves 66 px
        // for the title.
        const int oda = baslik->sectionSize(i) - 2 * yatay_dolgu_;
        int piksel = tepe;
        QFont f = taban;
        while (piksel > EN_KUCUK_PIKSEL && QFontMetrics(f).horizontalAdvance(oge->text()) > oda) {
            --piksel;
            f.setPixelSize(piksel);
        }
        // Only a change is written: every write repaints the header.
        const QVariant simdiki = oge->data(Qt::FontRole);
        // A title that fits again drops its own font and so follows the header's font once more.
        if (piksel == tepe) {
            if (simdiki.isValid())
                oge->setData(Qt::FontRole, QVariant());
        } else if (!simdiki.isValid() || simdiki.value<QFont>() != f) {
            oge->setFont(f);
        }
    }
}

bool BaslikSigdirici::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::Resize || olay->type() == QEvent::Show || olay->type() == QEvent::FontChange)
        sigdir();
    return QObject::eventFilter(nesne, olay);
}
