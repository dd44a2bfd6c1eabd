#include "ceviri.h"
#include "dugme_sigdir.h"
#include "ikon.h"
#include "metin_butunlugu.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

class DugmeSigdirTesti : public QObject
{
    Q_OBJECT

    static int cizilen(const QPushButton& d) { return QFontInfo(d.font()).pixelSize(); }
    static int metin_genisligi(const QPushButton& d, int piksel)
    {
        QFont f = d.font();
        f.setPixelSize(piksel);
        return QFontMetrics(f).size(Qt::TextShowMnemonic, d.text()).width();
    }
    // Shows the button at this width and lets the fitter run.
    static void goster(QPushButton& d, int g)
    {
        d.setFixedWidth(g);
        if (!d.isVisible())
            d.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
    }

    void kur_tek_nesne()
    {
        auto* a = dugme_sigdir::kur(*qApp);
        QVERIFY(a);
        QCOMPARE(dugme_sigdir::kur(*qApp), a);
        QCOMPARE(a->parent(), qApp);
    }

    void oda_hesabi_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("simgeli");
        QTest::addColumn<int>("oda");
        QTest::newRow("38 px, no icon") << 38 << false << 0;
        QTest::newRow("30 px, no icon") << 30 << false << 0;
        QTest::newRow("100 px, no icon") << 100 << false << 62;
        QTest::newRow("100 px, 16 px icon") << 100 << true << 40;
        QTest::newRow("55 px, 16 px icon") << 55 << true << 0;
    }

    void oda_hesabi()
    {
        QFETCH(int, genislik);
        QFETCH(bool, simgeli);
        QFETCH(int, oda);
        QPushButton d(QStringLiteral("Kaydet"));
        if (simgeli) {
            d.setIcon(ikon(QStringLiteral("floppy-disk"), Qt::black, 16));
            d.setIconSize(QSize(16, 16));
        }
        d.resize(genislik, 36);
        QCOMPARE(dugme_sigdir::kullanilabilir_genislik(&d), oda);
    }

    // The fitter's table: the first size that fits, never under 11 px, never cut short.
    void sigdirma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("simgeli");
        QTest::newRow("fits from the start") << "Kaydet" << 200 << false;
        QTest::newRow("slightly too wide") << "Fiyat bekleyenler" << 140 << false;
        QTest::newRow("much too wide: 11 px") << "Alışı silinmiş faturalar ve iadeler" << 90 << false;
        QTest::newRow("with icon") << "Fiyat bekleyenler" << 150 << true;
        QTest::newRow("38 px, never fitted") << "Çok uzun bir metin" << 38 << false;
        QTest::newRow("icon eats the room") << "Uzun metin" << 60 << true;
    }

    void sigdirma()
    {
        QFETCH(QString, metin);
        QFETCH(int, genislik);
        QFETCH(bool, simgeli);
        QPushButton d(metin);
        if (simgeli) {
            d.setIcon(ikon(QStringLiteral("tag"), Qt::black, 16));
            d.setIconSize(QSize(16, 16));
        }
        d.ensurePolished();
        const int ilk = cizilen(d);
        QCOMPARE(ilk, 13);
        goster(d, genislik);
        const int oda = dugme_sigdir::kullanilabilir_genislik(&d);
        const int p = cizilen(d);
        QCOMPARE(d.text(), metin);
        QCOMPARE(d.width(), genislik);
        if (oda <= 0) {
            QCOMPARE(p, ilk);
            QVERIFY(d.styleSheet().isEmpty());
            return;
        }
        QVERIFY(p >= dugme_sigdir::EN_KUCUK_PIKSEL && p <= ilk);
        if (p > dugme_sigdir::EN_KUCUK_PIKSEL)
            QVERIFY(metin_genisligi(d, p) <= oda);
        if (p < ilk)
            QVERIFY(metin_genisligi(d, p + 1) > oda);
        if (p == ilk) {
            // A button that fits gets no sheet at all.
            QVERIFY(d.styleSheet().isEmpty());
            QVERIFY(!d.property("ilkBicem").isValid());
        } else {
            QCOMPARE(d.property("ilkPiksel").toInt(), ilk);
            QCOMPARE(d.property("ilkBicem").toString(), QString());
        }
    }

    void genisleyince_geri_buyur()
    {
        QPushButton d(QStringLiteral("Alışı silinmiş faturalar"));
        goster(d, 120);
        QVERIFY(cizilen(d) < 13);
        goster(d, 400);
        QCOMPARE(cizilen(d), 13);
        // A steady state writes nothing.
        const QString sayfa = d.styleSheet();
        d.resize(401, d.height());
        QCoreApplication::processEvents();
        QCOMPARE(d.styleSheet(), sayfa);
    }

    // A default button is painted bold: the fitter must measure the bold text, or the
    // painted text overruns the button and is cut at both ends.
    void varsayilan_dugme_kalin_olculur()
    {
        QPushButton d(QStringLiteral("İndir ve kur"));
        d.setDefault(true);
        d.ensurePolished();
        QFont duz = d.font();
        const int duz_genislik = QFontMetrics(duz).size(Qt::TextShowMnemonic, d.text()).width();
        // Exactly room for the plain text, not for the bold one.
        goster(d, duz_genislik + 2 * (dugme_sigdir::YATAY_DOLGU + dugme_sigdir::CERCEVE));
        QFont kalin = d.font();
        kalin.setWeight(QFont::DemiBold);
        kalin.setPixelSize(QFontInfo(d.font()).pixelSize());
        QVERIFY(QFontMetrics(kalin).size(Qt::TextShowMnemonic, d.text()).width() <= dugme_sigdir::kullanilabilir_genislik(&d));

        // Room made for the widest text keeps the full size.
        QPushButton g(QStringLiteral("Gönder"));
        g.setDefault(true);
        dugme_sigdir::kalin_metne_yer_ac(&g, {QStringLiteral("Gönder"), QStringLiteral("Gönderiliyor...")});
        goster(g, g.minimumWidth());
        g.setText(QStringLiteral("Gönderiliyor..."));
        QCoreApplication::processEvents();
        QCOMPARE(QFontInfo(g.font()).pixelSize(), 13);
    }

    // The sheet paints the default button in weight 600, and in a dialog an auto-default
    // button becomes the default one while it has the focus. Laid out at its own size hint,
    // which Qt measures in the plain weight, such a button keeps its full size and its text
    // stays whole: the fitter used to shrink it, the hint shrank with it, down to 11 px, and
    // the text was still cut.
    void kalin_dugme_yerlesimde_butun_kalir_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("dialog row, default") << QStringLiteral("varsayilan");
        QTest::newRow("dialog row, focused auto-default") << QStringLiteral("odakli");
        QTest::newRow("message box") << QStringLiteral("mesaj");
    }

    void kalin_dugme_yerlesimde_butun_kalir()
    {
        QFETCH(QString, durum);
        std::unique_ptr<QDialog> pencere;
        QPushButton* bakilan = nullptr;
        if (durum == u"mesaj") {
            auto* m = new QMessageBox(QMessageBox::Information, QStringLiteral("Eksik bilgi"), QStringLiteral("Kalem adı zorunlu."));
            bakilan = m->addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
            m->setDefaultButton(bakilan);
            pencere.reset(m);
        } else {
            pencere = std::make_unique<QDialog>();
            auto* satir = new QHBoxLayout(pencere.get());
            satir->addStretch(1);
            auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), pencere.get());
            auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), pencere.get());
            kaydet->setDefault(true);
            satir->addWidget(vazgec);
            satir->addWidget(kaydet);
            bakilan = durum == u"odakli" ? vazgec : kaydet;
        }
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
        if (durum == u"odakli") {
            bakilan->setFocus();
            QTRY_VERIFY(bakilan->isDefault());
        }
        QTest::qWait(20);
        QCOMPARE(cizilen(*bakilan), 13);
        const auto kesikler = test_destek::kesik_metinler(pencere.get());
        QVERIFY2(kesikler.isEmpty(), qPrintable(test_destek::kesik_raporu(kesikler)));
        // A button of fixed width is still only fitted: its sizes stay the owner's.
        QPushButton sabit(QStringLiteral("Kaydet"), pencere.get());
        sabit.setDefault(true);
        goster(sabit, 60);
        QCOMPARE(sabit.minimumWidth(), 60);
        QCOMPARE(sabit.maximumWidth(), 60);
    }

    // A disabled default button must not look ready to press.
    void devre_disi_varsayilan_dugme_soluk()
    {
        QPushButton d(QStringLiteral("Kaydet"));
        d.setDefault(true);
        d.setEnabled(false);
        d.resize(160, 40);
        const QImage resim = d.grab().toImage();
        const QColor orta = resim.pixelColor(resim.width() / 2, 4);
        QVERIFY2(orta != QColor(tema::MAVI), qPrintable(orta.name()));
        QCOMPARE(orta, QColor(QStringLiteral("#F5F6F8")));
    }

    void kucuk_yazi_degismez()
    {
        QPushButton d(QStringLiteral("Alışı silinmiş faturalar"));
        d.setStyleSheet(QStringLiteral("font-size: 10px;"));
        goster(d, 60);
        QCOMPARE(cizilen(d), 10);
        QCOMPARE(d.styleSheet(), QStringLiteral("font-size: 10px;"));
    }

    void duz_bildirimler_korunur()
    {
        QPushButton d(QStringLiteral("Alışı silinmiş faturalar"));
        d.setStyleSheet(QStringLiteral("color: #b3261e; font-size: 16px"));
        goster(d, 140);
        QVERIFY(cizilen(d) < 16);
        QVERIFY(d.styleSheet().startsWith(QStringLiteral("color: #b3261e; font-size: 16px;")));
        QCOMPARE(d.palette().color(QPalette::ButtonText), QColor(QStringLiteral("#b3261e")));
        goster(d, 500);
        QCOMPARE(cizilen(d), 16);
    }

    void segment_dugmesi_renklerini_korur()
    {
        SegmentSecici s({{QStringLiteral("Bugün"), 1}, {QStringLiteral("Bu hafta ve geçen hafta birlikte"), 2}});
        s.show();
        QPushButton* d = s.dugmeler()[1];
        d->setFixedWidth(120);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(cizilen(*d) < 13);
        QVERIFY(d->styleSheet().contains(QStringLiteral("QPushButton:checked { background: #ffffff; color: #185fa5; }")));
        s.sec(2);
        QCoreApplication::processEvents();
        // The checked look still applies: the pill is white, the text blue.
        const QImage r = d->grab().toImage();
        QCOMPARE(r.pixelColor(r.width() / 2, 3), QColor(QStringLiteral("#ffffff")));
        bool mavi = false;
        for (int x = 0; x < r.width() && !mavi; ++x)
            for (int y = 0; y < r.height() && !mavi; ++y)
                mavi = r.pixelColor(x, y) == QColor(QStringLiteral("#185fa5"));
        QVERIFY(mavi);
    }

    void metin_degisimi_tek_basina_sigdirmaz()
    {
        QPushButton d(QStringLiteral("Tamam"));
        goster(d, 120);
        QCOMPARE(cizilen(d), 13);
        d.setText(QStringLiteral("Alışı silinmiş faturalar"));
        QCoreApplication::processEvents();
        QCOMPARE(cizilen(d), 13);
        d.resize(119, d.height());
        d.setFixedWidth(119);
        QCoreApplication::processEvents();
        QVERIFY(cizilen(d) < 13);
    }

    void arac_dugmesi_sigdirilmaz()
    {
        QToolButton t;
        t.setText(QStringLiteral("Alışı silinmiş faturalar"));
        t.setFixedWidth(50);
        t.show();
        QCoreApplication::processEvents();
        QVERIFY(t.styleSheet().isEmpty());
    }

    // The mended fault: a badge written after the first fit is the button's own sheet now.
    void rozet_dolgusu_kalir()
    {
        tema::yonleri_belirle();
        RozetliDugme d(QStringLiteral("Fiyat bekleyenler listesi"));
        goster(d, 150);
        QVERIFY(cizilen(d) < 13);
        d.rozet_ayarla(100);
        QVERIFY(d.styleSheet().contains(QStringLiteral("padding-right: 26px")));
        d.setFixedWidth(140);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY2(d.styleSheet().contains(QStringLiteral("padding-right: 26px")), qPrintable(d.styleSheet()));
        QVERIFY(cizilen(d) < 13);
        // A new count that keeps the badge leaves the fitted sheet alone.
        const QString sayfa = d.styleSheet();
        d.rozet_ayarla(5);
        QCOMPARE(d.styleSheet(), sayfa);
        // The badge goes: its padding goes too, the fitted size stays.
        d.rozet_ayarla(0);
        QVERIFY(!d.styleSheet().contains(QStringLiteral("padding")));
        QVERIFY(cizilen(d) < 13);
        d.setFixedWidth(600);
        QCoreApplication::processEvents();
        QCOMPARE(cizilen(d), 13);
        QVERIFY(!d.styleSheet().contains(QStringLiteral("padding")));
    }

    void baskasi_bizim_sayfamizdan_yazarsa()
    {
        QPushButton d(QStringLiteral("Alışı silinmiş faturalar"));
        goster(d, 120);
        const int kucuk = cizilen(d);
        QVERIFY(kucuk < 13);
        // The owner appends to the sheet it finds; the fitted size in it is not theirs.
        d.setStyleSheet(d.styleSheet() + QStringLiteral("\ncolor: #2e8b6b;"));
        goster(d, 600);
        QCOMPARE(cizilen(d), 13);
        QVERIFY(d.styleSheet().contains(QStringLiteral("color: #2e8b6b;")));
        QCOMPARE(d.property("ilkBicem").toString().count(QStringLiteral("font-size")), 0);
    }
};

TARVELO_TEST_MAIN(DugmeSigdirTesti)
#include "tst_dugme_sigdir.moc"
