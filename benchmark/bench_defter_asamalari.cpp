// Where the account movement list's time goes, phase by phase, on a copy of a business's file
// (the measurement cache's, see bench_olcum): SQLite alone reading the ledger's two tables,
// the stand-in writing the list's JSON (into pieces sent nowhere, as a reply is written while
// it is sent), and the client reading the text in pieces (buyuk_json::parcalar). Each phase
// is given as wall time and as the CPU time of its threads, the median of seven runs and the
// least CPU time of them: on a busy machine the least still compares. The page as a whole is bench_olcum's.
//   bench_defter_asamalari FILE.sqlite [sqlite|yazma|okuma]
// A phase named runs alone (for a profiler).
#include "buyuk_json.h"
#include "cari_defteri.h"
#include "json_yazici.h"
#include "sema.h"
#include "veritabani.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

double islemci_ms()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Sure {
    double duvar = 0, islemci = 0, en_az = 0;   // median wall and CPU; the least CPU
};

QString yalniz;

template <class F>
Sure olc(const char* ad, F&& f)
{
    if (!yalniz.isEmpty() && yalniz != QLatin1String(ad))
        return {};
    QList<double> d, c;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        const double c0 = islemci_ms();
        f();
        c << islemci_ms() - c0;
        d << t.nsecsElapsed() / 1e6;
    }
    std::sort(d.begin(), d.end());
    std::sort(c.begin(), c.end());
    return {d.at(3), c.at(3), c.first()};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_defter_asamalari FILE.sqlite\n");
        return 2;
    }
    if (argc > 2)
        yalniz = QString::fromLatin1(argv[2]);
    QTemporaryDir klasor;
    const QString kopya = klasor.filePath(QStringLiteral("is.sqlite"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), kopya)) {
        std::fprintf(stderr, "could not copy %s\n", argv[1]);
        return 1;
    }
    QFile(kopya).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Veritabani db;
    db.ac(kopya);
    // As the stand-in starts: a file of an older version is brought up to date first.
    sema::kur(db);
    const auto sirket = tek_satir(db, QStringLiteral("SELECT id, tenant_id, ana_para_birimi FROM sirket ORDER BY rowid LIMIT 1"));
    if (!sirket) {
        std::fprintf(stderr, "no company in the file\n");
        return 1;
    }
    const defter::HareketSecimi secim{sirket->value(QStringLiteral("id")).toString(), sirket->value(QStringLiteral("ana_para_birimi")).toString(),
                                      sirket->value(QStringLiteral("tenant_id")).toString(), {}};
    const QByteArray sirket_id = secim.company_id.toUtf8();

    // SQLite alone: as bench_olcum reads it, every column of every row stepped.
    sqlite3* yalin = nullptr;
    sqlite3_open_v2(kopya.toUtf8().constData(), &yalin, SQLITE_OPEN_READONLY, nullptr);
    for (const char* p : {"PRAGMA mmap_size=2147418112", "PRAGMA cache_size=-8192", "PRAGMA query_only=1"})
        sqlite3_exec(yalin, p, nullptr, nullptr, nullptr);
    qint64 sqlite_satir = 0;
    const Sure sqlite_suresi = olc("sqlite", [&] {
        sqlite_satir = 0;
        qint64 okunan = 0;
        sqlite3_exec(yalin, "BEGIN", nullptr, nullptr, nullptr);
        for (const char* sql : {"SELECT * FROM cari_kayitlari WHERE company_id=?1", "SELECT * FROM kasa_hareketi WHERE company_id=?1"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(yalin, sql, -1, &st, nullptr);
            sqlite3_bind_text(st, 1, sirket_id.constData(), int(sirket_id.size()), SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++sqlite_satir;
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    okunan += sqlite3_column_type(st, c) == SQLITE_INTEGER ? sqlite3_column_int64(st, c) & 1 : sqlite3_column_bytes(st, c);
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(yalin, "COMMIT", nullptr, nullptr, nullptr);
        Q_UNUSED(okunan);
    });
    sqlite3_close(yalin);

    // The stand-in: the list written in pieces that go nowhere, in one read snapshot.
    qint64 bayt = 0;
    const Sure yazma = olc("yazma", [&] {
        bayt = 0;
        db.okuma_kapsami_ac();
        JsonYazici y;
        y.hedef_ver([&](const char*, qsizetype n) { bayt += n; });
        defter::hareketleri_yaz(db, secim, y);
        y.bitir();
        db.okuma_bitir();
    });

    // The text once, then the client's reading of it.
    QByteArray metin;
    if (yalniz.isEmpty() || yalniz == QLatin1String("okuma")) {
        db.okuma_kapsami_ac();
        JsonYazici y;
        defter::hareketleri_yaz(db, secim, y);
        metin = y.al();
        db.okuma_bitir();
    }
    std::atomic<qint64> oge{0};
    const Sure okuma = olc("okuma", [&] {
        oge = 0;
        buyuk_json::parcalar(
            metin, [](size_t) {}, [&](size_t, const QJsonArray& l) { oge += l.size(); });
    });

    std::printf("account movement list: %lld rows, %.1f MB\n", static_cast<long long>(oge.load()), bayt / 1e6);
    std::printf("  %-40s %10s %10s %10s\n", "phase", "wall ms", "CPU ms", "least CPU");
    std::printf("  %-40s %10.1f %10.1f %10.1f   (%lld rows)\n", "SQLite alone (both tables)", sqlite_suresi.duvar, sqlite_suresi.islemci,
                sqlite_suresi.en_az, static_cast<long long>(sqlite_satir));
    std::printf("  %-40s %10.1f %10.1f %10.1f   x%.1f of SQLite alone (least CPU)\n", "stand-in: the list written", yazma.duvar, yazma.islemci,
                yazma.en_az, yazma.en_az / std::max(0.001, sqlite_suresi.en_az));
    std::printf("  %-40s %10.1f %10.1f %10.1f\n", "client: the text read in pieces", okuma.duvar, okuma.islemci, okuma.en_az);
    return 0;
}
