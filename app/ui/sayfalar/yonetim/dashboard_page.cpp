#include "sayfalar/yonetim/dashboard_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QVBoxLayout>

DashboardPage::DashboardPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("dashboard_page"));
    duzen->addWidget(yer_tutucu_karti(C("Genel bakış"), QString::fromLatin1(glif("chart-line")), this));
}
