/*
 * Builds card dialogs from lists of field descriptions, works them by key press, click or direct
 * call, and checks what they show and hand back. Each description names a kind, which decides the
 * widget; current values go in as a JSON object and come back through `veriler` and `deger`. The
 * later tests feed the stock item card's own fields, checks and change hook into the same dialog.
 * Queued message box answers and the loaded dictionary are shared by the whole process, so they
 * are reset after use, while each dialog lives inside one test.
 */
#include "card_dialog.h"
#include "ceviri.h"
#include "form_utils.h"
#include "kalem_karti.h"
#include "metin_butunlugu.h"
#include "search_box.h"
#include "tema.h"
#include "test_destek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

using test_destek::DiyalogCevaplayici;

namespace {
// Turns [text, value] pairs into options and leaves the two icon members empty. The value stays a
// QJsonValue, so a number and a string remain different: {"İki", "2"} shows İki and yields the
// string "2", not 2.
SecimSecenekleri secenekler_(const QJsonArray& ciftler)
{
    SecimSecenekleri s;
    for (const QJsonValue& c : ciftler)
        s.append({c.toArray().at(0).toString(), c.toArray().at(1), {}, {}});
    return s;
}

// A record as the search field takes it: `id` is the value the field gives back and `etiket` the
// text it shows.
QJsonObject kayit(int id, const QString& etiket) { return {{"id", id}, {"etiket", etiket}}; }

// Label first, stored code second. Tests pick a type by its label with findText but set it in the
// current values by its code, such as "urun".
const Secenekler TIPLER{{"Ürün", "urun"}, {"Hizmet", "hizmet"}, {"Masraf", "masraf"}, {"Sarf malzeme", "sarf_malzeme"}};

// Reads the options in index order, so comparing with a list also checks their order.
QStringList kutu_metinleri(QComboBox* kutu)
{
    QStringList m;
    for (int i = 0; i < kutu->count(); ++i)
        m << kutu->itemText(i);
    return m;
}
} // namespace

// Every test creates its own dialog on the stack, so no field value passes from one test to the
// next.
class KartPenceresiTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The theme belongs to the application, so setting it once before the first test covers every
    // dialog.
    void initTestCase() { tema::uygula(*qApp); }
    // Qt Test runs this after each test function and after each data row, also when one fails.
    // Tests read the seen message texts from index 0, so leftovers of an earlier one would shift
    // them.
    void cleanup() { DiyalogCevaplayici::temizle(); }

    // Each kind: the widget it builds from the current value, what it shows and what
    // `veriler` gives back untouched.
    void turler_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QJsonArray>("secenekler");
        QTest::addColumn<QJsonValue>("simdiki");   // undefined: no current value
        QTest::addColumn<QJsonValue>("beklenen");
        QTest::addColumn<QString>("gorunen");
        // One numeric and one string value on purpose: the rows below show that matching looks at
        // the JSON type as well.
        const QJsonArray iki{QJsonArray{"Bir", 1}, QJsonArray{"İki", "2"}};
        // Undefined stands for a key that is absent from the current values. The null QJsonValue()
        // in the `beklenen` column is something else: the result of an empty field.
        const QJsonValue yok(QJsonValue::Undefined);
        // Trimming happens on reading, not on showing: the widget keeps both spaces on each side
        // while the value is "Ahmet".
        QTest::newRow("metin kirpilir") << "metin" << "ad" << QJsonArray() << QJsonValue("  Ahmet  ") << QJsonValue("Ahmet") << "  Ahmet  ";
        // Blank text trims to nothing and comes back as null, not as an empty string.
        QTest::newRow("metin bosluk") << "metin" << "ad" << QJsonArray() << QJsonValue("   ") << QJsonValue() << "   ";
        QTest::newRow("metin yok") << "metin" << "ad" << QJsonArray() << yok << QJsonValue() << "";
        // A number in a text field comes back as text: 5 goes in, "5" comes out.
        QTest::newRow("metin sayi") << "metin" << "ad" << QJsonArray() << QJsonValue(5) << QJsonValue("5") << "5";
        // A kind the dialog has no case for still gives a field that returns its text.
        QTest::newRow("bilinmeyen tur") << "tarih_gibi" << "x" << QJsonArray() << QJsonValue("a") << QJsonValue("a") << "a";
        QTest::newRow("sifre") << "sifre" << "pin" << QJsonArray() << QJsonValue("1234") << QJsonValue("1234") << "1234";
        QTest::newRow("coklu metin") << "coklu_metin" << "not" << QJsonArray() << QJsonValue(" bir\niki ")
                                     << QJsonValue("bir\niki") << " bir\niki ";
        QTest::newRow("coklu metin bos") << "coklu_metin" << "not" << QJsonArray() << QJsonValue("  ") << QJsonValue() << "  ";
        // A plain choice always starts on an option: without a current value the first one counts,
        // so 1 is returned though nobody picked it.
        QTest::newRow("secim ilk") << "secim" << "s" << iki << yok << QJsonValue(1) << "Bir";
        QTest::newRow("secim deger") << "secim" << "s" << iki << QJsonValue("2") << QJsonValue("2") << "İki";
        // The number 2 does not match the string "2", so no option fits and the field falls back
        // to the first, value 1.
        QTest::newRow("secim tur farki") << "secim" << "s" << iki << QJsonValue(2) << QJsonValue(1) << "Bir";
        // Unlike "secim", this kind does not preselect, so an unanswered choice stays visible as
        // null.
        QTest::newRow("secim zorunlu bos") << "secim_zorunlu" << "s" << iki << yok << QJsonValue() << "";
        QTest::newRow("secim zorunlu deger") << "secim_zorunlu" << "s" << iki << QJsonValue(1) << QJsonValue(1) << "Bir";
        // Text that matches no option is kept as the value itself, whereas the next row shows that
        // a matching value gives back the option's number 1.
        QTest::newRow("yazilabilir kendi metni") << "secim_yazilabilir" << "s" << iki << QJsonValue("torba 25")
                                                 << QJsonValue("torba 25") << "torba 25";
        QTest::newRow("yazilabilir secenek") << "secim_yazilabilir" << "s" << iki << QJsonValue(1) << QJsonValue(1) << "Bir";
        QTest::newRow("yazilabilir bos") << "secim_yazilabilir" << "s" << iki << yok << QJsonValue() << "";
        QTest::newRow("onay dogru") << "onay" << "x" << QJsonArray() << QJsonValue(true) << QJsonValue(true) << "";
        QTest::newRow("onay yok") << "onay" << "x" << QJsonArray() << yok << QJsonValue(false) << "";
        // The default depends on the key: a missing "aktif" starts ticked, a missing "x" does not.
        // An explicit false, as in the next row, wins over that default.
        QTest::newRow("onay aktif yok") << "onay" << "aktif" << QJsonArray() << yok << QJsonValue(true) << "";
        QTest::newRow("onay aktif yanlis") << "onay" << "aktif" << QJsonArray() << QJsonValue(false) << QJsonValue(false) << "";
        // The id 2 is looked up among the records set in `turler`; the box shows that record's
        // label and returns the id.
        QTest::newRow("arama secili") << "arama" << "cari" << QJsonArray() << QJsonValue(2) << QJsonValue(2) << "Kaya Ltd";
        QTest::newRow("arama yok") << "arama" << "cari" << QJsonArray() << yok << QJsonValue() << "";
    }
    void turler()
    {
        QFETCH(QString, tur);
        QFETCH(QString, anahtar);
        QFETCH(QJsonArray, secenekler);
        QFETCH(QJsonValue, simdiki);
        QFETCH(QJsonValue, beklenen);
        QFETCH(QString, gorunen);
        // Members in order: key, label, kind, options, search settings, required.
        KartAlani alan{anahtar, QStringLiteral("Alan"), tur, secenekler_(secenekler), {}, false};
        if (tur == QLatin1String("arama"))
            alan.arama.kayitlar = {kayit(1, "Ahmet Tarım"), kayit(2, "Kaya Ltd")};
        QJsonObject degerler;
        // Keeps the key out for the rows without a current value, so the dialog meets a missing
        // entry and not a null one.
        if (!simdiki.isUndefined())
            degerler.insert(anahtar, simdiki);
        CardDialog d(QStringLiteral("Deneme"), {alan}, degerler);
        // Compares the whole object, so an empty field must still be present with null: {"ad":
        // null}, not {}.
        QCOMPARE(d.veriler(), QJsonObject({{anahtar, beklenen}}));
        QCOMPARE(d.deger(anahtar), beklenen);
        QWidget* w = d.alan(anahtar);
        // The widget class tells how to read the shown text. Whatever is none of the three must be
        // a check box, for which `gorunen` is not compared.
        if (auto* k = qobject_cast<QComboBox*>(w))
            QCOMPARE(k->currentText(), gorunen);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            QCOMPARE(m->toPlainText(), gorunen);
        else if (auto* s = qobject_cast<QLineEdit*>(w))
            QCOMPARE(s->text(), gorunen);
        else
            QVERIFY(qobject_cast<QCheckBox*>(w));
        // An empty currentText could also come from an option without text; index -1 proves that
        // nothing is selected.
        if (tur == QLatin1String("secim_zorunlu") && simdiki.isUndefined())
            QCOMPARE(qobject_cast<QComboBox*>(w)->currentIndex(), -1);
        // Picks the "torba 25" row: the option row expects the number 1 and the empty row null.
        if (tur == QLatin1String("secim_yazilabilir") && beklenen.isString())
            QCOMPARE(qobject_cast<QComboBox*>(w)->currentIndex(), -1);   // typed text, no option
        // Asking for an unknown key gives null and leaves the dialog usable.
        QCOMPARE(d.deger(QStringLiteral("olmayan")), QJsonValue());
    }

    // Covers what the table in `turler_data` can't express: limits while typing, editing a chosen
    // option, and option icons.
    void alan_turlerinin_ayrintilari()
    {
        CardDialog d(QStringLiteral("Deneme"),
                     {{"pin", "PIN", "sifre", {}, {}, false},
                      {"not", "Not", "coklu_metin", {}, {}, false},
                      {"birim", "Birim", "secim_yazilabilir", secenekler_({QJsonArray{"Koli", "koli"}, QJsonArray{"Kasa", "kasa"}}), {}, false},
                      {"renk", "Renk", "secim", {{"Kırmızı", "k", "circle", "#b3261e"}, {"Yok", "y", {}, {}}}, {}, false}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* pin = qobject_cast<QLineEdit*>(d.alan("pin"));
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        QCOMPARE(pin->placeholderText(), QStringLiteral("4 rakam"));
        pin->setFocus();
        // Sent key by key because QLineEdit applies a validator or mask to typed input, while
        // setText bypasses a validator.
        QTest::keyClicks(pin, QStringLiteral("12a345"));
        QCOMPARE(pin->text(), QStringLiteral("1234"));   // no letters, no fifth digit
        QCOMPARE(qobject_cast<QPlainTextEdit*>(d.alan("not"))->maximumHeight(), 64);

        // An option chosen, then its text edited: the edited text comes back.
        auto* birim = qobject_cast<QComboBox*>(d.alan("birim"));
        birim->setCurrentIndex(0);
        QCOMPARE(d.deger("birim"), QJsonValue("koli"));
        birim->lineEdit()->setFocus();
        // Puts the cursor at the end without selecting, so " 10" is appended to "Koli" and does
        // not replace it.
        birim->lineEdit()->end(false);
        QTest::keyClicks(birim->lineEdit(), QStringLiteral(" 10"));
        // While the text is being edited a QComboBox can still report the old index, so the value
        // has to follow the text: "Koli 10" is no option and comes back as typed, not as "koli".
        QCOMPARE(d.deger("birim"), QJsonValue("Koli 10"));
        QCOMPARE(birim->count(), 2);   // typed texts never become options

        auto* renk = qobject_cast<QComboBox*>(d.alan("renk"));
        // The third and fourth members of an option are icon name and colour. The first option has
        // both and gets an icon; the second leaves them empty and gets none.
        QVERIFY(!renk->itemIcon(0).isNull());
        QVERIFY(renk->itemIcon(1).isNull());
    }

    // Replaces options and selects values from code, and separates the calls that run the change
    // hook from those that stay quiet.
    void secenek_islemleri()
    {
        // Declared before the dialog because the constructor already runs the hook, which writes
        // into this list.
        QStringList cagrilar;
        CardDialog d(QStringLiteral("Deneme"),
                     {{"s", "Seçim", "secim", secenekler_({QJsonArray{"A", "a"}, QJsonArray{"B", "b"}}), {}, false},
                      {"y", "Yazılabilir", "secim_yazilabilir", SecimSecenekleri{{"A", "a", {}, {}}}, {}, false},
                      {"m", "Metin", "metin", {}, {}, false}},
                     {{"s", "b"}, {"y", "a"}}, nullptr, {}, {},
                     [&](const QString& anahtar, CardDialog*) { cagrilar << anahtar; });
        QCOMPARE(cagrilar, (QStringList{"s", "y", "m"}));   // once per field, in order
        cagrilar.clear();

        d.secenekleri_ayarla("s", secenekler_({QJsonArray{"C", "c"}, QJsonArray{"B", "b"}}));
        QCOMPARE(d.deger("s"), QJsonValue("b"));   // still offered: kept
        // "b" is no longer offered, so the field becomes empty. It does not move to the first
        // option, as a newly built "secim" field without a value would.
        d.secenekleri_ayarla("s", secenekler_({QJsonArray{"C", "c"}, QJsonArray{"D", "d"}}));
        QCOMPARE(d.deger("s"), QJsonValue());
        // With false as third argument nothing is selected, even though "c" is the only option on
        // offer.
        d.secenekleri_ayarla("s", SecimSecenekleri{{"C", "c", {}, {}}}, false);
        QCOMPARE(d.deger("s"), QJsonValue());
        // "y" still holds "a" here and "a" is offered again, so without the false it would have
        // been kept.
        d.secenekleri_ayarla("y", SecimSecenekleri{{"A", "a", {}, {}}}, false);
        QCOMPARE(d.deger("y"), QJsonValue());   // an editable field is emptied
        // None of the four option changes above ran the hook. A hook that itself calls
        // `secenekleri_ayarla` therefore does not start itself again.
        QCOMPARE(cagrilar, QStringList());

        d.sec("s", "c");
        QCOMPARE(d.deger("s"), QJsonValue("c"));
        QCOMPARE(cagrilar, QStringList());   // quiet by default
        // A value that is not offered clears the selection; the earlier "c" does not survive.
        d.sec("s", "yok");
        QCOMPARE(d.deger("s"), QJsonValue());
        QCOMPARE(qobject_cast<QComboBox*>(d.alan("s"))->currentIndex(), -1);
        // The third argument switches the quiet mode off, so this call runs the hook although "c"
        // is being selected from code.
        d.sec("s", "c", false);
        QCOMPARE(cagrilar, QStringList{"s"});
        d.sec("m", "x");   // not a choice field: nothing
        d.secenekleri_ayarla("m", {});
        d.sec("olmayan", "x");

        // The user's own change calls the hook; a text field never does.
        cagrilar.clear();
        // This counts as a change because "y" was emptied above; a QComboBox sends no change
        // signal when the index stays the same.
        qobject_cast<QComboBox*>(d.alan("y"))->setCurrentIndex(0);
        qobject_cast<QLineEdit*>(d.alan("m"))->setText("yazı");
        QCOMPARE(cagrilar, QStringList{"y"});
    }

    // Hiding or disabling a field affects what the user can reach, not what the card returns.
    void gizli_ve_kapali_alanlar()
    {
        CardDialog d(QStringLiteral("Deneme"),
                     {{"ad", "Ad", "metin", {}, {}, false}, {"kod", "Kod", "metin", {}, {}, false},
                      {"aktif", "Aktif", "onay", {}, {}, false}},
                     {{"ad", "Kaya"}, {"kod", "K-1"}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* form = d.findChild<QFormLayout*>();
        QVERIFY(form);
        // The label is a widget of its own in the form layout, so it has to be hidden and shown
        // together with its field.
        QWidget* kod_etiketi = form->labelForField(d.alan("kod"));
        QVERIFY(kod_etiketi && kod_etiketi->isVisible());
        d.gorunur_ayarla("kod", false);
        QVERIFY(!d.alan("kod")->isVisible());
        QVERIFY(!kod_etiketi->isVisible());
        // The hidden "kod" is still returned. "aktif" was not among the values and is true by its
        // default.
        QCOMPARE(d.veriler(), QJsonObject({{"ad", "Kaya"}, {"kod", "K-1"}, {"aktif", true}}));
        d.etkin_ayarla("aktif", false);
        QVERIFY(!d.alan("aktif")->isEnabled());
        QCOMPARE(d.deger("aktif"), QJsonValue(true));
        d.gorunur_ayarla("kod", true);
        QVERIFY(kod_etiketi->isVisible());
    }

    // A field becomes required in two ways: by its own last member, as "unvan", or by being named
    // in the list given to the constructor, as "tip". Both must look the same.
    void zorunlu_isaretler()
    {
        CardDialog d(QStringLiteral("Cari kartı"),
                     {{"unvan", "Ünvan", "metin", {}, {}, true}, {"kod", "Kod", "metin", {}, {}, false},
                      {"tip", "Tip", "secim", SecimSecenekleri{{"Müşteri", "musteri", {}, {}}}, {}, false}},
                     {}, nullptr, {}, {"tip"});
        auto* form = d.findChild<QFormLayout*>();
        for (const QString& anahtar : {QStringLiteral("unvan"), QStringLiteral("tip")}) {
            QWidget* girdi = d.alan(anahtar);
            QVERIFY(girdi->property("zorunlu").toBool());
            QCOMPARE(girdi->toolTip(), QStringLiteral("Zorunlu alan — boş bırakılamaz"));
            auto* etiket = qobject_cast<QLabel*>(form->labelForField(girdi));
            QVERIFY(etiket->text().contains(QStringLiteral("#b3261e")));
            QVERIFY(etiket->text().contains(QStringLiteral(">*</span>")));
        }
        // A property that was never set reads as an invalid QVariant, whose toBool is false.
        QVERIFY(!d.alan("kod")->property("zorunlu").toBool());
        QCOMPARE(qobject_cast<QLabel*>(form->labelForField(d.alan("kod")))->text(), QStringLiteral("Kod:"));
        // The footnote has no accessor, so it is looked for among all labels of the dialog.
        bool dipnot = false;
        for (QLabel* l : d.findChildren<QLabel*>())
            dipnot = dipnot || l->text().contains(QStringLiteral("işaretli alanlar zorunludur."));
        QVERIFY(dipnot);

        // Without a required field there is no star to explain, so the footnote must be absent.
        CardDialog sade(QStringLiteral("Not"), {{"baslik", "Başlık", "metin", {}, {}, false}});
        for (QLabel* l : sade.findChildren<QLabel*>())
            QVERIFY(!l->text().contains(QStringLiteral("zorunludur")));
    }

    // Every text of a card reads whole: required labels whose capitals carry marks above
    // them ("Ünvan", "Ölçü", "Ülke") and the default "Kaydet", both sides of the page.
    void metinler_butun_data()
    {
        QTest::addColumn<bool>("sagdan");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void metinler_butun()
    {
        QFETCH(bool, sagdan);
        const QList<KartAlani> alanlar{{"unvan", "Ünvan", "metin", {}, {}, true},
                                       {"olcum", "Ölçü", "secim_zorunlu", {{"Adet", QStringLiteral("adet"), {}, {}}}, {}, true},
                                       {"ulke", "Ülke", "metin", {}, {}, true},
                                       {"telefon", "Telefon", "metin", {}, {}, false}};
        CardDialog d(QStringLiteral("Yeni şirket"), alanlar, {});
        // Set before show, so the first layout already runs in the tested direction.
        d.setLayoutDirection(sagdan ? Qt::RightToLeft : Qt::LeftToRight);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Runs the event loop briefly so that pending layout and paint events are done before the
        // texts are measured.
        QTest::qWait(20);
        const auto kesikler = test_destek::kesik_metinler(&d);
        QVERIFY2(kesikler.isEmpty(), qPrintable(test_destek::kesik_raporu(kesikler)));
        // The direction is part of the file name, so the second row does not overwrite the first
        // one's picture.
        QVERIFY(d.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kart_penceresi_metinleri_%1.png").arg(sagdan ? "rtl" : "ltr")));
    }

    // The star is a coloured span, which makes the label rich text. A name containing markup must
    // be escaped, or "<b>" would act as formatting and vanish from the label.
    void zorunlu_etiket_metni_kacislanir()
    {
        // Called without a parent, so the test holds the label and deletes it.
        std::unique_ptr<QLabel> etiket(zorunlu_etiket(QStringLiteral("<b>Parti</b> no:")));
        QVERIFY(etiket->text().startsWith(QStringLiteral("&lt;b&gt;Parti&lt;/b&gt; no: ")));
        std::unique_ptr<QLabel> dipnot(zorunlu_aciklamasi());
        QVERIFY(dipnot->text().startsWith(QStringLiteral("<span style=\"color:#b3261e; font-weight:700;\">*</span> işaretli")));
    }

    // Tab in the last field saves; a failing check says "Eksik bilgi" and keeps the dialog
    // open with what was typed. Shift+Tab there moves back.
    void son_alanda_tab_kaydeder()
    {
        // Counts runs of the check, which tells a save attempt from a mere move of the focus.
        int dogrulama = 0;
        CardDialog d(QStringLiteral("Kasa"),
                     {{"kod", "Kod", "metin", {}, {}, false}, {"ad", "Ad", "metin", {}, {}, false}}, {}, nullptr,
                     [&](const QJsonObject& v) -> std::optional<QString> {
                         ++dogrulama;
                         // A blank text field arrives as null, so isNull is the test for "nothing
                         // typed".
                         if (v.value("ad").isNull())
                             return QStringLiteral("Ad girin.");
                         return std::nullopt;
                     });
        d.show();
        // focusWidget reports a widget only while its window is active, so being visible is not
        // enough for the focus checks below.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), d.alan("kod"));   // the first field has the focus
        QTest::keyClicks(d.alan("kod"), QStringLiteral("K1"));
        QTest::keyClick(d.alan("kod"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.alan("ad"));
        // Tab in a field that is not the last just moves on; the check has not run.
        QCOMPARE(dogrulama, 0);

        // The answer must be queued before the key press: the message box is modal and keyClick
        // does not return until it is closed.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::keyClick(d.alan("ad"), Qt::Key_Tab);
        QCOMPARE(dogrulama, 1);
        // The title comes first, then the text returned by the check.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eksik bilgi", "Ad girin."}));
        QVERIFY(d.isVisible());
        // Rejected is also the result of a dialog that was never finished, so isVisible above is
        // what shows it is still open.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.deger("kod"), QJsonValue("K1"));

        QApplication::setActiveWindow(&d);   // back from the message box
        d.alan("ad")->setFocus();
        QTest::keyClick(d.alan("ad"), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), d.alan("kod"));
        QCOMPARE(dogrulama, 1);

        // Keys are sent straight to "ad" although the focus is on "kod". With a name filled in the
        // check returns nullopt and the next Tab saves.
        QTest::keyClicks(d.alan("ad"), QStringLiteral("Merkez"));
        QTest::keyClick(d.alan("ad"), Qt::Key_Tab);
        QCOMPARE(dogrulama, 2);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
    }

    // Return in the first field saves at once, and the cancel button must not get in its way.
    void enter_kaydeder_vazgec_etmez()
    {
        CardDialog d(QStringLiteral("Depo"), {{"kod", "Kod", "metin", {}, {}, false}, {"ad", "Ad", "metin", {}, {}, false}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.kaydet_dugmesi()->isDefault());
        // In a QDialog an autoDefault button becomes the default one when it gets the focus, and
        // Enter would then cancel the card.
        QVERIFY(!d.vazgec_dugmesi()->autoDefault());
        QTest::keyClick(d.alan("kod"), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));

        CardDialog v(QStringLiteral("Depo"), {{"kod", "Kod", "metin", {}, {}, false}});
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTest::mouseClick(v.vazgec_dugmesi(), Qt::LeftButton);
        QCOMPARE(v.result(), int(QDialog::Rejected));
        // The result is Rejected from the start, so it is the closed window that proves the click
        // worked.
        QVERIFY(!v.isVisible());
    }

    // Keys used to decide in the search list must not reach the dialog as a save. The first card
    // adds a new record, the second picks an existing one.
    void arama_alani_ve_yeni_kayit()
    {
        QStringList istenen;
        KartAlani cari{"cari", "Cari", "arama", {}, {}, false};
        cari.arama.kayitlar = {kayit(1, "Ahmet Tarım"), kayit(2, "Kaya Ltd")};
        // Returns the complete new record list and the id to select. Here the typed text becomes
        // record 3, and the box then shows its label and yields 3.
        cari.arama.yeni_ekle = [&](const QString& metin) -> std::optional<YeniKayit> {
            istenen << metin;
            return YeniKayit{{kayit(1, "Ahmet Tarım"), kayit(2, "Kaya Ltd"), kayit(3, metin)}, 3};
        };
        CardDialog d(QStringLiteral("Tahsilat"), {cari, {"tutar", "Tutar", "metin", {}, {}, false}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* kutu = qobject_cast<AranabilirKutu*>(d.alan("cari"));
        QVERIFY(kutu);
        QCOMPARE(kutu->placeholderText(), QStringLiteral("Yazarak ara..."));
        kutu->setFocus();
        // This text matches neither record, so confirming in the list asks `yeni_ekle` for a new
        // one.
        QTest::keyClicks(kutu, QStringLiteral("Yeni Cari"));
        QTest::keyClick(kutu->liste(), Qt::Key_Return);   // the box's decision, not a save
        QCOMPARE(istenen, QStringList{"Yeni Cari"});
        QVERIFY(d.isVisible());
        QCOMPARE(d.deger("cari"), QJsonValue(3));
        QCOMPARE(kutu->text(), QStringLiteral("Yeni Cari"));

        // A search box as the last field: Tab first serves its choice.
        KartAlani son{"cari", "Cari", "arama", {}, {}, false};
        son.arama.kayitlar = {kayit(1, "Ahmet Tarım"), kayit(2, "Kaya Ltd")};
        CardDialog s(QStringLiteral("Tahsilat"), {{"tutar", "Tutar", "metin", {}, {}, false}, son});
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        auto* son_kutu = qobject_cast<AranabilirKutu*>(s.alan("cari"));
        son_kutu->setFocus();
        // Matches "Kaya Ltd" regardless of case, so the Tab sent to the list chooses id 2 and
        // leaves the card open.
        QTest::keyClicks(son_kutu, QStringLiteral("kaya"));
        QTest::keyClick(son_kutu->liste(), Qt::Key_Tab);
        QCOMPARE(s.deger("cari"), QJsonValue(2));
        QVERIFY(s.isVisible());
        // The focus returns to the box itself so that the second Tab counts as leaving the last
        // field.
        son_kutu->setFocus();
        QTest::keyClick(son_kutu, Qt::Key_Tab);   // nothing left to decide: saves
        QCOMPARE(s.result(), int(QDialog::Accepted));
    }

    // ---- the stock item card ----

    void kalem_karti_alanlari()
    {
        // Seven records give three groups: " Sebze" is trimmed and merges with "Sebze", while the
        // blank, null and missing groups drop out. Sorting ignores case, since by character code
        // "meyve" would come after "Sebze".
        const QList<QJsonObject> kartlar{{{"grup", " Sebze"}}, {{"grup", "meyve"}}, {{"grup", "Sebze"}},
                                         {{"grup", "  "}}, {{"grup", QJsonValue()}}, {{"ad", "grupsuz"}}, {{"grup", "Bakliyat"}}};
        const SecimSecenekleri gruplar = kalem_karti::grup_secenekleri(kartlar);
        QStringList metinler;
        for (const SecimSecenegi& g : gruplar) {
            metinler << g.metin;
            QCOMPARE(g.deger, QJsonValue(g.metin));
        }
        QCOMPARE(metinler, (QStringList{"Bakliyat", "meyve", "Sebze"}));

        // The short form has five fields; passing true below adds "alt_grup" at the end.
        const QList<KartAlani> hizli = kalem_karti::alanlar(TIPLER, kartlar);
        QStringList anahtarlar, turler;
        for (const KartAlani& a : hizli) {
            anahtarlar << a.anahtar;
            turler << a.tur;
        }
        QCOMPARE(anahtarlar, (QStringList{"stok_tipi", "ad", "olcum", "birim", "grup"}));
        QCOMPARE(turler, (QStringList{"secim", "metin", "secim_zorunlu", "secim_yazilabilir", "secim_yazilabilir"}));
        QCOMPARE(hizli.at(0).secenekler.size(), 4);
        // Units depend on the measure, so the field starts without options and `kurallari_uygula`
        // fills it later.
        QVERIFY(hizli.at(3).secenekler.isEmpty());
        QCOMPARE(hizli.at(4).secenekler.size(), 3);
        const QList<KartAlani> tam = kalem_karti::alanlar(TIPLER, kartlar, true);
        QCOMPARE(tam.size(), 6);
        QCOMPARE(tam.last().anahtar, QStringLiteral("alt_grup"));
        QCOMPARE(tam.last().tur, QStringLiteral("secim_yazilabilir"));

        QCOMPARE(kalem_karti::varsayilan_birim(kalem_karti::AGIRLIK), QStringLiteral("kg"));
        // Without a measure there is no default unit, and an unknown measure below has no unit
        // options.
        QCOMPARE(kalem_karti::varsayilan_birim(QString()), QString());
        QVERIFY(kalem_karti::birim_secenekleri(QStringLiteral("bilinmeyen")).isEmpty());
    }

    void kalem_karti_birimleri_data()
    {
        // The lists must follow the order of the stored codes; index 2 of `adet` is the crate,
        // which the test uses separately.
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("agirlik");
        QTest::addColumn<QStringList>("adet");
        QTest::newRow("en") << "en" << QStringList{"kg", "tonne", "gram"}
                            << QStringList{"piece", "carton", "crate", "sack", "pack", "box", "pallet"};
        QTest::newRow("de") << "de" << QStringList{"kg", "Tonne", "Gramm"}
                            << QStringList{"Stück", "Karton", "Kiste", "Sack", "Packung", "Schachtel", "Palette"};
        QTest::newRow("tr") << "tr" << QStringList{"kg", "ton", "gram"}
                            << QStringList{"adet", "koli", "kasa", "çuval", "paket", "kutu", "palet"};
    }
    // The units show in the card's language with the shipped dictionaries, "kasa" as a crate
    // while the cash box keeps its own word; the values stay the stored unit codes.
    void kalem_karti_birimleri()
    {
        QFETCH(QString, dil);
        QFETCH(QStringList, agirlik);
        QFETCH(QStringList, adet);
        // The folder goes first, since loading a language reads its dictionary from there.
        ceviri::sozluk_klasorunu_ayarla(QDir(test_destek::kaynak_koku()).filePath(QStringLiteral("app/diller")));
        ceviri::yukle(dil);
        // Returns the shown texts and appends the stored values to `degerler`, so after both calls
        // that list holds the weight codes followed by the piece codes.
        const auto metinler = [](const SecimSecenekleri& l, QStringList* degerler) {
            QStringList m;
            for (const SecimSecenegi& s : l) {
                m << s.metin;
                *degerler << s.deger.toString();
            }
            return m;
        };
        QStringList degerler;
        QCOMPARE(metinler(kalem_karti::birim_secenekleri(kalem_karti::AGIRLIK), &degerler), agirlik);
        QCOMPARE(metinler(kalem_karti::birim_secenekleri(kalem_karti::ADET), &degerler), adet);
        // Three weight codes and seven piece codes, the same in every row whatever language is
        // shown.
        QCOMPARE(degerler, kalem_karti::BIRIMLER.value(kalem_karti::AGIRLIK) + kalem_karti::BIRIMLER.value(kalem_karti::ADET));
        // No text may lack a translation; if one does, the missing ones are listed in the failure
        // message.
        QVERIFY2(ceviri::eksikler().isEmpty(), qPrintable(ceviri::eksikler().join(u'|')));
        if (dil != KAYNAK_DIL)
            QVERIFY(C("kasa") != adet.at(2));   // the cash box is another word
        // Language and folder are global; the tests after this one look up labels such as "Ağırlık
        // (kg)" and need the source language back.
        ceviri::yukle(KAYNAK_DIL);
        ceviri::sozluk_klasorunu_ayarla({});
    }

    void kalem_karti_tip_kurallari()
    {
        // The hook already runs while the dialog is being built, so the first checks see the rules
        // applied to "urun".
        CardDialog d(QStringLiteral("Yeni kalem"), kalem_karti::alanlar(TIPLER, QList<QJsonObject>{}),
                     {{"ad", "Nakliye"}, {"stok_tipi", "urun"}}, nullptr, kalem_karti::dogrula,
                     {"ad", "birim", "olcum"}, kalem_karti::kurallari_uygula);
        auto* tip = qobject_cast<QComboBox*>(d.alan("stok_tipi"));
        auto* olcum = qobject_cast<QComboBox*>(d.alan("olcum"));
        auto* birim = qobject_cast<QComboBox*>(d.alan("birim"));
        // A product may be sold by weight or by piece, so the measure stays open, and without it
        // there are no units to offer.
        QCOMPARE(d.deger("olcum"), QJsonValue());
        QCOMPARE(d.deger("birim"), QJsonValue());
        QCOMPARE(birim->count(), 0);

        // An expense leaves no choice of measure: it is set to "adet" and locked, which fills the
        // unit list and selects its default.
        tip->setCurrentIndex(tip->findText("Masraf"));
        QCOMPARE(d.deger("olcum"), QJsonValue("adet"));
        QVERIFY(!olcum->isEnabled());
        QCOMPARE(kutu_metinleri(birim), (QStringList{"adet", "koli", "kasa", "çuval", "paket", "kutu", "palet"}));
        QCOMPARE(d.deger("birim"), QJsonValue("adet"));

        // Going back unlocks the measure but keeps what was set, so neither field is emptied.
        tip->setCurrentIndex(tip->findText("Ürün"));
        QVERIFY(olcum->isEnabled());
        QCOMPARE(d.deger("olcum"), QJsonValue("adet"));
        QCOMPARE(d.deger("birim"), QJsonValue("adet"));
    }

    void kalem_karti_olcu_degisimi_data()
    {
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QJsonValue>("sonra");
        // "koli" is one of the piece units and makes no sense by weight, so the default "kg"
        // replaces it. "torba 25" is the user's own text and stays.
        QTest::newRow("onerilen birim") << "koli" << QJsonValue("kg");
        QTest::newRow("kendi birimi") << "torba 25" << QJsonValue("torba 25");
    }
    void kalem_karti_olcu_degisimi()
    {
        QFETCH(QString, birim);
        QFETCH(QJsonValue, sonra);
        CardDialog d(QStringLiteral("Kalem"), kalem_karti::alanlar(TIPLER, QList<QJsonObject>{}, true),
                     {{"stok_tipi", "urun"}, {"ad", "Domates"}, {"olcum", "adet"}, {"birim", birim}}, nullptr, {}, {},
                     kalem_karti::kurallari_uygula);
        auto* birim_kutusu = qobject_cast<QComboBox*>(d.alan("birim"));
        // Building the card runs the rules too, and they must not replace a stored unit by the
        // default.
        QCOMPARE(d.deger("birim"), QJsonValue(birim));   // an existing card shows its unit unchanged
        QCOMPARE(birim_kutusu->currentText(), birim);
        auto* olcum = qobject_cast<QComboBox*>(d.alan("olcum"));
        // Changing the index runs the hook as a user's choice would, here from "adet" to weight.
        olcum->setCurrentIndex(olcum->findText("Ağırlık (kg)"));
        QCOMPARE(d.deger("birim"), sonra);
        QCOMPARE(kutu_metinleri(birim_kutusu), (QStringList{"kg", "ton", "gram"}));
    }

    void kalem_karti_dogrulama_data()
    {
        QTest::addColumn<QJsonObject>("degerler");
        QTest::addColumn<QString>("ileti");
        const QString olcu = QStringLiteral("Ölçü seçin: bu kalem kiloyla mı, adetle mi alınıp satılıyor? Kart hareket "
                                            "gördükten sonra bu seçim değiştirilemiyor.");
        // Measure and unit are missing here as well, yet the name is reported: the check stops at
        // the first problem, in the order name, measure, unit.
        QTest::newRow("ad bos") << QJsonObject{{"ad", QJsonValue()}, {"stok_tipi", "urun"}} << "Kalem adı zorunlu.";
        QTest::newRow("urun olcusuz") << QJsonObject{{"ad", "Domates"}, {"stok_tipi", "urun"}, {"olcum", QJsonValue()}} << olcu;
        // The type is compared trimmed and without regard to case, so " Hizmet " counts as a
        // service. It needs no measure, and the missing unit is reported next.
        QTest::newRow("hizmet olcusuz birimsiz")
            << QJsonObject{{"ad", "Nakliye"}, {"stok_tipi", " Hizmet "}, {"olcum", QJsonValue()}} << "Birim girin.";
        QTest::newRow("tamam")
            << QJsonObject{{"ad", "Domates"}, {"stok_tipi", "urun"}, {"olcum", "agirlik"}, {"birim", "kg"}} << "";
    }
    void kalem_karti_dogrulama()
    {
        QFETCH(QJsonObject, degerler);
        QFETCH(QString, ileti);
        // nullopt means the card is valid; value_or maps it to the empty text of the "tamam" row.
        QCOMPARE(kalem_karti::dogrula(degerler).value_or(QString()), ileti);
    }

    // Runs the same check through the save button: the message appears and the card stays open
    // with its contents.
    void kalem_karti_kaydet_eksik_olcu()
    {
        CardDialog d(QStringLiteral("Yeni kalem"), kalem_karti::alanlar(TIPLER, QList<QJsonObject>{}),
                     {{"ad", "Kiraz"}, {"stok_tipi", "urun"}}, nullptr, kalem_karti::dogrula, {"ad", "birim", "olcum"},
                     kalem_karti::kurallari_uygula);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(d.kaydet_dugmesi(), Qt::LeftButton);
        // value(0) gives an empty string when no message was seen, so the comparison fails cleanly
        // where an index access would assert.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Eksik bilgi"));
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().value(1).startsWith(QStringLiteral("Ölçü seçin")));
        QVERIFY(d.isVisible());
        QCOMPARE(d.deger("ad"), QJsonValue("Kiraz"));
    }

    // Saves a picture of the full card for viewing; what is asserted is that the window appears
    // and the file is written.
    void gorunum()
    {
        CardDialog d(QStringLiteral("Yeni kalem kartı"),
                     kalem_karti::alanlar(TIPLER, QList<QJsonObject>{{{"grup", "Sebze"}}, {{"grup", "Meyve"}}}, true),
                     {{"ad", "Domates salkım"}, {"stok_tipi", "urun"}, {"olcum", "agirlik"}}, nullptr, kalem_karti::dogrula,
                     {"ad", "birim", "olcum"}, kalem_karti::kurallari_uygula);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kart_penceresi.png")));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included after it, where the
// class definition is already known.
TARVELO_TEST_MAIN(KartPenceresiTesti)
#include "tst_kart_penceresi.moc"
