/*
 * Holds two keyboard aids: Enter that steps to the next input, and a ring round the focused
 * widget. For the first, enter_ile_gecis hooks inputs with one shared filter, which calls
 * sonraki_girdiye_gec. For the second, Isaretci filters the events of the whole application, keeps
 * in klavye_ whether the keyboard is leading, and places a single Halka through a timer. Both
 * helper objects are children of the application object, so that must exist before either is asked
 * for.
 */
#include "odak.h"

#include "tema.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace odak_ic {

class EnterSuzgeci : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() != QEvent::KeyPress)
            return false;
        auto* tus = static_cast<QKeyEvent*>(olay);
        if (tus->key() != Qt::Key_Return && tus->key() != Qt::Key_Enter)
            return false;
        // Enter on the number pad carries KeypadModifier and counts as plain; Shift+Enter or
        // Ctrl+Enter goes on to the widget.
        const Qt::KeyboardModifiers degistirici = tus->modifiers();
        if (degistirici != Qt::NoModifier && degistirici != Qt::KeypadModifier)
            return false;
        // An open list (a combo box popup, a completer) chooses its highlighted row.
        if (QApplication::activePopupWidget())
            return false;
        auto* alan = qobject_cast<QWidget*>(nesne);
        if (!alan || odak::arama_kutusu_mu(alan))
            return false;
        if (auto* kutu = qobject_cast<QAbstractSpinBox*>(alan))
            kutu->interpretText();   // a typed 15 must not be lost by leaving the box
        // The result is not looked at: the key is consumed even when there is no other input to go
        // to.
        odak::sonraki_girdiye_gec(alan, true);
        return true;
    }
};

EnterSuzgeci* suzgec()
{
    // The pointer turns null when the application deletes the filter, so a later application
    // object gets a new one.
    static QPointer<EnterSuzgeci> tek;
    if (!tek)
        tek = new EnterSuzgeci(QCoreApplication::instance());
    return tek;
}

bool kancalanir_mi(QWidget* w)
{
    // Tested first, since a search box that is also a line edit or combo box would be accepted
    // further down.
    if (odak::arama_kutusu_mu(w))
        return false;
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return false;
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
        return true;
    if (qobject_cast<QLineEdit*>(w)) {
        // The line edit inside a spin box or combo box belongs to that box, which is hooked.
        QWidget* ust = w->parentWidget();
        return !(qobject_cast<QAbstractSpinBox*>(ust) || qobject_cast<QComboBox*>(ust));
    }
    return false;
}

// Follows the chain of focus proxies to the widget that really receives the focus; null gives
// null.
QWidget* odak_sahibi(QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

// The ring itself: a transparent child of the focused widget's window, drawn above its
// other children, that lets every mouse event through.
class Halka : public QWidget
{
public:
    static constexpr int KALINLIK = 2;
    static constexpr int PAY = 3;   // how far the ring stands outside the widget

    explicit Halka(QWidget* pencere) : QWidget(pencere)
    {
        // isaretlenir_mi knows the ring by this name and refuses to mark it.
        setObjectName(QStringLiteral("odakHalkasi"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen kalem{QColor(tema::ACIK_MAVI)};
        kalem.setWidthF(KALINLIK);
        p.setPen(kalem);
        p.setBrush(Qt::NoBrush);
        // A pen paints half its width on each side of the path, so the path lies 2 / 2 = 1 pixel
        // inside; otherwise the outer half would be cut off.
        const qreal y = KALINLIK / 2.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(y, y, -y, -y), 8, 8);
    }
};

class Isaretci : public QObject
{
public:
    explicit Isaretci(QObject* ebeveyn) : QObject(ebeveyn)
    {
        // An interval of 0 runs the placement after the pending events, so a burst of moves and
        // resizes costs one placement and sees the final geometry.
        yerlestir_.setSingleShot(true);
        yerlestir_.setInterval(0);
        connect(&yerlestir_, &QTimer::timeout, this, [this] { yerlestir(); });
        // Qt delivers FocusIn before it emits focusChanged, so klavye_ already fits the new focus
        // when hedefe_gec reads it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* yeni) { hedefe_gec(yeni); });
    }

    QPointer<Halka> halka;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        switch (olay->type()) {
        case QEvent::KeyPress: {
            const int tus = static_cast<QKeyEvent*>(olay)->key();
            // The first Tab after mouse use marks the present widget at once, even if the focus
            // then stays where it is.
            if ((tus == Qt::Key_Tab || tus == Qt::Key_Backtab) && !klavye_) {
                klavye_ = true;
                hedefe_gec(QApplication::focusWidget());
            }
            break;
        }
        case QEvent::FocusIn: {
            const Qt::FocusReason neden = static_cast<QFocusEvent*>(olay)->reason();
            // Other reasons, such as a window becoming active again, leave the mode as it was.
            if (neden == Qt::TabFocusReason || neden == Qt::BacktabFocusReason || neden == Qt::ShortcutFocusReason)
                klavye_ = true;
            else if (neden == Qt::MouseFocusReason)
                klavye_ = false;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            // A press need not move the focus, so the ring is hidden here without waiting for
            // focusChanged.
            if (klavye_) {
                klavye_ = false;
                gizle();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            if (izlenenler_.contains(nesne))
                yerlestir_.start();
            break;
        default:
            break;
        }
        // The filter only watches; every event goes on to its receiver.
        return false;
    }

private:
    void hedefe_gec(QWidget* yeni)
    {
        izlemeyi_birak();
        hedef_ = yeni;
        if (!klavye_ || !odak::isaretlenir_mi(yeni)) {
            gizle();
            return;
        }
        // The widget and every parent up to the window: a layout or a scroll moves them.
        for (QWidget* w = yeni; w; w = w->isWindow() ? nullptr : w->parentWidget())
            izlenenler_ << w;
        yerlestir_.start();
    }

    void izlemeyi_birak() { izlenenler_.clear(); }

    void gizle()
    {
        if (halka)
            halka->hide();
    }

    void yerlestir()
    {
        QWidget* w = hedef_.data();
        // Everything is tested again because the timer fires later: by then the widget may be
        // deleted, hidden or without the focus.
        if (!klavye_ || !w || !w->isVisible() || !odak::isaretlenir_mi(w) || w != QApplication::focusWidget()) {
            gizle();
            return;
        }
        QWidget* pencere = w->window();
        // The ring is a child of one window, so focus in another window needs a new ring; it is
        // also gone if its window was deleted.
        if (!halka || halka->parentWidget() != pencere) {
            delete halka.data();
            halka = new Halka(pencere);
        }
        // The part of the widget its parents leave visible, with the ring's margin.
        QRect r(w->mapTo(pencere, QPoint(0, 0)), w->size());
        // A 100 x 24 button at (20, 30) gives a ring of 106 x 30 at (17, 27), before the parents'
        // edges cut it.
        r.adjust(-Halka::PAY, -Halka::PAY, Halka::PAY, Halka::PAY);
        for (QWidget* u = w->parentWidget(); u && u != pencere; u = u->parentWidget())
            r &= QRect(u->mapTo(pencere, QPoint(0, 0)), u->size());
        r &= pencere->rect();
        // Nothing is left when the widget is scrolled wholly out of view.
        if (r.isEmpty()) {
            gizle();
            return;
        }
        halka->setGeometry(r);
        // A sibling may have been raised since the last placement. The ring is not in izlenenler_,
        // so its own changes do not start the timer again.
        halka->raise();
        halka->show();
        halka->update();
    }

    bool klavye_ = false;
    QPointer<QWidget> hedef_;
    // Addresses that are only compared, not followed, so an entry may outlive its widget.
    QSet<QObject*> izlenenler_;
    QTimer yerlestir_;
};

QPointer<Isaretci> isaretci;

} // namespace odak_ic

bool odak::isaretlenir_mi(const QWidget* w)
{
    if (!w || w->objectName() == QLatin1String("odakHalkasi"))
        return false;
    // Inputs show the focus themselves (the sheet's :focus border, a text cursor).
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return false;
    // A cover over the whole window (a lock, a guided tour) holds the focus for itself.
    const QWidget* pencere = w->window();
    // Recognised by size alone: a child exactly as large as its window counts as a cover.
    if (w != pencere && w->size() == pencere->size())
        return false;
    return !w->isWindow();
}

QObject* odak::isareti_kur()
{
    if (!odak_ic::isaretci) {
        odak_ic::isaretci = new odak_ic::Isaretci(QCoreApplication::instance());
        qApp->installEventFilter(odak_ic::isaretci);
    }
    return odak_ic::isaretci;
}

QWidget* odak::gorunen_isaret()
{
    if (!odak_ic::isaretci || !odak_ic::isaretci->halka || !odak_ic::isaretci->halka->isVisible())
        return nullptr;
    return odak_ic::isaretci->halka;
}

bool odak::arama_kutusu_mu(const QObject* nesne)
{
    if (!nesne)
        return false;
    // Looks the signal up by name, inherited ones included and whatever its parameters, so no box
    // class has to be known here.
    const QMetaObject* meta = nesne->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod yontem = meta->method(i);
        if (yontem.methodType() == QMetaMethod::Signal && yontem.name() == "secim_yapildi")
            return true;
    }
    return false;
}

bool odak::sonraki_girdiye_gec(QWidget* alan, bool ileri)
{
    if (!alan)
        return false;
    QWidget* pencere = alan->window();
    // The same walk as Qt's own Tab handling of a window.
    QWidget* aday = ileri ? alan->nextInFocusChain() : alan->previousInFocusChain();
    QWidget* bulunan = nullptr;
    while (aday && aday != alan) {
        // Takes only a shown, enabled widget of the same window that accepts Tab. One with a focus
        // proxy is passed over, as are children of the starting widget: the line edit inside a
        // spin box would be the same input again.
        if ((aday->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !aday->focusProxy()
            && aday->isVisibleTo(pencere) && aday->isEnabled() && pencere->isAncestorOf(aday)
            && odak_ic::odak_sahibi(aday) != alan && !alan->isAncestorOf(aday)) {
            bulunan = aday;
            break;
        }
        aday = ileri ? aday->nextInFocusChain() : aday->previousInFocusChain();
    }
    if (!bulunan)
        return false;
    // The reason matters: the FocusIn branch of Isaretci takes it as keyboard use, so a step made
    // with Enter turns the mark on as well.
    bulunan->setFocus(ileri ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

int enter_ile_gecis(QWidget* kap)
{
    if (!kap)
        return 0;
    int sayi = 0;
    // Only descendants are listed; kap itself is not hooked.
    const QList<QWidget*> alanlar = kap->findChildren<QWidget*>();
    for (QWidget* w : alanlar) {
        if (!odak_ic::kancalanir_mi(w))
            continue;
        w->removeEventFilter(odak_ic::suzgec());   // installing twice would not hook twice
        w->installEventFilter(odak_ic::suzgec());
        ++sayi;
    }
    return sayi;
}
