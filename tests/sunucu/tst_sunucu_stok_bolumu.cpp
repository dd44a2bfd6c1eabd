// The stock list split over threads (purchases in date ranges, lots with their sums in ranges
// of their id, rows written in ranges of the list) in this process, on a file written by the
// stand-in: for every form of the list the bytes are those of the list made on the calling
// thread alone, in one range.

#include "ticaret_test_ortak.h"

#include "baglam.h"
#include "json_yazici.h"
#include "stok.h"
#include "sunucu.h"
#include "veritabani.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace ticaret_testi;

class TstSunucuStokBolumu : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor;
    QString dosya;
    Tarihce t;
    std::vector<QByteArray> lot_idleri;     // every lot's id, ascending
    std::vector<QByteArray> alis_tarihleri; // every purchase's date, ascending, once each
    QString kartsiz, deposuz;               // a lot whose card, one whose warehouse is gone

    static QByteArray liste(Sunucu& s, const QString& sirket, const stok::Secim& secim, bool bakiyeli, const stok::BakiyeBolumu& bolum)
    {
        QByteArray metin;
        JsonYazici y;
        y.hedef_ver([&metin](const char* p, qsizetype n) { metin.append(p, n); });
        s.db.okuma_kapsami_ac();
        stok::bakiye_yaz(s.db, sirket, secim, bakiyeli, y, bolum);
        y.bitir();
        s.db.okuma_bitir();
        return metin;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(klasor.isValid());
        dosya = klasor.filePath(QStringLiteral("stok.sqlite"));
        {
            SunucuSureci s({QStringLiteral("--db"), dosya});
            QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
            bool tamam = false;
            t = kur(s, &tamam);
            QVERIFY2(tamam, qPrintable(s.son_hata()));
            // Purchases of one day, each with lots of the same serials in both warehouses
            // (their order on that day is the order they are read in), and one whose lots are
            // all sold (gone from the list with stock left).
            auto r = [](const QString& ad, QJsonObject o) {
                o.insert(QStringLiteral("ref"), ad);
                return o;
            };
            QJsonArray alislar;
            for (int i = 3; i <= 8; ++i)
                alislar.append(r(QStringLiteral("A%1").arg(i),
                                 alis(t, i % 2 ? t.yilmaz() : t.kaya(), QStringLiteral("P-%1").arg(i), QStringLiteral("2026-03-0%1").arg(i < 6 ? 5 : 6),
                                      i % 3 ? QStringLiteral("sermaye") : QStringLiteral("komisyon"),
                                      {alis_satiri(t.domates(), t.d.depo, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("1000")),
                                       alis_satiri(t.portakal(), t.yan_depo, QStringLiteral("50"), QStringLiteral("5"), QStringLiteral("250")),
                                       alis_satiri(t.marul(), t.d.depo, QString(), QStringLiteral("4"), QStringLiteral("40"), QStringLiteral("0"), 10)})));
            const QJsonArray satislar{r(QStringLiteral("Y1"), satis(t, t.akdeniz(), QStringLiteral("2026-03-16"),
                                                                     {satis_satiri(ref("A8.lot1"), QStringLiteral("100"), QStringLiteral("20"), QStringLiteral("2000")),
                                                                      satis_satiri(ref("A8.lot2"), QStringLiteral("50"), QStringLiteral("10"), QStringLiteral("500"))},
                                                                     {odeme(QStringLiteral("pesin"), QStringLiteral("2500"))}))};
            const QJsonObject yeni = s.tohum(QJsonObject{{QStringLiteral("alislar"), alislar}, {QStringLiteral("satislar"), satislar}});
            QVERIFY2(yeni.contains(QStringLiteral("A8")) && yeni.contains(QStringLiteral("Y1")), qPrintable(s.son_hata()));
            kartsiz = yeni.value(QStringLiteral("A6.lot1")).toString();
            deposuz = yeni.value(QStringLiteral("A7.lot3")).toString();
            QVERIFY(!kartsiz.isEmpty() && !deposuz.isEmpty());
        }
        Veritabani db;
        db.ac(dosya);
        // Lots whose purchase, card or warehouse is gone (a file written before those
        // were checked): their texts are empty, their purchase id their own.
        db.calistir(QStringLiteral("PRAGMA foreign_keys=OFF"));
        const QString a4 = metin_degeri(db, QStringLiteral("SELECT fatura_id FROM lotlar l JOIN alis_faturalari a ON a.id=l.fatura_id WHERE a.parti_no='P-4' LIMIT 1")).value_or(QString());
        QVERIFY(!a4.isEmpty());
        yurut(db, QStringLiteral("DELETE FROM alis_faturalari WHERE id=?"), {a4});
        QCOMPARE(yurut(db, QStringLiteral("UPDATE lotlar SET stock_item_id='yok' WHERE id=?"), {kartsiz}), 1);
        QCOMPARE(yurut(db, QStringLiteral("UPDATE lotlar SET depot_id='yok' WHERE id=?"), {deposuz}), 1);
        for (const QJsonObject& l : satirlar(db, QStringLiteral("SELECT id FROM lotlar WHERE company_id=? ORDER BY id"), {t.d.sirket}))
            lot_idleri.push_back(l.value(QStringLiteral("id")).toString().toUtf8());
        for (const QJsonObject& a : satirlar(db, QStringLiteral("SELECT DISTINCT tarih FROM alis_faturalari WHERE company_id=? ORDER BY tarih"), {t.d.sirket}))
            alis_tarihleri.push_back(a.value(QStringLiteral("tarih")).toString().toUtf8());
        QCOMPARE(lot_idleri.size(), size_t(3 + 6 * 3));
        QCOMPARE(alis_tarihleri.size(), size_t(4));   // A4 was one of three on 03-05
    }

    void bolunmus_ve_tek_iplikte_ayni_data()
    {
        QTest::addColumn<QString>("sirket");
        QTest::addColumn<QString>("depo");   // empty: every warehouse
        QTest::addColumn<bool>("bakiyeli");
        QTest::addColumn<int>("satir");      // rows expected
        // 21 lots: 14 in the main warehouse (A1's, A2's oranges, two of each new purchase's
        // three) but A7.lot3, whose warehouse is gone, and 7 in the other; A8's first two are
        // sold whole.
        QTest::newRow("every lot") << QString() << QString() << false << 21;
        QTest::newRow("lots with stock left") << QString() << QString() << true << 19;
        QTest::newRow("one warehouse") << QString() << QStringLiteral("ana") << false << 13;
        QTest::newRow("the other warehouse, with stock left") << QString() << QStringLiteral("yan") << true << 6;
        QTest::newRow("a company without lots") << QStringLiteral("yok") << QString() << false << 0;
    }
    void bolunmus_ve_tek_iplikte_ayni()
    {
        QFETCH(QString, sirket);
        QFETCH(QString, depo);
        QFETCH(bool, bakiyeli);
        QFETCH(int, satir);
        SunucuAyarlari ayar;
        ayar.veritabani = dosya;
        Sunucu s(ayar);
        s.db.ac(dosya);
        const QString company = sirket.isEmpty() ? t.d.sirket : sirket;
        stok::Secim secim;
        if (depo == QLatin1String("ana"))
            secim.depo_id = t.d.depo;
        else if (depo == QLatin1String("yan"))
            secim.depo_id = t.yan_depo;
        stok::BakiyeBolumu tek;
        tek.ek_baglanti = 0;
        const QByteArray beklenen = liste(s, company, secim, bakiyeli, tek);
        const QJsonArray satirlar = QJsonDocument::fromJson(beklenen).object().value(QStringLiteral("satirlar")).toArray();
        QCOMPARE(satirlar.size(), satir);
        // The company's lots in the list's order: purchase date (none first), then serial (a
        // purchase's lots share it), then the order read, their id's.
        if (!secim.depo_id && satir > 0) {
            QStringList sirali, listede;
            for (const QJsonObject& l : ::satirlar(s.db, QStringLiteral("SELECT l.id FROM lotlar l LEFT JOIN alis_faturalari a ON a.id=l.fatura_id "
                                                                         "LEFT JOIN lot_toplamlari t ON t.lot_id=l.id WHERE l.company_id=?1 AND (?2=0 OR CASE WHEN l.olcum='adet' "
                                                                         "THEN l.gelen_koli - coalesce(t.satilan_koli, 0) - coalesce(t.fire_koli, 0) "
                                                                         "ELSE l.gelen_gram - coalesce(t.satilan_gram, 0) - coalesce(t.fire_gram, 0) END > 0) "
                                                                         "ORDER BY coalesce(a.tarih, ''), l.seri_no, l.id"),
                                                   {company, bakiyeli ? 1 : 0}))
                sirali << l.value(QStringLiteral("id")).toString();
            for (const QJsonValue& v : satirlar)
                listede << v.toObject().value(QStringLiteral("lot_id")).toString();
            QCOMPARE(listede, sirali);
        }
        // The lots without their purchase (A4's three), card or warehouse are among every lot's.
        if (!secim.depo_id && !bakiyeli && satir > 0) {
            int bos_parti = 0, bos_kart = 0, bos_depo = 0;
            for (const QJsonValue& v : satirlar) {
                const QJsonObject o = v.toObject();
                bos_parti += o.value(QStringLiteral("parti_no")).toString().isEmpty() && !o.value(QStringLiteral("purchase_invoice_id")).toString().isEmpty();
                bos_kart += o.value(QStringLiteral("stok_kodu")).toString().isEmpty();
                bos_depo += o.value(QStringLiteral("depo_kodu")).toString().isEmpty();
            }
            QCOMPARE(bos_parti, 3);
            QCOMPARE(bos_kart, 1);
            QCOMPARE(bos_depo, 1);
        }
        struct Bolum {
            const char* ad;
            int ek;
            std::optional<std::vector<QByteArray>> lotlar, alislar;
            int yazim;
        };
        const std::vector<Bolum> bolumler{
            {"as the stand-in cuts it", 3, std::nullopt, std::nullopt, 0},
            {"ranges of one lot, one purchase day and one row", 3, std::vector<QByteArray>(lot_idleri.begin() + 1, lot_idleri.end()),
             std::vector<QByteArray>(alis_tarihleri.begin() + 1, alis_tarihleri.end()), 1},
            {"one more thread, borders between the lots", 1, std::vector<QByteArray>{lot_idleri.at(5) + "0", lot_idleri.at(12)},
             std::vector<QByteArray>{alis_tarihleri.at(1)}, 4},
            {"borders past every lot and purchase", 2, std::vector<QByteArray>{"~", "~~"}, std::vector<QByteArray>{"2999-01-01"}, 1000},
        };
        for (const Bolum& b : bolumler) {
            stok::BakiyeBolumu bolum;
            bolum.ek_baglanti = b.ek;
            bolum.lot_sinirlari = b.lotlar;
            bolum.alis_sinirlari = b.alislar;
            bolum.yazim_satiri = b.yazim;
            const QByteArray bolunmus = liste(s, company, secim, bakiyeli, bolum);
            QVERIFY2(bolunmus == beklenen, qPrintable(QStringLiteral("%1:\n%2\n%3").arg(QLatin1String(b.ad), QString::fromUtf8(beklenen), QString::fromUtf8(bolunmus))));
        }
    }
};

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    TstSunucuStokBolumu t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sunucu_stok_bolumu.moc"
