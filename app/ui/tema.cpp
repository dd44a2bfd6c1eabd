#include "tema.h"

#include "ceviri.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <atomic>

namespace tema {

namespace tema_ic {
// 0: not fixed yet, 1: left to right, 2: right to left.
std::atomic<int> yon{0};

bool sagdan()
{
    if (yon.load() == 0)
        yonleri_belirle();
    return yon.load() == 2;
}
} // namespace tema_ic

void yonleri_belirle()
{
    tema_ic::yon.store(ceviri::sagdan_sola_mi() ? 2 : 1);
}

bool sagdan_sola()
{
    return tema_ic::sagdan();
}

QString BAS()
{
    return tema_ic::sagdan() ? QStringLiteral("right") : QStringLiteral("left");
}

QString SON()
{
    return tema_ic::sagdan() ? QStringLiteral("left") : QStringLiteral("right");
}

QFont yazi_tipi(double punto, bool kalin)
{
    QFont f = QApplication::font();
    if (punto > 0)
        f.setPointSizeF(punto);
    if (kalin)
        f.setWeight(QFont::DemiBold);
    return f;
}

void ikon_dugmesi(std::initializer_list<QAbstractButton*> dugmeler)
{
    for (QAbstractButton* d : dugmeler) {
        if (!d)
            continue;
        d->setProperty("ikonDugmesi", QStringLiteral("true"));
        d->style()->unpolish(d);
        d->style()->polish(d);
    }
}

} // namespace tema
