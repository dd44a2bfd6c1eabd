/*
 * Checks the error log in hata_kaydi by recording failures and comparing three views of them: the
 * object kaydet() returns, the in-memory list of kayitlar(), and the lines read back from the
 * file. Further tests cover who may read the files and folders the program makes, how listeners
 * are called across threads, Qt messages and exceptions that become records, and the environment
 * snapshot. The log is state of the whole process, so init() empties it before each test and
 * cleanup() takes back the clock, the lock hook and a folder left in the file's place. main()
 * takes one snapshot before the application object exists, which ortam_bilgisi() later compares.
 */
#include "gecikme_kaydi.h"
#include "guncelleme.h"
#include "hata_kaydi.h"
#include "platform.h"
#include "saat.h"
#include "surum.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

// A file that ends in a newline splits into one empty piece too many, which is dropped; just that
// one, so a stray blank line inside the file would still raise the count. A missing file gives the
// same empty list as an empty one.
QList<QByteArray> satirlar()
{
    QFile f(hata_kaydi::dosya());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> r = f.readAll().split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// A broken line gives a warning and an empty object instead of a failure of its own; the caller's
// comparison of a field then fails. The warning does not disturb the log, which takes no qWarning
// messages.
QJsonObject coz(const QByteArray& satir)
{
    QJsonParseError h{};
    const QJsonDocument d = QJsonDocument::fromJson(satir, &h);
    if (h.error != QJsonParseError::NoError || !d.isObject())
        qWarning("not a JSON object: %s", satir.constData());
    return d.object();
}

// Keys of one line in the order they are written.
QStringList anahtar_sirasi(const QByteArray& satir)
{
    QStringList r;
    // A key counts only after the opening brace or after ", ", and only with ": " behind it.
    // Quotes inside a value are escaped, so the detail text `0.4.1, "alıntı": yok` stands in the
    // file with a backslash before the quote and is not taken for a key.
    static const QRegularExpression re(QStringLiteral("(?:^\\{|, )\"([a-z_]+)\": "));
    auto it = re.globalMatch(QString::fromUtf8(satir));
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

// The complete list, in file order: a comparison with it also fails on a missing, additional or
// repeated key.
const QStringList SIRA{"zaman", "tur", "ozet", "ayrinti", "ekran", "surum", "kullanici_adi", "bildirildi"};

// The snapshot taken before the application object existed (see main).
hata_kaydi::Ortam uygulamasiz_ortam;

// Ortam is a sequence of pairs, so the keys come in the order the snapshot was built and can be
// compared as a list.
QStringList anahtarlar(const hata_kaydi::Ortam& o)
{
    QStringList r;
    for (const auto& [a, d] : o)
        r << a;
    return r;
}

// A failure whose message is empty.
struct SessizHata : std::exception {
    // With no message the record has only the type to show. korumali_is_parcacigi() expects the
    // bare type name then, without a trailing ": ".
    const char* what() const noexcept override { return ""; }
};

} // namespace

// Tests may leave records, a user name or an installed message handler behind. Records and name
// are reset by init(); ownerless listeners and the handler stay for the rest of the run, so tests
// that add them have to leave them harmless.
class HataKaydiTesti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Empties the file and the list in memory, so that counts such as "two lines" start from
        // zero.
        hata_kaydi::temizle();
        hata_kaydi::kullaniciyi_bildir(std::nullopt);
        // A fixed clock lets satir_bicimi() compare the timestamp as text, and gives records with
        // equal texts equal times in secilenler_bildirildi().
        saat::ayarla(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    }
    void cleanup()
    {
        // The hook captures a local of its test by reference. A failed check leaves that test
        // before its own reset, so the hook is taken out here as well.
        hata_kaydi::kilit_kancasi_ayarla({});
        saat::ayarla(std::nullopt);
        // Does nothing when the path is an ordinary file, because QDir does not see a folder
        // there; init() removes that one through temizle().
        QDir(hata_kaydi::dosya()).removeRecursively();   // the unwritable-folder case
    }

    void satir_bicimi()
    {
        // Recorded before a user is set, so this line has a null name and the second one carries
        // "ayşe". The detail text has a comma, a colon and quotes, which would upset a writer that
        // does not escape.
        const QJsonObject k = hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Dil dosyası ESKİ: ğüşıöç"),
                                                 QStringLiteral("Sözlük damgası: 0.4.1, \"alıntı\": yok"),
                                                 QStringLiteral("Çeviri"));
        hata_kaydi::kullaniciyi_bildir(QStringLiteral("ayşe"));
        hata_kaydi::kaydet(hata_kaydi::ISTISNA, QStringLiteral("std::runtime_error: x"));

        const QList<QByteArray> s = satirlar();
        QCOMPARE(s.size(), 2);
        for (const QByteArray& satir : s) {
            QCOMPARE(anahtar_sirasi(satir), SIRA);
            QVERIFY(!satir.contains("\\u"));   // non-ASCII written as is
        }
        QVERIFY(s[0].contains("\"ozet\": \"Dil dosyası ESKİ: ğüşıöç\""));
        // Fixes the spacing as well as the values: a space follows every comma and colon, which
        // QJsonDocument's compact form does not write. The line therefore cannot simply be that
        // form.
        QVERIFY(s[0].startsWith("{\"zaman\": \"2026-03-14T09:26:53\", \"tur\": \"hata\", "));
        QVERIFY(s[0].endsWith(", \"kullanici_adi\": null, \"bildirildi\": false}"));

        const QJsonObject d0 = coz(s[0]);
        // The caller gets exactly what the file holds, flag and timestamp included.
        QCOMPARE(d0, k);
        QCOMPARE(d0.value("ayrinti").toString(), QStringLiteral("Sözlük damgası: 0.4.1, \"alıntı\": yok"));
        QCOMPARE(d0.value("ekran").toString(), QStringLiteral("Çeviri"));
        QCOMPARE(d0.value("surum").toString(), SURUM);
        const QJsonObject d1 = coz(s[1]);
        QCOMPARE(d1.value("kullanici_adi").toString(), QStringLiteral("ayşe"));
        QCOMPARE(d1.value("ekran").toString(), QString());
        QCOMPARE(d1.value("ayrinti").toString(), QString());
    }

    // A failure's text composed for a right-to-left screen is logged, and so reported and
    // copied, as the plain text.
    void yon_isaretsiz_kaydedilir()
    {
        // LRI and RLI open an isolated run of text, PDI closes it, and RLM is a single mark. None
        // of them is visible, so a leftover would show up only when a search or a comparison of
        // the copied text fails.
        const QString lri(QChar(0x2066)), rli(QChar(0x2067)), pdi(QChar(0x2069)), rlm(QChar(0x200F));
        const QJsonObject k = hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("تعذّر الحفظ: ") + lri + QStringLiteral("Kaya Gıda Ltd.") + pdi,
                                                 rlm + rli + QStringLiteral("مؤسسة الأمل") + pdi + QStringLiteral(" -1.250,50"));
        QCOMPARE(k.value("ozet").toString(), QStringLiteral("تعذّر الحفظ: Kaya Gıda Ltd."));
        QCOMPARE(k.value("ayrinti").toString(), QStringLiteral("مؤسسة الأمل -1.250,50"));
        const QList<QByteArray> s = satirlar();
        QCOMPARE(s.size(), 1);
        QCOMPARE(coz(s[0]), k);
    }

    // `sinir` chooses the field as well as the limit: 300 sends the input as the summary, 8000 as
    // the details.
    void kesme_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<int>("sinir");
        QTest::addColumn<QString>("beklenen");
        const QString a500(500, QLatin1Char('a'));
        const QString b300(300, QLatin1Char('b'));
        QTest::newRow("özet 500 → ilk 300") << a500 << 300 << a500.left(300);
        QTest::newRow("özet 300, çevresi boşluklu") << ("  \t" + b300 + " \n") << 300 << b300;
        // A space, 300 times b and a c make 302 characters. Trimming first leaves 301, and the cut
        // then drops the c. Cutting first would keep the space and 299 b, and trimming that would
        // leave one b too few.
        QTest::newRow("özet 301 → boşluklar önce atılır") << (" " + b300 + "c") << 300 << b300;
        // Each of these characters takes two UTF-16 units, so 301 of them make a QString of size
        // 602. The limit of 300 characters keeps 600 units; a cut at 300 units would keep 150
        // characters.
        QString emoji;
        for (int i = 0; i < 301; ++i)
            emoji += QString::fromUcs4(U"\U0001F345");
        QTest::newRow("özet: karakter sayılır, UTF-16 birimi değil") << emoji << 300 << emoji.left(600);
        // 9000 characters with the ğ last, so the cut at 8000 falls within the run of d and the ğ
        // goes.
        const QString d9000 = QString(8999, QLatin1Char('d')) + QStringLiteral("ğ");
        QTest::newRow("ayrıntı 9000 → ilk 8000") << d9000 << 8000 << d9000.left(8000);
        // Exactly 8000 characters but 8001 bytes in UTF-8, since ğ takes two. Counting bytes would
        // lose the ğ, and counting the surrounding newlines would cut a text that fits.
        const QString d8000 = QString(7999, QLatin1Char('d')) + QStringLiteral("ğ");
        QTest::newRow("ayrıntı tam 8000") << ("\n" + d8000 + "\n") << 8000 << d8000;
    }
    void kesme()
    {
        QFETCH(QString, girdi);
        QFETCH(int, sinir);
        QFETCH(QString, beklenen);
        const QJsonObject k = sinir == 300 ? hata_kaydi::kaydet(hata_kaydi::HATA, girdi, QStringLiteral("x"))
                                           : hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("x"), girdi);
        const QString alan = sinir == 300 ? QStringLiteral("ozet") : QStringLiteral("ayrinti");
        QCOMPARE(k.value(alan).toString(), beklenen);
        // The file must hold the shortened text too, not just the returned object.
        QCOMPARE(coz(satirlar().last()).value(alan).toString(), beklenen);
    }

    void halka()
    {
        // One record more than the list in memory keeps. The newest stands first, so index i holds
        // 51 - i: index 0 is "51", index 49 is "2", and "1" has fallen out.
        for (int i = 1; i <= 51; ++i)
            hata_kaydi::kaydet(hata_kaydi::HATA, QString::number(i));
        const QList<QJsonObject> k = hata_kaydi::kayitlar();
        QCOMPARE(k.size(), hata_kaydi::AZAMI_KAYIT);
        QCOMPARE(k.first().value("ozet").toString(), QStringLiteral("51"));
        QCOMPARE(k.last().value("ozet").toString(), QStringLiteral("2"));
        for (int i = 0; i < k.size(); ++i)
            QCOMPARE(k[i].value("ozet").toString(), QString::number(51 - i));
        QCOMPARE(satirlar().size(), 51);   // the file keeps everything
    }

    // The logs name customers, amounts and addresses: readable by the user alone, whether
    // the file is made now or was left by an earlier version under the usual umask.
    void kayitlar_yalniz_kullanicinin_data()
    {
        // Crosses the two logs with the two starting points, since a file made now and a file that
        // already exists need different handling to end up with the same mode.
        QTest::addColumn<bool>("gecikme");
        QTest::addColumn<bool>("onceden_var");
        QTest::newRow("hatalar.log yeni") << false << false;
        QTest::newRow("hatalar.log eski dosya") << false << true;
        QTest::newRow("gecikme.jsonl yeni") << true << false;
        QTest::newRow("gecikme.jsonl eski dosya") << true << true;
    }
    void kayitlar_yalniz_kullanicinin()
    {
        QFETCH(bool, gecikme);
        QFETCH(bool, onceden_var);
        // Under 022 a file created in the usual way gets 0644. The 0600 expected below can
        // therefore come only from the program itself.
        const mode_t eski_maske = ::umask(022);
        const QString yol = gecikme ? QDir(hata_kaydi::klasor()).filePath(QStringLiteral("gecikme-izin.jsonl"))
                                    : hata_kaydi::dosya();
        // Earlier tests may have left the file; without this the rows for a new file would append
        // to an old one.
        QFile::remove(yol);
        if (onceden_var) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{}\n");
            f.close();
            // Gives 0644, readable by everybody, whatever the umask did when the file was opened.
            QVERIFY(QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                   | QFileDevice::ReadOther));
        }
        if (gecikme) {
            gecikme::dosyayi_ayarla(yol);
            gecikme::yaz(R"({"yol": "/saglik", "durum": 200})");
        } else {
            hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Cari: Ayşe Kaya, 1.250,00 TL"));
        }
        ::umask(eski_maske);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old file holds the three bytes "{}\n", so a size above 3 shows that the record was
        // added to it. A new file must just not be empty.
        QVERIFY(f.readAll().size() > (onceden_var ? 3 : 0));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(yol).constData(), &st), 0);
        // st_mode also carries the file type, which the mask removes before the comparison.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        if (gecikme)
            gecikme::dosyayi_ayarla(QString());
    }

    // The folders the program makes for itself (the data folder with the logs and the kept
    // requests, the download folder of updates, the folder of the settings file, and every
    // missing folder above them) are the user's alone whatever the umask: in a folder open
    // to all another user could put a kept-requests file that the program would send with
    // this user's login.
    void klasorler_yalniz_kullanicinin_data()
    {
        QTest::addColumn<QString>("ne");
        QTest::addColumn<QStringList>("klasorler");   // below the test's own folder
        QTest::addColumn<bool>("genis_vardi");        // the last one left 0777 beforehand
        // Only the last part of the path is taken over; the folder above it is given by
        // XDG_CACHE_HOME, which the test sets itself.
        const QString guncelleme_klasoru = QFileInfo(guncelleme::klasor()).fileName();
        QTest::newRow("veri klasörü") << "veri" << QStringList{"x", "x/veri", "x/veri/Tarvelo"} << false;
        // Lists the last folder alone: here the test creates x and x/veri itself under umask 0, so
        // their modes say nothing about the program. The other rows list every level, because
        // there the program makes them all.
        QTest::newRow("veri klasörü, eskiden geniş") << "veri" << QStringList{"x/veri/Tarvelo"} << true;
        QTest::newRow("hata kaydının klasörü") << "hata_kaydi" << QStringList{"x", "x/veri", "x/veri/Tarvelo"} << false;
        QTest::newRow("güncelleme klasörü")
            << "guncelleme" << QStringList{"x", "x/onbellek", "x/onbellek/" + guncelleme_klasoru} << false;
        QTest::newRow("ayar dosyasının klasörü") << "ayar" << QStringList{"x", "x/ayar", "x/ayar/Tarvelo"} << false;
    }
    void klasorler_yalniz_kullanicinin()
    {
        QFETCH(QString, ne);
        QFETCH(QStringList, klasorler);
        QFETCH(bool, genis_vardi);
        QTemporaryDir kok;
        QVERIFY(kok.isValid());
        const QDir k(kok.path());
        // Kept so that both variables can be put back before the checks; the tests that follow
        // look up the log's folder again.
        const QByteArray eski_veri = qgetenv("XDG_DATA_HOME"), eski_onbellek = qgetenv("XDG_CACHE_HOME");
        // Points into a folder that does not exist yet, so the program has to make x and x/veri on
        // its way to its own folder. Must be set before the functions below work out their paths.
        qputenv("XDG_DATA_HOME", QFile::encodeName(k.filePath(QStringLiteral("x/veri"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(k.filePath(QStringLiteral("x/onbellek"))));
        // Removes the umask's help: a folder made without an explicit mode would come out as 0777,
        // so 0700 on every level has to be the program's doing.
        const mode_t eski_maske = ::umask(0);
        if (genis_vardi) {
            QVERIFY(QDir().mkpath(k.filePath(klasorler.last())));
            QVERIFY(::chmod(QFile::encodeName(k.filePath(klasorler.last())).constData(), 0777) == 0);
        }
        // Stays empty for "ayar", whose function gets a file path and answers only whether it
        // succeeded; the comparison of paths is skipped then, and the modes are still checked.
        QString yapilan;
        if (ne == QLatin1String("veri"))
            yapilan = platform::uygulama_veri_klasoru();
        else if (ne == QLatin1String("hata_kaydi"))
            yapilan = hata_kaydi::klasor();
        else if (ne == QLatin1String("guncelleme"))
            yapilan = guncelleme::klasor();
        else
            QVERIFY(platform::kullaniciya_ozel_yap(k.filePath(QStringLiteral("x/ayar/Tarvelo/istemci.conf")), true));
        ::umask(eski_maske);
        qputenv("XDG_DATA_HOME", eski_veri);
        qputenv("XDG_CACHE_HOME", eski_onbellek);
        // Canonical paths, because the temporary folder may be reached through a symbolic link.
        // For a folder that does not exist both sides could be empty and equal; the stat() below
        // catches that case.
        if (!yapilan.isEmpty())
            QCOMPARE(QDir(yapilan).canonicalPath(), QDir(k.filePath(klasorler.last())).canonicalPath());
        for (const QString& klasor : klasorler) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(k.filePath(klasor)).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
            // Compared as octal text, so that a failure reads "755" and not 493.
            QCOMPARE(QString::number(st.st_mode & 0777, 8), QStringLiteral("700"));
        }
    }

    void dosya_boyutu_data()
    {
        // The limit lies between the two large rows: a file of 512000 bytes is still appended to,
        // one byte more and the record starts a new file.
        QTest::addColumn<qint64>("boyut");
        QTest::addColumn<bool>("yeniden");
        QTest::newRow("512001 bayt: yeni dosya") << qint64(512001) << true;
        QTest::newRow("512000 bayt: eklenir") << qint64(512000) << false;
        QTest::newRow("küçük dosya: eklenir") << qint64(10) << false;
    }
    void dosya_boyutu()
    {
        QFETCH(qint64, boyut);
        QFETCH(bool, yeniden);
        {
            // The block closes the file, and with that flushes it, before kaydet() looks at its
            // size.
            QFile f(hata_kaydi::dosya());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The filling is one long line with its newline as the last byte. An appended record
            // makes two lines, a restarted file has just the new one.
            QByteArray dolgu(boyut, 'x');
            dolgu[boyut - 1] = '\n';
            f.write(dolgu);
        }
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("son"));
        const QList<QByteArray> s = satirlar();
        // When the record was appended, the old line must still be whole: its size is `boyut`
        // without the newline, so 511999 for 512000.
        QCOMPARE(s.size(), yeniden ? 1 : 2);
        QCOMPARE(coz(s.last()).value("ozet").toString(), QStringLiteral("son"));
        if (!yeniden)
            QCOMPARE(s.first().size(), boyut - 1);
    }

    void rozet_ve_bildirildi()
    {
        // A listener gets a record for each new entry and an empty optional when the marks change;
        // the two are counted apart.
        int bos_cagri = 0;
        int kayitli_cagri = 0;
        QObject baglam;
        // Listeners stay for the run: this one is tied to `baglam` and ends with the test.
        hata_kaydi::dinleyici_ekle(&baglam, [&](const std::optional<QJsonObject>& k) {
            (k ? kayitli_cagri : bos_cagri)++;
        });
        // Freezes do not count as unreported: after two of them and one error the number is 1, and
        // the Qt message then makes it 2.
        hata_kaydi::kaydet(hata_kaydi::DONMA, QStringLiteral("Arayüz 1300 ms yanıt vermedi."));
        hata_kaydi::kaydet(hata_kaydi::DONMA, QStringLiteral("Arayüz 1250 ms yanıt vermedi."));
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("bir"));
        QCOMPARE(hata_kaydi::bildirilmemis_sayisi(), 1);
        hata_kaydi::kaydet(hata_kaydi::QT_MESAJI, QStringLiteral("iki"));
        QCOMPARE(hata_kaydi::bildirilmemis_sayisi(), 2);

        hata_kaydi::bildirildi_isaretle();
        QCOMPARE(hata_kaydi::bildirilmemis_sayisi(), 0);
        for (const QJsonObject& k : hata_kaydi::kayitlar())
            QCOMPARE(k.value("bildirildi").toBool(), true);
        // Marking changes the list in memory only. The file is not rewritten, so its lines keep
        // the value they were appended with.
        for (const QByteArray& s : satirlar())
            QCOMPARE(coz(s).value("bildirildi").toBool(), false);
        // Waited for because listeners with an owner may be called through the event loop. The
        // empty call follows the four records, so once it has arrived their count can be compared
        // without waiting.
        QTRY_COMPARE(bos_cagri, 1);
        QCOMPARE(kayitli_cagri, 4);
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("üç"));
        QCOMPARE(hata_kaydi::bildirilmemis_sayisi(), 1);
    }

    // Marking a report marks the records that went, not those logged since: not even a later
    // record with the same texts in the same second.
    void secilenler_bildirildi()
    {
        // With the clock fixed, the two "iki" records below are equal in every field. Marking by
        // content could not tell them apart, so this test fails if the log finds the sent records
        // that way.
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("bir"));   // the clock stands still

        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("iki"), QStringLiteral("ayrıntı"));
        // Taken between the twins: it holds "bir" and the first "iki", and these are the two that
        // get the mark.
        const QList<QJsonObject> gonderilen = hata_kaydi::kayitlar();
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("iki"), QStringLiteral("ayrıntı"));
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("üç"));
        int bos_cagri = 0;
        QObject baglam;
        hata_kaydi::dinleyici_ekle(&baglam, [&](const std::optional<QJsonObject>& k) { bos_cagri += k ? 0 : 1; });

        hata_kaydi::bildirildi_isaretle(gonderilen);
        QList<bool> isaretler;
        QStringList ozetler;
        for (const QJsonObject& k : hata_kaydi::kayitlar()) {
            isaretler << k.value("bildirildi").toBool();
            ozetler << k.value("ozet").toString();
        }
        // The newest comes first, so the first "iki" in this list is the later one, which was not
        // sent and must stay unmarked.
        QCOMPARE(ozetler, (QStringList{"üç", "iki", "iki", "bir"}));
        QCOMPARE(isaretler, (QList<bool>{false, false, true, true}));
        QCOMPARE(hata_kaydi::bildirilmemis_sayisi(), 2);
        QTRY_COMPARE(bos_cagri, 1);

        // Records already reported may be sent again; the list as the window saw it then.
        hata_kaydi::bildirildi_isaretle(hata_kaydi::kayitlar().mid(0, 1));
        // The window's list had "üç" at its head; marking that one leaves the later "iki" as the
        // single unreported record, at index 1.
        QCOMPARE(hata_kaydi::bildirilmemis_sayisi(), 1);
        QCOMPARE(hata_kaydi::kayitlar().at(1).value("bildirildi").toBool(), false);
    }

    void kullanici_adi()
    {
        // Each call records a throwaway entry and returns the name stored in it, so the checks see
        // what a record made at that moment would carry.
        auto ad = [] { return hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("x")).value("kullanici_adi"); };
        QVERIFY(ad().isNull());   // before the first login
        hata_kaydi::kullaniciyi_bildir(QStringLiteral("mehmet"));
        QCOMPARE(ad().toString(), QStringLiteral("mehmet"));
        hata_kaydi::kullaniciyi_bildir(std::nullopt);   // logout
        QVERIFY(ad().isNull());
        hata_kaydi::kullaniciyi_bildir(QStringLiteral("ali"));
        // An empty name counts as nobody: the field becomes null, just as after a logout, and not
        // an empty text.
        hata_kaydi::kullaniciyi_bildir(QString());
        QVERIFY(ad().isNull());
    }

    // Losing the file must cost nothing else: the returned object, the list in memory and the
    // listeners still work. init() has already removed the log file, without which a folder of
    // that name could not be made, and cleanup() takes the folder away.
    void yazilamayan_dosya()
    {
        // A folder where the file should be: nothing can be appended (also for root).
        QVERIFY(QDir().mkpath(hata_kaydi::dosya()));
        int cagri = 0;
        QObject baglam;
        hata_kaydi::dinleyici_ekle(&baglam, [&](const std::optional<QJsonObject>& k) {
            if (k && k->value("ozet") == QStringLiteral("yazılamadı"))
                ++cagri;
        });
        const QJsonObject k = hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("yazılamadı"));
        QCOMPARE(k.value("ozet").toString(), QStringLiteral("yazılamadı"));
        QCOMPARE(hata_kaydi::kayitlar().size(), 1);
        QTRY_COMPARE(cagri, 1);
        hata_kaydi::temizle();   // a folder it cannot delete is no failure either
        QCOMPARE(hata_kaydi::kayitlar().size(), 0);
    }

    // The listener that throws is registered first. The second one must still be called, and
    // kaydet() must still return its record.
    void dinleyiciler()
    {
        // Listeners stay for the run, so what they touch must outlive the test.
        static std::vector<QString> sira;
        // These two listeners have no owner to end them, so the switch makes them idle for the
        // tests that follow. Left on, the first would throw at each later record.
        static bool etkin = true;
        hata_kaydi::dinleyici_ekle([](const std::optional<QJsonObject>& k) {
            if (etkin && k)
                throw std::runtime_error("bozuk dinleyici");
        });
        hata_kaydi::dinleyici_ekle([](const std::optional<QJsonObject>& k) {
            if (etkin && k)
                sira.push_back(k->value("ozet").toString());
        });
        const QJsonObject k = hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("a"));
        // Turned off before the checks, because a failed QCOMPARE leaves the function at once. The
        // order also shows that ownerless listeners run inside kaydet(): with a delayed call
        // `sira` would stay empty.
        etkin = false;
        QCOMPARE(k.value("ozet").toString(), QStringLiteral("a"));
        QCOMPARE(sira, std::vector<QString>{QStringLiteral("a")});

        // temizle calls nobody and a missing file is fine.
        etkin = true;
        // The second call finds no file left to delete and must pass as quietly as the first.
        hata_kaydi::temizle();
        hata_kaydi::temizle();
        etkin = false;
        QCOMPARE(sira.size(), size_t(1));
        QVERIFY(!QFile::exists(hata_kaydi::dosya()));
        QVERIFY(hata_kaydi::kayitlar().isEmpty());
    }

    // A listener owned by an object runs on its thread, and not at all once it is gone.
    void sahipli_dinleyici()
    {
        // A bare pointer, since the moment of deletion is part of the test.
        auto* sahip = new QObject;
        // Atomic because the listener would touch them from the recording thread if the hand-over
        // to the owner's thread did not work, which is the case under test.
        std::atomic<int> cagri{0};
        std::atomic<bool> dogru_is_parcacigi{true};
        QThread* ana = QThread::currentThread();
        hata_kaydi::dinleyici_ekle(sahip, [&](const std::optional<QJsonObject>&) {
            if (QThread::currentThread() != ana)
                dogru_is_parcacigi = false;
            ++cagri;
        });
        // join() guarantees that the record is complete before the count is read. This thread has
        // not gone back to its event loop in between, so the call can only be waiting;
        // QTRY_COMPARE then runs the loop and lets it through.
        std::thread([] { hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("havuzdan")); }).join();
        QCOMPARE(cagri.load(), 0);   // queued, not yet run
        QTRY_COMPARE(cagri.load(), 1);
        QVERIFY(dogru_is_parcacigi.load());

        // Leaves a call waiting in the queue at the moment the owner is deleted. Qt drops events
        // posted to a destroyed object, so this one is never delivered.
        std::thread([] { hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("sahip gitmeden")); }).join();
        delete sahip;   // a call already queued is dropped with its owner
        std::thread([] { hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("sahip gittikten sonra")); }).join();
        // Gives a stray call 50 ms to show itself. The count stays at the 1 from the first part,
        // which covers the record before the deletion and the one after it.
        QTest::qWait(50);
        QCOMPARE(cagri.load(), 1);
    }

    // Owners come and go on the UI thread while another thread records: a hand-over never
    // reaches an owner that is being destroyed (ThreadSanitizer watches this one).
    void sahipler_giderken_kayit()
    {
        std::atomic<bool> bitti{false};
        std::atomic<int> cagri{0};
        // Numbers the records. The text takes the value before the increment, so the last record
        // made carries the final count less one.
        std::atomic<int> kayit{0};
        std::thread kaydedici([&] {
            while (!bitti.load())
                hata_kaydi::kaydet(hata_kaydi::HATA, QString::number(kayit++));
        });
        // Stopped and joined however the test ends.
        struct Durdur {
            std::atomic<bool>& b;
            std::thread& t;
            // After the normal end the thread has already been joined and this just sets the flag
            // again. When a check returns early it is needed: destroying a std::thread that is
            // still joinable ends the process. `durdur` is declared after the thread and the flag,
            // so it is destroyed before them.
            ~Durdur()
            {
                b = true;
                if (t.joinable())
                    t.join();
            }
        } durdur{bitti, kaydedici};
        // Listeners stay for the run: a bounded number of owners.
        for (int i = 0; i < 150; ++i) {
            auto* sahip = new QObject;
            // The counter is captured by reference and outlives every owner; the record count and
            // the flag are also declared ahead of the thread that uses them.
            hata_kaydi::dinleyici_ekle(sahip, [&cagri](const std::optional<QJsonObject>&) { ++cagri; });
            // Without this wait all the owners could come and go before the other thread has made
            // its first record, and nothing would have been tested.
            if (i == 0)
                QTRY_VERIFY(cagri.load() > 0);   // the recorder is under way
            // The pause lets calls pile up for this owner. processEvents() delivers those, and
            // whatever is queued between it and the delete has to disappear with the owner.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            QCoreApplication::processEvents();
            delete sahip;
        }
        bitti = true;
        kaydedici.join();
        // The recorder has been joined, so no new calls can arise. A rise in the count after this
        // point could only come from a call still queued for an owner already deleted.
        const int once = cagri.load();
        QCoreApplication::processEvents();
        QCOMPARE(cagri.load(), once);   // nothing arrives for the owners that are gone
        // The list in memory ends with the very last record, so nothing was lost or put out of
        // order while owners were going away.
        QCOMPARE(hata_kaydi::kayitlar().first().value("ozet").toString(), QString::number(kayit.load() - 1));
    }

    void es_zamanli_kayit()
    {
        // Six threads with 60 records each give 360 lines. Each has 400 bytes of details, as ş
        // takes two in UTF-8, so the lines are long enough for mixed writes to show. The total
        // stays well below the 512000 bytes at which the file would start anew.
        constexpr int IS = 6, ADET = 60;
        std::vector<std::thread> isler;
        for (int i = 0; i < IS; ++i)
            isler.emplace_back([i] {
                for (int j = 0; j < ADET; ++j) {
                    hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("%1-%2").arg(i).arg(j),
                                       QString(200, QChar(u'ş')));
                    // Mixes reads of the count into the writes; the result does not matter, only
                    // that the two may run at once.
                    if (j % 20 == 0)
                        hata_kaydi::bildirilmemis_sayisi();
                }
            });
        for (auto& t : isler)
            t.join();
        const QList<QByteArray> s = satirlar();
        QCOMPARE(s.size(), IS * ADET);
        // Every text "thread-number" is unique, so 360 lines with 360 different texts mean that
        // none was lost, written twice or torn.
        QSet<QString> gorulen;
        for (const QByteArray& satir : s) {
            QCOMPARE(anahtar_sirasi(satir), SIRA);
            gorulen.insert(coz(satir).value("ozet").toString());
        }
        QCOMPARE(gorulen.size(), IS * ADET);
        QCOMPARE(hata_kaydi::kayitlar().size(), hata_kaydi::AZAMI_KAYIT);
    }

    void qt_mesajlari()
    {
        // Installs the handler through which Qt messages reach the log. No test here takes it away
        // again, so it is still active in those that follow.
        hata_kaydi::kur();
        hata_kaydi::kur();   // a second call changes nothing
        QVERIFY(hata_kaydi::kuruldu_mu());
        // Warnings, debug and info messages must leave the list empty; only the critical one below
        // becomes a record.
        qWarning("sıradan bir uyarı");
        qDebug("ayıklama");
        qInfo("bilgi");
        QVERIFY(hata_kaydi::kayitlar().isEmpty());

        // The number of the source line that holds the qCritical() call, which has to follow
        // directly: a line put between the two, even a comment, makes the check of the details
        // fail.
        const int satir = __LINE__ + 1;
        qCritical("ciddi: %s", "disk dolu");
        QList<QJsonObject> k = hata_kaydi::kayitlar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].value("tur").toString(), hata_kaydi::QT_MESAJI);
        QCOMPARE(k[0].value("ozet").toString(), QStringLiteral("ciddi: disk dolu"));
        const QString ayrinti = k[0].value("ayrinti").toString();
        // The details end in file name and line. Qt fills these in for release builds only if
        // QT_MESSAGELOGCONTEXT is defined.
        QVERIFY2(ayrinti.endsWith(QStringLiteral("tst_hata_kaydi.cpp:%1").arg(satir)), qPrintable(ayrinti));
        QCOMPARE(k[0].value("ekran").toString(), QString());
    }

    // A Qt message raised while the log holds its lock (here: from inside the write) is
    // printed, not recorded, and does not wait for the lock it already holds.
    void kilit_altinda_qt_mesaji()
    {
        hata_kaydi::kur();
        int calisti = 0;
        // The hook runs inside kaydet(), while the lock is held, and raises a message on the same
        // thread. If the handler tried to record it, it would wait for its own thread and the test
        // would hang.
        hata_kaydi::kilit_kancasi_ayarla([&] {
            ++calisti;
            qCritical("kilit altında");
        });
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("dış kayıt"));
        hata_kaydi::kilit_kancasi_ayarla({});
        // Once, for the outer record. A second run would mean that the message had been recorded
        // from within the hook.
        QCOMPARE(calisti, 1);
        const QList<QJsonObject> k = hata_kaydi::kayitlar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].value("ozet").toString(), QStringLiteral("dış kayıt"));
        // Another thread's message waits for the lock and is then recorded.
        std::thread([] { qCritical("başka iş parçacığından"); }).join();
        QCOMPARE(hata_kaydi::kayitlar().size(), 2);
    }

    void korumali_is_parcacigi()
    {
        // An exception that leaves a thread's function ends the process; korumali() catches it and
        // turns it into a record. The three cases are a standard exception with a message, one
        // without, and a thrown value that is no std::exception.
        QThread* t = QThread::create([] {
            hata_kaydi::korumali([] { throw std::runtime_error("indirme koptu"); });
            hata_kaydi::korumali([] { throw SessizHata(); });
            hata_kaydi::korumali([] { throw 42; });
        });
        // Set before the start, as the name has to appear in the first line of the details.
        t->setObjectName(QStringLiteral("guncelleme-indirici"));
        t->start();
        // Waiting comes before the delete: destroying a QThread that is still running aborts the
        // program.
        QVERIFY(t->wait(5000));
        delete t;
        const QList<QJsonObject> k = hata_kaydi::kayitlar();
        QCOMPARE(k.size(), 3);
        // Newest first, so the first exception thrown is at index 2 and the int at index 0.
        QCOMPARE(k[2].value("tur").toString(), hata_kaydi::IS_PARCACIGI_ISTISNASI);
        QCOMPARE(k[2].value("ozet").toString(), QStringLiteral("std::runtime_error: indirme koptu"));
        QCOMPARE(k[2].value("ayrinti").toString(),
                 QStringLiteral("İş parçacığı: guncelleme-indirici\n\nstd::runtime_error: indirme koptu"));
        QCOMPARE(k[1].value("ozet").toString(), QStringLiteral("(anonymous namespace)::SessizHata"));
        // A thrown int has no message to ask for, so the name of its type is all the summary can
        // hold.
        QCOMPARE(k[0].value("ozet").toString(), QStringLiteral("int"));
        QCOMPARE(k[0].value("ekran").toString(), QString());
    }

    void ortam_bilgisi()
    {
        // Six keys and nothing about the display, because no application object existed when the
        // snapshot was taken.
        QCOMPARE(anahtarlar(uygulamasiz_ortam),
                 (QStringList{"uygulama", "surum", "isletim_sistemi", hata_kaydi::CALISMA_ORTAMI_ANAHTARI, "mimari", "qt"}));
        QCOMPARE(uygulamasiz_ortam[0].second.toString(), QStringLiteral("Tarvelo"));
        QCOMPARE(uygulamasiz_ortam[1].second.toString(), SURUM);
        QVERIFY(uygulamasiz_ortam[3].second.toString().contains(QStringLiteral("C++")));

        // A choice left in the settings would take the place of "otomatik" expected below.
        yerel_ayarlar::sil(OLCEK_ALANI, QString::fromLatin1(anahtar::GORUNUM_OLCEGI));
        hata_kaydi::Ortam o = hata_kaydi::ortam();
        QStringList beklenen{"uygulama", "surum", "isletim_sistemi", hata_kaydi::CALISMA_ORTAMI_ANAHTARI, "mimari",
                             "qt", "cizici"};
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // Qt reports a colour scheme from 6.5 on, so the key is expected in just those builds,
        // between cizici and ekran.
        beklenen << "renk_temasi";
#endif
        beklenen << QStringList{"ekran", "kullanilabilir", "olcekleme", "mantiksal_dpi", "ekran_sayisi", "olcek_secimi",
                                "olcek_carpani", "olcege_gore_alan", "yerlesim_istegi", "sigiyor_mu"};
        QCOMPARE(anahtarlar(o), beklenen);
        const QJsonObject j = hata_kaydi::ortam_nesnesi(o);
        QCOMPARE(j.value("qt").toString(), QString::fromLatin1(qVersion()));
        QCOMPARE(j.value("cizici").toString(), QStringLiteral("?"));   // no style in the core
        // Width and height as in "1920x1080"; the actual numbers depend on the machine, so only
        // the form is checked.
        const QRegularExpression boyut(QStringLiteral("^\\d+x\\d+$"));
        QVERIFY(boyut.match(j.value("ekran").toString()).hasMatch());
        QVERIFY(boyut.match(j.value("kullanilabilir").toString()).hasMatch());
        QCOMPARE(j.value("olcekleme").toString(), QStringLiteral("1x"));
        QVERIFY(j.value("mantiksal_dpi").isDouble());
        // The value is a JSON number without a fraction: rounding it down changes nothing.
        QCOMPARE(j.value("mantiksal_dpi").toDouble(), std::floor(j.value("mantiksal_dpi").toDouble()));
        QVERIFY(j.value("ekran_sayisi").toInt() >= 1);
        QCOMPARE(j.value("olcek_secimi").toString(), QStringLiteral("otomatik"));
        QCOMPARE(j.value("olcek_carpani").toString(), QStringLiteral("1.000"));
        QCOMPARE(j.value("yerlesim_istegi").toString(), QStringLiteral("2030x641"));
        // Takes the number before the x and compares it with the 2030 of the layout: an area of
        // "1920x1080" gives HAYIR, one of "2560x1440" gives evet.
        const int genislik = j.value("olcege_gore_alan").toString().section('x', 0, 0).toInt();
        QCOMPARE(j.value("sigiyor_mu").toString(), genislik >= 2030 ? QStringLiteral("evet") : QStringLiteral("HAYIR"));

        // The ordered line keeps that order.
        const QByteArray satir = hata_kaydi::ortam_satiri(o);
        QVERIFY(satir.startsWith("{\"uygulama\": \"Tarvelo\", \"surum\": "));
        QVERIFY(satir.endsWith("\"yerlesim_istegi\": \"2030x641\", \"sigiyor_mu\": \"" +
                               j.value("sigiyor_mu").toString().toUtf8() + "\"}"));

        // The stored choice, then the display-scale module's own answer.
        yerel_ayarlar::yaz(OLCEK_ALANI, QString::fromLatin1(anahtar::GORUNUM_OLCEGI), QStringLiteral("0.90"));
        QCOMPARE(hata_kaydi::ortam_nesnesi(hata_kaydi::ortam()).value("olcek_secimi").toString(), QStringLiteral("0.90"));
        // The stored 0.90 is still in place, so the 0.95 shows that a provider's answer wins over
        // the setting.
        hata_kaydi::olcek_secimi_saglayicisi_ayarla([] { return QStringLiteral("0.95"); });
        hata_kaydi::cizici_saglayicisi_ayarla([] { return QStringLiteral("fusion"); });
        const QJsonObject j2 = hata_kaydi::ortam_nesnesi(hata_kaydi::ortam());
        QCOMPARE(j2.value("olcek_secimi").toString(), QStringLiteral("0.95"));
        QCOMPARE(j2.value("cizici").toString(), QStringLiteral("fusion"));
        // Both providers are taken out again, so later snapshots fall back to the setting and to
        // "?".
        hata_kaydi::olcek_secimi_saglayicisi_ayarla({});
        hata_kaydi::cizici_saglayicisi_ayarla({});

        // Off the UI thread the screens are not read: the snapshot ends after `qt`.
        hata_kaydi::Ortam arka;
        // join() comes before `arka` is read, so the variable captured by reference is never used
        // by two threads at once.
        std::thread([&] { arka = hata_kaydi::ortam(); }).join();
        QCOMPARE(anahtarlar(arka), anahtarlar(uygulamasiz_ortam));
    }
};

// Written out instead of using a ready-made macro because of the order: the test environment is
// prepared first, then the snapshot is taken, and only after that is QApplication created. Moving
// the snapshot below it would add the display keys, and ortam_bilgisi() would fail.
int main(int argc, char** argv)
{
    test_destek::ortami_hazirla();
    uygulamasiz_ortam = hata_kaydi::ortam();
    QApplication uygulama(argc, argv);
    HataKaydiTesti test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hata_kaydi.moc"
