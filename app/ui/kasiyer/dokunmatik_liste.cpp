#include "kasiyer/dokunmatik_liste.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QScroller>
#include <QStyleHints>
#include <QTouchEvent>
#include <optional>

namespace dokunmatik_liste_ic {

// The list takes the finger as touch itself. Left to Qt, a finger reaches the view as a
// mouse press: a drag selected the row it began on; with a scroller grabbing the touch the
// press still came through, and with one grabbing the mouse a tap soon after a drag, or a
// second tap on a row a second later, came as a double click (Qt pairs touch presses without
// their interval). Here the scroller is given the finger's path, and only a finger that
// neither moved the list nor stopped it is a tap, handed to the view as a click.
class ParmakIzleyici : public QObject
{
public:
    explicit ParmakIzleyici(QAbstractItemView* liste) : QObject(liste), liste_(liste) {}

    bool eventFilter(QObject*, QEvent* olay) override
    {
        const QEvent::Type tur = olay->type();
        if (tur != QEvent::TouchBegin && tur != QEvent::TouchUpdate && tur != QEvent::TouchEnd && tur != QEvent::TouchCancel)
            return false;
        olay->accept();
        auto* dokunma = static_cast<QTouchEvent*>(olay);
        QScroller* kaydirici = QScroller::scroller(liste_->viewport());
        if (tur == QEvent::TouchCancel) {
            parmak_ = -1;
            kaydirici->stop();
            return true;
        }
        if (tur == QEvent::TouchBegin && !dokunma->points().isEmpty()) {
            const QEventPoint& n = dokunma->points().first();
            parmak_ = n.id();
            baslangic_ = n.position();
            kaydi_ = false;
            durdurdu_ = kaydirici->state() != QScroller::Inactive;
            kaydirici->handleInput(QScroller::InputPress, n.position(), qint64(dokunma->timestamp()));
            return true;
        }
        // Only the first finger counts; a second one on the list changes nothing.
        for (const QEventPoint& n : dokunma->points()) {
            if (parmak_ < 0 || n.id() != parmak_)
                continue;
            const qint64 zaman = qint64(dokunma->timestamp());
            if (n.state() == QEventPoint::Released) {
                parmak_ = -1;
                kaydirici->handleInput(QScroller::InputRelease, n.position(), zaman);
                if (!kaydi_ && !durdurdu_)
                    _dokundu(baslangic_.toPoint(), zaman);
            } else if (n.state() == QEventPoint::Updated) {
                kaydirici->handleInput(QScroller::InputMove, n.position(), zaman);
                if (kaydirici->state() == QScroller::Dragging || kaydirici->state() == QScroller::Scrolling
                    || (n.position() - baslangic_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
                    kaydi_ = true;
            }
        }
        return true;
    }

private:
    void _dokundu(const QPoint& yer, qint64 zaman)
    {
        const QPersistentModelIndex satir(liste_->indexAt(yer));
        const bool cift = son_.has_value() && satir.isValid() && satir == son_->satir
                          && zaman - son_->zaman <= QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // As Qt gives a double click to widgets: in the place of the second press.
        _gonder(cift ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, yer);
        _gonder(QEvent::MouseButtonRelease, yer);
        if (cift)
            son_.reset();
        else
            son_ = Dokunus{zaman, satir};
    }

    void _gonder(QEvent::Type tur, const QPoint& yer)
    {
        QWidget* alan = liste_->viewport();
        const Qt::MouseButtons basili = tur == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(tur, yer, alan->mapTo(alan->window(), yer), alan->mapToGlobal(yer), Qt::LeftButton, basili, Qt::NoModifier);
        QCoreApplication::sendEvent(alan, &e);
    }

    struct Dokunus {
        qint64 zaman;
        QPersistentModelIndex satir;
    };
    QAbstractItemView* liste_;
    int parmak_ = -1;
    QPointF baslangic_;
    bool kaydi_ = false;
    bool durdurdu_ = false;
    std::optional<Dokunus> son_;
};

} // namespace dokunmatik_liste_ic

namespace dokunmatik_liste {

void kur(QAbstractItemView* liste)
{
    // The list follows the finger pixel by pixel, not a row at a time.
    liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, true);
    liste->viewport()->installEventFilter(new dokunmatik_liste_ic::ParmakIzleyici(liste));
}

} // namespace dokunmatik_liste
