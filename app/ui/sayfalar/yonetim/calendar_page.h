#pragma once
// The calendar: the second tab ("Takvim") of the main window's home entry.
// Placeholder until the calendar is built.

#include "sayfalar/yer_tutucu.h"

class CalendarPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    CalendarPage(ApiClient& api, QWidget* ebeveyn = nullptr);
};
