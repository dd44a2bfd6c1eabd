// Filling a table of 11 columns row by row and fitting its columns, at 1,000, 5,000 and 20,000
// rows in one run: the time from the first inserted row to the end of the one fitting pass
// the column set-up runs after the fill, and how it grows from one size to the next.
// Target at 5,000 rows: every fill under 400 ms. Arguments: the numbers of rows.
#include "olcum_ortak.h"
#include "table_utils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace {

using namespace olcum_ortak;

struct Sonuc {
    int satir = 0;
    double medyan = 0, azami = 0;
    int gecis = 0;
};

Sonuc olc(int satir_sayisi)
{
    const QStringList cariler{"Kaya Tarım Ürünleri Ltd. Şti.", "Ahmet Yılmaz", "Deniz Gıda", "Güneş Hal Komisyon"};
    const QStringList kalemler{"Domates salkım", "Biber sivri", "Patlıcan", "Kavun"};
    QList<double> sureler;
    int gecis = 0;
    for (int tur = 0; tur < 5; ++tur) {
        QTableWidget tablo(0, 11);
        tablo.setHorizontalHeaderLabels({"Tarih", "Seri no", "Cari", "Parti", "Kalem", "Koli", "Kg", "Fiyat", "Tutar",
                                         "Kur", "Açıklama"});
        kolonlari_ayarla(&tablo, {2, 10});
        tablo.resize(1280, 700);
        tablo.show();
        QCoreApplication::processEvents();
        const int once = table_utils::tazeleme_sayisi();

        QElapsedTimer sure;
        sure.start();
        for (int r = 0; r < satir_sayisi; ++r) {
            tablo.insertRow(r);
            const QString metinler[11] = {
                QStringLiteral("%1.05.2024").arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
                QStringLiteral("SF-%1").arg(10000 + r),
                cariler.at(r % 4),
                QString::number(100 + r / 3),
                kalemler.at(r % 4),
                QString::number(r % 17 + 1),
                QStringLiteral("%1,5").arg(r * 7 % 900),
                QStringLiteral("%1,25").arg(12 + r % 9),
                QStringLiteral("%1 TRY").arg(1000 + r * 13),
                r % 5 == 0 ? QStringLiteral("2.000 USD × 32,5") : QString(),
                r % 3 == 0 ? QStringLiteral("Sabah teslim, hal girişinde tartıldı") : QString()};
            for (int c = 0; c < 11; ++c) {
                auto* hucre = new QTableWidgetItem(metinler[c]);
                hucre->setToolTip(metinler[c]);
                tablo.setItem(r, c, hucre);
            }
        }
        // The fill returns to the event loop; the one pending pass fits the columns.
        sigdirmayi_bekle(&tablo);
        sureler.append(sure.nsecsElapsed() / 1e6);
        gecis = table_utils::tazeleme_sayisi() - once;
    }
    const Ozet o = ozetle(sureler);
    return Sonuc{satir_sayisi, o.medyan, o.azami, gecis};
}

} // namespace

int main(int argc, char** argv)
{
    Uygulama uygulama(argc, argv, false);

    std::printf("bench_tablo: fill of N x 11 plus fitting, 5 fills at each size\n");
    bool tamam = true;
    Sonuc onceki;
    for (int n : boyutlar(argc, argv, {1000, 5000, 20000})) {
        const Sonuc s = olc(n);
        std::printf("  %6d rows: median %7.1f ms, max %7.1f ms, %d fitting pass(es) per fill", s.satir, s.medyan, s.azami, s.gecis);
        if (onceki.satir > 0)
            std::printf(" | x%.1f rows: median x%.1f", double(s.satir) / onceki.satir, kat(s.medyan, onceki.medyan));
        if (s.satir == 5000)
            tamam = hedef_yaz(" (target < 400 ms: %s)", s.azami < 400.0) && tamam;
        std::printf("\n");
        onceki = s;
    }
    return tamam ? 0 : 1;
}
