// A business in its third year, at a tenth, a half and all of it (bench_olcum_uretec.h makes
// it through the stand-in's own create functions and keeps the file in a cache folder). At
// each size the stand-in runs on a copy of the file, and every back-office page and report is
// opened through the real page widgets and ApiClient, timed from the open (or the click) to
// the filled table: the cash and account movements page, the stock page, the sales and
// purchase lists, the expense voucher page, the audit log page, the partner statement, every
// tab of the reports page; then one PDF and one Excel export of the largest report (when it
// is above the PDF limit: how soon its PDF is refused, and the PDF of the largest report
// within the limit, or of the largest one's first 45,000 rows when none is), a search
// keystroke on the cash page (the longest hold of the UI thread, seen by a 4 ms timer), and
// the main window's opening. Beside each: the rows shown, the server calls it made (handler
// time and reply size from the client's latency log) and SQLite alone reading the same
// tables' rows on the same file. A page fails (and is printed as failed, never as a time) when
// a message box came up, a call got no reply or an error, or its table stayed empty while the
// file holds rows. Client peak memory is VmHWM of this process, the stand-in's of its own.
// After the sizes, how each time grew from one size to the next.
//
//   cmake --build build -j4 --target bench_olcum && build/benchmark/bench_olcum [--boyut 0.1,0.5,1] [--yalniz-kur]
//                                                                        [--sayfa cash,PDF]
//
// --yalniz-kur only builds the files of the sizes into the cache (a large one can be built
// beside a run on a smaller one). --sayfa measures only the pages and reports whose names
// hold one of the given parts (any case), to follow one page while it is worked on.
//
// The cache folder is $TARVELO_OLCUM_ONBELLEK or ~/.cache/tarvelo-olcum. Exits 1 when a page
// failed or a target was missed (targets at size 1: each page within 1 s, those listing every
// row of the three years within 2.5 s; a keystroke within 50 ms; the PDF within 10 s; client
// memory under 1 GB).

#include "bench_olcum_uretec.h"

#include <algorithm>

#include "api_client.h"
#include "gecikme_kaydi.h"
#include "kabuk/main_window.h"
#include "olcum_ortak.h"
#include "report_export.h"
#include "sayfalar/hesaplar/cari_ekstre_penceresi.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "sayfalar/hesaplar/stock_page.h"
#include "sayfalar/ticaret/fisler_page.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/yonetim/audit_log_page.h"
#include "sayfalar/yonetim/reports_page.h"
#include "filtre_cubugu.h"
#include "stok.h"
#include "tur_kaydi.h"
#include "sunucu_sureci.h"

#include <sqlite3.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <csignal>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench_olcum {

using namespace olcum_ortak;
namespace u = bench_olcum_uretec;

// How long an export may take before it is stopped and reported as failed: twelve times its
// target, so a slow one still gives its figure.
constexpr int PDF_SURESI_S = 120;
// The rows of the largest report put to PDF when no report is within the limit.
constexpr int PDF_SATIRI = 45000;

// One field of a process's status file (VmHWM: its peak, VmRSS: what it holds now), in MB
// (-1 when it cannot be read).
double bellek_mb(const QString& status, const QByteArray& alan)
{
    QFile f(status);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray onek = alan + ':';
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith(onek))
            return satir.mid(onek.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
double tepe_mb(const QString& status = QStringLiteral("/proc/self/status")) { return bellek_mb(status, "VmHWM"); }
double tutulan_mb() { return bellek_mb(QStringLiteral("/proc/self/status"), "VmRSS"); }
// What the heap holds in live blocks, in MB (-1 without glibc): beside RSS it tells memory in
// use from freed room the heap kept (a reply's transient, rows let go of).
double yigin_mb()
{
#ifdef __GLIBC__
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return -1;
#endif
}

// ---- SQLite alone ------------------------------------------------------------------------

struct SqliteOkumasi {
    qint64 satir = -1;
    double ms = -1;
    QString hata;
};

// The statements on the file through a read-only connection set up as the server's reading
// ones are, in one read transaction, every row stepped and every column read; `?1` is the
// company, `?2` the working period, `?3` the statement's partner. The median of three runs.
SqliteOkumasi sqlite_oku(const QString& dosya, const QStringList& sorgular, const QStringList& baglar)
{
    SqliteOkumasi r;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dosya.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        r.hata = QStringLiteral("could not open");
        return r;
    }
    for (const char* p : {"PRAGMA mmap_size=2147418112", "PRAGMA cache_size=-8192", "PRAGMA query_only=1"})
        sqlite3_exec(db, p, nullptr, nullptr, nullptr);
    QList<QByteArray> b;
    for (const QString& s : baglar)
        b << s.toUtf8();
    QList<double> sureler;
    qint64 okunan = 0;
    for (int tur = 0; tur < 3 && r.hata.isEmpty(); ++tur) {
        QElapsedTimer t;
        t.start();
        qint64 satir = 0;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const QString& sql : sorgular) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
                r.hata = QString::fromUtf8(sqlite3_errmsg(db));
                break;
            }
            for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
                const char* ad = sqlite3_bind_parameter_name(st, i);
                const int n = ad ? QByteArray(ad + 1).toInt() : i;
                if (n >= 1 && n <= b.size())
                    sqlite3_bind_text(st, i, b.at(n - 1).constData(), int(b.at(n - 1).size()), SQLITE_STATIC);
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++satir;
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    okunan += sqlite3_column_type(st, c) == SQLITE_INTEGER ? sqlite3_column_int64(st, c) & 1 : sqlite3_column_bytes(st, c);
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sureler << ms(t);
        r.satir = satir;
    }
    sqlite3_close(db);
    r.ms = ozetle(sureler).medyan;
    Q_UNUSED(okunan);
    return r;
}

// ---- One measured page ---------------------------------------------------------------------

struct Cagri {
    QString yol;
    double sunucu_ms = -1;
    qint64 bayt = 0;
    int durum = 0;
};

struct Olcum {
    QString ad;
    bool tum_satirlar = false;   // lists every row of the three years: 2.5 s, else 1 s
    double ms = -1;
    double ui_tutma_ms = 0;      // for the keystroke: the longest hold seen by the ping
    qint64 satir = -1;           // rows shown
    SqliteOkumasi sqlite;
    QList<Cagri> cagrilar;
    QString hata;                // empty: measured
    bool atlandi = false;        // not among the pages asked for (--sayfa)
    // The client's memory once the page was filled: what it holds then and its peak so far
    // (a page whose own peak is above what it keeps decoded or copied more than it shows).
    double rss_mb = -1, hwm_mb = -1;
    double yigin_mb = -1;   // of what it holds, live heap blocks
    double hedef_ms() const { return ad.startsWith(QLatin1String("PDF")) ? 10000 : ad.startsWith(QLatin1String("search")) ? 50 : tum_satirlar ? 2500 : 1000; }
};

// Message boxes and other modal windows a page raised while measured: their text is kept and
// they are closed, so a failure shows in the figures and the run goes on.
class ModalBekcisi : public QObject
{
public:
    ModalBekcisi()
    {
        zamanlayici_.setInterval(20);
        QObject::connect(&zamanlayici_, &QTimer::timeout, [this] { bak(); });
        zamanlayici_.start();
    }
    QString al()
    {
        bak();
        return std::exchange(metin_, QString());
    }
    bool var()
    {
        bak();
        return !metin_.isEmpty();
    }

private:
    void bak()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || !d->isVisible() || !(d->isModal() || qobject_cast<QMessageBox*>(d)))
                continue;
            if (auto* k = qobject_cast<QMessageBox*>(d))
                metin_ += (metin_.isEmpty() ? QString() : QStringLiteral(" / ")) + k->text().simplified();
            else
                metin_ += (metin_.isEmpty() ? QString() : QStringLiteral(" / ")) + QStringLiteral("dialog \"%1\"").arg(d->windowTitle());
            d->reject();
        }
    }
    QTimer zamanlayici_;
    QString metin_;
};

// The longest gap between the ticks of a 4 ms timer on the UI thread while it runs.
class Nabiz
{
public:
    Nabiz()
    {
        zamanlayici_.setInterval(4);
        QObject::connect(&zamanlayici_, &QTimer::timeout, [this] {
            azami_ = std::max(azami_, ms(son_));
            son_.restart();
        });
    }
    void basla()
    {
        azami_ = 0;
        son_.start();
        zamanlayici_.start();
    }
    double bitir()
    {
        zamanlayici_.stop();
        return std::max(azami_, ms(son_));
    }

private:
    QTimer zamanlayici_;
    QElapsedTimer son_;
    double azami_ = 0;
};

// The pages asked for on the command line (--sayfa cash,PDF): a part of a name, any case; none
// asked: all of them.
QStringList SECIM;
bool secili(const QString& ad)
{
    if (SECIM.isEmpty())
        return true;
    for (const QString& s : SECIM)
        if (ad.contains(s, Qt::CaseInsensitive))
            return true;
    return false;
}

struct Ortam {
    test_destek::SunucuSureci* sunucu = nullptr;
    QString dosya, sirket, donem, cari, cari_adi;
    ModalBekcisi* bekci = nullptr;
};

// Runs `ac` (the open or the click) and waits for the table to be filled and fitted; reads
// the rows shown with `satir`. The calls made are the latency log's lines that came meanwhile,
// set beside the server's request log: a request the server took without a line here got no
// reply the client read.
Olcum sayfa_olc(Ortam& o, const QString& ad, bool tum, const std::function<void()>& ac, const std::function<QObject*()>& tablo,
                const std::function<qint64()>& satir, const SqliteOkumasi& sqlite)
{
    Olcum r;
    r.ad = ad;
    r.tum_satirlar = tum;
    r.sqlite = sqlite;
    if (!secili(ad)) {
        r.atlandi = true;
        return r;
    }
    o.bekci->al();
    const qsizetype onceki_satir = gecikme::satirlari_oku().size();
    const QJsonArray gunluk = o.sunucu->istekler();
    const qint64 son_sira = gunluk.isEmpty() ? 0 : gunluk.last().toObject().value(QStringLiteral("sira")).toInteger();
    const QDateTime baslangic = QDateTime::currentDateTime().addMSecs(-20);
    QElapsedTimer t;
    t.start();
    ac();
    // A page that fills from the event loop (a reply decoded off the UI thread) is waited for
    // until it shows rows, a message comes up, or 30 s have passed.
    while (sqlite.satir > 0 && satir() <= 0 && t.elapsed() < 30000 && !o.bekci->var())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (QObject* tb = tablo())
        olaylari_isle_ve_sigdirmayi_bekle(tb);
    else
        QCoreApplication::processEvents();
    r.ms = ms(t);
    r.satir = satir();
    r.rss_mb = tutulan_mb();
    r.hwm_mb = tepe_mb();
    r.yigin_mb = yigin_mb();
    const QList<QJsonObject> satirlar = gecikme::satirlari_oku();
    for (qsizetype i = onceki_satir; i < satirlar.size(); ++i) {
        const QJsonObject& g = satirlar.at(i);
        r.cagrilar << Cagri{g.value(QStringLiteral("yol")).toString(), g.value(QStringLiteral("sunucu")).isNull() ? -1 : g.value(QStringLiteral("sunucu")).toDouble(),
                            g.value(QStringLiteral("bayt")).toInteger(), g.value(QStringLiteral("durum")).toInt()};
    }
    // The server's entries of the requests that came during this measure (an entry is made
    // when the reply is done: a request given up on before comes later, with an older arrival).
    auto sunucunun = [&] {
        qsizetype n = 0;
        for (const QJsonValue& v : o.sunucu->istekler(son_sira)) {
            const QJsonObject g = v.toObject();
            const QDateTime varis = QDateTime::fromString(g.value(QStringLiteral("zaman")).toString(), Qt::ISODateWithMs).addMSecs(-g.value(QStringLiteral("sure_ms")).toInteger());
            if (!g.value(QStringLiteral("yol")).toString().startsWith(QLatin1String("/_test")) && varis >= baslangic)
                ++n;
        }
        return n;
    };
    QStringList hatalar;
    const QString modal = o.bekci->al();
    // A call the client gave up on still runs on the server: its end is waited for (a minute at
    // most), so it does not weigh on the next measure; so is one behind a table left empty.
    const bool bos = r.satir == 0 && sqlite.satir > 0;
    if (modal.contains(QStringLiteral("yanıt vermiyor")) || bos) {
        QElapsedTimer bekleme;
        bekleme.start();
        while (sunucunun() <= r.cagrilar.size() && bekleme.elapsed() < 60000)
            QThread::msleep(250);
    }
    if (!modal.isEmpty())
        hatalar << QStringLiteral("message: %1").arg(modal.left(160));
    for (const Cagri& c : r.cagrilar)
        if (c.durum >= 400 || c.durum == 0)
            hatalar << QStringLiteral("%1 answered %2").arg(c.yol).arg(c.durum);
    if (const qsizetype n = sunucunun(); n > r.cagrilar.size())
        hatalar << QStringLiteral("%1 of %2 calls without a reply read").arg(n - r.cagrilar.size()).arg(n);
    if (bos)
        hatalar << QStringLiteral("empty table, the file holds %1 rows").arg(sqlite.satir);
    r.hata = hatalar.join(QStringLiteral("; "));
    return r;
}

qint64 satir_sayisi(const QAbstractItemView* t) { return t && t->model() ? t->model()->rowCount() : -1; }

// ---- Exports in a child process -----------------------------------------------------------

// A PDF of the largest report can take far longer than anyone waits: it is written by a
// forked child, given `sure_s`, killed after that, and reported as failed.
Olcum disa_aktar(const QString& ad, const std::function<int()> is, int sure_s)
{
    Olcum r;
    r.ad = ad;
    int boru[2];
    if (pipe(boru) != 0) {
        r.hata = QStringLiteral("no pipe");
        return r;
    }
    std::fflush(stdout);
    const pid_t cocuk = fork();
    if (cocuk == 0) {
        ::close(boru[0]);
        const double once = tepe_mb();
        QElapsedTimer t;
        t.start();
        int sayfa = -1;
        try {
            sayfa = is();
        } catch (const std::exception& h) {
            sayfa = -2;
        }
        const QByteArray cevap = QByteArray::number(ms(t)) + ' ' + QByteArray::number(sayfa) + ' ' + QByteArray::number(tepe_mb() - once) + '\n';
        [[maybe_unused]] const auto yazilan = ::write(boru[1], cevap.constData(), size_t(cevap.size()));
        ::_exit(0);
    }
    ::close(boru[1]);
    pollfd p{boru[0], POLLIN, 0};
    QByteArray cevap;
    if (poll(&p, 1, sure_s * 1000) > 0) {
        char tampon[128];
        const ssize_t n = ::read(boru[0], tampon, sizeof tampon);
        if (n > 0)
            cevap = QByteArray(tampon, int(n)).trimmed();
    }
    ::close(boru[0]);
    if (cevap.isEmpty()) {
        ::kill(cocuk, SIGKILL);
        r.hata = QStringLiteral("not done within %1 s (stopped)").arg(sure_s);
    }
    ::waitpid(cocuk, nullptr, 0);
    if (!cevap.isEmpty()) {
        const QList<QByteArray> p_ = cevap.split(' ');
        r.ms = p_.value(0).toDouble();
        r.satir = p_.value(1).toLongLong();   // pages for a PDF
        r.ui_tutma_ms = p_.value(2).toDouble();   // the child's added peak memory, MB
        if (r.satir == -2)
            r.hata = QStringLiteral("the export threw");
    }
    return r;
}

// ---- One size ------------------------------------------------------------------------------

struct Boyut {
    double oran = 0;
    bool tamam = false;
    double yapim_s = -1;   // -1: from the cache
    QMap<QString, qint64> sayimlar;
    QList<Olcum> olcumler;
    double istemci_mb = -1, sunucu_mb = -1;
    QString yuk;   // the machine's load average: figures of a busy machine read differently
    QString hata;
};

qint64 say(const QString& dosya, const QString& tablo)
{
    return sqlite_oku(dosya, {QStringLiteral("SELECT 1 FROM %1").arg(tablo)}, {}).satir;
}

bool olc(double oran, Boyut& b)
{
    b.oran = oran;
    std::printf("size %s: the business of %s (the cache: %s)\n", qPrintable(u::oran_metni(oran)), qPrintable(u::oran_metni(oran)), qPrintable(u::onbellek_klasoru()));
    std::fflush(stdout);
    const u::Yapim y = u::hazirla(oran);
    if (!y.hata.isEmpty()) {
        b.hata = QStringLiteral("building failed: ") + y.hata;
        std::printf("  %s\n", qPrintable(b.hata));
        return false;
    }
    b.yapim_s = y.onbellekten ? -1 : y.saniye;
    if (y.onbellekten)
        std::printf("  built before: %s\n", qPrintable(y.dosya));
    else
        std::printf("  built in %.1f s: %s\n", y.saniye, qPrintable(y.dosya));

    QTemporaryDir klasor;
    const QString kopya = klasor.filePath(QStringLiteral("is.sqlite"));
    if (!QFile::copy(y.dosya, kopya) || !QFile::copy(y.dosya + QStringLiteral(".pin-anahtari"), kopya + QStringLiteral(".pin-anahtari"))) {
        b.hata = QStringLiteral("could not copy the file");
        return false;
    }
    for (const char* t : {"cari", "alis_faturalari", "lotlar", "satis_faturalari", "satis_kalemleri", "kasa_hareketi", "cari_kayitlari", "masraf_fisleri",
                          "denetim_kaydi", "donem", "devirler"})
        b.sayimlar.insert(QString::fromLatin1(t), say(kopya, QString::fromLatin1(t)));

    Ortam o;
    o.dosya = kopya;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(kopya.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        auto metin = [db](const char* sql) {
            sqlite3_stmt* st = nullptr;
            QString r;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            return r;
        };
        o.sirket = metin("SELECT id FROM sirket ORDER BY rowid LIMIT 1");
        o.donem = metin("SELECT id FROM donem WHERE aktif=1 LIMIT 1");
        // The customer of every hundredth sale: the longest statement.
        o.cari = metin("SELECT business_partner_id FROM satis_faturalari GROUP BY business_partner_id ORDER BY count(*) DESC LIMIT 1");
        sqlite3_close(db);
    }

    test_destek::SunucuSureci sunucu({QStringLiteral("--db"), kopya});
    if (!sunucu.basladi()) {
        b.hata = QStringLiteral("the stand-in did not start: ") + sunucu.son_hata();
        return false;
    }
    o.sunucu = &sunucu;
    ModalBekcisi bekci;
    o.bekci = &bekci;
    gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("gecikme.jsonl")));
    gecikme::yeni_calisma();

    ApiClient api(sunucu.adres());
    try {
        const QJsonObject k = api.giris(QStringLiteral("yonetici"), u::PAROLA);
        api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
    } catch (const std::exception& h) {
        b.hata = QStringLiteral("login failed: %1").arg(QString::fromUtf8(h.what()));
        return false;
    }
    api.aktif_donem_id = o.donem;
    // The first-start guide and the tours are not what is measured: shown already (in the
    // settings of this run's own home, see main).
    for (const QString& tur : tur_kaydi::TURLAR)
        tur_kaydi::gosterildi_yaz(tur, api.kullanici_id().value_or(QString()));
    const QStringList bag{o.sirket, o.donem, o.cari};
    auto sq = [&](const QStringList& sorgular) { return sqlite_oku(kopya, sorgular, bag); };

    // SQLite alone: the tables' rows each list is made of.
    const SqliteOkumasi defter = sq({QStringLiteral("SELECT * FROM cari_kayitlari WHERE company_id=?1"), QStringLiteral("SELECT * FROM kasa_hareketi WHERE company_id=?1")});
    // The stock list: the server's own queries.
    const SqliteOkumasi stok_ = sq(stok::bakiye_sorgulari());
    const SqliteOkumasi satislar = sq({QStringLiteral("SELECT * FROM satis_faturalari WHERE company_id=?1 AND period_id=?2")});
    const SqliteOkumasi alislar = sq({QStringLiteral("SELECT * FROM alis_faturalari WHERE company_id=?1")});
    const SqliteOkumasi fisler = sq({QStringLiteral("SELECT * FROM masraf_fisleri WHERE company_id=?1"), QStringLiteral("SELECT * FROM satis_faturalari WHERE company_id=?1"),
                                     QStringLiteral("SELECT * FROM alis_faturalari WHERE company_id=?1")});
    const SqliteOkumasi denetim = sq({QStringLiteral("SELECT * FROM denetim_kaydi ORDER BY olusturma_tarihi DESC LIMIT 1000")});
    const SqliteOkumasi ekstre = sq({QStringLiteral("SELECT * FROM cari_kayitlari WHERE business_partner_id=?3 AND period_id=?2")});
    const SqliteOkumasi partiler = sq({QStringLiteral("SELECT l.*, k.* FROM lotlar l LEFT JOIN satis_kalemleri k ON k.lot_id=l.id WHERE l.company_id=?1")});
    const SqliteOkumasi hareketler = sq({QStringLiteral("SELECT k.*, f.* FROM alis_kalemleri k JOIN alis_faturalari f ON f.id=k.fatura_id WHERE f.company_id=?1"),
                                         QStringLiteral("SELECT k.*, f.* FROM satis_kalemleri k JOIN satis_faturalari f ON f.id=k.fatura_id WHERE f.company_id=?1")});
    // The trial balance: both sums of the period (account rows and cash movements) and the partners.
    const SqliteOkumasi mizan = sq({QStringLiteral("SELECT business_partner_id, sum(borc_kurus - alacak_kurus) FROM cari_kayitlari WHERE company_id=?1 AND bilgi=0 AND period_id=?2 "
                                                   "GROUP BY business_partner_id"),
                                    QStringLiteral("SELECT business_partner_id, sum(CASE islem_tipi WHEN 'odeme' THEN tutar_kurus ELSE -tutar_kurus END) FROM kasa_hareketi "
                                                   "WHERE company_id=?1 AND business_partner_id IS NOT NULL AND period_id=?2 GROUP BY business_partner_id"),
                                    QStringLiteral("SELECT id, kod, unvan, vergi_no, aktif FROM cari WHERE company_id=?1 ORDER BY kod")});
    const SqliteOkumasi ozet = sq({QStringLiteral("SELECT * FROM lotlar WHERE company_id=?1")});
    const SqliteOkumasi satis_raporu = sq({QStringLiteral("SELECT k.*, f.* FROM satis_kalemleri k JOIN satis_faturalari f ON f.id=k.fatura_id WHERE f.company_id=?1 AND f.period_id=?2")});
    const SqliteOkumasi alis_raporu = sq({QStringLiteral("SELECT k.*, f.* FROM alis_kalemleri k JOIN alis_faturalari f ON f.id=k.fatura_id WHERE f.company_id=?1 AND f.period_id=?2")});
    for (const SqliteOkumasi* s : {&defter, &stok_, &satislar, &alislar, &fisler, &denetim, &ekstre, &partiler, &hareketler, &mizan, &ozet, &satis_raporu, &alis_raporu})
        if (!s->hata.isEmpty())
            std::fprintf(stderr, "  SQLite alone: %s\n", qPrintable(s->hata));

    const QSize boyut(1600, 900);
    std::printf("  client memory before the pages: %.0f MB (heap %.0f MB)\n", tutulan_mb(), yigin_mb());
    std::fflush(stdout);
    {
        CashPage sayfa(api);
        sayfa.resize(boyut);
        b.olcumler << sayfa_olc(o, QStringLiteral("cash and account movements"), true, [&] { sayfa.show(); }, [&] { return sayfa.tablo; },
                                // The total row comes after the movements, also when there are none.
                                [&] { return std::max<qint64>(0, satir_sayisi(sayfa.tablo) - 1); }, defter);
        // A search keystroke: one letter, then back to every row; the longest hold of the UI
        // thread from the key to the refilled table.
        if (!b.olcumler.last().atlandi && secili(QStringLiteral("search keystroke (cash page)"))) {
            QApplication::setActiveWindow(&sayfa);
            sayfa.arama_alani->setFocus();
            Nabiz nabiz;
            QList<double> tutmalar, sureler;
            for (int i = 0; i < 6; ++i) {
                nabiz.basla();
                QElapsedTimer t;
                t.start();
                if (i % 2 == 0)
                    tusa_bas(sayfa.arama_alani, Qt::Key_M, QStringLiteral("m"));
                else
                    tusa_bas(sayfa.arama_alani, Qt::Key_Backspace, QString());
                olaylari_isle_ve_sigdirmayi_bekle(sayfa.tablo);
                sureler << ms(t);
                // Anything the page left for the event loop after the fill.
                QElapsedTimer bos;
                bos.start();
                while (bos.elapsed() < 100)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                tutmalar << nabiz.bitir();
            }
            Olcum tus;
            tus.ad = QStringLiteral("search keystroke (cash page)");
            tus.ms = ozetle(sureler).medyan;
            tus.ui_tutma_ms = ozetle(tutmalar).azami;
            tus.satir = satir_sayisi(sayfa.tablo);
            if (b.olcumler.last().hata.size())
                tus.hata = QStringLiteral("the page did not fill");
            b.olcumler << tus;
        }
        sayfa.hide();
    }
    {
        StockPage sayfa(api);
        sayfa.resize(boyut);
        b.olcumler << sayfa_olc(o, QStringLiteral("stock page"), false, [&] { sayfa.show(); }, [&] { return sayfa.tablo; }, [&] { return satir_sayisi(sayfa.tablo); }, stok_);
    }
    {
        SalesPage sayfa(api);
        sayfa.resize(boyut);
        b.olcumler << sayfa_olc(o, QStringLiteral("sales list (the period)"), false, [&] { sayfa.show(); }, [&] { return sayfa.liste_tablosu; },
                                [&] { return satir_sayisi(sayfa.liste_tablosu); }, satislar);
    }
    {
        PurchasePage sayfa(api);
        sayfa.resize(boyut);
        b.olcumler << sayfa_olc(o, QStringLiteral("purchase list"), false, [&] { sayfa.show(); }, [&] { return sayfa.liste_tablosu; },
                                [&] { return satir_sayisi(sayfa.liste_tablosu); }, alislar);
    }
    {
        FislerPage sayfa(api);
        sayfa.resize(boyut);
        b.olcumler << sayfa_olc(o, QStringLiteral("expense voucher page"), false, [&] { sayfa.show(); }, [&] { return sayfa.tablo; }, [&] { return satir_sayisi(sayfa.tablo); }, fisler);
    }
    {
        AuditLogPage sayfa(api);
        sayfa.resize(boyut);
        b.olcumler << sayfa_olc(o, QStringLiteral("audit log page"), false, [&] { sayfa.show(); }, [&] { return sayfa.tablo; }, [&] { return satir_sayisi(sayfa.tablo); }, denetim);
    }
    {
        std::unique_ptr<CariEkstrePenceresi> pencere;
        b.olcumler << sayfa_olc(
            o, QStringLiteral("partner statement (window)"), false,
            [&] {
                pencere = std::make_unique<CariEkstrePenceresi>(api, o.cari);
                pencere->resize(boyut);
                pencere->show();
            },
            [&] { return pencere->tablo; }, [&] { return satir_sayisi(pencere->tablo); }, ekstre);
    }

    // The reports page: each tab from its click to its filled table.
    int en_buyuk = -1;
    qint64 en_buyuk_satir = -1;
    QList<std::pair<int, qint64>> raporlar;   // each report tab measured: its index and rows
    ReportsPage rapor(api);
    rapor.resize(boyut);
    {
        // Tables as item views: a page's table may be a QTableWidget or a QTableView.
        const QList<std::tuple<QString, bool, QAbstractItemView*, SqliteOkumasi>> sekmeler{
            {QStringLiteral("report: partner statement"), false, rapor.ekstre_tablo, ekstre},
            {QStringLiteral("report: lot analysis (all lots)"), true, nullptr, partiler},
            {QStringLiteral("report: stock movements"), true, rapor.hareket_tablo, hareketler},
            {QStringLiteral("report: trial balance"), false, rapor.mizan_tablo, mizan},
            {QStringLiteral("report: stock summary"), false, rapor.ozet_tablo, ozet},
            {QStringLiteral("report: sales"), true, rapor.satis_tablo, satis_raporu},
            {QStringLiteral("report: purchases"), false, rapor.alis_tablo, alis_raporu},
        };
        // Opening the page on a tab of no rows (the statement, no partner chosen yet).
        b.olcumler << sayfa_olc(o, QStringLiteral("reports page opening"), false, [&] { rapor.show(); }, [&] { return rapor.ekstre_tablo; }, [] { return qint64(-1); }, {});
        for (int i = 0; i < int(sekmeler.size()); ++i) {
            const auto& [ad, tum, tablo, sql] = sekmeler.at(i);
            QAbstractItemView* tb = tablo;
            const QString anahtar = rapor.sekmeler->widget(i)->property("cikti_anahtari").toString();
            auto satir = [&, tb, anahtar]() -> qint64 {
                const auto c = rapor._son_cikti.find(anahtar);
                if (c != rapor._son_cikti.end())
                    return c->second.satirlar.size();
                return tb ? satir_sayisi(tb) : 0;
            };
            std::function<void()> ac = [&, i] { rapor.sekmeler->setCurrentIndex(i); };
            if (i == 0) {
                // The statement: the partner chosen, then Refresh clicked.
                ac = [&] {
                    rapor.sekmeler->setCurrentIndex(0);
                    rapor.ekstre_cari_kutusu->setCurrentIndex(rapor.ekstre_cari_kutusu->findData(o.cari));
                    rapor.ekstre_yenile_butonu->click();
                };
            }
            b.olcumler << sayfa_olc(o, ad, tum, ac, [tb]() -> QObject* { return tb; }, satir, sql);
            if (b.olcumler.last().hata.isEmpty() && !anahtar.isEmpty())
                raporlar << std::pair<int, qint64>{i, b.olcumler.last().satir};
            if (b.olcumler.last().hata.isEmpty() && b.olcumler.last().satir > en_buyuk_satir && !anahtar.isEmpty()) {
                en_buyuk_satir = b.olcumler.last().satir;
                en_buyuk = i;
            }
        }
    }
    // The main window's opening, logged in, to its first page. Before the exports: they run in
    // a child process, and after a fork every page of this one's heap faults on its next write
    // (copy on write), which the program itself never meets; it doubled the window's time.
    {
        std::unique_ptr<MainWindow> pencere;
        b.olcumler << sayfa_olc(
            o, QStringLiteral("main window opening"), false,
            [&] {
                pencere = std::make_unique<MainWindow>(api);
                pencere->resize(boyut);
                pencere->show();
                QElapsedTimer bos;
                bos.start();
                while (bos.elapsed() < 50)
                    QCoreApplication::processEvents();
            },
            [] { return nullptr; }, [] { return qint64(-1); }, {});
        // The idle wait above is not the window's: taken off.
        b.olcumler.last().ms -= 50;
    }
    // One PDF and one Excel of the largest report, as the page keeps it for output. A report
    // above the PDF limit is refused before any work: how soon that comes is measured, and
    // the PDF is that of the largest report within the limit, or of the largest one's first
    // PDF_SATIRI rows when none is (the name says which).
    if (en_buyuk >= 0 && (secili(QStringLiteral("PDF")) || secili(QStringLiteral("Excel")))) {
        const QString anahtar = rapor.sekmeler->widget(en_buyuk)->property("cikti_anahtari").toString();
        const RaporCiktisi cikti = rapor._son_cikti.at(anahtar);
        const QString pdf = klasor.filePath(QStringLiteral("rapor.pdf")), xlsx = klasor.filePath(QStringLiteral("rapor.xlsx"));
        if (secili(QStringLiteral("PDF"))) {
            if (!cikti.pdf_siniri_uyarisi().isEmpty()) {
                Olcum ret;
                ret.ad = QStringLiteral("refusal of a too large PDF (%1, %2 rows)").arg(anahtar).arg(en_buyuk_satir);
                const QString ret_yolu = klasor.filePath(QStringLiteral("ret.pdf"));
                QElapsedTimer t;
                t.start();
                try {
                    cikti.pdf_yaz(ret_yolu);
                    ret.hata = QStringLiteral("written, not refused");
                } catch (const KayitHatasi&) {
                }
                ret.ms = t.nsecsElapsed() / 1e6;
                ret.satir = en_buyuk_satir;
                if (QFileInfo::exists(ret_yolu))
                    ret.hata = QStringLiteral("a file was left");
                b.olcumler << ret;
            }
            // The largest report one PDF takes.
            int secilen = -1;
            qint64 secilen_satir = -1;
            for (const auto& [i, n] : std::as_const(raporlar)) {
                const QString a = rapor.sekmeler->widget(i)->property("cikti_anahtari").toString();
                if (n > secilen_satir && rapor._son_cikti.at(a).pdf_siniri_uyarisi().isEmpty()) {
                    secilen = i;
                    secilen_satir = n;
                }
            }
            RaporCiktisi pdf_ciktisi = cikti;
            QString ad;
            if (secilen >= 0) {
                const QString a = rapor.sekmeler->widget(secilen)->property("cikti_anahtari").toString();
                pdf_ciktisi = rapor._son_cikti.at(a);
                ad = QStringLiteral("PDF of %1 (%2 rows, the largest within the limit)").arg(a).arg(secilen_satir);
            } else {
                pdf_ciktisi.satirlar = pdf_ciktisi.satirlar.mid(0, PDF_SATIRI);
                pdf_ciktisi.bolumler.clear();
                ad = QStringLiteral("PDF of %1, its first %2 of %3 rows").arg(anahtar).arg(pdf_ciktisi.satirlar.size()).arg(en_buyuk_satir);
            }
            Olcum p = disa_aktar(ad, [&] { return pdf_ciktisi.pdf_yaz(pdf); }, PDF_SURESI_S);
            p.tum_satirlar = true;
            b.olcumler << p;
        }
        if (secili(QStringLiteral("Excel"))) {
            Olcum x = disa_aktar(QStringLiteral("Excel of %1 (%2 rows)").arg(anahtar).arg(en_buyuk_satir), [&] {
                cikti.excel_yaz(xlsx);
                return 1;
            }, PDF_SURESI_S);
            x.tum_satirlar = true;
            b.olcumler << x;
        }
    }
    rapor.hide();

    b.istemci_mb = tepe_mb();
    b.sunucu_mb = tepe_mb(QStringLiteral("/proc/%1/status").arg(sunucu.pid()));
    QFile yuk(QStringLiteral("/proc/loadavg"));
    if (yuk.open(QIODevice::ReadOnly))
        b.yuk = QString::fromLatin1(yuk.readAll()).section(QLatin1Char(' '), 0, 2);
    b.tamam = true;
    return true;
}

QString cagri_metni(const Olcum& m)
{
    QStringList l;
    for (const Cagri& c : m.cagrilar) {
        if (c.yol.startsWith(QLatin1String("/tanimlar/")) && c.bayt < 200000)
            continue;   // the small lists every page reads
        l << QStringLiteral("%1 %2 ms %3 MB").arg(c.yol).arg(c.sunucu_ms, 0, 'f', 0).arg(c.bayt / 1e6, 0, 'f', 1);
    }
    return l.join(QStringLiteral(", "));
}

void yazdir(const Boyut& b)
{
    std::printf("\n== size %s: ", qPrintable(u::oran_metni(b.oran)));
    for (auto it = b.sayimlar.begin(); it != b.sayimlar.end(); ++it)
        std::printf("%s %lld  ", qPrintable(it.key()), it.value());
    std::printf("\n");
    if (!b.hata.isEmpty())
        std::printf("  FAILED: %s\n", qPrintable(b.hata));
    std::printf("  %-44s %10s %9s %9s %11s %15s  %s\n", "page / report", "time ms", "rows", "SQLite ms", "SQLite rows", "MB RSS/peak/heap",
                "server calls (handler, reply)");
    for (const Olcum& m : b.olcumler) {
        QString zaman = m.hata.isEmpty() ? QString::number(m.ms, 'f', 0) : QStringLiteral("FAILED");
        if (m.ad.startsWith(QLatin1String("search")))
            zaman = m.hata.isEmpty() ? QStringLiteral("%1").arg(m.ui_tutma_ms, 0, 'f', 0) : QStringLiteral("FAILED");
        const QString bellek = m.rss_mb < 0 ? QStringLiteral("-") : QStringLiteral("%1/%2/%3").arg(m.rss_mb, 0, 'f', 0).arg(m.hwm_mb, 0, 'f', 0).arg(m.yigin_mb, 0, 'f', 0);
        std::printf("  %-44s %10s %9lld %9.1f %11lld %15s  %s%s\n", qPrintable(m.ad), qPrintable(zaman), m.satir, m.sqlite.ms, m.sqlite.satir, qPrintable(bellek),
                    m.ad.startsWith(QLatin1String("search")) ? qPrintable(QStringLiteral("(longest UI hold; refill median %1 ms)").arg(m.ms, 0, 'f', 0))
                    : m.ad.startsWith(QLatin1String("PDF")) || m.ad.startsWith(QLatin1String("Excel"))
                        ? qPrintable(QStringLiteral("(pages/sheets in rows; +%1 MB peak in the writer)").arg(m.ui_tutma_ms, 0, 'f', 0))
                        : qPrintable(cagri_metni(m)),
                    m.hata.isEmpty() ? "" : qPrintable(QStringLiteral("  <- ") + m.hata));
    }
    std::printf("  client peak memory (VmHWM) %.0f MB, stand-in %.0f MB; load average at the end %s\n", b.istemci_mb, b.sunucu_mb, qPrintable(b.yuk));
    std::fflush(stdout);
}

} // namespace bench_olcum

int main(int argc, char** argv)
{
    using namespace bench_olcum;
    QList<double> oranlar;
    bool yalniz_kur = false;
    for (int i = 1; i < argc; ++i) {
        QString a = QString::fromLocal8Bit(argv[i]);
        QString deger;
        if (a == QLatin1String("--yalniz-kur"))
            yalniz_kur = true;
        if (a == QLatin1String("--sayfa") && i + 1 < argc)
            SECIM = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (a.startsWith(QLatin1String("--boyut=")))
            deger = a.mid(8);
        else if (a == QLatin1String("--boyut") && i + 1 < argc)
            deger = QString::fromLocal8Bit(argv[++i]);
        for (const QString& p : deger.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (p.toDouble() > 0)
                oranlar << p.toDouble();
    }
    if (oranlar.isEmpty())
        oranlar = {0.1, 0.5, 1};
    // Settings and logs of this run in a folder of its own: the user's are not touched.
    QTemporaryDir ev;
    qputenv("XDG_CONFIG_HOME", ev.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", ev.filePath(QStringLiteral("data")).toLocal8Bit());
    int bos_argc = 1;
    Uygulama uygulama(bos_argc, argv, true);
    std::printf("bench_olcum: the three-year business (generator version %d) at sizes", bench_olcum_uretec::GENERATOR_VERSION);
    for (double o : oranlar)
        std::printf(" %s", qPrintable(bench_olcum_uretec::oran_metni(o)));
    std::printf("\n");
    bool tamam = true;
    // Only the files into the cache (to build a large one beside a run on a smaller one).
    if (yalniz_kur) {
        for (double o : oranlar) {
            const bench_olcum_uretec::Yapim y = bench_olcum_uretec::hazirla(o);
            std::printf("size %s: %s%s\n", qPrintable(bench_olcum_uretec::oran_metni(o)),
                        y.hata.isEmpty() ? (y.onbellekten ? "built before" : qPrintable(QStringLiteral("built in %1 s").arg(y.saniye, 0, 'f', 1))) : "FAILED ",
                        qPrintable(y.hata));
            tamam = tamam && y.hata.isEmpty();
        }
        return tamam ? 0 : 1;
    }
    QList<Boyut> sonuclar;
    for (double o : oranlar) {
        Boyut b;
        tamam = olc(o, b) && tamam;
        b.olcumler.erase(std::remove_if(b.olcumler.begin(), b.olcumler.end(), [](const Olcum& m) { return m.atlandi; }), b.olcumler.end());
        yazdir(b);
        sonuclar << b;
    }
    // Growth from one size to the next, page by page.
    for (int i = 1; i < sonuclar.size(); ++i) {
        const Boyut& a = sonuclar.at(i - 1);
        const Boyut& c = sonuclar.at(i);
        std::printf("\n== growth from size %s to %s (x%.1f data):\n", qPrintable(bench_olcum_uretec::oran_metni(a.oran)), qPrintable(bench_olcum_uretec::oran_metni(c.oran)),
                    c.oran / a.oran);
        for (const Olcum& m : c.olcumler)
            for (const Olcum& n : a.olcumler)
                if (n.ad.section(QLatin1Char('('), 0, 0) == m.ad.section(QLatin1Char('('), 0, 0)) {
                    const double mt = m.ad.startsWith(QLatin1String("search")) ? m.ui_tutma_ms : m.ms;
                    const double nt = n.ad.startsWith(QLatin1String("search")) ? n.ui_tutma_ms : n.ms;
                    if (!m.hata.isEmpty() || !n.hata.isEmpty())
                        std::printf("  %-44s %s\n", qPrintable(m.ad), "(failed at one of the sizes)");
                    else {
                        std::printf("  %-44s time x%.1f", qPrintable(m.ad), kat(mt, nt));
                        if (m.satir >= 0 && n.satir >= 0)
                            std::printf(", rows x%.1f", double(m.satir) / std::max<qint64>(1, n.satir));
                        if (m.sqlite.ms >= 0 && n.sqlite.ms >= 0)
                            std::printf(", SQLite x%.1f", kat(m.sqlite.ms, n.sqlite.ms));
                        std::printf("\n");
                    }
                    break;
                }
        std::printf("  %-44s x%.1f\n", "client peak memory", c.istemci_mb / std::max(1.0, a.istemci_mb));
    }
    // Verdicts at the three-year size.
    for (const Boyut& b : sonuclar) {
        for (const Olcum& m : b.olcumler)
            tamam = tamam && m.hata.isEmpty();
        if (b.oran < 1)
            continue;
        bool hedef = b.istemci_mb < 1024;
        for (const Olcum& m : b.olcumler) {
            const double t = m.ad.startsWith(QLatin1String("search")) ? m.ui_tutma_ms : m.ms;
            if (!m.ad.startsWith(QLatin1String("Excel")) && !m.ad.startsWith(QLatin1String("main")) && (!m.hata.isEmpty() || t > m.hedef_ms()))
                hedef = false;
        }
        tamam = hedef_yaz("\ntargets at size 1 (pages 1 s / 2.5 s, keystroke 50 ms, PDF 10 s, client memory 1 GB): %s\n", hedef) && tamam;
    }
    std::fflush(stdout);
    // Quick exit: the pages and the server were torn down with their sizes.
    return tamam ? 0 : 1;
}
