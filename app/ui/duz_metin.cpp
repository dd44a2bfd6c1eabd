#include "duz_metin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTextDocument>
#include <QToolTip>

namespace duz_metin_ic {

class Kural : public QObject
{
public:
    explicit Kural(QObject* ebeveyn) : QObject(ebeveyn) { setObjectName(AD); }
    static inline const QString AD = QStringLiteral("duz_metin_kurali");

protected:
    bool eventFilter(QObject* alici, QEvent* olay) override
    {
        switch (olay->type()) {
        case QEvent::Show:
            // Before the box's own show handling, which sizes it by its text.
            if (auto* kutu = qobject_cast<QMessageBox*>(alici); kutu && kutu->textFormat() == Qt::AutoText)
                kutu->setTextFormat(Qt::PlainText);
            return false;
        case QEvent::ToolTip:
            return ipucu(alici, static_cast<QHelpEvent*>(olay));
        default:
            return false;
        }
    }

private:
    static bool ipucu(QObject* alici, QHelpEvent* olay)
    {
        auto* w = qobject_cast<QWidget*>(alici);
        if (!w)
            return false;
        QString metin;
        QRect alan;
        // A table's cells keep their tooltips in the model; the view asks for them on its
        // viewport.
        auto* gorunum = qobject_cast<QAbstractItemView*>(w->parentWidget());
        if (gorunum && gorunum->viewport() == w) {
            const QModelIndex i = gorunum->indexAt(olay->pos());
            if (!i.isValid())
                return false;
            metin = i.data(Qt::ToolTipRole).toString();
            alan = gorunum->visualRect(i);
        } else {
            metin = w->toolTip();
        }
        if (metin.isEmpty() || !Qt::mightBeRichText(metin))
            return false;   // plain already: Qt shows it as it is
        QToolTip::showText(olay->globalPos(), duz_metin::zengin(metin), w, alan);
        return true;
    }
};

} // namespace duz_metin_ic

namespace duz_metin {

void kur()
{
    QCoreApplication* uygulama = QCoreApplication::instance();
    if (!uygulama || uygulama->findChild<QObject*>(duz_metin_ic::Kural::AD, Qt::FindDirectChildrenOnly))
        return;
    uygulama->installEventFilter(new duz_metin_ic::Kural(uygulama));
}

void uyari(QWidget* ebeveyn, const QString& baslik, const QString& metin)
{
    QMessageBox kutu(QMessageBox::Warning, baslik, QString(), QMessageBox::Ok, ebeveyn);
    kutu.setTextFormat(Qt::PlainText);
    kutu.setText(metin);
    kutu.exec();
}

QString zengin(const QString& duz)
{
    return Qt::convertFromPlainText(duz, Qt::WhiteSpaceNormal);
}

} // namespace duz_metin
