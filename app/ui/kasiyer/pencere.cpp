#include "kasiyer/pencere.h"

#include "api_client.h"
#include "bicim.h"
#include "calisma_deposu.h"
#include "ceviri.h"
#include "dil_secici.h"
#include "guncelleme.h"
#include "guncelleme_penceresi.h"
#include "hata.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/ayar_penceresi.h"
#include "kasiyer/cari_hareket.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/onay_ekrani.h"
#include "kasiyer/satis_ekrani.h"
#include "kasiyer/son_satislar_ekrani.h"
#include "olcek.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"
#include "surum.h"
#include "yazi_yonu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

const QList<QEvent::Type> KasiyerPenceresi::HAREKET_OLAYLARI{QEvent::MouseButtonPress, QEvent::MouseMove,
                                                              QEvent::KeyPress, QEvent::TouchBegin, QEvent::Wheel};

namespace kasiyer_penceresi_ic {

QString depo_gorunen_adi(const QJsonObject& depo)
{
    return depo.value(QStringLiteral("kod")).toString() + QStringLiteral(" — ") + depo.value(QStringLiteral("ad")).toString();
}

QString kasiyer_kimligi(const QJsonObject& kayit)
{
    return kayit.value(QStringLiteral("id")).toVariant().toString();
}

// Closes one dialog as cancelled: a question as No, a message as its escape answer.
void iptal_et(QDialog* d)
{
    if (auto* m = qobject_cast<QMessageBox*>(d)) {
        for (QMessageBox::StandardButton b : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Abort}) {
            if (QAbstractButton* dugme = m->button(b)) {
                dugme->click();
                return;
            }
        }
        if (QAbstractButton* kacis = m->escapeButton()) {
            kacis->click();
            return;
        }
    }
    d->reject();
}

} // namespace kasiyer_penceresi_ic

namespace kpi = kasiyer_penceresi_ic;

QString KasiyerPenceresi::STIL()
{
    // A finger's key is at least 9 mm, 48 px. min-height counts the contents only: the
    // buttons' 6 px of inner space and their border come on top. The texts keep the sheet's
    // size, which the print dialog's buttons are widened for.
    return QStringLiteral(
        "QMainWindow, QDialog { background: #f4f6f8; }"
        "QMessageBox QPushButton, QDialogButtonBox QPushButton, QFileDialog QPushButton, QPrintDialog QPushButton"
        " { min-height: 34px; min-width: 64px; }"
        "QFileDialog QToolButton, QPrintDialog QToolButton { min-width: 48px; min-height: 48px; }"
        "QFileDialog QLineEdit, QFileDialog QComboBox, QPrintDialog QLineEdit, QPrintDialog QComboBox,"
        " QPrintDialog QSpinBox { min-height: 32px; }"
        "QFileDialog QListView::item, QFileDialog QTreeView::item { min-height: 48px; }");
}

KasiyerPenceresi::KasiyerPenceresi(ApiClient& api_, QWidget* ebeveyn) : QMainWindow(ebeveyn), api(api_)
{
    // 1.-2. Title and the look every screen and dialog inside takes.
    setObjectName(QStringLiteral("kasiyerPenceresi"));
    setWindowTitle(UYGULAMA_ADI + QStringLiteral(" — ") + C("Kasa#terminal"));
    setStyleSheet(STIL());

    // 3. The screens, in the stack's order; each one's signals are connected before it is
    // added. The task screens follow home, in their order, the same way.
    ekranlar = new QStackedWidget(this);
    ekranlar->setObjectName(QStringLiteral("ekranlar"));
    setCentralWidget(ekranlar);
    kilit = new KilitEkrani(api, this);
    connect(kilit, &KilitEkrani::acildi, this, &KasiyerPenceresi::_giris_yapildi);
    connect(kilit, &KilitEkrani::cikis_istendi, this, &QWidget::close);
    ekranlar->addWidget(kilit);
    ana = new KasiyerAnaEkran(api, this);
    connect(ana, &KasiyerAnaEkran::kilit_istendi, this, &KasiyerPenceresi::kilitle);
    connect(ana, &KasiyerAnaEkran::ayarlar_istendi, this, &KasiyerPenceresi::_ayarlari_ac);
    connect(ana, &KasiyerAnaEkran::guncelleme_istendi, this, &KasiyerPenceresi::_guncelleme_denetle);
    connect(ana, &KasiyerAnaEkran::cikis_istendi, this, &QWidget::close);
    connect(ana, &KasiyerAnaEkran::yeni_satis_istendi, this, &KasiyerPenceresi::_yeni_satis);
    connect(ana, &KasiyerAnaEkran::son_satislar_istendi, this, &KasiyerPenceresi::_son_satislar);
    connect(ana, &KasiyerAnaEkran::cari_hareket_istendi, this, &KasiyerPenceresi::_cari_hareket_ac);
    connect(ana, &KasiyerAnaEkran::baglanti_geri_geldi, this, &KasiyerPenceresi::_yanitsizlari_coz);
    ekranlar->addWidget(ana);
    satis = new KasiyerSatisEkrani(api, this);
    connect(satis, &KasiyerSatisEkrani::iptal_edildi, this, &KasiyerPenceresi::_ana_ekrana_don);
    connect(satis, &KasiyerSatisEkrani::kaydedildi, this, &KasiyerPenceresi::_satis_kaydedildi);
    ekranlar->addWidget(satis);
    onay = new OnayEkrani(api, this);
    connect(onay, &OnayEkrani::yeni_satis_istendi, this, &KasiyerPenceresi::_yeni_satis);
    connect(onay, &OnayEkrani::ana_ekran_istendi, this, &KasiyerPenceresi::_ana_ekrana_don);
    ekranlar->addWidget(onay);
    cari = new KasiyerCariHareket(api, this);
    connect(cari, &KasiyerCariHareket::geri_istendi, this, &KasiyerPenceresi::_ana_ekrana_don);
    ekranlar->addWidget(cari);
    gecmis = new SonSatislarEkrani(api, this);
    connect(gecmis, &SonSatislarEkrani::geri_istendi, this, &KasiyerPenceresi::_ana_ekrana_don);
    connect(gecmis, &SonSatislarEkrani::duzenle_istendi, this, &KasiyerPenceresi::_satisi_duzenle);
    ekranlar->addWidget(gecmis);

    // 4. The idle timer.
    _bos_sayac = new QTimer(this);
    _bos_sayac->setSingleShot(true);
    // A coarse timer may end a long wait a few seconds early.
    _bos_sayac->setTimerType(Qt::PreciseTimer);
    connect(_bos_sayac, &QTimer::timeout, this, &KasiyerPenceresi::_bos_sure_doldu);

    // 5. Every event of the program passes here, dialogs included.
    qApp->installEventFilter(this);

    // 6. Locked at the start.
    ekranlar->setCurrentWidget(kilit);

    // 7. The whole screen.
    if (QGuiApplication::primaryScreen())
        setGeometry(olcek::kullanilabilir_alan(this));
    showFullScreen();
}

KasiyerPenceresi::~KasiyerPenceresi()
{
    qApp->removeEventFilter(this);
}

void KasiyerPenceresi::_ekrani_goster(QWidget* ekran)
{
    ekranlar->setCurrentWidget(ekran);
    _sayaci_yenile();
}

void KasiyerPenceresi::_ana_ekrana_don()
{
    ana->kullaniciyi_goster();
    _ekrani_goster(ana);
}

void KasiyerPenceresi::_yeni_satis()
{
    // A sale whose reply was lost is settled first: a new one waits until it is. Each one
    // settled was told in its own message, by its number and customer; the cashier asked for
    // a new sale, and gets it.
    if (!yanitsiz_kayit::yeni_belgeden_once(api, this, yanitsiz_istekler::Tur::Satis, api.aktif_sirket_id()))
        return;
    satis->yeni_satis_baslat();
    _ekrani_goster(satis);
}

void KasiyerPenceresi::_kaydedilmis_satisi_goster(const QJsonObject& kayit)
{
    if (ekranlar->currentWidget() == onay && onay->_fatura
        && deger_metni(onay->_fatura->value(QStringLiteral("id"))) == deger_metni(kayit.value(QStringLiteral("id"))))
        return;
    _satis_kaydedildi(KasiyerSatisEkrani::kayittan_fis_gorunumu(api, kayit));
}

void KasiyerPenceresi::_yanitsizlari_coz()
{
    if (ekranlar->currentWidget() == kilit || api.jeton.al().isEmpty())
        return;
    // Not in the middle of a save or a settling (their message boxes turn the event loop):
    // later, once it is done.
    if (yanitsiz_kayit::mesgul()) {
        QTimer::singleShot(500, this, &KasiyerPenceresi::_yanitsizlari_coz);
        return;
    }
    // Over home or a confirmation only, the confirmation of the last sale stored: any other
    // task keeps its screen (each stored sale was told by its number).
    const QWidget* once = ekranlar->currentWidget();
    std::optional<QJsonObject> son_satis;
    for (const yanitsiz_istekler::Sonuc& s : yanitsiz_kayit::hepsini_coz(api, this, api.aktif_sirket_id()))
        if (s.tur == yanitsiz_istekler::Tur::Satis && s.durum == yanitsiz_istekler::Sonuc::Durum::Kaydedilmis)
            son_satis = s.kayit;
    const QWidget* ekran = ekranlar->currentWidget();
    if (son_satis && ekran == once && (ekran == ana || ekran == onay))
        _kaydedilmis_satisi_goster(*son_satis);
}

void KasiyerPenceresi::_son_satislar()
{
    gecmis->yenile();
    _ekrani_goster(gecmis);
}

void KasiyerPenceresi::_cari_hareket_ac()
{
    // A movement whose reply was lost is settled when it can be; the entry row keeps it
    // otherwise, and its save repeats it.
    yanitsiz_kayit::coz(api, this, yanitsiz_istekler::Tur::KasaHareketi, api.aktif_sirket_id());
    cari->yenile();
    _ekrani_goster(cari);
}

void KasiyerPenceresi::_satis_kaydedildi(const QJsonObject& fis)
{
    onay->fatura_goster(fis);
    _ekrani_goster(onay);
}

void KasiyerPenceresi::_satisi_duzenle(const QString& fatura_id)
{
    if (fatura_id.isEmpty())
        return;
    // The list row lacks the lines and the payment split.
    QJsonObject fatura;
    try {
        fatura = api.satis_faturasi(fatura_id);
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Açılamadı"));
        return;
    }
    if (!satis->faturayi_duzenle(fatura))
        return;
    _ekrani_goster(satis);
}

void KasiyerPenceresi::_giris_yapildi(const QJsonObject& kullanici)
{
    if (!_calisma_ortamini_kur(kullanici) || !_depoyu_hazirla())
        return;
    _ana_ekrana_don();
    _yanitsizlari_coz();
}

bool KasiyerPenceresi::_calisma_ortamini_kur(const QJsonObject& kullanici)
{
    // 1. The user's companies, else the server's.
    QJsonArray sirketler = kullanici.value(QStringLiteral("sirketler")).toArray();
    if (sirketler.isEmpty()) {
        try {
            sirketler = api.sirketler();
        } catch (...) {
            sirketler = {};
        }
    }
    QJsonObject sirket;
    for (const QJsonValue& v : sirketler) {
        if (v.isObject()) {
            sirket = v.toObject();
            break;
        }
    }
    // 2. None: the login ends at once.
    if (sirket.isEmpty()) {
        QMessageBox::critical(this, C("Şirket bulunamadı"), C("Bu kullanıcıya tanımlı şirket yok. Yöneticinize başvurun."));
        kilitle();
        return false;
    }
    // 3. The first company works.
    const QString onceki = api.aktif_sirket_id();
    api.aktif_sirket = std::optional<QJsonObject>(sirket);
    // 4. Its first active period. A period held from another company belongs to that
    // company: kept, it would show a foreign period and the server would refuse every save.
    if (onceki != kpi::kasiyer_kimligi(sirket)) {
        api.aktif_donem_id = QString();
        api.aktif_donem_adi = QString();
    }
    try {
        for (const QJsonValue& v : api.donemler(kpi::kasiyer_kimligi(sirket))) {
            const QJsonObject d = v.toObject();
            if (d.value(QStringLiteral("aktif")).toBool()) {
                api.aktif_donem_id = kpi::kasiyer_kimligi(d);
                api.aktif_donem_adi = donem_etiketi(d);
                break;
            }
        }
    } catch (...) {
        // No period list: the period stays as it was, without a word.
    }
    return true;
}

void KasiyerPenceresi::_depoyu_sec(const QJsonObject& depo, bool kaydet)
{
    if (kaydet)
        ayarlar.depoyu_kaydet(kpi::kasiyer_kimligi(depo), kpi::depo_gorunen_adi(depo));
    api.aktif_depo = std::optional<QJsonObject>(depo);
}

bool KasiyerPenceresi::_depoyu_hazirla()
{
    // 5. The company's warehouses; a failure counts as none.
    QList<QJsonObject> depolar;
    try {
        // An inactive warehouse is never sold from: a stored one that was made inactive
        // is not taken, and the till asks again.
        for (const QJsonValue& v : etkin_depolar(api.depolar(api.aktif_sirket_id())))
            if (v.isObject())
                depolar << v.toObject();
    } catch (...) {
        depolar.clear();
    }
    // 6. The stored one.
    if (const std::optional<QString> kayitli = ayarlar.depo_id()) {
        for (const QJsonObject& d : depolar) {
            if (kpi::kasiyer_kimligi(d) == *kayitli) {
                // 10. Found.
                _depoyu_sec(d, false);
                return true;
            }
        }
    }
    // 7. Only one: taken without a question.
    if (depolar.size() == 1) {
        _depoyu_sec(depolar.first(), true);
        return true;
    }
    // 8. None at all. The login ends too: no live token stays behind the lock screen.
    if (depolar.isEmpty()) {
        QMessageBox::warning(this, C("Depo yok"),
                             C("Bu şirkette tanımlı depo kalmamış; kasiyer terminali depo olmadan çalışamaz.") + QStringLiteral("\n\n")
                                 + C("Ana programdan Tanımlar > Depo kartları bölümüne girip bir depo ekleyin, sonra bu ekranı "
                                     "yeniden açın."));
        kilitle();
        return false;
    }
    // 9. Several and none chosen: the cashier picks one in the settings window.
    QMessageBox::information(this, C("Depo seçilmedi"),
                             C("Bu kasanın hangi depoda çalıştığı henüz seçilmemiş. Şimdi seçelim; bir daha sorulmayacak."));
    KasiyerAyarPenceresi pencere(api, this);
    if (pencere.exec() != QDialog::Accepted) {
        kilitle();
        return false;
    }
    if (pencere.dil_degisti)
        _dili_uygula(pencere.yeni_dil);
    return true;
}

void KasiyerPenceresi::_sayaci_yenile()
{
    if (ekranlar->currentWidget() == kilit) {
        _bos_sayac->stop();
        _kalan_bekleme_ms = 0;
        return;
    }
    // Read at every call: a changed setting applies at the next activity.
    const int dakika = ayarlar.kilit_dakika();
    if (dakika <= 0) {
        _bos_sayac->stop();
        _kalan_bekleme_ms = 0;
        return;
    }
    // In 64 bits: minutes x 60000 overflows an int from 35792 minutes on. A wait longer than
    // a lap runs in laps, so it never ends sooner than asked.
    const qint64 bekleme = qint64(dakika) * 60000;
    const qint64 tur = std::min<qint64>(bekleme, EN_UZUN_TUR_MS);
    _kalan_bekleme_ms = bekleme - tur;
    _bos_sayac->start(int(tur));
}

void KasiyerPenceresi::_bos_sure_doldu()
{
    if (_kalan_bekleme_ms > 0) {
        const qint64 tur = std::min<qint64>(_kalan_bekleme_ms, EN_UZUN_TUR_MS);
        _kalan_bekleme_ms -= tur;
        _bos_sayac->start(int(tur));
        return;
    }
    kilitle();
}

void KasiyerPenceresi::_acik_diyaloglari_kapat()
{
    // A pop-up (an open drop-down list) first, then the modal dialogs innermost first.
    for (int i = 0; i < 20; ++i) {
        QWidget* acilir = QApplication::activePopupWidget();
        if (!acilir)
            break;
        acilir->close();
        if (acilir->isVisible())
            break;
    }
    for (int i = 0; i < 50; ++i) {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            break;
        kpi::iptal_et(d);
        if (d->isVisible())
            break;   // a dialog that refuses to close (an update being installed)
    }
    // Dialogs shown without modality.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            kpi::iptal_et(d);
}

void KasiyerPenceresi::kilitle()
{
    _acik_diyaloglari_kapat();
    _bos_sayac->stop();
    _kalan_bekleme_ms = 0;
    // No countdown may bring home back over the lock screen.
    onay->_sayaci_durdur();
    emit kilitleniyor();
    api.cikis();
    ekranlar->setCurrentWidget(kilit);
    kilit->setFocus();
}

void KasiyerPenceresi::_dili_uygula(const QString& dil)
{
    _dil_degisimi_kapanisi = true;
    dili_degistir(this, dil);
}

void KasiyerPenceresi::_guncelleme_denetle()
{
    std::optional<QJsonObject> kayit;
    try {
        kayit = guncelleme::denetle(api);
    } catch (const std::exception& e) {
        QMessageBox::warning(this, C("Güncelleme denetle"),
                             C("Güncelleme sunucusuna ulaşılamadı:\n{hata}", {{QStringLiteral("hata"), hata_metni(e)}}));
        return;
    }
    if (!kayit) {
        QMessageBox::information(this, C("Güncelleme denetle"),
                                 C("Programınız güncel (sürüm {surum}).", {{QStringLiteral("surum"), SURUM}}));
        return;
    }
    // The installer ends the program from inside the window: that close asks nothing.
    _dil_degisimi_kapanisi = true;
    {
        GuncellemePenceresi pencere(api, *kayit, this);
        pencere.exec();
    }
    _dil_degisimi_kapanisi = false;
}

void KasiyerPenceresi::_ayarlari_ac()
{
    KasiyerAyarPenceresi pencere(api, this);
    if (pencere.exec() != QDialog::Accepted)
        return;
    ana->kullaniciyi_goster();
    _sayaci_yenile();
    if (pencere.dil_degisti)
        _dili_uygula(pencere.yeni_dil);
}

void KasiyerPenceresi::showEvent(QShowEvent* olay)
{
    QMainWindow::showEvent(olay);
    if (ekranlar->currentWidget() == kilit)
        kilit->setFocus();
}

bool KasiyerPenceresi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (HAREKET_OLAYLARI.contains(olay->type()))
        _sayaci_yenile();
    return QMainWindow::eventFilter(nesne, olay);
}

void KasiyerPenceresi::keyPressEvent(QKeyEvent* olay)
{
    if (olay->key() == Qt::Key_Escape) {
        olay->accept();   // a till never leaves a screen by Escape
        return;
    }
    QMainWindow::keyPressEvent(olay);
}

void KasiyerPenceresi::closeEvent(QCloseEvent* olay)
{
    if (_dil_degisimi_kapanisi) {
        olay->accept();
        return;
    }
    QMessageBox soru(QMessageBox::Question, C("Kasa programını kapat"),
                     C("Kasa programı kapatılsın mı? Satış yapılamaz hale gelir."), QMessageBox::Yes | QMessageBox::No, this);
    soru.setDefaultButton(QMessageBox::No);
    soru.exec();
    if (soru.clickedButton() != soru.button(QMessageBox::Yes)) {
        olay->ignore();
        return;
    }
    api.cikis();
    olay->accept();
}
