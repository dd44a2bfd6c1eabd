#pragma once
// The request log of the test controls: the last 5000 requests, oldest first, with the
// values of secret body keys replaced by "***".

#include <QJsonArray>
#include <QJsonObject>
#include <deque>
#include <mutex>

class IstekGunlugu
{
public:
    static constexpr int AZAMI = 5000;
    // Adds an entry and gives it the next `sira`.
    void ekle(QJsonObject girdi);
    QJsonArray liste(qint64 sonra = 0) const;
    void temizle();

    // A JSON value with the values of secret keys (passwords, PINs, tokens) masked, at any
    // depth.
    static QJsonValue maskele(const QJsonValue& v);

private:
    mutable std::mutex kilit_;
    std::deque<QJsonObject> girdiler_;
    qint64 sira_ = 0;
};
