// The working period window against the stand-in server: the period table and the transfer
// line, the preview with its summary, a transfer of the previewed period whatever row is
// current (the request as the server logged it and its effect there), the period shown as
// transferred on the next opening with its preview refused, the undo of the newest of three
// transfers, the missing name or start date, a refused transfer that keeps what was typed
// and ticked, failed loads and switches, the switch from the settings page through the main
// window's period strip, the settings group shown only with the right "devir", and
// pictures of the window in both directions.

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "date_field.h"
#include "dil_destek.h"
#include "kabuk/main_window.h"
#include "olcek.h"
#include "sayfalar/hesaplar/devir_penceresi.h"
#include "sayfalar/yonetim/settings_page.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"
#include "../sunucu/ticaret_test_ortak.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include "yazi_yonu.h"

#include <QtTest>
#include <functional>

using test_destek::DiyalogCevaplayici;
using namespace ticaret_testi;

namespace {

// Gives one entry per column whatever the row holds: a cell without an item becomes an empty
// string, so a comparison with an expected list fails on the text and not on a null item.
QStringList satir_metni(const QTableWidget* t, int r)
{
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c)
        l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}

// Compares the whole cell text and returns the first match from the top, or -1. satiri_sec turns a
// -1 into a test failure, so the result can be passed on to it unchecked.
int satir_bul(const QTableWidget* t, int sutun, const QString& metin)
{
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, sutun) && t->item(r, sutun)->text() == metin)
            return r;
    return -1;
}

// Chooses a row as a user does, with a click on it.
void satiri_sec(QTableWidget* t, int r)
{
    // qFail records the failure but does not leave the calling test, so the return is needed here,
    // and onizle checks the current row again for the same reason.
    if (r < 0 || !t->item(r, 0)) {
        QTest::qFail("no such row", __FILE__, __LINE__);
        return;
    }
    // The click goes to a point in viewport coordinates. A row scrolled out of sight has its
    // rectangle outside the viewport and the click would miss it, so the row is brought into view
    // first.
    t->scrollToItem(t->item(r, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(r, 0)).center());
}

// The default fault: status 503 with a detail text. The tests expect that text word for word in
// the warning box.
const QJsonObject MESGUL{{"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu meşgul."}};

// Takes the fault by value, so adding the method and the path leaves MESGUL as it was.
// kural("GET", "/devirler") gives MESGUL's three fields plus "yontem": "GET" and "yol":
// "/devirler".
QJsonObject kural(const char* yontem, const QString& yol, QJsonObject k = MESGUL)
{
    k.insert("yontem", QString::fromLatin1(yontem));
    k.insert("yol", yol);
    return k;
}

} // namespace

// init() seeds the data anew before every test, and most tests then log in a client of their own,
// open the window on it and drive its widgets. Answers to message boxes are queued before the
// click that raises them, and the texts seen are compared afterwards. Results are checked on three
// sides: the window, the client's working period and the server's records.
class DevirPenceresiTesti : public QObject, public TicaretDuzeni
{
    Q_OBJECT

    QString gecmis_;   // a past period "2025" without records

    // Logs in over the network, then sets the working company and period on the client by hand.
    // The caller owns the client.
    std::unique_ptr<ApiClient> giris(const QString& ad = QStringLiteral("yonetici"), const QString& sifre = DEMO_PAROLA)
    {
        auto api = std::make_unique<ApiClient>(s->adres());
        const QJsonObject k = api->giris(ad, sifre);
        // The window loads nothing for a client without a working company (see secim_yok), so the
        // seeded company is picked out of the login reply by its id. If none matches, the loop
        // leaves aktif_sirket untouched.
        for (const QJsonValue& sirket : k.value(QStringLiteral("sirketler")).toArray())
            if (sirket.toObject().value(QStringLiteral("id")).toString() == t.d.sirket)
                api->aktif_sirket = std::optional<QJsonObject>(sirket.toObject());
        // The period is set on the client without a request to the server. Later checks compare
        // aktif_donem_id with this value to tell whether the window changed it.
        api->aktif_donem_id = t.d.donem;
        api->aktif_donem_adi = QStringLiteral("2026");
        return api;
    }

    // A window shown (not modal, so that the test drives it); closed at the end of the test.
    QPointer<DevirPenceresi> pencere_ac(ApiClient& api)
    {
        // The window deletes itself on closing, so it is held through a QPointer, which turns null
        // then; a plain pointer would be left dangling.
        QPointer<DevirPenceresi> p = new DevirPenceresi(api);
        p->show();
        // A window that is not exposed in time gives only a warning, so the test still goes on to
        // its own checks.
        if (!QTest::qWaitForWindowExposed(p))
            qWarning("window not exposed");
        acik_ << p;
        return p;
    }
    // The windows opened by the running test. Those that closed and deleted themselves are null
    // here, and deleting a null pointer does nothing, so cleanup() can go through the whole list.
    QList<QPointer<DevirPenceresi>> acik_;

    // Closing with WA_DeleteOnClose only posts a deferred delete, which would wait for a return to
    // the event loop. It is delivered here by hand, so a null pointer proves that the window
    // closed and is gone; one that is still open leaves the pointer set.
    static bool kapandi(QPointer<DevirPenceresi>& p)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p.isNull();
    }

    // Counts DELETE requests on any path: each comparison adds 0 or 1. init() empties the log, so
    // the count covers the running test.
    int silme_sayisi()
    {
        int n = 0;
        for (const QJsonValue& v : s->istekler())
            n += v.toObject().value("yontem").toString() == QLatin1String("DELETE");
        return n;
    }

    // Asks the server directly and not through the client under test, so the checks see what was
    // really stored, whatever the client holds.
    QJsonArray donemler() { return s->get(sorgulu(QStringLiteral("/tanimlar/donemler"), t.d.sirket), t.d.jeton).dizi(); }
    QJsonObject donem_adli(const QString& ad) { return bul(donemler(), QStringLiteral("ad"), ad); }
    // A reply without the field "aktif" also reads as false. The test of a closed partner
    // therefore checks as well that another partner still reads as true.
    bool cari_aktif_mi(const QString& cari) { return s->get(QStringLiteral("/tanimlar/cariler/") + cari, t.d.jeton).nesne().value(QStringLiteral("aktif")).toBool(); }

    // Previews the period of row `satir`.
    static void onizle(DevirPenceresi& p, int satir)
    {
        satiri_sec(p.donem_tablosu, satir);
        // satiri_sec may have failed without stopping the test. Without this check the button
        // would preview whichever row happened to be current.
        if (p.donem_tablosu->currentRow() != satir)
            return;
        p.onizleme_butonu->click();
    }

    // A transfer through the server's own path, from the period named `kaynak`.
    bool sunucuda_devret(const QString& kaynak, const QString& ad, const QString& baslangic)
    {
        // The source period is looked up by name at the time of the call, so transfers can be
        // chained: the period opened by one call can be the source of the next. No end date is
        // sent and no partner is closed.
        const HttpYaniti y = s->post(QStringLiteral("/devirler"),
                                     QJsonObject{{"tenant_id", t.d.tenant}, {"company_id", t.d.sirket}, {"kaynak_period_id", donem_adli(kaynak).value("id")},
                                                 {"olusturan_kullanici_id", t.d.yonetici}, {"yeni_donem_ad", ad}, {"yeni_donem_baslangic", baslangic},
                                                 {"yeni_donem_bitis", QJsonValue()}, {"kapatilacak_cariler", QJsonArray()}},
                                     t.d.jeton);
        // Any status but 201 is logged with the reply body and returned as false, so a caller's
        // QVERIFY fails with the server's reason in the output.
        if (y.durum != 201)
            qWarning("devir: %d %s", y.durum, y.govde.constData());
        return y.durum == 201;
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // Looked up after the theme has been applied. Once removed, the filter sees no events of
        // the windows the tests open and resize; when there is none, nothing is done.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata()));
    }

    void init()
    {
        // Drops the answers and the seen texts a previous test may have left, so that each test
        // compares only its own dialogs.
        DiyalogCevaplayici::temizle();
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
        // The period is seeded without an end date, which the table must show as a dash, and
        // inactive, which it must show as "Geçmiş". The reply maps the chosen ref "GECMIS" to the
        // id the server gave.
        const QJsonObject r = s->tohum(QJsonObject{{"donemler", QJsonArray{QJsonObject{{"ref", "GECMIS"}, {"company_id", t.d.sirket}, {"ad", "2025"},
                                                                                        {"baslangic_tarihi", "2025-01-01"}, {"aktif", false}}}}});
        gecmis_ = r.value("GECMIS").toString();
        QVERIFY2(!gecmis_.isEmpty(), qPrintable(s->son_hata()));
        // Faults and the request log are cleared last, so that the requests made while seeding do
        // not count in the tests.
        s->arizalari_temizle();
        s->istekleri_temizle();
    }

    void cleanup()
    {
        // Windows still open, for example after a refused transfer or a check that failed early,
        // are destroyed before the next test begins.
        for (QPointer<DevirPenceresi>& p : acik_)
            delete p.data();
        acik_.clear();
        // An answer left over means that a message box the test expected was not shown, which
        // fails the test even if its own checks passed.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        s->arizalari_temizle();
    }

    void yukleme()
    {
        auto api = giris();
        auto p = pencere_ac(*api);
        QCOMPARE(p->windowTitle(), QStringLiteral("Dönem devri ve arşiv"));
        // The two rows are the seeded periods "2026" and "2025".
        QCOMPARE(p->donem_tablosu->rowCount(), 2);
        const int demo = satir_bul(p->donem_tablosu, 0, QStringLiteral("2026"));
        const int gecmis = satir_bul(p->donem_tablosu, 0, QStringLiteral("2025"));
        QVERIFY(demo >= 0 && gecmis >= 0);
        // Column 3 holds the state of the period.
        QCOMPARE(p->donem_tablosu->item(demo, 3)->text(), QStringLiteral("Çalışılan dönem"));
        // The dates as the server writes them; a missing end date is a dash.
        QCOMPARE(satir_metni(p->donem_tablosu, gecmis), (QStringList{"2025", "2025-01-01", "-", "Geçmiş"}));
        QCOMPARE(p->devir_etiketi->text(), QStringLiteral("Henüz devir yapılmadı."));
        // With no transfer on record there is nothing to undo, and the transfer button waits for a
        // preview.
        QVERIFY(!p->geri_al_butonu->isEnabled());
        QVERIFY(!p->devret_butonu->isEnabled());
        QCOMPARE(p->cari_tablosu->rowCount(), 0);
        QCOMPARE(p->ozet_etiketi->text(), QString());
        QVERIFY(p->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(p->yeni_baslangic->bos_mu() && p->yeni_bitis->bos_mu());
        QCOMPARE(p->yeni_ad->placeholderText(), QStringLiteral("2027-2028"));
        // Nothing is loaded again while the window is open.
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/tanimlar/donemler")).size(), 1);
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/devirler")).size(), 1);
    }

    void onizleme()
    {
        auto api = giris();
        auto p = pencere_ac(*api);
        onizle(*p, satir_bul(p->donem_tablosu, 0, QStringLiteral("2026")));
        QCOMPARE(p->cari_tablosu->rowCount(), 4);
        QStringList satirlar;
        // The first column is left out; code, title and closing balance remain, joined by a bar so
        // that one comparison covers both the contents and the order of the rows.
        for (int r = 0; r < 4; ++r)
            satirlar << satir_metni(p->cari_tablosu, r).mid(1).join(QLatin1Char('|'));
        QCOMPARE(satirlar, (QStringList{"C00001|Yılmaz Tarım Ürünleri|-5.700", "C00002|Akdeniz Meyve Pazarı|1.545", "C00003|Kaya Gıda Ltd.|-2.680",
                                        "C00004|Özdemir Manav|0"}));
        // The total is the sum of the rows above: -5.700 + 1.545 - 2.680 + 0 = -6.835, where the
        // dot separates thousands.
        QCOMPARE(p->ozet_etiketi->text(), QStringLiteral("4 cari · toplam bakiye -6.835 · 2 parti hâlâ açık"));
        QVERIFY(p->devret_butonu->isEnabled());
        // Tests a single flag, so a vertical alignment may be combined with it. Trailing means
        // right in Turkish and left in a mirrored window.
        QVERIFY(p->cari_tablosu->item(0, DevirPenceresi::SUTUN_BAKIYE)->textAlignment() & Qt::AlignTrailing);
        // Boxes in cell widgets, all unticked; ticking changes neither the line nor the total.
        for (int r = 0; r < 4; ++r) {
            QVERIFY(p->_tik_kutusu(r));
            QVERIFY(!p->_tik_kutusu(r)->isChecked());
            // An item with valid check state data would have the view draw a box of its own beside
            // the widget's.
            QVERIFY(!p->cari_tablosu->item(r, DevirPenceresi::SUTUN_KOD)->data(Qt::CheckStateRole).isValid());
        }
        // Rows 0 and 2 are Yılmaz and Kaya, and the list of partners to close must name just these
        // two, in row order.
        QTest::mouseClick(p->_tik_kutusu(0), Qt::LeftButton);
        QTest::mouseClick(p->_tik_kutusu(2), Qt::LeftButton);
        QCOMPARE(p->ozet_etiketi->text(), QStringLiteral("4 cari · toplam bakiye -6.835 · 2 parti hâlâ açık"));
        QCOMPARE(p->_kapatilacaklar(), (QJsonArray{t.yilmaz(), t.kaya()}));
        QVERIFY(p->isVisible());
        // The fields are filled for the picture and emptied again after it.
        p->yeni_ad->setText(QStringLiteral("2027"));
        p->yeni_baslangic->ayarla(QStringLiteral("2027-01-01"));
        // The picture shows the whole body, as on a screen tall enough for it.
        p->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // resize() is held to the widget's maximum size, so the limit had to be lifted first. The
        // short wait lets the layout settle before the picture is taken.
        p->resize(900, 1060);
        QTest::qWait(50);
        QVERIFY(p->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/devir_penceresi.png")));
        p->yeni_ad->clear();
        p->yeni_baslangic->temizle();

        // Fetching again replaces the rows and the ticks; a period without records has none.
        onizle(*p, satir_bul(p->donem_tablosu, 0, QStringLiteral("2025")));
        QCOMPARE(p->cari_tablosu->rowCount(), 0);
        QCOMPARE(p->ozet_etiketi->text(), QStringLiteral("0 cari · toplam bakiye 0 · 0 parti hâlâ açık"));
        // A period without partners can be transferred too: the button depends on a successful
        // preview and not on there being rows.
        QVERIFY(p->devret_butonu->isEnabled());
        QCOMPARE(p->_kapatilacaklar(), QJsonArray());
        // _onizlenen_donem follows the latest preview; it is this period, and not the current row,
        // that a transfer sends as its source.
        QCOMPARE(p->_onizlenen_donem->value("id").toString(), gecmis_);
    }

    // Without a current row, or without a working company, every period action says so.
    void secim_yok_data()
    {
        QTest::addColumn<bool>("sirketli");
        QTest::newRow("no row chosen") << true;
        QTest::newRow("no working company") << false;
    }
    void secim_yok()
    {
        QFETCH(bool, sirketli);
        auto api = giris();
        if (!sirketli)
            api->aktif_sirket = std::nullopt;
        // The login has already made requests. They are dropped so that the count below covers
        // only what opening the window asks for.
        s->istekleri_temizle();
        auto p = pencere_ac(*api);
        QCOMPARE(p->donem_tablosu->rowCount(), sirketli ? 2 : 0);
        // With a company the two requests are the period list and the transfer list; without one
        // the window sends none.
        QCOMPARE(s->istekler().size(), sirketli ? 2 : 0);
        // The seen texts are cleared for each button, so each comparison covers one box. The texts
        // are collected in pairs, title first and message second, here "Uyarı" and its sentence.
        for (QPushButton* b : {p->doneme_gec_butonu, p->onizleme_butonu}) {
            DiyalogCevaplayici::temizle();
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            b->click();
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Listeden bir dönem seçin."}));
        }
        // Without a company the undo button stays enabled and does nothing.
        QCOMPARE(p->geri_al_butonu->isEnabled(), !sirketli);
        DiyalogCevaplayici::temizle();
        // Called directly, because click() on a disabled button does nothing and would not reach
        // the operation's own check. Neither call may open a dialog or close the window.
        p->_devri_geri_al();
        p->_devret();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 0);
        QVERIFY(p->isVisible());
    }

    // The whole cycle: a transfer of the previewed period while another row is current, the
    // next opening showing it transferred and refusing its preview, then the undo.
    void devret_ve_geri_al()
    {
        auto api = giris();
        auto p = pencere_ac(*api);
        const int demo = satir_bul(p->donem_tablosu, 0, QStringLiteral("2026"));
        onizle(*p, demo);
        const int kaya = satir_bul(p->cari_tablosu, DevirPenceresi::SUTUN_UNVAN, QStringLiteral("Kaya Gıda Ltd."));
        QTest::mouseClick(p->_tik_kutusu(kaya), Qt::LeftButton);
        // Typed with a space on either side. The question, the request and the new period all
        // carry "2027", so the window must trim the name.
        QTest::keyClicks(p->yeni_ad, QStringLiteral(" 2027 "));
        p->yeni_baslangic->ayarla(QStringLiteral("2027-01-01"));
        // Moves the current row away from the previewed one. The request checked below must still
        // name "2026" as its source and Kaya as the partner to close.
        satiri_sec(p->donem_tablosu, satir_bul(p->donem_tablosu, 0, QStringLiteral("2025")));
        // Answers are used in the order queued: Yes for the question, OK for the message that
        // follows it. Both must be waiting before the click, which raises the two boxes one after
        // the other.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->devret_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Devir onayı",
                              "'2026' dönemi kapatılıp '2027' açılacak.\n\n1 cari kapatılacak: kalan bakiyeleri eski döneme zarar yazılacak ve yeni "
                              "dönemde görünmeyecekler.\n\nKalan carilerin bakiyesi yeni döneme devredecek.\n\nBu işlem 'Son devri geri al' ile geri alınabilir.",
                              "Devir tamam", "'2027' dönemi açıldı ve çalışılan dönem oldu."}));
        QVERIFY(kapandi(p));
        const QJsonArray gonderilen = s->istekler(QStringLiteral("POST"), QStringLiteral("/devirler"));
        QCOMPARE(gonderilen.size(), 1);
        const QJsonObject govde = gonderilen.at(0).toObject().value("govde").toObject();
        // The whole body is compared, so a missing or an extra field fails as well. The end date
        // left empty must be sent as null.
        QCOMPARE(govde, (QJsonObject{{"tenant_id", t.d.tenant}, {"company_id", t.d.sirket}, {"kaynak_period_id", t.d.donem},
                                     {"olusturan_kullanici_id", t.d.yonetici}, {"yeni_donem_ad", "2027"}, {"yeni_donem_baslangic", "2027-01-01"},
                                     {"yeni_donem_bitis", QJsonValue()}, {"kapatilacak_cariler", QJsonArray{t.kaya()}}}));
        // The transfer leaves the client's period alone; on the server the new one is active.
        QCOMPARE(api->aktif_donem_id.al(), t.d.donem);
        QVERIFY(donem_adli(QStringLiteral("2027")).value("aktif").toBool());
        // The ticked partner is closed and an unticked one is not.
        QVERIFY(!cari_aktif_mi(t.kaya()));
        QVERIFY(cari_aktif_mi(t.akdeniz()));

        // Reopened.
        p = pencere_ac(*api);
        QCOMPARE(p->devir_etiketi->text(), QStringLiteral("Son devir: 2026 → 2027 · 1 cari kapatıldı"));
        QCOMPARE(p->donem_tablosu->item(satir_bul(p->donem_tablosu, 0, QStringLiteral("2026")), 3)->text(), QStringLiteral("Geçmiş · devredildi"));
        // The state column follows the server's active period: the client still holds "2026" here,
        // yet the row of "2027" is the one shown as the working period.
        QCOMPARE(p->donem_tablosu->item(satir_bul(p->donem_tablosu, 0, QStringLiteral("2027")), 3)->text(), QStringLiteral("Çalışılan dönem"));
        QVERIFY(p->geri_al_butonu->isEnabled());
        // A preview that enabled the transfer, then the transferred period's: refused, disabled,
        // and the table and the line stay.
        onizle(*p, satir_bul(p->donem_tablosu, 0, QStringLiteral("2027")));
        // The button has to be enabled first, or finding it disabled after the refusal would prove
        // nothing. The row count and the summary are kept for the same comparison.
        QVERIFY(p->devret_butonu->isEnabled());
        const int satir = p->cari_tablosu->rowCount();
        const QString ozet = p->ozet_etiketi->text();
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        onizle(*p, satir_bul(p->donem_tablosu, 0, QStringLiteral("2026")));
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Zaten devredildi", "'2026' dönemi daha önce devredilmiş. Aynı dönem iki kez devredilemez — devredilseydi aynı bakiye iki "
                                                  "döneme açılış olarak girer, cari borcu ikiye katlanırdı."}));
        QVERIFY(!p->devret_butonu->isEnabled());
        QCOMPARE(p->cari_tablosu->rowCount(), satir);
        QCOMPARE(p->ozet_etiketi->text(), ozet);

        // The undo.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->geri_al_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Devri geri al",
                              "'2026 → 2027' devri geri alınacak.\n\nKapatılan 1 cari arşivden çıkacak, kapanış farkları silinecek ve devreden "
                              "bakiyeler yok olacak. Yeni dönem SİLİNMEZ — içine kayıt girdiyseniz onlar durur.",
                              "Geri alındı", "Devir geri alındı."}));
        QVERIFY(kapandi(p));
        QCOMPARE(api->aktif_donem_id.al(), t.d.donem);
        // On the server the undo brings the closed partner back, makes the source period active
        // again and takes the transfer off the list.
        QVERIFY(cari_aktif_mi(t.kaya()));
        QVERIFY(donem_adli(QStringLiteral("2026")).value("aktif").toBool());
        QVERIFY(!donem_adli(QStringLiteral("2027")).value("aktif").toBool());
        QCOMPARE(s->get(sorgulu(QStringLiteral("/devirler"), t.d.sirket), t.d.jeton).dizi().size(), 0);
    }

    // The undo sets the client's period to the source of the transfer undone.
    void geri_al_kaynagi_calisilan_donem_yapar()
    {
        QVERIFY(sunucuda_devret(QStringLiteral("2026"), QStringLiteral("2027"), QStringLiteral("2027-01-01")));
        auto api = giris();
        // giris() sets the client to "2026", the very period the undo should lead to. Moving it to
        // "2027" first makes the last check mean something.
        api->aktif_donem_id = donem_adli(QStringLiteral("2027")).value("id").toString();
        auto p = pencere_ac(*api);
        // "No" is the default and stops.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        p->geri_al_butonu->click();
        QVERIFY(p->isVisible());
        // Declining leaves the window open and sends no DELETE.
        QCOMPARE(silme_sayisi(), 0);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->geri_al_butonu->click();
        QVERIFY(kapandi(p));
        QCOMPARE(api->aktif_donem_id.al(), t.d.donem);
    }

    // Three transfers: only the newest is offered, and after its undo the next one.
    void uc_devirden_yalniz_sonuncusu()
    {
        QVERIFY(sunucuda_devret(QStringLiteral("2026"), QStringLiteral("2027"), QStringLiteral("2027-01-01")));
        QVERIFY(sunucuda_devret(QStringLiteral("2027"), QStringLiteral("2028"), QStringLiteral("2028-01-01")));
        QVERIFY(sunucuda_devret(QStringLiteral("2028"), QStringLiteral("2029"), QStringLiteral("2029-01-01")));
        auto api = giris();
        auto p = pencere_ac(*api);
        // No partner was closed, because sunucuda_devret sends an empty list.
        QCOMPARE(p->devir_etiketi->text(), QStringLiteral("Son devir: 2028 → 2029 · 0 cari kapatıldı"));
        // Each source period is marked as transferred; "2029", opened by the last transfer, has
        // not been a source and stays unmarked.
        for (const char* ad : {"2026", "2027", "2028"})
            QVERIFY(p->donem_tablosu->item(satir_bul(p->donem_tablosu, 0, QString::fromLatin1(ad)), 3)->text().endsWith(QStringLiteral(" · devredildi")));
        QCOMPARE(p->donem_tablosu->item(satir_bul(p->donem_tablosu, 0, QStringLiteral("2029")), 3)->text(), QStringLiteral("Çalışılan dönem"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->geri_al_butonu->click();
        // Entry 1 is the message of the first box. Its first 22 characters are 13 for the quoted
        // name of the transfer and 9 for " devri ge", enough to show which transfer was offered.
        // value() gives an empty string when no box was seen, so the comparison fails without a
        // crash.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(1).left(22), QStringLiteral("'2028 → 2029' devri ge"));
        QVERIFY(kapandi(p));
        // The client ends on "2028", the source of the transfer undone, although it started on
        // "2026".
        QCOMPARE(api->aktif_donem_id.al(), donem_adli(QStringLiteral("2028")).value("id").toString());
        p = pencere_ac(*api);
        QCOMPARE(p->devir_etiketi->text(), QStringLiteral("Son devir: 2027 → 2028 · 0 cari kapatıldı"));
    }

    void eksik_bilgi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("baslangic");
        // A name made of spaces counts as missing, the same as an empty one.
        QTest::newRow("name of spaces") << "   " << "2027-01-01";
        QTest::newRow("no name") << "" << "2027-01-01";
        QTest::newRow("no start") << "2027" << "";
    }
    void eksik_bilgi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, baslangic);
        auto api = giris();
        auto p = pencere_ac(*api);
        // Without a preview the button is disabled and the operation does nothing.
        p->_devret();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 0);
        onizle(*p, satir_bul(p->donem_tablosu, 0, QStringLiteral("2026")));
        p->yeni_ad->setText(ad);
        p->yeni_baslangic->ayarla(baslangic);
        // One answer is queued, for the warning. The check comes before the question, so no
        // confirmation may appear and no request may go out.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->devret_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eksik bilgi", "Yeni dönemin adı ve başlangıç tarihi gerekli."}));
        QCOMPARE(s->istekler(QStringLiteral("POST"), QStringLiteral("/devirler")).size(), 0);
        QVERIFY(p->isVisible());
    }

    // Nothing ticked: the question counts 0 partners; "No" sends nothing, "Yes" an empty list
    // and the end date typed.
    void hic_tik_yok()
    {
        auto api = giris();
        auto p = pencere_ac(*api);
        onizle(*p, satir_bul(p->donem_tablosu, 0, QStringLiteral("2026")));
        p->yeni_ad->setText(QStringLiteral("2027"));
        p->yeni_baslangic->ayarla(QStringLiteral("2027-01-01"));
        p->yeni_bitis->ayarla(QStringLiteral("2027-12-31"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        p->devret_butonu->click();
        // The line breaks before the number are part of the search, so a count such as 10, which
        // also ends in 0, would not match.
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().value(1).contains(QStringLiteral("\n\n0 cari kapatılacak:")));
        QCOMPARE(s->istekler(QStringLiteral("POST"), QStringLiteral("/devirler")).size(), 0);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->devret_butonu->click();
        QVERIFY(kapandi(p));
        const QJsonObject govde = s->istekler(QStringLiteral("POST"), QStringLiteral("/devirler")).at(0).toObject().value("govde").toObject();
        // The list must be sent as an empty array; a missing field or null would not compare
        // equal.
        QCOMPARE(govde.value("kapatilacak_cariler"), QJsonValue(QJsonArray()));
        QCOMPARE(govde.value("yeni_donem_bitis"), QJsonValue("2027-12-31"));
        // Read back from the server, to show that the end date was stored as well as sent.
        QCOMPARE(donem_adli(QStringLiteral("2027")).value("bitis_tarihi").toString(), QStringLiteral("2027-12-31"));
    }

    // A refused transfer: the server's reason under "Devredilemedi"; everything typed and
    // ticked stays for another try.
    void devret_reddedilir_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QJsonObject>("ariza");
        QTest::addColumn<QString>("ileti");
        // An empty fault object means none is added: the server itself refuses, since init() has
        // seeded a period named "2025".
        QTest::newRow("name taken (409)") << "2025" << QJsonObject() << "'2025' adında bir dönem zaten var.";
        QTest::newRow("server busy") << "2027" << kural("POST", "/devirler") << "Sunucu meşgul.";
        // An empty "ileti" means that the exact wording is left open and only the looser check at
        // the end of the test applies.
        QTest::newRow("detail empty") << "2027" << kural("POST", "/devirler", {{"tur", "durum"}, {"durum", 500}, {"detail", ""}}) << QString();
        QTest::newRow("lost on the way") << "2027" << kural("POST", "/devirler", {{"tur", "isleme_sustur"}, {"kapat", true}}) << QString();
    }
    void devret_reddedilir()
    {
        QFETCH(QString, ad);
        QFETCH(QJsonObject, ariza);
        QFETCH(QString, ileti);
        auto api = giris();
        auto p = pencere_ac(*api);
        onizle(*p, satir_bul(p->donem_tablosu, 0, QStringLiteral("2026")));
        // Row 1 is Akdeniz, by the order seen in the preview test.
        QTest::mouseClick(p->_tik_kutusu(1), Qt::LeftButton);
        p->yeni_ad->setText(ad);
        p->yeni_baslangic->ayarla(QStringLiteral("2027-01-01"));
        if (!ariza.isEmpty())
            s->ariza_ekle(ariza);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->devret_butonu->click();
        const QStringList gorulen = DiyalogCevaplayici::gorulen_metinler();
        // Two boxes give four entries: title and message of the question, then title and message
        // of the failure, so the failure starts at index 2.
        QCOMPARE(gorulen.size(), 4);
        QCOMPARE(gorulen.at(2), QStringLiteral("Devredilemedi"));
        // Without an expected text, the message must at least not be empty, and must not be the
        // bare sentence about status code 500.
        if (!ileti.isEmpty())
            QCOMPARE(gorulen.at(3), ileti);
        else
            QVERIFY2(!gorulen.at(3).isEmpty() && !gorulen.at(3).startsWith(QStringLiteral("Sunucu 500 durum kodu")), qPrintable(gorulen.at(3)));
        QVERIFY(p->isVisible());
        QCOMPARE(p->yeni_ad->text(), ad);
        // metin() returns an optional, so the expected value is wrapped to compare both the
        // presence of a date and its text.
        QCOMPARE(p->yeni_baslangic->metin(), std::optional<QString>(QStringLiteral("2027-01-01")));
        QVERIFY(p->_tik_kutusu(1)->isChecked());
        QVERIFY(p->devret_butonu->isEnabled());
        QCOMPARE(p->_kapatilacaklar(), QJsonArray{t.akdeniz()});
        QCOMPARE(api->aktif_donem_id.al(), t.d.donem);
        // The ticked partner is still active on the server, so the failed transfer closed nothing.
        QVERIFY(cari_aktif_mi(t.akdeniz()));
    }

    // Failed loads, previews and switches: a warning with what the server said, the window
    // open and the client unchanged.
    void arizalar_data()
    {
        // "islem" chooses the step that meets the fault. The two "yukleme" rows fail while the
        // window opens; the others need a window that loaded well and fail at a button.
        QTest::addColumn<QJsonObject>("ariza");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("periods") << kural("GET", "/tanimlar/donemler") << "yukleme" << "Hata";
        QTest::newRow("transfers") << kural("GET", "/devirler") << "yukleme" << "Hata";
        QTest::newRow("preview") << kural("GET", "/devirler/onizleme") << "onizleme" << "Hata";
        // The path ends in "*" because the request carries the id of a period there; the undo rule
        // does the same for a transfer.
        QTest::newRow("switch") << kural("POST", "/tanimlar/donemler/*") << "gecis" << "Hata";
        QTest::newRow("undo") << kural("DELETE", "/devirler/*") << "geri_al" << "Geri alınamadı";
    }
    void arizalar()
    {
        QFETCH(QJsonObject, ariza);
        QFETCH(QString, islem);
        QFETCH(QString, baslik);
        // There must be a transfer on record, or the undo button would be disabled and the click
        // would do nothing.
        if (islem == QLatin1String("geri_al"))
            QVERIFY(sunucuda_devret(QStringLiteral("2026"), QStringLiteral("2027"), QStringLiteral("2027-01-01")));
        auto api = giris();
        s->ariza_ekle(ariza);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        if (islem == QLatin1String("yukleme")) {
            auto p = pencere_ac(*api);
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{baslik, "Sunucu meşgul."}));
            // Holds for both rows: even when it is the transfer list that fails, the period table
            // stays empty. One box is shown in either case.
            QCOMPARE(p->donem_tablosu->rowCount(), 0);
            // After a failed load the undo button is still enabled but the window knows of no
            // transfer, so the click must not send a DELETE.
            QVERIFY(p->geri_al_butonu->isEnabled());
            p->geri_al_butonu->click();
            QCOMPARE(silme_sayisi(), 0);
            return;
        }
        // The answer and the fault set above serve the loading rows. Here they are taken back so
        // that the window opens normally, and the fault is added again just before the step under
        // test.
        DiyalogCevaplayici::temizle();
        s->arizalari_temizle();
        auto p = pencere_ac(*api);
        s->ariza_ekle(ariza);
        // The switch needs a period other than the working one; the remaining steps use "2026".
        const int satir = satir_bul(p->donem_tablosu, 0, islem == QLatin1String("gecis") ? QStringLiteral("2025") : QStringLiteral("2026"));
        satiri_sec(p->donem_tablosu, satir);
        if (islem == QLatin1String("geri_al"))
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        if (islem == QLatin1String("onizleme"))
            p->onizleme_butonu->click();
        else if (islem == QLatin1String("gecis"))
            p->doneme_gec_butonu->click();
        else
            p->geri_al_butonu->click();
        // The undo asks first, so the title and the message of its question are skipped; the other
        // steps show the warning alone.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().mid(islem == QLatin1String("geri_al") ? 2 : 0), (QStringList{baslik, "Sunucu meşgul."}));
        QVERIFY(p->isVisible());
        QCOMPARE(api->aktif_donem_id.al(), t.d.donem);
        // A failed preview fills no rows and leaves the transfer disabled; in the other rows no
        // preview was made, so the same must hold.
        QCOMPARE(p->cari_tablosu->rowCount(), 0);
        QVERIFY(!p->devret_butonu->isEnabled());
    }

    // The way in: "  Dönem devri" of the settings page, the switch, and the main window's
    // period label and strip.
    void ayarlardan_doneme_gec()
    {
        yerel_ayarlar::fabrika_ayarlari();
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.resize(1440, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sayfayi_goster(QStringLiteral("ayarlar"));
        SettingsPage* ayarlar = w.ayarlar_sayfasi;
        QVERIFY(ayarlar->devir_bolumu->isVisible());
        QCOMPARE(ayarlar->devir_bolumu->title(), QStringLiteral("Dönem devri ve arşiv"));
        QCOMPARE(ayarlar->devir_donem_etiketi->text(), QStringLiteral("Çalışılan dönem: 2026"));
        // isHidden() tells the strip's own state, whereas isVisible() would also depend on its
        // parents being shown. The strip must be hidden while the working period is the active
        // one.
        QVERIFY(w.gecmis_donem_seridi->isHidden());

        bool goruldu = false;
        // The handler returns false for a dialog that is not the period window and true once it
        // has dealt with it. The window is opened by the settings page, so this is how the test
        // gets hold of it.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<DevirPenceresi*>(d);
            if (!p)
                return false;
            goruldu = true;
            // The clicks are put off until the window's own event loop runs. With the window as
            // context object, the call is dropped if the window is destroyed first.
            QTimer::singleShot(0, p, [p] {
                satiri_sec(p->donem_tablosu, satir_bul(p->donem_tablosu, 0, QStringLiteral("2025")));
                p->doneme_gec_butonu->click();
            });
            return true;
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        ayarlar->devir_butonu->click();
        QVERIFY(goruldu);
        // Only the message box leaves texts here; the period window handled above adds none.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Dönem değişti", "Artık 2025 dönemindesiniz. Ekranlar tazelenecek."}));
        const QJsonObject gecmis = donem_adli(QStringLiteral("2025"));
        QVERIFY(gecmis.value("aktif").toBool());
        QCOMPARE(api->aktif_donem_id.al(), gecmis_);
        // The client's period name is the label made by donem_etiketi, the same text the main
        // window and the settings page must show.
        QCOMPARE(api->aktif_donem_adi.al(), donem_etiketi(gecmis));
        QCOMPARE(w.donem_etiketi->text(), QStringLiteral("Dönem: ") + donem_etiketi(gecmis));
        QVERIFY(!w.gecmis_donem_seridi->isHidden());
        QCOMPARE(ayarlar->devir_donem_etiketi->text(), QStringLiteral("Çalışılan dönem: ") + donem_etiketi(gecmis));
        QVERIFY(w.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/devir_ayarlar_sayfasi.png")));
    }

    // The window closed without a change still has the period strip read again.
    void ayarlardan_kapat()
    {
        auto api = giris();
        // With an empty period name the page shows a dash in its place.
        api->aktif_donem_adi = QString();
        SettingsPage sayfa(*api);
        QCOMPARE(sayfa.devir_donem_etiketi->text(), QStringLiteral("Çalışılan dönem: —"));
        QPointer<DevirPenceresi> acilan;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<DevirPenceresi*>(d);
            if (!p)
                return false;
            acilan = p;
            QTimer::singleShot(0, p, [p] { p->kapat_butonu->click(); });
            return true;
        });
        sayfa._devir_ac();
        // By now the window may be gone already or still have its deferred delete waiting; either
        // counts as closed.
        QVERIFY(acilan.isNull() || kapandi(acilan));
        // A page without the main window above it refreshes its own line only.
        QCOMPARE(sayfa.devir_donem_etiketi->text(), QStringLiteral("Çalışılan dönem: —"));
        // The name is changed without telling the page. The new text in its line can then only
        // come from reading the client again after the window has closed, this time by reject()
        // and not by the button.
        api->aktif_donem_adi = QStringLiteral("2026");
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<DevirPenceresi*>(d);
            if (p)
                QTimer::singleShot(0, p, [p] { p->reject(); });
            return p != nullptr;
        });
        sayfa._devir_ac();
        QCOMPARE(sayfa.devir_donem_etiketi->text(), QStringLiteral("Çalışılan dönem: 2026"));
    }

    void ayarlar_yetkisi_data()
    {
        QTest::addColumn<QJsonValue>("yetkiler");
        QTest::addColumn<bool>("gorunur");
        // A null value stands for every right, while a list grants what it names: "ayarlar"
        // without "devir" does not show the group, nor does an empty list.
        QTest::newRow("every right") << QJsonValue() << true;
        QTest::newRow("devir") << QJsonValue(QJsonArray{"devir", "stok"}) << true;
        QTest::newRow("without devir") << QJsonValue(QJsonArray{"stok", "ayarlar"}) << false;
        QTest::newRow("no right") << QJsonValue(QJsonArray{}) << false;
    }
    void ayarlar_yetkisi()
    {
        QFETCH(QJsonValue, yetkiler);
        QFETCH(bool, gorunur);
        // The counter lives on from one data row to the next, so each row adds a user with a name
        // of its own, "kullanici1" to "kullanici4".
        static int n = 0;
        const QString ad = QStringLiteral("kullanici%1").arg(++n);
        QVERIFY(!sunucu_testi::kullanici_ekle(*s, t.d, ad, yetkiler).isEmpty());
        auto api = giris(ad, QStringLiteral("1357"));
        SettingsPage sayfa(*api);
        sayfa.resize(900, 600);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        // A child is visible only when its parents are shown too, so the page has to be on the
        // screen before this check can tell the rights apart.
        QCOMPARE(sayfa.devir_bolumu->isVisible(), gorunur);
        QCOMPARE(sayfa.devir_butonu->text(), QStringLiteral("  Dönem devri"));
        // The placeholder keeps its audit-log button and signal.
        QSignalSpy istek(&sayfa, &SettingsPage::loglar_istendi);
        // click() works on a hidden button as long as it is enabled, so the signal must come
        // exactly once whatever the rights.
        sayfa.log_butonu->click();
        QCOMPARE(istek.size(), 1);
    }

    void sagdan_sola_goruntu()
    {
        // The keys repeat the window's Turkish texts to the letter, leading spaces and
        // placeholders such as {d1} included.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"},
            {"Dönem devri ve arşiv", "ترحيل الفترة والأرشيف"}, {"Dönemler", "الفترات"}, {"Dönem", "الفترة"}, {"Başlangıç", "البداية"},
            {"Bitiş", "النهاية"}, {"Durum", "الحالة"}, {"Çalışılan dönem", "الفترة الحالية"}, {"Geçmiş", "سابقة"},
            {"  Bu döneme geç", "  الانتقال إلى هذه الفترة"}, {"Dönemi devret", "ترحيل الفترة"},
            {"  Seçili dönemin bakiyelerini getir", "  جلب أرصدة الفترة المحددة"}, {"Kapat", "إغلاق"}, {"Kod", "الرمز"},
            {"Ünvan", "الاسم"}, {"Kapanış bakiyesi", "الرصيد الختامي"}, {"Yeni dönem adı:", "اسم الفترة الجديدة:"},
            {"Başlangıç:", "البداية:"}, {"Bitiş:", "النهاية:"}, {"  Dönemi devret", "  ترحيل الفترة"},
            {"  Son devri geri al", "  التراجع عن آخر ترحيل"}, {"Henüz devir yapılmadı.", "لم يتم أي ترحيل بعد."},
            {"{d1} cari · toplam bakiye {d2} · {d3} parti hâlâ açık", "{d1} حساب · مجموع الرصيد {d2} · {d3} دفعة ما زالت مفتوحة"},
        }));
        test_destek::dile_gec(QStringLiteral("ar"));
        // A failed check returns from the test at once. The guard still puts the language back to
        // Turkish, on whose texts the other tests rely.
        auto geri = qScopeGuard([] {
            ceviri::sozluk_klasorunu_ayarla({});
            test_destek::dile_gec(QStringLiteral("tr"));
        });
        auto api = giris();
        auto p = pencere_ac(*api);
        onizle(*p, satir_bul(p->donem_tablosu, 0, QStringLiteral("2026")));
        QCOMPARE(p->layoutDirection(), Qt::RightToLeft);
        // The Arabic sentence must carry the same figures as the Turkish one: 4 for {d1}, -6.835
        // for {d2} and 2 for {d3}.
        QCOMPARE(yazi_yonu::sade(p->ozet_etiketi->text()), QStringLiteral("4 حساب · مجموع الرصيد -6.835 · 2 دفعة ما زالت مفتوحة"));
        // The tick column stands at the line start, the right; the close button at the left.
        QVERIFY(p->cari_tablosu->visualItemRect(p->cari_tablosu->item(0, DevirPenceresi::SUTUN_KOD)).x()
                > p->cari_tablosu->visualItemRect(p->cari_tablosu->item(0, DevirPenceresi::SUTUN_BAKIYE)).x());
        // Maps the button's top left corner into the window's coordinates; it must lie in the left
        // half.
        QVERIFY(p->kapat_butonu->mapTo(p, QPoint()).x() < p->width() / 2);
        p->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        p->resize(900, 1060);
        QTest::qWait(50);
        QVERIFY(p->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/devir_penceresi_sagdan_sola.png")));
    }
};

TARVELO_TEST_MAIN(DevirPenceresiTesti)
#include "tst_devir_penceresi.moc"
