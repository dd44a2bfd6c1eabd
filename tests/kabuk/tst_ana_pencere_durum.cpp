// The main window's status services against the stand-in server: the bell and its panel,
// the notification poll (stale answers dropped), the connection light and strip, the
// error button fed from another thread, the update check at opening and on demand, the
// day-end reminder and the freeze question.

#include "api_client.h"
#include "arka_gorev.h"
#include "ceviri.h"
#include "donma_bekcisi.h"
#include "guncelleme.h"
#include "guncelleme_penceresi.h"
#include "hata_bildirim.h"
#include "hata_kaydi.h"
#include "ikon.h"
#include "kabuk/kilit_ortusu.h"
#include "kabuk/main_window.h"
#include "kabuk/sidebar.h"
#include "notification_panel.h"
#include "olcek.h"
#include "platform.h"
#include "saat.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "sayfalar/hesaplar/day_end_page.h"
#include "sayfalar/ticaret/alis_kalemi.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/yonetim/definitions_page.h"
#include "search_box.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"
#include "yerel_ayarlar.h"
#include "yerel_http_sunucusu.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <chrono>
#include <thread>

using test_destek::DiyalogCevaplayici;
using test_destek::yol_ve_sorgu;

namespace {

// The password handed to the server on each reset and used for each yonetici login in these tests;
// reset and login have to agree, or the logins fail.
const QString PAROLA = QStringLiteral("1234");

// Reads the colour the label paints its text with. A style sheet reaches the palette only when the
// widget is polished, and a label in a window that was never shown may not be polished yet, so
// ensurePolished() comes before the palette is read.
QColor yazi_rengi(QLabel* l)
{
    l->ensurePolished();
    return l->palette().color(l->foregroundRole());
}

// QIcon has no equality operator, so two separately built icons are compared by the pixels they
// render at 20x20, the same 20 that the expected icons are built with.
bool ayni_simge(const QIcon& a, const QIcon& b)
{
    return a.pixmap(QSize(20, 20)).toImage() == b.pixmap(QSize(20, 20)).toImage();
}

QString gun(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Steady-clock time in milliseconds, with the fraction kept: 1 500 000 ns gives 1.5. donma_sorusu
// subtracts an age from it to make up a last heartbeat, so it has to run on the same clock as the
// one the window measures that heartbeat against.
double monoton_ms()
{
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count())
           / 1e6;
}

} // namespace

// The tests share one server process. init() resets its data before each test function and each
// data row, so a test may change companies, invoices or local settings freely, but it must not
// count on anything an earlier test left behind.
class AnaPencereDurumTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // Login token of the test's own direct calls to the server, separate from the ApiClient a
    // window works with. It is fetched again after each reset of the shared server.
    QString jeton_;
    // Id of the first company the server lists. The tests compare it with the company_id in logged
    // requests, so it has to be read again whenever the data is reset.
    QString sirket_id_;

    // Builds the client a window needs: log in, take the first company of the login answer, then
    // that company's first warehouse. The warehouse list is asked for by company id, so the
    // company comes first; with no warehouse, aktif_depo stays unset. The caller must declare the
    // result before the MainWindow that gets a reference to it, so that the client is destroyed
    // after the window.
    std::unique_ptr<ApiClient> giris()
    {
        auto api = std::make_unique<ApiClient>(sunucu_->adres());
        const QJsonObject k = api->giris(QStringLiteral("yonetici"), PAROLA);
        const QJsonObject sirket = k.value(QStringLiteral("sirketler")).toArray().first().toObject();
        api->aktif_sirket = std::optional<QJsonObject>(sirket);
        const QJsonArray depolar = api->depolar(sirket.value(QStringLiteral("id")).toString());
        if (!depolar.isEmpty())
            api->aktif_depo = std::optional<QJsonObject>(depolar.first().toObject());
        return api;
    }

    // Marks a place in the server's request log: the number of the last request so far, or 0 for
    // an empty log. A test takes the mark, does one step and passes the mark to istekler(), which
    // then counts only what that step sent.
    qint64 son_sira()
    {
        const QJsonArray l = sunucu_->istekler();
        return l.isEmpty() ? 0 : l.last().toObject().value(QStringLiteral("sira")).toInteger();
    }
    // The logged requests of one path after `sira`.
    QList<QJsonObject> istekler(const QString& yol, qint64 sira = 0)
    {
        QList<QJsonObject> l;
        // The server cuts the log at `sira`; the path is filtered here. The log's order is kept,
        // so first() and last() on the result are the oldest and the newest matching request.
        for (const QJsonValue& v : sunucu_->istekler(sira))
            if (v.toObject().value(QStringLiteral("yol")).toString() == yol)
                l << v.toObject();
        return l;
    }

    // The demo business with its small trade history sells one lot whose purchase this
    // deletes: with the sale that still waits for its price, the company has an orphaned
    // and a price-pending sale.
    bool oksuz_satis_kur()
    {
        // This second reset replaces the data init() has just set up, this time with the trade
        // history that the plain reset leaves out.
        const auto y = sunucu_->post(QStringLiteral("/_test/sifirla"),
                                     QJsonObject{{"demo", true}, {"ticaret", true}, {"sifre", PAROLA}, {"pin", "5678"}});
        if (y.durum != 200)
            return false;
        // Token and company id taken in init() belong to the data before this reset. Both are
        // fetched again, for the calls below and for the tests that compare with them later.
        jeton_ = sunucu_->giris(QStringLiteral("yonetici"), PAROLA);
        sirket_id_ = sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton_).dizi().first().toObject().value("id").toString();
        const QJsonArray alislar =
            sunucu_->get(yol_ve_sorgu(QStringLiteral("/alis-faturalari"), {{"company_id", sirket_id_}}), jeton_).dizi();
        // The purchase is found by its lot number, not by its place in the list. The result is
        // true only if the server answers the delete with 204; a missing lot or a refused delete
        // gives false, and the caller's QVERIFY stops the test there instead of at a puzzling
        // badge count.
        for (const QJsonValue& v : alislar)
            if (v.toObject().value(QStringLiteral("parti_no")).toString() == u"P-103")
                return sunucu_->sil(QStringLiteral("/alis-faturalari/") + v.toObject().value(QStringLiteral("id")).toString(), jeton_)
                           .durum
                       == 204;
        return false;
    }

    QString goruntu_yolu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // Fires a timer's timeout by name through the meta-object, because the signal is private to
    // QTimer and can't be emitted from here. The tests thus need not sit out intervals of 4, 15 or
    // 120 seconds. A failed QVERIFY in here leaves only this helper, not the calling test, though
    // the test is still marked as failed.
    static void zamanlayiciyi_calistir(QTimer* z) { QVERIFY(QMetaObject::invokeMethod(z, "timeout")); }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // The filter sits on the application object, so it would see the events of each window
        // opened here. It is taken off if it is there; the rest of the theme stays applied.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        // Qt Test runs no test function when initTestCase() fails, so a server that doesn't start
        // gives one failure, with the process output as its message.
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    // Runs before each test function and each data row. The server is reset before the login,
    // since token and company id must come from the fresh data.
    void init()
    {
        QVERIFY(sunucu_->sifirla(true, PAROLA, QStringLiteral("5678")));
        // Windows read the stored day-end time and the date of the last update check. Left over
        // from another test, they would bring up an unexpected question or keep the check at
        // opening from being scheduled.
        yerel_ayarlar::fabrika_ayarlari();
        saat::ayarla(std::nullopt);
        // The error button counts the records already in the log when a window opens, so a record
        // from an earlier test would show up in the next one's "1 yeni".
        hata_kaydi::temizle();
        DiyalogCevaplayici::temizle();
        jeton_ = sunucu_->giris(QStringLiteral("yonetici"), PAROLA);
        sirket_id_ = sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton_).dizi().first().toObject().value("id").toString();
    }

    void cleanup()
    {
        // An answer still in the queue means that a dialog the test expected never opened. This is
        // checked before temizle(), which would empty the queue and hide it.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        sunucu_->arizalari_temizle();
        saat::ayarla(std::nullopt);
    }

    // ---- Notifications ----

    void zil_ve_panel()
    {
        QVERIFY(oksuz_satis_kur());
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.bildirim_butonu->isEnabled());
        // Two is one orphaned sale plus one that waits for its price, both made by
        // oksuz_satis_kur(). The list keeps that order, which the two type checks below rely on.
        QCOMPARE(w.bildirim_butonu->rozet(), 2);
        QCOMPARE(w.bildirimler.size(), 2);
        QCOMPARE(w.bildirimler.at(0).value("tip").toString(), QStringLiteral("oksuz_satis"));
        QCOMPARE(w.bildirimler.at(1).value("tip").toString(), QStringLiteral("fiyat_bekleyen"));
        // The working period goes with the company.
        const QList<QJsonObject> ilk = istekler(QStringLiteral("/bildirimler"));
        QVERIFY(!ilk.isEmpty());
        QCOMPARE(ilk.last().value("sorgu").toObject().value("company_id").toString(), sirket_id_);
        QCOMPARE(ilk.last().value("sorgu").toObject().value("period_id").toString(), api->aktif_donem_id.al());

        // A failing reload and a failing poll keep the bell as it was.
        sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/bildirimler"}, {"tur", "durum"}, {"durum", 500},
                                        {"detail", "Bozuk."}, {"sayi", 0}});
        // The reload is done when the call returns, so the badge can be compared at once. The poll
        // further down works in the background: bekliyor_mu() is true right after the call, and
        // the test has to wait for it. The fault is set up with "sayi" 0, so that it meets both
        // requests and lasts until arizalari_temizle().
        w._bildirimleri_yenile();
        QCOMPARE(w.bildirim_butonu->rozet(), 2);
        const qint64 sira = son_sira();
        w._bildirimleri_yokla();
        QVERIFY(w.bildirim_yoklamasi->bekliyor_mu());
        QTRY_VERIFY(!w.bildirim_yoklamasi->bekliyor_mu());
        QCOMPARE(istekler(QStringLiteral("/bildirimler"), sira).size(), 1);
        QCOMPARE(w.bildirim_butonu->rozet(), 2);
        QCOMPARE(w.bildirimler.size(), 2);
        sunucu_->arizalari_temizle();

        // The bell opens the panel under it, after a reload.
        const qint64 sira2 = son_sira();
        QTest::mouseClick(w.bildirim_butonu, Qt::LeftButton);
        // Exactly one request is logged by the time the click returns, so the reload comes before
        // the panel shows and the panel lists fresh entries. Only the panel's appearance is waited
        // for.
        QCOMPARE(istekler(QStringLiteral("/bildirimler"), sira2).size(), 1);
        QTRY_VERIFY(w.bildirim_paneli->isVisible());
        const QList<BildirimSatiri*> satirlar = w.bildirim_paneli->findChildren<BildirimSatiri*>();
        QCOMPARE(satirlar.size(), 2);
        // The panel is a window of its own, so its geometry is in screen coordinates. The bell's
        // lower edge has to be mapped to the screen before the two can be compared.
        const QPoint alt = w.bildirim_butonu->mapToGlobal(QPoint(0, w.bildirim_butonu->height()));
        QVERIFY(w.bildirim_paneli->geometry().top() >= alt.y());
        QTest::qWait(50);
        // The panel is a window of its own: the picture puts it where it lies on the window.
        QPixmap resim = w.grab();
        {
            // The painter lives in its own block so that it has finished with the pixmap before
            // save() is called on it.
            QPainter p(&resim);
            p.drawPixmap(w.mapFromGlobal(w.bildirim_paneli->pos()), w.bildirim_paneli->grab());
        }
        QVERIFY(resim.save(goruntu_yolu(QStringLiteral("bildirim_paneli.png"))));

        // The orphaned sales: the list with its filter shown and ticked; the menu stays.
        w.satis_sayfasi->yeni_moduna_gec();
        BildirimSatiri* oksuz = nullptr;
        for (BildirimSatiri* s : satirlar)
            if (s->bildirim.value("tip").toString() == u"oksuz_satis")
                oksuz = s;
        QVERIFY(oksuz);
        QTest::mouseClick(oksuz, Qt::LeftButton);
        QTRY_VERIFY(!w.bildirim_paneli->isVisible());
        QCOMPARE(w.sayfalar->currentWidget(), static_cast<QWidget*>(w.satis_sayfasi));
        // yeni_moduna_gec() had put the editor in front before the click, so this shows that the
        // notification itself brought the list back and didn't merely find it there.
        QVERIFY(!w.satis_sayfasi->duzenleyici_onde());
        QVERIFY(w.satis_sayfasi->oksuz_butonu->isVisible());
        QVERIFY(w.satis_sayfasi->oksuz_butonu->isChecked());
        QVERIFY(!w.satis_sayfasi->fiyat_bekleyen_butonu->isChecked());
        QVERIFY(w.sidebar->dugme(QStringLiteral("dashboard"))->isChecked());
    }

    // The entity decides whether the sales page opens at all, and the type decides which filter is
    // ticked. An unknown type on a sales invoice still opens the list, unfiltered. A sales type on
    // another entity opens nothing, so its three flags are all false.
    void bildirimden_sayfaya_data()
    {
        QTest::addColumn<QString>("varlik");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("satis");
        QTest::addColumn<bool>("fiyat");
        QTest::addColumn<bool>("oksuz");
        QTest::newRow("fiyat bekleyen") << "satis_faturasi" << "fiyat_bekleyen" << true << true << false;
        QTest::newRow("öksüz") << "satis_faturasi" << "oksuz_satis" << true << false << true;
        QTest::newRow("başka tip süzmez") << "satis_faturasi" << "yeni_tur" << true << false << false;
        QTest::newRow("başka varlık açılmaz") << "alis_faturasi" << "oksuz_satis" << false << false << false;
    }
    void bildirimden_sayfaya()
    {
        QFETCH(QString, varlik);
        QFETCH(QString, tip);
        QFETCH(bool, satis);
        QFETCH(bool, fiyat);
        QFETCH(bool, oksuz);
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Starting point for each row: the cash page in front and the sales page behind it in its
        // editor. Both a page change and a change from editor to list can then be seen, and in the
        // row that opens nothing the editor must still be in front.
        w.sayfayi_goster(QStringLiteral("kasa"));
        w.satis_sayfasi->yeni_moduna_gec();
        w._bildirime_git(QJsonObject{{"varlik", varlik}, {"tip", tip}, {"baslik", "x"}});
        QCOMPARE(w.sayfalar->currentWidget() == w.satis_sayfasi, satis);
        QCOMPARE(w.satis_sayfasi->duzenleyici_onde(), !satis);
        QCOMPARE(w.satis_sayfasi->fiyat_bekleyen_butonu->isChecked(), fiyat);
        // The button for orphaned sales must be hidden, not just unticked, unless the notification
        // asked for that filter. The button for sales without a price is only checked for its
        // tick.
        QCOMPARE(w.satis_sayfasi->oksuz_butonu->isVisible(), oksuz);
        QCOMPARE(w.satis_sayfasi->oksuz_butonu->isChecked(), oksuz);
    }

    // A purchase saved from "new purchase" ends on the purchase list: the menu marks the
    // list the page shows, no longer "new purchase"; the menu's entry marks it again.
    void kaydedilen_alis_listeyi_isaretler()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sidebar->sec(QStringLiteral("alis.yeni"));
        PurchasePage* p = w.alis_sayfasi;
        QCOMPARE(w.sayfalar->currentWidget(), static_cast<QWidget*>(p));
        QVERIFY(p->duzenleyici_onde());
        // Text for the failure messages: the state of four menu entries, first digit checkable,
        // second checked. "alis.yeni:11 alis.liste:10" means that both can be marked and only the
        // first one is.
        const auto isaretli = [&w] {
            QStringList l;
            for (const char* a : {"alis", "alis.yeni", "alis.liste", "dashboard"})
                l << QStringLiteral("%1:%2%3").arg(a).arg(w.sidebar->dugme(QString::fromLatin1(a))->isCheckable()).arg(w.sidebar->dugme(QString::fromLatin1(a))->isChecked());
            return l.join(' ');
        };
        // Gives queued events time to run, so the check below sees the mark that stays and not one
        // that is taken away a moment later.
        QTest::qWait(50);
        QVERIFY2(w.sidebar->dugme(QStringLiteral("alis.yeni"))->isChecked(), qPrintable(isaretli()));
        // Id of the company's first record in a list, read straight from the server with the
        // test's token. An empty list gives an empty id rather than a crash.
        const auto ilk = [this](const QString& yol) {
            return sunucu_->get(yol_ve_sorgu(yol, {{"company_id", sirket_id_}}), jeton_).dizi().first().toObject().value("id").toString();
        };
        // Fills in a small purchase: supplier, lot number, and one line of 100 gross at a price of
        // 5. satir_ekle() has to come before the line's box and cells are touched, because item(0,
        // ...) is used without a null check.
        p->cari_kutusu->secili_yap(ilk(QStringLiteral("/tanimlar/cariler")));
        p->parti_no_alani->setText(QStringLiteral("P-88"));
        p->satir_ekle();
        p->_stok_kutusu(0)->secili_yap(ilk(QStringLiteral("/tanimlar/stok-kartlari")));
        p->tablo->item(0, alis_kalemi::BRUT)->setText(QStringLiteral("100"));
        p->tablo->item(0, alis_kalemi::FIYAT)->setText(QStringLiteral("5"));
        // Queued before the click: the message box is modal and holds up click() until it is
        // answered, so no code after the click could answer it.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->kaydet_butonu->click();
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY2(DiyalogCevaplayici::gorulen_metinler().join(" | ").contains(QStringLiteral("Fatura kaydedildi")),
                 qPrintable(DiyalogCevaplayici::gorulen_metinler().join(" | ")));
        QVERIFY(!p->duzenleyici_onde());
        QTRY_VERIFY2(w.sidebar->dugme(QStringLiteral("alis.liste"))->isChecked(), qPrintable(isaretli()));
        QVERIFY2(!w.sidebar->dugme(QStringLiteral("alis.yeni"))->isChecked(), qPrintable(isaretli()));
        // The menu's "new purchase" again: marked, and stays so.
        w.sidebar->sec(QStringLiteral("alis.yeni"));
        QVERIFY(p->duzenleyici_onde());
        QTest::qWait(50);
        QVERIFY2(w.sidebar->dugme(QStringLiteral("alis.yeni"))->isChecked(), qPrintable(isaretli()));
        QVERIFY2(!w.sidebar->dugme(QStringLiteral("alis.liste"))->isChecked(), qPrintable(isaretli()));
    }

    // The bell follows the sales page and the company switch; a poll answer that comes back
    // for the company the user has just left is dropped.
    void zil_sirketi_izler()
    {
        QVERIFY(oksuz_satis_kur());
        // The second company has no sales, so its badge is 0 against 2 for the first, and the
        // number alone tells whose answer the bell shows. It is seeded before giris() so that the
        // login already lists it.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s2"}, {"unvan", "İkinci Hal Ltd."}, {"ana_para_birimi", "TRY"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        // No event loop has run since the constructor, so the window loads the bell while it is
        // being built. The timer checked below only covers the later polls, one in two minutes.
        QCOMPARE(w.bildirim_butonu->rozet(), 2);
        QVERIFY(w.bildirim_zamanlayicisi->isActive());
        QCOMPARE(w.bildirim_zamanlayicisi->interval(), 120000);

        // A sale saved on the sales page reloads the bell at once.
        qint64 sira = son_sira();
        emit w.satis_sayfasi->veri_degisti();
        QCOMPARE(istekler(QStringLiteral("/bildirimler"), sira).size(), 1);

        // The poll goes out for the first company; meanwhile the user switches.
        sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/bildirimler"}, {"tur", "gecikme"}, {"ms", 600}, {"sayi", 0}});
        sira = son_sira();
        // The delay set above holds back both answers by 600 ms. The poll leaves for the first
        // company, and the switch then does its own reload for the second before setCurrentIndex()
        // returns.
        zamanlayiciyi_calistir(w.bildirim_zamanlayicisi);
        QVERIFY(w.bildirim_yoklamasi->bekliyor_mu());
        w.sirket_kutusu->setCurrentIndex(1);
        QCOMPARE(api->aktif_sirket_id(), ref.value("s2").toString());
        QCOMPARE(w.bildirim_butonu->rozet(), 0);   // the new company's own reload
        // The poll's answer for the first company would carry a count of 2. If it were applied
        // once the waiting ends, the badge would jump from 0 back to 2; staying at 0 shows that it
        // was dropped.
        QTRY_VERIFY(!w.bildirim_yoklamasi->bekliyor_mu());
        QCOMPARE(w.bildirim_butonu->rozet(), 0);
        QVERIFY(w.bildirimler.isEmpty());
        QStringList sirketler;
        for (const QJsonObject& r : istekler(QStringLiteral("/bildirimler"), sira))
            sirketler << r.value("sorgu").toObject().value("company_id").toString();
        // The two requests overlap, so their order in the log is not fixed. Sorting both lists
        // checks that there was one request for each company and no third one.
        sirketler.sort();
        QStringList beklenen{sirket_id_, ref.value("s2").toString()};
        beklenen.sort();
        QCOMPARE(sirketler, beklenen);
    }

    // The company worked in made inactive on its card: the work moves to the company the
    // session falls back to, the user is told which, and the bell, the warehouse and the
    // period follow at once (the bell used to stay empty until it was clicked).
    void pasif_yapilan_sirket_her_seyi_tazeler()
    {
        QVERIFY(oksuz_satis_kur());
        // The second company gets a warehouse with a code of its own, "İKİ", so the status bar's
        // warehouse text is different before and after the work moves to the other company.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s2"}, {"unvan", "İkinci Hal Ltd."}, {"ana_para_birimi", "TRY"}}}},
            {"depolar", QJsonArray{QJsonObject{{"company_id", QJsonObject{{"ref", "s2"}}}, {"kod", "İKİ"}, {"ad", "İkinci depo"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        // Kept before the switch: this is the company the session must fall back to, and the
        // names, ids and texts expected below are made from it.
        const QJsonObject ilk = api->aktif_sirket.al().value();
        MainWindow w(*api);
        w.sirket_kutusu->setCurrentIndex(1);
        QCOMPARE(api->aktif_sirket_id(), ref.value("s2").toString());
        QCOMPARE(w.bildirim_butonu->rozet(), 0);
        QCOMPARE(w.durum_depo->text(), QStringLiteral("Depo: İKİ"));

        // Sent with the test's own token, past the window's client. The window learns of it only
        // through the kartlar_degisti signal emitted further down.
        QCOMPARE(sunucu_->patch(QStringLiteral("/tanimlar/sirketler/") + ref.value("s2").toString(), QJsonObject{{"aktif", false}}, jeton_).durum,
                 200);
        // -1 is no count a bell can show, so if the dialog handler never ran, the comparison with
        // 2 would fail instead of passing by chance.
        int rozet = -1;
        QString durum_sirket, durum_depo;
        QStringList kutu;
        // Badge and status texts are read while the message is open, not after it. That is what
        // proves the order: the window is refreshed first and the user is told afterwards.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            // What the window shows while the user reads the message.
            rozet = w.bildirim_butonu->rozet();
            durum_sirket = w.durum_sirket->text();
            durum_depo = w.durum_depo->text();
            kutu << m->windowTitle() << m->text();
            m->accept();
            return true;
        });
        emit w.tanimlar_sayfasi->kartlar_degisti();
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(kutu, (QStringList{"Şirket değişti", QStringLiteral("Çalıştığınız şirket (İkinci Hal Ltd.) artık etkin değil. Şimdi %1 "
                                                                     "şirketinde çalışıyorsunuz.")
                                                          .arg(ilk.value("unvan").toString())}));
        QCOMPARE(api->aktif_sirket_id(), ilk.value("id").toString());
        QCOMPARE(rozet, 2);
        QCOMPARE(durum_sirket, QStringLiteral("Şirket: ") + ilk.value("unvan").toString());
        // The expected warehouse is asked from the server again rather than written here: it must
        // be the first one of the company the work fell back to.
        const QJsonArray depolar = api->depolar(ilk.value("id").toString());
        QCOMPARE(durum_depo, QStringLiteral("Depo: ") + depolar.first().toObject().value("kod").toString());
        QVERIFY(w.donem_etiketi->text().startsWith(QStringLiteral("Dönem: ")));
        QVERIFY(!api->aktif_donem_id.al().isEmpty());
        QCOMPARE(w.sirket_kutusu->currentText(), ilk.value("unvan").toString());
        // The box offers the active companies only: the inactive one is gone from it.
        QCOMPARE(w.sirket_kutusu->count(), 1);
    }

    // A count above 99 from a server of the test's own.
    void cok_bildirim()
    {
        // This server knows just two paths; httplib answers the others with 404, so the window
        // also has to open when other requests fail. The answer says 150 in total with an empty
        // list, so the badge must take "toplam" and not the number of entries.
        test_destek::YerelHttpSunucusu yerel([](httplib::Server& s) {
            s.Get("/bildirimler", [](const httplib::Request&, httplib::Response& y) {
                y.set_content(R"({"toplam": 150, "bildirimler": []})", "application/json");
            });
            s.Get("/saglik", [](const httplib::Request&, httplib::Response& y) {
                y.set_content(R"({"durum": "calisiyor", "veritabani": "bagli"})", "application/json");
            });
        });
        ApiClient api(yerel.adres());
        // There is no login on this server, so the company the window works in is set by hand.
        api.aktif_sirket = std::optional<QJsonObject>(QJsonObject{{"id", "s1"}, {"unvan", "Yerel"}});
        test_destek::turlari_gosterilmis_say(api);
        MainWindow w(api);
        QCOMPARE(w.bildirim_butonu->rozet(), 150);
        // The bell keeps the full number, 150; only the text painted on it is cut to "99+".
        QCOMPARE(rozet::metin(w.bildirim_butonu->rozet()), QStringLiteral("99+"));
        const QImage rozetli = w.bildirim_butonu->grab().toImage();
        QVERIFY(rozetli.save(goruntu_yolu(QStringLiteral("bildirim_zili_99.png"))));
        // The badge is painted: without it the bell looks different.
        w.bildirim_butonu->rozet_ayarla(0);
        QVERIFY(w.bildirim_butonu->grab().toImage() != rozetli);
    }

    // ---- Connection light ----

    void baglanti_rengi_data()
    {
        // Rows on both sides of each limit: up to and including 400 ms is green, 401 to 1500
        // amber, and from 1501 on red.
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("renk");
        QTest::newRow("0") << qint64(0) << "#3b6d11";
        QTest::newRow("400 hızlı") << qint64(400) << "#3b6d11";
        QTest::newRow("401 yavaş") << qint64(401) << "#ba7517";
        QTest::newRow("1500 yavaş") << qint64(1500) << "#ba7517";
        QTest::newRow("1501 çok yavaş") << qint64(1501) << "#a32d2d";
        QTest::newRow("8000") << qint64(8000) << "#a32d2d";
    }
    void baglanti_rengi()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, renk);
        QCOMPARE(MainWindow::baglanti_rengi(ms), renk);
    }

    void baglanti_isigi_ve_seridi()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        // The check at opening is already on its way, but its answer needs the event loop, so
        // right after construction the label still has its first text.
        QCOMPARE(w.baglanti_etiketi->text(), QStringLiteral("Sunucu kontrol ediliyor..."));
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.baglanti_zamanlayicisi->isActive());
        QCOMPARE(w.baglanti_zamanlayicisi->interval(), 15000);
        // The check at opening.
        const QRegularExpression bagli(QStringLiteral("^● Sunucu: bağlı  \\|  (\\d+) ms$"));
        // How fast the real server answers isn't known beforehand, so the number is read out of
        // the label and the expected colour is worked out from it. "● Sunucu: bağlı  |  12 ms"
        // gives 12 and with it green.
        QTRY_VERIFY(bagli.match(w.baglanti_etiketi->text()).hasMatch());
        const qint64 ms = bagli.match(w.baglanti_etiketi->text()).captured(1).toLongLong();
        QCOMPARE(yazi_rengi(w.baglanti_etiketi), QColor(MainWindow::baglanti_rengi(ms)));
        QVERIFY(w.baglanti_seridi->isHidden());
        QVERIFY(!istekler(QStringLiteral("/saglik")).isEmpty());

        // The server cannot be reached: red label and strip after the next check.
        sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/saglik"}, {"tur", "isleme_sustur"}, {"kapat", true}, {"sayi", 0}});
        // A trigger that comes while a check is pending is dropped. Without this wait the timer
        // call below could be swallowed, and the label would keep its old text until the timer's
        // next run.
        QTRY_VERIFY(!w.baglanti_yoklamasi->bekliyor_mu());
        zamanlayiciyi_calistir(w.baglanti_zamanlayicisi);
        QTRY_COMPARE(w.baglanti_etiketi->text(), QStringLiteral("● Sunucuya ulaşılamıyor"));
        QCOMPARE(yazi_rengi(w.baglanti_etiketi), QColor(QStringLiteral("#a32d2d")));
        QVERIFY(w.baglanti_seridi->isVisible());
        QCOMPARE(w.baglanti_seridi->text(),
                 QStringLiteral("İnternet bağlantısı yok ya da sunucuya ulaşılamıyor. Bu sırada kayıt yapılamaz. Bağlantınızı "
                                "kontrol edin; bağlantı gelince bu uyarı kendiliğinden kaybolur."));
        QTest::qWait(50);
        QVERIFY(w.grab().save(goruntu_yolu(QStringLiteral("baglanti_seridi.png"))));

        // The server back: the next answer hides the strip.
        sunucu_->arizalari_temizle();
        w._baglanti_kontrol();
        QTRY_VERIFY(w.baglanti_seridi->isHidden());
        QVERIFY(bagli.match(w.baglanti_etiketi->text()).hasMatch());
    }

    // The server answers but reports its database as failed. That turns the label amber and leaves
    // the strip hidden, since the strip is for a server that can't be reached.
    void veritabani_hatasi()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QTRY_VERIFY(w.baglanti_etiketi->text().startsWith(QStringLiteral("● Sunucu: bağlı")));
        QVERIFY(!sunucu_->ayar(QJsonObject{{"veritabani_hatasi", true}}).isEmpty());
        QTRY_VERIFY(!w.baglanti_yoklamasi->bekliyor_mu());
        w._baglanti_kontrol();
        QTRY_COMPARE(w.baglanti_etiketi->text(), QStringLiteral("● Sunucu: bağlı  |  Veritabanı: HATA"));
        QCOMPARE(yazi_rengi(w.baglanti_etiketi), QColor(QStringLiteral("#ba7517")));
        // The window is never shown in this test, so isVisible() would be false whatever the
        // strip's state. isHidden() tells the strip's own state: had it been switched on, this
        // would be false.
        QVERIFY(w.baglanti_seridi->isHidden());
        // This is a setting of the server and not a fault, and cleanup() only clears faults, so it
        // is switched back here.
        QVERIFY(!sunucu_->ayar(QJsonObject{{"veritabani_hatasi", false}}).isEmpty());
    }

    // A slow server: triggers while a check is pending are dropped, not made up.
    void yavas_sunucuda_tek_istek()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QTRY_VERIFY(w.baglanti_etiketi->text().startsWith(QStringLiteral("● Sunucu: bağlı")));
        QTRY_VERIFY(!w.baglanti_yoklamasi->bekliyor_mu());
        // A delay of 1700 ms leaves time for all four triggers to fall into one pending check, and
        // it puts the measured time above the limit of 1500, so the label must end up red.
        sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/saglik"}, {"tur", "gecikme"}, {"ms", 1700}});
        const qint64 sira = son_sira();
        for (int i = 0; i < 4; ++i)
            w._baglanti_kontrol();
        // Waits up to 8 seconds instead of the macro's usual 5, since the answer is slowed down on
        // purpose. One logged request then shows that the other three triggers were not sent later
        // either.
        QTRY_VERIFY_WITH_TIMEOUT(!w.baglanti_yoklamasi->bekliyor_mu(), 8000);
        QCOMPARE(istekler(QStringLiteral("/saglik"), sira).size(), 1);
        QVERIFY2(w.baglanti_etiketi->text().endsWith(QStringLiteral(" ms")), qPrintable(w.baglanti_etiketi->text()));
        QCOMPARE(yazi_rengi(w.baglanti_etiketi), QColor(QStringLiteral("#a32d2d")));
    }

    // ---- Error button ----

    void hata_dugmesi_baska_is_parcacigindan()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QVERIFY(w.hata_dugmesi->isEnabled());
        QCOMPARE(w.hata_dugmesi->toolTip(), QStringLiteral("Hata bildir"));
        // The two looks of the button, built with the same ikon() call and differing in colour
        // only: brown as long as nothing is new, red once an error has been recorded.
        const QIcon normal = ikon(QStringLiteral("bug"), QColor(QStringLiteral("#c2703d")), 20);
        const QIcon kirmizi = ikon(QStringLiteral("bug"), QColor(QStringLiteral("#b3261e")), 20);
        QVERIFY(ayni_simge(w.hata_dugmesi->icon(), normal));

        // Recorded on a pool thread; the button changes on the UI thread.
        QThreadPool::globalInstance()->start([] { hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Havuzda bir hata")); });
        // The record is made on a pool thread while widgets may only be changed on the UI thread,
        // so the button follows once the event loop runs, and the test has to wait for it.
        QTRY_COMPARE(w.hata_dugmesi->toolTip(), QStringLiteral("Hata bildir — 1 yeni"));
        QVERIFY(ayni_simge(w.hata_dugmesi->icon(), kirmizi));
        // A freeze does not count.
        hata_kaydi::kaydet(hata_kaydi::DONMA, QStringLiteral("Arayüz 1300 ms yanıt vermedi."));
        // Gives a wrong update the chance to arrive before the text is compared. Without the wait
        // the check would pass even if a freeze did count.
        QTest::qWait(20);
        QCOMPARE(w.hata_dugmesi->toolTip(), QStringLiteral("Hata bildir — 1 yeni"));
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("İkinci"));
        QTRY_COMPARE(w.hata_dugmesi->toolTip(), QStringLiteral("Hata bildir — 2 yeni"));

        // The window opens modally; what changes there (an emptied log tells no listener)
        // shows on the button once it closes.
        bool acildi = false;
        // Runs while the error window is open. Emptying the log here sends no notice, so the
        // tooltip can only go back to "Hata bildir" if the button is refreshed after the window
        // has closed.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<HataBildirimPenceresi*>(d);
            if (!p)
                return false;
            acildi = p->isModal() && p->parentWidget() == &w;
            hata_kaydi::temizle();
            p->reject();
            return true;
        });
        QTest::mouseClick(w.hata_dugmesi, Qt::LeftButton);
        QVERIFY(acildi);
        QCOMPARE(w.hata_dugmesi->toolTip(), QStringLiteral("Hata bildir"));
        QVERIFY(ayni_simge(w.hata_dugmesi->icon(), normal));
    }

    // A window closed before its listener runs is not touched.
    void kapanan_pencerenin_dinleyicisi()
    {
        // The first window is destroyed at the end of the inner block, before the error is
        // recorded; a listener still tied to it would then work on a dead object. The second
        // window must start with "1 yeni", counting the record that was made while no window was
        // open.
        auto api = giris();
        {
            test_destek::turlari_gosterilmis_say(*api);
            MainWindow w(*api);
        }
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Pencere yokken"));
        QTest::qWait(20);
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QCOMPARE(w.hata_dugmesi->toolTip(), QStringLiteral("Hata bildir — 1 yeni"));
    }

    // ---- Update check ----

    void acilista_gunde_bir_denetim()
    {
        // With the clock set, "today" is a known date: four windows are opened over two days, and
        // only the first one of each day may ask the server.
        saat::ayarla(QDateTime(QDate(2026, 3, 18), QTime(9, 0)));
        const QString anahtar = QString::fromLatin1(anahtar::GUNCELLEME_SON_DENETIM);
        auto api = giris();
        const qint64 sira = son_sira();
        {
            test_destek::turlari_gosterilmis_say(*api);
            MainWindow w(*api);
            // The date is stored as soon as the window is built, before any request has gone out.
            // That is why a failed check also counts as that day's check, as the second day shows.
            QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, anahtar), std::optional<QString>(QStringLiteral("2026-03-18")));
            QVERIFY(w.guncelleme_zamanlayicisi->isActive());
            QVERIFY(w.guncelleme_zamanlayicisi->isSingleShot());
            QCOMPARE(w.guncelleme_zamanlayicisi->interval(), 4000);
            QCOMPARE(istekler(QStringLiteral("/surum"), sira).size(), 0);
            zamanlayiciyi_calistir(w.guncelleme_zamanlayicisi);
            QCOMPARE(istekler(QStringLiteral("/surum"), sira).size(), 1);   // up to date: nothing shown
        }
        {
            // A second start that day checks nothing.
            saat::ilerlet(3 * 3600 * 1000);
            test_destek::turlari_gosterilmis_say(*api);
            MainWindow w(*api);
            QVERIFY(!w.guncelleme_zamanlayicisi->isActive());
        }
        // The next day the check fails; it is not repeated that day.
        saat::ayarla(QDateTime(QDate(2026, 3, 19), QTime(8, 0)));
        sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/surum"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Yok."}});
        {
            test_destek::turlari_gosterilmis_say(*api);
            MainWindow w(*api);
            QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, anahtar), std::optional<QString>(QStringLiteral("2026-03-19")));
            QVERIFY(w.guncelleme_zamanlayicisi->isActive());
            zamanlayiciyi_calistir(w.guncelleme_zamanlayicisi);
            // The 503 must stay silent: the user didn't ask for this check, so no message box may
            // open.
            QVERIFY(!QApplication::activeModalWidget());
        }
        {
            test_destek::turlari_gosterilmis_say(*api);
            MainWindow w(*api);
            QVERIFY(!w.guncelleme_zamanlayicisi->isActive());
        }
        // Four openings, two requests: one on the first day and the failed one on the second.
        const QList<QJsonObject> surum = istekler(QStringLiteral("/surum"), sira);
        QCOMPARE(surum.size(), 2);
        QCOMPARE(surum.at(1).value("durum").toInt(), 503);
    }

    // The word in "durum" steers the test: with "yeni" at its start the client uses a server that
    // has a newer release, and with "sessiz" at its end the check is called silently instead of
    // through the button. "yeni_sessiz" is both, so a silent check must still open the update
    // window.
    void istek_uzerine_denetim_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        QTest::newRow("güncel") << "guncel" << "Güncelleme denetle" << QStringLiteral("Programınız güncel (sürüm %1).").arg(SURUM);
        QTest::newRow("ulaşılamıyor") << "ulasilamiyor" << "Güncelleme denetle" << "Güncelleme sunucusuna ulaşılamadı:\nBakım var.";
        QTest::newRow("yeni sürüm") << "yeni" << "" << "";
        QTest::newRow("yeni sürüm sessiz") << "yeni_sessiz" << "" << "";
        QTest::newRow("güncel sessiz") << "guncel_sessiz" << "" << "";
    }
    void istek_uzerine_denetim()
    {
        QFETCH(QString, durum);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        std::unique_ptr<test_destek::SunucuSureci> surumlu;
        QString adres = sunucu_->adres();
        if (durum.startsWith(u"yeni")) {
            // A release is just a file in the server's release folder, and its version is taken
            // from the file name, here 99.0.0; 1000 filler bytes are enough. The folder is given
            // when the server starts, so these rows need a server process of their own.
            const QString klasor = test_destek::gecici_kok() + QStringLiteral("/surumler");
            QDir().mkpath(klasor);
            QFile f(klasor + QStringLiteral("/Tarvelo-Kurulum-99.0.0.exe"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1000, 'x'));
            f.close();
            surumlu = std::make_unique<test_destek::SunucuSureci>(QStringList{QStringLiteral("--release-dir"), klasor});
            QVERIFY(surumlu->basladi());
            QVERIFY(surumlu->sifirla(true, PAROLA, QStringLiteral("5678")));
            adres = surumlu->adres();
        }
        if (durum == u"ulasilamiyor")
            sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/surum"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Bakım var."}});
        ApiClient api(adres);
        api.giris(QStringLiteral("yonetici"), PAROLA);
        test_destek::turlari_gosterilmis_say(api);
        MainWindow w(api);

        QString pencere_surumu;
        // The answer is queued before the check starts because the update window is modal. Its
        // title is copied out while it is open; if it never opened, pencere_surumu would stay
        // empty and the comparison with "99.0.0" would fail.
        if (durum.startsWith(u"yeni")) {
            DiyalogCevaplayici::ozel([&](QDialog* d) {
                auto* p = qobject_cast<GuncellemePenceresi*>(d);
                if (!p)
                    return false;
                pencere_surumu = p->baslik()->text();
                p->reject();
                return true;
            });
        } else if (!baslik.isEmpty()) {
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        }
        if (durum.endsWith(u"sessiz"))
            w._guncelleme_denetle(true);
        else
            QTest::mouseClick(w.guncelleme_dugmesi, Qt::LeftButton);
        if (durum.startsWith(u"yeni")) {
            QVERIFY2(pencere_surumu.contains(QStringLiteral("99.0.0")), qPrintable(pencere_surumu));
        } else if (!baslik.isEmpty()) {
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{baslik, metin}));
        } else {
            QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    // An update installed from the top bar ends the program: the sales editor holding typed
    // lines is asked about before the installer starts, as on closing. Cancel keeps the
    // window, the lines and the update for later (nothing handed to the installer, the
    // program still running); a second try saying Discard installs.
    void guncelleme_kaydedilmemisi_sorar()
    {
        namespace gp = guncelleme_penceresi;
        const QString klasor = test_destek::gecici_kok() + QStringLiteral("/surumler_kur");
        QDir().mkpath(klasor);
        QFile f(klasor + QStringLiteral("/Tarvelo-Kurulum-99.0.0.exe"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'x'));
        f.close();
        test_destek::SunucuSureci surumlu(QStringList{QStringLiteral("--release-dir"), klasor});
        QVERIFY(surumlu.basladi());
        // The demo business with its trade history: lots to sell from.
        QCOMPARE(surumlu.post(QStringLiteral("/_test/sifirla"),
                              QJsonObject{{"demo", true}, {"ticaret", true}, {"sifre", PAROLA}, {"pin", "5678"}})
                     .durum,
                 200);
        // Installed as on Windows, by a signed installer of the build's publisher; the
        // program's quitting counted instead of done.
        const QString yayinci = QStringLiteral("Tarvelo Yazılım A.Ş.");
        QStringList betikler;
        int cikis = 0;
        gp::kosullari_ayarla(true, true);
        // The script that would start the installer is collected here instead of being run, so the
        // size of the list tells how many times an installation was really handed over.
        guncelleme::windows_taklidi([&betikler](const QString& betik, const QString&) { betikler << betik; });
        guncelleme::yayinciyi_degistir(yayinci);
        platform::imza_dogrulayicisini_degistir(
            [yayinci](const QString&) { return platform::ImzaSonucu{platform::ImzaSonucu::Durum::Gecerli, yayinci, {}}; });
        gp::cikisi_degistir([&cikis] {
            ++cikis;
            // The program would end here: the update window's loop ends with it.
            QTimer::singleShot(0, [] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    d->done(QDialog::Rejected);
            });
        });
        // These replacements hold for the whole process, so the destructor puts them back even
        // when a failed QVERIFY returns early. `geri` is declared after betikler and cikis and is
        // therefore destroyed before them, so no replacement is left holding a reference to a dead
        // variable.
        const struct Geri {
            ~Geri()
            {
                gp::kosullari_ayarla(std::nullopt, std::nullopt);
                guncelleme::windows_taklidi({});
                guncelleme::yayinciyi_degistir(std::nullopt);
                platform::imza_dogrulayicisini_degistir({});
                gp::cikisi_degistir({});
            }
        } geri;

        ApiClient api(surumlu.adres());
        const QJsonObject k = api.giris(QStringLiteral("yonetici"), PAROLA);
        api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        test_destek::turlari_gosterilmis_say(api);
        MainWindow w(api);
        w.guncelleme_zamanlayicisi->stop();   // the check on demand only
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sayfayi_goster(QStringLiteral("satis"));
        SalesPage* p = w.satis_sayfasi;
        p->yeni_moduna_gec();
        QVERIFY(p->duzenleyici_onde());
        // One line and a note make the editor count as changed; without a change there would be
        // nothing to ask about when the program is to end.
        p->satir_ekle();
        p->aciklama_alani->setText(QStringLiteral("Pazartesi teslim"));
        QVERIFY(p->degisiklik_var());

        // "İndir ve kur" in the update window; the editor's question comes once the installer
        // is downloaded.
        const auto indir_ve_kur = [] {
            // The click is posted and not made inside the handler, so the handler returns and the
            // update window's loop is running when the download starts. The next answer in the
            // queue is then there for the question that follows.
            DiyalogCevaplayici::ozel([](QDialog* d) {
                auto* g = qobject_cast<GuncellemePenceresi*>(d);
                if (!g)
                    return false;
                QTimer::singleShot(0, g, [g] { g->indir_dugmesi()->click(); });
                return true;
            });
        };
        indir_ve_kur();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Cancel);
        QTest::mouseClick(w.guncelleme_dugmesi, Qt::LeftButton);
        // An empty queue means that both the update window and the editor's question have been
        // answered. The installer is downloaded in between, hence the longer limit of 15 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 15000);
        QVERIFY2(DiyalogCevaplayici::gorulen_metinler().contains(QStringLiteral("Kaydedilmemiş bilgiler var. Kaydedilsin mi?")),
                 qPrintable(DiyalogCevaplayici::gorulen_metinler().join(" | ")));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(cikis, 0);
        QVERIFY(betikler.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(p->duzenleyici_onde());
        QCOMPARE(p->tablo->rowCount(), 1);
        QCOMPARE(p->aciklama_alani->text(), QStringLiteral("Pazartesi teslim"));

        // Later, the lines given up: installed, the program ends.
        DiyalogCevaplayici::temizle();
        indir_ve_kur();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Discard);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);   // "Program şimdi kapanacak ..."
        QTest::mouseClick(w.guncelleme_dugmesi, Qt::LeftButton);
        // This time the question is answered with Discard: the script is handed over once, the
        // program is told to quit once, and the editor is closed with its line given up.
        QTRY_COMPARE_WITH_TIMEOUT(cikis, 1, 15000);
        QCOMPARE(betikler.size(), 1);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY(!p->duzenleyici_onde());
    }

    // ---- Day-end reminder ----

    void gun_sonu_hatirlatmasi_data()
    {
        // The reminder is due from the stored time on, the minute itself included, unless today's
        // date is already stored as the last reminder. With 18:00 stored, 17:59 doesn't ask, 18:00
        // does, and 19:00 doesn't if 2026-03-18 is stored.
        QTest::addColumn<QString>("saat");      // stored reminder time, null: none
        QTest::addColumn<QString>("son");       // stored last reminder, null: none
        QTest::addColumn<QString>("simdi");     // "HH:mm" on 2026-03-18
        QTest::addColumn<bool>("sorar");
        QTest::newRow("saat yok") << QString() << QString() << "23:59" << false;
        QTest::newRow("boş saat") << "" << QString() << "23:59" << false;
        QTest::newRow("saatinden önce") << "18:00" << QString() << "17:59" << false;
        QTest::newRow("tam saatinde") << "18:00" << QString() << "18:00" << true;
        QTest::newRow("sonra açılmış") << "18:00" << QString() << "18:30" << true;
        QTest::newRow("bugün hatırlatıldı") << "18:00" << "2026-03-18" << "19:00" << false;
        QTest::newRow("dün hatırlatıldı") << "18:00" << "2026-03-17" << "18:01" << true;
        QTest::newRow("gece yarısı") << "00:00" << "2026-03-17" << "00:00" << true;
    }
    void gun_sonu_hatirlatmasi()
    {
        QFETCH(QString, saat);
        QFETCH(QString, son);
        QFETCH(QString, simdi);
        QFETCH(bool, sorar);
        const QString saat_anahtari = QString::fromLatin1(anahtar::GUNSONU_SAATI);
        const QString son_anahtari = QString::fromLatin1(anahtar::GUNSONU_SON_HATIRLATMA);
        // A null value writes nothing, so the setting is missing altogether, as it is after
        // init().
        if (!saat.isNull())
            yerel_ayarlar::yaz(OLCEK_ALANI, saat_anahtari, saat);
        if (!son.isNull())
            yerel_ayarlar::yaz(OLCEK_ALANI, son_anahtari, son);
        saat::ayarla(QDateTime(QDate(2026, 3, 18), QTime::fromString(simdi, QStringLiteral("HH:mm"))));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        // Page and menu mark are set separately, both to the cash page, so the checks below can
        // tell that Yes changes the page but leaves the mark.
        w.sayfayi_goster(QStringLiteral("kasa"));
        w.sidebar->isaretle(QStringLiteral("kasa"));
        if (sorar)
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        w._gun_sonu_hatirlat();
        if (!sorar) {
            QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
            // When nothing is asked, the stored date must stay as it was. Writing today's date at
            // 17:59 would use up the reminder due at 18:00.
            QCOMPARE(yerel_ayarlar::metin(OLCEK_ALANI, son_anahtari), son.isNull() ? std::nullopt : std::optional<QString>(son));
            QCOMPARE(w.sayfalar->currentWidget(), static_cast<QWidget*>(w.kasa_sayfasi));
            return;
        }
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Gün sonu", QStringLiteral("Gün sonu saati (%1) geldi.\n\nGün sonu (Z) raporunu şimdi almak ister misiniz?")
                                              .arg(saat)}));
        QCOMPARE(yerel_ayarlar::metin(OLCEK_ALANI, son_anahtari), std::optional<QString>(QStringLiteral("2026-03-18")));
        // Yes: the day-end page, the menu where it was.
        QCOMPARE(w.sayfalar->currentWidget(), static_cast<QWidget*>(w.gunsonu_sayfasi));
        QVERIFY(w.sidebar->dugme(QStringLiteral("kasa"))->isChecked());
        // Once a day.
        DiyalogCevaplayici::temizle();
        // The date stored by the first question silences this second call, although the time is
        // still past the limit.
        w._gun_sonu_hatirlat();
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
    }

    // The window's clock asks within a second of the opening; No leaves the page.
    void gun_sonu_saatle_gelir()
    {
        yerel_ayarlar::yaz(OLCEK_ALANI, QString::fromLatin1(anahtar::GUNSONU_SAATI), QStringLiteral("18:00"));
        saat::ayarla(QDateTime(QDate(2026, 3, 18), QTime(18, 30)));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        // A message box leaves two entries, its title and its text, so a size of 2 means one
        // question.
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::gorulen_metinler().size(), 2, 3000);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().first(), QStringLiteral("Gün sonu"));
        QCOMPARE(w.sayfalar->currentIndex(), 0);
        // Longer than a second, so the window's clock comes round again; the answer No must also
        // count as reminded for that day.
        QTest::qWait(1200);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);
    }

    // ---- Freeze question ----

    void donma_sorusu_data()
    {
        // The limit is 5000 ms, included, and 4999.9 is not rounded up to it. When the record has
        // a last heartbeat, the time since then counts and not sure_ms: 1300 with a heartbeat 6000
        // ms ago asks, while 6000 with one 100 ms ago doesn't.
        QTest::addColumn<QJsonObject>("kayit");
        QTest::addColumn<int>("damga_once_ms");   // the last heartbeat this long ago; -1: none
        QTest::addColumn<bool>("sorar");
        const QJsonObject taban{{"tur", "Donma"}, {"ozet", "Arayüz 1300 ms yanıt vermedi."}, {"ayrinti", "#0 main"},
                                {"ekran", "Donma bekçisi"}, {"zaman", "2026-03-18T12:00:00"}};
        // Adds fields to a copy of the base record, so no row changes another.
        auto ile = [&](std::initializer_list<QPair<QString, QJsonValue>> ek) {
            QJsonObject o = taban;
            for (const auto& p : ek)
                o.insert(p.first, p.second);
            return o;
        };
        QTest::newRow("6000 ms") << ile({{"sure_ms", 6000}}) << -1 << true;
        QTest::newRow("tam 5000 ms") << ile({{"sure_ms", 5000}}) << -1 << true;
        QTest::newRow("4999 ms") << ile({{"sure_ms", 4999.9}}) << -1 << false;
        QTest::newRow("süresiz") << taban << -1 << false;
        QTest::newRow("sonuna kadar ölçülen") << ile({{"sure_ms", 1300}}) << 6000 << true;
        QTest::newRow("kısa donma, son damga yakın") << ile({{"sure_ms", 6000}}) << 100 << false;
        QTest::newRow("türsüz") << QJsonObject{{"ozet", "x"}, {"sure_ms", 7000}} << -1 << true;
    }
    void donma_sorusu()
    {
        QFETCH(QJsonObject, kayit);
        QFETCH(int, damga_once_ms);
        QFETCH(bool, sorar);
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        const qint64 sira = son_sira();
        // Worked out just before the window gets the record, so the age it measures is the row's
        // value plus a little. With -1 the key is left out, and sure_ms alone decides.
        if (damga_once_ms >= 0)
            kayit.insert("son_damga_ms", monoton_ms() - damga_once_ms);
        QStringList gorulen;
        bool evet_varsayilan = false;
        if (sorar) {
            // Answered with Enter: the default is Yes.
            DiyalogCevaplayici::ozel([&](QDialog* d) {
                auto* m = qobject_cast<QMessageBox*>(d);
                if (!m)
                    return false;
                gorulen << m->windowTitle() << m->text();
                evet_varsayilan = m->defaultButton() == m->button(QMessageBox::Yes);
                QTest::keyClick(m, Qt::Key_Return);
                return true;
            });
        }
        w.donma_bildirimi(kayit);
        if (!sorar) {
            // Time for a report sent by mistake to reach the server, so that the count of 0 below
            // means something.
            QTest::qWait(100);
            QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
            QCOMPARE(istekler(QStringLiteral("/hatalar/bildir"), sira).size(), 0);
            // A later record may still ask.
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
            // A freeze too short to ask about must not use up the window's single question: 9000
            // ms still brings it up.
            w.donma_bildirimi(QJsonObject{{"sure_ms", 9000}});
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);
            return;
        }
        QVERIFY(evet_varsayilan);
        QCOMPARE(gorulen,
                 (QStringList{"Program bir an takıldı",
                              "Program kısa süre yanıt vermedi. Sebebini bulabilmemiz için teknik bilgiyi geliştiriciye gönderelim "
                              "mi?\n\nGönderilen şey yalnızca programın o anda hangi işlemde olduğudur; fatura, cari ya da tutar "
                              "bilgisi gönderilmez."}));
        // The report is on its way when donma_bildirimi() returns, so its arrival in the log is
        // waited for.
        QTRY_COMPARE(istekler(QStringLiteral("/hatalar/bildir"), sira).size(), 1);
        const QJsonObject govde = istekler(QStringLiteral("/hatalar/bildir"), sira).first().value("govde").toObject();
        const QJsonArray kayitlar = govde.value("kayitlar").toArray();
        QCOMPARE(kayitlar.size(), 1);
        const QJsonObject oge = kayitlar.first().toObject();
        // A record without a type is sent as "Donma". Other missing fields compare as empty text
        // on both sides, but the key list below still requires them to be in the report.
        QCOMPARE(oge.value("tur").toString(), kayit.value("tur").toString(QStringLiteral("Donma")));
        for (const char* a : {"ozet", "ayrinti", "ekran", "zaman"})
            QCOMPARE(oge.value(QLatin1String(a)).toString(), kayit.value(QLatin1String(a)).toString());
        // QJsonObject returns its keys sorted, so one comparison checks the exact set: the five
        // fields go out, and sure_ms and son_damga_ms stay behind.
        QCOMPARE(QStringList(oge.keys()), (QStringList{"ayrinti", "ekran", "ozet", "tur", "zaman"}));
        // One question per window.
        w.donma_bildirimi(kayit);
        QTest::qWait(100);
        QCOMPARE(gorulen.size(), 2);
        QCOMPARE(istekler(QStringLiteral("/hatalar/bildir"), sira).size(), 1);
    }

    // No uses up the question just as Yes does: the second freeze of 8000 ms adds no text to the
    // two already seen, and no report is sent.
    void donma_sorusuna_hayir()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        const qint64 sira = son_sira();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        w.donma_bildirimi(QJsonObject{{"sure_ms", 8000}});
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);
        w.donma_bildirimi(QJsonObject{{"sure_ms", 8000}});
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);
        QTest::qWait(100);
        QCOMPARE(istekler(QStringLiteral("/hatalar/bildir"), sira).size(), 0);
    }

    // The watchdog itself: a stall of 2 s asks nothing, one of 5.5 s asks once and sends
    // one report, a third asks no more.
    void gercek_donma()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        DonmaBekcisi bekci;
        // Joins the real watchdog to the same slot that the tests above call by hand, so here the
        // record and its times are measured rather than made up.
        connect(&bekci, &DonmaBekcisi::takildi, &w, &MainWindow::donma_bildirimi);
        QTest::qWait(300);
        const qint64 sira = son_sira();
        // Sleeping on the UI thread stops the event loop, which is a real freeze. At 2000 ms it
        // stays under the limit of 5000, and the wait after it lets a wrongly asked question
        // appear.
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        QTest::qWait(400);
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
        // Queued before the long stall, because the question opens as soon as events run again and
        // would block the test if nothing answered it.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        std::this_thread::sleep_for(std::chrono::milliseconds(5500));
        QTRY_COMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);
        QTRY_COMPARE(istekler(QStringLiteral("/hatalar/bildir"), sira).size(), 1);
        const QJsonObject oge =
            istekler(QStringLiteral("/hatalar/bildir"), sira).first().value("govde").toObject().value("kayitlar").toArray().first().toObject();
        QCOMPARE(oge.value("tur").toString(), QStringLiteral("Donma"));
        QCOMPARE(oge.value("ekran").toString(), QStringLiteral("Donma bekçisi"));
        // As long as the stall that did ask, so only the rule of one question per window can keep
        // this one silent.
        std::this_thread::sleep_for(std::chrono::milliseconds(5500));
        QTest::qWait(400);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);
        QCOMPARE(istekler(QStringLiteral("/hatalar/bildir"), sira).size(), 1);
        // Stops the watchdog while the window still exists. `bekci` is declared after `w`, so it
        // is also destroyed first.
        bekci.durdur();
    }
};

TARVELO_TEST_MAIN(AnaPencereDurumTesti)
#include "tst_ana_pencere_durum.moc"
