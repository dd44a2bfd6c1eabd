// Pictures of the themed widgets for a reviewer to look at, in the test output folder.
#include "ceviri.h"
#include "dil_destek.h"
#include "ikon.h"
#include "kasiyer/tuslar.h"
#include "notification_panel.h"
#include "tema.h"
#include "test_destek.h"
#include "varlik.h"
#include "widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QVBoxLayout>

// Each test builds a few widgets, hands them to yaz and gets a PNG in the output folder. The
// automatic checks are light: the picture must be saved and must not be one flat colour, while the
// looks are left to the person viewing it. Widgets without a parent are held by a unique_ptr or
// live on the stack, so they are gone before the next test.
class TemaGoruntuleri : public QObject
{
    Q_OBJECT

    // Writes the grab and checks that it shows more than one colour.
    static void yaz(QWidget& w, const QString& ad, int buyutme = 1)
    {
        // The widget has to be on screen before the grab, and the pending events are handled after
        // that, so that late layout and paint work is in the picture.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const QImage r = w.grab().toImage();
        const QString yol = QDir(test_destek::cikti_klasoru()).filePath(ad + QStringLiteral(".png"));
        QVERIFY(r.save(yol));
        // Writes a second, enlarged copy for small details. Fast scaling repeats pixels without
        // smoothing: with a factor of 3 each pixel becomes a 3 by 3 block, and the edges stay
        // sharp.
        if (buyutme > 1)
            QVERIFY(r.scaled(r.size() * buyutme, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .save(QDir(test_destek::cikti_klasoru()).filePath(ad + QStringLiteral("_buyuk.png"))));
        QVERIFY(QFileInfo(yol).size() > 0);
        // The top left pixel is the reference. Every third pixel in both directions is compared
        // with it, and both loops stop at the first difference, so only a picture with no contrast
        // is read to the end.
        const QColor ilk = r.pixelColor(0, 0);
        bool farkli = false;
        for (int y = 0; y < r.height() && !farkli; y += 3)
            for (int x = 0; x < r.width() && !farkli; x += 3)
                farkli = r.pixelColor(x, y) != ilk;
        QVERIFY2(farkli, qPrintable(ad));
    }

    // Puts a widget on a plain background with a 16 pixel margin. The layout makes the new box the
    // parent of ic, and the caller owns the box, so deleting the box frees everything inside.
    static QWidget* kutu(QWidget* ic, const QString& zemin = QStringLiteral("#ffffff"))
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("kutu"));
        // The rule names the box by its object name, so the background applies to it alone and the
        // widgets inside keep the theme's look.
        w->setStyleSheet(QStringLiteral("#kutu { background: %1; }").arg(zemin));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(16, 16, 16, 16);
        l->addWidget(ic);
        return w;
    }

    // A badged button and a badged tool button side by side, in the language now loaded.
    static QWidget* rozetler()
    {
        auto* w = new QWidget;
        auto* l = new QHBoxLayout(w);
        // C() looks the text up while the button is being built, so a test that wants another
        // language has to switch before it calls rozetler.
        auto* d = new RozetliDugme(ikon(QStringLiteral("tag"), QColor(tema::LACIVERT), 16), C("Fiyat bekleyenler"));
        // A three-digit count here and a single digit on the other button show the badge at two
        // different widths.
        d->rozet_ayarla(100);
        auto* z = new RozetliAracDugmesi;
        z->setIcon(ikon(QStringLiteral("bell"), QColor(tema::LACIVERT), 22));
        z->setIconSize(QSize(22, 22));
        z->setFixedSize(44, 40);
        z->rozet_ayarla(7);
        l->addWidget(d);
        l->addWidget(z);
        return kutu(w);
    }

private slots:
    void initTestCase()
    {
        // Holds the one phrase that rozetler translates, so the right-to-left picture shows Arabic
        // text on the button.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"),
                                        QJsonObject{{"_surum", "0.4.42"}, {"Fiyat bekleyenler", QStringLiteral("بانتظار السعر")}}));
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
    }

    // Qt Test calls this after every test, also after a failed one, so a switch to Arabic cannot
    // leak into the next picture.
    void cleanup() { test_destek::dile_gec(QStringLiteral("tr")); }

    void rozet_soldan_saga()
    {
        std::unique_ptr<QWidget> k(rozetler());
        yaz(*k, QStringLiteral("rozet_ltr"), 3);
    }

    void rozet_sagdan_sola()
    {
        // Must come before rozetler, which takes its text from the language loaded at that time.
        test_destek::dile_gec(QStringLiteral("ar"));
        std::unique_ptr<QWidget> k(rozetler());
        yaz(*k, QStringLiteral("rozet_rtl"), 3);
    }

    void segment_ve_katlanir()
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        auto* s = new SegmentSecici({{QStringLiteral("Kapalı"), 0}, {QStringLiteral("5 dk"), 5}, {QStringLiteral("15 dk"), 15}});
        // Chooses by value, not by position: 5 is the value of "5 dk", the second entry, and the
        // list has only three.
        s->sec(5);
        l->addWidget(s, 0, Qt::AlignLeft);
        auto* kapali = new KatlanirBolum(QStringLiteral("Tanımlı listeler"));
        kapali->sayi_yaz(3);
        l->addWidget(kapali);
        auto* acik = new KatlanirBolum(QStringLiteral("Ödeme tipleri"), nullptr, true);
        // The content goes into a layout on icerik, the section's inner widget, and not on the
        // section itself.
        auto* il = new QVBoxLayout(acik->icerik);
        il->addWidget(new QLabel(QStringLiteral("Nakit, Kredi kartı, Havale")));
        l->addWidget(acik);
        std::unique_ptr<QWidget> k(kutu(w));
        // Sized before yaz shows it, so the sections are drawn at a fixed width and not at their
        // smallest fit.
        k->resize(420, 200);
        yaz(*k, QStringLiteral("segment_katlanir"));
    }

    void katlanir_sagdan_sola()
    {
        // Only the direction matters here: the title is passed in as plain Turkish text and the
        // test dictionary has no entry for it.
        test_destek::dile_gec(QStringLiteral("ar"));
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        auto* kapali = new KatlanirBolum(QStringLiteral("Tanımlı listeler"));
        kapali->sayi_yaz(3);
        l->addWidget(kapali);
        std::unique_ptr<QWidget> k(kutu(w));
        k->resize(420, 80);
        yaz(*k, QStringLiteral("katlanir_rtl"));
    }

    void bildirim_paneli()
    {
        BildirimPaneli p;
        // One entry for each of three values of "onem", so the picture shows them side by side.
        p.doldur(QList<QJsonObject>{
            {{"baslik", "3 satış fiyatsız kaydedildi"}, {"ozet", "Fiyat girilmeyen satışların fiyatlarını girin."}, {"onem", "uyari"}},
            {{"baslik", "Alışı silinmiş satış"}, {"ozet", "Seri no S-000123 partisi silinmiş bir alışa bağlı."}, {"onem", "acil"}},
            {{"baslik", "Güncelleme hazır"}, {"ozet", "0.4.43 sürümü indirilebilir."}, {"onem", "bilgi"}},
        });
        yaz(p, QStringLiteral("bildirim_paneli"));
        p.close();
        BildirimPaneli bos;
        // An empty list must still draw something visible, because yaz rejects a picture in a
        // single colour.
        bos.doldur(QList<QJsonObject>{});
        yaz(bos, QStringLiteral("bildirim_paneli_bos"));
    }

    void sayi_girisi()
    {
        SayiGirisPenceresi p(QStringLiteral("Tahsil edilen tutar"), QStringLiteral("20.000,15"), true, QStringLiteral("TL"));
        yaz(p, QStringLiteral("sayi_girisi"));
        // Showing the window must not reformat the starting text: the dot for thousands, the comma
        // and both decimals stay as given.
        QCOMPARE(p.gosterim(), QStringLiteral("20.000,15"));
    }

    void kilit_tus_takimi()
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        auto* pin = new PinGosterge;
        // Two digits entered, so filled and empty places can be compared in one picture.
        pin->ayarla(2);
        l->addWidget(pin, 0, Qt::AlignHCenter);
        l->addWidget(new SayiTusTakimi(nullptr, 96, 12, true), 0, Qt::AlignHCenter);
        auto* sira = new QHBoxLayout;
        sira->addWidget(tuslar::simge_dugmesi(QStringLiteral("lock"), QStringLiteral("Kilitle")));
        sira->addWidget(tuslar::simge_dugmesi(QStringLiteral("gear"), QStringLiteral("Ayarlar")));
        sira->addWidget(tuslar::buyuk_dugme(QStringLiteral("Giriş"), QStringLiteral("#ffffff"), tuslar::YESIL));
        l->addLayout(sira);
        // The keypad stands on the dark background passed here, not on the default white of kutu.
        std::unique_ptr<QWidget> k(kutu(w, tuslar::LACIVERT));
        yaz(*k, QStringLiteral("kilit_tus_takimi"));
    }

    void ekran_klavyesi_data()
    {
        // The code picks the keyboard's language and also ends the file name, so the two rows do
        // not overwrite each other's picture.
        QTest::addColumn<QString>("kod");
        QTest::newRow("tr") << "tr";
        QTest::newRow("bg") << "bg";
    }

    void ekran_klavyesi()
    {
        QFETCH(QString, kod);
        EkranKlavyesi k(QStringLiteral("Müşteri adı"), QStringLiteral("ŞAHİN"));
        // The language is set after construction and before yaz, so the grab shows the keys for
        // that language.
        k.dili_ayarla(kod);
        yaz(k, QStringLiteral("ekran_klavyesi_") + kod);
    }

    void temali_girdiler()
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        auto* s1 = new QHBoxLayout;
        auto* kaydet = new QPushButton(ikon(QStringLiteral("floppy-disk"), Qt::white, 16), QStringLiteral("Kaydet"));
        // Makes this the default button, to be seen next to a plain and a disabled one.
        kaydet->setDefault(true);
        s1->addWidget(kaydet);
        s1->addWidget(new QPushButton(QStringLiteral("Vazgeç")));
        auto* kapali = new QPushButton(QStringLiteral("Kapalı"));
        kapali->setEnabled(false);
        s1->addWidget(kapali);
        auto* dar = new QPushButton(QStringLiteral("Alışı silinmiş faturalar"));
        // A long label in a fixed width of 175 pixels shows whether the button's padding leaves
        // enough room for the text.
        dar->setFixedWidth(175);
        s1->addWidget(dar);
        auto* simge = new QPushButton(ikon(QStringLiteral("magnifying-glass"), QColor(tema::LACIVERT), 18), QString());
        simge->setFixedSize(40, 40);
        // In a 40 by 40 button the normal side padding would leave hardly any room for the 18
        // pixel icon, so the button is marked as an icon button.
        tema::ikon_dugmesi(simge);
        s1->addWidget(simge);
        l->addLayout(s1);
        auto* s2 = new QHBoxLayout;
        auto* cb = new QComboBox;
        cb->addItems({QStringLiteral("Nakit"), QStringLiteral("Kredi kartı")});
        s2->addWidget(cb);
        auto* sb = new QSpinBox;
        sb->setValue(12);
        s2->addWidget(sb);
        auto* pasif = new QComboBox;
        pasif->addItem(QStringLiteral("Kapalı"));
        pasif->setEnabled(false);
        s2->addWidget(pasif);
        auto* le = new QLineEdit;
        le->setPlaceholderText(QStringLiteral("Ara..."));
        s2->addWidget(le);
        auto* ch = new QCheckBox(QStringLiteral("Aktif"));
        ch->setChecked(true);
        s2->addWidget(ch);
        auto* r = new QRadioButton(QStringLiteral("Sermaye"));
        r->setChecked(true);
        s2->addWidget(r);
        l->addLayout(s2);
        auto* s3 = new QHBoxLayout;
        // Twelve language codes, each of which must have a flag. A missing one stops the test, and
        // the message gives its code.
        for (const QString& k : {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("bg"), QStringLiteral("bs"),
                                 QStringLiteral("hr"), QStringLiteral("sr"), QStringLiteral("mk"), QStringLiteral("sq"),
                                 QStringLiteral("ro"), QStringLiteral("pl"), QStringLiteral("de"), QStringLiteral("ar")}) {
            const QIcon b = varlik::bayrak(k);
            QVERIFY2(!b.isNull(), qPrintable(k));
            auto* e = new QLabel;
            e->setPixmap(b.pixmap(QSize(32, 24)));
            e->setToolTip(k);
            s3->addWidget(e);
        }
        // An unknown code must give a null icon and not some default flag, otherwise the check in
        // the loop above would prove nothing.
        QVERIFY(varlik::bayrak(QStringLiteral("zz")).isNull());
        auto* amblem = new QLabel;
        amblem->setPixmap(QIcon(varlik::yol(varlik::AMBLEM_DOSYASI)).pixmap(48, 48));
        s3->addWidget(amblem);
        auto* program = new QLabel;
        program->setPixmap(tema::uygulama_ikonu().pixmap(32, 32));
        s3->addWidget(program);
        l->addLayout(s3);
        std::unique_ptr<QWidget> k(kutu(w));
        // Saved at normal size and at double size, since flags of 32 by 24 pixels are hard to
        // judge otherwise.
        yaz(*k, QStringLiteral("temali_girdiler"), 2);
    }
};

TARVELO_TEST_MAIN(TemaGoruntuleri)
#include "tst_tema_goruntuleri.moc"
