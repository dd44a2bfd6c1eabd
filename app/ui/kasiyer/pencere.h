#pragma once
// The cashier terminal's one window, full screen until the program ends. It holds the
// terminal's screens in one stack, sets up the working company, period and warehouse
// after a PIN login, moves between the lock screen and the home screen, locks itself after
// a stretch without user activity, runs the update check and the settings window on
// request, and asks before it closes.
//
// The stack's order: 1 `kilit` (lock screen), 2 `ana` (home), then the task screens in
// this order: 3 `satis` (sale), 4 `onay` (confirmation), 5 `cari` (customer account
// movements), 6 `gecmis` (today's sales). A task screen is built in the constructor right
// after home (with the client and this window as parent, its signals connected before it is
// added), is shown through `_ekrani_goster`, and returns with `_ana_ekrana_don`; a
// countdown that must not outlive a lock stops on `kilitleniyor`.

#include "kasiyer_ayarlari.h"

#include <QEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMainWindow>

class ApiClient;
class KasiyerAnaEkran;
class KasiyerCariHareket;
class KasiyerSatisEkrani;
class KilitEkrani;
class OnayEkrani;
class QStackedWidget;
class QTimer;
class SonSatislarEkrani;

class KasiyerPenceresi : public QMainWindow
{
    Q_OBJECT
public:
    // The event kinds that count as user activity, anywhere in the program.
    static const QList<QEvent::Type> HAREKET_OLAYLARI;
    // The idle timer's longest lap, a day; a longer idle time runs in several laps (Qt's
    // timers miscount their remaining time near the int range).
    static constexpr int EN_UZUN_TUR_MS = 24 * 60 * 60 * 1000;
    // The window's sheet, which every dialog opened over it takes: the terminal's background,
    // and Qt's own dialogs (message boxes, questions, file and print dialogs) with buttons,
    // fields and file rows sized for a finger instead of a desk's mouse.
    static QString STIL();

    // Builds every screen, starts on the lock screen, watches the whole program for
    // activity, takes the available area of its screen and shows itself full screen.
    explicit KasiyerPenceresi(ApiClient& api, QWidget* ebeveyn = nullptr);
    ~KasiyerPenceresi() override;

    ApiClient& api;
    KasiyerAyarlari ayarlar;
    QStackedWidget* ekranlar;
    KilitEkrani* kilit;
    KasiyerAnaEkran* ana;
    // The task screens; null until built.
    KasiyerSatisEkrani* satis = nullptr;
    OnayEkrani* onay = nullptr;
    KasiyerCariHareket* cari = nullptr;
    SonSatislarEkrani* gecmis = nullptr;

    QTimer* _bos_sayac;
    // Idle time still to wait after the timer's current lap (a very long idle time).
    qint64 _kalan_bekleme_ms = 0;
    // While set, the window closes without the question and without logging out (during
    // the update window and after an accepted language change).
    bool _dil_degisimi_kapanisi = false;

    // Ends the login and shows the lock screen: every open dialog is closed as cancelled
    // first (a question counts as No), so that nothing left on screen runs on after the
    // logout. Also used when the lock screen is already current (a failed set-up).
    void kilitle();
    // Makes `ekran` current and restarts the idle timer: every screen switch goes here.
    void _ekrani_goster(QWidget* ekran);
    // Home: greeting, date, status strip and health check, then the screen.
    void _ana_ekrana_don();
    // The task screens, each prepared before it is shown. A new sale: the sale screen
    // cleared, its lists loaded again.
    void _yeni_satis();
    void _son_satislar();
    void _cari_hareket_ac();
    void _satis_kaydedildi(const QJsonObject& fis);
    // Reloads a sale of today and opens it on the sale screen; stays on failure.
    void _satisi_duzenle(const QString& fatura_id);
    // After a PIN login: the set-up, then home on success.
    void _giris_yapildi(const QJsonObject& kullanici);
    // Company and period; false (after telling the user and locking) when there is none.
    bool _calisma_ortamini_kur(const QJsonObject& kullanici);
    // The till's warehouse; false when the set-up cannot go on (the login then ended).
    bool _depoyu_hazirla();
    // Restarts the idle timer for the stored minutes, or stops it (lock screen, lock off).
    void _sayaci_yenile();
    void _guncelleme_denetle();
    void _ayarlari_ac();
    // Closes every open dialog and pop-up as cancelled, innermost first.
    void _acik_diyaloglari_kapat();
    // The saves of the working company whose reply was lost, repeated (after the login, when
    // the server is back): a sale found stored shows its confirmation when the cashier is at
    // home or on that sale.
    void _yanitsizlari_coz();
    // A sale whose reply was lost, found stored: its confirmation, unless the sale screen has
    // shown it already.
    void _kaydedilmis_satisi_goster(const QJsonObject& kayit);
    // The idle timer ran out: the next lap of a very long idle time, else the lock.
    void _bos_sure_doldu();

signals:
    // `kilitle` is under way: the login still holds; stop anything that would bring a
    // screen back over the lock (the confirmation countdown).
    void kilitleniyor();

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void closeEvent(QCloseEvent* olay) override;

private:
    // The set-up's warehouse as the till's: stored and made the working warehouse.
    void _depoyu_sec(const QJsonObject& depo, bool kaydet);
    // Applies a language the settings window reported: quiet close, then the restart.
    void _dili_uygula(const QString& dil);
};
