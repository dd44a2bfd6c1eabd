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
