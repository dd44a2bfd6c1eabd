// The printable documents of purchases, sales and expense vouchers, built from records
// written here as the server sends them, against the stand-in server for what a document
// asks of it (the counterparty, the company's periods, the payment labels, the linked
// invoice): every field of the model is checked, and the PDFs are read back as text.

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "belge.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "gercek_dil.h"
#include "ibare.h"
#include "pdf_okuma.h"
#include "sunucu_sureci.h"
#include "test_destek.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QtTest>

namespace {

using Ciftler = QList<BilgiCifti>;

// Runs a program to its end and returns what it wrote to standard output, read as UTF-8. An empty
// string stands for a program that could not start, one that took longer than a minute and one
// that printed nothing, so callers judge by the text or by the file produced.
QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The final "-" sends pdftotext's result to standard output instead of a file. simplified() turns
// the padding and line breaks of the layout into single spaces, so a sentence wrapped in the PDF
// still matches; a phrase searched for must have single spaces too.
QString pdf_metni(const QString& yol)
{
    return calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")}).simplified();
}

// The first page as a PNG beside the PDF.
bool pdf_resmi(const QString& pdf, const QString& png)
{
    // pdftoppm adds ".png" to the name it is given, and -singlefile keeps it from adding a page
    // number, so the four characters of the extension are cut off here. The path passed in must
    // end in ".png".
    const QString kok = png.chopped(4);
    calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                                          QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, kok});
    return QFile::exists(png);
}

// One row of a tax breakdown: rate, taxable base and tax, all as decimal strings.
QJsonObject kirilim(const char* oran, const char* matrah, const char* vergi)
{
    return QJsonObject{{"oran", oran}, {"matrah", matrah}, {"vergi", vergi}};
}

} // namespace

// Tests of the functions that turn a record into a printable document. Each test takes a record
// from the makers below, changes some fields, passes it with the API client to belge:: and
// compares the resulting RaporCiktisi, or writes it to a PDF and reads that back. One server
// process and one client, set up in initTestCase(), serve all tests; cleanup() undoes the faults
// and the company a test has set, but not the language.
class BelgeTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    // Ids of the demo data that the records below refer to: tenant, company, period, partners,
    // stock items and warehouse.
    sunucu_testi::Demo d_;
    // Ids of the records seeded in initTestCase(), keyed by the "ref" name each was given there.
    QJsonObject ref_;
    // Declared after the server process, so it is destroyed first, while that process still
    // exists.
    std::unique_ptr<ApiClient> api_;

    // A name that was not seeded gives an empty string, not an error.
    QString ref(const char* ad) const { return ref_.value(QLatin1String(ad)).toString(); }

    // The working company as the client holds it.
    QJsonObject sirket(const QString& id, const char* ana = "TRY") const
    {
        // District, e-mail and trade register number are left empty on purpose: the letterhead
        // check expects them to leave no gap or stray separator. "Hal Cad. 5", "" and "Antalya"
        // must come out as "Hal Cad. 5 · Antalya".
        return QJsonObject{{"id", id}, {"tenant_id", d_.tenant}, {"unvan", "Demo Meyve Sebze Ltd."}, {"adres", "Hal Cad. 5"}, {"ilce", ""},
                           {"il", "Antalya"},   {"ulke", "Türkiye"},                {"telefon", "0242 111 22 33"},
                           {"email", ""},       {"vergi_no", "1234567890"},         {"vergi_dairesi", "Muratpaşa"},
                           {"ticaret_sicil_no", ""}, {"iban", "TR00 0001"},         {"ana_para_birimi", ana}};
    }

    // A purchase of the inactive supplier: tomatoes at 1 %, transport at 20 %, a discount of 10.
    QJsonObject alis_kaydi() const
    {
        // The discount of 10 is spread over the rates in proportion to the lines: 1000 of the
        // gross 1100 bears 9.09 and 100 bears 0.91, which leaves the bases 990.91 and 99.09,
        // together 1090.00. Numbers come as integers, as strings with differing decimals and as
        // nulls, so the formatting meets each kind. The period is 2025 while the date is in 2026,
        // so a label taken from the date would show.
        return QJsonObject{
            {"id", "x"}, {"fis_no", "A-77"}, {"seri_no", 7}, {"tarih", "2026-03-14"}, {"vade_tarihi", "2026-04-13"},
            {"aciklama", "Sabah girişi"}, {"business_partner_id", ref("pasif")}, {"company_id", d_.sirket},
            {"period_id", ref("eski_donem")}, {"parti_no", "PRT-2026-14"}, {"satis_tipi", "komisyon"}, {"arac_plaka", "07 ABC 12"},
            {"para_birimi", "TRY"}, {"kur_degeri", QJsonValue()}, {"ana_para_tutari", QJsonValue()},
            {"brut_tutar", "1100.00"}, {"indirim_tutari", "10.00"}, {"matrah", "1090.00"}, {"vergi_tutari", "29.82"}, {"net_tutar", "1119.82"},
            {"vergi_kirilimi", QJsonArray{kirilim("1.00", "990.91", "9.91"), kirilim("20.00", "99.09", "19.82")}},
            {"nakliye_tutari", "0"}, {"gumruk_tutari", "0"}, {"komisyon_tutari", "0"}, {"giris_bedeli", "0"}, {"ek_masraflar", QJsonArray()},
            {"kalemler", QJsonArray{QJsonObject{{"stok_adi", "Domates"}, {"palet_sayisi", 2}, {"adet", 100}, {"brut_kilo", "1010.500"},
                                                {"fire_kg", "10.5"}, {"net_kilo", "1000"}, {"fiyat", "1.0004"}, {"indirim_tutari", QJsonValue()},
                                                {"vergi_orani", "1.00"}, {"vergi_tutari", "9.91"}, {"tutar", "1000.00"}},
                                    QJsonObject{{"stok_adi", "Nakliye"}, {"palet_sayisi", QJsonValue()}, {"adet", 1}, {"brut_kilo", QJsonValue()},
                                                {"fire_kg", QJsonValue()}, {"net_kilo", QJsonValue()}, {"fiyat", "100"}, {"indirim_tutari", "0"},
                                                {"vergi_orani", "20"}, {"vergi_tutari", "19.82"}, {"tutar", "100"}}}}};
    }

    QJsonObject satis_kaydi() const
    {
        // Net 20 kg at 5 makes 100, less the discount of 10 leaves 90, and the two payments of 45
        // add up to that. The line has a rate of 8.5 but no tax, its batch number is null with the
        // lost one beside it, and the date carries a time of day.
        return QJsonObject{
            {"fis_no", "DM2026-9"}, {"seri_no", 9}, {"tarih", "2026-03-15T10:20:00"}, {"vade_tarihi", QJsonValue()}, {"aciklama", QJsonValue()},
            {"business_partner_id", d_.cariler.value(1)}, {"company_id", d_.sirket}, {"period_id", d_.donem},
            {"odeme_tipi", "karma"}, {"odemeler", QJsonArray{QJsonObject{{"odeme_tipi", "pesin"}, {"tutar", "45.00"}},
                                                            QJsonObject{{"odeme_tipi", "acik_hesap"}, {"tutar", "45"}}}},
            {"para_birimi", "TRY"}, {"brut_tutar", "100.00"}, {"indirim_tutari", "10.00"}, {"matrah", "90.00"}, {"vergi_tutari", "0.00"},
            {"net_tutar", "90.00"}, {"vergi_kirilimi", QJsonArray{kirilim("0", "90.00", "0.00")}},
            {"kalemler", QJsonArray{QJsonObject{{"stok_adi", "Domates"}, {"parti_no", QJsonValue()}, {"oksuz_parti_no", "P-1"},
                                                {"koli_sayisi", QJsonValue()}, {"brut_kilo", "20.5"}, {"fire_kg", "0.5"}, {"net_kilo", "20"},
                                                {"fiyat", "5"}, {"indirim_tutari", QJsonValue()}, {"vergi_orani", "8.5"},
                                                {"vergi_tutari", "0"}, {"tutar", "100"}}}}};
    }

    QJsonObject masraf_kaydi() const
    {
        // The voucher has no number of its own, so its serial number 3 is what the document shows.
        // It is linked to the seeded purchase A1. The tax is 8.5 % of 18.52, that is 1.5742,
        // rounded to 1.57, and 18.52 + 1.57 = 20.09.
        return QJsonObject{{"fis_no", QJsonValue()}, {"seri_no", 3}, {"tarih", "2026-03-16"}, {"aciklama", "Hamaliye"},
                           {"business_partner_id", d_.cariler.value(0)}, {"company_id", d_.sirket},
                           {"purchase_invoice_id", ref("A1")}, {"sales_invoice_id", QJsonValue()}, {"odeme_sekli", "kasa"},
                           {"para_birimi", "TRY"}, {"brut_tutar", "18.52"}, {"indirim_tutari", "0"}, {"matrah", "18.52"},
                           {"vergi_tutari", "1.57"}, {"net_tutar", "20.09"}, {"vergi_kirilimi", QJsonArray{kirilim("8.5", "18.52", "1.57")}}};
    }

    static QJsonArray masraf_kalemleri()
    {
        // The voucher's lines are passed to masraf_belgesi() as an argument of their own, unlike
        // those of purchases and sales, which sit in the record under "kalemler".
        return QJsonArray{QJsonObject{{"ad", "Hamaliye"}, {"adet", "1.5"}, {"birim_fiyat", "12.3456"}, {"vergi_orani", "8.50"},
                                      {"vergi_tutari", "1.57"}, {"tutar", "18.52"}}};
    }

    static QString cikti(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

private slots:
    void initTestCase()
    {
        // Loaded before any document is built, because the expected texts in most tests are
        // Turkish.
        ceviri::yukle(QStringLiteral("tr"));
        s_ = std::make_unique<test_destek::SunucuSureci>();
        // A failed check in initTestCase() makes Qt Test skip the test functions, so the server's
        // own output is printed here as the reason.
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        // Adds what the tests need beyond the demo data: a payment label, an inactive supplier
        // without a phone but with a GSM number, two inactive periods, one of them running across
        // two years, and a purchase for the voucher to link to. The answer maps each "ref" to the
        // id the server gave.
        ref_ = s_->tohum(QJsonObject{
            {"liste_ogeleri", QJsonArray{QJsonObject{{"liste_kodu", "odeme_tipi"}, {"etiket", "Havale"}}}},
            {"cariler", QJsonArray{QJsonObject{{"ref", "pasif"}, {"company_id", d_.sirket}, {"unvan", "Eski Tedarik A.Ş."},
                                               {"kart_tipi", "tedarikci"}, {"yetkili", "Ali Veli"}, {"adres", "Sanayi 3"}, {"il", ""},
                                               {"ulke", "Türkiye"}, {"telefon", ""}, {"gsm", "0555 000 11 22"}, {"email", "ali@ornek.tr"},
                                               {"vergi_no", "999"}, {"vergi_dairesi", ""}, {"aktif", false}}}},
            {"donemler", QJsonArray{QJsonObject{{"ref", "eski_donem"}, {"company_id", d_.sirket}, {"ad", "2025"},
                                                {"baslangic_tarihi", "2025-01-01"}, {"bitis_tarihi", "2025-12-31"}, {"aktif", false}},
                                    QJsonObject{{"ref", "adsiz"}, {"company_id", d_.sirket}, {"ad", "2024-2025"},
                                                {"baslangic_tarihi", "2024-07-01"}, {"bitis_tarihi", "2025-06-30"}, {"aktif", false}}}},
            {"alislar", QJsonArray{QJsonObject{{"ref", "A1"}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket},
                                               {"business_partner_id", d_.cariler.value(0)}, {"period_id", d_.donem}, {"fis_no", QJsonValue()},
                                               {"parti_no", "PRT-2026-14"}, {"tarih", QDate::currentDate().toString(Qt::ISODate)},
                                               {"vade_tarihi", QJsonValue()}, {"satis_tipi", "sermaye"}, {"para_birimi", "TRY"},
                                               {"kur_degeri", QJsonValue()}, {"nakliye_tutari", "0"}, {"gumruk_tutari", "0"},
                                               {"komisyon_tutari", "0"}, {"giris_bedeli", "0"}, {"indirim_tutari", "0"},
                                               {"kalemler", QJsonArray{QJsonObject{{"stock_item_id", d_.stoklar.value(0)}, {"depot_id", d_.depo},
                                                                                   {"brut_kilo", "10"}, {"net_kilo", "10"}, {"fiyat", "1"},
                                                                                   {"tutar", "10"}, {"vergi_orani", "0"}}}}}}}});
        // Checked here with the server's last error, because ref() would otherwise hand out empty
        // ids and the tests would fail far from the cause.
        QVERIFY2(ref_.contains(QStringLiteral("A1")), qPrintable(s_->son_hata()));
        api_ = std::make_unique<ApiClient>(s_->adres());
        api_->giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        // The letterhead is made from this object, so a test changes the company by replacing it
        // on the client; nothing is altered on the server.
        api_->aktif_sirket = std::optional<QJsonObject>(sirket(d_.sirket));
        api_->aktif_donem_id = d_.donem;
        // The working period's label: a document of another period must not print it.
        api_->aktif_donem_adi = QStringLiteral("Çalışma dönemi");
    }

    // Qt Test calls this after each test function and each data row, also when a check in it has
    // failed.
    void cleanup()
    {
        // An injected fault stays in force until it is cleared; left in place it would make the
        // next test's request for periods or payment labels fail as well.
        s_->arizalari_temizle();
        api_->aktif_sirket = std::optional<QJsonObject>(sirket(d_.sirket));
    }

    void alis_belgesi_iki_oranli()
    {
        // The record holds just the ids of its partner and period, so the supplier's name and the
        // period's label in the checks below can come from nowhere but the server.
        const RaporCiktisi b = belge::alis_belgesi(*api_, alis_kaydi());
        QCOMPARE(b.baslik, QStringLiteral("Alış Belgesi"));
        QCOMPARE(b.alt_baslik, QStringLiteral("Eski Tedarik A.Ş."));
        QCOMPARE(b.belge_tarihi, QStringLiteral("Belge tarihi: 14.03.2026"));
        QCOMPARE(b.kolonlar, (QStringList{"Ürün", "Parti no", "Palet", "Adet", "Brüt kg", "Fire/Dara (kg)", "Net kg", "Fiyat", "İndirim",
                                          "Vergi %", "Vergi", "Tutar"}));
        QCOMPARE(b.satirlar.size(), 2);
        // Amounts get a dot for thousands and a comma for decimals, and lose trailing zeros:
        // "1010.500" becomes "1.010,5". The price 1.0004 is rounded to two places and prints as
        // "1". A null discount gives an empty cell.
        QCOMPARE(b.satirlar.at(0), (QStringList{"Domates", "PRT-2026-14", "2", "100", "1.010,5", "10,5", "1.000", "1", "", "1", "9,91", "1.000"}));
        // Transport is not goods, yet it shows the same batch number, since the lines of this
        // record have none and the invoice's is used. Here the discount is "0" and not null, so
        // the cell says "0".
        QCOMPARE(b.satirlar.at(1), (QStringList{"Nakliye", "PRT-2026-14", "", "1", "", "", "", "100", "0", "20", "19,82", "100"}));
        // The order of the rows is part of the check. "2025" is the label of the record's own
        // inactive period, not of the client's working period.
        QCOMPARE(b.ust_bilgiler, (Ciftler{{"Belge no", "A-77"}, {"Tarih", "14.03.2026"}, {"Parti no", "PRT-2026-14"}, {"Satış tipi", "Komisyon"},
                                          {"Vade", "13.04.2026"}, {"Araç plaka", "07 ABC 12"}, {"Dönem", "2025"}, {"Açıklama", "Sabah girişi"}}));
        // With more than one rate the base and tax rows carry the rate in their label, one pair
        // for each rate. The discount is stored as a positive amount and printed with a minus
        // sign; the currency follows the grand total alone.
        QCOMPARE(b.ozet, (Ciftler{{"Ara toplam", "1.100"}, {"İndirim", "- 10"}, {"Matrah %1", "990,91"}, {"Vergi %1", "9,91"},
                                  {"Matrah %20", "99,09"}, {"Vergi %20", "19,82"}, {"Genel toplam", "1.119,82 TRY"}}));
        // This note needs both a discount and a tax; the data rows of the next test show it gone
        // when either is zero.
        QCOMPARE(b.notlar, (QStringList{"İndirim matrahtan düşülmüş, vergi indirimli tutar üzerinden hesaplanmıştır."}));
        QCOMPARE(b.sol_blok, (QStringList{"Demo Meyve Sebze Ltd.", "Hal Cad. 5 · Antalya · Türkiye", "0242 111 22 33",
                                          "Vergi no: 1234567890 · Muratpaşa", "IBAN: TR00 0001"}));
        // The supplier is inactive and still fills the block; the phone falls back to the GSM.
        QCOMPARE(b.sag_blok, (QStringList{"Tedarikçi", "Eski Tedarik A.Ş.", "Yetkili: Ali Veli", "Sanayi 3 · Türkiye",
                                          "0555 000 11 22 · ali@ornek.tr", "Vergi no: 999"}));
        // The costs in the invoice header are all zero, so they bring no section of their own.
        QVERIFY(b.bolumler.isEmpty());
        QVERIFY(!b.toplam);
        QVERIFY(b.vurgulu_satirlar.isEmpty());
    }

    void vergi_satirlari_ve_ana_para_data()
    {
        // A row gives only the fields that differ from alis_kaydi(), the company's base currency,
        // and the summary and notes expected.
        QTest::addColumn<QJsonObject>("degisiklik");
        QTest::addColumn<QString>("ana_pb");
        QTest::addColumn<Ciftler>("ozet");
        QTest::addColumn<QStringList>("notlar");
        // A single rate needs no rate in the labels. 1 % of 1090 is 10.90, which prints as "10,9",
        // and the total is 1100.90.
        QTest::newRow("tek oran") << QJsonObject{{"vergi_kirilimi", QJsonArray{kirilim("1", "1090", "10.90")}}, {"vergi_tutari", "10.90"},
                                                 {"net_tutar", "1100.90"}}
                                  << "TRY"
                                  << Ciftler{{"Ara toplam", "1.100"}, {"İndirim", "- 10"}, {"Matrah", "1.090"}, {"Vergi", "10,9"}, {"Genel toplam", "1.100,9 TRY"}}
                                  << QStringList{"İndirim matrahtan düşülmüş, vergi indirimli tutar üzerinden hesaplanmıştır."};
        // Without a breakdown the single tax row comes from vergi_tutari. The stored base of zero
        // is not printed: the gross 1.100 stands in its place, and with no discount there is no
        // subtotal row.
        QTest::newRow("eski sunucu, kırılımsız, matrah sıfır")
            << QJsonObject{{"vergi_kirilimi", QJsonValue()}, {"indirim_tutari", "0"}, {"matrah", "0"}}
            << "TRY" << Ciftler{{"Matrah", "1.100"}, {"Vergi", "29,82"}, {"Genel toplam", "1.119,82 TRY"}} << QStringList{};
        // The two-rate breakdown of the base record is still present here, so it is the zero
        // vergi_tutari that selects the short form of gross, discount and net. The currency code
        // "try" must come out in capitals.
        QTest::newRow("vergisiz, indirimli") << QJsonObject{{"vergi_tutari", "0"}, {"net_tutar", "1090"}, {"para_birimi", "try"}} << "TRY"
                                             << Ciftler{{"Brüt", "1.100"}, {"İndirim", "- 10"}, {"Net", "1.090 TRY"}} << QStringList{};
        // Null tax and null discount count as zero. Without a currency the net amount stands bare,
        // with no space or code after it.
        QTest::newRow("vergisiz, para birimsiz") << QJsonObject{{"vergi_tutari", QJsonValue()}, {"indirim_tutari", QJsonValue()},
                                                                {"net_tutar", "1100"}, {"para_birimi", QJsonValue()}}
                                                 << "TRY" << Ciftler{{"Brüt", "1.100"}, {"Net", "1.100"}} << QStringList{};
        // The equivalent is the record's own ana_para_tutari, not a product of the printed
        // figures: 1.119,82 × 34,57 would give 38.712,18. The rate is rounded to two places in the
        // label only.
        QTest::newRow("USD, ana para EUR")
            << QJsonObject{{"para_birimi", "USD"}, {"kur_degeri", "34.5678"}, {"ana_para_tutari", "38710.26"}, {"vergi_tutari", "0"},
                           {"indirim_tutari", "0"}, {"net_tutar", "1119.82"}}
            << "EUR" << Ciftler{{"Brüt", "1.100"}, {"Net", "1.119,82 USD"}, {"Ana para birimi karşılığı  (× 34,57)", "38.710,26 EUR"}}
            << QStringList{};
        // The base record's rate is null, so the label has no rate in brackets. The amount of 100
        // is again the stored one, although the net is 1.100.
        QTest::newRow("USD, kursuz") << QJsonObject{{"para_birimi", "USD"}, {"ana_para_tutari", "100"}, {"vergi_tutari", "0"},
                                                    {"indirim_tutari", "0"}, {"net_tutar", "1100"}}
                                     << "EUR" << Ciftler{{"Brüt", "1.100"}, {"Net", "1.100 USD"}, {"Ana para birimi karşılığı", "100 EUR"}}
                                     << QStringList{};
        // When the document's currency is the base currency the equivalent row is left out, even
        // though the record carries a rate and an amount for it.
        QTest::newRow("EUR, ana para EUR") << QJsonObject{{"para_birimi", "EUR"}, {"kur_degeri", "1"}, {"ana_para_tutari", "1100"},
                                                          {"vergi_tutari", "0"}, {"indirim_tutari", "0"}, {"net_tutar", "1100"}}
                                           << "EUR" << Ciftler{{"Brüt", "1.100"}, {"Net", "1.100 EUR"}} << QStringList{};
    }

    void vergi_satirlari_ve_ana_para()
    {
        QFETCH(QJsonObject, degisiklik);
        QFETCH(QString, ana_pb);
        QFETCH(Ciftler, ozet);
        QFETCH(QStringList, notlar);
        // The base currency is read from the client's company, so it must be set before the
        // document is built. cleanup() puts the TRY company back.
        api_->aktif_sirket = std::optional<QJsonObject>(sirket(d_.sirket, qPrintable(ana_pb)));
        QJsonObject k = alis_kaydi();
        // insert() replaces a field that is already there. A null in the data row therefore
        // reaches the document as a JSON null, not as a missing field.
        for (auto it = degisiklik.begin(); it != degisiklik.end(); ++it)
            k.insert(it.key(), it.value());
        const RaporCiktisi b = belge::alis_belgesi(*api_, k);
        QCOMPARE(b.ozet, ozet);
        QCOMPARE(b.notlar, notlar);
    }

    void satis_belgesi_odemeler_ve_vergisiz()
    {
        RaporCiktisi b = belge::satis_belgesi(*api_, satis_kaydi());
        QCOMPARE(b.baslik, QStringLiteral("Satış Belgesi"));
        // The sale names its customer by id only, so this text has been fetched from the server.
        QCOMPARE(b.alt_baslik, QStringLiteral("Akdeniz Meyve Pazarı"));
        QCOMPARE(b.sag_blok.value(0), QStringLiteral("Müşteri"));
        QCOMPARE(b.sag_blok.value(1), QStringLiteral("Akdeniz Meyve Pazarı"));
        // The stored value is "2026-03-15T10:20:00"; only the day is printed.
        QCOMPARE(b.belge_tarihi, QStringLiteral("Belge tarihi: 15.03.2026"));
        QCOMPARE(b.kolonlar.size(), 11);
        // An orphaned line prints the batch number it lost; a tax rate keeps its decimals.
        QCOMPARE(b.satirlar, (QList<QStringList>{{"Domates", "P-1", "", "20,5", "0,5", "20", "5", "", "8,5", "0", "100"}}));
        // The working period's own record: its label is that of the period, not the client's.
        QCOMPARE(b.ust_bilgiler, (Ciftler{{"Belge no", "DM2026-9"}, {"Tarih", "15.03.2026"}, {"Peşin", "45 TRY"}, {"Açık hesap", "45 TRY"},
                                          {"Dönem", QString::number(QDate::currentDate().year())}}));
        // The breakdown has a row at rate 0, but with no tax in total the summary keeps the short
        // form, and the discount brings no note.
        QCOMPARE(b.ozet, (Ciftler{{"Brüt", "100"}, {"İndirim", "- 10"}, {"Net", "90 TRY"}}));
        QVERIFY(b.notlar.isEmpty());
        QVERIFY(b.bolumler.isEmpty());

        // No split: the invoice's own payment type, "karma" as it stands.
        QJsonObject k = satis_kaydi();
        k.insert("odemeler", QJsonArray());
        k.insert("para_birimi", QJsonValue());
        b = belge::satis_belgesi(*api_, k);
        // The payment rows start at index 2, after number and date. mid() gives an empty list if
        // the row is absent, which fails the comparison instead of stopping the program as an
        // index out of range could.
        QCOMPARE(b.ust_bilgiler.mid(2, 1), (Ciftler{{"Ödeme tipi", "karma"}}));
        // Payment labels that cannot be had: the built-in names.
        s_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/listeler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}});
        // Built afresh, because the currency was removed from k above and the expected "90 TRY"
        // needs it.
        k = satis_kaydi();
        k.insert("odemeler", QJsonArray{QJsonObject{{"odeme_tipi", "kredi_karti"}, {"tutar", "90"}}});
        b = belge::satis_belgesi(*api_, k);
        QCOMPARE(b.ust_bilgiler.at(2), (BilgiCifti{"Kredi kartı (eski)", "90 TRY"}));
    }

    void satis_odeme_etiketi_kullanicinin()
    {
        // A payment type of the business's own: its label as the user wrote it.
        QJsonObject k = satis_kaydi();
        // "Havale" is the label seeded in initTestCase(). A code that the list does not know is
        // printed as it is, and a payment of zero still gets its row.
        k.insert("odemeler", QJsonArray{QJsonObject{{"odeme_tipi", "havale"}, {"tutar", "90"}}, QJsonObject{{"odeme_tipi", "eski_kod"}, {"tutar", "0"}}});
        const RaporCiktisi b = belge::satis_belgesi(*api_, k);
        QCOMPARE(b.ust_bilgiler.mid(2, 2), (Ciftler{{"Havale", "90 TRY"}, {"eski_kod", "0 TRY"}}));
    }

    void tarihsiz_carisiz_partisiz()
    {
        QJsonObject k = alis_kaydi();
        k.insert("tarih", QJsonValue());
        // Not a date that can be parsed: the first ten characters are printed as they stand, so
        // "14/03/2026 ek" becomes "14/03/2026".
        k.insert("vade_tarihi", "14/03/2026 ek");
        k.insert("parti_no", "");
        // Has the form of an id but belongs to no partner, so the request for it fails.
        k.insert("business_partner_id", QStringLiteral("00000000-0000-4000-8000-000000000000"));
        k.insert("period_id", QStringLiteral("bilinmeyen"));
        // Without a document number the serial number 7 takes its place.
        k.insert("fis_no", QJsonValue());
        // Blanks alone count as empty, so the description row is left out.
        k.insert("aciklama", "  ");
        const RaporCiktisi b = belge::alis_belgesi(*api_, k);
        QCOMPARE(b.belge_tarihi, QStringLiteral("Belge tarihi: —"));
        // No date row, no batch number row; a period nobody can name is left out.
        QCOMPARE(b.ust_bilgiler, (Ciftler{{"Belge no", "7"}, {"Satış tipi", "Komisyon"}, {"Vade", "14/03/2026"}, {"Araç plaka", "07 ABC 12"}}));
        // The batch column stays in the table and its cells are empty; only the row in the header
        // information disappears.
        QCOMPARE(b.satirlar.at(0).at(1), QString());
        QCOMPARE(b.satirlar.at(1).at(1), QString());
        // The partner cannot be fetched: no right block, no subtitle; the document is still made.
        QVERIFY(b.sag_blok.isEmpty());
        QVERIFY(b.alt_baslik.isEmpty());
        QCOMPARE(b.satirlar.size(), 2);
    }

    void donem_metni_data()
    {
        // The period is given by its "ref" name because the ids are known only once the server has
        // seeded the records.
        QTest::addColumn<QString>("donem");
        QTest::addColumn<bool>("ariza");
        QTest::addColumn<QString>("beklenen");
        // Fixture names, resolved in the test.
        QTest::newRow("kaydın kendi dönemi") << "eski_donem" << false << "2025";
        // The period's name is printed whole; neither its start year nor its end year replaces it.
        QTest::newRow("adı yıl aralığı") << "adsiz" << false << "2024-2025";
        QTest::newRow("dönemsiz kayıt") << QString() << false << QString();
        // If the list of periods cannot be fetched the row is left out. Falling back to the
        // client's working period would put a wrong label on the document.
        QTest::newRow("dönemler alınamıyor") << "eski_donem" << true << QString();
    }

    void donem_metni()
    {
        QFETCH(QString, donem);
        QFETCH(bool, ariza);
        QFETCH(QString, beklenen);
        if (ariza)
            s_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/donemler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}});
        QJsonObject k = alis_kaydi();
        // An empty name stands for a record without a period and is passed on as an empty id.
        k.insert("period_id", donem.isEmpty() ? QString() : ref(qPrintable(donem)));
        const RaporCiktisi b = belge::alis_belgesi(*api_, k);
        // Stays empty when there is no "Dönem" row, so the rows that expect an empty string expect
        // that row to be missing or blank.
        QString bulunan;
        for (const BilgiCifti& c : b.ust_bilgiler)
            if (c.first == QStringLiteral("Dönem"))
                bulunan = c.second;
        QCOMPARE(bulunan, beklenen);
        // The client's working period is called "Çalışma dönemi", so this word in the result would
        // mean that the label came from the client and not from the record.
        QVERIFY(!bulunan.contains(QStringLiteral("Çalışma")));
    }

    void eski_masraf_bolumu()
    {
        QJsonObject k = alis_kaydi();
        // The section lists costs above zero only: transport 150, porterage 20 and an unnamed 0.5,
        // which gets the general name "Masraf". Customs and the extra cost "Boş" are zero and drop
        // out; the total is 170.5.
        k.insert("nakliye_tutari", "150.00");
        k.insert("gumruk_tutari", "0");
        k.insert("ek_masraflar", QJsonArray{QJsonObject{{"ad", "Hamaliye"}, {"tutar", "20"}}, QJsonObject{{"ad", "Boş"}, {"tutar", "0"}},
                                            QJsonObject{{"ad", ""}, {"tutar", "0.5"}}});
        RaporCiktisi b = belge::alis_belgesi(*api_, k);
        QCOMPARE(b.bolumler.size(), 1);
        // Refers into b, so b must not be assigned again while it is in use; the later documents
        // are built as separate objects.
        const RaporBolumu& bol = b.bolumler.at(0);
        QCOMPARE(bol.baslik, QStringLiteral("Fatura başlığındaki masraflar"));
        QCOMPARE(bol.kolonlar, (QStringList{"Masraf", "Tutar"}));
        QCOMPARE(bol.satirlar, (QList<QStringList>{{"Nakliye", "150"}, {"Hamaliye", "20"}, {"Masraf", "0,5"}}));
        QCOMPARE(bol.toplam, std::optional<QStringList>(QStringList{"Toplam", "170,5"}));
        k.insert("ek_masraflar", QJsonArray{QJsonObject{{"ad", "Hamaliye"}, {"tutar", "20"}}});
        // 150 + 20 = 170: the total follows the list without the unnamed cost.
        QCOMPARE(belge::alis_belgesi(*api_, k).bolumler.at(0).toplam->at(1), QStringLiteral("170"));
        // A new purchase: zeros, no section.
        QVERIFY(belge::alis_belgesi(*api_, alis_kaydi()).bolumler.isEmpty());
    }

    void masraf_belgesi_ve_bagli_belge_data()
    {
        QTest::addColumn<QJsonObject>("degisiklik");
        QTest::addColumn<QString>("bagli");
        // The base record is linked to A1, which has no document number; the row names it by its
        // batch.
        QTest::newRow("alışa bağlı") << QJsonObject() << "PRT-2026-14 partili alış";
        // With neither a purchase nor a sale linked, the voucher is marked as free-standing.
        QTest::newRow("serbest") << QJsonObject{{"purchase_invoice_id", QJsonValue()}} << "Serbest";
        // A link that cannot be fetched leaves the row out. "Serbest" would be untrue here,
        // because the record does have a link.
        QTest::newRow("bağlı alış alınamıyor") << QJsonObject{{"purchase_invoice_id", "00000000-0000-4000-8000-000000000001"}} << QString();
        // An empty purchase id counts as no link, so the sale's id is the one that is looked up.
        QTest::newRow("bağlı satış alınamıyor")
            << QJsonObject{{"purchase_invoice_id", ""}, {"sales_invoice_id", "00000000-0000-4000-8000-000000000002"}} << QString();
    }

    void masraf_belgesi_ve_bagli_belge()
    {
        QFETCH(QJsonObject, degisiklik);
        QFETCH(QString, bagli);
        QJsonObject k = masraf_kaydi();
        for (auto it = degisiklik.begin(); it != degisiklik.end(); ++it)
            k.insert(it.key(), it.value());
        const RaporCiktisi b = belge::masraf_belgesi(*api_, k, masraf_kalemleri());
        QCOMPARE(b.baslik, QStringLiteral("Masraf Belgesi"));
        QCOMPARE(b.kolonlar, (QStringList{"Masraf", "Adet", "Birim fiyat", "Vergi %", "Vergi", "Tutar"}));
        // 1,5 × 12,3456 = 18,52: the count keeps its fraction and the rate its decimals.
        QCOMPARE(b.satirlar, (QList<QStringList>{{"Hamaliye", "1,5", "12,35", "8,5", "1,57", "18,52"}}));
        QCOMPARE(b.sag_blok.value(0), QStringLiteral("Cari"));
        // Built up in the printed order, because the linked document, when known, stands between
        // the date and the payment method.
        Ciftler beklenen{{"Belge no", "3"}, {"Tarih", "16.03.2026"}};
        if (!bagli.isEmpty())
            beklenen.append(BilgiCifti{"Bağlı belge", bagli});
        beklenen.append(BilgiCifti{"Ödeme şekli", "Kasadan ödendi"});
        beklenen.append(BilgiCifti{"Açıklama", "Hamaliye"});
        QCOMPARE(b.ust_bilgiler, beklenen);
        // A tax without a discount: base, tax and total, with no subtotal row and no rate in the
        // labels.
        QCOMPARE(b.ozet, (Ciftler{{"Matrah", "18,52"}, {"Vergi", "1,57"}, {"Genel toplam", "20,09 TRY"}}));
    }

    void pdf_okunur()
    {
        const QList<std::pair<QString, RaporCiktisi>> belgeler{
            {QStringLiteral("belge_alis"), belge::alis_belgesi(*api_, alis_kaydi())},
            {QStringLiteral("belge_satis"), belge::satis_belgesi(*api_, satis_kaydi())},
            {QStringLiteral("belge_masraf"), belge::masraf_belgesi(*api_, masraf_kaydi(), masraf_kalemleri())}};
        // Two phrases that every one of these PDFs must contain.
        const QStringList ibareler = rapor_ibareleri();
        QCOMPARE(ibareler.size(), 2);
        for (const auto& [ad, b] : belgeler) {
            // None of these documents may call itself an invoice in its title, whatever the case
            // of the letters.
            QVERIFY2(!b.baslik.contains(QStringLiteral("fatura"), Qt::CaseInsensitive), qPrintable(b.baslik));
            const QString yol = cikti(ad + QStringLiteral(".pdf"));
            // Removes the PDF of an earlier run, so that the text read back can only come from
            // this one.
            QFile::remove(yol);
            QCOMPARE(b.pdf_yaz(yol), 1);
            const QString metin = pdf_metni(yol);
            QVERIFY2(metin.contains(b.baslik), qPrintable(metin));
            // The text from pdf_metni() has single spaces only, so the phrase is brought to the
            // same form before the search.
            for (const QString& ibare : ibareler)
                QVERIFY2(metin.contains(ibare.simplified()), qPrintable(ad + QStringLiteral(": ") + ibare));
            QVERIFY(metin.contains(QStringLiteral("Demo Meyve Sebze Ltd.")));
            QVERIFY(metin.contains(b.belge_tarihi));
            QVERIFY(pdf_resmi(yol, cikti(ad + QStringLiteral(".png"))));
        }
        // These two texts belong to one document each: the summary label with its rate, and the
        // linked purchase fetched from the server.
        QVERIFY(pdf_metni(cikti(QStringLiteral("belge_alis.pdf"))).contains(QStringLiteral("Vergi %20")));
        QVERIFY(pdf_metni(cikti(QStringLiteral("belge_masraf.pdf"))).contains(QStringLiteral("PRT-2026-14 partili alış")));
    }

    // Each document in languages of both directions and scripts, started as the program
    // starts in them (the shipped dictionary and Qt's own catalogues): A4, words down the
    // page, every record's value in its own order in the letterhead, the subject line, the
    // info rows and the summary, fonts that hold the language's letters, a sound file.
    void pdf_her_dilde_data()
    {
        QTest::addColumn<QString>("dil");
        // Arabic runs from right to left, Bulgarian uses Cyrillic, and Turkish adds its own
        // letters to the Latin ones.
        for (const char* dil : {"en", "ar", "bg", "tr"})
            QTest::newRow(dil) << QString::fromLatin1(dil);
    }
    void pdf_her_dilde()
    {
        QFETCH(QString, dil);
        QJsonObject s = sirket(d_.sirket);
        // A longer name with "Ş" and "ı" in it, which must be found unbroken on one line in each
        // language. cleanup() restores the usual company.
        s.insert("unvan", "Demo Sebze Meyve Ticaret Ltd. Şti.");
        s.insert("telefon", "0242 000 00 00");
        api_->aktif_sirket = std::optional<QJsonObject>(s);
        // Must come before the documents, since their titles and labels are translated while they
        // are built. It is a named object so that it lives to the end of the test, through the
        // writing of the PDFs.
        const test_destek::GercekDil d(dil);
        const QList<std::pair<QString, RaporCiktisi>> belgeler{
            {QStringLiteral("alis"), belge::alis_belgesi(*api_, alis_kaydi())},
            {QStringLiteral("satis"), belge::satis_belgesi(*api_, satis_kaydi())},
            {QStringLiteral("masraf"), belge::masraf_belgesi(*api_, masraf_kaydi(), masraf_kalemleri())}};
        for (const auto& [ad, b] : belgeler) {
            const QString yol = cikti(QStringLiteral("belge_%1_%2.pdf").arg(ad, dil));
            QFile::remove(yol);
            QCOMPARE(b.pdf_yaz(yol), 1);
            // A4 in points, 210 × 297 mm at 72 points to the inch.
            QCOMPARE(pdf_okuma::yuvarlak_boy(pdf_okuma::sayfa_boyu(yol)), QStringLiteral("595 x 842"));
            const QList<pdf_okuma::Kelime> k = pdf_okuma::kelimeler(yol);
            // Text collapsed onto a few lines would fail here, with the number of lines found,
            // before the search for single values starts.
            QVERIFY2(pdf_okuma::satir_sayisi(k) >= 15, qPrintable(ad + QStringLiteral(": ") + QString::number(pdf_okuma::satir_sayisi(k))));
            const QStringList satirlar = pdf_okuma::satirlar(k);
            QStringList beklenen{QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."), QStringLiteral("0242 000 00 00"),
                                 ceviri::yonsuz(b.alt_baslik)};
            // Only the value of each pair is looked for; the labels are translated words.
            for (const BilgiCifti& c : b.ust_bilgiler)
                beklenen << ceviri::yonsuz(c.second);
            for (const BilgiCifti& c : b.ozet)
                beklenen << ceviri::yonsuz(c.second);
            for (const QString& parca : beklenen) {
                // Left-to-right values (names, numbers, amounts, dates); a translated word
                // reads the other way along the line.
                if (parca.trimmed().isEmpty() || parca.isRightToLeft())
                    continue;
                // As the words are read back: "№" as "No".
                const QString aranan = parca.normalized(QString::NormalizationForm_KC);
                // The value must lie within one line, with its words side by side in their own
                // order. A value with its parts swapped by right-to-left layout is not found.
                QVERIFY2(std::any_of(satirlar.begin(), satirlar.end(), [&](const QString& l) { return l.contains(aranan); }),
                         qPrintable(ad + QStringLiteral(": ") + parca + QStringLiteral(" in:\n") + satirlar.join(QLatin1Char('\n'))));
            }
            // Title and date line contain translated words, so they are checked word by word and
            // not as one run of text.
            for (const QString& yazi : {b.baslik, b.belge_tarihi}) {
                const QStringList eksik = pdf_okuma::eksik_kelimeler(yol, yazi);
                QVERIFY2(eksik.isEmpty(), qPrintable(ad + QStringLiteral(": ") + eksik.join(QLatin1Char(' '))));
            }
            // Lists the pieces of text whose letters the fonts lack; it has to be empty for the
            // language to be readable.
            const QStringList kutulu = pdf_okuma::harfleri_eksik_parcalar(yol);
            QVERIFY2(kutulu.isEmpty(), qPrintable(kutulu.join(QLatin1Char('\n'))));
            const QString sorun = pdf_okuma::qpdf_sorunu(yol);
            QVERIFY2(sorun.isEmpty(), qPrintable(sorun));
            QVERIFY(pdf_resmi(yol, cikti(QStringLiteral("belge_%1_%2.png").arg(ad, dil))));
        }
    }

    // Last: the language changes.
    void pdf_sagdan_sola()
    {
        // A small dictionary written by the test itself, so the exact Arabic words expected below
        // do not depend on the shipped one.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"}, {"Alış Belgesi", "مستند الشراء"}, {"Satış Belgesi", "مستند البيع"}, {"Masraf Belgesi", "مستند المصروف"},
            {"Ürün", "المنتج"}, {"Parti no", "رقم الدفعة"}, {"Parti", "الدفعة"}, {"Adet", "العدد"}, {"Tutar", "المبلغ"},
            {"Fiyat", "السعر"}, {"Belge tarihi", "تاريخ المستند"}, {"Tedarikçi", "المورد"}, {"Müşteri", "العميل"}, {"Cari", "الحساب"},
            {"Genel toplam", "الإجمالي"}, {"Net", "الصافي"}, {"Brüt", "الإجمالي القائم"}, {"Tarih", "التاريخ"}, {"Belge no", "رقم المستند"},
            {"Masraf", "المصروف"}, {"Dönem", "الفترة"}}));
        // The switch comes before the documents are built, because a document keeps the texts of
        // the language it was made in.
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        const QList<std::pair<QString, RaporCiktisi>> belgeler{
            {QStringLiteral("belge_alis_sagdan_sola"), belge::alis_belgesi(*api_, alis_kaydi())},
            {QStringLiteral("belge_satis_sagdan_sola"), belge::satis_belgesi(*api_, satis_kaydi())},
            {QStringLiteral("belge_masraf_sagdan_sola"), belge::masraf_belgesi(*api_, masraf_kaydi(), masraf_kalemleri())}};
        QCOMPARE(belgeler.at(0).second.baslik, QStringLiteral("مستند الشراء"));
        QCOMPARE(belgeler.at(0).second.sag_blok.value(0), QStringLiteral("المورد"));
        // The label is translated, while the date keeps its day, month and year order.
        QCOMPARE(belgeler.at(1).second.belge_tarihi, QStringLiteral("تاريخ المستند: 15.03.2026"));
        for (const auto& [ad, b] : belgeler) {
            const QString yol = cikti(ad + QStringLiteral(".pdf"));
            QFile::remove(yol);
            QCOMPARE(b.pdf_yaz(yol), 1);
            // Right to left a Latin name keeps its full stop at its end.
            const QStringList satirlar = pdf_okuma::satirlar(pdf_okuma::kelimeler(yol));
            QVERIFY2(std::any_of(satirlar.begin(), satirlar.end(), [](const QString& l) { return l.contains(QStringLiteral("Demo Meyve Sebze Ltd.")); }),
                     qPrintable(satirlar.join(QLatin1Char('\n'))));
            QVERIFY(pdf_resmi(yol, cikti(ad + QStringLiteral(".png"))));
        }
        // cleanup() does not reset the language, so the test goes back to Turkish itself.
        test_destek::dile_gec(QStringLiteral("tr"));
    }
};

// Supplies the program's main function for this class. The class with Q_OBJECT is defined in a
// .cpp file, so the code moc generates for it is included below, after the definition it needs.
TARVELO_TEST_MAIN(BelgeTesti)
#include "tst_belge.moc"
