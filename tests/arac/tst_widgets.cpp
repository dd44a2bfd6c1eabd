/*
 * Checks shared widgets: count badges on buttons, the segment selector, tab pages built in place,
 * the folding section and the notification panel with its cards. Badges are painted, not child
 * widgets, so the tests look for their pixels in a grabbed picture. Language and layout direction
 * belong to the whole application: dil() changes them together and cleanup() returns to Turkish
 * after a test. Tests that compare panel positions first subtract the popup shift measured by
 * acilir_kaymasi().
 */
#include "ceviri.h"
#include "notification_panel.h"
#include "olcek.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTabWidget>

// Counts its paint and style-change events.
class SayanDugme : public RozetliDugme
{
public:
    using RozetliDugme::RozetliDugme;
    // Both counters are public so that a test can zero them once the first display has settled and
    // count from there.
    int boyama = 0;
    int stil = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Counts first and then lets the base class draw; without that call the button would stay
        // blank.
        ++boyama;
        RozetliDugme::paintEvent(e);
    }
    void changeEvent(QEvent* e) override
    {
        // Setting a style sheet sends this event, so a needless change is caught even when it
        // leads to no repaint.
        if (e->type() == QEvent::StyleChange)
            ++stil;
        RozetliDugme::changeEvent(e);
    }
};

namespace {

// Counts the events of one type a widget receives while it lives.
class OlaySayaci : public QObject
{
public:
    // Qt drops an event filter when the filter object is destroyed, so counting ends with the
    // scope of the counter.
    OlaySayaci(QObject* hedef, QEvent::Type tur, int* sayi) : tur_(tur), sayi_(sayi) { hedef->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* olay) override
    {
        if (olay->type() == tur_)
            ++*sayi_;
        // Returning false passes the event on; true would swallow it and change the behaviour
        // under test.
        return false;
    }

private:
    QEvent::Type tur_;
    // Not owned. The variable it points to must outlive the counter, so declare it first.
    int* sayi_;
};

} // namespace

class WidgetTesti : public QObject
{
    Q_OBJECT

    static void dil(const QString& kod)
    {
        // The language is loaded first, because the direction set on the application is asked of
        // the language now in force. Call this before building widgets that depend on the
        // direction.
        ceviri::yukle(kod);
        tema::yonleri_belirle();
        qApp->setLayoutDirection(ceviri::sagdan_sola_mi() ? Qt::RightToLeft : Qt::LeftToRight);
    }

    static QList<QJsonObject> bildirimler(int n)
    {
        // Record i carries the title number i + 1 and the varlik i + 100, and odd ones are "acil".
        // The second of three is therefore Fatura 2 with varlik 101, which the click test relies
        // on.
        QList<QJsonObject> l;
        for (int i = 0; i < n; ++i)
            l << QJsonObject{{"baslik", QStringLiteral("Fatura %1").arg(i + 1)},
                             {"ozet", QStringLiteral("Fiyatı girilmemiş satış")},
                             {"onem", i % 2 ? "acil" : "uyari"},
                             {"varlik", i + 100},
                             {"tip", "fiyat_bekleyen"}};
        return l;
    }

    // Finds the badge: the count of badge-coloured pixels in the top 16 rows, left half and right half.
    static QPair<int, int> rozet_yerleri(QWidget& d, const QColor& renk)
    {
        // grab() renders the widget even if it was never shown. Pixels must match the colour
        // exactly, so blended edge pixels and the white text are not counted.
        const QImage r = d.grab().toImage();
        int sol = 0, sag = 0;
        // The badge is 16 px high and starts at the top, so lower rows need no search.
        for (int y = 0; y < 16 && y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (r.pixelColor(x, y).rgb() == renk.rgb())
                    (x < r.width() / 2 ? sol : sag)++;
        return {sol, sag};
    }

    // The offscreen platform shifts every popup by its frame margins, which popups do not
    // have elsewhere; measured on a plain popup.
    static QPoint acilir_kaymasi()
    {
        // Asks for (100, 100) and takes the difference to what pos() reports: a reading of (102,
        // 102) would give a shift of (2, 2).
        QWidget a(nullptr, Qt::Popup);
        a.resize(10, 10);
        a.move(100, 100);
        a.show();
        const QPoint k = a.pos() - QPoint(100, 100);
        a.close();
        return k;
    }

private slots:
    void initTestCase()
    {
        // The Arabic dictionary has to exist before a test switches to it with dil().
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{{"_surum", "0.4.42"}, {"Yenile", QStringLiteral("تحديث")}}));
        dil(QStringLiteral("tr"));
        tema::uygula(*qApp);
    }

    // Qt Test calls this after each test and data row, failed ones too, so a right-to-left test
    // need not restore the language itself.
    void cleanup() { dil(QStringLiteral("tr")); }

    void rozet_metni_data()
    {
        // The column saklanan is the number the button keeps and metin the text for it. The cap
        // belongs to the text alone: 100 is stored as 100 and shown as 99+, while -5 is stored as
        // 0.
        QTest::addColumn<int>("sayi");
        QTest::addColumn<int>("saklanan");
        QTest::addColumn<QString>("metin");
        QTest::newRow("0") << 0 << 0 << "";
        QTest::newRow("1") << 1 << 1 << "1";
        QTest::newRow("99") << 99 << 99 << "99";
        QTest::newRow("100") << 100 << 100 << "99+";
        QTest::newRow("-5") << -5 << 0 << "";
    }

    void rozet_metni()
    {
        QFETCH(int, sayi);
        QFETCH(int, saklanan);
        QFETCH(QString, metin);
        RozetliDugme d(QStringLiteral("Fiyat bekleyenler"));
        d.rozet_ayarla(sayi);
        QCOMPARE(d.rozet(), saklanan);
        // Rows that store 0 have no badge text to compare; the pixel checks below show that
        // nothing is drawn for them.
        if (saklanan > 0)
            QCOMPARE(rozet::metin(saklanan), metin);
        d.resize(220, 40);
        const auto [sol, sag] = rozet_yerleri(d, ROZET_ZEMIN);
        // In a left-to-right layout the badge belongs in the right half, so the left half must be
        // free of its colour for all counts.
        QCOMPARE(sol, 0);
        QCOMPARE(sag > 0, saklanan > 0);
        // The style sheet exists just while there is a badge, to reserve room for it beside the
        // caption.
        QCOMPARE(d.styleSheet().isEmpty(), saklanan == 0);
    }

    void rozet_genisligi()
    {
        const QFont f = rozet::yazi_tipi(QFont());
        // A single digit is narrower than the minimum, so the width is 17.
        QCOMPARE(rozet::dikdortgen(100, f, 1).width(), 17);
        const QRect r = rozet::dikdortgen(100, f, 100);
        // The longer text sets the width with 9 px added: a text of 20 px would give 29.
        QCOMPARE(r.width(), std::max(17, QFontMetrics(f).horizontalAdvance(QStringLiteral("99+")) + 9));
        QCOMPARE(r.height(), 16);
        QCOMPARE(r.top(), 0);
        // QRect::right() is the last column inside. For a width of 100 that is 98, which leaves
        // column 99 free at the edge.
        QCOMPARE(r.right(), 100 - 2);
        QFont piksel;
        // A font sized in pixels has no point size to derive from (pointSizeF() is -1), and the
        // badge then uses 7.5.
        piksel.setPixelSize(13);
        QCOMPARE(rozet::yazi_tipi(piksel).pointSizeF(), 7.5);
        QFont punto;
        punto.setPointSizeF(12);
        // A 12 point font gives a 10 point badge.
        QCOMPARE(rozet::yazi_tipi(punto).pointSizeF(), 10.0);
        QVERIFY(rozet::yazi_tipi(punto).bold());
    }

    void rozet_99_arti_iki_yonde_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::newRow("left to right") << "tr";
        QTest::newRow("right to left") << "ar";
    }

    void rozet_99_arti_iki_yonde()
    {
        // The direction must be set before the buttons are made and drawn.
        QFETCH(QString, kod);
        dil(kod);
        const bool rtl = kod == QLatin1String("ar");
        RozetliDugme d(QStringLiteral("Fiyat bekleyenler"));
        d.rozet_ayarla(100);
        d.resize(220, 40);
        d.show();
        QCoreApplication::processEvents();
        // Qt mirrors the padding in a right-to-left layout: "right" is the badge's side in both.
        QCOMPARE(d.styleSheet(), QStringLiteral("QPushButton { padding-right: 26px; }"));
        const QImage r = d.grab().toImage();
        const QRect k = rozet::dikdortgen(d.width(), rozet::yazi_tipi(d.font()), 100);
        // With a badge 29 px wide, the left edge is at 220 - 29 - 1 = 190 from left to right, and
        // at 1 from right to left. One pixel stays free at the outer edge in both.
        QCOMPARE(k.left(), rtl ? 1 : d.width() - k.width() - 1);
        // Badge colour inside, 1 px off the end edge, white text in the middle.
        QCOMPARE(r.pixelColor(k.left() + 3, 8).rgb(), ROZET_ZEMIN.rgb());
        QCOMPARE(r.pixelColor(k.right() - 3, 8).rgb(), ROZET_ZEMIN.rgb());
        QVERIFY(r.pixelColor(rtl ? 0 : d.width() - 1, 8).rgb() != ROZET_ZEMIN.rgb());
        // Looks for a pure white pixel anywhere in the badge, because the place of the strokes
        // depends on the font.
        bool beyaz = false;
        for (int x = k.left(); x <= k.right(); ++x)
            for (int y = 2; y < 14; ++y)
                beyaz = beyaz || r.pixelColor(x, y) == QColor(0xff, 0xff, 0xff);
        QVERIFY(beyaz);
        const auto [sol, sag] = rozet_yerleri(d, ROZET_ZEMIN);
        QVERIFY(rtl ? (sol > 0 && sag == 0) : (sag > 0 && sol == 0));

        RozetliAracDugmesi t;
        t.setText(QStringLiteral("zil"));
        t.resize(60, 40);
        t.rozet_ayarla(7);
        // The tool button paints its badge in its own colour and reserves no room for it, so its
        // style sheet stays empty.
        QVERIFY(t.styleSheet().isEmpty());
        const auto [tsol, tsag] = rozet_yerleri(t, ROZET_ZEMIN_ARAC);
        QVERIFY(rtl ? (tsol > 0 && tsag == 0) : (tsag > 0 && tsol == 0));
    }

    void ayni_sayi_yeniden_cizmez()
    {
        SayanDugme d(QStringLiteral("Alışı silinmiş"));
        d.resize(200, 40);
        d.show();
        // A window that is not yet exposed receives no paint events, and a count of zero would
        // then prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.rozet_ayarla(3);
        QCoreApplication::processEvents();
        // Discards the events caused by showing the button and by the change to 3.
        d.boyama = d.stil = 0;
        d.rozet_ayarla(3);
        QCoreApplication::processEvents();
        QCOMPARE(d.boyama, 0);
        QCOMPARE(d.stil, 0);
        // A real change must repaint, or the old badge would stay on the screen. Going to 0 also
        // removes the padding.
        d.rozet_ayarla(0);
        QCoreApplication::processEvents();
        QVERIFY(d.boyama > 0);
        QVERIFY(d.styleSheet().isEmpty());
        QCOMPARE(rozet_yerleri(d, ROZET_ZEMIN), qMakePair(0, 0));
    }

    void segment()
    {
        SegmentSecici s({{QStringLiteral("Kapalı"), 0}, {QStringLiteral("5 dk"), 5}, {QStringLiteral("15 dk"), 15}});
        // The first option is chosen from the start, without a click.
        QCOMPARE(s.secili_deger(), QVariant(0));
        QSignalSpy sinyal(&s, &SegmentSecici::secildi);
        s.show();
        QTest::mouseClick(s.dugmeler()[2], Qt::LeftButton);
        QCOMPARE(sinyal.size(), 1);
        QCOMPARE(sinyal.last().first(), QVariant(15));
        QCOMPARE(s.secili_deger(), QVariant(15));
        // The chosen one again: the signal again.
        QTest::mouseClick(s.dugmeler()[2], Qt::LeftButton);
        QCOMPARE(sinyal.size(), 2);
        QCOMPARE(s.secili_deger(), QVariant(15));
        // Choosing from code moves the selection silently: the signal count is still 2 further
        // down. A caller can set a saved value without setting off its own handler.
        s.sec(5);
        QCOMPARE(s.secili_deger(), QVariant(5));
        // A value that is not among the options leaves the selection as it was.
        s.sec(99);
        QCOMPARE(s.secili_deger(), QVariant(5));
        QCOMPARE(sinyal.size(), 2);
        // Labels are matched by position. The surplus fourth is ignored here, and a list that is
        // too short leaves the remaining buttons with their text.
        s.etiketleri_yaz({QStringLiteral("Off"), QStringLiteral("5 min"), QStringLiteral("15 min"), QStringLiteral("fazla")});
        QCOMPARE(s.dugmeler()[1]->text(), QStringLiteral("5 min"));
        s.etiketleri_yaz({QStringLiteral("Yok")});
        QCOMPARE(s.dugmeler()[1]->text(), QStringLiteral("5 min"));
        QCOMPARE(s.findChild<QFrame*>(QStringLiteral("segmentkap"))->styleSheet(),
                 QStringLiteral("#segmentkap { background: #eef1f5; border-radius: 11px; }"));

        // Without options there is no selection, which is reported as an invalid QVariant rather
        // than as 0.
        SegmentSecici bos({});
        QVERIFY(!bos.secili_deger().isValid());
    }

    // Pages made where `sekme_yuvasi` says stay there when their tabs are added (nothing is
    // moved, so nothing is restyled again), and the tab widget shows them as its own.
    void sekme_yuvasi_tasinmaz()
    {
        QWidget pencere;
        // The colour set on the window must reach the labels inside the tabs through the chain of
        // parents; the last check reads it there.
        pencere.setStyleSheet(QStringLiteral("QLabel { color: #185fa5; }"));
        auto* duzen = new QVBoxLayout(&pencere);
        auto* sekmeler = new QTabWidget(&pencere);
        duzen->addWidget(sekmeler);
        // The place for pages is a widget inside the tab widget, not the tab widget itself.
        QWidget* yuva = sekme_yuvasi(sekmeler);
        QVERIFY(yuva != sekmeler);
        QList<QWidget*> sayfalar;
        for (const QString& ad : {QStringLiteral("bir"), QStringLiteral("iki")}) {
            auto* sayfa = new QWidget(yuva);
            new QLabel(ad, sayfa);
            int tasindi = 0;
            // Installed after the page is made, so it sees just the parent changes that addTab()
            // causes.
            OlaySayaci sayac(sayfa, QEvent::ParentChange, &tasindi);
            // addTab() returns the new index, which equals the number of pages added before: 0,
            // then 1.
            QCOMPARE(sekmeler->addTab(sayfa, ad), int(sayfalar.size()));
            QCOMPARE(sayfa->parentWidget(), yuva);
            QCOMPARE(tasindi, 0);
            sayfalar << sayfa;
        }
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QVERIFY(sayfalar.at(0)->isVisible());
        QVERIFY(!sayfalar.at(1)->isVisible());
        sekmeler->setCurrentIndex(1);
        QCOMPARE(sekmeler->currentWidget(), sayfalar.at(1));
        QVERIFY(sayfalar.at(1)->isVisible());
        // The page was hidden until now, yet its label has the window's colour #185fa5.
        QCOMPARE(sayfalar.at(1)->findChild<QLabel*>()->palette().color(QPalette::WindowText), QColor(0x18, 0x5f, 0xa5));
    }

    void katlanir_bolum()
    {
        KatlanirBolum b(QStringLiteral("Tanımlı listeler"));
        QSignalSpy sinyal(&b, &KatlanirBolum::acilip_kapandi);
        QVERIFY(!b.acik_mi());
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false in
        // both states here, as the section is never shown.
        QVERIFY(b.icerik->isHidden());
        QCOMPARE(b.baslik_dugmesi->property("glif").toString(), QStringLiteral("chevron-right"));
        QCOMPARE(b.baslik_dugmesi->text(), QStringLiteral("  Tanımlı listeler"));
        b.sayi_yaz(3);
        QCOMPARE(b.baslik_dugmesi->text(), QStringLiteral("  Tanımlı listeler  (3)"));
        // nullopt takes the count away together with its brackets.
        b.sayi_yaz(std::nullopt);
        QCOMPARE(b.baslik_dugmesi->text(), QStringLiteral("  Tanımlı listeler"));
        // Opening an open section changes nothing, so two calls give one signal.
        b.ac(true);
        b.ac(true);
        QCOMPARE(sinyal.size(), 1);
        QCOMPARE(sinyal.first().first().toBool(), true);
        QVERIFY(!b.icerik->isHidden());
        QCOMPARE(b.baslik_dugmesi->property("glif").toString(), QStringLiteral("chevron-down"));
        // A click on the header toggles: the open section closes and the signal carries false.
        QTest::mouseClick(b.baslik_dugmesi, Qt::LeftButton);
        QCOMPARE(sinyal.size(), 2);
        QCOMPARE(sinyal.last().first().toBool(), false);
        QVERIFY(b.icerik->isHidden());
        QVERIFY(!b.baslik_dugmesi->icon().isNull());

        // The third argument makes the section start open.
        KatlanirBolum acik(QStringLiteral("Açık"), nullptr, true);
        QVERIFY(acik.acik_mi());
        QVERIFY(!acik.icerik->isHidden());
    }

    void katlanir_bolum_arapca()
    {
        // Comes before the section is built, so that its arrow is chosen for the right-to-left
        // direction.
        dil(QStringLiteral("ar"));
        QWidget kap;
        kap.resize(400, 200);
        auto* l = new QVBoxLayout(&kap);
        auto* b = new KatlanirBolum(QStringLiteral("Tanımlı listeler"));
        l->addWidget(b);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        QCOMPARE(b->baslik_dugmesi->property("glif").toString(), QStringLiteral("chevron-left"));
        // The header sits at the line start: the right.
        QVERIFY(b->baslik_dugmesi->geometry().right() >= b->width() - 2);
        // The header must not simply fill the row: space to its left shows that it really sits at
        // the right.
        QVERIFY(b->baslik_dugmesi->geometry().left() > 0);
    }

    void panel_bos()
    {
        BildirimPaneli p;
        p.doldur(QList<QJsonObject>{});
        // An empty panel has the minimum height of 150, the same as a panel with one card.
        QCOMPARE(p.height(), 150);
        QCOMPARE(p.width(), 400);
        QCOMPARE(p.baslik->text(), QStringLiteral("Bekleyen işler"));
        auto* bos = p.findChild<QLabel*>(QStringLiteral("bildirimYok"));
        QVERIFY(bos);
        QCOMPARE(bos->text(), QStringLiteral("Bekleyen iş yok. Her şey güncel."));
    }

    void panel_yuksekligi_data()
    {
        // Each card adds 62 px to a base of 58: two give 182, three 244 and six 430. One would
        // give 120 and is raised to 150; seven would give 492 and are held at 460.
        QTest::addColumn<int>("sayi");
        QTest::addColumn<int>("yukseklik");
        QTest::newRow("1") << 1 << 150;
        QTest::newRow("2") << 2 << 182;
        QTest::newRow("3") << 3 << 244;
        QTest::newRow("6") << 6 << 430;
        QTest::newRow("7") << 7 << 460;
        QTest::newRow("10") << 10 << 460;
    }

    void panel_yuksekligi()
    {
        QFETCH(int, sayi);
        QFETCH(int, yukseklik);
        BildirimPaneli p;
        p.doldur(bildirimler(sayi));
        QCOMPARE(p.height(), yukseklik);
        QCOMPARE(p.baslik->text(), QStringLiteral("Bekleyen işler (%1)").arg(sayi));
        // Widgets released with deleteLater() stay among the children until this event is handled.
        // Sending it here clears them before the count, without running an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.findChildren<BildirimSatiri*>().size(), sayi);
        QVERIFY(!p.findChild<QLabel*>(QStringLiteral("bildirimYok")));
        // Ten cards need far more than the 460 px limit, so there must be something to scroll. The
        // panel is shown first because the scroll range comes from the layout.
        if (sayi == 10) {
            p.show();
            QCoreApplication::processEvents();
            auto* alan = p.findChild<QScrollArea*>();
            QVERIFY(alan->verticalScrollBar()->maximum() > 0);
            QCOMPARE(alan->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
        // Refilling replaces the cards.
        p.doldur(bildirimler(1));
        // The ten or fewer cards of the first filling must be gone, leaving the single new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.findChildren<BildirimSatiri*>().size(), 1);
    }

    void kart_renk_ve_kelime_data()
    {
        QTest::addColumn<QString>("onem");
        QTest::addColumn<QString>("renk");
        QTest::addColumn<QString>("kelime");
        QTest::newRow("acil") << "acil" << "#b3261e" << "Acil";
        QTest::newRow("uyari") << "uyari" << "#c2703d" << "Bekliyor";
        QTest::newRow("bilgi") << "bilgi" << "#2f6f9f" << "Bilgi";
        QTest::newRow("other") << "baska" << "#5f5e5a" << "";
        QTest::newRow("missing") << "" << "#5f5e5a" << "";
    }

    void kart_renk_ve_kelime()
    {
        QFETCH(QString, onem);
        QFETCH(QString, renk);
        QFETCH(QString, kelime);
        QJsonObject k{{"ozet", "özet"}};
        // For the "missing" row the key is left out of the record, which must look the same as an
        // unknown level: grey border, no word.
        if (!onem.isEmpty())
            k.insert(QStringLiteral("onem"), onem);
        BildirimSatiri s(k);
        QVERIFY(s.styleSheet().contains(QStringLiteral("border-left: 4px solid %1").arg(renk)));
        QCOMPARE(s.findChild<QLabel*>(QStringLiteral("bildirimOnem"))->text(), kelime);
        // The record has no title. The label still exists, with empty text.
        QCOMPARE(s.findChild<QLabel*>(QStringLiteral("bildirimBaslik"))->text(), QString());
        QCOMPARE(s.findChild<QLabel*>(QStringLiteral("bildirimOzet"))->text(), QStringLiteral("özet"));
    }

    void karta_tiklaninca_kapanir_ve_kaydi_verir()
    {
        QWidget sahip;
        sahip.resize(600, 400);
        auto* zil = new QPushButton(QStringLiteral("zil"), &sahip);
        zil->setGeometry(500, 10, 40, 40);
        sahip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sahip));
        BildirimPaneli p(&sahip);
        QSignalSpy secim(&p, &BildirimPaneli::bildirim_secildi);
        // Records whether the panel was already closed when the signal arrived, so that a receiver
        // can open a window of its own without the popup in the way.
        bool kapaliydi = false;
        connect(&p, &BildirimPaneli::bildirim_secildi, this, [&] { kapaliydi = !p.isVisible(); });
        p.doldur(bildirimler(3));
        p.dugmenin_altinda_ac(zil);
        QVERIFY(p.isVisible());
        auto kartlar = p.findChildren<BildirimSatiri*>();
        QTest::mouseClick(kartlar[1], Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(secim.size(), 1);
        QVERIFY(kapaliydi);
        const QJsonObject kayit = secim.first().first().toJsonObject();
        // The whole record comes back unchanged. Index 1 is the second card, the one clicked.
        QCOMPARE(kayit, bildirimler(3)[1]);
        QCOMPARE(kayit.value(QStringLiteral("varlik")).toInt(), 101);

        QSignalSpy yenile(&p, &BildirimPaneli::yenile_istendi);
        // The click on the card closed the panel, so it is opened again for the refresh button.
        p.dugmenin_altinda_ac(zil);
        QTest::mouseClick(p.yenile_dugmesi, Qt::LeftButton);
        QCOMPARE(yenile.size(), 1);
    }

    void panel_yerlesimi()
    {
        const QRect alan = olcek::kullanilabilir_alan();
        QWidget sahip;
        // The window covers the whole usable area, so positions inside it lead directly to the
        // edges of that area.
        sahip.setGeometry(alan);
        auto* zil = new QPushButton(QStringLiteral("zil"), &sahip);
        sahip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sahip));
        BildirimPaneli p(&sahip);
        p.doldur(bildirimler(10));

        // Mid-screen: right edges line up, 6 px below the button.
        zil->setGeometry(500, 40, 40, 40);
        p.dugmenin_altinda_ac(zil);
        const QPoint alt_sol = zil->mapToGlobal(QPoint(0, zil->height()));
        // The button is 40 wide and the panel 400, so the left edge is x + 40 - 400. With the
        // button at a global x of 500, the panel starts at 140 and both end at 540.
        QCOMPARE(p.pos() - acilir_kaymasi(), QPoint(alt_sol.x() + 40 - 400, alt_sol.y() + 6));
        p.close();

        // Near the right edge... and near the left edge.
        zil->setGeometry(0, 40, 40, 40);
        // Lining up the right edges would put the panel at 40 - 400 = -360 from the area's left
        // edge, so it is held 8 px inside.
        p.dugmenin_altinda_ac(zil);
        QCOMPARE(p.x() - acilir_kaymasi().x(), alan.left() + 8);
        p.close();

        // Near the bottom: above the bottom edge instead of below the screen.
        zil->setGeometry(500, alan.height() - 60, 40, 40);
        // The button ends 20 px above the bottom of the area, where a panel 460 px high cannot fit
        // below it.
        p.dugmenin_altinda_ac(zil);
        QCOMPARE(p.y() - acilir_kaymasi().y(), alan.bottom() - p.height() - 8);
        p.close();
    }

    void panel_sag_kenarda()
    {
        const QRect alan = olcek::kullanilabilir_alan();
        QWidget sahip;
        sahip.setGeometry(alan.right() - 100, alan.top() + 50, 100, 100);
        auto* zil = new QPushButton(QStringLiteral("zil"), &sahip);
        zil->setGeometry(0, 0, 40, 40);
        sahip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sahip));
        BildirimPaneli p(&sahip);
        p.doldur(bildirimler(2));
        // Put the window so that the button's right edge lies past the area's edge less 8.
        sahip.move(alan.right() - 30, sahip.y());
        // Lets the move take effect before the panel asks for the button's place on the screen.
        QCoreApplication::processEvents();
        p.dugmenin_altinda_ac(zil);
        // The button now reaches about 10 px past the area, and the panel would follow it out. It
        // is held 8 px inside the right edge instead.
        QCOMPARE(p.x() - acilir_kaymasi().x(), alan.right() - 400 - 8);
    }
};

// The .moc file on the next line must follow the class, because WidgetTesti is declared in this
// source file and not in a header.
TARVELO_TEST_MAIN(WidgetTesti)
#include "tst_widgets.moc"
