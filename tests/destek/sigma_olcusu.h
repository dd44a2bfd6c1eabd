#pragma once
// Small measurements of whether one widget's text is drawn whole, in the widget's own font
// against the room its style leaves it. Each gives an empty text when the text fits, or
// what does not fit, for a test's failure message.

#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace sigma_olcusu {

// A label: one line (or its own line breaks) within its contents rect, or with word wrap
// the wrapped lines within it, no word wider than the rect.
inline QString etiket(QLabel* e)
{
    e->ensurePolished();
    const QRect oda = e->contentsRect().adjusted(e->margin(), e->margin(), -e->margin(), -e->margin());
    const QFontMetrics olcu(e->font());
    const int bayrak = int(e->alignment()) | (e->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect gereken = olcu.boundingRect(oda, bayrak, e->text());
    QString sorun;
    if (gereken.width() > oda.width())
        sorun = QStringLiteral("needs %1 px wide, has %2").arg(gereken.width()).arg(oda.width());
    else if (gereken.height() > oda.height())
        sorun = QStringLiteral("needs %1 px high, has %2").arg(gereken.height()).arg(oda.height());
    return sorun.isEmpty() ? sorun : QStringLiteral("\"%1\" %2").arg(e->text(), sorun);
}

} // namespace sigma_olcusu
