/*
 * Looks up Turkish source texts in a JSON dictionary, picks plural forms, fills named
 * placeholders, chooses the language and restarts the program. yukle builds a fresh Sozluk and
 * swaps it in; C and Cn take it through simdiki, search it with bul, and on a miss note the text
 * in eksik and give it back without its meaning suffix. The overloads that take values pass the
 * result on to yalitarak_doldur. Until yukle has run, the default Sozluk carries the code tr and
 * texts stay Turkish. qt_yerelini_uygula and qt_cevirisini_yukle read the active code, so they
 * belong after yukle. The dictionary, the missed texts and the settings with their hooks each have
 * their own mutex.
 */
#include "ceviri.h"

#include "calisma_modu.h"

#include "platform.h"
#include "surum.h"
#include "yerel_ayarlar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLibraryInfo>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSet>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <memory>

// The order here is kept by kullanilabilir_diller. A code absent from this list is unknown
// everywhere: yukle falls back to Turkish for it and dili_kaydet does not store it. A new language
// with plural rules other than one/other also needs its branch in both cogul_kategorisi and
// cogul_kategorileri.
const QList<Dil> DILLER = {
    {QStringLiteral("tr"), QStringLiteral("Türkçe"), QStringLiteral("latin"), QStringLiteral("tr_TR")},
    {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("latin"), QStringLiteral("en_GB")},
    {QStringLiteral("bg"), QStringLiteral("Български"), QStringLiteral("kiril"), QStringLiteral("bg_BG")},
    {QStringLiteral("bs"), QStringLiteral("Bosanski"), QStringLiteral("latin"), QStringLiteral("bs_BA")},
    {QStringLiteral("hr"), QStringLiteral("Hrvatski"), QStringLiteral("latin"), QStringLiteral("hr_HR")},
    {QStringLiteral("sr"), QStringLiteral("Српски"), QStringLiteral("kiril"), QStringLiteral("sr_RS")},
    {QStringLiteral("mk"), QStringLiteral("Македонски"), QStringLiteral("kiril"), QStringLiteral("mk_MK")},
    {QStringLiteral("sq"), QStringLiteral("Shqip"), QStringLiteral("latin"), QStringLiteral("sq_AL")},
    {QStringLiteral("ro"), QStringLiteral("Română"), QStringLiteral("latin"), QStringLiteral("ro_RO")},
    {QStringLiteral("pl"), QStringLiteral("Polski"), QStringLiteral("latin"), QStringLiteral("pl_PL")},
    {QStringLiteral("de"), QStringLiteral("Deutsch"), QStringLiteral("latin"), QStringLiteral("de_DE")},
    {QStringLiteral("ar"), QStringLiteral("العربية"), QStringLiteral("arap"), QStringLiteral("ar_MA")},
};

namespace ceviri_ic {

// Matched against Dil::alfabe, so another right-to-left script has to be named here as well as in
// DILLER.
const QSet<QString> SAGDAN_SOLA_ALFABELER{QStringLiteral("arap")};
// German writes nouns with a capital wherever they stand, so cumle_ici must not lower the first
// letter there.
const QSet<QString> ISIMLER_BUYUK_HARF{QStringLiteral("de")};

// One loaded dictionary. It is filled before yukle publishes it and is const from then on, which
// is what lets readers search it without a lock.
struct Sozluk {
    QString kod = QStringLiteral("tr");
    // Plain texts: source text, with its meaning suffix if it has one, to translation. Blank
    // translations are left out, so a lookup misses and the Turkish text is shown instead of
    // nothing.
    QHash<QString, QString> girdiler;
    // Counted texts: plural category to form (only the forms given).
    QHash<QString, QHash<QString, QString>> cogullar;
    // The file's "_surum" text; empty when the file gives none, and then sozluk_eski_mi reports
    // nothing.
    QString damga;
};

// The loaded dictionary is replaced as a whole; readers copy the pointer under the lock
// and look up without it, so a reader sees the old or the new dictionary, never a mix.
QMutex sozluk_kilidi;
// Starts as an empty Turkish dictionary and is never null, so callers of simdiki use the pointer
// without a check.
std::shared_ptr<const Sozluk> sozluk = std::make_shared<Sozluk>();

QMutex eksik_kilidi;
// Texts looked up without a hit since the last yukle, each kept once. They are trimmed but keep
// their meaning suffix, so an entry reads as the key the dictionary lacks.
QSet<QString> eksik;

// Guards the four settings below. It is held just long enough to copy or replace them: QMutex is
// not recursive, so a hook called under the lock would deadlock if it set one of them.
QMutex ayar_kilidi;
QString klasor_ayari;
QString sistem_yereli_ayari;
std::function<void()> nobet_birakici;
std::function<void(const QString&, const QStringList&)> baslatici;

std::shared_ptr<const Sozluk> simdiki()
{
    // The returned copy shares ownership, so a dictionary replaced by yukle lives on until its
    // last reader lets go of it.
    QMutexLocker k(&sozluk_kilidi);
    return sozluk;
}

// Exact, case-sensitive match. The pointer leads into DILLER itself, so it stays valid while the
// program runs and must not be deleted; an unknown code gives null.
const Dil* dil_bul(const QString& kod)
{
    for (const Dil& d : DILLER)
        if (d.kod == kod)
            return &d;
    return nullptr;
}

// Reads a dictionary file: the object, or nothing when missing (`var` false) or broken.
std::optional<QJsonObject> dosya_oku(const QString& kod, bool* var)
{
    // Reporting existence apart from the result lets yukle print a message for a file that is
    // there but unusable and stay quiet about one that is missing.
    QFile f(QDir(ceviri::sozluk_klasoru()).filePath(kod + QStringLiteral(".json")));
    *var = f.exists();
    if (!*var || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray veri = f.readAll();
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(veri, &hata);
    if (hata.error != QJsonParseError::NoError || !belge.isObject())
        return std::nullopt;
    return belge.object();
}

// Tells whether a plain dictionary value counts as translated for doluluk_orani: null, false, 0,
// an empty text and an empty array do not. That caller sends objects to cogul_dolu_mu instead.
bool dolu_mu(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return false;
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double:
        return v.toDouble() != 0.0;
    case QJsonValue::String:
        return !v.toString().isEmpty();
    case QJsonValue::Array:
        return !v.toArray().isEmpty();
    case QJsonValue::Object:
        return !v.toObject().isEmpty();
    }
    return false;
}

// Collects the plain texts. Keys starting with an underscore hold data about the file, not
// translations, and object values are left to cogullari_al. damga may be null when the stamp is
// not wanted, as in dilde_cevir.
QHash<QString, QString> girdileri_al(const QJsonObject& nesne, QString* damga)
{
    QHash<QString, QString> g;
    for (auto it = nesne.begin(); it != nesne.end(); ++it) {
        if (it.key().startsWith(u'_'))
            continue;
        if (it.value().isString() && !it.value().toString().trimmed().isEmpty())
            g.insert(it.key(), it.value().toString());
    }
    if (damga) {
        const QJsonValue s = nesne.value(QStringLiteral("_surum"));
        *damga = s.isString() ? s.toString() : QString();
    }
    return g;
}

// The counted texts of a dictionary: every entry whose value is an object of texts.
QHash<QString, QHash<QString, QString>> cogullari_al(const QJsonObject& nesne)
{
    QHash<QString, QHash<QString, QString>> c;
    for (auto it = nesne.begin(); it != nesne.end(); ++it) {
        if (it.key().startsWith(u'_') || !it.value().isObject())
            continue;
        QHash<QString, QString> formlar;
        const QJsonObject o = it.value().toObject();
        for (auto f = o.begin(); f != o.end(); ++f)
            if (f.value().isString() && !f.value().toString().trimmed().isEmpty())
                formlar.insert(f.key(), f.value().toString());
        // An entry with some of its forms is still kept; when the form for a number is absent, Cn
        // goes on to the plain texts.
        if (!formlar.isEmpty())
            c.insert(it.key(), formlar);
    }
    return c;
}

// A counted text is filled when it gives every form the language's numbers need.
bool cogul_dolu_mu(const QString& kod, const QJsonObject& formlar)
{
    // For Polish the needed forms are one, few and many: an entry with just one and few is
    // unfilled, and an extra "other" makes no difference.
    const QStringList kategoriler = ceviri::cogul_kategorileri(kod);
    return std::all_of(kategoriler.begin(), kategoriler.end(), [&](const QString& k) {
        const QJsonValue v = formlar.value(k);
        return v.isString() && !v.toString().isEmpty();
    });
}

// Tries the text exactly as given, then without its outer blanks, so a caller's padding needs no
// dictionary entry of its own. On a miss it returns metin unchanged and sets bulundu to false.
QString bul(const QHash<QString, QString>& g, const QString& metin, bool* bulundu)
{
    *bulundu = true;
    if (auto it = g.constFind(metin); it != g.constEnd())
        return *it;
    const QString kirpik = metin.trimmed();
    if (kirpik.size() != metin.size()) {
        if (auto it = g.constFind(kirpik); it != g.constEnd()) {
            // The blanks around the text are put back around the translation. With two blanks
            // before "Kapat" and one after, bas is 2 and mid(7) is the closing blank.
            const qsizetype bas = metin.indexOf(kirpik);
            return metin.left(bas) + *it + metin.mid(bas + kirpik.size());
        }
    }
    *bulundu = false;
    return metin;
}

QChar tek_harf_donustur(QChar c, bool buyuk)
{
    return buyuk ? c.toUpper() : c.toLower();
}

// First character changed by the language-independent single-character case mapping.
QString ilk_harf(const QString& metin, bool buyuk)
{
    if (metin.isEmpty())
        return metin;
    // A character beyond the 16-bit range takes two QChars, and neither half has a case mapping of
    // its own. The pair is joined to one code point, mapped, and both halves are skipped by
    // mid(2).
    if (metin[0].isHighSurrogate() && metin.size() > 1 && metin[1].isLowSurrogate()) {
        const char32_t kod = QChar::surrogateToUcs4(metin[0], metin[1]);
        const char32_t yeni = buyuk ? QChar::toUpper(kod) : QChar::toLower(kod);
        return QString::fromUcs4(&yeni, 1) + metin.mid(2);
    }
    return tek_harf_donustur(metin[0], buyuk) + metin.mid(1);
}

bool sunuluyor_mu(const QList<Dil>& diller, const QString& kod)
{
    return std::any_of(diller.begin(), diller.end(), [&](const Dil& d) { return d.kod == kod; });
}

void baslat(const QString& program, const QStringList& argumanlar)
{
    std::function<void(const QString&, const QStringList&)> b;
    {
        // The hook is copied here and called after the lock is released, so it may itself use
        // functions that take ayar_kilidi.
        QMutexLocker k(&ayar_kilidi);
        b = baslatici;
    }
    if (b) {
        b(program, argumanlar);
        return;
    }
    // startDetached puts the new copy in a session (and process group) of its own.
    QProcess::startDetached(program, argumanlar, QDir::currentPath());
}

} // namespace ceviri_ic

using namespace ceviri_ic;

QString C(const QString& metin)
{
    if (metin.isEmpty())
        return metin;
    // The language check and the lookup use this one snapshot, so a yukle running in another
    // thread cannot come between them.
    const auto s = simdiki();
    // Turkish needs no dictionary. Leaving here also keeps source texts from being recorded as
    // missing.
    if (s->kod == KAYNAK_DIL)
        return ceviri::baglamsiz(metin);
    bool bulundu = false;
    const QString sonuc = bul(s->girdiler, metin, &bulundu);
    // On a miss sonuc is the source text itself. "Kapalı#kilit" is recorded whole but shown as
    // "Kapalı".
    if (!bulundu) {
        QMutexLocker k(&eksik_kilidi);
        eksik.insert(metin.trimmed());
        return ceviri::baglamsiz(sonuc);
    }
    return sonuc;
}

QString C(const char* metin)
{
    return C(QString::fromUtf8(metin));
}

QString Cn(const QString& metin, qint64 n)
{
    if (metin.isEmpty())
        return metin;
    const auto s = simdiki();
    if (s->kod == KAYNAK_DIL)
        return ceviri::baglamsiz(metin);
    const QString kirpik = metin.trimmed();
    if (auto it = s->cogullar.constFind(kirpik); it != s->cogullar.constEnd()) {
        // value gives an empty text when the dictionary lacks this category, and the search then
        // goes on below. In Polish n = 5 asks for "many", n = 22 for "few".
        const QString form = it->value(ceviri::cogul_kategorisi(s->kod, n));
        if (!form.isEmpty()) {
            const qsizetype bas = metin.indexOf(kirpik);
            return metin.left(bas) + form + metin.mid(bas + kirpik.size());
        }
    }
    // A plain text serves every number (a language that does not inflect this one).
    bool bulundu = false;
    const QString sonuc = bul(s->girdiler, metin, &bulundu);
    if (bulundu)
        return sonuc;
    {
        QMutexLocker k(&eksik_kilidi);
        eksik.insert(kirpik);
    }
    return ceviri::baglamsiz(metin);
}

QString Cn(const char* metin, qint64 n)
{
    return Cn(QString::fromUtf8(metin), n);
}

// The number n picks the form and is not written into the text; the caller gives it again, already
// formatted, among the values.
QString Cn(const QString& metin, qint64 n, std::initializer_list<std::pair<QString, QString>> alanlar)
{
    return ceviri::yalitarak_doldur(Cn(metin, n), alanlar, ceviri::sagdan_sola_mi());
}

QString doldur(const QString& sablon, const QList<std::pair<QString, QString>>& alanlar)
{
    if (alanlar.isEmpty())
        return sablon;
    QString sonuc;
    sonuc.reserve(sablon.size());
    qsizetype i = 0;
    // The scan moves over the template alone and never over what was written to sonuc, which is
    // why braces inside a value stay as they are. The first pair with a matching name wins.
    while (i < sablon.size()) {
        if (sablon[i] == u'{') {
            const qsizetype kapa = sablon.indexOf(u'}', i + 1);
            if (kapa > i) {
                const QStringView ad = QStringView(sablon).mid(i + 1, kapa - i - 1);
                bool doldu = false;
                for (const auto& [anahtar, deger] : alanlar) {
                    if (ad == anahtar) {
                        sonuc += deger;
                        doldu = true;
                        break;
                    }
                }
                if (doldu) {
                    i = kapa + 1;
                    continue;
                }
            }
        }
        // When no name matches, just this one character is copied and the scan moves one step, so
        // a placeholder further in is still found: "{{d1}" with d1 = 5 gives "{5". An opening
        // brace without a closing one ends up here too, as indexOf gives -1.
        sonuc += sablon[i];
        ++i;
    }
    return sonuc;
}

QString C(const QString& metin, std::initializer_list<std::pair<QString, QString>> alanlar)
{
    return ceviri::yalitarak_doldur(C(metin), alanlar, ceviri::sagdan_sola_mi());
}

namespace ceviri {

namespace {
constexpr char16_t LRM = 0x200E, RLM = 0x200F, LRI = 0x2066, RLI = 0x2067, FSI = 0x2068, PDI = 0x2069;

// Strong letters of both directions and digits. Blanks and punctuation take their direction from
// what surrounds them, so a value made of these alone is not isolated.
bool yonlu_mu(QChar::Direction y)
{
    return y == QChar::DirL || y == QChar::DirR || y == QChar::DirAL || y == QChar::DirEN || y == QChar::DirAN;
}
} // namespace

QString yalit(const QString& deger, bool sagdan_sola_cumle)
{
    bool harfli = false, sagdan_harfli = false;
    for (QChar c : deger) {
        const QChar::Direction y = c.direction();
        harfli = harfli || yonlu_mu(y);
        sagdan_harfli = sagdan_harfli || y == QChar::DirR || y == QChar::DirAL;
    }
    // An empty value leaves here as well, because the loop never set harfli. The calls of front
    // and back below rely on that.
    if (!harfli)
        return deger;
    // In a left-to-right sentence only a value holding right-to-left letters can disturb
    // its neighbours; in a right-to-left one any Latin word or number does.
    if (!sagdan_sola_cumle && !sagdan_harfli)
        return deger;
    // A value isolated already (a sentence built the same way, a text in its display form
    // with its leading mark) is not wrapped twice.
    const qsizetype bas = (deger.front().unicode() == LRM || deger.front().unicode() == RLM) ? 1 : 0;
    // A value that is a single direction mark has nothing after it; ilk is then 0 and matches none
    // of the opening isolates.
    const char16_t ilk = deger.size() > bas ? deger.at(bas).unicode() : 0;
    if ((ilk == LRI || ilk == RLI || ilk == FSI) && deger.back().unicode() == PDI)
        return deger;
    QString r;
    r.reserve(deger.size() + 2);
    // The direction comes from the value's own first strong letter, and without one it is left to
    // right. So "-5" in an Arabic sentence becomes LRI, "-5", PDI, two characters longer, and
    // keeps its minus in front.
    r += QChar(deger.isRightToLeft() ? RLI : LRI);
    r += deger;
    r += QChar(PDI);
    return r;
}

QString yonsuz(const QString& metin)
{
    QString r = metin;
    // The last range covers the isolates that yalit adds, so a filled sentence comes out without
    // them.
    r.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
    return r;
}

QString yalitarak_doldur(const QString& sablon, std::initializer_list<std::pair<QString, QString>> alanlar,
                         bool sagdan_sola_cumle)
{
    QList<std::pair<QString, QString>> yalitik;
    yalitik.reserve(qsizetype(alanlar.size()));
    // Each value is isolated by itself before filling. The template's own words stay outside the
    // isolates and follow the direction of the sentence.
    for (const auto& [ad, deger] : alanlar)
        yalitik.append({ad, yalit(deger, sagdan_sola_cumle)});
    return doldur(sablon, yalitik);
}

} // namespace ceviri

QString dilde_cevir(const QString& kod, const QString& metin)
{
    if (metin.isEmpty() || kod == KAYNAK_DIL || !dil_bul(kod))
        return ceviri::baglamsiz(metin);
    {
        // When the wanted language is the active one, the dictionary in memory answers and no file
        // is read. Misses in this function are not added to eksik.
        const auto s = simdiki();
        if (s->kod == kod) {
            bool bulundu = false;
            const QString sonuc = bul(s->girdiler, metin, &bulundu);
            return bulundu ? sonuc : ceviri::baglamsiz(sonuc);
        }
    }
    // The dictionary read here lives for this call alone, so each text asked for in another
    // language reads and parses the whole file again.
    bool var = false;
    const auto nesne = dosya_oku(kod, &var);
    if (!nesne)
        return metin;
    bool bulundu = false;
    const QString sonuc = bul(girdileri_al(*nesne, nullptr), metin, &bulundu);
    return bulundu ? sonuc : ceviri::baglamsiz(sonuc);
}

namespace ceviri {

// A folder set by sozluk_klasorunu_ayarla wins and is returned without checking that it exists;
// next comes "diller" beside the program, then the path built in at compile time. It takes
// ayar_kilidi, so it must not be called with that lock held.
QString sozluk_klasoru()
{
    {
        QMutexLocker k(&ayar_kilidi);
        if (!klasor_ayari.isEmpty())
            return klasor_ayari;
    }
    const QString yanindaki = QDir(platform::program_klasoru()).filePath(QStringLiteral("diller"));
    if (QFileInfo(yanindaki).isDir())
        return yanindaki;
    return QStringLiteral(TARVELO_KAYNAK_DILLER);
}

void sozluk_klasorunu_ayarla(const QString& klasor)
{
    QMutexLocker k(&ayar_kilidi);
    klasor_ayari = klasor;
}

void sistem_yerelini_ayarla(const QString& ad)
{
    QMutexLocker k(&ayar_kilidi);
    sistem_yereli_ayari = ad;
}

double doluluk_orani(const QString& kod)
{
    // Each language offered reads its whole dictionary: the answer is kept for the text the
    // file holds, so that a window with a language box does not take eleven dictionaries apart
    // again (reading a file is cheap beside that); a dictionary written since is counted anew.
    struct Oran {
        // Hash of the file's bytes when oran was counted; a different hash makes the stored ratio
        // stale.
        size_t ozet;
        double oran;
    };
    static QMutex oran_kilidi;
    static QHash<QString, Oran> oranlar;
    QFile f(QDir(sozluk_klasoru()).filePath(kod + QStringLiteral(".json")));
    if (!f.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray veri = f.readAll();
    // The absolute path is the cache key, so the same language in another dictionary folder gets
    // an entry of its own.
    const QString yol = QFileInfo(f).absoluteFilePath();
    const size_t ozet = qHash(veri);
    {
        QMutexLocker k(&oran_kilidi);
        const auto o = oranlar.constFind(yol);
        if (o != oranlar.constEnd() && o->ozet == ozet)
            return o->oran;
    }
    // Stays 0 for a file that is not a JSON object. That answer is stored too, so a broken file is
    // not parsed again until its content changes.
    double oran = 0.0;
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(veri, &hata);
    if (hata.error == QJsonParseError::NoError && belge.isObject()) {
        const QJsonObject nesne = belge.object();
        int toplam = 0, dolu = 0;
        for (auto it = nesne.begin(); it != nesne.end(); ++it) {
            if (it.key().startsWith(u'_'))
                continue;
            ++toplam;
            // Counted texts need all their plural forms to count as one filled entry. With 20
            // entries, 18 filled give 0.9, which just reaches YETERLI_CEVIRI_ORANI; 17 give 0.85
            // and the language is not offered.
            if (it.value().isObject() ? cogul_dolu_mu(kod, it.value().toObject()) : dolu_mu(it.value()))
                ++dolu;
        }
        // A file with nothing but underscore keys has toplam 0 and gets ratio 0 instead of a
        // division by zero.
        oran = toplam == 0 ? 0.0 : double(dolu) / double(toplam);
    }
    // The lock was not held while parsing, so two threads may count the same file at once; the
    // later one replaces the entry.
    QMutexLocker k(&oran_kilidi);
    oranlar.insert(yol, Oran{ozet, oran});
    return oran;
}

QList<Dil> kullanilabilir_diller()
{
    QList<Dil> sonuc;
    // Turkish is offered without looking at a file, so the list is never empty.
    for (const Dil& d : DILLER)
        if (d.kod == KAYNAK_DIL || doluluk_orani(d.kod) >= YETERLI_CEVIRI_ORANI)
            sonuc.append(d);
    return sonuc;
}

QString sistem_dili()
{
    QString ad;
    {
        QMutexLocker k(&ayar_kilidi);
        ad = sistem_yereli_ayari;
    }
    if (ad.isEmpty())
        ad = QLocale::system().name();
    const QList<Dil> diller = kullanilabilir_diller();
    // An empty name or "C" says nothing about the user's language, so English is taken if it is
    // offered, else Turkish.
    if (ad.isEmpty() || ad == u"C")
        return sunuluyor_mu(diller, YEDEK_DIL) ? YEDEK_DIL : KAYNAK_DIL;
    // "de_DE" gives "de". "pt_BR" gives "pt", which DILLER does not hold, so the result is
    // English, or Turkish when English is not offered.
    const QString kod = ad.section(u'_', 0, 0).toLower();
    if (sunuluyor_mu(diller, kod))
        return kod;
    if (sunuluyor_mu(diller, YEDEK_DIL))
        return YEDEK_DIL;
    return KAYNAK_DIL;
}

QString kayitli_dil()
{
    const auto saklanan = yerel_ayarlar::metin(ISTEMCI_ALANI, QString::fromLatin1(anahtar::DIL));
    // A stored language whose dictionary is no longer full enough gives Turkish, not the system's
    // language. The stored choice is left as it is, so it takes effect again once the dictionary
    // is filled.
    if (saklanan && !saklanan->isEmpty())
        return sunuluyor_mu(kullanilabilir_diller(), *saklanan) ? *saklanan : KAYNAK_DIL;
    return sistem_dili();
}

// True for any stored code that is not empty, even one kayitli_dil would currently replace with
// Turkish.
bool dil_secilmis_mi()
{
    const auto saklanan = yerel_ayarlar::metin(ISTEMCI_ALANI, QString::fromLatin1(anahtar::DIL));
    return saklanan && !saklanan->isEmpty();
}

// Stores the choice for later and leaves the loaded dictionary alone. An empty or unknown code is
// ignored without a message.
void dili_kaydet(const QString& kod)
{
    if (dil_bul(kod))
        yerel_ayarlar::yaz(ISTEMCI_ALANI, QString::fromLatin1(anahtar::DIL), kod);
}

QString yukle(const QString& kod_)
{
    const QString istenen = kod_.isEmpty() ? kayitli_dil() : kod_;
    auto yeni = std::make_shared<Sozluk>();
    // A code given by the caller is checked against DILLER alone, not against its fill ratio; the
    // ratio matters when kod_ is empty and kayitli_dil decides.
    yeni->kod = dil_bul(istenen) ? istenen : KAYNAK_DIL;
    if (yeni->kod != KAYNAK_DIL) {
        bool var = false;
        const auto nesne = dosya_oku(yeni->kod, &var);
        // Without a usable file the code stays, say, "de" with empty tables: texts appear in
        // Turkish and are noted as missing, while etkin_dil still answers "de".
        if (nesne) {
            yeni->girdiler = girdileri_al(*nesne, &yeni->damga);
            yeni->cogullar = cogullari_al(*nesne);
        } else if (var) {
            std::printf("[ceviri] %s.json okunamadı, Türkçe kullanılıyor.\n", qPrintable(yeni->kod));
            std::fflush(stdout);
        }
    }
    {
        // The misses belonged to the previous dictionary. The two locks are taken one after the
        // other, never nested, so their order cannot cause a deadlock.
        QMutexLocker k(&eksik_kilidi);
        eksik.clear();
    }
    {
        QMutexLocker k(&sozluk_kilidi);
        sozluk = std::move(yeni);
    }
    return etkin_dil();
}

QString etkin_dil()
{
    return simdiki()->kod;
}

QStringList eksikler()
{
    QMutexLocker k(&eksik_kilidi);
    QStringList l(eksik.begin(), eksik.end());
    // A QSet has no fixed order; sorting makes the list the same from call to call.
    l.sort();
    return l;
}

// With Turkish active the stamp is empty, so the answer is empty as well.
QString sozluk_eski_mi(const QString& program_surumu)
{
    const QString damga = simdiki()->damga;
    if (damga.isEmpty())
        return {};
    return surum_karsilastir(damga, program_surumu) < 0 ? damga : QString();
}

QJsonObject tani_bilgisi()
{
    const auto s = simdiki();
    QJsonArray diller;
    QStringList kodlar;
    for (const Dil& d : kullanilabilir_diller())
        kodlar.append(d.kod);
    // Sorted by code, unlike the chooser's order in DILLER.
    kodlar.sort();
    for (const QString& k : kodlar)
        diller.append(k);
    return QJsonObject{
        {QStringLiteral("etkin_dil"), s->kod},
        {QStringLiteral("kayitli_dil"), kayitli_dil()},
        {QStringLiteral("sozluk_anahtar_sayisi"), qint64(s->girdiler.size() + s->cogullar.size())},
        {QStringLiteral("sozluk_surumu"), s->damga.isEmpty() ? QJsonValue() : QJsonValue(s->damga)},
        {QStringLiteral("kullanilabilir_diller"), diller},
        {QStringLiteral("sozluk_klasoru"), sozluk_klasoru()},
        {QStringLiteral("sozluk_dosyasi_var_mi"),
         QFileInfo::exists(QDir(sozluk_klasoru()).filePath(s->kod + QStringLiteral(".json")))},
        {QStringLiteral("karsiligi_bulunamayan"), QJsonArray::fromStringList(eksikler())},
    };
}

// An empty code means the active language. An unknown one counts as Latin, and so as left to right
// in sagdan_sola_mi.
QString alfabe(const QString& kod)
{
    const Dil* d = dil_bul(kod.isEmpty() ? etkin_dil() : kod);
    return d ? d->alfabe : QStringLiteral("latin");
}

bool sagdan_sola_mi(const QString& kod)
{
    return SAGDAN_SOLA_ALFABELER.contains(alfabe(kod));
}

// The sign is dropped first, so -1 takes the form of 1. The exact numbers are tested before the
// ranges of last digits, so the order of the checks within a language matters.
QString cogul_kategorisi(const QString& kod, qint64 n_)
{
    // CLDR plural rules for whole numbers (no visible fraction digits).
    const qint64 n = n_ < 0 ? -n_ : n_;
    const qint64 s10 = n % 10, s100 = n % 100;
    const auto kat = [](const char* k) { return QString::fromLatin1(k); };
    if (kod == u"bs" || kod == u"hr" || kod == u"sr") {
        // 1, 21 and 101 are "one", but 11 is not; 2 to 4 and 22 are "few", while 12 to 14 fall
        // through to "other".
        if (s10 == 1 && s100 != 11)
            return kat("one");
        if (s10 >= 2 && s10 <= 4 && (s100 < 12 || s100 > 14))
            return kat("few");
        return kat("other");
    }
    if (kod == u"pl") {
        if (n == 1)
            return kat("one");
        // 22 is "few", but 12 is "many", and so is 21, because only 1 itself is "one" in Polish.
        if (s10 >= 2 && s10 <= 4 && (s100 < 12 || s100 > 14))
            return kat("few");
        return kat("many");
    }
    if (kod == u"ro") {
        if (n == 1)
            return kat("one");
        // 0, 19 and 119 are "few"; 20 and 120 are "other".
        if (n == 0 || (s100 >= 1 && s100 <= 19))
            return kat("few");
        return kat("other");
    }
    if (kod == u"mk")
        return kat(s10 == 1 && s100 != 11 ? "one" : "other");
    if (kod == u"ar") {
        if (n == 0)
            return kat("zero");
        if (n == 1)
            return kat("one");
        if (n == 2)
            return kat("two");
        // 103 is "few" and 111 is "many". 100, 101 and 102 leave 0, 1 and 2, match neither range
        // and become "other".
        if (s100 >= 3 && s100 <= 10)
            return kat("few");
        if (s100 >= 11)
            return kat("many");
        return kat("other");
    }
    // tr, en, de, bg, sq and any other code.
    return kat(n == 1 ? "one" : "other");
}

// Has to list exactly what cogul_kategorisi can return for the code, since cogul_dolu_mu judges a
// dictionary by this list. A missing category would let an incomplete entry count as filled.
QStringList cogul_kategorileri(const QString& kod)
{
    if (kod == u"bs" || kod == u"hr" || kod == u"sr" || kod == u"ro")
        return {QStringLiteral("one"), QStringLiteral("few"), QStringLiteral("other")};
    if (kod == u"pl")
        return {QStringLiteral("one"), QStringLiteral("few"), QStringLiteral("many")};
    if (kod == u"ar")
        return {QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two"),
                QStringLiteral("few"), QStringLiteral("many"), QStringLiteral("other")};
    return {QStringLiteral("one"), QStringLiteral("other")};
}

QString baglamsiz(const QString& metin)
{
    const qsizetype ayrac = metin.lastIndexOf(BAGLAM_AYRACI);
    // A separator at the very start or end marks no suffix, so "#kilit" and "Kapalı#" stay whole.
    if (ayrac <= 0 || ayrac + 1 >= metin.size())
        return metin;
    // Only lower-case letters and underscores make a suffix. "Kapalı#kilit" is cut at 6 to
    // "Kapalı", while "Sıra #1" keeps its number sign because a digit follows it.
    for (qsizetype i = ayrac + 1; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        if (!(c.isLower() || c == u'_'))
            return metin;
    }
    return metin.left(ayrac);
}

QString cumle_ici(const QString& metin)
{
    if (metin.isEmpty() || ISIMLER_BUYUK_HARF.contains(etkin_dil()))
        return metin;
    return ilk_harf(metin, false);
}

QString cumle_basi(const QString& metin)
{
    return ilk_harf(metin, true);
}

void qt_yerelini_uygula()
{
    const Dil* d = dil_bul(etkin_dil());
    // Affects QLocale objects made without arguments from now on; those that already exist keep
    // their locale.
    QLocale::setDefault(QLocale(d ? d->qt_yerel : QStringLiteral("tr_TR")));
}

QString kisayol_isaretsiz(const QString& metin)
{
    // A shortcut mark underlines the letter after it, and the text is then shaped in pieces:
    // in a joining script the word falls apart at the mark. "&&" is a plain ampersand.
    QString sonuc;
    sonuc.reserve(metin.size());
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        if (c == QLatin1Char('&') && i + 1 < metin.size()) {
            const QChar sonraki = metin.at(i + 1);
            // Both characters of the pair are taken together; otherwise the second "&" would be
            // read as a mark on the letter after it. A single "&" at the end of the text has no
            // next character and is copied.
            if (sonraki == QLatin1Char('&')) {
                sonuc += QStringLiteral("&&");
                ++i;
                continue;
            }
            // Dropping the mark means skipping the "&" alone; the letter after it is copied in the
            // next round. Before a Latin letter the mark stays, so "&File" is unchanged.
            const QChar::Script yazi = sonraki.script();
            if (yazi == QChar::Script_Arabic || yazi == QChar::Script_Syriac || yazi == QChar::Script_Nko
                || yazi == QChar::Script_Mongolian)
                continue;
        }
        sonuc += c;
    }
    return sonuc;
}

namespace {
// Qt's own catalogue with the shortcut marks of joining scripts taken out, so every dialog
// of Qt (message boxes, file and print dialogs, context menus) draws its words whole.
class KisayolsuzCevirmen final : public QTranslator
{
public:
    using QTranslator::QTranslator;
    // Loads into ic_, not into this object, so that translate can alter each text on its way to
    // Qt.
    bool yukle(const QLocale& yerel, const QString& katalog, const QString& klasor)
    {
        return ic_.load(yerel, katalog, QStringLiteral("_"), klasor);
    }
    QString translate(const char* baglam, const char* kaynak, const char* aciklama, int n) const override
    {
        // Qt takes any non-null answer as the translation: a text the catalogue lacks (every
        // text of an empty catalogue) stays null, so that Qt keeps its own source text.
        const QString ceviri = ic_.translate(baglam, kaynak, aciklama, n);
        if (ceviri.isEmpty())
            return {};
        return kisayol_isaretsiz(ceviri);
    }
    // The base object never loads a catalogue and would call itself empty, so the answer has to
    // come from ic_.
    bool isEmpty() const override { return ic_.isEmpty(); }

private:
    QTranslator ic_;
};
} // namespace

bool qt_cevirisini_yukle(QCoreApplication& uygulama)
{
    const Dil* d = dil_bul(etkin_dil());
    const QLocale yerel(d ? d->qt_yerel : QStringLiteral("tr_TR"));
    const QStringList klasorler{
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(platform::program_klasoru()).filePath(QStringLiteral("translations")),
    };
    bool bulundu = false;
    // Both catalogues are installed when found, each from the first folder that has it: Qt's own,
    // then the one beside the program. Qt asks the translator installed last first, so "qt" is
    // searched before "qtbase".
    for (const QString& katalog : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
        for (const QString& klasor : klasorler) {
            auto* t = new KisayolsuzCevirmen(&uygulama);   // lives as long as the application
            if (t->yukle(yerel, katalog, klasor)) {
                uygulama.installTranslator(t);
                bulundu = true;
                break;
            }
            // A translator that loaded nothing is deleted at once instead of staying with its
            // parent until the program ends.
            delete t;
        }
    }
    return bulundu;
}

QStringList yeniden_baslatma_argumanlari(const QStringList& bu_baslangic, const QStringList& ek_bayraklar)
{
    QStringList sonuc = bu_baslangic;
    // contains looks at the growing list, so a flag given twice in ek_bayraklar is added once. The
    // comparison is of the whole text.
    for (const QString& b : ek_bayraklar)
        if (!sonuc.contains(b))
            sonuc.append(b);
    return sonuc;
}

void programi_yeniden_baslat(const QStringList& ek_bayraklar)
{
    std::function<void()> birak;
    {
        QMutexLocker k(&ayar_kilidi);
        birak = nobet_birakici;
    }
    // The release comes before the start, because the new copy would otherwise meet the guard
    // while this one still holds it.
    if (birak) {
        try {
            birak();
        } catch (...) {
            // A guard that cannot be released must not stop the restart.
        }
    }
    // The list as the command line gave it: QCoreApplication::arguments() has lost Qt's own
    // options (-style, -reverse, -platform, ...) by now.
    baslat(platform::program_dosyasi(), yeniden_baslatma_argumanlari(baslangic_argumanlari(), ek_bayraklar));
}

void yeniden_baslatma_oncesi(std::function<void()> nobeti_birak)
{
    QMutexLocker k(&ayar_kilidi);
    // Replaces the earlier hook; an empty function removes it, and the restart then goes ahead
    // without a release.
    nobet_birakici = std::move(nobeti_birak);
}

void yeniden_baslaticiyi_degistir(std::function<void(const QString&, const QStringList&)> b)
{
    QMutexLocker k(&ayar_kilidi);
    // An empty function brings back the detached start in baslat.
    baslatici = std::move(b);
}

} // namespace ceviri
