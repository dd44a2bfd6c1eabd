// The expense voucher window and the expense buttons of the invoice pages, against the
// stand-in server with the trade history plus the purchase of batch "PRT-2026-14" from
// Yılmaz and the carrier "Hızlı Nakliyat":
//   - the save checks in their order, shown in the status line and sending nothing;
//   - line maths (each line and its tax rounded before they are added), the cleared count,
//     rates with decimals, the body of each payment way, the date's four-digit year;
//   - the link group of a free voucher: document labels, a kind change clearing the link,
//     a document whose partner was chosen, a link box emptied after a choice;
//   - the linked document's partner never offered; an edit keeps its currency and its link;
//   - leaving with typed input (Escape, Vazgeç, the close button) asks first;
//   - a lost reply repeated without a second voucher, a user without the right;
//   - F8 and the buttons on the purchase and sales lists and editors;
//   - pictures of the window, linked and free, left to right and right to left.

#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "bicim.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "olcek.h"
#include "saat.h"
#include "sayfa_testi.h"
#include "sayfalar/ticaret/masraf_fisi_penceresi.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/ticaret/satis_kalemi.h"
#include "sayi_alani.h"
#include "search_box.h"
#include "tema.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"
#include "widgets.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using test_destek::DiyalogCevaplayici;
using P = MasrafFisiPenceresi;

namespace {

// The fixed 4 that opens the third group is the UUID version and [89ab] at the start of the fourth
// is its variant, so a random UUID passes and one of another version does not. The pattern accepts
// lower case without braces, which is therefore the form a request id has to be sent in.
const QRegularExpression UUID4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

// Sends the text one key press at a time, so completers, validators and textEdited handlers run as
// they do for a user; a setText() would skip them. The text goes to the given widget and is added
// at its cursor, so a caller that wants to replace the old text must select it first.
void metin_yaz(QWidget* w, const QString& metin)
{
    for (const QChar c : metin) {
        // keyClick() with a char maps ASCII to key codes. Turkish letters such as ı or ş lie
        // outside that range, so they go as an unknown key that carries the letter as its text,
        // which is what a line edit inserts.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Reads the labels from the box's records, not from its open drop-down, so a test can check what
// is offered without opening the list. A partner that was left out shows up as a missing label.
QStringList etiketler(const AranabilirKutu* kutu)
{
    QStringList l;
    for (const QJsonObject& k : kutu->kayitlar())
        l << k.value(QStringLiteral("etiket")).toString();
    return l;
}

// The box layout that holds the widget.
QBoxLayout* yerlesim(QWidget* w)
{
    // Climbs from the widget's parent upwards and, at each level, looks through the nested layouts
    // too. indexOf() finds direct items only, so the layout returned is the one in which the
    // neighbours' positions can be compared. A widget that sits in no box layout gives a null
    // pointer, which the callers check before using it.
    for (QWidget* u = w->parentWidget(); u; u = u->parentWidget())
        for (QBoxLayout* l : u->findChildren<QBoxLayout*>())
            if (l->indexOf(w) >= 0)
                return l;
    return nullptr;
}

} // namespace

// Fixture for the voucher window and the invoice pages that open it. init() gives each test fresh
// history and a new login, ac() opens the window, and helpers such as satir(), odeme() and
// kutuda_sec() work it as a user would. The test then compares the window's labels with the
// request log and with what the server stored. Modal dialogs block the caller, so their answers
// are queued before the action that raises them. QObject has to stay the first base, because moc
// requires it.
class MasrafFisiTesti : public QObject, public ticaret_testi::TicaretDuzeni
{
    Q_OBJECT

    std::unique_ptr<ApiClient> api_;
    // Built on *api_ and declared after it, so the window is destroyed before the client it uses.
    // Keep this order, and close the window before api_ is replaced, as cleanup() does.
    std::unique_ptr<P> p_;
    QString prt_;        // the purchase of batch PRT-2026-14
    QString nakliyeci_;  // Hızlı Nakliyat

    // ---- Server side ----
    QJsonArray postlar() { return s->istekler(QStringLiteral("POST"), QStringLiteral("/masraf-fisleri")); }
    // The body of the latest voucher POST, or an empty object when none was sent. On an empty
    // object value() gives undefined, and isNull() is false for that, so a check for an explicit
    // null cannot pass merely because nothing was sent.
    QJsonObject son_post()
    {
        const QJsonArray l = postlar();
        return l.isEmpty() ? QJsonObject() : l.last().toObject().value(QStringLiteral("govde")).toObject();
    }
    // The vouchers as the server stores them, read with the fixture's own token and not through
    // the window's client. A mistake in the client therefore cannot hide itself here, and the
    // result does not depend on the rights of the user being tested.
    QJsonArray fisler() { return s->get(ticaret_testi::sorgulu(QStringLiteral("/masraf-fisleri"), t.d.sirket), t.d.jeton).dizi(); }
    QJsonArray kasa_hareketleri()
    {
        return s->get(ticaret_testi::sorgulu(QStringLiteral("/kasa/hareketler"), t.d.sirket), t.d.jeton).dizi();
    }
    // Counts the till movements whose source is an expense voucher. The trade history already
    // holds one, so a test that saves one cash voucher expects 2; a voucher stored twice by a
    // repeated request would give 3.
    int masraf_hareketi_sayisi()
    {
        int n = 0;
        for (const QJsonValue& v : kasa_hareketleri())
            n += v.toObject().value(QStringLiteral("kaynak_turu")).toString() == u"masraf_fisi" ? 1 : 0;
        return n;
    }

    // Logs in and sets the active company and period by hand, since no main window does it here.
    // The window reads both from the client, so this has to be finished before ac() or a page is
    // built.
    std::unique_ptr<ApiClient> giris(const QString& kullanici = QStringLiteral("yonetici"), const QString& parola = ticaret_testi::DEMO_PAROLA)
    {
        auto api = std::make_unique<ApiClient>(s->adres());
        const QJsonObject k = api->giris(kullanici, parola);
        QJsonObject sirket = k.value(QStringLiteral("sirketler")).toArray().first().toObject();
        // A login reply without companies gives an empty object here, as first() on an empty array
        // is undefined. The company is then read from the definitions with the fixture's token, so
        // a user with few rights still works in the same company.
        if (sirket.isEmpty())
            sirket = s->get(QStringLiteral("/tanimlar/sirketler"), t.d.jeton).dizi().first().toObject();
        api->aktif_sirket = std::optional<QJsonObject>(sirket);
        api->aktif_donem_id = t.d.donem;
        api->aktif_donem_adi = QStringLiteral("2026");
        return api;
    }

    // ---- The window ----
    void ac(const std::optional<QString>& alis = std::nullopt, const std::optional<QString>& satis = std::nullopt,
            const std::optional<QString>& cari = std::nullopt, const QString& metin = {}, const std::optional<QJsonObject>& fis = std::nullopt)
    {
        // An earlier window is replaced by the new one. The constructor already asks the server
        // for its lists, so faults, queued box answers and changes to api_ that concern opening
        // must be in place before ac() is called. show() is used and not exec(), so the test keeps
        // control and can click and type.
        p_ = std::make_unique<P>(*api_, alis, satis, cari, metin, fis);
        p_->show();
        QVERIFY(QTest::qWaitForWindowExposed(p_.get()));
    }
    P& p() { return *p_; }

    // Types into a cell through its editor, as the user does, and confirms with Enter.
    void yaz(int satir, int sutun, const QString& metin)
    {
        // Adds rows through the window's own button until the wanted one exists. yaz(1, ...) on a
        // new window therefore leaves row 0 as it was, blank but for its preset count, and a test
        // can use that to get a blank row above a filled one.
        while (p().tablo->rowCount() <= satir)
            p().satir_ekle_butonu->click();
        p().tablo->setFocus();
        p().tablo->setCurrentCell(satir, sutun);
        p().tablo->editItem(p().tablo->item(satir, sutun));
        // The view makes its editor as a child of the viewport, and an editor closed a moment ago
        // can still be there until its deferred deletion runs. Visibility tells the open one from
        // such leftovers.
        QLineEdit* alan = nullptr;
        for (QLineEdit* e : p().tablo->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                alan = e;
        QVERIFY2(alan, "no cell editor");
        // Count and price must open the number editor, while name and rate must open a plain line
        // edit. This check runs on each typed cell, so a delegate set on the wrong column fails at
        // once, whatever the test is about.
        QCOMPARE(bool(qobject_cast<SayiSatiri*>(alan)), sutun == P::ADET || sutun == P::FIYAT);
        alan->setFocus();
        // Selecting the old content makes the typed text replace it; otherwise typing 2 over the
        // preset count 1 could give 12. With an empty text nothing is typed, so Backspace removes
        // the selection and leaves the cell empty.
        alan->selectAll();
        if (metin.isEmpty())
            QTest::keyClick(alan, Qt::Key_Backspace);
        else
            metin_yaz(alan, metin);
        // Enter commits the text and closes the editor, which the view deletes later. The QPointer
        // turns null on deletion, so the wait below ends when the editor is either gone or hidden
        // and does not touch a deleted object.
        const QPointer<QLineEdit> acik(alan);
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_VERIFY(!acik || !acik->isVisible());
    }
    // Fills a row cell by cell. A null string leaves its cell untouched, while an empty but
    // non-null string clears it: {} for the count keeps the preset 1, and "" erases it. Tests on
    // blank counts depend on this difference.
    void satir(int r, const QString& ad, const QString& adet, const QString& fiyat, const QString& oran)
    {
        if (!ad.isNull())
            yaz(r, P::AD, ad);
        if (!adet.isNull())
            yaz(r, P::ADET, adet);
        if (!fiyat.isNull())
            yaz(r, P::FIYAT, fiyat);
        if (!oran.isNull())
            yaz(r, P::ORAN, oran);
    }
    QString hucre(int r, int c) const { return p_->tablo->item(r, c)->text(); }

    // Chooses the payment way by its stored code, not by its translated label or position. The
    // index change runs the window's own handler, which enables the till and partner boxes, but
    // choosing the way that is already current changes no index and so runs nothing.
    void odeme(const QString& sekil) { p().odeme_kutusu->setCurrentIndex(p().odeme_kutusu->findData(sekil)); }
    // Searches a box and takes the match with Enter. The click gives it the focus and the old text
    // is selected so that the search replaces it. The last check matters: text left in the box
    // without a chosen record would look filled but would link nothing.
    static void kutuda_sec(AranabilirKutu* kutu, const QString& aranan)
    {
        QTest::mouseClick(kutu, Qt::LeftButton);
        kutu->selectAll();
        metin_yaz(kutu, aranan);
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY2(kutu->secili_kayit(), qPrintable(aranan));
    }
    // Sets the kind of the linked document by its code: "alis", "satis", or an empty string for a
    // free voucher. It works in free mode only, since a window opened for a document has no such
    // group.
    void tur_sec(const QString& tur) { p().belge_turu->setCurrentIndex(p().belge_turu->findData(tur)); }

    // Offscreen, a closed dialog gives the activation back to nobody.
    static void etkinlestir(QWidget* w)
    {
        // Shortcuts such as F8 and the handling of Escape depend on the active window. Without
        // this step a key sent after a closed message box could reach the widget and still start
        // no shortcut.
        if (QApplication::activeWindow() != w) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
    }

    // Queues one OK for the next message box. It has to come before the action, since the box runs
    // its own event loop and the click that raises it does not return until it is closed. An
    // answer that is not used makes cleanup() fail, so this also asserts that a box came.
    static void tamam() { DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok); }
    // The texts of the answered message boxes in order, two entries for each box: title, then
    // message. The second box of a test is therefore found at indexes 2 and 3.
    static QStringList gorulen() { return DiyalogCevaplayici::gorulen_metinler(); }

    // Finds a partner on the server by the start of its name and returns its id, or an empty
    // string when there is none. This lets a test see whether a partner was really created, apart
    // from what the box shows.
    QString cari_id(const QString& unvan_basi)
    {
        for (const QJsonValue& v : s->get(ticaret_testi::sorgulu(QStringLiteral("/tanimlar/cariler"), t.d.sirket), t.d.jeton).dizi())
            if (v.toObject().value(QStringLiteral("unvan")).toString().startsWith(unvan_basi))
                return v.toObject().value(QStringLiteral("id")).toString();
        return {};
    }

private slots:
    void initTestCase()
    {
        test_destek::turkce_sayfa_ortami();
        QVERIFY(sunucu_baslat());
    }

    // Runs before each test and each data row. The order counts: old answers and kept requests go
    // first, then the history is built, then the extra purchase and carrier are added to it, and
    // the login comes after them.
    void init()
    {
        // cleanup() clears the answers too, but it returns early when its own check on unused
        // answers fails. Clearing again here keeps such a leftover from answering a dialog of the
        // next test.
        DiyalogCevaplayici::temizle();
        // A request kept by an earlier test would be settled against this test's server.
        QFile::remove(yanitsiz_istekler::dosya());
        QVERIFY(tarihce_kur());
        QJsonObject a = ticaret_testi::alis(t, t.yilmaz(), QStringLiteral("PRT-2026-14"), QStringLiteral("2026-03-18"), QStringLiteral("sermaye"),
                                            {ticaret_testi::alis_satiri(t.domates(), t.d.depo, QStringLiteral("500"), QStringLiteral("8"), QStringLiteral("4000"))});
        // The seed call returns a map from each "ref" to the id the server gave, which is how prt_
        // and nakliyeci_ are read below. Without a ref there would be no key to look the new
        // record up by.
        a.insert(QStringLiteral("ref"), QStringLiteral("PRT"));
        const QJsonObject r = s->tohum(QJsonObject{
            {"alislar", QJsonArray{a}},
            {"cariler", QJsonArray{QJsonObject{{"ref", "NAK"}, {"company_id", t.d.sirket}, {"unvan", "Hızlı Nakliyat"}, {"kart_tipi", "tedarikci"}}}}});
        prt_ = r.value(QStringLiteral("PRT")).toString();
        nakliyeci_ = r.value(QStringLiteral("NAK")).toString();
        QVERIFY2(!prt_.isEmpty() && !nakliyeci_.isEmpty(), qPrintable(s->son_hata()));
        api_ = giris();
        // Seeding and login make requests of their own. The log is emptied last, so that counts
        // such as "one GET" or "no POST" speak about the test alone.
        s->istekleri_temizle();
    }

    // The window goes first, while its client and the server are still there. Faults are cleared
    // at the end so that none left unused can strike a request of the next test.
    void cleanup()
    {
        p_.reset();
        // A queued answer that is still waiting means that an expected dialog did not appear. The
        // check turns that into a failure, so tests need not assert by themselves that each box
        // was shown.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        s->arizalari_temizle();
    }

    // ---- Construction ----

    void yeni_pencere_data()
    {
        QTest::addColumn<bool>("serbest");
        QTest::newRow("bagli") << false;
        QTest::newRow("serbest") << true;
    }
    // Opens the window once for a document and once free, and checks what it shows before anything
    // is touched. The link text passed to ac() also decides nothing here: the mode follows from
    // whether a purchase id was given.
    void yeni_pencere()
    {
        QFETCH(bool, serbest);
        if (serbest)
            ac();
        else
            ac(prt_, std::nullopt, t.yilmaz(), QStringLiteral("Bu masraf PRT-2026-14 partili alışa bağlanacak."));
        QCOMPARE(p().windowTitle(), QStringLiteral("Masraf fişi"));
        QCOMPARE(p().baslik_etiketi->text(), QStringLiteral("Masraf fişi"));
        QCOMPARE(p().kaydet_butonu->text(), QStringLiteral("Fişi kaydet"));
        // The information strip and the link group exclude each other. The window creates just the
        // one its mode needs and leaves the other pointer null, so code that uses either must
        // check it first.
        QCOMPARE(bool(p().bilgi_seridi), !serbest);
        QCOMPARE(bool(p().baglanti_grubu), serbest);
        QVERIFY(p().minimumWidth() >= 760 && p().minimumHeight() >= 560);
        QCOMPARE(p().tarih_alani->text(), saat::bugun().toString(QStringLiteral("dd.MM.yyyy")));
        // One empty row with the count preset, the amount read-only, an empty totals line.
        QCOMPARE(p().tablo->rowCount(), 1);
        QCOMPARE(hucre(0, P::ADET), QStringLiteral("1"));
        QVERIFY(!(p().tablo->item(0, P::TUTAR)->flags() & Qt::ItemIsEditable));
        QVERIFY(p().toplam_etiketi->text().isEmpty());
        // The payment ways in order, the first chosen; the cash box of the company listed.
        QCOMPARE(p().odeme_kutusu->count(), 3);
        QCOMPARE(p().odeme_kutusu->itemText(0), QStringLiteral("Kasadan ödendi"));
        QCOMPARE(p().odeme_kutusu->itemText(1), QStringLiteral("Cariye borç — sonra ödenecek"));
        QCOMPARE(p().odeme_kutusu->itemText(2), QStringLiteral("Ödenmiş / faturasız"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!p().odeme_kutusu->itemIcon(i).isNull());
        QCOMPARE(p().odeme_kutusu->currentData().toString(), P::KASA);
        QCOMPARE(p().kasa_kutusu->count(), 1);
        QCOMPARE(p().kasa_kutusu->currentData().toString(), t.d.kasa);
        QVERIFY(p().kasa_kutusu->isEnabled() && p().cari_kutusu->isEnabled());
        QCOMPARE(p().odeyen_ipucu->text(), QStringLiteral("İsteğe bağlı: paranın kime ödendiği kasa hareketinde görünür."));
        // The linked document's supplier is not offered; in free mode everyone is.
        const QStringList cariler = etiketler(p().cari_kutusu);
        // The company has five partners: four from the history and the carrier added in init().
        // The linked purchase takes its supplier out, which leaves four. A voucher on a purchase
        // must not be owed to the one who sold the goods.
        QCOMPARE(cariler.size(), serbest ? 5 : 4);
        QCOMPARE(cariler.filter(QStringLiteral("Yılmaz")).size(), serbest ? 1 : 0);
        QCOMPARE(cariler.filter(QStringLiteral("Hızlı Nakliyat")).size(), 1);
        if (serbest) {
            QCOMPARE(p().belge_turu->currentData().toString(), QString());
            QVERIFY(!p().belge_kutusu->isEnabled());
            QCOMPARE(p().belge_kutusu->placeholderText(), QStringLiteral("Serbest fiş — belge seçilmez"));
        }
    }

    void odeme_sekilleri_data()
    {
        QTest::addColumn<QString>("sekil");
        QTest::addColumn<bool>("kasa");
        QTest::addColumn<bool>("cari");
        QTest::addColumn<QString>("ipucu");
        QTest::newRow("kasa") << P::KASA << true << true << "İsteğe bağlı: paranın kime ödendiği kasa hareketinde görünür.";
        QTest::newRow("cari") << P::CARI << false << true
                              << "Masrafı ALAN tarafı seçin (nakliyeci, gümrükçü). Faturanın tedarikçisi listede yok: onun alacağı "
                                 "gönderdiği malın bedeli, bu masraf ona yazılamaz.";
        QTest::newRow("odenmis") << P::ODENMIS << false << false << "Bu masraf hiçbir hesaba yazılmıyor; yalnızca maliyete giriyor.";
    }
    void odeme_sekilleri()
    {
        QFETCH(QString, sekil);
        QFETCH(bool, kasa);
        QFETCH(bool, cari);
        QFETCH(QString, ipucu);
        ac();
        // The window opens on the till, so choosing the till directly would change no index and
        // test nothing. Going to the partner way first makes the "kasa" row a real change that has
        // to enable the till box again.
        odeme(P::CARI);
        odeme(sekil);
        QCOMPARE(p().kasa_kutusu->isEnabled(), kasa);
        QCOMPARE(p().cari_kutusu->isEnabled(), cari);
        QCOMPARE(p().odeyen_ipucu->text(), ipucu);
    }

    // ---- Save checks, in their order ----

    // Partners that did not come when the window opened: the partner box says so, offers no
    // quick card for what it could not look up, and fetches the partners as the user types
    // once the server answers; nobody is created.
    void alinamayan_cari_listesi()
    {
        // The fault is set before ac(), because the window fetches the partners while it is built.
        // It also has to hold for the lookup made while typing, and it ends at arizalari_temizle()
        // further down.
        QVERIFY(!s->ariza_ekle({{"yol", "/tanimlar/cariler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu kapalı."}, {"sayi", 0}}).isEmpty());
        tamam();
        ac();
        QCOMPARE(gorulen(), (QStringList{"Tanımlar alınamadı", "Sunucu kapalı."}));
        DiyalogCevaplayici::temizle();
        AranabilirKutu* kutu = p().cari_kutusu;
        QCOMPARE(kutu->placeholderText(), QStringLiteral("Liste alınamadı: Sunucu kapalı."));
        QStringList kartlar;
        // Watches for a quick card that must not come. If one opened, its title would be noted and
        // the card closed a moment later, so the test would fail on the comparison below and not
        // hang in a modal dialog.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            kartlar << d->windowTitle();
            QTimer::singleShot(0, d, &QDialog::reject);
            return true;
        });
        QTest::mouseClick(kutu, Qt::LeftButton);
        metin_yaz(kutu, QStringLiteral("Hızlı"));
        QTest::keyClick(kutu, Qt::Key_Return);
        QCOMPARE(kutu->satirlar(), QStringList{"Liste alınamadı: Sunucu kapalı. — yeniden denemek için seçin"});
        // Leaving the box is a second moment at which an unknown name could lead to a quick card.
        // With the list missing, the window cannot know that the name is unknown, so the text
        // stays and no card opens.
        QTest::keyClick(kutu, Qt::Key_Tab);
        QCOMPARE(kartlar, QStringList());
        QCOMPARE(kutu->text(), QStringLiteral("Hızlı"));
        DiyalogCevaplayici::temizle();
        s->arizalari_temizle();
        kutu->setFocus();
        // Puts the cursor at the end without a selection, so that " N" is added to the text
        // already there and completes the search for the carrier. Typing over a selection would
        // replace it with " N" alone.
        kutu->end(false);
        metin_yaz(kutu, QStringLiteral(" N"));
        QTest::keyClick(kutu, Qt::Key_Return);
        // The first Enter may be spent on fetching the list again and then leaves nothing chosen.
        // The second one is sent only in that case; sent without the check, it could act on a
        // choice already made.
        if (!kutu->secili_kayit())
            QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(kutu->secili_kayit());
        QCOMPARE(kutu->secili_kayit()->value("id").toString(), nakliyeci_);
        // A failed list must not turn a known partner into a new one. No POST to the partners
        // means that the carrier was found again and not created a second time.
        QCOMPARE(s->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler")).size(), 0);
    }

    void kayit_denetimleri_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("şirket yok") << "sirket_yok" << "Önce şirket seçin.";
        QTest::newRow("yıl iki basamak") << "yil" << "Tarihi GG.AA.YYYY biçiminde girin.";
        QTest::newRow("olmayan gün") << "gun" << "Tarihi GG.AA.YYYY biçiminde girin.";
        QTest::newRow("yalnız fiyat") << "ad_yok" << "Satır 1: masrafın adını yazın.";
        QTest::newRow("boş satır sayılır") << "fiyat_yok" << "Satır 2: birim fiyat girin.";
        QTest::newRow("satır yok") << "satir_yok" << "En az bir masraf satırı girin.";
        QTest::newRow("cari seçilmedi") << "cari_yok" << "Cariye yazılan masrafta kime borçlanıldığı seçilmeli.";
        QTest::newRow("kasa tanımsız") << "kasa_yok" << "Önce Tanımlar > Kasa tanımları bölümünden bir kasa oluşturun.";
        QTest::newRow("belge seçilmedi") << "belge_yok" << "Bağlanacak belgeyi listeden seçin ya da türü 'Serbest' yapın.";
        QTest::newRow("belge seçimi silindi") << "belge_silindi" << "Bağlanacak belgeyi listeden seçin ya da türü 'Serbest' yapın.";
    }
    // Brings the window into one faulty state per row and saves. The refusal must stand in the
    // status line, the window must stay open, and neither a POST nor a message box may follow. The
    // rows are built so that the checks before the tested one pass.
    void kayit_denetimleri()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        // Taken away before ac(), since the window loads the tills and partners of the active
        // company while opening. Removing it later would leave lists from a company that is no
        // longer there.
        if (durum == u"sirket_yok")
            api_->aktif_sirket = std::optional<QJsonObject>();
        ac();
        if (durum == u"sirket_yok") {
            // Without a company nothing is loaded.
            QCOMPARE(p().kasa_kutusu->count(), 0);
            QVERIFY(p().cari_kutusu->kayitlar().isEmpty());
        }
        // Every case but its own has a valid line, so each check is reached in its turn.
        if (durum == u"ad_yok")
            satir(0, {}, {}, QStringLiteral("10"), {});
        else if (durum == u"fiyat_yok")
            satir(1, QStringLiteral("Nakliye"), {}, {}, {});
        else if (durum != u"satir_yok")
            satir(0, QStringLiteral("Nakliye"), {}, QStringLiteral("100"), QStringLiteral("20"));
        // The year needs four digits, so 1.2.26 is refused although its day and month are fine;
        // one digit for those is accepted, as 5.3.2026 in the body test shows. Below, 30.02.2026
        // has the right form but is no real date, and gets the same message.
        if (durum == u"yil")
            p().tarih_alani->setText(QStringLiteral("1.2.26"));
        if (durum == u"gun")
            p().tarih_alani->setText(QStringLiteral("30.02.2026"));
        if (durum == u"cari_yok")
            odeme(P::CARI);
        // Emptying the box gives the window the state of a company without a till. The payment way
        // stays on the till, so saving has no till to take the money from and has to point to the
        // definitions.
        if (durum == u"kasa_yok")
            p().kasa_kutusu->clear();
        // A kind was chosen but no document. Saving it as a free voucher would silently lose the
        // link the user asked for, so the window refuses until a document is chosen or the kind is
        // set back.
        if (durum == u"belge_yok")
            tur_sec(QStringLiteral("satis"));
        if (durum == u"belge_silindi") {
            tur_sec(QStringLiteral("alis"));
            kutuda_sec(p().belge_kutusu, QStringLiteral("PRT-2026"));
            // Editing the box's text drops the choice: the link goes with it.
            p().belge_kutusu->setFocus();
            QTest::keyClick(p().belge_kutusu, Qt::Key_Backspace);
            QVERIFY(!p().belge_kutusu->secili_kayit());
        }
        p().kaydet_butonu->click();
        QCOMPARE(p().durum_etiketi->text(), mesaj);
        QVERIFY(p().isVisible());
        QVERIFY(postlar().isEmpty());
        QCOMPARE(gorulen(), QStringList());
    }

    // A number the server could not take as typed is named in the status line with its row
    // and column; nothing is sent. (An unreadable rate used to be saved as no tax, a price
    // that did not read made its row count as blank.)
    void hatali_sayilar_data()
    {
        QTest::addColumn<QStringList>("ikinci");   // the second row: name, count, price, rate (null: untouched)
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("okunamayan vergi") << QStringList{"Hamaliye", QString(), "50", "abc"} << "Satır 2: Vergi % sayı olarak okunamadı.";
        QTest::newRow("eksi adet") << QStringList{"Hamaliye", "-2", "50", QString()} << "Satır 2: Adet eksi olamaz.";
        QTest::newRow("eksi fiyat") << QStringList{"Hamaliye", QString(), "-50", QString()} << "Satır 2: Birim fiyat eksi olamaz.";
        QTest::newRow("yüzü aşan vergi") << QStringList{"Hamaliye", QString(), "50", "120"} << "Satır 2: Vergi % 0 ile 100 arasında olmalı.";
        QTest::newRow("okunamayan fiyat") << QStringList{"Hamaliye", QString(), "1,2,3", QString()} << "Satır 2: Birim fiyat sayı olarak okunamadı.";
        // A row with text in its price is not blank even when the text is no number, so the name
        // check speaks first.
        QTest::newRow("adsız okunamayan fiyat boş satır değil") << QStringList{QString(), QString(), "1,2,3", QString()}
                                                               << "Satır 2: masrafın adını yazın.";
        // A price of 23 digits is refused by the window itself with the largest amount allowed, so
        // the user learns the limit and the server does not have to turn the number down.
        QTest::newRow("23 basamaklı fiyat") << QStringList{"Hamaliye", QString(), "12345678901234567890123", QString()}
                                            << "Satır 2: Birim fiyat en fazla 999.999.999.999,99 olabilir.";
        QTest::newRow("sınırı aşan tutar") << QStringList{"Hamaliye", "2000", "999999999", QString()}
                                           << "Satır 2: Tutar en fazla 999.999.999.999,99 olabilir.";
    }
    // Row 1 is valid and row 2 carries the fault, so the message has to name the right row. The
    // paid way needs neither till nor partner, which leaves the number as the sole reason for a
    // refusal.
    void hatali_sayilar()
    {
        QFETCH(QStringList, ikinci);
        QFETCH(QString, mesaj);
        ac();
        satir(0, QStringLiteral("Nakliye"), {}, QStringLiteral("100"), QStringLiteral("20"));
        satir(1, ikinci.at(0), ikinci.at(1), ikinci.at(2), ikinci.at(3));
        odeme(P::ODENMIS);
        // A refusal of the server would come in a box: it is closed and kept.
        QStringList kutu;
        // Returning false leaves this handler in place, so it keeps watching for further dialogs.
        // It passes over the voucher window itself and closes and notes anything else. The short
        // wait after the save gives a late box time to appear, and temizle() then drops the
        // handler, which would otherwise count as an unused answer.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            if (d == p_.get())
                return false;
            kutu << d->windowTitle();
            d->reject();
            return false;
        });
        p().kaydet_butonu->click();
        QTest::qWait(50);
        DiyalogCevaplayici::temizle();
        QCOMPARE(kutu, QStringList());
        QCOMPARE(p().durum_etiketi->text(), mesaj);
        QVERIFY(p().isVisible());
        QVERIFY(postlar().isEmpty());
    }

    // ---- Line maths ----

    void satir_tutarlari()
    {
        ac();
        // Each line amount 0,33 and each tax 0,165 rounded half to even to 0,16.
        satir(0, QStringLiteral("Hamaliye"), QStringLiteral("1"), QStringLiteral("0,333"), QStringLiteral("50"));
        satir(1, QStringLiteral("Hamaliye"), QStringLiteral("1"), QStringLiteral("0,333"), QStringLiteral("50"));
        QCOMPARE(hucre(0, P::TUTAR), QStringLiteral("0,33"));
        QCOMPARE(hucre(1, P::TUTAR), QStringLiteral("0,33"));
        // Both taxes are rounded before they are added: 0,16 + 0,16 = 0,32. Taxing the sum instead
        // would give 0,66 × 50 % = 0,33, and rounding halves up would give 0,17 twice, so the
        // figure 0,32 tells this rule from both.
        QCOMPARE(p().toplam_etiketi->text(), QStringLiteral("Brüt: 0,66   Vergi: 0,32   Toplam: 0,98"));
        // A price typed with a thousands point; a removed row leaves the totals.
        satir(2, QStringLiteral("Gümrük"), QStringLiteral("2"), QStringLiteral("1.250"), QString());
        QCOMPARE(hucre(2, P::TUTAR), QStringLiteral("2.500"));
        QCOMPARE(p().toplam_etiketi->text(), QStringLiteral("Brüt: 2.500,66   Vergi: 0,32   Toplam: 2.500,98"));
        // The delete button works on the current row, so the row has to be made current first. The
        // totals must return to the two-row figures, which shows that they are recomputed on
        // removal and not only on typing.
        p().tablo->setCurrentCell(2, P::AD);
        p().satir_sil_butonu->click();
        QCOMPARE(p().tablo->rowCount(), 2);
        QCOMPARE(p().toplam_etiketi->text(), QStringLiteral("Brüt: 0,66   Vergi: 0,32   Toplam: 0,98"));
        // A price cleared: the row adds nothing and shows no amount.
        yaz(1, P::FIYAT, QString());
        QCOMPARE(hucre(1, P::TUTAR), QString());
        QCOMPARE(p().toplam_etiketi->text(), QStringLiteral("Brüt: 0,33   Vergi: 0,16   Toplam: 0,49"));
        // A point followed by a single digit is read as the decimal sign, giving 12,5, whereas
        // 1.250 above was read as one thousand two hundred and fifty. Amounts are shown without
        // trailing zeros.
        yaz(1, P::FIYAT, QStringLiteral("12.5"));
        QCOMPARE(hucre(1, P::TUTAR), QStringLiteral("12,5"));
    }

    void bos_adet_bir_sayilir_data()
    {
        QTest::addColumn<QString>("adet");
        // This is an empty but non-null string, so satir() clears the preset 1 and does not skip
        // the cell. A null string here would test nothing but the preset.
        QTest::newRow("boş") << "";
        QTest::newRow("sıfır") << "0";
        QTest::newRow("okunamaz") << ",";
    }
    // A count that is blank, zero or unreadable is taken as 1, so 100 at 20 % gives 120. The same
    // count has to be used in the row, in the totals and in the body; if one of them took it as 0,
    // the user would see another total than the one stored.
    void bos_adet_bir_sayilir()
    {
        QFETCH(QString, adet);
        ac();
        satir(0, QStringLiteral("Nakliye"), adet, QStringLiteral("100"), QStringLiteral("20"));
        // The row, the totals and the saved count agree.
        QCOMPARE(hucre(0, P::TUTAR), QStringLiteral("100"));
        QCOMPARE(p().toplam_etiketi->text(), QStringLiteral("Brüt: 100   Vergi: 20   Toplam: 120"));
        odeme(P::ODENMIS);
        p().kaydet_butonu->click();
        QTRY_VERIFY(!p().isVisible());
        QCOMPARE(p().result(), int(QDialog::Accepted));
        const QJsonObject k = son_post().value(QStringLiteral("kalemler")).toArray().first().toObject();
        QCOMPARE(k.value(QStringLiteral("adet")).toString(), QStringLiteral("1"));
        QCOMPARE(k.value(QStringLiteral("birim_fiyat")).toString(), QStringLiteral("100"));
        QCOMPARE(k.value(QStringLiteral("vergi_orani")).toString(), QStringLiteral("20"));
        QCOMPARE(ticaret_testi::bul(fisler(), QStringLiteral("net_tutar"), QStringLiteral("120.00")).isEmpty(), false);
    }

    // ---- The body ----

    void govde_odeme_sekilleri_data()
    {
        QTest::addColumn<QString>("sekil");
        QTest::addColumn<bool>("kasa_gider");
        QTest::addColumn<bool>("cari_gider");
        QTest::newRow("kasa") << P::KASA << true << true;
        QTest::newRow("cari") << P::CARI << false << true;
        // A partner chosen under "kasa" first: "odenmis" sends neither box nor partner.
        QTest::newRow("odenmis") << P::ODENMIS << false << false;
    }
    // Saves the same voucher with each payment way and compares the whole body. The carrier is
    // chosen while the till is still set, so the paid way has a partner to drop: what the box
    // holds must not be sent when the way does not use it.
    void govde_odeme_sekilleri()
    {
        QFETCH(QString, sekil);
        QFETCH(bool, kasa_gider);
        QFETCH(bool, cari_gider);
        ac(prt_, std::nullopt, t.yilmaz(), QStringLiteral("PRT-2026-14"));
        // The spaces around the name and the description have to be gone in the body. 50,5 and 8,5
        // are typed with a comma and must be sent with a point, as text, so that no digit is lost
        // in a floating-point number.
        satir(0, QStringLiteral("  Nakliye  "), QStringLiteral("2"), QStringLiteral("50,5"), QStringLiteral("8,5"));
        p().tarih_alani->setText(QStringLiteral("5.3.2026"));
        p().aciklama_alani->setText(QStringLiteral("  sevkiyat  "));
        kutuda_sec(p().cari_kutusu, QStringLiteral("Hızlı"));
        odeme(sekil);
        p().kaydet_butonu->click();
        QTRY_VERIFY(!p().isVisible());
        QCOMPARE(postlar().size(), 1);
        const QJsonObject g = son_post();
        QCOMPARE(g.value("tenant_id").toString(), t.d.tenant);
        QCOMPARE(g.value("company_id").toString(), t.d.sirket);
        QCOMPARE(g.value("tarih").toString(), QStringLiteral("2026-03-05"));
        QCOMPARE(g.value("purchase_invoice_id").toString(), prt_);
        // isNull() is true for an explicit null and false for a key that is absent, so the unused
        // link has to be sent as null and not left out. The comparisons with QJsonValue() below
        // ask the same of the till and the partner.
        QVERIFY(g.value("sales_invoice_id").isNull());
        QCOMPARE(g.value("odeme_sekli").toString(), sekil);
        QCOMPARE(g.value("cash_register_id"), kasa_gider ? QJsonValue(t.d.kasa) : QJsonValue());
        QCOMPARE(g.value("business_partner_id"), cari_gider ? QJsonValue(nakliyeci_) : QJsonValue());
        QCOMPARE(g.value("para_birimi").toString(), QStringLiteral("TRY"));
        QCOMPARE(g.value("aciklama").toString(), QStringLiteral("sevkiyat"));
        QCOMPARE(g.value("olusturan_kullanici_id").toString(), t.d.yonetici);
        QVERIFY(UUID4.match(g.value("istek_kimligi").toString()).hasMatch());
        QCOMPARE(g.value("kalemler").toArray(),
                 (QJsonArray{QJsonObject{{"ad", "Nakliye"}, {"adet", "2"}, {"birim_fiyat", "50.5"}, {"vergi_orani", "8.5"}}}));
        // Stored: 101 + 8,585 → 8,58 tax.
        const QJsonObject f = ticaret_testi::bul(fisler(), QStringLiteral("purchase_invoice_id"), prt_);
        // 2 × 50,5 = 101 and 8,5 % of it is 8,585. Half to even gives 8,58, since 8 is even, and
        // so 109,58; rounding up would store 109,59. The server rounds as the window does, so the
        // total shown is the total stored.
        QCOMPARE(f.value("net_tutar").toString(), QStringLiteral("109.58"));
    }

    void para_birimi_yoksa_eur()
    {
        // Works on a copy of the active company, takes its main currency out and puts the copy
        // back before the window opens. A new voucher takes its currency from the company, and EUR
        // stands in when the company names none.
        QJsonObject sirket = *api_->aktif_sirket.al();
        sirket.remove(QStringLiteral("ana_para_birimi"));
        api_->aktif_sirket = std::optional<QJsonObject>(sirket);
        ac();
        satir(0, QStringLiteral("Kırtasiye"), {}, QStringLiteral("10"), {});
        odeme(P::ODENMIS);
        p().kaydet_butonu->click();
        QTRY_VERIFY(!p().isVisible());
        QCOMPARE(son_post().value("para_birimi").toString(), QStringLiteral("EUR"));
    }

    // ---- Free mode ----

    void serbest_belge_turu()
    {
        // Takes one window through the kinds: free, purchase, free again, sale, purchase, free.
        // After each change the fields that hold the link are checked, because a stale id left
        // there would attach the voucher to a document that is no longer on the screen.
        ac();
        tur_sec(QStringLiteral("alis"));
        QVERIFY(p().belge_kutusu->isEnabled());
        QCOMPARE(p().belge_kutusu->placeholderText(), AranabilirKutu::varsayilan_ipucu());
        // Every purchase of the company, of every period, without a period filter.
        const QJsonArray getler = s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari"));
        // The purchases are fetched when the kind is chosen, and once. The history's two and the
        // one from init() make the three labels checked below, which hold batch number, supplier,
        // date and amount.
        QCOMPARE(getler.size(), 1);
        const QJsonObject sorgu = getler.first().toObject().value(QStringLiteral("sorgu")).toObject();
        QCOMPARE(sorgu.value(QStringLiteral("company_id")).toString(), t.d.sirket);
        QVERIFY(!sorgu.contains(QStringLiteral("period_id")));
        const QStringList l = etiketler(p().belge_kutusu);
        QCOMPARE(l.size(), 3);
        QVERIFY2(l.contains(QStringLiteral("PRT-2026-14  —  Yılmaz Tarım Ürünleri  —  18.03.2026  —  4.000")), qPrintable(l.join('|')));
        QVERIFY2(l.contains(QStringLiteral("P-2  —  Kaya Gıda Ltd.  —  03.03.2026  —  10.400")), qPrintable(l.join('|')));
        kutuda_sec(p().belge_kutusu, QStringLiteral("P-2"));
        QCOMPARE(p()._alis_id, t.id("A2"));
        // Kaya is A2's supplier: no longer offered.
        QCOMPARE(etiketler(p().cari_kutusu).filter(QStringLiteral("Kaya")).size(), 0);
        // The kind goes back to free: no link, box disabled and emptied.
        tur_sec(QString());
        // The link id and the document's partner have to go together. If the partner stayed
        // behind, the supplier would remain missing from the partner box although the voucher no
        // longer belongs to his purchase.
        QVERIFY(p()._alis_id.isEmpty() && p()._belge_carisi.isEmpty());
        QVERIFY(!p().belge_kutusu->isEnabled());
        QVERIFY(p().belge_kutusu->text().isEmpty());
        QCOMPARE(p().belge_kutusu->placeholderText(), QStringLiteral("Serbest fiş — belge seçilmez"));
        QCOMPARE(etiketler(p().cari_kutusu).filter(QStringLiteral("Kaya")).size(), 1);
        // A sale, then the kind switched to purchases: a sale is never sent as a purchase.
        tur_sec(QStringLiteral("satis"));
        QCOMPARE(etiketler(p().belge_kutusu).size(), 4);
        // The sale is searched by its voucher number, which is read from the server and not
        // written into the test, as the server's numbering decides it.
        kutuda_sec(p().belge_kutusu, s->get(QStringLiteral("/satis-faturalari/") + t.id("S1"), t.d.jeton).nesne().value("fis_no").toString());
        QVERIFY(!p()._satis_id.isEmpty());
        tur_sec(QStringLiteral("alis"));
        QVERIFY(p()._satis_id.isEmpty());
        tur_sec(QString());
        satir(0, QStringLiteral("Kira"), {}, QStringLiteral("1000"), {});
        odeme(P::ODENMIS);
        p().kaydet_butonu->click();
        QTRY_VERIFY(!p().isVisible());
        QVERIFY(son_post().value("purchase_invoice_id").isNull());
        QVERIFY(son_post().value("sales_invoice_id").isNull());
    }

    // The order the other way round: the partner is chosen first, and the document that rules him
    // out comes after. The window then has to undo a choice the user made and say so in the status
    // line, as the empty box alone would be easy to miss.
    void serbest_belgenin_carisi_temizlenir()
    {
        ac();
        kutuda_sec(p().cari_kutusu, QStringLiteral("Yılmaz"));
        tur_sec(QStringLiteral("alis"));
        // The kind change rebuilt the list: Yılmaz is still chosen.
        QVERIFY(p().cari_kutusu->secili_kayit());
        kutuda_sec(p().belge_kutusu, QStringLiteral("PRT-2026"));
        QVERIFY(!p().cari_kutusu->secili_kayit());
        QCOMPARE(p().durum_etiketi->text(), QStringLiteral("Seçtiğiniz belgenin carisi masraf carisi olamaz; seçim temizlendi. Masrafı "
                                                           "ALAN tarafı seçin (nakliyeci, gümrükçü)."));
        // The payment way is left on the till, where a partner is optional. The save therefore
        // goes through with the cleared box and sends null for it; with the partner way it would
        // be refused until someone was chosen.
        satir(0, QStringLiteral("Nakliye"), {}, QStringLiteral("300"), {});
        p().kaydet_butonu->click();
        QTRY_VERIFY(!p().isVisible());
        QCOMPARE(son_post().value("purchase_invoice_id").toString(), prt_);
        QVERIFY(son_post().value("business_partner_id").isNull());
        // A cash voucher: its payment is in the till.
        QCOMPARE(masraf_hareketi_sayisi(), 2);
    }

    void belgeler_alinamadi()
    {
        ac();
        // Set after ac(), because the documents are asked for when the kind changes and not when
        // the window opens. The box is then empty and has no old list left from which a document
        // could be chosen.
        s->ariza_ekle({{"yol", "/alis-faturalari"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Veritabanı meşgul."}});
        tamam();
        tur_sec(QStringLiteral("alis"));
        QCOMPARE(gorulen(), (QStringList{"Belgeler alınamadı", "Veritabanı meşgul."}));
        QVERIFY(p().belge_kutusu->kayitlar().isEmpty());
    }

    // ---- Editing ----

    void duzenleme()
    {
        // A voucher in another currency with a rate that has decimals, linked to A2 (Kaya).
        QJsonObject m = ticaret_testi::masraf(t, QStringLiteral("2026-03-16"), QStringLiteral("cari"),
                                              {ticaret_testi::masraf_satiri(QStringLiteral("Gümrük"), QStringLiteral("1.5"), QStringLiteral("200.1234"),
                                                                            QStringLiteral("8.5"))});
        m.insert("purchase_invoice_id", t.id("A2"));
        m.insert("business_partner_id", nakliyeci_);
        m.insert("para_birimi", "USD");
        m.insert("aciklama", "Gümrük farkı");
        m.insert("ref", "MX");
        const QString id = s->tohum(QJsonObject{{"masraf_fisleri", QJsonArray{m}}}).value("MX").toString();
        QVERIFY(!id.isEmpty());
        // The record as the list returns it is what the pages hand to the window for an edit. The
        // lines are fetched by the window itself, as the test on unreadable lines shows.
        const QJsonObject kayit = ticaret_testi::bul(fisler(), QStringLiteral("id"), id);
        ac(t.id("A2"), std::nullopt, t.kaya(), QStringLiteral("P-2 partili alışa ait masraf fişi"), kayit);
        QCOMPARE(p().windowTitle(), QStringLiteral("Masraf fişini düzenle"));
        QCOMPARE(p().kaydet_butonu->text(), QStringLiteral("Değişikliği kaydet"));
        QCOMPARE(p().bilgi_seridi->text(), QStringLiteral("P-2 partili alışa ait masraf fişi"));
        QVERIFY(!p().baglanti_grubu);
        QCOMPARE(p().tarih_alani->text(), QStringLiteral("16.03.2026"));
        QCOMPARE(p().aciklama_alani->text(), QStringLiteral("Gümrük farkı"));
        QCOMPARE(p().odeme_kutusu->currentData().toString(), P::CARI);
        QVERIFY(!p().kasa_kutusu->isEnabled());
        QCOMPARE(p().cari_kutusu->secili_kayit()->value("id").toString(), nakliyeci_);
        QCOMPARE(p().tablo->rowCount(), 1);
        QCOMPARE(hucre(0, P::AD), QStringLiteral("Gümrük"));
        QCOMPARE(hucre(0, P::ADET), QStringLiteral("1,5"));
        QCOMPARE(hucre(0, P::FIYAT), QStringLiteral("200,1234"));
        // The stored rate as it is: rounding it here would store 8.
        QCOMPARE(hucre(0, P::ORAN), QStringLiteral("8,5"));
        // 1,5 × 200,1234 = 300,1851, shown as 300,19. The tax comes from the rounded amount:
        // 300,19 × 8,5 % = 25,516, so 25,52, and the total is 325,71. The unit price itself keeps
        // its four decimals.
        QCOMPARE(hucre(0, P::TUTAR), QStringLiteral("300,19"));
        QCOMPARE(p().toplam_etiketi->text(), QStringLiteral("Brüt: 300,19   Vergi: 25,52   Toplam: 325,71"));
        p().kaydet_butonu->click();
        QTRY_VERIFY(!p().isVisible());
        // An unchanged voucher is saved all the same and goes out as one PATCH to its own id. A
        // POST here would create a second voucher beside the first.
        const QJsonArray patchler = s->istekler(QStringLiteral("PATCH"), QStringLiteral("/masraf-fisleri/") + id);
        QCOMPARE(patchler.size(), 1);
        const QJsonObject g = patchler.first().toObject().value("govde").toObject();
        // The voucher's own currency, not the company's; its link as it was.
        QCOMPARE(g.value("para_birimi").toString(), QStringLiteral("USD"));
        QCOMPARE(g.value("purchase_invoice_id").toString(), t.id("A2"));
        QCOMPARE(g.value("kalemler").toArray().first().toObject().value("vergi_orani").toString(), QStringLiteral("8.5"));
        QCOMPARE(g.value("kalemler").toArray().first().toObject().value("adet").toString(), QStringLiteral("1.5"));
        QVERIFY(postlar().isEmpty());
    }

    // A stored voucher without a link opens in free mode, although a text for the strip was
    // passed: the mode depends on the ids and not on the text. Saving it must send both links as
    // null, because the shut group can give no document.
    void serbest_fis_duzenleme()
    {
        QJsonObject m = ticaret_testi::masraf(t, QStringLiteral("2026-03-11"), QStringLiteral("odenmis"),
                                              {ticaret_testi::masraf_satiri(QStringLiteral("Kırtasiye"), QStringLiteral("1"), QStringLiteral("40"),
                                                                            QStringLiteral("0"))});
        m.insert("ref", "MS");
        const QString id = s->tohum(QJsonObject{{"masraf_fisleri", QJsonArray{m}}}).value("MS").toString();
        ac(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Serbest fiş"), ticaret_testi::bul(fisler(), QStringLiteral("id"), id));
        // Free mode, but the link group is shut: the server refuses a link added later.
        QVERIFY(!p().bilgi_seridi);
        QVERIFY(p().baglanti_grubu);
        QVERIFY(!p().baglanti_grubu->isEnabled());
        QCOMPARE(p().belge_turu->currentData().toString(), QString());
        QVERIFY(p().toplam_etiketi->text().startsWith(QStringLiteral("Brüt: 40")));
        p().kaydet_butonu->click();
        QTRY_VERIFY(!p().isVisible());
        const QJsonObject g = s->istekler(QStringLiteral("PATCH"), QStringLiteral("/masraf-fisleri/") + id).first().toObject().value("govde").toObject();
        QVERIFY(g.value("purchase_invoice_id").isNull() && g.value("sales_invoice_id").isNull());
    }

    // The lines of an edited voucher are read from the server while the window opens. When that
    // fails, one blank row is shown and saving is refused for want of a line, so the stored lines
    // cannot be overwritten with nothing.
    void kalemler_alinamadi()
    {
        const QJsonObject kayit = ticaret_testi::bul(fisler(), QStringLiteral("id"), t.id("M2"));
        s->ariza_ekle({{"yol", "/masraf-fisleri/*"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Kalemler okunamadı."}});
        tamam();
        ac(std::nullopt, t.id("S1"), t.akdeniz(), QStringLiteral("x"), kayit);
        QCOMPARE(gorulen(), (QStringList{"Fiş kalemleri alınamadı", "Kalemler okunamadı."}));
        QCOMPARE(p().tablo->rowCount(), 1);
        QVERIFY(hucre(0, P::AD).isEmpty());
        p().kaydet_butonu->click();
        QCOMPARE(p().durum_etiketi->text(), QStringLiteral("En az bir masraf satırı girin."));
    }

    // ---- Leaving with typed input ----

    // Escape, "Vazgeç" and the window's close button with typed lines ask first (Yes/No,
    // default No): No keeps the window and what was typed, Yes throws it away. A window as
    // it opened (its one row holding only the preset count, also with a row added) and an
    // edited voucher left unchanged close without a question.
    void girilenle_kapatma_data()
    {
        QTest::addColumn<QString>("nasil");    // "escape", "vazgec", "kapat"
        QTest::addColumn<QString>("girdi");    // "bos", "bos_satir", "satir", "aciklama", "duzenleme", "duzenleme_degisti"
        QTest::addColumn<int>("cevap");        // NoButton: no question may come; "enter": the default
        // Runs the three ways of leaving against an untouched window, a refused question and an
        // accepted one. All of them have to end in the same question, so a new way out of the
        // window belongs in this list.
        for (const char* n : {"escape", "vazgec", "kapat"}) {
            QTest::addRow("%s, boş", n) << n << "bos" << int(QMessageBox::NoButton);
            QTest::addRow("%s, satır, hayır", n) << n << "satir" << int(QMessageBox::No);
            QTest::addRow("%s, satır, evet", n) << n << "satir" << int(QMessageBox::Yes);
        }
        QTest::newRow("escape, eklenen boş satır") << "escape" << "bos_satir" << int(QMessageBox::NoButton);
        QTest::newRow("escape, açıklama, hayır") << "escape" << "aciklama" << int(QMessageBox::No);
        QTest::newRow("escape, satır, enter") << "escape" << "satir" << int(QMessageBox::Ok);
        QTest::newRow("kapat, değişmeyen düzenleme") << "kapat" << "duzenleme" << int(QMessageBox::NoButton);
        QTest::newRow("kapat, değişen düzenleme, hayır") << "kapat" << "duzenleme_degisti" << int(QMessageBox::No);
    }
    // Opens a new or a stored voucher, makes the change the row names, leaves in the way it names,
    // and checks whether the question came and what became of the window.
    void girilenle_kapatma()
    {
        QFETCH(QString, nasil);
        QFETCH(QString, girdi);
        QFETCH(int, cevap);
        if (girdi.startsWith(QLatin1String("duzenleme")))
            ac(std::nullopt, t.id("S1"), t.akdeniz(), QStringLiteral("S-1"), ticaret_testi::bul(fisler(), QStringLiteral("id"), t.id("M2")));
        else
            ac();
        if (girdi == u"satir")
            satir(0, QStringLiteral("Nakliye"), {}, QStringLiteral("150"), QStringLiteral("20"));
        else if (girdi == u"bos_satir")
            p().satir_ekle_butonu->click();
        else if (girdi == u"aciklama")
            metin_yaz(p().aciklama_alani, QStringLiteral("Hamaliye"));
        else if (girdi == u"duzenleme_degisti")
            yaz(0, P::FIYAT, QStringLiteral("999"));
        // What the user typed is noted before leaving and compared afterwards. Staying open is not
        // enough: a window that had reset its rows would still be visible.
        const int satirlar = p().tablo->rowCount();
        const QString ad = hucre(0, P::AD);
        const QString aciklama = p().aciklama_alani->text();

        bool soruldu = false;
        QString baslik, metin;
        bool varsayilan_hayir = false;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            soruldu = true;
            baslik = m->windowTitle();
            metin = m->text();
            varsayilan_hayir = m->defaultButton() == m->button(QMessageBox::No);
            // Ok is no button of this question; in these rows it stands for pressing Enter, which
            // has to hit the default button. With NoButton, button() returns null and the box is
            // rejected, so a question that should not have come is closed and reported below and
            // does not block the test.
            if (cevap == QMessageBox::Ok)
                QTest::keyClick(m, Qt::Key_Return);
            else if (m->button(QMessageBox::StandardButton(cevap)))
                m->button(QMessageBox::StandardButton(cevap))->click();
            else
                m->reject();
            return true;
        });
        etkinlestir(&p());
        if (nasil == u"escape")
            QTest::keyClick(&p(), Qt::Key_Escape);
        else if (nasil == u"vazgec")
            QTest::mouseClick(p().vazgec_butonu, Qt::LeftButton);
        else
            p().close();
        QTest::qWait(30);
        // In the rows that expect no question the handler was not used. It is removed here so that
        // cleanup() does not take it for a dialog that failed to appear.
        DiyalogCevaplayici::temizle();

        QCOMPARE(soruldu, cevap != QMessageBox::NoButton);
        // Both No and Enter keep the window, since No is the default button. Leaving by a careless
        // Enter therefore loses nothing.
        const bool kalir = cevap == QMessageBox::No || cevap == QMessageBox::Ok;
        QCOMPARE(p().isVisible(), kalir);
        if (soruldu) {
            QCOMPARE(baslik, QStringLiteral("Kaydedilmedi"));
            QCOMPARE(metin, QStringLiteral("Kaydedilmemiş bilgiler var. Fiş kaydedilmeden kapatılsın mı? Girdikleriniz kaybolacak."));
            QVERIFY(varsayilan_hayir);
        }
        if (kalir) {
            QCOMPARE(p().tablo->rowCount(), satirlar);
            QCOMPARE(hucre(0, P::AD), ad);
            QCOMPARE(p().aciklama_alani->text(), aciklama);
        } else {
            QCOMPARE(p().result(), int(QDialog::Rejected));
        }
        // Nothing is sent by leaving.
        QVERIFY(postlar().isEmpty());
        QVERIFY(s->istekler(QStringLiteral("PATCH"), QStringLiteral("/masraf-fisleri/") + t.id("M2")).isEmpty());
    }

    // ---- Refusals and lost replies ----

    void sunucu_reddi()
    {
        // The server refuses the document's partner; the window stays as entered.
        ac(prt_, std::nullopt, std::nullopt, QStringLiteral("PRT-2026-14"));
        // ac() was given the purchase but not its partner, so the window cannot leave the supplier
        // out of the box and he can be chosen. In this way the server's own rule is reached, which
        // the window normally keeps the user from meeting.
        satir(0, QStringLiteral("Nakliye"), {}, QStringLiteral("10"), {});
        kutuda_sec(p().cari_kutusu, QStringLiteral("Yılmaz"));
        tamam();
        p().kaydet_butonu->click();
        QCOMPARE(gorulen().value(0), QStringLiteral("Fiş kaydedilemedi"));
        QVERIFY(gorulen().value(1).startsWith(QStringLiteral("Belgenin carisi masraf carisi olamaz")));
        QVERIFY(p().isVisible());
        QCOMPARE(hucre(0, P::AD), QStringLiteral("Nakliye"));
        // The server answered: the next attempt is a new request.
        const QString ilk = son_post().value("istek_kimligi").toString();
        // The paid way sends no partner, so the server's objection is gone and the second save
        // succeeds. Its request id must differ from the first: the first got an answer and is
        // settled, and reusing its id is meant for requests whose reply did not come.
        odeme(P::ODENMIS);
        p().kaydet_butonu->click();
        QTRY_VERIFY(!p().isVisible());
        QVERIFY(son_post().value("istek_kimligi").toString() != ilk);
    }

    void yanit_kaybi_data()
    {
        QTest::addColumn<bool>("degisti");
        QTest::newRow("aynı fiş") << false;
        QTest::newRow("değişen fiş") << true;
    }
    // The first save is stored but its reply is lost, and the user presses save again, with or
    // without a change in between. In both cases one voucher and one till payment must remain.
    void yanit_kaybi()
    {
        QFETCH(bool, degisti);
        const int once = fisler().size();
        ac();
        satir(0, QStringLiteral("Hamaliye"), {}, QStringLiteral("75"), {});
        // This fault lets the server carry out the POST and then closes the connection without a
        // reply. To the window it looks the same as a request that did not arrive, which is why it
        // may not simply send a new one.
        s->ariza_ekle({{"yol", "/masraf-fisleri"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        tamam();
        p().kaydet_butonu->click();
        QCOMPARE(gorulen().value(0), QStringLiteral("Yanıt gelmedi"));
        QVERIFY(p().isVisible());
        // The server stored it; the reply was lost.
        QCOMPARE(fisler().size(), once + 1);
        const QJsonObject ilk = son_post();
        if (degisti) {
            yaz(0, P::FIYAT, QStringLiteral("80"));
            // After a change the second save shows one more box, so its answer is queued here.
            // Without a change the repeat succeeds quietly, and a queued answer would be left
            // over.
            tamam();   // the voucher found stored, by its number
        }
        p().kaydet_butonu->click();
        QTRY_VERIFY(!p().isVisible());
        if (degisti) {
            // Told by its own number and its total as stored after the change (no partner on
            // this voucher), and that the change was written into it.
            const QJsonObject bulunan = ticaret_testi::bul(fisler(), QStringLiteral("istek_kimligi"), ilk.value("istek_kimligi").toString());
            QCOMPARE(gorulen().value(2), QStringLiteral("Yanıtı gelmeyen kayıt"));
            QCOMPARE(gorulen().value(3), QStringLiteral("Yanıtı gelmeyen masraf fişi kaydedilmiş: %1 — 80 TRY.\n\nSon kaydettikleriniz bu kayda "
                                                        "yazıldı; ikinci bir kayıt açılmadı.")
                                             .arg(bulunan.value("fis_no").toString()));
        }
        // One voucher and one cash payment, whatever was repeated or changed: a change is
        // written into the voucher the first save made.
        QCOMPARE(fisler().size(), once + 1);
        QCOMPARE(masraf_hareketi_sayisi(), 2);
        QCOMPARE(postlar().first().toObject().value("govde").toObject().value("istek_kimligi"), ilk.value("istek_kimligi"));
        // The repeat sends the first body again unchanged, with its request id, even when the
        // price is now 80. This is how the server recognises it and returns the stored voucher;
        // the new price follows in a PATCH to that voucher.
        QCOMPARE(postlar().last().toObject().value("govde").toObject(), ilk);
        const QJsonArray patchler = s->istekler(QStringLiteral("PATCH"), QStringLiteral("/masraf-fisleri/")
                                                                             + ticaret_testi::bul(fisler(), QStringLiteral("istek_kimligi"),
                                                                                                  ilk.value("istek_kimligi").toString())
                                                                                   .value("id")
                                                                                   .toString());
        // A change costs one PATCH, no change costs none. The stored total shows the same: 75,00
        // is still found without a change, and after one it has become 80,00.
        QCOMPARE(patchler.size(), degisti ? 1 : 0);
        QCOMPARE(ticaret_testi::bul(fisler(), QStringLiteral("net_tutar"), QStringLiteral("75.00")).isEmpty(), degisti);
        if (degisti)
            QVERIFY(!ticaret_testi::bul(fisler(), QStringLiteral("net_tutar"), QStringLiteral("80.00")).isEmpty());
    }

    // The window opens for a user without the voucher right when it is built directly, so the
    // server has to refuse. The refusal is shown as it came, the window stays open, and no voucher
    // is added.
    void yetkisiz_kullanici()
    {
        const QString jeton = sunucu_testi::kullanici_ekle(*s, t.d, QStringLiteral("sevkiyatci"), QJsonArray{"alis", "satis"});
        api_ = giris(QStringLiteral("sevkiyatci"), QStringLiteral("1357"));
        const int once = fisler().size();
        ac();
        satir(0, QStringLiteral("Nakliye"), {}, QStringLiteral("10"), {});
        tamam();
        p().kaydet_butonu->click();
        // The server's own refusal, word for word.
        const QString red = s->post(QStringLiteral("/masraf-fisleri"), son_post(), jeton).detay();
        QVERIFY(!red.isEmpty());
        QCOMPARE(gorulen(), (QStringList{"Fiş kaydedilemedi", red}));
        QVERIFY(p().isVisible());
        QCOMPARE(fisler().size(), once);
    }

    // ---- Quick partner card ----

    void hizli_cari_karti()
    {
        // The business's card types hold the receipt holder: the card opens on it.
        QVERIFY(!s->tohum(QJsonObject{{"liste_ogeleri", QJsonArray{QJsonObject{{"ref", "LT"}, {"liste_kodu", "cari_tipi"}, {"etiket", "Fiş hamili"}}}}})
                     .isEmpty());
        ac();
        // The card runs as a modal dialog, so its fields are read while it is open and before its
        // save button is clicked. They are kept as application properties for the checks that
        // follow once the card is gone.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            qApp->setProperty("kart_tipi", k->deger(QStringLiteral("kart_tipi")).toString());
            qApp->setProperty("kart_unvan", k->deger(QStringLiteral("unvan")).toString());
            k->kaydet_dugmesi()->click();
            return true;
        });
        p().cari_kutusu->setFocus();
        metin_yaz(p().cari_kutusu, QStringLiteral("Hamal Ahmet"));
        QTest::keyClick(p().cari_kutusu, Qt::Key_Return);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(qApp->property("kart_tipi").toString(), QStringLiteral("fis_hamili"));
        QCOMPARE(qApp->property("kart_unvan").toString(), QStringLiteral("Hamal Ahmet"));
        const QString yeni = cari_id(QStringLiteral("Hamal Ahmet"));
        QVERIFY(!yeni.isEmpty());
        // The new partner is not just created but chosen in the box, after the list was fetched
        // again. Otherwise the user would have to search for the name typed a moment ago.
        QTRY_VERIFY(p().cari_kutusu->secili_kayit());
        QCOMPARE(p().cari_kutusu->secili_kayit()->value("id").toString(), yeni);
    }

    // The card saves the partner, but the list cannot be fetched afterwards. The user is told,
    // although the partner exists on the server, which the last check proves.
    void hizli_cari_sonrasi_liste_alinamadi()
    {
        ac();
        // Set after ac(), so that it strikes the fetch following the new card and not the one made
        // while the window opens.
        s->ariza_ekle({{"yol", "/tanimlar/cariler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Liste okunamadı."}});
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            // The click waits for the next turn of the event loop, when this handler has returned.
            // The error box that the save leads to is then met by the OK queued after it.
            QTimer::singleShot(0, k, [k] { k->kaydet_dugmesi()->click(); });
            return true;
        });
        tamam();
        p().cari_kutusu->setFocus();
        metin_yaz(p().cari_kutusu, QStringLiteral("Hamal Veli"));
        QTest::keyClick(p().cari_kutusu, Qt::Key_Return);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gorulen(), (QStringList{"Eklenemedi", "Liste okunamadı."}));
        // Made on the server all the same.
        QVERIFY(!cari_id(QStringLiteral("Hamal Veli")).isEmpty());
    }

    // ---- The invoice pages' buttons ----

    // Without the voucher right the invoice pages offer no "Masraf ekle": neither button
    // shows, F8 opens nothing and no voucher request goes out (the server would refuse it).
    void masraf_yetkisi_olmayana_f8_yok()
    {
        sunucu_testi::kullanici_ekle(*s, t.d, QStringLiteral("sevkiyatci"), QJsonArray{"alis", "satis"});
        api_ = giris(QStringLiteral("sevkiyatci"), QStringLiteral("1357"));
        PurchasePage alis(*api_);
        alis.resize(1360, 780);
        alis.show();
        QVERIFY(QTest::qWaitForWindowActive(&alis));
        QVERIFY(alis.liste_masraf_butonu->isHidden());
        // isHidden() is asked and not !isVisible(). The editor is behind the list at this point,
        // so its button would be invisible in any case; isHidden() is true only when the button
        // itself was hidden.
        QVERIFY(alis.masraf_butonu->isHidden());
        int satir = -1;
        // The records in _gorunen stand in the order of the table's rows, so the index found here
        // can be passed to selectRow(). The batch is searched by its number, as its place in the
        // list depends on the rest of the history.
        for (int i = 0; i < alis._gorunen.size(); ++i)
            if (alis._gorunen.at(i).value("parti_no").toString() == u"PRT-2026-14")
                satir = i;
        QVERIFY(satir >= 0);
        alis.liste_tablosu->selectRow(satir);
        QStringList acilan;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            acilan << d->metaObject()->className();
            d->reject();
            return true;
        });
        s->istekleri_temizle();
        etkinlestir(&alis);
        QTest::keyClick(alis.liste_tablosu, Qt::Key_F8);
        // Nothing is expected to happen, so there is no condition to wait for. The short wait
        // gives a wrongly opened window time to appear and to be noted. A request for the partners
        // would betray one as well, because the voucher window loads them when it opens.
        QTest::qWait(100);
        QCOMPARE(acilan, QStringList());
        DiyalogCevaplayici::temizle();
        QVERIFY(s->istekler(QStringLiteral("GET"), QStringLiteral("/tanimlar/cariler")).isEmpty());
        QVERIFY(postlar().isEmpty());
        QVERIFY(alis.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/alis_listesi_masraf_yetkisiz.png")));
        alis.hide();

        SalesPage satis(*api_);
        satis.show();
        QVERIFY(QTest::qWaitForWindowExposed(&satis));
        // The sales page's buttons are found by their text, and both the list's and the editor's
        // are covered by this loop, since each contains "Masraf ekle".
        for (QPushButton* d : satis.findChildren<QPushButton*>())
            if (d->text().contains(QStringLiteral("Masraf ekle")))
                QVERIFY2(d->isHidden(), qPrintable(d->text()));
    }

    void alis_listesinde_f8()
    {
        PurchasePage sayfa(*api_);
        sayfa.resize(1360, 780);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowActive(&sayfa));
        // The list button sits after the batch detail button.
        QVERIFY(sayfa.liste_masraf_butonu);
        QCOMPARE(sayfa.liste_masraf_butonu->text(), QStringLiteral("  F8  Masraf ekle"));
        QBoxLayout* arac = yerlesim(sayfa.parti_detay_butonu);
        QVERIFY(arac);
        QCOMPARE(arac->indexOf(sayfa.liste_masraf_butonu), arac->indexOf(sayfa.parti_detay_butonu) + 1);
        int satir = -1;
        for (int i = 0; i < sayfa._gorunen.size(); ++i)
            if (sayfa._gorunen.at(i).value("parti_no").toString() == u"PRT-2026-14")
                satir = i;
        QVERIFY(satir >= 0);
        // Nothing chosen: the box, no window.
        tamam();
        etkinlestir(&sayfa);
        QTest::keyClick(sayfa.liste_tablosu, Qt::Key_F8);
        QCOMPARE(gorulen(), (QStringList{"Masraf ekle", "Listeden bir fiş seçin."}));
        DiyalogCevaplayici::temizle();

        sayfa.liste_tablosu->selectRow(satir);
        QString serit;
        QStringList cariler;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<P*>(d);
            if (!m)
                return false;
            serit = m->bilgi_seridi ? m->bilgi_seridi->text() : QString();
            cariler = etiketler(m->cari_kutusu);
            // The cells are set directly, since the window is inside its own event loop here and
            // typing through editors is tested elsewhere. Setting the item text runs the same
            // change handler of the table.
            m->tablo->item(0, P::AD)->setText(QStringLiteral("Nakliye"));
            m->tablo->item(0, P::FIYAT)->setText(QStringLiteral("350"));
            // Saving closes the window, so the click is put off until this handler has returned.
            QTimer::singleShot(0, m, [m] { m->kaydet_butonu->click(); });
            return true;
        });
        // Opening the page fetched the list once already. With the log emptied here, the single
        // GET counted below is the one made after the save, which brings the new cost into the
        // list.
        s->istekleri_temizle();
        etkinlestir(&sayfa);
        QTest::keyClick(sayfa.liste_tablosu, Qt::Key_F8);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(serit, QStringLiteral("Bu masraf PRT-2026-14 partili alışa bağlanacak ve o partinin maliyetine dağıtılacak."));
        QCOMPARE(cariler.filter(QStringLiteral("Yılmaz")).size(), 0);
        QCOMPARE(cariler.size(), 4);
        // Saved from the till, linked to the batch; the list fetched again.
        const QJsonObject g = son_post();
        QCOMPARE(g.value("purchase_invoice_id").toString(), prt_);
        QCOMPARE(g.value("odeme_sekli").toString(), P::KASA);
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size(), 1);
        QCOMPARE(masraf_hareketi_sayisi(), 2);

        // A cancelled window reloads nothing.
        sayfa.liste_tablosu->selectRow(0);
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* m = qobject_cast<P*>(d);
            if (!m)
                return false;
            m->vazgec_butonu->click();
            return true;
        });
        s->istekleri_temizle();
        sayfa.liste_masraf_butonu->click();
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size(), 0);
        QVERIFY(postlar().isEmpty());
    }

    void alis_duzenleyicide_f8()
    {
        PurchasePage sayfa(*api_);
        sayfa.resize(1360, 780);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowActive(&sayfa));
        for (int i = 0; i < sayfa._gorunen.size(); ++i)
            if (sayfa._gorunen.at(i).value("parti_no").toString() == u"PRT-2026-14")
                sayfa.liste_tablosu->selectRow(i);
        sayfa.duzenle_butonu->click();
        QVERIFY(sayfa.duzenleyici_onde());
        // The editor's button sits after the row buttons.
        QVERIFY(sayfa.masraf_butonu);
        QCOMPARE(sayfa.masraf_butonu->text(), QStringLiteral("F8  Masraf ekle"));
        QBoxLayout* alt = yerlesim(sayfa.satir_sil_butonu);
        QVERIFY(alt);
        QCOMPARE(alt->indexOf(sayfa.masraf_butonu), alt->indexOf(sayfa.satir_sil_butonu) + 1);
        // The batch number changed and not saved: the voucher goes to the stored purchase,
        // named as stored.
        sayfa.parti_no_alani->setText(QStringLiteral("PRT-2026-99"));
        QString serit;
        QStringList cariler;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<P*>(d);
            if (!m)
                return false;
            serit = m->bilgi_seridi ? m->bilgi_seridi->text() : QString();
            cariler = etiketler(m->cari_kutusu);
            m->vazgec_butonu->click();
            return true;
        });
        s->istekleri_temizle();
        // F8 in the editor runs the editor's path.
        etkinlestir(&sayfa);
        // The key goes to a text field of the editor and not to the list, so the shortcut has to
        // work from inside the form and open the voucher for the purchase being edited.
        QTest::keyClick(sayfa.parti_no_alani, Qt::Key_F8);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(serit, QStringLiteral("Bu masraf PRT-2026-14 partili alışa bağlanacak ve o partinin maliyetine dağıtılacak."));
        QCOMPARE(cariler.filter(QStringLiteral("Yılmaz")).size(), 0);
        QVERIFY(s->istekler(QStringLiteral("PUT"), QStringLiteral("/alis-faturalari/") + prt_).isEmpty());
        QCOMPARE(sayfa.parti_no_alani->text(), QStringLiteral("PRT-2026-99"));
        QVERIFY(sayfa.duzenleyici_onde());
    }

    void yeni_alis_parti_no_yok()
    {
        PurchasePage sayfa(*api_);
        sayfa.resize(1360, 780);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowActive(&sayfa));
        sayfa.yeni_moduna_gec();
        // Only the purchase save's own refusal; no voucher window.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // A purchase that is not stored has no id to link to, so the button tries to save it
        // first. That save is refused because the form is empty, and the voucher window must then
        // not open. The two texts seen are the title and message of a single box.
        sayfa.masraf_butonu->click();
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gorulen().size(), 2);
        QVERIFY(!gorulen().value(0).isEmpty());
        QVERIFY(s->istekler(QStringLiteral("POST"), QStringLiteral("/alis-faturalari")).isEmpty());
        QVERIFY(sayfa.duzenleyici_onde());
    }

    // For a new sale the button leads through the payment window, the save and its message before
    // the voucher window opens. The first half cancels the payment and expects nothing to be
    // stored; the second completes it.
    void yeni_satista_duzenleyici_dugmesi()
    {
        SalesPage sayfa(*api_);
        sayfa.resize(1360, 780);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowActive(&sayfa));
        sayfa.yeni_moduna_gec();
        kutuda_sec(sayfa.cari_kutusu, QStringLiteral("Özdemir"));
        if (sayfa.tablo->rowCount() == 0)
            sayfa.satir_ekle();
        AranabilirKutu* parti = sayfa._parti_kutusu(0);
        QVERIFY(parti);
        kutuda_sec(parti, QStringLiteral("PRT-2026"));
        sayfa.tablo->item(0, satis_kalemi::BRUT)->setText(QStringLiteral("10"));
        sayfa.tablo->item(0, satis_kalemi::FIYAT)->setText(QStringLiteral("12"));
        QCOMPARE(sayfa.tablo->item(0, satis_kalemi::TUTAR)->text(), QStringLiteral("120"));
        QPushButton* dugme = nullptr;
        // The button is looked up by its text inside the editor, which keeps the list's button out
        // of the search: that one has two leading spaces in its text.
        for (QPushButton* b : sayfa.duzenleyici->findChildren<QPushButton*>())
            if (b->text() == u"F8  Masraf ekle")
                dugme = b;
        QVERIFY(dugme);
        QBoxLayout* alt = yerlesim(sayfa.satir_sil_butonu);
        QVERIFY(alt);
        QCOMPARE(alt->indexOf(dugme), alt->indexOf(sayfa.satir_sil_butonu) + 1);

        // The payment window cancelled: nothing saved, no voucher window.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* o = qobject_cast<OdemePenceresi*>(d);
            if (!o)
                return false;
            o->vazgec_dugmesi->click();
            return true;
        });
        dugme->click();
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY(s->istekler(QStringLiteral("POST"), QStringLiteral("/satis-faturalari")).isEmpty());
        QVERIFY(sayfa.duzenleyici_onde());

        // Completed: the sale is saved, its message shown, then the window linked to it.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* o = qobject_cast<OdemePenceresi*>(d);
            if (!o)
                return false;
            for (OdemeSatiri* r : o->satirlar)
                if (r->kod == u"pesin" && !r->secili())
                    r->kutucuk->setChecked(true);
            o->kaydet_dugmesi->click();
            // If the payment window did not accept the save, it is closed here. The test then
            // fails on the missing sale and does not hang in a modal window.
            if (o->isVisible())
                o->reject();
            return true;
        });
        tamam();
        QString serit;
        QStringList cariler;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<P*>(d);
            if (!m)
                return false;
            serit = m->bilgi_seridi ? m->bilgi_seridi->text() : QString();
            cariler = etiketler(m->cari_kutusu);
            m->tablo->item(0, P::AD)->setText(QStringLiteral("Hamaliye"));
            m->tablo->item(0, P::FIYAT)->setText(QStringLiteral("15"));
            m->odeme_kutusu->setCurrentIndex(2);
            QTimer::singleShot(0, m, [m] { m->kaydet_butonu->click(); });
            return true;
        });
        dugme->click();
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        const QJsonArray satislar = s->istekler(QStringLiteral("POST"), QStringLiteral("/satis-faturalari"));
        QCOMPARE(satislar.size(), 1);
        QCOMPARE(gorulen().value(0), QStringLiteral("Kaydedildi"));
        QVERIFY(!sayfa.duzenleyici_onde());
        const QJsonObject g = son_post();
        // The sale's id is taken from the voucher that was sent and then looked up on the server.
        // That proves the link points to the sale just stored, whose number must also stand in the
        // strip.
        const QString satis_id = g.value("sales_invoice_id").toString();
        QVERIFY(!satis_id.isEmpty());
        const QString fis_no = s->get(QStringLiteral("/satis-faturalari/") + satis_id, t.d.jeton).nesne().value("fis_no").toString();
        QVERIFY(!fis_no.isEmpty());
        QCOMPARE(serit, QStringLiteral("Bu masraf %1 fiş numaralı satışa bağlanacak.").arg(fis_no));
        QCOMPARE(cariler.filter(QStringLiteral("Özdemir")).size(), 0);
        QVERIFY(g.value("purchase_invoice_id").isNull());
    }

    void satis_listesinde_f8()
    {
        SalesPage sayfa(*api_);
        sayfa.resize(1360, 780);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowActive(&sayfa));
        // Between the price-pending and the orphaned filters.
        QBoxLayout* arac = yerlesim(sayfa.fiyat_bekleyen_butonu);
        QVERIFY(arac);
        const int fb = arac->indexOf(sayfa.fiyat_bekleyen_butonu);
        // The list's voucher button has no public pointer on this page, so it is reached by its
        // position right after the price-pending button. Its text is checked before it is taken
        // for the right one.
        auto* dugme = qobject_cast<QPushButton*>(arac->itemAt(fb + 1)->widget());
        QVERIFY(dugme);
        QCOMPARE(dugme->text(), QStringLiteral("  F8  Masraf ekle"));
        QCOMPARE(arac->itemAt(fb + 2)->widget(), static_cast<QWidget*>(sayfa.oksuz_butonu));
        int satir = -1;
        for (int i = 0; i < sayfa._gorunen.size(); ++i)
            if (sayfa._gorunen.at(i).value("id").toString() == t.id("S1"))
                satir = i;
        QVERIFY(satir >= 0);
        const QString fis_no = sayfa._gorunen.at(satir).value("fis_no").toString();
        sayfa.liste_tablosu->selectRow(satir);
        QString serit;
        QStringList cariler;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<P*>(d);
            if (!m)
                return false;
            serit = m->bilgi_seridi ? m->bilgi_seridi->text() : QString();
            cariler = etiketler(m->cari_kutusu);
            m->vazgec_butonu->click();
            return true;
        });
        etkinlestir(&sayfa);
        QTest::keyClick(sayfa.liste_tablosu, Qt::Key_F8);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // A sale can be without a voucher number, and the strip then shows a dash in its place.
        // The number is read from the page's own record, so the test holds in either case.
        QCOMPARE(serit, QStringLiteral("Bu masraf %1 fiş numaralı satışa bağlanacak.").arg(fis_no.isEmpty() ? QStringLiteral("-") : fis_no));
        QCOMPARE(cariler.filter(QStringLiteral("Akdeniz")).size(), 0);
    }

    // ---- Pictures ----

    void resimler_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("soldan sağa") << "tr";
        QTest::newRow("sağdan sola") << "ar";
    }
    void resimler()
    {
        QFETCH(QString, dil);
        if (dil == u"ar") {
            // The keys have to match the source texts to the letter, with leading spaces and the
            // {d1} places. A text that has no entry is not covered by this dictionary, so a label
            // added to the window needs a line here to be translated in the picture.
            QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
                {"Masraf fişi", "سند المصروف"},
                {"Bağlı olduğu belge", "المستند المرتبط"},
                {"Tür:", "النوع:"},
                {"Belge:", "المستند:"},
                {"Tarih (GG.AA.YYYY):", "التاريخ (يوم.شهر.سنة):"},
                {"Açıklama:", "الوصف:"},
                {"Masraf", "المصروف"},
                {"Adet", "العدد"},
                {"Birim fiyat", "سعر الوحدة"},
                {"Vergi %", "الضريبة %"},
                {"Tutar", "المبلغ"},
                {"  Satır ekle", "  إضافة سطر"},
                {"  Satır sil", "  حذف سطر"},
                {"Bu masraf nasıl ödendi?", "كيف دُفع هذا المصروف؟"},
                {"Ödeme şekli:", "طريقة الدفع:"},
                {"Kasa:", "الصندوق:"},
                {"Kime ödendi / kime borç:", "لمن دُفع / لمن الدين:"},
                {"Kasadan ödendi", "دُفع من الصندوق"},
                {"Fişi kaydet", "حفظ السند"},
                {"Vazgeç", "إلغاء"},
                {"Brüt: {d1}   Vergi: {d2}   Toplam: {d3}", "الإجمالي: {d1}   الضريبة: {d2}   المجموع: {d3}"},
                {"Bu masraf {d1} partili alışa bağlanacak ve o partinin maliyetine dağıtılacak.",
                 "سيُربط هذا المصروف بشراء الدفعة {d1} ويوزَّع على تكلفتها."},
            }));
            test_destek::dile_gec(QStringLiteral("ar"));
        }
        // Set up before the first check, so the language goes back to Turkish even when a check
        // leaves the test early. The other tests compare Turkish texts and would fail after a test
        // that left Arabic behind.
        const auto geri = qScopeGuard([] { test_destek::dile_gec(QStringLiteral("tr")); });
        for (const bool serbest : {false, true}) {
            if (serbest)
                ac();
            else
                ac(prt_, std::nullopt, t.yilmaz(), baglanti_metni_(QStringLiteral("PRT-2026-14")));
            p().resize(p().sizeHint().expandedTo(QSize(820, 640)));
            satir(0, QStringLiteral("Nakliye"), QStringLiteral("1"), QStringLiteral("350"), QStringLiteral("20"));
            satir(1, QStringLiteral("Hamaliye"), QStringLiteral("4"), QStringLiteral("12,5"), QStringLiteral("0"));
            if (serbest) {
                tur_sec(QStringLiteral("alis"));
                // Another purchase than the one in the linked picture, so the document box is
                // shown filled. The carrier is chosen after it, because choosing the document
                // rebuilds the partner list.
                kutuda_sec(p().belge_kutusu, QStringLiteral("P-2"));
            }
            kutuda_sec(p().cari_kutusu, QStringLiteral("Hızlı"));
            QCOMPARE(p().layoutDirection(), dil == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
            // 1 × 350 + 4 × 12,5 = 400 gross; the tax of 20 % on the first line brings the total
            // to 470. Looking for the number alone keeps the check independent of the language
            // around it.
            QCOMPARE(p().toplam_etiketi->text().contains(QStringLiteral("400")), true);
            const QString ad = QStringLiteral("/masraf_fisi_%1_%2.png").arg(serbest ? QStringLiteral("serbest") : QStringLiteral("bagli"), dil);
            QVERIFY(p().grab().save(test_destek::cikti_klasoru() + ad));
            // Closed before the next round, so that the linked and the free window are not open
            // together and each picture shows a newly built one.
            p_.reset();
        }
    }

private:
    // Builds the strip's text through the translation call, so the linked picture shows it in the
    // language set at that moment. The {d1} place takes the batch number after translation, which
    // lets each language put it where its grammar needs it.
    static QString baglanti_metni_(const QString& no)
    {
        return C("Bu masraf {d1} partili alışa bağlanacak ve o partinin maliyetine dağıtılacak.", {{"d1", no}});
    }
};

TARVELO_TEST_MAIN(MasrafFisiTesti)
#include "tst_masraf_fisi.moc"
