// Redraw of the stock page from its kept reply, at 1,000, 10,000 and 20,000 lots of 200
// products in one run (each size on a fresh stand-in server): the lots loaded once, every
// product header open, then search keystrokes (a text every lot matches, then narrowing to a
// few products and back) and header clicks, each timed from the change to the end of the one
// column-fitting pass that follows the fill (rows written, painting resumed, columns fitted);
// and how the times grow from one size to the next.
//
//   cmake --build build --target bench_stok_sayfasi && build/benchmark/bench_stok_sayfasi [lots...]
//
// Target: median under 16 ms (one frame) per redraw at 10,000 lots.

#include "../tests/sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "olcum_ortak.h"
#include "sayfalar/hesaplar/stock_page.h"
#include "sunucu_sureci.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace bench_stok {

using namespace olcum_ortak;

constexpr int URUN = 200;
constexpr int SATIR = 100;   // lines per purchase

struct Sonuc {
    int lot = 0, satir = 0, lot_satiri = 0;
    double arama = 0, arama_en = 0, tiklama = 0, tiklama_en = 0;
    int redraw = 0;
};

// One size on a fresh server; false when it could not be measured.
bool olc(int lot_sayisi, Sonuc& sonuc)
{
    test_destek::SunucuSureci sunucu;
    if (!sunucu.basladi()) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        return false;
    }
    const int fatura = lot_sayisi / SATIR;
    const sunucu_testi::Demo d = sunucu_testi::demo(sunucu);
    sunucu.saati_ayarla(QDateTime(QDate(2026, 3, 18), QTime(12, 0)));
    QJsonArray kartlar;
    for (int u = 0; u < URUN; ++u)
        kartlar.append(QJsonObject{{"ref", QStringLiteral("U%1").arg(u)},
                                   {"company_id", d.sirket},
                                   {"ad", QStringLiteral("Ürün %1").arg(u, 3, 10, QLatin1Char('0'))},
                                   {"stok_tipi", "urun"},
                                   {"olcum", u % 5 == 0 ? "adet" : "agirlik"},
                                   {"birim", u % 5 == 0 ? "adet" : "kg"}});
    // The cards first: the purchases name them by id, in several fixture calls.
    QStringList kart_idleri;
    {
        const QJsonObject ref = sunucu.tohum(QJsonObject{{"stok_kartlari", kartlar}});
        for (int u = 0; u < URUN; ++u)
            kart_idleri << ref.value(QStringLiteral("U%1").arg(u)).toString();
        if (kart_idleri.contains(QString())) {
            std::fprintf(stderr, "seeding failed: %s\n", qPrintable(sunucu.son_hata()));
            return false;
        }
    }
    // Lines cycle through the products, so the lots of one product are far apart in the
    // server's order and every header gathers 50 of them.
    QJsonArray alislar;
    for (int f = 0; f < fatura; ++f) {
        QJsonArray kalemler;
        for (int k = 0; k < SATIR; ++k) {
            const int u = (f * SATIR + k) % URUN;
            QJsonObject satir{{"stock_item_id", kart_idleri.at(u)}, {"depot_id", d.depo},
                              {"fiyat", "10"},                                                      {"vergi_orani", "0"}};
            if (u % 5 == 0) {
                satir.insert("adet", 40 + k);
                satir.insert("tutar", QString::number((40 + k) * 10));
            } else {
                satir.insert("brut_kilo", QStringLiteral("%1.5").arg(100 + k));
                satir.insert("net_kilo", QStringLiteral("%1.5").arg(100 + k));
                satir.insert("tutar", QStringLiteral("%1").arg((100 + k) * 10 + 5));
            }
            kalemler.append(satir);
        }
        alislar.append(QJsonObject{{"tenant_id", d.tenant},
                                   {"company_id", d.sirket},
                                   {"business_partner_id", d.cariler.value(0)},
                                   {"period_id", d.donem},
                                   {"fis_no", QJsonValue()},
                                   {"parti_no", QStringLiteral("P-%1").arg(f + 1)},
                                   {"tarih", QStringLiteral("2026-03-%1").arg(f % 18 + 1, 2, 10, QLatin1Char('0'))},
                                   {"vade_tarihi", QJsonValue()},
                                   {"satis_tipi", "sermaye"},
                                   {"para_birimi", "TRY"},
                                   {"kur_degeri", QJsonValue()},
                                   {"nakliye_tutari", "0"},
                                   {"gumruk_tutari", "0"},
                                   {"komisyon_tutari", "0"},
                                   {"giris_bedeli", "0"},
                                   {"indirim_tutari", "0"},
                                   {"kalemler", kalemler}});
    }
    // In parts: a body stays under the server's 2 MiB.
    for (int bas = 0; bas < alislar.size(); bas += 50) {
        QJsonArray parca;
        for (int i = bas; i < std::min<int>(int(alislar.size()), bas + 50); ++i)
            parca.append(alislar.at(i));
        if (sunucu.tohum(QJsonObject{{"alislar", parca}}).isEmpty() && !sunucu.son_hata().isEmpty()) {
            std::fprintf(stderr, "seeding failed: %s\n", qPrintable(sunucu.son_hata()));
            return false;
        }
    }

    ApiClient api(sunucu.adres());
    const QJsonObject k = api.giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
    api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());

    StockPage sayfa(api);
    sayfa.resize(1600, 900);
    sayfa.show();
    olaylari_isle_ve_sigdirmayi_bekle(sayfa.tablo);
    QAbstractItemModel* model = sayfa.tablo->model();
    // Open every header from the kept reply.
    for (int r = 0; r < model->rowCount(); ++r)
        if (!sayfa._gorunen.at(r))
            sayfa._acik_gruplar.insert(model->index(r, 3).data().toString());
    sayfa._yeniden_ciz();
    olaylari_isle_ve_sigdirmayi_bekle(sayfa.tablo);
    const int acik_satir = model->rowCount();
    const int lot = int(std::count_if(sayfa._gorunen.begin(), sayfa._gorunen.end(), [](const auto& l) { return l.has_value(); }));

    QList<double> arama_sureleri, tiklama_sureleri;
    // A text every lot matches, then narrowing to ten products and to one, and back.
    const QStringList tuslar{QStringLiteral("ü"),        QStringLiteral("ür"),      QStringLiteral("ürü"),     QStringLiteral("ürün"),
                             QStringLiteral("ürün "),    QStringLiteral("ürün 0"),  QStringLiteral("ürün 01"), QStringLiteral("ürün 012"),
                             QStringLiteral("ürün 01"),  QStringLiteral("ürün 0"),  QStringLiteral("ürün"),    QStringLiteral("ürü"),
                             QStringLiteral("ür"),       QStringLiteral("ü"),       QString()};
    for (int tur = 0; tur < 3; ++tur)
        for (const QString& metin : tuslar) {
            QElapsedTimer sure;
            sure.start();
            sayfa.arama_alani->setText(metin);
            olaylari_isle_ve_sigdirmayi_bekle(sayfa.tablo);
            arama_sureleri.append(double(sure.nsecsElapsed()) / 1e6);
        }
    const int aramadan_sonra = model->rowCount();
    // Header clicks: the last header, closed and opened again.
    for (int i = 0; i < 20; ++i) {
        int baslik = -1;
        for (int r = model->rowCount() - 1; r >= 0 && baslik < 0; --r)
            if (!sayfa._gorunen.at(r))
                baslik = r;
        sayfa.tablo->scrollTo(model->index(baslik, 4));
        QCoreApplication::processEvents();
        const QRect kutu = sayfa.tablo->visualRect(model->index(baslik, 4));
        QElapsedTimer sure;
        sure.start();
        QTest::mouseClick(sayfa.tablo->viewport(), Qt::LeftButton, {}, kutu.center());
        olaylari_isle_ve_sigdirmayi_bekle(sayfa.tablo);
        tiklama_sureleri.append(double(sure.nsecsElapsed()) / 1e6);
    }

    sonuc.lot = lot;
    sonuc.satir = acik_satir;
    sonuc.arama = ortanca(arama_sureleri);
    sonuc.arama_en = ozetle(arama_sureleri).azami;
    sonuc.tiklama = ortanca(tiklama_sureleri);
    sonuc.tiklama_en = ozetle(tiklama_sureleri).azami;
    sonuc.redraw = int(arama_sureleri.size());
    return lot == lot_sayisi && aramadan_sonra == acik_satir;
}

} // namespace bench_stok

int main(int argc, char** argv)
{
    using namespace bench_stok;
    Uygulama uygulama(argc, argv, false);
    bool tamam = true;
    const QList<Sonuc> sonuclar = hepsini_olc(boyutlar(argc, argv, {1000, 10000, 20000}), olc, tamam);
    std::printf("bench_stok_sayfasi: %d products, every header open; search keystrokes (all, then narrowing) and header clicks\n", URUN);
    onceki_ile(sonuclar, [](const Sonuc& s, const Sonuc* o) {
        std::printf("  %6d lots (%6d rows): search keystroke median %6.1f ms, max %6.1f ms (%d redraws); header click median %6.1f ms, max %6.1f ms",
                    s.lot, s.satir, s.arama, s.arama_en, s.redraw, s.tiklama, s.tiklama_en);
        if (o)
            std::printf(" | x%.1f lots: search x%.1f, click x%.1f", boyut_kati(s.lot, o->lot), kat(s.arama, o->arama), kat(s.tiklama, o->tiklama));
        std::printf("\n");
    });
    for (const Sonuc& s : sonuclar)
        if (s.lot == 10000)
            hedef_yaz("  target at 10000 lots: medians < 16 ms: %s\n", s.arama < 16.0 && s.tiklama < 16.0);
    return tamam ? 0 : 1;
}
