// The terminal window against the stand-in server, driven by touch on a 1024 x 768 till:
// the PIN login and its set-up (company, period, warehouse) with the fixtures that make it
// fail, the idle lock with its timer and what it closes, the close guard, the update
// check, the settings window from home and a language change, the window's title in
// several languages, and the screenshots of the
// lock screen, home and the settings window (also at 1920 x 1080 under a virtual X screen).

#include "api_client.h"
#include "baslangic.h"
#include "calisma_modu.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "dil_secici.h"
#include "dokunma.h"
#include "guncelleme_penceresi.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/ayar_penceresi.h"
#include "kasiyer/eylem_karti.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/pencere.h"
#include "kasiyer/satis_ekrani.h"
#include "kasiyer/tuslar.h"
#include "kasiyer_ayarlari.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;

namespace {

// Taps one on-screen key per character and no confirm key: the PINs used here have four digits,
// and the login follows the last one by itself. Callers still have to wait for its result.
void pin_gir(KilitEkrani* kilit, const QString& pin)
{
    for (const QChar c : pin)
        dokun(kilit->tuslar->tus(QString(c)));
}

// Gives the dialogs that are visible at this moment; a dialog that still exists but is hidden does
// not count. The result is a list of its own, so cleanup() can reject dialogs while it walks
// through it.
QList<QDialog*> acik_diyaloglar()
{
    QList<QDialog*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            l << d;
    return l;
}

// "_1024x768" or "_xvfb_1920x1080": the screenshots of both runs lie side by side.
QString ekran_eki()
{
    const QSize s = QGuiApplication::primaryScreen()->geometry().size();
    const QString platform = QGuiApplication::platformName();
    // A platform other than "offscreen" gets the prefix. ekran_goruntuleri_xvfb() builds the same
    // suffix by hand when it reads the pictures back, so a change here has to be made there too.
    return (platform == u"offscreen" ? QString() : QStringLiteral("_xvfb")) + QStringLiteral("_%1x%2").arg(s.width()).arg(s.height());
}

// Grabs the whole screen (window 0) and not just the terminal window, so a dialog lying over it is
// in the picture. The result is false when the file could not be written, which the callers check.
bool ekrani_kaydet(const QString& ad)
{
    const QString yol = test_destek::cikti_klasoru() + QLatin1Char('/') + ad + ekran_eki() + QStringLiteral(".png");
    return QGuiApplication::primaryScreen()->grabWindow(0).save(yol, "PNG");
}

} // namespace

// All tests share one server process, started in initTestCase(). init() resets its data, the local
// settings, the queued dialog answers and the restart records before each test, so no test may
// rely on what another one left. Each test builds its own ApiClient first and then the window that
// uses it, so that the window is destroyed before the client.
class KasiyerPenceresiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // Maps the "ref" names of the seed in init() to the ids the server gave them, for example
    // "d_k2" to the id of warehouse K2. The ids are read from here because the tests do not choose
    // them.
    QJsonObject ref_;
    // One entry per restart that was asked for: program and arguments joined by spaces. The
    // replacement installed in initTestCase() fills it instead of starting a process.
    QStringList yeniden_baslatmalar_;
    int cikislar_ = 0;

    // Counts the matching requests since init() last emptied the server's log, so the requests
    // made by the reset and the seed are not in the number.
    int istek_sayisi(const char* yontem, const char* yol)
    {
        return int(sunucu_->istekler(QString::fromLatin1(yontem), QString::fromUtf8(yol)).size());
    }

    // The window on this server, shown and locked.
    std::unique_ptr<KasiyerPenceresi> pencere(ApiClient& api)
    {
        // Nothing here calls show(): the window puts itself on the screen when it is built, and
        // the tests rely on that.
        auto w = std::make_unique<KasiyerPenceresi>(api);
        // A warning and not a QVERIFY, because that macro leaves the function with a plain return,
        // which a function with a result cannot do.
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("window not exposed");
        return w;
    }

    // Logs in with the demo administrator's PIN and waits for home.
    bool ana_ekrana_gir(KasiyerPenceresi& w, const QString& pin = QStringLiteral("4321"))
    {
        pin_gir(w.kilit, pin);
        // Keeps the event loop running while it waits, up to five seconds, and returns false if
        // home has not come by then. The callers wrap it in QVERIFY, which makes the timeout a
        // failure of their own test.
        return QTest::qWaitFor([&] { return w.ekranlar->currentWidget() == w.ana; }, 5000);
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // Both hooks have to be in place before a test changes the language: a real restart would
        // start a second copy of the test program, and a real exit would end this one in the
        // middle of its run.
        ceviri::yeniden_baslaticiyi_degistir([this](const QString& program, const QStringList& argumanlar) {
            yeniden_baslatmalar_ << (QStringList{program} + argumanlar).join(QLatin1Char(' '));
        });
        dil_secici::cikisi_degistir([this] { ++cikislar_; });
        // The exit comes after this delay and not within the tap on save, which is why the
        // language test waits for cikislar_ with QTRY_COMPARE.
        dil_secici::gecikmeyi_ayarla(20);
    }

    void init()
    {
        // Removes the stored warehouse and lock time of the test before. Several tests depend on
        // that: they expect no stored warehouse after a refused login, or the default lock time of
        // five minutes.
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        yeniden_baslatmalar_.clear();
        cikislar_ = 0;
        // The last argument is the PIN that ana_ekrana_gir() types by default, so the two have to
        // stay the same.
        QVERIFY(sunucu_->sifirla(true, QStringLiteral("1234"), QStringLiteral("4321")));
        // Three more businesses, each with a cashier: a company without warehouses, a
        // company with two, and no company at all.
        ref_ = sunucu_->tohum(QJsonObject{
            {"kiracilar", QJsonArray{QJsonObject{{"ref", "t_depisiz"}, {"ad", "Depisiz İşletme"}},
                                     QJsonObject{{"ref", "t_iki"}, {"ad", "Kuzey İşletme"}},
                                     QJsonObject{{"ref", "t_bos"}, {"ad", "Boş İşletme"}}}},
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s_depisiz"}, {"tenant_id", QJsonObject{{"ref", "t_depisiz"}}},
                                                 {"unvan", "Depisiz Ticaret"}, {"ana_para_birimi", "TRY"}},
                                     QJsonObject{{"ref", "s_iki"}, {"tenant_id", QJsonObject{{"ref", "t_iki"}}},
                                                 {"unvan", "Kuzey Sebze Ltd."}, {"ana_para_birimi", "TRY"}}}},
            {"depolar", QJsonArray{QJsonObject{{"ref", "d_k1"}, {"company_id", QJsonObject{{"ref", "s_iki"}}}, {"kod", "K1"}, {"ad", "Kuzey hal"}},
                                   QJsonObject{{"ref", "d_k2"}, {"company_id", QJsonObject{{"ref", "s_iki"}}}, {"kod", "K2"},
                                               {"ad", "Kuzey soğuk hava"}}}},
            {"kullanicilar", QJsonArray{QJsonObject{{"tenant_id", QJsonObject{{"ref", "t_depisiz"}}}, {"kullanici_adi", "depisiz"},
                                                    {"ad_soyad", "Depisiz Kasiyer"}, {"sifre", "1111"}, {"pin", "1357"}},
                                        QJsonObject{{"tenant_id", QJsonObject{{"ref", "t_iki"}}}, {"kullanici_adi", "kuzey"},
                                                    {"ad_soyad", "Kuzey Kasiyer"}, {"sifre", "2222"}, {"pin", "8642"}},
                                        QJsonObject{{"tenant_id", QJsonObject{{"ref", "t_bos"}}}, {"kullanici_adi", "sirketsiz"},
                                                    {"ad_soyad", "Şirketsiz Kasiyer"}, {"sifre", "3333"}, {"pin", "2468"}}}},
        });
        // K2 hangs on a company, which hangs on a business, so its id is there only if that chain
        // was created. On failure the server's last error is printed.
        QVERIFY2(ref_.contains("d_k2"), qPrintable(sunucu_->son_hata()));
        // Has to come after the reset and the seed, so that the tests can compare request counts
        // with exact numbers such as 0 or 1.
        QVERIFY(sunucu_->istekleri_temizle());
    }

    void cleanup()
    {
        // An answer left in the queue means that a dialog the test expected never opened, so the
        // test fails here even if its own checks passed. The failed check returns at once; init()
        // then empties the queue before the next test.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        // Faults live in the server process and outlast the test that added them: the 500 for the
        // periods or the 503 for the version would otherwise still be set when the test ends.
        sunucu_->arizalari_temizle();
        // A test that failed halfway may leave a dialog open, and it would lie over the window of
        // the next test.
        for (QDialog* d : acik_diyaloglar())
            d->reject();
    }

    // ---- Login and set-up ----

    // The window calls itself what the till calls itself, not the cash box of the accounts.
    void pencere_basligi_kasanin_adi_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("baslik");
        // The tag of each row is its language code, so a failure names the language at once. Some
        // languages share the same title, and the expected text therefore cannot tell them apart.
        QTest::newRow("tr") << "tr" << "Tarvelo — Kasa";
        QTest::newRow("en") << "en" << "Tarvelo — Till";
        QTest::newRow("bs") << "bs" << "Tarvelo — Kasa";
        QTest::newRow("sr") << "sr" << "Tarvelo — Каса";
        QTest::newRow("pl") << "pl" << "Tarvelo — Kasa";
        QTest::newRow("de") << "de" << "Tarvelo — Kasse";
        QTest::newRow("ar") << "ar" << "Tarvelo — نقطة البيع";
    }
    void pencere_basligi_kasanin_adi()
    {
        QFETCH(QString, dil);
        QFETCH(QString, baslik);
        // The switch comes before the window is built, because the title is read from a fresh
        // window and not from one that was open during the change.
        test_destek::dile_gec(dil);
        ApiClient api(sunucu_->adres());
        // The window is a temporary that is gone at the end of this statement; the title is kept
        // as a copy of its own.
        const QString gorulen = pencere(api)->windowTitle();
        // Turkish comes back before the comparison. A failed QCOMPARE leaves the function, and the
        // tests that follow compare Turkish texts.
        test_destek::dile_gec(QStringLiteral("tr"));
        QCOMPARE(gorulen, baslik);
    }

    void pin_girisi_ana_ekrana_goturur()
    {
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        QCOMPARE(w->windowTitle(), QStringLiteral("Tarvelo — Kasa"));
        QVERIFY(w->isFullScreen());
        // This size is that of the screen the test normally runs on. The run on the larger virtual
        // screen calls just ekran_goruntuleri(), which compares with the real screen geometry
        // instead.
        QCOMPARE(w->geometry(), QRect(0, 0, 1024, 768));
        QCOMPARE(w->ekranlar->currentWidget(), w->kilit);
        QCOMPARE(w->ekranlar->indexOf(w->kilit), 0);
        QCOMPARE(w->ekranlar->indexOf(w->ana), 1);
        QCOMPARE(w->kilit->tuslar->tus(QStringLiteral("4"))->size(), QSize(100, 100));
        QCOMPARE(QApplication::focusWidget(), w->kilit);
        // The idle timer belongs to the time after login: while the lock screen is up there is
        // nothing left to lock.
        QVERIFY(!w->_bos_sayac->isActive());

        pin_gir(w->kilit, QStringLiteral("4321"));
        QTRY_COMPARE(w->ekranlar->currentWidget(), w->ana);
        // Exactly one request for four taps: the digits are gathered on the lock screen and sent
        // together.
        QCOMPARE(istek_sayisi("POST", "/oturum/pin-giris"), 1);
        QCOMPARE(w->ana->karsilama->text(), QStringLiteral("Hoş geldin, Demo Yönetici"));
        QCOMPARE(w->ana->durum_kasiyer->text(), QStringLiteral("Kasiyer: Demo Yönetici"));
        QCOMPARE(w->ana->durum_depo->text(), QStringLiteral("Depo: ANA — Ana depo"));
        QCOMPARE(w->ana->durum_donem->text(), QStringLiteral("Dönem: %1").arg(QDate::currentDate().year()));
        // The connection state may arrive later than the home screen itself, so it is waited for,
        // while the texts above have to be right as soon as home is shown.
        QTRY_COMPARE(w->ana->durum_baglanti->text(), QStringLiteral("● Sunucu bağlı"));
        // The one warehouse was taken and stored without a question.
        const QJsonObject depo = api.aktif_depo.al().value_or(QJsonObject());
        QCOMPARE(depo.value("kod").toString(), QStringLiteral("ANA"));
        QString ana_id;
        // Looks the id up by the code "ANA", because the demo data brings its own ids, and these
        // are not in ref_.
        for (const QJsonValue& v : api.depolar(api.aktif_sirket_id()))
            if (v.toObject().value("kod").toString() == u"ANA")
                ana_id = v.toObject().value("id").toString();
        // Guards the next comparison: without it a missing warehouse would show up as a confusing
        // mismatch with an empty id.
        QVERIFY(!ana_id.isEmpty());
        QCOMPARE(KasiyerAyarlari().depo_id(), std::optional<QString>(ana_id));
        QCOMPARE(KasiyerAyarlari().depo_adi(), QStringLiteral("ANA — Ana depo"));
        QCOMPARE(api.aktif_sirket.al().value_or(QJsonObject()).value("unvan").toString(),
                 QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."));
        QVERIFY(!api.aktif_donem_id.al().isEmpty());
        // Home runs the idle timer for the default five minutes.
        QVERIFY(w->_bos_sayac->isActive());
        QCOMPARE(w->_bos_sayac->interval(), 5 * 60000);
        // "Yeni satış" opens a cleared sale screen, the third of the stack; its back button
        // returns home without a question while no line has a batch.
        dokun(w->ana->yeni_satis);
        QCOMPARE(w->ekranlar->currentWidget(), w->satis);
        QCOMPARE(w->ekranlar->indexOf(w->satis), 2);
        // A cleared sale has one line, the empty one waiting for input, and not zero.
        QCOMPARE(w->satis->_satirlar.size(), 1);
        QVERIFY(w->_bos_sayac->isActive());
        dokun(w->satis->geri_dugmesi);
        QCOMPARE(w->ekranlar->currentWidget(), w->ana);
    }

    void sirket_yok_girisi_bitirir()
    {
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        // The answer has to be queued before the PIN is typed. The message box is modal and holds
        // up the login until somebody closes it.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        pin_gir(w->kilit, QStringLiteral("2468"));
        QTRY_COMPARE(istek_sayisi("POST", "/oturum/cikis"), 1);
        // Each message box adds two entries to the list, its title and then its text, so this
        // comparison also proves that exactly one box appeared.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Şirket bulunamadı", "Bu kullanıcıya tanımlı şirket yok. Yöneticinize başvurun."}));
        QCOMPARE(w->ekranlar->currentWidget(), w->kilit);
        // Token and user are both gone, so the refused login leaves nothing that a later request
        // could use.
        QVERIFY(api.jeton.al().isEmpty());
        QVERIFY(!api.kullanici.al());
        // The user had none, so the server's list was asked.
        QCOMPARE(istek_sayisi("GET", "/tanimlar/sirketler"), 1);
    }

    void depo_yok_girisi_bitirir()
    {
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        pin_gir(w->kilit, QStringLiteral("1357"));
        QTRY_COMPARE(istek_sayisi("POST", "/oturum/cikis"), 1);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Depo yok", "Bu şirkette tanımlı depo kalmamış; kasiyer terminali depo olmadan çalışamaz.\n\n"
                                          "Ana programdan Tanımlar > Depo kartları bölümüne girip bir depo ekleyin, sonra bu "
                                          "ekranı yeniden açın."}));
        QCOMPARE(w->ekranlar->currentWidget(), w->kilit);
        // No live login stays behind the lock screen.
        QVERIFY(api.jeton.al().isEmpty());
        QVERIFY(!w->_bos_sayac->isActive());
        // A failed set-up must not store a warehouse, or the next login on this till would start
        // from a wrong choice.
        QVERIFY(!KasiyerAyarlari().depo_id());
        // The logout still carried the token it ended.
        QVERIFY(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/oturum/cikis"))
                    .first()
                    .toObject()
                    .value("basliklar")
                    .toObject()
                    .value("yetkili")
                    .toBool());
    }

    // Three logins of the same cashier in one window: a cancelled choice, a saved choice, and one
    // that needs no choice. The order matters, since each step starts from the settings and the
    // request count the one before left behind.
    void iki_depo_ayar_penceresiyle_secilir()
    {
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        // 1. "Vazgeç" in the settings window ends the login.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QString depolar;
        // Runs with the dialog that is open. Returning false says that this dialog is not the one
        // meant, and true that it has been dealt with. The cast therefore comes first, before
        // anything is tapped.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<KasiyerAyarPenceresi*>(d);
            if (!p)
                return false;
            // The entries are joined with a bar after each one, so a single comparison checks
            // their number, order and text.
            for (int i = 0; i < p->depo_kutusu->count(); ++i)
                depolar += p->depo_kutusu->itemText(i) + QLatin1Char('|');
            dokun(p->vazgec_dugmesi);
            return true;
        });
        pin_gir(w->kilit, QStringLiteral("8642"));
        QTRY_COMPARE(istek_sayisi("POST", "/oturum/cikis"), 1);
        // Two dialogs opened, but the list holds the two texts of the message box alone: a dialog
        // handled by a function of the test's own adds nothing to it.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Depo seçilmedi", "Bu kasanın hangi depoda çalıştığı henüz seçilmemiş. Şimdi seçelim; bir daha sorulmayacak."}));
        QCOMPARE(depolar, QStringLiteral("K1 — Kuzey hal|K2 — Kuzey soğuk hava|"));
        QCOMPARE(w->ekranlar->currentWidget(), w->kilit);
        QVERIFY(api.jeton.al().isEmpty());
        QVERIFY(!KasiyerAyarlari().depo_id());

        // 2. A save by touch with the second warehouse reaches home with it.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<KasiyerAyarPenceresi*>(d);
            if (!p)
                return false;
            dokun(p->depo_kutusu);
            QAbstractItemView* liste = p->depo_kutusu->view();
            // The list of the combo box is a popup that opens a moment after the tap. A tap on a
            // row before it is visible would miss.
            if (!QTest::qWaitFor([&] { return liste->isVisible(); }, 2000))
                return false;
            // Row 1 is the second entry, K2. visualRect() gives coordinates inside the viewport,
            // so the tap has to go to the viewport and not to the list itself.
            dokun(liste->viewport(), liste->visualRect(p->depo_kutusu->model()->index(1, 0)).center());
            // While the popup is open it takes the input, and a tap meant for the save button
            // would just close it. The wait makes sure the next tap reaches the button.
            QTest::qWaitFor([&] { return !liste->isVisible(); }, 2000);
            dokun(p->kaydet_dugmesi);
            return true;
        });
        pin_gir(w->kilit, QStringLiteral("8642"));
        QTRY_COMPARE(w->ekranlar->currentWidget(), w->ana);
        QCOMPARE(w->ana->karsilama->text(), QStringLiteral("Hoş geldin, Kuzey Kasiyer"));
        QCOMPARE(w->ana->durum_depo->text(), QStringLiteral("Depo: K2 — Kuzey soğuk hava"));
        QCOMPARE(KasiyerAyarlari().depo_id(), std::optional<QString>(ref_.value("d_k2").toString()));
        QCOMPARE(api.aktif_depo.al().value_or(QJsonObject()).value("kod").toString(), QStringLiteral("K2"));
        QVERIFY(!api.jeton.al().isEmpty());
        QVERIFY(w->_bos_sayac->isActive());
        // Still one logout, the one of the cancelled first login: the second login was not ended
        // and opened again on its way to home.
        QCOMPARE(istek_sayisi("POST", "/oturum/cikis"), 1);

        // 3. The next login finds the stored warehouse and asks nothing.
        dokun(w->ana->kilit_dugmesi);
        QCOMPARE(w->ekranlar->currentWidget(), w->kilit);
        // No answer is queued this time. A question about the warehouse would keep the login from
        // reaching home, and the wait below would run out.
        pin_gir(w->kilit, QStringLiteral("8642"));
        QTRY_COMPARE(w->ekranlar->currentWidget(), w->ana);
        QCOMPARE(w->ana->durum_depo->text(), QStringLiteral("Depo: K2 — Kuzey soğuk hava"));
    }

    void silinen_depo_yerine_tek_kalan_alinir()
    {
        // An id that the server does not know, as after a deletion. The demo company has one
        // warehouse, so the login can replace the stored one without asking; both the id and the
        // name shown with it are rewritten.
        KasiyerAyarlari().depoyu_kaydet(QStringLiteral("silinmis-depo"), QStringLiteral("ESKİ — Eski depo"));
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        QVERIFY(ana_ekrana_gir(*w));
        QCOMPARE(w->ana->durum_depo->text(), QStringLiteral("Depo: ANA — Ana depo"));
        QCOMPARE(KasiyerAyarlari().depo_adi(), QStringLiteral("ANA — Ana depo"));
    }

    // The stored warehouse made inactive: the till never sells from it. The one active
    // warehouse left is taken without a question, and an inactive one is not offered in the
    // settings window.
    void pasif_depodan_satilmaz()
    {
        // Changing the warehouse needs a token of the business it belongs to, so the north
        // company's own user logs in here, apart from the login in the window.
        const QString jeton = sunucu_->giris(QStringLiteral("kuzey"), QStringLiteral("2222"));
        QCOMPARE(sunucu_->patch(QStringLiteral("/tanimlar/depolar/") + ref_.value("d_k2").toString(), QJsonObject{{"aktif", false}}, jeton).durum,
                 200);
        // Stores exactly the warehouse that was just made inactive. Its id is still known to the
        // server, so a check that the id exists would not be enough; the login has to look at the
        // active state.
        KasiyerAyarlari().depoyu_kaydet(ref_.value("d_k2").toString(), QStringLiteral("K2 — Kuzey soğuk hava"));
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        QVERIFY(ana_ekrana_gir(*w, QStringLiteral("8642")));
        QCOMPARE(w->ana->durum_depo->text(), QStringLiteral("Depo: K1 — Kuzey hal"));
        QCOMPARE(api.aktif_depo.al().value_or(QJsonObject()).value("kod").toString(), QStringLiteral("K1"));
        QCOMPARE(KasiyerAyarlari().depo_id(), std::optional<QString>(ref_.value("d_k1").toString()));
        QString depolar;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<KasiyerAyarPenceresi*>(d);
            if (!p)
                return false;
            for (int i = 0; i < p->depo_kutusu->count(); ++i)
                depolar += p->depo_kutusu->itemText(i) + QLatin1Char('|');
            dokun(p->vazgec_dugmesi);
            return true;
        });
        dokun(w->ana->ayar_dugmesi);
        // Waits until the queued function has accepted the settings window. Without this the list
        // of entries could still be empty when it is compared.
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(depolar, QStringLiteral("K1 — Kuzey hal|"));
    }

    // A task the cashier has no right to is not on the home screen: the customer movements
    // need "kasa" (their list and their writes are refused without it), sales "satis".
    void yetkisiz_is_kartlari_gizli()
    {
        // Adds to the data seeded in init() and does not replace it. The seed call returns an
        // empty object when it fails, hence the check before anything else.
        QVERIFY2(!sunucu_->tohum(QJsonObject{{"kullanicilar", QJsonArray{QJsonObject{{"ref", "satici"}, {"kullanici_adi", "satici"}, {"ad_soyad", "Yalnız Satış"},
                                                                                     {"sifre", "1111"}, {"pin", "9753"},
                                                                                     {"yetkiler", QJsonArray{"satis"}}}}}})
                      .isEmpty(),
                 qPrintable(sunucu_->son_hata()));
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        QVERIFY(ana_ekrana_gir(*w, QStringLiteral("9753")));
        // isVisibleTo() asks whether the card would show if home were shown, so the answer depends
        // on the card and not on what the stack displays at the moment.
        QVERIFY(w->ana->yeni_satis->isVisibleTo(w->ana));
        QVERIFY(w->ana->son_satislar->isVisibleTo(w->ana));
        QVERIFY(!w->ana->cari_hareket->isVisibleTo(w->ana));
        // The next cashier with every right sees all three again.
        dokun(w->ana->kilit_dugmesi);
        // The same window is used for the second login on purpose: the cards have to be set again
        // at each login, in both directions, and not once when home is built.
        QVERIFY(ana_ekrana_gir(*w));
        QVERIFY(w->ana->cari_hareket->isVisibleTo(w->ana));
    }

    void donem_baska_sirketten_kalmaz_data()
    {
        QTest::addColumn<bool>("baska_sirket");
        QTest::addColumn<QString>("donem");
        // In the first row the demo company's cashier logs in before the north company's, and the
        // period left over must go. In the second row both logins are of the north company, and
        // the period read the first time may stay although the second reading fails.
        QTest::newRow("baska sirket temizlenir") << true << "Dönem: —";
        QTest::newRow("ayni sirket kalir") << false << QStringLiteral("Dönem: %1").arg(QDate::currentDate().year());
    }
    void donem_baska_sirketten_kalmaz()
    {
        QFETCH(bool, baska_sirket);
        QFETCH(QString, donem);
        // The north company has two warehouses. Without a stored one its login would open the
        // settings window, and this test has queued no answer for that.
        KasiyerAyarlari().depoyu_kaydet(ref_.value("d_k1").toString(), QStringLiteral("K1 — Kuzey hal"));
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        // First a login with a period: the demo company's, or the same company's.
        QVERIFY(ana_ekrana_gir(*w, baska_sirket ? QStringLiteral("4321") : QStringLiteral("8642")));
        QVERIFY(!api.aktif_donem_id.al().isEmpty());
        dokun(w->ana->kilit_dugmesi);
        // The demo login stored its own one warehouse: this till stands in the north again.
        KasiyerAyarlari().depoyu_kaydet(ref_.value("d_k1").toString(), QStringLiteral("K1 — Kuzey hal"));
        // Then the north company's cashier while its periods cannot be read.
        QVERIFY(!sunucu_->ariza_ekle({{"yol", "/tanimlar/donemler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}}).isEmpty());
        // The failed reading of the periods does not stop the login: home still opens, with an old
        // period or none.
        QVERIFY(ana_ekrana_gir(*w, QStringLiteral("8642")));
        QCOMPARE(w->ana->durum_donem->text(), donem);
        // The flag is also the expected result: after a change of company the id has to be empty,
        // and with the same company it has to remain.
        QCOMPARE(api.aktif_donem_id.al().isEmpty(), baska_sirket);
        QCOMPARE(api.aktif_sirket_id(), ref_.value("s_iki").toString());
    }

    // ---- Idle lock ----

    void bos_kilit_sayaci()
    {
        KasiyerAyarlari().kilit_dakika_yaz(1);
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        // The lock screen starts nothing, whatever happens on it.
        QTest::mouseMove(w->windowHandle(), QPoint(20, 20));
        dokun(w->kilit->tuslar->tus(QStringLiteral("1")));
        dokun(w->kilit->tuslar->tus(QStringLiteral("C")));
        QVERIFY(!w->_bos_sayac->isActive());

        QVERIFY(ana_ekrana_gir(*w));
        QVERIFY(w->_bos_sayac->isActive());
        QVERIFY(w->_bos_sayac->isSingleShot());
        // Qt's default coarse timer may be off by up to five percent, which is three seconds in a
        // minute. That would be too much for the checks of the remaining time below.
        QCOMPARE(w->_bos_sayac->timerType(), Qt::PreciseTimer);
        QCOMPARE(w->_bos_sayac->interval(), 60000);
        // Without input the minute runs down.
        QTest::qWait(100);
        const int once = w->_bos_sayac->remainingTime();
        QTest::qWait(400);
        // qWait() lasts at least 400 ms, so a running timer has lost about that much. The check
        // asks for 300 and so leaves 100 ms for rounding; a timer restarted without input would
        // fail it.
        QVERIFY2(w->_bos_sayac->remainingTime() <= once - 300, qPrintable(QString::number(w->_bos_sayac->remainingTime())));
        // A single mouse move restarts the full minute.
        QTest::mouseMove(w->windowHandle(), QPoint(300, 300));
        // Restarted, the timer stands close to 60000 ms. The check leaves 300 ms for a slow
        // machine, while the timer before the move had already run for about half a second.
        QVERIFY2(w->_bos_sayac->remainingTime() > 59700, qPrintable(QString::number(w->_bos_sayac->remainingTime())));
        // A changed setting applies at the next activity.
        KasiyerAyarlari().kilit_dakika_yaz(3);
        // The pointer goes to a new place each time, since a move to where it already is may not
        // count as a movement.
        QTest::mouseMove(w->windowHandle(), QPoint(310, 300));
        QCOMPARE(w->_bos_sayac->interval(), 3 * 60000);
        // Off: nothing runs; the lock button still locks.
        KasiyerAyarlari().kilit_dakika_yaz(0);
        QTest::mouseMove(w->windowHandle(), QPoint(320, 300));
        // Zero minutes means no idle lock. The move does not just leave the timer alone, it stops
        // the one that was running with three minutes.
        QVERIFY(!w->_bos_sayac->isActive());
        dokun(w->ana->kilit_dugmesi);
        QCOMPARE(w->ekranlar->currentWidget(), w->kilit);
        QVERIFY(api.jeton.al().isEmpty());
        QCOMPARE(istek_sayisi("POST", "/oturum/cikis"), 1);
        KasiyerAyarlari().kilit_dakika_yaz(1);
        QTest::mouseMove(w->windowHandle(), QPoint(30, 30));
        // The lock time is set to one minute again, so the timer stays off because of the lock
        // screen and not because of the setting.
        QVERIFY(!w->_bos_sayac->isActive());
    }

    void bos_sure_acik_diyaloglari_kapatir()
    {
        KasiyerAyarlari().kilit_dakika_yaz(1);
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        QVERIFY(ana_ekrana_gir(*w));
        QSignalSpy kilitleniyor(w.get(), &KasiyerPenceresi::kilitleniyor);
        bool jeton_varken = false;
        // Notes whether the token still exists at the moment of the signal. Looking after the test
        // has run would be too late, as the logout has emptied it by then.
        connect(w.get(), &KasiyerPenceresi::kilitleniyor, this, [&] { jeton_varken = !api.jeton.al().isEmpty(); });
        // A number pad, and over it a question; the idle time runs out under both.
        int acik_sayisi = 0;
        bool tetiklendi = false;
        // The outer optional tells whether the pad has returned at all, the inner one holds its
        // value. Cancelled therefore reads as a set outer value with an empty inner one.
        std::optional<std::optional<QString>> tus_sonucu;
        std::optional<QMessageBox::StandardButton> soru_sonucu;
        // The pad blocks its caller until it is closed. Started from a zero timer it opens inside
        // the event loop of the wait below, and the test can go on to queue its answers.
        QTimer::singleShot(0, w.get(), [&] { tus_sonucu = SayiGirisPenceresi::al(QStringLiteral("Miktar"), {}, false, {}, w.get()); });
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* s = qobject_cast<SayiGirisPenceresi*>(d);
            if (!s)
                return false;
            dokun(s->tus_takimi->tus(QStringLiteral("7")));
            // The question blocks as well, so it too starts from a timer: the function returns
            // first, and the question then opens inside the event loop of the pad.
            QTimer::singleShot(0, w.get(), [&] {
                soru_sonucu = QMessageBox::question(w.get(), QStringLiteral("Satışı sil"), QStringLiteral("Silinsin mi?"),
                                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            });
            return true;
        });
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            if (!qobject_cast<QMessageBox*>(d))
                return false;
            acik_sayisi = int(acik_diyaloglar().size());
            // The timer's own expiry, as when a minute has passed.
            tetiklendi = QMetaObject::invokeMethod(w->_bos_sayac, "timeout");
            return true;
        });
        // The dialogs are nested, so the question has to return before the pad can. Waiting for
        // both proves that neither event loop stays behind.
        QTRY_VERIFY(soru_sonucu.has_value() && tus_sonucu.has_value());
        QVERIFY(tetiklendi);
        QCOMPARE(acik_sayisi, 2);
        QCOMPARE(*soru_sonucu, QMessageBox::No);   // a question counts as No
        QCOMPARE(*tus_sonucu, std::optional<QString>());   // the pad as cancelled
        QVERIFY(acik_diyaloglar().isEmpty());
        QCOMPARE(w->ekranlar->currentWidget(), w->kilit);
        QVERIFY(api.jeton.al().isEmpty());
        QCOMPARE(istek_sayisi("POST", "/oturum/cikis"), 1);
        // One signal although two dialogs had to be closed on the way: closing them must not start
        // the lock a second time.
        QCOMPARE(kilitleniyor.size(), 1);
        QVERIFY(jeton_varken);   // the hook runs before the logout
        QVERIFY(!w->_bos_sayac->isActive());
    }

    void uzun_bos_sure_data()
    {
        QTest::addColumn<int>("dakika");
        QTest::newRow("5") << 5;
        // Exactly 86,400,000 ms, the edge between one lap of a day and a second one.
        QTest::newRow("1440 bir gun") << 1440;
        // Gives 2,147,460,000 ms, just below 2,147,483,647, the largest number a 32-bit int holds.
        QTest::newRow("35791") << 35791;
        // Gives 2,400,000,000 ms, too much for a signed 32-bit int; it would turn negative if it
        // were calculated in one.
        QTest::newRow("40000") << 40000;
        // Gives 4,294,980,000 ms, which is 12,704 more than 2 to the power of 32. Calculated in 32
        // bits it would come out as under 13 seconds.
        QTest::newRow("71583") << 71583;
    }
    void uzun_bos_sure()
    {
        // Hand-edited huge minutes: the timer runs (never negative, never seconds) and the
        // whole time passes in laps of at most a day before the lock.
        QFETCH(int, dakika);
        // Writes the raw value under the setting's key, as an edit of the stored settings by hand
        // would, without passing through kilit_dakika_yaz().
        yerel_ayarlar::yaz(KASIYER_ALANI, QString::fromLatin1(anahtar::KILIT_DAKIKA), dakika);
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        QVERIFY(ana_ekrana_gir(*w));
        qint64 toplam = 0;
        int tur = 0;
        // The bound of 100 laps ends the loop if the lock never comes. The longest row needs 50
        // laps of a day, so it does not get near it.
        while (w->ekranlar->currentWidget() == w->ana && tur < 100) {
            QVERIFY(w->_bos_sayac->isActive());
            QVERIFY(w->_bos_sayac->interval() >= 60000);
            QVERIFY(w->_bos_sayac->interval() <= KasiyerPenceresi::EN_UZUN_TUR_MS);
            // Shows that each lap was really started anew: a timer that was just given a new
            // interval but not restarted would have less time left.
            QVERIFY(w->_bos_sayac->remainingTime() >= 59000);
            toplam += w->_bos_sayac->interval();
            ++tur;
            // Lets the lap expire at once instead of waiting for it. The window then either starts
            // the next lap or, when the whole time is used up, locks, which ends the loop.
            QVERIFY(QMetaObject::invokeMethod(w->_bos_sayac, "timeout"));
        }
        QCOMPARE(toplam, qint64(dakika) * 60000);
        // A division rounded up. With laps of a day, 40000 minutes make 27 full laps and one of
        // 1120 minutes, so 28. The product is formed in 64 bits, because 40000 * 60000 does not
        // fit into an int.
        QCOMPARE(tur, int((qint64(dakika) * 60000 + KasiyerPenceresi::EN_UZUN_TUR_MS - 1) / KasiyerPenceresi::EN_UZUN_TUR_MS));
        QCOMPARE(w->ekranlar->currentWidget(), w->kilit);
        QVERIFY(api.jeton.al().isEmpty());
    }

    // ---- Close guard ----

    void kapatma_sorusu_hayir()
    {
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        // From the lock screen: No keeps everything.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        dokun(w->kilit->cikis_dugmesi);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Kasa programını kapat", "Kasa programı kapatılsın mı? Satış yapılamaz hale gelir."}));
        QVERIFY(w->isVisible());
        QVERIFY(ana_ekrana_gir(*w));
        // From home: Escape does nothing, No keeps the login and the timer.
        QTest::keyClick(w->ana, Qt::Key_Escape);
        QCOMPARE(w->ekranlar->currentWidget(), w->ana);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        dokun(w->ana->cikis_dugmesi);
        QVERIFY(w->isVisible());
        QCOMPARE(w->ekranlar->currentWidget(), w->ana);
        QVERIFY(!api.jeton.al().isEmpty());
        QVERIFY(w->_bos_sayac->isActive());
        QCOMPARE(istek_sayisi("POST", "/oturum/cikis"), 0);
        // The default answer is No.
        QMessageBox::StandardButton varsayilan = QMessageBox::NoButton;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            // The box stores its default as a button object; standardButton() turns it back into
            // the Yes or No that can be compared.
            varsayilan = m->standardButton(m->defaultButton());
            m->reject();
            return true;
        });
        // Closes the window directly and not with the exit button, which shows that the question
        // belongs to the close itself and cannot be passed by another way of closing.
        w->close();
        QCOMPARE(varsayilan, QMessageBox::No);
        QVERIFY(w->isVisible());
    }

    void kapatma_evet_programi_bitirir()
    {
        // The start-up loop opens the terminal; a login, the exit button and Yes end it.
        calisma_modunu_ayarla(QStringLiteral("kasiyer"));
        // The start-up loop is not given the ApiClient of a test, so it has to find the server
        // through the saved address.
        adresi_kaydet(sunucu_->adres());
        baslangic_argumanlarini_ayarla({QStringLiteral("--kasiyer")});
        bool girildi = false;
        // The loop below does not return until the program ends, so the touches have to come from
        // a timer that runs inside it. It looks every 30 ms whether the terminal is there.
        QTimer gozcu;
        gozcu.setInterval(30);
        connect(&gozcu, &QTimer::timeout, this, [&] {
            KasiyerPenceresi* w = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* k = qobject_cast<KasiyerPenceresi*>(t); k && k->isVisible())
                    w = k;
            // Waits on while no terminal window is visible or a modal dialog lies over it, since a
            // tap would not reach the keys then.
            if (!w || QApplication::activeModalWidget())
                return;
            // Has to stop before the login: ana_ekrana_gir() runs the event loop while it waits,
            // and the next tick would enter this function again and type the PIN twice.
            gozcu.stop();
            girildi = ana_ekrana_gir(*w);
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
            dokun(w->ana->cikis_dugmesi);
        });
        gozcu.start();
        QCOMPARE(baslangic::dongu({QStringLiteral("--kasiyer")}, ceviri::kayitli_dil(), nullptr), 0);
        QVERIFY(girildi);
        // value(0) gives an empty text if no question appeared, so the test fails here with a
        // comparison and not with a read outside the list.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Kasa programını kapat"));
        QCOMPARE(istek_sayisi("POST", "/oturum/cikis"), 1);
        // The arguments are kept for the whole program, so they are taken back for the tests that
        // follow.
        baslangic_argumanlarini_ayarla({});
    }

    // ---- Update check ----

    void guncelleme_denetimi()
    {
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        QVERIFY(ana_ekrana_gir(*w));
        // No release offered: up to date.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The shared server was started without a release folder, so it has no newer version to
        // offer.
        dokun(w->ana->guncelleme_dugmesi);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Güncelleme denetle", QStringLiteral("Programınız güncel (sürüm %1).").arg(SURUM)}));
        // The server cannot be asked: its explanation.
        DiyalogCevaplayici::temizle();
        // The fault carries a text of its own in "detail", which has to appear word for word in
        // the message, after the till's own sentence.
        QVERIFY(!sunucu_->ariza_ekle({{"yol", "/surum"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503},
                                      {"detail", "Sürüm sunucusu bakımda."}})
                     .isEmpty());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(w->ana->guncelleme_dugmesi);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Güncelleme denetle", "Güncelleme sunucusuna ulaşılamadı:\nSürüm sunucusu bakımda."}));
        QCOMPARE(w->ekranlar->currentWidget(), w->ana);
    }

    void guncelleme_penceresi_sessiz_kapanir()
    {
        // A server with a newer release: the update window opens with the quiet close on,
        // and it is off again however the window ends.
        QTemporaryDir surumler;
        QFile kurulum(surumler.filePath(QStringLiteral("Tarvelo-Kurulum-99.0.0.exe")));
        QVERIFY(kurulum.open(QIODevice::WriteOnly));
        kurulum.write("kurulum");
        // Closed before the server starts, so that the file is completely on the disk when the
        // server looks into the folder.
        kurulum.close();
        // A second server for this test alone, since the release folder is given on its command
        // line. It has its own data, so it needs its own reset before the PIN works.
        test_destek::SunucuSureci s({QStringLiteral("--release-dir"), surumler.path()});
        QVERIFY2(s.basladi(), qPrintable(s.cikti()));
        QVERIFY(s.sifirla(true, QStringLiteral("1234"), QStringLiteral("4321")));
        ApiClient api(s.adres());
        auto w = pencere(api);
        QVERIFY(ana_ekrana_gir(*w));
        bool sessiz = false;
        QString surum;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* g = qobject_cast<GuncellemePenceresi*>(d);
            if (!g)
                return false;
            // Read while the update window is open, because the flag is off both before and after.
            // It is the same flag that lets the window close without a question after a language
            // change.
            sessiz = w->_dil_degisimi_kapanisi;
            surum = g->baslik()->text() + g->bilgi()->text();
            dokun(g->sonra_dugmesi());
            return true;
        });
        dokun(w->ana->guncelleme_dugmesi);
        QVERIFY(sessiz);
        QVERIFY2(surum.contains(QStringLiteral("99.0.0")), qPrintable(surum));
        QVERIFY(!w->_dil_degisimi_kapanisi);
        QVERIFY(w->isVisible());
    }

    // ---- Settings from home ----

    void ayarlar_kaydi_ana_ekrani_yeniler()
    {
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        QVERIFY(ana_ekrana_gir(*w));
        // The lock time set by touch applies at once. The settings window taps its field
        // once it runs; the number pad that opens gets the keys.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<KasiyerAyarPenceresi*>(d);
            if (!p)
                return false;
            // A tap on the lock time field opens the number pad and blocks until it is closed.
            // From a timer these taps run after this function has returned, which leaves the next
            // queued function free to serve the pad. The save button is tapped once the pad is
            // gone.
            QTimer::singleShot(0, p, [p] {
                dokun(p->kilit_kutusu);
                dokun(p->kaydet_dugmesi);
            });
            return true;
        });
        DiyalogCevaplayici::ozel([&](QDialog* s) {
            auto* pad = qobject_cast<SayiGirisPenceresi*>(s);
            if (!pad)
                return false;
            // C first removes the value the pad opened with, so that the two digits give 12 and
            // are not added to the old number.
            for (const QString& t : {QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("2")})
                dokun(pad->tus_takimi->tus(t));
            dokun(pad->tamam_dugmesi);
            return true;
        });
        dokun(w->ana->ayar_dugmesi);
        // No wait is needed: the settings window is modal, so the tap above returns after it was
        // saved and closed.
        QCOMPARE(KasiyerAyarlari().kilit_dakika(), 12);
        QCOMPARE(w->_bos_sayac->interval(), 12 * 60000);
        // A save that leaves the language alone must not restart the program.
        QVERIFY(yeniden_baslatmalar_.isEmpty());
        // Cancelled, nothing changes.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<KasiyerAyarPenceresi*>(d);
            if (!p)
                return false;
            dokun(p->vazgec_dugmesi);
            return true;
        });
        dokun(w->ana->ayar_dugmesi);
        QCOMPARE(KasiyerAyarlari().kilit_dakika(), 12);
    }

    void dil_degisikligi_bir_kez_yeniden_baslatir()
    {
        // Installs a small English dictionary with one entry for the test. The folder setting is
        // put back at the end.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("en"), QJsonObject{{"Kaydet", "Save"}}));
        // The saved language has to differ from the one chosen below, otherwise the save would
        // contain no change and no restart would follow.
        ceviri::dili_kaydet(QStringLiteral("tr"));
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        QVERIFY(ana_ekrana_gir(*w));
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<KasiyerAyarPenceresi*>(d);
            if (!p)
                return false;
            p->dil_kutusu->dili_sec(QStringLiteral("en"));
            dokun(p->kaydet_dugmesi);
            return true;
        });
        dokun(w->ana->ayar_dugmesi);
        // Unlike after the update window, the flag stays on here: the close that belongs to the
        // restart is still to come and has to find it set.
        QVERIFY(w->_dil_degisimi_kapanisi);
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("en"));
        QTRY_COMPARE(cikislar_, 1);
        // Checked after the exit was counted, when the whole sequence has run, so a second restart
        // asked for on the way would be seen.
        QCOMPARE(yeniden_baslatmalar_.size(), 1);
        // This start's own command line, nothing added.
        QCOMPARE(yeniden_baslatmalar_.first(),
                 (QStringList{QCoreApplication::applicationFilePath()} + QCoreApplication::arguments().mid(1)).join(QLatin1Char(' ')));
        // The close of the restart asks nothing and does not log out.
        w->close();
        // No answer was queued for this close. That the window is hidden right after it shows that
        // the close question was passed over.
        QVERIFY(!w->isVisible());
        QCOMPARE(istek_sayisi("POST", "/oturum/cikis"), 0);
        QVERIFY(acik_diyaloglar().isEmpty());
        ceviri::dili_kaydet(QStringLiteral("tr"));
        ceviri::sozluk_klasorunu_ayarla({});
    }

    // ---- Screenshots ----

    void ekran_goruntuleri()
    {
        ApiClient api(sunucu_->adres());
        auto w = pencere(api);
        // Compares with the real screen and not with fixed numbers, because this test runs on both
        // screen sizes.
        QCOMPARE(w->geometry(), QGuiApplication::primaryScreen()->geometry());
        QTest::qWait(200);
        QVERIFY(ekrani_kaydet(QStringLiteral("kasiyer_kilit")));
        QVERIFY(ana_ekrana_gir(*w));
        // Waits for the connection text so that the picture shows the connected state and looks
        // the same in each run.
        QTRY_COMPARE(w->ana->durum_baglanti->text(), QStringLiteral("● Sunucu bağlı"));
        QTest::qWait(200);
        QVERIFY(ekrani_kaydet(QStringLiteral("kasiyer_ana")));
        bool kaydedildi = false;
        bool sigdi = false;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<KasiyerAyarPenceresi*>(d);
            if (!p)
                return false;
            QTest::qWait(300);   // placed on the screen and painted
            kaydedildi = ekrani_kaydet(QStringLiteral("kasiyer_ayarlar"));
            // The lower edge of the settings window, frame included, must lie on the usable part
            // of the screen, or the buttons at its foot could be out of reach on a small till.
            sigdi = p->frameGeometry().bottom() <= QGuiApplication::primaryScreen()->availableGeometry().bottom();
            dokun(p->vazgec_dugmesi);
            return true;
        });
        dokun(w->ana->ayar_dugmesi);
        QVERIFY(kaydedildi);
        QVERIFY(sigdi);
    }

    void ekran_goruntuleri_xvfb()
    {
        // The same screenshots on a 1920 x 1080 virtual X screen: this test program again,
        // under xvfb-run, running only the screenshots.
        if (QGuiApplication::platformName() != u"offscreen")
            QSKIP("this is the run under the virtual screen");
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            QSKIP("xvfb-run is not installed");
        QProcess p;
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        // The inner run inherits the whole environment and differs in the platform alone, which is
        // replaced even if the outer run had set it.
        o.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p.setProcessEnvironment(o);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // -a lets xvfb-run pick a free display number, so that another virtual screen on the same
        // machine does not get in the way.
        p.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24"),
                                              QCoreApplication::applicationFilePath(), QStringLiteral("ekran_goruntuleri")});
        QVERIFY(p.waitForFinished(120000));
        const QString cikti = QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(cikti));
        // The exit code is not enough, because a Qt test that was skipped also ends with 0. The
        // line in the output proves that the screenshots were taken.
        QVERIFY2(cikti.contains(QStringLiteral("PASS   : KasiyerPenceresiTesti::ekran_goruntuleri()")), qPrintable(cikti));
        for (const char* ad : {"kasiyer_kilit", "kasiyer_ana", "kasiyer_ayarlar"}) {
            const QImage resim(test_destek::cikti_klasoru() + QLatin1Char('/') + QString::fromLatin1(ad)
                               + QStringLiteral("_xvfb_1920x1080.png"));
            // A picture that is missing or unreadable loads as an empty image of size 0 x 0, so
            // this one comparison covers that case as well as a wrong screen size.
            QCOMPARE(resim.size(), QSize(1920, 1080));
        }
    }
};

// The moc include below has to stay, because the Q_OBJECT class is declared in this .cpp and its
// generated code needs the full declaration.
KASIYER_TEST_MAIN(KasiyerPenceresiTesti)
#include "tst_kasiyer_penceresi.moc"
