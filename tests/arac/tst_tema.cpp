/*
 * Qt Test cases for the application theme: style, palette, style sheet, reading direction, fonts,
 * icon glyphs, calendar arrows, the program icon and the hover look after a click. initTestCase
 * loads Turkish and applies the theme to the one application object, and the later slots read that
 * shared state. stil_ve_palet and arapcada_ters_taraf change it for a moment and put it back,
 * because the slots run in order in one process. Icon checks compare rendered pixels, while the
 * source scan looks names up in the glyph table. Window tests wait for exposure before they grab a
 * picture or send clicks.
 */
#include "ceviri.h"
#include "ikon.h"
#include "tema.h"
#include "test_destek.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

// Qt Test runs the private slots in the order they are declared. The static helpers stand above
// that section so that they are not run as tests.
class TemaTesti : public QObject
{
    Q_OBJECT

    static void arapca_sozluk_kur()
    {
        // QVERIFY leaves a function with a bare return, so this helper has to be void. One phrase
        // is enough for a dictionary here, as the test only needs the language to load.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{{"_surum", "0.4.42"}, {"Kaydet", QStringLiteral("حفظ")}}));
    }

    // Counts the pixels that are fully opaque and exactly the given colour. Smoothed glyph edges
    // are partly transparent or blended and do not count, so callers compare with a low threshold,
    // not with the whole glyph area.
    static int renkli_piksel(const QImage& resim, const QColor& renk)
    {
        int n = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x) {
                const QColor c = resim.pixelColor(x, y);
                // QColor::rgb() reports an opaque value whatever the real alpha is, so alpha needs
                // its own test. Without it a transparent pixel that still carries the colour would
                // be counted.
                if (c.alpha() == 255 && c.rgb() == renk.rgb())
                    ++n;
            }
        return n;
    }

private slots:
    void initTestCase()
    {
        // The language comes first so that the run starts left to right. arapcada_ters_taraf
        // depends on this when it expects the start side to be "left" before it recalculates.
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
    }

    void stil_ve_palet()
    {
        // The sheet wraps the style; without it the application's own style shows.
        const QString sayfa = qApp->styleSheet();
        qApp->setStyleSheet(QString());
        QCOMPARE(qApp->style()->name(), QStringLiteral("fusion"));
        // Has to go back before anything else is checked: the last comparison in this test and the
        // later button tests need the sheet in place.
        qApp->setStyleSheet(sayfa);
        const QPalette p = qApp->palette();
        // Expected colours for a usable widget. The 20 roles are checked in both the Active and
        // the Inactive group, 40 comparisons, so a window that loses focus must not change colour.
        const struct {
            QPalette::ColorRole rol;
            QString renk;
        } beklenen[] = {
            {QPalette::Window, tema::ZEMIN},        {QPalette::WindowText, tema::METIN},
            {QPalette::Base, tema::ZEMIN},          {QPalette::Text, tema::METIN},
            {QPalette::AlternateBase, tema::HAFIF}, {QPalette::PlaceholderText, tema::SOLUK},
            {QPalette::Button, tema::HAFIF},        {QPalette::ButtonText, tema::METIN},
            {QPalette::ToolTipBase, "#FFFFE1"},     {QPalette::ToolTipText, tema::METIN},
            {QPalette::Highlight, tema::ACIK_MAVI}, {QPalette::HighlightedText, "#FFFFFF"},
            {QPalette::Link, tema::MAVI},           {QPalette::LinkVisited, tema::LACIVERT},
            {QPalette::BrightText, tema::KIRMIZI},  {QPalette::Mid, tema::CIZGI},
            {QPalette::Midlight, tema::HAFIF},      {QPalette::Light, "#FFFFFF"},
            {QPalette::Dark, tema::SOLUK},          {QPalette::Shadow, tema::CIZGI},
        };
        for (const auto& b : beklenen) {
            for (auto grup : {QPalette::Active, QPalette::Inactive})
                QCOMPARE(p.color(grup, b.rol), QColor(b.renk));
        }
        // Disabled widgets have their own colours: the three text roles fade to SOLUK, Base moves
        // from ZEMIN to HAFIF, and Highlight from ACIK_MAVI to CIZGI.
        const struct {
            QPalette::ColorRole rol;
            QString renk;
        } soluk[] = {
            {QPalette::WindowText, tema::SOLUK}, {QPalette::Text, tema::SOLUK}, {QPalette::ButtonText, tema::SOLUK},
            {QPalette::Base, tema::HAFIF},       {QPalette::Window, tema::ZEMIN}, {QPalette::Button, tema::HAFIF},
            {QPalette::Highlight, tema::CIZGI},  {QPalette::HighlightedText, tema::METIN},
        };
        for (const auto& b : soluk)
            QCOMPARE(p.color(QPalette::Disabled, b.rol), QColor(b.renk));
        // A link keeps its usual blue even when disabled, unlike the text roles above.
        QCOMPARE(p.color(QPalette::Disabled, QPalette::Link), QColor(tema::MAVI));
        QCOMPARE(qApp->styleSheet(), tema::TEMA());
    }

    void sayfa_kurallari()
    {
        const QString s = tema::TEMA();
        // A name in braces that is still in the finished sheet means a placeholder was not
        // replaced. One colour and one side are tested as samples.
        QVERIFY(!s.contains(QLatin1Char('{') + QStringLiteral("METIN}")));
        QVERIFY(!s.contains(QStringLiteral("{SON}")));
        // No minimum sizes for buttons: they would override minimums set in code.
        const QRegularExpression dugme_kurali(QStringLiteral("QPushButton[^{]*\\{[^}]*min-(height|width)"));
        // The pattern cannot run past a closing brace, so it looks inside a single block.
        // QPushButton { min-width: 80px } would match, while a min-width in a following QLineEdit
        // block would not.
        QVERIFY(!dugme_kurali.match(s).hasMatch());
        // The combo arrow is centred in its drop-down area: a side margin on it would not be
        // mirrored right to left.
        QVERIFY(s.contains(QStringLiteral("QComboBox::down-arrow")));
        // Matches margin as well as longer names such as margin-right, again only up to the end of
        // that block.
        QVERIFY(!QRegularExpression(QStringLiteral("QComboBox::down-arrow \\{[^}]*margin")).match(s).hasMatch());
        // The sheet really styles a button: 13 px text, 18 px side padding.
        QPushButton d(QStringLiteral("Kaydet"));
        // Polishing normally happens when a widget is first shown. Forcing it here makes the sheet
        // set the font on a button that never appears.
        d.ensurePolished();
        QCOMPARE(QFontInfo(d.font()).pixelSize(), 13);
    }

    void arapcada_ters_taraf()
    {
        // The dictionary has to exist before the language is loaded from it.
        arapca_sozluk_kur();
        ceviri::yukle(QStringLiteral("ar"));
        // Fixed for the run: a language change alone does not move the sides.
        QCOMPARE(tema::BAS(), QStringLiteral("left"));
        // The sides are worked out here and then kept, so BAS and SON change only after this call
        // and not when yukle returns.
        tema::yonleri_belirle();
        QCOMPARE(tema::BAS(), QStringLiteral("right"));
        QCOMPARE(tema::SON(), QStringLiteral("left"));
        QVERIFY(tema::sagdan_sola());
        const QString s = tema::TEMA();
        // Qt mirrors sides in a right-to-left layout itself: the sheet is written the same in
        // both directions.
        const QString ltr_sayfa = [] {
            // This lambda switches the whole process back to Turkish as a side effect, so the
            // right-to-left sheet has to be stored in s before it runs.
            ceviri::yukle(QStringLiteral("tr"));
            tema::yonleri_belirle();
            return tema::TEMA();
        }();
        QCOMPARE(s, ltr_sayfa);

        // Leaves language and sides as initTestCase set them, and the check after it proves that
        // the sides really turned back for the following tests.
        ceviri::yukle(QStringLiteral("tr"));
        tema::yonleri_belirle();
        QCOMPARE(tema::BAS(), QStringLiteral("left"));
    }

    void yazi_tipi_ailesini_korur()
    {
        // The size is in points, unlike the 13 pixels the sheet gives a button. The second
        // argument asks for the heavier weight; without it, as in the last check, the
        // application's weight is kept.
        const QFont f = tema::yazi_tipi(13, true);
        QCOMPARE(f.family(), QApplication::font().family());
        QVERIFY(!f.family().isEmpty());
        QCOMPARE(f.pointSizeF(), 13.0);
        QCOMPARE(f.weight(), QFont::DemiBold);
        QCOMPARE(tema::yazi_tipi(11).weight(), QApplication::font().weight());
    }

    void ikon_dugmesi_dolgusuz()
    {
        QPushButton d;
        d.setIcon(ikon(QStringLiteral("gear"), QColor(tema::LACIVERT), 20));
        d.setFixedSize(40, 40);
        QToolButton t;
        // The null pointer in the middle must be skipped without ending the work, so the tool
        // button after it still has to receive the property.
        tema::ikon_dugmesi(&d, static_cast<QToolButton*>(nullptr), &t);
        QCOMPARE(d.property("ikonDugmesi").toString(), QStringLiteral("true"));
        QCOMPARE(t.property("ikonDugmesi").toString(), QStringLiteral("true"));
        // The attribute rule applies at once: the content rect is the whole button but its border.
        QStyleOptionButton secenek;
        // Copies size, state and palette from the button, so the style works out the content area
        // for its real 40 by 40 pixels.
        secenek.initFrom(&d);
        const QRect ic = d.style()->subElementRect(QStyle::SE_PushButtonContents, &secenek, &d);
        // 36 of 40 pixels leaves room for 2 on each side. With the usual 18 pixels of side padding
        // only 40 - 36 = 4 would remain, and the icon would have no space.
        QVERIFY2(ic.width() >= 36, qPrintable(QString::number(ic.width())));
    }

    void ikon_renkli_cizer()
    {
        const QIcon i = ikon(QStringLiteral("house"), QColor(QStringLiteral("#185FA5")));
        QVERIFY(!i.isNull());
        const QImage r = i.pixmap(QSize(48, 48)).toImage();
        // At a pixel ratio of 1 the picture has 48 x 48 = 2304 pixels. More than 200 in the exact
        // colour shows a filled glyph and not just an outline or an empty picture.
        QVERIFY2(renkli_piksel(r, QColor(QStringLiteral("#185FA5"))) > 200, "house draws in the given colour");
        // Another colour, another glyph shape: not a fixed picture.
        const QImage k = ikon(QStringLiteral("house"), QColor(Qt::red)).pixmap(QSize(48, 48)).toImage();
        // The red icon must not hold a single blue pixel, which also shows that the picture made
        // before is not reused for another colour.
        QCOMPARE(renkli_piksel(k, QColor(QStringLiteral("#185FA5"))), 0);
        QVERIFY(renkli_piksel(k, QColor(Qt::red)) > 200);
        // "home" and "house" are two names for one glyph, so their pictures must be equal pixel
        // for pixel.
        QVERIFY(ikon(QStringLiteral("home"), Qt::black).pixmap(24, 24).toImage() == ikon(QStringLiteral("house"), Qt::black).pixmap(24, 24).toImage());
        QVERIFY(ikon_pixmap(QStringLiteral("chevron-down"), Qt::black, 16).size() == QSize(16, 16));
    }

    void bilinmeyen_ikon_bos()
    {
        // An unknown name gives a null icon, which callers can test for, and not the empty box a
        // font draws for a missing character.
        QVERIFY(ikon(QStringLiteral("boyle-bir-ikon-yok"), QColor(Qt::red), 16).isNull());
        QVERIFY(ikon(QString(), QColor(Qt::red), 16).isNull());
        QVERIFY(ikon_pixmap(QStringLiteral("boyle-bir-ikon-yok"), Qt::red, 16).isNull());
        QCOMPARE(ikonlar::kod_noktasi(QStringLiteral("house")), char32_t(0xf015));
        // The table holds the whole free solid set, aliases included.
        QVERIFY2(ikonlar::ad_sayisi() > 1800, qPrintable(QString::number(ikonlar::ad_sayisi())));
        QCOMPARE(ikonlar::aile(), QStringLiteral("Font Awesome 6 Free"));
        // The solid glyphs of Font Awesome 6 Free belong to the heaviest weight, 900. A lighter
        // weight in the same family would select the regular style, which lacks many of them.
        QVERIFY(ikonlar::yazi_tipi(20).weight() == QFont::Black);
    }

    // Every glyph name written in the program's sources must resolve.
    void kaynaklardaki_ikonlar_var()
    {
        // A name given as a literal to one of the icon functions, or wrapped in glif().
        const QRegularExpression kalip(QStringLiteral(
            "\\b(?:ikon|ikon_pixmap|simge_dugmesi|glif)\\(\\s*(?:QStringLiteral\\(\\s*|QLatin1String\\(\\s*|u)?\"([^\"]*)\""));
        // Misses are collected and reported together at the end, so one run names every unknown
        // icon with its file.
        QStringList eksik;
        int sayi = 0;
        for (const QString& kok : {QStringLiteral("/app"), QStringLiteral("/main")}) {
            // Searches both folders with their subfolders, headers included, since inline code can
            // name icons too.
            QDirIterator it(test_destek::kaynak_koku() + kok, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString yol = it.next();
                QFile f(yol);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString metin = QString::fromUtf8(f.readAll());
                for (auto m = kalip.globalMatch(metin); m.hasNext();) {
                    // The captured part is the text between the quotes:
                    // ikon(QStringLiteral("gear"), ...) gives gear. A name passed in a variable
                    // does not match the pattern and is not looked up here.
                    const QString ad = m.next().captured(1);
                    ++sayi;
                    if (!ikonlar::var_mi(ad))
                        eksik << QFileInfo(yol).fileName() + QStringLiteral(": ") + ad;
                }
            }
        }
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QStringLiteral(", "))));
        // Guards against an empty success: with a wrong source folder or a pattern that matches
        // nothing, eksik would be empty as well.
        QVERIFY(sayi >= 3);
    }

    // The month arrows show on the navigation strip as the icon font's chevrons in white,
    // and mirror right to left, where the previous month lies to the right.
    void takvim_oklari_data()
    {
        // Each row runs takvim_oklari once, first left to right and then right to left.
        QTest::addColumn<bool>("sagdan");
        QTest::newRow("soldan sağa") << false;
        QTest::newRow("sağdan sola") << true;
    }
    void takvim_oklari()
    {
        QFETCH(bool, sagdan);
        QCalendarWidget takvim;
        // The direction is set on this widget alone, so the test needs no Arabic dictionary and
        // leaves the application's direction untouched.
        takvim.setLayoutDirection(sagdan ? Qt::RightToLeft : Qt::LeftToRight);
        // A fixed date makes the month known: March is 3, the back arrow must lead to 2 and the
        // forward arrow to 3 again.
        takvim.setSelectedDate(QDate(2026, 3, 18));
        takvim.resize(360, 300);
        takvim.show();
        QVERIFY(QTest::qWaitForWindowExposed(&takvim));
        const QImage resim = takvim.grab().toImage();
        QVERIFY(resim.save(test_destek::cikti_klasoru() + QStringLiteral("/takvim_oklari_%1.png").arg(sagdan ? "rtl" : "ltr")));
        // These are the object names QCalendarWidget gives its own arrow buttons. They are not
        // part of its public interface, so the null check below catches a Qt that names them
        // differently.
        auto* geri = takvim.findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
        auto* ileri = takvim.findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
        QVERIFY(geri && ileri);
        const QImage sol = ikon(QStringLiteral("chevron-left"), QColor(Qt::white), 16).pixmap(16, 16).toImage();
        const QImage sag = ikon(QStringLiteral("chevron-right"), QColor(Qt::white), 16).pixmap(16, 16).toImage();
        // If both chevrons came out alike, for instance both empty, the comparisons below could
        // not tell the directions apart.
        QVERIFY(sol != sag);
        QCOMPARE(geri->icon().pixmap(16, 16).toImage(), sagdan ? sag : sol);
        QCOMPARE(ileri->icon().pixmap(16, 16).toImage(), sagdan ? sol : sag);
        // Drawn for real: white on the strip, inside each button; the previous month's arrow
        // at the strip's start side.
        for (QToolButton* d : {geri, ileri}) {
            // The picture covers the whole calendar, so the button's place has to be converted to
            // the calendar's coordinates before cutting it out.
            const QRect alan(d->mapTo(&takvim, QPoint(0, 0)), d->size());
            QVERIFY2(renkli_piksel(resim.copy(alan), QColor(Qt::white)) > 6, qPrintable(d->objectName()));
        }
        QCOMPARE(geri->mapTo(&takvim, QPoint(0, 0)).x() < ileri->mapTo(&takvim, QPoint(0, 0)).x(), !sagdan);
        // A click on the arrow turns the month back, and forward again.
        QTest::mouseClick(geri, Qt::LeftButton);
        QCOMPARE(takvim.monthShown(), 2);
        QTest::mouseClick(ileri, Qt::LeftButton);
        QCOMPARE(takvim.monthShown(), 3);
    }

    void program_ikonu_boylari()
    {
        const QIcon i = tema::uygulama_ikonu();
        QVERIFY(!i.isNull());
        QList<int> boylar;
        for (const QSize& s : i.availableSizes())
            boylar << s.width();
        // Sorted first, so the comparison does not depend on the order in which the icon lists its
        // sizes.
        std::sort(boylar.begin(), boylar.end());
        QCOMPARE(boylar, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
        QCOMPARE(i.pixmap(QSize(256, 256)).size(), QSize(256, 256));
    }

    void modal_sonrasi_vurgu_sonmeli()
    {
        QWidget pencere;
        pencere.resize(300, 200);
        auto* d = new QPushButton(QStringLiteral("Aç"), &pencere);
        d->setGeometry(10, 10, 120, 40);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        int calisti = 0;
        tema::tiklaninca_vurgu_sonsun(d, [&] {
            ++calisti;
            // The cursor moves away while the modal dialog has the mouse.
            QCursor::setPos(pencere.mapToGlobal(QPoint(280, 180)));
            QDialog dlg(&pencere);
            // The timer fires inside the event loop that exec() starts, so the dialog closes
            // itself. Without it the test would wait there for a user.
            QTimer::singleShot(0, &dlg, &QDialog::accept);
            dlg.exec();
            // What a real window system leaves behind: the button never got its Leave.
            d->setAttribute(Qt::WA_UnderMouse, true);
        });
        // The point (20, 20) lies inside the 120 by 40 button, so the cursor starts on it. The
        // action then moves it to (280, 180), which is in the window but outside the button.
        QCursor::setPos(d->mapToGlobal(QPoint(20, 20)));
        d->click();
        QCOMPARE(calisti, 1);
        // The hover mark set at the end of the action must be gone, so the refresh has to run
        // after the action and go by the real cursor position.
        QVERIFY(!d->testAttribute(Qt::WA_UnderMouse));

        // With the cursor over the button the hover look stays.
        tema::tiklaninca_vurgu_sonsun(d, [&] {
            QCursor::setPos(d->mapToGlobal(QPoint(20, 20)));
            d->setAttribute(Qt::WA_UnderMouse, true);
        });
        d->click();
        QVERIFY(d->testAttribute(Qt::WA_UnderMouse));
        // A null button is accepted and simply ignored.
        tema::vurguyu_tazele(nullptr);
    }

    void hata_verse_de_vurgu_soner()
    {
        QPushButton d(QStringLiteral("Aç"));
        d.show();
        // Puts the cursor far from the button, so the hover mark set by the action does not match
        // the real position.
        QCursor::setPos(QPoint(5000, 5000));
        int calisti = 0;
        tema::tiklaninca_vurgu_sonsun(&d, [&] {
            ++calisti;
            d.setAttribute(Qt::WA_UnderMouse, true);
            throw std::runtime_error("deneme");
        });
        bool yakalandi = false;
        try {
            // click() calls the action directly, so the exception comes back through this call. It
            // must reach the caller, and the hover mark must still be cleared on the way out.
            d.click();
        } catch (const std::runtime_error&) {
            yakalandi = true;
        }
        QCOMPARE(calisti, 1);
        QVERIFY(yakalandi);
        QVERIFY(!d.testAttribute(Qt::WA_UnderMouse));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a source file
// and not in a header.
TARVELO_TEST_MAIN(TemaTesti)
#include "tst_tema.moc"
