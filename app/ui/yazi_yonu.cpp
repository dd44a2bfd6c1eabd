#include "yazi_yonu.h"

#include "ceviri.h"

#include <QStyle>

namespace yazi_yonu {

namespace {
constexpr char16_t LRM = 0x200E, RLM = 0x200F, LRI = 0x2066, RLI = 0x2067, FSI = 0x2068, PDI = 0x2069;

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

bool sagdan_harfli(const QString& metin)
{
    for (QChar c : metin) {
        const QChar::Direction y = c.direction();
        if (y == QChar::DirR || y == QChar::DirAL)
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
    if (deger.isEmpty() || !harfli(deger))
        return deger;
    // In a left-to-right sentence only a value holding right-to-left letters can disturb
    // its neighbours; in a right-to-left one any Latin word or number does.
    if (pencere != Qt::RightToLeft && !sagdan_harfli(deger))
        return deger;
    QString r;
    r.reserve(deger.size() + 2);
    r += QChar(deger.isRightToLeft() ? RLI : LRI);
    r += deger;
    r += QChar(PDI);
    return r;
}

QString doldur(const QString& cevrilmis, std::initializer_list<std::pair<QString, QString>> alanlar, Qt::LayoutDirection pencere)
{
    QList<std::pair<QString, QString>> yalitik;
    yalitik.reserve(qsizetype(alanlar.size()));
    for (const auto& [ad, deger] : alanlar)
        yalitik.append({ad, yalit(deger, pencere)});
    return ::doldur(cevrilmis, yalitik);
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
