#include "sayfalar/yonetim/settings_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SettingsPage::SettingsPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("settings_page"));
    duzen->addWidget(yer_tutucu_karti(C("Ayarlar"), QString::fromLatin1(glif("gear")), this), 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    log_butonu = new QPushButton(ikon(QStringLiteral("clock-rotate-left"), QColor(0x18, 0x5f, 0xa5), 16),
                                 C("  İşlem loglarını aç"), this);
    connect(log_butonu, &QPushButton::clicked, this, &SettingsPage::loglar_istendi);
    alt->addWidget(log_butonu);
    alt->addStretch(1);
    duzen->addLayout(alt);
    duzen->addStretch(1);
}

void SettingsPage::_sirket_degisti(int)
{
    // Nothing is shown yet that depends on the company.
}
