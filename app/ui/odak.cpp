#include "odak.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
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
        odak::sonraki_girdiye_gec(alan, true);
        return true;
    }
};

EnterSuzgeci* suzgec()
{
    static QPointer<EnterSuzgeci> tek;
    if (!tek)
        tek = new EnterSuzgeci(QCoreApplication::instance());
    return tek;
}

bool kancalanir_mi(QWidget* w)
{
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

QWidget* odak_sahibi(QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

} // namespace odak_ic

bool odak::arama_kutusu_mu(const QObject* nesne)
{
    if (!nesne)
        return false;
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
    bulunan->setFocus(ileri ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

int enter_ile_gecis(QWidget* kap)
{
    if (!kap)
        return 0;
    int sayi = 0;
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
