/*
 * Builds the card of a tour step in four rows (skip button, title, body, then counter with back
 * and next) and works out the shape of its pointer. The buttons have no behaviour here: the
 * overlay connects their clicks, fills in the texts, sizes and moves the card, and then hands over
 * a side and an offset. That offset is stored as given and clamped only when the triangle is asked
 * for, so it fits the size the card has when painted.
 */
#include "kabuk/tur_balonu.h"

#include "ceviri.h"
#include "kabuk/tur_kaplamasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tur_balonu_ic {

// The bubble's own rules. The next button is drawn as the default button without being
// made one: in a dialog (the lot window) that would take the dialog's own default away.
const char* const STIL = R"(
#turBalonu { background: white; border: 1px solid rgba(18, 53, 91, 46); border-radius: 12px; }
QPushButton#turGec { background: transparent; border: none; color: #97958d; font-size: 12px; padding: 2px 4px; }
QPushButton#turGec:hover { background: transparent; color: #5f5e5a; text-decoration: underline; }
QLabel#turBaslik { font-size: 15px; font-weight: 700; color: #12355B; background: transparent; }
QLabel#turMetin { font-size: 13px; color: #43413c; background: transparent; }
QLabel#turSayac { font-size: 12px; color: #97958d; background: transparent; }
QPushButton#turGeri { background: transparent; border: none; color: #97958d; font-size: 13px; padding: 6px 8px; }
QPushButton#turGeri:hover { background: transparent; color: #5f5e5a; text-decoration: underline; }
QPushButton#turIleri { background: #12355B; color: white; border: none; border-radius: 7px; padding: 8px 18px; font-size: 13px; font-weight: 600; }
QPushButton#turIleri:hover { background: #1b4a7a; }
)";

// The object name `ad` is what the rules in STIL select by, so a name changed in one place must
// change in the other.
QPushButton* dugme(const QString& yazi, const char* ad, bool duz, QWidget* ebeveyn)
{
    auto* d = new QPushButton(yazi, ebeveyn);
    d->setObjectName(QLatin1String(ad));
    d->setFlat(duz);
    // Inside a dialog a push button is auto-default unless told otherwise, and could then answer
    // Enter in place of the dialog's own button.
    d->setAutoDefault(false);
    d->setFocusPolicy(Qt::NoFocus);
    d->setCursor(Qt::PointingHandCursor);
    return d;
}

} // namespace tur_balonu_ic

_Balon::_Balon(QWidget* ebeveyn) : QFrame(ebeveyn)
{
    using namespace tur_balonu_ic;
    setObjectName(QStringLiteral("turBalonu"));
    setFixedWidth(TurKaplamasi::BALON_EN);
    setStyleSheet(QLatin1String(STIL));
    setFocusPolicy(Qt::NoFocus);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 14, 16, 12);
    duzen->setSpacing(8);

    auto* ust = new QHBoxLayout;
    ust->setContentsMargins(0, 0, 0, 0);
    ust->addStretch(1);
    gec_dugmesi = dugme(C("Turu geç  ✕"), "turGec", true, this);
    ust->addWidget(gec_dugmesi);
    duzen->addLayout(ust);

    baslik = new QLabel(this);
    baslik->setObjectName(QStringLiteral("turBaslik"));
    baslik->setTextFormat(Qt::PlainText);
    // Wrapping makes the height depend on the width, which is why the overlay asks for
    // heightForWidth before it places the card.
    baslik->setWordWrap(true);
    duzen->addWidget(baslik);

    metin = new QLabel(this);
    metin->setObjectName(QStringLiteral("turMetin"));
    metin->setTextFormat(Qt::RichText);
    metin->setWordWrap(true);
    duzen->addWidget(metin);

    auto* alt = new QHBoxLayout;
    alt->setContentsMargins(0, 0, 0, 0);
    alt->setSpacing(8);
    sayac = new QLabel(this);
    sayac->setObjectName(QStringLiteral("turSayac"));
    sayac->setTextFormat(Qt::PlainText);
    alt->addWidget(sayac);
    alt->addStretch(1);
    geri_dugmesi = dugme(C("‹ Geri"), "turGeri", true, this);
    ileri_dugmesi = dugme(C("İleri"), "turIleri", false, this);
    alt->addWidget(geri_dugmesi);
    alt->addWidget(ileri_dugmesi);
    duzen->addLayout(alt);
}

// Escaping has to come before the line breaks are put in, or the `<br>` tags would be escaped too:
// "a<b", newline, "c" becomes "a&lt;b<br>c".
void _Balon::metni_yaz(const QString& yazi)
{
    metin_yazisi_ = yazi;
    // Rich text only for the line height; the step's text itself is shown as written.
    QString govde = yazi.toHtmlEscaped();
    govde.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    metin->setText(QStringLiteral("<div style=\"line-height:150%;\">") + govde + QStringLiteral("</div>"));
}

void _Balon::oku_ayarla(OkYonu yon, int ofset)
{
    ok_yonu_ = yon;
    ok_ofseti_ = ofset;
    update();
    // The pointer itself is painted by the overlay, outside this frame.
    if (QWidget* ust = parentWidget())
        ust->update();
}

int _Balon::boyanan_ofset() const
{
    // A pointer on the left or right edge slides along the height, otherwise along the width.
    const int boy = (ok_yonu_ == OkYonu::sol || ok_yonu_ == OkYonu::sag) ? height() : width();
    int o = qMin(ok_ofseti_, boy - TurKaplamasi::OK_EN);
    // The lower bound is applied last, so it wins on an edge shorter than twice OK_EN. If OK_EN
    // were 20 on an edge of 200, offsets 5 and 195 would become 20 and 180.
    o = qMax(TurKaplamasi::OK_EN, o);
    return o;
}

QPolygon _Balon::ok_ucgeni() const
{
    if (ok_yonu_ == OkYonu::yok)
        return {};
    const int o = boyanan_ofset();
    // Half the base: the triangle spans `o - y` to `o + y` along the edge, with its tip OK_BOY
    // outside.
    const int y = TurKaplamasi::OK_EN / 2;
    const int b = TurKaplamasi::OK_BOY;
    switch (ok_yonu_) {
    case OkYonu::sol:
        return QPolygon({QPoint(0, o - y), QPoint(-b, o), QPoint(0, o + y)});
    case OkYonu::sag:
        return QPolygon({QPoint(width(), o - y), QPoint(width() + b, o), QPoint(width(), o + y)});
    case OkYonu::ust:
        return QPolygon({QPoint(o - y, 0), QPoint(o, -b), QPoint(o + y, 0)});
    case OkYonu::alt:
        return QPolygon({QPoint(o - y, height()), QPoint(o, height() + b), QPoint(o + y, height())});
    case OkYonu::yok:
        break;
    }
    return {};
}
