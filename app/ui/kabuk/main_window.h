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

#include "kabuk/sidebar.h"

#include <QHash>
#include <QJsonObject>
#include <QMainWindow>
#include <QString>

class ApiClient;
class AuditLogPage;
class CalendarPage;
class CashPage;
class DashboardPage;
class DayEndPage;
class DefinitionsPage;
class FislerPage;
class NotebookPage;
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
class WriteOffPage;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Report menu keys and the tab of the reports page each opens (tab 6 has no key).
    inline static const QHash<QString, int> RAPOR_SEKMELERI{
        {QStringLiteral("raporlar.ekstre"), 0}, {QStringLiteral("raporlar.parti"), 1},
        {QStringLiteral("raporlar.hareket"), 2}, {QStringLiteral("raporlar.mizan"), 3},
        {QStringLiteral("raporlar.stok_ozeti"), 4}, {QStringLiteral("raporlar.satis"), 5},
    };
    // The window's style sheet, with the line-start and line-end sides of the language.
    static const QString& STIL();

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

    // Reads the working company's periods and sets the working period on the client, the
    // period label and the strip. When the periods cannot be read while the client holds
    // no working period (a company switch emptied it), the label says that no period is
    // active and the strip says why; a client that still has its period keeps it.
    void donem_seridini_tazele();
    // Re-reads the user record and refills the company box (shown only for more than one
    // company).
    void sirket_listesini_tazele();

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

public slots:
    // A freeze of the user interface (a record of the error log): its summary is shown in
    // the status bar for a while.
    void donma_bildirimi(const QJsonObject& kayit);

protected:
    void closeEvent(QCloseEvent* olay) override;

private:
    QWidget* _ust_bar_kur();
    QLabel* _serit_kur(const QString& zemin, const QString& yazi, const QString& cizgi);
    void _sayfalari_kur();
    void _durum_cubugu_kur();
    void _saati_yaz();
    void _oturum_yukle();
    void _yetkileri_uygula();
    void _depoyu_yaz();
    // The client's expired-login callback, always run on the UI thread.
    void _oturum_dustu();
    int _sayfa_indeksi(const QString& anahtar) const;

    QTimer* saat_ = nullptr;
    // The key whose page is on screen, to put the menu back when a page stays.
    QString gosterilen_anahtar_;
};
