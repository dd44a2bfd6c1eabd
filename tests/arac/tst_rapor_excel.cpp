/*
 * Writes reports to .xlsx files through RaporCiktisi and checks what a spreadsheet reader finds in
 * them. A test builds a report, calls excel_yaz or the dialog path excel_olarak_kaydet, and reads
 * the file back through Python's openpyxl as JSON, so the writer is judged by an independent
 * reader. The first tests call the excel_yazici helpers for cell values and sheet names directly,
 * and the later ones fix the sheet layout row by row. Language, numeric locale and prepared dialog
 * answers are process-wide state, which the tests set before writing and put back for the tests
 * that follow.
 */
#include "ceviri.h"
#include "excel_yazici.h"
#include "ibare.h"
#include "kitap_denetimi.h"
#include "report_export.h"
#include "test_destek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtMath>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Reads a workbook back with a real reader and gives every sheet as JSON: its settings and
// each cell's value, type, number format, boldness, fill and alignment.
const char* OKUYUCU = R"PY(
import json, sys, zipfile
import openpyxl
yol = sys.argv[1]
kitap = openpyxl.load_workbook(yol)
sonuc = {"sayfalar": [], "xml": {}}
with zipfile.ZipFile(yol) as z:
    for ad in z.namelist():
        if ad.startswith("xl/worksheets/sheet"):
            sonuc["xml"][ad] = z.read(ad).decode("utf-8")
for s in kitap.worksheets:
    hucreler = {}
    for satir in s.iter_rows():
        for h in satir:
            if h.value is None and not h.has_style:
                continue
            deger = h.value
            if hasattr(deger, "isoformat"):
                deger = deger.isoformat()
            hucreler[h.coordinate] = {
                "deger": deger, "tur": h.data_type, "bicim": h.number_format,
                "kalin": bool(h.font.b), "zemin": (h.fill.fgColor.rgb if h.fill.fill_type == "solid" else None),
                "yatay": h.alignment.horizontal, "italik": bool(h.font.i),
                "alt": h.border.bottom.style, "ust": h.border.top.style,
            }
    sonuc["sayfalar"].append({
        "ad": s.title, "donuk": s.freeze_panes, "sagdan_sola": bool(s.sheet_view.rightToLeft), "suzgec": s.auto_filter.ref,
        "baslik_satirlari": s.print_title_rows, "yon": s.page_setup.orientation,
        "genislikler": {k: v.width for k, v in s.column_dimensions.items()},
        "en_alt": s.max_row, "hucreler": hucreler,
    })
print(json.dumps(sonuc))
)PY";

// Runs the reader script on one workbook and returns its JSON, or an empty object when Python
// fails, openpyxl is absent or the output does not parse. In those cases the script's error output
// goes to the test log, which is the place to look when a test fails on an empty workbook.
QJsonObject oku(const QString& yol)
{
    // The script is written once under the temporary root and reused by later calls, so every test
    // reads its workbook with the same code.
    const QString betik = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("okuyucu.py"));
    if (!QFileInfo::exists(betik)) {
        // The file object lives only in this block: leaving it closes the file and flushes the
        // script to disk before Python is started on it.
        QFile f(betik);
        f.open(QIODevice::WriteOnly);
        f.write(OKUYUCU);
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {betik, yol});
    p.waitForFinished(60000);
    // json.dumps escapes non-ASCII characters by default, so Turkish and Arabic texts arrive
    // intact whatever encoding Python picks for its output.
    const QByteArray cikti = p.readAllStandardOutput();
    const QJsonObject o = QJsonDocument::fromJson(cikti).object();
    if (o.isEmpty())
        qWarning().noquote() << QString::fromUtf8(p.readAllStandardError());
    return o;
}

// Sheets are counted from 0 in workbook order. An index past the end gives an empty object and not
// a crash, so a test that expects several sheets has to check their number or names as well.
QJsonObject sayfa(const QJsonObject& kitap, int i)
{
    return kitap.value(QStringLiteral("sayfalar")).toArray().at(i).toObject();
}

// The reader leaves out a cell that has neither a value nor a style, so an empty object here means
// that the cell is truly blank. A styled cell without a value does come back, with a null "deger".
QJsonObject hucre(const QJsonObject& s, const QString& adres)
{
    return s.value(QStringLiteral("hucreler")).toObject().value(adres).toObject();
}

// Names come back in tab order, so comparing the list checks the number of sheets, their order and
// their naming in one step.
QStringList sayfa_adlari(const QJsonObject& kitap)
{
    QStringList r;
    for (const QJsonValue& v : kitap.value(QStringLiteral("sayfalar")).toArray())
        r << v.toObject().value(QStringLiteral("ad")).toString();
    return r;
}

// The direction marks a display text may hold and a cell must not.
bool yon_isareti_mi(char16_t u)
{
    // The single marks are tested one by one. The first range covers the embeddings and overrides
    // with the mark that closes them, the second the isolates with theirs. All of them fit in one
    // UTF-16 unit, so testing a text unit by unit misses none.
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// "sheet!cell: text" for every text cell of the workbook that holds a direction mark.
QStringList isaretli_hucreler(const QJsonObject& kitap)
{
    // An empty list is the passing result. Otherwise each entry names the sheet and the cell, so
    // that the failure message leads straight to the text that kept its mark.
    QStringList r;
    for (const QJsonValue& sv : kitap.value(QStringLiteral("sayfalar")).toArray()) {
        const QJsonObject s = sv.toObject();
        const QJsonObject h = s.value(QStringLiteral("hucreler")).toObject();
        for (auto it = h.begin(); it != h.end(); ++it) {
            // For a number toString gives an empty string, so only texts are searched; dates
            // arrive as ISO text and hold no marks.
            const QString d = it.value().toObject().value(QStringLiteral("deger")).toString();
            if (std::any_of(d.begin(), d.end(), [](QChar c) { return yon_isareti_mi(c.unicode()); }))
                r << s.value(QStringLiteral("ad")).toString() + QLatin1Char('!') + it.key() + QStringLiteral(": ") + d;
        }
        // The sheet name is searched too, because it is made from a title that may hold the same
        // marks as a cell's text.
        const QString ad = s.value(QStringLiteral("ad")).toString();
        if (std::any_of(ad.begin(), ad.end(), [](QChar c) { return yon_isareti_mi(c.unicode()); }))
            r << QStringLiteral("sheet name: ") + ad;
    }
    return r;
}

// The report shared by the layout, saving and LibreOffice tests. Its rows mix good values with
// awkward ones: a day that does not exist, a number with leading zeros, a text that looks like a
// formula, control characters, a 16-digit number, a text of 40,000 characters, and a last row with
// one cell for four columns. ana_sayfa names cells by address, so adding a row or a line here
// moves the addresses it expects.
RaporCiktisi ornek()
{
    RaporCiktisi r(QStringLiteral("Satış / Rapor: 2025?"),
                   {QStringLiteral("Tarih"), QStringLiteral("Belge no"), QStringLiteral("Açıklama"), QStringLiteral("Tutar")},
                   {{QStringLiteral("04.10.2025"), QStringLiteral("0042"), QStringLiteral("=SUM(A1:A3)"), QStringLiteral("20.000")},
                    {QStringLiteral("31.02.2025"), QStringLiteral("12345"), QStringLiteral("Kasa\x01 fişi\x1f"), QStringLiteral("12.5")},
                    {QStringLiteral("5.1.2025"), QStringLiteral("1234567890123456"), QString(40000, QLatin1Char('x')), QStringLiteral("-")},
                    {QStringLiteral("01.01.2025")}},
                   QStringLiteral("Örnek Gıda Ltd."), QStringLiteral("Kapsam: Ekim 2025"));
    r.toplam = QStringList{QStringLiteral("Toplam"), QString(), QString(), QStringLiteral("1.234,56")};
    // The second pair has no value and the blocks and notes below hold empty strings. ana_sayfa
    // expects these to take no row: of the two pairs only "Şirket" appears, in row 7.
    r.ust_bilgiler = {{QStringLiteral("Şirket"), QStringLiteral("Merkez")}, {QStringLiteral("Boş"), QString()}};
    r.sol_blok = {QStringLiteral("Örnek Gıda Ltd."), QString(), QStringLiteral("Hal Caddesi 4")};
    r.sag_blok = {QStringLiteral("Müşteri A.Ş.")};
    r.ozet = {{QStringLiteral("Ara toplam"), QStringLiteral("1.000,00")}, {QStringLiteral("Genel toplam"), QStringLiteral("1.234,56")}};
    r.notlar = {QStringLiteral("Not bir"), QString()};
    return r;
}

// A report of `n` rows of eight columns, as the stock movements report has them.
RaporCiktisi hareket_raporu(int n)
{
    // Values repeat in cycles so that the rows differ without random data, and the last row can be
    // worked out from its index. The day runs from 01 to 28, padded to two digits, so each date
    // exists in March.
    QList<QStringList> satirlar;
    satirlar.reserve(n);
    for (int i = 0; i < n; ++i)
        satirlar << QStringList{QStringLiteral("%1.03.2026").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("Mal çıkışı"),
                                QStringLiteral("SF-%1").arg(2026000 + i), QStringLiteral("Akdeniz Meyve Pazarı %1").arg(i % 300),
                                QStringLiteral("P-%1").arg(i % 5000), QString::number(i % 40), QStringLiteral("1.2%1,5").arg(i % 100),
                                QStringLiteral("15.6%1,25").arg(i % 100)};
    return RaporCiktisi(QStringLiteral("Stok Hareketleri"),
                        {QStringLiteral("Tarih"), QStringLiteral("Tip"), QStringLiteral("Fiş no"), QStringLiteral("Cari"), QStringLiteral("Parti"),
                         QStringLiteral("Adet"), QStringLiteral("Net kg"), QStringLiteral("Tutar")},
                        satirlar, QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."));
}

// The most heap (bytes above what was held before) the workbook's write took, sampled
// every millisecond; 0 where the C library cannot tell.
qint64 yazim_bellegi(const RaporCiktisi& r, const QString& yol)
{
#if defined(__GLIBC__)
    // Memory in use is the sum of two figures: blocks handed out from the heap and blocks mapped
    // directly from the system. glibc serves large requests by mapping, so the first figure alone
    // would miss a big buffer.
    auto yigin = [] {
        const struct mallinfo2 m = mallinfo2();
        return qint64(m.uordblks) + qint64(m.hblkhd);
    };
    malloc_trim(0);
    // The baseline is taken after the report has been built, so the report's own rows are not
    // counted as memory used by the write.
    const qint64 once = yigin();
    std::atomic<bool> bitti{false};
    // The peak starts at the baseline, so the result cannot be negative even when the write ends
    // before the first sample.
    std::atomic<qint64> tepe{once};
    // Sampling needs a second thread because excel_yaz holds the calling one until the file is
    // finished. Only this thread stores to the peak while it runs, so the separate load and store
    // lose no update.
    std::thread izleyici([&] {
        while (!bitti.load()) {
            tepe.store(std::max(tepe.load(), yigin()));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    r.excel_yaz(yol);
    // The flag ends the loop and join waits for the last sample; only after that is the peak read
    // on this thread. One more reading is taken then, which also covers a write shorter than the
    // sampling interval.
    bitti.store(true);
    izleyici.join();
    return std::max(tepe.load(), yigin()) - once;
#else
    r.excel_yaz(yol);
    return 0;
#endif
}

} // namespace

// Qt Test runs initTestCase first and then the private slots in the order they are declared. A
// slot ending in _data fills a table, and the slot of the same name without the ending runs once
// for each row of it.
class RaporExcelTesti : public QObject
{
    Q_OBJECT
    QString klasor;
    // Gives a path inside the folder that initTestCase sets up, so it is of use only once that
    // slot has run.
    QString yol(const QString& ad) const { return QDir(klasor).filePath(ad); }

private Q_SLOTS:
    void initTestCase()
    {
        klasor = test_destek::gecici_kok() + QStringLiteral("/xlsx");
        QDir().mkpath(klasor);
    }
    // Runs after each test function and each data row, so dialog answers left over from one test
    // cannot reply to a dialog of the next.
    void cleanup() { test_destek::DiyalogCevaplayici::temizle(); }

    // Each row gives a raw text, the kind of cell it must become, and the expected number or text.
    // Whatever would lose something as a number or a date has to stay text, exactly as it was
    // written.
    void hucre_degeri_data()
    {
        QTest::addColumn<QString>("ham");
        QTest::addColumn<int>("tur");
        QTest::addColumn<double>("sayi");
        QTest::addColumn<QString>("metin");
        using excel_yazici::HucreDegeri;
        QTest::newRow("tarih") << "04.10.2025" << int(HucreDegeri::TARIH) << 0.0 << QString();
        QTest::newRow("kisa tarih") << " 5.1.2025 " << int(HucreDegeri::TARIH) << 0.0 << QString();
        // The text has the shape of a date, but February has no 31st day, so it must stay text and
        // not roll over into March.
        QTest::newRow("olmayan gun") << "31.02.2025" << int(HucreDegeri::METIN) << 0.0 << "31.02.2025";
        QTest::newRow("1900 oncesi") << "01.01.1899" << int(HucreDegeri::METIN) << 0.0 << "01.01.1899";
        QTest::newRow("tutar") << "1.234,56" << int(HucreDegeri::SAYI) << 1234.56 << QString();
        // A single dot is ambiguous: with three digits after it the dot groups thousands, so
        // "20.000" is twenty thousand, while the "12.5" of the next row has one digit after it and
        // is a decimal.
        QTest::newRow("binlik") << "20.000" << int(HucreDegeri::SAYI) << 20000.0 << QString();
        QTest::newRow("ondalik nokta") << "12.5" << int(HucreDegeri::SAYI) << 12.5 << QString();
        QTest::newRow("eksi") << "-1.250,50" << int(HucreDegeri::SAYI) << -1250.5 << QString();
        QTest::newRow("belge no") << "12345" << int(HucreDegeri::SAYI) << 12345.0 << QString();
        QTest::newRow("sifir") << "0" << int(HucreDegeri::SAYI) << 0.0 << QString();
        QTest::newRow("sifir virgul") << "0,50" << int(HucreDegeri::SAYI) << 0.5 << QString();
        // As a number "0042" would turn into 42 and lose its zeros, so it stays text. The zeros of
        // "0" and "0,50" above are no such padding, and those two do become numbers.
        QTest::newRow("bastaki sifir") << "0042" << int(HucreDegeri::METIN) << 0.0 << "0042";
        QTest::newRow("eksi bastaki sifir") << "-007" << int(HucreDegeri::METIN) << 0.0 << "-007";
        // Fifteen digits are the most a spreadsheet number keeps exactly. This row sits on the
        // limit and the next one, a digit longer, must stay text or its last digit would change.
        QTest::newRow("15 hane") << "123456789012345" << int(HucreDegeri::SAYI) << 123456789012345.0 << QString();
        QTest::newRow("16 hane") << "1234567890123456" << int(HucreDegeri::METIN) << 0.0 << "1234567890123456";
        QTest::newRow("tek eksi") << "-" << int(HucreDegeri::METIN) << 0.0 << "-";
        QTest::newRow("iso tarih") << "2025-09-26" << int(HucreDegeri::METIN) << 0.0 << "2025-09-26";
        QTest::newRow("formul") << "=SUM(A1)" << int(HucreDegeri::METIN) << 0.0 << "=SUM(A1)";
        QTest::newRow("birimli") << "12 kg" << int(HucreDegeri::METIN) << 0.0 << "12 kg";
        // XML 1.0 cannot hold these control characters, so they are dropped; tab and newline are
        // allowed and stay. The expected text is therefore "a", tab, "b", newline.
        QTest::newRow("denetim") << QStringLiteral("a\x01\x08\x0b\x0c\x0e\x1f\tb\n") << int(HucreDegeri::METIN) << 0.0 << "a\tb\n";
        QTest::newRow("bosluklu metin") << "  ad  " << int(HucreDegeri::METIN) << 0.0 << "  ad  ";
        // A value isolated for a right-to-left screen is still the number or the day it shows.
        QTest::newRow("yalitilmis eksi") << QStringLiteral("\u2066-1.250,50\u2069") << int(HucreDegeri::SAYI) << -1250.5 << QString();
        QTest::newRow("yonlu tarih") << QStringLiteral("\u200f\u206604.10.2025\u2069") << int(HucreDegeri::TARIH) << 0.0 << QString();
    }
    void hucre_degeri()
    {
        QFETCH(QString, ham);
        QFETCH(int, tur);
        QFETCH(double, sayi);
        QFETCH(QString, metin);
        const excel_yazici::HucreDegeri d = excel_yazici::hucre_degeri(ham);
        // The kind is compared first. After that only the field belonging to the kind counts: a
        // date row has no expected day here, and ana_sayfa checks the stored day through openpyxl.
        QCOMPARE(int(d.tur), tur);
        if (tur == excel_yazici::HucreDegeri::SAYI)
            QCOMPARE(d.sayi, sayi);
        if (tur == excel_yazici::HucreDegeri::METIN)
            QCOMPARE(d.metin, metin);
    }

    void uzun_metin_kesilir()
    {
        // The emoji takes two UTF-16 units and starts at the last place within the limit. A plain
        // cut at AZAMI_METIN would keep its first half only, so the whole pair has to go and the
        // text ends one unit short.
        const excel_yazici::HucreDegeri d = excel_yazici::hucre_degeri(QString(excel_yazici::AZAMI_METIN - 1, QLatin1Char('a')) + QStringLiteral("😀b"));
        QCOMPARE(d.metin.size(), excel_yazici::AZAMI_METIN - 1);   // never half a surrogate pair
        // A missing value gives an empty text, just as an empty string would.
        QCOMPARE(excel_yazici::hucre_degeri(std::nullopt).metin, QString());
    }

    void sekme_adi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("yasaklar") << "Satış / Rapor: 2025?" << "Satış Rapor 2025";
        QTest::newRow("koseli") << "[a]*b\\c" << "a b c";
        QTest::newRow("kesme") << "' Ad '" << "Ad";
        QTest::newRow("uzun") << QString(40, 'x') << QString(28, 'x');
        // Nothing is left of this name once the colons and spaces are gone, so the fallback given
        // as the third argument is used.
        QTest::newRow("bos") << " :: " << "Yedek";
        // Direction marks are removed, while the Arabic letters and the dash between the two parts
        // stay.
        QTest::newRow("yonlu") << QStringLiteral("Parti \u2066P-12\u2069 \u2014 \u2067\u0645\u062e\u0628\u0632\u2069") << QStringLiteral("Parti P-12 \u2014 \u0645\u062e\u0628\u0632");
    }
    void sekme_adi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(excel_yazici::_sekme_adi(ad, nullptr, QStringLiteral("Yedek")), beklenen);
    }

    // Fixes the layout of the main sheet from the letterhead down to the brand line. The optional
    // parts of the report take rows, so the addresses below hold only for the data in ornek.
    void ana_sayfa()
    {
        const QString p = yol(QStringLiteral("ana.xlsx"));
        ornek().excel_yaz(p);
        const QJsonObject k = oku(p);
        QVERIFY(!k.isEmpty());
        QCOMPARE(sayfa_adlari(k), QStringList{QStringLiteral("Satış Rapor 2025")});
        const QJsonObject s = sayfa(k, 0);
        // Letterhead rows 1-2 (empty lines dropped), empty row, title 4, subject 5, date 6,
        // one info row 7, empty row 8, header 9, body 10-13, total 14.
        QCOMPARE(hucre(s, "A1")["deger"].toString(), QStringLiteral("Örnek Gıda Ltd."));
        QVERIFY(hucre(s, "A1")["kalin"].toBool());
        QCOMPARE(hucre(s, "A2")["deger"].toString(), QStringLiteral("Hal Caddesi 4"));
        QCOMPARE(hucre(s, "D1")["deger"].toString(), QStringLiteral("Müşteri A.Ş."));
        QCOMPARE(hucre(s, "A4")["deger"].toString(), QStringLiteral("Satış / Rapor: 2025?"));
        QCOMPARE(hucre(s, "A5")["deger"].toString(), QStringLiteral("Örnek Gıda Ltd."));
        QCOMPARE(hucre(s, "A6")["deger"].toString(), QStringLiteral("Kapsam: Ekim 2025"));
        QCOMPARE(hucre(s, "A7")["deger"].toString(), QStringLiteral("Şirket"));
        QCOMPARE(hucre(s, "B7")["deger"].toString(), QStringLiteral("Merkez"));
        QVERIFY(hucre(s, "A8").isEmpty());
        QCOMPARE(hucre(s, "A9")["deger"].toString(), QStringLiteral("Tarih"));
        QVERIFY(hucre(s, "A9")["kalin"].toBool());
        QCOMPARE(hucre(s, "A9")["zemin"].toString(), QStringLiteral("FFECE9E1"));
        QCOMPARE(hucre(s, "A9")["yatay"].toString(), QStringLiteral("center"));
        QCOMPARE(hucre(s, "A9")["alt"].toString(), QStringLiteral("medium"));
        // The freeze point is the first cell that scrolls: A10 keeps rows 1 to 9 in view, from the
        // letterhead to the column headers.
        QCOMPARE(s["donuk"].toString(), QStringLiteral("A10"));
        // The filter covers the header and the four body rows but stops short of row 14, so
        // filtering or sorting leaves the total in its place.
        QCOMPARE(s["suzgec"].toString(), QStringLiteral("A9:D13"));
        // Row 9 repeats at the top of each printed page.
        QCOMPARE(s["baslik_satirlari"].toString(), QStringLiteral("$9:$9"));
        QCOMPARE(s["yon"].toString(), QStringLiteral("portrait"));

        // Typed cells.
        QCOMPARE(hucre(s, "A10")["deger"].toString(), QStringLiteral("2025-10-04T00:00:00"));
        QCOMPARE(hucre(s, "A10")["tur"].toString(), QStringLiteral("d"));
        QCOMPARE(hucre(s, "A10")["bicim"].toString(), QStringLiteral("DD.MM.YYYY"));
        QCOMPARE(hucre(s, "A10")["yatay"].toString(), QStringLiteral("right"));   // a column of dates
        QCOMPARE(hucre(s, "B10")["deger"].toString(), QStringLiteral("0042"));
        QCOMPARE(hucre(s, "B10")["tur"].toString(), QStringLiteral("s"));
        QCOMPARE(hucre(s, "C10")["deger"].toString(), QStringLiteral("=SUM(A1:A3)"));
        QCOMPARE(hucre(s, "C10")["tur"].toString(), QStringLiteral("s"));   // a text, not a formula
        QCOMPARE(hucre(s, "D10")["deger"].toDouble(), 20000.0);
        QCOMPARE(hucre(s, "D10")["bicim"].toString(), QStringLiteral("#,##0.00"));
        QCOMPARE(hucre(s, "A11")["deger"].toString(), QStringLiteral("31.02.2025"));
        QCOMPARE(hucre(s, "A11")["tur"].toString(), QStringLiteral("s"));
        QCOMPARE(hucre(s, "B11")["deger"].toDouble(), 12345.0);
        QCOMPARE(hucre(s, "B11")["tur"].toString(), QStringLiteral("n"));
        // Both control characters of the raw text are gone, and the space that followed the first
        // one is kept.
        QCOMPARE(hucre(s, "C11")["deger"].toString(), QStringLiteral("Kasa fişi"));
        QCOMPARE(hucre(s, "D11")["deger"].toDouble(), 12.5);
        QCOMPARE(hucre(s, "A12")["tur"].toString(), QStringLiteral("d"));
        QCOMPARE(hucre(s, "B12")["deger"].toString(), QStringLiteral("1234567890123456"));
        // The text of 40,000 characters is cut to 32,767, the most an Excel cell can hold.
        QCOMPARE(hucre(s, "C12")["deger"].toString().size(), 32767);
        QCOMPARE(hucre(s, "D12")["deger"].toString(), QStringLiteral("-"));
        QVERIFY(hucre(s, "A13")["alt"].toString() == QStringLiteral("thin"));
        // D13 has no value, because the last row of the report stops after its first cell. The
        // reader reports such a cell only if it has a style, so finding it at all shows that it
        // was written.
        QVERIFY(hucre(s, "D13").contains(QStringLiteral("alt")));   // missing cells still carry the rule
        // Total row: bold, fill, rules, typed.
        QCOMPARE(hucre(s, "D14")["deger"].toDouble(), 1234.56);
        QVERIFY(hucre(s, "D14")["kalin"].toBool());
        QCOMPARE(hucre(s, "D14")["zemin"].toString(), QStringLiteral("FFF0EEE7"));
        QCOMPARE(hucre(s, "D14")["ust"].toString(), QStringLiteral("medium"));
        QCOMPARE(hucre(s, "D14")["yatay"].toString(), QStringLiteral("right"));
        // One empty row after the total, then the summary: last pair bold over a rule.
        QVERIFY(hucre(s, "A15").isEmpty());
        QCOMPARE(hucre(s, "A16")["deger"].toString(), QStringLiteral("Ara toplam"));
        QCOMPARE(hucre(s, "B16")["deger"].toDouble(), 1000.0);
        QCOMPARE(hucre(s, "B17")["deger"].toDouble(), 1234.56);
        QVERIFY(hucre(s, "A17")["kalin"].toBool() && hucre(s, "B17")["kalin"].toBool());
        QCOMPARE(hucre(s, "B17")["ust"].toString(), QStringLiteral("medium"));
        QCOMPARE(hucre(s, "B16")["yatay"].toString(), QStringLiteral("right"));
        // Notes, disclaimers, brand.
        QCOMPARE(hucre(s, "A19")["deger"].toString(), QStringLiteral("Not bir"));
        QCOMPARE(hucre(s, "A21")["deger"].toString(), rapor_ibareleri().at(0));
        QVERIFY(hucre(s, "A21")["italik"].toBool());
        QCOMPARE(hucre(s, "A22")["deger"].toString(), rapor_ibareleri().at(1));
        QCOMPARE(hucre(s, "A23")["deger"].toString(), marka());
        QCOMPARE(s["en_alt"].toInt(), 23);
        // Widths: longest header or body text + 3, from 10 to 48 (the file holds Excel's
        // width with its cell padding, 0.71 more).
        const QJsonObject g = s["genislikler"].toObject();
        QCOMPARE(qFloor(g["A"].toDouble()), 13);   // "31.02.2025": 10 + 3
        QCOMPARE(qFloor(g["C"].toDouble()), 48);   // 32767 characters, cut to 48
        QCOMPARE(qFloor(g["D"].toDouble()), 10);   // "Tutar": 5 + 3, raised to 10; the total does not count
    }

    // Without a total the row it would take is left free, so the summary keeps its distance from
    // the body. In ana_sayfa the body ends at row 13 and the summary starts at 16; here the body
    // ends at 4 and the summary starts at 7, three rows on in both.
    void toplamsiz_ozet()
    {
        RaporCiktisi r(QStringLiteral("R"), {QStringLiteral("A")}, {{QStringLiteral("x")}});
        r.ozet = {{QStringLiteral("Toplam"), QStringLiteral("5")}};
        const QString p = yol(QStringLiteral("toplamsiz.xlsx"));
        r.excel_yaz(p);
        const QJsonObject s = sayfa(oku(p), 0);
        // Title 1, empty 2, header 3, body 4, empty 5 and 6, summary 7.
        QCOMPARE(hucre(s, "A3")["deger"].toString(), QStringLiteral("A"));
        QCOMPARE(hucre(s, "A7")["deger"].toString(), QStringLiteral("Toplam"));
        QCOMPARE(hucre(s, "B7")["deger"].toDouble(), 5.0);
    }

    // Sections go to sheets of their own after the main one, and the five given here cover the
    // naming rules and the case that yields no sheet.
    void bolumler()
    {
        // Seven columns turn the page to landscape, while the first section, with six, stays
        // portrait. The two counts sit on either side of the border between them.
        RaporCiktisi r(QStringLiteral("Rapor"), QStringList(7, QStringLiteral("k")), {QStringList(7, QStringLiteral("1"))});
        const QString uzun = QStringLiteral("Ödemeler ve tahsilatlar listesi 2025");
        r.bolumler = {RaporBolumu{uzun, QStringList(6, QStringLiteral("b")), {QStringList{QStringLiteral("04.10.2025")}}, QStringList{QStringLiteral("T")}, {}},
                      RaporBolumu{uzun, {QStringLiteral("b")}, {}, std::nullopt, {}},
                      RaporBolumu{QStringLiteral("Kolonsuz"), {}, {{QStringLiteral("x")}}, std::nullopt, {}},
                      RaporBolumu{QString(), {QStringLiteral("c")}, {{QStringLiteral("y")}}, std::nullopt, {0}},
                      RaporBolumu{QStringLiteral("rapor"), {QStringLiteral("d")}, {}, std::nullopt, {}}};
        const QString p = yol(QStringLiteral("bolumler.xlsx"));
        r.excel_yaz(p);
        const QJsonObject k = oku(p);
        // Five sections give four sheets, as "Kolonsuz" has no columns and is left out. The
        // repeated title is cut to 25 characters to make room for " 2", the section without a
        // title is called "Bölüm", and "rapor" gets a number because Excel treats names that
        // differ only in case as the same.
        QCOMPARE(sayfa_adlari(k), (QStringList{"Rapor", uzun.left(28).trimmed(), uzun.left(25) + QStringLiteral(" 2"), "Bölüm", "rapor 2"}));
        QCOMPARE(sayfa(k, 0)["yon"].toString(), QStringLiteral("landscape"));
        const QJsonObject b = sayfa(k, 1);
        QCOMPARE(b["yon"].toString(), QStringLiteral("portrait"));
        QCOMPARE(hucre(b, "A1")["deger"].toString(), uzun);
        QCOMPARE(hucre(b, "A3")["deger"].toString(), QStringLiteral("b"));
        QCOMPARE(hucre(b, "A4")["tur"].toString(), QStringLiteral("d"));
        QCOMPARE(hucre(b, "A5")["deger"].toString(), QStringLiteral("T"));
        QCOMPARE(b["donuk"].toString(), QStringLiteral("A4"));
        // Unlike the main sheet, a section has no filter and repeats no header row in print.
        // isNull is true only for a key that is present and null, so a key missing from the
        // reader's output would fail here and not pass unnoticed.
        QVERIFY(b["suzgec"].isNull());
        QVERIFY(b["baslik_satirlari"].isNull());
        // Title in row 1, an empty row 2 and the header in row 3: a section without rows still
        // gets its sheet.
        QCOMPARE(sayfa(k, 2)["en_alt"].toInt(), 3);   // header only
        const QJsonObject basliksiz = sayfa(k, 3);
        // With no title the two rows above the header fall away, so the header moves up to row 1
        // and the freeze point to A2.
        QCOMPARE(hucre(basliksiz, "A1")["deger"].toString(), QStringLiteral("c"));
        QCOMPARE(basliksiz["donuk"].toString(), QStringLiteral("A2"));
        QCOMPARE(basliksiz["en_alt"].toInt(), 2);
    }

    // A workbook made in a right-to-left language has right-to-left sheets, the main one and
    // every section's; in any language its cells hold the plain texts, without the marks
    // that order a display text on screen (filled sentences, texts marked by hand).
    void yon_ve_isaretsiz_hucreler_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<bool>("sagdan_sola");
        QTest::newRow("ar") << QStringLiteral("ar") << true;
        QTest::newRow("tr") << QStringLiteral("tr") << false;
        QTest::newRow("en") << QStringLiteral("en") << false;
    }
    void yon_ve_isaretsiz_hucreler()
    {
        QFETCH(QString, dil);
        QFETCH(bool, sagdan_sola);
        // The source language needs no dictionary. For the others one is set up with this single
        // sentence, Arabic or English, and it has to exist before the language is loaded below.
        if (dil != KAYNAK_DIL)
            QVERIFY(test_destek::sozluk_kur(dil, QJsonObject{{"_surum", "0.4.42"},
                                                             {"Müşteri: {d1}", dil == u"ar" ? "العميل: {d1}" : "Customer: {d1}"}}));
        ceviri::yukle(dil);
        const QString rlm(QChar(0x200F)), alm(QChar(0x061C)), rle(QChar(0x202B)), pdf(QChar(0x202C));
        const QString lri(QChar(0x2066)), pdi(QChar(0x2069)), lrm(QChar(0x200E));
        // The sentence and the value are the same in both lines. This form with the values as
        // second argument is what goes into the report, and the text filled by doldur is what the
        // cells must hold. Both are made while the tested language is loaded, as the sentence
        // itself is translated.
        const QString musteri = C("Müşteri: {d1}", {{"d1", QStringLiteral("Kaya Gıda Ltd. 2")}});
        const QString duz = doldur(C("Müşteri: {d1}"), {{"d1", QStringLiteral("Kaya Gıda Ltd. 2")}});
        // Marks are put into every kind of field: title, header, date, amount, subject and date
        // line, and further down the total, info, blocks, summary, notes and a section. The amount
        // -3,00 carries its marks as invisible characters inside the literal, so take care when
        // editing or retyping that line.
        RaporCiktisi r(rlm + QStringLiteral("مبيعات ") + lri + QStringLiteral("2025") + pdi,
                       {rlm + QStringLiteral("التاريخ"), QStringLiteral("Cari"), QStringLiteral("Tutar")},
                       {{lri + QStringLiteral("04.10.2025") + pdi, musteri, lri + QStringLiteral("1.250,50") + pdi},
                        {QStringLiteral("05.10.2025"), rle + QStringLiteral("مخبز") + pdf + alm, QStringLiteral("⁧-3,00⁩")}},
                       musteri, lrm + QStringLiteral("04.10.2025"));
        r.toplam = QStringList{rlm + QStringLiteral("المجموع"), QString(), lri + QStringLiteral("1.247,50") + pdi};
        r.ust_bilgiler = {{rlm + QStringLiteral("الفلتر"), musteri}};
        r.sol_blok = {musteri};
        // This literal also has an invisible mark before and after the word; the cell D1 must hold
        // the word alone.
        r.sag_blok = {QStringLiteral("‮Kaya‬")};
        r.ozet = {{musteri, lri + QStringLiteral("1.247,50") + pdi}};
        r.notlar = {musteri};
        r.bolumler = {RaporBolumu{musteri, {rlm + QStringLiteral("الصنف"), QStringLiteral("kg")},
                                  {{musteri, lri + QStringLiteral("12,5") + pdi}}, QStringList{musteri, QString()}, {}}};
        const QString p = yol(QStringLiteral("yon_%1.xlsx").arg(dil));
        r.excel_yaz(p);
        // The file is already written, so the source language can return now. Doing it ahead of
        // the checks means a failing one does not leave the tested language loaded for later
        // tests.
        ceviri::yukle(KAYNAK_DIL);
        const QJsonObject k = oku(p);
        QVERIFY(!k.isEmpty());
        // The number of sheets is fixed first: a missing sheet reads as an empty object, whose
        // direction counts as left to right, and in Turkish and English it would slip through the
        // loop below.
        QCOMPARE(k.value("sayfalar").toArray().size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(sayfa(k, i)["sagdan_sola"].toBool(), sagdan_sola);
        const QStringList isaretli = isaretli_hucreler(k);
        QVERIFY2(isaretli.isEmpty(), qPrintable(isaretli.join(QStringLiteral("\n"))));
        // The plain texts, the typed cells still typed.
        const QJsonObject s = sayfa(k, 0);
        // Letterhead 1, empty 2, title 3, subject 4, date 5, info 6, empty 7, header 8,
        // body 9-10, total 11.
        QCOMPARE(hucre(s, "A1")["deger"].toString(), duz);
        QCOMPARE(hucre(s, "D1")["deger"].toString(), QStringLiteral("Kaya"));
        QCOMPARE(hucre(s, "A3")["deger"].toString(), QStringLiteral("مبيعات 2025"));
        QCOMPARE(hucre(s, "A4")["deger"].toString(), duz);
        QCOMPARE(hucre(s, "A5")["deger"].toString(), QStringLiteral("04.10.2025"));
        QCOMPARE(hucre(s, "B6")["deger"].toString(), duz);
        QCOMPARE(hucre(s, "A8")["deger"].toString(), QStringLiteral("التاريخ"));
        QCOMPARE(hucre(s, "A9")["tur"].toString(), QStringLiteral("d"));
        QCOMPARE(hucre(s, "B9")["deger"].toString(), duz);
        // The marks stood around the amount in the raw text, and it still has to arrive as the
        // number 1250.5 and not as text.
        QCOMPARE(hucre(s, "C9")["deger"].toDouble(), 1250.5);
        QCOMPARE(hucre(s, "B10")["deger"].toString(), QStringLiteral("مخبز"));
        QCOMPARE(hucre(s, "C10")["deger"].toDouble(), -3.0);
        QCOMPARE(hucre(s, "A11")["deger"].toString(), QStringLiteral("المجموع"));
        // The expected name goes through the same cleaning as the writer's, because the sentence
        // holds a colon, which a sheet name may not.
        QCOMPARE(sayfa(k, 1)["ad"].toString(), excel_yazici::_sekme_adi(duz, nullptr, QString()));
        QCOMPARE(hucre(sayfa(k, 1), "A1")["deger"].toString(), duz);
    }

    // Opened in a spreadsheet program every text of a report reads whole, in either
    // direction: the texts without a column alignment start at the sheet's start side (a
    // left-to-right text in a right-to-left sheet ran off its edge at column A, an Arabic
    // one in a left-to-right sheet off the other edge), and a text stopped by a filled
    // neighbour has the room it needs: the info and summary labels beside their values,
    // the letterhead's start block beside the end block, a long body text beside the next
    // column, a right-aligned text in a column of amounts.
    void okunur_metinler_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    // The data is picked to crowd the cells: labels longer than their column with a value beside
    // them, a long letterhead line next to the end block, an Arabic product name in both sheet
    // directions, and texts standing in columns of numbers.
    void okunur_metinler()
    {
        QFETCH(QString, dil);
        ceviri::yukle(dil);
        const bool rtl = dil == u"ar";
        const QString uzun = QStringLiteral("Domates Salkım Yerli Birinci Sınıf Kırmızı Seçme Kasalı Ürün Partisi");
        RaporCiktisi r(QStringLiteral("Parti P-12 — Parti Raporu"), {QStringLiteral("Sıra"), QStringLiteral("Ürün"), QStringLiteral("Tutar")},
                       {{QStringLiteral("1"), uzun, QStringLiteral("1.250,50")},
                        {QStringLiteral("2"), QStringLiteral("مخبز الأمل للخضار والفواكه الطازجة"), QStringLiteral("-")},
                        {QStringLiteral("3"), QStringLiteral("Biber"), QStringLiteral("20")}},
                       QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."), QStringLiteral("Fiş tarihi: 18.03.2026"));
        r.toplam = QStringList{QStringLiteral("TOPLAM"), QString(), QStringLiteral("1.270,50")};
        r.ust_bilgiler = {{QStringLiteral("Gerçekleşen kâr/zarar"), QStringLiteral("1.250,50 TRY")},
                          {QStringLiteral("Satılan"), QStringLiteral("120,5 kg / 1.054,38 TRY")}};
        r.sol_blok = {QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."), QStringLiteral("Antalya Toptancı Hali, C Blok No: 42, Kepez")};
        r.sag_blok = {QStringLiteral("Kaya Gıda Ltd."), QStringLiteral("Vergi no: 1234567890")};
        r.ozet = {{QStringLiteral("Ara toplam"), QStringLiteral("1.000,00")}, {QStringLiteral("Genel toplam (vergiler dahil)"), QStringLiteral("bekliyor")}};
        r.notlar = {QStringLiteral("Para birimi: TRY")};
        r.bolumler = {RaporBolumu{QStringLiteral("Bu partiden yapılan satışlar ve tahsilatlar"), {QStringLiteral("Fiş"), QStringLiteral("Müşteri"), QStringLiteral("kg")},
                                  {{QStringLiteral("S-1"), QStringLiteral("Akdeniz Meyve Pazarı Ltd. Şti. Antalya Şubesi"), QStringLiteral("12,5")}},
                                  QStringList{QStringLiteral("GÜN TOPLAMI VE DEVİR"), QString(), QStringLiteral("12,5")}, {}}};
        // The workbook goes to the output folder and not to the folder of this class, and its name
        // holds the language, so the two runs do not overwrite each other.
        const QString p = test_destek::cikti_klasoru() + QStringLiteral("/okunur_rapor_%1.xlsx").arg(dil);
        r.excel_yaz(p);
        ceviri::yukle(KAYNAK_DIL);

        const QJsonObject k = kitap_denetimi::oku(p);
        QVERIFY(!k.isEmpty());
        const QStringList okunmayan = kitap_denetimi::okunmayanlar(k);
        QVERIFY2(okunmayan.isEmpty(), qPrintable(okunmayan.join(QLatin1Char('\n'))));
        // Every text cell at the start side, but the centred headers and the texts of the
        // right-aligned column of amounts (absolute sides, as the PDF's).
        const QString bas = rtl ? QStringLiteral("right") : QStringLiteral("left");
        const QString son = rtl ? QStringLiteral("left") : QStringLiteral("right");
        for (int i = 0; i < 2; ++i) {
            const QJsonObject s = kitap_denetimi::sayfa(k, i);
            QCOMPARE(s.value("sagdan_sola").toBool(), rtl);
            const QJsonObject yanlar = s.value("yanlar").toObject();
            QStringList baska;
            for (auto it = yanlar.begin(); it != yanlar.end(); ++it)
                if (it.value().toString() != bas && it.value().toString() != QLatin1String("center"))
                    baska << it.key() + QLatin1Char('=') + it.value().toString();
            // Main sheet: letterhead 1-2, empty 3, title 4, subject 5, date 6, info 7-8,
            // empty 9, header 10, body 11-13 ("-" in C12), total 14 ("TOPLAM" in the
            // column of numbers A), empty 15, summary 16-17 (the text value in B17).
            const QStringList beklenen = i == 0 && !rtl ? QStringList{"A14=right", "B17=right", "C12=right"} : QStringList{};
            baska.sort();
            QCOMPARE(baska.join(QLatin1Char(' ')), beklenen.join(QLatin1Char(' ')));
            QCOMPARE(yanlar.value("A1").toString(), bas);
        }
        QCOMPARE(kitap_denetimi::sayfa(k, 0).value("yanlar").toObject().value("A10").toString(), QStringLiteral("center"));
        // Each sheet prints one page wide: a page break between columns cut the letterhead,
        // the title and the disclaimers that run on over the following columns.
        for (int i = 0; i < 2; ++i) {
            const QJsonObject s = kitap_denetimi::sayfa(k, i);
            QVERIFY(s.value("sayfaya_sigdir").toBool());
            // The fallback values differ on purpose. A missing width counts as 1, which is also
            // the default of the file format, while a missing height becomes -1 and fails. A
            // height of 0 sets no limit, so a long report may run over as many pages as it needs.
            QCOMPARE(s.value("sayfa_genisligi").toInt(1), 1);
            QCOMPARE(s.value("sayfa_yuksekligi").toInt(-1), 0);
        }

        // Where LibreOffice is installed, every Latin text of the sheets is whole in its PDF.
        const QString pdf = kitap_denetimi::libreoffice_pdf(p, test_destek::cikti_klasoru());
        // Without LibreOffice the test ends here as passed, since the checks above have already
        // run in full.
        if (pdf.isEmpty()) {
            qInfo("LibreOffice is not installed here; the workbook was checked as openpyxl reads it");
            return;
        }
        QProcess t;
        t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(t.waitForFinished(60000));
        // All white space is removed here and from each expected text, because -layout pads
        // columns with spaces and a long text may break over lines. A text cut off at a cell's
        // edge still fails, as its last letters would be missing.
        const QString metin = QString::fromUtf8(t.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s+")));
        for (const QString& parca : {QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."), QStringLiteral("Antalya Toptancı Hali, C Blok No: 42, Kepez"),
                                     QStringLiteral("Gerçekleşen kâr/zarar"), QStringLiteral("Genel toplam (vergiler dahil)"),
                                     QStringLiteral("Akdeniz Meyve Pazarı Ltd. Şti. Antalya Şubesi"), QStringLiteral("GÜN TOPLAMI VE DEVİR"), marka()})
            QVERIFY2(metin.contains(QString(parca).remove(QRegularExpression(QStringLiteral("\\s+")))), qPrintable(parca));
    }

    // Qt sets LC_NUMERIC from the system; under a Turkish locale printf writes "1234,56".
    void turkce_yerelde_sayilar()
    {
        // The locale is built in the temporary folder, so the test does not depend on Turkish
        // being installed on the machine.
        const QString yerel = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("yerel"));
        QDir().mkpath(yerel);
        QProcess uret;
        uret.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("tr_TR"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                                 QDir(yerel).filePath(QStringLiteral("tr_TR.UTF-8"))});
        QVERIFY(uret.waitForFinished(60000));
        // LOCPATH tells glibc where to look for locales and has to be set before setlocale asks
        // for this one.
        qputenv("LOCPATH", QFile::encodeName(yerel));
        // This is the real check that localedef worked: the wait above only shows that the program
        // ran to its end.
        QVERIFY2(std::setlocale(LC_NUMERIC, "tr_TR.UTF-8"), "the Turkish locale could not be made (package locales)");
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", 1234.56);
        QCOMPARE(QByteArray(b), QByteArray("1234,56"));   // the trap is armed
        const QString p = yol(QStringLiteral("yerel.xlsx"));
        // One grouped amount and one plain decimal, both with a comma in the report, must be
        // stored with a dot in the file whatever the locale says.
        RaporCiktisi r(QStringLiteral("R"), {QStringLiteral("Tutar")}, {{QStringLiteral("1.234,56")}, {QStringLiteral("0,5")}});
        r.excel_yaz(p);
        std::snprintf(b, sizeof b, "%.2f", 1234.56);
        QCOMPARE(QByteArray(b), QByteArray("1234,56"));   // the process locale is left as it was
        std::setlocale(LC_NUMERIC, "C");
        qunsetenv("LOCPATH");
        const QJsonObject k = oku(p);
        // The raw XML is read because the file format demands a dot in <v>, whichever way the
        // reader would treat a comma. Title 1, empty row 2 and header 3 put the two amounts in A4
        // and A5.
        const QString xml = k["xml"].toObject()["xl/worksheets/sheet1.xml"].toString();
        QVERIFY2(xml.contains(QStringLiteral("<v>1234.56</v>")), qPrintable(xml.left(1500)));
        QVERIFY(!xml.contains(QStringLiteral("1234,56")));
        QCOMPARE(hucre(sayfa(k, 0), "A5")["deger"].toDouble(), 0.5);
    }

    // Goes through the dialog path with an empty report, a good save, a cancelled file dialog and
    // a folder that cannot be written to.
    void kaydetme()
    {
        using test_destek::DiyalogCevaplayici;
        QWidget ebeveyn;
        // Empty report: refused, no file.
        RaporCiktisi bos(QStringLiteral("Boş"), {QStringLiteral("A")}, {});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        bos.excel_olarak_kaydet(&ebeveyn);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Boş rapor", "Aktarılacak satır yok."}));
        // The direct call refuses an empty report as well, but by an exception, while the dialog
        // path turns the refusal into a message box.
        QVERIFY_THROWS_EXCEPTION(KayitHatasi, bos.excel_yaz(yol(QStringLiteral("bos.xlsx"))));
        QVERIFY(!QFileInfo::exists(yol(QStringLiteral("bos.xlsx"))));
        DiyalogCevaplayici::temizle();

        const QString hedef = yol(QStringLiteral("akis/rapor.xlsx"));
        // The subfolder is used by this test alone, which lets the last check expect exactly one
        // file in it.
        QDir().mkpath(QFileInfo(hedef).path());
        // Both answers are set before the call, because the dialogs open and close inside
        // excel_olarak_kaydet and the test has no chance to reply in between.
        DiyalogCevaplayici::dosya_secimi(hedef);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        ornek().excel_olarak_kaydet(&ebeveyn);
        // Each dialog adds two entries, its title and its text; the file dialog has no text, so
        // its second entry is empty.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Excel'e aktar", QString(), "Kaydedildi", QStringLiteral("Excel dosyası oluşturuldu:\n") + hedef}));
        QCOMPARE(sayfa_adlari(oku(hedef)), QStringList{QStringLiteral("Satış Rapor 2025")});
        DiyalogCevaplayici::temizle();

        // Cancelled file dialog: nothing.
        DiyalogCevaplayici::dosya_secimi(QString());
        ornek().excel_olarak_kaydet(&ebeveyn);
        // Two entries mean that only the file dialog was seen: after a cancel no message box may
        // follow.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);
        DiyalogCevaplayici::temizle();

        // A folder without write permission (also for root): the reason, no file.
        const QString kapali = QStringLiteral("/sys/tarvelo-rapor.xlsx");
        DiyalogCevaplayici::dosya_secimi(kapali);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        ornek().excel_olarak_kaydet(&ebeveyn);
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        // Entries 0 and 1 belong to the file dialog, so the title of the message box is entry 2
        // and its text entry 3.
        QCOMPARE(g.value(2), QStringLiteral("Kaydedilemedi"));
        QVERIFY2(g.value(3).contains(kapali) && g.value(3).contains(QStringLiteral("Permission denied")), qPrintable(g.value(3)));
        QVERIFY(!QFileInfo::exists(kapali));
        // Saving over an older file replaces it whole; the folder holds no leftovers.
        ornek().excel_yaz(hedef);
        QCOMPARE(QDir(QFileInfo(hedef).path()).entryList(QDir::Files), QStringList{QStringLiteral("rapor.xlsx")});
    }

    // The workbook's cells go to the file row after row: eight times the rows take hardly
    // more memory than the report itself holds. Every cell kept until the save took about
    // 3 KB a row, 1.8 GB for the 460,000 rows of three years' stock movements.
    void bellek_satirla_buyumez()
    {
        // Both reports are built before either write is measured, so their rows belong to the
        // baseline of both measurements.
        const RaporCiktisi kucuk = hareket_raporu(2000);
        const RaporCiktisi buyuk = hareket_raporu(16000);
        const QString a = yol(QStringLiteral("bellek_2000.xlsx")), b = yol(QStringLiteral("bellek_16000.xlsx"));
        const qint64 ka = yazim_bellegi(kucuk, a);
        const qint64 kb = yazim_bellegi(buyuk, b);
        const QString ozet = QStringLiteral("2000 rows: %1 KB; 16000 rows: %2 KB").arg(ka / 1024).arg(kb / 1024);
        qInfo().noquote() << ozet;
#if defined(__GLIBC__)
        // Taking the difference cancels the fixed cost of a write, and 14000 is the number of
        // extra rows. Under 256 bytes a row allows about 3.5 MB in all, whereas 3 KB a row would
        // come to some 42 MB and fail clearly.
        QVERIFY2((kb - ka) / 14000 < 256, qPrintable(ozet));
#endif
        // All of it is there: the last row, typed, and the columns' widths.
        QProcess p;
        // read_only makes openpyxl go through the rows as a stream and not load the whole sheet.
        // The last body row is 16004: title 1, subject 2, an empty row 3 and header 4, followed by
        // 16,000 rows.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import openpyxl, sys\n"
                                "s = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]\n"
                                "son = [c for c in s.iter_rows(min_row=16004, max_row=16004, values_only=True)][0]\n"
                                "print(s.max_row, son[2], son[5], son[7])\n"),
                 b});
        QVERIFY(p.waitForFinished(120000));
        const QString cikti = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        // The last row has index 15999: 2026000 + 15999 gives SF-2041999, 15999 % 40 gives 39, and
        // 15999 % 100 gives 99, which makes the amount "15.699,25", stored as 15699.25. The dot in
        // the output shows that it was read as a number and not as text.
        QVERIFY2(cikti.startsWith(QStringLiteral("160")) && cikti.contains(QStringLiteral("SF-2041999 39 15699.25")),
                 qPrintable(cikti + QString::fromUtf8(p.readAllStandardError())));
    }

    // Opens the shared sample in a second, unrelated program, which shows that the file is
    // accepted by more than the Python reader.
    void libreoffice_acar()
    {
        const QString lo = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
        if (lo.isEmpty())
            QSKIP("LibreOffice is not installed; the openpyxl checks stand alone");
        const QString p = yol(QStringLiteral("lo.xlsx"));
        ornek().excel_yaz(p);
        QProcess c;
        c.start(lo, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), klasor, p});
        QVERIFY(c.waitForFinished(180000));
        // The converter names its output after the input, so lo.xlsx must give lo.pdf in the same
        // folder; the existence of that file is the proof that the workbook opened.
        QVERIFY(QFileInfo::exists(yol(QStringLiteral("lo.pdf"))));
    }
};

// The test class is defined in a .cpp file, so the code that moc generates for it has to be
// included after the class, as the next line does; without it the Q_OBJECT parts would not link.
TARVELO_TEST_MAIN(RaporExcelTesti)
#include "tst_rapor_excel.moc"
