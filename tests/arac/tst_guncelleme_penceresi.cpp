// The update window against the stand-in server with a release folder: what it shows, the
// download on its thread with progress and digest, the watchdog, the browser way, the
// fallback download on the UI thread, and the known fault: one download only, and closing
// while a download the watchdog gave up on is still running leaves nothing behind. The
// installer's signature is judged by a verifier of the test in the system's place.

#include "api_client.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "guncelleme.h"
#include "guncelleme_penceresi.h"
#include "hata_kaydi.h"
#include "platform.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

using test_destek::DiyalogCevaplayici;
using test_destek::SunucuSureci;
namespace gp = guncelleme_penceresi;

namespace {

// The server builds its release record from the folder this file is put in, and the title expected
// in acilis carries the same version number, so the two change together.
const QString DOSYA = QStringLiteral("Tarvelo-Kurulum-0.4.43.exe");
const QString NOTLAR = QStringLiteral("Satış ekranında fiyat önerisi.\nKasada fiş yazdırma düzeltildi.");
// Compared letter by letter with the warning, both for the download on its thread and for the
// fallback.
const QString BOZUK = QStringLiteral("İndirilen dosya bozuk (özet uyuşmuyor). Bağlantı kesilmiş olabilir, tekrar deneyin.");
const QString BASLAMADI = QStringLiteral("İndirme başlamadı. Aşağıdaki düğmeyle tarayıcıdan indirebilirsiniz.");
// Serves as the publisher the program expects and, through init, as the signer the verifier
// reports, so signatures match unless a test changes one of them.
const QString YAYINCI = QStringLiteral("Tarvelo Yazılım A.Ş.");

// Hidden and system files are listed too, so a partial download cannot go unnoticed. A folder that
// does not exist gives an empty list.
QStringList klasordekiler()
{
    return QDir(guncelleme::klasor()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// One server and one release record serve all tests. The hooks for the browser, the quitting, the
// batch file and the signature are installed once and write to or read from these members, which
// init resets before each test.
class GuncellemePenceresiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> sunucu;
    QByteArray kurulum;          // the installer's bytes in the release folder
    QJsonObject kayit;           // the server's release record
    QStringList betikler;        // batch files handed to the (pretended) interpreter
    QList<QUrl> acilan;          // addresses given to the browser
    // The answer of the pretended browser; false makes opening the address fail.
    bool tarayici_acilir = true;
    // Counts the requests to quit, which would otherwise end the test program.
    int cikis = 0;
    // Read at the moment of the check, so a test may set it at any time before its download ends.
    platform::ImzaSonucu imza;   // what the system's signature check says of every file

    // Opens a shown window for the record. The callers declare the client before the window, so it
    // is destroyed after it.
    std::unique_ptr<GuncellemePenceresi> pencere(const QJsonObject& k, ApiClient& api)
    {
        auto p = std::make_unique<GuncellemePenceresi>(api, k);
        p->show();
        return p;
    }

    // A download the server holds back for 1.2 s, past a watchdog of `bekci_ms`, started in a
    // fresh window. The message at the end of a download is answered in advance, so that one
    // finishing later cannot hang the test. Null when the server took no fault.
    std::unique_ptr<GuncellemePenceresi> bekletilen_indirme(ApiClient& api, int bekci_ms)
    {
        gp::bekci_suresini_ayarla(bekci_ms);
        // With a watchdog of 150 ms and an answer after 1200 ms, the watchdog fires about a second
        // before the first byte arrives.
        if (sunucu->ariza_ekle({{"yontem", "GET"}, {"yol", "/surum/indir/*"}, {"tur", "gecikme"}, {"ms", 1200}}).isEmpty())
            return nullptr;
        auto p = pencere(kayit, api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->indirmeyi_baslat();
        return p;
    }

    // Filters the server's own request log. Its size tells whether a second download was started,
    // which the window's state alone would not show.
    QList<QJsonObject> indirme_istekleri()
    {
        QList<QJsonObject> l;
        for (const QJsonValue& v : sunucu->istekler())
            if (v.toObject().value("yol").toString().startsWith("/surum/indir/"))
                l << v.toObject();
        return l;
    }

private Q_SLOTS:
    // The order matters: the release folder is filled before the server starts on it, the record
    // is then read from the running server, and the hooks are set before any window opens.
    void initTestCase()
    {
        tema::uygula(*qApp);
        const QString surumler = test_destek::gecici_kok() + "/surumler";
        QDir().mkpath(surumler);
        // The size is chosen with the expected progress in mind: normal_indirme counts on three
        // steps of 43, 87 and 100 percent.
        kurulum.resize(600000);
        // A fixed seed gives the same bytes in each run, so a failure can be repeated.
        QRandomGenerator r(42);
        for (char& c : kurulum)
            c = char(r.bounded(256));
        QFile f(surumler + "/" + DOSYA);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kurulum);
        // Closing writes out what is still buffered; the server must find the complete file when
        // it starts.
        f.close();
        // The notes belong to an installer through their name: the installer's full file name
        // followed by .notlar.txt.
        QFile n(surumler + "/" + DOSYA + ".notlar.txt");
        QVERIFY(n.open(QIODevice::WriteOnly));
        n.write(NOTLAR.toUtf8());
        n.close();
        sunucu = std::make_unique<SunucuSureci>(QStringList{"--release-dir", surumler});
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->son_hata()));
        // Taken from the server and not written by hand, so size, digest and path belong to the
        // file above.
        kayit = sunucu->get("/surum").nesne();
        QCOMPARE(kayit.value("dosya_adi").toString(), DOSYA);

        // The first value says that the program runs on Windows, the second that it is an
        // installed build and not run from source; both are needed for the automatic way.
        gp::kosullari_ayarla(true, true);
        // Collects the path of the batch file instead of running it, so the install step can be
        // followed to its end.
        guncelleme::windows_taklidi([this](const QString& betik, const QString&) { betikler << betik; });
        gp::tarayiciyi_degistir([this](const QUrl& u) {
            acilan << u;
            return tarayici_acilir;
        });
        gp::cikisi_degistir([this] { ++cikis; });
        guncelleme::yayinciyi_degistir(YAYINCI);
        // Ignores the path and gives the prepared result, so the random bytes can count as signed.
        platform::imza_dogrulayicisini_degistir([this](const QString&) { return imza; });
    }
    // Brings everything a test may have changed back to the normal case. yedek_indirme also calls
    // it by hand between its two halves.
    void init()
    {
        // An installer left by an earlier test would spoil the checks on what the folder holds.
        QDir(guncelleme::klasor()).removeRecursively();
        hata_kaydi::temizle();
        // A delay still registered at the server would hold back the next test's download.
        QVERIFY(sunucu->arizalari_temizle());
        QVERIFY(sunucu->istekleri_temizle());
        betikler.clear();
        acilan.clear();
        tarayici_acilir = true;
        cikis = 0;
        // A short watchdog set by an earlier test would otherwise give up on a download that is
        // merely slow.
        gp::bekci_suresini_ayarla(-1);
        gp::isci_baslamasin(false);
        gp::kosullari_ayarla(true, true);
        guncelleme::yayinciyi_degistir(YAYINCI);
        // By default the signature is valid and from the expected publisher, so a download that
        // matches its digest goes on to the install step.
        imza = platform::ImzaSonucu{platform::ImzaSonucu::Durum::Gecerli, YAYINCI, {}};
    }
    void cleanup()
    {
        // Drops answers that were prepared but not used; tekrar_bas_ve_kapat leaves one, which
        // would answer the first message of the next test.
        DiyalogCevaplayici::temizle();
        // No worker outlives its test.
        QTRY_COMPARE_WITH_TIMEOUT(gp::calisan_indirici_sayisi(), 0, 20000);
        QTest::qWait(1);   // their deleteLater
    }

    // Sizes in bytes and the whole number of megabytes shown for them, one megabyte being 1048576
    // bytes.
    void acilis_data()
    {
        QTest::addColumn<QJsonValue>("boyut");
        QTest::addColumn<QString>("mb");
        QTest::newRow("80 MiB") << QJsonValue(80.0 * 1048576) << "80";
        QTest::newRow("boyut yok") << QJsonValue(QJsonValue::Undefined) << "0";
        // Exact halves go to the even neighbour: 1.5 gives 2, 2.5 also gives 2, and 3.5 gives 4.
        QTest::newRow("1,5 yukari") << QJsonValue(1572864.0) << "2";
        QTest::newRow("2,5 cifte") << QJsonValue(2621440.0) << "2";
        QTest::newRow("3,5 cifte") << QJsonValue(3670016.0) << "4";
        // One byte less than a megabyte is rounded to 1 and not cut down to 0.
        QTest::newRow("yarimdan az") << QJsonValue(1048575.0) << "1";
    }
    void acilis()
    {
        QFETCH(QJsonValue, boyut);
        QFETCH(QString, mb);
        QJsonObject k = kayit;
        // The key is taken out first and put back only for a known size, so the "boyut yok" line
        // tests a record without the key.
        k.remove("boyut");
        if (!boyut.isUndefined())
            k.insert("boyut", boyut);
        ApiClient api(sunucu->adres());
        GuncellemePenceresi p(api, k);
        QCOMPARE(p.windowTitle(), QStringLiteral("Güncelleme"));
        QCOMPARE(p.baslik()->text(), QStringLiteral("Yeni sürüm hazır: 0.4.43"));
        QCOMPARE(p.bilgi()->text(), "Şu anki sürüm: " + SURUM + "   ·   İndirilecek: " + mb + " MB");
        QVERIFY(p.notlar());
        QCOMPARE(p.notlar()->text(), NOTLAR);
        QVERIFY(p.minimumWidth() >= 460);
        QVERIFY(p.indir_dugmesi()->isEnabled());
        QVERIFY(p.indir_dugmesi()->isDefault());
        // The window is not shown in this test, so no child is visible anyway; isHidden tells
        // whether the button itself was hidden.
        QVERIFY(p.tarayici_dugmesi()->isHidden());
        QVERIFY(p.cubuk()->isHidden());
        QCOMPARE(p.durum_satiri()->text(), QString());
    }

    // Opens one window for each reason that rules out the automatic way. The conditions are set
    // before the window is built, because it states the reason as soon as it exists.
    void kosullar()
    {
        ApiClient api(sunucu->adres());
        QJsonObject notsuz = kayit;
        notsuz.remove("notlar");
        GuncellemePenceresi yalin(api, notsuz);
        // Without notes there is no label at all, so callers must check the pointer before using
        // it.
        QVERIFY(!yalin.notlar());

        gp::kosullari_ayarla(false, true);
        GuncellemePenceresi w(api, kayit);
        QVERIFY(!w.indir_dugmesi()->isEnabled());
        QCOMPARE(w.durum_satiri()->text(),
                 QStringLiteral("Otomatik kurulum yalnızca Windows'ta yapılıyor. Bu bilgisayarda güncelleme elle yapılmalı."));
        gp::kosullari_ayarla(true, false);
        GuncellemePenceresi k(api, kayit);
        QVERIFY(!k.indir_dugmesi()->isEnabled());
        QCOMPARE(k.durum_satiri()->text(), QStringLiteral("Program kaynak kodundan çalışıyor; kurulum atlanıyor."));
        // Called past the disabled button, to show that the method checks the conditions itself.
        k.indirmeyi_baslat();   // refused: nothing starts
        QCOMPARE(k.durum(), GuncellemePenceresi::Durum::Hazir);

        // A release without a digest is never installed unchecked: only the browser way.
        gp::kosullari_ayarla(true, true);
        QJsonObject ozetsiz = kayit;
        ozetsiz.remove("sha256");
        GuncellemePenceresi o(api, ozetsiz);
        QVERIFY(!o.indir_dugmesi()->isEnabled());
        QCOMPARE(o.durum_satiri()->text(), guncelleme::kayit_sorunu(ozetsiz));
        // The line above would also hold if both texts were empty, so the reason is checked to be
        // there.
        QVERIFY(!o.durum_satiri()->text().isEmpty());
        QVERIFY(!o.tarayici_dugmesi()->isHidden());
        QCOMPARE(gp::calisan_indirici_sayisi(), 0);
    }

    // The normal way: progress, the digest matches, the installer is handed over and the
    // program quits; Escape does nothing while the download runs.
    void normal_indirme()
    {
        // Holding the answer back for 400 ms keeps the download running while the state, the
        // buttons and Escape are checked.
        QVERIFY(!sunucu->ariza_ekle({{"yontem", "GET"}, {"yol", "/surum/indir/*"}, {"tur", "gecikme"}, {"ms", 400}}).isEmpty());
        ApiClient api(sunucu->adres());
        auto p = pencere(kayit, api);
        QList<int> degerler;
        connect(p->cubuk(), &QProgressBar::valueChanged, this, [&](int v) {
            degerler << v;
            // The picture is taken at the first step, while the bar is partly filled.
            if (v == 43)
                p->grab().save(test_destek::cikti_klasoru() + "/guncelleme_indiriliyor.png");
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p->indir_dugmesi(), Qt::LeftButton);
        // The state changes within the click, before the server has answered, so no waiting is
        // needed here.
        QCOMPARE(p->durum(), GuncellemePenceresi::Durum::Indiriliyor);
        QCOMPARE(p->durum_satiri()->text(), QStringLiteral("İndiriliyor..."));
        QVERIFY(!p->indir_dugmesi()->isEnabled());
        QVERIFY(!p->sonra_dugmesi()->isEnabled());
        QVERIFY(p->cubuk()->isVisible());
        QTest::keyClick(p.get(), Qt::Key_Escape);
        // Closing the window is refused like Escape, so it is still visible on the next line.
        p->close();
        QVERIFY(p->isVisible());

        QTRY_COMPARE_WITH_TIMEOUT(cikis, 1, 15000);
        QCOMPARE(p->durum(), GuncellemePenceresi::Durum::Kuruluyor);
        // 600000 bytes in chunks of 262144: 43 %, 87 %, 100 %.
        QCOMPARE(degerler, (QList<int>{43, 87, 100}));
        const QString yol = QDir(guncelleme::klasor()).filePath(DOSYA);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray indirilen = f.readAll();
        QCOMPARE(indirilen.size(), kurulum.size());
        // The file on disk is hashed again here, independently of the window's own check.
        QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(indirilen, QCryptographicHash::Sha256).toHex()),
                 kayit.value("sha256").toString());
        QCOMPARE(betikler.size(), 1);
        QCOMPARE(QFileInfo(betikler.first()).fileName(), QStringLiteral("guncelle.bat"));
        // For each message the list holds its title and then its text, so one message makes two
        // entries. Other tests read the text as entry 1.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Güncelleme",
                              "Program şimdi kapanacak ve güncelleme kurulacak. Kurulum bitince kendiliğinden yeniden açılacak.\n\n"
                              "Bir dakika içinde açılmazsa şu klasördeki guncelle.log dosyasına bakın:\n"
                                  + QFileInfo(yol).absolutePath()}));
        QCOMPARE(indirme_istekleri().size(), 1);
        QVERIFY(hata_kaydi::kayitlar().isEmpty());
    }

    // An installer the system's check refuses, or signed by someone else, is never started:
    // the warning says why, no batch file is written, the program does not quit, and the
    // file is gone.
    void imzasi_reddedilen_kurulum_calismaz_data()
    {
        // The state travels through the table as a number and is turned back into the enum when
        // the result is built.
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("imzalayan");
        QTest::addColumn<QString>("ileti");
        QTest::newRow("imzasiz") << int(platform::ImzaSonucu::Durum::Imzasiz) << QString()
                                 << "Kurulum dosyası imzalı değil; kimden geldiği doğrulanamadığı için çalıştırılmadı ve silindi.";
        // The signature itself is valid here; the name of the signer alone leads to the refusal.
        QTest::newRow("baska yayinci") << int(platform::ImzaSonucu::Durum::Gecerli) << "Başka Şirket"
                                       << "Kurulum dosyası Tarvelo Yazılım A.Ş. tarafından imzalanmamış (imzalayan: Başka "
                                          "Şirket); çalıştırılmadı ve silindi.";
    }
    void imzasi_reddedilen_kurulum_calismaz()
    {
        QFETCH(int, durum);
        QFETCH(QString, imzalayan);
        QFETCH(QString, ileti);
        // Replaces the good result from init before the download starts.
        imza = platform::ImzaSonucu{platform::ImzaSonucu::Durum(durum), imzalayan, {}};
        ApiClient api(sunucu->adres());
        auto p = pencere(kayit, api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p->indir_dugmesi(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(p->durum(), GuncellemePenceresi::Durum::Basarisiz, 15000);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Güncelleme", ileti}));
        QCOMPARE(cikis, 0);
        QVERIFY(betikler.isEmpty());
        QVERIFY2(klasordekiler().isEmpty(), qPrintable(klasordekiler().join(", ")));   // no installer, no guncelle.bat
        // The refusal does not lead to another download by itself.
        QCOMPARE(indirme_istekleri().size(), 1);
        QVERIFY(!p->tarayici_dugmesi()->isHidden());
        QVERIFY(p->sonra_dugmesi()->isEnabled());
    }

    // What rules the automatic way out before any download: a server reached without
    // encryption, or a build that names no publisher. Only the browser way is offered.
    void guvenilmeyen_kaynak_kurulmaz_data()
    {
        QTest::addColumn<QString>("adres");     // empty: the stand-in server
        QTest::addColumn<QString>("yayinci");
        QTest::addColumn<QString>("ileti");
        // The publisher is set in this line, so the address alone is what rules the installation
        // out.
        QTest::newRow("sifresiz sunucu") << "http://0.0.0.0:1" << YAYINCI
                                         << "Sunucu bağlantısı şifrelenmiyor (http://0.0.0.0:1); güncelleme bu bağlantı "
                                            "üzerinden kurulmuyor. Kurulum dosyasını yöneticinizden isteyin.";
        // The address is the usual server's here, so the missing publisher alone is the reason.
        QTest::newRow("yayinci tanimsiz") << QString() << QString()
                                          << "Bu programda kurulum dosyalarının yayıncısı tanımlı değil; kurulum dosyasının "
                                             "imzası denetlenemeyeceği için güncelleme otomatik kurulmuyor.";
    }
    void guvenilmeyen_kaynak_kurulmaz()
    {
        QFETCH(QString, adres);
        QFETCH(QString, yayinci);
        QFETCH(QString, ileti);
        // Set before the window is built, which decides about the button at once; init puts the
        // normal publisher back for the next test.
        guncelleme::yayinciyi_degistir(yayinci);
        ApiClient api(adres.isEmpty() ? sunucu->adres() : adres);
        auto p = pencere(kayit, api);
        QVERIFY(!p->indir_dugmesi()->isEnabled());
        QCOMPARE(p->durum_satiri()->text(), ileti);
        QVERIFY(!p->tarayici_dugmesi()->isHidden());
        p->indirmeyi_baslat();   // refused: nothing starts
        QCOMPARE(p->durum(), GuncellemePenceresi::Durum::Hazir);
        QCOMPARE(gp::calisan_indirici_sayisi(), 0);
        QVERIFY(indirme_istekleri().isEmpty());
        // The name of the data line goes into the file name, blanks turned into underscores, so
        // the two pictures do not overwrite each other.
        p->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/guncelleme_guvenilmeyen_%1.png")
                                                          .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    }

    // The version, the notes and the status come from the server: shown as their letters.
    void sunucu_metinleri_duz_yazilir()
    {
        QJsonObject k = kayit;
        // A label left to guess its format would take this as markup, and the user would see a red
        // bold number instead of the letters sent.
        k.insert("surum", "<b style=\"color:red\">9.9.9</b>");
        // As rich text this would make the label look for a local image file.
        k.insert("notlar", "<img src=\"/tmp/yerel.png\">Notlar");
        ApiClient api(sunucu->adres());
        GuncellemePenceresi p(api, k);
        QCOMPARE(p.baslik()->text(), QStringLiteral("Yeni sürüm hazır: <b style=\"color:red\">9.9.9</b>"));
        for (QLabel* l : {p.baslik(), p.bilgi(), p.notlar(), p.durum_satiri()})
            QCOMPARE(l->textFormat(), Qt::PlainText);
    }

    // A damaged download: the warning, the browser way, and the user may start again.
    void bozuk_ozet()
    {
        QJsonObject k = kayit;
        // A digest of the right length that does not belong to the file: the record is accepted on
        // opening, and the mismatch shows after the download.
        k.insert("sha256", QString(64, '0'));
        ApiClient api(sunucu->adres());
        auto p = pencere(k, api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p->indir_dugmesi(), Qt::LeftButton);
        QTRY_COMPARE(p->durum(), GuncellemePenceresi::Durum::Basarisiz);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Güncelleme", BOZUK}));
        QVERIFY(!p->tarayici_dugmesi()->isHidden());
        QVERIFY(p->cubuk()->isHidden());
        QVERIFY(p->indir_dugmesi()->isEnabled());
        QVERIFY(p->sonra_dugmesi()->isEnabled());
        // The text about the running download must not stay behind after the failure.
        QCOMPARE(p->durum_satiri()->text(), QString());
        QVERIFY(klasordekiler().isEmpty());   // neither the installer nor a partial file

        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p->indir_dugmesi(), Qt::LeftButton);
        // Two messages with a title and a text each make four entries, so this waits for the
        // second warning.
        QTRY_COMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 4);
        // The second try fetches the file again and does not reuse the first result.
        QCOMPARE(indirme_istekleri().size(), 2);
        QCOMPARE(cikis, 0);
        QVERIFY(betikler.isEmpty());
    }

    // A server failure goes to the warning with its message.
    void sunucu_hatasi()
    {
        QJsonObject k = kayit;
        // The server has no such file in its folder and answers 404. The record is otherwise
        // unchanged, so the download does start.
        k.insert("indirme_yolu", "/surum/indir/Tarvelo-Kurulum-9.9.9.exe");
        ApiClient api(sunucu->adres());
        auto p = pencere(k, api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->indirmeyi_baslat();
        QTRY_COMPARE(p->durum(), GuncellemePenceresi::Durum::Basarisiz);
        // The method and the path are part of the message. Reading with value gives an empty text
        // if no message came, so the comparison fails instead of crashing.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(1),
                 QStringLiteral("Sunucu 404 durum kodu döndürdü: GET /surum/indir/Tarvelo-Kurulum-9.9.9.exe"));
    }

    // A server that takes the request and sends nothing: after the (shortened) watchdog the
    // not-started text and the browser way; the download still runs and, when it comes to
    // life, moves on to the install step.
    void bekci()
    {
        ApiClient api(sunucu->adres());
        auto p = bekletilen_indirme(api, 150);
        QVERIFY(p);
        // The server is still holding the answer here. The window gives up waiting but does not
        // stop the worker.
        QTRY_COMPARE(p->durum(), GuncellemePenceresi::Durum::Baslamadi);
        QCOMPARE(p->durum_satiri()->text(), BASLAMADI);
        QVERIFY(p->cubuk()->isHidden());
        QVERIFY(!p->tarayici_dugmesi()->isHidden());
        QVERIFY(p->indir_dugmesi()->isEnabled());
        QVERIFY(p->sonra_dugmesi()->isEnabled());
        const QList<QJsonObject> k = hata_kaydi::kayitlar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().value("tur").toString(), QStringLiteral("hata"));
        QCOMPARE(k.first().value("ozet").toString(), QStringLiteral("Güncelleme indirmesi başlamadı (bekçi süresi doldu)."));
        // The detail names the time actually used, so it changes with the value given to
        // bekletilen_indirme.
        QCOMPARE(k.first().value("ayrinti").toString(), QStringLiteral("150 ms içinde hiç ilerleme gelmedi."));
        QCOMPARE(k.first().value("ekran").toString(), QStringLiteral("Güncelleme"));
        QVERIFY(p->grab().save(test_destek::cikti_klasoru() + "/guncelleme_baslamadi.png"));

        // Nobody presses a button again: the same worker gets its answer after 1200 ms, and the
        // window goes on to the install step and the quit.
        QTRY_COMPARE_WITH_TIMEOUT(cikis, 1, 15000);
        QCOMPARE(betikler.size(), 1);
        QVERIFY(QFile::exists(QDir(guncelleme::klasor()).filePath(DOSYA)));
        // One request in all shows that the late success came from the first download.
        QCOMPARE(indirme_istekleri().size(), 1);
    }

    // The known fault: pressing again after the watchdog follows the running download rather
    // than starting a second one; closing the window then leaves no crash, no file, and
    // whatever the download still reports is ignored.
    void tekrar_bas_ve_kapat()
    {
        ApiClient api(sunucu->adres());
        auto p = bekletilen_indirme(api, 100);
        QVERIFY(p);
        QTRY_COMPARE(p->durum(), GuncellemePenceresi::Durum::Baslamadi);
        QCOMPARE(gp::calisan_indirici_sayisi(), 1);

        QTest::mouseClick(p->indir_dugmesi(), Qt::LeftButton);
        QCOMPARE(p->durum(), GuncellemePenceresi::Durum::Indiriliyor);
        QCOMPARE(gp::calisan_indirici_sayisi(), 1);   // the same download, followed again
        // Following the download again also starts the watchdog again. It fires a second time
        // within the 1200 ms delay and leaves the second log entry.
        QTRY_COMPARE(p->durum(), GuncellemePenceresi::Durum::Baslamadi);
        QCOMPARE(hata_kaydi::kayitlar().size(), 2);

        QTest::mouseClick(p->sonra_dugmesi(), Qt::LeftButton);
        QVERIFY(!p->isVisible());
        QCOMPARE(p->result(), int(QDialog::Rejected));
        // The window is destroyed while the worker is still waiting for the server; from here on
        // the worker must not reach into it.
        p.reset();
        // The worker outlives its window and ends by itself, which the next line waits for.
        QCOMPARE(gp::calisan_indirici_sayisi(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(gp::calisan_indirici_sayisi(), 0, 15000);
        // Gives reports still in the queue time to arrive, so the checks below would notice their
        // effect.
        QTest::qWait(20);
        QVERIFY2(klasordekiler().isEmpty(), qPrintable(klasordekiler().join(", ")));
        QCOMPARE(indirme_istekleri().size(), 1);
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());
        // The answer prepared by bekletilen_indirme is still unused, which proves that no message
        // was shown after closing.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 1);
        QCOMPARE(cikis, 0);
        QVERIFY(betikler.isEmpty());
    }

    // The worker cannot be started: logged, then the download on the UI thread under the
    // wait cursor, and the install step.
    void yedek_indirme()
    {
        // Makes the start of the worker fail, which is the one way into the download on the UI
        // thread.
        gp::isci_baslamasin(true);
        ApiClient api(sunucu->adres());
        auto p = pencere(kayit, api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(p->indir_dugmesi(), Qt::LeftButton);
        // Synchronous: done when the click returns.
        QCOMPARE(cikis, 1);
        // A null pointer means that no override is left, so the wait cursor was taken back.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(gp::calisan_indirici_sayisi(), 0);
        const QList<QJsonObject> k = hata_kaydi::kayitlar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().value("ozet").toString(), QStringLiteral("Güncelleme indiricisi kurulamadı; doğrudan indirmeye düşüldü."));
        // The detail begins with the type of the exception, followed by its text, which is left
        // open here.
        QVERIFY(k.first().value("ayrinti").toString().startsWith("std::runtime_error: "));
        QCOMPARE(betikler.size(), 1);
        QCOMPARE(indirme_istekleri().size(), 1);

        // A fallback that fails: the cursor comes back, the warning and the browser way.
        init();
        // init does not touch the message helper, so the texts seen in the first half are cleared
        // here; otherwise they would stand before the expected ones.
        DiyalogCevaplayici::temizle();
        // Needed again, because init has just allowed the worker to start.
        gp::isci_baslamasin(true);
        QJsonObject bozuk = kayit;
        bozuk.insert("sha256", QString(64, 'a'));
        auto q = pencere(bozuk, api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        q->indirmeyi_baslat();
        // The cursor has to be restored on the failing path as well, or it would stay for the
        // whole program.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(q->durum(), GuncellemePenceresi::Durum::Basarisiz);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Güncelleme", BOZUK}));
        QVERIFY(!q->tarayici_dugmesi()->isHidden());
    }

    // Without a known total the bar turns busy.
    void toplamsiz()
    {
        QJsonObject k = kayit;
        // The digest stays in the record, so the download is still allowed and checked; just the
        // total for the percentage is missing.
        k.remove("boyut");
        ApiClient api(sunucu->adres());
        auto p = pencere(k, api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->indirmeyi_baslat();
        QTRY_COMPARE_WITH_TIMEOUT(cikis, 1, 15000);
        // Minimum and maximum both at 0 is how a QProgressBar is told to show a busy state instead
        // of a percentage.
        QCOMPARE(p->cubuk()->minimum(), 0);
        QCOMPARE(p->cubuk()->maximum(), 0);
    }

    void install_basarisiz()
    {
        guncelleme::windows_taklidi({});   // the real step: refused off Windows
        ApiClient api(sunucu->adres());
        auto p = pencere(kayit, api);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->indirmeyi_baslat();
        QTRY_COMPARE(p->durum(), GuncellemePenceresi::Durum::Basarisiz);
        // The collecting hook is installed once in initTestCase and not in init, so it is put back
        // here, before the checks that might end this function.
        guncelleme::windows_taklidi([this](const QString& betik, const QString&) { betikler << betik; });
        if (guncelleme::windows_mu())
            QSKIP("the real install step runs on Windows");
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(1), QStringLiteral("Otomatik kurulum yalnızca Windows'ta yapılıyor."));
        // The download itself was good and the install step failed, yet the window offers the same
        // ways on as after a failed download.
        QVERIFY(p->tarayici_dugmesi()->isEnabled());
        QVERIFY(p->indir_dugmesi()->isEnabled());
        QCOMPARE(cikis, 0);
    }

    void tarayici()
    {
        // The address ends in a slash here, and the expected download address below must still
        // have a single one between server and path.
        ApiClient api(sunucu->adres() + "/");
        auto p = pencere(kayit, api);
        QCOMPARE(p->tarayici_adresi(), sunucu->adres() + "/surum/indir");
        p->tarayicida_indir();
        // The complete list is compared, so a second opening of the browser would be noticed.
        QCOMPARE(acilan, (QList<QUrl>{QUrl(sunucu->adres() + "/surum/indir")}));
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().isEmpty());

        // When the browser does not open, the message has to contain the address, so that the user
        // can type it in.
        tarayici_acilir = false;
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->tarayicida_indir();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Güncelleme", "Tarayıcı açılamadı. Kurulum dosyasını şu adresten indirebilirsiniz:\n\n"
                                                + sunucu->adres() + "/surum/indir"}));
    }

    void goruntuler()
    {
        ApiClient api(sunucu->adres());
        {
            GuncellemePenceresi p(api, kayit);
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            QCoreApplication::processEvents();
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + "/guncelleme.png"));
        }
        // The keys are the Turkish texts as the program looks them up. The names in braces must
        // appear unchanged in the translation, because the version and the size are put in their
        // place.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"Güncelleme", QStringLiteral("التحديث")},
            {"Yeni sürüm hazır: {yeni}", QStringLiteral("إصدار جديد جاهز: {yeni}")},
            {"Şu anki sürüm: {eski}   ·   İndirilecek: {boyut} MB",
             QStringLiteral("الإصدار الحالي: {eski}   ·   حجم التنزيل: {boyut} ميغابايت")},
            {"Sonra", QStringLiteral("لاحقًا")},
            {"Tarayıcıda indir", QStringLiteral("التنزيل في المتصفح")},
            {"İndir ve kur", QStringLiteral("تنزيل وتثبيت")},
            {"İndirme başlamadı. Aşağıdaki düğmeyle tarayıcıdan indirebilirsiniz.",
             QStringLiteral("لم يبدأ التنزيل. يمكنك التنزيل من المتصفح بالزر أدناه.")},
        }));
        // Switched before the next window is built, whose button is expected to have the Arabic
        // text from the start.
        test_destek::dile_gec(QStringLiteral("ar"));
        {
            // A short watchdog, so that the picture of the failed start does not take long; the
            // server keeps silent for longer than this.
            gp::bekci_suresini_ayarla(50);
            QVERIFY(!sunucu->ariza_ekle({{"yontem", "GET"}, {"yol", "/surum/indir/*"}, {"tur", "isleme_sustur"}, {"ms", 300}}).isEmpty());
            GuncellemePenceresi p(api, kayit);
            QCOMPARE(p.indir_dugmesi()->text(), QStringLiteral("تنزيل وتثبيت"));
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + "/guncelleme_ar.png"));
            p.indirmeyi_baslat();
            QTRY_COMPARE(p.durum(), GuncellemePenceresi::Durum::Baslamadi);
            QCoreApplication::processEvents();
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + "/guncelleme_baslamadi_ar.png"));
        }
        // The language and the dictionary folder belong to the whole program and not to this
        // window, so both are put back.
        test_destek::dile_gec(QStringLiteral("tr"));
        ceviri::sozluk_klasorunu_ayarla({});
    }
};

TARVELO_TEST_MAIN(GuncellemePenceresiTesti)
#include "tst_guncelleme_penceresi.moc"
