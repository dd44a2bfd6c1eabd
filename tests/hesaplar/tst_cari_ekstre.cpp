// The partner statement: the shared statement functions (groups, the flattened view with a
// main-row test, the total row, the balance sentence, colours of both tables, the info
// rows) and the statement window against the stand-in server: views, dates, the commission
// goods apart, failures, PDF and Excel output read back, and pictures of the window.

#include "api_client.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "gercek_dil.h"
#include "hesap_fiksturu.h"
#include "olcek.h"
#include "pdf_okuma.h"
#include "saat.h"
#include "sayfalar/hesaplar/cari_ekstre_ortak.h"
#include "sayfalar/hesaplar/cari_ekstre_penceresi.h"
#include "sunucu_sureci.h"
#include "tarih_alani.h"
#include "tema.h"
#include "test_destek.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include "yazi_yonu.h"

#include <QtTest>

using namespace cari_ekstre_ortak;
using test_destek::DiyalogCevaplayici;

namespace {

// Builds one entry shaped like the server's statement reply. The document number comes from the
// last two characters of the date, so "2026-03-10" gives "B-10", and that is the number the group
// test expects in the main row.
QJsonObject satir(const QString& tarih, const QString& tip, const QJsonValue& borc, const QJsonValue& alacak, const QJsonValue& bakiye,
                  bool komisyon = false, const QJsonArray& kalemler = {})
{
    // The lot and the description are empty strings here. The functions under test turn them into
    // "-" in the main row.
    QJsonObject o{{"tarih", tarih},   {"belge_tipi", tip}, {"belge_no", "B-" + tarih.right(2)},
                  {"parti_no", ""},   {"aciklama", ""},    {"borc", borc},
                  {"alacak", alacak}, {"bakiye", bakiye},  {"hesaba_katilmaz", komisyon}};
    // An entry without items has no "kalemler" key at all, so the tests also cover the case where
    // the key is absent and not just empty.
    if (!kalemler.isEmpty())
        o.insert("kalemler", kalemler);
    return o;
}

// Reads one row as texts. A cell without an item becomes an empty string, so the list has one
// entry per column and callers can slice it by position, as mid(4) does.
QStringList hucreler(const QTableWidget* t, int r)
{
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c)
        l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}

// The table starts with no rows and has no parent, so the caller owns it and has to delete it.
QTableWidget* ekstre_tablosu()
{
    auto* t = new QTableWidget(0, int(EKSTRE_KOLONLARI.size()));
    return t;
}

// Runs a tool, waits up to 60 seconds and returns what it wrote to standard output. A program that
// cannot start or prints nothing yields an empty string, which then fails the caller's search for
// expected text.
QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every cell value of every sheet of a workbook, read back by openpyxl.
QJsonArray excel_hucreleri(const QString& yol)
{
    // The script prints a list of sheets, each a list of rows, each a list of cell texts. Empty
    // cells become "" and numbers become their text, so the test compares strings only.
    const char* betik = R"PY(
import json, sys, openpyxl
k = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([[["" if v is None else str(v) for v in r] for r in s.iter_rows(values_only=True)] for s in k.worksheets]))
)PY";
    // Output that is not JSON gives a null document, whose array is empty. The caller checks for
    // that before it looks at any cell.
    return QJsonDocument::fromJson(calistir(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(betik), yol}).toUtf8()).array();
}

} // namespace

// The tests share one server process and one seeded history. Expected rows, totals and counts all
// rest on that history, so a test that added records would shift what the others expect. What
// belongs to a single test (prepared dialog answers, faults, recorded requests) is cleared in
// init.
class CariEkstreTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // Holds the ids of the seeded records. It is filled in initTestCase and has no usable ids
    // before that.
    hesap_testi::Fikstur f_;

    // Logs in again on every call, so each test has its own client. sirketsiz_sunucuya_gitmez can
    // therefore remove the active company without touching the other tests. Tests declare the
    // client before the window, which makes the window go first when they end.
    std::unique_ptr<ApiClient> giris() { return hesap_testi::giris(*sunucu_, f_); }

    // Returns the statement requests recorded since the log was last cleared. Tests count them to
    // see when the window asks the server, and read "sorgu" in the last one to see what it asked
    // for.
    QJsonArray ekstre_istekleri() { return sunucu_->istekler(QStringLiteral("GET"), QStringLiteral("/raporlar/cari-ekstre")); }

private slots:
    // Starts the server and then seeds it. A failed check here makes Qt Test skip the test
    // functions, so none of them runs against a missing server or half a history.
    void initTestCase()
    {
        tema::uygula(*qApp);
        // The filter object is looked up as a child of the application and may be absent, hence
        // the test for null. Once removed, it no longer sees the events of windows that the tests
        // resize and photograph.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // kur returns a fixture even when seeding fails, so the flag is the only sign that the
        // records exist.
        bool tamam = false;
        f_ = hesap_testi::kur(*sunucu_, &tamam);
        QVERIFY2(tamam, qPrintable(sunucu_->son_hata()));
    }

    // Qt Test calls this before each test function and before each row of a data-driven one, so
    // every row starts with an empty request log and no faults. The login in giris comes later and
    // is recorded again.
    void init()
    {
        DiyalogCevaplayici::temizle();
        sunucu_->arizalari_temizle();
        sunucu_->istekleri_temizle();
    }

    // An answer still waiting means that the window opened fewer dialogs than the test prepared
    // for. Checking it here catches a dialog that silently stopped appearing, in every test.
    void cleanup()
    {
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        saat::ayarla(std::nullopt);
    }

    // ---- The shared functions ----

    void tutar_metinleri_data()
    {
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<QString>("metin");
        // Text from the server passes through unchanged, including the trailing zero, while JSON
        // numbers are written in their shortest form.
        QTest::newRow("server text") << QJsonValue("1250.50") << "1250.50";
        QTest::newRow("whole number") << QJsonValue(1250) << "1250";
        // Nine significant digits are more than the six that Qt's default number formatting keeps.
        // With that default the value would come out as 1.23457e+06.
        QTest::newRow("seven digits") << QJsonValue(1234567.89) << "1234567.89";
        QTest::newRow("negative") << QJsonValue(-0.5) << "-0.5";
        // A missing amount becomes an empty cell and not "0", so it can be told apart from a real
        // zero.
        QTest::newRow("null") << QJsonValue() << "";
    }
    void tutar_metinleri()
    {
        QFETCH(QJsonValue, deger);
        QFETCH(QString, metin);
        QCOMPARE(tutar_metni(deger), metin);
    }

    // sayi gives no value for zero, just as it does for unreadable or empty text. Callers
    // therefore cannot tell the two apart and treat both as nothing to count. A comma is read as
    // the decimal sign.
    void sayi_ve_toplam()
    {
        QVERIFY(!sayi(QStringLiteral("0.00")));
        QVERIFY(!sayi(QStringLiteral("abc")));
        QVERIFY(!sayi(QString()));
        QCOMPARE(*sayi(QStringLiteral("12,5")), Ondalik("12.5"));
        QCOMPARE(*sayi(QStringLiteral("-749.50")), Ondalik("-749.5"));
        // Short rows and unreadable cells count 0.
        const QList<QStringList> satirlar{{"a", "1.250,5"}, {"b"}, {"c", "x"}, {"d", "20.25"}, {"e", "1.000"}};
        // Worked through: "1.250,5" is 1250.5, row "b" has no second cell, "x" is unreadable,
        // "20.25" is 20.25, and "1.000" is one thousand because three digits follow its single
        // point. The sum is 2270.75.
        QCOMPARE(sutun_toplami(satirlar, 1), Ondalik("2270.75"));
        // Column 5 lies beyond every row, so nothing is added and the sum is a plain zero.
        QCOMPARE(sutun_toplami(satirlar, 5), Ondalik(0));
    }

    void gruplar_ve_gorunum()
    {
        // The second item has a null box count and no weight or price at all. It shows how the
        // gaps are printed: "-" for the box count, "—" for weight and price.
        const QJsonArray kalemler{
            QJsonObject{{"urun_adi", "Domates"}, {"koli", 12}, {"kg", "100"}, {"fiyat", "15"}, {"tutar", "1500.00"}},
            QJsonObject{{"urun_adi", "Nakliye"}, {"koli", QJsonValue()}, {"tutar", "40.00"}},
        };
        // The commission entry stands last although its date is the earliest, and one entry has a
        // type the program does not know. The grouping has to set the first apart and still list
        // the second.
        const QJsonArray ekstre{
            satir("2026-03-10", "satis", "1500.00", "0.00", "1500.00", false, kalemler),
            satir("2026-03-11", "gizemli_tip", "0.00", "200.00", "1300.00"),
            satir("2026-03-12", "tahsilat", "0.00", "1300.00", "0.00"),
            satir("2026-03-03", "komisyon_bilgi", "0.00", "1000.00", "0.00", true, kalemler),
        };
        const EkstreGruplari g = gruplari_hazirla(ekstre);
        // Four entries split into three that count and one for information. Only the first three
        // reach the flattened view and the totals below.
        QCOMPARE(g.gruplar.size(), 3);
        QCOMPARE(g.komisyon_gruplari.size(), 1);
        QCOMPARE(g.gruplar.at(0).ana, (QStringList{"2026-03-10", "Satış", "B-10", "-", "-", "1500.00", "0.00", "1500.00"}));
        // A type without a known label is shown as the server sent it, so a new document type
        // stays visible in the statement instead of leaving an empty cell.
        QCOMPARE(g.gruplar.at(1).ana.at(1), QStringLiteral("gizemli_tip"));
        // An item row has eight cells like a main row, which lets both share one table. The name
        // goes in the lot column and the reckoning in the description column, and the amount cells
        // stay blank because the document's own row already carries the amount.
        QCOMPARE(g.gruplar.at(0).kalemler,
                 (QList<QStringList>{{"", "", "", "   • Domates", "12 adet / 100 kg × 15 = 1500.00", "", "", ""},
                                     {"", "", "", "   • Nakliye", "- adet / — kg × — = 40.00", "", "", ""}}));
        QCOMPARE(g.komisyon_gruplari.at(0).ana.at(1), QStringLiteral("Komisyonlu mal"));

        const EkstreGorunumu hepsi = gorunumu_ac(g.gruplar);
        // Three documents and two items give five rows. The items sit directly after their sale in
        // row 0, so their indexes are 1 and 2, and the painting code relies on those indexes to
        // style them.
        QCOMPARE(hepsi.satirlar.size(), 5);
        QCOMPARE(hepsi.ana_satirlar.size(), 3);
        QCOMPARE(hepsi.kalem_indeksleri, (QSet<int>{1, 2}));

        // A test on main rows drops a document together with its items.
        const EkstreGorunumu suzulmus = gorunumu_ac(g.gruplar, [](const QStringList& ana) { return ana.at(1) != QStringLiteral("Satış"); });
        // Dropping the sale also drops its two items, which leaves the two other documents. The
        // item indexes are worked out for the new view, otherwise rows 1 and 2 would still be
        // marked.
        QCOMPARE(suzulmus.satirlar.size(), 2);
        QCOMPARE(suzulmus.kalem_indeksleri, QSet<int>());
        QCOMPARE(suzulmus.satirlar.at(0).at(0), QStringLiteral("2026-03-11"));
        // The total takes the last passing row's balance, never a sum, and never the
        // receipt's zero.
        QCOMPARE(toplam_satiri_yap(hepsi.ana_satirlar), (QStringList{"", "", "", "", "TOPLAM", "1.500", "1.500", "0.00"}));
        // With the sale filtered out the debit is 0 and the credit is 200 + 1300, printed as
        // "1.500". The sums are formatted with a thousands point, while the balance is the last
        // row's text copied as it stands, hence "0.00".
        QCOMPARE(toplam_satiri_yap(suzulmus.ana_satirlar), (QStringList{"", "", "", "", "TOPLAM", "0", "1.500", "0.00"}));
        // Without rows there is no balance text to copy, so the cell is "0" and not "0.00".
        // yalniz_komisyonlu_mal meets the same case in the window.
        QCOMPARE(toplam_satiri_yap({}), (QStringList{"", "", "", "", "TOPLAM", "0", "0", "0"}));
    }

    void bakiye_cumlesi_data()
    {
        QTest::addColumn<QList<QStringList>>("ana_satirlar");
        QTest::addColumn<QString>("cumle");
        // Only the three amounts matter to the sentence, so the other cells are fixed.
        auto ana = [](const char* borc, const char* alacak, const char* bakiye) {
            return QStringList{"2026-03-01", "Satış", "", "-", "-", borc, alacak, bakiye};
        };
        // The debit and credit are sums over the rows, but the balance is the last row's: 2000 −
        // 1250.50 = 749.50. A positive balance means that the partner owes.
        QTest::newRow("owes") << QList<QStringList>{ana("2000.00", "0.00", "2000.00"), ana("0.00", "1250.50", "749.50")}
                              << "Borç: 2.000   Alacak: 1.250,5   Bakiye: 749,5 (Borçlu)";
        // The minus sign is dropped and the word in brackets carries the direction. Losing that
        // word would make the two directions look the same.
        QTest::newRow("we owe, no sign") << QList<QStringList>{ana("0", "1250", "-1250")} << "Borç: 0   Alacak: 1.250   Bakiye: 1.250 (Alacaklı)";
        QTest::newRow("closed") << QList<QStringList>{ana("500.00", "500.00", "0.00")} << "Borç: 500   Alacak: 500   Bakiye: 0 (Kapalı)";
        // An unreadable balance is handled like zero, so the sentence calls the account closed.
        QTest::newRow("unreadable balance") << QList<QStringList>{ana("10", "0", "?")} << "Borç: 10   Alacak: 0   Bakiye: 0 (Kapalı)";
        QTest::newRow("no row") << QList<QStringList>{} << "Hareket yok";
    }
    void bakiye_cumlesi()
    {
        QFETCH(QList<QStringList>, ana_satirlar);
        QFETCH(QString, cumle);
        QCOMPARE(bakiye_metni(ana_satirlar), cumle);
    }

    // The row numbers refer to the table built in tablo_renkleri: 0 is a sale, 1 its item, 2 a
    // receipt, 3 a row with unreadable amounts and 4 the total. Changing that table means changing
    // these numbers too.
    void tablo_renkleri_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QColor>("yazi");
        QTest::addColumn<QColor>("zemin");   // invalid: none set
        QTest::addColumn<bool>("kalin");
        QTest::addColumn<bool>("egik");
        // A default QColor is invalid. The test takes that as "no background expected" instead of
        // as a colour to compare.
        const QColor yok;
        QTest::newRow("debit") << 0 << SUTUN_BORC << BORC_RENGI << yok << false << false;
        // The credit cell holds "0.00". Only an amount other than zero gets the credit colour, so
        // the side that moved stands out.
        QTest::newRow("zero credit stays plain") << 0 << SUTUN_ALACAK << ANA_YAZI << yok << false << false;
        QTest::newRow("positive balance") << 0 << SUTUN_BAKIYE << BORC_RENGI << yok << true << false;
        QTest::newRow("item row") << 1 << SUTUN_ACIKLAMA << KALEM_YAZI << KALEM_ZEMIN << false << true;
        QTest::newRow("credit") << 2 << SUTUN_ALACAK << ALACAK_RENGI << yok << false << false;
        // Only a positive balance takes the debit colour. Zero and unreadable balances fall on the
        // other side, as this row and the next one show.
        QTest::newRow("zero balance is green") << 2 << SUTUN_BAKIYE << ALACAK_RENGI << yok << true << false;
        QTest::newRow("unreadable balance is green") << 3 << SUTUN_BAKIYE << ALACAK_RENGI << yok << true << false;
        QTest::newRow("total label") << 4 << SUTUN_ACIKLAMA << ANA_YAZI << TOPLAM_ZEMIN << true << false;
        QTest::newRow("total debit") << 4 << SUTUN_BORC << BORC_RENGI << TOPLAM_ZEMIN << true << false;
        QTest::newRow("total balance") << 4 << SUTUN_BAKIYE << ALACAK_RENGI << TOPLAM_ZEMIN << true << false;
    }
    void tablo_renkleri()
    {
        QFETCH(int, satir);
        QFETCH(int, sutun);
        QFETCH(QColor, yazi);
        QFETCH(QColor, zemin);
        QFETCH(bool, kalin);
        QFETCH(bool, egik);
        std::unique_ptr<QTableWidget> t(ekstre_tablosu());
        const QList<QStringList> satirlar{{"d", "Satış", "", "-", "-", "100.00", "0.00", "100.00"},
                                          {"", "", "", "   • Domates", "1 adet / 1 kg × 100 = 100.00", "", "", ""},
                                          {"d", "Tahsilat", "", "-", "-", "0.00", "100.00", "0.00"},
                                          {"d", "x", "", "-", "-", "", "", "?"}};
        // The set {1} marks the item row, and the total is passed on its own. It is appended after
        // the four rows, which is why the table has five.
        tabloyu_boya(t.get(), satirlar, {1}, QStringList{"", "", "", "", "TOPLAM", "100", "100", "0.00"});
        QCOMPARE(t->rowCount(), 5);
        QTableWidgetItem* oge = t->item(satir, sutun);
        QVERIFY(oge);
        QCOMPARE(oge->foreground().color(), yazi);
        // An item with no background still reports a colour, since a default brush is black with
        // the style NoBrush. The style is what shows that no background was set.
        if (zemin.isValid())
            QCOMPARE(oge->background().color(), zemin);
        else
            QCOMPARE(oge->background().style(), Qt::NoBrush);
        QCOMPARE(oge->font().bold(), kalin);
        QCOMPARE(oge->font().italic(), egik);
        // Only the debit, credit and balance columns are aligned to the right. The check works in
        // both directions, so a text column aligned to the right fails as well.
        QCOMPARE(bool(oge->textAlignment() & Qt::AlignRight), sutun >= SUTUN_BORC);
        // A table left with updates switched off would not repaint, so they have to be on when the
        // painting ends.
        QVERIFY(t->updatesEnabled());
    }

    // The receipts have their own four-column table: date, lot and document, description, and the
    // value of the goods, which is taken from the credit field of the entry.
    void komisyon_tablosu()
    {
        std::unique_ptr<QTableWidget> t(new QTableWidget(0, int(KOMISYON_KOLONLARI.size())));
        // In the first entry the lot and the document number differ and are joined as "P-7 /
        // AF-12". In the second they are the same and appear once. The second also has no
        // description, shown as "-", and a zero amount, shown as an empty cell.
        const EkstreGruplari g = gruplari_hazirla(QJsonArray{
            QJsonObject{{"tarih", "2026-03-03"}, {"belge_tipi", "komisyon_bilgi"}, {"belge_no", "AF-12"}, {"parti_no", "P-7"},
                        {"aciklama", "Alış"}, {"borc", "0.00"}, {"alacak", "1000.00"}, {"bakiye", "0.00"}, {"hesaba_katilmaz", true}},
            QJsonObject{{"tarih", "2026-03-04"}, {"belge_tipi", "komisyon_bilgi"}, {"belge_no", "P-8"}, {"parti_no", "P-8"},
                        {"aciklama", ""}, {"borc", "0.00"}, {"alacak", "0.00"}, {"bakiye", "0.00"}, {"hesaba_katilmaz", true}},
        });
        komisyon_tablosunu_boya(t.get(), g.komisyon_gruplari);
        // Two entries give two rows: unlike the statement, this table has no total.
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(hucreler(t.get(), 0), (QStringList{"2026-03-03", "P-7 / AF-12", "Alış", "1000.00"}));
        QCOMPARE(hucreler(t.get(), 1), (QStringList{"2026-03-04", "P-8", "-", ""}));
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(t->item(0, c)->foreground().color(), KOMISYON_YAZI);
            QCOMPARE(t->item(0, c)->toolTip(), t->item(0, c)->text());
        }
        QVERIFY(t->item(0, 3)->textAlignment() & Qt::AlignRight);
    }

    void bilgi_satirlari()
    {
        saat::ayarla(QDateTime(QDate(2026, 3, 18), QTime(14, 5)));
        ApiClient api(QStringLiteral("http://127.0.0.1:9"));
        api.aktif_sirket = std::optional<QJsonObject>(QJsonObject{{"unvan", "Demo Ltd."}, {"ana_para_birimi", "TRY"}});
        api.aktif_donem_adi = QStringLiteral("2026");
        // The pairs have a fixed order, and other checks find them by index, such as 4 for the
        // filters. No filter text gives "—", and the report time comes from the clock fixed above.
        const QList<BilgiCifti> beklenen{{"Şirket", "Demo Ltd."},  {"Cari", "Kaya"},       {"Para birimi", "TRY"},
                                         {"Dönem", "2026"},        {"Filtreler", "—"},     {"Kayıt sayısı", "5"},
                                         {"Rapor tarihi", "18.03.2026 14:05"}};
        QCOMPARE(ust_bilgiler(api, QStringLiteral("Kaya"), 5), beklenen);
        QCOMPARE(ust_bilgiler(api, QStringLiteral("Kaya"), 5, QStringLiteral("Belge tipi: Satış")).at(4).second, QStringLiteral("Belge tipi: Satış"));
        // Without a company the values are empty (the output leaves them out).
        ApiClient bos(QStringLiteral("http://127.0.0.1:9"));
        const QList<BilgiCifti> b = ust_bilgiler(bos, QString(), 0);
        // All seven pairs are present even with nothing to show, so a position means the same
        // thing with or without a company.
        QCOMPARE(b.size(), 7);
        QCOMPARE(b.at(0).second, QString());
        QCOMPARE(b.at(2).second, QString());
    }

    // ---- The window against the stand-in ----

    void ayrintili_ekstre()
    {
        auto api = giris();
        // The window deletes itself when closed, so an owning pointer would delete it a second
        // time. QPointer turns null at that moment, which the end of the test waits for. The first
        // load has already run in the constructor, so the table can be checked straight away.
        QPointer<CariEkstrePenceresi> p = new CariEkstrePenceresi(*api, f_.kaya(), QStringLiteral("Kaya Gıda Ltd."));
        QCOMPARE(p->windowTitle(), QStringLiteral("Cari ekstresi"));
        QCOMPARE(p->baslik_etiketi->text(), QStringLiteral("Kaya Gıda Ltd."));
        QCOMPARE(p->gorunum_kutusu->currentText(), QStringLiteral("Özet"));
        QVERIFY(p->baslangic_alani->tumu_mu() && p->bitis_alani->tumu_mu());
        // Summary: three counted rows and the total; the receipt only below.
        QCOMPARE(p->tablo->rowCount(), 4);
        QCOMPARE(p->tablo->item(0, 1)->text(), QStringLiteral("Satış"));
        // mid(4) leaves the description and the three amounts. The balance follows from the seeded
        // history: 1500 + 500 − 1250.50 = 749.50.
        QCOMPARE(hucreler(p->tablo, 2).mid(4), (QStringList{"Kısmi tahsilat", "0.00", "1250.50", "749.50"}));
        QCOMPARE(hucreler(p->tablo, 3).mid(4), (QStringList{"TOPLAM", "2.000", "1.250,5", "749.50"}));
        QCOMPARE(p->bakiye_etiketi->text(), QStringLiteral("Borç: 2.000   Alacak: 1.250,5   Bakiye: 749,5 (Borçlu)"));
        // isHidden is used because the window is not shown yet. isVisible would be false for every
        // child of an unshown window and would prove nothing.
        QVERIFY(!p->komisyon_tablo->isHidden());
        QVERIFY(!p->komisyon_baslik->isHidden());
        QCOMPARE(p->komisyon_baslik->text(), C(KOMISYON_ACIKLAMASI));
        QCOMPARE(p->komisyon_tablo->rowCount(), 1);
        // Only the lot at the start is compared, because a document number may follow it in the
        // same cell.
        QCOMPARE(p->komisyon_tablo->item(0, 1)->text().left(3), QStringLiteral("P-7"));
        QCOMPARE(p->komisyon_tablo->item(0, 3)->text(), QStringLiteral("1000.00"));
        // The receipt must not appear among the counted rows as well, or the same goods would be
        // listed twice. Column 3 holds the lot.
        for (int r = 0; r < p->tablo->rowCount(); ++r)
            QVERIFY(p->tablo->item(r, 3)->text() != QLatin1String("P-7"));

        // Detailed: each sale followed by its item, blue italic on the pale ground.
        p->gorunum_kutusu->setCurrentIndex(1);
        // Switching the view loads the statement again with the items requested. It does not
        // expand rows the window already has.
        QCOMPARE(ekstre_istekleri().last().toObject().value("sorgu").toObject().value("ayrintili").toString(), QStringLiteral("true"));
        // Two sales with one item each, one receipt of money and the total make six rows.
        QCOMPARE(p->tablo->rowCount(), 6);
        QCOMPARE(p->tablo->item(1, 3)->text(), QStringLiteral("   • Domates"));
        // The seeded sale gives no box count, so that part is "-". The rest is the reckoning of
        // S1: 100 × 15 = 1500.
        QCOMPARE(p->tablo->item(1, 4)->text(), QStringLiteral("- adet / 100 kg × 15 = 1500.00"));
        QCOMPARE(p->tablo->item(3, 4)->text(), QStringLiteral("- adet / 40 kg × 12.5 = 500.00"));
        for (int r : {1, 3}) {
            QCOMPARE(p->tablo->item(r, 4)->foreground().color(), KALEM_YAZI);
            QCOMPARE(p->tablo->item(r, 4)->background().color(), KALEM_ZEMIN);
            QVERIFY(p->tablo->item(r, 4)->font().italic());
        }
        QCOMPARE(p->tablo->item(4, 1)->text(), QStringLiteral("Tahsilat"));
        // The totals equal those of the summary, since item rows add nothing to them.
        QCOMPARE(hucreler(p->tablo, 5).mid(4), (QStringList{"TOPLAM", "2.000", "1.250,5", "749.50"}));
        QCOMPARE(p->komisyon_tablo->rowCount(), 1);
        // Every request carries the working period.
        for (const QJsonValue& v : ekstre_istekleri())
            QCOMPARE(v.toObject().value("sorgu").toObject().value("period_id").toString(), f_.t.d.donem);

        p->resize(1020, 660);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.data()));
        QVERIFY(p->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/cari_ekstre_ayrintili.png")));
        // Closing deletes the window.
        p->kapat_butonu->click();
        // The deletion may happen only once the event loop runs, so the check is repeated for a
        // while instead of being made once.
        QTRY_VERIFY(p.isNull());
    }

    void yalniz_komisyonlu_mal()
    {
        auto api = giris();
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.ozdemir(), QStringLiteral("Özdemir Manav")));
        // This partner has nothing but goods on commission, so the main table holds only the total
        // row.
        QCOMPARE(p->tablo->rowCount(), 1);
        QCOMPARE(hucreler(p->tablo, 0), (QStringList{"", "", "", "", "TOPLAM", "0", "0", "0"}));
        QCOMPARE(p->bakiye_etiketi->text(), QStringLiteral("Hareket yok"));
        QVERIFY(!p->komisyon_tablo->isHidden());
        QCOMPARE(p->komisyon_tablo->rowCount(), 1);
        QCOMPARE(p->komisyon_tablo->item(0, 3)->text(), QStringLiteral("600.00"));
        // Nothing to export: the receipts are not part of it.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The answer has to be prepared before the click, because the message box is modal and the
        // click does not return until it is closed.
        p->pdf_butonu->click();
        // The seen texts hold a title and a message and no "Kaydet", so the window stops before it
        // asks for a file.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Cari ekstresi", "Aktarılacak kayıt yok."}));
    }

    // The partner's name in the heading is the server's: shown as written, never as markup.
    void baslik_cari_adini_duz_yazar()
    {
        auto api = giris();
        // QLabel's default format guesses whether a text is markup. It would take both names as
        // rich text: the first would lose its tags and the second would become an image instead of
        // words.
        for (const QString& ad : {QStringLiteral("<b>x</b>"), QStringLiteral("<img src=\"/tmp/yerel.png\">")}) {
            std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.ozdemir(), ad));
            QCOMPARE(p->baslik_etiketi->textFormat(), Qt::PlainText);
            QVERIFY(p->baslik_etiketi->text().contains(ad));
            QVERIFY(test_destek::gorunen_metin(p->baslik_etiketi).contains(ad));
            // This looks at the whole window and not just the heading, so another label that shows
            // the name as markup is also found.
            const QStringList okunan = test_destek::isaretli_okunan_etiketler(p.get(), ad);
            QVERIFY2(okunan.isEmpty(), qPrintable(okunan.join(QLatin1Char('\n'))));
        }
    }

    void komisyonsuz_cari_kutuyu_gizler()
    {
        auto api = giris();
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.yilmaz(), QString()));
        // With an empty partner name the heading falls back to the window's title.
        QCOMPARE(p->baslik_etiketi->text(), QStringLiteral("Cari ekstresi"));
        QCOMPARE(p->tablo->rowCount(), 2);
        // The only document is purchase A0, 1000 × 10 = 10 000 on the credit side. The balance is
        // negative and is printed without its sign, with the direction in words.
        QCOMPARE(p->bakiye_etiketi->text(), QStringLiteral("Borç: 0   Alacak: 10.000   Bakiye: 10.000 (Alacaklı)"));
        QVERIFY(p->komisyon_tablo->isHidden());
        QVERIFY(p->komisyon_baslik->isHidden());
    }

    void tarih_araligi_data()
    {
        QTest::addColumn<QDate>("baslangic");
        QTest::addColumn<QDate>("bitis");
        QTest::addColumn<QString>("kapsam");
        QTest::addColumn<int>("satir_sayisi");   // with the total row
        QTest::addColumn<QString>("bakiye");
        // The expected rows follow from the dates of S1 (10 March), S2 (12 March) and K1 (14
        // March), plus the total.
        QTest::newRow("no date") << QDate() << QDate() << "Kapsam: tümü" << 4 << "749.50";
        // S2 and K1 remain, yet the balance is still 749.50 and not 500 − 1250.50. The running
        // balance includes what came before the start date, so the 1 500 of S1 is still in it.
        QTest::newRow("start only") << QDate(2026, 3, 11) << QDate() << "Kapsam: 11.03.2026 – bugün" << 3 << "749.50";
        QTest::newRow("end only") << QDate() << QDate(2026, 3, 12) << "Kapsam: başlangıç yok – 12.03.2026" << 3 << "2000.00";
        // The range holds only S2, and its balance of 2 000 again includes S1. K1 falls a day
        // after the end.
        QTest::newRow("both") << QDate(2026, 3, 11) << QDate(2026, 3, 13) << "Kapsam: 11.03.2026 – 13.03.2026" << 2 << "2000.00";
    }
    void tarih_araligi()
    {
        QFETCH(QDate, baslangic);
        QFETCH(QDate, bitis);
        QFETCH(QString, kapsam);
        QFETCH(int, satir_sayisi);
        QFETCH(QString, bakiye);
        auto api = giris();
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.kaya(), QStringLiteral("Kaya")));
        // The constructor has already sent one request. Clearing the log here means that the count
        // below covers only the date changes.
        sunucu_->istekleri_temizle();
        if (baslangic.isValid())
            p->baslangic_alani->setDate(baslangic);
        if (bitis.isValid())
            p->bitis_alani->setDate(bitis);
        // Each change reloads at once, sending only the dates that are set.
        const QJsonArray istekler = ekstre_istekleri();
        // Each date that is set adds one request, so the count is 0, 1 or 2. When both are set,
        // the first request carries only the start, which is why the last one is checked.
        QCOMPARE(istekler.size(), int(baslangic.isValid()) + int(bitis.isValid()));
        if (!istekler.isEmpty()) {
            const QJsonObject sorgu = istekler.last().toObject().value("sorgu").toObject();
            QCOMPARE(sorgu.value("baslangic").toString(), baslangic.isValid() ? baslangic.toString(Qt::ISODate) : QString());
            QCOMPARE(sorgu.value("bitis").toString(), bitis.isValid() ? bitis.toString(Qt::ISODate) : QString());
            // A missing key and an empty value both read as an empty string above. This check
            // makes sure the key is really left out.
            QCOMPARE(sorgu.contains("baslangic"), baslangic.isValid());
        }
        QCOMPARE(p->_kapsam_metni(), kapsam);
        QCOMPARE(p->tablo->rowCount(), satir_sayisi);
        QCOMPARE(p->tablo->item(satir_sayisi - 1, SUTUN_BAKIYE)->text(), bakiye);
        // The exported document states the same range as the window, so the paper and the screen
        // cannot disagree.
        QCOMPARE(p->_cikti().belge_tarihi, kapsam);
    }

    // Dates chosen against the working period's days: only a chosen date outside them
    // means days the statement does not list (the request carries the period).
    void donem_disi_tarihler_data()
    {
        QTest::addColumn<QDate>("donem_bas");
        QTest::addColumn<QDate>("donem_son");
        QTest::addColumn<QDate>("baslangic");
        QTest::addColumn<QDate>("bitis");
        QTest::addColumn<bool>("disinda");
        // Both ends belong to the period: choosing exactly these days is inside, and one day
        // beyond either end is outside.
        const QDate b(2026, 1, 1), e(2026, 12, 31);
        QTest::newRow("no date") << b << e << QDate() << QDate() << false;
        QTest::newRow("inside") << b << e << QDate(2026, 3, 1) << QDate(2026, 4, 1) << false;
        QTest::newRow("the period's own days") << b << e << b << e << false;
        // The end date is inside the period but the start is not. One date outside is enough,
        // since part of the chosen range will not be listed.
        QTest::newRow("three years asked") << b << e << QDate(2024, 1, 1) << QDate(2026, 12, 17) << true;
        QTest::newRow("a day before") << b << e << QDate(2025, 12, 31) << QDate() << true;
        QTest::newRow("a day after") << b << e << QDate() << QDate(2027, 1, 1) << true;
        QTest::newRow("wholly before") << b << e << QDate(2025, 1, 1) << QDate(2025, 6, 1) << true;
        // A period without a last day has no upper limit, so a far end date is still inside. Its
        // first day still counts, as the next row shows.
        QTest::newRow("open period, far end") << b << QDate() << QDate(2026, 2, 1) << QDate(2030, 1, 1) << false;
        QTest::newRow("open period, earlier start") << b << QDate() << QDate(2025, 6, 1) << QDate() << true;
    }
    void donem_disi_tarihler()
    {
        QFETCH(QDate, donem_bas);
        QFETCH(QDate, donem_son);
        QFETCH(QDate, baslangic);
        QFETCH(QDate, bitis);
        QFETCH(bool, disinda);
        // Data columns hold plain dates, so an invalid date stands for "none" and is turned into
        // an empty optional here.
        const auto belki = [](const QDate& t) { return t.isValid() ? std::optional<QDate>(t) : std::nullopt; };
        const DonemAraligi donem{belki(donem_bas), belki(donem_son)};
        QCOMPARE(donem_disinda_mi(donem, belki(baslangic), belki(bitis)), disinda);
    }

    // The window says when a chosen date lies outside the working period, with the period
    // and how to see the rest; dates inside it, or none, say nothing.
    void donem_disi_notu_pencerede()
    {
        auto api = giris();
        // The first day is read from the server and not written into the test, so the expected
        // note follows the period that the demo business really has.
        const QJsonObject donem = sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/donemler"), {{"company_id", f_.t.d.sirket}}),
                                               f_.t.d.jeton)
                                      .dizi()
                                      .at(0)
                                      .toObject();
        const QDate donem_basi = QDate::fromString(donem.value("baslangic_tarihi").toString().left(10), Qt::ISODate);
        QVERIFY(donem_basi.isValid());
        // Drops the test's own request for the periods, so that the counts below cover only what
        // the window asks.
        sunucu_->istekleri_temizle();
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.kaya(), QStringLiteral("Kaya")));
        QVERIFY(p->donem_notu->isHidden());
        // No date chosen: the periods are not even asked.
        QCOMPARE(sunucu_->istekler(QStringLiteral("GET"), QStringLiteral("/tanimlar/donemler")).size(), 0);

        // This lies 400 days before the period begins, so it is outside whatever the exact first
        // day is.
        p->baslangic_alani->setDate(donem_basi.addDays(-400));
        QVERIFY(!p->donem_notu->isHidden());
        const QString not_metni = p->donem_notu->text();
        // The note names the period with the client's aktif_donem_adi, which giris sets to "2026",
        // followed by its first day written with points.
        QVERIFY2(not_metni.contains(QStringLiteral("çalışılan dönemin (2026: ") + donem_basi.toString(QStringLiteral("dd.MM.yyyy"))),
                 qPrintable(not_metni));
        QVERIFY2(not_metni.contains(QStringLiteral("dönem dışındaki günler listelenmedi")), qPrintable(not_metni));
        QVERIFY2(not_metni.contains(QStringLiteral("o döneme geçin")), qPrintable(not_metni));
        // The rows are still the period's: the note tells, it does not change them.
        QCOMPARE(p->tablo->rowCount(), 4);
        p->resize(1020, 660);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        QVERIFY(p->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/cari_ekstre_donem_disi.png")));

        // A date inside the period hides the note again, so it follows each change and does not
        // stay once shown.
        p->baslangic_alani->setDate(QDate(2026, 3, 11));
        QVERIFY(p->donem_notu->isHidden());
        p->baslangic_alani->temizle();
        QVERIFY(p->donem_notu->isHidden());
        // The periods were read once for the window.
        QCOMPARE(sunucu_->istekler(QStringLiteral("GET"), QStringLiteral("/tanimlar/donemler")).size(), 1);
    }

    void sunucu_hatasi_icerigi_korur()
    {
        auto api = giris();
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.kaya(), QStringLiteral("Kaya")));
        const QStringList onceki = hucreler(p->tablo, 3);
        // The fault is added after the window has loaded, so there is a good statement to lose. It
        // matches on path and method, and its detail text is expected word for word in the
        // message.
        sunucu_->ariza_ekle({{"yol", "/raporlar/cari-ekstre"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Rapor motoru meşgul."}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->gorunum_kutusu->setCurrentIndex(1);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Cari ekstresi", "Ekstre alınamadı:\nRapor motoru meşgul."}));
        // Four rows and not six: the summary stays on screen although the box now says detailed. A
        // failed load must not leave an empty or half-filled table that looks like a real
        // statement.
        QCOMPARE(p->tablo->rowCount(), 4);
        QCOMPARE(hucreler(p->tablo, 3), onceki);
        QVERIFY(!p->komisyon_tablo->isHidden());
    }

    void sirketsiz_sunucuya_gitmez()
    {
        auto api = giris();
        // The company is removed before the window exists, so its very first load is covered too.
        api->aktif_sirket = std::nullopt;
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.kaya(), QStringLiteral("Kaya")));
        p->gorunum_kutusu->setCurrentIndex(1);
        QCOMPARE(ekstre_istekleri().size(), 0);
        // Not even the total row appears. This differs from a partner without movements, who gets
        // a total of zeros, so "not asked" does not look like "nothing owed".
        QCOMPARE(p->tablo->rowCount(), 0);
    }

    void pdf_ve_excel()
    {
        auto api = giris();
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.kaya(), QStringLiteral("Kaya Gıda Ltd.")));
        // The output follows the chosen view, so the detailed one is set first to get item rows
        // into both files.
        p->gorunum_kutusu->setCurrentIndex(1);
        const QString pdf = test_destek::cikti_klasoru() + QStringLiteral("/cari_ekstre.pdf");
        const QString xlsx = test_destek::cikti_klasoru() + QStringLiteral("/cari_ekstre.xlsx");
        // Files from an earlier run would let the checks pass even if nothing was written this
        // time.
        QFile::remove(pdf);
        QFile::remove(xlsx);

        // The answers are given in the order the dialogs appear: the file question, then the
        // message that the file was saved.
        DiyalogCevaplayici::dosya_secimi(pdf);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->pdf_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Kaydet", QString(), "Cari ekstresi", "Kaydedildi:\n" + pdf}));
        // A4 portrait, whatever the width of the table.
        const QString bilgi = calistir(QStringLiteral("pdfinfo"), {pdf});
        // A4 is 210 × 297 mm, which is about 595.28 × 841.89 points. Landscape would give the two
        // numbers the other way round and fail.
        QVERIFY2(QRegularExpression(QStringLiteral(R"(Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\))")).match(bilgi).hasMatch(), qPrintable(bilgi));
        const QString metin = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The table's cells wrap in the narrow columns; what fits one line is looked for.
        for (const char* parca : {"Cari Ekstre", "Kaya Gıda Ltd.", "Kapsam: tümü", "Kısmi tahsilat", "Domates", "- adet / 100 kg × 15 = 1500.00",
                                     "TOPLAM", "749.50", "Şirket", "Demo Sebze Meyve Ticaret Ltd. Şti.", "Para birimi", "TRY",
                                     "Dönem", "2026", "Filtreler", "Kayıt sayısı", "Rapor tarihi"})
            QVERIFY2(metin.contains(QString::fromUtf8(parca)), qPrintable(QString::fromUtf8(parca) + QStringLiteral("\n") + metin));
        // Goods on commission and the balance sentence stay out of the document. These two checks
        // come after the searches above, so an empty text cannot pass them.
        QVERIFY(!metin.contains(QStringLiteral("P-7")));
        QVERIFY(!metin.contains(QStringLiteral("Borçlu")));
        // Draws the first page as a picture at a low resolution. A non-zero exit code means that
        // the tool could not read the file.
        QVERIFY(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                               test_destek::cikti_klasoru() + QStringLiteral("/cari_ekstre_pdf")})
                == 0);

        // Forgets the dialogs of the PDF part, so that the last seen text below belongs to the
        // Excel file.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::dosya_secimi(xlsx);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->excel_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().last(), "Kaydedildi:\n" + xlsx);
        const QJsonArray sayfalar = excel_hucreleri(xlsx);
        QVERIFY(!sayfalar.isEmpty());
        // The cells of all sheets go into one list because their position does not matter here. A
        // search in a string list matches whole cells, so "5" is not found inside a longer number.
        QStringList hepsi;
        for (const QJsonValue& s : sayfalar)
            for (const QJsonValue& r : s.toArray())
                for (const QJsonValue& h : r.toArray())
                    hepsi << h.toString();
        for (const char* parca : {"Kısmi tahsilat", "   • Domates", "TOPLAM", "Şirket", "Cari", "Para birimi", "Dönem", "Filtreler", "—",
                                     "Kayıt sayısı", "Rapor tarihi"})
            QVERIFY2(hepsi.contains(QString::fromUtf8(parca)), qPrintable(QString::fromUtf8(parca) + QStringLiteral(" | ") + hepsi.join(QLatin1Char('|'))));
        // Five view rows: the count includes the item rows.
        QVERIFY2(hepsi.contains(QStringLiteral("5")), qPrintable(hepsi.join(QLatin1Char('|'))));
        QVERIFY(!hepsi.contains(QStringLiteral("P-7")));
    }

    // The detailed statement's PDF in languages of both directions and scripts, started as
    // the program starts in them (the shipped dictionary and Qt's own catalogues): A4, words
    // down the page, the item rows' reckoning read left to right, the partner and company
    // names in their own order, fonts that hold the language's letters in every style the
    // statement prints, a sound file.
    void pdf_her_dilde_data()
    {
        // Arabic is written from right to left and Bulgarian in Cyrillic letters. Each row runs as
        // its own test with its own output file.
        QTest::addColumn<QString>("dil");
        for (const char* dil : {"en", "ar", "bg", "tr"})
            QTest::newRow(dil) << QString::fromLatin1(dil);
    }
    void pdf_her_dilde()
    {
        QFETCH(QString, dil);
        // This comes before the window is created, because the window builds its texts in the
        // language then in force, and it stays in scope until the test ends.
        const test_destek::GercekDil d(dil);
        auto api = giris();
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.kaya(), QStringLiteral("Kaya Gıda Ltd.")));
        p->gorunum_kutusu->setCurrentIndex(1);
        QCOMPARE(p->tablo->rowCount(), 6);
        const QString pdf = test_destek::cikti_klasoru() + QStringLiteral("/cari_ekstre_%1.pdf").arg(dil);
        QFile::remove(pdf);
        DiyalogCevaplayici::dosya_secimi(pdf);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->pdf_butonu->click();
        // The message after saving is translated, so the test looks for the file instead of
        // comparing the message as pdf_ve_excel does.
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(pdf_okuma::yuvarlak_boy(pdf_okuma::sayfa_boyu(pdf)), QStringLiteral("595 x 842"));
        const QList<pdf_okuma::Kelime> k = pdf_okuma::kelimeler(pdf);
        // Text drawn on top of itself or squeezed together would give only a few lines, so a
        // minimum number shows that the content really runs down the page.
        QVERIFY2(pdf_okuma::satir_sayisi(k) >= 15, qPrintable(QString::number(pdf_okuma::satir_sayisi(k))));
        const QStringList satirlar = pdf_okuma::satirlar(k);
        // The reckoning wraps in its narrow column after its equals sign.
        // The unit as the language writes it (Bulgarian "кг").
        const QString kg = C("kg");
        for (const QString& parca : {QStringLiteral("100 %1 × 15 =").arg(kg), QStringLiteral("40 %1 × 12.5 =").arg(kg),
                                     QStringLiteral("Kaya Gıda Ltd."), QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."), QStringLiteral("Domates")})
            QVERIFY2(std::any_of(satirlar.begin(), satirlar.end(), [&](const QString& l) { return l.contains(parca); }),
                     qPrintable(parca + QStringLiteral(" in:\n") + satirlar.join(QLatin1Char('\n'))));
        // Every word of the item rows, in the style they print in.
        for (int r : {1, 3})
            for (int c : {SUTUN_PARTI, SUTUN_ACIKLAMA}) {
                // The expected words are taken from the window's own table, so the check follows
                // the language without a list for each one.
                const QStringList eksik = pdf_okuma::eksik_kelimeler(pdf, p->tablo->item(r, c)->text());
                QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QLatin1Char(' '))));
            }
        const QStringList kutulu = pdf_okuma::harfleri_eksik_parcalar(pdf);
        QVERIFY2(kutulu.isEmpty(), qPrintable(kutulu.join(QLatin1Char('\n'))));
        const QString sorun = pdf_okuma::qpdf_sorunu(pdf);
        QVERIFY2(sorun.isEmpty(), qPrintable(sorun));
        // Removing the last four characters, ".pdf", gives the picture the document's base name,
        // and the single-file option keeps a page number out of it.
        pdf_okuma::calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-singlefile"),
                                                         pdf, pdf.chopped(4)});
    }

    void dosya_sorusundan_vazgecme()
    {
        auto api = giris();
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.kaya(), QStringLiteral("Kaya")));
        // Cancelling the file question writes nothing and says nothing.
        DiyalogCevaplayici::dosya_secimi(QString());
        p->pdf_butonu->click();
        // An empty path stands for a cancelled question. A message of any kind would add its title
        // and text to this list.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Kaydet", QString()}));
    }

    // The amounts of the statement reply keep two decimals as texts, which the reading rule
    // needs (three decimals after one point would read as thousands).
    void sozlesme_iki_ondalik()
    {
        // "1250.50" and "-0.50" match, while "1250.5" and "1.000" do not. The last would be read
        // as one thousand, as sayi_ve_toplam shows.
        const QRegularExpression iki(QStringLiteral(R"(^-?\d+\.\d{2}$)"));
        int sayilan = 0;
        // Covers partners with sales, with goods on commission, with a capital purchase and with a
        // single receipt of money, each in both views.
        for (const QString& cari : {f_.kaya(), f_.ozdemir(), f_.yilmaz(), f_.akdeniz(), f_.id("ISIK")}) {
            for (const char* ayrintili : {"false", "true"}) {
                const auto y = sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/raporlar/cari-ekstre"),
                                                                      {{"company_id", f_.t.d.sirket}, {"business_partner_id", cari}, {"ayrintili", ayrintili}}),
                                            f_.t.d.jeton);
                QCOMPARE(y.durum, 200);
                for (const QJsonValue& v : y.dizi()) {
                    for (const char* k : {"borc", "alacak", "bakiye"}) {
                        const QJsonValue d = v.toObject().value(QLatin1String(k));
                        // A JSON number is refused even if its value is right, since it would lose
                        // its trailing zeros on the way.
                        QVERIFY2(d.isString() && iki.match(d.toString()).hasMatch(), qPrintable(QString::fromLatin1(k) + QLatin1Char('=') + d.toVariant().toString()));
                        ++sayilan;
                    }
                }
            }
        }
        // Without a minimum the test would pass on empty replies. The fixture alone gives four
        // rows for Kaya and one each for Özdemir, Yılmaz and ISIK: 7 rows × 3 amounts × 2 views =
        // 42.
        QVERIFY(sayilan >= 30);
    }

    void sagdan_sola_goruntu()
    {
        // Sets up a small dictionary with the words the window shows. The placeholders such as
        // {d1} have to stay as they are in the translation, because the amounts are put in their
        // place.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"},
            {"Cari ekstresi", "كشف حساب"}, {"Görünüm:", "العرض:"}, {"Özet#gorunum", "مجمل"}, {"Ayrıntılı", "مفصل"},
            {"Tarih:", "التاريخ:"}, {"arası", "بين"}, {"Tümü", "الكل"}, {"Tarih", "التاريخ"}, {"Belge", "المستند"},
            {"Belge no", "رقم المستند"}, {"Parti no", "رقم الدفعة"}, {"Açıklama", "البيان"}, {"Borç", "مدين"},
            {"Alacak", "دائن"}, {"Bakiye", "الرصيد"}, {"TOPLAM", "المجموع"}, {"Satış", "بيع"}, {"Tahsilat", "تحصيل"},
            {"Kapat", "إغلاق"}, {"  PDF", "  PDF"}, {"  Excel", "  Excel"}, {"Borçlu", "مدين"},
            {"Borç: {d1}   Alacak: {d2}   Bakiye: {d3} ({yon})", "مدين: {d1}   دائن: {d2}   الرصيد: {d3} ({yon})"},
            {"Parti / fiş", "الدفعة / الإيصال"}, {"Mal bedeli (bilgi)", "قيمة البضاعة (للعلم)"},
        }));
        test_destek::dile_gec(QStringLiteral("ar"));
        // A failed check returns from the function early, and the guard still restores the
        // language then. Without it the later tests would read Arabic texts. It is declared before
        // the window, so it runs after the window is gone.
        auto geri = qScopeGuard([] {
            ceviri::sozluk_klasorunu_ayarla({});
            test_destek::dile_gec(QStringLiteral("tr"));
        });
        auto api = giris();
        std::unique_ptr<CariEkstrePenceresi> p(new CariEkstrePenceresi(*api, f_.kaya(), QStringLiteral("Kaya Gıda Ltd.")));
        p->gorunum_kutusu->setCurrentIndex(1);
        QCOMPARE(p->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(yazi_yonu::sade(p->tablo->horizontalHeaderItem(SUTUN_BORC)->text()), QStringLiteral("مدين"));
        // The amounts keep their points and commas in Arabic. The same word appears twice because
        // the dictionary translates both "Borç" and "Borçlu" with it.
        QCOMPARE(yazi_yonu::sade(p->bakiye_etiketi->text()), QStringLiteral("مدين: 2.000   دائن: 1.250,5   الرصيد: 749,5 (مدين)"));
        p->resize(1020, 660);
        p->show();
        // The cell positions below are read after the window is on screen, when the table has its
        // final size and direction.
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        // The statement starts on the right: the date column stands right of the amounts.
        const int tarih_x = p->tablo->visualItemRect(p->tablo->item(0, 0)).x();
        const int borc_x = p->tablo->visualItemRect(p->tablo->item(0, SUTUN_BORC)).x();
        QVERIFY2(tarih_x > borc_x, qPrintable(QStringLiteral("%1 %2").arg(tarih_x).arg(borc_x)));
        QVERIFY(p->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/cari_ekstre_sagdan_sola.png")));
    }
};

// Supplies the program's entry point. The generated moc code is included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
TARVELO_TEST_MAIN(CariEkstreTesti)
#include "tst_cari_ekstre.moc"
