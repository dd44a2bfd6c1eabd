#pragma once
// The back office's one window for the life of a login: a top bar, warning strips, the
// sidebar menu beside a stack of pages addressed by menu keys, and a status bar. It builds
// every back-office page once, routes menu choices to pages, asks the current page whether
// it may be left, tells it when the working company changes, switches the working company
// and warehouse, and sets the working period from the server's active period.
//
// Pages plug in through the page contract (kabuk/sayfa_sozlesmesi.h): every page is built as
// Page(api, this) and reloads its data whenever it is shown; the window looks up the
// optional operations `ayrilabilir`, `turdan_ayril` and the company reload by name on the
// current page and connects the signals listed in the constructor.
//
// The start-up loop reads `oturum_kapatildi` after the event loop ends, measures `sidebar`
// and `sayfalar`, and connects the freeze watchdog to `donma_bildirimi`.
//
// Status services: the bell with the pending work of the server (polled every 120 s), the
// connection light (every 15 s), the error button, the once-a-day update check, the
// day-end reminder and the freeze question. The screen lock (kabuk/kilit_ortusu.h) comes
// with the lock button, an idle timer fed by an event filter on the whole application,
// and the client's expired-login callback.
//
// Guided tours: every screen with a tour introduces itself at the user's first visit, the
// main-screen tour (after the guidance dialog) at the first opening of the window; each
// tour is shown once per user and computer (tur_kaydi). At most one tour runs and at most
// one waits to start; a request while either place is taken is dropped. A waiting tour
// belongs to the screen it was asked on, and goes when another screen comes forward first.

#include "kabuk/sidebar.h"
#include "kabuk/tur_adimi.h"
#include "tur_kaydi.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class ApiClient;
class AuditLogPage;
class BildirimPaneli;
class CalendarPage;
class CashPage;
class DashboardPage;
class DayEndPage;
class DefinitionsPage;
class FislerPage;
class KilitOrtusu;
class NotebookPage;
class Onizleme;
class PurchasePage;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class ReportsPage;
class RozetliAracDugmesi;
class SalesPage;
class SettingsPage;
class StockPage;
class TurKaplamasi;
class WriteOffPage;
class Yoklama;
namespace anapencere_ic {
struct BildirimIstegi;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Report menu keys and the tab of the reports page each opens.
    inline static const QHash<QString, int> RAPOR_SEKMELERI{
        {QStringLiteral("raporlar.ekstre"), 0}, {QStringLiteral("raporlar.parti"), 1},
        {QStringLiteral("raporlar.hareket"), 2}, {QStringLiteral("raporlar.mizan"), 3},
        {QStringLiteral("raporlar.stok_ozeti"), 4}, {QStringLiteral("raporlar.satis"), 5},
        {QStringLiteral("raporlar.alis"), 6},
    };
    // The window's style sheet, with the line-start and line-end sides of the language.
    static const QString& STIL();

    // Health answers up to HIZLI_MS are fast, up to YAVAS_MS slow (both inclusive).
    static constexpr qint64 HIZLI_MS = 400;
    static constexpr qint64 YAVAS_MS = 1500;
    // A freeze of at least this length is offered to the developers.
    static constexpr double CIDDI_DONMA_MS = 5000;
    static constexpr int BILDIRIM_ARALIGI_MS = 120000;
    static constexpr int BAGLANTI_ARALIGI_MS = 15000;
    // The silent update check waits this long after the opening.
    static constexpr int ACILIS_DENETIMI_MS = 4000;
    // The colour of the connection light for a health answer in `ms`.
    static QString baglanti_rengi(qint64 ms);

    // Tours: name to step builder, for the tours of the screens (the lot window runs its
    // own). The first-run check waits ILK_TUR_MS after the window is built; a scheduled
    // tour starts TUR_GECIKMESI_MS later, once the page on screen has laid out its widgets.
    using TurKurucusu = QList<Adim> (*)(MainWindow*);
    static const QHash<QString, TurKurucusu> TUR_KURUCULARI;
    static constexpr int ILK_TUR_MS = 900;
    static constexpr int TUR_GECIKMESI_MS = 400;

    explicit MainWindow(ApiClient& api, QWidget* ebeveyn = nullptr);
    ~MainWindow() override;

    ApiClient& api;
    // True only when the user logged out; the start-up loop then opens the login again.
    bool oturum_kapatildi = false;
    Sidebar* sidebar = nullptr;
    QStackedWidget* sayfalar = nullptr;
    // Registry key to stack index.
    QHash<QString, int> _modul_sayfalari;

    // Pages, in the order of the stack. The home entry (index 0) is a tab widget (object
    // name "anasekmeler") holding the overview, the calendar and the notebook.
    QTabWidget* dashboard_sekmeleri = nullptr;
    DashboardPage* genel_bakis = nullptr;
    CalendarPage* takvim_sayfasi = nullptr;
    NotebookPage* defter_sayfasi = nullptr;
    StockPage* stok_sayfasi = nullptr;
    WriteOffPage* cop_sayfasi = nullptr;
    PurchasePage* alis_sayfasi = nullptr;
    SalesPage* satis_sayfasi = nullptr;
    FislerPage* fisler_sayfasi = nullptr;
    CashPage* kasa_sayfasi = nullptr;
    ReportsPage* raporlar_sayfasi = nullptr;
    DefinitionsPage* tanimlar_sayfasi = nullptr;
    DayEndPage* gunsonu_sayfasi = nullptr;
    SettingsPage* ayarlar_sayfasi = nullptr;
    AuditLogPage* log_sayfasi = nullptr;

    // Top bar.
    QComboBox* sirket_kutusu = nullptr;
    RozetliAracDugmesi* bildirim_butonu = nullptr;
    QToolButton* depo_dugmesi = nullptr;
    QToolButton* kullanici_dugmesi = nullptr;
    QToolButton* hata_dugmesi = nullptr;
    QToolButton* guncelleme_dugmesi = nullptr;
    QToolButton* kilit_butonu = nullptr;
    // Strips under the bar, hidden while there is nothing to say.
    QLabel* baglanti_seridi = nullptr;
    QLabel* gecmis_donem_seridi = nullptr;
    // Status bar.
    QLabel* durum_sirket = nullptr;
    QLabel* durum_kullanici = nullptr;
    QLabel* durum_depo = nullptr;
    QLabel* donem_etiketi = nullptr;
    QLabel* durum_tarih = nullptr;
    QLabel* baglanti_etiketi = nullptr;

    // Status services. The notifications as the server listed them at the last reload.
    QList<QJsonObject> bildirimler;
    BildirimPaneli* bildirim_paneli = nullptr;
    QTimer* bildirim_zamanlayicisi = nullptr;
    QTimer* baglanti_zamanlayicisi = nullptr;
    // Single-shot: the silent update check of the opening.
    QTimer* guncelleme_zamanlayicisi = nullptr;
    std::unique_ptr<Yoklama> bildirim_yoklamasi;
    std::unique_ptr<Yoklama> baglanti_yoklamasi;

    // Screen lock: the overlay and the single-shot idle timer.
    KilitOrtusu* kilit_ortusu = nullptr;
    QTimer* bosta_zamanlayicisi = nullptr;

    // Tour state: the running overlay, the tour waiting for its start, the previews of the
    // running tour, and the name of the tour that runs or ran last. Both timers are
    // single-shot children of the window.
    QPointer<TurKaplamasi> _tur_kaplamasi;
    std::optional<QString> _bekleyen_tur;
    std::unique_ptr<Onizleme> _tur_onizlemesi;
    QString _tur_adi = tur_kaydi::ANA_EKRAN;
    QTimer* ilk_tur_zamanlayicisi = nullptr;
    QTimer* tur_zamanlayicisi = nullptr;

    // Reads the working company's periods and sets the working period on the client, the
    // period label and the strip. When the periods cannot be read while the client holds
    // no working period (a company switch emptied it), the label says that no period is
    // active and the strip says why; a client that still has its period keeps it.
    Q_INVOKABLE void donem_seridini_tazele();
    // Re-reads the user record and refills the company box (shown only for more than one
    // company). When the company worked in is no longer the user's, work moves to the one
    // the session fell back to, the user is told, and the result is false.
    bool sirket_listesini_tazele();

    // A menu key chosen in the sidebar: log-out for "cikis", otherwise the page of the key
    // unless the current page refuses to be left.
    void menu_secildi(const QString& anahtar);
    // Shows the page of a menu key (routing only, nothing is asked).
    void sayfayi_goster(const QString& anahtar);
    // The log-out question; Yes logs out on the server and closes the window.
    void oturumu_kapat();
    // The company chosen at `indeks` of the company box becomes the working one.
    void _sirket_secildi(int indeks);
    // The warehouse menu of the top bar.
    void depo_menusunu_ac();
    // The login information box with its password change.
    void oturum_bilgisini_goster();
    void parola_degistir();
    // Before a tour moves to another screen: the current page leaves without asking.
    void turdan_once_sayfadan_ayril();

    // Tours. The first-run check (once, ILK_TUR_MS after the window is built); the general
    // tour, guidance dialog first; the guidance dialog alone; the choice made in Settings
    // (nothing: reset every tour of the user and run the general tour); going to a screen
    // and scheduling its tour; scheduling and the scheduled start; starting a tour now;
    // laying its previews; its end, completed or skipped.
    void _turu_acilista_baslat();
    void genel_turu_baslat();
    void yonergeleri_ac();
    void turu_sec_baslat(const std::optional<QString>& ad);
    void tura_gec(const QString& anahtar, const std::optional<QString>& ad = std::nullopt);
    void _turu_zamanla(const QString& ad);
    void _bekleyen_turu_ac();
    void turu_baslat(const QString& ad = tur_kaydi::ANA_EKRAN);
    void _onizlemeyi_kur(const QString& ad);
    void _tur_bitti(bool tamamlandi);
    // The first-visit check after a menu change: schedules the key's tour when it has one
    // that this user has not been shown.
    void _ekran_turunu_dene(const QString& anahtar);

    // Notifications: reload now (UI thread) and set the bell; reload and open the panel;
    // open what a chosen notification is about; the poll of the timer (pool thread).
    void _bildirimleri_yenile();
    void _bildirimleri_goster();
    void _bildirime_git(const QJsonObject& bildirim);
    void _bildirimleri_yokla();
    // Starts a connection check unless one is running.
    void _baglanti_kontrol();
    // The error-report window; the error button's colour and tooltip.
    void _hata_bildir();
    void _hata_rozetini_guncelle(const std::optional<QJsonObject>& kayit = std::nullopt);
    // Update check, silent or on demand; the once-a-day silent check of the opening.
    void _guncelleme_denetle(bool sessiz);
    void _acilista_guncelleme_denetle();
    // The day-end reminder, on every tick of the clock.
    void _gun_sonu_hatirlat();

    // Screen lock. Lock now; the client's expired-login callback (UI thread); after the
    // unlock; read the idle minutes and start or stop the idle timer.
    void ekrani_kilitle();
    void _oturum_dustu();
    void _kilit_acildi();
    void otomatik_kilidi_ayarla();

public slots:
    // A freeze of the user interface (the watchdog's record, delivered after the freeze):
    // a long one is offered to the developers, once per window.
    void donma_bildirimi(const QJsonObject& kayit);

protected:
    // The close button (and every close but the log-out's and the program's own end) asks
    // the page on screen whether it may be left, as a log-out does; a refusal keeps the
    // window open and the login alive.
    void closeEvent(QCloseEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    // Installed on the whole application: input restarts the idle timer; while locked, the
    // overlay decides what reaches its receiver.
    bool eventFilter(QObject* izlenen, QEvent* olay) override;

private:
    // Logs out on the server when a login is still held.
    void _oturumu_sonlandir();
    QWidget* _ust_bar_kur();
    QLabel* _serit_kur(const QString& zemin, const QString& yazi, const QString& cizgi);
    void _sayfalari_kur();
    void _durum_cubugu_kur();
    void _saati_yaz();
    void _oturum_yukle();
    void _yetkileri_uygula();
    void _depoyu_yaz();
    // After the working company changed: warehouse and period cleared and loaded anew for
    // it, the bell asked again and the page on screen reloaded.
    void _yeni_sirkete_gec();
    // The working warehouse made inactive or gone: work moves to the first active one.
    void _depoyu_denetle();
    int _sayfa_indeksi(const QString& anahtar) const;
    // The page of `anahtar` is now in front: remembered, and a tour waiting for another
    // screen is dropped.
    void _ekran_degisti(const QString& anahtar);
    void _durum_servislerini_kur();
    void _kilidi_kur();
    void _baglanti_yanitlandi(const QJsonObject& yanit, qint64 ms);
    void _baglanti_koptu();
    // The saves of the working company whose reply was lost, repeated (after the login, when
    // the server answers again); the pages holding them take up the answers.
    void _yanitsizlari_coz();
    void _bildirim_ozetini_al(const QJsonObject& ozet);
    void _turlari_kur();
    // The sidebar selection made by the window itself for a tour: no first-visit check runs
    // for the keys it passes through, so exactly the chosen tour runs.
    void _tur_icin_sec(const QString& anahtar);
    QString _kullanici_kimligi() const;

    QTimer* saat_ = nullptr;
    // The key whose page is on screen, to put the menu back when a page stays; the key that
    // was on screen when the waiting tour was asked for.
    QString gosterilen_anahtar_;
    QString bekleyen_anahtar_;
    // The idle time in ms; 0: no automatic lock.
    int bosta_ms_ = 0;
    bool donma_soruldu_ = false;
    // The program is ending by itself (a quit): closing asks nothing.
    bool program_bitiyor_ = false;
    bool tur_secimi_ = false;
    // The last connection check failed (the light is red).
    bool baglanti_kopuk_ = false;
    std::shared_ptr<anapencere_ic::BildirimIstegi> bildirim_istegi_;
};
