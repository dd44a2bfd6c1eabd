// The money fields of the report replies the reports page reads come as texts with exactly
// two decimals ("12.50", "-4372.50", "0.00"). The page reads a cell's text by the display
// rule, where a single point before exactly three digits groups thousands: an amount sent
// with three decimals would be read a thousand times too large. Pinned over the trade
// history, a purchase and a sale in another currency (converted at a rate with four
// decimals) and every switch of the calls.

#include "test_destek.h"
#include "ticaret_test_ortak.h"

#include <QJsonDocument>
#include <QRegularExpression>

using namespace test_destek;
using namespace ticaret_testi;

using Sorgu = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(Sorgu)

namespace {

const QRegularExpression IKI_HANE(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));

// "path[i].field = value" for every value that is not a two-decimal text.
QStringList uymayanlar(const QJsonArray& satirlar, const QStringList& alanlar, const QString& yer)
{
    QStringList l;
    for (int i = 0; i < satirlar.size(); ++i) {
        const QJsonObject o = satirlar.at(i).toObject();
        for (const QString& a : alanlar) {
            const QJsonValue v = o.value(a);
            if (!v.isString() || !IKI_HANE.match(v.toString()).hasMatch())
                l << QStringLiteral("%1[%2].%3 = %4").arg(yer).arg(i).arg(a, QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)));
        }
    }
    return l;
}

} // namespace

class TstSunucuRaporKurus : public QObject, public TicaretDuzeni
{
    Q_OBJECT

    QJsonValue al(const QString& yol_, const Sorgu& sorgu)
    {
        Sorgu q{{QStringLiteral("company_id"), t.d.sirket}};
        q << sorgu;
        const HttpYaniti y = s->get(yol(yol_, q), t.d.jeton);
        if (y.durum != 200)
            qWarning("%s: %d %s", qPrintable(yol_), y.durum, y.govde.constData());
        return y.json();
    }

private slots:
    void initTestCase() { QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata())); }

    void init()
    {
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
        // A purchase and a sale in euros: their report amounts are converted at the rate.
        QJsonObject a = alis(t, t.yilmaz(), QStringLiteral("E-1"), QStringLiteral("2026-03-16"), QStringLiteral("sermaye"),
                             {alis_satiri(t.salatalik(), t.d.depo, QStringLiteral("333"), QStringLiteral("1.37"), QStringLiteral("456.21"),
                                          QStringLiteral("1"))});
        a.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        a.insert(QStringLiteral("kur_degeri"), QStringLiteral("35.1234"));
        a.insert(QStringLiteral("ref"), QStringLiteral("E1"));
        QJsonObject sa = satis(t, t.akdeniz(), QStringLiteral("2026-03-17"),
                               {satis_satiri(ref("E1.lot1"), QStringLiteral("33.3"), QStringLiteral("3.33"), QStringLiteral("110.89"), QStringLiteral("1"))},
                               {odeme(QStringLiteral("pesin"), QStringLiteral("112.00"))});
        sa.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        sa.insert(QStringLiteral("kur_degeri"), QStringLiteral("35.1234"));
        const QJsonObject r = s->tohum(QJsonObject{{QStringLiteral("alislar"), QJsonArray{a}}, {QStringLiteral("satislar"), QJsonArray{sa}}});
        QVERIFY2(!r.isEmpty(), qPrintable(s->son_hata()));
    }
    // Whatever a test wrote, the sums kept per lot still agree with the lines.
    void cleanup()
    {
        const QString fark = lot_toplamlari_farki(*s);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    void iki_ondalik_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("anahtar");   // "" : the reply is the row list; else its key holding the rows
        QTest::addColumn<QStringList>("alanlar");
        QTest::addColumn<Sorgu>("sorgu");
        using Q = Sorgu;
        const QStringList fatura{"matrah", "vergi_tutari", "tutar"};
        QTest::newRow("mizan") << "/raporlar/cari-mizan" << "" << QStringList{"borc", "alacak"} << Q{};
        QTest::newRow("mizan sıfırsız") << "/raporlar/cari-mizan" << "" << QStringList{"borc", "alacak"}
                                        << Q{{"sifir_bakiyeleri_gizle", "true"}};
        QTest::newRow("stok hareketleri") << "/stok/hareketler" << "" << QStringList{"tutar"} << Q{};
        QTest::newRow("satış raporu") << "/raporlar/satis-raporu" << "satirlar" << fatura << Q{};
        QTest::newRow("alış raporu") << "/raporlar/alis-raporu" << "satirlar" << fatura << Q{};
    }

    void iki_ondalik()
    {
        QFETCH(QString, yol);
        QFETCH(QString, anahtar);
        QFETCH(QStringList, alanlar);
        QFETCH(Sorgu, sorgu);
        const QJsonValue y = al(yol, sorgu);
        const QJsonArray satirlar = anahtar.isEmpty() ? y.toArray() : y.toObject().value(anahtar).toArray();
        QVERIFY(satirlar.size() >= 3);
        const QStringList hatalar = uymayanlar(satirlar, alanlar, yol);
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
    }

    // Every partner's statement, summary and detailed: the amounts of each row and of each
    // item line.
    void ekstreler()
    {
        QStringList hatalar;
        int satir = 0, kalem = 0;
        for (const QString& cari : t.d.cariler)
            for (const char* ayrintili : {"false", "true"}) {
                const QJsonArray l = al(QStringLiteral("/raporlar/cari-ekstre"),
                                        {{QStringLiteral("business_partner_id"), cari}, {QStringLiteral("ayrintili"), QString::fromLatin1(ayrintili)}})
                                         .toArray();
                satir += int(l.size());
                hatalar << uymayanlar(l, {QStringLiteral("borc"), QStringLiteral("alacak"), QStringLiteral("bakiye")}, QStringLiteral("ekstre"));
                for (const QJsonValue& v : l) {
                    const QJsonArray k = v.toObject().value(QStringLiteral("kalemler")).toArray();
                    kalem += int(k.size());
                    hatalar << uymayanlar(k, {QStringLiteral("tutar")}, QStringLiteral("ekstre.kalemler"));
                }
            }
        QVERIFY(satir > 10);
        QVERIFY(kalem > 4);
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
    }
};

TARVELO_TEST_MAIN(TstSunucuRaporKurus)
#include "tst_sunucu_rapor_kurus.moc"
