/*
 * Measures server calls and turns the measurements into a report. istek_gidiyor stamps a request,
 * yanit_geldi takes the elapsed time when its reply arrives, satir shapes that into one JSON line
 * and yaz appends it; without the stamp nothing is logged. Reading is a separate path: rapor_metni
 * loads the file again through satirlari_oku and computes its medians, rankings and pause
 * comparison from those lines alone. The line count, the path and the open file are shared, and
 * the functions that touch them hold one mutex, which dosya() takes and releases by itself.
 */
#include "gecikme_kaydi.h"

#include "ceviri.h"
#include "json_satiri.h"
#include "ondalik.h"
#include "hata_kaydi.h"
#include "platform.h"
#include "saat.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace gecikme_ic {

std::mutex kilit;          // the run's line count and every write
// Counts the lines of this run, not those already in the file: a run that appends to an existing
// file still starts at 0.
int yazilan = 0;
QString yol;               // fixed at first use
// Kept open between lines: one append per reply instead of an open, a seek and a close.
std::unique_ptr<QFile> acik;

// One decimal, half to even, as text ("120.0", "-3.5").
QString bir_ondalik(double v)
{
    const auto o = Ondalik::ciftten(v);
    return o ? o->yuvarla(1).metin() : QStringLiteral("0.0");
}

// An empty result means the text is no plain decimal; satir then logs the server's share as null
// instead of 0, which would count as a measurement.
std::optional<double> sayi_oku(const QByteArray& metin)
{
    const QByteArray m = metin.trimmed();
    // A plain decimal only: no "inf", "nan" or hex forms.
    const auto o = Ondalik::oku(QString::fromLatin1(m));
    if (!o)
        return std::nullopt;
    return o->cift();
}

// Takes the list by value because it sorts it; callers keep their order. An even count averages
// the two middle values: 20, 1, 10, 2 sorts to 1, 2, 10, 20 and gives (2 + 10) / 2 = 6.
double ortanca(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

double yuzdelik(QList<double> v, double oran)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    // Half to even, as the default rounding mode does.
    qsizetype konum = qsizetype(std::nearbyint(oran * double(n - 1)));
    konum = std::clamp<qsizetype>(konum, 0, n - 1);
    return v.at(konum);
}

double en_buyuk(const QList<double>& v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Column heading: cut to the width and right-aligned, never elided.
QString sut(const QString& metin, int en = gecikme::SAYI_EN)
{
    return metin.left(en).rightJustified(en);
}

QString ms(double v, int en = 10)
{
    // The default 10 plus the two letters of the unit fills a column of SAYI_EN, 12 characters, so
    // the figures line up under headings made by sut.
    return bir_ondalik(v).rightJustified(en) + QStringLiteral("ms");
}

// The calls that share one method and path. sunucu can hold fewer values than toplam, since
// replies without a server time are left out of it; toplam_toplami is the running sum of toplam in
// milliseconds.
struct Grup {
    QString ad;
    QList<double> toplam;
    QList<double> sunucu;
    double toplam_toplami = 0;
};

} // namespace gecikme_ic

namespace gecikme {

using namespace gecikme_ic;

void istek_gidiyor(HttpIstek& istek)
{
    istek.baslangic = HttpSaati::now();
}

QByteArray satir(const QDateTime& t, const QString& yol_, const QString& yontem, double toplam_ms,
                 const std::optional<QByteArray>& sure_basligi,
                 const std::optional<QByteArray>& uzunluk, int durum)
{
    const std::optional<double> sunucu = sure_basligi ? sayi_oku(*sure_basligi) : std::nullopt;
    qint64 bayt = 0;
    if (uzunluk) {
        bool tamam = false;
        const qint64 n = uzunluk->trimmed().toLongLong(&tamam);
        bayt = tamam && n >= 0 ? n : 0;
    }
    SiraliJson s;
    s.ekle(QStringLiteral("t"), t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
        .ekle(QStringLiteral("yol"), yol_)
        .ekle(QStringLiteral("yontem"), yontem)
        .ekle_ham(QStringLiteral("toplam"), bir_ondalik(toplam_ms).toLatin1());
    // With 120.04 in total and 20.06 at the server the line holds 120.0, 20.1 and 100.0;
    // subtracting the rounded figures would give 99.9. A server time above the total gives a
    // negative ag.
    if (sunucu) {
        // The network share from the unrounded values, rounded once.
        s.ekle_ham(QStringLiteral("sunucu"), bir_ondalik(*sunucu).toLatin1())
            .ekle_ham(QStringLiteral("ag"), bir_ondalik(toplam_ms - *sunucu).toLatin1());
    } else {
        // Null keeps both keys present; rapor_metni tests isDouble and leaves such lines out of
        // the server and network figures.
        s.ekle(QStringLiteral("sunucu"), QJsonValue(QJsonValue::Null))
            .ekle(QStringLiteral("ag"), QJsonValue(QJsonValue::Null));
    }
    s.ekle(QStringLiteral("bayt"), bayt).ekle(QStringLiteral("durum"), durum);
    return s.satir();
}

QString dosya()
{
    std::lock_guard<std::mutex> k(kilit);
    if (gecikme_ic::yol.isEmpty())
        gecikme_ic::yol = QDir(hata_kaydi::klasor()).filePath(QStringLiteral("gecikme.jsonl"));
    return gecikme_ic::yol;
}

void yaz(const QByteArray& s)
{
    // Asked before the lock below: dosya() locks the same non-recursive mutex, so calling it with
    // kilit held would deadlock.
    const QString hedef = dosya();
    std::lock_guard<std::mutex> k(kilit);
    ++yazilan;
    const bool bastan = yazilan > AZAMI_SATIR;
    if (bastan)
        yazilan = 1;
    // Opened again when the file starts anew, when it is another file, or when it went away
    // under us (deleted by the user while the program runs; looked at every 64th line, a
    // file-system call per reply would cost more than the append itself).
    if (bastan || !acik || acik->fileName() != hedef || (yazilan % 64 == 0 && !QFile::exists(hedef))) {
        // The old handle is closed before the file is opened again, and acik stays empty if that
        // open fails, so the next line tries once more.
        acik.reset();
        auto f = std::make_unique<QFile>(hedef);
        const QIODevice::OpenMode kip = QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered
                                        | (bastan ? QIODevice::Truncate : QIODevice::Append);
        if (!platform::kullaniciya_ozel_ac(*f, kip))
            return;   // a full disk or a locked file never touches the request
        acik = std::move(f);
    }
    QByteArray satir_ = s;
    satir_ += '\n';
    if (acik->write(satir_) != satir_.size())
        acik.reset();   // try a fresh open with the next line
}

void yanit_geldi(const HttpIstek& istek, const HttpYanitBasi& yanit)
{
    // A request that did not pass through istek_gidiyor has no start, hence no duration to log.
    if (!istek.baslangic)
        return;
    try {
        const double toplam =
            std::chrono::duration<double, std::milli>(yanit.gelis - *istek.baslangic).count();
        yaz(satir(saat::simdi(), QString::fromUtf8(istek.yol()), QString::fromLatin1(istek.yontem),
                  toplam, yanit.baslik(SURE_BASLIGI), yanit.baslik("content-length"), yanit.durum));
    } catch (...) {
        // The log never breaks a request.
    }
}

QList<QJsonObject> satirlari_oku(const QString& yol_)
{
    QList<QJsonObject> sonuc;
    QFile f(yol_);
    if (!f.open(QIODevice::ReadOnly))
        return sonuc;
    const QString metin = QString::fromUtf8(f.readAll());
    for (const QString& s : metin.split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return that the text-mode write puts before the newline
        // on Windows.
        const QString t = s.trimmed();
        if (t.isEmpty())
            continue;
        QJsonParseError h;
        const QJsonDocument d = QJsonDocument::fromJson(t.toUtf8(), &h);
        if (h.error != QJsonParseError::NoError || !d.isObject())
            continue;   // e.g. the last line cut short when the program stopped
        sonuc.append(d.object());
    }
    return sonuc;
}

QString rapor_metni(const QString& yol_)
{
    const QList<QJsonObject> satirlar = satirlari_oku(yol_);
    if (satirlar.isEmpty())
        return C("Ölçüm dosyası boş ya da yok:\n{yol}\n\n"
                 "Programı bir süre kullandıktan sonra tekrar bakın. Dosya ilk istekte kendiliğinden oluşuyor.",
                 {{QStringLiteral("yol"), yol_}});

    QList<double> toplamlar, sunucular, aglar;
    QList<Grup> gruplar;
    QHash<QString, qsizetype> grup_sirasi;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const QJsonObject& s = satirlar.at(i);
        const QJsonValue toplam = s.value(QStringLiteral("toplam"));
        // A valid JSON object without a numeric toplam stops the whole report, unlike text that is
        // not JSON, which satirlari_oku has already skipped.
        if (!toplam.isDouble())
            throw std::runtime_error(QStringLiteral("%1. satırda 'toplam' sayısı yok").arg(i + 1).toStdString());
        toplamlar.append(toplam.toDouble());
        const QJsonValue sunucu = s.value(QStringLiteral("sunucu"));
        if (sunucu.isDouble())
            sunucular.append(sunucu.toDouble());
        const QJsonValue ag = s.value(QStringLiteral("ag"));
        if (ag.isDouble())
            aglar.append(ag.toDouble());

        const QString ad = s.value(QStringLiteral("yontem")).toString() + QLatin1Char(' ')
                           + s.value(QStringLiteral("yol")).toString();
        auto it = grup_sirasi.constFind(ad);
        if (it == grup_sirasi.constEnd()) {
            it = grup_sirasi.insert(ad, gruplar.size());
            gruplar.append(Grup{ad, {}, {}, 0});
        }
        // Taken only after the append, which may move the list's elements and leave an earlier
        // reference dangling.
        Grup& g = gruplar[*it];
        g.toplam.append(toplam.toDouble());
        g.toplam_toplami += toplam.toDouble();
        if (sunucu.isDouble())
            g.sunucu.append(sunucu.toDouble());
    }

    const QString iki = QStringLiteral("  ");
    QStringList r;
    r << C("Ölçüm dosyası: {yol}", {{QStringLiteral("yol"), yol_}});
    r << C("{adet} istek  ·  {ilk} → {son}",
           {{QStringLiteral("adet"), QString::number(satirlar.size())},
            {QStringLiteral("ilk"), satirlar.first().value(QStringLiteral("t")).toString()},
            {QStringLiteral("son"), satirlar.last().value(QStringLiteral("t")).toString()}});
    r << QString();
    if (sunucular.isEmpty()) {
        r << C("UYARI: Hiçbir yanıtta süre bilgisi yok. Sunucu, ölçüm desteği olmayan eski bir sürümde; "
               "ağ payı ile sunucu payı ayrılamıyor. Sunucuyu güncelleyin.");
        r << QString();
    }

    r << C("GENEL");
    r << iki + QString(ETIKET_EN, QLatin1Char(' ')) + QLatin1Char(' ') + sut(C("Ortanca")) + QLatin1Char(' ')
             + sut(QStringLiteral("%90")) + QLatin1Char(' ') + sut(C("En kötü"));
    const auto genel_satiri = [&](const QString& etiket, const QList<double>& v) {
        if (v.isEmpty())
            return;
        r << iki + etiket.left(ETIKET_EN).leftJustified(ETIKET_EN) + QLatin1Char(' ') + ms(ortanca(v))
                 + QLatin1Char(' ') + ms(yuzdelik(v, 0.9)) + QLatin1Char(' ') + ms(en_buyuk(v));
    };
    genel_satiri(C("Toplam süre"), toplamlar);
    genel_satiri(C("Sunucu payı"), sunucular);
    genel_satiri(C("Ağ payı"), aglar);

    if (!sunucular.isEmpty()) {
        const double mt = ortanca(toplamlar);
        // Medians of 30 at the server and 120 in total give 25 percent. The verdict below compares
        // the unrounded ratio, so 19.6 prints as 20 and still falls on the network side.
        const double oran = mt != 0 ? 100.0 * ortanca(sunucular) / mt : 0.0;
        r << QString();
        r << C("Sürenin yaklaşık %{oran}'i sunucunun kendi işi.",
               {{QStringLiteral("oran"), QString::number(qint64(std::nearbyint(oran)))}});
        r << (oran < 20 ? C("Darboğaz sunucuda değil; gecikme ağdan geliyor.")
                        : C("Sunucu payı yüksek; önce en yavaş uçlar incelenmeli."));
    }

    const auto tablo = [&](const QString& baslik, const QString& aciklama, QList<Grup> g,
                           const std::function<double(const Grup&)>& olcu) {
        // g is this table's own copy, so sorting leaves gruplar as it was for the next table. The
        // stable sort keeps groups of equal measure in order of first appearance.
        std::stable_sort(g.begin(), g.end(), [&](const Grup& a, const Grup& b) { return olcu(a) > olcu(b); });
        r << QString();
        r << baslik;
        r << iki + aciklama;
        r << iki + sut(C("Sayı"), ADET_EN) + QLatin1Char(' ') + sut(C("Ortanca")) + QLatin1Char(' ')
                 + sut(C("Sunucu payı")) + QLatin1Char(' ') + sut(C("Toplam süre")) + iki + C("İşlem");
        for (qsizetype i = 0; i < g.size() && i < 10; ++i) {
            const Grup& x = g.at(i);
            const QString sunucu = x.sunucu.isEmpty() ? QStringLiteral("—").rightJustified(SAYI_EN)
                                                      : ms(ortanca(x.sunucu));
            r << iki + QString::number(x.toplam.size()).rightJustified(ADET_EN) + QLatin1Char(' ')
                     + ms(ortanca(x.toplam)) + QLatin1Char(' ') + sunucu + QLatin1Char(' ')
                     + bir_ondalik(x.toplam_toplami / 1000.0).rightJustified(11) + QLatin1Char('s') + iki + x.ad;
        }
    };
    tablo(C("EN ÇOK ZAMAN ALAN İŞLEMLER"),
          C("Toplam süreye göre. Hızlı ama çok tekrarlanan işlem de buraya çıkar."), gruplar,
          [](const Grup& g) { return g.toplam_toplami; });
    tablo(C("EN YAVAŞ İŞLEMLER"), C("Tek seferlik süreye göre. \"Bu ekran geç açılıyor\" denen yer."), gruplar,
          [](const Grup& g) { return ortanca(g.toplam); });

    r << QString();
    r << C("BEKLEMEDEN SONRAKİ İLK İŞLEM");
    QList<double> sicak, soguk;
    std::optional<QDateTime> onceki;
    // Splits calls by the pause since the previous dated line: 241 seconds or more goes to soguk,
    // 240 or less, a clock set back included, to sicak. The first dated line has no predecessor
    // and joins neither.
    for (const QJsonObject& s : satirlar) {
        const QDateTime t = QDateTime::fromString(s.value(QStringLiteral("t")).toString(), Qt::ISODate);
        if (!t.isValid())
            continue;
        if (onceki) {
            const double toplam = s.value(QStringLiteral("toplam")).toDouble();
            (onceki->secsTo(t) > 240 ? soguk : sicak).append(toplam);
        }
        onceki = t;
    }
    // Both lists need a value, since the median of an empty one is 0 and the difference would be
    // meaningless.
    if (!sicak.isEmpty() && !soguk.isEmpty()) {
        const double fark = ortanca(soguk) - ortanca(sicak);
        const QString fark_metni = bir_ondalik(fark);
        r << iki + Cn("arka arkaya ({adet} işlem): {sure}ms", sicak.size(),
                     {{QStringLiteral("adet"), QString::number(sicak.size())},
                      {QStringLiteral("sure"), bir_ondalik(ortanca(sicak))}});
        r << iki + Cn("uzun aradan sonra ({adet} işlem): {sure}ms", soguk.size(),
                     {{QStringLiteral("adet"), QString::number(soguk.size())},
                      {QStringLiteral("sure"), bir_ondalik(ortanca(soguk))}});
        r << iki + C("aradaki fark: {fark}ms",
                     {{QStringLiteral("fark"),
                       fark_metni.startsWith(QLatin1Char('-')) ? fark_metni : QLatin1Char('+') + fark_metni}});
    } else {
        r << iki + C("Karşılaştırma için yeterli veri yok.");
    }
    return r.join(QLatin1Char('\n'));
}

void dosyayi_ayarla(const QString& yeni)
{
    // Dropping the open file makes the next yaz open the new path. An empty path makes dosya()
    // fall back to the default one.
    std::lock_guard<std::mutex> k(kilit);
    gecikme_ic::yol = yeni;
    acik.reset();
}

void yeni_calisma()
{
    std::lock_guard<std::mutex> k(kilit);
    // Only the count is reset; the file and the open handle stay as they are, so the next line is
    // still appended.
    yazilan = 0;
}

} // namespace gecikme
