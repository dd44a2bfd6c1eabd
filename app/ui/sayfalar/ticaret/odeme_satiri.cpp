#include "sayfalar/ticaret/odeme_satiri.h"

#include "bicim.h"
#include "sayi_alani.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace odeme_satiri_ic {
// The row's tick box takes a tap anywhere on it, its name included: on a touch screen the
// name is what a finger aims at, and the box alone is a small target.
class SatirKutucugu : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& nokta) const override { return rect().contains(nokta); }
};
} // namespace odeme_satiri_ic

OdemeSatiri::OdemeSatiri(const QString& kod_, const QString& ad, double olcu, QWidget* ebeveyn)
    : QWidget(ebeveyn), kod(kod_)
{
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);

    kutucuk = new odeme_satiri_ic::SatirKutucugu(ad, this);
    const int gosterge = olcekli(28, olcu);
    kutucuk->setStyleSheet(QStringLiteral("QCheckBox { font-size: %1px; color: #12355B; }"
                                          "QCheckBox::indicator { width: %2px; height: %2px; }")
                               .arg(olcekli(19, olcu))
                               .arg(gosterge));
    duzen->addWidget(kutucuk, 1);

    tutar_alani = new SayiSatiri(this);
    tutar_alani->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tutar_alani->setMinimumHeight(olcekli(52, olcu));
    tutar_alani->setMaximumWidth(200);
    tutar_alani->setStyleSheet(QStringLiteral("QLineEdit { font-size: %1px; border: 2px solid #d6d4cc; border-radius: 10px;"
                                              " padding: 6px 10px; }"
                                              "QLineEdit:disabled { background: #eceae3; color: #a5a39b; }")
                                   .arg(olcekli(20, olcu)));
    duzen->addWidget(tutar_alani);
    // Only what the user types: the window's own writes go through tutari_yaz.
    connect(tutar_alani, &QLineEdit::textEdited, this, [this] { otomatik = false; });
}

int OdemeSatiri::olcekli(int taban, double olcu)
{
    return std::max(11, int(taban * olcu));
}

void OdemeSatiri::tutari_yaz(const QString& metin)
{
    tutar_alani->setText(metin);
    otomatik = true;
}

bool OdemeSatiri::secili() const
{
    return kutucuk->isChecked();
}

Ondalik OdemeSatiri::tutar() const
{
    return girdi_oku(tutar_alani->text()).value_or(Ondalik(0));
}
