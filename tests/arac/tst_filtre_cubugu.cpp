/*
 * Drives a filter bar the way a user would and checks which rows it lets through, what its summary
 * line says and when it announces a change. The tests build a bar from a list of fields, fill its
 * pick boxes from sample rows, set the boxes by finding the child widgets, and then ask the bar
 * about the same rows. The pick box is also tested alone, because its Tab, Return and completion
 * rules differ from a plain combo box. Pick lists come either from whole rows or from values
 * gathered in pieces and merged, and both ways must give equal lists. Widgets are found by class
 * and order or by their texts, so a changed placeholder or label breaks these tests.
 */
#include "filtre_cubugu.h"
#include "tarih_alani.h"
#include "test_destek.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Each field is a label, the index of the cell it reads, and a kind. The kind decides the boxes:
// "tarih" gives two date boxes, "secim" one pick box, "sayi" two number boxes.
const QList<FiltreAlani> ALANLAR{{QStringLiteral("Tarih"), 0, QStringLiteral("tarih")},
                                 {QStringLiteral("Cari"), 1, QStringLiteral("secim")},
                                 {QStringLiteral("Tutar"), 2, QStringLiteral("sayi")}};

// Expected results are indexes into this list, so a new row belongs at the end. The fourth cell
// has no field in ALANLAR and is reached through the search line alone. Row 3 has an unreadable
// date and amount, which makes it fail any limit set on those columns.
const QList<QStringList> SATIRLAR{
    {QStringLiteral("01.10.2025"), QStringLiteral("ABC"), QStringLiteral("1.000,00"), QStringLiteral("Domates kasası")},
    {QStringLiteral("2025-10-05"), QStringLiteral("abc"), QStringLiteral("999,99"), QStringLiteral("Biber")},
    {QStringLiteral("30.09.2025"), QStringLiteral("ABCD"), QStringLiteral("20.000"), QStringLiteral("Patlıcan")},
    {QStringLiteral("tarih yok"), QStringLiteral(" Mehmet "), QStringLiteral("—"), QStringLiteral("Domates")},
    {QStringLiteral("06.10.2025")},   // shorter than the fields: the missing ones are skipped
};

// Returns the entries in the order shown, with the leading "Tümü" included, so comparisons cover
// sorting as well as content.
QStringList girdiler(const QComboBox* kutu)
{
    QStringList r;
    for (int i = 0; i < kutu->count(); ++i)
        r << kutu->itemText(i);
    return r;
}

// Two pick columns (1 and 3) among others; duplicates, blanks around, empty cells, a short
// row and Turkish letters, which sort by character code after the Latin ones.
const QList<FiltreAlani> IKI_SECIM{{QStringLiteral("Cari"), 1, QStringLiteral("secim")},
                                   {QStringLiteral("Tutar"), 2, QStringLiteral("sayi")},
                                   {QStringLiteral("Depo"), 3, QStringLiteral("secim")}};
// Column 1 holds nine different names once blanks are trimmed and empties dropped, so its box
// shows ten entries with "Tümü". Row 7 has no cell in column 3, and row 14 has neither pick
// column.
const QList<QStringList> PARCALI_SATIRLAR{
    {"1", "Şahin", "10", "D1"},   {"2", "Ahmet", "11", "D2"},  {"3", " Ahmet ", "12", "D1"}, {"4", "çiçek", "13", ""},
    {"5", "", "14", "D1"},        {"6", "İsmail", "15", "D3"}, {"7", "ahmet", "16", "D2"},   {"8", "Zeki"},
    {"9", "Ilık", "17", " D2"},   {"10", "ılık", "18", "D1"},  {"11", "Öz", "19", "Ç1"},     {"12", "Şahin", "20", "D3"},
    {"13", "çiçek", "21", "D1"},  {"14", "Ahmet", "22", "D2"}, {"15"},                       {"16", "Zeki ", "23", "D1"},
};

// Asks the bar row by row and keeps the indexes, so a wrong result names the rows instead of just
// their number.
QList<int> gecenler(const FiltreCubugu& f)
{
    QList<int> r;
    for (int i = 0; i < SATIRLAR.size(); ++i)
        if (f.satir_gecer_mi(SATIRLAR.at(i)))
            r << i;
    return r;
}

} // namespace

// The class keeps no state: each test builds its own bar or box, so the order of the tests does
// not matter.
class FiltreCubuguTesti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One line per state of the whole bar: the two date ends, the pick text, the two amount limits
    // and the search, then the passing row indexes and the summary text.
    void bir_durum_tablosu_data()
    {
        QTest::addColumn<QDate>("baslangic");
        QTest::addColumn<QDate>("bitis");
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QString>("en_az");
        QTest::addColumn<QString>("en_cok");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QList<int>>("beklenen");
        QTest::addColumn<QString>("ozet");
        // This date in a box means that end is open, so a line that gives T twice sets no date
        // filter.
        const QDate T = TUMU_TARIHI;
        QTest::newRow("hepsi serbest") << T << T << "" << "" << "" << "" << QList<int>{0, 1, 2, 3, 4} << "Filtre uygulanmadı";
        // Dates in either form filter alike; an unreadable date fails a set limit; the short row
        // has its date.
        QTest::newRow("yalniz baslangic") << QDate(2025, 10, 1) << T << "" << "" << "" << "" << QList<int>{0, 1, 4}
                                          << "Tarih: 01.10.2025 – bugün";
        // Limits are inclusive: 01.10.2025 itself passes as row 0, together with 30.09.2025 as row
        // 2. Row 3 fails because its date cannot be read.
        QTest::newRow("yalniz bitis") << T << QDate(2025, 10, 1) << "" << "" << "" << "" << QList<int>{0, 2}
                                      << "Tarih: başlangıç – 01.10.2025";
        // Row 1 lies exactly on the upper end and passes; row 4, one day later, does not.
        QTest::newRow("aralik") << QDate(2025, 10, 2) << QDate(2025, 10, 5) << "" << "" << "" << "" << QList<int>{1}
                                << "Tarih: 02.10.2025 – 05.10.2025";
        // The user rule reads 1.000 as one thousand.
        QTest::newRow("en az bin") << T << T << "" << "1.000" << "" << "" << QList<int>{0, 2, 4} << "Tutar: 1.000 – …";
        // Blanks inside the limit are ignored, so it reads as 1000: row 0 with 1.000,00 is equal
        // and passes, row 2 with 20.000 fails, and row 4 passes because it has no amount cell. The
        // summary trims the ends but keeps the inner blank.
        QTest::newRow("en cok") << T << T << "" << "" << " 1 000 " << "" << QList<int>{0, 1, 4} << "Tutar: … – 1 000";
        // A limit that is not a number filters nothing, yet the summary still shows what was
        // typed.
        QTest::newRow("okunmayan sinir") << T << T << "" << "abc" << "" << "" << QList<int>{0, 1, 2, 3, 4} << "Tutar: abc – …";
        // The whole value is compared without regard to case: "abc" in row 1 passes, "ABCD" in row
        // 2 does not.
        QTest::newRow("secim buyuk kucuk") << T << T << "ABC" << "" << "" << "" << QList<int>{0, 1, 4} << "Cari: ABC";
        QTest::newRow("secim kirpilir") << T << T << "mehmet" << "" << "" << "" << QList<int>{3, 4} << "Cari: mehmet";
        // Two words matching across two cells.
        QTest::newRow("arama iki hucre") << T << T << "" << "" << "" << "  999,99 BIBER " << QList<int>{1}
                                         << "Arama: 999,99 BIBER";
        // Search compares text, not numbers, and needs all words in the row. Row 1 holds "abc" but
        // no "1.000". The short row gets no exemption here, unlike with the field filters.
        QTest::newRow("arama") << T << T << "" << "" << "" << "abc 1.000" << QList<int>{0} << "Arama: abc 1.000";
        // The filters are joined with "and". Row 3 has the searched word but no readable date; row
        // 4 passes the three fields, its missing cells being skipped, and fails on the search.
        QTest::newRow("hepsi birden") << QDate(2025, 9, 1) << T << "abc" << "900" << "" << "domates"
                                      << QList<int>{0} << "Tarih: 01.09.2025 – bugün   ·   Cari: abc   ·   Tutar: 900 – …   ·   Arama: domates";
    }
    // Sets all boxes on a new bar and checks three views of that state: the single-row test, the
    // filtered list and the summary.
    void bir_durum_tablosu()
    {
        QFETCH(QDate, baslangic);
        QFETCH(QDate, bitis);
        QFETCH(QString, secim);
        QFETCH(QString, en_az);
        QFETCH(QString, en_cok);
        QFETCH(QString, arama);
        QFETCH(QList<int>, beklenen);
        QFETCH(QString, ozet);
        FiltreCubugu f(ALANLAR);
        // The refresh comes before the texts are set, since a refresh may empty a pick box whose
        // value is not among the rows.
        f.secenekleri_tazele(SATIRLAR);
        // Relies on the start box being created before the end box: index 0 is the lower limit,
        // index 1 the upper.
        const auto tarihler = f.findChildren<TarihAlani*>();
        QCOMPARE(tarihler.size(), 2);
        tarihler.at(0)->setDate(baslangic);
        tarihler.at(1)->setDate(bitis);
        // Sets the text without choosing an entry, so values such as "mehmet", which differs in
        // case from the listed "Mehmet", are tested as typed.
        f.findChild<SecimKutusu*>()->setEditText(secim);
        QList<QLineEdit*> sayilar;
        // The search by class also returns the editor inside the pick box, so the two number boxes
        // are told apart by their placeholder texts.
        for (QLineEdit* e : f.findChildren<QLineEdit*>())
            if (e->placeholderText() == QStringLiteral("en az") || e->placeholderText() == QStringLiteral("en çok"))
                sayilar << e;
        QCOMPARE(sayilar.size(), 2);
        sayilar.at(0)->setText(en_az);
        sayilar.at(1)->setText(en_cok);
        f.arama_alani()->setText(arama);
        QCOMPARE(gecenler(f), beklenen);
        QCOMPARE(f.filtrele(SATIRLAR).size(), beklenen.size());
        QCOMPARE(f.ozet(), ozet);
    }

    // Tests the two cell readers directly, without a bar; an empty result means the text could not
    // be read.
    void hucre_okuma()
    {
        QCOMPARE(FiltreCubugu::_tarihe_cevir(QStringLiteral(" 2025-10-05 ")), QDate(2025, 10, 5));
        QCOMPARE(FiltreCubugu::_tarihe_cevir(QStringLiteral("5.10.2025")), QDate(2025, 10, 5));
        // The form is right but the day does not exist, so it is refused rather than moved into
        // March.
        QCOMPARE(FiltreCubugu::_tarihe_cevir(QStringLiteral("31.02.2025")), std::nullopt);
        QCOMPARE(FiltreCubugu::_tarihe_cevir(QStringLiteral("2025/10/05")), std::nullopt);
        QCOMPARE(FiltreCubugu::_tarihe_cevir(QStringLiteral("05.10")), std::nullopt);
        // A blank groups thousands and a comma starts the decimals, while the resulting text uses
        // a point.
        QCOMPARE(FiltreCubugu::_sayiya_cevir(QStringLiteral("1 234,5"))->metin(), QStringLiteral("1234.5"));
        // A point followed by three digits groups thousands: this is twenty thousand, not twenty.
        QCOMPARE(FiltreCubugu::_sayiya_cevir(QStringLiteral("20.000"))->metin(), QStringLiteral("20000"));
        QVERIFY(!FiltreCubugu::_sayiya_cevir(QStringLiteral("12 kg")));
    }

    // Pins down how often the bar announces a change: once per typed character or date, and once
    // for a whole clearing, however many boxes it empties.
    void sinyaller_ve_temizle()
    {
        FiltreCubugu f(ALANLAR);
        f.show();
        QSignalSpy sinyal(&f, &FiltreCubugu::degisti);
        f.secenekleri_tazele(SATIRLAR);
        // Filling the lists changes no filter, so it must stay silent.
        QCOMPARE(sinyal.count(), 0);
        // Every keystroke in a number box and the search line.
        QLineEdit* en_az = nullptr;
        for (QLineEdit* e : f.findChildren<QLineEdit*>())
            if (e->placeholderText() == QStringLiteral("en az"))
                en_az = e;
        QVERIFY(en_az);
        QTest::keyClicks(en_az, QStringLiteral("12"));
        QCOMPARE(sinyal.count(), 2);
        QTest::keyClicks(f.arama_alani(), QStringLiteral("ab"));
        QCOMPARE(sinyal.count(), 4);
        f.findChildren<TarihAlani*>().at(0)->setDate(QDate(2025, 1, 1));
        QCOMPARE(sinyal.count(), 5);
        SecimKutusu* kutu = f.findChild<SecimKutusu*>();
        QTest::keyClicks(kutu->lineEdit(), QStringLiteral("a"));
        // Just a lower limit is checked, because the exact number of signals for a letter typed
        // into the pick box is not part of the rule.
        QVERIFY(sinyal.count() >= 6);
        QVERIFY(f.ozet() != QStringLiteral("Filtre uygulanmadı"));
        sinyal.clear();
        QPushButton* dugme = nullptr;
        // The two leading blanks belong to the button's text and must match exactly.
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("  Filtreleri temizle"))
                dugme = b;
        QVERIFY(dugme);
        QTest::mouseClick(dugme, Qt::LeftButton);
        // A number, the search, a date and the pick box were all set, yet clearing them gives one
        // signal and not four.
        QCOMPARE(sinyal.count(), 1);
        QCOMPARE(f.ozet(), QStringLiteral("Filtre uygulanmadı"));
        QCOMPARE(gecenler(f), (QList<int>{0, 1, 2, 3, 4}));
        QVERIFY(f.findChildren<TarihAlani*>().at(0)->tumu_mu());
        QCOMPARE(kutu->currentText(), QString());
        // Also when nothing was set.
        QTest::mouseClick(dugme, Qt::LeftButton);
        // The button announces a change even when there was nothing to clear.
        QCOMPARE(sinyal.count(), 2);
        QCOMPARE(f.title(), QStringLiteral("Filtreler"));
    }

    void tazeleme_secimi_korur()
    {
        FiltreCubugu f(ALANLAR);
        f.secenekleri_tazele(SATIRLAR);
        SecimKutusu* kutu = f.findChild<SecimKutusu*>();
        QStringList girdiler;
        for (int i = 0; i < kutu->count(); ++i)
            girdiler << kutu->itemText(i);
        // Upper case comes before lower case, so "abc" is last. "ABC" and "abc" stay separate
        // entries although choosing either matches both, and " Mehmet " is listed without its
        // blanks.
        QCOMPARE(girdiler, (QStringList{"Tümü", "ABC", "ABCD", "Mehmet", "abc"}));   // by character code
        kutu->setCurrentIndex(2);
        QCOMPARE(kutu->secili_deger(), QStringLiteral("ABCD"));
        // Rows 2 to 4 leave "Tümü", "ABCD" and "Mehmet". The choice moves from index 2 to index 1,
        // so it has to be kept by value and not by position.
        f.secenekleri_tazele(SATIRLAR.mid(2));
        QCOMPARE(kutu->secili_deger(), QStringLiteral("ABCD"));
        QCOMPARE(kutu->count(), 3);
        // The chosen value is gone: the box is emptied and that filter is off.
        f.secenekleri_tazele(SATIRLAR.mid(0, 2));
        QCOMPARE(kutu->secili_deger(), QString());
        // Index -1, not 0: the box is left with no entry chosen, rather than set to "Tümü".
        QCOMPARE(kutu->currentIndex(), -1);
        QVERIFY(f.satir_gecer_mi(SATIRLAR.at(2)));
        // "Tümü" means no filter; a partly typed text is the value meanwhile.
        kutu->setCurrentIndex(0);
        QCOMPARE(kutu->secili_deger(), QString());
        kutu->setEditText(QStringLiteral("ab"));
        // "ab" is only the beginning of "ABC", and the pick filter wants the whole value, so row 0
        // is hidden while the user is still typing.
        QVERIFY(!f.satir_gecer_mi(SATIRLAR.at(0)));
    }

    // A large reply's pick lists are made from its pieces on the threads that read them and
    // merged after the last: for any cut into pieces the boxes list what all rows at once give.
    void parcalardan_secenekler_data()
    {
        QTest::addColumn<QList<int>>("kesimler");   // where each piece after the first starts
        QTest::newRow("tek parca") << QList<int>{};
        QTest::newRow("iki") << QList<int>{7};
        // The equal cuts make the middle piece empty: rows 0 to 4, none, then 5 to 15.
        QTest::newRow("uc, biri bos") << QList<int>{5, 5};
        QTest::newRow("bes") << QList<int>{2, 3, 9, 12};
        QTest::newRow("her satir") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        // The last cut is the number of rows, so the final piece is empty.
        QTest::newRow("bos sonda") << QList<int>{4, 16};
    }
    // Builds the lists piece by piece in one bar and from all rows in another, then compares both
    // with a written-out list, so an error common to both ways would show too.
    void parcalardan_secenekler()
    {
        QFETCH(QList<int>, kesimler);
        // The start and end are added around the cuts: {7} becomes 0, 7, 16, which gives rows 0 to
        // 6 and 7 to 15.
        const QList<int> sinirlar = QList<int>{0} + kesimler + QList<int>{int(PARCALI_SATIRLAR.size())};
        QMap<int, QStringList> degerler;
        for (int sutun : {1, 3}) {
            std::vector<QStringList> parcalar;
            for (int p = 0; p + 1 < sinirlar.size(); ++p)
                parcalar.push_back(FiltreCubugu::secim_degerleri(PARCALI_SATIRLAR.mid(sinirlar[p], sinirlar[p + 1] - sinirlar[p]), sutun));
            // Each piece drops its own duplicates; the merge must also drop those across pieces.
            // With the cut at 7, "Ahmet" occurs on both sides and may appear once.
            degerler.insert(sutun, FiltreCubugu::degerleri_birlestir(std::move(parcalar)));
        }
        FiltreCubugu parcali(IKI_SECIM);
        FiltreCubugu tum(IKI_SECIM);
        QCOMPARE(parcali.secim_sutunlari(), (QList<int>{1, 3}));
        parcali.secenekleri_yaz(degerler);
        tum.secenekleri_tazele(PARCALI_SATIRLAR);
        const auto p = parcali.findChildren<SecimKutusu*>();
        const auto t = tum.findChildren<SecimKutusu*>();
        QCOMPARE(p.size(), 2);
        // Sorted by character code: Ö, ç, İ, ı and Ş follow all the plain Latin letters, the
        // lower-case "ahmet" included.
        QCOMPARE(girdiler(p.at(0)), (QStringList{"Tümü", "Ahmet", "Ilık", "Zeki", "ahmet", "Öz", "çiçek", "İsmail", "ılık", "Şahin"}));
        QCOMPARE(girdiler(p.at(1)), (QStringList{"Tümü", "D1", "D2", "D3", "Ç1"}));
        for (int j = 0; j < 2; ++j)
            QCOMPARE(girdiler(t.at(j)), girdiler(p.at(j)));
        // A column given no values lists only "Tümü".
        parcali.secenekleri_yaz({{1, degerler.value(1)}});
        QCOMPARE(girdiler(p.at(1)), QStringList{"Tümü"});
    }

    // The bar's boxes take their entries as one list: choosing, keeping a choice over a
    // refresh and completing still work as with entries added one by one.
    void liste_olarak_yazilan_secim()
    {
        QWidget pencere;
        // The window owns the bar and deletes it when the test returns.
        auto* f = new FiltreCubugu(IKI_SECIM, &pencere);
        f->secenekleri_tazele(PARCALI_SATIRLAR);
        SecimKutusu* kutu = f->findChildren<SecimKutusu*>().at(0);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // The last entry and one in between are found in the sorted list when refreshed.
        for (const QString& deger : {QStringLiteral("Şahin"), QStringLiteral("Öz")}) {
            kutu->setCurrentIndex(kutu->findText(deger));
            // Rows 9 to 15 still hold both values but give a shorter list, so "Şahin" moves from
            // index 9 to index 6.
            f->secenekleri_tazele(PARCALI_SATIRLAR.mid(9));
            QCOMPARE(kutu->secili_deger(), deger);
            QCOMPARE(kutu->currentIndex(), girdiler(kutu).indexOf(deger));
        }
        // The loop ended with "Öz" chosen: row 10 has that value, row 11 has "Şahin".
        QVERIFY(f->satir_gecer_mi(PARCALI_SATIRLAR.at(10)));
        QVERIFY(!f->satir_gecer_mi(PARCALI_SATIRLAR.at(11)));
        // A value between two entries is not taken for either.
        kutu->setCurrentIndex(kutu->findText(QStringLiteral("Zeki")));
        // Rows 0 to 6 have no "Zeki". Its place in the sorted list would be between "Ahmet" and
        // "ahmet", and neither may be chosen for it.
        f->secenekleri_tazele(PARCALI_SATIRLAR.mid(0, 7));
        QCOMPARE(kutu->currentIndex(), -1);
        QCOMPARE(kutu->secili_deger(), QString());
        f->secenekleri_tazele(PARCALI_SATIRLAR);
        kutu->setFocus();
        QTest::keyClicks(kutu->lineEdit(), QStringLiteral("ahm"));
        QCOMPARE(kutu->tamamlayici()->completionCount(), 2);
        QTest::keyClicks(kutu->lineEdit(), QStringLiteral("et"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Both "Ahmet" and "ahmet" match the typed text without regard to case; Tab takes the
        // first in the list, index 1.
        QCOMPARE(kutu->currentText(), QStringLiteral("Ahmet"));
        QCOMPARE(kutu->currentIndex(), 1);
        QCOMPARE(kutu->count(), 10);
    }

    void secim_kutusu_tuslari()
    {
        QWidget pencere;
        // Declared after the window, so it is destroyed first and has left its parent before the
        // window deletes its children.
        SecimKutusu kutu(&pencere);
        auto* sonraki = new QLineEdit(&pencere);
        sonraki->move(0, 40);
        kutu.addItems({QStringLiteral("Tümü"), QStringLiteral("Ahmet Gıda"), QStringLiteral("Mehmet Hal"), QStringLiteral("Kemal")});
        // A combo box makes its first item current when items are added to an empty one, so it is
        // emptied here to show the placeholder.
        kutu.bosalt();
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(kutu.lineEdit()->placeholderText(), QStringLiteral("Tümü"));
        QCOMPARE(kutu.width(), KUTU_GENISLIGI);
        kutu.setFocus();
        // A few letters and Tab: the first entry that holds them, the key consumed.
        QTest::keyClicks(kutu.lineEdit(), QStringLiteral("met"));
        // Sent to whichever widget has the focus, because the completion list may be open at this
        // moment.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(kutu.currentText(), QStringLiteral("Ahmet Gıda"));
        QVERIFY(kutu.hasFocus() || kutu.lineEdit()->hasFocus());
        QCOMPARE(kutu.count(), 4);   // nothing typed becomes an entry
        // The completion list shows entries containing the text, ignoring case.
        kutu.lineEdit()->clear();
        QTest::keyClicks(kutu.lineEdit(), QStringLiteral("HAL"));
        QCOMPARE(kutu.tamamlayici()->completionCount(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(kutu.currentText(), QStringLiteral("Mehmet Hal"));
        QCOMPARE(kutu.currentIndex(), 2);
        QVERIFY(!kutu.tamamlayici()->popup()->isVisible());
        // "Tümü" (the first entry holding a "t") empties the box.
        kutu.lineEdit()->clear();
        QTest::keyClicks(kutu.lineEdit(), QStringLiteral("t"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        // Choosing "Tümü" leaves the text empty instead of writing the word, so the box again
        // looks like one with no filter.
        QCOMPARE(kutu.currentText(), QString());
        QCOMPARE(kutu.secili_deger(), QString());
        // No match: Tab moves on.
        QTest::keyClicks(kutu.lineEdit(), QStringLiteral("zzz"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(sonraki->hasFocus());
        // A text that matches no entry is neither cleared nor replaced when the focus leaves.
        QCOMPARE(kutu.currentText(), QStringLiteral("zzz"));
        // A click into a filled box selects its text.
        QTest::mouseClick(kutu.lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(kutu.lineEdit()->selectedText(), QStringLiteral("zzz"));
    }

    // Keys that reach the open completion list itself, as they do while it shows: the box's
    // own rule holds there too (the highlighted entry, else the first that holds the text),
    // on a box typed into for the first time.
    void acik_listedeki_tuslar_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("asagi");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("beklenen");
        // "me" is found in "Ahmet Gıda" and "Mehmet Hal" but not in "Kemal", so two entries are
        // listed and the first wins.
        QTest::newRow("Tab, none highlighted") << QStringLiteral("me") << 0 << int(Qt::Key_Tab) << QStringLiteral("Ahmet Gıda");
        QTest::newRow("Return, none highlighted") << QStringLiteral("me") << 0 << int(Qt::Key_Return) << QStringLiteral("Ahmet Gıda");
        // The first Down highlights "Ahmet Gıda", the second "Mehmet Hal"; the highlighted entry
        // then goes before the first match.
        QTest::newRow("Enter, the second highlighted") << QStringLiteral("me") << 2 << int(Qt::Key_Enter) << QStringLiteral("Mehmet Hal");
        QTest::newRow("Tab, one match") << QStringLiteral("kem") << 0 << int(Qt::Key_Tab) << QStringLiteral("Kemal");
    }

    void acik_listedeki_tuslar()
    {
        QFETCH(QString, yazilan);
        QFETCH(int, asagi);
        QFETCH(int, tus);
        QFETCH(QString, beklenen);
        QWidget pencere;
        auto* kutu = new SecimKutusu(&pencere);
        auto* sonraki = new QLineEdit(&pencere);
        sonraki->move(0, 40);
        kutu->addItems({QStringLiteral("Tümü"), QStringLiteral("Ahmet Gıda"), QStringLiteral("Mehmet Hal"), QStringLiteral("Kemal")});
        kutu->bosalt();
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        kutu->setFocus();
        QTest::keyClicks(kutu->lineEdit(), yazilan);
        QAbstractItemView* liste = kutu->tamamlayici()->popup();
        // The keys below go to the list itself, so the test waits until it is really open.
        QTRY_VERIFY(liste->isVisible());
        for (int i = 0; i < asagi; ++i)
            QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key(tus));
        QCOMPARE(kutu->currentText(), beklenen);
        // The index must follow the text: writing the words into the editor without choosing the
        // entry would not be enough.
        QCOMPARE(kutu->currentIndex(), kutu->findText(beklenen));
        QVERIFY(!liste->isVisible());
        // The key was the box's: Tab moved nowhere.
        QVERIFY(!sonraki->hasFocus());
    }

    // Four fields are used so that the last one has to start a second row; the positions of the
    // labels then show the grid.
    void gorunum()
    {
        FiltreCubugu f({{QStringLiteral("Tarih"), 0, QStringLiteral("tarih")},
                        {QStringLiteral("Cari"), 1, QStringLiteral("secim")},
                        {QStringLiteral("Tutar"), 2, QStringLiteral("sayi")},
                        {QStringLiteral("Kalem"), 3, QStringLiteral("secim")}});
        f.secenekleri_tazele(SATIRLAR);
        f.resize(1100, f.sizeHint().height());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Fields three to a row, the search row under them.
        const auto etiketler = f.findChildren<QLabel*>();
        QLabel* tarih = nullptr;
        QLabel* kalem = nullptr;
        QLabel* ara = nullptr;
        for (QLabel* l : etiketler) {
            if (l->text() == QStringLiteral("Tarih:"))
                tarih = l;
            if (l->text() == QStringLiteral("Kalem:"))
                kalem = l;
            if (l->text() == QStringLiteral("Ara:"))
                ara = l;
        }
        QVERIFY(tarih && kalem && ara);
        QCOMPARE(tarih->width(), ETIKET_GENISLIGI);
        // The same left edge and a greater y place the fourth field directly under the first.
        QCOMPARE(kalem->x(), tarih->x());
        QVERIFY(kalem->y() > tarih->y());
        QVERIFY(ara->y() > kalem->y());
        QVERIFY(f.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/filtre_cubugu.png")));
    }
};

// The class with Q_OBJECT is declared in a source file, so the generated moc code has to be
// included below it.
TARVELO_TEST_MAIN(FiltreCubuguTesti)
#include "tst_filtre_cubugu.moc"
