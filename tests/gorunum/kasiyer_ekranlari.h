#pragma once
// Every screen of the cashier terminal, as rows for the whole-text test: each entry opens its
// screen in one terminal window on the trade history of ticaret_test_ortak.h (the lock screen
// first, then logged in by PIN) and hands every window it shows to `bak`. The form is the
// back office's (arka_ofis_ekranlari.h); a new terminal screen or dialog is one more entry.

#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/ayar_penceresi.h"
#include "kasiyer/cari_ekle.h"
#include "kasiyer/cari_hareket.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/onay_ekrani.h"
#include "kasiyer/pencere.h"
#include "kasiyer/satis_ekrani.h"
#include "kasiyer/satis_fisi.h"
#include "kasiyer/son_satislar_ekrani.h"
#include "kasiyer/tuslar.h"
#include "kasiyer_ayarlari.h"
#include "ondalik.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "test_destek.h"
#include "../kasiyer/dokunma.h"

#include <QCheckBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QTest>
#include <functional>

namespace kasiyer_ekranlari {

struct Baglam {
    test_destek::SunucuSureci& s;
    const ticaret_testi::Tarihce& t;
    KasiyerPenceresi& w;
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
    QVERIFY2(test_destek::DiyalogCevaplayici::bekleyen_cevap_sayisi() == 0, qPrintable(ad + QStringLiteral(": no dialog came")));
}

// A screen of the window's stack made current and looked at.
inline void ekranda(Baglam& b, const QString& ad, QWidget* ekran)
{
    QTRY_COMPARE(b.w.ekranlar->currentWidget(), ekran);
    QTest::qWait(100);
    b.bak(ad, &b.w);
}

inline QList<Ekran> ekranlar()
{
    using namespace ticaret_testi;
    QList<Ekran> l;
    l << Ekran{"kilit", [](Baglam& b) {
        ekranda(b, QStringLiteral("kilit"), b.w.kilit);
        // A wrong PIN: the screen says so.
        for (const QChar c : QStringLiteral("0000"))
            dokunma::dokun(b.w.kilit->tuslar->tus(QString(c)));
        QTest::qWait(300);
        ekranda(b, QStringLiteral("kilit_yanlis_pin"), b.w.kilit);
        for (const QChar c : sunucu_testi::DEMO_PIN)
            dokunma::dokun(b.w.kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE(b.w.ekranlar->currentWidget(), b.w.ana);
    }};
    l << Ekran{"ana", [](Baglam& b) { ekranda(b, QStringLiteral("ana"), b.w.ana); }};
    l << Ekran{"ayarlar", [](Baglam& b) { modalda(b, QStringLiteral("ayarlar"), [&b] { b.w._ayarlari_ac(); }); }};
    l << Ekran{"kapatma_sorusu", [](Baglam& b) { modalda(b, QStringLiteral("kapatma_sorusu"), [&b] { b.w.close(); }); }};

    // The sale screen: empty, its pick lists and pads, a sale of today opened with its lines.
    l << Ekran{"yeni_satis", [](Baglam& b) {
        b.w._yeni_satis();
        ekranda(b, QStringLiteral("satis_bos"), b.w.satis);
        modalda(b, QStringLiteral("musteri_secimi"), [&b] { b.w.satis->_musteri_sec(); });
        modalda(b, QStringLiteral("urun_secimi"), [&b] { b.w.satis->_urun_sec(0); });
        modalda(b, QStringLiteral("musteri_secilmedi"), [&b] { b.w.satis->kaydet(); });
    }};
    l << Ekran{"odeme_iki_yontem", [](Baglam& b) {
        auto* p = new OdemePenceresi(b.w.api, Ondalik(4545), QStringLiteral("TRY"), &b.w, true);
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->show();
        b.bak(QStringLiteral("odeme_bos"), p);
        // Two types ticked and no amount yet: the longest remaining line.
        for (OdemeSatiri* s : std::as_const(p->satirlar))
            s->kutucuk->setChecked(true);
        b.bak(QStringLiteral("odeme_tutarsiz"), p);
        // The list keeps its height for the longer line: nothing of it scrolls away, and the
        // line stands below it.
        if (b.duzen_denetimi) {
            auto* liste = p->findChild<QScrollArea*>();
            QVERIFY(liste);
            QCOMPARE(liste->verticalScrollBar()->maximum(), 0);
            QVERIFY(p->kalan_etiketi->geometry().top() >= liste->geometry().bottom());
        }
        p->close();
    }};
    l << Ekran{"musteri_karti", [](Baglam& b) {
        auto* p = new KasiyerCariEkle(QStringLiteral("Yeni Manav"), &b.w);
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->show();
        b.bak(QStringLiteral("musteri_karti"), p);
        modalda(b, QStringLiteral("ekran_klavyesi"), [p] { p->unvan_klavyesi->click(); });
        p->close();
    }};

    // The confirmation after a sale, and today's sales.
    l << Ekran{"onay", [](Baglam& b) {
        b.w._satis_kaydedildi(b.w.api.satis_faturasi(b.t.id("S3")));
        ekranda(b, QStringLiteral("onay"), b.w.onay);
        test_destek::DiyalogCevaplayici::ozel([&b](QDialog* d) {
            b.bak(QStringLiteral("fis_yazdirma"), d);
            d->reject();
            return true;
        });
        b.w.onay->yazdir_dugmesi->click();
        QTRY_COMPARE(test_destek::DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        b.w._ana_ekrana_don();
    }};
    l << Ekran{"son_satislar", [](Baglam& b) {
        b.w._son_satislar();
        ekranda(b, QStringLiteral("son_satislar"), b.w.gecmis);
        modalda(b, QStringLiteral("satis_secilmedi"), [&b] {
            b.w.gecmis->tablo->clearSelection();
            b.w.gecmis->yazdir_dugmesi->click();
        });
        if (b.w.gecmis->tablo->rowCount() > 0) {
            b.w.gecmis->tablo->selectRow(0);
            modalda(b, QStringLiteral("satisi_sil_sorusu"), [&b] { b.w.gecmis->sil_dugmesi->click(); });
        }
    }};

    // Account movements: both kinds, the pads and the questions.
    l << Ekran{"cari_hareket", [](Baglam& b) {
        b.w._cari_hareket_ac();
        ekranda(b, QStringLiteral("cari_hareket_tahsilat"), b.w.cari);
        b.w.cari->tur_dugmesi->click();
        ekranda(b, QStringLiteral("cari_hareket_odeme"), b.w.cari);
        b.w.cari->tur_dugmesi->click();
        modalda(b, QStringLiteral("cari_musteri_secimi"), [&b] { b.w.cari->cari_dugmesi->click(); });
        modalda(b, QStringLiteral("cari_tutar"), [&b] { b.w.cari->tutar_dugmesi->click(); });
        modalda(b, QStringLiteral("cari_aciklama"), [&b] { b.w.cari->aciklama_dugmesi->click(); });
        modalda(b, QStringLiteral("cari_musteri_secilmedi"), [&b] { b.w.cari->kaydet_dugmesi->click(); });
        b.w._ana_ekrana_don();
    }};
    l << Ekran{"kilitle", [](Baglam& b) {
        b.w.kilitle();
        ekranda(b, QStringLiteral("kilit_cikista"), b.w.kilit);
    }};
    return l;
}

} // namespace kasiyer_ekranlari
