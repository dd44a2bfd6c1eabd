// The terminal in a right-to-left language, with an Arabic fixture dictionary: the lock
// screen's exit button moves to the other corner, home reads from the right (cards,
// status strip) and its date takes the dictionary's month and day names. A program of its
// own: month and day names are translated once per run.

#include "api_client.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "dokunma.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/eylem_karti.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/pencere.h"
#include "kasiyer/tuslar.h"
#include "saat.h"
#include "sunucu_sureci.h"
#include "test_destek.h"
#include "yazi_yonu.h"
#include "yerel_ayarlar.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QtTest>

namespace {
const QJsonObject SOZLUK{
    {"_surum", "0.4.42"},
    {"Kasa", "الصندوق"},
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
};

int sol_kenar(QWidget* w) { return w->mapTo(w->window(), QPoint()).x(); }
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
        QCOMPARE(w.windowTitle(), QStringLiteral("Tarvelo — الصندوق"));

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
        QCOMPARE(a->tarih_etiketi->text(), QStringLiteral("1 مارس 2027, الاثنين"));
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
};

KASIYER_TEST_MAIN(KasiyerSagdanSolaTesti)
#include "tst_kasiyer_sagdan_sola.moc"
