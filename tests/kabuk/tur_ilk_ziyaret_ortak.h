#pragma once
// The first visit of every screen with a tour, as a new user makes it, over the real main
// window at the back office's sizes (and a narrow window, where the editors scroll
// sideways), in the language the test program set up: every tour
// but the main one is new, so the menu entries a click passes through (the first entry of
// a sub-menu) are new too. The screen's own tour must start, and on every step its card
// must stand inside the window, with its hole (when the step has a target) on screen.

#include "kabuk/sidebar.h"
#include "kabuk/tur_adimlari.h"
#include "tur_ortak.h"

#include <QStackedWidget>

namespace tur_ilk_ziyaret {

inline const QList<QSize> BOYUTLAR{QSize(1366, 768), QSize(1920, 1080), QSize(1024, 768)};

inline QString yer(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every screen's first visit at `boyut`; the faults found, one line each. A picture of
// every step of the purchase and sales lists goes to the test output folder.
inline QStringList ilk_ziyaretler(test_destek::SunucuSureci& sunucu, const QSize& boyut, const QString& yon)
{
    using namespace tur_ortak;
    QStringList sorunlar;
    auto api = giris(sunucu);
    const QString kim = kimlik(*api);
    tur_kaydi::sifirla(kim);
    tur_kaydi::gosterildi_yaz(tur_kaydi::ANA_EKRAN, kim);
    MainWindow w(*api);
    w.resize(boyut);
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowExposed(&w))
        return {QStringLiteral("pencere açılmadı")};
    w.ilk_tur_zamanlayicisi->stop();
    bekle();

    for (const tur_adimlari::Bolum& b : tur_adimlari::BOLUMLER) {
        const QString neresi = QStringLiteral("%1 %2x%3").arg(b.anahtar).arg(boyut.width()).arg(boyut.height());
        // A new user: nothing shown but the main tour (the main screen's own visit shows it).
        tur_kaydi::sifirla(kim);
        if (b.ad != tur_kaydi::ANA_EKRAN)
            tur_kaydi::gosterildi_yaz(tur_kaydi::ANA_EKRAN, kim);
        // From a screen without a tour, its sub-menu closed, as a click on the entry comes.
        w.sidebar->sec(QStringLiteral("fisler"));
        bekle();
        w.sidebar->sec(b.anahtar);
        if (!QTest::qWaitFor([&w] { return bool(w._tur_kaplamasi); }, 3000)) {
            sorunlar << neresi + QStringLiteral(": tur başlamadı");
            continue;
        }
        TurKaplamasi* k = w._tur_kaplamasi;
        if (w._tur_adi != b.ad)
            sorunlar << neresi + QStringLiteral(": kendi turu yerine %1").arg(w._tur_adi);
        QSignalSpy bitti(k, &TurKaplamasi::bitti);
        int gosterilen = 0;
        int delikli = 0;
        for (int i = 0; i < 40 && bitti.isEmpty(); ++i) {
            bekle();
            QTest::qWait(20);
            if (!bitti.isEmpty())
                break;
            ++gosterilen;
            const QString adim = QStringLiteral("%1 adım %2 «%3»").arg(neresi, k->balon->sayac->text(), k->balon->baslik->text());
            const QRect balon(k->balon->mapTo(&w, QPoint(0, 0)), k->balon->size());
            if (!k->balon->isVisible())
                sorunlar << adim + QStringLiteral(": kart görünmüyor");
            else if (!w.rect().contains(balon))
                sorunlar << adim + QStringLiteral(": kart %1 pencerenin (%2) dışında").arg(yer(balon), yer(w.rect()));
            if (!k->_delik.isEmpty()) {
                ++delikli;
                const QRect delik = k->_delik.translated(k->pos());
                if (!w.rect().intersects(delik))
                    sorunlar << adim + QStringLiteral(": hedef %1 ekranda değil").arg(yer(delik));
            }
            if ((b.anahtar.startsWith(QLatin1String("alis.")) || b.anahtar.startsWith(QLatin1String("satis."))) && boyut.width() == 1366)
                w.grab().save(test_destek::cikti_klasoru()
                              + QStringLiteral("/tur_ilk_ziyaret_%1_%2_%3.png").arg(b.ad, yon).arg(k->_gosterilen + 1));
            k->ileri();
        }
        if (bitti.isEmpty()) {
            sorunlar << neresi + QStringLiteral(": tur bitmedi");
            QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
        }
        bekle();
        // A tour of a screen shows more than its opening and closing steps.
        if (delikli == 0)
            sorunlar << neresi + QStringLiteral(": %1 adımın hiçbiri bir hedef göstermedi").arg(gosterilen);
        if (!tur_kaydi::gosterildi_mi(b.ad, kim))
            sorunlar << neresi + QStringLiteral(": tur gösterildi diye işaretlenmedi");
    }
    return sorunlar;
}

inline void her_boyutta(bool sagdan)
{
    const QString yon = sagdan ? QStringLiteral("rtl") : QStringLiteral("ltr");
    test_destek::SunucuSureci sunucu;
    QVERIFY2(sunucu.basladi(), qPrintable(sunucu.cikti()));
    QVERIFY(tur_ortak::ticaretli_demo(sunucu));
    QStringList sorunlar;
    for (const QSize& boyut : BOYUTLAR)
        sorunlar << ilk_ziyaretler(sunucu, boyut, yon);
    QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
}

} // namespace tur_ilk_ziyaret
