// The period transfer of the stand-in server: the preview, a transfer that closes one partner
// and carries the others, the undo of the newest transfer that restores every balance, and
// writes into a transferred period refused without a trace.

#include "test_destek.h"
#include "ticaret_test_ortak.h"

#include <functional>

using namespace test_destek;
using namespace ticaret_testi;

// Drives the period transfer of a live server over HTTP and checks the replies as well as what
// later reads show. init() sets up the seeded history and works out the two dates the tests share,
// so the helpers that build a transfer depend on it. Other helpers turn balances, statements and
// periods into plain values that are taken before and after a step and compared. One test walks a
// transfer and its undo from end to end; two data-driven tests expect a refusal and an unchanged
// dokum(). cleanup() closes each of them with a check of the lot sums.
class TstSunucuDevir : public QObject, public TicaretDuzeni
{
    Q_OBJECT

    QDate kaynak_baslangici;
    // ISO date text, as the request body needs it. init() sets it together with kaynak_baslangici,
    // so neither holds a date before that.
    QString yeni_baslangic;

    QJsonObject onizleme(const QString& donem)
    {
        // The main test asks this before the transfer, after it and after the undo, to follow
        // devredildi_mi from false to true and back.
        return s->get(yol(QStringLiteral("/devirler/onizleme"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("kaynak_period_id"), donem}}), t.d.jeton).nesne();
    }
    QJsonObject istek(const QString& kaynak, const QString& ad, const QString& baslangic, const QJsonArray& kapatilacak)
    {
        // The end date goes in as an explicit JSON null, meaning none is given; a test that wants
        // one overwrites the key afterwards.
        return QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant},           {QStringLiteral("company_id"), t.d.sirket},
                           {QStringLiteral("kaynak_period_id"), kaynak},        {QStringLiteral("olusturan_kullanici_id"), t.d.yonetici},
                           {QStringLiteral("yeni_donem_ad"), ad},               {QStringLiteral("yeni_donem_baslangic"), baslangic},
                           {QStringLiteral("yeni_donem_bitis"), QJsonValue()},  {QStringLiteral("kapatilacak_cariler"), kapatilacak}};
    }
    HttpYaniti devret(const QJsonArray& kapatilacak = {})
    {
        // The usual transfer, out of the demo period and into one that starts on yeni_baslangic.
        // Without an argument the list is sent empty and no partner is closed.
        return s->post(QStringLiteral("/devirler"), istek(t.d.donem, QStringLiteral("Yeni sezon"), yeni_baslangic, kapatilacak), t.d.jeton);
    }
    QStringList mizan(const QString& donem = QString())
    {
        QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), t.d.sirket}};
        // Without a period the parameter is left out altogether and the report covers all time.
        if (!donem.isEmpty())
            q << qMakePair(QStringLiteral("period_id"), donem);
        QStringList l;
        // A row becomes one string of code, debit and credit, such as "C00002 1545.00 0.00", so
        // one comparison covers the whole report, its order included.
        for (const QJsonValue& v : s->get(yol(QStringLiteral("/raporlar/cari-mizan"), q), t.d.jeton).dizi())
            l << QStringLiteral("%1 %2 %3").arg(v.toObject().value(QStringLiteral("kod")).toString(), v.toObject().value(QStringLiteral("borc")).toString(),
                                              v.toObject().value(QStringLiteral("alacak")).toString());
        return l;
    }
    QJsonObject donem(const QString& id)
    {
        // Read anew on each call, so a check after a transfer or an undo sees the current active
        // flag and end date.
        return bul(s->get(sorgulu(QStringLiteral("/tanimlar/donemler"), t.d.sirket), t.d.jeton).dizi(), QStringLiteral("id"), id);
    }
    QJsonArray ekstre(const QString& cari, const QString& donem = QString())
    {
        QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("business_partner_id"), cari}};
        // As in mizan(), an empty period asks for the statement of all time.
        if (!donem.isEmpty())
            q << qMakePair(QStringLiteral("period_id"), donem);
        return s->get(yol(QStringLiteral("/raporlar/cari-ekstre"), q), t.d.jeton).dizi();
    }
    bool aktif_mi(const QString& cari) { return s->get(QStringLiteral("/tanimlar/cariler/") + cari, t.d.jeton).nesne().value(QStringLiteral("aktif")).toBool(); }

private slots:
    void initTestCase() { QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata())); }
    void init()
    {
        // Qt runs init() before each test function and each data row, so a row does not build on
        // what the one before it transferred. This call comes first because donem() below needs
        // the period id in t.d.
        QVERIFY2(tarihce_kur(), qPrintable(s->son_hata()));
        // The demo period starts on the first day of the year the server was reset in; the new
        // one starts after the seeded history.
        kaynak_baslangici = QDate::fromString(donem(t.d.donem).value(QStringLiteral("baslangic_tarihi")).toString(), Qt::ISODate);
        // The new period must start later than the old one, hence the extra day. An old start of
        // 2026-01-01 gives the later of 2026-01-02 and 2026-04-01, so 2026-04-01; an old start of
        // 2027-01-01 gives 2027-01-02.
        yeni_baslangic = (std::max(kaynak_baslangici.addDays(1), QDate(2026, 4, 1))).toString(Qt::ISODate);
    }
    // Whatever a test wrote, the sums kept per lot still agree with the lines.
    void cleanup()
    {
        // An empty text means no difference; otherwise the text itself becomes the failure
        // message.
        const QString fark = lot_toplamlari_farki(*s);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    void onizleme_ve_devir_ve_geri_alma()
    {
        // Both snapshots are taken before anything is transferred; the undo at the end has to
        // bring back exactly these.
        const QStringList once = mizan();
        const QJsonArray akdeniz_once = ekstre(t.akdeniz());
        QJsonObject o = onizleme(t.d.donem);
        QCOMPARE(o.value(QStringLiteral("devredildi_mi")).toBool(), false);
        QCOMPARE(o.value(QStringLiteral("acik_parti")).toInt(), 2);
        QStringList satirlar;
        for (const QJsonValue& v : o.value(QStringLiteral("satirlar")).toArray())
            satirlar << v.toObject().value(QStringLiteral("kod")).toString() + QLatin1Char(' ') + v.toObject().value(QStringLiteral("bakiye")).toString();
        // The preview lists a partner at zero too: C00004 is here but not in the counts of the
        // transfer below.
        QCOMPARE(satirlar, (QStringList{"C00001 -5700.00", "C00002 1545.00", "C00003 -2680.00", "C00004 0.00"}));

        // Kaya is closed, the others carry on.
        const HttpYaniti y = devret({t.kaya()});
        QCOMPARE(y.durum, 201);
        const QJsonObject r = y.nesne();
        QCOMPARE(r.value(QStringLiteral("kapatilan_sayisi")).toInt(), 1);
        // Four partners, one closed, yet only two carried, because C00004 stands at 0.00. The
        // carried total is -5700.00 + 1545.00 = -4155.00; the closed -2680.00 shows up as the loss
        // instead.
        QCOMPARE(r.value(QStringLiteral("devredilen_sayisi")).toInt(), 2);
        QCOMPARE(r.value(QStringLiteral("devredilen_toplam")).toString(), QStringLiteral("-4155.00"));
        QCOMPARE(r.value(QStringLiteral("zarar_toplami")).toString(), QStringLiteral("-2680.00"));
        QCOMPARE(r.value(QStringLiteral("kaynak_donem_ad")).toString(), donem(t.d.donem).value(QStringLiteral("ad")).toString());
        const QString yeni = r.value(QStringLiteral("hedef_period_id")).toString();
        QCOMPARE(donem(yeni).value(QStringLiteral("aktif")).toBool(), true);
        QCOMPARE(donem(t.d.donem).value(QStringLiteral("aktif")).toBool(), false);
        // The old period ends one day before the new one starts, so they neither overlap nor leave
        // a gap: a start of 2026-04-01 gives an end of 2026-03-31.
        QCOMPARE(donem(t.d.donem).value(QStringLiteral("bitis_tarihi")).toString(), (QDate::fromString(yeni_baslangic, Qt::ISODate).addDays(-1)).toString(Qt::ISODate));
        QCOMPARE(aktif_mi(t.kaya()), false);
        // Kaya nets zero in the old period through its closing row; the others open in the new one.
        const QJsonArray kaya = ekstre(t.kaya(), t.d.donem);
        QJsonObject kapanis;
        // Rows marked hesaba_katilmaz are passed over and the last remaining row is kept, which
        // has to be the closing one. Its debit of 2680.00 against a balance of -2680.00 leaves
        // 0.00.
        for (const QJsonValue& v : kaya)
            if (!v.toObject().value(QStringLiteral("hesaba_katilmaz")).toBool())
                kapanis = v.toObject();
        QCOMPARE(kapanis.value(QStringLiteral("belge_tipi")).toString(), QStringLiteral("devir_kapanis"));
        QCOMPARE(kapanis.value(QStringLiteral("borc")).toString(), QStringLiteral("2680.00"));
        QCOMPARE(kapanis.value(QStringLiteral("bakiye")).toString(), QStringLiteral("0.00"));
        QCOMPARE(kapanis.value(QStringLiteral("aciklama")).toString(), QStringLiteral("Dönem devri: kalan bakiye zarar yazıldı"));
        // The new period holds a single row for this partner, an opening on its first day with the
        // whole balance, and none of the older documents.
        const QJsonArray akdeniz_yeni = ekstre(t.akdeniz(), yeni);
        QCOMPARE(akdeniz_yeni.size(), 1);
        QCOMPARE(akdeniz_yeni.at(0).toObject().value(QStringLiteral("belge_tipi")).toString(), QStringLiteral("acilis"));
        QCOMPARE(akdeniz_yeni.at(0).toObject().value(QStringLiteral("tarih")).toString(), yeni_baslangic);
        QCOMPARE(akdeniz_yeni.at(0).toObject().value(QStringLiteral("bakiye")).toString(), QStringLiteral("1545.00"));
        // No period is named here, so old rows and opening row must not add up: counted twice,
        // 1545.00 would read 3090.00.
        QCOMPARE(cari_bakiye(t.akdeniz()), QStringLiteral("1545.00"));
        QCOMPARE(cari_bakiye(t.yilmaz()), QStringLiteral("-5700.00"));
        // C00003 is absent because a closed partner gets no opening, while C00004 is listed at
        // zero. Credit balances keep their minus sign in the last column.
        QCOMPARE(mizan(yeni), (QStringList{"C00001 0.00 -5700.00", "C00002 1545.00 0.00", "C00004 0.00 0.00"}));
        // All time, nothing is counted twice and the closed partner is square.
        QCOMPARE(mizan(), (QStringList{"C00001 0.00 -5700.00", "C00002 1545.00 0.00", "C00003 0.00 0.00", "C00004 0.00 0.00"}));
        QCOMPARE(onizleme(t.d.donem).value(QStringLiteral("devredildi_mi")).toBool(), true);

        // One period is transferred once; only the newest transfer is undone.
        const HttpYaniti iki_kez = devret();
        QCOMPARE(iki_kez.durum, 409);
        QCOMPARE(iki_kez.detay(), QStringLiteral("Bu dönem daha önce devredilmiş; aynı dönem iki kez devredilemez."));
        // The second transfer leaves the period the first one made, so it must start after that
        // one: 2026-04-01 plus 60 days is 2026-05-31.
        const QString ikinci_baslangic = (QDate::fromString(yeni_baslangic, Qt::ISODate).addDays(60)).toString(Qt::ISODate);
        const HttpYaniti ikinci = s->post(QStringLiteral("/devirler"), istek(yeni, QStringLiteral("Sonraki sezon"), ikinci_baslangic, {}), t.d.jeton);
        QCOMPARE(ikinci.durum, 201);
        const QJsonArray devirler = s->get(sorgulu(QStringLiteral("/devirler"), t.d.sirket), t.d.jeton).dizi();
        QCOMPARE(devirler.size(), 2);
        // The list comes newest first, so the second transfer stands at index 0.
        QCOMPARE(devirler.at(0).toObject().value(QStringLiteral("id")), ikinci.nesne().value(QStringLiteral("id")));
        // The older transfer is refused while the second still builds on its target period. The
        // same request succeeds once the second is undone, so transfers come off in reverse order.
        const HttpYaniti eski = s->sil(QStringLiteral("/devirler/") + r.value(QStringLiteral("id")).toString(), t.d.jeton);
        QCOMPARE(eski.durum, 409);
        QCOMPARE(eski.detay(), QStringLiteral("Yalnızca en son yapılan devir geri alınabilir."));
        QCOMPARE(s->sil(QStringLiteral("/devirler/") + ikinci.nesne().value(QStringLiteral("id")).toString(), t.d.jeton).durum, 204);
        QCOMPARE(donem(yeni).value(QStringLiteral("aktif")).toBool(), true);
        QCOMPARE(s->sil(QStringLiteral("/devirler/") + r.value(QStringLiteral("id")).toString(), t.d.jeton).durum, 204);

        // Every balance is back; the new periods stay.
        QCOMPARE(mizan(), once);
        // Whole rows are compared, not just the balance, so a closing or opening row left behind
        // would show.
        QCOMPARE(ekstre(t.akdeniz()), akdeniz_once);
        QCOMPARE(aktif_mi(t.kaya()), true);
        QCOMPARE(donem(t.d.donem).value(QStringLiteral("aktif")).toBool(), true);
        // isNull() holds for a JSON null and not for a missing key, so the end date set by the
        // transfer must really be cleared.
        QVERIFY(donem(t.d.donem).value(QStringLiteral("bitis_tarihi")).isNull());
        // The period outlives its transfer and keeps its name, and a name in use is refused with
        // 409. That is why the repeat below is called "Yeniden" and not "Yeni sezon".
        QVERIFY(!donem(yeni).isEmpty());
        QCOMPARE(cari_bakiye(t.kaya()), QStringLiteral("-2680.00"));
        QCOMPARE(onizleme(t.d.donem).value(QStringLiteral("devredildi_mi")).toBool(), false);
        // A later transfer of the same period is allowed again.
        QCOMPARE(s->post(QStringLiteral("/devirler"), istek(t.d.donem, QStringLiteral("Yeniden"), yeni_baslangic, {}), t.d.jeton).durum, 201);
    }

    void devir_istegi_denetimi_data()
    {
        // The rows hold markers, because the real values are known only once init() has run: "+"
        // becomes yeni_baslangic, "=" the start of the old period and "$ad" its name.
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QString>("kapatilacak");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("detay");
        // Two spaces rather than an empty text: a name made of blanks counts as none.
        QTest::newRow("ad yok") << "  " << "+" << QString() << QString() << 422 << "Yeni dönemin adı gerekli.";
        QTest::newRow("ad var") << "$ad" << "+" << QString() << QString() << 409 << "'$ad' adında bir dönem zaten var.";
        QTest::newRow("başlangıç yok") << "Yeni" << QString() << QString() << QString() << 422 << "Yeni dönemin başlangıç tarihi gerekli.";
        // Starting on the same day is already too early, which is the limit the extra day in
        // init() respects.
        QTest::newRow("başlangıç erken") << "Yeni" << "=" << QString() << QString() << 422 << "Yeni dönemin başlangıcı devredilen dönemin başlangıcından sonra olmalı.";
        // yeni_baslangic is never earlier than 2026-04-01, so this end date lies before it in
        // whatever year the test runs.
        QTest::newRow("bitiş önce") << "Yeni" << "+" << "2020-01-01" << QString() << 422 << "Bitiş tarihi başlangıçtan önce olamaz.";
        QTest::newRow("cari dönemde yok") << "Yeni" << "+" << QString() << "yok" << 422 << "Kapatılacak cari bu dönemde yok: yok.";
    }
    void devir_istegi_denetimi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, baslangic);
        QFETCH(QString, bitis);
        QFETCH(QString, kapatilacak);
        QFETCH(int, durum);
        QFETCH(QString, detay);
        const QString mevcut = donem(t.d.donem).value(QStringLiteral("ad")).toString();
        ad.replace(QStringLiteral("$ad"), mevcut);
        // The server quotes the name in its message, so the expected text needs the real one too.
        detay.replace(QStringLiteral("$ad"), mevcut);
        if (baslangic == QLatin1String("+"))
            baslangic = yeni_baslangic;
        if (baslangic == QLatin1String("="))
            baslangic = (kaynak_baslangici).toString(Qt::ISODate);
        QJsonObject g = istek(t.d.donem, ad, baslangic, kapatilacak.isEmpty() ? QJsonArray() : QJsonArray{kapatilacak});
        // Replaces the null that istek() put under this key.
        if (!bitis.isEmpty())
            g.insert(QStringLiteral("yeni_donem_bitis"), bitis);
        // Taken right before the request, so a refusal that had already created the period or
        // closed a partner would be caught.
        const QJsonObject once = dokum(*s);
        const HttpYaniti y = s->post(QStringLiteral("/devirler"), g, t.d.jeton);
        QCOMPARE(y.durum, durum);
        QCOMPARE(y.detay(), detay);
        QCOMPARE(dokum(*s), once);
    }

    // Nothing dated into a transferred period may change it until the transfer is undone.
    void devredilmis_doneme_yazilmaz_data()
    {
        // sira is the index into the yazimlar list of the test below. Both must keep the same
        // order, or a row name would stand for another write; a new row needs its call at the same
        // place.
        QTest::addColumn<int>("sira");
        QTest::newRow("yeni satış") << 0;
        QTest::newRow("satış düzeltmesi") << 1;
        QTest::newRow("satış silme") << 2;
        QTest::newRow("alış silme") << 3;
        QTest::newRow("serbest masraf") << 4;
        QTest::newRow("elle kasa hareketi") << 5;
        QTest::newRow("fire") << 6;
        QTest::newRow("fire geri alma") << 7;
        QTest::newRow("hakediş") << 8;
        QTest::newRow("masraf silme") << 9;
    }
    void devredilmis_doneme_yazilmaz()
    {
        QFETCH(int, sira);
        QCOMPARE(devret({t.kaya()}).durum, 201);
        // The day of the write falls in the old period.
        s->saati_ayarla(QDateTime(kaynak_baslangici, QTime(12, 0)));
        // The first day is the earliest date that still belongs to the old period.
        const QString gun = (kaynak_baslangici).toString(Qt::ISODate);
        // Read up front because the update sends the invoice's own date back, so it does not try
        // to move the sale to another period.
        const QJsonObject s1 = s->get(QStringLiteral("/satis-faturalari/") + t.id("S1"), t.d.jeton).nesne();
        // Building the list sends nothing. Each entry is a call held back until its index is
        // picked, so one write runs per data row.
        const QList<std::function<HttpYaniti()>> yazimlar{
            [&] {
                return s->post(QStringLiteral("/satis-faturalari"),
                               satis(t, t.akdeniz(), gun, {satis_satiri(t.id("A1.lot1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"))}, {}), t.d.jeton);
            },
            [&] {
                // The figures agree, 300 times 15 being 4500, so the refusal can be put down to
                // the period and not to the sums.
                QJsonObject g = satis(t, t.akdeniz(), s1.value(QStringLiteral("tarih")).toString(),
                                      {satis_satiri(t.id("A1.lot1"), QStringLiteral("300"), QStringLiteral("15"), QStringLiteral("4500"), QStringLiteral("1"))}, {});
                g.remove(QStringLiteral("odemeler"));
                return s->istek("PUT", QStringLiteral("/satis-faturalari/") + t.id("S1"), g, t.d.jeton);
            },
            [&] { return s->sil(QStringLiteral("/satis-faturalari/") + t.id("S1"), t.d.jeton); },
            [&] { return s->sil(QStringLiteral("/alis-faturalari/") + t.id("A1"), t.d.jeton); },
            [&] {
                return s->post(QStringLiteral("/masraf-fisleri"),
                               masraf(t, gun, QStringLiteral("odenmis"), {masraf_satiri(QStringLiteral("Çay"), QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("0"))}), t.d.jeton);
            },
            [&] {
                QJsonObject h = hareket(t.d, QStringLiteral("tahsilat"), QStringLiteral("10"), t.akdeniz());
                h.insert(QStringLiteral("tarih"), gun);
                return s->post(QStringLiteral("/kasa/hareketler"), h, t.d.jeton);
            },
            [&] {
                // This body names no date; the server clock set above places the write in the old
                // period.
                return s->post(QStringLiteral("/stok/sifirla"),
                               QJsonObject{{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("lot_id"), t.id("A1.lot1")}, {QStringLiteral("kilo"), QStringLiteral("1")},
                                           {QStringLiteral("sebep"), QStringLiteral("curudu")}},
                               t.d.jeton);
            },
            [&] { return s->sil(QStringLiteral("/stok/fireler/") + t.id("F1"), t.d.jeton); },
            [&] { return s->post(QStringLiteral("/alis-faturalari/") + t.id("A2") + QStringLiteral("/hesaba-at"), QJsonValue(QJsonValue::Undefined), t.d.jeton); },
            [&] { return s->sil(QStringLiteral("/masraf-fisleri/") + t.id("M1"), t.d.jeton); },
        };
        // Taken after the transfer and the clock change, so the comparison covers the refused
        // write alone.
        const QJsonObject once = dokum(*s);
        const HttpYaniti y = yazimlar.at(sira)();
        QCOMPARE(y.durum, 409);
        // New records, changes and deletions all get this same text, with the period's name in
        // place of %1.
        QCOMPARE(y.detay(), QStringLiteral("Bu kayıt devredilmiş '%1' dönemine düşüyor; önce devri geri alın.").arg(donem(t.d.donem).value(QStringLiteral("ad")).toString()));
        QCOMPARE(dokum(*s), once);
    }
};

// Q_OBJECT stands in a .cpp file here, so the moc output included below must supply the
// meta-object code; without it the test would not link.
TARVELO_TEST_MAIN(TstSunucuDevir)
#include "tst_sunucu_devir.moc"
