#pragma once
// The stock page (menu keys "stok" and "stok.urunler"). Placeholder until the page is built;
// its signal and list reload are wired crosswise with the wastage page.

#include "sayfalar/yer_tutucu.h"

class StockPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    StockPage(ApiClient& api, QWidget* ebeveyn = nullptr);
    // Reloads the stock list (the wastage page's `stok_degisti` is connected to it).
    Q_INVOKABLE void listele();
    // The company-switch hook; the index is ignored.
    Q_INVOKABLE void _sirket_degisti(int indeks = 0);

signals:
    // Emitted after a successful write-off.
    void stok_degisti();
};
