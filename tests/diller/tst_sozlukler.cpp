// The shipped dictionaries against the program's own texts: their form, their stamps, their
// placeholders, and what a fresh extraction of the sources finds.

#include "ceviri.h"
#include "surum.h"
#include "test_destek.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTranslator>
#include <functional>

namespace {

const QStringList TAM_DILLER{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ar")};
// The languages that may lag behind the program's texts a little, and by how much.
constexpr double ASGARI_DOLULUK = 0.95;
const QString KULLANILMAYAN = QStringLiteral("_KULLANILMAYAN_BOLUMU");

QString kaynak_sozluk_klasoru()
{
    return QDir(test_destek::kaynak_koku()).filePath(QStringLiteral("app/diller"));
}

QStringList ceviri_kodlari()
{
    QStringList l;
    for (const Dil& d : DILLER)
        if (d.kod != KAYNAK_DIL)
            l << d.kod;
    return l;
}

QJsonObject sozluk(const QString& kod)
{
    QFile f(QDir(kaynak_sozluk_klasoru()).filePath(kod + QStringLiteral(".json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// The placeholders of a text, each as often as it occurs, in a stable order.
QStringList yer_tutucular(const QString& metin)
{
    static const QRegularExpression yer(QStringLiteral(R"(\{[^{}\s]*\})"));
    QStringList l;
    for (auto it = yer.globalMatch(metin); it.hasNext();)
        l << it.next().captured();
    l.sort();
    return l;
}

// What the refresh script's extraction (Qt's lupdate over the sources) finds now: every text
// with "--metinler", the counted ones with "--cogullar".
QSet<QString> cikar(const QString& secenek)
{
    QSet<QString> metinler;
    QProcess p;
    p.setProgram(QStandardPaths::findExecutable(QStringLiteral("python3")));
    p.setArguments({QDir(test_destek::kaynak_koku()).filePath(QStringLiteral("scripts/sozlukleri_guncelle.py")), secenek});
    p.start();
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning("extraction failed: %s", p.readAllStandardError().constData());
        return metinler;
    }
    for (const QByteArray& satir : p.readAllStandardOutput().split('\n')) {
        if (satir.isEmpty())
            continue;
        const QJsonDocument d = QJsonDocument::fromJson("[" + satir + "]");
        metinler.insert(d.array().at(0).toString());
    }
    return metinler;
}

QSet<QString> cikarilan_metinler()
{
    static const QSet<QString> metinler = cikar(QStringLiteral("--metinler"));
    return metinler;
}

QSet<QString> cikarilan_cogullar()
{
    static const QSet<QString> metinler = cikar(QStringLiteral("--cogullar"));
    return metinler;
}

// The forms of a value: a counted text's by category, a plain text's as its only form.
QList<std::pair<QString, QString>> formlar(const QJsonValue& deger)
{
    QList<std::pair<QString, QString>> l;
    if (deger.isObject()) {
        const QJsonObject o = deger.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            l.append({it.key(), it.value().toString()});
    } else {
        l.append({QString(), deger.toString()});
    }
    return l;
}

// The categories of `kod` that hold a single whole number (Arabic "two" is 2 alone, Bosnian
// "one" is 1, 21, 31 ...): a form for such a number may name it in words.
QSet<QString> tek_sayili_kategoriler(const QString& kod)
{
    QHash<QString, int> sayi;
    for (qint64 n = 0; n <= 1000; ++n)
        ++sayi[ceviri::cogul_kategorisi(kod, n)];
    QSet<QString> tek;
    for (auto it = sayi.begin(); it != sayi.end(); ++it)
        if (it.value() == 1)
            tek.insert(it.key());
    return tek;
}

// The glossary (app/diller/TERIMLER.md): the Turkish term of each row to its terms by
// language code.
QHash<QString, QHash<QString, QString>> terimler()
{
    QHash<QString, QHash<QString, QString>> t;
    QFile f(QDir(kaynak_sozluk_klasoru()).filePath(QStringLiteral("TERIMLER.md")));
    if (!f.open(QIODevice::ReadOnly))
        return t;
    QStringList kodlar;
    for (const QString& satir : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!satir.startsWith(QLatin1Char('|')))
            continue;
        QStringList hucreler = satir.split(QLatin1Char('|'));
        hucreler = hucreler.mid(1, hucreler.size() - 2);
        for (QString& h : hucreler)
            h = h.trimmed();
        if (kodlar.isEmpty()) {
            kodlar = hucreler;   // "Türkçe | meaning | en | bg ..."
            continue;
        }
        if (hucreler.size() != kodlar.size() || hucreler.first().startsWith(QStringLiteral("---")))
            continue;
        for (int i = 2; i < kodlar.size(); ++i)
            t[hucreler.first()].insert(kodlar.at(i), hucreler.at(i));
    }
    return t;
}

// The labels of a totals line: the words before each colon ("Vor Rabatt: {d1}    Nach
// Rabatt: {d2}" gives "Vor Rabatt", "Nach Rabatt").
QStringList etiketler(const QString& satir)
{
    QStringList l;
    static const QRegularExpression etiket(QStringLiteral(R"(([^:{}\d]+?)\s*:)"));
    for (auto it = etiket.globalMatch(satir); it.hasNext();)
        l << it.next().captured(1).trimmed().toLower();
    return l;
}

// Whether `metin` names `ad` in some inflected form: each word of the name of four letters
// or more (the Arabic article set aside) is found with at most its last two letters changed,
// as "оборотна ведомост" in "Оборотната ведомост" or "zestawienie" in "zestawienia".
bool adi_gecer(const QString& metin, const QString& ad)
{
    const QString m = metin.toCaseFolded();
    int kelime = 0;
    for (QString k : ad.toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (k.startsWith(QStringLiteral("ال")) && k.size() > 4)
            k = k.mid(2);
        if (k.size() < 4)
            continue;
        ++kelime;
        if (!m.contains(k.left(std::max<qsizetype>(3, k.size() - 2))))
            return false;
    }
    return kelime > 0;
}

} // namespace

class SozlukTesti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bicim_ve_damga_data()
    {
        QTest::addColumn<QString>("kod");
        for (const QString& k : ceviri_kodlari())
            QTest::newRow(qPrintable(k)) << k;
    }
    // Every language but Turkish ships a dictionary of the right form for this version.
    void bicim_ve_damga()
    {
        QFETCH(QString, kod);
        QFile f(QDir(kaynak_sozluk_klasoru()).filePath(kod + QStringLiteral(".json")));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QJsonParseError hata{};
        const QJsonDocument belge = QJsonDocument::fromJson(f.readAll(), &hata);
        QCOMPARE(hata.error, QJsonParseError::NoError);
        QVERIFY(belge.isObject());
        const QJsonObject o = belge.object();
        QCOMPARE(o.value(QStringLiteral("_surum")).toString(), SURUM);
        int girdi = 0, sayilan = 0;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == KULLANILMAYAN) {
                QVERIFY2(it.value().isObject(), "the unused section is an object");
                continue;
            }
            if (it.key().startsWith(u'_'))
                continue;
            ++girdi;
            // A counted text gives exactly its language's plural forms, every other text one.
            if (cikarilan_cogullar().contains(it.key())) {
                QVERIFY2(it.value().isObject(), qPrintable(it.key()));
                QStringList kategoriler = it.value().toObject().keys();
                QStringList beklenen = ceviri::cogul_kategorileri(kod);
                kategoriler.sort();
                beklenen.sort();
                QVERIFY2(kategoriler == beklenen, qPrintable(it.key() + QStringLiteral(": ") + kategoriler.join(u',')));
                ++sayilan;
            } else {
                QVERIFY2(it.value().isString(), qPrintable(it.key()));
            }
            // C() looks blanks up trimmed; a key with blanks would never be found.
            QVERIFY2(it.key() == it.key().trimmed(), qPrintable(it.key()));
            for (const auto& [kategori, deger] : formlar(it.value())) {
                QVERIFY2(it.value().isString() || it.value().toObject().value(kategori).isString(), qPrintable(it.key()));
                QVERIFY2(deger == deger.trimmed(), qPrintable(it.key()));
            }
        }
        QVERIFY(girdi > 1000);
        QCOMPARE(sayilan, int(cikarilan_cogullar().size()));
        QVERIFY2(sayilan >= 20, "the counted texts were found");
    }

    void yer_tutucular_ayni_data() { bicim_ve_damga_data(); }
    // A translation holds exactly its key's placeholders (a sentence may reorder them). A
    // counted text's form for a category of one number alone may leave out one of them: it
    // may say the number in words (Arabic "سجلان", two records).
    void yer_tutucular_ayni()
    {
        QFETCH(QString, kod);
        const QJsonObject o = sozluk(kod);
        const QSet<QString> tek = tek_sayili_kategoriler(kod);
        QStringList hatalar;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key().startsWith(u'_'))
                continue;
            const QStringList anahtarin = yer_tutucular(it.key());
            for (const auto& [kategori, deger] : formlar(it.value())) {
                if (deger.isEmpty())
                    continue;
                const QStringList degerin = yer_tutucular(deger);
                bool uygun = degerin == anahtarin;
                if (!uygun && tek.contains(kategori) && degerin.size() + 1 == anahtarin.size()) {
                    QStringList kalan = anahtarin;
                    for (const QString& y : degerin)
                        kalan.removeOne(y);
                    uygun = kalan.size() == 1;
                }
                if (!uygun)
                    hatalar << it.key() + (kategori.isEmpty() ? QString() : QStringLiteral(" [") + kategori + u']');
            }
        }
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QStringLiteral(" | "))));
    }

    void programin_metinleriyle_ayni_data() { bicim_ve_damga_data(); }
    // The keys are exactly the texts the sources pass to C() and M(): none missing, none
    // stale outside the unused section. English, German and Arabic translate all of them;
    // the others at least 95 %, so each stays well above the line where it is offered.
    void programin_metinleriyle_ayni()
    {
        QFETCH(QString, kod);
        const QSet<QString> metinler = cikarilan_metinler();
        QVERIFY2(metinler.size() > 1000, "the extraction found the program's texts");
        const QJsonObject o = sozluk(kod);
        QStringList eksik, fazla, bos;
        for (const QString& m : metinler) {
            if (!o.contains(m))
                eksik << m;
            else
                for (const auto& [kategori, deger] : formlar(o.value(m)))
                    if (deger.trimmed().isEmpty()) {
                        bos << m;
                        break;
                    }
        }
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!it.key().startsWith(u'_') && !metinler.contains(it.key()))
                fazla << it.key();
        eksik.sort();
        fazla.sort();
        bos.sort();
        QVERIFY2(eksik.isEmpty(), qPrintable(QStringLiteral("not in the dictionary (run scripts/sozlukleri_guncelle.py): ")
                                             + eksik.join(QStringLiteral(" | "))));
        QVERIFY2(fazla.isEmpty(), qPrintable(QStringLiteral("no longer used (run scripts/sozlukleri_guncelle.py): ")
                                             + fazla.join(QStringLiteral(" | "))));
        if (TAM_DILLER.contains(kod))
            QVERIFY2(bos.isEmpty(), qPrintable(QStringLiteral("untranslated: ") + bos.join(QStringLiteral(" | "))));
        else
            QVERIFY2(1.0 - double(bos.size()) / double(metinler.size()) >= ASGARI_DOLULUK,
                     qPrintable(QStringLiteral("%1 untranslated: ").arg(bos.size()) + bos.join(QStringLiteral(" | "))));
    }

    void iki_anlam_iki_ceviri_data() { bicim_ve_damga_data(); }
    // A Turkish word with two meanings is translated once per meaning, and differently: the
    // lock's "off" is no settled balance, the crate no cash box.
    void iki_anlam_iki_ceviri()
    {
        QFETCH(QString, kod);
        const QJsonObject o = sozluk(kod);
        const QList<std::pair<QString, QString>> ciftler{{QStringLiteral("Kapalı#kilit"), QStringLiteral("Kapalı#bakiye")},
                                                         {QStringLiteral("kasa#birim"), QStringLiteral("kasa")}};
        for (const auto& [bir, iki] : ciftler) {
            const QString a = o.value(bir).toString(), b = o.value(iki).toString();
            QVERIFY2(!a.isEmpty() && !b.isEmpty(), qPrintable(bir + QStringLiteral(" / ") + iki));
            QVERIFY2(a.compare(b, Qt::CaseInsensitive) != 0, qPrintable(bir + QStringLiteral(": ") + a));
        }
    }

    void anlamina_gore_terimler_data() { bicim_ve_damga_data(); }
    // Words the program uses in two senses are worded by the sense each screen means, as the
    // glossary gives it: the invoice editors' no-tax totals line is before and after the
    // invoice discount (not the expense voucher's with and without VAT), the day-end's and
    // vouchers' payment column names the payment type (not the payout of a cash movement),
    // and the write-off says where the goods go.
    void anlamina_gore_terimler()
    {
        QFETCH(QString, kod);
        const QJsonObject o = sozluk(kod);
        const auto t = terimler();

        const QStringList indirim = t.value(QStringLiteral("brüt / net (faturanın vergisiz toplam satırı)")).value(kod)
                                        .split(QStringLiteral(" / "));
        QCOMPARE(indirim.size(), 2);
        const QStringList kdv = etiketler(o.value(QStringLiteral("Brüt: {d1}   Vergi: {d2}   Toplam: {d3}")).toString());
        QCOMPARE(kdv.size(), 3);
        for (const QString& anahtar : {QStringLiteral("Brüt: {d1}    Net: {d2}"), QStringLiteral("Brüt: 0,00    Net: 0,00")}) {
            const QString satir = o.value(anahtar).toString();
            const QStringList l = etiketler(satir);
            QVERIFY2(l.size() == 2 && l.at(0) == indirim.at(0).toLower() && l.at(1) == indirim.at(1).toLower(),
                     qPrintable(QStringLiteral("%1: \"%2\", the glossary: %3").arg(anahtar, satir, indirim.join(QStringLiteral(" / ")))));
            for (const QString& e : l)
                QVERIFY2(!kdv.contains(e), qPrintable(QStringLiteral("\"%1\" is a VAT word of the expense voucher: %2").arg(e, satir)));
        }

        const QString sutun = o.value(QStringLiteral("Ödeme#tip")).toString();
        const QString terim = t.value(QStringLiteral("ödeme (ödeme tipi sütunu)")).value(kod);
        QVERIFY(!terim.isEmpty());
        QVERIFY2(sutun.compare(terim, Qt::CaseInsensitive) == 0, qPrintable(QStringLiteral("\"%1\", the glossary: %2").arg(sutun, terim)));

        // Polish "Spisz" alone reads as writing a list down.
        if (kod == u"pl")
            QVERIFY2(o.value(QStringLiteral("Çöpe at")).toString().contains(QStringLiteral("na straty")),
                     qPrintable(o.value(QStringLiteral("Çöpe at")).toString()));
    }

    void bir_kavram_bir_ad_data() { bicim_ve_damga_data(); }
    // One thing has one name on every screen that names it: the trial balance is called the
    // same in the menu and its tab as in the report's title (which also names its PDF and
    // workbook), and every text naming it carries the glossary's term, inflected as the
    // sentence needs. The audit log's summary column is called what the log's search box
    // says it searches.
    void bir_kavram_bir_ad()
    {
        QFETCH(QString, kod);
        const QJsonObject o = sozluk(kod);
        const QString mizan = terimler().value(QStringLiteral("mizan")).value(kod);
        QVERIFY(!mizan.isEmpty());

        const QString menu = o.value(QStringLiteral("Cari mizan")).toString();
        const QString baslik = o.value(QStringLiteral("Cari Mizan")).toString();
        QVERIFY2(!menu.isEmpty() && menu.compare(baslik, Qt::CaseInsensitive) == 0,
                 qPrintable(QStringLiteral("menu and tab \"%1\", report title \"%2\"").arg(menu, baslik)));
        for (const QString& anahtar : {QStringLiteral("Cari mizan"), QStringLiteral("Cari Mizan"), QStringLiteral("Mizan alınamadı:\n{hata}"),
                                       QStringLiteral("Cari ekstre, mizan, parti analizi ve stok özeti. Bir carinin bütün hareketini görmek için "
                                                      "«Cari ekstre», bir partinin kâr zararı için «Parti analizi».")}) {
            const QString metin = o.value(anahtar).toString();
            QVERIFY2(adi_gecer(metin, mizan), qPrintable(QStringLiteral("%1: \"%2\", the glossary: %3").arg(anahtar, metin, mizan)));
        }

        const QString sutun = o.value(QStringLiteral("Özet#kayit")).toString();
        const QString arama = o.value(QStringLiteral("Özet / kullanıcı içinde ara...")).toString();
        QVERIFY2(!sutun.isEmpty() && adi_gecer(arama, sutun),
                 qPrintable(QStringLiteral("column \"%1\", its search box \"%2\"").arg(sutun, arama)));
        QVERIFY(!o.value(QStringLiteral("Özet#gorunum")).toString().isEmpty());
    }

    void klavye_tuslari_ayri_data() { bicim_ve_damga_data(); }
    // The on-screen keyboard's backspace and clear-all keys, side by side, say different
    // things (Romanian read "Șterge" on both): arrows and blanks aside.
    void klavye_tuslari_ayri()
    {
        QFETCH(QString, kod);
        const QJsonObject o = sozluk(kod);
        const auto sade = [](QString m) {
            m.remove(QRegularExpression(QStringLiteral("[\\s\\x{2190}-\\x{21FF}]")));
            return m;
        };
        const QString geri = o.value(QStringLiteral("← Sil")).toString(), temizle = o.value(QStringLiteral("Temizle")).toString();
        QVERIFY2(!geri.isEmpty() && !temizle.isEmpty(), qPrintable(kod));
        QVERIFY2(sade(geri).compare(sade(temizle), Qt::CaseInsensitive) != 0, qPrintable(geri + QStringLiteral(" / ") + temizle));
    }

    void birimler_dilin_yazisiyla_data() { bicim_ve_damga_data(); }
    // The units are written as the glossary gives them for the language: the program's own
    // "kg" (beside numbers the code writes, on screens and receipts) is the glossary's, and a
    // language whose symbols are not the Latin ones (Bulgarian "кг", "мм") has no Latin
    // symbol left in any of its texts, column titles and sentences alike.
    void birimler_dilin_yazisiyla()
    {
        QFETCH(QString, kod);
        const QJsonObject o = sozluk(kod);
        const QStringList birim = terimler().value(QStringLiteral("kg / mm (birim)")).value(kod).split(QStringLiteral(" / "));
        QCOMPARE(birim.size(), 2);
        QCOMPARE(o.value(QStringLiteral("kg")).toString(), birim.at(0));
        QStringList latin;
        if (birim.at(0) != u"kg")
            latin << QStringLiteral("kg");
        if (birim.at(1) != u"mm")
            latin << QStringLiteral("mm");
        if (latin.isEmpty())
            return;
        const QRegularExpression kalip(QStringLiteral("(?<!\\w)(%1)(?!\\w)").arg(latin.join(QLatin1Char('|'))),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression yer_tutucu(QStringLiteral("\\{[^}]*\\}"));
        QStringList bulunan;
        std::function<void(const QJsonObject&)> tara = [&](const QJsonObject& n) {
            for (auto it = n.begin(); it != n.end(); ++it) {
                if (it.key().startsWith(QLatin1Char('_')))
                    continue;
                if (it.value().isObject())
                    tara(it.value().toObject());
                else if (QString(it.value().toString()).remove(yer_tutucu).contains(kalip))
                    bulunan << QStringLiteral("%1: %2").arg(it.key(), it.value().toString());
            }
        };
        tara(o);
        QVERIFY2(bulunan.isEmpty(), qPrintable(bulunan.join(QLatin1Char('\n'))));
    }

    void ornek_firma_yerel_data() { bicim_ve_damga_data(); }
    // The set-up's example firm name is one of the language's own trade, with its own
    // abbreviation of "for example", never the Turkish firm and legal form.
    void ornek_firma_yerel()
    {
        QFETCH(QString, kod);
        const QString ornek = sozluk(kod).value(QStringLiteral("Örn. Yılmaz Sebze Meyve Ltd. Şti.")).toString();
        QVERIFY(!ornek.isEmpty());
        QVERIFY2(!ornek.contains(QStringLiteral("Şti")) && !ornek.contains(QStringLiteral("Sebze")), qPrintable(ornek));
        if (kod == u"de")
            QVERIFY2(ornek.startsWith(QStringLiteral("z. B. ")), qPrintable(ornek));
    }

    // On a fresh clone all twelve languages are offered.
    void on_iki_dil_sunulur()
    {
        ceviri::sozluk_klasorunu_ayarla(kaynak_sozluk_klasoru());
        QStringList sunulan;
        for (const Dil& d : ceviri::kullanilabilir_diller())
            sunulan << d.kod;
        QStringList hepsi;
        for (const Dil& d : DILLER)
            hepsi << d.kod;
        QCOMPARE(sunulan, hepsi);
        ceviri::sozluk_klasorunu_ayarla({});
    }

    void qt_katalogu_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("evet");
        QTest::addColumn<QString>("hayir");
        QTest::newRow("de") << "de" << "&Ja" << "&Nein";
        QTest::newRow("tr") << "tr" << "&Evet" << "&Hayır";
        QTest::newRow("pl") << "pl" << "&Tak" << "&Nie";
        // No Qt catalogue: Qt's own English texts.
        QTest::newRow("ro") << "ro" << "&Yes" << "&No";
    }
    // Qt's own texts (message box buttons) follow the language where Qt translates it.
    void qt_katalogu()
    {
        QFETCH(QString, kod);
        QFETCH(QString, evet);
        QFETCH(QString, hayir);
        ceviri::sozluk_klasorunu_ayarla(kaynak_sozluk_klasoru());
        ceviri::yukle(kod);
        const QList<QTranslator*> onceki = qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
        const bool bulundu = ceviri::qt_cevirisini_yukle(*qApp);
        QCOMPARE(bulundu, kod != QStringLiteral("ro"));
        QMessageBox kutu(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(kutu.button(QMessageBox::Yes)->text(), evet);
        QCOMPARE(kutu.button(QMessageBox::No)->text(), hayir);
        for (QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly))
            if (!onceki.contains(t)) {
                qApp->removeTranslator(t);
                delete t;
            }
        ceviri::yukle(KAYNAK_DIL);
        ceviri::sozluk_klasorunu_ayarla({});
    }

    void qt_metinleri_her_dilde_data()
    {
        QTest::addColumn<QString>("kod");
        for (const Dil& d : DILLER)
            QTest::newRow(qPrintable(d.kod)) << d.kod;
    }
    // Every language, with whatever catalogue Qt has for it (an empty one for English, none
    // for some): Qt's own buttons have words, a text no catalogue holds keeps Qt's source
    // text, and a paper keeps its name, so a page laid out on it stays that paper.
    void qt_metinleri_her_dilde()
    {
        QFETCH(QString, kod);
        ceviri::sozluk_klasorunu_ayarla(kaynak_sozluk_klasoru());
        ceviri::yukle(kod);
        const QList<QTranslator*> onceki = qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
        ceviri::qt_cevirisini_yukle(*qApp);
        const auto geri_al = qScopeGuard([&] {
            for (QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly))
                if (!onceki.contains(t)) {
                    qApp->removeTranslator(t);
                    delete t;
                }
            ceviri::yukle(KAYNAK_DIL);
            ceviri::sozluk_klasorunu_ayarla({});
        });
        static const QRegularExpression harf(QStringLiteral("\\p{L}"));
        QMessageBox kutu(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save
                             | QMessageBox::Close | QMessageBox::Discard);
        for (QAbstractButton* d : kutu.buttons())
            QVERIFY2(d->text().contains(harf), qPrintable(kod + QStringLiteral(": \"") + d->text() + QLatin1Char('"')));
        if (kod == QLatin1String("en")) {
            QCOMPARE(kutu.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
            QCOMPARE(kutu.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
        }
        // The file and print dialogs' own words, as they ask for them.
        for (const auto& [baglam, kaynak] : {std::pair{"QFileDialog", "&Save"}, std::pair{"QFileSystemModel", "Name"},
                                              std::pair{"QFileSystemModel", "Date Modified"}, std::pair{"QPrintDialog", "Print"},
                                              std::pair{"QPageSetupWidget", "Paper"}})
            QVERIFY2(QCoreApplication::translate(baglam, kaynak).contains(harf),
                     qPrintable(kod + QStringLiteral(": ") + QLatin1String(kaynak)));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Tarvelo: no catalogue holds this"),
                 QStringLiteral("Tarvelo: no catalogue holds this"));
        QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION").isEmpty(), false);
        for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter}) {
            const QPageLayout yerlesim(QPageSize(id), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
            QVERIFY2(yerlesim.isValid(), qPrintable(kod + QStringLiteral(": ") + QPageSize::key(id)));
            QCOMPARE(yerlesim.pageSize().id(), id);
            QVERIFY(!QPageSize(id).name().isEmpty());
        }
    }
};

TARVELO_TEST_MAIN(SozlukTesti)
#include "tst_sozlukler.moc"
