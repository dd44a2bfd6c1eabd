#pragma once
// Purchase invoices (menu keys "alis", "alis.yeni", "alis.liste"): a list and an editor in a
// stack of two. Placeholder until the purchase screens are built: it carries the
// page-contract operations the main window calls, and its title follows the view asked for.

#include "sayfalar/yer_tutucu.h"

class PurchasePage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    PurchasePage(ApiClient& api, QWidget* ebeveyn = nullptr);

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

    // True while the editor is in front.
    bool duzenleyici_onde() const { return duzenleyici_onde_; }

private:
    void basligi_yaz();
    QLabel* baslik_ = nullptr;
    bool duzenleyici_onde_ = false;
};
