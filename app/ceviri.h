#pragma once
// Translation. Every visible text is Turkish in the source and passes through C(), which
// gives its translation in this computer's language, or the Turkish text itself. Texts
// with variable parts are whole sentences with named placeholders ("{d1}"), filled after
// translation. A language change always restarts the program.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

class QCoreApplication;

struct Dil {
    QString kod;
    QString ad;      // the language's own name
    QString alfabe;  // "latin", "kiril", "arap"
    QString qt_yerel;
};

// Languages in the chooser's order.
extern const QList<Dil> DILLER;
inline const QString KAYNAK_DIL = QStringLiteral("tr");
inline const QString YEDEK_DIL = QStringLiteral("en");
inline constexpr double YETERLI_CEVIRI_ORANI = 0.9;

// Translation of a source text into the active language. Safe from any thread.
QString C(const QString& metin);
QString C(const char* metin);
// Translate, then fill the placeholders by name in one pass: C("Satır {d1}", {{"d1", "3"}}).
// The result is for display and print: each value is isolated in its own direction as
// ceviri::yalit does, so a sentence of a right-to-left language reads in order.
QString C(const QString& metin, std::initializer_list<std::pair<QString, QString>> alanlar);
// A text that is not shown (one that goes to the server, a file name, the clipboard, a
// log, a text parsed again) is filled plainly: doldur(C("…{d1}…"), {{"d1", deger}}).
// Fill named placeholders in one pass: a value that itself holds "{d2}" is not filled again.
// Unknown placeholders stay as they are.
QString doldur(const QString& sablon, const QList<std::pair<QString, QString>>& alanlar);
// Marks a text defined before a language is loaded; it is passed through C where shown.
constexpr const char* M(const char* metin) { return metin; }

// A text with two meanings gets a key of its own for each: the Turkish text followed by
// BAGLAM_AYRACI and a lower-case word naming the meaning ("Kapalı#kilit", "kasa#birim").
// The suffix is never shown: without a translation C gives the text without it.
inline constexpr QChar BAGLAM_AYRACI = u'#';

// A counted text: the form of `metin` for the number `n` in the active language's plural
// rules (its dictionary value is an object of plural category to text). Placeholders are
// filled by the caller, or by name in the second form: Cn("{d1} kayıt", n, {{"d1", "5"}}).
QString Cn(const QString& metin, qint64 n);
QString Cn(const char* metin, qint64 n);
QString Cn(const QString& metin, qint64 n, std::initializer_list<std::pair<QString, QString>> alanlar);
// Marks a counted text defined before a language is loaded; it is passed through Cn where shown.
constexpr const char* Mn(const char* metin) { return metin; }

// The translation of `metin` in language `kod` without touching the loaded dictionary,
// which other threads are using (the restart overlay shows the new language's texts).
QString dilde_cevir(const QString& kod, const QString& metin);

namespace ceviri {

// Loads the dictionary of `kod` (the computer's language when empty); gives the active code.
QString yukle(const QString& kod = {});
QString etkin_dil();
QString kayitli_dil();
bool dil_secilmis_mi();
QString sistem_dili();
void dili_kaydet(const QString& kod);
QList<Dil> kullanilabilir_diller();
QStringList eksikler();
// The dictionary's stamp when it is older than the program version, else empty.
QString sozluk_eski_mi(const QString& program_surumu);
QJsonObject tani_bilgisi();
QString alfabe(const QString& kod = {});
bool sagdan_sola_mi(const QString& kod = {});
// A value (a record's text, a number) as it goes into a sentence: in a right-to-left
// sentence any value with a letter or digit, in a left-to-right one only a value holding
// right-to-left letters, is isolated in its own direction (a number runs left to right,
// its minus in front). Text without letter or digit, or isolated already, is unchanged.
QString yalit(const QString& deger, bool sagdan_sola_cumle);
// The text without the direction marks, embeddings and isolates a display text holds
// (U+200E, U+200F, U+061C, U+202A to U+202E, U+2066 to U+2069): for a log, a file name,
// a workbook cell, the clipboard, or the server.
QString yonsuz(const QString& metin);
// `sablon` filled as doldur does, each value isolated as yalit does.
QString yalitarak_doldur(const QString& sablon, std::initializer_list<std::pair<QString, QString>> alanlar,
                         bool sagdan_sola_cumle);
// Fill ratio of a dictionary file (0 when missing or unreadable).
double doluluk_orani(const QString& kod);

// The plural category ("zero", "one", "two", "few", "many", "other") of the whole number
// `n` in language `kod`, by the language's CLDR rules; Turkish and unknown codes: one/other.
QString cogul_kategorisi(const QString& kod, qint64 n);
// The categories a whole number can take in `kod`, in CLDR order: the forms its dictionary
// gives for every counted text.
QStringList cogul_kategorileri(const QString& kod);
// `metin` without its meaning suffix (see BAGLAM_AYRACI).
QString baglamsiz(const QString& metin);

QString cumle_ici(const QString& metin);
QString cumle_basi(const QString& metin);

void qt_yerelini_uygula();
// Qt's own translations for the active language, their shortcut marks before letters of a
// joining script (Arabic) taken out (kisayol_isaretsiz).
bool qt_cevirisini_yukle(QCoreApplication& uygulama);
// `metin` without the "&" marks that stand before a letter of a joining script; "&&" and
// marks before other letters stay.
QString kisayol_isaretsiz(const QString& metin);

// The command of a restart: this program and this start's arguments, plus each extra flag
// not already present.
QStringList yeniden_baslatma_argumanlari(const QStringList& bu_baslangic, const QStringList& ek_bayraklar);
// Starts a new copy of the program detached; the caller ends this one right after.
void programi_yeniden_baslat(const QStringList& ek_bayraklar = {});

// Where the dictionaries are: beside the program, else the source tree (a development run).
QString sozluk_klasoru();

// Hooks of the start-up and of tests.
// Called before a restart to release the single-copy guard; failures are ignored.
void yeniden_baslatma_oncesi(std::function<void()> nobeti_birak);
// Tests: replace the detached start (gets the program and its arguments).
void yeniden_baslaticiyi_degistir(std::function<void(const QString&, const QStringList&)> baslatici);
// Tests: use another dictionary folder, or the default again with an empty text.
void sozluk_klasorunu_ayarla(const QString& klasor);
// Tests: pretend the system locale has this name ("de_DE"); empty restores the real one.
void sistem_yerelini_ayarla(const QString& ad);

} // namespace ceviri
