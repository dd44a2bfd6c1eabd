// The receipt's PDF in languages of both directions and of the Latin, Cyrillic and Arabic
// scripts, each started as the program starts in it (the shipped dictionary and Qt's own
// catalogues): on the paper of the setting, its words laid out down the page, a record's
// values in their own order, the weights in the language's unit, every font holding the
// language's letters, a sound file.

#include "ceviri.h"
#include "gercek_dil.h"
#include "kasiyer/satis_fisi.h"
#include "kasiyer_ayarlari.h"
#include "pdf_okuma.h"
#include "saat.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QtTest>

namespace {

const QJsonObject SIRKET{{"id", "1"},
                         {"unvan", "Demo Sebze Meyve Ticaret Ltd. Şti."},
                         {"adres", "Hal Cad. 12, Antalya"},
                         {"telefon", "0242 000 00 00"}};

QJsonObject fis_gorunumu()
{
    QJsonArray satirlar;
    for (int i = 1; i <= 6; ++i)
        satirlar.append(QJsonObject{{"urun", QStringLiteral("Domates %1").arg(i)}, {"parti", QStringLiteral("P-%1").arg(20 + i)},
                                    {"kasa", 2}, {"net", "10.5"}, {"fiyat", "8.75"}, {"tutar", "91.88"}});
    return QJsonObject{{"id", "77"},
                       {"fis_no", "DM2026-6"},
                       {"tarih", "2026-12-16"},
                       {"para_birimi", "TRY"},
                       {"net_tutar", "551.28"},
                       {"fiyat_bekliyor", false},
                       {"_musteri_adi", "Kaya Gıda Ltd."},
                       {"_satirlar", satirlar},
                       {"_odemeler", QJsonArray{QJsonObject{{"ad", "Nakit"}, {"tutar", "551.28"}}}}};
}

bool satir_var(const QStringList& satirlar, const QString& parca)
{
    return std::any_of(satirlar.begin(), satirlar.end(), [&](const QString& s) { return s.contains(parca); });
}

} // namespace

class FisPdfDilleriTesti : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        yerel_ayarlar::fabrika_ayarlari();
        saat::ayarla(QDateTime(QDate(2026, 12, 16), QTime(9, 5)));
    }
    void cleanup() { saat::ayarla(std::nullopt); }

    void pdf_her_dilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("kagit");
        QTest::addColumn<QString>("boy");
        QTest::addColumn<QString>("birim");
        QTest::newRow("en A4") << "en" << "A4" << "595 x 842" << "kg";
        QTest::newRow("en A5") << "en" << "A5" << "420 x 595" << "kg";
        QTest::newRow("ar A4") << "ar" << "A4" << "595 x 842" << "kg";
        QTest::newRow("ar A5") << "ar" << "A5" << "420 x 595" << "kg";
        QTest::newRow("bg A4") << "bg" << "A4" << "595 x 842" << "кг";
        QTest::newRow("bg A5") << "bg" << "A5" << "420 x 595" << "кг";
        QTest::newRow("mk A5") << "mk" << "A5" << "420 x 595" << "kg";
        QTest::newRow("pl A4") << "pl" << "A4" << "595 x 842" << "kg";
        QTest::newRow("tr A5") << "tr" << "A5" << "420 x 595" << "kg";
    }
    void pdf_her_dilde()
    {
        QFETCH(QString, dil);
        QFETCH(QString, kagit);
        QFETCH(QString, boy);
        QFETCH(QString, birim);
        const test_destek::GercekDil d(dil);
        KasiyerAyarlari().fis_kagidi_yaz(kagit);
        KasiyerAyarlari().fis_basligi_yaz(true);
        const SatisFisi fis(fis_gorunumu(), SIRKET, QStringLiteral("Ayşe Kasiyer"));
        const QString hedef = test_destek::cikti_klasoru() + QStringLiteral("/fis_%1_%2.pdf").arg(dil, kagit);
        QFile::remove(hedef);
        QCOMPARE(fis._pdf_yaz(hedef), 1);

        QCOMPARE(pdf_okuma::yuvarlak_boy(pdf_okuma::sayfa_boyu(hedef)), boy);
        const QList<pdf_okuma::Kelime> kelimeler = pdf_okuma::kelimeler(hedef);
        // The letterhead, the header rows, six lines of two rows each, the totals and the foot.
        QVERIFY2(pdf_okuma::satir_sayisi(kelimeler) >= 20, qPrintable(QString::number(pdf_okuma::satir_sayisi(kelimeler))));
        const QStringList satirlar = pdf_okuma::satirlar(kelimeler);
        const QString hepsi = satirlar.join(QLatin1Char('\n'));
        // A record's values read as written, in either direction of the page.
        for (const QString& parca : {QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."), QStringLiteral("0242 000 00 00"),
                                     QStringLiteral("Hal Cad. 12, Antalya"), QStringLiteral("Kaya Gıda Ltd."), QStringLiteral("DM2026-6"),
                                     QStringLiteral("Domates 6")})
            QVERIFY2(satir_var(satirlar, parca), qPrintable(parca + QStringLiteral(" in:\n") + hepsi));
        // Each line's weight and the total weight in the language's unit, and no other unit.
        const QStringList birim_kelimeleri = [&] {
            QStringList l;
            static const QRegularExpression yon_isareti(QStringLiteral("\\p{Cf}"));
            for (const pdf_okuma::Kelime& k : kelimeler)
                if (const QString m = QString(k.metin).remove(yon_isareti); m == birim || m == u"kg" || m == u"кг")
                    l << m;
            return l;
        }();
        QCOMPARE(birim_kelimeleri.count(birim), 7);
        QCOMPARE(birim_kelimeleri.size(), 7);
        const QStringList kutulu = pdf_okuma::harfleri_eksik_parcalar(hedef);
        QVERIFY2(kutulu.isEmpty(), qPrintable(kutulu.join(QLatin1Char('\n'))));
        const QString sorun = pdf_okuma::qpdf_sorunu(hedef);
        QVERIFY2(sorun.isEmpty(), qPrintable(sorun));
        pdf_okuma::calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-singlefile"),
                                                         hedef, hedef.chopped(4)});
    }
};

TARVELO_TEST_MAIN(FisPdfDilleriTesti)
#include "tst_fis_pdf_dilleri.moc"
