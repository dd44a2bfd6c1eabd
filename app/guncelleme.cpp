/*
 * Finds a newer release on the server, downloads its installer and starts it through a batch file.
 * The release record from denetle feeds kurulum_sorunu and indir, and the path from indir feeds
 * kur. Functions whose names end in sorunu answer with a message, empty when there is no
 * objection, while indir and kur throw GuncellemeHatasi. The digest comes from the same server as
 * the record and only shows that the download is intact; the signature check in kur decides who
 * made it. A mutex guards the two replaceable values, the launcher and the publisher.
 */
#include "guncelleme.h"

#include "api_client.h"
#include "calisma_modu.h"
#include "ceviri.h"
#include "platform.h"
#include "surum.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringEncoder>
#include <mutex>

// toStdString encodes as UTF-8 and mesaj() decodes as UTF-8; the two must stay a pair or Turkish
// letters in the message break.
GuncellemeHatasi::GuncellemeHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}

QString GuncellemeHatasi::mesaj() const
{
    return QString::fromUtf8(what());
}

namespace guncelleme {

namespace guncelleme_ic {
std::mutex kilit;
std::function<void(const QString&, const QString&)> windows_baslaticisi;
std::optional<QString> yayinci_taklidi;

// Hands out a copy so that kur can call the launcher without holding kilit.
std::function<void(const QString&, const QString&)> taklit()
{
    std::lock_guard<std::mutex> k(kilit);
    return windows_baslaticisi;
}

// The body's length as the reply announced it, or -1.
qint64 bildirilen_uzunluk(const AkisYaniti& akis)
{
    const auto u = akis.basi().baslik("content-length");
    bool tamam = false;
    const qint64 n = u ? u->trimmed().toLongLong(&tamam) : -1;
    return tamam && n >= 0 ? n : -1;
}

// A path inside a batch line: the command interpreter reads "%" even between quotes.
QString betikte(const QString& yol)
{
    QString y = QDir::toNativeSeparators(yol);
    y.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return y;
}
} // namespace guncelleme_ic

bool windows_mu()
{
    return platform::windows_mu();
}

bool paketlenmis_mi()
{
    return !platform::derleme_agacindan_mi();
}

std::optional<QJsonObject> denetle(const ApiClient& api)
{
    const QJsonObject kayit = api.son_surum();
    const QString surum = kayit.value(QStringLiteral("surum")).toString().trimmed();
    if (kayit.isEmpty() || surum.isEmpty())
        return std::nullopt;
    // Equal counts as up to date, and so does an older release on the server, which is therefore
    // never offered as an update.
    if (surum_karsilastir(SURUM, surum) >= 0)
        return std::nullopt;
    return kayit;
}

QString klasor()
{
    QString taban;
    if (windows_mu())
        taban = platform::gecici_klasor();   // %TEMP% is the user's own there
    else
        taban = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (taban.isEmpty())
        taban = QDir::homePath();
    const QString yol = QDir(taban).filePath(KLASOR_ADI);
    platform::kullaniciya_ozel_klasor(yol);
    return yol;
}

QString dosya_adi_sorunu(const QString& ad)
{
    const QString gerekce = C("Sunucunun bildirdiği kurulum dosyası adı kabul edilmedi ({ad}): yalnızca \".exe\" ile biten, "
                              "klasör ve özel işaret içermeyen bir dosya adı kullanılabilir.",
                              {{QStringLiteral("ad"), ad.left(120)}});
    // The length test of 4 refuses a bare ".exe". The ending is compared without regard to case,
    // so "KURULUM.EXE" passes.
    if (ad.isEmpty() || ad.size() > 200 || !ad.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)
        || ad.size() == 4 || ad.contains(QStringLiteral("..")) || ad.startsWith(QLatin1Char('.'))
        || ad.startsWith(QLatin1Char(' ')))
        return gerekce;
    // Letters, digits and a few marks only: no separator, no drive colon, nothing that the
    // command interpreter would read (& | < > ^ % ! " ( ) and the like).
    for (const QChar c : ad) {
        const char16_t u = c.unicode();
        // Compared with ASCII ranges instead of isLetter, which would admit letters such as ö. The
        // space is allowed because betik_metni puts the path in quotes.
        const bool harf = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!harf && u != '.' && u != '-' && u != '_' && u != '+' && u != ' ')
            return gerekce;
    }
    return {};
}

QString kayit_sorunu(const QJsonObject& kayit)
{
    const QString ad = kayit.value(QStringLiteral("dosya_adi")).toString();
    if (const QString s = dosya_adi_sorunu(ad); !s.isEmpty())
        return s;
    if (kayit.value(QStringLiteral("indirme_yolu")).toString().trimmed().isEmpty())
        return C("Sunucu bu sürüm için bir indirme adresi bildirmedi.");
    if (kayit.value(QStringLiteral("sha256")).toString().trimmed().isEmpty())
        return C("Sunucu bu sürüm için doğrulama özeti (SHA-256) bildirmedi; denetlenemeyen bir dosya otomatik "
                 "olarak kurulmuyor. Kurulum dosyasını tarayıcıdan indirip elle kurabilirsiniz.");
    return {};
}

QString indirme_adresi(const ApiClient& api, const QJsonObject& kayit)
{
    // The same reading as the download call's (surum_indir).
    const QString yol = kayit.value(QStringLiteral("indirme_yolu")).toString().trimmed();
    if (yol.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        || yol.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return yol;
    QString taban = api.adres.al().trimmed();
    // The base loses its trailing slashes and the path gains a leading one if it has none, so a
    // single slash joins a/ and b as well as a and /b.
    while (taban.endsWith(QLatin1Char('/')))
        taban.chop(1);
    return taban + (yol.startsWith(QLatin1Char('/')) ? yol : QLatin1Char('/') + yol);
}

QString kaynak_sorunu(const ApiClient& api, const QJsonObject& kayit)
{
    // Over a plain connection anyone on the way can hand out a "newer" release, its file and
    // its digest together.
    for (const QString& adres : {api.adres.al(), indirme_adresi(api, kayit)}) {
        // Both addresses are tested because indirme_yolu may be a full address on another host,
        // whose connection says nothing about that of the server.
        if (sifresiz_adres_mi(adres))
            return C("Sunucu bağlantısı şifrelenmiyor ({adres}); güncelleme bu bağlantı üzerinden kurulmuyor. Kurulum "
                     "dosyasını yöneticinizden isteyin.",
                     {{QStringLiteral("adres"), adres.trimmed().left(200)}});
    }
    return {};
}

QString yayinci()
{
    {
        std::lock_guard<std::mutex> k(guncelleme_ic::kilit);
        // A replacement that is set wins even when it is empty; kurulum_sorunu and imza_karari
        // then refuse as if no publisher were defined.
        if (guncelleme_ic::yayinci_taklidi)
            return guncelleme_ic::yayinci_taklidi->trimmed();
    }
    return QStringLiteral(TARVELO_YAYINCI).trimmed();
}

namespace guncelleme_ic {
QString yayincisiz()
{
    return C("Bu programda kurulum dosyalarının yayıncısı tanımlı değil; kurulum dosyasının imzası denetlenemeyeceği için "
             "güncelleme otomatik kurulmuyor.");
}
} // namespace guncelleme_ic

// Asks beforehand what can be known without the file: the record, the connections, then the
// publisher. indir repeats the first two and kur needs the third, so a release that cannot be
// installed need not be downloaded first.
QString kurulum_sorunu(const ApiClient& api, const QJsonObject& kayit)
{
    if (const QString s = kayit_sorunu(kayit); !s.isEmpty())
        return s;
    if (const QString s = kaynak_sorunu(api, kayit); !s.isEmpty())
        return s;
    if (yayinci().isEmpty())
        return guncelleme_ic::yayincisiz();
    return {};
}

namespace guncelleme_ic {
// Two fields because not every refusal is the file's fault: kur deletes the installer only when
// reddedildi is true, and that deletion is the one the messages speak of.
struct ImzaKarari {
    QString sorun;            // empty: the installer may run
    bool reddedildi = false;  // the file itself was judged (unsigned, invalid, another signer)
};

ImzaKarari imza_karari(const QString& yol)
{
    const QString beklenen = yayinci();
    // Tested before the file is looked at: without a name to compare with, a signature proves
    // nothing, and the file is not to blame, so it is kept.
    if (beklenen.isEmpty())
        return {yayincisiz(), false};
    const platform::ImzaSonucu s = platform::imza_denetle(yol);
    using D = platform::ImzaSonucu::Durum;
    switch (s.durum) {
    case D::Gecerli: {
        // The whole common name, exactly: a name that merely contains it is someone else.
        const QString imzalayan = s.imzalayan.trimmed();
        if (imzalayan == beklenen)
            return {};
        return {C("Kurulum dosyası {yayinci} tarafından imzalanmamış (imzalayan: {imzalayan}); çalıştırılmadı ve silindi.",
                  {{QStringLiteral("yayinci"), beklenen},
                   {QStringLiteral("imzalayan"), imzalayan.isEmpty() ? QStringLiteral("?") : imzalayan.left(200)}}),
                true};
    }
    case D::Imzasiz:
        return {C("Kurulum dosyası imzalı değil; kimden geldiği doğrulanamadığı için çalıştırılmadı ve silindi."), true};
    case D::Gecersiz:
        return {C("Kurulum dosyasının imzası geçersiz ({ayrinti}); dosya çalıştırılmadı ve silindi.",
                  {{QStringLiteral("ayrinti"), s.ayrinti.isEmpty() ? QStringLiteral("?") : s.ayrinti}}),
                true};
    case D::Desteklenmiyor:
        break;
    }
    return {C("Bu sistemde kurulum dosyasının imzası denetlenemiyor; dosya çalıştırılmadı."), false};
}
} // namespace guncelleme_ic

QString imza_sorunu(const QString& yol)
{
    return guncelleme_ic::imza_karari(yol).sorun;
}

QString indir(const ApiClient& api, const QJsonObject& kayit, const std::function<void(qint64, qint64)>& ilerleme)
{
    if (const QString s = kayit_sorunu(kayit); !s.isEmpty())
        throw GuncellemeHatasi(s);
    if (const QString s = kaynak_sorunu(api, kayit); !s.isEmpty())
        throw GuncellemeHatasi(s);
    const QString ad = kayit.value(QStringLiteral("dosya_adi")).toString();
    const QString beklenen_ozet = kayit.value(QStringLiteral("sha256")).toString().trimmed().toLower();
    const qint64 boyut = kayit.value(QStringLiteral("boyut")).toInteger(0);

    const QString hedef = QDir(klasor()).filePath(ad);
    auto akis = api.surum_indir(kayit.value(QStringLiteral("indirme_yolu")).toString());

    // A temporary file beside the target: the installer's name appears only once the
    // download is complete and checked, and an earlier file of that name stays until then.
    QSaveFile dosya(hedef);
    if (!dosya.open(QIODevice::WriteOnly))
        throw GuncellemeHatasi(C("Kurulum dosyası yazılamadı: {d1}", {{QStringLiteral("d1"), dosya.errorString()}}));
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    qint64 alinan = 0;
    for (;;) {
        const QByteArray parca = akis->oku(PARCA_BAYT);
        // An empty piece ends the loop whether or not the body is complete; the length and digest
        // tests below find out which.
        if (parca.isEmpty())
            break;
        if (dosya.write(parca) != parca.size()) {
            // Read before cancelWriting, which replaces the error text with its own.
            const QString neden = dosya.errorString();
            dosya.cancelWriting();
            throw GuncellemeHatasi(C("Kurulum dosyası yazılamadı: {d1}", {{QStringLiteral("d1"), neden}}));
        }
        ozet.addData(parca);
        alinan += parca.size();
        if (ilerleme)
            ilerleme(alinan, boyut > 0 ? boyut : 0);
    }
    const qint64 bildirilen = guncelleme_ic::bildirilen_uzunluk(*akis);
    akis.reset();

    const qint64 beklenen = boyut > 0 ? boyut : bildirilen;
    // The record's size comes first, then the announced length. 4200 of 5000 bytes is reported as
    // an interrupted download; without either figure beklenen is -1 and the digest alone decides,
    // as it does for too many bytes.
    if (beklenen >= 0 && alinan < beklenen) {
        dosya.cancelWriting();
        throw GuncellemeHatasi(C("İndirme yarıda kaldı ({alinan} / {beklenen} bayt). Bağlantı kesilmiş olabilir, "
                                 "tekrar deneyin.",
                                 {{QStringLiteral("alinan"), QString::number(alinan)},
                                  {QStringLiteral("beklenen"), QString::number(beklenen)}}));
    }
    // toHex gives lower-case digits, which is why beklenen_ozet was lowered above.
    if (QString::fromLatin1(ozet.result().toHex()) != beklenen_ozet) {
        dosya.cancelWriting();
        throw GuncellemeHatasi(
            C("İndirilen dosya bozuk (özet uyuşmuyor). Bağlantı kesilmiş olabilir, tekrar deneyin."));
    }
    if (!dosya.commit())
        throw GuncellemeHatasi(C("Kurulum dosyası yazılamadı: {d1}", {{QStringLiteral("d1"), dosya.errorString()}}));
    return hedef;
}

// yeniden_acilis is handed to the installer through /yenidenac. Installer code 0 ends the batch
// with 0, 2 with 2, and other codes, 5 for example, with 1.
QString betik_metni(const QString& kurulum_yolu, const QString& yeniden_acilis)
{
    const QString yol = guncelleme_ic::betikte(kurulum_yolu);
    // The log name uses %~dp0, the batch file's own folder; the first echo uses a single > and so
    // starts the log anew. The ping takes about three seconds and serves as a pause. The exit code
    // is saved in KOD at once, before a later command can change %errorlevel%. The space between
    // %KOD% and >> matters: 2>> would redirect the error stream instead of printing the 2. Inside
    // the brackets of an if, ^( and ^) are escaped because a bare ) would end the block.
    const QStringList satirlar{
        QStringLiteral("@echo off"),
        QStringLiteral("set \"GUNLUK=%~dp0guncelle.log\""),
        QStringLiteral("echo [%date% %time%] guncelleme basliyor> \"%GUNLUK%\""),
        QStringLiteral("ping -n 4 127.0.0.1 >nul"),
        QStringLiteral("echo kurulum: \"") + yol + QStringLiteral("\">> \"%GUNLUK%\""),
        QLatin1Char('"') + yol + QStringLiteral("\" /VERYSILENT /NORESTART /yenidenac=") + yeniden_acilis
            + QStringLiteral(" >> \"%GUNLUK%\" 2>&1"),
        QStringLiteral("set KOD=%errorlevel%"),
        QStringLiteral("echo cikis kodu: %KOD% >> \"%GUNLUK%\""),
        QStringLiteral("if \"%KOD%\"==\"2\" ("),
        QStringLiteral("  echo kurulum iptal edildi, program acilmiyor>> \"%GUNLUK%\""),
        QStringLiteral("  exit /b 2"),
        QStringLiteral(")"),
        QStringLiteral("if not \"%KOD%\"==\"0\" ("),
        QStringLiteral("  echo kurulum basarisiz ^(kod %KOD%^), program acilmiyor>> \"%GUNLUK%\""),
        QStringLiteral("  exit /b 1"),
        QStringLiteral(")"),
        QStringLiteral("exit /b 0"),
    };
    return satirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void kur(const QString& kurulum_yolu)
{
    // Fetched once, so the platform test here and the launch at the end see the same launcher.
    // With a replacement set, the steps in between run on other systems too.
    const auto taklit = guncelleme_ic::taklit();
    if (!windows_mu() && !taklit)
        throw GuncellemeHatasi(C("Otomatik kurulum yalnızca Windows'ta yapılıyor."));
    const QFileInfo kurulum(kurulum_yolu);
    // The name goes into the batch text: the same rule as for the download.
    if (const QString s = dosya_adi_sorunu(kurulum.fileName()); !s.isEmpty())
        throw GuncellemeHatasi(s);
    // The last step before the installer is handed on: what runs must come from the
    // publisher, whatever server delivered it.
    if (const auto karar = guncelleme_ic::imza_karari(kurulum.absoluteFilePath()); !karar.sorun.isEmpty()) {
        // A refused file is not left where someone might start it by hand.
        if (karar.reddedildi)
            QFile::remove(kurulum.absoluteFilePath());
        throw GuncellemeHatasi(karar.sorun);
    }
    const QString yeniden_acilis = mod_bayragi(calisma_modu()).mid(2);
    const QString betik_klasoru = kurulum.absolutePath();
    const QString betik = QDir(betik_klasoru).filePath(BETIK_ADI);

    // The command interpreter reads a batch file in the system's ANSI code page.
    QStringEncoder kodlayici(QStringConverter::System);
    const QByteArray bayt = kodlayici.encode(betik_metni(kurulum.absoluteFilePath(), yeniden_acilis));
    QSaveFile dosya(betik);
    // The tests run left to right and stop at the first failure. commit() puts the finished file
    // in place before it is started; without it the temporary file is dropped and an earlier batch
    // stays.
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(bayt) != bayt.size() || !dosya.commit())
        throw GuncellemeHatasi(C("Güncelleme betiği yazılamadı: {d1}", {{QStringLiteral("d1"), dosya.errorString()}}));

    if (taklit) {
        taklit(betik, betik_klasoru);
        return;
    }
    try {
        platform::betik_calistir(betik, betik_klasoru);
    } catch (const std::exception& h) {
        throw GuncellemeHatasi(QString::fromUtf8(h.what()));
    }
}

void windows_taklidi(std::function<void(const QString&, const QString&)> baslatici)
{
    std::lock_guard<std::mutex> k(guncelleme_ic::kilit);
    // An empty function makes kur use the platform's launcher again.
    guncelleme_ic::windows_baslaticisi = std::move(baslatici);
}

void yayinciyi_degistir(std::optional<QString> yayinci)
{
    std::lock_guard<std::mutex> k(guncelleme_ic::kilit);
    // nullopt brings back the publisher name built into the program.
    guncelleme_ic::yayinci_taklidi = std::move(yayinci);
}

} // namespace guncelleme
