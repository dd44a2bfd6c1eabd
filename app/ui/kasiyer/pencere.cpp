#include "kasiyer/pencere.h"

#include "ceviri.h"
#include "olcek.h"
#include "surum.h"
#include "tema.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KasiyerPenceresi::KasiyerPenceresi(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    setWindowTitle(UYGULAMA_ADI + QStringLiteral(" — ") + C("Kasiyer terminali"));
    setObjectName(QStringLiteral("kasiyerPenceresi"));
    auto* dikey = new QVBoxLayout(this);
    dikey->addStretch(1);
    auto* baslik = new QLabel(C("Kasiyer terminali"), this);
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: 600; color: %1;").arg(tema::LACIVERT));
    dikey->addWidget(baslik);
    auto* alt = new QLabel(C("Bu bölüm hazırlanıyor."), this);
    alt->setAlignment(Qt::AlignCenter);
    dikey->addWidget(alt);
    dikey->addStretch(1);
    auto* kapat = new QPushButton(C("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    dikey->addWidget(kapat, 0, Qt::AlignHCenter);
    setGeometry(olcek::kullanilabilir_alan(this));
    showFullScreen();
}
