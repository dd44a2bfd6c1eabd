// An object of several members read with its long lists in pieces gives what Qt's reader
// gives for the whole text: lists among short members, before and after them, nested, with
// strings that hold quotes, backslashes and brackets where a member's end could be mistaken,
// and spacing. Texts of any other form, and texts that are no JSON, are left to the whole
// reader.

#include "json_uyeleri.h"
#include "test_destek.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// n elements whose strings hold what a member's end could be taken for.
QByteArray liste(int n, bool bosluklu = false)
{
    QByteArray l = "[";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            l += bosluklu && i % 5 == 0 ? " ,\n\t" : ",";
        l += "{\"fis_no\":\"S-" + QByteArray::number(i) + "\",\"cari_unvan\":\"";
        switch (i % 4) {
        case 0: l += "a\\\\"; break;                       // ends in an escaped backslash
        case 1: l += "\\\"],\\\"x\\\":[\\\\\\\""; break;   // quotes and brackets escaped
        case 2: l += "}],\\\"satislar\\\":[{"; break;     // a member's end and start in a string
        default: l += "Öz \\u00e7 \xf0\x9f\x8d\x85"; break;
        }
        l += "\",\"koli\":" + (i % 3 ? QByteArray::number(i) : QByteArray("null")) + ",\"k\":[{\"y\":[" + QByteArray::number(i) + "]}],\"b\":true}";
    }
    l += "]";
    return l;
}

// What the reader with one list handed on gives: the object, and that list's elements as the
// values asked for, piece by piece in order.
struct Okunan {
    std::optional<QJsonObject> nesne;
    QList<QJsonValue> degerler;
    qsizetype parca = 0;
};

const QList<QLatin1String> UYELER{QLatin1String("fis_no"), QLatin1String("cari_unvan"), QLatin1String("koli"), QLatin1String("yok"),
                                  QLatin1String("b")};

Okunan satirlarla_oku(const QByteArray& metin, qsizetype esik, qsizetype parca_boyu)
{
    Okunan o;
    std::vector<QList<QJsonValue>> parcalar;
    json_uyeleri::UyeSatirlari s;
    s.liste = QLatin1String("satislar");
    s.uyeler = UYELER;
    s.hazirla = [&](const std::vector<qsizetype>& ogeler) {
        parcalar.assign(ogeler.size(), {});
        for (size_t k = 0; k < ogeler.size(); ++k)
            parcalar[k].resize(ogeler[k] * UYELER.size());
    };
    s.satir = [&](size_t k, qsizetype i, const QJsonValue* d) {
        for (qsizetype j = 0; j < UYELER.size(); ++j)
            parcalar[k][i * UYELER.size() + j] = d[j];
    };
    o.nesne = json_uyeleri::oku(metin, s, esik, parca_boyu);
    o.parca = qsizetype(parcalar.size());
    for (const QList<QJsonValue>& p : parcalar)
        o.degerler += p;
    return o;
}

} // namespace

class JsonUyeleriTesti : public QObject
{
    Q_OBJECT

private slots:
    void esit_okunur_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<int>("esik");
        const QByteArray ozet = "\"ozet\":{\"a\":\"]\",\"l\":[1,[2,{\"b\":\"}\"}]]}";
        QTest::newRow("iki uzun liste, aralarında kısa üyeler")
            << QByteArray("{\"alis_kalemleri\":" + liste(300) + ",\"fatura\":{\"parti_no\":\"P-1\"}," + ozet + ",\"satislar\":" + liste(900) + ",\"stok_durumu\":[]}")
            << 4096;
        QTest::newRow("uzun liste son üye") << QByteArray("{" + ozet + ",\"satislar\":" + liste(500) + "}") << 4096;
        QTest::newRow("uzun liste tek üye") << QByteArray("{\"satislar\":" + liste(500) + "}") << 4096;
        QTest::newRow("boşluklu") << QByteArray(" \r\n{ \"a\" : 1 ,\n \"satislar\"\t:\n" + liste(400, true) + " ,\"z\" : \"\\\\\" }\n") << 4096;
        // Under the threshold a list stays with the short members.
        QTest::newRow("eşiğin altında kalan liste") << QByteArray("{\"kisa\":" + liste(3) + ",\"uzun\":" + liste(600) + "}") << 4096;
        // Too few elements to cut: read whole on its own.
        QTest::newRow("kesilemeyen uzun liste") << QByteArray("{\"a\":[\"" + QByteArray(5000, 'x') + "\"],\"b\":2}") << 1024;
        QTest::newRow("boş listeler") << QByteArray("{\"a\":[],\"b\":[ ],\"c\":" + liste(200) + "}") << 1024;
    }
    void esit_okunur()
    {
        QFETCH(QByteArray, metin);
        QFETCH(int, esik);
        QJsonParseError hata;
        const QJsonDocument tum = QJsonDocument::fromJson(metin, &hata);
        QCOMPARE(hata.error, QJsonParseError::NoError);
        const std::optional<QJsonObject> sonuc = json_uyeleri::oku(metin, esik);
        QVERIFY(sonuc);
        QCOMPARE(*sonuc, tum.object());
    }

    void butun_okumaya_birakilir_data()
    {
        QTest::addColumn<QByteArray>("metin");
        const QByteArray l = liste(300);
        QTest::newRow("liste") << l;
        QTest::newRow("uzun listesiz nesne") << QByteArray("{\"a\":\"" + QByteArray(8000, 'x') + "\",\"b\":{\"c\":[1]}}");
        QTest::newRow("kapanmayan dizgi") << QByteArray("{\"a\":" + l + ",\"b\":\"x}");
        QTest::newRow("listede eşleşmeyen parantez") << QByteArray("{\"a\":" + l.left(l.size() - 1) + "}}");
        QTest::newRow("kısa üyede hata") << QByteArray("{\"a\":" + l + ",\"b\":[1,}");
        QTest::newRow("nesneden sonra artık") << QByteArray("{\"a\":" + l + "} x");
        QTest::newRow("kaçışlı ad") << QByteArray("{\"s\\u0061tislar\":" + l + "}");
        QTest::newRow("ayraçsız üyeler") << QByteArray("{\"a\":" + l + " \"b\":1}");
    }
    void butun_okumaya_birakilir()
    {
        QFETCH(QByteArray, metin);
        QVERIFY(!json_uyeleri::oku(metin, 1024));
    }

    // One list handed on element by element, in pieces of any size (one element each, a few,
    // one for the whole list), whatever its length, the other long lists still read in pieces:
    // the object is Qt's without that list, the values handed on those of Qt's elements, in
    // their order.
    void satirlari_esit_okunur_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<qsizetype>("parca_boyu");
        QTest::addColumn<qsizetype>("parca_sayisi");
        const QByteArray ozet = "\"ozet\":{\"a\":\"]\",\"l\":[1,[2,{\"b\":\"}\"}]]}";
        const QByteArray iki = "{\"alis_kalemleri\":" + liste(300) + ",\"fatura\":{\"parti_no\":\"P-1\"}," + ozet + ",\"satislar\":" + liste(900) + ",\"stok_durumu\":[]}";
        QTest::newRow("iki uzun liste, tek parça") << iki << qsizetype(1 << 30) << qsizetype(1);
        QTest::newRow("iki uzun liste, öğe başına parça") << iki << qsizetype(1) << qsizetype(900);
        QTest::newRow("iki uzun liste, birkaç parça") << iki << qsizetype(10000) << qsizetype(-1);
        QTest::newRow("boşluklu") << QByteArray(" \r\n{ \"a\" : 1 ,\n \"satislar\"\t:\n" + liste(400, true) + " ,\"z\" : \"\\\\\" }\n") << qsizetype(5000)
                                  << qsizetype(-1);
        QTest::newRow("kısa liste") << QByteArray("{" + ozet + ",\"satislar\":" + liste(3) + "}") << qsizetype(1 << 20) << qsizetype(1);
        QTest::newRow("boş liste") << QByteArray("{\"satislar\":[ ],\"b\":2}") << qsizetype(1) << qsizetype(1);
        QTest::newRow("liste yok") << QByteArray("{\"a\":" + liste(20) + ",\"b\":2}") << qsizetype(1) << qsizetype(0);
        // A member named like it within another member is not it.
        QTest::newRow("içteki aynı adlı üye") << QByteArray("{\"a\":{\"satislar\":[1]},\"satislar\":" + liste(30) + "}") << qsizetype(1000) << qsizetype(-1);
    }
    void satirlari_esit_okunur()
    {
        QFETCH(QByteArray, metin);
        QFETCH(qsizetype, parca_boyu);
        QFETCH(qsizetype, parca_sayisi);
        QJsonParseError hata;
        QJsonObject tum = QJsonDocument::fromJson(metin, &hata).object();
        QCOMPARE(hata.error, QJsonParseError::NoError);
        const QJsonArray ogeler = tum.take(QStringLiteral("satislar")).toArray();
        QList<QJsonValue> beklenen;
        for (const QJsonValue& e : ogeler)
            for (const QLatin1String& u : UYELER)
                beklenen << e.toObject().value(u);
        const Okunan o = satirlarla_oku(metin, 4096, parca_boyu);
        QVERIFY(o.nesne);
        QCOMPARE(*o.nesne, tum);
        QCOMPARE(o.degerler.size(), beklenen.size());
        for (qsizetype i = 0; i < beklenen.size(); ++i) {
            // Equal values of the same kind: a whole number stays one, a missing member undefined.
            QCOMPARE(o.degerler.at(i).type(), beklenen.at(i).type());
            QCOMPARE(o.degerler.at(i), beklenen.at(i));
        }
        if (parca_sayisi >= 0)
            QCOMPARE(o.parca, parca_sayisi);
        else
            QVERIFY2(o.parca > 1 && o.parca < ogeler.size(), qPrintable(QString::number(o.parca)));
    }

    // Texts the list cannot be handed on from, or that are no JSON: nothing, for the whole reader.
    void satirlari_butun_okumaya_birakilir_data()
    {
        QTest::addColumn<QByteArray>("metin");
        const QByteArray l = liste(40);
        QTest::newRow("liste değil") << QByteArray("{\"satislar\":{\"a\":1}}");
        QTest::newRow("nesne olmayan öğe") << QByteArray("{\"satislar\":[{\"fis_no\":\"1\"},2]}");
        QTest::newRow("iki kez") << QByteArray("{\"satislar\":" + l + ",\"satislar\":[]}");
        QTest::newRow("kaçışlı ad") << QByteArray("{\"sat\\u0131slar\":[],\"satislar\":" + l + "}");
        QTest::newRow("istenen üye liste") << QByteArray("{\"satislar\":[{\"fis_no\":[1]}]}");
        QTest::newRow("sonda virgül") << QByteArray("{\"satislar\":[{\"fis_no\":\"1\"},]}");
        QTest::newRow("iki virgül") << QByteArray("{\"satislar\":[{\"fis_no\":\"1\"},,{\"fis_no\":\"2\"}]}");
        QTest::newRow("bozuk öğe") << QByteArray("{\"satislar\":[{\"fis_no\":\"1\"},{\"fis_no\" \"2\"}]}");
        QTest::newRow("kapanmayan liste") << QByteArray("{\"satislar\":" + l.left(l.size() - 1) + "}");
        QTest::newRow("kısa üyede hata") << QByteArray("{\"satislar\":" + l + ",\"b\":[1,}");
        QTest::newRow("nesne değil") << l;
    }
    void satirlari_butun_okumaya_birakilir()
    {
        QFETCH(QByteArray, metin);
        for (const qsizetype parca_boyu : {qsizetype(1), qsizetype(1 << 20)})
            QVERIFY(!satirlarla_oku(metin, 1024, parca_boyu).nesne);
    }

    // A text shorter than the threshold is not looked into; a list of the threshold's length
    // is a long one.
    void esik()
    {
        const QByteArray l = liste(50);
        const QByteArray metin = "{\"a\":" + l + "}";
        QVERIFY(!json_uyeleri::oku(metin, metin.size() + 1));
        QVERIFY(json_uyeleri::oku(metin, l.size()));
        QVERIFY(!json_uyeleri::oku(metin, l.size() + 1));
    }
};

TARVELO_TEST_MAIN(JsonUyeleriTesti)
#include "tst_json_uyeleri.moc"
