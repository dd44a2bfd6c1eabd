// The stand-in server under a hard kill during a stream of writes, and under a bounded load
// of concurrent clients: nothing answered is lost, nothing fails.

#include "sunucu_test_ortak.h"
#include "test_destek.h"

#include <QElapsedTimer>
#include <QThread>
#include "ondalik.h"
#include <QSet>
#include <atomic>
#include <thread>

using namespace test_destek;
using namespace sunucu_testi;

class TstSunucuDayaniklilik : public QObject
{
    Q_OBJECT

private slots:
    void sigkill_yanitlanan_yazmalari_korur()
    {
        const QString db = gecici_kok() + QStringLiteral("/dayaniklilik.sqlite");
        QStringList yanitlanan;
        Demo d;
        {
            SunucuSureci s({QStringLiteral("--db"), db});
            QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
            d = demo(s);
            QVERIFY(!d.jeton.isEmpty());
            std::atomic<bool> dur{false};
            std::atomic<int> sayi{0};
            std::mutex kilit;
            // Two writers, each on its own kept-alive connection, until the server dies.
            std::vector<std::thread> yazicilar;
            for (int w = 0; w < 2; ++w) {
                yazicilar.emplace_back([&, w] {
                    KaliciBaglanti b(s.port());
                    for (int i = 0; !dur; ++i) {
                        QJsonObject h = hareket(d, QStringLiteral("tahsilat"), QStringLiteral("1.01"));
                        h.insert(QStringLiteral("belge_no"), QStringLiteral("S%1-%2").arg(w).arg(i));
                        const HttpYaniti y = b.istek("POST", QStringLiteral("/kasa/hareketler"), h, d.jeton, 5000);
                        if (y.durum != 201)
                            break;   // killed
                        std::lock_guard<std::mutex> k(kilit);
                        yanitlanan << y.nesne().value(QStringLiteral("id")).toString();
                        ++sayi;
                    }
                });
            }
            QElapsedTimer t;
            t.start();
            while (sayi < 150 && t.elapsed() < 60000)
                QThread::msleep(5);
            s.oldur();   // SIGKILL in the middle of the stream
            dur = true;
            for (auto& y : yazicilar)
                y.join();
        }
        QVERIFY(yanitlanan.size() >= 150);

        SunucuSureci s({QStringLiteral("--db"), db});
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        QCOMPARE(s.butunluk(), QStringLiteral("ok"));
        // The session survives the restart (only its hash is stored).
        const HttpYaniti y = s.get(sorgulu(QStringLiteral("/kasa/hareketler"), d.sirket), d.jeton);
        QCOMPARE(y.durum, 200);
        QSet<QString> kayitli;
        for (const QJsonValue& v : y.dizi())
            kayitli.insert(v.toObject().value(QStringLiteral("id")).toString());
        for (const QString& id : yanitlanan)
            QVERIFY2(kayitli.contains(id), qPrintable(id));
        // At most the writes in hand (one per writer) were committed without an answer.
        QVERIFY(kayitli.size() <= yanitlanan.size() + 2);
        // Every stored movement has its audit entry, and the balance is their sum.
        const QJsonArray girdiler = s.get(yol_ve_sorgu(QStringLiteral("/loglar"), {{QStringLiteral("varlik"), QStringLiteral("kasa_hareketi")}, {QStringLiteral("limit"), QStringLiteral("5000")}}), d.jeton).dizi();
        QCOMPARE(girdiler.size(), kayitli.size());
        const QJsonObject bakiye = s.get(sorgulu(QStringLiteral("/kasa/bakiye"), d.sirket), d.jeton).dizi().at(0).toObject();
        QCOMPARE(bakiye.value(QStringLiteral("bakiye")).toString(), (Ondalik(qint64(kayitli.size())) * Ondalik("1.01")).yuvarla(2).metin());
    }

    void sekiz_istemci_beser_yuz_istek()
    {
        SunucuSureci s({QStringLiteral("--db"), gecici_kok() + QStringLiteral("/yuk.sqlite")});
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        const Demo d = demo(s);
        QVERIFY(!d.jeton.isEmpty());
        const qint64 baglanti_once = s.baglanti_sayisi();
        const YukSonucu r = yuk_calistir(s.port(), d.jeton, d.sirket, d.kasa, 8, 500);
        // Eight clients, eight connections: kept alive for all their requests.
        QCOMPARE(s.baglanti_sayisi() - baglanti_once, 8);
        QCOMPARE(r.istek, 4000);
        QVERIFY2(r.basarisiz == 0, qPrintable(r.ornek_hatalar.join(QLatin1Char('\n'))));
        // Per client: a movement at every i % 8 in {0, 4}, a partner at i % 8 == 2.
        QCOMPARE(r.hareket_yazildi, 8 * 125);
        QCOMPARE(r.cari_yazildi, 8 * 63);
        // No lost write: the stored counts and the balance match what was answered.
        QCOMPARE(s.get(sorgulu(QStringLiteral("/kasa/hareketler"), d.sirket), d.jeton).dizi().size(), r.hareket_yazildi);
        const QJsonArray cariler = s.get(sorgulu(QStringLiteral("/tanimlar/cariler"), d.sirket), d.jeton).dizi();
        QCOMPARE(cariler.size(), 4 + r.cari_yazildi);
        // Every answered update is stored: each partner has the phone of its last one.
        QCOMPARE(r.son_telefonlar.size(), 8 * 62);
        for (const QJsonValue& v : cariler) {
            const QString id = v.toObject().value(QStringLiteral("id")).toString();
            if (r.son_telefonlar.contains(id))
                QCOMPARE(v.toObject().value(QStringLiteral("telefon")).toString(), r.son_telefonlar.value(id));
        }
        QCOMPARE(s.get(sorgulu(QStringLiteral("/kasa/bakiye"), d.sirket), d.jeton).dizi().at(0).toObject().value(QStringLiteral("bakiye")).toString(),
                 (Ondalik(r.hareket_kurus) / 100).yuvarla(2).metin());
        QCOMPARE(s.butunluk(), QStringLiteral("ok"));
        qInfo("yük: %d istek %lld ms, %.0f istek/s, medyan %.2f ms, p95 %.2f ms", r.istek, r.sure_ms, r.istek * 1000.0 / qMax<qint64>(1, r.sure_ms),
              r.medyan_ms, r.p95_ms);
    }
};

TARVELO_TEST_MAIN(TstSunucuDayaniklilik)
#include "tst_sunucu_dayaniklilik.moc"
