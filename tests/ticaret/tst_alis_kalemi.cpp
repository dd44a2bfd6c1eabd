// The rules of a purchase line without widgets: what a stock card makes of a line (stock
// or not, weight or count channel), the display text of stored values in the cells, and the
// minimum sale prices over lines of mixed kinds.

#include "bicim.h"
#include "ceviri.h"
#include "sayfalar/ticaret/alis_kalemi.h"
#include "test_destek.h"

#include <QJsonDocument>
#include <QtTest>

using namespace alis_kalemi;

namespace {

// Text that doesn't parse, or whose top level isn't an object, gives an empty object and not an
// error, so a typo in a row's card shows up as a card without fields.
QJsonObject json(const char* metin)
{
    return QJsonDocument::fromJson(QByteArray(metin)).object();
}

// An empty column means the user typed nothing, which has to stay apart from a typed zero. Other
// text is read as form input, with a dot for thousands and a comma for decimals: "1.250" is 1250
// and "50,5" is 50.5.
std::optional<Ondalik> d(const QString& metin)
{
    return metin.isEmpty() ? std::nullopt : girdi_oku(metin);
}

QString yaz(const std::optional<Ondalik>& v)
{
    return v ? sayi_yaz(*v, -1) : QStringLiteral("-");
}

} // namespace

class AlisKalemiTesti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ceviri::yukle(QStringLiteral("tr")); }

    // Two answers are expected per card: does the line enter stock, and is it weighed. A missing
    // type counts as a product and a missing measure as weighed; a type other than "urun" turns
    // both answers off.
    void satir_turu_data()
    {
        QTest::addColumn<QString>("kart");   // a stock card as the server lists it; empty: no card chosen
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<bool>("stoklu");
        QTest::addColumn<bool>("kilolu");
        QTest::newRow("kartsız satır: tartılan stok satırı") << "" << "" << true << true;
        QTest::newRow("tartılan ürün") << R"({"id":"k1","kod":"K1","ad":"Domates","stok_tipi":"urun","olcum":"agirlik"})" << "K1 — Domates" << true << true;
        QTest::newRow("sayılan ürün") << R"({"id":"k2","kod":"K2","ad":"Marul","stok_tipi":"urun","olcum":"adet"})" << "K2 — Marul" << true << false;
        QTest::newRow("tipsiz kart üründür, ölçüsüz kart tartılır") << R"({"id":"k3","kod":"K3","ad":"Kavun"})" << "K3 — Kavun" << true << true;
        // The type here is a single space, not an empty string: blank text has to count as missing
        // too.
        QTest::newRow("boş tip ve ölçü") << R"({"id":"k4","kod":"K4","ad":"Elma","stok_tipi":" ","olcum":""})" << "K4 — Elma" << true << true;
        // The card says "agirlik" yet the line isn't weighed, so the type is decisive before the
        // measure is looked at.
        QTest::newRow("hizmet ölçüsü ne olursa sayılır") << R"({"id":"k5","kod":"K5","ad":"Nakliye","stok_tipi":"hizmet","olcum":"agirlik"})" << "K5 — Nakliye"
            << false << false;
        QTest::newRow("sarf malzeme") << R"({"id":"k6","kod":"K6","ad":"Kasa","stok_tipi":"sarf_malzeme","olcum":"adet"})" << "K6 — Kasa" << false << false;
        // A type outside the usual ones must not fall back to product; only a missing or blank
        // type does.
        QTest::newRow("kullanıcının tipi stoka girmez") << R"({"id":"k7","kod":"K7","ad":"Hamaliye","stok_tipi":"masraf"})" << "K7 — Hamaliye" << false << false;
    }

    void satir_turu()
    {
        QFETCH(QString, kart);
        QFETCH(QString, etiket);
        QFETCH(bool, stoklu);
        QFETCH(bool, kilolu);
        // Stays without a value for the row with no card, which is how the two questions below are
        // asked about a line where nothing was chosen.
        std::optional<QJsonObject> kayit;
        if (!kart.isEmpty()) {
            // The questions are put to the search record, not to the raw card, so the record must
            // carry over whatever they need from the type and the measure.
            kayit = stok_arama_kaydi(json(kart.toUtf8().constData()));
            QCOMPARE(kayit->value("etiket").toString(), etiket);
            QCOMPARE(kayit->value("id").toString(), json(kart.toUtf8().constData()).value("id").toString());
        }
        QCOMPARE(stok_satiri_mi(kayit), stoklu);
        QCOMPARE(kilo_kanali_mi(kayit), kilolu);
    }

    void hucre_metni_data()
    {
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("deger");   // a JSON value
        QTest::addColumn<QString>("metin");
        QTest::newRow("brüt binlik noktayla") << int(BRUT) << R"("21700.000")" << "21.700";
        QTest::newRow("net grama") << int(NET) << R"("1199.5")" << "1.199,5";
        // 1.08505 lies exactly between 1.0850 and 1.0851; the expected text is the even one, with
        // its last zero dropped.
        QTest::newRow("fiyat dört ondalık") << int(FIYAT) << R"("1.08505")" << "1,085";
        QTest::newRow("vergi yuvarlanmaz") << int(VERGI) << R"("8.5")" << "8,5";
        QTest::newRow("palet tam") << int(PALET) << "4" << "4";
        QTest::newRow("adet tam") << int(ADET) << "120" << "120";
        QTest::newRow("tutar kuruşa") << int(TUTAR) << R"("2399.00")" << "2.399";
        QTest::newRow("indirim") << int(INDIRIM) << R"("12.50")" << "12,5";
        QTest::newRow("yok") << int(FIRE) << "null" << "";
    }

    // The read-back check leaves out the price because its text is rounded: 1.08505 is shown as
    // 1,085 and can't give the stored value again.
    void hucre_metni()
    {
        QFETCH(int, sutun);
        QFETCH(QString, deger);
        QFETCH(QString, metin);
        // The value may be a bare string, number or null, so it is wrapped in an array to make a
        // document and taken out again.
        const QJsonValue v = QJsonDocument::fromJson("[" + deger.toUtf8() + "]").array().at(0);
        QCOMPARE(alis_kalemi::hucre_metni(sutun, v), metin);
        // What a cell shows reads back as the value (girdi_oku).
        if (!metin.isEmpty() && sutun != FIYAT && sutun != TUTAR)
            QCOMPARE(*girdi_oku(metin), *sayi_oku(v));
    }

    // A "-" in the last two columns means no result at all, which differs from a result of 0.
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
        QTest::newRow("adet × fiyat − indirim") << false << "3" << "" << "" << "12,5" << "2" << "-" << "35.5";
        // A counted line without a count is taken as one piece: 1 × 500 = 500.
        QTest::newRow("adetsiz: bir tane") << false << "" << "" << "" << "500" << "" << "-" << "500";
        QTest::newRow("fiyatsız adet satırı: tutar yok") << false << "4" << "" << "" << "" << "" << "-" << "-";
        // 1250 − 50.5 = 1199.5 net, and 1199.5 × 2 = 2399.
        QTest::newRow("kilo: brüt − fire, × fiyat") << true << "" << "1.250" << "50,5" << "2" << "" << "1199.5" << "2399";
        QTest::newRow("brütsüz kilo satırı: hiçbiri") << true << "" << "" << "3" << "2" << "" << "-" << "-";
        QTest::newRow("fiyatsız kilo satırı: yalnız net") << true << "" << "10" << "" << "" << "" << "10" << "-";
        // 10 − 12 would be −2; the net stops at 0, and the amount is then a real 0 and not
        // missing.
        QTest::newRow("fire brütten fazla: 0") << true << "" << "10" << "12" << "3" << "" << "0" << "0";
        // 2 × 5 − 30 would be −20; the amount stops at 0.
        QTest::newRow("indirim tutardan fazla: 0") << false << "2" << "" << "" << "5" << "30" << "-" << "0";
        QTest::newRow("kilo satırında adet hesaba girmez") << true << "7" << "10" << "" << "3" << "" << "10" << "30";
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
        // sade_metin writes a dot for decimals and no trailing zeros, so the expected columns
        // differ in form from the typed ones.
        QCOMPARE(h.net ? h.net->sade_metin() : QStringLiteral("-"), net);
        QCOMPARE(h.tutar ? h.tutar->sade_metin() : QStringLiteral("-"), tutar);
    }

    // The pool is divided by the sum of the quantities, and that share is added to each line's
    // price with its tax; the result is rounded to two decimals.
    void asgari_fiyatlar_data()
    {
        QTest::addColumn<QStringList>("satirlar");   // "miktar;fiyat;vergi" per line
        QTest::addColumn<QString>("havuz");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("havuzsuz: vergili fiyat") << QStringList{"100;10;20"} << "0" << QStringList{"12"};
        QTest::newRow("fiyatsız satır boş") << QStringList{"100;2;", "5;;"} << "0" << QStringList{"2", "-"};
        // 120 / (100 + 20) = 1 per unit, kilos and pieces alike, giving 2 + 1 and 5 + 1.
        QTest::newRow("kilo ve adet birlikte bölünür") << QStringList{"100;2;", "20;5;"} << "120" << QStringList{"3", "6"};
        // Only the 100 divides the pool, but the lines without a quantity still get the share of
        // 1: 4 + 1 = 5.
        QTest::newRow("boş ve sıfır miktar sayılmaz") << QStringList{"100;1;", ";4;", "0;4;"} << "100" << QStringList{"2", "5", "5"};
        // With no quantity to divide by, the share is 0 and the pool is left out: 4 × 1.10 = 4.4.
        QTest::newRow("miktar yoksa pay 0") << QStringList{";4;10"} << "50" << QStringList{"4.4"};
        // 1 × 1.08 + 1 / 3 = 1.4133…, rounded to 1.41.
        QTest::newRow("kuruşa, yarısı çifte") << QStringList{"3;1;8"} << "1" << QStringList{"1.41"};
        // A share rounded to the cent first (0) would leave 1,005 to round down to 1.
        QTest::newRow("pay yuvarlanmadan eklenir") << QStringList{"3;1,005;"} << "0,01" << QStringList{"1.01"};
    }

    void asgari_fiyatlar()
    {
        QFETCH(QStringList, satirlar);
        QFETCH(QString, havuz);
        QFETCH(QStringList, beklenen);
        QList<AsgariGirdi> girdiler;
        for (const QString& s : satirlar) {
            // Empty parts are kept by the split, so ";4;" still puts 4 in the price's place and
            // leaves quantity and tax without a value.
            const QStringList p = s.split(u';');
            girdiler << AsgariGirdi{d(p.value(0)), d(p.value(1)), d(p.value(2))};
        }
        QStringList sonuc;
        // The namespace is spelled out because the slot of the same name would hide the function.
        // The pool is dereferenced unchecked, so a row without one must write "0".
        for (const auto& v : alis_kalemi::asgari_fiyatlar(girdiler, *girdi_oku(havuz)))
            sonuc << (v ? v->sade_metin() : QStringLiteral("-"));
        QCOMPARE(sonuc, beklenen);
    }
};

TARVELO_TEST_MAIN(AlisKalemiTesti)
#include "tst_alis_kalemi.moc"
