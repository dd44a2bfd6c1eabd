#include "kabuk/main_window.h"

#include "api_client.h"
#include "arka_gorev.h"
#include "bicim.h"
#include "calisma_deposu.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "donma_bekcisi.h"
#include "guncelleme.h"
#include "guncelleme_penceresi.h"
#include "hata.h"
#include "hata_bildirim.h"
#include "hata_kaydi.h"
#include "ikon.h"
#include "kabuk/giris_penceresi.h"
#include "kabuk/kilit_ortusu.h"
#include "kabuk/onizleme.h"
#include "kabuk/sayfa_sozlesmesi.h"
#include "kabuk/sidebar.h"
#include "kabuk/tur_adimlari.h"
#include "kabuk/tur_kaplamasi.h"
#include "kabuk/yonerge_penceresi.h"
#include "notification_panel.h"
#include "olcek.h"
#include "parola_kurali.h"
#include "saat.h"
#include "sayfalar/yonetim/audit_log_page.h"
#include "sayfalar/yonetim/calendar_page.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "sayfalar/yonetim/dashboard_page.h"
#include "sayfalar/hesaplar/day_end_page.h"
#include "sayfalar/hesaplar/gun_sonu_karti.h"
#include "sayfalar/yonetim/definitions_page.h"
#include "sayfalar/ticaret/fisler_page.h"
#include "sayfalar/yonetim/notebook_page.h"
#include "sayfalar/yonetim/ozet_kart.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/yonetim/reports_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"
#include "sayfalar/yonetim/settings_page.h"
#include "sayfalar/hesaplar/stock_page.h"
#include "sayfalar/hesaplar/write_off_page.h"
#include "surum.h"
#include "tema.h"
#include "varlik.h"
#include "widgets.h"
#include "yazi_yonu.h"
#include "yerel_ayarlar.h"
#include "yetki.h"

#include <QAbstractScrollArea>
#include <QActionGroup>
#include <QChartView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>
#include <mutex>

namespace anapencere_ic {

QString kimlik(const QJsonObject& kayit)
{
    return kayit.value(QStringLiteral("id")).toVariant().toString();
}

QString metin(const QJsonObject& kayit, const char* anahtar)
{
    return kayit.value(QLatin1String(anahtar)).toString();
}

// The user's companies as the user record lists them.
QJsonArray sirketleri(const std::optional<QJsonObject>& kullanici)
{
    return kullanici ? kullanici->value(QStringLiteral("sirketler")).toArray() : QJsonArray();
}

// The ids a notification poll asks with, handed from the UI thread to the pool.
struct BildirimIstegi {
    std::mutex kilit;
    QString sirket;
    QString donem;
};

// A poll's answer with the ids it was asked for.
struct BildirimSonucu {
    QString sirket;
    QString donem;
    QJsonObject ozet;
};

struct SaglikSonucu {
    QJsonObject yanit;
    qint64 ms = 0;
};

QString gun_metni()
{
    return saat::bugun().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace anapencere_ic

using anapencere_ic::kimlik;
using anapencere_ic::metin;

const QString& MainWindow::STIL()
{
    // Built once: the sides are fixed for the run (a language change restarts the program).
    // A group box title's place and its offset are mirrored by Qt itself right to left: they
    // are written for left to right only. The title keeps 2 px above it for the dots of a
    // capital "Ü" or "Ö", which reach past the font's ascent.
    static const QString stil = QStringLiteral(R"(
QMainWindow { background: #fafaf8; }
QFrame#ustbar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #ffffff, stop:1 #f4f8fc); border: none; border-bottom: 2px solid #cfe0f0; }
QLabel#programadi { background: transparent; }
QLabel#donemetiketi { color: #185fa5; font-weight: 600; }
QFrame#ustbar QToolButton { border: none; border-radius: 8px; background: transparent; }
QFrame#ustbar QToolButton:hover { background: #f1efe8; }
QFrame#sidebar { background: #f1efe8; border: none; border-%2: 1px solid #d9d7cf; }
QFrame#sidebar QToolButton { border: none; border-radius: 8px; padding: 8px 12px; color: #444441; font-size: 15px; text-align: %1; background: transparent; }
QFrame#sidebar QToolButton:hover { background: #e6e4db; }
QFrame#sidebar QToolButton:checked { color: #185fa5; font-weight: 600; }
QFrame#sidebar QToolButton#anamenu { font-size: 16px; padding: 7px 12px; }
QFrame#sidebar QToolButton#altmenu { font-size: 14px; color: #5f5e5a; padding: 6px 11px; background: transparent; }
QFrame#sidebar QToolButton#altmenu:hover { background: #e6e4db; }
QFrame#sidebar QToolButton#altmenu:checked { color: #185fa5; font-weight: 600; }
QFrame#sidebar QToolButton#cikisbutonu { color: #a32d2d; }
QFrame#sidebar QToolButton#cikisbutonu:hover { background: #fbeaea; }
QFrame#sidebar QScrollArea, QFrame#sidebar QWidget#sidebaricerik { background: transparent; }
QTabWidget::pane { border: none; }
QTabBar::tab { background: transparent; padding: 8px 18px; font-size: 13px; color: #5f5e5a; border: none; border-bottom: 2px solid transparent; }
QTabBar::tab:hover { color: #2c2c2a; }
QTabBar::tab:selected { color: #185fa5; border-bottom: 3px solid #378add; font-weight: 600; background: #f4f9fe; }
QTabWidget#anasekmeler::tab-bar { alignment: center; }
QStatusBar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #f1efe8, stop:1 #eaf1f7); color: #5f5e5a; font-size: 12px; border-top: 1px solid #dfe6ec; padding: 3px 42px; }
QStatusBar::item { border: none; }
QStatusBar QLabel { margin-left: 4px; margin-right: 4px; }
QTableView { background: white; border: 1px solid #e2e0d8; border-radius: 8px; gridline-color: #eeece5; font-size: 12px; alternate-background-color: #fafaf8; }
QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f3f7fb, stop:1 #e8eef4); color: #2c4a63; font-size: 12px; font-weight: 600; border: none; border-bottom: 2px solid #c9dbea; padding: 6px 8px; }
QTableView::item:selected { background: #dcebfa; color: #185fa5; }
QLineEdit[readOnly="true"] { background: #fafaf8; }
QLineEdit[zorunlu="true"], QComboBox[zorunlu="true"], QDateEdit[zorunlu="true"] { border-%1: 3px solid #d98a84; }
QLineEdit[zorunlu="true"]:focus, QComboBox[zorunlu="true"]:focus { border-%1: 3px solid #b3261e; }
QGroupBox { border: 1px solid #e2e0d9; border-radius: 8px; margin-top: 16px; padding-top: 6px; background: white; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 10px; padding: 2px 6px 0 6px; color: #2f6f9f; font-weight: 600; font-size: 12px; }
QLabel { font-size: 12px; }
QListView { background: white; border: 1px solid #d9d7cf; border-radius: 8px; font-size: 13px; padding: 4px; outline: none; }
QListView::item { padding: 6px 8px; border-radius: 6px; }
QListView::item:selected { background: #dcebfa; color: #185fa5; }
)")
                                     .arg(tema::BAS(), tema::SON());
    return stil;
}

MainWindow::MainWindow(ApiClient& api_, QWidget* ebeveyn) : QMainWindow(ebeveyn), api(api_)
{
    // 1. Title, size, look.
    const QString ad = api.kullanici.al().value_or(QJsonObject()).value(QStringLiteral("ad_soyad")).toString();
    setWindowTitle(ad.isEmpty() ? UYGULAMA_ADI : UYGULAMA_ADI + QStringLiteral(" — ") + yazi_yonu::kendi_yonunde(ad));
    olcek::pencereyi_sigdir(this, 1200, 760);
    setStyleSheet(STIL());

    auto* merkez = new QWidget(this);
    auto* sutun = new QVBoxLayout(merkez);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    // 2. Top bar.
    sutun->addWidget(_ust_bar_kur());

    // 3. The strips.
    baglanti_seridi = _serit_kur(QStringLiteral("#fdeaea"), QStringLiteral("#8f2320"), QStringLiteral("#eebcbc"));
    baglanti_seridi->setObjectName(QStringLiteral("baglantiseridi"));
    gecmis_donem_seridi = _serit_kur(QStringLiteral("#fff4d6"), QStringLiteral("#7a5600"), QStringLiteral("#e8d48a"));
    gecmis_donem_seridi->setObjectName(QStringLiteral("gecmisdonemseridi"));
    sutun->addWidget(baglanti_seridi);
    sutun->addWidget(gecmis_donem_seridi);

    // 4. Sidebar beside the page stack, scrolling when the window is smaller than both.
    auto* govde = new QWidget;
    auto* satir = new QHBoxLayout(govde);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    sidebar = new Sidebar(govde);
    sayfalar = new QStackedWidget(govde);
    olcek::yalniz_gecerli_sayfa_olculsun(sayfalar);
    satir->addWidget(sidebar);
    satir->addWidget(sayfalar, 1);
    sutun->addWidget(olcek::kaydirilabilir(govde, merkez), 1);
    connect(sidebar, &Sidebar::secim_yapildi, this, &MainWindow::menu_secildi);
    setCentralWidget(merkez);

    // 5. The pages.
    _sayfalari_kur();
    gosterilen_anahtar_ = QStringLiteral("dashboard");

    // 6. Status bar; 7. the clock.
    _durum_cubugu_kur();
    saat_ = new QTimer(this);
    saat_->setInterval(1000);
    connect(saat_, &QTimer::timeout, this, &MainWindow::_saati_yaz);
    connect(saat_, &QTimer::timeout, this, &MainWindow::_gun_sonu_hatirlat);
    saat_->start();
    _saati_yaz();

    // 8. The silent update check; 10. notifications and the connection light.
    _durum_servislerini_kur();
    // 11. The screen lock, the expired-login callback, the application-wide event filter.
    _kilidi_kur();

    // 12. The automatic lock; a second connection check (dropped while the first runs);
    // companies, login information, rights; the bell.
    otomatik_kilidi_ayarla();
    _baglanti_kontrol();
    sirket_listesini_tazele();
    _oturum_yukle();
    _yetkileri_uygula();
    _bildirimleri_yenile();

    // 13. The tours: the first-run check a little after the opening.
    _turlari_kur();
    // Saves of an earlier run whose reply was lost, once the window shows.
    QTimer::singleShot(0, this, &MainWindow::_yanitsizlari_coz);

    // The program may end without this window being closed (it quits for an update): the
    // session ends then too.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::_oturumu_sonlandir);
}

MainWindow::~MainWindow()
{
    // First, so that no event reaches a window being taken apart.
    qApp->removeEventFilter(this);
    api.oturum_dustu_geri_cagirma = std::function<void()>();
}

QWidget* MainWindow::_ust_bar_kur()
{
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("ustbar"));
    bar->setFixedHeight(60);
    auto* d = new QHBoxLayout(bar);
    // 16 px on the line-start side (layout margins are not mirrored by Qt).
    if (layoutDirection() == Qt::RightToLeft)
        d->setContentsMargins(12, 0, 16, 0);
    else
        d->setContentsMargins(16, 0, 12, 0);
    d->setSpacing(10);

    auto* amblem = new QLabel(bar);
    amblem->setObjectName(QStringLiteral("amblem"));
    amblem->setFixedSize(34, 34);
    amblem->setAlignment(Qt::AlignCenter);
    if (const auto p = marka_pixmap(varlik::AMBLEM_DOSYASI, 30, devicePixelRatioF()))
        amblem->setPixmap(*p);
    d->addWidget(amblem);

    auto* program = new QLabel(bar);
    program->setObjectName(QStringLiteral("programadi"));
    program->setTextFormat(Qt::RichText);
    program->setText(QStringLiteral("<span style=\"font-size:17px; font-weight:300; color:#12355B;\">Tar</span>"
                                    "<span style=\"font-size:17px; font-weight:700; color:#2E8B6B;\">velo</span>"));
    d->addWidget(program);
    d->addSpacing(34);

    sirket_kutusu = new QComboBox(bar);
    sirket_kutusu->setObjectName(QStringLiteral("sirketkutusu"));
    sirket_kutusu->setMinimumWidth(220);
    sirket_kutusu->setToolTip(C("Çalışılan şirket"));
    connect(sirket_kutusu, &QComboBox::currentIndexChanged, this, &MainWindow::_sirket_secildi);
    d->addWidget(sirket_kutusu);
    d->addStretch(1);

    auto arac = [bar](QToolButton* b, const QString& glif_adi, const char* renk, const QString& ipucu) {
        b->setParent(bar);
        b->setIcon(ikon(glif_adi, QColor(QLatin1String(renk)), 20));
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(40, 40);
        b->setToolTip(ipucu);
        tema::ikon_dugmesi(b);
        return b;
    };
    bildirim_butonu = new RozetliAracDugmesi(bar);
    arac(bildirim_butonu, QString::fromLatin1(glif("bell")), "#b8873a", C("Bekleyen işler"));
    bildirim_butonu->setObjectName(QStringLiteral("bildirimbutonu"));
    d->addWidget(bildirim_butonu);

    depo_dugmesi = arac(new QToolButton, QString::fromLatin1(glif("warehouse")), "#7a5c2e", C("Çalışılan depo"));
    kullanici_dugmesi = arac(new QToolButton, QString::fromLatin1(glif("user")), "#2f6f9f", C("Oturum bilgisi / parola"));
    hata_dugmesi = arac(new QToolButton, QString::fromLatin1(glif("bug")), "#c2703d", C("Hata bildir"));
    guncelleme_dugmesi = arac(new QToolButton, QString::fromLatin1(glif("rotate")), "#2e8b6b", C("Güncelleme denetle"));
    depo_dugmesi->setObjectName(QStringLiteral("depodugmesi"));
    kullanici_dugmesi->setObjectName(QStringLiteral("kullanicidugmesi"));
    hata_dugmesi->setObjectName(QStringLiteral("hatadugmesi"));
    guncelleme_dugmesi->setObjectName(QStringLiteral("guncellemedugmesi"));
    for (QToolButton* b : {depo_dugmesi, kullanici_dugmesi, hata_dugmesi, guncelleme_dugmesi})
        d->addWidget(b);
    tema::tiklaninca_vurgu_sonsun(depo_dugmesi, [this] { depo_menusunu_ac(); });
    tema::tiklaninca_vurgu_sonsun(kullanici_dugmesi, [this] { oturum_bilgisini_goster(); });

    d->addSpacing(6);
    auto* cizgi = new QFrame(bar);
    cizgi->setFixedSize(1, 26);
    cizgi->setStyleSheet(QStringLiteral("background: rgba(90, 110, 130, 0.28); border: none;"));
    d->addWidget(cizgi);
    d->addSpacing(6);
    kilit_butonu = arac(new QToolButton, QString::fromLatin1(glif("lock")), "#5f5e5a", C("Ekranı kilitle"));
    kilit_butonu->setObjectName(QStringLiteral("kilitbutonu"));
    d->addWidget(kilit_butonu);

    tema::tiklaninca_vurgu_sonsun(bildirim_butonu, [this] { _bildirimleri_goster(); });
    tema::tiklaninca_vurgu_sonsun(hata_dugmesi, [this] { _hata_bildir(); });
    tema::tiklaninca_vurgu_sonsun(guncelleme_dugmesi, [this] { _guncelleme_denetle(false); });
    tema::tiklaninca_vurgu_sonsun(kilit_butonu, [this] { ekrani_kilitle(); });

    // Errors are recorded on any thread; the listener with the window as owner runs on this
    // one, and no more once the window is gone.
    hata_kaydi::dinleyici_ekle(this, [this](const std::optional<QJsonObject>& kayit) { _hata_rozetini_guncelle(kayit); });
    _hata_rozetini_guncelle();
    return bar;
}

QLabel* MainWindow::_serit_kur(const QString& zemin, const QString& yazi, const QString& cizgi)
{
    auto* serit = new QLabel;
    serit->setWordWrap(true);
    serit->setTextFormat(Qt::PlainText);   // failure texts and period names from the server
    serit->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: none; border-bottom: 1px solid %3;"
                                        " font-size: 12px; font-weight: 600; padding: 7px 16px; }")
                             .arg(zemin, yazi, cizgi));
    serit->hide();
    return serit;
}

void MainWindow::_sayfalari_kur()
{
    auto ekle = [this](const QString& anahtar, QWidget* sayfa) {
        _modul_sayfalari.insert(anahtar, sayfalar->addWidget(sayfa));
    };

    // Every page is made in the stack it is shown in (a tab's page in its tab widget's own
    // stack): a page built under the window and moved there had its whole tree restyled again,
    // once the larger part of the window's opening.
    dashboard_sekmeleri = new QTabWidget(sayfalar);
    dashboard_sekmeleri->setObjectName(QStringLiteral("anasekmeler"));
    QWidget* sekme_yuvasi_ = sekme_yuvasi(dashboard_sekmeleri);
    genel_bakis = new DashboardPage(api, sekme_yuvasi_);
    takvim_sayfasi = new CalendarPage(api, sekme_yuvasi_);
    defter_sayfasi = new NotebookPage(api, sekme_yuvasi_);
    dashboard_sekmeleri->addTab(genel_bakis, C("Genel bakış"));
    dashboard_sekmeleri->addTab(takvim_sayfasi, C("Takvim"));
    dashboard_sekmeleri->addTab(defter_sayfasi, C("Defter"));
    ekle(QStringLiteral("dashboard"), dashboard_sekmeleri);

    ekle(QStringLiteral("stok"), stok_sayfasi = new StockPage(api, sayfalar));
    ekle(QStringLiteral("stok.cop"), cop_sayfasi = new WriteOffPage(api, sayfalar));
    ekle(QStringLiteral("alis"), alis_sayfasi = new PurchasePage(api, sayfalar));
    ekle(QStringLiteral("satis"), satis_sayfasi = new SalesPage(api, sayfalar));
    ekle(QStringLiteral("fisler"), fisler_sayfasi = new FislerPage(api, sayfalar));
    ekle(QStringLiteral("kasa"), kasa_sayfasi = new CashPage(api, sayfalar));
    raporlar_sayfasi = new ReportsPage(api, sayfalar);
    raporlar_sayfasi->sekmeler->tabBar()->hide();
    ekle(QStringLiteral("raporlar"), raporlar_sayfasi);
    ekle(QStringLiteral("tanimlar"), tanimlar_sayfasi = new DefinitionsPage(api, sayfalar));
    ekle(QStringLiteral("gunsonu"), gunsonu_sayfasi = new DayEndPage(api, sayfalar));
    ekle(QStringLiteral("ayarlar"), ayarlar_sayfasi = new SettingsPage(api, sayfalar));
    ekle(QStringLiteral("loglar"), log_sayfasi = new AuditLogPage(api, sayfalar));

    // The menu's mark follows the invoice page's own switch from the editor of a new document
    // to its list (a save ends on the list): "new purchase" is no longer what is shown. Looked
    // at once the event loop turns: the menu's own way to "new purchase" passes through the
    // list (leaving the editor) and is back in the editor by then.
    for (FaturaEkraniTemeli* sayfa : {static_cast<FaturaEkraniTemeli*>(alis_sayfasi), static_cast<FaturaEkraniTemeli*>(satis_sayfasi)}) {
        const QString modul = sayfa == alis_sayfasi ? QStringLiteral("alis") : QStringLiteral("satis");
        connect(sayfa->yigin, &QStackedWidget::currentChanged, this, [this, sayfa, modul](int indeks) {
            if (indeks != 0)
                return;
            QTimer::singleShot(0, this, [this, sayfa, modul] {
                if (sayfa->duzenleyici_onde() || sayfalar->currentWidget() != sayfa || gosterilen_anahtar_ != modul + QStringLiteral(".yeni"))
                    return;
                const QString liste = modul + QStringLiteral(".liste");
                sidebar->isaretle(liste);
                _ekran_degisti(liste);
            });
        });
    }
    // A write-off reloads the wastage list and an undo the stock list, shown or not.
    connect(stok_sayfasi, &StockPage::stok_degisti, cop_sayfasi, &WriteOffPage::listele);
    connect(cop_sayfasi, &WriteOffPage::stok_degisti, stok_sayfasi, &StockPage::listele);
    connect(ayarlar_sayfasi, &SettingsPage::yonerge_istendi, this, &MainWindow::yonergeleri_ac);
    // An empty name stands for resetting every tour.
    connect(ayarlar_sayfasi, &SettingsPage::tur_istendi, this, [this](const QString& ad) {
        turu_sec_baslat(ad.isEmpty() ? std::nullopt : std::optional<QString>(ad));
    });
    // The audit log has no menu entry; the settings page is its only way in. The menu is
    // not moved.
    connect(ayarlar_sayfasi, &SettingsPage::loglar_istendi, this, [this] {
        sayfalar->setCurrentIndex(_modul_sayfalari.value(QStringLiteral("loglar")));
        _ekran_degisti(QStringLiteral("loglar"));
    });
    // A company created, changed or deleted on its card shows in the top bar at once.
    connect(tanimlar_sayfasi, &DefinitionsPage::kartlar_degisti, this, [this] {
        // A company or a warehouse card may have been made inactive: the work moves on.
        if (sirket_listesini_tazele())
            _depoyu_denetle();
    });
}

void MainWindow::_durum_cubugu_kur()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    bar->setContentsMargins(42, 3, 42, 3);   // the sheet's padding does not reach the bar's own layout
    auto etiket = [bar](const QString& yazi, const QString& ad = QString()) {
        auto* e = new QLabel(yazi, bar);
        e->setObjectName(ad);   // before the bar polishes it
        e->setTextFormat(Qt::PlainText);   // names of the server's records
        bar->addWidget(e);
        auto* ayrac = new QLabel(QStringLiteral("│"), bar);
        ayrac->setStyleSheet(QStringLiteral("color: #d9d7cf;"));
        bar->addWidget(ayrac);
        return e;
    };
    const QString bos = QStringLiteral("—");
    durum_sirket = etiket(C("Şirket: {d1}", {{QStringLiteral("d1"), bos}}));
    durum_kullanici = etiket(C("Kullanıcı: {d1}", {{QStringLiteral("d1"), bos}}));
    durum_depo = etiket(C("Depo: {d1}", {{QStringLiteral("d1"), bos}}));
    donem_etiketi = etiket(C("Dönem: {d1}", {{QStringLiteral("d1"), bos}}), QStringLiteral("donemetiketi"));
    durum_tarih = etiket(QString());
    baglanti_etiketi = new QLabel(C("Sunucu kontrol ediliyor..."), bar);
    bar->addPermanentWidget(baglanti_etiketi);
}

void MainWindow::_saati_yaz()
{
    durum_tarih->setText(saat::simdi().toString(QStringLiteral("dd.MM.yyyy  HH:mm:ss")));
}

void MainWindow::_oturum_yukle()
{
    // 1. A working company: the login dialog's, else the user's first, else the server's first.
    std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket) {
        const QJsonArray kendi = anapencere_ic::sirketleri(api.kullanici.al());
        if (!kendi.isEmpty()) {
            sirket = kendi.first().toObject();
        } else {
            try {
                const QJsonArray hepsi = api.sirketler();
                if (hepsi.isEmpty())
                    return;
                sirket = hepsi.first().toObject();
            } catch (const ApiHatasi&) {
                return;   // the status bar stays as it was
            }
        }
        api.aktif_sirket = sirket;
    }
    // 2. Company; 3. period.
    durum_sirket->setText(C("Şirket: {d1}", {{QStringLiteral("d1"), yazi_yonu::kendi_yonunde(metin(*sirket, "unvan"))}}));
    donem_seridini_tazele();
    // 4. A working warehouse: the company's first when the client has none.
    if (!api.aktif_depo.al()) {
        try {
            // Work starts only in an active warehouse.
            const QJsonArray depolar = etkin_depolar(api.depolar(kimlik(*sirket)));
            if (!depolar.isEmpty())
                api.aktif_depo = std::optional<QJsonObject>(depolar.first().toObject());
        } catch (const ApiHatasi&) {
            // The status bar then shows no warehouse.
        }
    }
    // 5. Warehouse; 6. user.
    _depoyu_yaz();
    durum_kullanici->setText(C("Kullanıcı: {d1}", {{QStringLiteral("d1"), api.aktif_kullanici.al()}}));
}

void MainWindow::_depoyu_yaz()
{
    const std::optional<QJsonObject> depo = api.aktif_depo.al();
    durum_depo->setText(C("Depo: {d1}", {{QStringLiteral("d1"), depo ? metin(*depo, "kod") : QStringLiteral("—")}}));
}

void MainWindow::donem_seridini_tazele()
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    QJsonArray donemler;
    try {
        donemler = api.donemler(kimlik(*sirket));
    } catch (const ApiHatasi& hata) {
        // A client that still has its period keeps it. One without (a company switch has
        // just emptied it) must not go on showing the previous company's period.
        if (api.aktif_donem_id.al().isEmpty()) {
            donem_etiketi->setText(C("Dönem: {d1}", {{QStringLiteral("d1"), QStringLiteral("—")}}));
            gecmis_donem_seridi->setText(
                C("Çalışılan dönem yok: şirketin dönemleri alınamadı. Bağlantınızı kontrol edip şirketi yeniden seçin. "
                  "Ayrıntı: {hata}",
                  {{QStringLiteral("hata"), hata_metni(hata)}}));
            gecmis_donem_seridi->show();
        }
        return;
    }

    std::optional<QJsonObject> aktif;
    for (const QJsonValue& v : donemler)
        if (v.toObject().value(QStringLiteral("aktif")).toBool()) {
            aktif = v.toObject();
            break;
        }
    if (!aktif) {
        donem_etiketi->setText(C("Dönem: tanımlı değil"));
        api.aktif_donem_id = QString();
        api.aktif_donem_adi = QString();
        gecmis_donem_seridi->hide();
        return;
    }
    const QString etiket = ::donem_etiketi(*aktif);
    donem_etiketi->setText(C("Dönem: {d1}", {{QStringLiteral("d1"), etiket}}));
    api.aktif_donem_id = kimlik(*aktif);
    api.aktif_donem_adi = etiket;

    // Past when another, inactive period starts later (dates compared as text).
    const QString baslangic = metin(*aktif, "baslangic_tarihi");
    bool gecmis = false;
    for (const QJsonValue& v : donemler) {
        const QJsonObject d = v.toObject();
        if (!d.value(QStringLiteral("aktif")).toBool() && metin(d, "baslangic_tarihi") > baslangic)
            gecmis = true;
    }
    if (gecmis) {
        gecmis_donem_seridi->setText(
            C("Şu an geçmiş bir dönemde çalışıyorsunuz: {d1}. Döneminiz güncel değil — girdiğiniz kayıtlar bu eski döneme "
              "yazılır. Güncel döneme geçmek için Ayarlar > Dönem devri ve arşiv.",
              {{QStringLiteral("d1"), etiket}}));
        gecmis_donem_seridi->show();
    } else {
        gecmis_donem_seridi->hide();
    }
}

bool MainWindow::sirket_listesini_tazele()
{
    // A failure keeps the user record the client has.
    const QString onceki = api.aktif_sirket_id();
    const QString onceki_unvan = metin(api.aktif_sirket.al().value_or(QJsonObject()), "unvan");
    api.oturumu_tazele();
    const QJsonArray sirketler = anapencere_ic::sirketleri(api.kullanici.al());
    const QString calisilan = api.aktif_sirket_id();
    const bool sirket_degisti = !onceki.isEmpty() && calisilan != onceki;
    {
        const QSignalBlocker tut(sirket_kutusu);
        sirket_kutusu->clear();
        for (const QJsonValue& v : sirketler) {
            const QJsonObject s = v.toObject();
            sirket_kutusu->addItem(yazi_yonu::kendi_yonunde(metin(s, "unvan")), QVariant::fromValue(s));
            if (kimlik(s) == calisilan)
                sirket_kutusu->setCurrentIndex(sirket_kutusu->count() - 1);
        }
    }
    sirket_kutusu->setVisible(sirketler.size() > 1);
    if (sirket_degisti) {
        // The company worked in is no longer the user's (made inactive): the session fell
        // back to the first one. Everything that shows the company follows it at once, and
        // the user is told where the next record goes.
        _yeni_sirkete_gec();
        QMessageBox::information(this, C("Şirket değişti"),
                                 C("Çalıştığınız şirket ({eski}) artık etkin değil. Şimdi {yeni} şirketinde çalışıyorsunuz.",
                                   {{QStringLiteral("eski"), yazi_yonu::kendi_yonunde(onceki_unvan)},
                                    {QStringLiteral("yeni"), yazi_yonu::kendi_yonunde(metin(api.aktif_sirket.al().value_or(QJsonObject()), "unvan"))}}));
        return false;
    }
    return true;
}

void MainWindow::_yeni_sirkete_gec()
{
    api.aktif_depo = std::optional<QJsonObject>();
    api.aktif_donem_id = QString();
    api.aktif_donem_adi = QString();
    _oturum_yukle();
    _bildirimleri_yenile();
    // Only the page on screen reloads now; the others reload when they are next shown.
    if (sayfalar->currentWidget() == dashboard_sekmeleri) {
        // The home tabs have no company hook of their own: the tab on screen loads again,
        // so that none shows the previous company's figures or notes.
        QWidget* sekme = dashboard_sekmeleri->currentWidget();
        if (sekme && sekme->isVisible())
            for (const char* ad : {"yenile", "_notlari_yukle", "_listeyi_yukle"})
                if (sayfa_sozlesmesi::cagir(sekme, QString::fromLatin1(ad)))
                    break;
        return;
    }
    sayfa_sozlesmesi::sirket_yenile(sayfalar->currentWidget());
}

void MainWindow::_depoyu_denetle()
{
    // The warehouse worked in may have been made inactive (or deleted) on its card: work
    // moves to the company's first active one, and the user is told.
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    const std::optional<QJsonObject> depo = api.aktif_depo.al();
    if (!sirket || !depo)
        return;
    QJsonArray depolar;
    try {
        depolar = api.depolar(kimlik(*sirket));
    } catch (const ApiHatasi&) {
        return;   // not knowing is no reason to move
    }
    for (const QJsonValue& v : depolar)
        if (kimlik(v.toObject()) == kimlik(*depo) && depo_etkin_mi(v.toObject()))
            return;
    const QJsonArray etkinler = etkin_depolar(depolar);
    const QString eski = yazi_yonu::kendi_yonunde(metin(*depo, "kod"));
    if (etkinler.isEmpty()) {
        api.aktif_depo = std::optional<QJsonObject>();
        _depoyu_yaz();
        QMessageBox::information(this, C("Depo değişti"),
                                 C("Çalıştığınız depo ({eski}) artık etkin değil ve etkin başka depo yok. Tanımlar > Depolar'dan birini "
                                   "etkinleştirin.",
                                   {{QStringLiteral("eski"), eski}}));
        return;
    }
    api.aktif_depo = std::optional<QJsonObject>(etkinler.first().toObject());
    _depoyu_yaz();
    alis_sayfasi->listeyi_yenile();
    satis_sayfasi->listeyi_yenile();
    QMessageBox::information(this, C("Depo değişti"),
                             C("Çalıştığınız depo ({eski}) artık etkin değil. Şimdi {yeni} deposunda çalışıyorsunuz.",
                               {{QStringLiteral("eski"), eski}, {QStringLiteral("yeni"), yazi_yonu::kendi_yonunde(metin(etkinler.first().toObject(), "kod"))}}));
}

void MainWindow::_sirket_secildi(int indeks)
{
    if (indeks < 0)
        return;
    const QJsonObject sirket = sirket_kutusu->itemData(indeks).toJsonObject();
    if (sirket.isEmpty() || kimlik(sirket) == api.aktif_sirket_id())
        return;
    api.aktif_sirket = std::optional<QJsonObject>(sirket);
    _yeni_sirkete_gec();
}

void MainWindow::depo_menusunu_ac()
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    QJsonArray depolar;
    try {
        depolar = api.depolar(kimlik(*sirket));
    } catch (const ApiHatasi&) {
        QMessageBox::warning(this, C("Depo"), C("Depo listesi alınamadı. Bağlantınızı kontrol edin."));
        return;
    }
    if (depolar.isEmpty()) {
        QMessageBox::information(this, C("Depo"), C("Tanımlı depo yok. Tanımlar > Depolar'dan ekleyin."));
        return;
    }
    // An inactive warehouse is shown on its card, never offered for work.
    depolar = etkin_depolar(depolar);
    if (depolar.isEmpty()) {
        QMessageBox::information(this, C("Depo"), C("Etkin depo yok. Tanımlar > Depolar'dan birini etkinleştirin."));
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("depomenusu"));
    auto* grup = new QActionGroup(&menu);
    const QString calisilan = kimlik(api.aktif_depo.al().value_or(QJsonObject()));
    for (const QJsonValue& v : depolar) {
        const QJsonObject depo = v.toObject();
        QAction* a = menu.addAction(yazi_yonu::kendi_yonunde(metin(depo, "kod") + QStringLiteral(" — ") + metin(depo, "ad")));
        a->setCheckable(true);
        a->setChecked(kimlik(depo) == calisilan);
        a->setData(QVariant::fromValue(depo));
        grup->addAction(a);
    }
    QAction* secilen = menu.exec(QCursor::pos());
    if (!secilen)
        return;
    // Not stored: the next login preselects what the login dialog remembers.
    api.aktif_depo = std::optional<QJsonObject>(secilen->data().toJsonObject());
    _depoyu_yaz();
    alis_sayfasi->listeyi_yenile();
    satis_sayfasi->listeyi_yenile();
}

int MainWindow::_sayfa_indeksi(const QString& anahtar) const
{
    return _modul_sayfalari.value(anahtar, 0);
}

void MainWindow::menu_secildi(const QString& anahtar)
{
    if (anahtar == u"cikis") {
        oturumu_kapat();
        return;
    }
    if (!sayfa_sozlesmesi::ayrilabilir(sayfalar->currentWidget())) {
        sidebar->isaretle(gosterilen_anahtar_);   // the page stays, and so does its entry
        return;
    }
    sayfayi_goster(anahtar);
    if (!tur_secimi_)
        _ekran_turunu_dene(anahtar);
}

void MainWindow::sayfayi_goster(const QString& anahtar)
{
    const QString modul = menu_modulu(anahtar);
    if (anahtar == u"dashboard") {
        sayfalar->setCurrentIndex(_sayfa_indeksi(anahtar));
        dashboard_sekmeleri->setCurrentIndex(0);
    } else if (anahtar == u"stok.urunler") {
        sayfalar->setCurrentIndex(_sayfa_indeksi(QStringLiteral("stok")));
    } else if (modul == u"alis" || modul == u"satis") {
        sayfalar->setCurrentIndex(_sayfa_indeksi(modul));
        const bool yeni = anahtar.endsWith(QLatin1String(".yeni"));
        const bool alt = anahtar.contains(QLatin1Char('.'));
        if (modul == u"alis") {
            if (yeni)
                alis_sayfasi->yeni_moduna_gec();
            else if (alt)
                alis_sayfasi->liste_moduna_gec();
        } else {
            if (yeni)
                satis_sayfasi->yeni_moduna_gec();
            else if (alt)
                satis_sayfasi->liste_moduna_gec();
        }
    } else if (RAPOR_SEKMELERI.contains(anahtar)) {
        sayfalar->setCurrentIndex(_sayfa_indeksi(QStringLiteral("raporlar")));
        raporlar_sayfasi->sekmeler->setCurrentIndex(RAPOR_SEKMELERI.value(anahtar));
    } else if (modul == u"tanimlar" && anahtar != modul) {
        const QString alt = anahtar.section(QLatin1Char('.'), 1);
        if (!tanimlar_sayfasi->sekme_indeksleri.contains(alt))
            return;   // nothing changes
        sayfalar->setCurrentIndex(_sayfa_indeksi(modul));
        tanimlar_sayfasi->sekmeler->setCurrentIndex(tanimlar_sayfasi->sekme_indeksleri.value(alt));
    } else {
        // "stok.cop", "fisler", "kasa", "gunsonu", "ayarlar", "loglar", ...; index 0 for a
        // key the registry does not hold.
        sayfalar->setCurrentIndex(_sayfa_indeksi(anahtar));
    }
    _ekran_degisti(anahtar);
}

void MainWindow::_ekran_degisti(const QString& anahtar)
{
    gosterilen_anahtar_ = anahtar;
    // A tour still waiting belongs to the screen it was asked for: another screen in front
    // first (the sub-menu's first entry a click passed through on its way to the list), and
    // it is dropped unshown, so the screen now in front can ask for its own.
    if (_bekleyen_tur && bekleyen_anahtar_ != anahtar) {
        _bekleyen_tur.reset();
        tur_zamanlayicisi->stop();
    }
}

void MainWindow::turdan_once_sayfadan_ayril()
{
    sayfa_sozlesmesi::turdan_ayril(sayfalar->currentWidget());
}

// --- Tours -------------------------------------------------------------------------------

const QHash<QString, MainWindow::TurKurucusu> MainWindow::TUR_KURUCULARI{
    {QStringLiteral("ana_ekran"), &tur_adimlari::ana_ekran_adimlari},
    {QStringLiteral("alis_yeni"), &tur_adimlari::alis_yeni_adimlari},
    {QStringLiteral("alis_liste"), &tur_adimlari::alis_liste_adimlari},
    {QStringLiteral("satis_yeni"), &tur_adimlari::satis_yeni_adimlari},
    {QStringLiteral("satis_liste"), &tur_adimlari::satis_liste_adimlari},
    {QStringLiteral("stok"), &tur_adimlari::stok_adimlari},
    {QStringLiteral("kasa"), &tur_adimlari::kasa_adimlari},
    {QStringLiteral("raporlar"), &tur_adimlari::raporlar_adimlari},
    {QStringLiteral("gunsonu"), &tur_adimlari::gunsonu_adimlari},
    {QStringLiteral("ayarlar"), &tur_adimlari::ayarlar_adimlari},
};

void MainWindow::_turlari_kur()
{
    ilk_tur_zamanlayicisi = new QTimer(this);
    ilk_tur_zamanlayicisi->setSingleShot(true);
    ilk_tur_zamanlayicisi->setInterval(ILK_TUR_MS);
    connect(ilk_tur_zamanlayicisi, &QTimer::timeout, this, &MainWindow::_turu_acilista_baslat);
    tur_zamanlayicisi = new QTimer(this);
    tur_zamanlayicisi->setSingleShot(true);
    tur_zamanlayicisi->setInterval(TUR_GECIKMESI_MS);
    connect(tur_zamanlayicisi, &QTimer::timeout, this, &MainWindow::_bekleyen_turu_ac);
    ilk_tur_zamanlayicisi->start();
}

QString MainWindow::_kullanici_kimligi() const
{
    return api.kullanici_id().value_or(QString());
}

void MainWindow::_turu_acilista_baslat()
{
    // A tour the user already opened from the menu in the meantime is not overlaid.
    if (_tur_kaplamasi || _bekleyen_tur)
        return;
    try {
        if (tur_kaydi::gosterildi_mi(tur_kaydi::ANA_EKRAN, _kullanici_kimligi()))
            return;
    } catch (...) {
        return;   // a registry that cannot be read shows no tour
    }
    genel_turu_baslat();
}

void MainWindow::genel_turu_baslat()
{
    bool kabul = true;
    try {
        YonergePenceresi pencere(this, true);
        kabul = pencere.exec() == QDialog::Accepted;
    } catch (...) {
        kabul = true;   // no dialog to show: the tour runs as if it had been accepted
    }
    if (kabul)
        turu_baslat(tur_kaydi::ANA_EKRAN);
}

void MainWindow::yonergeleri_ac()
{
    try {
        YonergePenceresi pencere(this, false);
        pencere.exec();
    } catch (...) {
        // Nothing follows the dialog, so nothing is lost without it.
    }
}

void MainWindow::turu_sec_baslat(const std::optional<QString>& ad)
{
    if (!ad) {
        try {
            tur_kaydi::sifirla(_kullanici_kimligi());
        } catch (...) {
        }
        genel_turu_baslat();
        return;
    }
    for (const tur_adimlari::Bolum& b : tur_adimlari::BOLUMLER)
        if (b.ad == *ad) {
            tura_gec(b.anahtar, b.ad);
            return;
        }
}

void MainWindow::_tur_icin_sec(const QString& anahtar)
{
    const bool onceki = tur_secimi_;
    tur_secimi_ = true;
    sidebar->sec(anahtar);
    tur_secimi_ = onceki;
}

void MainWindow::tura_gec(const QString& anahtar, const std::optional<QString>& ad)
{
    turdan_once_sayfadan_ayril();
    // A key of a closed sub-menu passes through the sub-menu's first entry; that entry's
    // tour must neither take the waiting place nor be marked shown over the wrong screen.
    _tur_icin_sec(anahtar);
    if (ad)
        _turu_zamanla(*ad);
    else
        _ekran_turunu_dene(anahtar);
}

void MainWindow::_ekran_turunu_dene(const QString& anahtar)
{
    const QString ad = tur_adimlari::MENUDEN_TUR.value(anahtar);
    if (ad.isEmpty() || _tur_kaplamasi)
        return;
    try {
        if (tur_kaydi::gosterildi_mi(ad, _kullanici_kimligi()))
            return;
    } catch (...) {
        return;
    }
    _turu_zamanla(ad);
}

void MainWindow::_turu_zamanla(const QString& ad)
{
    if (_bekleyen_tur || _tur_kaplamasi)
        return;   // one waiting place: a second request never stacks a second overlay
    _bekleyen_tur = ad;
    bekleyen_anahtar_ = gosterilen_anahtar_;
    tur_zamanlayicisi->start();
}

void MainWindow::_bekleyen_turu_ac()
{
    const QString ad = _bekleyen_tur.value_or(QString());
    _bekleyen_tur.reset();
    if (ad.isEmpty())
        return;
    // The invoice pages change between list and editor without the menu ("Yeni ekle", a
    // double-click): a tour of the view that has gone waits for the next visit.
    const bool editor = ad == tur_kaydi::ALIS_YENI || ad == tur_kaydi::SATIS_YENI;
    const bool liste = ad == tur_kaydi::ALIS_LISTE || ad == tur_kaydi::SATIS_LISTE;
    if (editor || liste) {
        const FaturaEkraniTemeli* sayfa = ad.startsWith(QLatin1String("alis")) ? static_cast<FaturaEkraniTemeli*>(alis_sayfasi)
                                                                             : satis_sayfasi;
        if (sayfa->duzenleyici_onde() != editor)
            return;
    }
    turu_baslat(ad);
}

void MainWindow::turu_baslat(const QString& ad)
{
    if (_tur_kaplamasi)
        return;
    const auto kurucu = TUR_KURUCULARI.constFind(ad);
    if (kurucu == TUR_KURUCULARI.constEnd())
        return;
    // The main screen stands behind the main tour.
    if (ad == tur_kaydi::ANA_EKRAN)
        _tur_icin_sec(QStringLiteral("dashboard"));
    _tur_adi = ad;
    _tur_onizlemesi = std::make_unique<Onizleme>();
    _onizlemeyi_kur(ad);
    auto* kaplama = new TurKaplamasi(this, (*kurucu)(this));
    _tur_kaplamasi = kaplama;
    connect(kaplama, &TurKaplamasi::bitti, this, &MainWindow::_tur_bitti);
    kaplama->basla();
}

void MainWindow::_onizlemeyi_kur(const QString& ad)
{
    if (!_tur_onizlemesi)
        return;
    Onizleme& o = *_tur_onizlemesi;
    // Rows lie over a table's viewport, under its header.
    auto satirlar = [&o](QAbstractScrollArea* tablo) {
        if (tablo)
            o.ekle(tablo->viewport(), SahteKatman::Tur::satir);
    };
    if (ad == tur_kaydi::ANA_EKRAN) {
        for (QWidget* kart : {static_cast<QWidget*>(genel_bakis->kart_toplam), static_cast<QWidget*>(genel_bakis->kart_parti),
                              static_cast<QWidget*>(genel_bakis->kart_gelen), static_cast<QWidget*>(genel_bakis->kart_satilan)})
            o.ekle(kart, SahteKatman::Tur::kart);
        o.ekle(genel_bakis->gorunum, SahteKatman::Tur::sutun);
    } else if (ad == tur_kaydi::ALIS_YENI) {
        satirlar(alis_sayfasi->tablo);
    } else if (ad == tur_kaydi::ALIS_LISTE) {
        satirlar(alis_sayfasi->liste_tablosu);
    } else if (ad == tur_kaydi::SATIS_YENI) {
        satirlar(satis_sayfasi->tablo);
    } else if (ad == tur_kaydi::SATIS_LISTE) {
        satirlar(satis_sayfasi->liste_tablosu);
    } else if (ad == tur_kaydi::STOK) {
        satirlar(stok_sayfasi->tablo);
    } else if (ad == tur_kaydi::KASA) {
        satirlar(kasa_sayfasi->tablo);
    } else if (ad == tur_kaydi::GUNSONU) {
        for (const char* k : {"fis", "kg", "ciro"})
            o.ekle(gunsonu_sayfasi->kartlar.value(QString::fromLatin1(k), nullptr), SahteKatman::Tur::kart);
    }
}

void MainWindow::_tur_bitti(bool)
{
    if (_tur_onizlemesi) {
        _tur_onizlemesi->kapat();
        _tur_onizlemesi.reset();
    }
    // The engine deletes its overlay itself.
    _tur_kaplamasi = nullptr;
    // A skipped tour is marked too, so that it does not come back at the next visit.
    try {
        tur_kaydi::gosterildi_yaz(_tur_adi, _kullanici_kimligi());
    } catch (...) {
    }
}

void MainWindow::oturumu_kapat()
{
    const auto cevap = QMessageBox::question(
        this, C("Çıkış"), C("Oturumu kapatmak istediğinize emin misiniz?\nGiriş ekranına döneceksiniz."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (cevap != QMessageBox::Yes || !sayfa_sozlesmesi::ayrilabilir(sayfalar->currentWidget())) {
        sidebar->isaretle(gosterilen_anahtar_);
        return;
    }
    api.cikis();   // the token goes even when the server cannot be reached
    oturum_kapatildi = true;
    close();
}

void MainWindow::oturum_bilgisini_goster()
{
    const QJsonObject k = api.kullanici.al().value_or(QJsonObject());
    // Each name in its own direction.
    auto ya_da_cizgi = [](const QString& s) { return s.isEmpty() ? QStringLiteral("—") : yazi_yonu::kendi_yonunde(s); };
    QStringList unvanlar;
    for (const QJsonValue& v : k.value(QStringLiteral("sirketler")).toArray())
        unvanlar << yazi_yonu::kendi_yonunde(metin(v.toObject(), "unvan"));
    QString rol = k.value(QStringLiteral("rol")).toString() == u"admin" ? C("Yönetici") : C("Kullanıcı");
    if (k.value(QStringLiteral("gelistirici")).toBool())
        rol += C(" (geliştirici)");
    // Names come from the server: escaped, so that a name can never turn into markup.
    const QStringList satirlar{
        QStringLiteral("<b>%1</b>").arg(ya_da_cizgi(metin(k, "ad_soyad")).toHtmlEscaped()),
        C("Kullanıcı adı: {ad}", {{QStringLiteral("ad"), ya_da_cizgi(metin(k, "kullanici_adi"))}}).toHtmlEscaped(),
        C("Rol: {rol}", {{QStringLiteral("rol"), rol}}).toHtmlEscaped(),
        C("Görev: {gorev}", {{QStringLiteral("gorev"), ya_da_cizgi(metin(k, "gorev"))}}).toHtmlEscaped(),
        C("Şirket: {sirket}", {{QStringLiteral("sirket"), ya_da_cizgi(unvanlar.join(QStringLiteral(", ")))}}).toHtmlEscaped(),
    };
    QMessageBox kutu(this);
    kutu.setWindowTitle(C("Oturum"));
    kutu.setTextFormat(Qt::RichText);
    kutu.setText(satirlar.join(QStringLiteral("<br>")));
    QPushButton* parola = kutu.addButton(C("Parola değiştir"), QMessageBox::ActionRole);
    kutu.addButton(C("Kapat"), QMessageBox::RejectRole);
    kutu.exec();
    if (kutu.clickedButton() == parola)
        parola_degistir();
}

void MainWindow::parola_degistir()
{
    const QList<KartAlani> alanlar{
        {QStringLiteral("eski_sifre"), C("Mevcut parola"), QStringLiteral("sifre"), {}, {}, true},
        {QStringLiteral("yeni_sifre"), C("Yeni parola"), QStringLiteral("sifre"), {}, {}, true},
        {QStringLiteral("yeni_sifre_tekrar"), C("Yeni parola (tekrar)"), QStringLiteral("sifre"), {}, {}, true},
    };
    CardDialog pencere(C("Parola değiştir"), alanlar, {}, this, [](const QJsonObject& v) -> std::optional<QString> {
        const QString yeni = v.value(QStringLiteral("yeni_sifre")).toString();
        if (yeni.size() < HANE)
            return C("Yeni parola en az 4 karakter olmalı.");
        if (yeni != v.value(QStringLiteral("yeni_sifre_tekrar")).toString())
            return C("Yeni parolalar birbirini tutmuyor.");
        return std::nullopt;
    });
    // A current password may be older than the rule and longer than HANE digits.
    if (auto* eski = qobject_cast<QLineEdit*>(pencere.alan(QStringLiteral("eski_sifre")))) {
        eski->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(GIRIS_AZAMI_HANE)), eski));
        eski->setPlaceholderText(QString());
    }
    if (pencere.exec() != QDialog::Accepted)
        return;
    const QJsonObject v = pencere.veriler();
    try {
        api.sifre_degistir(v.value(QStringLiteral("eski_sifre")).toString(), v.value(QStringLiteral("yeni_sifre")).toString());
    } catch (const DurumHatasi& hata) {
        hata_goster(this, hata, C("Değiştirilemedi"));
        return;
    } catch (const ApiHatasi& hata) {
        // No reply (no connection, a time-out, an unreadable answer): its own text says
        // what happened; it is no fault of the program.
        QMessageBox::warning(this, C("Değiştirilemedi"), QString::fromUtf8(hata.what()));
        return;
    }
    QMessageBox::information(this, C("Parola değişti"), C("Parolanız güncellendi."));
}

void MainWindow::_yetkileri_uygula()
{
    sidebar->yetkileri_uygula(yetkiler(api));
    // The calendar and the notebook are the notes' pages, and every note request needs
    // "defter": without it both tabs are closed like a menu entry.
    const bool defter = var_mi(api, QStringLiteral("defter"));
    dashboard_sekmeleri->setTabVisible(dashboard_sekmeleri->indexOf(takvim_sayfasi), defter);
    dashboard_sekmeleri->setTabVisible(dashboard_sekmeleri->indexOf(defter_sayfasi), defter);
}

// --- Status services ---------------------------------------------------------------------

QString MainWindow::baglanti_rengi(qint64 ms)
{
    if (ms <= HIZLI_MS)
        return QStringLiteral("#3b6d11");
    if (ms <= YAVAS_MS)
        return QStringLiteral("#ba7517");
    return QStringLiteral("#a32d2d");
}

void MainWindow::_durum_servislerini_kur()
{
    using anapencere_ic::BildirimIstegi;
    using anapencere_ic::BildirimSonucu;
    using anapencere_ic::SaglikSonucu;

    // 8. Once a day, a few seconds after the opening.
    guncelleme_zamanlayicisi = new QTimer(this);
    guncelleme_zamanlayicisi->setSingleShot(true);
    guncelleme_zamanlayicisi->setInterval(ACILIS_DENETIMI_MS);
    connect(guncelleme_zamanlayicisi, &QTimer::timeout, this, [this] { _guncelleme_denetle(true); });
    _acilista_guncelleme_denetle();

    // 10. The panel under the bell and the signals that reload the bell or the idle timer.
    bildirim_paneli = new BildirimPaneli(this);
    connect(bildirim_paneli, &BildirimPaneli::yenile_istendi, this, &MainWindow::_bildirimleri_goster);
    connect(bildirim_paneli, &BildirimPaneli::bildirim_secildi, this, &MainWindow::_bildirime_git);
    connect(satis_sayfasi, &SalesPage::veri_degisti, this, &MainWindow::_bildirimleri_yenile);
    connect(ayarlar_sayfasi, &SettingsPage::kilit_suresi_degisti, this, &MainWindow::otomatik_kilidi_ayarla);

    // The polls run on the pool and touch nothing of the window: the notification job gets
    // its ids from here, and its answer counts only while they are still the working ones.
    bildirim_istegi_ = std::make_shared<BildirimIstegi>();
    bildirim_yoklamasi = std::make_unique<Yoklama>(
        [istemci = &api, istek = bildirim_istegi_]() -> std::optional<BildirimSonucu> {
            QString sirket;
            QString donem;
            {
                std::lock_guard<std::mutex> k(istek->kilit);
                sirket = istek->sirket;
                donem = istek->donem;
            }
            if (sirket.isEmpty())
                return std::nullopt;
            return BildirimSonucu{sirket, donem, istemci->bildirimler(sirket, donem)};
        },
        [this](std::optional<BildirimSonucu> sonuc) {
            if (!sonuc || sonuc->sirket != api.aktif_sirket_id() || sonuc->donem != api.aktif_donem_id.al())
                return;
            _bildirim_ozetini_al(sonuc->ozet);
        },
        HataGeriCagirma(), this);
    baglanti_yoklamasi = std::make_unique<Yoklama>(
        [istemci = &api] {
            QElapsedTimer sure;
            sure.start();
            SaglikSonucu s;
            s.yanit = istemci->saglik_kontrolu();
            s.ms = sure.elapsed();
            return s;
        },
        [this](SaglikSonucu s) { _baglanti_yanitlandi(s.yanit, s.ms); },
        [this](const QString&) { _baglanti_koptu(); }, this);

    bildirim_zamanlayicisi = new QTimer(this);
    bildirim_zamanlayicisi->setInterval(BILDIRIM_ARALIGI_MS);
    connect(bildirim_zamanlayicisi, &QTimer::timeout, this, &MainWindow::_bildirimleri_yokla);
    bildirim_zamanlayicisi->start();
    baglanti_zamanlayicisi = new QTimer(this);
    baglanti_zamanlayicisi->setInterval(BAGLANTI_ARALIGI_MS);
    connect(baglanti_zamanlayicisi, &QTimer::timeout, this, &MainWindow::_baglanti_kontrol);
    baglanti_zamanlayicisi->start();
    _baglanti_kontrol();
}

void MainWindow::_bildirim_ozetini_al(const QJsonObject& ozet)
{
    bildirimler.clear();
    for (const QJsonValue& v : ozet.value(QStringLiteral("bildirimler")).toArray())
        bildirimler << v.toObject();
    bildirim_butonu->rozet_ayarla(ozet.value(QStringLiteral("toplam")).toInt(0));
    bildirim_butonu->repaint();
}

void MainWindow::_bildirimleri_yenile()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    try {
        _bildirim_ozetini_al(api.bildirimler(sirket, api.aktif_donem_id));
    } catch (const ApiHatasi&) {
        // A passing outage must not look like the end of all pending work: the bell stays.
    }
}

void MainWindow::_bildirimleri_yokla()
{
    {
        std::lock_guard<std::mutex> k(bildirim_istegi_->kilit);
        bildirim_istegi_->sirket = api.aktif_sirket_id();
        bildirim_istegi_->donem = api.aktif_donem_id;
    }
    bildirim_yoklamasi->tetikle();
}

void MainWindow::_bildirimleri_goster()
{
    _bildirimleri_yenile();
    bildirim_paneli->doldur(bildirimler);
    bildirim_paneli->dugmenin_altinda_ac(bildirim_butonu);
}

void MainWindow::_bildirime_git(const QJsonObject& bildirim)
{
    if (bildirim.value(QStringLiteral("varlik")).toString() != u"satis_faturasi")
        return;
    // The sales page is closed to a user without the right: no way round the menu.
    if (!var_mi(api, QStringLiteral("satis")))
        return;
    // Straight to the list: the sidebar stays where it is.
    sayfalar->setCurrentIndex(_sayfa_indeksi(QStringLiteral("satis")));
    _ekran_degisti(QStringLiteral("satis.liste"));
    satis_sayfasi->liste_moduna_gec();
    // After the list load, which may just have hidden or unticked the filter.
    const QString tip = bildirim.value(QStringLiteral("tip")).toString();
    if (tip == u"fiyat_bekleyen") {
        satis_sayfasi->fiyat_bekleyen_butonu->setChecked(true);
    } else if (tip == u"oksuz_satis") {
        satis_sayfasi->oksuz_butonu->show();
        satis_sayfasi->oksuz_butonu->setChecked(true);
    }
}

void MainWindow::_baglanti_kontrol()
{
    baglanti_yoklamasi->tetikle();
}

void MainWindow::_yanitsizlari_coz()
{
    if (api.jeton.al().isEmpty())
        return;
    // Not in the middle of a save or a settling (their message boxes turn the event loop):
    // later, once it is done.
    if (yanitsiz_kayit::mesgul()) {
        QTimer::singleShot(500, this, &MainWindow::_yanitsizlari_coz);
        return;
    }
    yanitsiz_kayit::hepsini_coz(api, this, api.aktif_sirket_id());
}

void MainWindow::_baglanti_yanitlandi(const QJsonObject& yanit, qint64 ms)
{
    baglanti_seridi->hide();
    // Red to green: what could not be settled while the server was away, now.
    const bool geri_geldi = baglanti_kopuk_;
    baglanti_kopuk_ = false;
    if (geri_geldi)
        QTimer::singleShot(0, this, &MainWindow::_yanitsizlari_coz);
    QString renk;
    QString yazi;
    if (yanit.value(QStringLiteral("veritabani")).toString() != u"bagli") {
        renk = QStringLiteral("#ba7517");
        yazi = C("● Sunucu: bağlı  |  Veritabanı: HATA");
    } else {
        renk = baglanti_rengi(ms);
        yazi = C("{d1} Sunucu: bağlı  |  {d2} ms", {{QStringLiteral("d1"), QStringLiteral("●")}, {QStringLiteral("d2"), QString::number(ms)}});
    }
    baglanti_etiketi->setStyleSheet(QStringLiteral("color: %1;").arg(renk));
    baglanti_etiketi->setText(yazi);
}

void MainWindow::_baglanti_koptu()
{
    baglanti_kopuk_ = true;
    baglanti_etiketi->setStyleSheet(QStringLiteral("color: #a32d2d;"));
    baglanti_etiketi->setText(C("● Sunucuya ulaşılamıyor"));
    baglanti_seridi->setText(C("İnternet bağlantısı yok ya da sunucuya ulaşılamıyor. Bu sırada kayıt yapılamaz. "
                               "Bağlantınızı kontrol edin; bağlantı gelince bu uyarı kendiliğinden kaybolur."));
    baglanti_seridi->show();
}

void MainWindow::_hata_rozetini_guncelle(const std::optional<QJsonObject>&)
{
    const int adet = hata_kaydi::bildirilmemis_sayisi();
    hata_dugmesi->setIcon(ikon(QString::fromLatin1(glif("bug")), QColor(QLatin1String(adet > 0 ? "#b3261e" : "#c2703d")), 20));
    hata_dugmesi->setToolTip(adet > 0 ? C("Hata bildir — {adet} yeni", {{QStringLiteral("adet"), QString::number(adet)}})
                                      : C("Hata bildir"));
}

void MainWindow::_hata_bildir()
{
    {
        HataBildirimPenceresi pencere(api, this);
        pencere.exec();
    }
    _hata_rozetini_guncelle();
}

void MainWindow::_acilista_guncelleme_denetle()
{
    const QString anahtar = QString::fromLatin1(anahtar::GUNCELLEME_SON_DENETIM);
    const QString bugun = anapencere_ic::gun_metni();
    if (yerel_ayarlar::metin(ISTEMCI_ALANI, anahtar).value_or(QString()) == bugun)
        return;
    // Stored before the check: a failing check, or another start today, does not ask again.
    yerel_ayarlar::yaz(ISTEMCI_ALANI, anahtar, bugun);
    guncelleme_zamanlayicisi->start();
}

void MainWindow::_guncelleme_denetle(bool sessiz)
{
    std::optional<QJsonObject> kayit;
    try {
        kayit = guncelleme::denetle(api);
    } catch (const std::exception& hata) {
        if (!sessiz)
            QMessageBox::warning(this, C("Güncelleme denetle"),
                                 C("Güncelleme sunucusuna ulaşılamadı:\n{hata}", {{QStringLiteral("hata"), hata_metni(hata)}}));
        return;
    }
    if (!kayit) {
        if (!sessiz)
            QMessageBox::information(this, C("Güncelleme denetle"),
                                     C("Programınız güncel (sürüm {surum}).", {{QStringLiteral("surum"), SURUM}}));
        return;
    }
    GuncellemePenceresi pencere(api, *kayit, this);
    // The install ends the program: an editor's unsaved lines are asked about as on closing.
    pencere.ayrilmadan_once_ayarla([this] { return sayfa_sozlesmesi::ayrilabilir(sayfalar->currentWidget()); });
    pencere.exec();
}

void MainWindow::_gun_sonu_hatirlat()
{
    // The day-end page is closed to a user without the reports right (its menu entry is
    // hidden): no offer to open it, and the day stays unreminded for the next user.
    if (!var_mi(api, QStringLiteral("raporlar")))
        return;
    const std::optional<QString> saat_metni = yerel_ayarlar::metin(OLCEK_ALANI, QString::fromLatin1(anahtar::GUNSONU_SAATI));
    // Off until the settings page stores a time.
    if (!saat_metni || saat_metni->trimmed().isEmpty())
        return;
    const QString son = QString::fromLatin1(anahtar::GUNSONU_SON_HATIRLATMA);
    const QString bugun = anapencere_ic::gun_metni();
    if (yerel_ayarlar::metin(OLCEK_ALANI, son).value_or(QString()) == bugun)
        return;
    if (saat::simdi().toString(QStringLiteral("HH:mm")) < *saat_metni)
        return;
    // Stored before asking: the clock goes on ticking while the question is open.
    yerel_ayarlar::yaz(OLCEK_ALANI, son, bugun);
    const auto cevap = QMessageBox::question(
        this, C("Gün sonu"),
        C("Gün sonu saati ({saat_metni}) geldi.\n\nGün sonu (Z) raporunu şimdi almak ister misiniz?",
          {{QStringLiteral("saat_metni"), *saat_metni}}),
        QMessageBox::Yes | QMessageBox::No);
    if (cevap != QMessageBox::Yes)
        return;
    sayfalar->setCurrentIndex(_sayfa_indeksi(QStringLiteral("gunsonu")));
    _ekran_degisti(QStringLiteral("gunsonu"));
}

void MainWindow::donma_bildirimi(const QJsonObject& kayit)
{
    if (donma_soruldu_)
        return;
    // The record's own `sure_ms` is the stall at detection, always below 2400 ms; the
    // question goes by the whole freeze, which has ended by the time this runs.
    if (DonmaBekcisi::toplam_sure_ms(kayit) < CIDDI_DONMA_MS)
        return;
    donma_soruldu_ = true;
    const auto cevap = QMessageBox::question(
        this, C("Program bir an takıldı"),
        C("Program kısa süre yanıt vermedi. Sebebini bulabilmemiz için teknik bilgiyi geliştiriciye gönderelim mi?\n\n"
          "Gönderilen şey yalnızca programın o anda hangi işlemde olduğudur; fatura, cari ya da tutar bilgisi gönderilmez."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (cevap != QMessageBox::Yes)
        return;
    QJsonObject oge;
    const QString tur = kayit.value(QStringLiteral("tur")).toString();
    oge.insert(QStringLiteral("tur"), tur.isEmpty() ? hata_kaydi::DONMA : tur);
    for (const char* a : {"ozet", "ayrinti", "ekran", "zaman"})
        oge.insert(QLatin1String(a), kayit.value(QLatin1String(a)).toString());
    // Its answer and its failure are both dropped: the user has been asked enough.
    calistir([istemci = &api, ogeler = QJsonArray{oge}] { istemci->hata_bildir(ogeler); }, nullptr, HataGeriCagirma(),
             this);
}

// --- Screen lock ---------------------------------------------------------------------------

void MainWindow::_kilidi_kur()
{
    kilit_ortusu = new KilitOrtusu(api, this);
    connect(kilit_ortusu, &KilitOrtusu::acildi, this, &MainWindow::_kilit_acildi);
    bosta_zamanlayicisi = new QTimer(this);
    bosta_zamanlayicisi->setSingleShot(true);
    // Restarted by every input: a coarse timer would round each restart on its own.
    bosta_zamanlayicisi->setTimerType(Qt::PreciseTimer);
    connect(bosta_zamanlayicisi, &QTimer::timeout, this, &MainWindow::ekrani_kilitle);

    // The expired-login callback; the window may be gone by the time a late reply comes.
    QPointer<MainWindow> ben(this);
    api.oturum_dustu_geri_cagirma = std::function<void()>([ben] {
        if (ben)
            ben->_oturum_dustu();
    });
    // Input anywhere counts, in every table, field and dialog.
    qApp->installEventFilter(this);
}

void MainWindow::ekrani_kilitle()
{
    if (kilit_ortusu->kilitli_mi())
        return;
    bosta_zamanlayicisi->stop();
    kilit_ortusu->kilitle();
}

void MainWindow::_oturum_dustu()
{
    // A second expiry while locked keeps the lock and its message as they are.
    if (kilit_ortusu->kilitli_mi())
        return;
    kilit_ortusu->oturum_bilgisi(C("Oturum süresi doldu. Devam etmek için parolanızı girin."));
    ekrani_kilitle();
}

void MainWindow::_kilit_acildi()
{
    otomatik_kilidi_ayarla();
}

void MainWindow::otomatik_kilidi_ayarla()
{
    const qint64 dakika =
        std::max<qint64>(0, yerel_ayarlar::tam_sayi(OLCEK_ALANI, QString::fromLatin1(anahtar::OTOMATIK_KILIT_DAKIKA)).value_or(0));
    if (dakika == 0) {
        bosta_ms_ = 0;
        bosta_zamanlayicisi->stop();
        return;
    }
    // In 64 bits and capped at what a timer takes: a hand-edited huge value must not lock at once.
    constexpr qint64 AZAMI_MS = std::numeric_limits<int>::max();
    bosta_ms_ = int(dakika > AZAMI_MS / 60000 ? AZAMI_MS : dakika * 60000);
    bosta_zamanlayicisi->setInterval(bosta_ms_);
    if (!kilit_ortusu->kilitli_mi())
        bosta_zamanlayicisi->start();
}

bool MainWindow::eventFilter(QObject* izlenen, QEvent* olay)
{
    // The program's own end (QCoreApplication::quit) closes every window next; a quit that a
    // window refused leaves the program running, and the next close asks again.
    if (izlenen == qApp && olay->type() == QEvent::Quit) {
        program_bitiyor_ = true;
        QTimer::singleShot(0, this, [this] { program_bitiyor_ = false; });
    }
    if (kilit_ortusu && kilit_ortusu->kilitli_mi())
        return kilit_ortusu->girdiyi_suz(izlenen, olay);
    if (bosta_ms_ > 0) {
        switch (olay->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            bosta_zamanlayicisi->start();
            break;
        default:
            break;
        }
    }
    return false;
}

void MainWindow::resizeEvent(QResizeEvent* olay)
{
    QMainWindow::resizeEvent(olay);
    if (kilit_ortusu)
        kilit_ortusu->setGeometry(rect());
}

void MainWindow::_oturumu_sonlandir()
{
    // The session ends with the window, not only by the logout: a closed back office
    // leaves no live token. An unreachable server changes nothing (cikis never fails).
    if (!api.jeton.al().isEmpty())
        api.cikis();
}

void MainWindow::closeEvent(QCloseEvent* olay)
{
    // Closing leaves the page on screen as a log-out does: an editor holding unsaved changes
    // asks first, and Cancel keeps the window, its editor and the login. Not asked again
    // after the log-out asked, nor when the program itself ends (a restart for a language or
    // a reset, an update): the copy that replaces this one has been started already.
    if (!oturum_kapatildi && !program_bitiyor_ && !sayfa_sozlesmesi::ayrilabilir(sayfalar->currentWidget())) {
        olay->ignore();
        return;
    }
    _oturumu_sonlandir();
    api.kapat();
    olay->accept();
}
