// The start-up: the loop's passes over the windows it opens (first set-up, terminal choice,
// login against the stand-in server, main window, logout, cashier face), the set-up mark,
// the layout measurement, the stale-dictionary record, and the program started as a
// process: the cashier face full screen with QT_SCALE_FACTOR untouched, the first
// back-office start that stores a factor it cannot apply, and the restart's command line.

#include "api_client.h"
#include "baslangic.h"
#include "calisma_modu.h"
#include "ceviri.h"
#include "donma_bekcisi.h"
#include "gorunum_olcegi.h"
#include "hata_kaydi.h"
#include "kabuk/giris_penceresi.h"
#include "kabuk/ilk_kurulum.h"
#include "kabuk/main_window.h"
#include "kabuk/terminal_secimi.h"
#include "kasiyer/pencere.h"
#include "olcek.h"
#include "program_sureci.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "tek_kopya.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using program_sureci::Ev;
using program_sureci::Program;
using test_destek::DiyalogCevaplayici;

namespace {

// Settings key of the stored face, kept under ISTEMCI_ALANI. The tests use it to plant a bogus
// value and to read back what a run left behind.
const QString MOD = QString::fromLatin1(anahtar::KURULUM_MODU);

// Matches the visible text or the object name, so a caller can use whichever is stable; the first
// match wins. The tests hand the result straight to mouseClick() without a null check, so a
// renamed button has to be renamed in them too.
QPushButton* dugme(QWidget* w, const QString& metin_ya_da_ad)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == metin_ya_da_ad || b->objectName() == metin_ya_da_ad)
            return b;
    return nullptr;
}

// Asks for visibility as well as type, because a closed window can stay in the top-level list
// until it is deleted. Null means "not open yet", which the polling timer in the loop test relies
// on.
template <class Pencere> Pencere* acik()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<Pencere*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

// Cuts off as many characters as the prefix has, without checking that it is there; callers pass
// lines already filtered by satirlar(). Text that is not a JSON object gives an empty one, so a
// comparison on its fields fails instead of crashing.
QJsonObject json_satiri(const QString& satir, const QString& onek)
{
    return QJsonDocument::fromJson(satir.mid(onek.size()).toUtf8()).object();
}

} // namespace

// One server serves all tests, while settings, dialog answers and start arguments are reset before
// each of them. baslangic::dongu() blocks in its dialogs, so a test registers its answers and
// timers first, then calls it, and checks what they recorded once it has returned. The later tests
// run the real program through Program, where state is passed by environment and settings files
// and results come back as printed lines.
class BaslangicTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // Filled by the replacement restarter, one entry for each request: program and arguments
    // joined by blanks. The join loses the borders between arguments, so the exact command line is
    // checked in a process test instead.
    QStringList yeniden_baslatmalar_;

private slots:
    void initTestCase()
    {
        // Has to be running before sifirla(), which sets the data the tests log in to. The output
        // of the server is shown if it does not come up.
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // The first password is the one the login step later types for the user "yonetici".
        QVERIFY(sunucu_->sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        // Records the request instead of acting on it, so the test program goes on running. The
        // lambda holds `this` and stays installed for all tests, which is fine as the test object
        // lives through the whole run.
        ceviri::yeniden_baslaticiyi_degistir([this](const QString& program, const QStringList& argumanlar) {
            yeniden_baslatmalar_ << (QStringList{program} + argumanlar).join(QLatin1Char(' '));
        });
    }

    // Wipes what a test could inherit: a stored face would count as a finished set-up, answers
    // left by a test that stopped halfway would hit the wrong dialogs, and the start arguments are
    // set globally by some tests.
    void init()
    {
        yerel_ayarlar::fabrika_ayarlari();
        yeniden_baslatmalar_.clear();
        DiyalogCevaplayici::temizle();
        baslangic_argumanlarini_ayarla({});
    }

    void cleanup()
    {
        // An answer still waiting means that a dialog the test expected never appeared, which the
        // test body itself may not notice.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        // The folder goes back first, then the language is loaded. The other way round Turkish
        // would be looked up with the folder of the last test, a temporary one that is already
        // deleted.
        ceviri::sozluk_klasorunu_ayarla({});
        ceviri::yukle(QStringLiteral("tr"));
    }

    // Shows that the mark depends on the stored face being a known one, not just on the key being
    // there: nothing stored, a valid face, a settings reset, a factory reset and an unknown value
    // are tried in turn.
    void kurulum_isareti()
    {
        QVERIFY(!baslangic::kurulum_yapilmis_mi());
        calisma_modunu_ayarla(QStringLiteral("kasiyer"));
        QVERIFY(baslangic::kurulum_yapilmis_mi());
        // The settings reset keeps the stored face, so the computer stays set up.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, QString::fromLatin1(anahtar::DIL), QStringLiteral("en"));
        yerel_ayarlar::ayarlari_sifirla();
        QVERIFY(baslangic::kurulum_yapilmis_mi());
        // The language was stored just to be lost here: its absence proves that the reset ran, so
        // the surviving face is a real exception.
        QVERIFY(!yerel_ayarlar::var_mi(ISTEMCI_ALANI, QString::fromLatin1(anahtar::DIL)));
        // The factory reset makes the next start a first start.
        yerel_ayarlar::fabrika_ayarlari();
        QVERIFY(!baslangic::kurulum_yapilmis_mi());
        // A value nobody could have stored is no mark.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, MOD, QStringLiteral("x"));
        QVERIFY(!baslangic::kurulum_yapilmis_mi());
    }

    // Plays a whole session in one call of dongu(). The answers run inside its nested event loops
    // and capture locals by reference, which holds because dongu() returns before this function
    // ends. Each step adds its name to `gorulen`, so the final comparison checks the order as well
    // as the presence.
    void ilk_baslangictan_cikisa_kadar_dongu()
    {
        QStringList gorulen;
        // 1. First set-up: this server, the back office.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            // A dialog of another type is declined with false and stays open to the other answers;
            // true reports it as dealt with.
            auto* p = qobject_cast<IlkKurulumPenceresi*>(d);
            if (!p)
                return false;
            gorulen << QStringLiteral("ilk kurulum");
            // The language step, then the form: this server holds a business already.
            QTest::mouseClick(dugme(p, QStringLiteral("devam")), Qt::LeftButton);
            p->findChild<QLineEdit*>(QStringLiteral("sunucu_adresi"))->setText(sunucu_->adres());
            p->findChild<QCheckBox*>(QStringLiteral("var_olan_isletme"))->setChecked(true);
            QTest::mouseClick(dugme(p, QStringLiteral("onay")), Qt::LeftButton);
            return true;
        });
        // 2. Terminal choice: the back office.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<TerminalSecimPenceresi*>(d);
            if (!p)
                return false;
            gorulen << QStringLiteral("terminal");
            QTest::mouseClick(p->kart(QStringLiteral("ana")), Qt::LeftButton);
            return true;
        });
        // 3. Login as the demo administrator.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<GirisPenceresi*>(d);
            if (!p)
                return false;
            gorulen << QStringLiteral("giris");
            auto* kullanici = p->findChild<QComboBox*>(QStringLiteral("kullanici"));
            // Looks for the user in the item data, not in the text shown. A user missing from the
            // list gives index -1 and so an empty selection.
            kullanici->setCurrentIndex(kullanici->findData(QStringLiteral("yonetici")));
            p->findChild<QLineEdit*>(QStringLiteral("sifre"))->setText(QStringLiteral("1234"));
            // Log in, then start work in the company and warehouse offered.
            QTest::mouseClick(dugme(p, QStringLiteral("giris_dugmesi")), Qt::LeftButton);
            // The same button serves both steps. There is no wait in between, so the login has to
            // be complete by the time the first click returns.
            QTest::mouseClick(dugme(p, QStringLiteral("giris_dugmesi")), Qt::LeftButton);
            // Done on the connection that has just logged in and before the main window opens, so
            // that no tour gets in the way of the steps there.
            test_destek::turlari_gosterilmis_say(p->api);
            return true;
        });
        QString donma_metni;
        // The freeze question of the main window: No.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            donma_metni = m->windowTitle();
            // Ends the box with the code of the No button as its result, without needing to find
            // and click the button.
            m->done(QMessageBox::No);
            return true;
        });
        // The log-out question of the main window: Yes.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        // 4. After the logout the choice comes again; closing it ends the program.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            // Same dialog type as in step 2, told apart by the order of registration: the earlier
            // answer takes the first appearance, this one the appearance after the logout.
            if (!qobject_cast<TerminalSecimPenceresi*>(d))
                return false;
            gorulen << QStringLiteral("terminal, kapatildi");
            d->reject();
            return true;
        });

        DonmaBekcisi bekci;
        bool buyutulmus = false;
        QString sirket, depo;
        // The main window is no dialog, so no answer is called for it. This timer ticks inside the
        // event loop of dongu() and looks for the window every 20 ms.
        QTimer ana_pencere_gozcusu;
        ana_pencere_gozcusu.setInterval(20);
        connect(&ana_pencere_gozcusu, &QTimer::timeout, this, [&] {
            MainWindow* w = acik<MainWindow>();
            // A window that is open but not maximised yet is left for a later tick.
            if (!w || !w->isMaximized())
                return;
            // Stopped before anything else, as the steps below open message boxes whose event
            // loops would let the timer fire again and repeat them.
            ana_pencere_gozcusu.stop();
            gorulen << QStringLiteral("ana pencere");
            buyutulmus = true;
            // Read while the session is alive, since the checks run after the logout. Without an
            // active company the empty object gives an empty string, and the check fails instead
            // of crashing.
            sirket = w->api.aktif_sirket.al().value_or(QJsonObject()).value(QStringLiteral("unvan")).toString();
            depo = w->api.aktif_depo.al().value_or(QJsonObject()).value(QStringLiteral("kod")).toString();
            // The watchdog reaches the window that is open now: a long freeze is asked about.
            QJsonObject kayit{{QStringLiteral("ozet"), QStringLiteral("Arayüz 1300 ms yanıt vermedi.")},
                              {QStringLiteral("sure_ms"), 6000}};
            // Sends the watchdog's signal by hand, so nothing has to block for real. The answer
            // with No above closes the question and keeps its title.
            emit bekci.takildi(kayit);
            // `w` is copied because the local of the outer lambda is gone when the 50 ms are over.
            // As context object it also cancels the call if the window is deleted before. The
            // picture is taken before the click, which starts the logout.
            QTimer::singleShot(50, w, [&, w] {
                w->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/baslangic_ana_pencere.png"));
                QTest::mouseClick(w->sidebar->dugme(QStringLiteral("cikis")), Qt::LeftButton);
            });
        });
        // Started ahead of dongu(), which does not return until the session is over.
        ana_pencere_gozcusu.start();

        const int sonuc = baslangic::dongu({}, ceviri::etkin_dil(), &bekci);
        QCOMPARE(sonuc, 0);
        QCOMPARE(gorulen, (QStringList{"ilk kurulum", "terminal", "giris", "ana pencere", "terminal, kapatildi"}));
        QVERIFY(buyutulmus);
        QVERIFY(!sirket.isEmpty());
        QCOMPARE(depo, QStringLiteral("ANA"));
        QCOMPARE(donma_metni, QStringLiteral("Program bir an takıldı"));
        QCOMPARE(kayitli_mod(), QStringLiteral("ana"));
        QCOMPARE(kayitli_adres(), sunucu_->adres());
        // The first set-up left the language alone, so it still equals the one passed to dongu()
        // and no restart is asked for.
        QVERIFY(yeniden_baslatmalar_.isEmpty());
        // The logout reached the server.
        bool cikis = false;
        // Searches all recorded requests, so the check does not depend on what was sent before or
        // after the logout.
        for (const QJsonValue& v : sunucu_->istekler())
            cikis |= v.toObject().value(QStringLiteral("yol")).toString() == u"/oturum/cikis";
        QVERIFY(cikis);
    }

    // Each row closes the first dialog its start shows: without a stored face the first set-up,
    // with one the terminal choice, and with an argument that names the face the login.
    void kapanan_diyaloglar_programi_bitirir_data()
    {
        QTest::addColumn<bool>("kurulmus");
        QTest::addColumn<QString>("kapanan");
        QTest::newRow("ilk kurulum kapatildi") << false << "IlkKurulumPenceresi";
        QTest::newRow("terminal secimi kapatildi") << true << "TerminalSecimPenceresi";
        QTest::newRow("giris kapatildi") << true << "GirisPenceresi";
    }
    void kapanan_diyaloglar_programi_bitirir()
    {
        QFETCH(bool, kurulmus);
        QFETCH(QString, kapanan);
        if (kurulmus)
            calisma_modunu_ayarla(QStringLiteral("kasiyer"));
        // "-a" settles the face on the command line, which takes the loop past the terminal choice
        // and on to the login.
        const QStringList argumanlar = kapanan == u"GirisPenceresi" ? QStringList{QStringLiteral("-a")} : QStringList{};
        baslangic_argumanlarini_ayarla(argumanlar);
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            // Compared by class name because the type comes from the data row and cannot be a
            // template argument here.
            if (QString::fromLatin1(d->metaObject()->className()) != kapanan)
                return false;
            d->reject();
            return true;
        });
        QCOMPARE(baslangic::dongu(argumanlar, ceviri::etkin_dil(), nullptr), 0);
        // A closed choice stores nothing: the stored face keeps its former value.
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, MOD),
                 kurulmus ? std::optional<QString>("kasiyer") : std::optional<QString>());
    }

    // The argument beats the stored face for this one start and does not replace it: "ana" is
    // stored before and still there at the end.
    void kasiyer_yuzu_tam_ekran()
    {
        calisma_modunu_ayarla(QStringLiteral("ana"));
        const QStringList argumanlar{QStringLiteral("--kasiyer")};
        baslangic_argumanlarini_ayarla(argumanlar);
        QRect alan, geometri;
        bool tam_ekran = false;
        // The terminal asks before it closes.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        // Runs inside the event loop of dongu(). The values are copied out before close(), as the
        // window may no longer exist when the checks run.
        QTimer::singleShot(100, this, [&] {
            KasiyerPenceresi* k = acik<KasiyerPenceresi>();
            if (!k)
                return;
            tam_ekran = k->isFullScreen();
            geometri = k->geometry();
            alan = k->screen()->geometry();
            k->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/baslangic_kasiyer.png"));
            k->close();
        });
        QCOMPARE(baslangic::dongu(argumanlar, ceviri::etkin_dil(), nullptr), 0);
        QVERIFY(tam_ekran);
        // Compared with the full geometry of the screen, not the available one, so a window that
        // spares room for panels would fail.
        QCOMPARE(geometri, alan);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Kasa programını kapat"));
        QCOMPARE(kayitli_mod(), QStringLiteral("ana"));
    }

    // `dil` stands for the language this start has loaded, "tr". The answer stores "en" in the
    // middle of the set-up, and dongu() has to notice the difference and ask for exactly one
    // restart.
    void degisen_dil_programi_yeniden_baslatir()
    {
        // A language chosen in the first set-up differs from the one this start loaded.
        QTemporaryDir sozlukler;
        QFile en(sozlukler.filePath(QStringLiteral("en.json")));
        QVERIFY(en.open(QIODevice::WriteOnly));
        // The stamp equals the program's version, so the dictionary does not count as stale.
        en.write(R"({"_surum": "0.4.42", "Kaydet": "Save"})");
        // Closing writes the buffered text to disk; the dictionary could otherwise be read while
        // still empty.
        en.close();
        ceviri::sozluk_klasorunu_ayarla(sozlukler.path());
        const QString dil = ceviri::yukle(QStringLiteral("tr"));
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<IlkKurulumPenceresi*>(d);
            if (!p)
                return false;
            ceviri::dili_kaydet(QStringLiteral("en"));
            // The language is already stored, so the step is passed by calling the dialog's own
            // methods instead of clicking.
            p->_dil_adimini_gec();
            p->findChild<QLineEdit*>(QStringLiteral("sunucu_adresi"))->setText(sunucu_->adres());
            p->findChild<QCheckBox*>(QStringLiteral("var_olan_isletme"))->setChecked(true);
            p->onayla();
            return true;
        });
        // Handed to dongu() alone. The list set with baslangic_argumanlarini_ayarla() is still the
        // empty one from init(), and that is the one a restart uses.
        const QStringList argumanlar{QStringLiteral("-k"), gorunum_olcegi::BAYRAK};
        QCOMPARE(baslangic::dongu(argumanlar, dil, nullptr), 0);
        QCOMPARE(yeniden_baslatmalar_.size(), 1);
        // The restart keeps this start's arguments (the test program's own, here none).
        QVERIFY(yeniden_baslatmalar_.first().startsWith(QCoreApplication::applicationFilePath()));
    }

    // One page is the widest and another the tallest, so the result has to combine the maximum of
    // each direction: menu width + 1400 across, and 700 + 80 = 780 down, where the measurement
    // itself adds the 80.
    void yerlesim_olcusu()
    {
        // Declared before the window so that it is destroyed after it.
        ApiClient api(sunucu_->adres());
        test_destek::turlari_gosterilmis_say(api);
        MainWindow w(api);
        auto* genis = new QLabel(QStringLiteral("geniş sayfa"));
        genis->setMinimumSize(1400, 500);
        w.sayfalar->addWidget(genis);
        auto* uzun = new QLabel(QStringLiteral("uzun sayfa"));
        // Taller than every real page (the purchase editor needs some 575 px).
        uzun->setMinimumSize(600, 700);
        w.sayfalar->addWidget(uzun);
        baslangic::_yerlesimi_olc(w);
        const int menu = w.sidebar->sizeHint().width();
        QCOMPARE(gorunum_olcegi::olculen_yerlesim(), std::make_pair(menu + 1400, 700 + 80));

        // Without a page stack nothing is measured; without a menu only the pages count.
        yerel_ayarlar::fabrika_ayarlari();
        // Kept aside because the pointer is put back for the last case. The factory reset just
        // before removed the first measurement, so a key found now could come from the second call
        // alone.
        QStackedWidget* sayfalar = w.sayfalar;
        w.sayfalar = nullptr;
        baslangic::_yerlesimi_olc(w);
        QVERIFY(!yerel_ayarlar::var_mi(OLCEK_ALANI, QString::fromLatin1(anahtar::GORUNUM_OLCEGI_YERLESIM)));
        w.sayfalar = sayfalar;
        w.sidebar = nullptr;
        baslangic::_yerlesimi_olc(w);
        QCOMPARE(gorunum_olcegi::olculen_yerlesim(), std::make_pair(1400, 780));
    }

    // The first row guards against comparing versions as text: "0.4.9" sorts after "0.4.42" by
    // character, but 9 is less than 42 as a number, so it is the older one. Newer, equal and
    // missing stamps are all left unrecorded.
    void eski_sozluk_kaydi_data()
    {
        QTest::addColumn<QString>("damga");
        QTest::addColumn<bool>("kayit");
        QTest::newRow("0.4.9 eski") << "0.4.9" << true;
        QTest::newRow("0.5.0 yeni") << "0.5.0" << false;
        QTest::newRow("ayni") << "0.4.42" << false;
        QTest::newRow("damgasiz") << "" << false;
    }
    void eski_sozluk_kaydi()
    {
        QFETCH(QString, damga);
        QFETCH(bool, kayit);
        QTemporaryDir sozlukler;
        QFile de(sozlukler.filePath(QStringLiteral("de.json")));
        QVERIFY(de.open(QIODevice::WriteOnly));
        QJsonObject sozluk{{QStringLiteral("Kaydet"), QStringLiteral("Speichern")}};
        // An empty stamp leaves the key out altogether, which is the case of a dictionary that was
        // never stamped.
        if (!damga.isEmpty())
            sozluk.insert(QStringLiteral("_surum"), damga);
        de.write(QJsonDocument(sozluk).toJson());
        de.close();
        ceviri::sozluk_klasorunu_ayarla(sozlukler.path());
        QCOMPARE(ceviri::yukle(QStringLiteral("de")), QStringLiteral("de"));
        // Cleared after loading, so that whatever loading may have recorded is not counted as a
        // result of the check below.
        hata_kaydi::temizle();

        baslangic::dil_damgasini_denetle(ceviri::etkin_dil());
        const QList<QJsonObject> kayitlar = hata_kaydi::kayitlar();
        QCOMPARE(kayitlar.size(), kayit ? 1 : 0);
        if (kayit) {
            const QJsonObject k = kayitlar.first();
            QCOMPARE(k.value("tur").toString(), QStringLiteral("hata"));
            QCOMPARE(k.value("ozet").toString(), QStringLiteral("Dil dosyası programdan ESKİ: bazı yazılar Türkçe kalacak."));
            // The old stamp can be written out here because "0.4.9" is the one row that expects a
            // record.
            QCOMPARE(k.value("ayrinti").toString(), QStringLiteral("Sözlük damgası: 0.4.9 · Program: 0.4.42 · Dil: de"));
            QCOMPARE(k.value("ekran").toString(), QStringLiteral("Çeviri"));
            // It counts for the error button.
            QCOMPARE(hata_kaydi::bildirilmemis_sayisi(), 1);
        }
    }

    // ---- The program as a process ----

    void kasiyer_programi_tam_ekran_ve_olcege_dokunmaz_data()
    {
        QTest::addColumn<bool>("xvfb");
        QTest::newRow("offscreen") << false;
        QTest::newRow("xvfb") << true;
    }
    void kasiyer_programi_tam_ekran_ve_olcege_dokunmaz()
    {
        QFETCH(bool, xvfb);
        // Skips this data row alone; the offscreen row has run by then.
        if (xvfb && QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            QSKIP("xvfb-run is not installed");
        // Set up as a back office with a stored factor; started from a cashier shortcut.
        Ev ev(QStringLiteral("ana"));
        // A factor a back-office start could pick up. The cashier start must leave it aside and
        // keep the 1.25 from the environment.
        ev.ayar_yaz(QStringLiteral("Zerbonat/istemci"), QStringLiteral("gorunum_olcegi_olculen=0.900"));
        const QString png = test_destek::cikti_klasoru()
            + (xvfb ? QStringLiteral("/baslangic_kasiyer_xvfb.png") : QStringLiteral("/baslangic_kasiyer_programi.png"));
        // Removes the picture of an earlier run, so that finding the file at the end proves this
        // run wrote it.
        QFile::remove(png);
        // QT_SCALE_FACTOR survives because Program first removes the inherited value and then
        // applies these extra variables.
        Program p({QStringLiteral("--kasiyer")}, &ev,
                  {QStringLiteral("QT_SCALE_FACTOR=1.25"), QStringLiteral("TARVELO_TEST_GORUNTU=") + png}, xvfb);
        // 0 stands for a normal exit in time; a crash or a timeout gives -1, and then both output
        // channels are shown.
        QVERIFY2(p.bitmesini_bekle() == 0, qPrintable(p.hepsi()));
        const QStringList ortam = p.satirlar(QStringLiteral("[ortam] "));
        QCOMPARE(ortam.size(), 1);
        const QJsonObject o = json_satiri(ortam.first(), QStringLiteral("[ortam] "));
        QCOMPARE(o.value("olcek_carpani").toString(), QStringLiteral("1.25"));
        QCOMPARE(o.value("ekran").toString(), QStringLiteral("1880x1000"));
        QCOMPARE(o.value("surum").toString(), SURUM);
        QVERIFY(p.satirlar(QStringLiteral("[yeniden-baslat]")).isEmpty());

        const QStringList pencereler = p.satirlar(QStringLiteral("[pencere] "));
        QCOMPARE(pencereler.size(), 1);
        const QJsonObject w = json_satiri(pencereler.first(), QStringLiteral("[pencere] "));
        QCOMPARE(w.value("sinif").toString(), QStringLiteral("KasiyerPenceresi"));
        QVERIFY(w.value("tam_ekran").toBool());
        // 1880 x 1000 pixels at 1.25: the whole screen in logical pixels.
        QCOMPARE(QSize(w.value("genislik").toInt(), w.value("yukseklik").toInt()), QSize(1504, 800));
        QVERIFY(QFile::exists(png));
        // The measurement runs in the cashier face too; the stored face stays.
        QVERIFY(ev.ayar_oku(QStringLiteral("Zerbonat/istemci")).contains(QStringLiteral("gorunum_olcegi_olculen=")));
        QVERIFY(ev.ayar_oku(QStringLiteral("Tarvelo/istemci")).contains(QStringLiteral("kurulum_modu=ana")));
    }

    void ilk_arka_ofis_baslangici_yururluge_girmeyen_carpan_icin_yeniden_baslamaz()
    {
        // The automatic factor (at most 0.95) is below what Qt paints: it is stored, and
        // the start goes on at 1.0 instead of restarting into the same 1.0.
        Ev ev;
        const QString png = test_destek::cikti_klasoru() + QStringLiteral("/baslangic_olcek_sonrasi.png");
        Program ilk({QStringLiteral("--ana")}, &ev, {QStringLiteral("TARVELO_TEST_GORUNTU=") + png});
        // Waiting for the end also matters for the second start below: it uses the same home,
        // which the first process must have left.
        QCOMPARE(ilk.bitmesini_bekle(), 0);
        QVERIFY(ilk.satirlar(QStringLiteral("[yeniden-baslat]")).isEmpty());
        QCOMPARE(ilk.satirlar(QStringLiteral("[ortam] ")).size(), 1);
        // Repeatable on any machine because the screen is fixed at 1880 x 1000 by the file from
        // ekran_yapisi().
        QVERIFY(ev.ayar_oku(QStringLiteral("Zerbonat/istemci")).contains(QStringLiteral("gorunum_olcegi_olculen=0.908")));
        // The first set-up of this fresh home is what it shows.
        QCOMPARE(json_satiri(ilk.satirlar(QStringLiteral("[pencere] ")).value(0), QStringLiteral("[pencere] "))
                     .value("sinif")
                     .toString(),
                 QStringLiteral("IlkKurulumPenceresi"));

        // A later start finds the measurement and does not restart either.
        Program ikinci({QStringLiteral("--ana")}, &ev, {QStringLiteral("TARVELO_TEST_GORUNTU=") + png});
        QCOMPARE(ikinci.bitmesini_bekle(), 0);
        QVERIFY(ikinci.satirlar(QStringLiteral("[yeniden-baslat]")).isEmpty());
    }

    void yeniden_baslatma_qt_seceneklerini_korur()
    {
        // A language change restarts with the command line as given: -reverse and
        // -platform are Qt's own and gone from QCoreApplication::arguments() by then.
        Ev ev(QStringLiteral("ana"));
        // Given on the command line in addition to QT_QPA_PLATFORM and with the same value, so the
        // start works as usual while there is an option for Qt to take out of the list.
        const QString platform = QStringLiteral("offscreen:configfile=") + program_sureci::ekran_yapisi(1880, 1000);
        Program p({QStringLiteral("--ana"), QStringLiteral("-reverse"), QStringLiteral("-platform"), platform}, &ev,
                  {QStringLiteral("TARVELO_TEST_GORUNTU=") + test_destek::gecici_kok() + QStringLiteral("/r.png"),
                   QStringLiteral("TARVELO_TEST_DIL=en")});
        QCOMPARE(p.bitmesini_bekle(), 0);
        const QStringList komutlar = p.satirlar(QStringLiteral("[yeniden-baslat] "));
        QCOMPARE(komutlar.size(), 1);
        // 17 is the length of "[yeniden-baslat] " with its blank; the rest of the line is a JSON
        // array, which keeps the borders between arguments.
        const QJsonArray komut = QJsonDocument::fromJson(komutlar.first().mid(17).toUtf8()).array();
        // The program's path plus the four arguments given: anything dropped, doubled or added
        // shows here before the order is compared.
        QCOMPARE(komut.size(), 5);
        QCOMPARE(komut.at(0).toString(), QStringLiteral(TARVELO_PROGRAM_YOLU));
        QCOMPARE(komut.at(1).toString(), QStringLiteral("--ana"));
        QCOMPARE(komut.at(2).toString(), QStringLiteral("-reverse"));
        QCOMPARE(komut.at(3).toString(), QStringLiteral("-platform"));
        QCOMPARE(komut.at(4).toString(), platform);
    }

    // Unlike the earlier cashier test this home has no stored factor, so the start has to measure
    // for itself. It stores the same 0.908 as the back office on this screen size and still goes
    // on without a restart.
    void ilk_kasiyer_baslangici_yeniden_baslamaz()
    {
        Ev ev(QStringLiteral("kasiyer"));
        Program p({QStringLiteral("-k")}, &ev,
                  {QStringLiteral("TARVELO_TEST_GORUNTU=") + test_destek::gecici_kok() + QStringLiteral("/k.png")});
        QCOMPARE(p.bitmesini_bekle(), 0);
        QVERIFY(p.satirlar(QStringLiteral("[yeniden-baslat]")).isEmpty());
        QVERIFY(ev.ayar_oku(QStringLiteral("Zerbonat/istemci")).contains(QStringLiteral("gorunum_olcegi_olculen=0.908")));
    }
};

TARVELO_TEST_MAIN(BaslangicTesti)
#include "tst_baslangic.moc"
