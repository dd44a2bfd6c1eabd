// The purchase page against the stand-in server, offscreen, with the trade history of the
// trade tests (weighed, counted and service cards, the warehouses ANA and YAN, the
// suppliers Yılmaz and Kaya, two purchases and a voucher linked to one):
//   - the body each kind of line sends, the line maths and the totals;
//   - a new purchase end to end, the header keys, reopening it and leaving;
//   - validation order, the rate field, the row rules (adding, a changed card);
//   - repeat-safe saving under lost replies, lost requests and refusals;
//   - minimum sale prices (header costs, linked vouchers, another currency) and the
//     header costs kept and sent back;
//   - loading a stored purchase (display forms, an inactive supplier), the quick cards;
//   - the list: columns, closed batches, F11, deleting, no working period;
//   - pictures of the list and the editor, left to right and right to left.
//
// The server takes `istek_kimligi` on purchases only once its repeat-safe creates are in;
// until then it refuses the key. Every test checks what the page sends either way; what
// needs the server to take the key skips, by what the server did at start.

#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "bicim.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "date_field.h"
#include "dil_destek.h"
#include "hata_kaydi.h"
#include "olcek.h"
#include "para_birimi.h"
#include "saat.h"
#include "sayfa_testi.h"
#include "sayfalar/hesaplar/parti_detay_penceresi.h"
#include "sayfalar/ticaret/alis_kalemi.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayi_alani.h"
#include "search_box.h"
#include "table_utils.h"
#include "tema.h"
#include "model_hucresi.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include "yazi_yonu.h"

#include <QtTest>

using namespace alis_kalemi;
using test_destek::DiyalogCevaplayici;
using test_destek::yol_ve_sorgu;

namespace {

// Passed to QSKIP by the tests that need the purchase really stored, after they have compared the
// request the page sent. A skip therefore still means the body was checked, and the text in the
// log points at the server, not at the page.
const char* ISTEK_KIMLIGI_GEREK = "needs the server to take istek_kimligi on /alis-faturalari";
// Lower-case hex with version digit 4 and variant digit 8, 9, a or b. The pattern is anchored at
// both ends, so an id in braces or in capitals does not match.
const QRegularExpression UUID4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
// The day init() sets the clock to, and the date alis_tohumla() gives its purchases. A change here
// has to go together with the QDateTime in init() and the QDate that yeni_alis_uctan_uca() expects
// in the date field.
const QString BUGUN = QStringLiteral("2026-03-18");

// The char form of QTest::keyClick covers ASCII only, so a letter such as the "ı" of "Yılmaz" goes
// as a key event without a key code but with its text. One event per character follows the path of
// real typing: search boxes look up and number fields filter while the text grows, which setText()
// would pass over.
void metin_yaz(QWidget* w, const QString& metin)
{
    for (const QChar c : metin) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The names that may stand left of "=" in a step of adimlar(). "kart" and "depo" are missing
// because they are chosen, not typed, and the computed columns are missing because nobody types
// them. QMap::value() gives 0 for an unknown name, so a misspelt step goes to column 0 without an
// error of its own.
const QMap<QString, int> SUTUNLAR{{"palet", PALET}, {"adet", ADET},       {"brut", BRUT},       {"fire", FIRE},
                                  {"fiyat", FIYAT}, {"indirim", INDIRIM}, {"vergi", VERGI}};

} // namespace

// Qt Test runs the private slots in the order they are declared: initTestCase() once, then init(),
// one data row and cleanup() for each row. The page is not made in init(); a test places its
// faults and seeded purchases first and then calls sayfayi_ac(), so the page meets them on its
// first request. The test that changes the program's language stands last so that no other test
// runs after it.
class AlisSayfasiTesti : public QObject, public ticaret_testi::TicaretDuzeni
{
    Q_OBJECT

    std::unique_ptr<ApiClient> api_;
    // Declared after api_, so it is destroyed before the client it was built on; cleanup() resets
    // the two in the same order. It is empty until the test calls sayfayi_ac().
    std::unique_ptr<PurchasePage> sayfa_;
    // The server stores a purchase that carries a request id (it may ignore the id)...
    bool kimlikli_kayit_alinir_ = false;
    // ...and answers a repeat of the id with the purchase it made.
    bool istek_kimligi_alinir_ = false;

    // Dereferences without a check, so it may be used only after sayfayi_ac().
    PurchasePage& p() { return *sayfa_; }

    // ---- Server side ----
    QJsonArray postlar() { return s->istekler(QStringLiteral("POST"), QStringLiteral("/alis-faturalari")); }
    // The body of the latest recorded purchase POST, or an empty object when none went out, so a
    // comparison then fails on the missing fields instead of reading past the list. init() empties
    // the record after its own seeding and login, so what is found here was sent during the test.
    QJsonObject son_post()
    {
        const QJsonArray l = postlar();
        return l.isEmpty() ? QJsonObject() : l.last().toObject().value(QStringLiteral("govde")).toObject();
    }
    QJsonArray alislar() { return s->get(ticaret_testi::sorgulu(QStringLiteral("/alis-faturalari"), t.d.sirket), t.d.jeton).dizi(); }
    QJsonObject alis_bul(const QString& parti) { return ticaret_testi::bul(alislar(), QStringLiteral("parti_no"), parti); }
    // Turns the short names of the test data into card ids. An unknown name is not reported but
    // falls through to the last card, so a misspelling shows up as a wrong id in a comparison.
    QString kart(const QString& ad) const
    {
        if (ad == u"domates")
            return t.domates();
        if (ad == u"salatalik")
            return t.salatalik();
        if (ad == u"marul")
            return t.marul();
        if (ad == u"nakliye")
            return t.nakliye();
        return t.portakal();
    }
    // Anything but "YAN" means the main warehouse. That includes the empty string a seeded row
    // without a "depo" key gives, which is why such rows lie in ANA.
    QString depo(const QString& kod) const { return kod == u"YAN" ? t.yan_depo : t.d.depo; }

    // A purchase seeded through the fixture; `satirlar` as {kart, net | adet, fiyat, vergi}.
    QString alis_tohumla(const QString& parti, const QJsonArray& satirlar, const QJsonObject& ek = {}, const QJsonArray& fisler = {})
    {
        // The rows become full purchase lines, `ek` is laid over the header and `fisler` become
        // cost vouchers tied to the purchase, all sent in one seed. Returns the id of the
        // purchase, or an empty string after a warning when the seed failed; callers check that
        // before they go on.
        QJsonArray kalemler;
        for (const QJsonValue& v : satirlar) {
            const QJsonObject o = v.toObject();
            const QString ad = o.value("kart").toString();
            const bool hizmet = ad == u"nakliye";
            // The weight wins when a row gives both. The quantity and the price are dereferenced
            // straight after reading, so a seeded row needs a readable price; the row without a
            // price in asgari_fiyatlar_data() is one that is typed into the page, not seeded.
            // Numbers here use a decimal point, unlike the typed ones.
            const QString miktar = o.contains("net") ? o.value("net").toString() : QString::number(o.value("adet").toInt());
            const QString fiyat = o.value("fiyat").toString();
            // The amount is worked out here since the seed wants it ready, rounded to two
            // decimals: 21.7 × 1.0850 = 23.5445 goes as 23.54, the figure kayitli_alis_yuklenir()
            // later finds in the cell.
            const QString tutar = (*Ondalik::oku(miktar) * *Ondalik::oku(fiyat)).yuvarla(2).metin();
            // A service has no warehouse, so its line carries null there. A row without "adet"
            // seeds a count of 0, which the editor is expected to show as an empty cell.
            QJsonObject k = ticaret_testi::alis_satiri(kart(ad), hizmet ? QJsonValue() : QJsonValue(depo(o.value("depo").toString())),
                                                       o.value("net").toString(), fiyat, tutar, o.value("vergi").toString(QStringLiteral("0")),
                                                       o.value("adet").toInt());
            kalemler.append(k);
        }
        QJsonObject a = ticaret_testi::alis(t, o_cari(ek), parti, BUGUN, QStringLiteral("sermaye"), kalemler);
        // "cari" is a key of these tests only and was already used for the supplier through
        // o_cari(), so it must not reach the body. The other keys replace what the fixture filled
        // in, for example the currency or a header cost.
        for (auto it = ek.begin(); it != ek.end(); ++it)
            if (it.key() != u"cari")
                a.insert(it.key(), it.value());
        // A name for the purchase within this seed. The vouchers below point to it before it has
        // an id, and the reply gives the id back under the same name.
        a.insert(QStringLiteral("ref"), QStringLiteral("A"));
        QJsonArray masraflar;
        for (const QJsonValue& v : fisler) {
            const QJsonObject f = v.toObject();
            // Each voucher has one line with a quantity of 1, so its total is the price plus tax:
            // 100 with 18 makes 118, 600 with 20 makes 720. The minimum price tests count on these
            // totals.
            QJsonObject m = ticaret_testi::masraf(t, BUGUN, QStringLiteral("odenmis"),
                                                  {ticaret_testi::masraf_satiri(QStringLiteral("Nakliye"), QStringLiteral("1"), f.value("fiyat").toString(),
                                                                                f.value("vergi").toString())});
            m.insert(QStringLiteral("purchase_invoice_id"), ticaret_testi::ref("A"));
            masraflar.append(m);
        }
        QJsonObject fikstur{{"alislar", QJsonArray{a}}};
        if (!masraflar.isEmpty())
            fikstur.insert("masraf_fisleri", masraflar);
        const QJsonObject r = s->tohum(fikstur);
        if (r.isEmpty())
            qWarning("tohum: %s", qPrintable(s->son_hata()));
        return r.value(QStringLiteral("A")).toString();
    }
    QString o_cari(const QJsonObject& ek) const { return ek.contains("cari") ? ek.value("cari").toString() : t.yilmaz(); }

    // P-9 of Kaya: 10 kg bought and 10 kg sold, a closed batch.
    bool kapanan_parti_tohumla()
    {
        // The sale takes its goods from the first lot of the purchase made in the same seed, so
        // nothing remains of the batch: 10 kg in, 10 kg out the day after, 50 paid for 50. True
        // only if the reply knows the purchase.
        const QJsonObject ref = s->tohum(QJsonObject{
            {"alislar", QJsonArray{[&] {
                 QJsonObject a = ticaret_testi::alis(t, t.kaya(), QStringLiteral("P-9"), QStringLiteral("2026-03-05"), QStringLiteral("sermaye"),
                                                     {ticaret_testi::alis_satiri(t.domates(), t.d.depo, QStringLiteral("10"), QStringLiteral("3"),
                                                                                 QStringLiteral("30"))});
                 a.insert("ref", "A9");
                 return a;
             }()}},
            {"satislar", QJsonArray{ticaret_testi::satis(t, t.akdeniz(), QStringLiteral("2026-03-06"),
                                                         {ticaret_testi::satis_satiri(ticaret_testi::ref("A9.lot1"), QStringLiteral("10"),
                                                                                      QStringLiteral("5"), QStringLiteral("50"))},
                                                         {ticaret_testi::odeme(QStringLiteral("pesin"), QStringLiteral("50"))})}}});
        return ref.contains("A9");
    }

    // ---- The page ----
    std::unique_ptr<ApiClient> giris()
    {
        // The page reads the company and the working period from the client when it needs them, so
        // they are set here by hand. Tests empty them on api_ later, with the page already open,
        // to see how it manages without.
        auto api = std::make_unique<ApiClient>(s->adres());
        const QJsonObject k = api->giris(QStringLiteral("yonetici"), ticaret_testi::DEMO_PAROLA);
        api->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        api->aktif_donem_id = t.d.donem;
        api->aktif_donem_adi = QStringLiteral("2026");
        // The lot window opens no tour of its own over these tests.
        test_destek::turlari_gosterilmis_say(*api);
        return api;
    }

    // QVERIFY inside a helper leaves the helper only; the test goes on, with the failure recorded.
    // The window is shown and made active because focus and key events depend on an active window,
    // and the fixed size keeps the clicks at given points on the same widgets.
    void sayfayi_ac()
    {
        sayfa_ = std::make_unique<PurchasePage>(*api_);
        sayfa_->resize(1360, 780);
        sayfa_->show();
        QVERIFY(QTest::qWaitForWindowExposed(sayfa_.get()));
        sayfa_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sayfa_.get()));
    }

    void yeni_alis()
    {
        p().yeni_moduna_gec();
        QVERIFY(p().duzenleyici_onde());
    }

    // A dialog that has just closed can leave the page without activation, and then
    // QApplication::focusWidget() gives nothing to type into. Nothing is done when the page is
    // already the active window.
    void etkinlestir()
    {
        if (QApplication::activeWindow() != sayfa_.get()) {
            sayfa_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(sayfa_.get()));
        }
    }

    void tus(Qt::Key k)
    {
        etkinlestir();
        // The key goes to the focused widget as from a keyboard, so a function key reaches the
        // page's handling from inside a cell or a search box as well. When the focus is outside
        // the page or nowhere, the editor gets it.
        QWidget* odak = QApplication::focusWidget();
        QTest::keyClick(odak && sayfa_->isAncestorOf(odak) ? odak : p().duzenleyici, k);
    }

    // Typing and Enter have to end in a chosen record, not just in text. Should the name match
    // nothing, the box would offer a new card instead, so the check at the end keeps a later test
    // step from running without a supplier.
    void cari_sec(const QString& aranan)
    {
        QTest::mouseClick(p().cari_kutusu, Qt::LeftButton);
        p().cari_kutusu->selectAll();
        metin_yaz(p().cari_kutusu, aranan);
        QTest::keyClick(p().cari_kutusu, Qt::Key_Return);
        QVERIFY2(p().cari_kutusu->secili_kayit(), qPrintable(aranan));
    }

    void alan_yaz(QLineEdit* alan, const QString& metin)
    {
        alan->setFocus();
        alan->selectAll();
        // With the old text selected, typing replaces it, but typing nothing would leave it
        // standing. Backspace is what empties the field.
        if (metin.isEmpty())
            QTest::keyClick(alan, Qt::Key_Backspace);
        else
            metin_yaz(alan, metin);
    }

    // Goes through the row's own search box, so choosing sets off the same recalculation as for a
    // user. It may be called on a filled row to change its card.
    void kart_sec(int satir, const QString& aranan)
    {
        AranabilirKutu* kutu = p()._stok_kutusu(satir);
        QVERIFY(kutu);
        kutu->setFocus();
        kutu->selectAll();
        metin_yaz(kutu, aranan);
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY2(kutu->secili_kayit(), qPrintable(aranan));
    }

    void depo_sec(int satir, const QString& kod)
    {
        QComboBox* d = p()._depo_kutusu(satir);
        QVERIFY(d);
        // findText() compares the whole text with its case, so the code has to stand in the list
        // exactly as given. A warehouse that is not offered gives -1 and fails here by name
        // instead of clearing the choice.
        const int i = d->findText(kod);
        QVERIFY2(i >= 0, qPrintable(kod));
        d->setCurrentIndex(i);
    }

    // Types into a cell through its editor, as the user does, and confirms with Enter.
    void yaz(int satir, int sutun, const QString& metin)
    {
        p().tablo->setFocus();
        p().tablo->setCurrentCell(satir, sutun);
        p().tablo->editItem(p().tablo->item(satir, sutun));
        QLineEdit* alan = nullptr;
        // The card boxes of the rows are line edits in the same viewport, so they and any line
        // edit inside one are passed over; the visible one left is the open cell editor.
        for (QLineEdit* e : p().tablo->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible() && !qobject_cast<AranabilirKutu*>(e) && !qobject_cast<AranabilirKutu*>(e->parentWidget()))
                alan = e;
        QVERIFY2(alan, "no cell editor");
        alan->setFocus();
        // Number columns type through the number field; the tax rate is plain text.
        QCOMPARE(qobject_cast<SayiSatiri*>(alan) != nullptr, sutun != VERGI);
        alan->selectAll();
        if (metin.isEmpty())
            QTest::keyClick(alan, Qt::Key_Backspace);
        else
            metin_yaz(alan, metin);
        // The view deletes an editor some time after it closes, so the plain pointer may dangle;
        // the QPointer turns null instead. Waiting until the editor is gone or hidden matters
        // because the next call searches the viewport again and could pick up the old one.
        const QPointer<QLineEdit> acik(alan);
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_VERIFY(!acik || !acik->isVisible());
    }

    // "brut=10" steps on row `satir`; "kart=marul", "depo=YAN" choose.
    void adimlar(int satir, const QStringList& l)
    {
        // The steps run in the order given, and the order is part of a case: a card chosen after
        // the price tests the recalculation. The value is all that follows the first "=", so
        // "fiyat=" has an empty value and clears the cell.
        for (const QString& a : l) {
            const QString ad = a.section(u'=', 0, 0);
            const QString deger = a.section(u'=', 1);
            if (ad == u"kart")
                kart_sec(satir, deger);
            else if (ad == u"depo")
                depo_sec(satir, deger);
            else
                yaz(satir, SUTUNLAR.value(ad), deger);
        }
    }

    QString hucre(int satir, int sutun) const { return sayfa_->tablo->item(satir, sutun)->text(); }
    // The minimum sale price of each row from top to bottom, as displayed, so an empty string
    // stands for a row without one.
    QStringList asgari() const
    {
        QStringList l;
        for (int r = 0; r < sayfa_->tablo->rowCount(); ++r)
            l << hucre(r, ASGARI);
        return l;
    }

    // A header ready for saving: the supplier and a batch number.
    void baslik_doldur(const QString& parti = QStringLiteral("T-1"))
    {
        cari_sec(QStringLiteral("Yılmaz"));
        alan_yaz(p().parti_no_alani, parti);
    }

    // The list row showing the purchase with this batch number.
    int liste_satiri(const QString& parti)
    {
        // The index in _gorunen is used as the table row, so this holds as long as the table shows
        // the records in that order. A batch the list leaves out, such as a closed one, gives -1.
        for (int i = 0; i < p()._gorunen.size(); ++i)
            if (p()._gorunen.at(i).value(QStringLiteral("parti_no")).toString() == parti)
                return i;
        return -1;
    }
    void ac(const QString& parti)
    {
        const int r = liste_satiri(parti);
        QVERIFY2(r >= 0, qPrintable(parti));
        // A cell, not selectRow: right to left, Qt's selectRow looks for the row's first
        // column one pixel past the viewport and selects nothing.
        p().liste_tablosu->setCurrentIndex(p().liste_tablosu->model()->index(r, 0));
        QTest::mouseClick(p().duzenle_butonu, Qt::LeftButton);
        QVERIFY(p().duzenleyici_onde());
    }

    // Queues an answer for a box that has not opened yet. It has to come before the action: a
    // modal box runs its own event loop, so the call that opens it returns only once the box is
    // closed.
    static void tamam() { DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok); }
    // One flat list of what the boxes showed, title then text for each, so box n (from 0) has its
    // title at 2n and its text at 2n + 1.
    static QStringList gorulen() { return DiyalogCevaplayici::gorulen_metinler(); }
    // Waits until each queued answer has been used. If an expected box never opens, this fails
    // after the usual timeout instead of leaving the answer for some later box.
    static void bekle() { QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0); }

    // F9 with one message box answered: the box's title.
    // F9 with `kutu` message boxes answered; the title of the last.
    QString kaydet(int kutu = 1)
    {
        // What earlier boxes showed is dropped first, so after this call gorulen() speaks of this
        // save only and may be read by position.
        DiyalogCevaplayici::temizle();
        for (int i = 0; i < kutu; ++i)
            tamam();
        tus(Qt::Key_F9);
        bekle();
        // Titles stand at the even places: for one box 2 × 0 = 0, for two boxes 2 × 1 = 2. value()
        // gives an empty string when fewer boxes were seen, so the caller's comparison fails
        // cleanly.
        return gorulen().value(2 * (kutu - 1));
    }

private slots:
    void initTestCase()
    {
        test_destek::turkce_sayfa_ortami();
        QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata()));
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
        // Does this server take the request id of a purchase, and answer a repeat with the
        // purchase it made? (It is being added.)
        QJsonObject g = ticaret_testi::alis(t, t.yilmaz(), QStringLiteral("DENEME"), BUGUN, QStringLiteral("sermaye"),
                                            {ticaret_testi::alis_satiri(t.domates(), t.d.depo, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"))});
        g.insert(QStringLiteral("istek_kimligi"), QStringLiteral("0b7c2d9e-4a1f-4c3b-9d2e-5f6a7b8c9d0e"));
        // The same body is posted twice on purpose. 201 says the purchase was stored with its id,
        // and a 200 for the repeat says the server recognised the id instead of storing another. A
        // server that ignores the id would store again, so the two answers are kept as two flags.
        const int ilk = s->post(QStringLiteral("/alis-faturalari"), g, t.d.jeton).durum;
        const int tekrar = s->post(QStringLiteral("/alis-faturalari"), g, t.d.jeton).durum;
        kimlikli_kayit_alinir_ = ilk == 201;
        istek_kimligi_alinir_ = ilk == 201 && tekrar == 200;
        qInfo("server takes istek_kimligi on purchases: %s (%d, %d)", istek_kimligi_alinir_ ? "yes" : "no", ilk, tekrar);
    }

    void init()
    {
        DiyalogCevaplayici::temizle();
        // A request kept by an earlier test would be settled against this test's server.
        QFile::remove(yanitsiz_istekler::dosya());
        // Builds the history anew for each data row. The tests rely on starting with exactly two
        // purchases, so neither the trial purchase of initTestCase() nor what an earlier test
        // saved may be left.
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
        // Set before the page exists, since a new purchase takes its date from this clock.
        saat::ayarla(QDateTime(QDate(2026, 3, 18), QTime(12, 0)));
        api_ = giris();
        s->arizalari_temizle();
        // Seeding and login also send requests. Emptying the record last means that counts such as
        // postlar().size() cover the page's requests alone.
        s->istekleri_temizle();
    }

    // An answer still queued means that a box the test expected never came, which fails the test
    // even if its own checks passed. The page goes before the client, because it keeps using the
    // client for as long as it lives.
    void cleanup()
    {
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        s->arizalari_temizle();
        sayfa_.reset();
        api_.reset();
        saat::ayarla(std::nullopt);
    }

    // ---- Lines and their bodies ----

    void satir_govdeleri_data()
    {
        QTest::addColumn<QStringList>("girdi");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QJsonObject>("kalem");   // stock_item_id and depot_id as card name and warehouse code
        QTest::addColumn<QString>("durdu");
        // 3 × 12.5 − 2 = 35.5. Prices and amounts travel as strings with a decimal point, counts
        // as JSON numbers, and fields left empty on the page are not in the line at all.
        QTest::newRow("adet 3 × 12,5 − 2") << QStringList{"kart=marul", "adet=3", "fiyat=12,5", "indirim=2"} << "" << "35,5"
            << QJsonObject{{"stock_item_id", "marul"}, {"depot_id", "ANA"}, {"adet", 3}, {"fiyat", "12.5"}, {"tutar", "35.5"}, {"indirim_tutari", "2"}} << "";
        // In typed text the point groups thousands and the comma is the decimal mark: 1.250 is
        // 1250. The net weight is 1250 − 50.5 = 1199.5 and the amount 1199.5 × 2 = 2399.
        QTest::newRow("brüt 1.250, fire 50,5, fiyat 2") << QStringList{"kart=domates", "brut=1.250", "fire=50,5", "fiyat=2"} << "1.199,5" << "2.399"
            << QJsonObject{{"stock_item_id", "domates"}, {"depot_id", "ANA"}, {"brut_kilo", "1250"}, {"fire_kg", "50.5"}, {"net_kilo", "1199.5"},
                           {"fiyat", "2"}, {"tutar", "2399"}} << "";
        // A service takes neither warehouse nor pallets nor weights, even if they were typed.
        // Without a count it is one piece, so 500 × 1 = 500.
        QTest::newRow("hizmet: depo, palet, kilo gitmez; adetsiz 500") << QStringList{"kart=nakliye", "palet=2", "brut=10", "fire=1", "fiyat=500"} << "" << "500"
            << QJsonObject{{"stock_item_id", "nakliye"}, {"fiyat", "500"}, {"tutar", "500"}} << "";
        // 2 × 250 − 10 = 490. The tax rate travels beside the amount and is not worked into it, or
        // the line would read 588.
        QTest::newRow("hizmetin adedi, indirimi ve vergisi gider") << QStringList{"kart=nakliye", "adet=2", "fiyat=250", "indirim=10", "vergi=20"} << "" << "490"
            << QJsonObject{{"stock_item_id", "nakliye"}, {"adet", 2}, {"fiyat", "250"}, {"tutar", "490"}, {"indirim_tutari", "10"}, {"vergi_orani", "20"}} << "";
        // The price goes with the digits typed, 12.50, while the computed amount 2 × 12.5 goes in
        // its shortest form, 25.
        QTest::newRow("yazılan ondalıklar kalır: 12,50") << QStringList{"kart=marul", "adet=2", "fiyat=12,50"} << "" << "25"
            << QJsonObject{{"stock_item_id", "marul"}, {"depot_id", "ANA"}, {"adet", 2}, {"fiyat", "12.50"}, {"tutar", "25"}} << "";
        QTest::newRow("vergi 8,5 yuvarlanmaz") << QStringList{"kart=domates", "brut=10", "fiyat=3", "vergi=8,5"} << "10" << "30"
            << QJsonObject{{"stock_item_id", "domates"}, {"depot_id", "ANA"}, {"brut_kilo", "10"}, {"net_kilo", "10"}, {"fiyat", "3"}, {"tutar", "30"},
                           {"vergi_orani", "8.5"}} << "";
        // 2 × 5 − 10 = 0. An amount of zero is a valid result and is sent as "0" next to the price
        // 5; it must not be taken for a missing value.
        QTest::newRow("indirim değere eşit: tutar 0, fiyat değil") << QStringList{"kart=marul", "adet=2", "fiyat=5", "indirim=10"} << "" << "0"
            << QJsonObject{{"stock_item_id", "marul"}, {"depot_id", "ANA"}, {"adet", 2}, {"fiyat", "5"}, {"tutar", "0"}, {"indirim_tutari", "10"}} << "";
        // For a weighed card the amount follows the kilograms: 100 × 2 = 200. The count of 12 is
        // sent for information and does not enter the maths.
        QTest::newRow("kilolu satırda adet de gider") << QStringList{"kart=domates", "brut=100", "adet=12", "fiyat=2"} << "100" << "200"
            << QJsonObject{{"stock_item_id", "domates"}, {"depot_id", "ANA"}, {"brut_kilo", "100"}, {"net_kilo", "100"}, {"adet", 12}, {"fiyat", "2"},
                           {"tutar", "200"}} << "";
        // 10 − 12 would be −2; the net weight stops at 0 and so does the amount. The line is still
        // sent, with the gross weight and the tare as typed.
        QTest::newRow("fire brütten fazla: net 0, tutar 0") << QStringList{"kart=domates", "brut=10", "fire=12", "fiyat=3"} << "0" << "0"
            << QJsonObject{{"stock_item_id", "domates"}, {"depot_id", "ANA"}, {"brut_kilo", "10"}, {"fire_kg", "12"}, {"net_kilo", "0"}, {"fiyat", "3"},
                           {"tutar", "0"}} << "";
        QTest::newRow("yan depo ve palet") << QStringList{"kart=marul", "depo=YAN", "palet=4", "adet=100", "fiyat=4"} << "" << "400"
            << QJsonObject{{"stock_item_id", "marul"}, {"depot_id", "YAN"}, {"palet_sayisi", 4}, {"adet", 100}, {"fiyat", "4"}, {"tutar", "400"}} << "";
        // The same 1.5 pallets stop a stock line further down. Here the field is not sent, so it
        // is not checked either.
        QTest::newRow("hizmette kesirli palet gitmez, durdurmaz") << QStringList{"kart=nakliye", "palet=1,5", "fiyat=80"} << "" << "80"
            << QJsonObject{{"stock_item_id", "nakliye"}, {"fiyat", "80"}, {"tutar", "80"}} << "";
        // The page still shows 2.7 × 4 = 10.8 while the user types; whole counts are demanded only
        // on saving. These cases name a missing requirement under "Eksik bilgi", unlike the
        // unreadable and out-of-range numbers of hatali_sayilar().
        QTest::newRow("adet 2,7 durdurur") << QStringList{"kart=marul", "adet=2,7", "fiyat=4"} << "" << "10,8" << QJsonObject() << "Satır 1: adet tam sayı olmalı.";
        QTest::newRow("kilolu satırda kesirli adet de") << QStringList{"kart=domates", "brut=10", "adet=1,5", "fiyat=4"} << "10" << "40" << QJsonObject()
            << "Satır 1: adet tam sayı olmalı.";
        QTest::newRow("stok satırında palet 1,5 durdurur") << QStringList{"kart=marul", "palet=1,5", "adet=3", "fiyat=4"} << "" << "12" << QJsonObject()
            << "Satır 1: palet tam sayı olmalı.";
    }

    void satir_govdeleri()
    {
        QFETCH(QStringList, girdi);
        QFETCH(QString, net);
        QFETCH(QString, tutar);
        QFETCH(QJsonObject, kalem);
        QFETCH(QString, durdu);
        sayfayi_ac();
        yeni_alis();
        baslik_doldur();
        tus(Qt::Key_F2);
        QCOMPARE(p().tablo->rowCount(), 1);
        adimlar(0, girdi);
        QCOMPARE(hucre(0, NET), net);
        QCOMPARE(hucre(0, TUTAR), tutar);
        const QString baslik = kaydet();
        // For the refused cases the exact list of texts is compared, so a second box would fail
        // the test too. No request may have gone out, and the editor stays in front with the
        // entry.
        if (!durdu.isEmpty()) {
            QCOMPARE(gorulen(), (QStringList{"Eksik bilgi", durdu}));
            QVERIFY(postlar().isEmpty());
            QVERIFY(p().duzenleyici_onde());
            return;
        }
        // The rows name card and warehouse because init() seeds the history again after the _data
        // function has run, so ids cannot be written down there. The names are replaced in this
        // run's copy before the comparison.
        kalem.insert("stock_item_id", kart(kalem.value("stock_item_id").toString()));
        if (kalem.contains("depot_id"))
            kalem.insert("depot_id", depo(kalem.value("depot_id").toString()));
        // Whole arrays are compared, so a field that should have been left out fails the case just
        // as a missing one does.
        QCOMPARE(son_post().value("kalemler").toArray(), QJsonArray{kalem});
        QCOMPARE(baslik, kimlikli_kayit_alinir_ ? QStringLiteral("Kaydedildi") : QStringLiteral("Kaydedilemedi"));
    }

    // A number the server could not take as typed stops the save on the page, naming the row
    // and the column as the table shows them; nothing is sent. (An unreadable rate used to
    // save the line without tax, a negative count came back in the server's words.)
    void hatali_sayilar_data()
    {
        QTest::addColumn<QStringList>("girdi");
        QTest::addColumn<QString>("metin");
        // The tax cell is plain text and lets letters through, so the check on saving is what
        // catches them. The rate is not quietly dropped.
        QTest::newRow("okunamayan vergi") << QStringList{"kart=domates", "brut=10", "fiyat=3", "vergi=abc"}
                                          << "Satır 1: Vergi % sayı olarak okunamadı.";
        QTest::newRow("eksi adet") << QStringList{"kart=marul", "adet=-5", "fiyat=4"} << "Satır 1: Adet eksi olamaz.";
        QTest::newRow("eksi palet") << QStringList{"kart=marul", "palet=-1", "adet=5", "fiyat=4"} << "Satır 1: Palet eksi olamaz.";
        QTest::newRow("eksi brüt") << QStringList{"kart=domates", "brut=-10", "fiyat=3"} << "Satır 1: Brüt kg eksi olamaz.";
        QTest::newRow("eksi fire") << QStringList{"kart=domates", "brut=10", "fire=-1", "fiyat=3"} << "Satır 1: Fire/Dara (kg) eksi olamaz.";
        QTest::newRow("eksi fiyat") << QStringList{"kart=marul", "adet=2", "fiyat=-4"} << "Satır 1: Fiyat eksi olamaz.";
        QTest::newRow("eksi indirim") << QStringList{"kart=marul", "adet=2", "fiyat=4", "indirim=-1"} << "Satır 1: İndirim eksi olamaz.";
        QTest::newRow("hizmette okunamayan vergi") << QStringList{"kart=nakliye", "fiyat=500", "vergi=yirmi"}
                                                   << "Satır 1: Vergi % sayı olarak okunamadı.";
        // The rate is a percentage, so its upper bound is 100 and not the money limit of the
        // price.
        QTest::newRow("yüzü aşan vergi") << QStringList{"kart=marul", "adet=2", "fiyat=4", "vergi=120"} << "Satır 1: Vergi % 0 ile 100 arasında olmalı.";
        // 23 digits against a limit of twelve before the decimal mark. Such a number is readable,
        // so it is refused for its size and not as text.
        QTest::newRow("23 basamaklı fiyat") << QStringList{"kart=marul", "adet=1", "fiyat=12345678901234567890123"}
                                            << "Satır 1: Fiyat en fazla 999.999.999.999,99 olabilir.";
        // Price and count are each within their own limits, but 2000 × 999,999,999 =
        // 1,999,999,998,000 is over 999,999,999,999.99. The message therefore names the computed
        // amount.
        QTest::newRow("sınırı aşan tutar") << QStringList{"kart=marul", "adet=2000", "fiyat=999999999"}
                                           << "Satır 1: Tutar en fazla 999.999.999.999,99 olabilir.";
        // A price may have six decimals, a weight three, as the next case shows with 10.1234. Too
        // many are refused, not rounded off.
        QTest::newRow("fiyatta yedi ondalık") << QStringList{"kart=marul", "adet=1", "fiyat=1,1234567"}
                                              << "Satır 1: Fiyat en fazla 6 ondalık basamak olabilir.";
        QTest::newRow("brütte dört ondalık") << QStringList{"kart=domates", "brut=10,1234", "fiyat=3"}
                                             << "Satır 1: Brüt kg en fazla 3 ondalık basamak olabilir.";
        // A weight's bound is its own, written as kilograms are.
        QTest::newRow("18 basamaklı brüt") << QStringList{"kart=domates", "brut=123456789012345678", "fiyat=3"}
                                           << "Satır 1: Brüt kg en fazla 99.999.999.999,999 olabilir.";
        // 100,000,000,000 is just past the bound of 99,999,999,999.999 for weights. As an amount
        // of money the same number would still pass.
        QTest::newRow("sınırı aşan fire") << QStringList{"kart=domates", "brut=10", "fire=100000000000", "fiyat=3"}
                                          << "Satır 1: Fire/Dara (kg) en fazla 99.999.999.999,999 olabilir.";
    }

    void hatali_sayilar()
    {
        QFETCH(QStringList, girdi);
        QFETCH(QString, metin);
        sayfayi_ac();
        yeni_alis();
        baslik_doldur();
        tus(Qt::Key_F2);
        adimlar(0, girdi);
        // A snapshot of the whole entry taken before the save. Comparing it afterwards shows that
        // a refused save neither tidies nor clears any field, so the user can correct the one
        // named.
        const QString ozet = p()._ozet_al();
        QCOMPARE(kaydet(), QStringLiteral("Hatalı değer"));
        QCOMPARE(gorulen().value(1), metin);
        QVERIFY(postlar().isEmpty());
        QCOMPARE(p()._ozet_al(), ozet);
        QVERIFY(p().duzenleyici_onde());
    }

    // Lines each within the limit whose sum is not: refused before anything is sent.
    void fatura_toplami_siniri()
    {
        sayfayi_ac();
        yeni_alis();
        baslik_doldur();
        for (int r = 0; r < 2; ++r) {
            tus(Qt::Key_F2);
            adimlar(r, {"kart=marul", "adet=1", "fiyat=600.000.000.000"});
        }
        // 2 × 600,000,000,000 = 1,200,000,000,000. Each line passes the limit on its own, so the
        // sum needs a check of its own with its own text.
        QCOMPARE(kaydet(), QStringLiteral("Hatalı değer"));
        QCOMPARE(gorulen().value(1), QStringLiteral("Fatura toplamı en fazla 999.999.999.999,99 olabilir."));
        QVERIFY(postlar().isEmpty());
    }

    void satir_hesaplari_data()
    {
        QTest::addColumn<QStringList>("girdi");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("asgari");
        // Until a card is chosen a row is treated as weighed: net 10, amount 10 × 3 = 30. The
        // minimum sale price of a line without tax and costs is its price.
        QTest::newRow("kartsız satır kilo kanalında") << QStringList{"brut=10", "fiyat=3"} << "10" << "30" << "3";
        QTest::newRow("adetli ürün: net hesaplanmaz") << QStringList{"kart=marul", "brut=10", "adet=4", "fiyat=3"} << "" << "12" << "3";
        // A count line without a count stands for one piece, 1 × 7 = 7. The cell stays empty; only
        // the maths takes it as one.
        QTest::newRow("adetsiz adet satırı bir tanedir") << QStringList{"kart=marul", "fiyat=7"} << "" << "7" << "7";
        // Changing to a counted card drops the net weight. The typed 10 kg no longer count, and
        // with no count given the amount is one piece at 3.
        QTest::newRow("kart değişince satır yeniden hesaplanır") << QStringList{"kart=domates", "brut=10", "fiyat=3", "kart=marul"} << "" << "3" << "3";
        // The way back: 4 × 3 = 12 gives way to 10 kg × 3 = 30. The values typed survive the
        // change of card, only the computed cells are redone.
        QTest::newRow("kart geri değişince kiloyla") << QStringList{"kart=marul", "brut=10", "adet=4", "fiyat=3", "kart=domates"} << "10" << "30" << "3";
        QTest::newRow("silinen fiyat tutarı ve asgariyi boşaltır") << QStringList{"kart=marul", "adet=3", "fiyat=4", "fiyat="} << "" << "" << "";
        // The minimum price depends on the price alone here, so it stays 2 while net and amount go
        // empty. An empty input clears what was computed from it instead of leaving 0.
        QTest::newRow("silinen brüt net ve tutarı boşaltır") << QStringList{"kart=domates", "brut=20", "fiyat=2", "brut="} << "" << "" << "2";
        // 2.5 × 0.05 = 0.125, less 0.005 is exactly 0.12. Rounding to 0.13 before taking off the
        // discount would end at 0.125 and so at a different cent.
        QTest::newRow("indirim tutardan önce düşer") << QStringList{"kart=domates", "brut=2,5", "fiyat=0,05", "indirim=0,005"} << "2,5" << "0,12" << "0,05";
        // Weights are kept to the gram: 1.0015 becomes 1.002. The amount is then rounded to cents,
        // and 1.00 is shown as 1.
        QTest::newRow("net grama yuvarlanır") << QStringList{"kart=domates", "brut=1,0015", "fiyat=1"} << "1,002" << "1" << "1";
        // Tax belongs in the minimum sale price, 10 × 1.20 = 12, but not in the amount, 100 × 10 =
        // 1000.
        QTest::newRow("vergili asgari") << QStringList{"kart=domates", "brut=100", "fiyat=10", "vergi=20"} << "100" << "1.000" << "12";
    }

    void satir_hesaplari()
    {
        QFETCH(QStringList, girdi);
        QFETCH(QString, net);
        QFETCH(QString, tutar);
        QFETCH(QString, asgari);
        sayfayi_ac();
        yeni_alis();
        tus(Qt::Key_F2);
        adimlar(0, girdi);
        QCOMPARE(hucre(0, NET), net);
        QCOMPARE(hucre(0, TUTAR), tutar);
        QCOMPARE(hucre(0, ASGARI), asgari);
    }

    void eski_tutar_fiyat_olarak_gitmez()
    {
        // A count line whose price was cleared has no amount left to go as its price.
        sayfayi_ac();
        yeni_alis();
        baslik_doldur();
        tus(Qt::Key_F2);
        // After the change to the counted card the row holds an amount of 3, one piece at 3.
        // Clearing the price has to clear that amount as well, since a left-over 3 could otherwise
        // pass for a price on saving.
        adimlar(0, {"kart=domates", "brut=10", "fiyat=3", "kart=marul", "fiyat="});
        QCOMPARE(hucre(0, TUTAR), QString());
        QCOMPARE(kaydet(), QStringLiteral("Eksik bilgi"));
        QCOMPARE(gorulen().value(1), QStringLiteral("Satır 1: fiyat girin."));
        QVERIFY(postlar().isEmpty());
    }

    void toplamlar_data()
    {
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("kur");
        QTest::addColumn<QString>("toplam");
        // The lines give 980 × 10 = 9800, 50 × 4 = 200 and 300, together 10,300. The tax is 98 + 0
        // + 60 = 158, which makes 10,458.
        QTest::newRow("vergili") << "" << "" << "Matrah: 10.300 ₺    Vergi: 158 ₺    Genel toplam: 10.458 ₺";
        // Without a rate the totals stay in the foreign currency and a warning takes the place of
        // the lira figure. A missing rate does not count as 1.
        QTest::newRow("kursuz yabancı para") << "EUR" << "" << "Matrah: 10.300 €    Vergi: 158 €    Genel toplam: 10.458 €     ⚠ EUR faturası — kur girilmedi";
        // 10,458 × 35.5 = 371,259. The rate is applied to the total with tax.
        QTest::newRow("kurlu yabancı para") << "EUR" << "35,5" << "Matrah: 10.300 €    Vergi: 158 €    Genel toplam: 10.458 €     =  371.259 ₺   (× 35,5)";
    }

    void toplamlar()
    {
        QFETCH(QString, para);
        QFETCH(QString, kur);
        QFETCH(QString, toplam);
        sayfayi_ac();
        yeni_alis();
        tus(Qt::Key_F2);
        adimlar(0, {"kart=domates", "palet=2", "brut=1.000", "fire=20", "fiyat=10", "vergi=1"});
        tus(Qt::Key_F2);
        adimlar(1, {"kart=marul", "palet=1", "adet=50", "fiyat=4"});
        tus(Qt::Key_F2);
        // A service: its pallets, count and kilograms stay out of the quantity sums.
        adimlar(2, {"kart=nakliye", "palet=3", "adet=1", "brut=7", "fiyat=300", "vergi=20"});
        if (!para.isEmpty())
            p().para_birimi_alani->kod_sec(para);
        if (!kur.isEmpty())
            alan_yaz(p().kur_alani, kur);
        const QString sembol = para.isEmpty() ? QStringLiteral("₺") : QStringLiteral("€");
        // Gathers the cells of the strip that have any text, so a sum in a column that should show
        // none makes the maps differ too.
        QMap<int, QString> strip;
        for (int c = 0; c < SUTUN_SAYISI; ++c)
            if (QTableWidgetItem* h = p().toplam_satiri->item(0, c))
                if (!h->text().isEmpty())
                    strip.insert(c, h->text());
        // Pallets are 2 + 1, count 50, gross 1000: the service's 3 pallets, 1 piece and 7 kg are
        // left out of these. Its money is not, so the amount is the full 10,300.
        QCOMPARE(strip, (QMap<int, QString>{{URUN, "Toplam"}, {PALET, "3"}, {ADET, "50"}, {BRUT, "1.000 kg"}, {FIRE, "20 kg"},
                                            {NET, "980 kg"}, {TUTAR, "10.300 " + sembol}}));
        QCOMPARE(p().toplam_etiketi->text(), toplam);
        // 10 × 1.01 = 10.1, 4 without tax, and 300 × 1.20 = 360.
        QCOMPARE(asgari(), (QStringList{"10,1", "4", "360"}));
        // A removed line leaves the sums.
        p().tablo->setCurrentCell(0, FIYAT);
        tus(Qt::Key_F3);
        QCOMPARE(p().tablo->rowCount(), 2);
        // 200 + 300 remain, so removing a row has to set off the sums again without any cell being
        // edited.
        QCOMPARE(p().toplam_satiri->item(0, TUTAR)->text(), "500 " + sembol);
    }

    // A number the server would refuse is marked where it was typed, with its reason, and
    // stays out of the line's maths and the totals strip: an 18-digit gross and a negative
    // count used to enter the strip (and stretch its columns). Put right, it counts again.
    void reddedilen_hucre_toplama_girmez_data()
    {
        // The strip: pallets, count, gross, net, amount; before and after putting it right.
        QTest::addColumn<QStringList>("girdi");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QStringList>("serit");
        QTest::addColumn<QString>("duzeltme");
        QTest::addColumn<QStringList>("duzeltilmis");
        // The first row alone gives 1 pallet, 200 kg and 200 × 2 = 400. While the second is
        // refused, the strip shows just that; with 100 kg at 3 it grows to 300 kg and 700.
        QTest::newRow("18 basamaklı brüt") << QStringList{"kart=domates", "brut=123456789012345678", "fiyat=3"} << int(BRUT)
                                           << "Brüt kg en fazla 99.999.999.999,999 olabilir." << QStringList{"1", "0", "200 kg", "200 kg", "400 ₺"}
                                           << "brut=100" << QStringList{"1", "0", "300 kg", "300 kg", "700 ₺"};
        // The line is not computed as a count of one either.
        QTest::newRow("eksi adet") << QStringList{"kart=marul", "adet=-5", "fiyat=4"} << int(ADET) << "Adet eksi olamaz."
                                   << QStringList{"1", "0", "200 kg", "200 kg", "400 ₺"} << "adet=25" << QStringList{"1", "25", "200 kg", "200 kg", "500 ₺"};
        // Only the refused cell is left out, not its whole row: 25 pieces at 4 still bring the
        // amount to 500. With 2 pallets put in, only the pallet sum changes, from 1 to 3.
        QTest::newRow("eksi palet") << QStringList{"kart=marul", "palet=-2", "adet=25", "fiyat=4"} << int(PALET) << "Palet eksi olamaz."
                                    << QStringList{"1", "25", "200 kg", "200 kg", "500 ₺"} << "palet=2" << QStringList{"3", "25", "200 kg", "200 kg", "500 ₺"};
    }

    void reddedilen_hucre_toplama_girmez()
    {
        QFETCH(QStringList, girdi);
        QFETCH(int, sutun);
        QFETCH(QString, neden);
        QFETCH(QStringList, serit);
        QFETCH(QString, duzeltme);
        QFETCH(QStringList, duzeltilmis);
        sayfayi_ac();
        yeni_alis();
        tus(Qt::Key_F2);
        adimlar(0, {"kart=domates", "palet=1", "brut=200", "fiyat=2"});
        tus(Qt::Key_F2);
        adimlar(1, girdi);
        // Reads the strip afresh at each call, in the order the data rows list it: pallets, count,
        // gross, net, amount.
        auto serit_metni = [&] {
            QStringList l;
            for (int c : {PALET, ADET, BRUT, NET, TUTAR})
                l << p().toplam_satiri->item(0, c)->text();
            return l;
        };
        // Held across the correction below, which works because editing changes the item's data
        // and leaves the item itself in the table.
        const QTableWidgetItem* h = p().tablo->item(1, sutun);
        QCOMPARE(h->toolTip(), neden);
        QCOMPARE(h->background().color(), QColor(0xfb, 0xec, 0xeb));
        // The typed text stays as it was typed; only what the server takes is summed.
        QVERIFY(!hucre(1, sutun).isEmpty());
        QCOMPARE(serit_metni(), serit);
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/alis_reddedilen_hucre.png")));

        adimlar(1, {duzeltme});
        QCOMPARE(h->toolTip(), QString());
        // An unset role, not a white background: the mark has to be taken away so that the cell
        // follows the table's own colours again.
        QCOMPARE(h->data(Qt::BackgroundRole), QVariant());
        QCOMPARE(serit_metni(), duzeltilmis);
    }

    // ---- A new purchase ----

    void yeni_alis_uctan_uca()
    {
        sayfayi_ac();
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 2"));
        yeni_alis();
        QCOMPARE(p().duzenleyici_basligi->text(), QStringLiteral("Yeni alış faturası"));
        QCOMPARE(p().para_birimi_alani->kod(), QStringLiteral("TRY"));
        QCOMPARE(p().satis_tipi_kutusu->currentData().toString(), QStringLiteral("sermaye"));
        QCOMPARE(p().tarih_alani->date(), QDate(2026, 3, 18));
        QVERIFY(p().eski_masraf_notu->isHidden());
        QVERIFY(!p().degisiklik_var());

        cari_sec(QStringLiteral("Yılmaz"));
        // Asked from the server rather than written down, so the check is about the page showing
        // the supplier's own balance in its display form and not about the seeded figures.
        const Ondalik bakiye = *sayi_oku(cari_bakiye(t.yilmaz()));
        QCOMPARE(p().bakiye_alani->text(), para_yaz(bakiye) + QStringLiteral(" TRY"));
        alan_yaz(p().fis_no_alani, QStringLiteral("YT-77"));
        alan_yaz(p().parti_no_alani, QStringLiteral("P-50"));
        alan_yaz(p().plaka_alani, QStringLiteral("07 AB 123"));
        alan_yaz(p().aciklama_alani, QStringLiteral("Sabah teslim"));
        // Set through the field's own function, not typed. A due date is optional; it travels as
        // the ISO text given here and comes back the same when the purchase is reopened.
        p().vade_alani->ayarla(QStringLiteral("2026-04-01"));
        p().satis_tipi_kutusu->setCurrentIndex(p().satis_tipi_kutusu->findData(QStringLiteral("komisyon")));
        QVERIFY(p().degisiklik_var());
        tus(Qt::Key_F2);
        adimlar(0, {"kart=domates", "brut=1.000", "fire=20", "fiyat=10", "vergi=1"});
        tus(Qt::Key_F2);
        adimlar(1, {"kart=marul", "depo=YAN", "palet=2", "adet=50", "fiyat=4"});
        tus(Qt::Key_F2);
        adimlar(2, {"kart=nakliye", "fiyat=300", "vergi=20"});

        const QString baslik = kaydet();
        const QJsonArray l = postlar();
        QCOMPARE(l.size(), 1);
        QJsonObject g = l.at(0).toObject().value(QStringLiteral("govde")).toObject();
        // The id is random, so its shape is checked and it is taken out before the body is
        // compared as a whole.
        QVERIFY2(UUID4.match(g.value("istek_kimligi").toString()).hasMatch(), qPrintable(g.value("istek_kimligi").toString()));
        g.remove("istek_kimligi");
        // The full header is listed so that a new or missing key is noticed. An empty rate goes as
        // null, while the five old header costs go as "0", because new purchases enter costs as
        // lines.
        const QJsonObject beklenen{
            {"tenant_id", t.d.tenant}, {"olusturan_kullanici_id", t.d.yonetici}, {"company_id", t.d.sirket}, {"business_partner_id", t.yilmaz()},
            {"period_id", t.d.donem}, {"fis_no", "YT-77"}, {"parti_no", "P-50"}, {"tarih", BUGUN}, {"vade_tarihi", "2026-04-01"},
            {"satis_tipi", "komisyon"}, {"arac_plaka", "07 AB 123"}, {"aciklama", "Sabah teslim"}, {"kur_degeri", QJsonValue()},
            {"para_birimi", "TRY"}, {"nakliye_tutari", "0"}, {"gumruk_tutari", "0"}, {"komisyon_tutari", "0"}, {"giris_bedeli", "0"},
            {"indirim_tutari", "0"},
            {"kalemler", QJsonArray{QJsonObject{{"stock_item_id", t.domates()}, {"depot_id", t.d.depo}, {"brut_kilo", "1000"}, {"fire_kg", "20"},
                                                {"net_kilo", "980"}, {"fiyat", "10"}, {"tutar", "9800"}, {"vergi_orani", "1"}},
                                    QJsonObject{{"stock_item_id", t.marul()}, {"depot_id", t.yan_depo}, {"palet_sayisi", 2}, {"adet", 50},
                                                {"fiyat", "4"}, {"tutar", "200"}},
                                    QJsonObject{{"stock_item_id", t.nakliye()}, {"fiyat", "300"}, {"tutar", "300"}, {"vergi_orani", "20"}}}}};
        QCOMPARE(g, beklenen);
        if (!kimlikli_kayit_alinir_) {
            // Refused for the unknown key: a reply, so the next attempt is a new request.
            QCOMPARE(baslik, QStringLiteral("Kaydedilemedi"));
            QVERIFY(p().duzenleyici_onde());
            // Even a refusal counts as a reply. The id in hand has been used up, and the next
            // press of F9 must not be taken for a repeat of this request.
            QVERIFY(p()._istek.kimlik() != l.at(0).toObject().value("govde").toObject().value("istek_kimligi").toString());
            QSKIP(ISTEK_KIMLIGI_GEREK);
        }
        QCOMPARE(gorulen(), (QStringList{"Kaydedildi", "Fatura kaydedildi. Seri no: 3"}));
        // The list in front, fetched again; the editor cleared with a new request id; the
        // sale type keeps its choice.
        QVERIFY(!p().duzenleyici_onde());
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 3"));
        QCOMPARE(p().tablo->rowCount(), 0);
        QVERIFY(p().parti_no_alani->text().isEmpty());
        QCOMPARE(p().satis_tipi_kutusu->currentData().toString(), QStringLiteral("komisyon"));
        // A saved purchase must not lend its id to the next one, or the server would take that for
        // a repeat and answer with this purchase.
        QVERIFY(p()._istek.kimlik() != l.at(0).toObject().value("govde").toObject().value("istek_kimligi").toString());
        const int r = liste_satiri(QStringLiteral("P-50"));
        QStringList satir;
        for (int c = 0; c < p().liste_tablosu->model()->columnCount(); ++c)
            satir << test_destek::hucre(p().liste_tablosu, r, c)->text();
        // The amount includes tax: 9800 + 200 + 300 + 158 = 10,458. The last column stays empty
        // because a purchase in TRY has no rate.
        QCOMPARE(satir, (QStringList{"Yılmaz Tarım Ürünleri", "YT-77", "P-50", BUGUN, "2026-04-01", "Komisyon", "07 AB 123", "Sabah teslim",
                                     "10.458 TRY", ""}));

        // Reopened: every value in display form, no balance asked; left without a question.
        s->istekleri_temizle();
        ac(QStringLiteral("P-50"));
        QCOMPARE(p().duzenleyici_basligi->text(), QStringLiteral("YT-77 — düzenleme  (F9 ile kaydedin)"));
        // The balance is a help while choosing a supplier. Loading a stored purchase fills the
        // supplier without a user's choice, so no such request may go out and the field stays
        // empty.
        QVERIFY(s->istekler(QStringLiteral("GET"), QStringLiteral("/raporlar/cari-bakiye")).isEmpty());
        QVERIFY(p().bakiye_alani->text().isEmpty());
        QVERIFY(p().cari_kutusu->text().endsWith(QStringLiteral(" — Yılmaz Tarım Ürünleri")));
        QCOMPARE(p().fis_no_alani->text(), QStringLiteral("YT-77"));
        QCOMPARE(p().parti_no_alani->text(), QStringLiteral("P-50"));
        QCOMPARE(p().plaka_alani->text(), QStringLiteral("07 AB 123"));
        QCOMPARE(p().aciklama_alani->text(), QStringLiteral("Sabah teslim"));
        QCOMPARE(p().vade_alani->metin().value_or(QString()), QStringLiteral("2026-04-01"));
        QCOMPARE(p().satis_tipi_kutusu->currentData().toString(), QStringLiteral("komisyon"));
        QCOMPARE(p()._depo_kutusu(1)->currentText(), QStringLiteral("YAN"));
        // The cells from the pallet column to the end: pallets, count, gross, tare, net, price,
        // discount, tax and amount. Values the server did not get show as empty strings, not as 0.
        auto satir_metni = [this](int r) {
            QStringList l;
            for (int c = PALET; c < SUTUN_SAYISI; ++c)
                l << hucre(r, c);
            return l;
        };
        QCOMPARE(satir_metni(0), (QStringList{"", "", "1.000", "20", "980", "10", "", "1", "9.800"}));
        QCOMPARE(satir_metni(1), (QStringList{"2", "50", "", "", "", "4", "", "", "200"}));
        QCOMPARE(satir_metni(2), (QStringList{"", "", "", "", "", "300", "", "20", "300"}));
        QCOMPARE(asgari(), (QStringList{"10,1", "4", "360"}));
        // Loading writes numbers in display form, 1.000 for 1000. The comparison behind
        // degisiklik_var() must not take this new spelling, or the filling of the cells, for an
        // edit.
        QVERIFY(!p().degisiklik_var());
        // Another warehouse alone is a change; back, it is none.
        depo_sec(1, QStringLiteral("ANA"));
        QVERIFY(p().degisiklik_var());
        depo_sec(1, QStringLiteral("YAN"));
        QVERIFY(!p().degisiklik_var());
        QVERIFY(p().ayrilabilir());
        QVERIFY(!p().duzenleyici_onde());
    }

    void kur_alani_data()
    {
        QTest::addColumn<QString>("kur");
        QTest::addColumn<bool>("program_yazar");
        QTest::addColumn<QJsonValue>("giden");
        // The comma is typed, the point is sent: 50,5 goes as "50.5".
        QTest::newRow("50,5") << "50,5" << false << QJsonValue("50.5");
        // A lone point followed by three digits groups thousands, so this is 1250 and not one and
        // a quarter. A wrong reading here would put the lira total out by a factor of a thousand.
        QTest::newRow("1.250 binliktir") << "1.250" << false << QJsonValue("1250");
        QTest::newRow("boş: null") << "" << false << QJsonValue();
        // Null is a value the page may rightly send, so it cannot stand for "nothing is sent".
        // Undefined does that here and in the test's check.
        QTest::newRow("okunamayan") << "1,2,5" << false << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("harfler") << "abc" << true << QJsonValue(QJsonValue::Undefined);
    }

    void kur_alani()
    {
        QFETCH(QString, kur);
        QFETCH(bool, program_yazar);
        QFETCH(QJsonValue, giden);
        sayfayi_ac();
        yeni_alis();
        baslik_doldur();
        tus(Qt::Key_F2);
        adimlar(0, {"kart=marul", "adet=2", "fiyat=3"});
        if (program_yazar)
            p().kur_alani->setText(kur);   // the number field takes no letters from the keyboard
        else
            alan_yaz(p().kur_alani, kur);
        const QString baslik = kaydet();
        if (giden.isUndefined()) {
            QCOMPARE(gorulen(), (QStringList{"Uyarı", "Kur değeri geçersiz."}));
            QVERIFY(postlar().isEmpty());
            return;
        }
        // The title differs with what the server takes, so it is enough that a reply was shown.
        // The rate in the body is the point of the case.
        QVERIFY(!baslik.isEmpty());
        QCOMPARE(son_post().value("kur_degeri"), giden);
    }

    void dogrulama_sirasi_data()
    {
        QTest::addColumn<QStringList>("hazirlik");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        // Each case prepares what the earlier checks want and leaves out one thing, so the box
        // seen tells which check came first. The words are carried out from left to right by
        // dogrulama_sirasi().
        QTest::newRow("cari yok") << QStringList{"parti", "satir"} << "Uyarı" << "İlgili firmayı seçin.";
        QTest::newRow("parti no yok") << QStringList{"cari", "satir"} << "Parti no zorunlu"
            << "Parti numarası girmeden alış kaydedilemez.\n\nParti bazlı satış takibi bu numaraya dayanıyor: hangi araçtan gelen malın ne kadarının "
               "satıldığı buradan izleniyor.";
        QTest::newRow("boşluklu parti no da yok sayılır") << QStringList{"cari", "bosluklu_parti", "satir"} << "Parti no zorunlu"
            << "Parti numarası girmeden alış kaydedilemez.\n\nParti bazlı satış takibi bu numaraya dayanıyor: hangi araçtan gelen malın ne kadarının "
               "satıldığı buradan izleniyor.";
        QTest::newRow("satır yok") << QStringList{"cari", "parti"} << "Uyarı" << "En az bir kalem ekleyin (F2).";
        // A row nobody typed into is skipped, so a purchase made up of such rows counts as having
        // no lines.
        QTest::newRow("yalnız dokunulmamış satır") << QStringList{"cari", "parti", "bos"} << "Uyarı" << "En az bir kalem ekleyin (F2).";
        // The skipped row still has its place in the numbering. The faulty row is the second on
        // the screen, and the message has to say 2 even though it is the first row that is
        // checked.
        QTest::newRow("dokunulmamış satır da sayılır") << QStringList{"cari", "parti", "bos_sonra_kartsiz"} << "Eksik bilgi" << "Satır 2: ürün seçilmedi.";
        QTest::newRow("kilolu satırda fiyat yok") << QStringList{"cari", "parti", "kilo_fiyatsiz"} << "Eksik bilgi" << "Satır 1: brüt kg ve fiyat zorunlu.";
        QTest::newRow("kilolu satırda brüt yok") << QStringList{"cari", "parti", "kilo_brutsuz"} << "Eksik bilgi" << "Satır 1: brüt kg ve fiyat zorunlu.";
        QTest::newRow("adetli satırda fiyat yok") << QStringList{"cari", "parti", "adet_fiyatsiz"} << "Eksik bilgi" << "Satır 1: fiyat girin.";
        // Period and company come from the client, not from the form, so these cases have a
        // complete entry and then empty the client.
        QTest::newRow("dönem yok") << QStringList{"cari", "parti", "satir", "donemsiz"} << "Dönem yok" << "Aktif dönem bulunamadı (üst bara bakın).";
        QTest::newRow("şirket yok") << QStringList{"cari", "parti", "satir", "sirketsiz"} << "Uyarı" << "Aktif şirket bulunamadı.";
    }

    void dogrulama_sirasi()
    {
        QFETCH(QStringList, hazirlik);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        sayfayi_ac();
        yeni_alis();
        for (const QString& a : hazirlik) {
            // The row count before F2 is the index the new row will get.
            const int r = p().tablo->rowCount();
            if (a == u"cari") {
                cari_sec(QStringLiteral("Kaya"));
            } else if (a == u"parti") {
                alan_yaz(p().parti_no_alani, QStringLiteral("T-9"));
            } else if (a == u"bosluklu_parti") {
                alan_yaz(p().parti_no_alani, QStringLiteral("   "));
            } else if (a == u"satir") {
                tus(Qt::Key_F2);
                adimlar(r, {"kart=marul", "adet=2", "fiyat=3"});
            } else if (a == u"bos") {
                tus(Qt::Key_F2);
            } else if (a == u"bos_sonra_kartsiz") {
                // A first row typed into and emptied again is untouched: its computed cells
                // went with their inputs.
                tus(Qt::Key_F2);
                // The row has to be filled first because F2 refuses to add a second one below an
                // incomplete row. It is emptied only after the second row exists.
                adimlar(0, {"brut=10", "fiyat=2"});
                tus(Qt::Key_F2);
                adimlar(0, {"brut=", "fiyat="});
                QCOMPARE((QStringList{hucre(0, NET), hucre(0, TUTAR), hucre(0, ASGARI)}), (QStringList{"", "", ""}));
                adimlar(1, {"fiyat=5"});
            } else if (a == u"kilo_fiyatsiz") {
                tus(Qt::Key_F2);
                adimlar(r, {"kart=domates", "brut=10"});
            } else if (a == u"kilo_brutsuz") {
                tus(Qt::Key_F2);
                adimlar(r, {"kart=domates", "fiyat=10"});
            } else if (a == u"adet_fiyatsiz") {
                tus(Qt::Key_F2);
                adimlar(r, {"kart=marul", "adet=3"});
            } else if (a == u"donemsiz") {
                // Changed on the client while the page is open, which works because the page asks
                // the client at the moment of saving.
                api_->aktif_donem_id = QString();
            } else if (a == u"sirketsiz") {
                api_->aktif_sirket = std::optional<QJsonObject>();
            }
        }
        const QString ozet = p()._ozet_al();
        QCOMPARE(kaydet(), baslik);
        QCOMPARE(gorulen().value(1), metin);
        QVERIFY(postlar().isEmpty());
        QCOMPARE(p()._ozet_al(), ozet);
        QVERIFY(p().duzenleyici_onde());
        // The focus goes to the field the message is about, so the user can type straight away.
        if (baslik == u"Parti no zorunlu")
            QCOMPARE(p().focusWidget(), static_cast<QWidget*>(p().parti_no_alani));
        if (metin == u"İlgili firmayı seçin.")
            QCOMPARE(p().focusWidget(), static_cast<QWidget*>(p().cari_kutusu));
    }

    void satir_ekleme_data()
    {
        QTest::addColumn<QStringList>("son_satir");
        QTest::addColumn<QString>("eksik");
        // Without a card the row counts as weighed and the gross weight is asked for first, even
        // though a price is already there.
        QTest::newRow("kartsız satır önce brüt ister") << QStringList{"fiyat=3"} << "Brüt kg";
        QTest::newRow("kilolu satır brütlü, fiyatsız") << QStringList{"kart=domates", "brut=10"} << "Fiyat";
        QTest::newRow("adetli satır fiyat ister") << QStringList{"kart=marul", "adet=3"} << "Fiyat";
        // The typed weight does not help: a service needs a price, and its weight is ignored here
        // as it is in the body.
        QTest::newRow("hizmet fiyat ister") << QStringList{"kart=nakliye", "brut=3"} << "Fiyat";
        // The count may be left out, since the line then stands for one piece. Card and price are
        // enough to go on.
        QTest::newRow("tamam adetli satır") << QStringList{"kart=marul", "fiyat=4"} << "";
        QTest::newRow("tamam kilolu satır, kart seçilmeden") << QStringList{"brut=5", "fiyat=4"} << "";
    }

    void satir_ekleme()
    {
        QFETCH(QStringList, son_satir);
        QFETCH(QString, eksik);
        sayfayi_ac();
        yeni_alis();
        tus(Qt::Key_F2);
        QCOMPARE(p().tablo->rowCount(), 1);
        QCOMPARE(p().focusWidget(), static_cast<QWidget*>(p()._stok_kutusu(0)));
        adimlar(0, son_satir);
        // Queued only when a refusal is expected. An answer too many would stay in the queue and
        // fail the wait below.
        if (!eksik.isEmpty())
            tamam();
        tus(Qt::Key_F2);
        bekle();
        if (eksik.isEmpty()) {
            QCOMPARE(p().tablo->rowCount(), 2);
            QCOMPARE(p().focusWidget(), static_cast<QWidget*>(p()._stok_kutusu(1)));
            QCOMPARE(p()._depo_kutusu(1)->currentText(), QStringLiteral("ANA"));
            QVERIFY(gorulen().isEmpty());
        } else {
            QCOMPARE(p().tablo->rowCount(), 1);
            QCOMPARE(gorulen(), (QStringList{"Satır tamamlanmadı", QStringLiteral("Yeni satır açmadan önce mevcut satırda '%1' alanını doldurun.").arg(eksik)}));
        }
    }

    void bosluga_tiklama()
    {
        sayfayi_ac();
        yeni_alis();
        // Positions are measured in the viewport, where the rows begin; the table widget itself
        // also includes the headers.
        QWidget* alan = p().tablo->viewport();
        // An empty table: anywhere.
        QTest::mouseClick(alan, Qt::LeftButton, {}, QPoint(40, 30));
        QCOMPARE(p().tablo->rowCount(), 1);
        // On a row: nothing added.
        const int y = p().tablo->rowViewportPosition(0) + p().tablo->rowHeight(0) / 2;
        QTest::mouseClick(alan, Qt::LeftButton, {}, QPoint(p().tablo->columnViewportPosition(PALET) + 5, y));
        QCOMPARE(p().tablo->rowCount(), 1);
        // Below an incomplete last row: its missing field is named.
        const QPoint alti(40, p().tablo->rowViewportPosition(0) + p().tablo->rowHeight(0) + 20);
        tamam();
        QTest::mouseClick(alan, Qt::LeftButton, {}, alti);
        bekle();
        QCOMPARE(gorulen().value(1), QStringLiteral("Yeni satır açmadan önce mevcut satırda 'Brüt kg' alanını doldurun."));
        QCOMPARE(p().tablo->rowCount(), 1);
        // Completes the row, so the same point below it now adds a new one instead of naming a
        // missing field. The click position is still good because the first row has not moved.
        adimlar(0, {"kart=marul", "fiyat=2"});
        QTest::mouseClick(alan, Qt::LeftButton, {}, alti);
        QCOMPARE(p().tablo->rowCount(), 2);
    }

    // ---- Repeat-safe saving ----

    // Lists that did not come when the editor opened: the partner box and the lines' stock
    // boxes say so, offer no new card for what they could not look up, and fetch their list
    // again as the user types once the server answers; nothing is created.
    void alinamayan_listeler_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("partners") << "/tanimlar/cariler";
        QTest::newRow("stock cards") << "/tanimlar/stok-kartlari";
    }
    void alinamayan_listeler()
    {
        QFETCH(QString, yol);
        const bool cari = yol == QLatin1String("/tanimlar/cariler");
        // The fault has to last through several fetches, the one on opening the editor and those
        // tried later, until the test clears it. The test depends on the list still failing while
        // the first letters are typed.
        QVERIFY(!s->ariza_ekle({{"yol", yol}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu kapalı."}, {"sayi", 0}}).isEmpty());
        sayfayi_ac();
        // Queued before the editor opens, because the box about the missing lists comes up inside
        // that call.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        yeni_alis();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", "Tanımlar alınamadı:\nSunucu kapalı."}));
        DiyalogCevaplayici::temizle();
        if (!cari && !p()._stok_kutusu(0))
            tus(Qt::Key_F2);
        AranabilirKutu* kutu = cari ? p().cari_kutusu : p()._stok_kutusu(0);
        QVERIFY(kutu);
        QCOMPARE(kutu->placeholderText(), QStringLiteral("Liste alınamadı: Sunucu kapalı."));
        // A card, should one be offered, is seen and cancelled.
        QStringList kartlar;
        // Catches a card dialog if one should open against expectation, so the failure shows in
        // `kartlar` and the test does not hang on a modal window. It is expected to stay unused,
        // so the queue is cleared afterwards; cleanup() would complain about it.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            kartlar << d->windowTitle();
            QTimer::singleShot(0, d, &QDialog::reject);
            return true;
        });
        kutu->setFocus();
        metin_yaz(kutu, cari ? QStringLiteral("Yılma") : QStringLiteral("Domate"));
        QTest::keyClick(kutu, Qt::Key_Return);
        // The reason of the failure is the only row, and choosing it tries again. Enter therefore
        // must not choose a record or open a new card.
        QCOMPARE(kutu->satirlar(), QStringList{"Liste alınamadı: Sunucu kapalı. — yeniden denemek için seçin"});
        QVERIFY(!kutu->secili_kayit());
        // Leaving the box with text that matches nothing is the other way to a new card. With an
        // unknown list it must not lead there either.
        QTest::keyClick(kutu, Qt::Key_Tab);
        QCOMPARE(kartlar, QStringList());
        DiyalogCevaplayici::temizle();
        // Back: the next letter after typing's pause fetches the list, Enter chooses.
        s->arizalari_temizle();
        // Between failed tries while typing there is a pause. It is cut to 100 ms and waited out
        // with 150, and it is put back before the next check, so a failing check cannot leave the
        // short pause to the tests that follow.
        liste_durumu::yazarken_bekleme_ms = 100;
        QTest::qWait(150);
        kutu->setFocus();
        // Moves the cursor to the end without a selection, so the letter typed next completes the
        // word: "Yılma" becomes "Yılmaz", "Domate" becomes "Domates".
        kutu->end(false);
        metin_yaz(kutu, cari ? QStringLiteral("z") : QStringLiteral("s"));
        liste_durumu::yazarken_bekleme_ms = 2000;
        QCOMPARE(kutu->placeholderText(), cari ? QStringLiteral("Ad veya kod yazın...") : QStringLiteral("Kalem adı yazın..."));
        QTest::keyClick(kutu, Qt::Key_Return);
        // The first Enter may do no more than bring up the fresh list. A second is sent only if
        // nothing has been chosen yet.
        if (!kutu->secili_kayit())
            QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(kutu->secili_kayit());
        QCOMPARE(kutu->secili_kayit()->value("id").toString(), cari ? t.yilmaz() : t.domates());
        // A line added now has the list at once.
        if (!cari)
            QCOMPARE(p()._stok_kartlari.size(), p()._stok_kutusu(0)->kayitlar().size());
        QCOMPARE(s->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler")).size(), 0);
        QCOMPARE(s->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/stok-kartlari")).size(), 0);
    }

    void tekrar_guvenli_kayit_data()
    {
        QTest::addColumn<QJsonArray>("arizalar");
        QTest::addColumn<QString>("yeni_parti");
        QTest::addColumn<QStringList>("istekler");
        QTest::addColumn<int>("kimlik_sayisi");
        // What the user is told of the first request, settled after the second save was
        // answered, before that save's own message.
        QTest::addColumn<QStringList>("bildirilen");
        // The batch numbers of the purchases stored at the end: one per entry saved.
        QTest::addColumn<QStringList>("partiler");
        // Builds a rule against the saving of purchases. With a status the server answers with
        // that status and a text; without one no reply comes back, either after the purchase was
        // stored or before it was looked at, as `tur` says.
        auto kural = [](const char* tur, int durum = 0) {
            QJsonObject k{{"yol", "/alis-faturalari"}, {"yontem", "POST"}, {"tur", tur}, {"kapat", true}};
            if (durum) {
                k.insert("durum", durum);
                k.insert("detail", "Sunucu bu isteği reddetti.");
            }
            return k;
        };
        // Named as stored after the correction (its new batch, its supplier and total), and
        // told that it now holds the correction.
        const QStringList duzeltildi{"Yanıtı gelmeyen kayıt", "Yanıtı gelmeyen alış kaydedilmiş: P-61 — Yılmaz Tarım Ürünleri, 40 TRY.\n\n"
                                                              "Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı."};
        // Nothing was changed between the two presses, so the repeat alone settles it: two POSTs,
        // one id, one purchase, and nothing extra to tell the user.
        QTest::newRow("yanıt kayboldu, aynı gövde tekrarlanır") << QJsonArray{kural("isle_sonra_sustur")} << "" << QStringList{"POST", "POST"} << 1
            << QStringList{} << QStringList{"P-60"};
        // Changed after the lost reply: the first request repeated as it was learns what it
        // made, and the change (its batch number too) is written into that purchase.
        QTest::newRow("yanıt kayboldu, parti no değişti: düzeltme o alışa yazılır") << QJsonArray{kural("isle_sonra_sustur")} << "P-61"
            << QStringList{"POST", "POST", "PUT"} << 1 << duzeltildi << QStringList{"P-61"};
        // The first never arrived: its repeat makes the purchase, the change goes into it.
        QTest::newRow("istek kayboldu, parti no değişti: tekrarı açar, düzeltme ona yazılır") << QJsonArray{kural("isleme_sustur")} << "P-61"
            << QStringList{"POST", "POST", "PUT"} << 1 << duzeltildi << QStringList{"P-61"};
        // The repeat refused: it made nothing, and the changed purchase is created under a new id.
        QTest::newRow("istek kayboldu, tekrarı reddedildi: yalnız değişen alış") << QJsonArray{kural("isleme_sustur"), kural("durum", 409)}
            << "P-61" << QStringList{"POST", "POST", "POST"} << 2 << QStringList{} << QStringList{"P-61"};
        // A refusal is an answer, so nothing is pending. The second press is a fresh create with
        // its own id, though the entry is the same.
        QTest::newRow("422 sonrası yeni kimlik") << QJsonArray{kural("durum", 422)} << "" << QStringList{"POST", "POST"} << 2 << QStringList{}
            << QStringList{"P-60"};
    }

    void tekrar_guvenli_kayit()
    {
        QFETCH(QJsonArray, arizalar);
        QFETCH(QString, yeni_parti);
        QFETCH(QStringList, istekler);
        QFETCH(int, kimlik_sayisi);
        QFETCH(QStringList, bildirilen);
        QFETCH(QStringList, partiler);
        for (const QJsonValue& k : arizalar)
            QVERIFY(!s->ariza_ekle(k.toObject()).isEmpty());
        sayfayi_ac();
        yeni_alis();
        baslik_doldur(QStringLiteral("P-60"));
        tus(Qt::Key_F2);
        adimlar(0, {"kart=domates", "brut=20", "fiyat=2"});
        const QString kimlik = p()._istek.kimlik();

        const QString ilk = kaydet();
        // Only the first rule decides how the first save ends. A second rule, where there is one,
        // meets the repeat.
        const bool yanitli = arizalar.at(0).toObject().value("tur").toString() == u"durum";
        if (yanitli) {
            QCOMPARE(ilk, QStringLiteral("Kaydedilemedi"));
            QCOMPARE(gorulen().value(1), QStringLiteral("Sunucu bu isteği reddetti."));
        } else {
            // It may have been stored: said so, without the failure's kind and address.
            QCOMPARE(ilk, QStringLiteral("Yanıt gelmedi"));
            QVERIFY2(gorulen().value(1).startsWith(QStringLiteral("Sunucudan yanıt gelmedi; kayıt yapılmış olabilir.")), qPrintable(gorulen().value(1)));
            QVERIFY(!gorulen().value(1).contains(QStringLiteral("TasimaHatasi")));
        }
        // A failed save keeps every field; the request id only after no reply.
        QVERIFY(p().duzenleyici_onde());
        QCOMPARE(hucre(0, TUTAR), QStringLiteral("40"));
        // Compares two truths: the id is the same exactly when no reply came. Keeping it after a
        // refusal would be as wrong as dropping it after silence.
        QCOMPARE(p()._istek.kimlik() == kimlik, !yanitli);

        if (!yeni_parti.isEmpty())
            alan_yaz(p().parti_no_alani, yeni_parti);
        // When the settled request has something to tell, its box comes before that of the save
        // itself, so two answers have to wait.
        const QString ikinci = kaydet(bildirilen.isEmpty() ? 1 : 2);
        if (!bildirilen.isEmpty())
            QCOMPARE(gorulen().mid(0, 2), bildirilen);
        // The second press first repeats what got no reply, as it was, id and body; changed,
        // what the editor holds then goes as the edit of what that one made (or, the repeat
        // refused, as a create of its own).
        const QJsonArray l = postlar();
        QVERIFY(l.size() >= 2);
        auto kimlik_of = [&](int i) { return l.at(i).toObject().value("govde").toObject().value("istek_kimligi").toString(); };
        QCOMPARE(kimlik_of(1) == kimlik_of(0), !yanitli);
        // The whole body has to be the first one, even when the batch number on the page has
        // changed since. The server knows the id, and a new content under it would be neither a
        // repeat nor an edit.
        if (!yanitli)
            QCOMPARE(l.at(1).toObject().value("govde").toObject(), l.at(0).toObject().value("govde").toObject());
        if (!yanitli && !yeni_parti.isEmpty()) {
            // The last write to the purchases holds the new batch.
            QJsonObject son;
            // Runs through the requests in order and keeps the body of the last one that was not a
            // GET, so it finds the new batch in a PUT as well as in a further POST.
            for (const QJsonValue& v : s->istekler()) {
                const QJsonObject o = v.toObject();
                if (o.value("yol").toString().startsWith(QStringLiteral("/alis-faturalari")) && o.value("yontem").toString() != u"GET")
                    son = o.value("govde").toObject();
            }
            QCOMPARE(son.value("parti_no").toString(), yeni_parti);
        }
        if (!istek_kimligi_alinir_)
            QSKIP(ISTEK_KIMLIGI_GEREK);
        QCOMPARE(ikinci, QStringLiteral("Kaydedildi"));
        QVERIFY(!p().duzenleyici_onde());

        QStringList yazmalar;
        for (const QJsonValue& v : s->istekler()) {
            const QJsonObject o = v.toObject();
            if (o.value("yol").toString().startsWith(QStringLiteral("/alis-faturalari")) && o.value("yontem").toString() != u"GET")
                yazmalar << o.value("yontem").toString();
        }
        // The exact order of the writes matters: the repeat has to be settled before a PUT,
        // because only its answer tells which purchase to write into.
        QCOMPARE(yazmalar, istekler);
        QSet<QString> kimlikler;
        for (const QJsonValue& v : postlar())
            kimlikler.insert(v.toObject().value("govde").toObject().value("istek_kimligi").toString());
        // Only POSTs are counted, as a PUT names its purchase in the address. Two ids are expected
        // where the first request was answered or its repeat refused.
        QCOMPARE(int(kimlikler.size()), kimlik_sayisi);
        // One purchase per entry saved, each with its own batch number and one lot.
        QCOMPARE(alislar().size(), 2 + int(partiler.size()));
        // Both batch numbers are looked for in each case, and each must be there exactly when it
        // is expected. This also finds a purchase left under the old number after a correction.
        for (const QString& parti : {QStringLiteral("P-60"), QStringLiteral("P-61")})
            QCOMPARE(!alis_bul(parti).isEmpty(), partiler.contains(parti));
        // Checked in the stock as well as in the list. A purchase stored twice, or an edit that
        // added a lot beside the old one, would give the batch more than one lot.
        const QJsonObject stok = s->get(yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{"company_id", t.d.sirket}}), t.d.jeton).nesne();
        for (const QString& parti : std::as_const(partiler)) {
            int lot = 0;
            for (const QJsonValue& v : stok.value("satirlar").toArray())
                lot += v.toObject().value("parti_no").toString() == parti ? 1 : 0;
            QCOMPARE(lot, 1);
        }
    }

    // Changed and saved again while the first save still waits, the repeat of the first
    // getting no reply either: nothing of the change goes out, the first stays kept alone.
    // Saved once more, the first repeated is answered (stored) and the change written into
    // it: one purchase, with the batch saved last.
    void yanitsiz_tekrar_da_yanitsizsa_degisiklik_bekler()
    {
        // Two rules for two lost replies, the first save and its repeat. The third POST gets
        // through and is answered.
        for (int i = 0; i < 2; ++i)
            s->ariza_ekle(QJsonObject{{"yol", "/alis-faturalari"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        sayfayi_ac();
        yeni_alis();
        baslik_doldur(QStringLiteral("P-70"));
        tus(Qt::Key_F2);
        adimlar(0, {"kart=marul", "adet=5", "fiyat=2"});
        QCOMPARE(kaydet(), QStringLiteral("Yanıt gelmedi"));
        alan_yaz(p().parti_no_alani, QStringLiteral("P-71"));
        QCOMPARE(kaydet(), QStringLiteral("Yanıt gelmedi"));
        // The kept purchase is the one named.
        QVERIFY2(gorulen().value(1).contains(QStringLiteral("\n\nAlış — parti P-70\n\n")), qPrintable(gorulen().value(1)));
        const QJsonArray l = postlar();
        QCOMPARE(l.size(), 2);
        const QJsonObject ilk = l.at(0).toObject().value("govde").toObject();
        QCOMPARE(l.at(1).toObject().value("govde").toObject(), ilk);
        // The kept request is the first body, unchanged and alone. Had the second press stored its
        // own version too, settling both later could make two purchases.
        QCOMPARE(yanitsiz_istekler::hepsi(yanitsiz_istekler::Tur::Alis, t.d.sirket), (QList<QJsonObject>{ilk}));
        // No id has come back yet, so the page still treats the entry as a new purchase and keeps
        // what the user changed last.
        QVERIFY(p()._duzenlenen_id.isEmpty());
        QCOMPARE(p().parti_no_alani->text(), QStringLiteral("P-71"));
        if (!istek_kimligi_alinir_)
            QSKIP(ISTEK_KIMLIGI_GEREK);
        QCOMPARE(kaydet(2), QStringLiteral("Kaydedildi"));
        QCOMPARE(gorulen().mid(0, 2), (QStringList{"Yanıtı gelmeyen kayıt", "Yanıtı gelmeyen alış kaydedilmiş: P-71 — Yılmaz Tarım Ürünleri, 10 TRY.\n\n"
                                                                          "Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı."}));
        // The third POST is the first body once more. The new batch number travels only in the
        // edit that follows it, which is why the stored purchase is P-71 and no P-70 is left.
        QCOMPARE(postlar().size(), 3);
        QCOMPARE(postlar().at(2).toObject().value("govde").toObject(), ilk);
        QVERIFY(!alis_bul(QStringLiteral("P-71")).isEmpty());
        QVERIFY(alis_bul(QStringLiteral("P-70")).isEmpty());
        QCOMPARE(alislar().size(), 3);
        QVERIFY(yanitsiz_istekler::hepsi(yanitsiz_istekler::Tur::Alis, t.d.sirket).isEmpty());
    }

    // ---- Minimum sale prices and header costs ----

    void asgari_fiyatlar_data()
    {
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<QJsonArray>("satirlar");
        QTest::addColumn<QJsonObject>("bas");
        QTest::addColumn<QJsonArray>("fisler");
        QTest::addColumn<bool>("fis_hatasi");
        QTest::addColumn<QStringList>("beklenen");
        // Builds a weighed row; without the last argument the tax is "0", which the test takes as
        // "type nothing into the tax cell".
        auto kilo = [](const char* kart, const char* net, const char* fiyat, const char* vergi = "0") {
            return QJsonObject{{"kart", kart}, {"net", net}, {"fiyat", fiyat}, {"vergi", vergi}};
        };
        auto adet = [](const char* kart, int n, const char* fiyat) { return QJsonObject{{"kart", kart}, {"adet", n}, {"fiyat", fiyat}}; };
        // One voucher of 100 with 18 per cent tax, so 118 in total. The weights in the cases are
        // chosen to make the share come out even.
        const QJsonArray fis118{QJsonObject{{"fiyat", "100"}, {"vergi", "18"}}};
        // 10 × 1.20 = 12, with no costs to share out.
        QTest::newRow("yeni: fiyat 10, vergi 20 → 12") << true << QJsonArray{kilo("domates", "100", "10", "20")} << QJsonObject() << QJsonArray() << false
            << QStringList{"12"};
        // A row without a price has no minimum. A 0 would look like permission to sell for
        // nothing.
        QTest::newRow("yeni: fiyatsız satır boş kalır, 0 değil") << true << QJsonArray{kilo("domates", "100", "2"), QJsonObject{{"kart", "marul"}, {"adet", 5}}}
            << QJsonObject() << QJsonArray() << false << QStringList{"2", ""};
        // The cost of 150 is spread over 100 + 50 = 150 kg, 1 for each kilogram: 2 + 1 = 3 and 3 +
        // 1 = 4. It is shared by quantity, not by value.
        QTest::newRow("eski nakliye 150, 100 kg × 2 ve 50 kg × 3") << false << QJsonArray{kilo("domates", "100", "2"), kilo("salatalik", "50", "3")}
            << QJsonObject{{"nakliye_tutari", "150"}} << QJsonArray() << false << QStringList{"3", "4"};
        // The header discount is no cost, and it does not lower the minimum price either.
        QTest::newRow("yalnız eski indirim: pay 0") << false << QJsonArray{kilo("domates", "100", "2")} << QJsonObject{{"indirim_tutari", "50"}} << QJsonArray()
            << false << QStringList{"2"};
        // 118 ÷ 118 kg = 1, so the tax of the voucher is part of the cost.
        QTest::newRow("bağlı fiş 118 maliyete girer") << false << QJsonArray{kilo("domates", "118", "1")} << QJsonObject() << fis118 << false << QStringList{"2"};
        // Kilograms and pieces are added up as like units: 120 ÷ (100 + 20) = 1.
        QTest::newRow("100 kg ve 20 adet, havuz 120: birime 1") << false << QJsonArray{kilo("domates", "100", "2"), adet("marul", 20, "5")}
            << QJsonObject{{"nakliye_tutari", "120"}} << QJsonArray() << false << QStringList{"3", "6"};
        // 103 ÷ (100 + 3) = 1, which raises the service to 11 as well. This differs from the
        // totals strip, where a service's count is left out.
        QTest::newRow("hizmetin adedi miktara girer") << false << QJsonArray{kilo("domates", "100", "1"), adet("nakliye", 3, "10")}
            << QJsonObject{{"nakliye_tutari", "103"}} << QJsonArray() << false << QStringList{"2", "11"};
        // The vouchers cannot be fetched, so only the header cost remains: 150 ÷ 150 = 1 and 1 + 1
        // = 2. With the voucher the pool would be 268 and the price 2.79.
        QTest::newRow("fiş isteği düşerse eski tutarlar") << false << QJsonArray{kilo("domates", "150", "1")} << QJsonObject{{"nakliye_tutari", "150"}} << fis118
            << true << QStringList{"2"};
        // 10 + 20 + 30 + 40 = 100 over 100 kg gives 1. The 99 of discount stays out of the pool.
        QTest::newRow("dört eski masraf, indirim hariç") << false << QJsonArray{kilo("domates", "100", "1")}
            << QJsonObject{{"nakliye_tutari", "10"}, {"gumruk_tutari", "20"}, {"komisyon_tutari", "30"}, {"giris_bedeli", "40"}, {"indirim_tutari", "99"}}
            << QJsonArray() << false << QStringList{"2"};
        // 1 × 1.08 = 1.08 and 1 ÷ 3 = 0.333…, together 1.413…, shown as 1.41.
        QTest::newRow("vergi ve pay kuruşa yuvarlanır") << false << QJsonArray{kilo("domates", "3", "1", "8")} << QJsonObject{{"nakliye_tutari", "1"}}
            << QJsonArray() << false << QStringList{"1,41"};
        // The voucher is in lira and the purchase in euro, so 118 ÷ 2 = 59 is spread over 59 kg: 1
        // + 1 = 2.
        QTest::newRow("başka para biriminde fiş kurla bölünür") << false << QJsonArray{kilo("domates", "59", "1")}
            << QJsonObject{{"para_birimi", "EUR"}, {"kur_degeri", "2"}} << fis118 << false << QStringList{"2"};
        // Without a rate the lira amount cannot be converted. It is left out, and the price stays
        // 1 instead of taking 118 as euros.
        QTest::newRow("kursuz başka para birimi: fiş dışarıda") << false << QJsonArray{kilo("domates", "59", "1")} << QJsonObject{{"para_birimi", "EUR"}}
            << fis118 << false << QStringList{"1"};
    }

    void asgari_fiyatlar()
    {
        QFETCH(bool, yeni);
        QFETCH(QJsonArray, satirlar);
        QFETCH(QJsonObject, bas);
        QFETCH(QJsonArray, fisler);
        QFETCH(bool, fis_hatasi);
        QFETCH(QStringList, beklenen);
        if (!yeni)
            QVERIFY2(!alis_tohumla(QStringLiteral("M-1"), satirlar, bas, fisler).isEmpty(), qPrintable(s->son_hata()));
        // Set before the page opens so that it meets the request for the vouchers. The test ends
        // by checking that no box was shown, so this failure has to pass without one.
        if (fis_hatasi)
            s->ariza_ekle(QJsonObject{{"yol", "/masraf-fisleri"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}});
        sayfayi_ac();
        if (yeni) {
            yeni_alis();
            // The rows are typed with the strings that otherwise feed the seed, which write a
            // decimal point. Typed text may read a point as a thousands mark, so the cases for a
            // new purchase keep to whole numbers.
            for (int r = 0; r < satirlar.size(); ++r) {
                const QJsonObject o = satirlar.at(r).toObject();
                tus(Qt::Key_F2);
                QStringList a{"kart=" + o.value("kart").toString()};
                if (o.contains("net"))
                    a << "brut=" + o.value("net").toString();
                if (o.contains("adet"))
                    a << "adet=" + QString::number(o.value("adet").toInt());
                if (o.contains("fiyat"))
                    a << "fiyat=" + o.value("fiyat").toString();
                if (o.value("vergi").toString() != u"0" && o.contains("vergi"))
                    a << "vergi=" + o.value("vergi").toString();
                adimlar(r, a);
            }
        } else {
            ac(QStringLiteral("M-1"));
            // The vouchers of the purchase were asked for by its id.
            const QJsonArray sorgular = s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri"));
            // Exactly one request, also in the case where it fails: the page does not ask for the
            // vouchers again.
            QCOMPARE(sorgular.size(), 1);
            QCOMPARE(sorgular.at(0).toObject().value("sorgu").toObject().value("purchase_invoice_id").toString(), p()._duzenlenen_id);
        }
        QCOMPARE(asgari(), beklenen);
        // Still so after a change that leaves the quantities alone.
        alan_yaz(p().aciklama_alani, QStringLiteral("x"));
        QCOMPARE(asgari(), beklenen);
        QVERIFY(gorulen().isEmpty());
    }

    void eski_masraflar_korunur_ve_geri_gider()
    {
        // A purchase of 100 kg × 2 = 200 with two old header amounts, 150 for transport and 20 of
        // discount.
        const QString id = alis_tohumla(QStringLiteral("E-1"), {QJsonObject{{"kart", "domates"}, {"net", "100"}, {"fiyat", "2"}}},
                                        QJsonObject{{"nakliye_tutari", "150"}, {"indirim_tutari", "20"}});
        QVERIFY(!id.isEmpty());
        sayfayi_ac();
        ac(QStringLiteral("E-1"));
        QVERIFY(p().eski_masraf_notu->isVisible());
        QCOMPARE(p().eski_masraf_notu->text(),
                 QStringLiteral("Bu fatura, masrafların fatura başlığına yazıldığı eski usulle kaydedilmiş. Tutarlar korunuyor ve toplama dahil; "
                                "buradan değiştirilemiyor. Değiştirmek için satır olarak girin.\nNakliye: 150.00   İndirim: 20.00"));
        // The discount is in the totals, not in the costs: 150 over 100 kg.
        QCOMPARE(p().toplam_etiketi->text(), QStringLiteral("Brüt: 200 ₺    Net: 180 ₺"));
        // 2 + 150 ÷ 100 = 3.5. Taking the discount off the pool would have given 3.3.
        QCOMPARE(asgari(), QStringList{"3,5"});
        QVERIFY(!p().degisiklik_var());
        QVERIFY(p().ayrilabilir());   // no question
        QVERIFY(gorulen().isEmpty());

        ac(QStringLiteral("E-1"));
        const QString baslik = kaydet();
        // An existing purchase is saved with PUT to its own address, so the request is looked up
        // with the id the seed gave back.
        const QJsonArray put = s->istekler(QStringLiteral("PUT"), QStringLiteral("/alis-faturalari/") + id);
        QCOMPARE(put.size(), 1);
        const QJsonObject g = put.at(0).toObject().value("govde").toObject();
        // The kept amounts go back with the server's own spelling, "150.00", and those it did not
        // have go as "0". Leaving them out could lose costs the user sees on the page but cannot
        // edit there.
        QCOMPARE((QStringList{g.value("nakliye_tutari").toString(), g.value("gumruk_tutari").toString(), g.value("komisyon_tutari").toString(),
                              g.value("giris_bedeli").toString(), g.value("indirim_tutari").toString()}),
                 (QStringList{"150.00", "0", "0", "0", "20.00"}));
        QCOMPARE(g.value("kalemler").toArray().at(0).toObject().value("net_kilo").toString(), QStringLiteral("100"));
        if (!kimlikli_kayit_alinir_)
            QSKIP(ISTEK_KIMLIGI_GEREK);
        QCOMPARE(baslik, QStringLiteral("Kaydedildi"));
        QCOMPARE(gorulen().value(1), QStringLiteral("Fatura güncellendi. Seri no: 3"));
        const QJsonObject kayit = s->get(QStringLiteral("/alis-faturalari/") + id, t.d.jeton).nesne();
        QCOMPARE(kayit.value("nakliye_tutari").toString(), QStringLiteral("150.00"));
        QCOMPARE(kayit.value("net_tutar").toString(), QStringLiteral("180.00"));
        // Cleared: nothing kept, the note hidden.
        QVERIFY(p()._eski_tutarlar.isEmpty());
        QVERIFY(p().eski_masraf_notu->isHidden());
    }

    // Goods never go into an inactive warehouse: a new line does not offer it, while a
    // stored line that lies in one keeps it, alone in its own row.
    void pasif_depo_yeni_satirda_yok()
    {
        const QString id = alis_tohumla(QStringLiteral("K-7"), {QJsonObject{{"kart", "marul"}, {"adet", 3}, {"fiyat", "4"}, {"depo", "YAN"}}});
        QVERIFY(!id.isEmpty());
        // Made inactive after the purchase was stored in it and before the page reads its lists.
        // The other order would not give a line that lies in an inactive warehouse.
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/depolar/") + t.yan_depo, QJsonObject{{"aktif", false}}, t.d.jeton).durum, 200);
        sayfayi_ac();
        yeni_alis();
        tus(Qt::Key_F2);
        QComboBox* d = p()._depo_kutusu(0);
        QVERIFY(d);
        QCOMPARE(d->count(), 1);
        QCOMPARE(d->itemText(0), QStringLiteral("ANA"));
        // The new purchase with its one empty row is left first, so that the next step starts from
        // the list.
        p().turdan_ayril();
        ac(QStringLiteral("K-7"));
        QCOMPARE(p()._depo_kutusu(0)->currentText(), QStringLiteral("YAN"));
        QCOMPARE(p()._depo_kutusu(0)->currentData().toString(), t.yan_depo);
        QVERIFY(!p().degisiklik_var());
    }

    // ---- Loading a stored purchase ----

    void kayitli_alis_yuklenir()
    {
        // A supplier made inactive after its purchase; a rate 50 and a tax rate 8.5.
        const QJsonObject ref = s->tohum(QJsonObject{{"cariler", QJsonArray{QJsonObject{{"ref", "ESKI"}, {"company_id", t.d.sirket},
                                                                                         {"unvan", "Eski Tedarikçi"}, {"kart_tipi", "tedarikci"}}}}});
        // The supplier has to be active while the purchase is seeded and is switched off only
        // afterwards, which is the state an old purchase can be in.
        const QString eski = ref.value("ESKI").toString();
        QVERIFY(!eski.isEmpty());
        const QString id = alis_tohumla(QStringLiteral("K-1"),
                                        {QJsonObject{{"kart", "domates"}, {"net", "21.7"}, {"fiyat", "1.0850"}, {"vergi", "8.5"}},
                                         QJsonObject{{"kart", "marul"}, {"adet", 3}, {"fiyat", "4"}, {"depo", "YAN"}}},
                                        QJsonObject{{"cari", eski}, {"para_birimi", "EUR"}, {"kur_degeri", "50.000"}, {"satis_tipi", "komisyon"}});
        QVERIFY(!id.isEmpty());
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/cariler/") + eski, QJsonObject{{"aktif", false}}, t.d.jeton).durum, 200);
        sayfayi_ac();
        ac(QStringLiteral("K-1"));
        // The inactive supplier is offered for this purchase, so an edit keeps it.
        QVERIFY(p().cari_kutusu->secili_kayit());
        QCOMPARE(p().cari_kutusu->secili_kayit()->value("id").toString(), eski);
        QVERIFY(p().cari_kutusu->text().endsWith(QStringLiteral(" — Eski Tedarikçi")));
        // The server's "50.000" is fifty with three decimals. Read like typed text it would be
        // fifty thousand, so loaded values go through another reading than the keyboard's.
        QCOMPARE(p().kur_alani->text(), QStringLiteral("50"));
        QCOMPARE(p().para_birimi_alani->kod(), QStringLiteral("EUR"));
        QCOMPARE(p().satis_tipi_kutusu->currentData().toString(), QStringLiteral("komisyon"));
        QCOMPARE(hucre(0, BRUT), QStringLiteral("21,7"));
        // Trailing zeros go: "1.0850" is shown as 1,085.
        QCOMPARE(hucre(0, FIYAT), QStringLiteral("1,085"));
        QCOMPARE(hucre(0, VERGI), QStringLiteral("8,5"));
        // 21.7 × 1.085 = 23.5445, rounded to 23.54. The amount computed on the page agrees with
        // the stored one, so loading does not count as a change.
        QCOMPARE(hucre(0, TUTAR), QStringLiteral("23,54"));
        // A zero count and no discount leave their cells empty.
        QCOMPARE(hucre(0, ADET), QString());
        QCOMPARE(hucre(0, INDIRIM), QString());
        QCOMPARE(hucre(1, ADET), QStringLiteral("3"));
        QCOMPARE(p()._depo_kutusu(1)->currentText(), QStringLiteral("YAN"));
        QVERIFY(!p().degisiklik_var());
        // Saved unchanged: the values go back as they came.
        const QString baslik = kaydet();
        const QJsonObject g = s->istekler(QStringLiteral("PUT"), QStringLiteral("/alis-faturalari/") + id).at(0).toObject().value("govde").toObject();
        QCOMPARE(g.value("business_partner_id").toString(), eski);
        QCOMPARE(g.value("kur_degeri").toString(), QStringLiteral("50"));
        QCOMPARE(g.value("para_birimi").toString(), QStringLiteral("EUR"));
        const QJsonObject k0 = g.value("kalemler").toArray().at(0).toObject();
        // The line values are sent from what the cells hold, so the price goes as "1.085", the
        // same number without the zero it came with.
        QCOMPARE((QStringList{k0.value("brut_kilo").toString(), k0.value("fiyat").toString(), k0.value("vergi_orani").toString(), k0.value("tutar").toString()}),
                 (QStringList{"21.7", "1.085", "8.5", "23.54"}));
        QVERIFY(!baslik.isEmpty());
    }

    void acilamayan_alis_listede_kalir()
    {
        sayfayi_ac();
        p().liste_tablosu->selectRow(0);
        // The fault is tied to the address of this one purchase, so the list itself still loads.
        // The row chosen and the first record of _gorunen are the same purchase.
        s->ariza_ekle(QJsonObject{{"yol", "/alis-faturalari/" + p()._gorunen.at(0).value("id").toString()}, {"yontem", "GET"}, {"tur", "durum"},
                                  {"durum", 500}, {"detail", "Kayıt okunamadı."}});
        tamam();
        QTest::mouseClick(p().duzenle_butonu, Qt::LeftButton);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Hata", "Fatura açılamadı:\nKayıt okunamadı."}));
        // The editor comes to the front only once the purchase has been read; a failure must not
        // leave the user in an empty or half-filled form.
        QVERIFY(!p().duzenleyici_onde());
    }

    // ---- Quick cards ----

    void hizli_stok_karti()
    {
        sayfayi_ac();
        yeni_alis();
        tus(Qt::Key_F2);
        // Two finished rows stand above the one that asks for a card. They show that fetching the
        // card list again leaves the choices of other rows alone.
        adimlar(0, {"kart=domates", "brut=10", "fiyat=2"});
        tus(Qt::Key_F2);
        adimlar(1, {"kart=marul", "fiyat=3"});
        tus(Qt::Key_F2);
        QString baslik;
        QJsonObject gorulen_degerler;
        // The handler gets the dialog that opens and returns false for one it does not know, true
        // once it has dealt with it. It captures local variables by reference, so bekle() has to
        // see it used before the test ends.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            baslik = k->windowTitle();
            // Read before the test changes anything, so these are the values the page filled in:
            // the typed text as the name and goods as the type.
            gorulen_degerler = k->veriler();
            k->sec(QStringLiteral("olcum"), QStringLiteral("agirlik"), false);
            k->kaydet_dugmesi()->click();
            if (k->isVisible())
                k->reject();   // incomplete: the test sees nothing made
            return true;
        });
        AranabilirKutu* kutu = p()._stok_kutusu(2);
        kutu->setFocus();
        metin_yaz(kutu, QStringLiteral("Kivi"));
        QTest::keyClick(kutu, Qt::Key_Return);
        bekle();
        QCOMPARE(baslik, QStringLiteral("Bulunamadı — yeni kalem kartı"));
        QCOMPARE(gorulen_degerler.value("ad").toString(), QStringLiteral("Kivi"));
        QCOMPARE(gorulen_degerler.value("stok_tipi").toString(), QStringLiteral("urun"));
        const QJsonArray l = s->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/stok-kartlari"));
        QCOMPARE(l.size(), 1);
        const QJsonObject g = l.at(0).toObject().value("govde").toObject();
        QCOMPARE(g.value("ad").toString(), QStringLiteral("Kivi"));
        QCOMPARE(g.value("tenant_id").toString(), t.d.tenant);
        QCOMPARE(g.value("company_id").toString(), t.d.sirket);
        // The asking row takes the new card; the others keep theirs.
        QVERIFY(p()._secili_kart(2));
        QVERIFY(p()._stok_kutusu(2)->text().endsWith(QStringLiteral(" — Kivi")));
        QCOMPARE(p()._secili_kart(0)->value("id").toString(), t.domates());
        QCOMPARE(p()._secili_kart(1)->value("id").toString(), t.marul());
        QCOMPARE(hucre(0, TUTAR), QStringLiteral("20"));
        // The card is chosen, so the focus moves on to the next field of the same row as it would
        // after an ordinary choice.
        QCOMPARE(p().focusWidget(), static_cast<QWidget*>(p()._depo_kutusu(2)));
        // Five cards of the history and the new one. The page's own list has to hold it as well,
        // so that rows added later offer it.
        QCOMPARE(p()._stok_kartlari.size(), 6);
    }

    void hizli_stok_karti_hatalari()
    {
        sayfayi_ac();
        yeni_alis();
        tus(Qt::Key_F2);
        // Refused: "Eklenemedi" with the server's words; nothing chosen.
        s->ariza_ekle(QJsonObject{{"yol", "/tanimlar/stok-kartlari"}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", 409}, {"detail", "Bu kalem zaten var."}});
        // A function, because the test needs the same answer twice, and an answer queued once
        // serves one dialog.
        auto kaydeden = [] {
            DiyalogCevaplayici::ozel([](QDialog* d) {
                auto* k = qobject_cast<CardDialog*>(d);
                if (!k)
                    return false;
                k->sec(QStringLiteral("olcum"), QStringLiteral("adet"), false);
                k->kaydet_dugmesi()->click();
                if (k->isVisible())
                    k->reject();
                return true;
            });
        };
        // The answers are queued in the order the windows come: first the card, then the box that
        // reports the refusal.
        kaydeden();
        tamam();
        AranabilirKutu* kutu = p()._stok_kutusu(0);
        kutu->setFocus();
        metin_yaz(kutu, QStringLiteral("Kivi"));
        QTest::keyClick(kutu, Qt::Key_Return);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Eklenemedi", "Bu kalem zaten var."}));
        QVERIFY(!p()._secili_kart(0));

        // Made, but the cards cannot be fetched again: the error log has it; nothing chosen.
        s->arizalari_temizle();
        s->ariza_ekle(QJsonObject{{"yol", "/tanimlar/stok-kartlari"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}});
        // The error log may already hold entries from earlier tests, so the check is for one more
        // than before and not for a fixed number.
        const int kayit_sayisi = int(hata_kaydi::kayitlar().size());
        DiyalogCevaplayici::temizle();
        kaydeden();
        kutu->setFocus();
        kutu->selectAll();
        metin_yaz(kutu, QStringLiteral("Ayva"));
        QTest::keyClick(kutu, Qt::Key_Return);
        bekle();
        QCOMPARE(int(hata_kaydi::kayitlar().size()), kayit_sayisi + 1);
        QCOMPARE(hata_kaydi::kayitlar().first().value("tur").toString(), hata_kaydi::ISTISNA);
        QVERIFY(!p()._secili_kart(0));
        // The failed fetch must not empty the list in hand. The five old cards stay usable, and
        // the new one is missing until the next successful fetch.
        QCOMPARE(p()._stok_kartlari.size(), 5);
    }

    void hizli_cari_karti()
    {
        sayfayi_ac();
        yeni_alis();
        QJsonObject gorulen_degerler;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            gorulen_degerler = k->veriler();
            k->kaydet_dugmesi()->click();
            return true;
        });
        QTest::mouseClick(p().cari_kutusu, Qt::LeftButton);
        metin_yaz(p().cari_kutusu, QStringLiteral("Yeni Bahçe"));
        QTest::keyClick(p().cari_kutusu, Qt::Key_Return);
        bekle();
        QCOMPARE(gorulen_degerler.value("unvan").toString(), QStringLiteral("Yeni Bahçe"));
        // Opened from a purchase, the card starts as a supplier, and the check on the request
        // below shows that this also reaches the server.
        QCOMPARE(gorulen_degerler.value("kart_tipi").toString(), QStringLiteral("tedarikci"));
        const QJsonObject g = s->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler")).at(0).toObject().value("govde").toObject();
        QCOMPARE(g.value("kart_tipi").toString(), QStringLiteral("tedarikci"));
        QCOMPARE(g.value("company_id").toString(), t.d.sirket);
        QVERIFY(p().cari_kutusu->secili_kayit());
        QVERIFY(p().cari_kutusu->text().endsWith(QStringLiteral(" — Yeni Bahçe")));
        // Taking the new card is a choice like any other, so its balance is asked for: 0 for a
        // partner without entries.
        QCOMPARE(p().bakiye_alani->text(), QStringLiteral("0 TRY"));
    }

    // A quick card of the editor whose reply was lost (or answered with no refusal): told
    // that the card may have been opened, naming it; the card comes back with what was typed
    // and its save goes under the same request id, so the server holds one card and the row
    // or the partner box takes it.
    void hizli_kart_yanitsiz_data()
    {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QJsonObject>("kural");
        QTest::addColumn<QStringList>("metinler");
        const QJsonObject kayip{{"tur", "isle_sonra_sustur"}, {"kapat", true}};
        // The closing words shared by the three cases. They hold for an unchanged and for a
        // changed card, because a repeat under the same id does not make a second one.
        const QString devam = QStringLiteral("Bilgileriniz formda duruyor. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: sunucu ikinci bir kart açmaz; kart açıldıysa son kaydettikleriniz o karta yazılır.");
        QTest::newRow("cari, yanıt kayboldu")
            << "cari" << kayip
            << QStringList{"Cari bulunamadı — yeni cari kartı", "Cari kartı “Yeni Bahçe” açılmış olabilir.\n\nSunucudan yanıt gelmedi.\n\n" + devam};
        QTest::newRow("kalem, yanıt kayboldu")
            << "stok" << kayip
            << QStringList{"Bulunamadı — yeni kalem kartı", "Kalem kartı “Kivi” açılmış olabilir.\n\nSunucudan yanıt gelmedi.\n\n" + devam};
        // A reply did come, but a 502 says nothing about whether the server acted on the request.
        // It is therefore treated like silence, with the reply's text shown, and not like a
        // refusal.
        QTest::newRow("kalem, 502")
            << "stok" << QJsonObject{{"tur", "durum"}, {"durum", 502}, {"detail", "Ağ geçidi yanıt vermedi."}}
            << QStringList{"Bulunamadı — yeni kalem kartı",
                           "Kalem kartı “Kivi” açılmış olabilir.\n\nSunucunun yanıtı: Ağ geçidi yanıt vermedi.\n\n" + devam};
    }

    void hizli_kart_yanitsiz()
    {
        QFETCH(QString, kart);
        QFETCH(QJsonObject, kural);
        QFETCH(QStringList, metinler);
        const bool cari = kart == u"cari";
        const QString yol = cari ? QStringLiteral("/tanimlar/cariler") : QStringLiteral("/tanimlar/stok-kartlari");
        const QString ad = cari ? QStringLiteral("Yeni Bahçe") : QStringLiteral("Kivi");
        sayfayi_ac();
        yeni_alis();
        if (!cari)
            tus(Qt::Key_F2);
        // The data row gives only the kind of fault; address and method are added to this run's
        // copy, since they follow from which card is being made.
        kural.insert("yol", yol);
        kural.insert("yontem", "POST");
        s->ariza_ekle(kural);
        s->istekleri_temizle();
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            // Only the stock card has this field. Asking for it first lets one handler fill both
            // kinds of card.
            if (k->alan(QStringLiteral("olcum")))
                k->sec(QStringLiteral("olcum"), QStringLiteral("agirlik"), false);
            k->kaydet_dugmesi()->click();
            return true;
        });
        tamam();
        QJsonObject geri_gelen;
        // The second opening of the card. It notes what the form holds and saves at once without
        // typing, so a form that came back empty would be noticed in `geri_gelen`.
        DiyalogCevaplayici::ozel([&geri_gelen](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            geri_gelen = k->veriler();
            k->kaydet_dugmesi()->click();
            return true;
        });
        AranabilirKutu* kutu = cari ? p().cari_kutusu : p()._stok_kutusu(0);
        if (cari)
            QTest::mouseClick(kutu, Qt::LeftButton);
        else
            kutu->setFocus();
        metin_yaz(kutu, ad);
        QTest::keyClick(kutu, Qt::Key_Return);
        bekle();
        QCOMPARE(gorulen(), metinler);
        QCOMPARE(geri_gelen.value(cari ? "unvan" : "ad").toString(), ad);
        const QJsonArray l = s->istekler(QStringLiteral("POST"), yol);
        QCOMPARE(l.size(), 2);
        // The id must be present, not merely equal: two missing ids would compare as the same.
        const QJsonValue ilk = l.at(0).toObject().value("govde").toObject().value("istek_kimligi");
        QVERIFY(!ilk.toString().isEmpty());
        QCOMPARE(l.at(1).toObject().value("govde").toObject().value("istek_kimligi"), ilk);
        // Counted on the server by name, because the page could show one card while two are
        // stored.
        int ayni = 0;
        for (const QJsonValue& v : s->get(sunucu_testi::sorgulu(yol, t.d.sirket), t.d.jeton).dizi())
            ayni += v.toObject().value(cari ? "unvan" : "ad").toString() == ad;
        QCOMPARE(ayni, 1);
        if (cari)
            QVERIFY(p().cari_kutusu->text().endsWith(QStringLiteral(" — Yeni Bahçe")));
        else
            QVERIFY(p()._stok_kutusu(0)->text().endsWith(QStringLiteral(" — Kivi")));
    }

    // ---- The list ----

    void liste_kapanan_partiler()
    {
        QVERIFY2(kapanan_parti_tohumla(), qPrintable(s->son_hata()));
        sayfayi_ac();
        auto parti_nolari = [this] {
            QStringList l;
            for (int r = 0; r < p().liste_tablosu->model()->rowCount(); ++r)
                l << test_destek::hucre(p().liste_tablosu, r, 2)->text();
            return l;
        };
        // Counts the list's fetches so far. The tests compare differences, so it does not matter
        // how often the page asked while it opened.
        auto getirme = [this] { return int(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size()); };
        // The closed batch is hidden at first and the count under the list leaves it out too.
        // Later purchases stand on top: once shown, P-9 of 5 March comes above P-2 of 3 March.
        QCOMPARE(parti_nolari(), (QStringList{"P-2", "P-1"}));
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 2"));
        QVERIFY(!p().kapanan_kutusu->isChecked());
        const int once = getirme();
        // Clicked near the left edge, on the box itself. The widget can be wider than its text,
        // and a click in the middle may then fall beside the part that reacts.
        QTest::mouseClick(p().kapanan_kutusu, Qt::LeftButton, {}, QPoint(8, p().kapanan_kutusu->height() / 2));
        QVERIFY(p().kapanan_kutusu->isChecked());
        QCOMPARE(getirme(), once + 1);
        QCOMPARE(parti_nolari(), (QStringList{"P-9", "P-2", "P-1"}));
        // The closed batch is faded, its background untouched; the others as they are.
        for (int c = 0; c < p().liste_tablosu->model()->columnCount(); ++c) {
            QCOMPARE(test_destek::hucre(p().liste_tablosu, 0, c)->foreground().color(), PurchasePage::KAPANAN_RENGI);
            // No background at all, so the table's own striping and selection show through. Rows
            // that are not closed must have no colour of their own either, or they would not
            // follow the theme.
            QVERIFY(!test_destek::hucre(p().liste_tablosu, 0, c)->data(Qt::BackgroundRole).isValid());
            QVERIFY(!test_destek::hucre(p().liste_tablosu, 1, c)->data(Qt::ForegroundRole).isValid());
        }
        QTest::mouseClick(p().kapanan_kutusu, Qt::LeftButton, {}, QPoint(8, p().kapanan_kutusu->height() / 2));
        QCOMPARE(getirme(), once + 2);
        QCOMPARE(parti_nolari(), (QStringList{"P-2", "P-1"}));
        QVERIFY(!test_destek::hucre(p().liste_tablosu, 0, 0)->data(Qt::ForegroundRole).isValid());
    }

    void liste_sutunlari_ve_donem()
    {
        alis_tohumla(QStringLiteral("D-1"), {QJsonObject{{"kart", "domates"}, {"net", "100"}, {"fiyat", "2"}}},
                     QJsonObject{{"para_birimi", "EUR"}, {"kur_degeri", "35.5"}, {"arac_plaka", "07 X 1"}, {"aciklama", "Döviz"}});
        sayfayi_ac();
        QCOMPARE(p().liste_tablosu->model()->columnCount(), 10);
        QStringList basliklar;
        for (int c = 0; c < 10; ++c)
            basliklar << p().liste_tablosu->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(basliklar, (QStringList{"İlgili", "Fiş no", "Parti no", "Tarih", "Vade", "Satış tipi", "Plaka", "Açıklama", "Fatura tutarı", "Kur"}));
        auto satir = [this](const QString& parti) {
            QStringList l;
            const int r = liste_satiri(parti);
            for (int c = 0; c < 10; ++c)
                l << test_destek::hucre(p().liste_tablosu, r, c)->text();
            return l;
        };
        // The amount column is in lira, 200 × 35.5 = 7100, and the last column tells how it came
        // about. For a purchase in TRY, like the next one, that column is empty.
        QCOMPARE(satir("D-1"), (QStringList{"Yılmaz Tarım Ürünleri", "", "D-1", BUGUN, "", "Sermaye", "07 X 1", "Döviz", "7.100 TRY", "200 EUR × 35,5"}));
        QCOMPARE(satir("P-2"), (QStringList{"Kaya Gıda Ltd.", "", "P-2", "2026-03-03", "", "Komisyon", "", "", "10.400 TRY", ""}));
        // The working period goes with the request; without one every period's purchases come.
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).last().toObject().value("sorgu").toObject().value("period_id").toString(),
                 t.d.donem);
        api_->aktif_donem_id = QString();
        p().listeyi_yenile();
        // The key has to be missing from the query altogether; an empty period could be taken as a
        // filter of its own.
        QVERIFY(!s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).last().toObject().value("sorgu").toObject().contains("period_id"));
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 3"));
        // Without a company: no rows and no request.
        const int once = int(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size());
        api_->aktif_sirket = std::optional<QJsonObject>();
        p().listeyi_yenile();
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 0);
        // The rows shown before must go even though nothing is fetched, or the list would still
        // show purchases of the company that was just left.
        QCOMPARE(int(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size()), once);
    }

    void parti_detayi_f11()
    {
        sayfayi_ac();
        QCOMPARE(p().parti_detay_butonu->text(), QStringLiteral("  F11  Parti detayı"));
        // No row chosen.
        tamam();
        QTest::keyClick(p().liste_tablosu, Qt::Key_F11);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Uyarı", "Listeden bir alış fişi seçin."}));
        // A row: the batch window of its purchase, modal over the page; the list is not fetched.
        p().liste_tablosu->selectRow(liste_satiri(QStringLiteral("P-1")));
        QString fatura;
        QWidget* ebeveyn = nullptr;
        DiyalogCevaplayici::temizle();
        // Closes the window at once and keeps what it was opened with. A window of another type is
        // not accepted, so the wait below would then time out.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* w = qobject_cast<PartiDetayPenceresi*>(d);
            if (!w)
                return false;
            fatura = w->fatura_id;
            ebeveyn = w->parentWidget();
            w->reject();
            return true;
        });
        const int getirme = int(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size());
        QTest::mouseClick(p().parti_detay_butonu, Qt::LeftButton);
        bekle();
        QCOMPARE(fatura, t.id("A1"));
        QCOMPARE(ebeveyn, static_cast<QWidget*>(sayfa_.get()));
        // Looking at a batch changes nothing, so the list has no reason to be fetched again after
        // the window closes.
        QCOMPARE(int(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size()), getirme);
        // While the editor shows, F11 does nothing.
        yeni_alis();
        DiyalogCevaplayici::temizle();
        tus(Qt::Key_F11);
        // Gives a reaction that comes a moment later the time to show itself before its absence is
        // checked.
        QTest::qWait(50);
        QVERIFY(gorulen().isEmpty());
    }

    void silme()
    {
        sayfayi_ac();
        p().liste_tablosu->selectRow(liste_satiri(QStringLiteral("P-1")));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        QTest::mouseClick(p().sil_butonu, Qt::LeftButton);
        bekle();
        // The question names the batch and says that the lines go too; only the Yes queued above
        // lets the request out.
        QCOMPARE(gorulen().value(1), QStringLiteral("P-1 numaralı alış faturası kalemleriyle birlikte silinecek.\n\nBu işlem geri alınamaz. Devam edilsin mi?"));
        const QJsonArray l = s->istekler(QStringLiteral("DELETE"), QStringLiteral("/alis-faturalari/") + t.id("A1"));
        QCOMPARE(l.size(), 1);
        // The user's id goes in the query, as the request names who deletes.
        QCOMPARE(l.at(0).toObject().value("sorgu").toObject().value("kullanici_id").toString(), t.d.yonetici);
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 1"));
    }

    // ---- Leaving ----

    void ayrilma_sorusu()
    {
        sayfayi_ac();
        // A new purchase with a supplier and a batch number only counts as unchanged.
        yeni_alis();
        baslik_doldur();
        QVERIFY(!p().degisiklik_var());
        alan_yaz(p().fis_no_alani, QStringLiteral("F-1"));
        QVERIFY(p().degisiklik_var());
        // Leaves without a question although the entry was changed; ayrilabilir() below is the way
        // that asks.
        p().turdan_ayril();
        QVERIFY(!p().duzenleyici_onde());

        // An edited purchase: Cancel keeps every field, Discard clears and fetches the list.
        ac(QStringLiteral("P-1"));
        yaz(0, FIYAT, QStringLiteral("11"));
        QVERIFY(p().degisiklik_var());
        // Taken after the price was changed, so the comparison after Cancel proves that the change
        // itself is still there.
        const QString ozet = p()._ozet_al();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Cancel);
        QVERIFY(!p().ayrilabilir());
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Kaydedilmedi", "Kaydedilmemiş bilgiler var. Kaydedilsin mi?"}));
        QVERIFY(p().duzenleyici_onde());
        QCOMPARE(p()._ozet_al(), ozet);
        const int getirme = int(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Discard);
        QVERIFY(p().ayrilabilir());
        bekle();
        QVERIFY(!p().duzenleyici_onde());
        QCOMPARE(p().tablo->rowCount(), 0);
        // One fetch for coming back to the list. The price typed is given up, so no PUT may have
        // gone out.
        QCOMPARE(int(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size()), getirme + 1);
        QVERIFY(s->istekler(QStringLiteral("PUT"), QStringLiteral("/alis-faturalari/") + t.id("A1")).isEmpty());
    }

    // ---- Pictures ----

    void ekran_goruntuleri()
    {
        alis_tohumla(QStringLiteral("G-1"), {QJsonObject{{"kart", "domates"}, {"net", "1200"}, {"fiyat", "8.5"}, {"vergi", "1"}},
                                             QJsonObject{{"kart", "marul"}, {"adet", 300}, {"fiyat", "4"}, {"depo", "YAN"}},
                                             QJsonObject{{"kart", "nakliye"}, {"adet", 1}, {"fiyat", "1500"}, {"vergi", "20"}}},
                     QJsonObject{{"fis_no", "YT-4521"}, {"arac_plaka", "07 ABC 123"}, {"nakliye_tutari", "250"}},
                     {QJsonObject{{"fiyat", "600"}, {"vergi", "20"}}});
        // The picture shall show a faded row too, so the closed batch is seeded here and the box
        // for closed batches is ticked below.
        QVERIFY(kapanan_parti_tohumla());
        sayfayi_ac();
        p().kapanan_kutusu->setChecked(true);
        QTest::qWait(50);
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/alis_listesi.png")));
        ac(QStringLiteral("G-1"));
        QTest::qWait(50);
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/alis_duzenleyici.png")));
        // 250 + 720 over 1 200 kg + 300 pieces + 1 = 0,6462...; 8,5 × 1,01 = 8,585.
        QCOMPARE(asgari(), (QStringList{"9,23", "4,65", "1.800,65"}));
        p().turdan_ayril();
        yeni_alis();
        baslik_doldur(QStringLiteral("P-80"));
        tus(Qt::Key_F2);
        adimlar(0, {"kart=domates", "brut=1.250", "fire=50,5", "fiyat=2", "vergi=1"});
        tus(Qt::Key_F2);
        adimlar(1, {"kart=marul", "adet=12", "fiyat=4"});
        QTest::qWait(50);
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/alis_duzenleyici_yeni.png")));
    }

    // Last: the language of the program changes.
    void ekran_goruntuleri_sagdan_sola()
    {
        // Only the texts these two views need. A marker such as {d1} has to stand in the
        // translation as well, since the number or the noun is put in its place. Keys with leading
        // blanks must match the button texts exactly.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"}, {"  Yeni ekle", "  إضافة"}, {"  Düzenle", "  تعديل"}, {"  Sil", "  حذف"}, {"  Yazdır", "  طباعة"},
            {"  F11  Parti detayı", "  F11  تفاصيل الدفعة"}, {"Kapanan partileri göster", "إظهار الدفعات المغلقة"},
            {"Ara:", "بحث:"}, {"İlgili", "الطرف"}, {"Fiş no", "رقم الإيصال"}, {"Parti no", "رقم الدفعة"}, {"Tarih", "التاريخ"},
            {"Vade", "الاستحقاق"}, {"Satış tipi", "نوع البيع"}, {"Plaka", "اللوحة"}, {"Açıklama", "الوصف"}, {"Fatura tutarı", "المبلغ"},
            {"Kur", "السعر"}, {"Sermaye", "رأس مال"}, {"Komisyon", "عمولة"}, {"Toplam fatura: {d1}", "عدد الفواتير: {d1}"},
            {"Fatura bilgileri", "بيانات الفاتورة"}, {"İlgili:", "الطرف:"}, {"Parti no:", "رقم الدفعة:"}, {"Tarih:", "التاريخ:"},
            {"Ürün", "الصنف"}, {"Asgari satış", "أدنى سعر"}, {"Depo", "المستودع"}, {"Palet", "منصة"}, {"Adet", "العدد"},
            {"Brüt kg", "الوزن القائم"}, {"Net kg", "الوزن الصافي"}, {"Fiyat", "السعر"}, {"Tutar", "المبلغ"}, {"F9  Kaydet", "F9  حفظ"},
            {"Yeni {d1}", "{d1} جديدة"}, {"alış faturası", "فاتورة شراء"}}));
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        alis_tohumla(QStringLiteral("G-1"), {QJsonObject{{"kart", "domates"}, {"net", "1200"}, {"fiyat", "8.5"}, {"vergi", "1"}}},
                     QJsonObject{{"nakliye_tutari", "250"}});
        sayfayi_ac();
        // The shown text can carry invisible marks for the writing direction, so it is compared
        // after sade() has taken them out.
        QCOMPARE(yazi_yonu::sade(p().liste_bilgi->text()), QStringLiteral("عدد الفواتير: 3"));
        // Positions are mapped to the page because the two buttons need not share a parent. Right
        // to left, the first button stands furthest right.
        QVERIFY(p().yeni_butonu->mapTo(sayfa_.get(), QPoint()).x() > p().sil_butonu->mapTo(sayfa_.get(), QPoint()).x());
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/alis_listesi_sagdan_sola.png")));
        ac(QStringLiteral("G-1"));
        QTest::qWait(50);
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/alis_duzenleyici_sagdan_sola.png")));
        // 8.5 × 1.01 = 8.585 plus 250 ÷ 1200 = 0.208… makes 8.793…, shown as 8,79. Numbers keep
        // their form in this language.
        QCOMPARE(asgari(), QStringList{"8,79"});
        p().turdan_ayril();
        yeni_alis();
        QCOMPARE(yazi_yonu::sade(p().duzenleyici_basligi->text()), QStringLiteral("فاتورة شراء جديدة"));
        // Set back for the cleanup that follows. A check that fails earlier would skip this line,
        // one more reason for the test to stand last.
        test_destek::dile_gec(QStringLiteral("tr"));
    }
};

TARVELO_TEST_MAIN(AlisSayfasiTesti)
#include "tst_alis_sayfasi.moc"
