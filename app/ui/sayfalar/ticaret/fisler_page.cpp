#include "sayfalar/ticaret/fisler_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QVBoxLayout>

FislerPage::FislerPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("fisler_page"));
    duzen->addWidget(yer_tutucu_karti(C("Fişler"), QString::fromLatin1(glif("receipt")), this));
}
