// The kept creates whose reply was lost: one per kind and company in a file of the user's
// data folder, readable by the user alone and written whole; a create kept from before it
// leaves until the server answered it; which status failures count as the server's refusal.

#include "api_hatalari.h"
#include "hata_kaydi.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

using namespace yanitsiz_istekler;

namespace {

QJsonObject govde(const QString& sirket, const QString& kimlik, const QString& tutar = QStringLiteral("40"))
{
    return QJsonObject{{"company_id", sirket}, {"tutar", tutar}, {"istek_kimligi", kimlik}};
}

} // namespace

class YanitsizIsteklerTesti : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(dosya());
    }

    void tur_ve_sirket_basina_bir_istek()
    {
        QVERIFY(!bul(Tur::Satis, "s1"));
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "a")));
        QVERIFY(sakla(Tur::Satis, "s2", govde("s2", "b")));
        QVERIFY(sakla(Tur::KasaHareketi, "s1", govde("s1", "c")));
        // Another request of the same kind and company takes the place of the first.
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "d", "50")));
        QCOMPARE(*bul(Tur::Satis, "s1"), govde("s1", "d", "50"));
        QCOMPARE(*bul(Tur::Satis, "s2"), govde("s2", "b"));
        QCOMPARE(*bul(Tur::KasaHareketi, "s1"), govde("s1", "c"));
        QVERIFY(!bul(Tur::Alis, "s1"));
        QVERIFY(!bul(Tur::MasrafFisi, "s2"));

        // Dropped only while it still is the request of that id.
        birak(Tur::Satis, "s1", "a");
        QVERIFY(bul(Tur::Satis, "s1"));
        birak(Tur::Satis, "s1", "d");
        QVERIFY(!bul(Tur::Satis, "s1"));
        birak(Tur::KasaHareketi, "s1");
        QVERIFY(!bul(Tur::KasaHareketi, "s1"));
        birak(Tur::Satis, "s2");
        // Nothing kept, no file.
        QVERIFY(!QFile::exists(dosya()));
    }

    // What a later start finds: the file itself, for this user alone, whole, with no
    // temporary file left beside it.
    void dosya_kullaniciya_ozel_ve_butun()
    {
        QVERIFY(sakla(Tur::Alis, "s1", govde("s1", "a")));
        QCOMPARE(QFileInfo(dosya()).absolutePath(), QDir(hata_kaydi::klasor()).absolutePath());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dosya()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QFile f(dosya());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject ici = QJsonDocument::fromJson(f.readAll()).object();
        const QJsonObject ilk = ici.value("istekler").toArray().at(0).toObject();
        QCOMPARE(ilk.value("tur").toString(), QStringLiteral("alis"));
        QCOMPARE(ilk.value("sirket").toString(), QStringLiteral("s1"));
        QCOMPARE(ilk.value("govde").toObject(), govde("s1", "a"));
        QCOMPARE(QDir(hata_kaydi::klasor()).entryList({QStringLiteral("yanitsiz_istekler*")}, QDir::Files),
                 QStringList{QStringLiteral("yanitsiz_istekler.json")});
        // Rewritten over an existing file: still the user's alone.
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "b")));
        QCOMPARE(::stat(QFile::encodeName(dosya()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    // Kept before the request leaves (a crash in the call keeps it), dropped once the server
    // answered; kept when no answer came.
    void gonder_data()
    {
        QTest::addColumn<int>("sonuc");   // 0 reply, else a status, -1 no reply, -2 unreadable reply
        QTest::addColumn<bool>("kalir");
        QTest::newRow("reply") << 0 << false;
        QTest::newRow("422 refusal") << 422 << false;
        QTest::newRow("409 refusal") << 409 << false;
        QTest::newRow("no reply") << -1 << true;
        QTest::newRow("unreadable reply") << -2 << true;
        QTest::newRow("503") << 503 << true;
        QTest::newRow("504 of a gateway") << 504 << true;
        QTest::newRow("401 lapsed login") << 401 << true;
    }
    void gonder()
    {
        QFETCH(int, sonuc);
        QFETCH(bool, kalir);
        const QJsonObject g = govde("s1", "k1");
        std::optional<QJsonObject> giderken;
        auto olustur = [&](const QJsonObject& x) -> QJsonObject {
            giderken = bul(Tur::MasrafFisi, "s1");
            if (sonuc == -1)
                throw TasimaHatasi(TasimaHatasi::Neden::ZamanAsimi, QStringLiteral("zaman aşımı"));
            if (sonuc == -2)
                throw CozumlemeHatasi(QStringLiteral("okunamadı"));
            if (sonuc > 0)
                throw DurumHatasi(sonuc, QStringLiteral("{}"), QJsonObject{{"detail", "olmaz"}}, QStringLiteral("POST"), QStringLiteral("/masraf-fisleri"));
            return QJsonObject{{"id", "f1"}, {"istek_kimligi", x.value("istek_kimligi")}};
        };
        bool atildi = false;
        try {
            const QJsonObject y = yanitsiz_istekler::gonder(Tur::MasrafFisi, g, olustur);
            QCOMPARE(y.value("id").toString(), QStringLiteral("f1"));
        } catch (const ApiHatasi&) {
            atildi = true;
        }
        QCOMPARE(atildi, sonuc != 0);
        QCOMPARE(giderken, std::optional<QJsonObject>(g));
        QCOMPARE(bul(Tur::MasrafFisi, "s1").has_value(), kalir);
    }

    void reddedildi_mi_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("red");
        for (int d : {400, 403, 404, 409, 415, 422})
            QTest::newRow(qPrintable(QString::number(d))) << d << true;
        for (int d : {401, 408, 429, 500, 502, 503, 504})
            QTest::newRow(qPrintable(QString::number(d))) << d << false;
    }
    void reddedildi_mi()
    {
        QFETCH(int, durum);
        QFETCH(bool, red);
        QCOMPARE(yanitsiz_istekler::reddedildi_mi(DurumHatasi(durum, {}, {}, QStringLiteral("POST"), QStringLiteral("/x"))), red);
    }

    // A file that cannot be written (here a folder stands in its place) keeps the request
    // for the rest of the run, and says so in the error log once.
    void yazilamayan_dosya()
    {
        hata_kaydi::temizle();
        QVERIFY(QDir().mkpath(dosya()));
        QVERIFY(!sakla(Tur::Satis, "s1", govde("s1", "a")));
        QVERIFY(!sakla(Tur::Alis, "s1", govde("s1", "b")));
        QCOMPARE(*bul(Tur::Satis, "s1"), govde("s1", "a"));
        QCOMPARE(*bul(Tur::Alis, "s1"), govde("s1", "b"));
        int kayit = 0;
        for (const QJsonObject& k : hata_kaydi::kayitlar())
            kayit += k.value("ekran").toString() == u"Yanıtsız istekler";
        QCOMPARE(kayit, 1);
        QVERIFY(QDir(dosya()).removeRecursively());
        // Writable again: what memory held goes to the file.
        birak(Tur::Satis, "s1");
        QVERIFY(!bul(Tur::Satis, "s1"));
        QFile f(dosya());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(f.readAll()).object().value("istekler").toArray().size(), 1);
    }
};

TARVELO_TEST_MAIN(YanitsizIsteklerTesti)
#include "tst_yanitsiz_istekler.moc"
