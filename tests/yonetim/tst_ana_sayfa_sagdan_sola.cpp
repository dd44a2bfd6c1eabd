// The home tabs in a right-to-left language with an Arabic fixture dictionary: the overview
// (both chart modes), the calendar and the notebook take the translated texts, the first
// card and the list column stand on the right, and pictures of each are kept. A program of
// its own, because the theme's sides are fixed once per run.

#include "api_client.h"
#include "dil_destek.h"
#include "grafik_denetimi.h"
#include "kabuk/sidebar.h"
#include "olcek.h"
#include "sayfalar/yonetim/calendar_page.h"
#include "sayfalar/yonetim/dashboard_page.h"
#include "sayfalar/yonetim/notebook_page.h"
#include "sayfalar/yonetim/ozet_kart.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include "yazi_yonu.h"

#include <QtTest>

namespace {

// The keys are the Turkish source texts exactly as the pages show them, leading blanks, line
// breaks and placeholders included. Placeholders must stay in the Arabic values: the chart title's
// {birim} is filled with the translation of "Kilo", which gives "المخزون المتبقي حسب المنتج
// (كيلو)". The tests repeat many of these values as literals, so a wording changed here has to be
// changed there too.
QJsonObject sozluk()
{
    return QJsonObject{
        {"Kalan stok (güncel)", QStringLiteral("المخزون المتبقي (حالي)")},
        {"Açık parti (güncel)", QStringLiteral("الدفعات المفتوحة (حالي)")},
        {"Gelen", QStringLiteral("الوارد")},
        {"Satılan", QStringLiteral("المباع")},
        {"Son 7 gün", QStringLiteral("آخر 7 أيام")},
        {"Son 30 gün", QStringLiteral("آخر 30 يومًا")},
        {"Son 45 gün", QStringLiteral("آخر 45 يومًا")},
        {"Son 90 gün", QStringLiteral("آخر 90 يومًا")},
        {"Tüm dönem", QStringLiteral("كل الفترة")},
        {"Kalan stok", QStringLiteral("المخزون المتبقي")},
        {"Haftalık akış", QStringLiteral("التدفق الأسبوعي")},
        {"En çok 12", QStringLiteral("أعلى 12")},
        {"Tümü", QStringLiteral("الكل")},
        {"Kilo", QStringLiteral("كيلو")},
        {"Adet", QStringLiteral("قطعة")},
        {"kg", QStringLiteral("كغ")},
        {"{d1} adet", QStringLiteral("{d1} قطعة")},
        {"  ·  {d1} kg", QStringLiteral("  ·  {d1} كغ")},
        {"  ·  {koli} adet", QStringLiteral("  ·  {koli} قطعة")},
        {"Ayrıntı için bir çubuğun üzerine gelin", QStringLiteral("مرّر المؤشر فوق عمود لعرض التفاصيل")},
        {"Ürün bazında kalan stok ({birim})", QStringLiteral("المخزون المتبقي حسب المنتج ({birim})")},
        {"Haftalık alış / satış akışı (net tutar)", QStringLiteral("تدفق المشتريات والمبيعات الأسبوعي (صافي المبلغ)")},
        {"Alış", QStringLiteral("شراء")},
        {"Satış", QStringLiteral("بيع")},
        {"Bu hafta", QStringLiteral("هذا الأسبوع")},
        {"  Bugün", QStringLiteral("  اليوم")},
        {"  Bu güne not ekle", QStringLiteral("  أضف ملاحظة لهذا اليوم")},
        {"Bu güne ait kayıt yok.", QStringLiteral("لا توجد سجلات لهذا اليوم.")},
        {"⏰ Hatırlatma: {baslik}\n{d1}", QStringLiteral("⏰ تذكير: {baslik}\n{d1}")},
        {"(başlıksız)", QStringLiteral("(بلا عنوان)")},
        {"Seçili notu sil", QStringLiteral("احذف الملاحظة المحددة")},
        {"Soldan bir not seçin...", QStringLiteral("اختر ملاحظة من القائمة...")},
        {"Yeni not:", QStringLiteral("ملاحظة جديدة:")},
        {"Tarih:", QStringLiteral("التاريخ:")},
        {"Başlık:", QStringLiteral("العنوان:")},
        {"Hatırlat:", QStringLiteral("تذكير:")},
        {"Yok", QStringLiteral("لا يوجد")},
        {"Not içeriği...", QStringLiteral("محتوى الملاحظة...")},
        {"Notu kaydet", QStringLiteral("احفظ الملاحظة")},
        {"\n\nHatırlatma: {d1}", QStringLiteral("\n\nتذكير: {d1}")},
    };
}

// The form in which the seed takes its dates and in which the notebook prints a reminder: 5 March
// 2026 becomes "2026-03-05".
QString gun(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Runs the three home tabs against one server and one session, both set up in initTestCase and
// shared by the tests. The tests build their own page and just read the seeded data, so the counts
// they expect hold in whatever order they run. A test that adds or deletes a note would upset the
// counts in takvim and defter.
class AnaSayfaSagdanSolaTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // Declared after sunucu_, so it is destroyed first, while the server object it talks to still
    // exists.
    std::unique_ptr<ApiClient> api_;

    QString goruntu_yolu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

private slots:
    void initTestCase()
    {
        // The dictionary has to be in place before the switch to "ar", and both before the first
        // page is built. The two checks after it stop the run early if the program did not turn
        // right to left, where later failures would be harder to read.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), sozluk()));
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        QCOMPARE(tema::BAS(), QStringLiteral("right"));
        // A filter on the application object sees the events of the widgets before they do. This
        // one is taken off so that the pages keep the fixed sizes the tests give them.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);

        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // The password set here is the one the login below uses, so the two have to change
        // together.
        QCOMPARE(sunucu_->post(QStringLiteral("/_test/sifirla"), QJsonObject{{"demo", true}, {"ticaret", true}, {"sifre", "1234"}, {"pin", "5678"}}).durum,
                 200);
        api_ = std::make_unique<ApiClient>(sunucu_->adres());
        // The pages work for the client's active company, so it is set before a page is built. The
        // demo login brings its companies along, and the first one is taken.
        const QJsonObject k = api_->giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        const QJsonObject sirket = k.value(QStringLiteral("sirketler")).toArray().first().toObject();
        api_->aktif_sirket = std::optional<QJsonObject>(sirket);
        // The dates hang on today because the calendar opens on the current day. The notes lie
        // today, two days back and five days ahead, and the one two days back also has a reminder
        // for today. So today's panel holds two entries while the notebook lists three.
        const QDate bugun = QDate::currentDate();
        const QString s = sirket.value(QStringLiteral("id")).toString();
        const test_destek::HttpYaniti r = sunucu_->post(QStringLiteral("/_test/tohum"), QJsonObject{{"notlar", QJsonArray{
            QJsonObject{{"company_id", s}, {"tarih", gun(bugun)}, {"baslik", QStringLiteral("تسليم الصباح")},
                        {"icerik", QStringLiteral("أربعون صندوق طماطم إلى سوق الفواكه.")}},
            QJsonObject{{"company_id", s}, {"tarih", gun(bugun.addDays(-2))}, {"icerik", QStringLiteral("الاتصال بفني الميزان.")},
                        {"hatirlatma_tarihi", gun(bugun)}},
            QJsonObject{{"company_id", s}, {"tarih", gun(bugun.addDays(5))}, {"baslik", QStringLiteral("الجرد")},
                        {"icerik", QStringLiteral("جرد المستودع في نهاية الشهر.")}}}}});
        // The seed answers 201 when the rows were created; the reply body is printed otherwise,
        // since it is the one hint at which row was refused.
        QVERIFY2(r.durum == 201, r.govde.constData());
    }

    void cleanupTestCase()
    {
        // Turkish goes back in before the dictionary folder is reset, the reverse of the order in
        // initTestCase.
        test_destek::dile_gec(QStringLiteral("tr"));
        ceviri::sozluk_klasorunu_ayarla({});
    }

    // Checks the overview in stock mode, then switches the same page to the weekly mode. Label
    // texts go through yazi_yonu::sade before they are compared, so the expected strings are the
    // plain dictionary values.
    void genel_bakis()
    {
        DashboardPage s(*api_);
        s.resize(1280, 800);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(yazi_yonu::sade(s.kart_toplam->baslik_etiketi->text()), QStringLiteral("المخزون المتبقي (حالي)"));
        // The unit is translated but the number keeps its Turkish form: the dot groups thousands,
        // so this is two thousand five hundred and seventy-five kilos.
        QCOMPARE(yazi_yonu::sade(s.kart_toplam->deger_etiketi->text()), QStringLiteral("2.575 كغ"));
        QCOMPARE(yazi_yonu::sade(s.kart_toplam->ikinci_etiket->text()), QStringLiteral("200 قطعة"));
        QCOMPARE(yazi_yonu::sade(s.grafik->title()), QStringLiteral("المخزون المتبقي حسب المنتج (كيلو)"));
        QCOMPARE(yazi_yonu::sade(s._deger_etiketleri.last().oge->text()), QStringLiteral("1.050 كغ"));
        // The first card stands at the line's start, on the right.
        QVERIFY(s.kart_toplam->mapTo(&s, QPoint()).x() > s.kart_satilan->mapTo(&s, QPoint()).x());
        QTest::qWait(900);   // the bars grow for 700 ms
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("genel_bakis_stok_ar.png"))));

        // Button 1 is the weekly flow; button 0 is the stock chart the page opens with.
        QTest::mouseClick(s.mod_secici->dugmeler().at(1), Qt::LeftButton);
        QCOMPARE(yazi_yonu::sade(s.grafik->title()), QStringLiteral("تدفق المشتريات والمبيعات الأسبوعي (صافي المبلغ)"));
        QCOMPARE(s._hafta_serisi->barSets().at(0)->label(), QStringLiteral("شراء"));
        // The switch starts the bars growing anew, so the second picture needs its own wait.
        QTest::qWait(900);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("genel_bakis_hafta_ar.png"))));
    }

    // The weekly chart right to left at the back office's screen sizes (the page beside the
    // widest menu), with alike purchases and sales: every axis label whole, no value label
    // over another one or outside the chart.
    void haftalik_etiketler_okunur_data()
    {
        // The row names end up in the picture's file name, so they must stay valid there. The page
        // gets what is left of the screen beside the menu and below 120 pixels of height: 768
        // leaves 648 and 1080 leaves 960.
        QTest::addColumn<QSize>("boyut");
        QTest::newRow("1366x768") << QSize(1366 - AZAMI_GENISLIK, 768 - 120);
        QTest::newRow("1920x1080") << QSize(1920 - AZAMI_GENISLIK, 1080 - 120);
    }
    void haftalik_etiketler_okunur()
    {
        QFETCH(QSize, boyut);
        DashboardPage s(*api_);
        s.resize(boyut);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // The figures are put in after the show and before the click, because the click makes the
        // page draw the weekly chart from _hafta_veri. Set any later, the chart would show the
        // demo's own weeks.
        s._hafta_veri = grafik_denetimi::yakin_haftalar(QDate::currentDate());
        QTest::mouseClick(s.mod_secici->dugmeler().at(1), Qt::LeftButton);
        QTest::qWait(900);   // the bars grow for 700 ms
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("genel_bakis_hafta_ar_%1.png").arg(QTest::currentDataTag()))));
        // The last category is the current week, which carries the translated word and not a date.
        QCOMPARE(s._kategoriler.last(), QStringLiteral("هذا الأسبوع"));
        // The checker returns one text per problem found, so an empty list is a pass and the
        // joined list tells what overlaps or is cut.
        const QStringList sorunlar = grafik_denetimi::sorunlar(s);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("\n"))));
    }

    void takvim()
    {
        CalendarPage s(*api_);
        s.resize(1100, 640);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(yazi_yonu::sade(s.bugun_butonu->text()), QStringLiteral("  اليوم"));
        // Today's titled note and the reminder of the note from two days ago; the note five days
        // ahead must not appear.
        QCOMPARE(s.gun_listesi->count(), 2);
        // The reminder follows the day's own note. Its template takes {baslik} and {d1}: the note
        // has no title, so the first becomes the translated "(başlıksız)" and the second is the
        // note's text.
        QCOMPARE(yazi_yonu::sade(s.gun_listesi->item(1)->text()), QStringLiteral("⏰ تذكير: (بلا عنوان)\nالاتصال بفني الميزان."));
        // The day panel is on the left of the calendar.
        QVERIFY(s.gun_listesi->mapTo(&s, QPoint()).x() < s.takvim->mapTo(&s, QPoint()).x());
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("takvim_ar.png"))));
    }

    void defter()
    {
        NotebookPage s(*api_);
        s.resize(1100, 640);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // A new note starts without a reminder, which the field shows as the translated "Yok".
        QCOMPARE(yazi_yonu::sade(s.hatirlatma_alani->text()), QStringLiteral("لا يوجد"));
        QCOMPARE(s.liste->count(), 3);
        // Row 2 must be the note from two days ago, the one seeded note with a reminder. The check
        // below therefore also relies on the list putting the oldest date last.
        s.liste->setCurrentRow(2);
        QVERIFY(yazi_yonu::sade(s.icerik_goruntule->toPlainText()).endsWith(QStringLiteral("\n\nتذكير: ") + gun(QDate::currentDate())));
        // The list column stands on the right.
        QVERIFY(s.liste->mapTo(&s, QPoint()).x() > s.icerik_goruntule->mapTo(&s, QPoint()).x());
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("defter_ar.png"))));
    }
};

TARVELO_TEST_MAIN(AnaSayfaSagdanSolaTesti)
#include "tst_ana_sayfa_sagdan_sola.moc"
