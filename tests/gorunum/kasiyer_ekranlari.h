#pragma once
// Every screen of the cashier terminal, as rows for the whole-text test: each entry opens its
// screen in one terminal window on the trade history of ticaret_test_ortak.h (the lock screen
// first, then logged in by PIN) and hands every window it shows to `bak`. The form is the
// back office's (arka_ofis_ekranlari.h); a new terminal screen or dialog is one more entry.

#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "ceviri.h"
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
#include "dugme_siralari.h"
#include "metin_butunlugu.h"
#include "test_destek.h"
#include "../kasiyer/dokunma.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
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

// What of a form that scrolls only up and down lies beyond its viewport's sides: the form
// scrolling sideways, a label or field not whole, a drop-down's arrow out of sight.
inline QStringList yana_tasanlar(QScrollArea* alan)
{
    QStringList l;
    QWidget* v = alan->viewport();
    if (alan->horizontalScrollBar()->maximum() > 0)
        l << QStringLiteral("the form scrolls sideways: %1 px of form in %2 px").arg(alan->widget()->width()).arg(v->width());
    const auto disarida = [v](const QRect& r) { return r.left() < 0 || r.right() > v->width() - 1; };
    const QList<QWidget*> alanlar = alan->widget()->findChildren<QWidget*>();
    for (QWidget* w : alanlar) {
        if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const bool alan_mi = qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractButton*>(w)
                             || qobject_cast<QLabel*>(w);
        if (!alan_mi)
            continue;
        const QString ad = QStringLiteral("%1#%2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
        const QRect r(w->mapTo(v, QPoint(0, 0)), w->size());
        if (disarida(r))
            l << QStringLiteral("%1 at %2..%3 beyond the form's view 0..%4").arg(ad).arg(r.left()).arg(r.right()).arg(v->width() - 1);
        if (auto* k = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox o;
            o.initFrom(k);
            o.editable = k->isEditable();
            o.frame = k->hasFrame();
            o.subControls = QStyle::SC_All;
            o.currentText = k->currentText();
            const QRect ok = k->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, k);
            const QRect okv(k->mapTo(v, ok.topLeft()), ok.size());
            if (ok.isEmpty() || disarida(okv))
                l << QStringLiteral("%1: its arrow at %2..%3 is out of sight").arg(ad).arg(okv.left()).arg(okv.right());
        }
    }
    return l;
}

// The lock screen read from arm's length: its hint and status line at the till's body size
// and, in their grey, dark enough over the emblem behind them (a refusal is told in the
// terminal's red), and the keypad whole under them (its keys inside the column, 12 px
// apart: a taller hint must not squeeze the keys off the screen).
inline QStringList kilit_sorunlari(KilitEkrani* k, bool durum_gride)
{
    QStringList l;
    for (QLabel* e : {k->ipucu_etiketi, k->durum_etiketi})
        if (const QString s = test_destek::yazi_okunurlugu(e, tuslar::GOVDE_PIKSEL, e == k->ipucu_etiketi || durum_gride ? 4.5 : 1);
            !s.isEmpty())
            l << s;
    const QRect sutun = k->sutun->rect();
    QPushButton* ilk = k->tuslar->tus(QStringLiteral("1"));
    const int ara = k->tuslar->tus(QStringLiteral("4"))->y() - ilk->y() - ilk->height();
    if (ara != KilitEkrani::TUS_ARALIGI)
        l << QStringLiteral("the keypad's rows stand %1 px apart, not %2").arg(ara).arg(KilitEkrani::TUS_ARALIGI);
    for (const QString& t : {QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("0"), QStringLiteral("←")}) {
        QPushButton* d = k->tuslar->tus(t);
        const QRect r(d->mapTo(k->sutun, QPoint(0, 0)), d->size());
        if (!sutun.contains(r) || !k->tuslar->rect().contains(d->geometry()))
            l << QStringLiteral("the key \"%1\" at %2,%3 %4x%5 lies outside its column (%6x%7) or keypad (%8x%9)")
                     .arg(t).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                     .arg(sutun.width()).arg(sutun.height()).arg(k->tuslar->width()).arg(k->tuslar->height());
    }
    return l;
}

// Texts of `pencere` that write a unit in Latin letters where the language writes it in its
// own ("кг", "мм" in Bulgarian): labels, buttons, drop-down entries, table titles and cells,
// list rows.
inline QStringList latin_birimler(QWidget* pencere)
{
    // The languages whose glossary writes "кг", "мм" (app/diller/TERIMLER.md).
    static const QStringList KENDI_HARFLERIYLE{QStringLiteral("bg")};
    if (!KENDI_HARFLERIYLE.contains(ceviri::etkin_dil()))
        return {};
    static const QRegularExpression kalip(QStringLiteral("(?<!\\w)(kg|mm)(?!\\w)"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList l;
    const auto bak = [&](const QString& yer, const QString& metin) {
        if (metin.contains(kalip))
            l << QStringLiteral("%1 reads \"%2\"").arg(yer, metin);
    };
    for (QWidget* w : pencere->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(pencere))
            continue;
        if (auto* e = qobject_cast<QLabel*>(w))
            bak(QStringLiteral("a label"), e->text());
        else if (auto* d = qobject_cast<QAbstractButton*>(w))
            bak(QStringLiteral("a button"), d->text());
        else if (auto* k = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < k->count(); ++i)
                bak(QStringLiteral("a drop-down"), k->itemText(i));
        // A table's titles are read from its model; its header is a view of the same model.
        else if (auto* g = qobject_cast<QAbstractItemView*>(w); g && g->model() && !qobject_cast<QHeaderView*>(w)) {
            const QAbstractItemModel* m = g->model();
            for (int c = 0; c < m->columnCount(); ++c)
                bak(QStringLiteral("a column title"), m->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    bak(QStringLiteral("a cell"), m->index(r, c).data().toString());
        }
    }
    return l;
}

inline QList<Ekran> ekranlar()
{
    using namespace ticaret_testi;
    QList<Ekran> l;
    l << Ekran{"kilit", [](Baglam& b) {
        ekranda(b, QStringLiteral("kilit"), b.w.kilit);
        if (b.duzen_denetimi) {
            const QStringList s = kilit_sorunlari(b.w.kilit, true);
            QVERIFY2(s.isEmpty(), qPrintable(s.join(QLatin1Char('\n'))));
        }
        // A wrong PIN: the screen says so.
        for (const QChar c : QStringLiteral("0000"))
            dokunma::dokun(b.w.kilit->tuslar->tus(QString(c)));
        QTest::qWait(300);
        ekranda(b, QStringLiteral("kilit_yanlis_pin"), b.w.kilit);
        if (b.duzen_denetimi) {
            const QStringList s = kilit_sorunlari(b.w.kilit, false);
            QVERIFY2(s.isEmpty(), qPrintable(s.join(QLatin1Char('\n'))));
        }
        for (const QChar c : sunucu_testi::DEMO_PIN)
            dokunma::dokun(b.w.kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE(b.w.ekranlar->currentWidget(), b.w.ana);
    }};
    l << Ekran{"ana", [](Baglam& b) { ekranda(b, QStringLiteral("ana"), b.w.ana); }};
    // The settings: the form scrolls up and down at most, every field whole.
    l << Ekran{"ayarlar", [](Baglam& b) {
        QStringList tasanlar;
        test_destek::DiyalogCevaplayici::ozel([&b, &tasanlar](QDialog* d) {
            b.bak(QStringLiteral("ayarlar"), d);
            if (auto* p = qobject_cast<KasiyerAyarPenceresi*>(d); p && b.duzen_denetimi)
                tasanlar = yana_tasanlar(p->kaydirma);
            d->reject();
            return true;
        });
        b.w._ayarlari_ac();
        QVERIFY2(test_destek::DiyalogCevaplayici::bekleyen_cevap_sayisi() == 0, "ayarlar: no dialog came");
        QVERIFY2(tasanlar.isEmpty(), qPrintable(tasanlar.join(QLatin1Char('\n'))));
    }};
    l << Ekran{"kapatma_sorusu", [](Baglam& b) { modalda(b, QStringLiteral("kapatma_sorusu"), [&b] { b.w.close(); }); }};

    // The sale screen: empty, its pick lists and pads, a sale of today opened with its lines.
    l << Ekran{"yeni_satis", [](Baglam& b) {
        b.w._yeni_satis();
        ekranda(b, QStringLiteral("satis_bos"), b.w.satis);
        // The hint of the line without a price is read whole, selected or not.
        if (b.duzen_denetimi) {
            QTableWidget* t = b.w.satis->tablo;
            const QModelIndex fiyat = t->model()->index(0, KasiyerSatisEkrani::FIYAT);
            for (const bool secili : {true, false}) {
                if (secili)
                    t->selectionModel()->select(fiyat, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                else
                    t->clearSelection();
                QCoreApplication::processEvents();
                const auto kesikler = test_destek::kesik_hucreler(t, {fiyat});
                QVERIFY2(kesikler.isEmpty(), qPrintable(test_destek::kesik_raporu(kesikler)));
            }
            t->selectionModel()->select(fiyat, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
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
        // The line while the receipt's print job is followed.
        b.w.onay->_izlenenler << b.w.onay->_fatura->value(QStringLiteral("id")).toVariant().toString();
        b.w.onay->fatura_goster(*b.w.onay->_fatura);
        QVERIFY(b.w.onay->yazdirma_durumu->isVisibleTo(b.w.onay));
        ekranda(b, QStringLiteral("onay_yazdirilirken"), b.w.onay);
        b.w.onay->_izlenenler.clear();
        b.w.onay->fatura_goster(*b.w.onay->_fatura);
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
        if (b.w.gecmis->tablo->rowCount() > 0) {
            b.w.gecmis->_izlenen_fis = b.w.gecmis->tablo->item(0, SonSatislarEkrani::S_FIS)->text();
            b.w.gecmis->_yazdirma_durumunu_yaz();
            ekranda(b, QStringLiteral("son_satislar_yazdirilirken"), b.w.gecmis);
            b.w.gecmis->_izlenen_fis.reset();
            b.w.gecmis->_yazdirma_durumunu_yaz();
        }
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
