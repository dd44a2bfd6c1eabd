#include "sayfalar/yonetim/definitions_page.h"

#include "ceviri.h"
#include "ikon.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

DefinitionsPage::DefinitionsPage(ApiClient& api_, QWidget* ebeveyn) : YerTutucuSayfa(api_, ebeveyn)
{
    setObjectName(QStringLiteral("definitions_page"));
    duzen->setContentsMargins(0, 0, 0, 0);
    sekmeler = new QTabWidget(this);
    const struct {
        const char* anahtar;
        const char* baslik;
        const char* glif;
    } sira[] = {
        {"cari", "Cari kartlar", glif("address-book")},       {"stok", "Kalem kartları", glif("box")},
        {"kasa", "Kasa tanımları", glif("cash-register")},    {"sirket", "Şirket kartları", glif("building")},
        {"depo", "Depo kartları", glif("warehouse")},         {"kullanici", "Kullanıcı kartları", glif("users")},
    };
    for (const auto& s : sira) {
        const int indeks = sekmeler->addTab(yer_tutucu_karti(C(s.baslik), QString::fromLatin1(s.glif), sekmeler), C(s.baslik));
        sekme_indeksleri.insert(QString::fromLatin1(s.anahtar), indeks);
    }
    sekmeler->tabBar()->hide();   // the tab is chosen from the menu
    duzen->addWidget(sekmeler, 1);
}
