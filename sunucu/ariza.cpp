/*
 * Keeps fault rules in the order they were added, behind a mutex, and gives a request a copy of
 * the first one that fits.
 */
#include "ariza.h"

#include "kripto.h"

bool ArizaKurali::uyar(const QString& y, const QString& p) const
{
    if (yontem != QLatin1String("*") && yontem.compare(y, Qt::CaseInsensitive) != 0)
        return false;
    if (yol.endsWith(QLatin1Char('*')))
        return p.startsWith(yol.left(yol.size() - 1));
    return p == yol;
}

QString ArizaKurallari::ekle(ArizaKurali kural)
{
    std::lock_guard<std::mutex> k(kilit_);
    kural.id = kripto::uuid4();
    kurallar_.append(kural);
    return kural.id;
}

void ArizaKurallari::temizle()
{
    std::lock_guard<std::mutex> k(kilit_);
    kurallar_.clear();
}

std::optional<ArizaKurali> ArizaKurallari::eslesen(const QString& yontem, const QString& yol)
{
    std::lock_guard<std::mutex> k(kilit_);
    for (int i = 0; i < kurallar_.size(); ++i) {
        ArizaKurali& r = kurallar_[i];
        if (!r.uyar(yontem, yol))
            continue;
        // Copied before the countdown, because removeAt() destroys what `r` refers to; the copy
        // shows the count before this use.
        ArizaKurali kopya = r;
        if (r.sayi > 0 && --r.sayi == 0)
            kurallar_.removeAt(i);
        return kopya;
    }
    return std::nullopt;
}
