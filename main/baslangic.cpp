/*
 * Brings the process from its raw arguments to an open window and keeps it going until the user is
 * done. main() follows a fixed order (scale, application object, single copy, logs, language,
 * look) and ends in dongu(). Each pass of dongu() builds a new ApiClient and goes through set-up
 * and terminal choice, then opens either the cashier window or the login and the main window; a
 * logout there starts the next pass. The hook objects switched on by environment variables watch
 * those windows from inside the same event loop and report through satir_yaz().
 */
#include "baslangic.h"

#include "api_client.h"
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
#include "platform.h"
#include "surum.h"
#include "tek_kopya.h"
#include "tema.h"
#include "uygulama.h"
#include "yerel_ayarlar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

namespace baslangic {

namespace baslangic_ic {

bool test_yaz()
{
    return qEnvironmentVariable("TARVELO_TEST_YAZ") == u"1";
}

// Flushes after each line: stdout is usually buffered when it goes to a pipe, and a reader waiting
// for a line would otherwise get it late.
void satir_yaz(const QString& satir)
{
    const QByteArray b = satir.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

// QJsonDocument holds only an array or an object, so any other kind of value goes through
// toObject() and comes out as {}. The compact form has no line breaks, which keeps one report on
// one line.
QString tek_satir_json(const QJsonValue& v)
{
    const QJsonDocument d = v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject());
    return QString::fromUtf8(d.toJson(QJsonDocument::Compact));
}

// "Bralvin.Tarvelo." and the face.
QString gorev_cubugu_kimligi(const QString& mod)
{
    return QStringLiteral("Bralvin.Tarvelo.") + (mod == u"kasiyer" ? QStringLiteral("Kasiyer") : QStringLiteral("Ana"));
}

// main() calls this once, and dongu() again after the terminal question, because the identity
// depends on calisma_modu() and the answer may change that.
void gorev_cubugu_kimligini_ayarla()
{
    try {
        platform::gorev_cubugu_kimligi_ayarla(gorev_cubugu_kimligi(calisma_modu()));
    } catch (...) {
        // The taskbar identity never stops a start.
    }
}

// Test hook: saves the screen, lists the top-level windows and closes them all once the
// first window has been visible for a moment.
class GoruntuKancasi : public QObject
{
public:
    GoruntuKancasi(QString yol, QObject* ebeveyn) : QObject(ebeveyn), yol_(std::move(yol))
    {
        zamanlayici_.setInterval(100);
        connect(&zamanlayici_, &QTimer::timeout, this, [this] { bak(); });
        zamanlayici_.start();
    }

private:
    void bak()
    {
        // isVisible() is true as soon as show() was called; isExposed() waits until the window
        // system really shows the native window. A widget without a native window has no handle
        // and does not count.
        bool gorunur = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed())
                gorunur = true;
        if (!gorunur) {
            // A tick without a window starts the count over, so the picture needs eight ticks in a
            // row: about 0.7 s after the first tick that saw a window.
            sayac_ = 0;
            return;
        }
        if (++sayac_ < 8)   // let the window settle (full screen, maximise, first paint)
            return;
        // Stopped before anything else, so the work below is done once. Closing a window may open
        // a question box with its own event loop, in which this timer would go on firing.
        zamanlayici_.stop();
        if (QScreen* e = QGuiApplication::primaryScreen())
            e->grabWindow(0).save(yol_, "PNG");
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            const QRect g = w->geometry();
            QJsonArray yazilar;
            for (const QLabel* e : w->findChildren<QLabel*>())
                if (e->isVisible() && !e->text().isEmpty())
                    yazilar.append(e->text());
            satir_yaz(QStringLiteral("[pencere] ") +
                      tek_satir_json(QJsonObject{{QStringLiteral("sinif"), QString::fromLatin1(w->metaObject()->className())},
                                                 {QStringLiteral("baslik"), w->windowTitle()},
                                                 {QStringLiteral("x"), g.x()},
                                                 {QStringLiteral("y"), g.y()},
                                                 {QStringLiteral("genislik"), g.width()},
                                                 {QStringLiteral("yukseklik"), g.height()},
                                                 {QStringLiteral("tam_ekran"), w->isFullScreen()},
                                                 {QStringLiteral("buyutulmus"), w->isMaximized()},
                                                 {QStringLiteral("sagdan_sola"), w->layoutDirection() == Qt::RightToLeft},
                                                 {QStringLiteral("yazilar"), yazilar}}));
        }
        satir_yaz(QStringLiteral("[goruntu] ") + yol_);
        // The language chooser's path: store the language, restart, end this copy. Only
        // while none is stored, so that the restarted copy (same environment) ends the chain.
        const QString dil = qEnvironmentVariable("TARVELO_TEST_DIL");
        if (!dil.isEmpty() && !ceviri::dil_secilmis_mi()) {
            ceviri::dili_kaydet(dil);
            ceviri::programi_yeniden_baslat();
        }
        // A window that asks before it closes (the cashier terminal; the back office with an
        // editor holding unsaved changes) is answered Yes, or Discard where it offers no Yes.
        auto* cevap = new QTimer(this);
        // Answers whichever message box is the active modal one at that tick, so several questions
        // in a row are dealt with one by one. A box with neither Yes nor Discard is left open.
        connect(cevap, &QTimer::timeout, this, [] {
            if (auto* soru = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* evet = soru->button(QMessageBox::Yes) ? soru->button(QMessageBox::Yes)
                                                                            : soru->button(QMessageBox::Discard)) {
                    QJsonArray dugmeler;
                    for (QAbstractButton* d : soru->buttons())
                        dugmeler.append(d->text());
                    // Text and buttons are read before the click, because the click ends the box
                    // and its owner may destroy it right away.
                    satir_yaz(QStringLiteral("[soru] ") +
                              tek_satir_json(QJsonObject{{QStringLiteral("metin"), soru->text()},
                                                         {QStringLiteral("dugmeler"), dugmeler}}));
                    evet->click();
                }
        });
        // Has to run before the closing loop below: close() does not return while a question box
        // waits for its answer, and only a timer already running can fire inside that box's event
        // loop.
        cevap->start(50);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
    }

    QString yol_;
    QTimer zamanlayici_;
    int sayac_ = 0;
};

// Benchmark hook: the first paint of a top-level window prints "[ilk-boyama]" and ends
// the start (every window closed).
class IlkBoyamaKancasi : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // Installed on the application, the filter sees the events of every object in the GUI
        // thread, so it leaves early on the cheap tests. Paints of child widgets are passed over
        // by isWindow().
        if (bitti_ || olay->type() != QEvent::Paint)
            return false;
        auto* w = qobject_cast<QWidget*>(nesne);
        if (!w || !w->isWindow())
            return false;
        // Set here and not in the delayed call, so that a second window painting in between does
        // not queue a second report.
        bitti_ = true;
        // The filter runs before the widget handles its paint event. A delay of 0 moves the report
        // to a later turn of the event loop, when that paint is over; returning false lets the
        // paint go on.
        QTimer::singleShot(0, this, [] {
            satir_yaz(QStringLiteral("[ilk-boyama]"));
            for (QWidget* p : QApplication::topLevelWidgets())
                if (p->isVisible())
                    p->close();
        });
        return false;
    }

private:
    bool bitti_ = false;
};

// Runs right after the application object exists and before main() can restart or report another
// copy, so the hooks cover those early exits too. The hook objects are children of the application
// and go with it.
void test_kancalarini_kur(QApplication& uygulama)
{
    if (qEnvironmentVariable("TARVELO_TEST_ILK_BOYAMA") == u"1")
        uygulama.installEventFilter(new IlkBoyamaKancasi(&uygulama));
    if (test_yaz()) {
        const bool gercekten = qEnvironmentVariable("TARVELO_TEST_YENIDEN_BASLAT") == u"1";
        // `gercekten` is captured by value because the function is kept and called long after this
        // one has returned.
        ceviri::yeniden_baslaticiyi_degistir([gercekten](const QString& program, const QStringList& argumanlar) {
            QJsonArray komut{program};
            for (const QString& a : argumanlar)
                komut.append(a);
            satir_yaz(QStringLiteral("[yeniden-baslat] ") + tek_satir_json(komut));
            if (gercekten)
                QProcess::startDetached(program, argumanlar, QDir::currentPath());
        });
    }
    const QString goruntu = qEnvironmentVariable("TARVELO_TEST_GORUNTU");
    if (!goruntu.isEmpty())
        new GoruntuKancasi(goruntu, &uygulama);
}

} // namespace baslangic_ic

using namespace baslangic_ic;

// A missing setting reads as empty text, and any text other than the two faces counts as not set
// up, so dongu() opens the first set-up again.
bool kurulum_yapilmis_mi()
{
    const QString m = yerel_ayarlar::metin(ISTEMCI_ALANI, QString::fromLatin1(anahtar::KURULUM_MODU)).value_or(QString());
    return m == u"ana" || m == u"kasiyer";
}

void pencereleri_one_getir()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() && !w->isMinimized())
            continue;
        // Only the minimised bit is cleared: a window that was maximised or full screen before it
        // was minimised comes back in that state.
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        w->show();
        w->raise();
        w->activateWindow();
    }
}

void pencereyi_ekrana_otur(QWidget* pencere)
{
#ifdef Q_OS_MACOS
    pencere->show();
    QPointer<QWidget> p(pencere);
    // The window is the timer's context object, so the call is dropped if the window is destroyed
    // within the 60 ms.
    QTimer::singleShot(60, pencere, [p] {
        if (!p)
            return;
        QScreen* ekran = p->screen() ? p->screen() : QGuiApplication::primaryScreen();
        if (!ekran)
            return;
        p->setGeometry(ekran->availableGeometry());
        olcek::ekrana_otur(p);
    });
#else
    pencere->showMaximized();
#endif
}

// Asks every page, hidden ones too, and takes the largest width and the largest height on their
// own, even from different pages. Pages of 900x600 and 700x720 beside a menu 200 wide are stored
// as 1100x800: 200 + 900 and 720 + 80. A window without pages stores nothing.
void _yerlesimi_olc(const MainWindow& pencere)
{
    try {
        if (!pencere.sayfalar)
            return;
        int en_genis = 0;
        int en_yuksek = 0;
        for (int i = 0; i < pencere.sayfalar->count(); ++i) {
            const QSize s = pencere.sayfalar->widget(i)->minimumSizeHint();
            en_genis = std::max(en_genis, s.width());
            en_yuksek = std::max(en_yuksek, s.height());
        }
        const int menu = pencere.sidebar ? pencere.sidebar->sizeHint().width() : 0;
        gorunum_olcegi::yerlesimi_kaydet(menu + en_genis, en_yuksek + 80);
    } catch (...) {
        // The measurement never stops the start.
    }
}

void dil_damgasini_denetle(const QString& dil)
{
    // The answer is the stamp of the outdated dictionary, which goes into the log text, or empty
    // when there is nothing to report.
    const QString damga = ceviri::sozluk_eski_mi(SURUM);
    if (damga.isEmpty())
        return;
    hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Dil dosyası programdan ESKİ: bazı yazılar Türkçe kalacak."),
                       QStringLiteral("Sözlük damgası: ") + damga + QStringLiteral(" · Program: ") + SURUM
                           + QStringLiteral(" · Dil: ") + dil,
                       QStringLiteral("Çeviri"));
}

int dongu(const QStringList& argumanlar, const QString& dil, DonmaBekcisi* bekci)
{
    for (;;) {
        // Declared first in the pass because the windows below take a reference to it: locals are
        // destroyed in reverse order, so each window is gone before its client. A new pass begins
        // with a new client.
        auto api = std::make_unique<ApiClient>();

        if (!kurulum_yapilmis_mi()) {
            IlkKurulumPenceresi ilk(*api);
            if (ilk.exec() != QDialog::Accepted)
                return 0;
        }
        // The first set-up changes the language without restarting.
        if (ceviri::kayitli_dil() != dil) {
            // Texts, locale and layout direction were set once in main() for `dil`, so another
            // language is taken up by a new process and not by another pass.
            ceviri::programi_yeniden_baslat();
            return 0;
        }
        if (secim_gerekli(argumanlar)) {
            if (!terminali_sor())
                return 0;
            gorev_cubugu_kimligini_ayarla();
        }

        // Read at this point and not kept from the start, since the set-up and the terminal
        // question above may have changed it. The cashier face has no login dialog here and no
        // further pass: the end of its event loop ends the program.
        if (calisma_modu() == u"kasiyer") {
            KasiyerPenceresi kasiyer(*api);
            kasiyer.show();
            return QApplication::exec();
        }

        {
            // The block destroys the login window before the main window is built.
            GirisPenceresi giris(*api);
            if (giris.exec() != QDialog::Accepted)
                return 0;
        }
        // Lives outside the block because the window that holds the answer is already destroyed
        // when it is tested.
        bool oturum_kapatildi = false;
        {
            MainWindow pencere(*api);
            // The watchdog outlives the window and serves each pass, so every new window is
            // connected again; the old connection went with the old window.
            if (bekci)
                QObject::connect(bekci, &DonmaBekcisi::takildi, &pencere, &MainWindow::donma_bildirimi);
            _yerlesimi_olc(pencere);
            pencereyi_ekrana_otur(&pencere);
            QApplication::exec();
            oturum_kapatildi = pencere.oturum_kapatildi;
        }
        // Only a logout leads to another pass and a new login. Closing the window in any other way
        // ends the program with 0.
        if (!oturum_kapatildi)
            return 0;
    }
}

int main(int argc, char** argv)
{
    // Copied before the application object is built, because QApplication takes the options it
    // knows out of argv.
    QStringList argumanlar;
    for (int i = 1; i < argc; ++i)
        argumanlar << QString::fromLocal8Bit(argv[i]);
    baslangic_argumanlarini_ayarla(argumanlar);
    // A restart gives up the guard first; if this copy still held it, the new one could take it
    // for a running program and stop at step 5.
    ceviri::yeniden_baslatma_oncesi(&nobeti_birak);
    ceviri::yukle();

    // 1. The display scale before the application object exists.
    const bool olcum_gerekli = gorunum_olcegi::basta_uygula(calisma_modu());

    // 2. The application.
    Uygulama uygulama(argc, argv);
    test_kancalarini_kur(uygulama);
    // Declared after `uygulama` and so destroyed before it: every return below gives up the guard
    // while the application object still exists. This includes the returns before nobeti_devral(),
    // so nobeti_birak() must cope with nothing being held.
    struct NobetiBirak {
        ~NobetiBirak() { nobeti_birak(); }
    } nobet_sonu;

    // 3. The available area, measured in both faces.
    const QRect alan = olcek::kullanilabilir_alan();
    const double yeni_carpan = gorunum_olcegi::olcup_kaydet(alan.width(), alan.height());

    // 4. The one restart of a computer's first measurement.
    if (olcum_gerekli && gorunum_olcegi::yeniden_baslatilmali(yeni_carpan, argumanlar)) {
        // The new copy gets BAYRAK as an argument, and the arguments are part of the decision
        // above, so it can tell that it is the restarted one.
        ceviri::programi_yeniden_baslat({gorunum_olcegi::BAYRAK});
        return 0;
    }

    // 5. One running copy per user.
    if (baska_kopya_var_mi()) {
        const QString baslik = C("Tarvelo zaten açık");
        const QString metin = C("Program bu bilgisayarda zaten çalışıyor. Açık olan pencere öne getirildi.");
        if (test_yaz())
            satir_yaz(QStringLiteral("[ileti] ") + baslik + QStringLiteral(": ") + metin);
        else
            QMessageBox::information(nullptr, baslik, metin);
        return 0;
    }

    // 6. The guard.
    Nobetci* nobetci = nobeti_devral();
    // The application is the context object, so a knock is no longer delivered once it is being
    // destroyed.
    QObject::connect(nobetci, &Nobetci::cagrildi, &uygulama, [] {
        if (test_yaz())
            satir_yaz(QStringLiteral("[cagrildi]"));
        pencereleri_one_getir();
    });

    // 7. Names.
    QApplication::setApplicationName(UYGULAMA_ADI);
    QApplication::setApplicationVersion(SURUM);
    QApplication::setOrganizationName(QStringLiteral("Tarvelo"));

    // 8. The taskbar identity (Windows).
    gorev_cubugu_kimligini_ayarla();

    // 9. The window icon.
    QApplication::setWindowIcon(tema::uygulama_ikonu());

    // 10. The error log's hooks.
    hata_kaydi::olcek_secimi_saglayicisi_ayarla(&gorunum_olcegi::secim);
    hata_kaydi::kur();

    // 11. The freeze watchdog, for the whole run.
    DonmaBekcisi* bekci = donma_bekcisi::kur(&uygulama);

    // 12. One environment line.
    satir_yaz(QStringLiteral("[ortam] ") + QString::fromUtf8(hata_kaydi::ortam_satiri(hata_kaydi::ortam())));

    // 13. The language of this start; a dictionary older than the program is only logged.
    const QString dil = ceviri::etkin_dil();
    // The same `dil` goes on to dongu(), which compares it with the stored language after the
    // set-up. The log's hooks from step 10 are in place by now.
    dil_damgasini_denetle(dil);

    // 14. Qt's locale, the layout direction and Qt's own texts follow the language.
    ceviri::qt_yerelini_uygula();
    QGuiApplication::setLayoutDirection(ceviri::sagdan_sola_mi() ? Qt::RightToLeft : Qt::LeftToRight);
    ceviri::qt_cevirisini_yukle(uygulama);

    // 15. One look for the whole application, before any window.
    tema::uygula(uygulama);

    // 16. The loop.
    return dongu(argumanlar, dil, bekci);
}

} // namespace baslangic
