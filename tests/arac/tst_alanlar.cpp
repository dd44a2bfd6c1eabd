/*
 * Drives real input widgets with simulated keys and reads back focus, text and values. The first
 * tests put several kinds of field in one window, call enter_ile_gecis on it and follow Enter from
 * field to field. The next ones check the currency box with the built-in list, with an address
 * that does not answer and with a started server process. The last one lays out a form and saves a
 * picture of it. Tests build their own widgets and share nothing but the theme, which is applied
 * to the application once before them.
 */
#include "api_client.h"
#include "date_field.h"
#include "form_utils.h"
#include "sayi_alani.h"
#include "tarih_alani.h"
#include "odak.h"
#include "para_birimi.h"
#include "search_box.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

class AlanlarTesti : public QObject
{
    Q_OBJECT

    struct Form {
        // The fields start without a parent. Adding them to the layout makes them children of this
        // window, which deletes them when the form goes out of scope.
        QWidget pencere;
        QLineEdit* ad = new QLineEdit;
        QComboBox* depo = new QComboBox;
        QSpinBox* koli = new QSpinBox;
        QDateEdit* tarih = new QDateEdit(QDate(2024, 5, 1));
        QPlainTextEdit* not_ = new QPlainTextEdit;
        AranabilirKutu* cari = new AranabilirKutu;
        QLineEdit* fiyat = new QLineEdit;
        QComboBox* birim = new QComboBox;
        Form()
        {
            auto* duzen = new QVBoxLayout(&pencere);
            depo->addItems({"Merkez", "Hal", "Soğuk hava"});
            koli->setRange(0, 1000);
            birim->setEditable(true);
            birim->addItems({"kg", "koli"});
            // This order is also the tab order, because a widget joins the end of the window's
            // focus chain when it gets its parent. The focus checks below rest on it.
            for (QWidget* w : std::initializer_list<QWidget*>{ad, depo, koli, tarih, not_, cari, fiyat, birim})
                duzen->addWidget(w);
            pencere.show();
            // QApplication::focusWidget() reports a widget of the active window, so without this
            // the focus checks would have nothing to compare.
            QApplication::setActiveWindow(&pencere);
        }
    };

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }

    void enter_sonraki_girdiye()
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.pencere));
        // Eight fields less two leaves ad, depo, koli, tarih, fiyat and birim.
        QCOMPARE(enter_ile_gecis(&f.pencere), 6);   // not the search box, not the multi-line text
        f.ad->setFocus();
        QTest::keyClick(f.ad, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.depo);
        // Enter on the number pad is another key code than Return and carries a modifier of its
        // own, which must not count as a held Shift or Ctrl.
        QTest::keyClick(f.depo, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), f.koli);
        // A typed number is taken over before the focus leaves.
        QTest::keyClick(f.koli, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A has selected the 0 shown at first, so the digits replace it.
        QTest::keyClicks(f.koli, QStringLiteral("15"));
        QTest::keyClick(f.koli, Qt::Key_Return);
        QCOMPARE(f.koli->value(), 15);
        QCOMPARE(QApplication::focusWidget(), f.tarih);
        // A date box leaves at once, past its remaining sections.
        QTest::keyClick(f.tarih, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.not_);
        // A multi-line text keeps its Enter.
        QTest::keyClick(f.not_, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.not_);
        QCOMPARE(f.not_->toPlainText(), QStringLiteral("\n"));
        // The focus is set by hand to pass over not_ and cari, which the call did not hook and
        // which therefore do not hand the focus on through it.
        f.fiyat->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.birim);   // an editable combo box has the focus itself
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.ad);   // round the window's chain
    }

    void degistiricili_enter_gecmez_data()
    {
        QTest::addColumn<int>("degistirici");
        QTest::newRow("shift") << int(Qt::ShiftModifier);
        QTest::newRow("ctrl") << int(Qt::ControlModifier);
    }
    void degistiricili_enter_gecmez()
    {
        QFETCH(int, degistirici);
        Form f;
        enter_ile_gecis(&f.pencere);
        f.ad->setFocus();
        // The same key without a modifier moves from ad to depo, as the first test shows; with
        // Shift or Ctrl the focus must stay.
        QTest::keyClick(f.ad, Qt::Key_Return, Qt::KeyboardModifiers(degistirici));
        QCOMPARE(QApplication::focusWidget(), f.ad);
    }

    void acik_listede_enter_satiri_secer()
    {
        Form f;
        enter_ile_gecis(&f.pencere);
        f.depo->setFocus();
        f.depo->showPopup();
        QAbstractItemView* liste = f.depo->view();
        QTRY_VERIFY(liste->isVisible());
        // The box opens on row 0, "Merkez", so one step down reaches "Hal".
        QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Return);
        QTRY_VERIFY(!liste->isVisible());
        QCOMPARE(f.depo->currentText(), QStringLiteral("Hal"));
        // The Enter that picks a row must be used up by the list; if it also counted for the box,
        // the focus would already be on koli.
        QCOMPARE(QApplication::focusWidget(), f.depo);
    }

    void sonradan_eklenen_kancalanmaz()
    {
        Form f;
        enter_ile_gecis(&f.pencere);
        // Created after the call, so it has no hook yet and its Enter goes nowhere.
        auto* yeni = new QLineEdit(&f.pencere);
        f.pencere.layout()->addWidget(yeni);
        yeni->show();
        yeni->setFocus();
        QTest::keyClick(yeni, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), yeni);
        // The result counts the hooked fields found, not just the new ones: six from before and
        // this one.
        QCOMPARE(enter_ile_gecis(&f.pencere), 7);   // a second call hooks it, the others once
        QTest::keyClick(yeni, Qt::Key_Return);
        // The new field is last in the chain, so the next one is the first again.
        QCOMPARE(QApplication::focusWidget(), f.ad);
        QCOMPARE(enter_ile_gecis(nullptr), 0);
    }

    // ---- currencies ----

    void yerlesik_liste()
    {
        const QList<para_birimi::ParaSecenegi> liste = para_birimi::kurulum_secenekleri();
        // Other tests build on this size: with 16 built-in items at indexes 0 to 15, an added code
        // stands at index 16.
        QCOMPARE(liste.size(), 16);
        QCOMPARE(liste.first(), (para_birimi::ParaSecenegi{"TRY", "TRY — Türk lirası"}));
        QCOMPARE(liste.last().first, QStringLiteral("EGP"));
    }

    void sirketsiz_ve_ulasilamayan_sunucu()
    {
        // No aktif_sirket is set on this client, and the box then shows the built-in list.
        ApiClient sirketsiz(QStringLiteral("http://127.0.0.1:9"));
        ParaBirimiKutusu kutu;
        QCOMPARE(kutu.minimumWidth(), 200);
        QVERIFY(!kutu.isEditable());
        kutu.secenekleri_yukle(sirketsiz);
        QCOMPARE(kutu.count(), 16);
        QCOMPARE(kutu.kod(), QStringLiteral("TRY"));   // nothing chosen before: the first
        QCOMPARE(kutu.currentText(), QStringLiteral("TRY — Türk lirası"));

        // Port 9 (discard) answers nothing on loopback: the call fails, quietly.
        ApiClient ulasilamayan(QStringLiteral("http://127.0.0.1:9"));
        ulasilamayan.aktif_sirket = QJsonObject{{"id", "s1"}, {"tenant_id", "t1"}};
        // The second argument is the minimum width; the box above, made without it, has 200.
        ParaBirimiKutusu fatura(nullptr, 170);
        QCOMPARE(fatura.minimumWidth(), 170);
        fatura.secenekleri_yukle(ulasilamayan);
        // A failed call must leave a usable box, so the built-in list stands in for the server's.
        QCOMPARE(fatura.count(), 16);
        QCOMPARE(fatura.itemData(0).toString(), QStringLiteral("TRY"));
    }

    // With a company, the box lists its business's own list from the server: the built-in
    // items, then those the users added.
    void isletmenin_listesi()
    {
        test_destek::SunucuSureci sunucu;
        QVERIFY2(sunucu.basladi(), qPrintable(sunucu.son_hata()));
        // The first code given here is the password the login below uses.
        QVERIFY2(sunucu.sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")), qPrintable(sunucu.son_hata()));
        ApiClient api(sunucu.adres());
        api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        const QJsonArray sirketler = api.sirketler();
        QVERIFY(!sirketler.isEmpty());
        api.aktif_sirket = sirketler.first().toObject();
        // Just the label is sent, no code of its own; the server answers with "XOF", the word
        // before the dash, as deger.
        const QJsonObject oge = api.liste_ogesi_ekle({{"tenant_id", api.aktif_tenant_id()},
                                                     {"liste_kodu", para_birimi::LISTE_KODU},
                                                     {"etiket", "XOF — Batı Afrika frangı"}});
        QCOMPARE(oge.value("deger").toString(), QStringLiteral("XOF"));

        ParaBirimiKutusu kutu(nullptr, 260);
        // EUR is chosen from the built-in list before the server's list replaces it, which shows
        // below that a choice is carried over by its code.
        kutu.secenekleri_koy(para_birimi::kurulum_secenekleri());
        kutu.kod_sec(QStringLiteral("EUR"));
        kutu.secenekleri_yukle(api);
        // 16 built-in items and the one added above, which comes last.
        QCOMPARE(kutu.count(), 17);
        QCOMPARE(kutu.itemText(16), QStringLiteral("XOF — Batı Afrika frangı"));
        QCOMPARE(kutu.itemData(16).toString(), QStringLiteral("XOF"));
        QCOMPARE(kutu.itemText(0), QStringLiteral("TRY — Türk lirası"));
        QCOMPARE(kutu.kod(), QStringLiteral("EUR"));   // the choice survives the reload
        kutu.kod_sec(QStringLiteral("xof"));
        QCOMPARE(kutu.currentIndex(), 16);

        // The server gone: the built-in list again, without a message.
        sunucu.durdur();
        kutu.secenekleri_yukle(api);
        QCOMPARE(kutu.count(), 16 + 1);   // the built-ins, and XOF kept as the chosen code
        QCOMPARE(kutu.kod(), QStringLiteral("XOF"));
        // The built-in list has no label for XOF, so the kept item shows the bare code instead of
        // the server's text.
        QCOMPARE(kutu.itemText(16), QStringLiteral("XOF"));
    }

    void kod_islemleri()
    {
        ParaBirimiKutusu kutu;
        kutu.secenekleri_koy(para_birimi::kurulum_secenekleri());
        // Blanks around the code and its case do not matter: " usd " finds the item "USD".
        kutu.kod_sec(QStringLiteral(" usd "));
        QCOMPARE(kutu.kod(), QStringLiteral("USD"));
        QCOMPARE(kutu.currentText(), QStringLiteral("USD — ABD doları"));
        kutu.kod_sec(QStringLiteral("eur"));
        kutu.secenekleri_koy(para_birimi::kurulum_secenekleri());   // a reload keeps the choice
        QCOMPARE(kutu.kod(), QStringLiteral("EUR"));
        kutu.kod_sec(QStringLiteral("xau"));   // no longer listed: shown with its own code
        QCOMPARE(kutu.count(), 17);
        QCOMPARE(kutu.kod(), QStringLiteral("XAU"));
        QCOMPARE(kutu.currentText(), QStringLiteral("XAU"));
        // The new list holds TRY alone, yet the chosen code must not be lost or turn into TRY
        // without the user's doing.
        kutu.secenekleri_koy({{"TRY", "TRY — Türk lirası"}});
        QCOMPARE(kutu.kod(), QStringLiteral("XAU"));   // added again after the reload
        // An empty code means no choice: no row is current, and no empty item is added for it.
        kutu.kod_sec(QString());
        QCOMPARE(kutu.currentIndex(), -1);
        QCOMPARE(kutu.kod(), QString());

        // Items of an older form carry no code: the first word of their text.
        QComboBox* eski = &kutu;
        // Items added through the plain QComboBox calls have no data attached, so kod() has to
        // fall back on the text.
        eski->clear();
        eski->addItem(QStringLiteral("eur — Euro"));
        eski->addItem(QString());
        eski->setCurrentIndex(0);
        // The first word of "eur — Euro" is "eur", given back in capitals.
        QCOMPARE(kutu.kod(), QStringLiteral("EUR"));
        eski->setCurrentIndex(1);
        // An empty text has no first word, so the code is empty too.
        QCOMPARE(kutu.kod(), QString());
    }

    void gorunum()
    {
        // Apart from the two grouped numbers nothing is compared here; the picture is for looking
        // at, and the test fails if it can't be saved.
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        auto* form = new QFormLayout;
        duzen->addLayout(form);
        auto* miktar = new SayiSatiri;
        auto* fiyat = new SayiSatiri;
        auto* para = new ParaBirimiKutusu(nullptr, 170);
        para->secenekleri_koy(para_birimi::kurulum_secenekleri());
        para->kod_sec(QStringLiteral("EUR"));
        auto* vade = new IstegeBagliTarih(QStringLiteral("Vade yok"), nullptr, true);
        auto* tarih = new TarihAlani(nullptr, true, 130);
        auto* parti = new QLineEdit;
        zorunlu_isaretle(parti);
        form->addRow(zorunlu_etiket(QStringLiteral("Parti no:")), parti);
        form->addRow(QStringLiteral("Miktar:"), miktar);
        form->addRow(QStringLiteral("Fiyat:"), fiyat);
        form->addRow(QStringLiteral("Para birimi:"), para);
        form->addRow(QStringLiteral("Vade:"), vade);
        form->addRow(QStringLiteral("Başlangıç:"), tarih);
        duzen->addWidget(zorunlu_aciklamasi());
        pencere.resize(380, 300);
        pencere.show();
        QApplication::setActiveWindow(&pencere);
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        miktar->setFocus();
        QTest::keyClicks(miktar, QStringLiteral("1234567"));
        fiyat->setFocus();
        QTest::keyClicks(fiyat, QStringLiteral("20000,15"));
        QCOMPARE(miktar->text(), QStringLiteral("1.234.567"));
        // Read while the field still has the focus, so the dots are put in during typing and not
        // on leaving. The comma stays the decimal sign.
        QCOMPARE(fiyat->text(), QStringLiteral("20.000,15"));
        QVERIFY(pencere.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/alanlar.png")));
    }
};

TARVELO_TEST_MAIN(AlanlarTesti)
#include "tst_alanlar.moc"
