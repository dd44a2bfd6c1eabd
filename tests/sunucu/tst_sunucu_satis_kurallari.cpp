// Sales of the stand-in server: totals by the same rule as the client's preview, the payment
// split and what it posts, repeat-safe creation by request id, and writes refused without a
// trace in the database.

#include "api_client.h"
#include "test_destek.h"
#include "ticaret_test_ortak.h"
#include "vergi.h"
#include "vergi_kurali.h"

#include <QUuid>
#include <atomic>
#include <functional>
#include <thread>

using namespace test_destek;
using namespace ticaret_testi;

// Drives a running server over HTTP and holds its sales rules to fixed figures, to the client's
// own calculation and to the database contents. The base TicaretDuzeni supplies the server handle
// s and the seeded history t, which the helpers and tests share; init sets that history up again
// before a test and cleanup checks the lot sums after it. Tests usually read counts, balances or a
// full dump, send a sale or another write, then compare the reply and the new state with what was
// read. Expected numbers such as DM2026-5 rest on the history holding four sales, so a change to
// the seeded history moves them.
class TstSunucuSatisKurallari : public QObject, public TicaretDuzeni
{
    Q_OBJECT


    HttpYaniti satis_gonder(const QJsonObject& g) { return s->post(QStringLiteral("/satis-faturalari"), g, t.d.jeton); }
    // Callers mostly compare the size before and after a write instead of expecting a fixed count,
    // so they don't depend on how many sales the history holds.
    QJsonArray satislar() { return s->get(sorgulu(QStringLiteral("/satis-faturalari"), t.d.sirket), t.d.jeton).dizi(); }
    QJsonArray kasa_hareketleri() { return s->get(sorgulu(QStringLiteral("/kasa/hareketler"), t.d.sirket), t.d.jeton).dizi(); }
    // Asking for the next number does not use it up: ayni_istek_tek_satis reads it first and
    // expects the sale created afterwards to get that same number. The date is fixed to
    // 2026-03-18, the one the sales in that test carry.
    QString sonraki_fis_no()
    {
        return s->get(yol(QStringLiteral("/satis-faturalari/sonraki-fis-no"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("tarih"), QStringLiteral("2026-03-18")}}),
                      t.d.jeton)
            .nesne()
            .value(QStringLiteral("fis_no"))
            .toString();
    }
    // One line of 1 kg of A1's tomatoes per amount, with its rate.
    QJsonArray satirlar(const QStringList& tutarlar, const QStringList& oranlar)
    {
        // The price stays at 1 whatever the amount, so a line may say 1 kg at 1 with an amount of
        // 100. The expected totals follow the amounts, not kilo times price.
        QJsonArray l;
        // A missing rate counts as 0, so callers can pass an empty rate list for untaxed lines;
        // the rate list may be shorter than the amounts but is matched to them by position.
        for (int i = 0; i < tutarlar.size(); ++i)
            l.append(satis_satiri(t.id("A1.lot1"), QStringLiteral("1"), QStringLiteral("1"), tutarlar.at(i), oranlar.value(i, QStringLiteral("0"))));
        return l;
    }

private slots:
    void initTestCase() { QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata())); }
    // Qt Test runs this before each test function and also before each data row, so rows don't see
    // one another's sales. Without it the second row of a table would start at a higher voucher
    // number and with less stock in the lots.
    void init()
    {
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
    }
    // Whatever a test wrote, the sums kept per lot still agree with the lines.
    void cleanup()
    {
        // Qt Test also calls cleanup after a test that failed, and a failed check here fails the
        // test that just ran. The text returned describes the difference, so an empty one means
        // the lots agree.
        const QString fark = lot_toplamlari_farki(*s);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    // The sales list's text itself, byte for byte, over the history and two more sales: one
    // in a foreign currency with a rate written with trailing zeros, a due date and a
    // description that needs escapes, and one of a purchase deleted under it (orphaned); with
    // and without the period.
    void satis_listesi_metni_data()
    {
        // Both rows expect exactly the same text, because the sales used here all fall in the
        // period of the fixture; the flag only decides whether period_id is sent.
        QTest::addColumn<bool>("donemli");
        QTest::newRow("dönem") << true;
        QTest::newRow("tüm dönemler") << false;
    }
    void satis_listesi_metni()
    {
        QFETCH(bool, donemli);
        // The net is 20 plus 1 % tax, 20.20, which the open account payment has to match. At a
        // rate of 35.5 the base amount in the list becomes 20.20 x 35.5 = 717.10, and the rate
        // sent as 35.5000 comes back as 35.5.
        QJsonObject yabanci = satis(t, t.kaya(), QStringLiteral("2026-03-16"),
                                    {satis_satiri(t.id("A1.lot1"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("1"))},
                                    {odeme(QStringLiteral("acik_hesap"), QStringLiteral("20.20"))});
        yabanci.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        yabanci.insert(QStringLiteral("kur_degeri"), QStringLiteral("35.5000"));
        yabanci.insert(QStringLiteral("vade_tarihi"), QStringLiteral("2026-04-16"));
        yabanci.insert(QStringLiteral("aciklama"), QStringLiteral("\"Özel\" teslim\n\\ arka kapı\t🍅"));
        // The order of creation fixes the numbers in the expected text: this sale gets DM2026-5,
        // the seeded one without a rate DM2026-6 and the orphaned one DM2026-7. Moving one of the
        // three steps changes those rows.
        const HttpYaniti y1 = satis_gonder(yabanci);
        QVERIFY2(y1.durum == 201, y1.govde.constData());
        // A foreign currency without a rate (no base amount; stored so by an older server, so a
        // fixture's), a control character in the text.
        QJsonObject kursuz = satis(t, t.akdeniz(), QStringLiteral("2026-03-15"),
                                   {satis_satiri(t.id("A1.lot1"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5"))},
                                   {odeme(QStringLiteral("acik_hesap"), QStringLiteral("5"))});
        // The ref is the key under which the reply to tohum gives back the id of the stored
        // record, read a few lines below; it is no part of the expected list row.
        kursuz.insert(QStringLiteral("ref"), QStringLiteral("kursuz"));
        kursuz.insert(QStringLiteral("para_birimi"), QStringLiteral("USD"));
        kursuz.insert(QStringLiteral("aciklama"), QStringLiteral("zil\x01"));
        const QString kursuz_id = s->tohum(QJsonObject{{QStringLiteral("satislar"), QJsonArray{kursuz}}}).value(QStringLiteral("kursuz")).toString();
        QVERIFY2(!kursuz_id.isEmpty(), qPrintable(s->son_hata()));
        // A purchase with one sale, then the purchase deleted: the sale is orphaned.
        const HttpYaniti a = s->post(QStringLiteral("/alis-faturalari"),
                                     alis(t, t.yilmaz(), QStringLiteral("P-9"), QStringLiteral("2026-03-17"), QStringLiteral("sermaye"),
                                          {alis_satiri(t.portakal(), t.d.depo, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("20"))}),
                                     t.d.jeton);
        QVERIFY2(a.durum == 201, a.govde.constData());
        // The lot comes into being with the purchase, so its id can only be taken from the reply.
        // The sale must be posted before the purchase is deleted, while the lot can still be sold
        // from.
        const QString lot = a.nesne().value(QStringLiteral("kalemler")).toArray().at(0).toObject().value(QStringLiteral("lot_id")).toString();
        const HttpYaniti y2 = satis_gonder(satis(t, t.ozdemir(), QStringLiteral("2026-03-17"), {satis_satiri(lot, QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("12"))},
                                                 {odeme(QStringLiteral("pesin"), QStringLiteral("12"))}));
        QVERIFY2(y2.durum == 201, y2.govde.constData());
        // The delete is expected to succeed although the purchase has been sold from. The sale
        // stays in the list and only its oksuz_satir_var turns true.
        const HttpYaniti sil = s->istek("DELETE", yol(QStringLiteral("/alis-faturalari/") + a.nesne().value(QStringLiteral("id")).toString(), {{QStringLiteral("kullanici_id"), t.d.yonetici}}), QJsonValue(QJsonValue::Undefined), t.d.jeton);
        QVERIFY2(sil.durum == 204, sil.govde.constData());

        QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), t.d.sirket}};
        if (donemli)
            q << qMakePair(QStringLiteral("period_id"), t.d.donem);
        const HttpYaniti y = s->get(yol(QStringLiteral("/satis-faturalari"), q), t.d.jeton);
        QCOMPARE(y.durum, 200);
        // Newest first (date, then number); %1 the sale, %2 its partner, %3 its creation stamp.
        static const QStringList SATIRLAR{
            "{\"aciklama\":null,\"ana_para_tutari\":\"0.00\",\"business_partner_id\":\"%2\",\"cari_unvan\":\"Özdemir Manav\",\"fis_no\":\"DM2026-4\",\"fiyat_bekliyor\":true,\"id\":\"%1\",\"kur_degeri\":null,\"net_tutar\":\"0.00\",\"odeme_tipi\":\"acik_hesap\",\"oksuz_satir_var\":false,\"olusturma_tarihi\":\"%3\",\"para_birimi\":\"TRY\",\"seri_no\":4,\"tarih\":\"2026-03-18\",\"vade_tarihi\":null}",
            "{\"aciklama\":null,\"ana_para_tutari\":\"1616.00\",\"business_partner_id\":\"%2\",\"cari_unvan\":\"Akdeniz Meyve Pazarı\",\"fis_no\":\"DM2026-3\",\"fiyat_bekliyor\":false,\"id\":\"%1\",\"kur_degeri\":null,\"net_tutar\":\"1616.00\",\"odeme_tipi\":\"pesin\",\"oksuz_satir_var\":false,\"olusturma_tarihi\":\"%3\",\"para_birimi\":\"TRY\",\"seri_no\":3,\"tarih\":\"2026-03-18\",\"vade_tarihi\":null}",
            "{\"aciklama\":null,\"ana_para_tutari\":\"12.00\",\"business_partner_id\":\"%2\",\"cari_unvan\":\"Özdemir Manav\",\"fis_no\":\"DM2026-7\",\"fiyat_bekliyor\":false,\"id\":\"%1\",\"kur_degeri\":null,\"net_tutar\":\"12.00\",\"odeme_tipi\":\"pesin\",\"oksuz_satir_var\":true,\"olusturma_tarihi\":\"%3\",\"para_birimi\":\"TRY\",\"seri_no\":7,\"tarih\":\"2026-03-17\",\"vade_tarihi\":null}",
            "{\"aciklama\":\"\\\"Özel\\\" teslim\\n\\\\ arka kapı\\t🍅\",\"ana_para_tutari\":\"717.10\",\"business_partner_id\":\"%2\",\"cari_unvan\":\"Kaya Gıda Ltd.\",\"fis_no\":\"DM2026-5\",\"fiyat_bekliyor\":false,\"id\":\"%1\",\"kur_degeri\":\"35.5\",\"net_tutar\":\"20.20\",\"odeme_tipi\":\"acik_hesap\",\"oksuz_satir_var\":false,\"olusturma_tarihi\":\"%3\",\"para_birimi\":\"EUR\",\"seri_no\":5,\"tarih\":\"2026-03-16\",\"vade_tarihi\":\"2026-04-16\"}",
            "{\"aciklama\":\"zil\\u0001\",\"ana_para_tutari\":null,\"business_partner_id\":\"%2\",\"cari_unvan\":\"Akdeniz Meyve Pazarı\",\"fis_no\":\"DM2026-6\",\"fiyat_bekliyor\":false,\"id\":\"%1\",\"kur_degeri\":null,\"net_tutar\":\"5.00\",\"odeme_tipi\":\"acik_hesap\",\"oksuz_satir_var\":false,\"olusturma_tarihi\":\"%3\",\"para_birimi\":\"USD\",\"seri_no\":6,\"tarih\":\"2026-03-15\",\"vade_tarihi\":null}",
            "{\"aciklama\":null,\"ana_para_tutari\":\"3300.00\",\"business_partner_id\":\"%2\",\"cari_unvan\":\"Özdemir Manav\",\"fis_no\":\"DM2026-2\",\"fiyat_bekliyor\":false,\"id\":\"%1\",\"kur_degeri\":null,\"net_tutar\":\"3300.00\",\"odeme_tipi\":\"kart\",\"oksuz_satir_var\":false,\"olusturma_tarihi\":\"%3\",\"para_birimi\":\"TRY\",\"seri_no\":2,\"tarih\":\"2026-03-12\",\"vade_tarihi\":null}",
            "{\"aciklama\":null,\"ana_para_tutari\":\"4545.00\",\"business_partner_id\":\"%2\",\"cari_unvan\":\"Akdeniz Meyve Pazarı\",\"fis_no\":\"DM2026-1\",\"fiyat_bekliyor\":false,\"id\":\"%1\",\"kur_degeri\":null,\"net_tutar\":\"4545.00\",\"odeme_tipi\":\"karma\",\"oksuz_satir_var\":false,\"olusturma_tarihi\":\"%3\",\"para_birimi\":\"TRY\",\"seri_no\":1,\"tarih\":\"2026-03-10\",\"vade_tarihi\":null}",
        };
        // Runs parallel to SATIRLAR: entry i supplies the id and partner for row i. The two lists
        // must keep the same length and order, so a new expected row needs its pair at the same
        // place here.
        const QList<QPair<QString, QString>> satislar_{{t.id("S4"), t.ozdemir()}, {t.id("S3"), t.akdeniz()}, {y2.nesne().value("id").toString(), t.ozdemir()},
                                                        {y1.nesne().value("id").toString(), t.kaya()},
                                                        {kursuz_id, t.akdeniz()}, {t.id("S2"), t.ozdemir()}, {t.id("S1"), t.akdeniz()}};
        QStringList beklenen;
        for (int i = 0; i < SATIRLAR.size(); ++i) {
            // The creation time can't be known beforehand, so it is read from the single sale's
            // own reply. This also makes the list and the single sale agree on the form of the
            // stamp.
            const QString damga = s->get(QStringLiteral("/satis-faturalari/") + satislar_.at(i).first, t.d.jeton).nesne().value("olusturma_tarihi").toString();
            // The three-argument form of arg replaces the place markers in one pass, so a percent
            // sign inside an inserted value would not be taken for another marker.
            beklenen << SATIRLAR.at(i).arg(satislar_.at(i).first, satislar_.at(i).second, damga);
        }
        // Comparing the whole text, not parsed objects, also catches a changed key order, a number
        // written as a number instead of a string, or an extra space.
        QCOMPARE(QString::fromUtf8(y.govde), QLatin1Char('[') + beklenen.join(QLatin1Char(',')) + QLatin1Char(']'));
        // And the text is what Qt's own writer makes of those values (key order, escapes).
        QCOMPARE(QJsonDocument::fromJson(y.govde).toJson(QJsonDocument::Compact), y.govde);
    }

    // The server stores what the client previewed: the same shares, line taxes and net.
    void toplamlar_istemciyle_ayni_data()
    {
        QTest::addColumn<QStringList>("tutarlar");
        QTest::addColumn<QStringList>("oranlar");
        QTest::addColumn<QString>("indirim");
        // The share of the discount that falls on each line, in line order; vergi is the tax of
        // the whole sale after the discount.
        QTest::addColumn<QStringList>("paylar");
        QTest::addColumn<QString>("vergi");
        // Shares go by amount: 10 x 100 / 200 = 5.00 and 10 x 50 / 200 = 2.50 twice, with nothing
        // left over from rounding.
        QTest::newRow("100/50/50, 10 indirim") << QStringList{"100", "50", "50"} << QStringList{} << "10" << QStringList{"5.00", "2.50", "2.50"} << "0.00";
        // A third of 1 rounds to 0.33, and three of them make 0.99. The missing 0.01 goes to the
        // first line, since all three are equally large.
        QTest::newRow("10/10/10, 1 indirim") << QStringList{"10", "10", "10"} << QStringList{} << "1" << QStringList{"0.34", "0.33", "0.33"} << "0.00";
        // The tax is 0.005, exactly half a cent, and goes to the even neighbour 0.00. Rounding
        // halves up would give 0.01.
        QTest::newRow("1.00 %0,5") << QStringList{"1.00"} << QStringList{"0.5"} << "0" << QStringList{"0.00"} << "0.00";
        // The tax is 0.015, again a half, but here the even neighbour is the upper one, 0.02. With
        // the row before it, this tells half-to-even from both rounding down and rounding up.
        QTest::newRow("3.00 %0,5 (yarım çifte)") << QStringList{"3.00"} << QStringList{"0.5"} << "0" << QStringList{"0.00"} << "0.02";
        // Each line's tax is 0.025, rounded to 0.02, so the sale has 0.04. Taxing the sum of 0.50
        // in one go would give 0.05; the row proves that rounding happens per line.
        QTest::newRow("iki 0.25 %10") << QStringList{"0.25", "0.25"} << QStringList{"10", "10"} << "0" << QStringList{"0.00", "0.00"} << "0.04";
        // The discount splits into 12.5 x 1000 / 1250 = 10.00 and 2.50. Tax is then taken on what
        // remains: 990 at 1 % is 9.90, 247.50 at 20 % is 49.50, together 59.40.
        QTest::newRow("iki oran, indirimli") << QStringList{"1000", "250"} << QStringList{"1", "20"} << "12.5" << QStringList{"10.00", "2.50"} << "59.40";
        // The raw shares round to 0.47, 0.47 and 0.07, which is 1.01, one cent too much. The
        // correction is taken from the first of the largest lines, giving 0.46. Taxes on 6.54,
        // 6.53 and 0.93 are 1.31, 1.31 and 0.19, together 2.81.
        QTest::newRow("eşit en büyükler, artık ilkine") << QStringList{"7", "7", "1"} << QStringList{"20", "20", "20"} << "1" << QStringList{"0.46", "0.47", "0.07"} << "2.81";
    }
    void toplamlar_istemciyle_ayni()
    {
        QFETCH(QStringList, tutarlar);
        QFETCH(QStringList, oranlar);
        QFETCH(QString, indirim);
        QFETCH(QStringList, paylar);
        QFETCH(QString, vergi);
        const HttpYaniti y = satis_gonder(satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), satirlar(tutarlar, oranlar), {}, indirim));
        QCOMPARE(y.durum, 201);
        const QJsonObject r = y.nesne();
        // The client's preview of the same inputs.
        QList<QPair<QVariant, QVariant>> girdi;
        QList<QVariant> tutar_listesi;
        // The inputs are built with the same default rate as in satirlar; if the two defaults
        // differed, the client and the server would be compared on different sales.
        for (int i = 0; i < tutarlar.size(); ++i) {
            girdi.append({tutarlar.at(i), oranlar.value(i, QStringLiteral("0"))});
            tutar_listesi << tutarlar.at(i);
        }
        const VergiOzeti onizleme = toplamlar(girdi, indirim);
        const QList<Ondalik> istemci_paylari = indirimi_dagit(tutar_listesi, indirim);
        QCOMPARE(r.value(QStringLiteral("net_tutar")).toString(), onizleme.net_tutar.yuvarla(2).metin());
        QCOMPARE(r.value(QStringLiteral("vergi_tutari")).toString(), onizleme.vergi_tutari.yuvarla(2).metin());
        // The fixed figure stands beside the comparison with the preview so that a mistake made
        // alike by client and server still fails.
        QCOMPARE(r.value(QStringLiteral("vergi_tutari")).toString(), vergi);
        QCOMPARE(r.value(QStringLiteral("matrah")).toString(), onizleme.matrah.yuvarla(2).metin());
        const QJsonArray k = r.value(QStringLiteral("kalemler")).toArray();
        for (int i = 0; i < tutarlar.size(); ++i) {
            // The reply is not asked for the share itself: it is worked out as the line's amount
            // minus its taxable base. In the first row 100 - 95.00 gives 5.00.
            const Ondalik pay = *Ondalik::oku(tutarlar.at(i)) - *Ondalik::oku(k.at(i).toObject().value(QStringLiteral("matrah")).toString());
            QCOMPARE(pay.yuvarla(2).metin(), paylar.at(i));
            QCOMPARE(pay.yuvarla(2).metin(), istemci_paylari.at(i).yuvarla(2).metin());
            // The line's tax is expected on the amount less its share, not on the full amount. For
            // the 1000 line at 1 % with a share of 10.00 that is 9.90, not 10.00.
            QCOMPARE(k.at(i).toObject().value(QStringLiteral("vergi_tutari")).toString(),
                     satir_vergisi(QVariant::fromValue(*Ondalik::oku(tutarlar.at(i)) - pay), oranlar.value(i, QStringLiteral("0"))).metin());
        }
        // The breakdown adds up to the totals exactly.
        Ondalik m, v;
        // Entries are grouped by rate, so their number can differ from that of the lines. In the
        // row with two rates, 990.00 + 247.50 must give the base of 1237.50 and 9.90 + 49.50 the
        // tax of 59.40.
        for (const QJsonValue& b : r.value(QStringLiteral("vergi_kirilimi")).toArray()) {
            m += *Ondalik::oku(b.toObject().value(QStringLiteral("matrah")).toString());
            v += *Ondalik::oku(b.toObject().value(QStringLiteral("vergi")).toString());
        }
        QCOMPARE(m.yuvarla(2).metin(), r.value(QStringLiteral("matrah")).toString());
        QCOMPARE(v.yuvarla(2).metin(), r.value(QStringLiteral("vergi_tutari")).toString());
    }

    void indirim_kurali_sinirlari()
    {
        // Amounts that add up to nothing share a discount equally (the preview's rule); the
        // server itself never takes a discount above the lines.
        const QList<Ondalik> p = vergi_kurali::indirimi_dagit({Ondalik(), Ondalik()}, Ondalik(1));
        QCOMPARE(p.at(0).metin(), QStringLiteral("0.50"));
        QCOMPARE(p.at(1).metin(), QStringLiteral("0.50"));
        const HttpYaniti y = satis_gonder(satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), satirlar({"0", "0"}, {}), {}, QStringLiteral("1")));
        QCOMPARE(y.durum, 422);
        QCOMPARE(y.detay(), QStringLiteral("İndirim (1,00) satır toplamını (0,00) aşamaz."));
        // The voucher window's rule: each line rounded, then its own tax.
        const HttpYaniti m = s->post(QStringLiteral("/masraf-fisleri"),
                                     masraf(t, QStringLiteral("2026-03-18"), QStringLiteral("odenmis"),
                                            {masraf_satiri(QStringLiteral("Kırtasiye"), QStringLiteral("1"), QStringLiteral("0.333"), QStringLiteral("50")),
                                             masraf_satiri(QStringLiteral("Kargo"), QStringLiteral("1"), QStringLiteral("0.333"), QStringLiteral("50"))}),
                                     t.d.jeton);
        QCOMPARE(m.durum, 201);
        QCOMPARE(m.nesne().value(QStringLiteral("brut_tutar")).toString(), QStringLiteral("0.66"));
        QCOMPARE(m.nesne().value(QStringLiteral("vergi_tutari")).toString(), QStringLiteral("0.32"));
        QCOMPARE(m.nesne().value(QStringLiteral("net_tutar")).toString(), QStringLiteral("0.98"));
        const QJsonArray k = s->get(QStringLiteral("/masraf-fisleri/") + m.nesne().value(QStringLiteral("id")).toString() + QStringLiteral("/vergi-kirilimi"), t.d.jeton).dizi();
        // Both lines have the rate 50, so they come back as one entry whose tax is the sum of the
        // rounded line taxes, 0.32, and not half of 0.66.
        QCOMPARE(k, (QJsonArray{QJsonObject{{QStringLiteral("oran"), QStringLiteral("50")}, {QStringLiteral("matrah"), QStringLiteral("0.66")}, {QStringLiteral("vergi"), QStringLiteral("0.32")}}}));
    }

    // What a split posts: cash into the default box, another type as a credit without a box,
    // open account nothing; the customer is left owing the open part.
    void odeme_dagilimi_kayitlari()
    {
        // Both the balance and the movement count are taken before the sale, since the history
        // already holds sales and payments for this customer.
        const QString once = cari_bakiye(t.ozdemir());
        const int hareket_sayisi = int(kasa_hareketleri().size());
        const HttpYaniti y = satis_gonder(satis(t, t.ozdemir(), QStringLiteral("2026-03-18"), satirlar({"1000"}, {}),
                                                {odeme(QStringLiteral("pesin"), QStringLiteral("600")), odeme(QStringLiteral("kart"), QStringLiteral("300")),
                                                 odeme(QStringLiteral("acik_hesap"), QStringLiteral("100"))}));
        QCOMPARE(y.durum, 201);
        const QJsonObject r = y.nesne();
        QCOMPARE(r.value(QStringLiteral("odeme_tipi")).toString(), QStringLiteral("karma"));
        QCOMPARE(r.value(QStringLiteral("fis_no")).toString(), QStringLiteral("DM2026-5"));
        // Of the 1000 sold, 600 and 300 are paid at once, so the balance may only rise by the 100
        // left on open account.
        QCOMPARE(Ondalik::oku(cari_bakiye(t.ozdemir()))->metin(), (*Ondalik::oku(once) + Ondalik(100)).yuvarla(2).metin());
        const QJsonArray h = kasa_hareketleri();
        // Only the cash part adds a cash movement; the card part leaves the count alone, which the
        // plus one checks.
        QCOMPARE(h.size(), hareket_sayisi + 1);
        const QJsonObject pesin = bul(h, QStringLiteral("kaynak_id"), r.value(QStringLiteral("id")).toString());
        QCOMPARE(pesin.value(QStringLiteral("tutar")).toString(), QStringLiteral("600.00"));
        QCOMPARE(pesin.value(QStringLiteral("cash_register_id")).toString(), t.d.kasa);
        QCOMPARE(pesin.value(QStringLiteral("duzenlenebilir")).toBool(), false);
        QCOMPARE(pesin.value(QStringLiteral("aciklama")).toString(), QStringLiteral("Satış DM2026-5 peşin tahsilat"));
        // The account movement list names the sale for all three rows.
        int satis_satiri_ = 0;
        for (const QJsonValue& v : s->get(yol(QStringLiteral("/raporlar/cari-hareketler"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("business_partner_id"), t.ozdemir()}}), t.d.jeton).dizi()) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("kaynak_id")).toString() != r.value(QStringLiteral("id")).toString())
                continue;
            ++satis_satiri_;
            QCOMPARE(o.value(QStringLiteral("islem")).toString(), QStringLiteral("satis"));
            QCOMPARE(o.value(QStringLiteral("duzenlenebilir")).toBool(), false);
        }
        QCOMPARE(satis_satiri_, 3);

        // An empty split takes the body's type for the whole net; "karma" means open account.
        QJsonObject g = satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), satirlar({"50"}, {}), {});
        g.insert(QStringLiteral("odeme_tipi"), QStringLiteral("pesin"));
        QCOMPARE(satis_gonder(g).nesne().value(QStringLiteral("odemeler")).toArray(), (QJsonArray{odeme(QStringLiteral("pesin"), QStringLiteral("50.00"))}));
        g.insert(QStringLiteral("odeme_tipi"), QStringLiteral("karma"));
        QCOMPARE(satis_gonder(g).nesne().value(QStringLiteral("odemeler")).toArray(), (QJsonArray{odeme(QStringLiteral("acik_hesap"), QStringLiteral("50.00"))}));
    }

    // The price entry window sends no split: the stored one is fitted to the new net.
    void fiyat_girisi_odemeyi_uydurur()
    {
        const QString id = t.id("S4");
        // S4 still waits for its price, so its stored net is 0.00. The record also supplies the
        // partner, period, number and date the body has to repeat.
        const QJsonObject kayit = s->get(QStringLiteral("/satis-faturalari/") + id, t.d.jeton).nesne();
        QCOMPARE(kayit.value(QStringLiteral("fiyat_bekliyor")).toBool(), true);
        // The body leaves out odemeler altogether, which is what makes the server fit the stored
        // payments. The line carries no rate either, so 50 kg at 9 gives a net of 450.00, all of
        // it on open account as before.
        QJsonObject g{{QStringLiteral("tenant_id"), t.d.tenant},
                      {QStringLiteral("company_id"), t.d.sirket},
                      {QStringLiteral("business_partner_id"), kayit.value(QStringLiteral("business_partner_id"))},
                      {QStringLiteral("period_id"), kayit.value(QStringLiteral("period_id"))},
                      {QStringLiteral("olusturan_kullanici_id"), t.d.yonetici},
                      {QStringLiteral("fis_no"), kayit.value(QStringLiteral("fis_no"))},
                      {QStringLiteral("tarih"), kayit.value(QStringLiteral("tarih"))},
                      {QStringLiteral("vade_tarihi"), QJsonValue()},
                      {QStringLiteral("odeme_tipi"), kayit.value(QStringLiteral("odeme_tipi"))},
                      {QStringLiteral("aciklama"), QJsonValue()},
                      {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                      {QStringLiteral("kur_degeri"), QJsonValue()},
                      {QStringLiteral("indirim_tutari"), QStringLiteral("0")},
                      {QStringLiteral("kalemler"), QJsonArray{QJsonObject{{QStringLiteral("lot_id"), t.id("A2.lot1")}, {QStringLiteral("fiyat"), QStringLiteral("9")},
                                                                          {QStringLiteral("tutar"), QStringLiteral("450")}, {QStringLiteral("net_kilo"), QStringLiteral("50.000")}}}}};
        const HttpYaniti y = s->istek("PUT", QStringLiteral("/satis-faturalari/") + id, g, t.d.jeton);
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.nesne().value(QStringLiteral("fiyat_bekliyor")).toBool(), false);
        QCOMPARE(y.nesne().value(QStringLiteral("fis_no")), kayit.value(QStringLiteral("fis_no")));
        QCOMPARE(y.nesne().value(QStringLiteral("odemeler")).toArray(), (QJsonArray{odeme(QStringLiteral("acik_hesap"), QStringLiteral("450.00"))}));
        // A split of several types keeps its paid part; the rest goes to open account.
        QJsonObject s2 = s->get(QStringLiteral("/satis-faturalari/") + t.id("S1"), t.d.jeton).nesne();
        // Only the partner, date and lines are replaced. The rest stays as sent for S4, including
        // its odeme_tipi of open account, and yet the stored cash part of S1 is expected to
        // survive.
        QJsonObject g2 = g;
        g2.insert(QStringLiteral("business_partner_id"), t.akdeniz());
        g2.insert(QStringLiteral("tarih"), s2.value(QStringLiteral("tarih")));
        g2.insert(QStringLiteral("kalemler"), QJsonArray{satis_satiri(t.id("A1.lot1"), QStringLiteral("300"), QStringLiteral("16"), QStringLiteral("4800"), QStringLiteral("1"))});
        const HttpYaniti y2 = s->istek("PUT", QStringLiteral("/satis-faturalari/") + t.id("S1"), g2, t.d.jeton);
        QCOMPARE(y2.durum, 200);
        // 300 kg at 16 is 4800, with 1 % tax 4848.00. The 1000.00 already paid in cash stays as it
        // is and the open account part takes the remaining 3848.00.
        QCOMPARE(y2.nesne().value(QStringLiteral("odemeler")).toArray(),
                 (QJsonArray{odeme(QStringLiteral("pesin"), QStringLiteral("1000.00")), odeme(QStringLiteral("acik_hesap"), QStringLiteral("3848.00"))}));
        QVERIFY(!y2.nesne().contains(QStringLiteral("uyari")));
    }

    // The same request twice is one sale; the second reply is the stored sale.
    void ayni_istek_tek_satis()
    {
        const QString istek = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QJsonObject g = satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), satirlar({"200"}, {"1"}), {odeme(QStringLiteral("pesin"), QStringLiteral("202"))},
                                    QStringLiteral("0"), istek);
        // Read before the sale, so that the first reply can be checked against it. After the
        // repeat the next number must be DM2026-6: the two requests together have used up one
        // number.
        const QString fis_no = sonraki_fis_no();
        const int satis_sayisi = int(satislar().size()), hareket_sayisi = int(kasa_hareketleri().size());
        const HttpYaniti ilk = satis_gonder(g);
        QCOMPARE(ilk.durum, 201);
        QCOMPARE(ilk.nesne().value(QStringLiteral("fis_no")).toString(), fis_no);
        // The same meaning in other number forms is the same body.
        QJsonObject tekrar = g;
        QJsonArray k = tekrar.value(QStringLiteral("kalemler")).toArray();
        QJsonObject satir = k.at(0).toObject();
        satir.insert(QStringLiteral("tutar"), QStringLiteral("200.00"));
        // A JSON number 1 takes the place of the string "1", and 200.00 that of 200. The server
        // therefore has to compare the meaning of the values, not the text of the body.
        satir.insert(QStringLiteral("net_kilo"), 1);
        k[0] = satir;
        tekrar.insert(QStringLiteral("kalemler"), k);
        const HttpYaniti ikinci = satis_gonder(tekrar);
        // 200 instead of 201 tells the caller that nothing new was created, while the body equals
        // the first reply in full. The count of cash movements shows that the payment wasn't
        // posted twice either.
        QCOMPARE(ikinci.durum, 200);
        QCOMPARE(ikinci.nesne(), ilk.nesne());
        QCOMPARE(satislar().size(), satis_sayisi + 1);
        QCOMPARE(kasa_hareketleri().size(), hareket_sayisi + 1);
        QCOMPARE(sonraki_fis_no(), QStringLiteral("DM2026-6"));
        // Another body under the same id is refused; so is the id of a deleted sale.
        satir.insert(QStringLiteral("tutar"), QStringLiteral("201"));
        k[0] = satir;
        tekrar.insert(QStringLiteral("kalemler"), k);
        const HttpYaniti farkli = satis_gonder(tekrar);
        QCOMPARE(farkli.durum, 409);
        QCOMPARE(farkli.detay(), QStringLiteral("Bu istek kimliği farklı içerikli bir satış için kullanılmış; sayfayı yenileyip yeniden kaydedin."));
        // Deleting the sale doesn't free its request id. Otherwise a late repeat of the original
        // request would bring the deleted sale back.
        QCOMPARE(s->sil(QStringLiteral("/satis-faturalari/") + ilk.nesne().value(QStringLiteral("id")).toString(), t.d.jeton).durum, 204);
        const HttpYaniti silinmis = satis_gonder(g);
        QCOMPARE(silinmis.durum, 409);
        QCOMPARE(silinmis.detay(), QStringLiteral("Bu istek kimliğiyle kaydedilen satış daha sonra silinmiş."));
        QCOMPARE(satislar().size(), satis_sayisi);
    }

    void es_zamanli_ayni_istek()
    {
        const QString istek = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The body is written out once, so the six requests carry the same bytes and the same
        // request id.
        const QByteArray govde = QJsonDocument(satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), satirlar({"10"}, {}), {}, QStringLiteral("0"), istek)).toJson();
        const int satis_sayisi = int(satislar().size());
        // Atomic counters, because the threads add to them at the same time. One request must win
        // with 201, the other five get the stored sale with 200, and diger catches whatever else
        // comes back, such as a conflict or a server error.
        std::atomic<int> olustu{0}, tekrar{0}, diger{0};
        std::vector<std::thread> iplikler;
        for (int i = 0; i < 6; ++i)
            iplikler.emplace_back([&] {
                // The threads only send and count. Checks are left to the main thread, because a
                // failing QCOMPARE merely returns from the function it stands in and would not end
                // the test from inside the lambda.
                const HttpYaniti y = http_istegi(s->port(), "POST", QStringLiteral("/satis-faturalari"), govde,
                                                 {{"Authorization", "Bearer " + t.d.jeton.toLatin1()}});
                (y.durum == 201 ? olustu : y.durum == 200 ? tekrar : diger)++;
            });
        // All threads must be joined before the first check: a failing QCOMPARE leaves the method,
        // and destroying a thread that is still joinable ends the whole program.
        for (std::thread& i : iplikler)
            i.join();
        QCOMPARE(olustu.load(), 1);
        QCOMPARE(tekrar.load(), 5);
        QCOMPARE(diger.load(), 0);
        QCOMPARE(satislar().size(), satis_sayisi + 1);
    }

    // The reply is lost after the commit; the client repeats with the same request id and
    // gets the sale that was stored.
    void yanit_kaybolunca_tekrar()
    {
        // The client's own class is used here in place of the plain helper, since the test is
        // about how it reports a lost reply. It signs in before the fault is set up.
        ApiClient api(s->adres());
        api.giris(QStringLiteral("yonetici"), DEMO_PAROLA);
        const QJsonObject g = satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), satirlar({"75"}, {}), {odeme(QStringLiteral("pesin"), QStringLiteral("75"))},
                                    QStringLiteral("0"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        // The reply is lost after the sale was stored; the client's repeat under the same id
        // gets the stored sale.
        QVERIFY(!s->ariza_ekle({{QStringLiteral("yontem"), QStringLiteral("POST")}, {QStringLiteral("yol"), QStringLiteral("/satis-faturalari")},
                                {QStringLiteral("tur"), QStringLiteral("isle_sonra_sustur")}, {QStringLiteral("kapat"), true}})
                     .isEmpty());
        // Counted after the fault is set up; the fault names POST, so this GET of the same path is
        // not meant to be hit by it.
        const int satis_sayisi = int(satislar().size());
        bool tasima = false;
        try {
            // Only the transport error sets the flag. If the call returns normally or the server
            // answers with an error, tasima stays false and the check after the block fails, with
            // the warning naming the unexpected error.
            api.satis_faturasi_olustur(g);
        } catch (const TasimaHatasi&) {
            tasima = true;
        } catch (const ApiHatasi& h) {
            qWarning("beklenmeyen: %s", h.what());
        }
        QVERIFY(tasima);
        // Checked before the repeat, so that the plus one proves the first request was stored even
        // though the client saw an error. The same count after the repeat then shows that no
        // second sale was added.
        QCOMPARE(satislar().size(), satis_sayisi + 1);
        const QJsonObject r = api.satis_faturasi_olustur(g);
        QCOMPARE(r.value(QStringLiteral("net_tutar")).toString(), QStringLiteral("75.00"));
        QCOMPARE(satislar().size(), satis_sayisi + 1);
        // The list is newest first, by date and then number. The new sale shares the latest date
        // with S3 and S4 but has the highest number, so it stands at index 0.
        QCOMPARE(satislar().at(0).toObject().value(QStringLiteral("id")), r.value(QStringLiteral("id")));
    }

    // A refused write changes nothing at all: the whole database is the same afterwards.
    void reddedilen_yazim_iz_birakmaz_data()
    {
        // Position of the write in the yazimlar list of the test; the row and the lambda belong
        // together by this number alone, so a write inserted in the middle shifts the ones after
        // it.
        QTest::addColumn<int>("sira");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("detay");
        // 1000 plus 1 % tax is 1010, while the payment sent covers only 1000.
        QTest::newRow("ödemeler tutmuyor") << 0 << 422 << QStringLiteral("Ödemelerin toplamı (1.000,00) satış tutarıyla (1.010,00) tutmuyor.");
        QTest::newRow("üç ondalıklı tutar") << 1 << 422 << QStringLiteral("'tutar' en fazla iki ondalık basamak olabilir.");
        QTest::newRow("belgenin carisine masraf") << 2 << 422 << QStringLiteral("Belgenin carisi masraf carisi olamaz; masrafı alan tarafı (nakliyeci, gümrükçü) seçin.");
        QTest::newRow("üç ondalıklı indirim") << 3 << 422 << QStringLiteral("'indirim_tutari' en fazla iki ondalık basamak olabilir.");
        QTest::newRow("aynı parti no") << 4 << 409 << QStringLiteral("'P-1' parti numarası bu dönemde başka bir alışta kullanılıyor.");
        // The history leaves 550 kg in the lot and the write asks for 550.001, one gram more, so
        // the limit is tested at its edge.
        QTest::newRow("kalandan fazla fire") << 5 << 409 << QStringLiteral("Partide kalan: 550 kg. Daha fazlası düşülemez.");
        QTest::newRow("satıştan doğan kasa hareketi silinmez") << 6 << 409 << QStringLiteral("Bu kasa hareketi bir satış kaydından doğdu; Satış ekranından düzeltin.");
        QTest::newRow("satıştan doğan kasa hareketi düzeltilmez") << 7 << 409 << QStringLiteral("Bu kasa hareketi bir satış kaydından doğdu; Satış ekranından düzeltin.");
        QTest::newRow("masrafın belgesi değişmez") << 8 << 409 << QStringLiteral("Masraf fişinin bağlı olduğu belge sonradan değiştirilemez.");
        QTest::newRow("yetkisiz satış") << 9 << 403 << QStringLiteral("Bu işlem için yetkiniz yok: Satış.");
        QTest::newRow("peşin, kasa yok") << 10 << 409 << QStringLiteral("Peşin tahsilat için aktif kasa yok (Tanımlar > Kasa tanımları).");
    }
    void reddedilen_yazim_iz_birakmaz()
    {
        QFETCH(int, sira);
        QFETCH(int, durum);
        QFETCH(QString, detay);
        // Preparations that are themselves writes happen before the first dump.
        QString jeton = t.d.jeton;
        // This user holds only the stok permission. The variable jeton is used by the one write
        // that tests permissions; the others send the manager's token.
        if (sira == 9)
            jeton = kullanici_ekle(*s, t.d, QStringLiteral("stokcu"), QJsonArray{QStringLiteral("stok")});
        if (sira == 10)
            QCOMPARE(s->patch(QStringLiteral("/kasa/kasalar/") + t.d.kasa, QJsonObject{{QStringLiteral("aktif"), false}}, t.d.jeton).durum, 200);
        // The cash movement that the sale S1 posted. Rows 6 and 7 try to delete and change it; it
        // is looked up here for all rows, and as a read it leaves the database alone.
        const QString pesin = bul(kasa_hareketleri(), QStringLiteral("kaynak_id"), t.id("S1")).value(QStringLiteral("id")).toString();
        const QJsonObject once = dokum(*s);
        // If the dump failed and came back empty both times, the comparison at the end would pass
        // without proving anything.
        QVERIFY(!once.isEmpty());
        const QJsonArray on_lira = satirlar({"1000"}, {"1"});
        // Building the list sends nothing; only the lambda picked by sira runs. They capture by
        // reference, so they may only be called while pesin, jeton and on_lira are in scope.
        const QList<std::function<HttpYaniti()>> yazimlar{
            [&] { return satis_gonder(satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), on_lira, {odeme(QStringLiteral("pesin"), QStringLiteral("1000"))})); },
            [&] { return satis_gonder(satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), satirlar({"100.005"}, {}), {})); },
            [&] {
                // The voucher is tied to purchase A1 and names that purchase's own supplier as the
                // one to be paid for the transport, the combination the rule forbids.
                QJsonObject m = masraf(t, QStringLiteral("2026-03-18"), QStringLiteral("cari"), {masraf_satiri(QStringLiteral("Nakliye"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("0"))});
                m.insert(QStringLiteral("purchase_invoice_id"), t.id("A1"));
                m.insert(QStringLiteral("business_partner_id"), t.yilmaz());
                return s->post(QStringLiteral("/masraf-fisleri"), m, t.d.jeton);
            },
            [&] { return satis_gonder(satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), on_lira, {}, QStringLiteral("0.125"))); },
            [&] {
                return s->post(QStringLiteral("/alis-faturalari"),
                               alis(t, t.yilmaz(), QStringLiteral("P-1"), QStringLiteral("2026-03-18"), QStringLiteral("sermaye"),
                                    {alis_satiri(t.domates(), t.d.depo, QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"))}),
                               t.d.jeton);
            },
            [&] {
                return s->post(QStringLiteral("/stok/sifirla"),
                               QJsonObject{{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("lot_id"), t.id("A1.lot1")},
                                           {QStringLiteral("kilo"), QStringLiteral("550.001")}, {QStringLiteral("sebep"), QStringLiteral("curudu")}},
                               t.d.jeton);
            },
            [&] { return s->sil(QStringLiteral("/kasa/hareketler/") + pesin, t.d.jeton); },
            [&] { return s->patch(QStringLiteral("/kasa/hareketler/") + pesin, QJsonObject{{QStringLiteral("tutar"), QStringLiteral("1")}}, t.d.jeton); },
            [&] { return s->patch(QStringLiteral("/masraf-fisleri/") + t.id("M1"), QJsonObject{{QStringLiteral("purchase_invoice_id"), t.id("A1")}}, t.d.jeton); },
            [&] { return s->post(QStringLiteral("/satis-faturalari"), satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), on_lira, {}), jeton); },
            [&] { return satis_gonder(satis(t, t.akdeniz(), QStringLiteral("2026-03-18"), on_lira, {odeme(QStringLiteral("pesin"), QStringLiteral("1010"))})); },
        };
        const HttpYaniti y = yazimlar.at(sira)();
        // The end of the server's output is logged before the checks, because a failing QCOMPARE
        // returns at once and would leave no chance to show it.
        if (y.durum != durum)
            qWarning("%s", qPrintable(s->cikti().right(600)));
        QCOMPARE(y.durum, durum);
        QCOMPARE(y.detay(), detay);
        // The whole dump is compared, so a partial write is found wherever it lands, for example a
        // used-up voucher number or a stored request id, not only an extra sale.
        QCOMPARE(dokum(*s), once);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the output of moc must be included after it. Qt
// Test finds the slots through it and joins a test to its table by the _data ending of the name,
// so the two must be renamed together.
TARVELO_TEST_MAIN(TstSunucuSatisKurallari)
#include "tst_sunucu_satis_kurallari.moc"
