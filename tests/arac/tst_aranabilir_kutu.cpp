/*
 * Types into an AranabilirKutu the way a user would and checks the rows it lists, the record it
 * chooses, the signals it sends and where the focus ends up. Most tests follow one path: kayit
 * builds records, Form puts the box between other fields, yaz types the text, and then a key, a
 * click or a loss of focus makes the box decide. The ranking is checked twice, with hand-written
 * rows and against a plain second implementation of the rule. Waiting time after a failed fetch is
 * a shared setting, which the test of the unavailable list shortens and then puts back.
 */
#include "odak.h"
#include "olcek.h"
#include "search_box.h"
#include "tema.h"
#include "test_destek.h"

#include <QHash>
#include <QPainter>
#include <QListView>
#include <QSignalSpy>
#include <stdexcept>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
// The key "arama" is written when the argument is not null, so an empty but non-null text would
// still be stored. Callers that mean "no search text" have to pass a null QString, which is also
// the default.
QJsonObject kayit(int id, const QString& etiket, const QString& arama = {})
{
    QJsonObject k{{"id", id}, {"etiket", etiket}};
    if (!arama.isNull())
        k.insert(QStringLiteral("arama"), arama);
    return k;
}

// Types any text, letters outside ASCII included, as key presses with their text.
void yaz(QWidget* alan, const QString& metin)
{
    // Goes one UTF-16 unit at a time, so the box sees a separate key press for each letter and
    // updates its rows in between, as with real typing.
    for (QChar c : metin) {
        if (c.unicode() < 128) {
            QTest::keyClicks(alan, QString(c));
        } else {
            // QTest::keyClicks maps characters to key codes and is kept to ASCII here. Letters
            // such as ş are sent as an unknown key whose text carries the letter, and a line edit
            // inserts that text.
            QTest::sendKeyEvent(QTest::Press, alan, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, alan, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// A window with a field before the box and two after it.
struct Form {
    // The window owns the four fields through its layout, so they live exactly as long as the
    // form. Their order in the layout is also the tab order that the focus checks count on.
    QWidget pencere;
    QLineEdit* once;
    AranabilirKutu* kutu;
    QLineEdit* sonra;
    QLineEdit* en_son;
    Form()
    {
        auto* duzen = new QVBoxLayout(&pencere);
        once = new QLineEdit;
        kutu = new AranabilirKutu;
        sonra = new QLineEdit;
        en_son = new QLineEdit;
        for (QWidget* w : {static_cast<QWidget*>(once), static_cast<QWidget*>(kutu), static_cast<QWidget*>(sonra),
                           static_cast<QWidget*>(en_son)})
            duzen->addWidget(w);
        pencere.resize(400, 200);
        pencere.show();
        // Keyboard focus belongs to the active window; without this call
        // QApplication::focusWidget() could not report the fields.
        QApplication::setActiveWindow(&pencere);
    }
};
} // namespace

class AranabilirKutuTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The real look: the application sheet changes sizes and paddings.
    void initTestCase() { tema::uygula(*qApp); }
    void siralama_data()
    {
        QTest::addColumn<QStringList>("etiketler");
        QTest::addColumn<QStringList>("aramalar");   // "" for none
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QStringList>("satirlar");
        const QString yeni = QString::fromUtf8(YENI_EKLE_ETIKETI);
        // The three grades in one row: "4" is a whole word in "Parti 4", starts a word in "Parti
        // 40" and sits inside one in "Parti 14". The records are given in another order, so the
        // result can't come from the input order.
        QTest::newRow("tam kelime, kelime basi, icinde")
            << QStringList{"Parti 14", "Parti 40", "Parti 4"} << QStringList{"", "", ""} << "4"
            << QStringList{"Parti 4", "Parti 40", "Parti 14"};
        // Each typed word must occur somewhere, in whatever order. "Domates" alone lacks "sal" and
        // drops out; the other two score the same and keep their given order.
        QTest::newRow("iki kelime her sirada")
            << QStringList{"Domates salkım", "Salkım domates", "Domates", "Biber"} << QStringList{"", "", "", ""}
            << "sal dom" << QStringList{"Domates salkım", "Salkım domates"};
        // "ates" is found inside "Domates" and "kım" inside "salkım", so a match need not begin at
        // the start of a word.
        QTest::newRow("kelime icinde")
            << QStringList{"Domates salkım", "Salkım domates", "Domates"} << QStringList{"", "", ""} << "ates kım"
            << QStringList{"Domates salkım", "Salkım domates"};
        // Ties are not sorted by name: B stays before A because it was given first.
        QTest::newRow("esitlikte verilen sira")
            << QStringList{"Elma B", "Elma A", "Elma C"} << QStringList{"", "", ""} << "elma"
            << QStringList{"Elma B", "Elma A", "Elma C"};
        // A record with a search text is searched by that alone. The first label contains "40",
        // but its search text "lot 7 domates" does not, so just the second record is listed.
        QTest::newRow("arama metni etiketin yerine")
            << QStringList{"Lot 7 — 40 kg", "Lot 40 — 3 kg"} << QStringList{"lot 7 domates", ""} << "40"
            << QStringList{"Lot 40 — 3 kg"};
        // With no match left, the list holds the single row that offers a new record.
        QTest::newRow("yalniz etiketteki rakam eslesmez")
            << QStringList{"Lot 7 — 40 kg"} << QStringList{"lot 7 domates"} << "40 kg" << QStringList{yeni};
        // The dash makes "Tarım" a word of its own in "Ahmet—Tarım", so it ranks as a whole word
        // before "Tarımsal", which merely starts with the typed text.
        QTest::newRow("uzun tire ayirir")
            << QStringList{"Tarımsal Ltd", "Ahmet—Tarım"} << QStringList{"", ""} << "tarım"
            << QStringList{"Ahmet—Tarım", "Tarımsal Ltd"};
        QTest::newRow("buyuk harf")
            << QStringList{"IRMAK Gıda", "Kaya"} << QStringList{"", ""} << "irmak" << QStringList{"IRMAK Gıda"};
        // Blanks alone hold no word to look for, so the box acts as if it were empty.
        QTest::newRow("bosluk hepsini listeler")
            << QStringList{"B", "A", "C"} << QStringList{"", "", ""} << "   " << QStringList{"B", "A", "C"};
        QTest::newRow("eslesme yok") << QStringList{"Elma"} << QStringList{""} << "armut" << QStringList{yeni};
    }
    void siralama()
    {
        QFETCH(QStringList, etiketler);
        QFETCH(QStringList, aramalar);
        QFETCH(QString, yazilan);
        QFETCH(QStringList, satirlar);
        QList<QJsonObject> kayitlar;
        // The table uses "" for "no search text"; it is turned into a null string here so that
        // kayit leaves the key out.
        for (int i = 0; i < etiketler.size(); ++i)
            kayitlar.append(kayit(i + 1, etiketler.at(i), aramalar.at(i).isEmpty() ? QString() : aramalar.at(i)));
        Form f;
        f.kutu->kayitlari_ayarla(kayitlar);
        QCOMPARE(f.kutu->satirlar(), etiketler);   // an empty text lists every record
        f.kutu->setFocus();
        yaz(f.kutu, yazilan);
        QCOMPARE(f.kutu->satirlar(), satirlar);
        QVERIFY(f.kutu->liste()->isVisible());
        // satirlar() and the model behind the visible list must agree, or the tests that read the
        // one would say nothing about the other.
        QCOMPARE(f.kutu->liste()->model()->rowCount(), satirlar.size());
    }

    // The ranking, word for word as the rule reads (split the record's text into words,
    // compare each typed word with each of them), against what the box lists, over records
    // made to trip a faster search: a word whose first occurrence sits inside another word
    // and a later one stands alone, the end of one record and the start of the next forming
    // the typed word, separators (blank, tab, no-break space, em dash, a line break inside
    // a search text) on either side, a typed word holding an em dash, letters outside ASCII.
    void siralama_kurala_uyar_data()
    {
        QTest::addColumn<QString>("yazilan");
        for (const char* y : {"4", "14", "a4", "4a", "ab", "bc", "cd", "b c", "c b", "tarım", "arı", "rım—", "—", "4—", "—1", "4 4", "a 4 b",
                              "şeker", "ŞEKER", "k", "ka", "z", "12 3", "x", "e1", "1e", "d"})
            QTest::newRow(y) << QString::fromUtf8(y);
    }
    // Works out the expected rows with the slow, literal form of the rule and compares them with
    // the box. The records come from index arithmetic, not from random numbers, so a failure shows
    // up again with the same records.
    void siralama_kurala_uyar()
    {
        QFETCH(QString, yazilan);
        const QStringList parcalar{"4", "14", "40", "a4", "4a", "ab", "cd", "abcd", "tarım", "Tarımsal", "ŞEKER", "şekerci", "kaya",
                                   "Kaya", "x1", "1x", "e1e", "12", "3", "123"};
        // The last entry is empty: it joins two pieces into one word, so "ab" and "cd" may also
        // meet as "abcd".
        const QStringList araliklar{" ", "  ", "\t", QString(QChar(0x00a0)), QString(QChar(0x2014)), " — ", "\n", ""};
        QList<QJsonObject> kayitlar;
        QList<QPair<QString, QString>> metinler;   // label, searched text
        for (int i = 0; i < 160; ++i) {
            QString etiket = QStringLiteral("K%1 ").arg(i);
            QString arama;
            // One to four pieces per label. For i = 5 there are two: index 35 % 20 = 15 gives
            // "1x", separator 5 is " — ", and index 38 % 20 = 18 gives "3", so the label is "K5 1x
            // — 3".
            const int adet = 1 + i % 4;
            for (int k = 0; k < adet; ++k) {
                etiket += parcalar.at((i * 7 + k * 3) % parcalar.size());
                if (k + 1 < adet)
                    etiket += araliklar.at((i + k) % araliklar.size());
            }
            // Every third record is searched by a text of its own.
            if (i % 3 == 0)
                arama = parcalar.at(i % parcalar.size()) + araliklar.at(i % araliklar.size()) + parcalar.at((i + 5) % parcalar.size());
            // Tabs, line breaks and no-break spaces shrink to single blanks in the label. The
            // search text is left alone; for i = 6 it is "cd", a line break and "şekerci".
            etiket = etiket.simplified();   // a label is shown on one line; its search text may not be
            kayitlar.append(kayit(i + 1, etiket, arama.isEmpty() ? QString() : arama));
            metinler.append({etiket, arama.isEmpty() ? etiket : arama});
        }
        // A word that starts another word first and stands alone later on.
        for (const char* e : {"40 4", "4a\t4", "abx ab", "x1—x1", "kayalık kaya", "14 40 4", "tarımsal tarım"}) {
            kayitlar.append(kayit(int(kayitlar.size()) + 1, QString::fromUtf8(e)));
            // Both lists must grow in step, because ties are settled by position: an entry missing
            // here would shift the expected order against the records in the box.
            metinler.append({QString::fromUtf8(e), QString::fromUtf8(e)});
        }

        // A record's text is cut at white space and at the em dash, while the typed text further
        // down is cut at white space alone.
        auto ayirac = [](QChar c) { return c.isSpace() || c.unicode() == 0x2014; };
        auto kelimeleri = [&](const QString& m) {
            QStringList l;
            QString k;
            for (const QChar c : m) {
                if (ayirac(c)) {
                    // Two separators in a row, or one at the start, would otherwise yield empty
                    // words.
                    if (!k.isEmpty())
                        l << k;
                    k.clear();
                } else {
                    k += c;
                }
            }
            if (!k.isEmpty())
                l << k;
            return l;
        };
        // Turkish letters folded to their base letters on both sides; a tie goes to the record
        // holding the words as typed.
        auto katla = [](const QString& metin) {
            static const QHash<QChar, QChar> harfler{{u'ı', u'i'}, {u'İ', u'i'}, {u'ş', u's'}, {u'Ş', u's'}, {u'ğ', u'g'},
                                                    {u'Ğ', u'g'}, {u'ç', u'c'}, {u'Ç', u'c'}, {u'ö', u'o'}, {u'Ö', u'o'},
                                                    {u'ü', u'u'}, {u'Ü', u'u'}};
            QString k;
            for (const QChar c : metin)
                k += harfler.value(c, c);
            return k.toLower();
        };
        auto harfli = [](const QString& metin) { return metin.toLower().replace(QStringLiteral("i\u0307"), QStringLiteral("i")); };
        const QRegularExpression bosluk(QStringLiteral("\\s+"));
        const QStringList yazildigi_gibi = harfli(yazilan.trimmed()).split(bosluk, Qt::SkipEmptyParts);
        // Not cut at the em dash: "rım—" stays one typed word. Since no word of a record holds a
        // dash, such a word can match inside the text but can never be a whole word or the start
        // of one, so it scores 2 at best.
        const QStringList aranan = katla(yazilan.trimmed().toLower()).split(bosluk, Qt::SkipEmptyParts);
        QList<QPair<int, QString>> puanli;
        for (const auto& [etiket, metin] : metinler) {
            const QString m = katla(metin.toLower());
            const QStringList kelimeler = kelimeleri(m);
            int puan = 0;
            bool hepsi = true;
            for (const QString& a : aranan) {
                // Looks at the whole text, not at single words, because a typed word with a dash
                // in it may reach across two words of the record. One typed word not found rules
                // the record out.
                if (!m.contains(a)) {
                    hepsi = false;
                    break;
                }
                // 2 stands for found somewhere inside, 1 for the start of a word and 0 for a whole
                // word, so lower is better. All words are looked at, since a later one may match
                // better: for "4" in "40 4" the first gives 1 and the second 0.
                int en_iyi = 2;
                for (const QString& k : kelimeler) {
                    if (k == a)
                        en_iyi = 0;
                    else if (k.startsWith(a))
                        en_iyi = std::min(en_iyi, 1);
                }
                puan += en_iyi;
            }
            // Compares the text with its Turkish letters kept, to tell records written as typed
            // from those found through folding alone.
            const bool aynen = std::all_of(yazildigi_gibi.begin(), yazildigi_gibi.end(),
                                           [&](const QString& a) { return harfli(metin).contains(a); });
            // Doubling leaves room for the spelling flag below the score, so spelling settles ties
            // and nothing else. A folded match with score 0 gets 1 and still comes before an
            // exactly spelled one with score 1, which gets 2.
            if (hepsi)
                puanli.append({2 * puan + (aynen ? 0 : 1), etiket});
        }
        // The sort has to be stable: records with equal scores keep the order in which they were
        // given.
        std::stable_sort(puanli.begin(), puanli.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        QStringList beklenen;
        for (const auto& p : puanli)
            beklenen << p.second;
        // The box never shows an empty list after a search without a match; its one row then
        // offers a new record.
        if (beklenen.isEmpty())
            beklenen << QString::fromUtf8(YENI_EKLE_ETIKETI);

        Form f;
        f.kutu->kayitlari_ayarla(kayitlar);
        f.kutu->setFocus();
        yaz(f.kutu, yazilan);
        QCOMPARE(f.kutu->satirlar(), beklenen);
    }

    // What people type on keyboards without the Turkish letters finds the records written
    // with them, and the other way round; of equal matches the one written as typed comes
    // first, but a whole word still ranks before the start of one.
    void harf_katlama_data()
    {
        QTest::addColumn<QStringList>("etiketler");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("Yilmaz") << QStringList{"Kaya Gıda", "Yılmaz Gıda"} << "Yilmaz" << QStringList{"Yılmaz Gıda"};
        QTest::newRow("SIMSEK") << QStringList{"Simit Fırını", "Şimşek Nakliyat"} << "SIMSEK" << QStringList{"Şimşek Nakliyat"};
        QTest::newRow("cicek") << QStringList{"Çiçek Pazarı", "Cami"} << "cicek" << QStringList{"Çiçek Pazarı"};
        QTest::newRow("ozdemir") << QStringList{"Demir", "Özdemir Ticaret"} << "ozdemir" << QStringList{"Özdemir Ticaret"};
        QTest::newRow("guler") << QStringList{"Güler Sebze", "Gül"} << "guler" << QStringList{"Güler Sebze"};
        QTest::newRow("dag") << QStringList{"Dağ Meyve", "Dana"} << "dag" << QStringList{"Dağ Meyve"};
        QTest::newRow("istanbul") << QStringList{"Ankara Hal", "İstanbul Hal"} << "istanbul" << QStringList{"İstanbul Hal"};
        QTest::newRow("ISTANBUL buyuk") << QStringList{"İstanbul Hal"} << "ISTANBUL" << QStringList{"İstanbul Hal"};
        QTest::newRow("Türkçe yazilan, Latin kayit") << QStringList{"Yilmaz Ltd", "Kaya"} << "yılmaz" << QStringList{"Yilmaz Ltd"};
        // Both records are whole-word matches after folding. The one spelled as typed comes first
        // although it was given second; the next row checks the reverse.
        QTest::newRow("aynen yazilan once: Latin") << QStringList{"Yılmaz", "Yilmaz"} << "yilmaz" << QStringList{"Yilmaz", "Yılmaz"};
        QTest::newRow("aynen yazilan once: Türkçe") << QStringList{"Yilmaz", "Yılmaz"} << "yılmaz" << QStringList{"Yılmaz", "Yilmaz"};
        // Both labels equal the typed text once lower-cased without the dot, so neither is spelled
        // better and the given order stays.
        QTest::newRow("İSTANBUL, İ ile I ayni") << QStringList{"Istanbul Depo", "İstanbul Hal"} << "İSTANBUL"
                                                 << QStringList{"Istanbul Depo", "İstanbul Hal"};
        // "Irmak" alone has no "gıda" and drops out. Of the other two, "Gıda" has the letter as
        // typed and goes first.
        QTest::newRow("ı aynen once") << QStringList{"Irmak", "Irmak Gıda", "Irmak Gida"} << "gıda"
                                      << QStringList{"Irmak Gıda", "Irmak Gida"};
        // Spelling counts for the typed words together: "Simsek Gida" has both as typed and goes
        // first, "Şimşek Gıda" needs folding, and the third record lacks "gida".
        QTest::newRow("iki kelime, biri katlanmis") << QStringList{"Şimşek Gıda", "Simsek Gida", "Şimşek Nakliyat"} << "gida simsek"
                                                    << QStringList{"Simsek Gida", "Şimşek Gıda"};
        // With the score from siralama_kurala_uyar, "Şimşek" is a folded whole word, 2 * 0 + 1 =
        // 1, and "Simsekler" an exactly spelled start, 2 * 1 + 0 = 2, so the lower one leads.
        QTest::newRow("tam kelime kelime basindan once") << QStringList{"Simsekler", "Şimşek"} << "simsek"
                                                         << QStringList{"Şimşek", "Simsekler"};
    }
    void harf_katlama()
    {
        QFETCH(QStringList, etiketler);
        QFETCH(QString, yazilan);
        QFETCH(QStringList, satirlar);
        QList<QJsonObject> kayitlar;
        for (int i = 0; i < etiketler.size(); ++i)
            kayitlar.append(kayit(i + 1, etiketler.at(i)));
        Form f;
        f.kutu->kayitlari_ayarla(kayitlar);
        f.kutu->setFocus();
        QSignalSpy secilen(f.kutu, &AranabilirKutu::secim_yapildi);
        QSignalSpy yeni(f.kutu, &AranabilirKutu::yeni_kayit_istendi);
        yaz(f.kutu, yazilan);
        QCOMPARE(f.kutu->satirlar(), satirlar);
        // Enter takes the best match (twice when several are listed), never asks for a new record.
        QTest::keyClick(f.kutu->liste()->isVisible() ? static_cast<QWidget*>(f.kutu->liste()) : f.kutu, Qt::Key_Return);
        // A single row is taken by the first Enter. With several rows the first Enter merely
        // highlights the best one, hence the second press; pressing twice in every case would send
        // a key after the choice was made.
        if (secilen.isEmpty())
            QTest::keyClick(f.kutu->liste()->isVisible() ? static_cast<QWidget*>(f.kutu->liste()) : f.kutu, Qt::Key_Return);
        QCOMPARE(yeni.size(), 0);
        QCOMPARE(secilen.size(), 1);
        QCOMPARE(secilen.first().first().toJsonObject().value("etiket").toString(), satirlar.first());
        QVERIFY(f.kutu->secili_kayit().has_value());
    }

    // An empty box is a valid answer for an optional field: Enter and Tab must neither pick the
    // first record nor ask for a new one.
    void bos_kutuda_karar_yok()
    {
        Form f;
        f.kutu->kayitlari_ayarla({kayit(1, "Elma"), kayit(2, "Armut")});
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        QSignalSpy yeni(f.kutu, &AranabilirKutu::yeni_kayit_istendi);
        f.kutu->setFocus();
        QTest::keyClick(f.kutu, Qt::Key_Return);
        QTest::keyClick(f.kutu, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.sonra);
        QCOMPARE(secim.count(), 0);
        QCOMPARE(yeni.count(), 0);
        QCOMPARE(f.kutu->secili_kayit(), std::nullopt);
    }

    void eslesmeyen_metin_enter()
    {
        Form f;
        f.kutu->kayitlari_ayarla({kayit(1, "Elma")});
        QString gelen;
        bool kutu_bostu = false;
        // The box's text is read inside the handler, because a look after the key press could not
        // tell whether it was emptied before or after the signal.
        connect(f.kutu, &AranabilirKutu::yeni_kayit_istendi, f.kutu, [&](const QString& m) {
            gelen = m;
            kutu_bostu = f.kutu->text().isEmpty();
        });
        f.kutu->setFocus();
        yaz(f.kutu, QStringLiteral("  Yeni Ürün "));
        QCOMPARE(f.kutu->satirlar(), QStringList{QString::fromUtf8(YENI_EKLE_ETIKETI)});
        QTest::keyClick(f.kutu, Qt::Key_Return);
        // The text arrives trimmed at both ends, with the blank between the words kept.
        QCOMPARE(gelen, QStringLiteral("Yeni Ürün"));
        QVERIFY(kutu_bostu);
        QCOMPARE(f.kutu->secili_kayit(), std::nullopt);
    }

    // Leaving the box asks for the new record after the focus has arrived where it went:
    // the caller's modal card must not open in the middle of the focus change.
    void odak_kaybinda_yeni_kayit_sonra_gelir_data()
    {
        QTest::addColumn<int>("sebep");
        QTest::newRow("fare") << int(Qt::MouseFocusReason);
        QTest::newRow("tab") << int(Qt::TabFocusReason);
        QTest::newRow("geri tab") << int(Qt::BacktabFocusReason);
    }
    void odak_kaybinda_yeni_kayit_sonra_gelir()
    {
        QFETCH(int, sebep);
        Form f;
        f.kutu->kayitlari_ayarla({kayit(1, "Elma")});
        QList<QWidget*> odak_gelirken;
        QStringList gelen;
        connect(f.kutu, &AranabilirKutu::yeni_kayit_istendi, f.kutu, [&](const QString& m) {
            gelen << m;
            odak_gelirken << QApplication::focusWidget();
        });
        f.kutu->setFocus();
        yaz(f.kutu, QStringLiteral("Karpuz"));
        // The reason differs by row because the box can see how the focus was lost; mouse, Tab and
        // Shift+Tab must all lead to the same result.
        f.en_son->setFocus(Qt::FocusReason(sebep));
        QCOMPARE(gelen.size(), 0);   // not inside the focus change
        // The box is emptied at once, while the signal waits for the event loop. The handler
        // therefore gets the text as its argument and can't read it from the box.
        QCOMPARE(f.kutu->text(), QString());
        QTRY_COMPARE(gelen.size(), 1);
        QCOMPARE(gelen.first(), QStringLiteral("Karpuz"));
        // Recorded while the signal was being handled: the focus had already reached its target,
        // not merely left the box.
        QCOMPARE(odak_gelirken.first(), f.en_son);
        // Gives a second, late signal the time to show up, so that the count below proves there
        // was one.
        QTest::qWait(20);
        QCOMPARE(gelen.size(), 1);
    }

    void odak_kaybinda_karar_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("secilen");   // label chosen, "" for none
        QTest::addColumn<QString>("kalan_metin");
        // The one record containing the word is chosen on leaving, and its full label replaces the
        // typed part.
        QTest::newRow("tek eslesme") << "starking" << "Elma Starking" << "Elma Starking";
        // "ELMA" occurs in all three labels, but one label equals it apart from case, and that
        // settles the choice.
        QTest::newRow("buyuk kucuk harf disinda tam etiket") << "ELMA" << "Elma" << "Elma";
        // Three records match and none is the full label. The box does not guess: nothing is
        // chosen and the typed text stays for the user to finish.
        QTest::newRow("birden cok eslesme") << "elm" << "" << "elm";
    }
    void odak_kaybinda_karar()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, secilen);
        QFETCH(QString, kalan_metin);
        Form f;
        f.kutu->kayitlari_ayarla({kayit(1, "Elma Starking"), kayit(2, "Elma"), kayit(3, "Yeşil Elma")});
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        QSignalSpy yeni(f.kutu, &AranabilirKutu::yeni_kayit_istendi);
        f.kutu->setFocus();
        yaz(f.kutu, yazilan);
        QTest::mouseClick(f.en_son, Qt::LeftButton);
        // Leaving the box moves the focus where the user went, never one further.
        QCOMPARE(QApplication::focusWidget(), f.en_son);
        QCOMPARE(f.kutu->text(), kalan_metin);
        // Every text in the table matches something, so leaving must not ask for a new record in
        // any row.
        QCOMPARE(yeni.count(), 0);
        if (secilen.isEmpty()) {
            QCOMPARE(secim.count(), 0);
            QCOMPARE(f.kutu->secili_kayit(), std::nullopt);
        } else {
            QCOMPARE(secim.count(), 1);
            QCOMPARE(secim.first().first().toJsonObject().value("etiket").toString(), secilen);
            QCOMPARE(f.kutu->secili_kayit()->value("etiket").toString(), secilen);
        }
    }

    void kapali_listede_enter_tam_etiketi_secer()
    {
        Form f;
        f.kutu->kayitlari_ayarla({kayit(1, "Elma Starking"), kayit(2, "Elma"), kayit(3, "Yeşil Elma")});
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        f.kutu->setFocus();
        // Typed in mixed case so that the match with the label "Elma" can't come from a plain
        // string comparison.
        yaz(f.kutu, QStringLiteral("eLMa"));
        QTest::keyClick(f.kutu->liste(), Qt::Key_Escape);   // the list closes, the text stays
        QVERIFY(!f.kutu->liste()->isVisible());
        QTest::keyClick(f.kutu, Qt::Key_Return);
        QCOMPARE(secim.count(), 1);
        // Record 2 is taken, not record 1, which was given first and also contains the word: the
        // full label wins even with the list closed.
        QCOMPARE(secim.first().first().toJsonObject().value("id").toInt(), 2);
        QCOMPARE(QApplication::focusWidget(), f.sonra);
    }

    // With several rows and none highlighted, the first key highlights the best match and
    // the second takes it: one choice, one signal, the focus exactly one field on.
    void iki_onay_tusu_data()
    {
        QTest::addColumn<int>("tus");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("tab") << int(Qt::Key_Tab);
    }
    void iki_onay_tusu()
    {
        QFETCH(int, tus);
        Form f;
        f.kutu->kayitlari_ayarla({kayit(1, "Parti 14"), kayit(2, "Parti 40"), kayit(3, "Parti 4")});
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        f.kutu->setFocus();
        yaz(f.kutu, QStringLiteral("4"));
        QVERIFY(f.kutu->liste()->isVisible());
        // While the list is open the keys are sent to it, and it has to act on the box's behalf.
        // The first key leaves the focus in the box and sends no signal.
        QTest::keyClick(f.kutu->liste(), Qt::Key(tus));
        QCOMPARE(secim.count(), 0);
        QCOMPARE(QApplication::focusWidget(), f.kutu);
        const QModelIndexList vurgulu = f.kutu->liste()->selectionModel()->selectedIndexes();
        QCOMPARE(vurgulu.size(), 1);
        // Row 0 is the best match, not the first record: "Parti 4" was given third and ranks first
        // as a whole word, which is why id 3 is expected below.
        QCOMPARE(vurgulu.first().row(), 0);
        QTest::keyClick(f.kutu->liste(), Qt::Key(tus));
        QCOMPARE(secim.count(), 1);
        QCOMPARE(secim.first().first().toJsonObject().value("id").toInt(), 3);
        QCOMPARE(f.kutu->text(), QStringLiteral("Parti 4"));
        QVERIFY(!f.kutu->liste()->isVisible());
        // One field on, not two: the key that takes the row must not be handled once more as an
        // ordinary Tab or Enter.
        QCOMPARE(QApplication::focusWidget(), f.sonra);
        QCOMPARE(f.kutu->secili_kayit()->value("id").toInt(), 3);
    }

    void tek_satir_hemen_secilir()
    {
        Form f;
        f.kutu->kayitlari_ayarla({kayit(1, "Elma"), kayit(2, "Armut")});
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        f.kutu->setFocus();
        // "arm" leaves "Armut" as the only row. With nothing to choose between, no highlighting
        // step is needed and one key is enough.
        yaz(f.kutu, QStringLiteral("arm"));
        QTest::keyClick(f.kutu->liste(), Qt::Key_Tab);
        QCOMPARE(secim.count(), 1);
        QCOMPARE(QApplication::focusWidget(), f.sonra);
    }

    void ayni_etiket_ilkini_secer()
    {
        Form f;
        f.kutu->kayitlari_ayarla({kayit(7, "Domates"), kayit(8, "Domates"), kayit(9, "Biber")});
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        f.kutu->setFocus();
        yaz(f.kutu, QStringLiteral("dom"));
        QCOMPARE(f.kutu->satirlar(), (QStringList{"Domates", "Domates"}));
        // The second row, highlighted with the arrow keys, then taken.
        QTest::keyClick(f.kutu->liste(), Qt::Key_Down);
        // No row is highlighted after typing, so the first Down lands on row 0 and the second on
        // row 1.
        QTest::keyClick(f.kutu->liste(), Qt::Key_Down);
        QCOMPARE(f.kutu->liste()->currentIndex().row(), 1);
        QTest::keyClick(f.kutu->liste(), Qt::Key_Return);
        QCOMPARE(secim.count(), 1);
        // A row is turned into a record by its label. Row 1 was highlighted, yet the first record
        // with the text "Domates" is returned, so records that users must tell apart need
        // different labels.
        QCOMPARE(secim.first().first().toJsonObject().value("id").toInt(), 7);
    }

    void satira_tiklamak_secer()
    {
        Form f;
        f.kutu->kayitlari_ayarla({kayit(1, "Elma"), kayit(2, "Elma Starking")});
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        f.kutu->setFocus();
        yaz(f.kutu, QStringLiteral("elma"));
        QListView* liste = f.kutu->liste();
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the list widget itself.
        const QRect ikinci = liste->visualRect(liste->model()->index(1, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ikinci.center());
        // One click is enough, unlike the two confirming keys, since it already names the row.
        QCOMPARE(secim.count(), 1);
        QCOMPARE(secim.first().first().toJsonObject().value("id").toInt(), 2);
        QCOMPARE(f.kutu->text(), QStringLiteral("Elma Starking"));
    }

    void yazmak_secimi_dusurur()
    {
        Form f;
        // The extra key stands for whatever a caller stores in a record; the box must give back
        // the whole object, not just id and label.
        QJsonObject zengin = kayit(5, "Armut");
        zengin.insert(QStringLiteral("olcum"), QStringLiteral("adet"));
        f.kutu->kayitlari_ayarla({kayit(1, "Elma"), zengin});
        f.kutu->setFocus();
        yaz(f.kutu, QStringLiteral("armut"));
        QTest::keyClick(f.kutu->liste(), Qt::Key_Return);
        QCOMPARE(f.kutu->secili_kayit(), zengin);   // further keys passed through untouched
        f.kutu->setFocus();
        // End drops any selection and puts the cursor last, so the Backspace removes one letter
        // and not the whole text.
        QTest::keyClick(f.kutu, Qt::Key_End);
        QTest::keyClick(f.kutu, Qt::Key_Backspace);
        // As soon as the text differs from the chosen label there is no choice left; otherwise a
        // form could save a record the user no longer sees in the box.
        QCOMPARE(f.kutu->secili_kayit(), std::nullopt);
    }

    void program_secimi()
    {
        Form f;
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        f.kutu->kayitlari_ayarla({kayit(1, "Elma"), kayit(2, "Armut")});
        f.once->setFocus();
        // Choosing from code fills in the text and the record but moves no focus and sends no
        // signal, so a form can load its values without setting off its own handlers.
        f.kutu->secili_yap(2);
        QCOMPARE(f.kutu->text(), QStringLiteral("Armut"));
        QCOMPARE(f.kutu->secili_kayit()->value("id").toInt(), 2);
        f.kutu->secili_yap(99);   // unknown: as it was
        QCOMPARE(f.kutu->text(), QStringLiteral("Armut"));
        QCOMPARE(f.kutu->secili_kayit()->value("id").toInt(), 2);
        f.kutu->secili_yap(QStringLiteral("2"));   // ids compare with their type
        QCOMPARE(f.kutu->secili_kayit()->value("id").toInt(), 2);
        QCOMPARE(QApplication::focusWidget(), f.once);
        // A new set of records drops the old choice and its text, even though the box was filled a
        // moment ago.
        f.kutu->kayitlari_ayarla({kayit(3, "Kiraz")});
        QCOMPARE(f.kutu->secili_kayit(), std::nullopt);
        QCOMPARE(f.kutu->text(), QString());
        QCOMPARE(f.kutu->satirlar(), QStringList{"Kiraz"});
        // Counts for the whole test, as the spy was set up before the first records: neither
        // secili_yap nor kayitlari_ayarla reports a choice.
        QCOMPARE(secim.count(), 0);
    }

    void devre_disi_kutu_karar_vermez()
    {
        Form f;
        f.kutu->kayitlari_ayarla({kayit(1, "Elma")});
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        QSignalSpy yeni(f.kutu, &AranabilirKutu::yeni_kayit_istendi);
        f.kutu->setFocus();
        yaz(f.kutu, QStringLiteral("elma"));
        QTest::keyClick(f.kutu->liste(), Qt::Key_Escape);
        // The text equals a label, so leaving the box normally would choose that record. A box
        // being disabled must not take this for the user's decision.
        f.kutu->setEnabled(false);   // Qt moves the focus on with a Tab reason
        QVERIFY(!f.kutu->hasFocus());
        // A request for a new record comes through the event loop, so the count below is worth
        // something only after a short wait.
        QTest::qWait(10);
        QCOMPARE(secim.count(), 0);
        QCOMPARE(yeni.count(), 0);
        QCOMPARE(f.kutu->text(), QStringLiteral("elma"));
    }

    void enter_filtresi_kutuya_dokunmaz()
    {
        Form f;
        QCOMPARE(enter_ile_gecis(&f.pencere), 3);   // the three line edits, not the box
        f.kutu->kayitlari_ayarla({kayit(1, "Elma"), kayit(2, "Elma Starking")});
        QSignalSpy secim(f.kutu, &AranabilirKutu::secim_yapildi);
        f.once->setFocus();
        // Enter in a hooked field may lead into the box, even though the box itself is not hooked
        // and handles its own keys.
        QTest::keyClick(f.once, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.kutu);
        yaz(f.kutu, QStringLiteral("elma"));
        QTest::keyClick(f.kutu->liste(), Qt::Key_Return);
        QTest::keyClick(f.kutu->liste(), Qt::Key_Return);
        // Two Enters, one to highlight and one to take. A hook on the box as well would make it
        // react twice and carry the focus past sonra.
        QCOMPARE(secim.count(), 1);
        QCOMPARE(QApplication::focusWidget(), f.sonra);
    }

    // A box whose list did not come: it says so in its hint and its one row, never asks for
    // a new record (Enter, leaving the box), keeps the typed text, fetches again on typing,
    // Enter or its row; once the list is there, typing fetches nothing more.
    void alinamayan_liste_data()
    {
        QTest::addColumn<QString>("tetik");
        QTest::newRow("typing") << "yazarak";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("the list's row") << "satir";
    }
    void alinamayan_liste()
    {
        QFETCH(QString, tetik);
        Form f;
        f.kutu->setPlaceholderText(QStringLiteral("Ad veya kod yazın..."));
        bool sunucu_var = false;
        int cagri = 0;
        // Takes the reason to show and the function that fetches the list again. The counter
        // records each attempt, and sunucu_var decides whether it throws or returns two records.
        f.kutu->alinamadi(QStringLiteral("Sunucu kapalı."), [&] {
            ++cagri;
            if (!sunucu_var)
                throw std::runtime_error("yine kapalı");
            return QList<QJsonObject>{kayit(1, QStringLiteral("C00001 — Yılmaz Tarım")), kayit(2, QStringLiteral("C00002 — Akdeniz Meyve Pazarı"))};
        });
        QSignalSpy yeni(f.kutu, &AranabilirKutu::yeni_kayit_istendi);
        QCOMPARE(f.kutu->placeholderText(), QStringLiteral("Liste alınamadı: Sunucu kapalı."));
        QVERIFY(f.kutu->liste_alinamadi());
        f.kutu->setFocus();
        // Shortens the pause that typing keeps after a failed attempt, so that waiting 200 ms is
        // enough to get past it. The value is shared by the boxes of the program, so the end of
        // the test sets it to 2000 again.
        liste_durumu::yazarken_bekleme_ms = 150;
        yaz(f.kutu, QStringLiteral("Akd"));
        // The first letter asked again; the next ones, right after its failure, did not (each
        // would wait for the server's time-out while it does not answer).
        QCOMPARE(cagri, 1);
        // The text of the exception thrown by the fetch function replaces the first reason.
        QVERIFY(f.kutu->liste_hatasi().contains(QStringLiteral("yine kapalı")));
        QTest::qWait(200);
        // 200 ms are more than the 150 ms pause, so this key fetches again and fails, which starts
        // a new pause. The "d" typed right after it falls into that pause and asks nothing.
        QTest::keyClick(f.kutu, Qt::Key_Backspace);
        QCOMPARE(cagri, 2);   // a letter after the pause asks again
        yaz(f.kutu, QStringLiteral("d"));
        QCOMPARE(cagri, 2);
        QCOMPARE(f.kutu->text(), QStringLiteral("Akd"));
        // The error text is brought onto one line, as a row has no room for line breaks, and the
        // row itself serves as the button for another try.
        QCOMPARE(f.kutu->satirlar(), QStringList{"Liste alınamadı: " + f.kutu->liste_hatasi().simplified() + " — yeniden denemek için seçin"});
        QTest::keyClick(f.kutu, Qt::Key_Return);
        QCOMPARE(cagri, 3);   // Enter always asks
        QVERIFY(f.kutu->liste()->isVisible());
        QTest::mouseClick(f.sonra, Qt::LeftButton);
        QCOMPARE(cagri, 3);   // leaving asks nothing
        // A loaded box would ask for a new record for a text without a match. Without a list the
        // box can't know whether the record exists, so it keeps quiet and keeps the text.
        QCOMPARE(yeni.size(), 0);
        QCOMPARE(f.kutu->text(), QStringLiteral("Akd"));
        QVERIFY(!f.kutu->secili_kayit());

        f.kutu->setFocus();
        if (tetik == QLatin1String("yazarak")) {
            sunucu_var = true;
            // Enter has just failed once more, so typing has to wait out the pause before it
            // fetches again.
            QTest::qWait(200);
            // Moves the cursor to the end without selecting, so the letter is added to "Akd" and
            // does not replace it.
            f.kutu->end(false);
            yaz(f.kutu, QStringLiteral("e"));
        } else if (tetik == QLatin1String("enter")) {
            sunucu_var = true;
            QTest::keyClick(f.kutu, Qt::Key_Return);
        } else {
            QTest::keyClick(f.kutu, Qt::Key_Return);   // still down: the row shows
            QListView* l = f.kutu->liste();
            QVERIFY(l->isVisible());
            // Switched on after the row is on screen, so the click, not the Enter before it,
            // brings the list.
            sunucu_var = true;
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(0, 0)).center());
        }
        QVERIFY(!f.kutu->liste_alinamadi());
        QCOMPARE(f.kutu->placeholderText(), QStringLiteral("Ad veya kod yazın..."));
        // Typing has made the text "Akde" while the other two ways leave "Akd", so just the common
        // start is checked.
        QVERIFY(f.kutu->text().startsWith(QStringLiteral("Akd")));
        // The rows are searched at once with the text already in the box: "Akdeniz" matches,
        // "Yılmaz Tarım" does not.
        QCOMPARE(f.kutu->satirlar(), QStringList{"C00002 — Akdeniz Meyve Pazarı"});
        // The number of attempts depends on the way taken, so it is noted here instead of being
        // compared with a fixed count.
        const int yuklendiginde = cagri;
        yaz(f.kutu, QStringLiteral("zzz"));
        QCOMPARE(cagri, yuklendiginde);
        // Now a text that matches nothing asks for a new record, as a loaded box does.
        QTest::keyClick(f.kutu, Qt::Key_Return);
        QCOMPARE(yeni.size(), 1);
        liste_durumu::yazarken_bekleme_ms = 2000;
    }

    void liste_genisligi()
    {
        Form f;
        // The widest a list may get through its rows: 70 percent of the usable screen width,
        // rounded down. A width of 1366 gives 956.2 and so 956.
        const int tavan = int(std::floor(olcek::kullanilabilir_alan(f.kutu).width() * 0.7));
        // 400 wide letters are meant to exceed the cap, while the second record stays far below
        // it; typing "w" or "kıs" picks which of them sets the width.
        f.kutu->kayitlari_ayarla({kayit(1, QString(400, QLatin1Char('W'))), kayit(2, "Kısa")});
        f.kutu->setFocus();
        yaz(f.kutu, QStringLiteral("w"));
        QCOMPARE(f.kutu->liste()->width(), tavan);
        // Minimum and maximum equal the width, so the list can't be stretched or squeezed by its
        // contents.
        QCOMPARE(f.kutu->liste()->minimumWidth(), tavan);
        QCOMPARE(f.kutu->liste()->maximumWidth(), tavan);

        // A short list is as wide as the box.
        f.kutu->setMinimumWidth(380);
        f.pencere.resize(420, 200);
        // The layout takes up the new minimum later, so the test waits until the box really is
        // that wide before the list is measured against it.
        QTRY_VERIFY(f.kutu->width() >= 380);
        // Removes the "w", so that the text typed next stands alone in the box.
        QTest::keyClick(f.kutu, Qt::Key_Backspace);
        yaz(f.kutu, QStringLiteral("kıs"));
        QCOMPARE(f.kutu->liste()->width(), f.kutu->width());

        // A box wider than the cap keeps the list as wide as itself.
        f.kutu->setMinimumWidth(tavan + 50);
        f.pencere.resize(tavan + 100, 200);
        QTRY_VERIFY(f.kutu->width() >= tavan + 50);
        QTest::keyClick(f.kutu, Qt::Key_Backspace);
        yaz(f.kutu, QStringLiteral("w"));
        // Taken together, the three cases say that the cap limits what the rows ask for but not
        // the box: the list is never narrower than the field it belongs to.
        QCOMPARE(f.kutu->liste()->width(), f.kutu->width());
    }

    void gorunum()
    {
        QWidget pencere;
        pencere.setStyleSheet(QStringLiteral("background: white;"));
        auto* duzen = new QVBoxLayout(&pencere);
        auto* kutu = new AranabilirKutu(QStringLiteral("Kalem adı yazın..."));
        duzen->addWidget(kutu);
        duzen->addStretch(1);
        pencere.resize(380, 260);
        pencere.show();
        QApplication::setActiveWindow(&pencere);
        kutu->kayitlari_ayarla({kayit(1, "Parti 14 — Domates salkım — 120 kg"), kayit(2, "Parti 40 — Biber — 35 kg"),
                                kayit(3, "Parti 4 — Domates — 800 kg"), kayit(4, "Parti 7 — Patlıcan — 14 kg")});
        kutu->setFocus();
        // By the ranking rule the rows come as Parti 4, Parti 40, Parti 14 and Parti 7; the last
        // one matches through its "14 kg".
        yaz(kutu, QStringLiteral("4"));
        QVERIFY(kutu->liste()->isVisible());
        // The list may be wider than the window it opens from, so the picture is made large enough
        // for both.
        QImage resim(pencere.size().expandedTo(QSize(kutu->liste()->width() + 20, 260)), QImage::Format_ARGB32);
        resim.fill(Qt::white);
        QPainter boya(&resim);
        pencere.render(&boya);
        // The list is not drawn along with the window, so it is painted separately at its offset,
        // the difference of both origins in screen coordinates.
        const QPoint yer = kutu->liste()->mapToGlobal(QPoint(0, 0)) - pencere.mapToGlobal(QPoint(0, 0));
        kutu->liste()->render(&boya, yer);
        // Painting has to be finished before the image is saved.
        boya.end();
        QVERIFY(resim.save(test_destek::cikti_klasoru() + QStringLiteral("/aranabilir_kutu.png")));
    }
};

TARVELO_TEST_MAIN(AranabilirKutuTesti)
#include "tst_aranabilir_kutu.moc"
