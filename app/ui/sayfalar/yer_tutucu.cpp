/*
 * Builds the card shown on screens that are not ready, and the empty column such pages put their
 * content in. The function nests a full-size area, a row and the card, and returns the area; a
 * caller that wants to change the title later gets its label through the pointer. The page's
 * constructor adds no card of its own, so a derived page fills the column itself.
 */
#include "sayfalar/yer_tutucu.h"

#include "ceviri.h"
#include "ikon.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

QWidget* yer_tutucu_karti(const QString& baslik, const QString& glif, QWidget* ebeveyn, QLabel** baslik_etiketi)
{
    auto* alan = new QWidget(ebeveyn);
    auto* dis = new QVBoxLayout(alan);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addStretch(1);

    auto* kart = new QFrame(alan);
    kart->setObjectName(QStringLiteral("yertutucukarti"));
    // The selectors use the object name set above, so the border stays on this frame and does not
    // spread to its labels, which are frames too.
    kart->setStyleSheet(QStringLiteral("QFrame#yertutucukarti { background: #ffffff; border: 1px solid #e2e0d8; border-radius: 12px; }"
                                       "QFrame#yertutucukarti QLabel { background: transparent; border: none; }"));
    kart->setMaximumWidth(520);
    auto* ic = new QVBoxLayout(kart);
    ic->setContentsMargins(32, 28, 32, 28);
    ic->setSpacing(10);

    auto* simge = new QLabel(kart);
    simge->setPixmap(ikon_pixmap(glif, QColor(0x9a, 0xa6, 0xb5), 44));
    simge->setAlignment(Qt::AlignCenter);
    ic->addWidget(simge);

    auto* ad = new QLabel(baslik, kart);
    ad->setObjectName(QStringLiteral("yertutucubaslik"));
    ad->setAlignment(Qt::AlignCenter);
    ad->setStyleSheet(QStringLiteral("color: #12355b; font-size: 18px; font-weight: 600;"));
    ic->addWidget(ad);

    auto* metin = new QLabel(C("Bu ekran henüz hazır değil."), kart);
    metin->setObjectName(QStringLiteral("yertutucumetin"));
    metin->setAlignment(Qt::AlignCenter);
    metin->setWordWrap(true);
    metin->setStyleSheet(QStringLiteral("color: #6b7789; font-size: 13px;"));
    ic->addWidget(metin);

    auto* satir = new QHBoxLayout;
    // Stretches of 1, 4 and 1 give the card about two thirds of the width until its 520 pixel
    // limit holds. With 1 part above and 2 below, it stands above the middle.
    satir->addStretch(1);
    satir->addWidget(kart, 4);
    satir->addStretch(1);
    dis->addLayout(satir);
    dis->addStretch(2);
    if (baslik_etiketi)
        *baslik_etiketi = ad;
    return alan;
}

YerTutucuSayfa::YerTutucuSayfa(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);
}
