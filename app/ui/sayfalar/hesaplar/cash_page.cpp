#include "sayfalar/hesaplar/cash_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QVBoxLayout>

CashPage::CashPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("cash_page"));
    duzen->addWidget(yer_tutucu_karti(C("Kasa / Cari"), QString::fromLatin1(glif("money-bill-wave")), this));
}

void CashPage::_sirket_degisti(int)
{
    // Nothing is loaded yet.
}
