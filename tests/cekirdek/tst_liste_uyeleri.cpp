// A few members of every row read without the rows' objects give what Qt's reader gives for
// the same members: strings with escapes and letters beyond the basic plane, whole numbers
// (beyond what a double holds too), decimals, exponents, booleans, null, members a row lacks,
// members in any order beside nested objects and lists that are skipped. A text of any other
// form, or no JSON, gives nothing, for Qt's reader to report. Read element by element, each
// element's own text comes with its values; so it is from a text that is itself the list.
// Handed on where it is read, piece by piece on several threads, each element comes once,
// in its piece and place, with the same values and text.

#include "is_havuzu.h"
#include "liste_uyeleri.h"
#include "test_destek.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <algorithm>
#include <QThread>
#include <QtTest>
#include <map>

namespace {

const QList<QLatin1String> UYELER{QLatin1String("ad"), QLatin1String("kg"), QLatin1String("koli")};

// What Qt's reader gives for the members of the rows of `satirlar`, flat as `oku` gives them.
QList<QJsonValue> qt_ile(const QByteArray& metin)
{
    QList<QJsonValue> l;
    for (const QJsonValue& v : QJsonDocument::fromJson(metin).object().value(QStringLiteral("satirlar")).toArray())
        for (const QLatin1String& u : UYELER)
            l.append(v.toObject().value(u));
    return l;
}

// Same kind and value as Qt keeps them: an integer stays an integer, a double a double.
QString yaz(const QJsonValue& v)
{
    const QVariant d = v.toVariant();
    return QStringLiteral("%1:%2:%3").arg(int(v.type())).arg(QString::fromLatin1(d.typeName())).arg(d.toString());
}

QStringList yaz(const QList<QJsonValue>& l)
{
    QStringList s;
    for (const QJsonValue& v : l)
        s << yaz(v);
    return s;
}

// A list of more than a megabyte (read on several threads) whose rows hold what a walk over
// brackets could take for their end: brackets, braces, commas and escaped quotes inside
// texts, nested objects and lists, escaped names; other members before and after it.
// `bozuk` (at row `bozuk_satir`) is put in place of one row's first member.
QByteArray buyuk_liste(const QByteArray& bozuk = {}, int bozuk_satir = -1, int n = 12000)
{
    QByteArray m = "{\"once\":{\"a\":[1,{\"b\":\"]}\"}],\"c\":\"\\\"},{\"},\"sayi\":12, \"satirlar\" : [";
    for (int i = 0; i < n; ++i) {
        if (i)
            m += i % 7 ? "," : " ,\n ";
        QByteArray s = "{";
        if (i == bozuk_satir)
            s += bozuk + ",";
        switch (i % 5) {
        case 0:
            s += "\"ad\":\"Elma },{\\\"ad\\\":\\\"x\\\"} [" + QByteArray::number(i) + "]\",\"kg\":" + QByteArray::number(i * 0.125) + ",\"koli\":" + QByteArray::number(i);
            break;
        case 1:
            s += "\"koli\":-" + QByteArray::number(i) + ",\"ic\":{\"ad\":\"iç } ]\",\"l\":[[],{}]},\"kg\":\"" + QByteArray::number(i) + ".500\",\"ad\":\"\\u00c7ilek \\\\ \\/ \\ud83c\\udf53\"";
            break;
        case 2:
            s += "\"liste\":[1,\"]\",{\"x\":\"}\"}],\"kg\":null,\"ad\":false";
            break;
        case 3:
            s += "\"a\\u0064\":\"kaçışlı ad\",\"koli\":true,\"bos\":{}";
            break;
        default:
            s += "\"kg\":1e3,\"uzun\":\"" + QByteArray(200, 'x') + "\",\"koli\":9007199254740993";
        }
        m += s + "}";
    }
    m += "] , \"sonra\":\"]} {\\\"satirlar\\\":[]}\"}";
    return m;
}

} // namespace

class ListeUyeleriTesti : public QObject
{
    Q_OBJECT

private slots:
    void qt_ile_ayni_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<int>("deger_sayisi");
        QTest::newRow("sıradan") << QByteArray(R"({"satirlar":[{"id":"1","ad":"Elma","kg":12.345,"koli":3},{"ad":"Armut","kg":0,"koli":0}]})") << 6;
        QTest::newRow("kaçışlar ve harfler")
            << QByteArray("{\"satirlar\":[{\"ad\":\"\\u00e7i\\\"le\\\\k \\ud83c\\udf45 \xc3\xbcz\xc3\xbcm\\n\",\"kg\":\"1,5\"}]}") << 3;
        QTest::newRow("sayılar") << QByteArray(R"({"satirlar":[{"kg":9007199254740993,"koli":-42},{"kg":1e3,"koli":-0},{"kg":0.1,"koli":1.0},)"
                                               R"({"kg":123456789.125,"koli":-9223372036854775808},{"kg":18446744073709551615,"koli":2.5e-3}]})")
                                 << 15;
        QTest::newRow("eksik, boş ve mantıksal") << QByteArray(R"({"satirlar":[{},{"kg":null,"koli":true,"ad":false},{"koli":7}]})") << 9;
        QTest::newRow("sıra ve atlananlar")
            << QByteArray(R"( { "once" : {"satirlar":[{"ad":"yok"}]}, "satirlar" : [ {"koli":1, "ic":{"ad":"x","kg":[1,{"a":2}]}, "ad":"Nar", "liste":[[],{}], "kg":2.50} ] , "sonra":[1,2] } )")
            << 3;
        QTest::newRow("kaçışlı üye adları")
            << QByteArray("{\"satirlar\":[{\"\\u0061d\":\"Nar\",\"k\\u0067\":3,\"ko\\\"li\":9,\"koli\":1}]}") << 3;
        QTest::newRow("üyeleri satırdan satıra başka sırada")
            << QByteArray(R"({"satirlar":[{"ad":"a","kg":1,"koli":2},{"koli":3,"ad":"b","kg":4},{"kg":5,"x":0,"ad":"c"},{"ad":"d","kg":6,"koli":7},{"ad":"e","ad":"f"}]})")
            << 15;
        QTest::newRow("iki kez liste") << QByteArray(R"({"satirlar":[{"ad":"ilk"}],"satirlar":[{"ad":"son","kg":1},{"kg":2}]})") << 6;
        QTest::newRow("boş liste") << QByteArray(R"({"satirlar":[]})") << 0;
        QTest::newRow("liste yok") << QByteArray(R"({"baska":[{"ad":"x"}]})") << 0;
        QTest::newRow("büyük liste") << buyuk_liste() << 12000 * 3;
    }

    void qt_ile_ayni()
    {
        QFETCH(QByteArray, metin);
        QFETCH(int, deger_sayisi);
        QJsonParseError h;
        QJsonDocument::fromJson(metin, &h);
        QCOMPARE(h.error, QJsonParseError::NoError);
        // Read from a copy, and where it lies in a buffer with room beyond its end.
        QByteArray yerinde = metin;
        yerinde.reserve(metin.size() + 256);
        for (const QByteArray& m : {metin, yerinde}) {
            const std::optional<QList<QJsonValue>> okunan = liste_uyeleri::oku(m, QLatin1String("satirlar"), UYELER);
            QVERIFY(okunan);
            QCOMPARE(okunan->size(), deger_sayisi);
            QCOMPARE(yaz(*okunan), yaz(qt_ile(metin)));

            // Element by element: the same values, and each element's own text, in the text
            // given, reading as Qt's reader reads that element. A repeated list is left to Qt's
            // reader.
            QList<QJsonValue> degerler;
            QList<QJsonObject> nesneler;
            const bool tamam = liste_uyeleri::satirlar(m, QLatin1String("satirlar"), UYELER, [&](const QJsonValue* d, QByteArrayView ham) {
                for (qsizetype j = 0; j < UYELER.size(); ++j)
                    degerler << d[j];
                QVERIFY(ham.data() >= m.constData() && ham.data() + ham.size() <= m.constData() + m.size());
                QVERIFY(ham.startsWith('{') && ham.endsWith('}'));
                QJsonParseError h2;
                nesneler << QJsonDocument::fromJson(ham.toByteArray(), &h2).object();
                QCOMPARE(h2.error, QJsonParseError::NoError);
            });
            if (QByteArrayView(QTest::currentDataTag()) == QByteArrayView("iki kez liste")) {
                QVERIFY(!tamam);
                continue;
            }
            QVERIFY(tamam);
            QCOMPARE(yaz(degerler), yaz(qt_ile(metin)));
            QList<QJsonObject> qt_nesneleri;
            for (const QJsonValue& v : QJsonDocument::fromJson(metin).object().value(QStringLiteral("satirlar")).toArray())
                qt_nesneleri << v.toObject();
            QCOMPARE(nesneler, qt_nesneleri);
        }
    }

    void baska_bicim_okunmaz_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("boş") << QByteArray();
        QTest::newRow("JSON değil") << QByteArray("<html>hata</html>");
        QTest::newRow("liste") << QByteArray(R"([{"ad":"x"}])");
        QTest::newRow("satırlar liste değil") << QByteArray(R"({"satirlar":{"ad":"x"}})");
        QTest::newRow("satır nesne değil") << QByteArray(R"({"satirlar":[{"ad":"x"},3]})");
        QTest::newRow("istenen üye nesne") << QByteArray(R"({"satirlar":[{"ad":{"tr":"x"}}]})");
        QTest::newRow("istenen üye liste") << QByteArray(R"({"satirlar":[{"kg":[1]}]})");
        QTest::newRow("yarım kalmış") << QByteArray(R"({"satirlar":[{"ad":"x"},{"ad":"y")");
        QTest::newRow("arkasında fazlası") << QByteArray(R"({"satirlar":[]} {"satirlar":[]})");
        QTest::newRow("bozuk sayı") << QByteArray(R"({"satirlar":[{"kg":1.2.3}]})");
        // The same deep in a list read on several threads.
        QTest::newRow("büyük: istenen üye nesne") << buyuk_liste("\"ad\":{\"tr\":\"x\"}", 4321);
        QTest::newRow("büyük: istenen üye liste") << buyuk_liste("\"kg\":[1]", 11999);
        QTest::newRow("büyük: bozuk sayı") << buyuk_liste("\"koli\":1.2.3", 3000);
        QTest::newRow("büyük: satır nesne değil") << buyuk_liste().replace(",{\"liste\"", ",3,{\"liste\"");
        QTest::newRow("büyük: yarım kalmış") << buyuk_liste().chopped(40);
        QTest::newRow("büyük: arkasında fazlası") << buyuk_liste() + " {\"satirlar\":[]}";
    }

    void baska_bicim_okunmaz()
    {
        QFETCH(QByteArray, metin);
        QByteArray yerinde = metin;
        yerinde.reserve(metin.size() + 256);
        QVERIFY(!liste_uyeleri::oku(metin, QLatin1String("satirlar"), UYELER));
        QVERIFY(!liste_uyeleri::oku(yerinde, QLatin1String("satirlar"), UYELER));
        for (const QByteArray& m : {metin, yerinde})
            QVERIFY(!liste_uyeleri::satirlar(m, QLatin1String("satirlar"), UYELER, [](const QJsonValue*, QByteArrayView) {}));
    }

    // Handed on where it is read: each element once, in its piece and place, with the values
    // and the text `satirlar` gives it; a short list and one of another form as one piece on
    // the calling thread, a long one in pieces of about equal size on several; what
    // `satirlar` does not read gives false.
    void parca_parca_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<bool>("okunur");
        QTest::addColumn<bool>("parcali");   // read in pieces on several threads
        QTest::newRow("kısa") << QByteArray(R"({"satirlar":[{"id":"1","ad":"Elma","kg":12.345,"koli":3},{"ad":"Armut","kg":0,"koli":0}]})") << true << false;
        QTest::newRow("kısa, tek öğe, kaçışlar") << QByteArray("{\"satirlar\":[{\"ad\":\"\\u00e7i\\\"le\\\\k \\ud83c\\udf45\",\"kg\":\"1,5\"}]}") << true << false;
        QTest::newRow("kısa, eksik üyeler") << QByteArray(R"({"satirlar":[{},{"kg":null,"koli":true,"ad":false},{"koli":7}]})") << true << false;
        QTest::newRow("boş liste") << QByteArray(R"({"satirlar":[]})") << true << false;
        QTest::newRow("liste yok") << QByteArray(R"({"baska":[{"ad":"x"}]})") << true << false;
        QTest::newRow("kısa, iki kez liste") << QByteArray(R"({"satirlar":[{"ad":"ilk"}],"satirlar":[{"ad":"son"}]})") << false << false;
        QTest::newRow("uzun") << buyuk_liste() << true << true;
        // Pieces of unequal sizes, and a long list of one element.
        QTest::newRow("uzun, eşit bölünmez") << buyuk_liste({}, -1, 12007) << true << true;
        QTest::newRow("uzun, tek öğe") << QByteArray("{\"satirlar\":[{\"ad\":\"" + QByteArray(1 << 20, 'x') + "\",\"kg\":1}]}") << true << true;
        // Not the plain form (a name with an escape beside the list): one piece on this thread.
        QTest::newRow("uzun, başka biçim") << buyuk_liste().replace("\"sayi\"", "\"s\\u0061yi\"") << true << false;
        QTest::newRow("uzun, iki kez liste") << buyuk_liste().replace("\"sonra\"", "\"satirlar\":[{\"ad\":\"son\"}],\"sonra\"") << false << false;
        QTest::newRow("uzun, istenen üye nesne") << buyuk_liste("\"ad\":{\"tr\":\"x\"}", 8000) << false << true;
        QTest::newRow("uzun, satır nesne değil") << buyuk_liste().replace(",{\"liste\"", ",3,{\"liste\"") << false << false;
    }
    void parca_parca()
    {
        QFETCH(QByteArray, metin);
        QFETCH(bool, okunur);
        QFETCH(bool, parcali);
        QByteArray yerinde = metin;
        yerinde.reserve(metin.size() + liste_uyeleri::OKUMA_PAYI);
        for (const QByteArray& m : {metin, yerinde}) {
            // What the existing form gives, element by element.
            QList<QStringList> beklenen;
            QList<QByteArrayView> beklenen_hamlar;
            const bool tek_tek = liste_uyeleri::satirlar(m, QLatin1String("satirlar"), UYELER, [&](const QJsonValue* d, QByteArrayView ham) {
                beklenen << yaz(QList<QJsonValue>(d, d + UYELER.size()));
                beklenen_hamlar << ham;
            });
            QCOMPARE(tek_tek, okunur);

            struct Oge {
                QStringList degerler;
                QByteArrayView ham;
                QThread* is_parcacigi;
                int kac_kez = 0;
            };
            std::vector<qsizetype> ogeler;
            int hazirlandi = 0;
            bool once_hazirlanmadi = false;
            QMutex kilit;
            std::map<std::pair<size_t, qsizetype>, Oge> gelen;
            const bool tamam = liste_uyeleri::parcalar(
                m, QLatin1String("satirlar"), UYELER,
                [&](const std::vector<qsizetype>& o) {
                    ogeler = o;
                    ++hazirlandi;
                },
                [&](size_t k, qsizetype i, const QJsonValue* d, QByteArrayView ham) {
                    const QMutexLocker k_(&kilit);
                    once_hazirlanmadi |= hazirlandi == 0;
                    Oge& oge = gelen[{k, i}];
                    oge.degerler = yaz(QList<QJsonValue>(d, d + UYELER.size()));
                    oge.ham = ham;
                    oge.is_parcacigi = QThread::currentThread();
                    ++oge.kac_kez;
                });
            QCOMPARE(tamam, okunur);
            if (!okunur)
                continue;
            QCOMPARE(hazirlandi, 1);
            QVERIFY(!once_hazirlanmadi);
            // Every element once, in order piece by piece and place by place.
            QList<QStringList> degerler;
            QList<QByteArrayView> hamlar;
            QSet<QThread*> is_parcaciklari;
            for (size_t k = 0; k < ogeler.size(); ++k) {
                QSet<QThread*> parcanin;
                for (qsizetype i = 0; i < ogeler[k]; ++i) {
                    const auto o = gelen.find({k, i});
                    QVERIFY2(o != gelen.end(), qPrintable(QStringLiteral("piece %1 element %2 missing").arg(k).arg(i)));
                    QCOMPARE(o->second.kac_kez, 1);
                    degerler << o->second.degerler;
                    hamlar << o->second.ham;
                    parcanin << o->second.is_parcacigi;
                }
                QVERIFY(parcanin.size() <= 1);   // a piece's elements on one thread
                is_parcaciklari |= parcanin;
            }
            QCOMPARE(qsizetype(gelen.size()), beklenen.size());   // none outside the pieces
            QCOMPARE(degerler, beklenen);
            QCOMPARE(hamlar.size(), beklenen_hamlar.size());
            for (qsizetype i = 0; i < hamlar.size(); ++i)
                QVERIFY(hamlar.at(i).data() == beklenen_hamlar.at(i).data() && hamlar.at(i).size() == beklenen_hamlar.at(i).size());
            if (!parcali || is_havuzu::genislik() < 2) {
                QCOMPARE(ogeler.size(), size_t(1));
                QVERIFY(is_parcaciklari.isEmpty() || is_parcaciklari == QSet<QThread*>{QThread::currentThread()});
            } else if (beklenen.size() > 1) {
                // Pieces of about one size, more than one.
                QVERIFY(ogeler.size() > 1);
                const auto [en_az, en_cok] = std::minmax_element(ogeler.begin(), ogeler.end());
                QVERIFY(*en_cok - *en_az <= 1);
            }
        }
    }

    // A text that is itself the list (a piece of a long list read as it comes): the same
    // values and elements' texts as Qt's reader gives; a text of any other form gives false.
    void liste_olarak_okunur_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<bool>("okunur");
        QTest::newRow("sıradan") << QByteArray(R"([{"id":"1","ad":"Elma","kg":12.345,"koli":3},{"ad":"Armut","kg":0,"koli":0}])") << true;
        QTest::newRow("kaçışlar, sayılar, atlananlar")
            << QByteArray(" [ {\"ad\":\"\\u00e7i\\\"le\", \"kg\":9007199254740993, \"ic\":{\"ad\":[1]}, \"koli\":2.5e-3} ,{}]\n") << true;
        QTest::newRow("boş liste") << QByteArray("[]") << true;
        QTest::newRow("nesne") << QByteArray(R"({"satirlar":[{"ad":"x"}]})") << false;
        QTest::newRow("öğe nesne değil") << QByteArray(R"([{"ad":"x"},3])") << false;
        QTest::newRow("istenen üye nesne") << QByteArray(R"([{"ad":{"tr":"x"}}])") << false;
        QTest::newRow("yarım kalmış") << QByteArray(R"([{"ad":"x"},{"ad":"y")") << false;
        QTest::newRow("arkasında fazlası") << QByteArray("[] []") << false;
    }
    void liste_olarak_okunur()
    {
        QFETCH(QByteArray, metin);
        QFETCH(bool, okunur);
        QByteArray yerinde = metin;
        yerinde.reserve(metin.size() + liste_uyeleri::OKUMA_PAYI);
        for (const QByteArray& m : {metin, yerinde}) {
            QList<QJsonValue> degerler;
            QList<QJsonObject> nesneler;
            const bool tamam = liste_uyeleri::ogeler(m, UYELER, [&](const QJsonValue* d, QByteArrayView ham) {
                for (qsizetype j = 0; j < UYELER.size(); ++j)
                    degerler << d[j];
                QVERIFY(ham.data() >= m.constData() && ham.data() + ham.size() <= m.constData() + m.size());
                nesneler << QJsonDocument::fromJson(ham.toByteArray()).object();
            });
            QCOMPARE(tamam, okunur);
            if (!okunur)
                continue;
            QList<QJsonValue> qt_degerleri;
            QList<QJsonObject> qt_nesneleri;
            for (const QJsonValue& v : QJsonDocument::fromJson(metin).array()) {
                qt_nesneleri << v.toObject();
                for (const QLatin1String& u : UYELER)
                    qt_degerleri << v.toObject().value(u);
            }
            QCOMPARE(yaz(degerler), yaz(qt_degerleri));
            QCOMPARE(nesneler, qt_nesneleri);
        }
    }
};

TARVELO_TEST_MAIN(ListeUyeleriTesti)
#include "tst_liste_uyeleri.moc"
