// Error texts of failures against real replies (the stand-in server, and a proxy page from a
// small server of the test), and the error-report window: its list, copy, clear and send
// through the stand-in server, with the reported marks of exactly the records that went.

#include "api_client.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "duz_metin.h"
#include "hata.h"
#include "hata_bildirim.h"
#include "hata_kaydi.h"
#include "saat.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_http_sunucusu.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using test_destek::DiyalogCevaplayici;
using test_destek::SunucuSureci;

namespace {

// A loopback server of the test for replies the stand-in server never gives: a proxy's
// HTML page, a success without JSON, a reply without `alinan`.
using YerelSunucu = test_destek::YerelHttpSunucusu;

// It begins with '<', which is what makes metinler() serve it as text/html. The row that uses it
// expects the whole page back as the error text, since a body that is not JSON has no `detail` to
// pick out.
const QString VEKIL_SAYFASI = QStringLiteral("<html><body><h1>502 Bad Gateway</h1></body></html>");

// Builds the expected text in three blocks parted by blank lines: the heading, "type: message",
// and the pointer to the terminal. The two-argument form of arg() fills both places in one pass,
// so a message that itself holds "%1" is not filled a second time.
QString beklenmeyen(const QString& tur, const QString& mesaj)
{
    return QStringLiteral("Beklenmeyen bir hata oluştu:\n\n%1: %2\n\nAyrıntı terminale yazıldı.").arg(tur, mesaj);
}

// The text of whatever the call raised.
std::exception_ptr yakala(const std::function<void()>& cagri)
{
    // Catching everything keeps the original type inside the exception_ptr, so hata_metni() can
    // still tell a transport failure from a status failure when the pointer is read later.
    try {
        cagri();
    } catch (...) {
        return std::current_exception();
    }
    // A null pointer means the call went through without raising. Callers that expect a failure
    // check the pointer before they use it.
    return nullptr;
}

// Reads the rows from top to bottom, so a comparison with a QStringList checks the order as well
// as the texts.
QStringList liste_metinleri(QListWidget* l)
{
    QStringList m;
    for (int i = 0; i < l->count(); ++i)
        m << l->item(i)->text();
    return m;
}

} // namespace

// One server process is started in initTestCase() and shared by the test functions; init() and
// cleanup() bring the error log, the clock, the fault rules and the dialog answers back to a known
// state around each of them. A test that opens a modal box queues its answer first, because the
// call that opens the box does not return until the box is closed.
class HataBildirimTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> sunucu;
    QString jeton;

private Q_SLOTS:
    // The order matters: the server has to be running before it can be reset, and a failed
    // QVERIFY2 leaves the function before the reset is tried. The "1234" given here is the
    // password metinler() logs in with.
    void initTestCase()
    {
        tema::uygula(*qApp);
        sunucu = std::make_unique<SunucuSureci>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->son_hata()));
        QVERIFY(sunucu->sifirla(true, "1234", "5678"));
    }
    // QtTest runs this before each test function and also before each data row. The fixed time,
    // 2026-03-14 09:26:53, lets tests compare written timestamps literally. Clearing the faults
    // keeps a forced reply from reaching the next test, and clearing the requests lets a test
    // count its own from zero.
    void init()
    {
        hata_kaydi::temizle();
        saat::ayarla(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
        QVERIFY(sunucu->arizalari_temizle());
        QVERIFY(sunucu->istekleri_temizle());
    }
    // QtTest runs this after a failed test too, so an answer that was queued but not used does not
    // reach a box of the next test, and the fixed time does not outlive the test that relied on
    // it.
    void cleanup()
    {
        DiyalogCevaplayici::temizle();
        saat::ayarla(std::nullopt);
    }

    // ---- Error texts ------------------------------------------------------------------

    void metinler_data()
    {
        QTest::addColumn<QJsonObject>("kural");    // a fault rule on GET /saglik, or none
        QTest::addColumn<int>("cagri");            // which call (below)
        QTest::addColumn<int>("vekil_durum");      // calls 4: the proxy's reply
        QTest::addColumn<QByteArray>("vekil_govde");
        QTest::addColumn<QString>("beklenen");
        const QJsonObject yok;
        // Builds a rule that makes the server answer with the given status and `detail`. The path
        // and method are left out here because metinler() adds them for each row that has a rule.
        auto durum = [](int kod, const QJsonValue& detay) {
            return QJsonObject{{"tur", "durum"}, {"durum", kod}, {"detail", detay}};
        };
        // Real replies of the server: a validation reply with two fields (`loc` ["body",
        // field]), a business rule, an unknown path.
        QTest::newRow("iki alan") << yok << 1 << 0 << QByteArray()
                                  << "Eksik veya hatalı alanlar:\n"
                                     "• kullanici_adi: Kullanıcı adı 3 ile 40 karakter arasında olmalı; harf, rakam, "
                                     "nokta, tire ve alt çizgi kullanılabilir.\n"
                                     "• sifre: Parola 4 rakam olmalı.";
        // Call 2 asks for the name "yonetici", the account it has just logged in with, so the
        // server refuses it as taken.
        QTest::newRow("is kurali") << yok << 2 << 0 << QByteArray() << "Bu kullanıcı adı zaten kullanılıyor.";
        QTest::newRow("bilinmeyen yol") << yok << 3 << 0 << QByteArray() << "Yol bulunamadı.";
        // Forced replies of the server.
        QTest::newRow("loc yok, bos, nesne degil")
            << durum(422, QJsonArray{QJsonObject{{"msg", "Tarih geçersiz."}},
                                     QJsonObject{{"loc", QJsonArray()}, {"msg", "Boş yer."}},
                                     QJsonObject{{"loc", QJsonArray{"body", "satirlar", 2, "miktar"}}},
                                     "düz metin"})
            << 0 << 0 << QByteArray()
            << "Eksik veya hatalı alanlar:\n• alan: Tarih geçersiz.\n• alan: Boş yer.\n• miktar: \n• alan: düz metin";
        // The label of a line is the last entry of `loc`, even when that is a number: ["body", 3]
        // gives "3", not "body" and not the fallback "alan".
        QTest::newRow("sira numarasi son") << durum(422, QJsonArray{QJsonObject{{"loc", QJsonArray{"body", 3}}, {"msg", "x"}}})
                                           << 0 << 0 << QByteArray() << "Eksik veya hatalı alanlar:\n• 3: x";
        // An empty `detail` counts as no text, so the message falls back to the one with the
        // status code, here 409.
        QTest::newRow("bos detail") << durum(409, "") << 0 << 0 << QByteArray() << "Sunucu hata döndürdü (kod 409).";
        // The blanks at both ends and the line break must survive: a `detail` that is a string is
        // shown without trimming.
        QTest::newRow("metin aynen") << durum(409, "  Kasa pasif;\nhareket girilemez.  ") << 0 << 0 << QByteArray()
                                     << "  Kasa pasif;\nhareket girilemez.  ";
        // Replies of a proxy or another server in front of ours.
        QTest::newRow("json olmayan govde") << yok << 4 << 502 << VEKIL_SAYFASI.toUtf8() << VEKIL_SAYFASI;
        // With neither a page nor a `detail` to show, the status code is the one thing left to
        // report.
        QTest::newRow("bos govde") << yok << 4 << 503 << QByteArray() << "Sunucu hata döndürdü (kod 503).";
        QTest::newRow("detail yok") << yok << 4 << 500 << QByteArray(R"({"hata": "x"})") << "Sunucu hata döndürdü (kod 500).";
        // A null `detail` is treated like a missing one, as in the row above, and must not appear
        // as the word "null".
        QTest::newRow("null detail") << yok << 4 << 500 << QByteArray(R"({"detail": null})") << "Sunucu hata döndürdü (kod 500).";
        // A `detail` that is neither a string nor a list is still shown, as its JSON text: the
        // number 17 becomes "17".
        QTest::newRow("sayi detail") << yok << 4 << 400 << QByteArray(R"({"detail": 17})") << "17";
        // The body is valid JSON but not an object, so there is no `detail` to look up and the
        // array itself is shown.
        QTest::newRow("json dizi govde") << yok << 4 << 400 << QByteArray(R"(["a"])") << "[\"a\"]";
    }
    void metinler()
    {
        QFETCH(QJsonObject, kural);
        QFETCH(int, cagri);
        QFETCH(int, vekil_durum);
        QFETCH(QByteArray, vekil_govde);
        QFETCH(QString, beklenen);
        YerelSunucu vekil;
        // The handler reads the row's values by reference. They are declared before `vekil`, so
        // they are destroyed after it and stay valid for as long as it can answer.
        vekil.s.Get("/saglik", [&](const httplib::Request&, httplib::Response& y) {
            y.status = vekil_durum;
            // With an empty body no content is set at all, so the 503 row tests a reply that
            // really carries nothing. Otherwise the first character picks the content type.
            if (!vekil_govde.isEmpty())
                y.set_content(vekil_govde.toStdString(), vekil_govde.startsWith('<') ? "text/html" : "application/json");
        });
        if (!kural.isEmpty()) {
            // The rule is limited to GET /saglik, the request of call 0, so a row with a forced
            // reply cannot disturb another path.
            kural.insert("yol", "/saglik");
            kural.insert("yontem", "GET");
            QVERIFY(!sunucu->ariza_ekle(kural).isEmpty());
        }
        ApiClient api(cagri == 4 ? vekil.adres() : sunucu->adres());
        // The login stands outside yakala() on purpose: if it failed, its exception would end the
        // test instead of being taken for the failure the row is about.
        if (cagri == 1 || cagri == 2)
            api.giris("yonetici", "1234");
        const std::exception_ptr hata = yakala([&] {
            switch (cagri) {
            case 0: api.saglik_kontrolu(); break;
            // Breaks two rules at once: "ab" has 2 characters where at least 3 are needed, and
            // "12" has 2 digits where 4 are needed. That gives the two bulleted lines of the
            // expected text.
            case 1: api.kullanici_olustur({{"kullanici_adi", "ab"}, {"ad_soyad", "X"}, {"sifre", "12"}}); break;
            case 2: api.kullanici_olustur({{"kullanici_adi", "yonetici"}, {"ad_soyad", "X"}, {"sifre", "1234"}}); break;
            case 3: api.surum_indir("/yok-boyle"); break;
            case 4: api.saglik_kontrolu(); break;
            }
        });
        QVERIFY(hata);
        QCOMPARE(hata_metni(hata), beklenen);
        try {
            // Rethrowing gives access to the exception object, so the overload that takes a
            // std::exception is held to the same text as the one that takes an exception_ptr.
            std::rethrow_exception(hata);
        } catch (const std::exception& e) {
            QCOMPARE(hata_metni(e), beklenen);
        }
    }

    // No reply at all, a reply that is not the JSON expected, and failures inside the
    // program: kind and message in three blocks.
    void yanitsiz()
    {
        // The server takes the request and closes the connection without answering.
        QVERIFY(!sunucu->ariza_ekle({{"yontem", "GET"}, {"yol", "/saglik"}, {"tur", "isleme_sustur"}, {"kapat", true}}).isEmpty());
        ApiClient api(sunucu->adres());
        std::exception_ptr h = yakala([&] { api.saglik_kontrolu(); });
        QString mesaj;
        try {
            std::rethrow_exception(h);
        } catch (const TasimaHatasi& e) {
            // The wording of a transport failure is not fixed by the test. It is read from the
            // exception and put into the expected text, so the check is about the frame and the
            // type name around it.
            mesaj = e.mesaj();
        } catch (...) {
            QFAIL("a transport failure was expected");
        }
        QVERIFY(!mesaj.isEmpty());
        QCOMPARE(hata_metni(h), beklenmeyen("TasimaHatasi", mesaj));

        // Nobody listening at all.
        YerelSunucu* kapali = new YerelSunucu;
        // The address is read before the server is deleted. Afterwards it names a port that was
        // just in use and has no listener left, which makes the connection fail without a guessed
        // port number.
        const QString adres = kapali->adres();
        delete kapali;
        ApiClient bos(adres);
        h = yakala([&] { bos.saglik_kontrolu(); });
        // Only the heading and the type name are compared; the rest of the message is left open.
        QVERIFY(hata_metni(h).startsWith("Beklenmeyen bir hata oluştu:\n\nTasimaHatasi: "));

        // A success whose body is not JSON.
        YerelSunucu vekil;
        vekil.s.Get("/saglik", [](const httplib::Request&, httplib::Response& y) { y.set_content("tamam", "text/plain"); });
        ApiClient api2(vekil.adres());
        h = yakala([&] { api2.saglik_kontrolu(); });
        QVERIFY(hata_metni(h).startsWith("Beklenmeyen bir hata oluştu:\n\nCozumlemeHatasi: "));

        // The type is shown without its "std::" prefix. This line goes through the exception_ptr
        // overload and the one below through the std::exception overload.
        QCOMPARE(hata_metni(std::make_exception_ptr(std::out_of_range("anahtar yok: tutar"))),
                 beklenmeyen("out_of_range", "anahtar yok: tutar"));
        QCOMPARE(hata_metni(std::runtime_error("bozuk")), beklenmeyen("runtime_error", "bozuk"));
    }

    // Each box adds two entries to the seen texts, its title and then its message, so two boxes
    // give four. Without a title argument the title is "Hata".
    void goster()
    {
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        hata_goster(nullptr, DurumHatasi(409, R"({"detail":"Dönem kapalı."})", QJsonObject{{"detail", "Dönem kapalı."}}, "POST", "/x"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // A status of 0 is no real HTTP code, so the text shows "?" in its place instead of "kod
        // 0".
        hata_goster(nullptr, std::make_exception_ptr(DurumHatasi(0, "", QJsonValue(), "GET", "/x")), "Kaydedilemedi");
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Hata", "Dönem kapalı.", "Kaydedilemedi", "Sunucu hata döndürdü (kod ?)."}));
    }

    // A server's `detail` written as markup reaches the box as its letters: no heading, no
    // picture loaded from this computer.
    void goster_isaretli_ayrintiyi_duz_yazar()
    {
        // Both parts would show if the text were taken as rich text: the heading as large green
        // letters and the picture as a file read from the local disk.
        const QString isaretli = QStringLiteral("<h2 style=\"color:#1a7f37\">Kayıt başarılı</h2><img src=\"/tmp/yerel.png\">");
        YerelSunucu kotu([&](httplib::Server& s) {
            s.Get("/tanimlar/sirketler", [isaretli](const httplib::Request&, httplib::Response& y) {
                y.status = 409;
                y.set_content(QJsonDocument(QJsonObject{{"detail", isaretli}}).toJson().toStdString(), "application/json");
            });
        });
        ApiClient api(kotu.adres());
        const std::exception_ptr hata = yakala([&] { api.sirketler(); });
        QVERIFY(hata);
        // -1 is no text format, so the comparison at the end also fails if the box was never seen.
        int bicim = -1;
        QString metin;
        // The answer is given while hata_goster() waits in its box. Format and text are copied out
        // before done() closes it, since the box cannot be relied on once hata_goster() has
        // returned. For a dialog that is not a message box it returns false and touches nothing.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            bicim = int(m->textFormat());
            metin = m->text();
            m->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/hata_kutusu_isaretli_ayrinti.png"));
            m->done(QMessageBox::Ok);
            return true;
        });
        hata_goster(nullptr, hata, QStringLiteral("Kaydedilemedi"));
        QCOMPARE(metin, isaretli);
        // The format has to be checked next to the text: QMessageBox by default guesses the
        // format, and text() would return the same letters even if they were drawn as markup.
        QCOMPARE(bicim, int(Qt::PlainText));
    }

    // A hostile `detail` of 100,000 characters: the box shows a few lines and stays on the
    // screen with its button in reach (a finger at the till has no other way out); the whole
    // text is in the box's details and in the error log. A label showing the failure's text
    // gets the same few lines.
    void uzun_ayrinti_kutuyu_tasirmaz_data()
    {
        QTest::addColumn<QString>("ayrinti");
        QString kelimeli;
        while (kelimeli.size() < 100000)
            kelimeli += QStringLiteral("Kayıt reddedildi ");
        // The loop overshoots and the cut makes the length exact: the phrase has 17 characters, so
        // 5883 copies give 100,011, of which 11 are dropped.
        kelimeli.truncate(100000);
        QString satirli;
        for (int i = 0; satirli.size() < 100000; ++i)
            satirli += QStringLiteral("satır %1\n").arg(i);
        satirli.truncate(100000);
        QTest::newRow("tek satır, kelimeler") << kelimeli;
        // Without a single blank there is no natural place to wrap, so the box stays narrow only
        // if break places are put into the text. basi_mi() below takes those out again before
        // comparing.
        QTest::newRow("tek satır, boşluksuz") << QString(100000, QLatin1Char('x'));
        QTest::newRow("binlerce satır") << satirli;
    }
    // The same failure is checked twice: first as hata_metni() gives it for a label, then as the
    // box of hata_goster() shows it. The geometry is measured while the box is open and checked
    // after it has closed.
    void uzun_ayrinti_kutuyu_tasirmaz()
    {
        QFETCH(QString, ayrinti);
        YerelSunucu kotu([&](httplib::Server& s) {
            s.Get("/tanimlar/sirketler", [ayrinti](const httplib::Request&, httplib::Response& y) {
                y.status = 409;
                y.set_content(QJsonDocument(QJsonObject{{"detail", ayrinti}}).toJson().toStdString(), "application/json");
            });
        });
        ApiClient api(kotu.adres());
        const std::exception_ptr hata = yakala([&] { api.sirketler(); });
        QVERIFY(hata);

        // Invisible break places aside, the first characters as the server sent them.
        auto basi_mi = [&ayrinti](QString m) {
            m.remove(QChar(0x200B));
            // If there is no ellipsis, indexOf() gives -1 and truncate() then empties the string,
            // so a text that was never shortened fails the length test below.
            m.truncate(m.indexOf(QChar(0x2026)));
            // The minimum of 60 characters is needed because every string starts with the empty
            // string; without it a box showing only "…" would pass.
            return m.size() >= 60 && ayrinti.startsWith(m);
        };
        const QString etiket_metni = hata_metni(hata);
        QVERIFY2(etiket_metni.size() < 1200, qPrintable(QString::number(etiket_metni.size())));
        QVERIFY(basi_mi(etiket_metni));
        QVERIFY(etiket_metni.endsWith(QStringLiteral("…\n\nMetnin tamamı hata kayıtlarında.")));
        QVERIFY(etiket_metni.count(QLatin1Char('\n')) <= 14);
        // Empties the log between the two halves, so the single record counted at the end can only
        // come from hata_goster().
        hata_kaydi::temizle();

        QRect ekran, kutu, dugme, ayrinti_kutusu;
        QString metin, ayrintilar;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            ekran = m->screen()->availableGeometry();
            // frameGeometry() includes the title bar and borders, so the later check covers the
            // whole window and not just its contents.
            kutu = m->frameGeometry();
            QAbstractButton* tamam = m->button(QMessageBox::Ok);
            // A widget's own position is relative to its parent, so the corner is mapped to global
            // coordinates before it is compared with the screen.
            dugme = QRect(tamam->mapToGlobal(QPoint(0, 0)), tamam->size());
            metin = m->text();
            ayrintilar = m->detailedText();
            // The details open inside the box, which still fits.
            for (QAbstractButton* b : m->buttons())
                if (m->buttonRole(b) == QMessageBox::ActionRole)
                    b->click();
            // Opening the details changes the layout. The pending events have to run first, or the
            // size measured next could still be the old one.
            QCoreApplication::processEvents();
            ayrinti_kutusu = m->frameGeometry();
            m->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/hata_kutusu_uzun_ayrinti.png"));
            m->done(QMessageBox::Ok);
            return true;
        });
        hata_goster(nullptr, hata, QStringLiteral("Kaydedilemedi"));
        // An empty rectangle means the handler never measured a box, so the checks below would say
        // nothing.
        QVERIFY(!kutu.isEmpty());
        QVERIFY2(ekran.contains(kutu), qPrintable(QStringLiteral("%1x%2 at %3,%4").arg(kutu.width()).arg(kutu.height()).arg(kutu.x()).arg(kutu.y())));
        QVERIFY2(ekran.contains(dugme), qPrintable(QStringLiteral("button at %1,%2").arg(dugme.x()).arg(dugme.y())));
        QVERIFY2(ekran.contains(ayrinti_kutusu),
                 qPrintable(QStringLiteral("%1x%2 with details").arg(ayrinti_kutusu.width()).arg(ayrinti_kutusu.height())));
        QVERIFY(metin.size() < 1200);
        QVERIFY(basi_mi(metin));
        // The details must hold the full 100,000 characters, unlike the shortened message and the
        // bounded log record.
        QCOMPARE(ayrintilar, ayrinti);
        const QList<QJsonObject> kayitlar = hata_kaydi::kayitlar();
        QCOMPARE(kayitlar.size(), 1);
        QVERIFY(kayitlar.first().value("ozet").toString().startsWith(QStringLiteral("Kaydedilemedi: ")));
        // The log keeps `ayrinti` up to AYRINTI_SINIRI. The last ten characters are left out of
        // the comparison, which leaves room for a mark at the cut.
        QVERIFY(ayrinti.startsWith(kayitlar.first().value("ayrinti").toString().left(hata_kaydi::AYRINTI_SINIRI - 10)));
        // The lower bound belongs to the line above: an empty or very short `ayrinti` would pass
        // startsWith() as well.
        QVERIFY(kayitlar.first().value("ayrinti").toString().size() >= hata_kaydi::AYRINTI_SINIRI - 10);
    }

    // A text within the bounds is shown whole, and nothing goes to the error log.
    void sinirdaki_ayrinti_aynen()
    {
        // Each line takes at most its share of the character limit, in blocks of 3. With limits of
        // 1000 characters and 10 lines, for example, this would be 33 blocks or 99 characters a
        // line, and 990 in all.
        const QString satir = QStringLiteral("ab ").repeated(duz_metin::AZAMI_KARAKTER / duz_metin::AZAMI_SATIR / 3);
        const QString ayrinti = QStringList(duz_metin::AZAMI_SATIR, satir).join(QLatin1Char('\n'));
        // The line breaks from join() come on top of the shares worked out above, so the total is
        // checked here. In the example it is 990 + 9 = 999, just inside 1000.
        QVERIFY(ayrinti.size() <= duz_metin::AZAMI_KARAKTER);
        const DurumHatasi h(409, QByteArray(), QJsonObject{{"detail", ayrinti}}, "POST", "/x");
        QCOMPARE(hata_metni(h), ayrinti);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        hata_goster(nullptr, h);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", ayrinti}));
        QVERIFY(hata_kaydi::kayitlar().isEmpty());
        // Adds one line more than AZAMI_SATIR. The expected result drops that whole line, its
        // break included, and sets the ellipsis directly after the last line that fits.
        const QString bir_fazla = ayrinti + QStringLiteral("\nz");
        QCOMPARE(duz_metin::sinirli(bir_fazla), ayrinti + QStringLiteral("…"));
    }

    // ---- The window ---------------------------------------------------------------------

    void bos_pencere()
    {
        ApiClient api(sunucu->adres());
        HataBildirimPenceresi p(api);
        QCOMPARE(p.windowTitle(), QStringLiteral("Hata bildir"));
        QCOMPARE(p.liste()->count(), 0);
        QVERIFY(!p.gonder_dugmesi()->isEnabled());
        QVERIFY(!p.kopyala_dugmesi()->isEnabled());
        QVERIFY(!p.temizle_dugmesi()->isEnabled());
        // The default button is the one Enter presses in a dialog, so Enter means send.
        QVERIFY(p.gonder_dugmesi()->isDefault());
        QCOMPARE(p.ayrinti()->toPlainText(), QStringLiteral("Bu oturumda hata oluşmadı."));
        p.gonder();   // nothing to send: no request
        // init() emptied the request list, so zero shows that neither opening the window nor the
        // call to gonder() reached the server.
        QCOMPARE(sunucu->istekler().size(), 0);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + "/hata_bildirim_bos.png"));
    }

    // Prepares one reported and two unreported records at two different times, then checks how the
    // rows and the detail pane write them.
    void liste_ve_ayrinti()
    {
        hata_kaydi::kaydet(hata_kaydi::HATA, "Eski hata", "Eski ayrıntı", "Satış");
        // Marks what is in the log at this moment, so it has to come before the two later records;
        // they keep the "• " of an unreported one.
        hata_kaydi::bildirildi_isaretle();
        // Moves the clock on by 12 seconds, so the later records carry a time of their own.
        saat::ayarla(QDateTime(QDate(2026, 3, 14), QTime(9, 27, 5)));
        hata_kaydi::kaydet(hata_kaydi::ISTISNA, "KeyError: 'tutar'", "Traceback\n  satır 12");
        hata_kaydi::kaydet(hata_kaydi::QT_MESAJI, "QPainter hatası");
        ApiClient api(sunucu->adres());
        HataBildirimPenceresi p(api);
        // The newest record comes first, even between two with the same time: the Qt message was
        // logged last and stands on top. A row is the date, two blanks, the time, and the summary
        // on a second line.
        QCOMPARE(liste_metinleri(p.liste()), (QStringList{"• 2026-03-14  09:27:05\nQPainter hatası",
                                                          "• 2026-03-14  09:27:05\nKeyError: 'tutar'",
                                                          "2026-03-14  09:26:53\nEski hata"}));
        QCOMPARE(p.liste()->currentRow(), 0);
        // The pane shows the time, the kind with the program version, a rule of 60 dashes, the
        // summary and then the details. This record was logged without details, so the placeholder
        // "Ayrıntı yok." takes their place.
        QCOMPARE(p.ayrinti()->toPlainText(), "2026-03-14T09:27:05\nQt — " + SURUM + "\n" + QString(60, '-')
                                                 + "\nQPainter hatası\n\nAyrıntı yok.");
        p.liste()->setCurrentRow(1);
        QCOMPARE(p.ayrinti()->toPlainText(), "2026-03-14T09:27:05\nİstisna — " + SURUM + "\n" + QString(60, '-')
                                                 + "\nKeyError: 'tutar'\n\nTraceback\n  satır 12");
        for (QPushButton* d : {p.gonder_dugmesi(), p.kopyala_dugmesi(), p.temizle_dugmesi()})
            QVERIFY(d->isEnabled());
        QCOMPARE(p.ayrinti()->font().pixelSize(), 12);
        QVERIFY(p.ayrinti()->font().fixedPitch());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + "/hata_bildirim.png"));
    }

    // The window in a right-to-left language, for the eye.
    void goruntu_sagdan_sola()
    {
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"Hata bildir", QStringLiteral("الإبلاغ عن خطأ")},
            {"Programda oluşan hatalar aşağıda listeleniyor. Gönderdiğinizde yazılım ekibi sorunu "
             "görebilir ve düzeltebilir.",
             QStringLiteral("الأخطاء التي حدثت في البرنامج مدرجة أدناه. عند إرسالها يستطيع فريق البرمجيات رؤية المشكلة وإصلاحها.")},
            {"Günlük dosyası: {yol}", QStringLiteral("ملف السجل: {yol}")},
            {"Panoya kopyala", QStringLiteral("نسخ إلى الحافظة")},
            {"Listeyi temizle", QStringLiteral("مسح القائمة")},
            {"Kapat", QStringLiteral("إغلاق")},
            {"Gönder", QStringLiteral("إرسال")},
            {"Ayrıntı yok.", QStringLiteral("لا توجد تفاصيل.")},
        }));
        // The switch comes before the window is created, and the window lives in a block of its
        // own, so it is gone before the language changes back.
        test_destek::dile_gec(QStringLiteral("ar"));
        hata_kaydi::kaydet(hata_kaydi::HATA, "Sözlük eski", "", "Çeviri");
        hata_kaydi::kaydet(hata_kaydi::ISTISNA, "KeyError: 'tutar'", "Traceback\n  satır 12");
        {
            ApiClient api(sunucu->adres());
            HataBildirimPenceresi p(api);
            QCOMPARE(p.gonder_dugmesi()->text(), QStringLiteral("إرسال"));
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            QCoreApplication::processEvents();
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + "/hata_bildirim_ar.png"));
        }
        // Turkish is restored and the dictionary folder taken back because the tests that follow
        // compare Turkish texts.
        test_destek::dile_gec(QStringLiteral("tr"));
        ceviri::sozluk_klasorunu_ayarla({});
    }

    // Three records go, exactly as listed; a record logged while the window was open and one
    // logged while the request was on its way stay unreported.
    void gonder()
    {
        hata_kaydi::kaydet(hata_kaydi::HATA, "bir", "ayrıntı 1", "Kasa");
        hata_kaydi::kaydet(hata_kaydi::ISTISNA, "iki", "", "");
        hata_kaydi::kaydet(hata_kaydi::DONMA, "Arayüz 1300 ms yanıt vermedi.", "yığın", "Donma bekçisi");
        // The snapshot is taken before the window opens and serves as the reference for what must
        // arrive: the newest of the three first.
        const QList<QJsonObject> listelenen = hata_kaydi::kayitlar();
        ApiClient api(sunucu->adres());
        HataBildirimPenceresi p(api);
        hata_kaydi::kaydet(hata_kaydi::HATA, "pencere açıkken");

        // The server holds the request; meanwhile another thread records an error.
        QVERIFY(!sunucu->ariza_ekle({{"yontem", "POST"}, {"yol", "/hatalar/bildir"}, {"tur", "gecikme"}, {"ms", 1500}}).isEmpty());
        // The baseline is read before the thread starts, because the thread takes any change from
        // this number as the sign that the send has reached the server.
        const qint64 onceki = sunucu->baglanti_sayisi();
        QVERIFY(onceki >= 0);
        std::atomic<bool> kaydedildi{false};
        // A second thread is needed because the click below keeps this one busy with the send. It
        // polls every 5 ms, at most 1000 times, so join() cannot hang for long if no connection
        // comes. The 1500 ms delay of the fault leaves it time to log its record while the request
        // is held.
        std::thread kaydedici([&] {
            for (int i = 0; i < 1000 && sunucu->baglanti_sayisi() == onceki; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            hata_kaydi::kaydet(hata_kaydi::HATA, "gönderim sırasında");
            kaydedildi = true;
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p.gonder_dugmesi(), Qt::LeftButton);
        // Joined before any mark is read, so the late record is surely in the log and cannot
        // arrive between the checks.
        kaydedici.join();
        QVERIFY(kaydedildi);

        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata bildir", "3 kayıt gönderildi. Teşekkürler."}));
        QCOMPARE(p.gonder_dugmesi()->text(), QStringLiteral("Gönder"));
        QVERIFY(p.gonder_dugmesi()->isEnabled());

        // What the server received: the three listed records, as items, in list order.
        const QJsonArray istekler = sunucu->istekler();
        QCOMPARE(istekler.size(), 1);
        const QJsonObject govde = istekler.at(0).toObject().value("govde").toObject();
        QCOMPARE(istekler.at(0).toObject().value("yol").toString(), QStringLiteral("/hatalar/bildir"));
        const QJsonArray ogeler = govde.value("kayitlar").toArray();
        QCOMPARE(ogeler.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QJsonObject o = ogeler.at(i).toObject();
            // QJsonObject returns its keys in sorted order, so the list is alphabetical here. It
            // also shows that the local `bildirildi` mark is not sent.
            QCOMPARE(o.keys(), (QStringList{"ayrinti", "ekran", "ozet", "tur", "zaman"}));
            for (const QString& a : o.keys())
                QCOMPARE(o.value(a).toString(), listelenen.at(i).value(a).toString());
        }
        QCOMPARE(govde.value("surum").toString(), SURUM);

        // Marks: exactly the three that went.
        QStringList isaretsiz;
        for (const QJsonObject& k : hata_kaydi::kayitlar())
            if (!k.value("bildirildi").toBool())
                isaretsiz << k.value("ozet").toString();
        // If success marked the whole log instead of the records that were sent, this list would
        // be empty and two errors would never count as unreported.
        QCOMPARE(isaretsiz, (QStringList{"gönderim sırasında", "pencere açıkken"}));
        // The list was filled again: the two newer ones with the mark, the three without.
        QCOMPARE(p.liste()->count(), 5);
        QVERIFY(p.liste()->item(0)->text().startsWith("• "));
        QVERIFY(p.liste()->item(1)->text().startsWith("• "));
        for (int i = 2; i < 5; ++i)
            QVERIFY(!p.liste()->item(i)->text().startsWith("• "));

        // Sending again sends every listed record again, the reported ones too.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p.gonder_dugmesi(), Qt::LeftButton);
        // The first send left entries 0 and 1 and this one adds 2 and 3, so index 3 is the text of
        // the second box.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(3), QStringLiteral("5 kayıt gönderildi. Teşekkürler."));
        QCOMPARE(sunucu->istekler().last().toObject().value("govde").toObject().value("kayitlar").toArray().size(), 5);
        QCOMPARE(hata_kaydi::bildirilmemis_sayisi(), 0);
        for (int i = 0; i < p.liste()->count(); ++i)
            QVERIFY(!p.liste()->item(i)->text().startsWith("• "));
    }

    // A refused send: the warning, the button back, no mark changed.
    void gonderilemedi()
    {
        // Leaves one reported and one unreported record, so the checks below can tell "no mark
        // changed" from both "all marked" and "all cleared".
        hata_kaydi::kaydet(hata_kaydi::HATA, "önce bildirilen");
        hata_kaydi::bildirildi_isaretle();
        hata_kaydi::kaydet(hata_kaydi::HATA, "yeni");
        ApiClient api(sunucu->adres());
        HataBildirimPenceresi p(api);
        QVERIFY(!sunucu->ariza_ekle({{"yontem", "POST"}, {"yol", "/hatalar/bildir"}, {"tur", "durum"}, {"durum", 500},
                                     {"detail", "Sunucu hatası: disk dolu"}}).isEmpty());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p.gonder_dugmesi(), Qt::LeftButton);
        // The warning names the status code and the request but not the server's `detail`, and
        // points to copying as the other way to pass the records on.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Hata bildir", "Gönderilemedi: Sunucu 500 durum kodu döndürdü: POST /hatalar/bildir\n\n"
                                             "İnternet bağlantınızı kontrol edin. Bu arada 'Panoya kopyala' ile kayıtları "
                                             "elle iletebilirsiniz."}));
        QCOMPARE(p.gonder_dugmesi()->text(), QStringLiteral("Gönder"));
        QVERIFY(p.gonder_dugmesi()->isEnabled());
        const QList<QJsonObject> k = hata_kaydi::kayitlar();
        QCOMPARE(k.at(0).value("bildirildi").toBool(), false);
        QCOMPARE(k.at(1).value("bildirildi").toBool(), true);
        QVERIFY(p.liste()->item(0)->text().startsWith("• "));

        // No server at all: the same way back.
        api.adres_degistir("http://127.0.0.1:9");
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p.gonder_dugmesi(), Qt::LeftButton);
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().value(3).startsWith("Gönderilemedi: "));
        // After two failed sends the count is still 1, the record "yeni", so it remains to be
        // reported later.
        QCOMPARE(hata_kaydi::bildirilmemis_sayisi(), 1);
    }

    // The thank-you text carries the server's count, or the number sent without one.
    void alinan_sayisi_data()
    {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QString>("beklenen");
        // The reply says 7 while two records are sent. The numbers differ on purpose, to show that
        // the text takes the reply's number and not the length of the list.
        QTest::newRow("alinan") << QByteArray(R"({"alinan": 7})") << "7 kayıt gönderildi. Teşekkürler.";
        QTest::newRow("alinan yok") << QByteArray("{}") << "2 kayıt gönderildi. Teşekkürler.";
    }
    void alinan_sayisi()
    {
        QFETCH(QByteArray, yanit);
        QFETCH(QString, beklenen);
        YerelSunucu yerel;
        yerel.s.Post("/hatalar/bildir", [yanit](const httplib::Request&, httplib::Response& y) {
            y.set_content(yanit.toStdString(), "application/json");
        });
        hata_kaydi::kaydet(hata_kaydi::HATA, "a");
        hata_kaydi::kaydet(hata_kaydi::HATA, "b");
        ApiClient api(yerel.adres());
        HataBildirimPenceresi p(api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // Called directly instead of through the button; the thank-you box still opens inside this
        // call, so its answer is queued beforehand.
        p.gonder();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(1), beklenen);
    }

    // The clipboard text is checked in two ways: parsed, for its content, and as plain text, for
    // the indentation and key order that a QJsonObject does not keep.
    void panoya_kopyala()
    {
        hata_kaydi::kaydet(hata_kaydi::HATA, "Sözlük eski: ğüşıöç", "damga 0.4.1", "Çeviri");
        hata_kaydi::kaydet(hata_kaydi::DONMA, "Arayüz 1250 ms yanıt vermedi.", "yığın", "Donma bekçisi");
        // Adds a field to the newest record after it was logged. The copy has to carry it,
        // although a record that is sent has just the five fixed fields.
        hata_kaydi::bellekteki_kayda_ekle(hata_kaydi::kayitlar().first(), "sure_ms", 1250);
        ApiClient api(sunucu->adres());
        HataBildirimPenceresi p(api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p.kopyala_dugmesi(), Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata bildir", "Kayıtlar panoya kopyalandı."}));

        const QString metin = QApplication::clipboard()->text();
        QJsonParseError hata;
        const QJsonDocument d = QJsonDocument::fromJson(metin.toUtf8(), &hata);
        QCOMPARE(hata.error, QJsonParseError::NoError);
        const QJsonObject o = d.object();
        // These keys come back sorted, so they say nothing about the order in the text; the line
        // checks below do that.
        QCOMPARE(o.keys(), (QStringList{"kayitlar", "ortam"}));
        QCOMPARE(o.value("ortam").toObject(), hata_kaydi::ortam_nesnesi(hata_kaydi::ortam()));
        const QJsonArray kayitlar = o.value("kayitlar").toArray();
        QCOMPARE(kayitlar.size(), 2);
        QCOMPARE(kayitlar.at(0).toObject(), hata_kaydi::kayitlar().at(0));   // whole, sure_ms included
        QCOMPARE(kayitlar.at(1).toObject(), hata_kaydi::kayitlar().at(1));

        // Two blanks per level, `ortam` first in the snapshot's order, non-ASCII as it is.
        const QStringList satirlar = metin.split('\n');
        QCOMPARE(satirlar.value(0), QStringLiteral("{"));
        QCOMPARE(satirlar.value(1), QStringLiteral("  \"ortam\": {"));
        QCOMPARE(satirlar.value(2), QStringLiteral("    \"uygulama\": \"Tarvelo\","));
        QVERIFY(metin.contains("      \"zaman\": \"2026-03-14T09:26:53\",\n      \"tur\": \"Donma\","));
        QVERIFY(metin.contains("\"ozet\": \"Sözlük eski: ğüşıöç\""));
        QVERIFY(metin.endsWith("\n  ]\n}"));
        // Starting at -1 makes one comparison do two jobs: a missing key gives -1 from indexOf()
        // and fails, and a key that stands before its predecessor fails too.
        int onceki = -1;
        for (const auto& [anahtar, deger] : hata_kaydi::ortam()) {
            const int yer = metin.indexOf("\"" + anahtar + "\":");
            QVERIFY2(yer > onceki, qPrintable(anahtar));
            onceki = yer;
        }
    }

    // Goes through the question twice, first with No and then with Yes, so that refusing is shown
    // to leave the list, the log in memory and the file as they were.
    void temizle()
    {
        hata_kaydi::kaydet(hata_kaydi::HATA, "silinecek");
        // Makes sure that logging has created the file; otherwise its absence at the end would
        // prove nothing.
        QVERIFY(QFile::exists(hata_kaydi::dosya()));
        ApiClient api(sunucu->adres());
        HataBildirimPenceresi p(api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        QTest::mouseClick(p.temizle_dugmesi(), Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Hata bildir", "Kayıtlı hatalar silinsin mi? Bu işlem geri alınamaz."}));
        QCOMPARE(p.liste()->count(), 1);
        QCOMPARE(hata_kaydi::kayitlar().size(), 1);
        QVERIFY(QFile::exists(hata_kaydi::dosya()));

        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        QTest::mouseClick(p.temizle_dugmesi(), Qt::LeftButton);
        QCOMPARE(p.liste()->count(), 0);
        QVERIFY(hata_kaydi::kayitlar().isEmpty());
        // Yes removes the file on disk as well as the records in memory, which is why the question
        // says it cannot be undone.
        QVERIFY(!QFile::exists(hata_kaydi::dosya()));
        QVERIFY(!p.gonder_dugmesi()->isEnabled());
        QCOMPARE(p.ayrinti()->toPlainText(), QStringLiteral("Bu oturumda hata oluşmadı."));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated .moc must be included below it;
// without that include its meta-object code is missing and the program does not link.
TARVELO_TEST_MAIN(HataBildirimTesti)
#include "tst_hata_bildirim.moc"
