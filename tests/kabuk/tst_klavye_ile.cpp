// The back office without a mouse: from the login to a sales invoice saved with F9, every
// step by keys alone, against the stand-in server; the sale stored there is checked. On the
// way, every stop Tab reaches in the main window shows that it has the focus, and the
// sidebar's entries open with Enter and with Space. The payment window by keys alone.

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "search_box.h"
#include "ceviri.h"
#include "kabuk/giris_penceresi.h"
#include "kabuk/main_window.h"
#include "kabuk/sidebar.h"
#include "odak.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/ticaret/satis_kalemi.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDate>
#include <QJsonArray>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QString ad(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += QLatin1Char('#') + w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        s += QStringLiteral(" \"%1\"").arg(b->text().trimmed());
    else if (!w->toolTip().isEmpty())
        s += QStringLiteral(" (%1)").arg(w->toolTip());
    return s;
}

// Offscreen, a closed pop-up list stays the active window (a window manager gives the
// activation back to the window under it): the keys then would open no cell editor.
QPointer<QWidget> ana_pencere;
void etkinlestir()
{
    if (ana_pencere && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()
        && QApplication::activeWindow() != ana_pencere) {
        ana_pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ana_pencere));
    }
}

// Types a text key by key; letters outside ASCII go as key events carrying their text.
void yaz(const QString& metin)
{
    for (const QChar c : metin) {
        etkinlestir();
        QWidget* w = QApplication::focusWidget();
        QVERIFY(w);
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void tus(int k, Qt::KeyboardModifiers d = Qt::NoModifier)
{
    etkinlestir();
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow();
    QVERIFY2(w, "no window to take the key");
    QTest::keyClick(w, Qt::Key(k), d);
}

} // namespace

class KlavyeIleTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    sunucu_testi::Demo d_;
    QString parti_;

    QJsonArray satislar()
    {
        return s_->get(test_destek::yol_ve_sorgu(QStringLiteral("/satis-faturalari"), {{"company_id", d_.sirket}}), d_.jeton).dizi();
    }

    // The window's picture around `w`, where its focus mark is drawn.
    static QImage cevresi(QWidget* w)
    {
        QWidget* pencere = w->window();
        const QRect r = QRect(w->mapTo(pencere, QPoint()), w->size()).adjusted(-4, -4, 4, 4) & pencere->rect();
        return pencere->grab(r).toImage();
    }

    // Tab until `hedef` has the focus (at most `en_cok` presses); every stop on the way
    // shows the focus: the window around it looks different while it has it. The stops'
    // names are collected in `duraklar`.
    void tabla_git(QWidget* hedef, int en_cok, QStringList* duraklar = nullptr)
    {
        QStringList isaretsiz;
        for (int i = 0; i < en_cok && QApplication::focusWidget() != hedef; ++i) {
            tus(Qt::Key_Tab);
            QWidget* durak = QApplication::focusWidget();
            QVERIFY2(durak, "Tab left no widget with the focus");
            if (duraklar)
                *duraklar << ad(durak);
            // The same place without the focus (parked on the window itself), then with it
            // again: the mark follows within a few turns of the event loop.
            QWidget* pencere = durak->window();
            const Qt::FocusPolicy eski = pencere->focusPolicy();
            pencere->setFocusPolicy(Qt::StrongFocus);
            pencere->setFocus(Qt::TabFocusReason);
            QTest::qWait(30);
            const QImage odaksiz = cevresi(durak);
            durak->setFocus(Qt::TabFocusReason);
            pencere->setFocusPolicy(eski);
            bool isaretli = false;
            for (int j = 0; j < 20 && !isaretli; ++j) {
                QTest::qWait(25);
                isaretli = cevresi(durak) != odaksiz;
            }
            if (!isaretli)
                isaretsiz << ad(durak);
        }
        QVERIFY2(isaretsiz.isEmpty(), qPrintable(QStringLiteral("no focus mark on: ") + isaretsiz.join(QStringLiteral(", "))));
        QVERIFY2(QApplication::focusWidget() == hedef,
                 qPrintable(QStringLiteral("Tab never reached %1; stops: %2").arg(ad(hedef), duraklar ? duraklar->join(QStringLiteral(", ")) : QString())));
    }

private slots:
    void initTestCase()
    {
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
        yerel_ayarlar::fabrika_ayarlari();
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        const QJsonObject ref = s_->tohum(QJsonObject{
            {"alislar",
             QJsonArray{QJsonObject{{"ref", "A"}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket}, {"business_partner_id", d_.cariler.value(0)},
                                    {"period_id", d_.donem}, {"fis_no", QJsonValue()}, {"parti_no", "P-40"}, {"tarih", bugun()},
                                    {"vade_tarihi", QJsonValue()}, {"satis_tipi", "sermaye"}, {"para_birimi", "TRY"},
                                    {"kur_degeri", QJsonValue()}, {"nakliye_tutari", "0"}, {"gumruk_tutari", "0"},
                                    {"komisyon_tutari", "0"}, {"giris_bedeli", "0"}, {"indirim_tutari", "0"},
                                    {"kalemler", QJsonArray{QJsonObject{{"stock_item_id", d_.stoklar.value(0)}, {"depot_id", d_.depo},
                                                                        {"brut_kilo", "40"}, {"net_kilo", "40"}, {"fiyat", "10"},
                                                                        {"tutar", "400"}, {"vergi_orani", "0"}}}}}}}});
        QVERIFY2(ref.contains(QStringLiteral("A.lot1")), qPrintable(s_->son_hata()));
        parti_ = ref.value(QStringLiteral("A.lot1")).toString();
    }

    // The sidebar alone: Enter and Space on a focused entry open it.
    void kenar_cubugu_enter_ve_bosluk_data()
    {
        QTest::addColumn<int>("tus_kodu");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("tuş takımı Enter") << int(Qt::Key_Enter);
        QTest::newRow("Boşluk") << int(Qt::Key_Space);
    }
    void kenar_cubugu_enter_ve_bosluk()
    {
        QFETCH(int, tus_kodu);
        Sidebar menu;
        menu.resize(260, 900);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QSignalSpy secimler(&menu, &Sidebar::secim_yapildi);
        for (const char* anahtar : {"fisler", "satis", "satis.liste"}) {
            QToolButton* d = menu.dugme(QString::fromLatin1(anahtar));
            QTRY_VERIFY(d->isVisible() && d->focusPolicy() != Qt::NoFocus);
            d->setFocus(Qt::TabFocusReason);
            QTest::keyClick(d, Qt::Key(tus_kodu), tus_kodu == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        }
        QStringList l;
        for (const QList<QVariant>& s : secimler)
            l << s.at(0).toString();
        QCOMPARE(l, (QStringList{"fisler", "satis.yeni", "satis.liste"}));
    }

    // The payment window of the back office by keys alone: Tab reaches a type, Space ticks
    // it (a single type takes the whole total), Enter confirms.
    void odeme_penceresi_klavyeyle()
    {
        ApiClient api(s_->adres());
        const QJsonObject k = api.giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        OdemePenceresi p(api, Ondalik(1000), QStringLiteral("TRY"), nullptr, false);
        p.show();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QCheckBox* pesin = nullptr;
        for (OdemeSatiri* r : p.satirlar)
            if (r->kod == QLatin1String("pesin"))
                pesin = r->kutucuk;
        QVERIFY(pesin);
        for (int i = 0; i < 12 && QApplication::focusWidget() != pesin; ++i)
            tus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pesin));
        tus(Qt::Key_Space);
        QVERIFY(pesin->isChecked());
        QCOMPARE(p.kalan_etiketi->text(), QStringLiteral("Tutar tamamlandı."));
        tus(Qt::Key_Return);
        QTRY_VERIFY(!p.isVisible());
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(p.sonuc.size(), 1);
        QCOMPARE(p.sonuc.first().toObject().value("odeme_tipi").toString(), QStringLiteral("pesin"));
    }

    void giristen_kayda_klavyeyle()
    {
        ApiClient api(s_->adres());
        // 1. The login: the password field has the focus; the remembered-less list offers
        //    the administrator first.
        auto giris = std::make_unique<GirisPenceresi>(api);
        giris->show();
        QVERIFY(QTest::qWaitForWindowActive(giris.get()));
        auto* parola = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(parola && parola->echoMode() == QLineEdit::Password, qPrintable(ad(QApplication::focusWidget())));
        yaz(sunucu_testi::DEMO_PAROLA);
        tus(Qt::Key_Return);
        // 2. The workplace: the warehouse box has the focus; Enter starts.
        QTRY_VERIFY2(qobject_cast<QComboBox*>(QApplication::focusWidget()), qPrintable(ad(QApplication::focusWidget())));
        tus(Qt::Key_Return);
        QTRY_VERIFY(!giris->isVisible());
        QCOMPARE(giris->result(), int(QDialog::Accepted));
        giris.reset();
        test_destek::turlari_gosterilmis_say(api);

        MainWindow w(api);
        ana_pencere = &w;
        w.resize(1366, 768);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // 3. Tab to the sales entry of the sidebar and open it with Enter.
        QStringList duraklar;
        tabla_git(w.sidebar->dugme(QStringLiteral("satis")), 40, &duraklar);
        tus(Qt::Key_Return);
        auto* sayfa = w.findChild<SalesPage*>();
        QVERIFY(sayfa);
        QTRY_VERIFY(sayfa->isVisible() && sayfa->duzenleyici_onde());
        QCOMPARE(w.sidebar->acik_akordeon(), QStringLiteral("satis"));
        QTest::qWait(300);   // the sub-menu slides open
        // 4. On into the editor: the partner box.
        tabla_git(sayfa->cari_kutusu, 60, &duraklar);
        yaz(QStringLiteral("Akdeniz"));
        tus(Qt::Key_Return);
        QVERIFY(sayfa->cari_kutusu->secili_kayit());
        QCOMPARE(sayfa->cari_kutusu->secili_kayit()->value("id").toVariant().toString(), d_.cariler.value(1));
        // 5. F2: a new line, its batch box takes the focus.
        tus(Qt::Key_F2);
        QTRY_COMPARE(sayfa->tablo->rowCount(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sayfa->_parti_kutusu(0)));
        yaz(QStringLiteral("domates"));
        tus(Qt::Key_Return);
        QVERIFY(sayfa->_parti_kutusu(0)->secili_kayit());
        // 6. The choice moves on into the line: the arrow keys reach the cells, typing opens
        //    a cell's editor, Enter confirms it.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sayfa->tablo));
        const auto hucreye = [&](int sutun, const QString& deger) {
            while (sayfa->tablo->currentColumn() < sutun)
                tus(Qt::Key_Right);
            while (sayfa->tablo->currentColumn() > sutun)
                tus(Qt::Key_Left);
            QCOMPARE(sayfa->tablo->currentColumn(), sutun);
            yaz(deger);
            tus(Qt::Key_Return);
            QTRY_COMPARE(sayfa->tablo->item(0, sutun)->text(), deger);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sayfa->tablo));
        };
        hucreye(satis_kalemi::BRUT, QStringLiteral("10"));
        QTRY_COMPARE(sayfa->tablo->item(0, satis_kalemi::NET)->text(), QStringLiteral("10"));

        // 7. F9 saves; every window it opens is answered by keys: a question or message
        //    with Enter (its default), the payment window by Tab, Space and Enter.
        QString ileti;
        QStringList pencereler;
        const auto cevap = [&](QDialog* d) {
            pencereler << QString::fromLatin1(d->metaObject()->className());
            if (auto* o = qobject_cast<OdemePenceresi*>(d)) {
                QCheckBox* pesin = nullptr;
                for (OdemeSatiri* r : o->satirlar)
                    if (r->kod == QLatin1String("pesin"))
                        pesin = r->kutucuk;
                for (int i = 0; i < 12 && QApplication::focusWidget() != pesin; ++i)
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : o, Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : o, Qt::Key_Space);
            } else if (auto* m = qobject_cast<QMessageBox*>(d)) {
                ileti = m->text();
            }
            QTest::keyClick(QApplication::focusWidget() && d->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : d,
                            Qt::Key_Return);
            if (d->isVisible())
                d->reject();   // the test fails below: no sale
            return true;
        };
        test_destek::DiyalogCevaplayici::ozel(cevap);
        test_destek::DiyalogCevaplayici::ozel(cevap);
        test_destek::DiyalogCevaplayici::ozel(cevap);
        tus(Qt::Key_F9);
        QTRY_VERIFY2(ileti.startsWith(QStringLiteral("Satış kaydedildi. Seri no: ")), qPrintable(ileti + pencereler.join(QLatin1Char(','))));
        test_destek::DiyalogCevaplayici::temizle();

        // 8. On the server: one sale of the partner, one line of the batch.
        const QJsonArray l = satislar();
        QCOMPARE(l.size(), 1);
        const QJsonObject kayit = s_->get(QStringLiteral("/satis-faturalari/") + l.first().toObject().value("id").toVariant().toString(),
                                          d_.jeton).nesne();
        QCOMPARE(kayit.value("business_partner_id").toVariant().toString(), d_.cariler.value(1));
        const QJsonArray kalemler = kayit.value("kalemler").toArray();
        QCOMPARE(kalemler.size(), 1);
        QCOMPARE(Ondalik::oku(kalemler.first().toObject().value("net_kilo").toVariant().toString()), std::optional<Ondalik>(Ondalik(10)));
        QCOMPARE(kalemler.first().toObject().value("lot_id").toVariant().toString(), parti_);
    }
};

TARVELO_TEST_MAIN(KlavyeIleTesti)
#include "tst_klavye_ile.moc"
