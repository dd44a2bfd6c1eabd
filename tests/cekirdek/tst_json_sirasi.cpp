// The key order of one object of a JSON text: the order the text writes, whatever the
// escapes, spacing, nesting and look-alike keys around it, and the same object that
// QJsonDocument settles on when a key of the path is written twice.

#include "json_sirasi.h"
#include "test_destek.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Sira = std::optional<QStringList>;
Q_DECLARE_METATYPE(Sira)

class JsonSirasiTesti : public QObject
{
    Q_OBJECT

private slots:
    void anahtar_sirasi_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("yol");
        QTest::addColumn<Sira>("beklenen");
        const QStringList kirilim{QStringLiteral("ozet"), QStringLiteral("odeme_kirilimi")};

        QTest::newRow("sırasız kodlar") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"pesin\":\"1\",\"kart\":\"2\",\"acik_hesap\":\"3\"}}}")
                                        << kirilim << Sira(QStringList{"pesin", "kart", "acik_hesap"});
        QTest::newRow("boşluklu ve satırlı") << QByteArray("{\n  \"ozet\" : {\r\n\t\"odeme_kirilimi\" :\n {\"z\" : 1 ,\n \"a\":2 } } }")
                                            << kirilim << Sira(QStringList{"z", "a"});
        QTest::newRow("kaçışlı anahtarlar") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"\\u00e7ek\":1,\"a\\\"b\":2,\"c\\\\d\":3,\"x\\/y\":4}}}")
                                           << kirilim << Sira(QStringList{QString::fromUtf8("çek"), "a\"b", "c\\d", "x/y"});
        QTest::newRow("değerlerde parantez ve virgül")
            << QByteArray("{\"a\":\"}{,]\",\"ozet\":{\"x\":\"{\\\"odeme_kirilimi\\\":{\\\"yanlis\\\":1}}\",\"odeme_kirilimi\":{\"b\":\"},{\",\"a\":\"]\"}}}")
            << kirilim << Sira(QStringList{"b", "a"});
        QTest::newRow("iç içe değerlerin anahtarları sayılmaz")
            << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"k\":{\"ic\":1,\"ic2\":[{\"d\":1}]},\"j\":[1,{\"e\":2}],\"i\":null,\"h\":true,\"g\":-1.5e3}}}")
            << kirilim << Sira(QStringList{"k", "j", "i", "h", "g"});
        QTest::newRow("başka derinlikte aynı ad")
            << QByteArray("{\"odeme_kirilimi\":{\"ust\":1},\"liste\":[{\"ozet\":{\"odeme_kirilimi\":{\"dizide\":1}}}],\"ozet\":{\"odeme_kirilimi\":{\"dogru\":1}}}")
            << kirilim << Sira(QStringList{"dogru"});
        QTest::newRow("yinelenen anahtar ilk yerinde") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"b\":1,\"a\":2,\"b\":3}}}") << kirilim
                                                       << Sira(QStringList{"b", "a"});
        QTest::newRow("boş nesne") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{}}}") << kirilim << Sira(QStringList{});
        QTest::newRow("üst düzey") << QByteArray("{\"z\":1,\"y\":{\"a\":1},\"x\":[]}") << QStringList{} << Sira(QStringList{"z", "y", "x"});
        QTest::newRow("yol yok") << QByteArray("{\"ozet\":{\"fis_sayisi\":1}}") << kirilim << Sira();
        QTest::newRow("yol nesne değil") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":[1,2]}}") << kirilim << Sira();
        QTest::newRow("yol ortası dizi") << QByteArray("{\"ozet\":[{\"odeme_kirilimi\":{\"a\":1}}]}") << kirilim << Sira();
        QTest::newRow("geçersiz JSON") << QByteArray("{\"ozet\":{\"odeme_kirilimi\":{\"a\":1}}") << kirilim << Sira();
        QTest::newRow("üstte dizi") << QByteArray("[{\"ozet\":{\"odeme_kirilimi\":{\"a\":1}}}]") << kirilim << Sira();
        QTest::newRow("boş metin") << QByteArray() << kirilim << Sira();
    }

    void anahtar_sirasi()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, yol);
        QFETCH(Sira, beklenen);
        const Sira gelen = ::anahtar_sirasi(json, yol);
        QCOMPARE(gelen.has_value(), beklenen.has_value());
        if (beklenen)
            QCOMPARE(*gelen, *beklenen);
    }

    // Where a key of the path is written twice, the keys are those of the object that Qt's
    // own parser keeps, so the order always describes the decoded object.
    void yinelenen_yol_qt_ile_ayni_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("hedef iki kez") << QByteArray("{\"ozet\":{\"o\":{\"a\":1,\"b\":2},\"o\":{\"d\":1,\"c\":2}}}");
        QTest::newRow("üst iki kez") << QByteArray("{\"ozet\":{\"o\":{\"a\":1}},\"ozet\":{\"o\":{\"y\":1,\"x\":1}}}");
        QTest::newRow("sonra nesne olmayan") << QByteArray("{\"ozet\":{\"o\":{\"a\":1},\"o\":5}}");
        QTest::newRow("sonra hedefsiz üst") << QByteArray("{\"ozet\":{\"o\":{\"a\":1}},\"ozet\":{\"p\":1}}");
    }

    void yinelenen_yol_qt_ile_ayni()
    {
        QFETCH(QByteArray, json);
        const QJsonValue o = QJsonDocument::fromJson(json).object().value(QStringLiteral("ozet")).toObject().value(QStringLiteral("o"));
        const Sira gelen = ::anahtar_sirasi(json, {QStringLiteral("ozet"), QStringLiteral("o")});
        QCOMPARE(gelen.has_value(), o.isObject());
        if (gelen) {
            QStringList sirali = *gelen;
            sirali.sort();
            QCOMPARE(sirali, o.toObject().keys());
        }
    }
};

TARVELO_TEST_MAIN(JsonSirasiTesti)
#include "tst_json_sirasi.moc"
