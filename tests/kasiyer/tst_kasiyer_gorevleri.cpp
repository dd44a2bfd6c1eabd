// The terminal's task screens against the stand-in server, driven by touch: the
// confirmation screen's summary, badge, countdown and buttons; today's sales with their
// filter, order, summary per currency, reprint, double tap and delete; the customer
// account movements with their body, cash box choice, sums per currency, refusals and a
// lost reply pressed again; both lists of a busy day moved by a finger's drag. In Arabic, every line with a record's text or a number read back
// from what is painted (and from the receipt's PDF) in its logical order. Pictures of each
// screen in the test output.

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "dokunma.h"
#include "kasiyer/cari_hareket.h"
#include "kasiyer/eylem_karti.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/onay_ekrani.h"
#include "kasiyer/pencere.h"
#include "kasiyer/satis_ekrani.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sagdan_okuma.h"
#include "sigma_olcusu.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "kasiyer/secim_penceresi.h"
#include "kasiyer/son_satislar_ekrani.h"
#include "kasiyer/tuslar.h"
#include "kasiyer_ayarlari.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"
#include "yazi_yonu.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;

namespace {

// The date is read from the local clock at the moment of the call, in the yyyy-MM-dd form that the
// seeded records and the requests use. cari_hareket_kaydi() compares it as text with the posted
// `tarih`, so another format here would break that check as well as the seeds.
QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
// One day back, for records that have to lie before today: the purchase that init() seeds, and the
// sale S2 that today's list has to leave out.
QString dun() { return QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")); }

// Names a picture after the screen it was taken on: on the offscreen platform at 1024x768 the
// suffix is "_1024x768", on another platform "_xvfb_1024x768". Without it the runs on different
// screens would write over each other's pictures, as parmakla_kaydirma_full_hd() runs this program
// a second time at 1920x1080.
QString ekran_eki()
{
    const QSize s = QGuiApplication::primaryScreen()->geometry().size();
    const QString platform = QGuiApplication::platformName();
    return (platform == u"offscreen" ? QString() : QStringLiteral("_xvfb")) + QStringLiteral("_%1x%2").arg(s.width()).arg(s.height());
}

// Paints the widget itself into a picture and not the screen, so a window lying above it does not
// show. The result is false when the file cannot be written; callers put it in a QVERIFY so that a
// lost picture fails the test.
bool resim(QWidget* w, const QString& ad)
{
    return w->grab().save(test_destek::cikti_klasoru() + QLatin1Char('/') + ad + ekran_eki() + QStringLiteral(".png"), "PNG");
}

// The cells of `sutunlar` in the first two rows whose painted text lies less than 12 px
// from either side of the cell (the first and last column of ink against its edges).
QStringList dolgu_sorunlari(QTableWidget* t, const QList<int>& sutunlar)
{
    // The picture has to be of the viewport and not of the whole table: visualItemRect() answers
    // in viewport coordinates, and a header in the picture would shift every cell measured below.
    const QImage r = t->viewport()->grab().toImage();
    QStringList sorunlar;
    for (int satir = 0; satir < 2; ++satir)
        for (const int sutun : sutunlar) {
            // Both rows need an item in each measured column, since the item is also read below
            // for its text and selection. The callers make sure of two rows before they come here.
            const QRect hucre = t->visualItemRect(t->item(satir, sutun));
            // Ink: far from the cell's background (white, or the selection's colour).
            const QRgb zemin = r.pixel(hucre.center().x(), hucre.top() + 2);
            // The three channel differences are added up and must pass 200 out of a possible 765.
            // Black on white gives 765 and is ink; a pale grey of 200, 200, 200 on white gives 165
            // and is not, so the faint rim of smoothed letters does not count.
            const auto murekkep = [zemin](QRgb p) {
                return std::abs(qRed(p) - qRed(zemin)) + std::abs(qGreen(p) - qGreen(zemin)) + std::abs(qBlue(p) - qBlue(zemin)) > 200;
            };
            // The two bounds start crossed, just outside the cell, so that `sag < sol` still holds
            // when no ink was found. An empty cell is thus reported too: at a width of 100 px its
            // message reads "ink 100..-1".
            int sol = hucre.right() + 1, sag = hucre.left() - 1;
            // The grid line of a side (the left one right to left) is no ink.
            for (int y = hucre.top(); y <= hucre.bottom(); ++y)
                for (int x = hucre.left() + 1; x < hucre.right(); ++x)
                    if (murekkep(r.pixel(x, y))) {
                        sol = std::min(sol, x);
                        sag = std::max(sag, x);
                    }
            // Exactly 12 px is enough. In a cell of 100 px starting at 0, right() is 99: ink from
            // 12 to 87 leaves 12 on both sides and passes, ink reaching 88 leaves 11 and is
            // reported.
            if (sag < sol || sol - hucre.left() < 12 || hucre.right() - sag < 12)
                sorunlar << QStringLiteral("%1 row %2%3 \"%4\": ink %5..%6 in a cell of %7 px")
                                .arg(t->objectName().isEmpty() ? QString::fromLatin1(t->parentWidget()->metaObject()->className()) : t->objectName())
                                .arg(satir)
                                .arg(t->item(satir, sutun)->isSelected() ? QStringLiteral(" (selected)") : QString())
                                .arg(t->item(satir, sutun)->text())
                                .arg(sol - hucre.left())
                                .arg(sag - hucre.left())
                                .arg(hucre.width());
        }
    return sorunlar;
}

// Taps the number pad's keys for `metin` and its "Tamam" when it opens.
void tus_takimina_yaz(const QString& metin, bool tamam = true)
{
    // The answer is queued before the tap that opens the pad, so callers write first and tap the
    // opening button afterwards. The lambda holds copies because it runs when this function has
    // long returned. A dialog of another kind is left untouched and answered with false. An answer
    // that no dialog took fails the count in cleanup().
    DiyalogCevaplayici::ozel([metin, tamam](QDialog* d) {
        auto* s = qobject_cast<SayiGirisPenceresi*>(d);
        if (!s)
            return false;
        // One tap for each character: "1250,75" becomes 1, 2, 5, 0, the comma button, 7 and 5. The
        // pad does not start empty when an amount was already given; the keys are added to it, as
        // kayip_yanit_tek_hareket() shows.
        for (const QChar c : metin) {
            if (c == QLatin1Char(','))
                dokun(s->virgul_dugmesi);
            else
                dokun(s->tus_takimi->tus(QString(c)));
        }
        // With `tamam` false the pad is left by its cancel button after the keys were tapped.
        dokun(tamam ? s->tamam_dugmesi : s->vazgec_dugmesi);
        return true;
    });
}

// Taps the letters of `metin` on the on-screen keyboard and its "Tamam".
void klavyeye_yaz(const QString& metin)
{
    // Queued ahead of the opening tap like tus_takimina_yaz(), with a copy of the text for the
    // later call.
    DiyalogCevaplayici::ozel([metin](QDialog* d) {
        auto* k = qobject_cast<EkranKlavyesi*>(d);
        if (!k)
            return false;
        // A letter is looked up as given and then in upper case, since the keys may carry capitals
        // at that moment. The text that results can therefore differ from `metin` in case, and
        // callers compare it without regard to case. A character with no key in either form is
        // passed over.
        for (const QChar c : metin) {
            if (c == QLatin1Char(' '))
                dokun(k->bosluk_dugmesi);
            else if (QPushButton* t = k->tus(QString(c)))
                dokun(t);
            else if (QPushButton* b = k->tus(QString(c).toUpper()))
                dokun(b);
        }
        dokun(k->tamam_dugmesi);
        return true;
    });
}

// Taps the row whose main line is `etiket` in the pick list, then "Seç".
void listeden_sec(const QString& etiket, QStringList* gorulen = nullptr)
{
    // `gorulen` is written when the list opens, not during this call, so the caller's list has to
    // live until the opening tap is done.
    DiyalogCevaplayici::ozel([etiket, gorulen](QDialog* d) {
        auto* p = qobject_cast<SecimPenceresi*>(d);
        if (!p)
            return false;
        // The window's title goes in first and then the label of each record offered, so a list of
        // n records gives n + 1 entries.
        if (gorulen) {
            *gorulen << p->windowTitle();
            for (const QJsonObject& k : p->kayitlar)
                *gorulen << k.value(QStringLiteral("etiket")).toString();
        }
        // Row i of the list widget and entry i of gorunen_kayitlar() belong together; the label is
        // read from the record and the place to tap from the widget. The row is scrolled into view
        // first, because the rectangle of a row outside the viewport is no place a finger could
        // reach.
        for (int i = 0; i < p->liste->count(); ++i) {
            if (p->gorunen_kayitlar().value(i).value(QStringLiteral("etiket")).toString() == etiket) {
                p->liste->scrollToItem(p->liste->item(i));
                dokun(p->liste->viewport(), p->liste->visualItemRect(p->liste->item(i)).center());
                dokun(p->sec_dugmesi);
                return true;
            }
        }
        // No such label: the list is closed without a choice, so that it does not stay open and
        // hold up the test. The checks after the tap then find nothing chosen.
        p->reject();
        return true;
    });
}

// The next payment window: the named type ticked, then "Kaydet".
void ode(const QString& tip)
{
    // The type's name is copied into the lambda, which runs only when the payment window opens
    // after the save button was tapped.
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* p = qobject_cast<OdemePenceresi*>(d);
        if (!p)
            return false;
        // The taps wait for the event loop's next turn, after this handler has returned. The
        // window is the timer's context object, so the call is dropped if the window is gone by
        // then.
        QTimer::singleShot(0, p, [p, tip] {
            // A type that is already ticked is left alone, as a tap would take the tick away. The
            // tap goes 12 px in from the side where the tick box is drawn and not to the label's
            // middle: in a box 200 px wide that is x = 12 from left to right and x = 188 from
            // right to left.
            for (OdemeSatiri* s : p->satirlar)
                if (s->kutucuk->text() == tip && !s->secili())
                    dokun(s->kutucuk, QPoint(s->kutucuk->isRightToLeft() ? s->kutucuk->width() - 12 : 12, s->kutucuk->height() / 2));
            if (p->kaydet_dugmesi->isEnabled())
                dokun(p->kaydet_dugmesi);
        });
        return true;
    });
}

// The row is scrolled into view before its rectangle is asked for, since scrolling moves it. The
// tap goes to the viewport, the widget on which a table receives its mouse events. The cell needs
// an item.
void hucreye_dokun(QTableWidget* t, int r, int c)
{
    t->scrollToItem(t->item(r, c));
    dokun(t->viewport(), t->visualItemRect(t->item(r, c)).center());
}


} // namespace

using namespace sagdan_okuma;

// One server process serves the whole run, while init() prepares records, dialog answers, settings
// and a signed-in client anew before every test function and every data row. A test builds its
// screen on `api_`, queues the answers for the dialogs to come, taps, and then compares three
// places: the texts on the screen, the dialogs seen, and the requests the server logged. cleanup()
// insists that no queued answer is left over.
class KasiyerGorevleriTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    // Ids of the demo records (tenant, company, period, cash box, partners, stock items), fetched
    // again by init(). Partner 0 is the supplier of the seeded purchase, partner 1 the customer of
    // the sales made by satis().
    sunucu_testi::Demo d_;
    // Answer to the seed in init(): the short names given there lead to the ids the server
    // assigned, such as "A1.lot1" for the purchase's first lot and "D2" for the second period.
    QJsonObject ref_;
    // The screens are built on this client, so it has to outlive them. They are locals of the test
    // functions and are gone before cleanup() resets it.
    std::unique_ptr<ApiClient> api_;

    // Signs in by PIN, then sets the active company to the first one in the answer and the period
    // to the demo's. The screens are given nothing but the client, so both have to be set before
    // one of them loads or saves.
    std::unique_ptr<ApiClient> istemci()
    {
        auto api = std::make_unique<ApiClient>(s_->adres());
        const QJsonObject u = api->pin_giris(sunucu_testi::DEMO_PIN);
        api->aktif_sirket = std::optional<QJsonObject>(u.value("sirketler").toArray().first().toObject());
        api->aktif_donem_id = d_.donem;
        return api;
    }

    // A seed record for a sale of 10 kg from the purchase's lot to partner 1. Price and amount are
    // passed separately and not worked out from each other, so the caller keeps them in step: 3
    // goes with 30, 5 with 50.
    QJsonObject satis(const char* ref, const QString& tarih, const char* fiyat, const char* tutar, const QJsonObject& ek = {})
    {
        // An amount of "0" makes the sale price-pending: open account and no payment. Any other
        // amount is paid in full in cash, which is why each such sale also turns up as one cash
        // movement on the account screen.
        QJsonObject g{{"ref", ref}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket}, {"business_partner_id", d_.cariler.value(1)},
                      {"fis_no", QJsonValue()}, {"tarih", tarih}, {"vade_tarihi", QJsonValue()},
                      {"odeme_tipi", QString::fromLatin1(tutar) == u"0" ? "acik_hesap" : "nakit"},
                      {"odemeler", QString::fromLatin1(tutar) == u"0" ? QJsonArray()
                                                                      : QJsonArray{QJsonObject{{"odeme_tipi", "nakit"}, {"tutar", tutar}}}},
                      {"aciklama", QJsonValue()}, {"kur_degeri", QJsonValue()}, {"para_birimi", "TRY"}, {"indirim_tutari", "0"},
                      {"kalemler", QJsonArray{QJsonObject{{"lot_id", ref_.value("A1.lot1")}, {"brut_kilo", "10"},
                                                          {"net_kilo", "10"}, {"fiyat", fiyat}, {"tutar", tutar}, {"koli_sayisi", 2}}}}};
        // Extra fields go in last and replace a default of the same name: `business_partner_id`
        // takes the place of partner 1, while `period_id` is simply added.
        for (auto it = ek.begin(); it != ek.end(); ++it)
            g.insert(it.key(), it.value());
        return g;
    }

private slots:
    // A failure here makes Qt Test skip all the tests of the class, so the server's own output is
    // put into the message to show why it did not start.
    void initTestCase()
    {
        tema::uygula(*qApp);
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
    }

    // Runs before each test function and again before each of its data rows. Settings and dialog
    // answers are reset first, so that a value written by one test, such as the minutes of the
    // confirmation, does not reach the next.
    void init()
    {
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        // A request kept by an earlier test would be settled against this test's server.
        QFile::remove(yanitsiz_istekler::dosya());
        // The token is the sign that the demo records are there; the ids used in the seed below
        // come from the same answer.
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        // One purchase of 1000 kg at 1, dated yesterday, gives the lot that the sales draw on. At
        // 10 kg a sale even the thirty sales of parmakla_kaydirma() take only 300 kg. The second
        // period is not active, so a sale booked in it can show that today's list keeps to the
        // active one.
        ref_ = s_->tohum(QJsonObject{
            {"alislar", QJsonArray{QJsonObject{{"ref", "A1"}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket},
                                               {"business_partner_id", d_.cariler.value(0)}, {"period_id", d_.donem},
                                               {"fis_no", QJsonValue()}, {"parti_no", "P-71"}, {"tarih", dun()},
                                               {"vade_tarihi", QJsonValue()}, {"satis_tipi", "sermaye"}, {"para_birimi", "TRY"},
                                               {"kur_degeri", QJsonValue()}, {"nakliye_tutari", "0"}, {"gumruk_tutari", "0"},
                                               {"komisyon_tutari", "0"}, {"giris_bedeli", "0"}, {"indirim_tutari", "0"},
                                               {"kalemler", QJsonArray{QJsonObject{{"stock_item_id", d_.stoklar.value(0)},
                                                                                   {"depot_id", d_.depo}, {"brut_kilo", "1000"},
                                                                                   {"net_kilo", "1000"}, {"fiyat", "1"},
                                                                                   {"tutar", "1000"}, {"vergi_orani", "0"}}}}}}},
            {"donemler", QJsonArray{QJsonObject{{"ref", "D2"}, {"company_id", d_.sirket}, {"ad", "Yan dönem"},
                                                {"baslangic_tarihi", "2000-01-01"}, {"bitis_tarihi", "2999-12-31"}, {"aktif", false}}}},
        });
        QVERIFY2(ref_.contains("A1.lot1"), qPrintable(s_->son_hata()));
        api_ = istemci();
        // Cleared last, after the seed and the sign-in, so that the log begins with the requests
        // the test itself causes. The checks that count requests rely on it.
        QVERIFY(s_->istekleri_temizle());
    }

    // Runs after every test function and data row, when the screens on the test's stack are
    // already destroyed.
    void cleanup()
    {
        // An answer left in the queue means that an expected dialog never opened. This has to be
        // checked before the queue is emptied on the next line.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        // All tests share the one server process, so a fault still set on it would hit the
        // requests of the next test.
        s_->arizalari_temizle();
        api_.reset();
    }

    // ---- Confirmation ----

    void geri_sayim_data()
    {
        // `dakika` is the setting, `tik` the seconds gone by. The rows pin down the change of
        // wording: above 60 seconds left the text counts minutes, from 60 down it counts seconds.
        QTest::addColumn<int>("dakika");
        QTest::addColumn<int>("tik");
        QTest::addColumn<QString>("metin");
        QTest::newRow("1 dk baslangic") << 1 << 0 << "60 saniye sonra ana ekrana dönülecek";
        QTest::newRow("1 dk 59 tik") << 1 << 59 << "1 saniye sonra ana ekrana dönülecek";
        QTest::newRow("3 dk baslangic") << 3 << 0 << "Ana ekrana dönmeye kalan: 3 dk";
        // Minutes are rounded up. Of 180 seconds 59 are gone, 121 are left, and that still reads
        // as 3 minutes; one tick later 120 are left and it reads 2.
        QTest::newRow("3 dk 121 kalan") << 3 << 59 << "Ana ekrana dönmeye kalan: 3 dk";
        QTest::newRow("3 dk 120 kalan") << 3 << 60 << "Ana ekrana dönmeye kalan: 2 dk";
        QTest::newRow("3 dk 61 kalan") << 3 << 119 << "Ana ekrana dönmeye kalan: 2 dk";
        // At exactly 60 seconds the text goes over to seconds. One tick earlier, with 61 left, it
        // still says 2 minutes.
        QTest::newRow("3 dk 60 kalan") << 3 << 120 << "60 saniye sonra ana ekrana dönülecek";
        QTest::newRow("5 dk baslangic") << 5 << 0 << "Ana ekrana dönmeye kalan: 5 dk";
    }
    void geri_sayim()
    {
        QFETCH(int, dakika);
        QFETCH(int, tik);
        QFETCH(QString, metin);
        // Written before the sale is shown, since fatura_goster() is what starts the countdown
        // with the setting's value.
        KasiyerAyarlari().onay_dakika_yaz(dakika);
        OnayEkrani e(*api_);
        QSignalSpy ana(&e, &OnayEkrani::ana_ekran_istendi);
        // Building the screen must not start the countdown: the window keeps the confirmation
        // screen in its stack all the time, and a running timer would call for the home screen
        // without any sale.
        QVERIFY(!e._sayac->isActive());
        QVERIFY(e.geri_sayim->text().isEmpty());
        e.fatura_goster(QJsonObject{{"fis_no", "S-1"}, {"net_tutar", "10"}, {"para_birimi", "TRY"}});
        QVERIFY(e._sayac->isActive());
        QCOMPARE(e._sayac->interval(), 1000);
        // The ticks are called by hand, so five minutes do not take 300 real seconds. The timer
        // itself cannot add a tick in between, because a timer needs the event loop and this test
        // does not enter it.
        for (int i = 0; i < tik; ++i)
            e._tik();
        QCOMPARE(e.geri_sayim->text(), metin);
        QVERIFY(ana.isEmpty());
        // The remaining ticks bring the home screen exactly at zero.
        const int kalan = dakika * 60 - tik;
        // Stops one tick short of the end. For 3 minutes with 59 ticks done, 180 - 59 = 121
        // remain: 120 pass here without a signal and the 121st, below, sends it. For 1 minute with
        // 59 done the loop does not run at all.
        for (int i = 0; i < kalan - 1; ++i)
            e._tik();
        QVERIFY(ana.isEmpty());
        // The tick that reaches zero sends the signal once and stops the timer, so the home screen
        // is not asked for again every second afterwards.
        e._tik();
        QCOMPARE(ana.size(), 1);
        QVERIFY(!e._sayac->isActive());
    }

    // One screen object is shown several sales in a row, as in the window's stack, so that what
    // one sale leaves behind would be seen with the next.
    void onay_ozeti_ve_rozeti()
    {
        OnayEkrani e(*api_);
        e.resize(QGuiApplication::primaryScreen()->geometry().size());
        e.show();
        // The badge is checked with isVisible(), which is false for any child of a hidden window.
        // Without a shown window the first check would fail and the later "not visible" would
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.fatura_goster(QJsonObject{{"fis_no", "S-2027/7"}, {"_musteri_adi", "Akdeniz Gıda"}, {"net_tutar", "1284.5"},
                                    {"para_birimi", "TRY"}, {"fiyat_bekliyor", true}});
        // The amount arrives as the text "1284.5" and is shown the Turkish way, with a point for
        // the thousands and a comma for the decimals.
        QCOMPARE(e.ozet->text(), QStringLiteral("Fiş no S-2027/7  ·  Akdeniz Gıda  ·  1.284,5 TRY"));
        QVERIFY(e.rozet->isVisible());
        QCOMPARE(e.rozet->text(), QStringLiteral("  Fiyat bekliyor — tutar ana programdan girilecek  "));
        QVERIFY(resim(&e, QStringLiteral("onay_rozetli")));
        // Priced after price-pending: the badge goes; an empty amount shows 0.
        e.fatura_goster(QJsonObject{{"fis_no", "S-8"}, {"_musteri_adi", "Kaya"}, {"net_tutar", ""}, {"para_birimi", "EUR"}});
        QCOMPARE(e.ozet->text(), QStringLiteral("Fiş no S-8  ·  Kaya  ·  0 EUR"));
        QVERIFY(!e.rozet->isVisible());
        QVERIFY(resim(&e, QStringLiteral("onay")));
        // A setting changed meanwhile applies to the next sale.
        KasiyerAyarlari().onay_dakika_yaz(4);
        // The screen was built long before the setting changed to 4, so the new text shows that
        // the minutes are read at each sale and not once in the constructor.
        e.fatura_goster(QJsonObject{{"fis_no", "S-9"}});
        QCOMPARE(e.geri_sayim->text(), QStringLiteral("Ana ekrana dönmeye kalan: 4 dk"));
        // Missing fields do not break the line: the name leaves its place empty between two
        // separators, the amount becomes 0, and the currency leaves only the space in front of it.
        QCOMPARE(e.ozet->text(), QStringLiteral("Fiş no S-9  ·    ·  0 "));
    }

    // The customer's name and the receipt number come from the server: shown as written.
    void onay_ozeti_kayit_adlarini_duz_yazar()
    {
        OnayEkrani e(*api_);
        for (const QString& ad : {QStringLiteral("<b>x</b>"), QStringLiteral("<img src=\"/tmp/yerel.png\">")}) {
            e.fatura_goster(QJsonObject{{"fis_no", "S-<i>1</i>"}, {"_musteri_adi", ad}, {"net_tutar", "10"}, {"para_birimi", "TRY"}});
            const QString beklenen = QStringLiteral("Fiş no S-<i>1</i>  ·  %1  ·  10 TRY").arg(ad);
            // The format is checked as well as the text because text() gives back the raw string
            // even from a label that draws it as rich text. The painted text is compared too, and
            // then the screen's labels are searched for one that takes the name as markup.
            QCOMPARE(e.ozet->textFormat(), Qt::PlainText);
            QCOMPARE(e.ozet->text(), beklenen);
            QCOMPARE(test_destek::gorunen_metin(e.ozet), beklenen);
            QVERIFY(test_destek::isaretli_okunan_etiketler(&e, ad).isEmpty());
        }
    }

    // Each button is tried on a sale freshly shown where the countdown matters, since the buttons
    // stop it and a stopped one could not show that the next button stops it too.
    void onay_dugmeleri()
    {
        OnayEkrani e(*api_);
        e.resize(QGuiApplication::primaryScreen()->geometry().size());
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QSignalSpy yeni(&e, &OnayEkrani::yeni_satis_istendi);
        QSignalSpy ana(&e, &OnayEkrani::ana_ekran_istendi);
        // The sale carries its printed lines in `_satirlar`, so the receipt can be written to PDF
        // and Excel from this object alone; no such sale is booked on the server.
        const QJsonObject fis{{"fis_no", "S-5"}, {"tarih", bugun()}, {"_musteri_adi", "Akdeniz"}, {"net_tutar", "20"}, {"para_birimi", "TRY"},
                              {"_satirlar", QJsonArray{QJsonObject{{"urun", "Domates"}, {"parti", "P-71"}, {"net", "10"}, {"fiyat", "2"}, {"tutar", "20"}}}}};
        // PDF cancelled: nothing said, the countdown gone, the screen stays.
        e.fatura_goster(fis);
        // An empty path is how a file dialog reports that it was cancelled.
        DiyalogCevaplayici::dosya_secimi(QString());
        dokun(e.pdf_dugmesi);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Fişi PDF kaydet", ""}));
        // Even a cancelled save ends the countdown: somebody is at the screen, and it stays until
        // a button is touched.
        QVERIFY(!e._sayac->isActive());
        QVERIFY(e.geri_sayim->text().isEmpty());
        QVERIFY(yeni.isEmpty() && ana.isEmpty());
        // PDF and Excel with a path: "Kaydedildi" with the path.
        const QString pdf = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("onay.pdf"));
        const QString xlsx = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("onay.xlsx"));
        // Empties the list of seen texts as well, so that the comparison below starts with the
        // first dialog of this part.
        DiyalogCevaplayici::temizle();
        e.fatura_goster(fis);
        DiyalogCevaplayici::dosya_secimi(pdf);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.pdf_dugmesi);
        // Excel is saved without showing the sale again: the screen still holds it after the PDF
        // was saved and the countdown stopped.
        DiyalogCevaplayici::dosya_secimi(xlsx);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.excel_dugmesi);
        // The message is expected with the path in the system's own spelling, hence
        // toNativeSeparators().
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Fişi PDF kaydet", "", "Kaydedildi", "PDF kaydedildi:\n" + QDir::toNativeSeparators(pdf), "Fişi Excel kaydet", "",
                              "Kaydedildi", "Excel kaydedildi:\n" + QDir::toNativeSeparators(xlsx)}));
        QVERIFY(QFile::exists(pdf) && QFile::exists(xlsx));
        // New sale and home, each stopping the countdown.
        e.fatura_goster(fis);
        dokun(e.yeni_dugmesi);
        QCOMPARE(yeni.size(), 1);
        QVERIFY(!e._sayac->isActive());
        // Shown again to start a new countdown, so that the home button has one to stop. The
        // signal counted below can only come from the button, as no minute has passed.
        e.fatura_goster(fis);
        dokun(e.don_dugmesi);
        QCOMPARE(ana.size(), 1);
        QVERIFY(!e._sayac->isActive());
        QVERIFY(e.geri_sayim->text().isEmpty());
    }

    // ---- Today's sales ----

    void bugunku_satislar()
    {
        // Four sales, of which two belong in the list: S1 and S3. S2 is from yesterday, and S4 is
        // from today but lies in the other period. S3 is price-pending, and being seeded after S1
        // it gets the later number.
        QJsonObject t = s_->tohum(QJsonObject{{"satislar", QJsonArray{
            satis("S1", bugun(), "3", "30"),
            satis("S2", dun(), "3", "30"),
            satis("S3", bugun(), "0", "0"),
            satis("S4", bugun(), "5", "50", {{"period_id", ref_.value("D2")}}),
        }}});
        QVERIFY2(t.contains("S4"), qPrintable(s_->son_hata()));
        SonSatislarEkrani e(*api_);
        e.resize(QGuiApplication::primaryScreen()->geometry().size());
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.yenile();
        QCOMPARE(e.tablo->rowCount(), 2);
        // The newest serial on top and selected: the price-pending sale saved last.
        const QJsonObject s3 = api_->satis_faturasi(t.value("S3").toString());
        // The receipt numbers were left null in the seed and given out by the server, so they are
        // fetched by id for comparison.
        const QJsonObject s1 = api_->satis_faturasi(t.value("S1").toString());
        QCOMPARE(e.tablo->item(0, SonSatislarEkrani::S_FIS)->text(), s3.value("fis_no").toString());
        QCOMPARE(e.tablo->item(1, SonSatislarEkrani::S_FIS)->text(), s1.value("fis_no").toString());
        QCOMPARE(e.tablo->currentRow(), 0);
        QVERIFY(e.tablo->item(0, 0)->isSelected());
        const QString musteri = api_->cariler(d_.sirket).at(1).toObject().value("unvan").toString();
        QCOMPARE(e.tablo->item(1, SonSatislarEkrani::S_MUSTERI)->text(), musteri);
        QCOMPARE(e.tablo->item(1, SonSatislarEkrani::S_TUTAR)->text(), QStringLiteral("30 TRY"));
        // The hour of saving is not known to the test; only its form is checked, two digits, a
        // colon and two digits.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(e.tablo->item(1, SonSatislarEkrani::S_SAAT)->text()).hasMatch());
        QCOMPARE(e.tablo->item(0, SonSatislarEkrani::S_DURUM)->text(), QStringLiteral("Fiyat bekliyor"));
        QCOMPARE(e.tablo->item(0, SonSatislarEkrani::S_DURUM)->foreground().color(), QColor(Qt::darkYellow));
        QCOMPARE(e.tablo->item(1, SonSatislarEkrani::S_DURUM)->text(), QStringLiteral("Tamam"));
        // The price-pending sale counts as a sale but adds nothing: 30 + 0. With a single currency
        // the total carries no currency code.
        QCOMPARE(e.ozet_etiketi->text(), QStringLiteral("2 satış  ·  toplam 30"));
        QVERIFY(resim(&e, QStringLiteral("bugunku_satislar")));

        // A reprint of the priced sale: lines, no price on the pending one, no payments.
        dokun(e.tablo->viewport(), e.tablo->visualItemRect(e.tablo->item(1, 0)).center());
        // The tap makes S1 the selected sale, and the PDF and delete buttons further down act on
        // that selection.
        QCOMPARE(e.tablo->currentRow(), 1);
        // `_faturalar` has the order of the table's rows, so index 1 is the sale in row 1. The
        // receipt is prepared directly here to look into its data before the button writes it.
        std::optional<SatisFisi> fis = e._fis_hazirla(e._faturalar.at(1));
        QVERIFY(fis);
        QCOMPARE(fis->fatura.value("_musteri_adi").toString(), musteri);
        QVERIFY(!fis->fatura.contains("_odemeler"));
        QCOMPARE(fis->satirlar().size(), 1);
        QCOMPARE(fis->satirlar().at(0).toObject().value("parti").toString(), QStringLiteral("P-71"));
        QVERIFY(!fis->_html().contains(QStringLiteral("Nakit")));
        std::optional<SatisFisi> bekleyen = e._fis_hazirla(e._faturalar.at(0));
        QVERIFY(bekleyen);
        // A price-pending line keeps a null price and not a zero, and the receipt puts it into
        // words instead of printing 0.
        QVERIFY(bekleyen->satirlar().at(0).toObject().value("fiyat").isNull());
        QVERIFY(bekleyen->_html().contains(QStringLiteral("fiyat yok")));
        // The PDF through the button, read back.
        const QString pdf = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("yeniden.pdf"));
        DiyalogCevaplayici::dosya_secimi(pdf);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.pdf_dugmesi);
        QProcess p;
        // The text is read back by the pdftotext program, which has to be installed; "-" sends the
        // text to its standard output. If it cannot be started, waitForFinished() gives false and
        // the test fails here.
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString metin = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(metin.contains(s1.value("fis_no").toString()));
        QVERIFY(metin.contains(musteri));
        QVERIFY(!metin.contains(QStringLiteral("Nakit")));

        // A double tap asks to edit the sale under the finger.
        QSignalSpy duzenle(&e, &SonSatislarEkrani::duzenle_istendi);
        const QPoint nokta = e.tablo->visualItemRect(e.tablo->item(1, 2)).center();
        dokun(e.tablo->viewport(), nokta);
        dokun(e.tablo->viewport(), nokta);
        QCOMPARE(duzenle.size(), 1);
        // The signal carries the sale's id, not its row, so the receiver does not depend on this
        // list's order.
        QCOMPARE(duzenle.first().first().toString(), t.value("S1").toString());

        // Delete: No keeps it, Yes removes it and reloads.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        dokun(e.sil_dugmesi);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Satışı sil"));
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(1),
                 s1.value("fis_no").toString() + QStringLiteral(" numaralı satış silinsin mi?\n\nSatılan mal stoğa geri döner. Bu işlem ana "
                                                                "programda kimin sildiğiyle birlikte kayda geçer."));
        QCOMPARE(e.tablo->rowCount(), 2);
        // The row count alone would not show a deletion that was sent without a reload, so the
        // server's log is asked as well: after "No" no DELETE for this sale may be in it.
        QVERIFY(s_->istekler(QStringLiteral("DELETE"), QStringLiteral("/satis-faturalari/") + t.value("S1").toString()).isEmpty());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        dokun(e.sil_dugmesi);
        QCOMPARE(e.tablo->rowCount(), 1);
        // What is left is the price-pending S3, hence one sale with a total of 0, and the list was
        // loaded again without a call from the test.
        QCOMPARE(e.ozet_etiketi->text(), QStringLiteral("1 satış  ·  toplam 0"));
        const QJsonArray silme = s_->istekler(QStringLiteral("DELETE"), QStringLiteral("/satis-faturalari/") + t.value("S1").toString());
        QCOMPARE(silme.size(), 1);
    }

    // Every row of today's sales keeps the cells' 12 px side padding, the selected one and
    // the others, in both directions: measured on the painted pixels of each cell.
    void bugunku_satislar_hucre_dolgusu_data()
    {
        // The same measurement in both directions, because the painted text changes sides and the
        // padding has to hold on either.
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void bugunku_satislar_hucre_dolgusu()
    {
        QFETCH(QString, dil);
        if (dil == u"ar") {
            // The words that will be measured come from a small dictionary made for this test, so
            // their width does not change when a shipped translation does.
            QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{{"_surum", "0.4.42"}, {"Tamam", "تم"}, {"Fiyat bekliyor", "بانتظار السعر"}}));
            test_destek::dile_gec(QStringLiteral("ar"));
            QVERIFY(ceviri::sagdan_sola_mi());
        }
        QVERIFY(s_->tohum(QJsonObject{{"satislar", QJsonArray{satis("S1", bugun(), "3", "30"), satis("S2", bugun(), "0", "0")}}}).contains("S2"));
        SonSatislarEkrani e(*api_);
        e.resize(QGuiApplication::primaryScreen()->geometry().size());
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.yenile();
        QCOMPARE(e.tablo->rowCount(), 2);
        // One selected and one unselected row are needed, as the measurement covers both kinds;
        // this makes sure that the list really shows one of each.
        QVERIFY(e.tablo->item(0, 0)->isSelected() && !e.tablo->item(1, 0)->isSelected());
        // Lets pending layout and paint events run, so that the columns have their final widths
        // before the cells are measured.
        QCoreApplication::processEvents();
        QStringList sorunlar = dolgu_sorunlari(e.tablo, {int(SonSatislarEkrani::S_FIS), int(SonSatislarEkrani::S_TUTAR), int(SonSatislarEkrani::S_DURUM)});
        QVERIFY(resim(&e, QStringLiteral("bugunku_satislar_dolgu_") + dil));
        // The account movements the same way: the sale's cash movement and a new one, the
        // latter selected.
        {
            KasiyerCariHareket c(*api_);
            c.resize(QGuiApplication::primaryScreen()->geometry().size());
            c.show();
            QVERIFY(QTest::qWaitForWindowExposed(&c));
            // The entry fields are set directly and not by touch, since only the painting matters
            // here. S1's cash payment and this movement make the two rows; S2 has no payment and
            // therefore brings none.
            c._cari = api_->cariler(d_.sirket).at(1).toObject();
            c._tutar = Ondalik("12.5");
            c._kaydet();
            QCOMPARE(c.tablo->rowCount(), 2);
            // Selects the second row and clears any other selection, so that here the lower row is
            // the selected one, where it was the upper one in the sales list.
            c.tablo->selectionModel()->select(c.tablo->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            QCoreApplication::processEvents();
            sorunlar << dolgu_sorunlari(c.tablo, {0, 2, 3});
            QVERIFY(resim(&c, QStringLiteral("cari_hareketler_dolgu_") + dil));
        }
        // The language goes back before the verdict: a failing QVERIFY2 returns at once, and the
        // tests after this one would run in Arabic.
        test_destek::dile_gec(QStringLiteral("tr"));
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
    }

    // Starts without any seeded sale, as init() brings only a purchase.
    void bugunku_satislar_bos_ve_hatalar()
    {
        SonSatislarEkrani e(*api_);
        e.show();
        e.yenile();
        QCOMPARE(e.tablo->rowCount(), 0);
        QCOMPARE(e.ozet_etiketi->text(), QStringLiteral("Bugün henüz satış yapılmadı."));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // With an empty list no row can be selected, so the button has to say so instead of
        // preparing a receipt.
        dokun(e.yazdir_dugmesi);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Satış seçilmedi", "Önce listeden bir satışa dokunun."}));
        // A failed reload keeps the list and says so.
        QVERIFY(s_->tohum(QJsonObject{{"satislar", QJsonArray{satis("S1", bugun(), "3", "30")}}}).contains("S1"));
        e.yenile();
        QCOMPARE(e.tablo->rowCount(), 1);
        // From here the server answers the list request with status 503. The one row found
        // afterwards can only be the one loaded before, which shows that the table is not emptied
        // before an answer has come.
        s_->ariza_ekle({{"yol", "/satis-faturalari"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Bakımda."}, {"sayi", 0}});
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        e.yenile();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Liste alınamadı"));
        QCOMPARE(e.tablo->rowCount(), 1);
    }

    // A busy day's lists worked by a finger, on this program's till screen: a drag moves the
    // list and leaves its selected row as it was; dragged on to the end, the last row (far
    // below the 16th) is in reach and a tap selects it; on today's sales a double tap asks to
    // edit the sale under the finger.
    void parmakla_kaydirma_data()
    {
        QTest::addColumn<QString>("ekran");
        QTest::newRow("bugünkü satışlar") << QStringLiteral("satislar");
        QTest::newRow("cari hareketler") << QStringLiteral("hareketler");
    }
    void parmakla_kaydirma()
    {
        QFETCH(QString, ekran);
        // Enough rows that the list does not fit the screen; the check of the scroll bar's maximum
        // below makes sure of it on the screen in use.
        constexpr int ADET = 30;
        QJsonArray satislar;
        // The temporary QByteArray lives until the end of the full statement, long enough for
        // satis() to copy the reference name into the record. Keeping the pointer from constData()
        // any longer would leave it dangling.
        for (int i = 0; i < ADET; ++i)
            satislar.append(satis(QByteArray("S" + QByteArray::number(i)).constData(), bugun(), "3", "30"));
        const QJsonObject t = s_->tohum(QJsonObject{{"satislar", satislar}});
        QVERIFY2(t.contains(QStringLiteral("S%1").arg(ADET - 1)), qPrintable(s_->son_hata()));
        // Both screens are built, but only the one named by the data row is shown and loaded. The
        // steps after that go through `e` and `tablo` and are the same for both.
        SonSatislarEkrani satis_ekrani(*api_);
        KasiyerCariHareket hareket_ekrani(*api_);
        const bool satis_mi = ekran == u"satislar";
        // The cast gives the two branches a common type; pointers to two different screen classes
        // have none that the conditional operator would find by itself.
        QWidget* e = satis_mi ? static_cast<QWidget*>(&satis_ekrani) : &hareket_ekrani;
        QTableWidget* tablo = satis_mi ? satis_ekrani.tablo : hareket_ekrani.tablo;
        QSignalSpy duzenle(&satis_ekrani, &SonSatislarEkrani::duzenle_istendi);
        e->resize(QGuiApplication::primaryScreen()->geometry().size());
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(e));
        if (satis_mi)
            satis_ekrani.yenile();
        else
            hareket_ekrani.yenile();
        // The count is the same for both screens, because each seeded sale is paid in cash and so
        // brings exactly one movement.
        QCOMPARE(tablo->rowCount(), ADET);
        QCoreApplication::processEvents();
        QScrollBar* cubuk = tablo->verticalScrollBar();
        QVERIFY(cubuk->maximum() > 0);
        // What is selected before the drag is noted and not assumed, so the comparison holds for
        // both lists whatever they select after loading.
        const int onceki = tablo->currentRow();
        const QModelIndexList onceki_secim = tablo->selectionModel()->selectedRows();
        const QRect alan = tablo->viewport()->rect();
        // The finger starts and ends a fifth of the height inside the viewport, clear of its
        // edges. At a height of 500 px it goes from y = 399 up to y = 100.
        const QPoint alt(alan.center().x(), alan.bottom() - alan.height() / 5);
        const QPoint ust(alan.center().x(), alan.top() + alan.height() / 5);
        dokunma::surukle(tablo->viewport(), alt, ust);
        QVERIFY2(cubuk->value() > 0, "the list did not follow the finger");
        QCOMPARE(tablo->currentRow(), onceki);
        QCOMPARE(tablo->selectionModel()->selectedRows(), onceki_secim);
        // At most ten more drags: a list that stopped following would otherwise keep this loop
        // running for ever. The comparison after it then reports that the end was not reached.
        for (int i = 0; i < 10 && cubuk->value() < cubuk->maximum(); ++i)
            dokunma::surukle(tablo->viewport(), alt, ust);
        QCOMPARE(cubuk->value(), cubuk->maximum());
        QCOMPARE(tablo->currentRow(), onceki);
        QCOMPARE(tablo->selectionModel()->selectedRows(), onceki_secim);
        QVERIFY(resim(e, QStringLiteral("parmakla_kaydirma_") + ekran));

        const int son = ADET - 1;
        const QPoint nokta = tablo->visualItemRect(tablo->item(son, 2)).center();
        // The last row has to lie fully inside the viewport before it is tapped; being at the end
        // of the scroll bar is not enough if the row were cut off.
        QVERIFY(alan.contains(tablo->visualItemRect(tablo->item(son, 0))));
        // A short touch without movement selects, where the drags before it did not. The single
        // tap must not ask for an edit either, which the signal count below confirms.
        dokun(tablo->viewport(), nokta);
        QCOMPARE(tablo->currentRow(), son);
        QCOMPARE(tablo->selectionModel()->selectedRows(), QModelIndexList{tablo->model()->index(son, 0)});
        // Back up by a drag the other way: still the last row selected.
        dokunma::surukle(tablo->viewport(), ust, alt);
        QVERIFY(cubuk->value() < cubuk->maximum());
        QCOMPARE(tablo->currentRow(), son);
        QCOMPARE(duzenle.size(), 0);
        // The double tap belongs to today's sales; the movements are done once dragging and
        // selecting are checked.
        if (!satis_mi)
            return;
        // Back to the top with the same limit of ten drags. The last row stays selected though it
        // has left the view.
        for (int i = 0; i < 10 && cubuk->value() > 0; ++i)
            dokunma::surukle(tablo->viewport(), ust, alt);
        QCOMPARE(cubuk->value(), 0);
        QCOMPARE(tablo->currentRow(), son);
        const QPoint ilk = tablo->visualItemRect(tablo->item(0, 2)).center();
        dokun(tablo->viewport(), ilk);
        QCOMPARE(tablo->currentRow(), 0);
        // A second tap after the double-tap interval is one more tap; the next one, at once,
        // makes the double tap.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        dokun(tablo->viewport(), ilk);
        QCOMPARE(duzenle.size(), 0);
        dokun(tablo->viewport(), ilk);
        QCOMPARE(duzenle.size(), 1);
        // toVariant().toString() gives the id as text whether the record carries it as a JSON
        // string or as a number.
        QCOMPARE(duzenle.first().first().toString(), satis_ekrani._faturalar.at(0).value("id").toVariant().toString());
    }

    // The same on a Full HD till: this test program again on a screen of that size.
    void parmakla_kaydirma_full_hd()
    {
        // The second run meets this function's condition when its screen already has the wanted
        // size. Without the skip it could start itself again.
        if (QGuiApplication::primaryScreen()->geometry().size() == QSize(1920, 1080))
            QSKIP("this is the run on the Full HD screen");
        QString cikti;
        // Runs only parmakla_kaydirma, with its data rows, in a new process on the larger screen.
        // The output of that run becomes the message if it fails.
        QVERIFY2(dokunma::baska_ekranda({QStringLiteral("parmakla_kaydirma")}, 1920, 1080, &cikti), qPrintable(cikti));
    }

    void ozet_para_birimine_gore_data()
    {
        // With one currency the sum stands alone: 10.5 + 4.5 = 15. With two, each gets its own sum
        // and code: 10.5 + 1 = 11,5 TRY and 4,5 EUR, the currency met first standing first. An
        // empty amount adds 0, yet its sale is still counted.
        QTest::addColumn<QStringList>("tutarlar");
        QTest::addColumn<QStringList>("birimler");
        QTest::addColumn<QString>("ozet");
        QTest::newRow("tek birim") << QStringList{"10.5", "4.5"} << QStringList{"TRY", "TRY"} << "2 satış  ·  toplam 15";
        QTest::newRow("iki birim") << QStringList{"10.5", "4.5", "1"} << QStringList{"TRY", "EUR", "TRY"}
                                   << "3 satış  ·  toplam 11,5 TRY + 4,5 EUR";
        QTest::newRow("bos tutar") << QStringList{"", "2"} << QStringList{"TRY", "TRY"} << "2 satış  ·  toplam 2";
    }
    void ozet_para_birimine_gore()
    {
        QFETCH(QStringList, tutarlar);
        QFETCH(QStringList, birimler);
        QFETCH(QString, ozet);
        QList<QJsonObject> satirlar;
        // The two lists run side by side: amount i belongs to currency i, so a data row needs as
        // many of the one as of the other.
        for (int i = 0; i < tutarlar.size(); ++i)
            satirlar << QJsonObject{{"net_tutar", tutarlar.at(i)}, {"para_birimi", birimler.at(i)}};
        // The summary is a static function of the records alone; neither a screen nor the server
        // takes part here.
        QCOMPARE(SonSatislarEkrani::ozet_metni(satirlar), ozet);
    }

    // ---- Account movements ----

    void cari_hareket_kaydi()
    {
        // One pass over the whole entry row without building the screen again, so that what a save
        // leaves behind (the kind of movement) and what it clears (partner, amount, note) can be
        // told apart.
        KasiyerCariHareket e(*api_);
        e.resize(QGuiApplication::primaryScreen()->geometry().size());
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.yenile();
        QCOMPARE(e.durum_etiketi->text(), QStringLiteral("Bugün — hareket: 0  ·  giren 0  ·  çıkan 0"));
        // The customers' names are read from the server in the order of its answer; index 1
        // receives the collection and index 2 the payment.
        const QJsonArray cariler = api_->cariler(d_.sirket);
        const QString ad1 = cariler.at(1).toObject().value("unvan").toString();
        const QString ad2 = cariler.at(2).toObject().value("unvan").toString();

        // Refusals in order: no partner, no amount.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.kaydet_dugmesi);
        QStringList gorulen;
        // `gorulen` collects what the list offers when it opens at the tap below. All customers
        // plus the title are expected, hence the size + 1.
        listeden_sec(ad1, &gorulen);
        dokun(e.cari_dugmesi);
        QCOMPARE(gorulen.value(0), QStringLiteral("Müşteri seç"));
        QCOMPARE(gorulen.size(), cariler.size() + 1);
        QCOMPARE(e.cari_dugmesi->text(), ad1);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // Saved with a partner but no amount, to reach the second refusal. The amount is examined
        // only after the partner is there.
        dokun(e.kaydet_dugmesi);
        // A zero clears the amount.
        tus_takimina_yaz(QStringLiteral("0"));
        dokun(e.tutar_dugmesi);
        QCOMPARE(e.tutar_dugmesi->text(), QStringLiteral("Tutar"));
        // Only the message boxes appear in this list; the pick list and the number pad that were
        // opened in between leave no text in it.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Müşteri seçilmedi", "Önce müşteri seçin.", "Tutar girilmedi", "Tutar sıfırdan büyük olmalı."}));
        // Both refusals happen on the terminal: no request may have been sent before partner and
        // amount are there.
        QVERIFY(s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler")).isEmpty());

        // A collection: 1250,75 with a note.
        tus_takimina_yaz(QStringLiteral("1250,75"));
        dokun(e.tutar_dugmesi);
        QCOMPARE(e.tutar_dugmesi->text(), QStringLiteral("1.250,75"));
        klavyeye_yaz(QStringLiteral("kasa"));
        dokun(e.aciklama_dugmesi);
        // Compared in lower case, because klavyeye_yaz() may have found the letters as capitals.
        QCOMPARE(e._aciklama.toLower(), QStringLiteral("kasa"));
        QCOMPARE(e.aciklama_dugmesi->text(), e._aciklama);
        // A copy is kept for the comparison with the request, as the save clears the field.
        const QString not_ = e._aciklama;
        dokun(e.kaydet_dugmesi);
        QJsonArray postlar = s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler"));
        QCOMPARE(postlar.size(), 1);
        QJsonObject g = postlar.at(0).toObject().value("govde").toObject();
        QCOMPARE(g.value("tenant_id").toString(), d_.tenant);
        QCOMPARE(g.value("company_id").toString(), d_.sirket);
        QCOMPARE(g.value("olusturan_kullanici_id").toString(), d_.yonetici);
        QCOMPARE(g.value("cash_register_id").toString(), d_.kasa);
        QCOMPARE(g.value("business_partner_id").toString(), cariler.at(1).toObject().value("id").toString());
        QCOMPARE(g.value("islem_tipi").toString(), QStringLiteral("tahsilat"));
        QCOMPARE(g.value("tarih").toString(), bugun());
        // The button showed "1.250,75"; the request carries the plain number with a decimal point
        // and no grouping, as text.
        QCOMPARE(g.value("tutar").toString(), QStringLiteral("1250.75"));
        // The movement takes the currency of its cash box and not one of its own. kasa_secimi()
        // shows the same with a dollar box.
        QCOMPARE(g.value("para_birimi").toString(), api_->kasalar(d_.sirket).at(0).toObject().value("para_birimi").toString());
        QCOMPARE(g.value("aciklama").toString(), not_);
        // The request's own id. It is what lets a repeated press after a lost reply end in one
        // movement, see kayip_yanit_tek_hareket().
        QVERIFY(!g.value("istek_kimligi").toString().isEmpty());
        QVERIFY(!g.contains("belge_no"));
        // Cleared, kind kept, list reloaded.
        QCOMPARE(e.cari_dugmesi->text(), QStringLiteral("Müşteri seçin"));
        QCOMPARE(e.tutar_dugmesi->text(), QStringLiteral("Tutar"));
        QCOMPARE(e.aciklama_dugmesi->text(), QStringLiteral("Açıklama"));
        QCOMPARE(e.tablo->rowCount(), 1);

        // A payment without a note: the kind button turns red and stays so after the save.
        dokun(e.tur_dugmesi);
        // The tap turns collection into payment. The choice outlasts the save, so several payments
        // can be entered one after the other without choosing again.
        QCOMPARE(e.tur_dugmesi->text(), QStringLiteral("Ödeme — para çıkar"));
        QVERIFY(e.tur_dugmesi->styleSheet().contains(tuslar::KIRMIZI));
        listeden_sec(ad2);
        dokun(e.cari_dugmesi);
        tus_takimina_yaz(QStringLiteral("40"));
        dokun(e.tutar_dugmesi);
        dokun(e.kaydet_dugmesi);
        postlar = s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler"));
        QCOMPARE(postlar.size(), 2);
        g = postlar.at(1).toObject().value("govde").toObject();
        QCOMPARE(g.value("islem_tipi").toString(), QStringLiteral("odeme"));
        QCOMPARE(g.value("tutar").toString(), QStringLiteral("40"));
        // isNull() is false for a key that is not there, so this asks for the key to be sent with
        // a null value; an empty text would fail as well.
        QVERIFY(g.value("aciklama").isNull());
        QCOMPARE(e.tur_dugmesi->text(), QStringLiteral("Ödeme — para çıkar"));
        QCOMPARE(e.tablo->rowCount(), 2);
        // Money in and money out are summed apart and not set off against each other: 1250.75 in
        // from the collection, 40 out from the payment.
        QCOMPARE(e.durum_etiketi->text(), QStringLiteral("Bugün — hareket: 2  ·  giren 1.250,75  ·  çıkan 40"));
        // The rows in the server's order.
        QStringList islemler;
        // The operations are gathered and looked up without regard to their row, because the order
        // of the two is the server's and not the test's.
        for (int r = 0; r < 2; ++r)
            islemler << e.tablo->item(r, 2)->text();
        QVERIFY(islemler.contains(QStringLiteral("Tahsilat")) && islemler.contains(QStringLiteral("Ödeme")));
        QVERIFY(resim(&e, QStringLiteral("cari_hareketler")));

        // Delete: nothing selected, No, Yes.
        e.tablo->setCurrentCell(-1, -1);
        // Forgets the texts of the earlier dialogs, so that entry 0 is the message of this delete.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.sil_dugmesi);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Hareket seçilmedi"));
        // Which of the two movements lies in row 0 does not matter; the test counts rows only.
        // "No" leaves both, "Yes" leaves one.
        dokun(e.tablo->viewport(), e.tablo->visualItemRect(e.tablo->item(0, 0)).center());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        dokun(e.sil_dugmesi);
        QCOMPARE(e.tablo->rowCount(), 2);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        dokun(e.sil_dugmesi);
        QCOMPARE(e.tablo->rowCount(), 1);
    }

    // The seeded sale is paid in cash, which gives one movement the cashier did not enter on this
    // screen. Deleting it is asked about like any other and then refused.
    void satistan_dogan_hareket_silinemez()
    {
        QVERIFY(s_->tohum(QJsonObject{{"satislar", QJsonArray{satis("S1", bugun(), "3", "30")}}}).contains("S1"));
        KasiyerCariHareket e(*api_);
        e.show();
        e.yenile();
        QCOMPARE(e.tablo->rowCount(), 1);
        QCOMPARE(e.durum_etiketi->text(), QStringLiteral("Bugün — hareket: 1  ·  giren 30  ·  çıkan 0"));
        dokun(e.tablo->viewport(), e.tablo->visualItemRect(e.tablo->item(0, 0)).center());
        // Two answers in the order of the dialogs: "Yes" to the question, then "OK" to the refusal
        // that follows it.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.sil_dugmesi);
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(g.value(0), QStringLiteral("Hareketi sil"));
        QCOMPARE(g.value(1), QStringLiteral("Bu hareket silinsin mi? Cari bakiyesi değişecek ve bu işlem geri alınamaz."));
        QCOMPARE(g.value(2), QStringLiteral("Silinemedi"));
        QCOMPARE(g.value(3), QStringLiteral("Bu kasa hareketi bir satış kaydından doğdu; Satış ekranından düzeltin."));
        // After the refusal the movement is still listed; the row must not disappear just because
        // "Yes" was pressed.
        QCOMPARE(e.tablo->rowCount(), 1);
    }

    void kasa_secimi()
    {
        // The default box closed: the first open one is used, with its currency.
        const QJsonObject t = s_->tohum(QJsonObject{{"kasalar", QJsonArray{QJsonObject{{"ref", "K2"}, {"company_id", d_.sirket}, {"ad", "Yan kasa"},
                                                                                            {"kod", "K2"}, {"para_birimi", "USD"}}}}});
        QVERIFY2(t.contains("K2"), qPrintable(s_->son_hata()));
        // The demo box has to be the default one before it is closed. Otherwise the test would not
        // show that a closed default is passed over.
        QVERIFY(api_->kasalar(d_.sirket).at(0).toObject().value("varsayilan").toBool());
        api_->kasa_guncelle(d_.kasa, QJsonObject{{"aktif", false}});
        KasiyerCariHareket e(*api_);
        // Partner and amount are set directly, as the way to them by touch is covered by
        // cari_hareket_kaydi().
        e._cari = api_->cariler(d_.sirket).at(1).toObject();
        e._tutar = Ondalik("5");
        // A partner's account is kept in the base currency: the server refuses a movement of
        // the dollar box for a partner, and the terminal says so.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        e._kaydet();
        QVERIFY2(DiyalogCevaplayici::gorulen_metinler().join(QLatin1Char('\n')).contains(QStringLiteral("USD kasasının")),
                 qPrintable(DiyalogCevaplayici::gorulen_metinler().join(QLatin1Char('\n'))));
        // The refused request is still in the server's log, and that is where the chosen box can
        // be read: K2 with its currency USD, though the amount was entered without any currency.
        const QJsonObject g = s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler")).last().toObject().value("govde").toObject();
        QCOMPARE(g.value("cash_register_id").toString(), t.value("K2").toString());
        QCOMPARE(g.value("para_birimi").toString(), QStringLiteral("USD"));
    }

    void kayip_yanit_tek_hareket()
    {
        // The server is told to carry out the request and then stay silent. So the movement is
        // booked, while the terminal cannot know whether it was.
        s_->ariza_ekle({{"yol", "/kasa/hareketler"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        KasiyerCariHareket e(*api_);
        e.show();
        listeden_sec(api_->cariler(d_.sirket).at(1).toObject().value("unvan").toString());
        dokun(e.cari_dugmesi);
        tus_takimina_yaz(QStringLiteral("75"));
        dokun(e.tutar_dugmesi);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.kaydet_dugmesi);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Yanıt gelmedi"));
        // The entry row kept; pressed again: one movement.
        QCOMPARE(e.tutar_dugmesi->text(), QStringLiteral("75"));
        // Pressed again with nothing changed. The second request carries the same `istek_kimligi`,
        // by which it is recognised as the first one: two requests, one movement.
        dokun(e.kaydet_dugmesi);
        const QJsonArray postlar = s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler"));
        QCOMPARE(postlar.size(), 2);
        QCOMPARE(postlar.at(0).toObject().value("govde").toObject().value("istek_kimligi"),
                 postlar.at(1).toObject().value("govde").toObject().value("istek_kimligi"));
        // Asked of the server directly, so that the single movement is not just a matter of what
        // the screen lists.
        const QJsonArray hareketler = api_->kasa_hareketler(d_.sirket, {{"baslangic", bugun()}, {"bitis", bugun()}});
        QCOMPARE(hareketler.size(), 1);
        QCOMPARE(e.tablo->rowCount(), 1);
        QCOMPARE(e.cari_dugmesi->text(), QStringLiteral("Müşteri seçin"));

        // An amount changed after a lost reply, saved as a correction of that movement when the
        // cashier says so: the lost one goes again as it was (found booked), then the change is
        // written into it, told by the amount it now holds (the pad adds the keys to the 10 it
        // opens on: 1.011): one movement, of the amount entered last.
        s_->ariza_ekle({{"yol", "/kasa/hareketler"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        listeden_sec(api_->cariler(d_.sirket).at(1).toObject().value("unvan").toString());
        dokun(e.cari_dugmesi);
        tus_takimina_yaz(QStringLiteral("10"));
        dokun(e.tutar_dugmesi);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.kaydet_dugmesi);
        tus_takimina_yaz(QStringLiteral("11"));
        dokun(e.tutar_dugmesi);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // its correction
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.kaydet_dugmesi);
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY2(DiyalogCevaplayici::gorulen_metinler().contains(
                     QStringLiteral("Yanıtı gelmeyen kasa hareketi kaydedilmiş: Tahsilat 1.011 TRY, %1.\n\nSon kaydettikleriniz bu kayda "
                                    "yazıldı; ikinci bir kayıt açılmadı.")
                         .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))),
                 qPrintable(DiyalogCevaplayici::gorulen_metinler().join(QStringLiteral(" | "))));
        const QJsonArray son = s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler"));
        // Four requests in all: 75 sent twice, then the movement of 10 sent twice. The new amount
        // goes in none of them.
        QCOMPARE(son.size(), 4);
        // The whole bodies are compared, request id included. The lost movement has to go out
        // again exactly as it was, still with 10 and not with 1011, or it could not be matched
        // with the one already booked.
        QCOMPARE(son.at(3).toObject().value("govde").toObject(), son.at(2).toObject().value("govde").toObject());
        const QJsonArray hareketler_son = api_->kasa_hareketler(d_.sirket, {{"baslangic", bugun()}, {"bitis", bugun()}});
        QCOMPARE(hareketler_son.size(), 2);
        QStringList tutarlar;
        for (const QJsonValue& v : hareketler_son)
            tutarlar << sayi_yaz(v.toObject().value("tutar"), 2);
        // Sorted as texts and not as numbers: "1.011" comes before "75" because '1' comes before
        // '7'. The two entries are the 75 from above and the corrected movement; a second booking
        // would make a third.
        tutarlar.sort();
        // The pad opens on the amount given (10), the keys add to it: 1.011.
        QCOMPARE(tutarlar, (QStringList{"1.011", "75"}));
        QCOMPARE(e.cari_dugmesi->text(), QStringLiteral("Müşteri seçin"));
    }

    // ---- The window's task flow ----

    void pencere_akisi()
    {
        QVERIFY(s_->tohum(QJsonObject{{"satislar", QJsonArray{satis("S1", bugun(), "3", "30")}}}).contains("S1"));
        // A client of its own that has not signed in: the window begins at the lock screen, and
        // the sign-in has to happen through the PIN keys.
        ApiClient api(s_->adres());
        KasiyerPenceresi w(api);
        // No show() is called here; the window comes up by being built.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The stack's order after lock and home.
        QCOMPARE(w.ekranlar->indexOf(w.satis), 2);
        QCOMPARE(w.ekranlar->indexOf(w.onay), 3);
        QCOMPARE(w.ekranlar->indexOf(w.cari), 4);
        QCOMPARE(w.ekranlar->indexOf(w.gecmis), 5);
        for (const QChar c : sunucu_testi::DEMO_PIN)
            dokun(w.kilit->tuslar->tus(QString(c)));
        // Tried again for a while and not checked once, since the home screen may need some turns
        // of the event loop after the last key.
        QTRY_COMPARE(w.ekranlar->currentWidget(), w.ana);
        // Today's sales from the home card, reloaded at the opening; back home.
        dokun(w.ana->son_satislar);
        QCOMPARE(w.ekranlar->currentWidget(), w.gecmis);
        QCOMPARE(w.gecmis->tablo->rowCount(), 1);
        // Takes the whole screen (window 0) and not just a widget, so the picture shows the window
        // as it stands on the till.
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(test_destek::cikti_klasoru() + "/pencere_bugunku_satislar"
                                                                       + ekran_eki() + ".png"));
        dokun(w.gecmis->geri_dugmesi);
        QCOMPARE(w.ekranlar->currentWidget(), w.ana);
        // The movements from the home card; back home.
        dokun(w.ana->cari_hareket);
        QCOMPARE(w.ekranlar->currentWidget(), w.cari);
        // The sale's cash payment is among today's movements.
        QCOMPARE(w.cari->durum_etiketi->text(), QStringLiteral("Bugün — hareket: 1  ·  giren 30  ·  çıkan 0"));
        dokun(w.cari->geri_dugmesi);
        QCOMPARE(w.ekranlar->currentWidget(), w.ana);
        // A sale saved on the sale screen by touch leads to its confirmation.
        dokun(w.ana->yeni_satis);
        QCOMPARE(w.ekranlar->currentWidget(), w.satis);
        const QString musteri = api.cariler(d_.sirket).at(1).toObject().value("unvan").toString();
        // The answers are queued one by one, each right before the tap that opens its dialog: the
        // customer list, the product list, the pad for the gross weight, and the pad for the
        // price.
        listeden_sec(musteri);
        dokun(w.satis->musteri_dugmesi);
        listeden_sec(QStringLiteral("Domates"));
        hucreye_dokun(w.satis->tablo, 0, KasiyerSatisEkrani::URUN);
        tus_takimina_yaz(QStringLiteral("10"));
        hucreye_dokun(w.satis->tablo, 0, KasiyerSatisEkrani::BRUT);
        tus_takimina_yaz(QStringLiteral("2,5"));
        hucreye_dokun(w.satis->tablo, 0, KasiyerSatisEkrani::FIYAT);
        // Checked before the payment is queued, so that a dialog that failed to open is noticed
        // here and its answer does not go to the payment step.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        ode(QStringLiteral("Peşin"));
        dokun(w.satis->kaydet_dugmesi);
        QTRY_COMPARE(w.ekranlar->currentWidget(), w.onay);
        const QJsonObject kayit = s_->istekler(QStringLiteral("POST"), QStringLiteral("/satis-faturalari")).last().toObject();
        // 10 kg at 2,5 make 25 TRY. The receipt number is given by the server, so only its
        // beginning is fixed. The name is escaped because a point or bracket in it would otherwise
        // act as part of the pattern.
        QVERIFY2(QRegularExpression(QStringLiteral("^Fiş no DM\\S+  ·  ") + QRegularExpression::escape(musteri) + QStringLiteral("  ·  25 TRY$"))
                     .match(w.onay->ozet->text())
                     .hasMatch(),
                 qPrintable(w.onay->ozet->text()));
        QVERIFY(!w.onay->rozet->isVisible());
        // The setting was put back to its factory value by init(), which gives one minute here.
        QCOMPARE(w.onay->geri_sayim->text(), QStringLiteral("60 saniye sonra ana ekrana dönülecek"));
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(test_destek::cikti_klasoru() + "/pencere_onay" + ekran_eki() + ".png"));
        // Its new-sale button opens a cleared sale screen; leaving it goes home.
        dokun(w.onay->yeni_dugmesi);
        QCOMPARE(w.ekranlar->currentWidget(), w.satis);
        QCOMPARE(w.satis->musteri_dugmesi->text(), QStringLiteral("Müşteri seçin"));
        dokun(w.satis->geri_dugmesi);
        QCOMPARE(w.ekranlar->currentWidget(), w.ana);
        // A double tap on today's sales opens the sale on the sale screen; a failed reload
        // says "Açılamadı" and stays.
        dokun(w.ana->son_satislar);
        QCOMPARE(w.gecmis->tablo->rowCount(), 2);
        // Row 1 is the older of the two sales, the seeded S1, as the newest stands on top. Its
        // place is noted once and used for all four taps.
        const QPoint nokta = w.gecmis->tablo->visualItemRect(w.gecmis->tablo->item(1, 2)).center();
        // The fault concerns the reading of a single sale, not the list. It is used up by the
        // first double tap, and the second one gets its answer.
        s_->ariza_ekle({{"yol", "/satis-faturalari/*"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Bakımda."}});
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(w.gecmis->tablo->viewport(), nokta);
        dokun(w.gecmis->tablo->viewport(), nokta);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Açılamadı", "Bakımda."}));
        QCOMPARE(w.ekranlar->currentWidget(), w.gecmis);
        dokun(w.gecmis->tablo->viewport(), nokta);
        dokun(w.gecmis->tablo->viewport(), nokta);
        QCOMPARE(w.ekranlar->currentWidget(), w.satis);
        // The sale screen now holds the sale's customer, so it was filled from the record and not
        // opened empty as by the new-sale button.
        QCOMPARE(w.satis->musteri_dugmesi->text(), musteri);
        Q_UNUSED(kayit);
        // Leaving an opened sale may ask first. "Yes" is held ready for that, and the clearing
        // after the tap removes it if no question came, as cleanup() accepts no leftover.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        dokun(w.satis->geri_dugmesi);
        DiyalogCevaplayici::temizle();
        QCOMPARE(w.ekranlar->currentWidget(), w.ana);
        // A confirmation's countdown ticks bring home back.
        w._satis_kaydedildi(QJsonObject{{"fis_no", "DM-9"}, {"_musteri_adi", "Akdeniz"}, {"net_tutar", "12"}, {"para_birimi", "TRY"}});
        QCOMPARE(w.ekranlar->currentWidget(), w.onay);
        QCOMPARE(w.onay->ozet->text(), QStringLiteral("Fiş no DM-9  ·  Akdeniz  ·  12 TRY"));
        // One minute means 60 ticks: after 59 the confirmation is still in front, and the 60th
        // brings the home screen.
        for (int i = 0; i < 59; ++i)
            w.onay->_tik();
        QCOMPARE(w.ekranlar->currentWidget(), w.onay);
        w.onay->_tik();
        QCOMPARE(w.ekranlar->currentWidget(), w.ana);
        // Its home button too.
        w._satis_kaydedildi(QJsonObject{{"fis_no", "DM-10"}});
        dokun(w.onay->don_dugmesi);
        QCOMPARE(w.ekranlar->currentWidget(), w.ana);
    }

    // Two timers compete here, the idle lock of the window and the countdown of the confirmation.
    // The lock has to win and stop the other, or the countdown would later move the window off the
    // lock screen.
    void kilit_geri_sayimi_durdurur()
    {
        // The lock is set to one minute and the confirmation to five, so that the idle time is the
        // one to run out first. Both are written before the window is built.
        KasiyerAyarlari().kilit_dakika_yaz(1);
        KasiyerAyarlari().onay_dakika_yaz(5);
        ApiClient api(s_->adres());
        KasiyerPenceresi w(api);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const QChar c : sunucu_testi::DEMO_PIN)
            dokun(w.kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE(w.ekranlar->currentWidget(), w.ana);
        // Called directly with a made-up receipt number; the confirmation shows what it is given,
        // and no sale has to be booked for it.
        w._satis_kaydedildi(QJsonObject{{"fis_no", "DM-9"}});
        QVERIFY(w.onay->_sayac->isActive());
        QCOMPARE(w.onay->geri_sayim->text(), QStringLiteral("Ana ekrana dönmeye kalan: 5 dk"));
        // The idle minute runs out on the confirmation screen.
        QVERIFY(w._bos_sayac->isActive());
        QCOMPARE(w._bos_sayac->interval(), 60000);
        // Fires the idle timer at once instead of waiting a minute. QTimer's timeout is a private
        // signal that other code cannot emit, so it goes by its name through the meta-object; the
        // direct connection makes the lock take effect before the next line.
        QMetaObject::invokeMethod(w._bos_sayac, "timeout", Qt::DirectConnection);
        QCOMPARE(w.ekranlar->currentWidget(), w.kilit);
        QVERIFY(!w.onay->_sayac->isActive());
        QVERIFY(w.onay->geri_sayim->text().isEmpty());
        // Longer than one tick of 1000 ms, so that a countdown left running would have had its
        // turn. The lock screen must still be in front.
        QTest::qWait(1300);
        QCOMPARE(w.ekranlar->currentWidget(), w.kilit);
    }

    // Two cashiers of two companies use the same window one after the other. A cash box remembered
    // from the first would show up in the request of the second.
    void baska_sirketin_kasasi()
    {
        // The records of the second company are seeded in one call and point at each other by
        // {"ref": ...} objects, as their ids do not exist yet. Of its two boxes the default one is
        // listed second, so that simply taking the first one seeded would pick the wrong box.
        const QJsonObject t = s_->tohum(QJsonObject{
            {"kiracilar", QJsonArray{QJsonObject{{"ref", "t2"}, {"ad", "Kuzey İşletme"}}}},
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s2"}, {"tenant_id", QJsonObject{{"ref", "t2"}}}, {"unvan", "Kuzey Sebze Ltd."},
                                                 {"ana_para_birimi", "TRY"}}}},
            {"depolar", QJsonArray{QJsonObject{{"ref", "d2"}, {"company_id", QJsonObject{{"ref", "s2"}}}, {"kod", "K1"}, {"ad", "Kuzey hal"}}}},
            {"kasalar", QJsonArray{QJsonObject{{"ref", "k2a"}, {"company_id", QJsonObject{{"ref", "s2"}}}, {"ad", "Kuzey yan"}, {"kod", "KY"},
                                               {"para_birimi", "TRY"}},
                                   QJsonObject{{"ref", "k2"}, {"company_id", QJsonObject{{"ref", "s2"}}}, {"ad", "Kuzey ana"}, {"kod", "KA"},
                                               {"para_birimi", "EUR"}, {"varsayilan", true}}}},
            {"cariler", QJsonArray{QJsonObject{{"ref", "c2"}, {"company_id", QJsonObject{{"ref", "s2"}}}, {"unvan", "Kuzey Müşteri"},
                                               {"kart_tipi", "musteri"}}}},
            {"kullanicilar", QJsonArray{QJsonObject{{"tenant_id", QJsonObject{{"ref", "t2"}}}, {"kullanici_adi", "kuzey"},
                                                    {"ad_soyad", "Kuzey Kasiyer"}, {"sifre", "2222"}, {"pin", "8642"}}}},
        });
        QVERIFY2(t.contains("k2"), qPrintable(s_->son_hata()));
        ApiClient api(s_->adres());
        KasiyerPenceresi w(api);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // One movement of 5 from the home screen and back to it, so the window has to stand on the
        // home screen when this is called. With `reddedilir` an "OK" is queued for the message
        // that the refused save brings up.
        auto kaydet = [&](const QString& musteri, bool reddedilir = false) {
            dokun(w.ana->cari_hareket);
            listeden_sec(musteri);
            dokun(w.cari->cari_dugmesi);
            tus_takimina_yaz(QStringLiteral("5"));
            dokun(w.cari->tutar_dugmesi);
            if (reddedilir)
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            dokun(w.cari->kaydet_dugmesi);
            dokun(w.cari->geri_dugmesi);
        };
        for (const QChar c : sunucu_testi::DEMO_PIN)
            dokun(w.kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE(w.ekranlar->currentWidget(), w.ana);
        kaydet(api.cariler(d_.sirket).at(1).toObject().value("unvan").toString());
        // Locking ends the first cashier's turn while the window and its screens live on, so
        // anything they keep would meet the next cashier.
        dokun(w.ana->kilit_dugmesi);
        QCOMPARE(w.ekranlar->currentWidget(), w.kilit);
        for (const QChar c : QStringLiteral("8642"))
            dokun(w.kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE(w.ekranlar->currentWidget(), w.ana);
        // The euro box cannot take a partner's movement of a lira company: the server refuses
        // it, and the terminal says so; the request still shows the box it chose.
        kaydet(QStringLiteral("Kuzey Müşteri"), true);
        QVERIFY2(DiyalogCevaplayici::gorulen_metinler().join(QLatin1Char('\n')).contains(QStringLiteral("EUR kasasının")),
                 qPrintable(DiyalogCevaplayici::gorulen_metinler().join(QLatin1Char('\n'))));
        // One request from each cashier. The first names the demo company's box, the second the
        // default box of the other company with that box's currency.
        const QJsonArray postlar = s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler"));
        QCOMPARE(postlar.size(), 2);
        QCOMPARE(postlar.at(0).toObject().value("govde").toObject().value("cash_register_id").toString(), d_.kasa);
        const QJsonObject g = postlar.at(1).toObject().value("govde").toObject();
        QCOMPARE(g.value("cash_register_id").toString(), t.value("k2").toString());
        QCOMPARE(g.value("company_id").toString(), t.value("s2").toString());
        QCOMPARE(g.value("para_birimi").toString(), QStringLiteral("EUR"));
    }

    void sagdan_sola_resimler()
    {
        // The keys are the Turkish texts. Placeholders such as {d1} have to appear in the
        // translation too, as they take the values. The part after '#' keeps apart places that
        // share one Turkish word, as with the sale's status "Tamam".
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"),
                                        QJsonObject{{"_surum", "0.4.42"}, {"Satış kaydedildi", "تم حفظ البيع"},
                                                    {"Fiş no {d1}  ·  {d2}  ·  {d3} {para}", "رقم الإيصال {d1}  ·  {d2}  ·  {d3} {para}"},
                                                    {"Fiyat bekliyor — tutar ana programdan girilecek", "بانتظار السعر — يُدخل المبلغ من البرنامج الرئيسي"},
                                                    {"PDF olarak kaydet", "حفظ كـ PDF"}, {"Excel olarak kaydet", "حفظ كـ Excel"},
                                                    {"Bugünkü satışlar", "مبيعات اليوم"}, {"Fiş no#kasa", "رقم الإيصال"}, {"Saat", "الساعة"},
                                                    {"Müşteri", "العميل"}, {"Tutar", "المبلغ"}, {"Durum", "الحالة"}, {"Tamam#durum", "تم"},
                                                    {"Fiyat bekliyor", "بانتظار السعر"}, {"Cari hareketler", "حركات الحساب"},
                                                    {"Müşteri seçin", "اختر العميل"}, {"Kaydet", "حفظ"}, {"Açıklama", "ملاحظة"},
                                                    {"Tahsilat — para girer", "تحصيل — يدخل المال"}, {"Cari", "الحساب"},
                                                    {"İşlem", "العملية"}, {"Tahsilat", "تحصيل"}, {"Ödeme", "دفع"}}));
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        QVERIFY(s_->tohum(QJsonObject{{"satislar", QJsonArray{satis("S1", bugun(), "3", "30"), satis("S2", bugun(), "0", "0")}}}).contains("S2"));
        const QSize boy = QGuiApplication::primaryScreen()->geometry().size();
        {
            // Each screen lives in a block of its own and is gone before the next is shown.
            OnayEkrani e(*api_);
            e.resize(boy);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            e.fatura_goster(QJsonObject{{"fis_no", "DM-7"}, {"_musteri_adi", "Akdeniz"}, {"net_tutar", "12.5"}, {"para_birimi", "TRY"},
                                        {"fiyat_bekliyor", true}});
            QCOMPARE(e.layoutDirection(), Qt::RightToLeft);
            QVERIFY(resim(&e, QStringLiteral("onay_rozetli_ar")));
        }
        {
            SonSatislarEkrani e(*api_);
            e.resize(boy);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            e.yenile();
            QCOMPARE(e.tablo->rowCount(), 2);
            QVERIFY(resim(&e, QStringLiteral("bugunku_satislar_ar")));
        }
        {
            KasiyerCariHareket e(*api_);
            e.resize(boy);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            e._cari = api_->cariler(d_.sirket).at(1).toObject();
            e._tutar = Ondalik("12.5");
            e._kaydet();
            // The sale's cash movement and the new one.
            QCOMPARE(e.tablo->rowCount(), 2);
            // The back button has to have changed sides: mapped into the screen's coordinates its
            // left edge lies in the right half, beyond x = 512 on a screen 1024 wide.
            QVERIFY(e.geri_dugmesi->mapTo(&e, QPoint()).x() > boy.width() / 2);
            QVERIFY(resim(&e, QStringLiteral("cari_hareketler_ar")));
        }
        test_destek::dile_gec(QStringLiteral("tr"));
    }

    // In Arabic as in Turkish, today's sales open with the newest sale selected: the PDF
    // button, touched at once, saves that sale's receipt.
    void sagdan_sola_en_yenisi_secili()
    {
        // The message for "no sale selected" is in the dictionary because the test looks for it in
        // its Arabic form further down.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{{"_surum", "0.4.42"}, {"Bugünkü satışlar", "مبيعات اليوم"},
                                                                           {"Satış seçilmedi", "لم يُحدَّد بيع"}}));
        test_destek::dile_gec(QStringLiteral("ar"));
        // S2 is seeded after S1 and is therefore the newest; the different amounts, 30 and 40,
        // keep the two apart in the pictures of a failure.
        const QJsonObject t = s_->tohum(QJsonObject{{"satislar", QJsonArray{satis("S1", bugun(), "3", "30"), satis("S2", bugun(), "4", "40")}}});
        QVERIFY2(t.contains("S2"), qPrintable(s_->son_hata()));
        const QString en_yeni = api_->satis_faturasi(t.value("S2").toString()).value("fis_no").toString();
        SonSatislarEkrani e(*api_);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QCOMPARE(e.tablo->layoutDirection(), Qt::RightToLeft);
        e.yenile();
        QCOMPARE(e.tablo->rowCount(), 2);
        QCOMPARE(e.tablo->item(0, SonSatislarEkrani::S_FIS)->text(), en_yeni);
        QCOMPARE(e.tablo->currentRow(), 0);
        // Every cell of the row has to be selected. A current row alone is not enough, since a
        // table can have a current cell without any selection.
        for (int c = 0; c < e.tablo->columnCount(); ++c)
            QVERIFY(e.tablo->item(0, c)->isSelected());
        const QString pdf = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("en_yeni.pdf"));
        DiyalogCevaplayici::dosya_secimi(pdf);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.pdf_dugmesi);
        // Had the selection been missing, the button would have answered with this message instead
        // of a file. The texts seen are printed if it appears.
        QVERIFY2(!DiyalogCevaplayici::gorulen_metinler().contains(QStringLiteral("لم يُحدَّد بيع")),
                 qPrintable(DiyalogCevaplayici::gorulen_metinler().join(QLatin1Char('|'))));
        DiyalogCevaplayici::temizle();
        QVERIFY(QFile::exists(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(en_yeni));
        test_destek::dile_gec(QStringLiteral("tr"));
    }

    // A priced sale's status says the sale is done, in every shipped dictionary, and not the
    // confirming button's word ("OK", Arabic «موافق» "agreed") it shares in Turkish.
    void durum_tamam_dugmeden_ayri()
    {
        QVERIFY(s_->tohum(QJsonObject{{"satislar", QJsonArray{satis("S1", bugun(), "3", "30")}}}).contains("S1"));
        // Ends the use of a dictionary folder that sozluk_kur() set up in an earlier test, so that
        // the shipped dictionaries are read here.
        ceviri::sozluk_klasorunu_ayarla({});
        // Exact words are laid down for four languages. For the others it is enough that the
        // status differs from the button and from the Turkish word.
        const QHash<QString, QString> beklenen{{"ar", QStringLiteral("مكتملة")}, {"en", QStringLiteral("Completed")},
                                               {"de", QStringLiteral("Abgeschlossen")}, {"pl", QStringLiteral("Zakończona")}};
        for (const QString& kod : {"en", "bg", "bs", "hr", "sr", "mk", "sq", "ro", "pl", "de", "ar"}) {
            test_destek::dile_gec(kod);
            // Built anew for each language after the switch, so its texts are made in that
            // language from the start.
            SonSatislarEkrani e(*api_);
            e.resize(1024, 768);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            e.yenile();
            QCOMPARE(e.tablo->rowCount(), 1);
            // The direction marks are taken off both texts before they are compared. They are
            // invisible, and two equal words would count as different because of them.
            const QString durum = ceviri::yonsuz(e.tablo->item(0, SonSatislarEkrani::S_DURUM)->text());
            // The number pad is built only to read its confirming button, in the language in use.
            // It is not shown.
            SayiGirisPenceresi pad(QStringLiteral("Tutar"));
            QVERIFY2(durum != ceviri::yonsuz(pad.tamam_dugmesi->text()),
                     qPrintable(QStringLiteral("%1: the status reads as the OK button, \"%2\"").arg(kod, durum)));
            // A word missing from a dictionary would stay Turkish. It could then differ from the
            // translated button and pass the check above, so the Turkish word itself is ruled out
            // here.
            QVERIFY2(durum != QStringLiteral("Tamam"), qPrintable(kod));
            if (beklenen.contains(kod))
                QCOMPARE(durum, beklenen.value(kod));
        }
        test_destek::dile_gec(QStringLiteral("tr"));
        // Turkish has no second word for it: there the status and the button may both read
        // "Tamam". The table is filled by yenile() and can be read without showing the screen.
        SonSatislarEkrani e(*api_);
        e.yenile();
        QCOMPARE(e.tablo->item(0, SonSatislarEkrani::S_DURUM)->text(), QStringLiteral("Tamam"));
    }

    // Arabic screens and a receipt with Latin, Arabic and mixed customer names: each line
    // holding a record's text or a number reads in its logical order from the right.
    void sagdan_sola_sirayla_okunur_data()
    {
        // The four names are the cases in which a line from right to left can get out of order:
        // Latin words, Latin ending in a point, Arabic, and both with a number at the end.
        QTest::addColumn<QString>("ad");
        QTest::newRow("latin") << QStringLiteral("Özdemir Manav");
        // A final point has no direction of its own. In a line from right to left it can jump to
        // the other end of the name unless the name is set apart from its surroundings.
        QTest::newRow("latin, sonu noktalı") << QStringLiteral("Kaya Gıda Ltd.");
        QTest::newRow("arapça") << QStringLiteral("مؤسسة الأمل");
        QTest::newRow("karışık") << QStringLiteral("مخبز Kaya 2");
    }
    void sagdan_sola_sirayla_okunur()
    {
        QFETCH(QString, ad);
        QVERIFY(test_destek::sozluk_kur(
            QStringLiteral("ar"),
            QJsonObject{{"_surum", "0.4.42"}, {"Satış kaydedildi", "تم حفظ البيع"},
                        {"Fiş no {d1}  ·  {d2}  ·  {d3} {para}", "رقم الإيصال {d1}  ·  {d2}  ·  {d3} {para}"},
                        {"Bugünkü satışlar", "مبيعات اليوم"}, {"Fiş no#kasa", "رقم الإيصال"}, {"Saat", "الساعة"}, {"Müşteri", "العميل"},
                        {"Tutar", "المبلغ"}, {"Durum", "الحالة"}, {"Tamam#durum", "تم"}, {"Cari hareketler", "حركات الحساب"},
                        {"Cari", "الحساب"}, {"İşlem", "العملية"}, {"Tahsilat", "تحصيل"}, {"Ödeme", "دفع"}, {"Açıklama", "ملاحظة"},
                        {"Bakiye: {d1} {para}", "الرصيد: {d1} {para}"}, {"Parti", "الدفعة"}, {" · {d1} adet", " · {d1} قطعة"},
                        {"Tarih", "التاريخ"}, {"Ürün", "المنتج"}, {"Miktar", "الكمية"}, {"Fiyat", "السعر"}, {"TOPLAM", "المجموع"},
                        {"Toplam kilo", "مجموع الكيلو"}, {"   kalan {kg} kg", "   المتبقي {kg} kg"}}));
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        // The customer is created in the same call as the sale, so the sale names it by its
        // reference. That entry replaces the default partner of satis().
        const QJsonObject t = s_->tohum(QJsonObject{
            {"cariler", QJsonArray{QJsonObject{{"ref", "cA"}, {"company_id", d_.sirket}, {"unvan", ad}, {"kart_tipi", "musteri"}}}},
            {"satislar", QJsonArray{satis("S1", bugun(), "3", "30", {{"business_partner_id", QJsonObject{{"ref", "cA"}}}})}}});
        QVERIFY2(t.contains("S1"), qPrintable(s_->son_hata()));
        const QString fis_no = api_->satis_faturasi(t.value("S1").toString()).value("fis_no").toString();
        QVERIFY(!fis_no.isEmpty());
        const QSize boy(1024, 768);
        // Makes a file name from the data row's tag: "latin, sonu noktalı" becomes
        // "_ar_latin_sonu_noktalı", with the spaces as underscores and the comma gone.
        const QString ek = QStringLiteral("_ar_%1").arg(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(',')));

        // The confirmation line.
        {
            OnayEkrani e(*api_);
            e.resize(boy);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            e.fatura_goster(QJsonObject{{"fis_no", fis_no}, {"_musteri_adi", ad}, {"net_tutar", "12.34"}, {"para_birimi", "TRY"}});
            // What is read is the painting and not the label's text: the stored text can be in the
            // right order while the drawn line is not.
            const auto l = sigma_olcusu::cizilenler(e.ozet);
            QCOMPARE(sagdan_oku(l), QStringLiteral("رقم الإيصال %1 · %2 · 12,34 TRY").arg(fis_no, ad));
            QVERIFY(resim(&e, QStringLiteral("onay") + ek));
        }
        // A today's-sales row: number, time, name, amount and state from the right.
        {
            SonSatislarEkrani e(*api_);
            e.resize(boy);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            e.yenile();
            QCOMPARE(e.tablo->rowCount(), 1);
            const QString saat = e.tablo->item(0, SonSatislarEkrani::S_SAAT)->text();
            // Of all that the table paints, the pieces on the line of the receipt number are taken
            // and read from the right. The time is copied from its cell, since the test cannot
            // know it beforehand.
            const auto l = satirdakiler(sigma_olcusu::cizilenler(e.tablo->viewport()), fis_no);
            QVERIFY2(sagdan_oku(l) == QStringLiteral("%1 %2 %3 30 TRY تم").arg(fis_no, saat, ad), qPrintable(okunanlar(l)));
            QVERIFY(resim(&e, QStringLiteral("bugunku_satislar") + ek));
        }
        // An account-movement row: the sale's cash payment, then a receipt of 4.372,50 that
        // leaves the customer owed money.
        {
            KasiyerCariHareket e(*api_);
            e.resize(boy);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            e._cari = api_->cari(t.value("cA").toString());
            e._tutar = Ondalik("4372.5");
            e._aciklama = QStringLiteral("Kasa 3/12.");
            e._kaydet();
            QCOMPARE(e.tablo->rowCount(), 2);
            // The movement is found by its note, as the order of the rows is the server's. If
            // neither row has it, r ends at 2 and the check after the loop fails before an item is
            // read with it.
            int r = 0;
            while (r < 2 && e.tablo->item(r, 4)->text() != QLatin1String("Kasa 3/12."))
                ++r;
            QVERIFY(r < 2);
            const QString saat = e.tablo->item(r, 0)->text();
            const auto l = satirdakiler(sigma_olcusu::cizilenler(e.tablo->viewport()), QStringLiteral("Kasa 3/12."));
            // The note "Kasa 3/12." mixes letters, digits, a slash and a final point, so each of
            // them has to keep its place inside a line of Arabic.
            QVERIFY2(sagdan_oku(l) == QStringLiteral("%1 %2 تحصيل 4.372,5 TRY Kasa 3/12.").arg(saat, ad), qPrintable(okunanlar(l)));
            QVERIFY(resim(&e, QStringLiteral("cari_hareketler") + ek));
        }
        // The negative balance on the sale screen: its minus in front of the number.
        {
            KasiyerSatisEkrani e(*api_);
            e.resize(boy);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            // The customer is fetched again for its new balance: the sale of 30 was paid with 30
            // and leaves 0, then the receipt of 4372.5 brings it to -4372.5. The minus has to be
            // drawn before the number and not behind it.
            e._musteri = api_->cari(t.value("cA").toString());
            e._bakiyeyi_goster();
            const auto l = sigma_olcusu::cizilenler(e.bakiye_etiketi);
            QVERIFY2(sagdan_oku(l) == QStringLiteral("الرصيد: -4.372,5 TRY"), qPrintable(okunanlar(l)));
        }
        // A sale line's product cell: the product over its batch and remainder.
        {
            KasiyerSatisEkrani e(*api_);
            e.resize(1920, 1080);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            if (e._satirlar.isEmpty())
                e.satir_ekle();
            // The batch is set in the line directly and the row drawn again, so neither a stock
            // record of this name nor a pick list is needed.
            e._satirlar[0].parti = QJsonObject{{"stok_adi", ad}, {"parti_no", "P-71"}, {"olcum", "agirlik"}, {"kalan_kg", "12.5"}};
            e._satiri_ciz(0);
            // Left edge of the product column in the viewport. Together with the column's width it
            // keeps out pieces of other columns that lie at the same height.
            const double sol = e.tablo->columnViewportPosition(KasiyerSatisEkrani::URUN);
            const auto hepsi = sigma_olcusu::cizilenler(e.tablo->viewport());
            // The upper line is found by the first word of the name, "Özdemir" for "Özdemir
            // Manav", because the name may be painted in several pieces.
            const auto ust = satirdakiler(hepsi, ad.section(QLatin1Char(' '), 0, 0), sol, sol + e.tablo->columnWidth(KasiyerSatisEkrani::URUN));
            QVERIFY2(sagdan_oku(ust) == ad, qPrintable(okunanlar(ust)));
            const auto alt = satirdakiler(hepsi, QStringLiteral("P-71"), sol, sol + e.tablo->columnWidth(KasiyerSatisEkrani::URUN));
            QVERIFY2(sagdan_oku(alt) == QStringLiteral("P-71 المتبقي 12,5 kg"), qPrintable(okunanlar(alt)));
        }
        // The receipt as printed and as its PDF: the customer, a counted and a weighed line,
        // the total.
        {
            // One line is counted, with no weight, and one is weighed, with no count. 10 x 23.012
            // = 230.12 and 120.5 x 8.75 = 1054.375, rounded to 1054.38. The total is their sum,
            // 1284.50, with the sign turned, so that a minus has to find its place too.
            const QJsonObject gorunum{
                {"fis_no", fis_no}, {"tarih", "2027-03-01"}, {"para_birimi", "TRY"}, {"net_tutar", "-1284.5"}, {"_musteri_adi", ad},
                {"_satirlar", QJsonArray{
                    QJsonObject{{"urun", "Karpuz"}, {"parti", "P-102"}, {"kasa", 10}, {"net", QJsonValue()}, {"fiyat", "23.012"}, {"tutar", "230.12"}},
                    QJsonObject{{"urun", "Domates"}, {"parti", "P-24"}, {"kasa", QJsonValue()}, {"net", "120.500"}, {"fiyat", "8.75"}, {"tutar", "1054.38"}},
                }}};
            SatisFisi fis(gorunum, std::nullopt, QString());
            std::unique_ptr<QTextDocument> belge = fis._belge();
            const auto hepsi = belgenin_cizdikleri(*belge);
            const auto oku = [&](const QString& isaret) { return sagdan_oku(satirdakiler(hepsi, isaret)); };
            // Each pair is a mark that finds a line and the whole line as it has to read from the
            // right. The same pairs are used for the drawn document and for the PDF, so both have
            // to read alike. The missing weight appears as a dash, and 23.012 is shown with two
            // decimals.
            const QList<std::pair<QString, QString>> satirlar{
                {QStringLiteral("العميل"), QStringLiteral("العميل %1").arg(ad)},
                {QStringLiteral("P-102"), QStringLiteral("الدفعة P-102 · 10 قطعة")},
                {QStringLiteral("P-24"), QStringLiteral("الدفعة P-24")},
                {QStringLiteral("Karpuz"), QStringLiteral("Karpuz — kg 23,01 230,12")},
                {QStringLiteral("Domates"), QStringLiteral("Domates 120,5 kg 8,75 1.054,38")},
                {QStringLiteral("المجموع"), QStringLiteral("المجموع -1.284,5 TRY")},
            };
            for (const auto& [isaret, beklenen] : satirlar) {
                const auto l = satirdakiler(hepsi, isaret);
                QVERIFY2(sagdan_oku(l) == beklenen, qPrintable(okunanlar(l)));
            }
            // The PDF's text, each line as pdftotext lays it out from the left.
            const QString pdf = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("sirayla.pdf"));
            fis._pdf_yaz(pdf);
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY(p.waitForFinished());
            const QStringList pdf_satirlari = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
            for (const auto& [isaret, beklenen] : satirlar) {
                const auto satir = std::find_if(pdf_satirlari.begin(), pdf_satirlari.end(),
                                                [&](const QString& s) { return pdf_satiri(s).contains(isaret); });
                // A mark that is on no line of the PDF fails here under its own name, before the
                // iterator is dereferenced below.
                QVERIFY2(satir != pdf_satirlari.end(), qPrintable(isaret));
                QVERIFY2(sagdan_oku(pdf_parcalari(*satir)) == beklenen, qPrintable(*satir));
            }
            QProcess resim_;
            // Turns the PDF into a picture at 80 dots per inch for the eye. With -singlefile the
            // program writes the first page only and adds no page number to the name.
            resim_.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-singlefile"),
                                                      pdf, test_destek::cikti_klasoru() + QStringLiteral("/fis") + ek});
            QVERIFY(resim_.waitForFinished());
        }
        test_destek::dile_gec(QStringLiteral("tr"));
    }

    void durum_para_birimine_gore_data()
    {
        // Each movement is written as "kind amount currency" and taken apart in the test below.
        QTest::addColumn<QStringList>("hareketler");
        QTest::addColumn<QString>("durum");
        // A transfer ("virman") counts as money out: 4 + 1 = 5. With one currency in the list the
        // sums stand without a code.
        QTest::newRow("tek birim") << QStringList{"tahsilat 10 TRY", "odeme 4 TRY", "virman 1 TRY"}
                                   << "Bugün — hareket: 3  ·  giren 10  ·  çıkan 5";
        // Two currencies anywhere in the list put a code on every sum. Money out is in lira alone
        // and still reads "4 TRY".
        QTest::newRow("iki birim") << QStringList{"tahsilat 10 TRY", "tahsilat 3 EUR", "odeme 4 TRY"}
                                   << "Bugün — hareket: 3  ·  giren 10 TRY + 3 EUR  ·  çıkan 4 TRY";
    }
    void durum_para_birimine_gore()
    {
        QFETCH(QStringList, hareketler);
        QFETCH(QString, durum);
        QList<QJsonObject> l;
        for (const QString& h : hareketler) {
            // Split at the spaces into exactly three parts; a data row with fewer would ask for an
            // index that is not there.
            const QStringList p = h.split(QLatin1Char(' '));
            l << QJsonObject{{"islem_tipi", p.at(0)}, {"tutar", p.at(1)}, {"para_birimi", p.at(2)}};
        }
        // Like the sales summary, this is a static function of the records, tested without a
        // screen.
        QCOMPARE(KasiyerCariHareket::durum_metni(l), durum);
    }
};

// Supplies the program's main() for this test class. The .moc include after it has to stay,
// because the class with Q_OBJECT is declared in this .cpp and its meta-object code is compiled in
// from there.
KASIYER_TEST_MAIN(KasiyerGorevleriTesti)
#include "tst_kasiyer_gorevleri.moc"
