#pragma once
// The definitions page (menu keys "tanimlar" and "tanimlar.<card>"): six card lists as tabs
// whose tab bar the page hides; the main window chooses the tab through
// `sekme_indeksleri`. Placeholder until the card lists are built.

#include "sayfalar/yer_tutucu.h"

#include <QHash>

class QTabWidget;

class DefinitionsPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    DefinitionsPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    QTabWidget* sekmeler = nullptr;
    // Sub-key to tab index: "cari" 0, "stok" 1, "kasa" 2, "sirket" 3, "depo" 4, "kullanici" 5.
    QHash<QString, int> sekme_indeksleri;

signals:
    // A card of any tab was created, changed or deleted.
    void kartlar_degisti();
};
