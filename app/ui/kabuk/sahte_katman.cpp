#include "kabuk/sahte_katman.h"

#include <QGraphicsBlurEffect>
#include <QPainter>

namespace sahte_katman_ic {

// Column widths as shares of the row. They add up to 0.94, so the last column ends short of the
// right edge.
const QList<double> SATIR_KESIRLERI{0.26, 0.14, 0.12, 0.16, 0.12, 0.14};
const QColor SATIR_BANDI{QStringLiteral("#fafaf7")};
const QColor ILK_SATIR{QStringLiteral("#b9b7ae")};
const QColor SONRAKI_SATIR{QStringLiteral("#d8d6cd")};
const QColor RAKAM{QStringLiteral("#2c2c2a")};
constexpr int SATIR_BOYU = 26;

// Swaps the left and right margins and keeps the size: in a width of 200, a box at x 14 that is 84
// wide moves to x 102 and again leaves 14 on its outer side.
QRect aynala(const QRect& r, int genislik)
{
    return QRect(genislik - r.x() - r.width(), r.y(), r.width(), r.height());
}

} // namespace sahte_katman_ic

SahteKatman::Plan SahteKatman::plan(Tur tur, const QSize& boyut, bool sagdan_sola)
{
    using namespace sahte_katman_ic;
    Plan p;
    const QRect tum(QPoint(0, 0), boyut);
    switch (tur) {
    case Tur::sutun: {
        // The wide left margin holds the grey labels, which start 84 px before the bars and are at
        // most 81 px long.
        const QRect a = tum.adjusted(96, 18, -24, -28);
        if (a.width() <= 0 || a.height() <= 0)
            break;
        // The upper limit of 10 matches the length of SUTUNLAR; more bars would index past its
        // end. A layer 300 high leaves 254, which gives 9 bars.
        const int n = qMin(10, qMax(3, a.height() / SATIR_BOYU));
        const double h = double(a.height()) / n;
        const int t = qMax(8, int(h * 0.52));
        for (int i = 0; i < n; ++i) {
            const int y = int(a.top() + i * h + (h - t) / 2);
            p.sekiller.append({QRect(a.left(), y, int(a.width() * SUTUNLAR.at(i)), t), 4, i % 3 == 0 ? YESIL : MAVI});
            p.sekiller.append({QRect(a.left() - 84, y + t / 4, 60 + (7 * i) % 22, qMax(6, t / 2)), 3, GRI});
        }
        break;
    }
    case Tur::kart: {
        const QRect a = tum.adjusted(14, 12, -14, -12);
        p.sekiller.append({QRect(a.topLeft(), QSize(84, 9)), 3, GRI});
        p.yazi_kutusu = QRect(a.left(), a.top() + 16, a.width(), a.height() - 16);
        p.yazi_puntosu = qMax(14, a.height() / 3);
        break;
    }
    case Tur::satir: {
        const QRect a = tum.adjusted(10, 8, -10, -8);
        const int satirlar = qMax(2, qMin(9, a.height() / SATIR_BOYU));
        for (int i = 0; i < satirlar; ++i) {
            const int y = a.top() + SATIR_BOYU * i;
            if (i % 2 == 1)
                p.sekiller.append({QRect(a.left(), y, a.width(), SATIR_BOYU), 0, SATIR_BANDI});
            int x = a.left() + 6;
            for (int j = 0; j < SATIR_KESIRLERI.size(); ++j) {
                // Each cell gives up 12 px as the gap to the next, and x gets them back below, so
                // the columns stay aligned from row to row.
                const int w = int(a.width() * SATIR_KESIRLERI.at(j)) - 12;
                if (w <= 0)
                    continue;
                const QColor renk = i == 0 ? (j == 0 ? TURUNCU : ILK_SATIR) : SONRAKI_SATIR;
                // The factor runs through 0.55, 0.66, 0.77 and 0.88, so the text bars look uneven
                // without being random.
                p.sekiller.append({QRect(x, y + 9, int(w * (0.55 + 0.11 * ((3 * i + j) % 4))), 8), 3, renk});
                x += w + 12;
            }
        }
        break;
    }
    }
    // The shapes are laid out left to right above and mirrored once here, so a new kind of picture
    // needs no direction handling of its own.
    if (sagdan_sola) {
        for (Sekil& s : p.sekiller)
            s.kutu = aynala(s.kutu, boyut.width());
        if (!p.yazi_kutusu.isNull())
            p.yazi_kutusu = aynala(p.yazi_kutusu, boyut.width());
    }
    return p;
}

SahteKatman::SahteKatman(QWidget* hedef, Tur tur)
    : QWidget(hedef ? hedef->parentWidget() : nullptr), _hedef(hedef), _tur(tur)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto* bulanik = new QGraphicsBlurEffect(this);
    bulanik->setBlurRadius(BULANIKLIK);
    setGraphicsEffect(bulanik);
    // Without a parent, show() would open the layer as a window of its own.
    if (!parentWidget())
        return;
    yerlestir();
    show();
    raise();
}

void SahteKatman::yerlestir()
{
    QWidget* ust = parentWidget();
    if (!_hedef || !ust)
        return;
    setGeometry(QRect(_hedef->mapTo(ust, QPoint(0, 0)), _hedef->size()));
}

void SahteKatman::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const Plan pl = plan(_tur, size(), isRightToLeft());
    p.setPen(Qt::NoPen);
    for (const Sekil& s : pl.sekiller) {
        p.setBrush(s.renk);
        if (s.yaricap > 0)
            p.drawRoundedRect(QRectF(s.kutu), s.yaricap, s.yaricap);
        else
            p.drawRect(s.kutu);
    }
    if (!pl.yazi_kutusu.isNull()) {
        QFont f = font();
        f.setBold(true);
        f.setPointSize(pl.yazi_puntosu);
        p.setFont(f);
        // The shapes were drawn with no pen, and text drawn that way would not appear.
        p.setPen(sahte_katman_ic::RAKAM);
        // A made-up figure, never a text of the program: nothing to translate.
        p.drawText(pl.yazi_kutusu, (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                   QStringLiteral("1.284"));
    }
}
