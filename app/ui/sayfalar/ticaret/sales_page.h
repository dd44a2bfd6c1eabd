#pragma once
// Sales invoices (menu keys "satis", "satis.yeni", "satis.liste"): a list and an editor in a
// stack of two. Placeholder until the sales screens are built: it carries the
// page-contract operations, the `veri_degisti` signal and the two filter buttons of the
// list that the notifications switch on.

#include "sayfalar/yer_tutucu.h"

class RozetliDugme;

class SalesPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    SalesPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    // May the user leave now? Without an editor nothing can be lost.
    Q_INVOKABLE bool ayrilabilir();
    // Leaves the page for a tour: the list, without asking.
    Q_INVOKABLE void turdan_ayril();
    // An empty editor in front.
    Q_INVOKABLE void yeni_moduna_gec();
    // The list in front (and reloaded).
    Q_INVOKABLE void liste_moduna_gec();
    // Reloads the list (after a company or warehouse switch).
    Q_INVOKABLE void listeyi_yenile();

    bool duzenleyici_onde() const { return duzenleyici_onde_; }

    // List filters: sales waiting for prices, and sales whose purchase lot was deleted
    // (hidden unless the list holds such sales). Both tickable, with a counter badge.
    RozetliDugme* fiyat_bekleyen_butonu = nullptr;
    RozetliDugme* oksuz_butonu = nullptr;

signals:
    // A sale was saved, or a price-pending sale was priced.
    void veri_degisti();

private:
    void basligi_yaz();
    QLabel* baslik_ = nullptr;
    bool duzenleyici_onde_ = false;
};
