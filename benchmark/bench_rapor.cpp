// Report output speed: a 2,000-row, 8-column report to PDF and a 20,000-row report to
// Excel, each written three times; prints the best and the median time. Then the PDF of
// 10,000 and 45,000 rows once each, with the pages, the time per row and the process's
// peak memory (other sizes as arguments: `bench_rapor 1000 8000`). Then the growth of the
// Excel output: 46,000 and 460,000 rows (three years of stock movements), each with its
// time per row and the most heap the write took above what the report itself holds
// (`--excel 1000 10000` for other sizes, `--excel` alone to skip it).
// Targets on the development machine: PDF under 3 s, Excel under 1.5 s; 45,000 rows to PDF
// within 10 s and 300 MB; Excel time per row and memory not growing with the rows.

#include "report_export.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

RaporCiktisi rapor(int satir_sayisi)
{
    QStringList kolonlar{QStringLiteral("Tarih"), QStringLiteral("Belge no"), QStringLiteral("Cari"), QStringLiteral("Kalem"),
                         QStringLiteral("Kilo"), QStringLiteral("Adet"), QStringLiteral("Fiyat"), QStringLiteral("Tutar")};
    QList<QStringList> satirlar;
    satirlar.reserve(satir_sayisi);
    for (int i = 0; i < satir_sayisi; ++i) {
        satirlar << QStringList{QStringLiteral("%1.%2.2025").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')),
                                QStringLiteral("SF%1").arg(100000 + i),
                                QStringLiteral("Müşteri %1 Gıda Ltd.").arg(i % 97),
                                QStringLiteral("Domates %1").arg(i % 13),
                                QStringLiteral("%1,%2").arg(100 + i % 900).arg(i % 1000, 3, 10, QLatin1Char('0')),
                                QString::number(i % 40),
                                QStringLiteral("%1,50").arg(10 + i % 30),
                                QStringLiteral("%1.%2,75").arg(1 + i % 90).arg(i % 1000, 3, 10, QLatin1Char('0'))};
    }
    RaporCiktisi r(QStringLiteral("Satış Raporu"), kolonlar, satirlar, QStringLiteral("Örnek Gıda Ltd."),
                   QStringLiteral("Kapsam: 01.01.2025 – 31.12.2025"));
    r.toplam = QStringList{QStringLiteral("Toplam"), {}, {}, {}, QStringLiteral("1.234.567,125"), {}, {}, QStringLiteral("9.876.543,21")};
    r.ust_bilgiler = {{QStringLiteral("Şirket"), QStringLiteral("Merkez")}, {QStringLiteral("Satır"), QString::number(satir_sayisi)}};
    return r;
}

void olc(const char* ad, double hedef_sn, const std::function<void()>& is)
{
    std::vector<double> sureler;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        is();
        sureler.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(sureler.begin(), sureler.end());
    std::printf("%-34s best %.3f s  median %.3f s  (target < %.1f s)\n", ad, sureler.front(), sureler[1], hedef_sn);
    std::fflush(stdout);
}

// The process's peak resident memory so far, in MB (Linux; 0 elsewhere).
double tepe_bellek_mb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

// Runs `is` and gives the most heap it took above what was held before, in MB, sampled
// every millisecond (0 where the C library cannot tell).
double ek_yigin_mb(const std::function<void()>& is)
{
#if defined(__GLIBC__)
    auto yigin = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks) + double(m.hblkhd);
    };
    malloc_trim(0);
    const double once = yigin();
    std::atomic<bool> bitti{false};
    std::atomic<double> tepe{once};
    std::thread izleyici([&] {
        while (!bitti.load()) {
            tepe.store(std::max(tepe.load(), yigin()));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    is();
    bitti.store(true);
    izleyici.join();
    return (std::max(tepe.load(), yigin()) - once) / (1024.0 * 1024.0);
#else
    is();
    return 0;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    QTemporaryDir klasor;
    const RaporCiktisi pdf = rapor(2000);
    int sayfa = 0;
    olc("PDF, 2,000 rows x 8 columns", 3.0, [&] { sayfa = pdf.pdf_yaz(klasor.filePath(QStringLiteral("r.pdf")), QPageSize::A4, QStringLiteral("yatay")); });
    std::printf("  (%d pages)\n", sayfa);
    const RaporCiktisi xlsx = rapor(20000);
    olc("Excel, 20,000 rows x 8 columns", 1.5, [&] { xlsx.excel_yaz(klasor.filePath(QStringLiteral("r.xlsx"))); });
    QList<int> boylar{10000, 45000};
    QList<int> excel_boylari{46000, 460000};
    if (argc > 1) {
        boylar.clear();
        bool excel = false;
        for (int i = 1; i < argc; ++i) {
            const QString a = QString::fromLocal8Bit(argv[i]);
            if (a == QLatin1String("--excel")) {
                excel = true;
                excel_boylari.clear();
            } else {
                (excel ? excel_boylari : boylar) << a.toInt();
            }
        }
    }
    for (int n : boylar) {
        const RaporCiktisi r = rapor(n);
        QElapsedTimer t;
        t.start();
        const int sayfalar = r.pdf_yaz(klasor.filePath(QStringLiteral("b.pdf")), QPageSize::A4, QStringLiteral("yatay"));
        const double sn = t.nsecsElapsed() / 1e9;
        std::printf("PDF, %6d rows x 8 columns: %.2f s, %d pages, %.1f us per row, peak memory %.0f MB\n", n, sn, sayfalar,
                    sn * 1e6 / n, tepe_bellek_mb());
        std::fflush(stdout);
    }
    double onceki_sure = 0;
    int onceki_boy = 0;
    for (int n : excel_boylari) {
        const RaporCiktisi r = rapor(n);
        QElapsedTimer t;
        t.start();
        const double ek = ek_yigin_mb([&] { r.excel_yaz(klasor.filePath(QStringLiteral("b.xlsx"))); });
        const double sn = t.nsecsElapsed() / 1e9;
        std::printf("Excel, %6d rows x 8 columns: %.2f s, %.1f us per row, +%.0f MB heap in the writer, peak memory %.0f MB", n, sn,
                    sn * 1e6 / n, ek, tepe_bellek_mb());
        if (onceki_boy > 0)
            std::printf(" (time per row %.2f x that of %d rows)", (sn / n) / (onceki_sure / onceki_boy), onceki_boy);
        std::printf("\n");
        std::fflush(stdout);
        onceki_sure = sn;
        onceki_boy = n;
    }
    return 0;
}
