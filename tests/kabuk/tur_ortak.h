#pragma once
// Shared by the tour tests over the real main window: the stand-in server with the demo
// business and its trade records, a login as the login dialog makes it, the tour flags, and
// answers for the guidance dialog.

#include "api_client.h"
#include "kabuk/main_window.h"
#include "kabuk/tur_balonu.h"
#include "kabuk/tur_kaplamasi.h"
#include "kabuk/yonerge_penceresi.h"
#include "sunucu_sureci.h"
#include "test_destek.h"
#include "tur_kaydi.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace tur_ortak {

inline const QString PAROLA = QStringLiteral("1234");

inline QString metin(const QJsonObject& o, const char* a)
{
    return o.value(QLatin1String(a)).toVariant().toString();
}

// The demo business with purchases and sales.
inline bool ticaretli_demo(test_destek::SunucuSureci& s)
{
    const auto y = s.post(QStringLiteral("/_test/sifirla"),
                          QJsonObject{{"demo", true}, {"ticaret", true}, {"sifre", PAROLA}, {"pin", "5678"}});
    return y.durum == 200;
}

// Logs in as the login dialog does: the user's first company and its first warehouse
// become the working ones.
inline std::unique_ptr<ApiClient> giris(test_destek::SunucuSureci& s, const QString& kullanici = QStringLiteral("yonetici"),
                                        const QString& sifre = PAROLA)
{
    auto api = std::make_unique<ApiClient>(s.adres());
    const QJsonObject k = api->giris(kullanici, sifre);
    const QJsonObject sirket = k.value(QStringLiteral("sirketler")).toArray().first().toObject();
    api->aktif_sirket = std::optional<QJsonObject>(sirket);
    const QJsonArray depolar = api->depolar(metin(sirket, "id"));
    if (!depolar.isEmpty())
        api->aktif_depo = std::optional<QJsonObject>(depolar.first().toObject());
    return api;
}

inline QString kimlik(const ApiClient& api)
{
    return api.kullanici_id().value_or(QString());
}

// Every tour but `haric` marked shown for the user.
inline void gosterildi_say(const QString& kullanici, const QStringList& haric = {})
{
    for (const QString& t : tur_kaydi::TURLAR)
        if (!haric.contains(t))
            tur_kaydi::gosterildi_yaz(t, kullanici);
}

inline QStringList gosterilenler(const QString& kullanici)
{
    QStringList l;
    for (const QString& t : tur_kaydi::TURLAR)
        if (tur_kaydi::gosterildi_mi(t, kullanici))
            l << t;
    return l;
}

// The next guidance dialog: its button's text goes to `dugme_yazisi`, and it is accepted
// with its button or closed with Escape.
inline void yonergeyi_cevapla(bool kabul, QString* dugme_yazisi = nullptr)
{
    test_destek::DiyalogCevaplayici::ozel([kabul, dugme_yazisi](QDialog* d) {
        auto* y = qobject_cast<YonergePenceresi*>(d);
        if (!y)
            return false;
        if (dugme_yazisi)
            *dugme_yazisi = y->dugme->text();
        if (kabul)
            y->dugme->click();
        else
            QTest::keyClick(y, Qt::Key_Escape);
        return true;
    });
}

inline void bekle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The step counter of the running tour.
inline QString sayac(MainWindow& w)
{
    return w._tur_kaplamasi ? w._tur_kaplamasi->balon->sayac->text() : QString();
}

// Forward until the tour shows step `sira` (0-based), at most `en_cok` presses.
inline bool adima_git(TurKaplamasi* k, int sira, int en_cok = 30)
{
    for (int i = 0; k && k->_gosterilen < sira && i < en_cok; ++i) {
        k->ileri();
        bekle();
    }
    return k && k->_gosterilen == sira;
}

} // namespace tur_ortak
