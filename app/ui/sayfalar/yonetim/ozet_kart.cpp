/*
 * Builds a framed card whose parts stand one under the other: colour strip, title, large value and
 * a second line. The constructor leaves a dash as the value and the second line hidden until
 * `deger` fills both.
 */
#include "sayfalar/yonetim/ozet_kart.h"

#include <QLabel>
#include <QVBoxLayout>

OzetKart::OzetKart(const QString& baslik, const QColor& renk, QWidget* ebeveyn) : QFrame(ebeveyn)
{
    setObjectName(QStringLiteral("ozetkart"));
    // The selector by object name keeps the border and the background to the card; a bare rule
    // would pass them on to the labels and the strip inside it.
    setStyleSheet(QStringLiteral("#ozetkart { background: #ffffff; border: 1px solid #e2e0d8; border-radius: 12px; }"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(2);

    auto* serit = new QFrame(this);
    serit->setObjectName(QStringLiteral("ozetkartserit"));
    serit->setFixedHeight(3);
    serit->setMaximumWidth(28);
    serit->setStyleSheet(QStringLiteral("#ozetkartserit { background: %1; border: none; border-radius: 2px; }").arg(renk.name()));
    duzen->addWidget(serit);
    duzen->addSpacing(6);

    baslik_etiketi = new QLabel(baslik, this);
    baslik_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 11px; background: transparent; border: none;"));
    duzen->addWidget(baslik_etiketi);

    deger_etiketi = new QLabel(QStringLiteral("—"), this);
    deger_etiketi->setStyleSheet(
        QStringLiteral("color: #2c2c2a; font-size: 22px; font-weight: 600; background: transparent; border: none;"));
    duzen->addWidget(deger_etiketi);

    ikinci_etiket = new QLabel(this);
    ikinci_etiket->setStyleSheet(
        QStringLiteral("color: #5f5e5a; font-size: 14px; font-weight: 600; background: transparent; border: none;"));
    ikinci_etiket->hide();
    duzen->addWidget(ikinci_etiket);
    // Cards of one row share a height: a card without a second line keeps its text on top.
    duzen->addStretch(1);
}

// Both texts are replaced at each call, so leaving out `ikinci` clears and hides a second line set
// before.
void OzetKart::deger(const QString& metin, const QString& ikinci)
{
    deger_etiketi->setText(metin);
    ikinci_etiket->setText(ikinci);
    ikinci_etiket->setVisible(!ikinci.isEmpty());
}
