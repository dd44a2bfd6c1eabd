// Receipts printed through a real print service. The test starts a CUPS scheduler of its
// own (configuration, spool and queues in a temporary folder, reached through its own
// socket; no system service is used or changed) with six queues: one that prints into a
// PDF file, one stopped, one refusing jobs, one whose policy refuses this user's jobs, one
// whose device does not answer, and one whose device takes the job and is slow to finish
// it. Today's sales print a taxed and discounted sale by touch against the stand-in server,
// and what reached each queue (the job, its name, its state, the printed pages) is read
// back from the print service. A machine without the print service (Debian's cups package)
// skips these tests and says so.

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "dokunma.h"
#include "kasiyer/onay_ekrani.h"
#include "kasiyer/satis_fisi.h"
#include "kasiyer/son_satislar_ekrani.h"
#include "kasiyer_ayarlari.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#ifdef TARVELO_CUPS
#include <cups/cups.h>
#endif

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;

namespace {

QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QString program(const QString& ad)
{
    return QStandardPaths::findExecutable(ad, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"),
                                               QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin")});
}

// A PDF printer driver: the queue that prints turns the job into a PDF file.
QString pdf_surucusu()
{
    for (const char* p : {"/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd", "/usr/share/cups/model/Generic-PDF_Printer-PDF.ppd"})
        if (QFile::exists(QString::fromLatin1(p)))
            return QString::fromLatin1(p);
    return {};
}

QString pdf_metni(const QString& yol)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    return p.waitForFinished(60000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

bool icerir(const QString& metin, const QString& parca)
{
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    return QString(metin).remove(bosluk).contains(QString(parca).remove(bosluk));
}

// IPP job states as the print service reports them.
constexpr int IPP_DURUM_BASILIYOR = 5;
constexpr int IPP_DURUM_IPTAL = 7;
constexpr int IPP_DURUM_TAMAM = 9;

struct Is
{
    int no;
    QString baslik;
    int durum;  // IPP job state: 3 pending ... 7 canceled, 8 aborted, 9 completed
};

// A CUPS scheduler started by the test, with its own folders and socket.
class YaziciServisi
{
public:
    ~YaziciServisi()
    {
        if (_cupsd.state() != QProcess::NotRunning) {
            _cupsd.terminate();
            if (!_cupsd.waitForFinished(10000))
                _cupsd.kill();
            _cupsd.waitForFinished(5000);
        }
    }

    // Empty when it runs; else why there is no print service to test against.
    QString baslat()
    {
#ifndef TARVELO_CUPS
        return QStringLiteral("this build prints without CUPS");
#else
        _cupsd_yolu = program(QStringLiteral("cupsd"));
        for (const char* p : {"lpadmin", "cupsdisable", "cupsreject", "lpstat"})
            if (program(QString::fromLatin1(p)).isEmpty())
                return QStringLiteral("%1 is missing").arg(QString::fromLatin1(p));
        if (_cupsd_yolu.isEmpty())
            return QStringLiteral("cupsd is missing");
        _surucu = pdf_surucusu();
        if (_surucu.isEmpty())
            return QStringLiteral("no PDF printer driver (Generic-PDF_Printer-PDF.ppd of cups-filters)");
        // The filters run as the print user, who must reach the spool: a folder of its own
        // under the system's temporary folder, open for reading.
        _klasor = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarvelo-cups-XXXXXX"));
        if (!_klasor->isValid())
            return QStringLiteral("no temporary folder");
        const QString k = _klasor->path();
        QFile::setPermissions(k, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        for (const char* a : {"spool", "cache", "state", "log", "cikti"})
            QDir(k).mkpath(QString::fromLatin1(a));
        QFile::setPermissions(k + QStringLiteral("/cikti"), QFileDevice::Permissions(0x7777));
        const bool kok = ::geteuid() == 0;
        yaz(k + QStringLiteral("/cups-files.conf"),
            QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/spool\n"
                           "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                           "Printcap %1/printcap\nFileDevice Yes\nDataDir /usr/share/cups\nServerBin /usr/lib/cups\n%2")
                .arg(k, kok ? QStringLiteral("User lp\nGroup lp\nSystemGroup root\n") : QString()));
        _soket = k + QStringLiteral("/cups.sock");
        yaz(k + QStringLiteral("/cupsd.conf"),
            QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                .arg(_soket));
        // Every print call of this program and of the commands below goes to this scheduler.
        qputenv("CUPS_SERVER", _soket.toUtf8());
        _cupsd.setProcessChannelMode(QProcess::MergedChannels);
        _cupsd.start(_cupsd_yolu, {QStringLiteral("-f"), QStringLiteral("-c"), k + QStringLiteral("/cupsd.conf"),
                                   QStringLiteral("-s"), k + QStringLiteral("/cups-files.conf")});
        if (!_cupsd.waitForStarted(10000))
            return QStringLiteral("cupsd did not start: %1").arg(_cupsd.errorString());
        QDeadlineTimer son(20000);
        while (!son.hasExpired()) {
            if (_cupsd.state() == QProcess::NotRunning)
                return QStringLiteral("cupsd stopped: %1 %2").arg(QString::fromLocal8Bit(_cupsd.readAll()), gunluk());
            if (QFile::exists(_soket) && komut(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains("is running"))
                return {};
            QThread::msleep(100);
        }
        return QStringLiteral("cupsd did not answer: %1").arg(gunluk());
#endif
    }

    // A queue printing to `aygit`; `sonra` are the commands (cupsdisable, cupsreject) run
    // on it afterwards.
    QString kuyruk_ekle(const QString& ad, const QString& aygit, const QStringList& lpadmin_ek = {}, const QStringList& sonra = {})
    {
        QString hata;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program(QStringLiteral("lpadmin")),
                QStringList{QStringLiteral("-p"), ad, QStringLiteral("-E"), QStringLiteral("-v"), aygit, QStringLiteral("-P"), _surucu}
                    + lpadmin_ek);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("lpadmin %1: %2").arg(ad, QString::fromLocal8Bit(p.readAll()));
        for (const QString& k : sonra) {
            QProcess q;
            q.setProcessChannelMode(QProcess::MergedChannels);
            q.start(program(k), {ad});
            if (!q.waitForFinished(30000) || q.exitCode() != 0)
                return QStringLiteral("%1 %2: %3").arg(k, ad, QString::fromLocal8Bit(q.readAll()));
        }
        return {};
    }

    // The jobs of a queue (all, also completed and cancelled ones), oldest first.
    static QList<Is> isler(const QString& kuyruk)
    {
        QList<Is> l;
#ifdef TARVELO_CUPS
        cups_job_t* liste = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &liste, kuyruk.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < n; ++i)
            l.append({liste[i].id, QString::fromUtf8(liste[i].title), int(liste[i].state)});
        cupsFreeJobs(n, liste);
        std::sort(l.begin(), l.end(), [](const Is& a, const Is& b) { return a.no < b.no; });
#endif
        return l;
    }

    QString cikti(const QString& ad) const { return _klasor->path() + QStringLiteral("/cikti/") + ad + QStringLiteral(".pdf"); }
    QString gunluk() const
    {
        QFile f(_klasor ? _klasor->path() + QStringLiteral("/log/error_log") : QString());
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(3000)) : QString();
    }

private:
    static void yaz(const QString& yol, const QString& metin)
    {
        QFile f(yol);
        if (f.open(QIODevice::WriteOnly))
            f.write(metin.toUtf8());
    }
    static QByteArray komut(const QString& ad, const QStringList& arg)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program(ad), arg);
        p.waitForFinished(10000);
        return p.readAll();
    }

    std::unique_ptr<QTemporaryDir> _klasor;
    QProcess _cupsd;
    QString _cupsd_yolu, _surucu, _soket;
};

// The name this program prints under.
QString kullanici()
{
    const passwd* p = ::getpwuid(::geteuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QString();
}

// A port of this computer where nothing listens: the printer that does not answer.
quint16 bos_port()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// A network printer that is slow to finish (waking up, or busy with a long job of
// someone else's): it takes the connection at once and reads the job, but says it is done,
// by closing the connection, only `tutma_ms` after it took it. One job after another.
class YavasAygit
{
public:
    explicit YavasAygit(int tutma_ms) : tutma_ms_(tutma_ms)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t uzunluk = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &uzunluk) != 0)
            return;
        port_ = ntohs(a.sin_port);
        is_ = std::thread([this] { calis(); });
    }
    ~YavasAygit()
    {
        dur_ = true;
        if (is_.joinable())
            is_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    quint16 port() const { return port_; }
    // Bytes of the jobs received so far.
    qint64 alinan() const { return alinan_.load(); }

private:
    void calis()
    {
        while (!dur_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int baglanti = ::accept(fd_, nullptr, nullptr);
            if (baglanti < 0)
                continue;
            QElapsedTimer gecen;
            gecen.start();
            bool bitti = false;
            while (!dur_ && (!bitti || gecen.elapsed() < tutma_ms_)) {
                pollfd q{baglanti, POLLIN, 0};
                if (bitti || ::poll(&q, 1, 50) <= 0) {
                    QThread::msleep(20);
                    continue;
                }
                char tampon[65536];
                const ssize_t n = ::read(baglanti, tampon, sizeof tampon);
                if (n > 0)
                    alinan_ += n;
                else
                    bitti = true;   // the sender has sent all of it
            }
            ::close(baglanti);
        }
    }

    int tutma_ms_;
    int fd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> dur_{false};
    std::atomic<qint64> alinan_{0};
    std::thread is_;
};

// The longest the UI thread was held while the test waited: a timer of the UI thread
// notes each of its ticks. The measure ends when a message box shows: the outcome is then
// known, and building that box is not the follow.
class DurusOlcer : public QObject
{
public:
    DurusOlcer()
    {
        zamanlayici_.setInterval(20);
        QObject::connect(&zamanlayici_, &QTimer::timeout, this, [this] { damga(); });
        saat_.start();
        zamanlayici_.start();
        qApp->installEventFilter(this);
    }
    qint64 en_uzun() const { return durdu_ ? en_uzun_ : std::max(en_uzun_, saat_.elapsed() - son_); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !durdu_ && qobject_cast<QMessageBox*>(o)) {
            damga();
            durdu_ = true;
            zamanlayici_.stop();
        }
        return false;
    }

private:
    void damga()
    {
        const qint64 simdi = saat_.elapsed();
        en_uzun_ = std::max(en_uzun_, simdi - son_);
        son_ = simdi;
    }
    QTimer zamanlayici_;
    QElapsedTimer saat_;
    qint64 son_ = 0, en_uzun_ = 0;
    bool durdu_ = false;
};

// Any message box that shows up: its title and text, then it is closed. For a test that
// expects none, so that one would not hang it.
class MesajGozcusu
{
public:
    MesajGozcusu()
    {
        zamanlayici_.setInterval(15);
        QObject::connect(&zamanlayici_, &QTimer::timeout, [this] {
            if (auto* k = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                gorulen << k->windowTitle() << k->text();
                k->reject();
            }
        });
        zamanlayici_.start();
    }
    QStringList gorulen;

private:
    QTimer zamanlayici_;
};

// The print's outcome as today's sales and the confirmation tell it.
const QString YAZDIRILAMADI = QStringLiteral("Yazdırılamadı");
QString yazdirilamadi_metni(const QString& no)
{
    return no + QStringLiteral(" numaralı fiş yazıcıya gönderilemedi ve sonradan kendiliğinden basılmayacak. Yazıcının açık ve bu "
                               "bilgisayara bağlı olduğunu kontrol edin. Bu arada fişi PDF olarak kaydedebilirsiniz.");
}
const QString HALA_BASILIYOR = QStringLiteral("Fiş hâlâ yazdırılıyor");
QString hala_basiliyor_metni(const QString& no)
{
    return no + QStringLiteral(" numaralı fiş yazıcıya gönderildi ve hâlâ yazdırılıyor. Yazıcı bitirene kadar bekleyin; fişi yeniden "
                               "yazdırmayın.");
}

} // namespace

class FisYazicisiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<YaziciServisi> servis_;
    QString servis_yok_;
    // Follows a job for 4 s (below) and holds it 8 s: past the wait, still printing.
    std::unique_ptr<YavasAygit> yavas_ = std::make_unique<YavasAygit>(8000);
    std::unique_ptr<test_destek::SunucuSureci> s_;
    sunucu_testi::Demo d_;
    std::unique_ptr<ApiClient> api_;
    QJsonObject satis_;

    // Skips the calling test (a macro: QSKIP returns from the function it stands in).
#define servis_gerek()                                                                                                 \
    do {                                                                                                               \
        if (!servis_yok_.isEmpty())                                                                                    \
            QSKIP(qPrintable(QStringLiteral("No print service on this machine to test against (%1); install Debian's " \
                                            "cups package for these tests.")                                           \
                                 .arg(servis_yok_)));                                                                  \
    } while (false)

    // Every job made since `once` on the queue.
    static QList<Is> yeni_isler(const QString& kuyruk, int once)
    {
        QList<Is> l;
        for (const Is& i : YaziciServisi::isler(kuyruk))
            if (i.no > once)
                l << i;
        return l;
    }
    static int son_is(const QString& kuyruk)
    {
        const QList<Is> l = YaziciServisi::isler(kuyruk);
        return l.isEmpty() ? 0 : l.last().no;
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        servis_ = std::make_unique<YaziciServisi>();
        servis_yok_ = servis_->baslat();
        if (!servis_yok_.isEmpty())
            return;
        // A printer that is not there takes this long to be told.
        SatisFisi::YAZDIRMA_BEKLEME_MS = 4000;
        const QString port = QString::number(bos_port());
        for (const QString& hata : {
                 servis_->kuyruk_ekle(QStringLiteral("Kasa_Yazicisi"), QStringLiteral("file://") + servis_->cikti(QStringLiteral("kasa"))),
                 servis_->kuyruk_ekle(QStringLiteral("Durmus_Yazici"), QStringLiteral("file://") + servis_->cikti(QStringLiteral("durmus")),
                                      {}, {QStringLiteral("cupsdisable")}),
                 servis_->kuyruk_ekle(QStringLiteral("Reddeden_Yazici"), QStringLiteral("file://") + servis_->cikti(QStringLiteral("red")),
                                      {}, {QStringLiteral("cupsreject")}),
                 servis_->kuyruk_ekle(QStringLiteral("Yasakli_Yazici"), QStringLiteral("file://") + servis_->cikti(QStringLiteral("yasak")),
                                      {QStringLiteral("-u"), QStringLiteral("deny:") + kullanici()}),
                 servis_->kuyruk_ekle(QStringLiteral("Yanitsiz_Yazici"), QStringLiteral("socket://127.0.0.1:") + port),
                 servis_->kuyruk_ekle(QStringLiteral("Yavas_Yazici"),
                                      QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(yavas_->port())),
             })
            QVERIFY2(hata.isEmpty(), qPrintable(hata + servis_->gunluk()));

        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        // Today's sale of two lines, 1.950 + 1.812,50, with a discount of 62,50 and 1 % tax.
        const QJsonObject ref = s_->tohum(QJsonObject{
            {"alislar", QJsonArray{sunucu_testi::bugunku_alis(d_, "A1", "P-71", sunucu_testi::kilo_kalemi(d_, "1000", "1", "1000"))}}});
        QVERIFY2(ref.contains("A1.lot1"), qPrintable(s_->son_hata()));
        auto kalem = [&](const char* kilo, const char* fiyat, const char* tutar) {
            return QJsonObject{{"lot_id", ref.value("A1.lot1")}, {"brut_kilo", kilo}, {"net_kilo", kilo}, {"fiyat", fiyat},
                               {"tutar", tutar}, {"vergi_orani", "1"}};
        };
        const QJsonObject t = s_->tohum(QJsonObject{{"satislar", QJsonArray{QJsonObject{
            {"ref", "S1"}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket}, {"business_partner_id", d_.cariler.value(1)},
            {"period_id", d_.donem}, {"fis_no", QJsonValue()}, {"tarih", bugun()}, {"vade_tarihi", QJsonValue()},
            {"odeme_tipi", "acik_hesap"}, {"odemeler", QJsonArray()}, {"aciklama", QJsonValue()}, {"kur_degeri", QJsonValue()},
            {"para_birimi", "TRY"}, {"indirim_tutari", "62.50"},
            {"kalemler", QJsonArray{kalem("100", "19.5", "1950"), kalem("72.5", "25", "1812.5")}}}}}});
        QVERIFY2(t.contains("S1"), qPrintable(s_->son_hata()));
        api_ = std::make_unique<ApiClient>(s_->adres());
        const QJsonObject u = api_->pin_giris(sunucu_testi::DEMO_PIN);
        api_->aktif_sirket = std::optional<QJsonObject>(u.value("sirketler").toArray().first().toObject());
        api_->aktif_donem_id = d_.donem;
        satis_ = api_->satis_faturasi(t.value("S1").toString());
        QCOMPARE(satis_.value("vergi_tutari").toString(), QStringLiteral("37.00"));
        QCOMPARE(satis_.value("net_tutar").toString(), QStringLiteral("3737.00"));
    }

    void init()
    {
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
    }

    void cleanup()
    {
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
    }

    // "🖨 Fiş yazdır" of today's sales with a stored printer in each state the print
    // service can be in. The job is followed while the screen goes on painting and
    // answering, with a line that says so and a print button that rests. A job the printer
    // completed counts as printed; one it has taken and is still printing at the end of the
    // wait is left to finish and told as still printing; otherwise the cashier is told, by
    // the receipt's number, and no job is left behind to come out later. The stored printer
    // and the sale stay.
    void yazici_durumlari_data()
    {
        QTest::addColumn<QString>("kuyruk");
        // Title and text of the message that tells the outcome; none for a printed receipt.
        QTest::addColumn<QString>("baslik");
        // The states of the jobs the print left on the queue when the outcome was told
        // (9 completed, 7 cancelled, 5 printing), and at last.
        QTest::addColumn<QList<int>>("isler");
        QTest::addColumn<QList<int>>("sonunda");
        // Whether the job is still followed a moment after the press.
        QTest::addColumn<bool>("izlenir");
        QTest::newRow("calisan") << "Kasa_Yazicisi" << QString() << QList<int>{IPP_DURUM_TAMAM} << QList<int>{IPP_DURUM_TAMAM} << false;
        QTest::newRow("durdurulmus") << "Durmus_Yazici" << YAZDIRILAMADI << QList<int>{} << QList<int>{} << false;
        QTest::newRow("is kabul etmeyen") << "Reddeden_Yazici" << YAZDIRILAMADI << QList<int>{} << QList<int>{} << false;
        QTest::newRow("kullaniciyi reddeden") << "Yasakli_Yazici" << YAZDIRILAMADI << QList<int>{} << QList<int>{} << false;
        QTest::newRow("yanit vermeyen aygit") << "Yanitsiz_Yazici" << YAZDIRILAMADI << QList<int>{IPP_DURUM_IPTAL}
                                              << QList<int>{IPP_DURUM_IPTAL} << true;
        QTest::newRow("yavas aygit") << "Yavas_Yazici" << HALA_BASILIYOR << QList<int>{IPP_DURUM_BASILIYOR}
                                     << QList<int>{IPP_DURUM_TAMAM} << true;
    }
    void yazici_durumlari()
    {
        servis_gerek();
        QFETCH(QString, kuyruk);
        QFETCH(QString, baslik);
        QFETCH(QList<int>, isler);
        QFETCH(QList<int>, sonunda);
        QFETCH(bool, izlenir);
        KasiyerAyarlari().yazici_adi_yaz(kuyruk);
        SonSatislarEkrani e(*api_);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.yenile();
        QCOMPARE(e.tablo->rowCount(), 1);
        const QString fis_no = satis_.value("fis_no").toString();
        QCOMPARE(e.tablo->item(0, SonSatislarEkrani::S_FIS)->text(), fis_no);
        const QString cikti = servis_->cikti(QStringLiteral("kasa"));
        QFile::remove(cikti);
        const int once = son_is(kuyruk);
        const qint64 aygita_once = yavas_->alinan();
        QVERIFY(s_->istekleri_temizle());
        if (!baslik.isEmpty())
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QVERIFY(!e.yazdirma_durumu->isVisible());
        // The press itself fetches the sale and hands the job over (a generous bound: the
        // wait for the printer is not in it); the job is then followed while the screen goes
        // on.
        QElapsedTimer basma;
        basma.start();
        dokun(e.yazdir_dugmesi);
        QVERIFY2(basma.elapsed() < 2500, qPrintable(QString::number(basma.elapsed())));
        DurusOlcer durus;
        if (izlenir) {
            QTest::qWait(300);
            QVERIFY(e.yazdirma_durumu->isVisible());
            QCOMPARE(e.yazdirma_durumu->text(), fis_no + QStringLiteral(" numaralı fiş yazdırılıyor…"));
            QVERIFY(!e.yazdir_dugmesi->isEnabled());
            e.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/son_satislar_yazdirilirken.png"));
            // A second press sends nothing.
            dokun(e.yazdir_dugmesi);
            e._yazdir();
            // The screen answers meanwhile: another row can be chosen.
            QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
        }
        // The outcome is told within the wait and a little.
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, SatisFisi::YAZDIRMA_BEKLEME_MS + 8000);
        QTRY_VERIFY(!e.yazdirma_durumu->isVisible());
        const QList<Is> yeni = yeni_isler(kuyruk, once);
        QList<int> durumlar;
        for (const Is& i : yeni)
            durumlar << i.durum;
        QVERIFY2(durumlar == isler, qPrintable(QStringLiteral("%1: %2").arg(QString::number(durumlar.value(0)), servis_->gunluk().right(1500))));
        QVERIFY(e.yazdir_dugmesi->isEnabled());
        QVERIFY2(durus.en_uzun() < 250, qPrintable(QString::number(durus.en_uzun())));

        const QStringList gorulen = DiyalogCevaplayici::gorulen_metinler();
        if (baslik.isEmpty())
            QVERIFY2(gorulen.isEmpty(), qPrintable(gorulen.join(QLatin1Char('|'))));
        else
            QCOMPARE(gorulen, (QStringList{baslik, baslik == YAZDIRILAMADI ? yazdirilamadi_metni(fis_no) : hala_basiliyor_metni(fis_no)}));
        // A job still printing is finished by the printer, not cancelled.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QList<int> l;
                for (const Is& i : yeni_isler(kuyruk, once))
                    l << i.durum;
                return l == sonunda;
            }(),
            15000);
        if (kuyruk == QLatin1String("Yavas_Yazici"))
            QVERIFY(yavas_->alinan() > aygita_once);
        // Every job under the receipt's name, as the PDF is titled.
        for (const Is& i : yeni)
            QCOMPARE(i.baslik, QStringLiteral("Satış fişi ") + fis_no);
        if (kuyruk == QLatin1String("Kasa_Yazicisi")) {
            // The printed pages: the lines, the discount and the tax, and the total they make.
            QTRY_VERIFY(QFileInfo(cikti).size() > 0);
            const QString m = pdf_metni(cikti);
            const QString kopya = test_destek::cikti_klasoru() + QStringLiteral("/fis_yazicidan.pdf");
            QFile::remove(kopya);
            QFile::copy(cikti, kopya);
            for (const QString& parca : {fis_no, QStringLiteral("1.950"), QStringLiteral("1.812,5"), QStringLiteral("İndirim - 62,5 TRY"),
                                         QStringLiteral("Vergi 37 TRY"), QStringLiteral("TOPLAM 3.737 TRY")})
                QVERIFY2(icerir(m, parca), qPrintable(parca + QStringLiteral(" missing in:\n") + m));
        }
        // The setting and the sale stay.
        QCOMPARE(KasiyerAyarlari().yazici_adi(), kuyruk);
        QVERIFY(s_->istekler(QStringLiteral("DELETE"), QStringLiteral("/satis-faturalari/") + satis_.value("id").toString()).isEmpty());
        e.yenile();
        QCOMPARE(e.tablo->rowCount(), 1);
        QCOMPARE(api_->satis_faturasi(satis_.value("id").toString()).value("net_tutar").toString(), QStringLiteral("3737.00"));
    }

    // The confirmation screen while its receipt prints on a slow printer: the countdown is
    // over, a line says the receipt is printing and its print button rests. The next sale
    // comes on before the printer is done: the line goes (it was the earlier sale's), the
    // new sale's receipt may be printed, and the earlier one's outcome is told by its own
    // number.
    void onay_ekrani_yazdirirken_suruyor()
    {
        servis_gerek();
        const QString kuyruk = QStringLiteral("Yavas_Yazici");
        KasiyerAyarlari().yazici_adi_yaz(kuyruk);
        auto gorunum = [&](const QString& no) {
            QJsonObject g = satis_;
            g.insert("fis_no", no);
            g.insert("id", no);
            g.insert("_musteri_adi", "Yeni Manav");
            g.insert("_satirlar", QJsonArray{QJsonObject{{"urun", "Domates"}, {"parti", "P-71"}, {"net", "10"}, {"fiyat", "3"}, {"tutar", "30"}}});
            return g;
        };
        OnayEkrani e(*api_);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.fatura_goster(gorunum(QStringLiteral("K-501")));
        QVERIFY(e._sayac->isActive());
        QVERIFY(!e.yazdirma_durumu->isVisible());
        const int once = son_is(kuyruk);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QElapsedTimer basma;
        basma.start();
        dokun(e.yazdir_dugmesi);
        QVERIFY2(basma.elapsed() < 2500, qPrintable(QString::number(basma.elapsed())));
        DurusOlcer durus;
        QTest::qWait(300);
        QVERIFY(!e._sayac->isActive());
        QVERIFY(e.yazdirma_durumu->isVisible());
        QCOMPARE(e.yazdirma_durumu->text(), QStringLiteral("K-501 numaralı fiş yazdırılıyor…"));
        QVERIFY(!e.yazdir_dugmesi->isEnabled());
        e.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/onay_yazdirilirken.png"));
        dokun(e.yazdir_dugmesi);
        QCOMPARE(yeni_isler(kuyruk, once).size(), 1);

        e.fatura_goster(gorunum(QStringLiteral("K-502")));
        QVERIFY(!e.yazdirma_durumu->isVisible());
        QVERIFY(e.yazdir_dugmesi->isEnabled());
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, SatisFisi::YAZDIRMA_BEKLEME_MS + 8000);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{HALA_BASILIYOR, hala_basiliyor_metni(QStringLiteral("K-501"))}));
        QVERIFY2(durus.en_uzun() < 250, qPrintable(QString::number(durus.en_uzun())));
        // The screen still shows the next sale, with nothing of the earlier print.
        QCOMPARE(e._fatura->value("fis_no").toString(), QStringLiteral("K-502"));
        QVERIFY(!e.yazdirma_durumu->isVisible());
        QVERIFY(e.yazdir_dugmesi->isEnabled());
        const QList<Is> yeni = yeni_isler(kuyruk, once);
        QCOMPARE(yeni.size(), 1);
        QCOMPARE(yeni.first().baslik, QStringLiteral("Satış fişi K-501"));
        QTRY_COMPARE_WITH_TIMEOUT(yeni_isler(kuyruk, once).first().durum, IPP_DURUM_TAMAM, 15000);
    }

    // The screen goes (the terminal closes) while a receipt's job waits on a printer that
    // does not answer: nothing is told to anyone, and the job is still withdrawn, so that
    // the receipt does not come out later by itself.
    void ekran_kapanirken_is_geri_alinir()
    {
        servis_gerek();
        const QString kuyruk = QStringLiteral("Yanitsiz_Yazici");
        KasiyerAyarlari().yazici_adi_yaz(kuyruk);
        QJsonObject g = satis_;
        g.insert("_musteri_adi", "Yeni Manav");
        g.insert("_satirlar", QJsonArray{QJsonObject{{"urun", "Domates"}, {"parti", "P-71"}, {"net", "10"}, {"fiyat", "3"}, {"tutar", "30"}}});
        const int once = son_is(kuyruk);
        MesajGozcusu gozcu;
        {
            auto* e = new OnayEkrani(*api_);
            e->resize(1024, 768);
            e->show();
            QVERIFY(QTest::qWaitForWindowExposed(e));
            e->fatura_goster(g);
            dokun(e->yazdir_dugmesi);
            QTest::qWait(300);
            QVERIFY(e->yazdirma_durumu->isVisible());
            QCOMPARE(yeni_isler(kuyruk, once).size(), 1);
            delete e;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!yeni_isler(kuyruk, once).isEmpty() && yeni_isler(kuyruk, once).first().durum == IPP_DURUM_IPTAL,
                                 SatisFisi::YAZDIRMA_BEKLEME_MS + 8000);
        QTest::qWait(500);
        QVERIFY2(gozcu.gorulen.isEmpty(), qPrintable(gozcu.gorulen.join(QLatin1Char('|'))));
    }

    // The print queue lists each receipt under the document's title, whether the printer
    // was stored or chosen in the print dialog.
    void is_belgenin_adini_tasir_data()
    {
        QTest::addColumn<bool>("pencereden");
        QTest::addColumn<QString>("fis_no");
        QTest::newRow("kayitli yazici") << false << "S-2027/0042";
        QTest::newRow("pencereden secilen") << true << "Ş 12";
    }
    void is_belgenin_adini_tasir()
    {
        servis_gerek();
        QFETCH(bool, pencereden);
        QFETCH(QString, fis_no);
        const QString kuyruk = QStringLiteral("Kasa_Yazicisi");
        KasiyerAyarlari().yazici_adi_yaz(pencereden ? QString() : kuyruk);
        bool secildi = !pencereden;
        if (pencereden)
            DiyalogCevaplayici::ozel([&](QDialog* d) {
                auto* p = qobject_cast<QPrintDialog*>(d);
                if (!p)
                    return false;
                QComboBox* yazicilar = p->findChild<QComboBox*>(QStringLiteral("printers"));
                if (yazicilar && yazicilar->findText(kuyruk) >= 0) {
                    yazicilar->setCurrentIndex(yazicilar->findText(kuyruk));
                    secildi = true;
                    p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                } else {
                    p->reject();
                }
                return true;
            });
        QJsonObject gorunum = satis_;
        gorunum.insert("fis_no", fis_no);
        gorunum.insert("_satirlar", QJsonArray{QJsonObject{{"urun", "Domates"}, {"parti", "P-71"}, {"net", "10"}, {"fiyat", "3"}, {"tutar", "30"}}});
        SatisFisi fis(gorunum, api_->aktif_sirket.al());
        const int once = son_is(kuyruk);
        bool izlendi = false;
        QVERIFY(fis.yazdir(nullptr, [&izlendi] { izlendi = true; }));
        QVERIFY(secildi);
        QVERIFY(fis._izleniyor);
        QTRY_VERIFY_WITH_TIMEOUT(izlendi, SatisFisi::YAZDIRMA_BEKLEME_MS + 8000);
        const QList<Is> yeni = yeni_isler(kuyruk, once);
        QCOMPARE(yeni.size(), 1);
        QCOMPARE(yeni.first().baslik, QStringLiteral("Satış fişi ") + fis_no);
        QCOMPARE(yeni.first().durum, int(IPP_DURUM_TAMAM));
    }
};

KASIYER_TEST_MAIN(FisYazicisiTesti)
#include "tst_fis_yazicisi.moc"
