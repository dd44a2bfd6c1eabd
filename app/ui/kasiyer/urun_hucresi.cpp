/*
 * Paints a table cell whose text is two stacked blocks, the name above the batch label and its
 * remainder, in the largest type that fits. Painting reads the item's roles, subtracts the padding
 * and hands the parts to a static search, which tries sizes downwards and wraps each block at its
 * blanks. The style then draws the cell without text, and the lines are painted over it, centred
 * vertically. The search keeps no state, so a layout can be computed without painting.
 */
#include "kasiyer/urun_hucresi.h"

#include "kasiyer/tuslar.h"
#include "yazi_yonu.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace urun_hucresi_ic {

QFont boyutlu(const QFont& taban, int piksel)
{
    QFont f = taban;
    f.setPixelSize(piksel);
    return f;
}

// The three blanks survive only when both parts share a line: the wrapping counts blanks as part
// of the following word and drops them when that word starts a new line.
QString birlestir(const QString& parti, const QString& kalan)
{
    return kalan.isEmpty() ? parti : parti + QStringLiteral("   ") + kalan;
}

// The last resort: one line of each, shortened to the width.
UrunHucresi::Duzen kisaltilmis(const QString& ad, const QString& parti, const QFont& taban, int genislik)
{
    UrunHucresi::Duzen d;
    // Only the width is enforced here. The two lines may still be taller than the room, which is
    // why painting clips to the cell.
    d.ust_yazi = boyutlu(taban, UrunHucresi::EN_KUCUK_PIKSEL);
    d.alt_yazi = d.ust_yazi;
    d.ust << QFontMetrics(d.ust_yazi).elidedText(ad, Qt::ElideRight, genislik);
    if (!parti.isEmpty())
        d.alt << QFontMetrics(d.alt_yazi).elidedText(parti, Qt::ElideRight, genislik);
    d.kisaltildi = true;
    return d;
}

} // namespace urun_hucresi_ic

namespace uhi = urun_hucresi_ic;

// Must use the same font height per line as the painting step, or the block would be off centre.
int UrunHucresi::Duzen::yukseklik() const
{
    return int(ust.size()) * QFontMetrics(ust_yazi).height() + int(alt.size()) * QFontMetrics(alt_yazi).height();
}

std::optional<QStringList> UrunHucresi::sar(const QString& metin, const QFont& yazi, int genislik)
{
    const QFontMetrics olcu(yazi);
    // Each word with the blanks before it, so that a line keeps the spacing it was given.
    static const QRegularExpression kelime(QStringLiteral("\\s*\\S+"));
    QStringList satirlar;
    QString satir;
    auto it = kelime.globalMatch(metin);
    while (it.hasNext()) {
        const QString parca = it.next().captured(0);
        const QString yalin = parca.trimmed();
        // One word that is too wide rejects the whole text at this size, so the caller moves on to
        // a smaller one. Empty text is no failure: it gives an empty list.
        if (olcu.horizontalAdvance(yalin) > genislik)
            return std::nullopt;
        if (satir.isEmpty()) {
            satir = yalin;
        } else if (olcu.horizontalAdvance(satir + parca) <= genislik) {
            satir += parca;
        } else {
            satirlar << satir;
            satir = yalin;
        }
    }
    if (!satir.isEmpty())
        satirlar << satir;
    return satirlar;
}

UrunHucresi::Duzen UrunHucresi::duzenle(const QString& ad, const QString& parti, const QString& kalan, const QFont& taban,
                                        const QSize& alan)
{
    // A font set in points reports -1 as its pixel size, so the resolved size is used instead.
    const int tepe = taban.pixelSize() > 0 ? taban.pixelSize() : QFontInfo(taban).pixelSize();
    // With the remainder first; without it only when nothing else fits.
    for (const bool kalanli : {true, false}) {
        // Without both a batch and a remainder, the second pass would only repeat the first.
        if (!kalanli && (parti.isEmpty() || kalan.isEmpty()))
            break;
        const QString alt = kalanli ? uhi::birlestir(parti, kalan) : parti;
        // From 16 the pairs of name and batch sizes run 16/13, 15/12, 14/11, 13/11, 12/11, 11/11.
        // A start below 11 skips the loop and ends in the shortened form.
        for (int p = tepe; p >= EN_KUCUK_PIKSEL; --p) {
            Duzen d;
            d.ust_yazi = uhi::boyutlu(taban, p);
            d.alt_yazi = uhi::boyutlu(taban, std::max(EN_KUCUK_PIKSEL, p - ALT_FARK));
            const auto ust = sar(ad, d.ust_yazi, alan.width());
            if (!ust)
                continue;
            d.ust = *ust;
            if (!parti.isEmpty()) {
                const auto alt_satirlar = sar(alt, d.alt_yazi, alan.width());
                if (!alt_satirlar)
                    continue;
                d.alt = *alt_satirlar;
                d.kalan_var = kalanli && !kalan.isEmpty();
            }
            // The first fit is the largest, and a small type with the remainder wins over a larger
            // one without it.
            if (d.yukseklik() <= alan.height())
                return d;
        }
    }
    return uhi::kisaltilmis(ad, parti, taban, alan.width());
}

UrunHucresi::UrunHucresi(int taban_piksel, QObject* ebeveyn) : QStyledItemDelegate(ebeveyn), taban_piksel_(taban_piksel) {}

UrunHucresi::Duzen UrunHucresi::hucre_duzeni(const QModelIndex& indeks, const QFont& yazi, const QSize& hucre) const
{
    QFont taban = yazi;
    taban.setPixelSize(taban_piksel_);
    // A 100 x 60 cell leaves 80 x 48; the floor of 0 keeps tiny cells from giving negative sizes.
    const QSize alan(std::max(0, hucre.width() - 2 * YATAY_DOLGU), std::max(0, hucre.height() - 2 * DIKEY_DOLGU));
    const QString ad = indeks.data(AD_ROLU).toString();
    if (ad.isEmpty())
        return duzenle(indeks.data(Qt::DisplayRole).toString(), QString(), QString(), taban, alan);
    return duzenle(ad, indeks.data(PARTI_ROLU).toString(), indeks.data(KALAN_ROLU).toString(), taban, alan);
}

void UrunHucresi::paint(QPainter* ressam, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const
{
    QStyleOptionViewItem s = secenek;
    initStyleOption(&s, indeks);
    const Duzen d = hucre_duzeni(indeks, s.font, s.rect.size());
    // The cell's background and selection as the style draws them, without its text.
    s.text.clear();
    const QWidget* w = s.widget;
    QStyle* stil = w ? w->style() : QApplication::style();
    stil->drawControl(QStyle::CE_ItemViewItem, &s, ressam, w);

    const bool secili = s.state & QStyle::State_Selected;
    const QColor ust_renk = secili ? QColor(tuslar::LACIVERT) : s.palette.color(QPalette::Text);
    const QColor alt_renk = secili ? QColor(tuslar::LACIVERT) : QColor(0x6b, 0x6a, 0x66);
    const QRect ic = s.rect.adjusted(YATAY_DOLGU, DIKEY_DOLGU, -YATAY_DOLGU, -DIKEY_DOLGU);
    const Qt::Alignment hiza = QStyle::visualAlignment(s.direction, Qt::AlignLeading) | Qt::AlignVCenter;
    ressam->save();
    ressam->setClipRect(s.rect);
    // A block taller than the room gives a negative offset, so it overflows evenly above and
    // below.
    int y = ic.top() + (ic.height() - d.yukseklik()) / 2;
    // Captures y by reference, so the second call continues right under the lines of the first.
    const auto ciz = [&](const QStringList& satirlar, const QFont& yazi, const QColor& renk) {
        ressam->setFont(yazi);
        ressam->setPen(renk);
        const int h = QFontMetrics(yazi).height();
        for (const QString& satir : satirlar) {
            // Each line in its own direction: a Latin name keeps its stop at its end.
            ressam->drawText(QRect(ic.left(), y, ic.width(), h), int(hiza), yazi_yonu::kendi_yonunde(satir, s.direction));
            y += h;
        }
    };
    ciz(d.ust, d.ust_yazi, ust_renk);
    ciz(d.alt, d.alt_yazi, alt_renk);
    ressam->restore();
}
