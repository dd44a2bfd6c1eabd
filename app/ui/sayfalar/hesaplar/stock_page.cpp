#include "sayfalar/hesaplar/stock_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QVBoxLayout>

StockPage::StockPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("stock_page"));
    duzen->addWidget(yer_tutucu_karti(C("Stoktaki ürünler"), QString::fromLatin1(glif("boxes-stacked")), this));
}

void StockPage::listele()
{
    // Nothing is loaded yet.
}

void StockPage::_sirket_degisti(int)
{
    listele();
}
