// The guided tour engine on a test window of 1200 × 760 (no server): where the bubble and
// its pointer stand, the walk through showable steps with the counter and the buttons, the
// keys, the end and the deferred `bitince`, failing and deleted targets, the scroll rule,
// swallowed clicks and wheel turns, the window's shortcuts under a tour, and the tab and
// column targets. The direction-sensitive checks run left to right and right to left
// (an Arabic fixture dictionary).

#include "ceviri.h"
#include "dil_destek.h"
#include "kabuk/tur_balonu.h"
#include "kabuk/tur_hedefleri.h"
#include "kabuk/tur_kaplamasi.h"
#include "olcek.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {

// The expected pixels in the placement tables are worked out from this window size and the
// bubble's width of 380. A centred bubble, for example, stands at x = (1200 − 380) ÷ 2 = 410.
// Changing either constant means working out those rows again.
constexpr int EN = 1200;
constexpr int BOY = 760;

// Counts the input events that reach a widget.
class OlaySayaci : public QObject
{
public:
    // The filter goes on the widget that really receives the event. For an item view that is its
    // viewport, not the view itself. A counter that lives on the test's stack goes away before
    // cleanup() destroys the window, and Qt drops a destroyed filter by itself.
    explicit OlaySayaci(QWidget* w) { w->installEventFilter(this); }
    int basma = 0;
    int teker = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Qt delivers the second press of a double click as MouseButtonDblClick in place of a
        // plain press, so both types count as a press here. Otherwise half of a double click that
        // slipped through would go unnoticed.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            ++basma;
        if (e->type() == QEvent::Wheel)
            ++teker;
        // Returning false passes the event on, so counting never changes what the widget does. The
        // click after the tour in girdi_yutulur() depends on this.
        return false;
    }
};

// Builds a step with a title and a fixed long text. Without `hedef` the function stays empty,
// which makes a step without target: it can always be shown and its bubble stands in the middle of
// the window.
Adim adim(const QString& baslik, std::function<QWidget*()> hedef = {})
{
    Adim a;
    a.baslik = baslik;
    a.metin = QStringLiteral("Bu alan, turun bu adımında anlatılan yerdir; iki satıra yayılacak kadar uzun bir metin.");
    a.hedef = std::move(hedef);
    return a;
}

// A data tag as a plain file-name part ("başı ileride" → "basi_ileride").
QString dosya_adi()
{
    QString ad;
    // The dotless ı has no Unicode decomposition, so it is replaced by hand before the loop.
    // Letters such as ş or ö split under NFKD into a base letter and a combining mark, and the
    // ASCII test below then drops the mark.
    const QString etiket = QString::fromUtf8(QTest::currentDataTag()).replace(QChar(0x131), QLatin1Char('i'));
    for (const QChar c : etiket.normalized(QString::NormalizationForm_KD)) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            ad += c.toLower();
        else if ((c == QLatin1Char(' ') || c == QLatin1Char(',')) && !ad.endsWith(QLatin1Char('_')))
            ad += QLatin1Char('_');
    }
    return ad;
}

// The window's centre of a widget, in the window's coordinates.
QPoint ortasi(QWidget* w, QWidget* pencere)
{
    // The window is top-level, so these coordinates are also those of its QWindow. That lets the
    // tests click through the window at this point and meet whatever really stands there, instead
    // of sending the event straight to a widget.
    return w->mapTo(pencere, w->rect().center());
}

} // namespace

// A test builds its window with pencere_kur(), adds the target widgets, shows it with goster() and
// only then starts a tour with baslat(). The order matters: basla() looks for the first showable
// step at once, so the targets must already have their final visibility, and the keyboard checks
// need an active window.
class TurKaplamasiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> pencere_;

    // Makes a fresh window and hands out a plain pointer; `pencere_` stays the owner. Everything
    // parented to the window, overlay and targets included, dies when `pencere_` is reset or
    // filled again, so pointers kept from an earlier window are dead from then on.
    QWidget* pencere_kur()
    {
        pencere_ = std::make_unique<QWidget>();
        pencere_->setObjectName(QStringLiteral("denemePenceresi"));
        // The rule is bound to the object name so that the background stays on the window itself.
        // A bare rule would cascade into the child widgets and colour the bubble, whose pointer is
        // checked for white pixels.
        pencere_->setStyleSheet(QStringLiteral("#denemePenceresi { background: #f4f3ee; }"));
        pencere_->resize(EN, BOY);
        return pencere_.get();
    }

    bool goster(QWidget* w)
    {
        w->show();
        w->activateWindow();
        // Being exposed is enough for painting, but the focus and key checks also need the window
        // to be active. The result has to go through QVERIFY, so that a window that never came up
        // stops the test here and not at a confusing later comparison.
        return QTest::qWaitForWindowExposed(w) && QTest::qWaitForWindowActive(w);
    }

    // Starts a tour and waits until its first step stands, placed twice.
    TurKaplamasi* baslat(QWidget* pencere, QList<Adim> adimlar)
    {
        // The overlay deletes itself some time after its end, so the returned pointer is only good
        // while the tour runs. Tests that look at it after the end keep it in a QPointer.
        auto* k = new TurKaplamasi(pencere, std::move(adimlar));
        k->basla();
        // The first turn shows the step that basla() has only chosen, and the second lets the
        // follow-up placement run. With a single turn, `_delik` and the bubble could still hold
        // the position of the first placement.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return k;
    }

    // Turns the event loop often enough for a step change with both its placements, or for the
    // deferred `bitince`. It does not deliver deferred deletes; tests that expect the overlay to
    // be gone send those themselves.
    void bekle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // "rtl" switches to the Arabic fixture that initTestCase() has installed; any other value
    // means Turkish, left to right. It has to be called before the widgets are made, as the tests
    // do, so that they are built in that language and direction.
    void dil(const QString& yon)
    {
        test_destek::dile_gec(yon == QLatin1String("rtl") ? QStringLiteral("ar") : QStringLiteral("tr"));
    }

    void cikti(QWidget* w, const QString& ad)
    {
        // The pictures are for looking at only; no check depends on them or on the saving.
        w->grab().save(test_destek::cikti_klasoru() + QLatin1Char('/') + ad);
    }

private slots:
    void initTestCase()
    {
        // Only the texts the bubble itself shows are translated. Step titles and texts have no
        // entry here, which is why the tests can compare them in Turkish in both directions.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", SURUM},
            {"Turu geç  ✕", QStringLiteral("تخطي الجولة  ✕")},
            {"‹ Geri", QStringLiteral("رجوع ›")},
            {"İleri", QStringLiteral("التالي")},
            {"Bitir", QStringLiteral("إنهاء")},
            {"{simdi} / {toplam}", QStringLiteral("{simdi} من {toplam}")},
        }));
        tema::uygula(*qApp);
        // The tests compare exact pixels in windows of a chosen size, so this application-wide
        // filter is taken off before any test window is made. It is looked up because the
        // application may not have one, and then there is nothing to remove.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
    }

    void cleanup()
    {
        // Runs after every test and every data row, also after a failed one. The window goes
        // first, then what was waiting for a deferred delete, and the language is set back last,
        // when no widget of the test is left to react to it.
        pencere_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dil(QStringLiteral("ltr"));
    }

    // ---- The bubble ---------------------------------------------------------------------

    void balonun_yapisi_data()
    {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QString>("gec");
        QTest::addColumn<QString>("ileri");
        QTest::addColumn<QString>("sayac");
        QTest::newRow("soldan") << "ltr" << "Turu geç  ✕" << "İleri" << "1 / 2";
        // The counter is the fixture's pattern "{simdi} من {toplam}" filled with 1 and 2.
        QTest::newRow("sagdan") << "rtl" << QStringLiteral("تخطي الجولة  ✕") << QStringLiteral("التالي")
                                << QStringLiteral("1 من 2");
    }
    void balonun_yapisi()
    {
        QFETCH(QString, yon);
        QFETCH(QString, gec);
        QFETCH(QString, ileri);
        QFETCH(QString, sayac);
        dil(yon);
        QWidget* w = pencere_kur();
        QVERIFY(goster(w));
        // Two steps, because a lone step would be the last one: its button would read "Bitir" and
        // the skip button checked below would be hidden.
        TurKaplamasi* k = baslat(w, {adim(QStringLiteral("Bir")), adim(QStringLiteral("İki"))});
        _Balon* b = k->balon;
        QCOMPARE(b->objectName(), QStringLiteral("turBalonu"));
        QCOMPARE(b->width(), 380);
        QCOMPARE(b->gec_dugmesi->text(), gec);
        QCOMPARE(b->ileri_dugmesi->text(), ileri);
        QCOMPARE(ceviri::yonsuz(b->sayac->text()), sayac);
        QCOMPARE(b->baslik->text(), QStringLiteral("Bir"));
        QVERIFY(b->metin_yazisi().startsWith(QStringLiteral("Bu alan")));
        // The overlay covers the window and holds the keyboard; no button can take it.
        QCOMPARE(k->geometry(), w->rect());
        QCOMPARE(QApplication::focusWidget(), k);
        for (QPushButton* d : {b->gec_dugmesi, b->geri_dugmesi, b->ileri_dugmesi})
            QCOMPARE(d->focusPolicy(), Qt::NoFocus);
        // Right to left the skip button stands at the bubble's left, the counter at its right.
        const bool sagdan = yon == QLatin1String("rtl");
        // Comparing with `sagdan` tests both directions in one line. Left to right the expected
        // value is false, so there the skip button has to start in the right half, and the counter
        // in the left half by the next line.
        QCOMPARE(b->gec_dugmesi->x() < b->width() / 2, sagdan);
        QCOMPARE(b->sayac->x() > b->width() / 2, sagdan);
        cikti(w, QStringLiteral("tur_balonu_%1.png").arg(yon));
    }

    // ---- Placement ----------------------------------------------------------------------

    void yerlesim_data()
    {
        // The target's rectangle in the window (empty: a step without target); the pointer
        // side; x; y as a rule over the bubble's height bh ("sabit" y, "ortala" y − bh ÷ 2,
        // "eksi_bh" y − bh, "merkez" (y − bh) ÷ 2); the pointer offset as a rule ("sabit",
        // "yarim_bh" bh ÷ 2, "bh_eksi" bh − value).
        QTest::addColumn<QRect>("hedef");
        QTest::addColumn<QString>("taraf");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("y_kurali");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("ofset_kurali");
        QTest::addColumn<int>("ofset");
        QTest::newRow("hedefsiz ortada") << QRect() << "yok" << 410 << "merkez" << 760 << "sabit" << 0;
        // The hole is the target grown by 8 px on each side: 92 to 807 across, starting at 92
        // down. The card goes inside, 16 px from the top right corner: x = 807 − 380 − 16 = 411, y
        // = 92 + 16 = 108.
        QTest::newRow("büyük delik içinde") << QRect(100, 100, 700, 500) << "yok" << 411 << "sabit" << 108 << "sabit" << 0;
        // The hole ends at x = 207, and 16 px of air give 223. Its vertical centre is (292 + 347)
        // ÷ 2 = 319 in whole pixels, and the bubble is centred on that line, so the pointer sits
        // at half its height.
        QTest::newRow("sağında") << QRect(100, 300, 100, 40) << "sol" << 223 << "ortala" << 319 << "yarim_bh" << 0;
        // On the right the bubble would need 1157 + 16 + 380 px, more than the window's 1200. It
        // goes to the left of the hole: 992 − 16 − 380 = 596.
        QTest::newRow("sağ kenarda, solunda") << QRect(1000, 300, 150, 40) << "sag" << 596 << "ortala" << 319
                                               << "yarim_bh" << 0;
        // There is no room on either side of a full-width target, so the bubble goes below: the
        // hole's bottom 147 + 16 = 163. The hole runs from −8 to 1207 with its centre at 599, and
        // 599 − 190 = 409 centres the bubble under it.
        QTest::newRow("tam genişlik, altında") << QRect(0, 100, 1200, 40) << "ust" << 409 << "sabit" << 163 << "sabit" << 190;
        QTest::newRow("tam genişlik dipte, üstünde") << QRect(0, 700, 1200, 40) << "alt" << 409 << "eksi_bh" << 676
                                                     << "sabit" << 190;
        // The hole's centre line is y = 9, so a centred bubble would stick out at the top. It is
        // held 8 px inside the window, and the pointer offset becomes 9 − 8 = 1 so that it still
        // aims at the target.
        QTest::newRow("üstte sıkışık") << QRect(100, 0, 100, 20) << "sol" << 223 << "sabit" << 8 << "sabit" << 1;
        // The mirror case at the bottom. The bubble is held 8 px above the last pixel row, 759 − 8
        // = 751, and the hole's centre line is 749. Measured from the bubble's top that is 749 −
        // (751 − bh) = bh − 2.
        QTest::newRow("altta sıkışık") << QRect(100, 740, 100, 20) << "sol" << 223 << "eksi_bh" << 751 << "bh_eksi" << 2;
        // The hole runs from −608 to 907, so its centre is at 149 and a centred bubble would start
        // at 149 − 190 = −41. It is held at 8, and the pointer offset is 149 − 8 = 141.
        QTest::newRow("altında, solda sıkışık") << QRect(-600, 100, 1500, 40) << "ust" << 8 << "sabit" << 163
                                                << "sabit" << 141;
    }
    void yerlesim()
    {
        QFETCH(QRect, hedef);
        QFETCH(QString, taraf);
        QFETCH(int, x);
        QFETCH(QString, y_kurali);
        QFETCH(int, y);
        QFETCH(QString, ofset_kurali);
        QFETCH(int, ofset);

        QWidget* w = pencere_kur();
        auto* kutu = new QFrame(w);
        kutu->setStyleSheet(QStringLiteral("background: #378add;"));
        // A row without target still creates the box, but hidden and unused: its step gets no
        // `hedef`. The small rectangle only avoids giving the frame an empty geometry.
        kutu->setGeometry(hedef.isNull() ? QRect(0, 0, 10, 10) : hedef);
        kutu->setVisible(!hedef.isNull());
        QVERIFY(goster(w));
        Adim a = adim(QStringLiteral("Yer"));
        if (!hedef.isNull())
            a.hedef = [kutu] { return kutu; };
        TurKaplamasi* k = baslat(w, {a, adim(QStringLiteral("Son"))});
        _Balon* b = k->balon;
        // The height depends on the font and on how the text wraps, so the rows hold rules and the
        // expected numbers are worked out from the measured height. The check below makes sure the
        // card was laid out before its height is used.
        const int bh = b->height();
        QVERIFY(bh > 60);

        // The direction names the edge of the bubble that carries the pointer, not the side of the
        // target where the bubble stands. A bubble to the right of its target therefore has "sol".
        const QHash<QString, _Balon::OkYonu> yonler{{"sol", _Balon::OkYonu::sol},
                                                   {"sag", _Balon::OkYonu::sag},
                                                   {"ust", _Balon::OkYonu::ust},
                                                   {"alt", _Balon::OkYonu::alt},
                                                   {"yok", _Balon::OkYonu::yok}};
        // With a bubble 150 px high, "ortala" with 319 gives 319 − 75 = 244, "eksi_bh" with 676
        // gives 526 and "merkez" with 760 gives 305. The divisions are whole-number ones and have
        // to round as the placement does.
        int beklenen_y = y;
        if (y_kurali == QLatin1String("ortala"))
            beklenen_y = y - bh / 2;
        else if (y_kurali == QLatin1String("eksi_bh"))
            beklenen_y = y - bh;
        else if (y_kurali == QLatin1String("merkez"))
            beklenen_y = (y - bh) / 2;
        int beklenen_ofset = ofset;
        if (ofset_kurali == QLatin1String("yarim_bh"))
            beklenen_ofset = bh / 2;
        else if (ofset_kurali == QLatin1String("bh_eksi"))
            beklenen_ofset = bh - ofset;

        QCOMPARE(k->_delik, hedef.isNull() ? QRect() : hedef.adjusted(-8, -8, 8, 8));
        QCOMPARE(b->pos(), QPoint(x, beklenen_y));
        QCOMPARE(b->ok_yonu(), yonler.value(taraf));
        // Without a pointer its offset has no meaning, and there is nothing to probe in the
        // picture.
        if (taraf == QLatin1String("yok"))
            return;
        QCOMPARE(b->ok_ofseti(), beklenen_ofset);

        // The painted pointer keeps 18 px from both ends of its edge, and shows white over
        // the dimming just outside the bubble.
        const bool dikey = taraf == QLatin1String("sol") || taraf == QLatin1String("sag");
        const int kenar = dikey ? b->height() : b->width();
        const int boyanan = b->boyanan_ofset();
        QVERIFY2(boyanan >= 18 && boyanan <= kenar - 18, qPrintable(QString::number(boyanan)));
        // ok_ofseti() is the raw aim, while boyanan_ofset() is where the pointer is drawn. In the
        // row squeezed at the top the aim is 1, but the pointer is painted at 18, which keeps it
        // clear of the card's corner.
        QCOMPARE(boyanan, qBound(18, beklenen_ofset, kenar - 18));
        QPoint uc;   // a point inside the pointer, 3 px beyond the edge
        QPoint disari;   // the same distance beyond the edge, away from the pointer
        // The comparison point lies 40 px further along the same edge, or 40 px back where that
        // would come within 4 px of the edge's end. At offset 190 on an edge of 380 it is 230.
        const int uzak = boyanan + 40 <= kenar - 4 ? boyanan + 40 : boyanan - 40;
        if (taraf == QLatin1String("sol")) {
            uc = b->pos() + QPoint(-3, boyanan);
            disari = b->pos() + QPoint(-3, uzak);
        } else if (taraf == QLatin1String("sag")) {
            // The bubble's last column is width − 1, so width + 2 lies 3 px beyond it, just as −3
            // does on the left. All these points fall in the 16 px gap between bubble and hole,
            // where the dimming is painted and the target's own colour cannot show.
            uc = b->pos() + QPoint(b->width() + 2, boyanan);
            disari = b->pos() + QPoint(b->width() + 2, uzak);
        } else if (taraf == QLatin1String("ust")) {
            uc = b->pos() + QPoint(boyanan, -3);
            disari = b->pos() + QPoint(uzak, -3);
        } else {
            uc = b->pos() + QPoint(boyanan, b->height() + 2);
            disari = b->pos() + QPoint(uzak, b->height() + 2);
        }
        const QImage resim = w->grab().toImage();
        const QColor ok = resim.pixelColor(uc);
        const QColor karanlik = resim.pixelColor(disari);
        QVERIFY2(ok.red() > 230 && ok.green() > 230 && ok.blue() > 230, qPrintable(ok.name()));
        // The second probe guards the first: if the whole strip beside the bubble were white, the
        // pointer's colour alone would prove nothing.
        QVERIFY2(karanlik.lightness() < ok.lightness() - 60, qPrintable(karanlik.name()));
        cikti(w, QStringLiteral("tur_yerlesim_%1.png").arg(dosya_adi()));
    }

    // Targets the rules above would leave the card outside the window for: the card stands
    // inside it, at the visible part of a hole wider than the window, and without pointer
    // where it had to be moved in.
    void kart_pencerede_kalir_data()
    {
        QTest::addColumn<QSize>("pencere");
        QTest::addColumn<QRect>("hedef");
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QPoint>("yer");   // (-1, -1): only inside the window
        QTest::addColumn<bool>("oklu");
        // A table wider than the window, its start in view: inside the visible part's top
        // right corner (the whole hole's corner lies 400 px beyond the window).
        QTest::newRow("pencereden geniş, soldan sağa") << QSize(1200, 760) << QRect(100, 100, 1500, 600) << "ltr"
                                                      << QPoint(1199 - 380 - 16, 92 + 16) << false;
        // The hole reaches from −408 to 1107 and its right end is in view, so the card uses that
        // corner: 1107 − 380 − 16 = 711. Right to left the card still stands at the right corner,
        // not at a mirrored left one.
        QTest::newRow("pencereden geniş, sağdan sola") << QSize(1200, 760) << QRect(-400, 100, 1500, 600) << "rtl"
                                                      << QPoint(1107 - 380 - 16, 92 + 16) << false;
        // Neither beside, below nor above: moved in, pointing nowhere.
        QTest::newRow("küçük pencere, üstte yer yok") << QSize(500, 300) << QRect(200, 10, 100, 280) << "ltr"
                                                      << QPoint(-1, -1) << false;
        // Scrolled out of the window altogether: as a step without target.
        QTest::newRow("pencerenin dışında") << QSize(1200, 760) << QRect(1400, 300, 100, 40) << "ltr"
                                            << QPoint(410, -1) << false;
        // Partly out at the start: beside the part in view, pointer kept.
        QTest::newRow("yarısı solda dışarıda") << QSize(1200, 760) << QRect(-200, 300, 300, 40) << "ltr"
                                               << QPoint(-200 + 299 + 8 + 16, -1) << true;
    }
    void kart_pencerede_kalir()
    {
        QFETCH(QSize, pencere);
        QFETCH(QRect, hedef);
        QFETCH(QString, yon);
        QFETCH(QPoint, yer);
        QFETCH(bool, oklu);
        dil(yon);
        QWidget* w = pencere_kur();
        // Set before the window is shown and the tour starts, so that the first placement already
        // works with this row's size and not with the default one.
        w->resize(pencere);
        auto* kutu = new QFrame(w);
        kutu->setStyleSheet(QStringLiteral("background: #378add;"));
        kutu->setGeometry(hedef);
        QVERIFY(goster(w));
        TurKaplamasi* k = baslat(w, {adim(QStringLiteral("Yer"), [kutu] { return kutu; }), adim(QStringLiteral("Son"))});
        _Balon* b = k->balon;
        QVERIFY(b->isVisible());
        // The whole card has to lie inside, not just its position. The numbers are put in the
        // message because most rows give no expected y to compare with.
        QVERIFY2(w->rect().contains(b->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(b->x()).arg(b->y()).arg(b->width()).arg(b->height())));
        // A negative coordinate in the row means that this axis has no exact expectation. The row
        // outside the window, for example, fixes x = 410 but leaves y free, since that depends on
        // the card's height.
        if (yer.x() >= 0)
            QCOMPARE(b->x(), yer.x());
        if (yer.y() >= 0)
            QCOMPARE(b->y(), yer.y());
        QCOMPARE(b->ok_yonu() != _Balon::OkYonu::yok, oklu);
        cikti(w, QStringLiteral("tur_kart_pencerede_%1.png").arg(dosya_adi()));
    }

    void boyut_degisince_delik_izler()
    {
        QWidget* w = pencere_kur();
        // The stretch pushes the button to the right edge, so a narrower window moves the target
        // as well. That shows the hole being worked out again from the widget and not merely kept.
        auto* duzen = new QHBoxLayout(w);
        duzen->addStretch(1);
        auto* dugme = new QPushButton(QStringLiteral("Sağdaki"), w);
        duzen->addWidget(dugme, 0, Qt::AlignTop);
        QVERIFY(goster(w));
        TurKaplamasi* k = baslat(w, {adim(QStringLiteral("Bir"), [dugme] { return dugme; }), adim(QStringLiteral("İki"))});
        const QRect once = k->_delik;
        QCOMPARE(once, QRect(dugme->mapTo(w, QPoint()), dugme->size()).adjusted(-8, -8, 8, 8));
        w->resize(900, 700);
        bekle();
        QCOMPARE(k->geometry(), QRect(0, 0, 900, 700));
        QCOMPARE(k->_delik, QRect(dugme->mapTo(w, QPoint()), dugme->size()).adjusted(-8, -8, 8, 8));
        QVERIFY(k->_delik.left() < once.left());
        // Near the right edge: the bubble on the left, its pointer on its right edge.
        QCOMPARE(k->balon->ok_yonu(), _Balon::OkYonu::sag);
        // right() is the last pixel inside the bubble and left() the first one inside the hole,
        // hence the − 1: exactly 16 px lie between the two.
        QCOMPARE(k->balon->geometry().right() + 16, k->_delik.left() - 1);
    }

    // ---- The walk -----------------------------------------------------------------------

    void adim_yuruyusu_data()
    {
        // Five steps over five buttons; `gizli` are hidden. Actions: i/g click next/back,
        // R Return, N Enter, S Space, D Right, L Left, B Backspace, E Escape, X the skip
        // button. `sayaclar`: the counter at the start and after each action, "-" once ended.
        QTest::addColumn<QList<int>>("gizli");
        QTest::addColumn<QString>("eylemler");
        QTest::addColumn<QStringList>("sayaclar");
        QTest::addColumn<int>("sonuc");   // 1 completed, 0 skipped, -1 still running
        // Traced over steps 1 to 5 with the third hidden: next goes 1, 2, 4, back goes from 4 to
        // 2, then next gives 4, 5 and the end. The total stays 5 and the numbers keep their
        // places, so a hidden step leaves a gap in the count.
        QTest::newRow("üçüncü gizli, ileri ve geri atlar")
            << QList<int>{2} << "iigiii" << QStringList{"1 / 5", "2 / 5", "4 / 5", "2 / 5", "4 / 5", "5 / 5", "-"} << 1;
        QTest::newRow("son gizli, dördüncüde İleri bitirir")
            << QList<int>{4} << "iiii" << QStringList{"1 / 5", "2 / 5", "3 / 5", "4 / 5", "-"} << 1;
        // The tour opens at the third step. Back by button and by key finds nothing showable
        // before it and leaves the tour where it is; it neither ends nor wraps around.
        QTest::newRow("baştakiler gizli, geri bir şey yapmaz")
            << QList<int>{0, 1} << "gLi" << QStringList{"3 / 5", "3 / 5", "3 / 5", "4 / 5"} << -1;
        // Return, Enter, Space and Right go forward, Left and Backspace go back, so the count
        // climbs to 5, falls to 3 and rises to 4 again.
        QTest::newRow("tuşlar") << QList<int>{} << "RNSDLBR"
                                << QStringList{"1 / 5", "2 / 5", "3 / 5", "4 / 5", "5 / 5", "4 / 5", "3 / 5", "4 / 5"} << -1;
        QTest::newRow("Escape geçer") << QList<int>{} << "iE" << QStringList{"1 / 5", "2 / 5", "-"} << 0;
        QTest::newRow("geç düğmesi") << QList<int>{3} << "X" << QStringList{"1 / 5", "-"} << 0;
        // With nothing to show the tour ends inside basla() and counts as completed, not skipped.
        // There is no action to run, so the only counter value is the one at the start.
        QTest::newRow("hepsi gizli, hemen biter") << QList<int>{0, 1, 2, 3, 4} << "" << QStringList{"-"} << 1;
    }
    void adim_yuruyusu()
    {
        QFETCH(QList<int>, gizli);
        QFETCH(QString, eylemler);
        QFETCH(QStringList, sayaclar);
        QFETCH(int, sonuc);

        QWidget* w = pencere_kur();
        QList<QPushButton*> dugmeler;
        QList<Adim> adimlar;
        for (int i = 0; i < 5; ++i) {
            auto* d = new QPushButton(QStringLiteral("Düğme %1").arg(i + 1), w);
            d->setGeometry(80, 60 + 120 * i, 160, 40);
            // Visibility is set before the window is shown: setVisible(true) on a child has no
            // visible effect until its parent appears, while an explicit hide outlasts the
            // parent's show.
            d->setVisible(!gizli.contains(i));
            dugmeler << d;
            adimlar << adim(QStringLiteral("Adım %1").arg(i + 1), [d] { return d; });
        }
        QVERIFY(goster(w));
        QPointer<TurKaplamasi> k = new TurKaplamasi(w, adimlar);
        // The spy is connected before basla(), because a tour without a showable step sends its
        // signal from inside that call.
        QSignalSpy bitti(k.data(), &TurKaplamasi::bitti);
        k->basla();
        bekle();

        // After the end the overlay may still exist, waiting for its deferred delete, or may
        // already be gone. Both cases read as "-", and the QPointer is tested first so that a dead
        // overlay is never touched.
        auto sayac = [&]() { return (k && !k->bitti_mi()) ? k->balon->sayac->text() : QStringLiteral("-"); };
        QCOMPARE(sayac(), sayaclar.first());
        for (int i = 0; i < eylemler.size(); ++i) {
            QVERIFY(k);
            const QChar e = eylemler.at(i);
            QWindow* pw = w->windowHandle();
            // The click goes to the window at the button's centre, so it also proves that the
            // overlay lets its own buttons be reached. The position is read at the moment of the
            // click, because the bubble moves from step to step.
            auto tikla = [&](QPushButton* d) { QTest::mouseClick(pw, Qt::LeftButton, {}, ortasi(d, w)); };
            switch (e.unicode()) {
            case 'i': tikla(k->balon->ileri_dugmesi); break;
            case 'g': tikla(k->balon->geri_dugmesi); break;
            case 'X': tikla(k->balon->gec_dugmesi); break;
            case 'R': QTest::keyClick(pw, Qt::Key_Return); break;
            case 'N': QTest::keyClick(pw, Qt::Key_Enter); break;
            case 'S': QTest::keyClick(pw, Qt::Key_Space); break;
            case 'D': QTest::keyClick(pw, Qt::Key_Right); break;
            case 'L': QTest::keyClick(pw, Qt::Key_Left); break;
            case 'B': QTest::keyClick(pw, Qt::Key_Backspace); break;
            case 'E': QTest::keyClick(pw, Qt::Key_Escape); break;
            }
            bekle();
            QVERIFY2(sayac() == sayaclar.at(i + 1),
                     qPrintable(QStringLiteral("%1. eylem %2: %3").arg(i + 1).arg(e).arg(sayac())));
        }
        if (sonuc < 0) {
            QCOMPARE(bitti.count(), 0);
            QVERIFY(k && k->isVisible());
            return;
        }
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(bitti.first().first().toBool(), sonuc == 1);
        // The overlay is gone, and nothing that follows reaches a second end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!k);
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        QCOMPARE(bitti.count(), 1);
    }

    void dugme_yazilari()
    {
        QWidget* w = pencere_kur();
        auto* gizli = new QPushButton(QStringLiteral("Gizli"), w);
        gizli->hide();
        QVERIFY(goster(w));
        Adim ilk = adim(QStringLiteral("Hoş geldiniz"));
        ilk.ileri_yazisi = QStringLiteral("Başlayalım");
        QList<Adim> adimlar{ilk, adim(QStringLiteral("İki")), adim(QStringLiteral("Son"))};
        TurKaplamasi* k = baslat(w, adimlar);
        _Balon* b = k->balon;
        QCOMPARE(b->ileri_dugmesi->text(), QStringLiteral("Başlayalım"));
        QVERIFY(b->geri_dugmesi->isHidden());
        QVERIFY(!b->gec_dugmesi->isHidden());
        // Moving is done by call here, since only the texts and the visible buttons matter. The
        // own `ileri_yazisi` belongs to the first step, and the default text has to come back on
        // the next one.
        k->ileri();
        bekle();
        QCOMPARE(b->ileri_dugmesi->text(), QStringLiteral("İleri"));
        QVERIFY(!b->geri_dugmesi->isHidden());
        k->ileri();
        bekle();
        QCOMPARE(b->ileri_dugmesi->text(), QStringLiteral("Bitir"));
        QVERIFY(b->gec_dugmesi->isHidden());
        QVERIFY(!b->geri_dugmesi->isHidden());

        // With the last step hidden the fourth of five still says "İleri" and can be skipped.
        pencere_.reset();
        // The first overlay and its bubble died with the old window, so `k` is set again below,
        // and `b` must not be used from here on.
        w = pencere_kur();
        auto* son_dugme = new QPushButton(QStringLiteral("Son"), w);
        son_dugme->hide();
        QVERIFY(goster(w));
        QList<Adim> bes;
        for (int i = 0; i < 4; ++i)
            bes << adim(QStringLiteral("Adım %1").arg(i + 1));
        bes << adim(QStringLiteral("Son"), [son_dugme] { return son_dugme; });
        k = baslat(w, bes);
        for (int i = 0; i < 3; ++i) {
            k->ileri();
            bekle();
        }
        // Three moves from index 0 lead to index 3, the fourth step. Its button text follows its
        // place in the list and not the question whether a later step can be shown, even though
        // the next "İleri" will end the tour.
        QCOMPARE(k->_gosterilen, 3);
        QCOMPARE(k->balon->ileri_dugmesi->text(), QStringLiteral("İleri"));
        QVERIFY(!k->balon->gec_dugmesi->isHidden());
    }

    void gosterim_ertelenir()
    {
        QWidget* w = pencere_kur();
        QVERIFY(goster(w));
        auto* k = new TurKaplamasi(w, {adim(QStringLiteral("Bir")), adim(QStringLiteral("İki"))});
        QVERIFY(!k->isVisible());
        k->basla();
        QVERIFY(k->isVisible());
        // `_sira` is the step that has been chosen and `_gosterilen` the one on screen, with −1
        // before the first. basla() and ileri() change the first at once; the second follows on
        // the next turn of the event loop, and until then the bubble keeps its old content.
        QCOMPARE(k->_sira, 0);
        QCOMPARE(k->_gosterilen, -1);
        QVERIFY(k->balon->isHidden());
        QCoreApplication::processEvents();
        QCOMPARE(k->_gosterilen, 0);
        k->ileri();
        QCOMPARE(k->_sira, 1);
        QCOMPARE(k->_gosterilen, 0);
        QCOMPARE(k->balon->sayac->text(), QStringLiteral("1 / 2"));
        QCoreApplication::processEvents();
        QCOMPARE(k->balon->sayac->text(), QStringLiteral("2 / 2"));
    }

    void ikinci_yerlestirme()
    {
        // A target that moves right after its step is shown (a page still laying itself
        // out) gets its hole at the second placement, without any event of the window.
        QWidget* w = pencere_kur();
        auto* d = new QPushButton(QStringLiteral("Kayan"), w);
        d->setGeometry(100, 100, 160, 40);
        QVERIFY(goster(w));
        auto* k = new TurKaplamasi(w, {adim(QStringLiteral("Kayan"), [d] { return d; }), adim(QStringLiteral("Son"))});
        k->basla();
        // Called directly so that the first placement happens without turning the event loop. This
        // leaves the test time to move the button between the two placements.
        k->_adimi_goster();
        QCOMPARE(k->_delik, QRect(92, 92, 176, 56));
        d->move(400, 300);
        QCOMPARE(k->_delik, QRect(92, 92, 176, 56));
        bekle();
        QCOMPARE(k->_delik, QRect(392, 292, 176, 56));
        // The hole starts at 392 and is 176 wide, so its last pixel is 392 + 175 = 567. The bubble
        // follows 16 px later, at 583.
        QCOMPARE(k->balon->x(), 392 + 175 + 16);
    }

    void gosterilecek_adim_yoksa_hemen_biter()
    {
        QWidget* w = pencere_kur();
        auto* kap = new QWidget(w);
        kap->setGeometry(0, 0, 400, 300);
        auto* icteki = new QPushButton(QStringLiteral("Gizli kabın içinde"), kap);
        kap->hide();
        // The button itself was never hidden, only its container, so isHidden() is false although
        // nobody can see it. A step must be judged by whether its target is really visible, and
        // this line makes sure the test covers that difference.
        QVERIFY(!icteki->isHidden());
        QVERIFY(goster(w));
        int isler = 0;
        Adim a = adim(QStringLiteral("İçteki"), [icteki] { return icteki; });
        a.bitince = [&isler] { ++isler; };
        Adim b = adim(QStringLiteral("Boş"), [] { return static_cast<QWidget*>(nullptr); });
        b.bitince = [&isler] { ++isler; };
        QPointer<TurKaplamasi> k = new TurKaplamasi(w, {a, b});
        QSignalSpy bitti(k.data(), &TurKaplamasi::bitti);
        k->basla();
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(bitti.first().first().toBool(), true);
        // The tour ends without having shown anything, so `_gosterilen` keeps its starting value.
        // The overlay still exists here because its delete is deferred.
        QCOMPARE(k->_gosterilen, -1);
        QVERIFY(!k->isVisible());
        bekle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!k);
        // The end counts as completed, yet no `bitince` may run, because that work belongs to a
        // step that was shown and finished.
        QCOMPARE(isler, 0);
    }

    void diyalog_ustunde()
    {
        // The lot window is a dialog with a default button and "Kapat  (Esc)": under a tour
        // neither Return nor Escape reaches them, and afterwards its default is its own.
        QDialog d;
        d.resize(900, 600);
        auto* duzen = new QVBoxLayout(&d);
        auto* kapat = new QPushButton(QStringLiteral("Kapat  (Esc)"), &d);
        auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), &d);
        kaydet->setDefault(true);
        auto* alan = new QLineEdit(&d);
        duzen->addWidget(alan);
        duzen->addWidget(kapat);
        duzen->addWidget(kaydet);
        int kaydedilen = 0;
        connect(kaydet, &QPushButton::clicked, this, [&kaydedilen] { ++kaydedilen; });
        // A shortcut of the dialog is tried before the key reaches the focused widget. The tour
        // therefore has to claim the key ahead of the shortcut, not merely handle the key press.
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &d);
        connect(esc, &QShortcut::activated, &d, &QDialog::reject);
        QVERIFY(goster(&d));
        QPointer<TurKaplamasi> k = baslat(&d, {adim(QStringLiteral("Bir"), [kaydet] { return kaydet; }),
                                               adim(QStringLiteral("İki")), adim(QStringLiteral("Üç"))});
        QTest::keyClick(d.windowHandle(), Qt::Key_Return);
        bekle();
        QCOMPARE(k->_gosterilen, 1);
        QCOMPARE(kaydedilen, 0);
        QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
        bekle();
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!k);
        // Return in a field presses the dialog's own default button, as before the tour.
        alan->setFocus();
        QTest::keyClick(d.windowHandle(), Qt::Key_Return);
        QCOMPARE(kaydedilen, 1);
    }

    void gosterilebilirlik_her_aramada()
    {
        // Hidden on the way forward, shown on the way back.
        QWidget* w = pencere_kur();
        auto* d = new QPushButton(QStringLiteral("Sonra görünen"), w);
        d->setGeometry(100, 100, 200, 40);
        d->hide();
        QVERIFY(goster(w));
        TurKaplamasi* k = baslat(w, {adim(QStringLiteral("Bir")), adim(QStringLiteral("İki"), [d] { return d; }),
                                     adim(QStringLiteral("Üç"))});
        // The hidden step at index 1 is passed over, so the tour goes from 0 to 2. After show()
        // the way back stops at 1, which proves that each search asks the target again and no
        // earlier answer is kept.
        k->ileri();
        bekle();
        QCOMPARE(k->_gosterilen, 2);
        d->show();
        k->geri();
        bekle();
        QCOMPARE(k->_gosterilen, 1);
        QCOMPARE(k->_delik, QRect(100, 100, 200, 40).adjusted(-8, -8, 8, 8));
    }

    // ---- The end ------------------------------------------------------------------------

    void bitis_ve_bitince_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<bool>("tamam");
        QTest::addColumn<QStringList>("sira");
        QTest::newRow("Bitir") << "ileri" << true << QStringList{"bitti", "bitince"};
        QTest::newRow("Escape") << "escape" << false << QStringList{"bitti"};
        QTest::newRow("geç düğmesi") << "gec" << false << QStringList{"bitti"};
    }
    void bitis_ve_bitince()
    {
        QFETCH(QString, nasil);
        QFETCH(bool, tamam);
        QFETCH(QStringList, sira);
        QWidget* w = pencere_kur();
        QVERIFY(goster(w));
        QStringList olan;
        Adim bir = adim(QStringLiteral("Bir"));
        // This entry appears in none of the expected lists. Moving on from a step does not run its
        // work; only the step on which the tour is completed does.
        bir.bitince = [&olan] { olan << QStringLiteral("birinci adımın işi"); };
        Adim son = adim(QStringLiteral("Son"));
        son.bitince = [&olan] { olan << QStringLiteral("bitince"); };
        TurKaplamasi* k = baslat(w, {bir, son});
        // Starts as the opposite of the expected value, so the comparison below cannot succeed
        // unless the signal really delivered its argument.
        bool sonuc = !tamam;
        connect(k, &TurKaplamasi::bitti, this, [&](bool t) {
            sonuc = t;
            olan << QStringLiteral("bitti");
        });
        k->ileri();
        bekle();
        // Delivered at once, without turning the event loop (the window's own delivery
        // would run it).
        if (nasil == QLatin1String("ileri"))
            k->balon->ileri_dugmesi->click();
        else if (nasil == QLatin1String("escape"))
            QTest::keyClick(k, Qt::Key_Escape);
        else
            k->balon->gec_dugmesi->click();
        // `bitince` waits for the next turn of the event loop.
        QCOMPARE(olan, QStringList{QStringLiteral("bitti")});
        QCOMPARE(sonuc, tamam);
        bekle();
        QCOMPARE(olan, sira);
    }

    void bitisten_sonrasi_bos()
    {
        // Keys queued behind the ending key do nothing more.
        QWidget* w = pencere_kur();
        QVERIFY(goster(w));
        int isler = 0;
        Adim a = adim(QStringLiteral("Tek"));
        a.bitince = [&isler] { ++isler; };
        // The only step is also the last one, so the first queued Return already ends the tour.
        // The overlay remains alive for the other three keys, and they must neither send a second
        // signal nor run the work again.
        QPointer<TurKaplamasi> k = baslat(w, {a});
        QSignalSpy bitti(k.data(), &TurKaplamasi::bitti);
        for (int tus : {Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Left})
            QCoreApplication::postEvent(k, new QKeyEvent(QEvent::KeyPress, tus, Qt::NoModifier));
        // A queued click arrives after the keys, so the button path is also tried on a tour that
        // has ended.
        QMetaObject::invokeMethod(k->balon->ileri_dugmesi, "click", Qt::QueuedConnection);
        bekle();
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(bitti.first().first().toBool(), true);
        QCOMPARE(isler, 1);
    }

    // ---- Failing and vanishing targets -------------------------------------------------

    void hedef_hatalari()
    {
        QWidget* w = pencere_kur();
        // The QPointer turns null when the button is deleted. The step's function holds its own
        // copy and then returns null, where a plain pointer would be left dangling.
        QPointer<QPushButton> silinecek = new QPushButton(QStringLiteral("Silinecek"), w);
        silinecek->setGeometry(100, 300, 160, 40);
        auto* bozulacak = new QPushButton(QStringLiteral("Bozulacak"), w);
        bozulacak->setGeometry(100, 400, 160, 40);
        QVERIFY(goster(w));
        // Switches the fourth target from working to throwing while the tour runs. The step's
        // function holds a reference to it, so the variable has to outlive the tour's use of that
        // function.
        bool boz = false;
        QList<Adim> adimlar{
            adim(QStringLiteral("Bir")),
            adim(QStringLiteral("Hata"), []() -> QWidget* { throw std::runtime_error("yok"); }),
            adim(QStringLiteral("Silinecek"), [silinecek] { return silinecek.data(); }),
            adim(QStringLiteral("Bozulacak"),
                 [bozulacak, &boz]() -> QWidget* {
                     if (boz)
                         throw std::runtime_error("bozuldu");
                     return bozulacak;
                 }),
            adim(QStringLiteral("Son")),
        };
        Adim alanli = adim(QStringLiteral("Alan hata"));
        alanli.hedef = [bozulacak] { return bozulacak; };   // ignored: `alan` wins
        alanli.alan = []() -> TurAlani { throw std::logic_error("alan yok"); };
        // After this insertion the list reads: 0 first, 1 failing `hedef`, 2 failing `alan`, 3 to
        // be deleted, 4 to fail later, 5 last. The indices checked below count from this order, so
        // another step placed in between would shift them all.
        adimlar.insert(2, alanli);
        TurKaplamasi* k = baslat(w, adimlar);
        k->ileri();
        bekle();
        // Both failing steps were skipped.
        QCOMPARE(k->_gosterilen, 3);
        QVERIFY(!k->_delik.isEmpty());
        // Deleted while on screen: the next placement has no hole and centres the bubble.
        delete silinecek;
        w->resize(1100, 760);
        bekle();
        QVERIFY(k->_delik.isEmpty());
        QCOMPARE(k->balon->ok_yonu(), _Balon::OkYonu::yok);
        QCOMPARE(k->balon->x(), (1100 - 380) / 2);
        k->ileri();
        bekle();
        QCOMPARE(k->_gosterilen, 4);
        QVERIFY(!k->_delik.isEmpty());
        // A target that starts to throw while its step is on screen must not end the tour or let
        // the exception out of the placement. The resize asks the target again, and the step goes
        // on without a hole: (1200 − 380) ÷ 2 = 410.
        boz = true;
        w->resize(1200, 760);
        bekle();
        QVERIFY(k->_delik.isEmpty());
        QCOMPARE(k->balon->pos(), QPoint(410, (760 - k->balon->height()) / 2));
        // Back over a deleted and a failing target finds the first step.
        k->geri();
        bekle();
        QCOMPARE(k->_gosterilen, 0);
    }

    // ---- Scrolling ----------------------------------------------------------------------

    void kaydirma_kurali_data()
    {
        // A content of 2000 × 800 in a scroll area whose viewport is narrower. The target is
        // given along the line (from the line-start side of the content); `once` is the
        // horizontal position before the step.
        QTest::addColumn<QString>("yon");
        QTest::addColumn<int>("bas");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("once");
        QTest::addColumn<bool>("bas_gorunur");
        for (const char* yon : {"ltr", "rtl"}) {
            const QString y = QString::fromLatin1(yon);
            // The start edge lies 300 − 50 = 250 px into the viewport, so nothing scrolls
            // horizontally although the target is far wider than the view. Only the start has to
            // be visible.
            QTest::addRow("%s geniş, başı görünür", yon) << y << 300 << 1000 << 50 << true;
            QTest::addRow("%s başı görünür, sonu taşar", yon) << y << 500 << 200 << 100 << true;
            // The start lies beyond the view and is brought to 20 px from its start side: 1200 −
            // 20 = 1180. The reverse case below goes from 900 back to 100 − 20 = 80.
            QTest::addRow("%s başı ileride", yon) << y << 1200 << 100 << 0 << false;
            QTest::addRow("%s başı geride", yon) << y << 100 << 150 << 900 << false;
            // 10 − 20 would be −10, so the position stops at 0 and the target stands 10 px from
            // the edge instead of 20.
            QTest::addRow("%s başa yakın, sıfırın altına inmez", yon) << y << 10 << 150 << 900 << false;
        }
    }
    void kaydirma_kurali()
    {
        QFETCH(QString, yon);
        QFETCH(int, bas);
        QFETCH(int, genislik);
        QFETCH(int, once);
        QFETCH(bool, bas_gorunur);
        dil(yon);
        const bool sagdan = yon == QLatin1String("rtl");

        QWidget* w = pencere_kur();
        auto* alan = new QScrollArea(w);
        alan->setGeometry(50, 50, 620, 320);
        auto* icerik = new QWidget;
        icerik->resize(2000, 800);
        // Rows count from the start of the line, widget coordinates from the left. Right to left,
        // the target with start 300 and width 1000 lies at 2000 − 300 − 1000 = 700. The scroll
        // bar's value needs no such turn, as QScrollArea already counts it from the line's start.
        const int sol = sagdan ? 2000 - bas - genislik : bas;
        auto* hedef = new QPushButton(QStringLiteral("Hedef"), icerik);
        hedef->setGeometry(sol, 600, genislik, 40);
        alan->setWidget(icerik);
        // A second area, deleted during the tour.
        auto* ikinci = new QScrollArea(w);
        ikinci->setGeometry(700, 50, 400, 300);
        auto* ikinci_icerik = new QWidget;
        ikinci_icerik->resize(1500, 300);
        auto* ikinci_hedef = new QPushButton(QStringLiteral("İkinci"), ikinci_icerik);
        // Both positions lie 1300 px from the line's start: 1500 − 100 − 100 = 1300 right to left.
        // The second area is only 400 px wide, so its target is out of view and the step has to
        // scroll.
        ikinci_hedef->setGeometry(sagdan ? 100 : 1300, 20, 100, 30);
        ikinci->setWidget(ikinci_icerik);
        QVERIFY(goster(w));
        alan->horizontalScrollBar()->setValue(once);
        QCOMPARE(alan->horizontalScrollBar()->value(), once);
        const int dikey_once = alan->verticalScrollBar()->value();

        QPointer<QScrollArea> ikinci_p = ikinci;
        TurKaplamasi* k = baslat(w, {adim(QStringLiteral("Hedef"), [hedef] { return hedef; }),
                                     adim(QStringLiteral("İkinci"), [ikinci_p, ikinci_hedef]() -> QWidget* {
                                         // Deleting the area deletes its content and the button in
                                         // it. The function asks the guarded area first, so the
                                         // plain pointer to the button is never handed out once it
                                         // is dead.
                                         return ikinci_p ? ikinci_hedef : nullptr;
                                     }),
                                     adim(QStringLiteral("Son"))});
        QScrollBar* yatay = alan->horizontalScrollBar();
        const int gorunen = alan->viewport()->width();
        QVERIFY(gorunen < 620);
        // The vertical position is Qt's; the target's row came into view.
        QVERIFY(alan->verticalScrollBar()->value() > dikey_once);
        const int vx = hedef->mapTo(alan->viewport(), QPoint()).x();
        // The start edge's distance from the viewport's start side.
        const int bas_mesafesi = sagdan ? gorunen - (vx + genislik) : vx;
        if (bas_gorunur) {
            QCOMPARE(yatay->value(), once);
        } else {
            QCOMPARE(yatay->value(), qMax(0, bas - 20));
            QCOMPARE(bas_mesafesi, bas - yatay->value());
        }
        QVERIFY2(bas_mesafesi >= 0 && bas_mesafesi < gorunen, qPrintable(QString::number(bas_mesafesi)));
        // The hole is where the target is now.
        QCOMPARE(k->_delik, QRect(hedef->mapTo(w, QPoint()), hedef->size()).adjusted(-8, -8, 8, 8));
        cikti(w, QStringLiteral("tur_kaydirma_%1.png").arg(dosya_adi()));

        k->ileri();
        bekle();
        QCOMPARE(k->_gosterilen, 1);
        // Both areas are remembered in every row, also where the first one kept its horizontal
        // position. So an area is noted when its step is shown, whether or not it had to move
        // sideways.
        QCOMPARE(k->_ilk_yatay.size(), 2);
        delete ikinci;
        // The end puts the remembered horizontal positions back. One of the areas no longer exists
        // by now, so this has to skip it and still restore the other one.
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        bekle();
        QCOMPARE(yatay->value(), once);
    }

    void tablo_kaydirma_alani_degil()
    {
        QWidget* w = pencere_kur();
        auto* tablo = new QTableWidget(5, 10, w);
        tablo->setGeometry(50, 50, 500, 300);
        auto* hucre = new QPushButton(QStringLiteral("Hücre"));
        tablo->setCellWidget(2, 8, hucre);
        QVERIFY(goster(w));
        tablo->horizontalScrollBar()->setValue(0);
        // The cell is brought into view beforehand, so the step can be shown and any later change
        // of the position would come from the tour. An item view scrolls by itself and is not a
        // QScrollArea, so its position is neither touched nor remembered.
        tablo->scrollTo(tablo->model()->index(2, 8));
        const int yatay = tablo->horizontalScrollBar()->value();
        TurKaplamasi* k = baslat(w, {adim(QStringLiteral("Hücre"), [hucre] { return hucre; }), adim(QStringLiteral("Son"))});
        QCOMPARE(k->_gosterilen, 0);
        QVERIFY(k->_ilk_yatay.isEmpty());
        QCOMPARE(tablo->horizontalScrollBar()->value(), yatay);
    }

    // ---- Input under a tour -------------------------------------------------------------

    void girdi_yutulur_data()
    {
        QTest::addColumn<QString>("yon");
        QTest::newRow("soldan") << "ltr";
        QTest::newRow("sagdan") << "rtl";
    }
    void girdi_yutulur()
    {
        QFETCH(QString, yon);
        dil(yon);
        QWidget* w = pencere_kur();
        auto* dugme = new QPushButton(QStringLiteral("Tıklanmamalı"), w);
        dugme->setGeometry(300, 200, 200, 60);
        auto* liste = new QListWidget(w);
        liste->setGeometry(300, 400, 200, 150);
        for (int i = 0; i < 60; ++i)
            liste->addItem(QStringLiteral("Satır %1").arg(i));
        int tiklama = 0;
        connect(dugme, &QPushButton::clicked, this, [&tiklama] { ++tiklama; });
        OlaySayaci dugme_olaylari(dugme);
        // Wheel events of a list arrive at its viewport, so the counter has to sit there to notice
        // one that gets through.
        OlaySayaci liste_olaylari(liste->viewport());
        QVERIFY(goster(w));
        TurKaplamasi* k = baslat(w, {adim(QStringLiteral("Düğme"), [dugme] { return dugme; }),
                                     adim(QStringLiteral("Liste"), [liste] { return liste; }),
                                     adim(QStringLiteral("Son"))});
        QWindow* pw = w->windowHandle();
        const QPoint d = ortasi(dugme, w);
        QVERIFY(k->_delik.contains(d));
        // What the window would deliver there is the overlay.
        QCOMPARE(w->childAt(d), k);
        QTest::mouseClick(pw, Qt::LeftButton, {}, d);
        QTest::mouseDClick(pw, Qt::LeftButton, {}, d);
        QTest::mouseClick(pw, Qt::RightButton, {}, d);
        // Left, double and right click all fall inside the hole, where the target looks reachable.
        // Zero clicks alone would not be enough, as a press without a release on the button would
        // go unseen; the press counter covers that.
        QCOMPARE(tiklama, 0);
        QCOMPARE(dugme_olaylari.basma, 0);

        // "İleri" by mouse; Return still reaches the tour afterwards.
        QTest::mouseClick(pw, Qt::LeftButton, {}, ortasi(k->balon->ileri_dugmesi, w));
        bekle();
        QCOMPARE(k->_gosterilen, 1);
        QCOMPARE(QApplication::focusWidget(), k);
        const QPoint l = ortasi(liste, w);
        QVERIFY(k->_delik.contains(l));
        QWidget* alici = w->childAt(l);
        QCOMPARE(alici, k);
        // The angle of −360 is three notches of 120 units downwards. The list holds 60 rows and
        // stands at its top, so any part of the turn that reached it would move the scroll bar
        // away from 0.
        QWheelEvent teker(QPointF(alici->mapFrom(w, l)), QPointF(w->mapToGlobal(l)), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(alici, &teker);
        // An event that is not accepted is passed by Qt to the parent widget, so the overlay has
        // to accept the wheel turn in order to stop it there.
        QVERIFY(teker.isAccepted());
        QCOMPARE(liste->verticalScrollBar()->value(), 0);
        QCOMPARE(liste_olaylari.teker, 0);
        QTest::keyClick(pw, Qt::Key_Return);
        bekle();
        QCOMPARE(k->_gosterilen, 2);

        // After the tour the same click reaches the button (the checks above can fail).
        QTest::keyClick(pw, Qt::Key_Return);
        bekle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mouseClick(pw, Qt::LeftButton, {}, d);
        QCOMPARE(tiklama, 1);
    }

    void pencere_kisayollari_calismaz()
    {
        QWidget* w = pencere_kur();
        int kapat = 0;
        int onay = 0;
        // Both shortcuts count their own calls. That way the test tells a key that only the tour
        // used from one that reached the window as well.
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), w);
        connect(esc, &QShortcut::activated, this, [&kapat] { ++kapat; });
        auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), w);
        connect(enter, &QShortcut::activated, this, [&onay] { ++onay; });
        QVERIFY(goster(w));
        QPointer<TurKaplamasi> k = baslat(w, {adim(QStringLiteral("Bir")), adim(QStringLiteral("İki"))});
        QSignalSpy bitti(k.data(), &TurKaplamasi::bitti);
        QTest::keyClick(w->windowHandle(), Qt::Key_Return);
        bekle();
        QCOMPARE(k->_gosterilen, 1);
        QCOMPARE(onay, 0);
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        bekle();
        QCOMPARE(bitti.count(), 1);
        // Escape did its work in the tour, which ended as skipped, and the window's own Escape did
        // not fire for the same key press. In a real window the user would otherwise leave the
        // tour and close the window with one key.
        QCOMPARE(bitti.first().first().toBool(), false);
        QCOMPARE(kapat, 0);
        // Without a tour the window's shortcuts work.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!k);
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        QCOMPARE(kapat, 1);
    }

    // ---- Tab and column targets ---------------------------------------------------------

    void sekme_hedefi()
    {
        QWidget* w = pencere_kur();
        auto* sekmeler = new QTabWidget(w);
        sekmeler->setGeometry(50, 50, 700, 400);
        for (const char* ad : {"Genel bakış", "Takvim", "Defter"})
            sekmeler->addTab(new QLabel(QString::fromUtf8(ad)), QString::fromUtf8(ad));
        auto* bos = new QTabWidget(w);
        bos->setGeometry(800, 50, 300, 200);
        QVERIFY(goster(w));

        // The result can be empty, and otherwise holds the widget and a rectangle in that widget's
        // own coordinates. For a tab this is the tab bar with the tab's rectangle, not the page
        // behind it.
        const TurAlani a = tur_hedefleri::sekme(sekmeler, 1);
        QVERIFY(a);
        QCOMPARE(a->first, sekmeler->tabBar());
        QCOMPARE(a->second, sekmeler->tabBar()->tabRect(1));
        // With three tabs the valid indices are 0 to 2. An index past the end, a tab widget
        // without tabs and a null pointer all give an empty result, so the step is skipped.
        QVERIFY(!tur_hedefleri::sekme(sekmeler, 3));
        QVERIFY(!tur_hedefleri::sekme(bos, 0));
        QVERIFY(!tur_hedefleri::sekme(nullptr, 0));

        Adim s = adim(QStringLiteral("Takvim"));
        s.alan = [sekmeler] { return tur_hedefleri::sekme(sekmeler, 1); };
        Adim yok = adim(QStringLiteral("Yok"));
        yok.alan = [bos] { return tur_hedefleri::sekme(bos, 0); };
        TurKaplamasi* k = baslat(w, {yok, s, adim(QStringLiteral("Son"))});
        // The step with the empty area comes first and is passed over, so the tour opens at index
        // 1.
        QCOMPARE(k->_gosterilen, 1);
        QTabBar* cubuk = sekmeler->tabBar();
        // Goes back from the hole's centre to the tab bar and asks Qt which tab lies there. This
        // checks the mapping independently of the comparison below, which repeats the same
        // arithmetic.
        QCOMPARE(cubuk->tabAt(cubuk->mapFrom(w, k->_delik.center())), 1);
        QCOMPARE(k->_delik, QRect(cubuk->mapTo(w, cubuk->tabRect(1).topLeft()), cubuk->tabRect(1).size()).adjusted(-8, -8, 8, 8));
    }

    void sutun_hedefi_data()
    {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<int>("kaydirma");
        for (const char* yon : {"ltr", "rtl"}) {
            QTest::addRow("%s ilk sütun", yon) << QString::fromLatin1(yon) << 0 << 0;
            // Columns 0 to 2 are 120, 130 and 140 px wide, so column 3 begins at 390. Scrolled by
            // 170 it stands 220 px from the start of the viewport, and a target that ignored the
            // scrolling would be off by 170.
            QTest::addRow("%s kaydırılmış", yon) << QString::fromLatin1(yon) << 3 << 170;
            // The scroll bar limits 10000 to its maximum, which brings the last column fully into
            // view whatever the exact width of the viewport is.
            QTest::addRow("%s sondaki", yon) << QString::fromLatin1(yon) << 5 << 10000;
        }
    }
    void sutun_hedefi()
    {
        QFETCH(QString, yon);
        QFETCH(int, sutun);
        QFETCH(int, kaydirma);
        dil(yon);
        QWidget* w = pencere_kur();
        auto* tablo = new QTableWidget(20, 6, w);
        tablo->setGeometry(60, 80, 560, 400);
        tablo->setHorizontalHeaderLabels({"Ürün", "Parti", "Brüt kg", "Fire", "Net kg", "Fiyat"});
        // With scrolling by item the bar's value would count columns, and the 170 of the rows
        // would not mean pixels.
        tablo->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (int i = 0; i < 6; ++i)
            tablo->setColumnWidth(i, 120 + 10 * i);
        QVERIFY(goster(w));
        tablo->horizontalScrollBar()->setValue(kaydirma);

        Adim a = adim(QStringLiteral("Sütun"));
        a.alan = [tablo, sutun] { return tur_hedefleri::sutun(tablo, sutun); };
        TurKaplamasi* k = baslat(w, {a, adim(QStringLiteral("Son"))});
        QCOMPARE(k->_gosterilen, 0);
        // Takes off the 8 px margin again, leaving the rectangle that the column target itself
        // gave.
        const QRect delik = k->_delik.adjusted(8, 8, -8, -8);
        // Horizontally the hole is the column's cells as Qt lays them out.
        const QRect hucre = tablo->visualRect(tablo->model()->index(0, sutun));
        const QRect hucre_p(tablo->viewport()->mapTo(w, hucre.topLeft()), hucre.size());
        QCOMPARE(delik.left(), hucre_p.left());
        QCOMPARE(delik.width(), tablo->columnWidth(sutun));
        // From the table's top through its header cell and the viewport.
        QCOMPARE(delik.top(), tablo->mapTo(w, QPoint()).y());
        QCOMPARE(delik.height(), tablo->viewport()->height() + tablo->horizontalHeader()->height());
        QHeaderView* baslik = tablo->horizontalHeader();
        // The probe lies at the hole's horizontal centre, 5 px below the top of the header. Asking
        // the header for the column there also catches a hole that has the right width but belongs
        // to a neighbour, as a mirrored layout could produce.
        const QPoint baslikta = baslik->viewport()->mapFrom(w, QPoint(delik.center().x(), baslik->mapTo(w, QPoint(0, 5)).y()));
        QCOMPARE(baslik->logicalIndexAt(baslikta), sutun);
        cikti(w, QStringLiteral("tur_sutun_%1.png").arg(dosya_adi()));
    }

    void sutun_hedefi_yok()
    {
        QWidget* w = pencere_kur();
        auto* tablo = new QTableWidget(3, 4, w);
        tablo->setGeometry(60, 80, 500, 300);
        tablo->setColumnHidden(2, true);
        QVERIFY(goster(w));
        QVERIFY(tur_hedefleri::sutun(tablo, 1));
        QVERIFY(!tur_hedefleri::sutun(tablo, 2));
        QVERIFY(!tur_hedefleri::sutun(tablo, 4));
        QVERIFY(!tur_hedefleri::sutun(nullptr, 0));
        // A column can be there and not hidden and still have no width. The same column gave a
        // target a few lines above, so only the width makes the difference here.
        tablo->setColumnWidth(1, 0);
        QVERIFY(!tur_hedefleri::sutun(tablo, 1));
    }
};

TARVELO_TEST_MAIN(TurKaplamasiTesti)
#include "tst_tur_kaplamasi.moc"
