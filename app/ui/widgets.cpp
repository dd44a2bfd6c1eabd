/*
 * Small widgets shared by the windows: a number badge painted over two kinds of button, a row of
 * exclusive choices and a section that folds. The badge functions hold no state; a button keeps
 * its number, repaints when it changes and calls `rozet::ciz` after its own painting. The choice
 * row and the folding section keep their state in the checked flag of their buttons, so code and
 * user change it through the same place.
 */
#include "widgets.h"

#include "dugme_sigdir.h"
#include "ikon.h"
#include "tema.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

// --- badge -------------------------------------------------------------------------------

namespace rozet {

QString metin(int sayi)
{
    return sayi > 99 ? QStringLiteral("99+") : QString::number(sayi);
}

QFont yazi_tipi(const QFont& dugme_yazisi)
{
    QFont f = dugme_yazisi;
    f.setBold(true);
    const double punto = dugme_yazisi.pointSizeF();
    f.setPointSizeF(punto > 0 ? std::max(7.5, punto - 2) : 7.5);
    return f;
}

QRect dikdortgen(int genislik, const QFont& yazi, int sayi)
{
    // A text 20 pixels wide makes a badge of 29; a very narrow one still gets 17, just wider than
    // the height of 16. In a button 100 wide a badge of 17 starts at 82 and leaves one pixel free
    // at the end.
    const int g = std::max(17, QFontMetrics(yazi).horizontalAdvance(metin(sayi)) + 9);
    // Painter coordinates are not mirrored in a right-to-left layout: the side is chosen here.
    const int sol = tema::SON() == QLatin1String("left") ? 1 : genislik - g - 1;
    return QRect(sol, 0, g, 16);
}

// Call it from the button's paint event: a painter may be opened on a widget only there. A number
// of zero or less draws nothing.
void ciz(QWidget* dugme, int sayi, const QColor& renk)
{
    if (!dugme || sayi <= 0)
        return;
    QPainter p(dugme);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont yazi = yazi_tipi(dugme->font());
    const QRect r = dikdortgen(dugme->width(), yazi, sayi);
    p.setPen(Qt::NoPen);
    p.setBrush(renk);
    // A radius of 8 is half the height of 16, which makes the ends fully round.
    p.drawRoundedRect(QRectF(r), 8, 8);
    p.setFont(yazi);
    p.setPen(QColor(0xff, 0xff, 0xff));
    // A number reads left to right in every language: "99+", never "+99".
    p.setLayoutDirection(Qt::LeftToRight);
    p.drawText(r, Qt::AlignCenter, metin(sayi));
}

} // namespace rozet

// --- SegmentSecici -----------------------------------------------------------------------

SegmentSecici::SegmentSecici(const QList<Secenek>& secenekler, QWidget* ebeveyn)
    : QWidget(ebeveyn), grup_(new QButtonGroup(this))
{
    auto* dis = new QHBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* kap = new QFrame(this);
    kap->setObjectName(QStringLiteral("segmentkap"));
    kap->setStyleSheet(QStringLiteral("#segmentkap { background: #eef1f5; border-radius: 11px; }"));
    dis->addWidget(kap);
    auto* sira = new QHBoxLayout(kap);
    sira->setContentsMargins(4, 4, 4, 4);
    sira->setSpacing(4);
    grup_->setExclusive(true);
    int no = 0;
    for (const auto& [metin, deger] : secenekler) {
        auto* d = new QPushButton(metin, kap);
        d->setCheckable(true);
        d->setCursor(Qt::PointingHandCursor);
        d->setProperty("deger", deger);
        d->setStyleSheet(QStringLiteral(
            "QPushButton { background: transparent; border: none; border-radius: 8px; padding: 8px 20px;"
            " font-size: 13px; color: #5f5e5a; font-weight: 600; }"
            "QPushButton:hover { color: #2c2c2a; }"
            "QPushButton:checked { background: #ffffff; color: #185fa5; }"));
        // The id is the button's index in `dugmeler_`; the click handler below looks the button up
        // by it, so both must grow together.
        grup_->addButton(d, no++);
        sira->addWidget(d);
        dugmeler_ << d;
    }
    if (!dugmeler_.isEmpty())
        dugmeler_.first()->setChecked(true);
    // `idClicked` comes from clicks only. Neither the first choice made above nor a call of `sec`
    // emits `secildi`.
    connect(grup_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < dugmeler_.size())
            emit secildi(dugmeler_[id]->property("deger"));
    });
}

// Changes only the texts, by position; the values stay. The shorter list sets the end, so buttons
// without a new text keep the old one.
void SegmentSecici::etiketleri_yaz(const QStringList& metinler)
{
    for (int i = 0; i < dugmeler_.size() && i < metinler.size(); ++i)
        dugmeler_[i]->setText(metinler[i]);
}

// Gives an invalid QVariant when no button is checked, as in a row built without choices.
QVariant SegmentSecici::secili_deger() const
{
    if (QAbstractButton* d = grup_->checkedButton())
        return d->property("deger");
    return QVariant();
}

// The exclusive group unchecks the previous button. A value that no button carries leaves the
// choice as it was.
void SegmentSecici::sec(const QVariant& deger)
{
    for (QPushButton* d : dugmeler_) {
        if (d->property("deger") == deger) {
            d->setChecked(true);
            return;
        }
    }
}

// --- RozetliDugme ------------------------------------------------------------------------

RozetliDugme::RozetliDugme(QWidget* ebeveyn, const QColor& renk) : QPushButton(ebeveyn), renk_(renk) {}

RozetliDugme::RozetliDugme(const QString& metin, QWidget* ebeveyn, const QColor& renk)
    : QPushButton(metin, ebeveyn), renk_(renk)
{
}

RozetliDugme::RozetliDugme(const QIcon& simge, const QString& metin, QWidget* ebeveyn, const QColor& renk)
    : QPushButton(simge, metin, ebeveyn), renk_(renk)
{
}

void RozetliDugme::rozet_ayarla(int sayi)
{
    if (sayi == sayi_)
        return;
    const bool vardi = sayi_ > 0;
    // Negative numbers are kept as 0, "no badge". From 0 to 3 the padding is added below; from 3
    // to 5 the button is only repainted.
    sayi_ = std::max(0, sayi);
    // The sheet changes only when the badge appears or goes: a sheet change restyles and
    // lays the button out again.
    if (vardi != (sayi_ > 0)) {
        // Qt mirrors padding in a right-to-left layout: "right" is the end side, where the
        // badge is painted.
        setStyleSheet(sayi_ > 0 ? QStringLiteral("QPushButton { padding-right: 26px; }") : QString());
        // The text fitter takes this sheet as the button's own from now on.
        dugme_sigdir::sigdir(this);
    }
    update();
}

void RozetliDugme::paintEvent(QPaintEvent* olay)
{
    QPushButton::paintEvent(olay);
    rozet::ciz(this, sayi_, renk_);
}

// --- RozetliAracDugmesi ------------------------------------------------------------------

RozetliAracDugmesi::RozetliAracDugmesi(QWidget* ebeveyn, const QColor& renk) : QToolButton(ebeveyn), renk_(renk) {}

// Unlike the push button, this one changes no padding: the badge is laid over whatever the button
// shows.
void RozetliAracDugmesi::rozet_ayarla(int sayi)
{
    if (sayi == sayi_)
        return;
    sayi_ = std::max(0, sayi);
    update();
}

void RozetliAracDugmesi::paintEvent(QPaintEvent* olay)
{
    // The button paints first; the other way round it would cover the badge.
    QToolButton::paintEvent(olay);
    rozet::ciz(this, sayi_, renk_);
}

// --- KatlanirBolum -----------------------------------------------------------------------

KatlanirBolum::KatlanirBolum(const QString& baslik, QWidget* ebeveyn, bool acik)
    : QWidget(ebeveyn), baslik_(baslik)
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(6);
    baslik_dugmesi = new QToolButton(this);
    baslik_dugmesi->setCheckable(true);
    baslik_dugmesi->setChecked(acik);
    baslik_dugmesi->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    baslik_dugmesi->setCursor(Qt::PointingHandCursor);
    baslik_dugmesi->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; background: transparent; font-weight: 600; color: #185fa5; padding: 2px 0; }"
        "QToolButton:hover { color: #12355B; }"));
    // Leading: Qt puts it at the right in a right-to-left layout.
    duzen->addWidget(baslik_dugmesi, 0, Qt::AlignLeading | Qt::AlignVCenter);
    icerik = new QWidget(this);
    icerik->setVisible(acik);
    duzen->addWidget(icerik);
    // Needed here because the checked state was set before the signal is connected, so the handler
    // below has not run for it. `acilip_kapandi` is therefore not emitted for the initial state.
    basligi_yaz();
    connect(baslik_dugmesi, &QToolButton::toggled, this, [this](bool a) {
        icerik->setVisible(a);
        basligi_yaz();
        emit acilip_kapandi(a);
    });
}

void KatlanirBolum::basligi_yaz()
{
    const bool acik = baslik_dugmesi->isChecked();
    // Closed, the chevron points to the line end.
    const QString ad = QLatin1String(acik ? glif("chevron-down")
                                          : (tema::sagdan_sola() ? glif("chevron-left") : glif("chevron-right")));
    baslik_dugmesi->setIcon(ikon(ad, QColor(0x18, 0x5f, 0xa5), 16));
    baslik_dugmesi->setProperty("glif", ad);
    QString metin = baslik_;
    // No number shows no brackets, while a number of 0 does show "(0)".
    if (sayi_)
        metin += QStringLiteral("  (%1)").arg(*sayi_);
    baslik_dugmesi->setText(QStringLiteral("  ") + metin);
}

void KatlanirBolum::sayi_yaz(std::optional<int> sayi)
{
    sayi_ = sayi;
    basligi_yaz();
}

bool KatlanirBolum::acik_mi() const
{
    return baslik_dugmesi->isChecked();
}

void KatlanirBolum::ac(bool acik)
{
    if (acik == acik_mi())
        return;
    // The `toggled` handler does the rest: it shows or hides the content, redraws the title and
    // emits `acilip_kapandi`.
    baslik_dugmesi->setChecked(acik);
}

// Returns the stack that holds the tab pages, found by Qt's internal object name among the direct
// children only, so that a tab widget nested in a page is not taken. If it is not found, the tab
// widget itself is returned.
QWidget* sekme_yuvasi(QTabWidget* sekmeler)
{
    auto* yigin = sekmeler->findChild<QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly);
    return yigin ? static_cast<QWidget*>(yigin) : sekmeler;
}
