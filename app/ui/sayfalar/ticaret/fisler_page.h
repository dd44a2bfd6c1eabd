#pragma once
// The expense voucher list (menu key "fisler"). Placeholder until the voucher screens are
// built; it offers none of the page-contract operations.

#include "sayfalar/yer_tutucu.h"

class FislerPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    FislerPage(ApiClient& api, QWidget* ebeveyn = nullptr);
};
