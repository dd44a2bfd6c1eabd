#pragma once
// The account history the statement and cash page tests start from, seeded in one
// "/_test/tohum" call on the demo business with the server's clock at 2026-03-18 12:00:
//
//   A0  sermaye  Yılmaz   P-1  03-02  Domates 1000 kg × 10          alış     10 000.00
//   A1  komisyon Kaya     P-7  03-03  Portakal 200 kg × 5           (komisyonlu mal 1 000.00)
//   A2  komisyon Özdemir  P-8  03-04  Portakal 100 kg × 6           (komisyonlu mal 600.00)
//   S1  Kaya  03-10  Domates 100 kg × 15   açık hesap               satış     1 500.00
//   S2  Kaya  03-12  Domates 40 kg × 12.5  açık hesap               satış       500.00
//   K1  tahsilat Kaya 1 250.50 (03-14, "T-1", "Kısmi tahsilat")
//   K2  ödeme without a partner 300 (03-15, "Nakliye")
//   K3  tahsilat "IŞIK TARIM" 100 (03-16, 09:00)
//   K4  tahsilat "Eski Manav" 75 (03-16, 10:00); that partner is inactive
//   BANKA: a second cash box without movements; "İkinci Şirket": a second company.
//
// The company's running balance, oldest first: -10 000, -8 500, -8 000, -9 250.5, -8 950.5,
// -9 050.5, -9 125.5. Kaya's statement: 1 500, 2 000, 749.50, then the receipt with 0.

#include "../sunucu/ticaret_test_ortak.h"
#include "api_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

namespace hesap_testi {

using namespace ticaret_testi;

struct Fikstur {
    Tarihce t;   // the demo ids and the fixture's names (A0, S1, K1, ISIK, PASIF, BANKA, S2SIRKET)
    QString id(const char* ad) const { return t.id(ad); }
    QString kaya() const { return t.kaya(); }
    QString ozdemir() const { return t.ozdemir(); }
    QString yilmaz() const { return t.yilmaz(); }
    QString akdeniz() const { return t.akdeniz(); }
};

inline QJsonObject adli(const char* ad, QJsonObject o)
{
    o.insert(QStringLiteral("ref"), QString::fromLatin1(ad));
    return o;
}

inline QJsonObject kasa_hareketi(const Tarihce& t, const char* ad, const QString& tip, const QString& miktar, const QJsonValue& cari,
                                 const QString& tarih, const QString& damga)
{
    QJsonObject k = hareket(t.d, tip, miktar);
    k.insert(QStringLiteral("business_partner_id"), cari);
    k.insert(QStringLiteral("tarih"), tarih);
    k.insert(QStringLiteral("olusturma_tarihi"), damga);
    return adli(ad, k);
}

// Seeds the history above; `tamam` tells whether every record was made.
inline Fikstur kur(SunucuSureci& s, bool* tamam = nullptr)
{
    Fikstur f;
    Tarihce& t = f.t;
    t.d = demo(s);
    s.saati_ayarla(SAAT);
    const QString sirket = t.d.sirket;
    QJsonObject a0 = alis(t, t.yilmaz(), QStringLiteral("P-1"), QStringLiteral("2026-03-02"), QStringLiteral("sermaye"),
                          {alis_satiri(t.domates(), t.d.depo, QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("10000"))});
    a0.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-02"));
    QJsonObject a1 = alis(t, t.kaya(), QStringLiteral("P-7"), QStringLiteral("2026-03-03"), QStringLiteral("komisyon"),
                          {alis_satiri(t.portakal(), t.d.depo, QStringLiteral("200"), QStringLiteral("5"), QStringLiteral("1000"))});
    a1.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-03"));
    QJsonObject a2 = alis(t, t.ozdemir(), QStringLiteral("P-8"), QStringLiteral("2026-03-04"), QStringLiteral("komisyon"),
                          {alis_satiri(t.portakal(), t.d.depo, QStringLiteral("100"), QStringLiteral("6"), QStringLiteral("600"))});
    a2.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-04"));
    QJsonObject s1 = satis(t, t.kaya(), QStringLiteral("2026-03-10"),
                           {satis_satiri(ref("A0.lot1"), QStringLiteral("100"), QStringLiteral("15"), QStringLiteral("1500"))},
                           {odeme(QStringLiteral("acik_hesap"), QStringLiteral("1500"))});
    s1.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-10"));
    QJsonObject s2 = satis(t, t.kaya(), QStringLiteral("2026-03-12"),
                           {satis_satiri(ref("A0.lot1"), QStringLiteral("40"), QStringLiteral("12.5"), QStringLiteral("500"))},
                           {odeme(QStringLiteral("acik_hesap"), QStringLiteral("500"))});
    s2.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-12"));

    QJsonObject k1 = kasa_hareketi(t, "K1", QStringLiteral("tahsilat"), QStringLiteral("1250.50"), t.kaya(), QStringLiteral("2026-03-14"),
                                   QStringLiteral("2026-03-14"));
    k1.insert(QStringLiteral("belge_no"), QStringLiteral("T-1"));
    k1.insert(QStringLiteral("aciklama"), QStringLiteral("Kısmi tahsilat"));
    QJsonObject k2 = kasa_hareketi(t, "K2", QStringLiteral("odeme"), QStringLiteral("300"), QJsonValue(), QStringLiteral("2026-03-15"),
                                   QStringLiteral("2026-03-15"));
    k2.insert(QStringLiteral("aciklama"), QStringLiteral("Nakliye"));
    const QJsonObject k3 = kasa_hareketi(t, "K3", QStringLiteral("tahsilat"), QStringLiteral("100"), ref("ISIK"), QStringLiteral("2026-03-16"),
                                         QStringLiteral("2026-03-16T09:00:00+00:00"));
    const QJsonObject k4 = kasa_hareketi(t, "K4", QStringLiteral("tahsilat"), QStringLiteral("75"), ref("PASIF"), QStringLiteral("2026-03-16"),
                                         QStringLiteral("2026-03-16T10:00:00+00:00"));

    t.ref = s.tohum(QJsonObject{
        {QStringLiteral("sirketler"), QJsonArray{adli("S2SIRKET", {{QStringLiteral("tenant_id"), t.d.tenant},
                                                                     {QStringLiteral("unvan"), QStringLiteral("İkinci Şirket")},
                                                                     {QStringLiteral("ana_para_birimi"), QStringLiteral("TRY")}})}},
        {QStringLiteral("kasalar"), QJsonArray{adli("BANKA", {{QStringLiteral("company_id"), sirket},
                                                              {QStringLiteral("kod"), QStringLiteral("BANKA")},
                                                              {QStringLiteral("ad"), QStringLiteral("Banka kasası")},
                                                              {QStringLiteral("para_birimi"), QStringLiteral("TRY")}}),
                                               QJsonObject{{QStringLiteral("company_id"), ref("S2SIRKET")},
                                                           {QStringLiteral("kod"), QStringLiteral("IKINCI")},
                                                           {QStringLiteral("ad"), QStringLiteral("İkinci kasa")}}}},
        {QStringLiteral("cariler"), QJsonArray{adli("ISIK", {{QStringLiteral("company_id"), sirket},
                                                             {QStringLiteral("unvan"), QStringLiteral("IŞIK TARIM")},
                                                             {QStringLiteral("kart_tipi"), QStringLiteral("musteri")}}),
                                               adli("PASIF", {{QStringLiteral("company_id"), sirket},
                                                              {QStringLiteral("unvan"), QStringLiteral("Eski Manav")},
                                                              {QStringLiteral("kart_tipi"), QStringLiteral("musteri")},
                                                              {QStringLiteral("aktif"), false}})}},
        {QStringLiteral("alislar"), QJsonArray{adli("A0", a0), adli("A1", a1), adli("A2", a2)}},
        {QStringLiteral("satislar"), QJsonArray{adli("S1", s1), adli("S2", s2)}},
        {QStringLiteral("kasa_hareketleri"), QJsonArray{k1, k2, k3, k4}},
    });
    if (t.ref.isEmpty())
        qWarning("tohum: %s", qPrintable(s.son_hata()));
    if (tamam)
        *tamam = !t.d.jeton.isEmpty() && t.ref.contains(QStringLiteral("K4")) && t.ref.contains(QStringLiteral("S2SIRKET"));
    return f;
}

// A client logged in as the demo administrator, working in the demo company and period.
inline std::unique_ptr<ApiClient> giris(SunucuSureci& s, const Fikstur& f)
{
    auto api = std::make_unique<ApiClient>(s.adres());
    const QJsonObject k = api->giris(QStringLiteral("yonetici"), DEMO_PAROLA);
    for (const QJsonValue& sirket : k.value(QStringLiteral("sirketler")).toArray())
        if (sirket.toObject().value(QStringLiteral("id")).toString() == f.t.d.sirket)
            api->aktif_sirket = std::optional<QJsonObject>(sirket.toObject());
    api->aktif_donem_id = f.t.d.donem;
    api->aktif_donem_adi = QStringLiteral("2026");
    return api;
}

} // namespace hesap_testi
