#include "sayfalar/ticaret/sales_page.h"

#include "ceviri.h"
#include "ikon.h"
#include "widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SalesPage::SalesPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("sales_page"));
    auto* araclar = new QHBoxLayout;
    araclar->setSpacing(8);
    fiyat_bekleyen_butonu = new RozetliDugme(ikon(QStringLiteral("hourglass-half"), QColor(0xb8, 0x87, 0x3a), 16),
                                             C("  Fiyat bekleyenler"), this);
    fiyat_bekleyen_butonu->setCheckable(true);
    oksuz_butonu = new RozetliDugme(ikon(QStringLiteral("link-slash"), QColor(0xa3, 0x2d, 0x2d), 16), C("  Alışı silinmiş"), this);
    oksuz_butonu->setCheckable(true);
    oksuz_butonu->hide();
    araclar->addWidget(fiyat_bekleyen_butonu);
    araclar->addWidget(oksuz_butonu);
    araclar->addStretch(1);
    duzen->addLayout(araclar);
    duzen->addWidget(yer_tutucu_karti(C("Satış listesi"), QString::fromLatin1(glif("receipt")), this, &baslik_), 1);
}

void SalesPage::basligi_yaz()
{
    baslik_->setText(duzenleyici_onde_ ? C("Yeni satış") : C("Satış listesi"));
}

bool SalesPage::ayrilabilir()
{
    return true;
}

void SalesPage::turdan_ayril()
{
    duzenleyici_onde_ = false;
    basligi_yaz();
}

void SalesPage::yeni_moduna_gec()
{
    duzenleyici_onde_ = true;
    basligi_yaz();
}

void SalesPage::liste_moduna_gec()
{
    duzenleyici_onde_ = false;
    basligi_yaz();
    listeyi_yenile();
}

void SalesPage::listeyi_yenile()
{
    // No list is loaded yet.
}
