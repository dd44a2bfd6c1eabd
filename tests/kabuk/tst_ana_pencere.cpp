// The main window against the stand-in server: what it shows at opening, the rights
// filter, menu routing, the page contract (hooks found by name on pages the window does not
// know), company, warehouse and period switching, the past-period strip, log-out, closing
// with an invoice editor holding unsaved changes (also under the screen lock and at the
// program's own end) and the password change.

#include "api_client.h"
#include "api_hatalari.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "kabuk/kilit_ortusu.h"
#include "kabuk/main_window.h"
#include "kabuk/sayfa_sozlesmesi.h"
#include "kabuk/sidebar.h"
#include "olcek.h"
#include "sayfalar/yer_tutucu.h"
#include "sayfalar/yonetim/audit_log_page.h"
#include "sayfalar/yonetim/calendar_page.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "sayfalar/yonetim/dashboard_page.h"
#include "sayfalar/hesaplar/day_end_page.h"
#include "sayfalar/yonetim/definitions_page.h"
#include "sayfalar/ticaret/fisler_page.h"
#include "sayfalar/yonetim/notebook_page.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/yonetim/reports_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/yonetim/settings_page.h"
#include "sayfalar/hesaplar/stock_page.h"
#include "sayfalar/hesaplar/write_off_page.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"
#include "yerel_ayarlar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "card_dialog.h"

using test_destek::DiyalogCevaplayici;

namespace {

// The demo administrator's password. init resets the server with it, giris logs in with it by
// default, and the failed password changes check that it still opens a login. parola_degistirme
// types the old password as its own literal, so the two must be changed together.
const QString PAROLA = QStringLiteral("1234");

// A page of a later module, unknown to the shell: it records which operations were called.
class KayitliSayfa : public QWidget
{
    Q_OBJECT
public:
    // Filled by the subclasses in call order. The tests compare the whole list, so a hook called
    // twice, or one called in addition to the expected one, fails just as a missing call does.
    QStringList cagrilar;
};

// Carries all three company-switch hooks at once, to show which one wins. Q_INVOKABLE puts the
// methods in Qt's meta-object, which is what makes them findable by name; a plain C++ method would
// be invisible to such a lookup.
class UcKancaliSayfa : public KayitliSayfa
{
    Q_OBJECT
public:
    Q_INVOKABLE void listeyi_yenile() { cagrilar << QStringLiteral("listeyi_yenile"); }
    Q_INVOKABLE void yenile() { cagrilar << QStringLiteral("yenile"); }
    // The default argument makes moc register two entries, one without arguments and one taking an
    // int. The logged text holds the number received, so a call by either form can be told apart
    // from a call with another index.
    Q_INVOKABLE void _sirket_degisti(int i = 0) { cagrilar << QStringLiteral("_sirket_degisti(%1)").arg(i); }
};

// Lacks listeyi_yenile, so a company switch has to fall back to yenile. _sirket_degisti is present
// as well and must stay uncalled.
class IkiKancaliSayfa : public KayitliSayfa
{
    Q_OBJECT
public:
    Q_INVOKABLE void yenile() { cagrilar << QStringLiteral("yenile"); }
    Q_INVOKABLE void _sirket_degisti(int i) { cagrilar << QStringLiteral("_sirket_degisti(%1)").arg(i); }
};

// Its one callable hook is _sirket_degisti, here without a default value, so the caller has to
// hand over an index itself. The signal sits in the same meta-object table as the invokable
// methods, so a lookup by name alone would find yenile and take it for a hook.
class IndeksliSayfa : public KayitliSayfa
{
    Q_OBJECT
public:
    Q_INVOKABLE void _sirket_degisti(int i) { cagrilar << QStringLiteral("_sirket_degisti(%1)").arg(i); }

signals:
    // A signal of the same name as a hook is no hook.
    void yenile();
};

// The case of no hooks: a company switch has nothing to call, and asking whether the page may be
// left has to count as yes. Its log therefore stays empty.
class KancasizSayfa : public KayitliSayfa
{
    Q_OBJECT
};

// An editor with unsaved changes: it answers `ayrilabilir` as told.
class DuzenleyiciSayfa : public KayitliSayfa
{
    Q_OBJECT
public:
    // Starts as a refusal, so a test that puts this page on screen has to set it to true before
    // the page can be left.
    bool izin = false;
    // Logs before it answers, so a refused attempt leaves a trace too: two refused attempts give
    // two entries in cagrilar.
    Q_INVOKABLE bool ayrilabilir()
    {
        cagrilar << QStringLiteral("ayrilabilir");
        return izin;
    }
    // Returns nothing, so the page has no way to refuse here; compare ayrilabilir, whose answer
    // decides.
    Q_INVOKABLE void turdan_ayril() { cagrilar << QStringLiteral("turdan_ayril"); }
};

// Goes through QVariant because an id may arrive as a number or as text: 7 and "7" both give "7",
// while QJsonValue::toString would give an empty string for the number. A missing key gives an
// empty string.
QString anahtar_metni(const QJsonObject& o, const char* a)
{
    return o.value(QLatin1String(a)).toVariant().toString();
}

// Lists the keys of the menu buttons that are not hidden inside the menu. isVisibleTo ignores
// whether the window itself is on screen. The order is that of the object tree, and callers
// compare the exact list, so both a stray button and a changed order show up; a button without the
// property would add an empty entry.
QStringList gorunen_menu(Sidebar* menu)
{
    QStringList l;
    for (QToolButton* b : menu->findChildren<QToolButton*>())
        if (b->isVisibleTo(menu))
            l << b->property("menuAnahtari").toString();
    return l;
}

// The registry key whose page is on screen.
QString gosterilen(MainWindow& w)
{
    // The registry maps a key to a stack index, so the search runs backwards from the current
    // index. A page that a test adds to the stack has no key, and the result is then an empty
    // string.
    for (auto i = w._modul_sayfalari.constBegin(); i != w._modul_sayfalari.constEnd(); ++i)
        if (i.value() == w.sayfalar->currentIndex())
            return i.key();
    return QString();
}

} // namespace

// The test functions share one server process and little else: init puts the server's data and the
// local settings back, and a test then seeds what it needs, logs in through giris and builds its
// own window. The window works on the test's own client object, so api is declared before w and
// outlives it. Answers to dialogs are queued before the action that opens them, because a modal
// dialog blocks that action until it is closed; the texts seen are compared afterwards.
class AnaPencereTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // The demo company and its period, read again by init after the reset. They are the ids that
    // tests seed further warehouses and periods under, and the period the window is expected to
    // work in.
    QString sirket_id_;
    QString donem_id_;

    // Logs in as the login dialog does: the user's first company and its first warehouse
    // become the working ones.
    std::unique_ptr<ApiClient> giris(const QString& kullanici = QStringLiteral("yonetici"), const QString& sifre = PAROLA)
    {
        // A new client per call, so that a login, a working company or a token changed by one test
        // does not reach the next.
        auto api = std::make_unique<ApiClient>(sunucu_->adres());
        const QJsonObject k = api->giris(kullanici, sifre);
        const QJsonObject sirket = k.value(QStringLiteral("sirketler")).toArray().first().toObject();
        api->aktif_sirket = std::optional<QJsonObject>(sirket);
        const QJsonArray depolar = api->depolar(anahtar_metni(sirket, "id"));
        // Without a warehouse aktif_depo stays an empty optional. An empty object in its place
        // would look like a chosen warehouse with no id.
        if (!depolar.isEmpty())
            api->aktif_depo = std::optional<QJsonObject>(depolar.first().toObject());
        return api;
    }

    // The number of the last request the server has seen, to be taken just before an action;
    // istekler_sonra then gives what that action caused. With no requests yet it is 0, which puts
    // the mark before the first one.
    qint64 son_sira()
    {
        const QJsonArray l = sunucu_->istekler();
        return l.isEmpty() ? 0 : l.last().toObject().value(QStringLiteral("sira")).toInteger();
    }

    // What the window asked after `sira`, without the connection light's own checks, which
    // run on the window's timer at any moment.
    QStringList istekler_sonra(qint64 sira)
    {
        QStringList l;
        for (const QJsonValue& v : sunucu_->istekler(sira)) {
            // Method and path are joined by one space, as in "POST /oturum/cikis". The tests
            // compare these strings literally, so a change of the format here changes what they
            // must expect.
            const QString istek = v.toObject().value(QStringLiteral("yontem")).toString() + QLatin1Char(' ')
                                  + v.toObject().value(QStringLiteral("yol")).toString();
            if (istek != u"GET /saglik")
                l << istek;
        }
        return l;
    }

    // The pictures are written for people to look at. The tests check that saving worked, not what
    // the picture shows.
    QString goruntu_yolu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // The demo business with purchases and sales, so that a sale has lots to sell from.
    bool ticaretli_demo()
    {
        // Replaces the data that init set up, so it has to run before giris: a login taken earlier
        // belongs to the data before this reset. sirket_id_ and donem_id_ are not read again here,
        // and the tests that use this helper do without them.
        const auto y = sunucu_->post(QStringLiteral("/_test/sifirla"),
                                     QJsonObject{{"demo", true}, {"ticaret", true}, {"sifre", PAROLA}, {"pin", "5678"}});
        return y.durum == 200;
    }

private slots:
    void initTestCase()
    {
        // Applied once, before the first window exists. yonetici_icin_acilis later reads the
        // colour of the period label back.
        tema::uygula(*qApp);
        // Pictures are taken at a laptop's size, larger than the offscreen screen, so the
        // fitter that keeps windows inside the screen stays out of these tests.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        // One process serves the whole run and init only resets its data. If it does not start,
        // the check below prints its output, and Qt Test runs none of the test functions after a
        // failed initTestCase.
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    void init()
    {
        // Puts the demo data back, so what one test seeds (users, companies, warehouses, periods)
        // is gone before the next. If this fails, Qt Test skips the test function that would have
        // run on the wrong data.
        QVERIFY(sunucu_->sifirla(true, PAROLA, QStringLiteral("5678")));
        // Local settings outlive a window. The day-end hour written by
        // kisitli_kullanici_yetkisiz_istek_gondermez, for example, would otherwise bring up the
        // day-end question in a later test.
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        // This login goes through the helper and not through ApiClient, so the expected ids are
        // obtained independently of the client that the window uses.
        const QString jeton = sunucu_->giris(QStringLiteral("yonetici"), PAROLA);
        const QJsonObject sirket = sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton).dizi().first().toObject();
        sirket_id_ = anahtar_metni(sirket, "id");
        // Read before a test seeds further periods, so the first entry is the demo company's own
        // period.
        const QJsonArray donemler =
            sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/donemler"), {{"company_id", sirket_id_}}), jeton).dizi();
        donem_id_ = anahtar_metni(donemler.first().toObject(), "id");
    }

    void cleanup()
    {
        // An answer left in the queue means that an expected dialog did not open, which the test
        // itself may not notice. Tests that queue an answer on purpose for a question that must
        // not come therefore clear the queue themselves.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        sunucu_->arizalari_temizle();
    }

    void yonetici_icin_acilis()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        // Until the first health answer arrives (no event has run yet).
        QCOMPARE(w.baglanti_etiketi->text(), QStringLiteral("Sunucu kontrol ediliyor..."));
        w.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QCOMPARE(w.windowTitle(), QStringLiteral("Tarvelo — Demo Yönetici"));
        QCOMPARE(w.durum_sirket->text(), QStringLiteral("Şirket: Demo Sebze Meyve Ticaret Ltd. Şti."));
        QCOMPARE(w.durum_kullanici->text(), QStringLiteral("Kullanıcı: Demo Yönetici"));
        QCOMPARE(w.durum_depo->text(), QStringLiteral("Depo: ANA"));
        const QString yil = QString::number(QDate::currentDate().year());
        QCOMPARE(w.donem_etiketi->text(), QStringLiteral("Dönem: ") + yil);
        QCOMPARE(w.donem_etiketi->objectName(), QStringLiteral("donemetiketi"));
        QCOMPARE(w.donem_etiketi->palette().color(w.donem_etiketi->foregroundRole()), QColor(QStringLiteral("#185fa5")));
        // Checks the shape (day.month.year, two spaces, hours:minutes:seconds) and not the value,
        // because the clock may move on between reading the time and comparing it.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}  \\d\\d:\\d\\d:\\d\\d$")).match(w.durum_tarih->text()).hasMatch());
        QVERIFY(!w.statusBar()->isSizeGripEnabled());
        // The working period is the server's active one.
        QCOMPARE(api->aktif_donem_id.al(), donem_id_);
        QCOMPARE(api->aktif_donem_adi.al(), yil);
        QVERIFY(w.gecmis_donem_seridi->isHidden());
        QVERIFY(w.baglanti_seridi->isHidden());
        // One company: no company box.
        QVERIFY(w.sirket_kutusu->isHidden());
        // The box is hidden but still filled: its one entry is the company being worked in. Hiding
        // is decided by the number of companies, and with a second one the same box shows (see
        // sirket_degisimi).
        QCOMPARE(w.sirket_kutusu->count(), 1);

        // The sidebar in menu order, everything shown for an administrator (rights null).
        QStringList menu;
        // The expectation is built from the menu table itself, each section followed by its
        // entries, so a new entry needs no change here. What a limited user sees is written out by
        // hand in yalniz_rapor_yetkisi.
        for (const MenuBolumu& b : MENU()) {
            menu << b.anahtar;
            for (const MenuGirdisi& g : b.alt)
                menu << g.anahtar;
        }
        QCOMPARE(gorunen_menu(w.sidebar), menu);
        QVERIFY(w.sidebar->isVisible());
        QCOMPARE(w.sidebar->dugme(QStringLiteral("dashboard"))->isChecked(), true);

        // The registry, in the order of the stack.
        const QStringList kayit{"dashboard", "stok", "stok.cop", "alis", "satis", "fisler", "kasa",
                                "raporlar", "tanimlar", "gunsonu", "ayarlar", "loglar"};
        // The position in this list is the expected stack index, so a page added in the middle
        // moves the later ones. The lookup default of -1 matters: with the usual 0 a missing key
        // would pass for the first page.
        QCOMPARE(w.sayfalar->count(), kayit.size());
        for (int i = 0; i < kayit.size(); ++i)
            QCOMPARE(w._modul_sayfalari.value(kayit.at(i), -1), i);
        QCOMPARE(w.sayfalar->currentIndex(), 0);
        // The dashboard key leads to a tab widget and not to the overview page itself, which is
        // its first tab with the calendar and the notebook beside it. Code that takes the current
        // page for the overview would therefore be wrong.
        QCOMPARE(w.sayfalar->widget(0), w.dashboard_sekmeleri);
        QCOMPARE(w.dashboard_sekmeleri->objectName(), QStringLiteral("anasekmeler"));
        QCOMPARE(w.dashboard_sekmeleri->count(), 3);
        QCOMPARE(w.dashboard_sekmeleri->tabText(0), QStringLiteral("Genel bakış"));
        QCOMPARE(w.dashboard_sekmeleri->tabText(1), QStringLiteral("Takvim"));
        QCOMPARE(w.dashboard_sekmeleri->tabText(2), QStringLiteral("Defter"));
        // The seven reports are chosen from the menu, whose entries lead to the tab indexes 0 to 6
        // listed in menu_yonlendirme_data, so the bar itself is not shown.
        QVERIFY(w.raporlar_sayfasi->sekmeler->tabBar()->isHidden());
        QCOMPARE(w.raporlar_sayfasi->sekmeler->count(), 7);
        // Every page is built with the window as its parent.
        for (QWidget* s : std::initializer_list<QWidget*>{w.genel_bakis, w.stok_sayfasi, w.alis_sayfasi, w.satis_sayfasi,
                                                          w.ayarlar_sayfasi, w.log_sayfasi})
            QVERIFY(w.isAncestorOf(s));
        // Pages not built yet say so.
        for (int i = 0; i < w.sayfalar->count(); ++i)
            if (auto* yer = qobject_cast<YerTutucuSayfa*>(w.sayfalar->widget(i))) {
                // Reached for placeholder pages alone. A finished page is of another class and is
                // passed over, so the loop still holds when no placeholder is left.
                auto* metin = yer->findChild<QLabel*>(QStringLiteral("yertutucumetin"));
                QVERIFY(metin);
                QCOMPARE(metin->text(), QStringLiteral("Bu ekran henüz hazır değil."));
            }

        // The picture at a common laptop size (the offscreen screen is smaller).
        w.showNormal();
        w.resize(1280, 800);
        QTest::qWait(250);   // let the clock and the first paint settle
        QVERIFY(w.grab().save(goruntu_yolu(QStringLiteral("ana_pencere.png"))));
    }

    void yalniz_rapor_yetkisi()
    {
        // Seeds a user whose one right is the reports. The answer maps the "ref" names to what was
        // created; an empty answer means that the seeding failed, and son_hata then gives the
        // reason.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"kullanicilar", QJsonArray{QJsonObject{{"ref", "raporcu"},
                                                    {"kullanici_adi", "raporcu"},
                                                    {"ad_soyad", "Rapor Okur"},
                                                    {"sifre", "4321"},
                                                    {"yetkiler", QJsonArray{"raporlar"}}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris(QStringLiteral("raporcu"), QStringLiteral("4321"));
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The list is in menu order, which is not the tab order of the reports page: mizan comes
        // second here but is tab 3, and parti comes third but is tab 1. Routing has to go by key,
        // not by position. The day-end entry appears as well, because it hangs on the same right,
        // while the dashboard and log-out need none.
        QCOMPARE(gorunen_menu(w.sidebar),
                 (QStringList{"dashboard", "raporlar", "raporlar.ekstre", "raporlar.mizan", "raporlar.parti",
                              "raporlar.stok_ozeti", "raporlar.satis", "raporlar.alis", "raporlar.hareket", "gunsonu", "cikis"}));
        QCOMPARE(w.durum_kullanici->text(), QStringLiteral("Kullanıcı: Rapor Okur"));
        // A click on "Raporlar" opens the first report.
        QTest::mouseClick(w.sidebar->dugme(QStringLiteral("raporlar")), Qt::LeftButton);
        QCOMPARE(gosterilen(w), QStringLiteral("raporlar"));
        QCOMPARE(w.raporlar_sayfasi->sekmeler->currentIndex(), 0);
        w.resize(1280, 800);
        QTest::qWait(300);   // the accordion slides open
        QVERIFY(w.grab().save(goruntu_yolu(QStringLiteral("ana_pencere_raporcu.png"))));
    }

    // What the user has no right to is closed, and nothing goes out that the server can
    // only refuse for rights: the notes (calendar and notebook need "defter"), the audit
    // log's section (needs "kayitlar"), a notification's jump to the sales list (needs
    // "satis") and the day-end question (the day-end page needs "raporlar").
    void kisitli_kullanici_yetkisiz_istek_gondermez()
    {
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"kullanicilar", QJsonArray{QJsonObject{{"ref", "stokcu"},
                                                    {"kullanici_adi", "stokcu"},
                                                    {"ad_soyad", "Stok Sorumlusu"},
                                                    {"sifre", "4321"},
                                                    {"yetkiler", QJsonArray{"stok", "ayarlar"}}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        // The day-end time has come: a user without the reports right is not asked.
        yerel_ayarlar::yaz(OLCEK_ALANI, QString::fromLatin1(anahtar::GUNSONU_SAATI), QStringLiteral("00:00"));
        auto api = giris(QStringLiteral("stokcu"), QStringLiteral("4321"));
        test_destek::turlari_gosterilmis_say(*api);
        // Taken after the login and before the window is built, so the requests the window makes
        // while it is being constructed are counted too.
        const qint64 sira = son_sira();
        QStringList acilan;
        // Catches an unexpected dialog, notes its title and rejects it, so that the test does not
        // hang on it. None should come, so the handler is still waiting at the end and is removed
        // by temizle below, before cleanup looks for leftover answers.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            acilan << d->windowTitle();
            d->reject();
            return false;
        });
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // With the hour set to 00:00 the reminder is due at whatever time of day the test runs.
        // 1200 ms leaves room for at least one step of a clock that shows seconds.
        QTest::qWait(1200);   // the clock's tick runs the day-end reminder
        QVERIFY(!w.dashboard_sekmeleri->isTabVisible(w.dashboard_sekmeleri->indexOf(w.takvim_sayfasi)));
        QVERIFY(!w.dashboard_sekmeleri->isTabVisible(w.dashboard_sekmeleri->indexOf(w.defter_sayfasi)));
        QVERIFY(w.dashboard_sekmeleri->isTabVisible(w.dashboard_sekmeleri->indexOf(w.genel_bakis)));
        w.sayfayi_goster(QStringLiteral("ayarlar"));
        // The settings page opens for this user, but its audit section is hidden while the speed
        // section stays. The right is applied section by section here, not to the page as a whole.
        QVERIFY(!w.ayarlar_sayfasi->denetim_bolumu->isVisibleTo(w.ayarlar_sayfasi));
        QVERIFY(w.ayarlar_sayfasi->hiz_bolumu->isVisibleTo(w.ayarlar_sayfasi));
        // A notification about a sale leaves the page as it is.
        w._bildirime_git(QJsonObject{{"varlik", "satis_faturasi"}, {"tip", "fiyat_bekleyen"}});
        QCOMPARE(w.sayfalar->currentWidget(), static_cast<QWidget*>(w.ayarlar_sayfasi));
        w.sayfayi_goster(QStringLiteral("dashboard"));
        QTest::qWait(100);
        const QStringList giden = istekler_sonra(sira);
        // The notes and the audit log are matched by a part of the path, so a request below them
        // counts too, whatever its method. The sales list is matched as a whole line.
        for (const QString& i : giden)
            QVERIFY2(!i.contains(QStringLiteral("/defter")) && !i.contains(QStringLiteral("/loglar")) && i != u"GET /satis-faturalari",
                     qPrintable(i));
        QCOMPARE(acilan, QStringList());
        DiyalogCevaplayici::temizle();
        w.resize(1366, 768);
        QTest::qWait(200);
        QVERIFY(w.grab().save(goruntu_yolu(QStringLiteral("ana_pencere_defter_yetkisiz.png"))));
    }

    void ilk_gorunum_pencereye_sigar_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << "tr";
        QTest::newRow("pl") << "pl";
    }

    // The first view at a laptop's size: the first page keeps to the window. Pages behind it
    // (added after the stack was told to measure its current page only) once made it wider
    // than the window until the first page change.
    void ilk_gorunum_pencereye_sigar()
    {
        QFETCH(QString, dil);
        // Has to come before the window is built, so that its texts are made in this language and
        // the layout is measured with their real lengths.
        test_destek::dile_gec(dil);
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.showNormal();
        w.resize(1366, 768);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(200);
        QWidget* sayfa = w.sayfalar->currentWidget();
        QVERIFY(sayfa);
        // The point at x = width lies one past the last pixel, so a right edge equal to the
        // window's width still fits. In a window 1366 wide, a page that starts at 220 and is 1146
        // wide gives sag = 1366 and passes; one pixel more fails.
        const int sag = sayfa->mapTo(&w, QPoint(sayfa->width(), 0)).x();
        const int sol = sayfa->mapTo(&w, QPoint(0, 0)).x();
        // Switched back before the check and not after it, because a failed QVERIFY2 leaves the
        // function at once and the tests that follow compare Turkish texts.
        test_destek::dile_gec(QStringLiteral("tr"));
        QVERIFY2(sol >= 0 && sag <= w.width(),
                 qPrintable(QStringLiteral("page %1..%2 in a window %3 wide").arg(sol).arg(sag).arg(w.width())));
    }

    void menu_yonlendirme_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<int>("sekme");   // reports or definitions tab, -1 when none
        // The tab expected inside the dashboard page. The test starts with tab 1 in front, so 1
        // means "left alone"; the plain dashboard entry is the one that brings tab 0 back.
        QTest::addColumn<int>("ana_sekme");
        QTest::addColumn<QString>("fatura");   // "yeni", "liste" or "" for the invoice pages
        QTest::newRow("dashboard") << "dashboard" << "dashboard" << -1 << 0 << "";
        QTest::newRow("stok.urunler") << "stok.urunler" << "stok" << -1 << 1 << "";
        // Has a page of its own, although its key looks like a child of "stok"; stok.urunler above
        // leads to the section's main page.
        QTest::newRow("stok.cop") << "stok.cop" << "stok.cop" << -1 << 1 << "";
        QTest::newRow("alis.yeni") << "alis.yeni" << "alis" << -1 << 1 << "yeni";
        QTest::newRow("alis.liste") << "alis.liste" << "alis" << -1 << 1 << "liste";
        QTest::newRow("satis.yeni") << "satis.yeni" << "satis" << -1 << 1 << "yeni";
        QTest::newRow("satis.liste") << "satis.liste" << "satis" << -1 << 1 << "liste";
        QTest::newRow("fisler") << "fisler" << "fisler" << -1 << 1 << "";
        QTest::newRow("kasa") << "kasa" << "kasa" << -1 << 1 << "";
        // The numbers are the tab positions inside the reports page. They differ from the menu
        // order, so inserting or moving a tab there has to be followed here.
        QTest::newRow("raporlar.ekstre") << "raporlar.ekstre" << "raporlar" << 0 << 1 << "";
        QTest::newRow("raporlar.parti") << "raporlar.parti" << "raporlar" << 1 << 1 << "";
        QTest::newRow("raporlar.hareket") << "raporlar.hareket" << "raporlar" << 2 << 1 << "";
        QTest::newRow("raporlar.mizan") << "raporlar.mizan" << "raporlar" << 3 << 1 << "";
        QTest::newRow("raporlar.stok_ozeti") << "raporlar.stok_ozeti" << "raporlar" << 4 << 1 << "";
        QTest::newRow("raporlar.satis") << "raporlar.satis" << "raporlar" << 5 << 1 << "";
        QTest::newRow("raporlar.alis") << "raporlar.alis" << "raporlar" << 6 << 1 << "";
        QTest::newRow("tanimlar.cari") << "tanimlar.cari" << "tanimlar" << 0 << 1 << "";
        QTest::newRow("tanimlar.depo") << "tanimlar.depo" << "tanimlar" << 4 << 1 << "";
        QTest::newRow("tanimlar.kullanici") << "tanimlar.kullanici" << "tanimlar" << 5 << 1 << "";
        // A known section with an unknown entry changes nothing: the page stays on "gunsonu",
        // where the test starts.
        QTest::newRow("tanimlar.yok değişmez") << "tanimlar.yok" << "gunsonu" << -1 << 1 << "";
        QTest::newRow("gunsonu") << "gunsonu" << "gunsonu" << -1 << 1 << "";
        QTest::newRow("ayarlar") << "ayarlar" << "ayarlar" << -1 << 1 << "";
        // A key without a section in the registry ends on the dashboard page, but the dashboard's
        // tab stays as it was (1, not 0). That sets it apart from choosing the dashboard entry
        // itself.
        QTest::newRow("kayıtsız anahtar ana sayfa") << "bilinmeyen" << "dashboard" << -1 << 1 << "";
    }

    void menu_yonlendirme()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, sayfa);
        QFETCH(int, sekme);
        QFETCH(int, ana_sekme);
        QFETCH(QString, fatura);
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        // Moves the window away from its opening state first: another page, the calendar tab, the
        // last report, the third definitions tab and both invoice pages in their editor. A route
        // that wrongly touches a page other than its target then becomes visible.
        w.sayfayi_goster(QStringLiteral("gunsonu"));
        w.dashboard_sekmeleri->setCurrentIndex(1);
        w.raporlar_sayfasi->sekmeler->setCurrentIndex(6);
        w.tanimlar_sayfasi->sekmeler->setCurrentIndex(2);
        w.alis_sayfasi->yeni_moduna_gec();
        w.satis_sayfasi->yeni_moduna_gec();

        // Called directly and not by a click, because some rows use keys that have no button in
        // the menu.
        w.menu_secildi(anahtar);
        QCOMPARE(gosterilen(w), sayfa);
        QCOMPARE(w.dashboard_sekmeleri->currentIndex(), ana_sekme);
        // A tab may change on the page that was routed to. For every other target the reports must
        // still stand on 6 and the definitions on 2, as set above.
        if (sayfa == u"raporlar")
            QCOMPARE(w.raporlar_sayfasi->sekmeler->currentIndex(), sekme);
        else
            QCOMPARE(w.raporlar_sayfasi->sekmeler->currentIndex(), 6);
        if (sayfa == u"tanimlar")
            QCOMPARE(w.tanimlar_sayfasi->sekmeler->currentIndex(), sekme);
        else
            QCOMPARE(w.tanimlar_sayfasi->sekmeler->currentIndex(), 2);
        // The same rule for the invoice pages: "yeni" leaves the editor in front, "liste" puts it
        // away, and a route to another page must leave the editor where it is, since it may hold
        // an unfinished invoice.
        if (sayfa == u"alis")
            QCOMPARE(w.alis_sayfasi->duzenleyici_onde(), fatura == u"yeni");
        else
            QVERIFY(w.alis_sayfasi->duzenleyici_onde());
        if (sayfa == u"satis")
            QCOMPARE(w.satis_sayfasi->duzenleyici_onde(), fatura == u"yeni");
        else
            QVERIFY(w.satis_sayfasi->duzenleyici_onde());
    }

    void denetim_kaydi_ayarlardan_acilir()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QTest::mouseClick(w.sidebar->dugme(QStringLiteral("ayarlar")), Qt::LeftButton);
        QCOMPARE(gosterilen(w), QStringLiteral("ayarlar"));
        // The audit log has a place in the registry but no menu button, so this button on the
        // settings page is the way to it.
        QTest::mouseClick(w.ayarlar_sayfasi->log_butonu, Qt::LeftButton);
        QCOMPARE(gosterilen(w), QStringLiteral("loglar"));
        // The menu stays where it was: there is no entry for the audit log.
        QVERIFY(w.sidebar->dugme(QStringLiteral("ayarlar"))->isChecked());
    }

    void sirket_degisimi_data()
    {
        QTest::addColumn<QString>("sayfa_turu");
        QTest::addColumn<bool>("gecerli");
        // The complete log expected after one company switch, not just the calls that must be in
        // it. An empty list thus states that no hook may run.
        QTest::addColumn<QStringList>("cagrilar");
        // This page offers three hooks and exactly one may run. Together the first three rows fix
        // the order of preference: listeyi_yenile, then yenile, then _sirket_degisti with index 0.
        // Calling more than one could load the same list twice.
        QTest::newRow("listeyi_yenile önce gelir") << "uc" << true << QStringList{"listeyi_yenile"};
        QTest::newRow("yenile ikinci") << "iki" << true << QStringList{"yenile"};
        QTest::newRow("yalnız indeksli, 0 ile") << "indeksli" << true << QStringList{"_sirket_degisti(0)"};
        QTest::newRow("kancasız sayfa") << "kancasiz" << true << QStringList{};
        QTest::newRow("görünmeyen sayfa yenilenmez") << "uc" << false << QStringList{};
    }

    void sirket_degisimi()
    {
        QFETCH(QString, sayfa_turu);
        QFETCH(bool, gecerli);
        QFETCH(QStringList, cagrilar);
        // The warehouse points to its company by {"ref": "s2"}, since the company's real id does
        // not exist yet when the request is written. The seeding comes before giris because the
        // list of companies arrives with the login's answer.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s2"}, {"unvan", "İkinci Hal Ltd."}, {"ana_para_birimi", "TRY"}}}},
            {"depolar", QJsonArray{QJsonObject{{"ref", "d2"}, {"company_id", QJsonObject{{"ref", "s2"}}}, {"kod", "İKİ"}, {"ad", "İkinci depo"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        const QString s2 = ref.value(QStringLiteral("s2")).toString();
        const QString d2 = ref.value(QStringLiteral("d2")).toString();
        const QString jeton = sunucu_->giris(QStringLiteral("yonetici"), PAROLA);
        // No period is seeded for the new company; the server has one for it nevertheless, and the
        // window is expected to pick that one up after the switch.
        const QJsonObject donem2 =
            sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/donemler"), {{"company_id", s2}}), jeton).dizi().first().toObject();

        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.sirket_kutusu->isVisible());
        QCOMPARE(w.sirket_kutusu->count(), 2);
        QCOMPARE(w.sirket_kutusu->currentText(), QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."));

        KayitliSayfa* sayfa = nullptr;
        if (sayfa_turu == u"uc")
            sayfa = new UcKancaliSayfa;
        else if (sayfa_turu == u"iki")
            sayfa = new IkiKancaliSayfa;
        else if (sayfa_turu == u"indeksli")
            sayfa = new IndeksliSayfa;
        else
            sayfa = new KancasizSayfa;
        // The stack becomes the owner, so the page goes with the window and is not deleted here.
        // It is not entered in the registry: the window can reach it only as the current widget
        // and by the names of its hooks.
        w.sayfalar->addWidget(sayfa);
        if (gecerli)
            w.sayfalar->setCurrentWidget(sayfa);   // otherwise the dashboard's tabs stay in front

        // The user picks the second company in the box.
        w.sirket_kutusu->setFocus();
        // A key press takes the user's path: the closed box moves to the next entry and reports it
        // as chosen. The whole switch has run when the call returns, so the checks below need no
        // waiting.
        QTest::keyClick(w.sirket_kutusu, Qt::Key_Down);
        QCOMPARE(w.sirket_kutusu->currentText(), QStringLiteral("İkinci Hal Ltd."));
        // Company, warehouse and period have to move together. A warehouse or period left over
        // from the first company would make the next record mix two companies, so each is checked
        // both in the client and in the status bar.
        QCOMPARE(api->aktif_sirket_id(), s2);
        QCOMPARE(w.durum_sirket->text(), QStringLiteral("Şirket: İkinci Hal Ltd."));
        QCOMPARE(w.durum_depo->text(), QStringLiteral("Depo: İKİ"));
        // value_or turns "no warehouse" into an empty id, which then fails the comparison with
        // both values printed; reading an empty optional by value would throw instead.
        QCOMPARE(anahtar_metni(api->aktif_depo.al().value_or(QJsonObject()), "id"), d2);
        QCOMPARE(api->aktif_donem_id.al(), anahtar_metni(donem2, "id"));
        QVERIFY(api->aktif_donem_id.al() != donem_id_);
        QCOMPARE(w.donem_etiketi->text(), QStringLiteral("Dönem: ") + donem2.value(QStringLiteral("ad")).toString());
        QCOMPARE(sayfa->cagrilar, cagrilar);

        // The same company again: nothing happens, the server is not asked.
        const qint64 sira = son_sira();
        w._sirket_secildi(w.sirket_kutusu->currentIndex());
        QCOMPARE(sayfa->cagrilar, cagrilar);
        QCOMPARE(istekler_sonra(sira), QStringList());
    }

    void depo_olmayan_sirkete_gecis()
    {
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s3"}, {"unvan", "Deposuz Ticaret"}, {"ana_para_birimi", "TRY"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QCOMPARE(w.durum_depo->text(), QStringLiteral("Depo: ANA"));
        w.sirket_kutusu->setCurrentIndex(1);
        QCOMPARE(w.durum_sirket->text(), QStringLiteral("Şirket: Deposuz Ticaret"));
        QCOMPARE(w.durum_depo->text(), QStringLiteral("Depo: —"));
        // The warehouse of the previous company has to be dropped even though there is none to put
        // in its place.
        QVERIFY(!api->aktif_depo.al());
        // The warehouse menu says why it does not open.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // With no warehouse to offer, the button opens a message box and no menu. The Ok for it
        // was queued above, as the box blocks the click until it is answered.
        QTest::mouseClick(w.depo_dugmesi, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Depo", "Tanımlı depo yok. Tanımlar > Depolar'dan ekleyin."}));
    }

    void donem_alinamazsa_eski_donem_kalmaz()
    {
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s2"}, {"unvan", "İkinci Hal Ltd."}, {"ana_para_birimi", "TRY"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        const QString yil = QString::number(QDate::currentDate().year());
        QCOMPARE(w.donem_etiketi->text(), QStringLiteral("Dönem: ") + yil);

        // The same company's periods failing later (the settings page asks again): the
        // working period stays.
        sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/tanimlar/donemler"}, {"tur", "durum"},
                                        {"durum", 503}, {"detail", "Veritabanına ulaşılamıyor."}, {"sayi", 0}});
        // The failure set above stays in force until arizalari_temizle, so it meets both this
        // refresh and the company switch further down. The outcomes differ on purpose: here the
        // known period still belongs to the working company and may be kept, while after the
        // switch it would belong to another one.
        w.donem_seridini_tazele();
        QCOMPARE(w.donem_etiketi->text(), QStringLiteral("Dönem: ") + yil);
        QCOMPARE(api->aktif_donem_id.al(), donem_id_);
        QVERIFY(w.gecmis_donem_seridi->isHidden());

        // A company switch whose periods cannot be read shows no period, and says why.
        w.sirket_kutusu->setCurrentIndex(1);
        QCOMPARE(w.durum_sirket->text(), QStringLiteral("Şirket: İkinci Hal Ltd."));
        QCOMPARE(w.donem_etiketi->text(), QStringLiteral("Dönem: —"));
        QVERIFY(api->aktif_donem_id.al().isEmpty());
        QVERIFY(api->aktif_donem_adi.al().isEmpty());
        // Asked by isHidden and not isVisible, because this test never shows the window, and a
        // child of a window that is not shown counts as not visible even when it was switched on.
        QVERIFY(!w.gecmis_donem_seridi->isHidden());
        QCOMPARE(w.gecmis_donem_seridi->text(),
                 QStringLiteral("Çalışılan dönem yok: şirketin dönemleri alınamadı. Bağlantınızı kontrol edip şirketi yeniden "
                                "seçin. Ayrıntı: Veritabanına ulaşılamıyor."));

        // Once the server answers again the period comes back and the strip goes.
        sunucu_->arizalari_temizle();
        // The same call that kept the old period above now fetches a fresh one, so the user does
        // not have to choose the company again. The new company's period is named after the
        // current year too.
        w.donem_seridini_tazele();
        QVERIFY(!api->aktif_donem_id.al().isEmpty());
        QCOMPARE(w.donem_etiketi->text(), QStringLiteral("Dönem: ") + yil);
        QVERIFY(w.gecmis_donem_seridi->isHidden());
    }

    void gecmis_donem_seridi_data()
    {
        QTest::addColumn<QString>("baslangic");   // of an inactive period; empty: none
        QTest::addColumn<bool>("serit");
        const int yil = QDate::currentDate().year();
        // The rule under test: the strip appears when an inactive period begins after the active
        // one. A start next January and a start this June both count, so the comparison goes by
        // date and not by year; a period that began a year earlier does not count.
        QTest::newRow("sonra başlayan pasif dönem") << QStringLiteral("%1-01-01").arg(yil + 1) << true;
        QTest::newRow("aynı yıl içinde sonra") << QStringLiteral("%1-06-01").arg(yil) << true;
        QTest::newRow("önce başlayan pasif dönem") << QStringLiteral("%1-01-01").arg(yil - 1) << false;
        QTest::newRow("tek dönem") << QString() << false;
    }

    void gecmis_donem_seridi()
    {
        QFETCH(QString, baslangic);
        QFETCH(bool, serit);
        if (!baslangic.isEmpty()) {
            // Seeded as inactive, so the server's active period stays the same and the later
            // period merely exists beside it. The row with an empty date skips this and leaves the
            // company with its single period.
            const QJsonObject ref = sunucu_->tohum(QJsonObject{
                {"donemler", QJsonArray{QJsonObject{{"ref", "sonraki"}, {"company_id", sirket_id_}, {"ad", "Sonraki dönem"}, {"aktif", false},
                                                    {"baslangic_tarihi", baslangic}}}}});
            QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        }
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString yil = QString::number(QDate::currentDate().year());
        QCOMPARE(w.donem_etiketi->text(), QStringLiteral("Dönem: ") + yil);
        // A later period does not make the window switch by itself; it goes on in the active one
        // and just warns.
        QCOMPARE(api->aktif_donem_id.al(), donem_id_);
        QCOMPARE(w.gecmis_donem_seridi->isVisible(), serit);
        if (serit) {
            QCOMPARE(w.gecmis_donem_seridi->text(),
                     QStringLiteral("Şu an geçmiş bir dönemde çalışıyorsunuz: %1. Döneminiz güncel değil — girdiğiniz "
                                    "kayıtlar bu eski döneme yazılır. Güncel döneme geçmek için Ayarlar > Dönem devri ve arşiv.")
                         .arg(yil));
            // One row takes the picture, so that the others do not write over the same file. The
            // tag is a C string, and comparing it with a QByteArray compares the text and not the
            // two addresses.
            if (QTest::currentDataTag() == QByteArray("sonra başlayan pasif dönem")) {
                w.sidebar->sec(QStringLiteral("satis.liste"));
                w.resize(1280, 800);
                QTest::qWait(300);
                QVERIFY(w.grab().save(goruntu_yolu(QStringLiteral("ana_pencere_gecmis_donem.png"))));
            }
        }
    }

    void depo_menusu()
    {
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"depolar", QJsonArray{QJsonObject{{"ref", "d2"}, {"company_id", sirket_id_}, {"kod", "SOĞUK"}, {"ad", "Soğuk hava"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* satis = new UcKancaliSayfa;   // stands for nothing: the invoice pages are told directly
        w.sayfalar->addWidget(satis);

        QStringList secenekler;
        QList<bool> isaretler;
        // The click on the warehouse button does not return while its menu is open, so the menu
        // has to be worked from a timer that is already running. The timer looks for an open popup
        // every 20 ms.
        QTimer gozcu;
        gozcu.setInterval(20);
        connect(&gozcu, &QTimer::timeout, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped before the menu is touched, so that a further tick cannot read and answer
            // the same menu a second time.
            gozcu.stop();
            for (QAction* a : menu->actions()) {
                secenekler << a->text();
                isaretler << a->isChecked();
            }
            // Entry 1 is the second warehouse. Making it active and pressing Enter chooses it as a
            // user at the keyboard would; that also closes the menu and lets the blocked click
            // return.
            menu->setActiveAction(menu->actions().at(1));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        gozcu.start();
        QTest::mouseClick(w.depo_dugmesi, Qt::LeftButton);
        QCOMPARE(secenekler, (QStringList{"ANA — Ana depo", "SOĞUK — Soğuk hava"}));
        // The tick marks the warehouse being worked in at the moment the menu opens, before the
        // choice takes effect.
        QCOMPARE(isaretler, (QList<bool>{true, false}));
        QCOMPARE(w.durum_depo->text(), QStringLiteral("Depo: SOĞUK"));
        QCOMPARE(anahtar_metni(api->aktif_depo.al().value_or(QJsonObject()), "id"), ref.value(QStringLiteral("d2")).toString());
        // Changing the warehouse is not a company switch, so the reload hooks must not run. The
        // page keeps an empty log although it offers all three.
        QVERIFY(satis->cagrilar.isEmpty());

        // A list that cannot be fetched: the warning says so and nothing changes.
        sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/tanimlar/depolar"}, {"tur", "durum"}, {"durum", 500},
                                        {"detail", "Bozuk."}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(w.depo_dugmesi, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Depo", "Depo listesi alınamadı. Bağlantınızı kontrol edin."}));
        QCOMPARE(w.durum_depo->text(), QStringLiteral("Depo: SOĞUK"));
    }

    // An inactive warehouse is never offered for work; the one worked in, made inactive on
    // its card, hands the work to the first active one and the user is told.
    void pasif_depo_calisilmaz()
    {
        // One further active warehouse and one that is inactive from the start. The menu texts
        // compared below must leave the second one out.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"depolar", QJsonArray{QJsonObject{{"ref", "d2"}, {"company_id", sirket_id_}, {"kod", "SOĞUK"}, {"ad", "Soğuk hava"}},
                                   QJsonObject{{"ref", "d3"}, {"company_id", sirket_id_}, {"kod", "ESKİ"}, {"ad", "Eski depo"}, {"aktif", false}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Opens the warehouse menu, collects its entries and then chooses the entry at `secilen`;
        // a negative number closes the menu without choosing. One of the two has to happen, as the
        // click returns only when the menu is gone. The timer is local, so it cannot act on a
        // later menu.
        auto menuyu_ac = [&](int secilen) {
            QStringList secenekler;
            QTimer gozcu;
            gozcu.setInterval(20);
            connect(&gozcu, &QTimer::timeout, this, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                gozcu.stop();
                for (QAction* a : menu->actions())
                    secenekler << a->text();
                if (secilen < 0) {
                    menu->close();
                    return;
                }
                menu->setActiveAction(menu->actions().at(secilen));
                QTest::keyClick(menu, Qt::Key_Return);
            });
            gozcu.start();
            QTest::mouseClick(w.depo_dugmesi, Qt::LeftButton);
            return secenekler;
        };
        QCOMPARE(menuyu_ac(1), (QStringList{"ANA — Ana depo", "SOĞUK — Soğuk hava"}));
        QCOMPARE(w.durum_depo->text(), QStringLiteral("Depo: SOĞUK"));

        // SOĞUK is made inactive on its card.
        const QString jeton = sunucu_->giris(QStringLiteral("yonetici"), PAROLA);
        // Changed directly on the server, so the window knows nothing of it yet and goes on with
        // SOĞUK until it is told that the cards have changed.
        QCOMPARE(sunucu_->patch(QStringLiteral("/tanimlar/depolar/") + ref.value("d2").toString(), QJsonObject{{"aktif", false}}, jeton).durum,
                 200);
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // Stands for a save on the definitions page. The window is expected to read the warehouses
        // again, find that its own is no longer active and move to the first active one, with one
        // message.
        emit w.tanimlar_sayfasi->kartlar_degisti();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Depo değişti", "Çalıştığınız depo (SOĞUK) artık etkin değil. Şimdi ANA deposunda çalışıyorsunuz."}));
        QCOMPARE(w.durum_depo->text(), QStringLiteral("Depo: ANA"));
        QCOMPARE(anahtar_metni(api->aktif_depo.al().value_or(QJsonObject()), "kod"), QStringLiteral("ANA"));
        QCOMPARE(menuyu_ac(-1), QStringList{"ANA — Ana depo"});

        // A card change that leaves the warehouse active says nothing.
        DiyalogCevaplayici::temizle();
        // The answer queue is empty and temizle has also emptied the texts seen, so a message
        // shown now would be the only entry in the list.
        emit w.tanimlar_sayfasi->kartlar_degisti();
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
    }

    void ayrilamayan_sayfa_kalir()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Added to the stack without a registry key and put in front. The window has to respect
        // its refusal through the hook's name alone.
        auto* duzenleyici = new DuzenleyiciSayfa;
        w.sayfalar->addWidget(duzenleyici);
        w.sayfalar->setCurrentWidget(duzenleyici);

        QTest::mouseClick(w.sidebar->dugme(QStringLiteral("kasa")), Qt::LeftButton);
        QCOMPARE(w.sayfalar->currentWidget(), duzenleyici);
        QCOMPARE(duzenleyici->cagrilar, QStringList{"ayrilabilir"});
        // The menu shows the entry of what is on screen again, not the refused one.
        QVERIFY(!w.sidebar->dugme(QStringLiteral("kasa"))->isChecked());

        // Log-out answered Yes, but the page keeps the window open and the server hears nothing.
        const qint64 sira = son_sira();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        QTest::mouseClick(w.sidebar->dugme(QStringLiteral("cikis")), Qt::LeftButton);
        // The second entry shows that log-out asks the page through the same hook as a menu
        // change. Both the question and the page have to agree before the request goes out;
        // otherwise the login would be gone while the window and its unsaved work stayed open.
        QCOMPARE(duzenleyici->cagrilar, (QStringList{"ayrilabilir", "ayrilabilir"}));
        QVERIFY(w.isVisible());
        QVERIFY(!w.oturum_kapatildi);
        QCOMPARE(istekler_sonra(sira), QStringList());
        QVERIFY(!api->jeton.al().isEmpty());

        // Before a tour the page leaves without being asked.
        w.turdan_once_sayfadan_ayril();
        QCOMPARE(duzenleyici->cagrilar.last(), QStringLiteral("turdan_ayril"));

        // Once it lets go, the menu change goes through.
        duzenleyici->izin = true;
        // The same click as the refused one. Nothing of the first refusal may linger, neither in
        // the menu's checked state nor in the window.
        QTest::mouseClick(w.sidebar->dugme(QStringLiteral("kasa")), Qt::LeftButton);
        QCOMPARE(gosterilen(w), QStringLiteral("kasa"));
    }

    // The window's close button leaves the page as a log-out does: an invoice editor holding
    // typed lines asks; Cancel keeps the window, the lines and the login, Discard closes the
    // window (and ends the login); a clean editor closes without a question.
    void kapatirken_duzenleyici_sorar_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<bool>("yazili");
        QTest::addColumn<int>("cevap");   // the question's answer; NoButton: no question
        QTest::addColumn<bool>("kapanir");
        // Makes three rows for each of the two invoice pages, six in all: typed and cancelled,
        // typed and discarded, and empty. The empty case expects no question, which NoButton
        // stands for.
        for (const char* a : {"alis.yeni", "satis.yeni"}) {
            QTest::addRow("%s, vazgeç", a) << a << true << int(QMessageBox::Cancel) << false;
            QTest::addRow("%s, kaydetme", a) << a << true << int(QMessageBox::Discard) << true;
            QTest::addRow("%s, boş", a) << a << false << int(QMessageBox::NoButton) << true;
        }
    }
    void kapatirken_duzenleyici_sorar()
    {
        QFETCH(QString, anahtar);
        QFETCH(bool, yazili);
        QFETCH(int, cevap);
        QFETCH(bool, kapanir);
        // The sales page needs lots to sell from, and the reset has to come before the login that
        // the window uses.
        QVERIFY(ticaretli_demo());
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sidebar->sec(anahtar);
        const bool alis = anahtar.startsWith(QLatin1String("alis"));
        // Both invoice pages share one base class, through which the test asks whether the editor
        // is in front. One branch is cast so that the conditional has a single type; the other
        // then converts by itself.
        FaturaEkraniTemeli* sayfa = alis ? static_cast<FaturaEkraniTemeli*>(w.alis_sayfasi) : w.satis_sayfasi;
        QTableWidget* tablo = alis ? w.alis_sayfasi->tablo : w.satis_sayfasi->tablo;
        QVERIFY(sayfa->duzenleyici_onde());
        // The quantity column is looked up by its heading, so the test survives a change in the
        // column order. A column may have no heading item, hence the null check, and -1 afterwards
        // means that the heading was not found.
        int adet = -1;
        for (int c = 0; c < tablo->columnCount(); ++c)
            if (tablo->horizontalHeaderItem(c) && tablo->horizontalHeaderItem(c)->text() == u"Adet")
                adet = c;
        QVERIFY(adet >= 0);
        if (yazili) {
            QTest::mouseClick(alis ? w.alis_sayfasi->satir_ekle_butonu : w.satis_sayfasi->satir_ekle_butonu, Qt::LeftButton);
            QCOMPARE(tablo->rowCount(), 1);
            // A cell of a new row may have no item yet, and item() then returns null. The table
            // takes ownership of the item it is given.
            if (!tablo->item(0, adet))
                tablo->setItem(0, adet, new QTableWidgetItem);
            tablo->item(0, adet)->setText(QStringLiteral("12"));
        }

        // Marked after the typing, so that requests the editor made while the line was entered do
        // not count as part of the closing.
        const qint64 sira = son_sira();
        // An unexpected question is answered and counted, never left open.
        DiyalogCevaplayici::mesaj_kutusu(cevap == QMessageBox::NoButton ? QMessageBox::Discard : QMessageBox::StandardButton(cevap));
        // close() returns false when the window refuses the close event, so the return value and
        // isVisible below must tell the same story.
        const bool kapandi = w.close();
        if (cevap == QMessageBox::NoButton) {
            // One answer still waiting proves that no question was asked. It is removed here
            // because cleanup expects an empty queue.
            QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 1);
            DiyalogCevaplayici::temizle();
        } else {
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                     (QStringList{"Kaydedilmedi", "Kaydedilmemiş bilgiler var. Kaydedilsin mi?"}));
        }
        QCOMPARE(kapandi, kapanir);
        QCOMPARE(w.isVisible(), !kapanir);
        const QStringList istekler = istekler_sonra(sira);
        // The list is searched and not compared as a whole, so other requests made while closing
        // do not matter. What counts is that the log-out request went out and the token is gone.
        if (kapanir) {
            // The login ends with the window.
            QVERIFY2(istekler.contains(QStringLiteral("POST /oturum/cikis")), qPrintable(istekler.join(", ")));
            QVERIFY(api->jeton.al().isEmpty());
            return;
        }
        // After Cancel nothing may have been lost: no log-out request, the token still there, the
        // editor in front and the typed 12 in its cell.
        QVERIFY2(!istekler.contains(QStringLiteral("POST /oturum/cikis")), qPrintable(istekler.join(", ")));
        QVERIFY(!api->jeton.al().isEmpty());
        QVERIFY(!w.oturum_kapatildi);
        QVERIFY(sayfa->duzenleyici_onde());
        QCOMPARE(tablo->rowCount(), 1);
        QCOMPARE(tablo->item(0, adet)->text(), QStringLiteral("12"));
        // Still a working window: the same question comes at the next close.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Discard);
        QVERIFY(w.close());
    }

    // Closing while the screen is locked: the question waits under the lock, its buttons dead,
    // until the user unlocks; Cancel then keeps the window and the typed lines.
    void kilitliyken_kapatma_sorusu_kilidin_altinda()
    {
        QVERIFY(ticaretli_demo());
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sidebar->sec(QStringLiteral("satis.yeni"));
        QTest::mouseClick(w.satis_sayfasi->satir_ekle_butonu, Qt::LeftButton);
        QCOMPARE(w.satis_sayfasi->tablo->rowCount(), 1);
        // Locked after the row was added, so the close below meets both a locked screen and an
        // invoice with unsaved content.
        w.ekrani_kilitle();
        KilitOrtusu* o = w.kilit_ortusu;
        QVERIFY(o->kilitli_mi());

        // The findings are stored here and checked after close() has returned. A failing check
        // inside the timer's function would leave only that function, with the question still open
        // and close() blocked. They start empty or false, so a step that was not reached fails its
        // check.
        QString metin;
        bool ortuldu = false;
        bool kilitliyken_acik_kaldi = false;
        bool kilit_acildi = false;
        bool cevaplandi = false;
        // Set up before close(), which opens the question and does not return until it is
        // answered. The function therefore runs inside the question's own event loop.
        QTimer::singleShot(0, &w, [&] {
            QMessageBox* soru = nullptr;
            // Looks first for the active modal window and then through the visible top-level
            // windows, because with the lock in play the question need not be the active one.
            QTest::qWaitFor(
                [&] {
                    soru = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    for (QWidget* t : QApplication::topLevelWidgets())
                        if (!soru && t->isVisible())
                            soru = qobject_cast<QMessageBox*>(t);
                    return soru != nullptr;
                },
                3000);
            if (!soru)
                return;
            metin = soru->text();
            // Waits until the lock lists the question among the windows it covers. A click made
            // earlier could reach the button before the lock had it.
            ortuldu = QTest::qWaitFor([&] { return o->ortulen_pencereler().contains(soru); }, 3000);
            // Nobody at a locked screen discards the work.
            QTest::mouseClick(soru->button(QMessageBox::Discard), Qt::LeftButton);
            // Still open after the click on Discard means that the button was dead. Had it worked,
            // the typed line would be lost without anyone having unlocked the screen.
            kilitliyken_acik_kaldi = soru->isVisible();
            o->parola_alani->setText(PAROLA);
            o->_ac();
            kilit_acildi = !o->kilitli_mi();
            // After the unlock the question has to become the active modal window again before it
            // can be answered. Cancel is then clicked as usual, and its closing shows that the
            // buttons work once more.
            QTest::qWaitFor([&] { return QApplication::activeModalWidget() == soru; }, 3000);
            if (soru->isVisible()) {
                QTest::mouseClick(soru->button(QMessageBox::Cancel), Qt::LeftButton);
                cevaplandi = !soru->isVisible();
            }
            if (soru->isVisible())
                soru->done(QMessageBox::Cancel);   // never left open, whatever failed above
        });
        const bool kapandi = w.close();
        QVERIFY(!kapandi);
        QCOMPARE(metin, QStringLiteral("Kaydedilmemiş bilgiler var. Kaydedilsin mi?"));
        QVERIFY(ortuldu);
        QVERIFY(kilitliyken_acik_kaldi);
        QVERIFY(kilit_acildi);
        QVERIFY(cevaplandi);
        QVERIFY(w.isVisible());
        QVERIFY(w.satis_sayfasi->duzenleyici_onde());
        QCOMPARE(w.satis_sayfasi->tablo->rowCount(), 1);
        QVERIFY(!api->jeton.al().isEmpty());
    }

    // The program's own end (a restart for a language, an update: QCoreApplication::quit)
    // closes the window without a question; the new copy has been started already.
    void program_biterken_sormaz()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        // Installed before the window's own filter, so it runs after it: the window sees the
        // quit, this test program does not end.
        struct CikisYutucu : QObject {
            // Stops nothing but the quit event of the application object. Returning true ends the
            // filter chain, so the application itself does not act on the event.
            bool eventFilter(QObject* n, QEvent* e) override { return n == qApp && e->type() == QEvent::Quit; }
        } yutucu;
        qApp->installEventFilter(&yutucu);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sidebar->sec(QStringLiteral("alis.yeni"));
        QTest::mouseClick(w.alis_sayfasi->satir_ekle_butonu, Qt::LeftButton);
        QCOMPARE(w.alis_sayfasi->tablo->rowCount(), 1);
        // Cancel is chosen on purpose: if the question came after all, it would keep the window
        // open, so both the waiting-answer count and the result of close() would show it.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Cancel);
        QEvent cikis(QEvent::Quit);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack. When it returns, the window's filter has already noted that the program is
        // ending.
        QCoreApplication::sendEvent(qApp, &cikis);
        // What QGuiApplication does next with the quit.
        const bool kapandi = w.close();
        // Removed before the checks, because a failing one returns at once and the filter must not
        // go on swallowing quit events.
        qApp->removeEventFilter(&yutucu);
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 1);
        DiyalogCevaplayici::temizle();
        QVERIFY(kapandi);
        QVERIFY(api->jeton.al().isEmpty());
    }

    void cikis_hayir_sonra_evet()
    {
        auto api = giris();
        // Copied now, because the log-out empties the client's token and the test needs the old
        // one at the end to show that the server no longer accepts it.
        const QString jeton = api->jeton;
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sidebar->sec(QStringLiteral("kasa"));

        qint64 sira = son_sira();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        QTest::mouseClick(w.sidebar->dugme(QStringLiteral("cikis")), Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Çıkış", "Oturumu kapatmak istediğinize emin misiniz?\nGiriş ekranına döneceksiniz."}));
        QVERIFY(w.isVisible());
        QVERIFY(!w.oturum_kapatildi);
        QCOMPARE(istekler_sonra(sira), QStringList());
        // The click on the log-out entry must leave both the page and the checked menu entry as
        // they were, since log-out is an action and not a page.
        QCOMPARE(gosterilen(w), QStringLiteral("kasa"));
        QVERIFY(w.sidebar->dugme(QStringLiteral("kasa"))->isChecked());

        // The question's default is No: Enter alone does not log out.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            // Returning false says that this dialog was not the expected one; true says that it
            // has been dealt with. Enter goes to the box's default button.
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            QTest::keyClick(m, Qt::Key_Return);
            return true;
        });
        QTest::mouseClick(w.sidebar->dugme(QStringLiteral("cikis")), Qt::LeftButton);
        QVERIFY(w.isVisible());
        // Still measured from the mark taken before the first refusal, so it covers both log-outs
        // that were not confirmed.
        QCOMPARE(istekler_sonra(sira), QStringList());

        sira = son_sira();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        QTest::mouseClick(w.sidebar->dugme(QStringLiteral("cikis")), Qt::LeftButton);
        QVERIFY(w.oturum_kapatildi);
        QVERIFY(!w.isVisible());
        // Exactly one request, and the check below wants it to carry the login. The token must
        // therefore be dropped after the request is sent and not before; otherwise the server
        // could not tell which login to end.
        QCOMPARE(istekler_sonra(sira), QStringList{"POST /oturum/cikis"});
        QVERIFY(sunucu_->istekler(sira).first().toObject().value("basliklar").toObject().value("yetkili").toBool());
        QVERIFY(api->jeton.al().isEmpty());
        // The old token is dead on the server, and the window's client is closed.
        QCOMPARE(sunucu_->get(QStringLiteral("/oturum/ben"), jeton).durum, 401);
        // The client fails with its transport error and not with a refusal by the server, which
        // shows that it was closed on this side.
        QVERIFY_THROWS_EXCEPTION(TasimaHatasi, api->sirketler());
    }

    void parola_degistirme()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QString oturum_metni;
        QStringList eski_alan_denemesi;
        // 1. The login information; its "Parola değiştir" opens the form.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            // The dialogs of this test come one out of another: the login information, the form, a
            // message, the form again and so on. All the answers are queued in that order before
            // the single click on the user button further down.
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m || m->windowTitle() != u"Oturum")
                return false;
            oturum_metni = m->text();
            for (QAbstractButton* b : m->buttons())
                if (b->text() == u"Parola değiştir")
                    b->click();
            return true;
        });
        // Fills the form and presses save once it is free to open the next box.
        auto doldur = [&](const QString& eski, const QString& yeni, const QString& tekrar) {
            // The three texts are captured by value because doldur has long returned when the
            // dialog opens. eski_alan_denemesi is captured by reference and belongs to the test
            // function, which is still running then.
            DiyalogCevaplayici::ozel([&, eski, yeni, tekrar](QDialog* d) {
                auto* k = qobject_cast<CardDialog*>(d);
                if (!k)
                    return false;
                auto* eski_alan = qobject_cast<QLineEdit*>(k->alan(QStringLiteral("eski_sifre")));
                auto* yeni_alan = qobject_cast<QLineEdit*>(k->alan(QStringLiteral("yeni_sifre")));
                auto* tekrar_alan = qobject_cast<QLineEdit*>(k->alan(QStringLiteral("yeni_sifre_tekrar")));
                // Tries the input limits once, when the form first opens. "123456789" typed into
                // the old password stops at "12345678", and "12345a" typed into the new one stops
                // at "1234". Keys are sent one by one, since setText would not go through the
                // field as a user's typing does.
                if (eski_alan_denemesi.isEmpty()) {
                    // An older password may have up to 8 digits; a new one has exactly 4.
                    eski_alan->clear();
                    QTest::keyClicks(eski_alan, QStringLiteral("123456789"));
                    yeni_alan->clear();
                    QTest::keyClicks(yeni_alan, QStringLiteral("12345a"));
                    eski_alan_denemesi << eski_alan->text() << yeni_alan->text()
                                       << QString::number(eski_alan->echoMode() == QLineEdit::Password);
                }
                eski_alan->setText(eski);
                yeni_alan->setText(yeni);
                tekrar_alan->setText(tekrar);
                QPushButton* kaydet = k->kaydet_dugmesi();
                // Saving opens the next message box, which waits for an answer of its own. The
                // zero timer lets this handler return first, so that the next answer in the queue
                // is free to be used.
                QTimer::singleShot(0, kaydet, [kaydet] { kaydet->click(); });
                return true;
            });
        };
        // Three attempts, each followed by the Ok for its message: "555" is too short, "5555" and
        // "5556" differ, and the third pair is accepted. After each of the first two messages the
        // form has to come back, or the remaining answers would go unused.
        doldur(QStringLiteral("1234"), QStringLiteral("555"), QStringLiteral("555"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        doldur(QStringLiteral("1234"), QStringLiteral("5555"), QStringLiteral("5556"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        doldur(QStringLiteral("1234"), QStringLiteral("5555"), QStringLiteral("5555"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(w.kullanici_dugmesi, Qt::LeftButton);

        QCOMPARE(oturum_metni, QStringLiteral("<b>Demo Yönetici</b><br>Kullanıcı adı: yonetici<br>Rol: Yönetici<br>"
                                              "Görev: İşletme sahibi<br>Şirket: Demo Sebze Meyve Ticaret Ltd. Şti."));
        QCOMPARE(eski_alan_denemesi, (QStringList{"12345678", "1234", "1"}));
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Eksik bilgi", "Yeni parola en az 4 karakter olmalı.", "Eksik bilgi",
                              "Yeni parolalar birbirini tutmuyor.", "Parola değişti", "Parolanız güncellendi."}));
        // The new password opens a new login, the old one no longer does.
        QVERIFY(!sunucu_->giris(QStringLiteral("yonetici"), QStringLiteral("5555")).isEmpty());
        QVERIFY(sunucu_->giris(QStringLiteral("yonetici"), PAROLA).isEmpty());
        // The new password is also tried through the client the program uses, so the check does
        // not rest on the server helper alone.
        ApiClient yeni(sunucu_->adres());
        QCOMPARE(yeni.giris(QStringLiteral("yonetici"), QStringLiteral("5555")).value("kullanici_adi").toString(),
                 QStringLiteral("yonetici"));
        // The session that changed it goes on working.
        QVERIFY(api->oturumu_tazele().has_value());
    }

    void parola_degistirilemedi()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            for (QAbstractButton* b : m->buttons())
                if (b->text() == u"Parola değiştir")
                    b->click();
            return true;
        });
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            // A wrong current password with a valid new pair, so the form's own checks pass and it
            // is the server that refuses.
            qobject_cast<QLineEdit*>(k->alan(QStringLiteral("eski_sifre")))->setText(QStringLiteral("9999"));
            qobject_cast<QLineEdit*>(k->alan(QStringLiteral("yeni_sifre")))->setText(QStringLiteral("5555"));
            qobject_cast<QLineEdit*>(k->alan(QStringLiteral("yeni_sifre_tekrar")))->setText(QStringLiteral("5555"));
            QPushButton* kaydet = k->kaydet_dugmesi();
            QTimer::singleShot(0, kaydet, [kaydet] { kaydet->click(); });
            return true;
        });
        // One form and one Ok are queued: the server's refusal is expected to be told once, and
        // nothing here would answer a form that opened again.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        w.oturum_bilgisini_goster();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Değiştirilemedi", "Mevcut parola hatalı."}));
        // A wrong current password is no expired login: the screen does not lock.
        QVERIFY(!w.kilit_ortusu->kilitli_mi());
        QVERIFY(!sunucu_->giris(QStringLiteral("yonetici"), PAROLA).isEmpty());
    }

    void parola_degisimi_yanitsiz_kalirsa_kendi_metni()
    {
        auto api = giris();
        MainWindow w(*api);
        // The request never gets a reply: the text of that failure, not "unexpected error".
        QString beklenen;
        // Set for two requests: the direct call below uses up the first to learn the text of the
        // failure, and the window's own attempt meets the second.
        QVERIFY(!sunucu_->ariza_ekle({{"yontem", "POST"}, {"yol", "/oturum/sifre-degistir"}, {"tur", "isleme_sustur"},
                                      {"kapat", true}, {"sayi", 2}})
                     .isEmpty());
        // The expected text is taken from the exception itself and not written out, so the test
        // follows a change of the wording. If nothing is thrown, beklenen stays empty and the
        // check after the block fails.
        try {
            api->sifre_degistir(PAROLA, QStringLiteral("5555"));
        } catch (const ApiHatasi& h) {
            beklenen = QString::fromUtf8(h.what());
        }
        QVERIFY(!beklenen.isEmpty());
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            for (QAbstractButton* b : m->buttons())
                if (b->text() == u"Parola değiştir")
                    b->click();
            return true;
        });
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            qobject_cast<QLineEdit*>(k->alan(QStringLiteral("eski_sifre")))->setText(PAROLA);
            qobject_cast<QLineEdit*>(k->alan(QStringLiteral("yeni_sifre")))->setText(QStringLiteral("5555"));
            qobject_cast<QLineEdit*>(k->alan(QStringLiteral("yeni_sifre_tekrar")))->setText(QStringLiteral("5555"));
            QPushButton* kaydet = k->kaydet_dugmesi();
            QTimer::singleShot(0, kaydet, [kaydet] { kaydet->click(); });
            return true;
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        w.oturum_bilgisini_goster();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Değiştirilemedi", beklenen}));
        QVERIFY(!beklenen.startsWith(QStringLiteral("Beklenmeyen")));
        QVERIFY(sunucu_->arizalari_temizle());
        // The old password still opens a login, so neither of the two unanswered requests changed
        // it.
        QVERIFY(!sunucu_->giris(QStringLiteral("yonetici"), PAROLA).isEmpty());
    }

    void sirket_dusunce_durum_cubugu_ilk_sirketi_izler()
    {
        auto api = giris();
        const QJsonObject ilk = api->aktif_sirket.al().value();
        MainWindow w(*api);
        // The company worked in is gone from the user's list (an administrator took it).
        api->aktif_sirket = std::optional<QJsonObject>(QJsonObject{{"id", "999999"}, {"unvan", "Kapanan Şirket"}});
        // Company and warehouse are replaced after the window was built, so it has to find out by
        // itself, on refreshing the list, that the company it works in is gone.
        api->aktif_depo = std::optional<QJsonObject>(QJsonObject{{"id", "888888"}, {"ad", "Kapanan Depo"}});
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The result is false when the working company could not be kept. The work then moves to
        // the first company in the list, with its first warehouse and a period of its own.
        QVERIFY(!w.sirket_listesini_tazele());
        // The user is told which company the work moved to.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Şirket değişti", QStringLiteral("Çalıştığınız şirket (Kapanan Şirket) artık etkin değil. Şimdi %1 şirketinde "
                                                               "çalışıyorsunuz.")
                                                    .arg(anahtar_metni(ilk, "unvan"))}));
        QCOMPARE(api->aktif_sirket_id(), anahtar_metni(ilk, "id"));
        QCOMPARE(w.durum_sirket->text(), QStringLiteral("Şirket: ") + anahtar_metni(ilk, "unvan"));
        // Asked from the server again, so the expected warehouse does not come from the state the
        // window has just changed.
        const QJsonArray depolar = api->depolar(anahtar_metni(ilk, "id"));
        QVERIFY(!depolar.isEmpty());
        QCOMPARE(anahtar_metni(api->aktif_depo.al().value(), "id"), anahtar_metni(depolar.first().toObject(), "id"));
        QVERIFY(!w.durum_depo->text().contains(QStringLiteral("Kapanan")));
        QVERIFY(w.donem_etiketi->text().startsWith(QStringLiteral("Dönem: ")));
        QVERIFY(!api->aktif_donem_id.al().isEmpty());
    }

    void sozlesme_kancalari_isimle_bulunur()
    {
        // The pages stand alone here, without a window: the contract's functions take a plain
        // widget and find out from its meta-object what it offers.
        UcKancaliSayfa uc;
        IndeksliSayfa indeksli;
        DuzenleyiciSayfa duzenleyici;
        KancasizSayfa kancasiz;
        QVERIFY(sayfa_sozlesmesi::sunar_mi(&uc, QStringLiteral("yenile")));
        // A signal named like a hook is not one.
        QVERIFY(!sayfa_sozlesmesi::sunar_mi(&indeksli, QStringLiteral("yenile")));
        // A page without the hook, or no page at all, may be left. The refusal has to be stated by
        // a page; a missing answer counts as consent.
        QVERIFY(sayfa_sozlesmesi::ayrilabilir(&kancasiz));
        QVERIFY(sayfa_sozlesmesi::ayrilabilir(nullptr));
        QVERIFY(!sayfa_sozlesmesi::ayrilabilir(&duzenleyici));
        duzenleyici.izin = true;
        QVERIFY(sayfa_sozlesmesi::ayrilabilir(&duzenleyici));
        // False says that the page has no such hook and nothing was called.
        QVERIFY(!sayfa_sozlesmesi::turdan_ayril(&kancasiz));
        // sirket_yenile returns the name of the hook it called, or an empty string if there was
        // none. The real pages below are checked by that name, without looking into what their
        // reload did.
        QCOMPARE(sayfa_sozlesmesi::sirket_yenile(&kancasiz), QString());
        QCOMPARE(sayfa_sozlesmesi::sirket_yenile(&indeksli), QStringLiteral("_sirket_degisti"));
        QCOMPARE(indeksli.cagrilar, QStringList{"_sirket_degisti(0)"});
        // The placeholder pages carry the hooks their finished forms will have.
        // Logged in (a client without a login would lock the window at its first poll), but
        // without a working company.
        auto api_ = giris();
        ApiClient& api = *api_;
        test_destek::turlari_gosterilmis_say(api);
        MainWindow w(api);
        // Emptied after the window was built, so the pages exist as usual and their reload hooks
        // then run without a company to load for.
        api.aktif_sirket = std::optional<QJsonObject>();
        QCOMPARE(sayfa_sozlesmesi::sirket_yenile(w.alis_sayfasi), QStringLiteral("listeyi_yenile"));
        QCOMPARE(sayfa_sozlesmesi::sirket_yenile(w.satis_sayfasi), QStringLiteral("listeyi_yenile"));
        QCOMPARE(sayfa_sozlesmesi::sirket_yenile(w.gunsonu_sayfasi), QStringLiteral("yenile"));
        QCOMPARE(sayfa_sozlesmesi::sirket_yenile(w.log_sayfasi), QStringLiteral("yenile"));
        // The stock page's reload runs for real: without a working company it says so.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // Four pages are reloaded but one Ok is queued: of these only the stock page speaks up,
        // and the text check below would show a second message.
        for (QWidget* s : std::initializer_list<QWidget*>{w.stok_sayfasi, w.kasa_sayfasi, w.raporlar_sayfasi, w.ayarlar_sayfasi})
            QCOMPARE(sayfa_sozlesmesi::sirket_yenile(s), QStringLiteral("_sirket_degisti"));
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Önce bir şirket seçin."}));
        // These offer no reload hook of their own, so a company switch calls nothing on them while
        // they are in front.
        for (QWidget* s : std::initializer_list<QWidget*>{w.dashboard_sekmeleri, w.cop_sayfasi, w.fisler_sayfasi})
            QCOMPARE(sayfa_sozlesmesi::sirket_yenile(s), QString());
        // The definitions page passes a company switch on to the card list on screen.
        QCOMPARE(sayfa_sozlesmesi::sirket_yenile(w.tanimlar_sayfasi), QStringLiteral("listeyi_yenile"));
        QVERIFY(sayfa_sozlesmesi::sunar_mi(w.satis_sayfasi, QStringLiteral("ayrilabilir")));
        QVERIFY(sayfa_sozlesmesi::sunar_mi(w.alis_sayfasi, QStringLiteral("turdan_ayril")));
        QVERIFY(w.satis_sayfasi->oksuz_butonu->isHidden());
        QVERIFY(w.satis_sayfasi->fiyat_bekleyen_butonu->isCheckable());
        // The same number that menu_yonlendirme_data expects for "tanimlar.kullanici"; the map
        // from entry name to tab and the real tab order have to stay in step.
        QCOMPARE(w.tanimlar_sayfasi->sekme_indeksleri.value(QStringLiteral("kullanici")), 5);
    }
};

// The classes with Q_OBJECT are declared in this .cpp, so the generated .moc has to be included at
// its end. Without that line their signals and meta-objects would be missing when the program is
// linked.
TARVELO_TEST_MAIN(AnaPencereTesti)
#include "tst_ana_pencere.moc"
