#include "kabuk/kilit_ortusu.h"

#include "api_client.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "kabuk/kilit_perdesi.h"
#include "parola_kurali.h"
#include "yazi_yonu.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kilit_ortusu_ic {

const QString KIRMIZI = QStringLiteral("#b3261e");
const QString SARI = QStringLiteral("#8a6d1a");

// Input that must not reach anything under the card while the screen is locked.
bool girdi_mi(QEvent::Type tur)
{
    switch (tur) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

} // namespace kilit_ortusu_ic

QImage bulaniklastir(const QImage& kaynak, qreal yaricap)
{
    if (kaynak.isNull())
        return kaynak;
    // Device pixels throughout: the radius grows with the ratio, the size stays.
    const qreal oran = kaynak.devicePixelRatio() > 0 ? kaynak.devicePixelRatio() : 1.0;
    const qreal cihaz_yaricapi = yaricap * oran;
    // The blur is worked out on the picture made `kat` times smaller (each pixel the mean of
    // the ones it covers), with the radius made as much smaller, and drawn back at full size:
    // at a radius of tens of device pixels the smaller picture loses nothing one could see
    // (a step of a few levels out of 255, under the veil), and a window on a screen of ratio
    // 2 costs what it costs at ratio 1 instead of four times as much and more.
    const int kat = std::max(1, std::min(int(2 * oran), int(cihaz_yaricapi / 4)));
    const QSize boyut = kaynak.size();
    QImage kopya = kat == 1 ? kaynak
                            : kaynak.scaled((boyut.width() + kat - 1) / kat, (boyut.height() + kat - 1) / kat, Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation);
    kopya.setDevicePixelRatio(1.0);

    QGraphicsScene sahne(QRectF(QPointF(0, 0), QSizeF(kopya.size())));
    // As it is: the check for an opaque picture would read every pixel and then convert it.
    auto* oge = new QGraphicsPixmapItem(QPixmap::fromImage(kopya, Qt::NoOpaqueDetection));
    auto* bulanik = new QGraphicsBlurEffect;
    bulanik->setBlurRadius(cihaz_yaricapi / kat);
    oge->setGraphicsEffect(bulanik);
    sahne.addItem(oge);

    QImage bulanik_kopya(kopya.size(), QImage::Format_ARGB32_Premultiplied);
    bulanik_kopya.fill(Qt::transparent);
    {
        QPainter boya(&bulanik_kopya);
        boya.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        sahne.render(&boya, QRectF(bulanik_kopya.rect()), sahne.sceneRect());
    }
    if (kat == 1) {
        bulanik_kopya.setDevicePixelRatio(oran);
        return bulanik_kopya;
    }
    QImage sonuc(boyut, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter boya(&sonuc);
        boya.setCompositionMode(QPainter::CompositionMode_Source);   // every pixel written, nothing blended
        boya.setRenderHint(QPainter::SmoothPixmapTransform);
        boya.drawImage(QRectF(QPointF(0, 0), QSizeF(boyut)), bulanik_kopya);
    }
    sonuc.setDevicePixelRatio(oran);
    return sonuc;
}

KilitOrtusu::KilitOrtusu(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("kilitortusu"));
    setAttribute(Qt::WA_OpaquePaintEvent);

    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(0, 0, 0, 0);

    kart = new QFrame(this);
    kart->setObjectName(QStringLiteral("kilitkarti"));
    kart->setFixedWidth(400);
    kart->setStyleSheet(QStringLiteral(
        "QFrame#kilitkarti { background: #ffffff; border: none; border-radius: 18px; }"
        "QLabel#kilitbaslik { color: #12355B; font-size: 18px; font-weight: 700; background: transparent; }"
        "QLabel#kilitkullanici { color: #5f5e5a; font-size: 14px; background: transparent; }"
        "QLineEdit#kilitparola { font-size: 15px; padding: 8px 14px; border: 2px solid #cfd6dd; border-radius: 10px;"
        " background: #fbfcfd; }"
        "QLineEdit#kilitparola:focus { border: 2px solid #378add; }"
        "QPushButton#kilitac { background: #185fa5; color: #ffffff; font-size: 14px; font-weight: 700; border: none;"
        " border-radius: 10px; }"
        "QPushButton#kilitac:hover { background: #14508c; }"
        "QPushButton#kilitac:pressed { background: #114276; }"));
    auto* golge = new QGraphicsDropShadowEffect(kart);
    golge->setBlurRadius(46);
    golge->setOffset(0, 12);
    golge->setColor(QColor(18, 53, 91, 90));
    kart->setGraphicsEffect(golge);

    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(30, 26, 30, 24);
    k->setSpacing(0);

    auto* simge = new QLabel(kart);
    simge->setObjectName(QStringLiteral("kilitsimgesi"));
    simge->setAlignment(Qt::AlignCenter);
    simge->setPixmap(ikon(QStringLiteral("lock"), QColor(0x12, 0x35, 0x5B), 34).pixmap(QSize(34, 34), devicePixelRatioF()));
    simge->setStyleSheet(QStringLiteral("background: transparent;"));
    k->addWidget(simge);
    k->addSpacing(6);

    auto* baslik = new QLabel(C("Ekran kilitli"), kart);
    baslik->setObjectName(QStringLiteral("kilitbaslik"));
    baslik->setAlignment(Qt::AlignCenter);
    k->addWidget(baslik);

    kullanici_etiketi = new QLabel(kart);
    kullanici_etiketi->setObjectName(QStringLiteral("kilitkullanici"));
    // The name and the status line show the server's words as they stand.
    kullanici_etiketi->setTextFormat(Qt::PlainText);
    kullanici_etiketi->setAlignment(Qt::AlignCenter);
    k->addWidget(kullanici_etiketi);
    k->addSpacing(18);

    parola_alani = new QLineEdit(kart);
    parola_alani->setObjectName(QStringLiteral("kilitparola"));
    parola_alani->setEchoMode(QLineEdit::Password);
    parola_alani->setPlaceholderText(QStringLiteral("••••"));
    parola_alani->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(GIRIS_AZAMI_HANE)), parola_alani));
    parola_alani->setMinimumHeight(42);
    connect(parola_alani, &QLineEdit::returnPressed, this, &KilitOrtusu::_ac);
    k->addWidget(parola_alani);

    durum_etiketi = new QLabel(kart);
    durum_etiketi->setObjectName(QStringLiteral("kilitdurum"));
    durum_etiketi->setTextFormat(Qt::PlainText);
    durum_etiketi->setAlignment(Qt::AlignCenter);
    durum_etiketi->setWordWrap(true);
    durum_etiketi->setMinimumHeight(30);
    k->addWidget(durum_etiketi);

    ac_dugmesi = new QPushButton(C("Kilidi aç"), kart);
    ac_dugmesi->setObjectName(QStringLiteral("kilitac"));
    ac_dugmesi->setMinimumHeight(42);
    ac_dugmesi->setCursor(Qt::PointingHandCursor);
    ac_dugmesi->setAutoDefault(false);
    connect(ac_dugmesi, &QPushButton::clicked, this, &KilitOrtusu::_ac);
    k->addWidget(ac_dugmesi);

    duzen_->addWidget(kart, 0, Qt::AlignCenter);

    durum_rengi_ = kilit_ortusu_ic::KIRMIZI;
    _durum_yaz(QString());
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(parola_alani);
    hide();
}

void KilitOrtusu::oturum_bilgisi(const QString& metin)
{
    acilis_mesaji_ = metin;
}

void KilitOrtusu::_durum_yaz(const QString& metin)
{
    durum_etiketi->setStyleSheet(QStringLiteral("QLabel#kilitdurum { color: %1; font-size: 12px; background: transparent; }")
                                     .arg(durum_rengi_));
    durum_etiketi->setText(metin);
}

void KilitOrtusu::kilitle()
{
    QWidget* ana = parentWidget();
    // An open menu or list would keep the input and show its entries.
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();

    // 1. The snapshot, without the overlay in it.
    hide();
    goruntu_ = bulaniklastir(ana->grab().toImage(), 18);

    // 2. The user; an empty field.
    const QJsonObject kullanici = api.kullanici.al().value_or(QJsonObject());
    kullanici_etiketi->setText(yazi_yonu::kendi_yonunde(kullanici.value(QStringLiteral("ad_soyad")).toString()));
    parola_alani->clear();
    ac_dugmesi->setEnabled(true);

    // 3. The opening message, once; its colour holds for the rest of this lock.
    durum_rengi_ = acilis_mesaji_.isEmpty() ? kilit_ortusu_ic::KIRMIZI : kilit_ortusu_ic::SARI;
    _durum_yaz(acilis_mesaji_);
    acilis_mesaji_.clear();

    // 4. Over everything in the window, the card in the overlay.
    if (kart->parentWidget() != this) {
        duzen_->addWidget(kart, 0, Qt::AlignCenter);
        kart->show();
    }
    setGeometry(ana->rect());
    kilitli_ = true;
    raise();
    show();
    update();
    _pencereleri_ort();
}

bool KilitOrtusu::_kartta_mi(QObject* nesne) const
{
    auto* w = qobject_cast<QWidget*>(nesne);
    return w && (w == kart || kart->isAncestorOf(w));
}

QList<QWidget*> KilitOrtusu::ortulen_pencereler() const
{
    QList<QWidget*> l;
    for (const QPointer<KilitPerdesi>& p : perdeler_)
        if (p)
            l << p->parentWidget();
    return l;
}

QWidget* KilitOrtusu::tasiyici() const
{
    return tasiyici_ && tasiyici_->isVisible() ? tasiyici_.data() : nullptr;
}

void KilitOrtusu::_pencereleri_ort()
{
    ortme_bekliyor_ = false;
    if (!kilitli_)
        return;
    QWidget* ana = parentWidget();
    const QList<QWidget*> ortulu = ortulen_pencereler();
    for (QWidget* p : QApplication::topLevelWidgets()) {
        if (!p->isVisible() || p == ana || p == tasiyici_ || ortulu.contains(p))
            continue;
        const Qt::WindowType tur = p->windowType();
        if (tur == Qt::Popup || tur == Qt::ToolTip || tur == Qt::SplashScreen || tur == Qt::Desktop)
            continue;
        const QImage resim = bulaniklastir(p->grab().toImage(), 18);
        auto* perde = new KilitPerdesi(p);
        perde->goruntu_ayarla(resim);
        perde->show();
        perde->raise();
        perdeler_ << perde;
    }
    // A modal dialog keeps the keyboard from the main window: the card goes above it.
    QWidget* kipli = QApplication::activeModalWidget();
    if (kipli && kipli != tasiyici_)
        _tasiyiciya_al();
    _odakla();
}

void KilitOrtusu::_tasiyiciya_al()
{
    if (!tasiyici_) {
        tasiyici_ = new KilitPerdesi(parentWidget(), Qt::Window | Qt::FramelessWindowHint);
        tasiyici_->setObjectName(QStringLiteral("kilittasiyicisi"));
        tasiyici_->setWindowModality(Qt::ApplicationModal);
        auto* d = new QVBoxLayout(tasiyici_);
        d->setContentsMargins(0, 0, 0, 0);
    }
    tasiyici_->goruntu_ayarla(goruntu_);
    if (kart->parentWidget() != tasiyici_) {
        static_cast<QVBoxLayout*>(tasiyici_->layout())->addWidget(kart, 0, Qt::AlignCenter);
        kart->show();
    }
    _tasiyici_yerlestir();
    // Shown anew, it is the newest modal window: the dialog beneath waits until the unlock.
    tasiyici_->hide();
    tasiyici_->show();
    tasiyici_->raise();
}

void KilitOrtusu::_tasiyici_yerlestir()
{
    if (!tasiyici_)
        return;
    QWidget* ana = parentWidget();
    tasiyici_->setGeometry(QRect(ana->mapToGlobal(QPoint(0, 0)), ana->size()));
}

void KilitOrtusu::_odakla()
{
    if (!kilitli_)
        return;
    QWidget* pencere = kart->window();
    pencere->activateWindow();
    parola_alani->setFocus(Qt::OtherFocusReason);
}

bool KilitOrtusu::girdiyi_suz(QObject* alici, QEvent* olay)
{
    if (!kilitli_)
        return false;
    switch (olay->type()) {
    case QEvent::Show: {
        // A window opened while locked is covered as soon as it is on screen.
        auto* w = qobject_cast<QWidget*>(alici);
        if (w && w->isWindow() && w != tasiyici_ && !ortme_bekliyor_) {
            ortme_bekliyor_ = true;
            QTimer::singleShot(0, this, &KilitOrtusu::_pencereleri_ort);
        }
        return false;
    }
    case QEvent::Move:
        if (alici == parentWidget() && tasiyici())
            _tasiyici_yerlestir();
        return false;
    case QEvent::FocusIn: {
        // Something beside the card took the focus (a page setting it on a timer): back.
        auto* w = qobject_cast<QWidget*>(alici);
        if (w && !_kartta_mi(w) && w->window() == kart->window())
            QTimer::singleShot(0, this, &KilitOrtusu::_odakla);
        return false;
    }
    case QEvent::Shortcut:
        // No shortcut of any window acts while locked (a page's F5, a menu's keys).
        return true;
    default:
        break;
    }
    if (!kilit_ortusu_ic::girdi_mi(olay->type()))
        return false;
    // Events for a window go on to its widgets, which are judged one by one.
    if (!qobject_cast<QWidget*>(alici))
        return false;
    if (!_kartta_mi(alici))
        return true;
    if (olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Escape)
            return true;
        if (tus == Qt::Key_Tab || tus == Qt::Key_Backtab) {
            // The focus goes round the field and the button only.
            QWidget* sonraki = QApplication::focusWidget() == parola_alani ? static_cast<QWidget*>(ac_dugmesi)
                                                                           : static_cast<QWidget*>(parola_alani);
            sonraki->setFocus(tus == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void KilitOrtusu::_ac()
{
    if (!kilitli_)
        return;
    // 1. 2.
    const QString parola = parola_alani->text();
    if (parola.isEmpty()) {
        _durum_yaz(C("Parolanızı girin."));
        return;
    }
    const QString ad = api.kullanici.al().value_or(QJsonObject()).value(QStringLiteral("kullanici_adi")).toString();
    if (ad.isEmpty()) {
        _durum_yaz(C("Oturum bilgisi okunamadı. Programı yeniden başlatın."));
        return;
    }
    // 3. The login holds the UI thread: the line is painted before it.
    ac_dugmesi->setEnabled(false);
    _durum_yaz(C("Kontrol ediliyor..."));
    durum_etiketi->repaint();

    // 4. 5. Only a refused password is a wrong password; an unreachable server or a
    // throttled login says what happened, so that the user does not doubt the password.
    QString hata;
    const QString eski_jeton = api.jeton.al();
    try {
        api.giris(ad, parola);
    } catch (const DurumHatasi& h) {
        hata = h.durum == 401 ? C("Parola hatalı.") : hata_metni(h);
    } catch (const std::exception& h) {
        hata = hata_metni(h);
    }
    ac_dugmesi->setEnabled(true);
    parola_alani->clear();
    if (!hata.isEmpty()) {
        _durum_yaz(hata);
        parola_alani->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 6.
    _durum_yaz(QString());
    _kilidi_kaldir();
    emit acildi();
    // The login the new one replaced ends on the server, so that no second live token of
    // this user is left behind.
    if (!eski_jeton.isEmpty() && eski_jeton != api.jeton.al())
        api.jetonu_sonlandir(eski_jeton);
}

void KilitOrtusu::_kilidi_kaldir()
{
    kilitli_ = false;
    for (const QPointer<KilitPerdesi>& p : perdeler_)
        delete p.data();
    perdeler_.clear();
    // The card goes back into the overlay at the next lock; the carrier only hides now.
    if (tasiyici_)
        tasiyici_->hide();
    hide();
    // The dialog that was open takes the keyboard again.
    if (QWidget* kipli = QApplication::activeModalWidget())
        kipli->activateWindow();
    else
        parentWidget()->activateWindow();
}

void KilitOrtusu::paintEvent(QPaintEvent*)
{
    QPainter boya(this);
    KilitPerdesi::ciz(boya, rect(), goruntu_);
}

void KilitOrtusu::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    if (tasiyici())
        _tasiyici_yerlestir();
}
