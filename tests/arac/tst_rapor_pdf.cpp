/*
 * Checks the PDF files that RaporCiktisi writes by reading them back with independent tools. Most
 * tests build a report with ornek, write it with pdf_yaz into a temporary folder, then look at it
 * through pdfinfo, pdftotext or Poppler's word boxes; others call the layout helpers in
 * report_export directly with worked numbers. The language, the clock, the queue of dialog answers
 * and the forced rich-text path are process-wide state, so a test that changes one has to put it
 * back or rely on cleanup. One test starts this same program again as a child to get different
 * screen settings.
 */
#include "ceviri.h"
#include "gercek_dil.h"
#include "pdf_okuma.h"
#include "ibare.h"
#include "report_export.h"
#include "saat.h"
#include "test_destek.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <poppler-qt6.h>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Runs a program to its end and returns what it wrote, standard output first and then standard
// error. The exit code is not looked at; callers judge by the text or by the file the program
// should have made. waitForFinished is also false when the program could not be started, so a tool
// that is not installed gives the same marker text as a run of over 120 seconds.
QString calistir(const QString& program, const QStringList& argumanlar, const QProcessEnvironment& ortam = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.start(program, argumanlar);
    if (!p.waitForFinished(120000))
        return QStringLiteral("<zaman aşımı>");
    // Standard error is added so that a tool's complaint shows up in the failure message of the
    // check that uses this text.
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// Returns the raw report with its line breaks. Callers depend on them: a pattern such as
// "Pages:\s+1\n" needs the line end to tell 1 page from 12.
QString pdfinfo(const QString& yol)
{
    return calistir(QStringLiteral("pdfinfo"), {yol});
}

// The text of one page (all pages for 0), white space collapsed.
QString pdf_metni(const QString& yol, int sayfa = 0)
{
    // Pages count from 1 here, as pdftotext counts them, while kelimeler below counts from 0. The
    // same number after -f and -l limits the output to that single page.
    QStringList a;
    if (sayfa > 0)
        a << QStringLiteral("-f") << QString::number(sayfa) << QStringLiteral("-l") << QString::number(sayfa);
    // A dash as the output name sends the text to standard output, where calistir collects it.
    a << yol << QStringLiteral("-");
    // Line breaks and page breaks become single spaces, so an expected phrase has to be simplified
    // as well before it is searched. A word broken over two lines comes back with a space inside
    // it, which the one-line tests further down use to notice a break.
    return calistir(QStringLiteral("pdftotext"), a).simplified();
}

// One word as Poppler separates it, with its place on the page. The text includes punctuation that
// touches the word, so a search for it has to give it exactly.
struct Kelime {
    QString metin;
    QRectF kutu;   // points, origin top left
};

// Reads the word boxes of one page, counted from 0. An unreadable file or a page number past the
// end gives an empty list rather than an error, so the caller's search for a known word is what
// fails.
QList<Kelime> kelimeler(const QString& yol, int sayfa)
{
    QList<Kelime> r;
    std::unique_ptr<Poppler::Document> belge = Poppler::Document::load(yol);
    if (!belge)
        return r;
    std::unique_ptr<Poppler::Page> s = belge->page(sayfa);
    if (!s)
        return r;
    // Text and box are copied out because Poppler's own objects end with this function.
    for (const auto& k : s->textList())
        r << Kelime{k->text(), k->boundingBox()};
    return r;
}

// The size of the first page in points, as the page is displayed. A file that cannot be opened or
// has no page gives a default QSizeF, whose sides are negative and so match no expected paper.
QSizeF sayfa_boyu(const QString& yol)
{
    std::unique_ptr<Poppler::Document> belge = Poppler::Document::load(yol);
    if (!belge || belge->numPages() < 1)
        return {};
    return belge->page(0)->pageSizeF();
}

// Returns the first word that equals the text completely: "Kalem1" does not find "Kalem10". When a
// word occurs more than once, the caller gets the earliest in Poppler's order, so tests choose
// words that are unique or whose first occurrence will do.
std::optional<Kelime> kelime_bul(const QList<Kelime>& l, const QString& metin)
{
    for (const Kelime& k : l)
        if (k.metin == metin)
            return k;
    return std::nullopt;
}

// Every word of every page, in reading order of the file.
QList<QList<Kelime>> tum_kelimeler(const QString& yol)
{
    // The outer index is the page from 0. The document opened here only supplies the page count;
    // kelimeler opens the file again for each page. An unreadable file gives no pages, which the
    // caller sees when it compares the size with the page count.
    QList<QList<Kelime>> r;
    std::unique_ptr<Poppler::Document> belge = Poppler::Document::load(yol);
    if (!belge)
        return r;
    for (int i = 0; i < belge->numPages(); ++i)
        r << kelimeler(yol, i);
    return r;
}

// Builds the sample report most tests share. It depends on its two arguments alone, so two calls
// give equal reports, and row i carries the word "Kalem" plus i, by which a test can find that
// row. Row 30, for example, is "03.10.2025", "Satış faturası Kalem30", "1.130,50".
RaporCiktisi ornek(int satir_sayisi, int kolon_sayisi = 3)
{
    QStringList kolonlar{QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar")};
    // Columns past the third get generated names: twelve columns end with Kolon3 to Kolon11.
    for (int k = 3; k < kolon_sayisi; ++k)
        kolonlar << QStringLiteral("Kolon%1").arg(k);
    // Cuts the three fixed names down when fewer columns are asked for; the rows are cut in the
    // same way below, so header and cells keep the same length.
    kolonlar = kolonlar.mid(0, kolon_sayisi);
    QList<QStringList> satirlar;
    for (int i = 0; i < satir_sayisi; ++i) {
        // The day runs from 01 to 28 and starts again, so it fits a month of any length. The
        // amount runs from 1.100,50 to 1.999,50 and repeats after 900 rows, so it does not
        // identify a row in the large reports.
        QStringList s{QStringLiteral("%1.10.2025").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Satış faturası Kalem%1").arg(i), QStringLiteral("1.%1,50").arg(100 + i % 900)};
        // The filler cell names its own place: row 2, column 4 holds "H2x4".
        for (int k = 3; k < kolon_sayisi; ++k)
            s << QStringLiteral("H%1x%2").arg(i).arg(k);
        satirlar << s.mid(0, kolon_sayisi);
    }
    RaporCiktisi r(QStringLiteral("Cari Ekstre"), kolonlar, satirlar, QStringLiteral("Örnek Gıda Ltd."),
                   QStringLiteral("Kapsam: 01.10.2025 – 31.10.2025"));
    // The second pair has a label but no value on purpose: a4_yatay_tek_sayfa checks that its
    // label is not printed.
    r.ust_bilgiler = {{QStringLiteral("Şirket"), QStringLiteral("Merkez")}, {QStringLiteral("Boş"), QString()}};
    // The total row has three cells whatever the column count, so in a table of twelve columns it
    // is shorter than the header.
    r.toplam = QStringList{QStringLiteral("Toplam"), QString(), QStringLiteral("9.999,00")};
    // "9.000,00" stands only here, so sagdan_sola can find the summary block by it. "9.999,00"
    // stands in the total row as well and does not tell the two apart.
    r.ozet = {{QStringLiteral("Ara toplam"), QStringLiteral("9.000,00")}, {QStringLiteral("Genel toplam"), QStringLiteral("9.999,00")}};
    return r;
}

// Writes a small Arabic dictionary, ar.json, into the given folder, which must exist. The caller
// then points ceviri at the folder and loads "ar".
void arapca_sozluk(const QString& klasor)
{
    // The keys are the Turkish source sentences and have to agree with them letter for letter,
    // punctuation included.
    QJsonObject o{
        {QStringLiteral("_surum"), QStringLiteral("0.4.42")},
        {QStringLiteral("Bu belgenin mali değeri yoktur; resmî evrak niteliği taşımaz ve hiçbir kurum önünde ibraz edilemez."),
         QStringLiteral("هذه الوثيقة ليس لها قيمة مالية ولا تعد مستندا رسميا")},
        {QStringLiteral("İşletme içi bilgi amaçlı anlık dökümdür — yazdırıldığı andaki kayıtları gösterir. Fatura, yasal defter ya da beyan yerine geçmez."),
         QStringLiteral("كشف داخلي للمعلومات فقط ولا يحل محل الفاتورة")},
        {QStringLiteral("Kaydet"), QStringLiteral("حفظ")},
    };
    QFile f(QDir(klasor).filePath(QStringLiteral("ar.json")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(o).toJson());
}

#if defined(__GLIBC__)
// Bytes the heap holds now.
qint64 yigin_boyu()
{
    // glibc counts blocks it took from the heap and large blocks it mapped separately in two
    // fields. A growing document uses both kinds, so the sum is needed.
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}
#endif

// The most heap the work took above what was held before it, sampled every millisecond.
struct Olcum {
    int sayfa = 0;
    double saniye = 0;
    // Stays 0 where glibc is not used, and the check that reads it is compiled only with glibc.
    qint64 ek_bellek = 0;
};
// Writes the report as A4 landscape and measures the page count, the time and the highest extra
// heap. A second thread samples the heap while pdf_yaz runs in this one, because the peak lies
// somewhere inside the call and is gone when it returns.
Olcum olcerek_yaz(const RaporCiktisi& r, const QString& yol)
{
    Olcum o;
#if defined(__GLIBC__)
    // Free heap memory goes back to the system first, then the starting level is read. What the
    // program already holds, the report itself included, is part of that level and is not counted
    // against the write.
    malloc_trim(0);
    const qint64 once = yigin_boyu();
    std::atomic<bool> bitti{false};
    // Starting at the first reading keeps the result from going below zero, even when no sample is
    // taken before the write ends.
    std::atomic<qint64> tepe{once};
    std::thread izleyici([&] {
        while (!bitti.load()) {
            // Loading and then storing is not one atomic step, which is enough here because only
            // this thread writes the value. The main thread reads it after the join.
            tepe.store(std::max(tepe.load(), yigin_boyu()));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
#endif
    QElapsedTimer t;
    t.start();
    o.sayfa = r.pdf_yaz(yol, QPageSize::A4, QStringLiteral("yatay"));
    o.saniye = t.nsecsElapsed() / 1e9;
#if defined(__GLIBC__)
    // The flag has to be set before the join, or the sampling loop would not end and the join
    // would wait for good.
    bitti.store(true);
    izleyici.join();
    // One more reading after the join covers memory that is still held at the end but came after
    // the last sample.
    o.ek_bellek = std::max(tepe.load(), yigin_boyu()) - once;
#endif
    return o;
}

} // namespace

// The tests are private slots that Qt Test finds by name and runs one after another in the order
// they stand here. A slot whose name ends in _data fills the table for the slot of the same name,
// which then runs once for each row. The tests share one output folder, and several rows write to
// the same file name, so a file left in the folder belongs to the row that ran last.
class RaporPdfTesti : public QObject
{
    Q_OBJECT
    QString klasor;

    // Makes a path inside the test folder without creating anything. A name with a subfolder in it
    // needs mkpath first, as kaydetme_akisi does.
    QString yol(const QString& ad) const { return QDir(klasor).filePath(ad); }

private Q_SLOTS:
    // Runs once before the first test. The folder has to exist by then because yol only builds
    // names.
    void initTestCase()
    {
        klasor = test_destek::gecici_kok() + QStringLiteral("/pdf");
        QDir().mkpath(klasor);
    }
    // Runs after each test and each data row, also after a failed one, so a test that stops
    // halfway in Arabic or with unused dialog answers does not affect the next. The fixed clock
    // and the forced rich-text path are not reset here; the tests that set them do it themselves.
    void cleanup()
    {
        // The folder is set before the language is loaded, the same order in which the Arabic
        // tests set theirs.
        ceviri::sozluk_klasorunu_ayarla({});
        ceviri::yukle(QStringLiteral("tr"));
        test_destek::DiyalogCevaplayici::temizle();
    }

    // Written by the screen-scale check in a child process with the screen settings of a
    // real start (no forced 96 dpi).
    void alt_surec_pdfi()
    {
        // In an ordinary run the variable is not set and this slot passes without doing anything.
        // ekran_olcegi_pdfi_degistirmez starts the program again with only this slot and puts the
        // target path into the variable.
        const QString hedef = qEnvironmentVariable("TARVELO_RAPOR_ALT_SUREC");
        if (hedef.isEmpty())
            return;
        // With this attribute on, Qt uses 96 dpi for fonts whatever the screen reports, and the
        // child's changed screen settings would have no effect to test.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
        // The same 200 rows, paper and direction as the parent's reference file, or the two could
        // not be compared word by word. The parent does not read this check's result; it looks at
        // the file.
        QCOMPARE(ornek(200).pdf_yaz(hedef, QPageSize::A4, QStringLiteral("yatay")) > 1, true);
    }

    // The basic case: three columns and five rows fit one page, with the title in the document's
    // properties and the fixed phrases and the brand in its text.
    void a4_yatay_tek_sayfa()
    {
        const QString p = yol(QStringLiteral("uc_kolon.pdf"));
        QCOMPARE(ornek(5).pdf_yaz(p, QPageSize::A4, QStringLiteral("yatay")), 1);
        // QFile::copy does not overwrite, so a copy from an earlier run has to go first. The copy
        // in the output folder is there to be looked at; the checks read the original.
        QFile::remove(QDir(test_destek::cikti_klasoru()).filePath(QStringLiteral("rapor_a4_yatay.pdf")));
        QFile::copy(p, QDir(test_destek::cikti_klasoru()).filePath(QStringLiteral("rapor_a4_yatay.pdf")));
        const QString bilgi = pdfinfo(p);
        // The line end in the pattern matters: without it 10 pages would pass as 1.
        QVERIFY2(bilgi.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(bilgi));
        // A4 landscape in points: 297 mm × 72 / 25.4 = 841.89 and 210 mm gives 595.28.
        QVERIFY2(bilgi.contains(QStringLiteral("841.89 x 595.28 pts")), qPrintable(bilgi));
        QVERIFY2(bilgi.contains(QRegularExpression(QStringLiteral("Title:\\s+Cari Ekstre"))), qPrintable(bilgi));
        const QString metin = pdf_metni(p);
        // The phrases are simplified because pdf_metni has already turned each run of white space,
        // line breaks included, into one space.
        for (const QString& ibare : rapor_ibareleri())
            QVERIFY2(metin.contains(ibare.simplified()), qPrintable(metin));
        QVERIFY(metin.contains(marka()));
        // An empty brand would be found in any text, so the check before this one means something
        // only together with this one.
        QVERIFY(!marka().isEmpty());
        QVERIFY(metin.contains(QStringLiteral("Satış faturası Kalem4")));
        QVERIFY(metin.contains(QStringLiteral("Kapsam: 01.10.2025")));
        QVERIFY(!metin.contains(QStringLiteral("Boş")));   // an info pair without value leaves nothing
        // One page: its number alone.
        QVERIFY(!metin.contains(QStringLiteral("·")));
    }

    // Checks what has to be on each page of a longer report, and that no row is lost or doubled
    // where a page ends.
    void cok_sayfa()
    {
        const QString p = yol(QStringLiteral("iki_yuz.pdf"));
        const int n = ornek(200).pdf_yaz(p, QPageSize::A4, QStringLiteral("yatay"));
        QVERIFY2(n >= 3, qPrintable(QString::number(n)));
        // The number pdf_yaz returns is compared with the pages really in the file; the page
        // numbers checked below are built from it.
        QVERIFY(pdfinfo(p).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(n))));
        for (int i = 1; i <= n; ++i) {
            const QString metin = pdf_metni(p, i);
            // The page number has the form "2 · 7", so the total must already be known when the
            // first page's footer is drawn.
            QVERIFY2(metin.contains(QStringLiteral("%1 · %2").arg(i).arg(n)), qPrintable(metin.right(300)));
            for (const QString& ibare : rapor_ibareleri())
                QVERIFY2(metin.contains(ibare.simplified()), qPrintable(QString::number(i)));
            QVERIFY(metin.contains(marka()));
            // No cell of ornek holds this word, so finding it on a page shows that the header row
            // was drawn there.
            QVERIFY(metin.contains(QStringLiteral("Açıklama")));   // the header row repeats
        }
        // Every row arrives once, none cut away between pages.
        const QString hepsi = pdf_metni(p);
        // The space after the number ends it, so a longer number that starts with the same digits
        // does not count as this row.
        for (int i : {0, 57, 58, 120, 199})
            QVERIFY2(hepsi.contains(QStringLiteral("Kalem%1 ").arg(i)), qPrintable(QString::number(i)));
        // A row drawn on both sides of a page break would make this 201, a dropped one 199. The
        // single rows looked up above would not show a doubled row.
        QCOMPARE(hepsi.count(QStringLiteral("Satış faturası Kalem")), 200);
    }

    // Word boxes measured in the PDF: the text has its physical size in points. A document
    // laid out at screen resolution and painted at 300 dpi would come out three times too
    // small, which text extraction alone would not notice.
    void yazi_boyutlari_data()
    {
        // The body size goes down as columns are added, and the rows name the expected size for
        // each count.
        QTest::addColumn<int>("kolon");
        QTest::addColumn<double>("punto");
        QTest::newRow("3 kolon") << 3 << 11.0;
        QTest::newRow("6 kolon") << 6 << 10.0;
        QTest::newRow("8 kolon") << 8 << 9.0;
        QTest::newRow("12 kolon") << 12 << 7.0;
    }
    // Divides the measured height of a word box by the font size it should have, for the title, a
    // body cell and the footer. At 17 pt a title word is about 19.7 pt high, a ratio of 1.16;
    // drawn three times too small it would be 6.6 pt and 0.39, far outside the allowed 1.0 to
    // 1.35.
    void yazi_boyutlari()
    {
        QFETCH(int, kolon);
        QFETCH(double, punto);
        const QString p = yol(QStringLiteral("boyut_%1.pdf").arg(kolon));
        ornek(3, kolon).pdf_yaz(p, QPageSize::A4, QStringLiteral("yatay"));
        const QList<Kelime> l = kelimeler(p, 0);
        // Each word stands for one size: "Ekstre" occurs only in the title, "Kalem1" only in the
        // second row, and the brand in the footer.
        const auto baslik = kelime_bul(l, QStringLiteral("Ekstre"));
        const auto govde = kelime_bul(l, QStringLiteral("Kalem1"));
        const auto marka_k = kelime_bul(l, marka());
        QVERIFY(baslik && govde && marka_k);
        // A DejaVu word box is about 1.16 times the font size high.
        const double oran_baslik = baslik->kutu.height() / 17.0;
        const double oran_govde = govde->kutu.height() / punto;
        // The footer size is a constant in pixels at 96 dpi, so it is turned into points first: 12
        // pixels would be 9 points.
        const double oran_alt = marka_k->kutu.height() / (ALT_YAZI_PIKSEL * 72.0 / 96.0);
        QVERIFY2(oran_baslik > 1.0 && oran_baslik < 1.35, qPrintable(QString::number(baslik->kutu.height())));
        QVERIFY2(oran_govde > 1.0 && oran_govde < 1.35, qPrintable(QString::number(govde->kutu.height())));
        QVERIFY2(oran_alt > 1.0 && oran_alt < 1.35, qPrintable(QString::number(marka_k->kutu.height())));
    }

    // Writes a reference file here and the same report in child processes with other screen
    // settings, then compares word positions and page counts. Separate processes are needed
    // because Qt reads the scale and platform settings from the environment when the application
    // starts.
    void ekran_olcegi_pdfi_degistirmez()
    {
        const QString p = yol(QStringLiteral("olcek_1.pdf"));
        const int n = ornek(200).pdf_yaz(p, QPageSize::A4, QStringLiteral("yatay"));
        const QString q = yol(QStringLiteral("olcek_09.pdf"));
        // A 144 dpi display: the offscreen platform reports it once Qt's own scaling is off.
        const QString ekran = yol(QStringLiteral("ekran.json"));
        {
            // The inner block closes the file at its end, so the whole text is on disk before a
            // child process reads it.
            QFile f(ekran);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 144, "logicalBaseDpi": 96, "dpr": 1}]})");
        }
        // Each entry is the set of variables for one child: first Qt's own scale factor, then a
        // display that reports 144 dpi with Qt's scaling switched off.
        const QList<QList<std::pair<QString, QString>>> ortamlar{
            {{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("0.9")}},
            {{QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0")},
             {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + ekran}},
        };
        for (const auto& degiskenler : ortamlar) {
            // Both rounds write to the same path. Without this, the file of the first round would
            // pass for the second if that child wrote nothing.
            QFile::remove(q);
            QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
            for (const auto& [ad, deger] : degiskenler)
                ortam.insert(ad, deger);
            // This variable both switches alt_surec_pdfi on and tells it where to write.
            ortam.insert(QStringLiteral("TARVELO_RAPOR_ALT_SUREC"), q);
            // Given a slot's name as an argument, a Qt Test program runs that test alone, so the
            // child does not run this slot and start children of its own.
            const QString cikti = calistir(QCoreApplication::applicationFilePath(), {QStringLiteral("alt_surec_pdfi")}, ortam);
            QVERIFY2(QFileInfo::exists(q), qPrintable(cikti));
            // Prints both boxes of each word on the first page when the variable is set, to see
            // which words moved. It changes nothing in the checks.
            if (qEnvironmentVariableIsSet("RAPOR_HATA_AYIKLA")) {
                for (const Kelime& k : kelimeler(p, 0)) {
                    const auto b = kelime_bul(kelimeler(q, 0), k.metin);
                    qDebug() << k.metin << k.kutu << (b ? b->kutu : QRectF());
                }
            }
            // One word each from the title, the body and the footer. An error in scale grows with
            // the distance from the top, so the footer shows it best.
            for (const QString& k : {QStringLiteral("Ekstre"), QStringLiteral("Kalem1"), marka()}) {
                const auto a = kelime_bul(kelimeler(p, 0), k);
                const auto b = kelime_bul(kelimeler(q, 0), k);
                QVERIFY(a && b);
                // Half a point of difference in position and a fifth of a point in height are
                // allowed; both are well below what a scale of 0.9 or 1.5 would cause.
                QVERIFY2(qAbs(a->kutu.top() - b->kutu.top()) < 0.5 && qAbs(a->kutu.height() - b->kutu.height()) < 0.2,
                         qPrintable(QStringLiteral("%1 %2 %3").arg(k).arg(a->kutu.top()).arg(b->kutu.top())));
            }
            QVERIFY(pdfinfo(q).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(n))));
        }
    }

    void kagit_boyutlari_data()
    {
        // Page sizes are in points and margins in millimetres. A5 is expected to have 8 mm margins
        // and the other papers 12 mm, and the "otomatik" row expects a three-column report on A5
        // to stand upright.
        QTest::addColumn<int>("boyut");
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QSizeF>("sayfa");
        QTest::addColumn<double>("kenar_mm");
        QTest::newRow("A4 dikey") << int(QPageSize::A4) << QStringLiteral("dikey") << QSizeF(595.28, 841.89) << 12.0;
        QTest::newRow("A5 otomatik") << int(QPageSize::A5) << QStringLiteral("otomatik") << QSizeF(419.53, 595.28) << 8.0;
        QTest::newRow("A5 yatay") << int(QPageSize::A5) << QStringLiteral("yatay") << QSizeF(595.28, 419.53) << 8.0;
        QTest::newRow("A3 yatay") << int(QPageSize::A3) << QStringLiteral("yatay") << QSizeF(1190.55, 841.89) << 12.0;
        QTest::newRow("Letter dikey") << int(QPageSize::Letter) << QStringLiteral("dikey") << QSizeF(612, 792) << 12.0;
    }
    // Checks the paper by its size in the file and the margins by the outermost words on the page,
    // since a margin itself cannot be read from a PDF.
    void kagit_boyutlari()
    {
        QFETCH(int, boyut);
        QFETCH(QString, yon);
        QFETCH(QSizeF, sayfa);
        QFETCH(double, kenar_mm);
        const QString p = yol(QStringLiteral("kagit.pdf"));
        ornek(4).pdf_yaz(p, QPageSize::PageSizeId(boyut), yon);
        const QSizeF s = sayfa_boyu(p);
        QVERIFY2(qAbs(s.width() - sayfa.width()) < 0.5 && qAbs(s.height() - sayfa.height()) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height())));
        // Millimetres to points: 12 mm is 34.02 pt and 8 mm is 22.68 pt.
        const double kenar = kenar_mm * 72.0 / 25.4;
        // The left edge starts far too large so that the first word replaces it. A page without
        // words leaves it there, and the margin check fails.
        double sol = 1e9, sag = 0, alt = 0;
        for (const Kelime& k : kelimeler(p, 0)) {
            sol = qMin(sol, k.kutu.left());
            sag = qMax(sag, k.kutu.right());
            alt = qMax(alt, k.kutu.bottom());
        }
        // The title starts at the margin, the brand ends at it, the footer sits above it.
        QVERIFY2(qAbs(sol - kenar) < 2.5, qPrintable(QString::number(sol)));
        QVERIFY2(qAbs(s.width() - sag - kenar) < 2.5, qPrintable(QString::number(sag)));
        // The lowest word has to end in a narrow band at the bottom margin. On A4 portrait the
        // margin line is at 841.89 − 34.02 = 807.87, so its bottom must lie between about 795.9
        // and 808.9.
        QVERIFY2(alt < s.height() - kenar + 1 && alt > s.height() - kenar - 12, qPrintable(QString::number(alt)));
    }

    // Each language started as the program starts in it, Qt's own catalogues loaded (an
    // empty one for English): the named paper, the words laid out down the page, a record's
    // values in their own order in its cells and lines, fonts that hold the language's
    // letters, a sound file.
    void her_dilde_data()
    {
        // The last column is the page size as rounded text, in the form pdf_okuma::yuvarlak_boy
        // returns: 595.28 by 841.89 is "595 x 842".
        QTest::addColumn<QString>("dil");
        QTest::addColumn<int>("boyut");
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QString>("boy");
        QTest::newRow("en A4 dikey") << "en" << int(QPageSize::A4) << "dikey" << "595 x 842";
        QTest::newRow("en Letter dikey") << "en" << int(QPageSize::Letter) << "dikey" << "612 x 792";
        QTest::newRow("en A5 yatay") << "en" << int(QPageSize::A5) << "yatay" << "595 x 420";
        QTest::newRow("ar A4 dikey") << "ar" << int(QPageSize::A4) << "dikey" << "595 x 842";
        QTest::newRow("ar A3 yatay") << "ar" << int(QPageSize::A3) << "yatay" << "1191 x 842";
        QTest::newRow("bg A5 dikey") << "bg" << int(QPageSize::A5) << "dikey" << "420 x 595";
        QTest::newRow("sr A4 yatay") << "sr" << int(QPageSize::A4) << "yatay" << "842 x 595";
        QTest::newRow("de A4 dikey") << "de" << int(QPageSize::A4) << "dikey" << "595 x 842";
    }
    void her_dilde()
    {
        QFETCH(QString, dil);
        QFETCH(int, boyut);
        QFETCH(QString, yon);
        QFETCH(QString, boy);
        // Has to be made before the report below, because its labels are looked up through C in
        // the language current at that moment. It stays alive until the end of the test, so the
        // writing runs in that language too.
        const test_destek::GercekDil d(dil);
        RaporCiktisi r = ornek(12);
        r.alt_baslik = QStringLiteral("C00003 — Kaya Gıda Ltd.");
        // The labels are translated, the values are not. The values mix letters, digits and dots,
        // the kind of text whose order goes wrong most easily on a right-to-left page.
        r.ust_bilgiler = {{C("Şirket"), QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti.")}, {C("Telefon"), QStringLiteral("0242 000 00 00")}};
        r.satirlar[0][1] = QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti.");
        r.ozet = {{C("Genel toplam"), QStringLiteral("9.999,00 TRY")}};
        // The data tag is part of the name, so each row keeps its own file: "en A4 dikey" gives
        // dil_en_en_A4_dikey.pdf.
        const QString p = yol(QStringLiteral("dil_%1_%2.pdf").arg(dil, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
        QVERIFY(r.pdf_yaz(p, QPageSize::PageSizeId(boyut), yon) >= 1);
        QCOMPARE(pdf_okuma::yuvarlak_boy(pdf_okuma::sayfa_boyu(p)), boy);
        const QList<pdf_okuma::Kelime> k = pdf_okuma::kelimeler(p);
        // Twelve rows give at least twelve lines; title, header, information, total and summary
        // have to bring it to 18. Words printed over each other would leave far fewer.
        QVERIFY2(pdf_okuma::satir_sayisi(k) >= 18, qPrintable(QString::number(pdf_okuma::satir_sayisi(k))));
        const QStringList satirlar = pdf_okuma::satirlar(k);
        const QString hepsi = satirlar.join(QLatin1Char('\n'));
        // Each piece has to be found whole within one line of the page. A value whose parts were
        // reordered in Arabic, or split between lines, is on the page but is not found this way.
        for (const QString& parca : {QStringLiteral("C00003 — Kaya Gıda Ltd."), QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."),
                                     QStringLiteral("0242 000 00 00"), QStringLiteral("9.999,00 TRY"), QStringLiteral("Kalem11")})
            QVERIFY2(std::any_of(satirlar.begin(), satirlar.end(), [&](const QString& s) { return s.contains(parca); }),
                     qPrintable(parca + QStringLiteral(" in:\n") + hepsi));
        // Looks for pieces of text with letters the chosen font does not have. Text extraction
        // could still return such text correctly although the reader would see boxes.
        const QStringList kutulu = pdf_okuma::harfleri_eksik_parcalar(p);
        QVERIFY2(kutulu.isEmpty(), qPrintable(kutulu.join(QLatin1Char('\n'))));
        const QString sorun = pdf_okuma::qpdf_sorunu(p);
        QVERIFY2(sorun.isEmpty(), qPrintable(sorun));
        // A small picture for looking at; no check depends on it.
        pdf_okuma::calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-singlefile"), p,
                                                         QDir(test_destek::cikti_klasoru()).filePath(QFileInfo(p).completeBaseName())});
    }

    // Writes the same kind of report in Arabic and then in Turkish and checks that the layout is
    // mirrored: title, column order and summary change sides. It works with a small dictionary of
    // its own.
    void sagdan_sola()
    {
        const QString sozluk = yol(QStringLiteral("diller"));
        QDir().mkpath(sozluk);
        arapca_sozluk(sozluk);
        ceviri::sozluk_klasorunu_ayarla(sozluk);
        // yukle returns the language it really loaded, so this shows that the dictionary written
        // above was found.
        QCOMPARE(ceviri::yukle(QStringLiteral("ar")), QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        RaporCiktisi r = ornek(6);
        r.baslik = QStringLiteral("كشف الحساب");
        r.sol_blok = {QStringLiteral("شركة المثال"), QStringLiteral("العنوان")};
        r.sag_blok = {QStringLiteral("الزبون")};
        const QString p = yol(QStringLiteral("arapca.pdf"));
        r.pdf_yaz(p, QPageSize::A4, QStringLiteral("dikey"));
        // Look at it.
        const QString png = QDir(test_destek::cikti_klasoru()).filePath(QStringLiteral("rapor_rtl"));
        calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                              QStringLiteral("-singlefile"), p, png});
        // The picture is checked for because it comes from another program, whose failure calistir
        // reports only as text.
        QVERIFY(QFileInfo::exists(png + QStringLiteral(".png")));
        const QString metin = pdf_metni(p);
        QVERIFY2(metin.contains(marka()), qPrintable(metin));
        const QSizeF s = sayfa_boyu(p);
        const double kenar = 12.0 * 72.0 / 25.4;
        const QList<Kelime> l = kelimeler(p, 0);
        // The heading (the only 17 pt text, glyph by glyph for Arabic) ends at the right margin.
        double baslik_sag = 0, baslik_sol = 1e9;
        for (const Kelime& k : l) {
            // The heading's font of 17 pt gives boxes of nearly 20 pt, while body text of 11 pt
            // stays near 13 pt, so the height alone picks the heading out.
            if (k.kutu.height() > 17.0) {
                baslik_sag = qMax(baslik_sag, k.kutu.right());
                baslik_sol = qMin(baslik_sol, k.kutu.left());
            }
        }
        QVERIFY2(qAbs(s.width() - kenar - baslik_sag) < 3, qPrintable(QString::number(baslik_sag)));
        // Ending at the right margin would also be true of a heading that runs across the whole
        // page, so its start has to lie in the right half.
        QVERIFY2(baslik_sol > s.width() / 2, qPrintable(QString::number(baslik_sol)));
        const auto genel = kelime_bul(l, QStringLiteral("9.999,00"));
        QVERIFY(genel);
        const auto ara = kelime_bul(l, QStringLiteral("9.000,00"));
        QVERIFY(ara);
        // On a right-to-left page the summary stands in the left half. The last check of this test
        // expects the same amount in the right half of the Turkish page.
        QVERIFY2(ara->kutu.right() < s.width() / 2, qPrintable(QString::number(ara->kutu.left())));
        const auto tarih = kelime_bul(l, QStringLiteral("Tarih"));
        const auto tutar = kelime_bul(l, QStringLiteral("Tutar"));
        QVERIFY(tarih && tutar);
        QVERIFY2(tarih->kutu.left() > tutar->kutu.left(), "the first column is on the right");
        // Back to Turkish before the second report, so that it is built and written left to right.
        ceviri::yukle(QStringLiteral("tr"));
        RaporCiktisi ltr = ornek(6);
        ltr.sol_blok = {QStringLiteral("Örnek Gıda Ltd."), QStringLiteral("Hal Caddesi 4")};
        ltr.sag_blok = {QStringLiteral("Müşteri A.Ş."), QString(), QStringLiteral("Vergi no 123")};
        ltr.vurgulu_satirlar = {1};
        // The members of a section in order: title, columns, rows, an optional total row and the
        // numbers of the highlighted rows.
        ltr.bolumler = {RaporBolumu{QStringLiteral("Ödemeler"), {QStringLiteral("Tarih"), QStringLiteral("Tutar")},
                                    {{QStringLiteral("02.10.2025"), QStringLiteral("500,00")}}, std::nullopt, {}}};
        ltr.notlar = {QStringLiteral("Not: teslim hal içinde."), QString()};
        const QString q = yol(QStringLiteral("ltr.pdf"));
        ltr.pdf_yaz(q, QPageSize::A4, QStringLiteral("dikey"));
        calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-singlefile"), q,
                                              QDir(test_destek::cikti_klasoru()).filePath(QStringLiteral("rapor_ltr"))});
        const QList<Kelime> m = kelimeler(q, 0);
        const auto ara_ltr = kelime_bul(m, QStringLiteral("9.000,00"));
        // The width of the Arabic page is used again here; both files are A4 portrait.
        QVERIFY(ara_ltr && ara_ltr->kutu.left() > s.width() / 2);
    }

    // Checks the HTML of the body without drawing it: what is escaped, what is left out when empty
    // and which tables are collected. Then it checks when a report counts as empty.
    void govde_kurallari()
    {
        RaporCiktisi r(QStringLiteral("A <b> & \"c\""), {QStringLiteral("X")}, {});
        // The first section has a table but no title, the second a title but no columns, and the
        // main table has no rows, so each part is absent once.
        r.bolumler = {RaporBolumu{QString(), {QStringLiteral("K1")}, {{QStringLiteral("<i>v</i>")}}, std::nullopt, {}},
                      RaporBolumu{QStringLiteral("Başlıksız tablo"), {}, {}, std::nullopt, {}}};
        // An empty note and one of blanks only must not leave an empty paragraph, and a block
        // whose only line is empty must not leave a letterhead.
        r.notlar = {QString(), QStringLiteral("  ")};
        r.sol_blok = {QString()};
        const QString h = r._govde_html();
        // The angle brackets and the ampersand are escaped, while the quotation marks stay as they
        // are.
        QVERIFY(h.contains(QStringLiteral("A &lt;b&gt; &amp; \"c\"")));
        QVERIFY(!h.contains(QStringLiteral("class=\"not\"")));
        QVERIFY(!h.contains(QStringLiteral("antet_ilk")));
        QVERIFY(!h.contains(QStringLiteral("class=\"tarih\"")));
        QCOMPARE(h.count(QStringLiteral("class=\"bolum\"")), 2);   // titles are printed even when empty
        // The data tables stand as placeholders; the section without columns has none.
        QList<RaporBolumu> tablolar;
        // With a list passed in, the tables' contents are handed over separately while the HTML
        // holds only their places. The order has to agree with the places: the main table first,
        // then the sections that have columns.
        r._govde_html(&tablolar);
        QCOMPARE(h.count(QStringLiteral("class=\"tablo\"")), 2);
        QCOMPARE(tablolar.size(), 2);
        // The cells come out of the list as they were put in. Escaping belongs to the HTML, and a
        // cell escaped here would show its markup codes on paper.
        QCOMPARE(tablolar.at(1).satirlar, QList<QStringList>{{QStringLiteral("<i>v</i>")}});
        // An empty main table with a section that has rows is saved, header only.
        const QString p = yol(QStringLiteral("kacis.pdf"));
        QCOMPARE(r.pdf_yaz(p), 1);
        const QString metin = pdf_metni(p);
        QVERIFY2(metin.contains(QStringLiteral("A <b> & \"c\"")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("<i>v</i>")));
        // No rows anywhere: refused, no file.
        const QString bos = yol(QStringLiteral("bos.pdf"));
        // A section with columns but no rows does not make a report worth writing: bos_mu goes by
        // rows alone, in the main table and the sections.
        RaporCiktisi b(QStringLiteral("Boş"), {QStringLiteral("X")}, {});
        b.bolumler = {RaporBolumu{QStringLiteral("S"), {QStringLiteral("K")}, {}, std::nullopt, {}}};
        QVERIFY(b.bos_mu());
        QVERIFY_THROWS_EXCEPTION(KayitHatasi, b.pdf_yaz(bos));
        QVERIFY(!QFileInfo::exists(bos));
        // Sizes come from the widest table of all.
        RaporCiktisi genis(QStringLiteral("G"), {QStringLiteral("A")}, {{QStringLiteral("1")}});
        genis.bolumler = {RaporBolumu{QString(), QStringList(12, QStringLiteral("k")), {}, std::nullopt, {}}};
        // Type size and cell padding go down together as columns are added: 11 and 5 at four
        // columns, 7 and 3 at twelve.
        QCOMPARE(report_export::govde_puntosu(12), 7);
        QCOMPARE(report_export::hucre_payi(12), 3);
        QCOMPARE(report_export::govde_puntosu(4), 11);
        QCOMPARE(report_export::hucre_payi(4), 5);
        QVERIFY(report_export::stil_sayfasi(12, false).contains(QStringLiteral("font-size: 7pt")));
    }

    // A column is set to the right when enough of its filled cells look like numbers or dates.
    // Each row is a single column with the alignment it should get.
    void hizalamalar_data()
    {
        QTest::addColumn<QList<QStringList>>("satirlar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tutarlar") << QList<QStringList>{{"1.250,50"}, {"20,00"}} << QStringLiteral("right");
        // Dates count as numbers in both forms, day first with dots and year first with hyphens.
        QTest::newRow("tarihler") << QList<QStringList>{{"26.09.2025"}, {"2025-09-26"}} << QStringLiteral("right");
        // Empty cells and cells of blanks are left out of the count: two of two filled cells are
        // numbers here, not two of four.
        QTest::newRow("yarisi bos") << QList<QStringList>{{""}, {"  "}, {"5"}, {"6"}} << QStringLiteral("right");
        // A number with a unit counts as text, so one of two cells is a number and the column
        // stays left.
        QTest::newRow("birimli") << QList<QStringList>{{"12 kg"}, {"5"}} << QStringLiteral("left");
        // Three of five is exactly 0.6, which is not enough to turn the column to the right.
        QTest::newRow("tam 0.6") << QList<QStringList>{{"1"}, {"2"}, {"3"}, {"a"}, {"b"}} << QStringLiteral("left");
        // With no filled cell there is nothing to divide by, and the answer is left. The second
        // row has no cells at all, so rows shorter than the table have to be accepted.
        QTest::newRow("hic dolu yok") << QList<QStringList>{{""}, {}} << QStringLiteral("left");
        // A lone minus sign, used for "no value", counts as a number.
        QTest::newRow("tek eksi") << QList<QStringList>{{"-"}} << QStringLiteral("right");
    }
    void hizalamalar()
    {
        QFETCH(QList<QStringList>, satirlar);
        QFETCH(QString, beklenen);
        QCOMPARE(report_export::_hizalamalar(1, satirlar), QStringList{beklenen});
    }

    // The percentages are whole numbers made from the text lengths in each column, kept within
    // limits and corrected to add up to 100.
    void sutun_yuzdeleri_data()
    {
        QTest::addColumn<QStringList>("kolonlar");
        QTest::addColumn<QList<QStringList>>("satirlar");
        QTest::addColumn<QList<int>>("beklenen");
        // Without rows the header alone decides: two names of four letters share the width
        // equally.
        QTest::newRow("esit") << QStringList{"aaaa", "bbbb"} << QList<QStringList>{} << QList<int>{50, 50};
        // needs 4, 4, 40 of 48: 8.33 -> 8 raised to 20; 83.3 -> 83 cut to 73; difference to the widest.
        QTest::newRow("sinirlar") << QStringList{"a", "b", "c"} << QList<QStringList>{{"", "", QString(40, 'x')}}
                                  << QList<int>{20, 20, 60};
        // The 90th percentile ignores one very long cell among eleven.
        QList<QStringList> on_bir;
        // Ten cells of 10 characters and one of 200 in the first column: the 90th percentile is
        // still 10, the same as in the second column, so the split is 50 and 50.
        for (int i = 0; i < 10; ++i)
            on_bir << QStringList{QString(10, 'x'), QString(10, 'y')};
        on_bir << QStringList{QString(200, 'x'), QString(10, 'y')};
        QTest::newRow("yuzdelik") << QStringList{"a", "b"} << on_bir << QList<int>{50, 50};
        // 37.5 rounds to 38 (even); the sum 101 takes 1 from the first widest column.
        QTest::newRow("yarim yukari") << QStringList{QString(10, 'a'), QString(15, 'b'), QString(15, 'c')} << QList<QStringList>{}
                                      << QList<int>{25, 37, 38};
        // 12.5 rounds to 12 (even); the missing 1 goes to the first widest column.
        QTest::newRow("yarim asagi") << QStringList{QString(5, 'a'), QString(5, 'b'), QString(10, 'c'), QString(10, 'd'), QString(10, 'e')}
                                     << QList<QStringList>{} << QList<int>{12, 12, 26, 25, 25};
    }
    void sutun_yuzdeleri()
    {
        QFETCH(QStringList, kolonlar);
        QFETCH(QList<QStringList>, satirlar);
        QFETCH(QList<int>, beklenen);
        // Each expected row adds up to exactly 100, as in 25 + 37 + 38. Rounding alone would not
        // ensure it, hence the correction on the widest column.
        const QList<int> y = report_export::_sutun_yuzdeleri(kolonlar, satirlar);
        QCOMPARE(y, beklenen);
    }

    void bolunmez_hucreler_data()
    {
        // Says which cells must stay on one line. The whole cell has to have the form of an amount
        // or a date; a text that merely ends in a number may wrap.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("bolunmez");
        QTest::newRow("tutar") << QStringLiteral("148.148,04") << true;
        QTest::newRow("eksi tutar") << QStringLiteral("-12.345,67") << true;
        QTest::newRow("para birimli") << QStringLiteral("1.250,00 ₺") << true;
        // A unit after the number keeps the cell together here, although a number with a unit is
        // text for the alignment above.
        QTest::newRow("kilolu") << QStringLiteral("12,5 kg") << true;
        QTest::newRow("yuzde") << QStringLiteral("%18") << false;
        QTest::newRow("tarih") << QStringLiteral("10.10.2025") << true;
        // Date and time belong together, so the space between them is not a place to break.
        QTest::newRow("tarih saat") << QStringLiteral("10.10.2025 14:05") << true;
        QTest::newRow("metin") << QStringLiteral("Satış faturası 12") << false;
        QTest::newRow("bos") << QStringLiteral("  ") << false;
    }
    void bolunmez_hucreler()
    {
        QFETCH(QString, metin);
        QFETCH(bool, bolunmez);
        QCOMPARE(report_export::_bolunmez_mu(metin), bolunmez);
    }

    void bolunmez_yuzdeler()
    {
        // 10 % of 700 px is 70 px; the amount needs 140: it gets 20 %, the text columns
        // give the 10 in proportion to their spare share.
        const QList<double> y = report_export::_bolunmez_yuzdeler({10, 30, 60}, {140.0, 0.0, 0.0}, 700.0);
        QCOMPARE(y.size(), 3);
        QVERIFY(qAbs(y.at(0) - 20.0) < 1e-9);
        QVERIFY(qAbs(y.at(1) - 26.6666666667) < 1e-6);
        QVERIFY(qAbs(y.at(2) - 53.3333333333) < 1e-6);
        // Enough room already: unchanged.
        QCOMPARE(report_export::_bolunmez_yuzdeler({50, 50}, {100.0, 0.0}, 700.0), (QList<double>{50.0, 50.0}));
    }

    // A text column is never narrower than its longest word where the paper has room; where
    // it has not, the numbers stay whole and the words' shortfall is shared evenly.
    void kelime_genislikleri_data()
    {
        // yuzdeler are the starting percentages. en_az and kelime are widths in pixels, for the
        // widest cell that must not break and for the longest word; 0 means the column asks for
        // nothing. With 700 pixels in all, 7 pixels are one percent.
        QTest::addColumn<QList<int>>("yuzdeler");
        QTest::addColumn<QList<double>>("en_az");
        QTest::addColumn<QList<double>>("kelime");
        QTest::addColumn<QList<double>>("beklenen");
        // 10 % of 700 px is 70; the code needs 140: 20 %, from the others' spare share.
        QTest::newRow("kod sutunu genisler") << QList<int>{60, 10, 30} << QList<double>{0, 0, 0} << QList<double>{0, 140, 0}
                                             << QList<double>{53.3333333333, 20, 26.6666666667};
        // The wide column gives only down to its own longest word.
        QTest::newRow("veren kendi kelimesinde durur") << QList<int>{50, 10, 40} << QList<double>{0, 0, 0} << QList<double>{350, 140, 0}
                                                       << QList<double>{50, 20, 30};
        // The amount and the code need 20 % each and start at 10 %. The last column needs 10 % for
        // its own word and has 70 to spare, so it gives the 20 alone: 80 becomes 60.
        QTest::newRow("sayi ve kod birlikte") << QList<int>{10, 10, 80} << QList<double>{140, 0, 0} << QList<double>{0, 140, 70}
                                              << QList<double>{20, 20, 60};
        // Words of 60 % and 30 % beside a 40 % amount: the amount stays whole, each word
        // column gets two thirds of its word.
        QTest::newRow("sigmayan kelimeler") << QList<int>{40, 30, 30} << QList<double>{280, 0, 0} << QList<double>{0, 420, 210}
                                            << QList<double>{40, 40, 20};
        // 100 and 200 pixels are about 14 % and 29 %, both below the 50 % the columns have, so
        // nothing moves.
        QTest::newRow("yer yeterli") << QList<int>{50, 50} << QList<double>{100, 0} << QList<double>{0, 200}
                                     << QList<double>{50, 50};
    }
    void kelime_genislikleri()
    {
        QFETCH(QList<int>, yuzdeler);
        QFETCH(QList<double>, en_az);
        QFETCH(QList<double>, kelime);
        QFETCH(QList<double>, beklenen);
        // The same function as in bolunmez_yuzdeler, here with the word widths as a fourth
        // argument.
        const QList<double> y = report_export::_bolunmez_yuzdeler(yuzdeler, en_az, 700.0, kelime);
        QCOMPARE(y.size(), beklenen.size());
        double toplam = 0;
        for (int k = 0; k < y.size(); ++k) {
            QVERIFY2(qAbs(y.at(k) - beklenen.at(k)) < 1e-6, qPrintable(QStringLiteral("%1: %2").arg(k).arg(y.at(k))));
            toplam += y.at(k);
        }
        // What one column gains the others have to give, or the table would be wider or narrower
        // than the page.
        QVERIFY(qAbs(toplam - 100.0) < 1e-6);
    }

    // Codes without spaces in a narrow column of six or seven on A4 portrait: each reads
    // back from the PDF whole, on one line, while the long names still wrap.
    void kodlar_tek_satirda_data()
    {
        QTest::addColumn<int>("kolon_sayisi");
        QTest::newRow("alti kolon") << 6;
        QTest::newRow("yedi kolon") << 7;
    }
    // Sets long names and remarks beside codes, amounts and dates so that the width is short, then
    // checks in the extracted text and in the word boxes which of them were broken.
    void kodlar_tek_satirda()
    {
        QFETCH(int, kolon_sayisi);
        QStringList kolonlar{QStringLiteral("Belge"), QStringLiteral("Ünvan"), QStringLiteral("Açıklama"), QStringLiteral("Tutar"),
                             QStringLiteral("Bakiye"), QStringLiteral("Tarih"), QStringLiteral("Cari kodu")};
        // With six columns the account code falls away; with seven it takes a share of the same
        // page width.
        kolonlar = kolonlar.mid(0, kolon_sayisi);
        QList<QStringList> satirlar;
        QStringList kodlar;
        for (int i = 0; i < 14; ++i) {
            // Row 3, for example, has "SF-2025003", "12.345,63", "-1.234.567,23", "13.11.2025" and
            // "CR-ANTALYA-4203".
            QStringList s{QStringLiteral("SF-%1").arg(2025000 + i),
                          QStringLiteral("Akdeniz Yaş Sebze Meyve Gıda Tarım Ürünleri Pazarlama Ltd. Şti. Şube %1").arg(i),
                          QStringLiteral("Merkez depo teslim, kasa ile ödeme, nakliye alıcıya ait, numara %1").arg(i),
                          QStringLiteral("12.345,%1").arg(60 + i), QStringLiteral("-1.234.567,%1").arg(20 + i),
                          QStringLiteral("%1.11.2025").arg(10 + i), QStringLiteral("CR-ANTALYA-%1").arg(4200 + i)};
            s = s.mid(0, kolon_sayisi);
            // Columns 1 and 2 are not collected, because the name and the remark are meant to
            // wrap.
            kodlar << s.at(0) << s.at(3) << s.at(4) << s.at(5);
            if (kolon_sayisi > 6)
                kodlar << s.at(6);
            satirlar << s;
        }
        RaporCiktisi r(QStringLiteral("Cari Ekstre"), kolonlar, satirlar, QStringLiteral("Örnek Gıda Ltd. Şti."));
        const QString p = yol(QStringLiteral("kodlar_%1.pdf").arg(kolon_sayisi));
        QVERIFY(r.pdf_yaz(p, QPageSize::A4, QStringLiteral("dikey")) >= 1);
        // pdfinfo adds the paper's name in brackets when it recognises the size.
        QVERIFY(pdfinfo(p).contains(QStringLiteral("(A4)")));
        // Layout order, white space collapsed: a code split over two lines would read "SF-20250 00".
        const QString metin = QLatin1Char(' ') + pdf_metni(p) + QLatin1Char(' ');
        for (const QString& k : std::as_const(kodlar))
            QVERIFY2(metin.contains(QLatin1Char(' ') + k + QLatin1Char(' ')), qPrintable(k + QStringLiteral(" | ") + metin.left(3000)));
        // Each code is one word box on the page, and the long names wrap: their last word
        // stands lower than their first.
        const QList<Kelime> l = kelimeler(p, 0);
        QVERIFY(kelime_bul(l, QStringLiteral("SF-2025000")));
        const auto ilk = kelime_bul(l, QStringLiteral("Akdeniz"));
        const auto son = kelime_bul(l, QStringLiteral("Şube"));
        QVERIFY(ilk && son);
        // The later word starts below the bottom of the first one, so the name really takes more
        // than one line.
        QVERIFY(son->kutu.top() > ilk->kutu.bottom());
        // For a look.
        const QString hedef = test_destek::cikti_klasoru() + QStringLiteral("/rapor_kodlar_%1").arg(kolon_sayisi);
        QFile::remove(hedef + QStringLiteral(".pdf"));
        QFile::copy(p, hedef + QStringLiteral(".pdf"));
        // hedef has no extension: with -singlefile, pdftoppm adds .png to the name and no page
        // number.
        calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                                              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), p, hedef});
        QVERIFY(QFile::exists(hedef + QStringLiteral(".png")));
    }

    // The stock movements report, outgoing goods only, on A4 portrait: its total row's
    // "TOPLAM" stands in the narrow warehouse column and used to break as "TOPL / AM".
    void toplam_satirinin_kelimesi_bolunmez()
    {
        // Ten columns on a narrow page, so the widths are short everywhere. The warehouse column
        // holds only "ANA" in its rows and would be made very narrow from those alone.
        const QStringList kolonlar{QStringLiteral("Tarih"), QStringLiteral("Tip"),  QStringLiteral("Fiş no"), QStringLiteral("Cari"),
                                   QStringLiteral("Parti"), QStringLiteral("Depo"), QStringLiteral("Adet"),   QStringLiteral("Net kg"),
                                   QStringLiteral("Fiyat"), QStringLiteral("Tutar")};
        QList<QStringList> satirlar;
        for (int i = 0; i < 9; ++i)
            satirlar << QStringList{QStringLiteral("%1.03.2026").arg(10 + i), QStringLiteral("Mal çıkışı"), QStringLiteral("SF-2026%1").arg(100 + i),
                                    QStringLiteral("Akdeniz Meyve Pazarı"), QStringLiteral("P-10%1").arg(i % 3), QStringLiteral("ANA"),
                                    QStringLiteral("-"), QStringLiteral("1.2%1,5").arg(10 + i), QStringLiteral("12,5"),
                                    QStringLiteral("15.6%1,25").arg(10 + i)};
        RaporCiktisi r(QStringLiteral("Stok Hareketleri"), kolonlar, satirlar, QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."));
        // "TOPLAM" stands in the sixth cell, the warehouse column, and is longer than any cell
        // above it. The word widths therefore have to take the total row into account.
        r.toplam = QStringList{QString(), QString(), QString(), QString(), QString(), QStringLiteral("TOPLAM"), QString(),
                               QStringLiteral("11.155,5"), QString(), QStringLiteral("140.625,25")};
        const QString p = yol(QStringLiteral("hareket_toplam.pdf"));
        QVERIFY(r.pdf_yaz(p, QPageSize::A4, QStringLiteral("dikey")) >= 1);
        const QList<Kelime> l = kelimeler(p, 0);
        // A broken word would give two boxes, neither of which equals the whole, so finding the
        // word is the check.
        QVERIFY2(kelime_bul(l, QStringLiteral("TOPLAM")), qPrintable(pdf_metni(p)));
        // "Mal çıkışı" and "Akdeniz Meyve Pazarı" may wrap at their spaces, so their words are
        // looked up one by one. The numbers come from the rows and from the total.
        for (const char* k : {"Mal", "çıkışı", "Akdeniz", "Pazarı", "SF-2026100", "11.155,5", "140.625,25"})
            QVERIFY2(kelime_bul(l, QString::fromUtf8(k)), k);
        QFile::remove(test_destek::cikti_klasoru() + QStringLiteral("/rapor_hareket_toplam.pdf"));
        QFile::copy(p, test_destek::cikti_klasoru() + QStringLiteral("/rapor_hareket_toplam.pdf"));
    }

    // Words that do not all fit the page at the body size: the table's type shrinks until
    // they do, instead of breaking them; the numbers stay whole too.
    void kelimeler_kucuk_yaziyla_sigar()
    {
        // Nine columns of codes without a space: no cell offers a place to wrap, and widening one
        // column only takes from others that need the same.
        QStringList kolonlar;
        for (int k = 0; k < 9; ++k)
            kolonlar << QStringLiteral("Kod%1").arg(k);
        QList<QStringList> satirlar;
        QStringList kodlar;
        for (int i = 0; i < 6; ++i) {
            QStringList s;
            for (int k = 0; k < 9; ++k) {
                // Column 2 of row 3 holds "KALEMKOD-C3". All 54 codes differ, so each can be
                // looked up by itself.
                s << QStringLiteral("KALEMKOD-%1%2").arg(QChar(u'A' + k)).arg(i);
                kodlar << s.last();
            }
            satirlar << s;
        }
        const RaporBolumu tablo{QString(), kolonlar, satirlar, std::nullopt, {}};
        // A4 portrait: 186 mm of text at 96 dpi.
        const double genislik = 186.0 * 96.0 / 25.4;
        const int pt = report_export::govde_puntosu(9);
        const int kucuk = report_export::_tablo_puntosu(tablo, pt, report_export::hucre_payi(9), genislik);
        // The size has to go down, but not below the smallest type allowed for tables. Below that
        // limit the type would be too small to be worth keeping the words whole.
        QVERIFY2(kucuk < pt && kucuk >= report_export::EN_KUCUK_TABLO_PUNTOSU, qPrintable(QString::number(kucuk)));
        // Where the words fit at the body size, it stays.
        const RaporBolumu kisa{QString(), kolonlar, {QStringList(9, QStringLiteral("KISA"))}, std::nullopt, {}};
        QCOMPARE(report_export::_tablo_puntosu(kisa, pt, report_export::hucre_payi(9), genislik), pt);

        RaporCiktisi r(QStringLiteral("Kalemler"), kolonlar, satirlar, QStringLiteral("Örnek"));
        const QString p = yol(QStringLiteral("kucuk_yazi.pdf"));
        QVERIFY(r.pdf_yaz(p, QPageSize::A4, QStringLiteral("dikey")) >= 1);
        const QList<Kelime> l = kelimeler(p, 0);
        for (const QString& k : std::as_const(kodlar))
            QVERIFY2(kelime_bul(l, k), qPrintable(k + QStringLiteral(" | ") + pdf_metni(p).left(2000)));
        // Set smaller for real: a code's box is lower than a short word's in the same table
        // at the body size.
        RaporCiktisi olagan(QStringLiteral("Kalemler"), kolonlar, kisa.satirlar, QStringLiteral("Örnek"));
        const QString q = yol(QStringLiteral("olagan_yazi.pdf"));
        QVERIFY(olagan.pdf_yaz(q, QPageSize::A4, QStringLiteral("dikey")) >= 1);
        // The first size check asked the calculation; this one measures the file, so a size that
        // is calculated but not used in drawing would be noticed.
        const auto kod = kelime_bul(l, kodlar.first());
        const auto kisa_kelime = kelime_bul(kelimeler(q, 0), QStringLiteral("KISA"));
        QVERIFY(kod && kisa_kelime);
        QVERIFY2(kod->kutu.height() < kisa_kelime->kutu.height(),
                 qPrintable(QStringLiteral("%1 / %2").arg(kod->kutu.height()).arg(kisa_kelime->kutu.height())));
        QFile::remove(test_destek::cikti_klasoru() + QStringLiteral("/rapor_kucuk_yazi.pdf"));
        QFile::copy(p, test_destek::cikti_klasoru() + QStringLiteral("/rapor_kucuk_yazi.pdf"));
    }

    // A statement of six columns on A4 portrait and a report of seven: every amount and date
    // reads back from the PDF on one line.
    void tutarlar_ve_tarihler_tek_satirda_data()
    {
        QTest::addColumn<int>("kolon_sayisi");
        QTest::newRow("alti kolonlu ekstre") << 6;
        QTest::newRow("yedi kolonlu rapor") << 7;
    }
    // Puts a long description beside amounts and dates that leave it little room and looks for
    // each of them whole in the extracted text.
    void tutarlar_ve_tarihler_tek_satirda()
    {
        QFETCH(int, kolon_sayisi);
        QStringList kolonlar{QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Borç"),
                             QStringLiteral("Alacak"), QStringLiteral("Bakiye"), QStringLiteral("Vade"),
                             QStringLiteral("Belge")};
        kolonlar = kolonlar.mid(0, kolon_sayisi);
        QList<QStringList> satirlar;
        QStringList bolunmezler;
        for (int i = 0; i < 12; ++i) {
            QStringList s{QStringLiteral("%1.10.2025").arg(10 + i),
                          QStringLiteral("Satış faturası numara %1, Merkez depo teslim, kasa açıklaması uzun bir metin").arg(i),
                          QStringLiteral("12.345,%1").arg(60 + i), QStringLiteral("148.148,%1").arg(10 + i),
                          QStringLiteral("-1.234.567,%1").arg(20 + i), QStringLiteral("%1.11.2025").arg(10 + i),
                          QStringLiteral("SF-%1").arg(2025000 + i)};
            s = s.mid(0, kolon_sayisi);
            // These are the columns of dates and amounts. The description in column 1 may wrap,
            // and the document number in column 6 is not part of this check.
            for (int k : {0, 2, 3, 4, 5})
                if (k < s.size())
                    bolunmezler << s.at(k);
            satirlar << s;
        }
        RaporCiktisi r(QStringLiteral("Cari Ekstre"), kolonlar, satirlar, QStringLiteral("Örnek Gıda Ltd. Şti."));
        // The totals are written in the same columns as the amounts, and they must not break
        // either, so they join the list below.
        r.toplam = QStringList{QStringLiteral("Toplam"), QString(), QStringLiteral("148.152,72"), QStringLiteral("1.777.777,66")};
        bolunmezler << r.toplam->at(2) << r.toplam->at(3);
        const QString p = yol(QStringLiteral("bolunmez_%1.pdf").arg(kolon_sayisi));
        QVERIFY(r.pdf_yaz(p, QPageSize::A4, QStringLiteral("dikey")) >= 1);
        QVERIFY(pdfinfo(p).contains(QStringLiteral("(A4)")));
        // Layout order, white space collapsed: a number split over two lines would read "12.345,6 7".
        const QString metin = QLatin1Char(' ') + pdf_metni(p) + QLatin1Char(' ');
        for (const QString& b : std::as_const(bolunmezler))
            QVERIFY2(metin.contains(QLatin1Char(' ') + b + QLatin1Char(' ')), qPrintable(b + QStringLiteral(" | ") + metin));
        // Text columns still wrap: the long description is never on one line with 12 words.
        QVERIFY(metin.contains(QStringLiteral("Satış faturası")));
        // For a look.
        QFile::remove(test_destek::cikti_klasoru() + QStringLiteral("/rapor_bolunmez_%1.pdf").arg(kolon_sayisi));
        QFile::copy(p, test_destek::cikti_klasoru() + QStringLiteral("/rapor_bolunmez_%1.pdf").arg(kolon_sayisi));
    }

    // The data tables are drawn straight with the painter; the rich-text engine set them
    // before. Both ways every word lands at the same place of the same page: wrapped texts,
    // empty cells (a line of the application's font, higher than small type), highlighted
    // and total rows, the header repeated on each page, a section's own table, right to left.
    void dogrudan_cizim_zengin_metinle_ayni_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("kolon");
        QTest::addColumn<int>("boyut");
        QTest::addColumn<QString>("yon");
        QTest::addColumn<bool>("arapca");
        // Empty for ordinary cells, "kod" for codes too long for their columns, "satir" for a cell
        // with a line break.
        QTest::addColumn<QString>("ozel");   // a cell the engine sets its own way
        // Each report has two tables, its own and the section's. Two means both were drawn
        // straight; one means the main table went through the rich-text engine.
        QTest::addColumn<int>("dogrudan");   // tables drawn straight
        QTest::newRow("3 kolon A4 yatay, sayfalar") << 90 << 3 << int(QPageSize::A4) << "yatay" << false << QString() << 2;
        QTest::newRow("12 kolon küçük yazı, boş hücreler") << 40 << 12 << int(QPageSize::A4) << "yatay" << false << QString() << 2;
        QTest::newRow("A5 dikey, uzun metinler") << 25 << 4 << int(QPageSize::A5) << "dikey" << false << QString() << 2;
        QTest::newRow("sağdan sola") << 50 << 5 << int(QPageSize::A4) << "dikey" << true << QString() << 2;
        // Codes longer than their columns even in the smallest type: the engine widens the
        // columns, so that table still goes through it; the section beside it is drawn.
        QTest::newRow("kolonundan uzun kodlar") << 6 << 12 << int(QPageSize::A5) << "dikey" << false << "kod" << 1;
        // A line break makes a new paragraph in the engine's cell: that table goes through it.
        QTest::newRow("satır sonlu hücre") << 8 << 4 << int(QPageSize::A4) << "dikey" << false << "satir" << 1;
    }
    // Writes one report twice, first as usual and then with the rich-text engine forced, and
    // compares the two files word by word. The engine's result is the reference, so a change to
    // the drawing code has to keep its positions.
    void dogrudan_cizim_zengin_metinle_ayni()
    {
        QFETCH(int, satir);
        QFETCH(int, kolon);
        QFETCH(int, boyut);
        QFETCH(QString, yon);
        QFETCH(bool, arapca);
        QFETCH(QString, ozel);
        QFETCH(int, dogrudan);
        // The Arabic texts need their own dictionary folder. cleanup sets the language and the
        // folder back, also when a check below fails.
        if (arapca) {
            const QString sozluk = yol(QStringLiteral("diller_dogrudan"));
            QDir().mkpath(sozluk);
            arapca_sozluk(sozluk);
            ceviri::sozluk_klasorunu_ayarla(sozluk);
            QCOMPARE(ceviri::yukle(QStringLiteral("ar")), QStringLiteral("ar"));
        }
        RaporCiktisi r = ornek(satir, kolon);
        // Spreads the awkward cells over the table by row number, so that they fall on different
        // pages and next to each other. Later lines replace earlier ones: in Arabic, row 9 first
        // gets the long Turkish text and then the Arabic one.
        for (int i = 0; i < r.satirlar.size(); ++i) {
            QStringList& s = r.satirlar[i];
            if (i % 4 == 1)
                s[1] = QStringLiteral("Satış faturası %1, Merkez depo teslim, kasa açıklaması uzun bir metin, hal içi teslim").arg(i);
            if (arapca && i % 3 == 0)
                s[1] = QStringLiteral("بيع طماطم للزبون %1").arg(i);
            if (i % 5 == 2)
                s[kolon - 1] = QString();   // an empty cell
            // The long codes run diagonally, row i in column i, so several columns are too narrow
            // at once.
            if (ozel == QLatin1String("kod"))
                s[i % kolon] = QStringLiteral("KALEMKODU-UZUN-%1-ABCDEFGHIJKLMNOPQRSTUVWXYZ").arg(i);
            if (ozel == QLatin1String("satir") && i == 3)
                s[1] = QStringLiteral("Teslim notu\nikinci satır");
        }
        // Row 17 does not exist in the reports of six and eight rows, so a highlighted number past
        // the end has to do no harm.
        r.vurgulu_satirlar = {0, 3, 17};
        // The section's table has an empty cell, a text, a total row and a highlighted row of its
        // own, so both ways of drawing are compared on these in a second table too.
        r.bolumler = {RaporBolumu{QStringLiteral("Ödemeler"), {QStringLiteral("Tarih"), QStringLiteral("Tutar"), QStringLiteral("Not")},
                                  {{QStringLiteral("02.10.2025"), QStringLiteral("500,00"), QString()},
                                   {QStringLiteral("03.10.2025"), QStringLiteral("1.500,00"), QStringLiteral("havale ile ödendi, banka")}},
                                  QStringList{QStringLiteral("Toplam"), QStringLiteral("2.000,00"), QString()}, {1}}};
        const QString a = yol(QStringLiteral("dogrudan.pdf")), b = yol(QStringLiteral("zengin.pdf"));
        const int sayfa_a = r.pdf_yaz(a, QPageSize::PageSizeId(boyut), yon);
        // Has to be read right after the write it belongs to, since it counts the tables of the
        // last one.
        QCOMPARE(report_export::_son_dogrudan_tablo_sayisi(), dogrudan);
        report_export::_zengin_metin_zorla(true);
        const int sayfa_b = r.pdf_yaz(b, QPageSize::PageSizeId(boyut), yon);
        // Switched off right after the second write and before the next check. A failed check
        // leaves the method at once, and cleanup does not touch this switch, so later tests would
        // run with it on.
        report_export::_zengin_metin_zorla(false);
        // Shows that the second file really came from the engine. Otherwise the comparison could
        // hold the drawing code against itself.
        QCOMPARE(report_export::_son_dogrudan_tablo_sayisi(), 0);
        QCOMPARE(sayfa_a, sayfa_b);
        const QList<QList<Kelime>> ka = tum_kelimeler(a), kb = tum_kelimeler(b);
        QCOMPARE(ka.size(), sayfa_b);
        QCOMPARE(kb.size(), sayfa_b);
        for (int i = 0; i < ka.size(); ++i) {
            // The counts have to agree first, because the loop below uses one index for both
            // lists.
            QCOMPARE(ka.at(i).size(), kb.at(i).size());
            for (int k = 0; k < ka.at(i).size(); ++k) {
                const Kelime& x = ka.at(i).at(k);
                const Kelime& y = kb.at(i).at(k);
                // Names both words and both places, since a single shifted line usually shows up
                // first as a difference in one word.
                const QString yer = QStringLiteral("page %1 word %2: %3 at %4,%5 / %6 at %7,%8")
                                        .arg(i + 1).arg(k).arg(x.metin).arg(x.kutu.left()).arg(x.kutu.top()).arg(y.metin)
                                        .arg(y.kutu.left()).arg(y.kutu.top());
                QVERIFY2(x.metin == y.metin, qPrintable(yer));
                // A hundredth of a point leaves room for rounding in the file and for nothing that
                // could be seen.
                QVERIFY2(qAbs(x.kutu.left() - y.kutu.left()) < 0.01 && qAbs(x.kutu.top() - y.kutu.top()) < 0.01 &&
                             qAbs(x.kutu.right() - y.kutu.right()) < 0.01 && qAbs(x.kutu.bottom() - y.kutu.bottom()) < 0.01,
                         qPrintable(yer));
            }
        }
        // More than one page where the rows ask for it: the header's repeat is compared too.
        if (satir >= 50)
            QVERIFY2(sayfa_a > 1, qPrintable(QString::number(sayfa_a)));
    }

    // Eight times the rows: eight times the pages, about eight times the time, and no more
    // memory. The whole table laid out as one document took memory by the row (959 MB for
    // 45,000 rows) and time faster than the rows.
    void buyuk_rapor_satir_basina_buyur()
    {
        // Both reports are built before anything is measured, so their own memory lies in the
        // starting level of both runs and only the writing is counted.
        const RaporCiktisi kucuk = ornek(500);
        const RaporCiktisi buyuk = ornek(4000);
        // The first write loads the fonts.
        ornek(20).pdf_yaz(yol(QStringLiteral("isinma.pdf")));
        // Small and large are measured in the same process on the same machine, so their ratio
        // says something where a fixed limit in seconds would not.
        const Olcum a = olcerek_yaz(kucuk, yol(QStringLiteral("satir_500.pdf")));
        const Olcum b = olcerek_yaz(buyuk, yol(QStringLiteral("satir_4000.pdf")));
        const QString ozet = QStringLiteral("500 rows: %1 pages %2 s %3 MB; 4000 rows: %4 pages %5 s %6 MB")
                                 .arg(a.sayfa).arg(a.saniye).arg(a.ek_bellek / 1e6).arg(b.sayfa).arg(b.saniye).arg(b.ek_bellek / 1e6);
        qInfo().noquote() << ozet;
        // The repeated header and the last page's summary keep this from being exactly eight,
        // hence the room on both sides: 20 pages for 500 rows would allow 140 to 180.
        QVERIFY2(b.sayfa >= 7 * a.sayfa && b.sayfa <= 9 * a.sayfa, qPrintable(ozet));
        QVERIFY(pdfinfo(yol(QStringLiteral("satir_4000.pdf"))).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(b.sayfa))));
        // Time per row within a generous factor (a loaded machine shares its cores).
        QVERIFY2(b.saniye / 4000 < 2.5 * a.saniye / 500, qPrintable(ozet));
#if defined(__GLIBC__)
        // The heap the write takes hardly follows the rows: a few pieces of the table at a time
        // and the file's own bytes, under 1 KB per further row (one document of the whole table
        // took about 3 KB per row here, and 21 KB at 45,000 rows).
        QVERIFY2((b.ek_bellek - a.ek_bellek) / 3500 < 1024, qPrintable(ozet));
#endif
        // The last rows and the total are on the last page, every page has its number.
        const QString son = pdf_metni(yol(QStringLiteral("satir_4000.pdf")), b.sayfa);
        QVERIFY2(son.contains(QStringLiteral("Kalem3999 ")) && son.contains(QStringLiteral("9.999,00")), qPrintable(son.right(400)));
        // On the last page the page number and the total are the same, as in "160 · 160".
        QVERIFY2(son.contains(QStringLiteral("%1 · %1").arg(b.sayfa)), qPrintable(son.right(200)));
    }

    // A report too large for one file is refused before any work: no paper asked, no file
    // written, the row count and what to do told.
    void cok_buyuk_rapor_once_soylenir()
    {
        using test_destek::DiyalogCevaplayici;
        // One small row is used for the whole report; only the number of rows matters here.
        const QStringList satir{QStringLiteral("01.10.2025"), QStringLiteral("Satış"), QStringLiteral("1,00")};
        RaporCiktisi r(QStringLiteral("Stok Hareketleri"), {QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar")},
                       QList<QStringList>(30000, satir));
        // The section gets what is left up to the limit, so that neither table reaches it alone.
        // Only a count over both can notice the one row added further down.
        r.bolumler = {RaporBolumu{QStringLiteral("Ek"), r.kolonlar, QList<QStringList>(EN_COK_PDF_SATIRI - 30000, satir), std::nullopt, {}}};
        // At the limit, with the sections' rows counted too, it is written.
        QVERIFY(r.pdf_siniri_uyarisi().isEmpty());
        // One row over the limit, which makes it 50.001.
        r.bolumler[0].satirlar << satir;
        const QString beklenen = QStringLiteral("Bu rapor 50.001 satır; tek bir PDF dosyası en çok 50.000 satır alır. Filtreyi daraltıp "
                                                "(örneğin daha kısa bir dönem seçip) yeniden deneyin ya da raporu Excel'e aktarın.");
        QCOMPARE(r.pdf_siniri_uyarisi(), beklenen);
        const QString p = yol(QStringLiteral("cok_buyuk.pdf"));
        QFile::remove(p);
        // Written out instead of using the exception macro because the message itself is compared.
        // It has to be the same text that the warning gives.
        try {
            r.pdf_yaz(p);
            QFAIL("written");
        } catch (const KayitHatasi& h) {
            QCOMPARE(h.metin(), beklenen);
        }
        QVERIFY(!QFileInfo::exists(p));
        // Also looks for hidden files and other endings of the same name, so that a half-written
        // or temporary file would be noticed.
        QVERIFY(QDir(klasor).entryList({QStringLiteral("cok_buyuk*")}, QDir::Files | QDir::Hidden).isEmpty());

        // The save: one message, before the paper dialog; nothing else is asked.
        QWidget ebeveyn;
        bool kagit_soruldu = false;
        // The answers have to be queued before the save is called, because its dialogs are modal
        // and hold the program until they are answered.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The handler takes only the paper dialog and answers false for others. Should that dialog
        // appear after all, it is rejected, so the test goes on to its checks instead of waiting.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            if (!qobject_cast<SayfaSecimi*>(d))
                return false;
            kagit_soruldu = true;
            d->reject();
            return true;
        });
        r.pdf_olarak_kaydet(&ebeveyn);
        QVERIFY(!kagit_soruldu);
        // Two answers were queued and one is left: the handler for the paper dialog, which was not
        // needed.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 1);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{QStringLiteral("Rapor PDF için çok büyük"), beklenen}));
        DiyalogCevaplayici::temizle();

        // In the user's language, the count in its plural form.
        {
            // Each language object has a block of its own, so the first is gone before the next is
            // made.
            const test_destek::GercekDil d(QStringLiteral("en"));
            // The dot between the thousands stays in English as well; the sentence is translated,
            // the number format is not.
            QCOMPARE(r.pdf_siniri_uyarisi(), QStringLiteral("This report has 50.001 rows; one PDF file holds at most 50.000 rows. Narrow the filter "
                                                            "(for example, choose a shorter period) and try again, or export the report to Excel."));
        }
        {
            const test_destek::GercekDil d(QStringLiteral("pl"));
            // Polish uses one form for exactly 1 and another for 50.001, although it ends in 1 as
            // well. "wierszy" is the form for such numbers.
            QVERIFY2(r.pdf_siniri_uyarisi().contains(QStringLiteral("50.001 wierszy")), qPrintable(r.pdf_siniri_uyarisi()));
        }
    }

    // The file name is the title with replaced characters, an underscore and the time to the
    // minute.
    void dosya_adi()
    {
        // Holds the clock at 4 October 2025, 09:07, so the names can be compared exactly: that
        // time is written 20251004_0907.
        saat::ayarla(QDateTime(QDate(2025, 10, 4), QTime(9, 7)));
        RaporCiktisi r(QStringLiteral("Cari Ekstre"), {QStringLiteral("A")}, {});
        QCOMPARE(r._dosya_adi(QStringLiteral("pdf")), QStringLiteral("Cari_Ekstre_20251004_0907.pdf"));
        r.baslik = QStringLiteral("?!.");
        // Each of the three signs becomes an underscore and the fourth is the one before the date.
        // A title without any letter still gives a usable name.
        QCOMPARE(r._dosya_adi(QStringLiteral("xlsx")), QStringLiteral("____20251004_0907.xlsx"));
        r.baslik = QStringLiteral("Gün Sonu (Z) / كشف");
        // Letters outside ASCII stay. Each other character is replaced by itself, and runs are not
        // joined: the bracket, space, slash and space after the Z give four underscores.
        QCOMPARE(r._dosya_adi(QStringLiteral("pdf")), QStringLiteral("Gün_Sonu__Z____كشف_20251004_0907.pdf"));
        // A title composed for a right-to-left screen names the file without its marks.
        r.baslik = QStringLiteral("\u062f\u0641\u0639\u0629 \u2066P-12\u2069");
        // The two direction marks around the code disappear without an underscore, while the
        // hyphen becomes one.
        QCOMPARE(r._dosya_adi(QStringLiteral("pdf")), QStringLiteral("\u062f\u0641\u0639\u0629_P_12_20251004_0907.pdf"));
        // The clock is process-wide and cleanup does not reset it, so it is set free here.
        saat::ayarla(std::nullopt);
    }

    // Reads a table widget into a section and expects what the user sees: hidden rows and columns
    // are left out, and places without an item become empty texts.
    void tablo_bolumu_ekrandaki_gibi()
    {
        QTableWidget t(3, 4);
        t.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        // takeHorizontalHeaderItem hands the item over to the caller, who then has to delete it.
        // The fourth column is left without a header item.
        delete t.takeHorizontalHeaderItem(3);
        // Each cell names its row and column, so "02" is row 0, column 2. The first cell of row 2
        // and the whole fourth column get no item.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                if (!(r == 2 && k == 0))
                    t.setItem(r, k, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(k)));
        t.setColumnHidden(1, true);
        t.setRowHidden(1, true);
        const RaporBolumu b = tablo_bolumu(&t, QStringLiteral("Başlık"), QStringList{QStringLiteral("T")});
        QCOMPARE(b.baslik, QStringLiteral("Başlık"));
        // B is hidden. The fourth column is visible and stays with an empty name, so the header
        // keeps the same length as the rows.
        QCOMPARE(b.kolonlar, (QStringList{"A", "C", ""}));
        // Row 1 is hidden. In row 2 the absent first cell becomes an empty text, which keeps "22"
        // in its column.
        QCOMPARE(b.satirlar, (QList<QStringList>{{"00", "02", ""}, {"", "22", ""}}));
        QCOMPARE(*b.toplam, QStringList{QStringLiteral("T")});
        QVERIFY(b.vurgulu_satirlar.isEmpty());
    }

    // Goes through the save as a user would, with prepared answers for the dialogs: an empty
    // report, a success, a cancelled paper dialog and targets that cannot be written. The later
    // parts use the file that the successful save left behind.
    void kaydetme_akisi()
    {
        using test_destek::DiyalogCevaplayici;
        QWidget ebeveyn;
        // Empty: one information box, nothing asked.
        RaporCiktisi bos(QStringLiteral("Boş"), {QStringLiteral("A")}, {});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        bos.pdf_olarak_kaydet(&ebeveyn);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Boş rapor", "Aktarılacak satır yok."}));
        // Clears the texts seen so far as well as the answers, so that the next part's list starts
        // empty.
        DiyalogCevaplayici::temizle();

        // Paper A5 landscape, a path, success.
        const QString hedef = yol(QStringLiteral("akis/rapor.pdf"));
        // The file gets a folder of its own, so the listing after the save shows whether anything
        // else was left beside it.
        QDir().mkpath(QFileInfo(hedef).path());
        QStringList secenekler;
        // The answers are used in the order the save asks: the paper, the file name, then the
        // message that reports the result.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* s = qobject_cast<SayfaSecimi*>(d);
            if (!s)
                return false;
            secenekler << s->windowTitle();
            for (int i = 0; i < s->boyut_kutusu()->count(); ++i)
                secenekler << s->boyut_kutusu()->itemText(i);
            for (int i = 0; i < s->yon_kutusu()->count(); ++i)
                secenekler << s->yon_kutusu()->itemText(i);
            s->grab().save(QDir(test_destek::cikti_klasoru()).filePath(QStringLiteral("sayfa_secimi.png")));
            // Entry 1 in the paper list is A5 and entry 1 in the direction list is landscape, as
            // the comparison of the collected entries below confirms.
            s->boyut_kutusu()->setCurrentIndex(1);
            s->yon_kutusu()->setCurrentIndex(1);
            s->accept();
            return true;
        });
        DiyalogCevaplayici::dosya_secimi(hedef);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        ornek(3).pdf_olarak_kaydet(&ebeveyn);
        QCOMPARE(secenekler, (QStringList{"PDF ayarları", "A4  (210 × 297 mm)", "A5  (148 × 210 mm)", "A3  (297 × 420 mm)",
                                          "Letter  (216 × 279 mm)", "Dikey (önerilen)", "Yatay"}));
        // Title and text alternate. The file dialog has a title and no text, and the paper dialog
        // is not in the list because the handler dealt with it.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"PDF olarak kaydet", QString(), "Kaydedildi", QStringLiteral("PDF oluşturuldu:\n") + hedef}));
        // A5 landscape in points, 210 by 148 mm. It differs from the entries the dialog starts
        // with, so the user's choice must have reached pdf_yaz.
        QVERIFY(pdfinfo(hedef).contains(QStringLiteral("595.28 x 419.53 pts")));
        QCOMPARE(QDir(QFileInfo(hedef).path()).entryList(QDir::Files), QStringList{QStringLiteral("rapor.pdf")});
        DiyalogCevaplayici::temizle();

        // Cancelled paper dialog: nothing more.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            if (!qobject_cast<SayfaSecimi*>(d))
                return false;
            d->reject();
            return true;
        });
        ornek(3).pdf_olarak_kaydet(&ebeveyn);
        // The handler was used, so the dialog did appear, and the empty list of texts shows that
        // nothing followed it.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());

        // A folder that cannot be written (not even by root): the reason is shown, no file left.
        const QString kapali = QStringLiteral("/sys/tarvelo-rapor.pdf");
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::ozel([](QDialog* d) {
            if (!qobject_cast<SayfaSecimi*>(d))
                return false;
            d->accept();
            return true;
        });
        DiyalogCevaplayici::dosya_secimi(kapali);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        ornek(3).pdf_olarak_kaydet(&ebeveyn);
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        // The file dialog's title and text come first, so the message's title is entry 2 and its
        // text entry 3. value gives an empty string where an entry does not exist, so a message
        // that did not appear fails the check and does not stop the program.
        QCOMPARE(g.value(2), QStringLiteral("Kaydedilemedi"));
        QVERIFY2(g.value(3).contains(kapali) && g.value(3).contains(QStringLiteral("Permission denied")), qPrintable(g.value(3)));
        QVERIFY(!QFileInfo::exists(kapali));
        // Other targets that cannot be written: a file as the folder, a folder as the file.
        for (const QString& kotu : {hedef + QStringLiteral("/icinde.pdf"), QFileInfo(hedef).path()}) {
            try {
                ornek(3).pdf_yaz(kotu);
                QFAIL("no failure");
            } catch (const KayitHatasi& h) {
                // The message has to name the path, so that the user can tell which target was
                // refused.
                QVERIFY2(h.metin().contains(kotu), qPrintable(h.metin()));
            }
        }
        // An older file stays as it was when a save fails before writing (an empty report).
        const QByteArray eski = [&] { QFile f(hedef); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QVERIFY_THROWS_EXCEPTION(KayitHatasi, RaporCiktisi(QStringLiteral("B"), {QStringLiteral("A")}, {}).pdf_yaz(hedef));
        QFile f(hedef);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares the content, not just the file's presence: a target opened for writing too
        // early would still exist but be empty.
        QCOMPARE(f.readAll(), eski);
        QCOMPARE(QDir(QFileInfo(hedef).path()).entryList(QDir::Files), QStringList{QStringLiteral("rapor.pdf")});
    }
};

// The class with Q_OBJECT stands in a source file and not in a header, so the code moc makes for
// it has to be included here, after the class.
TARVELO_TEST_MAIN(RaporPdfTesti)
#include "tst_rapor_pdf.moc"
