// The tours' surroundings: the preview layers (their pictures by the numbers, their place,
// mouse transparency, and a screen left as it was after closing), the guidance dialog
// (buttons, Escape, the body in its order, the mail link, the highlighted border on the
// line-start side right to left) and the tour sections.

#include "ceviri.h"
#include "dil_destek.h"
#include "dugme_sigdir.h"
#include "kabuk/onizleme.h"
#include "kabuk/sahte_katman.h"
#include "kabuk/sidebar.h"
#include "kabuk/tur_adimlari.h"
#include "kabuk/yonerge_penceresi.h"
#include "olcek.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"
#include "tur_kaydi.h"

#include <QDesktopServices>
#include <QGraphicsBlurEffect>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

using Tur = SahteKatman::Tur;

// Colours are compared exactly, and the shapes keep the order they have in the plan, so `first()`
// on the result is the first one planned in that colour. No match gives an empty list.
QList<SahteKatman::Sekil> renkte(const SahteKatman::Plan& p, const QColor& renk)
{
    QList<SahteKatman::Sekil> l;
    for (const auto& s : p.sekiller)
        if (s.renk == renk)
            l << s;
    return l;
}

// Receives the links the system would open.
class BaglantiAlici : public QObject
{
    Q_OBJECT
public:
    // In the order they arrive, repeated ones included, so one comparison shows both the address
    // and that it was opened once.
    QList<QUrl> acilanlar;
public slots:
    // Called by its name through `QDesktopServices::setUrlHandler`, so it must stay a slot taking
    // one QUrl, and a new name must be changed there too.
    void ac(const QUrl& adres) { acilanlar << adres; }
};

} // namespace

// Qt Test runs each private slot as a test, once per row where a `_data` slot of the same name
// exists. A failed QVERIFY or QCOMPARE returns from the function at once, so anything that must be
// undone belongs in `cleanup` or before the check.
class TurOnizlemeTesti : public QObject
{
    Q_OBJECT

    void cikti(QWidget* w, const QString& ad)
    {
        w->grab().save(test_destek::cikti_klasoru() + QLatin1Char('/') + ad);
    }

private slots:
    void initTestCase()
    {
        // The keys are the Turkish source texts and must match them letter for letter, markup and
        // `{eposta}` included. Only the texts that the Arabic checks below read are listed.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", SURUM},
            {"Kullanım yönergeleri", QStringLiteral("إرشادات الاستخدام")},
            {"Kapat", QStringLiteral("إغلاق")},
            {"Tarvelo dünyasına hoş geldiniz", QStringLiteral("مرحبًا بكم في عالم Tarvelo")},
            {"120 kilosu bir tedarikçiden 18 liraya aldığınız <b>581 numaralı partiden</b>, 280 kilosu başka bir "
             "tedarikçiden 21 liraya aldığınız <b>594 numaralı partiden</b>.",
             QStringLiteral("120 كيلو من <b>الدفعة رقم 581</b> و280 كيلو من <b>الدفعة رقم 594</b>.")},
            {"Hepsi bu. Sorunuz olursa {eposta} adresinden bize yazabilirsiniz. Kolay gelsin.",
             QStringLiteral("هذا كل شيء. راسلونا على {eposta} إن كان لديكم سؤال.")},
            {"Günü kapatın.", QStringLiteral("أغلقوا اليوم.")},
            {"Kasa / Cari", QStringLiteral("الصندوق / الحسابات")},
        }));
        tema::uygula(*qApp);
        // Taken off the application, this filter no longer sees the events of the windows opened
        // here. It is looked up as a child of qApp and may be absent.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
    }

    void cleanup()
    {
        // Objects given to `deleteLater` wait for an event loop, so their deletion is forced here,
        // before the next test builds its own widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Runs after a failed test as well, so one that stopped while in Arabic does not pass its
        // language on to the next.
        test_destek::dile_gec(QStringLiteral("tr"));
    }

    // ---- The pictures -------------------------------------------------------------------

    void sutun_cubuklari_data()
    {
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<int>("cubuk");
        // The expected counts fit a drawing area 120 px narrower and 46 px lower than the layer,
        // with one bar per full 26 px, kept between 3 and 10. So 306 leaves 260 and gives 10, 305
        // leaves 259 and gives 9, and 123 leaves 77, which would be 2 but is raised to 3. With no
        // width or height left, nothing is drawn.
        QTest::newRow("çizim alanı 260 px") << QSize(500, 306) << 10;
        QTest::newRow("çok yüksek") << QSize(500, 900) << 10;
        QTest::newRow("259 px") << QSize(500, 305) << 9;
        QTest::newRow("104 px") << QSize(500, 150) << 4;
        QTest::newRow("77 px") << QSize(500, 123) << 3;
        QTest::newRow("en küçük çizilen") << QSize(121, 47) << 3;
        QTest::newRow("120 px dar") << QSize(120, 400) << 0;
        QTest::newRow("46 px alçak") << QSize(500, 46) << 0;
    }
    void sutun_cubuklari()
    {
        QFETCH(QSize, boyut);
        QFETCH(int, cubuk);
        const SahteKatman::Plan p = SahteKatman::plan(Tur::sutun, boyut, false);
        // Each bar brings two shapes, itself and its grey label stub. The green count below is a
        // division rounded up: 10 bars give 4 green ones (numbers 0, 3, 6 and 9), 4 give 2, and
        // none gives 0.
        QCOMPARE(p.sekiller.size(), 2 * cubuk);
        QCOMPARE(renkte(p, SahteKatman::GRI).size(), cubuk);
        // Green on every third bar from the first.
        QCOMPARE(renkte(p, SahteKatman::YESIL).size(), (cubuk + 2) / 3);
        // The column picture has no number to write, so its text box stays null.
        QVERIFY(p.yazi_kutusu.isNull());
        // Every bar starts at the drawing area's left edge, its label stub 84 px before it.
        for (const auto& s : p.sekiller)
            QCOMPARE(s.kutu.x(), s.renk == SahteKatman::GRI ? 12 : 96);
    }

    void sutun_olculeri()
    {
        // Area 380 × 260 at (96, 18): ten bands of 26, bars 13 thick.
        const SahteKatman::Plan p = SahteKatman::plan(Tur::sutun, QSize(500, 306), false);
        // The plan lists bar, stub, bar, stub, so bar i is at 2i and its stub at 2i + 1. The first
        // bar is centred in its band: 18 + (26 - 13) / 2 gives 24 in whole numbers. Its stub, 6
        // high, is centred on the bar: 24 + (13 - 6) / 2 = 27.
        QCOMPARE(p.sekiller.at(0).kutu, QRect(96, 24, 311, 13));
        QCOMPARE(p.sekiller.at(0).renk, SahteKatman::YESIL);
        QCOMPARE(p.sekiller.at(0).yaricap, 4);
        QCOMPARE(p.sekiller.at(1).kutu, QRect(12, 27, 60, 6));
        QCOMPARE(p.sekiller.at(1).yaricap, 3);
        QCOMPARE(p.sekiller.at(2).renk, SahteKatman::MAVI);
        // Index 18 is the tenth bar: its band starts at 18 + 9 * 26 = 252, and the same 6 px put
        // the bar at 258. Number 9 divides by three, so it is green again.
        QCOMPARE(p.sekiller.at(18).kutu, QRect(96, 258, 250, 13));
        QCOMPARE(p.sekiller.at(18).renk, SahteKatman::YESIL);
        QCOMPARE(p.sekiller.at(19).kutu, QRect(12, 261, 79, 6));
        // Three bars in a low area: bands of a third, thickness at least 8.
        const SahteKatman::Plan d = SahteKatman::plan(Tur::sutun, QSize(300, 76), false);
        QCOMPARE(d.sekiller.size(), 6);
        // The area is 180 × 30, so the bands are 10 high. Half a band would be 5, the lower limit
        // makes it 8, and (10 - 8) / 2 puts the bar 1 px into its band: 19, 29, 39. Lengths are
        // shares of the width: 0.82 gives 147 of 180 here and 311 of 380 above.
        QCOMPARE(d.sekiller.at(0).kutu, QRect(96, 19, 147, 8));
        QCOMPARE(d.sekiller.at(2).kutu, QRect(96, 29, 99, 8));
        QCOMPARE(d.sekiller.at(4).kutu, QRect(96, 39, 169, 8));
    }

    void kart_resmi_data()
    {
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<bool>("sagdan");
        QTest::addColumn<QRect>("gri");
        QTest::addColumn<QRect>("yazi");
        QTest::addColumn<int>("punto");
        // The text box keeps 14 px on both sides (220 - 28 = 192) and takes the height less 40
        // (110 - 40 = 70).
        QTest::newRow("kart") << QSize(220, 110) << false << QRect(14, 12, 84, 9) << QRect(14, 28, 192, 70) << 28;
        // At 40 px high no height is left for the text box, but the type size stays at 14 and does
        // not fall to nothing.
        QTest::newRow("alçak kart") << QSize(200, 40) << false << QRect(14, 12, 84, 9) << QRect(14, 28, 172, 0) << 14;
        // Only the grey strip is mirrored: 220 - 14 - 84 = 122. The text box has equal margins, so
        // it is the same in both directions.
        QTest::newRow("sağdan sola") << QSize(220, 110) << true << QRect(122, 12, 84, 9) << QRect(14, 28, 192, 70) << 28;
    }
    void kart_resmi()
    {
        QFETCH(QSize, boyut);
        QFETCH(bool, sagdan);
        QFETCH(QRect, gri);
        QFETCH(QRect, yazi);
        QFETCH(int, punto);
        const SahteKatman::Plan p = SahteKatman::plan(Tur::kart, boyut, sagdan);
        // The strip is the card's only shape. The number is not in the list; the plan describes it
        // by a box and a type size.
        QCOMPARE(p.sekiller.size(), 1);
        QCOMPARE(p.sekiller.first().kutu, gri);
        QCOMPARE(p.sekiller.first().renk, SahteKatman::GRI);
        QCOMPARE(p.yazi_kutusu, yazi);
        QCOMPARE(p.yazi_puntosu, punto);
    }

    void satir_resmi()
    {
        // Under 68 px still two rows; the second falls partly outside and is cut off.
        const SahteKatman::Plan p = SahteKatman::plan(Tur::satir, QSize(600, 60), false);
        const QColor bant(QStringLiteral("#fafaf7"));
        // Every second row has a band behind it, so two rows give one, and it belongs to the lower
        // row.
        QCOMPARE(renkte(p, bant).size(), 1);
        QCOMPARE(renkte(p, bant).first().kutu, QRect(10, 34, 580, 26));
        QCOMPARE(renkte(p, SahteKatman::TURUNCU).size(), 1);
        QCOMPARE(renkte(p, SahteKatman::TURUNCU).first().kutu, QRect(16, 17, 75, 8));
        // Two rows of six cells make twelve: one orange, five in this darker tone and six in the
        // lighter one.
        QCOMPARE(renkte(p, QColor(QStringLiteral("#b9b7ae"))).size(), 5);
        QCOMPARE(renkte(p, QColor(QStringLiteral("#d8d6cd"))).size(), 6);
        // At most nine rows.
        const SahteKatman::Plan uzun = SahteKatman::plan(Tur::satir, QSize(600, 800), false);
        QCOMPARE(renkte(uzun, bant).size(), 4);
        // Six cells in each of nine rows, and bands under the second, fourth, sixth and eighth.
        QCOMPARE(uzun.sekiller.size(), 9 * 6 + 4);
    }

    void satir_dar_sutunlar()
    {
        // Area 100 wide: columns 14, 2, -, 4, -, 2; a skipped one leaves x where it was.
        const SahteKatman::Plan p = SahteKatman::plan(Tur::satir, QSize(120, 60), false);
        // The cells of the first row are picked by their top edge, 17; the band and the second row
        // lie lower.
        QList<QRect> ilk;
        for (const auto& s : p.sekiller)
            if (s.kutu.y() == 17)
                ilk << s.kutu;
        QCOMPARE(ilk, (QList<QRect>{QRect(16, 17, 7, 8), QRect(42, 17, 1, 8), QRect(56, 17, 3, 8), QRect(72, 17, 1, 8)}));
        // Right to left the same cells, mirrored.
        const SahteKatman::Plan a = SahteKatman::plan(Tur::satir, QSize(120, 60), true);
        // The first row has no band, so the first shape of the plan is its first cell. Mirroring
        // keeps width and height and changes only x.
        QCOMPARE(a.sekiller.first().kutu, QRect(120 - 16 - 7, 17, 7, 8));
    }

    // ---- Layers on screen ---------------------------------------------------------------

    void katman_yeri_ve_fare()
    {
        QWidget w;
        w.resize(900, 600);
        auto* kart = new QPushButton(QStringLiteral("Kart"), &w);
        kart->setGeometry(40, 30, 220, 110);
        int tiklama = 0;
        connect(kart, &QPushButton::clicked, this, [&tiklama] { ++tiklama; });
        auto* kutu = new QWidget(&w);
        kutu->setGeometry(300, 200, 500, 350);
        auto* tablo = new QTableWidget(3, 4, kutu);
        tablo->setGeometry(10, 10, 480, 330);
        w.show();
        // The click below is sent to the window's native handle, which exists only once the window
        // has been created.
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        auto* k = new SahteKatman(kart, Tur::kart);
        // The layer is a sibling of the widget it covers, so both geometries are in the same
        // coordinates and can be compared directly.
        QCOMPARE(k->parentWidget(), &w);
        QCOMPARE(k->geometry(), kart->geometry());
        // Nothing here calls `show()`; the layer has to make itself visible when it is built over
        // a window already on screen.
        QVERIFY(k->isVisible());
        QVERIFY(k->testAttribute(Qt::WA_TransparentForMouseEvents));
        auto* bulanik = qobject_cast<QGraphicsBlurEffect*>(k->graphicsEffect());
        QVERIFY(bulanik);
        QCOMPARE(bulanik->blurRadius(), 6.0);
        // Above its siblings.
        QCOMPARE(w.children().last(), k);
        // The click goes through the layer to the card.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(150, 85));
        // The point is the middle of the card (40 + 110, 30 + 55). The click is sent to the
        // window, not to the card, so that Qt looks for the target itself; sent straight to the
        // button it would pass even if the layer blocked the mouse.
        QCOMPARE(tiklama, 1);

        // A table's layer lies over its viewport, inside the table.
        auto* t = new SahteKatman(tablo->viewport(), Tur::satir);
        // The same sibling rule: the viewport's parent is the table. Had the layer been a child of
        // the viewport, it would be in the viewport's coordinates instead.
        QCOMPARE(t->parentWidget(), tablo);
        QCOMPARE(t->geometry(), tablo->viewport()->geometry());

        // Placed once: a later move of the card is not followed until `yerlestir`.
        kart->move(60, 50);
        QCOMPARE(k->pos(), QPoint(40, 30));
        k->yerlestir();
        QCOMPARE(k->pos(), QPoint(60, 50));
        // The layer belongs to the window, so it outlives the card. `yerlestir` then has nothing
        // to follow and must leave the layer where it last was.
        delete kart;
        k->yerlestir();
        QCOMPARE(k->pos(), QPoint(60, 50));
    }

    void katmanlar_boyanir()
    {
        QWidget w;
        w.setStyleSheet(QStringLiteral("background: #eeeeee;"));
        w.resize(600, 360);
        auto* grafik = new QWidget(&w);
        grafik->setGeometry(20, 20, 500, 306);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // No pointer is kept: the layer becomes a child of the window and is deleted with it.
        new SahteKatman(grafik, Tur::sutun);
        const QImage r = w.grab().toImage();
        // The first bar (green) centred at (96 + 155, 24 + 6) of the layer; the blur keeps
        // its colour at the centre. The right margin is plain white.
        const QColor cubuk = r.pixelColor(20 + 96 + 155, 20 + 30);
        // The blur mixes neighbouring colours, so the check asks for clearly more green than red,
        // not for the exact colour.
        QVERIFY2(cubuk.green() > cubuk.red() + 40, qPrintable(cubuk.name()));
        // x = 490 lies beyond the drawing area, which ends at 96 + 380 = 476, so no bar reaches
        // it.
        const QColor bos = r.pixelColor(20 + 490, 20 + 150);
        // The window's own ground, #eeeeee, has 238 in each channel. A value over 245 can
        // therefore only come from the layer's white, not from the window showing through.
        QVERIFY2(bos.red() > 245 && bos.green() > 245 && bos.blue() > 245, qPrintable(bos.name()));
    }

    void onizleme_kapatinca_iz_kalmaz()
    {
        QWidget w;
        w.resize(900, 560);
        auto* duzen = new QVBoxLayout(&w);
        auto* kartlar = new QWidget(&w);
        auto* kd = new QHBoxLayout(kartlar);
        QList<QLabel*> kl;
        for (const char* ad : {"Kalan stok", "Açık parti", "Gelen"}) {
            auto* l = new QLabel(QString::fromUtf8(ad), kartlar);
            l->setMinimumHeight(90);
            l->setStyleSheet(QStringLiteral("background: #ffffff; border: 1px solid #d9d7cf; border-radius: 8px; padding: 8px;"));
            kd->addWidget(l);
            kl << l;
        }
        duzen->addWidget(kartlar);
        auto* grafik = new QLabel(QStringLiteral("Grafik"), &w);
        grafik->setMinimumHeight(180);
        duzen->addWidget(grafik);
        auto* tablo = new QTableWidget(0, 6, &w);
        tablo->setHorizontalHeaderLabels({"Ürün", "Parti", "Brüt kg", "Fire", "Net kg", "Fiyat"});
        duzen->addWidget(tablo);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Taken before any layer exists; the last line of the test compares the closed state with
        // it pixel by pixel.
        const QImage once = w.grab().toImage();

        Onizleme o;
        // A null widget is passed over without a layer, so callers may hand in a widget they did
        // not find.
        o.ekle(nullptr, Tur::kart);
        QWidget yetim;   // no parent to hold a layer
        o.ekle(&yetim, Tur::kart);
        QCOMPARE(o._katmanlar.size(), 0);
        for (QLabel* l : kl)
            o.ekle(l, Tur::kart);
        o.ekle(grafik, Tur::sutun);
        o.ekle(tablo->viewport(), Tur::satir);
        // One layer for each widget with a parent: three cards, the chart and the table's
        // viewport.
        QCOMPARE(o._katmanlar.size(), 5);
        cikti(&w, QStringLiteral("tur_onizleme_turleri.png"));
        // Without this the comparison at the end would also pass if the layers had never been
        // painted.
        QVERIFY(w.grab().toImage() != once);

        // A covered widget hidden meanwhile: its layer goes too, in the same moment.
        kl.at(2)->hide();
        // Copied first, because `kapat` empties the list. A QPointer does not keep its layer alive
        // and turns null when the layer is deleted, which is what the two loops below read.
        const QList<QPointer<SahteKatman>> katmanlar = o._katmanlar;
        o.kapat();
        QVERIFY(o._katmanlar.isEmpty());
        for (const auto& k : katmanlar) {
            // Right after `kapat` the layers still exist, but are hidden and detached from the
            // window. The screen is thus clear at once, while the deletion itself waits.
            QVERIFY(k);
            QVERIFY(!k->parentWidget());
            QVERIFY(!k->isVisible());
        }
        // The card has to be back before the last picture, or its absence would count as a
        // difference.
        kl.at(2)->show();
        // No event loop runs in this function, so the waiting deletions are carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto& k : katmanlar)
            QVERIFY(!k);
        QCOMPARE(w.grab().toImage(), once);
    }

    // ---- The guidance dialog ------------------------------------------------------------

    void yonerge_dugmesi_data()
    {
        QTest::addColumn<bool>("ilk");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("ilk açılış") << true << "Anladım, tura başlayalım";
        QTest::newRow("ayarlardan") << false << "Kapat";
    }
    void yonerge_dugmesi()
    {
        QFETCH(bool, ilk);
        QFETCH(QString, yazi);
        {
            YonergePenceresi d(nullptr, ilk);
            QCOMPARE(d.windowTitle(), QStringLiteral("Kullanım yönergeleri"));
            QVERIFY(d.isModal());
            QCOMPARE(d.findChildren<QPushButton*>().size(), 1);
            QCOMPARE(d.dugme->text(), yazi);
            const QRect alan = olcek::kullanilabilir_alan(&d);
            // 720 × 640 is wanted, limited by the usable screen area: an area 600 high would give
            // 720 × 600.
            QCOMPARE(d.size(), QSize(qMin(720, alan.width()), qMin(640, alan.height())));
            QCOMPARE(d.maximumSize(), alan.size());
            QCOMPARE(d.kaydirma->frameShape(), QFrame::NoFrame);
            QVERIFY(d.kaydirma->widgetResizable());
            QVERIFY(d.etiket->openExternalLinks());
            // `exec` blocks, so the click is queued beforehand and arrives inside the dialog's own
            // event loop. With `d` as its context, the timer is dropped if the dialog goes first.
            QTimer::singleShot(0, &d, [&d] { QTest::mouseClick(d.dugme, Qt::LeftButton); });
            QCOMPARE(d.exec(), int(QDialog::Accepted));
        }
        {
            YonergePenceresi d(nullptr, ilk);
            QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
            QCOMPARE(d.exec(), int(QDialog::Rejected));
        }
        {
            YonergePenceresi d(nullptr, ilk);
            // Closing the window must count as a refusal, just like Escape; only the button
            // accepts.
            QTimer::singleShot(0, &d, [&d] { d.close(); });
            QCOMPARE(d.exec(), int(QDialog::Rejected));
        }
    }

    void yonerge_govdesi()
    {
        const auto m = YonergePenceresi::maddeler();
        QCOMPARE(m.size(), 9);
        QCOMPARE(m.first().first, QStringLiteral("Önce turu tamamlayın."));
        QCOMPARE(m.last().first, QStringLiteral("İlk haftanın sonunda parti analizine bakın."));
        QVERIFY(!YonergePenceresi::DESTEK_EPOSTA.isEmpty());

        YonergePenceresi d(nullptr, true);
        QTextDocument belge;
        // The label's text is HTML. Parsed into a document, it can be searched without tags, and
        // its lists, bold text and links can be examined further down.
        belge.setHtml(d.etiket->text());
        const QString duz = belge.toPlainText();
        QStringList sira{
            "Tarvelo dünyasına hoş geldiniz",
            "Programı tanımanız için kısa bir yönerge hazırladık.",
            "Önce en önemlisi: bu program PARTİYİ takip eder",
            "Çoğu program «elimde 400 kilo var» der. Tarvelo şunu der:",
            "120 kilosu bir tedarikçiden 18 liraya aldığınız 581 numaralı partiden, 280 kilosu",
            "Fark şurada: sattığınız malın hangi partiden çıktığını",
            "Bu yüzden tek bir alışkanlık kazanmanız yeter: her mal girişinde partiyi doğru yazın. Gerisini program yapıyor.",
            "Yönergeler",
        };
        // A title and its explanation stand in one paragraph with a single space between them.
        // Thirty characters are enough to recognise an explanation; a shorter one is taken whole.
        for (const auto& [baslik, aciklama] : m)
            sira << baslik + QLatin1Char(' ') + aciklama.left(30);
        sira << QStringLiteral("Hepsi bu. Sorunuz olursa %1 adresinden bize yazabilirsiniz. Kolay gelsin.")
                    .arg(YonergePenceresi::DESTEK_EPOSTA);
        // Starting at -1 lets a text at position 0 count. A missing text also gives -1, which is
        // never greater than `yer`, so one comparison catches both absence and wrong order.
        int yer = -1;
        for (const QString& parca : sira) {
            // Each search starts again from the top, so a text that also appears earlier in the
            // body would be found there and fail the order check.
            const int bulunan = duz.indexOf(parca);
            QVERIFY2(bulunan > yer, qPrintable(parca));
            yer = bulunan;
        }
        // Nine numbered items, each with its title in bold.
        int madde = 0;
        bool mail = false;
        for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
            if (b.textList()) {
                ++madde;
                // The item's first fragment is its title; the explanation after it has another
                // format and is therefore a fragment of its own.
                QVERIFY(b.begin().fragment().charFormat().fontWeight() >= QFont::Bold);
            }
            // The link's address and its visible text must both be the support address, so a link
            // shown under other words does not count.
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().anchorHref() == QStringLiteral("mailto:") + YonergePenceresi::DESTEK_EPOSTA)
                    mail = mail || it.fragment().text() == YonergePenceresi::DESTEK_EPOSTA;
        }
        QCOMPARE(madde, 9);
        QVERIFY(mail);
    }

    void yonerge_baglantisi_sistemde_acilir()
    {
        BaglantiAlici alici;
        // From here `mailto` links go to `alici` and no mail program is started.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &alici, "ac");
        YonergePenceresi d(nullptr, false);
        d.show();
        d.activateWindow();
        // Key presses reach the link only through keyboard focus, which needs an active window.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The only link of the page, reached from the keyboard as in a browser.
        d.etiket->setFocus();
        QTest::keyClick(d.etiket, Qt::Key_Tab);
        QTest::keyClick(d.etiket, Qt::Key_Return);
        // Removed before the check, because a failed QCOMPARE leaves the function and the handler
        // would still point to the destroyed `alici`.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(alici.acilanlar, QList<QUrl>{QUrl(QStringLiteral("mailto:") + YonergePenceresi::DESTEK_EPOSTA)});
    }

    void yonerge_vurgu_kenari_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("soldan") << "tr";
        QTest::newRow("sagdan") << "ar";
    }
    void yonerge_vurgu_kenari()
    {
        QFETCH(QString, dil);
        // The language is switched before the dialog is built, so that its texts and its direction
        // are both made in it.
        test_destek::dile_gec(dil);
        // Turkish shows the first-start dialog with its long button text, Arabic the one from
        // Settings, whose "Kapat" has an entry in the test dictionary.
        YonergePenceresi d(nullptr, dil == QLatin1String("tr"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The button's bold text fits without being shrunk.
        QPushButton ornek;
        // An unshown button gets its style sheet font only when polished; without this the sample
        // would give the wrong size to compare with.
        ornek.ensurePolished();
        QCOMPARE(QFontInfo(d.dugme->font()).pixelSize(), QFontInfo(ornek.font()).pixelSize());
        QVERIFY(QFontMetrics(dugme_sigdir::olcu_yazisi(d.dugme)).horizontalAdvance(d.dugme->text())
                <= dugme_sigdir::kullanilabilir_genislik(d.dugme));
        // Only the label is grabbed, so x is measured from the body's own edge and not from the
        // dialog's.
        const QImage r = d.etiket->grab().toImage();
        const QColor kenar(QStringLiteral("#378add"));
        // Both ends start outside the picture. If the border colour is never met, `en_sag` stays
        // at -1 and the first check after the loops fails.
        int en_sol = r.width();
        int en_sag = -1;
        int zemin = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QColor c = r.pixelColor(x, y);
                if (c == kenar) {
                    en_sol = qMin(en_sol, x);
                    en_sag = qMax(en_sag, x);
                } else if (c == QColor(QStringLiteral("#f2f6fa"))) {
                    ++zemin;
                }
            }
        QVERIFY(en_sag >= 0);
        // At most five columns from first to last: one narrow upright border. A border on both
        // sides, or a frame around the box, would spread far wider.
        QVERIFY(en_sag - en_sol <= 4);
        QVERIFY(zemin > 1000);
        if (dil == QLatin1String("ar")) {
            // In a picture 640 wide the border's leftmost pixel must lie beyond 480; in Turkish
            // its rightmost must lie before 160.
            QVERIFY2(en_sol > r.width() * 3 / 4, qPrintable(QString::number(en_sol)));
            // Each text on its own: the translated ones in Arabic, the mail link filled in.
            QCOMPARE(d.windowTitle(), QStringLiteral("إرشادات الاستخدام"));
            QCOMPARE(d.dugme->text(), QStringLiteral("إغلاق"));
            QTextDocument belge;
            belge.setHtml(d.etiket->text());
            const QString duz = belge.toPlainText();
            QVERIFY(duz.contains(QStringLiteral("الدفعة رقم 581")));
            QVERIFY(duz.contains(QStringLiteral("راسلونا على %1 إن").arg(YonergePenceresi::DESTEK_EPOSTA)));
            QVERIFY(duz.contains(QStringLiteral("أغلقوا اليوم.")));
            // The bold tags come through the translation as markup; escaped, they would show as
            // plain characters in the text.
            QVERIFY(d.etiket->text().contains(QStringLiteral("<b>الدفعة رقم 581</b>")));
            QVERIFY(d.etiket->text().contains(QStringLiteral("href=\"mailto:")));
        } else {
            QVERIFY2(en_sag < r.width() / 4, qPrintable(QString::number(en_sag)));
        }
        cikti(&d, QStringLiteral("yonerge_penceresi_%1.png").arg(dil));
    }

    // ---- Tour sections ------------------------------------------------------------------

    void bolumler()
    {
        using tur_adimlari::BOLUMLER;
        using tur_adimlari::MENUDEN_TUR;
        QStringList adlar;
        QStringList etiketler;
        for (const auto& b : BOLUMLER) {
            adlar << b.ad;
            etiketler << tur_adimlari::etiket(b);
        }
        // The registry's tours in its order, but the lot window's (which Settings cannot choose).
        QStringList kayit = tur_kaydi::TURLAR;
        // Only this one tour is taken out, so a tour added to the registry without a section here
        // fails the next comparison.
        kayit.removeAll(tur_kaydi::PARTI_DETAY);
        QCOMPARE(adlar, kayit);
        QCOMPARE(etiketler, (QStringList{"Ana ekran", "Alış girişi", "Alış listesi", "Satış girişi", "Satış listesi", "Stok",
                                         "Kasa / Cari", "Raporlar", "Gün Sonu", "Ayarlar"}));
        // Every key is an entry of the menu.
        Sidebar menu;
        // The key is printed on failure, so the message names the section that has no button in
        // the menu.
        for (const auto& b : BOLUMLER)
            QVERIFY2(menu.dugme(b.anahtar), qPrintable(b.anahtar));
        QCOMPARE(MENUDEN_TUR.size(), 10);
        // Pages of one section share its tour, so the key is the page and the value the tour. The
        // sales list is different: it has a tour of its own.
        QCOMPARE(MENUDEN_TUR.value(QStringLiteral("stok.urunler")), QStringLiteral("stok"));
        QCOMPARE(MENUDEN_TUR.value(QStringLiteral("raporlar.ekstre")), QStringLiteral("raporlar"));
        QCOMPARE(MENUDEN_TUR.value(QStringLiteral("satis.liste")), QStringLiteral("satis_liste"));
        // Pages without a tour must be missing from the table, not mapped to an empty name. Bare
        // group keys such as "alis" are among them.
        for (const char* yok : {"raporlar.parti", "raporlar.mizan", "stok.cop", "fisler", "tanimlar", "tanimlar.cari", "alis"})
            QVERIFY2(!MENUDEN_TUR.contains(QString::fromLatin1(yok)), yok);
        // Labels are translated where shown.
        test_destek::dile_gec(QStringLiteral("ar"));
        // The same list gave Turkish labels above, so `etiket` must translate at each call. Entry
        // 6 is "Kasa / Cari", which the test dictionary contains.
        QCOMPARE(tur_adimlari::etiket(BOLUMLER.at(6)), QStringLiteral("الصندوق / الحسابات"));
    }
};

// Two classes with Q_OBJECT are defined in this source and not in a header, so the generated moc
// code has to be included after them.
TARVELO_TEST_MAIN(TurOnizlemeTesti)
#include "tst_tur_onizleme.moc"
