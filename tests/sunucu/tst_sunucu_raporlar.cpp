// Reports of the stand-in server over a known trade history: the partner statement with its
// running balance and commission rows, the trial balance, the account movements of the cash
// page, the day-end report, the weekly and period summaries, the stock summary, the sales
// and purchase reports and the stock movements; and the demo business's trade history.

#include "test_destek.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QThread>
#include <QTemporaryDir>
#include <functional>
#include <thread>
#include "ondalik.h"
#include "ticaret_test_ortak.h"

using namespace test_destek;
using namespace ticaret_testi;

// Checks the server's report replies over HTTP against a trade history of known figures, which
// init() builds before each test row. Small helpers fetch a report and flatten it to lines of
// text, so a test compares a whole statement or summary at once. Expected values are literals
// worked out from that history, or sums taken again from a dump of the stored rows. The tests of
// streaming, snapshots and memory maps start a second server on a database file and compare
// replies byte for byte. cleanup() runs after each row and checks the per-lot sums, so a test must
// leave the data consistent.
class TstSunucuRaporlar : public QObject, public TicaretDuzeni
{
    Q_OBJECT


    QJsonArray ekstre(const QString& cari, const QList<QPair<QString, QString>>& ek = {})
    {
        // The two ids go first and the caller's filters (a start date, a period, the detail
        // switch) are appended. The helper gives just the rows and drops the status, so a refused
        // request looks like an empty statement; ekstre_ayrintilari() sends one itself to see the
        // refusal.
        QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("business_partner_id"), cari}};
        q << ek;
        return s->get(yol(QStringLiteral("/raporlar/cari-ekstre"), q), t.d.jeton).dizi();
    }
    static QStringList ozet(const QJsonArray& satirlar)
    {
        // Turns a row into "date type debit/credit = balance", for example "2026-03-10 satis
        // 4545.00/0.00 = 4545.00". The amounts are taken as the reply's texts and not parsed, so a
        // change in the number of decimals fails the comparison too. Rows flagged hesaba_katilmaz
        // get the mark " (bilgi)", which is how a test tells an information row from one that
        // moves the balance.
        QStringList l;
        for (const QJsonValue& v : satirlar) {
            const QJsonObject o = v.toObject();
            l << QStringLiteral("%1 %2 %3/%4 = %5%6")
                     .arg(o.value(QStringLiteral("tarih")).toString(), o.value(QStringLiteral("belge_tipi")).toString(), o.value(QStringLiteral("borc")).toString(),
                          o.value(QStringLiteral("alacak")).toString(), o.value(QStringLiteral("bakiye")).toString(),
                          o.value(QStringLiteral("hesaba_katilmaz")).toBool() ? QStringLiteral(" (bilgi)") : QString());
        }
        return l;
    }
    QJsonObject gun_sonu(const QString& tarih = QString())
    {
        // Without a date the parameter is left out and the server reports its own current day. The
        // tests count on that day being 18 March 2026: the figures read without a date and those
        // asked for "2026-03-18" belong to the same day.
        QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), t.d.sirket}};
        if (!tarih.isEmpty())
            q << qMakePair(QStringLiteral("tarih"), tarih);
        return s->get(yol(QStringLiteral("/raporlar/gun-sonu"), q), t.d.jeton).nesne();
    }
    static QString toplam(const QJsonObject& kirilim)
    {
        // Adds the amounts of a payment breakdown as decimals and gives the sum with two places,
        // so that it can be compared with the turnover as text. With "1716.00" for cash and
        // "200.00" for card it gives "1916.00". The codes themselves play no part in the sum.
        Ondalik toplam_;
        for (auto it = kirilim.begin(); it != kirilim.end(); ++it)
            toplam_ += *Ondalik::oku(it.value().toString());
        return toplam_.yuvarla(2).metin();
    }

    // The period summary of `sirket` for the dates given (empty: not sent), as one line of its
    // figures; the reply itself into `yanit` when asked.
    QString donem_ozeti_metni(const QString& sirket, const QString& baslangic, const QString& bitis, QJsonObject* yanit = nullptr)
    {
        // The company is a parameter, unlike in the other helpers, because one test also asks for
        // the summary of a company that has no trade. The two ends of the range are added
        // separately, so each can be sent without the other.
        QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), sirket}};
        if (!baslangic.isEmpty())
            q << qMakePair(QStringLiteral("baslangic"), baslangic);
        if (!bitis.isEmpty())
            q << qMakePair(QStringLiteral("bitis"), bitis);
        const QJsonObject o = s->get(yol(QStringLiteral("/raporlar/donem-ozeti"), q), t.d.jeton).nesne();
        // The line built below leaves out the dates the reply echoes. A caller that wants to check
        // those passes a place for the whole reply.
        if (yanit)
            *yanit = o;
        // The text has the same pattern as the one donem_ozeti_dokumden() builds from the stored
        // rows, and the two are compared as whole lines. Change the wording or the order in one
        // and the other must follow. Weights are the reply's texts, while pieces and the number of
        // open purchases are read as integers.
        return QStringLiteral("kalan %1/%2 açık %3 gelen %4/%5 satılan %6/%7")
            .arg(o.value(QStringLiteral("kalan_kg")).toString())
            .arg(o.value(QStringLiteral("kalan_adet")).toInteger())
            .arg(o.value(QStringLiteral("acik_parti")).toInteger())
            .arg(o.value(QStringLiteral("gelen_kg")).toString())
            .arg(o.value(QStringLiteral("gelen_adet")).toInteger())
            .arg(o.value(QStringLiteral("satilan_kg")).toString())
            .arg(o.value(QStringLiteral("satilan_adet")).toInteger());
    }

private slots:
    // One server process serves the whole class. When it does not start, the failure here makes Qt
    // skip the test functions, so a single message is shown instead of a failure for each report.
    void initTestCase() { QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata())); }
    void init()
    {
        // Qt calls init() before each row of a data-driven test, not once per function. Tests may
        // therefore post, delete and rename freely: the next row starts from the full history
        // again.
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
    }
    // Whatever a test wrote, the sums kept per lot still agree with the lines.
    void cleanup()
    {
        // The function gives an empty text when nothing differs. Otherwise the text says what does
        // and becomes the failure message, reported under the test row that has just run.
        const QString fark = lot_toplamlari_farki(*s);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    void cari_ekstre_data()
    {
        // The table names partners instead of giving ids, because Qt runs a _data function before
        // init(). The ids of the history a row works on are not there yet, and cari_ekstre() looks
        // them up.
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<bool>("donemli");
        QTest::addColumn<QStringList>("satirlar");
        // The last figure of each row is the running balance, debit added and credit taken off:
        // 4545 − 1000 = 3545, − 2000 = 1545, + 1616 = 3161, − 1616 = 1545. The sale and its
        // collection on one day are two rows, the sale first.
        const QStringList akdeniz{"2026-03-10 satis 4545.00/0.00 = 4545.00", "2026-03-10 tahsilat 0.00/1000.00 = 3545.00", "2026-03-14 tahsilat 0.00/2000.00 = 1545.00",
                                  "2026-03-18 satis 1616.00/0.00 = 3161.00", "2026-03-18 tahsilat 0.00/1616.00 = 1545.00"};
        QTest::newRow("müşteri, tüm zaman") << "akdeniz" << QString() << false << akdeniz;
        // The period covers the whole history, so asking for it must give the same rows as asking
        // for no range at all.
        QTest::newRow("müşteri, dönem") << "akdeniz" << QString() << true << akdeniz;
        // A range keeps the balance the earlier rows built.
        QTest::newRow("müşteri, 14 Mart'tan") << "akdeniz" << "2026-03-14" << false << akdeniz.mid(2);
        // The purchase on commission is dated 3 March, before both other rows, yet it is expected
        // last and with a balance of 0.00, since its 10400.00 is not owed. The two account rows
        // build the balance: −100 for the voucher, then −100 − 2580 = −2680.
        QTest::newRow("komisyoncu: alış bilgi satırı en sonda")
            << "kaya" << QString() << true
            << QStringList{"2026-03-10 masraf_fisi 0.00/100.00 = -100.00", "2026-03-18 komisyon_hakedis 0.00/2580.00 = -2680.00", "2026-03-03 komisyon_bilgi 0.00/10400.00 = 0.00 (bilgi)"};
        // A supplier's balance runs below zero: the purchase is a credit of 10700.00, and the
        // payment of 5000.00 is a debit that brings −10700 to −5700.
        QTest::newRow("tedarikçi") << "yilmaz" << QString() << false << QStringList{"2026-03-02 alis 0.00/10700.00 = -10700.00", "2026-03-18 odeme 5000.00/0.00 = -5700.00"};
    }
    void cari_ekstre()
    {
        QFETCH(QString, cari);
        QFETCH(QString, baslangic);
        QFETCH(bool, donemli);
        QFETCH(QStringList, satirlar);
        // Names outside the first two fall to Yılmaz, so a new partner in the table needs a branch
        // of its own here; otherwise its row would be checked against the supplier's statement.
        const QString id = cari == QLatin1String("akdeniz") ? t.akdeniz() : cari == QLatin1String("kaya") ? t.kaya() : t.yilmaz();
        QList<QPair<QString, QString>> q;
        if (!baslangic.isEmpty())
            q << qMakePair(QStringLiteral("baslangic"), baslangic);
        if (donemli)
            q << qMakePair(QStringLiteral("period_id"), t.d.donem);
        // The lists are compared whole, so a missing row, an extra one or a changed order fails as
        // much as a wrong amount does.
        QCOMPARE(ozet(ekstre(id, q)), satirlar);
    }

    void ekstre_ayrintilari()
    {
        // The item lines of a document come with the detailed statement asked for here. The
        // positions used below are those of the rows in cari_ekstre_data(): 0 is the first sale, 1
        // its cash collection, 3 the sale of 18 March.
        const QJsonArray a = ekstre(t.akdeniz(), {{QStringLiteral("ayrintili"), QStringLiteral("true")}});
        const QJsonObject s1 = a.at(0).toObject();
        QCOMPARE(s1.value(QStringLiteral("belge_no")).toString(), QStringLiteral("DM2026-1"));
        QCOMPARE(s1.value(QStringLiteral("parti_no")).toString(), QStringLiteral("P-1"));
        QCOMPARE(s1.value(QStringLiteral("aciklama")).toString(), QStringLiteral("Satış"));
        // The item amount is before tax: 300 kg × 15 = 4500.00, while the statement row of the
        // same sale is 4545.00. The object is compared as a whole, so a box count that is not
        // known must come as null and not be left out or sent as 0.
        QCOMPARE(s1.value(QStringLiteral("kalemler")).toArray(),
                 (QJsonArray{QJsonObject{{QStringLiteral("urun_adi"), QStringLiteral("Domates")}, {QStringLiteral("koli"), QJsonValue()}, {QStringLiteral("kg"), QStringLiteral("300")},
                                         {QStringLiteral("fiyat"), QStringLiteral("15")}, {QStringLiteral("tutar"), QStringLiteral("4500.00")}}}));
        QCOMPARE(a.at(1).toObject().value(QStringLiteral("aciklama")).toString(), QStringLiteral("Peşin tahsilat"));
        // A collection has no goods. It must still carry the key with an empty list, and not the
        // lines of the sale it belongs to.
        QCOMPARE(a.at(1).toObject().value(QStringLiteral("kalemler")).toArray(), QJsonArray());
        // Each sale keeps its own lines when the statement reads them all at once.
        QCOMPARE(a.at(3).toObject().value(QStringLiteral("kalemler")).toArray(),
                 (QJsonArray{QJsonObject{{QStringLiteral("urun_adi"), QStringLiteral("Domates")}, {QStringLiteral("koli"), QJsonValue()}, {QStringLiteral("kg"), QStringLiteral("100")},
                                         {QStringLiteral("fiyat"), QStringLiteral("16")}, {QStringLiteral("tutar"), QStringLiteral("1600.00")}}}));
        // For the commission agent the rows are the voucher (0), the commission settlement (1) and
        // the information row of the purchase (2), the same order as in the summary statement.
        const QJsonArray k = ekstre(t.kaya(), {{QStringLiteral("ayrintili"), QStringLiteral("true")}});
        QCOMPARE(k.at(0).toObject().value(QStringLiteral("aciklama")).toString(), QStringLiteral("Masraf: Hamaliye"));
        QCOMPARE(k.at(0).toObject().value(QStringLiteral("kalemler")).toArray().at(0).toObject().value(QStringLiteral("koli")).toString(), QStringLiteral("2"));
        // The information row lists the goods of the purchase, which came in two lots and so gives
        // two item lines.
        QCOMPARE(k.at(2).toObject().value(QStringLiteral("kalemler")).toArray().size(), 2);
        // The description shows how the settled amount comes about: 3300.00 of sales less 720.00
        // of expenses is 2580.00, the credit of that row. Its numbers are written for the reader,
        // with a point for thousands and a comma for decimals, unlike the amount fields.
        QCOMPARE(k.at(1).toObject().value(QStringLiteral("aciklama")).toString(), QStringLiteral("Komisyon hakedişi: hasılat 3.300,00 − masraf 720,00"));
        // An unknown partner gives no rows through the helper. That alone could also mean a
        // partner without movements, so the request is repeated below to see the status 422 and
        // its message.
        QCOMPARE(ekstre(QStringLiteral("yok")).size(), 0);
        const HttpYaniti y = s->get(yol(QStringLiteral("/raporlar/cari-ekstre"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("business_partner_id"), QStringLiteral("yok")}}), t.d.jeton);
        QCOMPARE(y.durum, 422);
        QCOMPARE(y.detay(), QStringLiteral("Cari bulunamadı."));
    }

    void cari_mizan_data()
    {
        QTest::addColumn<bool>("gizle");
        QTest::addColumn<QStringList>("satirlar");
        // A balance goes whole into one column by its sign: 1545.00 is shown as debit, −5700.00 as
        // credit with its minus kept. The last partner's sales were paid in full and end at zero,
        // which makes it the row that the switch hides.
        const QStringList hepsi{"C00001 0.00 -5700.00", "C00002 1545.00 0.00", "C00003 0.00 -2680.00", "C00004 0.00 0.00"};
        QTest::newRow("hepsi") << false << hepsi;
        // The first three rows stay exactly as they were; hiding a zero balance must not renumber
        // or reorder the others.
        QTest::newRow("sıfırlar gizli") << true << hepsi.mid(0, 3);
    }
    void cari_mizan()
    {
        QFETCH(bool, gizle);
        QFETCH(QStringList, satirlar);
        const QJsonArray m = s->get(yol(QStringLiteral("/raporlar/cari-mizan"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("period_id"), t.d.donem},
                                                                                  {QStringLiteral("sifir_bakiyeleri_gizle"), gizle ? QStringLiteral("true") : QStringLiteral("false")}}),
                                    t.d.jeton)
                               .dizi();
        QStringList l;
        // Credits carry their minus sign, so adding both columns gives the net directly: −5700 +
        // 1545 − 2680 = −6835. The rows with the zero balance hidden must give the same net as the
        // full list.
        Ondalik net;
        for (const QJsonValue& v : m) {
            const QJsonObject o = v.toObject();
            l << QStringLiteral("%1 %2 %3").arg(o.value(QStringLiteral("kod")).toString(), o.value(QStringLiteral("borc")).toString(), o.value(QStringLiteral("alacak")).toString());
            net += *Ondalik::oku(o.value(QStringLiteral("borc")).toString()) + *Ondalik::oku(o.value(QStringLiteral("alacak")).toString());
        }
        QCOMPARE(l, satirlar);
        // Debit plus credit is the overall net.
        QCOMPARE(net.yuvarla(2).metin(), QStringLiteral("-6835.00"));
    }

    void cari_hareketler()
    {
        const QJsonArray l = s->get(sorgulu(QStringLiteral("/raporlar/cari-hareketler"), t.d.sirket), t.d.jeton).dizi();
        // The count is fixed so that a movement listed twice or dropped shows at once. It belongs
        // to the history init() builds and changes with it.
        QCOMPARE(l.size(), 13);
        // Newest first.
        for (int i = 1; i < l.size(); ++i)
            QVERIFY(l.at(i - 1).toObject().value(QStringLiteral("tarih")).toString() >= l.at(i).toObject().value(QStringLiteral("tarih")).toString());
        // Rows are looked up by the id of the document they come from, since the position in the
        // list depends on the dates of the others. The voucher paid from the cash desk names the
        // desk and has no partner; its 720.00 is a debit, and the row is not open to editing.
        const QJsonObject m1 = bul(l, QStringLiteral("kaynak_id"), t.id("M1"));
        QCOMPARE(m1.value(QStringLiteral("islem")).toString(), QStringLiteral("masraf_fisi"));
        QCOMPARE(m1.value(QStringLiteral("kasa")).toString(), QStringLiteral("Merkez kasa"));
        QVERIFY(m1.value(QStringLiteral("cari_id")).isNull());
        QCOMPARE(m1.value(QStringLiteral("borc")).toString(), QStringLiteral("720.00"));
        QCOMPARE(m1.value(QStringLiteral("parti_no")).toString(), QStringLiteral("P-2"));
        QCOMPARE(m1.value(QStringLiteral("duzenlenebilir")).toBool(), false);
        // A collection entered on its own is its own source, so its id finds it. It may be edited
        // from the list, unlike the voucher's row above.
        const QJsonObject k1 = bul(l, QStringLiteral("kaynak_id"), t.id("K1"));
        QCOMPARE(k1.value(QStringLiteral("islem")).toString(), QStringLiteral("tahsilat"));
        QCOMPARE(k1.value(QStringLiteral("duzenlenebilir")).toBool(), true);
        QCOMPARE(k1.value(QStringLiteral("alacak")).toString(), QStringLiteral("2000.00"));
        // The collection of a sale is listed as the sale's row; the commission receipt is not
        // an account row at all.
        int satis_satirlari = 0;
        for (const QJsonValue& v : l) {
            const QJsonObject o = v.toObject();
            QVERIFY(o.value(QStringLiteral("islem")).toString() != QLatin1String("komisyon_bilgi"));
            // Both the sale's debit row and the row of its cash collection carry the sale's id,
            // and both must give "satis" as their kind. That makes two rows for S1, which was
            // partly paid in cash.
            if (o.value(QStringLiteral("kaynak_id")).toString() == t.id("S1")) {
                ++satis_satirlari;
                QCOMPARE(o.value(QStringLiteral("islem")).toString(), QStringLiteral("satis"));
            }
        }
        QCOMPARE(satis_satirlari, 2);
    }

    // A cash movement shows what its owner says of it, looked up by the owner's kind: a sale's
    // note (or "Peşin tahsilat") and lot numbers when the sale is the company's, and in one
    // partner's list the partner's; a voucher's note (or "Masraf kasadan ödendi") and its
    // purchase's lot number; a movement whose owner is gone shows the fallbacks only; one of
    // another kind its own note.
    void hareket_sahibinin_bilgileri_data()
    {
        QTest::addColumn<QString>("kaynak_turu");
        QTest::addColumn<QString>("sahip");   // a fixture name, or empty for an owner that does not exist
        QTest::addColumn<bool>("yilmazin");   // the movement is Yılmaz's, the sale Akdeniz's
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("parti");
        QTest::addColumn<QString>("yilmazin_listesinde");   // the note in Yılmaz's own list
        // S1 has no note of its own, so the fallback "Peşin tahsilat" is expected together with
        // the lot number. The next row points at no existing sale: the fallback stays and the lot
        // number is empty, so the two rows differ just in what the lookup of the owner adds.
        QTest::newRow("satış") << "satis" << "S1" << false << "satis" << "Peşin tahsilat" << "P-1" << QString();
        QTest::newRow("olmayan satış") << "satis" << QString() << false << "satis" << "Peşin tahsilat" << "" << QString();
        // The sale belongs to one partner and the movement to another. In the company's list the
        // sale's lot number is shown, in the movement's own partner's list it is not; the last
        // column is used for this row alone.
        QTest::newRow("başka carinin satışı") << "satis" << "S1" << true << "satis" << "Peşin tahsilat" << "P-1" << "Peşin tahsilat";
        QTest::newRow("masraf fişi") << "masraf_fisi" << "M1" << false << "masraf_fisi" << "Masraf kasadan ödendi" << "P-2" << QString();
        QTest::newRow("olmayan masraf fişi") << "masraf_fisi" << QString() << false << "masraf_fisi" << "Masraf kasadan ödendi" << "" << QString();
        // The id is that of an existing sale, but the kind is not a sale's. The owner must be
        // looked up by kind and not by id alone, so the movement keeps its own note and gets no
        // lot number.
        QTest::newRow("başka tür") << "devir" << "S1" << false << "devir" << "Kendi notu" << "" << QString();
    }
    void hareket_sahibinin_bilgileri()
    {
        QFETCH(QString, kaynak_turu);
        QFETCH(QString, sahip);
        QFETCH(bool, yilmazin);
        QFETCH(QString, islem);
        QFETCH(QString, aciklama);
        QFETCH(QString, parti);
        QFETCH(QString, yilmazin_listesinde);
        // The fixed id has the form of a real one and belongs to no document, so the lookup itself
        // finds nothing. The ids of existing owners are read here and not in the table, since the
        // table is filled before init().
        const QString sahip_id = sahip.isEmpty() ? QStringLiteral("5d0c7a52-0000-4000-8000-00000000beef") : t.id(sahip.toUtf8().constData());
        QVERIFY(!sahip_id.isEmpty());
        QJsonObject h = hareket(t.d, QStringLiteral("tahsilat"), QStringLiteral("12.50"), yilmazin ? t.yilmaz() : QString());
        h.insert(QStringLiteral("kaynak_turu"), kaynak_turu);
        h.insert(QStringLiteral("kaynak_id"), sahip_id);
        // The note makes the outcome visible: it may appear in the "devir" row, while for a sale
        // or a voucher the owner's text or the fallback must take its place.
        h.insert(QStringLiteral("aciklama"), QStringLiteral("Kendi notu"));
        // The document number is what finds the movement again. The source id would not do,
        // because S1 already has rows of its own in the list.
        h.insert(QStringLiteral("belge_no"), QStringLiteral("SAHIP-1"));
        h.insert(QStringLiteral("ref"), QStringLiteral("H"));
        // Seeding answers with the ids of the entries that carry a "ref". Finding "H" in the
        // answer shows that the movement was stored.
        QVERIFY2(s->tohum(QJsonObject{{QStringLiteral("kasa_hareketleri"), QJsonArray{h}}}).contains(QStringLiteral("H")), qPrintable(s->son_hata()));
        // Finds the seeded movement in the list for the given filters. It gives an empty object
        // when the movement is absent and also when it is listed more than once, so a join that
        // doubles rows fails the check for emptiness below.
        auto satiri = [&](const QList<QPair<QString, QString>>& ek) {
            QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), t.d.sirket}};
            q << ek;
            QJsonObject bulunan;
            int adet = 0;
            for (const QJsonValue& v : s->get(yol(QStringLiteral("/raporlar/cari-hareketler"), q), t.d.jeton).dizi())
                if (v.toObject().value(QStringLiteral("belge_no")).toString() == QLatin1String("SAHIP-1")) {
                    bulunan = v.toObject();
                    ++adet;
                }
            return adet == 1 ? bulunan : QJsonObject();
        };
        const QJsonObject r = satiri({});
        QVERIFY2(!r.isEmpty(), "the movement is listed once");
        QCOMPARE(r.value(QStringLiteral("islem")).toString(), islem);
        QCOMPARE(r.value(QStringLiteral("aciklama")).toString(), aciklama);
        QCOMPARE(r.value(QStringLiteral("parti_no")).toString(), parti);
        QCOMPARE(r.value(QStringLiteral("kaynak_id")).toString(), sahip_id);
        QCOMPARE(r.value(QStringLiteral("alacak")).toString(), QStringLiteral("12.50"));
        if (yilmazin) {
            // Yılmaz's list: the sale is not his, so none of its facts.
            const QJsonObject y = satiri({{QStringLiteral("business_partner_id"), t.yilmaz()}});
            // The movement itself must remain in its partner's list. A filter that dropped it
            // because its sale is another partner's would hide money from the statement.
            QVERIFY2(!y.isEmpty(), "the movement is in its partner's list");
            QCOMPARE(y.value(QStringLiteral("aciklama")).toString(), yilmazin_listesinde);
            QCOMPARE(y.value(QStringLiteral("parti_no")).toString(), QString());
        }
    }

    // The account movements and the stock movements are written while they are sent when the
    // server reads a database file (chunked, row by row): for every filter they carry exactly
    // what the same history gives written whole (an in-memory database), ids aside, in the
    // same order: the two ledgers merged newest first, the rows of one moment (the two sales
    // and the payment of 18 March, stamped alike) in the order they always came.
    void akan_listeler_butun_yazilanla_ayni()
    {
        // The directory is declared before the server that writes into it, so it is destroyed
        // after it: the database file outlives the process using it.
        QTemporaryDir klasor;
        SunucuSureci dosyali({QStringLiteral("--db"), klasor.path() + QStringLiteral("/akan.sqlite")});
        QVERIFY2(dosyali.basladi(), qPrintable(dosyali.son_hata()));
        bool tamam = false;
        // The same history is built a second time, in the server that keeps its data in a file.
        // The ids of the two differ, so below each server is paired with its own history and is
        // asked with its own company, partner and token.
        const Tarihce d = kur(dosyali, &tamam);
        QVERIFY2(tamam, qPrintable(dosyali.son_hata()));
        // Enough cash movements that the ledger goes out in several pieces.
        for (auto [sunucu, x] : {std::pair<SunucuSureci*, const Tarihce*>{&dosyali, &d}, {s.get(), &t}}) {
            // Both servers get the same 600 movements. They are spread over the first 20 days of
            // March, 30 a day, a third of them payments, and every second one belongs to a
            // partner.
            QJsonArray hareketler;
            for (int i = 0; i < 600; ++i) {
                QJsonObject h = hareket(x->d, i % 3 ? QStringLiteral("tahsilat") : QStringLiteral("odeme"), QString::number(10 + i), i % 2 ? x->akdeniz() : QString());
                h.insert(QStringLiteral("tarih"), QStringLiteral("2026-03-%1").arg(1 + i % 20, 2, 10, QLatin1Char('0')));
                h.insert(QStringLiteral("aciklama"), QStringLiteral("Hareket %1").arg(i));
                // Each movement gets a creation time of its own, a minute apart from 08:00 to
                // 17:59 (i = 599 gives 8 + 9 hours and 59 minutes). Both servers thus have the
                // same order within a day; stamps from their own clocks could differ.
                h.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-%1T%2:%3:00.000+03:00")
                                                                 .arg(1 + i % 20, 2, 10, QLatin1Char('0'))
                                                                 .arg(8 + i / 60, 2, 10, QLatin1Char('0'))
                                                                 .arg(i % 60, 2, 10, QLatin1Char('0')));
                hareketler.append(h);
            }
            // The movements carry no "ref", so an empty answer can also mean success. Seeding
            // counts as failed when the answer is empty and an error text is there as well.
            QVERIFY2(!sunucu->tohum(QJsonObject{{QStringLiteral("kasa_hareketleri"), hareketler}}).isEmpty() || sunucu->son_hata().isEmpty(), qPrintable(sunucu->son_hata()));
        }
        // Each server's ids by the order they first appear in the reply; the milliseconds of
        // the stamps the servers' clocks gave (the history's order does not hang on them).
        auto kimliksiz = [](const QByteArray& govde) {
            static const QRegularExpression kimlik(QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
            static const QRegularExpression milisaniye(QStringLiteral("(T\\d\\d:\\d\\d:\\d\\d)\\.\\d{3}"));
            // "T14:05:09.123" becomes "T14:05:09.mmm": the seconds are still compared, the
            // thousandths are not.
            QString m = QString::fromUtf8(govde).replace(milisaniye, QStringLiteral("\\1.mmm"));
            QHash<QString, int> sira;
            QString sonuc;
            qsizetype son = 0;
            for (auto it = kimlik.globalMatch(m); it.hasNext();) {
                const auto e = it.next();
                sonuc += m.mid(son, e.capturedStart() - son);
                // Replaces an id by the number of its first appearance. A known id gets its old
                // number back, a new one the count of ids seen so far: the ids x, y, x become <0>,
                // <1>, <0>. Two replies then match when their ids repeat in the same places, so a
                // row that points at the wrong document is still found.
                sonuc += QStringLiteral("<%1>").arg(*sira.insert(e.captured(), sira.value(e.captured(), int(sira.size()))));
                son = e.capturedEnd();
            }
            return sonuc + m.mid(son);
        };
        struct Liste {
            const char* ad;
            QString yol;
            // A function and not an id, because the same partner has a different id in each
            // server. Left empty, the list is asked for without a partner.
            std::function<QString(const Tarihce&)> cari;   // the partner filter, if any
        };
        const QList<Liste> listeler{
            {"tüm hesap hareketleri", QStringLiteral("/raporlar/cari-hareketler"), {}},
            {"bir müşterinin", QStringLiteral("/raporlar/cari-hareketler"), [](const Tarihce& x) { return x.akdeniz(); }},
            {"bir tedarikçinin", QStringLiteral("/raporlar/cari-hareketler"), [](const Tarihce& x) { return x.yilmaz(); }},
            {"stok hareketleri", QStringLiteral("/stok/hareketler"), {}},
        };
        // The file's server reads and writes its lists on several threads in date ranges of
        // some thousand rows, the other on one: ranges of a day each, of a few rows and of a
        // few hundred (one range) put many rows next to ranges' borders, the rows stamped
        // alike on either side of one, and the bytes must not change.
        for (const int parca : {0, 1, 7, 256})
        for (const Liste& l : listeler) {
            // The setting changes how the file's server cuts its lists and must not change a byte
            // of them. It stays in force until it is set again, so it is sent before each pair of
            // requests.
            QVERIFY(!dosyali.ayar(QJsonObject{{QStringLiteral("liste_parcasi"), parca}}).isEmpty());
            const QByteArray ad = QByteArray(l.ad) + ", " + QByteArray::number(parca);
            // Asks one server with the ids and the token of its own history. Mixing them up would
            // ask a server for a company it does not know.
            auto istek = [&](SunucuSureci& sunucu, const Tarihce& x) {
                QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), x.d.sirket}};
                if (l.cari)
                    q << qMakePair(QStringLiteral("business_partner_id"), l.cari(x));
                return sunucu.get(yol(l.yol, q), x.d.jeton);
            };
            const HttpYaniti akan = istek(dosyali, d);
            const HttpYaniti butun = istek(*s, t);
            QVERIFY2(akan.durum == 200 && butun.durum == 200, ad.constData());
            // The two headers prove that the two ways of writing are really being compared. If
            // both servers wrote the list whole, the comparison of the bodies would pass without
            // showing anything.
            QVERIFY2(akan.basliklar.value("transfer-encoding") == "chunked", ad.constData());
            QVERIFY2(!butun.basliklar.contains("transfer-encoding"), ad.constData());
            // With fewer than two rows there would be no order to compare, and two empty lists
            // would agree without proving anything.
            QVERIFY2(akan.dizi().size() >= 2, ad.constData());
            if (!l.cari && l.yol.contains(QLatin1String("cari-hareketler")))
                QVERIFY2(akan.govde.size() > 128 * 1024, ad.constData());   // more than two pieces
            const QString akan_metni = kimliksiz(akan.govde), butun_metni = kimliksiz(butun.govde);
            if (akan_metni != butun_metni) {
                // Finds the first character that differs and shows 400 characters of both texts
                // around it, starting 200 before. The replies are too large to print whole.
                qsizetype i = 0;
                while (i < akan_metni.size() && i < butun_metni.size() && akan_metni.at(i) == butun_metni.at(i))
                    ++i;
                QFAIL(qPrintable(QStringLiteral("%1: %2 | %3").arg(QString::fromUtf8(ad), akan_metni.mid(i - 200, 400), butun_metni.mid(i - 200, 400))));
            }
            const QJsonArray a = akan.dizi();
            // Neighbouring rows are compared with each other, which catches an order that is wrong
            // in both servers alike. The stock list goes from old to new. The account list goes
            // from new to old, by date and then by the stamp within the day; equal pairs are
            // allowed, as rows of one moment share theirs. Dates in this form sort as text.
            for (int i = 1; i < a.size(); ++i) {
                const QJsonObject o = a.at(i - 1).toObject(), n = a.at(i).toObject();
                if (l.yol.startsWith(QLatin1String("/stok/")))
                    QVERIFY2(o.value(QStringLiteral("tarih")).toString() <= n.value(QStringLiteral("tarih")).toString(), ad.constData());
                else
                    QVERIFY2(qMakePair(o.value(QStringLiteral("tarih")).toString(), o.value(QStringLiteral("_sira_zamani")).toString())
                                 >= qMakePair(n.value(QStringLiteral("tarih")).toString(), n.value(QStringLiteral("_sira_zamani")).toString()),
                             ad.constData());
            }
        }
    }

    // A client that goes away in the middle of a list written on several threads: the
    // request ends with its writers, the server lives on, and the next list is whole.
    void yarida_birakilan_akan_liste()
    {
        QTemporaryDir klasor;
        SunucuSureci dosyali({QStringLiteral("--db"), klasor.path() + QStringLiteral("/yarida.sqlite")});
        QVERIFY2(dosyali.basladi(), qPrintable(dosyali.son_hata()));
        bool tamam = false;
        const Tarihce d = kur(dosyali, &tamam);
        // Nothing below means anything without the history: the movements are seeded for one of
        // its partners and read with its token.
        QVERIFY2(tamam, qPrintable(dosyali.son_hata()));
        for (int parca = 0; parca < 3; ++parca) {   // a body holds at most 2 MiB
            QJsonArray hareketler;
            // Three rounds of 2000 movements make 6000 rows for one partner. They are sent in
            // rounds so that a single request stays under the size limit.
            for (int i = 0; i < 2000; ++i)
                hareketler.append(hareket(d.d, i % 2 ? QStringLiteral("tahsilat") : QStringLiteral("odeme"), QString::number(10 + i), d.akdeniz()));
            QVERIFY2(!dosyali.tohum(QJsonObject{{QStringLiteral("kasa_hareketleri"), hareketler}}).isEmpty() || dosyali.son_hata().isEmpty(),
                     qPrintable(dosyali.son_hata()));
        }
        const QString defter = sorgulu(QStringLiteral("/raporlar/cari-hareketler"), d.d.sirket);
        // The whole list is read once before the range size is changed and serves as the
        // reference. The last comparison therefore also shows that the small ranges give the same
        // bytes.
        const QByteArray butun = dosyali.get(defter, d.d.jeton).govde;
        QVERIFY(butun.size() > 2 * 1024 * 1024);   // more than the connection's buffers hold
        // Small ranges mean that many of them are still waiting to be read or written when the
        // client leaves, which is the state the test wants to end.
        QVERIFY(!dosyali.ayar(QJsonObject{{QStringLiteral("liste_parcasi"), 3}}).isEmpty());
        for (int i = 0; i < 4; ++i) {
            // A plain socket is used so that the test can stop in the middle of a reply. It reads
            // what has arrived so far, checks that the status line says 200, and goes.
            QTcpSocket k;
            k.connectToHost(QHostAddress::LocalHost, quint16(dosyali.port()));
            QVERIFY(k.waitForConnected(5000));
            k.write("GET " + defter.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + d.d.jeton.toUtf8() + "\r\n\r\n");
            QVERIFY(k.waitForReadyRead(5000));
            QVERIFY(k.readAll().startsWith("HTTP/1.1 200"));
            // abort() closes the connection at once and drops what has not been read, unlike an
            // orderly close. Four such clients in a row show whether a request left behind keeps a
            // writer or a connection occupied.
            k.abort();
        }
        // The server must answer after the four broken requests, and with the same bytes as before
        // them. A shorter body would mean that state of a broken request had reached the next one.
        QCOMPARE(dosyali.get(defter, d.d.jeton).govde, butun);
    }

    // Every connection that reads a large list maps the pages it read, and the process's
    // memory counts them once per connection: after a burst of large lists at once only the
    // connection given back last keeps its map (the one the pool lends next); the others'
    // are emptied. The start-up's maps (an upgrade reads the whole file) are emptied before
    // the first request. Held replies stand in for lists large enough to take a while.
    void buyuk_okumalarin_haritalari_birikmez()
    {
        QTemporaryDir klasor;
        // The path is kept in a variable because the maps are later looked up by the name of this
        // file.
        const QString dosya = klasor.path() + QStringLiteral("/harita.sqlite");
        SunucuSureci dosyali({QStringLiteral("--db"), dosya});
        QVERIFY2(dosyali.basladi(), qPrintable(dosyali.son_hata()));
        bool tamam = false;
        const Tarihce d = kur(dosyali, &tamam);
        QVERIFY2(tamam, qPrintable(dosyali.son_hata()));
        // Closed and opened again: the history is in the file itself, not in its log, and is
        // read through the maps.
        QCOMPARE(dosyali.durdur(), 0);
        QVERIFY2(dosyali.yeniden_baslat(), qPrintable(dosyali.son_hata()));
        // The resident kilobytes of each map of the database file.
        auto haritalar = [&] {
            QList<int> l;
            QFile f(QStringLiteral("/proc/%1/smaps").arg(dosyali.pid()));
            if (!f.open(QIODevice::ReadOnly))
                return l;
            // The kernel lists the real path of a mapped file, so links in the temporary
            // directory's path are resolved first. The space before it and the match at the end of
            // the line keep out files whose names merely begin the same way, such as the
            // database's log.
            const QByteArray hedef = " " + QFileInfo(dosya).canonicalFilePath().toUtf8();
            bool bizim = false;
            for (const QByteArray& satir : f.readAll().split('\n')) {
                // Header lines hold a colon in the device number and attribute lines one after
                // their name, so a line without a colon is of neither kind and is skipped.
                if (!satir.isEmpty() && !satir.contains(':'))
                    continue;
                // A line with an address range opens a new map, and what follows belongs to it
                // until the next such line. Attribute lines are told apart by the colon followed
                // by a space, as in "Rss:   128 kB". Whether the map is the database's is
                // remembered for the lines below it.
                if (satir.contains('-') && satir.indexOf(' ') > 0 && !satir.startsWith("Rss") && satir.at(0) != ' ' && !satir.contains(": "))
                    bizim = satir.endsWith(hedef);
                else if (bizim && satir.startsWith("Rss:")) {
                    // "Rss:   128 kB" gives 128. The mark is cleared afterwards, so one map adds
                    // one number to the list.
                    l << satir.mid(4).trimmed().split(' ').value(0).toInt();
                    bizim = false;
                }
            }
            return l;
        };
        const QString defter = sorgulu(QStringLiteral("/raporlar/cari-hareketler"), d.d.sirket);
        // The number of rows is taken before replies are held back; the parallel readers must get
        // just as many.
        const int satir = dosyali.get(defter, d.d.jeton).dizi().size();
        QVERIFY(satir > 0);
        // Replies to the account list are held for 400 ms after the handler has run and the
        // connection stays open. The four requests of a round thus overlap and need a database
        // connection each, which a short list would not bring about by itself.
        QVERIFY(!dosyali.ariza_ekle({{QStringLiteral("yol"), QStringLiteral("/raporlar/cari-hareketler")}, {QStringLiteral("yontem"), QStringLiteral("GET")},
                                     {QStringLiteral("tur"), QStringLiteral("isle_sonra_sustur")}, {QStringLiteral("kapat"), false}, {QStringLiteral("ms"), 400},
                                     {QStringLiteral("sayi"), 0}})
                     .isEmpty());
        // The second round shows that the maps do not add up from one burst to the next: the limit
        // checked at the end of a round is the same for both.
        for (int tur = 0; tur < 2; ++tur) {
            std::vector<std::thread> okuyucular;
            // The vector has its full size before the threads start and is not resized while they
            // run. Each thread writes to the element of its own number, so no lock is needed; the
            // number is captured by value, as the loop goes on changing it.
            std::vector<HttpYaniti> yanitlar(4);
            for (int i = 0; i < 4; ++i)
                okuyucular.emplace_back([&, i] {
                    yanitlar[size_t(i)] = http_istegi(dosyali.port(), "GET", defter, QByteArray(), {{"Authorization", "Bearer " + d.d.jeton.toUtf8()}}, 20000);
                });
            // The replies and the maps are looked at after the four threads have ended. Before
            // that an element could still be being written.
            for (auto& o : okuyucular)
                o.join();
            for (const HttpYaniti& y : yanitlar) {
                QCOMPARE(y.durum, 200);
                QCOMPARE(y.dizi().size(), satir);
            }
            // One reading connection's map, and at most the writing connection's (the session's
            // last use is written now and then).
            const QList<int> l = haritalar();
            // The sizes are gathered for the failure message, which then shows how many maps were
            // left and how large each one is.
            QString m;
            for (int x : l)
                m += QString::number(x) + QStringLiteral(" kB; ");
            // The connection given back last, and the writing connection's if it wrote since.
            QVERIFY2(!l.isEmpty() && l.size() <= 2, qPrintable(m));
        }
    }

    // The streamed lists are byte for byte what Qt writes of their own content (keys in name
    // order, as the lists always came), across the pieces they are sent in, with texts of
    // quotes, backslashes, line breaks, control and non-ASCII characters. A sale's row names
    // the lot numbers of its lines once each, in line order, also once the purchase of a lot
    // is deleted and its lines keep only the lot number.
    void akan_listeler_qt_yazimiyla_ve_satis_partileriyle()
    {
        QTemporaryDir klasor;
        SunucuSureci dosyali({QStringLiteral("--db"), klasor.path() + QStringLiteral("/partiler.sqlite")});
        QVERIFY2(dosyali.basladi(), qPrintable(dosyali.son_hata()));
        bool tamam = false;
        const Tarihce d = kur(dosyali, &tamam);
        QVERIFY2(tamam, qPrintable(dosyali.son_hata()));
        // Holds the characters a JSON writer treats in different ways: quotes and backslashes, a
        // line break and a tab, a control character without a short form, letters of two and three
        // bytes and one of four, and a closing tag whose slash has to stay as Qt writes it.
        const QString zor = QStringLiteral("\"Tırnak\" \\ ters; satır\nsonu\tsekme \x01 ğüşİı € 😀 </script>");
        // Three lines from two purchases, in the order A2, A1, A2. The row of the sale must name
        // "P-2, P-1": the first appearance decides the place and the repeat adds nothing. The
        // amounts 80 + 150 + 20 make 250, which the payments of 100 and 150 cover.
        QJsonObject s5 = satis(d, d.akdeniz(), QStringLiteral("2026-03-19"),
                               {satis_satiri(d.id("A2.lot1"), QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("80")),
                                satis_satiri(d.id("A1.lot1"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("150")),
                                satis_satiri(d.id("A2.lot2"), QString(), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("0"), 2)},
                               {odeme(QStringLiteral("pesin"), QStringLiteral("100")), odeme(QStringLiteral("acik_hesap"), QStringLiteral("150"))});
        s5.insert(QStringLiteral("aciklama"), zor);
        s5.insert(QStringLiteral("ref"), QStringLiteral("S5"));
        // The sale gets its creation day from here, so its place in the list does not depend on
        // the moment the test runs.
        s5.insert(QStringLiteral("olusturma_tarihi"), QStringLiteral("2026-03-19"));
        QJsonArray hareketler;
        for (int i = 0; i < 700; ++i) {
            QJsonObject h = hareket(d.d, i % 3 ? QStringLiteral("tahsilat") : QStringLiteral("odeme"), QString::number(10 + i), i % 2 ? d.akdeniz() : QString());
            h.insert(QStringLiteral("tarih"), QStringLiteral("2026-03-%1").arg(1 + i % 20, 2, 10, QLatin1Char('0')));
            // Every fifth movement has no note at all, so null notes and long ones alternate in
            // the stream. The others end in their number, which is why the notes are later
            // recognised by their beginning.
            h.insert(QStringLiteral("aciklama"), i % 5 ? QJsonValue(QStringLiteral("%1 %2").arg(zor).arg(i)) : QJsonValue());
            hareketler.append(h);
        }
        const QJsonObject ek = dosyali.tohum(QJsonObject{{QStringLiteral("satislar"), QJsonArray{s5}}, {QStringLiteral("kasa_hareketleri"), hareketler}});
        QVERIFY2(ek.contains(QStringLiteral("S5")), qPrintable(dosyali.son_hata()));
        const QString s5_id = ek.value(QStringLiteral("S5")).toString();
        // Says which lot numbers the rows of a sale must show, by the sale's id. Its own
        // collection carries the same id and therefore has to show them too.
        const QHash<QString, QString> partiler{{d.id("S1"), QStringLiteral("P-1")}, {d.id("S2"), QStringLiteral("P-2")}, {d.id("S3"), QStringLiteral("P-1")},
                                               {d.id("S4"), QStringLiteral("P-2")}, {s5_id, QStringLiteral("P-2, P-1")}};
        struct Liste {
            const char* ad;
            QString yol;
            QList<QPair<QString, QString>> sorgu;
        };
        const QList<Liste> listeler{
            {"tüm hesap hareketleri", QStringLiteral("/raporlar/cari-hareketler"), {}},
            {"bir müşterinin", QStringLiteral("/raporlar/cari-hareketler"), {{QStringLiteral("business_partner_id"), d.akdeniz()}}},
            {"stok hareketleri", QStringLiteral("/stok/hareketler"), {}},
            {"satış raporu", QStringLiteral("/raporlar/satis-raporu"), {}},
            {"dönemin satış raporu", QStringLiteral("/raporlar/satis-raporu"), {{QStringLiteral("period_id"), d.d.donem}}},
        };
        // The lists are read twice, before and after the purchase behind P-1 is deleted. The
        // expected lot numbers are the same in both rounds, since a line left without its lot
        // keeps the number it was sold under.
        for (const bool silindi : {false, true}) {
            if (silindi)
                QCOMPARE(dosyali.sil(QStringLiteral("/alis-faturalari/") + d.id("A1"), d.d.jeton).durum, 204);
            for (const Liste& l : listeler) {
                const QString ad = QStringLiteral("%1%2").arg(QString::fromUtf8(l.ad), silindi ? QStringLiteral(", alış silindi") : QString());
                QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), d.d.sirket}};
                q << l.sorgu;
                const HttpYaniti y = dosyali.get(yol(l.yol, q), d.d.jeton);
                QVERIFY2(y.durum == 200, qPrintable(ad));
                // The parser's error is asked for, so that a reply broken at the border of two
                // pieces is reported with the reason and not as a mere difference.
                QJsonParseError hata;
                const QJsonDocument belge = QJsonDocument::fromJson(y.govde, &hata);
                QVERIFY2(hata.error == QJsonParseError::NoError, qPrintable(ad + QStringLiteral(": ") + hata.errorString()));
                // Reads the reply and writes it again with Qt. Equal bytes mean the same order of
                // keys, the same escapes and no extra spaces; a key sent twice would be lost in
                // reading and show here as well.
                QCOMPARE(belge.toJson(QJsonDocument::Compact), y.govde);
                if (!l.yol.contains(QLatin1String("cari-hareketler")))
                    continue;
                // The size makes sure that the list went out in several pieces, so the hard texts
                // also fall on their borders.
                QVERIFY2(y.basliklar.value("transfer-encoding") == "chunked" && y.govde.size() > 64 * 1024, qPrintable(ad));
                int satislar = 0, zorlar = 0;
                for (const QJsonValue& v : belge.array()) {
                    const QJsonObject o = v.toObject();
                    const QString kaynak = o.value(QStringLiteral("kaynak_id")).toString();
                    if (partiler.contains(kaynak)) {
                        ++satislar;
                        QVERIFY2(o.value(QStringLiteral("parti_no")).toString() == partiler.value(kaynak),
                                 qPrintable(QStringLiteral("%1: %2 %3").arg(ad, kaynak, o.value(QStringLiteral("parti_no")).toString())));
                    }
                    if (o.value(QStringLiteral("aciklama")).toString().startsWith(zor))
                        ++zorlar;
                }
                // Every sale of the partner has its account row; S5's collection its cash row.
                QVERIFY2(satislar >= (l.sorgu.isEmpty() ? 6 : 4), qPrintable(ad));
                // Of the 700 movements four fifths have the long note, which makes 560. The
                // partner has the 350 with odd numbers, 70 of which are divisible by five and have
                // none, so 280 remain. The sale's own note comes on top, hence "at least".
                QVERIFY2(zorlar >= (l.sorgu.isEmpty() ? 560 : 280), qPrintable(QStringLiteral("%1: %2").arg(ad).arg(zorlar)));
            }
        }
    }

    // A request reads from one connection borrowed for it, in one snapshot that lasts while a
    // streamed list is being sent. Serial requests share that one connection (each of the
    // server's workers opening its own mapped the whole file once per worker: gigabytes of a
    // large history), and a movement written while a ledger is held back after its handler
    // ran is not in that ledger; the next ledger has it.
    void istek_tek_baglantida_tek_anlik_goruntude()
    {
        QTemporaryDir klasor;
        const QString dosya = klasor.path() + QStringLiteral("/anlik.sqlite");
        SunucuSureci dosyali({QStringLiteral("--db"), dosya});
        QVERIFY2(dosyali.basladi(), qPrintable(dosyali.son_hata()));
        bool tamam = false;
        const Tarihce d = kur(dosyali, &tamam);
        QVERIFY2(tamam, qPrintable(dosyali.son_hata()));
        const QString defter = sorgulu(QStringLiteral("/raporlar/cari-hareketler"), d.d.sirket);
        // The server's open handles of the database file itself (one per connection).
        auto baglantilar = [&] {
            // Each open file of the process is a link under /proc, and those that lead to the
            // database file are counted. Comparing the whole resolved path leaves out the log and
            // other files beside it. QDir::System is asked for as well, because links to things
            // that are not files are listed under it.
            int n = 0;
            const QString hedef = QFileInfo(dosya).canonicalFilePath();
            for (const QFileInfo& f : QDir(QStringLiteral("/proc/%1/fd").arg(dosyali.pid())).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
                if (f.symLinkTarget() == hedef)
                    ++n;
            return n;
        };
        // The number differs with what the start has left open, so it is measured and not assumed.
        // What matters is how much it grows.
        const int once = baglantilar();
        QVERIFY(once >= 1);
        const int satir = dosyali.get(defter, d.d.jeton).dizi().size();
        QVERIFY(satir > 0);
        // Forty requests, one after the other, take turns between the streamed list and a small
        // one. If a connection were opened for each worker, the count would climb by several here.
        for (int i = 0; i < 40; ++i) {
            const HttpYaniti y = dosyali.get(i % 2 ? defter : sorgulu(QStringLiteral("/tanimlar/cariler"), d.d.sirket), d.d.jeton);
            QCOMPARE(y.durum, 200);
        }
        // The writing connection and the start-up's, and the one the requests took in turn.
        QVERIFY2(baglantilar() <= once + 1, qPrintable(QStringLiteral("%1 -> %2").arg(once).arg(baglantilar())));

        QVERIFY(!dosyali.ariza_ekle({{QStringLiteral("yol"), QStringLiteral("/raporlar/cari-hareketler")}, {QStringLiteral("yontem"), QStringLiteral("GET")},
                                     {QStringLiteral("tur"), QStringLiteral("isle_sonra_sustur")}, {QStringLiteral("kapat"), false}, {QStringLiteral("ms"), 1500}})
                     .isEmpty());
        // The log is emptied so that the wait below sees the request now being sent, and not one
        // of the earlier reads of the same list.
        QVERIFY(dosyali.istekleri_temizle());
        HttpYaniti tutulan;
        // The held request runs in a thread of its own, because the movement has to be written
        // while that request is still unanswered.
        std::thread okuyucu([&] {
            tutulan = http_istegi(dosyali.port(), "GET", defter, QByteArray(), {{"Authorization", "Bearer " + d.d.jeton.toUtf8()}}, 20000);
        });
        // The ledger's handler has run once its request is in the log (the reply is held).
        QElapsedTimer t;
        // In the rest of this function t is the timer and hides the inherited t, which is why ids
        // and token come from d. The wait polls every 10 ms and gives up after 10 seconds, so a
        // request that does not arrive makes the test fail later instead of hanging.
        t.start();
        while (dosyali.istekler(QStringLiteral("GET"), QStringLiteral("/raporlar/cari-hareketler")).isEmpty() && t.elapsed() < 10000)
            QThread::msleep(10);
        const HttpYaniti yeni = dosyali.post(QStringLiteral("/kasa/hareketler"), hareket(d.d, QStringLiteral("tahsilat"), QStringLiteral("7.77")), d.d.jeton);
        // The thread is joined before the first check. A failed check returns from the function,
        // and destroying a thread that has not been joined would end the whole test program.
        okuyucu.join();
        QCOMPARE(yeni.durum, 201);
        const QString id = yeni.nesne().value(QStringLiteral("id")).toString();
        QCOMPARE(tutulan.durum, 200);
        // Looks for the new movement by its id. The number of rows alone would not tell whether
        // the new one is there in place of another.
        auto var = [&](const QJsonArray& l) {
            for (const QJsonValue& v : l)
                if (v.toObject().value(QStringLiteral("kaynak_id")).toString() == id)
                    return true;
            return false;
        };
        QCOMPARE(tutulan.dizi().size(), satir);
        QVERIFY(!var(tutulan.dizi()));
        // The hold is taken off so that the next list is answered at once. That one has a row more
        // than before, the movement written in between.
        QVERIFY(dosyali.arizalari_temizle());
        const QJsonArray sonra = dosyali.get(defter, d.d.jeton).dizi();
        QCOMPARE(sonra.size(), satir + 1);
        QVERIFY(var(sonra));
    }

    // The lot report is written while it is sent (its sales lines one by one): for every
    // filter its bytes are what Qt writes of the same content (keys in name order), and a
    // single purchase's report through the lot filter is byte for byte the report the
    // purchase gives whole.
    void parti_detay_akan_qt_yazimiyla_ayni()
    {
        QTemporaryDir klasor;
        SunucuSureci dosyali({QStringLiteral("--db"), klasor.path() + QStringLiteral("/parti.sqlite")});
        QVERIFY2(dosyali.basladi(), qPrintable(dosyali.son_hata()));
        bool tamam = false;
        const Tarihce d = kur(dosyali, &tamam);
        QVERIFY2(tamam, qPrintable(dosyali.son_hata()));
        struct Durum {
            const char* ad;
            QList<QPair<QString, QString>> sorgu;
            QString alis;   // the purchase whose own report it must equal, if any
            int satis;      // sales lines expected, at least
        };
        // For P-1, P-2 and the supplier the filter leaves exactly one purchase, so the streamed
        // report can be compared with the purchase's own. The supplier has just A1 in this
        // history. The first two cases cover several purchases and have no such counterpart.
        const QList<Durum> durumlar{
            {"tüm partiler", {}, {}, 3},
            {"dönem", {{QStringLiteral("period_id"), d.d.donem}}, {}, 3},
            {"P-1", {{QStringLiteral("parti_no"), QStringLiteral("P-1")}}, d.id("A1"), 2},
            {"P-2", {{QStringLiteral("parti_no"), QStringLiteral("P-2")}}, d.id("A2"), 1},
            {"tedarikçi", {{QStringLiteral("business_partner_id"), d.yilmaz()}}, d.id("A1"), 2},
            {"bilinmeyen parti", {{QStringLiteral("parti_no"), QStringLiteral("YOK-1")}}, {}, 0},
        };
        for (const Durum& x : durumlar) {
            QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), d.d.sirket}};
            q << x.sorgu;
            const HttpYaniti akan = dosyali.get(yol(QStringLiteral("/raporlar/parti-detay"), q), d.d.jeton);
            QVERIFY2(akan.durum == 200, x.ad);
            QVERIFY2(akan.basliklar.value("transfer-encoding") == "chunked", x.ad);
            const QJsonDocument belge = QJsonDocument::fromJson(akan.govde);
            QVERIFY2(belge.isObject(), x.ad);
            // Compared as bytes with what Qt writes of the parsed reply, which needs the keys in
            // name order. The streaming code writes its keys by hand, so a field added in the
            // wrong place is found here.
            QCOMPARE(belge.toJson(QJsonDocument::Compact), akan.govde);
            QVERIFY2(belge.object().value(QStringLiteral("satislar")).toArray().size() >= x.satis, x.ad);
            // "At least 0" holds for any list, so an unknown lot number needs a check of its own
            // that no sale is reported.
            if (x.satis == 0)
                QVERIFY2(belge.object().value(QStringLiteral("satislar")).toArray().isEmpty(), x.ad);
            if (!x.alis.isEmpty()) {
                // This reply is written whole and the other one in pieces. Both carry the same
                // report, so their bodies must not differ in a single byte.
                const HttpYaniti butun = dosyali.get(QStringLiteral("/alis-faturalari/%1/parti-detay").arg(x.alis), d.d.jeton);
                QVERIFY2(butun.durum == 200 && !butun.basliklar.contains("transfer-encoding"), x.ad);
                QCOMPARE(akan.govde, butun.govde);
            }
        }
    }

    // The lot report's sales lines come in date order, then the sales' serial, then their
    // line order, whatever order the sales were written in; a sale counts once however many
    // of its lines draw from the report's lots; a voucher of a sale without a description is
    // named by its items and spread over the purchases the sale drew from by line amounts.
    void parti_detay_satislari_tarih_ve_seri_sirasinda()
    {
        const QString a1 = t.id("A1.lot1"), a2 = t.id("A2.lot1"), a2b = t.id("A2.lot2");
        QVERIFY(!a1.isEmpty() && !a2.isEmpty() && !a2b.isEmpty());
        // Adds the name under which the seeding answers with the entry's id and by which other
        // entries of the same request can point to it.
        auto r = [](const char* ad, QJsonObject o) {
            o.insert(QStringLiteral("ref"), QString::fromLatin1(ad));
            return o;
        };
        // Written after the others: one sale dated before all of them, drawing from both
        // purchases in two lines each, and one on the last day.
        const QJsonObject erken = satis(t, t.akdeniz(), QStringLiteral("2026-03-05"),
                                        {satis_satiri(a2, QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("80")),
                                         satis_satiri(a1, QStringLiteral("20"), QStringLiteral("15"), QStringLiteral("300")),
                                         satis_satiri(a1, QStringLiteral("5"), QStringLiteral("15"), QStringLiteral("75"))},
                                        {odeme(QStringLiteral("pesin"), QStringLiteral("455"))});
        // This line is sold by the piece, 3 × 10 = 30, and has no weight. It appears in the list
        // with "-", which later identifies it as the last one.
        const QJsonObject son = satis(t, t.ozdemir(), QStringLiteral("2026-03-18"), {satis_satiri(a2b, QString(), QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("0"), 3)},
                                      {odeme(QStringLiteral("pesin"), QStringLiteral("30"))});
        // The second line costs nothing but has a name, so the voucher's name must be put together
        // from both: "Hamaliye, Soğuk hava". The 91.00 can be divided evenly between the
        // purchases, which keeps rounding out of this test.
        QJsonObject fis = masraf(t, QStringLiteral("2026-03-05"), QStringLiteral("kasa"),
                                 {masraf_satiri(QStringLiteral("Hamaliye"), QStringLiteral("1"), QStringLiteral("91"), QStringLiteral("0")),
                                  masraf_satiri(QStringLiteral("Soğuk hava"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"))});
        // The sale is named by its "ref" because it is created in the same request and has no id
        // yet.
        fis.insert(QStringLiteral("sales_invoice_id"), ref("E"));
        const QJsonObject yeni = s->tohum(QJsonObject{{QStringLiteral("satislar"), QJsonArray{r("E", erken), r("L", son)}},
                                                      {QStringLiteral("masraf_fisleri"), QJsonArray{r("MF", fis)}}});
        QVERIFY2(yeni.contains(QStringLiteral("E")) && yeni.contains(QStringLiteral("L")) && yeni.contains(QStringLiteral("MF")), qPrintable(s->son_hata()));

        const QJsonObject rapor = s->get(yol(QStringLiteral("/raporlar/parti-detay"), {{QStringLiteral("company_id"), t.d.sirket}}), t.d.jeton).nesne();
        const QJsonArray satislar = rapor.value(QStringLiteral("satislar")).toArray();
        // Date, partner, kilograms of every line in the order given.
        QStringList sira;
        // The partner's title is cut at its first word to keep the lines short. A missing weight
        // becomes "-", so lines sold by the piece can be told from those in kilograms.
        for (const QJsonValue& v : satislar) {
            const QJsonObject o = v.toObject();
            sira << o.value(QStringLiteral("tarih")).toString() + QLatin1Char(' ') + o.value(QStringLiteral("cari_unvan")).toString().section(QLatin1Char(' '), 0, 0)
                        + QLatin1Char(' ') + (o.value(QStringLiteral("net_kilo")).isNull() ? QStringLiteral("-") : o.value(QStringLiteral("net_kilo")).toString());
        }
        const QString akdeniz = sira.value(0).section(QLatin1Char(' '), 1, 1);
        // Nine lines: five of the history's four sales, three of the early sale and one of the
        // late one.
        QCOMPARE(sira.size(), 9);
        // The early sale first, its lines in their own order; the two sales of the last day
        // in the order they were written.
        QCOMPARE(sira.mid(0, 3), (QStringList{QStringLiteral("2026-03-05 %1 10.000").arg(akdeniz), QStringLiteral("2026-03-05 %1 20.000").arg(akdeniz),
                                              QStringLiteral("2026-03-05 %1 5.000").arg(akdeniz)}));
        QStringList tarihler;
        for (const QString& x : sira)
            tarihler << x.left(10);
        // The dates are sorted as text, which for this form is the order of time, and compared
        // with the order received. The sort works on a copy, so the original order is still there
        // to compare.
        QStringList sirali = tarihler;
        std::stable_sort(sirali.begin(), sirali.end());
        QCOMPARE(tarihler, sirali);
        // The line without a weight belongs to the sale of the last day that was written last, so
        // it has to close the list, after the history's sale of the same day.
        QVERIFY2(sira.last().endsWith(QLatin1String(" -")), qPrintable(sira.join(QLatin1String(" | "))));
        // S1..S4 and the two new ones.
        QCOMPARE(rapor.value(QStringLiteral("ozet")).toObject().value(QStringLiteral("satis_adedi")).toInt(), 6);
        // The voucher of 91: 10 × 8 = 80 of its sale drew from A2, 375 from A1, shared 16 / 75,
        // each under the purchase it falls to (A1's first, as the purchases come).
        auto paylar = [](const QJsonObject& rapor) {
            // Collects the shares of the voucher by its joined name, in the order of the reply.
            // That order is part of the check.
            QStringList l;
            for (const QJsonValue& v : rapor.value(QStringLiteral("ek_masraf_dokumu")).toArray())
                if (v.toObject().value(QStringLiteral("ad")).toString() == QStringLiteral("Hamaliye, Soğuk hava"))
                    l << v.toObject().value(QStringLiteral("tutar")).toString();
            return l;
        };
        // The lines of the sale add up to 80 + 300 + 75 = 455. Of 91 the first purchase gets 91 ×
        // 375 / 455 = 75 and the second 91 × 80 / 455 = 16.
        QCOMPARE(paylar(rapor), (QStringList{QStringLiteral("75.00"), QStringLiteral("16.00")}));
        const QJsonObject yalniz_a2 =
            s->get(yol(QStringLiteral("/raporlar/parti-detay"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("parti_no"), QStringLiteral("P-2")}}), t.d.jeton).nesne();
        // Asked for one lot number, the report shows that purchase's share and not the whole 91.
        // The division still counts the lines of the other purchase, though that one is outside
        // the filter.
        QCOMPARE(paylar(yalniz_a2), QStringList{QStringLiteral("16.00")});
    }

    // A collection of a payment type of the business's list is described by the item's label,
    // which a user reads; a row stored with the bare code (as older versions did) is shown so
    // too once the list has the item.
    void tahsilat_aciklamasi_etiketle()
    {
        // The sale and its collection share the source id. The sale's row is a debit with a credit
        // of "0.00", so the credit tells the collection's row apart. "<yok>" stands for not found
        // and cannot be taken for a description.
        auto aciklama = [&](const QString& kaynak) {
            for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/raporlar/cari-hareketler"), t.d.sirket), t.d.jeton).dizi())
                if (v.toObject().value(QStringLiteral("kaynak_id")).toString() == kaynak && v.toObject().value(QStringLiteral("alacak")).toString() != QLatin1String("0.00"))
                    return v.toObject().value(QStringLiteral("aciklama")).toString();
            return QStringLiteral("<yok>");
        };
        // "kart" of the history is no item of the list: its code is all there is.
        QCOMPARE(aciklama(t.id("S2")), QStringLiteral("kart ile ödeme"));
        auto oge = [&](const QString& etiket) {
            const HttpYaniti y = s->post(QStringLiteral("/tanimlar/listeler"),
                                         QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("liste_kodu"), QStringLiteral("odeme_tipi")},
                                                     {QStringLiteral("etiket"), etiket}},
                                         t.d.jeton);
            return y.nesne().value(QStringLiteral("deger")).toString();
        };
        // The server derives the code from the label. "Kart" gives just the code the older sale
        // already has, so that row takes on the label though the sale itself is not touched.
        QCOMPARE(oge(QStringLiteral("Kart")), QStringLiteral("kart"));
        QCOMPARE(aciklama(t.id("S2")), QStringLiteral("Kart ile ödeme"));
        // The code of this item carries a number at its end and cannot be worked out from the
        // label by simple rules. The sale below is therefore posted with the code the server
        // returned.
        const QString kredi = oge(QStringLiteral("Kredi kartı"));
        QCOMPARE(kredi, QStringLiteral("kredi_karti_2"));
        const HttpYaniti y = s->post(QStringLiteral("/satis-faturalari"),
                                     satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A1.lot1"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("20"))},
                                           {odeme(kredi, QStringLiteral("20"))}),
                                     t.d.jeton);
        QCOMPARE(y.durum, 201);
        const QString satis_id = y.nesne().value(QStringLiteral("id")).toString();
        QCOMPARE(aciklama(satis_id), QStringLiteral("Kredi kartı ile ödeme"));
        // The statement is checked next to the account list, because both describe the same
        // collection and a user would see two different names if one of them showed the code.
        QStringList ekstrede;
        for (const QJsonValue& v : ekstre(t.akdeniz()))
            ekstrede << v.toObject().value(QStringLiteral("aciklama")).toString();
        QVERIFY2(ekstrede.contains(QStringLiteral("Kredi kartı ile ödeme")), qPrintable(ekstrede.join(QLatin1Char('|'))));
    }

    // The day's sales, their payments, the cash in and out and what was deleted.
    void gun_sonu_raporu()
    {
        // The figures before the test adds its own: two sales of 1616.00 together, paid in cash.
        // The cash desk took in 1616 and paid out 5000, so its net is −3384.00.
        QJsonObject g = gun_sonu().value(QStringLiteral("ozet")).toObject();
        QCOMPARE(g.value(QStringLiteral("fis_sayisi")).toInt(), 2);
        QCOMPARE(g.value(QStringLiteral("ciro")).toString(), QStringLiteral("1616.00"));
        QCOMPARE(g.value(QStringLiteral("odeme_kirilimi")).toObject(), (QJsonObject{{QStringLiteral("pesin"), QStringLiteral("1616.00")}}));
        QCOMPARE(g.value(QStringLiteral("kasa_net")).toString(), QStringLiteral("-3384.00"));
        // A card sale split with cash, a hand-made payment, a purchase saved and deleted.
        QCOMPARE(s->post(QStringLiteral("/satis-faturalari"),
                         satis(t, t.ozdemir(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A2.lot1"), QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("300"))},
                               {odeme(QStringLiteral("kart"), QStringLiteral("200")), odeme(QStringLiteral("pesin"), QStringLiteral("100"))}),
                         t.d.jeton)
                     .durum,
                 201);
        // A movement without a partner. Its date is set to the day of the report, as the report
        // gathers movements by date.
        QJsonObject k = hareket(t.d, QStringLiteral("odeme"), QStringLiteral("50"));
        k.insert(QStringLiteral("tarih"), QStringLiteral("2026-03-18"));
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), k, t.d.jeton).durum, 201);
        const HttpYaniti a = s->post(QStringLiteral("/alis-faturalari"),
                                     alis(t, t.yilmaz(), QStringLiteral("P-9"), QStringLiteral("2026-03-18"), QStringLiteral("sermaye"),
                                          {alis_satiri(t.salatalik(), t.d.depo, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("100"))}),
                                     t.d.jeton);
        QCOMPARE(a.durum, 201);
        // The purchase counts while it exists: 100.00 here. After the deletion below, the number
        // of purchases is 0 and the document is listed among the deleted ones.
        QCOMPARE(gun_sonu().value(QStringLiteral("ozet")).toObject().value(QStringLiteral("alis_toplami")).toString(), QStringLiteral("100.00"));
        QCOMPARE(s->sil(QStringLiteral("/alis-faturalari/") + a.nesne().value(QStringLiteral("id")).toString(), t.d.jeton).durum, 204);
        const QJsonObject r = gun_sonu(QStringLiteral("2026-03-18"));
        g = r.value(QStringLiteral("ozet")).toObject();
        QCOMPARE(r.value(QStringLiteral("tarih")).toString(), QStringLiteral("2026-03-18"));
        QCOMPARE(r.value(QStringLiteral("para_birimi")).toString(), QStringLiteral("TRY"));
        // The new sale makes three slips and three lines. Its 30 kg bring the day to 180.000 and
        // its 300.00 the turnover to 1916.00.
        QCOMPARE(g.value(QStringLiteral("fis_sayisi")).toInt(), 3);
        QCOMPARE(g.value(QStringLiteral("kalem_sayisi")).toInt(), 3);
        QCOMPARE(g.value(QStringLiteral("toplam_kg")).toString(), QStringLiteral("180.000"));
        QCOMPARE(g.value(QStringLiteral("ciro")).toString(), QStringLiteral("1916.00"));
        // A sale paid in two ways is split between its codes: 100 goes to cash, 1616 + 100 = 1716,
        // and 200 to the card. The line below checks that the parts add up to the turnover, so no
        // part of a split is lost or counted twice.
        QCOMPARE(g.value(QStringLiteral("odeme_kirilimi")).toObject(), (QJsonObject{{QStringLiteral("pesin"), QStringLiteral("1716.00")}, {QStringLiteral("kart"), QStringLiteral("200.00")}}));
        QCOMPARE(toplam(g.value(QStringLiteral("odeme_kirilimi")).toObject()), g.value(QStringLiteral("ciro")).toString());
        // Only cash moves the desk's figures: collected are 1716.00 without the 200.00 by card,
        // paid out are 5000 + 50 = 5050.00, and the net is 1716 − 5050 = −3334.00.
        QCOMPARE(g.value(QStringLiteral("tahsilat_toplami")).toString(), QStringLiteral("1716.00"));
        QCOMPARE(g.value(QStringLiteral("odeme_toplami")).toString(), QStringLiteral("5050.00"));
        QCOMPARE(g.value(QStringLiteral("kasa_net")).toString(), QStringLiteral("-3334.00"));
        QCOMPARE(g.value(QStringLiteral("alis_sayisi")).toInt(), 0);
        QCOMPARE(g.value(QStringLiteral("silinen_sayisi")).toInt(), 1);
        QCOMPARE(g.value(QStringLiteral("silinen_alis")).toInt(), 1);
        QCOMPARE(g.value(QStringLiteral("silinen_satis")).toInt(), 0);
        const QJsonObject silinen = r.value(QStringLiteral("silinenler")).toArray().at(0).toObject();
        QCOMPARE(silinen.value(QStringLiteral("tur")).toString(), QStringLiteral("Alış"));
        // The summary has to name the document by itself, with lot number, partner and amount,
        // since the purchase can no longer be opened. The amount is written for the reader, with a
        // comma.
        QCOMPARE(silinen.value(QStringLiteral("ozet")).toString(), QStringLiteral("Parti P-9 · Yılmaz Tarım Ürünleri · 100,00 TRY"));
        QCOMPARE(silinen.value(QStringLiteral("kullanici")).toString(), QStringLiteral("Demo Yönetici"));
        const QJsonArray satirlar = r.value(QStringLiteral("satirlar")).toArray();
        QCOMPARE(satirlar.at(0).toObject().value(QStringLiteral("fis_no")).toString(), QStringLiteral("DM2026-3"));
        // A line sold by weight alone reports 0 boxes. The line after it belongs to the sale with
        // two kinds of payment, which is shown as "karma" instead of one of its codes.
        QCOMPARE(satirlar.at(1).toObject().value(QStringLiteral("koli")).toInt(), 0);
        QCOMPARE(satirlar.at(2).toObject().value(QStringLiteral("odeme_tipi")).toString(), QStringLiteral("karma"));
        // Four movements: 1616 and 100 collected, 5000 and 50 paid. The card part of the split
        // sale makes no cash movement.
        QCOMPARE(r.value(QStringLiteral("kasa_hareketleri")).toArray().size(), 4);
        // A day of sales only in the past.
        QCOMPARE(gun_sonu(QStringLiteral("2026-03-10")).value(QStringLiteral("ozet")).toObject().value(QStringLiteral("odeme_kirilimi")).toObject(),
                 (QJsonObject{{QStringLiteral("pesin"), QStringLiteral("1000.00")}, {QStringLiteral("acik_hesap"), QStringLiteral("3545.00")}}));
        // A date in the form people write is refused with 422. Were it ignored, the report of the
        // current day would come back and look like the one asked for.
        const HttpYaniti h = s->get(yol(QStringLiteral("/raporlar/gun-sonu"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("tarih"), QStringLiteral("18.03.2026")}}), t.d.jeton);
        QCOMPARE(h.durum, 422);
        QCOMPARE(h.detay(), QStringLiteral("Tarih geçersiz."));
    }

    // The day's lines come sale by sale in the order the sales were made, each sale's lines by
    // position, whatever their lots; a line whose purchase was deleted keeps the number it was
    // sold under.
    void gun_sonu_satir_sirasi()
    {
        const QString gun = QStringLiteral("2026-03-26");
        // Each inner list is a sale, each pair a lot and its kilograms. The lots alternate and the
        // weights do not rise evenly, so neither an order by lot nor one by weight could pass for
        // the order of the lines.
        const QList<QList<QPair<QByteArray, int>>> satislar{
            {{"A2.lot1", 3}, {"A1.lot1", 1}, {"A2.lot1", 2}}, {{"A1.lot1", 5}}, {{"A2.lot1", 7}, {"A1.lot1", 4}, {"A1.lot1", 6}, {"A2.lot1", 8}}};
        QStringList beklenen;
        for (const auto& satirlar : satislar) {
            QJsonArray kalemler;
            int toplam_ = 0;
            for (const auto& [lot, kilo] : satirlar) {
                // The price is 10 throughout, so 3 kg make 30. The total is added up alongside,
                // because the payment of the sale has to equal its lines.
                kalemler.append(satis_satiri(t.id(lot.constData()), QString::number(kilo), QStringLiteral("10"), QString::number(kilo * 10)));
                toplam_ += kilo * 10;
            }
            const HttpYaniti y = s->post(QStringLiteral("/satis-faturalari"),
                                         satis(t, t.ozdemir(), gun, kalemler, {odeme(QStringLiteral("pesin"), QString::number(toplam_))}), t.d.jeton);
            QVERIFY2(y.durum == 201, y.govde.constData());
            const QString fis = y.nesne().value(QStringLiteral("fis_no")).toString();
            QVERIFY(!fis.isEmpty());
            // The slip number is known once the server has answered, so the expected lines are
            // written after each post. The first sale gives "P-2 Portakal 3.000", "P-1 Domates
            // 1.000", "P-2 Portakal 2.000", each behind its number.
            for (const auto& [lot, kilo] : satirlar)
                beklenen << QStringLiteral("%1 %2 %3.000").arg(fis, lot.startsWith("A1") ? QStringLiteral("P-1 Domates") : QStringLiteral("P-2 Portakal")).arg(kilo);
        }
        auto satirlar = [&] {
            QStringList l;
            for (const QJsonValue& v : gun_sonu(gun).value(QStringLiteral("satirlar")).toArray()) {
                const QJsonObject o = v.toObject();
                l << QStringLiteral("%1 %2 %3 %4").arg(o.value(QStringLiteral("fis_no")).toString(), o.value(QStringLiteral("parti_no")).toString(),
                                                      o.value(QStringLiteral("stok_adi")).toString(), o.value(QStringLiteral("net_kilo")).toString());
            }
            return l;
        };
        QCOMPARE(satirlar(), beklenen);
        // The purchase behind half of the lines is deleted, and the same list is expected again:
        // lot number, product name and position are to stay as they were. The line count, 3 + 1 +
        // 4 = 8, must not shrink either.
        QCOMPARE(s->sil(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton).durum, 204);
        QCOMPARE(satirlar(), beklenen);
        QCOMPARE(gun_sonu(gun).value(QStringLiteral("ozet")).toObject().value(QStringLiteral("kalem_sayisi")).toInt(), int(beklenen.size()));
    }

    // A line shows the number its lot's purchase has now: after a rename, after the sale's
    // undo (its stored row is older than the rename), while orphaned, and once bound again.
    void gun_sonu_parti_no_alisi_izler()
    {
        const QString gun = QStringLiteral("2026-03-27");
        // An update sends the whole purchase, so the lines of A1 are repeated unchanged: 10000 at
        // 1 % and 500 at 20 % tax, together 10700. What differs between two calls of adlandir() is
        // the lot number.
        const QJsonArray a1{alis_satiri(t.domates(), t.d.depo, QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("10000"), QStringLiteral("1")),
                            alis_satiri(t.nakliye(), QJsonValue(), QString(), QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("20"), 1)};
        auto adlandir = [&](const QString& parti) {
            const HttpYaniti y = s->istek("PUT", QStringLiteral("/alis-faturalari/") + t.id("A1"),
                                          alis(t, t.yilmaz(), parti, QStringLiteral("2026-03-02"), QStringLiteral("sermaye"), a1), t.d.jeton);
            // Success gives an empty text and a refusal the reply's body, so comparing with an
            // empty text shows the server's reason when it fails.
            return y.durum == 200 ? QString() : QString::fromUtf8(y.govde);
        };
        auto parti_nolari = [&] {
            QStringList l;
            for (const QJsonValue& v : gun_sonu(gun).value(QStringLiteral("satirlar")).toArray())
                l << v.toObject().value(QStringLiteral("parti_no")).toString(QStringLiteral("(yok)"));
            return l;
        };
        auto geri_al = [&](const QString& varlik) {
            // Takes the first entry among the deletions of that kind of document. This test
            // deletes one sale and one purchase, so asking by kind is enough to meet the right
            // one.
            const QJsonArray l =
                s->get(yol(QStringLiteral("/loglar"), {{QStringLiteral("islem"), QStringLiteral("silme")}, {QStringLiteral("varlik"), varlik}}), t.d.jeton).dizi();
            return s->post(QStringLiteral("/loglar/") + l.at(0).toObject().value(QStringLiteral("id")).toString() + QStringLiteral("/geri-al"),
                           QJsonValue(QJsonValue::Undefined), t.d.jeton)
                .durum;
        };
        // Two lines from two purchases. The second one, P-2, is not renamed and has to stay the
        // same through all the steps below.
        const HttpYaniti y = s->post(QStringLiteral("/satis-faturalari"),
                                     satis(t, t.ozdemir(), gun,
                                           {satis_satiri(t.id("A1.lot1"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20")),
                                            satis_satiri(t.id("A2.lot1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"))},
                                           {odeme(QStringLiteral("pesin"), QStringLiteral("30"))}),
                                     t.d.jeton);
        QVERIFY2(y.durum == 201, y.govde.constData());
        const QString satis_id = y.nesne().value(QStringLiteral("id")).toString();
        QCOMPARE(parti_nolari(), (QStringList{"P-1", "P-2"}));

        QCOMPARE(adlandir(QStringLiteral("P-9")), QString());
        QCOMPARE(parti_nolari(), (QStringList{"P-9", "P-2"}));

        // The sale is deleted while its lot is called P-9, and the purchase gets its old name back
        // before the undo. The restored sale must show P-1, so the number comes from the purchase
        // and not from the row kept at the deletion.
        QCOMPARE(s->sil(QStringLiteral("/satis-faturalari/") + satis_id, t.d.jeton).durum, 204);
        QCOMPARE(adlandir(QStringLiteral("P-1")), QString());
        QCOMPARE(geri_al(QStringLiteral("satis_faturasi")), 201);
        QCOMPARE(parti_nolari(), (QStringList{"P-1", "P-2"}));

        QCOMPARE(s->sil(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton).durum, 204);
        QCOMPARE(parti_nolari(), (QStringList{"P-1", "P-2"}));   // orphaned, the number kept
        QCOMPARE(geri_al(QStringLiteral("alis_faturasi")), 201);
        // The undo of the purchase has to bind the sale's line to its lot again. If it stayed
        // without one, the number would look right for the moment but would not follow the next
        // rename.
        QCOMPARE(s->get(QStringLiteral("/satis-faturalari/") + satis_id, t.d.jeton).nesne().value(QStringLiteral("oksuz_satir_var")).toBool(), false);
        QCOMPARE(adlandir(QStringLiteral("P-7")), QString());
        QCOMPARE(parti_nolari(), (QStringList{"P-7", "P-2"}));   // bound again: it follows the purchase
    }

    // What lies between the day's line amounts and its turnover comes as figures of their
    // own: the sales' invoice discounts, their taxes, and what converting a foreign sale's net
    // into the base currency adds; the lines less the discounts plus the taxes and the
    // conversion are the turnover exactly.
    void gun_sonu_fark_kalemleri_data()
    {
        // Per sale "discount;currency;rate;amount@rate,amount@rate..."; then the expected
        // discounts, taxes, conversion and turnover.
        QTest::addColumn<QStringList>("satislar");
        QTest::addColumn<QStringList>("beklenen");
        // Without discount, tax or a foreign currency the lines are the turnover: 100 + 50 =
        // 150.00, and the three figures in between are zero.
        QTest::newRow("farksız") << QStringList{"0;TRY;;100@0,50@0"} << QStringList{"0.00", "0.00", "0.00", "150.00"};
        // The discount is taken off before the tax: 150 − 10 = 140, of which 1 % is 1.40. The
        // second sale adds 10 % of 20, so the taxes are 3.40 and the turnover is 170 − 10 + 3.40 =
        // 163.40.
        QTest::newRow("indirim ve vergi") << QStringList{"10;TRY;;100@1,50@1", "0;TRY;;20@10"} << QStringList{"10.00", "3.40", "0.00", "163.40"};
        // The discount of 1 falls on both lines by amount: the taxed 10 becomes 9.33 and its tax
        // 0.93. The sale's net is 14.93, at 35.5 it is 530.02, so the conversion adds 515.09. With
        // the 40 of the first sale the turnover is 570.02.
        QTest::newRow("döviz satışı") << QStringList{"0;TRY;;40@0", "1;EUR;35.5;10@10,5@0"} << QStringList{"1.00", "0.93", "515.09", "570.02"};
    }

    void gun_sonu_fark_kalemleri()
    {
        QFETCH(QStringList, satislar);
        QFETCH(QStringList, beklenen);
        const QString gun = QStringLiteral("2026-03-24");
        for (const QString& tanim : satislar) {
            // The parts are the discount, the currency, the rate and the lines. The third part is
            // empty for a sale in the base currency, but its semicolon has to be there, since the
            // lines are read from the fourth place.
            const QStringList p = tanim.split(u';');
            QJsonArray kalemler;
            // A line weighs 1 kg, so its price and its amount are the same number, the part before
            // "@". What follows is the tax rate.
            for (const QString& k : p.at(3).split(u','))
                kalemler.append(satis_satiri(t.id("A1.lot1"), QStringLiteral("1"), k.section(u'@', 0, 0), k.section(u'@', 0, 0), k.section(u'@', 1)));
            // No split of payments is given, since the day's payments are not looked at here. The
            // lot is the same for the lines, which sell a few kilograms of it in total.
            QJsonObject g = satis(t, t.ozdemir(), gun, kalemler, {}, p.at(0));
            g.insert(QStringLiteral("para_birimi"), p.at(1));
            // The rate goes along just with a sale in a foreign currency.
            if (!p.at(2).isEmpty())
                g.insert(QStringLiteral("kur_degeri"), p.at(2));
            const HttpYaniti y = s->post(QStringLiteral("/satis-faturalari"), g, t.d.jeton);
            QVERIFY2(y.durum == 201, y.govde.constData());
        }
        const QJsonObject r = gun_sonu(gun);
        const QJsonObject o = r.value(QStringLiteral("ozet")).toObject();
        QCOMPARE((QStringList{o.value(QStringLiteral("fatura_indirimi")).toString(), o.value(QStringLiteral("vergi_toplami")).toString(),
                              o.value(QStringLiteral("cevrim_farki")).toString(), o.value(QStringLiteral("ciro")).toString()}),
                 beklenen);
        // Adds up the line amounts as the reply gives them and applies the three figures. For the
        // foreign sale: 55 − 1 + 0.93 + 515.09 = 570.02. The lines are in their own sale's
        // currency, which is why the conversion has to be a figure by itself.
        Ondalik toplam_;
        for (const QJsonValue& v : r.value(QStringLiteral("satirlar")).toArray())
            toplam_ += *Ondalik::oku(v.toObject().value(QStringLiteral("tutar")).toString());
        toplam_ = toplam_ - *Ondalik::oku(beklenen.at(0)) + *Ondalik::oku(beklenen.at(1)) + *Ondalik::oku(beklenen.at(2));
        QCOMPARE(toplam_.yuvarla(2).metin(), o.value(QStringLiteral("ciro")).toString());
    }

    // The payment breakdown keeps its codes in the order the day's sales first used them,
    // in the reply's text itself (a JSON object of Qt would sort them).
    void gun_sonu_kirilim_sirasi_data()
    {
        QTest::addColumn<QList<QStringList>>("satislar");   // per sale: its split's codes, in order
        QTest::addColumn<QStringList>("sira");
        // The codes are given in an order that is not alphabetical. Sorted by name, "acik_hesap"
        // would come first, so a reply that sorts them fails this row.
        QTest::newRow("sırasız kodlar") << QList<QStringList>{{"kart"}, {"pesin"}, {"acik_hesap"}} << QStringList{"kart", "pesin", "acik_hesap"};
        QTest::newRow("bir satışın bölünmesi") << QList<QStringList>{{"pesin", "kart"}, {"acik_hesap"}} << QStringList{"pesin", "kart", "acik_hesap"};
        QTest::newRow("yeniden görülen kod yerinde kalır")
            << QList<QStringList>{{"veresiye"}, {"kart", "veresiye"}, {"acik_hesap", "kart"}} << QStringList{"veresiye", "kart", "acik_hesap"};
    }

    void gun_sonu_kirilim_sirasi()
    {
        QFETCH(QList<QStringList>, satislar);
        QFETCH(QStringList, sira);
        const QString gun = QStringLiteral("2026-03-25");
        for (const QStringList& kodlar : satislar) {
            // Each code pays 10, so the price of the single line is 10 times the number of codes:
            // 20 for a sale with two of them.
            QJsonArray odemeler;
            for (const QString& k : kodlar)
                odemeler.append(odeme(k, QStringLiteral("10")));
            const QString tutar = QString::number(10 * kodlar.size());
            const HttpYaniti y = s->post(QStringLiteral("/satis-faturalari"),
                                         satis(t, t.ozdemir(), gun, {satis_satiri(t.id("A1.lot1"), QStringLiteral("1"), tutar, tutar)}, odemeler), t.d.jeton);
            QVERIFY2(y.durum == 201, y.govde.constData());
        }
        // The request is made here and not through gun_sonu(), as the order of the keys is visible
        // in the raw text alone.
        const HttpYaniti r = s->get(yol(QStringLiteral("/raporlar/gun-sonu"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("tarih"), gun}}), t.d.jeton);
        QCOMPARE(r.durum, 200);
        const QByteArray anahtar = "\"odeme_kirilimi\":{";
        const int bas = int(r.govde.indexOf(anahtar));
        QVERIFY2(bas >= 0, r.govde.constData());
        // The breakdown holds texts and no inner objects, so the first closing brace after its
        // beginning is its own.
        const int son = int(r.govde.indexOf('}', bas));
        const QByteArray nesne = r.govde.mid(bas + anahtar.size(), son - bas - anahtar.size());
        QStringList gelen;
        // A key is a quoted name followed by a colon and an opening quote. The amounts do not
        // match, as no colon follows them.
        static const QRegularExpression k(QStringLiteral("\"([a-z_]+)\":\""));
        for (auto m = k.globalMatch(QString::fromUtf8(nesne)); m.hasNext();)
            gelen << m.next().captured(1);
        QCOMPARE(gelen, sira);
        // The amounts are those of each code, whatever the order.
        const QJsonObject kirilim = r.nesne().value(QStringLiteral("ozet")).toObject().value(QStringLiteral("odeme_kirilimi")).toObject();
        for (const QString& kod : sira) {
            // Counts how often a code was used over the day's sales. In the last row "veresiye"
            // and "kart" appear twice and give 20.00 each, "acik_hesap" once and gives 10.00.
            int n = 0;
            for (const QStringList& kodlar : satislar)
                n += int(kodlar.count(kod));
            QCOMPARE(kirilim.value(kod).toString(), QStringLiteral("%1.00").arg(10 * n));
        }
    }

    void haftalik_ozet()
    {
        const QJsonArray l = s->get(sorgulu(QStringLiteral("/raporlar/haftalik-ozet"), t.d.sirket), t.d.jeton).dizi();
        QStringList satirlar;
        for (const QJsonValue& v : l) {
            const QJsonObject o = v.toObject();
            satirlar << QStringLiteral("%1 %2 %3 %4").arg(o.value(QStringLiteral("hafta_baslangic")).toString(), o.value(QStringLiteral("alis_toplam")).toString(),
                                                        o.value(QStringLiteral("satis_toplam")).toString(), o.value(QStringLiteral("fark")).toString());
        }
        // Eight weeks, each named by its Monday, and weeks without trade are listed with zeros.
        // The week of 2 March has both purchases, 10700 + 10400 = 21100, the next one the sales of
        // 4545 and 3300. The last column is sales less purchases, so a week of buying is negative.
        QCOMPARE(satirlar, (QStringList{"2026-01-26 0.00 0.00 0.00", "2026-02-02 0.00 0.00 0.00", "2026-02-09 0.00 0.00 0.00", "2026-02-16 0.00 0.00 0.00",
                                        "2026-02-23 0.00 0.00 0.00", "2026-03-02 21100.00 0.00 -21100.00", "2026-03-09 0.00 7845.00 7845.00",
                                        "2026-03-16 0.00 1616.00 1616.00"}));
    }

    void donem_ozeti_data()
    {
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QString>("beklenen");
        // Of 3000 kg received 850 were sold and 50 written off, which leaves 2100. Of 100 pieces
        // 20 were sold and 80 are left. Both purchases still have goods and count as open.
        QTest::newRow("tarihsiz") << QString() << QString() << "kalan 2100.000/80 açık 2 gelen 3000.000/100 satılan 850.000/20";
        // Both purchases came before this day, so nothing was received in the range. The first
        // sale of 300 kg is outside as well: 850 − 300 = 550.
        QTest::newRow("12 Mart'tan") << "2026-03-12" << QString() << "kalan 2100.000/80 açık 2 gelen 0.000/0 satılan 550.000/20";
        // Each end alone and both: the remainders stay those of today, what came in and went
        // out is of the dates.
        QTest::newRow("12 Mart'a kadar") << QString() << "2026-03-12" << "kalan 2100.000/80 açık 2 gelen 3000.000/100 satılan 700.000/20";
        // Both ends belong to the range: the purchase of 3 March and the sale of the 10th count.
        // The purchase of the day before does not, so 2000 of the 3000 kg are left.
        QTest::newRow("3-10 Mart") << "2026-03-03" << "2026-03-10" << "kalan 2100.000/80 açık 2 gelen 2000.000/100 satılan 300.000/0";
        QTest::newRow("tek gün, hareketsiz") << "2026-01-05" << "2026-01-05" << "kalan 2100.000/80 açık 2 gelen 0.000/0 satılan 0.000/0";
    }
    void donem_ozeti()
    {
        QFETCH(QString, baslangic);
        QFETCH(QString, bitis);
        QFETCH(QString, beklenen);
        QJsonObject o;
        QCOMPARE(donem_ozeti_metni(t.d.sirket, baslangic, bitis, &o), beklenen);
        // A date that was not sent comes back as null, one that was sent as the same text. For the
        // end a single comparison covers both cases, because null read as text is empty.
        QCOMPARE(o.value(QStringLiteral("baslangic")).isNull(), baslangic.isEmpty());
        QCOMPARE(o.value(QStringLiteral("bitis")).toString(), bitis);
    }

    // More of a history for the summaries: a purchase of many lots (their ids fall all over
    // the ranges the period summary reads apart), lots sold out in kilograms and in pieces,
    // sales on both sides of the edges of its spans of days and of the weeks, one after today,
    // one in another currency with a discount, and lines left without their lot by a purchase
    // deleted after it was sold from. Gives the sale sent in another currency's id.
    QString ozet_tarihcesi()
    {
        // The lots of this purchase are named in order: lot1 to lot10 hold 100 kg each, lot11 and
        // lot12 ten pieces each. The sales below refer to them by these names.
        QJsonArray lotlar;
        for (int i = 0; i < 10; ++i)
            lotlar.append(alis_satiri(t.domates(), t.d.depo, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("100")));
        for (int i = 0; i < 2; ++i)
            lotlar.append(alis_satiri(t.marul(), t.d.depo, QString(), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"), 10));
        auto r = [](const char* ad, QJsonObject o) {
            o.insert(QStringLiteral("ref"), QString::fromLatin1(ad));
            return o;
        };
        const QJsonObject alislar{
            {QStringLiteral("alislar"),
             QJsonArray{r("A3", alis(t, t.yilmaz(), QStringLiteral("P-3"), QStringLiteral("2026-01-20"), QStringLiteral("sermaye"), lotlar)),
                        r("A4", alis(t, t.yilmaz(), QStringLiteral("P-4"), QStringLiteral("2026-03-16"), QStringLiteral("sermaye"),
                                     {alis_satiri(t.domates(), t.d.depo, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("100"))})),
                        r("A5", alis(t, t.yilmaz(), QStringLiteral("P-5"), QStringLiteral("2026-03-06"), QStringLiteral("sermaye"),
                                     {alis_satiri(t.domates(), t.d.depo, QStringLiteral("50"), QStringLiteral("1"), QStringLiteral("50"))}))}}};
        // The purchases are seeded first, in a request of their own, because the sale lines below
        // are built with the lot ids of the answer.
        const QJsonObject a = s->tohum(alislar);
        auto lot = [&](const char* ad) { return a.value(QString::fromLatin1(ad)).toString(); };
        // A line by weight at a price of 2; the amount is worked out from the kilograms, so "30"
        // gives 60. koli() below does the same for pieces at a price of 3 and sends no weight.
        auto kg = [&](const char* l, const char* kilo) {
            return satis_satiri(lot(l), QString::fromLatin1(kilo), QStringLiteral("2"), QString::number(2 * QByteArray(kilo).toInt()));
        };
        auto koli = [&](const char* l, int n) { return satis_satiri(lot(l), QString(), QStringLiteral("3"), QString::number(3 * n), QStringLiteral("0"), n); };
        auto sat = [&](const char* tarih, const QJsonArray& kalemler, const QString& indirim = QStringLiteral("0")) {
            QJsonObject o = satis(t, t.ozdemir(), QString::fromLatin1(tarih), kalemler, {}, indirim);
            // No payments are listed, so the sale goes on the open account as a whole and leaves
            // no cash movement behind.
            o.insert(QStringLiteral("odeme_tipi"), QStringLiteral("acik_hesap"));
            return o;
        };
        QJsonObject doviz = sat("2026-03-05", {kg("A3.lot2", "30")}, QStringLiteral("1"));
        doviz.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        doviz.insert(QStringLiteral("kur_degeri"), QStringLiteral("35.5"));
        // Twelve sales at chosen places. lot1 and lot11 are sold out exactly, and lot10 sells 120
        // of its 100 kg, which leaves a negative remainder. 25 and 26 January, like 15 and 16
        // March, are a Sunday and the Monday after it, on either side of a week's border.
        const QJsonObject satislar = s->tohum(QJsonObject{
            {QStringLiteral("satislar"),
             QJsonArray{sat("2026-01-25", {kg("A3.lot8", "1")}), sat("2026-01-26", {kg("A3.lot8", "2")}), sat("2026-03-01", {kg("A3.lot1", "100")}),
                        r("DOVIZ", doviz), sat("2026-03-06", {kg("A3.lot3", "20"), koli("A3.lot11", 10)}), sat("2026-03-07", {kg("A5.lot1", "20")}),
                        sat("2026-03-10", {kg("A3.lot4", "10")}), sat("2026-03-11", {koli("A3.lot12", 3)}),
                        sat("2026-03-15", {kg("A3.lot5", "5")}, QStringLiteral("1")), sat("2026-03-16", {kg("A4.lot1", "40")}),
                        sat("2026-03-20", {kg("A3.lot6", "15")}), sat("2026-03-22", {kg("A3.lot7", "7"), kg("A3.lot10", "120")})}}});
        // Deleting A5 after 20 kg of it were sold leaves that sale's line without a lot. Such a
        // line still counts as sold but reduces no lot's remainder.
        const HttpYaniti y = s->sil(QStringLiteral("/alis-faturalari/") + a.value(QStringLiteral("A5")).toString(), t.d.jeton);
        // The function is not a test itself and gives an id, so a failed deletion is only logged
        // here. The tests that use it check the number of sales afterwards, and the one of the
        // period summary also counts the lines without a lot.
        if (y.durum / 100 != 2)
            qWarning("alış silinmedi: %d %s", y.durum, y.govde.constData());
        return satislar.value(QStringLiteral("DOVIZ")).toString();
    }

    // The period summary as the stored rows give it: each lot less its company's sales lines
    // and write-offs bound to it, summed here from the lines themselves.
    static QString donem_ozeti_dokumden(const QJsonObject& d, const QString& sirket, const QString& bas, const QString& bit)
    {
        // An empty end leaves that side open, and both ends belong to the range. The dates are
        // compared as text, which works because year, month and day stand in that order with
        // leading zeros. An end before the start lets no date through.
        auto icinde = [&](const QString& tarih) { return (bas.isEmpty() || tarih >= bas) && (bit.isEmpty() || tarih <= bit); };
        // The dump covers the companies of the whole server, so rows are picked by company. For a
        // company without trade the lists are empty and the sums stay at zero.
        auto satirlari = [&](const char* tablo) {
            QList<QJsonObject> l;
            for (const QJsonValue& v : d.value(QLatin1String(tablo)).toArray())
                if (v.toObject().value(QStringLiteral("company_id")).toString() == sirket)
                    l << v.toObject();
            return l;
        };
        // Lines and lots carry the id of their document and not its date. The dates are gathered
        // first, so that the range can be applied to them below.
        QHash<QString, QString> alis_tarihi, satis_tarihi;
        for (const QJsonObject& f : satirlari("alis_faturalari"))
            alis_tarihi.insert(f.value(QStringLiteral("id")).toString(), f.value(QStringLiteral("tarih")).toString());
        for (const QJsonObject& f : satirlari("satis_faturalari"))
            satis_tarihi.insert(f.value(QStringLiteral("id")).toString(), f.value(QStringLiteral("tarih")).toString());
        // What left each lot, as a pair of grams and pieces. Sales and write-offs go into the same
        // sum, since both reduce the remainder.
        QHash<QString, QPair<qint64, qint64>> cikan;
        qint64 satilan_g = 0, satilan_k = 0;
        for (const QJsonObject& k : satirlari("satis_kalemleri")) {
            const qint64 g = k.value(QStringLiteral("net_gram")).toInteger(), n = k.value(QStringLiteral("koli_sayisi")).toInteger();
            // A line without a lot is kept out of the remainders but goes on to the sold amounts
            // below, where the date of its sale decides.
            if (k.value(QStringLiteral("lot_id")).isString()) {
                cikan[k.value(QStringLiteral("lot_id")).toString()].first += g;
                cikan[k.value(QStringLiteral("lot_id")).toString()].second += n;
            }
            if ((bas.isEmpty() && bit.isEmpty()) || icinde(satis_tarihi.value(k.value(QStringLiteral("fatura_id")).toString()))) {
                satilan_g += g;
                satilan_k += n;
            }
        }
        // Write-offs reduce the lot and are not counted as sold. That is why received less sold is
        // more than what remains.
        for (const QJsonObject& f : satirlari("fireler"))
            if (f.value(QStringLiteral("lot_id")).isString()) {
                cikan[f.value(QStringLiteral("lot_id")).toString()].first += f.value(QStringLiteral("kilo_gram")).toInteger();
                cikan[f.value(QStringLiteral("lot_id")).toString()].second += f.value(QStringLiteral("koli_sayisi")).toInteger();
            }
        qint64 kalan_g = 0, kalan_k = 0, gelen_g = 0, gelen_k = 0;
        QSet<QString> acik;
        for (const QJsonObject& l : satirlari("lotlar")) {
            const QPair<qint64, qint64> c = cikan.value(l.value(QStringLiteral("id")).toString());
            // A null means that the lot is not measured this way, which is not the same as 0
            // received. Its remainder in that measure is left at 0, even if lines carry a number
            // for it.
            const bool gram = !l.value(QStringLiteral("gelen_gram")).isNull(), koli = !l.value(QStringLiteral("gelen_koli")).isNull();
            const qint64 gg = l.value(QStringLiteral("gelen_gram")).toInteger(), gk = l.value(QStringLiteral("gelen_koli")).toInteger();
            kalan_g += gram ? gg - c.first : 0;
            kalan_k += koli ? gk - c.second : 0;
            // A lot is judged by its own measure, pieces for "adet" and weight otherwise. A
            // purchase is open as soon as one of its lots has something left; the set counts it
            // once however many lots it has. A lot sold out or oversold does not open it.
            const qint64 kendi = l.value(QStringLiteral("olcum")).toString() == QLatin1String("adet") ? (koli ? gk - c.second : 0) : (gram ? gg - c.first : 0);
            if (kendi > 0)
                acik.insert(l.value(QStringLiteral("fatura_id")).toString());
            // What came in is chosen by the purchase's date. The remainders above are added
            // without looking at the range, because they describe the present stock.
            if ((bas.isEmpty() && bit.isEmpty()) || icinde(alis_tarihi.value(l.value(QStringLiteral("fatura_id")).toString()))) {
                gelen_g += gg;
                gelen_k += gk;
            }
        }
        // The dump keeps weights in grams, the reply gives kilograms with three decimals: 2100000
        // becomes "2100.000".
        auto kilo = [](qint64 g) { return QString::number(double(g) / 1000, 'f', 3); };
        return QStringLiteral("kalan %1/%2 açık %3 gelen %4/%5 satılan %6/%7")
            .arg(kilo(kalan_g))
            .arg(kalan_k)
            .arg(acik.size())
            .arg(kilo(gelen_g))
            .arg(gelen_k)
            .arg(kilo(satilan_g))
            .arg(satilan_k);
    }

    void donem_ozeti_satirlarla_ayni_data()
    {
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<bool>("bos_sirket");
        QTest::newRow("tarihsiz") << QString() << QString() << false;
        QTest::newRow("başlangıçtan bugüne ve sonrasına") << "2026-03-05" << QString() << false;
        QTest::newRow("bugünden önce biten") << QString() << "2026-03-06" << false;
        QTest::newRow("bugünden sonra biten") << QString() << "2026-03-21" << false;
        QTest::newRow("dört parçalık aralık, satışlar parça sınırlarında") << "2026-03-01" << "2026-03-20" << false;
        QTest::newRow("üç günlük aralık") << "2026-03-05" << "2026-03-07" << false;
        QTest::newRow("tek gün") << "2026-03-16" << "2026-03-16" << false;
        // No date can lie in this range, so received and sold are zero. The remainders and the
        // number of open purchases must be unaffected.
        QTest::newRow("bitiş başlangıçtan önce") << "2026-03-10" << "2026-03-05" << false;
        QTest::newRow("satışsız gelecek") << "2026-04-01" << QString() << false;
        QTest::newRow("her şeyden önce biten") << QString() << "2025-12-31" << false;
        QTest::newRow("boş şirket, tarihsiz") << QString() << QString() << true;
        QTest::newRow("boş şirket, aralık") << "2026-03-01" << "2026-03-20" << true;
    }
    void donem_ozeti_satirlarla_ayni()
    {
        QFETCH(QString, baslangic);
        QFETCH(QString, bitis);
        QFETCH(bool, bos_sirket);
        // Runs before the company is chosen, also in the rows that ask for the empty one. Those
        // rows then show that the trade of another company does not leak into its summary.
        ozet_tarihcesi();
        QString sirket = t.d.sirket;
        if (bos_sirket) {
            sirket = s->tohum(QJsonObject{{QStringLiteral("sirketler"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("BOS")},
                                                                                               {QStringLiteral("tenant_id"), t.d.tenant},
                                                                                               {QStringLiteral("unvan"), QStringLiteral("Boş Şirket")}}}}})
                         .value(QStringLiteral("BOS"))
                         .toString();
            QVERIFY(!sirket.isEmpty());
        }
        const QJsonObject d = dokum(*s);
        // The history reaches what the summary tells apart: every sale seeded, lines without
        // a lot, a purchase of many lots.
        QCOMPARE(d.value(QStringLiteral("satis_faturalari")).toArray().size(), 16);
        // The history's three lots, twelve of the large purchase and the one of A4 make sixteen.
        // The lot of the deleted purchase is gone.
        QCOMPARE(d.value(QStringLiteral("lotlar")).toArray().size(), 16);
        int lotsuz = 0;
        for (const QJsonValue& v : d.value(QStringLiteral("satis_kalemleri")).toArray())
            lotsuz += v.toObject().value(QStringLiteral("lot_id")).isNull();
        QCOMPARE(lotsuz, 1);
        // Both texts are made from the same data in two ways, the server's own sums and the stored
        // rows added up here. The dump is taken after the last write, so nothing can change
        // between them.
        QCOMPARE(donem_ozeti_metni(sirket, baslangic, bitis), donem_ozeti_dokumden(d, sirket, baslangic, bitis));
    }

    void haftalik_ozet_satirlarla_ayni_data()
    {
        QTest::addColumn<QDateTime>("simdi");
        QTest::newRow("çarşamba") << SAAT;
        // The two moments at the ends of a week must give the same eight weeks as its Wednesday.
        // One second after the second of them the window moves on by a week, which the last row
        // checks.
        QTest::newRow("haftanın ilk anı") << QDateTime(QDate(2026, 3, 16), QTime(0, 0));
        QTest::newRow("haftanın son anı") << QDateTime(QDate(2026, 3, 22), QTime(23, 59, 59));
        QTest::newRow("ertesi pazartesi") << QDateTime(QDate(2026, 3, 23), QTime(0, 0));
    }
    void haftalik_ozet_satirlarla_ayni()
    {
        QFETCH(QDateTime, simdi);
        const QString doviz = ozet_tarihcesi();
        QVERIFY(!doviz.isEmpty());
        // The history is written first and the clock moved afterwards. The report takes its weeks
        // from the clock, the rows keep the dates they were given.
        s->saati_ayarla(simdi);
        const QJsonObject d = dokum(*s);
        QCOMPARE(d.value(QStringLiteral("satis_faturalari")).toArray().size(), 16);
        // Eight weeks to the one of today, Monday to Sunday, each purchase and sale by its
        // amount in the base currency.
        const QDate bugun = simdi.date();
        // Goes back to the Monday of the current week and from there seven weeks more. For
        // Wednesday 18 March that is 2 days back to the 16th and 49 more to 26 January. For Monday
        // the 23rd it is 0 and 49, so the window begins on 2 February.
        const QDate ilk = bugun.addDays(1 - bugun.dayOfWeek()).addDays(-49);
        auto hafta_toplami = [&](const char* tablo, const QDate& h) {
            qint64 n = 0;
            for (const QJsonValue& v : d.value(QLatin1String(tablo)).toArray()) {
                const QJsonObject f = v.toObject();
                const QDate gun = QDate::fromString(f.value(QStringLiteral("tarih")).toString(), Qt::ISODate);
                // A week runs from its Monday to the sixth day after it, both included. The amount
                // in the base currency is taken where there is one, the document's own net
                // otherwise; adding euros to the others unconverted would give a meaningless sum.
                if (f.value(QStringLiteral("company_id")).toString() == t.d.sirket && gun >= h && gun <= h.addDays(6))
                    n += (f.value(QStringLiteral("ana_para_kurus")).isNull() ? f.value(QStringLiteral("net_kurus")) : f.value(QStringLiteral("ana_para_kurus"))).toInteger();
            }
            return n;
        };
        // The stored amounts are whole hundredths: 2110000 becomes "21100.00".
        auto para = [](qint64 kurus) { return QString::number(double(kurus) / 100, 'f', 2); };
        QStringList beklenen;
        for (int i = 0; i < 8; ++i) {
            const QDate h = ilk.addDays(7 * i);
            const qint64 a = hafta_toplami("alis_faturalari", h), st = hafta_toplami("satis_faturalari", h);
            // The difference is sales less purchases, taken from the whole hundredths and turned
            // into text afterwards, so no rounding comes between.
            beklenen << QStringLiteral("%1 %2 %3 %4").arg(h.toString(Qt::ISODate), para(a), para(st), para(st - a));
        }
        QStringList gelen;
        for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/raporlar/haftalik-ozet"), t.d.sirket), t.d.jeton).dizi()) {
            const QJsonObject o = v.toObject();
            gelen << QStringLiteral("%1 %2 %3 %4").arg(o.value(QStringLiteral("hafta_baslangic")).toString(), o.value(QStringLiteral("alis_toplam")).toString(),
                                                     o.value(QStringLiteral("satis_toplam")).toString(), o.value(QStringLiteral("fark")).toString());
        }
        QCOMPARE(gelen, beklenen);
        // The sale in another currency counts by its base amount, not its own.
        for (const QJsonValue& v : d.value(QStringLiteral("satis_faturalari")).toArray())
            if (v.toObject().value(QStringLiteral("id")).toString() == doviz)
                QVERIFY(v.toObject().value(QStringLiteral("ana_para_kurus")).toInteger() > v.toObject().value(QStringLiteral("net_kurus")).toInteger());
    }

    void stok_ozeti()
    {
        const QJsonArray hepsi = s->get(yol(QStringLiteral("/raporlar/stok-ozeti"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("sifirlari_gizle"), QStringLiteral("false")}}), t.d.jeton).dizi();
        QCOMPARE(hepsi.size(), 4);
        // Received less sold is 600, yet 550 remain: the 50 kg written off are in neither of the
        // first two figures. The product has no pieces and gives 0 for them. The whole object is
        // compared, so an extra key fails too.
        QCOMPARE(hepsi.at(0).toObject(), (QJsonObject{{QStringLiteral("kod"), QStringLiteral("K00001")}, {QStringLiteral("ad"), QStringLiteral("Domates")},
                                                    {QStringLiteral("gelen_koli"), 0}, {QStringLiteral("satilan_koli"), 0}, {QStringLiteral("kalan_koli"), 0},
                                                    {QStringLiteral("gelen_kg"), QStringLiteral("1000.000")}, {QStringLiteral("satilan_kg"), QStringLiteral("400.000")},
                                                    {QStringLiteral("kalan_kg"), QStringLiteral("550.000")}}));
        const QJsonObject marul = bul(hepsi, QStringLiteral("ad"), QStringLiteral("Marul"));
        // A product counted by the piece has no weight keys at all, instead of weights of zero.
        // Its remainder is 100 − 20 = 80.
        QVERIFY(!marul.contains(QStringLiteral("kalan_kg")));
        QCOMPARE(marul.value(QStringLiteral("kalan_koli")).toInt(), 80);
        const QJsonArray gizli = s->get(yol(QStringLiteral("/raporlar/stok-ozeti"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("sifirlari_gizle"), QStringLiteral("true")}}), t.d.jeton).dizi();
        // The switch takes out the one product that was neither bought nor sold. The other three
        // have something left and stay.
        QCOMPARE(gizli.size(), 3);
        QVERIFY(bul(gizli, QStringLiteral("ad"), QStringLiteral("Salatalık")).isEmpty());
    }

    void satis_ve_alis_raporu()
    {
        const QJsonObject sr = s->get(sorgulu(QStringLiteral("/raporlar/satis-raporu"), t.d.sirket), t.d.jeton).nesne();
        QCOMPARE(sr.value(QStringLiteral("para_birimi")).toString(), QStringLiteral("TRY"));
        const QJsonArray satirlar = sr.value(QStringLiteral("satirlar")).toArray();
        QCOMPARE(satirlar.size(), 4);
        // Base, tax and total belong together: 4500.00 + 1 % = 45.00 gives 4545.00, the amount the
        // partner's statement has for this sale.
        QCOMPARE(satirlar.at(0).toObject().value(QStringLiteral("matrah")).toString(), QStringLiteral("4500.00"));
        QCOMPARE(satirlar.at(0).toObject().value(QStringLiteral("vergi_tutari")).toString(), QStringLiteral("45.00"));
        QCOMPARE(satirlar.at(0).toObject().value(QStringLiteral("tutar")).toString(), QStringLiteral("4545.00"));
        QCOMPARE(satirlar.at(1).toObject().value(QStringLiteral("odeme_tipi")).toString(), QStringLiteral("kart"));
        QCOMPARE(s->get(yol(QStringLiteral("/raporlar/satis-raporu"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("baslangic"), QStringLiteral("2026-03-12")}}), t.d.jeton)
                     .nesne()
                     .value(QStringLiteral("satirlar"))
                     .toArray()
                     .size(),
                 3);
        const QJsonArray ar = s->get(sorgulu(QStringLiteral("/raporlar/alis-raporu"), t.d.sirket), t.d.jeton).nesne().value(QStringLiteral("satirlar")).toArray();
        QCOMPARE(ar.size(), 2);
        // The base holds the goods and the transport, 10000 + 500. The tax is 1 % of the first and
        // 20 % of the second, 100 + 100 = 200, and the total is 10700.00.
        QCOMPARE(ar.at(0).toObject().value(QStringLiteral("matrah")).toString(), QStringLiteral("10500.00"));
        QCOMPARE(ar.at(0).toObject().value(QStringLiteral("vergi_tutari")).toString(), QStringLiteral("200.00"));
        QCOMPARE(ar.at(0).toObject().value(QStringLiteral("tutar")).toString(), QStringLiteral("10700.00"));
        QCOMPARE(ar.at(1).toObject().value(QStringLiteral("satis_tipi")).toString(), QStringLiteral("komisyon"));
    }

    void stok_hareketleri()
    {
        const QJsonArray l = s->get(sorgulu(QStringLiteral("/stok/hareketler"), t.d.sirket), t.d.jeton).dizi();
        // Counts the movements by kind: one receipt for each of the three lots, one issue for each
        // of the five sale lines, and one write-off. A line of service on a purchase, like the
        // transport on A1, is no stock movement.
        QMap<QString, int> tipler;
        for (const QJsonValue& v : l)
            ++tipler[v.toObject().value(QStringLiteral("hareket_tipi")).toString()];
        QCOMPARE(tipler.value(QStringLiteral("giris")), 3);
        QCOMPARE(tipler.value(QStringLiteral("cikis")), 5);
        QCOMPARE(tipler.value(QStringLiteral("fire")), 1);
        const QJsonObject ilk = l.at(0).toObject();
        QCOMPARE(ilk.value(QStringLiteral("tarih")).toString(), QStringLiteral("2026-03-02"));
        // A receipt shows the purchase's lot number where an issue has its slip number. Its amount
        // is that of the line without tax, 1000 kg × 10 = 10000.00.
        QCOMPARE(ilk.value(QStringLiteral("fis_no")).toString(), QStringLiteral("P-1"));
        QCOMPARE(ilk.value(QStringLiteral("net_kilo")).toString(), QStringLiteral("1000.000"));
        QCOMPARE(ilk.value(QStringLiteral("tutar")).toString(), QStringLiteral("10000.00"));
        const QJsonObject fire = bul(l, QStringLiteral("hareket_tipi"), QStringLiteral("fire"));
        QCOMPARE(fire.value(QStringLiteral("tarih")).toString(), QStringLiteral("2026-03-15"));
        // Goods written off are not sold, so the price is a plain zero with two decimals and not
        // null.
        QCOMPARE(fire.value(QStringLiteral("fiyat")).toString(), QStringLiteral("0.00"));
        // This list goes from old to new, the opposite of the account movements. Equal dates may
        // follow each other.
        for (int i = 1; i < l.size(); ++i)
            QVERIFY(l.at(i - 1).toObject().value(QStringLiteral("tarih")).toString() <= l.at(i).toObject().value(QStringLiteral("tarih")).toString());
    }

    // A sale's cash collection lives and goes with the sale; the cash balance follows.
    void satisin_kasa_hareketi_satisla_gider()
    {
        auto kasa = [&] { return s->get(sorgulu(QStringLiteral("/kasa/bakiye"), t.d.sirket), t.d.jeton).dizi().at(0).toObject().value(QStringLiteral("bakiye")).toString(); };
        // The balance is the sum of the history's cash movements: collected 1000 + 2000 + 1616,
        // paid out 720 + 5000, which gives −1104. Deleting the first sale takes its 1000 away and
        // leaves −2104.
        QCOMPARE(kasa(), QStringLiteral("-1104.00"));
        QCOMPARE(s->sil(QStringLiteral("/satis-faturalari/") + t.id("S1"), t.d.jeton).durum, 204);
        QCOMPARE(kasa(), QStringLiteral("-2104.00"));
        QVERIFY(bul(s->get(sorgulu(QStringLiteral("/kasa/hareketler"), t.d.sirket), t.d.jeton).dizi(), QStringLiteral("kaynak_id"), t.id("S1")).isEmpty());
        // The voucher linked to it is free now, its posting unchanged.
        const QJsonObject m2 = bul(s->get(sorgulu(QStringLiteral("/masraf-fisleri"), t.d.sirket), t.d.jeton).dizi(), QStringLiteral("id"), t.id("M2"));
        // The voucher outlives the sale it was linked to. Its link is emptied, and its row on the
        // partner's statement keeps its date and amount, as the next check shows.
        QVERIFY(m2.value(QStringLiteral("sales_invoice_id")).isNull());
        QCOMPARE(ozet(ekstre(t.kaya())).at(0), QStringLiteral("2026-03-10 masraf_fisi 0.00/100.00 = -100.00"));
        // The undo brings the sale back with its collection.
        const QJsonArray l = s->get(yol(QStringLiteral("/loglar"), {{QStringLiteral("islem"), QStringLiteral("silme")}, {QStringLiteral("varlik"), QStringLiteral("satis_faturasi")}}), t.d.jeton).dizi();
        // The deletion found in the log is undone through its id. The answer is 201, and
        // afterwards the balance is back at −1104 and the voucher points to the same sale id
        // again, so the sale returns under its old id.
        QCOMPARE(s->post(QStringLiteral("/loglar/") + l.at(0).toObject().value(QStringLiteral("id")).toString() + QStringLiteral("/geri-al"), QJsonValue(QJsonValue::Undefined), t.d.jeton).durum, 201);
        QCOMPARE(kasa(), QStringLiteral("-1104.00"));
        QCOMPARE(bul(s->get(sorgulu(QStringLiteral("/masraf-fisleri"), t.d.sirket), t.d.jeton).dizi(), QStringLiteral("id"), t.id("M2")).value(QStringLiteral("sales_invoice_id")).toString(), t.id("S1"));
    }

    // --seed-demo's trade history: believable figures on every report.
    void demo_ticaret_tarihcesi()
    {
        // Replaces the data init() has built with the demo business and its trade. From here the
        // figures of the known history do not apply, so most checks below ask for counts and signs
        // and not for amounts.
        QCOMPARE(s->post(QStringLiteral("/_test/sifirla"), QJsonObject{{QStringLiteral("demo"), true}, {QStringLiteral("ticaret"), true}, {QStringLiteral("sifre"), DEMO_PAROLA},
                                                                       {QStringLiteral("pin"), DEMO_PIN}})
                     .durum,
                 200);
        // The helpers take token and company from t.d, so both are read again after the reset. The
        // document ids of the old history are not used in this test any more.
        t.d.jeton = s->giris(QStringLiteral("yonetici"), DEMO_PAROLA);
        t.d.sirket = s->get(QStringLiteral("/tanimlar/sirketler"), t.d.jeton).dizi().at(0).toObject().value(QStringLiteral("id")).toString();
        const QJsonObject g = gun_sonu().value(QStringLiteral("ozet")).toObject();
        QCOMPARE(g.value(QStringLiteral("fis_sayisi")).toInt(), 2);
        QCOMPARE(toplam(g.value(QStringLiteral("odeme_kirilimi")).toObject()), g.value(QStringLiteral("ciro")).toString());
        const QJsonArray lotlar = s->get(sorgulu(QStringLiteral("/stok/bakiye"), t.d.sirket), t.d.jeton).nesne().value(QStringLiteral("satirlar")).toArray();
        QCOMPARE(lotlar.size(), 5);
        // A lot counted by the piece has no weight and is passed over. The others must have
        // something left, as the stock list is not expected to show lots that are used up.
        for (const QJsonValue& v : lotlar)
            QVERIFY(v.toObject().value(QStringLiteral("kalan_kg")).isNull() || Ondalik::oku(v.toObject().value(QStringLiteral("kalan_kg")).toString())->isaret() > 0);
        const QJsonObject b = s->get(sorgulu(QStringLiteral("/bildirimler"), t.d.sirket), t.d.jeton).nesne();
        QCOMPARE(b.value(QStringLiteral("toplam")).toInt(), 1);
        const QJsonArray mizan = s->get(sorgulu(QStringLiteral("/raporlar/cari-mizan"), t.d.sirket), t.d.jeton).dizi();
        QCOMPARE(mizan.size(), 4);
        const QJsonObject p = s->get(yol(QStringLiteral("/raporlar/parti-detay"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("parti_no"), QStringLiteral("P-102")}}), t.d.jeton).nesne();
        // The report of this lot number must show its commission settlement as posted and its
        // sales proceeds above zero, so the demo data includes a commission purchase that was
        // carried through to the end.
        QCOMPARE(p.value(QStringLiteral("hakedis")).toObject().value(QStringLiteral("atildi")).toBool(), true);
        QVERIFY(Ondalik::oku(p.value(QStringLiteral("ozet")).toObject().value(QStringLiteral("satis_hasilati")).toString())->isaret() > 0);
        QCOMPARE(s->get(sorgulu(QStringLiteral("/masraf-fisleri"), t.d.sirket), t.d.jeton).dizi().size(), 2);
        QCOMPARE(s->get(yol(QStringLiteral("/stok/fireler"), {{QStringLiteral("company_id"), t.d.sirket}}), t.d.jeton).dizi().size(), 1);
    }
};

// Gives the program its entry point for this class. The .moc file is included after it because the
// class with Q_OBJECT is declared in this source file and not in a header; without it the code Qt
// generates for the slots would be missing and the program would not link.
TARVELO_TEST_MAIN(TstSunucuRaporlar)
#include "tst_sunucu_raporlar.moc"
