#include "yazi_yonu.h"

#include "ceviri.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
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
    // The room the sheet gives the text; the whole cell when it gives no padding.
    const QRect oda = s.text.isEmpty() ? s.rect : stil->subElementRect(QStyle::SE_ItemViewItemText, &s, w);
    const bool dolgulu = !s.text.isEmpty() && (s.features & QStyleOptionViewItem::HasDisplay) && !(s.features & QStyleOptionViewItem::HasCheckIndicator)
                         && !(s.features & QStyleOptionViewItem::HasDecoration) && oda.isValid() && oda != s.rect
                         && (oda.left() > s.rect.left() || oda.right() < s.rect.right());
    if (!dolgulu || !duz_stile_birakilir(stil, s)) {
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
