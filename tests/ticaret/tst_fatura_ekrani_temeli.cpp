// The invoice page frame on a page of this test: the two-step construction (the page's
// hooks run as its own, in order), showing and fetching, search over prepared rows, the
// page's filter and row styling, the actions that need a selected row, opening, deleting,
// F5 and printing, and leaving the editor (the leave question, tours, the shell entries).
// The page's hooks work on records in memory, so what reaches the hooks is what is checked.

#include "api_client.h"
#include "api_hatalari.h"
#include "ceviri.h"
#include "sayfalar/ticaret/fatura_ekrani_temeli.h"
#include "tema.h"
#include "model_hucresi.h"
#include "test_destek.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using test_destek::DiyalogCevaplayici;

namespace {

// Types a text key by key; letters outside ASCII go as key events carrying their text, as
// a keyboard layout sends them.
void metin_yaz(QWidget* w, const QString& metin)
{
    // One event goes out per QChar, so a listener on the text runs once per letter: "1 kaya" makes
    // six changes, a count that the keystroke test below relies on.
    for (const QChar c : metin) {
        // QTest::keyClick with a char can map only ASCII characters to keys, so "İ" or "ı" has to
        // travel as the text of a key event whose key is unknown.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Builds a server error whose detail stands both in the raw body and in the parsed object, so a
// reader of either finds the same text. The method and path are fixed, since the tests compare
// only the detail that reaches the message box.
DurumHatasi durum_hatasi(int durum, const QString& detay)
{
    const QJsonObject govde{{QStringLiteral("detail"), detay}};
    return DurumHatasi(durum, QString::fromUtf8(QJsonDocument(govde).toJson()), govde, QStringLiteral("GET"), QStringLiteral("/deneme"));
}

// Each hook does two things: it records that it ran, and it acts on `kayitlar` or on one of the
// switches below. Tests set the switches, drive the page through its widgets or public operations,
// then compare the counters. The counters keep growing for the life of a page, so a test either
// starts from zero or takes a baseline first.
class DenemeSayfasi : public FaturaEkraniTemeli
{
public:
    DenemeSayfasi(ApiClient& api, QWidget* ebeveyn = nullptr) : FaturaEkraniTemeli(api, ebeveyn)
    {
        // The settings are assigned before kur(), because kur() builds the table from them; the
        // headers checked in the first test come from this list.
        LISTE_KOLONLARI = {QStringLiteral("Fiş no"), QStringLiteral("İlgili"), QStringLiteral("Tarih")};
        GENIS_SUTUNLAR = {1};
        BASLIK = QStringLiteral("deneme belgesi");
        // The call belongs in this constructor's body. Virtual calls made from the base
        // constructor would not reach the overrides here, and the members that the hooks write
        // (`kurulum`, `ek_buton`, `alan`) would not have been initialised yet. By now they are, so
        // no initialiser overwrites what the hooks store.
        kur();
    }

    // What the hooks saw.
    QStringList kurulum;
    // Starts at the value the test does not expect, so a hook that never ran fails the check
    // instead of passing it; the next flag starts at false for the same reason.
    bool tablo_varken_ek_butonlar = true;
    bool baslik_varken_duzenleyici = false;
    int getirme = 0;
    int satir_yapimi = 0;
    int bicimleme = 0;
    int temizleme = 0;
    int kayit_denemesi = 0;
    QStringList acilanlar;
    QStringList silinenler;
    // Counts calls that arrive through the virtual faturayi_ac(), which tells a double-click
    // routed through the page from one handled by the base directly.
    int ac_cagrisi = 0;

    // What the hooks do.
    QList<QJsonObject> kayitlar;
    // While true, each fetch throws a connection error; setting it back to false lets the next
    // fetch succeed with the same records.
    bool getirme_hatasi = false;
    // Ids that kayit_gecer_mi() keeps out of the table. They are still fetched and prepared as
    // rows.
    QSet<QString> gizli;
    // Ids whose loading fails with a 404, as for a document that is gone while its row is still
    // listed.
    QSet<QString> acilamaz;
    bool silme_hatasi = false;
    // False makes kaydet() return nothing, which stands for a save that was stopped; the typed
    // text then has to survive.
    bool kayit_olur = false;
    QPushButton* ek_buton = nullptr;
    QLineEdit* alan = nullptr;

    // Counts before it may throw, so a failed fetch is counted as well. The list is returned by
    // value, and a later change to `kayitlar` is seen only after another fetch.
    QList<QJsonObject> kayitlari_getir() override
    {
        ++getirme;
        if (getirme_hatasi)
            throw TasimaHatasi(TasimaHatasi::Neden::Baglanti, QStringLiteral("bağlantı kurulamadı"));
        return kayitlar;
    }
    // The values follow the order of LISTE_KOLONLARI: slip number, party, date. A key the record
    // lacks gives an empty string, so the row always has three cells.
    QVariantList liste_satiri(const QJsonObject& k) override
    {
        ++satir_yapimi;
        return {k.value(QStringLiteral("fis_no")).toString(), k.value(QStringLiteral("cari_unvan")).toString(),
                k.value(QStringLiteral("tarih")).toString()};
    }
    // Runs while the toolbar is being filled and before the table exists, so a page must not touch
    // `liste_tablosu` here.
    void liste_ek_butonlari(QHBoxLayout* arac) override
    {
        kurulum << QStringLiteral("liste_ek_butonlari");
        tablo_varken_ek_butonlar = liste_tablosu != nullptr;
        ek_buton = new QPushButton(QStringLiteral("ek"), this);
        arac->addWidget(ek_buton);
    }
    // Creates `alan`, which duzenleyici_temizle() and degisiklik_var() use without a null check.
    // Both therefore depend on kur() having run this hook first.
    void duzenleyici_kur(QVBoxLayout* duzen) override
    {
        kurulum << QStringLiteral("duzenleyici_kur");
        baslik_varken_duzenleyici = duzenleyici_basligi != nullptr && duzen == duzenleyici_dikey;
        alan = new QLineEdit(duzenleyici);
        duzen->addWidget(alan);
    }
    // Emptying the field also makes degisiklik_var() false, so a cleared editor no longer counts
    // as holding unsaved changes.
    void duzenleyici_temizle() override
    {
        ++temizleme;
        alan->clear();
    }
    // The failure comes before the id is recorded, so `acilanlar` holds only documents that really
    // loaded.
    void duzenleyici_doldur(const QString& id) override
    {
        if (acilamaz.contains(id))
            throw durum_hatasi(404, QStringLiteral("Belge bulunamadı."));
        acilanlar << id;
    }
    bool degisiklik_var() override { return !alan->text().isEmpty(); }
    // A stopped save returns before touching anything, so the field keeps its text. A successful
    // one clears the editor, brings the list forward and then fetches, which adds one to
    // `temizleme` and one to `getirme`; the leaving test counts on exactly that.
    std::optional<QJsonObject> kaydet() override
    {
        ++kayit_denemesi;
        if (!kayit_olur)
            return std::nullopt;
        duzenleyici_temizle();
        _listeyi_goster();
        listeyi_yenile();
        return QJsonObject{{QStringLiteral("id"), QStringLiteral("yeni")}};
    }
    // Compares by id, so hiding "2" hides the KAYA GIDA record wherever it stands in the list.
    bool kayit_gecer_mi(const QJsonObject& k) override { return !gizli.contains(k.value(QStringLiteral("id")).toString()); }
    // The two flags are tested separately: a record with both would be painted and faded. A record
    // with neither gets no call at all, so its cells must keep the default look.
    void satir_bicimle(int satir, const QJsonObject& k) override
    {
        ++bicimleme;
        if (k.value(QStringLiteral("dikkat")).toBool())
            satir_boya(satir, QColor(0xfd, 0xf3, 0xd8));
        if (k.value(QStringLiteral("eski")).toBool())
            satir_soluklastir(satir);
    }
    // Always fails, so a print of a selected row ends in the error box and no document or printer
    // is needed.
    std::optional<RaporCiktisi> belge_ciktisi(const QJsonObject&) override
    {
        throw durum_hatasi(500, QStringLiteral("Belge yok."));
    }
    // The refusal is thrown before anything is recorded or erased. On success the record leaves
    // `kayitlar`, so the fetch that follows returns one record fewer and the table shows the
    // deletion.
    void fatura_sil_cagir(const QString& id) override
    {
        if (silme_hatasi)
            throw durum_hatasi(409, QStringLiteral("Bu belge silinemez: bağlı masraf fişi var."));
        silinenler << id;
        kayitlar.erase(std::remove_if(kayitlar.begin(), kayitlar.end(),
                                      [&id](const QJsonObject& k) { return k.value(QStringLiteral("id")).toString() == id; }),
                       kayitlar.end());
    }
    // Forwards to the base after counting, so the real opening still takes place.
    void faturayi_ac() override
    {
        ++ac_cagrisi;
        FaturaEkraniTemeli::faturayi_ac();
    }

    using FaturaEkraniTemeli::_secili_kayit;
};

// Makes one record as the server would send it. The partner id is derived from the record id, so
// record "2" carries "cari-2", which the statement test expects to see passed on.
QJsonObject kayit(const char* id, const char* fis, const char* cari, const char* tarih, const QJsonObject& ek = {})
{
    QJsonObject k{{QStringLiteral("id"), QString::fromUtf8(id)},
                  {QStringLiteral("fis_no"), QString::fromUtf8(fis)},
                  {QStringLiteral("cari_unvan"), QString::fromUtf8(cari)},
                  {QStringLiteral("business_partner_id"), QStringLiteral("cari-") + QString::fromUtf8(id)},
                  {QStringLiteral("tarih"), QString::fromUtf8(tarih)}};
    // Insertion replaces a key that is already there. This is how the fifth sample turns its
    // partner id "cari-5" into null, as well as how extra keys are added.
    for (auto it = ek.begin(); it != ek.end(); ++it)
        k.insert(it.key(), it.value());
    return k;
}

// Five records, one per case, at table rows 0 to 4 while nothing is filtered: plain, painted,
// faded, no slip number but a lot number, and finally neither slip number nor party, with a serial
// number and a null partner id. Tests address them by these rows, so a new record belongs at the
// end, and the expected counts of 5 change with it.
QList<QJsonObject> ornek_kayitlar()
{
    return {kayit("1", "SF-2026-101", "Akdeniz Meyve Pazarı", "2026-03-10"),
            kayit("2", "SF-2026-102", "KAYA GIDA LTD.", "2026-03-12", {{"dikkat", true}}),
            kayit("3", "SF-2026-203", "Özdemir Manav", "2026-04-01", {{"eski", true}}),
            kayit("4", "", "Yılmaz Tarım", "2026-04-02", {{"parti_no", "P-7"}}),
            kayit("5", "", "", "2026-04-03", {{"seri_no", 12}, {"business_partner_id", QJsonValue()}})};
}

// Joins the first two cells of each visible row with a slash, read from the model and not from the
// records. A record without a slip number gives "/Yılmaz Tarım", and one without a party as well
// gives just "/".
QStringList gorunen_fisler(const DenemeSayfasi& s)
{
    QStringList l;
    for (int r = 0; r < s.liste_tablosu->model()->rowCount(); ++r)
        l << test_destek::hucre(s.liste_tablosu, r, 0)->text() + QLatin1Char('/') + test_destek::hucre(s.liste_tablosu, r, 1)->text();
    return l;
}

} // namespace

// One ApiClient serves the whole run, while each test gets a new page, so counters, selection and
// search text start fresh. Tests that need rows call goster() first, because building the page
// does not fetch.
class FaturaEkraniTemeliTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiClient> api_;
    // Declared after `api_`, so it is destroyed before the client that it holds a reference to.
    std::unique_ptr<DenemeSayfasi> sayfa_;

    // Valid only between init() and cleanup(); outside them the pointer is null.
    DenemeSayfasi& sayfa() { return *sayfa_; }

    // Showing the page triggers its first fetch, so records, filters and failure switches that
    // should affect that fetch must be set before this call. A failed check here returns from this
    // helper only, though it still marks the test as failed.
    void goster()
    {
        sayfa_->resize(900, 500);
        sayfa_->show();
        QVERIFY(QTest::qWaitForWindowExposed(sayfa_.get()));
        // Key events and focus changes need an active window, so the page is activated and waited
        // for before any typing.
        sayfa_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sayfa_.get()));
    }

    // The next message box is answered with `dugme`; gives its title and text.
    static QStringList cevapla(QMessageBox::StandardButton dugme, const std::function<void()>& islem)
    {
        // Drops texts gathered from earlier boxes, so the result holds only what `islem` brought
        // up.
        DiyalogCevaplayici::temizle();
        // The answer is queued before the operation runs, because a modal box can hold `islem`
        // until it is closed, as with ayrilabilir(), which returns the outcome of its own
        // question.
        DiyalogCevaplayici::mesaj_kutusu(dugme);
        islem();
        // A box that never came leaves its answer pending: cleanup() reports it.
        (void)QTest::qWaitFor([] { return DiyalogCevaplayici::bekleyen_cevap_sayisi() == 0; }, 5000);
        // The list holds a title followed by its text for each box seen, so one box gives two
        // entries.
        return DiyalogCevaplayici::gorulen_metinler();
    }

private slots:
    void initTestCase()
    {
        // The translation is loaded before any page is built, since the tests compare labels and
        // messages in Turkish word for word.
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
        // Nothing here reaches a server: the page's hooks work on records in memory.
        api_ = std::make_unique<ApiClient>(QStringLiteral("http://127.0.0.1:9"));
    }

    void init()
    {
        DiyalogCevaplayici::temizle();
        // Removes an opener left by an earlier test. Those lambdas capture that test's local
        // variables by reference, which no longer exist once it has returned.
        fatura_ekrani_test::ekstre_acicisi_ayarla({});
        sayfa_ = std::make_unique<DenemeSayfasi>(*api_);
        // Setting the records after construction is early enough, since the page fetches when it
        // is shown and not when it is built.
        sayfa_->kayitlar = ornek_kayitlar();
    }

    void cleanup()
    {
        // An answer still queued means an expected box never appeared, so the test that queued it
        // fails here even if its own checks passed.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        sayfa_.reset();
        fatura_ekrani_test::ekstre_acicisi_ayarla({});
    }

    void kurulum_sayfanin_kancalariyla_sirayla()
    {
        // The page's own hooks ran, once each, in order, without a fetch.
        QCOMPARE(sayfa().kurulum, (QStringList{"liste_ek_butonlari", "duzenleyici_kur"}));
        QVERIFY(!sayfa().tablo_varken_ek_butonlar);
        QVERIFY(sayfa().baslik_varken_duzenleyici);
        QCOMPARE(sayfa().getirme, 0);
        // Index 0 of the stack is the list and index 1 the editor.
        QCOMPARE(sayfa().yigin->count(), 2);
        QCOMPARE(sayfa().yigin->currentIndex(), 0);
        QVERIFY(!sayfa().duzenleyici_onde());
        QCOMPARE(sayfa().yigin->widget(1), sayfa().duzenleyici);
        // The toolbar: the five base buttons, the page's button, a stretch, "Ara:", the search.
        auto* arac = qobject_cast<QHBoxLayout*>(sayfa().yeni_butonu->parentWidget()->layout()->itemAt(0)->layout());
        QVERIFY(arac);
        // A layout item that is not a widget gives a null pointer, which is kept in the list so
        // that positions still match the toolbar's order.
        QList<QWidget*> sira;
        for (int i = 0; i < arac->count(); ++i)
            sira << arac->itemAt(i)->widget();
        QCOMPARE(sira.mid(0, 6), (QList<QWidget*>{sayfa().yeni_butonu, sayfa().duzenle_butonu, sayfa().sil_butonu, sayfa().cari_butonu,
                                                   sayfa().yazdir_butonu, sayfa().ek_buton}));
        QCOMPARE(sira.value(6), nullptr);   // the stretch
        QCOMPARE(qobject_cast<QLabel*>(sira.value(7))->text(), QStringLiteral("Ara:"));
        QCOMPARE(sira.value(8), sayfa().arama_alani);
        QCOMPARE(sayfa().yeni_butonu->text(), QStringLiteral("  Yeni ekle"));
        QCOMPARE(sayfa().cari_butonu->text(), QStringLiteral("  F5  Cari gör"));
        QCOMPARE(sayfa().cari_butonu->toolTip(), QStringLiteral("Seçili satırdaki carinin ekstresini açar"));
        QCOMPARE(sayfa().arama_alani->placeholderText(), QStringLiteral("Fiş no, cari..."));
        QCOMPARE(sayfa().liste_tablosu->model()->columnCount(), 3);
        QCOMPARE(sayfa().liste_tablosu->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("İlgili"));
        QCOMPARE(sayfa().liste_tablosu->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(sayfa().liste_tablosu->selectionBehavior(), QAbstractItemView::SelectRows);
    }

    // Follows the fetch count through showing, editing and returning: 1 after the first show,
    // still 1 after hiding and showing with the editor in front, then 2 and 3 for the two list
    // entries. The second entry fetches although the list was already in front.
    void gosterilince_liste_getirilir_duzenleyicide_getirilmez()
    {
        goster();
        QCOMPARE(sayfa().getirme, 1);
        QCOMPARE(sayfa().liste_tablosu->model()->rowCount(), 5);
        QCOMPARE(sayfa().liste_bilgi->text(), QStringLiteral("Toplam fatura: 5"));
        sayfa().yeni_moduna_gec();
        QVERIFY(sayfa().duzenleyici_onde());
        QCOMPARE(sayfa().duzenleyici_basligi->text(), QStringLiteral("Yeni deneme belgesi"));
        sayfa_->hide();
        sayfa_->show();
        QCOMPARE(sayfa().getirme, 1);
        // The shell's list entry from the list fetches again.
        sayfa().liste_moduna_gec();
        QVERIFY(!sayfa().duzenleyici_onde());
        QCOMPARE(sayfa().getirme, 2);
        sayfa().liste_moduna_gec();
        QCOMPARE(sayfa().getirme, 3);
    }

    void arama_hazir_satirlari_suzer_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("gizli");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("boş: hepsi sunucu sırasıyla") << "" << QStringList()
            << QStringList{"SF-2026-101/Akdeniz Meyve Pazarı", "SF-2026-102/KAYA GIDA LTD.", "SF-2026-203/Özdemir Manav", "/Yılmaz Tarım", "/"};
        // Capital İ has to match the plain i of "Akdeniz", which ordinary lower-casing without
        // Turkish rules does not give.
        QTest::newRow("büyük harfle küçük harfli ad") << "AKDENİZ" << QStringList() << QStringList{"SF-2026-101/Akdeniz Meyve Pazarı"};
        // The dotless letters match because I, ı, İ and i are all reduced to a plain i on both
        // sides; the prepared text checked further down shows "gida" for "GIDA".
        QTest::newRow("noktasız büyük I") << "YILMAZ" << QStringList() << QStringList{"/Yılmaz Tarım"};
        QTest::newRow("büyük harfle") << "MEYVE" << QStringList() << QStringList{"SF-2026-101/Akdeniz Meyve Pazarı"};
        QTest::newRow("küçük harfle büyük harfli ad") << "kaya gıda" << QStringList() << QStringList{"SF-2026-102/KAYA GIDA LTD."};
        // Only slip numbers 101 and 102 contain "2026-1". 203 continues with 2, and the dates
        // continue with 0.
        QTest::newRow("fiş numarasının parçası") << "2026-1" << QStringList()
            << QStringList{"SF-2026-101/Akdeniz Meyve Pazarı", "SF-2026-102/KAYA GIDA LTD."};
        // Matches the three April dates, 2026-04-01 to 2026-04-03, including the record whose
        // other two cells are empty.
        QTest::newRow("tarihin parçası") << "04-0" << QStringList() << QStringList{"SF-2026-203/Özdemir Manav", "/Yılmaz Tarım", "/"};
        QTest::newRow("boşluklar kırpılır") << "  manav  " << QStringList() << QStringList{"SF-2026-203/Özdemir Manav"};
        // The search runs over the row's cells joined by a space, so the end of one cell and the
        // start of the next can match together: "sf-2026-101 akdeniz ...".
        QTest::newRow("sütunlar arası boşluk") << "101 akdeniz" << QStringList() << QStringList{"SF-2026-101/Akdeniz Meyve Pazarı"};
        QTest::newRow("eşleşme yok") << "portakal" << QStringList() << QStringList();
        // Three slip numbers match the text, and the page's filter then takes out record 2.
        QTest::newRow("süzgeç her aramada geçerli") << "sf-" << QStringList{"2"}
            << QStringList{"SF-2026-101/Akdeniz Meyve Pazarı", "SF-2026-203/Özdemir Manav"};
        QTest::newRow("süzgeç boş aramada da") << "" << QStringList{"1", "4", "5"}
            << QStringList{"SF-2026-102/KAYA GIDA LTD.", "SF-2026-203/Özdemir Manav"};
    }

    void arama_hazir_satirlari_suzer()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, gizli);
        QFETCH(QStringList, beklenen);
        // The hidden ids go in before the page is shown, so the first filling of the table already
        // applies them.
        for (const QString& g : gizli)
            sayfa().gizli.insert(g);
        goster();
        const int satir_yapimi = sayfa().satir_yapimi;
        // Five rows are prepared even when some records are hidden: preparation covers everything
        // fetched, and the filter only chooses what is shown.
        QCOMPARE(satir_yapimi, 5);
        // An empty search types nothing, so those cases check the table exactly as the first fetch
        // left it.
        metin_yaz(sayfa().arama_alani, aranan);
        QCOMPARE(gorunen_fisler(sayfa()), beklenen);
        QCOMPARE(sayfa().liste_bilgi->text(), QStringLiteral("Toplam fatura: %1").arg(beklenen.size()));
        // Typing neither fetches nor prepares rows again.
        QCOMPARE(sayfa().getirme, 1);
        QCOMPARE(sayfa().satir_yapimi, satir_yapimi);
        // Table row i shows the record _gorunen[i].
        QCOMPARE(sayfa()._gorunen.size(), beklenen.size());
        // Opening, deleting and the statement all find their record through the row number, so a
        // shift between the table and `_gorunen` would act on the wrong document.
        for (int r = 0; r < sayfa()._gorunen.size(); ++r)
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, r, 0)->text(), sayfa()._gorunen.at(r).value(QStringLiteral("fis_no")).toString());
    }

    // A keystroke in the search box makes no text and styles no row, whatever the size of
    // the list: the rows of the fetch are made once and the model only shows others. Two
    // sizes, so that work per row would show as a difference.
    void arama_tusu_satir_basina_is_yapmaz_data()
    {
        QTest::addColumn<int>("kayit_sayisi");
        QTest::newRow("200") << 200;
        QTest::newRow("2000") << 2000;
    }
    void arama_tusu_satir_basina_is_yapmaz()
    {
        QFETCH(int, kayit_sayisi);
        QList<QJsonObject> kayitlar;
        // Odd records are "Kaya Gıda", even ones "Akdeniz", and each third is painted, so the
        // search result mixes painted and plain rows.
        for (int i = 0; i < kayit_sayisi; ++i)
            kayitlar << QJsonObject{{"id", QString::number(i)}, {"fis_no", QStringLiteral("SF-%1").arg(i)},
                                    {"cari_unvan", i % 2 ? QStringLiteral("Kaya Gıda") : QStringLiteral("Akdeniz")},
                                    {"tarih", "2026-03-10"}, {"dikkat", i % 3 == 0}};
        sayfa().kayitlar = kayitlar;
        goster();
        // Preparing and styling each happen once per record during the fetch. The same two numbers
        // are expected again after the typing.
        QCOMPARE(sayfa().satir_yapimi, kayit_sayisi);
        QCOMPARE(sayfa().bicimleme, kayit_sayisi);
        QAbstractItemModel* model = sayfa().liste_tablosu->model();
        // The spies are attached after the page has loaded, so the reset made by the fetch is not
        // among those counted.
        QSignalSpy sifirlama(model, &QAbstractItemModel::modelReset);
        QSignalSpy degisim(model, &QAbstractItemModel::dataChanged);
        QSignalSpy ekleme(model, &QAbstractItemModel::rowsInserted);
        metin_yaz(sayfa().arama_alani, QStringLiteral("1 kaya"));
        // Each of the six keys hands the model its rows once; nothing else moves.
        QCOMPARE(sifirlama.size(), 6);
        QCOMPARE(degisim.size(), 0);
        QCOMPARE(ekleme.size(), 0);
        QCOMPARE(sayfa().satir_yapimi, kayit_sayisi);
        QCOMPARE(sayfa().bicimleme, kayit_sayisi);
        QCOMPARE(sayfa().getirme, 1);
        // The same rows as before, in the server's order, with their look.
        int beklenen = 0;
        // "1 kaya" needs a slip number ending in 1 directly before the party name. Such numbers
        // are odd and so belong to "Kaya Gıda": 1, 11, 21 and so on, which makes 20 of 200 and 200
        // of 2000.
        for (int i = 0; i < kayit_sayisi; ++i)
            beklenen += i % 10 == 1;
        QCOMPARE(model->rowCount(), beklenen);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QJsonObject& k = sayfa()._gorunen.at(r);
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, r, 0)->text(), k.value("fis_no").toString());
            // The painted look must move with its record: row r is painted exactly when the record
            // now shown there has the flag, whatever row it held before the search.
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, r, 1)->background().style() != Qt::NoBrush, k.value("dikkat").toBool());
        }
    }

    void satir_bicimi_ve_arama_metinleri()
    {
        goster();
        // The prepared text is the row's cells joined by single spaces, lower-cased, with the
        // dotless ı written as i.
        QCOMPARE(sayfa()._arama_metinleri.value(1), QStringLiteral("sf-2026-102 kaya gida ltd. 2026-03-12"));
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, 1, c)->background().color(), QColor(0xfd, 0xf3, 0xd8));
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, 2, c)->foreground().color(), QColor(0x9a, 0x98, 0x90));
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, 2, c)->background().style(), Qt::NoBrush);
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, 0, c)->foreground().style(), Qt::NoBrush);
        }
        // A refill styles each row after its own record only.
        metin_yaz(sayfa().arama_alani, QStringLiteral("sf-"));
        // Typing "sf-" leaves the first three records on their old rows; the next steps then bring
        // other records to row 0, one after another.
        QCOMPARE(gorunen_fisler(sayfa()), (QStringList{"SF-2026-101/Akdeniz Meyve Pazarı", "SF-2026-102/KAYA GIDA LTD.", "SF-2026-203/Özdemir Manav"}));
        sayfa().arama_alani->setText(QStringLiteral("manav"));
        QCOMPARE(sayfa().liste_tablosu->model()->rowCount(), 1);
        // This record moves from row 3 to row 0, where a painted or faded look left from another
        // record would show.
        sayfa().arama_alani->setText(QStringLiteral("tarım"));
        QCOMPARE(gorunen_fisler(sayfa()), QStringList{"/Yılmaz Tarım"});
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, 0, c)->background().style(), Qt::NoBrush);
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, 0, c)->foreground().style(), Qt::NoBrush);
        }
        // The opposite direction: a row that was plain a moment ago has to become painted across
        // all three cells.
        sayfa().arama_alani->setText(QStringLiteral("kaya"));
        for (int c = 0; c < 3; ++c)
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, 0, c)->background().color(), QColor(0xfd, 0xf3, 0xd8));
        sayfa().arama_alani->setText(QStringLiteral("akdeniz"));
        for (int c = 0; c < 3; ++c)
            QCOMPARE(test_destek::hucre(sayfa().liste_tablosu, 0, c)->background().style(), Qt::NoBrush);
        // A re-filter drops the selection: it would point at another record.
        sayfa().arama_alani->clear();
        // Row 2 is Özdemir Manav, and after searching "sf" that same record is still on row 2. The
        // selection is dropped all the same, so the rule does not depend on whether the record
        // moved.
        sayfa().liste_tablosu->selectRow(2);
        QVERIFY(sayfa()._secili_kayit());
        sayfa().arama_alani->setText(QStringLiteral("sf"));
        QVERIFY(!sayfa()._secili_kayit());
    }

    void getirilemeyen_liste_sayi_satirinda_soylenir()
    {
        goster();
        QCOMPARE(sayfa().liste_tablosu->model()->rowCount(), 5);
        // The first fetch succeeded, so there are five rows for the failed one to remove. Old rows
        // are not kept, since they could be taken for the current list.
        sayfa().getirme_hatasi = true;
        sayfa().listeyi_yenile();
        QCOMPARE(sayfa().liste_tablosu->model()->rowCount(), 0);
        QVERIFY(sayfa()._kayitlar.isEmpty());
        const QString bilgi = sayfa().liste_bilgi->text();
        QVERIFY2(bilgi.startsWith(QStringLiteral("Liste alınamadı: ")), qPrintable(bilgi));
        QVERIFY2(bilgi.contains(QStringLiteral("bağlantı kurulamadı")), qPrintable(bilgi));
        // The reason shares a single-line label with the count, so a line break in the error text
        // must not get through.
        QVERIFY(!bilgi.contains(QLatin1Char('\n')));
        // Searching an empty list keeps saying why it is empty.
        metin_yaz(sayfa().arama_alani, QStringLiteral("sf"));
        QCOMPARE(sayfa().liste_bilgi->text(), bilgi);
        sayfa().getirme_hatasi = false;
        // The search is emptied before the fetch; with "sf" still in the box, the count would be 3
        // and not 5.
        sayfa().arama_alani->clear();
        sayfa().listeyi_yenile();
        QCOMPARE(sayfa().liste_bilgi->text(), QStringLiteral("Toplam fatura: 5"));
    }

    // Editing and deleting share one wording, while the statement and printing use their own title
    // and another text. F5 has to give the same box as the statement button.
    void secili_satir_gereken_islemler_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        QTest::newRow("Düzenle") << "duzenle" << "Uyarı" << "Listeden bir fatura seçin.";
        QTest::newRow("Sil") << "sil" << "Uyarı" << "Listeden bir fatura seçin.";
        QTest::newRow("Cari gör") << "cari" << "Cari gör" << "Listeden bir satır seçin.";
        QTest::newRow("F5") << "f5" << "Cari gör" << "Listeden bir satır seçin.";
        QTest::newRow("Yazdır") << "yazdir" << "Yazdır" << "Listeden bir satır seçin.";
    }

    void secili_satir_gereken_islemler()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        bool ekstre = false;
        fatura_ekrani_test::ekstre_acicisi_ayarla([&](const QString&, const QString&, QWidget*) { ekstre = true; });
        goster();
        // The table took the focus: its current row is one nobody chose.
        sayfa().liste_tablosu->setFocus();
        // NoUpdate moves the current row without selecting it, as happens when a table takes the
        // focus. An operation relying on the current index would act on record 1 here, so
        // _secili_kayit() has to go by the selection.
        sayfa().liste_tablosu->selectionModel()->setCurrentIndex(sayfa().liste_tablosu->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        QVERIFY(!sayfa()._secili_kayit());
        const QStringList gorulen = cevapla(QMessageBox::Ok, [&] {
            // F5 goes to the table itself, which has the focus, and has to reach the page from
            // there.
            if (dugme == u"f5")
                QTest::keyClick(sayfa().liste_tablosu, Qt::Key_F5);
            else
                QTest::mouseClick(dugme == u"duzenle" ? sayfa().duzenle_butonu
                                  : dugme == u"sil"   ? sayfa().sil_butonu
                                  : dugme == u"cari"  ? sayfa().cari_butonu
                                                      : sayfa().yazdir_butonu,
                                  Qt::LeftButton);
        });
        QCOMPARE(gorulen, (QStringList{baslik, metin}));
        QVERIFY(!sayfa().duzenleyici_onde());
        QVERIFY(sayfa().acilanlar.isEmpty());
        QVERIFY(sayfa().silinenler.isEmpty());
        QVERIFY(!ekstre);
        // The editor was not even cleared, so the check for a selected row comes before any
        // preparation for opening.
        QCOMPARE(sayfa().temizleme, 0);
        QCOMPARE(sayfa().liste_tablosu->model()->rowCount(), 5);
    }

    void cari_ekstresi_secili_satirin_carisiyle()
    {
        QStringList acilan;
        // The opener stands in for the statement window and notes the id, the name and whether the
        // parent is this page.
        fatura_ekrani_test::ekstre_acicisi_ayarla([&](const QString& id, const QString& ad, QWidget* ebeveyn) {
            acilan << id << ad << (ebeveyn == sayfa_.get() ? QStringLiteral("sayfa") : QStringLiteral("başka"));
        });
        goster();
        sayfa().liste_tablosu->selectRow(1);
        QTest::keyClick(sayfa().liste_tablosu, Qt::Key_F5);
        QCOMPARE(acilan, (QStringList{"cari-2", "KAYA GIDA LTD.", "sayfa"}));
        acilan.clear();
        QTest::mouseClick(sayfa().cari_butonu, Qt::LeftButton);
        QCOMPARE(acilan, (QStringList{"cari-2", "KAYA GIDA LTD.", "sayfa"}));
        acilan.clear();
        // Row 4 has a null partner id. The page has to say so instead of opening a statement with
        // an empty id.
        sayfa().liste_tablosu->selectRow(4);
        QCOMPARE(cevapla(QMessageBox::Ok, [&] { QTest::mouseClick(sayfa().cari_butonu, Qt::LeftButton); }),
                 (QStringList{"Cari gör", "Bu satırda cari bilgisi yok."}));
        QVERIFY(acilan.isEmpty());
    }

    void duzenleyicide_f5_ve_yazdir_bir_sey_yapmaz()
    {
        bool ekstre = false;
        fatura_ekrani_test::ekstre_acicisi_ayarla([&](const QString&, const QString&, QWidget*) { ekstre = true; });
        goster();
        // A row is selected on purpose: with a valid record available, only the editor being in
        // front can be what stops these actions.
        sayfa().liste_tablosu->selectRow(0);
        sayfa().yeni_moduna_gec();
        sayfa().alan->setFocus();
        QTest::keyClick(sayfa().alan, Qt::Key_F5);
        // Called directly as well, since the toolbar buttons cannot be clicked while the list is
        // behind the editor; the operations themselves have to do nothing.
        sayfa().cari_ekstresini_ac();
        sayfa().belgeyi_yazdir();
        QTest::qWait(60);   // a message box would have shown by now
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!ekstre);
        QVERIFY(sayfa().duzenleyici_onde());
    }

    // With a row selected, the page asks belge_ciktisi() for the document, which throws. The box
    // has to show the server's detail under the page's own title.
    void yazdirma_hatasi_gosterilir()
    {
        goster();
        sayfa().liste_tablosu->selectRow(0);
        QCOMPARE(cevapla(QMessageBox::Ok, [&] { QTest::mouseClick(sayfa().yazdir_butonu, Qt::LeftButton); }),
                 (QStringList{"Belge hazırlanamadı", "Belge yok."}));
    }

    // The name in the editor's heading falls back in steps: slip number, then lot number, then "#"
    // with the serial number. Row 3 has no slip number and gives "P-7"; row 4 has neither and
    // gives "#12" from the number 12.
    void acma_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("fiş numarasıyla") << 0 << "SF-2026-101 — düzenleme  (F9 ile kaydedin)";
        QTest::newRow("parti numarasıyla") << 3 << "P-7 — düzenleme  (F9 ile kaydedin)";
        QTest::newRow("seri numarasıyla") << 4 << "#12 — düzenleme  (F9 ile kaydedin)";
    }

    void acma()
    {
        QFETCH(int, satir);
        QFETCH(QString, baslik);
        goster();
        // A double-click goes through the page's own operation.
        const QRect hucre = sayfa().liste_tablosu->visualRect(sayfa().liste_tablosu->model()->index(satir, 1));
        // A click selects the row first, as with a real mouse, and the double-click at the same
        // point then opens it.
        QTest::mouseClick(sayfa().liste_tablosu->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseDClick(sayfa().liste_tablosu->viewport(), Qt::LeftButton, {}, hucre.center());
        // One double-click has to open the document once, and through the override, so a page that
        // changes faturayi_ac() is respected.
        QCOMPARE(sayfa().ac_cagrisi, 1);
        QCOMPARE(sayfa().acilanlar, QStringList{sayfa()._gorunen.at(satir).value(QStringLiteral("id")).toString()});
        QCOMPARE(sayfa().temizleme, 1);
        QVERIFY(sayfa().duzenleyici_onde());
        QCOMPARE(sayfa().duzenleyici_basligi->text(), baslik);
    }

    void acilamayan_belge()
    {
        goster();
        // The id belongs to the record at row 1, so the row is listed normally and fails only when
        // its details are loaded.
        sayfa().acilamaz.insert(QStringLiteral("2"));
        sayfa().liste_tablosu->selectRow(1);
        QCOMPARE(cevapla(QMessageBox::Ok, [&] { QTest::mouseClick(sayfa().duzenle_butonu, Qt::LeftButton); }),
                 (QStringList{"Hata", "Fatura açılamadı:\nBelge bulunamadı."}));
        QCOMPARE(sayfa().temizleme, 1);   // cleared before loading
        // The list stays in front: the editor is shown only once loading has succeeded, so the
        // user never faces an empty form for a document that did not open.
        QVERIFY(!sayfa().duzenleyici_onde());
    }

    // The question names the document by the same steps as the editor's heading, slip number, lot
    // number, serial number, so the user can tell which record is about to go.
    void silme_sorusu_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("metin");
        QTest::newRow("fiş numarası") << 0 << "SF-2026-101 numaralı deneme belgesi kalemleriyle birlikte silinecek.\n\nBu işlem geri alınamaz. Devam edilsin mi?";
        QTest::newRow("parti numarası") << 3 << "P-7 numaralı deneme belgesi kalemleriyle birlikte silinecek.\n\nBu işlem geri alınamaz. Devam edilsin mi?";
        QTest::newRow("seri numarası") << 4 << "#12 numaralı deneme belgesi kalemleriyle birlikte silinecek.\n\nBu işlem geri alınamaz. Devam edilsin mi?";
    }

    void silme_sorusu()
    {
        QFETCH(int, satir);
        QFETCH(QString, metin);
        goster();
        sayfa().liste_tablosu->selectRow(satir);
        const QString id = sayfa()._gorunen.at(satir).value(QStringLiteral("id")).toString();
        // Escape answers the question with its default, No.
        DiyalogCevaplayici::temizle();
        // A custom answer is needed because the test has to inspect the default button before
        // closing the box. Returning false leaves the answer pending, so a wrong dialog or a wrong
        // default ends as a failed wait below.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            if (m->defaultButton() != m->button(QMessageBox::No))
                return false;   // the test then times out on the pending answer
            QTest::keyClick(m, Qt::Key_Escape);
            return true;
        });
        QTest::mouseClick(sayfa().sil_butonu, Qt::LeftButton);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // Declining leaves no trace: no deletion and no new fetch, so the selection made above
        // also serves the second question.
        QVERIFY(sayfa().silinenler.isEmpty());
        QCOMPARE(sayfa().getirme, 1);

        QCOMPARE(cevapla(QMessageBox::Yes, [&] { QTest::mouseClick(sayfa().sil_butonu, Qt::LeftButton); }),
                 (QStringList{"Fatura silinsin mi?", metin}));
        QCOMPARE(sayfa().silinenler, QStringList{id});
        // One fetch from showing and one after the deletion; the table then has 5 - 1 = 4 rows.
        QCOMPARE(sayfa().getirme, 2);
        QCOMPARE(sayfa().liste_tablosu->model()->rowCount(), 4);
    }

    void silinemeyen_belge_listeyi_birakir()
    {
        goster();
        sayfa().silme_hatasi = true;
        sayfa().liste_tablosu->selectRow(0);
        DiyalogCevaplayici::temizle();
        // Two boxes follow each other, the question and then the error, so two answers are queued
        // in that order.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(sayfa().sil_butonu, Qt::LeftButton);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // The first two entries are the title and text of the question, so the error box starts at
        // position 2.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().mid(2), (QStringList{"Silinemedi", "Bu belge silinemez: bağlı masraf fişi var."}));
        // A refused deletion changes nothing on the server, so the rows stay as they are and no
        // fetch is made.
        QCOMPARE(sayfa().getirme, 1);
        QCOMPARE(sayfa().liste_tablosu->model()->rowCount(), 5);
    }

    // The fetch count includes the one from showing the page: 1 means leaving brought no new
    // fetch, 2 means the list was fetched on the way out.
    void ayrilma_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("kayit_olur");
        QTest::addColumn<bool>("ayrildi");
        QTest::addColumn<int>("getirme");
        QTest::newRow("Vazgeç her alanı tutar") << int(QMessageBox::Cancel) << false << false << 1;
        // Choosing Save is not enough to leave. When kaydet() returns nothing, the page has to
        // stay in the editor with the text intact.
        QTest::newRow("Kaydetme durursa kalır") << int(QMessageBox::Save) << false << false << 1;
        QTest::newRow("Kaydedince liste") << int(QMessageBox::Save) << true << true << 2;
        QTest::newRow("Kaydetme temizler ve getirir") << int(QMessageBox::Discard) << false << true << 2;
    }

    void ayrilma()
    {
        QFETCH(int, cevap);
        QFETCH(bool, kayit_olur);
        QFETCH(bool, ayrildi);
        QFETCH(int, getirme);
        goster();
        sayfa().kayit_olur = kayit_olur;
        sayfa().yeni_moduna_gec();
        metin_yaz(sayfa().alan, QStringLiteral("yarım kalan"));
        // Taken after the new document was started, so clearing done for that is not counted as
        // part of leaving.
        const int temizleme = sayfa().temizleme;
        // Starts as the opposite of the expected result, so an operation that never assigns it
        // fails the comparison.
        bool sonuc = !ayrildi;
        QCOMPARE(cevapla(QMessageBox::StandardButton(cevap), [&] { sonuc = sayfa().ayrilabilir(); }),
                 (QStringList{"Kaydedilmedi", "Kaydedilmemiş bilgiler var. Kaydedilsin mi?"}));
        QCOMPARE(sonuc, ayrildi);
        QCOMPARE(sayfa().duzenleyici_onde(), !ayrildi);
        QCOMPARE(sayfa().alan->text(), ayrildi ? QString() : QStringLiteral("yarım kalan"));
        QCOMPARE(sayfa().kayit_denemesi, cevap == QMessageBox::Save ? 1 : 0);
        QCOMPARE(sayfa().getirme, getirme);
        // Leaving clears the editor once on either way out. After Save the clearing is done inside
        // kaydet(), and a second one by the base would make the count 2.
        QCOMPARE(sayfa().temizleme, temizleme + (ayrildi ? 1 : 0));
    }

    void degisiklik_yoksa_soru_yok()
    {
        goster();
        sayfa().yeni_moduna_gec();
        // ayrilabilir() is more than a query: with nothing to save it returns true, brings the
        // list forward and fetches, so the count goes from 1 to 2.
        QVERIFY(sayfa().ayrilabilir());
        QVERIFY(!sayfa().duzenleyici_onde());
        QCOMPARE(sayfa().getirme, 2);
        // On the list there is nothing to ask.
        QVERIFY(sayfa().ayrilabilir());
        // With the list already in front the answer is true again, but this time without a fetch.
        QCOMPARE(sayfa().getirme, 2);
    }

    void tur_sorusuz_temizler_getirmez()
    {
        goster();
        sayfa().yeni_moduna_gec();
        // The field is filled, so degisiklik_var() is true and an ordinary leave would ask.
        // turdan_ayril() has to discard the text without a question and return to the list without
        // a fetch.
        sayfa().alan->setText(QStringLiteral("programın yazdığı numara"));
        sayfa().turdan_ayril();
        QTest::qWait(60);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!sayfa().duzenleyici_onde());
        QVERIFY(sayfa().alan->text().isEmpty());
        QCOMPARE(sayfa().getirme, 1);
    }

    void kabugun_girisleri_degisikligi_korur()
    {
        goster();
        sayfa().yeni_moduna_gec();
        metin_yaz(sayfa().alan, QStringLiteral("yazılan"));
        // The baseline lets the test tell an editor left alone from one that was cleared and
        // happened to look the same.
        const int temizleme = sayfa().temizleme;
        // A new document over unsaved changes: nothing happens.
        sayfa().yeni_moduna_gec();
        QCOMPARE(sayfa().alan->text(), QStringLiteral("yazılan"));
        QCOMPARE(sayfa().temizleme, temizleme);
        // The list entry asks; Cancel keeps the editor.
        QCOMPARE(cevapla(QMessageBox::Cancel, [&] { sayfa().liste_moduna_gec(); }).value(0), QStringLiteral("Kaydedilmedi"));
        QVERIFY(sayfa().duzenleyici_onde());
        QCOMPARE(sayfa().alan->text(), QStringLiteral("yazılan"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its generated moc code is included at the end,
// where the class is already defined.
TARVELO_TEST_MAIN(FaturaEkraniTemeliTesti)
#include "tst_fatura_ekrani_temeli.moc"
