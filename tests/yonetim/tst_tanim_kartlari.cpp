// The five master-data card lists against the stand-in server: their row texts (kinds by the
// defined lists or the built-in kinds, codes shown as codes), the bodies they send on create
// and update (no serials, codes and currencies upper-cased, the company's currency for a box,
// "EUR" for a company), the last-record rule of boxes, companies and warehouses, the company
// card without a working company, the stock item card's rules, and an inactive partner that
// can be found and made active again. Pictures of the partner and stock dialogs.

#include "api_client.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "json_sirasi.h"
#include "olcek.h"
#include "sayfalar/yonetim/cari_sayfasi.h"
#include "sayfalar/yonetim/depo_sayfasi.h"
#include "sayfalar/yonetim/kasa_sayfasi.h"
#include "sayfalar/yonetim/sirket_sayfasi.h"
#include "sayfalar/yonetim/stok_karti_listesi.h"
#include "tanim_fiksturu.h"
#include "tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace tanim_testi;

namespace {

// Texts of a drop-down in the order shown. A key whose field is not a combo box gives an empty
// list, the same as a drop-down without options, so a caller that expects an empty list starts its
// variable with another value to prove that the handler ran.
QStringList secenek_metinleri(CardDialog* k, const QString& anahtar)
{
    QStringList l;
    if (auto* kutu = qobject_cast<QComboBox*>(k->alan(anahtar)))
        for (int i = 0; i < kutu->count(); ++i)
            l << kutu->itemText(i);
    return l;
}

// The body without the keys every create adds, for comparing what the form gave.
QJsonObject govde_disi(QJsonObject g, const QStringList& anahtarlar)
{
    // g is a copy, so the caller can still check the removed keys in its own body afterwards.
    // Removing a key that is not there does nothing.
    for (const QString& a : anahtarlar)
        g.remove(a);
    return g;
}

} // namespace

// One server process serves the whole class, while init seeds fresh data before each test and each
// data row. A test logs in with giris, opens a list with ac, queues the answers to the coming
// dialogs, clicks a button and then checks the table, the dialog texts and the requests the server
// recorded. Answers must be queued before the click, because the dialogs run inside it and the
// checks follow straight after.
class TanimKartlariTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> sunucu_;
    // Tenant, company, token and record ids of the seeded business. init fills it anew each time,
    // and son_kayit_kurali replaces it with the demo business before logging in.
    Fikstur f_;

    // Logs in with whatever f_ holds at that moment, so a test that swaps the fixture must do so
    // before this call.
    std::unique_ptr<ApiClient> giris() { return tanim_testi::giris(*sunucu_, f_); }

    // Opens a card list at a fixed size and hands over ownership. The tests declare the client
    // before the list, so the list is destroyed first and never outlives the client it was given.
    // They read the table as soon as this returns, so the rows must be loaded by then.
    template <class T>
    std::unique_ptr<T> ac(ApiClient& api)
    {
        auto s = std::make_unique<T>(api);
        s->resize(1200, 640);
        s->show();
        // A window that is not exposed only gives a warning. The test goes on, since its checks
        // read the widgets and not the screen.
        if (!QTest::qWaitForWindowExposed(s.get()))
            qWarning("list not exposed");
        return s;
    }

    QString goruntu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // A failed QVERIFY leaves only this helper. The failure is recorded, but the calling handler
    // goes on and still closes its dialog.
    void diyalog_goruntusu(CardDialog* k, const QString& ad)
    {
        // Brings the dialog to the size its present content asks for before the picture is taken.
        k->adjustSize();
        QVERIFY(k->grab().save(goruntu(ad)));
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // Only the filter's hold on the application is removed; the object stays a child of it.
        // When none is found there is nothing to undo.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        // Started once, because the tests keep apart by reseeding and not by restarting. If the
        // server does not come up, the failure here makes QtTest skip all the tests, and the
        // message carries the server's own output.
        sunucu_ = std::make_unique<SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    void init()
    {
        DiyalogCevaplayici::temizle();
        // Starts as false, so a setup that never reports success counts as failed.
        bool tamam = false;
        f_ = kur(*sunucu_, &tamam);
        QVERIFY2(tamam, qPrintable(sunucu_->son_hata()));
        // Faults and the request log are cleared after the setup, so a test that looks at the
        // recorded requests finds none from the seeding.
        sunucu_->arizalari_temizle();
        sunucu_->istekleri_temizle();
        // The expected labels and messages are Turkish texts, so the language is set again before
        // each test.
        ceviri::yukle(QStringLiteral("tr"));
    }

    void cleanup()
    {
        // An answer left in the queue means that a dialog the test expected never opened. A failed
        // compare leaves cleanup at once and skips the two lines below, which is why init clears
        // the answers and the faults as well.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        sunucu_->arizalari_temizle();
    }

    // ---- Row texts ----

    void cari_satirlari_data()
    {
        QTest::addColumn<bool>("liste_bozuk");   // "cari_tipi" fails: the built-in kinds
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QStringList>("satir");
        // Each row is found by its title in column 2 and then compared as a whole. The three
        // columns after the title show "-" here, and real texts for "Müşteri 3" below.
        QTest::newRow("tedarikçi") << false << "Yılmaz Tarım Ürünleri" << QStringList{"C00001", "Tedarikçi", "Yılmaz Tarım Ürünleri", "-", "-", "-", "Evet"};
        QTest::newRow("ikisi birden") << false << "Kaya Gıda Ltd." << QStringList{"C00003", "Müşteri + Tedarikçi", "Kaya Gıda Ltd.", "-", "-", "-", "Evet"};
        QTest::newRow("kullanıcının tipi") << false << "Hızlı Nakliyat" << QStringList{"C00006", "Nakliyeci", "Hızlı Nakliyat", "-", "-", "-", "Evet"};
        QTest::newRow("iletişim bilgili") << false << "Müşteri 3" << QStringList{"C00010", "Müşteri", "Müşteri 3", "Yetkili 3", "0242 111 00 03", "1000000003", "Evet"};
        // This kind is built in, so its label is the same as with the list working.
        QTest::newRow("liste bozuk: yerleşik tip") << true << "Kaya Gıda Ltd." << QStringList{"C00003", "Müşteri + Tedarikçi", "Kaya Gıda Ltd.", "-", "-", "-", "Evet"};
        // "Nakliyeci" comes from the defined list alone. Without that list the row falls back to
        // the stored code, hence the small first letter in "nakliyeci".
        QTest::newRow("liste bozuk: bilinmeyen kod") << true << "Hızlı Nakliyat" << QStringList{"C00006", "nakliyeci", "Hızlı Nakliyat", "-", "-", "-", "Evet"};
    }

    void cari_satirlari()
    {
        QFETCH(bool, liste_bozuk);
        QFETCH(QString, unvan);
        QFETCH(QStringList, satir);
        // The fault must be in place before the list opens, because that is when the kind names
        // are needed. It is tied to one path and to GET, so the partners themselves still load.
        if (liste_bozuk)
            sunucu_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/listeler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"sayi", 0}});
        auto api = giris();
        auto l = ac<CariSayfasi>(*api);
        // satir_bul gives -1 when no row has the text, so the result is checked before it is used
        // as a row number.
        const int r = satir_bul(l->tablo, 2, unvan);
        QVERIFY(r >= 0);
        QCOMPARE(satir_metni(l->tablo, r), satir);
        // The form offers the same kinds.
        QStringList tipler;
        // The handler only collects the options and cancels, so no card is created. It writes to
        // the local variable by reference, which works because it runs during the click below,
        // while the variable is still alive.
        kart_cevapla([&tipler](CardDialog* k) {
            tipler = secenek_metinleri(k, QStringLiteral("kart_tipi"));
            vazgec(k);
        });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QStringList beklenen{"Müşteri", "Tedarikçi", "Müşteri + Tedarikçi"};
        // The user's own kind has no built-in counterpart, so the form offers three kinds when the
        // list fails and four when it loads.
        if (!liste_bozuk)
            beklenen << QStringLiteral("Nakliyeci");
        QCOMPARE(tipler, beklenen);
    }

    void stok_satirlari_data()
    {
        QTest::addColumn<bool>("liste_bozuk");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("satir");
        // Columns 3 and 4 show measure and unit apart: "Ağırlık (kg)" with "kg", or "Adet" with
        // "adet". A missing group or sub-group shows as "-".
        QTest::newRow("ağırlık") << false << "Portakal" << QStringList{"K00003", "Ürün", "Portakal", "Ağırlık (kg)", "kg", "Meyve", "-"};
        QTest::newRow("adet") << false << "Marul" << QStringList{"K00004", "Ürün", "Marul", "Adet", "adet", "Sebze", "-"};
        QTest::newRow("hizmet, grupsuz") << false << "Nakliye" << QStringList{"K00005", "Hizmet", "Nakliye", "Adet", "adet", "-", "-"};
        // The same row as above is expected although the list fails: the labels for kind and
        // measure do not depend on that reply.
        QTest::newRow("liste bozuk") << true << "Nakliye" << QStringList{"K00005", "Hizmet", "Nakliye", "Adet", "adet", "-", "-"};
    }

    void stok_satirlari()
    {
        QFETCH(bool, liste_bozuk);
        QFETCH(QString, ad);
        QFETCH(QStringList, satir);
        if (liste_bozuk)
            sunucu_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/listeler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"sayi", 0}});
        auto api = giris();
        auto l = ac<StokSayfasi>(*api);
        QCOMPARE(satir_metni(l->tablo, satir_bul(l->tablo, 2, ad)), satir);
    }

    void stok_olcusu_ve_alt_grubu()
    {
        // A unit of one's own stays as typed, a sub-group shows, an unknown measure is "-".
        const QJsonObject ref = sunucu_->tohum(QJsonObject{{"stok_kartlari", QJsonArray{QJsonObject{
            {"ref", "CUVAL"}, {"company_id", f_.d.sirket}, {"ad", "Patates"}, {"stok_tipi", "urun"}, {"olcum", "adet"}, {"birim", "25 kg çuval"},
            {"grup", "Sebze"}, {"alt_grup", "Yumru"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        auto l = ac<StokSayfasi>(*api);
        // The seed names no code. The server numbers the card itself, and K00006 follows K00005 of
        // the fixture's "Nakliye".
        QCOMPARE(satir_metni(l->tablo, satir_bul(l->tablo, 2, QStringLiteral("Patates"))),
                 (QStringList{"K00006", "Ürün", "Patates", "Adet", "25 kg çuval", "Sebze", "Yumru"}));
        // The loaded record is changed in memory, so the server need not accept an unknown
        // measure. The table is not redrawn; satir_degerleri is asked directly, and index 3 is the
        // measure column.
        l->_kayitlar.first().insert(QStringLiteral("olcum"), QStringLiteral("litre"));
        QCOMPARE(l->satir_degerleri(l->_kayitlar.first()).at(3), QStringLiteral("-"));
    }

    // ---- Create and update bodies ----

    void olusturma_govdeleri_data()
    {
        // Shared by both company rows. There is no company_id in it, since a new company belongs
        // to a tenant and not to another company.
        const QStringList SIRKET_SIRASI{"unvan", "ulke", "ana_para_birimi", "vergi_no", "vergi_dairesi", "ticaret_sicil_no", "il", "ilce",
                                        "adres", "telefon", "email", "iban", "tenant_id", "istek_kimligi"};
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QJsonObject>("girdi");     // key -> typed text, or a bool for a box
        QTest::addColumn<QJsonObject>("beklenen");  // the body, without tenant_id and company_id
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QStringList>("eklenen");   // the keys the card list adds
        QTest::addColumn<QStringList>("sira");      // the body's keys as they go out: the form's order, then the added ones
        // The drop-down is chosen by its full text, "EUR — Euro", but only "EUR" is sent. The
        // untouched check box goes out as false and not as null.
        QTest::newRow("kasa: kod büyük harfle") << "kasa" << QJsonObject{{"kod", "yedek"}, {"ad", "Yedek kasa"}, {"para_birimi", "EUR — Euro"}}
                                                << QJsonObject{{"kod", "YEDEK"}, {"ad", "Yedek kasa"}, {"para_birimi", "EUR"}, {"varsayilan", false}}
                                                << "/kasa/kasalar" << QStringList{"tenant_id", "company_id", "istek_kimligi"}
                                                << QStringList{"kod", "ad", "para_birimi", "varsayilan", "tenant_id", "company_id", "istek_kimligi"};
        QTest::newRow("depo: kod büyük harfle") << "depo" << QJsonObject{{"kod", "yan2"}, {"ad", "Yan depo"}, {"adres", "Arka kapı"}}
                                                << QJsonObject{{"kod", "YAN2"}, {"ad", "Yan depo"}, {"adres", "Arka kapı"}}
                                                << "/tanimlar/depolar" << QStringList{"tenant_id", "company_id", "istek_kimligi"}
                                                << QStringList{"kod", "ad", "adres", "tenant_id", "company_id", "istek_kimligi"};
        // Only two fields are typed. The others are still sent, as null, apart from the currency:
        // left blank, it becomes "EUR".
        QTest::newRow("şirket: boş para birimi EUR") << "sirket" << QJsonObject{{"unvan", "Üçüncü Hal"}, {"ulke", "Almanya"}}
                                                     << QJsonObject{{"unvan", "Üçüncü Hal"}, {"ulke", "Almanya"}, {"ana_para_birimi", "EUR"},
                                                                    {"vergi_no", QJsonValue()}, {"vergi_dairesi", QJsonValue()},
                                                                    {"ticaret_sicil_no", QJsonValue()}, {"il", QJsonValue()}, {"ilce", QJsonValue()},
                                                                    {"adres", QJsonValue()}, {"telefon", QJsonValue()}, {"email", QJsonValue()},
                                                                    {"iban", QJsonValue()}}
                                                     << "/tanimlar/sirketler" << QStringList{"tenant_id", "istek_kimligi"}
                                                     << SIRKET_SIRASI;
        // The typed "chf" goes out as "CHF", so a currency the user gives wins over the "EUR"
        // default.
        QTest::newRow("şirket: küçük harfli para birimi") << "sirket" << QJsonObject{{"unvan", "Dördüncü Hal"}, {"ulke", "İsviçre"}, {"ana_para_birimi", "chf"}}
                                                          << QJsonObject{{"unvan", "Dördüncü Hal"}, {"ulke", "İsviçre"}, {"ana_para_birimi", "CHF"},
                                                                         {"vergi_no", QJsonValue()}, {"vergi_dairesi", QJsonValue()},
                                                                         {"ticaret_sicil_no", QJsonValue()}, {"il", QJsonValue()}, {"ilce", QJsonValue()},
                                                                         {"adres", QJsonValue()}, {"telefon", QJsonValue()}, {"email", QJsonValue()},
                                                                         {"iban", QJsonValue()}}
                                                          << "/tanimlar/sirketler" << QStringList{"tenant_id", "istek_kimligi"}
                                                          << SIRKET_SIRASI;
        // The label "Tedarikçi" is sent as its code "tedarikci". The body has no card code, as the
        // server gives out the C numbers.
        QTest::newRow("cari: seri gönderilmez") << "cari" << QJsonObject{{"unvan", "Deniz Gıda"}, {"gsm", "0532 000 00 00"}, {"kart_tipi", "Tedarikçi"}}
                                                << QJsonObject{{"kart_tipi", "tedarikci"}, {"unvan", "Deniz Gıda"}, {"yetkili", QJsonValue()},
                                                               {"telefon", QJsonValue()}, {"gsm", "0532 000 00 00"}, {"email", QJsonValue()},
                                                               {"vergi_no", QJsonValue()}, {"vergi_dairesi", QJsonValue()}, {"ulke", QJsonValue()},
                                                               {"il", QJsonValue()}, {"adres", QJsonValue()}, {"notlar", QJsonValue()}}
                                                << "/tanimlar/cariler" << QStringList{"tenant_id", "company_id", "istek_kimligi"}
                                                << QStringList{"kart_tipi", "unvan", "yetkili", "telefon", "gsm", "email", "vergi_no", "vergi_dairesi", "ulke", "il",
                                                               "adres", "notlar", "tenant_id", "company_id", "istek_kimligi"};
        // The unit is not among the inputs, yet "kg" is expected: choosing the weight measure also
        // sets the unit.
        QTest::newRow("kalem: seri gönderilmez") << "stok" << QJsonObject{{"ad", "Limon"}, {"olcum", "Ağırlık (kg)"}, {"grup", "Meyve"}}
                                                 << QJsonObject{{"stok_tipi", "urun"}, {"ad", "Limon"}, {"olcum", "agirlik"}, {"birim", "kg"},
                                                                {"grup", "Meyve"}, {"alt_grup", QJsonValue()}}
                                                 << "/tanimlar/stok-kartlari" << QStringList{"tenant_id", "company_id", "istek_kimligi"}
                                                 << QStringList{"stok_tipi", "ad", "olcum", "birim", "grup", "alt_grup", "tenant_id", "company_id", "istek_kimligi"};
    }

    void olusturma_govdeleri()
    {
        QFETCH(QString, kart);
        QFETCH(QJsonObject, girdi);
        QFETCH(QJsonObject, beklenen);
        QFETCH(QString, yol);
        QFETCH(QStringList, eklenen);
        QFETCH(QStringList, sira);
        auto api = giris();
        std::unique_ptr<KartListesi> l;
        if (kart == u"kasa")
            l = ac<KasaSayfasi>(*api);
        else if (kart == u"depo")
            l = ac<DepoSayfasi>(*api);
        else if (kart == u"sirket")
            l = ac<SirketSayfasi>(*api);
        else if (kart == u"cari")
            l = ac<CariSayfasi>(*api);
        else
            l = ac<StokSayfasi>(*api);
        // Row count and signal spy are taken before the click, so the checks at the end see only
        // what this one create changed.
        const int once = l->tablo->rowCount();
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        kart_cevapla([girdi](CardDialog* k) {
            // QJsonObject walks its keys in sorted order and not as written in the data row; the
            // stock card, for example, is filled as ad, grup, olcum. An input must therefore not
            // rely on being entered before another.
            for (auto it = girdi.begin(); it != girdi.end(); ++it) {
                if (it.value().isBool())
                    isaretle(k, it.key(), it.value().toBool());
                else if (qobject_cast<QComboBox*>(k->alan(it.key())) && !qobject_cast<QComboBox*>(k->alan(it.key()))->isEditable())
                    sec(k, it.key(), it.value().toString());
                else
                    yaz(k, it.key(), it.value().toString());
            }
            kaydet(k);
        });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        // The server's record is read and not the form's values, so this covers what really went
        // over the wire.
        const QJsonObject g = son_govde(*sunucu_, QStringLiteral("POST"), yol);
        QCOMPARE(govde_disi(g, eklenen), beklenen);
        // Every card goes repeat-safe: a request id with each create.
        QCOMPARE(g.contains(QStringLiteral("istek_kimligi")), eklenen.contains(QStringLiteral("istek_kimligi")));
        QCOMPARE(g.value("tenant_id").toString(), f_.d.tenant);
        // A company's body must not carry the key at all; an empty or null value would fail here
        // too.
        if (eklenen.contains(QStringLiteral("company_id")))
            QCOMPARE(g.value("company_id").toString(), f_.d.sirket);
        else
            QVERIFY(!g.contains(QStringLiteral("company_id")));
        // The active flag belongs to editing only, and the create form does not send it.
        QVERIFY(!g.contains(QStringLiteral("aktif")));
        // A parsed QJsonObject has lost the order of its keys, so the order is read from the raw
        // body text. If none can be read, the empty list fails the compare.
        QCOMPARE(anahtar_sirasi(sunucu_->son_govde_metni(QStringLiteral("POST"), yol), {}).value_or(QStringList()), sira);
        QCOMPARE(sinyal.count(), 1);
        // The new card must show up in the table without the test asking for a reload.
        QCOMPARE(l->tablo->rowCount(), once + 1);
    }

    void kasa_para_birimi_listesi_bosken()
    {
        // No currency list: the create takes the company's currency, the update sends null
        // and the server keeps the stored one.
        sunucu_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/listeler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"sayi", 0}});
        // The login comes after the fault here, and the company is changed before the list opens,
        // so the box card meets both conditions from the start.
        auto api = giris();
        // Changed in the client only; the server keeps its own company record. The small letters
        // prove that the fallback currency is upper-cased too: "try" must arrive as "TRY".
        QJsonObject sirket = *api->aktif_sirket.al();
        sirket.insert(QStringLiteral("ana_para_birimi"), QStringLiteral("try"));   // as a settings page may have left it
        api->aktif_sirket = std::optional<QJsonObject>(sirket);
        auto l = ac<KasaSayfasi>(*api);
        // Starts with a dummy entry, so the empty list expected below can only come from the
        // handler.
        QStringList paralar{"-"};
        kart_cevapla([&paralar](CardDialog* k) {
            paralar = secenek_metinleri(k, QStringLiteral("para_birimi"));
            yaz(k, QStringLiteral("kod"), QStringLiteral("cek"));
            yaz(k, QStringLiteral("ad"), QStringLiteral("Çek kasası"));
            kaydet(k);
        });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(paralar, QStringList());
        // The drop-down had no option to choose, so "TRY" can only come from the working company.
        QCOMPARE(son_govde(*sunucu_, QStringLiteral("POST"), QStringLiteral("/kasa/kasalar")).value("para_birimi").toString(), QStringLiteral("TRY"));
        const int r = satir_bul(l->tablo, 0, QStringLiteral("CEK"));
        QVERIFY(r >= 0);
        QCOMPARE(satir_metni(l->tablo, r), (QStringList{"CEK", "Çek kasası", "TRY", "", "Evet"}));

        satir_sec(l->tablo, r);
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("ad"), QStringLiteral("Çek ve senet"));
            kaydet(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        // Holds all the recorded requests, not just the updates. The loop keeps the last PATCH
        // body, so the reads that follow the save do not get in the way.
        const QJsonArray patch = sunucu_->istekler();
        QJsonObject g;
        for (const QJsonValue& v : patch)
            if (v.toObject().value("yontem").toString() == u"PATCH")
                g = v.toObject().value("govde").toObject();
        // With no option to choose from, the currency goes out as null. The code is not part of an
        // update, so "kod" is missing here.
        QCOMPARE(g, (QJsonObject{{"ad", "Çek ve senet"}, {"para_birimi", QJsonValue()}, {"varsayilan", false}, {"aktif", true}}));
        // The row still shows "TRY", which proves that the null did not wipe the stored currency.
        QCOMPARE(satir_metni(l->tablo, satir_bul(l->tablo, 0, QStringLiteral("CEK"))), (QStringList{"CEK", "Çek ve senet", "TRY", "", "Evet"}));
    }

    void guncelleme_govdeleri_data()
    {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QString>("ilk_sutun");   // the row to edit, by column 0
        QTest::addColumn<QJsonObject>("girdi");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QJsonObject>("beklenen");
        // Only name and currency are entered; the default and active flags come back from the
        // stored record. The same holds for the rows below: an update sends the whole form, not
        // just the changed fields. The code of a box, warehouse or stock card is never among the
        // expected keys.
        QTest::newRow("kasa") << "kasa" << "MERKEZ" << QJsonObject{{"ad", "Ana kasa"}, {"para_birimi", "USD — ABD doları"}}
                              << "/kasa/kasalar/" << QJsonObject{{"ad", "Ana kasa"}, {"para_birimi", "USD"}, {"varsayilan", true}, {"aktif", true}};
        QTest::newRow("şirket: para birimi büyük harfle") << "sirket" << "İkinci Şirket" << QJsonObject{{"ana_para_birimi", "usd"}, {"il", "Mersin"}}
                                                         << "/tanimlar/sirketler/"
                                                         << QJsonObject{{"unvan", "İkinci Şirket"}, {"ulke", "Türkiye"}, {"ana_para_birimi", "USD"},
                                                                        {"vergi_no", QJsonValue()}, {"vergi_dairesi", QJsonValue()},
                                                                        {"ticaret_sicil_no", QJsonValue()}, {"il", "Mersin"}, {"ilce", QJsonValue()},
                                                                        {"adres", QJsonValue()}, {"telefon", QJsonValue()}, {"email", QJsonValue()},
                                                                        {"iban", QJsonValue()}, {"aktif", true}};
        // Switching the warehouse to inactive is an ordinary update through the same form, with
        // the stored name sent along.
        QTest::newRow("depo") << "depo" << "ANA" << QJsonObject{{"adres", "Blok D"}, {"aktif", false}}
                              << "/tanimlar/depolar/" << QJsonObject{{"ad", "Ana depo"}, {"adres", "Blok D"}, {"aktif", false}};
        QTest::newRow("kalem") << "stok" << "K00002" << QJsonObject{{"alt_grup", "Kornişon"}}
                               << "/tanimlar/stok-kartlari/"
                               << QJsonObject{{"stok_tipi", "urun"}, {"ad", "Salatalık"}, {"olcum", "agirlik"}, {"birim", "kg"},
                                              {"grup", "Sebze"}, {"alt_grup", "Kornişon"}, {"aktif", true}};
    }

    void guncelleme_govdeleri()
    {
        QFETCH(QString, kart);
        QFETCH(QString, ilk_sutun);
        QFETCH(QJsonObject, girdi);
        QFETCH(QString, yol);
        QFETCH(QJsonObject, beklenen);
        auto api = giris();
        std::unique_ptr<KartListesi> l;
        if (kart == u"kasa")
            l = ac<KasaSayfasi>(*api);
        else if (kart == u"depo")
            l = ac<DepoSayfasi>(*api);
        else if (kart == u"sirket")
            l = ac<SirketSayfasi>(*api);
        else
            l = ac<StokSayfasi>(*api);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        const int r = satir_bul(l->tablo, 0, ilk_sutun);
        QVERIFY(r >= 0);
        // The row number fits _gorunen, the records being shown, and not _kayitlar, which can also
        // hold hidden inactive ones. The id is read before the click, since saving may reload the
        // list or, for the warehouse made inactive, change which rows are shown.
        const QString id = l->_gorunen.at(r).value("id").toString();
        satir_sec(l->tablo, r);
        kart_cevapla([girdi](CardDialog* k) {
            for (auto it = girdi.begin(); it != girdi.end(); ++it) {
                auto* kutu = qobject_cast<QComboBox*>(k->alan(it.key()));
                if (it.value().isBool())
                    isaretle(k, it.key(), it.value().toBool());
                else if (kutu && !kutu->isEditable())
                    sec(k, it.key(), it.value().toString());
                else
                    yaz(k, it.key(), it.value().toString());
            }
            kaydet(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        // The id is part of the path, so this also proves that the selected card was the one
        // updated.
        QCOMPARE(son_govde(*sunucu_, QStringLiteral("PATCH"), yol + id), beklenen);
        QCOMPARE(sinyal.count(), 1);
    }

    // ---- Deleting ----

    void son_kayit_kurali_data()
    {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");   // the last-record message, or the start of the question
        // One message for three lists; %1 takes the word for the kind of card, such as "kasa".
        const QString son = QStringLiteral("Son %1 kaydı silinemez. Program çalışmak için en az bir tane istiyor; sonuncusu silinirse "
                                           "ekranlar açılmaz hale gelir.\n\nÖnce yenisini ekleyin, sonra bunu silin.");
        QTest::newRow("kasa") << "kasa" << "Kasa sil" << son.arg(QStringLiteral("kasa"));
        QTest::newRow("depo") << "depo" << "Depo sil" << son.arg(QStringLiteral("depo"));
        QTest::newRow("şirket") << "sirket" << "Şirket sil" << son.arg(QStringLiteral("şirket"));
        // Stock cards and partners have no such rule, so even the last one leads to the usual
        // question. Only its beginning is given, as the check uses startsWith.
        QTest::newRow("tek kalem kartının kuralı yok") << "stok" << "Kalem kartı sil" << "K00001 — Ürün\n\nBu kalem kartı silinsin mi?";
        QTest::newRow("tek carinin kuralı yok") << "cari" << "Cari kartı sil" << "C00001 — Tedarikçi\n\nBu cari kartı silinsin mi?";
    }

    void son_kayit_kurali()
    {
        QFETCH(QString, kart);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        // The demo business alone has one company, box and warehouse; its partners and stock
        // cards go but one.
        f_.d = demo(*sunucu_);
        f_.ref = QJsonObject();
        QVERIFY(!f_.d.jeton.isEmpty());
        sunucu_->istekleri_temizle();
        auto api = giris();
        std::unique_ptr<KartListesi> l;
        if (kart == u"kasa")
            l = ac<KasaSayfasi>(*api);
        else if (kart == u"depo")
            l = ac<DepoSayfasi>(*api);
        else if (kart == u"sirket")
            l = ac<SirketSayfasi>(*api);
        else if (kart == u"stok")
            l = ac<StokSayfasi>(*api);
        else
            l = ac<CariSayfasi>(*api);
        // Deletes from the end until one record is left. Boxes, warehouses and companies start
        // with one and skip the loop, so two paths are enough. The deletions go straight to the
        // server, so the list must reload each time: without that _kayitlar would not shrink and
        // the same id would be deleted twice.
        while (l->_kayitlar.size() > 1) {
            const QString id = l->_kayitlar.last().value("id").toString();
            QCOMPARE(sunucu_->sil((kart == u"stok" ? QStringLiteral("/tanimlar/stok-kartlari/") : QStringLiteral("/tanimlar/cariler/")) + id, f_.d.jeton).durum, 204);
            l->listeyi_yenile();
        }
        QCOMPARE(l->_kayitlar.size(), 1);
        satir_sec(l->tablo, 0);
        // Taken after the deletions and reloads above, so that only requests caused by the button
        // count.
        const qint64 sira = son_sira(*sunucu_);
        // One queued answer serves both cases: it closes the last-record message, or declines the
        // question. Either way nothing may be sent.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        // The texts seen are the title first, then the message. value() gives an empty string when
        // no dialog appeared, so the compare fails instead of reading past the end.
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(g.value(0), baslik);
        QVERIFY2(g.value(1).startsWith(metin), qPrintable(g.value(1)));
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
    }

    void her_listede_silme_data()
    {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QString>("dizi");       // the fixture array of the extra record
        QTest::addColumn<QJsonObject>("kayit");
        QTest::addColumn<int>("sutun_no");
        QTest::addColumn<QString>("metin");     // how the row shows in that column
        QTest::addColumn<QString>("yol");
        // Partners and stock cards are found by name in column 2, since the server gives them
        // their codes. The other three have a known text in column 0.
        QTest::newRow("cari") << "cari" << "cariler" << QJsonObject{{"unvan", "Silinecek Cari"}} << 2 << "Silinecek Cari" << "/tanimlar/cariler/";
        QTest::newRow("kalem") << "stok" << "stok_kartlari" << QJsonObject{{"ad", "Silinecek Kalem"}, {"olcum", "adet"}, {"birim", "adet"}} << 2
                               << "Silinecek Kalem" << "/tanimlar/stok-kartlari/";
        QTest::newRow("kasa") << "kasa" << "kasalar" << QJsonObject{{"kod", "SIL"}, {"ad", "Silinecek kasa"}, {"para_birimi", "TRY"}} << 0 << "SIL"
                              << "/kasa/kasalar/";
        QTest::newRow("depo") << "depo" << "depolar" << QJsonObject{{"kod", "SIL"}, {"ad", "Silinecek depo"}} << 0 << "SIL" << "/tanimlar/depolar/";
        QTest::newRow("şirket") << "sirket" << "sirketler" << QJsonObject{{"unvan", "Silinecek Şirket"}, {"ana_para_birimi", "TRY"}} << 0
                                << "Silinecek Şirket" << "/tanimlar/sirketler/";
    }

    void her_listede_silme()
    {
        QFETCH(QString, kart);
        QFETCH(QString, dizi);
        QFETCH(QJsonObject, kayit);
        QFETCH(int, sutun_no);
        QFETCH(QString, metin);
        QFETCH(QString, yol);
        // The ref is a name for this record within the seed; the reply maps it to the real id,
        // which the DELETE check needs.
        kayit.insert(QStringLiteral("ref"), QStringLiteral("SIL"));
        // A company hangs on the tenant, every other card on the company.
        if (kart == u"sirket")
            kayit.insert(QStringLiteral("tenant_id"), f_.d.tenant);
        else
            kayit.insert(QStringLiteral("company_id"), f_.d.sirket);
        // The extra record comes on top of the fixture's own, so the last-record rule of boxes,
        // warehouses and companies does not step in. It is seeded before the list opens and so is
        // there on the first load.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{{dizi, QJsonArray{kayit}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        std::unique_ptr<KartListesi> l;
        if (kart == u"kasa")
            l = ac<KasaSayfasi>(*api);
        else if (kart == u"depo")
            l = ac<DepoSayfasi>(*api);
        else if (kart == u"sirket")
            l = ac<SirketSayfasi>(*api);
        else if (kart == u"stok")
            l = ac<StokSayfasi>(*api);
        else
            l = ac<CariSayfasi>(*api);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        const int once = l->tablo->rowCount();
        const int r = satir_bul(l->tablo, sutun_no, metin);
        QVERIFY(r >= 0);
        satir_sec(l->tablo, r);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);   // the question only
        // The path carries the id from the seed, so exactly one delete went out, and for the right
        // record.
        QCOMPARE(sunucu_->istekler(QStringLiteral("DELETE"), yol + ref.value("SIL").toString()).size(), 1);
        QCOMPARE(l->tablo->rowCount(), once - 1);
        QCOMPARE(satir_bul(l->tablo, sutun_no, metin), -1);
        QCOMPARE(sinyal.count(), 1);
    }

    // ---- The company card without a working company ----

    void kiracisiz_sirket_karti()
    {
        auto api = giris();
        // Emptied after the login, so the session itself is valid and only the working company is
        // missing. The list of companies still loads without it.
        api->aktif_sirket = std::optional<QJsonObject>();
        auto l = ac<SirketSayfasi>(*api);
        QCOMPARE(sutun(l->tablo, 0), (QStringList{"Demo Sebze Meyve Ticaret Ltd. Şti.", "İkinci Şirket"}));
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        // Read after the list has opened, so its first load is not counted among the requests
        // checked below.
        const qint64 sira = son_sira(*sunucu_);
        // Two answers are queued for one click: the handler fills and saves the card, and the
        // message box that follows gets Ok.
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("unvan"), QStringLiteral("Yetim Şirket"));
            yaz(k, QStringLiteral("ulke"), QStringLiteral("Türkiye"));
            kaydet(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Kiracı bulunamadı", "İlk şirket kaydı sistem kurulumunda oluşturulur."}));
        // Nothing is sent; the list reloads as after a save.
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList{"GET /tanimlar/sirketler"});
        // The signal goes out once even though no company was created.
        QCOMPARE(sinyal.count(), 1);
    }

    // ---- The stock item card ----

    void kalem_karti_kurallari()
    {
        auto api = giris();
        auto l = ac<StokSayfasi>(*api);
        const qint64 sira = son_sira(*sunucu_);
        // The handler only collects values and the checks follow after the click. A failed check
        // inside it would leave just the handler, with the dialog still open.
        QStringList alanlar, birimler, gruplar;
        bool olcu_kilitli = false;
        bool acik_kaldi = false;
        kart_cevapla([&](CardDialog* k) {
            alanlar = k->veriler().keys();
            gruplar = secenek_metinleri(k, QStringLiteral("grup"));
            // A service is traded by count: the measure is set and locked.
            sec(k, QStringLiteral("stok_tipi"), QStringLiteral("Hizmet"));
            olcu_kilitli = !k->alan(QStringLiteral("olcum"))->isEnabled() && k->deger(QStringLiteral("olcum")) == QJsonValue(QStringLiteral("adet"));
            // Read after switching to a service, so these are the units for counting; "kg" is not
            // among them.
            birimler = secenek_metinleri(k, QStringLiteral("birim"));
            kaydet(k);   // no name: the card's own message, the dialog stays
            // kaydet returns once the message about the missing name has been answered, so this
            // shows whether the card survived the refused save.
            acik_kaldi = k->isVisible();
            diyalog_goruntusu(k, QStringLiteral("tanimlar_kalem_karti.png"));
            vazgec(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eksik bilgi", "Kalem adı zorunlu."}));
        QVERIFY(acik_kaldi);
        QVERIFY(olcu_kilitli);
        QCOMPARE(birimler, (QStringList{"adet", "koli", "kasa", "çuval", "paket", "kutu", "palet"}));
        QCOMPARE(gruplar, (QStringList{"Meyve", "Sebze"}));
        // A new card has no active flag to set; the edit form in kalem_karti_duzenleme_formu does
        // have one.
        QVERIFY(!alanlar.contains(QStringLiteral("aktif")));
        QVERIFY(alanlar.contains(QStringLiteral("alt_grup")));
        // Opening the card reads the defined lists again. Nothing else goes out, so the refused
        // save never reached the server.
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList{"GET /tanimlar/listeler"});
    }

    void kalem_karti_olcusuz_kaydedilmez()
    {
        auto api = giris();
        auto l = ac<StokSayfasi>(*api);
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("ad"), QStringLiteral("Ayva"));
            // The save is refused because no measure is chosen, and the card stays open. It has to
            // be cancelled here, or the click would not return.
            kaydet(k);
            vazgec(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(1),
                 QStringLiteral("Ölçü seçin: bu kalem kiloyla mı, adetle mi alınıp satılıyor? Kart hareket gördükten sonra bu seçim değiştirilemiyor."));
        QCOMPARE(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/stok-kartlari")).size(), 0);
    }

    void kalem_karti_duzenleme_formu()
    {
        auto api = giris();
        auto l = ac<StokSayfasi>(*api);
        satir_sec(l->tablo, satir_bul(l->tablo, 2, QStringLiteral("Marul")));
        QJsonObject degerler;
        kart_cevapla([&degerler](CardDialog* k) {
            degerler = k->veriler();
            vazgec(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        // The form starts with the stored values. The empty sub-group reads as null and not as an
        // empty text, and the card's code is not among the fields.
        QCOMPARE(degerler, (QJsonObject{{"stok_tipi", "urun"}, {"ad", "Marul"}, {"olcum", "adet"}, {"birim", "adet"}, {"grup", "Sebze"},
                                        {"alt_grup", QJsonValue()}, {"aktif", true}}));
    }

    // ---- Partners ----

    void cari_formu_goruntusu()
    {
        auto api = giris();
        auto l = ac<CariSayfasi>(*api);
        QVERIFY(l->grab().save(goruntu(QStringLiteral("tanimlar_cari_listesi.png"))));
        satir_sec(l->tablo, satir_bul(l->tablo, 2, QStringLiteral("Müşteri 2")));
        QStringList etiketler;
        kart_cevapla([&](CardDialog* k) {
            // Only labels tied to an input have a buddy, so headings and other texts are left out.
            // text() returns a copy, so stripping the tags, as around the star of a required
            // field, does not alter the dialog.
            for (QLabel* e : k->findChildren<QLabel*>())
                if (e->buddy())
                    etiketler << e->text().remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            diyalog_goruntusu(k, QStringLiteral("tanimlar_cari_karti.png"));
            vazgec(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        QCOMPARE(etiketler, (QStringList{"Kart tipi:", "Ünvan: *", "Yetkili:", "Telefon:", "GSM:", "E-posta:", "Vergi no:", "Vergi dairesi:", "Ülke:",
                                         "İl:", "Adres:", "Notlar:", "Aktif:"}));
    }

    void pasif_cari_bulunur_ve_etkinlesir()
    {
        auto api = giris();
        auto l = ac<CariSayfasi>(*api);
        // 13 records are loaded but 12 shown: the list fetches inactive partners too and hides
        // them itself, which is why they can be found again without another kind of request.
        QCOMPARE(l->_kayitlar.size(), 13);
        QCOMPARE(l->tablo->rowCount(), 12);
        const QJsonArray okuma = sunucu_->istekler(QStringLiteral("GET"), QStringLiteral("/tanimlar/cariler"));
        QCOMPARE(okuma.last().toObject().value("sorgu").toObject().value("pasifler").toString(), QStringLiteral("true"));
        QCOMPARE(satir_bul(l->tablo, 2, QStringLiteral("Eski Manav")), -1);
        // A partner edited to inactive vanishes while the box is ticked.
        satir_sec(l->tablo, satir_bul(l->tablo, 2, QStringLiteral("Müşteri 4")));
        kart_cevapla([](CardDialog* k) {
            isaretle(k, QStringLiteral("aktif"), false);
            kaydet(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        // The hidden partners are now "Eski Manav" and "Müşteri 4", so 11 of the 13 remain, and
        // the label counts the shown rows, not the loaded ones.
        QCOMPARE(l->tablo->rowCount(), 11);
        QCOMPARE(satir_bul(l->tablo, 2, QStringLiteral("Müşteri 4")), -1);
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: 11"));
        // Unticked, both inactive partners show, in server order.
        l->aktif_suzgeci->setChecked(false);
        QCOMPARE(l->tablo->rowCount(), 13);
        // Looked up again, because the row numbers change with the filter.
        const int r = satir_bul(l->tablo, 2, QStringLiteral("Müşteri 4"));
        QVERIFY(r >= 0);
        QCOMPARE(satir_metni(l->tablo, r).last(), QStringLiteral("Hayır"));
        QCOMPARE(satir_metni(l->tablo, satir_bul(l->tablo, 2, QStringLiteral("Eski Manav"))).first(), QStringLiteral("C00007"));
        // ... and can be made active again.
        satir_sec(l->tablo, satir_bul(l->tablo, 2, QStringLiteral("Eski Manav")));
        kart_cevapla([](CardDialog* k) {
            isaretle(k, QStringLiteral("aktif"), true);
            kaydet(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        // "PASIF" is the fixture's name for "Eski Manav", so the path shows that the right partner
        // was made active.
        QCOMPARE(son_govde(*sunucu_, QStringLiteral("PATCH"), QStringLiteral("/tanimlar/cariler/") + f_.id("PASIF")).value("aktif"), QJsonValue(true));
        l->aktif_suzgeci->setChecked(true);
        QVERIFY(satir_bul(l->tablo, 2, QStringLiteral("Eski Manav")) >= 0);
        // 13 partners less "Müşteri 4", which stays inactive.
        QCOMPARE(l->tablo->rowCount(), 12);
        // Other screens keep listing the active partners only.
        QCOMPARE(api->cariler(f_.d.sirket).size(), 12);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// below, after the class; without it the program would not link.
TARVELO_TEST_MAIN(TanimKartlariTesti)
#include "tst_tanim_kartlari.moc"
