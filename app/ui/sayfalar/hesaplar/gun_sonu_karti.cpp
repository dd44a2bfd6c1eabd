/*
 * Builds a framed card of three stacked labels and passes later changes of its content through one
 * setter, which replaces the value, the sub text and the colour together. Clearing is that setter
 * with a dash and its default arguments. The constructor ends with it, so a new card already shows
 * the neutral state.
 */
#include "sayfalar/hesaplar/gun_sonu_karti.h"
#include "tema.h"

#include <QLabel>
#include <QVBoxLayout>

namespace gun_sonu {

namespace kart_ic {
QString deger_stili(const QString& renk)
{
    return QStringLiteral("font-size: 18px; font-weight: 700; color: %1;").arg(renk);
}
} // namespace kart_ic

OzetKarti::OzetKarti(const QString& baslik, QWidget* ebeveyn) : QFrame(ebeveyn)
{
    // The style rule selects by this name, so the border and background stay off the labels, which
    // are QFrames too.
    setObjectName(QStringLiteral("gunsonukart"));
    setStyleSheet(QStringLiteral("QFrame#gunsonukart { background: #ffffff; border: 1px solid #e2e0d9; border-radius: 8px; }"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(12, 8, 12, 8);
    duzen->setSpacing(2);
    // Never smaller than what it shows.
    duzen->setSizeConstraint(QLayout::SetMinimumSize);
    baslik_etiketi = new QLabel(baslik, this);
    baslik_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 11px;"));
    deger_etiketi = new QLabel(this);
    alt_etiketi = new QLabel(this);
    alt_etiketi->setStyleSheet(QStringLiteral("color: #97958d; font-size: 10px;"));
    for (QLabel* e : {baslik_etiketi, deger_etiketi, alt_etiketi})
        tema::harf_payi_birak(e);
    duzen->addWidget(baslik_etiketi);
    duzen->addWidget(deger_etiketi);
    duzen->addWidget(alt_etiketi);
    temizle();
}

void OzetKarti::ayarla(const QString& deger, const QString& alt, const QString& renk)
{
    deger_etiketi->setText(deger);
    alt_etiketi->setText(alt);
    renk_ = renk;
    deger_etiketi->setStyleSheet(kart_ic::deger_stili(renk));
}

void OzetKarti::temizle()
{
    ayarla(QStringLiteral("—"));
}

} // namespace gun_sonu
