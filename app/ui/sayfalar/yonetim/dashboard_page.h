#pragma once
// The overview dashboard: the first tab ("Genel bakış") of the main window's home entry.
// Placeholder until the dashboard is built; the main window calls none of its operations.

#include "sayfalar/yer_tutucu.h"

class DashboardPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    DashboardPage(ApiClient& api, QWidget* ebeveyn = nullptr);
};
