#include "sayfalar/ticaret/purchase_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QLabel>
#include <QVBoxLayout>

PurchasePage::PurchasePage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("purchase_page"));
    duzen->addWidget(yer_tutucu_karti(C("Alış listesi"), QString::fromLatin1(glif("cart-shopping")), this, &baslik_));
}

void PurchasePage::basligi_yaz()
{
    baslik_->setText(duzenleyici_onde_ ? C("Yeni alış") : C("Alış listesi"));
}

bool PurchasePage::ayrilabilir()
{
    return true;
}

void PurchasePage::turdan_ayril()
{
    duzenleyici_onde_ = false;
    basligi_yaz();
}

void PurchasePage::yeni_moduna_gec()
{
    duzenleyici_onde_ = true;
    basligi_yaz();
}

void PurchasePage::liste_moduna_gec()
{
    duzenleyici_onde_ = false;
    basligi_yaz();
    listeyi_yenile();
}

void PurchasePage::listeyi_yenile()
{
    // No list is loaded yet.
}
