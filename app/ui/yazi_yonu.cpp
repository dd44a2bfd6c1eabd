#include "yazi_yonu.h"

#include <QStyle>

namespace yazi_yonu {

namespace {
constexpr char16_t LRM = 0x200E, RLM = 0x200F, LRI = 0x2066, RLI = 0x2067, FSI = 0x2068, PDI = 0x2069;

bool harfli(const QString& metin)
{
    for (QChar c : metin) {
        const QChar::Direction y = c.direction();
        if (y == QChar::DirL || y == QChar::DirR || y == QChar::DirAL)
            return true;
    }
    return false;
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

QString sade(const QString& metin)
{
    QString r = metin;
    r.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == LRM || u == RLM || u == LRI || u == RLI || u == FSI || u == PDI;
    });
    return r;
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

} // namespace yazi_yonu
