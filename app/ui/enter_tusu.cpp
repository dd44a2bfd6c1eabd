#include "enter_tusu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace enter_tusu {

namespace enter_tusu_ic {

class EnterFiltresi : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() != QEvent::KeyPress)
            return false;
        auto* tus = static_cast<QKeyEvent*>(olay);
        if (tus->key() != Qt::Key_Return && tus->key() != Qt::Key_Enter)
            return false;
        if (tus->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* dugme = qobject_cast<QAbstractButton*>(nesne);
        // Check boxes and radio buttons keep the dialog's own rule.
        if (!dugme || qobject_cast<QCheckBox*>(dugme) || qobject_cast<QRadioButton*>(dugme))
            return false;
        // A touch key takes no focus by design (its dialog handles Enter itself), even when
        // something forced the focus onto it.
        if (!dugme->hasFocus() || dugme->focusPolicy() == Qt::NoFocus)
            return false;
        auto* diyalog = qobject_cast<QDialog*>(dugme->window());
        if (!diyalog)
            return false;
        if (auto* b = qobject_cast<QPushButton*>(dugme); b && b->isDefault())
            return false;   // the default button itself: the dialog's own way
        // Only a dialog with a default button sends Enter to it.
        bool varsayilan_var = false;
        for (const QPushButton* b : diyalog->findChildren<QPushButton*>())
            varsayilan_var = varsayilan_var || (b->isDefault() && b->isVisible());
        if (!varsayilan_var)
            return false;
        if (dugme->property(ENTER_ILE_BASILMAZ).toBool())
            return true;
        if (tus->isAutoRepeat())
            return true;
        if (dugme->isEnabled())
            dugme->click();
        return true;
    }
};

QPointer<EnterFiltresi> tek;

} // namespace enter_tusu_ic

QObject* kur(QApplication& uygulama)
{
    if (!enter_tusu_ic::tek) {
        enter_tusu_ic::tek = new enter_tusu_ic::EnterFiltresi(&uygulama);
        uygulama.installEventFilter(enter_tusu_ic::tek);
    }
    return enter_tusu_ic::tek;
}

void enter_ile_basilmaz(QWidget* dugme)
{
    if (dugme)
        dugme->setProperty(ENTER_ILE_BASILMAZ, true);
}

} // namespace enter_tusu
