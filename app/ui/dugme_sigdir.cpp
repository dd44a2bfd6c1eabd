#include "dugme_sigdir.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace dugme_sigdir {

namespace sigdir_ic {
// The button's font size before it was ever made smaller.
const char* const ILK_PIKSEL = "ilkPiksel";
// The button's own sheet that the fitted size is added to.
const char* const ILK_BICEM = "ilkBicem";
// The sheet the fitter wrote last: a different sheet on the button means its owner wrote
// one since (a badge button's padding), which then becomes the new base.
const char* const YAZILAN_BICEM = "sigdirYazilanBicem";
const char* const ISARET = "/* sigdir */";

QPointer<DugmeSigdirici> tek;

bool kurallari_var_mi(const QString& bicem)
{
    return bicem.contains(QLatin1Char('{'));
}

// The base sheet with the fitted size added: as a declaration to a plain declaration list,
// as a rule after the others (same specificity, later wins) to a sheet of rules.
QString bicem_olustur(const QString& taban, int piksel)
{
    QString s = taban.trimmed();
    if (kurallari_var_mi(s))
        return s + QStringLiteral("\n%1 QPushButton { font-size: %2px; }").arg(QLatin1String(ISARET)).arg(piksel);
    if (!s.isEmpty() && !s.endsWith(QLatin1Char(';')))
        s += QLatin1Char(';');
    if (!s.isEmpty())
        s += QLatin1Char(' ');
    return s + QStringLiteral("%1 font-size: %2px;").arg(QLatin1String(ISARET)).arg(piksel);
}

// A sheet written by someone who started from the fitter's own sheet still carries the
// fitted size; that part is not theirs.
QString isareti_sil(const QString& bicem)
{
    static const QRegularExpression kalip(
        QStringLiteral(R"(\s*/\* sigdir \*/ (?:QPushButton \{ font-size: \d+px; \}|font-size: \d+px;))"));
    QString s = bicem;
    s.remove(kalip);
    return s;
}
} // namespace sigdir_ic

int kullanilabilir_genislik(const QPushButton* dugme)
{
    if (!dugme)
        return 0;
    const QVariant kendi = dugme->property(YATAY_DOLGU_OZELLIGI);
    const int dolgu = kendi.isValid() ? kendi.toInt() : YATAY_DOLGU;
    int oda = dugme->width() - 2 * (dolgu + CERCEVE);
    if (!dugme->icon().isNull())
        oda -= dugme->iconSize().width() + IKON_BOSLUGU;
    return std::max(0, oda);
}

QFont olcu_yazisi(const QPushButton* dugme)
{
    // The sheet paints a default button's text in weight 600, while font() (and so the size
    // hint) keeps the plain weight: measure what is painted.
    QFont f = dugme->font();
    if (dugme->isDefault())
        f.setWeight(QFont::DemiBold);
    return f;
}

void kalin_metne_yer_ac(QPushButton* dugme, const QStringList& metinler)
{
    dugme->ensurePolished();
    const QFontMetrics olcu(olcu_yazisi(dugme));
    int en_genis = 0;
    for (const QString& m : metinler)
        en_genis = std::max(en_genis, olcu.size(Qt::TextShowMnemonic, m).width());
    int oda = en_genis + 2 * (YATAY_DOLGU + CERCEVE) + 4;
    if (!dugme->icon().isNull())
        oda += dugme->iconSize().width() + IKON_BOSLUGU;
    dugme->setMinimumWidth(std::max(dugme->minimumWidth(), oda));
}

namespace sigdir_ic {
// The sheet paints the default button in weight 600, and in a dialog every auto-default
// button becomes the default one while it has the focus; Qt lays a button out by its plain
// weight. Fitted to that narrower width, such a button's size hint shrank with its font,
// the layout narrowed it again, down to the smallest size, and the text was still cut. A
// button that is laid out at its own size hint therefore gets room for its heavier text at
// its unshrunk size; a button of fixed width is left to the fitting.
void kalin_yere_bak(QPushButton* dugme, int ilk_piksel)
{
    if (!(dugme->isDefault() || dugme->autoDefault()) || dugme->isFlat())
        return;
    if (dugme->minimumWidth() == dugme->maximumWidth() || dugme->width() > dugme->sizeHint().width())
        return;
    QFont f = dugme->font();
    f.setPixelSize(ilk_piksel);
    f.setWeight(std::max(f.weight(), QFont::DemiBold));   // a button's own sheet may make it bolder still
    int gereken = QFontMetrics(f).size(Qt::TextShowMnemonic, dugme->text()).width() + 2 * (YATAY_DOLGU + CERCEVE) + 2;
    if (!dugme->icon().isNull())
        gereken += dugme->iconSize().width() + IKON_BOSLUGU;
    if (gereken > dugme->minimumWidth() && gereken <= dugme->maximumWidth())
        dugme->setMinimumWidth(gereken);
}
} // namespace sigdir_ic

int ilk_piksel(QPushButton* dugme)
{
    using namespace sigdir_ic;
    int ilk = dugme->property(ILK_PIKSEL).toInt();
    if (ilk <= 0) {
        dugme->ensurePolished();
        ilk = QFontInfo(dugme->font()).pixelSize();
        if (ilk > 0)
            dugme->setProperty(ILK_PIKSEL, ilk);
    }
    return ilk;
}

void boyutu_yaz(QPushButton* dugme, int hedef)
{
    using namespace sigdir_ic;
    const QString simdiki = dugme->styleSheet();
    const QVariant yazilan = dugme->property(YAZILAN_BICEM);
    if (yazilan.isValid() && yazilan.toString() != simdiki) {
        dugme->setProperty(ILK_BICEM, isareti_sil(simdiki));
        dugme->setProperty(YAZILAN_BICEM, QVariant());
    }

    if (QFontInfo(dugme->font()).pixelSize() == hedef)
        return;

    QVariant taban = dugme->property(ILK_BICEM);
    if (!taban.isValid()) {
        taban = isareti_sil(simdiki);
        dugme->setProperty(ILK_BICEM, taban);
    }
    const QString yeni = bicem_olustur(taban.toString(), hedef);
    dugme->setProperty(YAZILAN_BICEM, yeni);
    dugme->setStyleSheet(yeni);
}

void sigdir(QPushButton* dugme)
{
    using namespace sigdir_ic;
    if (!dugme || dugme->text().isEmpty() || dugme->property(SIRADA_OZELLIGI).toBool())
        return;
    // Before its first polish a button still has the plain application font, not the
    // size the sheets give it.
    dugme->ensurePolished();
    if (kullanilabilir_genislik(dugme) <= 0)
        return;

    const int ilk = ilk_piksel(dugme);
    if (ilk <= 0)
        return;
    kalin_yere_bak(dugme, ilk);
    // The width this event reports; a wider minimum takes effect with the next resize.
    const int oda = kullanilabilir_genislik(dugme);

    int hedef = ilk;
    if (ilk > EN_KUCUK_PIKSEL) {
        hedef = EN_KUCUK_PIKSEL;
        QFont olcu = olcu_yazisi(dugme);
        for (int p = ilk; p > EN_KUCUK_PIKSEL; --p) {
            olcu.setPixelSize(p);
            if (QFontMetrics(olcu).size(Qt::TextShowMnemonic, dugme->text()).width() <= oda) {
                hedef = p;
                break;
            }
        }
    }
    boyutu_yaz(dugme, hedef);
}

bool DugmeSigdirici::eventFilter(QObject* nesne, QEvent* olay)
{
    const auto tur = olay->type();
    if (tur == QEvent::Resize || tur == QEvent::Show) {
        if (auto* d = qobject_cast<QPushButton*>(nesne))
            sigdir(d);
    }
    return false;
}

DugmeSigdirici* kur(QApplication& uygulama)
{
    if (!sigdir_ic::tek) {
        sigdir_ic::tek = new DugmeSigdirici(&uygulama);
        uygulama.installEventFilter(sigdir_ic::tek);
    }
    return sigdir_ic::tek;
}

} // namespace dugme_sigdir
