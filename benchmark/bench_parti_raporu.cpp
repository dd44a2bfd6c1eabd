// The client's part of the report over all lots at the three-year size, without a server:
// a reply of the same shape (20,000 purchase lines, 130,000 sales lines, a title naming
// 6,500 lots; about 28 MB) is read as the reports page reads it, shown in the lot summary
// view and made its printable report. Each stage is timed, five times, and the median given.
//
//   cmake --build build --target bench_parti_raporu && QT_QPA_PLATFORM=offscreen build/benchmark/bench_parti_raporu [sales lines]
//
// Target: reading, showing and printing together under 600 ms at the default size.

#include "json_uyeleri.h"
#include "olcek.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QScrollArea>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace bench_parti_raporu {

// Joins the whole and fractional parts as decimal text, so no floating-point rounding enters the
// generated amounts.
QByteArray sayi(qint64 tam, int kesir, int basamak)
{
    QByteArray b = QByteArray::number(tam);
    b += '.';
    // The zero padding keeps the place value: 8 and 7 with two places give 8.07, not 8.7. A
    // fraction longer than basamak is not cut.
    b += QByteArray::number(kesir).rightJustified(basamak, '0');
    return b;
}

// The reply: its members in the server's order (sorted names), the values as the server writes them.
QByteArray rapor(int satis_sayisi, int alis_sayisi, int parti_sayisi)
{
    QByteArray m;
    // Reserving an estimate up front avoids repeated regrowth. The cast comes before the
    // multiplication, because 215 bytes a line would overflow an int near ten million lines. A lot
    // takes ten bytes, as in "P-013520, ".
    m.reserve(qsizetype(satis_sayisi) * 215 + qsizetype(alis_sayisi) * 215 + parti_sayisi * 10 + 4096);
    m += "{\"alis_kalemleri\": [";
    for (int i = 0; i < alis_sayisi; ++i) {
        if (i)
            m += ", ";
        // A line is counted either in pieces or by weight: adet is filled and both weights are
        // null, or the reverse.
        const bool adetli = i % 7 == 3;
        const bool masraf = i % 97 == 5;
        m += "{\"adet\": ";
        m += adetli ? QByteArray::number(10 + i % 40) : QByteArray("null");
        m += ", \"brut_kilo\": ";
        // Weights and amounts are written as quoted text, counts as bare numbers, and a missing
        // value of either kind as null.
        m += adetli ? QByteArray("null") : '"' + sayi(500 + i % 900, 0, 3) + '"';
        m += ", \"fire_kg\": ";
        m += i % 5 == 0 ? '"' + sayi(i % 20, 500, 3) + '"' : QByteArray("null");
        m += ", \"fiyat\": \"" + sayi(8 + i % 30, (i * 7) % 100, 2) + "\", \"indirim_tutari\": ";
        m += i % 11 == 0 ? '"' + sayi(i % 50, 0, 2) + '"' : QByteArray("null");
        m += ", \"net_kilo\": ";
        m += adetli ? QByteArray("null") : '"' + sayi(480 + i % 900, 0, 3) + '"';
        m += ", \"palet_sayisi\": ";
        m += i % 3 == 0 ? QByteArray::number(1 + i % 4) : QByteArray("null");
        m += ", \"satir_tipi\": \"";
        m += masraf ? "masraf" : "urun";
        m += "\", \"stok_adi\": \"Ürün " + QByteArray::number(1 + i % 18) + "\", \"tutar\": \"" + sayi(6000 + (i * 13) % 9000, 0, 2) + "\"}";
    }
    m += "], \"copler\": [], \"ek_masraf_dokumu\": [], \"fatura\": {\"ana_para_birimi\": \"TRY\", \"arac_plaka\": \"\", "
         "\"cari_unvan\": \"Çeşitli tedarikçiler\", \"fatura_sayisi\": " + QByteArray::number(parti_sayisi) + ", \"fis_no\": \"\", "
         "\"kur_degeri\": \"\", \"kur_eksik\": false, \"para_birimi\": \"TRY\", \"parti_no\": \"";
    for (int i = 0; i < parti_sayisi; ++i) {
        if (i)
            m += ", ";
        m += "P-" + QByteArray::number(13520 + i).rightJustified(6, '0');
    }
    // These totals are fixed text, not sums of the generated lines. Only satis_adedi follows the
    // size: 130,000 lines at four a sale give 32,500.
    m += "\", \"satis_tipi\": \"karma\", \"son_tarih\": \"2028-12-30\", \"tarih\": \"2026-01-01\"}, "
         "\"hakedis\": {\"atildi\": false, \"beklenen\": \"1250000.00\", \"komisyon_mu\": false, \"tarih\": null, \"tutar\": null}, "
         "\"masraflar\": {\"giris_bedeli\": \"0.00\", \"gumruk_tutari\": \"0.00\", \"komisyon_tutari\": \"0.00\", \"nakliye_tutari\": \"152000.00\", "
         "\"satir_masraflari\": \"0.00\"}, "
         "\"ozet\": {\"alinan_adet\": \"84000\", \"alinan_kg\": \"18000000.000\", \"alis_tutari\": \"190000000.00\", \"cop_adet\": \"0\", "
         "\"cop_kg\": \"0.000\", \"gercek_satilan_kg\": \"2300000.000\", \"gerceklesen_kar\": \"-150000000.00\", \"kalan_adet\": \"60000\", "
         "\"kalan_kg\": \"15700000.000\", \"masraf_toplami\": \"152000.00\", \"net_kar\": \"3500000.00\", \"satilan_adet\": \"24000\", "
         "\"satilan_kg\": \"2300000.000\", \"satilan_maliyet\": \"42000000.00\", \"satilan_masraf_payi\": \"30000.00\", "
         "\"satis_adedi\": " + QByteArray::number(satis_sayisi / 4) + ", \"satis_hasilati\": \"46000000.00\"}, "
         "\"satir_masraflari\": [], \"satislar\": [";
    // About four lines a sale, a few of the sales with a share of an invoice discount.
    for (int i = 0; i < satis_sayisi; ++i) {
        if (i)
            m += ", ";
        const int fis = i / 4;
        const bool adetli = fis % 9 == 2;
        // Days wrap at 28 so that the date exists in every month. Sale 5,000 gives day 1 + 41 % 28
        // = 14 and month 1 + 1 = 2, hence 2026-02-14.
        const int gun = 1 + (fis / 120) % 28, ay = 1 + (fis / 3400) % 12, yil = 2026 + fis / 41000;
        m += "{\"cari_unvan\": \"Manav " + QByteArray::number(1 + fis % 2900) + " Gıda Ltd.\", \"fiyat\": \"" + sayi(15 + i % 12, 0, 2)
             + "\", \"fis_no\": \"DM" + QByteArray::number(yil) + '-' + QByteArray::number(fis) + "\", \"indirim_payi\": \"";
        m += fis % 13 == 0 ? sayi(i % 9, 50, 2) : QByteArray("0.00");
        m += "\", \"koli\": ";
        m += adetli ? QByteArray::number(1 + i % 30) : QByteArray("null");
        m += ", \"net_kilo\": ";
        m += adetli ? QByteArray("null") : '"' + sayi(5 + i % 60, 0, 3) + '"';
        m += ", \"stok_adi\": \"Ürün " + QByteArray::number(1 + i % 18) + "\", \"tarih\": \"" + QByteArray::number(yil) + '-'
             + QByteArray::number(ay).rightJustified(2, '0') + '-' + QByteArray::number(gun).rightJustified(2, '0') + "\", \"tutar\": \""
             + sayi(100 + (i * 37) % 2000, 0, 2) + "\"}";
    }
    m += "], \"stok_durumu\": [";
    // Eighteen rows match the i % 18 product names used in the purchase and sales lines; change
    // them together.
    for (int i = 0; i < 18; ++i) {
        if (i)
            m += ", ";
        m += "{\"bitti\": false, \"kalan_kg\": \"954984.000\", \"kalan_koli\": null, \"ortalama_satis_fiyati\": \"19.9607\", "
             "\"satilan_kg\": \"126016.000\", \"satilan_koli\": null, \"satis_hasilati\": \"2515372.00\", \"stok_adi\": \"Ürün "
             + QByteArray::number(i + 1) + "\"}";
    }
    m += "]}";
    return m;
}

// Takes the list by value, so sorting leaves the caller's run order alone. The list must not be
// empty; five values give the third smallest, an even count the upper of the middle two.
double ortanca(std::vector<double> l)
{
    std::sort(l.begin(), l.end());
    return l[l.size() / 2];
}

} // namespace bench_parti_raporu

int main(int argc, char** argv)
{
    using namespace bench_parti_raporu;
    QApplication uygulama(argc, argv);
    // atoi gives 0 for text that is not a number, which the lower bound turns into one line.
    const int satis_sayisi = argc > 1 ? std::max(1, atoi(argv[1])) : 130000;
    // Purchases and lots scale with the sales: 130,000 gives 19,500 and 6,500. Multiplying by 3
    // before dividing matters, since 3 / 20 alone is 0 in integers.
    const QByteArray metin = rapor(satis_sayisi, satis_sayisi * 3 / 20, satis_sayisi / 20);
    std::printf("reply of %d sales lines: %.1f MB\n", satis_sayisi, double(metin.size()) / 1e6);
    std::vector<double> okuma, gosterme, cikti, toplam;
    // In a scrolling area as on the reports page: the title naming every lot is wider than any screen.
    auto* gorunum_ = new PartiOzetGorunumu;
    PartiOzetGorunumu& gorunum = *gorunum_;
    // Declared after the QApplication, so the area is destroyed before it, as widgets must be.
    std::unique_ptr<QScrollArea> alan(olcek::kaydirilabilir(gorunum_, nullptr));
    alan->resize(1600, 1000);
    // A hidden widget is not painted, so without this the showing stage would leave out the
    // drawing.
    alan->show();
    for (int tur = 0; tur < 5; ++tur) {
        // A new timer each run keeps the release of the previous run's parsed reply and printable
        // report out of the figures.
        QElapsedTimer t;
        t.start();
        // Made anew for each run because goster is handed it by move below.
        PartiOzetGorunumu::SatisSatirlari satislar;
        const std::optional<QJsonObject> o = json_uyeleri::oku(metin, satislar.okuyucu());
        if (!o) {
            std::fprintf(stderr, "the reply did not read\n");
            return 1;
        }
        // One timer runs through all the stages, so a, b and d are cumulative milliseconds.
        // Readings of 200, 350 and 420 mean 200 to read, 150 to show and 70 to make the printable
        // report.
        const double a = double(t.nsecsElapsed()) / 1e6;
        gorunum.goster(*o, std::move(satislar));
        // Runs the layout and paint events that showing has queued, so that their cost counts here
        // instead of slipping into a later stage or going unmeasured.
        QCoreApplication::processEvents();
        const double b = double(t.nsecsElapsed()) / 1e6;
        const std::optional<RaporCiktisi> c = gorunum.cikti();
        const double d = double(t.nsecsElapsed()) / 1e6;
        // Checked after the last reading, so it costs no measured time. It stops a report that
        // dropped sales from passing as a fast one. The section count is tested first because
        // at(1) needs two sections; rows beyond the sales lines are accepted.
        if (!c || c->bolumler.size() < 2 || c->bolumler.at(1).satirlar.size() < satis_sayisi) {
            std::fprintf(stderr, "the printable report lacks the sales\n");
            return 1;
        }
        okuma.push_back(a);
        gosterme.push_back(b - a);
        cikti.push_back(d - b);
        toplam.push_back(d);
        std::printf("  run %d: read %.0f ms, show %.0f ms, printable %.0f ms, together %.0f ms\n", tur + 1, a, b - a, d - b, d);
    }
    // Each median is taken on its own and may come from a different run, so the three stages need
    // not add up to the last figure. The target is only printed: a slower result still exits with
    // 0, and 1 is kept for a reply that did not read or a report lacking sales.
    std::printf("median: read %.0f ms, show %.0f ms, printable %.0f ms, together %.0f ms (target 600 ms)\n", ortanca(okuma), ortanca(gosterme),
                ortanca(cikti), ortanca(toplam));
    return 0;
}
