/*
 * Builds the marks of a required form field: a label with a star, the tooltip and property on its
 * input, and the footnote. Both labels take the star from one helper, so they always match.
 */
#include "form_utils.h"

#include <QLabel>
#include <QStyle>
#include <QWidget>

namespace form_utils_ic {
QString yildiz()
{
    return QStringLiteral("<span style=\"color:%1; font-weight:700;\">*</span>").arg(ZORUNLU_RENGI);
}
} // namespace form_utils_ic

QLabel* zorunlu_etiket(const QString& metin, QWidget* ust)
{
    auto* etiket = new QLabel(ust);
    etiket->setTextFormat(Qt::RichText);
    // Only the caller's text is escaped, so a "<" in it shows as typed while the star's markup
    // still works.
    etiket->setText(metin.toHtmlEscaped() + QLatin1Char(' ') + form_utils_ic::yildiz());
    etiket->setToolTip(C(ZORUNLU_IPUCU));
    return etiket;
}

void zorunlu_isaretle(QWidget* girdi)
{
    if (!girdi)
        return;
    girdi->setToolTip(C(ZORUNLU_IPUCU));
    girdi->setProperty("zorunlu", true);
    // Style sheet property selectors are evaluated on polishing; a property set later needs this
    // pair.
    girdi->style()->unpolish(girdi);
    girdi->style()->polish(girdi);
    girdi->update();
}

QLabel* zorunlu_aciklamasi(QWidget* ust)
{
    auto* etiket = new QLabel(ust);
    etiket->setTextFormat(Qt::RichText);
    // The star is a placeholder of the sentence, so each language puts it where it belongs.
    etiket->setText(doldur(C("{yildiz} işaretli alanlar zorunludur.").toHtmlEscaped(),
                           {{QStringLiteral("yildiz"), form_utils_ic::yildiz()}}));
    etiket->setStyleSheet(QStringLiteral("color: #888780; font-size: 11px;"));
    return etiket;
}
