// The key order of one object of a JSON text: the order the text writes, whatever the
// escapes, spacing, nesting and look-alike keys around it, and the same object that
// QJsonDocument settles on when a key of the path is written twice.

#include "json_sirasi.h"
#include "test_destek.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Sira = std::optional<QStringList>;
// Registers the optional list with Qt's meta-type system, which addColumn<Sira> and QFETCH need to
// carry it as a column. An unset Sira means the path leads to no object, while a set but empty one
// means the object has no keys.
Q_DECLARE_METATYPE(Sira)

class JsonSirasiTesti : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot anahtar_sirasi by the _data suffix and runs that slot once
    // per row, so the two names must change together. A path lists its steps from the root down.
    void anahtar_sirasi_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("yol");
        QTest::addColumn<Sira>("beklenen");
        const QStringList kirilim{QStringLiteral("ozet"), QStringLiteral("odeme_kirilimi")};

        // The written order differs from the sorted one, acik_hesap, kart, pesin, so keys read
        // back from a QJsonObject, which sorts them, would fail here.
        QTest::newRow("sırasız kodlar") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"pesin\":\"1\",\"kart\":\"2\",\"acik_hesap\":\"3\"}}}")
                                        << kirilim << Sira(QStringList{"pesin", "kart", "acik_hesap"});
        QTest::newRow("boşluklu ve satırlı") << QByteArray("{\n  \"ozet\" : {\r\n\t\"odeme_kirilimi\" :\n {\"z\" : 1 ,\n \"a\":2 } } }")
                                            << kirilim << Sira(QStringList{"z", "a"});
        QTest::newRow("kaçışlı anahtarlar") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"\\u00e7ek\":1,\"a\\\"b\":2,\"c\\\\d\":3,\"x\\/y\":4}}}")
                                           << kirilim << Sira(QStringList{QString::fromUtf8("çek"), "a\"b", "c\\d", "x/y"});
        // The string under x contains an escaped copy of the target. A plain search for the key's
        // text would land there and return yanlis; braces and commas inside strings must not count
        // as structure either.
        QTest::newRow("değerlerde parantez ve virgül")
            << QByteArray("{\"a\":\"}{,]\",\"ozet\":{\"x\":\"{\\\"odeme_kirilimi\\\":{\\\"yanlis\\\":1}}\",\"odeme_kirilimi\":{\"b\":\"},{\",\"a\":\"]\"}}}")
            << kirilim << Sira(QStringList{"b", "a"});
        QTest::newRow("iç içe değerlerin anahtarları sayılmaz")
            << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"k\":{\"ic\":1,\"ic2\":[{\"d\":1}]},\"j\":[1,{\"e\":2}],\"i\":null,\"h\":true,\"g\":-1.5e3}}}")
            << kirilim << Sira(QStringList{"k", "j", "i", "h", "g"});
        // The target name also appears at the root and inside a list, both before the real one, so
        // every step of the path has to match at its own depth.
        QTest::newRow("başka derinlikte aynı ad")
            << QByteArray("{\"odeme_kirilimi\":{\"ust\":1},\"liste\":[{\"ozet\":{\"odeme_kirilimi\":{\"dizide\":1}}}],\"ozet\":{\"odeme_kirilimi\":{\"dogru\":1}}}")
            << kirilim << Sira(QStringList{"dogru"});
        // b is written first and third but is listed once, at its first place, giving b, a.
        QTest::newRow("yinelenen anahtar ilk yerinde") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"b\":1,\"a\":2,\"b\":3}}}") << kirilim
                                                       << Sira(QStringList{"b", "a"});
        QTest::newRow("boş nesne") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{}}}") << kirilim << Sira(QStringList{});
        // An empty path selects the root object itself.
        QTest::newRow("üst düzey") << QByteArray("{\"z\":1,\"y\":{\"a\":1},\"x\":[]}") << QStringList{} << Sira(QStringList{"z", "y", "x"});
        QTest::newRow("yol yok") << QByteArray("{\"ozet\":{\"fis_sayisi\":1}}") << kirilim << Sira();
        QTest::newRow("yol nesne değil") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":[1,2]}}") << kirilim << Sira();
        // A list step has to be a position, so a key name applied to a list finds nothing, even
        // though its only element holds that key.
        QTest::newRow("yol ortası dizi") << QByteArray("{\"ozet\":[{\"odeme_kirilimi\":{\"a\":1}}]}") << kirilim << Sira();
        // Three braces open and two close. The target object is complete, yet the result is unset
        // because the text as a whole doesn't parse.
        QTest::newRow("geçersiz JSON") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"a\":1}}") << kirilim << Sira();
        QTest::newRow("üstte dizi") << QByteArray("[{\"ozet\":{\"odeme_kirilimi\":{\"a\":1}}}]") << kirilim << Sira();
        QTest::newRow("boş metin") << QByteArray() << kirilim << Sira();
        // A part of the path picks a list's element by its position.
        const QByteArray kalemli("{\"kalemler\":[{\"b\":1,\"a\":2},{\"d\":1,\"c\":{\"y\":1,\"x\":2}}]}");
        QTest::newRow("listenin öğesi") << kalemli << QStringList{"kalemler", "1"} << Sira(QStringList{"d", "c"});
        QTest::newRow("öğenin içi") << kalemli << QStringList{"kalemler", "1", "c"} << Sira(QStringList{"y", "x"});
        // Positions count from 0, so the two elements are "0" and "1", and "2" is past the end.
        QTest::newRow("olmayan öğe") << kalemli << QStringList{"kalemler", "2"} << Sira();
        // The container decides how a numeric step is read: in an object "0" is an ordinary key,
        // in a list it is a position.
        QTest::newRow("sıra nesnede anahtar") << QByteArray("{\"0\":{\"b\":1,\"a\":1},\"1\":[{\"q\":1}]}") << QStringList{"0"}
                                              << Sira(QStringList{"b", "a"});
        QTest::newRow("üstte dizi, sırasıyla") << QByteArray("[{\"z\":1},{\"y\":{\"b\":1,\"a\":2}}]") << QStringList{"1", "y"}
                                              << Sira(QStringList{"b", "a"});
        QTest::newRow("dizi hedef") << kalemli << QStringList{"kalemler"} << Sira();
    }

    // The text of a value as written: its spacing and escapes are part of what a log shows.
    void ham_deger_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("yol");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::addColumn<bool>("var");
        const QByteArray liste("[{\"sira\":1,\"govde\": { \"z\" :1,\"a\":\"\\u00e7\"} ,\"durum\":201},{\"sira\":2,\"govde\":null}]");
        // The blanks after the colon and before the comma lie outside the value and are dropped;
        // those between its braces stay.
        QTest::newRow("nesne olduğu gibi") << liste << QStringList{"0", "govde"} << QByteArray("{ \"z\" :1,\"a\":\"\\u00e7\"}") << true;
        // A string keeps its quotes and its undecoded escape, unlike the key names that
        // anahtar_sirasi returns.
        QTest::newRow("metin kaçışıyla") << liste << QStringList{"0", "govde", "a"} << QByteArray("\"\\u00e7\"") << true;
        QTest::newRow("sayı") << liste << QStringList{"0", "durum"} << QByteArray("201") << true;
        QTest::newRow("null") << liste << QStringList{"1", "govde"} << QByteArray("null") << true;
        QTest::newRow("bütün metin") << QByteArray(" [1, 2] ") << QStringList{} << QByteArray("[1, 2]") << true;
        // For a repeated key the last value counts, here the object and not the list before it.
        QTest::newRow("yinelenen anahtarda son") << QByteArray("{\"a\":[1],\"a\":{\"b\":2}}") << QStringList{"a"}
                                                << QByteArray("{\"b\":2}") << true;
        QTest::newRow("yol yok") << liste << QStringList{"2", "govde"} << QByteArray() << false;
        QTest::newRow("geçersiz JSON") << QByteArray("{\"a\":") << QStringList{"a"} << QByteArray() << false;
    }

    // The leading :: is required, since inside the class the bare name finds this slot instead of
    // the function under test. QCOMPARE returns from the slot on a mismatch, so an unset result is
    // never dereferenced.
    void ham_deger()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, yol);
        QFETCH(QByteArray, beklenen);
        QFETCH(bool, var);
        const std::optional<QByteArray> gelen = ::ham_deger(json, yol);
        QCOMPARE(gelen.has_value(), var);
        if (var)
            QCOMPARE(*gelen, beklenen);
    }

    // Written in the given order: listed keys first, the others after them in Qt's order,
    // nested objects and the objects of lists in their own orders.
    void sirali_yazim_data()
    {
        QTest::addColumn<QByteArray>("girdi");
        QTest::addColumn<QByteArray>("beklenen");
        // The rows from here on rely on the orders defined in sirali_yazim: c, a, b, kalemler at
        // the top, and y, x inside kalemler and ust.
        QTest::newRow("sıralı") << QByteArray("{\"a\":1,\"b\":\"x\",\"c\":null}") << QByteArray("{\"c\":null,\"a\":1,\"b\":\"x\"}");
        QTest::newRow("bilinmeyen sonda, sıralı")
            << QByteArray("{\"zz\":1,\"a\":2,\"mm\":3,\"c\":4}") << QByteArray("{\"c\":4,\"a\":2,\"mm\":3,\"zz\":1}");
        QTest::newRow("eksik anahtar atlanır") << QByteArray("{\"b\":true}") << QByteArray("{\"b\":true}");
        // ust has an order for its contents but is not among the listed top keys, so it is written
        // after kalemler while its own keys still come out as y, x, a.
        QTest::newRow("alt nesne ve liste")
            << QByteArray("{\"kalemler\":[{\"a\":1,\"y\":2,\"x\":3},{\"x\":4}],\"ust\":{\"a\":1,\"y\":2,\"x\":3},\"c\":0}")
            << QByteArray("{\"c\":0,\"kalemler\":[{\"y\":2,\"x\":3,\"a\":1},{\"x\":4}],\"ust\":{\"y\":2,\"x\":3,\"a\":1}}");
        // diger has no order of its own, so everything beneath it is sorted, and the inner x, c
        // becomes c, x.
        QTest::newRow("sırasız altta Qt sırası")
            << QByteArray("{\"diger\":{\"c\":1,\"y\":[{\"x\":1,\"c\":2}]}}") << QByteArray("{\"diger\":{\"c\":1,\"y\":[{\"c\":2,\"x\":1}]}}");
        // Covers value formatting: ç stays as raw UTF-8, the control character stays escaped,
        // empty containers survive, and 12345678901, too large for 32 bits, keeps all its digits.
        QTest::newRow("değerler") << QByteArray("{\"a\":\"ç\\\"\\n\\u0001\",\"b\":-1.25,\"c\":[[],{}],\"x\":12345678901}")
                                  << QByteArray("{\"c\":[[],{}],\"a\":\"ç\\\"\\n\\u0001\",\"b\":-1.25,\"x\":12345678901}");
    }

    void sirali_yazim()
    {
        QFETCH(QByteArray, girdi);
        QFETCH(QByteArray, beklenen);
        // sira stores the address of alt, so alt must be defined first and stay alive as long as
        // sira is used. Both nested keys share it.
        static const AnahtarSirasi alt{{"y", "x"}, {}};
        static const AnahtarSirasi sira{{"c", "a", "b", "kalemler"}, {{"kalemler", &alt}, {"ust", &alt}}};
        const QJsonObject o = QJsonDocument::fromJson(girdi).object();
        const QByteArray yazilan = sirali_json(o, &sira);
        QCOMPARE(yazilan, beklenen);
        // QJsonObject equality ignores written order, so this catches a lost or altered value,
        // while the byte comparison above checks the order.
        QCOMPARE(QJsonDocument::fromJson(yazilan).object(), o);   // the same values
    }

    // Without an order the text is the one Qt writes.
    void sirasiz_qt_ile_ayni()
    {
        const QJsonObject o = QJsonDocument::fromJson("{\"z\":[1,2.5,{\"b\":null,\"a\":false}],\"ad\":\"Kaya Gıda — ç\",\"t\":\"a\\\\b\"}").object();
        QCOMPARE(sirali_json(o, nullptr), QJsonDocument(o).toJson(QJsonDocument::Compact));
    }

    void anahtar_sirasi()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, yol);
        QFETCH(Sira, beklenen);
        const Sira gelen = ::anahtar_sirasi(json, yol);
        // Presence is compared first, so a row expecting no object fails here and both optionals
        // are known to be set before they are dereferenced.
        QCOMPARE(gelen.has_value(), beklenen.has_value());
        if (beklenen)
            QCOMPARE(*gelen, *beklenen);
    }

    // Where a key of the path is written twice, the keys are those of the object that Qt's
    // own parser keeps, so the order always describes the decoded object.
    void yinelenen_yol_qt_ile_ayni_data()
    {
        // There is no expected column: the slot derives the expectation from Qt's parser at run
        // time.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("hedef iki kez") << QByteArray("{\"ozet\":{\"o\":{\"a\":1,\"b\":2},\"o\":{\"d\":1,\"c\":2}}}");
        QTest::newRow("üst iki kez") << QByteArray("{\"ozet\":{\"o\":{\"a\":1}},\"ozet\":{\"o\":{\"y\":1,\"x\":1}}}");
        // The later o is a number and replaces the object, so no order may be returned.
        QTest::newRow("sonra nesne olmayan") << QByteArray("{\"ozet\":{\"o\":{\"a\":1},\"o\":5}}");
        // The second ozet replaces the first entirely. It has no o, and the lookup must not fall
        // back to the earlier one.
        QTest::newRow("sonra hedefsiz üst") << QByteArray("{\"ozet\":{\"o\":{\"a\":1}},\"ozet\":{\"p\":1}}");
    }

    void yinelenen_yol_qt_ile_ayni()
    {
        QFETCH(QByteArray, json);
        // A missing key yields an undefined value and toObject() on a non-object yields an empty
        // object, so the chain needs no checks and isObject() settles whether an order is
        // expected.
        const QJsonValue o = QJsonDocument::fromJson(json).object().value(QStringLiteral("ozet")).toObject().value(QStringLiteral("o"));
        const Sira gelen = ::anahtar_sirasi(json, {QStringLiteral("ozet"), QStringLiteral("o")});
        QCOMPARE(gelen.has_value(), o.isObject());
        if (gelen) {
            // QJsonObject::keys() is sorted, so a sorted copy is compared. This proves which
            // object was chosen, not its key order; the rows of anahtar_sirasi cover that.
            QStringList sirali = *gelen;
            sirali.sort();
            QCOMPARE(sirali, o.toObject().keys());
        }
    }
};

// Because the Q_OBJECT class is defined in a .cpp file, the moc output has to be included here,
// after the class definition.
TARVELO_TEST_MAIN(JsonSirasiTesti)
#include "tst_json_sirasi.moc"
