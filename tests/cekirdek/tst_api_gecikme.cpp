// The latency log: the line of one reply, the file's run-length rule, reading it back and
// the plain-text report.

#include "gecikme_kaydi.h"
#include "json_satiri.h"
#include "saat.h"
#include "test_destek.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Exercises the latency log from both ends: first the JSON line made for one reply and the ordered
// writer, then the file that collects such lines and the plain-text report computed from it. The
// report tests mostly build their input with the same line function that the first tests pin down,
// write it to a file in a shared temporary folder and compare the report text with figures worked
// out by hand. The log's target file, its run count and the clock are state outside the class, so
// the tests that write through the log choose their own file first.
class TestApiGecikme : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests in the class, so each one uses its own file name to keep its lines
    // apart.
    QTemporaryDir klasor;

    // Joins the lines without a final newline, so the last entry can stand for a line cut off in
    // the middle of writing. Gives an empty path if the file cannot be opened. The local QFile
    // closes on return, so the text is on disk before the caller reads it.
    QString dosya_yaz(const QString& ad, const QStringList& satirlar)
    {
        const QString yol = klasor.filePath(ad);
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        f.write(satirlar.join(QLatin1Char('\n')).toUtf8());
        return yol;
    }

    // Builds a log line through gecikme::satir, so the reports are fed the writer's own format,
    // with times rounded to one decimal. The method comes before the path here but after it in
    // gecikme::satir; both are texts, so a swap would compile. An empty sunucu means the reply had
    // no server time header.
    static QString satir(const char* t, const char* yontem, const char* yol, double toplam,
                         std::optional<double> sunucu, int durum = 200)
    {
        return QString::fromUtf8(gecikme::satir(QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate),
                                                QString::fromLatin1(yol), QString::fromLatin1(yontem), toplam,
                                                sunucu ? std::optional<QByteArray>(QByteArray::number(*sunucu)) : std::nullopt,
                                                QByteArray("10"), durum));
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so they can rely on the
    // folder.
    void initTestCase() { QVERIFY(klasor.isValid()); }

    // Each row gives the total time, the two header texts and the exact line expected. Time, path,
    // method and status are the same in all rows; only the figures between them vary.
    void satir_bicimi_data()
    {
        QTest::addColumn<double>("toplam");
        QTest::addColumn<QByteArray>("sure");     // "-" : no header
        QTest::addColumn<QByteArray>("uzunluk");  // "-" : no header
        QTest::addColumn<QByteArray>("beklenen");
        const QByteArray bas = "{\"t\": \"2026-03-01T10:00:00\", \"yol\": \"/satis-faturalari\", \"yontem\": \"POST\", ";
        // 120.04 - 20.5 = 99.54, written as 99.5, while the total itself is written as 120.0.
        QTest::newRow("sunucu payı") << 120.04 << QByteArray("20.5") << QByteArray("57")
                                     << bas + "\"toplam\": 120.0, \"sunucu\": 20.5, \"ag\": 99.5, \"bayt\": 57, \"durum\": 201}";
        // A missing time header gives null for both the server and the network share, not 0, so
        // the report can tell "unknown" from "no time". A missing length gives 0. The total 8.25
        // lies exactly between two tenths and goes to the even one, 8.2.
        QTest::newRow("başlık yok") << 8.25 << QByteArray("-") << QByteArray("-")
                                    << bas + "\"toplam\": 8.2, \"sunucu\": null, \"ag\": null, \"bayt\": 0, \"durum\": 201}";
        // Header texts that are no numbers count as missing headers; the line is still written.
        QTest::newRow("sayı değil") << 3.0 << QByteArray("hızlı") << QByteArray("on")
                                    << bas + "\"toplam\": 3.0, \"sunucu\": null, \"ag\": null, \"bayt\": 0, \"durum\": 201}";
        // "inf" would parse as a floating-point number but has no JSON form, so it must become
        // null. A negative length becomes 0.
        QTest::newRow("sonsuz değil") << 3.0 << QByteArray("inf") << QByteArray("-5")
                                      << bas + "\"toplam\": 3.0, \"sunucu\": null, \"ag\": null, \"bayt\": 0, \"durum\": 201}";
        // The network share comes from the unrounded values: 10.26 - 0.24 = 10.02.
        QTest::newRow("ham fark") << 10.26 << QByteArray(" 0.24 ") << QByteArray("0")
                                  << bas + "\"toplam\": 10.3, \"sunucu\": 0.2, \"ag\": 10.0, \"bayt\": 0, \"durum\": 201}";
    }

    void satir_bicimi()
    {
        QFETCH(double, toplam);
        QFETCH(QByteArray, sure);
        QFETCH(QByteArray, uzunluk);
        QFETCH(QByteArray, beklenen);
        // Turns the "-" of the data table into an absent header, which is a different case from a
        // header with unusable text.
        const auto baslik = [](const QByteArray& b) { return b == "-" ? std::nullopt : std::optional<QByteArray>(b); };
        // The 731 ms must vanish from the line: the time is cut to whole seconds, not rounded up
        // to 10:00:01.
        const QByteArray s = gecikme::satir(QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 731)),
                                            QStringLiteral("/satis-faturalari"), QStringLiteral("POST"), toplam,
                                            baslik(sure), baslik(uzunluk), 201);
        QCOMPARE(s, beklenen);
    }

    // The shared ordered writer: texts escaped as JSON wants, non-ASCII as is, blanks after
    // commas and colons, values read back unchanged.
    void sirali_yazici()
    {
        const QString garip = QStringLiteral("a\"b\\c\n\t\x01 çğ € /yol");
        SiraliJson s;
        // The keys are added out of alphabetical order on purpose: QJsonObject sorts its keys, so
        // only a writer that keeps the order of the calls gives z first. The raw 1.0 must keep its
        // decimal, which a number passed as a JSON value would lose.
        s.ekle(QStringLiteral("z"), garip).ekle(QStringLiteral("a"), 12).ekle(QStringLiteral("b"), -0.25)
            .ekle(QStringLiteral("c"), QJsonValue(QJsonValue::Null)).ekle(QStringLiteral("d"), true)
            .ekle(QStringLiteral("e"), QJsonArray{1, QStringLiteral("x")}).ekle_ham(QStringLiteral("f"), "1.0");
        const QByteArray satir = s.satir();
        QCOMPARE(satir, QByteArray("{\"z\": \"a\\\"b\\\\c\\n\\t\\u0001 çğ € /yol\", \"a\": 12, \"b\": -0.25, "
                                   "\"c\": null, \"d\": true, \"e\": [1, \"x\"], \"f\": 1.0}"));
        // Parsing the text back shows that the escapes are valid JSON as well as the expected
        // bytes. It says nothing about order, which the comparison above covers.
        const QJsonObject geri = QJsonDocument::fromJson(satir).object();
        QCOMPARE(geri.value("z").toString(), garip);
        QCOMPARE(geri.keys().size(), 7);
    }

    // The hook reads the header case-insensitively and takes the time from the request.
    void kancalar()
    {
        const QString yol = klasor.filePath(QStringLiteral("kanca.jsonl"));
        gecikme::dosyayi_ayarla(yol);
        // A fixed clock makes the time in the line predictable. The duration does not depend on
        // it; it comes from the start and arrival stamps.
        saat::ayarla(QDateTime(QDate(2026, 5, 2), QTime(8, 30, 15)));
        HttpIstek istek;
        istek.yontem = "GET";
        istek.url = "http://127.0.0.1:8000/onek/stok/bakiye?company_id=c1";
        HttpYanitBasi yanit;
        yanit.durum = 200;
        yanit.basliklar = {{"X-SURE-MS", "1.5"}, {"Content-Length", "321"}};
        gecikme::yanit_geldi(istek, yanit);   // no start stamped: nothing is written
        QVERIFY(!QFile::exists(yol));
        gecikme::istek_gidiyor(istek);
        // The arrival is set relative to the stamp that istek_gidiyor has just put in the request,
        // so the duration is exact: 12.34 ms is written as 12.3, and 12.34 - 1.5 = 10.84 as 10.8.
        // Without that stamp there would be nothing to dereference here.
        yanit.gelis = *istek.baslangic + std::chrono::microseconds(12340);
        gecikme::yanit_geldi(istek, yanit);
        saat::ayarla(std::nullopt);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The logged path keeps the address prefix /onek but drops the host and the query.
        QCOMPARE(f.readAll(), QByteArray("{\"t\": \"2026-05-02T08:30:15\", \"yol\": \"/onek/stok/bakiye\", \"yontem\": \"GET\", "
                                         "\"toplam\": 12.3, \"sunucu\": 1.5, \"ag\": 10.8, \"bayt\": 321, \"durum\": 200}"
                                         "\n"));
    }

    // The line after the 20000th of a run starts the file anew; a new run appends.
    void dosya_yeniden_baslar()
    {
        const QString yol = klasor.filePath(QStringLiteral("sinir.jsonl"));
        QFile::remove(yol);
        gecikme::dosyayi_ayarla(yol);
        // The limit counts the lines of one run, so the count starts afresh here; lines logged by
        // earlier tests must not move it.
        gecikme::yeni_calisma();
        for (int i = 1; i <= gecikme::AZAMI_SATIR; ++i)
            gecikme::yaz(QByteArray("{\"n\": ") + QByteArray::number(i) + '}');
        // The limit is inclusive: the file holds all AZAMI_SATIR lines until one more is written.
        QCOMPARE(gecikme::satirlari_oku(yol).size(), gecikme::AZAMI_SATIR);
        gecikme::yaz("{\"n\": 20001}");
        QList<QJsonObject> s = gecikme::satirlari_oku(yol);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.first().value("n").toInt(), 20001);
        gecikme::yeni_calisma();   // the next start keeps what this one left
        gecikme::yaz("{\"n\": 1}");
        s = gecikme::satirlari_oku(yol);
        // Two lines are left: 20001 from the run before and 1 from the new one.
        QCOMPARE(s.size(), 2);
        QCOMPARE(s.last().value("n").toInt(), 1);
    }

    void okuma_bozuk_satirlari_atlar()
    {
        // Of seven lines two are kept. An empty line, blanks, plain text, a JSON list and a line
        // cut off in the middle are passed over without ending the read, so the object after them
        // is still found.
        const QString yol = dosya_yaz(QStringLiteral("bozuk.jsonl"),
                                      {"{\"a\": 1}", QString(), "   ", "yarım değil json", "[1, 2]",
                                       QStringLiteral("{\"ad\": \"Çiğdem\"}"), "{\"t\": \"2026-03-01T1"});
        const QList<QJsonObject> s = gecikme::satirlari_oku(yol);
        QCOMPARE(s.size(), 2);
        QCOMPARE(s.at(1).value("ad").toString(), QStringLiteral("Çiğdem"));
        // A file that does not exist reads as an empty list, not as a failure.
        QVERIFY(gecikme::satirlari_oku(klasor.filePath(QStringLiteral("yok.jsonl"))).isEmpty());
    }

    void rapor()
    {
        // The gaps are 5 s, 355 s and 10 s. The 300 ms call therefore follows a long pause, while
        // 14 and 40 ms come back to back with median 27. The first call has no predecessor and is
        // in neither group. The blank and the cut last line are not counted, hence 4 requests.
        const QString yol = dosya_yaz(QStringLiteral("rapor.jsonl"),
                                      {satir("2026-03-01T10:00:00", "GET", "/saglik", 10, 2),
                                       satir("2026-03-01T10:00:05", "GET", "/saglik", 14, 3),
                                       satir("2026-03-01T10:06:00", "POST", "/satis-faturalari", 300, 120, 201),
                                       satir("2026-03-01T10:06:10", "GET", "/bildirimler", 40, std::nullopt),
                                       QString(), "{\"t\": \"2026-03-01T10:06:1"});
        // Totals 10, 14, 40 and 300 have the median (14 + 40) / 2 = 27. Server times and network
        // shares use only the three lines that have them: 2, 3, 120 and 8, 11, 180. The 11 % is
        // the ratio of the medians, 3 / 27, not of the sums, which would give 34 %.
        const QStringList beklenen{
            QStringLiteral("Ölçüm dosyası: ") + yol,
            QStringLiteral("4 istek  ·  2026-03-01T10:00:00 → 2026-03-01T10:06:10"),
            QString(),
            QStringLiteral("GENEL"),
            QStringLiteral("                      Ortanca          %90      En kötü"),
            QStringLiteral("  Toplam süre          27.0ms      300.0ms      300.0ms"),
            QStringLiteral("  Sunucu payı           3.0ms      120.0ms      120.0ms"),
            QStringLiteral("  Ağ payı              11.0ms      180.0ms      180.0ms"),
            QString(),
            QStringLiteral("Sürenin yaklaşık %11'i sunucunun kendi işi."),
            QStringLiteral("Darboğaz sunucuda değil; gecikme ağdan geliyor."),
            QString(),
            QStringLiteral("EN ÇOK ZAMAN ALAN İŞLEMLER"),
            QStringLiteral("  Toplam süreye göre. Hızlı ama çok tekrarlanan işlem de buraya çıkar."),
            QStringLiteral("    Sayı      Ortanca  Sunucu payı  Toplam süre  İşlem"),
            QStringLiteral("       1      300.0ms      120.0ms         0.3s  POST /satis-faturalari"),
            QStringLiteral("       1       40.0ms            —         0.0s  GET /bildirimler"),
            QStringLiteral("       2       12.0ms        2.5ms         0.0s  GET /saglik"),
            QString(),
            QStringLiteral("EN YAVAŞ İŞLEMLER"),
            QStringLiteral("  Tek seferlik süreye göre. \"Bu ekran geç açılıyor\" denen yer."),
            QStringLiteral("    Sayı      Ortanca  Sunucu payı  Toplam süre  İşlem"),
            QStringLiteral("       1      300.0ms      120.0ms         0.3s  POST /satis-faturalari"),
            QStringLiteral("       1       40.0ms            —         0.0s  GET /bildirimler"),
            QStringLiteral("       2       12.0ms        2.5ms         0.0s  GET /saglik"),
            QString(),
            QStringLiteral("BEKLEMEDEN SONRAKİ İLK İŞLEM"),
            QStringLiteral("  arka arkaya (2 işlem): 27.0ms"),
            QStringLiteral("  uzun aradan sonra (1 işlem): 300.0ms"),
            QStringLiteral("  aradaki fark: +273.0ms"),
        };
        const QStringList rapor = gecikme::rapor_metni(yol).split(QLatin1Char('\n'));
        // Compares the common rows first, so a failure shows the first differing text; the size
        // check after the loop catches missing or extra rows.
        for (qsizetype i = 0; i < std::min(rapor.size(), beklenen.size()); ++i)
            QCOMPARE(rapor.at(i), beklenen.at(i));
        QCOMPARE(rapor.size(), beklenen.size());
    }

    // The sums order the first table, the medians the second; equal keys keep file order.
    void rapor_siralamalari()
    {
        QStringList s;
        for (int i = 0; i < 12; ++i)
            s << satir("2026-03-01T10:00:00", "GET", "/hizli", 5, 1);   // 60 ms in all, median 5
        s << satir("2026-03-01T10:00:01", "GET", "/yavas", 50, 1);     // 50 ms, median 50
        // Eleven more operations with equal sums and medians make thirteen in all, enough to
        // overflow a table and to show how ties are ordered.
        for (int i = 0; i < 11; ++i)
            s << satir("2026-03-01T10:00:02", "GET", QByteArray("/y" + QByteArray::number(i)).constData(), 1, 1);
        const QStringList r = gecikme::rapor_metni(dosya_yaz(QStringLiteral("sira.jsonl"), s)).split(QLatin1Char('\n'));
        const qsizetype cok = r.indexOf(QStringLiteral("EN ÇOK ZAMAN ALAN İŞLEMLER"));
        const qsizetype yavas = r.indexOf(QStringLiteral("EN YAVAŞ İŞLEMLER"));
        // A table's rows start three lines below its title, after the explanation and the column
        // heads. The ten rows are thus +3 to +12: /hizli, /yavas and /y0 to /y7, with a blank line
        // at +13.
        QVERIFY(r.at(cok + 3).endsWith(QStringLiteral("GET /hizli")));
        QVERIFY(r.at(cok + 4).endsWith(QStringLiteral("GET /yavas")));
        QVERIFY(r.at(cok + 5).endsWith(QStringLiteral("GET /y0")));
        QVERIFY(r.at(cok + 12).endsWith(QStringLiteral("GET /y7")));   // at most 10 rows
        QVERIFY(r.at(cok + 13).isEmpty());
        QVERIFY(r.at(yavas + 3).endsWith(QStringLiteral("GET /yavas")));
        QVERIFY(r.at(yavas + 4).endsWith(QStringLiteral("GET /hizli")));
    }

    void rapor_ozel_durumlar()
    {
        // No server time anywhere: the warning, no server or network rows, no share sentence.
        const QString yol = dosya_yaz(QStringLiteral("eski.jsonl"),
                                      {satir("2026-03-01T10:00:00", "GET", "/saglik", 10, std::nullopt)});
        const QStringList r = gecikme::rapor_metni(yol).split(QLatin1Char('\n'));
        QCOMPARE(r.at(3).left(6), QStringLiteral("UYARI:"));
        QCOMPARE(r.at(4), QString());
        QCOMPARE(r.at(5), QStringLiteral("GENEL"));
        QVERIFY(r.filter(QRegularExpression(QStringLiteral("^  (Sunucu payı|Ağ payı) "))).isEmpty());
        QVERIFY(r.contains(QStringLiteral("  Toplam süre          10.0ms       10.0ms       10.0ms")));
        QVERIFY(!r.join('\n').contains(QStringLiteral("Sürenin yaklaşık")));
        // A single request has no predecessor, so there is neither a back-to-back nor an
        // after-a-pause value to compare.
        QCOMPARE(r.last(), QStringLiteral("  Karşılaştırma için yeterli veri yok."));

        // Six values: the 90th percentile is the fifth smallest; a 20 % share is "high".
        QStringList alti;
        // Given out of order, so the report has to sort: the median is (30 + 40) / 2 = 35. The
        // 90th percentile here and in rapor both fit the index 0.9 * (n - 1) rounded to nearest,
        // with a half going to even: 4.5 gives 4 for six values, 2.7 gives 3 for four.
        for (int v : {60, 10, 50, 20, 40, 30})
            alti << satir("2026-03-01T10:00:00", "GET", "/x", v, v / 5.0);
        const QString rapor = gecikme::rapor_metni(dosya_yaz(QStringLiteral("alti.jsonl"), alti));
        QVERIFY(rapor.contains(QStringLiteral("  Toplam süre          35.0ms       50.0ms       60.0ms")));
        QVERIFY(rapor.contains(QStringLiteral("Sürenin yaklaşık %20'i sunucunun kendi işi.\n"
                                              "Sunucu payı yüksek; önce en yavaş uçlar incelenmeli.")));

        // Nothing to read.
        const QString yok = klasor.filePath(QStringLiteral("hic.jsonl"));
        QCOMPARE(gecikme::rapor_metni(yok),
                 QStringLiteral("Ölçüm dosyası boş ya da yok:\n") + yok
                     + QStringLiteral("\n\nProgramı bir süre kullandıktan sonra tekrar bakın. Dosya ilk istekte kendiliğinden oluşuyor."));

        // A readable line that is no latency line makes the report fail.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 gecikme::rapor_metni(dosya_yaz(QStringLiteral("yabanci.jsonl"), {"{\"tur\": \"hata\"}"})));
    }

    void soguk_sicak_karsilastirma()
    {
        // 300 s apart, then 10 s later: one cold and one warm value.
        const QString yol = dosya_yaz(QStringLiteral("soguk.jsonl"),
                                      {satir("2026-03-01T10:00:00", "GET", "/a", 5, 1),
                                       satir("2026-03-01T10:05:00", "GET", "/a", 90, 1),
                                       "{\"t\": \"tarih değil\", \"toplam\": 1000.0, \"yol\": \"/a\", \"yontem\": \"GET\"}",
                                       satir("2026-03-01T10:05:10", "GET", "/a", 100.25, 1)});
        const QStringList r = gecikme::rapor_metni(yol).split(QLatin1Char('\n'));
        // The difference is cold minus warm, so it turns negative when the call after the pause
        // was the faster one. 100.25 is already 100.2 in the log line, and 90.0 - 100.2 = -10.2.
        QCOMPARE(r.mid(r.size() - 3), (QStringList{QStringLiteral("  arka arkaya (1 işlem): 100.2ms"),
                                                    QStringLiteral("  uzun aradan sonra (1 işlem): 90.0ms"),
                                                    QStringLiteral("  aradaki fark: -10.2ms")}));
    }
};

TARVELO_TEST_MAIN(TestApiGecikme)
#include "tst_api_gecikme.moc"
