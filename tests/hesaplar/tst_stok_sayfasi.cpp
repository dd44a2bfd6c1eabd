// The stock page, the write-off dialog and the wastage page against the stand-in server:
// product headers gathered at the place of a product's first lot and kept open across reloads
// and searches, the filters, the write-off with its amount checks and the server's refusals,
// the write-off whose reply was lost, and the undo on the wastage page reloading the stock
// page while it is hidden.

#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "bicim.h"
#include "olcek.h"
#include "saat.h"
#include "sayfalar/hesaplar/stock_page.h"
#include "sayfalar/hesaplar/stok_sifirlama_penceresi.h"
#include "sayfalar/hesaplar/write_off_page.h"
#include "tema.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QUuid>
#include <QtTest>

using test_destek::DiyalogCevaplayici;
using namespace ticaret_testi;

namespace {

// A stock balance row as the server sends it, for the dialog alone.
QJsonObject lot_satiri(const QJsonValue& kalan_kg, const QJsonValue& kalan_koli)
{
    return QJsonObject{{"lot_id", "L1"},       {"seri_no", 7},          {"parti_no", "P-9"},     {"stok_kodu", "K0001"},
                       {"stok_adi", "Domates"}, {"depo_kodu", "ANA"},    {"satis_tipi", "sermaye"}, {"olcum", "agirlik"},
                       {"kalan_kg", kalan_kg},  {"kalan_koli", kalan_koli}};
}

} // namespace

class StokSayfasiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> s;
    Tarihce t;
    QJsonObject ref;
    std::unique_ptr<ApiClient> api;

    QString id(const char* ad) const { return ref.value(QString::fromLatin1(ad)).toString(); }

    // Eight lots of tomatoes spread over eight purchases, between them single lots of
    // oranges and cucumbers (and a sold-out cucumber lot), a lettuce lot counted in pieces
    // whose count is sold out while kilograms remain, and a tomato lot sold above its count.
    bool tohumla()
    {
        t = Tarihce();
        t.d = demo(*s);
        if (t.d.jeton.isEmpty())
            return false;
        s->saati_ayarla(SAAT);
        const QJsonObject yan = s->tohum(QJsonObject{{"depolar", QJsonArray{QJsonObject{{"ref", "yan"}, {"company_id", t.d.sirket}, {"kod", "YAN"}, {"ad", "Yan depo"}}}}});
        t.yan_depo = yan.value("yan").toString();
        auto r = [](const char* ad, QJsonObject o) {
            o.insert("ref", QString::fromLatin1(ad));
            return o;
        };
        auto domates = [&](const char* kg, const QJsonValue& depo = QJsonValue()) {
            return alis_satiri(t.domates(), depo.isNull() ? QJsonValue(t.d.depo) : depo, QString::fromLatin1(kg), "10", "1000");
        };
        QJsonArray alislar{
            r("A1", alis(t, t.yilmaz(), "P-1", "2026-03-02", "sermaye", {domates("100"), alis_satiri(t.salatalik(), t.d.depo, "50", "6", "300")})),
            r("A2", alis(t, t.yilmaz(), "P-2", "2026-03-03", "sermaye", {alis_satiri(t.portakal(), t.d.depo, "200", "5", "1000"), domates("110.5")})),
            r("A3", alis(t, t.yilmaz(), "P-3", "2026-03-04", "sermaye",
                         {alis_satiri(t.domates(), t.d.depo, "120", "10", "1200", "0", 10), alis_satiri(t.marul(), t.d.depo, "20", "4", "160", "0", 40)})),
            r("A4", alis(t, t.yilmaz(), "P-4", "2026-03-05", "sermaye", {domates("130"), alis_satiri(t.salatalik(), t.d.depo, "80", "6", "480")})),
            r("A5", alis(t, t.yilmaz(), "P-5", "2026-03-06", "sermaye", {domates("140")})),
            r("A6", alis(t, t.yilmaz(), "P-6", "2026-03-07", "sermaye", {domates("150")})),
            r("A7", alis(t, t.yilmaz(), "P-7", "2026-03-08", "sermaye", {domates("160")})),
            r("A8", alis(t, t.yilmaz(), "P-8", "2026-03-09", "sermaye", {domates("170", t.yan_depo)})),
        };
        const QJsonObject s1 = satis(t, t.akdeniz(), "2026-03-10",
                                     {satis_satiri(ticaret_testi::ref("A1.lot1"), "30", "15", "450"), satis_satiri(ticaret_testi::ref("A1.lot2"), "50", "9", "450"),
                                      satis_satiri(ticaret_testi::ref("A3.lot1"), "30", "15", "450", "0", 12),
                                      satis_satiri(ticaret_testi::ref("A3.lot2"), "5", "6", "240", "0", 40)},
                                     {odeme("pesin", "1590")});
        ref = s->tohum(QJsonObject{{"alislar", alislar}, {"satislar", QJsonArray{s1}}});
        if (ref.isEmpty())
            return false;
        api = std::make_unique<ApiClient>(s->adres());
        const QJsonObject k = api->giris("yonetici", DEMO_PAROLA);
        api->aktif_sirket = std::optional<QJsonObject>(k.value("sirketler").toArray().first().toObject());
        return true;
    }

    // The server's lot row, read past the client.
    QJsonObject sunucudaki_lot(const QString& lot_id)
    {
        const QJsonArray l = s->get(yol("/stok/bakiye", {{"company_id", t.d.sirket}, {"sadece_bakiyeli", "false"}}), t.d.jeton).nesne().value("satirlar").toArray();
        return bul(l, "lot_id", lot_id);
    }

    static QString hucre(const StockPage& p, int r, int c) { return p.tablo->model()->index(r, c).data().toString(); }
    static QStringList satir(const StockPage& p, int r)
    {
        QStringList l;
        for (int c = 0; c < p.tablo->model()->columnCount(); ++c)
            l << hucre(p, r, c);
        return l;
    }
    static int satir_sayisi(const StockPage& p) { return p.tablo->model()->rowCount(); }
    static void tikla(StockPage& p, int r, int c = 4)
    {
        const QRect kutu = p.tablo->visualRect(p.tablo->model()->index(r, c));
        QTest::mouseClick(p.tablo->viewport(), Qt::LeftButton, {}, kutu.center());
    }
    // The row of a lot by its purchase's lot number.
    static int lot_satiri_bul(const StockPage& p, const QString& parti)
    {
        for (int r = 0; r < satir_sayisi(p); ++r)
            if (p._gorunen.at(r) && p._gorunen.at(r)->value("parti_no").toString() == parti)
                return r;
        return -1;
    }
    qint64 son_sira()
    {
        const QJsonArray l = s->istekler();
        return l.isEmpty() ? 0 : l.last().toObject().value("sira").toInteger();
    }
    QStringList istekler_sonra(qint64 sira)
    {
        QStringList l;
        for (const QJsonValue& v : s->istekler(sira))
            l << v.toObject().value("yontem").toString() + QLatin1Char(' ') + v.toObject().value("yol").toString();
        return l;
    }
    QString goruntu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // The write-off dialog of the next "  Çöpe at", answered by `islem`.
    void diyalogu_cevapla(std::function<void(StokSifirlamaPenceresi*)> islem)
    {
        DiyalogCevaplayici::ozel([islem](QDialog* d) {
            auto* p = qobject_cast<StokSifirlamaPenceresi*>(d);
            if (!p)
                return false;
            islem(p);
            return true;
        });
    }

    // The page's rows, the lots behind them and the summary are those the rule gives for the
    // reply `yanit` with the search `aranan` and the headers of `acik_kodlar` open.
    void kurala_uyar(StockPage& p, const QJsonArray& yanit, const QString& aranan, const QSet<QString>& acik_kodlar)
    {
        p._acik_gruplar = acik_kodlar;
        p.arama_alani->setText(aranan);
        p._yeniden_ciz();   // an empty text changes nothing in the field

        // The rule, lot by lot.
        const QString a = aranan.trimmed().toLower();
        QList<QJsonObject> gecen;
        for (const QJsonValue& v : yanit)
            if (a.isEmpty() || v["stok_adi"].toString().toLower().contains(a) || v["stok_kodu"].toString().toLower().contains(a))
                gecen << v.toObject();
        QStringList grup_sirasi;
        QHash<QString, QList<QJsonObject>> gruplar;
        for (const QJsonObject& l : gecen) {
            if (!gruplar.contains(l["stok_kodu"].toString()))
                grup_sirasi << l["stok_kodu"].toString();
            gruplar[l["stok_kodu"].toString()] << l;
        }
        const char* miktarlar[] = {"gelen_koli", "gelen_kg", "satilan_koli", "satilan_kg", "kalan_koli", "kalan_kg"};
        auto lot_hucreleri = [&](const QJsonObject& l) {
            QStringList h{QString::number(l["seri_no"].toInteger()), l["parti_no"].toString(), l["giris_tarihi"].toString(), l["stok_kodu"].toString(),
                          l["stok_adi"].toString(), l["depo_kodu"].toString(), l["satis_tipi"].toString() == "komisyon" ? "Komisyon" : "Sermaye"};
            for (const char* m : miktarlar)
                h << (l[m].isNull() ? QStringLiteral("-") : kilo_yaz(*sayi_oku(l[m])));
            return h;
        };
        QList<QStringList> beklenen;
        QStringList beklenen_lotlar;   // lot id, or "" for a header
        for (const QString& kod : std::as_const(grup_sirasi)) {
            const QList<QJsonObject>& g = gruplar[kod];
            if (g.size() == 1) {
                beklenen << lot_hucreleri(g.first());
                beklenen_lotlar << g.first()["lot_id"].toString();
                continue;
            }
            QStringList h{(acik_kodlar.contains(kod) ? QStringLiteral("▼  %1 parti") : QStringLiteral("▶  %1 parti")).arg(g.size()), "", "", kod, g.first()["stok_adi"].toString(), "", ""};
            for (const char* m : miktarlar) {
                Ondalik toplam;
                bool var = false;
                for (const QJsonObject& l : g)
                    if (!l[m].isNull()) {
                        toplam += *sayi_oku(l[m]);
                        var = true;
                    }
                h << (var ? kilo_yaz(toplam) : QStringLiteral("-"));
            }
            beklenen << h;
            beklenen_lotlar << QString();
            if (acik_kodlar.contains(kod))
                for (const QJsonObject& l : g) {
                    beklenen << lot_hucreleri(l);
                    beklenen_lotlar << l["lot_id"].toString();
                }
        }
        Ondalik gelen, satilan, kalan, kalan_adet;
        for (const QJsonObject& l : gecen) {
            gelen += sayi_oku(l["gelen_kg"]).value_or(SIFIR);
            satilan += sayi_oku(l["satilan_kg"]).value_or(SIFIR);
            kalan += sayi_oku(l["kalan_kg"]).value_or(SIFIR);
            kalan_adet += sayi_oku(l["kalan_koli"]).value_or(SIFIR);
        }
        QString ozet = QStringLiteral("Parti: %1   |   Gelen: %2 kg   |   Satılan: %3 kg   |   Kalan: %4 kg")
                           .arg(gecen.size())
                           .arg(kilo_yaz(gelen), kilo_yaz(satilan), kilo_yaz(kalan));
        if (!kalan_adet.sifir_mi())
            ozet += QStringLiteral("   |   Kalan adet: %1").arg(kilo_yaz(kalan_adet));

        QList<QStringList> gorulen;
        QStringList gorulen_lotlar;
        for (int r = 0; r < satir_sayisi(p); ++r) {
            gorulen << satir(p, r);
            gorulen_lotlar << (p._gorunen.at(r) ? p._gorunen.at(r)->value("lot_id").toString() : QString());
            // A shown lot's record (what a write-off starts from) is the server's row, whole.
            if (p._gorunen.at(r))
                QCOMPARE(*p._gorunen.at(r), bul(yanit, "lot_id", gorulen_lotlar.last()));
        }
        QCOMPARE(gorulen, beklenen);
        QCOMPARE(gorulen_lotlar, beklenen_lotlar);
        QCOMPARE(p.ozet_etiketi->text(), ozet);
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        saat::ayarla(SAAT);
        s = std::make_unique<SunucuSureci>();
        QVERIFY2(s->basladi(), qPrintable(s->cikti()));
    }

    void init()
    {
        DiyalogCevaplayici::temizle();
        QVERIFY2(tohumla(), qPrintable(s->son_hata()));
    }

    void cleanup() { QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0); }

    void basliklar_ve_ozet()
    {
        StockPage p(*api);
        p.resize(1400, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Tomatoes at the place of their first lot, closed, with their sums; the single lots
        // of the other products as plain rows in the order their codes first come.
        QCOMPARE(satir_sayisi(p), 3);
        QCOMPARE(satir(p, 0), (QStringList{"▶  8 parti", "", "", hucre(p, 0, 3), "Domates", "", "", "10", "1.080,5", "12", "60", "-2", "1.020,5"}));
        QVERIFY(!p._gorunen.at(0));
        QCOMPARE(hucre(p, 1, 4), QStringLiteral("Portakal"));
        QCOMPARE(satir(p, 2).mid(1), (QStringList{"P-4", "2026-03-05", hucre(p, 2, 3), "Salatalık", "ANA", "Sermaye", "-", "80", "-", "0", "-", "80"}));
        QCOMPARE(p._gorunen.at(2)->value("lot_id").toString(), id("A4.lot2"));
        // The summary counts the lots under the closed header.
        QCOMPARE(p.ozet_etiketi->text(), QStringLiteral("Parti: 10   |   Gelen: 1.360,5 kg   |   Satılan: 60 kg   |   Kalan: 1.300,5 kg   |   Kalan adet: -2"));
        QCOMPARE(p.tablo->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Kalan kg"));
        QCOMPARE(p.tablo->model()->index(0, 8).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignTrailing | Qt::AlignVCenter));
        QVERIFY(p.tablo->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

        // A click on a header cell opens it: the eight lots follow it in the server's order.
        tikla(p, 0, 6);
        QCOMPARE(satir_sayisi(p), 11);
        QCOMPARE(hucre(p, 0, 0), QStringLiteral("▼  8 parti"));
        QStringList partiler;
        for (int r = 1; r <= 8; ++r)
            partiler << hucre(p, r, 1);
        QCOMPARE(partiler, (QStringList{"P-1", "P-2", "P-3", "P-4", "P-5", "P-6", "P-7", "P-8"}));
        QCOMPARE(hucre(p, 3, 11), QStringLiteral("-2"));
        QCOMPARE(hucre(p, 2, 8), QStringLiteral("110,5"));
        QCOMPARE(hucre(p, 9, 4), QStringLiteral("Portakal"));
        QVERIFY(p._acik_gruplar.contains(hucre(p, 0, 3)));
        // A click on a lot row only selects it.
        tikla(p, 4);
        QCOMPARE(satir_sayisi(p), 11);
        QCOMPARE(p.tablo->currentIndex().row(), 4);
        QVERIFY(QTest::qWaitFor([&] { return !p.tablo->property("tazelemeBekliyor").toBool(); }, 2000));
        QVERIFY(p.grab().save(goruntu("stok_sayfasi.png")));

        // Still open after "Listele" and after a search; the search narrows the summary too.
        const qint64 once = son_sira();
        QTest::mouseClick(p.yenile_butonu, Qt::LeftButton);
        QCOMPARE(istekler_sonra(once), QStringList{"GET /stok/bakiye"});
        QCOMPARE(satir_sayisi(p), 11);
        QCOMPARE(p.tablo->currentIndex().row(), 4);
        p.arama_alani->setText(QStringLiteral("  DOMAT "));
        QCOMPARE(satir_sayisi(p), 9);
        QCOMPARE(hucre(p, 0, 0), QStringLiteral("▼  8 parti"));
        QCOMPARE(p.ozet_etiketi->text(), QStringLiteral("Parti: 8   |   Gelen: 1.080,5 kg   |   Satılan: 60 kg   |   Kalan: 1.020,5 kg   |   Kalan adet: -2"));
        // The search is a redraw of the kept reply: no server call.
        QCOMPARE(istekler_sonra(once), QStringList{"GET /stok/bakiye"});
        // By stock code; no count left: no count part in the summary.
        p.arama_alani->setText(sunucudaki_lot(id("A2.lot1")).value("stok_kodu").toString().toLower());
        QCOMPARE(satir_sayisi(p), 1);
        QCOMPARE(hucre(p, 0, 4), QStringLiteral("Portakal"));
        QCOMPARE(p.ozet_etiketi->text(), QStringLiteral("Parti: 1   |   Gelen: 200 kg   |   Satılan: 0 kg   |   Kalan: 200 kg"));
        p.arama_alani->setText(QStringLiteral("yok böyle"));
        QCOMPARE(satir_sayisi(p), 0);
        QCOMPARE(p.ozet_etiketi->text(), QStringLiteral("Parti: 0   |   Gelen: 0 kg   |   Satılan: 0 kg   |   Kalan: 0 kg"));
        p.arama_alani->clear();
        QCOMPARE(satir_sayisi(p), 11);
        // Closing again.
        tikla(p, 0);
        QCOMPARE(satir_sayisi(p), 3);
        QVERIFY(p._acik_gruplar.isEmpty());
    }

    // Every redraw shows what the rule gives for the server's reply, worked out here lot by
    // lot (pass, group by code in the order codes first come, headers with their sums and the
    // first lot's name, open headers followed by their lots, the summary over all passing
    // lots): for searches that pass everything, some products, one code, nothing, and with no,
    // some and all headers open. Two more products spread over the purchases make more groups.
    void yeniden_cizim_kurala_uyar_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QString>("acik");   // "hic", "ilk" (the first header) or "hepsi"
        for (const char* a : {"", "a", "  DOMAT ", "ş", "k0000", "elma", "yok böyle"})
            for (const char* acik : {"hic", "ilk", "hepsi"})
                QTest::addRow("'%s' %s", a, acik) << QString::fromUtf8(a) << QString::fromLatin1(acik);
    }
    void yeniden_cizim_kurala_uyar()
    {
        QFETCH(QString, aranan);
        QFETCH(QString, acik);
        // Two more products, three lots each, between the purchases of the others.
        const QJsonObject kartlar = s->tohum(QJsonObject{{"stok_kartlari", QJsonArray{
            QJsonObject{{"ref", "E"}, {"company_id", t.d.sirket}, {"ad", "Elma Şeker"}, {"stok_tipi", "urun"}, {"olcum", "agirlik"}, {"birim", "kg"}},
            QJsonObject{{"ref", "S"}, {"company_id", t.d.sirket}, {"ad", "Şeftali"}, {"stok_tipi", "urun"}, {"olcum", "adet"}, {"birim", "kasa"}},
            // A name whose text in the reply is escaped and holds what ends a row.
            QJsonObject{{"ref", "N"}, {"company_id", t.d.sirket}, {"ad", "Nar \"iri\"},{\\ ü"}, {"stok_tipi", "urun"}, {"olcum", "agirlik"}, {"birim", "kg"}}}}});
        QVERIFY2(!kartlar.isEmpty(), qPrintable(s->son_hata()));
        QJsonArray alislar;
        alislar.append(alis(t, t.kaya(), QStringLiteral("N-1"), QStringLiteral("2026-03-04"), "sermaye",
                            {alis_satiri(kartlar.value("N"), t.d.depo, QStringLiteral("7.5"), "1", "10")}));
        for (int i = 0; i < 3; ++i)
            alislar.append(alis(t, t.kaya(), QStringLiteral("E-%1").arg(i), QStringLiteral("2026-03-0%1").arg(2 + 3 * i), "sermaye",
                                {alis_satiri(kartlar.value("E"), t.d.depo, QStringLiteral("%1.25").arg(10 + i), "3", "30"),
                                 alis_satiri(kartlar.value("S"), t.yan_depo, QString(), "2", "20", "0", 5 + i)}));
        QVERIFY2(!s->tohum(QJsonObject{{"alislar", alislar}}).isEmpty() || s->son_hata().isEmpty(), qPrintable(s->son_hata()));

        StockPage p(*api);
        p.resize(1400, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.bakiyeli_kutusu->setChecked(false);
        const QJsonArray yanit = s->get(yol("/stok/bakiye", {{"company_id", t.d.sirket}, {"sadece_bakiyeli", "false"}}), t.d.jeton).nesne().value("satirlar").toArray();
        QVERIFY(yanit.size() >= 16);

        // The headers to open: by their codes in the reply.
        QStringList kodlar;
        for (const QJsonValue& v : yanit)
            if (!kodlar.contains(v["stok_kodu"].toString()))
                kodlar << v["stok_kodu"].toString();
        QSet<QString> acik_kodlar;
        if (acik == QLatin1String("hepsi"))
            acik_kodlar = QSet<QString>(kodlar.begin(), kodlar.end());
        else if (acik == QLatin1String("ilk"))
            acik_kodlar = {kodlar.first()};
        kurala_uyar(p, yanit, aranan, acik_kodlar);
    }

    // A list of megabytes, read in pieces on several threads: products whose lots lie in
    // many pieces, one whose first lot comes late, names differing only in case, so that the
    // pieces' headers, sums and search pairs must be put together in the server's order.
    void uzun_liste_kurala_uyar()
    {
        QJsonArray kartlar;
        const int URUN = 23;
        for (int u = 0; u < URUN; ++u)
            kartlar.append(QJsonObject{{"ref", QStringLiteral("U%1").arg(u)}, {"company_id", t.d.sirket},
                                       {"ad", u % 5 == 1 ? QStringLiteral("ÜRÜN %1").arg(u / 5) : QStringLiteral("Ürün %1").arg(u / 5)},
                                       {"stok_tipi", "urun"}, {"olcum", u % 4 == 0 ? "adet" : "agirlik"}, {"birim", "kg"}});
        const QJsonObject kart = s->tohum(QJsonObject{{"stok_kartlari", kartlar}});
        QVERIFY2(!kart.isEmpty(), qPrintable(s->son_hata()));
        QJsonArray alislar;
        for (int a = 0; a < 5; ++a) {
            QJsonArray kalemler;
            for (int i = 0; i < 600; ++i) {
                // The last product only in the last purchase.
                const int u = a == 4 && i % 50 == 0 ? URUN - 1 : (i * 7 + a * 3) % (URUN - 1);
                kalemler.append(alis_satiri(kart.value(QStringLiteral("U%1").arg(u)), i % 3 ? t.d.depo : t.yan_depo,
                                            u % 4 == 0 ? QString() : QStringLiteral("%1.%2").arg(1 + i % 40).arg(i % 100, 2, 10, QLatin1Char('0')), "1", "10",
                                            "0", u % 4 == 0 ? 1 + i % 7 : (i % 2) * 3));
            }
            alislar.append(alis(t, t.kaya(), QStringLiteral("U-%1").arg(a), QStringLiteral("2026-02-0%1").arg(1 + a), a % 2 ? "komisyon" : "sermaye", kalemler));
        }
        QVERIFY2(!s->tohum(QJsonObject{{"alislar", alislar}}).isEmpty() || s->son_hata().isEmpty(), qPrintable(s->son_hata()));

        const test_destek::HttpYaniti y = s->get(yol("/stok/bakiye", {{"company_id", t.d.sirket}, {"sadece_bakiyeli", "true"}}), t.d.jeton);
        QVERIFY(y.govde.size() > 1 << 20);
        const QJsonArray yanit = y.nesne().value("satirlar").toArray();
        QVERIFY(yanit.size() > 3000);

        StockPage p(*api);
        p.resize(1400, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QSet<QString> kodlar;
        for (const QJsonValue& v : yanit)
            kodlar << v["stok_kodu"].toString();
        for (const QString& aranan : {QString(), QStringLiteral("ürün 1"), QStringLiteral("yok böyle")})
            for (const QSet<QString>& acik : {QSet<QString>(), kodlar}) {
                kurala_uyar(p, yanit, aranan, acik);
                if (QTest::currentTestFailed())
                    return;
            }
    }

    void suzgecler()
    {
        StockPage p(*api);
        p.resize(1400, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.depo_kutusu->count(), 3);
        QCOMPARE(p.depo_kutusu->itemText(0), QStringLiteral("Tümü"));
        QVERIFY(p.depo_kutusu->itemText(2).startsWith(QStringLiteral("YAN — Yan depo")));
        QVERIFY(p.bakiyeli_kutusu->isChecked());

        // Choosing a warehouse waits for "Listele"; there the single tomato lot of the side
        // warehouse stands as a plain row, also under a search.
        const qint64 once = son_sira();
        p.depo_kutusu->setCurrentIndex(2);
        QCOMPARE(istekler_sonra(once), QStringList());
        QTest::mouseClick(p.yenile_butonu, Qt::LeftButton);
        const QJsonArray istek = s->istekler(once);
        QCOMPARE(istek.size(), 1);
        QCOMPARE(istek.at(0).toObject().value("sorgu").toObject().value("depot_id").toString(), t.yan_depo);
        QCOMPARE(istek.at(0).toObject().value("sorgu").toObject().value("sadece_bakiyeli").toString(), QStringLiteral("true"));
        p.arama_alani->setText(QStringLiteral("domates"));
        QCOMPARE(satir_sayisi(p), 1);
        QCOMPARE(satir(p, 0).mid(1, 6), (QStringList{"P-8", "2026-03-09", hucre(p, 0, 3), "Domates", "YAN", "Sermaye"}));
        QVERIFY(p._gorunen.at(0));
        p.arama_alani->clear();

        // Every show starts again on all warehouses.
        p.hide();
        p.show();
        QCOMPARE(p.depo_kutusu->currentIndex(), 0);
        QCOMPARE(p.depo_kutusu->count(), 3);
        QCOMPARE(satir_sayisi(p), 3);

        // The switch reloads at once; sold-out lots come back, and the cucumber's second lot
        // puts a closed header in the place of its single row.
        const qint64 sonra = son_sira();
        p.bakiyeli_kutusu->setChecked(false);
        QCOMPARE(istekler_sonra(sonra), QStringList{"GET /stok/bakiye"});
        QCOMPARE(s->istekler(sonra).at(0).toObject().value("sorgu").toObject().value("sadece_bakiyeli").toString(), QStringLiteral("false"));
        QCOMPARE(satir_sayisi(p), 4);
        QCOMPARE(hucre(p, 1, 0), QStringLiteral("▶  2 parti"));
        QCOMPARE(hucre(p, 1, 4), QStringLiteral("Salatalık"));
        // No lot of the header has a count: its count columns show "-".
        QCOMPARE(satir(p, 1).mid(7), (QStringList{"-", "130", "-", "50", "-", "80"}));
        QCOMPARE(hucre(p, 3, 4), QStringLiteral("Marul"));
        QCOMPARE(satir(p, 3).mid(7), (QStringList{"40", "20", "40", "5", "0", "15"}));

        // A lot counted in pieces with no count left has nothing to write off, although it
        // still shows kilograms.
        tikla(p, 3);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p.sifirla_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Stok yok", "Bu partide düşülecek stok kalmamış."}));
        // A header is no lot; no row at all neither.
        DiyalogCevaplayici::temizle();
        tikla(p, 0);
        tikla(p, 0);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p.sifirla_butonu, Qt::LeftButton);
        p.tablo->setCurrentIndex(QModelIndex());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p.sifirla_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Uyarı", "Ürün başlığı seçili. Önce başlığa tıklayıp partileri açın, sonra sıfırlanacak partiyi seçin.", "Uyarı",
                              "Sıfırlanacak partiyi listeden seçin."}));
    }

    void sirketsiz()
    {
        ApiClient bos(s->adres());
        bos.giris("yonetici", DEMO_PAROLA);
        StockPage p(bos);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Önce bir şirket seçin."}));
        QCOMPARE(p.depo_kutusu->count(), 1);
        QCOMPARE(satir_sayisi(p), 0);
        // A search before any reply draws nothing.
        p.arama_alani->setText(QStringLiteral("domates"));
        QCOMPARE(satir_sayisi(p), 0);
        // The wastage page without a company stays silent and empty.
        WriteOffPage c(bos);
        const qint64 once = son_sira();
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QCOMPARE(istekler_sonra(once), QStringList());
        QCOMPARE(c.tablo->rowCount(), 0);
    }

    void liste_alinamadi()
    {
        StockPage p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(satir_sayisi(p), 3);
        s->ariza_ekle(QJsonObject{{"yol", "/stok/bakiye"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Veritabanı meşgul."}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p.yenile_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", "Stok bakiyesi alınamadı:\nVeritabanı meşgul."}));
        // The table keeps what it showed.
        QCOMPARE(satir_sayisi(p), 3);
        // A failing warehouse list is silent: only "Tümü".
        s->ariza_ekle(QJsonObject{{"yol", "/tanimlar/depolar"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}});
        p.hide();
        p.show();
        QCOMPARE(p.depo_kutusu->count(), 1);
        QCOMPARE(satir_sayisi(p), 3);
    }

    void sifirlama_ve_geri_alma()
    {
        StockPage p(*api);
        WriteOffPage c(*api);
        connect(&p, &StockPage::stok_degisti, &c, &WriteOffPage::listele);
        connect(&c, &WriteOffPage::stok_degisti, &p, &StockPage::listele);
        p.resize(1400, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        tikla(p, 0);
        const int r = lot_satiri_bul(p, "P-2");
        QCOMPARE(hucre(p, r, 12), QStringLiteral("110,5"));
        tikla(p, r);
        QSignalSpy degisti(&p, &StockPage::stok_degisti);
        QString bilgi;
        diyalogu_cevapla([&](StokSifirlamaPenceresi* d) {
            bilgi = d->bilgi_kutusu->text();
            QCOMPARE(d->windowTitle(), QStringLiteral("Stok sıfırla"));
            QCOMPARE(d->kilo_alani->text(), QStringLiteral("110,5"));
            QVERIFY(!d->koli_alani);
            QCOMPARE(d->sebep_kutusu->count(), 4);
            QCOMPARE(d->sebep_kutusu->currentData().toString(), QStringLiteral("curudu"));
            QVERIFY(d->vazgec_butonu->isDefault());
            QVERIFY(d->width() >= 460);
            d->kilo_alani->setText(QStringLiteral("10,25"));
            d->sebep_kutusu->setCurrentIndex(1);
            d->aciklama_alani->setText(QStringLiteral("  Kasalar ezik  "));
            QVERIFY(d->grab().save(goruntu("stok_sifirlama_penceresi.png")));
            d->evet_butonu->click();
        });
        const qint64 once = son_sira();
        QTest::mouseClick(p.sifirla_butonu, Qt::LeftButton);
        QCOMPARE(bilgi, QStringLiteral("<b>Domates</b><br>Parti P-2 · Depo ANA<br>Partide kalan: <b>110,5 kg</b>"));

        // What reached the server: the request, then the stock page's and the hidden
        // wastage page's reloads.
        QCOMPARE(istekler_sonra(once), (QStringList{"POST /stok/sifirla", "GET /stok/bakiye", "GET /stok/fireler"}));
        QJsonObject govde = s->istekler(once).at(0).toObject().value("govde").toObject();
        // Under a request id of its own, so that a repeat after a lost reply is stored once.
        QVERIFY(!QUuid::fromString(govde.take("istek_kimligi").toString()).isNull());
        QCOMPARE(govde, (QJsonObject{{"tenant_id", t.d.tenant},
                                     {"company_id", t.d.sirket},
                                     {"lot_id", id("A2.lot2")},
                                     {"kilo", "10.25"},
                                     {"koli_sayisi", QJsonValue()},
                                     {"sebep", "ezildi"},
                                     {"aciklama", "Kasalar ezik"},
                                     {"olusturan_kullanici_id", t.d.yonetici}}));
        QCOMPARE(*sayi_oku(sunucudaki_lot(id("A2.lot2")).value("kalan_kg")), Ondalik("100.25"));
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(s->istekler(once).at(2).toObject().value("sorgu").toObject().value("baslangic").toString(), QStringLiteral("2026-02-18"));
        // The stock page shows the new remainder, header still open, the lot still current.
        QCOMPARE(hucre(p, r, 12), QStringLiteral("100,25"));
        QCOMPARE(p.tablo->currentIndex().row(), r);
        // The hidden wastage page has the record.
        QVERIFY(!c.isVisible());
        QCOMPARE(c._kayitlar.size(), 1);
        QCOMPARE(c.tablo->rowCount(), 1);
        QStringList cop;
        for (int k = 1; k < c.tablo->columnCount(); ++k)
            cop << c.tablo->item(0, k)->text();
        QCOMPARE(cop, (QStringList{"Domates", "P-2", "ANA", "-", "10,25", "Ezildi / hasar gördü", "Kasalar ezik", "Demo Yönetici"}));
        QCOMPARE(c.tablo->item(0, 0)->text(), QStringLiteral("2026-03-18"));
        QCOMPARE(c.ozet->text(), QStringLiteral("1 kayıt   ·   Toplam çöpe giden: 10,25 kg"));
        QVERIFY(c.geri_al_butonu->isEnabled());

        // The undo on the wastage page, with the stock page hidden.
        p.hide();
        c.resize(1300, 500);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QVERIFY(c.grab().save(goruntu("cop_sayfasi.png")));
        c.tablo->setCurrentCell(0, 0);
        const QString cop_id = c._gorunen.at(0).value("id").toString();
        QVERIFY(!cop_id.isEmpty());
        // "No" first: nothing happens.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        const qint64 soru = son_sira();
        QTest::mouseClick(c.geri_al_butonu, Qt::LeftButton);
        QCOMPARE(istekler_sonra(soru), QStringList());
        QSignalSpy geri(&c, &WriteOffPage::stok_degisti);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        QTest::mouseClick(c.geri_al_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().mid(2),
                 (QStringList{"Fire kaydını geri al",
                              "Domates — parti P-2\n\n10,25 kg partiye geri eklenecek ve bu fire kaydı silinecek.\n\nDevam edilsin mi?"}));
        QStringList yollar = istekler_sonra(soru);
        QCOMPARE(yollar.size(), 3);
        QCOMPARE(yollar.at(0), QStringLiteral("DELETE /stok/fireler/") + cop_id);
        QCOMPARE(yollar.mid(1), (QStringList{"GET /stok/fireler", "GET /stok/bakiye"}));
        QCOMPARE(geri.count(), 1);
        QCOMPARE(*sayi_oku(sunucudaki_lot(id("A2.lot2")).value("kalan_kg")), Ondalik("110.5"));
        QCOMPARE(hucre(p, r, 12), QStringLiteral("110,5"));
        QCOMPARE(c.tablo->rowCount(), 0);
        QCOMPARE(c.ozet->text(), QStringLiteral("Seçilen tarih aralığında fire kaydı yok."));
        QVERIFY(!c.geri_al_butonu->isEnabled());
    }

    void kalan_sunucuda_azaldi()
    {
        StockPage p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        tikla(p, 0);
        const int r = lot_satiri_bul(p, "P-5");
        QCOMPARE(hucre(p, r, 12), QStringLiteral("140"));
        // Meanwhile a sale takes 20 kg of the lot.
        QJsonObject satildi = satis(t, t.akdeniz(), "2026-03-18", {satis_satiri(id("A5.lot1"), "20", "15", "300")}, {odeme("pesin", "300")});
        satildi.insert("ref", "S9");
        QVERIFY2(!s->tohum(QJsonObject{{"satislar", QJsonArray{satildi}}}).isEmpty(), qPrintable(s->son_hata()));
        tikla(p, r);
        QSignalSpy degisti(&p, &StockPage::stok_degisti);
        diyalogu_cevapla([](StokSifirlamaPenceresi* d) { d->evet_butonu->click(); });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        const qint64 once = son_sira();
        QTest::mouseClick(p.sifirla_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Sıfırlanamadı", "Partide kalan: 120 kg. Daha fazlası düşülemez."}));
        // Nothing reloaded, nothing emitted.
        QCOMPARE(istekler_sonra(once), QStringList{"POST /stok/sifirla"});
        QCOMPARE(degisti.count(), 0);
        QCOMPARE(hucre(p, r, 12), QStringLiteral("140"));
    }

    void yaniti_kaybolan_sifirlama()
    {
        StockPage p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const int r = 1;
        QCOMPARE(hucre(p, r, 4), QStringLiteral("Portakal"));
        tikla(p, r);
        // The server stores the write-off and the reply never arrives.
        s->ariza_ekle(QJsonObject{{"yol", "/stok/sifirla"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        QSignalSpy degisti(&p, &StockPage::stok_degisti);
        diyalogu_cevapla([](StokSifirlamaPenceresi* d) {
            d->kilo_alani->setText(QStringLiteral("50"));
            d->evet_butonu->click();
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QFile::remove(yanitsiz_istekler::dosya());
        const int fire_once = int(s->get(yol(QStringLiteral("/stok/fireler"), {{"company_id", t.d.sirket}}), t.d.jeton).dizi().size());
        const qint64 once = son_sira();
        QTest::mouseClick(p.sifirla_butonu, Qt::LeftButton);
        // Told as a save without an answer, by its lot and amount: it may have been stored.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Yanıt gelmedi"));
        QVERIFY2(DiyalogCevaplayici::gorulen_metinler().value(1).contains(QStringLiteral("\n\nFire — Portakal, parti P-2, 50 kg\n\n")),
                 qPrintable(DiyalogCevaplayici::gorulen_metinler().value(1)));
        // The list is read again, so what the server stored shows before any retry.
        const QStringList yollar = istekler_sonra(once);
        QCOMPARE(yollar.last(), QStringLiteral("GET /stok/bakiye"));
        // Sent once: the transport does not repeat a write by itself.
        QCOMPARE(yollar, (QStringList{"POST /stok/sifirla", "GET /stok/bakiye"}));
        const Ondalik kalan = *sayi_oku(sunucudaki_lot(id("A2.lot1")).value("kalan_kg"));
        QCOMPARE(kalan, Ondalik(150));
        QCOMPARE(hucre(p, r, 12), kilo_yaz(kalan));
        QCOMPARE(degisti.count(), 0);
        // Kept under its request id.
        QCOMPARE(yanitsiz_istekler::hepsi(yanitsiz_istekler::Tur::Fire, t.d.sirket).size(), 1);

        // Pressed again, as a user who was not told it went through: the kept write-off is
        // sent again as it was, and the server stores it once; the user is told, and the list
        // shows what is left before another is typed.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        tikla(p, r);
        const qint64 ikinci = son_sira();
        QTest::mouseClick(p.sifirla_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Yanıtı gelmeyen kayıt", "Yanıtı gelmeyen fire kaydedilmiş: Portakal, parti P-2, 50 kg."}));
        QCOMPARE(istekler_sonra(ikinci), (QStringList{"POST /stok/sifirla", "GET /stok/bakiye"}));
        QCOMPARE(*sayi_oku(sunucudaki_lot(id("A2.lot1")).value("kalan_kg")), Ondalik(150));
        QCOMPARE(int(s->get(yol(QStringLiteral("/stok/fireler"), {{"company_id", t.d.sirket}}), t.d.jeton).dizi().size()), fire_once + 1);
        QCOMPARE(degisti.count(), 1);
        QVERIFY(yanitsiz_istekler::hepsi(yanitsiz_istekler::Tur::Fire, t.d.sirket).isEmpty());
    }

    void enter_vazgecer()
    {
        StockPage p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        tikla(p, 1);
        bool reddedildi = false;
        diyalogu_cevapla([&](StokSifirlamaPenceresi* d) {
            QWidget* odak = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(odak, Qt::Key_Return);
            reddedildi = d->result() == QDialog::Rejected && !d->isVisible();
        });
        const qint64 once = son_sira();
        QTest::mouseClick(p.sifirla_butonu, Qt::LeftButton);
        QVERIFY(reddedildi);
        QCOMPARE(istekler_sonra(once), QStringList());
    }

    void onay_denetimi_data()
    {
        QTest::addColumn<QJsonValue>("kalan_kg");
        QTest::addColumn<QJsonValue>("kalan_koli");
        // A null text leaves the prefilled value.
        QTest::addColumn<QString>("kilo");
        QTest::addColumn<QString>("koli");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<QString>("beklenen_kilo");
        QTest::addColumn<qlonglong>("beklenen_koli");   // -1: nothing

        QTest::newRow("iki alan, ikisi de hatali") << QJsonValue("12.5") << QJsonValue(3) << "13" << ""
                                                  << QStringList{"Partide kalan: 12,5 kg. Daha fazlası düşülemez.", "Çöpe giden adedi yazın."} << "13" << -1LL;
        QTest::newRow("iki alan dolu") << QJsonValue("12.5") << QJsonValue(3) << QString() << QString() << QStringList() << "12.5" << 3LL;
        QTest::newRow("kesirli adet") << QJsonValue() << QJsonValue(5) << QString() << "2,7" << QStringList() << "" << 2LL;
        // A minus is named as such, also when its fraction would drop to zero.
        QTest::newRow("eksi kesir adet") << QJsonValue() << QJsonValue(5) << QString() << "-0,5" << QStringList{"Çöpe giden adet eksi olamaz."} << "" << 0LL;
        QTest::newRow("eksi adet") << QJsonValue() << QJsonValue(5) << QString() << "-5" << QStringList{"Çöpe giden adet eksi olamaz."} << "" << -5LL;
        QTest::newRow("eksi kilo, eksi adet") << QJsonValue("12.5") << QJsonValue(3) << "-2" << "-1"
                                              << QStringList{"Çöpe giden kilo eksi olamaz.", "Çöpe giden adet eksi olamaz."} << "-2" << -1LL;
        QTest::newRow("binlik kilo geri okunur") << QJsonValue("1250") << QJsonValue() << QString() << QString() << QStringList() << "1250" << -1LL;
        QTest::newRow("virgullu kilo geri okunur") << QJsonValue(1.25) << QJsonValue() << QString() << QString() << QStringList() << "1.25" << -1LL;
        QTest::newRow("sifir kilo") << QJsonValue("40") << QJsonValue() << "0" << QString() << QStringList{"Çöpe giden kiloyu yazın."} << "0" << -1LL;
        QTest::newRow("okunamaz kilo") << QJsonValue("40") << QJsonValue() << "on kilo" << QString() << QStringList{"Çöpe giden kiloyu yazın."} << "" << -1LL;
        QTest::newRow("adet fazla") << QJsonValue() << QJsonValue(5) << QString() << "6" << QStringList{"Partide kalan adet: 5. Daha fazlası düşülemez."} << ""
                                    << 6LL;
        QTest::newRow("kalani eksi adet alansiz") << QJsonValue("70") << QJsonValue(-2) << QString() << QString() << QStringList() << "70" << -1LL;
        QTest::newRow("kalani sifir adet alansiz") << QJsonValue("15") << QJsonValue(0) << "15,5" << QString()
                                                   << QStringList{"Partide kalan: 15 kg. Daha fazlası düşülemez."} << "15.5" << -1LL;
    }

    void onay_denetimi()
    {
        QFETCH(QJsonValue, kalan_kg);
        QFETCH(QJsonValue, kalan_koli);
        QFETCH(QString, kilo);
        QFETCH(QString, koli);
        QFETCH(QStringList, mesajlar);
        QFETCH(QString, beklenen_kilo);
        QFETCH(qlonglong, beklenen_koli);
        StokSifirlamaPenceresi d(lot_satiri(kalan_kg, kalan_koli));
        d.show();
        const std::optional<Ondalik> kg = sayi_oku(kalan_kg);
        const std::optional<Ondalik> n = sayi_oku(kalan_koli);
        // Each amount field stands only while its remainder is above zero.
        QCOMPARE(d.kilo_alani != nullptr, kg && kg->isaret() > 0);
        QCOMPARE(d.koli_alani != nullptr, n && n->isaret() > 0);
        if (!kilo.isNull())
            d.kilo_alani->setText(kilo);
        if (!koli.isNull())
            d.koli_alani->setText(koli);
        if (!mesajlar.isEmpty())
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        d.evet_butonu->click();
        if (mesajlar.isEmpty()) {
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
        } else {
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Miktar", mesajlar.join('\n')}));
            QVERIFY(d.isVisible());
        }
        QCOMPARE(d.kilo() ? d.kilo()->sade_metin() : QString(), beklenen_kilo);
        QCOMPARE(d.koli() ? qlonglong(*d.koli()) : -1LL, beklenen_koli);
        QCOMPARE(d.sebep(), QStringLiteral("curudu"));
    }

    void bilgi_kutusu_data()
    {
        QTest::addColumn<QJsonObject>("lot");
        QTest::addColumn<QString>("metin");
        QJsonObject adetli = lot_satiri("2.5", 1234);
        QTest::newRow("kilo ve adet") << adetli << "<b>Domates</b><br>Parti P-9 · Depo ANA<br>Partide kalan: <b>2,5 kg</b> · <b>Adet: 1.234</b>";
        QJsonObject partisiz = lot_satiri(QJsonValue(), 40);
        partisiz.insert("parti_no", QJsonValue());
        partisiz.remove("depo_kodu");
        partisiz.insert("stok_adi", "Marul <taze>");
        QTest::newRow("partisiz, depo anahtari yok, yalniz adet")
            << partisiz << "<b>Marul &lt;taze&gt;</b><br>Parti #7 · Depo -<br>Partide kalan: <b>Adet: 40</b>";
    }

    void bilgi_kutusu()
    {
        QFETCH(QJsonObject, lot);
        QFETCH(QString, metin);
        StokSifirlamaPenceresi d(lot);
        QCOMPARE(d.bilgi_kutusu->text(), metin);
    }
};

TARVELO_TEST_MAIN(StokSayfasiTesti)
#include "tst_stok_sayfasi.moc"
