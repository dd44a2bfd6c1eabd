// A language chosen on a computer, with the dictionaries that ship with the program: the
// start that stores it restarts, and the next start speaks it, Qt's own buttons and the
// window's direction included.

#include "program_sureci.h"
#include "ceviri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QTranslator>

using program_sureci::Ev;
using program_sureci::Program;

namespace {

QJsonObject json_satiri(const QString& satir, const QString& onek)
{
    return QJsonDocument::fromJson(satir.mid(onek.size()).toUtf8()).object();
}

QStringList metinler(const QJsonValue& dizi)
{
    QStringList l;
    for (const QJsonValue& v : dizi.toArray())
        l << v.toString();
    return l;
}

QJsonObject sozluk(const QString& kod)
{
    QFile f(QDir(test_destek::kaynak_koku()).filePath(QStringLiteral("app/diller/%1.json").arg(kod)));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

// Qt's own text of a standard button in a language, from Qt's catalogue, as the program
// shows it: without the shortcut marks that would split joined letters.
QString qt_metni(const QString& qt_yerel, const char* metin)
{
    QTranslator t;
    if (!t.load(QLocale(qt_yerel), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return QString::fromUtf8(metin);
    const QString c = t.translate("QPlatformTheme", metin);
    return ceviri::kisayol_isaretsiz(c.isEmpty() ? QString::fromUtf8(metin) : c);
}

struct Baslangic {
    QJsonObject pencere;
    QJsonObject soru;
    QStringList yeniden;
};

// One start of the cashier face that shows its first window and closes it.
Baslangic baslat(const Ev& ev, const QString& resim, const QStringList& ek_ortam)
{
    Program p({QStringLiteral("-k")}, &ev,
              QStringList{QStringLiteral("TARVELO_TEST_GORUNTU=") + test_destek::cikti_klasoru() + u'/' + resim}
                  + ek_ortam);
    Baslangic b;
    if (p.bitmesini_bekle() != 0)
        return b;
    if (const QStringList l = p.satirlar(QStringLiteral("[pencere] ")); !l.isEmpty())
        b.pencere = json_satiri(l.first(), QStringLiteral("[pencere] "));
    if (const QStringList l = p.satirlar(QStringLiteral("[soru] ")); !l.isEmpty())
        b.soru = json_satiri(l.first(), QStringLiteral("[soru] "));
    b.yeniden = p.satirlar(QStringLiteral("[yeniden-baslat] "));
    return b;
}

} // namespace

class DilDegisimiTesti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secilen_dilde_acilir_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("qt_yerel");
        QTest::addColumn<bool>("sagdan_sola");
        QTest::newRow("Deutsch") << "de" << "de_DE" << false;
        QTest::newRow("العربية") << "ar" << "ar_MA" << true;
    }
    void secilen_dilde_acilir()
    {
        QFETCH(QString, kod);
        QFETCH(QString, qt_yerel);
        QFETCH(bool, sagdan_sola);
        const QJsonObject girdiler = sozluk(kod);
        QVERIFY(!girdiler.isEmpty());

        // The chooser's path: the language is stored and the program restarts at once.
        Ev ev(QStringLiteral("kasiyer"));
        const Baslangic turkce = baslat(ev, QStringLiteral("dil_degisimi_tr.png"), {QStringLiteral("TARVELO_TEST_DIL=") + kod});
        QVERIFY(!turkce.pencere.isEmpty());
        QCOMPARE(turkce.yeniden.size(), 1);
        QVERIFY(ev.ayar_oku(QStringLiteral("Tarvelo/istemci")).contains(QStringLiteral("dil=") + kod));
        QCOMPARE(turkce.pencere.value("sagdan_sola").toBool(), false);

        // The next start: every label the Turkish start showed from a dictionary text shows
        // its translation.
        const Baslangic yeni = baslat(ev, QStringLiteral("dil_degisimi_%1.png").arg(kod), {});
        QVERIFY(!yeni.pencere.isEmpty());
        QVERIFY(yeni.yeniden.isEmpty());
        QCOMPARE(yeni.pencere.value("sinif").toString(), turkce.pencere.value("sinif").toString());
        const QStringList once = metinler(turkce.pencere.value("yazilar"));
        const QStringList sonra = metinler(yeni.pencere.value("yazilar"));
        int cevrilen = 0;
        for (const QString& m : once) {
            const QString c = girdiler.value(m).toString();
            if (c.isEmpty() || c == m)
                continue;
            ++cevrilen;
            QVERIFY2(sonra.contains(c), qPrintable(m + QStringLiteral(" → ") + c + QStringLiteral(" | ") + sonra.join(u'|')));
            QVERIFY2(!sonra.contains(m), qPrintable(m));
        }
        QVERIFY2(cevrilen >= 2, qPrintable(once.join(u'|')));
        QCOMPARE(yeni.pencere.value("sagdan_sola").toBool(), sagdan_sola);

        // The question asked on closing: its text from the dictionary, its buttons Qt's own.
        QCOMPARE(turkce.soru.value("metin").toString().isEmpty(), false);
        const QStringList dugmeler = metinler(yeni.soru.value("dugmeler"));
        QVERIFY2(dugmeler.contains(qt_metni(qt_yerel, "&Yes")), qPrintable(dugmeler.join(u'|')));
        QVERIFY2(dugmeler.contains(qt_metni(qt_yerel, "&No")), qPrintable(dugmeler.join(u'|')));
        QVERIFY2(!dugmeler.contains(QStringLiteral("&Yes")), qPrintable(dugmeler.join(u'|')));
        QCOMPARE(yeni.soru.value("metin").toString(), girdiler.value(turkce.soru.value("metin").toString()).toString());
    }
};

TARVELO_TEST_MAIN(DilDegisimiTesti)
#include "tst_dil_degisimi.moc"
