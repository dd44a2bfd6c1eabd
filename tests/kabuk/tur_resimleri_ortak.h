#pragma once
// Pictures of one step of every tour over its real screen, in the language the test program
// set up (tur_resimleri_<tour>_<ltr|rtl>.png in the test output folder). Every tour runs
// as the window runs it (previews included); the lot tour over the lot window.

#include "kabuk/onizleme.h"
#include "kabuk/tur_adimlari.h"
#include "sayfalar/hesaplar/parti_detay_penceresi.h"
#include "tur_ortak.h"

namespace tur_resimleri {

// The step pictured of each tour (0-based): one with a target, a column or a card where the
// tour has one.
inline const QList<std::pair<QString, int>> ADIMLAR{
    {"ana_ekran", 5},   {"alis_yeni", 10}, {"alis_liste", 5}, {"satis_yeni", 1}, {"satis_liste", 2}, {"stok", 3},
    {"kasa", 2},        {"raporlar", 1},   {"gunsonu", 0},    {"ayarlar", 8},    {"parti_detay", 2},
};

inline void resimler(bool sagdan)
{
    using namespace tur_ortak;
    const QString yon = sagdan ? QStringLiteral("rtl") : QStringLiteral("ltr");
    test_destek::SunucuSureci sunucu;
    QVERIFY2(sunucu.basladi(), qPrintable(sunucu.cikti()));
    QVERIFY(ticaretli_demo(sunucu));
    auto api = giris(sunucu);
    gosterildi_say(kimlik(*api));
    MainWindow w(*api);
    w.resize(1200, 760);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ilk_tur_zamanlayicisi->stop();
    bekle();

    for (const auto& [ad, sira] : ADIMLAR) {
        const QString dosya = test_destek::cikti_klasoru() + QStringLiteral("/tur_resimleri_%1_%2.png").arg(ad, yon);
        if (ad == tur_kaydi::PARTI_DETAY) {
            tur_kaydi::sifirla(kimlik(*api));
            const QJsonArray alislar = api->alis_faturalari(api->aktif_sirket_id());
            QVERIFY(!alislar.isEmpty());
            PartiDetayPenceresi p(*api, metin(alislar.first().toObject(), "id"), &w);
            p.resize(1200, 760);
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            QTRY_VERIFY_WITH_TIMEOUT(p.tur_kaplamasi, 3000);
            QVERIFY(adima_git(p.tur_kaplamasi, sira));
            bekle();
            QVERIFY(!p.tur_kaplamasi->_delik.isEmpty());
            QVERIFY(p.grab().save(dosya));
            QTest::keyClick(p.windowHandle(), Qt::Key_Escape);
            bekle();
            continue;
        }
        w.turu_sec_baslat(ad);
        QTRY_VERIFY_WITH_TIMEOUT(w._tur_kaplamasi, 3000);
        TurKaplamasi* k = w._tur_kaplamasi;
        QVERIFY2(adima_git(k, sira), qPrintable(ad));
        bekle();
        QTest::qWait(50);
        QVERIFY2(!k->_delik.isEmpty(), qPrintable(ad));
        // The bubble stands inside the window.
        QVERIFY2(w.rect().contains(k->balon->geometry()), qPrintable(ad));
        QVERIFY(w.grab().save(dosya));
        QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
        bekle();
        QVERIFY(!w._tur_kaplamasi);
    }
}

} // namespace tur_resimleri
