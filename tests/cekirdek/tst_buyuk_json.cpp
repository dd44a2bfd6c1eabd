// A long list read in pieces gives what Qt's reader gives for the whole text, whatever the
// elements hold: "},{" inside strings and inside nested lists (a cut there must not stand),
// escapes, letters beyond the basic plane, numbers, spacing, and the one-member object the
// server wraps its lists in. Texts of any other form, and texts that are no JSON, are left to
// the whole reader.

#include "buyuk_json.h"
#include "test_destek.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// n elements; `tuzak` puts "},{" inside the strings and lists of the elements.
QByteArray liste(int n, bool tuzak, bool bosluklu)
{
    QByteArray l = "[";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            l += bosluklu && i % 7 == 0 ? ",\n  " : ",";
        l += "{\"id\":\"" + QByteArray::number(i) + "\",\"ad\":\"";
        l += tuzak && i % 3 == 0 ? "a},{\\\"b\\\":\\\"c},{d" : "Ürün \\u00e7 \xf0\x9f\x8d\x85";
        l += "\",\"n\":" + QByteArray::number(i * 0.25) + ",\"k\":[";
        l += tuzak && i % 5 == 0 ? "{\"x\":1},{\"y\":[{}]},{\"z\":null}" : "1,2";
        l += "],\"b\":true}";
    }
    l += "]";
    return l;
}

// `metin` handed to `gelen` in chunks of `adim` bytes, as a transfer would (each time the
// text so far), then given whole.
QByteArray parca_parca_gelir(const QByteArray& metin, qsizetype adim, const std::function<void(const QByteArray&)>& gelen)
{
    QByteArray gelen_metin;
    for (qsizetype i = 0; i < metin.size(); i += adim) {
        gelen_metin += metin.mid(i, adim);
        gelen(gelen_metin);
    }
    return gelen_metin;
}

} // namespace

class BuyukJsonTesti : public QObject
{
    Q_OBJECT

private slots:
    void esit_okunur_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<int>("parca");
        QTest::newRow("düz liste") << liste(400, false, false) << 4;
        QTest::newRow("dizgilerde ve iç listelerde kesme yeri") << liste(400, true, false) << 4;
        QTest::newRow("boşluklu") << liste(400, true, true) << 3;
        QTest::newRow("tek üyeli nesne") << QByteArray("{\"satirlar\":" + liste(400, true, false) + "}") << 4;
        QTest::newRow("tek üyeli nesne, boşluklu") << QByteArray(" \n{ \"satirlar\" :\t" + liste(300, false, true) + " }\r\n") << 2;
        QTest::newRow("çok parça, az öğe") << liste(5, false, false) << 16;
        // More pieces than threads: the threads take them one after another.
        QTest::newRow("iplikten çok parça") << liste(2000, true, true) << 37;
        // Every "},{" of this list lies in a string or deeper than the list: no cut stands, and
        // the pieces are read again as one.
        QTest::newRow("hep tuzak") << QByteArray("[{\"a\":\"},{},{},{},{},{},{\",\"k\":[{},{},{},{}]}]") << 4;
    }
    void esit_okunur()
    {
        QFETCH(QByteArray, metin);
        QFETCH(int, parca);
        QJsonParseError hata;
        const QJsonDocument tum = QJsonDocument::fromJson(metin, &hata);
        QCOMPARE(hata.error, QJsonParseError::NoError);
        const QJsonValue beklenen = tum.isArray() ? QJsonValue(tum.array()) : QJsonValue(tum.object());
        const std::optional<QJsonValue> sonuc = buyuk_json::oku(metin, 0, parca);
        QVERIFY(sonuc);
        QCOMPARE(*sonuc, beklenen);

        // Handed on piece by piece, the pieces in their order are the same list; a piece read
        // again with the ones after it replaces what it first gave, and they give nothing.
        std::vector<QJsonArray> parcalar;
        std::atomic<int> verilen{0};
        const bool okundu = buyuk_json::parcalar(
            metin, [&](size_t n) { parcalar.assign(n, QJsonArray{QStringLiteral("verilmedi")}); },
            [&](size_t k, const QJsonArray& ogeler) {
                parcalar.at(k) = ogeler;
                ++verilen;
            },
            0, parca);
        if (!tum.isArray()) {
            QVERIFY(!okundu);   // the one-member object is read whole by `oku`
            return;
        }
        QVERIFY(okundu);
        QVERIFY(parcalar.size() >= 1 && parcalar.size() <= size_t(parca));
        QVERIFY(verilen >= int(parcalar.size()));
        QJsonArray birlesik;
        for (const QJsonArray& p : parcalar)
            for (const QJsonValue& e : p)
                birlesik.append(e);
        QCOMPARE(birlesik, tum.array());
    }

    void butun_okumaya_birakilir_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("iki üyeli nesne") << QByteArray("{\"a\":" + liste(50, false, false) + ",\"b\":" + liste(50, false, false) + "}");
        QTest::newRow("liste olmayan üye") << QByteArray("{\"a\":{\"b\":1},\"c\":2}");
        QTest::newRow("kaçışlı ad") << QByteArray("{\"s\\u0061tirlar\":" + liste(50, false, false) + "}");
        QTest::newRow("yarım kalmış") << liste(50, false, false).chopped(10);
        QTest::newRow("sonunda fazlası") << QByteArray(liste(50, false, false) + "]");
        QTest::newRow("ortada bozuk öğe") << QByteArray(liste(50, false, false)).replace("\"id\":\"25\"", "\"id\":25\"");
        QTest::newRow("sayı") << QByteArray("12345678");
        QTest::newRow("boş") << QByteArray();
    }
    void butun_okumaya_birakilir()
    {
        QFETCH(QByteArray, metin);
        QVERIFY(!buyuk_json::oku(metin, 0, 4));
        QVERIFY(!buyuk_json::parcalar(metin, [](size_t) {}, [](size_t, const QJsonArray&) {}, 0, 4));
        // Read as it arrives, the same texts are left to the whole reader, and given back whole.
        bool okundu = true;
        const QByteArray gelen = buyuk_json::akarak(
            [&](const std::function<void(const QByteArray&)>& g) { return parca_parca_gelir(metin, 13, g); },
            [](size_t, const QJsonArray&) {}, okundu, 0, 100);
        QVERIFY(!okundu);
        QCOMPARE(gelen, metin);
    }

    // Read while it arrives, in chunks of any size and pieces of any size, the pieces in
    // their order are the whole reader's list; a piece read again with the ones after it
    // replaces what it first gave, and they give nothing.
    void akarak_esit_okunur_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<int>("adim");        // bytes per chunk that arrives
        QTest::addColumn<int>("parca_boyu");
        QTest::newRow("düz liste, küçük parçalar") << liste(400, false, false) << 97 << 500;
        QTest::newRow("dizgilerde ve iç listelerde kesme yeri") << liste(400, true, false) << 13 << 300;
        QTest::newRow("boşluklu, baytı baytına") << liste(60, true, true) << 1 << 200;
        QTest::newRow("bir kerede gelen") << liste(400, true, true) << int(liste(400, true, true).size()) << 1000;
        QTest::newRow("parçadan kısa") << liste(20, false, false) << 64 << 100000;
        QTest::newRow("hep tuzak") << QByteArray("[{\"a\":\"},{},{},{},{},{},{\",\"k\":[{},{},{},{}]}]") << 3 << 4;
        QTest::newRow("boş liste") << QByteArray(" [ ] ") << 2 << 1;
    }
    void akarak_esit_okunur()
    {
        QFETCH(QByteArray, metin);
        QFETCH(int, adim);
        QFETCH(int, parca_boyu);
        const QJsonDocument tum = QJsonDocument::fromJson(metin);
        QVERIFY(tum.isArray());
        std::mutex kilit;
        std::map<size_t, QJsonArray> parcalar;
        bool okundu = false;
        const QByteArray gelen = buyuk_json::akarak(
            [&](const std::function<void(const QByteArray&)>& g) { return parca_parca_gelir(metin, adim, g); },
            [&](size_t k, const QJsonArray& ogeler) {
                std::lock_guard<std::mutex> g(kilit);
                parcalar[k] = ogeler;
            },
            okundu, 0, parca_boyu);
        QVERIFY(okundu);
        QCOMPARE(gelen, metin);
        QJsonArray birlesik;
        size_t beklenen_k = 0;
        for (const auto& [k, p] : parcalar) {
            QCOMPARE(k, beklenen_k++);   // every piece handed on, none twice under two numbers
            for (const QJsonValue& e : p)
                birlesik.append(e);
        }
        QCOMPARE(birlesik, tum.array());
    }

    // The pieces of what arrived are read before the rest comes: the transfer waits here
    // until a piece of its first half was handed on (a reader that starts only at the end
    // never hands one on, and the wait runs out).
    void akarak_gelirken_okunur()
    {
        const QByteArray metin = liste(3000, false, false);
        std::mutex kilit;
        std::condition_variable verildi;
        int verilen = 0;
        bool erken = false;
        bool okundu = false;
        buyuk_json::akarak(
            [&](const std::function<void(const QByteArray&)>& g) {
                const QByteArray yarisi = metin.left(metin.size() / 2);
                g(yarisi);
                std::unique_lock<std::mutex> k(kilit);
                erken = verildi.wait_for(k, std::chrono::seconds(10), [&] { return verilen > 0; });
                k.unlock();
                g(metin);
                return metin;
            },
            [&](size_t, const QJsonArray& ogeler) {
                if (ogeler.isEmpty())
                    return;
                std::lock_guard<std::mutex> k(kilit);
                ++verilen;
                verildi.notify_all();
            },
            okundu, 0, 20000);
        QVERIFY(okundu);
        QVERIFY(erken);
    }

    // A transfer that fails in the middle (cut, over its bound) is that failure, raised once
    // the reading threads stopped; nothing is taken for a list.
    void akarak_aktarim_hatasi_yukselir()
    {
        const QByteArray metin = liste(3000, false, false);
        std::atomic<int> verilen{0};
        bool okundu = true;
        try {
            buyuk_json::akarak(
                [&](const std::function<void(const QByteArray&)>& g) -> QByteArray {
                    g(metin.left(metin.size() / 2));
                    throw std::runtime_error("yarıda kesildi");
                },
                [&](size_t, const QJsonArray&) { ++verilen; }, okundu, 0, 20000);
            QFAIL("a cut transfer was taken for a list");
        } catch (const std::runtime_error& h) {
            QCOMPARE(QByteArray(h.what()), QByteArray("yarıda kesildi"));
        }
        QVERIFY(!okundu);
    }

    void kisa_metin_butun_okunur()
    {
        QVERIFY(!buyuk_json::oku(liste(50, false, false)));
        QVERIFY(!buyuk_json::parcalar(liste(50, false, false), [](size_t) {}, [](size_t, const QJsonArray&) {}));
        bool okundu = true;
        buyuk_json::akarak([](const std::function<void(const QByteArray&)>& g) { return parca_parca_gelir(liste(50, false, false), 100, g); },
                           [](size_t, const QJsonArray&) {}, okundu);
        QVERIFY(!okundu);
    }
};

TARVELO_TEST_MAIN(BuyukJsonTesti)
#include "tst_buyuk_json.moc"
