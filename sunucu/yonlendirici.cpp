/*
 * Cuts patterns and requested paths into segments with the same function, so both sides compare
 * alike. ekle keeps the segments in a list, and bul scans the whole list for the best fit. An
 * entry that fits except for its method leaves a flag, not a match.
 */
#include "yonlendirici.h"

namespace yonlendirici_ic {
// The root "/" splits into two empty strings and one is kept, so it is one empty segment.
QStringList parcala(const QString& yol)
{
    QStringList p = yol.split(QLatin1Char('/'));
    if (!p.isEmpty() && p.first().isEmpty())
        p.removeFirst();
    // "/saglik/" is the same path as "/saglik".
    if (p.size() > 1 && p.last().isEmpty())
        p.removeLast();
    return p;
}
} // namespace yonlendirici_ic

void Yonlendirici::ekle(const QString& yontem, const QString& desen, Erisim erisim, Isleyici isleyici)
{
    yollar_.append(Yol{yontem, yonlendirici_ic::parcala(desen), erisim, std::move(isleyici)});
}

Yonlendirici::Eslesme Yonlendirici::bul(const QString& yontem, const QString& yol) const
{
    const QStringList p = yonlendirici_ic::parcala(yol);
    Eslesme sonuc;
    // Fixed segments win over "{name}" segments ("/satis-faturalari/sonraki-fis-no" before
    // "/satis-faturalari/{id}"): the best match has the most fixed segments.
    int en_iyi = -1;
    for (const Yol& y : yollar_) {
        if (y.parcalar.size() != p.size())
            continue;
        QMap<QString, QString> par;
        int sabit = 0;
        bool uydu = true;
        for (int i = 0; i < p.size() && uydu; ++i) {
            const QString& d = y.parcalar.at(i);
            if (d.startsWith(QLatin1Char('{')) && d.endsWith(QLatin1Char('}'))) {
                if (p.at(i).isEmpty())
                    uydu = false;
                else
                    par.insert(d.mid(1, d.size() - 2), p.at(i));
            } else if (d == p.at(i)) {
                ++sabit;
            } else {
                uydu = false;
            }
        }
        if (!uydu)
            continue;
        if (y.yontem != yontem) {
            // Stays set even if another entry matches, so it means something only while yol is
            // null.
            sonuc.yontem_uymadi = true;
            continue;
        }
        // On equal counts the entry registered first stays.
        if (sabit > en_iyi) {
            en_iyi = sabit;
            // Points into yollar_, so adding a path later can invalidate it.
            sonuc.yol = &y;
            sonuc.parametreler = par;
        }
    }
    return sonuc;
}
