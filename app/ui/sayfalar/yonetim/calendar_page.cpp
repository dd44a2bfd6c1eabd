#include "sayfalar/yonetim/calendar_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QVBoxLayout>

CalendarPage::CalendarPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("calendar_page"));
    duzen->addWidget(yer_tutucu_karti(C("Takvim"), QString::fromLatin1(glif("calendar-days")), this));
}
