#include "kasiyer/kilit_ekrani.h"

#include "api_client.h"
#include "ceviri.h"
#include "kabuk/giris_penceresi.h"
#include "kasiyer/tuslar.h"
#include "olcek.h"
#include "varlik.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kilit_ekrani_ic {
// The failure text: the server's own `detail` when it gave one.
QString hata_yazisi(const std::exception_ptr& hata)
{
    try {
        std::rethrow_exception(hata);
    } catch (const DurumHatasi& e) {
        const QJsonValue d = e.detay();
        if (d.isString() && !d.toString().trimmed().isEmpty())
            return d.toString();
    } catch (...) {
    }
    return C("Giriş yapılamadı. Bağlantıyı kontrol edin.");
}
} // namespace kilit_ekrani_ic

int KilitEkrani::tus_boyu_hesapla(int kullanilabilir_yukseklik)
{
    const int kalan = kullanilabilir_yukseklik - KEYPAD_DISI - 3 * TUS_ARALIGI;
    // Integer division drops the remainder (never rounds a negative up).
    const int boy = kalan >= 0 ? kalan / 4 : -((-kalan + 3) / 4);
    return std::clamp(boy, EN_KUCUK_TUS, EN_BUYUK_TUS);
}

KilitEkrani::KilitEkrani(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("kilitEkrani"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#kilitEkrani { background: #eef1f5; }"));
    setFocusPolicy(Qt::StrongFocus);
    if (const QString yol = varlik::yol(varlik::AMBLEM_DOSYASI); !yol.isEmpty())
        _antet = std::make_unique<QSvgRenderer>(yol);

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(24, 16, 24, 16);
    dis->setSpacing(0);

    // The exit button stands in the corner over the screen instead of in a row of its own:
    // on a 768 px screen that row would push the keypad's last row off the bottom.
    cikis_dugmesi = tuslar::simge_dugmesi(QStringLiteral("power-off"), C("Programdan çık"), this, false);
    cikis_dugmesi->setObjectName(QStringLiteral("cikis"));
    connect(cikis_dugmesi, &QPushButton::clicked, this, &KilitEkrani::cikis_istendi);
    dis->addStretch(1);

    tus_boyu_ = tus_boyu_hesapla(olcek::kullanilabilir_alan(this).height());

    sutun = new QWidget(this);
    sutun->setObjectName(QStringLiteral("girisSutunu"));
    sutun->setAttribute(Qt::WA_StyledBackground, true);
    sutun->setStyleSheet(QStringLiteral("QWidget#girisSutunu { background: transparent; }"
                                        " QLabel { background: transparent; }"));
    sutun->setFixedWidth(3 * tus_boyu_ + 2 * TUS_ARALIGI + 56);
    auto* kolon = new QVBoxLayout(sutun);
    // The column is transparent: little room above and below it, so that the hint's second
    // line at a readable size still leaves the keypad its whole height on a 768 px screen.
    kolon->setContentsMargins(28, 12, 28, 12);
    kolon->setSpacing(0);

    auto* marka_sirasi = new QHBoxLayout;
    marka_sirasi->setSpacing(10);
    marka_sirasi->addStretch(1);
    amblem_etiketi = new QLabel(sutun);
    amblem_etiketi->setObjectName(QStringLiteral("amblem"));
    amblem_etiketi->setFixedSize(44, 44);
    amblem_etiketi->setAlignment(Qt::AlignCenter);
    if (const auto p = marka_pixmap(varlik::AMBLEM_DOSYASI, 44, devicePixelRatioF()))
        amblem_etiketi->setPixmap(*p);
    marka_sirasi->addWidget(amblem_etiketi);
    auto* marka = new QLabel(sutun);
    marka->setObjectName(QStringLiteral("marka"));
    marka->setTextFormat(Qt::RichText);
    // The brand is not translated; its two halves carry the two brand colours.
    marka->setText(QStringLiteral("<span style=\"font-size:24px; font-weight:300; color:%1;\">Tar</span>"
                                  "<span style=\"font-size:24px; font-weight:700; color:%2;\">velo</span>")
                       .arg(tuslar::LACIVERT, tuslar::YESIL));
    marka_sirasi->addWidget(marka);
    marka_sirasi->addStretch(1);
    kolon->addLayout(marka_sirasi);

    auto* baslik = new QLabel(C("Kasiyer terminali"), sutun);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont f = baslik->font();
    f.setPixelSize(13);
    // Spaced letters would break the joined letters of the Arabic script.
    if (ceviri::alfabe() != u"arap")
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    baslik->setFont(f);
    baslik->setStyleSheet(QStringLiteral("color: #9a9892;"));
    kolon->addWidget(baslik);
    kolon->addSpacing(22);

    gosterge = new PinGosterge(PIN_UZUNLUGU, sutun);
    kolon->addWidget(gosterge, 0, Qt::AlignHCenter);
    kolon->addSpacing(10);

    durum_etiketi = new QLabel(sutun);
    durum_etiketi->setObjectName(QStringLiteral("durum"));
    durum_etiketi->setAlignment(Qt::AlignCenter);
    durum_etiketi->setWordWrap(true);
    durum_etiketi->setMinimumHeight(34);
    // It shows the server's `detail` as it stands, never as markup.
    durum_etiketi->setTextFormat(Qt::PlainText);
    _durum(C("Şifrenizi girin"));
    kolon->addWidget(durum_etiketi);

    ipucu_etiketi = new QLabel(C("Kurulumda belirlediğiniz şifre burada da geçerlidir."), sutun);
    ipucu_etiketi->setObjectName(QStringLiteral("ipucu"));
    ipucu_etiketi->setAlignment(Qt::AlignCenter);
    ipucu_etiketi->setWordWrap(true);
    // Read at arm's length over the faint emblem: the till's body size, in a grey dark enough
    // over the emblem's lightest and darkest parts.
    ipucu_etiketi->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; background: transparent;").arg(KOYU_GRI).arg(tuslar::GOVDE_PIKSEL));
    // The column stands at its size hint, which counts a wrapped label's lines at a width of
    // its own: the hint asks for the height of its lines in the column's width, the status
    // line for two lines, or the keypad under them was squeezed.
    ipucu_etiketi->ensurePolished();
    ipucu_etiketi->setMinimumHeight(ipucu_etiketi->heightForWidth(sutun->width() - 56));
    durum_etiketi->ensurePolished();
    durum_etiketi->setMinimumHeight(std::max(34, 2 * durum_etiketi->fontMetrics().lineSpacing()));
    kolon->addWidget(ipucu_etiketi);
    kolon->addSpacing(6);

    tuslar = new SayiTusTakimi(sutun, tus_boyu_, TUS_ARALIGI, true);
    connect(tuslar, &SayiTusTakimi::basildi, this, &KilitEkrani::_rakam_ekle);
    connect(tuslar, &SayiTusTakimi::silindi, this, &KilitEkrani::_sil);
    connect(tuslar, &SayiTusTakimi::temizlendi, this, &KilitEkrani::_temizle);
    kolon->addWidget(tuslar, 0, Qt::AlignHCenter);

    dis->addWidget(sutun, 0, Qt::AlignHCenter);
    dis->addStretch(1);
    kutulari_ciz();
    kose_dugmesini_yerlestir();
}

void KilitEkrani::kose_dugmesini_yerlestir()
{
    // The line-end corner: right, or left in a right-to-left language.
    const int x = layoutDirection() == Qt::RightToLeft ? 24 : width() - 24 - cikis_dugmesi->width();
    cikis_dugmesi->move(x, 16);
    cikis_dugmesi->raise();
}

void KilitEkrani::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    kose_dugmesini_yerlestir();
}

KilitEkrani::~KilitEkrani() = default;

void KilitEkrani::kutulari_ciz()
{
    gosterge->ayarla(int(_pin.size()));
}

void KilitEkrani::_rakam_ekle(const QString& rakam)
{
    if (_pin.size() >= PIN_UZUNLUGU)
        return;
    _pin += rakam;
    kutulari_ciz();
    if (_pin.size() == PIN_UZUNLUGU)
        QTimer::singleShot(GIRIS_GECIKMESI_MS, this, &KilitEkrani::_giris_dene);
}

void KilitEkrani::_sil()
{
    _pin.chop(1);
    kutulari_ciz();
}

void KilitEkrani::_temizle()
{
    _pin.clear();
    kutulari_ciz();
}

void KilitEkrani::_durum(const QString& metin, const QString& renk)
{
    durum_etiketi->setText(metin);
    durum_etiketi->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; background: transparent;").arg(renk).arg(tuslar::GOVDE_PIKSEL));
}

void KilitEkrani::_giris_dene()
{
    if (_pin.size() < PIN_UZUNLUGU)
        return;
    const QString pin = _pin;
    _durum(C("Kontrol ediliyor..."));
    // The call below waits on this thread: paint the line now, or it is never seen.
    durum_etiketi->repaint();
    QJsonObject kullanici;
    try {
        kullanici = api.pin_giris(pin);
    } catch (...) {
        _durum(kilit_ekrani_ic::hata_yazisi(std::current_exception()), tuslar::KIRMIZI);
        _temizle();
        return;
    }
    _temizle();
    _durum(C("Şifrenizi girin"));
    emit acildi(kullanici);
}

void KilitEkrani::paintEvent(QPaintEvent* olay)
{
    QWidget::paintEvent(olay);
    if (!_antet || !_antet->isValid())
        return;
    QPainter boya(this);
    boya.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    boya.setOpacity(ANTET_OPAKLIGI);
    const double genislik = ANTET_ORANI * std::min(width(), height());
    const QSize dogal = _antet->defaultSize();
    const double oran = dogal.width() == 0 ? 1.0 : double(dogal.height()) / double(dogal.width());
    const double yukseklik = genislik * oran;
    const QRectF alan((width() - genislik) / 2.0, (height() - yukseklik) / 2.0, genislik, yukseklik);
    _antet->render(&boya, alan);
}

void KilitEkrani::keyPressEvent(QKeyEvent* olay)
{
    const QString metin = olay->text();
    // A digit of another script (an Arabic keyboard) counts as the same digit.
    if (metin.size() == 1 && metin.at(0).isDigit() && metin.at(0).digitValue() >= 0) {
        _rakam_ekle(QString::number(metin.at(0).digitValue()));
        return;
    }
    switch (olay->key()) {
    case Qt::Key_Backspace:
        _sil();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        _giris_dene();
        return;
    case Qt::Key_Escape:
        _temizle();
        return;
    default:
        QWidget::keyPressEvent(olay);
    }
}
