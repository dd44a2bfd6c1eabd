/*
 * Builds one card list for each row of SIRA and puts them in a tab widget whose bar is hidden. The
 * constructor stores each tab's index under its sub-key, so a tab can be chosen by key, and passes
 * every list's change signal on as the page's own. A reload goes only to the list on screen.
 */
#include "sayfalar/yonetim/definitions_page.h"

#include "ceviri.h"
#include "sayfalar/yonetim/cari_sayfasi.h"
#include "sayfalar/yonetim/depo_sayfasi.h"
#include "sayfalar/yonetim/kasa_sayfasi.h"
#include "sayfalar/yonetim/kullanici_sayfasi.h"
#include "sayfalar/yonetim/sirket_sayfasi.h"
#include "sayfalar/yonetim/stok_karti_listesi.h"
#include "widgets.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace definitions_page_ic {

// Gives each card list class the same function signature, so that SIRA can hold the makers side by
// side.
template <class T>
KartListesi* yap(ApiClient& api, QWidget* ebeveyn)
{
    return new T(api, ebeveyn);
}

} // namespace definitions_page_ic

// The row order is the tab order and so decides the numbers in sekme_indeksleri. Titles stay
// source text here and go through C when the tab is added.
const QList<DefinitionsPage::Sekme> DefinitionsPage::SIRA{
    {QStringLiteral("cari"), M("Cari kartlar"), &definitions_page_ic::yap<CariSayfasi>},
    {QStringLiteral("stok"), M("Kalem kartları"), &definitions_page_ic::yap<StokSayfasi>},
    {QStringLiteral("kasa"), M("Kasa tanımları"), &definitions_page_ic::yap<KasaSayfasi>},
    {QStringLiteral("sirket"), M("Şirket kartları"), &definitions_page_ic::yap<SirketSayfasi>},
    {QStringLiteral("depo"), M("Depo kartları"), &definitions_page_ic::yap<DepoSayfasi>},
    {QStringLiteral("kullanici"), M("Kullanıcı kartları"), &definitions_page_ic::yap<KullaniciSayfasi>},
};

DefinitionsPage::DefinitionsPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("definitions_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    sekmeler = new QTabWidget(this);
    QWidget* yuva = sekme_yuvasi(sekmeler);
    for (const Sekme& s : SIRA) {
        KartListesi* liste = s.kur(api, yuva);
        connect(liste, &KartListesi::kartlar_degisti, this, &DefinitionsPage::kartlar_degisti);
        sekme_indeksleri.insert(s.anahtar, sekmeler->addTab(liste, C(s.baslik)));
    }
    sekmeler->tabBar()->hide();   // the tab is chosen from the menu
    duzen->addWidget(sekmeler, 1);
}

KartListesi* DefinitionsPage::kart_listesi(int indeks) const
{
    // QTabWidget::widget gives nullptr for an index out of range, and qobject_cast passes it on.
    return qobject_cast<KartListesi*>(sekmeler->widget(indeks));
}

void DefinitionsPage::listeyi_yenile()
{
    KartListesi* liste = kart_listesi(sekmeler->currentIndex());
    if (liste && liste->isVisible())
        liste->listeyi_yenile();
}
