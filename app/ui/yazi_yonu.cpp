#include "yazi_yonu.h"

#include "ceviri.h"

#include <QStyle>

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

} // namespace yazi_yonu
