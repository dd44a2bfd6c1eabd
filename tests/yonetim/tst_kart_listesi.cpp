// The card list frame and the definitions page against the stand-in server: each sidebar
// key shows its tab with the records in server order, the search refilters without asking
// the server (with the Turkish I's), the footer counts the rows shown, a reload asks each
// defined list once, titles are raised after filling, the delete flow's order of guards,
// a refused or lost save reopens the dialog with what was typed, a failed load keeps the
// rows, and a company switch reloads the list on screen.

#include "api_client.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "kabuk/main_window.h"
#include "olcek.h"
#include "sayfalar/yonetim/cari_sayfasi.h"
#include "sayfalar/yonetim/definitions_page.h"
#include "sayfalar/yonetim/depo_sayfasi.h"
#include "sayfalar/yonetim/kasa_sayfasi.h"
#include "sayfalar/yonetim/kullanici_sayfasi.h"
#include "sayfalar/yonetim/sirket_sayfasi.h"
#include "sayfalar/yonetim/stok_karti_listesi.h"
#include "tanim_fiksturu.h"
#include "tema.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

using namespace tanim_testi;

namespace {

// A card list over the warehouses whose records lose their id: the delete flow's guard.
class KimliksizDepolar : public DepoSayfasi
{
public:
    using DepoSayfasi::DepoSayfasi;
    // The records come from the real warehouse list and lose just their id, so rows, codes and
    // names look ordinary while the delete flow finds nothing to put in its path.
    QList<QJsonObject> kayitlari_getir(const std::optional<QJsonObject>& sirket) override
    {
        QList<QJsonObject> l = DepoSayfasi::kayitlari_getir(sirket);
        // The loop variable must stay a non-const reference. Taken by value, the id would be
        // removed from a copy and the returned list would still carry it.
        for (QJsonObject& k : l)
            k.remove(QStringLiteral("id"));
        return l;
    }
};

} // namespace

// One server process serves the whole run, while the fixture, the fault rules, the request log and
// the queued dialog answers start afresh before each data row. The dialogs are modal: a click
// returns once they are closed, so a test queues its answers first, then clicks, then compares
// what was seen with the server's request log. Slots ending in _data feed the slot of the same
// name, one run for each row.
class KartListesiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> sunucu_;
    // Replaced by init before each run, so the ids in it hold for the current run alone and must
    // not be kept across tests. The server's records are reached through it: f_.d.sirket is the
    // first company and f_.id("S2") the second.
    Fikstur f_;

    // The qualified call is needed: inside the class the plain name finds this member, which takes
    // no arguments. Callers declare the client before the list or window that refers to it, so
    // that it is destroyed after them.
    std::unique_ptr<ApiClient> giris() { return tanim_testi::giris(*sunucu_, f_); }

    // Builds a list on its own, without the main window. Showing it runs its first load, so the
    // rows can be read as soon as this returns, and a test that wants to count the requests of
    // that load must take its log position before calling.
    template <class T>
    std::unique_ptr<T> ac(ApiClient& api)
    {
        auto s = std::make_unique<T>(api);
        s->resize(1200, 640);
        s->show();
        // A failed wait only warns, because QVERIFY ends in a bare return by default and cannot be
        // used in a function that returns a value. The test that called goes on and fails at its
        // own checks if the list did not load.
        if (!QTest::qWaitForWindowExposed(s.get()))
            qWarning("list not exposed");
        return s;
    }

    QString goruntu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // The card list of a kind ("cari", "stok", "sirket", "depo", "kasa", "kullanici") and
    // the path its creates go to.
    std::pair<std::unique_ptr<KartListesi>, QString> kart_listesi(const QString& kart, ApiClient& api)
    {
        // Callers work with the base class and the path alone, which lets one test body cover
        // several kinds. Whatever matches none of the names below gets the user list, so a new
        // kind needs its own branch here.
        if (kart == u"cari")
            return {ac<CariSayfasi>(api), QStringLiteral("/tanimlar/cariler")};
        if (kart == u"stok")
            return {ac<StokSayfasi>(api), QStringLiteral("/tanimlar/stok-kartlari")};
        if (kart == u"sirket")
            return {ac<SirketSayfasi>(api), QStringLiteral("/tanimlar/sirketler")};
        if (kart == u"depo")
            return {ac<DepoSayfasi>(api), QStringLiteral("/tanimlar/depolar")};
        if (kart == u"kasa")
            return {ac<KasaSayfasi>(api), QStringLiteral("/kasa/kasalar")};
        return {ac<KullaniciSayfasi>(api), QStringLiteral("/tanimlar/kullanicilar")};
    }

    // The ids of the cards the server holds at `sorgu`.
    QSet<QString> kimlikler(const QString& sorgu)
    {
        // Tests take this set before a save and afterwards look for records whose id is not in it.
        // That finds the new card without relying on its name, which matters when the name itself
        // is being corrected. It is the server's view, independent of what the table shows.
        QSet<QString> k;
        for (const QJsonValue& v : sunucu_->get(sorgu, f_.d.jeton).dizi())
            k.insert(v.toObject().value("id").toString());
        return k;
    }

private slots:
    void initTestCase()
    {
        // This runs once, before the first test. The theme goes on before the lookup below, which
        // searches the application's children.
        tema::uygula(*qApp);
        // The object may be absent, hence the test. If present, it stays alive and only its filter
        // is taken off, so it no longer sees the events of the windows opened by the tests.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        // Starting the process once keeps the run short; init gives the tests their fresh data
        // instead. If the start fails, QtTest runs none of the test functions, and the process
        // output printed by the check is the only clue to the reason.
        sunucu_ = std::make_unique<SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    void init()
    {
        // Answers left over from a failed run would be given to the wrong dialogs here, so the
        // queue is emptied before anything else.
        DiyalogCevaplayici::temizle();
        bool tamam = false;
        // The order matters: the log is emptied after the fixture is built, so whatever building
        // it sent is not counted. Tests that ask for the logged requests by method and path,
        // without a position to start from, rely on this when they expect exactly two or three of
        // them.
        f_ = kur(*sunucu_, &tamam);
        QVERIFY2(tamam, qPrintable(sunucu_->son_hata()));
        sunucu_->arizalari_temizle();
        sunucu_->istekleri_temizle();
        // The expected texts are the Turkish ones, so the language is set again for each run,
        // whatever an earlier test loaded.
        ceviri::yukle(QStringLiteral("tr"));
    }

    void cleanup()
    {
        // An answer still waiting means that a dialog the test expected never opened, which the
        // test's own checks may not notice. On failure this returns before the two clears below,
        // and init repeats both for the next run.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        sunucu_->arizalari_temizle();
    }

    // ---- The page in the main window ----

    void menuden_sekmeler_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("yol");       // the list's path; its records in server order
        QTest::addColumn<QString>("kimlik");    // the key column 0 shows
        QTest::addColumn<QString>("ornek");     // column 0 of one row, and that row's texts
        QTest::addColumn<QStringList>("satir");
        // The last column is compared with the row as a whole, so a column added to or removed
        // from a table changes the length expected here: seven cells for a partner, five for a
        // cash box, four for a warehouse. A dash marks a cell without a value.
        QTest::newRow("cari") << "cari" << 0 << "/tanimlar/cariler" << "kod" << "C00004"
                              << QStringList{"C00004", "Müşteri", "Özdemir Manav", "-", "-", "-", "Evet"};
        QTest::newRow("stok") << "stok" << 1 << "/tanimlar/stok-kartlari" << "kod" << "K00001"
                              << QStringList{"K00001", "Ürün", "Domates", "Ağırlık (kg)", "kg", "Sebze", "-"};
        QTest::newRow("kasa") << "kasa" << 2 << "/kasa/kasalar" << "kod" << "MERKEZ"
                              << QStringList{"MERKEZ", "Merkez kasa", "TRY", "✓  Peşin tahsilat buraya", "Evet"};
        QTest::newRow("sirket") << "sirket" << 3 << "/tanimlar/sirketler" << "unvan" << "İkinci Şirket"
                                << QStringList{"İkinci Şirket", "Türkiye", "TRY", "-", "-", "Evet"};
        QTest::newRow("depo") << "depo" << 4 << "/tanimlar/depolar" << "kod" << "ANA"
                              << QStringList{"ANA", "Ana depo", "Toptancı Hali, Blok C", "Evet"};
        QTest::newRow("kullanici") << "kullanici" << 5 << "/tanimlar/kullanicilar" << "kullanici_adi" << "kasiyer1"
                                   << QStringList{"kasiyer1", "Kasa Görevlisi", "Kullanıcı", "-", "-", "Açık", "Evet"};
    }

    void menuden_sekmeler()
    {
        QFETCH(QString, anahtar);
        QFETCH(int, sekme);
        QFETCH(QString, yol);
        QFETCH(QString, kimlik);
        QFETCH(QString, ornek);
        QFETCH(QStringList, satir);
        // The settings are reset before the window is built, so that what an earlier run stored
        // has no part in how it opens. The tests that open a list by itself do without this.
        yerel_ayarlar::fabrika_ayarlari();
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.resize(1440, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Taken after the window is on screen, so what the start page asked for is left out and
        // only the requests caused by the sidebar key below are counted.
        const qint64 sira = son_sira(*sunucu_);
        w.sayfayi_goster(QStringLiteral("tanimlar.") + anahtar);
        DefinitionsPage* p = w.tanimlar_sayfasi;
        QCOMPARE(w.sayfalar->currentWidget(), p);
        QCOMPARE(p->sekmeler->currentIndex(), sekme);
        // isHidden asks whether the bar itself was hidden. A negated isVisible would also hold
        // when some parent is not on screen, and would prove nothing about the bar.
        QVERIFY(p->sekmeler->tabBar()->isHidden());
        KartListesi* l = p->kart_listesi(sekme);
        QVERIFY(l && l->isVisible());

        // Only the tab on screen loaded, once.
        QStringList okunan;
        // Both prefixes are needed because the cash boxes live under /kasa/ and the other five
        // lists under /tanimlar/. The label requests to /tanimlar/listeler pass the filter too,
        // but the count is of the list's own path, so they do not disturb it.
        for (const QString& i : istekler_sonra(*sunucu_, sira))
            if (i.startsWith(QLatin1String("GET /tanimlar/")) || i.startsWith(QLatin1String("GET /kasa/")))
                okunan << i;
        QCOMPARE(okunan.count(QStringLiteral("GET ") + yol), 1);

        // Every record in the server's order (the active ones: the box is ticked).
        QJsonArray beklenen = sunucu_->get(yol == u"/tanimlar/sirketler" ? yol
                                               : yol == u"/tanimlar/kullanicilar" ? test_destek::yol_ve_sorgu(yol, {{"tenant_id", f_.d.tenant}})
                                                                                  : sorgulu(yol, f_.d.sirket),
                                           f_.d.jeton)
                                   .dizi();
        QStringList sira_beklenen;
        // A record without the "aktif" key counts as active, which is what the true default of
        // toBool gives. Kinds that do not carry the key are then expected in full, while an
        // inactive record must be missing from the table.
        for (const QJsonValue& v : beklenen)
            if (v.toObject().value(QStringLiteral("aktif")).toBool(true))
                sira_beklenen << v.toObject().value(kimlik).toString();
        // Without this the next comparison would also pass with an empty table against an empty
        // answer.
        QVERIFY(!sira_beklenen.isEmpty());
        QCOMPARE(sutun(l->tablo, 0), sira_beklenen);
        // Column 0 holds the value of the key named in the data row: the code for four kinds, the
        // title for a company and the login name for a user. The search by that text keeps the
        // test independent of the row's position.
        const int r = satir_bul(l->tablo, 0, ornek);
        QVERIFY(r >= 0);
        QCOMPARE(satir_metni(l->tablo, r), satir);
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: %1").arg(sira_beklenen.size()));
        QTest::qWait(50);   // the columns are fitted once the fill returns to the event loop
        QVERIFY(w.grab().save(goruntu(QStringLiteral("tanimlar_%1.png").arg(anahtar))));
    }

    void sirket_degisince_gorunen_liste_yenilenir_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<int>("sutun_no");
        QTest::addColumn<QStringList>("ilk");
        QTest::addColumn<QStringList>("ikinci");
        QTest::newRow("depo") << "depo" << 0 << QStringList{"ANA"} << QStringList{"IKI"};
        QTest::newRow("kasa") << "kasa" << 0 << QStringList{"MERKEZ"} << QStringList{"IKINCI"};
        // An empty first list means something else than an empty second one. The first stands for
        // the fixture's twelve partners and is checked by row count; the second is meant as it
        // stands, so for "stok" the second company must show no row at all.
        QTest::newRow("cari") << "cari" << 2 << QStringList{} << QStringList{"İkinci Şirketin Carisi"};
        QTest::newRow("stok") << "stok" << 2 << QStringList{"Domates", "Salatalık", "Portakal", "Marul", "Nakliye"} << QStringList{};
    }

    void sirket_degisince_gorunen_liste_yenilenir()
    {
        QFETCH(QString, anahtar);
        QFETCH(int, sutun_no);
        QFETCH(QStringList, ilk);
        QFETCH(QStringList, ikinci);
        yerel_ayarlar::fabrika_ayarlari();
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.resize(1440, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sayfayi_goster(QStringLiteral("tanimlar.") + anahtar);
        KartListesi* l = w.tanimlar_sayfasi->kart_listesi(w.tanimlar_sayfasi->sekmeler->currentIndex());
        if (!ilk.isEmpty())
            QCOMPARE(sutun(l->tablo, sutun_no), ilk);
        else
            QCOMPARE(l->tablo->rowCount(), 12);

        // The user picks the second company in the top bar.
        QVERIFY(w.sirket_kutusu->isVisible());
        const int ikinci_sirket = w.sirket_kutusu->findText(QStringLiteral("İkinci Şirket"));
        QVERIFY(ikinci_sirket >= 0);
        // The change of index runs the whole switch before it returns: the client's active company
        // is replaced and the visible list loaded again. The checks below follow without waiting,
        // so a load that finished later, from the event loop, would break them.
        w.sirket_kutusu->setCurrentIndex(ikinci_sirket);
        QCOMPARE(api->aktif_sirket_id(), f_.id("S2"));
        QCOMPARE(sutun(l->tablo, sutun_no), ikinci);
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: %1").arg(ikinci.size()));
    }

    void sekme_degisince_yuklenir()
    {
        auto api = giris();
        DefinitionsPage p(*api);
        QSignalSpy sinyal(&p, &DefinitionsPage::kartlar_degisti);
        p.resize(1200, 700);
        // Taken before the page is shown, since showing it is what starts the load.
        qint64 sira = son_sira(*sunucu_);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Exactly two requests: the partners and the labels of one defined list. No other tab
        // loads behind the first one. The expected list stands in parentheses because the comma
        // inside its braces would otherwise split the macro's arguments; a list of one element
        // does not need them.
        QCOMPARE(istekler_sonra(*sunucu_, sira), (QStringList{"GET /tanimlar/cariler", "GET /tanimlar/listeler"}));
        QCOMPARE(p.kart_listesi(0)->tablo->rowCount(), 12);
        sira = son_sira(*sunucu_);
        // The index is taken from the page's own key map, not written as a number. The warehouse
        // table has no column that needs the labels of a defined list, so a single request is
        // expected, and the partners' tab left behind must not load again.
        p.sekmeler->setCurrentIndex(p.sekme_indeksleri.value(QStringLiteral("depo")));
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList{"GET /tanimlar/depolar"});
        // A key the page does not know has no tab.
        QVERIFY(!p.sekme_indeksleri.contains(QStringLiteral("donem")));
        QCOMPARE(p.sekmeler->count(), 6);
        QCOMPARE(p.sekmeler->tabText(5), QStringLiteral("Kullanıcı kartları"));

        // A card list's signal comes out of the page, once.
        emit p.kart_listesi(2)->kartlar_degisti();
        // The signal is emitted on the cash box list, whose tab is not the one on screen. This
        // shows that the page passes on the signal of a tab in the background too, and a count of
        // two would mean a double connection.
        QCOMPARE(sinyal.count(), 1);

        // The company reload of the main window reloads the tab on screen only.
        sira = son_sira(*sunucu_);
        p.listeyi_yenile();
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList{"GET /tanimlar/depolar"});
        // A page that is not on screen asks for nothing when told to reload, which keeps a company
        // switch from loading lists nobody looks at.
        p.hide();
        sira = son_sira(*sunucu_);
        p.listeyi_yenile();
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
    }

    // ---- Search, footer, reload ----

    void arama_sunucuya_gitmez_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("unvanlar");
        // In Turkish the capital of "ı" is "I" and the small form of "I" is "ı". A plain case fold
        // makes "I" into "i" and would not find "IŞIK TARIM" from "ışık"; this row and the next
        // check both directions.
        QTest::newRow("küçük ı büyük I'yı bulur") << "ışık" << QStringList{"IŞIK TARIM"};
        QTest::newRow("büyük I küçük ı'yı bulur") << "YILMAZ" << QStringList{"Yılmaz Tarım Ürünleri"};
        // The search covers the text the user sees, not the code stored in the record: the typed
        // word has the "ç" of the label, while the stored kind is "tedarikci". Two partners carry
        // that label.
        QTest::newRow("tipin görünen adı") << "tedarikçi" << QStringList{"Yılmaz Tarım Ürünleri", "Kaya Gıda Ltd."};
        QTest::newRow("kullanıcının tipi") << "nakliyeci" << QStringList{"Hızlı Nakliyat"};
        QTest::newRow("seri") << "c00008" << QStringList{"Müşteri 1"};
        // The blanks at both ends are dropped while the one inside is kept. Dropping inner blanks
        // too, or none, would change what matches.
        QTest::newRow("baş ve sondaki boşluklar") << "  yetkili 6 " << QStringList{"Müşteri 6"};
        QTest::newRow("eşleşmeyen") << "zzz" << QStringList{};
    }

    void arama_sunucuya_gitmez()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, unvanlar);
        auto api = giris();
        auto l = ac<CariSayfasi>(*api);
        QCOMPARE(l->tablo->rowCount(), 12);
        // The position is taken once, after the first load, and compared at the very end, so it
        // covers the typing and the clearing. Any request in between fails the test.
        const qint64 sira = son_sira(*sunucu_);
        l->arama_alani->setFocus();
        tusla(l->arama_alani, aranan);
        QCOMPARE(sutun(l->tablo, 2), unvanlar);
        // The records behind the rows are checked as well as the table, since the two must stay in
        // step: "zzz" has to leave both empty, and "tedarikçi" two entries in each.
        QCOMPARE(l->_gorunen.size(), unvanlar.size());
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: %1").arg(unvanlar.size()));
        // Clearing brings every loaded record back.
        l->arama_alani->clear();
        QCOMPARE(l->tablo->rowCount(), 12);
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: 12"));
        // Clearing the field restored twelve rows from the records held in memory, so neither
        // filtering nor undoing the filter may reach the server.
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
    }

    // A letter that keeps the rows shown still lets go of the selected row, as one that
    // changes them does: the rows stay in order, nothing is selected and the footer counts them.
    void ayni_satirlari_birakan_harf_secimi_kaldirir()
    {
        auto api = giris();
        auto l = ac<CariSayfasi>(*api);
        QCOMPARE(l->tablo->rowCount(), 12);
        const QStringList once = sutun(l->tablo, 2);
        l->arama_alani->setFocus();
        l->tablo->selectRow(4);
        // Confirms that a row really is selected, otherwise the check for no selection further
        // down would pass without proving anything.
        QVERIFY(l->tablo->selectionModel()->isRowSelected(4, QModelIndex()));
        tusla(l->arama_alani, QStringLiteral("c"));   // every partner's number holds a "c"
        QCOMPARE(sutun(l->tablo, 2), once);
        QVERIFY(!l->tablo->selectionModel()->hasSelection());
        // Qt keeps the current cell apart from the selection, and clearing one leaves the other.
        // Both are checked, so that no button can act on a row the user no longer sees marked.
        QCOMPARE(l->tablo->currentRow(), -1);
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: 12"));
        l->tablo->selectRow(7);
        // The field now holds "c0", which still matches all twelve partners, so the rows are the
        // same once more. The second round shows that the selection goes with every such letter
        // and not just with the first one typed in an empty field.
        tusla(l->arama_alani, QStringLiteral("0"));
        QCOMPARE(sutun(l->tablo, 2), once);
        QVERIFY(!l->tablo->selectionModel()->hasSelection());
    }

    void aramada_buyuk_harf_i()
    {
        // The company "İkinci Şirket" is found by a lower-case search and by upper-case I's.
        auto api = giris();
        auto l = ac<SirketSayfasi>(*api);
        // Between this test and the partner search the four letters I, ı, İ and i have to meet as
        // one. "IKINCI" finds "İkinci Şirket" with a dotless capital against both a dotted capital
        // and a small "i", and "ışık" finds "IŞIK" with a dotless small one.
        for (const QString& aranan : {QStringLiteral("ikinci"), QStringLiteral("İKİNCİ"), QStringLiteral("IKINCI")}) {
            l->arama_alani->setText(aranan);
            QCOMPARE(sutun(l->tablo, 0), QStringList{"İkinci Şirket"});
        }
    }

    void yenileme_listeyi_bir_kez_sorar()
    {
        auto api = giris();
        // The position is taken before the list is opened, so the load caused by showing it is
        // part of what is counted.
        qint64 sira = son_sira(*sunucu_);
        auto l = ac<StokSayfasi>(*api);
        QCOMPARE(l->tablo->rowCount(), 5);
        // Five rows need the labels of "stok_tipi": asked once, not once per row.
        QCOMPARE(istekler_sonra(*sunucu_, sira), (QStringList{"GET /tanimlar/stok-kartlari", "GET /tanimlar/listeler"}));
        // The request for labels comes after the one for the cards and names the list it wants in
        // its query. The log's short form holds method and path only, so the query has to be read
        // from the full entry.
        QCOMPARE(sunucu_->istekler(sira).last().toObject().value("sorgu").toObject().value("liste_kodu").toString(), QStringLiteral("stok_tipi"));
        // The cache goes with every reload, so that an item added on the settings page shows.
        QVERIFY(sunucu_->post(QStringLiteral("/tanimlar/listeler"), QJsonObject{{"liste_kodu", "stok_tipi"}, {"etiket", "Ambalaj"}}, f_.d.jeton).durum == 201);
        // The new item was sent with a label alone, and the code the server derives from it is
        // "ambalaj". The card at index 3 is given that code, so its row can show "Ambalaj" only if
        // the labels are fetched again; labels kept from the first load do not contain it.
        QVERIFY(sunucu_->patch(QStringLiteral("/tanimlar/stok-kartlari/") + f_.d.stoklar.at(3), QJsonObject{{"stok_tipi", "ambalaj"}}, f_.d.jeton).durum == 200);
        sira = son_sira(*sunucu_);
        l->listeyi_yenile();
        QCOMPARE(istekler_sonra(*sunucu_, sira), (QStringList{"GET /tanimlar/stok-kartlari", "GET /tanimlar/listeler"}));
        QCOMPARE(satir_metni(l->tablo, 3).at(1), QStringLiteral("Ambalaj"));
        // Hidden and shown again: one more load.
        l->hide();
        sira = son_sira(*sunucu_);
        // Showing the list loads it afresh each time, labels included, so changes made on other
        // pages while it was hidden appear without a reload by hand.
        l->show();
        QCOMPARE(istekler_sonra(*sunucu_, sira), (QStringList{"GET /tanimlar/stok-kartlari", "GET /tanimlar/listeler"}));
    }

    void aktif_suzgeci_gorunen_satirlari_sayar()
    {
        // The user is made inactive before the list is opened, so the first load already brings
        // one active and one inactive record.
        QVERIFY(sunucu_->patch(QStringLiteral("/tanimlar/kullanicilar/") + f_.id("KASIYER"), QJsonObject{{"aktif", false}}, f_.d.jeton).durum == 200);
        auto api = giris();
        auto l = ac<KullaniciSayfasi>(*api);
        QVERIFY(l->aktif_suzgeci && l->aktif_suzgeci->isChecked());
        QCOMPARE(l->aktif_suzgeci->text(), QStringLiteral("Sadece aktif olanlar"));
        // Both users are loaded although one row is shown: the box filters in memory, as the
        // search does. That is why unticking it further down brings back the second row without a
        // request.
        QCOMPARE(l->_kayitlar.size(), 2);
        QCOMPARE(sutun(l->tablo, 0), QStringList{"yonetici"});
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: 1"));
        const qint64 sira = son_sira(*sunucu_);
        // The click goes near the left edge, where the box is drawn. The default is the widget's
        // centre, which can lie beyond the box and its text when a layout has stretched the
        // widget, and would then not toggle it.
        QTest::mouseClick(l->aktif_suzgeci, Qt::LeftButton, {}, QPoint(6, l->aktif_suzgeci->height() / 2));
        QVERIFY(!l->aktif_suzgeci->isChecked());
        QCOMPARE(sutun(l->tablo, 0), (QStringList{"yonetici", "kasiyer1"}));
        QCOMPARE(satir_metni(l->tablo, 1).last(), QStringLiteral("Hayır"));
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: 2"));
        // The search works on top of the box.
        l->arama_alani->setText(QStringLiteral("görevlisi"));
        QCOMPARE(sutun(l->tablo, 0), QStringList{"kasiyer1"});
        // The two filters must both let a row through. "görevlisi" leaves only kasiyer1, who is
        // inactive, so ticking the box again empties the table and the footer says 0, although two
        // records are still loaded.
        l->aktif_suzgeci->setChecked(true);
        QCOMPARE(l->tablo->rowCount(), 0);
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: 0"));
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
        // A card list without the box has none.
        auto d = ac<DepoSayfasi>(*api);
        // The pointer is null in a list without the box, so code that works on card lists in
        // general has to test it before use.
        QVERIFY(!d->aktif_suzgeci);
    }

    void yukleme_hatasi_satirlari_korur()
    {
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        QCOMPARE(sutun(l->tablo, 0), QStringList{"ANA"});
        // The rule is added after the first load, which therefore succeeds and gives the rows that
        // have to survive the failed one.
        sunucu_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/depolar"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Bakımdayız."}});
        // The answer is queued before the reload because the reload itself opens the box and does
        // not return until it is closed.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        l->listeyi_yenile();
        // A message box adds two entries, its title and then its text. So a size of 2 means one
        // box, and mid(2) in later tests skips the first box. The titles of card dialogs are not
        // in here; they go to the list handed to kart_cevapla.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Liste alınamadı", "Bakımdayız."}));
        QCOMPARE(sutun(l->tablo, 0), QStringList{"ANA"});
        // The loaded records must survive along with the rows. The search and the last-record
        // guard work from them, so rows kept without their records would go wrong at the next
        // letter typed.
        QCOMPARE(l->_kayitlar.size(), 1);
    }

    void baska_sirketin_kartlari_yukleme_hatasinda_kalmaz()
    {
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        QCOMPARE(sutun(l->tablo, 0), QStringList{"ANA"});
        // The second company's record is taken from the signed-in user's own data, so the client
        // gets the same kind of object it holds for the first company.
        const QJsonArray sirketler = api->kullanici.al()->value(QStringLiteral("sirketler")).toArray();
        // The company is changed on the client directly, without the main window, so nothing
        // reloads until the call below. The rows on screen belong to the first company while the
        // load that fails is for the second, and this is the difference from the test before:
        // there the rows stay, here they have to go.
        api->aktif_sirket = std::optional<QJsonObject>(kayit_bul(sirketler, f_.id("S2")));
        sunucu_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/depolar"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Bakımdayız."}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        l->listeyi_yenile();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Liste alınamadı", "Bakımdayız."}));
        // The first company's warehouse is not left under the second company.
        QCOMPARE(l->tablo->rowCount(), 0);
        QCOMPARE(l->bilgi_etiketi->text(), QStringLiteral("Toplam kayıt: 0"));
    }

    // ---- The flows ----

    void secimsiz_duzenle_ve_sil_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::newRow("düzenle") << "duzenle";
        QTest::newRow("sil") << "sil";
        // This row presses the edit button, since only "sil" picks the delete button below. It
        // differs from the first row in that a selection existed before.
        QTest::newRow("aramada gizlenen seçim") << "gizli";
    }

    void secimsiz_duzenle_ve_sil()
    {
        QFETCH(QString, dugme);
        auto api = giris();
        auto l = ac<KasaSayfasi>(*api);
        if (dugme == u"gizli") {
            // A row chosen before the search hid it is not the selection any more.
            satir_sec(l->tablo, 0);
            QVERIFY(l->_secili_kayit());
            // "merk" still matches MERKEZ, the one cash box of this company, so the row stays on
            // screen. It is the filtering itself that drops the selection, and the button then has
            // to behave as if nothing had been chosen.
            l->arama_alani->setText(QStringLiteral("merk"));
            QVERIFY(!l->_secili_kayit());
        }
        const qint64 sira = son_sira(*sunucu_);
        // One answer is queued and no card dialog. If the edit form opened without a selection, it
        // would not find the answer meant for it, and the texts compared below would not match.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(dugme == u"sil" ? l->sil_butonu : l->duzenle_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Listeden bir kayıt seçin."}));
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
        // No button is ever disabled.
        for (QPushButton* b : {l->yeni_butonu, l->duzenle_butonu, l->sil_butonu})
            QVERIFY(b->isEnabled());
    }

    void sirketsiz_yeni_kart()
    {
        auto api = giris();
        // An empty optional stands for no active company. It is set before the list is opened, so
        // the first load already runs without one and must give an empty table with no error box.
        api->aktif_sirket = std::optional<QJsonObject>();
        auto l = ac<DepoSayfasi>(*api);
        QCOMPARE(l->tablo->rowCount(), 0);
        const qint64 sira = son_sira(*sunucu_);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The check for a company comes before the form, so the user does not fill in a card that
        // cannot be saved. The test queues no answer for a card dialog, and no request may leave.
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Aktif şirket bulunamadı (alt bilgi çubuğuna bakın)."}));
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
    }

    void basliklar_doldurulduktan_sonra_buyur_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("basliklar");
        QTest::newRow("tr") << "tr" << QStringList{"Yeni kasa", "Kasa düzenle", "Kasa sil"};
        // A template that puts other words first: only the first letter of the whole title
        // is raised, the noun keeps its lower case.
        QTest::newRow("başka şablon") << "en" << QStringList{"New kasa", "Edit the kasa", "Kasa: delete"};
    }

    void basliklar_doldurulduktan_sonra_buyur()
    {
        QFETCH(QString, dil);
        QFETCH(QStringList, basliklar);
        if (dil != u"tr") {
            // The dictionary has to be in place before the language is loaded, and both before the
            // list is built, so that its texts come from these templates.
            QVERIFY(test_destek::sozluk_kur(dil, QJsonObject{{"_surum", "0.4.42"},
                                                            {"Yeni {d1}", "new {d1}"},
                                                            {"{d1} düzenle", "edit the {d1}"},
                                                            {"{d1} sil", "{d1}: delete"}}));
            ceviri::yukle(dil);
        }
        // The guard restores the language even when a failed check returns early. The dictionary
        // folder is reset first, so that loading Turkish again does not read the test's own
        // folder.
        auto geri = qScopeGuard([] {
            ceviri::sozluk_klasorunu_ayarla({});
            ceviri::yukle(QStringLiteral("tr"));
        });
        auto api = giris();
        auto l = ac<KasaSayfasi>(*api);
        QStringList goruldu;
        kart_cevapla([](CardDialog* k) { vazgec(k); }, &goruldu);
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        // The row is chosen after the first dialog has closed, right before the edit button needs
        // it; the delete button then acts on the same row.
        satir_sec(l->tablo, 0);
        kart_cevapla([](CardDialog* k) { vazgec(k); }, &goruldu);
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);   // the only box: the last-record box
        // value(0) gives an empty string if no box was seen, so the comparison below fails with a
        // readable difference, where at(0) would stop the program.
        goruldu << DiyalogCevaplayici::gorulen_metinler().value(0);
        QCOMPARE(goruldu, basliklar);
    }

    void silme_sorusu_ve_cevabi_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("silinir");
        QTest::newRow("Evet") << int(QMessageBox::Yes) << true;
        QTest::newRow("Hayır") << int(QMessageBox::No) << false;
        QTest::newRow("kapatıldı") << int(QMessageBox::Cancel) << false;
    }

    void silme_sorusu_ve_cevabi()
    {
        QFETCH(int, cevap);
        QFETCH(bool, silinir);
        // A second warehouse is needed because the last one cannot be deleted: with the fixture's
        // single one, the refusal would open in place of the question. The answer maps the
        // reference "YAN" to the id the server gave, which is used for the expected path below,
        // and an empty object means the seeding failed.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{{"depolar", QJsonArray{QJsonObject{{"ref", "YAN"}, {"company_id", f_.d.sirket}, {"kod", "YAN"}, {"ad", "Yan depo"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        // The spy is attached after the first load and before the delete, so what it counts comes
        // from the delete flow.
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        satir_sec(l->tablo, satir_bul(l->tablo, 0, QStringLiteral("YAN")));
        const qint64 sira = son_sira(*sunucu_);
        // The question's default is No: Enter alone would not delete.
        bool varsayilan_hayir = false;
        // A custom answer is used since the default button can be read only while the box is open.
        // The local captured by reference is still alive then, because the click further down does
        // not return before the box is closed.
        DiyalogCevaplayici::ozel([&varsayilan_hayir, cevap](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            varsayilan_hayir = m->defaultButton() == m->button(QMessageBox::No);
            // A box without the wanted button is ended with that result code instead, as when it
            // is closed without a choice. Anything other than Yes has to count as No.
            if (QAbstractButton* b = m->button(QMessageBox::StandardButton(cevap)))
                b->click();
            else
                m->done(cevap);
            return true;
        });
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        QVERIFY(varsayilan_hayir);
        const QString yol = QStringLiteral("/tanimlar/depolar/") + ref.value("YAN").toString();
        if (silinir) {
            // The order is part of the check: first the delete, then one reload of the list. The
            // table loses its row through the reload, and the signal follows once, so pages that
            // use warehouses can refresh themselves.
            QCOMPARE(istekler_sonra(*sunucu_, sira), (QStringList{"DELETE " + yol, "GET /tanimlar/depolar"}));
            QCOMPARE(sutun(l->tablo, 0), QStringList{"ANA"});
            QCOMPARE(sinyal.count(), 1);
        } else {
            QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
            QCOMPARE(sinyal.count(), 0);
        }
    }

    void silme_sorusunun_metni()
    {
        const QJsonObject ref = sunucu_->tohum(QJsonObject{{"depolar", QJsonArray{QJsonObject{{"ref", "YAN"}, {"company_id", f_.d.sirket}, {"kod", "YAN"}, {"ad", "Yan depo"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        // Row 0 is "ANA". The question names the record by code and name, so the user can see
        // which one is about to go; the second warehouse is seeded only to get the question and
        // not the last-record refusal.
        satir_sec(l->tablo, 0);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Depo sil", "ANA — Ana depo\n\nBu depo silinsin mi? Bu işlem geri alınamaz."}));
    }

    void son_kayit_yuklenenleri_sayar_data()
    {
        QTest::addColumn<bool>("iki_depo");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<bool>("soru");
        QTest::newRow("tek depo") << false << "" << false;
        QTest::newRow("tek depo, aramada da tek") << false << "ana" << false;
        // This row separates the two ways of counting. Two warehouses are loaded and the search
        // leaves one on screen, so the question must come; a guard that counted visible rows would
        // refuse here.
        QTest::newRow("iki depo, biri aramada gizli") << true << "yan" << true;
    }

    void son_kayit_yuklenenleri_sayar()
    {
        QFETCH(bool, iki_depo);
        QFETCH(QString, aranan);
        QFETCH(bool, soru);
        if (iki_depo)
            QVERIFY(!sunucu_->tohum(QJsonObject{{"depolar", QJsonArray{QJsonObject{{"ref", "YAN"}, {"company_id", f_.d.sirket}, {"kod", "YAN"}, {"ad", "Yan depo"}}}}}).isEmpty());
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        l->arama_alani->setText(aranan);
        QCOMPARE(l->tablo->rowCount(), 1);
        satir_sec(l->tablo, 0);
        const qint64 sira = son_sira(*sunucu_);
        // The same answer serves either box, because nothing is deleted in both cases. The text
        // seen below tells whether the question or the refusal opened.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(g.value(0), QStringLiteral("Depo sil"));
        if (soru)
            QCOMPARE(g.value(1), QStringLiteral("YAN — Yan depo\n\nBu depo silinsin mi? Bu işlem geri alınamaz."));
        else
            QCOMPARE(g.value(1), QStringLiteral("Son depo kaydı silinemez. Program çalışmak için en az bir tane istiyor; sonuncusu silinirse "
                                                "ekranlar açılmaz hale gelir.\n\nÖnce yenisini ekleyin, sonra bunu silin."));
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
    }

    void kimligi_olmayan_kayit_silinmez()
    {
        // With two warehouses loaded the last-record guard lets the delete through, so the missing
        // id is what stops it.
        QVERIFY(!sunucu_->tohum(QJsonObject{{"depolar", QJsonArray{QJsonObject{{"ref", "YAN"}, {"company_id", f_.d.sirket}, {"kod", "YAN"}, {"ad", "Yan depo"}}}}}).isEmpty());
        auto api = giris();
        KimliksizDepolar l(*api);
        l.resize(900, 500);
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QSignalSpy sinyal(&l, &KartListesi::kartlar_degisti);
        satir_sec(l.tablo, 1);
        const qint64 sira = son_sira(*sunucu_);
        // Two boxes are answered in turn: the question with Yes, then the message that the id
        // could not be read. The id is therefore looked at only after the user has agreed.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(l.sil_butonu, Qt::LeftButton);
        // The question's title and text are skipped. What follows must be the message, and no
        // request may have been sent: without an id the path would end at the list itself and not
        // at a card.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().mid(2),
                 (QStringList{"Silinemedi", "Seçili kaydın kimliği okunamadı. Listeyi yenileyip tekrar deneyin."}));
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
        QCOMPARE(sinyal.count(), 0);
    }

    void silme_reddi()
    {
        // A partner with movements: the server refuses, the frame shows why under "Silinemedi".
        QVERIFY(sunucu_->post(QStringLiteral("/kasa/hareketler"), hareket(f_.d, QStringLiteral("tahsilat"), QStringLiteral("10"), f_.d.cariler.at(1)), f_.d.jeton).durum == 201);
        // What the server says when asked directly (it refuses, so nothing changes).
        const QString yol = QStringLiteral("/tanimlar/cariler/") + f_.d.cariler.at(1);
        // Asking the server directly first gives the refusal in its own words, so the comparison
        // below does not depend on a copy of the wording. The call also proves that the partner
        // really cannot be deleted before the list is tried.
        const test_destek::HttpYaniti ret = sunucu_->sil(yol, f_.d.jeton);
        QCOMPARE(ret.durum, 409);
        auto api = giris();
        auto l = ac<CariSayfasi>(*api);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        satir_sec(l->tablo, satir_bul(l->tablo, 2, QStringLiteral("Akdeniz Meyve Pazarı")));
        const qint64 sira = son_sira(*sunucu_);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(g.value(0), QStringLiteral("Cari kartı sil"));
        // For a partner the question shows the code and the kind, the first two cells of its row,
        // and not the title "Akdeniz Meyve Pazarı" by which the row was found.
        QCOMPARE(g.value(1), QStringLiteral("C00002 — Müşteri\n\nBu cari kartı silinsin mi? Bu işlem geri alınamaz."));
        QCOMPARE(g.value(2), QStringLiteral("Silinemedi"));
        // The server's reason is shown word for word. After a refusal nothing has changed, so the
        // list neither reloads nor signals.
        QCOMPARE(g.value(3), ret.detay());
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList{"DELETE " + yol});   // no reload
        QCOMPARE(sinyal.count(), 0);
    }

    // ---- A refused or lost save ----

    void reddedilen_kayit_formu_geri_acar_data()
    {
        QTest::addColumn<QString>("akis");     // "yeni" or "duzenle"
        QTest::addColumn<QJsonObject>("kural");
        QTest::addColumn<QString>("metin");    // what the error box says; empty: a transport failure
        QTest::addColumn<QString>("kutu");     // the box's title
        // The detail is a list of field errors here and plain text in the 409 rule, and the box
        // has to cope with both. From the place ["body", "unvan"] the last part is kept, which
        // gives "• unvan: Ünvan çok uzun."
        const QJsonObject durum422{{"tur", "durum"}, {"durum", 422},
                                   {"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "unvan"}}, {"msg", "Ünvan çok uzun."}}}}};
        const QJsonObject durum409{{"tur", "durum"}, {"durum", 409}, {"detail", "Bu ünvan zaten var."}};
        // This rule lets the server carry out the request and then withholds the reply and closes
        // the connection. The client cannot tell it from a request that never arrived, which is
        // why the create is told as one that may have worked.
        const QJsonObject kayip{{"tur", "isle_sonra_sustur"}, {"kapat", true}};
        QTest::newRow("yeni 422") << "yeni" << durum422 << "Eksik veya hatalı alanlar:\n• unvan: Ünvan çok uzun." << "Kaydedilemedi";
        QTest::newRow("yeni 409") << "yeni" << durum409 << "Bu ünvan zaten var." << "Kaydedilemedi";
        // A create whose reply was lost may have made the card: told so, naming it.
        QTest::newRow("yeni, yanıt kayboldu") << "yeni" << kayip
                                              << "Cari kartı “Yeni Hal Ticaret” açılmış olabilir.\n\nSunucudan yanıt gelmedi.\n\nBilgileriniz formda "
                                                 "duruyor. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: sunucu ikinci bir kart "
                                                 "açmaz; kart açıldıysa son kaydettikleriniz o karta yazılır."
                                              << "Yeni cari kartı";
        QTest::newRow("düzenle 422") << "duzenle" << durum422 << "Eksik veya hatalı alanlar:\n• unvan: Ünvan çok uzun." << "Güncellenemedi";
        QTest::newRow("düzenle 409") << "duzenle" << durum409 << "Bu ünvan zaten var." << "Güncellenemedi";
        QTest::newRow("düzenle, yanıt kayboldu") << "duzenle" << kayip << "" << "Güncellenemedi";
    }

    void reddedilen_kayit_formu_geri_acar()
    {
        QFETCH(QString, akis);
        QFETCH(QJsonObject, kural);
        QFETCH(QString, metin);
        QFETCH(QString, kutu);
        const bool yeni = akis == u"yeni";
        auto api = giris();
        auto l = ac<CariSayfasi>(*api);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        // The partner at index 3 is "Özdemir Manav", the row chosen below. Path and row must name
        // the same card, otherwise the edit would go to another path, the fault would not apply
        // and the save would succeed.
        const QString yol = yeni ? QStringLiteral("/tanimlar/cariler") : QStringLiteral("/tanimlar/cariler/") + f_.d.cariler.at(3);
        kural.insert(QStringLiteral("yol"), yol);
        kural.insert(QStringLiteral("yontem"), yeni ? QStringLiteral("POST") : QStringLiteral("PATCH"));
        sunucu_->ariza_ekle(kural);
        if (!yeni)
            satir_sec(l->tablo, satir_bul(l->tablo, 2, QStringLiteral("Özdemir Manav")));
        const qint64 sira = son_sira(*sunucu_);

        QStringList basliklar;
        // The answers are queued in the order the dialogs open: the form, the error box, the form
        // again. The form may be one dialog opened twice or two dialogs; the test goes by the
        // titles it collects.
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("unvan"), QStringLiteral("Yeni Hal Ticaret"));
            yaz(k, QStringLiteral("yetkili"), QStringLiteral("Ayşe Kara"));
            sec(k, QStringLiteral("kart_tipi"), QStringLiteral("Tedarikçi"));
            yaz(k, QStringLiteral("adres"), QStringLiteral("Hal içi 4"));
            // The "aktif" field is on the edit form only, so for a new card the lookup gives null
            // and the step is left out. The check on the returned value further down is skipped in
            // the same case.
            if (k->alan(QStringLiteral("aktif")))
                isaretle(k, QStringLiteral("aktif"), false);
            kaydet(k);
        }, &basliklar);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The dialog comes back with everything typed, and is cancelled.
        QJsonObject geri_gelen;
        kart_cevapla([&geri_gelen](CardDialog* k) {
            geri_gelen = k->veriler();
            vazgec(k);
        }, &basliklar);
        // This one click runs the whole chain, from the first form to the cancelled second one.
        // When it returns, the collected titles, texts and field values are complete.
        QTest::mouseClick(yeni ? l->yeni_butonu : l->duzenle_butonu, Qt::LeftButton);

        const QString baslik = yeni ? QStringLiteral("Yeni cari kartı") : QStringLiteral("Cari kartı düzenle");
        QCOMPARE(basliklar, (QStringList{baslik, baslik}));
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(g.value(0), kutu);
        if (!metin.isEmpty())
            QCOMPARE(g.value(1), metin);
        else
            QVERIFY2(g.value(1).contains(QLatin1String("TasimaHatasi")), qPrintable(g.value(1)));
        QCOMPARE(geri_gelen.value("unvan").toString(), QStringLiteral("Yeni Hal Ticaret"));
        QCOMPARE(geri_gelen.value("yetkili").toString(), QStringLiteral("Ayşe Kara"));
        // The kind was picked by its label "Tedarikçi", while the form's data holds the code
        // "tedarikci". The reopened form has to select by that code again, and a label put back as
        // plain text would show up here.
        QCOMPARE(geri_gelen.value("kart_tipi").toString(), QStringLiteral("tedarikci"));
        QCOMPARE(geri_gelen.value("adres").toString(), QStringLiteral("Hal içi 4"));
        if (!yeni)
            QCOMPARE(geri_gelen.value("aktif"), QJsonValue(false));
        // One write, then nothing but the kinds the reopened form asks: no reload and no signal,
        // but for a create whose outcome is unknown: its card may be on the server, and the
        // list shows what the server holds.
        const bool belirsiz = yeni && kural.value("tur").toString() == u"isle_sonra_sustur";
        // The first request is from the form, which asks for the partner kinds, then comes the
        // save, then the reopened form asks for the kinds again. A lost create adds two more, the
        // reloaded list and its labels, which makes five requests in place of three.
        QStringList beklenen{"GET /tanimlar/listeler", (yeni ? "POST " : "PATCH ") + yol, "GET /tanimlar/listeler"};
        if (belirsiz)
            beklenen << "GET /tanimlar/cariler" << "GET /tanimlar/listeler";
        QCOMPARE(istekler_sonra(*sunucu_, sira), beklenen);
        QCOMPARE(sinyal.count(), belirsiz ? 1 : 0);
    }

    // A card (partner, stock, company, warehouse, cash box, user) saved again from the
    // reopened form after a failure: a lost reply or a reply that is no refusal keeps the
    // request id, and the server answers the retry with the card it made (a company was
    // stored twice, a warehouse, cash box or user refused as taken); a refusal is told with
    // the server's reason and the retry is a new request. The list then shows the card once.
    void yanitsiz_kart_bir_kez_acilir_data()
    {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QJsonObject>("kural");
        QTest::addColumn<QStringList>("metinler");
        // True where the outcome of the first sending is unknown and the retry must be recognised
        // as the same create; false where the server refused, so nothing was made and the retry is
        // a create of its own.
        QTest::addColumn<bool>("ayni_kimlik");
        const QJsonObject kayip{{"tur", "isle_sonra_sustur"}, {"kapat", true}};
        const QString devam = QStringLiteral("Bilgileriniz formda duruyor. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: sunucu ikinci bir kart açmaz; kart açıldıysa son kaydettikleriniz o karta yazılır.");
        QTest::newRow("cari, yanıt kayboldu")
            << "cari" << kayip
            << QStringList{"Yeni cari kartı", "Cari kartı “Deniz Gıda” açılmış olabilir.\n\nSunucudan yanıt gelmedi.\n\n" + devam} << true;
        // A 500 does not say whether the card was stored before the error, so it is handled like a
        // lost reply and keeps the request id. The 409 and 422 rows are clear refusals and give
        // the id up.
        QTest::newRow("cari, 500") << "cari" << QJsonObject{{"tur", "durum"}, {"durum", 500}, {"detail", "Veritabanı meşgul."}}
                                   << QStringList{"Yeni cari kartı",
                                                  "Cari kartı “Deniz Gıda” açılmış olabilir.\n\nSunucunun yanıtı: Veritabanı meşgul.\n\n" + devam}
                                   << true;
        QTest::newRow("kalem, yanıt kayboldu")
            << "stok" << kayip << QStringList{"Yeni kalem kartı", "Kalem kartı “Limon” açılmış olabilir.\n\nSunucudan yanıt gelmedi.\n\n" + devam}
            << true;
        QTest::newRow("kalem, 409 ret") << "stok" << QJsonObject{{"tur", "durum"}, {"durum", 409}, {"detail", "Şimdi olmaz."}}
                                        << QStringList{"Kaydedilemedi", "Şimdi olmaz."} << false;
        QTest::newRow("depo, yanıt kayboldu")
            << "depo" << kayip << QStringList{"Yeni depo", "Depo “Arka Depo” açılmış olabilir.\n\nSunucudan yanıt gelmedi.\n\n" + devam} << true;
        QTest::newRow("kasa, yanıt kayboldu")
            << "kasa" << kayip << QStringList{"Yeni kasa", "Kasa “Arka Kasa” açılmış olabilir.\n\nSunucudan yanıt gelmedi.\n\n" + devam} << true;
        QTest::newRow("kullanıcı, yanıt kayboldu")
            << "kullanici" << kayip
            << QStringList{"Yeni kullanıcı", "Kullanıcı “ayse.k” oluşturulmuş olabilir.\n\nSunucudan yanıt gelmedi.\n\n" + devam} << true;
        QTest::newRow("kullanıcı, 409 ret") << "kullanici" << QJsonObject{{"tur", "durum"}, {"durum", 409}, {"detail", "Bu kullanıcı adı zaten kullanılıyor."}}
                                            << QStringList{"Kaydedilemedi", "Bu kullanıcı adı zaten kullanılıyor."} << false;
        QTest::newRow("depo, 422 ret") << "depo" << QJsonObject{{"tur", "durum"}, {"durum", 422}, {"detail", "Kod geçersiz."}}
                                       << QStringList{"Kaydedilemedi", "Kod geçersiz."} << false;
    }

    void yanitsiz_kart_bir_kez_acilir()
    {
        QFETCH(QString, kart);
        QFETCH(QJsonObject, kural);
        QFETCH(QStringList, metinler);
        QFETCH(bool, ayni_kimlik);
        auto api = giris();
        auto [l, yol] = kart_listesi(kart, *api);
        QString ad;
        // What the form gets typed: the name shown in the list and the rest it needs.
        QList<QPair<QString, QString>> alanlar;
        // The name is kept apart from the other fields because it is what the table and the
        // server's records are searched for at the end. For a user this is the login name and not
        // the full name.
        if (kart == u"cari") {
            ad = QStringLiteral("Deniz Gıda");
            alanlar = {{"unvan", ad}, {"gsm", "0532 000 00 00"}};
        } else if (kart == u"stok") {
            ad = QStringLiteral("Limon");
            alanlar = {{"ad", ad}};
        } else if (kart == u"sirket") {
            ad = QStringLiteral("Deniz Hal A.Ş.");
            alanlar = {{"unvan", ad}};
        } else if (kart == u"depo") {
            ad = QStringLiteral("Arka Depo");
            alanlar = {{"kod", "ARKA"}, {"ad", ad}};
        } else if (kart == u"kasa") {
            ad = QStringLiteral("Arka Kasa");
            alanlar = {{"kod", "ARKA"}, {"ad", ad}};
        } else {
            ad = QStringLiteral("ayse.k");
            alanlar = {{"kullanici_adi", ad}, {"ad_soyad", "Ayşe Kaya"}, {"sifre", "4826"}};
        }
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        kural.insert(QStringLiteral("yol"), yol);
        kural.insert(QStringLiteral("yontem"), QStringLiteral("POST"));
        // The rule meets the first create alone; the second one, sent from the reopened form, is
        // answered normally.
        sunucu_->ariza_ekle(kural);
        kart_cevapla([kart, alanlar](CardDialog* k) {
            for (const auto& [alan, deger] : alanlar)
                yaz(k, alan, deger);
            if (kart == u"stok") {
                // The measure field may take typed text or only a choice from its list, and the
                // test fills it either way. A missing field leaves the pointer null and falls to
                // the second branch.
                auto* olcum = qobject_cast<QComboBox*>(k->alan(QStringLiteral("olcum")));
                if (olcum && olcum->isEditable())
                    yaz(k, QStringLiteral("olcum"), QStringLiteral("Ağırlık (kg)"));
                else
                    sec(k, QStringLiteral("olcum"), QStringLiteral("Ağırlık (kg)"));
            }
            kaydet(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // Saved again from the reopened form, nothing typed.
        kart_cevapla([](CardDialog* k) { kaydet(k); });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);

        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), metinler);
        const QJsonArray istekler = sunucu_->istekler(QStringLiteral("POST"), yol);
        // The log has been empty since init, so these are the first sending and its repeat. A
        // third would mean that the form was saved again without being asked.
        QCOMPARE(istekler.size(), 2);
        const QString ilk = istekler.at(0).toObject().value("govde").toObject().value("istek_kimligi").toString();
        QVERIFY(!ilk.isEmpty());
        // The id is what lets the server tell a repeat from a second card. After a lost reply the
        // two ids must be equal, and after a refusal they must differ.
        QCOMPARE(ilk == istekler.at(1).toObject().value("govde").toObject().value("istek_kimligi").toString(), ayni_kimlik);
        int gorulen = 0;
        // The name stands in a different column for different kinds: column 0 for a user, 1 for a
        // warehouse, 2 for a partner. Counting through all columns avoids a table of positions,
        // but it needs a name that appears in no other cell.
        for (int c = 0; c < l->tablo->columnCount(); ++c)
            gorulen += sutun(l->tablo, c).count(ad);
        QCOMPARE(gorulen, 1);
        // What the server holds: one card of that name.
        int sunucuda = 0;
        // Companies and users are asked for without a company, while the other kinds are listed
        // for one company and need it in the query.
        const QString sorgu = kart == u"sirket" || kart == u"kullanici" ? yol : yol + QStringLiteral("?company_id=") + f_.d.sirket;
        for (const QJsonValue& v : sunucu_->get(sorgu, f_.d.jeton).dizi())
            for (const QString& anahtar : {QStringLiteral("unvan"), QStringLiteral("ad"), QStringLiteral("kullanici_adi")})
                sunucuda += v.toObject().value(anahtar).toString() == ad;
        QCOMPARE(sunucuda, 1);
        // Two sendings, but one card and so one signal: the failed attempt must not be reported as
        // a change of its own.
        QCOMPARE(sinyal.count(), 1);
    }

    // A card whose reply was lost, saved again by a user the server refuses (403: it checks
    // the right before it looks the request id up) or answered 404: that says nothing of
    // the first sending, so the create stays pending and is told as such; the next save,
    // as it stands or corrected, repeats it under its id and one card results.
    void tekrari_reddedilen_kart_bekler_data()
    {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QJsonObject>("ilk");
        QTest::addColumn<QJsonObject>("duzeltme");   // typed before the third save
        QTest::newRow("cari, 403, aynen") << "cari" << 403 << QJsonObject{{"unvan", "Deniz Gıda"}, {"gsm", "0532 000 00 00"}} << QJsonObject{};
        QTest::newRow("depo, 404, düzeltilmiş") << "depo" << 404 << QJsonObject{{"kod", "ARKA"}, {"ad", "Arka Dpo"}}
                                                << QJsonObject{{"ad", "Arka Depo"}};
    }
    void tekrari_reddedilen_kart_bekler()
    {
        QFETCH(QString, kart);
        QFETCH(int, durum);
        QFETCH(QJsonObject, ilk);
        QFETCH(QJsonObject, duzeltme);
        auto api = giris();
        auto [l, yol] = kart_listesi(kart, *api);
        const QString sorgu = yol + QStringLiteral("?company_id=") + f_.d.sirket;
        // Taken before the first save, so the card made by the sending without a reply already
        // counts as new.
        const QSet<QString> onceki = kimlikler(sorgu);
        // The two rules share path and method and are used up in turn: the first create is carried
        // out without a reply, the second is answered 403 or 404, and the third reaches the server
        // undisturbed. Swapping them would test a plain refusal.
        sunucu_->ariza_ekle(QJsonObject{{"yol", yol}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        const QString neden = durum == 403 ? QStringLiteral("Bu işlem için yetkiniz yok.") : QStringLiteral("Bulunamadı.");
        sunucu_->ariza_ekle(QJsonObject{{"yol", yol}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", durum}, {"detail", neden}});
        kart_cevapla([ilk](CardDialog* k) {
            for (auto it = ilk.begin(); it != ilk.end(); ++it)
                yaz(k, it.key(), it.value().toString());
            kaydet(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        kart_cevapla([](CardDialog* k) { kaydet(k); });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QJsonObject ucuncu;   // what the form held when it came back the second time
        kart_cevapla([duzeltme, &ucuncu](CardDialog* k) {
            // Read before the correction is typed, so it shows what the form brought back after
            // the second failure.
            ucuncu = k->veriler();
            for (auto it = duzeltme.begin(); it != duzeltme.end(); ++it)
                yaz(k, it.key(), it.value().toString());
            kaydet(k);
        });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);

        // One new card, with what was saved last.
        QList<QJsonObject> yeniler;
        for (const QJsonValue& v : sunucu_->get(sorgu, f_.d.jeton).dizi())
            if (!onceki.contains(v.toObject().value("id").toString()))
                yeniler << v.toObject();
        QCOMPARE(yeniler.size(), 1);
        // The expected card is what was typed first with the correction laid over it. For the
        // warehouse row, {ARKA, "Arka Dpo"} and {"Arka Depo"} give ARKA with "Arka Depo".
        QJsonObject son = ilk;
        for (auto it = duzeltme.begin(); it != duzeltme.end(); ++it)
            son.insert(it.key(), it.value());
        for (auto it = son.begin(); it != son.end(); ++it)
            QCOMPARE(yeniler.first().value(it.key()).toString(), it.value().toString());
        // Both messages name the card as first typed, because the correction is entered only after
        // the second box has been closed.
        const QString ad = ilk.value(kart == u"cari" ? "unvan" : "ad").toString();
        const QString baslik = kart == u"cari" ? QStringLiteral("Yeni cari kartı") : QStringLiteral("Yeni depo");
        const QString olabilir = kart == u"cari" ? "Cari kartı “" + ad + "” açılmış olabilir." : "Depo “" + ad + "” açılmış olabilir.";
        const QString devam = QStringLiteral("Bilgileriniz formda duruyor. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: sunucu "
                                             "ikinci bir kart açmaz; kart açıldıysa son kaydettikleriniz o karta yazılır.");
        // The refused repeat is told as a card that may exist, with the server's words.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{baslik, olabilir + "\n\nSunucudan yanıt gelmedi.\n\n" + devam, baslik,
                              olabilir + "\n\nSunucunun yanıtı: " + neden + "\n\n" + devam}));
        for (auto it = ilk.begin(); it != ilk.end(); ++it)
            QCOMPARE(ucuncu.value(it.key()).toString(), it.value().toString());
        // Three sendings of the one create, under its one id.
        const QJsonArray istekler = sunucu_->istekler(QStringLiteral("POST"), yol);
        QCOMPARE(istekler.size(), 3);
        const QJsonObject ilk_govde = istekler.at(0).toObject().value("govde").toObject();
        QVERIFY(!ilk_govde.value("istek_kimligi").toString().isEmpty());
        // The whole bodies are compared, not just the ids. In the corrected row the third create
        // still carries "Arka Dpo", so the new name must reach the card by another request; the
        // server's record checked above shows that it does.
        for (int i = 1; i < 3; ++i)
            QCOMPARE(istekler.at(i).toObject().value("govde").toObject(), ilk_govde);
    }

    // A card whose reply was lost, corrected in the reopened form and saved: the pending
    // create is sent again as it was, under its id, and the correction is written into the
    // card it made (a second card was stored beside the first, or the correction refused
    // as "zaten kullanılıyor" for the form's own card). A pending create found not made (its
    // repeat refused) leaves the correction to a new create. Either way one card results,
    // with what was saved last.
    void duzeltilen_kart_tek_kart_olur_data()
    {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QJsonArray>("kurallar");     // the fault rules of the create, in order
        QTest::addColumn<QJsonObject>("ilk");         // typed and saved first
        QTest::addColumn<QJsonObject>("duzeltme");    // changed in the reopened form
        // Two creates are the unanswered one and its repeat. Three are those two and a new create
        // with the correction, needed when the repeat was refused and no card exists that could be
        // edited.
        QTest::addColumn<int>("gonderim");            // creates sent
        QTest::addColumn<bool>("duzenleme");          // the correction went as an edit
        const QJsonArray kayip{QJsonObject{{"tur", "isle_sonra_sustur"}, {"kapat", true}}};
        const QJsonObject cari{{"unvan", "Deniz Gıda"}, {"gsm", "0532 000 00 00"}};
        QTest::newRow("cari, telefon") << "cari" << kayip << cari << QJsonObject{{"gsm", "0533 111 22 33"}} << 2 << true;
        QTest::newRow("cari, ünvan") << "cari" << kayip << QJsonObject{{"unvan", "Deniz Gida"}} << QJsonObject{{"unvan", "Deniz Gıda"}} << 2 << true;
        QTest::newRow("kalem, ad") << "stok" << kayip << QJsonObject{{"ad", "Limn"}} << QJsonObject{{"ad", "Limon"}} << 2 << true;
        QTest::newRow("şirket, ünvan") << "sirket" << kayip << QJsonObject{{"unvan", "Deniz Hal AS"}, {"ulke", "Türkiye"}} << QJsonObject{{"unvan", "Deniz Hal A.Ş."}} << 2
                                       << true;
        QTest::newRow("depo, ad") << "depo" << kayip << QJsonObject{{"kod", "ARKA"}, {"ad", "Arka Dpo"}} << QJsonObject{{"ad", "Arka Depo"}} << 2 << true;
        QTest::newRow("kasa, ad") << "kasa" << kayip << QJsonObject{{"kod", "ARKA"}, {"ad", "Arka Kas"}} << QJsonObject{{"ad", "Arka Kasa"}} << 2 << true;
        QTest::newRow("kullanıcı, ad soyad ve pin")
            << "kullanici" << kayip << QJsonObject{{"kullanici_adi", "ayse.k"}, {"ad_soyad", "Ayşe Kya"}, {"sifre", "4826"}}
            << QJsonObject{{"ad_soyad", "Ayşe Kaya"}, {"pin", "7315"}} << 2 << true;
        // The first sending never reached the store: its repeat makes the card, the
        // correction is written into it.
        QTest::newRow("cari, ilk işlenmedi") << "cari" << QJsonArray{QJsonObject{{"tur", "isleme_sustur"}, {"kapat", true}}} << cari
                                             << QJsonObject{{"gsm", "0533 111 22 33"}} << 2 << true;
        // Answered 503 and then refused on the repeat: nothing was made, the correction is
        // a new card under a new id.
        QTest::newRow("depo, tekrar reddedildi")
            << "depo"
            << QJsonArray{QJsonObject{{"tur", "durum"}, {"durum", 503}, {"detail", "Bakımdayız."}},
                          QJsonObject{{"tur", "durum"}, {"durum", 422}, {"detail", "Kod geçersiz."}}}
            << QJsonObject{{"kod", "ARKA"}, {"ad", "Arka Dpo"}} << QJsonObject{{"ad", "Arka Depo"}} << 3 << false;
    }

    void duzeltilen_kart_tek_kart_olur()
    {
        QFETCH(QString, kart);
        QFETCH(QJsonArray, kurallar);
        QFETCH(QJsonObject, ilk);
        QFETCH(QJsonObject, duzeltme);
        QFETCH(int, gonderim);
        QFETCH(bool, duzenleme);
        auto api = giris();
        auto [l, yol] = kart_listesi(kart, *api);
        const QString sorgu = kart == u"sirket" || kart == u"kullanici" ? yol : yol + QStringLiteral("?company_id=") + f_.d.sirket;
        const QSet<QString> onceki = kimlikler(sorgu);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        // The rows hold the kind of fault alone, since the path depends on the card. Path and
        // method are filled in here and the rules keep their order, so the first belongs to the
        // first create and the second to its repeat.
        for (const QJsonValue& v : kurallar) {
            QJsonObject kural = v.toObject();
            kural.insert(QStringLiteral("yol"), yol);
            kural.insert(QStringLiteral("yontem"), QStringLiteral("POST"));
            sunucu_->ariza_ekle(kural);
        }
        kart_cevapla([kart, ilk](CardDialog* k) {
            for (auto it = ilk.begin(); it != ilk.end(); ++it)
                yaz(k, it.key(), it.value().toString());
            if (kart == u"stok") {
                auto* olcum = qobject_cast<QComboBox*>(k->alan(QStringLiteral("olcum")));
                if (olcum && olcum->isEditable())
                    yaz(k, QStringLiteral("olcum"), QStringLiteral("Ağırlık (kg)"));
                else
                    sec(k, QStringLiteral("olcum"), QStringLiteral("Ağırlık (kg)"));
            }
            kaydet(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The form comes back with what was typed; the mistake is corrected and saved.
        QJsonObject geri_gelen;
        // The returned values are copied before the correction is typed, otherwise the comparison
        // with the first input below would see the corrected text.
        kart_cevapla([duzeltme, &geri_gelen](CardDialog* k) {
            geri_gelen = k->veriler();
            for (auto it = duzeltme.begin(); it != duzeltme.end(); ++it)
                yaz(k, it.key(), it.value().toString());
            kaydet(k);
        });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);

        // Whatever was typed the first time must be back, the password of a new user included, so
        // that the user has to change only the mistake.
        for (auto it = ilk.begin(); it != ilk.end(); ++it)
            QCOMPARE(geri_gelen.value(it.key()).toString(), it.value().toString());
        // One box: the first failure.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);
        const QJsonArray istekler = sunucu_->istekler(QStringLiteral("POST"), yol);
        QCOMPARE(istekler.size(), gonderim);
        const QJsonObject ilk_govde = istekler.at(0).toObject().value("govde").toObject();
        // Reading the second entry is allowed because the count checked two lines above is at
        // least 2 in all the rows.
        const QJsonObject ikinci_govde = istekler.at(1).toObject().value("govde").toObject();
        QVERIFY(!ilk_govde.value("istek_kimligi").toString().isEmpty());
        // The repeat is the pending create as it was sent, under its id.
        QCOMPARE(ikinci_govde, ilk_govde);
        // Reached only in the row whose repeat was refused. The id of the refused create is
        // finished with, and reusing it would tie the corrected card to a request that came to
        // nothing.
        if (gonderim > 2) {
            const QJsonObject yeni = istekler.at(2).toObject().value("govde").toObject();
            QVERIFY(yeni.value("istek_kimligi").toString() != ilk_govde.value("istek_kimligi").toString());
        }

        // What the server holds: one new card, with what was saved last.
        QList<QJsonObject> yeniler;
        for (const QJsonValue& v : sunucu_->get(sorgu, f_.d.jeton).dizi())
            if (!onceki.contains(v.toObject().value("id").toString()))
                yeniler << v.toObject();
        QCOMPARE(yeniler.size(), 1);
        QJsonObject son = ilk;
        for (auto it = duzeltme.begin(); it != duzeltme.end(); ++it)
            son.insert(it.key(), it.value());
        for (auto it = son.begin(); it != son.end(); ++it) {
            // Password and PIN are not looked for in the record the server returns. The user
            // branch below checks them another way, by the flag for a PIN and by signing in.
            if (it.key() == u"sifre" || it.key() == u"pin")
                continue;
            QCOMPARE(yeniler.first().value(it.key()).toString(), it.value().toString());
        }
        const QString id = yeniler.first().value("id").toString();
        // The correction must arrive as exactly one edit of the card just found, under that card's
        // own id. In the row with three creates it went with the new create, and no edit may
        // follow.
        QCOMPARE(sunucu_->istekler(QStringLiteral("PATCH"), yol + QLatin1Char('/') + id).size(), duzenleme ? 1 : 0);
        if (kart == u"kullanici") {
            QCOMPARE(yeniler.first().value("pin_tanimli").toBool(), true);
            // The correction set a PIN beside the full name and left the password alone, so the
            // password typed at first must still sign the user in.
            QVERIFY(!sunucu_->giris(QStringLiteral("ayse.k"), QStringLiteral("4826")).isEmpty());
        }
        // The list shows it once, and the page told the change once.
        const QString ad = son.value(son.contains("unvan") ? "unvan" : son.contains("ad_soyad") ? "ad_soyad" : "ad").toString();
        int gorulen = 0;
        // The corrected name is looked for, which shows that the list was loaded after the edit
        // and not between the create and the edit.
        for (int c = 0; c < l->tablo->columnCount(); ++c)
            gorulen += sutun(l->tablo, c).count(ad);
        QCOMPARE(gorulen, 1);
        QCOMPARE(sinyal.count(), 1);
    }

    // The create's reply lost, and the edit that writes the correction into the card made
    // fails: told as such, naming the card made. A refusal (the form then cancelled) leaves
    // the card as first saved, and the list shows it; an edit without an answer is sent again
    // from the reopened form and the card takes the correction.
    void duzeltme_yazilamayinca_soylenir_data()
    {
        QTest::addColumn<QJsonObject>("kural");   // the rule of the edit
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<QString>("sonuc");       // the card's name in the end
        QTest::newRow("düzeltme reddedildi")
            << QJsonObject{{"tur", "durum"}, {"durum", 422}, {"detail", "Ad kabul edilmedi."}}
            << QStringList{"Yeni depo", "“Arka Dpo” kartı açıldı, ama son değişikliğiniz karta yazılmadı.\n\nSunucunun yanıtı: Ad kabul edilmedi."}
            << "Arka Dpo";
        QTest::newRow("düzeltmenin yanıtı kayboldu")
            << QJsonObject{{"tur", "isle_sonra_sustur"}, {"kapat", true}}
            << QStringList{"Yeni depo", "“Arka Dpo” kartı açıldı; son değişikliğinizin karta yazılıp yazılmadığı bilinmiyor.\n\nSunucudan yanıt "
                                        "gelmedi.\n\nBilgileriniz formda duruyor; yeniden kaydederseniz değişiklik bu karta yazılır."}
            << "Arka Depo";
    }

    void duzeltme_yazilamayinca_soylenir()
    {
        QFETCH(QJsonObject, kural);
        QFETCH(QStringList, metinler);
        QFETCH(QString, sonuc);
        // Decides how the last dialog is answered: a refused correction is given up, an unanswered
        // one is saved again.
        const bool reddedildi = kural.value("tur").toString() == u"durum";
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        sunucu_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/depolar"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        // The card's id does not exist until the create has run, so the rule matches any card
        // under the path.
        kural.insert(QStringLiteral("yol"), QStringLiteral("/tanimlar/depolar/*"));
        kural.insert(QStringLiteral("yontem"), QStringLiteral("PATCH"));
        sunucu_->ariza_ekle(kural);
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("kod"), QStringLiteral("ARKA"));
            yaz(k, QStringLiteral("ad"), QStringLiteral("Arka Dpo"));
            kaydet(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // This one save leads to two requests: the repeated create, which is answered and tells
        // the card's id, and then the edit with the corrected name, which meets the fault rule.
        // That is how the box can say that the card was opened but the change was not written.
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("ad"), QStringLiteral("Arka Depo"));
            kaydet(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // Then cancelled after the refusal, saved again as it stands after the lost reply.
        kart_cevapla([reddedildi](CardDialog* k) { reddedildi ? vazgec(k) : kaydet(k); });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        // The first box, about the unanswered create, is skipped; the texts compared are those of
        // the failed edit.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().mid(2), metinler);
        // Two creates in both rows. Once the card is known to exist, saving the form again sends
        // an edit and no third create.
        QCOMPARE(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/depolar")).size(), 2);
        QStringList adlar;
        for (const QJsonValue& v : sunucu_->get(QStringLiteral("/tanimlar/depolar?company_id=") + f_.d.sirket, f_.d.jeton).dizi())
            adlar << v.toObject().value("ad").toString();
        // After the refusal the card keeps "Arka Dpo"; after the repeated edit it is "Arka Depo".
        // The edit carries the same values both times, so it does no harm that the first one had
        // already been carried out.
        QCOMPARE(adlar.count(sonuc), 1);
        QCOMPARE(adlar.size(), 2);   // the company's own and this one
        QCOMPARE(sutun(l->tablo, 0), (QStringList{"ANA", "ARKA"}));
        QCOMPARE(sinyal.count(), 1);
    }

    // Cancelled after a lost reply: the list is reloaded, so the card the server made is on
    // screen and is not typed again.
    void belirsiz_kayittan_vazgecince_liste_yenilenir()
    {
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        sunucu_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/depolar"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("kod"), QStringLiteral("ARKA"));
            yaz(k, QStringLiteral("ad"), QStringLiteral("Arka Depo"));
            kaydet(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        kart_cevapla([](CardDialog* k) { vazgec(k); });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Yeni depo"));
        QCOMPARE(sutun(l->tablo, 0), (QStringList{"ANA", "ARKA"}));
        // Cancelling the form still counts as a change here, because the create may have gone
        // through, and pages that use the warehouses have to learn of the new one as well.
        QCOMPARE(sinyal.count(), 1);
    }

    void ikinci_deneme_kaydeder()
    {
        // Refused once, saved from the reopened dialog without typing again.
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        sunucu_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/depolar"}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", 409}, {"detail", "Şimdi olmaz."}});
        kart_cevapla([](CardDialog* k) {
            // The code is typed in small letters and shows as "SOGUK" in the table at the end, so
            // it is raised somewhere between the form and the list.
            yaz(k, QStringLiteral("kod"), QStringLiteral("soguk"));
            yaz(k, QStringLiteral("ad"), QStringLiteral("Soğuk hava deposu"));
            kaydet(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        kart_cevapla([](CardDialog* k) { kaydet(k); });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Kaydedilemedi", "Şimdi olmaz."}));
        // The refused create and the one from the reopened form. Nothing is typed in between, so
        // the second succeeds only if the form kept its values.
        QCOMPARE(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/depolar")).size(), 2);
        QCOMPARE(sutun(l->tablo, 0), (QStringList{"ANA", "SOGUK"}));
        QCOMPARE(sinyal.count(), 1);
    }

    void zorunlu_alanlar_diyalogda_denetlenir()
    {
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        const qint64 sira = son_sira(*sunucu_);
        bool acik_kaldi = false;
        QSet<QString> isaretli;
        // The handler may capture locals by reference because it runs inside the click below. All
        // three fields must exist on the form, since they are used without a null test.
        kart_cevapla([&](CardDialog* k) {
            for (const QString& a : {QStringLiteral("kod"), QStringLiteral("ad"), QStringLiteral("adres")})
                if (k->alan(a)->property("zorunlu").toBool())
                    isaretli << a;
            yaz(k, QStringLiteral("adres"), QStringLiteral("Bir yer"));
            kaydet(k);   // "Eksik bilgi" opens over the dialog
            // Reached once the message box opened by the save has been closed, by the answer
            // queued further down. The form must still be open then, so the user can fill in what
            // is missing, and it has to be cancelled by hand to let the click return.
            acik_kaldi = k->isVisible();
            vazgec(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eksik bilgi", "Şu alanlar zorunlu:\n• Kod\n• Ad"}));
        QVERIFY(acik_kaldi);
        QCOMPARE(isaretli, (QSet<QString>{"kod", "ad"}));
        // The check of required fields happens in the dialog, before anything is sent, and the
        // list does not reload after the cancel either.
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
    }

    void duzenleme_formunda_kod_yok()
    {
        // The edit form carries no code field, and its required list names only "Ad".
        auto api = giris();
        auto l = ac<KasaSayfasi>(*api);
        satir_sec(l->tablo, 0);
        QStringList alanlar;
        kart_cevapla([&alanlar](CardDialog* k) {
            // The field names are read before anything is changed, while the form is as it opened
            // for the chosen cash box.
            alanlar = k->veriler().keys();
            // On an edit form the name is filled in already, so it has to be emptied to provoke
            // the message. The save is then held back, and the cancel after it closes the form.
            yaz(k, QStringLiteral("ad"), QString());
            kaydet(k);
            vazgec(k);
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        QVERIFY(!alanlar.contains(QStringLiteral("kod")));
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eksik bilgi", "Şu alanlar zorunlu:\n• Ad"}));
    }

    void cift_tiklama_duzenler()
    {
        auto api = giris();
        auto l = ac<DepoSayfasi>(*api);
        QStringList basliklar;
        QString ad;
        kart_cevapla([&ad](CardDialog* k) {
            ad = alan_metni(k, QStringLiteral("ad"));
            vazgec(k);
        }, &basliklar);
        // The rectangle is in the coordinates of the table's viewport, which is also the widget
        // that receives the mouse events. Sent to the table itself, the clicks would miss the cell
        // handling.
        const QRect hucre = l->tablo->visualItemRect(l->tablo->item(0, 1));
        // A double click by hand begins with a plain click, which chooses the row. The test sends
        // both, so that the edit finds a selected record.
        QTest::mouseClick(l->tablo->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseDClick(l->tablo->viewport(), Qt::LeftButton, {}, hucre.center());
        QCOMPARE(basliklar, QStringList{"Depo düzenle"});
        QCOMPARE(ad, QStringLiteral("Ana depo"));
    }

    void yeni_sirket_ust_cubukta_gorunur()
    {
        yerel_ayarlar::fabrika_ayarlari();
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.resize(1440, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The starting number gives the final count its meaning: two companies before, three
        // after, so the box gained one entry and did not list the others twice.
        QCOMPARE(w.sirket_kutusu->count(), 2);
        w.sayfayi_goster(QStringLiteral("tanimlar.sirket"));
        KartListesi* l = w.tanimlar_sayfasi->kart_listesi(3);
        QSignalSpy sinyal(w.tanimlar_sayfasi, &DefinitionsPage::kartlar_degisti);
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("unvan"), QStringLiteral("Üçüncü Hal A.Ş."));
            yaz(k, QStringLiteral("ulke"), QStringLiteral("Türkiye"));
            kaydet(k);
        });
        // The click covers the whole update: the save, the reload of the table, the page's signal
        // and the refill of the box in the top bar. The checks follow with no wait in between.
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(sinyal.count(), 1);
        QCOMPARE(sutun(l->tablo, 0).last(), QStringLiteral("Üçüncü Hal A.Ş."));
        QVERIFY(w.sirket_kutusu->findText(QStringLiteral("Üçüncü Hal A.Ş.")) >= 0);
        QCOMPARE(w.sirket_kutusu->count(), 3);
    }
};

// The test class is declared in a source file and not in a header, so moc's output has to be
// included here, after the class, for its signals and slots to be linked.
TARVELO_TEST_MAIN(KartListesiTesti)
#include "tst_kart_listesi.moc"
