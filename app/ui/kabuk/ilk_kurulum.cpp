#include "kabuk/ilk_kurulum.h"

#include "api_client.h"
#include "calisma_modu.h"
#include "ceviri.h"
#include "surum.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IlkKurulumPenceresi::IlkKurulumPenceresi(ApiClient& api_, QWidget* ebeveyn) : QDialog(ebeveyn), api(api_)
{
    setWindowTitle(UYGULAMA_ADI + QStringLiteral(" — ") + C("İlk kurulum"));
    setModal(true);
    auto* dikey = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    adres_ = new QLineEdit(api.adres.al(), this);
    adres_->setObjectName(QStringLiteral("sunucu_adresi"));
    mod_ = new QComboBox(this);
    mod_->setObjectName(QStringLiteral("kurulum_tipi"));
    mod_->addItem(C(M("Ana program — tüm modüller")), QStringLiteral("ana"));
    mod_->addItem(C(M("Kasiyer terminali — sade satış ekranı")), QStringLiteral("kasiyer"));
    form->addRow(C("Sunucu adresi:"), adres_);
    form->addRow(C("Kurulum tipi:"), mod_);
    dikey->addLayout(form);
    auto* tamam = new QPushButton(C("Kurulumu tamamla"), this);
    tamam->setObjectName(QStringLiteral("onay"));
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, this, &IlkKurulumPenceresi::onayla);
    dikey->addWidget(tamam);
}

void IlkKurulumPenceresi::onayla()
{
    const QString adres = adres_->text().trimmed();
    if (!adres.isEmpty() && adres != api.adres.al())
        api.adres_degistir(adres);
    calisma_modunu_ayarla(mod_->currentData().toString());
    accept();
}
