#include "sayfalar/yonetim/settings_page.h"

#include "api_client.h"
#include "ceviri.h"
#include "ikon.h"
#include "sayfalar/hesaplar/devir_penceresi.h"
#include "yetki.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ayarlar_sayfasi_ic {
void donem_satirini_yaz(QLabel* etiket, const ApiClient& api)
{
    const QString ad = api.aktif_donem_adi.al();
    etiket->setText(C("Çalışılan dönem: {d1}", {{QStringLiteral("d1"), ad.isEmpty() ? QStringLiteral("—") : ad}}));
}
} // namespace ayarlar_sayfasi_ic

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

    devir_bolumu = new QGroupBox(C("Dönem devri ve arşiv"), this);
    auto* devir = new QVBoxLayout(devir_bolumu);
    auto* satir = new QHBoxLayout;
    devir_butonu = new QPushButton(ikon(QStringLiteral("box-archive"), QColor(0x18, 0x5f, 0xa5), 16), C("  Dönem devri"), devir_bolumu);
    connect(devir_butonu, &QPushButton::clicked, this, [this] { _devir_ac(); });
    satir->addWidget(devir_butonu, 0, Qt::AlignTop);
    auto* aciklama = new QLabel(C("Sezon kapanınca stok ve cari bakiyeleri yeni döneme aktarılır, eski dönem salt okunur hale gelir. "
                                  "Devir tarihi dönemin bitiş tarihi olarak yazılır."),
                                devir_bolumu);
    aciklama->setWordWrap(true);
    aciklama->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    satir->addWidget(aciklama, 1);
    devir->addLayout(satir);
    devir_donem_etiketi = new QLabel(devir_bolumu);
    devir_donem_etiketi->setStyleSheet(QStringLiteral("color: #185FA5; font-size: 12px; font-weight: 600;"));
    devir->addWidget(devir_donem_etiketi);
    ayarlar_sayfasi_ic::donem_satirini_yaz(devir_donem_etiketi, api);
    devir_bolumu->setVisible(var_mi(api, QStringLiteral("devir")));
    duzen->addWidget(devir_bolumu);
    duzen->addStretch(1);
}

void SettingsPage::_devir_ac()
{
    QPointer<SettingsPage> bu(this);
    auto* pencere = new DevirPenceresi(api, this);
    pencere->exec();
    if (!bu)
        return;
    // The main window sets the client's period from the server's active one and redraws
    // its strip; any other top-level window is left alone.
    QWidget* ust = window();
    if (ust && ust->metaObject()->indexOfMethod("donem_seridini_tazele()") >= 0)
        QMetaObject::invokeMethod(ust, "donem_seridini_tazele", Qt::DirectConnection);
    ayarlar_sayfasi_ic::donem_satirini_yaz(devir_donem_etiketi, api);
}

void SettingsPage::_sirket_degisti(int)
{
    // Nothing is shown yet that depends on the company.
}
