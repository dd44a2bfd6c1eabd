// Self-update against the stand-in server's release record and download path: the check,
// the chunked download with its progress and digest, the refused records (unsafe file
// names, no digest, short downloads, an unencrypted source), the batch text and the
// install step with its signature check (a verifier of the test in the system's place).
// A short body that the server cuts off is served by a small HTTP server inside the test.

#include "api_client.h"
#include "api_hatalari.h"
#include "calisma_modu.h"
#include "guncelleme.h"
#include "platform.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "test_destek.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <httplib.h>

#include <thread>

namespace {

// The same length and seed give the same bytes in each run, so a failing download can be repeated
// with identical content and an identical digest.
QByteArray rastgele(qsizetype n, quint32 tohum)
{
    // The array may start uninitialised because the loop below writes each position from 0 to n -
    // 1 before the bytes are returned.
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator r(tohum);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(r.generate() & 0xff);
    return b;
}

// The publisher these tests build for.
const QString YAYINCI = QStringLiteral("Tarvelo Yazılım A.Ş.");

using ImzaDurumu = platform::ImzaSonucu::Durum;

// The system's signature check answers `durum` for every file; the files it was asked
// about go into `sorulan`.
void dogrulayici(ImzaDurumu durum, const QString& imzalayan, QStringList* sorulan = nullptr)
{
    // The lambda holds copies of the status and the name, so both outlast this call. The list is
    // held only as a pointer and has to be alive whenever a signature check runs.
    platform::imza_dogrulayicisini_degistir([=](const QString& yol) {
        if (sorulan)
            sorulan->append(yol);
        // The third value is the same for each status. The row with the invalid signature expects
        // to find it in brackets in the error text.
        return platform::ImzaSonucu{durum, imzalayan, QStringLiteral("0x800b0100")};
    });
}

// Gives the digest as lower-case hex, 64 characters. That is the form the server's record uses, so
// the tests can compare it directly or turn it into upper case on purpose.
QString ozet(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// Files of the update folder, the installer's temporary names included.
QStringList klasordekiler()
{
    // Hidden files are listed too, so a leftover whose name starts with a dot would show up.
    // Sorting by name makes the result comparable with a fixed list, and a missing folder gives an
    // empty list just as an empty one does.
    return QDir(guncelleme::klasor()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Requests the stand-in server saw for the download path.
int indirme_istegi(test_destek::SunucuSureci& s)
{
    // The match is on the start of the path, so a download of any file name counts, while a
    // request for the record at /surum does not.
    int n = 0;
    for (const QJsonValue& v : s.istekler())
        if (v.toObject().value(QStringLiteral("yol")).toString().startsWith(QStringLiteral("/surum/indir")))
            ++n;
    return n;
}

} // namespace

class GuncellemeTesti : public QObject
{
    Q_OBJECT

    QTemporaryDir surumler_;
    QByteArray kurulum_;   // the installer the release folder offers: 600000 bytes
    // Created only in initTestCase(), once the release folder has its installer. Being declared
    // after surumler_, it is destroyed first, so the server is gone before its folder is deleted.
    std::unique_ptr<test_destek::SunucuSureci> sunucu_;

    // The release folder holds exactly one installer of version `surum`.
    void yayin(const QString& surum)
    {
        // Old installers go first. Otherwise the 0.4.43 file would still lie beside 0.4.41 when
        // the "eski" row needs a server that offers nothing but an older release.
        for (const QString& f : QDir(surumler_.path()).entryList(QDir::Files))
            QFile::remove(surumler_.filePath(f));
        // denetle() expects this same name pattern back in the record's dosya_adi.
        QFile f(surumler_.filePath(QStringLiteral("Tarvelo-Kurulum-%1.exe").arg(surum)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kurulum_);
    }

    // Each call asks the server afresh and returns a copy, so a test can spoil single keys of a
    // valid record without touching what the server hands out next. The server must be running.
    QJsonObject kayit()
    {
        ApiClient api(sunucu_->adres());
        return api.son_surum();
    }

private slots:
    // The order matters: yayin() writes kurulum_, so the bytes come first, and the server is
    // started on a folder that already holds a release.
    void initTestCase()
    {
        QVERIFY(surumler_.isValid());
        // 600000 bytes are two full steps of 262144 and a rest of 75712, which gives the progress
        // test a shorter last step to check.
        kurulum_ = rastgele(600000, 42);
        yayin(QStringLiteral("0.4.43"));
        sunucu_ = std::make_unique<test_destek::SunucuSureci>(
            QStringList{QStringLiteral("--release-dir"), surumler_.path()});
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    // Qt Test calls this after each test function and after each data row, failed ones included,
    // so no row inherits the state of the one before.
    void cleanup()
    {
        guncelleme::windows_taklidi({});
        // std::nullopt takes the replacement away. An empty string would not do, because an empty
        // publisher is a case of its own: a build that names none.
        guncelleme::yayinciyi_degistir(std::nullopt);
        platform::imza_dogrulayicisini_degistir({});
        // Several tests expect klasordekiler() to be empty after a refused download, which holds
        // only if no earlier installer or batch is left.
        QDir(guncelleme::klasor()).removeRecursively();
        // The rows of denetle() publish other versions, while the remaining tests count on kayit()
        // describing 0.4.43.
        yayin(QStringLiteral("0.4.43"));
        calisma_modunu_ayarla(QStringLiteral("ana"));
    }

    // The rows sit around the running version 0.4.42. "sayisal" tells a numeric comparison from a
    // textual one: as text "0.4.100" sorts before "0.4.42" because 1 comes before 4, but as
    // numbers 100 is greater than 42, so an update is expected.
    void denetle_data()
    {
        QTest::addColumn<QString>("sunucudaki");
        QTest::addColumn<bool>("yeni_var");
        QTest::newRow("ayni") << SURUM << false;
        QTest::newRow("yeni") << QStringLiteral("0.4.43") << true;
        QTest::newRow("eski") << QStringLiteral("0.4.41") << false;
        QTest::newRow("sayisal") << QStringLiteral("0.4.100") << true;
    }
    void denetle()
    {
        // The rows are chosen for this version. With another one, 0.4.41 and 0.4.43 might no
        // longer be one step older and one step newer, so a version change has to be followed here
        // and in the rows.
        QCOMPARE(SURUM, QStringLiteral("0.4.42"));
        QFETCH(QString, sunucudaki);
        QFETCH(bool, yeni_var);
        yayin(sunucudaki);
        ApiClient api(sunucu_->adres());
        const auto k = guncelleme::denetle(api);
        QCOMPARE(k.has_value(), yeni_var);
        if (k) {
            QCOMPARE(k->value("surum").toString(), sunucudaki);
            QCOMPARE(k->value("dosya_adi").toString(), QStringLiteral("Tarvelo-Kurulum-%1.exe").arg(sunucudaki));
        }
    }

    // Two replies without a version must both mean "no update": an empty object, and a record that
    // has a file name and a digest but no "surum".
    void yayinsiz_sunucu_ve_surumsuz_yanit()
    {
        // No release folder: the server answers {}.
        test_destek::SunucuSureci bos;
        QVERIFY(bos.basladi());
        ApiClient api(bos.adres());
        QVERIFY(!guncelleme::denetle(api));

        httplib::Server s;
        s.Get("/surum", [](const httplib::Request&, httplib::Response& y) {
            y.set_content(R"({"dosya_adi": "Tarvelo-Kurulum-9.9.9.exe", "sha256": "00"})", "application/json");
        });
        // Binding comes before the thread starts so that the port is known here. Listening blocks,
        // which is why it gets a thread of its own.
        const int kapi = s.bind_to_any_port("127.0.0.1");
        std::thread is([&] { s.listen_after_bind(); });
        // The client may ask only once the server accepts connections, and the stop() below is
        // meant for a server that is already running.
        while (!s.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ApiClient yerel(QStringLiteral("http://127.0.0.1:%1").arg(kapi));
        // The answer is kept and checked after join(). A failing QVERIFY returns from the function
        // at once, and destroying a thread that was not joined ends the whole program.
        const bool yeni = guncelleme::denetle(yerel).has_value();
        s.stop();
        is.join();
        QVERIFY(!yeni);

        // A failure of the server call is not swallowed.
        ApiClient kapali(QStringLiteral("http://127.0.0.1:9"));
        QVERIFY_THROWS_EXCEPTION(TasimaHatasi, guncelleme::denetle(kapali));
    }

    void iyi_ozet_parca_parca_indirir_data()
    {
        QTest::addColumn<bool>("buyuk_harf");
        QTest::addColumn<bool>("boyutlu");
        QTest::newRow("kucuk harf, boyut var") << false << true;
        QTest::newRow("buyuk harf") << true << true;
        QTest::newRow("boyut yok") << false << false;
    }
    // Follows one successful download from the record to the file on disk, and checks that neither
    // the case of the digest nor a missing size changes the outcome.
    void iyi_ozet_parca_parca_indirir()
    {
        QFETCH(bool, buyuk_harf);
        QFETCH(bool, boyutlu);
        QJsonObject k = kayit();
        // Confirms that the server sends the lower-case form, so the toUpper() below really gives
        // indir() a different spelling of the same digest.
        QCOMPARE(k.value("sha256").toString(), ozet(kurulum_));
        if (buyuk_harf)
            k["sha256"] = ozet(kurulum_).toUpper();
        if (!boyutlu)
            k.remove(QStringLiteral("boyut"));
        ApiClient api(sunucu_->adres());
        QList<QPair<qint64, qint64>> ilerleme;
        const QString yol = guncelleme::indir(api, k, [&](qint64 a, qint64 t) { ilerleme.append({a, t}); });

        // Without "boyut" in the record the progress callback gets 0 as the total, which stands
        // for "unknown".
        const qint64 toplam = boyutlu ? 600000 : 0;
        // The first number is the running sum, not the size of a step: 262144, then 2 × 262144 =
        // 524288, then 600000 with the last 75712 bytes. The exact comparison also rules out an
        // extra call at 0 or a repeated last one.
        const QList<QPair<qint64, qint64>> beklenen{{262144, toplam}, {524288, toplam}, {600000, toplam}};
        QCOMPARE(ilerleme, beklenen);
        QCOMPARE(yol, QDir(guncelleme::klasor()).filePath(QStringLiteral("Tarvelo-Kurulum-0.4.43.exe")));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kurulum_);
        // Nothing else stays behind: the temporary name is gone.
        QCOMPARE(klasordekiler(), QStringList{QStringLiteral("Tarvelo-Kurulum-0.4.43.exe")});
    }

    // Only the digest is changed. Size and path still fit, so the whole body arrives and the
    // refusal comes from comparing the digests.
    void yanlis_ozet_dosyayi_birakmaz()
    {
        QJsonObject k = kayit();
        k["sha256"] = ozet("baska bir dosya");
        ApiClient api(sunucu_->adres());
        try {
            guncelleme::indir(api, k);
            QFAIL("a download with a wrong digest was accepted");
        } catch (const GuncellemeHatasi& h) {
            QCOMPARE(h.mesaj(), QStringLiteral("İndirilen dosya bozuk (özet uyuşmuyor). Bağlantı kesilmiş olabilir, tekrar deneyin."));
        }
        QCOMPARE(klasordekiler(), QStringList());
    }

    void onceki_dosya_yalnizca_basariyla_degisir()
    {
        // cleanup() removes the update folder after each test, so opening the file just below
        // depends on klasor() creating it.
        const QString hedef = QDir(guncelleme::klasor()).filePath(QStringLiteral("Tarvelo-Kurulum-0.4.43.exe"));
        {
            QFile f(hedef);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski indirme");
        }
        ApiClient api(sunucu_->adres());
        // Two failures at different stages must leave the earlier file alone: here the body
        // arrives but its digest is wrong, and further down the server refuses the path.
        QJsonObject bozuk = kayit();
        bozuk["sha256"] = ozet("baska");
        QVERIFY_THROWS_EXCEPTION(GuncellemeHatasi, guncelleme::indir(api, bozuk));
        QJsonObject yok = kayit();
        // The release folder has no such file, so the server answers with an error status. That
        // surfaces as DurumHatasi, a different type from the module's own GuncellemeHatasi.
        yok["indirme_yolu"] = QStringLiteral("/surum/indir/Tarvelo-Kurulum-0.4.43.exe.yok");
        QVERIFY_THROWS_EXCEPTION(DurumHatasi, guncelleme::indir(api, yok));
        QFile f(hedef);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski indirme"));
        // The same QFile object is opened again below to read the replacement, and an open one
        // cannot be opened a second time.
        f.close();

        // The returned path equals the old one: a good download takes the place of the earlier
        // file instead of getting a new name beside it.
        QCOMPARE(guncelleme::indir(api, kayit()), hedef);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kurulum_);
    }

    // Each row spoils one key of an otherwise valid record, so the refusal can come only from that
    // value. Just the beginning of the message is compared.
    void guvensiz_kayit_istek_atmadan_reddedilir_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<QString>("metnin_basi");
        const QString ad = QStringLiteral("Sunucunun bildirdiği kurulum dosyası adı kabul edilmedi");
        QTest::newRow("ust klasor") << "dosya_adi" << QJsonValue("../x.exe") << ad;
        QTest::newRow("ters bolu ust klasor") << "dosya_adi" << QJsonValue("..\\x.exe") << ad;
        QTest::newRow("klasor") << "dosya_adi" << QJsonValue("alt/x.exe") << ad;
        // There is no slash in this name, yet on Windows the colon makes it point to a drive, so
        // looking for separators alone would let it through.
        QTest::newRow("surucu") << "dosya_adi" << QJsonValue("C:x.exe") << ad;
        // The installer's name ends up in a batch text, where an ampersand, a percent sign and a
        // quote have a meaning to the command interpreter. These three rows keep them out of the
        // name.
        QTest::newRow("ve isareti") << "dosya_adi" << QJsonValue("a&b.exe") << ad;
        QTest::newRow("yuzde") << "dosya_adi" << QJsonValue("%TEMP%.exe") << ad;
        QTest::newRow("tirnak") << "dosya_adi" << QJsonValue("a\".exe") << ad;
        QTest::newRow("exe degil") << "dosya_adi" << QJsonValue("Tarvelo-Kurulum.msi") << ad;
        // The ending is right but nothing stands before it, so a check of the ending alone would
        // not be enough.
        QTest::newRow("yalniz uzanti") << "dosya_adi" << QJsonValue(".exe") << ad;
        QTest::newRow("ad yok") << "dosya_adi" << QJsonValue() << ad;
        const QString ozetsiz = QStringLiteral("Sunucu bu sürüm için doğrulama özeti (SHA-256) bildirmedi");
        QTest::newRow("ozet yok") << "sha256" << QJsonValue() << ozetsiz;
        // Two spaces are not an empty string, so the digest counts as missing only if blanks are
        // trimmed first.
        QTest::newRow("ozet bos") << "sha256" << QJsonValue("  ") << ozetsiz;
    }
    void guvensiz_kayit_istek_atmadan_reddedilir()
    {
        QFETCH(QString, anahtar);
        QFETCH(QJsonValue, deger);
        QFETCH(QString, metnin_basi);
        QJsonObject k = kayit();
        // A default QJsonValue is null, and the rows use it to mean "key absent": the key is
        // removed rather than sent as a JSON null.
        if (deger.isNull())
            k.remove(anahtar);
        else
            k[anahtar] = deger;
        // Earlier tests have downloaded from the same server, so its log is emptied first.
        // Otherwise the count of 0 expected below would include their requests.
        QVERIFY(sunucu_->istekleri_temizle());
        ApiClient api(sunucu_->adres());
        // The record is judged twice, directly and through indir(), and both must give the same
        // reason. A caller can therefore learn of the problem before it starts a download.
        QCOMPARE(guncelleme::kayit_sorunu(k).left(metnin_basi.size()), metnin_basi);
        try {
            guncelleme::indir(api, k);
            QFAIL("an unsafe release record was downloaded");
        } catch (const GuncellemeHatasi& h) {
            QVERIFY2(h.mesaj().startsWith(metnin_basi), qPrintable(h.mesaj()));
        }
        QCOMPARE(indirme_istegi(*sunucu_), 0);
        QCOMPARE(klasordekiler(), QStringList());
    }

    void duz_adlar_kabul_edilir()
    {
        // The counterpart to the refused names: digits, dots, dashes, underscores, spaces and an
        // upper-case ending are all allowed. Without such a check, a rule that refuses everything
        // would pass the rows above.
        for (const char* ad : {"Tarvelo-Kurulum-0.4.43.exe", "Tarvelo_Kurulum_1.0.EXE", "Tarvelo Kurulum 2.exe"})
            QVERIFY2(guncelleme::dosya_adi_sorunu(QString::fromLatin1(ad)).isEmpty(), ad);
        QVERIFY(guncelleme::kayit_sorunu(kayit()).isEmpty());
    }

    void bildirilenden_kisa_indirme_basarisizdir()
    {
        // The record announces more than the server sends.
        QJsonObject k = kayit();
        // The digest still fits the 600000 bytes that arrive, so the announced size is the only
        // thing that is wrong and the message names both numbers.
        k["boyut"] = 700000;
        ApiClient api(sunucu_->adres());
        try {
            guncelleme::indir(api, k);
            QFAIL("a short download was accepted");
        } catch (const GuncellemeHatasi& h) {
            QCOMPARE(h.mesaj(), QStringLiteral("İndirme yarıda kaldı (600000 / 700000 bayt). Bağlantı kesilmiş olabilir, tekrar deneyin."));
        }
        QCOMPARE(klasordekiler(), QStringList());
    }

    void yarida_kesilen_baglanti_basarisizdir()
    {
        // A server that announces 300000 bytes, sends 100000 and hangs up.
        const QByteArray yarim = rastgele(100000, 7);
        httplib::Server s;
        s.Get("/surum/indir/Tarvelo-Kurulum-0.4.43.exe", [&](const httplib::Request&, httplib::Response& y) {
            y.set_content_provider(300000, "application/octet-stream",
                                   [&](size_t konum, size_t, httplib::DataSink& hedef) {
                                       // The first call has konum 0 and writes all 100000 bytes.
                                       // The next one has konum 100000, which is not below the
                                       // size, so it returns false with 200000 of the announced
                                       // bytes still missing.
                                       if (konum >= size_t(yarim.size()))
                                           return false;   // closes the connection
                                       hedef.write(yarim.constData(), size_t(yarim.size()));
                                       return true;
                                   });
        });
        const int kapi = s.bind_to_any_port("127.0.0.1");
        std::thread is([&] { s.listen_after_bind(); });
        while (!s.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));

        QJsonObject k = kayit();
        k.remove(QStringLiteral("boyut"));   // only the reply's own length tells
        ApiClient api(QStringLiteral("http://127.0.0.1:%1").arg(kapi));
        bool basarisiz = false;
        QString mesaj;
        // Either type is accepted: the broken transfer may be reported by the connection itself or
        // by the module's own checks. What counts is that indir() does not return normally.
        try {
            guncelleme::indir(api, k);
        } catch (const GuncellemeHatasi& h) {
            basarisiz = true;
            mesaj = h.mesaj();
        } catch (const TasimaHatasi& h) {
            basarisiz = true;
            mesaj = h.mesaj();
        }
        // The server is stopped and its thread joined before any check, since a failing check
        // would leave the function with the thread still running.
        s.stop();
        is.join();
        QVERIFY2(basarisiz, "a download cut short was accepted");
        QVERIFY(!mesaj.isEmpty());
        QCOMPARE(klasordekiler(), QStringList());
    }

    void klasor_kullanicinin_kendisinin()
    {
        const QString k = guncelleme::klasor();
        QVERIFY(k.endsWith(QStringLiteral("/Tarvelo-guncelleme")));
        QVERIFY2(k != QDir(QDir::tempPath()).filePath(guncelleme::KLASOR_ADI), qPrintable(k));   // /tmp is shared
        QVERIFY(k.startsWith(test_destek::gecici_kok()));
        const QFileDevice::Permissions izin = QFileInfo(k).permissions();
        // Group and others must have neither read nor write access, because the folder holds an
        // installer and a batch that are about to be run.
        QVERIFY(!(izin & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
    }

    // The batch text is compared byte for byte with a stored file, so any change of wording, order
    // or line ending has to be made there too. The paths are plain text here and need not exist.
    void betik_metni_altin_dosyayla_ayni()
    {
        QFile altin(test_destek::veri_yolu(QStringLiteral("guncelleme/guncelle_kasiyer.bat")));
        QVERIFY(altin.open(QIODevice::ReadOnly));
        const QString yol = QStringLiteral("C:\\Users\\ayse\\AppData\\Local\\Temp\\Tarvelo-guncelleme\\Tarvelo-Kurulum-0.4.43.exe");
        const QString metin = guncelleme::betik_metni(yol, QStringLiteral("kasiyer"));
        QCOMPARE(metin.toLatin1(), altin.readAll());
        // Counted separately, so that the Windows line endings are pinned down by this check as
        // well and not only by the stored file.
        QCOMPARE(metin.count(QStringLiteral("\r\n")), 17);
        QVERIFY(guncelleme::betik_metni(yol, QStringLiteral("ana")).contains(QStringLiteral("/yenidenac=ana >> ")));
        // A "%" of the path is doubled, so the command interpreter keeps it.
        QVERIFY(guncelleme::betik_metni(QStringLiteral("C:\\Users\\a%b\\x.exe"), QStringLiteral("ana"))
                    .contains(QStringLiteral("\"C:\\Users\\a%%b\\x.exe\" /VERYSILENT")));
    }

    void kur_windows_disinda_reddeder()
    {
        QVERIFY(!guncelleme::windows_mu());
        QVERIFY(!guncelleme::paketlenmis_mi());   // a run from the build tree
        try {
            // No installer lies at this path, as the folder was emptied. The message is still the
            // one about Windows, so the platform is checked before the file is looked at.
            guncelleme::kur(QDir(guncelleme::klasor()).filePath(QStringLiteral("Tarvelo-Kurulum-0.4.43.exe")));
            QFAIL("kur ran off Windows");
        } catch (const GuncellemeHatasi& h) {
            QCOMPARE(h.mesaj(), QStringLiteral("Otomatik kurulum yalnızca Windows'ta yapılıyor."));
        }
        QVERIFY(!QFile::exists(QDir(guncelleme::klasor()).filePath(guncelleme::BETIK_ADI)));
    }

    void kur_betigi_yuzle_yazar_data()
    {
        QTest::addColumn<QString>("yuz");
        QTest::newRow("arka ofis") << QStringLiteral("ana");
        QTest::newRow("kasiyer") << QStringLiteral("kasiyer");
    }
    // Runs the whole successful path: download, signature check, batch on disk, hand-over to the
    // starter. The face stored beforehand must turn up in the batch, so that the program reopens
    // as the same one.
    void kur_betigi_yuzle_yazar()
    {
        QFETCH(QString, yuz);
        calisma_modunu_ayarla(yuz);   // this test program has no face flag: the stored face counts
        guncelleme::yayinciyi_degistir(YAYINCI);
        dogrulayici(ImzaDurumu::Gecerli, YAYINCI);
        ApiClient api(sunucu_->adres());
        const QString kurulum = guncelleme::indir(api, kayit());
        QString betik, klasor;
        guncelleme::windows_taklidi([&](const QString& b, const QString& k) {
            betik = b;
            klasor = k;
        });
        guncelleme::kur(kurulum);
        QCOMPARE(klasor, guncelleme::klasor());
        // The name is spelled out here, while other tests use BETIK_ADI, so a changed constant is
        // noticed.
        QCOMPARE(betik, QDir(klasor).filePath(QStringLiteral("guncelle.bat")));
        QFile f(betik);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(f.readAll()), guncelleme::betik_metni(kurulum, yuz));

        // The install step reads the installer's name again before it goes into the batch.
        QVERIFY_THROWS_EXCEPTION(GuncellemeHatasi, guncelleme::kur(QDir(klasor).filePath(QStringLiteral("a&b.exe"))));
    }

    // What the installer is signed with decides whether it runs: only a valid signature of
    // the build's publisher, by its whole name. Anything else writes no batch, starts
    // nothing, and a file judged bad is deleted.
    void kur_yalnizca_yayincinin_imzasini_calistirir_data()
    {
        // Each row sets the publisher the build knows and the verifier's answer, then names the
        // error text and whether the installer is still there afterwards.
        QTest::addColumn<QString>("yayinci");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("imzalayan");
        QTest::addColumn<QString>("ileti");   // empty: the installer runs
        QTest::addColumn<bool>("dosya_kalir");
        // The status travels as an int, so the column needs no metatype for the enum. The test
        // casts it back before it sets the verifier.
        const int gecerli = int(ImzaDurumu::Gecerli);
        QTest::newRow("yayincinin imzasi") << YAYINCI << gecerli << YAYINCI << QString() << true;
        QTest::newRow("imzasiz") << YAYINCI << int(ImzaDurumu::Imzasiz) << QString()
                                 << "Kurulum dosyası imzalı değil; kimden geldiği doğrulanamadığı için çalıştırılmadı ve silindi."
                                 << false;
        QTest::newRow("gecersiz imza") << YAYINCI << int(ImzaDurumu::Gecersiz) << QString()
                                       << "Kurulum dosyasının imzası geçersiz (0x800b0100); dosya çalıştırılmadı ve silindi."
                                       << false;
        QTest::newRow("baska yayinci")
            << YAYINCI << gecerli << QStringLiteral("Kötü Niyet Ltd")
            << "Kurulum dosyası Tarvelo Yazılım A.Ş. tarafından imzalanmamış (imzalayan: Kötü Niyet Ltd); çalıştırılmadı ve silindi."
            << false;
        // The signer's name begins with the whole publisher name. A comparison by prefix or by
        // containment would accept it, so this row demands equality.
        QTest::newRow("adini iceren yayinci")
            << YAYINCI << gecerli << YAYINCI + QStringLiteral(" Sahte")
            << "Kurulum dosyası Tarvelo Yazılım A.Ş. tarafından imzalanmamış (imzalayan: Tarvelo Yazılım A.Ş. Sahte); "
               "çalıştırılmadı ve silindi."
            << false;
        // The signature itself is valid here, but the build has no name to compare it with.
        // Nothing bad was found out about the file, so it stays, as it does in the row where the
        // system cannot check signatures.
        QTest::newRow("yayinci tanimsiz")
            << QString() << gecerli << YAYINCI
            << "Bu programda kurulum dosyalarının yayıncısı tanımlı değil; kurulum dosyasının imzası denetlenemeyeceği için "
               "güncelleme otomatik kurulmuyor."
            << true;
        QTest::newRow("denetim yok") << YAYINCI << int(ImzaDurumu::Desteklenmiyor) << QString()
                                     << "Bu sistemde kurulum dosyasının imzası denetlenemiyor; dosya çalıştırılmadı." << true;
    }
    void kur_yalnizca_yayincinin_imzasini_calistirir()
    {
        QFETCH(QString, yayinci);
        QFETCH(int, durum);
        QFETCH(QString, imzalayan);
        QFETCH(QString, ileti);
        QFETCH(bool, dosya_kalir);
        guncelleme::yayinciyi_degistir(yayinci);
        QStringList sorulan;
        dogrulayici(ImzaDurumu(durum), imzalayan, &sorulan);
        ApiClient api(sunucu_->adres());
        // Downloading works even in the row without a publisher: indir() does not ask for one,
        // only the install step does.
        const QString kurulum = guncelleme::indir(api, kayit());
        int baslatilan = 0;
        guncelleme::windows_taklidi([&](const QString&, const QString&) { ++baslatilan; });
        const QString betik = QDir(guncelleme::klasor()).filePath(guncelleme::BETIK_ADI);

        // Stays empty if kur() throws nothing, which is how the rows with an empty ileti are
        // matched.
        QString hata;
        try {
            guncelleme::kur(kurulum);
        } catch (const GuncellemeHatasi& h) {
            hata = h.mesaj();
        }
        QCOMPARE(hata, ileti);
        if (ileti.isEmpty()) {
            QCOMPARE(baslatilan, 1);
            QVERIFY(QFile::exists(betik));
            // The list must hold exactly one entry, so the verifier is asked once, and with the
            // absolute path.
            QCOMPARE(sorulan, QStringList{QFileInfo(kurulum).absoluteFilePath()});   // the file checked is the file run
            return;
        }
        QCOMPARE(baslatilan, 0);
        QVERIFY(!QFile::exists(betik));
        // The file is removed when it was judged bad and kept when no judgement was possible, as
        // the row says.
        QCOMPARE(QFile::exists(kurulum), dosya_kalir);
    }

    // Over a plain connection to another computer the release, its file and its digest can
    // all be someone else's: nothing is downloaded, whatever the record says.
    void sifresiz_kaynaktan_indirilmez_data()
    {
        QTest::addColumn<QString>("adres");          // the client's server; empty: the stand-in
        QTest::addColumn<QString>("indirme_yolu");   // empty: the stand-in's own
        QTest::addColumn<QString>("sifresiz");       // the address named, empty: allowed
        // The hosts in the plain rows come from a range reserved for documentation, so no real
        // computer is meant.
        QTest::newRow("sunucu http") << "http://192.0.2.10:8000" << QString() << "http://192.0.2.10:8000";
        // The server is the local one, but the record sends the download elsewhere over plain
        // HTTP. The download address is therefore judged as well as the server's, and the message
        // names the one at fault.
        QTest::newRow("indirme http") << QString() << "http://192.0.2.7/Tarvelo-Kurulum-0.4.43.exe"
                                      << "http://192.0.2.7/Tarvelo-Kurulum-0.4.43.exe";
        QTest::newRow("yerel sunucu") << QString() << QString() << QString();
        QTest::newRow("indirme https") << QString() << "https://indir.tarvelo.example/Tarvelo-Kurulum-0.4.43.exe"
                                       << QString();
    }
    void sifresiz_kaynaktan_indirilmez()
    {
        QFETCH(QString, adres);
        QFETCH(QString, indirme_yolu);
        QFETCH(QString, sifresiz);
        QJsonObject k = kayit();
        if (!indirme_yolu.isEmpty())
            k[QStringLiteral("indirme_yolu")] = indirme_yolu;
        ApiClient api(adres.isEmpty() ? sunucu_->adres() : adres);
        // With a publisher set, the source is the only thing kurulum_sorunu() can object to, so
        // its answer must equal that of kaynak_sorunu().
        guncelleme::yayinciyi_degistir(YAYINCI);
        const QString sorun = guncelleme::kaynak_sorunu(api, k);
        QCOMPARE(guncelleme::kurulum_sorunu(api, k), sorun);
        // The allowed rows end here without a download, so the https host of the example is judged
        // but not contacted.
        if (sifresiz.isEmpty()) {
            QCOMPARE(sorun, QString());
            return;
        }
        const QString beklenen = QStringLiteral("Sunucu bağlantısı şifrelenmiyor (%1); güncelleme bu bağlantı üzerinden "
                                                "kurulmuyor. Kurulum dosyasını yöneticinizden isteyin.")
                                     .arg(sifresiz);
        QCOMPARE(sorun, beklenen);
        QVERIFY(sunucu_->istekleri_temizle());
        try {
            guncelleme::indir(api, k);
            QFAIL("a release was downloaded over a plain connection");
        } catch (const GuncellemeHatasi& h) {
            QCOMPARE(h.mesaj(), beklenen);
        }
        QCOMPARE(indirme_istegi(*sunucu_), 0);
        QCOMPARE(klasordekiler(), QStringList());
        // A build that names no publisher rules the automatic way out too.
        guncelleme::yayinciyi_degistir(QString());
        // This client goes back to the local server with an unchanged record, a source found
        // acceptable above. The remaining objection is thus the missing publisher.
        ApiClient yerel(sunucu_->adres());
        QVERIFY(guncelleme::kurulum_sorunu(yerel, kayit()).startsWith(QStringLiteral("Bu programda kurulum dosyalarının")));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated meta-object code has to be
// included at the end, after the class.
TARVELO_TEST_MAIN(GuncellemeTesti)
#include "tst_guncelleme.moc"
