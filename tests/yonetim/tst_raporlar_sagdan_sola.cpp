// The reports page in a right-to-left language with an Arabic fixture dictionary: the tabs,
// headers, prepared cells and summary lines take the translated texts, the strips run from
// the right, and a picture of every tab is kept. Then, with the program's own dictionary, in
// the main window on a 1366 x 768 screen: every tab fits beside the menu. A program of its
// own, because the theme's sides are fixed once per run.

#include "api_client.h"
#include "dil_destek.h"
#include "ekran_denetimi.h"
#include "filtre_cubugu.h"
#include "kabuk/main_window.h"
#include "kabuk/sidebar.h"
#include "olcek.h"
#include "sigma_olcusu.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"
#include "sayfalar/yonetim/reports_page.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include "yazi_yonu.h"

#include <QtTest>

namespace {

// Keys are the program's Turkish texts, values their Arabic ones. Spaces and placeholders belong
// to both sides: the two leading spaces of "  PDF" and marks such as {d1} or {ana_pb} have to
// survive, because the figures are put in their place. A text without an entry stays as it is,
// which sekmeler() relies on when it expects "karma" unchanged in the sales summary.
QJsonObject sozluk()
{
    return QJsonObject{
        {"Cari ekstre", QStringLiteral("كشف حساب")},
        {"Parti analizi", QStringLiteral("تحليل الدفعة")},
        {"Stok hareketleri", QStringLiteral("حركات المخزون")},
        {"Cari mizan", QStringLiteral("ميزان الحسابات")},
        {"Stok özeti", QStringLiteral("ملخص المخزون")},
        {"Satış raporu", QStringLiteral("تقرير المبيعات")},
        {"Alış raporu", QStringLiteral("تقرير المشتريات")},
        {"Tüm tutarlar ana para birimi ({ana_pb}) cinsindendir. Farklı para birimiyle kesilen faturalar, fatura tarihindeki kurla çevrilmiş haliyle "
         "yer alır.",
         QStringLiteral("جميع المبالغ بالعملة الأساسية ({ana_pb}). الفواتير بعملة أخرى محوّلة بسعر يوم الفاتورة.")},
        {"  PDF", QStringLiteral("  PDF")},
        {"  Excel", QStringLiteral("  إكسل")},
        {"  Yenile", QStringLiteral("  تحديث")},
        {"Cari:", QStringLiteral("الحساب:")},
        {"Tedarikçi:", QStringLiteral("المورّد:")},
        {"Parti no:", QStringLiteral("رقم الدفعة:")},
        {"Özet#gorunum", QStringLiteral("مجمل")},
        {"Ayrıntılı", QStringLiteral("مفصّل")},
        {"Filtreler", QStringLiteral("المرشحات")},
        {"Tümü", QStringLiteral("الكل")},
        {"TOPLAM", QStringLiteral("المجموع")},
        {"Tarih", QStringLiteral("التاريخ")},
        {"Tip", QStringLiteral("النوع")},
        {"Fiş no", QStringLiteral("رقم الإيصال")},
        {"Cari", QStringLiteral("الحساب")},
        {"Parti", QStringLiteral("الدفعة")},
        {"Depo", QStringLiteral("المستودع")},
        {"Adet", QStringLiteral("العدد")},
        {"Net kg", QStringLiteral("الصافي كغ")},
        {"Fiyat", QStringLiteral("السعر")},
        {"Tutar", QStringLiteral("المبلغ")},
        {"Kod", QStringLiteral("الرمز")},
        {"Ünvan", QStringLiteral("الاسم")},
        {"Vergi no", QStringLiteral("الرقم الضريبي")},
        {"Borç", QStringLiteral("مدين")},
        {"Alacak", QStringLiteral("دائن")},
        {"Ürün", QStringLiteral("المنتج")},
        {"Kalan kg", QStringLiteral("المتبقي كغ")},
        {"Ödeme tipi", QStringLiteral("طريقة الدفع")},
        {"Satış tipi", QStringLiteral("نوع البيع")},
        {"Matrah", QStringLiteral("الوعاء")},
        {"Vergi", QStringLiteral("الضريبة")},
        {"Mal girişi", QStringLiteral("بضاعة واردة")},
        {"Mal çıkışı", QStringLiteral("بضاعة صادرة")},
        {"Sermaye", QStringLiteral("رأس مال")},
        {"Komisyon", QStringLiteral("عمولة")},
        {"Peşin", QStringLiteral("نقدًا")},
        {"Açık hesap", QStringLiteral("حساب مفتوح")},
        {"Hareketsizleri gizle", QStringLiteral("إخفاء الراكد")},
        {"Bakiyesi sıfırları gösterme", QStringLiteral("إخفاء الأرصدة الصفرية")},
        {"{d1} hareket   ·   Toplam tutar: {d2}", QStringLiteral("{d1} حركة   ·   المبلغ الإجمالي: {d2}")},
        {"Toplam borç: {d1}   Toplam alacak: {d2}   Bakiye: {d3}", QStringLiteral("إجمالي المدين: {d1}   إجمالي الدائن: {d2}   الرصيد: {d3}")},
        {"{d1} ürün   ·   Kalan: {d2} kg", QStringLiteral("{d1} منتج   ·   المتبقي: {d2} كغ")},
        {"Ödeme tipi toplamları —  ", QStringLiteral("مجاميع طرق الدفع —  ")},
        {"Satış tipi toplamları —  ", QStringLiteral("مجاميع أنواع البيع —  ")},
        {"   |   GENEL: {d1}", QStringLiteral("   |   الإجمالي: {d1}")},
        {"Borç: {d1}   Alacak: {d2}   Bakiye: {d3} ({yon})", QStringLiteral("مدين: {d1}   دائن: {d2}   الرصيد: {d3} ({yon})")},
        {"Alacaklı", QStringLiteral("دائن")},
    };
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and that order matters here.
// sekmeler() needs the fixture dictionary that initTestCase() installs, while
// ana_pencerede_sigar() gives that dictionary up for the program's own, so it has to come last.
class RaporlarSagdanSolaTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // The pages take this client by reference, so it has to outlive them; they are locals of the
    // test slots, which end before the test object does.
    std::unique_ptr<ApiClient> api_;

    // Fixed names, so a new run writes over the pictures of the last one. The callers check the
    // result of save(), so a folder that cannot be written fails the test.
    QString goruntu_yolu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // Maps the widget's left edge into the coordinates of ust, which has to be one of its
    // ancestors. Widgets nested in different layouts become comparable that way: in a strip that
    // runs from the right, the larger x stands earlier.
    static int sol_x(QWidget* w, QWidget* ust) { return w->mapTo(ust, QPoint()).x(); }

private slots:
    void initTestCase()
    {
        // The dictionary is in place before the language is switched, and the direction is checked
        // straight after. A failure here stops the run, since the remaining slots would compare
        // left-to-right positions and untranslated texts.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), sozluk()));
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        // Takes this event filter off the application if there is one. The page below is given
        // 1360 x 900, which is taller than the 768 px screen set in main().
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // The reset sets the password used for the login two steps further on, so it has to come
        // first. The amounts and counts expected in sekmeler() are those of this demo data with
        // its trade records.
        QCOMPARE(sunucu_->post(QStringLiteral("/_test/sifirla"), QJsonObject{{"demo", true}, {"ticaret", true}, {"sifre", "1234"}, {"pin", "5678"}}).durum,
                 200);
        api_ = std::make_unique<ApiClient>(sunucu_->adres());
        const QJsonObject k = api_->giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        // The first company of the login reply becomes the active one. The explicit std::optional
        // wraps the object for a member that may also hold no company.
        api_->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
    }

    // Puts back Turkish and the default dictionary folder, the two settings that the slots above
    // changed.
    void cleanupTestCase()
    {
        test_destek::dile_gec(QStringLiteral("tr"));
        ceviri::sozluk_klasorunu_ayarla({});
    }

    // Walks one page through tabs 0 to 6. Each tab is chosen before its labels are read, and most
    // texts are compared right after the switch without waiting, so the page has to load within
    // the index change. The short waits before the pictures let layout and painting settle.
    void sekmeler()
    {
        ReportsPage s(*api_);
        s.resize(1360, 900);
        s.show();
        // The x positions compared below are settled by the layout once the page is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.sekmeler->tabText(6), QStringLiteral("تقرير المشتريات"));
        QCOMPARE(yazi_yonu::sade(s.para_notu->text()), QStringLiteral("جميع المبالغ بالعملة الأساسية (TRY). الفواتير بعملة أخرى محوّلة بسعر يوم الفاتورة."));
        QCOMPARE(yazi_yonu::sade(s.ekstre_tablo->horizontalHeaderItem(5)->text()), QStringLiteral("مدين"));
        // The strip runs from the right: the note first, the buttons after it on the left.
        QVERIFY(sol_x(s.para_notu, &s) > sol_x(s.pdf_butonu, &s));
        QVERIFY(sol_x(s.pdf_butonu, &s) > sol_x(s.excel_butonu, &s));

        // findText() looks for the exact text here, dash and spaces included, and gives -1 when it
        // is missing. Checking that first matters, because setCurrentIndex(-1) would quietly clear
        // the choice.
        const int kaya = s.ekstre_cari_kutusu->findText(QStringLiteral("C00003 — Kaya Gıda Ltd."));
        QVERIFY(kaya >= 0);
        s.ekstre_cari_kutusu->setCurrentIndex(kaya);
        s.ekstre_tip_kutusu->setCurrentIndex(1);
        // The balance is the difference of the two sums: 8.172,62 - 3.800,12 = 4.372,50, written
        // without its last zero. The credit side is larger, so the word in brackets is the one for
        // a creditor.
        QCOMPARE(yazi_yonu::sade(s.ekstre_bakiye_etiketi->text()), QStringLiteral("مدين: 3.800,12   دائن: 8.172,62   الرصيد: 4.372,5 (دائن)"));
        // The last row carries the totals, with its caption in column 4.
        QCOMPARE(yazi_yonu::sade(s.ekstre_tablo->item(s.ekstre_tablo->rowCount() - 1, 4)->text()), QStringLiteral("المجموع"));
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_ekstre_ar.png"))));

        s.sekmeler->setCurrentIndex(1);
        const int parti = s.parti_no_kutusu->findText(QStringLiteral("P-102  ·  Kaya Gıda Ltd."));
        QVERIFY(parti >= 0);
        s.parti_no_kutusu->setCurrentIndex(parti);
        // The batch is waited for, with the event loop running, until the view holds the invoice
        // of the chosen number. Without this the picture could show the view before its data.
        QTRY_COMPARE(s.parti_gorunumu->_veri.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("parti_no")).toString(), QStringLiteral("P-102"));
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_parti_ar.png"))));

        s.sekmeler->setCurrentIndex(2);
        QCOMPARE(yazi_yonu::sade(s.hareket_toplam_etiketi->text()), QStringLiteral("14 حركة   ·   المبلغ الإجمالي: 50.112,5"));
        // Read through the model, which gives the display text of a cell whether or not the table
        // holds an item for it.
        QCOMPARE(yazi_yonu::sade(s.hareket_tablo->model()->index(0, 1).data().toString()), QStringLiteral("بضاعة واردة"));
        // The reload button stands at the line's start, on the right of the summary.
        QVERIFY(sol_x(s.hareket_yenile_butonu, &s) > sol_x(s.hareket_toplam_etiketi, &s));
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_hareket_ar.png"))));

        s.sekmeler->setCurrentIndex(3);
        // Credit is a negative sum here, so the balance is a plain addition: 4.797 + (-26.776,5) =
        // -21.979,5.
        QCOMPARE(yazi_yonu::sade(s.mizan_toplam_etiketi->text()), QStringLiteral("إجمالي المدين: 4.797   إجمالي الدائن: -26.776,5   الرصيد: -21.979,5"));
        QCOMPARE(yazi_yonu::sade(s.mizan_sifir_kutusu->text()), QStringLiteral("إخفاء الأرصدة الصفرية"));
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_mizan_ar.png"))));

        s.sekmeler->setCurrentIndex(4);
        QCOMPARE(yazi_yonu::sade(s.ozet_toplam_etiketi->text()), QStringLiteral("4 منتج   ·   المتبقي: 2.575 كغ"));
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_ozet_ar.png"))));

        s.sekmeler->setCurrentIndex(5);
        // The parts add up to the grand total: 13.597,12 + 5.050 + 0 = 18.647,12. A payment type
        // with a zero sum is still listed.
        QCOMPARE(yazi_yonu::sade(s.satis_toplam_etiketi->text()), QStringLiteral("مجاميع طرق الدفع —  karma: 13.597,12   |   نقدًا: 5.050   |   حساب مفتوح: 0   |   الإجمالي: 18.647,12"));
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_satis_ar.png"))));

        s.sekmeler->setCurrentIndex(6);
        // 22.404 + 11.312 = 33.716.
        QCOMPARE(yazi_yonu::sade(s.alis_toplam_etiketi->text()), QStringLiteral("مجاميع أنواع البيع —  رأس مال: 22.404   |   عمولة: 11.312   |   الإجمالي: 33.716"));
        QCOMPARE(yazi_yonu::sade(s.alis_tablo->model()->index(1, 5).data().toString()), QStringLiteral("عمولة"));
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_alis_ar.png"))));
    }

    // The main window maximised on a 1366 x 768 screen, in the program's own Arabic: the page
    // never reaches beyond the left edge. Its header (PDF, Excel) stays on the screen on every
    // tab; a tab that fits shows everything (the trial balance's summary with its balance, the
    // table's last columns), one wider than the room scrolls within itself from its start.
    void ana_pencerede_sigar()
    {
        // An empty folder name leads back to the program's own dictionary. The language is set
        // again afterwards, so that the texts come from there and no longer from the fixture.
        ceviri::sozluk_klasorunu_ayarla({});
        test_destek::dile_gec(QStringLiteral("ar"));
        test_destek::turlari_gosterilmis_say(*api_);
        MainWindow w(*api_);
        w.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Proves that the window really fills the screen from main(). The checks below would
        // otherwise measure a width nobody asked about.
        QCOMPARE(w.frameGeometry().width(), 1366);
        w.sidebar->sec(QStringLiteral("raporlar.mizan"));
        ReportsPage* s = w.findChild<ReportsPage*>();
        QVERIFY(s);
        QTRY_VERIFY(s->isVisible());
        // A minus sign shows that the loaded sums have arrived. Measuring earlier would test a
        // shorter text than the one that has to fit.
        QTRY_VERIFY(s->mizan_toplam_etiketi->text().contains(QStringLiteral("-")));
        QScrollArea* govde = nullptr;
        // Climbs from the page to the nearest scroll area around it, the one whose viewport is the
        // room the page has.
        for (QWidget* p = s->parentWidget(); p && !govde; p = p->parentWidget())
            govde = qobject_cast<QScrollArea*>(p);
        QVERIFY(govde);
        // Gives a widget's rectangle in window coordinates, so that widgets with different parents
        // can be tested against one viewport.
        const auto alan = [&](QWidget* x) { return QRect(x->mapTo(&w, QPoint()), x->size()); };
        const auto yer = [&](QWidget* x) {
            return QStringLiteral("%1 at %2..%3").arg(QString::fromLatin1(x->metaObject()->className())).arg(alan(x).left()).arg(alan(x).right());
        };
        // Problems are collected instead of failing at the first, so one run names them for all
        // tabs and the pictures are saved before the verdict.
        QStringList sorunlar;
        for (int i = 0; i < s->sekmeler->count(); ++i) {
            s->sekmeler->setCurrentIndex(i);
            QTest::qWait(50);
            const QRect gorunen = alan(govde->viewport());
            const QString sekme = QStringLiteral("tab %1 (%2): ").arg(i).arg(s->sekmeler->tabText(i));
            // The scroll bar's maximum is the number of pixels that do not fit, 0 when the page
            // fits.
            if (govde->horizontalScrollBar()->maximum() > 0)
                sorunlar << sekme + QStringLiteral("the page is %1 px wider than the window").arg(govde->horizontalScrollBar()->maximum());
            for (QWidget* x : {static_cast<QWidget*>(s->pdf_butonu), static_cast<QWidget*>(s->excel_butonu)})
                if (!gorunen.contains(alan(x)))
                    sorunlar << sekme + yer(x);
            // The tab's own content: its start (the right) in view.
            auto* ic = s->sekmeler->currentWidget()->findChild<QScrollArea*>();
            // Equal right edges mean that content wider than its view hangs over on the left
            // alone. Tabs without a scroll area of their own are passed over.
            if (ic && ic->widget() && alan(ic->widget()).right() != alan(ic->viewport()).right())
                sorunlar << sekme + QStringLiteral("content starts at %1, its view at %2").arg(alan(ic->widget()).right()).arg(alan(ic->viewport()).right());
        }
        s->sekmeler->setCurrentIndex(3);
        QTest::qWait(50);
        const QRect gorunen = alan(govde->viewport());
        for (QWidget* x : {static_cast<QWidget*>(s->mizan_toplam_etiketi), static_cast<QWidget*>(s->mizan_tablo)})
            if (!gorunen.contains(alan(x)))
                sorunlar << yer(x);
        if (const QString e = sigma_olcusu::etiket(s->mizan_toplam_etiketi); !e.isEmpty())
            sorunlar << e;
        QVERIFY(w.grab().save(goruntu_yolu(QStringLiteral("raporlar_mizan_ar_1366x768.png"))));
        s->sekmeler->setCurrentIndex(0);
        QTest::qWait(50);
        QVERIFY(w.grab().save(goruntu_yolu(QStringLiteral("raporlar_ekstre_ar_1366x768.png"))));
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
    }
};

// Environment and screen are set before the QApplication exists, because Qt chooses its platform
// and screens while constructing it.
int main(int argc, char** argv)
{
    test_destek::ortami_hazirla();
    test_destek::ekrani_kur(QSize(1366, 768));
    QApplication uygulama(argc, argv);
    // Fixes the resolution used for fonts at 96 dpi, so that widths do not depend on the machine.
    uygulama.setAttribute(Qt::AA_Use96Dpi, true);
    RaporlarSagdanSolaTesti test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_raporlar_sagdan_sola.moc"
