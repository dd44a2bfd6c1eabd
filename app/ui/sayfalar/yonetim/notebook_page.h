#pragma once
// The notebook: the third tab ("Defter") of the main window's home entry.
// Placeholder until the notebook is built.

#include "sayfalar/yer_tutucu.h"

class NotebookPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    NotebookPage(ApiClient& api, QWidget* ebeveyn = nullptr);
};
