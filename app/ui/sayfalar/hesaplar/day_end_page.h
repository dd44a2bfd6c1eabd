#pragma once
// The day-end (Z) report page (menu key "gunsonu"). Placeholder until the report is built.

#include "sayfalar/yer_tutucu.h"

class DayEndPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    DayEndPage(ApiClient& api, QWidget* ebeveyn = nullptr);
    // Reloads the report; the main window calls it after a company switch.
    Q_INVOKABLE void yenile();
};
