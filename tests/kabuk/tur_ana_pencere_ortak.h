#pragma once
// A tour over the real main window against the stand-in server, in the language the test
// program set up: the hole around a menu button with the bubble on the side where there is
// room (right of the menu left to right, left of it right to left), a click in the hole
// that changes nothing, the hole over a tab of the home tabs, Escape, and the preview
// layers over the overview's cards and chart. Pictures go to the test output folder.

#include "api_client.h"
#include "kabuk/main_window.h"
#include "kabuk/onizleme.h"
#include "kabuk/sidebar.h"
#include "kabuk/tur_balonu.h"
#include "kabuk/tur_hedefleri.h"
#include "kabuk/tur_kaplamasi.h"
#include "sayfalar/yonetim/dashboard_page.h"
#include "sayfalar/yonetim/ozet_kart.h"
#include "sunucu_sureci.h"
#include "test_destek.h"

#include <QChartView>
#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace tur_ana_pencere {

inline void bekle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

inline void ana_pencerede_tur(bool sagdan)
{
    const QString yon = sagdan ? QStringLiteral("rtl") : QStringLiteral("ltr");
    test_destek::SunucuSureci sunucu;
    QVERIFY2(sunucu.basladi(), qPrintable(sunucu.cikti()));
    QVERIFY(sunucu.sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
    ApiClient api(sunucu.adres());
    const QJsonObject giris = api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
    const QJsonObject sirket = giris.value(QStringLiteral("sirketler")).toArray().first().toObject();
    api.aktif_sirket = std::optional<QJsonObject>(sirket);
    const QJsonArray depolar = api.depolar(sirket.value(QStringLiteral("id")).toVariant().toString());
    if (!depolar.isEmpty())
        api.aktif_depo = std::optional<QJsonObject>(depolar.first().toObject());

    test_destek::turlari_gosterilmis_say(api);
    MainWindow w(api);
    w.resize(1200, 760);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    bekle();

    // The previews come first, so they lie beneath the overlay.
    Onizleme onizleme;
    for (QWidget* kart : {static_cast<QWidget*>(w.genel_bakis->kart_toplam), static_cast<QWidget*>(w.genel_bakis->kart_parti),
                          static_cast<QWidget*>(w.genel_bakis->kart_gelen), static_cast<QWidget*>(w.genel_bakis->kart_satilan)})
        onizleme.ekle(kart, SahteKatman::Tur::kart);
    onizleme.ekle(w.genel_bakis->gorunum, SahteKatman::Tur::sutun);
    QCOMPARE(onizleme._katmanlar.size(), 5);

    auto adim = [](const QString& baslik, std::function<QWidget*()> hedef = {}) {
        Adim a;
        a.baslik = baslik;
        a.metin = QStringLiteral("Para giriş çıkışı ve cari hesaplar burada. Kimden ne alacağınız, kime ne borcunuz "
                                 "olduğu bu ekrandan izlenir.");
        a.hedef = std::move(hedef);
        return a;
    };
    Adim sekme = adim(QStringLiteral("Takvim"));
    sekme.alan = [&w] { return tur_hedefleri::sekme(w.dashboard_sekmeleri, 1); };
    QList<Adim> adimlar{
        adim(QStringLiteral("Hoş geldiniz")),
        adim(QStringLiteral("Kasa / Cari"), [&w] { return w.sidebar->dugme(QStringLiteral("kasa")); }),
        sekme,
        adim(QStringLiteral("Ekranı kilitle"), [&w] { return w.kilit_butonu; }),
        adim(QStringLiteral("Son")),
    };
    auto* k = new TurKaplamasi(&w, adimlar);
    QSignalSpy bitti(k, &TurKaplamasi::bitti);
    k->basla();
    bekle();
    w.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/tur_ana_pencere_acilis_%1.png").arg(yon));
    QCOMPARE(k->_gosterilen, 0);
    QVERIFY(k->_delik.isEmpty());

    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    bekle();
    QCOMPARE(k->_gosterilen, 1);
    QToolButton* kasa = w.sidebar->dugme(QStringLiteral("kasa"));
    QCOMPARE(k->_delik, QRect(kasa->mapTo(&w, QPoint()), kasa->size()).adjusted(-8, -8, 8, 8));
    // The menu stands on the line-start side; the bubble takes the room beside it.
    if (sagdan) {
        QCOMPARE(k->balon->ok_yonu(), _Balon::OkYonu::sag);
        QCOMPARE(k->balon->geometry().right() + 16, k->_delik.left() - 1);
    } else {
        QCOMPARE(k->balon->ok_yonu(), _Balon::OkYonu::sol);
        QCOMPARE(k->balon->x(), k->_delik.right() + 16);
    }
    w.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/tur_ana_pencere_%1.png").arg(yon));

    // A click on the highlighted button opens nothing.
    const int sayfa = w.sayfalar->currentIndex();
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, kasa->mapTo(&w, kasa->rect().center()));
    bekle();
    QCOMPARE(w.sayfalar->currentIndex(), sayfa);
    QVERIFY(!kasa->isChecked());

    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, k->balon->ileri_dugmesi->mapTo(&w, k->balon->ileri_dugmesi->rect().center()));
    bekle();
    QCOMPARE(k->_gosterilen, 2);
    QTabBar* cubuk = w.dashboard_sekmeleri->tabBar();
    QCOMPARE(cubuk->tabAt(cubuk->mapFrom(&w, k->_delik.center())), 1);
    w.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/tur_ana_pencere_sekme_%1.png").arg(yon));

    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    bekle();
    QCOMPARE(k->_gosterilen, 3);
    QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    bekle();
    QCOMPARE(bitti.count(), 1);
    QCOMPARE(bitti.first().first().toBool(), false);
    onizleme.kapat();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.findChildren<TurKaplamasi*>().isEmpty());
    QVERIFY(w.findChildren<SahteKatman*>().isEmpty());
    // The window is usable again: the same click now opens the cash page.
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, kasa->mapTo(&w, kasa->rect().center()));
    bekle();
    QVERIFY(w.sayfalar->currentIndex() != sayfa);
}

} // namespace tur_ana_pencere
