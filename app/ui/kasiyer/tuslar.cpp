/*
 * Builds the till's touch controls: keys, big buttons, a PIN indicator, a digit pad, a number
 * dialog and an on-screen keyboard. Text is fitted in two steps. For a row, tek_boyda() attaches a
 * TekBoy that picks one font size for the visible buttons and sets their minimum widths; at paint
 * time the shared SatirliMetin filter asks dugme_metni_duzeni() whether the style can draw the
 * text or lines must be drawn by hand. Both dialogs take on-screen and physical keys and return
 * their text through a static al(), which gives nothing on cancel.
 */
#include "tuslar.h"

#include "bicim.h"
#include "ceviri.h"
#include "dugme_sigdir.h"
#include "ikon.h"
#include "kasiyer/klavye_duzeni.h"
#include "olcek.h"
#include "sayi_alani.h"
#include "tema.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

namespace tuslar {

const QString DUGME_STILI = QStringLiteral(
    "QPushButton { background: #ffffff; border: 1px solid #cfd6dd; border-radius: 12px;"
    " font-size: 20px; font-weight: 600; color: #2c2c2a; padding: 14px; }"
    "QPushButton:pressed { background: #dcebfa; }"
    "QPushButton:disabled { color: #b0aea6; background: #f4f4f2; }");

namespace tuslar_ic {
// A key of a touch dialog: no focus, so a physical Enter or Space never presses it, and
// never the dialog's default button.
QPushButton* tus_yap(const QString& metin, QWidget* ebeveyn)
{
    auto* d = new QPushButton(metin, ebeveyn);
    d->setFocusPolicy(Qt::NoFocus);
    d->setAutoDefault(false);
    d->setDefault(false);
    d->setCursor(Qt::PointingHandCursor);
    return d;
}
// The smallest size a big button's text is drawn at, as the button fitter's.
constexpr int EN_KUCUK_PIKSEL = 11;

// Words of `metin` on lines no wider than `genislik`; nothing when a word alone is wider.
std::optional<QStringList> sar(const QString& metin, const QFontMetrics& olcu, int genislik)
{
    // Fills each line greedily. With a width of 100, a space of 5 and words of 60, 30 and 50, the
    // first two make 95 and share a line, and the third starts a new one. An empty text gives an
    // empty list, which is not the same as nothing.
    QStringList satirlar;
    QString satir;
    for (const QString& kelime : metin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word is not broken; the caller takes the missing result as a sign to try a smaller
        // size.
        if (olcu.horizontalAdvance(kelime) > genislik)
            return std::nullopt;
        const QString aday = satir.isEmpty() ? kelime : satir + QLatin1Char(' ') + kelime;
        if (satir.isEmpty() || olcu.horizontalAdvance(aday) <= genislik) {
            satir = aday;
        } else {
            satirlar << satir;
            satir = kelime;
        }
    }
    if (!satir.isEmpty())
        satirlar << satir;
    return satirlar;
}

// Fills the option by hand because QPushButton's own initStyleOption() is protected. Measuring and
// drawing both use this function, so the room that is measured is the room that is drawn in.
QStyleOptionButton secenek(const QPushButton* d)
{
    QStyleOptionButton o;
    o.initFrom(d);
    o.features = QStyleOptionButton::None;
    if (d->isFlat())
        o.features |= QStyleOptionButton::Flat;
    if (d->isDefault())
        o.features |= QStyleOptionButton::DefaultButton;
    if (d->autoDefault())
        o.features |= QStyleOptionButton::AutoDefaultButton;
    if (d->isDown())
        o.state |= QStyle::State_Sunken;
    if (d->isChecked())
        o.state |= QStyle::State_On;
    if (!d->isFlat() && !d->isDown())
        o.state |= QStyle::State_Raised;
    o.text = d->text();
    o.icon = d->icon();
    o.iconSize = d->iconSize();
    return o;
}

// Draws a big button whose text does not fit on one line: the style draws the button
// without its text, the lines are drawn here.
class SatirliMetin : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true keeps the button's own paint code from running, while false leaves the
    // painting to it. The layout is worked out again at each paint, so a new text, size or font
    // needs no cache to be cleared.
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() != QEvent::Paint)
            return false;
        auto* d = qobject_cast<QPushButton*>(nesne);
        if (!d)
            return false;
        const DugmeMetniDuzeni duzen = dugme_metni_duzeni(d);
        if (!duzen.kendi_cizer)
            return false;
        QStylePainter ressam(d);
        QStyleOptionButton o = secenek(d);
        // The content area is asked for while the option still holds the text; only then is the
        // text cleared for drawing the frame.
        const QRect ic = d->style()->subElementRect(QStyle::SE_PushButtonContents, &o, d);
        o.text.clear();
        ressam.drawControl(QStyle::CE_PushButton, o);
        ressam.setFont(duzen.yazi);
        ressam.setPen(d->palette().color(d->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        const QFontMetrics olcu(duzen.yazi);
        const int h = olcu.height();
        // Centres the block of lines: in a content height of 60, two lines of 24 start (60 - 48) /
        // 2 = 6 pixels below the top.
        int y = ic.top() + (ic.height() - h * int(duzen.satirlar.size())) / 2;
        for (const QString& satir : duzen.satirlar) {
            ressam.drawText(QRect(ic.left(), y, ic.width(), h), Qt::AlignCenter, satir);
            y += h;
        }
        return true;
    }
};

// One filter without state of its own serves all the buttons. The application object owns it; once
// that deletes it, the QPointer reads null and the next call makes a new one instead of using a
// dead pointer.
SatirliMetin* satirli_metin()
{
    static QPointer<SatirliMetin> tek;
    if (!tek)
        tek = new SatirliMetin(QCoreApplication::instance());
    return tek;
}

// One row of tek_boyda. It lives as long as its layout.
class TekBoy : public QObject
{
public:
    // Marks the buttons at once, so that a paint before the first pass already treats them as part
    // of a row. Choosing the size waits for the event loop. metinler may list several texts for a
    // button, and the widest of them counts.
    TekBoy(QBoxLayout* sira, const QHash<QPushButton*, QStringList>& metinler)
        : QObject(sira), sira_(sira), metinler_(metinler)
    {
        tazele();
        ertele();
    }

protected:
    bool eventFilter(QObject*, QEvent* olay) override
    {
        // These events can change the room or the width a button needs. The filter only schedules
        // a pass and returns false, so the event still reaches its widget.
        switch (olay->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::StyleChange:
        case QEvent::LayoutRequest:
            ertele();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Read from the layout each time, so buttons added later are found. Spacers and nested layouts
    // have no widget and are skipped.
    QList<QPushButton*> dugmeler() const
    {
        QList<QPushButton*> l;
        for (int i = 0; i < sira_->count(); ++i)
            if (auto* d = qobject_cast<QPushButton*>(sira_->itemAt(i)->widget()))
                l << d;
        return l;
    }

    // The widget the row is laid out in (known once the row is added to a layout) and the
    // buttons added to the row since are watched; the buttons are marked.
    void tazele()
    {
        // A nested layout has no parent widget until its outer layout is installed on one, so this
        // is tried again in each pass. If the parent changes, the filter moves along with it.
        if (QWidget* ust = sira_->parentWidget(); ust && ust != ust_) {
            if (ust_)
                ust_->removeEventFilter(this);
            ust_ = ust;
            ust->installEventFilter(this);
        }
        for (QPushButton* d : dugmeler()) {
            // A button is set up once only, because its minimum width is overwritten by uygula()
            // afterwards.
            if (bilinen_.contains(d))
                continue;
            bilinen_ << d;
            // Applies the style sheet first, so that the font size set there is the one read on
            // the next line.
            d->ensurePolished();
            dugme_sigdir::ilk_piksel(d);
            d->setProperty(dugme_sigdir::SIRADA_OZELLIGI, true);
            // Saves the button's own minimum. Read after a pass, minimumWidth() would be the width
            // of that pass, and the button could not become narrower again.
            d->setProperty("siradaEnAz", d->minimumWidth());
            // Buttons from buyuk_dugme() already carry this filter. Qt moves a filter that is
            // installed again instead of calling it twice, so this is harmless for them and needed
            // for the others.
            d->installEventFilter(satirli_metin());
            d->installEventFilter(this);
        }
    }

    // Joins a burst of events into one pass, run once control is back in the event loop and the
    // layout has had the chance to set its geometry. The timer is bound to this object, so nothing
    // runs after its deletion.
    void ertele()
    {
        if (bekliyor_)
            return;
        bekliyor_ = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the pass, so that events caused by the pass itself can schedule
            // another one.
            bekliyor_ = false;
            uygula();
        });
    }

    // Room a button needs for its texts at `piksel`, its padding and border included.
    int gereken(QPushButton* d, int piksel) const
    {
        QFont f = dugme_sigdir::olcu_yazisi(d);
        f.setPixelSize(piksel);
        const QFontMetrics olcu(f);
        // Measuring all the texts a button may show keeps the row's size steady when the text
        // changes. Without a list, the current text counts.
        QStringList metinler = metinler_.value(d);
        if (metinler.isEmpty())
            metinler << d->text();
        int en_genis = 0;
        for (const QString& m : std::as_const(metinler))
            en_genis = std::max(en_genis, olcu.size(Qt::TextShowMnemonic, gosterilebilir(m, f)).width());
        // Finds padding and border by asking the style for the content of a trial button 1000
        // pixels wide. With 22 pixels of padding on both sides the content is 956 wide, which
        // leaves 44 for the edges.
        QStyleOptionButton o = secenek(d);
        o.rect = QRect(0, 0, 1000, std::max(1, d->height()));
        const int kenar = 1000 - d->style()->subElementRect(QStyle::SE_PushButtonContents, &o, d).width();
        // The ink of a bold last letter reaches a pixel past its advance.
        return en_genis + kenar + 2;
    }

    // Looks for the largest font size at which all visible buttons fit side by side, then writes
    // that size and the matching minimum widths to each of them.
    void uygula()
    {
        tazele();
        QList<QPushButton*> gorunen;
        // isHidden() is true only for a button hidden explicitly. isVisible() would be false for
        // all of them until the window is shown, and the row could not be measured before that.
        for (QPushButton* d : dugmeler())
            if (!d->isHidden())
                gorunen << d;
        // A width of 0 means the row is not laid out yet; a later Resize or Show event brings the
        // next pass.
        const int oda = sira_->geometry().width();
        if (gorunen.isEmpty() || oda <= 0)
            return;
        // What the row holds besides its buttons: margins, gaps and other widgets.
        const QMargins kenar = sira_->contentsMargins();
        int sabit = kenar.left() + kenar.right() + std::max(0, sira_->spacing()) * int(gorunen.size() - 1);
        for (int i = 0; i < sira_->count(); ++i) {
            QWidget* w = sira_->itemAt(i)->widget();
            // Each visible widget that is not a button takes its minimum width and one more gap.
            if (w && !w->isHidden() && !gorunen.contains(qobject_cast<QPushButton*>(w)))
                sabit += w->minimumSizeHint().width() + std::max(0, sira_->spacing());
        }
        int ust = GOVDE_PIKSEL;
        for (QPushButton* d : std::as_const(gorunen))
            ust = std::max(ust, dugme_sigdir::ilk_piksel(d));
        int secilen = 0;
        // Goes down one pixel at a time and stops at the first size that fits. With room for 500,
        // a gap of 12 and buttons needing 260 and 240 at 19 pixels, the sum is 512 and too wide;
        // at 18 pixels they need 248 and 230, the sum is 490, and 18 is chosen.
        for (int p = ust; p >= GOVDE_PIKSEL && !secilen; --p) {
            int toplam = sabit;
            for (QPushButton* d : std::as_const(gorunen))
                toplam += std::max(d->property("siradaEnAz").toInt(), gereken(d, p));
            if (toplam <= oda)
                secilen = p;
        }
        // When no size fits, secilen is still 0: each button gets its own minimum width and the
        // size GOVDE_PIKSEL, and dugme_metni_duzeni() shortens a text that is still too long.
        for (QPushButton* d : std::as_const(gorunen)) {
            const int en_az = d->property("siradaEnAz").toInt();
            const int genislik = secilen ? std::max(en_az, gereken(d, secilen)) : en_az;
            // A new minimum makes the layout work again and leads to another pass, so it is
            // written only when it differs.
            if (d->minimumWidth() != genislik)
                d->setMinimumWidth(genislik);
            dugme_sigdir::boyutu_yaz(d, secilen ? secilen : GOVDE_PIKSEL);
        }
    }

    QBoxLayout* sira_;
    QHash<QPushButton*, QStringList> metinler_;
    // Guarded pointers: a deleted button leaves a null entry, so a new button that happens to get
    // the same address is not mistaken for one already set up.
    QList<QPointer<QPushButton>> bilinen_;
    QPointer<QWidget> ust_;
    bool bekliyor_ = false;
};

} // namespace tuslar_ic

// Decides how a text is shown without drawing anything. kendi_cizer stays false when the style can
// draw the button as it is. A button outside a row keeps one line at its own size if that fits,
// else wraps with a falling size, and is shortened only at the smallest size.
DugmeMetniDuzeni dugme_metni_duzeni(const QPushButton* d)
{
    DugmeMetniDuzeni duzen;
    duzen.yazi = d->font();
    if (d->text().isEmpty())
        return duzen;
    // A button of a row: one line in the row's size, shortened when even that is too long.
    if (d->property(dugme_sigdir::SIRADA_OZELLIGI).toBool()) {
        const QStyleOptionButton o = tuslar_ic::secenek(d);
        const QRect ic = d->style()->subElementRect(QStyle::SE_PushButtonContents, &o, d);
        const QFontMetrics olcu(duzen.yazi);
        // A content width of 0 or less means the button has no usable size yet, so there is
        // nothing to shorten against.
        if (ic.width() <= 0 || olcu.size(Qt::TextShowMnemonic, d->text()).width() <= ic.width())
            return duzen;
        duzen.kendi_cizer = true;
        duzen.kisaltildi = true;
        duzen.satirlar = QStringList{olcu.elidedText(d->text().simplified(), Qt::ElideRight, ic.width())};
        return duzen;
    }
    // The button's own size: the button fitter may have drawn it smaller already.
    int tepe = d->property("ilkPiksel").toInt();
    // The property reads as 0 when it was not set. QFontInfo gives the size in pixels even for a
    // font set in points, where QFont::pixelSize() returns -1.
    if (tepe <= 0)
        tepe = QFontInfo(d->font()).pixelSize();
    QFont f = d->font();
    f.setPixelSize(tepe);
    const QStyleOptionButton o = tuslar_ic::secenek(d);
    const QRect ic = d->style()->subElementRect(QStyle::SE_PushButtonContents, &o, d);
    if (ic.width() <= 0 || QFontMetrics(f).horizontalAdvance(d->text()) <= ic.width()) {
        duzen.yazi = f;
        return duzen;
    }
    duzen.kendi_cizer = true;
    // The first size that passes is the largest one. One line is accepted even in a box lower than
    // the font: with a content height of 20 and a line height of 24, one line passes against the
    // limit of 24, while two lines need 48 and do not.
    for (int p = tepe; p >= tuslar_ic::EN_KUCUK_PIKSEL; --p) {
        f.setPixelSize(p);
        const QFontMetrics olcu(f);
        const auto satirlar = tuslar_ic::sar(d->text(), olcu, ic.width());
        if (satirlar && olcu.height() * int(satirlar->size()) <= std::max(ic.height(), olcu.height())) {
            duzen.yazi = f;
            duzen.satirlar = *satirlar;
            return duzen;
        }
    }
    // No size was small enough, usually because of one long word: the text becomes a single line
    // ending in an ellipsis.
    f.setPixelSize(tuslar_ic::EN_KUCUK_PIKSEL);
    duzen.yazi = f;
    duzen.satirlar = QStringList{QFontMetrics(f).elidedText(d->text().simplified(), Qt::ElideRight, ic.width())};
    duzen.kisaltildi = true;
    return duzen;
}

// The layout owns the new object, so the caller has nothing to keep or delete. Call it once per
// row: a second object could take the widths set by the first for the buttons' own minimums. A
// null layout is ignored.
void tek_boyda(QBoxLayout* sira, const QHash<QPushButton*, QStringList>& metinler)
{
    if (sira)
        new tuslar_ic::TekBoy(sira, metinler);
}

// Replaces full-width characters that the font lacks by their ASCII counterparts, which lie 0xFEE0
// lower: U+FF0B becomes 0x2B, the plus sign. Other characters stay as they are, even when the font
// lacks them.
QString gosterilebilir(const QString& metin, const QFont& yazi)
{
    const QFontMetrics olcu(yazi);
    QString sonuc;
    // Walks over whole code points, so that an emoji stored as two UTF-16 units is not split.
    for (const char32_t c : metin.toUcs4()) {
        if (c >= 0xFF01 && c <= 0xFF5E && !olcu.inFontUcs4(c))
            sonuc += QChar(char16_t(c - 0xFEE0));
        else
            sonuc += QString::fromUcs4(&c, 1);
    }
    return sonuc;
}

QPushButton* buyuk_dugme(const QString& metin, const QString& yazi_rengi, const QString& zemin, int yukseklik,
                         QWidget* ebeveyn)
{
    auto* d = new QPushButton(ebeveyn);
    d->setText(gosterilebilir(metin, d->font()));
    d->setMinimumHeight(yukseklik);
    d->setCursor(Qt::PointingHandCursor);
    // The parameters come as text colour, then background, but the style sheet has the background
    // as %1, hence the swapped order in arg().
    d->setStyleSheet(QStringLiteral(
                         "QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                         " font-size: 19px; font-weight: 700; padding: 10px 22px; }"
                         "QPushButton:pressed { background: %1; }"
                         "QPushButton:disabled { background: #d6d4cc; color: #ffffff; }")
                         .arg(zemin, yazi_rengi));
    // A narrow share on a small till: the text goes onto a second line rather than shrink.
    d->installEventFilter(tuslar_ic::satirli_metin());
    return d;
}

QPushButton* simge_dugmesi(const QString& glif, const QString& ipucu, QWidget* ebeveyn, bool koyu_zemin)
{
    auto* d = new QPushButton(ebeveyn);
    d->setFixedSize(48, 48);
    d->setIconSize(QSize(22, 22));
    d->setIcon(ikon(glif, koyu_zemin ? QColor(0xff, 0xff, 0xff) : QColor(LACIVERT), 22));
    d->setToolTip(ipucu);
    d->setCursor(Qt::PointingHandCursor);
    const QString taban = koyu_zemin ? QStringLiteral("255,255,255") : QStringLiteral("18,53,91");
    // Opacity at rest, under the pointer and while pressed. On a dark ground that makes white at
    // 0.12, 0.22 and 0.3; the first arg() below fills %1 in all three rules, and the next three
    // fill %2 to %4.
    const double a[3] = {koyu_zemin ? 0.12 : 0.06, koyu_zemin ? 0.22 : 0.12, koyu_zemin ? 0.30 : 0.18};
    d->setStyleSheet(QStringLiteral("QPushButton { background: rgba(%1,%2); border: none; border-radius: 14px; }"
                                    "QPushButton:hover { background: rgba(%1,%3); }"
                                    "QPushButton:pressed { background: rgba(%1,%4); }")
                         .arg(taban)
                         .arg(a[0])
                         .arg(a[1])
                         .arg(a[2]));
    tema::ikon_dugmesi(d);
    return d;
}

} // namespace tuslar

// --- PinGosterge -------------------------------------------------------------------------

PinGosterge::PinGosterge(int kutu_sayisi, QWidget* ebeveyn) : QWidget(ebeveyn)
{
    auto* sira = new QHBoxLayout(this);
    sira->setContentsMargins(0, 0, 0, 0);
    sira->setSpacing(12);
    // A negative count gives no boxes.
    for (int i = 0; i < std::max(0, kutu_sayisi); ++i) {
        auto* k = new QLabel(this);
        k->setFixedSize(58, 64);
        k->setAlignment(Qt::AlignCenter);
        sira->addWidget(k);
        kutular_ << k;
    }
    // Gives the new boxes their first style, since they have none until ayarla() has run.
    ayarla(0);
}

// Takes only the number of digits entered, not the digits themselves. The number is clamped to the
// boxes: with four of them, 6 fills four and -1 fills none.
void PinGosterge::ayarla(int dolu)
{
    dolu_ = std::clamp(dolu, 0, int(kutular_.size()));
    for (int i = 0; i < kutular_.size(); ++i) {
        const bool d = i < dolu_;
        kutular_[i]->setText(d ? QStringLiteral("●") : QString());
        kutular_[i]->setStyleSheet(QStringLiteral("QLabel { background: rgba(255,255,255,0.72); border: 2px solid %1;"
                                                  " border-radius: 14px; font-size: 26px; color: %2; }")
                                       .arg(d ? tuslar::YESIL : QStringLiteral("#dfe4ea"), tuslar::LACIVERT));
    }
}

// --- SayiTusTakimi -----------------------------------------------------------------------

SayiTusTakimi::SayiTusTakimi(QWidget* ebeveyn, int boy, int aralik, bool yari_saydam) : QWidget(ebeveyn)
{
    // A digit pad reads 1, 2, 3 from the left in every language, as a phone's and a till's do;
    // a right-to-left layout would mirror its columns.
    setLayoutDirection(Qt::LeftToRight);
    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(aralik);
    // Radius and font sizes follow the key size, with lower limits for small pads. Keys of 78
    // pixels get a radius of 13, digits of 28 pixels and function keys of 23.
    const int yaricap = std::max(12, boy / 6);
    const QString rakam_stili =
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: %3px;"
                       " font-size: %4px; font-weight: 600; color: %5; }"
                       "QPushButton:hover { background: rgba(242,247,252,0.92); border-color: #b9d3e8; }"
                       "QPushButton:pressed { background: #dcebfa; }")
            .arg(yari_saydam ? QStringLiteral("rgba(255,255,255,0.72)") : QStringLiteral("#fbfcfd"),
                 yari_saydam ? QStringLiteral("rgba(210,220,230,0.85)") : QStringLiteral("#dfe4ea"))
            .arg(yaricap)
            .arg(std::max(20, int(0.36 * boy)))
            .arg(tuslar::LACIVERT);
    const auto islev_stili = [&](const QString& renk) {
        return QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: %3px;"
                              " font-size: %4px; font-weight: 700; color: %5; }"
                              "QPushButton:hover { background: rgba(233,231,224,0.92); }"
                              "QPushButton:pressed { background: #e2e0d9; }")
            .arg(yari_saydam ? QStringLiteral("rgba(241,240,236,0.72)") : QStringLiteral("#f1f0ec"),
                 yari_saydam ? QStringLiteral("rgba(220,216,205,0.85)") : QStringLiteral("#e2e0d9"))
            .arg(yaricap)
            .arg(std::max(18, int(0.3 * boy)))
            .arg(renk);
    };
    const QStringList duzen{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                            QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                            QStringLiteral("C"), QStringLiteral("0"), QStringLiteral("←")};
    for (int i = 0; i < duzen.size(); ++i) {
        const QString m = duzen[i];
        QPushButton* d = tuslar::tuslar_ic::tus_yap(m, this);
        d->setFixedSize(boy, boy);
        if (m == QLatin1String("C")) {
            d->setStyleSheet(islev_stili(tuslar::KIRMIZI));
            connect(d, &QPushButton::clicked, this, &SayiTusTakimi::temizlendi);
        } else if (m == QStringLiteral("←")) {
            d->setStyleSheet(islev_stili(tuslar::GRI));
            connect(d, &QPushButton::clicked, this, &SayiTusTakimi::silindi);
        } else {
            d->setStyleSheet(rakam_stili);
            // The digit is captured by copy, because the loop variable is gone by the time the key
            // is pressed.
            connect(d, &QPushButton::clicked, this, [this, m] { emit basildi(m); });
        }
        tema::ikon_dugmesi(d);
        // Three keys to a row: the 0 at index 10 lands in row 3, column 1, between C and the
        // arrow.
        izgara->addWidget(d, i / 3, i % 3);
        tuslar_ << d;
    }
}

// Finds a key by its exact caption and returns null when there is none.
QPushButton* SayiTusTakimi::tus(const QString& metin) const
{
    for (QPushButton* d : tuslar_)
        if (d->text() == metin)
            return d;
    return nullptr;
}

// --- SayiGirisPenceresi ------------------------------------------------------------------

SayiGirisPenceresi::SayiGirisPenceresi(const QString& baslik, const QString& simdiki, bool ondalikli,
                                       const QString& birim, QWidget* ebeveyn, int azami_ondalik)
    : QDialog(ebeveyn), ondalikli_(ondalikli && azami_ondalik != 0), azami_ondalik_(ondalikli_ ? azami_ondalik : 0)
{
    setWindowTitle(baslik);
    setObjectName(QStringLiteral("sayiGirisi"));
    setStyleSheet(QStringLiteral("QDialog#sayiGirisi { background: %1; }").arg(tuslar::ACIK_ZEMIN));
    setMinimumWidth(420);
    // The dialog itself takes the keyboard focus, and its keys and buttons take none, so physical
    // keys arrive at keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    // deger_ holds the number without grouping dots, so that digits can be appended and cut off at
    // its end: 1.250,5 is kept as 1250,5. azami_ondalik_ is 0 for a whole-number field and
    // negative for no cap. A starting text that cannot be read leaves deger_ empty.
    if (const auto d = girdi_oku(simdiki)) {
        deger_ = sayi_yaz(*d, azami_ondalik_ >= 0 ? azami_ondalik_ : 3);
        deger_.remove(QLatin1Char('.'));
        if (!ondalikli_ && deger_.contains(QLatin1Char(',')))
            deger_ = sayi_yaz(*d, 0).remove(QLatin1Char('.'));
    }

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(20, 18, 20, 18);
    duzen->setSpacing(14);
    auto* b = new QLabel(baslik, this);
    b->setAlignment(Qt::AlignCenter);
    b->setWordWrap(true);
    b->setStyleSheet(QStringLiteral("font-size: 19px; font-weight: 700; color: %1;").arg(tuslar::LACIVERT));
    duzen->addWidget(b);

    ekran_ = new QLabel(this);
    ekran_->setObjectName(QStringLiteral("sayiEkrani"));
    ekran_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ekran_->setMinimumHeight(84);
    ekran_->setStyleSheet(QStringLiteral("QLabel { background: #ffffff; border: 3px solid #dfe4ea; border-radius: 14px;"
                                         " font-size: 38px; color: %1; padding: 4px 18px; }")
                              .arg(tuslar::LACIVERT));
    duzen->addWidget(ekran_);
    if (!birim.isEmpty()) {
        auto* bl = new QLabel(birim, this);
        bl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bl->setStyleSheet(QStringLiteral("color: #888780; font-size: 14px;"));
        duzen->addWidget(bl);
    }

    tus_takimi = new SayiTusTakimi(this, 78, 12, false);
    duzen->addWidget(tus_takimi, 0, Qt::AlignHCenter);
    connect(tus_takimi, &SayiTusTakimi::basildi, this, &SayiGirisPenceresi::rakam_ekle);
    connect(tus_takimi, &SayiTusTakimi::silindi, this, &SayiGirisPenceresi::sil);
    connect(tus_takimi, &SayiTusTakimi::temizlendi, this, &SayiGirisPenceresi::temizle);

    if (ondalikli_) {
        virgul_dugmesi = tuslar::tuslar_ic::tus_yap(C("Virgül  ,"), this);
        virgul_dugmesi->setFixedHeight(56);
        virgul_dugmesi->setStyleSheet(tuslar::DUGME_STILI);
        connect(virgul_dugmesi, &QPushButton::clicked, this, &SayiGirisPenceresi::virgul_ekle);
        duzen->addWidget(virgul_dugmesi);
    }

    auto* alt = new QHBoxLayout;
    alt->setSpacing(12);
    vazgec_dugmesi = tuslar::buyuk_dugme(C("Vazgeç"), QStringLiteral("#444441"), QStringLiteral("#e2e0d9"), 58, this);
    tamam_dugmesi = tuslar::buyuk_dugme(C("Tamam"), QStringLiteral("#ffffff"), tuslar::YESIL, 58, this);
    for (QPushButton* d : {vazgec_dugmesi, tamam_dugmesi}) {
        d->setFixedHeight(58);
        d->setFocusPolicy(Qt::NoFocus);
        d->setAutoDefault(false);
    }
    connect(vazgec_dugmesi, &QPushButton::clicked, this, &QDialog::reject);
    connect(tamam_dugmesi, &QPushButton::clicked, this, &QDialog::accept);
    alt->addWidget(vazgec_dugmesi, 1);
    alt->addWidget(tamam_dugmesi, 2);
    tuslar::tek_boyda(alt);
    duzen->addLayout(alt);

    olcek::pencereyi_sinirla(this);
    // Shows the starting value, or 0 when there is none.
    yenile();
}

// Blocks until the dialog closes. Cancelling gives nothing rather than a text, so a caller can
// tell it from a confirmed entry.
std::optional<QString> SayiGirisPenceresi::al(const QString& baslik, const QString& simdiki, bool ondalikli,
                                              const QString& birim, QWidget* ebeveyn, int azami_ondalik)
{
    SayiGirisPenceresi p(baslik, simdiki, ondalikli, birim, ebeveyn, azami_ondalik);
    if (p.exec() != QDialog::Accepted)
        return std::nullopt;
    return p.metin().trimmed();
}

QString SayiGirisPenceresi::gosterim_metni(const QString& ham)
{
    if (ham.isEmpty())
        return QStringLiteral("0");
    // Grouped as every number field groups; a sign or comma typed first shows a 0 after
    // the sign, as a number has one.
    QString g = grupla(ham);
    // bas is the index where the digits begin: 1 after a minus sign, otherwise 0. For -,5 the zero
    // goes in at index 1 and the display reads -0,5.
    const int bas = g.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (g.size() == bas || g.at(bas) == QLatin1Char(','))
        g.insert(bas, QLatin1Char('0'));
    return g;
}

QString SayiGirisPenceresi::gosterim() const
{
    return ekran_->text();
}

void SayiGirisPenceresi::rakam_ekle(const QString& rakam)
{
    // A field that holds fewer decimals than typed would keep a value the display never
    // showed: the digit beyond the cap is not taken.
    const qsizetype virgul = deger_.indexOf(QLatin1Char(','));
    // With a cap of 2 and 12,34 entered, the length is 5 and the comma is at 2, so 5 - 2 - 1 = 2
    // decimals are there and a further digit is ignored. Digits before the comma are not limited
    // here, and a negative cap switches the test off.
    if (virgul >= 0 && azami_ondalik_ >= 0 && deger_.size() - virgul - 1 >= azami_ondalik_)
        return;
    deger_ += rakam;
    yenile();
}

void SayiGirisPenceresi::virgul_ekle()
{
    // The field type is tested although a whole-number dialog has no comma button, because the
    // physical comma and dot keys come here too. A second comma is ignored.
    if (!ondalikli_ || deger_.contains(QLatin1Char(',')))
        return;
    // A comma typed first is stored as 0, so that the value does not begin with a comma.
    deger_ += deger_.isEmpty() ? QStringLiteral("0,") : QStringLiteral(",");
    yenile();
}

// Cuts off the last character, which may be the comma; after that a new comma is accepted. On an
// empty value nothing happens.
void SayiGirisPenceresi::sil()
{
    deger_.chop(1);
    yenile();
}

void SayiGirisPenceresi::temizle()
{
    deger_.clear();
    yenile();
}

// The label only mirrors deger_, so this has to follow each change of it.
void SayiGirisPenceresi::yenile()
{
    ekran_->setText(gosterim_metni(deger_));
}

void SayiGirisPenceresi::keyPressEvent(QKeyEvent* olay)
{
    const int k = olay->key();
    // Key combinations go to the base class and type nothing. Shift and the keypad flag are not in
    // the mask, so digits from a numeric keypad are accepted.
    if (olay->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QDialog::keyPressEvent(olay);
        return;
    }
    // Enter confirms, whatever has focus.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        accept();
        return;
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // The key codes for 0 to 9 follow each other, so the distance from Key_0 is the digit:
        // Key_7 gives the character 7.
        rakam_ekle(QString(QChar(u'0' + (k - Qt::Key_0))));
        return;
    }
    // Both keys enter the decimal comma, so it does not matter which of the two a keypad sends.
    if (k == Qt::Key_Comma || k == Qt::Key_Period) {
        virgul_ekle();
        return;
    }
    if (k == Qt::Key_Backspace) {
        sil();
        return;
    }
    // What is left goes to QDialog, where Escape cancels the dialog.
    QDialog::keyPressEvent(olay);
}

// --- EkranKlavyesi -----------------------------------------------------------------------

EkranKlavyesi::EkranKlavyesi(const QString& baslik, const QString& simdiki, QWidget* ebeveyn)
    : QDialog(ebeveyn), dil_(ceviri::kayitli_dil())
{
    setWindowTitle(baslik);
    setObjectName(QStringLiteral("ekranKlavyesi"));
    setStyleSheet(QStringLiteral("QDialog#ekranKlavyesi { background: %1; }").arg(tuslar::ACIK_ZEMIN));
    setMinimumWidth(760);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(18, 16, 18, 16);
    duzen->setSpacing(12);
    auto* b = new QLabel(baslik, this);
    b->setWordWrap(true);
    b->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: %1;").arg(tuslar::LACIVERT));
    duzen->addWidget(b);

    alan = new QLineEdit(simdiki, this);
    alan->setMinimumHeight(58);
    alan->setStyleSheet(QStringLiteral("QLineEdit { font-size: 24px; padding: 8px 14px; border: 2px solid #cfd6dd;"
                                       " border-radius: 10px; background: #ffffff; }"));
    duzen->addWidget(alan);

    satirlar_ = new QWidget(this);
    duzen->addWidget(satirlar_);

    alt_sira_ = new QHBoxLayout;
    alt_sira_->setSpacing(8);
    bosluk_dugmesi = tuslar::tuslar_ic::tus_yap(C("Boşluk"), this);
    sil_dugmesi = tuslar::tuslar_ic::tus_yap(C("← Sil"), this);
    temizle_dugmesi = tuslar::tuslar_ic::tus_yap(C("Temizle"), this);
    alt_sira_->addWidget(bosluk_dugmesi, 3);
    alt_sira_->addWidget(sil_dugmesi, 1);
    alt_sira_->addWidget(temizle_dugmesi, 1);
    for (QPushButton* d : {bosluk_dugmesi, sil_dugmesi, temizle_dugmesi}) {
        d->setFixedHeight(56);
        d->setStyleSheet(tuslar::DUGME_STILI);
    }
    // The keys take no focus, so the field keeps its cursor, and insert() writes there, replacing
    // a selection if there is one.
    connect(bosluk_dugmesi, &QPushButton::clicked, this, [this] { alan->insert(QStringLiteral(" ")); });
    connect(sil_dugmesi, &QPushButton::clicked, this, [this] { alan->backspace(); });
    connect(temizle_dugmesi, &QPushButton::clicked, this, [this] { alan->clear(); });
    // The alphabet toggle joins the row later; it is measured with it.
    tuslar::tek_boyda(alt_sira_);
    duzen->addLayout(alt_sira_);

    auto* son = new QHBoxLayout;
    son->setSpacing(12);
    vazgec_dugmesi = tuslar::buyuk_dugme(C("Vazgeç"), QStringLiteral("#444441"), QStringLiteral("#e2e0d9"), 64, this);
    tamam_dugmesi = tuslar::buyuk_dugme(C("Tamam"), QStringLiteral("#ffffff"), tuslar::YESIL, 64, this);
    for (QPushButton* d : {vazgec_dugmesi, tamam_dugmesi}) {
        d->setFixedHeight(64);
        d->setFocusPolicy(Qt::NoFocus);
        d->setAutoDefault(false);
    }
    connect(vazgec_dugmesi, &QPushButton::clicked, this, &QDialog::reject);
    connect(tamam_dugmesi, &QPushButton::clicked, this, &QDialog::accept);
    son->addWidget(vazgec_dugmesi, 1);
    son->addWidget(tamam_dugmesi, 2);
    tuslar::tek_boyda(son);
    duzen->addLayout(son);

    // Fills satirlar_ and may add the alphabet toggle to alt_sira_, so both have to exist by now.
    satirlari_kur();
    // Installed before setFocus(), so that the first focus event already passes through
    // eventFilter().
    alan->installEventFilter(this);
    alan->setFocus();
    olcek::pencereyi_sinirla(this);
}

// Returns to the new language's own alphabet, even if Latin letters were showing. The text typed
// so far stays.
void EkranKlavyesi::dili_ayarla(const QString& dil_kodu)
{
    dil_ = dil_kodu;
    latin_ = false;
    satirlari_kur();
}

// Builds the keys anew from dil_ and latin_: the digits first, then the letters, then the
// language's extra letters unless the Latin alphabet is showing.
void EkranKlavyesi::satirlari_kur()
{
    // Immediate deletion works because none of these keys starts a rebuild: theirs only insert
    // text, and the alphabet toggle is not in tuslar_. The list is cleared at once so that tus()
    // finds no deleted key.
    qDeleteAll(tuslar_);
    tuslar_.clear();
    // A widget holds one layout at a time, so the old grid has to go before a new one can be
    // installed on satirlar_.
    delete izgara_;
    izgara_ = new QGridLayout(satirlar_);
    izgara_->setContentsMargins(0, 0, 0, 0);
    izgara_->setSpacing(6);

    const QString abece = latin_ ? klavye_duzeni::LATIN_YEDEK : klavye_duzeni::harfler(dil_);
    // Ten keys to a row is tied to the ten stretched columns and to the 9 - i below; change them
    // together.
    harf_satirlari_ = klavye_duzeni::satirlara_bol(abece, 10);
    if (!latin_)
        harf_satirlari_ += klavye_duzeni::satirlara_bol(klavye_duzeni::ek_harfler(dil_), 10);
    const QStringList satirlar = QStringList{klavye_duzeni::RAKAMLAR} + harf_satirlari_;
    // The grid mirrors its columns in a right-to-left window: a row of a script written from
    // the right reads from the right there, the digits and Latin letters keep reading from the
    // left (and a short row of them stays at the left, under its first letters).
    const bool aynali = satirlar_->isRightToLeft();
    for (int s = 0; s < satirlar.size(); ++s) {
        const bool soldan = aynali && !satirlar[s].isRightToLeft();
        for (int i = 0; i < satirlar[s].size(); ++i) {
            // One key is one UTF-16 unit, so the alphabets can hold only characters that fit in a
            // single unit.
            const QString karakter = satirlar[s].mid(i, 1);
            QPushButton* d = tuslar::tuslar_ic::tus_yap(karakter, satirlar_);
            d->setMinimumSize(52, 56);
            d->setStyleSheet(tuslar::DUGME_STILI);
            connect(d, &QPushButton::clicked, this, [this, karakter] { alan->insert(karakter); });
            // In a mirrored grid column 9 is the leftmost, so the first digit, with i at 0, goes
            // to column 9 and the row reads from the left.
            izgara_->addWidget(d, s, soldan ? 9 - i : i);
            tuslar_ << d;
        }
    }
    // Equal columns: a short last row keeps its keys at the start, under the others.
    for (int i = 0; i < 10; ++i)
        izgara_->setColumnStretch(i, 1);

    if (klavye_duzeni::latin_mi(dil_)) {
        delete alfabe_dugmesi;
        // Set to null because the next rebuild tests this pointer to decide whether a toggle has
        // to be made.
        alfabe_dugmesi = nullptr;
    } else {
        if (!alfabe_dugmesi) {
            alfabe_dugmesi = tuslar::tuslar_ic::tus_yap(QString(), this);
            alfabe_dugmesi->setFixedHeight(56);
            alfabe_dugmesi->setStyleSheet(tuslar::DUGME_STILI);
            connect(alfabe_dugmesi, &QPushButton::clicked, this, &EkranKlavyesi::alfabe_degistir);
            alt_sira_->addWidget(alfabe_dugmesi, 1);
        }
        // The caption names what a press brings: the first three letters of the language's
        // alphabet while Latin shows, ABC otherwise.
        alfabe_dugmesi->setText(latin_ ? klavye_duzeni::harfler(dil_).left(3) : QStringLiteral("ABC"));
    }
}

// The toggle exists only for languages not written in Latin, and dil_ does not change here, so the
// rebuild does not delete the button whose click is being handled.
void EkranKlavyesi::alfabe_degistir()
{
    latin_ = !latin_;
    satirlari_kur();
}

QStringList EkranKlavyesi::harf_satirlari() const
{
    return harf_satirlari_;
}

// Searches the digits and letters showing now; space, delete, clear and the toggle are not in this
// list. The pointer is valid until the next rebuild.
QPushButton* EkranKlavyesi::tus(const QString& karakter) const
{
    for (QPushButton* d : tuslar_)
        if (d->text() == karakter)
            return d;
    return nullptr;
}

// Spaces at both ends are dropped, so an entry of spaces alone comes back empty.
QString EkranKlavyesi::metin() const
{
    return alan->text().trimmed();
}

std::optional<QString> EkranKlavyesi::al(const QString& baslik, const QString& simdiki, QWidget* ebeveyn)
{
    EkranKlavyesi k(baslik, simdiki, ebeveyn);
    if (k.exec() != QDialog::Accepted)
        return std::nullopt;
    return k.metin();
}

bool EkranKlavyesi::eventFilter(QObject* nesne, QEvent* olay)
{
    // Focus that comes with the window selects the whole text, which the first key would
    // then replace; the keys add to the current text instead.
    if (nesne == alan && olay->type() == QEvent::FocusIn) {
        // The direct call does not pass through event filters, so this does not run again for the
        // same event. The field handles the focus first, then the selection is dropped and the
        // cursor put at the end; returning true keeps the field from handling the event twice.
        alan->event(olay);
        alan->deselect();
        alan->end(false);
        return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

void EkranKlavyesi::keyPressEvent(QKeyEvent* olay)
{
    const int k = olay->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter)
        && !(olay->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Called directly, because no button here is a default button that Enter could press.
        // Other keys go on to QDialog, where Escape cancels.
        accept();
        return;
    }
    QDialog::keyPressEvent(olay);
}
