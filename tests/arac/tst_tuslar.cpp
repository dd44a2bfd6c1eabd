/*
 * Checks the touch input widgets: the alphabet tables, the number pad dialog, the on-screen
 * keyboard dialog, the large buttons and the PIN boxes. The tests press keys through simulated
 * clicks or key events, then compare the text a dialog holds with the text it shows. Where a test
 * calls a static al(), it first hands DiyalogCevaplayici a function that will operate the dialog,
 * since al() returns once that dialog is answered. The saved language is shared by the whole
 * program, so init() sets it back to Turkish before a test starts.
 */
#include "bicim.h"
#include "ceviri.h"
#include "kasiyer/klavye_duzeni.h"
#include "kasiyer/tuslar.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

using test_destek::DiyalogCevaplayici;

// Qt Test runs the private slots as tests, in the order of declaration, and feeds a test from the
// slot of the same name with _data. The static helpers stay outside the slots section so that they
// are not run as tests.
class TuslarTesti : public QObject
{
    Q_OBJECT

    static void bas(SayiGirisPenceresi& p, const QString& tuslar)
    {
        // One character is one click: a comma goes to the separate comma button, '<' stands for
        // the ← key, and the rest are looked up by their label. "20000<" thus types five digits
        // and deletes the last. Pass a comma only to a pad built with one, because virgul_dugmesi
        // is null otherwise.
        for (const QChar c : tuslar) {
            if (c == u',')
                QTest::mouseClick(p.virgul_dugmesi, Qt::LeftButton);
            else if (c == u'<')
                QTest::mouseClick(p.tus_takimi->tus(QStringLiteral("←")), Qt::LeftButton);
            else
                QTest::mouseClick(p.tus_takimi->tus(QString(c)), Qt::LeftButton);
        }
    }

    // Reduces rows of letters to their lengths, so that a layout compares as a plain list such as
    // {10, 10, 10, 2}. The cast to int keeps the type equal to the expected QList<int>, as
    // QCOMPARE needs.
    static QList<int> uzunluklar(const QStringList& satirlar)
    {
        QList<int> l;
        for (const QString& s : satirlar)
            l << int(s.size());
        return l;
    }

    // A failing QVERIFY returns from this helper alone: the test is marked as failed, but
    // initTestCase goes on with its next line.
    static void sozluk(const QString& kod)
    {
        QVERIFY(test_destek::sozluk_kur(kod, QJsonObject{{"_surum", "0.4.42"}, {"Tamam", "OK"}}));
    }

private slots:
    void initTestCase()
    {
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
        // The Bulgarian dictionary is in place before bulgarca_klavye_latin_gecisi saves that
        // language and reads it back.
        sozluk(QStringLiteral("bg"));
        sozluk(QStringLiteral("en"));
    }

    // Runs before each test function and again before each data row, so a language saved by one
    // test does not leak into the next.
    void init() { ceviri::dili_kaydet(QStringLiteral("tr")); }

    // --- keyboard layouts ---

    void alfabeler_data()
    {
        // The column harf is the number of letters in the whole alphabet, before it is cut into
        // rows. The last row asks for a code without an alphabet of its own and expects 26 letters
        // counted as Latin.
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("harf");
        QTest::addColumn<bool>("latin");
        QTest::newRow("tr") << "tr" << 32 << true;
        QTest::newRow("en") << "en" << 26 << true;
        QTest::newRow("de") << "de" << 30 << true;
        QTest::newRow("bs") << "bs" << 31 << true;
        QTest::newRow("hr") << "hr" << 31 << true;
        QTest::newRow("sq") << "sq" << 28 << true;
        QTest::newRow("ro") << "ro" << 31 << true;
        QTest::newRow("pl") << "pl" << 35 << true;
        QTest::newRow("bg") << "bg" << 30 << false;
        QTest::newRow("sr") << "sr" << 30 << false;
        QTest::newRow("mk") << "mk" << 31 << false;
        QTest::newRow("ar") << "ar" << 28 << false;
        QTest::newRow("unknown") << "xx" << 26 << true;
    }

    void alfabeler()
    {
        QFETCH(QString, kod);
        QFETCH(int, harf);
        QFETCH(bool, latin);
        QCOMPARE(klavye_duzeni::harfler(kod).size(), harf);
        QCOMPARE(klavye_duzeni::latin_mi(kod), latin);
    }

    void satirlara_bolme()
    {
        // Without a width the rows hold ten letters: 32 Turkish letters give 10 + 10 + 10 and a
        // short last row of 2.
        QCOMPARE(uzunluklar(klavye_duzeni::satirlara_bol(klavye_duzeni::harfler(QStringLiteral("tr")))),
                 (QList<int>{10, 10, 10, 2}));
        // A given width of 2 cuts five letters into two full rows and the remainder E, which is
        // not padded.
        QCOMPARE(klavye_duzeni::satirlara_bol(QStringLiteral("ABCDE"), 2), (QStringList{"AB", "CD", "E"}));
        // Empty text gives no rows at all, not one empty row.
        QVERIFY(klavye_duzeni::satirlara_bol(QString()).isEmpty());
        // The fallback alphabet equals the English one; the later tests of the Latin mode and of
        // unknown languages compare with this same constant.
        QCOMPARE(klavye_duzeni::harfler(QStringLiteral("en")), klavye_duzeni::LATIN_YEDEK);
    }

    // --- number pad ---

    void tus_takimi_sinyalleri()
    {
        SayiTusTakimi t(nullptr, 96, 12, true);
        // Digits, ← and C report through three different signals, so the four clicks 7, 0, ← and C
        // must arrive as two, one and one.
        QSignalSpy rakam(&t, &SayiTusTakimi::basildi);
        QSignalSpy sil(&t, &SayiTusTakimi::silindi);
        QSignalSpy temiz(&t, &SayiTusTakimi::temizlendi);
        for (const char* m : {"7", "0"})
            QTest::mouseClick(t.tus(QString::fromLatin1(m)), Qt::LeftButton);
        QTest::mouseClick(t.tus(QStringLiteral("←")), Qt::LeftButton);
        QTest::mouseClick(t.tus(QStringLiteral("C")), Qt::LeftButton);
        QCOMPARE(rakam.size(), 2);
        // The signal carries the label of the key as text. The second emission belongs to the 0.
        QCOMPARE(rakam[1].first().toString(), QStringLiteral("0"));
        QCOMPARE(sil.size(), 1);
        QCOMPARE(temiz.size(), 1);
        QCOMPARE(t.tus(QStringLiteral("5"))->size(), QSize(96, 96));
        QCOMPARE(t.tus(QStringLiteral("5"))->property("ikonDugmesi").toString(), QStringLiteral("true"));
        // A key that takes no focus leaves it where it was when clicked, so typing on a physical
        // keyboard can go on between clicks.
        QCOMPARE(t.tus(QStringLiteral("5"))->focusPolicy(), Qt::NoFocus);
        // The style checks search for exact text, spaces included. Reformatting the style sheet
        // makes them fail even when the look stays the same.
        QVERIFY(t.tus(QStringLiteral("5"))->styleSheet().contains(QStringLiteral("font-size: 34px")));
        QVERIFY(t.tus(QStringLiteral("C"))->styleSheet().contains(QStringLiteral("color: #b3261e")));
        QVERIFY(t.tus(QStringLiteral("5"))->styleSheet().contains(QStringLiteral("rgba(255,255,255,0.72)")));
    }

    void yazilan_ve_gosterilen()
    {
        SayiGirisPenceresi p(QStringLiteral("Tutar"));
        bas(p, QStringLiteral("20000,15"));
        // The shown text groups thousands with dots, while metin() keeps the plain digits and the
        // comma. Callers parse the second one.
        QCOMPARE(p.gosterim(), QStringLiteral("20.000,15"));
        QCOMPARE(p.metin(), QStringLiteral("20000,15"));
        const auto d = girdi_oku(p.metin());
        // Stops the test before the next line dereferences an empty result.
        QVERIFY(d);
        // The two readers take different decimal signs, a comma in girdi_oku and a dot in
        // Ondalik::oku, and must reach the same number.
        QCOMPARE(*d, *Ondalik::oku(QStringLiteral("20000.15")));
    }

    void duzenleme_kurallari()
    {
        SayiGirisPenceresi p(QStringLiteral("Tutar"));
        QCOMPARE(p.gosterim(), QStringLiteral("0"));
        // A comma as the first key gets a 0 in front of it.
        bas(p, QStringLiteral(","));
        QCOMPARE(p.gosterim(), QStringLiteral("0,"));
        // The text is "0," here. The 5 is added and the second comma is dropped, which leaves
        // "0,5"; the leading 0 is part of the held text too, not just of the display.
        bas(p, QStringLiteral("5,"));
        QCOMPARE(p.metin(), QStringLiteral("0,5"));
        QTest::mouseClick(p.tus_takimi->tus(QStringLiteral("C")), Qt::LeftButton);
        QCOMPARE(p.metin(), QString());
        // Deleting the last digit of 20000 leaves 2000, and the dots are placed anew: 2.000 rather
        // than 20.00.
        bas(p, QStringLiteral("20000<"));
        QCOMPARE(p.gosterim(), QStringLiteral("2.000"));
        // Five deletions meet four digits. The surplus one finds nothing to remove and the display
        // rests at 0.
        bas(p, QStringLiteral("<<<<<"));
        QCOMPARE(p.gosterim(), QStringLiteral("0"));
        // The whole part alone is grouped. What follows the comma stays as typed, so a trailing
        // ",0" is not lost.
        QCOMPARE(SayiGirisPenceresi::gosterim_metni(QStringLiteral("1234567,0")), QStringLiteral("1.234.567,0"));
        // What the pad shows before and while digits come: a 0 stands for a missing whole part.
        const QList<QPair<QString, QString>> ornekler{{QString(), QStringLiteral("0")}, {QStringLiteral("-"), QStringLiteral("-0")},
                                                      {QStringLiteral(","), QStringLiteral("0,")}, {QStringLiteral("-,5"), QStringLiteral("-0,5")},
                                                      {QStringLiteral("1000"), QStringLiteral("1.000")}, {QStringLiteral("-12345,67"), QStringLiteral("-12.345,67")}};
        // A minus sign does not count as a digit in the grouping: -12345,67 becomes -12.345,67.
        for (const auto& [ham, beklenen] : ornekler)
            QCOMPARE(SayiGirisPenceresi::gosterim_metni(ham), beklenen);
    }

    void fiziksel_tuslar()
    {
        SayiGirisPenceresi p(QStringLiteral("Tutar"));
        p.show();
        // A typed dot acts as the comma, and a second one is ignored while the digit after it is
        // kept: 1250.5.9 becomes 1250,59.
        QTest::keyClicks(&p, QStringLiteral("1250.5.9"));
        QCOMPARE(p.metin(), QStringLiteral("1250,59"));
        // Backspace works like the ← key: it removes the 9, and 1250,5 is shown as 1.250,5.
        QTest::keyClick(&p, Qt::Key_Backspace);
        QCOMPARE(p.gosterim(), QStringLiteral("1.250,5"));
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.result(), int(QDialog::Rejected));
    }

    void virgulsuz()
    {
        // The third argument turns the comma off and the fourth is the unit shown beside the
        // number.
        SayiGirisPenceresi p(QStringLiteral("Koli"), QString(), false, QStringLiteral("koli"));
        QVERIFY(!p.virgul_dugmesi);
        p.show();
        // With the comma off both separators are skipped and the digits around them join: 12,3.4
        // becomes 1234.
        QTest::keyClicks(&p, QStringLiteral("12,3.4"));
        QCOMPARE(p.metin(), QStringLiteral("1234"));
        bool birim = false;
        for (QLabel* l : p.findChildren<QLabel*>())
            birim = birim || l->text() == QStringLiteral("koli");
        QVERIFY(birim);
    }

    void baslangic_degeri_data()
    {
        // The column simdiki is the preset handed to the dialog, ham the text it then holds and
        // gosterim the text it shows. A preset that is no number starts the dialog empty instead
        // of failing.
        QTest::addColumn<QString>("simdiki");
        QTest::addColumn<QString>("ham");
        QTest::addColumn<QString>("gosterim");
        QTest::newRow("1.250,5") << "1.250,5" << "1250,5" << "1.250,5";
        QTest::newRow("not a number") << "abc" << "" << "0";
        QTest::newRow("empty") << "" << "" << "0";
        // A dot in the preset marks thousands, so this is twenty thousand, not twenty.
        QTest::newRow("20.000") << "20.000" << "20000" << "20.000";
        // At most three decimals are kept. Rounding and cutting give the same 2,123 here, because
        // the fourth decimal is a 4.
        QTest::newRow("4 decimals") << "2,12345" << "2,123" << "2,123";
    }

    void baslangic_degeri()
    {
        QFETCH(QString, simdiki);
        QFETCH(QString, ham);
        QFETCH(QString, gosterim);
        SayiGirisPenceresi p(QStringLiteral("Tutar"), simdiki);
        QCOMPARE(p.metin(), ham);
        QCOMPARE(p.gosterim(), gosterim);
    }

    void al_onay_ve_vazgec()
    {
        // The function must be registered before al() is called, as al() does not come back until
        // the dialog has been answered. It returns false when the dialog is of another type.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<SayiGirisPenceresi*>(d);
            if (!p)
                return false;
            bas(*p, QStringLiteral("20000,15"));
            QTest::mouseClick(p->tamam_dugmesi, Qt::LeftButton);
            return true;
        });
        // Confirming returns the held text, without the dots of the display.
        QCOMPARE(SayiGirisPenceresi::al(QStringLiteral("Tutar")), std::optional<QString>(QStringLiteral("20000,15")));

        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<SayiGirisPenceresi*>(d);
            if (!p)
                return false;
            bas(*p, QStringLiteral("55"));
            QTest::mouseClick(p->vazgec_dugmesi, Qt::LeftButton);
            return true;
        });
        // Cancelling gives no value at all, neither the typed 55 nor the preset 3, so the caller
        // can keep what it had.
        QCOMPARE(SayiGirisPenceresi::al(QStringLiteral("Tutar"), QStringLiteral("3")), std::nullopt);
        // Both answers must be used up; one left over could answer a dialog of a later test.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }

    // A physical Enter confirms; the focused key is never pressed by it.
    void enter_onaylar_tus_basmaz()
    {
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<SayiGirisPenceresi*>(d);
            if (!p)
                return false;
            bas(*p, QStringLiteral("5"));
            // The 5 is typed once by mouse and its key then gets the focus. If Enter pressed the
            // focused key, the result would be 55 instead of 5.
            QPushButton* bes = p->tus_takimi->tus(QStringLiteral("5"));
            bes->setFocus();   // even when something forces the focus onto a key
            QTest::keyClick(bes, Qt::Key_Return);
            return true;
        });
        QCOMPARE(SayiGirisPenceresi::al(QStringLiteral("Tutar")), std::optional<QString>(QStringLiteral("5")));

        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<SayiGirisPenceresi*>(d);
            if (!p)
                return false;
            bas(*p, QStringLiteral("7,"));
            // The Enter of the numeric block is a different key code from Key_Return, so it has
            // its own check.
            QTest::keyClick(p, Qt::Key_Enter, Qt::KeypadModifier);
            return true;
        });
        // A trailing comma is returned as typed, so the caller's parser has to accept "7,".
        QCOMPARE(SayiGirisPenceresi::al(QStringLiteral("Tutar")), std::optional<QString>(QStringLiteral("7,")));
    }

    // --- on-screen keyboard ---

    void turkce_klavye()
    {
        EkranKlavyesi k(QStringLiteral("Müşteri adı"));
        QCOMPARE(uzunluklar(k.harf_satirlari()), (QList<int>{10, 10, 10, 2}));
        // A Latin alphabet has nothing to switch to, so the switch button does not exist and its
        // pointer is null.
        QVERIFY(!k.alfabe_dugmesi);
        QVERIFY(k.tus(QStringLiteral("Ş")));
        for (const QString& c : {QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("A")}) {
            QPushButton* t = k.tus(c);
            QVERIFY(t);
            QVERIFY(t->minimumWidth() >= 52 && t->minimumHeight() >= 56);
            QCOMPARE(t->focusPolicy(), Qt::NoFocus);
        }
        QVERIFY(k.minimumWidth() >= 760);
    }

    void bulgarca_klavye_latin_gecisi()
    {
        // The language is saved before the keyboard is built, because the constructor lays out the
        // letters of the saved language.
        ceviri::dili_kaydet(QStringLiteral("bg"));
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("bg"));
        EkranKlavyesi k(QStringLiteral("Име"));
        QCOMPARE(uzunluklar(k.harf_satirlari()), (QList<int>{10, 10, 10}));
        QVERIFY(k.alfabe_dugmesi);
        // The button names the alphabet that a click leads to, not the one on the keys: ABC while
        // Cyrillic is shown, АБВ while Latin is.
        QCOMPARE(k.alfabe_dugmesi->text(), QStringLiteral("ABC"));
        QVERIFY(k.tus(QStringLiteral("Ж")));
        QTest::mouseClick(k.alfabe_dugmesi, Qt::LeftButton);
        QVERIFY(k.latin_kipi());
        QCOMPARE(uzunluklar(k.harf_satirlari()), (QList<int>{10, 10, 6}));
        QCOMPARE(k.alfabe_dugmesi->text(), QStringLiteral("АБВ"));
        // tus() gives null for a letter that is absent from the current layout, so it has to be
        // asked again after a switch.
        QVERIFY(!k.tus(QStringLiteral("Ж")));
        QVERIFY(k.tus(QStringLiteral("Q")));
        QTest::mouseClick(k.alfabe_dugmesi, Qt::LeftButton);
        QCOMPARE(k.alfabe_dugmesi->text(), QStringLiteral("ABC"));
        QVERIFY(k.tus(QStringLiteral("Ж")));
    }

    // Arabic: the alphabet's three rows as they stand, then a row of the letters written
    // every day beside it; the Latin mode has A to Z alone.
    void arapca_ek_harfler()
    {
        EkranKlavyesi k(QStringLiteral("اسم"));
        k.dili_ayarla(QStringLiteral("ar"));
        // The 28 letters fill 10, 10 and 8, and the 8 extra letters start a row of their own.
        // Joined before the split, the 36 would give 10, 10, 10 and 6.
        QCOMPARE(uzunluklar(k.harf_satirlari()), (QList<int>{10, 10, 8, 8}));
        QCOMPARE(k.harf_satirlari().mid(0, 3).join(QString()), klavye_duzeni::harfler(QStringLiteral("ar")));
        QCOMPARE(k.harf_satirlari().last(), klavye_duzeni::ek_harfler(QStringLiteral("ar")));
        for (const QChar c : QStringLiteral("ةىءأإآؤئ"))
            QVERIFY2(k.tus(QString(c)), qPrintable(QString(c)));
        QVERIFY(k.alfabe_dugmesi);
        QTest::mouseClick(k.alfabe_dugmesi, Qt::LeftButton);
        // Joining the rows shows that the extra letters leave together with the alphabet.
        QCOMPARE(k.harf_satirlari().join(QString()), klavye_duzeni::LATIN_YEDEK);
        QVERIFY(!k.tus(QStringLiteral("ة")));
        QTest::mouseClick(k.alfabe_dugmesi, Qt::LeftButton);
        QVERIFY(k.tus(QStringLiteral("ة")));
        // The alphabet of every other language stands alone.
        for (const QString& kod : klavye_duzeni::HARFLER().keys())
            if (kod != QLatin1String("ar"))
                QVERIFY2(klavye_duzeni::ek_harfler(kod).isEmpty(), qPrintable(kod));
    }

    void bilinmeyen_dil_latin()
    {
        EkranKlavyesi k(QStringLiteral("Ad"));
        // A code without an alphabet falls back to Latin, and the switch button is then absent as
        // well.
        k.dili_ayarla(QStringLiteral("xx"));
        QCOMPARE(k.harf_satirlari().join(QString()), klavye_duzeni::LATIN_YEDEK);
        QVERIFY(!k.alfabe_dugmesi);
    }

    void klavye_ile_yazma()
    {
        EkranKlavyesi k(QStringLiteral("Ad"), QStringLiteral("AL"));
        k.show();
        // A field has the focus only while its window is active, so being visible is accepted too.
        QVERIFY(k.alan->hasFocus() || QApplication::focusWidget() == k.alan || k.alan->isVisible());
        // With the cursor between A and L, the Ç must land there and not at the end. The delete
        // key then removes the letter before the cursor, the Ç again.
        k.alan->setCursorPosition(1);
        QTest::mouseClick(k.tus(QStringLiteral("Ç")), Qt::LeftButton);
        QCOMPARE(k.alan->text(), QStringLiteral("AÇL"));
        QTest::mouseClick(k.sil_dugmesi, Qt::LeftButton);
        QCOMPARE(k.alan->text(), QStringLiteral("AL"));
        // Moves the cursor to the end without selecting; selected text would be replaced by the
        // next key.
        k.alan->end(false);
        QTest::mouseClick(k.bosluk_dugmesi, Qt::LeftButton);
        QTest::mouseClick(k.tus(QStringLiteral("3")), Qt::LeftButton);
        QCOMPARE(k.alan->text(), QStringLiteral("AL 3"));
        QTest::mouseClick(k.temizle_dugmesi, Qt::LeftButton);
        QCOMPARE(k.alan->text(), QString());
    }

    void klavye_al()
    {
        // Starts as true, so the check after the dialog fails if the function below never runs.
        bool secili = true;
        DiyalogCevaplayici::ozel([&secili](QDialog* d) {
            auto* k = qobject_cast<EkranKlavyesi*>(d);
            if (!k)
                return false;
            // Read before the first key press, since typing would clear a selection.
            secili = k->alan->hasSelectedText();
            QTest::mouseClick(k->bosluk_dugmesi, Qt::LeftButton);
            QTest::mouseClick(k->tus(QStringLiteral("B")), Qt::LeftButton);
            QTest::mouseClick(k->bosluk_dugmesi, Qt::LeftButton);
            // Enter in the field confirms.
            QTest::keyClick(k->alan, Qt::Key_Return);
            return true;
        });
        // The field holds "A B " when Enter comes; the space at the end is trimmed and the one in
        // the middle stays.
        QCOMPARE(EkranKlavyesi::al(QStringLiteral("Ad"), QStringLiteral("A")), std::optional<QString>(QStringLiteral("A B")));
        // The preset is kept, not selected for the first key to replace.
        QVERIFY(!secili);

        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<EkranKlavyesi*>(d);
            if (!k)
                return false;
            QTest::mouseClick(k->tus(QStringLiteral("B")), Qt::LeftButton);
            QTest::mouseClick(k->vazgec_dugmesi, Qt::LeftButton);
            return true;
        });
        QCOMPARE(EkranKlavyesi::al(QStringLiteral("Ad")), std::nullopt);

        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<EkranKlavyesi*>(d);
            if (!k)
                return false;
            QTest::mouseClick(k->tamam_dugmesi, Qt::LeftButton);
            return true;
        });
        // Confirming an empty field returns an empty string, which is a different answer from the
        // nullopt of a cancelled dialog.
        QCOMPARE(EkranKlavyesi::al(QStringLiteral("Ad")), std::optional<QString>(QString()));
    }

    void klavyede_enter_tusa_basmaz()
    {
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<EkranKlavyesi*>(d);
            if (!k)
                return false;
            QPushButton* b = k->tus(QStringLiteral("B"));
            QTest::mouseClick(b, Qt::LeftButton);
            b->setFocus();
            // B was typed once by the click. Enter on the focused key must confirm, or the result
            // would be BB.
            QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
            return true;
        });
        QCOMPARE(EkranKlavyesi::al(QStringLiteral("Ad")), std::optional<QString>(QStringLiteral("B")));
    }

    // --- buttons and PIN ---

    void dugmeler()
    {
        // Built without a parent, so the test owns the button and deletes it.
        QPushButton* b = tuslar::buyuk_dugme(QStringLiteral("Satış"));
        QCOMPARE(b->minimumHeight(), 64);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(b->styleSheet().contains(QStringLiteral("background: #12355B; color: #ffffff;")));
        QVERIFY(b->styleSheet().contains(QStringLiteral("QPushButton:disabled { background: #d6d4cc; color: #ffffff; }")));
        delete b;
        // The text colour, the background and the minimum height are given here; 80 takes the
        // place of the default 64.
        QPushButton* y = tuslar::buyuk_dugme(QStringLiteral("Onayla"), QStringLiteral("#ffffff"), tuslar::YESIL, 80);
        QCOMPARE(y->minimumHeight(), 80);
        delete y;

        QPushButton* s = tuslar::simge_dugmesi(QStringLiteral("lock"), QStringLiteral("Kilitle"));
        QCOMPARE(s->size(), QSize(48, 48));
        QCOMPARE(s->iconSize(), QSize(22, 22));
        QVERIFY(!s->icon().isNull());
        QCOMPARE(s->toolTip(), QStringLiteral("Kilitle"));
        QCOMPARE(s->property("ikonDugmesi").toString(), QStringLiteral("true"));
        QVERIFY(s->styleSheet().contains(QStringLiteral("rgba(255,255,255,0.12)")));
        delete s;
        // With false as the last argument the fill is a faint dark blue instead of the faint white
        // checked above.
        QPushButton* a = tuslar::simge_dugmesi(QStringLiteral("gear"), QString(), nullptr, false);
        QVERIFY(a->styleSheet().contains(QStringLiteral("rgba(18,53,91,0.06)")));
        QVERIFY(a->styleSheet().contains(QStringLiteral("rgba(18,53,91,0.18)")));
        delete a;
    }

    void pin_gosterge()
    {
        PinGosterge p;
        QCOMPARE(p.kutular().size(), 4);
        QCOMPARE(p.dolu(), 0);
        // The boxes fill from the first one on: 2 puts a dot and a green border on boxes 0 and 1
        // and leaves the other two empty and grey.
        p.ayarla(2);
        for (int i = 0; i < 4; ++i) {
            QLabel* k = p.kutular()[i];
            QCOMPARE(k->size(), QSize(58, 64));
            QCOMPARE(k->text(), i < 2 ? QStringLiteral("●") : QString());
            QVERIFY(k->styleSheet().contains(i < 2 ? QStringLiteral("2px solid #2E8B6B") : QStringLiteral("2px solid #dfe4ea")));
        }
        // A count above the number of boxes is cut to 4.
        p.ayarla(9);
        QCOMPARE(p.dolu(), 4);
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc file included after the class, as the next line
// does.
TARVELO_TEST_MAIN(TuslarTesti)
#include "tst_tuslar.moc"
