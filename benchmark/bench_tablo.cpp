// Filling a 5,000 x 11 table row by row and fitting its columns: the time from the first
// inserted row to the end of the one fitting pass the column set-up runs after the fill.
#include "table_utils.h"
#include "tema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    tema::uygula(uygulama);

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
        for (int r = 0; r < 5000; ++r) {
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
        while (tablo.property("tazelemeBekliyor").toBool())
            QCoreApplication::processEvents();
        sureler.append(sure.nsecsElapsed() / 1e6);
        gecis = table_utils::tazeleme_sayisi() - once;
    }
    std::sort(sureler.begin(), sureler.end());
    std::printf("bench_tablo: 5000 x 11 fill plus fitting, %lld runs, %d fitting pass(es) per fill\n",
                static_cast<long long>(sureler.size()), gecis);
    std::printf("  per fill: median %.1f ms, max %.1f ms (target < 400 ms)\n", sureler.at(sureler.size() / 2), sureler.last());
    return sureler.last() < 400.0 ? 0 : 1;
}
