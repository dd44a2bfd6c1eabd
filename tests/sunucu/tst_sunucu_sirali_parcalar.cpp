// A list written in date ranges on several threads: the text is that of the ranges one after
// another, whatever order they end in and however the sending cuts it; a range begins only a
// few ahead of the one being sent; a failure ends the list with every thread; and the ranges'
// borders never cut a date.

#include "json_yazici.h"
#include "sirali_yazim.h"
#include "veritabani.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Part i's values: "i.j" for j below its size.
QByteArray deger(int i, int j) { return QByteArray::number(i) + '.' + QByteArray::number(j); }

struct Kesildi : std::runtime_error {
    Kesildi() : std::runtime_error("client gone") {}
};

} // namespace

class TstSunucuSiraliParcalar : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor_;
    Veritabani db_;

private slots:
    void initTestCase()
    {
        QVERIFY(klasor_.isValid());
        db_.ac(klasor_.filePath(QStringLiteral("p.sqlite")));
        db_.calistir(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1)"));
    }

    // Parts of very different sizes (none, one value, several sends' worth), the first ones
    // the slowest so that later ones end first; the client reads slowly. Read on the request
    // thread alone (outside a request) and split over threads.
    void sirali_ve_sinirli_data()
    {
        QTest::addColumn<bool>("istekte");
        QTest::addColumn<bool>("hedefli");
        QTest::newRow("split over threads, sent as written") << true << true;
        QTest::newRow("split over threads, written whole") << true << false;
        QTest::newRow("on the calling thread") << false << true;
    }
    void sirali_ve_sinirli()
    {
        QFETCH(bool, istekte);
        QFETCH(bool, hedefli);
        const std::vector<int> boylar{0, 3, 20000, 0, 0, 1, 9000, 0, 25000, 2, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 30000, 0, 1, 0};
        const int n = int(boylar.size());
        std::vector<qsizetype> sonu;   // where each part's text ends in the whole list
        QByteArray beklenen = "[";
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < boylar[size_t(i)]; ++j) {
                if (beklenen.size() > 1)
                    beklenen += ',';
                beklenen += deger(i, j);
            }
            sonu.push_back(beklenen.size());
        }
        beklenen += ']';

        if (istekte)
            db_.okuma_kapsami_ac();
        QByteArray gelen;
        std::mutex gelen_kilidi;
        std::atomic<int> gonderim{0};
        JsonYazici y;
        if (hedefli)
            y.hedef_ver([&](const char* p, qsizetype k) {
                if (++gonderim % 8 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const std::lock_guard<std::mutex> l(gelen_kilidi);
                gelen.append(p, k);
            });
        std::atomic<int> ileride{0};   // parts begun while one 8 before them was not sent yet
        std::atomic<int> okuyamayan{0};
        {
            OrtakOkuma o(db_, 3);
            QCOMPARE(o.ek_sayisi(), istekte ? 3 : 0);
            y.dizi_ac();
            SiraliParcalar(y, n).calistir(o, [&](int i, SiraliParcalar::Parca& p) {
                if (hedefli && i >= 8) {
                    const std::lock_guard<std::mutex> l(gelen_kilidi);
                    if (gelen.size() < sonu[size_t(i - 8)])
                        ++ileride;
                }
                // Each part reads on its own connection in the shared snapshot.
                if (sayi(db_, QStringLiteral("SELECT x FROM t")) != 1)
                    ++okuyamayan;
                if (i < 3)
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                for (int j = 0; j < boylar[size_t(i)]; ++j) {
                    p.j.ham(deger(i, j));
                    p.akit();
                }
            });
            y.dizi_kapat();
            y.bitir();
        }
        if (istekte)
            db_.okuma_bitir();
        if (!hedefli)
            gelen = y.sonuc();
        QCOMPARE(okuyamayan.load(), 0);
        QCOMPARE(ileride.load(), 0);
        if (gelen != beklenen) {
            qsizetype i = 0;
            while (i < gelen.size() && i < beklenen.size() && gelen.at(i) == beklenen.at(i))
                ++i;
            QFAIL(qPrintable(QStringLiteral("at %1: %2 | %3").arg(i).arg(QString::fromLatin1(gelen.mid(i - 40, 80)), QString::fromLatin1(beklenen.mid(i - 40, 80)))));
        }
    }

    // A part that fails (SQLite) or a client that goes away: that failure reaches the caller
    // once every thread ended, and parts not begun then never begin.
    void yarida_biten_data()
    {
        QTest::addColumn<bool>("istemci_gider");
        QTest::newRow("a part fails") << false;
        QTest::newRow("the client goes away") << true;
    }
    void yarida_biten()
    {
        QFETCH(bool, istemci_gider);
        db_.okuma_kapsami_ac();
        std::atomic<int> gonderim{0};
        JsonYazici y;
        y.hedef_ver([&](const char*, qsizetype) {
            if (istemci_gider && ++gonderim == 3)
                throw Kesildi();
        });
        std::atomic<int> calisan{0}, en_cok{0}, baslayan{0};
        bool dogru_hata = false;
        {
            OrtakOkuma o(db_, 3);
            y.dizi_ac();
            try {
                SiraliParcalar(y, 200).calistir(o, [&](int i, SiraliParcalar::Parca& p) {
                    ++baslayan;
                    const int c = ++calisan;
                    for (int e = en_cok.load(); c > e && !en_cok.compare_exchange_weak(e, c);) {
                    }
                    if (!istemci_gider && i == 5)
                        throw VeritabaniHatasi(1, "aralık 5");
                    for (int j = 0; j < 20000; ++j) {
                        p.j.ham(deger(i, j));
                        p.akit();
                    }
                    --calisan;
                });
            } catch (const VeritabaniHatasi& h) {
                dogru_hata = !istemci_gider && QByteArray(h.what()) == "aralık 5";
            } catch (const Kesildi&) {
                dogru_hata = istemci_gider;
            }
        }
        db_.okuma_bitir();
        QVERIFY(dogru_hata);
        QVERIFY2(baslayan.load() < 20, qPrintable(QString::number(baslayan.load())));
        QVERIFY(en_cok.load() <= 4);
    }

    // Ranges of about `boy` rows, from the rows per date; a date is never cut.
    void sinirlar_data()
    {
        QTest::addColumn<QList<int>>("satirlar");   // rows of the days 01, 02, ...
        QTest::addColumn<int>("boy");
        QTest::addColumn<QStringList>("sinirlar");
        QTest::newRow("nothing") << QList<int>{} << 5 << QStringList{};
        QTest::newRow("one range: fewer rows than a range") << QList<int>{1, 2, 1} << 10 << QStringList{};
        QTest::newRow("one range: no size") << QList<int>{4, 4} << 0 << QStringList{};
        QTest::newRow("a range a day") << QList<int>{3, 1, 2} << 1 << QStringList{"02", "03"};
        QTest::newRow("a large day stays whole") << QList<int>{1, 40, 1, 1, 1} << 3 << QStringList{"03"};
        QTest::newRow("ranges of three and more") << QList<int>{1, 1, 1, 2, 2, 1, 1} << 3 << QStringList{"04", "06"};
    }
    void sinirlar()
    {
        QFETCH(QList<int>, satirlar);
        QFETCH(int, boy);
        QFETCH(QStringList, sinirlar);
        std::vector<std::pair<QByteArray, qint64>> gunler;
        for (int i = 0; i < satirlar.size(); ++i)
            gunler.emplace_back(QByteArray::number(i + 1).rightJustified(2, '0'), satirlar[i]);
        QStringList bulunan;
        for (const QByteArray& s : SiraliParcalar::sinirlar(gunler, boy))
            bulunan << QString::fromLatin1(s);
        QCOMPARE(bulunan, sinirlar);
    }

    // Counts of two tables by date put together: a date in both is counted once, with both.
    void gunleri_ekle()
    {
        std::vector<std::pair<QByteArray, qint64>> a{{"01", 1}, {"03", 2}, {"05", 1}}, b{{"02", 4}, {"03", 1}, {"06", 1}};
        SiraliParcalar::gunleri_ekle(a, b);
        const std::vector<std::pair<QByteArray, qint64>> beklenen{{"01", 1}, {"02", 4}, {"03", 3}, {"05", 1}, {"06", 1}};
        QCOMPARE(a, beklenen);
        std::vector<std::pair<QByteArray, qint64>> bos;
        SiraliParcalar::gunleri_ekle(bos, b);
        QCOMPARE(bos, b);
    }

    // The rows of each range, read by its condition: every row once, in the ranges' order,
    // the rows of a border date in the range after it; a range with no rows is empty.
    void kosullar()
    {
        QTemporaryDir k;
        QVERIFY(k.isValid());
        Veritabani db;
        db.ac(k.filePath(QStringLiteral("k.sqlite")));
        db.calistir(QStringLiteral("CREATE TABLE h (tarih TEXT NOT NULL, n INTEGER);"
                                   "INSERT INTO h VALUES ('2026-01-01',1),('2026-01-02',2),('2026-01-02',3),('2026-01-05',4),('2026-01-09',5)"));
        for (const std::vector<QByteArray>& sinirlar :
             {std::vector<QByteArray>{}, std::vector<QByteArray>{"2026-01-02"}, std::vector<QByteArray>{"2026-01-02", "2026-01-03", "2026-01-04", "2026-01-09"}}) {
            QList<int> okunan;
            QList<int> bos_araliklar;
            for (int r = 0; r <= int(sinirlar.size()); ++r) {
                Sorgu s(db, QStringLiteral("SELECT n FROM h WHERE n>?1%1 ORDER BY tarih, n").arg(SiraliParcalar::kosul(QStringLiteral("tarih"), sinirlar, r, 2)), {0});
                SiraliParcalar::bagla(s, sinirlar, r, 2);
                bool var = false;
                while (s.adim()) {
                    okunan << int(s.tam(0));
                    var = true;
                }
                if (!var)
                    bos_araliklar << r;
            }
            QCOMPARE(okunan, (QList<int>{1, 2, 3, 4, 5}));
            QCOMPARE(bos_araliklar, sinirlar.size() == 4 ? QList<int>{2} : QList<int>{});
        }
        QCOMPARE(SiraliParcalar::kosul(QStringLiteral("a.tarih"), {}, 0, 2), QString());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    TstSunucuSiraliParcalar t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sunucu_sirali_parcalar.moc"
