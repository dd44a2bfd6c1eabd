// The terminal in a right-to-left language, with an Arabic fixture dictionary: the lock
// screen's exit button moves to the other corner, home reads from the right (cards,
// status strip) and its date takes the dictionary's month and day names. A program of its
// own: month and day names are translated once per run. Then, with the program's own Arabic
// dictionary and Qt's Arabic catalogue: the digit pads and the keyboard's digit and Latin
// rows read from the left, the chosen customer stands at the start of its button, Qt's own
// dialogs draw their words whole and are sized for a finger, and the settings window's
// labels are drawn whole.

#include "api_client.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "dokunma.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/ayar_penceresi.h"
#include "kasiyer/cari_ekle.h"
#include "kasiyer/cari_hareket.h"
#include "kasiyer/eylem_karti.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/klavye_duzeni.h"
#include "kasiyer/pencere.h"
#include "kasiyer/satis_ekrani.h"
#include "kasiyer/secim_penceresi.h"
#include "kasiyer/tuslar.h"
#include "odak.h"
#include "saat.h"
#include "sigma_olcusu.h"
#include "sunucu_sureci.h"
#include "test_destek.h"
#include "yazi_yonu.h"
#include "yerel_ayarlar.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <QPrintDialog>
#include <QPrinter>

namespace {
const QJsonObject SOZLUK{
    {"_surum", "0.4.42"},
    {"Kasa", "الصندوق"},
    {"Kasa#terminal", "نقطة البيع"},
    {"Kasiyer", "الكاشير"},
    {"Kasiyer terminali", "محطة الكاشير"},
    {"Şifrenizi girin", "أدخل رمزك"},
    {"Kurulumda belirlediğiniz şifre burada da geçerlidir.", "الرمز الذي حددته أثناء الإعداد صالح هنا أيضاً."},
    {"Programdan çık", "الخروج من البرنامج"},
    {"Güncelleme denetle", "التحقق من التحديثات"},
    {"Kasa ayarları", "إعدادات الصندوق"},
    {"Ekranı kilitle", "قفل الشاشة"},
    {"Hoş geldin, {ad}", "أهلاً، {ad}"},
    {"Yeni satış", "بيع جديد"},
    {"Müşteri ve ürün seçerek satış fişi oluştur", "أنشئ إيصال بيع باختيار العميل والمنتج"},
    {"Son satışlar", "آخر المبيعات"},
    {"Bugünkü satışlar: fiş yazdır, görüntüle, sil", "مبيعات اليوم: طباعة الإيصال، عرض، حذف"},
    {"Cari hareket", "حركة الحساب"},
    {"Tahsilat ve ödeme girişi; bugünkü hareketler", "إدخال التحصيل والدفع؛ حركات اليوم"},
    {"Kasiyer: {d1}", "الكاشير: {d1}"},
    {"Depo: {d1}", "المستودع: {d1}"},
    {"Dönem: {d1}", "الفترة: {d1}"},
    {"● Sunucu bağlı", "● الخادم متصل"},
    {"● Sunucuya ulaşılamıyor", "● تعذر الوصول إلى الخادم"},
    {"Bağlantı kontrol ediliyor...", "جارٍ فحص الاتصال..."},
    {"Ocak", "يناير"}, {"Şubat", "فبراير"}, {"Mart", "مارس"}, {"Nisan", "أبريل"}, {"Mayıs", "مايو"},
    {"Haziran", "يونيو"}, {"Temmuz", "يوليو"}, {"Ağustos", "أغسطس"}, {"Eylül", "سبتمبر"}, {"Ekim", "أكتوبر"},
    {"Kasım", "نوفمبر"}, {"Aralık", "ديسمبر"},
    {"Pazartesi", "الاثنين"}, {"Salı", "الثلاثاء"}, {"Çarşamba", "الأربعاء"}, {"Perşembe", "الخميس"},
    {"Cuma", "الجمعة"}, {"Cumartesi", "السبت"}, {"Pazar", "الأحد"},
    {"{gun} {ay} {yil}, {hafta_gunu}", "{gun} {ay} {yil}، {hafta_gunu}"},
};

int sol_kenar(QWidget* w) { return w->mapTo(w->window(), QPoint()).x(); }

using test_destek::DiyalogCevaplayici;

// The program's own Arabic dictionary and Qt's Arabic catalogue, as a start in Arabic loads them.
void gercek_arapca()
{
    ceviri::sozluk_klasorunu_ayarla({});
    ceviri::dili_kaydet(QStringLiteral("ar"));
    test_destek::dile_gec(QStringLiteral("ar"));
    ceviri::qt_yerelini_uygula();
    static const bool qt_katalogu = ceviri::qt_cevirisini_yukle(*qApp);
    QVERIFY2(qt_katalogu, "Qt's Arabic catalogue was not found");
}

QString resim(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

// The texts of a dialog's labels and buttons that keep a shortcut mark, which draws a letter
// underlined and so breaks a word of joined letters in two.
QStringList kisayollu_metinler(QWidget* d)
{
    QStringList l;
    const auto isaretli = [](const QString& m) { return QString(m).remove(QStringLiteral("&&")).contains(QLatin1Char('&')); };
    for (QLabel* e : d->findChildren<QLabel*>())
        if (isaretli(e->text()))
            l << e->text();
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (isaretli(b->text()))
            l << b->text();
    return l;
}

// A button whose text is drawn in more than one piece (a mark, or a word cut by its room).
QString parcali(QAbstractButton* b)
{
    QStringList parcalar;
    for (const sigma_olcusu::CizilenMetin& c : sigma_olcusu::cizilenler(b))
        parcalar << c.metin;
    if (parcalar.size() == 1 && parcalar.first().trimmed() == b->text().trimmed())
        return {};
    return QStringLiteral("\"%1\" drawn as \"%2\"").arg(b->text(), parcalar.join(QLatin1Char('|')));
}

// The push and tool buttons of a dialog that are shown and lower than a finger's 48 px.
QStringList alcak_dugmeler(QWidget* d)
{
    QStringList l;
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(d) || !(qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)))
            continue;
        if (b->height() < 48)
            l << QStringLiteral("%1 \"%2\" %3 px").arg(QString::fromLatin1(b->metaObject()->className()), b->text()).arg(b->height());
    }
    return l;
}
} // namespace

class KasiyerSagdanSolaTesti : public QObject
{
    Q_OBJECT

private slots:
    void arapca_kilit_ve_ana_ekran()
    {
        yerel_ayarlar::fabrika_ayarlari();
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), SOZLUK));
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        saat::ayarla(QDateTime(QDate(2027, 3, 1), QTime(9, 41)));

        test_destek::SunucuSureci sunucu;
        QVERIFY2(sunucu.basladi(), qPrintable(sunucu.cikti()));
        QVERIFY(sunucu.sifirla(true, QStringLiteral("1234"), QStringLiteral("4321")));
        ApiClient api(sunucu.adres());
        KasiyerPenceresi w(api);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(w.windowTitle(), QStringLiteral("Tarvelo — نقطة البيع"));

        // The lock screen: its exit button in the top-left corner.
        QCOMPARE(w.kilit->durum_etiketi->text(), QStringLiteral("أدخل رمزك"));
        QCOMPARE(w.kilit->cikis_dugmesi->geometry().topLeft(), QPoint(24, 16));
        // The keypad keeps the phone's order.
        QVERIFY(sol_kenar(w.kilit->tuslar->tus(QStringLiteral("1"))) < sol_kenar(w.kilit->tuslar->tus(QStringLiteral("3"))));
        QTest::qWait(200);
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(test_destek::cikti_klasoru()
                                                                       + QStringLiteral("/kasiyer_kilit_sagdan_sola.png")));

        for (const QChar c : QStringLiteral("4321"))
            dokunma::dokun(w.kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE(w.ekranlar->currentWidget(), w.ana);
        KasiyerAnaEkran* a = w.ana;
        // The Latin names keep their own direction on screen: compared without the marks.
        QCOMPARE(yazi_yonu::sade(a->karsilama->text()), QStringLiteral("أهلاً، Demo Yönetici"));
        QCOMPARE(yazi_yonu::sade(a->tarih_etiketi->text()), QStringLiteral("1 مارس 2027، الاثنين"));
        QCOMPARE(yazi_yonu::sade(a->durum_depo->text()), QStringLiteral("المستودع: ANA — Ana depo"));
        QCOMPARE(a->yeni_satis->baslik_etiketi->text(), QStringLiteral("بيع جديد"));
        QTRY_COMPARE(a->durum_baglanti->text(), QStringLiteral("● الخادم متصل"));
        // Read from the right: the new sale card first, the cashier first in the strip,
        // the icon buttons on the left.
        QVERIFY(sol_kenar(a->yeni_satis) > sol_kenar(a->son_satislar));
        QVERIFY(sol_kenar(a->son_satislar) > sol_kenar(a->cari_hareket));
        QVERIFY(sol_kenar(a->durum_kasiyer) > sol_kenar(a->durum_depo));
        QVERIFY(sol_kenar(a->durum_baglanti) > sol_kenar(a->durum_surum));
        QVERIFY(sol_kenar(a->cikis_dugmesi) < sol_kenar(a->guncelleme_dugmesi));
        QVERIFY(sol_kenar(a->guncelleme_dugmesi) < w.width() / 2);
        QTest::qWait(200);
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(test_destek::cikti_klasoru()
                                                                       + QStringLiteral("/kasiyer_ana_sagdan_sola.png")));
        saat::ayarla(std::nullopt);
    }

    // The amount pad and the note keyboard of the movement screen, opened by touch: the digit
    // keys read 1 2 3 from the left, C 0 ← along the bottom; the keyboard's digit row and its
    // Latin rows read from the left too, the Arabic rows from the right, and its delete key's
    // arrow points where the cursor goes when it deletes.
    void rakam_tuslari_soldan_saga()
    {
        gercek_arapca();
        ApiClient api(QStringLiteral("http://127.0.0.1:9"));
        KasiyerCariHareket e(api);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QCOMPARE(e.layoutDirection(), Qt::RightToLeft);

        QStringList sorunlar;
        bool acildi = false;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<SayiGirisPenceresi*>(d);
            if (!p)
                return false;
            acildi = true;
            SayiTusTakimi* t = p->tus_takimi;
            const QStringList siralar{QStringLiteral("123"), QStringLiteral("456"), QStringLiteral("789"), QStringLiteral("C0←")};
            for (const QString& sira : siralar)
                for (int i = 0; i + 1 < sira.size(); ++i)
                    if (sol_kenar(t->tus(sira.at(i))) >= sol_kenar(t->tus(sira.at(i + 1))))
                        sorunlar << QStringLiteral("pad: %1 is not left of %2").arg(sira.at(i)).arg(sira.at(i + 1));
            if (!p->grab().save(resim(QStringLiteral("kasiyer_sayi_tuslari_sagdan_sola.png"))))
                sorunlar << QStringLiteral("no picture");
            for (const char* r : {"1", "2", "3"})
                dokunma::dokun(t->tus(QString::fromLatin1(r)));
            if (p->gosterim() != QStringLiteral("123"))
                sorunlar << QStringLiteral("pad shows %1 after 1 2 3").arg(p->gosterim());
            dokunma::dokun(p->tamam_dugmesi);
            return true;
        });
        dokunma::dokun(e.tutar_dugmesi);
        QTRY_VERIFY(acildi);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
        QCOMPARE(ceviri::yonsuz(e.tutar_dugmesi->text()), QStringLiteral("123"));

        acildi = false;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* k = qobject_cast<EkranKlavyesi*>(d);
            if (!k)
                return false;
            acildi = true;
            const auto soldan_saga = [&](const QString& sira, bool beklenen) {
                for (int i = 0; i + 1 < sira.size(); ++i) {
                    QPushButton* a = k->tus(sira.mid(i, 1));
                    QPushButton* b = k->tus(sira.mid(i + 1, 1));
                    if (!a || !b) {
                        sorunlar << QStringLiteral("keyboard: no key %1 or %2").arg(sira.at(i)).arg(sira.at(i + 1));
                        return;
                    }
                    if ((sol_kenar(a) < sol_kenar(b)) != beklenen)
                        sorunlar << QStringLiteral("keyboard: %1 then %2 read %3").arg(sira.at(i)).arg(sira.at(i + 1))
                                        .arg(beklenen ? QStringLiteral("from the right") : QStringLiteral("from the left"));
                }
            };
            soldan_saga(klavye_duzeni::RAKAMLAR, true);
            for (const QString& sira : k->harf_satirlari())
                soldan_saga(sira, false);
            // Two letters typed, one deleted: the cursor moves the way the delete key's arrow points.
            dokunma::dokun(k->tus(QStringLiteral("ب")));
            dokunma::dokun(k->tus(QStringLiteral("ت")));
            const int once = k->alan->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            dokunma::dokun(k->sil_dugmesi);
            const int sonra = k->alan->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            if (k->alan->text() != QStringLiteral("ب"))
                sorunlar << QStringLiteral("keyboard: delete left \"%1\"").arg(k->alan->text());
            const QString ok = sonra > once ? QStringLiteral("→") : QStringLiteral("←");
            if (!k->sil_dugmesi->text().contains(ok) || k->sil_dugmesi->text().contains(ok == QStringLiteral("→") ? QStringLiteral("←") : QStringLiteral("→")))
                sorunlar << QStringLiteral("delete key \"%1\", the cursor went %2").arg(k->sil_dugmesi->text(), ok);
            if (!k->grab().save(resim(QStringLiteral("kasiyer_klavye_sagdan_sola.png"))))
                sorunlar << QStringLiteral("no picture");
            // The Latin letters, as a firm's name is often written: from the left, the short
            // last row under the first letters.
            dokunma::dokun(k->alfabe_dugmesi);
            for (const QString& sira : k->harf_satirlari())
                soldan_saga(sira, true);
            if (sol_kenar(k->tus(QStringLiteral("U"))) != sol_kenar(k->tus(QStringLiteral("A"))))
                sorunlar << QStringLiteral("keyboard: U does not stand under A");
            if (!k->grab().save(resim(QStringLiteral("kasiyer_klavye_latin_sagdan_sola.png"))))
                sorunlar << QStringLiteral("no picture");
            dokunma::dokun(k->tamam_dugmesi);
            return true;
        });
        dokunma::dokun(e.aciklama_dugmesi);
        QTRY_VERIFY(acildi);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }

    // Everyday Arabic names need the hamza's seats, tāʾ marbūṭa and alif maqṣūra beside the
    // alphabet: the quick customer card's keyboard writes «فاطمة أحمد» by taps alone, the
    // alphabet's own keys staying in their rows.
    // The long date of the home screen with the shipped dictionary: the Arabic comma, no
    // Latin one in the Arabic line.
    void arapca_tarih_virgulu()
    {
        gercek_arapca();
        const QString tarih = tarih_yazisi(QDate(2026, 12, 16));
        QCOMPARE(yazi_yonu::sade(tarih), QStringLiteral("16 ديسمبر 2026، الأربعاء"));
        QVERIFY(!tarih.contains(QLatin1Char(',')));
    }

    void arapca_adlar_klavyeyle()
    {
        gercek_arapca();
        KasiyerCariEkle kart{QString()};
        kart.resize(720, 480);
        kart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kart));
        QStringList sorunlar;
        bool acildi = false;
        const QString ad = QStringLiteral("فاطمة أحمد");
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* k = qobject_cast<EkranKlavyesi*>(d);
            if (!k)
                return false;
            acildi = true;
            const QStringList satirlar = k->harf_satirlari();
            if (satirlar.mid(0, 3) != klavye_duzeni::satirlara_bol(klavye_duzeni::harfler(QStringLiteral("ar"))))
                sorunlar << QStringLiteral("alphabet rows moved: %1").arg(satirlar.join(QLatin1Char('|')));
            for (const QChar c : QStringLiteral("ةىءأإآؤئ"))
                if (!k->tus(QString(c)))
                    sorunlar << QStringLiteral("no key %1").arg(c);
            // The keyboard on the till's screen: whole, inside 1024 x 768.
            const QRect ekran = k->screen()->availableGeometry();
            if (!ekran.contains(k->frameGeometry()))
                sorunlar << QStringLiteral("keyboard %1x%2 out of the screen").arg(k->width()).arg(k->height());
            for (const QChar c : ad) {
                QPushButton* t = c == QLatin1Char(' ') ? k->bosluk_dugmesi : k->tus(QString(c));
                if (!t) {
                    sorunlar << QStringLiteral("no key to type %1").arg(c);
                    continue;
                }
                dokunma::dokun(t);
            }
            if (!k->grab().save(resim(QStringLiteral("kasiyer_klavye_arapca_adlar.png"))))
                sorunlar << QStringLiteral("no picture");
            dokunma::dokun(k->tamam_dugmesi);
            return true;
        });
        dokunma::dokun(kart.unvan_klavyesi);
        QTRY_VERIFY(acildi);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
        QCOMPARE(kart.unvan_alani->text(), ad);
        QCOMPARE(kart.veri().value(QStringLiteral("unvan")).toString(), ad);
    }

    // The chosen customer stands at the start of its button (the right), next to its label,
    // not at the far end of a button that spans the screen.
    void secilen_musteri_basta()
    {
        gercek_arapca();
        test_destek::SunucuSureci sunucu;
        QVERIFY2(sunucu.basladi(), qPrintable(sunucu.cikti()));
        QVERIFY(sunucu.sifirla(true, QStringLiteral("1234"), QStringLiteral("4321")));
        ApiClient api(sunucu.adres());
        const QJsonObject k = api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        KasiyerSatisEkrani e(api);
        e.resize(1920, 1080);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.yeni_satis_baslat();
        QPushButton* m = e.musteri_dugmesi;

        // The painted text's distance from the button's left and right edges, read from the
        // pixels of its middle rows inside the border.
        const auto kenarlar = [](QPushButton* d) {
            const QImage r = d->grab().toImage();
            int sol = r.width(), sag = -1;
            for (int y = r.height() / 4; y < r.height() * 3 / 4; ++y)
                for (int x = 4; x < r.width() - 4; ++x)
                    if (QColor(r.pixel(x, y)).lightness() < 120) {
                        sol = std::min(sol, x);
                        sag = std::max(sag, x);
                    }
            return std::pair<int, int>(sol, r.width() - 1 - sag);
        };
        // The prompt, then a customer chosen by touch.
        auto [sol, sag] = kenarlar(m);
        QVERIFY2(sag < 40 && sol > m->width() / 2, qPrintable(QStringLiteral("prompt %1 px from the left, %2 from the right").arg(sol).arg(sag)));
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<SecimPenceresi*>(d);
            if (!p || p->liste->count() == 0)
                return false;
            dokunma::dokun(p->liste->viewport(), p->liste->visualItemRect(p->liste->item(0)).center());
            dokunma::dokun(p->sec_dugmesi);
            return true;
        });
        dokunma::dokun(m);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY(e._musteri.has_value());
        std::tie(sol, sag) = kenarlar(m);
        QVERIFY2(sag < 40 && sol > m->width() / 2,
                 qPrintable(QStringLiteral("\"%1\" %2 px from the left, %3 from the right").arg(m->text()).arg(sol).arg(sag)));
        QVERIFY(e.grab().save(resim(QStringLiteral("kasiyer_satis_musteri_sagdan_sola.png"))));
    }

    // Qt's own dialogs over the till, in Arabic: their words are drawn whole (no shortcut mark
    // splits the joined letters) and their buttons, fields and file rows take a finger. The
    // words are whole in the back office too, where no window sheet of the till applies.
    void qt_pencereleri_dokunmaya_uygun()
    {
        gercek_arapca();
        ApiClient api(QStringLiteral("http://127.0.0.1:9"));
        KasiyerPenceresi w(api);
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // The question before closing, answered No by touch.
        QStringList sorunlar;
        bool soruldu = false;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            soruldu = true;
            QTest::qWait(50);
            if (m->button(QMessageBox::Yes)->text() != QStringLiteral("نعم") || m->button(QMessageBox::No)->text() != QStringLiteral("لا"))
                sorunlar << QStringLiteral("Yes/No read \"%1\" / \"%2\"").arg(m->button(QMessageBox::Yes)->text(), m->button(QMessageBox::No)->text());
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No})
                if (const QString p = parcali(m->button(b)); !p.isEmpty())
                    sorunlar << p;
            sorunlar << alcak_dugmeler(m);
            if (!m->grab().save(resim(QStringLiteral("kasiyer_soru_sagdan_sola.png"))))
                sorunlar << QStringLiteral("no picture");
            dokunma::dokun(m->button(QMessageBox::No));
            return true;
        });
        w.close();
        QTRY_VERIFY(soruldu);
        QVERIFY(w.isVisible());
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));

        // The save dialog of a receipt's copy, over a folder with files in it.
        const QString klasor = test_destek::gecici_kok() + QStringLiteral("/fisler");
        QDir().mkpath(klasor);
        for (const char* ad : {"fis_1.pdf", "fis_2.pdf", "fis_3.pdf"}) {
            QFile f(klasor + QLatin1Char('/') + QString::fromLatin1(ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFileDialog fd(&w, C("Fişi PDF kaydet"), klasor, QStringLiteral("PDF (*.pdf)"));
        fd.setOption(QFileDialog::DontUseNativeDialog);
        fd.setAcceptMode(QFileDialog::AcceptSave);
        fd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fd));
        auto* agac = fd.findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* liste = fd.findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(agac && liste);
        QTRY_VERIFY(agac->model()->rowCount(agac->rootIndex()) == 3);
        QTest::qWait(50);
        QStringList arapca;
        for (QLabel* e : fd.findChildren<QLabel*>())
            if (e->text().isRightToLeft())
                arapca << e->text();
        QVERIFY2(!arapca.isEmpty(), "the file dialog shows no Arabic label: Qt's catalogue is not in use");
        sorunlar << kisayollu_metinler(&fd) << alcak_dugmeler(&fd);
        for (QPushButton* b : fd.findChildren<QPushButton*>())
            if (const QString p = b->isVisible() ? parcali(b) : QString(); !p.isEmpty())
                sorunlar << p;
        for (QAbstractItemView* g : std::initializer_list<QAbstractItemView*>{agac, liste}) {
            const QModelIndex ilk = g->model()->index(0, 0, g->rootIndex());
            if (g->sizeHintForIndex(ilk).height() < 48)
                sorunlar << QStringLiteral("%1 rows %2 px").arg(g->objectName()).arg(g->sizeHintForIndex(ilk).height());
        }
        if (agac->isVisible() && agac->visualRect(agac->model()->index(0, 0, agac->rootIndex())).height() < 48)
            sorunlar << QStringLiteral("file rows drawn %1 px high").arg(agac->visualRect(agac->model()->index(0, 0, agac->rootIndex())).height());
        QVERIFY(fd.grab().save(resim(QStringLiteral("kasiyer_dosya_penceresi_sagdan_sola.png"))));
        fd.reject();
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));

        QPrinter yazici;
        QPrintDialog pd(&yazici, &w);
        pd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pd));
        QTest::qWait(50);
        sorunlar << kisayollu_metinler(&pd) << alcak_dugmeler(&pd);
        QVERIFY(pd.grab().save(resim(QStringLiteral("kasiyer_yazdirma_penceresi_sagdan_sola.png"))));
        pd.reject();
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));

        // The back office: a question of its own, outside the till's window.
        QMessageBox soru(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No);
        soru.show();
        QVERIFY(QTest::qWaitForWindowExposed(&soru));
        QCOMPARE(soru.button(QMessageBox::Yes)->text(), QStringLiteral("نعم"));
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No})
            if (const QString p = parcali(soru.button(b)); !p.isEmpty())
                sorunlar << p;
        sorunlar << kisayollu_metinler(&soru);
        QFileDialog arka(nullptr, QStringLiteral("?"), klasor);
        arka.setOption(QFileDialog::DontUseNativeDialog);
        arka.show();
        QVERIFY(QTest::qWaitForWindowExposed(&arka));
        sorunlar << kisayollu_metinler(&arka);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
    }

    // The settings window opened from the till, in Arabic: every label's letters are drawn
    // inside the label (none cut at its edge, which is the form's), and the keyboard's focus
    // ring, as the window opens and walked on with Tab, never crosses a label.
    void ayar_etiketleri_butun()
    {
        gercek_arapca();
        ApiClient api(QStringLiteral("http://127.0.0.1:9"));
        KasiyerPenceresi w(api);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList sorunlar;
        int etiket_sayisi = 0;
        bool acildi = false;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<KasiyerAyarPenceresi*>(d);
            if (!p)
                return false;
            acildi = true;
            QTest::qWait(50);
            auto* form = p->findChild<QWidget*>(QStringLiteral("ayarFormu"));
            const QList<QLabel*> etiketler = form ? form->findChildren<QLabel*>() : QList<QLabel*>();
            for (QLabel* e : etiketler) {
                if (e->text().isEmpty())
                    continue;
                ++etiket_sayisi;
                const QImage r = e->grab().toImage();
                for (int x : {0, r.width() - 1})
                    for (int y = 0; y < r.height(); ++y)
                        if (qAlpha(r.pixel(x, y)) > 128 && QColor(r.pixel(x, y)).lightness() < 160) {
                            sorunlar << QStringLiteral("\"%1\" cut at its %2 edge").arg(e->text(), x == 0 ? QStringLiteral("left") : QStringLiteral("right"));
                            break;
                        }
            }
            for (int i = 0; i < 14; ++i) {
                if (i > 0)
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p, Qt::Key_Tab);
                // A stop on the form itself: its ring goes round the form, across the labels.
                if (qobject_cast<QScrollArea*>(QApplication::focusWidget()))
                    sorunlar << QStringLiteral("the keyboard's focus stops on the form's scroll area");
                QWidget* halka = odak::gorunen_isaret();
                if (!halka)
                    continue;
                const QRect h(halka->mapToGlobal(QPoint()), halka->size());
                for (QLabel* e : etiketler)
                    if (!e->text().isEmpty() && h.intersects(QRect(e->mapToGlobal(QPoint()), e->size())))
                        sorunlar << QStringLiteral("the focus ring crosses \"%1\"").arg(e->text());
            }
            if (!p->grab().save(resim(QStringLiteral("kasiyer_ayarlar_sagdan_sola.png"))))
                sorunlar << QStringLiteral("no picture");
            p->reject();
            return true;
        });
        // A keyboard at the till: the focus ring is on from the first Tab.
        QTest::keyClick(&w, Qt::Key_Tab);
        w._ayarlari_ac();
        QVERIFY(acildi);
        QCOMPARE(etiket_sayisi, 7);
        sorunlar.removeDuplicates();
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
    }
};

KASIYER_TEST_MAIN(KasiyerSagdanSolaTesti)
#include "tst_kasiyer_sagdan_sola.moc"
