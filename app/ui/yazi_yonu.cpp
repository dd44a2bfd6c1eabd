#include "yazi_yonu.h"

#include "ceviri.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QWidget>

namespace yazi_yonu {

namespace {
constexpr char16_t LRM = 0x200E, RLM = 0x200F, LRI = 0x2066, RLI = 0x2067, PDI = 0x2069;

// Whether the text holds a letter or a digit: only then has it a direction to keep.
bool harfli(const QString& metin)
{
    for (QChar c : metin) {
        const QChar::Direction y = c.direction();
        if (y == QChar::DirL || y == QChar::DirR || y == QChar::DirAL || y == QChar::DirEN || y == QChar::DirAN)
            return true;
    }
    return false;
}
// Whether the style sheet leaves this cell to the plain style: it then paints the
// option's own background, which the sheet's item rule would paint over. Tried on a
// pixel with a background no sheet uses.
bool duz_stile_birakilir(const QStyle* stil, const QStyleOptionViewItem& secenek)
{
    static const QColor DENEME(0x01, 0x02, 0x03);
    QImage nokta(1, 1, QImage::Format_ARGB32_Premultiplied);
    nokta.fill(Qt::transparent);
    QStyleOptionViewItem deneme(secenek);
    deneme.rect = QRect(0, 0, 1, 1);
    deneme.backgroundBrush = DENEME;
    deneme.palette.setBrush(QPalette::Highlight, DENEME);
    {
        QPainter p(&nokta);
        stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &deneme, &p, secenek.widget);
    }
    return nokta.pixelColor(0, 0) == DENEME;
}

// What the style makes of a cell of a view in one state, kept per view: where its text room
// lies within the cell and whether the sheet leaves the cell to the plain style. Both follow
// from the sheet's rules for the view and the cell's state alone (never from the text itself:
// a cell with a text and without a check box or an icon has the same room whatever it says).
// Asked of the style for every cell on every repaint, they laid out each text once more than
// the drawing does (a fifth of a list's redraw) and, in a padded table, painted a probe image
// for each cell. A view's entries go when its style, font or polish changes and when it is
// destroyed.
struct HucreAnahtari {
    const QStyle* stil;
    int durum, ozellikler, konum, yon, hiza, genislik, yukseklik;
    bool operator==(const HucreAnahtari& o) const
    {
        return stil == o.stil && durum == o.durum && ozellikler == o.ozellikler && konum == o.konum && yon == o.yon && hiza == o.hiza
               && genislik == o.genislik && yukseklik == o.yukseklik;
    }
};
size_t qHash(const HucreAnahtari& a, size_t tohum)
{
    return qHashMulti(tohum, quintptr(a.stil), a.durum, a.ozellikler, a.konum, a.yon, a.hiza, a.genislik, a.yukseklik);
}

struct HucreBicimi {
    QMargins oda;       // the text room as insets of the cell
    int duz = -1;       // left to the plain style: 1, 0, or -1 while not yet tried
};

class HucreBellegi : public QObject
{
public:
    static HucreBellegi& tek()
    {
        // Goes with the application; a later application makes its own.
        static QPointer<HucreBellegi> b;
        if (!b)
            b = new HucreBellegi(qApp);
        return *b;
    }

    HucreBicimi& bul(const QStyle* stil, const QStyleOptionViewItem& s)
    {
        const QWidget* w = s.widget;
        auto gorunum = gorunumler_.find(w);
        if (gorunum == gorunumler_.end()) {
            gorunum = gorunumler_.insert(w, {});
            // The filter and the connection are made once per view: both stay while its entry
            // is dropped and made again.
            if (!izlenen_.contains(w)) {
                izlenen_.insert(w);
                const_cast<QWidget*>(w)->installEventFilter(this);
                connect(w, &QObject::destroyed, this, [this, w] {
                    gorunumler_.remove(w);
                    izlenen_.remove(w);
                });
            }
        }
        const HucreAnahtari anahtar{stil,
                                    int(s.state),
                                    int(s.features),
                                    int(s.viewItemPosition),
                                    int(s.direction),
                                    int(s.displayAlignment),
                                    s.rect.width(),
                                    s.rect.height()};
        auto bulunan = gorunum->find(anahtar);
        if (bulunan != gorunum->end())
            return *bulunan;
        if (gorunum->size() >= 4096)
            gorunum->clear();
        const QRect oda = stil->subElementRect(QStyle::SE_ItemViewItemText, &s, w);
        HucreBicimi b;
        b.oda = QMargins(oda.left() - s.rect.left(), oda.top() - s.rect.top(), s.rect.right() - oda.right(), s.rect.bottom() - oda.bottom());
        return *gorunum->insert(anahtar, b);
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        switch (olay->type()) {
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::Polish:
        case QEvent::PolishRequest:
            gorunumler_.remove(static_cast<const QWidget*>(nesne));
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;
    QHash<const QWidget*, QHash<HucreAnahtari, HucreBicimi>> gorunumler_;
    QSet<const QWidget*> izlenen_;
};
} // namespace

QString kendi_yonunde(const QString& metin, Qt::LayoutDirection pencere)
{
    if (metin.isEmpty() || !harfli(metin))
        return metin;
    const bool sagdan = metin.isRightToLeft();
    const bool pencere_sagdan = pencere == Qt::RightToLeft;
    if (sagdan == pencere_sagdan)
        return metin;
    QString r;
    r.reserve(metin.size() + 3);
    r += QChar(pencere_sagdan ? RLM : LRM);
    r += QChar(sagdan ? RLI : LRI);
    r += metin;
    r += QChar(PDI);
    return r;
}

QString yalit(const QString& deger, Qt::LayoutDirection pencere)
{
    return ceviri::yalit(deger, pencere == Qt::RightToLeft);
}

QString doldur(const QString& cevrilmis, std::initializer_list<std::pair<QString, QString>> alanlar, Qt::LayoutDirection pencere)
{
    return ceviri::yalitarak_doldur(cevrilmis, alanlar, pencere == Qt::RightToLeft);
}

QString sade(const QString& metin)
{
    return ceviri::yonsuz(metin);
}

void KendiYonundeTemsilci::initStyleOption(QStyleOptionViewItem* secenek, const QModelIndex& indeks) const
{
    QStyledItemDelegate::initStyleOption(secenek, indeks);
    if (secenek->text.isEmpty())
        return;
    const Qt::LayoutDirection kendi = secenek->text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    if (kendi == secenek->direction)
        return;
    secenek->displayAlignment = QStyle::visualAlignment(secenek->direction, secenek->displayAlignment);
    secenek->direction = kendi;
}

void KendiYonundeTemsilci::paint(QPainter* ressam, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const
{
    QStyleOptionViewItem s(secenek);
    initStyleOption(&s, indeks);
    const QWidget* w = s.widget;
    const QStyle* stil = w ? w->style() : QApplication::style();
    const bool yalniz_yazi = !s.text.isEmpty() && (s.features & QStyleOptionViewItem::HasDisplay) && !(s.features & QStyleOptionViewItem::HasCheckIndicator)
                             && !(s.features & QStyleOptionViewItem::HasDecoration);
    if (!yalniz_yazi) {
        stil->drawControl(QStyle::CE_ItemViewItem, &s, ressam, w);
        return;
    }
    // The room the sheet gives the text; the whole cell when it gives no padding.
    HucreBicimi* bicim = w ? &HucreBellegi::tek().bul(stil, s) : nullptr;
    const QRect oda = bicim ? s.rect.marginsRemoved(bicim->oda) : stil->subElementRect(QStyle::SE_ItemViewItemText, &s, w);
    const bool dolgulu = oda.isValid() && oda != s.rect && (oda.left() > s.rect.left() || oda.right() < s.rect.right());
    bool duz = false;
    if (dolgulu) {
        if (!bicim)
            duz = duz_stile_birakilir(stil, s);
        else if (bicim->duz >= 0)
            duz = bicim->duz == 1;
        else
            bicim->duz = (duz = duz_stile_birakilir(stil, s)) ? 1 : 0;
    }
    if (!duz) {
        stil->drawControl(QStyle::CE_ItemViewItem, &s, ressam, w);
        return;
    }
    // The cell without its text, then the text alone in the padded room.
    QStyleOptionViewItem zemin(s);
    zemin.text.clear();
    zemin.features &= ~QStyleOptionViewItem::HasDisplay;
    stil->drawControl(QStyle::CE_ItemViewItem, &zemin, ressam, w);
    QStyleOptionViewItem yazi(s);
    yazi.rect = oda;
    yazi.backgroundBrush = Qt::NoBrush;
    yazi.palette.setBrush(QPalette::Highlight, Qt::transparent);
    yazi.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    stil->drawControl(QStyle::CE_ItemViewItem, &yazi, ressam, w);
}

} // namespace yazi_yonu
