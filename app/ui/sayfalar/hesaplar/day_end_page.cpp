#include "sayfalar/hesaplar/day_end_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QVBoxLayout>

DayEndPage::DayEndPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("day_end_page"));
    duzen->addWidget(yer_tutucu_karti(C("Gün Sonu"), QString::fromLatin1(glif("calendar-check")), this));
}

void DayEndPage::yenile()
{
    // Nothing is loaded yet.
}
