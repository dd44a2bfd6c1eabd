// The cut-text finder of the test support: small windows that show each kind of fault it must
// find, and the look-alikes it must leave alone (cells elided by design, a page that scrolls,
// hidden widgets, typed text).

#include "metin_butunlugu.h"
#include "test_destek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

using Kurucu = std::function<void(QWidget*)>;
// Registers the type with Qt's meta-type system, so that a window builder can be a column of the
// data table and come back through QFETCH.
Q_DECLARE_METATYPE(Kurucu)

namespace {

// Sizes are in pixels, not points, so the screen's DPI does not change them. etiket and genislik
// both take their font from here, which is what makes a measured width valid for the label drawn
// with it.
QFont yazi(int piksel)
{
    QFont f = QApplication::font();
    f.setPixelSize(piksel);
    return f;
}

// A label of exactly this size at a fixed place, outside any layout.
QLabel* etiket(QWidget* ust, const QString& metin, const QSize& boyut, int piksel = 13)
{
    auto* e = new QLabel(metin, ust);
    e->setFont(yazi(piksel));
    e->setGeometry(QRect(QPoint(10, 10), boyut));
    return e;
}

// The last private-use code point of the last plane: no font maps a glyph to it.
constexpr char32_t GLIFSIZ = 0x10FFFD;

// Gives the advance width, the distance the pen moves, which can differ by a pixel or so from the
// ink. The pixel size must be that of the widget to be measured; a wrong one makes "8 pixels too
// narrow" mean nothing.
int genislik(const QString& metin, int piksel = 13)
{
    return QFontMetrics(yazi(piksel)).horizontalAdvance(metin);
}

// The height at which the top of "Ü" is cut while a text without accents stays whole.
int dar_yukseklik()
{
    // The tight rectangle of "ama" is the height of its ink, while height() is ascent plus
    // descent. With an ink height of 7 and a line height of 16 the result is max(9, 10) = 10. The
    // first term keeps at least two pixels more than the ink of "ama", whatever the font.
    const QFontMetrics m(yazi(13));
    const int aksansiz = m.tightBoundingRect(QStringLiteral("ama")).height();
    return std::max(aksansiz + 2, m.height() - 6);
}

} // namespace

// Table-driven rows cover which texts are reported, and two further tests look into a single
// finding: its kind, the characters named, the amount and the place. The finder runs on a window
// that is really shown, since sizes and clipping are settled by then.
class MetinButunluguTesti : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a builder, which fills the window it is given, with the texts the finder must
    // report. An empty list means it must stay silent. The builders do not run here but later in
    // bulunanlar, once per row.
    void bulunanlar_data()
    {
        QTest::addColumn<Kurucu>("kur");
        QTest::addColumn<QStringList>("kesikler");

        QTest::newRow("label that fits") << Kurucu([](QWidget* p) {
            // Four pixels more than the advance width: close to the limit, so a finder that is too
            // strict fails here.
            etiket(p, QStringLiteral("Ünvan: *"), QSize(genislik(QStringLiteral("Ünvan: *")) + 4, 30));
        }) << QStringList();
        QTest::newRow("label narrower than its text") << Kurucu([](QWidget* p) {
            etiket(p, QStringLiteral("Kapanış bakiyesi"), QSize(genislik(QStringLiteral("Kapanış bakiyesi")) - 8, 30));
        }) << QStringList{QStringLiteral("Kapanış bakiyesi")};
        // The dots of Ü stand above the cap height: the same short label holds "ama" whole.
        QTest::newRow("dots of Ü above a short label") << Kurucu([](QWidget* p) {
            // The width of 200 is far more than the text needs, which leaves the height as the one
            // possible cause. The next row uses the same size with a text that has no accents.
            etiket(p, QStringLiteral("Ünvan: *"), QSize(200, dar_yukseklik()));
        }) << QStringList{QStringLiteral("Ünvan: *")};
        QTest::newRow("short label without accents") << Kurucu([](QWidget* p) {
            etiket(p, QStringLiteral("ama"), QSize(200, dar_yukseklik()));
        }) << QStringList();
        QTest::newRow("wrapped label, two lines of room") << Kurucu([](QWidget* p) {
            QLabel* e = etiket(p, QStringLiteral("Numaraları sistem verir ve sırayla artar"), QSize(160, 60));
            e->setWordWrap(true);
            e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // The height is asked after wrapping is switched on, because it depends on how the
            // lines break at a width of 160. The label gets exactly that height, with nothing to
            // spare.
            e->resize(160, e->heightForWidth(160));
        }) << QStringList();
        QTest::newRow("wrapped label, last line below its edge") << Kurucu([](QWidget* p) {
            QLabel* e = etiket(p, QStringLiteral("Numaraları sistem verir ve sırayla artar"), QSize(160, 60));
            e->setWordWrap(true);
            e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Three pixels less than the row above. The whole text is expected in the report, not
            // just the line that is cut.
            e->resize(160, e->heightForWidth(160) - 3);
        }) << QStringList{QStringLiteral("Numaraları sistem verir ve sırayla artar")};
        QTest::newRow("rich text label too narrow") << Kurucu([](QWidget* p) {
            // The tags draw nothing, so the width is measured on the plain text, and the plain
            // text is also what the report must hold. Half the width leaves no doubt, even though
            // the bold word is wider than measured.
            QLabel* e = etiket(p, QStringLiteral("<b>Toplam</b> borç"), QSize(genislik(QStringLiteral("Toplam borç")) / 2, 30));
            e->setTextFormat(Qt::RichText);
        }) << QStringList{QStringLiteral("Toplam borç")};
        QTest::newRow("right to left label too narrow") << Kurucu([](QWidget* p) {
            QLabel* e = etiket(p, QStringLiteral("Kapanış bakiyesi"), QSize(genislik(QStringLiteral("Kapanış bakiyesi")) - 8, 30));
            // Mirrors the alignment, so the text is held at the right edge and runs out at the
            // left. A finder that looked at the right side alone would miss it.
            e->setLayoutDirection(Qt::RightToLeft);
        }) << QStringList{QStringLiteral("Kapanış bakiyesi")};

        QTest::newRow("button at its size hint") << Kurucu([](QWidget* p) {
            auto* d = new QPushButton(QStringLiteral("Kaydet"), p);
            // The size hint is what the style asks for with this text, so nothing may be reported
            // at it.
            d->resize(d->sizeHint());
        }) << QStringList();
        QTest::newRow("button narrower than its text") << Kurucu([](QWidget* p) {
            auto* d = new QPushButton(QStringLiteral("Kaydet"), p);
            // The button keeps its own font, so the width is measured at the pixel size that font
            // resolves to, not at the default of 13. The height stays at the hint, so the width
            // alone is short.
            d->resize(genislik(QStringLiteral("Kaydet"), d->fontInfo().pixelSize()) - 6, d->sizeHint().height());
        }) << QStringList{QStringLiteral("Kaydet")};
        // The text alone fits the button; with an icon beside it, it does not.
        const auto dugme_simgeli = [](QWidget* p, bool simgeli) {
            auto* d = new QPushButton(QStringLiteral("Vazgeç"), p);
            d->setMinimumWidth(0);
            // Twenty pixels are left for the margins around the text. With a text 50 wide the
            // button is 70 wide; an icon of 24 beside the text already needs 74, before any margin
            // or gap.
            const int g = genislik(QStringLiteral("Vazgeç"), d->fontInfo().pixelSize()) + 20;
            if (simgeli) {
                QPixmap resim(24, 24);
                resim.fill(Qt::red);
                d->setIcon(QIcon(resim));
                d->setIconSize(QSize(24, 24));
            }
            // The hint is read after the icon is set, so the height has room for the icon and the
            // width alone is tight.
            d->setFixedSize(g, d->sizeHint().height());
        };
        // The helper is captured by value: it is a local of this function, which has returned by
        // the time the builder runs.
        QTest::newRow("icon counted") << Kurucu([dugme_simgeli](QWidget* p) { dugme_simgeli(p, true); })
                                      << QStringList{QStringLiteral("Vazgeç")};
        QTest::newRow("same button without icon") << Kurucu([dugme_simgeli](QWidget* p) { dugme_simgeli(p, false); })
                                                  << QStringList();
        QTest::newRow("check box too narrow") << Kurucu([](QWidget* p) {
            auto* k = new QCheckBox(QStringLiteral("Kapat"), p);
            k->resize(k->sizeHint().width() - 10, k->sizeHint().height());
        }) << QStringList{QStringLiteral("Kapat")};
        QTest::newRow("combo box too narrow") << Kurucu([](QWidget* p) {
            auto* k = new QComboBox(p);
            // The first item added to an empty combo box becomes the current one, so its text is
            // what the closed box shows.
            k->addItem(QStringLiteral("Nakit ve kredi kartı"));
            k->resize(70, k->sizeHint().height());
        }) << QStringList{QStringLiteral("Nakit ve kredi kartı")};
        // Right to left the text stands beside the icon on the line's start side; the same
        // text aligned to the other side runs under the edge.
        const auto simgeli_kutu = [](QWidget* p, bool ters_hizali) {
            // Set on the parent: the combo box has no direction of its own and inherits this one.
            p->setLayoutDirection(Qt::RightToLeft);
            auto* k = new QComboBox(p);
            QPixmap resim(16, 16);
            resim.fill(Qt::green);
            k->addItem(QIcon(resim), QStringLiteral("Tahsilat — para girer"));
            if (ters_hizali)
                k->setItemData(0, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
            // Both variants get the same fixed width, so the alignment of the item alone decides
            // whether the text is reported.
            k->setGeometry(10, 10, 360, k->sizeHint().height());
        };
        QTest::newRow("right to left combo box with icon") << Kurucu([simgeli_kutu](QWidget* p) { simgeli_kutu(p, false); })
                                                           << QStringList();
        QTest::newRow("right to left combo box, text at the far side") << Kurucu([simgeli_kutu](QWidget* p) { simgeli_kutu(p, true); })
                                                                       << QStringList{QStringLiteral("Tahsilat — para girer")};
        QTest::newRow("typed text scrolls") << Kurucu([](QWidget* p) {
            auto* k = new QComboBox(p);
            // An editable combo box shows its text in a line edit, as the second field does. Both
            // are much too narrow, but a line edit scrolls with its cursor, so the user can reach
            // the rest.
            k->setEditable(true);
            k->setEditText(QStringLiteral("Nakit ve kredi kartı"));
            k->resize(70, k->sizeHint().height());
            auto* s = new QLineEdit(QStringLiteral("Kapanış bakiyesi ve daha fazlası"), p);
            s->setGeometry(10, 60, 60, 30);
        }) << QStringList();

        QTest::newRow("tab too narrow") << Kurucu([](QWidget* p) {
            auto* t = new QTabBar(p);
            t->setElideMode(Qt::ElideRight);
            t->setExpanding(false);
            // Without expanding and without scroll buttons the tabs keep the 70 pixels of the
            // style sheet. Two of them take 140 of the bar's 160, so the bar's edge cuts nothing:
            // each text is shortened inside its own tab.
            t->setUsesScrollButtons(false);
            t->addTab(QStringLiteral("Genel bakış"));
            t->addTab(QStringLiteral("Takvim ve hatırlatmalar"));
            t->setStyleSheet(QStringLiteral("QTabBar::tab { width: 70px; }"));
            t->resize(160, t->sizeHint().height());
        }) << QStringList{QStringLiteral("Genel bakış"), QStringLiteral("Takvim ve hatırlatmalar")};

        // A header section too narrow for its title is shortened; a cell is shortened by design.
        QTest::newRow("header shortened, cell not counted") << Kurucu([](QWidget* p) {
            auto* t = new QTableWidget(1, 2, p);
            t->setHorizontalHeaderLabels({QStringLiteral("Ad"), QStringLiteral("Fire/Dara (kg)")});
            t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Domates salkım birinci sınıf")));
            // Lowered before the widths are set, because the header raises a narrower section to
            // its minimum and the 50 pixels below might not hold.
            t->horizontalHeader()->setMinimumSectionSize(10);
            t->setColumnWidth(0, 60);
            t->setColumnWidth(1, 50);
            t->setGeometry(10, 10, 300, 120);
        }) << QStringList{QStringLiteral("Fire/Dara (kg)")};
        // The header scrolls with its table: a section beyond the table's edge is not cut.
        QTest::newRow("header section beyond the table's edge") << Kurucu([](QWidget* p) {
            auto* t = new QTableWidget(1, 6, p);
            t->setHorizontalHeaderLabels({QStringLiteral("Ürün"), QStringLiteral("Palet"), QStringLiteral("Brüt kg"), QStringLiteral("Net kg"),
                                          QStringLiteral("Fiyat"), QStringLiteral("İndirim")});
            // Six columns of 90 make 540 pixels in a table 300 wide, so the last ones start beyond
            // its edge while each title fits its own section.
            for (int c = 0; c < 6; ++c)
                t->setColumnWidth(c, 90);
            t->setGeometry(10, 10, 300, 120);
        }) << QStringList();
        QTest::newRow("widget in a cell not counted") << Kurucu([](QWidget* p) {
            auto* t = new QTableWidget(1, 1, p);
            t->setHorizontalHeaderLabels({QStringLiteral("Kapat")});
            // The table takes ownership of the cell widget. At 70 pixels the check box has no room
            // for its text, whereas the header title "Kapat" fits, so a finding here could come
            // from the cell alone.
            t->setCellWidget(0, 0, new QCheckBox(QStringLiteral("Kapanış bakiyesi sıfırla"), t));
            t->setColumnWidth(0, 70);
            t->setGeometry(10, 10, 300, 120);
        }) << QStringList();

        // A page wider than the screen scrolls: what lies beyond the viewport is no cut.
        QTest::newRow("page beyond a scroll area's edge") << Kurucu([](QWidget* p) {
            auto* alan = new QScrollArea(p);
            // Created without a parent because setWidget hands it to the scroll area, which then
            // deletes it.
            auto* icerik = new QWidget;
            auto* d = new QHBoxLayout(icerik);
            for (int i = 0; i < 6; ++i)
                d->addWidget(new QPushButton(QStringLiteral("Kapanış bakiyesi %1").arg(i)));
            alan->setWidget(icerik);
            // The page follows the size of the viewport but does not shrink below the minimum its
            // layout needs. Six buttons need more than 300 pixels, so the page stays wider and the
            // area scrolls.
            alan->setWidgetResizable(true);
            alan->setGeometry(10, 10, 300, 120);
        }) << QStringList();
        // With its side scroll bar switched off the area cannot scroll there: it cuts.
        QTest::newRow("page beyond a scroll area that cannot scroll sideways") << Kurucu([](QWidget* p) {
            auto* alan = new QScrollArea(p);
            auto* icerik = new QWidget;
            auto* d = new QHBoxLayout(icerik);
            // This label stands at the start of the row, inside the visible part, and must not be
            // reported along with the check box after it.
            d->addWidget(new QLabel(QStringLiteral("Sunucu adresi")));
            d->addWidget(new QCheckBox(QStringLiteral("İşletmem bu sunucuda zaten kurulu: yalnızca bağlan")));
            alan->setWidget(icerik);
            alan->setWidgetResizable(true);
            alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            alan->setGeometry(10, 10, 300, 120);
        }) << QStringList{QStringLiteral("İşletmem bu sunucuda zaten kurulu: yalnızca bağlan")};
        // A parent that is no scroll area cuts off what reaches beyond it.
        QTest::newRow("cut off by a plain parent") << Kurucu([](QWidget* p) {
            auto* kutu = new QWidget(p);
            kutu->setGeometry(10, 10, 80, 40);
            auto* e = new QLabel(QStringLiteral("Kapanış bakiyesi"), kutu);
            // The label itself is 20 pixels wider than its text, so measuring it against its own
            // size finds nothing. The cut comes from the parent, which is 80 wide.
            e->setGeometry(0, 0, genislik(QStringLiteral("Kapanış bakiyesi")) + 20, 30);
        }) << QStringList{QStringLiteral("Kapanış bakiyesi")};
        QTest::newRow("no room at all") << Kurucu([](QWidget* p) {
            auto* kutu = new QWidget(p);
            kutu->setGeometry(10, 10, 80, 40);
            auto* e = new QLabel(QStringLiteral("Kapat"), kutu);
            // The label starts at 100 and the parent ends at 80, so no pixel of it is seen. Qt
            // still counts it as visible, and it must be reported rather than passed over as
            // hidden.
            e->setGeometry(100, 0, 60, 30);
        }) << QStringList{QStringLiteral("Kapat")};
        // A character no installed font has comes out as an empty box, wherever it stands.
        QTest::newRow("character without a glyph") << Kurucu([](QWidget* p) {
            // The label is 300 wide to rule out a cut. The code point lies beyond the first plane,
            // so it takes two UTF-16 units in the string, and looking at single units would not
            // find it.
            etiket(p, QStringLiteral("Satır ekle ") + QString::fromUcs4(&GLIFSIZ, 1), QSize(300, 30));
        }) << QStringList{QStringLiteral("Satır ekle ") + QString::fromUcs4(&GLIFSIZ, 1)};
        QTest::newRow("button with a character without a glyph") << Kurucu([](QWidget* p) {
            auto* d = new QPushButton(QString::fromUcs4(&GLIFSIZ, 1) + QStringLiteral("  Yeni satış"), p);
            // Forty pixels above the hint, so that the missing glyph is the one fault. Here it
            // stands first in the text, in the row above last.
            d->resize(d->sizeHint().width() + 40, d->sizeHint().height());
        }) << QStringList{QString::fromUcs4(&GLIFSIZ, 1) + QStringLiteral("  Yeni satış")};
        QTest::newRow("direction marks and joiners draw nothing") << Kurucu([](QWidget* p) {
            // Direction isolates, a zero width joiner and a soft hyphen inside a word. A font may
            // have no glyph for them, yet no empty box appears, so they must not count as missing.
            etiket(p, QStringLiteral("\u2068Akdeniz\u2069 \u200dx\u00ad"), QSize(300, 30));
        }) << QStringList();
        QTest::newRow("hidden widget not counted") << Kurucu([](QWidget* p) {
            QLabel* e = etiket(p, QStringLiteral("Kapanış bakiyesi"), QSize(20, 30));
            // At 20 pixels the text would be cut if it were shown. An explicit hide() also holds
            // when the parent window is shown later.
            e->hide();
        }) << QStringList();
    }

    void bulunanlar()
    {
        QFETCH(Kurucu, kur);
        QFETCH(QStringList, kesikler);
        QWidget pencere;
        pencere.resize(400, 200);
        // The window is filled before it is shown, so style, layouts and scroll bars have taken
        // effect when the finder looks at it after the exposure.
        kur(&pencere);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        const QList<test_destek::KesikMetin> bulunan = test_destek::kesik_metinler(&pencere);
        QStringList metinler;
        // A text found in several places or for several reasons counts once, so a row lists texts
        // and not findings.
        for (const test_destek::KesikMetin& k : bulunan)
            if (!metinler.contains(k.metin))
                metinler.append(k.metin);
        // Both lists are sorted because rows promise no order, as with the two tabs that are found
        // together.
        metinler.sort();
        kesikler.sort();
        QVERIFY2(metinler == kesikler, qPrintable(test_destek::kesik_raporu(bulunan)));
    }

    // The report names the characters that have no glyph, and the text whole.
    void glifsiz_karakter()
    {
        QWidget pencere;
        pencere.resize(400, 100);
        const QString metin = QStringLiteral("Yeni ") + QString::fromUcs4(&GLIFSIZ, 1) + QStringLiteral(" müşteri");
        etiket(&pencere, metin, QSize(300, 30));
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        const auto bulunan = test_destek::kesik_metinler(&pencere);
        // One finding exactly: the label has width to spare, so the missing glyph must not bring a
        // second report of a cut.
        QCOMPARE(bulunan.size(), 1);
        QCOMPARE(bulunan.first().tur, test_destek::KesikMetin::Tur::Glifsiz);
        // The surrogate pair must come back whole; half of it would not name the character.
        QCOMPARE(bulunan.first().cizilen, QString::fromUcs4(&GLIFSIZ, 1));
        QCOMPARE(bulunan.first().metin, metin);
    }

    // The amount reported is how far the ink reaches beyond the room.
    void tasma_miktari()
    {
        QWidget pencere;
        pencere.resize(400, 100);
        const int g = genislik(QStringLiteral("Kapanış bakiyesi"));
        etiket(&pencere, QStringLiteral("Kapanış bakiyesi"), QSize(g - 10, 30));
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        const auto bulunan = test_destek::kesik_metinler(&pencere);
        QCOMPARE(bulunan.size(), 1);
        // The label is 10 pixels short, but that is measured on the advance width. Ink may end a
        // little before it: with a text 100 wide, a label of 90 and ink up to 99, the amount is 9.
        // Hence a range instead of an exact value.
        QVERIFY2(bulunan.first().tasma >= 7 && bulunan.first().tasma <= 11, qPrintable(bulunan.first().aciklama()));
        QCOMPARE(bulunan.first().tur, test_destek::KesikMetin::Tur::Kesik);
        // Just the end of the place is checked, which must name the class of the widget.
        QVERIFY(bulunan.first().yer.endsWith(QLatin1String("QLabel")));
    }
};

TARVELO_TEST_MAIN(MetinButunluguTesti)
#include "tst_metin_butunlugu.moc"
