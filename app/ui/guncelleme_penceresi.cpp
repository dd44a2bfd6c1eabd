/*
 * Shows an offered update and takes it through download, installation and program exit. The
 * download normally runs in an `Indirici` thread whose signals reach the window in its own thread
 * and move `durum_` on; if the thread cannot be started, the same download runs blocking in the
 * window's thread. Both ways end in `kur` or `basarisiz`. A one-shot watchdog offers the browser
 * when no first progress report comes in time. The platform checks, the browser and the exit can
 * be replaced for the whole process through the hooks in `ic`, which are guarded by a mutex or are
 * atomic.
 */
#include "guncelleme_penceresi.h"

#include "api_client.h"
#include "ceviri.h"
#include "dugme_sigdir.h"
#include "duz_metin.h"
#include "guncelleme.h"
#include "hata_kaydi.h"
#include "olcek.h"
#include "ondalik.h"
#include "surum.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <mutex>
#include <stdexcept>

namespace guncelleme_penceresi {

namespace ic {

// Counts the `run` bodies being executed, not the `Indirici` objects: a thread made but not yet
// running is not in it.
std::atomic<int> calisan{0};
std::atomic<int> bekci_ms{BEKCI_SURESI_MS};
std::atomic<bool> baslamasin{false};

// Guards the four hooks below. An empty optional or function means that the real check, browser or
// exit is used.
std::mutex kanca_kilidi;
std::optional<bool> windows;
std::optional<bool> paketli;
std::function<bool(const QUrl&)> tarayici;
std::function<void()> cikis;

// Thrown from the progress callback of a download the window no longer follows: it ends
// the download there, and the partial file goes with it. Not a std::exception, so nothing
// on the way mistakes it for a failure to report.
struct Birakildi {};

// Rethrows the exception to sort it by type. The first matching handler wins, so the two types
// with a message of their own stand before std::exception; what is none of these falls through to
// the summary at the end.
QString mesaj(std::exception_ptr hata)
{
    try {
        std::rethrow_exception(hata);
    } catch (const GuncellemeHatasi& e) {
        return e.mesaj();
    } catch (const ApiHatasi& e) {
        return e.mesaj();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return hata_kaydi::istisna_ozeti(hata);
}

bool windows_mu()
{
    std::lock_guard<std::mutex> k(kanca_kilidi);
    return windows ? *windows : guncelleme::windows_mu();
}

bool paketlenmis_mi()
{
    std::lock_guard<std::mutex> k(kanca_kilidi);
    return paketli ? *paketli : guncelleme::paketlenmis_mi();
}

// The size in whole megabytes of 1048576 bytes: 52428800 gives "50". A size that is missing, not a
// whole number, zero or negative gives "0".
QString megabayt(const QJsonObject& kayit)
{
    const qint64 bayt = kayit.value(QStringLiteral("boyut")).toInteger(0);
    if (bayt <= 0)
        return QStringLiteral("0");
    return (Ondalik(bayt) / Ondalik(qint64(1048576))).yuvarla(0).sade_metin();
}

const QString EKRAN = QStringLiteral("Güncelleme");



} // namespace ic

int calisan_indirici_sayisi() { return ic::calisan.load(); }

// A negative value brings the default back. The value is read again at each download start, so a
// change also reaches a window already open, though not a wait already running.
void bekci_suresini_ayarla(int ms) { ic::bekci_ms = ms < 0 ? BEKCI_SURESI_MS : ms; }

// Both values are replaced together, and an empty one gives the real check back. The window asks
// for them in its constructor only, so they must be set before it is made.
void kosullari_ayarla(std::optional<bool> windows, std::optional<bool> paketli)
{
    std::lock_guard<std::mutex> k(ic::kanca_kilidi);
    ic::windows = windows;
    ic::paketli = paketli;
}

void tarayiciyi_degistir(std::function<bool(const QUrl&)> acici)
{
    std::lock_guard<std::mutex> k(ic::kanca_kilidi);
    ic::tarayici = std::move(acici);
}

void cikisi_degistir(std::function<void()> cikis)
{
    std::lock_guard<std::mutex> k(ic::kanca_kilidi);
    ic::cikis = std::move(cikis);
}

// While set, `indirmeyi_baslat` throws before it makes a thread, which leads into the download in
// the window's thread.
void isci_baslamasin(bool baslamasin) { ic::baslamasin = baslamasin; }

// ---- Indirici -----------------------------------------------------------------------------

Indirici::Indirici(const ApiClient& api, QJsonObject kayit) : api_(api), kayit_(std::move(kayit))
{
    setObjectName(QStringLiteral("Güncelleme indirici"));
    // The object has no parent and frees itself once its thread has finished, so it can outlive
    // the window that started it.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

Indirici::~Indirici() = default;

// Only raises a flag and does not wait. The download notices it at its next progress report, so
// one that reports nothing runs on until then.
void Indirici::birak() { birakildi_ = true; }

void Indirici::run()
{
    ++ic::calisan;
    hata_kaydi::korumali([this] {
        try {
            // The client is used only while the download is being opened; the client counts
            // that call and waits for it when it is destroyed.
            const QString yol = guncelleme::indir(api_, kayit_, [this](qint64 alinan, qint64 toplam) {
                if (birakildi_)
                    throw ic::Birakildi{};
                Q_EMIT ilerledi(alinan, toplam);
            });
            // The flag may have been raised after the last progress report, when nothing is left
            // to throw; it is asked again so that an abandoned download announces neither its
            // result nor, below, its failure.
            if (!birakildi_)
                Q_EMIT bitti(yol);
        } catch (const ic::Birakildi&) {
        } catch (...) {
            if (!birakildi_)
                Q_EMIT hata_oldu(ic::mesaj(std::current_exception()));
        }
    });
    --ic::calisan;
}

} // namespace guncelleme_penceresi

using namespace guncelleme_penceresi;

// ---- GuncellemePenceresi ------------------------------------------------------------------

GuncellemePenceresi::GuncellemePenceresi(ApiClient& api, const QJsonObject& kayit, QWidget* ebeveyn)
    : QDialog(ebeveyn), api_(api), kayit_(kayit)
{
    setWindowTitle(C("Güncelleme"));
    olcek::pencereyi_sinirla(this);
    setMinimumWidth(460);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(22, 20, 22, 18);
    duzen->setSpacing(12);

    baslik_ = new QLabel(C("Yeni sürüm hazır: {yeni}", {{"yeni", kayit_.value(QStringLiteral("surum")).toString()}}), this);
    // The version and the status come from the server: shown as they stand.
    baslik_->setTextFormat(Qt::PlainText);
    baslik_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    duzen->addWidget(baslik_);

    bilgi_ = new QLabel(C("Şu anki sürüm: {eski}   ·   İndirilecek: {boyut} MB", {{"eski", SURUM}, {"boyut", ic::megabayt(kayit_)}}), this);
    bilgi_->setTextFormat(Qt::PlainText);
    bilgi_->setStyleSheet(QStringLiteral("color: #5f5e5a; font-size: 12px;"));
    duzen->addWidget(bilgi_);

    const QString notlar = kayit_.value(QStringLiteral("notlar")).toString();
    if (!notlar.isEmpty()) {
        notlar_ = new QLabel(notlar, this);
        notlar_->setWordWrap(true);
        notlar_->setTextFormat(Qt::PlainText);
        notlar_->setStyleSheet(QStringLiteral("background: #f2f5f9; border-radius: 8px; padding: 10px; font-size: 12px;"));
        duzen->addWidget(notlar_);
    }

    durum_satiri_ = new QLabel(this);
    durum_satiri_->setWordWrap(true);
    durum_satiri_->setTextFormat(Qt::PlainText);
    durum_satiri_->setStyleSheet(QStringLiteral("color: #5f5e5a; font-size: 12px;"));
    duzen->addWidget(durum_satiri_);

    cubuk_ = new QProgressBar(this);
    cubuk_->setRange(0, 100);
    cubuk_->setValue(0);
    cubuk_->hide();
    duzen->addWidget(cubuk_);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    sonra_ = new QPushButton(C("Sonra"), this);
    tarayici_ = new QPushButton(C("Tarayıcıda indir"), this);
    indir_ = new QPushButton(C("İndir ve kur"), this);
    // Auto-default is switched off on these two, since a focused auto-default button would take
    // Return over from the download button.
    sonra_->setAutoDefault(false);
    tarayici_->setAutoDefault(false);
    indir_->setDefault(true);
    dugme_sigdir::kalin_metne_yer_ac(indir_, {indir_->text()});
    tarayici_->hide();
    dugmeler->addWidget(sonra_);
    dugmeler->addWidget(tarayici_);
    dugmeler->addWidget(indir_);
    duzen->addLayout(dugmeler);

    connect(sonra_, &QPushButton::clicked, this, &GuncellemePenceresi::reject);
    connect(tarayici_, &QPushButton::clicked, this, [this] { tarayicida_indir(); });
    connect(indir_, &QPushButton::clicked, this, [this] { indirmeyi_baslat(); });

    bekci_ = new QTimer(this);
    bekci_->setSingleShot(true);
    bekci_->setInterval(ic::bekci_ms.load());
    connect(bekci_, &QTimer::timeout, this, [this] { bekci_doldu(); });

    // The first condition that holds decides the text, and each of them leaves the download button
    // disabled. Only the last one also shows the browser button.
    if (!ic::windows_mu()) {
        indirilebilir_ = false;
        durum_satiri_->setText(C("Otomatik kurulum yalnızca Windows'ta yapılıyor. Bu bilgisayarda güncelleme elle yapılmalı."));
    } else if (!ic::paketlenmis_mi()) {
        indirilebilir_ = false;
        durum_satiri_->setText(C("Program kaynak kodundan çalışıyor; kurulum atlanıyor."));
    } else if (const QString sorun = guncelleme::kurulum_sorunu(api_, kayit_); !sorun.isEmpty()) {
        // A release without a digest, with a name the batch file cannot carry, offered over
        // a plain connection, or a build that names no publisher: never installed
        // unchecked; the browser way stays.
        indirilebilir_ = false;
        durum_satiri_->setText(sorun);
        tarayici_->show();
    }
    indir_->setEnabled(indirilebilir_);
}

GuncellemePenceresi::~GuncellemePenceresi()
{
    bekci_->stop();
    if (isci_) {
        // Only the connections to this window are cut. The thread's own connection from `finished`
        // to `deleteLater` stays, so it still frees itself, and the destructor need not wait for
        // it.
        QObject::disconnect(isci_, nullptr, this, nullptr);
        isci_->birak();
    }
}

// Reads the client's address anew on each call and cuts every trailing slash, so a base ending in
// two slashes still gets exactly one before "surum".
QString GuncellemePenceresi::tarayici_adresi() const
{
    QString adres = api_.adres.al().trimmed();
    while (adres.endsWith(QLatin1Char('/')))
        adres.chop(1);
    return adres + QStringLiteral("/surum/indir");
}

void GuncellemePenceresi::reject()
{
    // While a download runs or the installer is being started, the window stays.
    if (durum_ == Durum::Indiriliyor || durum_ == Durum::Kuruluyor)
        return;
    QDialog::reject();
}

void GuncellemePenceresi::closeEvent(QCloseEvent* olay)
{
    // The window's close button arrives here rather than at the "Sonra" button, so the same two
    // states have to be refused here too.
    if (durum_ == Durum::Indiriliyor || durum_ == Durum::Kuruluyor) {
        olay->ignore();
        return;
    }
    QDialog::closeEvent(olay);
}

// Starts a download, or takes one up again after a failure or a watchdog timeout; those states
// pass the test below, while a running download or installation does not.
void GuncellemePenceresi::indirmeyi_baslat()
{
    if (!indirilebilir_ || durum_ == Durum::Indiriliyor || durum_ == Durum::Kuruluyor)
        return;
    durum_ = Durum::Indiriliyor;
    indir_->setEnabled(false);
    sonra_->setEnabled(false);
    cubuk_->setRange(0, 100);
    cubuk_->setValue(0);
    cubuk_->show();
    durum_satiri_->setText(C("İndiriliyor..."));
    // The flag and the watchdog are reset before the test for a thread still running, so a
    // download merely followed again also gets a full waiting time of its own.
    ilerleme_geldi_ = false;
    bekci_->start(ic::bekci_ms.load());

    // The download the watchdog gave up on is still running: follow it rather than start a
    // second one writing the same installer.
    if (isci_ && !isci_->isFinished())
        return;

    Indirici* isci = nullptr;
    try {
        if (ic::baslamasin)
            throw std::runtime_error("iş parçacığı başlatılamadı (test)");
        isci = new Indirici(api_, kayit_);
        iscisini_bagla(isci);
        // QThread::start does not throw when the system refuses a thread, so the outcome is read
        // from its state. Finished counts as started, because a short download can be over before
        // the test.
        isci->start();
        if (!isci->isRunning() && !isci->isFinished())
            throw std::runtime_error("iş parçacığı başlatılamadı");
    } catch (...) {
        const std::exception_ptr h = std::current_exception();
        // A thread that never ran emits no `finished`, so its `deleteLater` would never come and
        // it is deleted here. One that runs or has finished frees itself.
        if (isci && !isci->isRunning() && !isci->isFinished())
            delete isci;
        isci_ = nullptr;
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Güncelleme indiricisi kurulamadı; doğrudan indirmeye düşüldü."),
                           hata_kaydi::istisna_turu(h) + QStringLiteral(": ") + hata_kaydi::istisna_mesaji(h), ic::EKRAN);
        // `durum_` is still Indiriliyor here, so the window keeps refusing to close during the
        // blocking download.
        ui_izleginde_indir();
    }
}

void GuncellemePenceresi::iscisini_bagla(Indirici* isci)
{
    // Set, like the connections below, before the caller starts the thread, so that no report is
    // emitted unheard or compared with an older download.
    isci_ = isci;
    // Each report is checked against the download the window follows now: what an earlier
    // one still delivers is ignored.
    connect(isci, &Indirici::ilerledi, this, [this, isci](qint64 alinan, qint64 toplam) {
        if (isci_ == isci)
            ilerleme(alinan, toplam);
    });
    connect(isci, &Indirici::bitti, this, [this, isci](const QString& yol) {
        if (isci_ == isci)
            kur(yol);
    });
    connect(isci, &Indirici::hata_oldu, this, [this, isci](const QString& mesaj) {
        if (isci_ == isci)
            basarisiz(mesaj);
    });
}

void GuncellemePenceresi::ilerleme(qint64 alinan, qint64 toplam)
{
    if (durum_ == Durum::Kuruluyor)
        return;
    // The watchdog is not stopped here; it still fires, finds this flag set and does nothing.
    ilerleme_geldi_ = true;
    if (durum_ != Durum::Indiriliyor) {
        // The download the watchdog gave up on came to life after all.
        durum_ = Durum::Indiriliyor;
        indir_->setEnabled(false);
        sonra_->setEnabled(false);
        durum_satiri_->setText(C("İndiriliyor..."));
        cubuk_->show();
    }
    if (toplam > 0) {
        cubuk_->setRange(0, 100);
        // Whole-number division rounds down: 3 of 8 bytes gives 37. The cap keeps the bar at 100
        // if more arrives than was announced. With no known total, the range 0 to 0 below makes it
        // a busy bar.
        cubuk_->setValue(int(std::min<qint64>(100, alinan * 100 / toplam)));
    } else {
        cubuk_->setRange(0, 0);
    }
}

// Watches for the first report only; a download that has reported once is not timed any more. The
// thread is not told to stop and `isci_` is kept, so a late report can revive the download and a
// new click follows it instead of starting another.
void GuncellemePenceresi::bekci_doldu()
{
    if (ilerleme_geldi_ || durum_ != Durum::Indiriliyor)
        return;
    durum_ = Durum::Baslamadi;
    durum_satiri_->setText(C("İndirme başlamadı. Aşağıdaki düğmeyle tarayıcıdan indirebilirsiniz."));
    cubuk_->hide();
    indir_->setEnabled(true);
    sonra_->setEnabled(true);
    tarayici_->show();
    hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Güncelleme indirmesi başlamadı (bekçi süresi doldu)."),
                       QString::number(bekci_->interval()) + QStringLiteral(" ms içinde hiç ilerleme gelmedi."), ic::EKRAN);
}

void GuncellemePenceresi::ui_izleginde_indir()
{
    // The watchdog has no use here: the call below blocks this thread, and no progress callback is
    // passed that could set the flag.
    bekci_->stop();
    durum_satiri_->setText(C("İndiriliyor... (program bu sırada birkaç saniye yanıt vermeyebilir)"));
    cubuk_->setRange(0, 0);
    cubuk_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Paints at once; an ordinary update would wait for the event loop, which is not reached until
    // the download is over.
    repaint();
    QString yol;
    try {
        yol = guncelleme::indir(api_, kayit_);
    } catch (...) {
        // Override cursors form a stack, so each way out has to take off the one set above, and
        // does so before a message can open under the wait cursor.
        QApplication::restoreOverrideCursor();
        basarisiz(ic::mesaj(std::current_exception()));
        return;
    }
    QApplication::restoreOverrideCursor();
    kur(yol);
}

// The common end of every failure. State and buttons are put back before the warning opens;
// Basarisiz lets the window close and the download be tried again, with the browser button beside
// it.
void GuncellemePenceresi::basarisiz(const QString& mesaj)
{
    bekci_->stop();
    durum_ = Durum::Basarisiz;
    cubuk_->hide();
    indir_->setEnabled(indirilebilir_);
    sonra_->setEnabled(true);
    durum_satiri_->clear();
    tarayici_->show();
    duz_metin::uyari(this, C("Güncelleme"), mesaj);
}

// Reached from the thread's `bitti` or straight from the blocking download. Without an
// `ayrilmadan_once_` function nothing is asked and the installation goes ahead.
void GuncellemePenceresi::kur(const QString& yol)
{
    bekci_->stop();
    // The program ends with the install: what the user typed is asked about first. Kept, the
    // update waits for a later check.
    if (ayrilmadan_once_ && !ayrilmadan_once_()) {
        durum_ = Durum::Hazir;
        cubuk_->hide();
        durum_satiri_->clear();
        indir_->setEnabled(indirilebilir_);
        sonra_->setEnabled(true);
        QDialog::reject();
        return;
    }
    // From here closing is refused and late progress reports are ignored; only a failure to start
    // the installer leaves this state again.
    durum_ = Durum::Kuruluyor;
    indir_->setEnabled(false);
    sonra_->setEnabled(false);
    tarayici_->setEnabled(false);
    cubuk_->hide();
    durum_satiri_->setText(C("Kurulum başlatılıyor..."));
    try {
        guncelleme::kur(yol);
    } catch (...) {
        // `basarisiz` shows the browser button but does not enable it, so what was disabled above
        // is undone here.
        tarayici_->setEnabled(true);
        basarisiz(ic::mesaj(std::current_exception()));
        return;
    }
    // Shown only once the installer call has returned without an exception; the exit waits until
    // the user closes this message. The folder named is the one holding the downloaded file.
    QMessageBox::information(this, C("Güncelleme"),
                             C("Program şimdi kapanacak ve güncelleme kurulacak. Kurulum bitince kendiliğinden yeniden açılacak.")
                                 + QStringLiteral("\n\n") + C("Bir dakika içinde açılmazsa şu klasördeki guncelle.log dosyasına bakın:")
                                 + QLatin1Char('\n') + QFileInfo(yol).absolutePath());
    std::function<void()> cikis;
    {
        // The hook is copied under the lock and called outside it: std::mutex is not recursive, so
        // a hook that sets a hook itself would otherwise lock it twice.
        std::lock_guard<std::mutex> k(ic::kanca_kilidi);
        cikis = ic::cikis;
    }
    if (cikis)
        cikis();
    else
        QCoreApplication::quit();
}

void GuncellemePenceresi::tarayicida_indir()
{
    const QString adres = tarayici_adresi();
    std::function<bool(const QUrl&)> acici;
    {
        std::lock_guard<std::mutex> k(ic::kanca_kilidi);
        acici = ic::tarayici;
    }
    const QUrl url(adres);
    // A replaced opener is judged like the real one: false means that no browser opened, and the
    // address is then shown as text for the user to copy.
    const bool acildi = acici ? acici(url) : QDesktopServices::openUrl(url);
    if (!acildi)
        duz_metin::uyari(this, C("Güncelleme"),
                         C("Tarayıcı açılamadı. Kurulum dosyasını şu adresten indirebilirsiniz:") + QStringLiteral("\n\n") + adres);
}
