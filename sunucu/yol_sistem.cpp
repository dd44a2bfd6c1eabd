/*
 * Answers the system requests: server health, the newest installer and its download, error reports
 * from clients, and a company's notification summary. The version and download handlers share one
 * scan of the release folder, whose digests live in a process-wide cache behind a mutex. Error
 * reports work with or without a session and are written with their records and an audit entry in
 * one transaction. Notifications come from producers kept in a registry, which other code fills
 * through bildirim_ureticisi_kaydet and which the summary handler reads on each request.
 * sistem_yollari binds the handlers to their paths and access levels.
 */
#include "yol_sistem.h"

#include "denetim.h"
#include "kripto.h"
#include "oturum.h"
#include "sunucu.h"
#include "yollar.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>
#include <mutex>

namespace sistem_ic {

// The map is created on first call, so a producer can register even during static initialisation.
// It has no lock of its own: registration belongs before requests are served.
QMap<QString, BildirimUreticisi>& ureticiler()
{
    static QMap<QString, BildirimUreticisi> m;
    return m;
}

// The installers of the release folder. Size and digest are computed from the file and kept
// until its size or modification time changes.
struct Kurulum {
    QString ad;
    // Absolute path, also the key of the cache entry.
    QString yol;
    QString surum;
    qint64 boyut = 0;
    QDateTime degisme;
    // Lower-case hex digest; an empty value means the file has not been hashed yet.
    QString sha256;
};

// Guards onbellek. Hold it only for the short lookups and inserts, since a hash made under it
// would stall every other version request.
std::mutex onbellek_kilidi;
QMap<QString, Kurulum> onbellek;

// Splits a dotted version into numbers, so "1.10" becomes 1 and 10. A part that does not fit an
// int counts as 0.
QList<int> parcalar(const QString& s)
{
    QList<int> l;
    for (const QString& p : s.split(QLatin1Char('.')))
        l << p.toInt();
    return l;
}

// Compares part by part as numbers, giving -1, 0 or 1. "1.10" beats "1.9" because 10 > 9, where a
// text comparison would say the opposite. value(i) yields 0 past the end of the shorter list, so
// "1.2" and "1.2.0" are equal.
int karsilastir(const QString& a, const QString& b)
{
    const QList<int> x = parcalar(a), y = parcalar(b);
    for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int p = x.value(i), q = y.value(i);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

// The installers of the folder. A file that is new or changed is hashed outside every lock
// (the database's and the cache's: a 400 MB installer takes seconds), then kept.
QList<Kurulum> kurulumlar(Baglam& b, const QString& klasor)
{
    QList<Kurulum> l;
    // QDir treats an empty path as the current directory, so without this return an unset folder
    // would list whatever lies there.
    if (klasor.isEmpty())
        return l;
    // The version is the digits and dots after the last "-" or "_" before ".exe":
    // "Kurulum-1.4.2.exe" gives 1.4.2, while "a-1.2-3.exe" gives 3 because the leading part is
    // greedy. Files with other names are skipped.
    static const QRegularExpression ad_kurali(QStringLiteral(R"(^.+[-_](\d+(?:\.\d+)*)\.exe$)"), QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QFileInfo, QString>> bulunan;   // file, version
    QList<int> ozetlenecek;
    {
        std::lock_guard<std::mutex> k(onbellek_kilidi);
        for (const QFileInfo& f : QDir(klasor).entryInfoList(QDir::Files | QDir::Readable)) {
            const auto m = ad_kurali.match(f.fileName());
            if (!m.hasMatch())
                continue;
            const Kurulum& o = onbellek.value(f.absoluteFilePath());
            // An unknown path yields a default entry with an empty digest, so new files are caught
            // here too. The index is taken before the append below and is therefore this file's
            // place in bulunan.
            if (o.boyut != f.size() || o.degisme != f.lastModified() || o.sha256.isEmpty())
                ozetlenecek << int(bulunan.size());
            bulunan.append({f, m.captured(1)});
        }
    }
    QMap<QString, Kurulum> yeni;
    // Two requests may hash the same new file at once; both then store an entry under the same
    // key, which costs time but leaves one entry.
    b.kilitsiz([&] {
        for (int i : ozetlenecek) {
            const QFileInfo& f = bulunan.at(i).first;
            QFile dosya(f.absoluteFilePath());
            if (!dosya.open(QIODevice::ReadOnly))
                continue;
            QCryptographicHash h(QCryptographicHash::Sha256);
            // Reads the device in blocks, so the installer is never held in memory as a whole.
            h.addData(&dosya);
            yeni.insert(f.absoluteFilePath(), Kurulum{f.fileName(), f.absoluteFilePath(), bulunan.at(i).second, f.size(), f.lastModified(),
                                                      QString::fromLatin1(h.result().toHex())});
        }
    });
    std::lock_guard<std::mutex> k(onbellek_kilidi);
    for (auto it = yeni.begin(); it != yeni.end(); ++it)
        onbellek.insert(it.key(), it.value());
    // The result follows this scan and not the cache, so the entry of a file since removed from
    // the folder is not returned. A new file that could not be opened has no entry and is left
    // out.
    for (const auto& [f, surum] : bulunan) {
        const auto it = onbellek.constFind(f.absoluteFilePath());
        if (it != onbellek.constEnd() && !it->sha256.isEmpty())
            l << *it;
    }
    return l;
}

// Empty when the folder holds no usable installer. The strict comparison keeps the first of
// several files with equal versions.
std::optional<Kurulum> en_yeni(Baglam& b, const QString& klasor)
{
    std::optional<Kurulum> en;
    for (const Kurulum& k : kurulumlar(b, klasor))
        if (!en || karsilastir(k.surum, en->surum) > 0)
            en = k;
    return en;
}

// A database failure is reported in the body, not as a failed request, so the caller can tell a
// running server without a database from a server that is down.
Yanit saglik(Baglam& b)
{
    bool bagli = false;
    if (!b.sunucu.veritabani_hatasi()) {
        try {
            bagli = sayi(b.db, QStringLiteral("SELECT 1")) == 1;
        } catch (const VeritabaniHatasi&) {
            bagli = false;
        }
    }
    return Yanit::tamam(QJsonObject{
        {QStringLiteral("durum"), QStringLiteral("calisiyor")},
        {QStringLiteral("veritabani"), bagli ? QStringLiteral("bagli") : QStringLiteral("hata")},
        {QStringLiteral("surum"), b.sunucu.sunucu_surumu()},
        {QStringLiteral("asgari_istemci_surumu"), b.sunucu.asgari_istemci_surumu()},
        {QStringLiteral("zaman"), b.simdi()},
    });
}

Yanit surum(Baglam& b)
{
    const auto k = en_yeni(b, b.sunucu.ayarlar.surum_klasoru);
    // No installer is a normal answer here: an empty object, unlike the download handlers, which
    // report not found.
    if (!k)
        return Yanit::tamam(QJsonObject());
    QJsonObject r{
        {QStringLiteral("surum"), k->surum},
        {QStringLiteral("dosya_adi"), k->ad},
        {QStringLiteral("indirme_yolu"), QStringLiteral("/surum/indir/") + QString::fromLatin1(QUrl::toPercentEncoding(k->ad))},
        {QStringLiteral("boyut"), double(k->boyut)},
        {QStringLiteral("sha256"), k->sha256},
        {QStringLiteral("yayin_tarihi"), SunucuSaati::damga(k->degisme)},
    };
    // Release notes are optional and sit beside the installer: "Kurulum-1.4.2.exe.notlar.txt" for
    // "Kurulum-1.4.2.exe". Without a readable file the key is absent.
    QFile notlar(k->yol + QStringLiteral(".notlar.txt"));
    if (notlar.open(QIODevice::ReadOnly))
        r.insert(QStringLiteral("notlar"), QString::fromUtf8(notlar.readAll()));
    return Yanit::tamam(r);
}

Yanit indir(Baglam& b)
{
    const QString ad = b.parametre(QStringLiteral("dosya_adi"));
    // Only the exact name of a scanned installer: no folders, no "..".
    for (const Kurulum& k : kurulumlar(b, b.sunucu.ayarlar.surum_klasoru)) {
        if (k.ad == ad) {
            Yanit y;
            y.dosya_yolu = k.yol;
            y.dosya_adi = k.ad;
            return y;
        }
    }
    bulunamadi(QStringLiteral("Dosya bulunamadı."));
}

// The newest installer under its own name: the address a browser is sent to when the
// program cannot download by itself.
Yanit en_yenisini_indir(Baglam& b)
{
    const auto k = en_yeni(b, b.sunucu.ayarlar.surum_klasoru);
    // bulunamadi must not return, as k is dereferenced right after.
    if (!k)
        bulunamadi(QStringLiteral("Dosya bulunamadı."));
    Yanit y;
    y.dosya_yolu = k->yol;
    y.dosya_adi = k->ad;
    return y;
}

// Turns any JSON value into text of at most azami characters: true becomes "true", objects and
// arrays become compact JSON, null or a missing key becomes empty. A client sending an unexpected
// type thus still gets its report stored.
QString kes(const QJsonValue& v, int azami)
{
    QString s;
    if (v.isString())
        s = v.toString();
    else if (v.isNull() || v.isUndefined())
        return QString();
    else if (v.isDouble() || v.isBool())
        s = v.toVariant().toString();
    else
        s = QString::fromUtf8(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                          : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return s.left(azami);
}

Yanit hata_bildir(Baglam& b)
{
    const QJsonObject g = b.govde();
    const auto kim = oturum::dogrula_istege_bagli(b);
    // Only senders without a session are limited, by remote address. A non-zero result is the
    // number of seconds to wait, given both in the message and in Retry-After.
    if (!kim) {
        const qint64 ms = b.an().toMSecsSinceEpoch();
        if (const int sn = b.sunucu.kisitlayici.rapor_kilidi(b.uzak_adres(), ms)) {
            Ret r(429, QStringLiteral("Çok fazla hata bildirimi. %1 saniye sonra tekrar deneyin.").arg(sn));
            r.basliklar.append({"Retry-After", QByteArray::number(sn)});
            throw r;
        }
    }
    AlanHatalari h;
    const QJsonValue kayitlar = g.value(QStringLiteral("kayitlar"));
    if (!kayitlar.isArray() || kayitlar.toArray().isEmpty())
        h.govde(QStringLiteral("kayitlar"), QStringLiteral("Gönderilecek kayıt yok."));
    else if (kayitlar.toArray().size() > 200)
        h.govde(QStringLiteral("kayitlar"), QStringLiteral("Bir bildirimde en fazla 200 kayıt gönderilebilir."));
    else
        for (const QJsonValue& k : kayitlar.toArray())
            if (!k.isObject())
                h.govde(QStringLiteral("kayitlar"), QStringLiteral("Kayıtlar nesne listesi olmalı."));
    // Past this point kayitlar is an array of 1 to 200 objects, which the insert loop relies on.
    h.firlat();

    const QString ad = kes(g.value(QStringLiteral("kullanici_adi")), 200);
    QString tenant, bildiren;
    bool oturumsuz = false;
    // A session decides tenant and name, whatever the body says. Without one, the name in the body
    // only serves to find the tenant; kullanici_id stays null in the report.
    if (kim) {
        b.ben = kim;
        tenant = kim->tenant_id;
        bildiren = kim->kullanici_adi;
    } else if (!ad.isEmpty()) {
        if (const auto u = tek_satir(b.db, QStringLiteral("SELECT tenant_id FROM kullanici WHERE kullanici_adi_anahtar=?"), {deger::ad_anahtari(ad)})) {
            tenant = u->value(QStringLiteral("tenant_id")).toString();
            oturumsuz = true;
        }
        bildiren = ad;
    }
    // Every further top-level key (the runtime version, whatever the client names it) is kept.
    QJsonObject ortam;
    static const QStringList bilinen{QStringLiteral("kullanici_adi"), QStringLiteral("surum"), QStringLiteral("isletim_sistemi"),
                                     QStringLiteral("mimari"), QStringLiteral("kayitlar")};
    for (auto it = g.begin(); it != g.end(); ++it)
        if (!bilinen.contains(it.key()))
            ortam.insert(it.key(), it.value());

    const QString surum = kes(g.value(QStringLiteral("surum")), 200);
    const QString id = kripto::uuid4();
    auto bos_null = [](const QString& s) { return s.isEmpty() ? Deger() : Deger(s); };
    // The report row goes in before its records, which carry its id. Nothing is kept until onayla,
    // so a failure midway must not leave a report without its records or audit entry.
    Islem t(b.db);
    yurut(b.db,
          QStringLiteral("INSERT INTO hata_bildirimi (id, tenant_id, kullanici_id, bildiren_ad, surum, isletim_sistemi, mimari, ortam, "
                         "uzak_adres, olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?,?,?)"),
          {id, bos_null(tenant), kim ? Deger(kim->kullanici_id) : Deger(), bos_null(bildiren), bos_null(surum),
           bos_null(kes(g.value(QStringLiteral("isletim_sistemi")), 200)), bos_null(kes(g.value(QStringLiteral("mimari")), 200)),
           QString::fromUtf8(QJsonDocument(ortam).toJson(QJsonDocument::Compact)), b.uzak_adres(), b.simdi()});
    QStringList detay;
    // Numbers the records from 1 and ends as their count: three records get 1, 2, 3, and both the
    // audit summary and "alinan" say 3.
    int sira = 0;
    for (const QJsonValue& v : kayitlar.toArray()) {
        const QJsonObject k = v.toObject();
        const QString tur = kes(k.value(QStringLiteral("tur")), 200), ozet = kes(k.value(QStringLiteral("ozet")), 300);
        yurut(b.db,
              QStringLiteral("INSERT INTO hata_kaydi (id, bildirim_id, sira, tur, ozet, ayrinti, ekran, zaman) VALUES (?,?,?,?,?,?,?,?)"),
              {kripto::uuid4(), id, ++sira, bos_null(tur), bos_null(ozet), bos_null(kes(k.value(QStringLiteral("ayrinti")), 8000)),
               bos_null(kes(k.value(QStringLiteral("ekran")), 200)), bos_null(kes(k.value(QStringLiteral("zaman")), 200))});
        detay << QStringLiteral("%1: %2").arg(tur, ozet);
    }
    DenetimGirdisi d;
    d.islem = QStringLiteral("hata");
    d.varlik = QStringLiteral("hata_bildirimi");
    d.kayit_id = id;
    d.ozet = QStringLiteral("%1 hata kaydı bildirildi (sürüm %2)").arg(sira).arg(surum.isEmpty() ? QStringLiteral("?") : surum);
    if (oturumsuz)
        d.ozet += QStringLiteral(" — oturum açılmadan gönderildi");
    // The audit entry holds only a shortened list of kinds and summaries; the longer details are
    // in hata_kaydi.
    d.detay = detay.join(QLatin1Char('\n')).left(2000);
    d.tenant_id = tenant;
    d.kullanici_adi = bildiren;
    denetim::yaz(b, d);
    t.onayla();
    return Yanit::tamam(QJsonObject{{QStringLiteral("alinan"), sira}, {QStringLiteral("bildirim_id"), id}});
}

Yanit bildirimler(Baglam& b)
{
    const QString sirket = b.sorgu_sirketi();
    const QString donem = b.sorgu(QStringLiteral("period_id")).trimmed();
    // A period is optional, and producers then receive an empty string. A given one must belong to
    // the company, or the request ends before any producer runs.
    if (!donem.isEmpty()
        && !tek_satir(b.db, QStringLiteral("SELECT id FROM donem WHERE id=? AND company_id=?"), {donem, sirket}))
        alan_hatasi(QStringLiteral("query"), QStringLiteral("period_id"), QStringLiteral("Dönem bu şirkete ait değil."));
    QJsonArray hepsi;
    qint64 toplam = 0;
    for (const BildirimUreticisi& u : ureticiler())
        for (const QJsonValue& v : u(b, sirket, donem)) {
            hepsi.append(v);
            // The bell counts the pending records, as the lists' badges do: an item of n sales
            // counts n.
            const QJsonValue adet = v.toObject().value(QStringLiteral("adet"));
            // An item without a numeric "adet" counts as one: items with 3 and with none give a
            // total of 4.
            toplam += adet.isDouble() ? qint64(adet.toDouble()) : 1;
        }
    // Urgent items first.
    QJsonArray sirali;
    // One pass per level keeps the producers' order within each level.
    for (const QString& onem : {QStringLiteral("acil"), QStringLiteral("uyari"), QStringLiteral("bilgi")})
        for (const QJsonValue& v : hepsi)
            if (v.toObject().value(QStringLiteral("onem")).toString() == onem)
                sirali.append(v);
    // Items with a missing or unknown level go last, so the list still holds everything counted in
    // the total.
    for (const QJsonValue& v : hepsi) {
        const QString onem = v.toObject().value(QStringLiteral("onem")).toString();
        if (onem != QLatin1String("acil") && onem != QLatin1String("uyari") && onem != QLatin1String("bilgi"))
            sirali.append(v);
    }
    return Yanit::tamam(QJsonObject{{QStringLiteral("toplam"), toplam}, {QStringLiteral("bildirimler"), sirali}});
}

} // namespace sistem_ic

// Registering under a name already in use replaces the earlier producer. Names also set the order
// in which producers run, as the map is sorted by key.
void bildirim_ureticisi_kaydet(const QString& ad, BildirimUreticisi uretici) { sistem_ic::ureticiler().insert(ad, std::move(uretici)); }

void sistem_yollari(Yonlendirici& y)
{
    y.ekle(QStringLiteral("GET"), QStringLiteral("/saglik"), Erisim::Acik, sistem_ic::saglik);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/surum"), Erisim::Acik, sistem_ic::surum);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/surum/indir"), Erisim::Acik, sistem_ic::en_yenisini_indir);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/surum/indir/{dosya_adi}"), Erisim::Acik, sistem_ic::indir);
    // Open access, because the handler itself tells senders with a session from those without.
    y.ekle(QStringLiteral("POST"), QStringLiteral("/hatalar/bildir"), Erisim::Acik, sistem_ic::hata_bildir);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/bildirimler"), Erisim::Oturumlu, sistem_ic::bildirimler);
}
