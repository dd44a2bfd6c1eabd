// The stand-in's database layer in this process: each thread's reading connection belongs to
// the database it was opened for, also when another database takes its place.

#include "veritabani.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

class TstSunucuVeritabani : public QObject
{
    Q_OBJECT

    static void dosyayi_yaz(Veritabani& db, int deger)
    {
        db.calistir(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (%1)").arg(deger));
    }
    static int oku(Veritabani& db)
    {
        const std::optional<QJsonObject> r = tek_satir(db, QStringLiteral("SELECT x FROM t"));
        return r ? r->value(QStringLiteral("x")).toInt() : -1;
    }

private slots:
    // One file after another read on the same thread, outside a request (as a start-up or a
    // tool that builds several files does) and inside one: each read sees its own file.
    void sirayla_acilan_dosyalar_data()
    {
        QTest::addColumn<bool>("ayni_nesne");
        QTest::addColumn<bool>("istekte");
        QTest::newRow("new database where the closed one stood") << false << false;
        QTest::newRow("new database where the closed one stood, in a request") << false << true;
        QTest::newRow("the same database opened again") << true << false;
    }
    void sirayla_acilan_dosyalar()
    {
        QFETCH(bool, ayni_nesne);
        QFETCH(bool, istekte);
        QTemporaryDir klasor;
        QVERIFY(klasor.isValid());
        std::optional<Veritabani> db;
        for (int i = 1; i <= 3; ++i) {
            if (!ayni_nesne || !db)
                db.emplace();
            db->ac(klasor.filePath(QStringLiteral("v%1.sqlite").arg(i)));
            dosyayi_yaz(*db, i);
            if (istekte)
                db->okuma_kapsami_ac();
            try {
                QCOMPARE(oku(*db), i);
            } catch (const VeritabaniHatasi& h) {
                QFAIL(qPrintable(QStringLiteral("file %1: %2").arg(i).arg(QString::fromStdString(h.what()))));
            }
            if (istekte)
                db->okuma_bitir();
            if (!ayni_nesne)
                db.reset();
        }
    }
};

// A read split over threads sees one state: the request's own snapshot when nothing was
// committed since it began, the state at the split otherwise, and never a later commit.
class TstSunucuOrtakOkuma : public QObject
{
    Q_OBJECT

    static int oku(Veritabani& db)
    {
        const std::optional<QJsonObject> r = tek_satir(db, QStringLiteral("SELECT x FROM t"));
        return r ? r->value(QStringLiteral("x")).toInt() : -1;
    }
    // A write of another request, on a thread of its own.
    static void baska_istek_yazar(Veritabani& db, int deger)
    {
        std::thread([&db, deger] { yurut(db, QStringLiteral("UPDATE t SET x=?"), {deger}); }).join();
    }

private slots:
    void tek_goruntu_data()
    {
        QTest::addColumn<bool>("arada_yazilir");
        QTest::addColumn<int>("gorulen");
        QTest::newRow("nothing committed since the request's first read") << false << 1;
        QTest::newRow("a commit after the request's first read") << true << 2;
    }
    void tek_goruntu()
    {
        QFETCH(bool, arada_yazilir);
        QFETCH(int, gorulen);
        QTemporaryDir klasor;
        QVERIFY(klasor.isValid());
        Veritabani db;
        db.ac(klasor.filePath(QStringLiteral("v.sqlite")));
        db.calistir(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1)"));
        db.okuma_kapsami_ac();
        QCOMPARE(oku(db), 1);
        if (arada_yazilir)
            baska_istek_yazar(db, 2);
        {
            OrtakOkuma o(db, 3);
            QCOMPARE(o.ek_sayisi(), 3);
            // Committed after the split: seen by none of the parts.
            baska_istek_yazar(db, 9);
            std::vector<int> okunan(12, -1);
            std::mutex kilit;
            std::set<std::thread::id> iplikler;
            std::atomic<int> baslayan{0};
            o.calistir(12, [&](int i) {
                // The first four wait for each other: they run at once, on four threads.
                if (i < 4) {
                    ++baslayan;
                    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    while (baslayan.load() < 4 && std::chrono::steady_clock::now() < son)
                        std::this_thread::yield();
                }
                okunan[size_t(i)] = oku(db);
                std::lock_guard<std::mutex> k(kilit);
                iplikler.insert(std::this_thread::get_id());
            });
            QCOMPARE(baslayan.load(), 4);
            QCOMPARE(int(iplikler.size()), 4);
            QCOMPARE(okunan, std::vector<int>(12, gorulen));
            QCOMPARE(oku(db), gorulen);
        }
        QCOMPARE(oku(db), gorulen);
        db.okuma_bitir();
        // The next request sees the latest commit, on a pool the split gave back.
        db.okuma_kapsami_ac();
        QCOMPARE(oku(db), 9);
        db.okuma_bitir();
    }

    // Where there is nothing to share every part runs on the calling thread, and a failure
    // of one part reaches the caller, with no part begun after it.
    void paylasilmayan_ve_hata_data()
    {
        QTest::addColumn<int>("durum");
        QTest::newRow("in memory") << 0;
        QTest::newRow("outside a request") << 1;
        QTest::newRow("while the caller writes") << 2;
        QTest::newRow("a file in a request, a part fails") << 3;
    }
    void paylasilmayan_ve_hata()
    {
        QFETCH(int, durum);
        QTemporaryDir klasor;
        QVERIFY(klasor.isValid());
        Veritabani db;
        db.ac(durum == 0 ? QStringLiteral(":memory:") : klasor.filePath(QStringLiteral("v.sqlite")));
        db.calistir(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (5)"));
        if (durum != 1)
            db.okuma_kapsami_ac();
        if (durum == 2)
            db.yazma_al();
        {
            OrtakOkuma o(db, 3);
            QCOMPARE(o.ek_sayisi(), durum == 3 ? 3 : 0);
            std::atomic<int> yapilan{0}, yanlis{0};
            std::atomic<bool> baska_iplikte{false};
            const std::thread::id bu = std::this_thread::get_id();
            auto is = [&](int i) {
                if (std::this_thread::get_id() != bu)
                    baska_iplikte = true;
                if (oku(db) != 5)
                    ++yanlis;
                ++yapilan;
                if (durum == 3 && i == 2)
                    throw VeritabaniHatasi(1, "parça 2");
            };
            if (durum == 3) {
                bool atildi = false;
                try {
                    // One part at a time and fewer threads than parts: those after the
                    // failure are not begun.
                    OrtakOkuma tek(db, 0);
                    tek.calistir(6, is);
                } catch (const VeritabaniHatasi& h) {
                    atildi = QByteArray(h.what()) == "parça 2";
                }
                QVERIFY(atildi);
                QCOMPARE(yapilan.load(), 3);
                yapilan = 0;
                atildi = false;
                try {
                    o.calistir(6, is);
                } catch (const VeritabaniHatasi& h) {
                    atildi = QByteArray(h.what()) == "parça 2";
                }
                QVERIFY(atildi);
            } else {
                o.calistir(6, is);
                QCOMPARE(yapilan.load(), 6);
                QCOMPARE(yanlis.load(), 0);
                QVERIFY(!baska_iplikte.load());
            }
        }
        if (durum == 2)
            db.yazma_birak();
        if (durum != 1)
            db.okuma_bitir();
        db.okuma_kapsami_ac();
        QCOMPARE(oku(db), 5);
        db.okuma_bitir();
    }
};

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    int sonuc = 0;
    {
        TstSunucuVeritabani t;
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    {
        TstSunucuOrtakOkuma t;
        sonuc |= QTest::qExec(&t, argc, argv);
    }
    return sonuc;
}

#include "tst_sunucu_veritabani.moc"
