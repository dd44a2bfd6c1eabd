#include "surum.h"

#include <QStringList>
#include <QVector>

namespace surum_ic {
// The digits of each dotted part, leading zeros dropped ("" for none): compared as whole
// numbers of any length, by length first and then digit by digit.
QStringList parcalar(const QString& s)
{
    QStringList sonuc;
    for (const QString& parca : s.split(u'.')) {
        QString rakamlar;
        for (QChar c : parca)
            if (c >= u'0' && c <= u'9')
                rakamlar.append(c);
        qsizetype i = 0;
        while (i < rakamlar.size() && rakamlar.at(i) == u'0')
            ++i;
        sonuc.append(rakamlar.mid(i));
    }
    return sonuc;
}
} // namespace surum_ic

int surum_karsilastir(const QString& a, const QString& b)
{
    QStringList x = surum_ic::parcalar(a);
    QStringList y = surum_ic::parcalar(b);
    const qsizetype n = qMax(x.size(), y.size());
    while (x.size() < n)
        x.append(QString());
    while (y.size() < n)
        y.append(QString());
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i].size() != y[i].size())
            return x[i].size() < y[i].size() ? -1 : 1;
        const int c = x[i].compare(y[i]);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}
