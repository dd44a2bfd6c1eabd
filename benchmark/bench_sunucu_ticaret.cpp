// Trade reads of the stand-in server over a large history, at two sizes: 10,000 lots (2,000
// purchases of five stock lines, 50,000 sales lines of 10,000 sales) and 50,000 lots (10,000
// purchases, 250,000 sales lines of 50,000 sales), for 300 partners, seeded through
// "/_test/tohum" into a WAL database file. Two lots of every five are sold to their last
// kilogram, so the in-stock filter leaves three of five; the first 1,000 sales fall on one day.
//
// Times, over one kept-alive connection and with the reply decoded: "/stok/bakiye" (all lots,
// and in stock only), the same through ApiClient::stok_bakiye (targets: under 50 ms at 10,000
// lots, under 250 ms at 50,000), one purchase ("/alis-faturalari/{id}", target under 10 ms at
// both sizes), the trial balance (the period, and all time), one partner's balance, and the
// day-end report of the 1,000-sale day (target under 20 ms). "handler" is the server's own
// time (X-Sure-Ms), its JSON written. Beside them, in the same run, SQLite's own time to read
// the rows of the stock list (the server's queries for it, run on the database file through
// SQLite alone, every row stepped and every column read), and the ratio of the stock list's
// times to it. After the last size, how each time grew from one size to the next.
// Fails when a reply is wrong (row counts) or a median is above 200 ms per 10,000 lots.
// Arguments: the numbers of purchases to run (default: 2000 10000).

#include "api_client.h"
#include "gecikme_kaydi.h"
#include "stok.h"
#include "sunucu_sureci.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace test_destek;

namespace {

constexpr int ALIS_SATIRI = 5, SATIS_SATIRI = 5, CARI = 300, TEKRAR = 25, GUN_SONU_SATISI = 1000;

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

struct Olcum {
    const char* ad;
    QList<double> ms;
    QList<double> sunucu_ms;
    qint64 bayt = 0;
    int satir = -1;
    int beklenen_satir = -1;
    double hedef_ms = 200;
};

struct Boyut {
    int lot = 0;
    QList<Olcum> olcumler;
    double sqlite_ms = 0;
};

// SQLite alone reading what the stock list reads: its queries on the database file, through a
// reading connection set up as the server's are, every row stepped and every column read.
// The median of `tekrar` runs.
double sqlite_suresi(const QString& dosya, const QString& sirket, int tekrar)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dosya.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    for (const char* p : {"PRAGMA mmap_size=2147418112", "PRAGMA cache_size=-8192", "PRAGMA query_only=1"})
        sqlite3_exec(db, p, nullptr, nullptr, nullptr);
    const QByteArray s = sirket.toUtf8();
    QList<double> sureler;
    qint64 okunan = 0;
    for (int tur = 0; tur < tekrar + 2; ++tur) {
        QElapsedTimer t;
        t.start();
        // One read transaction for all of them, as a request has.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const QString& sql : stok::bakiye_sorgulari()) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
            sqlite3_bind_text(st, 1, s.constData(), int(s.size()), SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    okunan += sqlite3_column_type(st, c) == SQLITE_INTEGER ? sqlite3_column_int64(st, c) & 1 : sqlite3_column_bytes(st, c);
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (tur >= 2)
            sureler << double(t.nsecsElapsed()) / 1e6;
    }
    sqlite3_close(db);
    return okunan > 0 ? medyan(sureler) : -1;
}

// One size: seeds a fresh server and measures; false when something was wrong.
bool calistir(int alis_sayisi, Boyut& boyut)
{
    const int satis_sayisi = alis_sayisi * 5;
    QTemporaryDir klasor;
    SunucuSureci s({QStringLiteral("--db"), klasor.path() + QStringLiteral("/ticaret.sqlite")});
    if (!s.basladi() || !s.sifirla(true, QStringLiteral("1234"), QStringLiteral("5678"))) {
        std::fprintf(stderr, "sunucu başlamadı: %s\n", qPrintable(s.son_hata()));
        return false;
    }
    const QString jeton = s.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
    const QJsonObject ben = s.get(QStringLiteral("/oturum/ben"), jeton).nesne();
    const QString sirket = ben.value(QStringLiteral("sirketler")).toArray().at(0).toObject().value(QStringLiteral("id")).toString();
    auto ilk = [&](const QString& yol) { return s.get(yol_ve_sorgu(yol, {{QStringLiteral("company_id"), sirket}}), jeton).dizi(); };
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
        return false;
    QStringList cariler;
    for (const QJsonValue& v : ilk(QStringLiteral("/tanimlar/cariler")))
        cariler << v.toObject().value(QStringLiteral("id")).toString();

    const QDate gun(QDate::currentDate().year(), 1, 1);
    const QDate gun_sonu_gunu = gun.addDays(100);
    for (int parca = 0; parca < alis_sayisi; parca += 250) {
        QJsonArray alislar;
        for (int i = parca; i < std::min(alis_sayisi, parca + 250); ++i) {
            QJsonArray kalemler;
            // Two lines of five get exactly what their five sales lines take (5 x 12.5 kg).
            for (int k = 0; k < ALIS_SATIRI; ++k)
                kalemler.append(QJsonObject{{QStringLiteral("stock_item_id"), kartlar.at((i + k) % kartlar.size())}, {QStringLiteral("depot_id"), depo},
                                            {QStringLiteral("net_kilo"), k < 2 ? QStringLiteral("62.5") : QStringLiteral("1000")},
                                            {QStringLiteral("fiyat"), QStringLiteral("4.5")}, {QStringLiteral("tutar"), QStringLiteral("4500")},
                                            {QStringLiteral("vergi_orani"), QStringLiteral("1")}});
            alislar.append(QJsonObject{{QStringLiteral("company_id"), sirket}, {QStringLiteral("business_partner_id"), cariler.at(i % cariler.size())},
                                       {QStringLiteral("period_id"), donem}, {QStringLiteral("parti_no"), QStringLiteral("B-%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                                       {QStringLiteral("tarih"), gun.addDays(i % 300).toString(Qt::ISODate)},
                                       {QStringLiteral("satis_tipi"), i % 4 == 0 ? QStringLiteral("komisyon") : QStringLiteral("sermaye")},
                                       {QStringLiteral("kalemler"), kalemler}});
        }
        if (!tohumla(s, QJsonObject{{QStringLiteral("alislar"), alislar}}, "alışlar"))
            return false;
    }
    QStringList lotlar;
    for (const QJsonValue& v : s.get(yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{QStringLiteral("company_id"), sirket}}), jeton).nesne().value(QStringLiteral("satirlar")).toArray())
        lotlar << v.toObject().value(QStringLiteral("lot_id")).toString();
    const QJsonArray alis_listesi = s.get(yol_ve_sorgu(QStringLiteral("/alis-faturalari"), {{QStringLiteral("company_id"), sirket}}), jeton).dizi();
    const qint64 alis_ms = sure.restart();

    for (int parca = 0; parca < satis_sayisi; parca += 500) {
        QJsonArray satislar;
        for (int i = parca; i < std::min(satis_sayisi, parca + 500); ++i) {
            QJsonArray kalemler;
            // Every lot gets exactly five lines of 12.5 kg.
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
            // The first 1,000 sales on one day; the others on the other days.
            QDate tarih = gun_sonu_gunu;
            if (i >= GUN_SONU_SATISI) {
                tarih = gun.addDays(i % 300);
                if (tarih == gun_sonu_gunu)
                    tarih = tarih.addDays(1);
            }
            satislar.append(QJsonObject{{QStringLiteral("company_id"), sirket}, {QStringLiteral("business_partner_id"), cariler.at((i * 7) % cariler.size())},
                                        {QStringLiteral("period_id"), donem}, {QStringLiteral("tarih"), tarih.toString(Qt::ISODate)},
                                        {QStringLiteral("odemeler"), odemeler}, {QStringLiteral("kalemler"), kalemler}});
        }
        if (!tohumla(s, QJsonObject{{QStringLiteral("satislar"), satislar}}, "satışlar"))
            return false;
    }
    const qint64 satis_ms = sure.elapsed();

    const QString bir_alis = alis_listesi.at(alis_listesi.size() / 2).toObject().value(QStringLiteral("id")).toString();
    const QString bir_cari = cariler.at(cariler.size() / 2);
    const int lot_sayisi = alis_sayisi * ALIS_SATIRI;
    KaliciBaglanti b(s.port());
    struct Istek {
        Olcum olcum;
        QString yol;
        std::function<int(const QJsonValue&)> satir;   // the rows a reply holds
    };
    auto satirlar = [](const QJsonValue& j) { return int(j.isArray() ? j.toArray().size() : j.toObject().value(QStringLiteral("satirlar")).toArray().size()); };
    QList<Istek> istekler{
        {{"/stok/bakiye", {}, {}, 0, -1, lot_sayisi},
         yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{QStringLiteral("company_id"), sirket}, {QStringLiteral("sadece_bakiyeli"), QStringLiteral("false")}}), satirlar},
        {{"/stok/bakiye sadece_bakiyeli", {}, {}, 0, -1, lot_sayisi * 3 / 5},
         yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{QStringLiteral("company_id"), sirket}, {QStringLiteral("sadece_bakiyeli"), QStringLiteral("true")}}), satirlar},
        {{"/alis-faturalari/{id}", {}, {}, 0, -1, ALIS_SATIRI, 10},
         QStringLiteral("/alis-faturalari/") + bir_alis, [](const QJsonValue& j) { return int(j.toObject().value(QStringLiteral("kalemler")).toArray().size()); }},
        {{"/raporlar/cari-mizan dönem", {}, {}, 0, -1, -1},
         yol_ve_sorgu(QStringLiteral("/raporlar/cari-mizan"),
                      {{QStringLiteral("company_id"), sirket}, {QStringLiteral("period_id"), donem}, {QStringLiteral("sifir_bakiyeleri_gizle"), QStringLiteral("false")}}),
         satirlar},
        {{"/raporlar/cari-mizan tüm zaman", {}, {}, 0, -1, -1},
         yol_ve_sorgu(QStringLiteral("/raporlar/cari-mizan"), {{QStringLiteral("company_id"), sirket}, {QStringLiteral("sifir_bakiyeleri_gizle"), QStringLiteral("true")}}),
         satirlar},
        {{"/raporlar/cari-bakiye", {}, {}, 0, -1, 1},
         yol_ve_sorgu(QStringLiteral("/raporlar/cari-bakiye"), {{QStringLiteral("company_id"), sirket}, {QStringLiteral("business_partner_id"), bir_cari}}),
         [](const QJsonValue& j) { return j.toObject().contains(QStringLiteral("bakiye")) ? 1 : 0; }},
        {{"/raporlar/gun-sonu (1000 satış)", {}, {}, 0, -1, GUN_SONU_SATISI, 20},
         yol_ve_sorgu(QStringLiteral("/raporlar/gun-sonu"), {{QStringLiteral("company_id"), sirket}, {QStringLiteral("tarih"), gun_sonu_gunu.toString(Qt::ISODate)}}),
         [](const QJsonValue& j) { return j.toObject().value(QStringLiteral("ozet")).toObject().value(QStringLiteral("fis_sayisi")).toInt(); }},
    };
    bool hata = false;
    for (int tur = 0; tur < TEKRAR + 2; ++tur) {
        for (Istek& i : istekler) {
            QElapsedTimer t;
            t.start();
            const HttpYaniti y = b.istek("GET", i.yol, QJsonValue(QJsonValue::Undefined), jeton);
            const QJsonValue j = y.json();   // decoded before the clock stops
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (y.durum != 200) {
                std::fprintf(stderr, "%s: %d %s\n", i.olcum.ad, y.durum, y.govde.left(200).constData());
                hata = true;
                continue;
            }
            if (tur < 2)
                continue;   // warm-up
            i.olcum.ms << ms;
            i.olcum.sunucu_ms << y.basliklar.value("x-sure-ms").toDouble();
            i.olcum.bayt = y.govde.size();
            i.olcum.satir = i.satir(j);
        }
    }
    // The same stock list through the client: its transport, and the reply decoded. Its size
    // and the handler's time are what the client's latency log took from the replies
    // (`Content-Length`, `X-Sure-Ms`), in a file of this run.
    Olcum istemci{"ApiClient::stok_bakiye", {}, {}, 0, -1, lot_sayisi, lot_sayisi <= 10000 ? 50.0 : 250.0};
    {
        gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("gecikme.jsonl")));
        gecikme::yeni_calisma();
        ApiClient api(s.adres());
        api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        for (int tur = 0; tur < TEKRAR + 2; ++tur) {
            QElapsedTimer t;
            t.start();
            const QJsonObject r = api.stok_bakiye(sirket, QString(), false);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (tur < 2)
                continue;
            istemci.ms << ms;
            istemci.satir = int(r.value(QStringLiteral("satirlar")).toArray().size());
        }
        int tur = 0;
        for (const QJsonObject& g : gecikme::satirlari_oku())
            if (g.value(QStringLiteral("yol")).toString().startsWith(QStringLiteral("/stok/bakiye")) && tur++ >= 2) {
                istemci.sunucu_ms << g.value(QStringLiteral("sunucu")).toDouble();
                istemci.bayt = g.value(QStringLiteral("bayt")).toInteger();
            }
    }
    const double sqlite_ms = sqlite_suresi(klasor.path() + QStringLiteral("/ticaret.sqlite"), sirket, TEKRAR);
    if (sqlite_ms < 0) {
        std::fprintf(stderr, "SQLite alone could not read the stock list\n");
        hata = true;
    }
    std::printf("bench_sunucu_ticaret: %d lots (%d in stock), %d sales lines, %d partners; seeded in %lld ms (purchases) + %lld ms (sales)\n", lot_sayisi,
                lot_sayisi * 3 / 5, satis_sayisi * SATIS_SATIRI, int(cariler.size()), alis_ms, satis_ms);
    QList<Olcum> olcumler;
    for (const Istek& i : istekler)
        olcumler << i.olcum;
    olcumler << istemci;
    std::printf("  %-34s %6d rows: median %7.1f ms\n", "SQLite alone, the stock list's reads", lot_sayisi, sqlite_ms);
    for (const Olcum& o : olcumler) {
        const double m = medyan(o.ms);
        const double en_cok = o.ms.isEmpty() ? 0 : *std::max_element(o.ms.begin(), o.ms.end());
        QString hedef;
        if (o.hedef_ms < 200 || o.ad == istemci.ad)
            hedef = QStringLiteral(" [target < %1 ms: %2]").arg(o.hedef_ms).arg(m < o.hedef_ms ? QStringLiteral("met") : QStringLiteral("missed"));
        // The stock list's times against SQLite's own.
        QString oran;
        if (sqlite_ms > 0 && (o.ad == istemci.ad || QByteArray(o.ad) == "/stok/bakiye"))
            oran = o.sunucu_ms.isEmpty() ? QStringLiteral(" = %1 x SQLite").arg(m / sqlite_ms, 0, 'f', 1)
                                         : QStringLiteral(" = %1 x SQLite, handler %2 x").arg(m / sqlite_ms, 0, 'f', 1).arg(medyan(o.sunucu_ms) / sqlite_ms, 0, 'f', 1);
        std::printf("  %-34s %6d rows %9lld bytes: median %7.1f ms, max %7.1f ms%s%s%s\n", o.ad, o.satir, o.bayt, m, en_cok,
                    o.sunucu_ms.isEmpty() ? "" : qPrintable(QStringLiteral(" (handler %1 ms)").arg(medyan(o.sunucu_ms), 0, 'f', 1)), qPrintable(oran),
                    qPrintable(hedef));
        // The guard grows with the history: 200 ms per 10,000 lots.
        if (m > 200.0 * std::max(1, lot_sayisi / 10000) || (o.beklenen_satir >= 0 && o.satir != o.beklenen_satir)) {
            if (o.beklenen_satir >= 0 && o.satir != o.beklenen_satir)
                std::fprintf(stderr, "%s: %d rows, expected %d\n", o.ad, o.satir, o.beklenen_satir);
            hata = true;
        }
    }
    boyut.lot = lot_sayisi;
    boyut.olcumler = olcumler;
    boyut.sqlite_ms = sqlite_ms;
    return !hata;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    QList<int> boyutlar;
    for (int i = 1; i < argc; ++i)
        boyutlar << atoi(argv[i]);
    if (boyutlar.isEmpty())
        boyutlar = {2000, 10000};
    bool tamam = true;
    QList<Boyut> sonuclar;
    for (int n : boyutlar) {
        Boyut b;
        tamam = calistir(n, b) && tamam;
        sonuclar << b;
    }
    // Growth: each median at one size against the size before.
    for (int i = 1; i < sonuclar.size(); ++i) {
        const Boyut& o = sonuclar.at(i - 1);
        const Boyut& y = sonuclar.at(i);
        std::printf("growth from %d to %d lots (x%.1f):\n", o.lot, y.lot, double(y.lot) / std::max(1, o.lot));
        std::printf("  %-34s x%.1f\n", "SQLite alone, the stock list's reads", y.sqlite_ms / std::max(o.sqlite_ms, 0.001));
        for (int k = 0; k < y.olcumler.size() && k < o.olcumler.size(); ++k) {
            const double a = medyan(o.olcumler.at(k).ms), c = medyan(y.olcumler.at(k).ms);
            std::printf("  %-34s x%.1f", y.olcumler.at(k).ad, c / std::max(a, 0.001));
            if (!y.olcumler.at(k).sunucu_ms.isEmpty())
                std::printf(" (handler x%.1f)", medyan(y.olcumler.at(k).sunucu_ms) / std::max(medyan(o.olcumler.at(k).sunucu_ms), 0.001));
            std::printf("\n");
        }
    }
    return tamam ? 0 : 1;
}
