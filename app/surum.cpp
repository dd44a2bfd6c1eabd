#include "surum.h"

#include <QStringList>
#include <QVector>

namespace surum_ic {
QVector<qulonglong> parcalar(const QString& s)
{
    QVector<qulonglong> sonuc;
    for (const QString& parca : s.split(u'.')) {
        QString rakamlar;
        for (QChar c : parca)
            if (c >= u'0' && c <= u'9')
                rakamlar.append(c);
        // Absurdly long digit runs saturate instead of overflowing.
        bool tamam = false;
        qulonglong n = rakamlar.isEmpty() ? 0 : rakamlar.toULongLong(&tamam);
        if (!rakamlar.isEmpty() && !tamam)
            n = ~0ULL;
        sonuc.append(n);
    }
    return sonuc;
}
} // namespace surum_ic

int surum_karsilastir(const QString& a, const QString& b)
{
    QVector<qulonglong> x = surum_ic::parcalar(a);
    QVector<qulonglong> y = surum_ic::parcalar(b);
    const int n = qMax(x.size(), y.size());
    x.resize(n);
    y.resize(n);
    for (int i = 0; i < n; ++i) {
        if (x[i] < y[i])
            return -1;
        if (x[i] > y[i])
            return 1;
    }
    return 0;
}
