#pragma once
// A blurred imitation of content laid over an empty card, chart or table while a tour
// explains it, so that a new installation shows the shape of what will stand there. The
// blur keeps any figure from being read as the user's own data. The layer is a sibling
// lying over the covered widget: the widget and its data are never touched, and the layer
// lets the mouse through.
//
// Right to left the picture is mirrored, as the real cards and tables are.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class SahteKatman : public QWidget
{
    Q_OBJECT
public:
    // Bar chart, summary card, table rows.
    enum class Tur { sutun, kart, satir };

    static constexpr qreal BULANIKLIK = 6;
    inline static const QList<double> SUTUNLAR{0.82, 0.55, 0.94, 0.38, 0.71, 0.62, 0.28, 0.86, 0.47, 0.66};
    inline static const QColor MAVI{QStringLiteral("#378add")};
    inline static const QColor YESIL{QStringLiteral("#5dcaa5")};
    inline static const QColor TURUNCU{QStringLiteral("#f0997b")};
    inline static const QColor GRI{QStringLiteral("#c8c6bd")};

    // One filled shape of the picture (no outlines are drawn); radius 0 is a plain rectangle.
    struct Sekil {
        QRect kutu;
        int yaricap = 0;
        QColor renk;
    };
    // The picture for a layer of `boyut`: the shapes in painting order over the white fill,
    // and for a card the figure's box and point size (an empty box otherwise).
    struct Plan {
        QList<Sekil> sekiller;
        QRect yazi_kutusu;
        int yazi_puntosu = 0;
    };
    static Plan plan(Tur tur, const QSize& boyut, bool sagdan_sola);

    // Placed over `hedef` as a child of its parent, shown and raised at once. Stays hidden
    // when `hedef` has no parent.
    SahteKatman(QWidget* hedef, Tur tur);

    // The covered widget's current rectangle in the common parent becomes the layer's; does
    // nothing when the covered widget or the parent is gone.
    void yerlestir();

    QPointer<QWidget> _hedef;
    Tur _tur;

protected:
    void paintEvent(QPaintEvent* olay) override;
};
