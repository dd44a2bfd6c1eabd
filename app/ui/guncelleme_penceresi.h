#pragma once
// The dialog that offers a newer version and installs it: the new version, the download
// size and the release notes; "İndir ve kur" downloads on a thread of its own with a
// progress bar and hands the installer to the install step, then the program quits so the
// installer can replace it. When the download does not start, cannot be started on its
// thread, or fails, the server's download address can be opened in the web browser.
//
// One download at a time: pressing "İndir ve kur" again while an earlier download is still
// running (after the watchdog gave up on it) follows that download instead of starting a
// second one; a download the window no longer follows is stopped at its next chunk and
// leaves no file behind, and whatever it still reports is ignored.

#include <QDialog>
#include <QJsonObject>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ApiClient;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace guncelleme_penceresi {

inline constexpr int BEKCI_SURESI_MS = 25000;

// The download worker: runs `indir` of the update core and reports through its signals,
// which reach the window on the UI thread. It deletes itself when its run is over.
class Indirici : public QThread
{
    Q_OBJECT
public:
    Indirici(const ApiClient& api, QJsonObject kayit);
    ~Indirici() override;
    // The window no longer follows this download: it ends at its next chunk, its partial
    // file is removed, and it reports nothing more.
    void birak();

Q_SIGNALS:
    void ilerledi(qint64 alinan, qint64 toplam);
    void bitti(const QString& yol);
    void hata_oldu(const QString& mesaj);

protected:
    void run() override;

private:
    const ApiClient& api_;
    const QJsonObject kayit_;
    std::atomic<bool> birakildi_{false};
};

// Tests and the screenshots.
// Workers whose run has not ended yet.
int calisan_indirici_sayisi();
// The watchdog time of windows opened from now on (negative: BEKCI_SURESI_MS again).
void bekci_suresini_ayarla(int ms);
// Pretend to be on Windows / an installed build (nothing: the real facts).
void kosullari_ayarla(std::optional<bool> windows, std::optional<bool> paketli);
// Replaces opening an address in the browser (gets the address, answers whether it opened).
void tarayiciyi_degistir(std::function<bool(const QUrl&)> acici);
// Replaces quitting the application after the install step.
void cikisi_degistir(std::function<void()> cikis);
// The worker fails to start: the window falls back to the download on the UI thread.
void isci_baslamasin(bool baslamasin);

} // namespace guncelleme_penceresi

class GuncellemePenceresi : public QDialog
{
    Q_OBJECT
public:
    // `kayit` is the release record that `guncelleme::denetle` found. The caller shows the
    // window modally (exec); the client must outlive the window.
    GuncellemePenceresi(ApiClient& api, const QJsonObject& kayit, QWidget* ebeveyn = nullptr);
    ~GuncellemePenceresi() override;

    enum class Durum { Hazir, Indiriliyor, Baslamadi, Basarisiz, Kuruluyor };
    Durum durum() const { return durum_; }

    // The browser fallback's address: the server address without a trailing "/", then
    // "/surum/indir".
    QString tarayici_adresi() const;

    void indirmeyi_baslat();
    void tarayicida_indir();

    // Asked once the installer is downloaded, before it starts and the program ends (the
    // main window asks its current page, which may hold unsaved lines). False: nothing is
    // installed, the window closes and the update stays offered for later.
    void ayrilmadan_once_ayarla(std::function<bool()> sor) { ayrilmadan_once_ = std::move(sor); }

    // Widgets, for the tests and the screenshots.
    QLabel* durum_satiri() const { return durum_satiri_; }
    QLabel* notlar() const { return notlar_; }
    QLabel* baslik() const { return baslik_; }
    QLabel* bilgi() const { return bilgi_; }
    QProgressBar* cubuk() const { return cubuk_; }
    QPushButton* sonra_dugmesi() const { return sonra_; }
    QPushButton* tarayici_dugmesi() const { return tarayici_; }
    QPushButton* indir_dugmesi() const { return indir_; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* olay) override;

private:
    void hazira_don();
    void iscisini_bagla(guncelleme_penceresi::Indirici* isci);
    void ilerleme(qint64 alinan, qint64 toplam);
    void bekci_doldu();
    void ui_izleginde_indir();
    void basarisiz(const QString& mesaj);
    void kur(const QString& yol);

    ApiClient& api_;
    const QJsonObject kayit_;
    bool indirilebilir_ = true;   // system, build and record allow the automatic way
    Durum durum_ = Durum::Hazir;
    QPointer<guncelleme_penceresi::Indirici> isci_;
    QTimer* bekci_ = nullptr;
    bool ilerleme_geldi_ = false;
    std::function<bool()> ayrilmadan_once_;

    QLabel* baslik_ = nullptr;
    QLabel* bilgi_ = nullptr;
    QLabel* notlar_ = nullptr;
    QLabel* durum_satiri_ = nullptr;
    QProgressBar* cubuk_ = nullptr;
    QPushButton* sonra_ = nullptr;
    QPushButton* tarayici_ = nullptr;
    QPushButton* indir_ = nullptr;
};
