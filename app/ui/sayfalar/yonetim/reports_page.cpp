#include "sayfalar/yonetim/reports_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ReportsPage::ReportsPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("reports_page"));
    auto* ust = new QHBoxLayout;
    ust->addStretch(1);
    pdf_butonu = new QPushButton(ikon(QStringLiteral("file-pdf"), QColor(0xb3, 0x26, 0x1e), 16), C("  PDF"), this);
    pdf_butonu->setEnabled(false);   // no report to save yet
    ust->addWidget(pdf_butonu);
    duzen->addLayout(ust);

    sekmeler = new QTabWidget(this);
    const struct {
        const char* baslik;
        const char* glif;
    } sekme_tanimlari[] = {
        {"Cari ekstre", glif("file-invoice")},         {"Parti analizi", glif("chart-pie")},
        {"Stok hareketleri", glif("arrow-right-arrow-left")}, {"Cari mizan", glif("coins")},
        {"Stok özeti", glif("warehouse")},             {"Satış raporu", glif("money-bill-trend-up")},
        {"Alış raporu", glif("cart-shopping")},
    };
    for (const auto& s : sekme_tanimlari)
        sekmeler->addTab(yer_tutucu_karti(C(s.baslik), QString::fromLatin1(s.glif), sekmeler), C(s.baslik));
    duzen->addWidget(sekmeler, 1);
}

void ReportsPage::_sirket_degisti(int)
{
    // No report is loaded yet.
}
