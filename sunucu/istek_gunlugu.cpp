#include "istek_gunlugu.h"

void IstekGunlugu::ekle(const QByteArray& girdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    ++sira_;
    // The entry's own object with its number in front.
    QByteArray j;
    j.reserve(girdi.size() + 24);
    j += "{\"sira\":";
    j += QByteArray::number(sira_);
    if (girdi.size() > 2)
        j += ',';
    j += girdi.mid(1);
    bayt_ += j.size();
    girdiler_.push_back({sira_, std::move(j)});
    while (!girdiler_.empty() && (girdiler_.size() > size_t(AZAMI) || bayt_ > AZAMI_BAYT)) {
        bayt_ -= girdiler_.front().json.size();
        girdiler_.pop_front();
    }
}

QByteArray IstekGunlugu::liste(qint64 sonra) const
{
    std::lock_guard<std::mutex> k(kilit_);
    QByteArray l = "[";
    bool ilk = true;
    for (const Girdi& g : girdiler_) {
        if (g.sira <= sonra)
            continue;
        if (!ilk)
            l += ',';
        ilk = false;
        l += g.json;
    }
    l += ']';
    return l;
}

void IstekGunlugu::temizle()
{
    std::lock_guard<std::mutex> k(kilit_);
    girdiler_.clear();
    bayt_ = 0;
}
