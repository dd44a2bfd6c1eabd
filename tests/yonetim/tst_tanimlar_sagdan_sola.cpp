// The definitions page in a right-to-left language with an Arabic fixture dictionary: every
// tab and the partner, stock item and user dialogs (both roles) take the translated texts,
// rows and toolbars start on the right, the titles are filled before their first letter is
// raised, and pictures of each are kept. A program of its own, because the theme's sides
// are fixed once per run.

#include "api_client.h"
#include "card_dialog.h"
#include "dil_destek.h"
#include "olcek.h"
#include "sayfalar/yonetim/definitions_page.h"
#include "sayfalar/yonetim/kart_listesi.h"
#include "sayfalar/yonetim/kullanici_sayfasi.h"
#include "tanim_fiksturu.h"
#include "tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include "yazi_yonu.h"

#include <QtTest>

using namespace tanim_testi;

namespace {

// Keys are the Turkish source texts and must match character for character, including the two
// leading spaces of the button texts and the {d1} placeholder. sekmeler() also reads this object
// for its expected tab titles, so a key missing here turns the expectation into an empty string.
QJsonObject sozluk()
{
    return QJsonObject{
        {"_surum", "0.4.42"},
        {"Cari kartlar", QStringLiteral("بطاقات الحسابات")},
        {"Kalem kartları", QStringLiteral("بطاقات الأصناف")},
        {"Kasa tanımları", QStringLiteral("تعريفات الصناديق")},
        {"Şirket kartları", QStringLiteral("بطاقات الشركات")},
        {"Depo kartları", QStringLiteral("بطاقات المستودعات")},
        {"Kullanıcı kartları", QStringLiteral("بطاقات المستخدمين")},
        {"  Yeni ekle", QStringLiteral("  إضافة جديد")},
        {"  Düzenle", QStringLiteral("  تعديل")},
        {"  Sil", QStringLiteral("  حذف")},
        {"Sadece aktif olanlar", QStringLiteral("النشطة فقط")},
        {"Ara:", QStringLiteral("بحث:")},
        {"Kod veya ad...", QStringLiteral("الرمز أو الاسم...")},
        {"Toplam kayıt: {d1}", QStringLiteral("عدد السجلات: {d1}")},
        {"Evet", QStringLiteral("نعم")},
        {"Hayır", QStringLiteral("لا")},
        {"Seri", QStringLiteral("الرقم")},
        {"Tip", QStringLiteral("النوع")},
        {"Ünvan", QStringLiteral("الاسم التجاري")},
        {"Yetkili", QStringLiteral("المسؤول")},
        {"Telefon", QStringLiteral("الهاتف")},
        {"Vergi no", QStringLiteral("الرقم الضريبي")},
        {"Aktif", QStringLiteral("نشط")},
        {"Ad", QStringLiteral("الاسم")},
        {"Ölçü", QStringLiteral("القياس")},
        {"Birim", QStringLiteral("الوحدة")},
        {"Grup", QStringLiteral("المجموعة")},
        {"Alt grup", QStringLiteral("المجموعة الفرعية")},
        {"Kod", QStringLiteral("الرمز")},
        {"Para birimi", QStringLiteral("العملة")},
        {"Varsayılan", QStringLiteral("افتراضي")},
        {"Ülke", QStringLiteral("البلد")},
        {"İl", QStringLiteral("المحافظة")},
        {"Adres", QStringLiteral("العنوان")},
        {"Kullanıcı adı", QStringLiteral("اسم المستخدم")},
        {"Ad soyad", QStringLiteral("الاسم الكامل")},
        {"Rol", QStringLiteral("الدور")},
        {"Görev", QStringLiteral("الوظيفة")},
        {"E-posta", QStringLiteral("البريد الإلكتروني")},
        {"Kasiyer girişi", QStringLiteral("دخول الكاشير")},
        {"Açık", QStringLiteral("مفعّل")},
        {"Kullanıcı", QStringLiteral("مستخدم")},
        {"Admin", QStringLiteral("مدير")},
        {"Müşteri", QStringLiteral("عميل")},
        {"Tedarikçi", QStringLiteral("مورد")},
        {"Müşteri + Tedarikçi", QStringLiteral("عميل + مورد")},
        {"Ürün", QStringLiteral("منتج")},
        {"Hizmet", QStringLiteral("خدمة")},
        {"Sarf malzeme", QStringLiteral("مواد استهلاكية")},
        {"Ağırlık (kg)", QStringLiteral("الوزن (كغ)")},
        {"Adet", QStringLiteral("عدد")},
        {"✓  Peşin tahsilat buraya", QStringLiteral("✓  التحصيل النقدي هنا")},
        {"cari kartı", QStringLiteral("بطاقة حساب")},
        {"kalem kartı", QStringLiteral("بطاقة صنف")},
        {"kullanıcı", QStringLiteral("مستخدم")},
        {"Yeni {d1}", QStringLiteral("{d1} جديدة")},
        {"{d1} düzenle", QStringLiteral("تعديل {d1}")},
        {"Kart tipi", QStringLiteral("نوع البطاقة")},
        {"Notlar", QStringLiteral("ملاحظات")},
        {"Vergi dairesi", QStringLiteral("مكتب الضرائب")},
        {"Kalem tipi", QStringLiteral("نوع الصنف")},
        {"Kalem adı", QStringLiteral("اسم الصنف")},
        {"Parola (4 rakam)", QStringLiteral("كلمة المرور (4 أرقام)")},
        {"Kasiyer terminali giriş şifresi (4 rakam) — isteğe bağlı", QStringLiteral("رمز دخول الكاشير (4 أرقام) — اختياري")},
        {"Yetkileri sınırla", QStringLiteral("تقييد الصلاحيات")},
        {"Alış", QStringLiteral("الشراء")},
        {"Satış", QStringLiteral("البيع")},
        {"Stok", QStringLiteral("المخزون")},
        {"Raporlar", QStringLiteral("التقارير")},
        {"Kaydet", QStringLiteral("حفظ")},
        {"Vazgeç", QStringLiteral("إلغاء")},
        {"4 rakam", QStringLiteral("4 أرقام")},
    };
}

} // namespace

// One server process, one fixture and one client serve all rows. Each row builds its own page, so
// the selected tab and open dialogs do not carry over from one row to the next.
class TanimlarSagdanSolaTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> sunucu_;
    // Filled once by kur() in initTestCase() and then handed to giris() to make the client.
    Fikstur f_;
    std::unique_ptr<ApiClient> api_;

    // Full path of a picture in the test output folder. A repeated name would overwrite the
    // earlier picture, so callers build the tab key or the role into it.
    QString goruntu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // Opens the dialog of `dugme` and hands it to `bak` before it is cancelled.
    void diyalogu_ac(QPushButton* dugme, std::function<void(CardDialog*)> bak)
    {
        // The answer is queued before the click, since the dialog opens during the click and has
        // to find it waiting. `bak` may hold references to the caller's locals, because the dialog
        // is answered before this method returns.
        kart_cevapla([bak](CardDialog* k) {
            // The size is settled before `bak` runs, so that the positions it compares and the
            // picture it takes belong to the final layout.
            k->adjustSize();
            bak(k);
            vazgec(k);
        });
        QTest::mouseClick(dugme, Qt::LeftButton);
    }

private slots:
    // The order matters: the dictionary is installed before the switch to Arabic, and the
    // direction is checked before any page exists. A failed check here makes Qt Test skip all the
    // test functions.
    void initTestCase()
    {
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), sozluk()));
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        // Event filters on the application see the events of every window. With this one taken
        // off, the windows opened below no longer pass through it.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        sunucu_ = std::make_unique<SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        bool tamam = false;
        // kur() reports success through `tamam`; on failure the server's last error becomes the
        // message of the check.
        f_ = kur(*sunucu_, &tamam);
        QVERIFY2(tamam, qPrintable(sunucu_->son_hata()));
        api_ = giris(*sunucu_, f_);
    }

    // The client goes first, while the server process it talks to still exists. The language
    // returns to Turkish before the dictionary folder setting is reset.
    void cleanupTestCase()
    {
        api_.reset();
        test_destek::dile_gec(QStringLiteral("tr"));
        ceviri::sozluk_klasorunu_ayarla({});
    }

    // Runs after each data row. A count above zero means that a queued answer met no dialog, which
    // fails the row even if its own checks passed.
    void cleanup()
    {
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
    }

    // Each row gives the first header and the whole first line of a tab. Built-in words are
    // expected in Arabic while typed data stays as it is: in the stock row the type and the
    // measure are translated, but "Domates", "kg" and "Sebze" are not. Empty cells are expected as
    // "-".
    void sekmeler_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("ilk_baslik");
        QTest::addColumn<QStringList>("ilk_satir");
        QTest::newRow("cari") << "cari" << "الرقم" << QStringList{"C00001", "مورد", "Yılmaz Tarım Ürünleri", "-", "-", "-", "نعم"};
        QTest::newRow("stok") << "stok" << "الرقم" << QStringList{"K00001", "منتج", "Domates", "الوزن (كغ)", "kg", "Sebze", "-"};
        QTest::newRow("kasa") << "kasa" << "الرمز" << QStringList{"MERKEZ", "Merkez kasa", "TRY", "✓  التحصيل النقدي هنا", "نعم"};
        QTest::newRow("sirket") << "sirket" << "الاسم التجاري" << QStringList{"Demo Sebze Meyve Ticaret Ltd. Şti.", "Türkiye", "TRY", "0000000000", "Antalya", "نعم"};
        QTest::newRow("depo") << "depo" << "الرمز" << QStringList{"ANA", "Ana depo", "Toptancı Hali, Blok C", "نعم"};
        QTest::newRow("kullanici") << "kullanici" << "اسم المستخدم" << QStringList{"yonetici", "Demo Yönetici", "مدير", "İşletme sahibi", "yonetici@demo.invalid", "مفعّل", "نعم"};
    }

    void sekmeler()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, ilk_baslik);
        QFETCH(QStringList, ilk_satir);
        DefinitionsPage p(*api_);
        p.resize(1280, 640);
        // The tab is chosen by key through the page's own index map, so the test does not depend
        // on the order of the tabs.
        p.sekmeler->setCurrentIndex(p.sekme_indeksleri.value(anahtar));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.layoutDirection(), Qt::RightToLeft);
        KartListesi* l = p.kart_listesi(p.sekmeler->currentIndex());
        // The expected title is computed: SIRA holds the source title of the tab at this index,
        // and the fixture dictionary gives its Arabic text. A title without a dictionary entry
        // compares against an empty string and fails.
        QCOMPARE(p.sekmeler->tabText(p.sekmeler->currentIndex()), sozluk().value(QString::fromUtf8(p.SIRA.at(p.sekmeler->currentIndex()).baslik)).toString());
        QCOMPARE(l->tablo->horizontalHeaderItem(0)->text(), ilk_baslik);
        QCOMPARE(satir_metni(l->tablo, 0), ilk_satir);
        // Button, count and filter texts are compared after yazi_yonu::sade(), while headers and
        // cells are compared as they stand.
        QCOMPARE(yazi_yonu::sade(l->yeni_butonu->text()), QStringLiteral("  إضافة جديد"));
        // The number comes from the table itself, so the label has to agree with the rows on show:
        // with 3 rows the text must end in 3.
        QCOMPARE(yazi_yonu::sade(l->bilgi_etiketi->text()), QStringLiteral("عدد السجلات: %1").arg(l->tablo->rowCount()));
        // The row starts on the right, and so does the toolbar.
        QVERIFY(l->tablo->visualItemRect(l->tablo->item(0, 0)).x() > l->tablo->visualItemRect(l->tablo->item(0, l->tablo->columnCount() - 1)).x());
        // Both corners are mapped to the page first, because x() values taken in different parents
        // cannot be compared. In a right-to-left toolbar the first widget has the larger x.
        QVERIFY(l->yeni_butonu->mapTo(&p, QPoint()).x() > l->arama_alani->mapTo(&p, QPoint()).x());
        // The pointer may be null for a list without this filter, and the check is then left out.
        if (l->aktif_suzgeci)
            QCOMPARE(yazi_yonu::sade(l->aktif_suzgeci->text()), QStringLiteral("النشطة فقط"));
        // Runs the event loop for a moment so that pending layout and paint events are handled
        // before the picture is taken.
        QTest::qWait(50);
        QVERIFY(p.grab().save(goruntu(QStringLiteral("tanimlar_%1_ar.png").arg(anahtar))));
    }

    // The expected titles come from two dictionary entries: "Yeni {d1}" gives "{d1} جديدة", and
    // the translated card name replaces {d1}, as in "بطاقة حساب" becoming "بطاقة حساب جديدة". Both
    // user rows open the same card and differ only in the role picked inside it.
    void diyaloglar_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("rol");        // for the user card
        QTest::addColumn<QString>("baslik");
        QTest::newRow("cari") << "cari" << "" << QStringLiteral("بطاقة حساب جديدة");
        QTest::newRow("stok") << "stok" << "" << QStringLiteral("بطاقة صنف جديدة");
        QTest::newRow("kullanıcı") << "kullanici" << "kullanici" << QStringLiteral("مستخدم جديدة");
        QTest::newRow("admin") << "kullanici" << "admin" << QStringLiteral("مستخدم جديدة");
    }

    void diyaloglar()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, rol);
        QFETCH(QString, baslik);
        DefinitionsPage p(*api_);
        p.resize(1280, 640);
        p.sekmeler->setCurrentIndex(p.sekme_indeksleri.value(anahtar));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        KartListesi* l = p.kart_listesi(p.sekmeler->currentIndex());
        QString gorulen_baslik;
        bool sagdan = false;
        bool yetki_gorunur = false;
        // The lambda runs while the dialog is open and copies what it sees into locals; they are
        // compared after the dialog has been cancelled.
        diyalogu_ac(l->yeni_butonu, [&](CardDialog* k) {
            gorulen_baslik = k->windowTitle();
            if (rol == u"admin")
                sec(k, QStringLiteral("rol"), QStringLiteral("مدير"));
            // isHidden() reports whether the widget itself was hidden, whatever the state of its
            // parents. Cards without this field leave the flag false, and it is checked only for
            // the user rows.
            if (QWidget* y = k->alan(KullaniciSayfasi::YETKI_SINIRLA))
                yetki_gorunur = !y->isHidden();
            // Labels stand right of their fields.
            QWidget* ilk = k->alan(anahtar == u"cari" ? QStringLiteral("kart_tipi") : anahtar == u"stok" ? QStringLiteral("stok_tipi") : QStringLiteral("kullanici_adi"));
            // The label is found by its buddy and not by its text, so the search works in any
            // language.
            QLabel* etiket = nullptr;
            for (QLabel* e : k->findChildren<QLabel*>())
                if (e->buddy() == ilk)
                    etiket = e;
            // Without a matching label the flag stays false, so a lost buddy link fails the test
            // as well.
            sagdan = etiket && etiket->mapTo(k, QPoint()).x() > ilk->mapTo(k, QPoint()).x();
            // A failed check here leaves only the lambda, so the dialog is still cancelled; the
            // failure is recorded all the same. User cards are named by role, which keeps the two
            // pictures apart.
            QVERIFY(k->grab().save(goruntu(QStringLiteral("tanimlar_%1_karti_ar.png").arg(rol.isEmpty() ? anahtar : rol))));
        });
        QCOMPARE(yazi_yonu::sade(gorulen_baslik), baslik);
        QVERIFY(sagdan);
        // The permission limit must show for the ordinary user and be hidden once the role is
        // switched to admin.
        if (!rol.isEmpty())
            QCOMPARE(yetki_gorunur, rol != u"admin");
    }
};

TARVELO_TEST_MAIN(TanimlarSagdanSolaTesti)
#include "tst_tanimlar_sagdan_sola.moc"
