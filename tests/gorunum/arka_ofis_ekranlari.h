#pragma once
// Every back-office screen, as rows for the whole-text test: each entry opens its screen over
// one logged-in main window on the trade history of ticaret_test_ortak.h and hands every
// window it shows to `bak` (a screen may show more than one state, each a name of its own).
// A new page or dialog is one more entry here; the cashier terminal keeps a list of its own
// in the same form.

#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "card_dialog.h"
#include "guncelleme_penceresi.h"
#include "hata_bildirim.h"
#include "kabuk/giris_penceresi.h"
#include "kabuk/ilk_kurulum.h"
#include "kabuk/kilit_ortusu.h"
#include "kabuk/main_window.h"
#include "kabuk/sidebar.h"
#include "kabuk/terminal_secimi.h"
#include "kabuk/yonerge_penceresi.h"
#include "olcek.h"
#include "ondalik.h"
#include "report_export.h"
#include "sayfalar/hesaplar/cari_ekstre_penceresi.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "sayfalar/hesaplar/devir_penceresi.h"
#include "sayfalar/hesaplar/parti_detay_penceresi.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"
#include "sayfalar/hesaplar/stock_page.h"
#include "sayfalar/hesaplar/stok_sifirlama_penceresi.h"
#include "sayfalar/ticaret/fatura_ortak.h"
#include "sayfalar/ticaret/fiyat_giris_penceresi.h"
#include "sayfalar/ticaret/masraf_fisi_penceresi.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/yonetim/calendar_page.h"
#include "sayfalar/yonetim/definitions_page.h"
#include "sayfalar/yonetim/kart_listesi.h"
#include "sayfalar/yonetim/settings_page.h"
#include "test_destek.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QTest>
#include <functional>

namespace arka_ofis {

struct Baglam {
    test_destek::SunucuSureci& s;
    const ticaret_testi::Tarihce& t;
    ApiClient& api;
    MainWindow& w;
    // Checks one shown window as the screen `ad`.
    std::function<void(const QString& ad, QWidget* pencere)> bak;
    // The layout checks of the screen list (a list that keeps its height, tables that need no
    // side scrolling); a run that opens the screens only for their texts leaves them out.
    bool duzen_denetimi = true;
};

struct Ekran {
    const char* ad;
    std::function<void(Baglam&)> ac;
};

// The modal dialog that `tetik` opens is looked at as `ad`, then cancelled.
inline void modalda(Baglam& b, const QString& ad, const std::function<void()>& tetik)
{
    test_destek::DiyalogCevaplayici::ozel([&b, ad](QDialog* d) {
        b.bak(ad, d);
        d->reject();
        return true;
    });
    tetik();
}

// A menu entry of the sidebar, shown in the main window.
inline void menu(Baglam& b, const QString& anahtar)
{
    b.w.sidebar->sec(anahtar);
    QTest::qWait(300);   // the menu's accordion slides open
    b.bak(QStringLiteral("sayfa_") + QString(anahtar).replace(QLatin1Char('.'), QLatin1Char('_')), &b.w);
}

// A window built for the test on the heap, shown, looked at and closed.
template <typename T>
void pencerede(Baglam& b, const QString& ad, T* pencere)
{
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->show();
    b.bak(ad, pencere);
    pencere->close();
}

inline Ekran menu_girdisi(const char* anahtar)
{
    return {anahtar, [anahtar](Baglam& b) { menu(b, QString::fromLatin1(anahtar)); }};
}

inline Ekran tanim_karti(const char* sekme)
{
    return {sekme, [sekme](Baglam& b) {
                b.w.sidebar->sec(QStringLiteral("tanimlar.") + QString::fromLatin1(sekme));
                QTest::qWait(300);
                DefinitionsPage* p = b.w.tanimlar_sayfasi;
                KartListesi* l = p->kart_listesi(p->sekme_indeksleri.value(QString::fromLatin1(sekme)));
                modalda(b, QStringLiteral("tanim_%1_yeni").arg(QString::fromLatin1(sekme)), [l] { l->yeni_butonu->click(); });
                if (l->tablo->rowCount() > 0) {
                    l->tablo->selectRow(0);
                    modalda(b, QStringLiteral("tanim_%1_duzenle").arg(QString::fromLatin1(sekme)), [l] { l->duzenle_butonu->click(); });
                }
            }};
}

inline QList<Ekran> ekranlar()
{
    using namespace ticaret_testi;
    QList<Ekran> l;
    // The shell before the main window.
    l << Ekran{"giris", [](Baglam& b) {
        auto* api = new ApiClient(b.s.adres());
        auto* p = new GirisPenceresi(*api);
        QObject::connect(p, &QObject::destroyed, [api] { delete api; });
        pencerede(b, QStringLiteral("giris"), p);
    }};
    l << Ekran{"terminal_secimi", [](Baglam& b) { pencerede(b, QStringLiteral("terminal_secimi"), new TerminalSecimPenceresi); }};
    l << Ekran{"ilk_kurulum", [](Baglam& b) {
        auto* p = new IlkKurulumPenceresi(b.api);
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->show();
        b.bak(QStringLiteral("ilk_kurulum_dil"), p);
        p->_dil_adimini_gec();
        b.bak(QStringLiteral("ilk_kurulum_form"), p);
        p->close();
    }};

    // Every page of the menu, and the home screen's tabs.
    l << Ekran{"ana_ekran", [](Baglam& b) {
        b.w.sidebar->sec(QStringLiteral("dashboard"));
        QTest::qWait(300);
        const char* const adlar[] = {"sayfa_genel_bakis", "sayfa_takvim", "sayfa_defter"};
        for (int i = 0; i < b.w.dashboard_sekmeleri->count(); ++i) {
            b.w.dashboard_sekmeleri->setCurrentIndex(i);
            b.bak(QString::fromLatin1(adlar[std::min(i, 2)]), &b.w);
        }
        b.w.dashboard_sekmeleri->setCurrentIndex(0);
    }};
    for (const char* anahtar : {"alis.yeni", "alis.liste", "satis.yeni", "satis.liste", "fisler", "stok.urunler", "stok.cop", "kasa",
                                "raporlar.ekstre", "raporlar.mizan", "raporlar.parti", "raporlar.stok_ozeti", "raporlar.satis",
                                "raporlar.alis", "raporlar.hareket", "tanimlar.cari", "tanimlar.stok", "tanimlar.kasa",
                                "tanimlar.sirket", "tanimlar.depo", "tanimlar.kullanici", "gunsonu", "ayarlar"})
        l << menu_girdisi(anahtar);
    l << Ekran{"loglar", [](Baglam& b) {
        b.w.sidebar->sec(QStringLiteral("ayarlar"));
        b.w.ayarlar_sayfasi->log_butonu->click();
        b.bak(QStringLiteral("sayfa_loglar"), &b.w);
    }};
    l << Ekran{"kilit", [](Baglam& b) {
        b.w.ekrani_kilitle();
        b.bak(QStringLiteral("kilit_ekrani"), &b.w);
        b.w.kilit_ortusu->parola_alani->setText(ticaret_testi::DEMO_PAROLA);
        QTest::keyClick(b.w.kilit_ortusu->parola_alani, Qt::Key_Return);
    }};

    // Dialogs of the shell.
    l << Ekran{"yonerge", [](Baglam& b) { pencerede(b, QStringLiteral("yonerge"), new YonergePenceresi(&b.w, false)); }};
    l << Ekran{"parola_degistir", [](Baglam& b) { modalda(b, QStringLiteral("parola_degistir"), [&b] { b.w.parola_degistir(); }); }};
    l << Ekran{"guncelleme", [](Baglam& b) {
        const QJsonObject kayit{{QStringLiteral("surum"), QStringLiteral("9.1.0")},
                                {QStringLiteral("dosya_adi"), QStringLiteral("Tarvelo-Kurulum-9.1.0.exe")},
                                {QStringLiteral("boyut"), 48234567},
                                {QStringLiteral("notlar"), QStringLiteral("Ödeme penceresinde karma ödeme; stok sayfası daha hızlı açılıyor.")}};
        pencerede(b, QStringLiteral("guncelleme"), new GuncellemePenceresi(b.api, kayit, &b.w));
    }};
    l << Ekran{"hata_bildirim", [](Baglam& b) { pencerede(b, QStringLiteral("hata_bildirim"), new HataBildirimPenceresi(b.api, &b.w)); }};
    l << Ekran{"sayfa_secimi", [](Baglam& b) { pencerede(b, QStringLiteral("sayfa_secimi"), new SayfaSecimi(&b.w)); }};

    // Accounts, cash and stock.
    l << Ekran{"cari_ekstre", [](Baglam& b) {
        pencerede(b, QStringLiteral("cari_ekstre"), new CariEkstrePenceresi(b.api, b.t.akdeniz(), QStringLiteral("Akdeniz Market"), &b.w));
    }};
    l << Ekran{"kasa_hareketi", [](Baglam& b) {
        b.w.sidebar->sec(QStringLiteral("kasa"));
        QTest::qWait(100);
        modalda(b, QStringLiteral("kasa_hareketi_yeni"), [&b] { b.w.kasa_sayfasi->yeni_butonu->click(); });
    }};
    l << Ekran{"stok_sifirlama", [](Baglam& b) {
        b.w.sidebar->sec(QStringLiteral("stok.urunler"));
        QTest::qWait(100);
        QVERIFY(!b.w.stok_sayfasi->_gorunen.isEmpty() && b.w.stok_sayfasi->_gorunen.first());
        pencerede(b, QStringLiteral("stok_sifirlama"), new StokSifirlamaPenceresi(*b.w.stok_sayfasi->_gorunen.first(), &b.w));
    }};
    l << Ekran{"devir", [](Baglam& b) {
        auto* p = new DevirPenceresi(b.api, &b.w);
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->show();
        b.bak(QStringLiteral("devir"), p);
        p->donem_tablosu->setCurrentCell(0, 0);
        p->onizleme_butonu->click();
        b.bak(QStringLiteral("devir_onizleme"), p);
        p->close();
    }};
    l << Ekran{"parti_detay", [](Baglam& b) {
        auto* p = new PartiDetayPenceresi(b.api, b.t.id("A1"), &b.w);
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->show();
        b.bak(QStringLiteral("parti_detay"), p);
        // Where the screen has room the window is wide enough for its two upper tables whole.
        if (b.duzen_denetimi && p->frameGeometry().width() < olcek::kullanilabilir_alan(p).width())
            for (QTableView* t : std::initializer_list<QTableView*>{p->gorunum->alis_tablosu, p->gorunum->durum_tablosu})
                QVERIFY2(t->horizontalScrollBar()->maximum() == 0, qPrintable(t->objectName()));
        p->close();
    }};

    // Purchase, sales and expenses.
    l << Ekran{"fiyat_girisi", [](Baglam& b) { pencerede(b, QStringLiteral("fiyat_girisi"), new FiyatGirisPenceresi(b.api, b.t.id("S4"), &b.w)); }};
    l << Ekran{"masraf_fisi", [](Baglam& b) {
        pencerede(b, QStringLiteral("masraf_fisi"), new MasrafFisiPenceresi(b.api, std::nullopt, std::nullopt, std::nullopt, QString(), std::nullopt, &b.w));
    }};
    l << Ekran{"odeme", [](Baglam& b) {
        auto* p = new OdemePenceresi(b.api, Ondalik(4545), QStringLiteral("TRY"), &b.w, false);
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->show();
        b.bak(QStringLiteral("odeme"), p);
        // Two types ticked and no amount yet: the longest remaining line.
        for (OdemeSatiri* s : std::as_const(p->satirlar))
            s->kutucuk->setChecked(true);
        b.bak(QStringLiteral("odeme_tutarsiz"), p);
        // The list keeps its height for the longer line: nothing of it scrolls away, and the
        // line stands below it.
        {
            auto* liste = p->findChild<QScrollArea*>();
            QVERIFY(liste);
            QCOMPARE(liste->verticalScrollBar()->maximum(), 0);
            QVERIFY(p->kalan_etiketi->geometry().top() >= liste->geometry().bottom());
        }
        p->close();
    }};
    l << Ekran{"hizli_cari_karti", [](Baglam& b) {
        modalda(b, QStringLiteral("hizli_cari_karti"), [&b] {
            fatura_ortak::hizli_cari_karti(b.api, &b.w, QStringLiteral("Yeni Manav"), QStringLiteral("musteri"),
                                           SalesPage::KART_TIPLERI);
        });
    }};

    // Reports, dashboard and administration.
    for (const char* sekme : {"cari", "stok", "kasa", "sirket", "depo", "kullanici"})
        l << tanim_karti(sekme);
    l << Ekran{"takvim_notu", [](Baglam& b) {
        b.w.sidebar->sec(QStringLiteral("dashboard"));
        b.w.dashboard_sekmeleri->setCurrentIndex(1);
        QTest::qWait(100);
        modalda(b, QStringLiteral("takvim_notu"), [&b] { b.w.takvim_sayfasi->ekle_butonu->click(); });
        b.w.dashboard_sekmeleri->setCurrentIndex(0);
    }};
    l << Ekran{"ayarlar_diyaloglari", [](Baglam& b) {
        b.w.sidebar->sec(QStringLiteral("ayarlar"));
        QTest::qWait(100);
        SettingsPage* p = b.w.ayarlar_sayfasi;
        modalda(b, QStringLiteral("gecikme_raporu"), [p] { p->gecikme_butonu->click(); });
        modalda(b, QStringLiteral("liste_degeri_yeni"), [p] { p->liste_ekle_butonu->click(); });
        if (p->liste_tablosu->model()->rowCount() > 0) {
            p->liste_tablosu->selectRow(0);
            modalda(b, QStringLiteral("liste_degeri_duzenle"), [p] { p->liste_duzenle_butonu->click(); });
        }
    }};
    return l;
}

} // namespace arka_ofis
