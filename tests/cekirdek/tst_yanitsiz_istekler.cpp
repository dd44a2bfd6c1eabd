// The kept creates whose reply was lost: each on its own under its request id, in a file of
// the user's data folder, readable by the user alone and written whole, read only when it
// is the user's own and closed to others; the first versions' file read as it was; a create
// kept from before it leaves until the server answered it (or certainly never got it);
// which status failures count as the server's refusal; a kill in the middle of a write
// leaves no empty or half file, and a file found empty or unreadable is said in the error log.

#include "api_hatalari.h"
#include "hata_kaydi.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace yanitsiz_istekler;

namespace {

QJsonObject govde(const QString& sirket, const QString& kimlik, const QString& tutar = QStringLiteral("40"))
{
    return QJsonObject{{"company_id", sirket}, {"tutar", tutar}, {"istek_kimligi", kimlik}};
}

// Set in the environment of this program started again by the kill test: it then writes the
// file in a loop instead of testing, until it is killed.
const char* const YAZAN_SUREC = "TARVELO_TEST_YAZAN_SUREC";

// The writer: the file made anew (the first write of a fresh file), then written over, again
// and again; after 20 rounds "hazir" and the microseconds a round took, so that the kills
// can spread over a round however slow this build is.
int yazan_surec(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    QElapsedTimer sure;
    sure.start();
    for (int tur = 1;; ++tur) {
        QFile::remove(dosya());
        sakla(Tur::Satis, "s1", govde("s1", "a"));
        sakla(Tur::Satis, "s1", govde("s1", "b"));
        if (tur == 20) {
            std::printf("hazir %lld\n", static_cast<long long>(sure.nsecsElapsed() / 1000 / tur));
            std::fflush(stdout);
        }
    }
}

// The ids of the requests the file holds, joined by ","; "yok" when there is no file, or what
// is wrong with it.
QString dosyadaki_durum()
{
    const QByteArray yol = QFile::encodeName(dosya());
    struct stat st {};
    if (::lstat(yol.constData(), &st) != 0)
        return errno == ENOENT ? QStringLiteral("yok") : QStringLiteral("stat failed");
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0777) != 0600)
        return QStringLiteral("mode %1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (st.st_size == 0)
        return QStringLiteral("empty");
    QFile f(dosya());
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    QJsonParseError h{};
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll(), &h);
    if (h.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON: ") + h.errorString();
    QStringList kimlikler;
    for (const QJsonValue& v : d.object().value("istekler").toArray())
        kimlikler << v.toObject().value("istek_kimligi").toString();
    return kimlikler.join(',');
}

// The records of the error log from this module whose summary starts with `bas`.
int kayit_sayisi(const QString& bas)
{
    int n = 0;
    for (const QJsonObject& k : hata_kaydi::kayitlar())
        n += k.value("ekran").toString() == u"Yanıtsız istekler" && k.value("ozet").toString().startsWith(bas);
    return n;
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

    // Saves of the same kind and company that all wait for an answer stay side by side, each
    // under its id, the oldest first; a request is replaced only by its own id and dropped
    // only by it.
    void istek_kimligi_basina_bir_istek()
    {
        QVERIFY(!bul(Tur::Satis, "s1"));
        QVERIFY(hepsi(Tur::Satis, "s1").isEmpty());
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "a")));
        QVERIFY(sakla(Tur::Satis, "s2", govde("s2", "b")));
        QVERIFY(sakla(Tur::KasaHareketi, "s1", govde("s1", "c")));
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "d", "50")));
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "e", "60")));
        QCOMPARE(hepsi(Tur::Satis, "s1"), (QList<QJsonObject>{govde("s1", "a"), govde("s1", "d", "50"), govde("s1", "e", "60")}));
        QCOMPARE(*bul(Tur::Satis, "s1"), govde("s1", "e", "60"));
        QCOMPARE(*bul(Tur::Satis, "s1", "d"), govde("s1", "d", "50"));
        QVERIFY(!bul(Tur::Satis, "s2", "d"));
        QVERIFY(!bul(Tur::KasaHareketi, "s1", "a"));
        QCOMPARE(hepsi(Tur::Satis, "s2"), QList<QJsonObject>{govde("s2", "b")});
        QCOMPARE(hepsi(Tur::KasaHareketi, "s1"), QList<QJsonObject>{govde("s1", "c")});
        QVERIFY(!bul(Tur::Alis, "s1"));
        QVERIFY(!bul(Tur::MasrafFisi, "s2"));
        // The same id again: in its own place, the others kept.
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "d", "55")));
        QCOMPARE(hepsi(Tur::Satis, "s1"), (QList<QJsonObject>{govde("s1", "a"), govde("s1", "d", "55"), govde("s1", "e", "60")}));

        // Dropped by its id alone.
        birak(Tur::Satis, "s1", "x");
        birak(Tur::Satis, "s2", "a");
        QCOMPARE(hepsi(Tur::Satis, "s1").size(), 3);
        birak(Tur::Satis, "s1", "d");
        QCOMPARE(hepsi(Tur::Satis, "s1"), (QList<QJsonObject>{govde("s1", "a"), govde("s1", "e", "60")}));
        birak(Tur::Satis, "s1", "a");
        birak(Tur::Satis, "s1", "e");
        QVERIFY(!bul(Tur::Satis, "s1"));
        birak(Tur::KasaHareketi, "s1", "c");
        birak(Tur::Satis, "s2", "b");
        // Nothing kept, no file.
        QVERIFY(!QFile::exists(dosya()));
    }

    // How the user knows a kept request (a sale's customer and total) is kept beside it,
    // never in its body: the body stays as it went out. A repeat kept again without it keeps
    // what it had; the request dropped, it goes with it.
    void ozet_yaninda_saklanir()
    {
        const QJsonObject ozet{{"musteri", "Akdeniz Meyve Pazarı"}, {"tutar", "40"}};
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "a"), GovdeSirasi::Olagan, ozet));
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "b")));
        QCOMPARE(*bul(Tur::Satis, "s1", "a"), govde("s1", "a"));
        QCOMPARE(ozeti(Tur::Satis, "s1", "a"), ozet);
        QVERIFY(ozeti(Tur::Satis, "s1", "b").isEmpty());
        QVERIFY(ozeti(Tur::KasaHareketi, "s1", "a").isEmpty());
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "a")));
        QCOMPARE(ozeti(Tur::Satis, "s1", "a"), ozet);
        birak(Tur::Satis, "s1", "a");
        QVERIFY(ozeti(Tur::Satis, "s1", "a").isEmpty());
        birak(Tur::Satis, "s1", "b");
        QVERIFY(!QFile::exists(dosya()));
    }

    // A file of the first versions (one request per kind and company, the id in the body
    // alone) is read as it is: its requests are kept, repeated in their order and dropped
    // by their id; a new one joins them. An entry that cannot be repeated is left out.
    void eski_dosya_okunur()
    {
        {
            QVERIFY(QDir().mkpath(QFileInfo(dosya()).absolutePath()));
            QFile f(dosya());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            const QJsonArray l{
                QJsonObject{{"tur", "satis"}, {"sirket", "s1"}, {"zaman", "2026-05-01T10:00:00"}, {"govde", govde("s1", "a")}, {"sira", "kasiyer"}},
                QJsonObject{{"tur", "kasa_hareketi"}, {"sirket", "s1"}, {"zaman", "2026-05-01T10:01:00"}, {"govde", govde("s1", "b")}},
                QJsonObject{{"tur", "alis"}, {"sirket", "s1"}, {"govde", QJsonObject{{"company_id", "s1"}}}},   // no id
                QJsonObject{{"tur", "bilinmeyen"}, {"sirket", "s1"}, {"govde", govde("s1", "z")}},
            };
            f.write(QJsonDocument(QJsonObject{{"istekler", l}}).toJson());
        }
        QCOMPARE(hepsi(Tur::Satis, "s1"), QList<QJsonObject>{govde("s1", "a")});
        QCOMPARE(*bul(Tur::KasaHareketi, "s1", "b"), govde("s1", "b"));
        QVERIFY(hepsi(Tur::Alis, "s1").isEmpty());
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "c")));
        QCOMPARE(hepsi(Tur::Satis, "s1"), (QList<QJsonObject>{govde("s1", "a"), govde("s1", "c")}));
        birak(Tur::Satis, "s1", "a");
        QCOMPARE(hepsi(Tur::Satis, "s1"), QList<QJsonObject>{govde("s1", "c")});
        QCOMPARE(hepsi(Tur::KasaHareketi, "s1"), QList<QJsonObject>{govde("s1", "b")});
        // Written again, each entry names its id.
        QFile f(dosya());
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).object().value("istekler").toArray())
            QCOMPARE(v.toObject().value("istek_kimligi").toString(), v.toObject().value("govde").toObject().value("istek_kimligi").toString());
    }

    // Another user could put a file there for this user's login to send: a file that is not
    // this user's own plain file, or that others may read or write, is not read, and the
    // error log says why. The next request kept takes its place, for this user alone.
    void baskasinin_dosyasi_okunmaz_data()
    {
        QTest::addColumn<int>("hal");
        QTest::newRow("readable by others") << 0;
        QTest::newRow("writable by the group") << 1;
        QTest::newRow("another user's") << 2;
        QTest::newRow("a link to another file") << 3;
    }
    void baskasinin_dosyasi_okunmaz()
    {
        QFETCH(int, hal);
        hata_kaydi::temizle();
        const QByteArray ici = QJsonDocument(QJsonObject{{"istekler", QJsonArray{QJsonObject{
                                                                         {"tur", "kasa_hareketi"}, {"sirket", "s1"}, {"govde", govde("s1", "yabanci", "9999")}}}}})
                                   .toJson();
        QVERIFY(QDir().mkpath(QFileInfo(dosya()).absolutePath()));
        const QString baska = QFileInfo(dosya()).absolutePath() + "/baska.json";
        QFile::remove(baska);
        {
            QFile f(hal == 3 ? baska : dosya());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ici);
        }
        const QByteArray yol = QFile::encodeName(dosya());
        switch (hal) {
        case 0:
            QCOMPARE(::chmod(yol.constData(), 0644), 0);
            break;
        case 1:
            QCOMPARE(::chmod(yol.constData(), 0620), 0);
            break;
        case 2:
            QCOMPARE(::chmod(yol.constData(), 0600), 0);
            if (::geteuid() != 0)
                QSKIP("giving a file to another user needs the superuser");
            QCOMPARE(::chown(yol.constData(), 4242, 4242), 0);
            break;
        case 3:
            QCOMPARE(::chmod(QFile::encodeName(baska).constData(), 0600), 0);
            QVERIFY(QFile::link(baska, dosya()));
            break;
        }
        QVERIFY(!bul(Tur::KasaHareketi, "s1"));
        bool yazildi = false;
        QStringList ozetler;
        for (const QJsonObject& k : hata_kaydi::kayitlar()) {
            ozetler << k.value("ozet").toString();
            yazildi = yazildi || (k.value("ekran").toString() == u"Yanıtsız istekler"
                                  && k.value("ozet").toString().startsWith(u"Yanıtı gelmeyen istekler dosyası okunmadı"));
        }
        QVERIFY2(yazildi, qPrintable(ozetler.join(" | ")));
        // A request of this user's own takes the file's place.
        QVERIFY(sakla(Tur::KasaHareketi, "s1", govde("s1", "kendi")));
        QVERIFY(!QFileInfo(dosya()).isSymLink());
        struct stat st {};
        QCOMPARE(::stat(yol.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(bul(Tur::KasaHareketi, "s1"), std::optional<QJsonObject>(govde("s1", "kendi")));
        if (hal == 3) {
            // The file the link pointed to is left as it was.
            QFile f(baska);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), ici);
        }
        QFile::remove(baska);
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

    // A program killed at any moment of writing the file: 200 kills at random moments (a
    // fixed seed) of a process that makes the file anew and writes over it in a loop. What
    // is left is no file, the first content or the second, for the user alone; never an
    // empty or half file. A temporary file left beside it is the user's alone too.
    void oldurulen_yazma_bos_dosya_birakmaz()
    {
        std::mt19937 zar(54);
        QMap<QString, int> sonuclar;
        QStringList yanlislar;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QString::fromLatin1(YAZAN_SUREC), QStringLiteral("1"));
        const QDir klasor(QFileInfo(dosya()).absolutePath());
        for (int i = 0; i < 200; ++i) {
            QFile::remove(dosya());
            QProcess p;
            p.setProcessEnvironment(ortam);
            p.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
            QByteArray cikti;
            while (!cikti.contains('\n') && p.waitForReadyRead(60000))
                cikti += p.readAllStandardOutput();
            QVERIFY2(cikti.startsWith("hazir "), cikti.constData());
            // Anywhere in the next three rounds.
            const int tur_us = qMax(1, cikti.mid(6).trimmed().toInt());
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3 * tur_us)(zar)));
            QCOMPARE(::kill(pid_t(p.processId()), SIGKILL), 0);
            QVERIFY(p.waitForFinished(10000));
            const QString durum = dosyadaki_durum();
            ++sonuclar[durum];
            if (durum != u"yok" && durum != u"a" && durum != u"a,b")
                yanlislar << QStringLiteral("kill %1: %2").arg(i).arg(durum);
            for (const QFileInfo& b : klasor.entryInfoList({QStringLiteral("yanitsiz_istekler.json?*")}, QDir::Files | QDir::Hidden)) {
                if (b.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther))
                    yanlislar << QStringLiteral("kill %1: %2 open to others").arg(i).arg(b.fileName());
                QFile::remove(b.absoluteFilePath());
            }
        }
        QStringList ozet;
        for (auto it = sonuclar.cbegin(); it != sonuclar.cend(); ++it)
            ozet << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
        qInfo("what 200 kills left: %s", qPrintable(ozet.join(" | ")));
        QVERIFY2(yanlislar.isEmpty(), qPrintable(ozet.join(" | ") + "\n" + yanlislar.mid(0, 10).join("\n")));
        // The kills fell in every part of the loop.
        for (const char* d : {"yok", "a", "a,b"})
            QVERIFY2(sonuclar.value(QString::fromLatin1(d)) > 0, qPrintable(ozet.join(" | ")));
    }

    // A file found empty or unreadable keeps nothing, as no file does, but says so in the
    // error log (once, however often it is looked at); the next save takes its place.
    void okunamayan_dosya_kayda_gecer_data()
    {
        QTest::addColumn<QByteArray>("ici");
        QTest::addColumn<int>("izin");
        QTest::newRow("empty") << QByteArray() << 0600;
        QTest::newRow("only blanks") << QByteArray("\n  \n") << 0600;
        QTest::newRow("cut short") << QByteArray(R"({"istekler": [{"tur": "satis", "sirket": "s1", "govde": {"company_id")") << 0600;
        QTest::newRow("not text") << QByteArray("\x00\x01\xff\xfe", 4) << 0600;
        QTest::newRow("a list, not an object") << QByteArray("[]") << 0600;
        QTest::newRow("no list of requests") << QByteArray(R"({"baska": 1})") << 0600;
        QTest::newRow("not readable by its owner") << QByteArray(R"({"istekler": []})") << 0200;
    }
    void okunamayan_dosya_kayda_gecer()
    {
        QFETCH(QByteArray, ici);
        QFETCH(int, izin);
        if (izin == 0200 && ::geteuid() == 0)
            QSKIP("the superuser reads a file whatever its permissions");
        hata_kaydi::temizle();
        {
            QFile f(dosya());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(ici), qint64(ici.size()));
        }
        QCOMPARE(::chmod(QFile::encodeName(dosya()).constData(), mode_t(izin)), 0);
        const QString bas = QStringLiteral("Yanıtı gelmeyen istekler dosyası okunamadı");
        QVERIFY(!bul(Tur::Satis, "s1"));
        QVERIFY(hepsi(Tur::KasaHareketi, "s1").isEmpty());
        QStringList ozetler;
        for (const QJsonObject& k : hata_kaydi::kayitlar())
            ozetler << k.value("ozet").toString();
        QVERIFY2(kayit_sayisi(bas) == 1, qPrintable(ozetler.join(" | ")));
        if (izin == 0200)
            QCOMPARE(::chmod(QFile::encodeName(dosya()).constData(), 0600), 0);
        QVERIFY(sakla(Tur::Satis, "s1", govde("s1", "yeni")));
        QCOMPARE(hepsi(Tur::Satis, "s1"), QList<QJsonObject>{govde("s1", "yeni")});
        QCOMPARE(kayit_sayisi(bas), 1);
    }

    // Kept before the request leaves (a crash in the call keeps it), dropped once the server
    // answered; kept when no answer came.
    void gonder_data()
    {
        QTest::addColumn<int>("sonuc");   // 0 reply, else a status, -1 no reply, -2 unreadable reply, -3 never left
        QTest::addColumn<bool>("tekrar");   // kept already: an earlier sending may have been stored
        QTest::addColumn<bool>("kalir");
        QTest::newRow("reply") << 0 << false << false;
        QTest::newRow("never left") << -3 << false << false;
        QTest::newRow("repeat: reply") << 0 << true << false;
        QTest::newRow("repeat: never left") << -3 << true << true;
        QTest::newRow("repeat: no reply") << -1 << true << true;
        QTest::newRow("422 refusal") << 422 << false << false;
        QTest::newRow("409 refusal") << 409 << false << false;
        QTest::newRow("no reply") << -1 << false << true;
        QTest::newRow("unreadable reply") << -2 << false << true;
        QTest::newRow("503") << 503 << false << true;
        QTest::newRow("504 of a gateway") << 504 << false << true;
        QTest::newRow("401 lapsed login") << 401 << false << true;
    }
    void gonder()
    {
        QFETCH(int, sonuc);
        QFETCH(bool, tekrar);
        QFETCH(bool, kalir);
        const QJsonObject g = govde("s1", "k1");
        if (tekrar)
            QVERIFY(sakla(Tur::MasrafFisi, "s1", g));
        std::optional<QJsonObject> giderken;
        auto olustur = [&](const QJsonObject& x) -> QJsonObject {
            giderken = bul(Tur::MasrafFisi, "s1");
            if (sonuc == -1)
                throw TasimaHatasi(TasimaHatasi::Neden::ZamanAsimi, QStringLiteral("zaman aşımı"));
            if (sonuc == -2)
                throw CozumlemeHatasi(QStringLiteral("okunamadı"));
            if (sonuc == -3)
                throw TasimaHatasi(TasimaHatasi::Neden::Baglanti, QStringLiteral("bağlantı reddedildi"), true);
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
        birak(Tur::Satis, "s1", "a");
        QVERIFY(!bul(Tur::Satis, "s1"));
        QFile f(dosya());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(f.readAll()).object().value("istekler").toArray().size(), 1);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(YAZAN_SUREC))
        return yazan_surec(argc, argv);
    test_destek::ortami_hazirla();
    QApplication uygulama(argc, argv);
    uygulama.setAttribute(Qt::AA_Use96Dpi, true);
    YanitsizIsteklerTesti test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_yanitsiz_istekler.moc"
