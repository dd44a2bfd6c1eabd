#include "sayfalar/yonetim/audit_log_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QVBoxLayout>

AuditLogPage::AuditLogPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("audit_log_page"));
    duzen->addWidget(yer_tutucu_karti(C("İşlem logları"), QString::fromLatin1(glif("clock-rotate-left")), this));
}

void AuditLogPage::yenile()
{
    // Nothing is loaded yet.
}
