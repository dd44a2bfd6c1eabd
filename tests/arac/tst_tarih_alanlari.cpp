/*
 * Tests two date inputs: TarihAlani, a filter box that may have an "all dates" state, and
 * IstegeBagliTarih, a date box paired with a clear button that may be empty. Both states rest on
 * the box's minimum date, which is shown as words and read back as std::nullopt. The clock is
 * pinned before each test, so "today" is 15 March 2031 throughout. Tests that open popups or move
 * focus put the fields in a real window and wait until it is exposed before sending events.
 */
#include "ceviri.h"
#include "date_field.h"
#include "saat.h"
#include "tarih_alani.h"
#include "tema.h"
#include "test_destek.h"

#include <QCalendarWidget>
#include <QJsonValue>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

class TarihAlanlariTesti : public QObject
{
    Q_OBJECT

    // Opens the calendar popup the way a user does: a click on the box's arrow.
    static QCalendarWidget* takvimi_ac(QDateEdit* kutu)
    {
        // The point lies 6 pixels in from the right edge at mid-height; a box 100 wide and 30 high
        // is clicked at (94, 15).
        QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(kutu->width() - 6, kutu->height() / 2));
        // Asked for only after the click, because calendarWidget() itself creates the calendar
        // when the popup is enabled and none exists yet.
        QCalendarWidget* takvim = kutu->calendarWidget();
        // Null also covers a calendar that exists but did not open, so callers check the result
        // before using it.
        return takvim && takvim->isVisible() ? takvim : nullptr;
    }

private Q_SLOTS:
    // The real look: the application sheet changes sizes and paddings.
    void initTestCase() { tema::uygula(*qApp); }
    void init() { saat::ayarla(QDateTime(QDate(2031, 3, 15), QTime(10, 0))); }
    // Qt Test runs this after a failed test too, whereas a failing QVERIFY leaves the test
    // function at once and would skip a reset written at its end.
    void cleanup() { saat::ayarla(std::nullopt); }

    void filtre_tarihi_tumu_ile()
    {
        TarihAlani alan;
        QVERIFY(alan.tumu_mu());
        QCOMPARE(alan.text(), QStringLiteral("Tümü"));
        QCOMPARE(alan.tarih(), std::nullopt);
        QCOMPARE(alan.minimumDate(), TUMU_TARIHI);
        QCOMPARE(alan.maximumDate(), EN_BUYUK_TARIH);
        // At least the asked width, and room for the widest date.
        QCOMPARE(alan.width(), std::max(100, alan.gereken_genislik()));
        // Strictly greater: the text width alone is not enough, as the frame and the arrow need
        // room too.
        QVERIFY(alan.gereken_genislik() > alan.fontMetrics().horizontalAdvance(QStringLiteral("28.12.2024")));
        alan.setDate(QDate(2024, 5, 1));
        QVERIFY(!alan.tumu_mu());
        QCOMPARE(alan.tarih(), QDate(2024, 5, 1));
        alan.temizle();
        QVERIFY(alan.tumu_mu());

        // Here the asked width is the larger of the two, so it is used unchanged.
        TarihAlani dar(nullptr, true, 140);
        QCOMPARE(dar.width(), 140);
    }

    // With the second argument false there is no "all" state: the field starts on the pinned day,
    // and the date that otherwise stands for "all" counts as a real one.
    void filtre_tarihi_tumu_olmadan()
    {
        TarihAlani alan(nullptr, false);
        QCOMPARE(alan.date(), QDate(2031, 3, 15));
        alan.setDate(TUMU_TARIHI);
        QVERIFY(!alan.tumu_mu());   // 2000-01-01 is a plain date here
        QCOMPARE(alan.tarih(), TUMU_TARIHI);
        QVERIFY(alan.text() != QStringLiteral("Tümü"));
        alan.setDate(QDate(2024, 1, 2));
        alan.temizle();   // nothing to go back to
        QCOMPARE(alan.date(), QDate(2024, 1, 2));
    }

    // A box makes its calendar only when the user reaches for it, and it then opens on the
    // current month all the same: pages full of date boxes are built without a calendar each.
    void takvim_istenince_yapilir()
    {
        QWidget pencere;
        auto* alan = new TarihAlani(&pencere);
        auto* gunlu = new TarihAlani(&pencere, false);
        // Moved down so that it does not cover the first box, whose arrow is clicked below.
        gunlu->move(0, 60);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // findChild only looks, while calendarWidget() would create the very calendar whose
        // absence is checked here.
        QCOMPARE(pencere.findChild<QCalendarWidget*>(), nullptr);
        QCalendarWidget* takvim = takvimi_ac(alan);
        QVERIFY(takvim);
        QCOMPARE(takvim->yearShown(), 2031);
        QCOMPARE(takvim->monthShown(), 3);
        // Turning the calendar to March 2031 moves only the page shown; the field's own date stays
        // on "all".
        QVERIFY(alan->tumu_mu());
        // The other box still has none.
        QCOMPARE(gunlu->findChild<QCalendarWidget*>(), nullptr);
    }

    void takvim_bugunun_ayinda_acilir()
    {
        QWidget pencere;
        auto* alan = new TarihAlani(&pencere);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // Attached after the field is built, so it counts only changes caused by opening, closing
        // or browsing the calendar.
        QSignalSpy degisim(alan, &QDateEdit::dateChanged);

        // The field's own date is still its minimum, 2000-01-01, so a calendar following that date
        // would show January 2000 instead.
        QCalendarWidget* takvim = takvimi_ac(alan);
        QVERIFY(takvim);
        QCOMPARE(takvim->yearShown(), 2031);
        QCOMPARE(takvim->monthShown(), 3);
        // The calendar sits inside a popup container, so it is the parent that has to be hidden to
        // close it.
        takvim->parentWidget()->hide();   // closed without a click on a day

        QVERIFY(alan->tumu_mu());
        QCOMPARE(alan->text(), QStringLiteral("Tümü"));
        QCOMPARE(alan->tarih(), std::nullopt);
        QCOMPARE(degisim.count(), 0);

        // A second opening turns the page again, also after the user browsed away.
        takvim->setCurrentPage(2019, 7);
        QVERIFY(takvimi_ac(alan));
        QCOMPARE(takvim->yearShown(), 2031);
        QCOMPARE(takvim->monthShown(), 3);
        QCOMPARE(degisim.count(), 0);
    }

    void takvimsiz_kutuya_dokunulmaz()
    {
        QDateEdit kutu;
        takvimi_bugune_ac(&kutu);
        const int once = kutu.children().size();
        QVERIFY(!kutu.calendarPopup());
        // While calendarPopup is off, calendarWidget() returns null instead of creating a
        // calendar.
        QCOMPARE(kutu.calendarWidget(), nullptr);
        QCOMPARE(kutu.children().size(), once);
    }

    void istege_bagli_tarih_bos_baslar()
    {
        IstegeBagliTarih alan;
        QVERIFY(alan.bos_mu());
        QCOMPARE(alan.tarih(), std::nullopt);
        QCOMPARE(alan.metin(), std::nullopt);
        QCOMPARE(alan.alan->text(), QStringLiteral("Seçilmedi"));
        QCOMPARE(alan.alan->minimumDate(), BOS_TARIH);
        QCOMPARE(alan.temizle_dugmesi->text(), QStringLiteral("✕"));
        QCOMPARE(alan.temizle_dugmesi->toolTip(), QStringLiteral("Vadeyi temizle"));
        // Without focus the button is no Tab stop, which the Tab tests below rely on: one Tab goes
        // from the date box to the next widget.
        QCOMPARE(alan.temizle_dugmesi->focusPolicy(), Qt::NoFocus);
        QCOMPARE(alan.temizle_dugmesi->property("ikonDugmesi").toString(), QStringLiteral("true"));

        IstegeBagliTarih vade(QStringLiteral("Vade yok"));
        QCOMPARE(vade.alan->text(), QStringLiteral("Vade yok"));
    }

    void ayarla_tablosu_data()
    {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("beklenen");   // "" for empty
        QTest::newRow("metin") << QVariant(QStringLiteral("2024-02-29")) << "2024-02-29";
        // A day that does not exist gives empty; it is not rolled over to 1 or 2 March.
        QTest::newRow("olmayan gun") << QVariant(QStringLiteral("2023-02-30")) << "";
        QTest::newRow("bos metin") << QVariant(QString()) << "";
        QTest::newRow("hicbir sey") << QVariant() << "";
        // Text is read in ISO order only, so a valid day written with dots also gives empty.
        QTest::newRow("yanlis bicim") << QVariant(QStringLiteral("29.02.2024")) << "";
        QTest::newRow("tarih") << QVariant(QDate(2025, 12, 31)) << "2025-12-31";
        // The box cannot hold a date below its minimum, and the minimum itself means empty, so
        // this ends as empty.
        QTest::newRow("en dusukten once") << QVariant(QDate(1700, 1, 1)) << "";
        // fromValue keeps the QJsonValue type inside the variant, so ayarla is given a JSON value
        // here and not a plain string.
        QTest::newRow("json metni") << QVariant::fromValue(QJsonValue(QStringLiteral("2024-06-01"))) << "2024-06-01";
        QTest::newRow("json bos") << QVariant::fromValue(QJsonValue()) << "";
    }
    void ayarla_tablosu()
    {
        QFETCH(QVariant, deger);
        QFETCH(QString, beklenen);
        IstegeBagliTarih alan;
        alan.ayarla(QDate(2020, 1, 1));   // a previous value must not survive
        alan.ayarla(deger);
        // value_or turns "no date" into an empty string, which is how the table writes it;
        // bos_mu() is then checked separately.
        QCOMPARE(alan.metin().value_or(QString()), beklenen);
        QCOMPARE(alan.bos_mu(), beklenen.isEmpty());
        if (!beklenen.isEmpty())
            QCOMPARE(alan.tarih(), QDate::fromString(beklenen, Qt::ISODate));
    }

    void temizle_dugmesi_bosaltir()
    {
        IstegeBagliTarih alan;
        QSignalSpy degisti(&alan, &IstegeBagliTarih::degisti);
        alan.ayarla(QStringLiteral("2024-03-01"));
        // Setting a date from code signals once, just as the click on the button does below, which
        // brings the count to 2.
        QCOMPARE(degisti.count(), 1);
        QTest::mouseClick(alan.temizle_dugmesi, Qt::LeftButton);
        QVERIFY(alan.bos_mu());
        QCOMPARE(alan.metin(), std::nullopt);
        QCOMPARE(degisti.count(), 2);

        alan.setReadOnly(true);
        QVERIFY(alan.alan->isReadOnly());
        // The button changes the date as well, so read-only has to cover it along with the box.
        QVERIFY(!alan.temizle_dugmesi->isEnabled());
        alan.setReadOnly(false);
        QVERIFY(alan.temizle_dugmesi->isEnabled());
    }

    void tab_bos_tarihten_cikar_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::newRow("bos") << QString();
        QTest::newRow("dolu") << QStringLiteral("2024-03-01");
    }
    void tab_bos_tarihten_cikar()
    {
        QFETCH(QString, deger);
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        auto* once = new QLineEdit;
        auto* tarih = new IstegeBagliTarih;
        auto* sonra = new QLineEdit;
        // addWidget hands the parentless widgets to the window, which deletes them when it goes
        // out of scope.
        duzen->addWidget(once);
        duzen->addWidget(tarih);
        duzen->addWidget(sonra);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        tarih->ayarla(deger);

        once->setFocus();
        QTest::keyClick(once, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tarih->alan);
        // Tab leaves the date box at once, past its month and year sections.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), sonra);
        QTest::keyClick(sonra, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), tarih->alan);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), once);
        // Passing through in both directions must leave the value alone: empty stays empty and
        // 2024-03-01 stays 2024-03-01.
        QCOMPARE(tarih->metin().value_or(QString()), deger);
    }

    void tabda_atlanan_vade()
    {
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        auto* once = new QLineEdit;
        // The third argument takes the field out of the Tab order, so Tab goes from the first line
        // edit straight to the last although the field lies between them.
        auto* vade = new IstegeBagliTarih(QStringLiteral("Vade yok"), nullptr, true);
        auto* sonra = new QLineEdit;
        duzen->addWidget(once);
        duzen->addWidget(vade);
        duzen->addWidget(sonra);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        once->setFocus();
        QTest::keyClick(once, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), sonra);
        // A click still lets the user type a date.
        QTest::mouseClick(vade->alan, Qt::LeftButton, {}, QPoint(8, vade->alan->height() / 2));
        QCOMPARE(QApplication::focusWidget(), vade->alan);
    }

    void tab_yazilan_tarihi_alir()
    {
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        auto* tarih = new IstegeBagliTarih;
        auto* sonra = new QLineEdit;
        duzen->addWidget(tarih);
        duzen->addWidget(sonra);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        tarih->ayarla(QStringLiteral("2024-03-01"));
        tarih->alan->setFocus();
        // With the day section selected, typing 15 replaces only the 01; March 2024 stays, which
        // gives 2024-03-15.
        tarih->alan->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(tarih->alan, QStringLiteral("15"));
        QTest::keyClick(tarih->alan, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), sonra);
        QCOMPARE(tarih->tarih(), QDate(2024, 3, 15));
    }

    // Every language's date fields write the year in four digits; several locales' short form
    // has two ("17.12.26" in Macedonian, German, Bulgarian, Serbian and Albanian). Day and
    // month stay in the locale's order.
    void dort_haneli_yil_data()
    {
        QTest::addColumn<QString>("yerel");
        // One row for each entry of DILLER, so a language added there is tested without a change
        // here. newRow copies the name, so the temporary from qPrintable is enough.
        for (const Dil& d : DILLER)
            QTest::newRow(qPrintable(d.kod)) << d.qt_yerel;
    }

    void dort_haneli_yil()
    {
        QFETCH(QString, yerel);
        // A default-constructed QLocale is a copy of the current default, kept here to be put
        // back.
        const QLocale onceki;
        // Set before the fields are built, because a widget takes up the default locale when it is
        // constructed.
        QLocale::setDefault(QLocale(yerel));
        // The guard runs on every way out, including a failed check, so later tests do not inherit
        // this row's locale.
        const auto geri = qScopeGuard([onceki] { QLocale::setDefault(onceki); });
        // Day 17 and month 12 differ, and neither number occurs in 2026, so the searches below can
        // tell the three parts apart.
        const QDate gun(2026, 12, 17);
        TarihAlani filtre(nullptr, false);
        IstegeBagliTarih istege_bagli;
        istege_bagli.ayarla(gun);
        filtre.setDate(gun);
        for (QDateTimeEdit* kutu : {static_cast<QDateTimeEdit*>(&filtre), static_cast<QDateTimeEdit*>(istege_bagli.alan)}) {
            const QString metin = kutu->text();
            QVERIFY2(metin.contains(QStringLiteral("2026")), qPrintable(metin));
            QVERIFY2(metin.contains(QStringLiteral("17")) && metin.contains(QStringLiteral("12")), qPrintable(metin));
            // The day comes where the locale's own short form puts it.
            const QString kisa = QLocale(yerel).toString(gun, QLocale::ShortFormat);
            // Only the order is compared. For "17.12.26" the day is at 0 and the month at 3,
            // giving true; for "12/17/26" it is false, and the field must agree.
            QCOMPARE(metin.indexOf(QStringLiteral("17")) < metin.indexOf(QStringLiteral("12")),
                     kisa.indexOf(QStringLiteral("17")) < kisa.indexOf(QStringLiteral("12")));
            // What is shown reads back as the same day.
            QCOMPARE(QLocale(yerel).toDate(metin, kutu->displayFormat()), gun);
        }
        // The room the filter field keeps is the four-digit year's.
        QVERIFY(filtre.width() >= filtre.fontMetrics().horizontalAdvance(filtre.text()));
    }

    // Draws four states in one picture: empty, filled, "all" and today. No pixels are compared;
    // the test passes once the image is written.
    void gorunum()
    {
        QWidget pencere;
        pencere.setStyleSheet(QStringLiteral("background: white;"));
        auto* duzen = new QVBoxLayout(&pencere);
        auto* bos = new IstegeBagliTarih(QStringLiteral("Vade yok"));
        auto* dolu = new IstegeBagliTarih;
        dolu->ayarla(QStringLiteral("2024-03-01"));
        auto* tumu = new TarihAlani(nullptr, true, 120);
        auto* gun = new TarihAlani(nullptr, false, 120);
        for (QWidget* w : {static_cast<QWidget*>(bos), static_cast<QWidget*>(dolu), static_cast<QWidget*>(tumu),
                           static_cast<QWidget*>(gun)})
            duzen->addWidget(w);
        pencere.resize(280, 170);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // save() returns false when the file cannot be written, for example if the output folder
        // does not exist.
        QVERIFY(pencere.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/tarih_alanlari.png")));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code is included below, after
// the full class definition it needs.
TARVELO_TEST_MAIN(TarihAlanlariTesti)
#include "tst_tarih_alanlari.moc"
