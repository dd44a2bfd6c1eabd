#include "sayfalar/yonetim/notebook_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QVBoxLayout>

NotebookPage::NotebookPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("notebook_page"));
    duzen->addWidget(yer_tutucu_karti(C("Defter"), QString::fromLatin1(glif("book")), this));
}
