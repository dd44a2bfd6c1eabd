// The audit log page against the stand-in server: the dates set at build, what a reload
// sends (and never sends), the rows with their labels and colours, a failed reload, the
// page without a company, the undo of a deleted partner with its question, notice and
// reload, a repeated undo refused by the server, and pictures left to right and right to
// left. Entry codes the stand-in server never writes come from a small server of the test.

#include "../sunucu/sunucu_test_ortak.h"
#include "api_client.h"
#include "dil_destek.h"
#include "gercek_dil.h"
#include "olcek.h"
#include "saat.h"
#include "sayfalar/yonetim/audit_log_page.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "model_hucresi.h"
#include "test_destek.h"
#include "yerel_http_sunucusu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <mutex>

using test_destek::DiyalogCevaplayici;
using namespace sunucu_testi;

namespace {

// Goes through QVariant so that a value sent as a number reads as text too: an id of 12 gives
// "12". QJsonValue::toString() alone would give an empty string for it. A missing key also gives
// an empty string.
QString metin(const QJsonObject& o, const char* a)
{
    return o.value(QLatin1String(a)).toVariant().toString();
}

// The texts of row `r` from column 0 up to, but not including, the undo column. That column is the
// last of the eight and holds a button widget, so a row gives seven texts.
QStringList satir(QTableView* t, int r)
{
    QStringList l;
    for (int c = 0; c < AuditLogPage::S_GERI_AL; ++c)
        l << test_destek::hucre(t, r, c)->text();
    return l;
}

// The first row whose summary equals `ozet` exactly, or -1 when there is none. It reads the cells
// on the page, not the server's answer, so it finds only what the last fill put there.
int ozet_satiri(QTableView* t, const QString& ozet)
{
    for (int r = 0; r < t->model()->rowCount(); ++r)
        if (test_destek::hucre(t, r, AuditLogPage::S_OZET)->text() == ozet)
            return r;
    return -1;
}

// The undo button of a row, or null.
QPushButton* dugme(QTableView* t, int r)
{
    // indexWidget() gives null for a cell without a widget, and qobject_cast passes null on, so a
    // row with nothing to undo needs no check of its own.
    return qobject_cast<QPushButton*>(t->indexWidget(t->model()->index(r, AuditLogPage::S_GERI_AL)));
}

// Each comparison counts as 0 or 1, so the sum is the number of rows that offer an undo.
int dugme_sayisi(QTableView* t)
{
    int n = 0;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        n += dugme(t, r) != nullptr;
    return n;
}

} // namespace

// One server process serves the whole run, while the demo data in `d` is taken again before each
// test. Most tests log in with giris(), note the number of the last request, act on the page and
// then look only at the requests after that number. Message boxes are answered from a queue that
// must be filled before the click that opens them.
class IslemLoglariTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s;
    // Replaced by init() before each test and each data row, so ids and the token must be read
    // from here and not carried over from an earlier test.
    Demo d;

    std::unique_ptr<ApiClient> giris(const QString& adres = QString())
    {
        auto api = std::make_unique<ApiClient>(adres.isEmpty() ? s->adres() : adres);
        if (adres.isEmpty())
            api->giris(QStringLiteral("yonetici"), DEMO_PAROLA);
        for (const QJsonValue& v : s->get(QStringLiteral("/tanimlar/sirketler"), d.jeton).dizi())
            if (metin(v.toObject(), "id") == d.sirket)
                api->aktif_sirket = std::optional<QJsonObject>(v.toObject());
        return api;
    }

    // The number of the newest request the server has recorded, or 0 before the first. Take it
    // after giris(), which sends requests of its own, and just before the step under test, so that
    // only that step's requests are counted.
    qint64 son_sira()
    {
        const QJsonArray l = s->istekler();
        return l.isEmpty() ? 0 : l.last().toObject().value(QStringLiteral("sira")).toInteger();
    }

    // The audit log reads sent after `sira`, their query each.
    QList<QJsonObject> log_sorgulari(qint64 sira)
    {
        QList<QJsonObject> l;
        for (const QJsonValue& v : s->istekler(sira)) {
            const QJsonObject g = v.toObject();
            // The path must match exactly, so the undo, a POST to /loglar/<id>/geri-al, is not
            // counted as a read of the log.
            if (g.value("yontem").toString() == u"GET" && g.value("yol").toString() == u"/loglar")
                l << g.value("sorgu").toObject();
        }
        return l;
    }

    // The entries as the server gives them for the demo company, without dates or a limit, read
    // past the page as the reference for its rows. Call it outside the stretch of requests being
    // counted, as it is itself a GET of /loglar.
    QJsonArray sunucudaki_loglar()
    {
        return s->get(test_destek::yol_ve_sorgu(QStringLiteral("/loglar"), {{"tenant_id", d.tenant}, {"company_id", d.sirket}}), d.jeton).dizi();
    }

    // Showing the page is what loads the log for the first time: building it sends nothing. Tests
    // that need rows call this first, and those that count requests must take the number before or
    // after it on purpose.
    void goster(QWidget& w, const QSize& boyut = QSize(1300, 700))
    {
        w.resize(boyut);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    // The form in which the page sends its dates, for example "2030-05-01".
    QString gun(const QDate& t) { return t.toString(QStringLiteral("yyyy-MM-dd")); }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // Once removed as an event filter, the object no longer sees the events of windows opened
        // here, so it cannot act on the sizes that goster() sets. The lookup may find none, hence
        // the check.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        s = std::make_unique<test_destek::SunucuSureci>();
        // A failed check in initTestCase() makes Qt Test skip all the tests, and the server's
        // output is shown as the reason.
        QVERIFY2(s->basladi(), qPrintable(s->cikti()));
    }

    // Runs before each test function and before each row of a data-driven one. Tests rely on this
    // fresh start: two of them delete the same partner, d.cariler.value(1), and each expects the
    // server to accept it with 204.
    void init()
    {
        d = demo(*s);
        QVERIFY(!d.jeton.isEmpty());
        DiyalogCevaplayici::temizle();
        saat::ayarla(std::nullopt);
    }

    void cleanup()
    {
        // An answer still queued means that a message box the test expected never opened. This has
        // to be checked before temizle() empties the queue.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        // The server process outlives the test, so a fault set by one test, such as the 500 for
        // /loglar, would otherwise also hit the loads of the next.
        s->arizalari_temizle();
        saat::ayarla(std::nullopt);
    }

    // The rows show the rule: with exactly one T and a date of three parts, the date is turned
    // round with dots and the time is cut to hours and minutes. Text of another shape comes back
    // unchanged. No time zone is applied: 23:59 with +03:00 stays 23:59, and 14:03 with Z stays
    // 14:03.
    void zaman_data()
    {
        QTest::addColumn<QString>("gelen");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("server form") << "2026-07-26T14:03:12.145Z" << "26.07.2026 14:03";
        QTest::newRow("no seconds") << "2026-01-02T09:05" << "02.01.2026 09:05";
        QTest::newRow("offset kept as written") << "2026-07-26T23:59:00+03:00" << "26.07.2026 23:59";
        QTest::newRow("no T") << "2026-07-26 14:03:12" << "2026-07-26 14:03:12";
        QTest::newRow("two T") << "2026-07-26T14:03T1" << "2026-07-26T14:03T1";
        QTest::newRow("date of two parts") << "2026-07T14:03:12" << "2026-07T14:03:12";
        QTest::newRow("empty") << "" << "";
    }
    void zaman()
    {
        QFETCH(QString, gelen);
        QFETCH(QString, gosterilen);
        QCOMPARE(AuditLogPage::_zaman(gelen), gosterilen);
    }

    void ilk_hali_ve_yukleme()
    {
        // The clock must be fixed before the page is built, because the constructor takes its
        // dates from it. The end is that day and the start 30 days earlier: 15 March 2031 less 30
        // days is 13 February, as February 2031 has 28 days.
        saat::ayarla(QDateTime(QDate(2031, 3, 15), QTime(10, 0)));
        auto api = giris();
        const qint64 sira = son_sira();
        AuditLogPage p(*api);
        // Building the page sends no query, so the one counted further down comes from showing it.
        QCOMPARE(log_sorgulari(sira).size(), 0);
        QCOMPARE(p.baslangic_alani->date(), QDate(2031, 2, 13));
        QCOMPARE(p.bitis_alani->date(), QDate(2031, 3, 15));
        QVERIFY(p.baslangic_alani->calendarPopup());
        // Each choice is compared as label=code, which checks the text, the code sent to the
        // server and the order at once. "Tümü=" has an empty code, and that is what leaves the
        // filter out of the query.
        QStringList islemler, varliklar, basliklar;
        for (int i = 0; i < p.islem_kutusu->count(); ++i)
            islemler << p.islem_kutusu->itemText(i) + QLatin1Char('=') + p.islem_kutusu->itemData(i).toString();
        for (int i = 0; i < p.varlik_kutusu->count(); ++i)
            varliklar << p.varlik_kutusu->itemText(i) + QLatin1Char('=') + p.varlik_kutusu->itemData(i).toString();
        for (int c = 0; c < p.tablo->model()->columnCount(); ++c)
            basliklar << p.tablo->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(islemler, (QStringList{"Tümü=", "Ekleme=ekleme", "Güncelleme=guncelleme", "Silme=silme", "Oturum açma=giris",
                                        "Oturum kapatma=cikis", "Hata=hata"}));
        QCOMPARE(varliklar, (QStringList{"Tümü=", "Alış faturası=alis_faturasi", "Satış faturası=satis_faturasi", "Cari kartı=cari",
                                         "Stok kartı=stok", "Kasa hareketi=kasa_hareketi", "Kullanıcı=kullanici", "Şirket=sirket", "Depo=depo"}));
        QCOMPARE(basliklar, (QStringList{"Tarih / saat", "Kullanıcı", "Terminal", "İşlem", "Kayıt tipi", "Özet", "Ayrıntı", "Geri al"}));
        QCOMPARE(p.arama_alani->placeholderText(), QStringLiteral("Özet / kullanıcı içinde ara..."));
        QCOMPARE(p.getir_butonu->text(), QStringLiteral("  Getir"));
        saat::ayarla(std::nullopt);

        // The dates are sent as set; the clock moving on does not move them.
        p.baslangic_alani->setDate(QDate(2020, 1, 1));
        p.bitis_alani->setDate(QDate(2040, 1, 1));
        goster(p);
        const QList<QJsonObject> q = log_sorgulari(sira);
        QCOMPARE(q.size(), 1);
        // "Tümü" and a blank search send none of their filters; never a user. The limit is
        // one more than the page lists, so that it can tell a cut list.
        QCOMPARE(q.first(), (QJsonObject{{"tenant_id", d.tenant}, {"company_id", d.sirket}, {"baslangic", "2020-01-01"}, {"bitis", "2040-01-01"},
                                          {"limit", "1001"}}));
        QVERIFY(p.kesinti_etiketi->isHidden());

        // The page was given dates from 2020 to 2040, wide enough to take in the entries of this
        // run, so its rows can be compared one by one, in the same order, with a read that has no
        // dates.
        const QJsonArray kayitlar = sunucudaki_loglar();
        QVERIFY(kayitlar.size() > 0);
        QCOMPARE(p.tablo->model()->rowCount(), kayitlar.size());
        QCOMPARE(p.sayac_etiketi->text(), QStringLiteral("%1 kayıt listelendi.").arg(kayitlar.size()));
        for (int r = 0; r < kayitlar.size(); ++r) {
            const QJsonObject k = kayitlar.at(r).toObject();
            QCOMPARE(test_destek::hucre(p.tablo, r, AuditLogPage::S_OZET)->text(), metin(k, "ozet"));
            QCOMPARE(test_destek::hucre(p.tablo, r, AuditLogPage::S_ZAMAN)->text(), AuditLogPage::_zaman(metin(k, "olusturma_tarihi")));
            // The tooltip carries the whole summary, which stays readable when the column is too
            // narrow for it.
            QCOMPARE(test_destek::hucre(p.tablo, r, AuditLogPage::S_OZET)->toolTip(), metin(k, "ozet"));
        }
        // The login of this test, made by this program.
        int giris_satiri = -1;
        // Both fields are needed: only a login whose terminal is "ana" can show the label "Ana
        // program" that is checked below. The search stops at the first such row.
        for (int r = 0; r < kayitlar.size() && giris_satiri < 0; ++r)
            if (metin(kayitlar.at(r).toObject(), "islem") == u"giris" && metin(kayitlar.at(r).toObject(), "terminal") == u"ana")
                giris_satiri = r;
        QVERIFY(giris_satiri >= 0);
        QCOMPARE(test_destek::hucre(p.tablo, giris_satiri, AuditLogPage::S_ISLEM)->text(), QStringLiteral("Oturum açma"));
        QCOMPARE(test_destek::hucre(p.tablo, giris_satiri, AuditLogPage::S_ISLEM)->foreground().color(), QColor(QStringLiteral("#185fa5")));
        QVERIFY(test_destek::hucre(p.tablo, giris_satiri, AuditLogPage::S_ISLEM)->font().bold());
        QCOMPARE(test_destek::hucre(p.tablo, giris_satiri, AuditLogPage::S_TERMINAL)->text(), QStringLiteral("Ana program"));
        QCOMPARE(test_destek::hucre(p.tablo, giris_satiri, AuditLogPage::S_KULLANICI)->text(), QStringLiteral("yonetici"));
        QCOMPARE(test_destek::hucre(p.tablo, giris_satiri, AuditLogPage::S_DETAY)->foreground().color(), QColor(QStringLiteral("#888780")));
        // Nothing has been deleted in this test, so no entry may offer an undo.
        QCOMPARE(dugme_sayisi(p.tablo), 0);
    }

    void suzgecler()
    {
        auto api = giris();
        AuditLogPage p(*api);
        goster(p);
        // Taken after the page is shown, so the load made by showing it is not among the queries
        // counted here.
        const qint64 sira = son_sira();
        p.islem_kutusu->setCurrentIndex(p.islem_kutusu->findData(QStringLiteral("silme")));
        p.varlik_kutusu->setCurrentIndex(p.varlik_kutusu->findData(QStringLiteral("cari")));
        p.baslangic_alani->setDate(QDate(2030, 5, 1));
        // A choice or a date alone loads nothing.
        QCOMPARE(log_sorgulari(sira).size(), 0);
        // The spaces around the word must not reach the server: the query expected below holds
        // just "domates".
        p.arama_alani->setText(QStringLiteral("  domates  "));
        QTest::keyClick(p.arama_alani, Qt::Key_Return);
        QTest::mouseClick(p.getir_butonu, Qt::LeftButton);
        const QList<QJsonObject> q = log_sorgulari(sira);
        // Return in the search field and a click on the button load once each, with equal queries.
        QCOMPARE(q.size(), 2);
        const QJsonObject beklenen{{"tenant_id", d.tenant}, {"company_id", d.sirket}, {"baslangic", "2030-05-01"},
                                   {"bitis", gun(p.bitis_alani->date())}, {"islem", "silme"}, {"varlik", "cari"}, {"arama", "domates"},
                                   {"limit", "1001"}};
        QCOMPARE(q.at(0), beklenen);
        QCOMPARE(q.at(1), beklenen);
        // A start after the end goes as it is; the server's answer is listed.
        QCOMPARE(p.sayac_etiketi->text(), QStringLiteral("0 kayıt listelendi."));

        // Index 0 is "Tümü" in both boxes. With a search of spaces only, none of the three filters
        // may appear in the query, not even as an empty value.
        p.islem_kutusu->setCurrentIndex(0);
        p.varlik_kutusu->setCurrentIndex(0);
        p.arama_alani->setText(QStringLiteral("   "));
        const qint64 sira2 = son_sira();
        p.yenile();
        const QJsonObject q2 = log_sorgulari(sira2).value(0);
        QVERIFY(!q2.contains("islem"));
        QVERIFY(!q2.contains("varlik"));
        QVERIFY(!q2.contains("arama"));
    }

    void sirketsiz()
    {
        auto api = giris();
        AuditLogPage p(*api);
        goster(p);
        QVERIFY(p.tablo->model()->rowCount() > 0);
        // The company goes away while rows are on show. The reload must then empty the table and
        // say why, as rows left standing would belong to a company that is no longer active.
        api->aktif_sirket = std::nullopt;
        const qint64 sira = son_sira();
        p.getir_butonu->click();
        QCOMPARE(p.tablo->model()->rowCount(), 0);
        QCOMPARE(p.sayac_etiketi->text(), QStringLiteral("Aktif şirket yok."));
        // Showing the page again normally loads the log. The count below covers this and the click
        // above, and neither may send a query without a company.
        p.hide();
        p.show();
        QCOMPARE(log_sorgulari(sira).size(), 0);
    }

    void yukleme_hatasi()
    {
        auto api = giris();
        AuditLogPage p(*api);
        goster(p);
        const int once = p.tablo->model()->rowCount();
        QVERIFY(once > 0);
        // Set only after the first load has succeeded, so there are rows that the failed reload
        // could lose. The detail text has to come back in the message box under the page's own
        // first line.
        QVERIFY(!s->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/loglar"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Veritabanı meşgul."}}).isEmpty());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.getir_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", "Loglar alınamadı:\nVeritabanı meşgul."}));
        // A failed reload leaves the earlier rows in place and does not empty the table.
        QCOMPARE(p.tablo->model()->rowCount(), once);
    }

    // A deleted partner recreated from its entry, then the undo asked for again.
    void geri_al()
    {
        const QString cari = d.cariler.value(1);
        // Read before the deletion, since the name must come back unchanged and the card code must
        // differ.
        const QJsonObject once = s->get(QStringLiteral("/tanimlar/cariler/") + cari, d.jeton).nesne();
        // Deleted directly at the server before the page exists, so its first load already lists
        // the deletion with its undo button.
        QCOMPARE(s->sil(QStringLiteral("/tanimlar/cariler/") + cari, d.jeton).durum, 204);
        auto api = giris();
        AuditLogPage p(*api);
        goster(p);
        QCOMPARE(dugme_sayisi(p.tablo), 1);
        int r = -1;
        for (int i = 0; i < p.tablo->model()->rowCount() && r < 0; ++i)
            if (dugme(p.tablo, i))
                r = i;
        QVERIFY(r >= 0);
        const QString ozet = test_destek::hucre(p.tablo, r, AuditLogPage::S_OZET)->text();
        QVERIFY2(ozet.contains(metin(once, "unvan")), qPrintable(ozet));
        QCOMPARE(test_destek::hucre(p.tablo, r, AuditLogPage::S_ISLEM)->text(), QStringLiteral("Silme"));
        QCOMPARE(test_destek::hucre(p.tablo, r, AuditLogPage::S_ISLEM)->foreground().color(), QColor(QStringLiteral("#b3261e")));
        QCOMPARE(test_destek::hucre(p.tablo, r, AuditLogPage::S_VARLIK)->text(), QStringLiteral("Cari kartı"));
        auto* geri_al_dugmesi = dugme(p.tablo, r);
        QCOMPARE(geri_al_dugmesi->text(), QStringLiteral("  Geri al"));
        QCOMPARE(geri_al_dugmesi->toolTip(), QStringLiteral("Silinen kaydı, silinme anındaki hâliyle yeniden oluşturur. Yeni bir seri numarası alır; "
                                                  "fiş ve parti numarası korunur."));
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/islem_loglari.png")));
        // The entry as the server sent it, kept for its id in the expected path and for the second
        // undo at the end. The page showed just one button, so the loop has one entry to find.
        QJsonObject kayit;
        for (const QJsonValue& v : sunucudaki_loglar())
            if (v.toObject().value("geri_alinabilir").toBool())
                kayit = v.toObject();

        // No: nothing is sent.
        const qint64 sira = son_sira();
        // Each test queues its answers in the order the boxes open. Here only the question opens,
        // because No ends the undo.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        QTest::mouseClick(geri_al_dugmesi, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Silmeyi geri al", "Bu kayıt yeniden oluşturulacak:\n\n" + ozet + "\n\nYeni bir kart kodu alacak. Devam edilsin mi?"}));
        QCOMPARE(s->istekler(sira).size(), 0);

        // Yes: recreated, the notice, the log again with the same filters.
        p.arama_alani->setText(QStringLiteral(" "));
        // Also forgets the texts seen so far. The next undo therefore fills places 0 and 1 with
        // the title and text of the question, and 2 and 3 with those of the notice, which is why
        // mid(2) is compared.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The button pointer must not be used after this click: the reload that follows leaves no
        // undo button in the table.
        QTest::mouseClick(geri_al_dugmesi, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().mid(2),
                 (QStringList{"Geri alındı", "Kayıt yeniden oluşturuldu. İlgili listeyi açtığınızda görünecek."}));
        QStringList yollar;
        // `sira` dates from before the No, which sent nothing, so this list holds just the undo
        // and the reload, in that order. A reload sent before the undo would still show the entry
        // as undoable.
        for (const QJsonValue& v : s->istekler(sira))
            yollar << v.toObject().value("yontem").toString() + QLatin1Char(' ') + v.toObject().value("yol").toString();
        QCOMPARE(yollar, (QStringList{"POST /loglar/" + metin(kayit, "id") + "/geri-al", "GET /loglar"}));
        // Asked for under its old id: the partner returns as the same record, with the same name
        // but a new card code.
        const test_destek::HttpYaniti sonra = s->get(QStringLiteral("/tanimlar/cariler/") + cari, d.jeton);
        QCOMPARE(sonra.durum, 200);
        QCOMPARE(metin(sonra.nesne(), "unvan"), metin(once, "unvan"));
        QVERIFY2(metin(sonra.nesne(), "kod") != metin(once, "kod"), qPrintable(metin(sonra.nesne(), "kod")));
        // The entry can no longer be undone: no button is left anywhere.
        QCOMPARE(dugme_sayisi(p.tablo), 0);
        // The undo writes an entry of its own, whose summary is the old one behind a fixed
        // beginning. Finding it shows that the table was really filled again.
        QVERIFY(ozet_satiri(p.tablo, QStringLiteral("Silme geri alındı: ") + ozet) >= 0);

        // The same entry once more (a second window still showing it): the server refuses.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        const int satir_sayisi = p.tablo->model()->rowCount();
        const qint64 sira2 = son_sira();
        // Called directly with the saved copy, as the page no longer has a button for it. The copy
        // still says geri_alinabilir, so the page asks its question and sends the request, and the
        // refusal comes from the server.
        p._geri_al(kayit);
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(g.value(2), QStringLiteral("Geri alınamadı"));
        // Only the beginning is compared; what the server writes after the bracket is left open.
        QVERIFY2(g.value(3).startsWith(QStringLiteral("Geri alınamadı:\nBu silme zaten geri alındı (")), qPrintable(g.value(3)));
        // The one request is the refused undo itself.
        QCOMPARE(s->istekler(sira2).size(), 1);   // no reload
        QCOMPARE(p.tablo->model()->rowCount(), satir_sayisi);
    }

    // Entries the stand-in server never writes: unknown codes, no terminal, no user name.
    // An undo needs the right that deleting the record needed: a user who may read the
    // audit log but not write partner cards is offered no "Geri al" for a deleted partner.
    // The undo question names only the numbers the record's kind has: a note, a cash
    // movement or a box none; a card its code; a sale its serial and document number; a
    // purchase also its lot number. As a Romanian and a Bulgarian user reads it.
    void geri_alma_sorusu_kayit_turune_gore_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("varlik");
        QTest::addColumn<QString>("soru");
        // The part common to all questions of a language, with the summary "Özet" in the middle,
        // so that each row adds only the ending that depends on the kind of record. A note goes
        // straight to "Continuați?", while a purchase first gets the sentence on its serial,
        // document and lot numbers.
        const QString ro = QStringLiteral("Această înregistrare va fi recreată:\n\nÖzet\n\n");
        const QString bg = QStringLiteral("Този запис ще бъде създаден отново:\n\nÖzet\n\n");
        QTest::newRow("ro, note") << "ro" << "not" << ro + "Continuați?";
        QTest::newRow("ro, cash movement") << "ro" << "kasa_hareketi" << ro + "Continuați?";
        QTest::newRow("ro, purchase") << "ro" << "alis_faturasi"
                                      << ro + "Va primi un nou număr de serie; numărul documentului și al lotului rămân aceleași. Continuați?";
        QTest::newRow("bg, note") << "bg" << "not" << bg + "Да продължим ли?";
        QTest::newRow("bg, sale") << "bg" << "satis_faturasi" << bg + "Ще получи нов сериен номер; номерът на документа остава същият. Да продължим ли?";
        QTest::newRow("bg, stock card") << "bg" << "stok" << bg + "Ще получи нов код на картона. Да продължим ли?";
    }
    void geri_alma_sorusu_kayit_turune_gore()
    {
        QFETCH(QString, dil);
        QFETCH(QString, varlik);
        QFETCH(QString, soru);
        // Made before the page and kept to the end of the function, so the question is put
        // together in this language.
        test_destek::GercekDil g(dil);
        auto api = giris();
        AuditLogPage p(*api);
        const qint64 sira = son_sira();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        // The entry is made up and its id need not exist, because the answer No keeps anything
        // from being sent. The page is never shown either, so no load can disturb the count of 0.
        p._geri_al(QJsonObject{{"id", "1"}, {"islem", "silme"}, {"varlik", varlik}, {"ozet", "Özet"}, {"geri_alinabilir", true}});
        // Place 0 is the title of the box and place 1 its text.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(1), soru);
        QCOMPARE(s->istekler(sira).size(), 0);
    }

    void geri_alma_silme_hakki_ister()
    {
        QCOMPARE(s->sil(QStringLiteral("/tanimlar/cariler/") + d.cariler.value(1), d.jeton).durum, 204);
        // User name, rights and the number of undo buttons expected. Both users may read the log,
        // but only the second also has "tanimlar", the right that deleting a partner needs, so the
        // same entry gives 0 buttons for one and 1 for the other.
        for (const auto& [ad, yetkiler, dugme] :
             {std::tuple{QStringLiteral("denetci"), QJsonArray{"kayitlar"}, 0}, std::tuple{QStringLiteral("tanimci"), QJsonArray{"kayitlar", "tanimlar"}, 1}}) {
            QVERIFY(!kullanici_ekle(*s, d, ad, yetkiler).isEmpty());
            auto api = giris();
            // The second login replaces that of "yonetici" on the same client. The company set by
            // giris() stays active, as the rows checked below need one.
            api->giris(ad, QStringLiteral("1357"));
            AuditLogPage p(*api);
            goster(p);
            QVERIFY(p.tablo->model()->rowCount() > 0);
            QCOMPARE(dugme_sayisi(p.tablo), dugme);
        }
    }

    void bilinmeyen_kodlar()
    {
        // Unknown codes for the action and the record kind are shown as they came, but an unknown
        // terminal such as "web" becomes a dash, just like a missing one. An empty and a missing
        // user name both give "-". The second entry has no geri_alinabilir at all and must get no
        // button.
        QJsonArray yanit{
            QJsonObject{{"id", "1"}, {"olusturma_tarihi", "2026-07-26T14:03:12.145Z"}, {"islem", "arsivleme"}, {"varlik", "sozlesme"},
                        {"ozet", "Sözleşme arşivlendi"}, {"terminal", "web"}, {"kullanici_adi", ""}, {"geri_alinabilir", true}},
            QJsonObject{{"id", "2"}, {"olusturma_tarihi", "26.07.2026"}, {"islem", "hata"}, {"varlik", "depo"}, {"ozet", "Bir hata"},
                        {"detay", "Ayrıntısı"}},
        };
        // The handler answers on a thread of the server while the test changes `yanit`, so both
        // take this lock. The two are declared before the server because the handler holds
        // references to them, and they must outlive it.
        std::mutex kilit;
        test_destek::YerelHttpSunucusu yerel([&](httplib::Server& sv) {
            sv.Get("/loglar", [&](const httplib::Request&, httplib::Response& y) {
                std::lock_guard<std::mutex> k(kilit);
                y.set_content(QJsonDocument(yanit).toJson().toStdString(), "application/json");
            });
        });
        auto api = giris(yerel.adres());
        AuditLogPage p(*api);
        goster(p);
        QCOMPARE(p.tablo->model()->rowCount(), 2);
        QCOMPARE(satir(p.tablo, 0), (QStringList{"26.07.2026 14:03", "-", "—", "arsivleme", "sozlesme", "Sözleşme arşivlendi", ""}));
        // An unknown action gets the neutral grey, whereas "hata" below shares the red of a
        // deletion.
        QCOMPARE(test_destek::hucre(p.tablo, 0, AuditLogPage::S_ISLEM)->foreground().color(), QColor(QStringLiteral("#5f5e5a")));
        QCOMPARE(satir(p.tablo, 1), (QStringList{"26.07.2026", "-", "—", "Hata", "Depo", "Bir hata", "Ayrıntısı"}));
        QCOMPARE(test_destek::hucre(p.tablo, 1, AuditLogPage::S_ISLEM)->foreground().color(), QColor(QStringLiteral("#b3261e")));
        QCOMPARE(dugme_sayisi(p.tablo), 1);
        QVERIFY(dugme(p.tablo, 0));

        // The next fill gives row 0 an entry that cannot be undone: its button goes.
        QJsonObject ilk = yanit.at(0).toObject();
        // Only the flag changes; the id and the number of rows stay the same. A fill that reused
        // row 0 without clearing its cell widget would leave the old button standing on an entry
        // that cannot be undone.
        ilk.insert("geri_alinabilir", false);
        {
            std::lock_guard<std::mutex> k(kilit);
            yanit.replace(0, ilk);
        }
        p.getir_butonu->click();
        QCOMPARE(dugme_sayisi(p.tablo), 0);
        QVERIFY(!dugme(p.tablo, 0));
    }

    // A filter matching more entries than one reload lists: the page lists the newest and
    // says that the list was cut and how to see the rest. A server that keeps to the limit
    // and one that sends everything are told alike; a list that fits has no note.
    void kesilen_liste_data()
    {
        // The page asks for 1001 entries and lists at most 1000, so the extra one is the sign of a
        // cut. With 1000 on the server all are listed and there is no note; with 1001 the last is
        // dropped and the note appears. In the last row 4000 arrive despite the limit, and the
        // page has to cut them itself.
        QTest::addColumn<int>("sunucudaki");
        QTest::addColumn<bool>("sinira_uyar");
        QTest::addColumn<int>("listelenen");
        QTest::addColumn<bool>("kesildi");
        QTest::newRow("a few") << 5 << true << 5 << false;
        QTest::newRow("exactly the limit") << 1000 << true << 1000 << false;
        QTest::newRow("one more than the limit") << 1001 << true << 1000 << true;
        QTest::newRow("far more") << 4000 << true << 1000 << true;
        QTest::newRow("far more, limit ignored") << 4000 << false << 1000 << true;
    }
    void kesilen_liste()
    {
        QFETCH(int, sunucudaki);
        QFETCH(bool, sinira_uyar);
        QFETCH(int, listelenen);
        QFETCH(bool, kesildi);
        std::mutex kilit;
        // A copy, since the handler reads it under the lock and the test lowers it later, while
        // `sunucudaki` keeps the first number for the expected texts.
        int kayit_sayisi = sunucudaki;
        test_destek::YerelHttpSunucusu yerel([&](httplib::Server& sv) {
            sv.Get("/loglar", [&](const httplib::Request& istek, httplib::Response& y) {
                std::lock_guard<std::mutex> k(kilit);
                int n = kayit_sayisi;
                // With 4000 entries and a limit of 1001, n becomes 1001. When sinira_uyar is false
                // the limit is ignored and all 4000 are sent.
                if (sinira_uyar && istek.has_param("limit"))
                    n = std::min(n, std::stoi(istek.get_param_value("limit")));
                QJsonArray a;
                // Newest first, as the server sends them.
                for (int i = 0; i < n; ++i)
                    a.append(QJsonObject{{"id", QString::number(kayit_sayisi - i)}, {"olusturma_tarihi", "2026-07-26T14:03:12.145Z"},
                                         {"islem", "ekleme"}, {"varlik", "cari"}, {"ozet", QStringLiteral("Kayıt %1").arg(kayit_sayisi - i)}});
                y.set_content(QJsonDocument(a).toJson(QJsonDocument::Compact).toStdString(), "application/json");
            });
        });
        auto api = giris(yerel.adres());
        AuditLogPage p(*api);
        goster(p);
        QCOMPARE(p.tablo->model()->rowCount(), listelenen);
        QCOMPARE(test_destek::hucre(p.tablo, 0, AuditLogPage::S_OZET)->text(), QStringLiteral("Kayıt %1").arg(sunucudaki));
        // Shows that the cut drops the oldest: of 4000 entries the first row is "Kayıt 4000" and
        // row 999 is "Kayıt 3001", which is 4000 - 1000 + 1.
        QCOMPARE(test_destek::hucre(p.tablo, listelenen - 1, AuditLogPage::S_OZET)->text(), QStringLiteral("Kayıt %1").arg(sunucudaki - listelenen + 1));
        QCOMPARE(p.sayac_etiketi->text(), QStringLiteral("%1 kayıt listelendi.").arg(listelenen));
        QCOMPARE(p.kesinti_etiketi->isVisible(), kesildi);
        if (kesildi) {
            const QString not_metni = p.kesinti_etiketi->text();
            QVERIFY2(not_metni.contains(QStringLiteral("Liste kesildi")), qPrintable(not_metni));
            QVERIFY2(not_metni.contains(QStringLiteral("tarih aralığını daraltın")), qPrintable(not_metni));
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/islem_loglari_kesildi.png")));
        }

        // A narrower filter that fits takes the note away again.
        {
            std::lock_guard<std::mutex> k(kilit);
            // Changed under the lock, as the handler reads it on another thread. Three entries
            // fit, so the next load has to hide a note that may still be showing.
            kayit_sayisi = 3;
        }
        p.getir_butonu->click();
        QCOMPARE(p.tablo->model()->rowCount(), 3);
        QVERIFY(!p.kesinti_etiketi->isVisible());
    }

    void sagdan_sola_goruntu()
    {
        // Gives the picture a row with an undo button, so the button's place can be seen with the
        // columns running from right to left.
        QCOMPARE(s->sil(QStringLiteral("/tanimlar/cariler/") + d.cariler.value(2), d.jeton).durum, 204);
        // The keys are the Turkish texts exactly as the page uses them, leading spaces included:
        // "Geri al" is the column heading and "  Geri al" the button, so both are needed. {d1}
        // stands where the count goes.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"}, {"İşlem logları", "سجل العمليات"}, {"Başlangıç:", "البداية:"}, {"Bitiş:", "النهاية:"},
            {"İşlem:", "العملية:"}, {"Kayıt tipi:", "نوع السجل:"}, {"Tümü", "الكل"}, {"  Getir", "  جلب"},
            {"Tarih / saat", "التاريخ / الوقت"}, {"Kullanıcı", "المستخدم"}, {"Terminal", "الطرفية"}, {"İşlem", "العملية"},
            {"Kayıt tipi", "نوع السجل"}, {"Özet#kayit", "الملخص"}, {"Ayrıntı", "التفاصيل"}, {"Geri al", "تراجع"}, {"  Geri al", "  تراجع"},
            {"Ekleme", "إضافة"}, {"Silme", "حذف"}, {"Oturum açma", "تسجيل الدخول"}, {"Cari kartı", "بطاقة الحساب"},
            {"Ana program", "البرنامج الرئيسي"}, {"{d1} kayıt listelendi.", "تم سرد {d1} سجل."},
            {"Özet / kullanıcı içinde ara...", "ابحث في الملخص / المستخدم..."}}));
        test_destek::dile_gec(QStringLiteral("ar"));
        {
            // The page is built after the language change so that its texts come out in Arabic,
            // and the block ends its life before the language is changed back.
            auto api = giris();
            AuditLogPage p(*api);
            goster(p);
            QCOMPARE(p.getir_butonu->text(), QStringLiteral("  جلب"));
            QVERIFY(p.sayac_etiketi->text().startsWith(QStringLiteral("تم سرد")));
            QCOMPARE(dugme_sayisi(p.tablo), 1);
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/islem_loglari_sagdan_sola.png")));
        }
        // The language belongs to the whole program and not to the page, so it is set back for
        // whatever runs next.
        test_destek::dile_gec(QStringLiteral("tr"));
    }
};

// The moc file is included after this line because a class with Q_OBJECT that is declared in a
// .cpp file needs its generated code in the same file.
TARVELO_TEST_MAIN(IslemLoglariTesti)
#include "tst_islem_loglari.moc"
