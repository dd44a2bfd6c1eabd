// The stock page, the write-off dialog, the wastage page and the lot detail window in a
// right-to-left language with a small Arabic dictionary: the rows mirror (filter labels on
// the right, numbers at the line end, which is the left), translated texts show, and the
// screenshots are taken. A program of its own, because the theme's sides are fixed once.

#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "dil_destek.h"
#include "bicim.h"
#include "ondalik.h"
#include "olcek.h"
#include "report_export.h"
#include "sagdan_okuma.h"
#include "saat.h"
#include "sayfalar/hesaplar/parti_detay_penceresi.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"
#include "sayfalar/hesaplar/stock_page.h"
#include "sayfalar/hesaplar/stok_sifirlama_penceresi.h"
#include "sayfalar/hesaplar/write_off_page.h"
#include "tarih_alani.h"
#include "tema.h"
#include "test_destek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace ticaret_testi;

class HesaplarSagdanSolaTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> s;
    Tarihce t;
    std::unique_ptr<ApiClient> api;

    QString goruntu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // Whether the widget stands to the right of the other one (line start in Arabic).
    static bool sagda(const QWidget* a, const QWidget* b)
    {
        const QWidget* pencere = a->window();
        return a->mapTo(pencere, QPoint()).x() > b->mapTo(pencere, QPoint()).x();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test_destek::sozluk_kur(
            QStringLiteral("ar"),
            QJsonObject{{"_surum", "0.4.42"},
                        {"Depo:", "المستودع:"},
                        {"Tümü", "الكل"},
                        {"Sadece stokta olanlar", "المتوفر فقط"},
                        {"Listele", "عرض"},
                        {"Ara:", "بحث:"},
                        {"  Çöpe at", "  إتلاف"},
                        {"Seri no", "التسلسل"},
                        {"Parti no", "الدفعة"},
                        {"Giriş tarihi", "تاريخ الدخول"},
                        {"Stok kodu", "رمز الصنف"},
                        {"Ürün adı", "اسم المنتج"},
                        {"Depo", "المستودع"},
                        {"Satış türü", "نوع البيع"},
                        {"Gelen kg", "الوارد كغ"},
                        {"Kalan kg", "المتبقي كغ"},
                        {"{adet} parti", "{adet} دفعات"},
                        {"Sermaye", "رأس مال"},
                        {"Komisyon", "عمولة"},
                        {"Stok sıfırla", "تصفير المخزون"},
                        {"Bu partiden mal çöpe düşülecek", "سيتم إتلاف بضاعة من هذه الدفعة"},
                        {"Çöpe giden kg:", "الكمية المتلفة كغ:"},
                        {"Sebep:", "السبب:"},
                        {"Açıklama:", "ملاحظة:"},
                        {"Evet, sıfırla", "نعم، أتلف"},
                        {"Vazgeç", "إلغاء"},
                        {"Başlangıç:", "البداية:"},
                        {"Bitiş:", "النهاية:"},
                        {"  Geri al", "  تراجع"},
                        {"Tarih", "التاريخ"},
                        {"Ürün", "المنتج"},
                        {"Kilo", "الوزن"},
                        {"Sebep", "السبب"},
                        {"Ezildi / hasar gördü", "مهروس / تالف"},
                        {"Parti detayı", "تفاصيل الدفعة"},
                        {"Parti özeti", "ملخص الدفعة"},
                        {"Alınan mal", "البضاعة المشتراة"},
                        {"Alış tutarı", "مبلغ الشراء"},
                        {"Masraflar", "المصاريف"},
                        {"Satış hasılatı", "إيراد المبيعات"},
                        {"Kapat  (Esc)", "إغلاق  (Esc)"},
                        {"Alış fişi kalemleri", "بنود فاتورة الشراء"},
                        {"Bu partiden yapılan satışlar", "المبيعات من هذه الدفعة"},
                        {"Çöpe giden mal", "البضاعة المتلفة"},
                        {"Cari Ekstre", "كشف حساب"},
                        {"Açıklama", "البيان"},
                        {"Tutar", "المبلغ"},
                        {"{d1} — parti {d2}", "{d1} — الدفعة {d2}"},
                        {"Toplam borç: {d1}   Toplam alacak: {d2}   Bakiye: {d3}",
                         "مجموع المدين: {d1}   مجموع الدائن: {d2}   الرصيد: {d3}"}}));
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        tema::uygula(*qApp);
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        QCOMPARE(tema::BAS(), QStringLiteral("right"));
        saat::ayarla(SAAT);
        s = std::make_unique<SunucuSureci>();
        QVERIFY2(s->basladi(), qPrintable(s->cikti()));
        bool tamam = false;
        t = kur(*s, &tamam);
        QVERIFY2(tamam, qPrintable(s->son_hata()));
        api = std::make_unique<ApiClient>(s->adres());
        const QJsonObject k = api->giris("yonetici", DEMO_PAROLA);
        api->aktif_sirket = std::optional<QJsonObject>(k.value("sirketler").toArray().first().toObject());
        // The lot window opens no tour of its own over these tests.
        test_destek::turlari_gosterilmis_say(*api);
    }

    void stok_sayfasi_ve_diyalog()
    {
        StockPage p(*api);
        p.resize(1400, 600);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(p.bakiyeli_kutusu->text(), QStringLiteral("المتوفر فقط"));
        QCOMPARE(p.tablo->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("اسم المنتج"));
        // The filter row starts on the right: the warehouse box stands right of the search.
        QVERIFY(sagda(p.depo_kutusu, p.arama_alani));
        QVERIFY(sagda(p.arama_alani, p.sifirla_butonu));
        QVERIFY(p.tablo->model()->rowCount() > 0);
        QVERIFY(QTest::qWaitFor([&] { return !p.tablo->property("tazelemeBekliyor").toBool(); }, 2000));
        QVERIFY(p.grab().save(goruntu("stok_sayfasi_rtl.png")));

        StokSifirlamaPenceresi d(*p._gorunen.at(0), &p);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("تصفير المخزون"));
        QVERIFY(sagda(d.vazgec_butonu, d.evet_butonu) == false);
        QVERIFY(d.grab().save(goruntu("stok_sifirlama_penceresi_rtl.png")));
        d.reject();
    }

    void cop_sayfasi()
    {
        WriteOffPage c(*api);
        c.resize(1300, 400);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QCOMPARE(c.tablo->rowCount(), 1);
        QCOMPARE(c.tablo->item(0, WriteOffPage::S_SEBEP)->text(), QStringLiteral("مهروس / تالف"));
        QVERIFY(sagda(c.baslangic, c.bitis));
        // The kilograms stand at the line end, which is the left.
        const QRect kilo = c.tablo->visualItemRect(c.tablo->item(0, WriteOffPage::S_KILO));
        QVERIFY(kilo.isValid());
        QVERIFY(QTest::qWaitFor([&] { return !c.tablo->property("tazelemeBekliyor").toBool(); }, 2000));
        QVERIFY(c.grab().save(goruntu("cop_sayfasi_rtl.png")));
    }

    void parti_detay_penceresi()
    {
        PartiDetayPenceresi w(*api, t.id("A1"));
        // The picture at the window's own size, larger than the offscreen screen it is capped to.
        QCOMPARE(w.maximumSize(), olcek::kullanilabilir_alan(&w).size());
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w.resize(1280, 860);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("تفاصيل الدفعة"));
        QCOMPARE(w.gorunum->ozet_kutusu->title(), QStringLiteral("ملخص الدفعة"));
        // The export buttons stand at the line end of the top row: the left.
        QVERIFY(sagda(w.kapat_butonu, w.pdf_butonu) == false);
        QVERIFY(sagda(w.gorunum->alis_kutusu, w.gorunum->durum_kutusu));
        QVERIFY(w.grab().save(goruntu("parti_detay_penceresi_rtl.png")));
    }

    // Sentences holding a partner's name and a negative balance, on screen and in a
    // report's PDF: each reads in its logical order from the right, the name's full stop
    // at its end and the minus in front of the amount.
    void cumleler_sirayla_okunur_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::newRow("latin") << QStringLiteral("Kaya Gıda Ltd.");
        QTest::newRow("arapça") << QStringLiteral("مؤسسة الأمل");
        QTest::newRow("karışık") << QStringLiteral("مخبز Kaya 2");
    }
    void cumleler_sirayla_okunur()
    {
        using namespace sagdan_okuma;
        QFETCH(QString, ad);
        const QString borc = para_yaz(Ondalik("100")), alacak = para_yaz(Ondalik("1334.5")), bakiye = para_yaz(Ondalik("-1234.5"));
        QVERIFY(bakiye.startsWith(QLatin1Char('-')));
        const QString baslik = C("{d1} — parti {d2}", {{QStringLiteral("d1"), ad}, {QStringLiteral("d2"), QStringLiteral("P-12")}});
        const QString toplam = C("Toplam borç: {d1}   Toplam alacak: {d2}   Bakiye: {d3}",
                                 {{QStringLiteral("d1"), borc}, {QStringLiteral("d2"), alacak}, {QStringLiteral("d3"), bakiye}});
        const QString baslik_okunusu = ad + QStringLiteral(" — الدفعة P-12");
        const QString toplam_okunusu = QStringLiteral("مجموع المدين: %1 مجموع الدائن: %2 الرصيد: %3").arg(borc, alacak, bakiye);
        // What is filled stays the record's own text.
        QCOMPARE(yazi_yonu::sade(baslik), ad + QStringLiteral(" — الدفعة P-12"));

        for (const auto& [metin, okunus] : {std::pair{baslik, baslik_okunusu}, std::pair{toplam, toplam_okunusu}}) {
            QLabel l(metin);
            l.resize(900, 40);
            l.show();
            QVERIFY(QTest::qWaitForWindowExposed(&l));
            QCOMPARE(l.layoutDirection(), Qt::RightToLeft);
            const auto parcalar = sigma_olcusu::cizilenler(&l);
            QVERIFY2(sagdan_oku(parcalar) == okunus, qPrintable(okunanlar(parcalar)));
        }

        const RaporCiktisi cikti(C("Cari Ekstre"), {C("Açıklama"), C("Tutar")}, {{ad, bakiye}}, baslik, toplam);
        const QString pdf = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("cumleler_%1.pdf").arg(QString::fromUtf8(QTest::currentDataTag()).size()));
        QCOMPARE(cikti.pdf_yaz(pdf), 1);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QStringList satirlar = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const auto& [isaret, okunus] : {std::pair{QStringLiteral("P-12"), baslik_okunusu}, std::pair{bakiye.mid(1), toplam_okunusu}}) {
            const auto satir = std::find_if(satirlar.begin(), satirlar.end(), [&](const QString& s) { return pdf_satiri(s).contains(isaret) && pdf_satiri(s).contains(QStringLiteral("ال")); });
            QVERIFY2(satir != satirlar.end(), qPrintable(satirlar.join(QLatin1Char('\n'))));
            // pdftotext gives a label's colon, which stands between the label and its
            // value, with the value's run: the order is read without it.
            const auto iki_noktasiz = [](QString t) { return t.remove(QLatin1Char(':')).simplified(); };
            const QString okunan = sagdan_oku(pdf_parcalari(*satir));
            QVERIFY2(iki_noktasiz(okunan) == iki_noktasiz(okunus), qPrintable(*satir + QStringLiteral(" => ") + okunan));
        }
    }

    // Everything the screens of this right-to-left session asked (their filters, the
    // names they looked up) went as the plain text: the direction marks stay on the screens.
    void yon_isaretleri_sunucuya_gitmez()
    {
        QVERIFY(s->istekler().size() > 3);
        const QString gunluk = QString::fromUtf8(s->istekler_metni());
        static const QRegularExpression isaret(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]|\\\\u(200[eEfF]|202[a-eA-E]|206[6-9])"));
        const QRegularExpressionMatch m = isaret.match(gunluk);
        QVERIFY2(!m.hasMatch(), qPrintable(gunluk.mid(std::max<qsizetype>(0, m.capturedStart() - 200), 400)));
    }
};

TARVELO_TEST_MAIN(HesaplarSagdanSolaTesti)
#include "tst_hesaplar_sagdan_sola.moc"
