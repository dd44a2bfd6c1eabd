// Cash boxes and movements, the audit log and its undo, error reports and notifications of
// the stand-in server.

#include "demo_sunucusu.h"
#include "test_destek.h"

#include <atomic>
#include <thread>

using namespace test_destek;
using namespace sunucu_testi;

// Drives the cash, audit log, error report and notification paths over HTTP and checks replies,
// balances and log entries against each other. The fixture s (server) and d (ids and token of the
// demo business) comes from DemoSunucusu, and init builds the demo again before each test and data
// row, so exact counts and codes can be expected. Most tests write something, then read it back
// through bakiye, hareketler or son_girdi. An undo takes its log id from the newest deletion
// entry, so that entry has to be read after the DELETE. Money is compared as text with two
// decimals, never as a floating number.
class TstSunucuKasaDenetim : public DemoSunucusu
{
    Q_OBJECT

    QJsonArray hareketler(const QList<QPair<QString, QString>>& ek = {})
    {
        // The company is part of each call because the server refuses the list without it; ek adds
        // further filters behind it.
        QList<QPair<QString, QString>> q{{QStringLiteral("company_id"), d.sirket}};
        q << ek;
        return s->get(yol_ve_sorgu(QStringLiteral("/kasa/hareketler"), q), d.jeton).dizi();
    }
    // Compares as text, so the sign and both decimals count: -50.00 and not -50.
    QString bakiye(const QString& kasa)
    {
        for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/kasa/bakiye"), d.sirket), d.jeton).dizi())
            if (v.toObject().value(QStringLiteral("kasa_id")).toString() == kasa)
                return v.toObject().value(QStringLiteral("bakiye")).toString();
        // A box that is not in the list gives a word instead of an amount, so it cannot be
        // mistaken for an empty box with 0.00.
        return QStringLiteral("yok");
    }
    // The newest audit entry of a kind and action.
    QJsonObject son_girdi(const QString& islem, const QString& varlik)
    {
        // The log is listed newest first, so the first element is the latest entry that passes
        // both filters.
        const QJsonArray l = s->get(yol_ve_sorgu(QStringLiteral("/loglar"), {{QStringLiteral("islem"), islem}, {QStringLiteral("varlik"), varlik}}), d.jeton).dizi();
        // With no match the object is empty, and a field read from it is an empty text, which then
        // fails the comparison in the caller.
        return l.isEmpty() ? QJsonObject() : l.at(0).toObject();
    }
    // Adds a box in euro next to the demo box in TRY, so a test can see a currency follow its box.
    // Gives the new id, or an empty text if the server refused.
    QString ikinci_kasa(bool varsayilan = false)
    {
        return s->post(QStringLiteral("/kasa/kasalar"),
                       QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("kod"), QStringLiteral("EUR1")}, {QStringLiteral("ad"), QStringLiteral("Döviz")},
                                   {QStringLiteral("para_birimi"), QStringLiteral("EUR")}, {QStringLiteral("varsayilan"), varsayilan}},
                       d.jeton)
            .nesne()
            .value(QStringLiteral("id"))
            .toString();
    }

private slots:
    // Started once for the class; the tests share the server and only its data is renewed.
    void initTestCase() { sunucuyu_baslat(); }
    void init() { demoyu_kur(); }

    // Follows one box through four movements: 1250.50 in, then 0.30, 0.20 and 1300 out, with the
    // balance read in between.
    void bakiye_hareketlerden_toplanir()
    {
        // A box without movements must still be listed, with 0.00.
        QCOMPARE(bakiye(d.kasa), QStringLiteral("0.00"));
        HttpYaniti y = s->post(QStringLiteral("/kasa/hareketler"), hareket(d, QStringLiteral("tahsilat"), QStringLiteral("1250.50"), d.cariler.at(1)), d.jeton);
        QCOMPARE(y.durum, 201);
        const QJsonObject h = y.nesne();
        // The amount comes back as text and in the same two decimals.
        QCOMPARE(h.value(QStringLiteral("tutar")).toString(), QStringLiteral("1250.50"));
        QCOMPARE(h.value(QStringLiteral("period_id")).toString(), d.donem);
        QCOMPARE(h.value(QStringLiteral("olusturan_kullanici_id")).toString(), d.yonetici);
        QCOMPARE(h.value(QStringLiteral("duzenlenebilir")).toBool(), true);
        // A movement entered by hand has no source document, and that goes together with
        // duzenlenebilir being true above; belgeden_dogan_hareket covers the opposite case.
        QVERIFY(h.value(QStringLiteral("kaynak_turu")).isNull());
        // The amount must appear under tutar alone; this second key must not show up in a reply.
        QVERIFY(!h.contains(QStringLiteral("tutar_kurus")));
        // A number as JSON number, one of 0.1 + 0.2 kind: exact cents.
        QJsonObject sayi = hareket(d, QStringLiteral("odeme"), QString());
        // Binary floating point holds 0.3 slightly too low, so an amount cut off instead of
        // rounded could lose a cent. The balance below tells: it comes out even only if exactly 30
        // cents were booked.
        sayi.insert(QStringLiteral("tutar"), 0.3);
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), sayi, d.jeton).durum, 201);
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), hareket(d, QStringLiteral("odeme"), QStringLiteral("0.20")), d.jeton).durum, 201);
        // 1250.50 - 0.30 - 0.20 = 1250.00.
        QCOMPARE(bakiye(d.kasa), QStringLiteral("1250.00"));
        // A payment larger than the balance is accepted and takes the box below zero: 1250.00 -
        // 1300 = -50.00.
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), hareket(d, QStringLiteral("odeme"), QStringLiteral("1300")), d.jeton).durum, 201);
        QCOMPARE(bakiye(d.kasa), QStringLiteral("-50.00"));
        // The audit text in the display form.
        QCOMPARE(son_girdi(QStringLiteral("ekleme"), QStringLiteral("kasa_hareketi")).value(QStringLiteral("ozet")).toString(),
                 QStringLiteral("Kasa hareketi eklendi: Ödeme 1.300,00 TRY — MERKEZ"));
        // Searches in lower case for a name stored with a capital. Of the four movements only the
        // first has a partner, and the varlik filter keeps out entries of other kinds that name
        // the same partner.
        const QJsonArray l = s->get(yol_ve_sorgu(QStringLiteral("/loglar"), {{QStringLiteral("arama"), QStringLiteral("akdeniz")}, {QStringLiteral("varlik"), QStringLiteral("kasa_hareketi")}}), d.jeton).dizi();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).toObject().value(QStringLiteral("ozet")).toString(), QStringLiteral("Kasa hareketi eklendi: Tahsilat 1.250,50 TRY — MERKEZ — Akdeniz Meyve Pazarı"));
    }

    void hareket_filtreleri()
    {
        // A failing QCOMPARE returns from the lambda only. The test is marked as failed but goes
        // on, so later counts may fail as a consequence.
        auto ekle = [&](const QString& tip, const QString& tarih, const QString& cari) {
            QJsonObject h = hareket(d, tip, QStringLiteral("10"), cari);
            h.insert(QStringLiteral("tarih"), tarih);
            QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), h, d.jeton).durum, 201);
        };
        // Entered out of date order, 2 March before 1 March, so that the order of the list can be
        // told from the order of entry.
        ekle(QStringLiteral("tahsilat"), QStringLiteral("2026-03-02"), d.cariler.at(1));
        ekle(QStringLiteral("odeme"), QStringLiteral("2026-03-01"), QString());
        ekle(QStringLiteral("tahsilat"), QStringLiteral("2026-03-03"), QString());
        QCOMPARE(hareketler().size(), 3);
        QCOMPARE(hareketler().at(0).toObject().value(QStringLiteral("tarih")).toString(), QStringLiteral("2026-03-01"));   // by date
        // The same day as start and end gives its one movement, so both bounds belong to the
        // range.
        QCOMPARE(hareketler({{QStringLiteral("baslangic"), QStringLiteral("2026-03-02")}, {QStringLiteral("bitis"), QStringLiteral("2026-03-02")}}).size(), 1);
        // Two of the three movements are receipts.
        QCOMPARE(hareketler({{QStringLiteral("islem_tipi"), QStringLiteral("tahsilat")}}).size(), 2);
        QCOMPARE(hareketler({{QStringLiteral("business_partner_id"), d.cariler.at(1)}}).size(), 1);
        QCOMPARE(hareketler({{QStringLiteral("bitis"), QString()}}).size(), 3);   // an empty value counts as absent
        // A date in the day-first form is an error and not a filter that is silently dropped,
        // which would return the whole list.
        const HttpYaniti y = s->get(yol_ve_sorgu(QStringLiteral("/kasa/hareketler"), {{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("baslangic"), QStringLiteral("02.03.2026")}}), d.jeton);
        QCOMPARE(y.durum, 422);
        QCOMPARE(y.hata_yerleri(), QStringList{QStringLiteral("query.baslangic")});
        // The company is required, and the place begins with query instead of body because it is a
        // URL parameter.
        QCOMPARE(s->get(QStringLiteral("/kasa/hareketler"), d.jeton).hata_yerleri(), QStringList{QStringLiteral("query.company_id")});
    }

    // One movement is changed step by step, each step building on the state the one before it
    // left, so the order matters.
    void hareket_duzeltme()
    {
        // The euro box must exist before the movement can be moved into it.
        const QString kasa2 = ikinci_kasa();
        const QString id = s->post(QStringLiteral("/kasa/hareketler"), hareket(d, QStringLiteral("tahsilat"), QStringLiteral("40"), d.cariler.at(1)), d.jeton).nesne().value(QStringLiteral("id")).toString();
        // Absent partner keeps it.
        HttpYaniti y = s->patch(QStringLiteral("/kasa/hareketler/") + id, QJsonObject{{QStringLiteral("tutar"), QStringLiteral("45.5")}}, d.jeton);
        QCOMPARE(y.durum, 200);
        // A single decimal is taken and comes back filled up to two.
        QCOMPARE(y.nesne().value(QStringLiteral("tutar")).toString(), QStringLiteral("45.50"));
        QCOMPARE(y.nesne().value(QStringLiteral("business_partner_id")).toString(), d.cariler.at(1));
        // Another box: its currency; null partner detaches.
        y = s->patch(QStringLiteral("/kasa/hareketler/") + id, QJsonObject{{QStringLiteral("cash_register_id"), kasa2}, {QStringLiteral("business_partner_id"), QJsonValue()}}, d.jeton);
        QCOMPARE(y.durum, 200);
        // The request named only the new box. The movement's currency has to follow it, or a TRY
        // amount would stay in a EUR box.
        QCOMPARE(y.nesne().value(QStringLiteral("para_birimi")).toString(), QStringLiteral("EUR"));
        QVERIFY(y.nesne().value(QStringLiteral("business_partner_id")).isNull());
        // The whole amount leaves the old box and appears in the new one as the same figure,
        // 45.50, with no conversion.
        QCOMPARE(bakiye(d.kasa), QStringLiteral("0.00"));
        QCOMPARE(bakiye(kasa2), QStringLiteral("45.50"));
        // The audit detail also lists the currency, although the request did not name it.
        const QString detay = son_girdi(QStringLiteral("guncelleme"), QStringLiteral("kasa_hareketi")).value(QStringLiteral("detay")).toString();
        QVERIFY2(detay.contains(QStringLiteral("para_birimi: TRY → EUR")), qPrintable(detay));
        // A box that has seen movements keeps its currency; an inactive box takes no movement.
        y = s->patch(QStringLiteral("/kasa/kasalar/") + kasa2, QJsonObject{{QStringLiteral("para_birimi"), QStringLiteral("USD")}}, d.jeton);
        // The movement of 45.50 now lies in this box, and a new currency would give that amount
        // another meaning.
        QCOMPARE(y.durum, 409);
        QCOMPARE(y.detay(), QStringLiteral("Hareket görmüş kasanın para birimi değiştirilemez."));
        // An empty currency counts as not given, so this passes although a real change of currency
        // has just been refused. It also makes the box inactive for the next steps.
        QCOMPARE(s->patch(QStringLiteral("/kasa/kasalar/") + kasa2, QJsonObject{{QStringLiteral("para_birimi"), QString()}, {QStringLiteral("aktif"), false}}, d.jeton).durum, 200);
        // An inactive box blocks the correction of a movement it already holds, not only new ones.
        y = s->patch(QStringLiteral("/kasa/hareketler/") + id, QJsonObject{{QStringLiteral("tutar"), QStringLiteral("1")}}, d.jeton);
        QCOMPARE(y.durum, 409);
        QCOMPARE(y.detay(), QStringLiteral("Kasa pasif; bu kasaya hareket girilemez."));
        // Box and currency are set to match each other, so a wrong currency cannot be the reason
        // for the 409.
        QJsonObject h = hareket(d, QStringLiteral("odeme"), QStringLiteral("1"));
        h.insert(QStringLiteral("cash_register_id"), kasa2);
        h.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), h, d.jeton).durum, 409);
        // A currency other than the box's, and a box of another company.
        h = hareket(d, QStringLiteral("odeme"), QStringLiteral("1"));
        h.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        // The demo box is in TRY, and the message names the currency that it expects.
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), h, d.jeton).detay(), QStringLiteral("Para birimi kasanın para birimiyle (TRY) aynı olmalı."));
    }

    void belgeden_dogan_hareket()
    {
        // Seeded directly, because this movement must carry a source document. The reply maps each
        // ref to the id the server made, here h.
        const QJsonObject r = s->tohum(QJsonObject{{QStringLiteral("kasa_hareketleri"), QJsonArray{QJsonObject{
            {QStringLiteral("ref"), QStringLiteral("h")}, {QStringLiteral("company_id"), d.sirket}, {QStringLiteral("cash_register_id"), d.kasa},
            {QStringLiteral("islem_tipi"), QStringLiteral("tahsilat")}, {QStringLiteral("tarih"), QStringLiteral("2026-03-05")}, {QStringLiteral("tutar"), QStringLiteral("99")},
            {QStringLiteral("kaynak_turu"), QStringLiteral("satis_faturasi")}, {QStringLiteral("kaynak_id"), QStringLiteral("f-1")}}}}});
        const QString id = r.value(QStringLiteral("h")).toString();
        // An empty id would turn the paths below into the path of the list.
        QVERIFY(!id.isEmpty());
        // The source is what makes the movement read-only.
        QCOMPARE(s->get(QStringLiteral("/kasa/hareketler/") + id, d.jeton).nesne().value(QStringLiteral("duzenlenebilir")).toBool(), false);
        const HttpYaniti y = s->patch(QStringLiteral("/kasa/hareketler/") + id, QJsonObject{{QStringLiteral("tutar"), QStringLiteral("1")}}, d.jeton);
        QCOMPARE(y.durum, 409);
        QCOMPARE(y.detay(), QStringLiteral("Bu kasa hareketi bir belge kaydından doğdu; belgesinin ekranından düzeltin."));
        // Deleting it would leave its document apart from the cash ledger: refused too.
        const HttpYaniti sil = s->sil(QStringLiteral("/kasa/hareketler/") + id, d.jeton);
        QCOMPARE(sil.durum, 409);
        // Deleting and changing are refused with the same sentence.
        QCOMPARE(sil.detay(), y.detay());
        // The refused delete must have left the record in place.
        QCOMPARE(s->get(QStringLiteral("/kasa/hareketler/") + id, d.jeton).durum, 200);
    }

    // The default flag moves between two boxes, and the log must show each box that changed.
    void tek_varsayilan_kasa()
    {
        // Creating a box as the default takes the flag away from the demo box within the same
        // request.
        const QString kasa2 = ikinci_kasa(true);
        const QJsonArray l = s->get(sorgulu(QStringLiteral("/kasa/kasalar"), d.sirket), d.jeton).dizi();
        QCOMPARE(l.size(), 2);
        // Boxes are listed in creation order, so index 0 is the demo box and index 1 the new one.
        QCOMPARE(l.at(0).toObject().value(QStringLiteral("varsayilan")).toBool(), false);
        QCOMPARE(l.at(1).toObject().value(QStringLiteral("varsayilan")).toBool(), true);
        // Moves the flag back, this time through a change instead of a creation.
        QCOMPARE(s->patch(QStringLiteral("/kasa/kasalar/") + d.kasa, QJsonObject{{QStringLiteral("varsayilan"), true}}, d.jeton).durum, 200);
        QCOMPARE(s->get(sorgulu(QStringLiteral("/kasa/kasalar"), d.sirket), d.jeton).dizi().at(1).toObject().value(QStringLiteral("varsayilan")).toBool(), false);
        // Each change has its own entry.
        const QJsonArray g = s->get(yol_ve_sorgu(QStringLiteral("/loglar"), {{QStringLiteral("varlik"), QStringLiteral("kasa")}, {QStringLiteral("islem"), QStringLiteral("guncelleme")}}), d.jeton).dizi();
        // Creating the second box changed the first one (1 entry), and the PATCH changed both
        // boxes (2 entries): together 3. The creation itself is logged under ekleme and does not
        // count here.
        QCOMPARE(g.size(), 3);
        // The code is compared without regard to case, so merkez collides with MERKEZ, and the
        // message shows the stored spelling.
        QCOMPARE(s->post(QStringLiteral("/kasa/kasalar"), QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("kod"), QStringLiteral("merkez")}, {QStringLiteral("ad"), QStringLiteral("X")}}, d.jeton).detay(),
                 QStringLiteral("Bu kodla bir kasa zaten var: MERKEZ."));
        Q_UNUSED(kasa2);
    }

    // Covers the two ways a reply can be lost: after the server has done the work and before it
    // has begun. The client sees the same thing in both cases.
    void yanit_kaybolsa_da_hareket_yazilir()
    {
        // This fault lets the server carry out the POST and then close the connection without a
        // reply. An accepted fault gives a text that is not empty.
        QVERIFY(!s->ariza_ekle({{QStringLiteral("yontem"), QStringLiteral("POST")}, {QStringLiteral("yol"), QStringLiteral("/kasa/hareketler")},
                                {QStringLiteral("tur"), QStringLiteral("isle_sonra_sustur")}, {QStringLiteral("kapat"), true}})
                     .isEmpty());
        QJsonObject h = hareket(d, QStringLiteral("tahsilat"), QStringLiteral("77.70"));
        // The document number lets the test recognise the movement without the reply, which would
        // have held its id.
        h.insert(QStringLiteral("belge_no"), QStringLiteral("KAYIP-1"));
        const HttpYaniti y = s->post(QStringLiteral("/kasa/hareketler"), h, d.jeton);
        QCOMPARE(y.durum, 0);   // no reply at all
        const QJsonArray l = hareketler();
        // Exactly one: the write took place and was not repeated behind the caller's back.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).toObject().value(QStringLiteral("belge_no")).toString(), QStringLiteral("KAYIP-1"));
        QCOMPARE(bakiye(d.kasa), QStringLiteral("77.70"));
        // The audit entry must name the same record, so the log is complete although nobody got
        // the reply.
        QCOMPARE(son_girdi(QStringLiteral("ekleme"), QStringLiteral("kasa_hareketi")).value(QStringLiteral("kayit_id")).toString(),
                 l.at(0).toObject().value(QStringLiteral("id")).toString());
        // A request lost before it was handled writes nothing.
        s->ariza_ekle({{QStringLiteral("yol"), QStringLiteral("/kasa/*")}, {QStringLiteral("tur"), QStringLiteral("isleme_sustur")}, {QStringLiteral("kapat"), true}});
        // The body is the same as before, so the count below would rise to 2 if the server had
        // handled it.
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), h, d.jeton).durum, 0);
        // This read is also under /kasa/, so the fault has to be used up by the POST above for it
        // to be answered.
        QCOMPARE(hareketler().size(), 1);
    }

    void silme_geri_alinir_data()
    {
        // The values are the kind names of the audit log. They select how the record is made, the
        // path that deletes it and the filter that finds its entry.
        QTest::addColumn<QString>("varlik");
        QTest::newRow("cari") << QStringLiteral("cari");
        QTest::newRow("stok") << QStringLiteral("stok");
        QTest::newRow("kasa hareketi") << QStringLiteral("kasa_hareketi");
        QTest::newRow("kullanıcı") << QStringLiteral("kullanici");
        QTest::newRow("şirket (depo, dönem, kasa ile)") << QStringLiteral("sirket");
        QTest::newRow("depo") << QStringLiteral("depo");
        QTest::newRow("kasa") << QStringLiteral("kasa");
        QTest::newRow("liste öğesi") << QStringLiteral("liste_ogesi");
        QTest::newRow("not") << QStringLiteral("not");
    }
    // The course is the same for each kind: make a record, delete it, find its log entry, undo,
    // undo again. What only one kind can show is checked at the end.
    void silme_geri_alinir()
    {
        QFETCH(QString, varlik);
        // Make a record of the kind that may be deleted, and the path that reads it again.
        QString id, okuma;
        if (varlik == QLatin1String("cari")) {
            // A partner from the demo is used as it is, so nothing has to be created first.
            id = d.cariler.at(2);
            okuma = QStringLiteral("/tanimlar/cariler/") + id;
        } else if (varlik == QLatin1String("stok")) {
            // No reading path is set for this kind, so the two reads through okuma are skipped and
            // the undo reply has to show the id.
            id = d.stoklar.at(0);
        } else if (varlik == QLatin1String("kasa_hareketi")) {
            id = s->post(QStringLiteral("/kasa/hareketler"), hareket(d, QStringLiteral("tahsilat"), QStringLiteral("12.34"), d.cariler.at(1)), d.jeton).nesne().value(QStringLiteral("id")).toString();
            okuma = QStringLiteral("/kasa/hareketler/") + id;
        } else if (varlik == QLatin1String("kullanici")) {
            QVERIFY(!kullanici_ekle(*s, d, QStringLiteral("gidecek"), QJsonArray{QStringLiteral("kasa")}, QStringLiteral("2580")).isEmpty());
            // kullanici_ekle gives back something other than the record id, so the id is taken
            // from the end of the list, where the newest user stands.
            id = s->get(QStringLiteral("/tanimlar/kullanicilar"), d.jeton).dizi().last().toObject().value(QStringLiteral("id")).toString();
        } else if (varlik == QLatin1String("sirket")) {
            id = s->post(QStringLiteral("/tanimlar/sirketler"), QJsonObject{{QStringLiteral("unvan"), QStringLiteral("Geçici")}}, d.jeton).nesne().value(QStringLiteral("id")).toString();
            // A warehouse and a cash box are added by hand but no period: the server opens one
            // together with the company, and the end of the test expects it back.
            s->post(QStringLiteral("/tanimlar/depolar"), QJsonObject{{QStringLiteral("company_id"), id}, {QStringLiteral("kod"), QStringLiteral("G1")}, {QStringLiteral("ad"), QStringLiteral("G")}}, d.jeton);
            s->post(QStringLiteral("/kasa/kasalar"), QJsonObject{{QStringLiteral("company_id"), id}, {QStringLiteral("kod"), QStringLiteral("G1")}, {QStringLiteral("ad"), QStringLiteral("G")}, {QStringLiteral("varsayilan"), true}}, d.jeton);
        } else if (varlik == QLatin1String("depo")) {
            id = s->post(QStringLiteral("/tanimlar/depolar"), QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("kod"), QStringLiteral("D2")}, {QStringLiteral("ad"), QStringLiteral("İkinci")}}, d.jeton).nesne().value(QStringLiteral("id")).toString();
        } else if (varlik == QLatin1String("kasa")) {
            // Created as the default, so the demo box has lost the flag before the deletion.
            id = ikinci_kasa(true);
        } else if (varlik == QLatin1String("liste_ogesi")) {
            id = s->post(QStringLiteral("/tanimlar/listeler"), QJsonObject{{QStringLiteral("liste_kodu"), QStringLiteral("odeme_tipi")}, {QStringLiteral("etiket"), QStringLiteral("Çek")}}, d.jeton).nesne().value(QStringLiteral("id")).toString();
        } else if (varlik == QLatin1String("not")) {
            id = s->post(QStringLiteral("/defter"), QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("tarih"), QStringLiteral("2027-03-05")}, {QStringLiteral("icerik"), QStringLiteral("Eski not")}}, d.jeton).nesne().value(QStringLiteral("id")).toString();
        }
        // Stops here if the record was not made; otherwise the DELETE would go to the bare
        // collection path.
        QVERIFY(!id.isEmpty());
        // Static, so it is built once for all rows. The keys must match the values in the data
        // function, because an unknown key gives an empty path.
        static const QMap<QString, QString> yollar{
            {QStringLiteral("cari"), QStringLiteral("/tanimlar/cariler/")}, {QStringLiteral("stok"), QStringLiteral("/tanimlar/stok-kartlari/")},
            {QStringLiteral("kasa_hareketi"), QStringLiteral("/kasa/hareketler/")}, {QStringLiteral("kullanici"), QStringLiteral("/tanimlar/kullanicilar/")},
            {QStringLiteral("sirket"), QStringLiteral("/tanimlar/sirketler/")}, {QStringLiteral("depo"), QStringLiteral("/tanimlar/depolar/")},
            {QStringLiteral("kasa"), QStringLiteral("/kasa/kasalar/")}, {QStringLiteral("liste_ogesi"), QStringLiteral("/tanimlar/listeler/")},
            {QStringLiteral("not"), QStringLiteral("/defter/")}};
        // The kullanici_id in the query names the same user as the token.
        const HttpYaniti silme = s->sil(yollar.value(varlik) + id + QStringLiteral("?kullanici_id=") + d.yonetici, d.jeton);
        QCOMPARE(silme.durum, 204);
        if (!okuma.isEmpty())
            QCOMPARE(s->get(okuma, d.jeton).durum, 404);
        const QJsonObject girdi = son_girdi(QStringLiteral("silme"), varlik);
        // Makes sure that the entry found belongs to this deletion and not to an earlier one of
        // the same kind.
        QCOMPARE(girdi.value(QStringLiteral("kayit_id")).toString(), id);
        QCOMPARE(girdi.value(QStringLiteral("geri_alinabilir")).toBool(), true);
        QCOMPARE(girdi.value(QStringLiteral("kullanici_adi")).toString(), QStringLiteral("yonetici"));
        // Both undo attempts use this id.
        const QString log = girdi.value(QStringLiteral("id")).toString();

        // The undefined value stands for a request without a body. A foreign kullanici_id in the
        // query does not stop the undo; the token decides.
        const HttpYaniti geri = s->post(QStringLiteral("/loglar/") + log + QStringLiteral("/geri-al?kullanici_id=baskasi"), QJsonValue(QJsonValue::Undefined), d.jeton);
        QCOMPARE(geri.durum, 201);
        // Other records refer to this id, so a restored record with a new one would leave those
        // references without a target.
        QCOMPARE(geri.nesne().value(QStringLiteral("id")).toString(), id);   // the original id
        if (!okuma.isEmpty())
            QCOMPARE(s->get(okuma, d.jeton).nesne().value(QStringLiteral("id")).toString(), id);
        // Exactly once: the second undo finds the mark.
        const HttpYaniti ikinci = s->post(QStringLiteral("/loglar/") + log + QStringLiteral("/geri-al"), QJsonValue(QJsonValue::Undefined), d.jeton);
        // A repeat must not create the record a second time.
        QCOMPARE(ikinci.durum, 409);
        // Only the start is compared, since the text inside the parentheses differs from run to
        // run.
        QVERIFY2(ikinci.detay().startsWith(QStringLiteral("Bu silme zaten geri alındı (")), qPrintable(ikinci.detay()));
        // The deletion entry stays in the log and only loses its mark.
        QCOMPARE(son_girdi(QStringLiteral("silme"), varlik).value(QStringLiteral("geri_alinabilir")).toBool(), false);
        // The undo is logged as an addition whose text is the old summary with a prefix.
        QCOMPARE(son_girdi(QStringLiteral("ekleme"), varlik).value(QStringLiteral("ozet")).toString(),
                 QStringLiteral("Silme geri alındı: ") + girdi.value(QStringLiteral("ozet")).toString());

        if (varlik == QLatin1String("cari")) {
            // A new serial; the statement keeps the id.
            QCOMPARE(geri.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("C00005"));
        } else if (varlik == QLatin1String("sirket")) {
            // Its warehouse, period and cash box came back with it.
            QCOMPARE(s->get(sorgulu(QStringLiteral("/tanimlar/depolar"), id), d.jeton).dizi().size(), 1);
            // The one period is the one the server had opened with the company.
            QCOMPARE(s->get(sorgulu(QStringLiteral("/tanimlar/donemler"), id), d.jeton).dizi().size(), 1);
            // The flag of the box comes back as well, not just the box.
            QCOMPARE(s->get(sorgulu(QStringLiteral("/kasa/kasalar"), id), d.jeton).dizi().at(0).toObject().value(QStringLiteral("varsayilan")).toBool(), true);
        } else if (varlik == QLatin1String("kasa")) {
            // Back as the default box: the other one is no longer the default.
            const QJsonArray k = s->get(sorgulu(QStringLiteral("/kasa/kasalar"), d.sirket), d.jeton).dizi();
            // Counted over all boxes of the company, so both two defaults and none at all would
            // fail.
            int varsayilan = 0;
            for (const QJsonValue& v : k)
                varsayilan += v.toObject().value(QStringLiteral("varsayilan")).toBool() ? 1 : 0;
            QCOMPARE(varsayilan, 1);
            // The restored box keeps its old place at the end of the list.
            QCOMPARE(k.last().toObject().value(QStringLiteral("id")).toString(), id);   // newest in creation order
        } else if (varlik == QLatin1String("kullanici")) {
            // Password and rights as before.
            QVERIFY(!s->giris(QStringLiteral("gidecek"), QStringLiteral("2580")).isEmpty());
            // The rights must be the exact list given at creation, neither reset nor widened.
            QCOMPARE(geri.nesne().value(QStringLiteral("yetkiler")).toArray(), QJsonArray{QStringLiteral("kasa")});
        } else if (varlik == QLatin1String("kasa_hareketi")) {
            // The restored movement counts in the balance again; it is the only one in the box.
            QCOMPARE(bakiye(d.kasa), QStringLiteral("12.34"));
        }
    }

    // The check of the mark and the restoring must be one step for the server. If two requests
    // could both pass the check, the partner would be created twice.
    void eszamanli_geri_alma_bir_kez()
    {
        QCOMPARE(s->sil(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(0), d.jeton).durum, 204);
        // Read once before the threads start, so that all six aim at the same deletion.
        const QString log = son_girdi(QStringLiteral("silme"), QStringLiteral("cari")).value(QStringLiteral("id")).toString();
        // Six undo requests at once, each on its own connection (a repeat after a lost
        // reply looks the same to the server).
        std::vector<std::thread> iplikler;
        // Counted by several threads at once, hence atomic. The threads only count, and the
        // comparisons wait until they have ended.
        std::atomic<int> olusan{0}, reddedilen{0};
        for (int i = 0; i < 6; ++i)
            iplikler.emplace_back([&] {
                // Uses the free function with the port instead of s, so that the threads do not
                // share a client connection.
                const HttpYaniti y = http_istegi(s->port(), "POST", QStringLiteral("/loglar/") + log + QStringLiteral("/geri-al"), QByteArray(),
                                                 {{"Authorization", "Bearer " + d.jeton.toLatin1()}});
                (y.durum == 201 ? olusan : reddedilen)++;
            });
        // Joining comes before the counters are read, and a vector of threads that were never
        // joined would end the program when it is destroyed.
        for (auto& t : iplikler)
            t.join();
        QCOMPARE(olusan.load(), 1);
        // Any status but 201 lands in this counter, also a request without a reply, so 1 + 5
        // accounts for all six.
        QCOMPARE(reddedilen.load(), 5);
        // The replies alone do not prove it: the list is searched for the id, which must appear
        // exactly once.
        int bulunan = 0;
        for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/tanimlar/cariler"), d.sirket), d.jeton).dizi())
            bulunan += v.toObject().value(QStringLiteral("id")).toString() == d.cariler.at(0) ? 1 : 0;
        QCOMPARE(bulunan, 1);
    }

    void geri_alma_retleri_data()
    {
        // durum_adi picks the preparation in the test below; it is a label of this test and not a
        // value the server knows.
        QTest::addColumn<QString>("durum_adi");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("detay");
        QTest::newRow("silme değil") << QStringLiteral("ekleme") << 409 << QStringLiteral("Bu kayıt geri alınamaz; yalnızca silme işlemleri geri alınabilir.");
        QTest::newRow("bilinmeyen log") << QStringLiteral("yok") << 404 << QStringLiteral("Log kaydı bulunamadı.");
        // The message names the code in the way and what to do first, so the text is compared in
        // full.
        QTest::newRow("aynı kodlu yeni depo") << QStringLiteral("depo_kodu") << 409 << QStringLiteral("Aynı kodla yeni bir kayıt açılmış: D2. Önce onu silin.");
        QTest::newRow("ad başkasında") << QStringLiteral("kullanici_adi") << 409 << QStringLiteral("Bu kullanıcı adı artık başka bir kullanıcıda: gidecek.");
        QTest::newRow("PIN başkasında") << QStringLiteral("pin") << 409 << QStringLiteral("Kasiyer şifresi artık başka bir kullanıcıda; geri alınamaz.");
        // For a missing box or partner the order of undoing matters: the record the movement
        // points to has to come back first.
        QTest::newRow("hareketin kasası yok") << QStringLiteral("kasa_yok") << 409 << QStringLiteral("Hareketin kasası artık yok; önce kasanın silinmesini geri alın.");
        QTest::newRow("hareketin carisi yok") << QStringLiteral("cari_yok") << 409 << QStringLiteral("Hareketin carisi artık yok; önce carinin silinmesini geri alın.");
        QTest::newRow("liste değeri yeniden eklenmiş") << QStringLiteral("liste") << 409 << QStringLiteral("Bu değer listeye yeniden eklenmiş: Çek.");
        // The only row with another user's token, and so the only one with 403.
        QTest::newRow("yetki yok") << QStringLiteral("yetki") << 403 << QStringLiteral("Bu işlem için yetkiniz yok: Tanım kartları (düzenleme).");
    }
    void geri_alma_retleri()
    {
        QFETCH(QString, durum_adi);
        QFETCH(int, durum);
        QFETCH(QString, detay);
        // The token is that of yonetici unless the last case replaces it.
        QString log, jeton = d.jeton;
        // Must be called after the deletion it is meant to find, because it takes the newest one
        // of the kind.
        auto silme_girdisi = [&](const QString& varlik) { return son_girdi(QStringLiteral("silme"), varlik).value(QStringLiteral("id")).toString(); };
        if (durum_adi == QLatin1String("ekleme")) {
            // Relies on the demo setup having left an addition entry for a partner; this test
            // creates none.
            log = son_girdi(QStringLiteral("ekleme"), QStringLiteral("cari")).value(QStringLiteral("id")).toString();
        } else if (durum_adi == QLatin1String("yok")) {
            // A well-formed id that belongs to no entry, so the refusal is about the entry and not
            // about the form.
            log = QStringLiteral("00000000-0000-4000-8000-000000000000");
        } else if (durum_adi == QLatin1String("depo_kodu")) {
            // The same body is posted twice, before and after the deletion, so the second
            // warehouse holds the code when the undo comes.
            const QJsonObject depo{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("kod"), QStringLiteral("D2")}, {QStringLiteral("ad"), QStringLiteral("İkinci")}};
            const QString id = s->post(QStringLiteral("/tanimlar/depolar"), depo, d.jeton).nesne().value(QStringLiteral("id")).toString();
            QCOMPARE(s->sil(QStringLiteral("/tanimlar/depolar/") + id, d.jeton).durum, 204);
            log = silme_girdisi(QStringLiteral("depo"));
            QCOMPARE(s->post(QStringLiteral("/tanimlar/depolar"), depo, d.jeton).durum, 201);
        } else if (durum_adi == QLatin1String("kullanici_adi") || durum_adi == QLatin1String("pin")) {
            QVERIFY(s->post(QStringLiteral("/tanimlar/kullanicilar"), QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("gidecek")}, {QStringLiteral("ad_soyad"), QStringLiteral("G")},
                                                                                  {QStringLiteral("sifre"), QStringLiteral("1234")}, {QStringLiteral("pin"), QStringLiteral("8080")}}, d.jeton).durum == 201);
            // The new user stands last in the list, which is in creation order.
            const QString id = s->get(QStringLiteral("/tanimlar/kullanicilar"), d.jeton).dizi().last().toObject().value(QStringLiteral("id")).toString();
            QCOMPARE(s->sil(QStringLiteral("/tanimlar/kullanicilar/") + id, d.jeton).durum, 204);
            log = silme_girdisi(QStringLiteral("kullanici"));
            // Separates two checks that share one preparation: one row repeats the name with a
            // free PIN, the other repeats the PIN with a free name. Repeating both would not show
            // which check refused.
            const bool ayni_ad = durum_adi == QLatin1String("kullanici_adi");
            // The name returns in capitals, so the row also shows that names are compared without
            // regard to case.
            QCOMPARE(s->post(QStringLiteral("/tanimlar/kullanicilar"), QJsonObject{{QStringLiteral("kullanici_adi"), ayni_ad ? QStringLiteral("GIDECEK") : QStringLiteral("baska")},
                                                                                   {QStringLiteral("ad_soyad"), QStringLiteral("B")}, {QStringLiteral("sifre"), QStringLiteral("1234")},
                                                                                   {QStringLiteral("pin"), ayni_ad ? QStringLiteral("9090") : QStringLiteral("8080")}}, d.jeton).durum, 201);
        } else if (durum_adi == QLatin1String("kasa_yok")) {
            // A box of its own, so that it can be deleted without touching the demo box.
            const QString kasa2 = ikinci_kasa();
            QJsonObject h = hareket(d, QStringLiteral("odeme"), QStringLiteral("5"));
            h.insert(QStringLiteral("cash_register_id"), kasa2);
            // The currency has to match the euro box, or the movement would be refused before it
            // could be deleted.
            h.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
            const QString id = s->post(QStringLiteral("/kasa/hareketler"), h, d.jeton).nesne().value(QStringLiteral("id")).toString();
            QCOMPARE(s->sil(QStringLiteral("/kasa/hareketler/") + id, d.jeton).durum, 204);
            log = silme_girdisi(QStringLiteral("kasa_hareketi"));
            // The box goes after the movement; what the undo then lacks is the box.
            QCOMPARE(s->sil(QStringLiteral("/kasa/kasalar/") + kasa2, d.jeton).durum, 204);
        } else if (durum_adi == QLatin1String("cari_yok")) {
            const QString id = s->post(QStringLiteral("/kasa/hareketler"), hareket(d, QStringLiteral("odeme"), QStringLiteral("5"), d.cariler.at(0)), d.jeton).nesne().value(QStringLiteral("id")).toString();
            QCOMPARE(s->sil(QStringLiteral("/kasa/hareketler/") + id, d.jeton).durum, 204);
            log = silme_girdisi(QStringLiteral("kasa_hareketi"));
            // The same order as for the box: first the movement, then the partner it names.
            QCOMPARE(s->sil(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(0), d.jeton).durum, 204);
        } else if (durum_adi == QLatin1String("liste")) {
            const QJsonObject oge{{QStringLiteral("liste_kodu"), QStringLiteral("odeme_tipi")}, {QStringLiteral("etiket"), QStringLiteral("Çek")}};
            const QString id = s->post(QStringLiteral("/tanimlar/listeler"), oge, d.jeton).nesne().value(QStringLiteral("id")).toString();
            QCOMPARE(s->sil(QStringLiteral("/tanimlar/listeler/") + id, d.jeton).durum, 204);
            log = silme_girdisi(QStringLiteral("liste_ogesi"));
            // The value is back in the list as a new record, so restoring the old one would give
            // it twice.
            QCOMPARE(s->post(QStringLiteral("/tanimlar/listeler"), oge, d.jeton).durum, 201);
        } else if (durum_adi == QLatin1String("yetki")) {
            QCOMPARE(s->sil(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(0), d.jeton).durum, 204);
            log = silme_girdisi(QStringLiteral("cari"));
            // This user may read the log but has no right to edit cards, which restoring a partner
            // calls for.
            jeton = kullanici_ekle(*s, d, QStringLiteral("denetci"), QJsonArray{QStringLiteral("kayitlar")});
        }
        // The undo is sent the same way for all rows; only the entry and the token differ.
        const HttpYaniti y = s->post(QStringLiteral("/loglar/") + log + QStringLiteral("/geri-al"), QJsonValue(QJsonValue::Undefined), jeton);
        QCOMPARE(y.durum, durum);
        QCOMPARE(y.detay(), detay);
        // A refused undo leaves the deletion undoable and recreates nothing.
        if (durum != 404 && durum_adi != QLatin1String("ekleme")) {
            // Without this flag the loop would pass silently if the entry were not in the list at
            // all.
            bool bulundu = false;
            for (const QJsonValue& v : s->get(QStringLiteral("/loglar"), d.jeton).dizi()) {
                if (v.toObject().value(QStringLiteral("id")).toString() != log)
                    continue;
                bulundu = true;
                // A refusal must not use up the single undo, since the user may clear the obstacle
                // and try again.
                QCOMPARE(v.toObject().value(QStringLiteral("geri_alinabilir")).toBool(), true);
            }
            QVERIFY(bulundu);
            // A successful undo writes an entry that begins with this text, so no hit means that
            // nothing was restored on the way to the refusal.
            QCOMPARE(s->get(yol_ve_sorgu(QStringLiteral("/loglar"), {{QStringLiteral("arama"), QStringLiteral("Silme geri alındı")}}), d.jeton).dizi().size(), 0);
        }
    }

    void log_filtreleri()
    {
        s->istek("POST", QStringLiteral("/tanimlar/cariler"), QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("unvan"), QStringLiteral("İSMAİL IŞIK")}}, d.jeton,
                 {{"X-Terminal", "kasiyer"}});
        const QJsonObject g = son_girdi(QStringLiteral("ekleme"), QStringLiteral("cari"));
        // The terminal comes from the X-Terminal header of the request that made the record.
        QCOMPARE(g.value(QStringLiteral("terminal")).toString(), QStringLiteral("kasiyer"));
        QCOMPARE(g.value(QStringLiteral("company_id")).toString(), d.sirket);
        // Turkish folding: "ismail ışık" finds "İSMAİL IŞIK".
        auto ara = [&](const QList<QPair<QString, QString>>& q) { return s->get(yol_ve_sorgu(QStringLiteral("/loglar"), q), d.jeton); };
        QCOMPARE(ara({{QStringLiteral("arama"), QStringLiteral("ismail ışık")}}).dizi().size(), 1);
        QCOMPARE(ara({{QStringLiteral("arama"), QStringLiteral("Işık")}}).dizi().size(), 1);
        // The company filter keeps the business-wide entries (logins, users).
        const QString baska = s->post(QStringLiteral("/tanimlar/sirketler"), QJsonObject{{QStringLiteral("unvan"), QStringLiteral("Başka")}}, d.jeton).nesne().value(QStringLiteral("id")).toString();
        // The new company has no partners of its own, so a partner entry in this list could only
        // come from the demo company.
        const QJsonArray l = ara({{QStringLiteral("company_id"), baska}}).dizi();
        QStringList varliklar;
        for (const QJsonValue& v : l)
            varliklar << v.toObject().value(QStringLiteral("varlik")).toString();
        QVERIFY(varliklar.contains(QStringLiteral("oturum")));
        QVERIFY(varliklar.contains(QStringLiteral("kullanici")));
        QVERIFY(!varliklar.contains(QStringLiteral("cari")));
        // Shows that the filter still finds the company's own entry, next to those without a
        // company.
        QVERIFY(varliklar.contains(QStringLiteral("sirket")));
        // Newest first; limit; whole days; bad values.
        QCOMPARE(ara({{QStringLiteral("limit"), QStringLiteral("2")}}).dizi().size(), 2);
        // Creating the company above also opened a period named after the current year, and that
        // was the last thing written.
        QCOMPARE(ara({{QStringLiteral("limit"), QStringLiteral("1")}}).dizi().at(0).toObject().value(QStringLiteral("ozet")).toString(), QStringLiteral("Dönem eklendi: ") + QString::number(QDate::currentDate().year()));
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        // The same day at both ends takes in the whole day, with the entries of the demo setup and
        // of this test.
        QVERIFY(ara({{QStringLiteral("baslangic"), bugun}, {QStringLiteral("bitis"), bugun}}).dizi().size() > 10);
        QCOMPARE(ara({{QStringLiteral("baslangic"), QStringLiteral("2099-01-01")}}).dizi().size(), 0);
        // Zero is outside the permitted range and does not mean an empty or unlimited list.
        QCOMPARE(ara({{QStringLiteral("limit"), QStringLiteral("0")}}).hata_yerleri(), QStringList{QStringLiteral("query.limit")});
        // A word instead of a date is refused under the name of the parameter.
        QCOMPARE(ara({{QStringLiteral("bitis"), QStringLiteral("dün")}}).hata_yerleri(), QStringList{QStringLiteral("query.bitis")});
        // Two filters together narrow the log to the one login made while the demo was set up.
        QCOMPARE(ara({{QStringLiteral("kullanici_id"), d.yonetici}, {QStringLiteral("islem"), QStringLiteral("giris")}}).dizi().size(), 1);
        // Another business is answered as not found, and not with an empty list.
        QCOMPARE(ara({{QStringLiteral("tenant_id"), QStringLiteral("baskasi")}}).durum, 404);
    }

    void guncelleme_ayrintisi()
    {
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(0), QJsonObject{{QStringLiteral("telefon"), QStringLiteral("0242 111")}, {QStringLiteral("unvan"), QStringLiteral("Yılmaz Tarım")}}, d.jeton).durum, 200);
        QJsonObject g = son_girdi(QStringLiteral("guncelleme"), QStringLiteral("cari"));
        // The summary already shows the new name, while the old one remains only in the detail.
        QCOMPARE(g.value(QStringLiteral("ozet")).toString(), QStringLiteral("Cari kartı güncellendi: C00001 Yılmaz Tarım"));
        // One line for each changed field, old value to new value, with a dash for a value that
        // was empty. The lines follow the server's order of fields.
        QCOMPARE(g.value(QStringLiteral("detay")).toString(), QStringLiteral("unvan: Yılmaz Tarım Ürünleri → Yılmaz Tarım\ntelefon: — → 0242 111"));
        // An update that changes nothing writes no entry.
        const int n = s->get(QStringLiteral("/loglar"), d.jeton).dizi().size();
        // Sends the phone number that is already stored; the request still succeeds.
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(0), QJsonObject{{QStringLiteral("telefon"), QStringLiteral("0242 111")}}, d.jeton).durum, 200);
        QCOMPARE(s->get(QStringLiteral("/loglar"), d.jeton).dizi().size(), n);
        // Secrets of a user update show only that they changed.
        kullanici_ekle(*s, d, QStringLiteral("kasiyer1"), QJsonArray{QStringLiteral("satis"), QStringLiteral("kasa")});
        // Again the last in the list, the user just added.
        const QString id = s->get(QStringLiteral("/tanimlar/kullanicilar"), d.jeton).dizi().last().toObject().value(QStringLiteral("id")).toString();
        const HttpYaniti y = s->patch(QStringLiteral("/tanimlar/kullanicilar/") + id, QJsonObject{{QStringLiteral("sifre"), QStringLiteral("6543")}, {QStringLiteral("pin"), QStringLiteral("3456")}}, d.jeton);
        QCOMPARE(y.durum, 200);
        // The reply says only whether a PIN is set and not which one.
        QCOMPARE(y.nesne().value(QStringLiteral("pin_tanimli")).toBool(), true);
        g = son_girdi(QStringLiteral("guncelleme"), QStringLiteral("kullanici"));
        // Both lines keep the usual name of the field, but neither the old nor the new value may
        // reach the log.
        QCOMPARE(g.value(QStringLiteral("detay")).toString(), QStringLiteral("sifre: (değişti)\npin: (değişti)"));
        // The PIN works, and a PIN held by another user is refused.
        QCOMPARE(s->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("3456")}}).durum, 200);
        // DEMO_PIN belongs to another user of the demo. A PIN login names no user, so two holders
        // of one PIN could not be told apart.
        const HttpYaniti alinmis = s->patch(QStringLiteral("/tanimlar/kullanicilar/") + id, QJsonObject{{QStringLiteral("pin"), DEMO_PIN}}, d.jeton);
        QCOMPARE(alinmis.durum, 409);
        QCOMPARE(alinmis.detay(), QStringLiteral("Bu kasiyer şifresi başka bir kullanıcıda kayıtlı; başka bir şifre seçin."));
        // pin null removes it.
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/kullanicilar/") + id, QJsonObject{{QStringLiteral("pin"), QJsonValue()}}, d.jeton).nesne().value(QStringLiteral("pin_tanimli")).toBool(), false);
        // The same PIN that logged in above must now be refused.
        QCOMPARE(s->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("3456")}}).durum, 401);
    }

    void hata_bildirimi()
    {
        // The first record has a summary of 500 characters to reach the cut, the second a short
        // one that must pass unchanged.
        const QJsonObject rapor{{QStringLiteral("kullanici_adi"), QStringLiteral("yonetici")},
                                {QStringLiteral("surum"), QStringLiteral("0.4.42")},
                                {QStringLiteral("isletim_sistemi"), QStringLiteral("Windows 11")},
                                {QStringLiteral("mimari"), QStringLiteral("x86_64")},
                                {QStringLiteral("qt_surumu"), QStringLiteral("6.4.2")},
                                {QStringLiteral("kayitlar"), QJsonArray{QJsonObject{{QStringLiteral("tur"), QStringLiteral("hata")}, {QStringLiteral("ozet"), QStringLiteral("x").repeated(500)}},
                                                                        QJsonObject{{QStringLiteral("tur"), QStringLiteral("donma")}, {QStringLiteral("ozet"), QStringLiteral("Donma")}}}}};
        HttpYaniti y = s->post(QStringLiteral("/hatalar/bildir"), rapor, d.jeton);
        QCOMPARE(y.durum, 200);
        // Counts the records in the report, not the reports.
        QCOMPARE(y.nesne().value(QStringLiteral("alinan")).toInt(), 2);
        QJsonObject g = son_girdi(QStringLiteral("hata"), QStringLiteral("hata_bildirimi"));
        QCOMPARE(g.value(QStringLiteral("ozet")).toString(), QStringLiteral("2 hata kaydı bildirildi (sürüm 0.4.42)"));
        // One line for each record, kind and summary. The 500 characters of the first are cut to
        // 300, and the second follows on its own line.
        QCOMPARE(g.value(QStringLiteral("detay")).toString(), QStringLiteral("hata: ") + QStringLiteral("x").repeated(300) + QStringLiteral("\ndonma: Donma"));
        // Without a token: the business of the named user, and said so.
        QCOMPARE(s->post(QStringLiteral("/hatalar/bildir"), rapor).durum, 200);
        g = son_girdi(QStringLiteral("hata"), QStringLiteral("hata_bildirimi"));
        // Only the end is compared, because the note is added behind the usual summary.
        QVERIFY(g.value(QStringLiteral("ozet")).toString().endsWith(QStringLiteral("oturum açılmadan gönderildi")));
        // A copy, so that rapor stays small and valid for the requests that follow.
        QJsonObject cok = rapor;
        QJsonArray l;
        for (int i = 0; i < 201; ++i)
            l.append(QJsonObject{{QStringLiteral("tur"), QStringLiteral("hata")}});
        // 201 records, one above the limit. This report carries the token, so it does not count
        // among those without one below.
        cok.insert(QStringLiteral("kayitlar"), l);
        QCOMPARE(s->post(QStringLiteral("/hatalar/bildir"), cok, d.jeton).detay(), QStringLiteral("Bir bildirimde en fazla 200 kayıt gönderilebilir."));
        // 30 reports in 10 minutes from one address without a token, then 429.
        for (int i = 0; i < 29; ++i)
            QCOMPARE(s->post(QStringLiteral("/hatalar/bildir"), rapor).durum, 200);
        // One report without a token went out earlier and 29 in the loop, which makes 30; this is
        // the 31st.
        y = s->post(QStringLiteral("/hatalar/bildir"), rapor);
        QCOMPARE(y.durum, 429);
        // The reply must tell the client how long to wait. The header is looked up in lower case.
        QVERIFY(y.basliklar.contains("retry-after"));
        QCOMPARE(s->post(QStringLiteral("/hatalar/bildir"), rapor, d.jeton).durum, 200);   // with a token it still goes
    }

    void bildirimler()
    {
        HttpYaniti y = s->get(yol_ve_sorgu(QStringLiteral("/bildirimler"), {{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("period_id"), d.donem}}), d.jeton);
        QCOMPARE(y.durum, 200);
        // The whole object is compared, so an extra key would fail too. The parentheses keep the
        // commas inside the braces from being read as further macro arguments.
        QCOMPARE(y.nesne(), (QJsonObject{{QStringLiteral("toplam"), 0}, {QStringLiteral("bildirimler"), QJsonArray()}}));
        // A second company of the same business, so both ids exist and only their pairing is
        // wrong.
        const QString baska = s->post(QStringLiteral("/tanimlar/sirketler"), QJsonObject{{QStringLiteral("unvan"), QStringLiteral("Başka")}}, d.jeton).nesne().value(QStringLiteral("id")).toString();
        y = s->get(yol_ve_sorgu(QStringLiteral("/bildirimler"), {{QStringLiteral("company_id"), baska}, {QStringLiteral("period_id"), d.donem}}), d.jeton);
        QCOMPARE(y.durum, 422);
        // The status is 422, but detail is one sentence here and not a list of fields, because
        // each parameter is well formed by itself.
        QCOMPARE(y.detay(), QStringLiteral("Dönem bu şirkete ait değil."));
        // A request without a company also gets a sentence, unlike the movement list, which names
        // query.company_id.
        QCOMPARE(s->get(QStringLiteral("/bildirimler"), d.jeton).detay(), QStringLiteral("Şirket seçilmedi."));
    }
};

// As this class with Q_OBJECT lives in a .cpp file, the moc include has to follow its definition,
// or linking fails.
TARVELO_TEST_MAIN(TstSunucuKasaDenetim)
#include "tst_sunucu_kasa_denetim.moc"
