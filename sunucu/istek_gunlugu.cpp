#include "istek_gunlugu.h"

#include <QSet>

void IstekGunlugu::ekle(QJsonObject girdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    girdi.insert(QStringLiteral("sira"), double(++sira_));
    girdiler_.push_back(std::move(girdi));
    while (girdiler_.size() > size_t(AZAMI))
        girdiler_.pop_front();
}

QJsonArray IstekGunlugu::liste(qint64 sonra) const
{
    std::lock_guard<std::mutex> k(kilit_);
    QJsonArray l;
    for (const QJsonObject& g : girdiler_)
        if (qint64(g.value(QStringLiteral("sira")).toDouble()) > sonra)
            l.append(g);
    return l;
}

void IstekGunlugu::temizle()
{
    std::lock_guard<std::mutex> k(kilit_);
    girdiler_.clear();
}

QJsonValue IstekGunlugu::maskele(const QJsonValue& v)
{
    static const QSet<QString> gizli{QStringLiteral("sifre"), QStringLiteral("yeni_sifre"), QStringLiteral("eski_sifre"),
                                     QStringLiteral("pin"), QStringLiteral("jeton"), QStringLiteral("demo_parola"),
                                     QStringLiteral("demo_pin")};
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (gizli.contains(it.key()) && !it.value().isNull())
                it.value() = QStringLiteral("***");
            else
                it.value() = maskele(it.value());
        }
        return o;
    }
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (auto it = a.begin(); it != a.end(); ++it)
            *it = maskele(*it);
        return a;
    }
    return v;
}
