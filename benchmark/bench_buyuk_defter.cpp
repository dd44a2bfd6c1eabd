// The two largest tables of the back office on the client, at the three-year business's size
// (276,706 rows) and a tenth of it, rows handed to the real pages as their replies would give
// them (decoding and the server are measured elsewhere):
// - the cash and account movements page: the whole ledger from its rows to the fitted table,
//   then each key of a search typed and erased, each up to the end of its fitting pass;
// - the stock movements report: the fetch's rows to the fitted table with its total row, the
//   one-month date filter, and back to all.
// Targets at the full size: the ledger and the report within 2.5 s (client side), each key
// of the search within 50 ms, the filter and back to all within 1 s. Arguments: row counts.
#include "api_client.h"
#include "filtre_cubugu.h"
#include "olcum_ortak.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "sayfalar/yonetim/reports_page.h"
#include "tarih_alani.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>

namespace {

using namespace olcum_ortak;

const QStringList CARILER{"Kaya Tarım Ürünleri Ltd. Şti.", "Ahmet Yılmaz", "Deniz Gıda", "Güneş Hal Komisyon", "Işık Manav"};

QDate gun(int i)
{
    return QDate(2024, 1, 1).addDays(i % 1080);
}

bool defter(int n)
{
    ApiClient api(QStringLiteral("http://127.0.0.1:9"));
    CashPage sayfa(api);
    sayfa.resize(1600, 900);
    sayfa.show();
    QCoreApplication::processEvents();
    QList<QJsonObject> hareketler;
    hareketler.reserve(n);
    for (int i = 0; i < n; ++i) {
        const bool borc = i % 3 != 0;
        hareketler << QJsonObject{{"tarih", gun(i * 7 / 5).toString(Qt::ISODate)},
                                  {"_sira_zamani", QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))},
                                  {"islem", borc ? "satis" : "tahsilat"},
                                  {"kasa", borc ? "" : "Merkez kasa"},
                                  {"cari", QStringLiteral("%1 %2").arg(CARILER.at(i % 5)).arg(i % 3000)},
                                  {"cari_id", QStringLiteral("c%1").arg(i % 3000)},
                                  {"parti_no", QStringLiteral("P-%1").arg(i / 7)},
                                  {"belge_no", QStringLiteral("SF-%1").arg(100000 + i)},
                                  {"aciklama", i % 4 == 0 ? QStringLiteral("Sabah teslim") : QString()},
                                  {"borc", borc ? QStringLiteral("%1.50").arg(100 + i % 977) : QStringLiteral("0")},
                                  {"alacak", borc ? QStringLiteral("0") : QStringLiteral("%1.25").arg(50 + i % 451)}};
    }
    QElapsedTimer sure;
    sure.start();
    sayfa._hareketleri_yaz(hareketler);
    olaylari_isle_ve_sigdirmayi_bekle(sayfa.tablo);
    const double dolum = ms(sure);

    double en_uzun = 0;
    QString yazilan;
    QList<double> tuslar;
    const QString aranan = QStringLiteral("kaya tarım 12");
    for (int i = 0; i < 2 * aranan.size(); ++i) {
        yazilan = i < aranan.size() ? aranan.left(i + 1) : aranan.left(2 * aranan.size() - i - 1);
        sure.restart();
        sayfa.arama_alani->setText(yazilan);
        olaylari_isle_ve_sigdirmayi_bekle(sayfa.tablo);
        tuslar << ms(sure);
        if (qEnvironmentVariableIsSet("TUSLAR"))
            std::printf("    '%s' %d rows: %.1f ms\n", qPrintable(yazilan), int(sayfa._gorunen().size()), tuslar.last());
        en_uzun = std::max(en_uzun, tuslar.last());
    }
    const Ozet o = ozetle(tuslar);
    std::printf("  ledger %7d rows: shown in %7.1f ms; search keys: median %5.1f ms, max %5.1f ms", n, dolum, o.medyan, en_uzun);
    bool tamam = true;
    if (n >= 276706) {
        tamam = hedef_yaz(" (targets < 2500 ms: %s", dolum < 2500.0) && tamam;
        tamam = hedef_yaz(", key < 50 ms: %s)", en_uzun < 50.0) && tamam;
    }
    std::printf("\n");
    return tamam;
}

bool stok_hareketleri(int n)
{
    ApiClient api(QStringLiteral("http://127.0.0.1:9"));
    ReportsPage sayfa(api);
    sayfa.resize(1600, 900);
    sayfa.sekmeler->setCurrentIndex(2);
    sayfa.show();
    QCoreApplication::processEvents();
    QList<QStringList> satirlar;
    satirlar.reserve(n);
    for (int i = 0; i < n; ++i)
        satirlar << QStringList{gun(i * 7 / 5).toString(Qt::ISODate),
                                i % 5 ? QStringLiteral("Mal çıkışı") : QStringLiteral("Mal girişi"),
                                QStringLiteral("SF-%1").arg(100000 + i / 4),
                                QStringLiteral("%1 %2").arg(CARILER.at(i % 5)).arg(i % 3000),
                                QStringLiteral("P-%1").arg(i / 7),
                                QStringLiteral("D%1").arg(i % 3),
                                QString::number(i % 40 + 1),
                                QStringLiteral("%1,5").arg(i % 900),
                                QStringLiteral("%1,25").arg(12 + i % 9),
                                QStringLiteral("%1.%2,5").arg(1 + i % 90).arg(100 + i % 900)};
    QElapsedTimer sure;
    sure.start();
    sayfa._sekmeye_yaz(QStringLiteral("hareket"), satirlar);
    sayfa._hareket_ciz();
    olaylari_isle_ve_sigdirmayi_bekle(sayfa.hareket_tablo);
    const double dolum = ms(sure);

    QList<TarihAlani*> tarihler = sayfa.hareket_filtre->findChildren<TarihAlani*>();
    if (tarihler.size() < 2)
        return false;
    sure.restart();
    tarihler.at(0)->setDate(QDate(2025, 3, 1));
    tarihler.at(1)->setDate(QDate(2025, 3, 31));
    olaylari_isle_ve_sigdirmayi_bekle(sayfa.hareket_tablo);
    const double ay = ms(sure);
    const int ay_satiri = sayfa.hareket_tablo->model()->rowCount() - 1;
    sure.restart();
    sayfa.hareket_filtre->temizle();
    olaylari_isle_ve_sigdirmayi_bekle(sayfa.hareket_tablo);
    const double hepsi = ms(sure);
    std::printf("  stock movements %7d rows: shown in %7.1f ms; one month (%d rows) %6.1f ms; back to all %6.1f ms", n, dolum,
                ay_satiri, ay, hepsi);
    bool tamam = sayfa.hareket_tablo->model()->rowCount() == n + 1;
    if (n >= 276706) {
        tamam = hedef_yaz(" (targets < 2500 ms: %s", dolum < 2500.0) && tamam;
        tamam = hedef_yaz(", filter < 1000 ms: %s)", ay < 1000.0 && hepsi < 1000.0) && tamam;
    }
    std::printf("\n");
    return tamam;
}

} // namespace

int main(int argc, char** argv)
{
    Uygulama uygulama(argc, argv, true);
    std::printf("bench_buyuk_defter: the cash ledger and the stock movements report on the client\n");
    bool tamam = true;
    for (int n : boyutlar(argc, argv, {27671, 276706})) {
        tamam = defter(n) && tamam;
        tamam = stok_hareketleri(n) && tamam;
    }
    return tamam ? 0 : 1;
}
