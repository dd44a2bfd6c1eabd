// The terminal choice (when it is asked, the two cards, what a choice stores and what a
// closed dialog leaves) and the first set-up against an empty stand-in database: the
// language step, the order of the form's checks, the new business on the server, the
// existing-business path, the live language change with the next request's language, the
// sizing on a low screen, and the start-up loop around both (the next start goes straight to
// the login; a language change restarts once). Pictures in both directions.

#include "../baslangic/program_sureci.h"
#include "api_client.h"
#include "baslangic.h"
#include "calisma_modu.h"
#include "ceviri.h"
#include "dil_secici.h"
#include "ekran_denetimi.h"
#include "gercek_dil.h"
#include "metin_butunlugu.h"
#include "kabuk/giris_penceresi.h"
#include "kabuk/ilk_kurulum.h"
#include "kabuk/terminal_secimi.h"
#include "kasiyer/pencere.h"
#include "olcek.h"
#include "para_birimi.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTextDocumentFragment>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using test_destek::DiyalogCevaplayici;

namespace {

// The two key names under ISTEMCI_ALANI that the tests read back through yerel_ayarlar::metin.
// That call gives an optional, so a check can tell "no value stored" from a stored value, which
// the plain strings of calisma_modu() and ceviri::etkin_dil() would not show.
const QString MOD = QString::fromLatin1(anahtar::KURULUM_MODU);
const QString DIL = QString::fromLatin1(anahtar::DIL);

// Listens without naming a port, so the system picks a free one, and returns its number. The
// socket closes when s goes out of scope, so nothing listens there afterwards. Tests build
// addresses from it that are well formed but that nobody answers.
int bos_port()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// Writes one dictionary file, kod.json, with the running version SURUM added under "_surum", which
// the tables below do not carry. It returns void because QVERIFY leaves with a plain return: a
// failed open marks the test as failed, but the caller goes on. The file is flushed and closed
// when f goes out of scope, before the caller can load it.
void sozluk_yaz(const QString& klasor, const QString& kod, const QJsonObject& girdiler)
{
    QJsonObject s = girdiler;
    s.insert("_surum", SURUM);
    QFile f(klasor + QLatin1Char('/') + kod + QStringLiteral(".json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(s).toJson());
}

// Holds just the texts that the English checks look for. The keys are the Turkish source texts, so
// a text changed in a dialog must be changed here as well. The "(en)" after Euro is deliberate:
// the currency's name reads the same in both languages, and without the mark a test could not see
// whether the box had been translated again.
const QJsonObject INGILIZCE{
    {"Program dilini seçin", "Choose the program language"},
    {"Devam", "Continue"},
    {"Firma adı", "Company name"},
    {"Dil:", "Language:"},
    {"Kurulumu tamamla", "Complete set-up"},
    {"Parola 4 rakam olmalı.", "The password must be 4 digits."},
    {"Ana program — tüm modüller", "Main program — all modules"},
    {"Kasiyer terminali — sade satış ekranı", "Cashier terminal — simple sales screen"},
    {"EUR — Euro", "EUR — Euro (en)"},
};

// Covers both dialogs far more fully than the English table, because the Arabic pictures are drawn
// from it. The placeholder {no} has to stand unchanged in the translation. "Firma adını girin." is
// the message that goruntuler provokes and compares.
const QJsonObject ARAPCA{
    {"Hangi terminali açmak istiyorsunuz?", "أي محطة تريد فتحها؟"},
    {"Seçiminiz yalnızca bu açılış için geçerlidir.", "اختيارك صالح لهذا التشغيل فقط."},
    {"Ana terminal", "المحطة الرئيسية"},
    {"Programın bütün bölümleri: alış, satış, cari hesaplar, stok, raporlar ve ayarlar. İşletmeyi yöneten bilgisayar için.",
     "جميع أقسام البرنامج: الشراء والبيع والحسابات الجارية والمخزون والتقارير والإعدادات. للحاسوب الذي يدير المنشأة."},
    {"Kasiyer terminali", "محطة الكاشير"},
    {"Yalnızca satış ekranı. Tezgahtaki satış personeli için sadeleştirilmiş terminal; muhasebe ve ayar ekranları açılmaz.",
     "شاشة البيع فقط. محطة مبسطة لموظفي البيع عند المنضدة؛ لا تُفتح شاشات المحاسبة والإعدادات."},
    {"İlk kurulum", "الإعداد الأول"},
    {"Program dilini seçin", "اختر لغة البرنامج"},
    {"Devam", "متابعة"},
    {"Bu bilgisayarı ilk kez hazırlıyorsunuz. Sunucu adresini, işletmenizi ve programa girecek yöneticiyi belirleyin.",
     "أنت تجهّز هذا الحاسوب لأول مرة. حدّد عنوان الخادم ومنشأتك والمدير الذي سيدخل إلى البرنامج."},
    {"Dil:", "اللغة:"},
    {"Sunucu adresi:", "عنوان الخادم:"},
    {"İşletmem bu sunucuda zaten kurulu: yalnızca bağlan", "منشأتي مُعدّة على هذا الخادم: اتصال فقط"},
    {"Firma adı", "اسم الشركة"},
    {"Para birimi", "العملة"},
    {"Ad soyad", "الاسم الكامل"},
    {"E-posta", "البريد الإلكتروني"},
    {"Kullanıcı adı", "اسم المستخدم"},
    {"Parola", "كلمة المرور"},
    {"Kurulum tipi:", "نوع التثبيت:"},
    {"Ana program — tüm modüller", "البرنامج الرئيسي — جميع الوحدات"},
    {"Kasiyer terminali — sade satış ekranı", "محطة الكاشير — شاشة بيع مبسطة"},
    {"Örn. Yılmaz Sebze Meyve Ltd. Şti.", "مثال: شركة يلماز للخضار والفواكه"},
    {"4 rakam", "4 أرقام"},
    {"Bu şifre hem ana programı hem de kasiyer terminalini açar. Personeliniz için ayrı kullanıcı ve şifreleri programın "
     "içinden, Tanımlar → Kullanıcılar bölümünden ekleyebilirsiniz.",
     "كلمة المرور هذه تفتح البرنامج الرئيسي ومحطة الكاشير معًا. يمكنك إضافة مستخدمين وكلمات مرور منفصلة لموظفيك من داخل "
     "البرنامج، من قسم التعريفات ← المستخدمون."},
    {"Kurulumu tamamla", "إكمال الإعداد"},
    {"Sürüm {no}", "الإصدار {no}"},
    {"Seçin", "اختر"},
    {"Zorunlu alan — boş bırakılamaz", "حقل إلزامي — لا يمكن تركه فارغًا"},
    {"Firma adını girin.", "أدخل اسم الشركة."},
};

// The widgets of the first set-up, by their object names.
struct Kurulum {
    // Looks the widgets up once by type and object name. findChild gives null for a name that does
    // not exist and nothing here checks for it, so a renamed widget shows up as a crash or a
    // failed check in the test. The widgets of both steps exist from the dialog's construction on:
    // a Kurulum made on the language step can fill the form later.
    explicit Kurulum(IlkKurulumPenceresi& p)
        : pencere(p),
          dil(p.findChild<DilKutusu*>(QStringLiteral("dil"))),
          izgara(p.findChild<DilIzgarasi*>(QStringLiteral("dil_izgarasi"))),
          devam(p.findChild<QPushButton*>(QStringLiteral("devam"))),
          adres(p.findChild<QLineEdit*>(QStringLiteral("sunucu_adresi"))),
          var_olan(p.findChild<QCheckBox*>(QStringLiteral("var_olan_isletme"))),
          firma(p.findChild<QLineEdit*>(QStringLiteral("firma_adi"))),
          para(p.findChild<ParaBirimiKutusu*>(QStringLiteral("para_birimi"))),
          ad_soyad(p.findChild<QLineEdit*>(QStringLiteral("ad_soyad"))),
          eposta(p.findChild<QLineEdit*>(QStringLiteral("eposta"))),
          kullanici_adi(p.findChild<QLineEdit*>(QStringLiteral("kullanici_adi"))),
          parola(p.findChild<QLineEdit*>(QStringLiteral("parola"))),
          mod(p.findChild<QComboBox*>(QStringLiteral("kurulum_tipi"))),
          durum(p.findChild<QLabel*>(QStringLiteral("durum"))),
          onay(p.findChild<QPushButton*>(QStringLiteral("onay")))
    {
    }
    // Puts a complete, valid set of values into the form, so that a test has to spoil only what it
    // is about. The spaces around the company and user names are deliberate: the request must
    // carry them trimmed, while the fields keep them as typed. The existing-business box, the
    // language and the terminal type are left as they are.
    void doldur(const QString& adres_metni)
    {
        adres->setText(adres_metni);
        firma->setText(QStringLiteral("  Yılmaz Sebze Meyve  "));
        para->kod_sec(QStringLiteral("EUR"));
        ad_soyad->setText(QStringLiteral("Ayşe Yılmaz"));
        eposta->setText(QStringLiteral("ayse@yilmaz.com.tr"));
        kullanici_adi->setText(QStringLiteral(" ayse "));
        parola->setText(QStringLiteral("2468"));
    }
    // The label text of a field (without the required star's markup).
    QString etiket(QWidget* alan) const
    {
        // Finds the label through its buddy, the field it belongs to, and not through its text, so
        // it works in each language. A required field's label comes back with its star, as "Firma
        // adı *". Without a matching label the result is an empty string and the caller's
        // comparison fails.
        for (QLabel* l : pencere.findChildren<QLabel*>())
            if (l->buddy() == alan)
                return QTextDocumentFragment::fromHtml(l->text()).toPlainText();
        return {};
    }
    // Reads the colour from a dynamic property of the message label instead of picking it out of a
    // style sheet. The tests expect "#b3261e" for an error. A label without the property gives an
    // empty string.
    QString renk() const { return durum->property("renk").toString(); }
    // Shows the dialog and waits until it has the focus, as a user would find it.
    [[nodiscard]] bool goster()
    {
        // Widgets get the keyboard focus only in an active window, so checks on
        // QApplication::focusWidget() would find nothing after a plain show(). The result is
        // marked nodiscard because a window that did not become active must stop the test there;
        // the callers wrap it in QVERIFY.
        pencere.show();
        return QTest::qWaitForWindowActive(&pencere);
    }

    // The dialog and the widgets below belong to the test or to the dialog itself; this struct
    // owns none of them. Declare it after its dialog and do not use it once the dialog is gone.
    IlkKurulumPenceresi& pencere;
    DilKutusu* dil;
    DilIzgarasi* izgara;
    QPushButton* devam;
    QLineEdit* adres;
    QCheckBox* var_olan;
    QLineEdit* firma;
    ParaBirimiKutusu* para;
    QLineEdit* ad_soyad;
    QLineEdit* eposta;
    QLineEdit* kullanici_adi;
    QLineEdit* parola;
    // The item's data is the word that gets stored: "ana" at index 0 and "kasiyer" at index 1. The
    // visible text changes with the language, so the tests compare the data.
    QComboBox* mod;
    QLabel* durum;
    QPushButton* onay;
};

// Picks the flag button by its "dil_kodu" property. It returns null when the grid has no button
// for the code, and the callers use the result unchecked, so the language must be on offer in the
// dictionary folder before the dialog is built.
QPushButton* bayrak(DilIzgarasi* izgara, const QString& kod)
{
    for (QPushButton* d : izgara->dugmeler())
        if (d->property("dil_kodu").toString() == kod)
            return d;
    return nullptr;
}

} // namespace

// One server process and one dictionary folder serve the whole class, while init and cleanup run
// around each test function and each of its data rows. Language, layout direction, stored settings
// and start arguments belong to the process, so they are put back there. A modal dialog blocks the
// code that opens it; its answer is therefore queued with DiyalogCevaplayici before the opening
// call. A handler returns false for a dialog it does not know and true once it has dealt with its
// own.
class KurulumPencereleriTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // The directory is deleted together with this object, so it is held as a member for as long as
    // any test may load a dictionary from it.
    std::unique_ptr<QTemporaryDir> sozlukler_;
    // One entry for each restart asked for: program path and arguments joined with spaces. Filled
    // by the replacement set in initTestCase and emptied by init.
    QStringList yeniden_baslatmalar_;

    // A start in this language with these dictionaries, as the program's start does it.
    void dilde_basla(const QString& kod)
    {
        // The folder has to be set before the load that reads from it. Comparing the returned code
        // makes sure that the language asked for was really loaded and that no other one took its
        // place.
        ceviri::sozluk_klasorunu_ayarla(sozlukler_->path());
        QCOMPARE(ceviri::yukle(kod), kod);
        // The direction depends on the language just loaded, so it comes after yukle.
        // tema::yonleri_belirle() follows wherever this class changes the application's direction.
        // A dialog is built after both.
        qApp->setLayoutDirection(ceviri::sagdan_sola_mi() ? Qt::RightToLeft : Qt::LeftToRight);
        tema::yonleri_belirle();
    }

private slots:
    void initTestCase()
    {
        // The theme goes on before the first window exists, so sizes, fonts and pictures are
        // measured with the program's own look.
        tema::uygula(*qApp);
        // Started once, as a process start per test would be slow; init empties its database
        // instead. When a check fails in initTestCase, Qt Test does not run the test functions, so
        // a server that does not start is reported once, with its own output.
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // Only English and Arabic get a file. Turkish is the language of the source texts and
        // loads from this folder without one, as canli_dil_degisimi shows.
        sozlukler_ = std::make_unique<QTemporaryDir>();
        sozluk_yaz(sozlukler_->path(), QStringLiteral("en"), INGILIZCE);
        sozluk_yaz(sozlukler_->path(), QStringLiteral("ar"), ARAPCA);
        // Takes the place of the real restart, which would start the program from inside a test
        // run. The request is written down as one line. The replacement stays for the life of the
        // class, which is as long as the captured this is valid.
        ceviri::yeniden_baslaticiyi_degistir([this](const QString& program, const QStringList& argumanlar) {
            yeniden_baslatmalar_ << (QStringList{program} + argumanlar).join(QLatin1Char(' '));
        });
    }

    void init()
    {
        // The tests count on a start without a stored mode, language or address: whether the first
        // set-up opens on the language step or on the form depends on it. Since init runs for each
        // data row too, a row cannot see what the row before it stored.
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        yeniden_baslatmalar_.clear();
        // Arguments such as "-K" from an earlier test would otherwise still count as those of this
        // start.
        baslangic_argumanlarini_ayarla({});
        // An empty database: the first set-up may create the business.
        QVERIFY(sunucu_->sifirla(false));
    }

    void cleanup()
    {
        // An answer still waiting means that the dialog it was meant for did not appear, which a
        // test might otherwise pass without noticing.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // Dialogs made on a test's stack are already destroyed here. This closes whatever else is
        // still at the top level, so that a later test searching the top-level widgets does not
        // find it.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        // Locale and folder go back first, because the load of Turkish after them uses the folder
        // set at that moment. Direction and theme follow the language, in the same order as in
        // dilde_basla.
        ceviri::sistem_yerelini_ayarla({});
        ceviri::sozluk_klasorunu_ayarla({});
        ceviri::yukle(QStringLiteral("tr"));
        qApp->setLayoutDirection(Qt::LeftToRight);
        tema::yonleri_belirle();
    }

    // ---- Terminal choice ----

    void secim_gerekli_mi_data()
    {
        // The rows fix what counts as a terminal flag. Capitals and surrounding spaces do not
        // matter, and the flag may stand after others: "-K", " --ana " and "--KASIYER" skip the
        // question. The match is on the whole word with its dashes, so "ana" and "-ak" still lead
        // to the question.
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<bool>("gerekli");
        QTest::newRow("-K") << QStringList{"-K"} << false;
        QTest::newRow("bosluklu --ana") << QStringList{" --ana "} << false;
        QTest::newRow("--KASIYER ve baska") << QStringList{"--olcek-kuruldu", "--KASIYER"} << false;
        QTest::newRow("hicbiri") << QStringList{} << true;
        QTest::newRow("baska bayrak") << QStringList{"--olcek-kuruldu"} << true;
        QTest::newRow("tiresiz ana") << QStringList{"ana"} << true;
        QTest::newRow("-ak") << QStringList{"-ak"} << true;
    }
    void secim_gerekli_mi()
    {
        QFETCH(QStringList, argumanlar);
        QFETCH(bool, gerekli);
        QCOMPARE(secim_gerekli(argumanlar), gerekli);
    }

    void terminal_kartlari()
    {
        TerminalSecimPenceresi p;
        // findChildren returns the cards in the order in which they were added to their parent, so
        // index 0 is the back office and index 1 the cashier. The checks on the "mod" property
        // hold that order fast for the rest of the test.
        const QList<QPushButton*> kartlar = p.findChildren<QPushButton*>(QStringLiteral("terminalKart"));
        QCOMPARE(kartlar.size(), 2);
        QCOMPARE(kartlar.at(0)->property("mod").toString(), QStringLiteral("ana"));
        QCOMPARE(kartlar.at(1)->property("mod").toString(), QStringLiteral("kasiyer"));
        const QStringList basliklar{"Ana terminal", "Kasiyer terminali"};
        for (int i = 0; i < 2; ++i) {
            QPushButton* k = kartlar.at(i);
            // Measured before the dialog is shown: the cards have a fixed size that does not wait
            // for a layout or depend on the length of a translated text.
            QCOMPARE(k->size(), QSize(TerminalSecimPenceresi::KART_GENISLIK, TerminalSecimPenceresi::KART_YUKSEKLIK));
            QCOMPARE(k->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(k->focusPolicy() & Qt::TabFocus);
            QCOMPARE(k->findChild<QLabel*>(QStringLiteral("baslik"))->text(), basliklar.at(i));
            QCOMPARE(k->findChild<QLabel*>(QStringLiteral("simge"))->pixmap().width(), TerminalSecimPenceresi::SIMGE_PIKSEL);
            // The labels lie on top of the button. With this attribute the mouse passes through
            // them, so a press on the title, the icon or the text is the button's own press.
            for (QLabel* l : k->findChildren<QLabel*>())
                QVERIFY(l->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
        QCOMPARE(p.windowTitle(), UYGULAMA_ADI);
        // Positions mean something only after the layout has run, which showing the dialog brings
        // about. mapTo then puts both cards into the dialog's coordinates, whatever widget they
        // sit in.
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Left to right: the back office first.
        QVERIFY(kartlar.at(0)->mapTo(&p, QPoint()).x() < kartlar.at(1)->mapTo(&p, QPoint()).x());
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/terminal_secimi_tr.png")));
    }

    void kart_secimi_kaydedilir_data()
    {
        QTest::addColumn<QString>("mod");
        QTest::addColumn<bool>("klavye");
        QTest::newRow("ana, fare metnin ustunde") << "ana" << false;
        QTest::newRow("kasiyer, fare") << "kasiyer" << false;
        QTest::newRow("kasiyer, Tab ve bosluk") << "kasiyer" << true;
    }
    void kart_secimi_kaydedilir()
    {
        QFETCH(QString, mod);
        QFETCH(bool, klavye);
        // Stores the opposite mode first. If choosing a card did not write anything, the old value
        // would still be there and the checks at the end would fail.
        calisma_modunu_ayarla(mod == u"ana" ? QStringLiteral("kasiyer") : QStringLiteral("ana"));
        // The handler below returns bool, so a QVERIFY, which leaves with a plain return, cannot
        // stand in it. The focus result is carried out in this variable instead; for the mouse
        // rows it starts as true, since no focus is checked there.
        bool odak_dogru = !klavye;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<TerminalSecimPenceresi*>(d);
            if (!p)
                return false;
            QPushButton* k = p->kart(mod);
            if (klavye) {
                // Starts from the first card and presses Tab once, which must land on the cashier
                // card; Space then presses the focused button. This checks the tab order between
                // the cards as well as the key.
                p->kart(QStringLiteral("ana"))->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                odak_dogru = QApplication::focusWidget() == k;
                QTest::keyClick(k, Qt::Key_Space);
            } else {
                // A press on the card's text counts for the card.
                QLabel* metin = k->findChild<QLabel*>(QStringLiteral("metin"));
                QTest::mouseClick(k, Qt::LeftButton, {}, metin->geometry().center());
            }
            return true;
        });
        // The call blocks until the queued handler has chosen a card. The mode is then checked in
        // three places: the returned value, the stored setting and what calisma_modu() answers
        // from now on.
        QCOMPARE(terminali_sor(), std::optional<QString>(mod));
        QVERIFY(odak_dogru);
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, MOD), std::optional<QString>(mod));
        QCOMPARE(calisma_modu(), mod);
    }

    void kapatilan_secim_hicbir_sey_saklamaz_data()
    {
        // Two starting points, since closing must leave both alone: a stored mode keeps its value,
        // and a missing one stays missing.
        QTest::addColumn<QString>("onceki");
        QTest::newRow("kayitli kasiyer") << "kasiyer";
        QTest::newRow("kayitsiz") << "";
    }
    void kapatilan_secim_hicbir_sey_saklamaz()
    {
        QFETCH(QString, onceki);
        if (!onceki.isEmpty())
            calisma_modunu_ayarla(onceki);
        DiyalogCevaplayici::ozel([](QDialog* d) {
            if (!qobject_cast<TerminalSecimPenceresi*>(d))
                return false;
            QTest::keyClick(d, Qt::Key_Escape);
            return true;
        });
        // A closed dialog gives an empty optional, which the caller can tell from a chosen mode.
        // The next check expects no value at all in the second row, so a default or an empty
        // string written on closing would fail it.
        QCOMPARE(terminali_sor(), std::optional<QString>());
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, MOD), onceki.isEmpty() ? std::optional<QString>() : std::optional(onceki));
    }

    void dongu_terminal_secimi_esc_ve_k()
    {
        // Without a flag the choice comes; Esc ends the program with 0 and stores nothing.
        calisma_modunu_ayarla(QStringLiteral("kasiyer"));
        // The stored language equals the one handed to dongu as this start's language, so a
        // language change with its restart plays no part here.
        ceviri::dili_kaydet(ceviri::etkin_dil());
        int sorulan = 0;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            if (!qobject_cast<TerminalSecimPenceresi*>(d))
                return false;
            ++sorulan;
            QTest::keyClick(d, Qt::Key_Escape);
            return true;
        });
        QCOMPARE(baslangic::dongu({}, ceviri::etkin_dil(), nullptr), 0);
        QCOMPARE(sorulan, 1);
        QCOMPARE(kayitli_mod(), QStringLiteral("kasiyer"));

        // "-K" skips it and opens the cashier face.
        calisma_modunu_ayarla(QStringLiteral("ana"));
        baslangic_argumanlarini_ayarla({QStringLiteral("-K")});
        bool kasiyer = false;
        // The cashier terminal is looked for by polling the top-level windows every 20 ms. dongu
        // blocks this function, but its event loop lets the timer fire.
        QTimer kapatici;
        kapatici.setInterval(20);
        connect(&kapatici, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Should the choice appear in spite of "-K", it is rejected, so that the loop can
                // end. The test then fails on the variable kasiyer instead of waiting for ever.
                if (qobject_cast<TerminalSecimPenceresi*>(w) && w->isVisible())
                    static_cast<QDialog*>(w)->reject();
                if (qobject_cast<KasiyerPenceresi*>(w) && w->isVisible()) {
                    kasiyer = true;
                    // The terminal asks before it closes: its question is answered Yes.
                    kapatici.stop();
                    DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
                    w->close();
                }
            }
        });
        kapatici.start();
        QCOMPARE(baslangic::dongu({QStringLiteral("-K")}, ceviri::etkin_dil(), nullptr), 0);
        QVERIFY(kasiyer);
        // The flag holds for this start alone: the cashier terminal was open, yet the stored mode
        // is still "ana".
        QCOMPARE(kayitli_mod(), QStringLiteral("ana"));
    }

    void program_bayraksiz_terminal_sorar()
    {
        // The start-up hook closes every window once seen, as Esc would: the end is 0 and
        // the stored face keeps its value.
        program_sureci::Ev ev(QStringLiteral("kasiyer"));
        ev.ayar_yaz(QStringLiteral("Tarvelo/istemci"), QStringLiteral("kurulum_modu=kasiyer\ndil=tr"));
        const QString png = test_destek::cikti_klasoru() + QStringLiteral("/terminal_secimi_programi.png");
        program_sureci::Program p({}, &ev, {QStringLiteral("TARVELO_TEST_GORUNTU=") + png});
        QVERIFY2(p.bitmesini_bekle() == 0, qPrintable(p.hepsi()));
        // The program reports each window it saw on a line that starts with "[pencere] ". The
        // prefix is 10 characters long, the closing space included, so mid(10) leaves the JSON
        // object with the window's class.
        const QStringList pencereler = p.satirlar(QStringLiteral("[pencere] "));
        QCOMPARE(pencereler.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(pencereler.first().mid(10).toUtf8()).object().value("sinif").toString(),
                 QStringLiteral("TerminalSecimPenceresi"));
        QVERIFY(p.satirlar(QStringLiteral("[yeniden-baslat]")).isEmpty());
        QVERIFY(ev.ayar_oku(QStringLiteral("Tarvelo/istemci")).contains(QStringLiteral("kurulum_modu=kasiyer")));
    }

    void terminal_secimi_arapca()
    {
        // Language and direction have to be in place before the dialog is constructed.
        dilde_basla(QStringLiteral("ar"));
        TerminalSecimPenceresi p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.kart(QStringLiteral("ana"))->findChild<QLabel*>(QStringLiteral("baslik"))->text(),
                 QStringLiteral("المحطة الرئيسية"));
        // Right to left: the back office card stands on the right.
        QVERIFY(p.kart(QStringLiteral("ana"))->mapTo(&p, QPoint()).x() > p.kart(QStringLiteral("kasiyer"))->mapTo(&p, QPoint()).x());
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/terminal_secimi_ar.png")));
    }

    // ---- First set-up ----

    void dil_adimi_sistem_dilini_kaydeder()
    {
        ceviri::sistem_yerelini_ayarla(QStringLiteral("en_US"));
        ceviri::sozluk_klasorunu_ayarla(sozlukler_->path());
        // Without a code, yukle() takes the language from the system locale set above, as nothing
        // is stored: "en_US" gives "en". The language is then in use but not yet chosen, which is
        // why the dialog opens on the language step and dil_secilmis_mi() is still false.
        QCOMPARE(ceviri::yukle(), QStringLiteral("en"));
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QCOMPARE(p.adim(), int(IlkKurulumPenceresi::DIL_ADIMI));
        QCOMPARE(k.izgara->secili_dil(), QStringLiteral("en"));
        QVERIFY(bayrak(k.izgara, QStringLiteral("en"))->isChecked());
        QCOMPARE(k.devam->text(), QStringLiteral("Continue"));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // "Devam" without a flag pressed stores the language shown.
        QVERIFY(!ceviri::dil_secilmis_mi());
        // Return is sent to the dialog and not to a button, so this covers the user who simply
        // presses the key without touching a flag.
        QTest::keyClick(&p, Qt::Key_Return);
        QCOMPARE(p.adim(), int(IlkKurulumPenceresi::FORM_ADIMI));
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, DIL), std::optional<QString>("en"));
        // The form was built before the step changed and must still carry the chosen language. The
        // star is not part of the dictionary's text; the label adds it to the translation.
        QCOMPARE(k.etiket(k.firma), QStringLiteral("Company name *"));
        // A computer whose language was chosen opens on the form.
        IlkKurulumPenceresi ikinci(api);
        QCOMPARE(ikinci.adim(), int(IlkKurulumPenceresi::FORM_ADIMI));
    }

    // The language step whole before any language is picked, whichever the system's language:
    // the three columns of flags and "Devam" inside the view that cannot scroll sideways,
    // every name at the grid's own size (none drawn smaller because its column is narrower
    // or the fitter reckoned with another padding), none cut.
    void dil_adimi_butun_data()
    {
        // The rows change the language in which the step is drawn, and with it the length of the
        // texts. "ar_MA" adds the mirrored layout.
        QTest::addColumn<QString>("sistem");
        for (const char* yerel : {"tr_TR", "en_US", "mk_MK", "hr_HR", "de_DE", "bs_BA", "ar_MA"})
            QTest::newRow(yerel) << QString::fromLatin1(yerel);
    }

    void dil_adimi_butun()
    {
        QFETCH(QString, sistem);
        ceviri::sistem_yerelini_ayarla(sistem);
        // The shipped dictionaries: every language is offered.
        QCOMPARE(ceviri::yukle(), sistem.left(2));
        qApp->setLayoutDirection(ceviri::sagdan_sola_mi() ? Qt::RightToLeft : Qt::LeftToRight);
        tema::yonleri_belirle();
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QCOMPARE(p.adim(), int(IlkKurulumPenceresi::DIL_ADIMI));
        QCOMPARE(k.izgara->dugmeler().size(), int(DILLER.size()));
        QCOMPARE(k.izgara->secili_dil(), sistem.left(2));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QTest::qWait(150);   // the sizing after the show, the fitters
        auto* kaydirma = p.findChild<QScrollArea*>(QStringLiteral("kaydirma"));
        QVERIFY(kaydirma);
        // The content may not be wider than the view. As the view does not scroll sideways,
        // anything beyond its edge could not be reached by the user.
        QVERIFY2(kaydirma->widget()->width() <= kaydirma->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(kaydirma->widget()->width()).arg(kaydirma->viewport()->width())));
        const QStringList duzen = test_destek::duzen_hatalari(&p, false);
        QVERIFY2(duzen.isEmpty(), qPrintable(duzen.join('\n')));
        // The view's rectangle and those of the buttons are both brought into the dialog's
        // coordinates, as they have different parents. contains() is true only when the whole
        // button lies inside, so one that is cut at an edge fails, named by its text.
        const QRect gorunum(kaydirma->viewport()->mapTo(&p, QPoint()), kaydirma->viewport()->size());
        QList<QPushButton*> dugmeler = k.izgara->dugmeler();
        dugmeler << k.devam;
        for (QPushButton* d : std::as_const(dugmeler)) {
            const QRect yer(d->mapTo(&p, QPoint()), d->size());
            QVERIFY2(gorunum.contains(yer), qPrintable(d->text()));
        }
        // One size for every name, the one the grid gives them.
        QSet<int> boylar;
        // QFontInfo tells the size of the font really in use, not the one asked for. Sizes
        // gathered in a set leave one element when they agree, so comparing with {13} checks both
        // that they are equal and that none was reduced.
        for (QPushButton* d : k.izgara->dugmeler())
            boylar.insert(QFontInfo(d->font()).pixelSize());
        QCOMPARE(boylar, (QSet<int>{13}));
        // The columns share the width equally (to the pixel the division leaves over).
        int en_dar = INT_MAX, en_genis = 0;
        for (QPushButton* d : k.izgara->dugmeler()) {
            en_dar = std::min(en_dar, d->width());
            en_genis = std::max(en_genis, d->width());
        }
        QVERIFY2(en_genis - en_dar <= 1, qPrintable(QStringLiteral("%1..%2").arg(en_dar).arg(en_genis)));
        const auto kesikler = test_destek::kesik_metinler(&p);
        QVERIFY2(kesikler.isEmpty(), qPrintable(test_destek::kesik_raporu(kesikler)));
        p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ilk_kurulum_dil_%1.png").arg(sistem));
    }

    // The rows fix the order of the checks by combining faults: the message must name the first
    // one. Empty fields come first, from the top of the form downwards, then the form of the
    // e-mail address, and last the form of the password. A change in this order sends the user to
    // another field and breaks rows here.
    void dogrulama_sirasi_data()
    {
        QTest::addColumn<QStringList>("bos");        // fields left empty
        QTest::addColumn<QString>("eposta");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        QTest::newRow("hepsi bos") << QStringList{"firma_adi", "para_birimi", "ad_soyad", "eposta", "kullanici_adi", "parola"}
                                   << "" << "" << "Firma adını girin." << "firma_adi";
        // The test fills this field with three spaces instead of leaving it blank, so a name made
        // of spaces counts as missing.
        QTest::newRow("firma bosluk") << QStringList{"firma_adi"} << "a@b.co" << "1234" << "Firma adını girin." << "firma_adi";
        QTest::newRow("para birimi yok") << QStringList{"para_birimi", "ad_soyad"} << "a@b.co" << "1234" << "Para birimini seçin."
                                         << "para_birimi";
        // Carries three faults at once: no name, an address without "@" and a password of two
        // digits. The missing name is reported, because the form of the other two is looked at
        // only when nothing is empty.
        QTest::newRow("ad soyad yok") << QStringList{"ad_soyad"} << "yanlis" << "12" << "Ad ve soyadınızı girin." << "ad_soyad";
        QTest::newRow("e-posta yok") << QStringList{"eposta"} << "" << "1234" << "E-posta adresinizi girin." << "eposta";
        QTest::newRow("kullanici adi yok") << QStringList{"kullanici_adi"} << "a@b" << "1" << "Kullanıcı adı belirleyin."
                                           << "kullanici_adi";
        // The address "yanlis" is malformed and stands above the password in the form, yet the
        // empty password is reported first: missing values go before malformed ones.
        QTest::newRow("parola yok") << QStringList{} << "yanlis" << "" << "Parola belirleyin." << "parola";
        // A dot before the "@" does not help: "ayse.yilmaz@ornek" has none in the part after it
        // and is refused. The password "12" is wrong too, which shows that the address is checked
        // first.
        QTest::newRow("nokta yalniz @ oncesinde") << QStringList{} << "ayse.yilmaz@ornek" << "12" << "Geçerli bir e-posta adresi girin."
                                                  << "eposta";
        QTest::newRow("@ yok") << QStringList{} << "ayse.ornek.com" << "1234" << "Geçerli bir e-posta adresi girin." << "eposta";
        QTest::newRow("uc rakam") << QStringList{} << "a.b@ornek.com" << "123" << "Parola 4 rakam olmalı." << "parola";
        // The address holds two "@" and still passes, so the check goes on to the password. There
        // "12a4" has the right length but contains a letter.
        QTest::newRow("harfli dort") << QStringList{} << "a@x.y@ornek.com" << "12a4" << "Parola 4 rakam olmalı." << "parola";
        // The password is not trimmed: " 123" has four characters, but the first one is no digit.
        QTest::newRow("bosluklu dort") << QStringList{} << "a@ornek.com" << " 123" << "Parola 4 rakam olmalı." << "parola";
        // These four characters are digits in Unicode, so a general digit test would accept them.
        // The password takes 0 to 9 only.
        QTest::newRow("arap rakamlari") << QStringList{} << "a@ornek.com" << "١٢٣٤" << "Parola 4 rakam olmalı." << "parola";
    }
    void dogrulama_sirasi()
    {
        QFETCH(QStringList, bos);
        QFETCH(QString, eposta);
        QFETCH(QString, parola);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        // With a stored language the dialog opens directly on the form, which the tests of the
        // form rely on.
        ceviri::dili_kaydet(QStringLiteral("tr"));
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QVERIFY(k.goster());
        k.doldur(sunucu_->adres());
        k.eposta->setText(eposta);
        k.parola->setText(parola);
        // Runs after the valid values are in, so that just the named fields are emptied. The
        // currency is a box and not a line edit; findChild gives null for its name and the loop
        // clears the choice through kod_sec instead.
        for (const QString& ad : bos) {
            if (auto* l = p.findChild<QLineEdit*>(ad))
                l->setText(ad == u"firma_adi" ? QStringLiteral("   ") : QString());
            else
                k.para->kod_sec({});
        }
        // Return in the password field confirms.
        k.parola->setFocus();
        QTest::keyClick(k.parola, Qt::Key_Return);
        QCOMPARE(k.durum->text(), mesaj);
        QCOMPARE(k.renk(), QStringLiteral("#b3261e"));
        QCOMPARE(QApplication::focusWidget()->objectName(), odak);
        // visibleRegion() is empty for a widget that has been scrolled out of sight, even though
        // it counts as shown. The message and the field in fault must both be in view.
        QVERIFY(!k.durum->visibleRegion().isEmpty());
        QVERIFY(!QApplication::focusWidget()->visibleRegion().isEmpty());
        QVERIFY(p.isVisible());
        // These checks are made in the dialog before anything goes out: the server has received no
        // set-up and no mode has been stored.
        QVERIFY(sunucu_->istekler("POST", "/kurulum").isEmpty());
        QVERIFY(!yerel_ayarlar::var_mi(ISTEMCI_ALANI, MOD));
    }

    void mesaj_ve_alani_kaydirilarak_gorunur()
    {
        ceviri::dili_kaydet(QStringLiteral("tr"));
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QVERIFY(k.goster());
        // As on a low screen: a scroll area much lower than the form.
        auto* kaydirma = p.findChild<QScrollArea*>(QStringLiteral("kaydirma"));
        // The scroll area's minimum height is lowered first, so that it can give way when the
        // window is fixed at 400 pixels. The next check makes sure that there is really something
        // to scroll, without which the test would prove nothing.
        kaydirma->setMinimumHeight(160);
        p.setFixedHeight(400);   // the confirm row sits below the scroll area
        QTest::qWait(20);
        QVERIFY(kaydirma->verticalScrollBar()->maximum() > 0);
        k.doldur(sunucu_->adres());
        k.parola->setText(QStringLiteral("12"));
        // Back to the top, where the message is out of sight. Finding it visible after the click
        // then shows that the dialog scrolled to it.
        kaydirma->verticalScrollBar()->setValue(0);
        QVERIFY(k.durum->visibleRegion().isEmpty() || k.durum->isHidden());
        QTest::mouseClick(k.onay, Qt::LeftButton);
        QCOMPARE(k.durum->text(), QStringLiteral("Parola 4 rakam olmalı."));
        QVERIFY(!k.durum->visibleRegion().isEmpty());
        QVERIFY(!k.parola->visibleRegion().isEmpty());
        // A field far from the message: the field wins.
        k.firma->clear();
        QTest::mouseClick(k.onay, Qt::LeftButton);
        QCOMPARE(k.durum->text(), QStringLiteral("Firma adını girin."));
        QVERIFY(!k.firma->visibleRegion().isEmpty());
    }

    void parola_alani_dort_karakter()
    {
        ceviri::dili_kaydet(QStringLiteral("tr"));
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QVERIFY(k.goster());
        k.parola->setFocus();
        // Five keys are typed and the field keeps the first four, so the fifth is dropped without
        // a message.
        QTest::keyClicks(k.parola, QStringLiteral("12345"));
        QCOMPARE(k.parola->text(), QStringLiteral("1234"));
        QCOMPARE(k.parola->echoMode(), QLineEdit::Password);
        QCOMPARE(k.parola->placeholderText(), QStringLiteral("4 rakam"));
        // Nothing chosen at first; the first face.
        QCOMPARE(k.para->kod(), QString());
        QCOMPARE(k.para->placeholderText(), QStringLiteral("Seçin"));
        QCOMPARE(k.para->count(), para_birimi::YEDEK_LISTE.size());
        QCOMPARE(k.mod->currentData().toString(), QStringLiteral("ana"));
        QCOMPARE(k.mod->itemText(1), QStringLiteral("Kasiyer terminali — sade satış ekranı"));
        QCOMPARE(k.adres->text(), sunucu_->adres());
        // Enter in the other fields walks on instead of confirming.
        k.firma->setFocus();
        QTest::keyClick(k.firma, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), k.para);
        // An empty message shows that Return in the company field did not start the checks: with
        // nothing filled in they would have reported the missing name.
        QCOMPARE(k.durum->text(), QString());
    }

    void yeni_isletme_kurulur_sonraki_baslangic_giris()
    {
        ceviri::dili_kaydet(QStringLiteral("tr"));
        // The client starts somewhere else; the typed address is used and stored.
        ApiClient api(QStringLiteral("http://127.0.0.1:%1").arg(bos_port()));
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QVERIFY(k.goster());
        // Spaces around the address, as left by copying, must go before it is used: the client and
        // the settings are compared with the bare address further down.
        k.doldur(QStringLiteral(" ") + sunucu_->adres() + QStringLiteral(" "));
        k.mod->setCurrentIndex(k.mod->findData(QStringLiteral("kasiyer")));
        k.parola->setFocus();
        QTest::keyClick(k.parola, Qt::Key_Return);
        // The key press returns when the request has been answered and the dialog has finished, so
        // the result can be read at once. The dialog was shown and not run with exec(), hence
        // result().
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(kayitli_mod(), QStringLiteral("kasiyer"));
        QVERIFY(baslangic::kurulum_yapilmis_mi());
        QCOMPARE(api.adres.al(), sunucu_->adres());
        QCOMPARE(kayitli_adres(), sunucu_->adres());
        // What went to the server, once.
        const QJsonArray kurulumlar = sunucu_->istekler("POST", "/kurulum");
        QCOMPARE(kurulumlar.size(), 1);
        // The whole body is compared, so an extra or a missing field fails as well. Company and
        // user name arrive trimmed. The server's record shows the password as "***", so this
        // cannot tell whether the right one was sent; the login below does that.
        QCOMPARE(kurulumlar.first().toObject().value("govde").toObject(),
                 (QJsonObject{{"firma_adi", "Yılmaz Sebze Meyve"}, {"ana_para_birimi", "EUR"}, {"ad_soyad", "Ayşe Yılmaz"},
                              {"email", "ayse@yilmaz.com.tr"}, {"kullanici_adi", "ayse"}, {"sifre", "***"},
                              {"kurulum_modu", "kasiyer"}}));
        QCOMPARE(kurulumlar.first().toObject().value("durum").toInt(), 201);
        // The administrator logs in with what was chosen; the company has the currency.
        const QString jeton = sunucu_->giris(QStringLiteral("ayse"), QStringLiteral("2468"));
        QVERIFY(!jeton.isEmpty());
        const QJsonArray sirketler = sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton).dizi();
        QCOMPARE(sirketler.size(), 1);
        QCOMPARE(sirketler.first().toObject().value("ana_para_birimi").toString(), QStringLiteral("EUR"));

        // A second set-up against the same server is refused with the server's text; every
        // value stays for another try.
        yerel_ayarlar::sil(ISTEMCI_ALANI, MOD);
        IlkKurulumPenceresi q(api);
        Kurulum r(q);
        QVERIFY(r.goster());
        r.doldur(sunucu_->adres());
        QTest::mouseClick(r.onay, Qt::LeftButton);
        // Rejected is also the value a QDialog starts with. Here it means that the dialog was not
        // accepted and is still waiting for another try, with the button enabled.
        QCOMPARE(q.result(), int(QDialog::Rejected));
        QVERIFY(r.durum->text().startsWith(QStringLiteral("Bu sunucuda zaten kurulu bir işletme var.")));
        QCOMPARE(r.renk(), QStringLiteral("#b3261e"));
        QVERIFY(r.onay->isEnabled());
        QCOMPARE(r.firma->text(), QStringLiteral("  Yılmaz Sebze Meyve  "));
        QCOMPARE(r.parola->text(), QStringLiteral("2468"));
        QCOMPARE(r.para->kod(), QStringLiteral("EUR"));
        QVERIFY(!yerel_ayarlar::var_mi(ISTEMCI_ALANI, MOD));
    }

    void sunucuya_ulasilamadi()
    {
        ceviri::dili_kaydet(QStringLiteral("tr"));
        // The client starts on the running server and the form names a port without a listener. If
        // the typed address were ignored, the set-up would succeed and the test would fail.
        const QString kapali = QStringLiteral("http://127.0.0.1:%1").arg(bos_port());
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        k.doldur(kapali);
        QTest::mouseClick(k.onay, Qt::LeftButton);
        QCOMPARE(k.durum->text(), QStringLiteral("Sunucuya ulaşılamadı. Adresi ve internet bağlantınızı kontrol edin."));
        QCOMPARE(k.renk(), QStringLiteral("#b3261e"));
        QVERIFY(k.onay->isEnabled());
        QCOMPARE(k.adres->text(), kapali);
        QCOMPARE(p.result(), int(QDialog::Rejected));
        QVERIFY(!yerel_ayarlar::var_mi(ISTEMCI_ALANI, MOD));
    }

    // An unencrypted address to another computer is used only after the warning was
    // confirmed: refused, nothing is sent or stored and the typed address waits in its
    // field; confirmed, the set-up goes there.
    void sifresiz_adres_uyarisi_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("hayir") << false;
        QTest::newRow("evet") << true;
    }
    void sifresiz_adres_uyarisi()
    {
        QFETCH(bool, evet);
        ceviri::dili_kaydet(QStringLiteral("tr"));
        const QString ag = QStringLiteral("http://0.0.0.0:%1").arg(bos_port());
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QVERIFY(k.goster());
        k.doldur(ag);
        QString metin;
        // Keeps the question's text for the check after the click, because the box no longer
        // exists then. done() ends it with the button of this data row.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            metin = m->text();
            m->done(evet ? QMessageBox::Yes : QMessageBox::No);
            return true;
        });
        // Empties the server's record of requests, so that the later check for a set-up request
        // covers this click alone.
        QVERIFY(sunucu_->istekleri_temizle());
        QTest::mouseClick(k.onay, Qt::LeftButton);
        QVERIFY2(metin.startsWith(QStringLiteral("Bağlantı şifrelenmiyor: %1 adresi https ile başlamıyor.").arg(ag)),
                 qPrintable(metin));
        // Holds in both rows for different reasons: after No nothing was tried, after Yes the
        // address did not answer. In neither case is a mode stored.
        QCOMPARE(p.result(), int(QDialog::Rejected));
        QVERIFY(!yerel_ayarlar::var_mi(ISTEMCI_ALANI, MOD));
        if (evet) {
            // Taken: the set-up went to that address, which nobody answers.
            QCOMPARE(api.adres.al(), ag);
            // The address is stored as soon as the warning has been confirmed, although the
            // connection then fails. Only the mode marks the set-up as done, so the next start
            // would still open the dialog.
            QCOMPARE(kayitli_adres(), ag);
            QCOMPARE(k.durum->text(), QStringLiteral("Sunucuya ulaşılamadı. Adresi ve internet bağlantınızı kontrol edin."));
            return;
        }
        QCOMPARE(api.adres.al(), sunucu_->adres());
        QVERIFY(!yerel_ayarlar::var_mi(ISTEMCI_ALANI, QString::fromLatin1(anahtar::SUNUCU_ADRESI)));
        QCOMPARE(k.adres->text(), ag);
        // The focus comes back to the field only after the message box has closed and events have
        // run, so the check is repeated until it holds or its time is over.
        QTRY_COMPARE(p.focusWidget(), static_cast<QWidget*>(k.adres));
        QVERIFY(k.onay->isEnabled());
        QVERIFY(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/kurulum")).isEmpty());
        // This computer's own server needs no warning.
        k.adres->setText(sunucu_->adres());
        QTest::mouseClick(k.onay, Qt::LeftButton);
        QCOMPARE(p.result(), int(QDialog::Accepted));
    }

    void var_olan_isletmeye_baglanir()
    {
        // Fills the database with a business in place of the empty one from init. A set-up request
        // would be refused here, so being accepted further down shows that the dialog only
        // connected.
        QVERIFY(sunucu_->sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        ceviri::dili_kaydet(QStringLiteral("tr"));
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QVERIFY(k.goster());
        // The box's text stands in a label of its own that wraps; a click on it ticks the box.
        auto* metin = p.findChild<QLabel*>(QStringLiteral("var_olan_isletme_metni"));
        QVERIFY(metin && metin->wordWrap());
        QCOMPARE(metin->text(), QStringLiteral("İşletmem bu sunucuda zaten kurulu: yalnızca bağlan"));
        // A label does not tick a box by itself as a check box's own text does, so the click is
        // tried in both directions.
        QTest::mouseClick(metin, Qt::LeftButton);
        QVERIFY(k.var_olan->isChecked());
        QTest::mouseClick(metin, Qt::LeftButton);
        QVERIFY(!k.var_olan->isChecked());
        // The line over the form says what the choice does: here only a connection, no
        // business and no administrator set up.
        auto* aciklama = p.findChild<QLabel*>(QStringLiteral("aciklama"));
        QCOMPARE(aciklama->text(), QStringLiteral("Bu bilgisayarı ilk kez hazırlıyorsunuz. Sunucu adresini, işletmenizi ve programa girecek "
                                                  "yöneticiyi belirleyin."));
        k.var_olan->setChecked(true);
        QCOMPARE(aciklama->text(), QStringLiteral("Bu bilgisayarı ilk kez hazırlıyorsunuz. İşletmenizin kurulu olduğu sunucunun adresini "
                                                  "girin: program yalnızca bu sunucuya bağlanır, yeni bir işletme ya da kullanıcı açmaz. "
                                                  "Ardından kendi kullanıcınızla giriş yaparsınız."));
        // Only the language, the address and the face are asked.
        QVERIFY(k.firma->isHidden());
        QVERIFY(k.parola->isHidden());
        QVERIFY(!k.adres->isHidden());
        QVERIFY(!k.mod->isHidden());
        k.mod->setCurrentIndex(1);
        QTest::mouseClick(k.onay, Qt::LeftButton);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(kayitli_mod(), QStringLiteral("kasiyer"));
        QVERIFY(sunucu_->istekler("POST", "/kurulum").isEmpty());
        // One request to /saglik is the whole exchange: it proves that a server answers at the
        // address, and no set-up request goes out.
        QCOMPARE(sunucu_->istekler("GET", "/saglik").size(), 1);
    }

    // The same in the shipped dictionaries, as a Romanian and a Bulgarian user reads it; the
    // line follows the box both ways.
    void var_olan_aciklamasi_dillerde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("baglan");
        QTest::newRow("ro") << "ro"
                            << "Pregătiți acest calculator pentru prima dată. Stabiliți adresa serverului, firma dumneavoastră și "
                               "administratorul care se va conecta la program."
                            << "Pregătiți acest calculator pentru prima dată. Introduceți adresa serverului pe care este configurată "
                               "firma dumneavoastră: programul doar se conectează la acest server și nu creează o firmă sau un "
                               "utilizator nou. Apoi vă conectați cu utilizatorul dumneavoastră.";
        QTest::newRow("bg") << "bg"
                            << "Подготвяте този компютър за първи път. Задайте адреса на сървъра, вашата фирма и администратора, "
                               "който ще влиза в програмата."
                            << "Подготвяте този компютър за първи път. Въведете адреса на сървъра, на който е създадена фирмата ви: "
                               "програмата само се свързва с него и не създава нова фирма или потребител. След това влизате със "
                               "своя потребител.";
    }
    void var_olan_aciklamasi_dillerde()
    {
        QFETCH(QString, dil);
        QFETCH(QString, yeni);
        QFETCH(QString, baglan);
        // The shipped dictionary must be loaded before the dialog is built. The object is named so
        // that it lives until the end of the test and not just for this line.
        test_destek::GercekDil d(dil);
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QVERIFY(k.goster());
        auto* aciklama = p.findChild<QLabel*>(QStringLiteral("aciklama"));
        QCOMPARE(aciklama->text(), yeni);
        k.var_olan->setChecked(true);
        QCOMPARE(aciklama->text(), baglan);
        k.var_olan->setChecked(false);
        QCOMPARE(aciklama->text(), yeni);
    }

    void canli_dil_degisimi()
    {
        ceviri::sozluk_klasorunu_ayarla(sozlukler_->path());
        ceviri::dili_kaydet(QStringLiteral("tr"));
        QCOMPARE(ceviri::yukle(), QStringLiteral("tr"));
        // With a business already on the server, the request at the end is refused and the dialog
        // stays open. That leaves the message to be read, and the request's headers are recorded
        // all the same.
        QVERIFY(sunucu_->sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QVERIFY(k.goster());
        k.doldur(sunucu_->adres());
        k.mod->setCurrentIndex(1);
        QCOMPARE(k.etiket(k.firma), QStringLiteral("Firma adı *"));
        // The box: labels change at once, typed values and both choices stay.
        k.dil->dili_sec(QStringLiteral("en"));
        QCOMPARE(ceviri::etkin_dil(), QStringLiteral("en"));
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, DIL), std::optional<QString>("en"));
        QCOMPARE(k.etiket(k.firma), QStringLiteral("Company name *"));
        QCOMPARE(k.etiket(k.dil), QStringLiteral("Language:"));
        QCOMPARE(k.onay->text(), QStringLiteral("Complete set-up"));
        // The item's text is new, but its data is still "kasiyer" for the chosen one. A refill of
        // the box that dropped the selection would fall back to "ana".
        QCOMPARE(k.mod->itemText(0), QStringLiteral("Main program — all modules"));
        QCOMPARE(k.mod->currentData().toString(), QStringLiteral("kasiyer"));
        QCOMPARE(k.para->kod(), QStringLiteral("EUR"));
        QCOMPARE(k.para->currentText(), QStringLiteral("EUR — Euro (en)"));
        QCOMPARE(k.firma->text(), QStringLiteral("  Yılmaz Sebze Meyve  "));
        QCOMPARE(k.adres->text(), sunucu_->adres());
        QCOMPARE(k.eposta->text(), QStringLiteral("ayse@yilmaz.com.tr"));
        QCOMPARE(k.parola->text(), QStringLiteral("2468"));
        // The next check speaks the new language, and so does the next request.
        k.parola->setText(QStringLiteral("24"));
        QTest::keyClick(k.parola, Qt::Key_Return);
        QCOMPARE(k.durum->text(), QStringLiteral("The password must be 4 digits."));
        k.parola->setText(QStringLiteral("2468"));
        QTest::keyClick(k.parola, Qt::Key_Return);
        const QJsonArray kurulumlar = sunucu_->istekler("POST", "/kurulum");
        // One request in all: the first Return, with a password of two digits, ended in the
        // dialog's own check and sent nothing.
        QCOMPARE(kurulumlar.size(), 1);
        QCOMPARE(kurulumlar.first().toObject().value("basliklar").toObject().value("Accept-Language").toString(),
                 QStringLiteral("en"));
        QCOMPARE(kurulumlar.first().toObject().value("durum").toInt(), 409);
        // The dialog shows the server's own text as it came, without passing it through its
        // dictionary.
        QVERIFY(k.durum->text().startsWith(QStringLiteral("Bu sunucuda zaten kurulu")));
    }

    void bayrak_izgarasi_dili_uygular()
    {
        ceviri::sozluk_klasorunu_ayarla(sozlukler_->path());
        ceviri::sistem_yerelini_ayarla(QStringLiteral("tr_TR"));
        QCOMPARE(ceviri::yukle(), QStringLiteral("tr"));
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        QCOMPARE(p.adim(), int(IlkKurulumPenceresi::DIL_ADIMI));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.findChild<QStackedWidget*>()->currentWidget()->findChildren<QLabel*>().first()->text(),
                 QStringLiteral("Program dilini seçin"));
        // One click on a flag has to reach four places: the language in use, the stored language,
        // the client's language for its requests, and the language box on the form that is not yet
        // visible.
        QTest::mouseClick(bayrak(k.izgara, QStringLiteral("en")), Qt::LeftButton);
        QCOMPARE(ceviri::etkin_dil(), QStringLiteral("en"));
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("en"));
        QCOMPARE(api.dil(), QStringLiteral("en"));
        QCOMPARE(k.devam->text(), QStringLiteral("Continue"));
        QCOMPARE(k.dil->secili_dil(), QStringLiteral("en"));
        // Arabic from the grid turns the dialog around at once.
        QTest::mouseClick(bayrak(k.izgara, QStringLiteral("ar")), Qt::LeftButton);
        // The direction is read from the dialog itself. An open window has to turn around without
        // being built again.
        QCOMPARE(p.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(k.devam->text(), QStringLiteral("متابعة"));
        QTest::mouseClick(k.devam, Qt::LeftButton);
        QCOMPARE(p.adim(), int(IlkKurulumPenceresi::FORM_ADIMI));
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("ar"));
    }

    void alcak_ekranda_kaydirir()
    {
        ceviri::dili_kaydet(QStringLiteral("tr"));
        ApiClient api(sunucu_->adres());
        IlkKurulumPenceresi p(api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QTest::qWait(100);   // the sizing after the show, and the window fitter
        // Both branches further down depend on how high the screen is on which the test runs. The
        // frame's geometry counts the title bar too, so the whole window has to fit into the
        // usable area with its top edge inside.
        const QRect alan = olcek::kullanilabilir_alan(&p);
        auto* kaydirma = p.findChild<QScrollArea*>(QStringLiteral("kaydirma"));
        QWidget* form = p.findChild<QStackedWidget*>()->currentWidget();
        QCOMPARE(p.width(), IlkKurulumPenceresi::GENISLIK);
        QVERIFY2(p.frameGeometry().height() <= alan.height(), qPrintable(QStringLiteral("%1 > %2").arg(p.frameGeometry().height()).arg(alan.height())));
        QVERIFY(p.frameGeometry().top() >= alan.top());
        // The form's height at the width it has (its wrapped texts make it taller when narrower).
        const int boy = form->hasHeightForWidth() ? form->heightForWidth(kaydirma->viewport()->width()) : form->sizeHint().height();
        if (boy > kaydirma->viewport()->height()) {
            // Taller than the screen allows: the form scrolls inside the window.
            QVERIFY(kaydirma->verticalScrollBar()->maximum() > 0);
            QCOMPARE(kaydirma->horizontalScrollBar()->maximum(), 0);
        } else {
            // Fits: the window is as tall as its content, without scrolling.
            QCOMPARE(kaydirma->verticalScrollBar()->maximum(), 0);
        }
        // The view is as high as the form needs or as the budget allows, whichever is less, with
        // one pixel for rounding. With a budget of 560, a form of 700 needs a view of at least
        // 559, and a form of 400 one of at least 399.
        QVERIFY(kaydirma->height() >= std::min(boy, p._kaydirma_butcesi()) - 1);
    }

    void alcak_ekranda_program()
    {
        // The program on a screen lower than the form: the window fits, its top on the screen.
        program_sureci::Ev ev;
        ev.ayar_yaz(QStringLiteral("Tarvelo/istemci"), QStringLiteral("dil=tr"));
        const QString png = test_destek::cikti_klasoru() + QStringLiteral("/ilk_kurulum_alcak_ekran.png");
        // A process of its own is used because the screen size, here 1024 by 540, belongs to the
        // start of the program. The stored language leads straight to the form, and "--ana" skips
        // the terminal choice.
        program_sureci::Program p({QStringLiteral("--ana"), QStringLiteral("--olcek-kuruldu")}, &ev,
                                  {QStringLiteral("TARVELO_TEST_GORUNTU=") + png}, false, 1024, 540);
        QVERIFY2(p.bitmesini_bekle() == 0, qPrintable(p.hepsi()));
        const QStringList pencereler = p.satirlar(QStringLiteral("[pencere] "));
        QCOMPARE(pencereler.size(), 1);
        const QJsonObject w = QJsonDocument::fromJson(pencereler.first().mid(10).toUtf8()).object();
        QCOMPARE(w.value("sinif").toString(), QStringLiteral("IlkKurulumPenceresi"));
        QCOMPARE(w.value("baslik").toString(), QStringLiteral("Tarvelo — İlk kurulum"));
        QVERIFY2(w.value("y").toInt() >= 0, qPrintable(pencereler.first()));
        QVERIFY2(w.value("y").toInt() + w.value("yukseklik").toInt() <= 540, qPrintable(pencereler.first()));
        // Without this lower bound, a window shrunk to almost nothing would also pass the checks
        // for fitting on the screen.
        QVERIFY2(w.value("yukseklik").toInt() >= 400, qPrintable(pencereler.first()));
        QCOMPARE(w.value("genislik").toInt(), IlkKurulumPenceresi::GENISLIK);
        // Nothing is stored by a set-up that was closed.
        QVERIFY(!ev.ayar_oku(QStringLiteral("Tarvelo/istemci")).contains(QStringLiteral("kurulum_modu")));
    }

    void goruntuler_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("soldan saga") << "tr";
        QTest::newRow("arapca") << "ar";
    }
    void goruntuler()
    {
        QFETCH(QString, dil);
        // The system's language is set as well as the loaded one, so that both agree while no
        // language has been stored and the dialog opens on the language step.
        ceviri::sistem_yerelini_ayarla(dil == u"ar" ? QStringLiteral("ar_MA") : QStringLiteral("tr_TR"));
        dilde_basla(dil);
        ApiClient api(sunucu_->adres());
        {
            IlkKurulumPenceresi p(api);
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            QTest::qWait(50);
            QCOMPARE(p.adim(), int(IlkKurulumPenceresi::DIL_ADIMI));
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ilk_kurulum_1_dil_%1.png").arg(dil)));
        }
        ceviri::dili_kaydet(dil);
        IlkKurulumPenceresi p(api);
        Kurulum k(p);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        k.adres->setText(sunucu_->adres());
        k.ad_soyad->setText(dil == u"ar" ? QStringLiteral("أحمد") : QStringLiteral("Ayşe Yılmaz"));
        QTest::mouseClick(k.onay, Qt::LeftButton);
        // C() gives the text in the language of this row, so one line serves both. The pictures
        // that follow show the form with its error message.
        QCOMPARE(k.durum->text(), C("Firma adını girin."));
        QTest::qWait(50);
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ilk_kurulum_2_form_%1.png").arg(dil)));
        // The whole form, unscrolled, for a look at every field.
        auto* form = p.findChild<QStackedWidget*>()->currentWidget();
        QVERIFY(form->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ilk_kurulum_2_form_tamami_%1.png").arg(dil)));
    }

    // ---- The start-up loop around them ----

    void ilk_baslangic_kurar_sonraki_giris_acar()
    {
        const QStringList argumanlar{QStringLiteral("-a")};
        baslangic_argumanlarini_ayarla(argumanlar);
        // The server's address is stored beforehand; the mode is not, and it is the missing mode
        // that makes the loop begin with the set-up.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, QString::fromLatin1(anahtar::SUNUCU_ADRESI), sunucu_->adres());
        QStringList gorulen;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<IlkKurulumPenceresi*>(d);
            if (!p)
                return false;
            gorulen << QStringLiteral("ilk kurulum");
            // Runs while dongu is blocked in the dialog. "Devam" keeps the language shown, so the
            // language at the end equals the one the loop was given and no restart follows.
            Kurulum k(*p);
            QTest::mouseClick(k.devam, Qt::LeftButton);
            k.doldur(sunucu_->adres());
            QTest::mouseClick(k.onay, Qt::LeftButton);
            return true;
        });
        // Kept in a variable because both starts need it. Rejecting the login ends the loop with
        // 0, and the list gorulen records the order in which the dialogs came.
        auto giris_kapat = [&](QDialog* d) {
            if (!qobject_cast<GirisPenceresi*>(d))
                return false;
            gorulen << QStringLiteral("giris");
            d->reject();
            return true;
        };
        DiyalogCevaplayici::ozel(giris_kapat);
        // Both handlers were queued before this call: the set-up is answered first, then the
        // login, within the same run and without a restart between them.
        QCOMPARE(baslangic::dongu(argumanlar, ceviri::etkin_dil(), nullptr), 0);
        QCOMPARE(gorulen, (QStringList{"ilk kurulum", "giris"}));
        QCOMPARE(kayitli_mod(), QStringLiteral("ana"));
        QVERIFY(yeniden_baslatmalar_.isEmpty());
        QCOMPARE(sunucu_->istekler("POST", "/kurulum").size(), 1);

        // The next start goes straight to the login.
        gorulen.clear();
        // Only the login has an answer this time. A set-up dialog would have none and would also
        // be missing from the expected list.
        DiyalogCevaplayici::ozel(giris_kapat);
        QCOMPARE(baslangic::dongu(argumanlar, ceviri::etkin_dil(), nullptr), 0);
        QCOMPARE(gorulen, QStringList{"giris"});
    }

    void dil_degisimi_bir_kez_yeniden_baslatir()
    {
        dilde_basla(QStringLiteral("tr"));
        // With an existing business the connect-only path is enough, and the test can concentrate
        // on the language.
        QVERIFY(sunucu_->sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        const QStringList argumanlar{QStringLiteral("--ana"), QStringLiteral("--olcek-kuruldu")};
        baslangic_argumanlarini_ayarla(argumanlar);
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<IlkKurulumPenceresi*>(d);
            if (!p)
                return false;
            Kurulum k(*p);
            QTest::mouseClick(bayrak(k.izgara, QStringLiteral("en")), Qt::LeftButton);
            QTest::mouseClick(k.devam, Qt::LeftButton);
            k.adres->setText(sunucu_->adres());
            k.var_olan->setChecked(true);
            QTest::mouseClick(k.onay, Qt::LeftButton);
            return true;
        });
        // The loop is told that the program started in "tr", and the dialog changes it to "en".
        // This difference brings the restart in place of the login, for which no answer is queued.
        // Because the restart is only recorded, the call comes back with 0.
        QCOMPARE(baslangic::dongu(argumanlar, QStringLiteral("tr"), nullptr), 0);
        QCOMPARE(yeniden_baslatmalar_.size(), 1);
        // The restart carries this start's own arguments, as the command line gave them.
        QCOMPARE(yeniden_baslatmalar_.first(),
                 (QStringList{QCoreApplication::applicationFilePath()} + baslangic_argumanlari()).join(' '));
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("en"));
        // The set-up was stored before the restart was asked for, so the new process would find it
        // done and not ask again.
        QVERIFY(baslangic::kurulum_yapilmis_mi());
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output is included below,
// after the full class definition.
TARVELO_TEST_MAIN(KurulumPencereleriTesti)
#include "tst_kurulum_pencereleri.moc"
