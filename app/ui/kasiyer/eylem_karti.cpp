/*
 * Builds a coloured button out of three stacked labels and keeps its title as large as its width
 * allows. The constructor lays out the labels and styles; the title's final size is settled only
 * in the resize event, once a width is known. Each resize stores what the card itself could take,
 * then draws the smallest stored size on every card of its group. Grouped cards therefore read and
 * restyle one another.
 */
#include "kasiyer/eylem_karti.h"

#include "kasiyer/tuslar.h"

#include <QColor>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

QString EylemKarti::gosterilebilir(const QString& simge, const QFont& yazi)
{
    return tuslar::gosterilebilir(simge, yazi);
}

// Tries sizes from 26 down and stops at the first where the widest single word fits `oda`. 18 is
// returned unmeasured, so a word may still be too wide there. If widths scale evenly, a 300 px
// word at 26 needs about 254 at 22 and 242 at 21, so a room of 250 gives 21.
int EylemKarti::baslik_pikseli(const QString& baslik, const QFont& yazi, int oda)
{
    // Measured in bold because the title is drawn at weight 700; a lighter font would give widths
    // that are too small.
    QFont f = yazi;
    f.setWeight(QFont::Bold);
    int piksel = 26;
    for (; piksel > 18; --piksel) {
        f.setPixelSize(piksel);
        const QFontMetrics olcu(f);
        int en_genis = 0;
        for (const QString& sozcuk : baslik.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            en_genis = std::max(en_genis, olcu.horizontalAdvance(sozcuk));
        if (en_genis <= oda)
            break;
    }
    return piksel;
}

void EylemKarti::ayni_boyda(const QList<EylemKarti*>& kartlar)
{
    for (EylemKarti* k : kartlar) {
        // Each card's list includes itself and replaces any earlier group. Nothing is redrawn
        // here: the shared size is applied at the next resize of a member.
        k->grup_.clear();
        for (EylemKarti* o : kartlar)
            k->grup_ << o;
    }
}

void EylemKarti::resizeEvent(QResizeEvent* olay)
{
    QPushButton::resizeEvent(olay);
    const QMargins kenar = layout()->contentsMargins();
    kendi_pikseli_ = baslik_pikseli(baslik_etiketi->text(), baslik_etiketi->font(), width() - kenar.left() - kenar.right());
    if (grup_.isEmpty()) {
        _basligi_yaz(kendi_pikseli_);
        return;
    }
    // The group's size is the smallest a card of it allows (a card not yet laid out has none).
    int piksel = kendi_pikseli_;
    for (const QPointer<EylemKarti>& k : std::as_const(grup_))
        if (k && k->kendi_pikseli_ > 0)
            piksel = std::min(piksel, k->kendi_pikseli_);
    for (const QPointer<EylemKarti>& k : std::as_const(grup_))
        if (k)
            k->_basligi_yaz(piksel);
}

void EylemKarti::_basligi_yaz(int piksel)
{
    // A group resize reaches every card, so an unchanged size returns before the style sheet is
    // set again. The initial 0 lets the first call through.
    if (piksel == baslik_pikseli_)
        return;
    baslik_pikseli_ = piksel;
    baslik_etiketi->setStyleSheet(
        QStringLiteral("background: transparent; font-size: %1px; font-weight: 700; color: #ffffff;").arg(piksel));
}

QString EylemKarti::_acikla(const QString& renk, int miktar)
{
    // Reads two hex digits at `bas`; unreadable ones count as 0. With 12 added, "#f81020" becomes
    // "#ff1c2c": 248 + 12 is capped at 255.
    const auto kanal = [&](int bas) {
        bool tamam = false;
        const int v = renk.mid(bas, 2).toInt(&tamam, 16);
        return std::clamp((tamam ? v : 0) + miktar, 0, 255);
    };
    return QStringLiteral("#%1%2%3")
        .arg(kanal(1), 2, 16, QLatin1Char('0'))
        .arg(kanal(3), 2, 16, QLatin1Char('0'))
        .arg(kanal(5), 2, 16, QLatin1Char('0'));
}

EylemKarti::EylemKarti(const QString& simge, const QString& baslik, const QString& aciklama, const QString& renk,
                       QWidget* ebeveyn)
    : QPushButton(ebeveyn)
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(EN_AZ_YUKSEKLIK);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 24px; }"
                                 "QPushButton:hover { background: %2; }"
                                 "QPushButton:pressed { background: %3; }")
                      .arg(renk, _acikla(renk, 12), _acikla(renk, -14)));

    auto* duzen = new QVBoxLayout(this);
    // The resize event subtracts the side margins from the title's room: a 300 px card leaves 244.
    duzen->setContentsMargins(28, 26, 28, 26);
    duzen->setSpacing(6);
    const auto etiket = [this](const QString& metin, const QString& stil, const char* ad) {
        auto* e = new QLabel(metin, this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(QStringLiteral("background: transparent; ") + stil);
        // The card takes the press, wherever on it the finger lands.
        e->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        return e;
    };
    simge_etiketi = etiket(simge, QStringLiteral("font-size: 54px; color: rgba(255,255,255,0.92);"), "simge");
    QFont simge_yazisi = simge_etiketi->font();
    // Set by hand to match the style sheet's 54 px, which the label's font need not carry before
    // it is polished.
    simge_yazisi.setPixelSize(54);
    simge_etiketi->setText(gosterilebilir(simge, simge_yazisi));
    duzen->addWidget(simge_etiketi);
    duzen->addStretch(1);
    baslik_etiketi = etiket(baslik, QStringLiteral("font-size: 26px; font-weight: 700; color: #ffffff;"), "baslik");
    // Three cards share a small till's width: a long title goes on to a second line.
    baslik_etiketi->setWordWrap(true);
    duzen->addWidget(baslik_etiketi);
    // The description is read on the card from a step away: the till's body size.
    aciklama_etiketi = etiket(aciklama, QStringLiteral("font-size: %1px; color: rgba(255,255,255,0.75);").arg(tuslar::GOVDE_PIKSEL),
                              "aciklama");
    aciklama_etiketi->setWordWrap(true);
    duzen->addWidget(aciklama_etiketi);

    auto* golge = new QGraphicsDropShadowEffect(this);
    golge->setBlurRadius(26);
    golge->setOffset(0, 8);
    golge->setColor(QColor(18, 53, 91, 60));
    setGraphicsEffect(golge);
}
