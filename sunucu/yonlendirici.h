#pragma once
// Requests and the router. A path is registered with its method, a pattern whose "{name}"
// segments take any one segment ("/tanimlar/cariler/{id}"), whether it needs a login, and
// its handler. Each path group registers its paths in its own file (yol_*.cpp).

#include "yanit.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

struct Istek {
    QString yontem;                       // "GET", "POST", ...
    QString yol;                          // decoded path without query
    QMap<QString, QString> sorgu;         // first value of each query key, decoded
    QMap<QByteArray, QByteArray> basliklar;   // names in lower case
    QByteArray govde;
    QString uzak_adres;
    int uzak_port = -1;
    QMap<QString, QString> parametreler;  // the "{name}" segments of the matched path

    QByteArray baslik(const char* ad) const { return basliklar.value(QByteArray(ad).toLower()); }
};

class Baglam;
using Isleyici = std::function<Yanit(Baglam&)>;

enum class Erisim {
    Acik,       // answered without a token
    Oturumlu,   // needs a valid bearer token
};

class Yonlendirici
{
public:
    void ekle(const QString& yontem, const QString& desen, Erisim erisim, Isleyici isleyici);

    struct Yol {
        QString yontem;
        QStringList parcalar;
        Erisim erisim;
        Isleyici isleyici;
    };
    struct Eslesme {
        const Yol* yol = nullptr;
        bool yontem_uymadi = false;   // the path exists with another method
        QMap<QString, QString> parametreler;
    };
    Eslesme bul(const QString& yontem, const QString& yol) const;

private:
    QList<Yol> yollar_;
};
