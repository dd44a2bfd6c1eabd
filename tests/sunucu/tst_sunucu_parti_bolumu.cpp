// The lot report split over threads (its reads on connections that share the request's
// snapshot, its rows made in ranges) in this process, on a file written by the stand-in: the
// bytes are those of the report made on the calling thread alone, and a failure of one part
// fails the whole report.

#include "ticaret_test_ortak.h"

#include "baglam.h"
#include "json_yazici.h"
#include "sunucu.h"
#include "ticaret_kayitlari.h"
#include "veritabani.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace ticaret_testi;

class TstSunucuPartiBolumu : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor;
    QString dosya;
    Tarihce t;
    QStringList alislar;   // every purchase, in date order

    static QByteArray rapor(Baglam& b, const QJsonObject& sirket, const QStringList& idler, const PartiBolumu& bolum)
    {
        QByteArray metin;
        JsonYazici y;
        y.hedef_ver([&metin](const char* p, qsizetype n) { metin.append(p, n); });
        parti_raporu_parcali(b, sirket, idler, bolum).yaz(y);
        y.bitir();
        return metin;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(klasor.isValid());
        dosya = klasor.filePath(QStringLiteral("parti.sqlite"));
        {
        SunucuSureci s({QStringLiteral("--db"), dosya});
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        bool tamam = false;
        t = kur(s, &tamam);
        QVERIFY2(tamam, qPrintable(s.son_hata()));
        // Six more purchases, two a day, the last of them never sold from (a range of its
        // own has no lines). Eight sales on one day draw from lots of purchases far apart (in
        // other ranges), each also from A1: the sales are met first in different ranges, and
        // their order on that day is their serial's.
        auto r = [](const QString& ad, QJsonObject o) {
            o.insert(QStringLiteral("ref"), ad);
            return o;
        };
        QJsonArray yeni_alislar, satislar;
        const QStringList cariler{t.yilmaz(), t.kaya()};
        for (int i = 3; i <= 8; ++i)
            yeni_alislar.append(r(QStringLiteral("A%1").arg(i),
                                  alis(t, cariler.at(i % 2), QStringLiteral("P-%1").arg(i), QStringLiteral("2026-03-0%1").arg(3 + i / 2),
                                       i % 3 == 0 ? QStringLiteral("komisyon") : QStringLiteral("sermaye"),
                                       {alis_satiri(t.domates(), t.d.depo, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("1000")),
                                        alis_satiri(t.portakal(), t.d.depo, QStringLiteral("50"), QStringLiteral("5"), QStringLiteral("250"))})));
        for (int j = 0; j < 8; ++j) {
            auto lot = [&](int k, int n) { return ref(qPrintable(QStringLiteral("A%1.lot%2").arg(3 + k % 5).arg(n))); };
            satislar.append(r(QStringLiteral("Y%1").arg(j),
                              satis(t, j % 2 ? t.akdeniz() : t.ozdemir(), QStringLiteral("2026-03-16"),
                                    {satis_satiri(lot(j, 1), QStringLiteral("5"), QStringLiteral("20"), QStringLiteral("100")),
                                     satis_satiri(lot(j + 2, 2), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20")),
                                     satis_satiri(t.id("A1.lot1"), QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("15"))},
                                    {odeme(QStringLiteral("pesin"), QStringLiteral("135"))})));
        }
        const QJsonObject yeni = s.tohum(QJsonObject{{QStringLiteral("alislar"), yeni_alislar}, {QStringLiteral("satislar"), satislar}});
        QVERIFY2(yeni.contains(QStringLiteral("A8")) && yeni.contains(QStringLiteral("Y7")), qPrintable(s.son_hata()));
        }
        // In the handler's order: by date, then serial.
        Veritabani db;
        db.ac(dosya);
        for (const QJsonObject& f : satirlar(db, QStringLiteral("SELECT id FROM alis_faturalari WHERE company_id=? ORDER BY tarih, seri_no"), {t.d.sirket}))
            alislar << f.value(QStringLiteral("id")).toString();
        QCOMPARE(alislar.size(), 8);
    }

    void parcali_ve_tek_iplikte_ayni_data()
    {
        QTest::addColumn<QStringList>("idler");
        QTest::addColumn<int>("satis");   // sales lines expected
        // Ids as the handler gives them: in date order (the list's own order is by date).
        QTest::newRow("every purchase") << alislar << 5 + 24;
        QTest::newRow("one purchase") << QStringList{alislar.first()} << 2 + 8;
        QTest::newRow("two purchases far apart") << QStringList{alislar.at(1), alislar.at(6)} << 3 + 3;
        QTest::newRow("the purchase never sold from") << QStringList{alislar.last()} << 0;
        QTest::newRow("none") << QStringList() << 0;
    }
    void parcali_ve_tek_iplikte_ayni()
    {
        QFETCH(QStringList, idler);
        QFETCH(int, satis);
        SunucuAyarlari ayar;
        ayar.veritabani = dosya;
        Sunucu s(ayar);
        s.db.ac(dosya);
        Baglam b(s);
        s.db.okuma_kapsami_ac();
        const std::optional<QJsonObject> sirket = tek_satir(s.db, QStringLiteral("SELECT * FROM sirket WHERE id=?"), {t.d.sirket});
        QVERIFY(sirket);
        const QByteArray tek = rapor(b, *sirket, idler, PartiBolumu{0, 1, 1});
        const QJsonObject o = QJsonDocument::fromJson(tek).object();
        QCOMPARE(o.value(QStringLiteral("satislar")).toArray().size(), satis);
        QCOMPARE(o.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("fatura_sayisi")).toInt(), int(idler.size()));
        // Ranges of one purchase and one line on three more threads; and borders elsewhere.
        for (const PartiBolumu& bolum : {PartiBolumu{3, 1, 1}, PartiBolumu{3, 3, 2}, PartiBolumu{1, 2, 4}}) {
            const QByteArray parcali = rapor(b, *sirket, idler, bolum);
            QVERIFY2(parcali == tek, qPrintable(QStringLiteral("%1 threads, %2 purchases, %3 lines a range:\n%4\n%5")
                                                    .arg(bolum.ek_baglanti)
                                                    .arg(bolum.asgari_fatura)
                                                    .arg(bolum.asgari_satir)
                                                    .arg(QString::fromUtf8(tek), QString::fromUtf8(parcali))));
        }
        s.db.okuma_bitir();
    }

    // A part that fails (here the read of the commission entitlements) fails the report on the
    // calling thread as the report made there alone does; the connections are given back.
    void bir_parcanin_hatasi_raporu_bozar()
    {
        const QString bozuk = klasor.filePath(QStringLiteral("bozuk.sqlite"));
        QVERIFY(QFile::copy(dosya, bozuk));
        SunucuAyarlari ayar;
        ayar.veritabani = bozuk;
        Sunucu s(ayar);
        s.db.ac(bozuk);
        s.db.calistir(QStringLiteral("DROP TABLE komisyon_hakedisleri"));
        Baglam b(s);
        const std::optional<QJsonObject> sirket = tek_satir(s.db, QStringLiteral("SELECT * FROM sirket WHERE id=?"), {t.d.sirket});
        QVERIFY(sirket);
        for (const PartiBolumu& bolum : {PartiBolumu{0, 1, 1}, PartiBolumu{3, 1, 1}}) {
            s.db.okuma_kapsami_ac();
            QString hata;
            try {
                rapor(b, *sirket, alislar, bolum);
            } catch (const VeritabaniHatasi& h) {
                hata = QString::fromUtf8(h.what());
            }
            QVERIFY2(hata.contains(QLatin1String("komisyon_hakedisleri")), qPrintable(hata));
            s.db.okuma_bitir();
        }
        s.db.okuma_kapsami_ac();
        const std::optional<QJsonObject> n = tek_satir(s.db, QStringLiteral("SELECT count(*) AS n FROM alis_faturalari"));
        QVERIFY(n);
        QCOMPARE(n->value(QStringLiteral("n")).toInt(), 8);
        s.db.okuma_bitir();
    }
};

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    TstSunucuPartiBolumu t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sunucu_parti_bolumu.moc"
