// The sales receipt read back from its files: the PDF through the save dialog (pdftotext,
// pdfinfo), long receipts going on to further pages, the company block only when asked
// for, printing through the print dialog's "Print to File (PDF)" and past a vanished
// printer, a sale's discount and tax between the lines and the total (the PDF, the print
// and the workbook adding up), the workbook read with openpyxl, the proposed file names,
// and pictures of a page (pdftoppm) left to right and in Arabic.

#include "bicim.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "dokunma.h"
#include "ibare.h"
#include "kasiyer/satis_fisi.h"
#include "kayit_hatasi.h"
#include "kasiyer_ayarlari.h"
#include "kitap_denetimi.h"
#include "saat.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocument>
#include <QtTest>
#include <algorithm>

using test_destek::DiyalogCevaplayici;

namespace {

// Blocks until the program ends or 60 seconds pass. A program that cannot start or runs over time
// gives an empty string, as does one that prints nothing. Callers therefore judge the text they
// get back; the exit code and the error output are not looked at. The arguments go as a list,
// without a shell, so paths with spaces need no quoting.
QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF, its typographic ligatures written out ("ﬁ" as "fi").
QString pdf_metni(const QString& yol)
{
    // With "-layout" a label and the amount in its right-hand column come out on the same text
    // line, which basilan_tutar relies on. The last "-" sends the text to standard output instead
    // of a file. The ligatures must go, or a search for "fiyat" would miss a word printed with the
    // joined "fi".
    return calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")})
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

int pdf_sayfa_sayisi(const QString& yol)
{
    // Without a match the answer is -1, which no real page count equals, so a missing or
    // unreadable PDF fails the caller's comparison instead of passing as a short receipt.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(calistir(QStringLiteral("pdfinfo"), {yol}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdf_sayfa_boyu(const QString& yol)
{
    // The capture stops at "pts", so a paper name that pdfinfo may add in brackets after the size
    // is left out, and decimals are accepted. The result is text such as "420 x 595 pts", or empty
    // when the PDF could not be read.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+ pts)")).match(calistir(QStringLiteral("pdfinfo"), {yol}));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Blanks and line breaks aside: narrow columns wrap their cells.
bool icerir(const QString& metin, const QString& parca)
{
    // The pattern is compiled once, as this function is called for each expected text of each
    // receipt.
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    // Both strings are copied first, because remove() changes the string it is called on. "Toplam
    // kilo   120,5 kg" and "Toplam kilo 120,5 kg" both become "Toplamkilo120,5kg". Since word
    // borders are lost too, this shows that a text is present; amounts that must add up are read
    // with basilan_tutar.
    return QString(metin).remove(bosluk).contains(QString(parca).remove(bosluk));
}

// Gives a path in the tests' temporary folder. The same name gives the same path again, so tests
// that check whether printing made a file remove an earlier one first.
QString yol(const QString& ad) { return QDir(test_destek::gecici_kok()).filePath(ad); }

// Shared by the tests and constant; one that needs another company name copies it and inserts into
// the copy.
const QJsonObject SIRKET{{"id", "1"}, {"unvan", "Yeşil Hal Ltd."}, {"adres", "Hal Cad. 12, Antalya"}, {"telefon", "0242 555 11 22"}};

// A receipt view as the sale screen writes it: a weighed line, a counted line, a line
// without price, a customer whose name holds "&" and "<", two payments.
QJsonObject fis_gorunumu()
{
    // The figures agree with each other: 120.5 kg at 8.75 is 1054.375, written 1054.38; 10 pieces
    // at 23.012 is 230.12; together 1284.50, which the payments 1000 and 284.5 cover. Amounts are
    // text with a decimal point, counts are numbers. The checks below rely on these values and on
    // there being three lines, so a change here moves the expected workbook rows as well.
    return QJsonObject{
        {"id", "77"},
        {"fis_no", "S-2027/0042"},
        {"tarih", "2027-03-01"},
        {"para_birimi", "TRY"},
        {"net_tutar", "1284.5"},
        {"fiyat_bekliyor", false},
        {"_musteri_adi", "Öz & <Kardeş> Gıda"},
        {"_satirlar", QJsonArray{
            QJsonObject{{"urun", "Domates"}, {"parti", "P-24"}, {"kasa", 12}, {"net", "120.500"}, {"fiyat", "8.75"}, {"tutar", "1054.38"}},
            QJsonObject{{"urun", "Karpuz"}, {"parti", "#7"}, {"kasa", 10}, {"net", QJsonValue()}, {"fiyat", "23.012"}, {"tutar", "230.12"}},
            QJsonObject{{"urun", "Biber"}, {"parti", "P-25"}, {"kasa", QJsonValue()}, {"net", "0"}, {"fiyat", QJsonValue()}, {"tutar", QJsonValue()}},
        }},
        {"_odemeler", QJsonArray{QJsonObject{{"ad", "Nakit"}, {"tutar", "1000"}}, QJsonObject{{"ad", "Kredi kartı"}, {"tutar", "284.5"}}}},
    };
}

// Builds on fis_gorunumu and replaces what depends on the lines. Each line is 10 kg at 2, so 20
// TRY: 30 lines make 300 kg and 600 TRY. The payments are dropped because they would no longer
// match the total.
QJsonObject uzun_fis(int satir)
{
    QJsonObject f = fis_gorunumu();
    QJsonArray s;
    // The number is padded to two digits so that one product's name is not part of another's:
    // "Ürün 1" would be found inside "Ürün 10", while "Ürün 01" is not. This holds up to 99 lines.
    for (int i = 1; i <= satir; ++i)
        s.append(QJsonObject{{"urun", QStringLiteral("Ürün %1").arg(i, 2, 10, QLatin1Char('0'))}, {"parti", "P-9"}, {"kasa", 2},
                             {"net", "10"}, {"fiyat", "2"}, {"tutar", "20"}});
    f.insert("_satirlar", s);
    f.insert("net_tutar", QString::number(20 * satir));
    f.remove("_odemeler");
    return f;
}

// A sale of two lines, 1.950 + 1.812,50, with the sale's discount and tax as the server
// writes them (absent keys stay absent).
QJsonObject vergili_fis(const QJsonValue& indirim, const QJsonValue& vergi, const char* net)
{
    // The total is passed in, not worked out, so the caller must give one that fits: 3762.5 less
    // the discount plus the tax. The lines are 100 kg at 19.5 = 1950 and 72.5 kg at 25 = 1812.5.
    // There are two of them, and the workbook check counts its rows from that.
    QJsonObject f = fis_gorunumu();
    f.insert("fis_no", "DM2026-4");
    f.insert("net_tutar", net);
    f.insert("_satirlar", QJsonArray{
        QJsonObject{{"urun", "Domates"}, {"parti", "P-24"}, {"kasa", 10}, {"net", "100"}, {"fiyat", "19.5"}, {"tutar", "1950"}},
        QJsonObject{{"urun", "Biber"}, {"parti", "P-25"}, {"kasa", QJsonValue()}, {"net", "72.5"}, {"fiyat", "25"}, {"tutar", "1812.5"}},
    });
    f.remove("_odemeler");
    // Undefined and null are different cases here. Undefined leaves the key out of the view, while
    // null is inserted as a null value; the receipt has to cope with both.
    if (!indirim.isUndefined())
        f.insert("indirim_tutari", indirim);
    if (!vergi.isUndefined())
        f.insert("vergi_tutari", vergi);
    return f;
}

// The amount printed on the receipt's line that starts with `etiket` (its last number),
// read back from the display form; nothing when no line starts so.
std::optional<Ondalik> basilan_tutar(const QString& metin, const QString& etiket, int* satir_no = nullptr)
{
    // Works on the text of pdf_metni, where a row of the receipt is one line. The first line that
    // fits is taken. When none does, *satir_no keeps the value it had, which is why callers start
    // it at -1.
    const QStringList satirlar = metin.split(QLatin1Char('\n'));
    static const QRegularExpression sayi(QStringLiteral("(-\\s*)?[0-9][0-9.]*(,[0-9]+)?"));
    for (int i = 0; i < satirlar.size(); ++i) {
        const QString s = satirlar.at(i).trimmed();
        // The blank after the label keeps longer words that begin the same way from matching. The
        // comparison also minds upper and lower case, so "TOPLAM" does not pick up the "Toplam
        // kilo" line.
        if (!s.startsWith(etiket + QLatin1Char(' ')))
            continue;
        QString son;
        // Each match overwrites the one before, leaving the last number on the line. The search
        // starts behind the label, so digits in a label would not count.
        for (auto it = sayi.globalMatch(s.mid(etiket.size())); it.hasNext();)
            son = it.next().captured(0);
        if (satir_no)
            *satir_no = i;
        // The receipt prints a discount with a blank after the minus sign. "- 62,5 TRY" is
        // captured as "- 62,5" and becomes "-62,5" here, so the sign stays with the number and the
        // discount can simply be added.
        son.remove(QLatin1Char(' '));
        return girdi_oku(son);
    }
    return std::nullopt;
}

// Every cell of the receipt sheet with its value, type, bold, border and fill, and the
// column widths.
const char* const OKUYUCU = R"PY(
import json, sys
import openpyxl
k = openpyxl.load_workbook(sys.argv[1])
s = k.worksheets[0]
hucreler = {}
for satir in s.iter_rows():
    for h in satir:
        if h.value is None and not h.border.left.style:
            continue
        hucreler[h.coordinate] = {
            "deger": h.value, "tur": type(h.value).__name__, "kalin": bool(h.font.b), "italik": bool(h.font.i),
            "boyut": h.font.sz, "renk": (h.font.color.rgb if h.font.color is not None and h.font.color.type == "rgb" else None),
            "kenar": [h.border.left.style, h.border.right.style, h.border.top.style, h.border.bottom.style],
            "kenar_rengi": (h.border.left.color.rgb if h.border.left.color is not None else None),
            "zemin": (h.fill.fgColor.rgb if h.fill.fill_type == "solid" else None),
            "hiza": h.alignment.horizontal}
print(json.dumps({"sayfalar": k.sheetnames, "hucreler": hucreler, "sagdan_sola": bool(s.sheet_view.rightToLeft),
                  "genislikler": [s.column_dimensions[c].width for c in "ABCDEF"]}))
)PY";

// Writes the script above to the temporary folder, runs it on the workbook and parses the JSON it
// prints. If the script fails it prints no JSON and the result is an empty object, in which a
// looked-up cell is simply missing. Cells with neither a value nor a left border are left out by
// the script, so an absent key means a cell that is empty and unframed.
QJsonObject kitabi_oku(const QString& dosya)
{
    const QString betik = yol(QStringLiteral("fis_okuyucu.py"));
    QFile f(betik);
    if (f.open(QIODevice::WriteOnly))
        f.write(OKUYUCU);
    // Closing writes the buffered text to disk; the Python process started next must find the
    // whole script there.
    f.close();
    return QJsonDocument::fromJson(calistir(QStringLiteral("/usr/bin/python3"), {betik, dosya}).toUtf8()).object();
}

// Answers the print dialog with its "Print to File (PDF)" entry and a path, as a cashier
// on a computer without printers would.
void dosyaya_yazdir(const QString& hedef)
{
    // Must be called before yazdir(), because it only stores an answer for a dialog that opens
    // later. The path is captured by value for the same reason: the handler runs after this
    // function has returned.
    DiyalogCevaplayici::ozel([hedef](QDialog* d) {
        auto* p = qobject_cast<QPrintDialog*>(d);
        if (!p)
            return false;
        // These object names belong to the inside of Qt's own print dialog and are not part of its
        // public interface, so another Qt build may lack them.
        QComboBox* yazicilar = p->findChild<QComboBox*>(QStringLiteral("printers"));
        QLineEdit* dosya = p->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* dugmeler = p->findChild<QDialogButtonBox*>();
        if (!yazicilar || !dosya || !dugmeler || yazicilar->findText(QStringLiteral("Print to File (PDF)")) < 0) {
            // The dialog is closed even when it does not look as expected. Left open, it would
            // hold the program in its modal loop; rejected, it makes yazdir() report that nothing
            // was printed and the test fails at once.
            p->reject();
            return true;
        }
        // The entry is looked up by its text because its place in the list depends on how many
        // printers the computer has. It is chosen before the path is filled in, as the file name
        // has a meaning for that entry alone.
        yazicilar->setCurrentIndex(yazicilar->findText(QStringLiteral("Print to File (PDF)")));
        dosya->setText(hedef);
        dugmeler->button(QDialogButtonBox::Ok)->click();
        return true;
    });
}

} // namespace

// The tests share program-wide state: the cashier settings, the clock, the queue of dialog answers
// and the language. QtTest calls init and cleanup around each data row, which resets the first
// three; tests that change the language put it back themselves. Some tests go through the dialogs
// with pdf_kaydet, excel_kaydet and yazdir, others write straight to a path with _pdf_yaz and
// _excel_yaz.
class SatisFisiTesti : public QObject
{
    Q_OBJECT

private slots:
    // Factory settings keep the paper, heading and printer chosen by one test out of the next. The
    // clock is fixed because the time goes into the receipt and the proposed file name: the view
    // holds a date without a time, so the expected "09:05" comes from here.
    void init()
    {
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        saat::ayarla(QDateTime(QDate(2027, 3, 1), QTime(9, 5)));
    }

    void cleanup()
    {
        // An answer still waiting means that a dialog the test expected never opened, so it fails
        // here even if its own checks passed.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        saat::ayarla(std::nullopt);
    }

    // The sizes are the papers in points, rounded: A5 is 148 mm wide, 148 / 25.4 × 72 = 419.5,
    // printed as 420. The "Letter" row would give 612 x 792 if that name were honoured, so 595 x
    // 842 shows the fall-back to A4.
    void pdf_okunur_data()
    {
        QTest::addColumn<QString>("kagit");
        QTest::addColumn<QString>("boyut");
        QTest::newRow("A5") << "A5" << "420 x 595 pts";
        QTest::newRow("A4") << "A4" << "595 x 842 pts";
        QTest::newRow("bilinmeyen A4 sayilir") << "Letter" << "595 x 842 pts";
    }
    void pdf_okunur()
    {
        QFETCH(QString, kagit);
        QFETCH(QString, boyut);
        KasiyerAyarlari().fis_kagidi_yaz(kagit);
        KasiyerAyarlari().fis_basligi_yaz(true);
        SatisFisi fis(fis_gorunumu(), SIRKET, QStringLiteral("Ayşe Kasiyer"));
        const QString hedef = yol(QStringLiteral("fis_%1.pdf").arg(kagit));
        // The path is queued first, since pdf_kaydet opens the save dialog and waits for it. On
        // success it returns the path that was chosen, which the next check compares.
        DiyalogCevaplayici::dosya_secimi(hedef);
        const std::optional<QString> sonuc = fis.pdf_kaydet(nullptr);
        QCOMPARE(sonuc, std::optional<QString>(hedef));
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Fişi PDF kaydet"));
        QCOMPARE(pdf_sayfa_boyu(hedef), boyut);
        QCOMPARE(pdf_sayfa_sayisi(hedef), 1);
        const QString m = pdf_metni(hedef);
        // The expected texts are in display form: "120.500" loses its trailing zeros and becomes
        // "120,5", and "1054.38" becomes "1.054,38" with a dot for thousands and a comma for
        // decimals. The company block is here because the heading was switched on above. The
        // search ignores blanks, as a narrow A5 column may break a text over two lines.
        for (const QString& parca : {QStringLiteral("Yeşil Hal Ltd."), QStringLiteral("Hal Cad. 12, Antalya"), QStringLiteral("Tel: 0242 555 11 22"),
                                     QStringLiteral("S-2027/0042"), QStringLiteral("2027-03-01 09:05"), QStringLiteral("Öz & <Kardeş> Gıda"),
                                     QStringLiteral("Ayşe Kasiyer"), QStringLiteral("Domates"), QStringLiteral("Parti P-24 · 12 adet"),
                                     QStringLiteral("120,5 kg"), QStringLiteral("8,75"), QStringLiteral("1.054,38"),
                                     // a counted line: its quantity a dash; the price with two decimals
                                     QStringLiteral("Parti #7 · 10 adet"), QStringLiteral("— kg"), QStringLiteral("23,01"),
                                     // no price: "fiyat yok" and a dash
                                     QStringLiteral("Biber"), QStringLiteral("fiyat yok"),
                                     QStringLiteral("Toplam kilo"), QStringLiteral("120,5 kg"), QStringLiteral("TOPLAM"),
                                     QStringLiteral("1.284,5 TRY"), QStringLiteral("Nakit"), QStringLiteral("1.000 TRY"),
                                     QStringLiteral("Kredi kartı"), QStringLiteral("284,5 TRY"),
                                     QStringLiteral("Bizi tercih ettiğiniz için teşekkür ederiz."), fis_ibaresi(), marka()})
            QVERIFY2(icerir(m, parca), qPrintable(parca + QStringLiteral(" missing in:\n") + m));
        // The batch without count has no count after it; the price-pending box is absent.
        QVERIFY(icerir(m, QStringLiteral("Parti P-25")));
        // The dot is the sign that separates the batch from its count, so finding it after P-25
        // would mean an empty count had been printed.
        QVERIFY(!icerir(m, QStringLiteral("Parti P-25 ·")));
        QVERIFY(!m.contains(QStringLiteral("FİYAT BEKLİYOR")));
        // The kg total counts the weighed line only (0 and missing left out).
        QVERIFY(QRegularExpression(QStringLiteral("Toplam kilo\\s+120,5 kg")).match(m).hasMatch());
    }

    // The long rows have enough lines to need a second page on their paper, the short ones have to
    // stay on one. The exact page count of a long receipt is left open, because it depends on the
    // fonts installed.
    void uzun_fis_sonraki_sayfalara_gecer_data()
    {
        QTest::addColumn<QString>("kagit");
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("tek_sayfa");
        QTest::newRow("A5 30 satir") << "A5" << 30 << false;
        QTest::newRow("A4 45 satir") << "A4" << 45 << false;
        QTest::newRow("A5 kisa") << "A5" << 3 << true;
        QTest::newRow("A4 kisa") << "A4" << 10 << true;
    }
    void uzun_fis_sonraki_sayfalara_gecer()
    {
        QFETCH(QString, kagit);
        QFETCH(int, satir);
        QFETCH(bool, tek_sayfa);
        KasiyerAyarlari().fis_kagidi_yaz(kagit);
        SatisFisi fis(uzun_fis(satir), SIRKET, QStringLiteral("Ayşe"));
        const QString hedef = yol(QStringLiteral("uzun_%1_%2.pdf").arg(kagit).arg(satir));
        // _pdf_yaz returns the number of pages it laid out. Comparing it with what pdfinfo counts
        // in the file shows that the pages announced are the pages written.
        const int sayfa = fis._pdf_yaz(hedef);
        QCOMPARE(pdf_sayfa_sayisi(hedef), sayfa);
        if (tek_sayfa)
            QCOMPARE(sayfa, 1);
        else
            QVERIFY2(sayfa >= 2, qPrintable(QString::number(sayfa)));
        const QString m = pdf_metni(hedef);
        // Looks for each product over all pages together, so a line dropped or cut in two at a
        // page break is noticed.
        for (int i = 1; i <= satir; ++i) {
            const QString urun = QStringLiteral("Ürün %1").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY2(m.contains(urun), qPrintable(urun));
        }
        QVERIFY(icerir(m, QStringLiteral("Toplam kilo %1 kg").arg(10 * satir)));
        // Puts the thousands dot in as the receipt does. The pattern needs a digit in front of the
        // last three, so 600 stays "600", while 50 lines would turn 1000 into "1.000".
        QVERIFY(icerir(m, QStringLiteral("TOPLAM %1 TRY").arg(QString::number(20 * satir).replace(QRegularExpression("(\\d)(\\d{3})$"), "\\1.\\2"))));
        QVERIFY(icerir(m, fis_ibaresi()));
        QVERIFY(icerir(m, marka()));
        // A picture of the pages to look at. pdftoppm writes it to files and prints nothing on
        // success, hence the check for empty output.
        if (!tek_sayfa && kagit == QLatin1String("A5")) {
            QVERIFY(calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), hedef,
                                                           test_destek::cikti_klasoru() + QStringLiteral("/fis_uzun_a5")})
                        .isEmpty());
        }
    }

    // The block needs both the setting and a company name. The row with an empty name expects the
    // address and telephone to vanish too, although they are still in the company data.
    void sirket_blogu_data()
    {
        QTest::addColumn<bool>("baslik");
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("kapali") << false << "Yeşil Hal Ltd." << false;
        QTest::newRow("acik unvansiz") << true << "" << false;
        QTest::newRow("acik") << true << "Yeşil Hal Ltd." << true;
    }
    void sirket_blogu()
    {
        QFETCH(bool, baslik);
        QFETCH(QString, unvan);
        QFETCH(bool, gorunur);
        KasiyerAyarlari().fis_basligi_yaz(baslik);
        KasiyerAyarlari().fis_kagidi_yaz(QStringLiteral("A5"));
        QJsonObject sirket = SIRKET;
        sirket.insert("unvan", unvan);
        // No cashier is given here, unlike in pdf_okunur, which lets the same receipt also check
        // that the "Kasiyer" row is left out.
        SatisFisi fis(fis_gorunumu(), sirket);
        const QString hedef = yol(QStringLiteral("blok.pdf"));
        fis._pdf_yaz(hedef);
        const QString m = pdf_metni(hedef);
        QCOMPARE(m.contains(QStringLiteral("Yeşil Hal")), gorunur);
        QCOMPARE(m.contains(QStringLiteral("Hal Cad.")), gorunur);
        QCOMPARE(m.contains(QStringLiteral("0242")), gorunur);
        // Without a cashier's name the row is left out.
        QVERIFY(!m.contains(QStringLiteral("Kasiyer")));
        const QString xlsx = yol(QStringLiteral("blok.xlsx"));
        fis._excel_yaz(xlsx);
        const QJsonObject k = kitabi_oku(xlsx);
        // When the block is off, A1 is missing from the object read back, and a missing value
        // turns into an empty string, the value expected below.
        const QString a1 = k.value("hucreler").toObject().value("A1").toObject().value("deger").toString();
        QCOMPARE(a1, gorunur ? QStringLiteral("Yeşil Hal Ltd.") : QString());
        // The workbook takes the name alone: the address and telephone appear in the PDF's block
        // but must be nowhere in the sheet, even with the heading switched on. The whole JSON is
        // searched, so it does not matter which cell they might land in.
        const QByteArray tum = QJsonDocument(k).toJson();
        QVERIFY(!tum.contains("Hal Cad.") && !tum.contains("0242"));
    }

    void fiyat_bekleyen_fis()
    {
        QJsonObject f = fis_gorunumu();
        // The view keeps its total; the flag alone has to bring up the box. The opposite case, no
        // box when the flag is false, is checked in pdf_okunur.
        f.insert("fiyat_bekliyor", true);
        SatisFisi fis(f, SIRKET);
        const QString hedef = yol(QStringLiteral("bekleyen.pdf"));
        fis._pdf_yaz(hedef);
        const QString m = pdf_metni(hedef);
        QVERIFY(m.contains(QStringLiteral("FİYAT BEKLİYOR")));
        QVERIFY(icerir(m, QStringLiteral("Bu fişin tutarı sonradan belirlenecektir.")));
        // The box has a frame: a bordered cell of its own in the document.
        QVERIFY(fis._html().contains(QStringLiteral("border: 1px solid #000000")));
    }

    void veriler_kacirilir()
    {
        SatisFisi fis(fis_gorunumu(), SIRKET, QStringLiteral("A<b>"));
        // The HTML itself is checked, because names go into a document where "<Kardeş>" would be
        // taken for a tag and disappear from the printed receipt.
        const QString h = fis._html();
        QVERIFY(h.contains(QStringLiteral("Öz &amp; &lt;Kardeş&gt; Gıda")));
        QVERIFY(h.contains(QStringLiteral("A&lt;b&gt;")));
        QVERIFY(!h.contains(QStringLiteral("<Kardeş>")));
        QVERIFY(h.contains(QStringLiteral("dir='ltr'")));
        // The document's width inside the 12 mm margins.
        KasiyerAyarlari().fis_kagidi_yaz(QStringLiteral("A5"));
        // The page is 148 mm wide, less 12 mm on each side, so 124 mm; at 3.78 units a millimetre
        // (about 96 to the inch) that is 468.72. A4 gives 186 × 3.78 = 703.08. The setting is
        // changed after the receipt was built, so this also shows that the paper is read when the
        // document is made, not in the constructor.
        QCOMPARE(fis._belge()->pageSize().width(), 468.72);
        QVERIFY(fis._html().contains(QStringLiteral("font-size: 9pt")));
        KasiyerAyarlari().fis_kagidi_yaz(QStringLiteral("A4"));
        QCOMPARE(fis._belge()->pageSize().width(), 703.08);
        QVERIFY(fis._html().contains(QStringLiteral("font-size: 10pt")));
    }

    // Hyphen, slash and blank become underscores, as a slash would otherwise be read as a folder.
    // Letters of other scripts stay, and an empty number is replaced by "fis" so that the name has
    // no gap. The date and time at the end are those of the clock set in init.
    void dosya_adi_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("ad");
        QTest::newRow("egik cizgi") << "S-2027/0042" << "Fis_S_2027_0042_20270301_0905.pdf";
        QTest::newRow("bosluk") << "A 12" << "Fis_A_12_20270301_0905.pdf";
        QTest::newRow("bos") << "" << "Fis_fis_20270301_0905.pdf";
        QTest::newRow("baska alfabe") << "فاتورة 5" << "Fis_فاتورة_5_20270301_0905.pdf";
    }
    void dosya_adi()
    {
        QFETCH(QString, no);
        QFETCH(QString, ad);
        QJsonObject f = fis_gorunumu();
        f.insert("fis_no", no);
        // No company is passed: the name comes from the receipt number, the clock and the ending
        // given as the argument.
        QCOMPARE(SatisFisi(f, std::nullopt)._dosya_adi(QStringLiteral("pdf")), ad);
    }

    void iptal_edilen_kayit()
    {
        SatisFisi fis(fis_gorunumu(), SIRKET);
        // An empty path stands for a dialog that was cancelled. Both save methods then return
        // nothing rather than an empty path, so a caller can tell a cancelled save from a finished
        // one.
        DiyalogCevaplayici::dosya_secimi(QString());
        QCOMPARE(fis.pdf_kaydet(nullptr), std::nullopt);
        DiyalogCevaplayici::dosya_secimi(QString());
        QCOMPARE(fis.excel_kaydet(nullptr), std::nullopt);
        // The PDF dialog has already put two entries in the list of seen texts, so the title of
        // the Excel dialog stands at index 2.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(2), QStringLiteral("Fişi Excel kaydet"));
    }

    void yazilamayan_dosya_cagirana_gider()
    {
        SatisFisi fis(fis_gorunumu(), SIRKET);
        // The folder in this path does not exist, so opening the file fails. The exception has to
        // leave both writers and reach the caller, who decides what to tell the cashier; no answer
        // is queued here for a message box.
        const QString hedef = yol(QStringLiteral("olmayan/klasor/fis.pdf"));
        QVERIFY_THROWS_EXCEPTION(KayitHatasi, fis._pdf_yaz(hedef));
        QVERIFY_THROWS_EXCEPTION(KayitHatasi, fis._excel_yaz(yol(QStringLiteral("olmayan/klasor/fis.xlsx"))));
    }

    void yazdirma_dosyaya()
    {
        KasiyerAyarlari().fis_kagidi_yaz(QStringLiteral("A5"));
        SatisFisi fis(fis_gorunumu(), SIRKET, QStringLiteral("Ayşe Kasiyer"));
        const QString hedef = yol(QStringLiteral("yazdirilan.pdf"));
        // Without this a file from an earlier run would satisfy the exists check below even if
        // nothing was printed. Qt's print dialog also asks before it overwrites an existing file,
        // and no answer is queued for that question.
        QFile::remove(hedef);
        dosyaya_yazdir(hedef);
        QVERIFY(fis.yazdir(nullptr));
        QVERIFY(QFile::exists(hedef));
        // The size shows that the paper from the cashier settings reached the printer, not the
        // printer's own default.
        QCOMPARE(pdf_sayfa_boyu(hedef), QStringLiteral("420 x 595 pts"));
        const QString m = pdf_metni(hedef);
        for (const QString& parca : {QStringLiteral("S-2027/0042"), QStringLiteral("Öz & <Kardeş> Gıda"), QStringLiteral("Toplam kilo"),
                                     QStringLiteral("TOPLAM"), QStringLiteral("Nakit"), fis_ibaresi(), marka()})
            QVERIFY2(icerir(m, parca), qPrintable(parca));
    }

    void kaybolan_yazici()
    {
        // A name that no printer on the test computer should have, so that the stored choice
        // cannot be found when printing starts.
        KasiyerAyarlari().yazici_adi_yaz(QStringLiteral("Kasa Yazıcısı 9"));
        SatisFisi fis(fis_gorunumu(), SIRKET);
        // The warning, then the dialog; cancelling it prints nothing.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        bool diyalog = false;
        // The answers are used in the order they were queued, so the warning must come before this
        // one. The flag is captured by reference: the handler runs inside the yazdir() call below,
        // while the variable still exists, and proves that the dialog really opened after the
        // warning.
        DiyalogCevaplayici::ozel([&diyalog](QDialog* d) {
            if (!qobject_cast<QPrintDialog*>(d))
                return false;
            diyalog = true;
            d->reject();
            return true;
        });
        QVERIFY(!fis.yazdir(nullptr));
        QVERIFY(diyalog);
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(g.value(0), QStringLiteral("Yazıcı bulunamadı"));
        QCOMPARE(g.value(1), QStringLiteral("Ayarlarda seçili yazıcı (Kasa Yazıcısı 9) bu bilgisayarda artık yok. Bu fiş için yazıcıyı "
                                            "seçin; kalıcı olarak değiştirmek için kasiyer ayarlarından yeniden seçin."));
        // The setting survives.
        QCOMPARE(KasiyerAyarlari().yazici_adi(), QStringLiteral("Kasa Yazıcısı 9"));

        // Again, the dialog answered with a file: the receipt is printed.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        const QString hedef = yol(QStringLiteral("kaybolan.pdf"));
        QFile::remove(hedef);
        dosyaya_yazdir(hedef);
        QVERIFY(fis.yazdir(nullptr));
        QVERIFY(icerir(pdf_metni(hedef), QStringLiteral("S-2027/0042")));
    }

    // A sale that carries a discount or a tax: the receipt shows them between the lines and
    // the total, so that the lines less the discount plus the tax make the total, on the
    // PDF, on paper (the print dialog's file) and in the workbook's amount column.
    void indirim_ve_vergi_toplama_ulasir_data()
    {
        QTest::addColumn<QJsonValue>("indirim");
        QTest::addColumn<QJsonValue>("vergi");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("indirim_yazisi");
        QTest::addColumn<QString>("vergi_yazisi");
        QTest::addColumn<QString>("toplam_yazisi");
        // The lines make 3762.5 in each row. With tax: 3762.5 + 37.62 = 3800.12. The discount is
        // "0" here, and an empty expected text means that a zero prints no line at all.
        QTest::newRow("yuzde bir vergi") << QJsonValue("0") << QJsonValue("37.62") << "3800.12" << "" << "37,62 TRY" << "3.800,12 TRY";
        // 3762.5 - 62.50 + 37.00 = 3737.00. Printed, the zeros at the end go: "62,5", "37" and
        // "3.737".
        QTest::newRow("indirim ve vergi") << QJsonValue("62.50") << QJsonValue("37.00") << "3737.00" << "- 62,5 TRY" << "37 TRY"
                                         << "3.737 TRY";
        // The discount is a JSON number instead of text and the tax is null, so both ways of
        // writing an amount are covered: 3762.5 - 100 = 3662.5.
        QTest::newRow("yalniz indirim") << QJsonValue(100) << QJsonValue(QJsonValue::Null) << "3662.5" << "- 100 TRY" << ""
                                       << "3.662,5 TRY";
        QTest::newRow("ikisi de yok") << QJsonValue(QJsonValue::Undefined) << QJsonValue(QJsonValue::Undefined) << "3762.5" << ""
                                     << "" << "3.762,5 TRY";
    }
    void indirim_ve_vergi_toplama_ulasir()
    {
        QFETCH(QJsonValue, indirim);
        QFETCH(QJsonValue, vergi);
        QFETCH(QString, net);
        QFETCH(QString, indirim_yazisi);
        QFETCH(QString, vergi_yazisi);
        QFETCH(QString, toplam_yazisi);
        KasiyerAyarlari().fis_kagidi_yaz(QStringLiteral("A5"));
        SatisFisi fis(vergili_fis(indirim, vergi, qPrintable(net)), SIRKET);
        // The sum of the two lines in vergili_fis, written here by hand; it has to change along
        // with them.
        const Ondalik satirlar = *sayi_oku("3762.5");
        const QString etiket = QTest::currentDataTag();

        const QString pdf = yol(QStringLiteral("vergili_%1.pdf").arg(etiket));
        fis._pdf_yaz(pdf);
        const QString basilan = yol(QStringLiteral("vergili_%1_basilan.pdf").arg(etiket));
        QFile::remove(basilan);
        dosyaya_yazdir(basilan);
        QVERIFY(fis.yazdir(nullptr));
        // The saved PDF and the printed file go through the same checks, as they come from
        // different methods, _pdf_yaz and yazdir.
        for (const QString& dosya : {pdf, basilan}) {
            const QString m = pdf_metni(dosya);
            QVERIFY2(icerir(m, QStringLiteral("1.950")) && icerir(m, QStringLiteral("1.812,5")), qPrintable(m));
            int indirim_satiri = -1, vergi_satiri = -1, toplam_satiri = -1, kilo_satiri = -1;
            const std::optional<Ondalik> i = basilan_tutar(m, QStringLiteral("İndirim"), &indirim_satiri);
            const std::optional<Ondalik> v = basilan_tutar(m, QStringLiteral("Vergi"), &vergi_satiri);
            const std::optional<Ondalik> t = basilan_tutar(m, QStringLiteral("TOPLAM"), &toplam_satiri);
            basilan_tutar(m, QStringLiteral("Toplam kilo"), &kilo_satiri);
            // The line must be there exactly when a text is expected for it, so an "İndirim 0" or
            // an empty "Vergi" row would fail as much as a missing one.
            QCOMPARE(i.has_value(), !indirim_yazisi.isEmpty());
            QCOMPARE(v.has_value(), !vergi_yazisi.isEmpty());
            QVERIFY2(t, qPrintable(m));
            if (i)
                QVERIFY2(icerir(m, QStringLiteral("İndirim ") + indirim_yazisi), qPrintable(m));
            if (v)
                QVERIFY2(icerir(m, QStringLiteral("Vergi ") + vergi_yazisi), qPrintable(m));
            QVERIFY2(icerir(m, QStringLiteral("TOPLAM ") + toplam_yazisi), qPrintable(m));
            // Below the kg total, discount before tax, both above the total.
            QVERIFY(kilo_satiri >= 0);
            if (i)
                QVERIFY(kilo_satiri < indirim_satiri && indirim_satiri < toplam_satiri);
            // Without a discount indirim_satiri is still -1, so the last comparison holds by
            // itself; with one it requires the discount above the tax.
            if (v)
                QVERIFY(kilo_satiri < vergi_satiri && vergi_satiri < toplam_satiri && indirim_satiri < vergi_satiri);
            // What is printed adds up.
            const Ondalik toplanan = satirlar + i.value_or(Ondalik()) + v.value_or(Ondalik());
            // The discount was read with its minus sign, so adding is enough: 3762.5 + (-62.5) +
            // 37 = 3737. A line that is not printed counts as zero. The comparison is exact,
            // without a tolerance.
            QVERIFY2(toplanan == *t, qPrintable(toplanan.metin() + QStringLiteral(" ≠ ") + t->metin() + QLatin1Char('\n') + m));
        }

        // The workbook: a bordered row each, the discount as a negative amount; column F
        // from the lines down to the row above the total adds up to the total.
        const QString xlsx = yol(QStringLiteral("vergili_%1.xlsx").arg(etiket));
        fis._excel_yaz(xlsx);
        const QJsonObject h = kitabi_oku(xlsx).value("hucreler").toObject();
        auto d = [&](const QString& hucre) { return h.value(hucre).toObject().value("deger"); };
        // The sheet has fixed places: the head in rows 1 to 5, the column titles in row 7, the
        // lines from row 8. Two lines take rows 8 and 9, so the first row below them is 10. From
        // there r moves on by one for each row found, which puts the total in row 10, 11 or 12.
        int r = 10;
        double f_toplami = d("F8").toDouble() + d("F9").toDouble();
        if (!indirim_yazisi.isEmpty()) {
            QCOMPARE(d(QStringLiteral("A%1").arg(r)).toString(), QStringLiteral("İndirim"));
            // sayi_oku takes the value as it stands in the view, text or number, and the sign is
            // turned because the sheet holds the discount as a negative amount.
            QCOMPARE(d(QStringLiteral("F%1").arg(r)).toDouble(), -sayi_oku(indirim)->cift());
            QCOMPARE(h.value(QStringLiteral("F%1").arg(r)).toObject().value("kenar").toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
            // r++ uses the present row and then steps to the next, so a tax row that follows is
            // looked for in row 11, or in row 10 when there is no discount.
            f_toplami += d(QStringLiteral("F%1").arg(r++)).toDouble();
        }
        if (!vergi_yazisi.isEmpty()) {
            QCOMPARE(d(QStringLiteral("A%1").arg(r)).toString(), QStringLiteral("Vergi"));
            QCOMPARE(d(QStringLiteral("F%1").arg(r)).toDouble(), sayi_oku(vergi)->cift());
            f_toplami += d(QStringLiteral("F%1").arg(r++)).toDouble();
        }
        QCOMPARE(d(QStringLiteral("A%1").arg(r)).toString(), QStringLiteral("TOPLAM"));
        QCOMPARE(d(QStringLiteral("F%1").arg(r)).toDouble(), sayi_oku(net)->cift());
        // Cells come back as binary floating-point numbers, whose sums can be off in the last
        // digits, so a difference below a tenth of a kuruş is allowed here, unlike in the exact
        // check of the printed text.
        QVERIFY2(qAbs(f_toplami - d(QStringLiteral("F%1").arg(r)).toDouble()) < 0.001, qPrintable(QString::number(f_toplami)));
        // This sale has no payments, so one empty row follows the total and the closing sentence
        // stands two rows below it.
        QCOMPARE(d(QStringLiteral("A%1").arg(r + 2)).toString(), fis_ibaresi());
    }

    void excel_okunur()
    {
        KasiyerAyarlari().fis_basligi_yaz(true);
        SatisFisi fis(fis_gorunumu(), SIRKET, QStringLiteral("Ayşe Kasiyer"));
        const QString hedef = yol(QStringLiteral("fis.xlsx"));
        DiyalogCevaplayici::dosya_secimi(hedef);
        QCOMPARE(fis.excel_kaydet(nullptr), std::optional<QString>(hedef));
        // The rows expected from here on: the head in 1 to 5, column titles in 7, three lines in 8
        // to 10, the total in 11, payments in 12 and 13, an empty row, then the foot in 15 and 16.
        // Another line in fis_gorunumu would shift all that comes after row 10.
        const QJsonObject k = kitabi_oku(hedef);
        QCOMPARE(k.value("sayfalar").toArray(), QJsonArray{"Satış fişi"});
        const QJsonObject h = k.value("hucreler").toObject();
        auto d = [&](const char* hucre) { return h.value(hucre).toObject().value("deger").toVariant(); };
        auto o = [&](const char* hucre) { return h.value(hucre).toObject(); };
        QCOMPARE(d("A1").toString(), QStringLiteral("Yeşil Hal Ltd."));
        QVERIFY(o("A1").value("kalin").toBool());
        QCOMPARE(o("A1").value("boyut").toDouble(), 14.0);
        QCOMPARE(d("A2").toString(), QStringLiteral("Fiş no: S-2027/0042"));
        QCOMPARE(d("A3").toString(), QStringLiteral("Tarih: 2027-03-01"));
        QCOMPARE(d("A4").toString(), QStringLiteral("Müşteri: Öz & <Kardeş> Gıda"));
        QCOMPARE(d("A5").toString(), QStringLiteral("Kasiyer: Ayşe Kasiyer"));
        const QStringList basliklar{"Ürün", "Parti", "Adet", "Net kg", "Fiyat", "Tutar"};
        const QByteArray kolonlar = "ABCDEF";
        for (int i = 0; i < 6; ++i) {
            // Builds the cell name from the column letter, "A7" to "F7"; the temporary bytes live
            // until the end of this statement, long enough for the lookup.
            const QJsonObject b = o(QByteArray(1, kolonlar[i]).append("7").constData());
            QCOMPARE(b.value("deger").toString(), basliklar[i]);
            QVERIFY(b.value("kalin").toBool());
            QCOMPARE(b.value("hiza").toString(), QStringLiteral("center"));
            QCOMPARE(b.value("zemin").toString(), QStringLiteral("FFF0EFEA"));
            QCOMPARE(b.value("kenar").toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
            QCOMPARE(b.value("kenar_rengi").toString(), QStringLiteral("FFB9B7B0"));
        }
        // Line 1: every number; line 2: no net; line 3: no count, zero net, no price, no amount.
        QCOMPARE(d("A8").toString(), QStringLiteral("Domates"));
        QCOMPARE(d("B8").toString(), QStringLiteral("P-24"));
        // The type matters as well as the value: a count stored as text would still look right in
        // the sheet but would be left out of its sums.
        QCOMPARE(o("C8").value("tur").toString(), QStringLiteral("int"));
        QCOMPARE(d("C8").toDouble(), 12.0);
        QCOMPARE(d("D8").toDouble(), 120.5);
        QCOMPARE(o("D8").value("tur").toString(), QStringLiteral("float"));
        QCOMPARE(d("E8").toDouble(), 8.75);
        QCOMPARE(d("F8").toDouble(), 1054.38);
        QVERIFY(d("D9").isNull());
        // The sheet keeps the full price, where the PDF prints the same one as "23,01".
        QCOMPARE(d("E9").toDouble(), 23.012);
        QCOMPARE(d("A10").toString(), QStringLiteral("Biber"));
        // The net weight of this line is "0" in the view, yet its cell must be empty, as for a
        // weight that is missing. The frame stays, which the loop below checks on C10 and F10.
        QVERIFY(d("C10").isNull() && d("D10").isNull() && d("E10").isNull() && d("F10").isNull());
        for (const char* c : {"A8", "C10", "F10", "E9"})
            QCOMPARE(o(c).value("kenar").toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
        // Totals, bordered, bold.
        QCOMPARE(d("A11").toString(), QStringLiteral("TOPLAM"));
        QCOMPARE(d("D11").toDouble(), 120.5);
        QCOMPARE(d("F11").toDouble(), 1284.5);
        for (const char* c : {"A11", "D11", "F11"})
            QVERIFY(o(c).value("kalin").toBool());
        QCOMPARE(o("B11").value("kenar").toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
        // Payments without borders.
        QCOMPARE(d("A12").toString(), QStringLiteral("Nakit"));
        QCOMPARE(d("F12").toDouble(), 1000.0);
        QCOMPARE(d("A13").toString(), QStringLiteral("Kredi kartı"));
        QCOMPARE(d("F13").toDouble(), 284.5);
        // Four nulls mean a cell without a line on any side; the script lists it all the same
        // because it has a value.
        QCOMPARE(o("A12").value("kenar").toArray(), (QJsonArray{QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue()}));
        // An empty row, the disclaimer and the address.
        QVERIFY(!h.contains("A14"));
        QCOMPARE(d("A15").toString(), fis_ibaresi());
        QVERIFY(o("A15").value("italik").toBool());
        QCOMPARE(o("A15").value("boyut").toDouble(), 9.0);
        QCOMPARE(o("A15").value("renk").toString(), QStringLiteral("FF6F6D66"));
        QCOMPARE(d("A16").toString(), marka());
        QCOMPARE(o("A16").value("renk").toString(), QStringLiteral("FFA5A39B"));
        QJsonArray g = k.value("genislikler").toArray();
        // Compared within one unit, since the width stored in a workbook can differ slightly from
        // the round number asked for.
        const double beklenen[] = {32, 16, 10, 12, 12, 14};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(qAbs(g.at(i).toDouble() - beklenen[i]) < 1.0, qPrintable(QString::number(g.at(i).toDouble())));
    }

    // A workbook made in Arabic has a right-to-left sheet, one made in Turkish a left-to-right
    // one; either way its label cells hold the plain sentence, without direction marks, the
    // sheet's direction ordering the cells.
    void excel_sagdan_sola_data()
    {
        // The first three rows vary the script of the name inside an Arabic sentence, where mixed
        // directions would tempt a program to add marks; the last puts an Arabic name into a
        // Turkish sheet, which must stay left to right.
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("musteri");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("latin") << QStringLiteral("ar") << QStringLiteral("Kaya Gıda Ltd.") << QStringLiteral("العميل: Kaya Gıda Ltd.");
        QTest::newRow("arapca") << QStringLiteral("ar") << QStringLiteral("مؤسسة الأمل.") << QStringLiteral("العميل: مؤسسة الأمل.");
        QTest::newRow("karisik") << QStringLiteral("ar") << QStringLiteral("مخبز Kaya 2") << QStringLiteral("العميل: مخبز Kaya 2");
        QTest::newRow("turkce") << QStringLiteral("tr") << QStringLiteral("مخبز Kaya 2") << QStringLiteral("Müşteri: مخبز Kaya 2");
    }
    void excel_sagdan_sola()
    {
        QFETCH(QString, dil);
        QFETCH(QString, musteri);
        QFETCH(QString, beklenen);
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{{"_surum", "0.4.42"}, {"Müşteri: {d1}", "العميل: {d1}"},
                                                                           {"Fiş no: {d1}", "رقم الإيصال: {d1}"}}));
        // The language has to be switched before the workbook is written, because the labels and
        // the direction of the sheet follow the language in force.
        test_destek::dile_gec(dil);
        QJsonObject g = fis_gorunumu();
        g.insert("_musteri_adi", musteri);
        SatisFisi fis(g, SIRKET, QStringLiteral("Ayşe"));
        const QString hedef = yol(QStringLiteral("fis_%1.xlsx").arg(QTest::currentDataTag()));
        fis._excel_yaz(hedef);
        // Back to Turkish before the checks: a failing check leaves the function at once, and the
        // tests after it would otherwise run in Arabic.
        test_destek::dile_gec(QStringLiteral("tr"));
        const QJsonObject k = kitabi_oku(hedef);
        QCOMPARE(k.value("sagdan_sola").toBool(), dil == u"ar");
        const QJsonObject h = k.value("hucreler").toObject();
        if (dil == u"ar")
            QCOMPARE(h.value("A2").toObject().value("deger").toString(), QStringLiteral("رقم الإيصال: S-2027/0042"));
        QCOMPARE(h.value("A4").toObject().value("deger").toString(), beklenen);
        for (auto it = h.begin(); it != h.end(); ++it) {
            const QString d = it.value().toObject().value("deger").toString();
            const bool isaretli = std::any_of(d.begin(), d.end(), [](QChar c) {
                const char16_t u = c.unicode();
                // The invisible characters that steer text direction: the left-to-right,
                // right-to-left and Arabic letter marks, then the embedding and override range and
                // the isolate range. As they cannot be seen in a failure message, the message
                // names the cell.
                return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
            });
            QVERIFY2(!isaretli, qPrintable(it.key() + QStringLiteral(": ") + d));
        }
    }

    void excel_sifir_fiyat_ve_odemesiz()
    {
        QJsonObject f = fis_gorunumu();
        QJsonArray s = f.value("_satirlar").toArray();
        // JSON values are taken out as copies, so the changed line has to be put back into the
        // array and the array back into the view; otherwise the receipt would keep its old price.
        QJsonObject ilk = s.at(0).toObject();
        ilk.insert("fiyat", "0");
        s.replace(0, ilk);
        f.insert("_satirlar", s);
        f.remove("_odemeler");
        f.remove("net_tutar");
        SatisFisi fis(f, SIRKET);
        const QString hedef = yol(QStringLiteral("sifir.xlsx"));
        fis._excel_yaz(hedef);
        const QJsonObject h = kitabi_oku(hedef).value("hucreler").toObject();
        QCOMPARE(h.value("E8").toObject().value("deger").toDouble(), 0.0);
        // An empty cell would also read as 0.0 in the line above; the type proves that a zero was
        // really written. A price of 0 is a price, while the missing one in row 10 leaves its cell
        // empty.
        QCOMPARE(h.value("E8").toObject().value("tur").toString(), QStringLiteral("int"));
        QVERIFY(h.value("E10").toObject().value("deger").isNull());
        // Without a cashier A5 is empty; net amount missing gives 0; no payment rows.
        QVERIFY(!h.contains("A5"));
        QCOMPARE(h.value("F11").toObject().value("deger").toDouble(), 0.0);
        QVERIFY(!h.contains("A12"));
        QCOMPARE(h.value("A13").toObject().value("deger").toString(), fis_ibaresi());
    }

    // Opened in a spreadsheet program the workbook reads whole in either direction: the
    // seller's long name, the labels and the foot start at the sheet's start side (a
    // left-to-right name in a right-to-left sheet ran off its edge at column A), a long
    // product name is not cut by its batch; and it prints on the receipt paper, upright,
    // one page wide (its six columns went over two pages, the products apart from their
    // amounts).
    void excel_okunur_ve_sayfa_duzeni_data()
    {
        // The paper code is the number by which a workbook names its paper: 11 for A5, 9 for A4.
        // The sizes in points are kept with decimals, 148 mm being 419.53, because the check
        // further down allows less than half a point.
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("kagit");
        QTest::addColumn<int>("kagit_kodu");
        QTest::addColumn<QSizeF>("pdf_boyu");
        const QSizeF a5(419.53, 595.28), a4(595.28, 841.89);
        QTest::newRow("tr A5") << QStringLiteral("tr") << QStringLiteral("A5") << 11 << a5;
        QTest::newRow("tr A4") << QStringLiteral("tr") << QStringLiteral("A4") << 9 << a4;
        QTest::newRow("ar A5") << QStringLiteral("ar") << QStringLiteral("A5") << 11 << a5;
        QTest::newRow("ar A4") << QStringLiteral("ar") << QStringLiteral("A4") << 9 << a4;
    }
    void excel_okunur_ve_sayfa_duzeni()
    {
        QFETCH(QString, dil);
        QFETCH(QString, kagit);
        QFETCH(int, kagit_kodu);
        QFETCH(QSizeF, pdf_boyu);
        KasiyerAyarlari().fis_kagidi_yaz(kagit);
        KasiyerAyarlari().fis_basligi_yaz(true);
        test_destek::dile_gec(dil);
        // Puts Turkish back even if something leaves the function before the plain call after the
        // writing; when both run, the second changes nothing.
        const auto geri = qScopeGuard([] { test_destek::dile_gec(QStringLiteral("tr")); });
        QJsonObject g = fis_gorunumu();
        QJsonArray satirlar = g.value("_satirlar").toArray();
        QJsonObject uzun = satirlar.at(0).toObject();
        uzun.insert("urun", "Domates Salkım Yerli Birinci Sınıf Kırmızı Seçme");
        satirlar.replace(0, uzun);
        g.insert("_satirlar", satirlar);
        QJsonObject sirket = SIRKET;
        sirket.insert("unvan", "Demo Sebze Meyve Ticaret Ltd. Şti.");
        SatisFisi fis(g, sirket, QStringLiteral("Ayşe Kasiyer"));
        const QString ad = QStringLiteral("okunur_%1_%2").arg(dil, kagit);
        const QString hedef = test_destek::cikti_klasoru() + QLatin1Char('/') + ad + QStringLiteral(".xlsx");
        fis._excel_yaz(hedef);
        test_destek::dile_gec(QStringLiteral("tr"));

        const QJsonObject k = kitap_denetimi::oku(hedef);
        // Must come before the list of unreadable cells: a workbook that could not be read has no
        // cells to complain about and could pass for a good one.
        QVERIFY(!k.isEmpty());
        const QJsonObject s = kitap_denetimi::sayfa(k, 0);
        QCOMPARE(s.value("sagdan_sola").toBool(), dil == u"ar");
        const QStringList okunmayan = kitap_denetimi::okunmayanlar(k);
        QVERIFY2(okunmayan.isEmpty(), qPrintable(okunmayan.join(QLatin1Char('\n'))));
        // The label and name cells at the start side: the right of a right-to-left sheet.
        const QString bas = dil == u"ar" ? QStringLiteral("right") : QStringLiteral("left");
        const QJsonObject yanlar = s.value("yanlar").toObject();
        // The cell name is joined to both sides of the comparison so that a failure says which
        // cell is on the wrong side, for example "left A5" against "right A5".
        for (const char* h : {"A1", "A2", "A3", "A4", "A5", "A8", "B8", "A11", "A12", "A13", "A15", "A16"})
            QCOMPARE(yanlar.value(QLatin1String(h)).toString() + QLatin1Char(' ') + QLatin1String(h), bas + QLatin1Char(' ') + QLatin1String(h));
        QCOMPARE(yanlar.value("A7").toString(), QStringLiteral("center"));
        // Page set-up: the receipt paper, upright, one page wide and as long as it takes.
        QCOMPARE(s.value("kagit").toInt(), kagit_kodu);
        QCOMPARE(s.value("yon").toString(), QStringLiteral("portrait"));
        QVERIFY(s.value("sayfaya_sigdir").toBool());
        // One page wide is what the format assumes when the entry is left out, so a missing width
        // counts as 1. The height has no such allowance: its default is one page too, so it must
        // be written as 0, meaning as many pages as needed, and a missing entry reads as -1 and
        // fails.
        QCOMPARE(s.value("sayfa_genisligi").toInt(1), 1);
        QCOMPARE(s.value("sayfa_yuksekligi").toInt(-1), 0);

        // Where LibreOffice is installed: its PDF of the sheet is one page of that paper,
        // and every Latin text of the sheet is in it whole.
        const QString pdf = kitap_denetimi::libreoffice_pdf(hedef, test_destek::cikti_klasoru());
        if (pdf.isEmpty()) {
            qInfo("LibreOffice is not installed here; the workbook was checked as openpyxl reads it");
            // Leaves the test as passed; the checks above have already run, and those below need
            // LibreOffice's own PDF.
            return;
        }
        QCOMPARE(pdf_sayfa_sayisi(pdf), 1);
        // The program rounds the paper to its own units: within half a point.
        const QStringList boy = pdf_sayfa_boyu(pdf).remove(QStringLiteral(" pts")).split(QStringLiteral(" x "));
        // The size is tested first because a PDF that cannot be read gives an empty text, which
        // splits into a single part, and boy.at(1) would then be out of range.
        QVERIFY2(boy.size() == 2 && qAbs(boy.at(0).toDouble() - pdf_boyu.width()) < 0.5 && qAbs(boy.at(1).toDouble() - pdf_boyu.height()) < 0.5,
                 qPrintable(pdf_sayfa_boyu(pdf)));
        const QString metin = pdf_metni(pdf);
        for (const QString& parca : {QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."), QStringLiteral("Domates Salkım Yerli Birinci Sınıf Kırmızı Seçme"),
                                     QStringLiteral("Kredi kartı"), QStringLiteral("S-2027/0042"), marka()})
            QVERIFY2(icerir(metin, parca), qPrintable(parca + QStringLiteral("\n") + metin));
        // With "-singlefile" pdftoppm adds no page number to the name, so the picture lies beside
        // the workbook under the same name.
        calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-singlefile"), pdf,
                                              test_destek::cikti_klasoru() + QLatin1Char('/') + ad});
    }

    void resimler()
    {
        // A page of the receipt, left to right and in Arabic.
        for (const QString& dil : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            if (dil == QLatin1String("ar")) {
                // Has to be installed before the switch below. It holds the labels that this
                // receipt shows, each keyed by its Turkish text.
                QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{{"_surum", "0.4.42"}, {"Fiş no#kasa", "رقم الإيصال"},
                                                                                   {"Tarih", "التاريخ"}, {"Müşteri", "العميل"},
                                                                                   {"Kasiyer", "الكاشير"}, {"Ürün", "المنتج"},
                                                                                   {"Miktar", "الكمية"}, {"Fiyat", "السعر"},
                                                                                   {"Tutar", "المبلغ"}, {"Parti", "الدفعة"},
                                                                                   {"Toplam kilo", "مجموع الكيلو"}, {"TOPLAM", "المجموع"},
                                                                                   {"fiyat yok", "بلا سعر"}}));
                test_destek::dile_gec(QStringLiteral("ar"));
                // Stops here if the switch did not take effect; the picture would otherwise be a
                // left-to-right page under the Arabic name.
                QVERIFY(ceviri::sagdan_sola_mi());
            }
            KasiyerAyarlari().fis_kagidi_yaz(QStringLiteral("A5"));
            KasiyerAyarlari().fis_basligi_yaz(true);
            SatisFisi fis(fis_gorunumu(), SIRKET, QStringLiteral("Ayşe Kasiyer"));
            if (dil == QLatin1String("ar"))
                QVERIFY(fis._html().contains(QStringLiteral("dir='rtl'")));
            const QString hedef = yol(QStringLiteral("resim_%1.pdf").arg(dil));
            fis._pdf_yaz(hedef);
            QVERIFY(calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                           QStringLiteral("-singlefile"), hedef,
                                                           test_destek::cikti_klasoru() + QStringLiteral("/fis_a5_") + dil})
                        .isEmpty());
            // An empty output alone does not prove that a picture was made, since calistir also
            // returns nothing when the tool cannot be started, so the file itself is looked for.
            QVERIFY(QFile::exists(test_destek::cikti_klasoru() + QStringLiteral("/fis_a5_") + dil + QStringLiteral(".png")));
        }
        // The loop ends in Arabic, and the language belongs to the whole program, so it is set
        // back for whatever runs next.
        test_destek::dile_gec(QStringLiteral("tr"));
    }
};

TARVELO_TEST_MAIN(SatisFisiTesti)
#include "tst_satis_fisi.moc"
