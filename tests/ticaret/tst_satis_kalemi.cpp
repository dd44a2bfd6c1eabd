// The rules of a sales line without widgets: how a batch is named and searched in a line's
// batch box, the display text of stored values in the cells (which the cells read back as
// typed text), and the line maths with half-to-even rounding.

#include "bicim.h"
#include "ceviri.h"
#include "sayfalar/ticaret/satis_kalemi.h"
#include "test_destek.h"

#include <QJsonDocument>
#include <QtTest>

using namespace satis_kalemi;

namespace {

// Text that does not parse gives an empty object, not an error, so a typing slip in a row's JSON
// shows up as wrong labels in the comparison.
QJsonObject json(const char* metin)
{
    return QJsonDocument::fromJson(QByteArray(metin)).object();
}

// An empty column means the value is absent, which hesapla treats differently from a zero. Other
// text goes through girdi_oku in typed form, so "2,5" is two and a half.
std::optional<Ondalik> d(const QString& metin)
{
    return metin.isEmpty() ? std::nullopt : girdi_oku(metin);
}

} // namespace

// Qt Test runs a slot such as hesap once per row of the slot with the same name plus _data, and
// QFETCH reads the columns of that row by name. A renamed column must change in both places.
class SatisKalemiTesti : public QObject
{
    Q_OBJECT

private slots:
    // The expected labels are compared letter for letter in Turkish, so the language has to be set
    // before the first row runs.
    void initTestCase() { ceviri::yukle(QStringLiteral("tr")); }

    void parti_etiketi_ve_arama_data()
    {
        QTest::addColumn<QString>("parti");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QString>("olcum");
        QTest::newRow("kilo, adet izlenmiyor") << R"({"lot_id":"l1","parti_no":"P-1","seri_no":3,"stok_adi":"Domates","olcum":"agirlik","kalan_kg":"1230.500","kalan_koli":null})"
            << "P-1 — Domates (kalan 1.230,5 kg)" << "P-1 Domates" << "agirlik";
        // A piece count of 0 is shown, while the null in the row above leaves the pieces out of
        // the label: null means not tracked, zero means none left.
        QTest::newRow("kilo ve adet, adet sıfır") << R"({"lot_id":"l2","parti_no":"P-2","stok_adi":"Portakal","olcum":"agirlik","kalan_kg":"40.000","kalan_koli":0})"
            << "P-2 — Portakal (kalan 40 kg / Adet: 0)" << "P-2 Portakal" << "agirlik";
        QTest::newRow("adet kanalı") << R"({"lot_id":"l3","parti_no":"P-3","stok_adi":"Marul","olcum":"adet","kalan_kg":null,"kalan_koli":1200})"
            << "P-3 — Marul (kalan 1.200 adet)" << "P-3 Marul" << "adet";
        // An empty batch number falls back to "#" and the serial number, in the label and in the
        // search text. The missing "olcum" is taken as weight.
        QTest::newRow("parti numarasız: seri numarası") << R"({"lot_id":"l4","parti_no":"","seri_no":17,"stok_adi":"Kavun","kalan_kg":"5"})"
            << "#17 — Kavun (kalan 5 kg)" << "#17 Kavun" << "agirlik";
        // With neither number the label says "#?", but the search text holds the stock name alone,
        // so typing "#" does not find the placeholder.
        QTest::newRow("ikisi de yok") << R"({"lot_id":"l5","stok_adi":"Elma","olcum":"adet"})"
            << "#? — Elma (kalan 0 adet)" << "Elma" << "adet";
        // "tukendi" replaces the remaining quantity in the label. The serial number "?" plays no
        // part because a batch number is there.
        QTest::newRow("tükenmiş") << R"({"lot_id":"l6","parti_no":"P-9","seri_no":"?","stok_adi":"S0004 — Marul","olcum":"adet","tukendi":true,"kalan_kg":"0"})"
            << "P-9 — S0004 — Marul (Stok tükendi)" << "P-9 S0004 — Marul" << "adet";
    }

    void parti_etiketi_ve_arama()
    {
        QFETCH(QString, parti);
        QFETCH(QString, etiket);
        QFETCH(QString, arama);
        QFETCH(QString, olcum);
        const QJsonObject p = json(parti.toUtf8().constData());
        QCOMPARE(parti_etiketi(p), etiket);
        const QJsonObject k = parti_arama_kaydi(p);
        QCOMPARE(k.value("id"), p.value("lot_id"));
        QCOMPARE(k.value("etiket").toString(), etiket);
        // The remaining quantity is shown, never searched.
        QCOMPARE(k.value("arama").toString(), arama);
        QCOMPARE(k.value("olcum").toString(), olcum);
    }

    void hucre_metni_geri_okunur_data()
    {
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("geri");
        QTest::newRow("kilo 21.700") << int(BRUT) << QJsonValue("21.700") << "21,7" << "21.7";
        // The dot in the shown text groups thousands: "20.000" must read back as 20000, not as 20.
        QTest::newRow("kilo binlik") << int(NET) << QJsonValue("20000.000") << "20.000" << "20000";
        QTest::newRow("kilo 3 ondalık") << int(FIRE) << QJsonValue("0.125") << "0,125" << "0.125";
        QTest::newRow("adet sayı") << int(ADET) << QJsonValue(100) << "100" << "100";
        // 2.12345 lies midway between 2.1234 and 2.1235 and goes to the even last digit, 4. The
        // fifth decimal is therefore gone when the cell is read back.
        QTest::newRow("fiyat 4 ondalık, yarıda çifte") << int(FIYAT) << QJsonValue("2.12345") << "2,1234" << "2.1234";
        QTest::newRow("fiyat binlik") << int(FIYAT) << QJsonValue("1500.5") << "1.500,5" << "1500.5";
        QTest::newRow("vergi 8.5 yuvarlanmaz") << int(VERGI) << QJsonValue("8.50") << "8,5" << "8.5";
        QTest::newRow("vergi 0.25") << int(VERGI) << QJsonValue("0.25") << "0,25" << "0.25";
        QTest::newRow("tutar") << int(TUTAR) << QJsonValue("1234.50") << "1.234,5" << "1234.5";
        QTest::newRow("indirim sayı") << int(INDIRIM) << QJsonValue(12.5) << "12,5" << "12.5";
        QTest::newRow("boş") << int(TUTAR) << QJsonValue() << "" << "";
    }

    void hucre_metni_geri_okunur()
    {
        QFETCH(int, sutun);
        QFETCH(QJsonValue, deger);
        QFETCH(QString, metin);
        QFETCH(QString, geri);
        QCOMPARE(hucre_metni(sutun, deger), metin);
        const auto okunan = girdi_oku(metin);
        QCOMPARE(okunan ? okunan->sade_metin() : QString(), geri);
    }

    void hesap_data()
    {
        QTest::addColumn<bool>("kilo");
        QTest::addColumn<QString>("adet");
        QTest::addColumn<QString>("brut");
        QTest::addColumn<QString>("fire");
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("tutar");
        // 0.125 is midway between 0.12 and 0.13 and goes to the even 2; rounding halves up would
        // give 0.13. The next row, 0.135, goes up to the even 4, which cutting off would miss.
        QTest::newRow("2,5 × 0,05 = 0,125 → 0,12") << true << "" << "2,5" << "" << "0,05" << "" << "2.500" << "0.12";
        QTest::newRow("2,7 × 0,05 = 0,135 → 0,14") << true << "" << "2,7" << "" << "0,05" << "" << "2.700" << "0.14";
        QTest::newRow("1,0005 → 1,000") << true << "" << "1,0005" << "" << "" << "" << "1.000" << "";
        QTest::newRow("1,0015 → 1,002") << true << "" << "1,0015" << "" << "" << "" << "1.002" << "";
        QTest::newRow("net sıfırın altında 0") << true << "" << "10" << "12" << "5" << "" << "0.000" << "0.00";
        QTest::newRow("indirim tutarı aşar") << true << "" << "10" << "" << "2" << "30" << "10" << "0.00";
        // (20.5 - 0.5) × 12.5 = 250, less the line discount of 2.5 gives 247.50.
        QTest::newRow("fire ve indirim") << true << "" << "20,5" << "0,5" << "12,5" << "2,5" << "20.0" << "247.50";
        QTest::newRow("brüt yoksa hiçbiri") << true << "3" << "" << "" << "2" << "" << "" << "";
        // By count the amount is 3 × 4 = 12. The gross weight of 20 is ignored and no net weight
        // results.
        QTest::newRow("adet kanalı") << false << "3" << "20" << "" << "4" << "" << "" << "12";
        QTest::newRow("adet kanalında fiyat yok") << false << "3" << "" << "" << "" << "" << "" << "";
        QTest::newRow("adet kanalında adet yok") << false << "" << "20" << "" << "4" << "" << "" << "";
        QTest::newRow("adet indirimi") << false << "7" << "" << "" << "1,5" << "0,25" << "" << "10.25";
    }

    void hesap()
    {
        QFETCH(bool, kilo);
        QFETCH(QString, adet);
        QFETCH(QString, brut);
        QFETCH(QString, fire);
        QFETCH(QString, fiyat);
        QFETCH(QString, indirim);
        QFETCH(QString, net);
        QFETCH(QString, tutar);
        const Hesap h = hesapla(kilo, d(adet), d(brut), d(fire), d(fiyat), d(indirim));
        // Both sides are compared as plain text, so "2.500" in the row equals a computed 2.5. An
        // empty column expects no value at all, which is not the same as "0.000".
        QCOMPARE(h.net ? h.net->sade_metin() : QString(), net.isEmpty() ? QString() : Ondalik::oku(net)->sade_metin());
        QCOMPARE(h.tutar ? h.tutar->sade_metin() : QString(), tutar.isEmpty() ? QString() : Ondalik::oku(tutar)->sade_metin());
        // Rounded to the gram and to the cent.
        if (h.net)
            QVERIFY(h.net->kesir_basamagi() <= 3);
        if (h.tutar)
            QVERIFY(h.tutar->kesir_basamagi() <= 2);
    }
};

// The moc include below has to stay, since the Q_OBJECT class is declared in this source file and
// not in a header.
TARVELO_TEST_MAIN(SatisKalemiTesti)
#include "tst_satis_kalemi.moc"
