#pragma once
// Shared pieces of the server tests: the demo business as a test starts from, and short
// forms for the JSON bodies the tests send.

#include "sunucu_sureci.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace sunucu_testi {

inline const QString DEMO_PAROLA = QStringLiteral("4826");
inline const QString DEMO_PIN = QStringLiteral("7391");

struct Demo {
    QString jeton;     // the administrator's token
    QString tenant;
    QString sirket;
    QString depo;
    QString donem;
    QString kasa;
    QString yonetici;  // the administrator's user id
    QStringList cariler;   // the four demo partners, in serial order
    QStringList stoklar;   // the five demo stock cards
};

// Resets the server to the demo business and logs its administrator in.
inline Demo demo(test_destek::SunucuSureci& s)
{
    Demo d;
    if (!s.sifirla(true, DEMO_PAROLA, DEMO_PIN))
        return d;
    d.jeton = s.giris(QStringLiteral("yonetici"), DEMO_PAROLA);
    const QJsonObject ben = s.get(QStringLiteral("/oturum/ben"), d.jeton).nesne();
    d.yonetici = ben.value(QStringLiteral("id")).toString();
    d.tenant = ben.value(QStringLiteral("tenant_id")).toString();
    d.sirket = ben.value(QStringLiteral("sirketler")).toArray().at(0).toObject().value(QStringLiteral("id")).toString();
    auto ilk = [&](const QString& yol) {
        return s.get(test_destek::yol_ve_sorgu(yol, {{QStringLiteral("company_id"), d.sirket}}), d.jeton).dizi().at(0).toObject().value(QStringLiteral("id")).toString();
    };
    d.depo = ilk(QStringLiteral("/tanimlar/depolar"));
    d.donem = ilk(QStringLiteral("/tanimlar/donemler"));
    d.kasa = ilk(QStringLiteral("/kasa/kasalar"));
    for (const QJsonValue& v : s.get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/cariler"), {{QStringLiteral("company_id"), d.sirket}}), d.jeton).dizi())
        d.cariler << v.toObject().value(QStringLiteral("id")).toString();
    for (const QJsonValue& v : s.get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/stok-kartlari"), {{QStringLiteral("company_id"), d.sirket}}), d.jeton).dizi())
        d.stoklar << v.toObject().value(QStringLiteral("id")).toString();
    return d;
}

// A purchase of the demo business as "/_test/tohum" takes it: dated today, capital goods of the
// first demo partner, in the base currency, with one line; `ref` names it, and its lot
// "<ref>.lot1".
inline QJsonObject bugunku_alis(const Demo& d, const QString& ref, const QString& parti_no, const QJsonObject& kalem)
{
    return QJsonObject{{"ref", ref}, {"tenant_id", d.tenant}, {"company_id", d.sirket}, {"business_partner_id", d.cariler.value(0)},
                       {"period_id", d.donem}, {"fis_no", QJsonValue()}, {"parti_no", parti_no},
                       {"tarih", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}, {"vade_tarihi", QJsonValue()},
                       {"satis_tipi", "sermaye"}, {"para_birimi", "TRY"}, {"kur_degeri", QJsonValue()}, {"nakliye_tutari", "0"},
                       {"gumruk_tutari", "0"}, {"komisyon_tutari", "0"}, {"giris_bedeli", "0"}, {"indirim_tutari", "0"},
                       {"kalemler", QJsonArray{kalem}}};
}

// A purchase line of the first demo card by weight, into the demo warehouse, untaxed.
inline QJsonObject kilo_kalemi(const Demo& d, const QString& kilo, const QString& fiyat, const QString& tutar)
{
    return QJsonObject{{"stock_item_id", d.stoklar.value(0)}, {"depot_id", d.depo}, {"brut_kilo", kilo}, {"net_kilo", kilo},
                       {"fiyat", fiyat}, {"tutar", tutar}, {"vergi_orani", "0"}};
}

inline QString sorgulu(const QString& yol, const QString& company_id) { return test_destek::yol_ve_sorgu(yol, {{QStringLiteral("company_id"), company_id}}); }

// A user of the demo business with the given rights (null: every right); gives its token.
inline QString kullanici_ekle(test_destek::SunucuSureci& s, const Demo& d, const QString& ad, const QJsonValue& yetkiler,
                              const QString& sifre = QStringLiteral("1357"), const QString& rol = QStringLiteral("kullanici"))
{
    const auto y = s.post(QStringLiteral("/tanimlar/kullanicilar"),
                          QJsonObject{{QStringLiteral("kullanici_adi"), ad},
                                      {QStringLiteral("ad_soyad"), ad},
                                      {QStringLiteral("rol"), rol},
                                      {QStringLiteral("sifre"), sifre},
                                      {QStringLiteral("yetkiler"), yetkiler},
                                      {QStringLiteral("tenant_id"), d.tenant}},
                          d.jeton);
    if (y.durum != 201)
        qWarning("kullanici_ekle: %d %s", y.durum, y.govde.constData());
    return s.giris(ad, sifre);
}

inline QJsonObject hareket(const Demo& d, const QString& tip, const QString& tutar, const QString& cari = QString())
{
    return QJsonObject{{QStringLiteral("tenant_id"), d.tenant},
                       {QStringLiteral("company_id"), d.sirket},
                       {QStringLiteral("olusturan_kullanici_id"), d.yonetici},
                       {QStringLiteral("cash_register_id"), d.kasa},
                       {QStringLiteral("business_partner_id"), cari.isEmpty() ? QJsonValue() : QJsonValue(cari)},
                       {QStringLiteral("islem_tipi"), tip},
                       {QStringLiteral("tarih"), QStringLiteral("2026-03-14")},
                       {QStringLiteral("tutar"), tutar},
                       {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                       {QStringLiteral("belge_no"), QJsonValue()},
                       {QStringLiteral("aciklama"), QJsonValue()}};
}

} // namespace sunucu_testi
