// The sales page against the stand-in server, offscreen, with a fixture of the demo business
// plus a card payment type of its own code ("kart"), an inactive customer and purchases
// that give a weight batch, a count batch and batches numbered "4" and "14":
//   - a new sale end to end (keys, the batch box, cells, the payment window, the body sent,
//     the message, the list, reopening and leaving);
//   - repeat-safe saving under lost replies, lost requests and refusals;
//   - line maths and totals, validation order, loading a stored sale (display forms, a
//     sold-out batch, an inactive customer), the change test and leaving;
//   - the list: columns, badges and filters, a failed fetch, deleting, F5;
//   - the quick partner card, the balance and the number preview;
//   - pictures of the list and the editor, left to right and right to left.

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "date_field.h"
#include "dil_destek.h"
#include "olcek.h"
#include "para_birimi.h"
#include "sayfa_testi.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/ticaret/satis_kalemi.h"
#include "sayi_alani.h"
#include "search_box.h"
#include "sunucu_sureci.h"
#include "table_utils.h"
#include "tema.h"
#include "model_hucresi.h"
#include "test_destek.h"
#include "widgets.h"
#include "yanitsiz_istekler.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include "yazi_yonu.h"

#include <QtTest>

using namespace satis_kalemi;
using test_destek::DiyalogCevaplayici;
using test_destek::yol_ve_sorgu;

namespace {

// Types a text key by key; letters outside ASCII go as key events carrying their text, as
// a keyboard layout sends them.
void metin_yaz(QWidget* w, const QString& metin)
{
    for (const QChar c : metin) {
        // The key click that takes a char suits ASCII only. A letter such as "ü" is sent as an
        // unknown key whose text carries the letter, and the field inserts that text.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Part of the expected voucher numbers, which read "DM", the year, a dash and a running number, as
// in "DM" + YIL + "-1".
const QString YIL = QString::number(QDate::currentDate().year());
QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Builds the purchase that gives the sales their batches: one batch number for the voucher, and a
// lot per line. Extra costs and discount are zero, so a line's amount is its quantity times its
// price. The caller adds a "ref", under which the fixture returns the ids of the purchase and its
// lots.
QJsonObject alis(const sunucu_testi::Demo& d, const char* parti, const QJsonArray& kalemler)
{
    return QJsonObject{{"tenant_id", d.tenant}, {"company_id", d.sirket}, {"business_partner_id", d.cariler.value(0)},
                       {"period_id", d.donem}, {"fis_no", QJsonValue()}, {"parti_no", parti}, {"tarih", bugun()},
                       {"vade_tarihi", QJsonValue()}, {"satis_tipi", "sermaye"}, {"para_birimi", "TRY"}, {"kur_degeri", QJsonValue()},
                       {"nakliye_tutari", "0"}, {"gumruk_tutari", "0"}, {"komisyon_tutari", "0"}, {"giris_bedeli", "0"},
                       {"indirim_tutari", "0"}, {"kalemler", kalemler}};
}

// Gross and net are the same weight, so there is no waste. The amount is taken as given and not
// computed: a caller has to pass a matching one, as 1400 × 10 = 14000.
QJsonObject kilo_satiri(const QString& stok, const QString& depo, const char* kg, const char* fiyat, const char* tutar)
{
    return QJsonObject{{"stock_item_id", stok}, {"depot_id", depo}, {"brut_kilo", kg}, {"net_kilo", kg},
                       {"fiyat", fiyat},        {"tutar", tutar},   {"vergi_orani", "0"}};
}

} // namespace

// One server process serves the whole run, while init gives each test a new demo business, a new
// client and an empty request log; the test itself opens the page. A test queues its dialog
// answers first, then acts on the page's widgets, waits with bekle until the answers are used up,
// and compares the texts seen, the requests logged and what the server stored.
class SatisSayfasiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    // Ids of the demo business created for the current test. Partners and stock items are found by
    // position in their lists, so the helpers here depend on the order of the fixture.
    sunucu_testi::Demo d_;
    // Ids of what init stored on top of the demo business, keyed by the "ref" given there: "pasif"
    // for the inactive customer, "A1.lot1" for the tomatoes and "A1.lot2" for the lettuce.
    QJsonObject ref_;
    // Declared before the page, which is built on this client. Members are destroyed in reverse
    // order, so the page goes first; cleanup keeps the same order by hand.
    std::unique_ptr<ApiClient> api_;
    std::unique_ptr<SalesPage> sayfa_;

    SalesPage& p() { return *sayfa_; }
    // The partner shown as "Akdeniz Meyve Pazarı"; the one below is "Özdemir Manav". The names
    // typed into the partner box and the ids expected in the requests belong together through
    // these positions.
    QString akdeniz() const { return d_.cariler.value(1); }
    QString ozdemir() const { return d_.cariler.value(3); }
    // An unknown name gives an empty string, not a failure, so a misspelt ref surfaces later as a
    // wrong id in a body.
    QString ref(const char* ad) const { return ref_.value(QLatin1String(ad)).toString(); }

    // ---- Server side ----
    QJsonArray postlar() { return s_->istekler(QStringLiteral("POST"), QStringLiteral("/satis-faturalari")); }
    // The body of the latest logged request with this method and path. Without such a request it
    // is an empty object, so that the comparison of a field fails and nothing is read out of
    // range.
    QJsonObject son_govde(const QString& yontem, const QString& yol)
    {
        const QJsonArray l = s_->istekler(yontem, yol);
        return l.isEmpty() ? QJsonObject() : l.last().toObject().value(QStringLiteral("govde")).toObject();
    }
    // Asks the server directly, past the page and its client, so a test sees what was really
    // stored and not what the list happens to show.
    QJsonArray satislar()
    {
        return s_->get(yol_ve_sorgu(QStringLiteral("/satis-faturalari"), {{"company_id", d_.sirket}}), d_.jeton).dizi();
    }
    QJsonObject satis(const QString& id) { return s_->get(QStringLiteral("/satis-faturalari/") + id, d_.jeton).nesne(); }
    // A sale stored through the fixture, as the editor would send it.
    QString satis_tohumla(const QString& cari, const QJsonArray& kalemler, const QJsonArray& odemeler, const QJsonObject& ek = {})
    {
        // Stores a sale without the page. The sale's own payment type is that of the single
        // payment; with none or with several it is "acik_hesap", and the split in "odemeler" tells
        // the rest. Sales that the first list should show have to be stored before sayfayi_ac.
        QJsonObject g{{"ref", "S"}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket}, {"business_partner_id", cari},
                      {"period_id", d_.donem}, {"fis_no", QJsonValue()}, {"tarih", bugun()}, {"vade_tarihi", QJsonValue()},
                      {"odeme_tipi", odemeler.size() == 1 ? odemeler.at(0).toObject().value("odeme_tipi").toString() : QStringLiteral("acik_hesap")},
                      {"odemeler", odemeler}, {"aciklama", QJsonValue()}, {"kur_degeri", QJsonValue()}, {"para_birimi", "TRY"},
                      {"indirim_tutari", "0"}, {"kalemler", kalemler}};
        // Applied last, so an entry in `ek` replaces the default of the same name, as
        // {"para_birimi", "EUR"} replaces "TRY".
        for (auto it = ek.begin(); it != ek.end(); ++it)
            g.insert(it.key(), it.value());
        const QJsonObject r = s_->tohum(QJsonObject{{"satislar", QJsonArray{g}}});
        // A refused fixture only warns with the server's reason and the id comes back empty. A
        // test that needs the id has to check it.
        if (r.isEmpty())
            qWarning("tohum: %s", qPrintable(s_->son_hata()));
        return r.value(QStringLiteral("S")).toString();
    }
    static QJsonObject odeme(const char* tip, const char* tutar) { return QJsonObject{{"odeme_tipi", tip}, {"tutar", tutar}}; }
    // A line from the tomato lot, with 1400 kg in stock. The amount is passed in, not worked out,
    // and should match weight × price: 10 × 3 = 30.
    QJsonObject kilo_kalemi(const char* kg, const char* fiyat, const char* tutar) const
    {
        return QJsonObject{{"lot_id", ref("A1.lot1")}, {"brut_kilo", kg}, {"net_kilo", kg}, {"fiyat", fiyat}, {"tutar", tutar}};
    }

    // ---- The page ----
    void sayfayi_ac()
    {
        // Shows the page and makes its window active, because focus and key events go to the
        // active window. The QVERIFY lines return from this helper alone: on a failure the test is
        // marked as failed but its next lines still run.
        sayfa_ = std::make_unique<SalesPage>(*api_);
        sayfa_->resize(1280, 760);
        sayfa_->show();
        QVERIFY(QTest::qWaitForWindowExposed(sayfa_.get()));
        sayfa_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sayfa_.get()));
    }

    // A client that gives up on a reply after one second.
    void kisa_sureli_istemci()
    {
        // One second is shorter than the 2.5 seconds for which the server rules in these tests
        // hold back a reply, so the client gives up first and sees no answer.
        HttpAyarlari a;
        a.asama_ms = 1000;
        // The setting is global and is read when a client is built. It is therefore set just
        // before the construction and taken back right after it, so that clients of later tests
        // keep the normal waiting time.
        ApiClient::test_ayarlari(a);
        auto api = std::make_unique<ApiClient>(s_->adres());
        ApiClient::test_ayarlari(std::nullopt);
        const QJsonObject k = api->giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        api->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        api->aktif_depo = api_->aktif_depo.al();
        api->aktif_donem_id = d_.donem;
        // Destroys the client that init made. This has to happen before sayfayi_ac, as an open
        // page would still be using the old one.
        api_ = std::move(api);
    }

    void yeni_satis()
    {
        p().yeni_moduna_gec();
        QVERIFY(p().duzenleyici_onde());
    }

    // Offscreen, a closed dialog gives the activation back to nobody; a window manager gives
    // it back to the page's window.
    void etkinlestir()
    {
        if (QApplication::activeWindow() != sayfa_.get()) {
            sayfa_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(sayfa_.get()));
        }
    }

    // Sends the key where a keyboard would: to the focused widget when it lies inside the page,
    // otherwise to the editor. Function keys thus start from the cell or box the user was in.
    void tus(Qt::Key k)
    {
        etkinlestir();
        QWidget* odak = QApplication::focusWidget();
        QTest::keyClick(odak && sayfa_->isAncestorOf(odak) ? odak : p().duzenleyici, k);
    }

    // Clicks into the box, replaces its text and chooses with Enter. The text must match a
    // partner: for an unknown name Enter opens the quick card instead, as hizli_cari_karti shows,
    // and no record is selected.
    void cari_sec(const QString& aranan)
    {
        QTest::mouseClick(p().cari_kutusu, Qt::LeftButton);
        p().cari_kutusu->selectAll();
        metin_yaz(p().cari_kutusu, aranan);
        QTest::keyClick(p().cari_kutusu, Qt::Key_Return);
        QVERIFY2(p().cari_kutusu->secili_kayit(), qPrintable(aranan));
    }

    // The row must exist already. Existing text is selected first, so the same helper also
    // exchanges the batch of a filled row; the check at the end makes sure that Enter really chose
    // a record.
    void parti_sec(int satir, const QString& aranan)
    {
        AranabilirKutu* kutu = p()._parti_kutusu(satir);
        QVERIFY(kutu);
        kutu->setFocus();
        kutu->selectAll();
        metin_yaz(kutu, aranan);
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY2(kutu->secili_kayit(), qPrintable(aranan));
    }

    // Types into a cell through its editor, as the user does, and confirms with Enter.
    void yaz(int satir, int sutun, const QString& metin)
    {
        p().tablo->setFocus();
        p().tablo->setCurrentCell(satir, sutun);
        p().tablo->editItem(p().tablo->item(satir, sutun));
        // The editor of the cell: the one visible line field of the table that is no batch box.
        QLineEdit* alan = nullptr;
        // The batch boxes sit in the same viewport and are line fields, or contain one, so both
        // the field and its parent are tested. Without that the text could land in a batch box.
        for (QLineEdit* e : p().tablo->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible() && !qobject_cast<AranabilirKutu*>(e) && !qobject_cast<AranabilirKutu*>(e->parentWidget()))
                alan = e;
        QVERIFY2(alan, "no cell editor");
        alan->setFocus();
        QVERIFY(p().tablo->isAncestorOf(alan));
        // The cells have a number field as editor, apart from the tax rate, which has a plain one.
        // That is why text such as "abc" can reach the rate cell and has to be caught when saving.
        if (sutun != VERGI)
            QVERIFY(qobject_cast<SayiSatiri*>(alan));
        // The selected old value is replaced by the first key typed. An empty `metin` has no key
        // to do that, so Backspace deletes the selection.
        alan->selectAll();
        if (metin.isEmpty())
            QTest::keyClick(alan, Qt::Key_Backspace);
        else
            metin_yaz(alan, metin);
        // The editor may be deleted as well as hidden once it closes. The QPointer turns null in
        // the first case, where a plain pointer would dangle during the wait below.
        const QPointer<QLineEdit> acik(alan);
        QTest::keyClick(alan, Qt::Key_Return);
        // The delegate commits on Enter through a queued call, then closes the editor.
        QTRY_VERIFY(!acik || !acik->isVisible());
    }

    // Goes through sayfa_ because this method is const and p() is not. The cell item must exist,
    // including for an empty cell.
    QString hucre(int satir, int sutun) const { return sayfa_->tablo->item(satir, sutun)->text(); }

    // A weight line of the fixture's tomatoes: gross and price.
    void kilo_satiri_gir(const QString& brut, const QString& fiyat)
    {
        // The row count before F2 is the index of the row that F2 adds. An empty `fiyat` leaves
        // the price cell untouched, which sifir_fiyatli_satis_odeme_sormaz needs.
        const int satir = p().tablo->rowCount();
        tus(Qt::Key_F2);
        QCOMPARE(p().tablo->rowCount(), satir + 1);
        parti_sec(satir, QStringLiteral("domates"));
        yaz(satir, BRUT, brut);
        if (!fiyat.isEmpty())
            yaz(satir, FIYAT, fiyat);
    }

    // The next payment window: ticks `kodlar` (amounts typed when there are several), then
    // confirms; an empty list confirms what the window shows.
    static void odeme_cevapla(const QStringList& kodlar = {}, const QStringList& tutarlar = {}, bool vazgec = false)
    {
        // Queues the answer and returns at once; the window opens later, so the arguments are
        // captured by value. Returning false leaves the answer waiting for the next dialog,
        // returning true uses it up. It must be queued before the key press that leads to the
        // window.
        DiyalogCevaplayici::ozel([=](QDialog* d) {
            auto* o = qobject_cast<OdemePenceresi*>(d);
            if (!o)
                return false;
            if (o->dokunmatik())
                return false;   // the editor opens the desk variant: the test then fails on the pending answer
            if (vazgec) {
                o->vazgec_dugmesi->click();
                return true;
            }
            // Ticking is a toggle: a code whose row is already selected gets switched off. With
            // two codes and the amounts 300 and 700, the first code gets 300 and the second 700.
            for (int i = 0; i < kodlar.size(); ++i)
                for (OdemeSatiri* s : o->satirlar)
                    if (s->kod == kodlar.at(i)) {
                        s->kutucuk->setChecked(!s->secili());
                        if (i < tutarlar.size()) {
                            // Setting the text from code does not count as a user's edit, so the
                            // row's automatic flag is cleared here too, marking the amount as
                            // entered by hand.
                            s->tutar_alani->setText(tutarlar.at(i));
                            s->otomatik = false;
                        }
                    }
            o->kaydet_dugmesi->click();
            if (o->isVisible())
                o->reject();   // incomplete: the test sees nothing saved
            return true;
        });
    }

    // Queues OK for a message box that is still to come. It must come before the action, because a
    // modal box holds up the call that opened it. Several answers are queued in the order in which
    // the dialogs will appear.
    static void tamam() { DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok); }
    // Titles and texts of the answered message boxes, alternating: index 0 is the first title, 1
    // its text, 2 the title of the second box. The payment window answered by odeme_cevapla leaves
    // no entry.
    static QStringList gorulen() { return DiyalogCevaplayici::gorulen_metinler(); }
    // Waits until the queued answers are used up. An expected dialog that never opens leaves its
    // answer behind, and the wait then fails.
    static void bekle() { QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0); }

private slots:
    // Starting a server is done once for the run. Its output goes into the failure message, since
    // without a server no test here can work.
    void initTestCase()
    {
        test_destek::turkce_sayfa_ortami();
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
    }

    // The order matters: leftovers of the previous test go first, then the demo business is made,
    // then the stock on top of its ids, then a client logged in to it. The request log is emptied
    // last, so that a test does not count the requests of its own preparation.
    void init()
    {
        DiyalogCevaplayici::temizle();
        // A request kept by an earlier test would be settled against this test's server.
        QFile::remove(yanitsiz_istekler::dosya());
        // silme_ve_f5 installs an opener that holds a reference to a local list. Clearing it here
        // keeps a later test from writing into a list that no longer exists.
        fatura_ekrani_test::ekstre_acicisi_ayarla({});
        // A new business for each test is what lets the expected numbers start over: the first
        // sale of a test has serial number 1.
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        // Domates 1.400 kg and Marul 100 pieces in "P-1"; "4" and "14" for the batch search.
        ref_ = s_->tohum(QJsonObject{
            {"liste_ogeleri", QJsonArray{QJsonObject{{"liste_kodu", "odeme_tipi"}, {"etiket", "Kart"}}}},
            {"cariler", QJsonArray{QJsonObject{{"ref", "pasif"}, {"company_id", d_.sirket}, {"unvan", "Eski Müşteri"},
                                               {"kart_tipi", "musteri"}, {"aktif", false}}}},
            {"alislar", QJsonArray{[&] {
                                       // The lots follow the order of the lines: 1400 kg of
                                       // tomatoes × 10 = 14000 becomes "A1.lot1", and 100 heads of
                                       // lettuce × 4 = 400 becomes "A1.lot2". The tests rely on
                                       // one of them being sold by weight and the other by count.
                                       QJsonObject a = alis(d_, "P-1", {kilo_satiri(d_.stoklar.value(0), d_.depo, "1400", "10", "14000"),
                                                                        QJsonObject{{"stock_item_id", d_.stoklar.value(3)}, {"depot_id", d_.depo},
                                                                                    {"adet", 100}, {"fiyat", "4"}, {"tutar", "400"},
                                                                                    {"vergi_orani", "0"}}});
                                       a.insert("ref", "A1");
                                       return a;
                                   }(),
                                   [&] {
                                       // Batch "4" holds 44 kg and batch "14" 40 kg, and the
                                       // tomatoes have 1.400 kg left. The digit 4 thus occurs in
                                       // quantities too, which lets satir_ekleme_kurallari show
                                       // that quantities are not searched.
                                       QJsonObject a = alis(d_, "4", {kilo_satiri(d_.stoklar.value(1), d_.depo, "44", "3", "132")});
                                       a.insert("ref", "A4");
                                       return a;
                                   }(),
                                   [&] {
                                       QJsonObject a = alis(d_, "14", {kilo_satiri(d_.stoklar.value(2), d_.depo, "40", "5", "200")});
                                       a.insert("ref", "A14");
                                       return a;
                                   }()}}});
        // The id of the second lot exists only if the purchase with both its lines was stored, so
        // one lookup covers the fixture; the server's reason is printed if it is missing.
        QVERIFY2(ref_.contains(QStringLiteral("A1.lot2")), qPrintable(s_->son_hata()));
        api_ = std::make_unique<ApiClient>(s_->adres());
        const QJsonObject k = api_->giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        // Company, depot and period are state of the client, which a running program sets
        // elsewhere. The page takes them from there: with an empty period it refuses to save, as
        // the "donemsiz" case shows.
        api_->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        api_->aktif_depo = std::optional<QJsonObject>(api_->depolar(d_.sirket).first().toObject());
        api_->aktif_donem_id = d_.donem;
        s_->istekleri_temizle();
    }

    void cleanup()
    {
        // An answer still waiting means that a dialog the test expected never came, so the test
        // fails even if its own checks passed.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        s_->arizalari_temizle();
        // The page is destroyed before the client it was built on.
        sayfa_.reset();
        api_.reset();
    }

    // Follows one sale through the page: entry, payment, the body sent, the list, reopening and
    // leaving. Two dialogs are answered on saving, first the payment window and then the message
    // box, so the answers are queued in that order.
    void yeni_satis_uctan_uca()
    {
        sayfayi_ac();
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 0"));
        QSignalSpy degisti(sayfa_.get(), &SalesPage::veri_degisti);
        yeni_satis();
        QCOMPARE(p().duzenleyici_basligi->text(), QStringLiteral("Yeni satış faturası"));
        QCOMPARE(p().fis_no_alani->text(), QStringLiteral("DM%1-1  (otomatik)").arg(YIL));
        QCOMPARE(p().para_birimi_alani->kod(), QStringLiteral("TRY"));
        QCOMPARE(p().indirim_alani->text(), QStringLiteral("0"));
        QCOMPARE(p().odeme_ozet_etiketi->text(), QStringLiteral("—"));
        // Four batches have stock: two from purchase "A1" and one each from "A4" and "A14".
        QCOMPARE(p()._partiler.size(), 4);
        QVERIFY(!p().degisiklik_var());

        cari_sec(QStringLiteral("Akdeniz"));
        QCOMPARE(p().bakiye_alani->text(), QStringLiteral("0 TRY"));
        kilo_satiri_gir(QStringLiteral("20"), QStringLiteral("2"));
        QCOMPARE(hucre(0, NET), QStringLiteral("20"));
        // 20 kg × 2 = 40. The totals below repeat it: with neither tax nor invoice discount, gross
        // and net are equal.
        QCOMPARE(hucre(0, TUTAR), QStringLiteral("40"));
        QCOMPARE(p().toplam_etiketi->text(), QStringLiteral("Brüt: 40 ₺    Net: 40 ₺"));
        QCOMPARE(p().toplam_satiri->item(0, BRUT)->text(), QStringLiteral("20 kg"));
        QCOMPARE(p().toplam_satiri->item(0, TUTAR)->text(), QStringLiteral("40 ₺"));
        QCOMPARE(p().toplam_satiri->item(0, ADET)->text(), QStringLiteral("0"));

        odeme_cevapla({QStringLiteral("pesin")});
        tamam();
        tus(Qt::Key_F9);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Kaydedildi", "Satış kaydedildi. Seri no: 1"}));

        const QJsonArray l = postlar();
        QCOMPARE(l.size(), 1);
        const QJsonObject g = l.at(0).toObject().value(QStringLiteral("govde")).toObject();
        // The number shown as "(otomatik)" is a preview and is not sent. The server gives the real
        // one when it stores the sale.
        QCOMPARE(g.value("fis_no"), QJsonValue());
        QCOMPARE(g.value("tenant_id").toString(), d_.tenant);
        QCOMPARE(g.value("company_id").toString(), d_.sirket);
        QCOMPARE(g.value("business_partner_id").toString(), akdeniz());
        QCOMPARE(g.value("period_id").toString(), d_.donem);
        QCOMPARE(g.value("olusturan_kullanici_id").toString(), d_.yonetici);
        QCOMPARE(g.value("tarih").toString(), bugun());
        QCOMPARE(g.value("vade_tarihi"), QJsonValue());
        QCOMPARE(g.value("aciklama"), QJsonValue());
        QCOMPARE(g.value("kur_degeri"), QJsonValue());
        QCOMPARE(g.value("para_birimi").toString(), QStringLiteral("TRY"));
        QCOMPARE(g.value("indirim_tutari").toString(), QStringLiteral("0"));
        QCOMPARE(g.value("odeme_tipi").toString(), QStringLiteral("pesin"));
        // No amount was typed in the payment window: the one ticked type takes the whole total of
        // 40.
        QCOMPARE(g.value("odemeler").toArray(), (QJsonArray{odeme("pesin", "40")}));
        QVERIFY(!g.contains("fiyat_bekliyor"));
        // A random UUID of version 4: the third group starts with 4 and the fourth with 8, 9, a or
        // b. The server recognises a repeated save by this id.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(g.value("istek_kimligi").toString())
                    .hasMatch());
        // Cells left empty are not sent at all: the line has no waste, count, discount or tax key.
        // An extra key with null or zero would fail this comparison.
        QCOMPARE(g.value("kalemler").toArray(),
                 (QJsonArray{QJsonObject{{"lot_id", ref("A1.lot1")}, {"brut_kilo", "20"}, {"net_kilo", "20"}, {"fiyat", "2"}, {"tutar", "40"}}}));

        // The list in front, fetched again; the editor cleared with a new request id.
        QVERIFY(!p().duzenleyici_onde());
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 1);
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 1"));
        QStringList satir;
        for (int c = 0; c < p().liste_tablosu->model()->columnCount(); ++c)
            satir << test_destek::hucre(p().liste_tablosu, 0, c)->text();
        QCOMPARE(satir, (QStringList{"Akdeniz Meyve Pazarı", "DM" + YIL + "-1", bugun(), "", "Peşin", "", "40 TRY", ""}));
        // The next sale needs an id of its own. With the old one the server would take it for a
        // repeat of the sale just saved.
        QVERIFY(p()._istek.kimlik() != g.value("istek_kimligi").toString());
        QCOMPARE(p().tablo->rowCount(), 0);
        QVERIFY(!p().cari_kutusu->secili_kayit());

        // Reopened: its voucher number in the title, every value in display form; left as it
        // was, without a question.
        p().liste_tablosu->selectRow(0);
        QTest::mouseClick(p().duzenle_butonu, Qt::LeftButton);
        QVERIFY(p().duzenleyici_onde());
        QCOMPARE(p().duzenleyici_basligi->text(), QStringLiteral("DM%1-1 — düzenleme  (F9 ile kaydedin)").arg(YIL));
        QCOMPARE(p().fis_no_alani->text(), QStringLiteral("DM%1-1").arg(YIL));
        QVERIFY(p().cari_kutusu->text().endsWith(QStringLiteral(" — Akdeniz Meyve Pazarı")));
        QCOMPARE(p().bakiye_alani->text(), QStringLiteral("0 TRY"));
        QCOMPARE(p().odeme_ozet_etiketi->text(), QStringLiteral("Peşin"));
        // Stored decimals come back in the form in which they were typed, and cells without a
        // value stay empty. If this form differed from the typed one, the change test below would
        // see a change where the user made none.
        QCOMPARE((QStringList{hucre(0, ADET), hucre(0, BRUT), hucre(0, FIRE), hucre(0, NET), hucre(0, FIYAT), hucre(0, INDIRIM), hucre(0, VERGI), hucre(0, TUTAR)}),
                 (QStringList{"", "20", "", "20", "2", "", "", "40"}));
        QVERIFY(!p().degisiklik_var());
        QVERIFY(p().ayrilabilir());
        QVERIFY(!p().duzenleyici_onde());
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }

    // Partners that did not come when the editor opened: the partner box says so, offers no
    // quick card for what it could not look up, and fetches them as the user types once the
    // server answers; nobody is created.
    void alinamayan_cari_listesi()
    {
        // The count 0 keeps this rule in force until arizalari_temizle; rules without a count in
        // the other tests hit one request only. Opening the editor and the later retry must both
        // fail here.
        QVERIFY(!s_->ariza_ekle({{"yol", "/tanimlar/cariler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu kapalı."}, {"sayi", 0}}).isEmpty());
        sayfayi_ac();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        yeni_satis();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", "Tanımlar alınamadı:\nSunucu kapalı."}));
        DiyalogCevaplayici::temizle();
        AranabilirKutu* kutu = p().cari_kutusu;
        QCOMPARE(kutu->placeholderText(), QStringLiteral("Liste alınamadı: Sunucu kapalı."));
        QStringList kartlar;
        // This answer should never be used. It notes the title of any dialog that opens and closes
        // it, so a quick card would appear in `kartlar` instead of blocking the test. It is
        // removed before the server is made to answer again.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            kartlar << d->windowTitle();
            QTimer::singleShot(0, d, &QDialog::reject);
            return true;
        });
        QTest::mouseClick(kutu, Qt::LeftButton);
        // An incomplete name on purpose: after the server recovers, the single letter "z"
        // completes it. The box must then fetch the partners because of ordinary typing, without
        // the editor being opened again.
        metin_yaz(kutu, QStringLiteral("Akdeni"));
        QTest::keyClick(kutu, Qt::Key_Return);
        QCOMPARE(kutu->satirlar(), QStringList{"Liste alınamadı: Sunucu kapalı. — yeniden denemek için seçin"});
        QTest::keyClick(kutu, Qt::Key_Tab);
        QCOMPARE(kartlar, QStringList());
        DiyalogCevaplayici::temizle();
        s_->arizalari_temizle();
        kutu->setFocus();
        kutu->end(false);
        metin_yaz(kutu, QStringLiteral("z"));
        // Enter may still fall on the fetching step and choose nothing, so a second press is
        // allowed. What counts is that the partner ends up selected.
        QTest::keyClick(kutu, Qt::Key_Return);
        if (!kutu->secili_kayit())
            QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(kutu->secili_kayit());
        QCOMPARE(kutu->secili_kayit()->value("id").toString(), akdeniz());
        QCOMPARE(s_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler")).size(), 0);
    }

    // A row gives the server's faults for the successive creates, the price typed between the two
    // saves (empty for no change), the writes expected in the log, the prices stored at the end
    // and the number of different request ids.
    void tekrar_guvenli_kayit_data()
    {
        QTest::addColumn<QJsonArray>("arizalar");
        QTest::addColumn<QString>("yeni_fiyat");
        QTest::addColumn<QStringList>("istekler");
        // The prices of the sales stored at the end: one sale per entry the user saved.
        QTest::addColumn<QStringList>("fiyatlar");
        QTest::addColumn<int>("kimlik_sayisi");
        // What the user is told of the first request, settled after the second save was
        // answered, before that save's own message; and the serial number of that save.
        QTest::addColumn<QStringList>("bildirilen");
        // The editor's own message after the save.
        QTest::addColumn<QString>("sonuc");
        // A reply that never comes within the client's time-out (the server holds it back).
        auto kural = [](const char* tur, int durum = 0) {
            // "isle_sonra_sustur" stores the sale and stays silent, "isleme_sustur" stays silent
            // without storing it, and "durum" answers with a status. The 2500 ms are longer than
            // the client's one second, so the reply is lost to it.
            QJsonObject k{{"yol", "/satis-faturalari"}, {"yontem", "POST"}, {"tur", tur}, {"ms", 2500}};
            if (durum) {
                k.insert("durum", durum);
                k.insert("detail", "Sunucu bu isteği reddetti.");
            }
            return k;
        };
        // Named by its number, customer and total as stored after the correction (60), and
        // told that it now holds the correction.
        const QStringList duzeltildi{"Yanıtı gelmeyen kayıt",
                                     QStringLiteral("Yanıtı gelmeyen satış kaydedilmiş: DM%1-1 — Akdeniz Meyve Pazarı, 60 TRY.\n\n"
                                                    "Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı.")
                                         .arg(YIL)};
        // The sale was stored although no reply came. The second POST carries the same id and
        // body, so the server hands back that sale: two POSTs, one id, one sale.
        QTest::newRow("yanıt kayboldu, aynı gövde tekrarlanır") << QJsonArray{kural("isle_sonra_sustur")} << ""
            << QStringList{"POST", "POST"} << QStringList{"2"} << 1 << QStringList{} << "Satış kaydedildi. Seri no: 1";
        // Changed after the lost reply: the first request repeated as it was learns what it
        // made, and the change is written into that sale.
        QTest::newRow("yanıt kayboldu, fiyat değişti: düzeltme o satışa yazılır") << QJsonArray{kural("isle_sonra_sustur")} << "3"
            << QStringList{"POST", "POST", "PUT"} << QStringList{"3"} << 1 << duzeltildi << "Satış güncellendi. Seri no: 1";
        // The first never arrived: its repeat makes the sale, the change goes into it.
        QTest::newRow("istek kayboldu, fiyat değişti: tekrarı açar, düzeltme ona yazılır") << QJsonArray{kural("isleme_sustur")} << "3"
            << QStringList{"POST", "POST", "PUT"} << QStringList{"3"} << 1 << duzeltildi << "Satış güncellendi. Seri no: 1";
        // The repeat refused: it made nothing, and the changed sale is created under a new id.
        QTest::newRow("istek kayboldu, tekrarı reddedildi: yalnız değişen satış") << QJsonArray{kural("isleme_sustur"), kural("durum", 409)} << "3"
            << QStringList{"POST", "POST", "POST"} << QStringList{"3"} << 2 << QStringList{} << "Satış kaydedildi. Seri no: 1";
        // The refusal is an answer, so it is certain that nothing was stored. The page takes a new
        // id for the next attempt, which makes two ids although the entries did not change.
        QTest::newRow("422 sonrası yeni kimlik") << QJsonArray{kural("durum", 422)} << "" << QStringList{"POST", "POST"} << QStringList{"2"} << 2
            << QStringList{} << "Satış kaydedildi. Seri no: 1";
    }

    void tekrar_guvenli_kayit()
    {
        QFETCH(QJsonArray, arizalar);
        QFETCH(QString, yeni_fiyat);
        QFETCH(QStringList, istekler);
        QFETCH(QStringList, fiyatlar);
        QFETCH(int, kimlik_sayisi);
        QFETCH(QStringList, bildirilen);
        QFETCH(QString, sonuc);
        // The rules are used up in the order in which they are added: the first meets the first
        // create, a second one the repeat of it.
        for (const QJsonValue& k : arizalar)
            QVERIFY(!s_->ariza_ekle(k.toObject()).isEmpty());
        // Must come before the page is opened, since it replaces the client the page is built on.
        kisa_sureli_istemci();
        sayfayi_ac();
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        kilo_satiri_gir(QStringLiteral("20"), QStringLiteral("2"));
        const QString kimlik = p()._istek.kimlik();

        odeme_cevapla({QStringLiteral("pesin")});
        tamam();
        tus(Qt::Key_F9);
        bekle();
        // Only the first rule decides what the user sees after the first save: a status is an
        // answer, silence is not. The checks that follow split along this line.
        const bool yanitli = arizalar.at(0).toObject().value("tur").toString() == u"durum";
        if (yanitli) {
            QCOMPARE(gorulen().value(0), QStringLiteral("Kaydedilemedi"));
            QCOMPARE(gorulen().value(1), QStringLiteral("Sunucu bu isteği reddetti."));
        } else {
            // It may have been stored: said so, without the failure's kind and address.
            QCOMPARE(gorulen().value(0), QStringLiteral("Yanıt gelmedi"));
            QVERIFY2(gorulen().value(1).startsWith(QStringLiteral("Sunucudan yanıt gelmedi; kayıt yapılmış olabilir.")), qPrintable(gorulen().value(1)));
            QVERIFY(!gorulen().value(1).contains(QStringLiteral("TasimaHatasi")));
        }
        // A failed save keeps every field and the split just confirmed.
        QVERIFY(p().duzenleyici_onde());
        QCOMPARE(hucre(0, TUTAR), QStringLiteral("40"));
        // The confirmed split stays in the editor after a failed save, so the second save offers
        // it again and only needs to be confirmed.
        QCOMPARE(p()._odemeler, (QJsonArray{odeme("pesin", "40")}));
        // The id survives exactly when no answer came. Keeping it after a refusal, or changing it
        // after silence, would break the repeat: silence followed by a new id could store the sale
        // twice.
        QCOMPARE(p()._istek.kimlik() == kimlik, !yanitli);

        if (!yeni_fiyat.isEmpty())
            yaz(0, FIYAT, yeni_fiyat);
        DiyalogCevaplayici::temizle();
        odeme_cevapla();   // the stored split, taking the new total by itself
        // When the lost save turns out to be stored, its message comes before the message of the
        // new save, so two boxes need an answer.
        if (!bildirilen.isEmpty())
            tamam();
        tamam();
        tus(Qt::Key_F9);
        bekle();
        QCOMPARE(gorulen(), (bildirilen + QStringList{"Kaydedildi", sonuc}));
        QVERIFY(!p().duzenleyici_onde());

        // A request the server held back is logged when its wait ends: the log is read once
        // it has them all. Writes only, in any order; the creates' request ids.
        auto yazmalar = [this] {
            // Reads are left out because the number of list fetches is not the point here. The
            // rest is sorted, as a request held back by the server can enter the log after a later
            // one.
            QStringList l;
            for (const QJsonValue& v : s_->istekler()) {
                const QJsonObject o = v.toObject();
                if (o.value("yol").toString().startsWith(QStringLiteral("/satis-faturalari")) && o.value("yontem").toString() != u"GET")
                    l << o.value("yontem").toString();
            }
            l.sort();
            return l;
        };
        // Sorted in the same way as the log, so the comparison is about which requests were made
        // and how many, not about their order.
        istekler.sort();
        QTRY_COMPARE_WITH_TIMEOUT(yazmalar(), istekler, 8000);
        // A set keeps equal ids once: two creates with the same id count as 1, and a create under
        // a new id adds to it.
        QSet<QString> kimlikler;
        for (const QJsonValue& v : postlar())
            kimlikler.insert(v.toObject().value("govde").toObject().value("istek_kimligi").toString());
        QCOMPARE(int(kimlikler.size()), kimlik_sayisi);
        // One sale per entry whatever happened, each with the price it was saved with.
        const QJsonArray l = satislar();
        QStringList saklanan;
        for (const QJsonValue& v : l) {
            const QJsonObject kayit = satis(v.toObject().value("id").toString());
            // Converted to a number and back so that a stored "2.0000" and the "2" of the row
            // compare equal. The line weighs 20 kg, so the net total must be 20 × the price: 40
            // for 2 and 60 for 3.
            const double fiyat = kayit.value("kalemler").toArray().at(0).toObject().value("fiyat").toString().toDouble();
            saklanan << QString::number(fiyat);
            QCOMPARE(kayit.value("net_tutar").toString().toDouble(), 20 * fiyat);
            QCOMPARE(kayit.value("odemeler").toArray().size(), 1);
        }
        saklanan.sort();
        QCOMPARE(saklanan, fiyatlar);
        QCOMPARE(p().liste_tablosu->model()->rowCount(), int(fiyatlar.size()));
    }

    // A stored sale edited, the update answered with a status: a refusal (4xx) is titled as
    // not saved; a 5xx leaves open whether the change was written, so it is titled as not
    // known yet (the server's words first), never as not saved. The editor keeps the change.
    void duzenleme_sunucu_hatasi_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("422") << 422 << QStringList{"Kaydedilemedi", "Dönem kapalı."};
        QTest::newRow("500") << 500 << QStringList{"Kaydın sonucu henüz belli değil",
                                                   "Dönem kapalı.\n\nSunucunun bu yanıtı değişikliğin yazılmadığını göstermez; değişiklik "
                                                   "kaydedilmiş olabilir. Yeniden kaydetmeniz güvenlidir."};
        QTest::newRow("503") << 503 << QStringList{"Kaydın sonucu henüz belli değil",
                                                   "Dönem kapalı.\n\nSunucunun bu yanıtı değişikliğin yazılmadığını göstermez; değişiklik "
                                                   "kaydedilmiş olabilir. Yeniden kaydetmeniz güvenlidir."};
    }
    // The first save runs without a fault to get a stored sale. Only its update is then answered
    // with the status of the row.
    void duzenleme_sunucu_hatasi()
    {
        QFETCH(int, durum);
        QFETCH(QStringList, beklenen);
        sayfayi_ac();
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        kilo_satiri_gir(QStringLiteral("20"), QStringLiteral("2"));
        odeme_cevapla({QStringLiteral("pesin")});
        tamam();
        tus(Qt::Key_F9);
        bekle();
        QCOMPARE(satislar().size(), 1);
        const QString id = satislar().at(0).toObject().value("id").toString();
        p().liste_tablosu->selectRow(0);
        QTest::mouseClick(p().duzenle_butonu, Qt::LeftButton);
        QVERIFY(p().duzenleyici_onde());
        yaz(0, FIYAT, QStringLiteral("3"));
        // The rule names the path of this sale and the method PUT, so reads and other sales are
        // not affected.
        s_->ariza_ekle(QJsonObject{{"yol", QStringLiteral("/satis-faturalari/") + id}, {"yontem", "PUT"}, {"tur", "durum"}, {"durum", durum},
                                   {"detail", "Dönem kapalı."}});
        DiyalogCevaplayici::temizle();
        // An empty answer confirms the stored split as the window shows it; the single payment
        // follows the new total of 60.
        odeme_cevapla();
        tamam();
        tus(Qt::Key_F9);
        bekle();
        QCOMPARE(gorulen(), beklenen);
        QVERIFY(p().duzenleyici_onde());
        QCOMPARE(hucre(0, FIYAT), QStringLiteral("3"));
    }

    // Changed and saved again while the first save still waits, the repeat of the first
    // getting no reply either: nothing of the change goes out (it could make a second sale),
    // the first stays kept alone, and the user is told that its outcome is still unknown. A
    // third press, still changed, repeats the first again; answered (stored), the change is
    // written into that sale: one sale, of what was saved last.
    void yanitsiz_tekrar_da_yanitsizsa_degisiklik_bekler()
    {
        // One rule for the first save and one for its repeat. The third create meets no rule and
        // is answered.
        for (int i = 0; i < 2; ++i)
            s_->ariza_ekle(QJsonObject{{"yol", "/satis-faturalari"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"ms", 2500}});
        kisa_sureli_istemci();
        sayfayi_ac();
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        kilo_satiri_gir(QStringLiteral("20"), QStringLiteral("2"));
        odeme_cevapla({QStringLiteral("pesin")});
        tamam();
        tus(Qt::Key_F9);
        bekle();
        // Raises the total from 40 to 60. The second save therefore has a different content from
        // the one that is still open.
        yaz(0, FIYAT, QStringLiteral("3"));
        odeme_cevapla();
        tamam();
        tus(Qt::Key_F9);
        bekle();
        // The boxes were not cleared between the two saves, so the second save starts at index 2.
        // The text that follows names the total as 40, because it speaks of the first request and
        // not of the cells.
        QCOMPARE(gorulen().value(2), QStringLiteral("Yanıt gelmedi"));
        // The kept sale is the one named, as it was sent.
        QVERIFY2(gorulen().value(3).contains(QStringLiteral("\n\nSatış — Akdeniz Meyve Pazarı, 40 TRY\n\n")), qPrintable(gorulen().value(3)));
        // The server logs a request it held back when the holding time ends, so the second create
        // may appear in the log some time after the page has given up on it.
        QTRY_COMPARE_WITH_TIMEOUT(postlar().size(), 2, 8000);
        const QJsonObject ilk = postlar().at(0).toObject().value("govde").toObject();
        // The whole body is compared, id and old price included. If the new price travelled under
        // the old id, the server could not tell a repeat from a different sale.
        QCOMPARE(postlar().at(1).toObject().value("govde").toObject(), ilk);
        QCOMPARE(yanitsiz_istekler::hepsi(yanitsiz_istekler::Tur::Satis, api_->aktif_sirket_id()), (QList<QJsonObject>{ilk}));
        // Nothing is known of a stored sale yet, so the editor is still on a new one, and the
        // changed price is kept for the next attempt.
        QVERIFY(p()._duzenlenen_id.isEmpty());
        QCOMPARE(hucre(0, FIYAT), QStringLiteral("3"));
        // Three dialogs this time: the payment window, the message about the first request, and
        // the message of the update.
        odeme_cevapla();
        tamam();
        tamam();
        tus(Qt::Key_F9);
        bekle();
        // The first repeated as it was, found stored; the change written into it.
        QTRY_COMPARE_WITH_TIMEOUT(postlar().size(), 3, 8000);
        QCOMPARE(postlar().at(2).toObject().value("govde").toObject(), ilk);
        QCOMPARE(gorulen().value(4), QStringLiteral("Yanıtı gelmeyen kayıt"));
        QCOMPARE(gorulen().value(5), QStringLiteral("Yanıtı gelmeyen satış kaydedilmiş: DM%1-1 — Akdeniz Meyve Pazarı, 60 TRY.\n\n"
                                                    "Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı.")
                                         .arg(YIL));
        QCOMPARE(gorulen().value(6), QStringLiteral("Kaydedildi"));
        QCOMPARE(gorulen().value(7), QStringLiteral("Satış güncellendi. Seri no: 1"));
        QVERIFY(yanitsiz_istekler::hepsi(yanitsiz_istekler::Tur::Satis, api_->aktif_sirket_id()).isEmpty());
        // One entry, "60.00", proves two things at once: no second sale was made, and the
        // corrected price of 3 × 20 kg reached the stored one.
        QStringList tutarlar;
        for (const QJsonValue& v : satislar())
            tutarlar << satis(v.toObject().value("id").toString()).value("net_tutar").toString();
        QCOMPARE(tutarlar, (QStringList{"60.00"}));
    }

    // A step is "column=value", carried out from left to right, so the order of typing is part of
    // the case: "parti=marul" at the end changes the batch of a line that is already filled. An
    // empty value clears the cell.
    void satir_hesaplari_data()
    {
        QTest::addColumn<QString>("parti");
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("toplam");
        // 0.125 goes to the even cent, 0.12, and the totals are formed from the rounded line, as
        // the last column shows.
        QTest::newRow("yarıda çifte: 2,5 × 0,05") << "domates" << QStringList{"brut=2,5", "fiyat=0,05"} << "2,5" << "0,12" << "Brüt: 0,12 ₺    Net: 0,12 ₺";
        QTest::newRow("2,7 × 0,05") << "domates" << QStringList{"brut=2,7", "fiyat=0,05"} << "2,7" << "0,14" << "Brüt: 0,14 ₺    Net: 0,14 ₺";
        QTest::newRow("brüt 1,0005 → 1") << "domates" << QStringList{"brut=1,0005"} << "1" << "" << "Brüt: 0 ₺    Net: 0 ₺";
        QTest::newRow("brüt 1,0015 → 1,002") << "domates" << QStringList{"brut=1,0015"} << "1,002" << "" << "Brüt: 0 ₺    Net: 0 ₺";
        QTest::newRow("fire brütten fazla: net 0") << "domates" << QStringList{"brut=10", "fire=12", "fiyat=5"} << "0" << "0" << "Brüt: 0 ₺    Net: 0 ₺";
        QTest::newRow("noktalı brüt binliktir") << "domates" << QStringList{"brut=20.000", "fiyat=1"} << "20.000" << "20.000" << "Brüt: 20.000 ₺    Net: 20.000 ₺";
        QTest::newRow("virgüllü brüt") << "domates" << QStringList{"brut=20,5", "fiyat=2"} << "20,5" << "41" << "Brüt: 41 ₺    Net: 41 ₺";
        QTest::newRow("satır indirimi") << "domates" << QStringList{"brut=10", "fiyat=2", "indirim=5"} << "10" << "15" << "Brüt: 15 ₺    Net: 15 ₺";
        QTest::newRow("indirim tutardan büyük") << "domates" << QStringList{"brut=10", "fiyat=2", "indirim=30"} << "10" << "0" << "Brüt: 0 ₺    Net: 0 ₺";
        QTest::newRow("adet kanalı") << "marul" << QStringList{"adet=3", "fiyat=4"} << "" << "12" << "Brüt: 12 ₺    Net: 12 ₺";
        QTest::newRow("adet kanalında brüt gerekmez") << "marul" << QStringList{"fiyat=4", "adet=5"} << "" << "20" << "Brüt: 20 ₺    Net: 20 ₺";
        QTest::newRow("silinen fiyat tutarı boşaltır") << "domates" << QStringList{"brut=20", "fiyat=2", "fiyat="} << "20" << "" << "Brüt: 0 ₺    Net: 0 ₺";
        QTest::newRow("silinen adet tutarı boşaltır") << "marul" << QStringList{"adet=3", "fiyat=4", "adet="} << "" << "" << "Brüt: 0 ₺    Net: 0 ₺";
        QTest::newRow("silinen brüt net ve tutarı boşaltır") << "domates" << QStringList{"brut=20", "fiyat=2", "brut="} << "" << "" << "Brüt: 0 ₺    Net: 0 ₺";
        // The batch decides how the line is worked out: 20 kg × 2 = 40 turns into 3 pieces × 2 = 6
        // and the net weight disappears. The next row goes the other way, so the unused quantity
        // stays in its cell.
        QTest::newRow("partisi değişen satır adetle hesaplanır") << "domates" << QStringList{"brut=20", "adet=3", "fiyat=2", "parti=marul"} << "" << "6" << "Brüt: 6 ₺    Net: 6 ₺";
        QTest::newRow("partisi geri değişen satır kiloyla") << "marul" << QStringList{"brut=20", "adet=3", "fiyat=2", "parti=domates"} << "20" << "40" << "Brüt: 40 ₺    Net: 40 ₺";
        QTest::newRow("partisiz satır kilo kanalında") << "" << QStringList{"brut=10", "fiyat=3"} << "10" << "30" << "Brüt: 30 ₺    Net: 30 ₺";
        // 8.5 % of 100 is 8.5. The line keeps its amount of 100; as soon as there is tax, the
        // totals line changes from gross and net to base, tax and grand total.
        QTest::newRow("vergi yalnız toplamı değiştirir") << "domates" << QStringList{"brut=10", "fiyat=10", "vergi=8,5"} << "10" << "100"
            << "Matrah: 100 ₺    Vergi: 8,5 ₺    Genel toplam: 108,5 ₺";
        QTest::newRow("fatura indirimi neti değiştirir") << "domates" << QStringList{"brut=2000", "fiyat=1", "faturaindirimi=1.000"} << "2.000" << "2.000"
            << "Brüt: 2.000 ₺    Net: 1.000 ₺";
        QTest::newRow("indirim 12,5") << "domates" << QStringList{"brut=10", "fiyat=10", "faturaindirimi=12,5"} << "10" << "100" << "Brüt: 100 ₺    Net: 87,5 ₺";
        QTest::newRow("kur girilmemiş yabancı para") << "domates" << QStringList{"brut=10", "fiyat=10", "para=EUR"} << "10" << "100"
            << "Brüt: 100 €    Net: 100 €     ⚠ EUR faturası — kur girilmedi";
        // 100 € × 35.5 = 3.550 ₺. Without a rate, the row above shows a warning in place of the
        // converted sum, and never a sum at a rate of 1.
        QTest::newRow("kurlu yabancı para") << "domates" << QStringList{"brut=10", "fiyat=10", "para=EUR", "kur=35,5"} << "10" << "100"
            << "Brüt: 100 €    Net: 100 €     =  3.550 ₺   (× 35,5)";
    }

    void satir_hesaplari()
    {
        QFETCH(QString, parti);
        QFETCH(QStringList, adimlar);
        QFETCH(QString, net);
        QFETCH(QString, tutar);
        QFETCH(QString, toplam);
        sayfayi_ac();
        yeni_satis();
        tus(Qt::Key_F2);
        QCOMPARE(p().tablo->rowCount(), 1);
        if (!parti.isEmpty())
            parti_sec(0, parti);
        const QMap<QString, int> sutunlar{{"adet", ADET}, {"brut", BRUT}, {"fire", FIRE}, {"fiyat", FIYAT}, {"indirim", INDIRIM}, {"vergi", VERGI}};
        for (const QString& a : adimlar) {
            // Split at the first "=". For "fiyat=" the value part is empty, which makes yaz delete
            // the content of the cell.
            const QString ad = a.section(u'=', 0, 0);
            const QString deger = a.section(u'=', 1);
            if (ad == u"parti")
                parti_sec(0, deger);
            else if (ad == u"faturaindirimi") {
                // The invoice fields are not table cells, so they are not filled through yaz. The
                // discount starts as "0", which is why it is selected before typing; otherwise the
                // digits would be added to it.
                p().indirim_alani->selectAll();
                metin_yaz(p().indirim_alani, deger);
            } else if (ad == u"para")
                p().para_birimi_alani->kod_sec(deger);
            else if (ad == u"kur")
                metin_yaz(p().kur_alani, deger);
            else
                yaz(0, sutunlar.value(ad), deger);
        }
        QCOMPARE(hucre(0, NET), net);
        QCOMPARE(hucre(0, TUTAR), tutar);
        QCOMPARE(p().toplam_etiketi->text(), toplam);
    }

    // The words of the first column are steps carried out by kayit_dogrulamasi. A row leaves out
    // or spoils one thing, and the expected text names the one complaint shown.
    void kayit_dogrulamasi_data()
    {
        QTest::addColumn<QStringList>("hazirlik");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        QTest::newRow("cari yok") << QStringList{"satir"} << "Uyarı" << "İlgili firmayı seçin.";
        QTest::newRow("satır yok") << QStringList{"cari"} << "Uyarı" << "En az bir kalem ekleyin (F2).";
        QTest::newRow("yalnız dokunulmamış satır") << QStringList{"cari", "bos"} << "Uyarı" << "En az bir kalem ekleyin (F2).";
        // The untouched first row is skipped by the check but still counted, so the message says
        // row 2, the number that the user sees beside the line.
        QTest::newRow("partisiz fiyatlı satır, sıra dokunulmamışı da sayar") << QStringList{"cari", "bos", "fiyatli"} << "Eksik bilgi" << "Satır 2: parti seçilmedi.";
        QTest::newRow("kilo kanalında brüt yok") << QStringList{"cari", "kilobos"} << "Eksik bilgi" << "Satır 1: brüt kg zorunlu.";
        QTest::newRow("adet kanalında adet yok") << QStringList{"cari", "adetbos"} << "Eksik bilgi" << "Satır 1: adet zorunlu.";
        QTest::newRow("kesirli adet") << QStringList{"cari", "adet2,5"} << "Eksik bilgi" << "Satır 1: adet tam sayı olmalı.";
        // The amount of a line by weight does not depend on the count, yet a fraction there is
        // refused as well.
        QTest::newRow("kesirli adet kilo satırında da") << QStringList{"cari", "satir", "kiloadet1,5"} << "Eksik bilgi" << "Satır 1: adet tam sayı olmalı.";
        QTest::newRow("dönem yok") << QStringList{"cari", "satir", "donemsiz"} << "Dönem yok" << "Aktif dönem bulunamadı (üst bara bakın).";
        QTest::newRow("indirim üç ondalıklı") << QStringList{"cari", "satir", "indirim"} << "Uyarı" << "İndirim en fazla iki ondalık basamak olabilir.";
        QTest::newRow("okunamayan kur") << QStringList{"cari", "satir", "kur"} << "Uyarı" << "Kur değeri geçersiz.";
    }

    void kayit_dogrulamasi()
    {
        QFETCH(QStringList, hazirlik);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        sayfayi_ac();
        yeni_satis();
        const QStringList& h = hazirlik;
        // The partner is chosen before the loop whatever its place in the list; the word itself
        // has no branch below.
        if (h.contains(QStringLiteral("cari")))
            cari_sec(QStringLiteral("Özdemir"));
        for (const QString& a : h) {
            // The index that the next added row will get. For a step that changes an existing row
            // it is one past the last row, hence the fixed 0 in the "kiloadet1,5" case.
            const int r = p().tablo->rowCount();
            if (a == u"satir")
                kilo_satiri_gir(QStringLiteral("10"), QStringLiteral("2"));
            else if (a == u"bos") {
                p().satir_ekle();
            } else if (a == u"fiyatli") {
                p().tablo->item(r - 1, BRUT)->setText(QStringLiteral("1"));   // the row above is complete enough to add one
                p().satir_ekle();
                // Emptied again after the second row is there, so that the first one counts as
                // untouched when saving.
                p().tablo->item(r - 1, BRUT)->setText(QString());
                yaz(r, FIYAT, QStringLiteral("5"));
            } else if (a == u"kilobos") {
                p().satir_ekle();
                parti_sec(r, QStringLiteral("domates"));
                yaz(r, FIYAT, QStringLiteral("5"));
            } else if (a == u"adetbos") {
                p().satir_ekle();
                parti_sec(r, QStringLiteral("marul"));
                yaz(r, FIYAT, QStringLiteral("5"));
            } else if (a == u"adet2,5") {
                p().satir_ekle();
                parti_sec(r, QStringLiteral("marul"));
                yaz(r, ADET, QStringLiteral("2,5"));
                yaz(r, FIYAT, QStringLiteral("4"));
                // 2.5 × 4 = 10: the amount is shown while typing, although the fractional count is
                // refused on saving. The check belongs to the save and not to the cell.
                QCOMPARE(hucre(r, TUTAR), QStringLiteral("10"));
            } else if (a == u"kiloadet1,5") {
                yaz(0, ADET, QStringLiteral("1,5"));
            } else if (a == u"donemsiz") {
                api_->aktif_donem_id = QString();
            } else if (a == u"indirim") {
                p().indirim_alani->setText(QStringLiteral("12,345"));
            } else if (a == u"kur") {
                p().kur_alani->setText(QStringLiteral("1,2,3"));
            }
        }
        // A snapshot of the editor's content. Comparing it after the refused save shows that the
        // check neither cleared nor rewrote a field.
        const QString ozet = p()._ozet_al();
        tamam();
        tus(Qt::Key_F9);
        bekle();
        QCOMPARE(gorulen(), (QStringList{baslik, metin}));
        // Stopped before the payment window and the server; every field as it was.
        QVERIFY(postlar().isEmpty());
        QCOMPARE(p()._ozet_al(), ozet);
        QVERIFY(p().duzenleyici_onde());
        // Still no split, so the payment window was not confirmed. No answer was queued for it
        // either.
        QVERIFY(p()._odemeler.isEmpty());
    }

    // A number the server could not take as typed stops the save before the payment window,
    // in the words of the screen: the row and the column as the table shows them. (An
    // unreadable rate used to save the line without tax; "Adet" -5 and a 23-digit price went
    // through the payment window and came back refused in the server's words.)
    void hatali_sayilar_data()
    {
        QTest::addColumn<QStringList>("girdi");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        QTest::newRow("okunamayan vergi") << QStringList{"parti=domates", "brut=10", "fiyat=2", "vergi=abc"} << "Hatalı değer"
                                          << "Satır 1: Vergi % sayı olarak okunamadı.";
        QTest::newRow("eksi adet") << QStringList{"parti=marul", "adet=-5", "fiyat=4"} << "Hatalı değer" << "Satır 1: Adet eksi olamaz.";
        QTest::newRow("eksi brüt") << QStringList{"parti=domates", "brut=-10", "fiyat=2"} << "Hatalı değer" << "Satır 1: Brüt kg eksi olamaz.";
        QTest::newRow("eksi fiyat") << QStringList{"parti=domates", "brut=10", "fiyat=-2"} << "Hatalı değer" << "Satır 1: Fiyat eksi olamaz.";
        QTest::newRow("eksi satır indirimi") << QStringList{"parti=domates", "brut=10", "fiyat=2", "indirim=-3"} << "Hatalı değer"
                                             << "Satır 1: İndirim eksi olamaz.";
        QTest::newRow("23 basamaklı fiyat") << QStringList{"parti=domates", "brut=1", "fiyat=12345678901234567890123"} << "Hatalı değer"
                                            << "Satır 1: Fiyat en fazla 999.999.999.999,99 olabilir.";
        QTest::newRow("ikinci satırda yüzü aşan vergi") << QStringList{"parti=domates", "brut=10", "fiyat=2", "satir", "parti=marul", "adet=2",
                                                                      "fiyat=4", "vergi=101"}
                                                        << "Hatalı değer" << "Satır 2: Vergi % 0 ile 100 arasında olmalı.";
        QTest::newRow("okunamayan fatura indirimi") << QStringList{"parti=domates", "brut=10", "fiyat=2", "indirim_alani=on lira"} << "Uyarı"
                                                    << "İndirim sayı olarak okunamadı.";
        QTest::newRow("eksi fatura indirimi") << QStringList{"parti=domates", "brut=10", "fiyat=2", "indirim_alani=-5"} << "Uyarı"
                                              << "İndirim eksi olamaz.";
        // Above the lines' sum the net would show below zero and the server refuse it in its
        // own words; it is refused here, naming the field, as a negative one is.
        QTest::newRow("satırları aşan fatura indirimi") << QStringList{"parti=domates", "brut=10", "fiyat=2", "indirim_alani=60"} << "Uyarı"
                                                        << "İndirim (60) satır toplamını (20) aşamaz.";
        // The lines are 10 × 2 = 20 and 2 × 4.5 = 9, together 29. The discount of 29,01 is over by
        // one cent, which pins the limit to the exact sum.
        QTest::newRow("iki satırı aşan fatura indirimi") << QStringList{"parti=domates", "brut=10", "fiyat=2", "satir", "parti=marul", "adet=2",
                                                                       "fiyat=4,5", "indirim_alani=29,01"}
                                                         << "Uyarı" << "İndirim (29,01) satır toplamını (29) aşamaz.";
        // Each line within the limit, their sum beyond it.
        QTest::newRow("sınırı aşan toplam") << QStringList{"parti=domates", "brut=1000", "fiyat=600.000.000", "satir", "parti=domates", "brut=400",
                                                           "fiyat=1.500.000.000"}
                                            << "Hatalı değer" << "Fatura toplamı en fazla 999.999.999.999,99 olabilir.";
    }

    void hatali_sayilar()
    {
        QFETCH(QStringList, girdi);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        const QMap<QString, int> sutunlar{{"adet", ADET}, {"brut", BRUT}, {"fiyat", FIYAT}, {"indirim", INDIRIM}, {"vergi", VERGI}};
        sayfayi_ac();
        yeni_satis();
        cari_sec(QStringLiteral("Özdemir"));
        int satir = -1;
        for (const QString& a : girdi) {
            const QString ad = a.section(u'=', 0, 0);
            const QString deger = a.section(u'=', 1);
            // The first step opens the first line by itself, so a row need not begin with "satir".
            // From then on only "satir" adds one, and `satir` holds the index of the line being
            // filled.
            if (ad == u"satir" || satir < 0) {
                tus(Qt::Key_F2);
                satir = p().tablo->rowCount() - 1;
                if (ad == u"satir")
                    continue;
            }
            if (ad == u"parti")
                parti_sec(satir, deger);
            else if (ad == u"indirim_alani")
                p().indirim_alani->setText(deger);
            else
                yaz(satir, sutunlar.value(ad), deger);
        }
        const QString ozet = p()._ozet_al();
        // The message box is answered; a payment window, which must not open, is cancelled
        // and the answer waits for the box that follows it.
        bool odeme_acildi = false;
        QStringList kutu;
        DiyalogCevaplayici::temizle();
        // The lambda holds references to the locals above. This works because bekle waits until
        // the answer has been used before the test ends.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            if (qobject_cast<OdemePenceresi*>(d)) {
                odeme_acildi = true;
                d->reject();
                // False keeps the answer in the queue after the payment window was cancelled, so
                // the message box that follows is still recorded and closed.
                return false;
            }
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            kutu << m->windowTitle() << m->text();
            m->button(QMessageBox::Ok) ? m->button(QMessageBox::Ok)->click() : m->accept();
            return true;
        });
        tus(Qt::Key_F9);
        bekle();
        // The texts alone would not show that the payment window had been opened first; this flag
        // does.
        QVERIFY(!odeme_acildi);
        QCOMPARE(kutu, (QStringList{baslik, metin}));
        QVERIFY(postlar().isEmpty());
        QCOMPARE(p()._ozet_al(), ozet);
        QVERIFY(p()._odemeler.isEmpty());
    }

    // The refusal of a discount above the lines is the screen's, so it reads in the user's
    // language (the server's own would have come in Turkish).
    void fatura_indirimi_kullanicinin_dilinde()
    {
        ceviri::yukle(QStringLiteral("de"));
        // The guard also runs when a failed check returns early. Without it the later tests would
        // compare Turkish texts with a German screen.
        const auto geri = qScopeGuard([] { ceviri::yukle(QStringLiteral("tr")); });
        sayfayi_ac();
        yeni_satis();
        cari_sec(QStringLiteral("Özdemir"));
        tus(Qt::Key_F2);
        parti_sec(0, QStringLiteral("domates"));
        yaz(0, BRUT, QStringLiteral("10"));
        yaz(0, FIYAT, QStringLiteral("2"));
        p().indirim_alani->setText(QStringLiteral("60"));
        tamam();
        tus(Qt::Key_F9);
        bekle();
        // 10 × 2 = 20 is the sum that the discount of 60 is measured against. Both numbers are put
        // into the translated sentence.
        QCOMPARE(gorulen(), (QStringList{"Hinweis", "Der Rabatt (60) darf die Summe der Positionen (20) nicht übersteigen."}));
        QVERIFY(postlar().isEmpty());
    }

    void sifir_fiyatli_satis_odeme_sormaz()
    {
        sayfayi_ac();
        yeni_satis();
        cari_sec(QStringLiteral("Özdemir"));
        // The price cell stays empty, so the line's amount is 50 × 0 = 0 and there is nothing to
        // pay. Only one answer is queued: a payment window would find none for it.
        kilo_satiri_gir(QStringLiteral("50"), QString());
        tamam();
        tus(Qt::Key_F9);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Kaydedildi", "Satış kaydedildi. Seri no: 1"}));
        const QJsonObject g = postlar().at(0).toObject().value("govde").toObject();
        QCOMPARE(g.value("odemeler").toArray(), QJsonArray());
        QCOMPARE(g.value("odeme_tipi").toString(), QStringLiteral("acik_hesap"));
        // The empty price is sent as "0", not left out, unlike the optional cells of a line.
        QCOMPARE(g.value("kalemler").toArray().at(0).toObject().value("fiyat").toString(), QStringLiteral("0"));
        QCOMPARE(g.value("kalemler").toArray().at(0).toObject().value("tutar").toString(), QStringLiteral("0"));
        // A sale waiting for its prices: badge and colour.
        QCOMPARE(p().fiyat_bekleyen_butonu->rozet(), 1);
        QCOMPARE(test_destek::hucre(p().liste_tablosu, 0, 0)->background().color(), SalesPage::FIYAT_BEKLEYEN_RENGI);
    }

    void uyarili_yanit_dikkat_kutusunda()
    {
        sayfayi_ac();
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        tus(Qt::Key_F2);
        // Cucumbers are batch "4" with 44 kg in stock, so selling 50 kg is 6 kg too much. The page
        // does not stop this: the sale is stored, and the server's warning changes the title of
        // the message.
        parti_sec(0, QStringLiteral("salatalık"));
        yaz(0, BRUT, QStringLiteral("50"));
        yaz(0, FIYAT, QStringLiteral("3"));
        odeme_cevapla({QStringLiteral("acik_hesap")});
        tamam();
        tus(Qt::Key_F9);
        bekle();
        // 50 kg out of 44: saved, and the server says so.
        QCOMPARE(gorulen().value(0), QStringLiteral("Dikkat"));
        QVERIFY2(gorulen().value(1).startsWith(QStringLiteral("Satış kaydedildi. Seri no: 1\n\nParti 4 (Salatalık): kalan stoktan fazla satıldı")),
                 qPrintable(gorulen().value(1)));
        QCOMPARE(satislar().size(), 1);
    }

    void karma_odeme_ve_odeme_vazgec()
    {
        sayfayi_ac();
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        kilo_satiri_gir(QStringLiteral("100"), QStringLiteral("10"));
        // Cancelling the window saves nothing and keeps the split as it was.
        odeme_cevapla({}, {}, true);
        tus(Qt::Key_F9);
        bekle();
        QVERIFY(postlar().isEmpty());
        QVERIFY(p()._odemeler.isEmpty());
        // 300 + 700 covers the total of 100 kg × 10 = 1000. The amounts have to add up:
        // odeme_cevapla rejects a window that stays open after confirming, and nothing would be
        // saved.
        odeme_cevapla({QStringLiteral("pesin"), QStringLiteral("kart")}, {QStringLiteral("300"), QStringLiteral("700")});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        tus(Qt::Key_F9);
        bekle();
        const QJsonObject g = postlar().at(0).toObject().value("govde").toObject();
        // With more than one payment the sale's own type becomes "karma", and the amounts are
        // found only in the "odemeler" list.
        QCOMPARE(g.value("odeme_tipi").toString(), QStringLiteral("karma"));
        QCOMPARE(g.value("odemeler").toArray(), (QJsonArray{odeme("pesin", "300"), odeme("kart", "700")}));
        QCOMPARE(test_destek::hucre(p().liste_tablosu, 0, 4)->text(), QStringLiteral("karma"));
        // A stored split is offered again when the sale is edited.
        p().liste_tablosu->selectRow(0);
        p().faturayi_ac();
        QCOMPARE(p().odeme_ozet_etiketi->text(), QStringLiteral("Karma (2 yöntem)"));
        QCOMPARE(p()._odemeler, (QJsonArray{odeme("pesin", "300"), odeme("kart", "700")}));
    }

    void gidis_donus_gosterim_bicimi()
    {
        sayfayi_ac();
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        // 21.7 × 10 = 217. The values in this test have decimals on purpose, because a comma or a
        // lost digit on the way to the server and back would show in them.
        kilo_satiri_gir(QStringLiteral("21,7"), QStringLiteral("10"));
        yaz(0, VERGI, QStringLiteral("8,5"));
        p().indirim_alani->setText(QStringLiteral("12,5"));
        p().para_birimi_alani->kod_sec(QStringLiteral("EUR"));
        p().kur_alani->setText(QStringLiteral("1,95"));
        // The spaces at both ends are typed to show that the page sends the note without them.
        metin_yaz(p().aciklama_alani, QStringLiteral("  sabah teslim  "));
        p().vade_alani->ayarla(QDate::currentDate().addDays(30));
        odeme_cevapla({QStringLiteral("acik_hesap")});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        tus(Qt::Key_F9);
        bekle();
        QCOMPARE(gorulen().value(0), QStringLiteral("Kaydedildi"));
        const QJsonObject g = postlar().at(0).toObject().value("govde").toObject();
        QCOMPARE(g.value("indirim_tutari").toString(), QStringLiteral("12.5"));
        QCOMPARE(g.value("kur_degeri").toString(), QStringLiteral("1.95"));
        QCOMPARE(g.value("para_birimi").toString(), QStringLiteral("EUR"));
        QCOMPARE(g.value("aciklama").toString(), QStringLiteral("sabah teslim"));
        QCOMPARE(g.value("vade_tarihi").toString(), QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd")));
        const QJsonObject kalem = g.value("kalemler").toArray().at(0).toObject();
        QCOMPARE(kalem.value("vergi_orani").toString(), QStringLiteral("8.5"));
        QCOMPARE(kalem.value("brut_kilo").toString(), QStringLiteral("21.7"));
        QCOMPARE(kalem.value("tutar").toString(), QStringLiteral("217"));

        // Loaded back: each stored value in display form (a rate of 8,5 is not rounded to 8).
        p().liste_tablosu->selectRow(0);
        p().faturayi_ac();
        QCOMPARE(p().kur_alani->text(), QStringLiteral("1,95"));
        QCOMPARE(p().indirim_alani->text(), QStringLiteral("12,5"));
        QCOMPARE(p().para_birimi_alani->kod(), QStringLiteral("EUR"));
        QCOMPARE(p().aciklama_alani->text(), QStringLiteral("sabah teslim"));
        QCOMPARE(p().vade_alani->metin().value_or(QString()), g.value("vade_tarihi").toString());
        QCOMPARE(hucre(0, BRUT), QStringLiteral("21,7"));
        QCOMPARE(hucre(0, VERGI), QStringLiteral("8,5"));
        // The loaded texts must match the snapshot taken on opening; the comma forms alone do not
        // make a change.
        QVERIFY(!p().degisiklik_var());
        // Saved unchanged: the same values go back.
        odeme_cevapla();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        tus(Qt::Key_F9);
        bekle();
        // The texts of the first save are still in the list, so index 3 is the text of the second
        // message box.
        QVERIFY2(gorulen().value(3).startsWith(QStringLiteral("Satış güncellendi. Seri no: 1")), qPrintable(gorulen().join(" | ")));
        const QJsonObject put = son_govde(QStringLiteral("PUT"), QStringLiteral("/satis-faturalari/") + satislar().at(0).toObject().value("id").toString());
        // An update carries the number the sale already has, while a create sends null and lets
        // the server number it.
        QCOMPARE(put.value("fis_no").toString(), QStringLiteral("DM%1-1").arg(YIL));
        QCOMPARE(put.value("indirim_tutari").toString(), QStringLiteral("12.5"));
        QCOMPARE(put.value("kur_degeri").toString(), QStringLiteral("1.95"));
        QCOMPARE(put.value("kalemler").toArray().at(0).toObject().value("vergi_orani").toString(), QStringLiteral("8.5"));
        QCOMPARE(put.value("kalemler").toArray().at(0).toObject().value("brut_kilo").toString(), QStringLiteral("21.7"));
    }

    void tukenen_parti_ve_pasif_musteri_duzenlemede()
    {
        // The whole count batch sold to a customer who is inactive now.
        const QString id = satis_tohumla(ref("pasif"),
                                         {QJsonObject{{"lot_id", ref("A1.lot2")}, {"koli_sayisi", 100}, {"fiyat", "4"}, {"tutar", "400"}}},
                                         {odeme("acik_hesap", "400")});
        // satis_tohumla gives an empty id when the fixture is refused, and the later path with
        // this id would then be meaningless.
        QVERIFY(!id.isEmpty());
        sayfayi_ac();
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 1);
        p().liste_tablosu->selectRow(0);
        QTest::mouseClick(p().duzenle_butonu, Qt::LeftButton);
        QVERIFY(p().duzenleyici_onde());
        // The batch is offered in this row only, marked as sold out.
        QCOMPARE(p()._partiler.size(), 3);
        AranabilirKutu* kutu = p()._parti_kutusu(0);
        QVERIFY2(kutu->text().startsWith(QStringLiteral("P-1 — ")), qPrintable(kutu->text()));
        QVERIFY2(kutu->text().endsWith(QStringLiteral(" — Marul (Stok tükendi)")), qPrintable(kutu->text()));
        // The sold-out record still carries its measure. Without it the line would be worked out
        // by weight and lose its amount of 100 × 4.
        QCOMPARE(kutu->secili_kayit()->value("olcum").toString(), QStringLiteral("adet"));
        QCOMPARE(hucre(0, ADET), QStringLiteral("100"));
        QCOMPARE(hucre(0, BRUT), QString());
        // The inactive customer is offered, so that the sale keeps it.
        QVERIFY(p().cari_kutusu->secili_kayit());
        QCOMPARE(p().cari_kutusu->secili_kayit()->value("id").toString(), ref("pasif"));
        QVERIFY(p().cari_kutusu->text().endsWith(QStringLiteral(" — Eski Müşteri")));
        yaz(0, FIYAT, QStringLiteral("5"));
        // 100 pieces × 5 = 500. The stored payment of 400 follows the new total when the window is
        // confirmed, as the last check shows.
        QCOMPARE(hucre(0, TUTAR), QStringLiteral("500"));
        odeme_cevapla();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        tus(Qt::Key_F9);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Kaydedildi", "Satış güncellendi. Seri no: 1"}));
        const QJsonObject put = son_govde(QStringLiteral("PUT"), QStringLiteral("/satis-faturalari/") + id);
        QCOMPARE(put.value("business_partner_id").toString(), ref("pasif"));
        // A line by count sends "koli_sayisi" as a JSON number and no weights, while prices and
        // amounts travel as text.
        QCOMPARE(put.value("kalemler").toArray(),
                 (QJsonArray{QJsonObject{{"lot_id", ref("A1.lot2")}, {"koli_sayisi", 100}, {"fiyat", "5"}, {"tutar", "500"}}}));
        QCOMPARE(put.value("odemeler").toArray(), (QJsonArray{odeme("acik_hesap", "500")}));
    }

    void satir_ekleme_kurallari()
    {
        sayfayi_ac();
        yeni_satis();
        // A new line needs the required cell of the line above: "Brüt kg" by weight ...
        tus(Qt::Key_F2);
        parti_sec(0, QStringLiteral("domates"));
        tamam();
        tus(Qt::Key_F2);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Satır tamamlanmadı", "Yeni satır açmadan önce mevcut satırda 'Brüt kg' alanını doldurun."}));
        QCOMPARE(p().tablo->rowCount(), 1);
        // ... "Adet" by count.
        parti_sec(0, QStringLiteral("marul"));
        DiyalogCevaplayici::temizle();
        tamam();
        QTest::mouseClick(p().satir_ekle_butonu, Qt::LeftButton);
        bekle();
        QCOMPARE(gorulen().value(1), QStringLiteral("Yeni satır açmadan önce mevcut satırda 'Adet' alanını doldurun."));
        yaz(0, ADET, QStringLiteral("2"));
        // A click below the last row opens a line, its batch box in focus.
        etkinlestir();
        // Ten pixels below the only row, in the empty part of the table. The count was filled in
        // before, since the click obeys the same rule as F2.
        const int alt = p().tablo->rowViewportPosition(0) + p().tablo->rowHeight(0) + 10;
        QTest::mouseClick(p().tablo->viewport(), Qt::LeftButton, {}, QPoint(40, alt));
        QCOMPARE(p().tablo->rowCount(), 2);
        // The focus moves through the event loop after the row is added, so it is waited for and
        // not compared at once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p()._parti_kutusu(1)));
        QCOMPARE(p().tablo->currentRow(), 1);
        // F3 removes the current line without a question.
        tus(Qt::Key_F3);
        QCOMPARE(p().tablo->rowCount(), 1);
        QCOMPARE(hucre(0, ADET), QStringLiteral("2"));

        // "4" lists batch 4 before 14, and nothing whose remaining quantity holds a 4.
        tus(Qt::Key_F2);
        AranabilirKutu* kutu = p()._parti_kutusu(1);
        kutu->setFocus();
        metin_yaz(kutu, QStringLiteral("4"));
        // Batches "4" and "14" match by number. The tomatoes with 1.400 kg left do not appear, and
        // the exact number comes before the one that merely contains it.
        QCOMPARE(kutu->satirlar().size(), 2);
        QVERIFY2(kutu->satirlar().at(0).startsWith(QStringLiteral("4 — Salatalık (kalan 44 kg")), qPrintable(kutu->satirlar().join(" | ")));
        QVERIFY(kutu->satirlar().at(1).startsWith(QStringLiteral("14 — Portakal (kalan 40 kg")));
        QCOMPARE(p()._partiler.size(), 4);
        QVERIFY(parti_etiketi(p()._partiler.at(0)).contains(QStringLiteral("1.400")));
    }

    void partisi_olmayan_isletme()
    {
        // Without batches in stock no line can be added, also in an edited sale.
        for (const char* a : {"A1", "A4", "A14"})
            QCOMPARE(s_->sil(QStringLiteral("/alis-faturalari/") + ref(a) + QStringLiteral("?kullanici_id=") + d_.yonetici, d_.jeton).durum, 204);
        sayfayi_ac();
        yeni_satis();
        QVERIFY(p()._partiler.isEmpty());
        tamam();
        tus(Qt::Key_F2);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Uyarı", "Bakiyesi olan parti yok."}));
        QCOMPARE(p().tablo->rowCount(), 0);
    }

    void ayrilma_ve_degisiklik()
    {
        sayfayi_ac();
        // Counted before the editor opens. Later the number must be higher by exactly one, so
        // leaving with Discard fetches the list once.
        const QJsonArray getirmeler_once = s_->istekler(QStringLiteral("GET"), QStringLiteral("/satis-faturalari"));
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        kilo_satiri_gir(QStringLiteral("20"), QStringLiteral("2"));
        metin_yaz(p().aciklama_alani, QStringLiteral("not"));
        // The snapshot includes the partner, the line and the note. After Cancel it must be the
        // same, so the question itself does not touch the editor.
        const QString ozet = p()._ozet_al();
        QVERIFY(p().degisiklik_var());
        // Cancel keeps every field.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Cancel);
        QVERIFY(!p().ayrilabilir());
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Kaydedilmedi", "Kaydedilmemiş bilgiler var. Kaydedilsin mi?"}));
        QCOMPARE(p()._ozet_al(), ozet);
        QVERIFY(p().duzenleyici_onde());
        // Discard clears and fetches the list again.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Discard);
        QVERIFY(p().ayrilabilir());
        bekle();
        QVERIFY(!p().duzenleyici_onde());
        QCOMPARE(p().tablo->rowCount(), 0);
        QVERIFY(!p().cari_kutusu->secili_kayit());
        QVERIFY(p().aciklama_alani->text().isEmpty());
        QCOMPARE(s_->istekler(QStringLiteral("GET"), QStringLiteral("/satis-faturalari")).size(), getirmeler_once.size() + 1);
        QVERIFY(postlar().isEmpty());
        // Save from the question: the payment window, then the list.
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        kilo_satiri_gir(QStringLiteral("20"), QStringLiteral("2"));
        // Three dialogs in this order: the question, the payment window, the result. ayrilabilir
        // returns true only after the save has gone through, which allows the caller to leave.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Save);
        odeme_cevapla({QStringLiteral("acik_hesap")});
        tamam();
        QVERIFY(p().ayrilabilir());
        bekle();
        QCOMPARE(postlar().size(), 1);
        QVERIFY(!p().duzenleyici_onde());
        // A stored sale: only a real change counts; the split counts too.
        p().liste_tablosu->selectRow(0);
        p().faturayi_ac();
        QVERIFY(!p().degisiklik_var());
        // Typing the stored value again is no change: the test compares contents and does not note
        // that a cell was edited.
        yaz(0, FIYAT, QStringLiteral("2"));
        QVERIFY(!p().degisiklik_var());
        // Set directly, without the payment window, to change nothing but the split: the amount
        // stays 40 and only the type differs from the stored one.
        p()._odemeler = QJsonArray{odeme("pesin", "40")};
        QVERIFY(p().degisiklik_var());
        // A tour leaves without a question.
        p().turdan_ayril();
        QVERIFY(!p().duzenleyici_onde());
        QVERIFY(p()._duzenlenen_id.isEmpty());
        // The shell's menu routing reads duzenleyici_onde.
        p().yeni_moduna_gec();
        QVERIFY(p().duzenleyici_onde());
        p().liste_moduna_gec();
        QVERIFY(!p().duzenleyici_onde());
    }

    void silme_ve_f5()
    {
        const QString id = satis_tohumla(ozdemir(), {kilo_kalemi("10", "3", "30")}, {odeme("pesin", "30")});
        QStringList ekstre;
        // Replaces the opener of the account statement with one that records the partner's id and
        // name. init takes it out again, because the lambda refers to the local list.
        fatura_ekrani_test::ekstre_acicisi_ayarla([&](const QString& c, const QString& ad, QWidget*) { ekstre << c << ad; });
        sayfayi_ac();
        QSignalSpy degisti(sayfa_.get(), &SalesPage::veri_degisti);
        // F5 without a row.
        p().liste_tablosu->clearSelection();
        tamam();
        QTest::keyClick(p().liste_tablosu, Qt::Key_F5);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Cari gör", "Listeden bir satır seçin."}));
        p().liste_tablosu->selectRow(0);
        etkinlestir();
        // F5 is sent to the list and not through tus, since the list is in front and the selected
        // row decides whose statement is opened.
        QTest::keyClick(p().liste_tablosu, Qt::Key_F5);
        QCOMPARE(ekstre, (QStringList{ozdemir(), "Özdemir Manav"}));

        // Escape deletes nothing.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::ozel([](QDialog* d) {
            if (!qobject_cast<QMessageBox*>(d))
                return false;
            // Escape stands for a user who closes the box without reading it. It must count as no,
            // which the missing DELETE request and the unchanged sale confirm.
            QTest::keyClick(d, Qt::Key_Escape);
            return true;
        });
        QTest::mouseClick(p().sil_butonu, Qt::LeftButton);
        bekle();
        QVERIFY(s_->istekler(QStringLiteral("DELETE"), QStringLiteral("/satis-faturalari/") + id).isEmpty());
        QCOMPARE(satislar().size(), 1);
        QCOMPARE(degisti.count(), 0);

        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        QTest::mouseClick(p().sil_butonu, Qt::LeftButton);
        bekle();
        // The answered question is followed by nothing that is compared here, so only the first
        // two texts are taken.
        QCOMPARE(gorulen().mid(0, 2),
                 (QStringList{"Fatura silinsin mi?",
                              QStringLiteral("DM%1-1 numaralı satış faturası kalemleriyle birlikte silinecek.\n\nBu işlem geri alınamaz. Devam edilsin mi?").arg(YIL)}));
        const QJsonArray silme = s_->istekler(QStringLiteral("DELETE"), QStringLiteral("/satis-faturalari/") + id);
        QCOMPARE(silme.size(), 1);
        // The server is told who deletes through the query, as a DELETE has no body here.
        QCOMPARE(silme.at(0).toObject().value("sorgu").toObject().value("kullanici_id").toString(), d_.yonetici);
        QVERIFY(satislar().isEmpty());
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 0);
        // A deleted sale may have been waiting for prices: the notifications reload.
        QCOMPARE(degisti.count(), 1);
    }

    void liste_sutunlari_rozetler_suzgecler()
    {
        // The five sales cover the cases of the list: a split payment with a note, a sale without
        // prices, one with a due date, a foreign currency with a rate and one without. Their
        // voucher numbers run from 1 to 5 in this order.
        satis_tohumla(akdeniz(), {kilo_kalemi("10", "3", "30")}, {odeme("pesin", "10"), odeme("kart", "20")}, {{"aciklama", "iki ödeme"}});
        satis_tohumla(ozdemir(), {kilo_kalemi("5", "0", "0")}, {});
        satis_tohumla(ozdemir(), {kilo_kalemi("4", "5", "20")}, {odeme("acik_hesap", "20")}, {{"vade_tarihi", bugun()}});
        satis_tohumla(akdeniz(), {kilo_kalemi("10", "2", "20")}, {odeme("kart", "20")}, {{"para_birimi", "EUR"}, {"kur_degeri", "35.5"}});
        satis_tohumla(akdeniz(), {kilo_kalemi("10", "1", "10")}, {odeme("acik_hesap", "10")}, {{"para_birimi", "USD"}});
        sayfayi_ac();
        const QJsonArray getir = s_->istekler(QStringLiteral("GET"), QStringLiteral("/satis-faturalari"));
        QCOMPARE(getir.last().toObject().value("sorgu").toObject().value("period_id").toString(), d_.donem);
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 5);
        QCOMPARE(p().liste_tablosu->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Fatura tutarı"));
        QMap<QString, QStringList> satirlar;
        for (int r = 0; r < 5; ++r) {
            QStringList s;
            for (int c = 0; c < 8; ++c)
                s << test_destek::hucre(p().liste_tablosu, r, c)->text();
            // Keyed by voucher number, so the checks below do not depend on how the list is
            // sorted.
            satirlar.insert(s.at(1), s);
        }
        auto fis = [](int n) { return QStringLiteral("DM%1-%2").arg(YIL).arg(n); };
        QCOMPARE(satirlar.value(fis(1)), (QStringList{"Akdeniz Meyve Pazarı", fis(1), bugun(), "", "karma", "iki ödeme", "30 TRY", ""}));
        QCOMPARE(satirlar.value(fis(2)).at(4), QStringLiteral("Açık hesap"));
        QCOMPARE(satirlar.value(fis(3)).at(3), bugun());
        // 20 EUR × 35.5 = 710 TRY. The amount column shows the converted sum and the last column
        // how it came about; without a rate the sum stays in its own currency and the column says
        // so.
        QCOMPARE(satirlar.value(fis(4)).mid(4), (QStringList{"Kart", "", "710 TRY", "20 EUR × 35,5"}));
        QCOMPARE(satirlar.value(fis(5)).mid(6), (QStringList{"10 USD", "kur girilmemiş"}));
        // One sale waits for its prices; none is orphaned.
        QCOMPARE(p().fiyat_bekleyen_butonu->rozet(), 1);
        QVERIFY(p().oksuz_butonu->isHidden());
        QTest::mouseClick(p().fiyat_bekleyen_butonu, Qt::LeftButton);
        QVERIFY(p().fiyat_bekleyen_butonu->isChecked());
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 1);
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 1"));
        QCOMPARE(test_destek::hucre(p().liste_tablosu, 0, 1)->text(), fis(2));
        for (int c = 0; c < 8; ++c)
            QCOMPARE(test_destek::hucre(p().liste_tablosu, 0, c)->background().color(), SalesPage::FIYAT_BEKLEYEN_RENGI);
        // The search applies on top of the filter.
        metin_yaz(p().arama_alani, fis(3));
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 0);
        p().arama_alani->clear();
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 1);

        // The purchase goes: every sale from it is orphaned; the button shows up with its count.
        QCOMPARE(s_->sil(QStringLiteral("/alis-faturalari/") + ref("A1") + QStringLiteral("?kullanici_id=") + d_.yonetici, d_.jeton).durum, 204);
        p().listeyi_yenile();
        QVERIFY(!p().oksuz_butonu->isHidden());
        QCOMPARE(p().oksuz_butonu->rozet(), 5);
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 1);   // the price filter is still on
        // The orphan colour wins over the price colour.
        QCOMPARE(test_destek::hucre(p().liste_tablosu, 0, 0)->background().color(), SalesPage::OKSUZ_RENGI);
        // Both filters are on now and a sale has to meet both: of the five orphaned ones only the
        // one without a price remains. Switching the price filter off shows the five.
        QTest::mouseClick(p().oksuz_butonu, Qt::LeftButton);
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 1);
        QTest::mouseClick(p().fiyat_bekleyen_butonu, Qt::LeftButton);
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 5);
        // A filter whose kind is gone switches itself off.
        for (const QJsonValue& v : satislar())
            QCOMPARE(s_->sil(QStringLiteral("/satis-faturalari/") + v.toObject().value("id").toString() + QStringLiteral("?kullanici_id=") + d_.yonetici, d_.jeton).durum, 204);
        // No sale is left, so the orphan filter has nothing to show. If it stayed on with its
        // button hidden, the user could not switch it off again.
        p().listeyi_yenile();
        QVERIFY(!p().oksuz_butonu->isChecked());
        QVERIFY(!p()._sadece_oksuz);
        QVERIFY(p().oksuz_butonu->isHidden());
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 0"));
    }

    void liste_getirilemeyince()
    {
        satis_tohumla(akdeniz(), {kilo_kalemi("10", "3", "30")}, {odeme("pesin", "30")});
        sayfayi_ac();
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 1);
        // Without a count the rule answers one request, so the second refresh further down
        // succeeds without clearing anything.
        s_->ariza_ekle(QJsonObject{{"yol", "/satis-faturalari"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Bakımdayız."}});
        p().listeyi_yenile();
        // The old rows are removed when the fetch fails. The label then gives the reason, so the
        // empty table is not taken for a business without sales.
        QCOMPARE(p().liste_tablosu->model()->rowCount(), 0);
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Liste alınamadı: Bakımdayız."));
        // The badges keep what they had.
        QCOMPARE(p().fiyat_bekleyen_butonu->rozet(), 0);
        p().listeyi_yenile();
        QCOMPARE(p().liste_bilgi->text(), QStringLiteral("Toplam fatura: 1"));
    }

    void hizli_cari_karti()
    {
        sayfayi_ac();
        yeni_satis();
        QJsonObject gorulen_degerler;
        QString baslik;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            baslik = k->windowTitle();
            // Title and values are read before the click, as the card is closed by it. They show
            // what the page filled in: the typed name and the kind "musteri".
            gorulen_degerler = k->veriler();
            k->kaydet_dugmesi()->click();
            return true;
        });
        QTest::mouseClick(p().cari_kutusu, Qt::LeftButton);
        metin_yaz(p().cari_kutusu, QStringLiteral("Yeni Hal Manavı"));
        QTest::keyClick(p().cari_kutusu, Qt::Key_Return);
        bekle();
        QCOMPARE(baslik, QStringLiteral("Cari bulunamadı — yeni cari kartı"));
        QCOMPARE(gorulen_degerler.value("unvan").toString(), QStringLiteral("Yeni Hal Manavı"));
        QCOMPARE(gorulen_degerler.value("kart_tipi").toString(), QStringLiteral("musteri"));
        const QJsonObject g = son_govde(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler"));
        QCOMPARE(g.value("unvan").toString(), QStringLiteral("Yeni Hal Manavı"));
        // Fields left empty on the card are sent as null and not as empty text.
        QCOMPARE(g.value("telefon"), QJsonValue());
        QCOMPARE(g.value("vergi_no"), QJsonValue());
        QCOMPARE(g.value("tenant_id").toString(), d_.tenant);
        QCOMPARE(g.value("company_id").toString(), d_.sirket);
        QVERIFY(p().cari_kutusu->secili_kayit());
        QVERIFY(p().cari_kutusu->text().endsWith(QStringLiteral(" — Yeni Hal Manavı")));
        QCOMPARE(p().bakiye_alani->text(), QStringLiteral("0 TRY"));

        // Refused: "Eklenemedi" with the server's words; nothing chosen.
        s_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/cariler"}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", 409}, {"detail", "Bu ünvan zaten var."}});
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<CardDialog*>(d);
            if (!k)
                return false;
            k->kaydet_dugmesi()->click();
            return true;
        });
        tamam();
        p().cari_kutusu->setFocus();
        p().cari_kutusu->selectAll();
        metin_yaz(p().cari_kutusu, QStringLiteral("Başka Biri"));
        QTest::keyClick(p().cari_kutusu, Qt::Key_Return);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Eklenemedi", "Bu ünvan zaten var."}));
        // A refused partner must not stay in the box as if chosen, since the sale would have no id
        // to store.
        QVERIFY(!p().cari_kutusu->secili_kayit());
    }

    void bakiye_ve_sonraki_numara()
    {
        satis_tohumla(akdeniz(), {kilo_kalemi("10", "3", "30")}, {odeme("acik_hesap", "30")});
        sayfayi_ac();
        yeni_satis();
        // One sale is stored already, so the preview shows the next number, 2.
        QCOMPARE(p().fis_no_alani->text(), QStringLiteral("DM%1-2  (otomatik)").arg(YIL));
        cari_sec(QStringLiteral("Akdeniz"));
        // The sale on open account leaves 10 × 3 = 30 owing. A balance above zero is shown in its
        // own colour and in bold, while a zero balance gets the other colour checked below.
        QCOMPARE(p().bakiye_alani->text(), QStringLiteral("30 TRY"));
        QVERIFY(p().bakiye_alani->styleSheet().contains(QStringLiteral("#3b6d11")));
        QVERIFY(p().bakiye_alani->styleSheet().contains(QStringLiteral("font-weight: 600")));
        cari_sec(QStringLiteral("Özdemir"));
        QCOMPARE(p().bakiye_alani->text(), QStringLiteral("0 TRY"));
        QVERIFY(p().bakiye_alani->styleSheet().contains(QStringLiteral("#5f5e5a")));
        // A failing balance empties the field without a message.
        s_->ariza_ekle(QJsonObject{{"yol", "/raporlar/cari-bakiye"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}});
        cari_sec(QStringLiteral("Akdeniz"));
        // The earlier balance belonged to another partner, so the field is emptied. Keeping the
        // old number would show it beside the wrong name.
        QVERIFY(p().bakiye_alani->text().isEmpty());
    }

    void ekran_goruntuleri()
    {
        satis_tohumla(akdeniz(), {kilo_kalemi("120", "12.5", "1500")}, {odeme("pesin", "1000"), odeme("acik_hesap", "500")});
        satis_tohumla(ozdemir(), {kilo_kalemi("40", "0", "0")}, {});
        satis_tohumla(ozdemir(), {kilo_kalemi("10", "14", "140")}, {odeme("kart", "140")}, {{"aciklama", "Sabah teslim"}});
        sayfayi_ac();
        // Gives the event loop a moment to finish layout and painting before the picture is taken.
        QTest::qWait(50);
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/satis_listesi.png")));
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        kilo_satiri_gir(QStringLiteral("20,5"), QStringLiteral("12,5"));
        yaz(0, FIRE, QStringLiteral("0,5"));
        yaz(0, VERGI, QStringLiteral("1"));
        tus(Qt::Key_F2);
        parti_sec(1, QStringLiteral("marul"));
        yaz(1, ADET, QStringLiteral("12"));
        yaz(1, FIYAT, QStringLiteral("4"));
        metin_yaz(p().aciklama_alani, QStringLiteral("Hal girişi"));
        QTest::qWait(50);
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/satis_duzenleyici.png")));
        QCOMPARE(p().toplam_etiketi->text(), QStringLiteral("Matrah: 298 ₺    Vergi: 2,5 ₺    Genel toplam: 300,5 ₺"));
    }

    // Last: the language of the program changes.
    void ekran_goruntuleri_sagdan_sola()
    {
        // A small dictionary written for this test, with the texts needed for the pictures and the
        // two comparisons. "{d1}" is filled in at run time and has to appear in the translation
        // too.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"}, {"  Yeni ekle", "  إضافة"}, {"  Düzenle", "  تعديل"}, {"  Sil", "  حذف"}, {"  Yazdır", "  طباعة"},
            {"Ara:", "بحث:"}, {"İlgili", "الطرف"}, {"Fiş no", "رقم الإيصال"}, {"Tarih", "التاريخ"}, {"Vade", "الاستحقاق"},
            {"Ödeme tipi", "طريقة الدفع"}, {"Açıklama", "الوصف"}, {"Fatura tutarı", "المبلغ"}, {"Kur", "السعر"},
            {"Toplam fatura: {d1}", "عدد الفواتير: {d1}"}, {"Fatura bilgileri", "بيانات الفاتورة"}, {"İlgili:", "الطرف:"},
            {"Tarih:", "التاريخ:"}, {"Parti", "الدفعة"}, {"Adet", "العدد"}, {"Brüt kg", "الوزن القائم"}, {"Net kg", "الوزن الصافي"},
            {"Fiyat", "السعر"}, {"Tutar", "المبلغ"}, {"F9  Kaydet", "F9  حفظ"}, {"Peşin", "نقدًا"},
            {"Yeni {d1}", "{d1} جديدة"}, {"satış faturası", "فاتورة بيع"}}));
        // Must come before sayfayi_ac, so that the page is built with the Arabic texts and in the
        // right-to-left direction.
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        satis_tohumla(akdeniz(), {kilo_kalemi("120", "12.5", "1500")}, {odeme("pesin", "1500")});
        satis_tohumla(ozdemir(), {kilo_kalemi("40", "0", "0")}, {});
        sayfayi_ac();
        QCOMPARE(yazi_yonu::sade(p().liste_bilgi->text()), QStringLiteral("عدد الفواتير: 2"));
        // The toolbar starts on the right.
        QVERIFY(p().yeni_butonu->mapTo(sayfa_.get(), QPoint()).x() > p().sil_butonu->mapTo(sayfa_.get(), QPoint()).x());
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/satis_listesi_sagdan_sola.png")));
        yeni_satis();
        QCOMPARE(yazi_yonu::sade(p().duzenleyici_basligi->text()), QStringLiteral("فاتورة بيع جديدة"));
        cari_sec(QStringLiteral("Akdeniz"));
        kilo_satiri_gir(QStringLiteral("20"), QStringLiteral("2"));
        tus(Qt::Key_F2);
        parti_sec(1, QStringLiteral("marul"));
        yaz(1, ADET, QStringLiteral("3"));
        yaz(1, FIYAT, QStringLiteral("4"));
        QTest::qWait(50);
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/satis_duzenleyici_sagdan_sola.png")));
        // The following tests expect Turkish again unless they choose a language themselves.
        test_destek::dile_gec(QStringLiteral("tr"));
    }

    // With the shipped dictionaries: the no-tax totals line is before and after the invoice
    // discount, not the "Brutto / Netto" that German and Polish read as with and without VAT.
    void toplam_satiri_indirim_anlaminda_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("bos");
        QTest::addColumn<QString>("dolu");
        QTest::newRow("pl") << "pl" << QStringLiteral("Przed rabatem: 0,00    Po rabacie: 0,00")
                            << QStringLiteral("Przed rabatem: 40 ₺    Po rabacie: 36 ₺");
        QTest::newRow("de") << "de" << QStringLiteral("Vor Rabatt: 0,00    Nach Rabatt: 0,00")
                            << QStringLiteral("Vor Rabatt: 40 ₺    Nach Rabatt: 36 ₺");
    }
    void toplam_satiri_indirim_anlaminda()
    {
        QFETCH(QString, kod);
        QFETCH(QString, bos);
        QFETCH(QString, dolu);
        // Drops the folder of the dictionary made for the Arabic pictures, so the texts come from
        // the shipped ones. It has to be done before the language is switched.
        ceviri::sozluk_klasorunu_ayarla({});
        test_destek::dile_gec(kod);
        auto geri = qScopeGuard([] { test_destek::dile_gec(QStringLiteral("tr")); });
        sayfayi_ac();
        // Before a first line the totals read "0,00" without a currency sign; this text is
        // translated separately from the filled one.
        QCOMPARE(p().toplam_etiketi->text(), bos);
        yeni_satis();
        cari_sec(QStringLiteral("Akdeniz"));
        kilo_satiri_gir(QStringLiteral("20"), QStringLiteral("2"));
        // The 20 kg × 2 = 40 is the sum before the discount, and 40 - 4 = 36 the sum after it.
        // With a discount of zero both would be equal and a swapped pair of words would go
        // unnoticed.
        p().indirim_alani->setText(QStringLiteral("4"));
        QTRY_COMPARE(yazi_yonu::sade(p().toplam_etiketi->text()), dolu);
        // Drawn whole in its place at the bottom row.
        QTRY_VERIFY(p().toplam_etiketi->width() >= p().toplam_etiketi->sizeHint().width());
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/satis_duzenleyici_%1.png").arg(kod)));
    }
};

// The moc include below belongs to the Q_OBJECT class declared in this source file; the build
// needs it there.
TARVELO_TEST_MAIN(SatisSayfasiTesti)
#include "tst_satis_sayfasi.moc"
