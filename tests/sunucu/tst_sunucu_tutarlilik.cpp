// The reports of the stand-in server tell one story: over a history with a commission lot, a
// sale with an invoice discount, a sale in euros, a euro box and expense vouchers paid from
// the till, the lot analysis of every lot, the trial balance, the partners' statements and
// balances, the account movements of the cash page, the dashboard's summaries and the
// day-end report agree with each other.

#include "ondalik.h"
#include "test_destek.h"
#include "ticaret_test_ortak.h"

using namespace test_destek;
using namespace ticaret_testi;

namespace {

Ondalik d(const QJsonValue& v)
{
    if (v.isDouble())
        return Ondalik(qint64(v.toDouble()));
    return Ondalik::oku(v.toString()).value_or(Ondalik(-999999999));
}

QString m(const Ondalik& x) { return x.yuvarla(3).metin(); }

} // namespace

class TstSunucuTutarlilik : public QObject, public TicaretDuzeni
{
    Q_OBJECT

    QJsonValue al(const QString& yol_, QList<QPair<QString, QString>> sorgu = {})
    {
        sorgu.prepend({QStringLiteral("company_id"), t.d.sirket});
        const HttpYaniti y = s->get(yol(yol_, sorgu), t.d.jeton);
        if (y.durum != 200)
            qWarning("%s: %d %s", qPrintable(yol_), y.durum, y.govde.constData());
        return y.json();
    }
    QJsonObject lot(const QString& alis) { return s->get(QStringLiteral("/alis-faturalari/") + alis + QStringLiteral("/parti-detay"), t.d.jeton).nesne(); }

private slots:
    void initTestCase() { QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata())); }

    void init()
    {
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
        // Besides the history: a sale in euros at its rate, paid in cash into the till; a box
        // in euros with a movement of its own; a voucher for a partner paid from the till.
        const HttpYaniti k = s->post(QStringLiteral("/kasa/kasalar"),
                                     QJsonObject{{QStringLiteral("kod"), QStringLiteral("DOVIZ")}, {QStringLiteral("ad"), QStringLiteral("Döviz kasası")},
                                                 {QStringLiteral("para_birimi"), QStringLiteral("EUR")}, {QStringLiteral("tenant_id"), t.d.tenant},
                                                 {QStringLiteral("company_id"), t.d.sirket}},
                                     t.d.jeton);
        QCOMPARE(k.durum, 201);
        QJsonObject eur = satis(t, t.ozdemir(), QStringLiteral("2026-03-18"), {satis_satiri(t.id("A1.lot1"), QStringLiteral("20"), QStringLiteral("0.5"), QStringLiteral("10"))},
                                {odeme(QStringLiteral("pesin"), QStringLiteral("10"))});
        eur.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        eur.insert(QStringLiteral("kur_degeri"), QStringLiteral("35.55"));
        eur.insert(QStringLiteral("ref"), QStringLiteral("S5"));
        QJsonObject doviz = hareket(t.d, QStringLiteral("tahsilat"), QStringLiteral("250"));
        doviz.insert(QStringLiteral("cash_register_id"), k.nesne().value(QStringLiteral("id")));
        doviz.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        doviz.insert(QStringLiteral("tarih"), QStringLiteral("2026-03-18"));
        QJsonObject m3 = masraf(t, QStringLiteral("2026-03-18"), QStringLiteral("kasa"),
                                {masraf_satiri(QStringLiteral("Hamaliye"), QStringLiteral("3"), QStringLiteral("25"), QStringLiteral("0"))});
        m3.insert(QStringLiteral("purchase_invoice_id"), t.id("A1"));
        m3.insert(QStringLiteral("business_partner_id"), t.kaya());
        const QJsonObject r = s->tohum(QJsonObject{{QStringLiteral("satislar"), QJsonArray{eur}},
                                                   {QStringLiteral("kasa_hareketleri"), QJsonArray{doviz}},
                                                   {QStringLiteral("masraf_fisleri"), QJsonArray{m3}}});
        QVERIFY2(!r.isEmpty(), qPrintable(s->son_hata()));
    }
    // Whatever a test wrote, the sums kept per lot still agree with the lines.
    void cleanup()
    {
        const QString fark = lot_toplamlari_farki(*s);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    void raporlar_birbirini_tutar()
    {
        // --- The lot analysis of every lot, and of all of them gathered.
        const QJsonArray partiler = al(QStringLiteral("/raporlar/parti-listesi"), {{QStringLiteral("period_id"), t.d.donem}}).toArray();
        QCOMPARE(partiler.size(), 2);
        const QJsonObject hepsi = al(QStringLiteral("/raporlar/parti-detay"), {{QStringLiteral("period_id"), t.d.donem}}).toObject();
        const QStringList TOPLANAN{"alis_tutari", "masraf_toplami", "satis_hasilati", "satilan_maliyet", "satilan_masraf_payi", "net_kar", "gerceklesen_kar",
                                   "alinan_kg",   "satilan_kg",     "kalan_kg",       "cop_kg",          "alinan_adet",         "satilan_adet", "kalan_adet", "cop_adet"};
        QMap<QString, Ondalik> toplam;
        Ondalik satir_masraflari, hakedis_atilan, hakedis_beklenen;
        for (const QJsonValue& v : partiler) {
            const QString id = v.toObject().value(QStringLiteral("purchase_invoice_id")).toString();
            const QJsonObject r = lot(id);
            const QJsonObject o = r.value(QStringLiteral("ozet")).toObject();
            const QJsonObject h = r.value(QStringLiteral("hakedis")).toObject();
            for (const QString& k : TOPLANAN)
                toplam[k] += d(o.value(k));
            satir_masraflari += d(r.value(QStringLiteral("masraflar")).toObject().value(QStringLiteral("satir_masraflari")));
            hakedis_atilan += d(h.value(QStringLiteral("tutar")));
            hakedis_beklenen += d(h.value(QStringLiteral("beklenen")));
            // Within a lot: its net is made of the figures its sentence names, and its sales
            // lines less their discount shares are its revenue.
            QCOMPARE(m(d(o.value(QStringLiteral("satis_hasilati"))) - d(o.value(QStringLiteral("satilan_maliyet"))) - d(o.value(QStringLiteral("satilan_masraf_payi")))
                       - d(h.value(QStringLiteral("beklenen")))),
                     m(d(o.value(QStringLiteral("net_kar")))));
            Ondalik satis_toplami, satis_kg;
            for (const QJsonValue& s_ : r.value(QStringLiteral("satislar")).toArray()) {
                satis_toplami += d(s_.toObject().value(QStringLiteral("tutar"))) - d(s_.toObject().value(QStringLiteral("indirim_payi")));
                if (!s_.toObject().value(QStringLiteral("net_kilo")).isNull())
                    satis_kg += d(s_.toObject().value(QStringLiteral("net_kilo")));
            }
            QCOMPARE(m(satis_toplami), m(d(o.value(QStringLiteral("satis_hasilati")))));
            QCOMPARE(m(satis_kg), m(d(o.value(QStringLiteral("gercek_satilan_kg")))));
            Ondalik durum_hasilati;
            for (const QJsonValue& s_ : r.value(QStringLiteral("stok_durumu")).toArray())
                durum_hasilati += d(s_.toObject().value(QStringLiteral("satis_hasilati")));
            QCOMPARE(m(durum_hasilati), m(d(o.value(QStringLiteral("satis_hasilati")))));
            // A commission lot earns the business nothing of its own.
            if (h.value(QStringLiteral("komisyon_mu")).toBool())
                QCOMPARE(o.value(QStringLiteral("net_kar")).toString(), QStringLiteral("0.00"));
        }
        for (const QString& k : TOPLANAN)
            QCOMPARE(qPrintable(k + QLatin1Char('=') + m(d(hepsi.value(QStringLiteral("ozet")).toObject().value(k)))), qPrintable(k + QLatin1Char('=') + m(toplam.value(k))));
        QCOMPARE(m(d(hepsi.value(QStringLiteral("hakedis")).toObject().value(QStringLiteral("beklenen")))), m(hakedis_beklenen));

        // --- The trial balance, every partner's statement and balance.
        const QJsonArray mizan = al(QStringLiteral("/raporlar/cari-mizan"), {{QStringLiteral("period_id"), t.d.donem}}).toArray();
        Ondalik mizan_net, satis_borclari, komisyon_alacaklari, bilgi_alacaklari;
        for (const QJsonValue& v : mizan) {
            const QJsonObject c = v.toObject();
            const QString cari = c.value(QStringLiteral("business_partner_id")).toString();
            const Ondalik net = d(c.value(QStringLiteral("borc"))) + d(c.value(QStringLiteral("alacak")));
            mizan_net += net;
            const QJsonArray ekstre = al(QStringLiteral("/raporlar/cari-ekstre"), {{QStringLiteral("business_partner_id"), cari}, {QStringLiteral("period_id"), t.d.donem}}).toArray();
            Ondalik son, borc, alacak;
            for (const QJsonValue& e : ekstre) {
                const QJsonObject r = e.toObject();
                if (r.value(QStringLiteral("hesaba_katilmaz")).toBool()) {
                    bilgi_alacaklari += d(r.value(QStringLiteral("alacak")));
                    continue;
                }
                son = d(r.value(QStringLiteral("bakiye")));
                borc += d(r.value(QStringLiteral("borc")));
                alacak += d(r.value(QStringLiteral("alacak")));
                if (r.value(QStringLiteral("belge_tipi")).toString() == QLatin1String("satis"))
                    satis_borclari += d(r.value(QStringLiteral("borc")));
                if (r.value(QStringLiteral("belge_tipi")).toString() == QLatin1String("komisyon_hakedis"))
                    komisyon_alacaklari += d(r.value(QStringLiteral("alacak"))) - d(r.value(QStringLiteral("borc")));
            }
            const QString ad = c.value(QStringLiteral("unvan")).toString();
            QCOMPARE(qPrintable(ad + QLatin1Char('=') + m(son)), qPrintable(ad + QLatin1Char('=') + m(net)));
            QCOMPARE(qPrintable(ad + QLatin1Char('=') + m(borc - alacak)), qPrintable(ad + QLatin1Char('=') + m(net)));
            const QJsonObject b = al(QStringLiteral("/raporlar/cari-bakiye"), {{QStringLiteral("business_partner_id"), cari}}).toObject();
            QCOMPARE(qPrintable(ad + QLatin1Char('=') + m(d(b.value(QStringLiteral("bakiye"))))), qPrintable(ad + QLatin1Char('=') + m(net)));
            QCOMPARE(b.value(QStringLiteral("para_birimi")).toString(), QStringLiteral("TRY"));
        }
        // The entitlement the commission lot posted is the supplier's credit.
        QCOMPARE(m(komisyon_alacaklari), m(hakedis_atilan));

        // --- The cash page's account movements: the rows with a partner net to the trial
        // balance; the rows without one are the business's own cash.
        Ondalik carili_net;
        for (const QJsonValue& v : al(QStringLiteral("/raporlar/cari-hareketler")).toArray()) {
            const QJsonObject h = v.toObject();
            if (h.value(QStringLiteral("cari_id")).isString()) {
                QCOMPARE(h.value(QStringLiteral("para_birimi")).toString(), QStringLiteral("TRY"));
                carili_net += d(h.value(QStringLiteral("borc"))) - d(h.value(QStringLiteral("alacak")));
            }
        }
        QCOMPARE(m(carili_net), m(mizan_net));

        // --- The dashboard: its summary of stock is the lots', its weeks are the documents'.
        const QJsonObject donem = al(QStringLiteral("/raporlar/donem-ozeti")).toObject();
        QCOMPARE(m(d(donem.value(QStringLiteral("kalan_kg")))), m(toplam.value(QStringLiteral("kalan_kg"))));
        QCOMPARE(m(d(donem.value(QStringLiteral("gelen_kg")))), m(toplam.value(QStringLiteral("alinan_kg"))));
        QCOMPARE(m(d(donem.value(QStringLiteral("satilan_kg")))), m(toplam.value(QStringLiteral("satilan_kg"))));
        QCOMPARE(m(d(donem.value(QStringLiteral("kalan_adet")))), m(toplam.value(QStringLiteral("kalan_adet"))));
        Ondalik haftalik_satis, haftalik_alis;
        for (const QJsonValue& v : al(QStringLiteral("/raporlar/haftalik-ozet")).toArray()) {
            haftalik_satis += d(v.toObject().value(QStringLiteral("satis_toplam")));
            haftalik_alis += d(v.toObject().value(QStringLiteral("alis_toplam")));
        }
        // A sale's debit is its base net; the lots' revenue is the same less its tax.
        QCOMPARE(m(haftalik_satis), m(satis_borclari));
        Ondalik satis_vergisi;
        for (const QJsonValue& v : al(QStringLiteral("/raporlar/satis-raporu")).toObject().value(QStringLiteral("satirlar")).toArray())
            satis_vergisi += d(v.toObject().value(QStringLiteral("vergi_tutari")));
        QCOMPARE(m(haftalik_satis), m(toplam.value(QStringLiteral("satis_hasilati")) + satis_vergisi));
        // A purchase is the value of its goods and its expense lines (no discount here); the
        // commission lot's goods are the information row of its supplier's statement.
        QCOMPARE(m(haftalik_alis), m(toplam.value(QStringLiteral("alis_tutari")) + satir_masraflari));
        QCOMPARE(m(bilgi_alacaklari), m(d(lot(t.id("A2")).value(QStringLiteral("ozet")).toObject().value(QStringLiteral("alis_tutari")))));

        // --- The day-end of the last day: its turnover is the day's sale debits, its cash the
        // base boxes' movements of the day; the euro box is named apart.
        const QJsonObject gun = al(QStringLiteral("/raporlar/gun-sonu"), {{QStringLiteral("tarih"), QStringLiteral("2026-03-18")}}).toObject();
        const QJsonObject gun_ozet = gun.value(QStringLiteral("ozet")).toObject();
        Ondalik gunun_satislari, giren, cikan;
        for (const QJsonValue& v : al(QStringLiteral("/raporlar/cari-hareketler")).toArray()) {
            const QJsonObject h = v.toObject();
            if (h.value(QStringLiteral("tarih")).toString() != QLatin1String("2026-03-18"))
                continue;
            if (h.value(QStringLiteral("islem")).toString() == QLatin1String("satis") && d(h.value(QStringLiteral("borc"))).isaret() > 0)
                gunun_satislari += d(h.value(QStringLiteral("borc")));
            if (!h.value(QStringLiteral("kasa")).toString().isEmpty() && h.value(QStringLiteral("para_birimi")).toString() == QLatin1String("TRY")) {
                giren += d(h.value(QStringLiteral("alacak")));
                cikan += d(h.value(QStringLiteral("borc")));
            }
        }
        QCOMPARE(m(d(gun_ozet.value(QStringLiteral("ciro")))), m(gunun_satislari));
        QCOMPARE(m(d(gun_ozet.value(QStringLiteral("tahsilat_toplami")))), m(giren));
        QCOMPARE(m(d(gun_ozet.value(QStringLiteral("odeme_toplami")))), m(cikan));
        QCOMPARE(gun_ozet.value(QStringLiteral("diger_para_birimleri")).toArray(),
                 (QJsonArray{QJsonObject{{QStringLiteral("para_birimi"), QStringLiteral("EUR")},
                                         {QStringLiteral("tahsilat_toplami"), QStringLiteral("250.00")},
                                         {QStringLiteral("odeme_toplami"), QStringLiteral("0.00")},
                                         {QStringLiteral("kasa_net"), QStringLiteral("250.00")}}}));
        Ondalik odemeler;
        const QJsonObject kirilim = gun_ozet.value(QStringLiteral("odeme_kirilimi")).toObject();
        for (auto it = kirilim.begin(); it != kirilim.end(); ++it)
            odemeler += d(it.value());
        QCOMPARE(m(odemeler), m(d(gun_ozet.value(QStringLiteral("ciro")))));
        // The euro sale entered everything at its rate: 10 EUR × 35.55.
        QCOMPARE(al(QStringLiteral("/raporlar/satis-raporu")).toObject().value(QStringLiteral("satirlar")).toArray().last().toObject().value(QStringLiteral("tutar")).toString(),
                 QStringLiteral("355.50"));
    }
};

TARVELO_TEST_MAIN(TstSunucuTutarlilik)
#include "tst_sunucu_tutarlilik.moc"
