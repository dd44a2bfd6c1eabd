// Self-update against the stand-in server's release record and download path: the check,
// the chunked download with its progress and digest, the refused records (unsafe file
// names, no digest, short downloads), the batch text and the install step. A short body
// that the server cuts off is served by a small HTTP server inside the test.

#include "api_client.h"
#include "api_hatalari.h"
#include "calisma_modu.h"
#include "guncelleme.h"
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

QByteArray rastgele(qsizetype n, quint32 tohum)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator r(tohum);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(r.generate() & 0xff);
    return b;
}

QString ozet(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// Files of the update folder, the installer's temporary names included.
QStringList klasordekiler()
{
    return QDir(guncelleme::klasor()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Requests the stand-in server saw for the download path.
int indirme_istegi(test_destek::SunucuSureci& s)
{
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
    std::unique_ptr<test_destek::SunucuSureci> sunucu_;

    // The release folder holds exactly one installer of version `surum`.
    void yayin(const QString& surum)
    {
        for (const QString& f : QDir(surumler_.path()).entryList(QDir::Files))
            QFile::remove(surumler_.filePath(f));
        QFile f(surumler_.filePath(QStringLiteral("Tarvelo-Kurulum-%1.exe").arg(surum)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kurulum_);
    }

    QJsonObject kayit()
    {
        ApiClient api(sunucu_->adres());
        return api.son_surum();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(surumler_.isValid());
        kurulum_ = rastgele(600000, 42);
        yayin(QStringLiteral("0.4.43"));
        sunucu_ = std::make_unique<test_destek::SunucuSureci>(
            QStringList{QStringLiteral("--release-dir"), surumler_.path()});
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    void cleanup()
    {
        guncelleme::windows_taklidi({});
        QDir(guncelleme::klasor()).removeRecursively();
        yayin(QStringLiteral("0.4.43"));
        calisma_modunu_ayarla(QStringLiteral("ana"));
    }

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
        const int kapi = s.bind_to_any_port("127.0.0.1");
        std::thread is([&] { s.listen_after_bind(); });
        while (!s.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ApiClient yerel(QStringLiteral("http://127.0.0.1:%1").arg(kapi));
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
    void iyi_ozet_parca_parca_indirir()
    {
        QFETCH(bool, buyuk_harf);
        QFETCH(bool, boyutlu);
        QJsonObject k = kayit();
        QCOMPARE(k.value("sha256").toString(), ozet(kurulum_));
        if (buyuk_harf)
            k["sha256"] = ozet(kurulum_).toUpper();
        if (!boyutlu)
            k.remove(QStringLiteral("boyut"));
        ApiClient api(sunucu_->adres());
        QList<QPair<qint64, qint64>> ilerleme;
        const QString yol = guncelleme::indir(api, k, [&](qint64 a, qint64 t) { ilerleme.append({a, t}); });

        const qint64 toplam = boyutlu ? 600000 : 0;
        const QList<QPair<qint64, qint64>> beklenen{{262144, toplam}, {524288, toplam}, {600000, toplam}};
        QCOMPARE(ilerleme, beklenen);
        QCOMPARE(yol, QDir(guncelleme::klasor()).filePath(QStringLiteral("Tarvelo-Kurulum-0.4.43.exe")));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kurulum_);
        // Nothing else stays behind: the temporary name is gone.
        QCOMPARE(klasordekiler(), QStringList{QStringLiteral("Tarvelo-Kurulum-0.4.43.exe")});
    }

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
        const QString hedef = QDir(guncelleme::klasor()).filePath(QStringLiteral("Tarvelo-Kurulum-0.4.43.exe"));
        {
            QFile f(hedef);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski indirme");
        }
        ApiClient api(sunucu_->adres());
        QJsonObject bozuk = kayit();
        bozuk["sha256"] = ozet("baska");
        QVERIFY_THROWS_EXCEPTION(GuncellemeHatasi, guncelleme::indir(api, bozuk));
        QJsonObject yok = kayit();
        yok["indirme_yolu"] = QStringLiteral("/surum/indir/Tarvelo-Kurulum-0.4.43.exe.yok");
        QVERIFY_THROWS_EXCEPTION(DurumHatasi, guncelleme::indir(api, yok));
        QFile f(hedef);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski indirme"));
        f.close();

        QCOMPARE(guncelleme::indir(api, kayit()), hedef);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kurulum_);
    }

    void guvensiz_kayit_istek_atmadan_reddedilir_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<QString>("metnin_basi");
        const QString ad = QStringLiteral("Sunucunun bildirdiği kurulum dosyası adı kabul edilmedi");
        QTest::newRow("ust klasor") << "dosya_adi" << QJsonValue("../x.exe") << ad;
        QTest::newRow("ters bolu ust klasor") << "dosya_adi" << QJsonValue("..\\x.exe") << ad;
        QTest::newRow("klasor") << "dosya_adi" << QJsonValue("alt/x.exe") << ad;
        QTest::newRow("surucu") << "dosya_adi" << QJsonValue("C:x.exe") << ad;
        QTest::newRow("ve isareti") << "dosya_adi" << QJsonValue("a&b.exe") << ad;
        QTest::newRow("yuzde") << "dosya_adi" << QJsonValue("%TEMP%.exe") << ad;
        QTest::newRow("tirnak") << "dosya_adi" << QJsonValue("a\".exe") << ad;
        QTest::newRow("exe degil") << "dosya_adi" << QJsonValue("Tarvelo-Kurulum.msi") << ad;
        QTest::newRow("yalniz uzanti") << "dosya_adi" << QJsonValue(".exe") << ad;
        QTest::newRow("ad yok") << "dosya_adi" << QJsonValue() << ad;
        const QString ozetsiz = QStringLiteral("Sunucu bu sürüm için doğrulama özeti (SHA-256) bildirmedi");
        QTest::newRow("ozet yok") << "sha256" << QJsonValue() << ozetsiz;
        QTest::newRow("ozet bos") << "sha256" << QJsonValue("  ") << ozetsiz;
    }
    void guvensiz_kayit_istek_atmadan_reddedilir()
    {
        QFETCH(QString, anahtar);
        QFETCH(QJsonValue, deger);
        QFETCH(QString, metnin_basi);
        QJsonObject k = kayit();
        if (deger.isNull())
            k.remove(anahtar);
        else
            k[anahtar] = deger;
        QVERIFY(sunucu_->istekleri_temizle());
        ApiClient api(sunucu_->adres());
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
        for (const char* ad : {"Tarvelo-Kurulum-0.4.43.exe", "Tarvelo_Kurulum_1.0.EXE", "Tarvelo Kurulum 2.exe"})
            QVERIFY2(guncelleme::dosya_adi_sorunu(QString::fromLatin1(ad)).isEmpty(), ad);
        QVERIFY(guncelleme::kayit_sorunu(kayit()).isEmpty());
    }

    void bildirilenden_kisa_indirme_basarisizdir()
    {
        // The record announces more than the server sends.
        QJsonObject k = kayit();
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
        try {
            guncelleme::indir(api, k);
        } catch (const GuncellemeHatasi& h) {
            basarisiz = true;
            mesaj = h.mesaj();
        } catch (const TasimaHatasi& h) {
            basarisiz = true;
            mesaj = h.mesaj();
        }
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
        QVERIFY(!(izin & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
    }

    void betik_metni_altin_dosyayla_ayni()
    {
        QFile altin(test_destek::veri_yolu(QStringLiteral("guncelleme/guncelle_kasiyer.bat")));
        QVERIFY(altin.open(QIODevice::ReadOnly));
        const QString yol = QStringLiteral("C:\\Users\\ayse\\AppData\\Local\\Temp\\Tarvelo-guncelleme\\Tarvelo-Kurulum-0.4.43.exe");
        const QString metin = guncelleme::betik_metni(yol, QStringLiteral("kasiyer"));
        QCOMPARE(metin.toLatin1(), altin.readAll());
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
    void kur_betigi_yuzle_yazar()
    {
        QFETCH(QString, yuz);
        calisma_modunu_ayarla(yuz);   // this test program has no face flag: the stored face counts
        ApiClient api(sunucu_->adres());
        const QString kurulum = guncelleme::indir(api, kayit());
        QString betik, klasor;
        guncelleme::windows_taklidi([&](const QString& b, const QString& k) {
            betik = b;
            klasor = k;
        });
        guncelleme::kur(kurulum);
        QCOMPARE(klasor, guncelleme::klasor());
        QCOMPARE(betik, QDir(klasor).filePath(QStringLiteral("guncelle.bat")));
        QFile f(betik);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(f.readAll()), guncelleme::betik_metni(kurulum, yuz));

        // The install step reads the installer's name again before it goes into the batch.
        QVERIFY_THROWS_EXCEPTION(GuncellemeHatasi, guncelleme::kur(QDir(klasor).filePath(QStringLiteral("a&b.exe"))));
    }
};

TARVELO_TEST_MAIN(GuncellemeTesti)
#include "tst_guncelleme.moc"
