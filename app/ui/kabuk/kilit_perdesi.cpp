/*
 * Paints a stored picture under a translucent veil; a child cover also filters its parent's events
 * to keep its size and stay on top.
 */
#include "kabuk/kilit_perdesi.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace kilit_perdesi_ic {
const QColor ZEMIN(0xfa, 0xfa, 0xf8);
// Alpha 120 of 255 leaves about 53% of the picture's colour.
const QColor PERDE(240, 243, 247, 120);
} // namespace kilit_perdesi_ic

KilitPerdesi::KilitPerdesi(QWidget* ebeveyn, Qt::WindowFlags bayraklar) : QWidget(ebeveyn, bayraklar)
{
    setObjectName(QStringLiteral("kilitperdesi"));
    // Qt skips clearing the background, so ciz must begin with an opaque fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // With Qt::Window the creator sets the geometry, even when a parent is given.
    if (!isWindow() && ebeveyn) {
        setGeometry(ebeveyn->rect());
        ebeveyn->installEventFilter(this);
    }
}

void KilitPerdesi::goruntu_ayarla(const QImage& goruntu)
{
    goruntu_ = goruntu;
    update();
}

void KilitPerdesi::ciz(QPainter& boya, const QRect& alan, const QImage& goruntu)
{
    boya.fillRect(alan, kilit_perdesi_ic::ZEMIN);
    if (!goruntu.isNull())
        boya.drawImage(QPointF(0, 0), goruntu);
    boya.fillRect(alan, kilit_perdesi_ic::PERDE);
}

void KilitPerdesi::paintEvent(QPaintEvent*)
{
    QPainter boya(this);
    ciz(boya, rect(), goruntu_);
}

bool KilitPerdesi::eventFilter(QObject* izlenen, QEvent* olay)
{
    if (izlenen == parent()) {
        if (olay->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (olay->type() == QEvent::ChildAdded) {
            // A widget the window adds later would lie above the cover.
            QTimer::singleShot(0, this, [this] { raise(); });
        }
    }
    return false;
}
