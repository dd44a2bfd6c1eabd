// The tour scripts against their tables (tests/veri/tur_adimlari.json): each script gives
// exactly its steps, in order, with titles, bodies and next-button texts equal to the
// character and the right kind of target; the closing step of every tour; the builder table
// of the main window; and the texts translated through a fixture dictionary.
//
// The scripts read nothing of the window while they are built (targets are read at their
// step's turn), so they are called here without one.

#include "ceviri.h"
#include "kabuk/main_window.h"
#include "kabuk/tur_adimlari.h"
#include "surum.h"
#include "test_destek.h"
#include "tur_kaydi.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

using Kurucu = std::function<QList<Adim>()>;

// Every script by its tour name, called without a window.
QHash<QString, Kurucu> kurucular()
{
    QHash<QString, Kurucu> h;
    for (auto k = MainWindow::TUR_KURUCULARI.constBegin(); k != MainWindow::TUR_KURUCULARI.constEnd(); ++k) {
        const MainWindow::TurKurucusu f = k.value();
        h.insert(k.key(), [f] { return f(nullptr); });
    }
    h.insert(tur_kaydi::PARTI_DETAY, [] { return tur_adimlari::parti_detay_adimlari(nullptr); });
    return h;
}

QJsonObject tablolar()
{
    QFile f(test_destek::veri_yolu(QStringLiteral("tur_adimlari.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// The kind of target a row of the tables names: none, a whole widget, or a part of one.
QString tur(const QString& hedef)
{
    if (hedef == u"yok")
        return QStringLiteral("yok");
    if (hedef.startsWith(u"sekme:") || hedef.startsWith(u"sutun:"))
        return QStringLiteral("alan");
    return QStringLiteral("hedef");
}

QString tur(const Adim& a)
{
    if (a.alan)
        return QStringLiteral("alan");
    if (a.hedef)
        return QStringLiteral("hedef");
    return QStringLiteral("yok");
}

} // namespace

class TurAdimlariTesti : public QObject
{
    Q_OBJECT

private slots:
    void tablolar_okunur()
    {
        const QJsonObject t = tablolar();
        QCOMPARE(t.size(), 11);
        int toplam = 0;
        for (const QJsonValue& v : t)
            toplam += v.toObject().value(QStringLiteral("adimlar")).toArray().size();
        QCOMPARE(toplam, 97);
        // Every tour of the registry has its table and its script.
        const QHash<QString, Kurucu> k = kurucular();
        for (const QString& ad : tur_kaydi::TURLAR) {
            QVERIFY2(t.contains(ad), qPrintable(ad));
            QVERIFY2(k.contains(ad), qPrintable(ad));
        }
    }

    void adimlar_data()
    {
        QTest::addColumn<QString>("tur_adi");
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QJsonValue>("ileri");
        QTest::addColumn<QString>("metin");
        const QJsonObject t = tablolar();
        for (auto tur = t.constBegin(); tur != t.constEnd(); ++tur) {
            const QJsonArray adimlar = tur.value().toObject().value(QStringLiteral("adimlar")).toArray();
            for (int i = 0; i < adimlar.size(); ++i) {
                const QJsonObject a = adimlar.at(i).toObject();
                QTest::addRow("%s/%d", qPrintable(tur.key()), i + 1)
                    << tur.key() << i << a.value(QStringLiteral("baslik")).toString() << a.value(QStringLiteral("hedef")).toString()
                    << a.value(QStringLiteral("ileri")) << a.value(QStringLiteral("metin")).toString();
            }
        }
    }

    // One row of the tables against the step its script gives at that place.
    void adimlar()
    {
        QFETCH(QString, tur_adi);
        QFETCH(int, sira);
        QFETCH(QString, baslik);
        QFETCH(QString, hedef);
        QFETCH(QJsonValue, ileri);
        QFETCH(QString, metin);
        const QList<Adim> adimlar = kurucular().value(tur_adi)();
        QVERIFY(sira < adimlar.size());
        const Adim& a = adimlar.at(sira);
        QCOMPARE(a.baslik, baslik);
        QCOMPARE(a.metin, metin);
        if (ileri.isNull()) {
            QVERIFY2(!a.ileri_yazisi, qPrintable(a.ileri_yazisi.value_or(QString())));
        } else {
            QVERIFY(a.ileri_yazisi.has_value());
            QCOMPARE(*a.ileri_yazisi, ileri.toString());
        }
        QCOMPARE(tur(a), tur(hedef));
        // Completing a tour moves nothing.
        QVERIFY(!a.bitince);
    }

    // Each script gives exactly the rows of its table, no more.
    void adim_sayilari()
    {
        const QJsonObject t = tablolar();
        const QHash<QString, Kurucu> k = kurucular();
        for (auto tur = t.constBegin(); tur != t.constEnd(); ++tur)
            QVERIFY2(k.value(tur.key())().size() == tur.value().toObject().value(QStringLiteral("adimlar")).toArray().size(),
                     qPrintable(tur.key()));
    }

    void kurucu_tablosu()
    {
        QStringList adlar = MainWindow::TUR_KURUCULARI.keys();
        adlar.sort();
        QStringList bolumler;
        for (const tur_adimlari::Bolum& b : tur_adimlari::BOLUMLER)
            bolumler << b.ad;
        bolumler.sort();
        QCOMPARE(adlar, bolumler);
        QVERIFY(!MainWindow::TUR_KURUCULARI.contains(tur_kaydi::PARTI_DETAY));
        QVERIFY(MainWindow::TUR_KURUCULARI.value(QStringLiteral("kasa")) == &tur_adimlari::kasa_adimlari);
        QVERIFY(MainWindow::TUR_KURUCULARI.value(QStringLiteral("ana_ekran")) == &tur_adimlari::ana_ekran_adimlari);
    }

    void bitis_adimi()
    {
        const Adim a = tur_adimlari::_bitis(QStringLiteral("Stok"));
        QCOMPARE(a.baslik, QStringLiteral("Stok tanıtımı bitti"));
        QCOMPARE(a.ileri_yazisi.value_or(QString()), QStringLiteral("Anladım"));
        QVERIFY(!a.hedef && !a.alan && !a.bitince);
    }

    // The texts go through the dictionary when the list is built: titles, bodies, next
    // buttons, and the closing title with the translated screen label. Last: it changes the
    // language of the program.
    void sozlukle()
    {
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("de"), QJsonObject{
            {"_surum", SURUM},
            {"Kasa / Cari", "Kasse / Konten"},
            {"Yeni hareket", "Neue Buchung"},
            {"Kasa bakiyesi", "Kassenstand"},
            {"Kasada o an ne kadar para olması gerektiğini gösterir. Gün sonunda sayımla karşılaştıracağınız rakam budur.",
             "Zeigt, wie viel Geld jetzt in der Kasse sein sollte."},
            {"{ekran} tanıtımı bitti", "Rundgang {ekran} beendet"},
            {"Anladım", "Verstanden"},
            {"Başlayalım", "Los geht's"},
            {"Parti detayı", "Partiedetail"},
        }));
        ceviri::yukle(QStringLiteral("de"));
        QCOMPARE(ceviri::etkin_dil(), QStringLiteral("de"));

        const QList<Adim> kasa = tur_adimlari::kasa_adimlari(nullptr);
        QCOMPARE(kasa.at(0).baslik, QStringLiteral("Kasse / Konten"));
        QCOMPARE(kasa.at(1).baslik, QStringLiteral("Neue Buchung"));
        QCOMPARE(kasa.at(2).baslik, QStringLiteral("Kassenstand"));
        QCOMPARE(kasa.at(2).metin, QStringLiteral("Zeigt, wie viel Geld jetzt in der Kasse sein sollte."));
        // A text the dictionary lacks stays Turkish.
        QCOMPARE(kasa.at(3).baslik, QStringLiteral("Düzenleme sınırı"));
        QCOMPARE(kasa.at(4).baslik, QStringLiteral("Rundgang Kasse / Konten beendet"));
        QCOMPARE(kasa.at(4).ileri_yazisi.value_or(QString()), QStringLiteral("Verstanden"));
        QCOMPARE(tur_adimlari::ana_ekran_adimlari(nullptr).at(0).ileri_yazisi.value_or(QString()), QStringLiteral("Los geht's"));
        QCOMPARE(tur_adimlari::parti_detay_adimlari(nullptr).last().baslik, QStringLiteral("Rundgang Partiedetail beendet"));
    }
};

TARVELO_TEST_MAIN(TurAdimlariTesti)
#include "tst_tur_adimlari.moc"
