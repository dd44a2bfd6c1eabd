#pragma once
// The reports page (registry key "raporlar"): seven report tabs whose tab bar the main
// window hides, choosing the tab from the menu. Placeholder until the reports are built:
// each tab says which report it will hold.

#include "sayfalar/yer_tutucu.h"

class QPushButton;
class QTabWidget;

class ReportsPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    ReportsPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    // The company-switch hook; the index is ignored (the main window passes 0).
    Q_INVOKABLE void _sirket_degisti(int indeks);

    // Tabs 0 to 6: partner statement, lot analysis, stock movements, trial balance, stock
    // summary, sales report, purchase report.
    QTabWidget* sekmeler = nullptr;
    QPushButton* pdf_butonu = nullptr;
};
