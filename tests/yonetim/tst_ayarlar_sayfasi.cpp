// The settings page against the stand-in server: what a show loads, saving the company
// fields and the day-end time (a refused save stores nothing), the prefix rule, a company
// switch while the page shows, the lock choice, the language box, the tour choice, the
// latency report, the danger zone with its typed word and both resets, and pictures left
// to right and right to left.

#include "../sunucu/sunucu_test_ortak.h"
#include "api_client.h"
#include "kabuk/main_window.h"
#include "sayfalar/yonetim/audit_log_page.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "dil_secici.h"
#include "gecikme_kaydi.h"
#include "olcek.h"
#include "para_birimi.h"
#include "sayfalar/yonetim/settings_page.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"
#include "yerel_ayarlar.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QInputDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

using test_destek::DiyalogCevaplayici;
using namespace sunucu_testi;

namespace {

// Goes through QVariant so that a number reads as text too: 5 gives "5". A missing key and a JSON
// null both give an empty string, so this cannot tell them apart.
QString metin(const QJsonObject& o, const char* a)
{
    return o.value(QLatin1String(a)).toVariant().toString();
}

// Reads the scale area of the local settings. std::nullopt means nothing is stored, which the
// tests use to show that a refused or skipped save left no day-end time behind.
std::optional<QString> kayitli(const char* anahtar_adi)
{
    return yerel_ayarlar::metin(OLCEK_ALANI, QLatin1String(anahtar_adi));
}

// Looks a lock button up by its shown Turkish label, such as "15 dk", and returns null when no
// button carries it. A changed label therefore has to be changed in the tests as well.
QPushButton* kilit_dugmesi(SettingsPage& s, const QString& etiket)
{
    for (QPushButton* d : s.kilit_secici->dugmeler())
        if (d->text() == etiket)
            return d;
    return nullptr;
}

} // namespace

// Drives the settings page through its widgets and checks the result in three places: the page,
// the server's request log and the local settings. One server process serves the whole run, and
// init puts it and the local settings back to a known state before each test. The usual pattern is
// to note son_sira, act on the page, then look at what was logged after that number.
class AyarlarSayfasiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s;
    // Filled anew by init for each test, since the reset makes a new demo business; ids and the
    // token must not be carried from one test to the next.
    Demo d;

    // Gives a logged-in client with an active company, which the page needs to load anything. The
    // company record comes from the server's list, fetched with the demo token, and not from the
    // login answer; without a sirket_id the demo company is taken. An id that matches no record
    // leaves the active company as the login left it. Take son_sira after this call, or the login
    // counts among the page's requests.
    std::unique_ptr<ApiClient> giris(const QString& kullanici = QStringLiteral("yonetici"), const QString& sifre = DEMO_PAROLA,
                                     const QString& sirket_id = QString())
    {
        auto api = std::make_unique<ApiClient>(s->adres());
        api->giris(kullanici, sifre);
        const QString aranan = sirket_id.isEmpty() ? d.sirket : sirket_id;
        for (const QJsonValue& v : s->get(QStringLiteral("/tanimlar/sirketler"), d.jeton).dizi())
            if (metin(v.toObject(), "id") == aranan)
                api->aktif_sirket = std::optional<QJsonObject>(v.toObject());
        // The page shows this name in its period section, where bolumler_ve_ilk_hali expects
        // "Çalışılan dönem: 2026".
        api->aktif_donem_adi = QStringLiteral("2026");
        return api;
    }

    // A mark in the request log: what comes after it was caused by the step under test. An empty
    // log gives 0.
    qint64 son_sira()
    {
        const QJsonArray l = s->istekler();
        return l.isEmpty() ? 0 : l.last().toObject().value(QStringLiteral("sira")).toInteger();
    }

    // Lists the requests after the mark as "METHOD /path", in log order and without the query. No
    // path is filtered out, so an empty list means that nothing was logged at all.
    QStringList istekler_sonra(qint64 sira)
    {
        QStringList l;
        for (const QJsonValue& v : s->istekler(sira))
            l << v.toObject().value(QStringLiteral("yontem")).toString() + QLatin1Char(' ') + v.toObject().value(QStringLiteral("yol")).toString();
        return l;
    }

    // The bodies of the PATCH requests sent to exactly this company after the mark. The size of
    // the list shows whether a click saved once, and asking for two companies shows which of them
    // was written.
    QList<QJsonObject> patchler(qint64 sira, const QString& sirket)
    {
        QList<QJsonObject> l;
        for (const QJsonValue& v : s->istekler(sira)) {
            const QJsonObject g = v.toObject();
            if (g.value("yontem").toString() == u"PATCH" && g.value("yol").toString() == QStringLiteral("/tanimlar/sirketler/") + sirket)
                l << g.value("govde").toObject();
        }
        return l;
    }

    // Asks the server directly for the next sales number, past the page and its client, so that
    // the page's label has something independent to be compared with.
    QString sonraki_no(const QString& sirket)
    {
        return metin(s->get(yol_ve_sorgu_(QStringLiteral("/satis-faturalari/sonraki-fis-no"), sirket), d.jeton).nesne(), "fis_no");
    }
    // Adds the company to the path as its company_id query value.
    static QString yol_ve_sorgu_(const QString& yol, const QString& sirket)
    {
        return test_destek::yol_ve_sorgu(yol, {{QStringLiteral("company_id"), sirket}});
    }

    // The record as the server now holds it, in contrast to the copy in api->aktif_sirket. An
    // unknown id gives an empty object, which metin turns into empty texts.
    QJsonObject sunucudaki_sirket(const QString& id)
    {
        for (const QJsonValue& v : s->get(QStringLiteral("/tanimlar/sirketler"), d.jeton).dizi())
            if (metin(v.toObject(), "id") == id)
                return v.toObject();
        return {};
    }

    // Showing the page is what makes it load, so faults, stored settings and signal spies that
    // should affect the load have to be set before this call. A failed check in here marks the
    // test as failed but returns just from this helper, not from the test.
    void goster(QWidget& w, const QSize& boyut = QSize(1100, 800))
    {
        w.resize(boyut);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    // A second company of the business with its own prefix.
    QString ikinci_sirket(const QString& onek)
    {
        // The answer of tohum maps the "ref" name to the id the server gave the row. Currency EUR
        // and a prefix of its own differ from the demo company's TRY and DM, so a value left over
        // from the other company shows up at once. The result is empty when the seed was refused.
        const QJsonObject ref = s->tohum(QJsonObject{{"sirketler", QJsonArray{QJsonObject{
                                                         {"ref", "S2"}, {"tenant_id", d.tenant}, {"unvan", "İkinci Şirket"},
                                                         {"ana_para_birimi", "EUR"}, {"satis_fis_onek", onek}}}}});
        return ref.value("S2").toString();
    }

private slots:
    void initTestCase()
    {
        // The theme goes on before any page is built, so sizes and pictures are those of the
        // styled page.
        tema::uygula(*qApp);
        // Taken off the application so that the windows keep the sizes goster asks for; the
        // latency report's exact size is compared as well.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        s = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s->basladi(), qPrintable(s->cikti()));
    }

    // Starts each test from a fresh demo business, empty local settings and no queued dialog
    // answers. Tests that expect "nothing stored yet" depend on the second of these.
    void init()
    {
        d = demo(*s);
        QVERIFY(!d.jeton.isEmpty());
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
    }

    void cleanup()
    {
        // An answer still waiting means that a dialog the test expected did not open, so this
        // check covers the tests that do not look for the dialog themselves.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        s->arizalari_temizle();
        // The hooks that dil_secimi and sifirlamalar install capture local variables by reference.
        // They are replaced here so that a late restart or exit cannot call into a test that has
        // already returned.
        ceviri::yeniden_baslaticiyi_degistir({});
        dil_secici::cikisi_degistir({});
        dil_secici::gecikmeyi_ayarla(-1);
    }

    // ---- Layout and the reload on show -------------------------------------------------

    void bolumler_ve_ilk_hali()
    {
        // Checks the page as it first appears: the sections and their order, the values used while
        // nothing is stored, and what the show loaded for the demo company.
        auto api = giris();
        const qint64 sira = son_sira();
        // Building the page sends no request; the load waits for the show. The mark is taken after
        // the login for that reason.
        SettingsPage p(*api);
        QCOMPARE(istekler_sonra(sira), QStringList());
        const QList<QPair<QGroupBox*, QString>> bolumler{
            {p.dil_bolumu, "Dil"}, {p.para_bolumu, "Para birimi"}, {p.fis_bolumu, "Fiş numaralandırma"},
            {p.gunsonu_bolumu, "Gün sonu"}, {p.kilit_bolumu, "Ekran kilidi"}, {p.liste_bolumu, "Tanımlı listeler"},
            {p.denetim_bolumu, "Kayıt ve denetim"}, {p.hiz_bolumu, "Bağlantı hızı"}, {p.tur_bolumu, "Tanıtım turu"},
            {p.mevzuat_bolumu, "Yasal mevzuat ve kullanım yönergeleri"}, {p.devir_bolumu, "Dönem devri ve arşiv"},
            {p.tehlike_kutusu, "Tehlikeli alan"}};
        // Starts below zero so that a first section at height 0 also passes. The positions come
        // from the layout, so the page is shown before they are read.
        int onceki_y = -1;
        goster(p);
        for (const auto& [b, baslik] : bolumler) {
            QVERIFY(b);
            QCOMPARE(b->title(), baslik);
            QVERIFY(p.isAncestorOf(b));
            QVERIFY(p.kaydirma->widget()->isAncestorOf(b));
            // findChild returns the first group box of that name, so two sections sharing an
            // object name would fail here for the second one.
            QCOMPARE(p.findChild<QGroupBox*>(b->objectName()), b);
            // In the order of the page, top to bottom.
            QVERIFY2(b->y() > onceki_y, qPrintable(baslik));
            onceki_y = b->y();
        }
        // The save button lies outside the scrolled part, so it stays in view however far the page
        // is scrolled.
        QVERIFY(!p.kaydirma->isAncestorOf(p.kaydet_butonu));
        QCOMPARE(p.kaydet_butonu->text(), QStringLiteral("  Değişiklikleri kaydet"));
        QVERIFY(p.kaydet_butonu->height() >= 38);
        QCOMPARE(p.fis_onek_alani->maxLength(), 5);
        QCOMPARE(p.fis_onek_alani->placeholderText(), QStringLiteral("F"));
        // Nothing stored yet: 19:00 and "Kapalı".
        QCOMPARE(p.gunsonu_alani->time(), QTime(19, 0));
        QCOMPARE(p.gunsonu_alani->displayFormat(), QStringLiteral("HH:mm"));
        QCOMPARE(p.kilit_secici->secili_deger().toInt(), 0);
        QCOMPARE(kilit_dugmesi(p, "Kapalı")->isChecked(), true);
        // isHidden asks whether the content itself was hidden; isVisible would also be false for a
        // widget whose parent is not shown.
        QVERIFY(p.tehlike_icerik->isHidden());
        QCOMPARE(p.tehlike_ac->text(), QStringLiteral("  Bu bölümü aç"));
        QVERIFY(p.durum_etiketi->text().isEmpty());

        // What the show brought.
        QCOMPARE(p.sirket_etiketi->text(), metin(sunucudaki_sirket(d.sirket), "unvan"));
        QCOMPARE(p.para_birimi_kutusu->kod(), QStringLiteral("TRY"));
        QCOMPARE(p.fis_onek_alani->text(), QStringLiteral("DM"));
        // Asked after the page has asked for its own label. The two can be equal because asking
        // for the next number does not use it up.
        const QString no = sonraki_no(d.sirket);
        QVERIFY(no.startsWith(QStringLiteral("DM")));
        QCOMPARE(p.fis_ornek_etiketi->text(), no);
        QCOMPARE(p.devir_donem_etiketi->text(), QStringLiteral("Çalışılan dönem: 2026"));
        const QStringList gelen = istekler_sonra(sira);
        QVERIFY(gelen.contains("GET /tanimlar/listeler"));
        QVERIFY(gelen.contains("GET /satis-faturalari/sonraki-fis-no"));
        // Filling the fields from the loaded company must not count as an edit that saves.
        QVERIFY(!gelen.join(' ').contains("PATCH"));
    }

    // The rows hold the stored time and minutes, then what the page should show. The minutes may
    // be stored as a number or as text, so "60" chooses 60 just as 30 chooses 30.
    void gosterim_kayitli_degerleri_okur_data()
    {
        QTest::addColumn<QVariant>("saat");
        QTest::addColumn<QVariant>("dakika");
        QTest::addColumn<QTime>("beklenen_saat");
        QTest::addColumn<int>("beklenen_dakika");
        QTest::newRow("stored") << QVariant("07:45") << QVariant(30) << QTime(7, 45) << 30;
        QTest::newRow("text minutes") << QVariant("23:05") << QVariant("60") << QTime(23, 5) << 60;
        // A time that does not read, and minutes that are none of the six, leave what was shown.
        QTest::newRow("unreadable") << QVariant("25:99") << QVariant(7) << QTime(19, 0) << 0;
        // Neither "sabah" nor "on" reads as a time or a number, so the page keeps its starting
        // values of 19:00 and 0.
        QTest::newRow("not a number") << QVariant("sabah") << QVariant("on") << QTime(19, 0) << 0;
    }
    // Stored values are read when the page is shown. They are written after the page is built, so
    // a page that read them in its constructor would fail.
    void gosterim_kayitli_degerleri_okur()
    {
        QFETCH(QVariant, saat);
        QFETCH(QVariant, dakika);
        QFETCH(QTime, beklenen_saat);
        QFETCH(int, beklenen_dakika);
        auto api = giris();
        SettingsPage p(*api);
        yerel_ayarlar::yaz(OLCEK_ALANI, QLatin1String(anahtar::GUNSONU_SAATI), saat);
        yerel_ayarlar::yaz(OLCEK_ALANI, QLatin1String(anahtar::OTOMATIK_KILIT_DAKIKA), dakika);
        // Listening starts before the show, otherwise a signal sent while the stored choice is put
        // into the buttons would be missed.
        QSignalSpy kilit(&p, &SettingsPage::kilit_suresi_degisti);
        goster(p);
        QCOMPARE(p.gunsonu_alani->time(), beklenen_saat);
        QCOMPARE(p.kilit_secici->secili_deger().toInt(), beklenen_dakika);
        // Showing the stored choice stores nothing and tells nobody.
        QCOMPARE(kilit.size(), 0);
        // Even an unreadable text such as "25:99" stays stored as it was; the 19:00 on the page
        // does not replace it until someone saves.
        QCOMPARE(yerel_ayarlar::metin(OLCEK_ALANI, QLatin1String(anahtar::GUNSONU_SAATI)), saat.toString());
    }

    // Hiding and showing the page loads the company again, so unsaved edits are dropped: the typed
    // "XY" gives way to the company's "DM" and EUR to TRY.
    void gosterim_duzenlemeleri_geri_alir()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        p.fis_onek_alani->setText(QStringLiteral("XY"));
        p.para_birimi_kutusu->kod_sec(QStringLiteral("EUR"));
        p.hide();
        p.show();
        QCOMPARE(p.fis_onek_alani->text(), QStringLiteral("DM"));
        QCOMPARE(p.para_birimi_kutusu->kod(), QStringLiteral("TRY"));
    }

    // When the number cannot be fetched, the label shows a dash and the rest of the company still
    // loads. No dialog answer is queued, since the page is expected to stay quiet about it.
    void ornek_numara_alinamazsa_tire()
    {
        auto api = giris();
        // The fault must be registered before the show, because that is when the number is
        // requested.
        QVERIFY(!s->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/satis-faturalari/sonraki-fis-no"}, {"tur", "durum"}, {"durum", 500}})
                     .isEmpty());
        SettingsPage p(*api);
        goster(p);
        QCOMPARE(p.fis_ornek_etiketi->text(), QStringLiteral("—"));
        QCOMPARE(p.fis_onek_alani->text(), QStringLiteral("DM"));
    }

    // ---- Save ---------------------------------------------------------------------------

    void kaydet()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // The blanks are cut and the letters raised without a dotted capital, so " fiş " becomes
        // "FIŞ". With its blanks the text is five characters long and just fits the field.
        p.fis_onek_alani->setText(QStringLiteral(" fiş "));
        p.gunsonu_alani->setTime(QTime(18, 30));
        const qint64 sira = son_sira();
        QTest::mouseClick(p.kaydet_butonu, Qt::LeftButton);
        const QList<QJsonObject> giden = patchler(sira, d.sirket);
        QCOMPARE(giden.size(), 1);
        // The whole body is compared, so an additional field would fail too. The day-end time is
        // not part of it: it belongs to this computer and is checked in the local settings below.
        QCOMPARE(giden.first(), (QJsonObject{{"ana_para_birimi", "TRY"}, {"satis_fis_onek", "FIŞ"}}));
        // A save has to reach the client's copy of the company as well as the server, because the
        // page fills itself from that copy at the next show.
        QCOMPARE(metin(*api->aktif_sirket.al(), "satis_fis_onek"), QStringLiteral("FIŞ"));
        QCOMPARE(metin(sunucudaki_sirket(d.sirket), "satis_fis_onek"), QStringLiteral("FIŞ"));
        QCOMPARE(kayitli(anahtar::GUNSONU_SAATI), std::optional<QString>(QStringLiteral("18:30")));
        // The field takes over the corrected form, and the sample number is fetched again so that
        // it begins with the new prefix.
        QCOMPARE(p.fis_onek_alani->text(), QStringLiteral("FIŞ"));
        QCOMPARE(p.fis_ornek_etiketi->text(), sonraki_no(d.sirket));
        QVERIFY(p.fis_ornek_etiketi->text().startsWith(QStringLiteral("FIŞ")));
        QCOMPARE(p.durum_etiketi->text(), QStringLiteral("✓ Kaydedildi"));
        // The message must still be there 2.7 seconds after the save and be gone within 2 seconds
        // more, so its time on screen may lie between 2.7 and 4.7 seconds.
        QTest::qWait(2700);
        QCOMPARE(p.durum_etiketi->text(), QStringLiteral("✓ Kaydedildi"));
        QTRY_VERIFY_WITH_TIMEOUT(p.durum_etiketi->text().isEmpty(), 2000);
    }

    // An empty or blank prefix falls back to "F", the letter the field shows as its placeholder.
    // The letter i becomes a plain I, where Turkish capitals would give İ: "işç" turns into "IŞÇ",
    // while ş and ç keep their marks.
    void onek_kurali_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("giden");
        QTest::newRow("empty") << "" << "F";
        QTest::newRow("blanks") << "   " << "F";
        QTest::newRow("ab") << "ab" << "AB";
        QTest::newRow("fi, no dotted I") << "fi" << "FI";
        QTest::newRow("i and ş") << "işç" << "IŞÇ";
        QTest::newRow("kept") << "Z" << "Z";
    }
    // Tests the rule twice: on the function itself, and through the field and the save, so that a
    // page that stopped calling the function would fail as well.
    void onek_kurali()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, giden);
        QCOMPARE(ayarlar_sayfasi_ic::onek_duzelt(yazilan), giden);
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        p.fis_onek_alani->clear();
        p.fis_onek_alani->insert(yazilan);   // typed, as far as the field takes it
        const qint64 sira = son_sira();
        p.kaydet_butonu->click();
        const QList<QJsonObject> l = patchler(sira, d.sirket);
        // A single request: the correction must not lead to a second save.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("satis_fis_onek").toString(), giden);
    }

    // Seven keys are typed and the field's limit of five keeps "ABCDE"; the rest is dropped and
    // nothing already typed is pushed out.
    void altinci_karakter_yazilamaz()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        p.fis_onek_alani->clear();
        QTest::keyClicks(p.fis_onek_alani, QStringLiteral("ABCDEFG"));
        QCOMPARE(p.fis_onek_alani->text(), QStringLiteral("ABCDE"));
    }

    // The order inside a save matters: the server is asked first and the local day-end time is
    // written after it agrees. A refusal must therefore leave the settings, the client's company
    // and the user's typing as they were.
    void reddedilen_kayit_bir_sey_saklamaz()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // A copy taken before the save; the comparison at the end covers the whole record and not
        // just the prefix.
        const QJsonObject once = *api->aktif_sirket.al();
        // The star stands for the company id in the path, so the fault hits the save whichever
        // company is active.
        QVERIFY(!s->ariza_ekle(QJsonObject{{"yontem", "PATCH"}, {"yol", "/tanimlar/sirketler/*"}, {"tur", "durum"}, {"durum", 422},
                                           {"detail", "Önek kabul edilmedi."}})
                     .isEmpty());
        p.fis_onek_alani->setText(QStringLiteral("yeni"));
        p.gunsonu_alani->setTime(QTime(20, 15));
        // Queued before the click because the message box is modal: the click does not return
        // until the box has been answered.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.kaydet_butonu->click();
        // The texts seen are collected in order, for a message box first its title and then its
        // message.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Kaydedilemedi"));
        QVERIFY2(DiyalogCevaplayici::gorulen_metinler().value(1).contains(QStringLiteral("Önek kabul edilmedi.")),
                 qPrintable(DiyalogCevaplayici::gorulen_metinler().join('|')));
        QCOMPARE(kayitli(anahtar::GUNSONU_SAATI), std::nullopt);
        // The typed "yeni" stays as it is and is not raised to "YENI", since the page takes over
        // the corrected form after a successful save.
        QCOMPARE(p.fis_onek_alani->text(), QStringLiteral("yeni"));
        QCOMPARE(p.gunsonu_alani->time(), QTime(20, 15));
        QCOMPARE(*api->aktif_sirket.al(), once);
        QVERIFY(p.durum_etiketi->text().isEmpty());
    }

    // The server's own refusal: a company without a base currency saves an empty one.
    void bos_para_birimi_reddedilir()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // Changes just the client's copy; the server still holds TRY, which the last check of this
        // test relies on.
        QJsonObject sirket = *api->aktif_sirket.al();
        sirket.insert("ana_para_birimi", QJsonValue());
        api->aktif_sirket = sirket;
        // Setting the client's company does not tell the page about it, so the slot is called by
        // hand to make the page fill its fields again.
        p._sirket_degisti();
        QCOMPARE(p.para_birimi_kutusu->kod(), QString());
        const qint64 sira = son_sira();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.kaydet_butonu->click();
        const QList<QJsonObject> l = patchler(sira, d.sirket);
        // The page does send the empty currency, so the message seen below comes from the server's
        // answer and not from a check on the page.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("ana_para_birimi").toString(), QString());
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Kaydedilemedi"));
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().value(1).contains(QStringLiteral("Ana para birimi boş olamaz.")));
        QCOMPARE(kayitli(anahtar::GUNSONU_SAATI), std::nullopt);
        QCOMPARE(metin(sunucudaki_sirket(d.sirket), "ana_para_birimi"), QStringLiteral("TRY"));
    }

    // Without an active company a save stops before anything happens: one warning, no request and
    // no day-end time stored.
    void sirketsiz_kayit()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // Cleared after the show, so the fields still hold the loaded company's values and it is
        // the missing company that stops the save.
        api->aktif_sirket = std::nullopt;
        const qint64 sira = son_sira();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.kaydet_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Aktif şirket bulunamadı."}));
        QCOMPARE(istekler_sonra(sira), QStringList());
        QCOMPARE(kayitli(anahtar::GUNSONU_SAATI), std::nullopt);
    }

    // While the page shows, the company changes: every company value follows it, and a
    // save writes the shown prefix into the company now chosen.
    void sirket_degisimi()
    {
        const QString s2 = ikinci_sirket(QStringLiteral("IK"));
        QVERIFY(!s2.isEmpty());
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        QCOMPARE(p.fis_onek_alani->text(), QStringLiteral("DM"));
        // Does what the window's company box would do to the client, leaving the page untouched
        // until its slot is called.
        for (const QJsonValue& v : s->get(QStringLiteral("/tanimlar/sirketler"), d.jeton).dizi())
            if (metin(v.toObject(), "id") == s2)
                api->aktif_sirket = std::optional<QJsonObject>(v.toObject());
        api->aktif_donem_adi = QStringLiteral("2027");
        const qint64 sira = son_sira();
        // The argument is not an index into anything here: the page is expected to take the
        // company from the client, and bos_para_birimi_reddedilir calls the same slot without one.
        p._sirket_degisti(3);
        QCOMPARE(p.sirket_etiketi->text(), QStringLiteral("İkinci Şirket"));
        QCOMPARE(p.para_birimi_kutusu->kod(), QStringLiteral("EUR"));
        QCOMPARE(p.fis_onek_alani->text(), QStringLiteral("IK"));
        QCOMPARE(p.fis_ornek_etiketi->text(), sonraki_no(s2));
        QVERIFY(p.fis_ornek_etiketi->text().startsWith(QStringLiteral("IK")));
        QCOMPARE(p.devir_donem_etiketi->text(), QStringLiteral("Çalışılan dönem: 2027"));
        QVERIFY(istekler_sonra(sira).contains("GET /tanimlar/listeler"));

        // A fresh mark, so that what the switch loaded is kept apart from what the save sends.
        const qint64 sira2 = son_sira();
        p.kaydet_butonu->click();
        // The important half of the check: the company shown before must receive nothing, or the
        // new company's prefix would overwrite its own.
        QCOMPARE(patchler(sira2, d.sirket).size(), 0);
        const QList<QJsonObject> l = patchler(sira2, s2);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first(), (QJsonObject{{"ana_para_birimi", "EUR"}, {"satis_fis_onek", "IK"}}));
        QCOMPARE(metin(sunucudaki_sirket(d.sirket), "satis_fis_onek"), QStringLiteral("DM"));
    }

    // The same through the main window: its company box while the settings page shows,
    // then the audit log it opens, which follows a switch made there.
    void ana_pencerede_sirket_degisimi()
    {
        // Created before the login and the window, so that the second company is among the entries
        // when the company box is filled.
        const QString s2 = ikinci_sirket(QStringLiteral("IK"));
        auto api = giris();
        // Counts the tours as shown before the window is built, so that none of them opens over
        // the pages under test.
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        goster(w, QSize(1440, 900));
        w.sayfayi_goster(QStringLiteral("ayarlar"));
        SettingsPage* p = w.ayarlar_sayfasi;
        QVERIFY(p->isVisible());
        QCOMPARE(p->fis_onek_alani->text(), QStringLiteral("DM"));
        QVERIFY(w.sirket_kutusu->isVisible());
        // The entry is found by the id in its data, because the order of the box is not something
        // the test should depend on. It stays -1 when the company is missing, which the check
        // after the loop catches.
        int i2 = -1;
        for (int i = 0; i < w.sirket_kutusu->count(); ++i)
            if (metin(w.sirket_kutusu->itemData(i).toJsonObject(), "id") == s2)
                i2 = i;
        QVERIFY(i2 >= 0);
        // No slot is called by hand this time. The change of the box alone has to set the client's
        // company and make the visible page follow.
        w.sirket_kutusu->setCurrentIndex(i2);
        QCOMPARE(api->aktif_sirket_id(), s2);
        QCOMPARE(p->sirket_etiketi->text(), QStringLiteral("İkinci Şirket"));
        QCOMPARE(p->fis_onek_alani->text(), QStringLiteral("IK"));
        QCOMPARE(p->fis_ornek_etiketi->text(), sonraki_no(s2));
        const qint64 sira = son_sira();
        p->kaydet_butonu->click();
        QCOMPARE(patchler(sira, d.sirket).size(), 0);
        QCOMPARE(patchler(sira, s2).value(0).value("satis_fis_onek").toString(), QStringLiteral("IK"));

        // "  İşlem loglarını aç" shows the audit log, which loads for the working company.
        const qint64 sira2 = son_sira();
        // The settings page just signals that the log is wanted; it is the window that brings the
        // log page to the front.
        p->log_butonu->click();
        QCOMPARE(w.sayfalar->currentWidget(), static_cast<QWidget*>(w.log_sayfasi));
        // Collects the company each audit log request asked for. The result is compared as a whole
        // list, so a second load fails as surely as the wrong company does.
        auto loglar = [&](qint64 n) {
            QStringList l;
            for (const QJsonValue& v : s->istekler(n))
                if (v.toObject().value("yol").toString() == u"/loglar")
                    l << v.toObject().value("sorgu").toObject().value("company_id").toString();
            return l;
        };
        QCOMPARE(loglar(sira2), QStringList{s2});
        const qint64 sira3 = son_sira();
        // Goes back to the demo company while the log page is in front; that page has to load once
        // more, for the new company.
        for (int i = 0; i < w.sirket_kutusu->count(); ++i)
            if (metin(w.sirket_kutusu->itemData(i).toJsonObject(), "id") == d.sirket)
                w.sirket_kutusu->setCurrentIndex(i);
        QCOMPARE(loglar(sira3), QStringList{d.sirket});
    }

    // With no company from the start, the show sends no request and the labels show a dash, not
    // the values of some earlier company.
    void sirketsiz_sirket_degisimi_bir_sey_yapmaz()
    {
        auto api = giris();
        // Cleared before the page is built, unlike in sirketsiz_kayit, because here the load
        // itself is under test.
        api->aktif_sirket = std::nullopt;
        SettingsPage p(*api);
        const qint64 sira = son_sira();
        goster(p);
        QCOMPARE(istekler_sonra(sira), QStringList());
        QCOMPARE(p.sirket_etiketi->text(), QStringLiteral("—"));
        QCOMPARE(p.fis_ornek_etiketi->text(), QStringLiteral("—"));
    }

    // ---- Local settings at once ---------------------------------------------------------

    void kilit_secimi()
    {
        // The lock choice does not wait for the save button: one click stores the minutes and
        // sends the signal.
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        QSignalSpy sinyal(&p, &SettingsPage::kilit_suresi_degisti);
        QStringList etiketler;
        for (QPushButton* b : p.kilit_secici->dugmeler())
            etiketler << b->text();
        QCOMPARE(etiketler, (QStringList{"Kapalı", "5 dk", "10 dk", "15 dk", "30 dk", "60 dk"}));
        QTest::mouseClick(kilit_dugmesi(p, "15 dk"), Qt::LeftButton);
        QCOMPARE(yerel_ayarlar::tam_sayi(OLCEK_ALANI, QLatin1String(anahtar::OTOMATIK_KILIT_DAKIKA)), std::optional<qint64>(15));
        QCOMPARE(sinyal.size(), 1);
        // The one already chosen stores again and tells again.
        yerel_ayarlar::sil(OLCEK_ALANI, QLatin1String(anahtar::OTOMATIK_KILIT_DAKIKA));
        // The stored value was deleted just before, so finding 15 again proves that a click on the
        // button already checked writes once more.
        QTest::mouseClick(kilit_dugmesi(p, "15 dk"), Qt::LeftButton);
        QCOMPARE(yerel_ayarlar::tam_sayi(OLCEK_ALANI, QLatin1String(anahtar::OTOMATIK_KILIT_DAKIKA)), std::optional<qint64>(15));
        QCOMPARE(sinyal.size(), 2);
        // "Kapalı" is stored as the number 0 and not by removing the entry.
        QTest::mouseClick(kilit_dugmesi(p, "Kapalı"), Qt::LeftButton);
        QCOMPARE(yerel_ayarlar::tam_sayi(OLCEK_ALANI, QLatin1String(anahtar::OTOMATIK_KILIT_DAKIKA)), std::optional<qint64>(0));
        QCOMPARE(sinyal.size(), 3);
        // Nothing else is written by the lock: no day-end time.
        QCOMPARE(kayitli(anahtar::GUNSONU_SAATI), std::nullopt);
    }

    // Choosing a language stores it, then ends the program and starts it again. The test replaces
    // the exit and the start with counters, so its own process goes on.
    void dil_secimi()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        int cikis = 0;
        QStringList baslatilan;
        dil_secici::cikisi_degistir([&] { ++cikis; });
        // Shortens the wait before the exit, so the test need not sit through the usual one.
        dil_secici::gecikmeyi_ayarla(10);
        ceviri::yeniden_baslaticiyi_degistir([&](const QString&, const QStringList& a) { baslatilan = a; });
        // The language in use (Turkish, nothing stored): nothing happens.
        const int tr = p.dil_kutusu->findData(QStringLiteral("tr"));
        QVERIFY(tr >= 0);
        p.dil_kutusu->setCurrentIndex(tr);
        // QComboBox sends activated when a user picks an entry and not on setCurrentIndex, so the
        // test sends it itself.
        emit p.dil_kutusu->activated(tr);
        QTest::qWait(50);
        QCOMPARE(cikis, 0);
        QVERIFY(!yerel_ayarlar::var_mi(ISTEMCI_ALANI, QLatin1String(anahtar::DIL)));
        // A change of the current entry alone is no choice.
        // The test home holds no dictionary that would offer another language: one entry more.
        if (p.dil_kutusu->findData(QStringLiteral("en")) < 0)
            p.dil_kutusu->addItem(QStringLiteral("EN   English"), QStringLiteral("en"));
        const int en = p.dil_kutusu->findData(QStringLiteral("en"));
        const QString kod = QStringLiteral("en");
        // Moves the box without activated, as the page does when it shows the stored language;
        // taking this for a choice would restart the program.
        p.dil_kutusu->setCurrentIndex(en);
        QTest::qWait(50);
        QCOMPARE(cikis, 0);
        emit p.dil_kutusu->activated(en);
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, QLatin1String(anahtar::DIL)), std::optional<QString>(kod));
        // The exit follows after the delay set above, so it is waited for, whereas the language is
        // expected to be stored at once.
        QTRY_COMPARE(cikis, 1);
        // The first argument is the program's own path, which the restart passes separately, so
        // the list starts from the second.
        QCOMPARE(baslatilan, QCoreApplication::arguments().mid(1));
        yerel_ayarlar::sil(ISTEMCI_ALANI, QLatin1String(anahtar::DIL));
    }

    // ---- Launchers ----------------------------------------------------------------------

    void baslaticilar()
    {
        // Checks the button texts and that the log and guide buttons do nothing but signal;
        // opening the pages is left to whoever listens, as ana_pencerede_sirket_degisimi shows for
        // the log.
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        QSignalSpy log(&p, &SettingsPage::loglar_istendi);
        QSignalSpy yonerge(&p, &SettingsPage::yonerge_istendi);
        QCOMPARE(p.log_butonu->text(), QStringLiteral("  İşlem loglarını aç"));
        QCOMPARE(p.yonerge_butonu->text(), QStringLiteral("  Kullanım yönergeleri"));
        QCOMPARE(p.gecikme_butonu->text(), QStringLiteral("  Gecikme raporunu göster"));
        QCOMPARE(p.tur_butonu->text(), QStringLiteral("  Turu yeniden başlat"));
        QTest::mouseClick(p.log_butonu, Qt::LeftButton);
        QTest::mouseClick(p.yonerge_butonu, Qt::LeftButton);
        QCOMPARE(log.size(), 1);
        QCOMPARE(yonerge.size(), 1);
    }

    // The rows pair the label chosen in the dialog with the code the signal carries: "Kasa / Cari"
    // gives "kasa" and "Ana ekran" gives "ana_ekran". The cancelled row chooses "Stok" and expects
    // no signal.
    void tur_secimi_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<bool>("kabul");
        QTest::addColumn<QStringList>("sinyaller");
        QTest::newRow("all") << "Tüm tanıtımları sıfırla" << true << QStringList{""};
        QTest::newRow("cash") << "Kasa / Cari" << true << QStringList{"kasa"};
        QTest::newRow("settings") << "Ayarlar" << true << QStringList{"ayarlar"};
        QTest::newRow("first section") << "Ana ekran" << true << QStringList{"ana_ekran"};
        QTest::newRow("cancel") << "Stok" << false << QStringList();
    }
    void tur_secimi()
    {
        QFETCH(QString, secilen);
        QFETCH(bool, kabul);
        QFETCH(QStringList, sinyaller);
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        QSignalSpy tur(&p, &SettingsPage::tur_istendi);
        QStringList girdiler;
        QString ilk, baslik;
        // Starts as true, the opposite of what is expected, so the check below cannot pass when
        // the handler did not run.
        bool duzenlenebilir = true;
        // Queued before the click, which blocks while the dialog is open; that is also why the
        // handler may fill local variables by reference. Returning false tells the answerer that
        // this is not the dialog meant.
        DiyalogCevaplayici::ozel([&](QDialog* dlg) {
            auto* g = qobject_cast<QInputDialog*>(dlg);
            if (!g)
                return false;
            // The dialog is read before it is answered, as the starting entry would be lost once
            // another one is set.
            girdiler = g->comboBoxItems();
            ilk = g->textValue();
            duzenlenebilir = g->isComboBoxEditable();
            baslik = g->windowTitle() + QLatin1Char('|') + g->labelText();
            if (kabul) {
                g->setTextValue(secilen);
                g->accept();
            } else {
                g->reject();
            }
            return true;
        });
        QTest::mouseClick(p.tur_butonu, Qt::LeftButton);
        QCOMPARE(girdiler, (QStringList{"Tüm tanıtımları sıfırla", "Ana ekran", "Alış girişi", "Alış listesi", "Satış girişi",
                                        "Satış listesi", "Stok", "Kasa / Cari", "Raporlar", "Gün Sonu", "Ayarlar"}));
        QCOMPARE(ilk, QStringLiteral("Tüm tanıtımları sıfırla"));
        QCOMPARE(baslik, QStringLiteral("Tanıtım turu|Neyi göstereyim?"));
        QVERIFY(!duzenlenebilir);
        QStringList gelen;
        for (const QList<QVariant>& a : tur)
            gelen << a.at(0).toString();
        QCOMPARE(gelen, sinyaller);
    }

    // Writes a latency log of two known requests, opens the report and compares the dialog with
    // it, then adds a line that cannot be read and opens it again.
    void gecikme_raporu()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // The page's own requests are measured too: the file starts after its load.
        const QString yol = test_destek::gecici_kok() + QStringLiteral("/gecikme-testi.jsonl");
        QFile::remove(yol);
        // From here on measurements go to this file. No request may be sent before the report is
        // opened, or its count would no longer be two.
        gecikme::dosyayi_ayarla(yol);
        gecikme::yeni_calisma();
        const QDateTime t = QDateTime::currentDateTime();
        gecikme::yaz(gecikme::satir(t, QStringLiteral("/tanimlar/cariler"), QStringLiteral("GET"), 84.2, QByteArray("31.5"), QByteArray("2048"), 200));
        gecikme::yaz(gecikme::satir(t, QStringLiteral("/satis-faturalari"), QStringLiteral("POST"), 212.0, QByteArray("150.1"), QByteArray("512"), 201));
        // Built by the same function the page should use, so the test covers what the dialog shows
        // and not how the report is laid out.
        const QString beklenen = gecikme::rapor_metni(yol);
        QVERIFY(beklenen.contains(QStringLiteral("2 istek")));
        QString gosterilen, baslik, dugme;
        QSize boyut;
        bool salt_okunur = false, sabit = false, kaydedildi = false;
        QString aile;
        // Starts as the mode that would be wrong, so that NoWrap must really have been read from
        // the dialog. Wrapped lines would break the columns of the table.
        QPlainTextEdit::LineWrapMode sarma = QPlainTextEdit::WidgetWidth;
        DiyalogCevaplayici::ozel([&](QDialog* dlg) {
            auto* m = dlg->findChild<QPlainTextEdit*>();
            if (!m)
                return false;
            baslik = dlg->windowTitle();
            boyut = dlg->size();
            gosterilen = m->toPlainText();
            salt_okunur = m->isReadOnly();
            sarma = m->lineWrapMode();
            // Fixed-pitch for real: the face shown is the one asked for (no stand-in), and
            // every character of the table takes one width.
            const QFontInfo bilgi(m->font());
            // The widths are measured as well as the names checked, because the program runs with
            // a font setup in which a face called monospace need not be one.
            const QFontMetricsF olcu(m->font());
            // Three conditions: the size is 11 points, the face in use is installed, and it is the
            // first one the font asks for, so no substitute was chosen.
            sabit = qFuzzyCompare(m->font().pointSizeF(), 11.0) && QFontDatabase::families().contains(bilgi.family())
                    && m->font().families().value(0) == bilgi.family();
            // Compares narrow and wide letters, a digit, signs and the blank with the width of
            // "i"; in a proportional face "W" alone would fail this.
            for (const QChar c : QStringLiteral("iWm0.|% -"))
                sabit = sabit && qFuzzyCompare(olcu.horizontalAdvance(c), olcu.horizontalAdvance(QLatin1Char('i')));
            aile = bilgi.family();
            // The texts are joined, so the later comparison with "Kapat" also shows that no other
            // button has a text.
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                dugme += b->text();
            // The picture has to be taken here, while the dialog is still open.
            kaydedildi = dlg->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ayarlar_gecikme_raporu.png"));
            dlg->reject();
            return true;
        });
        QTest::mouseClick(p.gecikme_butonu, Qt::LeftButton);
        QCOMPARE(baslik, QStringLiteral("Gecikme raporu"));
        QCOMPARE(boyut, QSize(760, 620));
        QCOMPARE(gosterilen, beklenen);
        QVERIFY(salt_okunur);
        QCOMPARE(sarma, QPlainTextEdit::NoWrap);
        QVERIFY2(sabit, qPrintable(aile));
        QCOMPARE(dugme, QStringLiteral("Kapat"));
        QVERIFY(kaydedildi);

        // A line that is not a latency line: the report says it could not be read.
        QFile f(yol);
        // Appended to the two good lines: valid JSON, but without the fields of a measurement. One
        // such line is enough for the report to be replaced by the message that it could not be
        // read.
        QVERIFY(f.open(QIODevice::Append));
        f.write("{\"ne\": \"başka bir kayıt\"}\n");
        f.close();
        DiyalogCevaplayici::ozel([&](QDialog* dlg) {
            auto* m = dlg->findChild<QPlainTextEdit*>();
            if (!m)
                return false;
            gosterilen = m->toPlainText();
            dlg->reject();
            return true;
        });
        p.gecikme_butonu->click();
        QVERIFY2(gosterilen.startsWith(QStringLiteral("Rapor okunamadı: ")), qPrintable(gosterilen));
        // Ends the writing to the test's file, so that requests of later tests are not added to
        // it.
        gecikme::dosyayi_ayarla(QString());
    }

    // ---- Danger zone --------------------------------------------------------------------

    void tehlike_ac_kapat()
    {
        // The same button opens and closes the section, and its text names what the next click
        // will do.
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        QTest::mouseClick(p.tehlike_ac, Qt::LeftButton);
        QVERIFY(p.tehlike_icerik->isVisible());
        QCOMPARE(p.tehlike_ac->text(), QStringLiteral("  Bu bölümü kapat"));
        QCOMPARE(p.sifirla_butonu->text(), QStringLiteral("  Ayarları sıfırla"));
        QCOMPARE(p.fabrika_butonu->text(), QStringLiteral("  Fabrika ayarlarına dön"));
        QVERIFY(p.sifirla_butonu->width() >= 200);
        // Leaving and coming back keeps it open.
        p.hide();
        p.show();
        QVERIFY(p.tehlike_icerik->isVisible());
        QTest::mouseClick(p.tehlike_ac, Qt::LeftButton);
        QVERIFY(!p.tehlike_icerik->isVisible());
        QCOMPARE(p.tehlike_ac->text(), QStringLiteral("  Bu bölümü aç"));
    }

    // Blanks around the word are forgiven, but its letters must match exactly, so "sifirla" and
    // "Sifirla" are refused. A wrong word brings a message; a cancelled dialog ends without one,
    // even with the right word typed.
    void onay_kelimesi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("kabul");
        QTest::addColumn<bool>("sonuc");
        QTest::addColumn<QStringList>("mesaj");
        QTest::newRow("exact") << "SIFIRLA" << true << true << QStringList();
        QTest::newRow("with blanks") << " SIFIRLA " << true << true << QStringList();
        QTest::newRow("lower case") << "sifirla" << true << false << QStringList{"Başlık", "Onaylanmadı, işlem yapılmadı."};
        QTest::newRow("first capital") << "Sifirla" << true << false << QStringList{"Başlık", "Onaylanmadı, işlem yapılmadı."};
        QTest::newRow("cancel") << "SIFIRLA" << false << false << QStringList();
    }
    // Calls the confirmation directly, without showing the page, since both resets pass through it
    // and differ just in their texts and word.
    void onay_kelimesi()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, kabul);
        QFETCH(bool, sonuc);
        QFETCH(QStringList, mesaj);
        auto api = giris();
        SettingsPage p(*api);
        DiyalogCevaplayici::girdi_kutusu(yazilan, kabul);
        // Queued just for the rows that expect a message. For the others the answer would be left
        // over and cleanup would fail.
        if (!mesaj.isEmpty())
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QCOMPARE(p._onayli(QStringLiteral("Başlık"), QStringLiteral("İleti."), QStringLiteral("SIFIRLA")), sonuc);
        const QStringList gorulen = DiyalogCevaplayici::gorulen_metinler();
        // The texts seen come in the order the dialogs opened: the input dialog's title and prompt
        // first, then whatever message followed.
        QCOMPARE(gorulen.value(0), QStringLiteral("Başlık"));
        QCOMPARE(gorulen.value(1), QStringLiteral("İleti.\n\nOnaylamak için 'SIFIRLA' yazın:"));
        QCOMPARE(gorulen.mid(2), mesaj);
    }

    // Both resets share one test; the flag chooses the button, the word to type and whether the
    // setup mode survives.
    void sifirlamalar_data()
    {
        QTest::addColumn<bool>("fabrika");
        QTest::newRow("settings reset") << false;
        QTest::newRow("factory reset") << true;
    }
    void sifirlamalar()
    {
        QFETCH(bool, fabrika);
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // Values from three areas of the local settings. The settings reset may keep just the
        // first of them, the setup mode, and the factory reset clears that one too.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, QLatin1String(anahtar::KURULUM_MODU), QStringLiteral("ana"));
        yerel_ayarlar::yaz(ISTEMCI_ALANI, QLatin1String(anahtar::SUNUCU_ADRESI), QStringLiteral("http://10.0.0.9:8000"));
        yerel_ayarlar::yaz(KASIYER_ALANI, QLatin1String(anahtar::DEPO_ID), QStringLiteral("d1"));
        yerel_ayarlar::yaz(OLCEK_ALANI, QLatin1String(anahtar::GUNSONU_SAATI), QStringLiteral("18:00"));
        QStringList baslatilan;
        int baslatma = 0;
        // Stands in for the real restart, counting the calls and keeping the arguments.
        ceviri::yeniden_baslaticiyi_degistir([&](const QString&, const QStringList& a) {
            baslatilan = a;
            ++baslatma;
        });
        p.tehlike_ac->click();
        // A wrong word first: nothing changes.
        DiyalogCevaplayici::girdi_kutusu(fabrika ? QStringLiteral("fabrika") : QStringLiteral("sifirla"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        (fabrika ? p.fabrika_butonu : p.sifirla_butonu)->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().last(), QStringLiteral("Onaylanmadı, işlem yapılmadı."));
        QVERIFY(yerel_ayarlar::var_mi(ISTEMCI_ALANI, QLatin1String(anahtar::SUNUCU_ADRESI)));
        QCOMPARE(baslatma, 0);

        // Forgets the texts of the refused attempt, so that the positions read below count from
        // the second one.
        DiyalogCevaplayici::temizle();
        // The blanks around SIFIRLA show that the confirmation's trimming also holds for the real
        // button.
        DiyalogCevaplayici::girdi_kutusu(fabrika ? QStringLiteral("FABRIKA") : QStringLiteral(" SIFIRLA "));
        // Answers the notice that the program will reopen. A single answer is enough because a
        // right word brings no refusal message.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        const qint64 sira = son_sira();
        (fabrika ? p.fabrika_butonu : p.sifirla_butonu)->click();
        const QStringList gorulen = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(gorulen.value(0), fabrika ? QStringLiteral("Fabrika ayarlarına dön") : QStringLiteral("Ayarları sıfırla"));
        QCOMPARE(gorulen.mid(2), (QStringList{"Tehlikeli alan", fabrika ? "Bilgisayar sıfırlandı. Program şimdi yeniden açılacak."
                                                                        : "Ayarlar sıfırlandı. Program şimdi yeniden açılacak."}));
        // One restart per reset, with the arguments the program was started with and without its
        // own path.
        QCOMPARE(baslatma, 1);
        QCOMPARE(baslatilan, QCoreApplication::arguments().mid(1));
        // The one difference in what remains: the setup mode is kept after the settings reset and
        // gone after the factory reset.
        QCOMPARE(yerel_ayarlar::var_mi(ISTEMCI_ALANI, QLatin1String(anahtar::KURULUM_MODU)), !fabrika);
        QVERIFY(!yerel_ayarlar::var_mi(ISTEMCI_ALANI, QLatin1String(anahtar::SUNUCU_ADRESI)));
        QVERIFY(!yerel_ayarlar::var_mi(KASIYER_ALANI, QLatin1String(anahtar::DEPO_ID)));
        QVERIFY(!yerel_ayarlar::var_mi(OLCEK_ALANI, QLatin1String(anahtar::GUNSONU_SAATI)));
        // Nothing on the server is touched.
        QCOMPARE(istekler_sonra(sira), QStringList());
    }

    // ---- Pictures -----------------------------------------------------------------------

    void goruntuler()
    {
        auto api = giris();
        SettingsPage p(*api);
        // The window is far taller than a screen, so that the picture takes in much more of the
        // page than the scrolled view would.
        goster(p, QSize(1100, 2200));
        p.tehlike_ac->click();
        // The lists and the danger zone start closed and are opened for the picture; the short
        // wait lets the layout settle.
        p.liste_katlanir->ac();
        QTest::qWait(50);
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ayarlar_sayfasi.png")));
    }

    void sagdan_sola_goruntu()
    {
        // Keys must match the source texts to the blank, as in "  Düzenle". "Kapalı#kilit" is the
        // lock's "Kapalı": the part after # belongs to the key and is not shown, as the Turkish
        // page reads plain "Kapalı".
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"},
            {"Ayarlar", "الإعدادات"}, {"  Değişiklikleri kaydet", "  حفظ التغييرات"}, {"Dil", "اللغة"}, {"Program dili:", "لغة البرنامج:"},
            {"Para birimi", "العملة"}, {"Şirket:", "الشركة:"}, {"Ana para birimi:", "العملة الأساسية:"},
            {"Fiş numaralandırma", "ترقيم الإيصالات"}, {"Satış fişi öneki:", "بادئة إيصال البيع:"}, {"Sıradaki numara:", "الرقم التالي:"},
            {"Gün sonu", "نهاية اليوم"}, {"Gün sonu saati:", "وقت نهاية اليوم:"}, {"Ekran kilidi", "قفل الشاشة"},
            {"Otomatik kilit:", "القفل التلقائي:"}, {"Kapalı#kilit", "معطّل"}, {"{d1} dk", "{d1} د"},
            {"Tanımlı listeler", "القوائم المعرفة"}, {"Listeyi göster", "عرض القائمة"},
            {"Liste:", "القائمة:"}, {"Cari tipleri", "أنواع الحسابات"}, {"  Yeni değer", "  قيمة جديدة"}, {"  Düzenle", "  تعديل"},
            {"  Kaldır", "  إزالة"}, {"Görünen ad", "الاسم المعروض"}, {"Teknik değer", "القيمة التقنية"},
            {"Kayıt ve denetim", "السجل والتدقيق"}, {"  İşlem loglarını aç", "  فتح سجل العمليات"}, {"Bağlantı hızı", "سرعة الاتصال"},
            {"  Gecikme raporunu göster", "  عرض تقرير التأخير"}, {"Tanıtım turu", "الجولة التعريفية"},
            {"  Turu yeniden başlat", "  إعادة بدء الجولة"}, {"Yasal mevzuat ve kullanım yönergeleri", "الأنظمة وإرشادات الاستخدام"},
            {"  Kullanım yönergeleri", "  إرشادات الاستخدام"}, {"Dönem devri ve arşiv", "ترحيل الفترة والأرشيف"},
            {"  Dönem devri", "  ترحيل الفترة"}, {"Çalışılan dönem: {d1}", "الفترة الحالية: {d1}"}, {"Tehlikeli alan", "منطقة خطرة"},
            {"  Bu bölümü kapat", "  إغلاق هذا القسم"}, {"  Ayarları sıfırla", "  إعادة ضبط الإعدادات"},
            {"  Fabrika ayarlarına dön", "  العودة إلى إعدادات المصنع"}, {"Gecikme raporu", "تقرير التأخير"}, {"Kapat", "إغلاق"},
            {"Dil bu bilgisayara özeldir; kullanıcı hesabına bağlı değildir. Aynı işletmedeki her bilgisayar farklı dilde çalışabilir. Seçim yapıldığında program birkaç saniye içinde yeniden açılır.",
             "اللغة خاصة بهذا الحاسوب وليست مرتبطة بحساب المستخدم."},
        }));
        // The switch comes after the dictionary is in place and before the page is built, so that
        // the page takes its texts and its direction from it.
        test_destek::dile_gec(QStringLiteral("ar"));
        QCOMPARE(qApp->layoutDirection(), Qt::RightToLeft);
        {
            // The client and page live in a block of their own, so they are gone before the
            // language goes back to Turkish.
            auto api = giris();
            SettingsPage p(*api);
            goster(p, QSize(1100, 2200));
            QCOMPARE(p.kaydet_butonu->text(), QStringLiteral("  حفظ التغييرات"));
            QCOMPARE(p.tehlike_kutusu->title(), QStringLiteral("منطقة خطرة"));
            p.tehlike_ac->click();
            p.liste_katlanir->ac();
            QTest::qWait(50);
            // The save button sits on the left, the title on the right.
            QVERIFY(p.kaydet_butonu->x() < p.durum_etiketi->x());
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ayarlar_sayfasi_sagdan_sola.png")));
            bool kaydedildi = false;
            // Takes the report's picture and closes it. The flag stays false when no report
            // opened, so the check after the click covers both the dialog and the saving.
            DiyalogCevaplayici::ozel([&](QDialog* dlg) {
                if (!dlg->findChild<QPlainTextEdit*>())
                    return false;
                kaydedildi = dlg->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ayarlar_gecikme_raporu_sagdan_sola.png"));
                dlg->reject();
                return true;
            });
            p.gecikme_butonu->click();
            QVERIFY(kaydedildi);
        }
        test_destek::dile_gec(QStringLiteral("tr"));
    }
};

// The whole program runs on a font set whose "monospace" is a proportional face: the
// latency report must find a fixed-pitch face itself (scripts/kurulum.sh installs
// fonts-dejavu-core, whose DejaVu Sans Mono is one).
int main(int argc, char** argv)
{
    // Has to stand before the QApplication is made, because Fontconfig takes its file from the
    // environment when the fonts are first loaded; set later, the normal fonts of the computer
    // would be used.
    qputenv("FONTCONFIG_FILE", test_destek::veri_yolu(QStringLiteral("yazi_tipleri/orantili_monospace.conf")).toLocal8Bit());
    // Prepares the test environment while no application object exists yet. A main written out by
    // hand is needed to fit the font setting in before both.
    test_destek::ortami_hazirla();
    QApplication uygulama(argc, argv);
    uygulama.setAttribute(Qt::AA_Use96Dpi, true);
    AyarlarSayfasiTesti test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ayarlar_sayfasi.moc"
