#pragma once
// The definitions page (menu keys "tanimlar" and "tanimlar.<card>"): the six card lists of
// the master data as tabs. The tab bar is hidden: the main window chooses the tab from the
// sidebar through `sekme_indeksleri`. A card list loads whenever it becomes visible.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class ApiClient;
class KartListesi;
class QTabWidget;

class DefinitionsPage : public QWidget
{
    Q_OBJECT
public:
    DefinitionsPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    // The tabs in order: sub-key, tab title (Turkish source text), how the card list is made.
    struct Sekme {
        QString anahtar;
        const char* baslik;
        std::function<KartListesi*(ApiClient&, QWidget*)> kur;
    };
    static const QList<Sekme> SIRA;

    ApiClient& api;
    QTabWidget* sekmeler = nullptr;
    // Sub-key to tab index: "cari" 0, "stok" 1, "kasa" 2, "sirket" 3, "depo" 4, "kullanici" 5.
    QHash<QString, int> sekme_indeksleri;

    // The main window's company reload: the card list on screen loads again, so that no
    // card of the previous company stays shown. A hidden page loads when it is next shown.
    Q_INVOKABLE void listeyi_yenile();

    // The card list of a tab, or nullptr.
    KartListesi* kart_listesi(int indeks) const;

signals:
    // A card of any tab was created, changed or deleted.
    void kartlar_degisti();
};
