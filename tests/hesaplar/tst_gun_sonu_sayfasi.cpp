// The day-end page against the stand-in server: the ten cards with their values and
// colours, the payment breakdown with its ties in the reply's order, the four tables, the
// day without sales, PDF and Excel read back, the refusal of an empty export, the payment
// names fetched once per page for the table and at every drawing for the card, a failed
// load after a date change and after a company switch, the tour targets in the main window,
// and pictures of the page in both directions.

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "gercek_dil.h"
#include "pdf_okuma.h"
#include "gun_sonu_fiksturu.h"
#include "ibare.h"
#include "kabuk/main_window.h"
#include "kitap_denetimi.h"
#include "olcek.h"
#include "sayfalar/hesaplar/day_end_page.h"
#include "sayfalar/hesaplar/gun_sonu_karti.h"
#include "sunucu_sureci.h"
#include "tarih_alani.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

using test_destek::DiyalogCevaplayici;
using namespace gun_sonu_testi;

namespace {

// One text per column, with an empty text where the table holds no item, so the list is always as
// long as the column count. The tests depend on that when they cut a row with mid(): position 8 of
// the list is column 8 of the table.
QStringList satir_metni(const QTableWidget* t, int r)
{
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c)
        l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}

// Runs a program to its end, for at most 60 seconds, and gives back what it printed as UTF-8 text.
// Exit code and error output are not passed on. A program that cannot be started gives an empty
// text, which shows up in the callers as missing content.
QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every sheet of a workbook as its title and its rows of cell texts, read back by openpyxl.
QJsonArray excel_sayfalari(const QString& yol)
{
    // The script prints one [title, rows] pair per sheet. An empty cell becomes '' instead of
    // being dropped, so the later cells keep their column index, and str() turns numbers into
    // text. json.dumps escapes letters outside ASCII, so the Turkish and Arabic texts do not
    // depend on the console's encoding.
    const char* betik = "import json, sys, openpyxl\n"
                        "k = openpyxl.load_workbook(sys.argv[1])\n"
                        "print(json.dumps([[s.title, [['' if v is None else str(v) for v in r] for r in s.iter_rows(values_only=True)]] "
                        "for s in k.worksheets]))\n";
    // The path goes in as an argument of its own, sys.argv[1], not as part of the script's text,
    // so no quoting is needed. If the script fails, its output is empty, the array is empty too,
    // and the row counts of the callers fail.
    return QJsonDocument::fromJson(calistir(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(betik), yol}).toUtf8()).array();
}

// Takes one [title, rows] pair from excel_sayfalari and uses the rows at index 1. An undefined
// value, as at(0) of an empty array gives, ends as an empty list.
QList<QStringList> satirlar(const QJsonValue& sayfa)
{
    QList<QStringList> l;
    for (const QJsonValue& r : sayfa.toArray().at(1).toArray()) {
        QStringList s;
        for (const QJsonValue& h : r.toArray())
            s << h.toString();
        l << s;
    }
    return l;
}

// Counts cells whose whole text equals the wanted one. A cell that merely contains it does not
// count, so "P-9" is not found in a longer text, and two equal cells in one row count as two.
int say(const QList<QStringList>& satirlar, const QString& metin)
{
    int n = 0;
    for (const QStringList& s : satirlar)
        n += int(s.count(metin));
    return n;
}

} // namespace

// One server process and one seeded data set serve the whole run, while a test makes its own
// client and page. Seeded rows stay until the end, so a test that needs more data puts it on a day
// of its own, as 2026-03-12 and 2026-03-13 here. A row added to GUN would change the figures that
// other tests compare.
class GunSonuSayfasiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // Filled once by initTestCase and only read afterwards: the ids, the token and the payment
    // codes with which the tests ask the server.
    Fikstur f_;

    // Logs in and makes the seeded company active by finding its id in the login reply, so the
    // client holds the same company object the program would get. Each caller has its own client,
    // which keeps a change of the active company, as in sirket_degisimi_arizali, inside that test.
    std::unique_ptr<ApiClient> giris()
    {
        auto api = std::make_unique<ApiClient>(sunucu_->adres());
        const QJsonObject k = api->giris(QStringLiteral("yonetici"), DEMO_PAROLA);
        for (const QJsonValue& sirket : k.value(QStringLiteral("sirketler")).toArray())
            if (sirket.toObject().value(QStringLiteral("id")).toString() == f_.t.d.sirket)
                api->aktif_sirket = std::optional<QJsonObject>(sirket.toObject());
        // The period is not looked up in the reply: its id comes straight from the fixture.
        api->aktif_donem_id = f_.t.d.donem;
        api->aktif_donem_adi = QStringLiteral("2026");
        return api;
    }

    // A page shown, with the day chosen in its field (which loads it).
    std::unique_ptr<DayEndPage> sayfa_ac(ApiClient& api, const QString& gun = GUN)
    {
        auto s = std::make_unique<DayEndPage>(api);
        s->resize(1360, 1000);
        {
            // With the field's signals blocked, setting the day starts no load, so the report is
            // asked for once, when the page is shown. tarih_degisimi_arizali counts on this: one
            // request from opening and one failed one make the two it expects.
            const QSignalBlocker sus(s->tarih_alani);
            s->tarih_alani->setDate(QDate::fromString(gun, Qt::ISODate));
        }
        s->show();
        // Only a warning, because QVERIFY returns without a value and so cannot stand in a
        // function that returns a page.
        if (!QTest::qWaitForWindowExposed(s.get()))
            qWarning("page not exposed");
        return s;
    }

    // Here the signals are left on, so the change of day itself loads the report. The callers
    // compare right after this call, without waiting, so the load has to be finished when setDate
    // returns.
    static void gune_gec(DayEndPage& s, const QString& gun) { s.tarih_alani->setDate(QDate::fromString(gun, Qt::ISODate)); }

    // The codes of the breakdown in the order of the server's reply text.
    QStringList ham_sira(const QString& gun)
    {
        // The request goes straight to the server, past the client, because the order of the keys
        // can be seen only in the reply's raw bytes.
        const HttpYaniti r = sunucu_->get(yol(QStringLiteral("/raporlar/gun-sonu"), {{QStringLiteral("company_id"), f_.t.d.sirket}, {QStringLiteral("tarih"), gun}}),
                                          f_.t.d.jeton);
        // The search text has no blank around the colon, so it matches a reply written compactly.
        // If it is not found the list is empty, and the comparisons in the tests fail.
        const QByteArray anahtar = "\"odeme_kirilimi\":{";
        const int bas = int(r.govde.indexOf(anahtar));
        if (bas < 0)
            return {};
        // The first closing brace after the key ends the object, which holds while the breakdown
        // has no object inside it. The cut then skips the key's 18 bytes: with bas 40 and son 75,
        // 75 - 40 - 18 = 17 bytes are read.
        const int son = int(r.govde.indexOf('}', bas));
        const QString nesne = QString::fromUtf8(r.govde.mid(bas + anahtar.size(), son - bas - anahtar.size()));
        QStringList l;
        // Only a quoted text followed by a colon is a code. In "pesin":"1600.00" the first part
        // matches and the amount does not, since no colon comes after it.
        static const QRegularExpression k(QStringLiteral("\"([^\"]+)\":"));
        for (auto m = k.globalMatch(nesne); m.hasNext();)
            l << m.next().captured(1);
        return l;
    }

    // The names the card is expected to show. The codes of the card and transfer types are known
    // only from the fixture, so their names are written here, and other codes get the program's
    // own name.
    QString ad(const QString& kod) const
    {
        if (kod == f_.kart)
            return QStringLiteral("Banka kartı");
        if (kod == f_.havale)
            return QStringLiteral("Havale");
        return odeme_tipi_adi(kod);
    }

private slots:
    // Runs once before the tests. The server must be up before the data can be seeded, and a
    // QVERIFY2 that fails here makes Qt Test skip the test functions, with the server's output or
    // last error as the reason.
    void initTestCase()
    {
        tema::uygula(*qApp);
        // An event filter on the application sees the events of every object in its thread. This
        // one is taken off for the whole run; the object itself stays a child of qApp.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // Starts as false, so seeding counts as failed unless kur says otherwise.
        bool tamam = false;
        f_ = gun_sonu_testi::kur(*sunucu_, &tamam);
        QVERIFY2(tamam, qPrintable(sunucu_->son_hata()));
    }

    // Runs before each test function and each of its data rows. Dialog answers, injected faults
    // and the request log start empty, which is why the tests can compare exact request counts.
    // The seeded data is not reset.
    void init()
    {
        DiyalogCevaplayici::temizle();
        sunucu_->arizalari_temizle();
        sunucu_->istekleri_temizle();
    }

    // Runs after a failed test as well. An answer still waiting means that a dialog the test
    // expected never opened, so the test fails even if its own checks passed. The comparison then
    // returns before the faults are cleared, and init clears them again before the next test.
    void cleanup()
    {
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        sunucu_->arizalari_temizle();
    }

    // ---- The page's own rules ----

    void bicim_data()
    {
        // The metin column is the text on screen, rounded to basamak places with a point for
        // thousands and a comma for decimals. The ondalik column is the exact number behind it.
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<int>("basamak");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("ondalik");
        // Trailing zeros go: 1600.00 is shown as 1.600, not 1.600,00.
        QTest::newRow("tutar") << QJsonValue("1600.00") << 2 << "1.600" << "1600";
        // A tie goes to the even digit: 12.345 lies halfway between 12.34 and 12.35 and becomes
        // 12,34. The number behind it stays 12.345, so rounding touches only the text.
        QTest::newRow("iki basamağa yuvarlanır") << QJsonValue("12.345") << 2 << "12,34" << "12.345";
        // No tie here: the fifth decimal is 6 and a 7 follows, so 12.34567 rounds up to 12,3457 at
        // four places.
        QTest::newRow("fiyat dört basamak") << QJsonValue("12.34567") << 4 << "12,3457" << "12.34567";
        QTest::newRow("sayı olarak") << QJsonValue(2.5) << 2 << "2,5" << "2.5";
        QTest::newRow("eksi") << QJsonValue("-50.00") << 2 << "-50" << "-50";
        // Empty text, null and text that is no number count as 0 in both the shown text and the
        // number, so one odd field in a reply does not stop the page.
        QTest::newRow("boş") << QJsonValue("") << 2 << "0" << "0";
        QTest::newRow("null") << QJsonValue() << 2 << "0" << "0";
        QTest::newRow("okunmaz") << QJsonValue("abc") << 2 << "0" << "0";
    }
    void bicim()
    {
        QFETCH(QJsonValue, deger);
        QFETCH(int, basamak);
        QFETCH(QString, metin);
        QFETCH(QString, ondalik);
        QCOMPARE(DayEndPage::_bicim(deger, basamak), metin);
        // The expected text is read with a decimal point and dereferenced at once, so the ondalik
        // column must hold a readable number in each row.
        QCOMPARE(DayEndPage::_ondalik(deger), *sayi_oku(ondalik));
    }

    // The sort rule of the breakdown without a server: larger amounts first, equal amounts in the
    // order of the sira list.
    void odeme_ciftleri_data()
    {
        QTest::addColumn<QJsonObject>("kirilim");
        QTest::addColumn<QStringList>("sira");
        QTest::addColumn<QStringList>("beklenen");
        // QJsonObject keeps its keys sorted, so the order in which a reply lists them is lost once
        // it is decoded. That is why the function under test takes the order as a separate list.
        const QJsonObject dort{{"a", "100"}, {"b", "400"}, {"c", "100"}, {"d", "250.5"}};
        // b (400) and d (250.5) come first by amount. a and c are equal at 100, and c precedes a
        // because the list names c first; the next row turns the list round and gets a before c.
        QTest::newRow("büyükten küçüğe, eşitler yanıt sırasında") << dort << QStringList{"c", "b", "a", "d"} << QStringList{"b", "d", "c", "a"};
        QTest::newRow("eşitlerin öbür sırası") << dort << QStringList{"a", "b", "c", "d"} << QStringList{"b", "d", "a", "c"};
        // Only c is listed, so among the two 100s it comes first and the unlisted a follows. A
        // code missing from the list is still shown.
        QTest::newRow("sırada olmayan kodlar sona") << dort << QStringList{"c"} << QStringList{"b", "d", "c", "a"};
        // y has no amount and gives no pair, and x, listed twice, gives one pair only.
        QTest::newRow("sıradaki yabancı kodlar atlanır") << QJsonObject{{"x", "5"}} << QStringList{"y", "x", "x"} << QStringList{"x"};
        // The amounts are compared as numbers: 7 and "7.00" are equal although one is a JSON
        // number and the other a text, so the list decides and b precedes a. Compared as text,
        // "10" would not come before "7.00".
        QTest::newRow("sayı ve metin tutarlar") << QJsonObject{{"a", 7}, {"b", "7.00"}, {"c", "10"}} << QStringList{"b", "a", "c"}
                                               << QStringList{"c", "b", "a"};
        QTest::newRow("boş") << QJsonObject() << QStringList{"a"} << QStringList{};
    }
    void odeme_ciftleri()
    {
        QFETCH(QJsonObject, kirilim);
        QFETCH(QStringList, sira);
        QFETCH(QStringList, beklenen);
        QStringList gelen;
        for (const auto& [kod, tutar] : DayEndPage::_odeme_ciftleri(kirilim, sira)) {
            gelen << kod;
            // The amount comes back as the same JSON value it was in the reply, neither converted
            // nor rounded.
            QCOMPARE(tutar, kirilim.value(kod));
        }
        QCOMPARE(gelen, beklenen);
    }

    // ---- Against the server ----

    void kartlar_ve_tablolar()
    {
        // The client is made before the page that refers to it. Locals are destroyed in reverse
        // order, so the page goes first and never holds a client that is gone.
        auto api = giris();
        auto s = sayfa_ac(*api);
        QVERIFY(s->_rapor.has_value());
        // The keys are expected in alphabetical order, which is not the order of the cards on the
        // page.
        QCOMPARE(s->kartlar.keys(), (QStringList{"alis", "ciro", "fis", "kasa_cikan", "kasa_giren", "kasa_net", "kg", "koli", "odeme", "silinen"}));
        struct Beklenen {
            const char* anahtar;
            QString baslik, deger, alt, renk;
        };
        // The figures fit together: 100 + 50 + 40 = 190 kg, 1,600 + 800 + 600 = 3,000 turnover,
        // and 1,700 in less 250 out = 1,450 net. A change to the seeded sales or cash movements
        // has to be carried through these rows and the table rows below.
        const QList<Beklenen> beklenen{
            {"fis", "Satış fişi", "3", "3 kalem", "#2c2c2a"},
            {"kg", "Satılan mal", "190 kg", "", "#2c2c2a"},
            {"koli", "Satılan adet", "5", "", "#2c2c2a"},
            {"ciro", "Gün sonu ciro", "3.000 TRY", "gün toplamı", "#1e7d3a"},
            {"alis", "Gün içi alış", "1.000 TRY", "1 fiş", "#2c2c2a"},
            {"kasa_giren", "Kasaya giren", "1.700 TRY", "gün içi tüm tahsilatlar", "#1e7d3a"},
            {"kasa_cikan", "Kasadan çıkan", "250 TRY", "gün içi tüm ödemeler", "#b3261e"},
            {"kasa_net", "Kasa net", "1.450 TRY", QString::fromUtf8("giren − çıkan"), "#1e7d3a"},
            {"silinen", "Silinen fiş", "1", "1 alış", "#b3261e"},
        };
        for (const Beklenen& b : beklenen) {
            // value() gives a null pointer for a key that does not exist, so the card is checked
            // before its labels are read.
            const gun_sonu::OzetKarti* k = s->kartlar.value(QString::fromLatin1(b.anahtar));
            QVERIFY(k);
            QCOMPARE(k->baslik_etiketi->text(), b.baslik);
            QCOMPARE(k->deger_etiketi->text(), b.deger);
            QCOMPARE(k->alt_etiketi->text(), b.alt);
            QCOMPARE(k->renk(), b.renk);
            QVERIFY(k->deger_etiketi->styleSheet().contains(QStringLiteral("font-size: 18px")));
            QVERIFY(k->deger_etiketi->styleSheet().contains(b.renk));
        }
        // The breakdown card is checked apart from the list: its main line carries the largest
        // payment type alone, and the smaller ones go to the sub text, which the next two tests
        // compare.
        QCOMPARE(s->kartlar.value("odeme")->deger_etiketi->text(), QStringLiteral("Peşin 1.600 TRY"));

        // Sales: the server's order, then the day total in bold on the totals ground.
        QCOMPARE(s->satis_tablosu->rowCount(), 4);
        const QStringList s1 = satir_metni(s->satis_tablosu, 0);
        // Columns 2 to 10. The seller in the last one is filled in from the row itself, because
        // the fixture does not state the name here; it is checked below for being there and not a
        // dash.
        QCOMPARE(s1.mid(2, 9), (QStringList{"P-1", "Domates", "Akdeniz Meyve Pazarı", "-", "100", "16", "1.600", "Peşin", s1.at(10)}));
        QCOMPARE(s1.at(0), QStringLiteral("09:10"));
        // The receipt number is not known beforehand either, so it must only be present and not a
        // dash.
        QVERIFY(!s1.at(1).isEmpty() && s1.at(1) != QStringLiteral("-"));
        QVERIFY(!s1.at(10).isEmpty() && s1.at(10) != QStringLiteral("—"));
        QCOMPARE(satir_metni(s->satis_tablosu, 1).mid(3, 7), (QStringList{"Domates", "Özdemir Manav", "5", "50", "16", "800", "Banka kartı"}));
        // A sale paid in more than one way shows "karma" instead of a type. This one of 600 is
        // where the two equal 300s of the breakdown card come from.
        QCOMPARE(satir_metni(s->satis_tablosu, 2).mid(5, 5), (QStringList{"-", "40", "15", "600", "karma"}));
        const QStringList toplam = satir_metni(s->satis_tablosu, 3);
        QCOMPARE(toplam, (QStringList{"", "", "", "", "GÜN TOPLAMI", "", "190", "", "3.000", "", ""}));
        for (int c = 0; c < s->satis_tablosu->columnCount(); ++c) {
            QVERIFY(s->satis_tablosu->item(3, c)->font().bold());
            QCOMPARE(s->satis_tablosu->item(3, c)->background().color(), QColor(0xf0, 0xee, 0xe7));
        }
        // Columns 5 to 8 hold the numbers: pieces, kilograms, price and amount. They stand at the
        // line's end so that the digits line up.
        for (int c : {5, 6, 7, 8})
            QVERIFY(s->satis_tablosu->item(0, c)->textAlignment() & Qt::AlignTrailing);
        QCOMPARE(s->satis_tablosu->item(0, 3)->toolTip(), QStringLiteral("Domates"));

        // Purchases: the deleted one is gone from the list and listed with the deleted.
        QVERIFY(!s->alis_kutusu->isHidden());
        QCOMPARE(s->alis_tablosu->rowCount(), 1);
        QCOMPARE(satir_metni(s->alis_tablosu, 0).mid(2), (QStringList{"P-9", "Kaya Gıda Ltd.", "Komisyon", "1.000"}));
        QCOMPARE(s->alis_tablosu->item(0, 0)->text(), QStringLiteral("08:30"));

        // Cash: the sale's collection and the hand-made movements, out in red, in in green.
        QVERIFY(!s->kasa_kutusu->isHidden());
        // The outgoing row is searched for by its type, so the test does not depend on the order
        // of the movements. The start value -1 stays if there is none, and the check after the
        // loop catches that before the row is read.
        int odeme_satiri = -1;
        for (int r = 0; r < s->kasa_tablosu->rowCount(); ++r) {
            const QStringList h = satir_metni(s->kasa_tablosu, r);
            const bool cikis = h.at(1) == QStringLiteral("Ödeme");
            QCOMPARE(s->kasa_tablosu->item(r, 4)->foreground().color(), cikis ? QColor(0xb3, 0x26, 0x1e) : QColor(0x1e, 0x7d, 0x3a));
            if (cikis)
                odeme_satiri = r;
        }
        QCOMPARE(s->kasa_tablosu->rowCount(), 3);
        QVERIFY(odeme_satiri >= 0);
        QCOMPARE(satir_metni(s->kasa_tablosu, odeme_satiri).mid(1), (QStringList{"Ödeme", "Yılmaz Tarım Ürünleri", "Nakliye", "250"}));

        // Deleted: one purchase, every cell red.
        QVERIFY(!s->silinen_kutusu->isHidden());
        QCOMPARE(s->silinen_tablosu->rowCount(), 1);
        const QStringList silinen = satir_metni(s->silinen_tablosu, 0);
        QCOMPARE(silinen.at(0), QStringLiteral("12:00"));
        QCOMPARE(silinen.at(1), QStringLiteral("Alış"));
        QVERIFY2(silinen.at(2).contains(QStringLiteral("P-10")), qPrintable(silinen.at(2)));
        for (int c = 0; c < 4; ++c)
            QCOMPARE(s->silinen_tablosu->item(0, c)->foreground().color(), QColor(0xb3, 0x26, 0x1e));

        QTest::qWait(50);   // the columns are fitted once the fill returns to the event loop
        QVERIFY(s->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_sayfasi.png")));
    }

    // Ties of the breakdown follow the codes as the reply's text lists them, which a decoded
    // JSON object would have sorted.
    void odeme_karti_yanit_sirasinda()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        const QStringList ham = ham_sira(GUN);
        // Fixes the size first: with an empty list from ham_sira the order comparison below would
        // say little about the reply.
        QCOMPARE(ham.size(), 4);
        QCOMPARE(s->_odeme_kodlari, ham);
        // pesin 1600, kart 800, then havale and açık hesap at 300 in the reply's order.
        QStringList esitler;
        for (const QString& k : ham)
            if (k == f_.havale || k == QStringLiteral("acik_hesap"))
                esitler << ad(k) + QStringLiteral(" 300");
        // The largest type, Peşin at 1,600, stands on the card's main line, so the sub text begins
        // with the second one.
        QCOMPARE(s->kartlar.value("odeme")->alt_etiketi->text(), QStringLiteral("Banka kartı 800 · ") + esitler.join(QStringLiteral(" · ")));
    }

    // The server lists the codes in the order the day's sales first used them, so the card
    // shows havale before açık hesap although their amounts are equal.
    void odeme_karti_ilk_gorulme_sirasinda()
    {
        // The same day as in the test before, but with the order written out, so a server that
        // changed its order would fail here, while the other test would follow it.
        const QStringList ilk_gorulen{QStringLiteral("pesin"), f_.kart, f_.havale, QStringLiteral("acik_hesap")};
        QCOMPARE(ham_sira(GUN), ilk_gorulen);
        auto api = giris();
        auto s = sayfa_ac(*api);
        QCOMPARE(s->_odeme_kodlari, ilk_gorulen);
        QCOMPARE(s->kartlar.value("odeme")->alt_etiketi->text(), QStringLiteral("Banka kartı 800 · Havale 300 · Açık hesap 300"));
        // The export's info rows follow the order of the cards, counted from 0, and the breakdown
        // is the sixth. Its text is the card's main line, two spaces, and the sub text in
        // brackets.
        QCOMPARE(s->_cikti()->ust_bilgiler.at(5),
                 (BilgiCifti{QStringLiteral("Ödeme kırılımı"), QStringLiteral("Peşin 1.600 TRY  (Banka kartı 800 · Havale 300 · Açık hesap 300)")}));
    }

    // A day with only a cash payment: the day total row with 0 and 0, a red net, "temiz" and
    // no deleted table, no purchases table; an empty day is drawn with dashes and "satış yok".
    void satissiz_gun()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        // The deleted table has to be showing first, so that its absence after the change of day
        // proves that the page hid it. isHidden asks about the widget itself and does not depend
        // on whether its parents are on screen.
        QVERIFY(!s->silinen_kutusu->isHidden());
        gune_gec(*s, DUN);
        QCOMPARE(s->satis_tablosu->rowCount(), 1);
        // The total row is drawn without sales too, which is why this table has one row and not
        // none.
        QCOMPARE(satir_metni(s->satis_tablosu, 0), (QStringList{"", "", "", "", "GÜN TOPLAMI", "", "0", "", "0", "", ""}));
        QVERIFY(s->alis_kutusu->isHidden());
        QVERIFY(!s->kasa_kutusu->isHidden());
        QVERIFY(s->silinen_kutusu->isHidden());
        QCOMPARE(s->kasa_tablosu->rowCount(), 1);
        QCOMPARE(satir_metni(s->kasa_tablosu, 0).mid(1), (QStringList{"Ödeme", "—", "Çay", "50"}));
        auto kart = [&](const char* k) { return s->kartlar.value(QString::fromLatin1(k)); };
        // Nothing came in and 50 went out, so the net is -50, and the card is red only because it
        // is negative.
        QCOMPARE(kart("kasa_net")->deger_etiketi->text(), QStringLiteral("-50 TRY"));
        QCOMPARE(kart("kasa_net")->renk(), QStringLiteral("#b3261e"));
        QCOMPARE(kart("odeme")->deger_etiketi->text(), QStringLiteral("—"));
        QCOMPARE(kart("odeme")->alt_etiketi->text(), QStringLiteral("satış yok"));
        QCOMPARE(kart("silinen")->alt_etiketi->text(), QStringLiteral("temiz"));
        QCOMPARE(kart("silinen")->renk(), QStringLiteral("#2c2c2a"));
        QCOMPARE(kart("ciro")->deger_etiketi->text(), QStringLiteral("0 TRY"));
        QCOMPARE(kart("alis")->alt_etiketi->text(), QStringLiteral("0 fiş"));

        // The same page again, now on a day without any movement: the cash table of the day before
        // must go as well.
        gune_gec(*s, BOS_GUN);
        QVERIFY(s->kasa_kutusu->isHidden());
        QCOMPARE(kart("kasa_net")->deger_etiketi->text(), QStringLiteral("0 TRY"));
        // A net of exactly 0 counts as not negative and stays green.
        QCOMPARE(kart("kasa_net")->renk(), QStringLiteral("#1e7d3a"));
        QCOMPARE(s->tarih_alani->date(), QDate(2026, 3, 16));
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 0);
    }

    // A box in another currency: its movements name their currency in the table, and the
    // cash cards give the base boxes' figures with the others named apart, never added in.
    void doviz_kasasi_ayri()
    {
        const QString gun = QStringLiteral("2026-03-13");
        // The cash box is seeded first because its movement needs its id: tohum gives back an
        // object that maps each ref, here EURK, to the id the server gave it. An empty object
        // means that seeding failed.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {QStringLiteral("kasalar"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("EURK")}, {QStringLiteral("company_id"), f_.t.d.sirket},
                                                               {QStringLiteral("kod"), QStringLiteral("DOVIZ")}, {QStringLiteral("ad"), QStringLiteral("Döviz kasası")},
                                                               {QStringLiteral("para_birimi"), QStringLiteral("EUR")}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        // The helper fills in a complete movement of the fixture's own box. The two inserts after
        // it replace the box and the currency, and the rest stays as it is.
        QJsonObject eur = gun_sonu_testi::elle_hareket(f_.t.d, "E1", QStringLiteral("tahsilat"), QStringLiteral("100"), QString(), gun, gun + QStringLiteral("T09:00:00+00:00"),
                                                        QStringLiteral("Döviz bozdurma"));
        eur.insert(QStringLiteral("cash_register_id"), ref.value(QStringLiteral("EURK")));
        eur.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        // The underscore is needed because try is a C++ keyword.
        const QJsonObject try_ = gun_sonu_testi::elle_hareket(f_.t.d, "E2", QStringLiteral("tahsilat"), QStringLiteral("20"), QString(), gun,
                                                              gun + QStringLiteral("T10:00:00+00:00"), QStringLiteral("Kira"));
        QVERIFY2(!sunucu_->tohum(QJsonObject{{QStringLiteral("kasa_hareketleri"), QJsonArray{eur, try_}}}).isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        auto s = sayfa_ac(*api, gun);
        QCOMPARE(s->kasa_tablosu->rowCount(), 2);
        // Only a movement in another currency carries its code, as "100 EUR". The one in the
        // company's own currency below shows the bare "20".
        QCOMPARE(satir_metni(s->kasa_tablosu, 0).mid(1), (QStringList{"Tahsilat", "—", "Döviz bozdurma", "100 EUR"}));
        QCOMPARE(satir_metni(s->kasa_tablosu, 1).mid(1), (QStringList{"Tahsilat", "—", "Kira", "20"}));
        auto kart = [&](const char* k) { return s->kartlar.value(QString::fromLatin1(k)); };
        QCOMPARE(kart("kasa_giren")->deger_etiketi->text(), QStringLiteral("20 TRY"));
        QCOMPARE(kart("kasa_giren")->alt_etiketi->text(), QStringLiteral("gün içi tüm tahsilatlar; ayrıca 100 EUR"));
        // Nothing went out in euros, yet the card names 0 EUR: a currency that moved in either
        // direction appears on all three cash cards. The net follows the same way, 20 - 0 in the
        // main figure and 100 - 0 = 100 EUR beside it.
        QCOMPARE(kart("kasa_cikan")->alt_etiketi->text(), QStringLiteral("gün içi tüm ödemeler; ayrıca 0 EUR"));
        QCOMPARE(kart("kasa_net")->deger_etiketi->text(), QStringLiteral("20 TRY"));
        QCOMPARE(kart("kasa_net")->alt_etiketi->text(), QStringLiteral("giren − çıkan; ayrıca 100 EUR"));
        QVERIFY(s->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_doviz_kasasi.png")));
    }

    // Lines with an invoice discount, taxes and a sale in another currency: what lies between
    // the lines and the turnover stands in rows of its own, so that the day total is the sum of
    // the rows above it, on screen, in the PDF and in the workbook.
    void fark_satirlari_toplami_tutar()
    {
        const QString gun = QStringLiteral("2026-03-12");
        const QJsonValue lot = f_.t.ref.value(QStringLiteral("P1.lot1"));
        // Lines of 100 and 50 with 1 percent tax and a discount of 10 on the whole invoice. The
        // tax is taken after the discount: 140 x 1% = 1.40, so this sale comes to 141.40.
        const QJsonObject y1 = damgali(satis(f_.t, f_.t.akdeniz(), gun,
                                             {satis_satiri(lot, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1")),
                                              satis_satiri(lot, QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("1"))},
                                             {}, QStringLiteral("10")),
                                       "Y1", gun + QStringLiteral("T09:00:00+00:00"));
        // Lines of 10 with 10 percent tax and 5 without, less a discount of 1. The discount is
        // spread over the lines by amount, which leaves 9.33 of the first; its tax is 0.93, and
        // the sale comes to 15 - 1 + 0.93 = 14.93.
        QJsonObject y2 = damgali(satis(f_.t, f_.t.ozdemir(), gun,
                                       {satis_satiri(lot, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10")),
                                        satis_satiri(lot, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5"))},
                                       {}, QStringLiteral("1")),
                                 "Y2", gun + QStringLiteral("T10:00:00+00:00"));
        // The second sale is in euros at 35.5, so its 14.93 becomes 530.015, rounded to 530.02 in
        // the company's currency. The lines keep their euro amounts, and the 515.09 between the
        // two figures becomes the conversion row.
        y2.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        y2.insert(QStringLiteral("kur_degeri"), QStringLiteral("35.5"));
        QVERIFY2(!sunucu_->tohum(QJsonObject{{QStringLiteral("satislar"), QJsonArray{y1, y2}}}).isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        auto s = sayfa_ac(*api, gun);
        QTableWidget* t = s->satis_tablosu;
        // Named with an underscore because a local called satirlar would hide the helper function
        // that reads the workbook further down.
        QStringList satirlar_;
        for (int r = 0; r < t->rowCount(); ++r)
            satirlar_ << t->item(r, DayEndPage::SATIS_MUSTERI)->text() + QLatin1Char('=') + t->item(r, DayEndPage::SATIS_TUTAR)->text();
        // 165 from the four lines, less 11 discount, plus 2.33 tax (1.40 + 0.93), plus 515.09
        // conversion gives 671.42. It is also the sum of the two sales, 141.40 + 530.02.
        QCOMPARE(satirlar_, (QStringList{"Akdeniz Meyve Pazarı=100", "Akdeniz Meyve Pazarı=50", "Özdemir Manav=10", "Özdemir Manav=5", "Fatura indirimi=-11",
                                        "Vergi=2,33", "Ana para birimine çevrim=515,09", "GÜN TOPLAMI=671,42"}));
        const int son = t->rowCount() - 1;
        Ondalik toplam;
        // Adds the amounts as they are shown, after rounding, with exact decimals. A cent lost
        // between a rounded row and the total would show here.
        for (int r = 0; r < son; ++r)
            toplam += *girdi_oku(t->item(r, DayEndPage::SATIS_TUTAR)->text());
        QCOMPARE(para_yaz(toplam), t->item(son, DayEndPage::SATIS_TUTAR)->text());
        QCOMPARE(s->kartlar.value("ciro")->deger_etiketi->text(), QStringLiteral("671,42 TRY"));
        // Row 4 is the first row after the sale lines; the difference rows have a grey text of
        // their own to set them apart from sales.
        QCOMPARE(t->item(4, DayEndPage::SATIS_TUTAR)->foreground().color(), QColor(0x6b, 0x6a, 0x66));
        QVERIFY(t->item(son, DayEndPage::SATIS_MUSTERI)->font().bold());
        QVERIFY(s->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_fark_satirlari.png")));

        const QString pdf = test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_fark.pdf");
        const QString xlsx = test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_fark.xlsx");
        // Files of an earlier run are removed first, so what is read below can only have been
        // written by this click.
        QFile::remove(pdf);
        QFile::remove(xlsx);
        // The answers are set up before the click, because a modal dialog keeps the click from
        // returning until it is closed. This handler accepts the page choice with its preset
        // values and returns false for another dialog, which leaves that one to the other answers.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            if (!qobject_cast<SayfaSecimi*>(d))
                return false;
            d->accept();
            return true;
        });
        DiyalogCevaplayici::dosya_secimi(pdf);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->pdf_butonu->click();
        // In the PDF each amount stands on its row's line, the rows above the total adding up
        // to it.
        const QString metin = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                  .replace(QChar(0xFB01), QStringLiteral("fi"));
        Ondalik pdf_toplami;
        QString pdf_gun_toplami;
        for (const QString& satir : metin.split(QLatin1Char('\n'))) {
            // A number counts only when blanks or the line's ends surround it, so P-1 and 09:00
            // give none. The blank after it is only looked at, not consumed, because it also has
            // to serve as the blank before the next number, as in "16 1.600".
            static const QRegularExpression sayi(QStringLiteral("(?:^|\\s)(-?[0-9.]+(?:,[0-9]+)?)(?=\\s|$)"));
            QStringList sayilar;
            for (auto m = sayi.globalMatch(satir); m.hasNext();)
                sayilar << m.next().captured(1);
            // The total row is tested first, so its amount is kept apart and not added to the sum
            // it is compared with.
            if (satir.contains(QStringLiteral("GÜN TOPLAMI")))
                pdf_gun_toplami = sayilar.value(sayilar.size() - 1);
            else if (satir.contains(QStringLiteral("Akdeniz Meyve Pazarı")) || satir.contains(QStringLiteral("Özdemir Manav")))
                pdf_toplami += *girdi_oku(sayilar.value(sayilar.size() - 1));   // the amount: the last number, before the payment and the seller
            else
                for (const char* ad : {"Fatura indirimi", "Vergi", "Ana para birimine çevrim"})
                    if (satir.trimmed().startsWith(QString::fromUtf8(ad)) || satir.contains(QStringLiteral("  ") + QString::fromUtf8(ad) + QStringLiteral("  ")))
                        pdf_toplami += *girdi_oku(sayilar.value(sayilar.size() - 1));
        }
        QVERIFY2(metin.contains(QStringLiteral("Ana para birimine çevrim")), qPrintable(metin));
        QCOMPARE(pdf_gun_toplami, QStringLiteral("671,42"));
        QCOMPARE(para_yaz(pdf_toplami), pdf_gun_toplami);

        // Drops the handler and the texts seen so far. The workbook export asks for no page
        // choice, so only the file and the closing message are answered; an answer too many would
        // be caught by cleanup.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::dosya_secimi(xlsx);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->excel_butonu->click();
        const QList<QStringList> ana = satirlar(excel_sayfalari(xlsx).at(0));
        int baslik = -1, gun_toplami = -1;
        for (int r = 0; r < ana.size(); ++r) {
            // The header is found by its first two cells, so the number of info rows above it does
            // not matter here.
            if (ana.at(r).value(0) == QStringLiteral("Saat") && ana.at(r).value(1) == QStringLiteral("Fiş no"))
                baslik = r;
            if (ana.at(r).contains(QStringLiteral("GÜN TOPLAMI")))
                gun_toplami = r;
        }
        QVERIFY(baslik >= 0);
        // Eight rows below the header: four sale lines, three difference rows, then the total.
        QCOMPARE(gun_toplami, baslik + 8);
        Ondalik excel_toplami;
        for (int r = baslik + 1; r < gun_toplami; ++r)
            excel_toplami += *sayi_oku(ana.at(r).value(DayEndPage::SATIS_TUTAR));
        // The cells hold numbers that come back as the text of a floating-point value, so both
        // sides are rounded to two places before they are compared.
        QCOMPARE(excel_toplami.yuvarla(2), sayi_oku(ana.at(gun_toplami).value(DayEndPage::SATIS_TUTAR))->yuvarla(2));
        QCOMPARE(excel_toplami.yuvarla(2), Ondalik("671.42"));
        QCOMPARE(ana.at(baslik + 5).value(DayEndPage::SATIS_MUSTERI), QStringLiteral("Fatura indirimi"));
    }

    // Exports the main day through the two buttons, as a user would, and reads both files back
    // with outside programs. The page's own table supplies the receipt numbers to look for.
    void pdf_ve_excel()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        QStringList fisler;
        // Three rows only: the fourth is the day total, which has no receipt number.
        for (int r = 0; r < 3; ++r)
            fisler << s->satis_tablosu->item(r, 1)->text();
        const QString pdf = test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu.pdf");
        const QString xlsx = test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu.xlsx");
        QFile::remove(pdf);
        QFile::remove(xlsx);

        DiyalogCevaplayici::ozel([](QDialog* d) {
            if (!qobject_cast<SayfaSecimi*>(d))
                return false;
            d->accept();
            return true;
        });
        DiyalogCevaplayici::dosya_secimi(pdf);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->pdf_butonu->click();
        // The last text seen is the closing message with the chosen path, which shows that the
        // export ran through to its end.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().last(), "PDF oluşturuldu:\n" + pdf);
        // The PDF's font joins "fi" into one glyph, which pdftotext gives back as such.
        const QString metin = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                  .replace(QChar(0xFB01), QStringLiteral("fi"));
        QCOMPARE(metin.count(QStringLiteral("GÜN TOPLAMI")), 1);
        for (const char* parca : {"Gün Sonu (Z) Raporu", "Demo Sebze Meyve", "Rapor günü: 2026-03-18", "Para birimi: TRY", "Gün içindeki alışlar",
                                  "Gün içi kasa hareketleri", "Gün içinde silinen fişler", "Kaya Gıda Ltd.", "Banka kartı"})
            QVERIFY2(metin.contains(QString::fromUtf8(parca)), qPrintable(QString::fromUtf8(parca) + QStringLiteral("\n") + metin));
        // The pattern allows any run of blanks because pdftotext -layout pads the columns with
        // spaces.
        QVERIFY2(QRegularExpression(QStringLiteral("Gün sonu ciro\\s+3\\.000 TRY\\s+\\(gün toplamı\\)")).match(metin).hasMatch(), qPrintable(metin));
        // A card without a sub text must end after its value: the line break right after "190 kg"
        // rules out an empty pair of brackets.
        QVERIFY2(QRegularExpression(QStringLiteral("Satılan mal\\s+190 kg\\n")).match(metin).hasMatch(), qPrintable(metin));
        // A picture of the first page to look at. The program must also end with 0, so a PDF it
        // cannot draw fails the test.
        QVERIFY(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                               test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_pdf")})
                == 0);

        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::dosya_secimi(xlsx);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->excel_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().last(), "Excel dosyası oluşturuldu:\n" + xlsx);
        const QJsonArray sayfalar = excel_sayfalari(xlsx);
        // The main sheet and one for each of the three sections with rows: purchases, cash
        // movements and deleted receipts.
        QCOMPARE(sayfalar.size(), 4);
        const QList<QStringList> ana = satirlar(sayfalar.at(0));
        // Each sale once, the day total once, as the last table row.
        for (const QString& fis : fisler)
            QCOMPARE(say(ana, fis), 1);
        QCOMPARE(say(ana, QStringLiteral("GÜN TOPLAMI")), 1);
        int toplam_satiri = -1, baslik_satiri = -1;
        for (int r = 0; r < ana.size(); ++r) {
            if (ana.at(r).contains(QStringLiteral("GÜN TOPLAMI")))
                toplam_satiri = r;
            if (ana.at(r).value(0) == QStringLiteral("Saat") && ana.at(r).value(1) == QStringLiteral("Fiş no"))
                baslik_satiri = r;
        }
        QVERIFY(baslik_satiri >= 0);
        // Three sales, then the total, four rows below the header.
        QCOMPARE(toplam_satiri, baslik_satiri + 4);
        QCOMPARE(ana.at(toplam_satiri).indexOf(QStringLiteral("GÜN TOPLAMI")), DayEndPage::SATIS_MUSTERI);
        // The info rows: one per card, the sub text in brackets after two spaces.
        auto bilgi = [&](const QString& baslik) {
            // Looks for the label in the first column and gives the cell beside it. A label that
            // is missing gives an empty text, and the comparison fails.
            for (const QStringList& r : ana)
                if (r.value(0) == baslik)
                    return r.value(1);
            return QString();
        };
        QCOMPARE(bilgi(QStringLiteral("Gün sonu ciro")), QStringLiteral("3.000 TRY  (gün toplamı)"));
        QCOMPARE(bilgi(QStringLiteral("Satılan mal")), QStringLiteral("190 kg"));
        QCOMPARE(bilgi(QStringLiteral("Silinen fiş")), QStringLiteral("1  (1 alış)"));
        QCOMPARE(bilgi(QStringLiteral("Kasa net")), QString::fromUtf8("1.450 TRY  (giren − çıkan)"));
        QCOMPARE(say(ana, QStringLiteral("Rapor günü: 2026-03-18")), 1);
        // The sections, each with its own rows.
        QCOMPARE(say(satirlar(sayfalar.at(1)), QStringLiteral("P-9")), 1);
        QCOMPARE(say(satirlar(sayfalar.at(2)), QStringLiteral("Nakliye")), 1);
        QCOMPARE(say(satirlar(sayfalar.at(3)), QStringLiteral("Alış")), 1);
    }

    // The day-end workbook opened in a spreadsheet program, in either direction: every
    // text whole (the company's name ran off a right-to-left sheet's edge at column A, the
    // card names were cut by their values), the labels at the sheet's start side, every
    // sheet printed one page wide.
    void excel_okunur_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void excel_okunur()
    {
        QFETCH(QString, dil);
        // The language is set before the page is built and the export made, so their texts are in
        // that language from the start.
        test_destek::dile_gec(dil);
        // The guard puts Turkish back also when a failed check leaves the function early; the
        // tests after this one compare Turkish texts.
        const auto geri = qScopeGuard([] { test_destek::dile_gec(QStringLiteral("tr")); });
        auto api = giris();
        auto s = sayfa_ac(*api);
        const std::optional<RaporCiktisi> rapor = s->_cikti();
        QVERIFY(rapor);
        const QString xlsx = test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_okunur_%1.xlsx").arg(dil);
        // Written straight from the export data and not through the button, so no dialog opens and
        // no answer has to be queued.
        rapor->excel_yaz(xlsx);
        const QJsonObject k = kitap_denetimi::oku(xlsx);
        QCOMPARE(k.value("sayfalar").toArray().size(), 4);
        const QStringList okunmayan = kitap_denetimi::okunmayanlar(k);
        QVERIFY2(okunmayan.isEmpty(), qPrintable(okunmayan.join(QLatin1Char('\n'))));
        const bool rtl = dil == u"ar";
        const QString bas = rtl ? QStringLiteral("right") : QStringLiteral("left");
        for (int i = 0; i < 4; ++i) {
            const QJsonObject sayfa = kitap_denetimi::sayfa(k, i);
            QCOMPARE(sayfa.value("sagdan_sola").toBool(), rtl);
            QVERIFY(sayfa.value("sayfaya_sigdir").toBool());
            // One page wide, and a height of 0 means as many pages long as needed. A missing width
            // reads as 1 and passes, while a missing height reads as -1 and fails.
            QCOMPARE(sayfa.value("sayfa_genisligi").toInt(1), 1);
            QCOMPARE(sayfa.value("sayfa_yuksekligi").toInt(-1), 0);
            QCOMPARE(sayfa.value("yanlar").toObject().value("A1").toString(), bas);
        }
        // Title 1, the company 2, the day 3, then the ten cards' label and value.
        const QJsonObject yanlar = kitap_denetimi::sayfa(k, 0).value("yanlar").toObject();
        for (int r = 1; r <= 13; ++r)
            QCOMPARE(yanlar.value(QStringLiteral("A%1").arg(r)).toString(), bas);
        for (int r = 4; r <= 13; ++r)
            QCOMPARE(yanlar.value(QStringLiteral("B%1").arg(r)).toString(), bas);

        // An empty path ends the test here as passed, with a note in the log. The checks above
        // have already run without the spreadsheet program.
        const QString pdf = kitap_denetimi::libreoffice_pdf(xlsx, test_destek::cikti_klasoru());
        if (pdf.isEmpty()) {
            qInfo("LibreOffice is not installed here; the workbook was checked as openpyxl reads it");
            return;
        }
        const QString metin = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // contains() is true for an empty text, so an empty company name would pass unseen; hence
        // the check for emptiness before it.
        for (const QString& parca : {deger_metni(s->_rapor->value(QStringLiteral("sirket"))), QStringLiteral("Akdeniz Meyve Pazarı"),
                                     QStringLiteral("Yılmaz Tarım Ürünleri"), marka()})
            QVERIFY2(!parca.isEmpty() && metin.contains(parca), qPrintable(parca + QStringLiteral("\n") + metin));
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), pdf,
                                                       test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_okunur_") + dil});
    }

    // In Arabic the PDF's label-value lines read in order from the right, each value in its
    // own direction: the date line's Arabic label made the date's numbers Arabic numbers,
    // which ran backwards around their hyphens ("18-03-2026"), and an info row's value stood
    // after its note in brackets.
    void sagdan_sola_pdf_satirlari()
    {
        // Declared before the client and the page, so the language object is destroyed after them
        // and the language holds for as long as they live.
        test_destek::GercekDil ar(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        auto api = giris();
        auto s = sayfa_ac(*api);
        const std::optional<RaporCiktisi> rapor = s->_cikti();
        QVERIFY(rapor);
        const QString pdf = test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_ar.pdf");
        rapor->pdf_yaz(pdf);
        QStringList okunan = pdf_okuma::sagdan_okunan_satirlar(pdf_okuma::kelimeler(pdf));
        // A bracket prints mirrored on a right-to-left line: the order is read without them.
        okunan.replaceInStrings(QRegularExpression(QStringLiteral("\\s*[()]\\s*")), QStringLiteral(" "));
        // Squeezes the runs of blanks that the replaced brackets and the word gaps leave, so the
        // expected lines can be written with single spaces.
        for (QString& satir : okunan)
            satir = satir.simplified();
        // Missing lines are collected and reported together with the whole text read, so one
        // failed run shows them all.
        QStringList eksik;
        for (const QString& okunus : {QStringLiteral("يوم التقرير : 2026-03-18"), QStringLiteral("رقم أعمال اليوم 3.000 TRY مجموع اليوم"),
                                      QStringLiteral("صافي الصندوق 1.450 TRY الداخل − الخارج"), QStringLiteral("إيصال بيع 3 3 بنود"),
                                      QStringLiteral("العملة : TRY")})
            if (!okunan.contains(okunus))
                eksik << okunus;
        // The other payment types keep the list's order from the right, although two of them are
        // named in Latin letters (a list run as one Latin text printed its last type first).
        const QString digerleri = QStringLiteral("Banka kartı 800 · Havale 300 · آجل 300");
        // Only the end of the line is compared, because the card's label and its largest payment
        // type stand before the list.
        if (!std::any_of(okunan.begin(), okunan.end(), [&](const QString& l) { return l.endsWith(digerleri); }))
            eksik << digerleri;
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QLatin1Char('\n')) + QStringLiteral("\n---\n") + okunan.join(QLatin1Char('\n'))));
        // The workbook holds the plain texts.
        const QString xlsx = test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_ar.xlsx");
        rapor->excel_yaz(xlsx);
        const QList<QStringList> ana = satirlar(excel_sayfalari(xlsx).at(0));
        // Compared as whole cells: the workbook keeps the colon right after the label and the
        // brackets after two spaces, unlike the lines taken apart from the PDF above.
        QCOMPARE(say(ana, QStringLiteral("يوم التقرير: 2026-03-18")), 1);
        QCOMPARE(say(ana, QStringLiteral("3.000 TRY  (مجموع اليوم)")), 1);
        QCOMPARE(say(ana, QStringLiteral("نقدي 1.600 TRY  (Banka kartı 800 · Havale 300 · آجل 300)")), 1);
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
                                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                                       test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_ar")});
    }

    // Sections only with rows: the day with a single payment has an empty main table and
    // the cash section; a day without any row is refused.
    void bos_bolumler_ve_bos_gun()
    {
        auto api = giris();
        auto s = sayfa_ac(*api, DUN);
        const std::optional<RaporCiktisi> rapor = s->_cikti();
        QVERIFY(rapor);
        // No sale rows, yet the total row is still in the export with its label in the customer
        // column.
        QCOMPARE(rapor->satirlar.size(), 0);
        QCOMPARE(rapor->toplam->value(DayEndPage::SATIS_MUSTERI), QStringLiteral("GÜN TOPLAMI"));
        QCOMPARE(rapor->bolumler.size(), 1);
        QCOMPARE(rapor->bolumler.at(0).baslik, QStringLiteral("Gün içi kasa hareketleri"));
        QCOMPARE(rapor->bolumler.at(0).satirlar.size(), 1);

        gune_gec(*s, BOS_GUN);
        // Only a message box is answered, no file choice, so the refusal has to come before a file
        // name is asked for. The clearing at the start of each round keeps the other button's
        // texts out of the exact comparison, which expects the title and the text.
        for (QPushButton* dugme : {s->pdf_butonu, s->excel_butonu}) {
            DiyalogCevaplayici::temizle();
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            dugme->click();
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Boş rapor", "Aktarılacak satır yok."}));
        }
    }

    // Before a report was loaded neither button does anything.
    void yuklemeden_cikti_yok()
    {
        auto api = giris();
        // Without an active company the page has nothing to ask for, so showing it sends no
        // request and leaves it without a report.
        api->aktif_sirket = std::nullopt;
        auto s = sayfa_ac(*api);
        QCOMPARE(sunucu_->istekler(QStringLiteral("GET"), QStringLiteral("/raporlar/gun-sonu")).size(), 0);
        QVERIFY(!s->_cikti());
        s->pdf_butonu->click();
        s->excel_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 0);
        QCOMPARE(s->kartlar.value("ciro")->deger_etiketi->text(), QStringLiteral("—"));
        // A page that never had a report keeps one row in the sales table. A page emptied after a
        // company switch has none, as sirket_degisimi_arizali checks.
        QCOMPARE(s->satis_tablosu->rowCount(), 1);
    }

    // The table's payment names are fetched once for the page, the card's at every drawing.
    void odeme_adlari()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        auto liste_istekleri = [&] { return sunucu_->istekler(QStringLiteral("GET"), QStringLiteral("/tanimlar/listeler")).size(); };
        // Opening the page asks twice, once for the table and once for the card. The steps after
        // it, a refresh and a change of day, add the card's one request each: 3, then 4.
        QCOMPARE(liste_istekleri(), 2);
        s->yenile_butonu->click();
        QCOMPARE(liste_istekleri(), 3);
        gune_gec(*s, DUN);   // no sale: only the card asks
        QCOMPARE(liste_istekleri(), 4);
        // A name given in the list meanwhile reaches the card at once, the table only with a new page.
        const HttpYaniti y = sunucu_->get(yol(QStringLiteral("/tanimlar/listeler"), {{QStringLiteral("tenant_id"), f_.t.d.tenant}, {QStringLiteral("liste_kodu"), QStringLiteral("odeme_tipi")}}),
                                          f_.t.d.jeton);
        // The list entry is found by its code but changed by its id, so the id is taken from the
        // server's own list.
        QString havale_id;
        for (const QJsonValue& v : y.dizi())
            if (v.toObject().value(QStringLiteral("deger")).toString() == f_.havale)
                havale_id = v.toObject().value(QStringLiteral("id")).toString();
        QVERIFY(!havale_id.isEmpty());
        QCOMPARE(sunucu_->patch(QStringLiteral("/tanimlar/listeler/") + havale_id, QJsonObject{{"etiket", "EFT"}}, f_.t.d.jeton).durum, 200);
        // The server is shared by the whole run and other tests expect "Havale", so the name is
        // put back even if the check below fails.
        auto geri = qScopeGuard([&] { sunucu_->patch(QStringLiteral("/tanimlar/listeler/") + havale_id, QJsonObject{{"etiket", "Havale"}}, f_.t.d.jeton); });
        gune_gec(*s, GUN);
        QVERIFY2(s->kartlar.value("odeme")->alt_etiketi->text().contains(QStringLiteral("EFT 300")), qPrintable(s->kartlar.value("odeme")->alt_etiketi->text()));
    }

    // A failed load for another day: the warning, and the field back on the day shown.
    void tarih_degisimi_arizali()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        // An injected fault answers one request: it is added again further down for the second
        // failure, and in sirket_degisimi_arizali the next load succeeds without clearing it.
        sunucu_->ariza_ekle({{"yol", "/raporlar/gun-sonu"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu meşgul."}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        gune_gec(*s, DUN);
        // The dialog's title, then its text with the detail the server sent, so the user sees the
        // server's own reason.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", "Gün sonu alınamadı:\nSunucu meşgul."}));
        QCOMPARE(s->tarih_alani->date(), QDate(2026, 3, 18));
        QCOMPARE(s->kartlar.value("ciro")->deger_etiketi->text(), QStringLiteral("3.000 TRY"));
        QCOMPARE(s->satis_tablosu->rowCount(), 4);
        // Only the one failed load was sent: putting the field back loads nothing.
        QCOMPARE(sunucu_->istekler(QStringLiteral("GET"), QStringLiteral("/raporlar/gun-sonu")).size(), 2);
        // The same day failing keeps the screen and the field as they are.
        sunucu_->ariza_ekle({{"yol", "/raporlar/gun-sonu"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu meşgul."}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->yenile_butonu->click();
        QCOMPARE(s->tarih_alani->date(), QDate(2026, 3, 18));
        QCOMPARE(s->kartlar.value("fis")->deger_etiketi->text(), QStringLiteral("3"));
    }

    // After a company switch a failed load must not leave the previous company's figures.
    void sirket_degisimi_arizali()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        QJsonObject ikinci;
        for (const QJsonValue& v : sunucu_->get(QStringLiteral("/tanimlar/sirketler"), f_.t.d.jeton).dizi())
            if (v.toObject().value("id").toString() == f_.id("S2SIRKET"))
                ikinci = v.toObject();
        QVERIFY(!ikinci.isEmpty());
        // The company is changed on the client without telling the page. The page has to notice on
        // the next load that its figures belong to another company.
        api->aktif_sirket = std::optional<QJsonObject>(ikinci);
        sunucu_->ariza_ekle({{"yol", "/raporlar/gun-sonu"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu meşgul."}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->yenile();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", "Gün sonu alınamadı:\nSunucu meşgul."}));
        // as_const keeps the loop from making a copy of the shared container, which a loop over a
        // non-const Qt container may do.
        for (const gun_sonu::OzetKarti* k : std::as_const(s->kartlar)) {
            QCOMPARE(k->deger_etiketi->text(), QStringLiteral("—"));
            QCOMPARE(k->alt_etiketi->text(), QString());
        }
        // Even the day total must go, since it would still be a figure of the previous company.
        for (QTableWidget* t : {s->satis_tablosu, s->alis_tablosu, s->kasa_tablosu, s->silinen_tablosu})
            QCOMPARE(t->rowCount(), 0);
        QVERIFY(s->silinen_kutusu->isHidden() && s->alis_kutusu->isHidden() && s->kasa_kutusu->isHidden());
        QVERIFY(!s->_cikti());
        // Once the server answers, the new company's (empty) day comes.
        s->yenile();
        QCOMPARE(s->kartlar.value("fis")->deger_etiketi->text(), QStringLiteral("0"));
        QCOMPARE(s->satis_tablosu->rowCount(), 1);
    }

    // The same page inside the real main window, where it is opened by its key. It checks that the
    // widgets the tours point at exist and are showing there.
    void ana_pencerenin_gun_sonu_sayfasi()
    {
        // The stored settings go back to their defaults first, so what an earlier test left behind
        // does not affect this window.
        yerel_ayarlar::fabrika_ayarlari();
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.resize(1440, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.gunsonu_sayfasi);
        {
            // As in sayfa_ac, the day is set silently, so the load comes from opening the page.
            const QSignalBlocker sus(w.gunsonu_sayfasi->tarih_alani);
            w.gunsonu_sayfasi->tarih_alani->setDate(QDate(2026, 3, 18));
        }
        w.sayfayi_goster(QStringLiteral("gunsonu"));
        // Waits and tries again, because this window may show the figures only after some turns of
        // the event loop, unlike the single page in the other tests.
        QTRY_COMPARE(w.gunsonu_sayfasi->kartlar.value("fis")->deger_etiketi->text(), QStringLiteral("3"));
        // What the tours point at.
        for (QWidget* hedef : std::initializer_list<QWidget*>{w.gunsonu_sayfasi->kartlar.value("ciro"), w.gunsonu_sayfasi->kartlar.value("fis"),
                                                             w.gunsonu_sayfasi->kartlar.value("kg"), w.gunsonu_sayfasi->tarih_alani,
                                                             w.gunsonu_sayfasi->silinen_kutusu})
            QVERIFY(hedef && hedef->isVisible());
        QCOMPARE(w.gunsonu_sayfasi->kartlar.value("ciro")->objectName(), QStringLiteral("gunsonukart"));
        QTest::qWait(50);
        QVERIFY(w.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_ana_pencere.png")));
    }

    // With the shipped dictionaries: the sales table's payment column names the payment type,
    // the cash table's outgoing movement the payout; Polish read "Wypłata" (a payout) above
    // the payment types.
    void odeme_iki_anlam_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("sutun");
        QTest::addColumn<QString>("hareket");
        QTest::newRow("pl") << "pl" << QStringLiteral("Płatność") << QStringLiteral("Wypłata");
        QTest::newRow("de") << "de" << QStringLiteral("Zahlungsart") << QStringLiteral("Zahlung");
    }
    // The Turkish word for both is "Ödeme", so a single dictionary entry would give the column and
    // the movement the same translation. The test fails if the two senses fall together again in
    // one of these languages.
    void odeme_iki_anlam()
    {
        QFETCH(QString, kod);
        QFETCH(QString, sutun);
        QFETCH(QString, hareket);
        ceviri::sozluk_klasorunu_ayarla({});
        test_destek::dile_gec(kod);
        auto geri = qScopeGuard([] { test_destek::dile_gec(QStringLiteral("tr")); });
        auto api = giris();
        auto s = sayfa_ac(*api);
        s->resize(1366, 768);
        // The payment column follows the amount directly: the amount is column 8 and the payment
        // type column 9.
        const int odeme = DayEndPage::SATIS_TUTAR + 1;
        QCOMPARE(s->satis_tablosu->horizontalHeaderItem(odeme)->text(), sutun);
        QStringList turler;
        for (int r = 0; r < s->kasa_tablosu->rowCount(); ++r)
            turler << s->kasa_tablosu->item(r, 1)->text();
        QVERIFY2(turler.contains(hareket), qPrintable(turler.join(QLatin1Char('|'))));
        QTest::qWait(50);
        QVERIFY(s->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_sayfasi_%1.png").arg(kod)));
    }

    // Uses a small dictionary made here instead of the shipped one, so the expected Arabic texts
    // are fixed by this test alone. "Ödeme" and "Ödeme#tip" are two entries, one for the cash
    // movement and one for the payment column.
    void sagdan_sola_goruntu()
    {
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"},
            {"Gün Sonu (Z) Raporu", "تقرير نهاية اليوم (Z)"}, {"Tarih:", "التاريخ:"}, {"  Yenile", "  تحديث"},
            {"Gün özeti", "ملخص اليوم"}, {"Satış fişi", "فواتير البيع"}, {"Satılan mal", "البضاعة المباعة"},
            {"Satılan adet", "العدد المباع"}, {"Gün sonu ciro", "مبيعات اليوم"}, {"Gün içi alış", "مشتريات اليوم"},
            {"Ödeme kırılımı", "توزيع الدفع"}, {"Kasaya giren", "الداخل إلى الصندوق"}, {"Kasadan çıkan", "الخارج من الصندوق"},
            {"Kasa net", "صافي الصندوق"}, {"Silinen fiş", "الفواتير المحذوفة"}, {"gün toplamı", "مجموع اليوم"},
            {"{d1} kalem", "{d1} بند"}, {"{d1} fiş", "{d1} فاتورة"}, {"{d1} alış", "{d1} شراء"},
            {"Gün içindeki satışlar", "مبيعات اليوم"}, {"Gün içindeki alışlar", "مشتريات اليوم"},
            {"Gün içi kasa hareketleri", "حركات الصندوق اليوم"}, {"Gün içinde silinen fişler", "الفواتير المحذوفة اليوم"},
            {"Saat", "الساعة"}, {"Fiş no", "رقم الفاتورة"}, {"Parti no", "رقم الدفعة"}, {"Ürün", "المنتج"}, {"Müşteri", "العميل"},
            {"Adet", "العدد"}, {"Kg", "كغ"}, {"Fiyat", "السعر"}, {"Tutar", "المبلغ"}, {"Ödeme", "دفع"}, {"Ödeme#tip", "طريقة الدفع"}, {"Satan", "البائع"},
            {"Tahsilat", "تحصيل"}, {"GÜN TOPLAMI", "مجموع اليوم"}, {"Peşin", "نقداً"},
        }));
        test_destek::dile_gec(QStringLiteral("ar"));
        // Both changes are undone, the dictionary folder and the language; with only one of them
        // put back, a later test could still read this short dictionary.
        auto geri = qScopeGuard([] {
            ceviri::sozluk_klasorunu_ayarla({});
            test_destek::dile_gec(QStringLiteral("tr"));
        });
        auto api = giris();
        auto s = sayfa_ac(*api);
        QCOMPARE(s->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(s->kartlar.value("ciro")->baslik_etiketi->text(), QStringLiteral("مبيعات اليوم"));
        QCOMPARE(s->satis_tablosu->item(3, DayEndPage::SATIS_MUSTERI)->text(), QStringLiteral("مجموع اليوم"));
        // The first card stands at the line start, which is the right; the first column too.
        QVERIFY(s->kartlar.value("fis")->mapTo(s.get(), QPoint()).x() > s->kartlar.value("ciro")->mapTo(s.get(), QPoint()).x());
        // Column 0 must lie to the right of the amount column, so the table itself is mirrored and
        // not just the cards.
        QVERIFY(s->satis_tablosu->visualItemRect(s->satis_tablosu->item(0, 0)).x()
                > s->satis_tablosu->visualItemRect(s->satis_tablosu->item(0, DayEndPage::SATIS_TUTAR)).x());
        QTest::qWait(50);
        QVERIFY(s->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/gun_sonu_sayfasi_sagdan_sola.png")));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so moc's output has
// to be included after it, or its signals and slots would lack their definitions at link time.
TARVELO_TEST_MAIN(GunSonuSayfasiTesti)
#include "tst_gun_sonu_sayfasi.moc"
