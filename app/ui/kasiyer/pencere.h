#pragma once
// The cashier terminal's one main window, full screen until the program ends.
// Stand-in: a placeholder screen with a close button.

#include <QWidget>

class ApiClient;

class KasiyerPenceresi : public QWidget
{
    Q_OBJECT
public:
    // Takes the available area of its screen and shows itself full screen.
    explicit KasiyerPenceresi(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;
};
