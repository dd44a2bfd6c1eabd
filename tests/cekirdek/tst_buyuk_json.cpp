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

} // namespace

class BuyukJsonTesti : public QObject
{
    Q_OBJECT

private slots:
    // A list's text handed to the cutter as it comes, in chunks of any size: it cuts at the
    // list's own commas and its end, never at a comma in a string or inside an element, and
    // keeps its places right when the text handed on is dropped from the front.
    void kesici_listenin_virgullerinde_keser_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<bool>("liste");   // false: seen to be no list
        QTest::newRow("tuzaklı liste") << liste(60, true, true) << true;
        QTest::newRow("kaçışlı tırnak ve ters bölü") << QByteArray(" [ \"a\\\",b\" , \"c\\\\\", {\"d\":\"],}\"} , [1,[2,3]] ] ") << true;
        QTest::newRow("boş liste") << QByteArray("[]") << true;
        QTest::newRow("nesne") << QByteArray(R"({"a":[1,2]})") << false;
        QTest::newRow("sonunda fazlası") << QByteArray("[1,2] 3") << false;
        QTest::newRow("süslü ile kapanan") << QByteArray("[1,2}") << false;
    }
    void kesici_listenin_virgullerinde_keser()
    {
        QFETCH(QByteArray, metin);
        QFETCH(bool, liste);
        // The list's own commas and its closing bracket, by a plain walk.
        QList<qsizetype> beklenen;
        {
            int derinlik = 0;
            bool dizgide = false, kacis = false;
            for (qsizetype i = 0; i < metin.size(); ++i) {
                const char c = metin.at(i);
                if (dizgide) {
                    if (kacis)
                        kacis = false;
                    else if (c == '\\')
                        kacis = true;
                    else if (c == '"')
                        dizgide = false;
                } else if (c == '"') {
                    dizgide = true;
                } else if (c == '[' || c == '{') {
                    ++derinlik;
                } else if (c == ']' || c == '}') {
                    if (--derinlik == 0)
                        beklenen << i;
                } else if (c == ',' && derinlik == 1) {
                    beklenen << i;
                }
            }
        }
        for (const int adim : {1, 2, 3, 7, 64, int(metin.size())}) {
            for (const bool birak : {false, true}) {
                buyuk_json::ListeKesici k;
                QByteArray tampon;   // the text from `dusulen` on
                qsizetype dusulen = 0, son = -1;
                QList<qsizetype> kesimler;
                bool sonuc = true;
                for (qsizetype i = 0; i < metin.size() && sonuc; i += adim) {
                    tampon += metin.mid(i, adim);
                    sonuc = k.ilerle(tampon);
                    if (k.kesim() >= 0 && dusulen + k.kesim() != son) {
                        son = dusulen + k.kesim();
                        kesimler << son;
                        if (birak && !k.kapandi()) {
                            QCOMPARE(QByteArrayView(tampon).first(k.kesim()).trimmed().isEmpty(), false);
                            tampon.remove(0, k.kesim() + 1);
                            k.kaydir(k.kesim() + 1);
                            dusulen = son + 1;
                            QCOMPARE(k.bas(), 0);
                        }
                    }
                }
                const QString ad = QStringLiteral("adım %1, bırakarak %2").arg(adim).arg(birak);
                QVERIFY2(sonuc == liste, qPrintable(ad));
                if (!liste)
                    continue;
                QVERIFY2(k.kapandi(), qPrintable(ad));
                // Each comma once (a chunk may hold several: only the last is seen then).
                for (const qsizetype c : kesimler)
                    QVERIFY2(beklenen.contains(c), qPrintable(ad));
                QCOMPARE(kesimler.last(), beklenen.last());
                if (adim == 1)
                    QCOMPARE(kesimler, beklenen);
            }
        }
    }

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
    }

    void kisa_metin_butun_okunur()
    {
        QVERIFY(!buyuk_json::oku(liste(50, false, false)));
        QVERIFY(!buyuk_json::parcalar(liste(50, false, false), [](size_t) {}, [](size_t, const QJsonArray&) {}));
    }
};

TARVELO_TEST_MAIN(BuyukJsonTesti)
#include "tst_buyuk_json.moc"
