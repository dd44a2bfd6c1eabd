// The terminal's sale screen against the stand-in server, driven by touch: cells, the pads'
// keys, pick-list rows and keyboard keys are tapped; what was sent is read from the server's
// request log. The demo business plus two batches: Domates of 40 kg (weighed, "P-40") and
// Marul of 12 pieces (counted, "P-12").

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "bekleme_gostergesi.h"
#include "bicim.h"
#include "ceviri.h"
#include "dokunma.h"
#include "json_sirasi.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/cari_ekle.h"
#include "kasiyer/eylem_karti.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/pencere.h"
#include "kasiyer/satis_ekrani.h"
#include "kasiyer/secim_penceresi.h"
#include "kasiyer/tuslar.h"
#include "kasiyer_ayarlari.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "sayi_alani.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QDate>
#include <QExposeEvent>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <QUuid>
#include <QtTest>

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;
using S = KasiyerSatisEkrani;

namespace {

// Gives the local date as ISO text. Seeded sales are dated with it and the `tarih` of sent sales
// is compared with it, so both sides of those checks share one format.
QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// The next number pad: its title and preset are kept, `tuslar` tapped ("," the comma key),
// then "Tamam" (or "Vazgeç").
void pad(const QString& tuslar, bool tamam = true, QString* baslik = nullptr, QString* ilk = nullptr, bool* virgul = nullptr)
{
    // Only queues an answer; the taps happen when the pad opens. So `pad()` has to come before the
    // tap that opens it. The lambda copies `tuslar` and the out pointers, not what they point to,
    // so the caller's variables must still exist when the pad is answered. Returning false for
    // another kind of dialog leaves that dialog to some other answer.
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* p = qobject_cast<SayiGirisPenceresi*>(d);
        if (!p)
            return false;
        if (baslik)
            *baslik = p->windowTitle();
        // The preset has to be read before the "C" key below is tapped, since that key empties the
        // display.
        if (ilk)
            *ilk = p->gosterim();
        // A pad for whole numbers has no comma key and its pointer is null: the count pad of a
        // counted line reports false here, a gross weight pad true.
        if (virgul)
            *virgul = p->virgul_dugmesi != nullptr;
        // Clearing first makes the result depend on `tuslar` alone. Without it the digits would
        // meet whatever value the pad opened with. It also gives `pad(QString())` its meaning:
        // cleared, then confirmed, which empties the field.
        dokun(p->tus_takimi->tus(QStringLiteral("C")));
        // The comma is a button apart from the key grid, so "25,5" becomes the keys 2 and 5, the
        // comma button, then 5. A comma may be given only for a pad that has the button.
        for (const QChar c : tuslar)
            dokun(c == QLatin1Char(',') ? p->virgul_dugmesi : p->tus_takimi->tus(QString(c)));
        dokun(tamam ? p->tamam_dugmesi : p->vazgec_dugmesi);
        return true;
    });
}

// The next pick list: the row whose main line is `etiket` is tapped, then "Seç".
void sec(const QString& etiket, QStringList* gorunen = nullptr, QString* baslik = nullptr)
{
    // Queued ahead of the tap that opens the list, as `pad()` is. The out lists are filled while
    // the dialog is being answered, so they must outlive that moment.
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* p = qobject_cast<SecimPenceresi*>(d);
        if (!p)
            return false;
        // Collects the full text of the rows, which may run over two lines ("Domates", then the
        // batch and what is left), while the search below compares the main line alone, kept under
        // its own item role.
        if (gorunen)
            for (int i = 0; i < p->liste->count(); ++i)
                *gorunen << p->liste->item(i)->text();
        if (baslik)
            *baslik = p->windowTitle();
        for (int i = 0; i < p->liste->count(); ++i)
            if (p->liste->item(i)->data(Qt::UserRole + 1).toString() == etiket) {
                // Item rectangles are in the viewport's coordinates, so the tap goes to the
                // viewport and not to the list widget. If no row matches, nothing is tapped here
                // and "Seç" is pressed with the selection as it stands.
                dokun(p->liste->viewport(), p->liste->visualItemRect(p->liste->item(i)).center());
                break;
            }
        dokun(p->sec_dugmesi);
        return true;
    });
}

// A tick box is tapped on its box (its width runs far past its short label).
void kutucuga_dokun(QCheckBox* k)
{
    // The box sits at the leading edge, so the point is 12 pixels from the left, or from the right
    // in a right-to-left layout. For a width of 300 that is x = 12 or x = 288, at half the height.
    dokun(k, QPoint(k->isRightToLeft() ? k->width() - 12 : 12, k->height() / 2));
}

// The next payment window: the types named are ticked in order; amounts are given on the
// pad for every ticked type but the last when several are ticked; then "Kaydet".
void ode(const QStringList& tipler, const QStringList& tutarlar = {}, Ondalik* toplam = nullptr, QJsonArray* on_dolu = nullptr)
{
    // Works in two stages. While the dialog is being answered, the total and the preset split are
    // read untouched; the ticking, the amounts and "Kaydet" follow from a timer once the window's
    // own loop runs. The timer has the window as its context, so it is dropped if the window goes
    // first.
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* p = qobject_cast<OdemePenceresi*>(d);
        if (!p)
            return false;
        if (toplam)
            *toplam = p->toplam;
        if (on_dolu) {
            // Only rows already ticked at opening are noted, with the amount text they show. This
            // is how a test sees which split the screen handed to the window.
            for (OdemeSatiri* s : p->satirlar)
                if (s->secili())
                    on_dolu->append(QJsonObject{{"odeme_tipi", s->kod}, {"tutar", s->tutar_alani->text()}});
        }
        // Nested pads: the taps run after this answer returns, one at a time.
        QTimer::singleShot(0, p, [p, tipler, tutarlar] {
            // A tap on a ticked box would untick it, so rows that came ticked are left alone.
            // `ode({})` therefore confirms the preset split as it is, and a second `ode` with the
            // same type after a failed save keeps it ticked.
            for (int i = 0; i < tipler.size(); ++i) {
                for (OdemeSatiri* s : p->satirlar)
                    if (s->kutucuk->text() == tipler[i] && !s->secili())
                        kutucuga_dokun(s->kutucuk);
            }
            // `tutarlar[i]` belongs to `tipler[i]`, so there may be fewer amounts than types but
            // not more. A ticked type without an amount here is left to the window to fill.
            for (int i = 0; i < tutarlar.size(); ++i) {
                for (OdemeSatiri* s : p->satirlar)
                    if (s->kutucuk->text() == tipler[i]) {
                        // The pad's answer is queued before the tap on the amount field that opens
                        // the pad, and the wait below lets it be used up before the next amount.
                        // Otherwise two queued pads could be open to the same field.
                        pad(tutarlar[i]);
                        dokun(s->tutar_alani);
                        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
                    }
            }
            // With "Kaydet" disabled, as when the split does not fit, no tap is made. The test
            // then stops at its wait for the `kaydedildi` signal.
            if (p->kaydet_dugmesi->isEnabled())
                dokun(p->kaydet_dugmesi);
        });
        return true;
    });
}

} // namespace

// One server process serves the whole run, while the demo business, the client and the screen are
// set up anew around each test. A test queues its dialog answers first, taps, waits until no
// answer is pending, then compares the cells and labels with the server's log. The tests reach
// into the screen's own members, so renaming a widget or an underscore field there breaks them.
class KasiyerSatisTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    // Ids and session token of the demo business, taken afresh in `init()`. Ids from one test must
    // not be carried to the next.
    sunucu_testi::Demo d_;
    // Maps the reference names used while seeding to the ids the server gave, such as "A40.lot1"
    // for the batch of the purchase "A40".
    QJsonObject ref_;
    std::unique_ptr<ApiClient> api_;
    // Declared after the client because the screen is built on `*api_`. Members are destroyed in
    // reverse order, so the screen goes before the client it refers to; `cleanup()` keeps the same
    // order by hand.
    std::unique_ptr<KasiyerSatisEkrani> e_;

    // An unknown name gives an empty string, not an error. `init()` checks that the last seeded
    // batch is present, so the two batch ids can be relied on inside a test.
    QString ref(const char* ad) const { return ref_.value(QLatin1String(ad)).toString(); }
    QString akdeniz() const { return d_.cariler.value(1); }
    QString domates() const { return ref("A40.lot1"); }
    QString marul() const { return ref("A12.lot1"); }

    QJsonArray istekler(const char* yontem, const QString& yol) { return s_->istekler(QString::fromLatin1(yontem), yol); }
    // Log entries of the sale POSTs in the order they came, so `.last()` is the newest. An entry
    // holds the body under "govde" and the status of the reply under "durum".
    QJsonArray postlar() { return istekler("POST", QStringLiteral("/satis-faturalari")); }
    // Body of the newest sale POST, or an empty object when none was sent, so that a missing
    // request shows up as a failed comparison and not as a crash on an empty array.
    QJsonObject son_post() { return postlar().isEmpty() ? QJsonObject() : postlar().last().toObject().value("govde").toObject(); }
    QJsonArray satislar()
    {
        // Asks the server directly, past the screen and its client. The count of stored sales is
        // what tells a repeated request answered from the store from a second sale being made.
        return s_->get(test_destek::yol_ve_sorgu(QStringLiteral("/satis-faturalari"), {{"company_id", d_.sirket}}), d_.jeton).dizi();
    }

    QJsonObject alis(const char* r, const char* parti, const QJsonObject& satir) const { return sunucu_testi::bugunku_alis(d_, r, parti, satir); }

    // A sale stored through the fixture; its id.
    QString satis_tohumla(const QJsonArray& kalemler, const QJsonArray& odemeler, const QJsonObject& ek = {})
    {
        // Default header for a seeded sale: today, Akdeniz, lira, no discount. The header type
        // follows the split as on the screen: a single payment gives its own code, any other
        // number gives "karma". Line and payment amounts are taken as given, so the caller has to
        // make them add up.
        QJsonObject g{{"ref", "S"}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket}, {"business_partner_id", akdeniz()},
                      {"period_id", d_.donem}, {"fis_no", QJsonValue()}, {"tarih", bugun()}, {"vade_tarihi", QJsonValue()},
                      {"odeme_tipi", odemeler.size() == 1 ? odemeler.at(0).toObject().value("odeme_tipi").toString() : QStringLiteral("karma")},
                      {"odemeler", odemeler}, {"aciklama", QJsonValue()}, {"kur_degeri", QJsonValue()}, {"para_birimi", "TRY"},
                      {"indirim_tutari", "0"}, {"kalemler", kalemler}};
        // `insert` replaces a key that is already there, so `ek` can override a default such as
        // the customer or the currency as well as add a key.
        for (auto it = ek.begin(); it != ek.end(); ++it)
            g.insert(it.key(), it.value());
        const QJsonObject r = s_->tohum(QJsonObject{{"satislar", QJsonArray{g}}});
        // A refused seed leaves only a warning and an empty id, as this helper has a return value
        // and cannot use the `QVERIFY` macros. Callers that depend on the sale check the id
        // themselves.
        if (r.isEmpty())
            qWarning("tohum: %s", qPrintable(s_->son_hata()));
        return r.value(QStringLiteral("S")).toString();
    }

    // ---- The screen ----

    KasiyerSatisEkrani& ekran()
    {
        // The screen is built on first use within a test and shown, because taps are aimed with
        // real widget geometry. The call also starts a new sale, and that is when the customer and
        // batch lists are fetched: seeds, faults and the chosen warehouse that should affect them
        // must be in place before `ekran()`.
        if (!e_) {
            e_ = std::make_unique<KasiyerSatisEkrani>(*api_);
            e_->resize(1024, 768);
            e_->show();
            if (!QTest::qWaitForWindowExposed(e_.get()))
                qWarning("not exposed");
        }
        e_->yeni_satis_baslat();
        return *e_;
    }
    QTableWidget* tablo() { return e_->tablo; }
    // A cell without an item reads "<yok>", so it cannot pass for an item with empty text.
    QString hucre(int r, int c) { return tablo()->item(r, c) ? tablo()->item(r, c)->text() : QStringLiteral("<yok>"); }
    void hucreye_dokun(int r, int c)
    {
        // Scrolls first, since the rectangle of a row outside the visible part lies outside the
        // viewport and a tap on its centre would miss.
        tablo()->scrollToItem(tablo()->item(r, c));
        dokun(tablo()->viewport(), tablo()->visualItemRect(tablo()->item(r, c)).center());
    }
    void musteri_sec(const QString& unvan)
    {
        sec(unvan);
        dokun(e_->musteri_dugmesi);
        // The pick list runs inside the tap, so its answer must be used up by now. A leftover
        // would mean that no list opened, and it could be spent on a later dialog.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }
    // Fills row `r` by touch: the batch, then each given value on its pad.
    void satir_doldur(int r, const QString& urun, const QString& kasa, const QString& brut, const QString& dara, const QString& fiyat,
                      const QString& indirim = {})
    {
        // The batch goes first because it settles the line's channel: a counted batch refuses its
        // gross and tare cells. After that the order is that of the columns.
        sec(urun);
        hucreye_dokun(r, S::URUN);
        const QList<std::pair<int, QString>> alanlar{{S::ADET, kasa}, {S::BRUT, brut}, {S::DARA, dara}, {S::FIYAT, fiyat}, {S::INDIRIM, indirim}};
        for (const auto& [sutun, deger] : alanlar) {
            // An empty text means the field is not touched, so it stays unset. "0" is a value and
            // is typed; several tests rely on a zero being different from nothing entered.
            if (deger.isEmpty())
                continue;
            pad(deger);
            hucreye_dokun(r, sutun);
        }
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }
    // Texts of the answered message boxes, the title followed by the body. Dialogs answered
    // through `ozel` add nothing, so pads and pick lists do not disturb an exact comparison.
    QStringList gorulen() { return DiyalogCevaplayici::gorulen_metinler(); }

private slots:
    void initTestCase()
    {
        // Labels, pad titles and messages are compared as Turkish texts, so the language is loaded
        // before any screen is built.
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
        // Starting a server process costs time, so it is done once. What keeps the tests apart is
        // the work of `init()` and `cleanup()`.
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
    }

    void init()
    {
        // Settings and queued answers live outside the objects of this class and would last from
        // one test to the next, so both are reset before anything else is set up.
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        // A request kept by an earlier test would be settled against this test's server.
        QFile::remove(yanitsiz_istekler::dosya());
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        // Two purchases dated today create the batches: 40 kg at 10 for 400 and 12 pieces at 4 for
        // 48. Their remainders of 40 kg and 12 pieces are the numbers that the stock refusals
        // below count from.
        ref_ = s_->tohum(QJsonObject{
            {"alislar", QJsonArray{alis("A40", "P-40", sunucu_testi::kilo_kalemi(d_, "40", "10", "400")),
                                   alis("A12", "P-12",
                                        QJsonObject{{"stock_item_id", d_.stoklar.value(3)}, {"depot_id", d_.depo}, {"adet", 12},
                                                    {"fiyat", "4"}, {"tutar", "48"}, {"vergi_orani", "0"}})}}});
        QVERIFY2(ref_.contains(QStringLiteral("A12.lot1")), qPrintable(s_->son_hata()));
        // The screen offers the batches of the terminal's warehouse only. This has to be the one
        // the purchases went into; with another one the product list is empty, as
        // `stokta_urun_yok` shows.
        KasiyerAyarlari().depoyu_kaydet(d_.depo, QStringLiteral("ANA — Ana depo"));
        api_ = std::make_unique<ApiClient>(s_->adres());
        // The client logs in as the manager, then gets its company and period by hand, because the
        // screen is built here without the terminal window around it. A sale's body carries these
        // ids.
        const QJsonObject k = api_->giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        api_->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        api_->aktif_donem_id = d_.donem;
        // Drops the requests made by the login and the setup, so counts of logged requests begin
        // with the test itself.
        s_->istekleri_temizle();
    }

    void cleanup()
    {
        // A queued answer that was not used means that a dialog the test expected did not open.
        // The test fails for it even if its own checks passed.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        // Faults belong to the server, which goes on running, so a leftover one would hit the
        // setup of the next test.
        s_->arizalari_temizle();
        e_.reset();
        api_.reset();
    }

    // ---- Line maths ----

    void satir_tutari_data()
    {
        // Values are texts with a decimal point, and an empty one means "not entered". In the last
        // two columns empty means that no net or amount can be worked out, which differs from "0".
        QTest::addColumn<QString>("olcum");
        QTest::addColumn<QString>("kasa");
        QTest::addColumn<QString>("brut");
        QTest::addColumn<QString>("dara");
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("tutar");
        // 2.5 x 0.25 = 0.625 lies exactly between two cents and goes to the even one, 0.62. The
        // next row is its partner: 3.5 x 0.25 = 0.875 gives 0.88. Only the pair shows rounding to
        // even, since always rounding up or always cutting off would pass one of them.
        QTest::newRow("yarım çifte") << "agirlik" << "" << "2.5" << "" << "0.25" << "" << "2.5" << "0.62";
        QTest::newRow("yarım çifte yukarı") << "agirlik" << "" << "3.5" << "" << "0.25" << "" << "3.5" << "0.88";
        // Tare comes off before the price is applied: 25.5 - 0.5 = 25, and 25 x 12.5 = 312.5.
        QTest::newRow("dara düşer") << "agirlik" << "" << "25.5" << "0.5" << "12.5" << "" << "25" << "312.5";
        // 10 - 12 would be -2, so the net is held at 0 and the amount with it. The row below does
        // the same for money: 2 x 3 - 10 would be -4 and gives 0.
        QTest::newRow("brüt daradan az") << "agirlik" << "" << "10" << "12" << "5" << "" << "0" << "0";
        QTest::newRow("indirim tutardan büyük") << "agirlik" << "" << "2" << "" << "3" << "10" << "2" << "0";
        // 2 x 3.333 = 6.666, less the discount of 1 is 5.666, which is stored as 5.67. The
        // discount is money off the line and not a change of the unit price.
        QTest::newRow("indirim sonra") << "agirlik" << "" << "2" << "" << "3.333" << "1" << "2" << "5.67";
        // On the weight channel a count does not stand in for a missing weight: 4 crates at a
        // price of 3 give neither a net nor an amount.
        QTest::newRow("brütsüz adetli kilo satırı") << "agirlik" << "4" << "" << "" << "3" << "" << "" << "";
        QTest::newRow("adet kanalı") << "adet" << "3" << "" << "" << "7.25" << "" << "" << "21.75";
        // The gross still yields a net of 9 on a counted line, but the amount comes from the
        // count, which is missing, so there is none. Net and amount are judged separately.
        QTest::newRow("adetsiz adet satırı") << "adet" << "" << "9" << "" << "7" << "" << "9" << "";
        QTest::newRow("fiyatsız") << "agirlik" << "" << "5" << "" << "" << "" << "5" << "";
    }
    void satir_tutari()
    {
        QFETCH(QString, olcum);
        QFETCH(QString, kasa);
        QFETCH(QString, brut);
        QFETCH(QString, dara);
        QFETCH(QString, fiyat);
        QFETCH(QString, indirim);
        QFETCH(QString, net);
        QFETCH(QString, tutar);
        SatisSatiri s;
        // A batch object with its measure alone is enough here, as the two static functions need
        // no screen, server or batch list.
        s.parti = QJsonObject{{"olcum", olcum}};
        s.kasa = sayi_oku(kasa);
        s.brut = sayi_oku(brut);
        s.dara = sayi_oku(dara);
        s.fiyat = sayi_oku(fiyat);
        s.indirim = sayi_oku(indirim);
        // The net is put into the line before the amount is asked for, in the way a line on the
        // screen already holds its net.
        s.net = S::_net_hesapla(s);
        // Expected and actual values go through the same formatting, so an absent value and an
        // empty expectation meet as equals and "312.5" is not compared with some other spelling of
        // the same number.
        QCOMPARE(sayi_yaz_degeri(s.net, -1), sayi_yaz_degeri(sayi_oku(net), -1));
        QCOMPARE(sayi_yaz_degeri(S::_satir_tutari(s), -1), sayi_yaz_degeri(sayi_oku(tutar), -1));
        // A line without a batch is on the weight channel.
        SatisSatiri bos;
        QVERIFY(S::_kilo_kanali_mi(bos));
    }

    // ---- The whole sale ----

    void uctan_uca_satis()
    {
        // Goes through one sale with a weighed and a counted line from the empty screen to the
        // receipt view. It checks the screen after each step, then the exact body sent, then what
        // the `kaydedildi` signal carries.
        KasiyerSatisEkrani& e = ekran();
        QCOMPARE(e.baslik_etiketi->text(), QStringLiteral("Yeni satış"));
        // The number on the screen is only shown: the request below sends `fis_no` as null, and
        // the number of the receipt view is read from the server's reply.
        QVERIFY(e.fis_no_etiketi->text().startsWith(QStringLiteral("Fiş no: DM")));
        QCOMPARE(e.musteri_dugmesi->text(), QStringLiteral("Müşteri seçin"));
        QCOMPARE(tablo()->rowCount(), 1);
        QCOMPARE(hucre(0, S::URUN), QStringLiteral("▸ Ürün seçmek için dokunun"));
        QCOMPARE(hucre(0, S::FIYAT), QStringLiteral("Fiyat gir ▸"));
        QCOMPARE(e.tutar_toplam_etiketi->text(), QStringLiteral("0"));

        // Customer: the customer partners only (the supplier is left out).
        QStringList musteriler;
        QString baslik;
        sec(QStringLiteral("Akdeniz Meyve Pazarı"), &musteriler, &baslik);
        dokun(e.musteri_dugmesi);
        QCOMPARE(baslik, QStringLiteral("Müşteri seç"));
        QCOMPARE(musteriler.size(), 3);
        QVERIFY(!musteriler.join(QLatin1Char('|')).contains(QStringLiteral("Yılmaz")));
        QCOMPARE(e.musteri_dugmesi->text(), QStringLiteral("Akdeniz Meyve Pazarı"));
        QCOMPARE(e.bakiye_etiketi->text(), QStringLiteral("Bakiye: 0 TRY"));

        // Line 1, weighed: gross 25,5, tare 0,5, price 12,5.
        QStringList partiler;
        sec(QStringLiteral("Domates"), &partiler);
        hucreye_dokun(0, S::URUN);
        QCOMPARE(partiler, (QStringList{QStringLiteral("Domates\nParti P-40  •  kalan 40 kg"), QStringLiteral("Marul\nParti P-12  •  kalan 12 adet")}));
        QCOMPARE(hucre(0, S::URUN), QStringLiteral("Domates  ·  P-40   kalan 40 kg"));
        // The warning appears as soon as a line has a batch without a price; the empty line before
        // it raised none. It goes away once the price is given below.
        QCOMPARE(e.uyari_etiketi->text(),
                 QStringLiteral("⚠  1 satırda fiyat girilmedi. Böyle kaydedilirse satış ana programda 'fiyat bekleyen' olarak görünür."));
        bool virgul = false;
        pad(QStringLiteral("25,5"), true, &baslik, nullptr, &virgul);
        hucreye_dokun(0, S::BRUT);
        QCOMPARE(baslik, QStringLiteral("Brüt kilo"));
        QVERIFY(virgul);
        pad(QStringLiteral("0,5"), true, &baslik);
        hucreye_dokun(0, S::DARA);
        QCOMPARE(baslik, QStringLiteral("Dara (kg)"));
        pad(QStringLiteral("12,5"), true, &baslik);
        hucreye_dokun(0, S::FIYAT);
        QCOMPARE(baslik, QStringLiteral("Birim fiyat"));
        QCOMPARE(hucre(0, S::BRUT), QStringLiteral("25,5"));
        QCOMPARE(hucre(0, S::DARA), QStringLiteral("0,5"));
        QCOMPARE(hucre(0, S::NET), QStringLiteral("25"));
        QCOMPARE(hucre(0, S::FIYAT), QStringLiteral("12,5"));
        // (25.5 - 0.5) x 12.5 = 312.5. The net and amount cells are worked out by the screen; no
        // pad is opened for them.
        QCOMPARE(hucre(0, S::TUTAR), QStringLiteral("312,5"));
        QCOMPARE(e.uyari_etiketi->text(), QString());

        // Line 2, counted: count 3 (no comma key), price 7,25.
        dokun(e.ekle_dugmesi);
        // The first line has a batch, so a tap on the add button makes a second one and moves to
        // it. Without a batch in the last line no line would be added.
        QCOMPARE(tablo()->rowCount(), 2);
        QCOMPARE(tablo()->currentRow(), 1);
        sec(QStringLiteral("Marul"));
        hucreye_dokun(1, S::URUN);
        QCOMPARE(hucre(1, S::URUN), QStringLiteral("Marul  ·  P-12   kalan 12 adet"));
        pad(QStringLiteral("3"), true, &baslik, nullptr, &virgul);
        hucreye_dokun(1, S::ADET);
        QCOMPARE(baslik, QStringLiteral("Adet"));
        QVERIFY(!virgul);
        pad(QStringLiteral("7,25"));
        hucreye_dokun(1, S::FIYAT);
        QCOMPARE(hucre(1, S::ADET), QStringLiteral("3"));
        // A counted line without a gross weight shows a dash for its net. It adds nothing to the
        // kilogram total below, which stays at the 25 kg of the first line.
        QCOMPARE(hucre(1, S::NET), QStringLiteral("—"));
        QCOMPARE(hucre(1, S::TUTAR), QStringLiteral("21,75"));
        QCOMPARE(e.kilo_toplam_etiketi->text(), QStringLiteral("Toplam: 25 kg"));
        // 312.5 + 21.75 = 334.25. The same figure must come back as the payment window's total and
        // as the amount of the single payment.
        QCOMPARE(e.tutar_toplam_etiketi->text(), QStringLiteral("334,25"));
        QVERIFY(e.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_satis_satirlar.png")));

        // "ÖDEME AL": the window splits the screen's total; one type.
        const QString kimlik = e._istek_kimligi();
        // The id is read before the save because the screen takes a new one afterwards. The body
        // sent is compared with this earlier value.
        QVERIFY(!QUuid::fromString(kimlik).isNull());
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        Ondalik toplam;
        ode({QStringLiteral("Peşin")}, {}, &toplam);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(kaydedildi.size(), 1);
        QCOMPARE(toplam, Ondalik("334.25"));
        QCOMPARE(postlar().size(), 1);
        const QJsonObject govde = son_post();
        // The whole body is compared, so an unexpected key fails as well as a missing one. A
        // weighed line carries weights and no count, a counted line a count and no weights; the
        // tare travels as `fire_kg`, 25.5 - 25 = 0.5. Decimals go as texts, the count as a number.
        const QJsonObject beklenen{
            {"tenant_id", d_.tenant}, {"company_id", d_.sirket}, {"business_partner_id", akdeniz()}, {"period_id", d_.donem},
            {"olusturan_kullanici_id", d_.yonetici}, {"fis_no", QJsonValue()}, {"istek_kimligi", kimlik}, {"tarih", bugun()},
            {"odeme_tipi", "pesin"}, {"odemeler", QJsonArray{QJsonObject{{"odeme_tipi", "pesin"}, {"tutar", "334.25"}}}},
            {"para_birimi", "TRY"}, {"indirim_tutari", "0"}, {"fiyat_bekliyor", false},
            {"kalemler", QJsonArray{QJsonObject{{"lot_id", domates()}, {"fiyat", "12.5"}, {"tutar", "312.5"}, {"net_kilo", "25"},
                                                {"brut_kilo", "25.5"}, {"fire_kg", "0.5"}},
                                    QJsonObject{{"lot_id", marul()}, {"fiyat", "7.25"}, {"tutar", "21.75"}, {"koli_sayisi", 3}}}}};
        QCOMPARE(govde, beklenen);
        // On the wire in the terminal's own order (the back office writes another), the
        // lines and the split too.
        const QByteArray metin = s_->son_govde_metni(QStringLiteral("POST"), QStringLiteral("/satis-faturalari"));
        // Key order can be seen only in the raw text, since `QJsonObject` keeps its keys sorted
        // and the comparison above would pass for any order.
        QCOMPARE(anahtar_sirasi(metin, {}).value_or(QStringList()),
                 (QStringList{"tenant_id", "company_id", "business_partner_id", "period_id", "olusturan_kullanici_id", "fis_no",
                              "istek_kimligi", "tarih", "odeme_tipi", "odemeler", "para_birimi", "indirim_tutari", "fiyat_bekliyor",
                              "kalemler"}));
        QCOMPARE(anahtar_sirasi(metin, {"kalemler", "0"}).value_or(QStringList()),
                 (QStringList{"lot_id", "fiyat", "tutar", "net_kilo", "brut_kilo", "fire_kg"}));
        QCOMPARE(anahtar_sirasi(metin, {"kalemler", "1"}).value_or(QStringList()), (QStringList{"lot_id", "fiyat", "tutar", "koli_sayisi"}));
        QCOMPARE(anahtar_sirasi(metin, {"odemeler", "0"}).value_or(QStringList()), (QStringList{"odeme_tipi", "tutar"}));
        // The request id is new after the save.
        QVERIFY(e._istek_kimligi() != kimlik);

        // The receipt view: the reply, the customer, the payment names of the list, the lines.
        const QJsonObject fis = kaydedildi.first().first().toJsonObject();
        QVERIFY(fis.value("fis_no").toString().startsWith(QStringLiteral("DM")));
        QCOMPARE(fis.value("_musteri_adi").toString(), QStringLiteral("Akdeniz Meyve Pazarı"));
        // The keys with an underscore are added by the screen for the receipt, on top of the
        // server's reply. A payment appears here under its display name, whereas the request
        // carried its code.
        QCOMPARE(fis.value("_odemeler").toArray(), (QJsonArray{QJsonObject{{"ad", "Peşin"}, {"tutar", "334.25"}}}));
        const QJsonArray satirlar = fis.value("_satirlar").toArray();
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar.at(0).toObject().value("urun").toString(), QStringLiteral("Domates"));
        QCOMPARE(satirlar.at(0).toObject().value("parti").toString(), QStringLiteral("P-40"));
        QCOMPARE(satirlar.at(1).toObject().value("kasa").toString(), QStringLiteral("3"));
        QCOMPARE(satirlar.at(1).toObject().value("tutar").toString(), QStringLiteral("21.75"));
        QCOMPARE(satislar().size(), 1);
    }

    void odeme_adlari_sirketin_listesinden()
    {
        // A payment type of the business's own list: its label on the receipt view.
        QVERIFY(!s_->tohum(QJsonObject{{"liste_ogeleri", QJsonArray{QJsonObject{{"ref", "kart"}, {"liste_kodu", "odeme_tipi"}, {"etiket", "Kart"}}}}}).isEmpty());
        // Called after the seeding, so that the screen fetches a list which already holds the new
        // type.
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        // 2 kg at 5 make 10, which the receipt view gives with two decimals as "10.00".
        satir_doldur(0, QStringLiteral("Domates"), {}, QStringLiteral("2"), {}, QStringLiteral("5"));
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        ode({QStringLiteral("Kart")});
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(kaydedildi.size(), 1);
        const QJsonArray odemeler = kaydedildi.first().first().toJsonObject().value("_odemeler").toArray();
        QCOMPARE(odemeler.size(), 1);
        QCOMPARE(odemeler.at(0).toObject().value("ad").toString(), QStringLiteral("Kart"));
        QCOMPARE(odemeler.at(0).toObject().value("tutar").toString(), QStringLiteral("10.00"));
        // The test does not fix the code of the seeded type. It checks the rule instead: with one
        // payment the header's type is the same as that of the single entry of the split.
        QCOMPARE(son_post().value("odeme_tipi").toString(), son_post().value("odemeler").toArray().at(0).toObject().value("odeme_tipi").toString());
    }

    void iki_odeme_tipi_karma()
    {
        // Two types: the amount of the first is given on the pad (two decimals), the second
        // takes the rest on the pad too.
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Özdemir Manav"));
        // 10 kg at 3,5 make 35, the sum that the two amounts below have to reach.
        satir_doldur(0, QStringLiteral("Domates"), {}, QStringLiteral("10"), {}, QStringLiteral("3,5"));
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        // The pad ignores the third decimal of "20,505", leaving 20,50, and 20,50 + 14,50 is
        // exactly 35. Rounding it to 20,51 would make 35,01 and the split would no longer fit.
        ode({QStringLiteral("Peşin"), QStringLiteral("Açık hesap")}, {QStringLiteral("20,505"), QStringLiteral("14,5")});
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(kaydedildi.size(), 1);
        const QJsonObject g = son_post();
        // More than one payment turns the header into "karma". The entries of the split do not
        // follow the order of ticking: Peşin was ticked first, yet `acik_hesap` stands first in
        // the body.
        QCOMPARE(g.value("odeme_tipi").toString(), QStringLiteral("karma"));
        // The pad took two decimals of "20,505".
        QCOMPARE(g.value("odemeler").toArray(), (QJsonArray{QJsonObject{{"odeme_tipi", "acik_hesap"}, {"tutar", "14.5"}},
                                                            QJsonObject{{"odeme_tipi", "pesin"}, {"tutar", "20.5"}}}));
        QCOMPARE(e._odeme_tipi, QStringLiteral("karma"));
    }

    // A save held by a slow server after the payment window closed: the screen is painted
    // where the window stood before the call holds the UI thread. A window system that keeps
    // no copy of a covered window exposes that area once the window's frame has gone, after
    // the window was hidden; that expose (posted here as the window ends) must be handled
    // before the sale goes out, while the button already shows the wait. A tap given in
    // between acts on nothing.
    void odeme_penceresi_kapaninca_ekran_boyanir()
    {
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        satir_doldur(0, QStringLiteral("Domates"), {}, QStringLiteral("2"), {}, QStringLiteral("5"));
        QCOMPARE(tablo()->rowCount(), 1);
        s_->istekleri_temizle();
        // The reply to the sale is held for 400 ms, long enough for a screen that was not
        // repainted in time to stand there with the payment window's place unpainted.
        QVERIFY(!s_->ariza_ekle({{"yol", "/satis-faturalari"}, {"yontem", "POST"}, {"tur", "gecikme"}, {"ms", 400}}).isEmpty());
        // Expose events go to the native window and not to the widget, so the handle is needed
        // both for posting the event and for recognising it in the filter.
        QWindow* pencere = e.window()->windowHandle();
        QVERIFY(pencere);

        // Watches the events of the whole application. The first expose takes a snapshot: whether
        // a sale was already sent, and the text and state of the button. Paint events that follow
        // are gathered into one region. It only looks on and passes the events to their receivers.
        struct Gozcu : QObject {
            QWindow* pencere = nullptr;
            KasiyerSatisTesti* t = nullptr;
            KasiyerSatisEkrani* e = nullptr;
            int expose = 0;
            bool postsuz = false;
            QString dugme;
            bool dugme_etkin = true;
            QRegion boyanan;   // painted while the expose was handled, in the screen's coordinates
            bool eventFilter(QObject* o, QEvent* olay) override
            {
                // `expose++` is evaluated only for an expose of this window. A second one would
                // raise the count to 2, which ends the gathering of paints and fails the count
                // check at the end.
                if (olay->type() == QEvent::Expose && o == pencere && expose++ == 0) {
                    // The server's log is read at this very moment, as its state after the save
                    // would no longer tell which of the two came first.
                    postsuz = t->postlar().isEmpty();
                    dugme = e->kaydet_dugmesi->text();
                    dugme_etkin = e->kaydet_dugmesi->isEnabled();
                    dokun(e->ekle_dugmesi);   // a tap arriving with it
                } else if (olay->type() == QEvent::Paint && expose == 1 && postsuz && o->isWidgetType()) {
                    auto* w = static_cast<QWidget*>(o);
                    // Other top-level windows are left out. The painted rectangle of a child is
                    // moved into the screen's coordinates and cut to the child's own size, so that
                    // the pieces can be added up and compared with the window's place.
                    if (w == e || e->isAncestorOf(w))
                        boyanan += QRect(w->mapTo(e, QPoint()), w->size()) & static_cast<QPaintEvent*>(olay)->rect().translated(w->mapTo(e, QPoint()));
                }
                return false;
            }
        } gozcu;
        gozcu.pencere = pencere;
        gozcu.t = this;
        gozcu.e = &e;

        QRect yer;   // the payment window, in the screen's coordinates
        // `ode()` is not used here, since the window's geometry and its end have to be caught
        // between the ticking and the save.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<OdemePenceresi*>(d);
            if (!p)
                return false;
            QTimer::singleShot(0, p, [&, p] {
                for (OdemeSatiri* s : p->satirlar)
                    if (s->kutucuk->text() == QStringLiteral("Peşin") && !s->secili())
                        kutucuga_dokun(s->kutucuk);
                // Measured with its frame while the window still stands, moved into the screen's
                // coordinates and cut to the screen. After the tap on "Kaydet" there would be
                // nothing left to measure.
                yer = QRect(e.mapFromGlobal(p->frameGeometry().topLeft()), p->frameGeometry().size()) & e.rect();
                // The window ends once its loop is left, before anything is sent.
                connect(p, &QObject::destroyed, &e, [&] {
                    // Posted, not sent, so it waits in the queue until the screen lets events be
                    // handled. The filter is installed only now, which keeps earlier exposes and
                    // paints out of the record.
                    QCoreApplication::postEvent(pencere, new QExposeEvent(QRegion(yer)));
                    qApp->installEventFilter(&gozcu);
                });
                dokun(p->kaydet_dugmesi);
            });
            return true;
        });
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(kaydedildi.size(), 1);
        // Taken off before the checks, so that events handled during them do not change what was
        // recorded.
        qApp->removeEventFilter(&gozcu);
        QVERIFY(!yer.isEmpty());
        QCOMPARE(gozcu.expose, 1);
        QVERIFY2(gozcu.postsuz, "the sale went out before the screen was exposed again");
        QCOMPARE(gozcu.dugme, bekleme_gostergesi::metin());
        // The button was already disabled when the expose came, and that state goes together with
        // the wait text. The tap made by the filter had to find the screen closed to input.
        QVERIFY(!gozcu.dugme_etkin);
        // The region left after subtracting what was painted must be empty, so even a strip of the
        // window's place that was not painted fails.
        QVERIFY2((QRegion(yer) - gozcu.boyanan).isEmpty(), "the payment window's place was not painted before the save");
        QCOMPARE(postlar().size(), 1);
        QCOMPARE(son_post().value("kalemler").toArray().size(), 1);
        // The tap of the wait added no line; the button is back.
        QCOMPARE(tablo()->rowCount(), 1);
        QCOMPARE(e.kaydet_dugmesi->text(), QStringLiteral("ÖDEME AL"));
        QVERIFY(e.kaydet_dugmesi->isEnabled());
    }

    // ---- Refusals ----

    void kayit_retleri_data()
    {
        // Each row leads to a refusal before anything is sent. A line such as "Domates/ /5/ /2"
        // splits into product, count, gross, tare and price; a lone blank is trimmed to nothing,
        // so that pad is not opened.
        QTest::addColumn<QString>("musteri");
        // Per line: product, count, gross, tare, price; lines separated by ';', fields by '/'.
        QTest::addColumn<QString>("satirlar");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        // The line itself is complete, so the missing customer is the only thing left to refuse.
        QTest::newRow("müşteri yok") << "" << "Domates/ /5/ /2" << "Müşteri seçilmedi" << "Satış için müşteri seçmek zorunlu.";
        QTest::newRow("ürün yok") << "Akdeniz Meyve Pazarı" << "" << "Ürün yok" << "En az bir ürün seçmelisiniz.";
        QTest::newRow("brüt yok") << "Akdeniz Meyve Pazarı" << "Domates/ / / /2" << "Eksik bilgi"
                                  << "1. satırda brüt kilo girilmemiş. Net kilo hesaplanamıyor.";
        // 5 - 5 leaves a net of 0, which is refused with the same words as a gross that was not
        // entered.
        QTest::newRow("brüt dara eşit") << "Akdeniz Meyve Pazarı" << "Domates/ /5/5/2" << "Eksik bilgi"
                                        << "1. satırda brüt kilo girilmemiş. Net kilo hesaplanamıyor.";
        // The first line is in order and the second has a typed count of 0. On a counted batch
        // this is treated as no count, and the message names the line by its position, starting
        // from 1.
        QTest::newRow("adet sıfır") << "Akdeniz Meyve Pazarı" << "Domates/ /5/ /2;Marul/0/ / /2" << "Eksik bilgi" << "2. satırda adet girilmemiş.";
        QTest::newRow("kilo yetmez") << "Akdeniz Meyve Pazarı" << "Domates/ /45/ /2" << "Stok yetersiz"
                                     << "1. satır: partide 40 kg kaldı, 45 kg satılamaz.";
        QTest::newRow("adet yetmez") << "Akdeniz Meyve Pazarı" << "Marul/13/ / /2" << "Stok yetersiz"
                                     << "1. satır: partide 12 adet kaldı, 13 adet satılamaz.";
        // Lines of one batch share its remainder: 30 + 30 on 40 kg stops the second line.
        QTest::newRow("aynı parti iki satır") << "Akdeniz Meyve Pazarı" << "Domates/ /30/ /2;Domates/ /30,5/0,5/2" << "Stok yetersiz"
                                              << "2. satır: partide 10 kg kaldı, 30 kg satılamaz.";
        // 12 - 7 leaves 5 for the second line, which asks for 6. Each line alone would fit the
        // batch; only the running remainder stops the second.
        QTest::newRow("aynı parti adet") << "Akdeniz Meyve Pazarı" << "Marul/7/ / /2;Marul/6/ / /2" << "Stok yetersiz"
                                         << "2. satır: partide 5 adet kaldı, 6 adet satılamaz.";
    }
    void kayit_retleri()
    {
        QFETCH(QString, musteri);
        QFETCH(QString, satirlar);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        KasiyerSatisEkrani& e = ekran();
        if (!musteri.isEmpty())
            musteri_sec(musteri);
        // An empty text gives no lines at all, so the "ürün yok" row presses save with the
        // screen's own empty line.
        const QStringList l = satirlar.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < l.size(); ++i) {
            const QStringList a = l[i].split(QLatin1Char('/'));
            // A new sale starts with one line, so only the second line onwards needs the add
            // button.
            if (i > 0)
                dokun(e.ekle_dugmesi);
            satir_doldur(i, a[0], a[1].trimmed(), a[2].trimmed(), a[3].trimmed(), a[4].trimmed());
        }
        // The log and the answers are cleared after the lines are filled, so what is compared
        // below comes from the tap on save alone.
        s_->istekleri_temizle();
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.kaydet_dugmesi);
        QCOMPARE(gorulen(), (QStringList{baslik, metin}));
        QVERIFY(postlar().isEmpty());
        // A refusal must leave the screen usable: the button is enabled and the cashier can
        // correct the line and press it again.
        QVERIFY(e.kaydet_dugmesi->isEnabled());
    }

    // The pad takes any number of digits; what the server cannot store is refused on the
    // screen, in the pad's words, before the payment window opens. (A 23-digit price went
    // through the payment window and came back as "tutar: Sayı çok büyük.")
    void sinir_asan_sayilar_data()
    {
        // The rows cover a price, a weight, a line amount and the total of the sale. The weight
        // row also goes far beyond the 40 kg in stock, yet the message of the bound is expected,
        // so the bounds are checked before the stock.
        QTest::addColumn<QString>("satirlar");
        QTest::addColumn<QString>("metin");
        QTest::newRow("23 basamaklı fiyat") << "Domates/ /5/ /12345678901234567890123"
                                            << "1. satır: Birim fiyat en fazla 999.999.999.999,99 olabilir.";
        // A weight's bound is its own, written as kilograms are.
        QTest::newRow("18 basamaklı brüt") << "Domates/ /123456789012345678/ /5" << "1. satır: Brüt kilo en fazla 99.999.999.999,999 olabilir.";
        QTest::newRow("sınırı aşan satır tutarı") << "Domates/ /5/ /2;Domates/ /30/ /999999999999"
                                                  << "2. satır: Tutar en fazla 999.999.999.999,99 olabilir.";
        QTest::newRow("sınırı aşan toplam") << "Domates/ /30/ /20000000000;Marul/10/ / /60000000000"
                                            << "Satış toplamı en fazla 999.999.999.999,99 olabilir.";
    }
    void sinir_asan_sayilar()
    {
        QFETCH(QString, satirlar);
        QFETCH(QString, metin);
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        const QStringList l = satirlar.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < l.size(); ++i) {
            const QStringList a = l[i].split(QLatin1Char('/'));
            if (i > 0)
                dokun(e.ekle_dugmesi);
            satir_doldur(i, a[0], a[1].trimmed(), a[2].trimmed(), a[3].trimmed(), a[4].trimmed());
        }
        s_->istekleri_temizle();
        DiyalogCevaplayici::temizle();
        // The message box is answered; a payment window, which must not open, is cancelled.
        bool odeme_acildi = false;
        QStringList kutu;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            // Returning false after `reject()` keeps this answer waiting for the message box. A
            // payment window is thus closed and noted without using up the answer, and the test
            // reports it and does not hang in the window.
            if (qobject_cast<OdemePenceresi*>(d)) {
                odeme_acildi = true;
                d->reject();
                return false;
            }
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            kutu << m->windowTitle() << m->text();
            m->button(QMessageBox::Ok) ? m->button(QMessageBox::Ok)->click() : m->accept();
            return true;
        });
        dokun(e.kaydet_dugmesi);
        // The answer counts as used once the message box has been handled. If no box came up, the
        // wait ends in a failure here.
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY(!odeme_acildi);
        QCOMPARE(kutu, (QStringList{"Hatalı değer", metin}));
        QVERIFY(postlar().isEmpty());
    }

    void fiyatsiz_satis()
    {
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        satir_doldur(0, QStringLiteral("Domates"), {}, QStringLiteral("5"), {}, QStringLiteral("2"));
        dokun(e.ekle_dugmesi);
        // The counted line is given no price, and that alone is enough to make the whole sale
        // price-pending further down.
        satir_doldur(1, QStringLiteral("Marul"), QStringLiteral("2"), {}, {}, {});
        QCOMPARE(hucre(1, S::FIYAT), QStringLiteral("Fiyat gir ▸"));
        QVERIFY(e.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_satis_fiyat_uyarisi.png")));
        // No: nothing sent.
        DiyalogCevaplayici::temizle();
        // "No" leaves the sale on the screen as it was, so the second press below works on the
        // same lines without filling them again.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        dokun(e.kaydet_dugmesi);
        QCOMPARE(gorulen(), (QStringList{QStringLiteral("Fiyat girilmedi"),
                                         QStringLiteral("1 satırda fiyat yok. Satış fiyatsız kaydedilsin mi?\n\nFiyat sonradan ana programdan girilebilir.")}));
        QVERIFY(postlar().isEmpty());
        // Yes: saved price-pending, without the payment window.
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        // No answer for a payment window is queued, so the save going through also shows that none
        // was opened.
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(kaydedildi.size(), 1);
        const QJsonObject g = son_post();
        // A price-pending sale goes out with an empty split and on account. The missing price is
        // sent as "0" and not left out, so `fiyat_bekliyor` is what sets it apart from a line that
        // is really free.
        QCOMPARE(g.value("fiyat_bekliyor").toBool(), true);
        QCOMPARE(g.value("odemeler").toArray(), QJsonArray());
        QCOMPARE(g.value("odeme_tipi").toString(), QStringLiteral("acik_hesap"));
        const QJsonObject k = g.value("kalemler").toArray().at(1).toObject();
        QCOMPARE(k, (QJsonObject{{"lot_id", marul()}, {"fiyat", "0"}, {"tutar", "0"}, {"koli_sayisi", 2}}));
    }

    void sifir_toplam_odeme_penceresi_acmaz()
    {
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        // A price of 0 that was typed is a price: 5 x 0 = 0 and nothing is missing. The question
        // about missing prices must not come up, and no answer for it is queued.
        satir_doldur(0, QStringLiteral("Domates"), QStringLiteral("0"), QStringLiteral("5"), {}, QStringLiteral("0"));
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(kaydedildi.size(), 1);
        // The type of the payment is not checked here, only that the split is empty and the sale
        // is not marked as price-pending.
        const QJsonObject g = son_post();
        QCOMPARE(g.value("fiyat_bekliyor").toBool(), false);
        QCOMPARE(g.value("odemeler").toArray(), QJsonArray());
        // A count of 0 on the weight channel goes as 0.
        QCOMPARE(g.value("kalemler").toArray().at(0).toObject(),
                 (QJsonObject{{"lot_id", domates()}, {"fiyat", "0"}, {"tutar", "0"}, {"net_kilo", "5"}, {"brut_kilo", "5"}, {"koli_sayisi", 0}}));
    }

    void kayip_yanit_ayni_istek()
    {
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        satir_doldur(0, QStringLiteral("Domates"), {}, QStringLiteral("4"), {}, QStringLiteral("2,5"));
        // Saved, the reply lost.
        s_->ariza_ekle(QJsonObject{{"yol", "/satis-faturalari"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        // Two answers are queued for one press: the payment window first, then the message box
        // that reports the lost reply.
        ode({QStringLiteral("Peşin")});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gorulen().value(0), QStringLiteral("Yanıt gelmedi"));
        QCOMPARE(postlar().size(), 1);
        // The id of the first attempt, taken from the log. The server has already stored the sale
        // under it, so a repeat with another id would make a second sale.
        const QString ilk = postlar().at(0).toObject().value("govde").toObject().value("istek_kimligi").toString();
        // The second press sends the same request: the server answers with the stored sale.
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        ode({QStringLiteral("Peşin")});
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(kaydedildi.size(), 1);
        QCOMPARE(postlar().size(), 2);
        QCOMPARE(postlar().at(1).toObject().value("govde").toObject().value("istek_kimligi").toString(), ilk);
        // The reply to the repeat is 200 and the list of sales still holds one entry: the server
        // recognised the id and gave back the sale it had.
        QCOMPARE(postlar().at(1).toObject().value("durum").toInt(), 200);
        QCOMPARE(satislar().size(), 1);
    }

    void sunucu_reddi_yeni_istek()
    {
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        satir_doldur(0, QStringLiteral("Domates"), {}, QStringLiteral("4"), {}, QStringLiteral("2,5"));
        // This fault strikes once, and the second save below goes through without the faults being
        // cleared. The 422 is a clear refusal: nothing was stored, unlike with a lost reply.
        s_->ariza_ekle(QJsonObject{{"yol", "/satis-faturalari"}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", 422},
                                   {"detail", "Dönem kapalı."}});
        ode({QStringLiteral("Peşin")});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gorulen(), (QStringList{QStringLiteral("Kaydedilemedi"), QStringLiteral("Dönem kapalı.")}));
        // Taken from the log before the second press, when the newest POST is still the refused
        // one.
        const QString ilk = son_post().value("istek_kimligi").toString();
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        // The window opens with the split chosen before.
        QJsonArray on_dolu;
        ode({QStringLiteral("Peşin")}, {}, nullptr, &on_dolu);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(kaydedildi.size(), 1);
        // 4 kg at 2,5 make 10, preset on the type chosen for the refused attempt. The cashier does
        // not have to split the payment again.
        QCOMPARE(on_dolu, (QJsonArray{QJsonObject{{"odeme_tipi", "pesin"}, {"tutar", "10"}}}));
        // After a clear refusal the next attempt counts as a new request, so the id must differ.
        // In `kayip_yanit_ayni_istek` the outcome was unknown and the id had to stay the same.
        QVERIFY(son_post().value("istek_kimligi").toString() != ilk);
        QCOMPARE(satislar().size(), 1);
    }

    void uyari_dikkat_gosterir()
    {
        // The lists are those of the start of the sale: a sale made meanwhile elsewhere
        // leaves the batch short; the server saves and warns, and "Dikkat" shows it.
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        satir_doldur(0, QStringLiteral("Domates"), {}, QStringLiteral("20"), {}, QStringLiteral("1"));
        // Sold behind the screen's back after its lists were fetched: 30 of 40 kg go, leaving 10.
        // The screen still counts on 40, so its own check lets the 20 kg through and the shortage
        // is seen by the server alone.
        QVERIFY(!satis_tohumla({QJsonObject{{"lot_id", domates()}, {"brut_kilo", "30"}, {"net_kilo", "30"}, {"fiyat", "1"}, {"tutar", "30"}}},
                               {QJsonObject{{"odeme_tipi", "pesin"}, {"tutar", "30"}}})
                     .isEmpty());
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        ode({QStringLiteral("Peşin")});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.kaydet_dugmesi);
        // The signal comes although the server warned: the sale is stored, and the "Dikkat" box
        // only informs.
        QTRY_COMPARE(kaydedildi.size(), 1);
        QCOMPARE(gorulen().value(0), QStringLiteral("Dikkat"));
        QVERIFY2(gorulen().value(1).startsWith(QStringLiteral("Parti")), qPrintable(gorulen().value(1)));
    }

    // ---- Editing ----

    void duzenleme_yukler_ve_put_gonderir()
    {
        // A sale of 30 kg gross with 0,5 tare (fire) at 3 and 2 pieces at 5: the batch of
        // Domates is left with 10,5 kg, less than the sale's own 29,5.
        const QString id = satis_tohumla({QJsonObject{{"lot_id", domates()}, {"brut_kilo", "30"}, {"net_kilo", "29.5"}, {"fire_kg", "0.5"},
                                                      {"fiyat", "3"}, {"tutar", "88.5"}},
                                          QJsonObject{{"lot_id", marul()}, {"koli_sayisi", 2}, {"fiyat", "5"}, {"tutar", "10"}}},
                                         {QJsonObject{{"odeme_tipi", "pesin"}, {"tutar", "50"}},
                                          QJsonObject{{"odeme_tipi", "acik_hesap"}, {"tutar", "48.5"}}});
        QVERIFY(!id.isEmpty());
        // Read through the client, so the screen gets the record in the shape that the server
        // really returns.
        const QJsonObject kayit = api_->satis_faturasi(id);
        KasiyerSatisEkrani& e = ekran();
        QVERIFY(e.faturayi_duzenle(kayit));
        QCOMPARE(e._duzenlenen_id, id);
        // The record may come without the customer's title; the button then shows a plain
        // "Müşteri" and does not stay empty.
        QCOMPARE(e.musteri_dugmesi->text(), kayit.value("cari_unvan").toString().isEmpty() ? QStringLiteral("Müşteri")
                                                                                           : kayit.value("cari_unvan").toString());
        QCOMPARE(e.fis_no_etiketi->text(), QStringLiteral("Fiş no: ") + kayit.value("fis_no").toString());
        QCOMPARE(tablo()->rowCount(), 2);
        QCOMPARE(hucre(0, S::BRUT), QStringLiteral("30"));
        // The tare is not stored under that name: it is brought back from the line's `fire_kg` of
        // 0.5, and 30 - 0.5 gives the net of 29,5.
        QCOMPARE(hucre(0, S::DARA), QStringLiteral("0,5"));
        QCOMPARE(hucre(0, S::NET), QStringLiteral("29,5"));
        QCOMPARE(hucre(1, S::ADET), QStringLiteral("2"));
        // 88.5 + 10 = 98.5, which is also the sum of the seeded payments, 50 + 48.5. The stored
        // split can therefore be confirmed without a change.
        QCOMPARE(e.tutar_toplam_etiketi->text(), QStringLiteral("98,5"));
        QCOMPARE(e._odeme_tipi, QStringLiteral("karma"));
        // Saved unchanged: the window opens with the stored split; PUT to the sale's id.
        s_->istekleri_temizle();
        QJsonArray on_dolu;
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        // Names no types, so nothing is ticked or typed and the window is confirmed with the split
        // it opened with.
        ode({}, {}, nullptr, &on_dolu);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(kaydedildi.size(), 1);
        QCOMPARE(on_dolu.size(), 2);
        // An edit must not create a sale. Together with the single PUT and the count of one at the
        // end, this shows that the stored record was replaced.
        QVERIFY(postlar().isEmpty());
        const QJsonArray put = istekler("PUT", QStringLiteral("/satis-faturalari/") + id);
        QCOMPARE(put.size(), 1);
        const QJsonObject g = put.first().toObject().value("govde").toObject();
        // The slip number is shown on the screen while editing but still goes out as null, just as
        // for a new sale.
        QCOMPARE(g.value("fis_no"), QJsonValue());
        QCOMPARE(g.value("tarih").toString(), bugun());
        QCOMPARE(g.value("odeme_tipi").toString(), QStringLiteral("karma"));
        QCOMPARE(g.value("kalemler").toArray().at(0).toObject(),
                 (QJsonObject{{"lot_id", domates()}, {"fiyat", "3"}, {"tutar", "88.5"}, {"net_kilo", "29.5"}, {"brut_kilo", "30"}, {"fire_kg", "0.5"}}));
        QCOMPARE(satislar().size(), 1);
    }

    void duzenleme_kendi_miktarini_sayar()
    {
        // 30 kg sold of 40: the batch is at 10. Raising the edit to 35 passes (10 + 30 = 40
        // available), 41 does not.
        const QString id = satis_tohumla({QJsonObject{{"lot_id", domates()}, {"brut_kilo", "30"}, {"net_kilo", "30"}, {"fiyat", "2"},
                                                      {"tutar", "60"}}},
                                         {QJsonObject{{"odeme_tipi", "pesin"}, {"tutar", "60"}}});
        KasiyerSatisEkrani& e = ekran();
        QVERIFY(e.faturayi_duzenle(api_->satis_faturasi(id)));
        // Only the gross is changed. The rest of the line comes from the stored sale, so the price
        // needs no pad.
        pad(QStringLiteral("41"));
        hucreye_dokun(0, S::BRUT);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.kaydet_dugmesi);
        // The 40 kg of the message are the 10 left in the batch plus the 30 that this sale already
        // holds. Counting the batch alone would refuse even the sale's own quantity.
        QCOMPARE(gorulen(), (QStringList{QStringLiteral("Stok yetersiz"), QStringLiteral("1. satır: partide 40 kg kaldı, 41 kg satılamaz.")}));
        QVERIFY(istekler("PUT", QStringLiteral("/satis-faturalari/") + id).isEmpty());
    }

    void duzenleme_retleri_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("metin");
        // One sentence for what the terminal cannot show, with the item put in place of %1. Saving
        // such a sale from here would send a body without that item, so the edit is refused at
        // loading.
        const QString neden = QStringLiteral("Bu satışta kasada gösterilemeyen bilgi var (%1). Satış buradan düzenlenemez; ana programdan düzeltin.");
        // The seeded sale takes 12 of 12 pieces, so the batch has nothing left and is missing from
        // the list that the screen works with.
        QTest::newRow("biten parti") << "biten"
                                     << "Bu satışta partisi artık listede olmayan kalem var (alış fişi silinmiş olabilir). Satış buradan "
                                        "düzenlenemez; ana programdan düzeltin.";
        QTest::newRow("açıklama") << "aciklama" << neden.arg(QStringLiteral("açıklama"));
        QTest::newRow("vade") << "vade" << neden.arg(QStringLiteral("vade tarihi"));
        QTest::newRow("indirim") << "indirim" << neden.arg(QStringLiteral("satış indirimi"));
        QTest::newRow("vergi") << "vergi" << neden.arg(QStringLiteral("satır vergisi"));
        QTest::newRow("döviz") << "doviz" << neden.arg(QStringLiteral("döviz kuru"));
    }
    void duzenleme_retleri()
    {
        QFETCH(QString, tur);
        QFETCH(QString, metin);
        // The base sale is 10 kg at 10, on account for 100, and could be edited as it stands. Each
        // row below adds one thing to it, so the refusal can only come from that.
        QJsonObject kalem{{"lot_id", domates()}, {"brut_kilo", "10"}, {"net_kilo", "10"}, {"fiyat", "10"}, {"tutar", "100"}};
        QJsonObject ek;
        QJsonArray odemeler{QJsonObject{{"odeme_tipi", "acik_hesap"}, {"tutar", "100"}}};
        // The payments have to match the sale for the server to take the seed: 12 x 5 = 60, 100 -
        // 1 = 99 with the discount, 100 + 10 % = 110 with the tax. Where two assignments are
        // joined by a comma, both belong to the same branch.
        if (tur == u"biten")
            kalem = QJsonObject{{"lot_id", marul()}, {"koli_sayisi", 12}, {"fiyat", "5"}, {"tutar", "60"}},
            odemeler = QJsonArray{QJsonObject{{"odeme_tipi", "acik_hesap"}, {"tutar", "60"}}};
        else if (tur == u"aciklama")
            ek = {{"aciklama", "Sabah teslim"}};
        else if (tur == u"vade")
            ek = {{"vade_tarihi", bugun()}};
        else if (tur == u"indirim")
            ek = {{"indirim_tutari", "1"}}, odemeler = QJsonArray{QJsonObject{{"odeme_tipi", "acik_hesap"}, {"tutar", "99"}}};
        else if (tur == u"vergi")
            kalem.insert("vergi_orani", "10"), odemeler = QJsonArray{QJsonObject{{"odeme_tipi", "acik_hesap"}, {"tutar", "110"}}};
        else if (tur == u"doviz")
            ek = {{"para_birimi", "EUR"}, {"kur_degeri", "35.5"}};
        const QString id = satis_tohumla({kalem}, odemeler, ek);
        QVERIFY2(!id.isEmpty(), qPrintable(s_->son_hata()));
        KasiyerSatisEkrani& e = ekran();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The refusal is checked from three sides: the call returns false, the message names the
        // reason, and the screen is not left in editing with the id set.
        QVERIFY(!e.faturayi_duzenle(api_->satis_faturasi(id)));
        QCOMPARE(gorulen(), (QStringList{QStringLiteral("Düzenlenemiyor"), metin}));
        QVERIFY(e._duzenlenen_id.isEmpty());
        QVERIFY(istekler("PUT", QStringLiteral("/satis-faturalari/") + id).isEmpty());
    }

    // ---- Table moves ----

    void tablo_hareketleri()
    {
        KasiyerSatisEkrani& e = ekran();
        // The last line without a batch: no new line, the cursor to its product cell.
        tablo()->setCurrentCell(0, S::FIYAT);
        dokun(e.ekle_dugmesi);
        QCOMPARE(tablo()->rowCount(), 1);
        // The cast is needed because `currentColumn()` returns an int, and `QCOMPARE` wants the
        // same type on both sides.
        QCOMPARE(tablo()->currentColumn(), int(S::URUN));
        // Gross and tare of a line without a batch open the pad.
        QString baslik;
        pad(QStringLiteral("12"), true, &baslik);
        hucreye_dokun(0, S::BRUT);
        QCOMPARE(baslik, QStringLiteral("Brüt kilo"));
        // A counted batch keeps the gross and net; its gross cell is refused.
        sec(QStringLiteral("Marul"));
        hucreye_dokun(0, S::URUN);
        // The 12 kg entered before the batch was chosen stay in the line and in the kilogram
        // total. Choosing a counted batch does not wipe them; it only closes the cells.
        QCOMPARE(hucre(0, S::NET), QStringLiteral("12"));
        QCOMPARE(e.kilo_toplam_etiketi->text(), QStringLiteral("Toplam: 12 kg"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        hucreye_dokun(0, S::DARA);
        QCOMPARE(gorulen(), (QStringList{QStringLiteral("Bu ürün adetle satılıyor"),
                                         QStringLiteral("Bu partinin kilosu yok; miktarı KASA sütununa adet olarak yazın.")}));
        // Tab walks product, count, gross, tare, price, discount; past the last discount
        // (the line has a batch) a line is added.
        tablo()->setCurrentCell(0, S::FIYAT);
        // From price to discount the amount in between needs no stop, as it is worked out. Tab
        // visits only the cells that can be filled.
        QTest::keyClick(tablo(), Qt::Key_Tab);
        QCOMPARE(tablo()->currentColumn(), int(S::INDIRIM));
        QTest::keyClick(tablo(), Qt::Key_Tab);
        QCOMPARE(tablo()->rowCount(), 2);
        QCOMPARE(tablo()->currentRow(), 1);
        QCOMPARE(tablo()->currentColumn(), int(S::URUN));
        // The new last line has no batch: Tab from its discount stays on its product cell.
        tablo()->setCurrentCell(1, S::INDIRIM);
        // Without this rule, repeated Tab would pile up empty lines at the end of the table.
        QTest::keyClick(tablo(), Qt::Key_Tab);
        QCOMPARE(tablo()->rowCount(), 2);
        QCOMPARE(tablo()->currentRow(), 1);
        QCOMPARE(tablo()->currentColumn(), int(S::URUN));
        // Backward: the net is skipped; before the first product cell, its own discount.
        tablo()->setCurrentCell(0, S::FIYAT);
        QTest::keyClick(tablo(), Qt::Key_Backtab);
        QCOMPARE(tablo()->currentColumn(), int(S::DARA));
        tablo()->setCurrentCell(1, S::URUN);
        // Sent as Tab with Shift, whereas the step before used the Backtab key. The table has to
        // take both forms as a move backward.
        QTest::keyClick(tablo(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(tablo()->currentRow(), 0);
        QCOMPARE(tablo()->currentColumn(), int(S::INDIRIM));
        tablo()->setCurrentCell(0, S::URUN);
        QTest::keyClick(tablo(), Qt::Key_Backtab);
        QCOMPARE(tablo()->currentRow(), 0);
        QCOMPARE(tablo()->currentColumn(), int(S::INDIRIM));
        // Enter acts as a tap: the discount pad, two decimals.
        pad(QStringLiteral("1,239"), true, &baslik);
        QTest::keyClick(tablo(), Qt::Key_Return);
        QCOMPARE(baslik, QStringLiteral("İndirim tutarı"));
        // The third decimal of "1,239" is not taken, so the value is 1,23 and not a rounded 1,24.
        // The line holds the same number as the cell shows.
        QCOMPARE(hucre(0, S::INDIRIM), QStringLiteral("1,23"));
        QCOMPARE(e._satirlar[0].indirim, std::optional<Ondalik>(Ondalik("1.23")));
        // Deleting: the only line leaves one empty line; no current row asks to tap one.
        hucreye_dokun(1, S::NET);
        // The net cell is tapped only to make the row current: no pad belongs to it, so no answer
        // is queued.
        dokun(e.sil_dugmesi);
        QCOMPARE(tablo()->rowCount(), 1);
        hucreye_dokun(0, S::NET);
        dokun(e.sil_dugmesi);
        QCOMPARE(tablo()->rowCount(), 1);
        QCOMPARE(hucre(0, S::URUN), QStringLiteral("▸ Ürün seçmek için dokunun"));
        // Row and column -1 clear the current cell, which a tap cannot do. The delete button then
        // has no line to act on.
        tablo()->setCurrentCell(-1, -1);
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(e.sil_dugmesi);
        QCOMPARE(gorulen(), (QStringList{QStringLiteral("Satır seçilmedi"), QStringLiteral("Önce silinecek satıra dokunun.")}));
    }

    void pad_ondalik_siniri_ve_bosaltma()
    {
        KasiyerSatisEkrani& e = ekran();
        // The decimals are counted after the comma: "2,34567" stops at 2,345 and "1,23456" at
        // 1,2345. The line is checked as well as the cell, since a hidden extra digit would change
        // the amount without being seen.
        sec(QStringLiteral("Domates"));
        hucreye_dokun(0, S::URUN);
        // Kilograms take three decimals, prices four; a further digit is not taken, so the
        // line keeps what the cell shows and the server accepts.
        pad(QStringLiteral("2,34567"));
        hucreye_dokun(0, S::BRUT);
        QCOMPARE(hucre(0, S::BRUT), QStringLiteral("2,345"));
        QCOMPARE(e._satirlar[0].brut, std::optional<Ondalik>(Ondalik("2.345")));
        pad(QStringLiteral("1,23456"));
        hucreye_dokun(0, S::FIYAT);
        QCOMPARE(hucre(0, S::FIYAT), QStringLiteral("1,2345"));
        // The pad opens with the value; confirmed empty, it clears the field.
        QString ilk;
        // No keys at all: `pad()` clears the preset 1,2345 and confirms. The field becomes unset
        // and not 0, so the prompt to enter a price and the warning come back.
        pad(QString(), true, nullptr, &ilk);
        hucreye_dokun(0, S::FIYAT);
        QCOMPARE(ilk, QStringLiteral("1,2345"));
        QCOMPARE(hucre(0, S::FIYAT), QStringLiteral("Fiyat gir ▸"));
        QVERIFY(!e.uyari_etiketi->text().isEmpty());
        // Cancelled: nothing changes.
        pad(QStringLiteral("9"), false);
        // The pad is cleared and 9 is typed before it is cancelled, so the old value has to
        // survive changes made inside the pad.
        hucreye_dokun(0, S::BRUT);
        QCOMPARE(hucre(0, S::BRUT), QStringLiteral("2,345"));
    }

    void bakiye_ve_yeni_musteri()
    {
        // Özdemir owes 50 (a sale on account): the debt text in red.
        satis_tohumla({QJsonObject{{"lot_id", domates()}, {"brut_kilo", "5"}, {"net_kilo", "5"}, {"fiyat", "10"}, {"tutar", "50"}}},
                      {QJsonObject{{"odeme_tipi", "acik_hesap"}, {"tutar", "50"}}}, {{"business_partner_id", d_.cariler.value(3)}});
        // Opened after the seeding, so that the customer's balance already includes the 50 on
        // account.
        KasiyerSatisEkrani& e = ekran();
        musteri_sec(QStringLiteral("Özdemir Manav"));
        QCOMPARE(e.bakiye_etiketi->text(), QStringLiteral("Borç: 50 TRY"));
        QVERIFY(e.bakiye_etiketi->styleSheet().contains(tuslar::KIRMIZI));
        // A new customer from the pick list: a blank phone sends no `gsm`; it becomes the choice.
        s_->istekleri_temizle();
        // Three answers are nested in one tap: the pick list's button for a new customer, the form
        // for it, and the keyboard that the form opens. The keyboard's answer is queued only once
        // the form is up.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<SecimPenceresi*>(d);
            if (!p)
                return false;
            dokun(p->yeni_dugmesi);
            return true;
        });
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<KasiyerCariEkle*>(d);
            if (!k)
                return false;
            // Deferred so that the form's own loop is running before the keyboard opens over it.
            // The form is the timer's context, so nothing runs if it is gone.
            QTimer::singleShot(0, k, [k] {
                DiyalogCevaplayici::ozel([](QDialog* d2) {
                    auto* kl = qobject_cast<EkranKlavyesi*>(d2);
                    if (!kl)
                        return false;
                    // Keys are found by their capital letter, the Turkish Ş included. The space is
                    // a button of its own, as the comma is on the number pad.
                    for (const QChar c : QStringLiteral("ŞEN MANAV"))
                        dokun(c == QLatin1Char(' ') ? kl->bosluk_dugmesi : kl->tus(QString(c)));
                    dokun(kl->tamam_dugmesi);
                    return true;
                });
                dokun(k->unvan_klavyesi);
                // Tapped straight after the keyboard button: the keyboard is answered inside that
                // tap, so the name is in the form by now.
                dokun(k->kaydet_dugmesi);
            });
            return true;
        });
        dokun(e.musteri_dugmesi);
        QTRY_COMPARE(e.musteri_dugmesi->text(), QStringLiteral("ŞEN MANAV"));
        const QJsonArray l = istekler("POST", QStringLiteral("/tanimlar/cariler"));
        QCOMPARE(l.size(), 1);
        QVERIFY(!l.first().toObject().value("govde").toObject().contains("gsm"));
        QCOMPARE(anahtar_sirasi(s_->son_govde_metni(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler")), {}).value_or(QStringList()),
                 (QStringList{"unvan", "kart_tipi", "tenant_id", "company_id", "istek_kimligi"}));
        // The new customer is added to the screen's own list, so it can be chosen without fetching
        // the list again.
        QCOMPARE(e._cariler.last().value("unvan").toString(), QStringLiteral("ŞEN MANAV"));
        QCOMPARE(e.bakiye_etiketi->text(), QStringLiteral("Bakiye: 0 TRY"));
        // A new sale shows the neutral customer button again.
        e.yeni_satis_baslat();
        QCOMPARE(e.musteri_dugmesi->text(), QStringLiteral("Müşteri seçin"));
        QVERIFY(e.bakiye_etiketi->text().isEmpty());
    }

    // The customers or the batches did not come at the sale's start: the pick list says so in
    // place of its rows, offers no new customer, and shows them once the server answers (on
    // opening, or on "Yeniden dene"); a missing batch list is not "no stock".
    void alinamayan_secim_listeleri_data()
    {
        // Two lists, each with two ways to recover: the server is back before the list opens, or
        // it comes back while the list is open and "Yeniden dene" is tapped.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("acilista");   // the server answers again before the list opens
        QTest::newRow("customers, back before opening") << "/tanimlar/cariler" << true;
        QTest::newRow("customers, Yeniden dene") << "/tanimlar/cariler" << false;
        QTest::newRow("batches, back before opening") << "/stok/bakiye" << true;
        QTest::newRow("batches, Yeniden dene") << "/stok/bakiye" << false;
    }
    void alinamayan_secim_listeleri()
    {
        QFETCH(QString, yol);
        QFETCH(bool, acilista);
        const bool musteri = yol == QLatin1String("/tanimlar/cariler");
        // Unlike the faults of the other tests, this one has a "sayi" of 0 and lasts until the
        // faults are cleared. It is set before `ekran()`, so the fetch at the sale's start already
        // fails.
        s_->ariza_ekle(QJsonObject{{"yol", yol}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu kapalı."}, {"sayi", 0}});
        KasiyerSatisEkrani& e = ekran();
        if (acilista)
            s_->arizalari_temizle();
        const QString aranan = musteri ? QStringLiteral("Akdeniz Meyve Pazarı") : QStringLiteral("Domates");
        QStringList mesajlar, eksikken, gelince;
        bool yeni_eksikken = true, yeni_gelince = false;
        auto* sunucu = s_.get();
        DiyalogCevaplayici::ozel([&, sunucu](QDialog* d) {
            // No message box is expected. If one such as "no stock" appears, it is noted and
            // closed, so the test fails at the empty list of messages and does not hang in the
            // box.
            if (auto* m = qobject_cast<QMessageBox*>(d)) {
                mesajlar << m->text();
                QTimer::singleShot(0, m, [m] { m->done(QMessageBox::Ok); });
                return true;
            }
            auto* p = qobject_cast<SecimPenceresi*>(d);
            if (!p)
                return false;
            QTimer::singleShot(0, p, [&, p, sunucu] {
                auto satirlar = [p] {
                    QStringList l;
                    for (const QJsonObject& k : p->gorunen_kayitlar())
                        l << k.value("etiket").toString();
                    return l;
                };
                if (!acilista) {
                    // The label and the rows go into one list. Comparing it later with a single
                    // text therefore checks both the message and that no row was shown.
                    eksikken << p->sayi_etiketi->text() << satirlar();
                    yeni_eksikken = p->yeni_dugmesi && p->yeni_dugmesi->isVisible();
                    // The fault is lifted before the button is tapped, so this second request is
                    // the one that succeeds.
                    sunucu->arizalari_temizle();
                    for (QPushButton* b : p->findChildren<QPushButton*>())
                        if (b->isVisible() && b->text() == QLatin1String("Yeniden dene"))
                            dokun(b);
                }
                // Read after the recovery, whichever way it came. In the rows where the server is
                // back early, the list must be complete without any tap.
                gelince = satirlar();
                yeni_gelince = p->yeni_dugmesi && p->yeni_dugmesi->isVisible();
                for (int i = 0; i < p->liste->count(); ++i)
                    if (!p->liste->isRowHidden(i) && p->liste->item(i)->data(Qt::UserRole + 1).toString() == aranan) {
                        dokun(p->liste->viewport(), p->liste->visualItemRect(p->liste->item(i)).center());
                        break;
                    }
                dokun(p->sec_dugmesi);
                // If "Seç" did not close the list because nothing was chosen, it is cancelled. The
                // tap that opened it would otherwise not return.
                if (p->isVisible())
                    dokun(p->vazgec_dugmesi);
            });
            return true;
        });
        if (musteri)
            dokun(e.musteri_dugmesi);
        else
            hucreye_dokun(0, S::URUN);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(mesajlar, QStringList());
        if (!acilista) {
            QCOMPARE(eksikken, QStringList{"Liste alınamadı: Sunucu kapalı."});
            QVERIFY(!yeni_eksikken);
        }
        QVERIFY2(gelince.contains(aranan), qPrintable(gelince.join(", ")));
        // The button for a new customer belongs to the customer list alone. It comes back there
        // with the rows and does not appear on the batch list.
        QCOMPARE(yeni_gelince, musteri);
        if (musteri) {
            QVERIFY(e._musteri);
            QCOMPARE(e._musteri->value("id").toString(), akdeniz());
        } else {
            QVERIFY(e._satirlar.at(0).parti);
            QCOMPARE(e._satirlar.at(0).parti->value("lot_id").toString(), domates());
        }
        // Guards against a customer being created on the way, which could happen if the button
        // were offered while the list is missing.
        QCOMPARE(istekler("POST", QStringLiteral("/tanimlar/cariler")).size(), 0);
    }

    void stokta_urun_yok()
    {
        // Another warehouse has no batches.
        const QJsonObject bos = s_->tohum(QJsonObject{
            {"depolar", QJsonArray{QJsonObject{{"ref", "BOS"}, {"company_id", d_.sirket}, {"kod", "BOS"}, {"ad", "Boş depo"}}}}});
        QVERIFY2(bos.contains(QStringLiteral("BOS")), qPrintable(s_->son_hata()));
        // Stored before `ekran()`, so the sale begins in the empty warehouse. The two batches of
        // `init()` still exist, only elsewhere.
        KasiyerAyarlari().depoyu_kaydet(bos.value(QStringLiteral("BOS")).toString(), QStringLiteral("BOS — Boş depo"));
        KasiyerSatisEkrani& e = ekran();
        QVERIFY(e._partiler.isEmpty());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // An empty list that the server did send brings a message in place of the pick list. A
        // list that could not be fetched is handled differently, as the test above shows.
        hucreye_dokun(0, S::URUN);
        QCOMPARE(gorulen(), (QStringList{QStringLiteral("Stokta ürün yok"),
                                         QStringLiteral("Bu depoda satılabilir parti bulunamadı. Yöneticinizden mal alışı girmesini isteyin.")}));
    }

    void vazgec()
    {
        KasiyerSatisEkrani& e = ekran();
        QSignalSpy iptal(&e, &KasiyerSatisEkrani::iptal_edildi);
        // Only an empty line: nothing asked.
        dokun(e.geri_dugmesi);
        // Leaving is announced by a signal; the screen does not switch views itself. Being outside
        // the terminal window, it stays usable for the steps below.
        QCOMPARE(iptal.size(), 1);
        sec(QStringLiteral("Domates"));
        // A chosen batch without any amount is already enough to count as something entered, so
        // the question is asked from here on.
        hucreye_dokun(0, S::URUN);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        dokun(e.geri_dugmesi);
        // Still 1 after "No": the question was answered and the screen stayed. Only "Yes" brings
        // the second signal.
        QCOMPARE(iptal.size(), 1);
        QCOMPARE(gorulen(), (QStringList{QStringLiteral("Satıştan vazgeç"), QStringLiteral("Girilen bilgiler silinecek. Ana ekrana dönülsün mü?")}));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        dokun(e.geri_dugmesi);
        QCOMPARE(iptal.size(), 2);
        QVERIFY(s_->istekler().isEmpty() || postlar().isEmpty());
    }

    // ---- In the terminal window ----

    void kilit_odeme_penceresini_kapatir()
    {
        // The terminal window works with a client that is not logged in yet, so the fixture's
        // client is dropped and a new one made. The login comes from the PIN.
        api_.reset();
        ApiClient api(s_->adres());
        KasiyerPenceresi w(api);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const QChar c : sunucu_testi::DEMO_PIN)
            dokun(w.kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE(w.ekranlar->currentWidget(), w.ana);
        dokun(w.ana->yeni_satis);
        QCOMPARE(w.ekranlar->currentWidget(), w.satis);
        e_.reset();
        KasiyerSatisEkrani& e = *w.satis;
        sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        dokun(e.musteri_dugmesi);
        sec(QStringLiteral("Domates"));
        // The cells are tapped directly, because `hucreye_dokun` and the other helpers work on the
        // fixture's screen and this one belongs to the window.
        dokun(e.tablo->viewport(), e.tablo->visualItemRect(e.tablo->item(0, S::URUN)).center());
        pad(QStringLiteral("3"));
        dokun(e.tablo->viewport(), e.tablo->visualItemRect(e.tablo->item(0, S::BRUT)).center());
        pad(QStringLiteral("2"));
        dokun(e.tablo->viewport(), e.tablo->visualItemRect(e.tablo->item(0, S::FIYAT)).center());
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // The idle time runs out while the payment window is open.
        bool acildi = false;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            if (!qobject_cast<OdemePenceresi*>(d))
                return false;
            acildi = true;
            // Calls the handler of the idle time directly and does not wait for it to run out. It
            // runs from the payment window's own loop, so the lock arrives while that window is
            // open and the save is still waiting for its result.
            QTimer::singleShot(0, &w, [&w] { w._bos_sure_doldu(); });
            return true;
        });
        s_->istekleri_temizle();
        QSignalSpy kaydedildi(&e, &KasiyerSatisEkrani::kaydedildi);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(w.ekranlar->currentWidget(), w.kilit);
        QVERIFY(acildi);
        // Leaves time for a save that would wrongly go on after the payment window was closed.
        // Without the pause the empty log would prove little.
        QTest::qWait(100);
        QVERIFY(kaydedildi.isEmpty());
        QVERIFY(postlar().isEmpty());
        // The lock must not leave the payment window above the lock screen, where it could still
        // be tapped. A window that exists but is hidden is accepted.
        for (QWidget* t : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<OdemePenceresi*>(t) && t->isVisible()));
        // The lock also ends the session on the server, with exactly one request.
        QCOMPARE(istekler("POST", QStringLiteral("/oturum/cikis")).size(), 1);
    }

    // ---- Pictures ----

    void resimler()
    {
        // The screen's size: 1024 x 768 offscreen, the virtual screen's under Xvfb.
        const QSize boy = QGuiApplication::primaryScreen()->availableGeometry().size();
        // The size is part of the file name, so runs on screens of different sizes do not
        // overwrite each other's pictures.
        const QString ek = QStringLiteral("_%1x%2.png").arg(boy.width()).arg(boy.height());
        const QString klasor = test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_satis");
        KasiyerSatisEkrani& e = ekran();
        e.resize(boy);
        musteri_sec(QStringLiteral("Akdeniz Meyve Pazarı"));
        satir_doldur(0, QStringLiteral("Domates"), QStringLiteral("2"), QStringLiteral("25,5"), QStringLiteral("0,5"), QStringLiteral("12,5"));
        dokun(e.ekle_dugmesi);
        satir_doldur(1, QStringLiteral("Marul"), QStringLiteral("3"), {}, {}, {});
        QVERIFY(e.grab().save(klasor + ek));
        // The number pad, the pick list and the payment window, each over the screen.
        auto resim = [&](const char* ad) {
            // Makes an answer that takes whichever dialog opens next, saves its picture and
            // cancels it. The captures are copies, since the answer runs after this function has
            // returned.
            return [=](QDialog* d) {
                // The 50 ms give the dialog time to be laid out and painted before it is grabbed.
                QTimer::singleShot(50, d, [d, ad, klasor, ek] {
                    d->grab().save(klasor + QStringLiteral("_") + QLatin1String(ad) + ek);
                    d->reject();
                });
                return true;
            };
        };
        DiyalogCevaplayici::ozel(resim("tus_takimi"));
        hucreye_dokun(0, S::BRUT);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::ozel(resim("secim_listesi"));
        // The line already has a batch. The list is cancelled after its picture, so the batch
        // stays.
        hucreye_dokun(1, S::URUN);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // The second line was left without a price for the first picture. It gets one now, as save
        // would otherwise ask about the missing price and not open the payment window.
        pad(QStringLiteral("7,25"));
        hucreye_dokun(1, S::FIYAT);
        DiyalogCevaplayici::ozel([=](QDialog* d) {
            auto* p = qobject_cast<OdemePenceresi*>(d);
            if (!p)
                return false;
            QTimer::singleShot(50, p, [p, klasor, ek] {
                // Rows are taken by position and not by name, since the picture only needs two
                // ticked types to show a divided payment.
                kutucuga_dokun(p->satirlar.at(0)->kutucuk);
                kutucuga_dokun(p->satirlar.at(1)->kutucuk);
                p->grab().save(klasor + QStringLiteral("_odeme") + ek);
                p->reject();
            });
            return true;
        });
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QTest::qWait(150);
        // The dialog pictures are saved from timers whose result is not checked there, so the
        // files are looked for here. The empty name stands for the picture of the screen itself.
        for (const char* ad : {"", "_tus_takimi", "_secim_listesi", "_odeme"})
            QVERIFY2(QFile::exists(klasor + QLatin1String(ad) + ek), ad);
        QVERIFY(postlar().isEmpty());
    }
};

// The class with `Q_OBJECT` is defined in a source file and not in a header, so its generated code
// has to be included below for the test to link.
KASIYER_TEST_MAIN(KasiyerSatisTesti)
#include "tst_kasiyer_satis.moc"
