#include "kasiyer/dokunmatik_liste.h"

#include <QAbstractItemView>
#include <QApplication>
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
//
// The finger is followed from its touch on the list to its lift wherever Qt delivers them:
// on a list opened by a tap (a pick list over the sale screen), a screen that reports every
// touch under one number gets the lift sent to the window of the tap before.
class ParmakIzleyici : public QObject
{
public:
    explicit ParmakIzleyici(QAbstractItemView* liste) : QObject(liste), liste_(liste) {}
    ~ParmakIzleyici() override { _birak(); }

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        const QEvent::Type tur = olay->type();
        if (tur != QEvent::TouchBegin && tur != QEvent::TouchUpdate && tur != QEvent::TouchEnd && tur != QEvent::TouchCancel)
            return false;
        auto* dokunma = static_cast<QTouchEvent*>(olay);
        if (nesne == liste_->viewport()) {
            // Taken, so that Qt makes no mouse press of it; followed from the windows' events.
            olay->accept();
            if (tur == QEvent::TouchBegin && !dokunma->points().isEmpty())
                _basla(dokunma->points().first(), qint64(dokunma->timestamp()));
            return true;
        }
        if (nesne->isWindowType() && parmak_ >= 0)
            _izle(dokunma);
        return false;
    }

private:
    void _basla(const QEventPoint& n, qint64 zaman)
    {
        QScroller* kaydirici = QScroller::scroller(liste_->viewport());
        parmak_ = n.id();
        baslangic_ = n.position();
        kaydi_ = false;
        // A touch on a moving list only stops it.
        durdurdu_ = kaydirici->state() != QScroller::Inactive;
        kaydirici->handleInput(QScroller::InputPress, n.position(), zaman);
        if (!izliyor_) {
            qApp->installEventFilter(this);
            izliyor_ = true;
        }
    }

    void _izle(QTouchEvent* dokunma)
    {
        QScroller* kaydirici = QScroller::scroller(liste_->viewport());
        if (dokunma->type() == QEvent::TouchCancel) {
            kaydirici->stop();
            _birak();
            return;
        }
        // Only the first finger counts; a second one on the list changes nothing.
        for (const QEventPoint& n : dokunma->points()) {
            if (n.id() != parmak_)
                continue;
            const QPointF yer = liste_->viewport()->mapFromGlobal(n.globalPosition());
            const qint64 zaman = qint64(dokunma->timestamp());
            if (n.state() == QEventPoint::Released) {
                _birak();
                kaydirici->handleInput(QScroller::InputRelease, yer, zaman);
                if (!kaydi_ && !durdurdu_)
                    _dokundu(baslangic_.toPoint(), zaman);
            } else if (n.state() == QEventPoint::Updated) {
                kaydirici->handleInput(QScroller::InputMove, yer, zaman);
                if (kaydirici->state() == QScroller::Dragging || kaydirici->state() == QScroller::Scrolling
                    || (yer - baslangic_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
                    kaydi_ = true;
            }
            return;
        }
    }

    void _birak()
    {
        parmak_ = -1;
        if (izliyor_) {
            qApp->removeEventFilter(this);
            izliyor_ = false;
        }
    }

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
    bool izliyor_ = false;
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
