// The sales list of the stand-in server at 1,000, 5,000 and 20,000 sales in one run (each
// size on a fresh server): the time to fill it (the fetch, the display and search texts of
// every row, the table fill and the one column fitting pass), the fetch alone, the rest
// without the fetch, and the time of one search keystroke (re-filtering the prepared rows,
// refilling the table and fitting its columns), with the number of server calls the
// keystrokes made (none are expected); and how each grows from one size to the next.
// Targets at 5,000 sales: the fetch under 100 ms, a fill under 400 ms, a keystroke under 50 ms.
// Arguments: the numbers of sales (default: 1000 5000 20000).
#include "api_client.h"
#include "gecikme_kaydi.h"
#include "olcum_ortak.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sunucu_sureci.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace bench_satis {

using namespace olcum_ortak;

const QString PAROLA = QStringLiteral("4826");

// The demo business with one big purchase and `satis_sayisi` sales drawing from it, in a few
// fixture calls (a body stays under the server's 2 MiB).
bool tohumla(test_destek::SunucuSureci& s, QString& sirket, QString& donem, int satis_sayisi)
{
    if (!s.sifirla(true, PAROLA, QStringLiteral("7391")))
        return false;
    const QString jeton = s.giris(QStringLiteral("yonetici"), PAROLA);
    sirket = s.get(QStringLiteral("/tanimlar/sirketler"), jeton).dizi().at(0).toObject().value("id").toString();
    auto ilk = [&](const QString& yol) {
        return s.get(test_destek::yol_ve_sorgu(yol, {{"company_id", sirket}}), jeton).dizi();
    };
    const QString depo = ilk(QStringLiteral("/tanimlar/depolar")).at(0).toObject().value("id").toString();
    donem = ilk(QStringLiteral("/tanimlar/donemler")).at(0).toObject().value("id").toString();
    const QJsonArray cariler = ilk(QStringLiteral("/tanimlar/cariler"));
    const QString domates = ilk(QStringLiteral("/tanimlar/stok-kartlari")).at(0).toObject().value("id").toString();
    const QString bugun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QJsonObject ref = s.tohum(QJsonObject{
        {"alislar", QJsonArray{QJsonObject{{"ref", "A"}, {"company_id", sirket}, {"business_partner_id", cariler.at(0).toObject().value("id")},
                                           {"period_id", donem}, {"parti_no", "P-1"}, {"tarih", bugun}, {"satis_tipi", "sermaye"},
                                           {"para_birimi", "TRY"}, {"indirim_tutari", "0"},
                                           {"kalemler", QJsonArray{QJsonObject{{"stock_item_id", domates}, {"depot_id", depo},
                                                                               {"brut_kilo", "1000000"}, {"net_kilo", "1000000"},
                                                                               {"fiyat", "10"}, {"tutar", "10000000"}}}}}}}});
    const QString lot = ref.value(QStringLiteral("A.lot1")).toString();
    if (lot.isEmpty())
        return false;
    const QStringList tipler{"pesin", "acik_hesap", "pesin", "acik_hesap", "pesin"};
    for (int parca = 0; parca < satis_sayisi / 500; ++parca) {
        QJsonArray satislar;
        for (int i = parca * 500; i < (parca + 1) * 500; ++i) {
            const QString kg = QString::number(10 + i % 90);
            const QString tutar = QString::number((10 + i % 90) * 12);
            satislar.append(QJsonObject{
                {"company_id", sirket},
                {"business_partner_id", cariler.at(1 + i % 3).toObject().value("id")},
                {"period_id", donem},
                {"tarih", bugun},
                {"odeme_tipi", tipler.at(i % 5)},
                {"odemeler", QJsonArray{QJsonObject{{"odeme_tipi", tipler.at(i % 5)}, {"tutar", tutar}}}},
                {"aciklama", i % 4 == 0 ? QJsonValue(QStringLiteral("Sabah teslim, hal girişi %1").arg(i)) : QJsonValue()},
                {"para_birimi", "TRY"},
                {"indirim_tutari", "0"},
                {"kalemler", QJsonArray{QJsonObject{{"lot_id", lot}, {"brut_kilo", kg}, {"net_kilo", kg}, {"fiyat", "12"}, {"tutar", tutar}}}}});
        }
        if (s.tohum(QJsonObject{{"satislar", satislar}}).isEmpty() && !s.son_hata().isEmpty()) {
            std::fprintf(stderr, "tohum: %s\n", qPrintable(s.son_hata()));
            return false;
        }
    }
    return true;
}

struct Sonuc {
    int satis = 0;
    Ozet dolum, getirme, hazirlama, tus;
    double sunucu_ms = 0;   // the handler's share of the fetch (median)
    qint64 bayt = 0;        // the reply's size
    int tus_sayisi = 0, akdeniz = 0;
    qint64 cagri = 0;
};

bool olc(int satis_sayisi, Sonuc& sonuc)
{
    test_destek::SunucuSureci sunucu;
    if (!sunucu.basladi()) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        return false;
    }
    QString sirket;
    QString donem;
    if (!tohumla(sunucu, sirket, donem, satis_sayisi)) {
        std::fprintf(stderr, "seeding failed: %s\n", qPrintable(sunucu.son_hata()));
        return false;
    }

    // The client's latency log in a file of this run: the handler's time and the reply's size
    // of every fetch, as the client got them (`X-Sure-Ms`, `Content-Length`).
    QTemporaryDir gunluk_klasoru;
    gecikme::dosyayi_ayarla(gunluk_klasoru.filePath(QStringLiteral("gecikme.jsonl")));
    gecikme::yeni_calisma();
    ApiClient api(sunucu.adres());
    const QJsonObject k = api.giris(QStringLiteral("yonetici"), PAROLA);
    api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
    api.aktif_donem_id = donem;

    SalesPage sayfa(api);
    sayfa.resize(1280, 760);
    sayfa.show();   // the first fetch
    QApplication::setActiveWindow(&sayfa);
    sigdirmayi_bekle(sayfa.liste_tablosu);
    QCoreApplication::processEvents();
    if (sayfa.liste_tablosu->model()->rowCount() != satis_sayisi) {
        std::fprintf(stderr, "the list holds %d rows, not %d\n", sayfa.liste_tablosu->model()->rowCount(), satis_sayisi);
        return false;
    }

    QList<double> getir_doldur, getir, doldur;
    for (int tur = 0; tur < 5; ++tur) {
        QElapsedTimer t;
        t.start();
        sayfa.listeyi_yenile();
        sigdirmayi_bekle(sayfa.liste_tablosu);
        getir_doldur << ms(t);

        // The fetch alone, and everything after it (texts, fill, fitting).
        t.restart();
        const QJsonArray l = api.satis_faturalari(sirket, donem);
        getir << ms(t);
        t.restart();
        sayfa._kayitlar.clear();
        sayfa._satirlar.clear();
        sayfa._arama_metinleri.clear();
        for (const QJsonValue& v : l) {
            const QJsonObject kayit = v.toObject();
            QStringList metinler;
            for (const QVariant& d : sayfa.liste_satiri(kayit))
                metinler << d.toString();
            sayfa._arama_metinleri << FaturaEkraniTemeli::arama_katla(metinler.join(QLatin1Char(' ')));
            sayfa._satirlar.append({kayit, metinler});
            sayfa._kayitlar << kayit;
        }
        sayfa._tabloyu_doldur();
        sigdirmayi_bekle(sayfa.liste_tablosu);
        doldur << ms(t);
    }
    // More fetches alone: the fetch is the figure with the tightest target.
    for (int tur = 0; tur < 10; ++tur) {
        QElapsedTimer t;
        t.start();
        api.satis_faturalari(sirket, donem);
        getir << ms(t);
    }
    QList<double> sunucu_payi;
    for (const QJsonObject& g : gecikme::satirlari_oku())
        if (g.value(QStringLiteral("yol")).toString() == QStringLiteral("/satis-faturalari")) {
            sunucu_payi << g.value(QStringLiteral("sunucu")).toDouble();
            sonuc.bayt = g.value(QStringLiteral("bayt")).toInteger();
        }
    sonuc.sunucu_ms = ozetle(sunucu_payi).medyan;

    // Keystrokes: a narrowing query, then back to a query every row matches.
    // The request log keeps the last 5,000 requests: counted from the last one's number.
    const QJsonArray gunluk = sunucu.istekler();
    const qint64 son_sira = gunluk.isEmpty() ? 0 : gunluk.last().toObject().value(QStringLiteral("sira")).toInteger();
    QList<double> tuslar;
    sayfa.arama_alani->setFocus();
    const QString sorgu = QStringLiteral("akdeniz");
    for (int tur = 0; tur < 3; ++tur) {
        sayfa.arama_alani->clear();
        sigdirmayi_bekle(sayfa.liste_tablosu);
        for (const QChar c : sorgu) {
            QElapsedTimer t;
            t.start();
            tusa_bas(sayfa.arama_alani, Qt::Key_unknown, QString(c));
            sigdirmayi_bekle(sayfa.liste_tablosu);
            tuslar << ms(t);
        }
        for (int i = 0; i < sorgu.size(); ++i) {
            QElapsedTimer t;
            t.start();
            tusa_bas(sayfa.arama_alani, Qt::Key_Backspace, QString());
            sigdirmayi_bekle(sayfa.liste_tablosu);
            tuslar << ms(t);
        }
    }
    const qint64 cagri = sunucu.istekler(son_sira).size();
    const int akdeniz = [&] {
        sayfa.arama_alani->setText(QStringLiteral("akdeniz"));
        return sayfa.liste_tablosu->model()->rowCount();
    }();

    sonuc.satis = satis_sayisi;
    sonuc.dolum = ozetle(getir_doldur);
    sonuc.getirme = ozetle(getir);
    sonuc.hazirlama = ozetle(doldur);
    sonuc.tus = ozetle(tuslar);
    sonuc.tus_sayisi = int(tuslar.size());
    sonuc.cagri = cagri;
    sonuc.akdeniz = akdeniz;
    return true;
}

} // namespace bench_satis

int main(int argc, char** argv)
{
    using namespace bench_satis;
    Uygulama uygulama(argc, argv, true);
    bool tamam = true;
    const QList<Sonuc> sonuclar = hepsini_olc(boyutlar(argc, argv, {1000, 5000, 20000}), olc, tamam);
    std::printf("bench_satis_listesi: 5 fills, 15 fetches, then search keystrokes, at each size\n");
    onceki_ile(sonuclar, [&](const Sonuc& s, const Sonuc* o) {
        std::printf("  %6d sales: fill (fetch included) median %6.1f ms, max %6.1f ms; the fetch (%lld bytes) median %6.1f ms, max %6.1f ms, handler %5.1f ms; texts, fill and fitting "
                    "median %6.1f ms, max %6.1f ms; keystroke median %5.1f ms, max %5.1f ms (%d keystrokes, %lld server calls, \"akdeniz\" shows %d rows)",
                    s.satis, s.dolum.medyan, s.dolum.azami, static_cast<long long>(s.bayt), s.getirme.medyan, s.getirme.azami, s.sunucu_ms, s.hazirlama.medyan, s.hazirlama.azami, s.tus.medyan,
                    s.tus.azami, s.tus_sayisi, static_cast<long long>(s.cagri), s.akdeniz);
        if (o)
            std::printf(" | x%.1f sales: fill x%.1f, fetch x%.1f (handler x%.1f), keystroke x%.1f", boyut_kati(s.satis, o->satis),
                        kat(s.dolum.medyan, o->dolum.medyan), kat(s.getirme.medyan, o->getirme.medyan), kat(s.sunucu_ms, o->sunucu_ms),
                        kat(s.tus.medyan, o->tus.medyan));
        std::printf("\n");
        tamam = tamam && s.cagri == 0;
    });
    for (const Sonuc& s : sonuclar)
        if (s.satis == 5000)
            tamam = hedef_yaz("  targets at 5000 sales (fetch median < 100 ms, fill < 400 ms, keystroke median < 50 ms): %s\n",
                              s.getirme.medyan < 100 && s.dolum.azami < 400 && s.tus.medyan < 50)
                    && tamam;
    return tamam ? 0 : 1;
}
