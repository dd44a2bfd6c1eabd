// The language chooser over fixture dictionaries: which languages are offered and how they
// are shown, the flag grid, and the switch with its overlay and restart (through the
// restart hook, so the test keeps running).

#include "ceviri.h"
#include "dil_secici.h"
#include "platform.h"
#include "tema.h"
#include "test_destek.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QString BASLIK = QStringLiteral("Dil değiştiriliyor");
const QString ALT = QStringLiteral("Program birkaç saniye içinde yeniden açılacak.");

// A dictionary of ten entries of which `dolu` are filled; `ceviriler` come first.
void sozluk_yaz(const QString& klasor, const QString& kod, int dolu, const QJsonObject& ceviriler = {})
{
    QJsonObject o{{"_surum", "0.4.42"}};
    int n = 0;
    for (auto it = ceviriler.begin(); it != ceviriler.end(); ++it, ++n)
        o.insert(it.key(), n < dolu ? it.value() : QJsonValue(""));
    for (; n < 10; ++n)
        o.insert(QStringLiteral("Metin %1").arg(n), n < dolu ? QStringLiteral("%1 %2").arg(kod).arg(n) : QString());
    QFile f(klasor + "/" + kod + ".json");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(o).toJson());
}

QStringList kutu_metinleri(const QComboBox& k)
{
    QStringList m;
    for (int i = 0; i < k.count(); ++i)
        m << k.itemText(i);
    return m;
}

QStringList kutu_kodlari(const QComboBox& k)
{
    QStringList m;
    for (int i = 0; i < k.count(); ++i)
        m << k.itemData(i).toString();
    return m;
}

} // namespace

class DilSeciciTesti : public QObject
{
    Q_OBJECT

    QString az_klasor;     // some languages, two of them below 90 %
    QString tam_klasor;    // all twelve offered
    QList<QStringList> baslatilan;
    int cikis = 0;

    static void dil(const QString& kod)
    {
        ceviri::yukle(kod);
        tema::yonleri_belirle();
        qApp->setStyleSheet(tema::TEMA());
        qApp->setLayoutDirection(ceviri::sagdan_sola_mi() ? Qt::RightToLeft : Qt::LeftToRight);
    }

    static void yaz(QWidget& w, const QString& ad)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QVERIFY(w.grab().save(QDir(test_destek::cikti_klasoru()).filePath(ad + ".png")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        az_klasor = test_destek::gecici_kok() + "/diller-az";
        tam_klasor = test_destek::gecici_kok() + "/diller-tam";
        QDir().mkpath(az_klasor);
        QDir().mkpath(tam_klasor);
        const QJsonObject en{{BASLIK, "Changing language"}, {ALT, "The program will reopen in a few seconds."}};
        const QJsonObject ar{{BASLIK, QStringLiteral("جارٍ تغيير اللغة")},
                             {ALT, QStringLiteral("سيُعاد فتح البرنامج خلال بضع ثوانٍ.")},
                             {"Dil", QStringLiteral("اللغة")}};
        sozluk_yaz(az_klasor, "en", 10, en);
        sozluk_yaz(az_klasor, "de", 9, {{BASLIK, "Sprache wird gewechselt"}});
        sozluk_yaz(az_klasor, "pl", 8);
        sozluk_yaz(az_klasor, "bg", 0);
        sozluk_yaz(az_klasor, "bs", 10);
        sozluk_yaz(az_klasor, "sr", 10);
        sozluk_yaz(az_klasor, "sq", 10);
        sozluk_yaz(az_klasor, "ar", 10, ar);
        QFile bozuk(az_klasor + "/ro.json");
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("{ bozuk");
        bozuk.close();
        for (const Dil& d : DILLER)
            if (d.kod != "tr")
                sozluk_yaz(tam_klasor, d.kod, 10, d.kod == "ar" ? ar : en);
        ceviri::sozluk_klasorunu_ayarla(az_klasor);
        ceviri::sistem_yerelini_ayarla("tr_TR");
        ceviri::yeniden_baslaticiyi_degistir([this](const QString& program, const QStringList& arg) {
            baslatilan << (QStringList{program} + arg);
        });
        dil_secici::cikisi_degistir([this] { ++cikis; });
        dil_secici::gecikmeyi_ayarla(40);
        tema::uygula(*qApp);
    }
    void init()
    {
        ceviri::sozluk_klasorunu_ayarla(az_klasor);
        ceviri::dili_kaydet("tr");
        dil("tr");
        baslatilan.clear();
        cikis = 0;
    }

    // Offered: Turkish and the dictionaries filled to 90 %, in the table's order, each with its
    // short code and native name; 8 of 10, empty and unreadable dictionaries are not.
    void kutu()
    {
        DilKutusu k;
        QCOMPARE(kutu_kodlari(k), (QStringList{"tr", "en", "bs", "sr", "sq", "de", "ar"}));
        QCOMPARE(kutu_metinleri(k), (QStringList{"TR   Türkçe", "EN   English", "BA   Bosanski", "RS   Српски",
                                                 "AL   Shqip", "DE   Deutsch", "AR   العربية"}));
        QCOMPARE(k.secili_dil(), QStringLiteral("tr"));
        QCOMPARE(k.iconSize(), QSize(22, 15));
        QVERIFY(!k.itemIcon(0).isNull());      // the flags come with the program
        QVERIFY(bayrak_ikonu("xx").isNull());  // no file: no icon, no failure
        QVERIFY(k.styleSheet().contains("selection-background-color: #185fa5"));

        k.dili_sec("de");
        QCOMPARE(k.secili_dil(), QStringLiteral("de"));
        k.dili_sec("pl");   // not offered
        QCOMPARE(k.secili_dil(), QStringLiteral("de"));
        k.dili_sec("xx");
        QCOMPARE(k.secili_dil(), QStringLiteral("de"));

        DilKutusu verilen(nullptr, "sq");
        QCOMPARE(verilen.secili_dil(), QStringLiteral("sq"));
        ceviri::dili_kaydet("bs");
        DilKutusu kayitli;
        QCOMPARE(kayitli.secili_dil(), QStringLiteral("bs"));
        // A stored language that fell below 90 % counts as Turkish.
        ceviri::dili_kaydet("pl");
        QCOMPARE(DilKutusu().secili_dil(), QStringLiteral("tr"));
    }

    void izgara()
    {
        ceviri::sozluk_klasorunu_ayarla(tam_klasor);
        ceviri::dili_kaydet("de");
        DilIzgarasi g;
        QCOMPARE(g.dugmeler().size(), 12);
        auto* izgara = qobject_cast<QGridLayout*>(g.layout());
        QVERIFY(izgara);
        QCOMPARE(izgara->rowCount(), 4);
        QCOMPARE(izgara->columnCount(), 3);
        QCOMPARE(izgara->spacing(), 8);
        QCOMPARE(izgara->contentsMargins(), QMargins());
        for (int n = 0; n < 12; ++n) {
            int satir = -1, sutun = -1, a, b;
            izgara->getItemPosition(izgara->indexOf(g.dugmeler().at(n)), &satir, &sutun, &a, &b);
            QCOMPARE(satir, n / 3);
            QCOMPARE(sutun, n % 3);
            QCOMPARE(g.dugmeler().at(n)->text(), "  " + DILLER.at(n).ad);
        }
        QPushButton* de = g.dugmeler().at(10);
        QPushButton* ar = g.dugmeler().at(11);
        QCOMPARE(g.secili_dil(), QStringLiteral("de"));
        QVERIFY(de->isChecked());
        QVERIFY(de->minimumHeight() >= 42);
        QCOMPARE(de->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(de->iconSize(), QSize(24, 16));
        QVERIFY(de->styleSheet().contains("border: 2px solid #185fa5"));
        QVERIFY(ar->styleSheet().contains("border: 1px solid #d9d7cf"));
        QVERIFY(de->styleSheet().contains("text-align: left"));

        QSignalSpy secim(&g, &DilIzgarasi::secildi);
        QTest::mouseClick(ar, Qt::LeftButton);
        QCOMPARE(secim.size(), 1);
        QCOMPARE(secim.at(0).at(0).toString(), QStringLiteral("ar"));
        QCOMPARE(g.secili_dil(), QStringLiteral("ar"));
        QVERIFY(ar->isChecked());
        QVERIFY(!de->isChecked());
        QVERIFY(ar->styleSheet().contains("font-weight: 600"));
        QVERIFY(de->styleSheet().contains("border: 1px solid #d9d7cf"));
        // Clicking the chosen one again keeps it chosen.
        QTest::mouseClick(ar, Qt::LeftButton);
        QVERIFY(ar->isChecked());
        QCOMPARE(secim.size(), 2);
        // The grid stores nothing.
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("de"));

        // Only the offered ones, with a start given by the caller.
        ceviri::sozluk_klasorunu_ayarla(az_klasor);
        DilIzgarasi az(nullptr, "sq");
        QCOMPARE(az.dugmeler().size(), 7);
        QCOMPARE(az.secili_dil(), QStringLiteral("sq"));
        QVERIFY(az.dugmeler().at(4)->isChecked());
    }

    void sagdan_sola()
    {
        dil("ar");
        DilIzgarasi g(nullptr, "ar");
        // Qt mirrors text-align itself: "left" is the line start in both directions (the
        // painted side is checked in tst_yon_konumlari).
        for (QPushButton* d : g.dugmeler())
            QVERIFY(d->styleSheet().contains("text-align: left"));
        dil("tr");
    }

    // The stored language again: no overlay, no restart.
    void ayni_dil()
    {
        QWidget w;
        w.resize(400, 300);
        dili_degistir(&w, "tr");
        QVERIFY(w.findChildren<DilDegisimOrtusu*>().isEmpty());
        QTest::qWait(120);   // three times the shortened delay
        QVERIFY(baslatilan.isEmpty());
        QCOMPARE(cikis, 0);
        dili_degistir(&w, "xx");   // no such language: nothing either
        QTest::qWait(120);
        QVERIFY(baslatilan.isEmpty());
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("tr"));
    }

    // Another language: stored first, the overlay in the new language over the window while
    // this copy keeps its own, then the restart with this start's arguments and the quit.
    void degistir()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* dugme = new QPushButton("Kaydet", &w);
        l->addWidget(dugme);
        w.resize(480, 320);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy tiklama(dugme, &QPushButton::clicked);
        const QPoint orta = dugme->mapTo(&w, dugme->rect().center());
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, orta);
        QCOMPARE(tiklama.size(), 1);   // the click reaches the button before

        dili_degistir(&w, "en");
        dili_degistir(&w, "de");   // a second choice before the restart: ignored
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("en"));
        const auto ortuler = w.findChildren<DilDegisimOrtusu*>();
        QCOMPARE(ortuler.size(), 1);
        DilDegisimOrtusu* o = ortuler.first();
        QVERIFY(o->isVisible());
        QCOMPARE(o->geometry(), w.rect());
        QCOMPARE(o->baslik()->text(), QStringLiteral("Changing language"));
        QCOMPARE(o->alt_baslik()->text(), QStringLiteral("The program will reopen in a few seconds."));
        // The running copy still speaks its language.
        QCOMPARE(ceviri::etkin_dil(), QStringLiteral("tr"));
        QCOMPARE(C(BASLIK), BASLIK);
        // Clicks meant for the window end on the overlay.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, orta);
        QCOMPARE(tiklama.size(), 1);
        w.resize(600, 400);
        QCOMPARE(o->geometry(), w.rect());

        QTRY_COMPARE(baslatilan.size(), 1);
        QCOMPARE(baslatilan.first().first(), platform::program_dosyasi());
        QCOMPARE(baslatilan.first().mid(1), QCoreApplication::arguments().mid(1));
        QCOMPARE(cikis, 1);
        QTest::qWait(100);
        QCOMPARE(baslatilan.size(), 1);
    }

    void ortu_metinleri()
    {
        QWidget w;
        w.resize(560, 320);
        DilDegisimOrtusu verilen(&w, "de", std::make_pair(QStringLiteral("Başlık"), QStringLiteral("Alt satır")));
        QCOMPARE(verilen.baslik()->text(), QStringLiteral("Başlık"));
        QCOMPARE(verilen.alt_baslik()->text(), QStringLiteral("Alt satır"));
        // German is offered at 9 of 10: the title is translated, the missing subtitle stays Turkish.
        DilDegisimOrtusu de(&w, "de");
        QCOMPARE(de.baslik()->text(), QStringLiteral("Sprache wird gewechselt"));
        QCOMPARE(de.alt_baslik()->text(), ALT);
        DilDegisimOrtusu tr(&w, "tr");
        QCOMPARE(tr.baslik()->text(), BASLIK);
    }

    void goruntuler()
    {
        for (const QString kod : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            dil(kod);
            QWidget w;
            w.setObjectName("kutu");
            w.setStyleSheet("#kutu { background: #ffffff; }");
            auto* l = new QVBoxLayout(&w);
            l->setContentsMargins(16, 16, 16, 16);
            auto* kutu = new DilKutusu(&w, "en");
            l->addWidget(kutu);
            ceviri::sozluk_klasorunu_ayarla(tam_klasor);
            l->addWidget(new DilIzgarasi(&w, kod));
            ceviri::sozluk_klasorunu_ayarla(az_klasor);
            auto* alan = new QLineEdit(C("Dil"), &w);
            l->addWidget(alan);
            w.resize(560, 330);
            yaz(w, "dil_secici_" + kod);
            auto* o = new DilDegisimOrtusu(&w, kod == "tr" ? "ar" : "en");
            o->show();
            yaz(w, "dil_ortusu_" + kod);
        }
        dil("tr");
    }
};

TARVELO_TEST_MAIN(DilSeciciTesti)
#include "tst_dil_secici.moc"
