/*
 * Checks the translation layer against small JSON dictionaries that each test writes into a folder
 * of its own: which languages are offered, how texts, counted forms and filled values are looked
 * up, what is reported as missing, and how Qt's own locale and catalogue follow. The active
 * dictionary, the stored language, the system locale and the folder are shared by the whole
 * process, so init sets up the folder, locale, settings and dictionaries before a test, and
 * cleanup loads Turkish after it. A test that rewrites a dictionary loads it again before it looks
 * texts up through C or Cn.
 */
#include "ceviri.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>
#include <atomic>
#include <thread>
#include <vector>

namespace {
// A fixture dictionary of `dolu` filled entries out of `toplam`; entry i translates
// "Metin i" to "<kod> i".
void sozluk_yaz(const QString& klasor, const QString& kod, int toplam, int dolu, QJsonObject ek = {},
                const QString& damga = QStringLiteral("0.4.42"))
{
    // The extra entries go in first, so a numbered text or the stamp written below replaces an
    // extra of the same key.
    QJsonObject o = ek;
    for (int i = 0; i < toplam; ++i)
        o[QStringLiteral("Metin %1").arg(i)] = i < dolu ? QStringLiteral("%1 %2").arg(kod).arg(i) : QString();
    // An empty stamp leaves the key out altogether, which eski_sozluk uses for a dictionary of
    // unknown age.
    if (!damga.isEmpty())
        o[QStringLiteral("_surum")] = damga;
    // Every fixture carries this section, so a loader that took it for entries would upset the key
    // counts and ratios expected below.
    o[QStringLiteral("_KULLANILMAYAN_BOLUMU")] = QJsonObject{{QStringLiteral("Eski"), QStringLiteral("Old")}};
    QFile f(QDir(klasor).filePath(kod + QStringLiteral(".json")));
    // Truncating matters because tests write the same language twice. The file is closed when the
    // helper returns, so the caller reads the finished text.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(o).toJson());
}

QStringList kodlar(const QList<Dil>& diller)
{
    // Keeps the order of the list, so comparing the codes also checks the order in which languages
    // are offered.
    QStringList r;
    for (const Dil& d : diller)
        r << d.kod;
    return r;
}
} // namespace

class CeviriTesti : public QObject
{
    Q_OBJECT
    QString klasor;

private Q_SLOTS:
    // Qt Test runs this before each test function and before each row of a table, so a test may
    // change dictionaries and settings freely.
    void init()
    {
        // A new folder name each time keeps files written by one test, such as a broken pl.json,
        // out of the next.
        klasor = test_destek::gecici_kok() + QStringLiteral("/diller-") + QString::number(qrand_sayac++);
        QDir().mkpath(klasor);
        ceviri::sozluk_klasorunu_ayarla(klasor);
        ceviri::sistem_yerelini_ayarla(QStringLiteral("tr_TR"));
        // One test stores a language and the next, sistem_dili, begins by expecting none, so the
        // settings have to start fresh.
        yerel_ayarlar::fabrika_ayarlari();
        // Thirteen entries, one of them blank: 12 of 13 is about 0.92, so English stays above the
        // limit, and 12 is the key count that tani expects.
        sozluk_yaz(klasor, QStringLiteral("en"), 10, 10, {{QStringLiteral("Kaydet"), QStringLiteral("Save")},
                                                         {QStringLiteral("Satır {d1}: parti seçilmedi."), QStringLiteral("Row {d1}: no lot chosen.")},
                                                         {QStringLiteral("Boş"), QStringLiteral("   ")}});
        // The ratios lie around the limit: German has 9 of 10, just enough, and Bulgarian 8 of 10,
        // too few.
        sozluk_yaz(klasor, QStringLiteral("de"), 10, 9);
        sozluk_yaz(klasor, QStringLiteral("bg"), 10, 8);
        sozluk_yaz(klasor, QStringLiteral("ar"), 10, 10);
    }
    // Runs even when a failed comparison ends a test early, so the next test never starts with
    // this one's language.
    void cleanup()
    {
        ceviri::yukle(QStringLiteral("tr"));
    }

    void dil_tablosu()
    {
        // The order of the table is part of the check. An unknown code counts as Latin, and
        // Bulgarian shows that another alphabet alone does not mean right to left.
        QCOMPARE(kodlar(DILLER), (QStringList{"tr", "en", "bg", "bs", "hr", "sr", "mk", "sq", "ro", "pl", "de", "ar"}));
        QCOMPARE(ceviri::alfabe(QStringLiteral("bg")), QStringLiteral("kiril"));
        QCOMPARE(ceviri::alfabe(QStringLiteral("xx")), QStringLiteral("latin"));
        QVERIFY(ceviri::sagdan_sola_mi(QStringLiteral("ar")));
        QVERIFY(!ceviri::sagdan_sola_mi(QStringLiteral("bg")));
    }

    void doksan_yuzde_kurali()
    {
        // 9 of 10 is offered, 8 of 10 is not; blanks and meta keys are not counted as missing entries.
        QCOMPARE(kodlar(ceviri::kullanilabilir_diller()), (QStringList{"tr", "en", "de", "ar"}));
        ceviri::dili_kaydet(QStringLiteral("bg"));
        // The choice is stored although Bulgarian is not offered; the answer falls back to the
        // system's language, Turkish here, and the stored code waits until its dictionary is full
        // enough.
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("tr"));
        ceviri::dili_kaydet(QStringLiteral("xx"));   // not a language: nothing stored
        QCOMPARE(*yerel_ayarlar::metin(ISTEMCI_ALANI, QStringLiteral("dil")), QStringLiteral("bg"));
        // A dictionary copied in while running is offered at once.
        sozluk_yaz(klasor, QStringLiteral("bg"), 10, 10);
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("bg"));
    }

    void sistem_dili()
    {
        // With no choice stored the system locale decides: de_DE gives German. Finnish is not in
        // the table, so English serves, and once the English file is gone, Turkish. A stored
        // choice then wins over the locale, which still says Finnish.
        QVERIFY(!ceviri::dil_secilmis_mi());
        ceviri::sistem_yerelini_ayarla(QStringLiteral("de_DE"));
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("de"));
        // Without an argument the loader takes the language that kayitli_dil would give.
        QCOMPARE(ceviri::yukle(), QStringLiteral("de"));
        ceviri::sistem_yerelini_ayarla(QStringLiteral("fi_FI"));
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("en"));
        QFile::remove(QDir(klasor).filePath(QStringLiteral("en.json")));
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("tr"));
        ceviri::dili_kaydet(QStringLiteral("ar"));
        QVERIFY(ceviri::dil_secilmis_mi());
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("ar"));
    }

    void cevirme()
    {
        QCOMPARE(ceviri::yukle(QStringLiteral("en")), QStringLiteral("en"));
        QCOMPARE(C("Kaydet"), QStringLiteral("Save"));
        // The lookup ignores blanks around the text and puts them back around the translation, so
        // padded labels need no entries of their own.
        QCOMPARE(C("  Kaydet  "), QStringLiteral("  Save  "));
        QCOMPARE(C("Olmayan metin"), QStringLiteral("Olmayan metin"));
        QCOMPARE(C(" Boş "), QStringLiteral(" Boş "));   // a blank value is not loaded
        QCOMPARE(C(""), QString());
        QCOMPARE(C("Eski"), QStringLiteral("Eski"));    // the unused section is not loaded
        // The missing texts come trimmed and in alphabetical order, not in the order of the calls
        // above, and the empty text is not among them.
        QCOMPARE(ceviri::eksikler(), (QStringList{"Boş", "Eski", "Olmayan metin"}));
        // The key holds the placeholder itself; the value is filled in after the lookup, so one
        // entry serves every row number.
        QCOMPARE(C("Satır {d1}: parti seçilmedi.", {{"d1", "3"}}), QStringLiteral("Row 3: no lot chosen."));
        // Loading empties the missing texts.
        ceviri::yukle(QStringLiteral("en"));
        QVERIFY(ceviri::eksikler().isEmpty());
        // In Turkish nothing is recorded.
        ceviri::yukle(QStringLiteral("tr"));
        QCOMPARE(C("Kaydet"), QStringLiteral("Kaydet"));
        QCOMPARE(C("Olmayan"), QStringLiteral("Olmayan"));
        QVERIFY(ceviri::eksikler().isEmpty());
        // Another code than the table's runs in Turkish.
        QCOMPARE(ceviri::yukle(QStringLiteral("xx")), QStringLiteral("tr"));
    }

    void cogul_kategorisi_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QList<qint64>>("sayilar");
        QTest::addColumn<QStringList>("kategoriler");
        // Numbers and categories are parallel lists: the third number has to give the third
        // category.
        const auto satir = [](const char* ad, const char* kod, QList<qint64> n, QStringList k) {
            QTest::newRow(ad) << QString::fromLatin1(kod) << n << k;
        };
        satir("tr", "tr", {0, 1, 2, 21}, {"other", "one", "other", "other"});
        // The sign does not matter for the form: -1 takes "one" as 1 does.
        satir("en", "en", {0, 1, 2, 11, 21, -1}, {"other", "one", "other", "other", "other", "one"});
        satir("de", "de", {1, 5}, {"one", "other"});
        satir("bg", "bg", {1, 2, 101}, {"one", "other", "other"});
        satir("sq", "sq", {1, 3}, {"one", "other"});
        // Macedonian goes by the last digit except after eleven: 21 is "one", but 11 and 111 are
        // "other".
        satir("mk", "mk", {1, 11, 21, 2, 111}, {"one", "other", "one", "other", "other"});
        // In Romanian 0 and numbers whose last two digits are 1 to 19 are "few", apart from 1
        // itself: 101 and 119 are "few", 20 and 120 "other".
        satir("ro", "ro", {0, 1, 2, 19, 20, 101, 119, 120},
              {"few", "one", "few", "few", "other", "few", "few", "other"});
        // In Polish only 1 itself is "one", so 21 is "many". Last digits 2 to 4 give "few", as in
        // 22, unless the number ends in 12 to 14, as 112 does.
        satir("pl", "pl", {1, 2, 4, 5, 12, 14, 21, 22, 112, 0},
              {"one", "few", "few", "many", "many", "many", "many", "few", "many", "many"});
        // These three share one rule: 21 is "one" and 22 "few" by the last digit, while 11, 12 and
        // 111 are "other".
        for (const char* k : {"bs", "hr", "sr"})
            satir(k, k, {1, 2, 4, 5, 11, 12, 21, 22, 25, 111, 0},
                  {"one", "few", "few", "other", "other", "other", "one", "few", "other", "other", "other"});
        // Above two, Arabic goes by the last two digits: 103 counts as 3 and is "few", 111 as 11
        // and is "many", while 100, 102 and 1000 end in 00 or 02 and are "other".
        satir("ar", "ar", {0, 1, 2, 3, 10, 11, 99, 100, 102, 103, 111, 1000},
              {"zero", "one", "two", "few", "few", "many", "many", "other", "other", "few", "many", "other"});
        satir("unknown code", "xx", {1, 2}, {"one", "other"});
    }
    // Each language's whole numbers fall into its CLDR plural categories, and only into the
    // ones its dictionary is asked to give.
    void cogul_kategorisi()
    {
        QFETCH(QString, kod);
        QFETCH(QList<qint64>, sayilar);
        QFETCH(QStringList, kategoriler);
        QStringList bulunan;
        for (const qint64 n : sayilar)
            bulunan << ceviri::cogul_kategorisi(kod, n);
        QCOMPARE(bulunan, kategoriler);
        // Going up to 1200 passes every last-two-digit ending several times, so a category that
        // the dictionary is not asked for would show up; the message names the number.
        for (qint64 n = 0; n <= 1200; ++n)
            QVERIFY2(ceviri::cogul_kategorileri(kod).contains(ceviri::cogul_kategorisi(kod, n)), qPrintable(QString::number(n)));
    }

    // A counted text takes the form of its number; a form the dictionary lacks shows the
    // Turkish text and is listed as missing; a plain text serves every number.
    void sayilan_metinler()
    {
        // The forms for 0, 1 and 2 carry no placeholder, since the Arabic words already say the
        // number; a value handed in for them is simply not used.
        const QJsonObject formlar{{"zero", "لا سجلات"}, {"one", "سجل واحد"}, {"two", "سجلان"},
                                  {"few", "{d1} سجلات"}, {"many", "{d1} سجلًا"}, {"other", "{d1} سجل"}};
        sozluk_yaz(klasor, QStringLiteral("ar"), 10, 10, {{"{d1} kayıt", formlar},
                                                         {"{d1} satış", QJsonObject{{"other", "{d1} بيع"}}},
                                                         {"{d1} dk", "{d1} د"}});
        sozluk_yaz(klasor, QStringLiteral("en"), 10, 10, {{"{d1} kayıt", QJsonObject{{"one", "{d1} record"}, {"other", "{d1} records"}}}});
        ceviri::yukle(QStringLiteral("en"));
        QCOMPARE(Cn("{d1} kayıt", 1, {{"d1", "1"}}), QStringLiteral("1 record"));
        QCOMPARE(Cn("{d1} kayıt", 5, {{"d1", "5"}}), QStringLiteral("5 records"));
        // The number picks the form but is not filled in by itself: without a value for d1 the
        // placeholder stays, ready for doldur.
        QCOMPARE(Cn("{d1} kayıt", 0), QStringLiteral("{d1} records"));
        QCOMPARE(Cn("  {d1} kayıt ", 2), QStringLiteral("  {d1} records "));
        QVERIFY(ceviri::eksikler().isEmpty());

        ceviri::yukle(QStringLiteral("ar"));
        QStringList ar;
        // In Arabic a filled value is wrapped in invisible direction marks; yonsuz takes them out
        // so that the expected texts can be written plainly.
        for (const qint64 n : {0, 1, 2, 3, 11, 100})
            ar << ceviri::yonsuz(Cn("{d1} kayıt", n, {{"d1", QString::number(n)}}));
        QCOMPARE(ar, (QStringList{"لا سجلات", "سجل واحد", "سجلان", "3 سجلات", "11 سجلًا", "100 سجل"}));
        QCOMPARE(ceviri::yonsuz(Cn("{d1} dk", 5, {{"d1", "5"}})), QStringLiteral("5 د"));
        QVERIFY(ceviri::eksikler().isEmpty());
        // Only "other" given: 100 finds it, 3 (few) does not.
        QCOMPARE(ceviri::yonsuz(Cn("{d1} satış", 100, {{"d1", "100"}})), QStringLiteral("100 بيع"));
        // 3 needs "few", which this entry lacks. Falling back to its "other" form would be wrong
        // Arabic, so the Turkish text is shown, still with its number filled in.
        QCOMPARE(ceviri::yonsuz(Cn("{d1} satış", 3, {{"d1", "3"}})), QStringLiteral("3 satış"));
        QCOMPARE(Cn("{d1} yok", 3), QStringLiteral("{d1} yok"));
        QCOMPARE(ceviri::eksikler(), (QStringList{"{d1} satış", "{d1} yok"}));
        // A counted entry counts as filled only with every form its language needs.
        QCOMPARE(ceviri::doluluk_orani(QStringLiteral("ar")), 12.0 / 13.0);
        // English needs just "one" and "other", so its counted entry is full with two forms.
        // Asking for its ratio leaves Arabic active, as the key count below shows.
        QCOMPARE(ceviri::doluluk_orani(QStringLiteral("en")), 1.0);
        // Ten texts and "{d1} dk" plain, two counted.
        QCOMPARE(ceviri::tani_bilgisi().value("sozluk_anahtar_sayisi").toInt(), 13);

        ceviri::yukle(QStringLiteral("tr"));
        QCOMPARE(Cn("{d1} kayıt", 5, {{"d1", "5"}}), QStringLiteral("5 kayıt"));
        QVERIFY(ceviri::eksikler().isEmpty());
    }

    void sayilan_metin_doluluk_orani()
    {
        // Ten entries, each counted; the language's every form given in `dolu` of them.
        QJsonObject o{{"_surum", "0.4.42"}};
        // Eight entries have the forms that whole numbers use in Polish and lack "other", which
        // must not count against them. The last two have "other" but lack "few" and "many", so
        // they are not full: 8 of 10.
        for (int i = 0; i < 10; ++i)
            o[QStringLiteral("{d1} metin %1").arg(i)] = i < 8 ? QJsonObject{{"one", "a"}, {"few", "b"}, {"many", "c"}}
                                                               : QJsonObject{{"one", "a"}, {"other", "b"}};
        QFile f(QDir(klasor).filePath(QStringLiteral("pl.json")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(o).toJson());
        // The file object lives on in this function, so it has to be closed for the text to be on
        // disk before the ratio is read.
        f.close();
        QCOMPARE(ceviri::doluluk_orani(QStringLiteral("pl")), 0.8);
        QVERIFY(!kodlar(ceviri::kullanilabilir_diller()).contains(QStringLiteral("pl")));
        // One repaired entry lifts the ratio to 9 of 10 and the language is offered at once; the
        // additional "other" form does no harm.
        o[QStringLiteral("{d1} metin 8")] = QJsonObject{{"one", "a"}, {"few", "b"}, {"many", "c"}, {"other", "d"}};
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(o).toJson());
        f.close();
        QCOMPARE(ceviri::doluluk_orani(QStringLiteral("pl")), 0.9);
        QVERIFY(kodlar(ceviri::kullanilabilir_diller()).contains(QStringLiteral("pl")));
    }

    // A text with two meanings has a key for each; the meaning word is never shown.
    void iki_anlamli_metinler()
    {
        sozluk_yaz(klasor, QStringLiteral("en"), 10, 10, {{"Kapalı#kilit", "Off"}, {"Kapalı#bakiye", "Settled"},
                                                         {"kasa", "cash box"}});
        ceviri::yukle(QStringLiteral("en"));
        QCOMPARE(C("Kapalı#kilit"), QStringLiteral("Off"));
        QCOMPARE(C("Kapalı#bakiye"), QStringLiteral("Settled"));
        QCOMPARE(C("kasa"), QStringLiteral("cash box"));
        // The entry for plain "kasa" is not borrowed, since its meaning may differ: the result is
        // the Turkish word, not "cash box". The missing list below keeps the full key, so both
        // meanings can be told apart there.
        QCOMPARE(C("kasa#birim"), QStringLiteral("kasa"));
        QCOMPARE(C("  kasa#birim"), QStringLiteral("  kasa"));
        QCOMPARE(ceviri::eksikler(), (QStringList{"kasa#birim"}));
        // German has no such entry, so the Turkish text comes back, and here too without its
        // meaning word.
        QCOMPARE(dilde_cevir(QStringLiteral("de"), QStringLiteral("Kapalı#kilit")), QStringLiteral("Kapalı"));
        QCOMPARE(dilde_cevir(QStringLiteral("en"), QStringLiteral("Kapalı#bakiye")), QStringLiteral("Settled"));
        ceviri::yukle(QStringLiteral("tr"));
        // Turkish looks nothing up, yet the meaning word still has to be cut off, for counted
        // texts as well.
        QCOMPARE(C("Kapalı#kilit"), QStringLiteral("Kapalı"));
        QCOMPARE(Cn("{d1} kasa#birim", 3), QStringLiteral("{d1} kasa"));
        QCOMPARE(dilde_cevir(QStringLiteral("tr"), QStringLiteral("kasa#birim")), QStringLiteral("kasa"));
    }

    // A meaning is cut only when the # follows some text and small letters or underscores come
    // right after it. Digits, capitals, a blank or nothing after the #, or nothing before it,
    // leave the text whole, so "Fiş #12" keeps its number.
    void baglamsiz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("meaning") << "Kapalı#kilit" << "Kapalı";
        QTest::newRow("underscore") << "Satır#fis_satiri" << "Satır";
        QTest::newRow("number after #") << "Fiş #12" << "Fiş #12";
        QTest::newRow("capital after #") << "Renk #FFAA00" << "Renk #FFAA00";
        QTest::newRow("blank after #") << "Sıra # ve ad" << "Sıra # ve ad";
        QTest::newRow("# at the end") << "Sıra #" << "Sıra #";
        QTest::newRow("only a meaning") << "#kilit" << "#kilit";
        QTest::newRow("no #") << "Kaydet" << "Kaydet";
    }
    void baglamsiz()
    {
        QFETCH(QString, metin);
        QFETCH(QString, gosterilen);
        QCOMPARE(ceviri::baglamsiz(metin), gosterilen);
        ceviri::yukle(QStringLiteral("tr"));
        // The rule has to hold through the normal lookup as well, not just in the helper.
        QCOMPARE(C(metin), gosterilen);
    }

    void yer_tutucular_tek_geciste()
    {
        // Filling in one pass leaves a value that looks like a placeholder alone; a second pass
        // would turn the first "{d2}" into "iki".
        QCOMPARE(doldur(QStringLiteral("{d1} ve {d2}"), {{"d1", "{d2}"}, {"d2", "iki"}}), QStringLiteral("{d2} ve iki"));
        QCOMPARE(doldur(QStringLiteral("{bilinmeyen} {d1}"), {{"d1", "1"}}), QStringLiteral("{bilinmeyen} 1"));
        QCOMPARE(doldur(QStringLiteral("{d1}{d1}"), {{"d1", "x"}}), QStringLiteral("xx"));
    }

    // The filled value of a shown sentence is isolated by the active language's direction;
    // the plain fill, for what is sent or stored, keeps the value as it is.
    void doldurulan_deger_yalitilir_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("gosterilen");
        // Unicode's isolates: U+2066 opens a left-to-right stretch, U+2067 a right-to-left one,
        // and U+2069 closes either.
        const QString lri = QString(QChar(0x2066)), rli = QString(QChar(0x2067)), pdi = QString(QChar(0x2069));
        QTest::newRow("tr, latin") << "tr" << "Kaya Gıda Ltd." << "Kaya Gıda Ltd.";
        // In a left-to-right sentence the amount needs no marks; in the Arabic row below it is
        // isolated left to right, which keeps the minus sign in front of the digits.
        QTest::newRow("tr, eksi tutar") << "tr" << "-1.234,50" << "-1.234,50";
        QTest::newRow("tr, arapça") << "tr" << "مؤسسة الأمل" << rli + "مؤسسة الأمل" + pdi;
        QTest::newRow("ar, latin") << "ar" << "Kaya Gıda Ltd." << lri + "Kaya Gıda Ltd." + pdi;
        QTest::newRow("ar, eksi tutar") << "ar" << "-1.234,50" << lri + "-1.234,50" + pdi;
        QTest::newRow("ar, arapça") << "ar" << "مؤسسة الأمل" << rli + "مؤسسة الأمل" + pdi;
        // The first letter decides the direction of a mixed value: it is Arabic, so the whole
        // value is right to left, Latin word included.
        QTest::newRow("ar, karışık") << "ar" << "مخبز Kaya 2" << rli + "مخبز Kaya 2" + pdi;
        // A value without letters or digits has no direction of its own to protect and stays bare.
        QTest::newRow("ar, harfsiz") << "ar" << " — " << " — ";
        // A value that already carries its isolate must not be wrapped twice; the next row says
        // the same with a right-to-left mark, U+200F, in front.
        QTest::newRow("ar, yalıtılmış") << "ar" << lri + "Kaya" + pdi << lri + "Kaya" + pdi;
        QTest::newRow("ar, görünen biçimde") << "ar" << QChar(0x200F) + lri + "Kaya" + pdi << QChar(0x200F) + lri + "Kaya" + pdi;
    }
    void doldurulan_deger_yalitilir()
    {
        QFETCH(QString, dil);
        QFETCH(QString, deger);
        QFETCH(QString, gosterilen);
        QCOMPARE(ceviri::yukle(dil), dil);
        // Called without values, C leaves the placeholder in, so the expected sentence is built by
        // a plain replace, whichever language the row loads.
        QCOMPARE(C("Satır {d1}: parti seçilmedi.", {{"d1", deger}}), C("Satır {d1}: parti seçilmedi.").replace("{d1}", gosterilen));
        QCOMPARE(Cn("{d1} kayıt", 2, {{"d1", deger}}), gosterilen + QStringLiteral(" kayıt"));
        QCOMPARE(doldur(C("Satır {d1}: parti seçilmedi."), {{"d1", deger}}), C("Satır {d1}: parti seçilmedi.").replace("{d1}", deger));
        QCOMPARE(doldur(Cn("{d1} kayıt", 2), {{"d1", deger}}), deger + QStringLiteral(" kayıt"));
        // Taking the marks out of the shown sentence gives the plain filled one, but only if the
        // value brought no marks itself; those would be removed too.
        if (ceviri::yonsuz(deger) == deger)
            QCOMPARE(ceviri::yonsuz(C("Satır {d1}: parti seçilmedi.", {{"d1", deger}})), doldur(C("Satır {d1}: parti seçilmedi."), {{"d1", deger}}));
    }

    void bozuk_sozluk()
    {
        QFile f(QDir(klasor).filePath(QStringLiteral("pl.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{ bozuk");
        f.close();
        // A file that is no JSON counts as empty, not as an error. The language may still be
        // loaded by its code, and its texts then show in Turkish.
        QCOMPARE(ceviri::doluluk_orani(QStringLiteral("pl")), 0.0);
        QCOMPARE(ceviri::yukle(QStringLiteral("pl")), QStringLiteral("pl"));
        QCOMPARE(C("Kaydet"), QStringLiteral("Kaydet"));
        // A missing file is silent and the language stays chosen.
        QCOMPARE(ceviri::yukle(QStringLiteral("ro")), QStringLiteral("ro"));
    }

    void eski_sozluk()
    {
        sozluk_yaz(klasor, QStringLiteral("en"), 10, 10, {}, QStringLiteral("0.4.9"));
        ceviri::yukle(QStringLiteral("en"));
        // The answer is the dictionary's stamp when it is older than the given version, else
        // empty. 0.4.9 is older than 0.4.42 because 9 is below 42; compared as text it would look
        // newer.
        QCOMPARE(ceviri::sozluk_eski_mi(QStringLiteral("0.4.42")), QStringLiteral("0.4.9"));
        sozluk_yaz(klasor, QStringLiteral("en"), 10, 10, {}, QStringLiteral("0.5.0"));
        ceviri::yukle(QStringLiteral("en"));
        QCOMPARE(ceviri::sozluk_eski_mi(QStringLiteral("0.4.42")), QString());
        // Without a stamp the age is unknown, and the dictionary is not reported as old.
        sozluk_yaz(klasor, QStringLiteral("en"), 10, 10, {}, QString());
        ceviri::yukle(QStringLiteral("en"));
        QCOMPARE(ceviri::sozluk_eski_mi(QStringLiteral("0.4.42")), QString());
    }

    void tani()
    {
        ceviri::yukle(QStringLiteral("en"));
        // Comes after the load, because loading empties the missing list that is read below.
        C("Yok bu");
        const QJsonObject t = ceviri::tani_bilgisi();
        QCOMPARE(t.value("etkin_dil").toString(), QStringLiteral("en"));
        QCOMPARE(t.value("sozluk_anahtar_sayisi").toInt(), 12);
        QCOMPARE(t.value("sozluk_surumu").toString(), QStringLiteral("0.4.42"));
        QCOMPARE(t.value("sozluk_dosyasi_var_mi").toBool(), true);
        QCOMPARE(t.value("karsiligi_bulunamayan").toArray().first().toString(), QStringLiteral("Yok bu"));
        QCOMPARE(t.value("sozluk_klasoru").toString(), klasor);
    }

    void dilde_cevir_sozlugu_degistirmez()
    {
        ceviri::yukle(QStringLiteral("de"));
        // A single lookup in another language must leave the active dictionary in place; the lines
        // below check both the code and a text that German alone translates this way.
        QCOMPARE(dilde_cevir(QStringLiteral("en"), QStringLiteral("Kaydet")), QStringLiteral("Save"));
        QCOMPARE(ceviri::etkin_dil(), QStringLiteral("de"));
        QCOMPARE(C("Metin 0"), QStringLiteral("de 0"));
        QCOMPARE(dilde_cevir(QStringLiteral("tr"), QStringLiteral("Kaydet")), QStringLiteral("Kaydet"));
    }

    void buyuk_kucuk_harf()
    {
        ceviri::yukle(QStringLiteral("tr"));
        QCOMPARE(ceviri::cumle_ici(QStringLiteral("Tahsilat")), QStringLiteral("tahsilat"));
        QCOMPARE(ceviri::cumle_basi(QStringLiteral("kasa")), QStringLiteral("Kasa"));
        // Only the first letter is raised; the rest keeps its case, so abbreviations survive.
        QCOMPARE(ceviri::cumle_basi(QStringLiteral("kDV ve ÖTV")), QStringLiteral("KDV ve ÖTV"));
        QCOMPARE(ceviri::cumle_ici(QString()), QString());
        ceviri::yukle(QStringLiteral("de"));
        // German nouns keep their capital inside a sentence, so the text comes back unchanged
        // there.
        QCOMPARE(ceviri::cumle_ici(QStringLiteral("Tahsilat")), QStringLiteral("Tahsilat"));
        QCOMPARE(ceviri::cumle_basi(QStringLiteral("طلب")), QStringLiteral("طلب"));
    }

    void yeniden_baslatma_komutu()
    {
        // An argument that the program already runs with is not added a second time; the others
        // keep their order and new ones go to the end.
        const QStringList a = ceviri::yeniden_baslatma_argumanlari({"-k", "--olcek-kuruldu"}, {"--olcek-kuruldu"});
        QCOMPARE(a, (QStringList{"-k", "--olcek-kuruldu"}));
        QCOMPARE(ceviri::yeniden_baslatma_argumanlari({"--ana"}, {"--olcek-kuruldu"}), (QStringList{"--ana", "--olcek-kuruldu"}));

        QString program;
        QStringList argumanlar;
        bool birakildi = false;
        // The step before the restart throws on purpose after noting that it ran.
        ceviri::yeniden_baslatma_oncesi([&] { birakildi = true; throw std::runtime_error("kilit"); });
        // Takes the place of the real starter, so the test records the command and no second
        // program is started.
        ceviri::yeniden_baslaticiyi_degistir([&](const QString& p, const QStringList& a) { program = p; argumanlar = a; });
        ceviri::programi_yeniden_baslat({"--olcek-kuruldu"});
        // Both hooks hold references to local variables, so they are cleared before the checks,
        // where a failure would leave the function early.
        ceviri::yeniden_baslatma_oncesi({});
        ceviri::yeniden_baslaticiyi_degistir({});
        QVERIFY(birakildi);   // a failing release does not stop the restart
        QCOMPARE(program, QCoreApplication::applicationFilePath());
        QCOMPARE(argumanlar.last(), QStringLiteral("--olcek-kuruldu"));
    }

    // Qt's shortcut marks: gone before a letter of a joining script, kept elsewhere; "&&" is
    // a plain ampersand in every script.
    void kisayol_isaretleri_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("arapca basta") << QStringLiteral("&نعم") << QStringLiteral("نعم");
        QTest::newRow("arapca kelime icinde") << QStringLiteral("ال&ملفّ الخرج:") << QStringLiteral("الملفّ الخرج:");
        // The doubled sign is stepped over as a pair; only the single one before the Arabic letter
        // goes.
        QTest::newRow("cift isaret") << QStringLiteral("حفظ && &إغلاق") << QStringLiteral("حفظ && إغلاق");
        QTest::newRow("latin") << QStringLiteral("&Yes") << QStringLiteral("&Yes");
        // What counts is the letter after the mark, not the script of the text: a Latin shortcut
        // in brackets stays usable.
        QTest::newRow("parantezli latin") << QStringLiteral("نعم(&Y)") << QStringLiteral("نعم(&Y)");
        QTest::newRow("sonda") << QStringLiteral("لا&") << QStringLiteral("لا&");
        QTest::newRow("bos") << QString() << QString();
    }
    void kisayol_isaretleri()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(ceviri::kisayol_isaretsiz(metin), beklenen);
    }

    // Qt's Arabic catalogue, as installed: its Yes and No carry no shortcut mark.
    void qt_arapca_katalogu_isaretsiz()
    {
        ceviri::yukle(QStringLiteral("ar"));
        // Remembers the translators already there, so that the clean-up below removes only what
        // this test adds.
        const auto onceki = QCoreApplication::instance()->findChildren<QTranslator*>();
        QVERIFY(ceviri::qt_cevirisini_yukle(*QCoreApplication::instance()));
        // The text is fetched while the catalogue is installed and compared at the very end, so a
        // failed comparison cannot leave Arabic installed for later tests.
        const QString evet = QCoreApplication::translate("QPlatformTheme", "&Yes");
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
            if (!onceki.contains(t)) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        ceviri::yukle(QStringLiteral("tr"));
        QCOMPARE(evet, QStringLiteral("نعم"));
    }

    void qt_yereli_ve_katalog()
    {
        ceviri::yukle(QStringLiteral("de"));
        // Changes the default locale of the whole process, not just of the translation layer; that
        // is why the test ends by setting Turkish again.
        ceviri::qt_yerelini_uygula();
        QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
        QVERIFY(ceviri::qt_cevirisini_yukle(*QCoreApplication::instance()));
        ceviri::yukle(QStringLiteral("tr"));
        ceviri::qt_yerelini_uygula();
        QCOMPARE(QLocale().name(), QStringLiteral("tr_TR"));
    }

    // Readers on eight threads while the UI thread swaps dictionaries (run under TSan too).
    void is_parcaciklari_ve_yukleme()
    {
        std::atomic<bool> dur{false};
        std::atomic<int> hatali{0};
        // std::thread: its join is visible to ThreadSanitizer (Qt's build is not instrumented).
        std::vector<std::thread> okuyucular;
        for (int i = 0; i < 8; ++i) {
            // Qt Test's checks are not called from these threads; wrong results are only counted,
            // and the count is compared after all threads have ended.
            okuyucular.emplace_back([&] {
                while (!dur.load()) {
                    const QString s = C("Metin 1");
                    // Which dictionary a reader meets is left to chance, but it must be one of the
                    // three whole answers, never a mixture or an empty text.
                    if (s != u"Metin 1" && s != u"en 1" && s != u"de 1")
                        ++hatali;
                    // Has no entry anywhere, so outside Turkish each call adds to the missing list
                    // while the other thread's loads empty it.
                    C("Eksik metin");
                }
            });
        }
        for (int n = 0; n < 200; ++n)
            ceviri::yukle(n % 3 == 0 ? QStringLiteral("en") : n % 3 == 1 ? QStringLiteral("de") : QStringLiteral("tr"));
        // Has to come before the joins: the readers loop until they see the flag, and a join would
        // otherwise wait for ever.
        dur = true;
        for (std::thread& t : okuyucular)
            t.join();
        QCOMPARE(hatali.load(), 0);
    }

private:
    // Counts up over the whole run, since one test object serves all tests: the folders are
    // diller-0, diller-1 and so on. Nothing about it is random.
    int qrand_sayac = 0;
};

TARVELO_TEST_MAIN(CeviriTesti)
#include "tst_ceviri.moc"
