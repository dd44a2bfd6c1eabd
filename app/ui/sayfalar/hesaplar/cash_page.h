#pragma once
// The cash and partner-account page (menu key "kasa"). Placeholder until the page is built.

#include "sayfalar/yer_tutucu.h"

class CashPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    CashPage(ApiClient& api, QWidget* ebeveyn = nullptr);
    // The company-switch hook; the index is ignored.
    Q_INVOKABLE void _sirket_degisti(int indeks = 0);
};
