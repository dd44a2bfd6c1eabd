#include "sayfalar/hesaplar/write_off_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QVBoxLayout>

WriteOffPage::WriteOffPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("write_off_page"));
    duzen->addWidget(yer_tutucu_karti(C("Çöpe atılanlar"), QString::fromLatin1(glif("trash-can")), this));
}

void WriteOffPage::listele()
{
    // Nothing is loaded yet.
}
