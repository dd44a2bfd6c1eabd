#pragma once
// The wastage page (menu key "stok.cop"). Placeholder until the page is built; it offers no
// company-switch hook.

#include "sayfalar/yer_tutucu.h"

class WriteOffPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    WriteOffPage(ApiClient& api, QWidget* ebeveyn = nullptr);
    // Reloads the wastage list (the stock page's `stok_degisti` is connected to it).
    Q_INVOKABLE void listele();

signals:
    // Emitted after a write-off was undone.
    void stok_degisti();
};
