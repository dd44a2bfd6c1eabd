// Trade reports of the stand-in server over a large history: 10,000 lots (2,000 purchases of
// five stock lines) and 50,000 sales lines (10,000 sales of five lines, split payments) for
// 300 partners, seeded through "/_test/tohum" into a WAL database file. Times
// "/stok/bakiye" (all lots, and only those in stock) and "/raporlar/cari-mizan" (the period,
// and all time) over one kept-alive connection; fails when a median is above 200 ms.

#include "sunucu_sureci.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace test_destek;

namespace {

constexpr int ALIS = 2000, ALIS_SATIRI = 5, SATIS = 10000, SATIS_SATIRI = 5, CARI = 300, TEKRAR = 25;

double medyan(QList<double> l)
{
    std::sort(l.begin(), l.end());
    return l.isEmpty() ? 0 : l.at(l.size() / 2);
}

bool tohumla(SunucuSureci& s, const QJsonObject& f, const char* ne)
{
    const HttpYaniti y = s.post(QStringLiteral("/_test/tohum"), f);
    if (y.durum != 201) {
        std::fprintf(stderr, "%s tohumlanamadı: %d %s\n%s\n", ne, y.durum, y.govde.left(300).constData(), qPrintable(s.cikti().right(500)));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir klasor;
    SunucuSureci s({QStringLiteral("--db"), klasor.path() + QStringLiteral("/ticaret.sqlite")});
    if (!s.basladi() || !s.sifirla(true, QStringLiteral("1234"), QStringLiteral("5678"))) {
        std::fprintf(stderr, "sunucu başlamadı: %s\n", qPrintable(s.son_hata()));
        return 1;
    }
    const QString jeton = s.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
    const QJsonObject ben = s.get(QStringLiteral("/oturum/ben"), jeton).nesne();
    const QString sirket = ben.value(QStringLiteral("sirketler")).toArray().at(0).toObject().value(QStringLiteral("id")).toString();
    auto ilk = [&](const QString& yol) {
        return s.get(yol_ve_sorgu(yol, {{QStringLiteral("company_id"), sirket}}), jeton).dizi();
    };
    const QString depo = ilk(QStringLiteral("/tanimlar/depolar")).at(0).toObject().value(QStringLiteral("id")).toString();
    const QString donem = ilk(QStringLiteral("/tanimlar/donemler")).at(0).toObject().value(QStringLiteral("id")).toString();
    QStringList kartlar;
    for (const QJsonValue& v : ilk(QStringLiteral("/tanimlar/stok-kartlari")))
        if (v.toObject().value(QStringLiteral("stok_tipi")).toString() == QLatin1String("urun") && v.toObject().value(QStringLiteral("olcum")).toString() == QLatin1String("agirlik"))
            kartlar << v.toObject().value(QStringLiteral("id")).toString();

    QElapsedTimer sure;
    sure.start();
    QJsonArray cari_dizisi;
    for (int i = 0; i < CARI; ++i)
        cari_dizisi.append(QJsonObject{{QStringLiteral("company_id"), sirket},
                                       {QStringLiteral("unvan"), QStringLiteral("Cari %1").arg(i + 1)},
                                       {QStringLiteral("kart_tipi"), QStringLiteral("musteri_ve_tedarikci")}});
    if (!tohumla(s, QJsonObject{{QStringLiteral("cariler"), cari_dizisi}}, "cariler"))
        return 1;
    QStringList cariler;
    for (const QJsonValue& v : ilk(QStringLiteral("/tanimlar/cariler")))
        cariler << v.toObject().value(QStringLiteral("id")).toString();

    const QDate gun(QDate::currentDate().year(), 1, 1);
    for (int parca = 0; parca < ALIS; parca += 250) {
        QJsonArray alislar;
        for (int i = parca; i < std::min(ALIS, parca + 250); ++i) {
            QJsonArray kalemler;
            for (int k = 0; k < ALIS_SATIRI; ++k)
                kalemler.append(QJsonObject{{QStringLiteral("stock_item_id"), kartlar.at((i + k) % kartlar.size())}, {QStringLiteral("depot_id"), depo},
                                            {QStringLiteral("net_kilo"), QStringLiteral("1000")}, {QStringLiteral("fiyat"), QStringLiteral("4.5")},
                                            {QStringLiteral("tutar"), QStringLiteral("4500")}, {QStringLiteral("vergi_orani"), QStringLiteral("1")}});
            alislar.append(QJsonObject{{QStringLiteral("company_id"), sirket}, {QStringLiteral("business_partner_id"), cariler.at(i % cariler.size())},
                                       {QStringLiteral("period_id"), donem}, {QStringLiteral("parti_no"), QStringLiteral("B-%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                                       {QStringLiteral("tarih"), gun.addDays(i % 300).toString(Qt::ISODate)},
                                       {QStringLiteral("satis_tipi"), i % 4 == 0 ? QStringLiteral("komisyon") : QStringLiteral("sermaye")},
                                       {QStringLiteral("kalemler"), kalemler}});
        }
        if (!tohumla(s, QJsonObject{{QStringLiteral("alislar"), alislar}}, "alışlar"))
            return 1;
    }
    QStringList lotlar;
    for (const QJsonValue& v : s.get(yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{QStringLiteral("company_id"), sirket}}), jeton).nesne().value(QStringLiteral("satirlar")).toArray())
        lotlar << v.toObject().value(QStringLiteral("lot_id")).toString();
    const qint64 alis_ms = sure.restart();

    for (int parca = 0; parca < SATIS; parca += 500) {
        QJsonArray satislar;
        for (int i = parca; i < std::min(SATIS, parca + 500); ++i) {
            QJsonArray kalemler;
            for (int k = 0; k < SATIS_SATIRI; ++k)
                kalemler.append(QJsonObject{{QStringLiteral("lot_id"), lotlar.at((i * SATIS_SATIRI + k) % lotlar.size())},
                                            {QStringLiteral("net_kilo"), QStringLiteral("12.5")}, {QStringLiteral("fiyat"), QStringLiteral("8")},
                                            {QStringLiteral("tutar"), QStringLiteral("100")}, {QStringLiteral("vergi_orani"), QStringLiteral("1")}});
            // 505.00 each: cash, card, open account, or a split of them.
            QJsonArray odemeler;
            switch (i % 4) {
            case 0: odemeler = {QJsonObject{{QStringLiteral("odeme_tipi"), QStringLiteral("pesin")}, {QStringLiteral("tutar"), QStringLiteral("505")}}}; break;
            case 1: odemeler = {QJsonObject{{QStringLiteral("odeme_tipi"), QStringLiteral("kart")}, {QStringLiteral("tutar"), QStringLiteral("505")}}}; break;
            case 2: odemeler = {QJsonObject{{QStringLiteral("odeme_tipi"), QStringLiteral("acik_hesap")}, {QStringLiteral("tutar"), QStringLiteral("505")}}}; break;
            default:
                odemeler = {QJsonObject{{QStringLiteral("odeme_tipi"), QStringLiteral("pesin")}, {QStringLiteral("tutar"), QStringLiteral("200")}},
                            QJsonObject{{QStringLiteral("odeme_tipi"), QStringLiteral("acik_hesap")}, {QStringLiteral("tutar"), QStringLiteral("305")}}};
            }
            satislar.append(QJsonObject{{QStringLiteral("company_id"), sirket}, {QStringLiteral("business_partner_id"), cariler.at((i * 7) % cariler.size())},
                                        {QStringLiteral("period_id"), donem}, {QStringLiteral("tarih"), gun.addDays(i % 300).toString(Qt::ISODate)},
                                        {QStringLiteral("odemeler"), odemeler}, {QStringLiteral("kalemler"), kalemler}});
        }
        if (!tohumla(s, QJsonObject{{QStringLiteral("satislar"), satislar}}, "satışlar"))
            return 1;
    }
    const qint64 satis_ms = sure.elapsed();

    KaliciBaglanti b(s.port());
    struct Olcum {
        const char* ad;
        QString yol;
        int beklenen_satir;
        QList<double> ms;
        QList<double> sunucu_ms;   // the server's own handling time, before the body is written
        qint64 bayt = 0;
        int satir = -1;
    };
    QList<Olcum> olcumler{
        {"/stok/bakiye", yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{QStringLiteral("company_id"), sirket}, {QStringLiteral("sadece_bakiyeli"), QStringLiteral("false")}}), ALIS * ALIS_SATIRI, {}, {}},
        {"/stok/bakiye sadece_bakiyeli", yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{QStringLiteral("company_id"), sirket}, {QStringLiteral("sadece_bakiyeli"), QStringLiteral("true")}}), -1, {}, {}},
        {"/raporlar/cari-mizan dönem", yol_ve_sorgu(QStringLiteral("/raporlar/cari-mizan"), {{QStringLiteral("company_id"), sirket}, {QStringLiteral("period_id"), donem},
                                                                                            {QStringLiteral("sifir_bakiyeleri_gizle"), QStringLiteral("false")}}), -1, {}, {}},
        {"/raporlar/cari-mizan tüm zaman", yol_ve_sorgu(QStringLiteral("/raporlar/cari-mizan"), {{QStringLiteral("company_id"), sirket}, {QStringLiteral("sifir_bakiyeleri_gizle"), QStringLiteral("true")}}), -1, {}, {}},
    };
    bool hata = false;
    for (int tur = 0; tur < TEKRAR + 2; ++tur) {
        for (Olcum& o : olcumler) {
            QElapsedTimer t;
            t.start();
            const HttpYaniti y = b.istek("GET", o.yol, QJsonValue(QJsonValue::Undefined), jeton);
            const double ms = t.nsecsElapsed() / 1e6;
            if (y.durum != 200) {
                std::fprintf(stderr, "%s: %d %s\n", o.ad, y.durum, y.govde.left(200).constData());
                hata = true;
                continue;
            }
            if (tur < 2)
                continue;   // warm-up
            o.ms << ms;
            o.sunucu_ms << y.basliklar.value("x-sure-ms").toDouble();
            o.bayt = y.govde.size();
            const QJsonValue j = y.json();
            o.satir = int(j.isArray() ? j.toArray().size() : j.toObject().value(QStringLiteral("satirlar")).toArray().size());
        }
    }
    std::printf("bench_sunucu_ticaret: %d lots, %d sales lines, %d partners; seeded in %lld ms (purchases) + %lld ms (sales)\n", ALIS * ALIS_SATIRI,
                SATIS * SATIS_SATIRI, int(cariler.size()), alis_ms, satis_ms);
    for (const Olcum& o : olcumler) {
        const double m = medyan(o.ms);
        const double en_cok = o.ms.isEmpty() ? 0 : *std::max_element(o.ms.begin(), o.ms.end());
        std::printf("  %-32s %6d rows %8lld bytes: median %7.1f ms, max %7.1f ms (handler %.1f ms)\n", o.ad, o.satir, o.bayt, m, en_cok,
                    medyan(o.sunucu_ms));
        if (m > 200 || (o.beklenen_satir >= 0 && o.satir != o.beklenen_satir))
            hata = true;
    }
    return hata ? 1 : 0;
}
