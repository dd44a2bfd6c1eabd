/*
 * Checks how a number field groups digits while text is typed, pasted or edited in a table cell.
 * Table rows feed simulated keys to a SayiSatiri, then compare its text, its cursor and its
 * elle_mi() flag, and read the shown text back through girdi_oku so that display and value must
 * agree. Two notations meet here: dots that group thousands with a decimal comma, and a dot typed
 * as the decimal sign, which sets elle_mi() and stops regrouping. The flag belongs to one field,
 * so tests build a fresh field for each row or edit.
 */
#include "bicim.h"
#include "sayi_alani.h"
#include "tema.h"
#include "test_destek.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QVBoxLayout>

// Keys of a keystroke row: a character is typed; these stand for editing keys.
// ⌫ Backspace, ⌦ Delete, ← Left, → Right, ⇤ Home, ⇥ End.
static void tuslari_bas(QWidget* alan, const QString& tuslar)
{
    // Keys go out one by one, so the field regroups after each and the next key acts on the
    // regrouped text and cursor.
    for (QChar c : tuslar) {
        switch (c.unicode()) {
        case u'⌫': QTest::keyClick(alan, Qt::Key_Backspace); break;
        case u'⌦': QTest::keyClick(alan, Qt::Key_Delete); break;
        case u'←': QTest::keyClick(alan, Qt::Key_Left); break;
        case u'→': QTest::keyClick(alan, Qt::Key_Right); break;
        case u'⇤': QTest::keyClick(alan, Qt::Key_Home); break;
        case u'⇥': QTest::keyClick(alan, Qt::Key_End); break;
        default: QTest::keyClicks(alan, QString(c)); break;
        }
    }
}

// Compares by value, not by spelling: "12.50" gives "12.5" and "0.001" gives "1". Text that
// girdi_oku cannot read gives "-".
static QString deger_metni(const QString& metin)
{
    const std::optional<Ondalik> d = girdi_oku(metin);
    return d ? d->sade_metin() : QStringLiteral("-");
}

// Qt Test runs each private slot as a test and a slot ending in _data as the source of its rows.
// The names and types in QFETCH must match those given to addColumn.
class SayiAlaniTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The real look: the application sheet changes sizes and paddings.
    void initTestCase() { tema::uygula(*qApp); }
    void grupla_tablosu_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("binler") << "20000" << "20.000";
        QTest::newRow("kesirli") << "20000,15" << "20.000,15";
        QTest::newRow("eksi") << "-1234567" << "-1.234.567";
        QTest::newRow("yalniz kesir") << ",5" << ",5";
        // Leading zeros are digits like the others and are kept, so four digits still get a dot.
        QTest::newRow("bastaki sifirlar") << "0001" << "0.001";
        QTest::newRow("eski noktalar") << "1.2.3.4" << "1.234";
        // Only the text before the first comma is grouped; what follows, even another comma or a
        // dot, stays as it is.
        QTest::newRow("ikinci virgul") << "1234,5,6" << "1.234,5,6";
        QTest::newRow("kesirdeki nokta") << "1234,5.6" << "1.234,5.6";
        QTest::newRow("bos") << "" << "";
        QTest::newRow("yalniz eksi") << "-" << "-";
        QTest::newRow("rakamsiz tam kisim") << "..,5" << ",5";
    }
    void grupla_tablosu()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(grupla(girdi), beklenen);
    }

    // Every row: what the field shows, where the cursor stands, and that girdi_oku reads
    // the shown text as the number the user meant.
    void tus_tablosu_data()
    {
        QTest::addColumn<QString>("baslangic");   // text the program put in first
        QTest::addColumn<int>("imlec");           // its cursor, -1 at the end
        QTest::addColumn<QString>("tuslar");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<int>("beklenen_imlec");
        QTest::addColumn<QString>("kastedilen");  // the number meant, "-" for none
        QTest::addColumn<bool>("elle");
        QTest::newRow("binler") << "" << -1 << "20000" << "20.000" << 6 << "20000" << false;
        QTest::newRow("ondalik nokta") << "" << -1 << "12.5" << "12.5" << 4 << "12.5" << true;
        // After 1234 the field shows 1.234. The typed dot becomes the decimal sign, so the
        // grouping dot has to go, or the text would hold two dots with different meanings.
        QTest::newRow("grup sonrasi nokta") << "" << -1 << "1234.5" << "1234.5" << 6 << "1234.5" << true;
        QTest::newRow("bes haneden sonra nokta") << "" << -1 << "12345.6" << "12345.6" << 7 << "12345.6" << true;
        QTest::newRow("milyonda nokta") << "" << -1 << "1234567.8" << "1234567.8" << 9 << "1234567.8" << true;
        QTest::newRow("virgullu") << "" << -1 << "20000,15" << "20.000,15" << 9 << "20000.15" << false;
        // With a comma already there, the dots before it can only be grouping and stay. The
        // trailing dot sets the flag but leaves the value at 1234.5.
        QTest::newRow("virgulden sonra nokta") << "" << -1 << "1234,5." << "1.234,5." << 8 << "1234.5" << true;
        QTest::newRow("eksi") << "" << -1 << "-1234567" << "-1.234.567" << 10 << "-1234567" << false;
        QTest::newRow("yalniz kesir") << "" << -1 << ",5" << ",5" << 2 << "0.5" << false;
        QTest::newRow("bastaki sifirlar") << "" << -1 << "0001" << "0.001" << 5 << "1" << false;
        // The cursor is kept by digits, not by position: it stands after the 2 and the new 1,
        // before the zeros.
        QTest::newRow("ortaya rakam") << "20.000" << 1 << "1" << "210.000" << 2 << "210000" << false;
        QTest::newRow("ilk rakami silmek") << "1.234" << 1 << "⌫" << "234" << 0 << "234" << false;
        // Delete removes only the separator; the digits are unchanged, so regrouping puts it back
        // and the cursor stays before it.
        QTest::newRow("noktayi silmek") << "1.234" << 1 << "⌦" << "1.234" << 1 << "1234" << false;
        // Two steps left of the end of 1.234 is between 2 and 3. The 9 makes 12934, and the cursor
        // after its third digit is at 4, counting the dot.
        QTest::newRow("geri gidip yazmak") << "" << -1 << "1234←←9" << "12.934" << 4 << "12934" << false;
        QTest::newRow("basa yazmak") << "" << -1 << "234⇤1" << "1.234" << 1 << "1234" << false;
        QTest::newRow("eksinin ilk rakami") << "-1.234" << 2 << "⌫" << "-234" << 1 << "-234" << false;
        QTest::newRow("harf giremez") << "" << -1 << "12a3" << "123" << 3 << "123" << false;
        QTest::newRow("ortada eksi giremez") << "" << -1 << "12-3" << "123" << 3 << "123" << false;
        QTest::newRow("kayitli hucre metni") << "20000" << -1 << "5" << "200.005" << 7 << "200005" << false;
        // The dot in 12.5 has one digit after it and so is no thousands separator; the next key
        // must not turn it into 125.
        QTest::newRow("kayitli ondalik metin") << "12.5" << -1 << "0" << "12.50" << 5 << "12.5" << true;
        QTest::newRow("kayitli gruplu metin") << "1.234" << -1 << "5" << "12.345" << 6 << "12345" << false;
        QTest::newRow("kayitli gruplu metne nokta") << "1.234" << -1 << ".5" << "1234.5" << 6 << "1234.5" << true;
        // On the way the text is 1.500, which has the shape of a grouped number; the dot typed
        // earlier keeps it a decimal.
        QTest::newRow("nokta sonrasi gruplama yok") << "" << -1 << "1.5000" << "1.5000" << 6 << "1.5" << true;
        // The cursor stands between 3 and 4 in 12.345. The new dot splits there and the grouping
        // dot goes, giving 123.45.
        QTest::newRow("ortaya nokta") << "" << -1 << "12345←←." << "123.45" << 4 << "123.45" << true;
    }
    void tus_tablosu()
    {
        QFETCH(QString, baslangic);
        QFETCH(int, imlec);
        QFETCH(QString, tuslar);
        QFETCH(QString, beklenen);
        QFETCH(int, beklenen_imlec);
        QFETCH(QString, kastedilen);
        QFETCH(bool, elle);

        SayiSatiri alan;
        alan.show();
        alan.setText(baslangic);
        alan.setCursorPosition(imlec < 0 ? int(baslangic.size()) : imlec);
        QCOMPARE(alan.text(), baslangic);   // text set by the program is not regrouped
        tuslari_bas(&alan, tuslar);
        QCOMPARE(alan.text(), beklenen);
        QCOMPARE(alan.cursorPosition(), beklenen_imlec);
        QCOMPARE(deger_metni(alan.text()), kastedilen);
        QCOMPARE(alan.elle_mi(), elle);
    }

    void yazarken_ara_metinler()
    {
        SayiSatiri alan;
        alan.show();
        const QStringList beklenen{"2", "20", "200", "2.000", "20.000"};
        for (int i = 0; i < beklenen.size(); ++i) {
            QTest::keyClicks(&alan, i == 0 ? QStringLiteral("2") : QStringLiteral("0"));
            QCOMPARE(alan.text(), beklenen.at(i));
            QCOMPARE(alan.cursorPosition(), int(alan.text().size()));
        }
        // Each regrouping reaches the screen's handlers once, as one change.
        QSignalSpy degisim(&alan, &QLineEdit::textEdited);
        QTest::keyClicks(&alan, QStringLiteral("0"));
        QCOMPARE(alan.text(), QStringLiteral("200.000"));
        QCOMPARE(degisim.count(), 1);
    }

    void yapistirma_data()
    {
        QTest::addColumn<QString>("pano");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<bool>("elle");
        QTest::newRow("ondalik") << "12.5" << "12.5" << true;
        QTest::newRow("rakamlar") << "1234" << "1.234" << false;
        // A paste with a letter is refused whole, while typing 12a3 loses only the letter.
        QTest::newRow("gecersiz") << "12a" << "" << false;
    }
    void yapistirma()
    {
        QFETCH(QString, pano);
        QFETCH(QString, beklenen);
        QFETCH(bool, elle);
        SayiSatiri alan;
        alan.show();
        QGuiApplication::clipboard()->setText(pano);
        QTest::keyClick(&alan, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(alan.text(), beklenen);
        QCOMPARE(alan.elle_mi(), elle);
        if (elle) {   // the field keeps what was typed from now on
            QTest::keyClicks(&alan, QStringLiteral("000"));
            QCOMPARE(alan.text(), pano + QStringLiteral("000"));
        }
    }

    void gorunus()
    {
        SayiSatiri alan;
        QCOMPARE(alan.alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(alan.validator());
        QVERIFY(!alan.elle_mi());
    }

    void hucre_duzenleyicisi()
    {
        QTableWidget tablo(2, 2);
        // A view does not take ownership of its delegate, so the table is passed as parent to
        // delete it.
        tablo.setItemDelegateForColumn(1, new SayiDuzenleyici(&tablo));
        tablo.setItem(0, 1, new QTableWidgetItem(QStringLiteral("20000")));
        tablo.setItem(1, 1, new QTableWidgetItem(QStringLiteral("12.5")));
        tablo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tablo));
        // Made after the items are placed, so that filling the table is not counted as a change.
        QSignalSpy degisim(&tablo, &QTableWidget::itemChanged);

        tablo.setCurrentCell(0, 1);
        tablo.editItem(tablo.item(0, 1));
        // The open editor is found through the keyboard focus. The cast gives null if another kind
        // of widget has it, hence the check before use.
        auto* duzenleyici = qobject_cast<SayiSatiri*>(QApplication::focusWidget());
        QVERIFY(duzenleyici);
        QCOMPARE(duzenleyici->text(), QStringLiteral("20000"));   // not regrouped on opening
        QCOMPARE(duzenleyici->selectedText(), QStringLiteral("20000"));
        // The editor opens with all its text selected; without End the typed 0 would replace 20000
        // instead of extending it.
        QTest::keyClick(duzenleyici, Qt::Key_End);
        QTest::keyClicks(duzenleyici, QStringLiteral("0"));
        QCOMPARE(duzenleyici->text(), QStringLiteral("200.000"));
        QTest::keyClick(duzenleyici, Qt::Key_Return);
        // The delegate commits on Enter through a queued call.
        QTRY_COMPARE(tablo.item(0, 1)->text(), QStringLiteral("200.000"));
        QCOMPARE(degisim.count(), 1);

        // A cell that holds a decimal point from an earlier edit keeps its meaning.
        tablo.setCurrentCell(1, 1);
        tablo.editItem(tablo.item(1, 1));
        duzenleyici = qobject_cast<SayiSatiri*>(QApplication::focusWidget());
        QVERIFY(duzenleyici);
        QVERIFY(!duzenleyici->elle_mi());   // a new field for every edit
        QTest::keyClick(duzenleyici, Qt::Key_End);
        QTest::keyClicks(duzenleyici, QStringLiteral("0"));
        QTest::keyClick(duzenleyici, Qt::Key_Return);
        QTRY_COMPARE(tablo.item(1, 1)->text(), QStringLiteral("12.50"));
        QCOMPARE(girdi_oku(tablo.item(1, 1)->text()), Ondalik("12.5"));

        // No value: an empty editor.
        tablo.setCurrentCell(0, 0);
        tablo.setItemDelegateForColumn(0, new SayiDuzenleyici(&tablo));
        // This cell has no item, so editing starts from the model index instead of from item().
        tablo.edit(tablo.model()->index(0, 0));
        duzenleyici = qobject_cast<SayiSatiri*>(QApplication::focusWidget());
        QVERIFY(duzenleyici);
        QCOMPARE(duzenleyici->text(), QString());
    }
};

// The moc output is included below because a class with Q_OBJECT defined in a .cpp file needs its
// generated code in the same file.
TARVELO_TEST_MAIN(SayiAlaniTesti)
#include "tst_sayi_alani.moc"
