// The lot summary view and the lot detail window: the view's cards, sentence, tables and
// printable report from lot reports made for the case (the view fetches nothing), and the
// window against the stand-in server: the commission strip and its posting, an unknown
// invoice that never opens a window, a lot bought outright, and the PDF and Excel output
// read back with pdftotext and openpyxl.

#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "bicim.h"
#include "gercek_dil.h"
#include "kitap_denetimi.h"
#include "pdf_okuma.h"
#include "olcek.h"
#include "report_export.h"
#include "saat.h"
#include "sagdan_okuma.h"
#include "sayfalar/hesaplar/parti_detay_penceresi.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"
#include "sayfalar/hesaplar/parti_ozet_karti.h"
#include "tema.h"
#include "test_destek.h"
#include "yazi_yonu.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using test_destek::DiyalogCevaplayici;
using namespace ticaret_testi;

namespace {

// Builds one report: the defaults below describe a single TRY lot, `fatura` replaces or adds
// invoice fields, and `ek` does the same with top-level keys. insert() overwrites a key that is
// already there, so a case's own "satislar" takes the place of the empty list. A QJsonValue()
// passed in stays as a null under its key, which is how the cases make a field null rather than
// absent.
QJsonObject rapor(const QJsonObject& ozet, const QJsonObject& fatura = {}, const QJsonObject& ek = {})
{
    // With equal "tarih" and "son_tarih" the subtitle carries one date, and with equal currencies
    // it carries no invoice currency part. Cases that want a date range or an exchange rate must
    // override both sides of the pair. Changing a default here shifts the expected titles in
    // basliklar_data.
    QJsonObject f{{"parti_no", "P-7"}, {"fatura_sayisi", 1}, {"fis_no", "F-12"}, {"cari_unvan", "Kaya Gıda"}, {"tarih", "2026-03-02"},
                  {"son_tarih", "2026-03-02"}, {"arac_plaka", ""}, {"satis_tipi", "sermaye"}, {"ana_para_birimi", "TRY"},
                  {"para_birimi", "TRY"}, {"kur_degeri", ""}, {"kur_eksik", false}};
    // Runs before `f` is put into the report: QJsonObject is a value type, so a change to `f`
    // after that would not reach `r`.
    for (auto it = fatura.begin(); it != fatura.end(); ++it)
        f.insert(it.key(), it.value());
    QJsonObject r{{"fatura", f}, {"ozet", ozet}, {"alis_kalemleri", QJsonArray()}, {"stok_durumu", QJsonArray()}, {"satislar", QJsonArray()}};
    for (auto it = ek.begin(); it != ek.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// Reads one part of a card by its key: 0 is the value text, 1 the subtitle, and 2 or another
// number the colour. An unknown key gives "<yok>", so a renamed card shows up as a readable
// mismatch in QCOMPARE instead of a null pointer being followed.
QString kart(const PartiOzetGorunumu& g, const char* ad, int parca)
{
    const parti_ozet::OzetKarti* k = g.kartlar.value(QString::fromLatin1(ad));
    if (!k)
        return QStringLiteral("<yok>");
    return parca == 0 ? k->deger_etiketi->text() : parca == 1 ? k->alt_etiketi->text() : k->renk();
}

// The texts of one table row from the first column to the last. A cell without an item reads
// "<boş>", which keeps it apart from an item whose text is empty.
QStringList satir(const QTableWidget* t, int r)
{
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c)
        l << (t->item(r, c) ? t->item(r, c)->text() : QStringLiteral("<boş>"));
    return l;
}

// The same of a table over a model (the sales), and the font its model gives a cell.
QStringList satir(const QTableView* t, int r)
{
    // A QTableView has no items to ask, so the texts come from the model's display role. A cell
    // without data gives "" here, not "<boş>" as in the overload above; the discount rows of the
    // sales table rely on that in their expected texts.
    QStringList l;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        l << t->model()->index(r, c).data().toString();
    return l;
}
// A cell whose model gives no font yields a default QFont, which the tests read as neither bold
// nor italic.
QFont yazi(const QTableView* t, int r, int c) { return t->model()->index(r, c).data(Qt::FontRole).value<QFont>(); }

// Runs a program to its end and returns its standard output followed by its error output. The exit
// code is not looked at: a failure shows through its error text, which the callers compare or
// parse. One wait lasts at most 120000 ms, two minutes.
QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // gives the same marker as a run that took too long.
    if (!p.waitForFinished(120000))
        return QStringLiteral("<zaman aşımı>");
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// Every sheet of a workbook with its cell texts in reading order.
const char* const OKUYUCU = R"PY(
import json, sys
import openpyxl
kitap = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([{"ad": s.title, "hucreler": [str(h.value) for satir in s.iter_rows() for h in satir if h.value is not None]} for s in kitap.worksheets]))
)PY";

// Writes the reader script to the temporary folder, runs it on the workbook and parses the JSON it
// prints. The reply is one object for a sheet, with its name under "ad" and its filled cells under
// "hucreler". Python's error output is appended to the same text, so a traceback makes the JSON
// invalid and the result an empty array, which the callers' size and content checks then report.
QJsonArray excel_oku(const QString& yol)
{
    const QString betik = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("parti_okuyucu.py"));
    QFile f(betik);
    if (f.open(QIODevice::WriteOnly))
        f.write(OKUYUCU);
    // Closing flushes the script to disk; the interpreter started on the next line would otherwise
    // read a file whose text may still sit in Qt's buffer.
    f.close();
    return QJsonDocument::fromJson(calistir(QStringLiteral("/usr/bin/python3"), {betik, yol}).toUtf8()).array();
}

// Every sheet of a workbook as its rows of cell texts, "" for an empty cell.
const char* const SATIR_OKUYUCU = R"PY(
import json, sys
import openpyxl
kitap = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([[["" if h.value is None else str(h.value) for h in satir] for satir in s.iter_rows()] for s in kitap.worksheets]))
)PY";

// The variant for checks that depend on columns: empty cells are kept as "", so the n-th text of a
// row is the n-th column. excel_oku leaves them out and suits searches for a text or for the first
// text of a sheet. The script has a file name of its own, so the two readers do not overwrite one
// another.
QJsonArray excel_satirlari(const QString& yol)
{
    const QString betik = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("parti_satir_okuyucu.py"));
    QFile f(betik);
    if (f.open(QIODevice::WriteOnly))
        f.write(SATIR_OKUYUCU);
    f.close();
    return QJsonDocument::fromJson(calistir(QStringLiteral("/usr/bin/python3"), {betik, yol}).toUtf8()).array();
}

// The positions of the texts in `metin`, -1 for a missing one.
QList<int> yerler(const QString& metin, const QStringList& parcalar)
{
    // Each search starts at the beginning of the text, not behind the previous hit. A piece that
    // also occurs earlier in the document therefore gives its earlier position, so the lists
    // passed in must name texts whose first occurrence is the one meant.
    QList<int> l;
    for (const QString& p : parcalar)
        l << int(metin.indexOf(p));
    return l;
}

// True when the positions rise strictly and none is missing: {5, 20, 80} passes, {5, -1, 80} fails
// on the missing text and {5, 5} on the repeated position. An empty list passes, so the caller has
// to name at least one text for the check to mean something.
bool artan_mi(const QList<int>& l)
{
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i) < 0 || (i > 0 && l.at(i) <= l.at(i - 1)))
            return false;
    return true;
}

// What a reader takes in, from the left, of the pieces painted on one line of a left-to-
// right screen: the pieces from the left, a run of right-to-left pieces side by side from
// its right.
QString soldan_oku(QList<sigma_olcusu::CizilenMetin> parcalar)
{
    // The centre of the painted ink decides the order, so the order in which the pieces were
    // painted does not matter. The list is taken by value and sorting it leaves the caller's own
    // copy as it was.
    std::sort(parcalar.begin(), parcalar.end(), [](const auto& a, const auto& b) { return a.murekkep.center().x() < b.murekkep.center().x(); });
    QStringList okunan, sagdan;
    // Moves the collected right-to-left run into the result. The run was gathered from the left,
    // while a reader takes it from the right, hence the reversal. Pieces lying A, B, C, D from the
    // left, with B and C right-to-left, come out as "A C B D".
    const auto sagdakileri_ekle = [&] {
        std::reverse(sagdan.begin(), sagdan.end());
        okunan << sagdan;
        sagdan.clear();
    };
    for (const sigma_olcusu::CizilenMetin& c : parcalar) {
        const QString t = yazi_yonu::sade(c.metin).simplified();
        // Pieces with no text left are skipped before the direction test, so a blank between two
        // right-to-left pieces does not split their run.
        if (t.isEmpty())
            continue;
        if (sagdan_okuma::sagdan_harfli(t)) {
            sagdan << t;
            continue;
        }
        // A left-to-right piece ends the run before it, so the run has to be written out first to
        // keep its place on the line.
        sagdakileri_ekle();
        okunan << t;
    }
    // A run that reaches the right end of the line has no later piece to end it; without this call
    // its words would be lost.
    sagdakileri_ekle();
    return okunan.join(QLatin1Char(' ')).simplified();
}

} // namespace

// One test server process serves the whole class, while the data on it is laid down again by the
// tests that need it, through demo() or kur(). The tests of the view alone build their reports
// with rapor() and send no request of their own. Dialogs are answered from a queue in
// DiyalogCevaplayici that has to be filled before the action that opens them, because a modal
// dialog holds the test until it is answered.
class PartiDetayiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> s;

    // Path of a picture in the test output folder. The pictures are for looking at; the tests
    // check that saving worked, not what is in them.
    QString goruntu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // Logs in as the demo administrator and makes the first company of the login reply the active
    // one. The callers lay down their data before they call this, since the user and the company
    // come from it. The windows take the client by reference, so the returned pointer must outlive
    // them: it is declared before the window in each test.
    std::unique_ptr<ApiClient> giris()
    {
        auto api = std::make_unique<ApiClient>(s->adres());
        const QJsonObject k = api->giris("yonetici", DEMO_PAROLA);
        api->aktif_sirket = std::optional<QJsonObject>(k.value("sirketler").toArray().first().toObject());
        // The lot window opens no tour of its own over these tests.
        test_destek::turlari_gosterilmis_say(*api);
        return api;
    }

    // The PDF and the workbook of a window, saved through its buttons as a user does.
    void disa_aktar(PartiDetayPenceresi& w, const QString& pdf, const QString& xlsx)
    {
        // Both files are removed first, so that a file left from an earlier run cannot be read
        // back as if this export had written it.
        QFile::remove(pdf);
        QFile::remove(xlsx);
        // The answers are queued in the order the dialogs appear: the page choice, the file name,
        // then the message after saving. This first handler accepts just the page choice and
        // returns false for another kind of dialog.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            if (!qobject_cast<SayfaSecimi*>(d))
                return false;
            d->accept();
            return true;
        });
        DiyalogCevaplayici::dosya_secimi(pdf);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        w.pdf_butonu->click();
        // The workbook is saved without a page choice, so two answers are enough here. An answer
        // too many would stay in the queue and fail the check in cleanup().
        DiyalogCevaplayici::dosya_secimi(xlsx);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        w.excel_butonu->click();
    }

private slots:
    // Runs once before the tests. When it fails, QtTest runs none of the test functions, so a
    // server that does not start is reported once, with its own output.
    void initTestCase()
    {
        tema::uygula(*qApp);
        // The PencereOturtucu filter is taken off the application, so that it has no part in the
        // windows the tests resize and show themselves. findChild returns null when there is no
        // such object, hence the condition.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        // Pins the client's clock. Tests that lay down their own history set the server's clock to
        // the same SAAT, so dates made on either side agree and are the same on each run.
        saat::ayarla(SAAT);
        s = std::make_unique<SunucuSureci>();
        QVERIFY2(s->basladi(), qPrintable(s->cikti()));
    }

    // Runs before each test and before each row of a data-driven one. The tests compare the whole
    // list of texts seen in dialogs, so nothing may be left over from the one before.
    void init() { DiyalogCevaplayici::temizle(); }
    // An answer still in the queue means that an expected dialog did not open. This catches it
    // even where the test itself does not look at the dialogs.
    void cleanup() { QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0); }

    // The state before a first report: no printable output, a dash as the value of each card, and
    // the strip and the write-off box hidden.
    void bos_gorunum()
    {
        PartiOzetGorunumu g;
        QVERIFY(!g.cikti());
        QCOMPARE(g.kartlar.size(), 8);
        QStringList basliklar;
        // Goes through the definitions instead of the `kartlar` map, so the comparison also fixes
        // the order of the cards. The key, the title and the value are joined into one text, so a
        // mismatch names the card it belongs to.
        for (const auto& [anahtar, baslik] : PartiOzetGorunumu::KART_TANIMLARI)
            basliklar << anahtar + QLatin1Char('=') + g.kartlar.value(anahtar)->baslik_etiketi->text() + QLatin1Char('=')
                    + g.kartlar.value(anahtar)->deger_etiketi->text();
        QCOMPARE(basliklar, (QStringList{"alinan=Alınan mal=—", "alis_tutari=Alış tutarı=—", "masraf=Masraflar=—", "satilan=Satılan mal=—",
                                         "hasilat=Satış hasılatı=—", "kalan=Elde kalan=—", "gerceklesen_kar=Gerçekleşen kâr/zarar=—",
                                         "net_kar=Satılana göre kâr=—"}));
        QCOMPARE(g.kartlar.value("alinan")->objectName(), QStringLiteral("ozetkarti"));
        // isHidden() asks for the widget's own flag. isVisible() would be false for everything
        // here, because the view has not been shown.
        QVERIFY(g.hakedis_seridi->isHidden());
        QVERIFY(g.cop_kutusu->isHidden());
    }

    // Cases for the card texts, their colours and the sentence. The summary values are given
    // directly, so a case can hold a combination the server would not necessarily send, and a key
    // that is left out is read as zero.
    void kartlar_ve_cumle_data()
    {
        QTest::addColumn<QJsonObject>("ozet");
        QTest::addColumn<QStringList>("kart_metinleri");   // alinan, satilan value, satilan subtitle, kalan subtitle
        QTest::addColumn<QStringList>("renkler");          // kalan, gerceklesen_kar, net_kar
        QTest::addColumn<QString>("cumle");

        // Nothing sold yet: the realised result is -10000, the full purchase, and red, while a net
        // of exactly 0 counts as profit. That fixes the border of the colour and of the word KÂRDA
        // at zero inclusive.
        QTest::newRow("tartili, satis yok")
            << QJsonObject{{"alinan_kg", "1000.000"}, {"alinan_adet", 0},    {"alis_tutari", "10000.00"}, {"masraf_toplami", "0.00"},
                           {"satilan_kg", "0.000"},   {"satilan_adet", 0},   {"satis_adedi", 0},          {"satis_hasilati", "0.00"},
                           {"satilan_maliyet", "0.00"}, {"kalan_kg", "1000.000"}, {"kalan_adet", 0},       {"gerceklesen_kar", "-10000.00"},
                           {"net_kar", "0.00"},       {"cop_kg", "0.000"}}
            << QStringList{"1.000 kg", "0 kg", "partinin %0'i  ·  0 satış", "satılmayı bekliyor"}
            << QStringList{parti_ozet::NOTR_RENGI, parti_ozet::ZARAR_RENGI, parti_ozet::KAR_RENGI}
            << "Bu parti KÂRDA — net 0 TRY. Satılan 0 kg karşılığı 0 TRY hasılat, 0 TRY maliyet, 0 TRY masraf. Elde 1.000 kg mal duruyor.";
        // Without kilograms the share comes from the pieces: 30 of 120 is 25 %. The remaining 90
        // pieces keep the lot open although kalan_kg is 0. The given net of 175 is 300 - 120 less
        // a quarter of the 20 of expenses, which is 5; the sentence names the full 20.
        QTest::newRow("adetli parti, yuzde adetten")
            << QJsonObject{{"alinan_kg", "0.000"}, {"alinan_adet", 120},   {"alis_tutari", "480.00"},   {"masraf_toplami", "20.00"},
                           {"satilan_kg", "0.000"}, {"satilan_adet", 30},  {"satis_adedi", 2},          {"satis_hasilati", "300.00"},
                           {"satilan_maliyet", "120.00"}, {"kalan_kg", "0"}, {"kalan_adet", 90},        {"gerceklesen_kar", "-200.00"},
                           {"net_kar", "175.00"}}
            << QStringList{"120 adet", "30 adet", "partinin %25'i  ·  2 satış", "satılmayı bekliyor"}
            << QStringList{parti_ozet::NOTR_RENGI, parti_ozet::ZARAR_RENGI, parti_ozet::KAR_RENGI}
            << "Bu parti KÂRDA — net 175 TRY. Satılan 30 adet karşılığı 300 TRY hasılat, 120 TRY maliyet, 20 TRY masraf. Elde 90 adet mal duruyor.";
        // 1 of 8 kg is 12.5 %, and the half goes to the even neighbour, 12. Rounding halves up
        // would give 13. This case also covers a loss with goods left, which gets a last sentence
        // of its own.
        QTest::newRow("yarim ciftte kalir")
            << QJsonObject{{"alinan_kg", "8"}, {"satilan_kg", "1"}, {"kalan_kg", "7"}, {"satis_adedi", 1}, {"net_kar", "-3.5"}, {"gerceklesen_kar", "-60"}}
            << QStringList{"8 kg", "1 kg", "partinin %12'i  ·  1 satış", "satılmayı bekliyor"}
            << QStringList{parti_ozet::NOTR_RENGI, parti_ozet::ZARAR_RENGI, parti_ozet::ZARAR_RENGI}
            << "Bu parti ZARARDA — net -3,5 TRY. Satılan 1 kg karşılığı 0 TRY hasılat, 0 TRY maliyet, 0 TRY masraf. Elde kalan 7 kg satılırsa tablo değişebilir.";
        // 3 of 8 kg is 37.5 %. The even neighbour is now the upper one, 38, so together with the
        // case before it this tells half-to-even from both rounding down and rounding up. A
        // realised result of "0" is again shown as profit.
        QTest::newRow("yarim tekten cifte")
            << QJsonObject{{"alinan_kg", "8"}, {"satilan_kg", "3"}, {"kalan_kg", "5"}, {"satis_adedi", 1}, {"net_kar", "1"}, {"gerceklesen_kar", "0"}}
            << QStringList{"8 kg", "3 kg", "partinin %38'i  ·  1 satış", "satılmayı bekliyor"}
            << QStringList{parti_ozet::NOTR_RENGI, parti_ozet::KAR_RENGI, parti_ozet::KAR_RENGI}
            << "Bu parti KÂRDA — net 1 TRY. Satılan 3 kg karşılığı 0 TRY hasılat, 0 TRY maliyet, 0 TRY masraf. Elde 5 kg mal duruyor.";
        // An ordinary fraction: 33.33 % goes down to 33. The report has no gerceklesen_kar, and
        // the missing value is coloured like a zero.
        QTest::newRow("ucte bir asagi")
            << QJsonObject{{"alinan_kg", "3"}, {"satilan_kg", "1"}, {"kalan_kg", "2"}, {"satis_adedi", 1}, {"net_kar", "1"}}
            << QStringList{"3 kg", "1 kg", "partinin %33'i  ·  1 satış", "satılmayı bekliyor"}
            << QStringList{parti_ozet::NOTR_RENGI, parti_ozet::KAR_RENGI, parti_ozet::KAR_RENGI}
            << "Bu parti KÂRDA — net 1 TRY. Satılan 1 kg karşılığı 0 TRY hasılat, 0 TRY maliyet, 0 TRY masraf. Elde 2 kg mal duruyor.";
        // Sold out in both units, so the lot is closed: the remaining card changes its subtitle
        // and colour, and the sentence ends with the whole lot being sold. Quantities in two units
        // are joined, "500 kg  ·  40 adet". The result is 2550 - 2500 - 100 = -50, and realised
        // and net agree because nothing is left.
        QTest::newRow("kapandi, zararda")
            << QJsonObject{{"alinan_kg", "500.000"}, {"alinan_adet", 40},    {"alis_tutari", "2500.00"},  {"masraf_toplami", "100.00"},
                           {"satilan_kg", "500.000"}, {"satilan_adet", 40},  {"satis_adedi", 3},          {"satis_hasilati", "2550.00"},
                           {"satilan_maliyet", "2500.00"}, {"kalan_kg", "0.000"}, {"kalan_adet", 0},      {"gerceklesen_kar", "-50.00"},
                           {"net_kar", "-50.00"}}
            << QStringList{"500 kg  ·  40 adet", "500 kg  ·  40 adet", "partinin %100'i  ·  3 satış", "parti tamamlandı"}
            << QStringList{"#5f5e5a", parti_ozet::ZARAR_RENGI, parti_ozet::ZARAR_RENGI}
            << "Bu parti ZARARDA — net -50 TRY. Satılan 500 kg karşılığı 2.550 TRY hasılat, 2.500 TRY maliyet, 100 TRY masraf. Partinin tamamı satıldı.";
    }

    // Shows one report and reads the cards and the sentence back. The order of the texts picked
    // here must match the order of the columns described in the data function.
    void kartlar_ve_cumle()
    {
        QFETCH(QJsonObject, ozet);
        QFETCH(QStringList, kart_metinleri);
        QFETCH(QStringList, renkler);
        QFETCH(QString, cumle);
        PartiOzetGorunumu g;
        g.goster(rapor(ozet));
        QCOMPARE((QStringList{kart(g, "alinan", 0), kart(g, "satilan", 0), kart(g, "satilan", 1), kart(g, "kalan", 1)}), kart_metinleri);
        QCOMPARE((QStringList{kart(g, "kalan", 2), kart(g, "gerceklesen_kar", 2), kart(g, "net_kar", 2)}), renkler);
        QCOMPARE(g.durum_notu->text(), cumle);
        // The background of the sentence must follow the same sign as the net card, so the
        // expected tint is derived from that card's colour instead of a further column.
        const bool karda = renkler.at(2) == parti_ozet::KAR_RENGI;
        QVERIFY(g.durum_notu->styleSheet().contains(karda ? QStringLiteral("background: #e9f5ec") : QStringLiteral("background: #fbeceb")));
        // The note under the realised result depends on whether the lot is closed: final once
        // nothing is left, otherwise marked as not counting the goods in stock. The closed case is
        // recognised by the expected subtitle of the remaining card.
        QCOMPARE(kart(g, "gerceklesen_kar", 1),
                 kart_metinleri.at(3) == QStringLiteral("parti tamamlandı") ? QStringLiteral("parti kapandı — kesin sonuç") : QStringLiteral("elde kalan mal sayılmadan"));
        // The reports here have no purchase lines, and the count comes from those lines, not from
        // the quantities in the summary.
        QCOMPARE(kart(g, "alinan", 1), QStringLiteral("0 kalem"));
    }

    // Titles and subtitles by invoice fields. Several lots are titled by their number and their
    // list, without a receipt number; a single lot by its own number and receipt. The subtitle
    // joins partner, date or range, plate, kind and currency and leaves out what is empty.
    void basliklar_data()
    {
        QTest::addColumn<QJsonObject>("fatura");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("alt_baslik");
        QTest::newRow("uc fatura") << QJsonObject{{"fatura_sayisi", 3}, {"parti_no", "P-1, P-2"}, {"cari_unvan", "Çeşitli tedarikçiler"},
                                                  {"tarih", "2026-03-01"}, {"son_tarih", "2026-03-09"}}
                                   << "3 parti   ·   P-1, P-2" << "Çeşitli tedarikçiler   ·   2026-03-01 – 2026-03-09   ·   Sermaye";
        // Lots of both kinds are named as both, not as bought outright.
        QTest::newRow("karma") << QJsonObject{{"fatura_sayisi", 2}, {"parti_no", "P-1, P-2"}, {"satis_tipi", "karma"}, {"arac_plaka", ""}}
                               << "2 parti   ·   P-1, P-2" << "Kaya Gıda   ·   2026-03-02   ·   Sermaye ve komisyon";
        // A long list of lots is named while it fits one line, up to its last whole lot number.
        auto partiler = [](int n) {
            // Makes "P-1000, P-1001, ...": six characters for a lot and two for a separator. Ten
            // lots take 10 * 6 + 9 * 2 = 78 characters and are shown whole; eleven would take 86
            // and are cut back to ten with ", …" behind them.
            QStringList l;
            for (int i = 0; i < n; ++i)
                l << QStringLiteral("P-%1").arg(1000 + i);
            return l.join(QStringLiteral(", "));
        };
        const QString on_parti = QStringLiteral("P-1000, P-1001, P-1002, P-1003, P-1004, P-1005, P-1006, P-1007, P-1008, P-1009");
        QTest::newRow("on parti, bir satira sigan") << QJsonObject{{"fatura_sayisi", 10}, {"parti_no", partiler(10)}, {"cari_unvan", "Kaya Gıda"}}
                                                    << "10 parti   ·   " + on_parti << "Kaya Gıda   ·   2026-03-02   ·   Sermaye";
        QTest::newRow("on bir parti") << QJsonObject{{"fatura_sayisi", 11}, {"parti_no", partiler(11)}, {"cari_unvan", "Kaya Gıda"}}
                                      << "11 parti   ·   " + on_parti + ", …" << "Kaya Gıda   ·   2026-03-02   ·   Sermaye";
        // The number in front is the real count of invoices, 6481, even though ten lots are named.
        // It comes from fatura_sayisi and not from the shortened list.
        QTest::newRow("binlerce parti") << QJsonObject{{"fatura_sayisi", 6481}, {"parti_no", partiler(6481)}, {"cari_unvan", "Kaya Gıda"}}
                                        << "6481 parti   ·   " + on_parti + ", …" << "Kaya Gıda   ·   2026-03-02   ·   Sermaye";
        // The first lot number alone is 90 characters, longer than the lists that are cut above.
        // It is still shown whole, because the cut falls between lot numbers and at least one has
        // to remain.
        QTest::newRow("tek uzun parti numarasi") << QJsonObject{{"fatura_sayisi", 2}, {"parti_no", QString(90, QLatin1Char('X')) + ", P-2"}, {"cari_unvan", "Kaya Gıda"}}
                                                 << "2 parti   ·   " + QString(90, QLatin1Char('X')) + ", …" << "Kaya Gıda   ·   2026-03-02   ·   Sermaye";
        // The invoice is in EUR while the report's main currency is TRY, so the subtitle says
        // which is which and gives the rate as it was sent, "35.5".
        QTest::newRow("plaka ve kur") << QJsonObject{{"arac_plaka", "07 ABC 12"}, {"satis_tipi", "komisyon"}, {"para_birimi", "EUR"}, {"kur_degeri", "35.5"}}
                                      << "Parti P-7   ·   Fiş F-12"
                                      << "Kaya Gıda   ·   2026-03-02   ·   Plaka: 07 ABC 12   ·   Komisyon   ·   Fatura EUR, tutarlar TRY (× 35.5)";
        // Empty and null fields together: an empty lot number becomes a dash, a null count is read
        // as one invoice, a null end date leaves the single date, and an empty partner leaves no
        // separator behind. A missing rate is announced instead of a number.
        QTest::newRow("kursuz, partisiz") << QJsonObject{{"parti_no", ""}, {"fis_no", QJsonValue()}, {"fatura_sayisi", QJsonValue()}, {"para_birimi", "USD"},
                                                         {"kur_eksik", true}, {"cari_unvan", ""}, {"son_tarih", QJsonValue()}}
                                          << "Parti —" << "2026-03-02   ·   Sermaye   ·   Fatura USD, tutarlar TRY   ·   ⚠ kuru girilmemiş fatura var";
    }

    // The subtitle is compared in the label and in the printable output, so the two cannot drift
    // apart unnoticed.
    void basliklar()
    {
        QFETCH(QJsonObject, fatura);
        QFETCH(QString, baslik);
        QFETCH(QString, alt_baslik);
        PartiOzetGorunumu g;
        g.goster(rapor(QJsonObject(), fatura));
        QCOMPARE(g.baslik_etiketi->text(), baslik);
        QCOMPARE(g.alt_baslik_etiketi->text(), alt_baslik);
        QCOMPARE(g.cikti()->alt_baslik, alt_baslik);
    }

    // A purchase without a document number is named by its lot alone, as a Romanian and a
    // Bulgarian user reads it: no document label with nothing after it.
    void belgesiz_alis_basligi_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QJsonValue>("fis_no");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("ro, none") << "ro" << QJsonValue() << "Lot RO-L2";
        QTest::newRow("ro, empty") << "ro" << QJsonValue("") << "Lot RO-L2";
        // A number made of spaces has to count as no number; testing for an empty string alone
        // would leave the label standing with nothing after it.
        QTest::newRow("ro, blank") << "ro" << QJsonValue("  ") << "Lot RO-L2";
        QTest::newRow("ro, numbered") << "ro" << QJsonValue("F-3") << "Lot RO-L2   ·   Document F-3";
        QTest::newRow("bg, none") << "bg" << QJsonValue() << "Партида RO-L2";
        QTest::newRow("bg, numbered") << "bg" << QJsonValue("F-3") << "Партида RO-L2   ·   Документ F-3";
    }
    void belgesiz_alis_basligi()
    {
        QFETCH(QString, dil);
        QFETCH(QJsonValue, fis_no);
        QFETCH(QString, baslik);
        // The language is set before the view is made, so that the texts the view creates in its
        // constructor are in that language too.
        test_destek::GercekDil d(dil);
        PartiOzetGorunumu g;
        g.goster(rapor(QJsonObject(), {{"parti_no", "RO-L2"}, {"fis_no", fis_no}}));
        QCOMPARE(yazi_yonu::sade(g.baslik_etiketi->text()), baslik);
    }

    // The order of the breakdown is the invoice's own costs, then the extra expenses, then the sum
    // of the line expenses. Zero amounts are left out in whatever form they are written, "0.00" or
    // "0". An unnamed expense with an amount stays in as "-: 7". 12.345 is shown as 12,34, the
    // half again going to the even digit.
    void masraf_dokumu_data()
    {
        QTest::addColumn<QJsonObject>("ek");
        QTest::addColumn<QString>("dokum");
        QTest::newRow("sifirlar disarida")
            << QJsonObject{{"masraflar", QJsonObject{{"nakliye_tutari", "100.00"}, {"gumruk_tutari", "0.00"}, {"komisyon_tutari", "0"},
                                                     {"giris_bedeli", "25.50"}, {"satir_masraflari", "12.345"}}},
                           {"ek_masraf_dokumu", QJsonArray{QJsonObject{{"ad", "Hamaliye"}, {"tutar", "40.00"}}, QJsonObject{{"ad", ""}, {"tutar", "0"}},
                                                           QJsonObject{{"ad", QJsonValue()}, {"tutar", 7}}}}}
            << "Nakliye: 100, Giriş bedeli: 25,5, Hamaliye: 40, -: 7, Satır masrafı: 12,34";
        QTest::newRow("hepsi sifir") << QJsonObject{{"masraflar", QJsonObject{{"nakliye_tutari", "0.00"}}}} << "masraf yok";
        QTest::newRow("masraflar yok") << QJsonObject() << "masraf yok";
    }

    void masraf_dokumu()
    {
        QFETCH(QJsonObject, ek);
        QFETCH(QString, dokum);
        PartiOzetGorunumu g;
        // The parts of the first case add up to 184.845, not to 172.5. The card's amount therefore
        // has to come from masraf_toplami, and the breakdown beneath it has no influence on it.
        g.goster(rapor(QJsonObject{{"masraf_toplami", "172.5"}}, {}, ek));
        QCOMPARE(kart(g, "masraf", 0), QStringLiteral("172,5 TRY"));
        QCOMPARE(kart(g, "masraf", 1), dokum);
    }

    // One full report taken through the tables, the lines under them and the printable output,
    // followed by a nearly empty report in the same view. The summary deliberately differs from
    // the sums of the rows, so each expected figure tells which of the two it was taken from.
    void tablolar_ve_cikti()
    {
        // satilan_kg is 400 while gercek_satilan_kg is 401: the first belongs to the card and the
        // info pair, the second to the sales table's footer and total. Bought kilograms are 1500
        // here against 1500.5 in the lines.
        const QJsonObject ozet{{"alinan_kg", "1500.000"}, {"alinan_adet", 0}, {"alis_tutari", "15000.00"}, {"masraf_toplami", "1500.00"},
                               {"satilan_kg", "400.000"}, {"gercek_satilan_kg", "401.000"}, {"satilan_adet", 0}, {"satis_adedi", 2},
                               {"satis_hasilati", "6100.00"}, {"satilan_maliyet", "4000.00"}, {"kalan_kg", "1050.000"}, {"kalan_adet", 0},
                               {"gerceklesen_kar", "-10400.00"}, {"net_kar", "1700.00"}, {"cop_kg", "50.000"}};
        // The lists mix null, 0 and filled fields on purpose, because a table writes "-", "—" or
        // "0" depending on the column and on the kind of row.
        const QJsonObject ek{
            {"alis_kalemleri", QJsonArray{QJsonObject{{"stok_adi", "Domates"}, {"palet_sayisi", 2}, {"adet", QJsonValue()}, {"brut_kilo", "1010.000"},
                                                      {"fire_kg", "10.000"}, {"net_kilo", "1000.000"}, {"fiyat", "10.1234"}, {"indirim_tutari", QJsonValue()},
                                                      {"tutar", "10000.00"}, {"satir_tipi", "urun"}},
                                          QJsonObject{{"stok_adi", "Biber"}, {"palet_sayisi", 0}, {"adet", 0}, {"brut_kilo", "500"}, {"fire_kg", QJsonValue()},
                                                      {"net_kilo", "500.5"}, {"fiyat", "10"}, {"indirim_tutari", "5.00"}, {"tutar", "5000.00"}},
                                          QJsonObject{{"stok_adi", "Nakliye"}, {"adet", 1}, {"fiyat", "500"}, {"tutar", "500.00"}, {"satir_tipi", "hizmet"}}}},
            {"stok_durumu", QJsonArray{QJsonObject{{"stok_adi", "Domates"}, {"satilan_koli", QJsonValue()}, {"satilan_kg", "400.000"}, {"kalan_koli", QJsonValue()},
                                                   {"kalan_kg", "550.000"}, {"ortalama_satis_fiyati", "15.2500"}, {"satis_hasilati", "6100.00"}, {"bitti", false}},
                                       QJsonObject{{"stok_adi", "Marul"}, {"satilan_koli", 20}, {"satilan_kg", QJsonValue()}, {"kalan_koli", 0},
                                                   {"kalan_kg", QJsonValue()}, {"ortalama_satis_fiyati", ""}, {"satis_hasilati", "0.00"}, {"bitti", true}}}},
            {"satislar", QJsonArray{QJsonObject{{"tarih", "2026-03-10"}, {"fis_no", "S-1"}, {"cari_unvan", "Akdeniz"}, {"stok_adi", "Domates"}, {"koli", QJsonValue()},
                                                {"net_kilo", "300.000"}, {"fiyat", "15"}, {"tutar", "4500.00"}},
                                    QJsonObject{{"tarih", "2026-03-18"}, {"fis_no", "S-3"}, {"cari_unvan", "Özdemir"}, {"stok_adi", "Marul"}, {"koli", 20},
                                                {"net_kilo", QJsonValue()}, {"fiyat", "80"}, {"tutar", "1600.00"}}}},
            {"copler", QJsonArray{QJsonObject{{"tarih", "2026-03-15"}, {"seri_no", 1}, {"stok_adi", "Domates"}, {"koli", QJsonValue()}, {"net_kilo", "50.000"},
                                              {"sebep", "ezildi"}, {"aciklama", QJsonValue()}},
                                  QJsonObject{{"tarih", "2026-03-16"}, {"seri_no", 1}, {"stok_adi", "Domates"}, {"koli", 3}, {"net_kilo", "0"},
                                              {"sebep", "yeni_kod"}, {"aciklama", "Islak"}}}},
            {"satir_masraflari", QJsonArray{QJsonObject{{"sira_no", 3}, {"stok_adi", "Nakliye"}, {"aciklama", QJsonValue()}, {"tutar", "500.00"}}}},
            {"ek_masraf_dokumu", QJsonArray{QJsonObject{{"ad", "Hamaliye"}, {"tutar", "1000.00"}}}},
        };
        PartiOzetGorunumu g;
        g.resize(1280, 900);
        g.goster(rapor(ozet, {}, ek));

        // A count that is null is shown as "-", a discount that is null as "0". The unit price
        // keeps four decimals, 10,1234, while amounts and weights lose their trailing zeros.
        QCOMPARE(satir(g.alis_tablosu, 0), (QStringList{"Domates", "2", "-", "1.010", "10", "1.000", "10,1234", "0", "10.000"}));
        QCOMPARE(satir(g.alis_tablosu, 1), (QStringList{"Biber", "-", "-", "500", "0", "500,5", "10", "5", "5.000"}));
        // An expense line weighs nothing: no kilograms, as a weighed line has no count.
        QCOMPARE(satir(g.alis_tablosu, 2), (QStringList{"Nakliye", "-", "1", "-", "-", "-", "500", "0", "500"}));
        // These totals come from the lines: 1000 + 500.5 kg and 10000 + 5000 + 500 TRY. The
        // expense line is among the three lines and in the amount, but its count of 1 is not added
        // as a piece of goods.
        QCOMPARE(g.alis_alti->text(), QStringLiteral("3 kalem   ·   1.500,5 kg   ·   15.500 TRY   (1 masraf satırı)"));
        const QAbstractItemModel* alis = g.alis_tablosu->model();
        QCOMPARE(alis->index(0, 3).data(Qt::ToolTipRole).toString(), QStringLiteral("1.010"));
        // Numbers are aligned to the trailing edge, not to a fixed right, so that they change side
        // with the layout direction. The product name in column 0 must not have that flag.
        QCOMPARE(alis->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignTrailing | Qt::AlignVCenter));
        QVERIFY(!(alis->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignTrailing));
        QCOMPARE(g.alis_tablosu->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        QCOMPARE(g.alis_tablosu->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

        // The first product is weighed and shows its missing box counts as "0"; the second is
        // counted and shows its missing kilograms as "—". An empty average price is a dash as
        // well, while zero revenue stays "0".
        QCOMPARE(satir(g.durum_tablosu, 0), (QStringList{"Domates", "0", "400", "0", "550", "15,25", "6.100"}));
        QCOMPARE(satir(g.durum_tablosu, 1), (QStringList{"Marul", "20", "—", "0", "—", "—", "0"}));
        // A product marked "bitti" is greyed. The unfinished row must have no brush at all, so
        // that it keeps the table's own text colour.
        QCOMPARE(g.durum_tablosu->item(1, 3)->foreground().color(), QColor(0x97, 0x95, 0x8d));
        QVERIFY(g.durum_tablosu->item(0, 3)->foreground().style() == Qt::NoBrush);
        // Kilograms and counts stay apart.
        QCOMPARE(g.durum_alti->text(), QStringLiteral("2 ürün   ·   satılan 400 kg  ·  20 adet   ·   kalan 550 kg   ·   hasılat 6.100 TRY"));

        QCOMPARE(satir(g.satis_tablosu, 1), (QStringList{"2026-03-18", "S-3", "Özdemir", "Marul", "20", "-", "80", "1.600"}));
        // The customer and the amount are the bold columns of a sale; the product beside them is
        // not.
        QVERIFY(yazi(g.satis_tablosu, 0, 2).bold() && yazi(g.satis_tablosu, 0, 7).bold());
        QVERIFY(!yazi(g.satis_tablosu, 0, 3).bold());
        QCOMPARE(g.satis_tablosu->font().pointSizeF(), 14.0);
        // The weight is gercek_satilan_kg from the summary: the rows themselves hold 300 kg. The
        // 20 pieces of the second row are not named, since satilan_adet in the summary is 0.
        QCOMPARE(g.satis_alti->text(), QStringLiteral("2 satış, 2 satır   ·   401 kg   ·   6.100 TRY"));

        QVERIFY(!g.cop_kutusu->isHidden());
        // A known reason code is shown as its text, an unknown one such as "yeni_kod" as it was
        // sent, so a code added on the server later still appears. Missing quantities and a
        // missing note read "-".
        QCOMPARE(satir(g.cop_tablosu, 0), (QStringList{"2026-03-15", "#1", "Domates", "-", "50", "Ezildi / hasar gördü", "-"}));
        QCOMPARE(satir(g.cop_tablosu, 1), (QStringList{"2026-03-16", "#1", "Domates", "3", "-", "yeni_kod", "Islak"}));
        // The write-offs' pieces are summed from the rows when the reply has no total of them.
        QCOMPARE(g.cop_alti->text(), QStringLiteral("Çöp kaydı: 2   ·   Çöpe giden: 50 kg  ·  3 adet"));
        QVERIFY(g.hakedis_seridi->isHidden());

        // The printable report: the purchase lines as main rows, the sections in order.
        const std::optional<RaporCiktisi> r = g.cikti();
        // QVERIFY leaves the test when there is no output; the lines below dereference the
        // optional and depend on that.
        QVERIFY(r);
        QCOMPARE(r->baslik, QStringLiteral("Parti P-7 — Parti Raporu"));
        QCOMPARE(r->belge_tarihi, QStringLiteral("Fiş tarihi: 2026-03-02"));
        QCOMPARE(r->kolonlar, (QStringList{"Ürün", "Palet", "Adet", "Brüt kg", "Fire/Dara", "Net kg", "Fiyat", "İndirim", "Tutar"}));
        QCOMPARE(r->satirlar.size(), 3);
        // Only quantities and amounts that can be added are in the total row. The price and the
        // waste have none, and the amount is the 15500 of the lines, not the 15000 of the summary.
        QCOMPARE(*r->toplam, (QStringList{"TOPLAM", "", "", "", "", "1.500,5", "", "", "15.500"}));
        QStringList bolumler;
        for (const RaporBolumu& b : r->bolumler)
            bolumler << b.baslik;
        // The write-off and expense sections are present because this report has rows for them.
        // Further down the same list is taken from a report without such rows.
        QCOMPARE(bolumler, (QStringList{"Ürün bazında satılan / kalan", "Bu partiden yapılan satışlar", "Çöpe giden mal", "Masraf satırları"}));
        QCOMPARE(*r->bolumler.at(0).toplam, (QStringList{"TOPLAM", "20", "400", "", "550", "", "6.100"}));
        QCOMPARE(*r->bolumler.at(1).toplam, (QStringList{"", "", "TOPLAM", "", "", "401", "", "6.100"}));
        QCOMPARE(*r->bolumler.at(2).toplam, (QStringList{"TOPLAM", "", "", "3", "50", "", ""}));
        QCOMPARE(r->bolumler.at(3).kolonlar, (QStringList{"Sıra", "Kalem", "Açıklama", "Tutar"}));
        // Line expenses come first, with the number of their invoice line. An extra expense
        // belongs to no line, so its number is empty and its description says "Ek masraf". Their
        // sum is 500 + 1000, the 1.500 of the total row.
        QCOMPARE(r->bolumler.at(3).satirlar, (QList<QStringList>{{"3", "Nakliye", "", "500"}, {"", "Hamaliye", "Ek masraf", "1.000"}}));
        QCOMPARE(*r->bolumler.at(3).toplam, (QStringList{"TOPLAM", "", "", "1.500"}));
        QCOMPARE(r->notlar, QStringList{g.durum_notu->text()});
        // The info pairs repeat the cards and so follow the summary: 1.500 kg and 15.000 TRY,
        // where the table's total row says 1.500,5 and 15.500. An amount is added after a slash
        // for bought and sold, not for what remains.
        QCOMPARE(r->ust_bilgiler,
                 (QList<BilgiCifti>{{"Alınan", "1.500 kg / 15.000 TRY"}, {"Masraflar", "1.500 TRY"}, {"Satılan", "400 kg / 6.100 TRY"},
                                    {"Elde kalan", "1.050 kg"}, {"Gerçekleşen kâr/zarar", "-10.400 TRY"}, {"Satılana göre kâr", "1.700 TRY"}}));

        // Shown again with a lot without write-offs or lines: the box goes, the sections too.
        g.goster(rapor(QJsonObject{{"alinan_kg", "10"}}));
        // The second goster() on the same view has to clear what the first one left: a box shown
        // earlier is hidden again and old rows are gone.
        QVERIFY(g.cop_kutusu->isHidden());
        QCOMPARE(g.alis_tablosu->model()->rowCount(), 0);
        QCOMPARE(g.satis_alti->text(), QStringLiteral("Bu partiden henüz satış yapılmadı."));
        const std::optional<RaporCiktisi> bos = g.cikti();
        QVERIFY(!bos->toplam);
        bolumler.clear();
        // Writes each section as its title, its number of rows and a "+" if it has a total row, so
        // one comparison covers all three. The first two sections stay even when empty, without a
        // total.
        for (const RaporBolumu& b : bos->bolumler)
            bolumler << b.baslik + QLatin1Char(':') + QString::number(b.satirlar.size()) + (b.toplam ? "+" : "");
        QCOMPARE(bolumler, (QStringList{"Ürün bazında satılan / kalan:0", "Bu partiden yapılan satışlar:0"}));
        // The output counts as empty although two sections are in it, since neither those nor the
        // main table have rows.
        QVERIFY(bos->bos_mu());
    }

    // A sale's share of its invoice discount is a row of its own under the sale's lines, so
    // that the rows add up to the revenue on screen and in the printed total; the footer
    // counts sales and lines apart.
    void indirim_satirlari()
    {
        // One sale line with 10 kg, where `pay` is the line's share of the invoice discount. The
        // share is sent with the line and is not taken off `tutar`.
        auto satis_ = [](const char* fis, const char* urun, const char* tutar, const char* pay) {
            return QJsonObject{{"tarih", "2026-03-10"}, {"fis_no", fis},     {"cari_unvan", "Akdeniz"}, {"stok_adi", urun},
                               {"koli", QJsonValue()},  {"net_kilo", "10.000"}, {"fiyat", "1"},       {"tutar", tutar}, {"indirim_payi", pay}};
        };
        // S-1 has two lines with shares of 3 and 2, which make one row of -5 under the second
        // line. S-2 has a share of zero and gets no row. S-3 shows that a single line with a share
        // gets one too.
        const QJsonObject ek{{"satislar", QJsonArray{satis_("S-1", "Domates", "300.00", "3.00"), satis_("S-1", "Biber", "200.00", "2.00"),
                                                     satis_("S-2", "Domates", "100.00", "0.00"), satis_("S-3", "Biber", "50.00", "1.50")}}};
        PartiOzetGorunumu g;
        // The lines add up to 300 + 200 + 100 + 50 = 650; less the shares of 6.50 that gives the
        // revenue of 643.50 passed here.
        g.goster(rapor(QJsonObject{{"satilan_kg", "40.000"}, {"satis_adedi", 3}, {"satis_hasilati", "643.50"}}, {}, ek));
        QStringList satirlar;
        for (int r = 0; r < g.satis_tablosu->model()->rowCount(); ++r)
            satirlar << satir(g.satis_tablosu, r).join(QLatin1Char('|'));
        QCOMPARE(satirlar, (QStringList{"2026-03-10|S-1|Akdeniz|Domates|-|10|1|300", "2026-03-10|S-1|Akdeniz|Biber|-|10|1|200",
                                        "2026-03-10|S-1|Fatura indirimi payı|||||-5", "2026-03-10|S-2|Akdeniz|Domates|-|10|1|100",
                                        "2026-03-10|S-3|Akdeniz|Biber|-|10|1|50", "2026-03-10|S-3|Fatura indirimi payı|||||-1,5"}));
        // A discount row is set in italics and not in bold, so it is not taken for a sale by its
        // customer column; the sale after it is bold again.
        QVERIFY(yazi(g.satis_tablosu, 2, 2).italic() && !yazi(g.satis_tablosu, 2, 2).bold());
        QVERIFY(yazi(g.satis_tablosu, 3, 2).bold());
        QCOMPARE(g.satis_alti->text(), QStringLiteral("3 satış, 4 satır   ·   40 kg   ·   643,5 TRY"));
        const std::optional<RaporCiktisi> r = g.cikti();
        const RaporBolumu& b = r->bolumler.at(1);
        QCOMPARE(b.satirlar.size(), 6);
        // Reads the printed amounts back and adds them: 300 + 200 - 5 + 100 + 50 - 1.5 = 643.5.
        // The total row must give the same figure, so leaving out a discount row or counting one
        // twice would show here.
        Ondalik toplam;
        for (const QStringList& l : b.satirlar)
            toplam += *girdi_oku(l.at(7));
        QCOMPARE(para_yaz(toplam), b.toplam->at(7));
        QCOMPARE(b.toplam->at(7), QStringLiteral("643,5"));
        // Without discount shares (an older reply) the rows are the lines alone, the sales
        // counted by their numbers.
        QJsonObject eski = ek;
        QJsonArray l = eski.value("satislar").toArray();
        for (int i = 0; i < l.size(); ++i) {
            // toObject() gives a copy, so the changed line has to be stored back into the array,
            // and the array into the report, before it has an effect.
            QJsonObject o = l.at(i).toObject();
            o.remove("indirim_payi");
            l[i] = o;
        }
        eski.insert("satislar", l);
        g.goster(rapor(QJsonObject{{"satilan_kg", "40.000"}, {"satis_hasilati", "650.00"}}, {}, eski));
        QCOMPARE(g.satis_tablosu->model()->rowCount(), 4);
        // satis_adedi is missing from this summary, so the three sales are the distinct numbers
        // S-1, S-2 and S-3 among the four lines.
        QCOMPARE(g.satis_alti->text(), QStringLiteral("3 satış, 4 satır   ·   40 kg   ·   650 TRY"));
    }

    // A period's sales lines are made on several threads, a sale's lines often in two pieces
    // of the work: every sale with a share still gets one discount row, right under its last
    // line, of the shares of all its lines; one line sales, sales without a share and two
    // sales of one number on different days stay apart.
    void indirim_satirlari_binlerce_satirda()
    {
        QJsonArray satislar;
        QStringList beklenen;
        // The sales have one to four lines in turn, which makes 625 * (1 + 2 + 3 + 4) = 6250
        // lines. The expected rows are built in the same loop, so their order is the order of the
        // lines in the report.
        for (int k = 0; k < 2500; ++k) {
            const int satir_sayisi = 1 + k % 4;
            // Every fifth sale reuses the number of the one before, on another day.
            const QString fis = QStringLiteral("S-%1").arg(k % 5 == 4 ? k - 1 : k);
            // The day runs from 01 to 28 and differs between two neighbouring sales. Sale 4 is
            // numbered S-3 like the one before it but dated the 5th instead of the 4th, so
            // grouping by number alone would merge the two.
            const QString tarih = QStringLiteral("2026-03-%1").arg(1 + k % 28, 2, 10, QLatin1Char('0'));
            // Each third sale, starting with the first, has shares of zero and must not get a
            // discount row; a row of 0 under it would shift everything after it.
            const bool payli = k % 3 != 0;
            for (int j = 0; j < satir_sayisi; ++j) {
                satislar.append(QJsonObject{{"tarih", tarih}, {"fis_no", fis}, {"cari_unvan", "Akdeniz"}, {"stok_adi", "Domates"}, {"koli", QJsonValue()},
                                            {"net_kilo", "1.000"}, {"fiyat", "1"}, {"tutar", QStringLiteral("%1.00").arg(j + 1)},
                                            {"indirim_payi", payli ? QStringLiteral("0.0%1").arg(j + 1) : QStringLiteral("0.00")}});
                beklenen << tarih + QLatin1Char('|') + fis + QStringLiteral("|Akdeniz|") + QString::number(j + 1);
            }
            if (payli) {
                // 0.01 + 0.02 + ... for its lines, shown without trailing zeros.
                static const QStringList paylar{QString(), QStringLiteral("-0,01"), QStringLiteral("-0,03"), QStringLiteral("-0,06"), QStringLiteral("-0,1")};
                // Indexed by the number of lines, so entry 0 is a filler. Three lines have shares
                // of 0.01, 0.02 and 0.03 and give "-0,06"; four give 0.10, shown as "-0,1".
                beklenen << tarih + QLatin1Char('|') + fis + QStringLiteral("|Fatura indirimi payı|") + paylar.at(satir_sayisi);
            }
        }
        // Guards the size of the case itself: with a shorter list the work might no longer be
        // split, and the test would pass without trying what it is for.
        QVERIFY(satislar.size() > 6000);
        PartiOzetGorunumu g;
        g.goster(rapor(QJsonObject{{"satilan_kg", "1"}, {"satis_adedi", 2500}, {"satis_hasilati", "1"}}, {}, QJsonObject{{"satislar", satislar}}));
        QStringList satirlar;
        for (int r = 0; r < g.satis_tablosu->model()->rowCount(); ++r) {
            const QStringList l = satir(g.satis_tablosu, r);
            // Four columns are enough to place a row: date, number, customer or discount label,
            // and amount. The amount is the line's position in its sale, so swapped lines are
            // noticed.
            satirlar << QStringList{l.at(0), l.at(1), l.at(2), l.at(7)}.join(QLatin1Char('|'));
        }
        // The sizes are compared first, since a missing or extra row is told more clearly by the
        // two counts than by the first differing text.
        QCOMPARE(satirlar.size(), beklenen.size());
        QCOMPARE(satirlar, beklenen);
    }

    // The sentence names the figures its net is made of: for a lot bought outright the
    // revenue, the cost and the expense share of what was sold; for a commission lot the
    // revenue, the expenses and the supplier's entitlement, which is no profit of ours.
    void cumle_netin_parcalarini_adlandirir()
    {
        bool tamam = false;
        const Tarihce t = kur(*s, &tamam);
        QVERIFY2(tamam, qPrintable(s->son_hata()));
        auto api = giris();
        PartiDetayPenceresi w(*api, t.id("A1"));
        // The parts give the net: 6100 - 4040 - 280 = 1780. The expense is called a share here,
        // "masraf payı", being the part that falls on the sold goods.
        QCOMPARE(w.gorunum->durum_notu->text(), QStringLiteral("Bu parti KÂRDA — net 1.780 TRY. Satılan 400 kg karşılığı 6.100 TRY hasılat, 4.040 TRY maliyet, "
                                                               "280 TRY masraf payı. Elde 550 kg mal duruyor."));
        QVERIFY(w.gorunum->durum_notu->styleSheet().contains(QStringLiteral("color: %1;").arg(parti_ozet::KAR_RENGI)));
        PartiDetayPenceresi w2(*api, t.id("A2"));
        PartiOzetGorunumu* g = w2.gorunum;
        // For the commission lot 3300 - 720 = 2580 goes to the supplier and leaves 0 for us. The
        // sentence therefore uses neither KÂRDA nor ZARARDA and has colours of its own.
        QCOMPARE(g->durum_notu->text(), QStringLiteral("Bu parti komisyonda — bizim payımız 0 TRY. Satılan 450 kg karşılığı 3.300 TRY hasılat, 720 TRY masraf, "
                                                       "2.580 TRY tedarikçi hakedişi. Elde 1.550 kg mal duruyor."));
        QVERIFY(g->durum_notu->styleSheet().contains(QStringLiteral("color: #7a5c15; background: #fdf6e8;")));
        QCOMPARE(kart(*g, "net_kar", 0), QStringLiteral("0 TRY"));
        QCOMPARE(kart(*g, "net_kar", 1), QStringLiteral("hasılattan masraf ve tedarikçi hakedişi düşülmüş"));
        // The discounted sale: its lines, then its share of the discount; the total below.
        QCOMPARE(satir(g->satis_tablosu, 2).at(2), QStringLiteral("Fatura indirimi payı"));
        QCOMPARE(satir(g->satis_tablosu, 2).at(7), QStringLiteral("-100"));
        // Oranges weighed, lettuce counted: the sales are totalled in both.
        QCOMPARE(g->satis_alti->text(), QStringLiteral("2 satış, 3 satır   ·   450 kg  ·  20 adet   ·   3.300 TRY"));
        // The window limits itself to the available screen area, so the limit is lifted before it
        // is resized to the size wanted for the picture.
        w2.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w2.resize(1366, 768);
        w2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w2));
        QVERIFY(w2.grab().save(goruntu("parti_detay_komisyon_1366.png")));
    }

    // A lot counted in pieces is totalled in pieces and a lot of weighed and counted goods in
    // both, never as "0 kg": the lines under the tables, the total rows and the info pairs of
    // the PDF and the workbook, from the stand-in server's report.
    void adetle_sayilan_partiler_data()
    {
        // Two cases: a lot of lettuce counted in pieces, and a lot of lettuce with weighed
        // tomatoes. The expected texts follow the tables from the screen through the report to the
        // files.
        QTest::addColumn<bool>("karma");
        QTest::addColumn<QStringList>("altlar");              // under the purchase, sold/remaining, sales and write-off tables
        QTest::addColumn<QList<QStringList>>("toplamlar");    // total rows: purchase lines, sold/remaining, sales, write-offs
        QTest::addColumn<QStringList>("bilgiler");            // "Alınan", "Satılan", "Elde kalan"
        // The quantity cells of each row: purchase lines (count, gross, waste, net), sales and
        // write-offs (count, kilograms); "-" for the unit a row does not count in.
        QTest::addColumn<QList<QStringList>>("hucreler");
        // 150 pieces bought, 40 sold and 5 written off leave 105. In the total rows the kilogram
        // cells stay empty instead of showing a zero, and the amounts are 150 * 3.2 = 480 and 40 *
        // 4.75 = 190.
        QTest::newRow("adetli") << false
                                << QStringList{"1 kalem   ·   150 adet   ·   480 TRY",
                                               "1 ürün   ·   satılan 40 adet   ·   kalan 105 adet   ·   hasılat 190 TRY",
                                               "1 satış, 1 satır   ·   40 adet   ·   190 TRY", "Çöp kaydı: 1   ·   Çöpe giden: 5 adet"}
                                << QList<QStringList>{{"TOPLAM", "", "150", "", "", "", "", "", "480"},
                                                      {"TOPLAM", "40", "", "105", "", "", "190"},
                                                      {"", "", "TOPLAM", "", "40", "", "", "190"},
                                                      {"TOPLAM", "", "", "5", "", "", ""}}
                                << QStringList{"150 adet / 480 TRY", "40 adet / 190 TRY", "105 adet"}
                                << QList<QStringList>{{"150|-|-|-"}, {"40|-"}, {"5|-"}};
        // Each unit has its own balance: 60 - 10 - 2 = 48 pieces and 200 - 50 - 5 = 145 kg. The
        // amounts are added over both units, 240 + 2000 = 2240 bought and 60 + 750 = 810 sold.
        QTest::newRow("karma") << true
                               << QStringList{"2 kalem   ·   200 kg  ·  60 adet   ·   2.240 TRY",
                                              "2 ürün   ·   satılan 50 kg  ·  10 adet   ·   kalan 145 kg  ·  48 adet   ·   hasılat 810 TRY",
                                              "1 satış, 2 satır   ·   50 kg  ·  10 adet   ·   810 TRY", "Çöp kaydı: 2   ·   Çöpe giden: 5 kg  ·  2 adet"}
                               << QList<QStringList>{{"TOPLAM", "", "60", "", "", "200", "", "", "2.240"},
                                                     {"TOPLAM", "10", "50", "48", "145", "", "810"},
                                                     {"", "", "TOPLAM", "", "10", "50", "", "810"},
                                                     {"TOPLAM", "", "", "2", "5", "", ""}}
                               << QStringList{"200 kg  ·  60 adet / 2.240 TRY", "50 kg  ·  10 adet / 810 TRY", "145 kg  ·  48 adet"}
                               << QList<QStringList>{{"60|-|-|-", "-|200|0|200"}, {"10|-", "-|50"}, {"2|-", "-|5"}};
    }

    void adetle_sayilan_partiler()
    {
        QFETCH(bool, karma);
        QFETCH(QStringList, altlar);
        QFETCH(QList<QStringList>, toplamlar);
        QFETCH(QStringList, bilgiler);
        QFETCH(QList<QStringList>, hucreler);
        Tarihce t;
        t.d = demo(*s);
        s->saati_ayarla(SAAT);
        // Lettuce is counted in pieces, tomatoes weighed.
        QJsonArray kalemler{alis_satiri(t.marul(), t.d.depo, QString(), karma ? "4" : "3.2", karma ? "240" : "480", "0", karma ? 60 : 150)};
        // The lots do not exist yet, so the sale refers to them by name: "B" is the purchase's own
        // ref set below, "lot1" the lot of its first line. The tomatoes, appended second, are
        // "lot2".
        QJsonArray satis_kalemleri{satis_satiri(ticaret_testi::ref("B.lot1"), QString(), karma ? "6" : "4.75", karma ? "60" : "190", "0", karma ? 10 : 40)};
        // A write-off gives its quantity in one unit: `alan` is the field it goes into,
        // "koli_sayisi" for pieces or "kilo" for weight, and the other field is absent.
        auto fire = [&](const char* lot, const char* alan, int miktar) {
            return QJsonObject{{"company_id", t.d.sirket}, {"lot_id", ticaret_testi::ref(lot)}, {alan, QString::number(miktar)},
                               {"sebep", "ezildi"}, {"tarih", "2026-03-15"}};
        };
        QJsonArray fireler{fire("B.lot1", "koli_sayisi", karma ? 2 : 5)};
        if (karma) {
            kalemler.append(alis_satiri(t.domates(), t.d.depo, "200", "10", "2000"));
            satis_kalemleri.append(satis_satiri(ticaret_testi::ref("B.lot2"), "50", "15", "750"));
            fireler.append(fire("B.lot2", "kilo", 5));
        }
        QJsonObject a = alis(t, t.kaya(), "BS-102", "2026-03-05", "sermaye", kalemler);
        a.insert("ref", "B");
        // Purchase, sale and write-offs go to the server in a single call, which lets the later
        // ones refer to the purchase by name. The reply maps those names to the real ids; an empty
        // reply means the call failed.
        const QJsonObject ref = s->tohum(QJsonObject{
            {"alislar", QJsonArray{a}},
            {"satislar", QJsonArray{satis(t, t.akdeniz(), "2026-03-10", satis_kalemleri, {odeme("pesin", karma ? "810" : "190")})}},
            {"fireler", fireler}});
        QVERIFY2(!ref.isEmpty(), qPrintable(s->son_hata()));
        auto api = giris();
        // The server totals the pieces written off beside their kilograms.
        const QJsonObject ozet = s->get(QStringLiteral("/alis-faturalari/") + ref.value("B").toString() + QStringLiteral("/parti-detay"), api->jeton)
                                     .nesne()
                                     .value("ozet")
                                     .toObject();
        // The default of -1 tells a missing field from a total of zero, so the check fails if the
        // server stops sending cop_adet.
        QCOMPARE(ozet.value("cop_adet").toInt(-1), karma ? 2 : 5);
        QCOMPARE(ozet.value("cop_kg").toString(), QString(karma ? "5.000" : "0.000"));
        PartiDetayPenceresi w(*api, ref.value("B").toString());
        QVERIFY(!w.acilamadi());
        PartiOzetGorunumu* g = w.gorunum;
        QCOMPARE((QStringList{g->alis_alti->text(), g->durum_alti->text(), g->satis_alti->text(), g->cop_alti->text()}), altlar);
        QList<QStringList> gorunen;
        // The tables have no common type but QAbstractItemView, the sales being a plain view over
        // a model and the others table widgets. The numbers are the quantity columns of each,
        // which is why they are read through the model.
        for (const auto& [tablo, kolonlar] : {std::pair<QAbstractItemView*, QList<int>>{g->alis_tablosu, QList<int>{2, 3, 4, 5}},
                                              std::pair<QAbstractItemView*, QList<int>>{g->satis_tablosu, QList<int>{4, 5}},
                                              std::pair<QAbstractItemView*, QList<int>>{g->cop_tablosu, QList<int>{3, 4}}}) {
            QStringList l;
            for (int r = 0; r < tablo->model()->rowCount(); ++r) {
                QStringList h;
                for (int c : kolonlar)
                    h << tablo->model()->index(r, c).data().toString();
                l << h.join(QLatin1Char('|'));
            }
            gorunen << l;
        }
        QCOMPARE(gorunen, hucreler);
        // No text of the window gives a quantity as zero kilograms.
        static const QRegularExpression sifir_kg(QStringLiteral("(^|[^\\d.,])0 kg"));
        for (const QLabel* l : w.findChildren<QLabel*>())
            QVERIFY2(!sifir_kg.match(l->text()).hasMatch(), qPrintable(l->text()));

        const std::optional<RaporCiktisi> r = g->cikti();
        QVERIFY(r);
        // Starts with the total row of the purchase lines, then adds those of the first three
        // sections, in the order the data function lists them. A section without a total gives an
        // empty list and so fails the comparison instead of being read through an empty optional.
        QList<QStringList> cikti_toplamlari{*r->toplam};
        for (const RaporBolumu& b : r->bolumler.mid(0, 3))
            cikti_toplamlari << b.toplam.value_or(QStringList{});
        QCOMPARE(cikti_toplamlari, toplamlar);
        QStringList cikti_bilgileri;
        for (const BilgiCifti& b : r->ust_bilgiler)
            if (b.first == u"Alınan" || b.first == u"Satılan" || b.first == u"Elde kalan")
                cikti_bilgileri << b.second;
        QCOMPARE(cikti_bilgileri, bilgiler);

        // The files as the user saves them.
        const QString klasor = test_destek::cikti_klasoru();
        const QString ad = klasor + (karma ? "/parti_karma" : "/parti_adetli");
        disa_aktar(w, ad + ".pdf", ad + ".xlsx");
        const QString metin = calistir("pdftotext", {"-layout", ad + ".pdf", "-"});
        const QString sade = metin.simplified();
        // Both sides are simplified: the texts have double spaces around the separators, and
        // pdftotext's layout mode pads with more of them.
        for (const QString& b : bilgiler)
            QVERIFY2(sade.contains(b.simplified()), qPrintable(b + QStringLiteral("\n") + metin));
        QVERIFY2(!sifir_kg.match(sade).hasMatch(), qPrintable(metin));
        QStringList pdf_toplamlari;
        for (const QString& satir : metin.split(QLatin1Char('\n')))
            if (satir.contains(QStringLiteral("TOPLAM")))
                pdf_toplamlari << satir.simplified();
        // Empty cells leave nothing in the PDF's text. The pattern "." keeps the cells with at
        // least one character, so {"TOPLAM", "", "150"} becomes "TOPLAM 150".
        QStringList beklenen_pdf;
        for (const QStringList& t : toplamlar)
            beklenen_pdf << QStringList(t).filter(QRegularExpression(QStringLiteral("."))).join(QLatin1Char(' '));
        QCOMPARE(pdf_toplamlari, beklenen_pdf);
        // The workbook holds the figures as numbers.
        QList<QStringList> kitapta_beklenen = toplamlar;
        // The dot groups thousands on screen and in print, while the numbers read from the
        // workbook have none: "2.240" is expected as "2240". None of these totals has decimals, so
        // nothing else needs converting.
        for (QStringList& t : kitapta_beklenen)
            t.replaceInStrings(QStringLiteral("."), QString());
        const QJsonArray kitap = excel_satirlari(ad + ".xlsx");
        QCOMPARE(kitap.size(), 4);
        QList<QStringList> kitap_toplamlari;
        // The sheets come in the order of the expected totals, the purchase lines first and then
        // the three sections, so one index serves both.
        for (int i = 0; i < 4; ++i)
            for (const QJsonValue& satir : kitap.at(i).toArray()) {
                QStringList hucreler;
                for (const QJsonValue& h : satir.toArray())
                    hucreler << h.toString();
                // A sheet's rows are read as wide as its widest row, so the cells behind the
                // table's own columns are cut off before comparing.
                if (hucreler.contains(QStringLiteral("TOPLAM")))
                    kitap_toplamlari << hucreler.mid(0, toplamlar.at(i).size());
            }
        QCOMPARE(kitap_toplamlari, kitapta_beklenen);
    }

    // The lot report in Arabic: its date line, subject line and info pairs read in order
    // from the right, each figure in its own direction: the document's date ran backwards
    // after its Arabic label, and the purchase amount went over to the count's unit
    // ("2.000 kg · 300 11.312 / قطعة TRY").
    void sagdan_sola_pdf()
    {
        test_destek::GercekDil ar(QStringLiteral("ar"));
        // Makes sure the right-to-left layout is really in force; otherwise the checks below would
        // be testing another language's report.
        QVERIFY(ceviri::sagdan_sola_mi());
        const QJsonObject ozet{{"alinan_kg", "2000"}, {"alinan_adet", 300}, {"alis_tutari", "11312"}, {"masraf_toplami", "0"},
                               {"satilan_kg", "500"}, {"satilan_adet", 40}, {"satis_hasilati", "4250"}, {"satis_adedi", 1},
                               {"kalan_kg", "1500"}, {"kalan_adet", 260}, {"net_kar", "1422"}, {"gerceklesen_kar", "-7062"}};
        const QJsonObject ek{{"alis_kalemleri", QJsonArray{QJsonObject{{"stok_adi", "Lubenica"}, {"adet", 300}, {"brut_kilo", "2000"}, {"fire_kg", "0"},
                                                                       {"net_kilo", "2000"}, {"fiyat", "5.656"}, {"tutar", "11312"}}}}};
        PartiOzetGorunumu g;
        g.goster(rapor(ozet, {{"tarih", "2026-12-17"}, {"son_tarih", "2026-12-17"}, {"cari_unvan", "مؤسسة الأمل"}}, ek));
        const std::optional<RaporCiktisi> r = g.cikti();
        QVERIFY(r);
        const QString pdf = test_destek::cikti_klasoru() + QStringLiteral("/parti_raporu_ar.pdf");
        r->pdf_yaz(pdf);
        // The lines are rebuilt from the positions of the words in the PDF, as read from the
        // right. The order in which the text is stored in the file would not show whether it looks
        // right.
        const QStringList satirlar = pdf_okuma::sagdan_okunan_satirlar(pdf_okuma::kelimeler(pdf));
        // Read from the right: the subject's name, its date and the kind of lot; the label and
        // the invoice's day; each quantity with its unit and the amount with its currency.
        QStringList eksik;
        // The missing lines are collected before the test fails, so one run names them all,
        // followed by the lines that were actually read.
        for (const QString& okunus : {QStringLiteral("مؤسسة الأمل · 2026-12-17 · شراء نهائي"), QStringLiteral("تاريخ السند : 2026-12-17"),
                                      QStringLiteral("المشترى 2.000 kg · 300 قطعة / 11.312 TRY"), QStringLiteral("المباع 500 kg · 40 قطعة / 4.250 TRY"),
                                      QStringLiteral("المتبقي 1.500 kg · 260 قطعة")})
            if (!satirlar.contains(okunus))
                eksik << okunus;
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QLatin1Char('\n')) + QStringLiteral("\n---\n") + satirlar.join(QLatin1Char('\n'))));
        // The workbook holds the plain texts, without the marks that order them in print.
        const QString xlsx = test_destek::cikti_klasoru() + QStringLiteral("/parti_raporu_ar.xlsx");
        r->excel_yaz(xlsx);
        const QJsonArray kitap = excel_oku(xlsx);
        QVERIFY(!kitap.isEmpty());
        QStringList hucreler;
        // The first sheet is enough: it holds the subject, the date line and the info pairs
        // checked below.
        for (const QJsonValue& h : kitap.at(0).toObject().value("hucreler").toArray())
            hucreler << h.toString();
        for (const QString& metin : {QStringLiteral("مؤسسة الأمل   ·   2026-12-17   ·   شراء نهائي"), QStringLiteral("تاريخ السند: 2026-12-17"),
                                     QStringLiteral("2.000 kg  ·  300 قطعة / 11.312 TRY")})
            QVERIFY2(hucreler.contains(metin), qPrintable(metin + QStringLiteral("\n---\n") + hucreler.join(QLatin1Char('\n'))));
        // Draws the first page as a picture at 80 dpi for looking at. Its result is not checked.
        calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                              test_destek::cikti_klasoru() + QStringLiteral("/parti_raporu_ar")});
    }

    // The title and the subtitle on screen, in the Arabic window and in left-to-right ones,
    // with a partner's name in either script: each value reads in its own direction and the
    // parts in the language's order, as in the report's PDF.
    void basliklar_sirayla_okunur_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("son_tarih");
        QTest::addColumn<QString>("baslik");       // as read, from the right in Arabic
        QTest::addColumn<QString>("alt_baslik");
        // The titles are the same in all the Arabic cases, so what varies is the script of the
        // partner's name and whether there is one date or a range. Those decide how neighbouring
        // pieces could change places.
        const QString ar_baslik = QStringLiteral("الدفعة P-7 · السند F-12");
        const QString gun = QStringLiteral("2026-12-01"), aralik = QStringLiteral("2026-12-01 – 2026-12-17");
        QTest::newRow("ar, arapca ad") << "ar" << "شركة الخضار" << gun << ar_baslik
                                       << "شركة الخضار · " + gun + " · رقم اللوحة: B-AB 1234 · شراء نهائي";
        QTest::newRow("ar, arapca ad, aralik") << "ar" << "شركة الخضار" << "2026-12-17" << ar_baslik
                                               << "شركة الخضار · " + aralik + " · رقم اللوحة: B-AB 1234 · شراء نهائي";
        QTest::newRow("ar, latin ad") << "ar" << "Kaya Gıda Ltd." << gun << ar_baslik
                                      << "Kaya Gıda Ltd. · " + gun + " · رقم اللوحة: B-AB 1234 · شراء نهائي";
        QTest::newRow("ar, karisik ad") << "ar" << "مخبز Kaya 2" << "2026-12-17" << ar_baslik
                                        << "مخبز Kaya 2 · " + aralik + " · رقم اللوحة: B-AB 1234 · شراء نهائي";
        // The reverse situation: an Arabic name inside a left-to-right line. It must stay in front
        // of the date, although an Arabic word next to digits tends to pull them to its other
        // side.
        QTest::newRow("en, arapca ad") << "en" << "شركة الخضار" << gun << "Lot P-7 · Receipt F-12"
                                       << "شركة الخضار · " + gun + " · Reg.: B-AB 1234 · Outright";
        QTest::newRow("de, arapca ad, aralik") << "de" << "شركة الخضار" << "2026-12-17" << "Partie P-7 · Beleg F-12"
                                               << "شركة الخضار · " + aralik + " · Kennzeichen: B-AB 1234 · Eigenhandel";
    }
    void basliklar_sirayla_okunur()
    {
        QFETCH(QString, dil);
        QFETCH(QString, ad);
        QFETCH(QString, son_tarih);
        QFETCH(QString, baslik);
        QFETCH(QString, alt_baslik);
        test_destek::GercekDil d(dil);
        const bool sagdan = ceviri::sagdan_sola_mi();
        // Checks the layout direction once against the case's language, since `sagdan` also
        // chooses the reading function further down.
        QCOMPARE(sagdan, dil == QLatin1String("ar"));
        PartiOzetGorunumu g;
        g.goster(rapor(QJsonObject(), {{"cari_unvan", ad}, {"tarih", "2026-12-01"}, {"son_tarih", son_tarih}, {"arac_plaka", "B-AB 1234"}}));
        g.resize(1366, 768);
        g.show();
        // The labels have to be laid out at their real width before the painted pieces are looked
        // at.
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.layoutDirection(), sagdan ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(g.grab().save(goruntu(QStringLiteral("parti_basliklari_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("_")).replace(QLatin1Char(' '), QLatin1Char('_'))))));
        for (const auto& [etiket, okunus] : {std::pair{g.baslik_etiketi, baslik}, std::pair{g.alt_baslik_etiketi, alt_baslik}}) {
            // The pieces are taken as they are painted, with their positions. The label's text
            // would keep its logical order even where the screen shows the parts swapped.
            const auto parcalar = sigma_olcusu::cizilenler(etiket);
            const QString okunan = sagdan ? sagdan_okuma::sagdan_oku(parcalar) : soldan_oku(parcalar);
            QVERIFY2(okunan == okunus, qPrintable(okunan + QStringLiteral("\n") + sagdan_okuma::okunanlar(parcalar)));
        }
        // The screen shows the texts the report prints.
        QCOMPARE(yazi_yonu::sade(g.alt_baslik_etiketi->text()), yazi_yonu::sade(g.cikti()->alt_baslik));
    }

    // Takes a commission lot from an outdated posting to an updated one, through the button, and
    // checks the strip, the dialog and the requests sent.
    void hakedis_guncellenir()
    {
        Tarihce t;
        t.d = demo(*s);
        s->saati_ayarla(SAAT);
        // A commission lot sold for 500, its entitlement posted; then 20 more sold.
        QJsonObject a = alis(t, t.kaya(), "K-5", "2026-03-05", "komisyon", {alis_satiri(t.portakal(), t.d.depo, "100", "5", "500")});
        a.insert("ref", "K");
        // 50 units at 10 give a revenue of 500. The lot has no expenses, so the entitlement posted
        // in the same call is the full 500.
        QJsonObject s1 = satis(t, t.akdeniz(), "2026-03-10", {satis_satiri(ticaret_testi::ref("K.lot1"), "50", "10", "500")}, {odeme("pesin", "500")});
        const QJsonObject ref = s->tohum(QJsonObject{{"alislar", QJsonArray{a}},
                                                     {"satislar", QJsonArray{s1}},
                                                     {"hakedisler", QJsonArray{QJsonObject{{"purchase_invoice_id", ticaret_testi::ref("K")}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(s->son_hata()));
        // Laid down in a second call, after the posting, so that the posting falls behind: 2 at 10
        // add 20 and the current account is 520. The lot's real id is taken from the first reply.
        QJsonObject s2 = satis(t, t.ozdemir(), "2026-03-12", {satis_satiri(ref.value("K.lot1"), "2", "10", "20")}, {odeme("pesin", "20")});
        s2.insert("ref", "S2");
        QVERIFY2(!s->tohum(QJsonObject{{"satislar", QJsonArray{s2}}}).isEmpty(), qPrintable(s->son_hata()));
        auto api = giris();

        PartiDetayPenceresi w(*api, ref.value("K").toString());
        QCOMPARE(w.windowTitle(), QStringLiteral("Parti detayı"));
        QVERIFY(!w.acilamadi());
        PartiOzetGorunumu* g = w.gorunum;
        QVERIFY(!g->hakedis_seridi->isHidden());
        // The strip names the posted 500, the current 520 and their difference of 20, and the
        // button offers an update instead of a first posting.
        QCOMPARE(g->hakedis_metni->text(),
                 QStringLiteral("Komisyon hakedişi cari hesaba işlendi: <b>500 TRY</b> (2026-03-18). Alış faturası cari hesaba yansımaz; tedarikçiye borç bu "
                                "satırla doğar.<br><b>Güncel hesap 520 TRY</b> — aradaki 20 TRY fark, hakediş atıldıktan sonra yapılan satış/masraf "
                                "değişikliğinden geliyor. Güncellemek için düğmeye basın."));
        QCOMPARE(g->hesaba_at_butonu->text(), QStringLiteral("Hesabı güncelle"));
        QVERIFY(g->hesaba_at_butonu->isEnabled());
        QCOMPARE(g->baslik_etiketi->text(), QStringLiteral("Parti K-5"));
        // The picture at the window's own size, larger than the offscreen screen it is capped to.
        QCOMPARE(w.maximumSize(), olcek::kullanilabilir_alan(&w).size());
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w.resize(1280, 860);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(goruntu("parti_detay_penceresi.png")));

        // Posting updates the earlier posting; the strip loses the difference.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The request log as it stands before the click. The "sira" of its last entry is then used
        // to fetch just what came after it, so the requests that opened the window are not
        // counted.
        const QJsonArray once = s->istekler();
        QTest::mouseClick(g->hesaba_at_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Hesaba işlendi", "Hakediş güncellendi.\n\nSatış hasılatı: 520.00 TRY\nMasraflar: −0.00 TRY\nTedarikçi hakedişi: 520.00 TRY\n\n"
                                                "Bu tutar tedarikçinin cari ekstresinde ALACAK olarak görünür."}));
        const QJsonArray istekler = s->istekler(once.last().toObject().value("sira").toInteger());
        QStringList yollar;
        for (const QJsonValue& v : istekler)
            yollar << v.toObject().value("yontem").toString() + QLatin1Char(' ') + v.toObject().value("yol").toString();
        const QString yol_koku = QStringLiteral("/alis-faturalari/") + ref.value("K").toString();
        // Posting sends one POST and then loads the report again; the strip is refreshed from that
        // new report and not from the reply to the posting.
        QCOMPARE(yollar, (QStringList{"POST " + yol_koku + "/hesaba-at", "GET " + yol_koku + "/parti-detay"}));
        // The posting carries the logged-in user's id in its query.
        QCOMPARE(istekler.at(0).toObject().value("sorgu").toObject().value("kullanici_id").toString(), t.d.yonetici);
        QCOMPARE(g->hakedis_metni->text(),
                 QStringLiteral("Komisyon hakedişi cari hesaba işlendi: <b>520 TRY</b> (2026-03-18). Alış faturası cari hesaba yansımaz; tedarikçiye borç bu "
                                "satırla doğar."));
        QVERIFY(w.isVisible());
        // Esc closes the window as rejected.
        QTest::keyClick(&w, Qt::Key_Escape);
        // Compared with the check before the key, this shows that posting leaves the window open
        // and that it is the key that closes it.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    // A lot sold in part and not posted yet: 30 at 10 give an entitlement of 300. The strip
    // explains how the debt arises and offers the first posting.
    void ilk_hesaba_atma()
    {
        Tarihce t;
        t.d = demo(*s);
        s->saati_ayarla(SAAT);
        QJsonObject a = alis(t, t.kaya(), "K-6", "2026-03-05", "komisyon", {alis_satiri(t.portakal(), t.d.depo, "100", "5", "500")});
        a.insert("ref", "K");
        QJsonObject s1 = satis(t, t.akdeniz(), "2026-03-10", {satis_satiri(ticaret_testi::ref("K.lot1"), "30", "10", "300")}, {odeme("pesin", "300")});
        const QJsonObject ref = s->tohum(QJsonObject{{"alislar", QJsonArray{a}}, {"satislar", QJsonArray{s1}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(s->son_hata()));
        auto api = giris();
        PartiDetayPenceresi w(*api, ref.value("K").toString());
        QCOMPARE(w.gorunum->hakedis_metni->text(),
                 QStringLiteral("Bu parti <b>komisyon</b> ile alındı: alış faturası tutarı bizim borcumuz değil, mal tedarikçinin. Tedarikçiye borç, mal satıldıkça "
                                "doğar.<br>Şu anki hakediş: satış hasılatı − masraflar = <b>300 TRY</b>. Cari hesaba işlemek için 'Hesaba at' deyin."));
        QCOMPARE(w.gorunum->hesaba_at_butonu->text(), QStringLiteral("Hesaba at"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        w._hesaba_at();
        // The list of seen texts holds a box's title and then its message, so entry 1 is the
        // message. value() gives an empty text when no box came, and the check fails without
        // reading past the end.
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().value(1).startsWith(QStringLiteral("Hakediş cari hesaba işlendi.\n\nSatış hasılatı: 300.00 TRY")));
        // After the first posting the same button has to offer an update, which shows that the
        // window loaded the report again.
        QCOMPARE(w.gorunum->hesaba_at_butonu->text(), QStringLiteral("Hesabı güncelle"));
    }

    void bilinmeyen_fatura()
    {
        demo(*s);
        auto api = giris();
        const QString yok = QStringLiteral("00000000-0000-4000-8000-000000000000");
        // Asks the server directly for its refusal, so that the expected message is built from the
        // server's own words and need not be repeated here.
        const QString detay = s->get(QStringLiteral("/alis-faturalari/") + yok + QStringLiteral("/parti-detay"), api->jeton).detay();
        QVERIFY(!detay.isEmpty());
        QWidget acan;
        acan.show();
        // The answer is queued before the window is made, because the report is loaded in the
        // constructor and the error box opens there.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        PartiDetayPenceresi w(*api, yok, &acan);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", "Parti detayı alınamadı:\n" + detay}));
        QVERIFY(w.acilamadi());
        // Should the modal run start, this closes it and says so.
        bool acildi = false;
        // A guard against hanging: if exec() did start its loop, nothing else would end it. After
        // 1500 ms the timer closes the window and records that it was visible. With `w` as its
        // context the timer is dropped when the window is destroyed, so it cannot fire on a dead
        // object.
        QTimer::singleShot(1500, &w, [&] {
            if (w.isVisible()) {
                acildi = true;
                w.reject();
            }
        });
        int goruldu = 0;
        // Counts the Show events that reach the window. Checking isVisible() at the end would miss
        // a window that opened briefly and was closed again. It returns false, so the events go on
        // to the window as usual.
        struct Sayac : QObject {
            int* n;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Show)
                    ++*n;
                return false;
            }
        } sayac;
        sayac.n = &goruldu;
        w.installEventFilter(&sayac);
        // A window that failed to load returns at once as rejected. The direct show() below is
        // tried as well, since a caller might not use exec().
        QCOMPARE(w.exec(), int(QDialog::Rejected));
        QVERIFY(!acildi);
        w.show();
        QCOMPARE(goruldu, 0);
        QVERIFY(!w.isVisible());
    }

    // Follows an outright lot and then a commission lot of the same history through the window
    // into the PDF and the workbook, to compare which sections each of them has.
    void sermaye_partisi_ve_cikti()
    {
        bool tamam = false;
        const Tarihce t = kur(*s, &tamam);
        QVERIFY2(tamam, qPrintable(s->son_hata()));
        auto api = giris();

        // A lot bought outright: no strip; a posting is refused with the server's reason.
        PartiDetayPenceresi w(*api, t.id("A1"));
        QVERIFY(w.gorunum->hakedis_seridi->isHidden());
        QVERIFY(!w.gorunum->cop_kutusu->isHidden());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The slot is called directly, since the strip with its button is hidden for such a lot.
        // The refusal is therefore the server's and reaches the user as a message.
        w._hesaba_at();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"İşlenemedi", "Bu parti sermaye ile alındı; hakediş yalnızca komisyonlu partilerde hesaba atılır."}));
        // Drops the texts already checked, so that the export below starts with an empty queue.
        DiyalogCevaplayici::temizle();

        const QString klasor = test_destek::cikti_klasoru();
        disa_aktar(w, klasor + "/parti_raporu.pdf", klasor + "/parti_raporu.xlsx");
        const QString metin = calistir("pdftotext", {"-layout", klasor + "/parti_raporu.pdf", "-"});
        // One text from each part of the report, in the order it should be printed. Of the
        // sentence just the first 20 characters are looked for, because the full one can break
        // over several lines in the PDF.
        const QList<int> sira = yerler(metin, {"Parti P-1 — Parti Raporu", "Yılmaz", "Fiş tarihi: 2026-03-02", "Gerçekleşen kâr/zarar", "Domates",
                                               "Ürün bazında satılan / kalan", "Bu partiden yapılan satışlar", "Akdeniz", "Çöpe giden mal",
                                               "Ezildi / hasar gördü", "Masraf satırları", "Ek masraf", w.gorunum->durum_notu->text().left(20)});
        QVERIFY2(artan_mi(sira), qPrintable(metin));
        const QJsonArray kitap = excel_oku(klasor + "/parti_raporu.xlsx");
        // The main table and the four sections each have a sheet, and the first filled cell of a
        // sheet is its title.
        QCOMPARE(kitap.size(), 5);
        QStringList ilkler;
        for (const QJsonValue& v : kitap)
            ilkler << v.toObject().value("hucreler").toArray().first().toString();
        QCOMPARE(ilkler, (QStringList{"Parti P-1 — Parti Raporu", "Ürün bazında satılan / kalan", "Bu partiden yapılan satışlar", "Çöpe giden mal", "Masraf satırları"}));
        // Sheet 3 holds the write-offs; the reason is exported as its text and not as the code
        // "ezildi".
        QVERIFY(kitap.at(3).toObject().value("hucreler").toArray().contains(QJsonValue("Ezildi / hasar gördü")));
        // Opened in a spreadsheet program every text reads whole: the info label
        // "Gerçekleşen kâr/zarar" was cut by its value in the next column.
        const QStringList okunmayan = kitap_denetimi::okunmayanlar(kitap_denetimi::oku(klasor + "/parti_raporu.xlsx"));
        QVERIFY2(okunmayan.isEmpty(), qPrintable(okunmayan.join(QLatin1Char('\n'))));

        // The commission lot has no write-off: neither box nor section.
        PartiDetayPenceresi w2(*api, t.id("A2"));
        QVERIFY(w2.gorunum->cop_kutusu->isHidden());
        QVERIFY(!w2.gorunum->hakedis_seridi->isHidden());
        disa_aktar(w2, klasor + "/parti_raporu_komisyon.pdf", klasor + "/parti_raporu_komisyon.xlsx");
        const QString metin2 = calistir("pdftotext", {"-layout", klasor + "/parti_raporu_komisyon.pdf", "-"});
        // The section that is missing here stands between the sales and the expenses, so the order
        // of its neighbours is checked first and its absence after that.
        QVERIFY2(artan_mi(yerler(metin2, {"Parti P-2 — Parti Raporu", "Ürün bazında satılan / kalan", "Bu partiden yapılan satışlar", "Masraf satırları"})),
                 qPrintable(metin2));
        QVERIFY(!metin2.contains(QStringLiteral("Çöpe giden mal")));
        const QJsonArray kitap2 = excel_oku(klasor + "/parti_raporu_komisyon.xlsx");
        QStringList ilkler2;
        for (const QJsonValue& v : kitap2)
            ilkler2 << v.toObject().value("hucreler").toArray().first().toString();
        QCOMPARE(ilkler2, (QStringList{"Parti P-2 — Parti Raporu", "Ürün bazında satılan / kalan", "Bu partiden yapılan satışlar", "Masraf satırları"}));
        // pdftoppm prints nothing when it succeeds, and calistir also returns its error output, so
        // an empty result means that the first page could be drawn.
        QVERIFY(calistir("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", klasor + "/parti_raporu.pdf", klasor + "/parti_raporu"}).isEmpty());
    }

    // The reload after a posting can fail on its own. The window must then not stay open with the
    // figures from before the posting.
    void sonraki_yukleme_basarisiz()
    {
        bool tamam = false;
        const Tarihce t = kur(*s, &tamam);
        QVERIFY2(tamam, qPrintable(s->son_hata()));
        auto api = giris();
        PartiDetayPenceresi w(*api, t.id("A2"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The posting succeeds, the reload after it fails: the window warns and closes.
        s->ariza_ekle(QJsonObject{{"yol", "/alis-faturalari/*"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Rapor hesaplanamadı."}});
        // Two answers for two boxes: the first reports the posting as done, the second the failed
        // reload.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        w._hesaba_at();
        // Each box leaves a title and a message in the list, so mid(2) skips those of the
        // successful posting and leaves the ones of the reload.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().mid(2), (QStringList{"Hata", "Parti detayı alınamadı:\nRapor hesaplanamadı."}));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
};

// The class is declared with Q_OBJECT in this source file and not in a header, so the code moc
// generates for it has to be included at the end, after the full class definition.
TARVELO_TEST_MAIN(PartiDetayiTesti)
#include "tst_parti_detayi.moc"
