// A filter change on the reports page's stock movements tab over 1,000, 5,000 and 20,000
// movements (purchases of 100 lines, each size on a fresh stand-in server), fetched once:
// each change redraws from the prepared rows (filter, total row, table fill, kept printable
// report, summary label) and is timed from the change to the end of the one column-fitting
// pass that follows the fill. The lower limit of "Net kg" alternates between empty (all rows
// drawn) and 150 (half of them). After each size, how the medians grew from the size before.
//
//   cmake --build build --target bench_raporlar && build/benchmark/bench_raporlar [N ...]
//
// Target at 5,000 movements: median under 400 ms per filter change.

#include "../tests/sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "filtre_cubugu.h"
#include "olcum_ortak.h"
#include "sayfalar/yonetim/reports_page.h"
#include "sunucu_sureci.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace bench_raporlar {

using namespace olcum_ortak;

constexpr int SATIR = 100;

struct Sonuc {
    int hareket = 0;
    double hepsi = 0, hepsi_azami = 0, tam = 0, tam_azami = 0;
    bool dogru = false;
};

// One size on a fresh server; false when it could not be set up.
bool olc(const int FATURA, Sonuc& sonuc)
{
    test_destek::SunucuSureci sunucu;
    if (!sunucu.basladi()) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        return false;
    }
    const sunucu_testi::Demo d = sunucu_testi::demo(sunucu);
    QJsonArray alislar;
    for (int f = 0; f < FATURA; ++f) {
        QJsonArray kalemler;
        for (int k = 0; k < SATIR; ++k)
            kalemler.append(QJsonObject{{"stock_item_id", d.stoklar.value(k % 3)},
                                        {"depot_id", d.depo},
                                        {"fiyat", "10"},
                                        {"vergi_orani", "0"},
                                        {"brut_kilo", QStringLiteral("%1.5").arg(100 + k)},
                                        {"net_kilo", QStringLiteral("%1.5").arg(100 + k)},
                                        {"tutar", QStringLiteral("%1").arg((100 + k) * 10 + 5)}});
        alislar.append(QJsonObject{{"company_id", d.sirket},
                                   {"business_partner_id", d.cariler.value(f % 4)},
                                   {"period_id", d.donem},
                                   {"fis_no", QStringLiteral("F-%1").arg(f + 1)},
                                   {"parti_no", QStringLiteral("P-%1").arg(f + 1)},
                                   {"tarih", QStringLiteral("2026-03-%1").arg(f % 18 + 1, 2, 10, QLatin1Char('0'))},
                                   {"satis_tipi", "sermaye"},
                                   {"para_birimi", "TRY"},
                                   {"kalemler", kalemler}});
        // 50 purchases a call: a body stays under the server's 2 MiB.
        if (alislar.size() == 50 || f == FATURA - 1) {
            if (sunucu.tohum(QJsonObject{{"alislar", alislar}}).isEmpty() && !sunucu.son_hata().isEmpty()) {
                std::fprintf(stderr, "seeding failed: %s\n", qPrintable(sunucu.son_hata()));
                return false;
            }
            alislar = QJsonArray();
        }
    }

    ApiClient api(sunucu.adres());
    const QJsonObject k = api.giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
    api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());

    ReportsPage sayfa(api);
    sayfa.resize(1600, 900);
    sayfa.sekmeler->setCurrentIndex(2);
    sayfa.show();
    olaylari_isle_ve_sigdirmayi_bekle(sayfa.hareket_tablo);
    const qsizetype hazir = sayfa._ham.value(QStringLiteral("hareket")).size();

    QLineEdit* en_az = nullptr;
    for (QLineEdit* e : sayfa.hareket_filtre->findChildren<QLineEdit*>())
        if (!en_az && e->placeholderText() == u"en az")
            en_az = e;
    if (!en_az)
        return false;

    QList<double> hepsi, tam;
    for (int i = 0; i < 30; ++i) {
        const bool bos = i % 2 == 1;
        QElapsedTimer sure;
        sure.start();
        en_az->setText(bos ? QString() : QStringLiteral("150"));
        olaylari_isle_ve_sigdirmayi_bekle(sayfa.hareket_tablo);
        const double ms = double(sure.nsecsElapsed()) / 1e6;
        hepsi.append(ms);
        if (bos)
            tam.append(ms);
    }
    const int cikti_satiri = int(sayfa._son_cikti.at(QStringLiteral("hareket")).satirlar.size());
    sonuc = Sonuc{FATURA * SATIR, ortanca(hepsi), ozetle(hepsi).azami, ortanca(tam), ozetle(tam).azami,
                  hazir == FATURA * SATIR && cikti_satiri == FATURA * SATIR};
    if (!sonuc.dogru)
        std::fprintf(stderr, "%d movements: %lld prepared, %d kept for output\n", FATURA * SATIR, static_cast<long long>(hazir), cikti_satiri);
    return true;
}

} // namespace bench_raporlar

int main(int argc, char** argv)
{
    using namespace bench_raporlar;
    Uygulama uygulama(argc, argv, false);
    // At least one purchase of SATIR lines at each size.
    QList<int> olculecek = boyutlar(argc, argv, {1000, 5000, 20000});
    for (int& n : olculecek)
        n = std::max(SATIR, n);

    std::printf("bench_raporlar: 30 filter changes at each size (half of them drawing all rows)\n");
    bool tamam = true;
    Sonuc onceki;
    for (int n : olculecek) {
        Sonuc s;
        if (!olc(n / SATIR, s))
            return 2;
        std::printf("  %6d movements: filter change median %6.1f ms, max %6.1f ms; all rows drawn median %6.1f ms, max %6.1f ms", s.hareket, s.hepsi,
                    s.hepsi_azami, s.tam, s.tam_azami);
        if (onceki.hareket > 0)
            std::printf(" | x%.1f movements: change x%.1f, all rows x%.1f", double(s.hareket) / onceki.hareket, kat(s.hepsi, onceki.hepsi),
                        kat(s.tam, onceki.tam));
        if (s.hareket == 5000)
            tamam = hedef_yaz(" (target: medians < 400 ms: %s)", s.hepsi < 400.0 && s.tam < 400.0) && tamam;
        std::printf("\n");
        tamam = tamam && s.dogru;
        onceki = s;
    }
    return tamam ? 0 : 1;
}
