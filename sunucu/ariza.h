#pragma once
// Fault rules of the test controls: a slow server, a request lost on the way, a reply lost
// after the write was committed, a forced status. Kept in memory.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

struct ArizaKurali {
    QString id;
    QString yontem;   // a method or "*"
    QString yol;      // an exact path, or a prefix ending in "*"
    QString tur;      // "gecikme", "isleme_sustur", "isle_sonra_sustur", "durum"
    int sayi = 1;     // how many matching requests are left; 0: until removed
    int ms = 0;
    bool kapat = false;
    int durum = 0;
    QJsonValue detail;

    bool uyar(const QString& yontem, const QString& yol) const;
};

class ArizaKurallari
{
public:
    QString ekle(ArizaKurali kural);
    void temizle();
    // The first rule that matches, with one use taken from it.
    std::optional<ArizaKurali> eslesen(const QString& yontem, const QString& yol);

private:
    std::mutex kilit_;
    QList<ArizaKurali> kurallar_;
};
