/*
 * Checks the texts shown for option labels, payment, sale and expense codes, document references
 * and report notices by comparing them with exact strings. The loaded language is state shared by
 * the cases: each starts in Turkish, and some switch to English part way, so the order of lines
 * within a case matters. The English results rest on a small dictionary set up once before the
 * cases run.
 */
#include "ceviri.h"
#include "ibare.h"
#include "liste_etiketi.h"
#include "masraf_metni.h"
#include "test_destek.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

class ListeEtiketiTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("en"), QJsonObject{{"Peşin", "Cash"}, {"Açık hesap", "On account"},
                                                                          {"{d1} partili alış", "Purchase of lot {d1}"}}));
    }
    // Qt Test runs this after each case, including one that a failed QCOMPARE left early, so
    // English loaded in one case does not reach the Turkish expectations of the next.
    void cleanup() { ceviri::yukle(QStringLiteral("tr")); }

    void etiket_kurallari()
    {
        ceviri::yukle(QStringLiteral("en"));
        // The label is translated when "varsayilan" is true or absent; false and an explicit null
        // both leave it as written.
        QCOMPARE(etiket(QJsonObject{{"etiket", "Peşin"}, {"deger", "pesin"}, {"varsayilan", true}}), QStringLiteral("Cash"));
        QCOMPARE(etiket(QJsonObject{{"etiket", "Peşin"}, {"deger", "pesin"}, {"varsayilan", false}}), QStringLiteral("Peşin"));
        QCOMPARE(etiket(QJsonObject{{"etiket", "Peşin"}, {"deger", "pesin"}, {"varsayilan", QJsonValue::Null}}), QStringLiteral("Peşin"));
        QCOMPARE(etiket(QJsonObject{{"etiket", "Peşin"}, {"deger", "pesin"}}), QStringLiteral("Cash"));
        // An empty label falls back to "deger", and the same flag then decides whether that text
        // is translated.
        QCOMPARE(etiket(QJsonObject{{"etiket", ""}, {"deger", "Peşin"}, {"varsayilan", true}}), QStringLiteral("Cash"));
        QCOMPARE(etiket(QJsonObject{{"etiket", ""}, {"deger", "Peşin"}, {"varsayilan", false}}), QStringLiteral("Peşin"));
        QCOMPARE(etiket(QJsonObject{}), QString());
    }

    void kod_adlari()
    {
        QCOMPARE(odeme_tipi_adi("nakit"), QStringLiteral("Nakit (eski)"));
        // An unknown code comes back unchanged, so the user still sees something; an empty one
        // stays empty.
        QCOMPARE(odeme_tipi_adi("havale_x"), QStringLiteral("havale_x"));
        QCOMPARE(odeme_tipi_adi(""), QString());
        // A label in the options passed in wins over the built-in name for the same code.
        QCOMPARE(odeme_tipi_adi("acik_hesap", Secenekler{{"Veresiye", "acik_hesap"}}), QStringLiteral("Veresiye"));
        QCOMPARE(odeme_tipi_adi("havale", Secenekler{{"Havale", "havale"}}), QStringLiteral("Havale"));
        QCOMPARE(satis_tipi_adi("komisyon"), QStringLiteral("Komisyon"));
        QCOMPARE(masraf_odeme_adi("odenmis"), QStringLiteral("Ödenmiş / faturasız"));
        ceviri::yukle(QStringLiteral("en"));
        QCOMPARE(odeme_tipi_adi("pesin"), QStringLiteral("Cash"));
    }

    void odeme_secenekleri_yedegi()
    {
        using Cift = std::pair<QString, QString>;
        // Pairs here are code first, then label, the reverse of Secenekler, which holds the label
        // first.
        const QList<Cift> asgari{{"acik_hesap", "Açık hesap"}, {"pesin", "Peşin"}};
        // The exception must not escape: a failing source gives the same two-entry minimum as an
        // absent or empty one.
        QCOMPARE(odeme_secenekleri([]() -> Secenekler { throw std::runtime_error("sunucu yok"); }), asgari);
        QCOMPARE(odeme_secenekleri(std::function<Secenekler()>{}), asgari);   // no company: nothing to ask
        QCOMPARE(odeme_secenekleri([] { return Secenekler{}; }), asgari);
        // Only legacy codes: the fallback still applies after they are dropped.
        QCOMPARE(odeme_secenekleri([] { return Secenekler{{"Nakit", "nakit"}, {"Banka", "banka"}}; }), asgari);
        // Five options go in and three come out: "banka" and the empty code are dropped, while the
        // rest keep the source's order and labels, so "acik_hesap" reads "Veresiye" and not the
        // fallback's "Açık hesap".
        const QList<Cift> sunucu{{"kart", "Kart"}, {"pesin", "Peşin"}, {"acik_hesap", "Veresiye"}};
        QCOMPARE(odeme_secenekleri([] {
                     return Secenekler{{"Kart", "kart"}, {"Banka", "banka"}, {"Peşin", "pesin"}, {"Boş", ""}, {"Veresiye", "acik_hesap"}};
                 }),
                 sunucu);
    }

    void belge_metinleri()
    {
        QCOMPARE(belge_kimligi(QJsonObject{{"fis_no", "A-12"}}, true), QStringLiteral("A-12"));
        // With true the lot number comes before the receipt number; with false a lot number alone
        // is ignored and "-" is returned.
        QCOMPARE(belge_kimligi(QJsonObject{{"parti_no", "P7"}, {"fis_no", "A-12"}}, true), QStringLiteral("P7"));
        QCOMPARE(belge_kimligi(QJsonObject{{"parti_no", "P7"}}, false), QStringLiteral("-"));
        QCOMPARE(belge_kimligi(QJsonObject{}, false), QStringLiteral("-"));
        QCOMPARE(belge_ozeti(false, "S-3"), QStringLiteral("S-3 fiş numaralı satış"));
        QCOMPARE(ait_oldugu_belge(true, "P7"), QStringLiteral("P7 partili alışa ait masraf fişi"));
        QCOMPARE(baglanti_metni(false, "S-3"), QStringLiteral("Bu masraf S-3 fiş numaralı satışa bağlanacak."));
        ceviri::yukle(QStringLiteral("en"));
        // Translated first, then filled: a number holding braces is not read as a placeholder.
        QCOMPARE(belge_ozeti(true, "{d1}"), QStringLiteral("Purchase of lot {d1}"));
    }

    void ibareler()
    {
        const QStringList i = rapor_ibareleri();
        QCOMPARE(i.size(), 2);
        // Only the start of the first notice and the end of the second are pinned, so the wording
        // between may change without failing here.
        QVERIFY(i[0].startsWith(QStringLiteral("Bu belgenin mali değeri yoktur")));
        QVERIFY(i[1].endsWith(QStringLiteral("beyan yerine geçmez.")));
        QVERIFY(fis_ibaresi().startsWith(QStringLiteral("Mali değeri yoktur")));
        QVERIFY(!marka().isEmpty());
        QCOMPARE(marka(), MARKA);
    }
};

TARVELO_TEST_MAIN(ListeEtiketiTesti)
#include "tst_liste_etiketi.moc"
