#pragma once
// The days the day-end tests look at, seeded on the demo business with the server's clock at
// 2026-03-18 12:00:
//
//   2026-03-18  purchases  P-9  Kaya      Portakal 200 kg × 5           1 000.00 (komisyon, 08:30)
//                          P-10 Özdemir   Salatalık 100 kg × 4            400.00 (deleted at 12:00)
//               sales      S1   Akdeniz   Domates 100 kg × 16         peşin 1 600.00 (09:10)
//                          S2   Özdemir   Domates 50 kg × 16, 5 koli  banka kartı 800.00 (09:20)
//                          S3   Akdeniz   Domates 40 kg × 15          havale 300 + açık hesap 300 (09:30)
//               cash       K1   payment to Yılmaz 250 "Nakliye" (10:00), K2 receipt from Kaya 100 (10:30),
//                          and the collection of S1
//   2026-03-17  cash only  K3   payment 50 without a partner
//   2026-03-16  nothing
//
// P-1 (Yılmaz, Domates 1000 kg × 10, 03-02) holds the stock that is sold. The payment types
// "Banka kartı" and "Havale" are items of the business's own list; their codes are read
// back from it. In the breakdown, havale and açık hesap tie at 300, first seen in that order.

#include "../sunucu/ticaret_test_ortak.h"

#include <QJsonArray>
#include <QJsonObject>

namespace gun_sonu_testi {

using namespace ticaret_testi;

inline const QString GUN = QStringLiteral("2026-03-18");
inline const QString DUN = QStringLiteral("2026-03-17");
inline const QString BOS_GUN = QStringLiteral("2026-03-16");

struct Fikstur {
    Tarihce t;
    QString kart;     // code of "Banka kartı"
    QString havale;   // code of "Havale"
    QString id(const char* ad) const { return t.id(ad); }
};

inline QJsonObject damgali(QJsonObject o, const char* ad, const QString& damga)
{
    o.insert(QStringLiteral("ref"), QString::fromLatin1(ad));
    o.insert(QStringLiteral("olusturma_tarihi"), damga);
    return o;
}

inline QJsonObject elle_hareket(const Demo& d, const char* ad, const QString& tip, const QString& tutar, const QString& cari,
                                const QString& tarih, const QString& damga, const QString& aciklama)
{
    QJsonObject k = hareket(d, tip, tutar, cari);
    k.insert(QStringLiteral("tarih"), tarih);
    k.insert(QStringLiteral("aciklama"), aciklama);
    return damgali(k, ad, damga);
}

// Seeds the days above; `tamam` says whether every record was made and the deletion went
// through.
inline Fikstur kur(SunucuSureci& s, bool* tamam = nullptr)
{
    Fikstur f;
    Tarihce& t = f.t;
    t.d = demo(s);
    s.saati_ayarla(SAAT);
    s.tohum(QJsonObject{
        {QStringLiteral("liste_ogeleri"),
         QJsonArray{QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("liste_kodu"), QStringLiteral("odeme_tipi")}, {QStringLiteral("etiket"), QStringLiteral("Banka kartı")}},
                    QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("liste_kodu"), QStringLiteral("odeme_tipi")}, {QStringLiteral("etiket"), QStringLiteral("Havale")}}}}});
    for (const QJsonValue& v : s.get(yol(QStringLiteral("/tanimlar/listeler"), {{QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("liste_kodu"), QStringLiteral("odeme_tipi")}}),
                                     t.d.jeton)
                                   .dizi()) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("etiket")).toString() == QStringLiteral("Banka kartı"))
            f.kart = o.value(QStringLiteral("deger")).toString();
        if (o.value(QStringLiteral("etiket")).toString() == QStringLiteral("Havale"))
            f.havale = o.value(QStringLiteral("deger")).toString();
    }

    auto r = [](const char* ad, QJsonObject o) {
        o.insert(QStringLiteral("ref"), QString::fromLatin1(ad));
        return o;
    };
    QJsonObject p1 = alis(t, t.yilmaz(), QStringLiteral("P-1"), QStringLiteral("2026-03-02"), QStringLiteral("sermaye"),
                          {alis_satiri(t.domates(), t.d.depo, QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("10000"))});
    p1.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-02T08:00:00+00:00"));
    const QJsonObject p9 = damgali(alis(t, t.kaya(), QStringLiteral("P-9"), GUN, QStringLiteral("komisyon"),
                                        {alis_satiri(t.portakal(), t.d.depo, QStringLiteral("200"), QStringLiteral("5"), QStringLiteral("1000"))}),
                                   "P9", GUN + QStringLiteral("T08:30:00+00:00"));
    const QJsonObject p10 = damgali(alis(t, t.ozdemir(), QStringLiteral("P-10"), GUN, QStringLiteral("sermaye"),
                                         {alis_satiri(t.salatalik(), t.d.depo, QStringLiteral("100"), QStringLiteral("4"), QStringLiteral("400"))}),
                                    "P10", GUN + QStringLiteral("T08:45:00+00:00"));
    const QJsonObject s1 = damgali(satis(t, t.akdeniz(), GUN, {satis_satiri(ref("P1.lot1"), QStringLiteral("100"), QStringLiteral("16"), QStringLiteral("1600"))},
                                         {odeme(QStringLiteral("pesin"), QStringLiteral("1600"))}),
                                   "S1", GUN + QStringLiteral("T09:10:00+00:00"));
    const QJsonObject s2 = damgali(satis(t, t.ozdemir(), GUN,
                                         {satis_satiri(ref("P1.lot1"), QStringLiteral("50"), QStringLiteral("16"), QStringLiteral("800"), QStringLiteral("0"), 5)},
                                         {odeme(f.kart, QStringLiteral("800"))}),
                                   "S2", GUN + QStringLiteral("T09:20:00+00:00"));
    const QJsonObject s3 = damgali(satis(t, t.akdeniz(), GUN, {satis_satiri(ref("P1.lot1"), QStringLiteral("40"), QStringLiteral("15"), QStringLiteral("600"))},
                                         {odeme(f.havale, QStringLiteral("300")), odeme(QStringLiteral("acik_hesap"), QStringLiteral("300"))}),
                                   "S3", GUN + QStringLiteral("T09:30:00+00:00"));
    t.ref = s.tohum(QJsonObject{
        {QStringLiteral("sirketler"), QJsonArray{r("S2SIRKET", {{QStringLiteral("tenant_id"), t.d.tenant},
                                                                 {QStringLiteral("unvan"), QStringLiteral("İkinci Şirket")},
                                                                 {QStringLiteral("ana_para_birimi"), QStringLiteral("TRY")}})}},
        {QStringLiteral("alislar"), QJsonArray{r("P1", p1), p9, p10}},
        {QStringLiteral("satislar"), QJsonArray{s1, s2, s3}},
        {QStringLiteral("kasa_hareketleri"),
         QJsonArray{elle_hareket(t.d, "K1", QStringLiteral("odeme"), QStringLiteral("250"), t.yilmaz(), GUN, GUN + QStringLiteral("T10:00:00+00:00"), QStringLiteral("Nakliye")),
                    elle_hareket(t.d, "K2", QStringLiteral("tahsilat"), QStringLiteral("100"), t.kaya(), GUN, GUN + QStringLiteral("T10:30:00+00:00"), QString()),
                    elle_hareket(t.d, "K3", QStringLiteral("odeme"), QStringLiteral("50"), QString(), DUN, DUN + QStringLiteral("T11:00:00+00:00"), QStringLiteral("Çay"))}},
    });
    if (t.ref.isEmpty())
        qWarning("tohum: %s", qPrintable(s.son_hata()));
    // The deletion is made through the server's own path, so the audit log holds it for the day.
    const HttpYaniti silme = s.sil(yol(QStringLiteral("/alis-faturalari/") + t.id("P10"), {{QStringLiteral("kullanici_id"), t.d.yonetici}}), t.d.jeton);
    if (silme.durum != 204 && silme.durum != 200)
        qWarning("silme: %d %s", silme.durum, silme.govde.constData());
    if (tamam)
        *tamam = !t.d.jeton.isEmpty() && !f.kart.isEmpty() && !f.havale.isEmpty() && t.ref.contains(QStringLiteral("K3"))
                 && (silme.durum == 204 || silme.durum == 200);
    return f;
}

} // namespace gun_sonu_testi
