// Repeat-safe creates of the stand-in server besides sales: a purchase, a hand-entered cash
// movement, an expense voucher paid from the till, and the cards of the definitions page
// (partner, stock, company, warehouse, cash box, user) and a note, each
// posted again under its request id
// (`istek_kimligi`) after a lost reply. The same body gives the stored record back and writes
// nothing; another body, a deleted record or another business is refused; the request record
// outlives a deletion and is bound again by an undo.

#include "api_client.h"
#include "test_destek.h"
#include "ticaret_test_ortak.h"

#include <QUuid>
#include <atomic>
#include <thread>

using namespace test_destek;
using namespace ticaret_testi;

class TstSunucuTekrarGuvenli : public QObject, public TicaretDuzeni
{
    Q_OBJECT

    static QString yeni_kimlik() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

    // The create path of a kind, and the list that shows its records.
    static QString yol_(const QString& tur)
    {
        if (tur == QLatin1String("alis"))
            return QStringLiteral("/alis-faturalari");
        if (tur == QLatin1String("kasa_hareketi"))
            return QStringLiteral("/kasa/hareketler");
        if (tur == QLatin1String("cari"))
            return QStringLiteral("/tanimlar/cariler");
        if (tur == QLatin1String("stok_karti"))
            return QStringLiteral("/tanimlar/stok-kartlari");
        if (tur == QLatin1String("sirket"))
            return QStringLiteral("/tanimlar/sirketler");
        if (tur == QLatin1String("depo"))
            return QStringLiteral("/tanimlar/depolar");
        if (tur == QLatin1String("kasa"))
            return QStringLiteral("/kasa/kasalar");
        if (tur == QLatin1String("kullanici"))
            return QStringLiteral("/tanimlar/kullanicilar");
        if (tur == QLatin1String("not"))
            return QStringLiteral("/defter");
        return QStringLiteral("/masraf-fisleri");
    }
    static QString isim(const QString& tur)
    {
        if (tur == QLatin1String("cari"))
            return QStringLiteral("cari kartı");
        if (tur == QLatin1String("stok_karti"))
            return QStringLiteral("stok kartı");
        if (tur == QLatin1String("sirket"))
            return QStringLiteral("şirket");
        if (tur == QLatin1String("kullanici"))
            return QStringLiteral("kullanıcı");
        if (tur == QLatin1String("depo") || tur == QLatin1String("kasa") || tur == QLatin1String("not"))
            return tur;
        return tur == QLatin1String("alis") ? QStringLiteral("alış") : tur == QLatin1String("kasa_hareketi") ? QStringLiteral("kasa hareketi") : QStringLiteral("masraf fişi");
    }
    static QString denetim_varligi(const QString& tur)
    {
        if (tur == QLatin1String("stok_karti"))
            return QStringLiteral("stok");
        return tur == QLatin1String("alis") ? QStringLiteral("alis_faturasi") : tur;
    }
    // The cards that had a request id before the company, warehouse, cash box and user cards.
    static bool eski_kart_mi(const QString& tur) { return tur == QLatin1String("cari") || tur == QLatin1String("stok_karti"); }
    static bool yeni_kart_mi(const QString& tur)
    {
        return tur == QLatin1String("sirket") || tur == QLatin1String("depo") || tur == QLatin1String("kasa") || tur == QLatin1String("kullanici");
    }
    // A note keeps no column for the id either, as the cards.
    static bool kart_mi(const QString& tur) { return eski_kart_mi(tur) || yeni_kart_mi(tur) || tur == QLatin1String("not"); }
    // Cards of the whole business: no company in the body.
    static bool isletme_karti_mi(const QString& tur) { return tur == QLatin1String("sirket") || tur == QLatin1String("kullanici"); }

    // A body of the kind under a request id; `fark` changes one amount (another body).
    QJsonObject govde(const QString& tur, const QString& istek, const QString& fark = QString())
    {
        QJsonObject g;
        if (tur == QLatin1String("alis")) {
            // Two stock lines (two lots) and an expense line.
            g = alis(t, t.yilmaz(), QStringLiteral("T-") + istek.left(8), QStringLiteral("2026-03-18"), QStringLiteral("sermaye"),
                     {alis_satiri(t.domates(), t.d.depo, QStringLiteral("100"), QStringLiteral("2"), fark.isEmpty() ? QStringLiteral("200") : fark),
                      alis_satiri(t.salatalik(), t.d.depo, QStringLiteral("50"), QStringLiteral("3"), QStringLiteral("150")),
                      alis_satiri(t.nakliye(), QJsonValue(), QString(), QStringLiteral("40"), QStringLiteral("40"))});
        } else if (tur == QLatin1String("cari")) {
            // The till's quick customer card; `fark` is another name.
            g = QJsonObject{{QStringLiteral("unvan"), fark.isEmpty() ? QStringLiteral("EON ") + istek.left(8) : fark},
                            {QStringLiteral("kart_tipi"), QStringLiteral("musteri")}, {QStringLiteral("gsm"), QStringLiteral("0532 000 00 00")},
                            {QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("company_id"), t.d.sirket}};
        } else if (tur == QLatin1String("stok_karti")) {
            g = QJsonObject{{QStringLiteral("stok_tipi"), QStringLiteral("urun")},
                            {QStringLiteral("ad"), fark.isEmpty() ? QStringLiteral("Kiraz ") + istek.left(8) : fark},
                            {QStringLiteral("olcum"), QStringLiteral("agirlik")}, {QStringLiteral("birim"), QStringLiteral("kg")},
                            {QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("company_id"), t.d.sirket}};
        } else if (tur == QLatin1String("sirket")) {
            // No unique key: without the id a repeat stored a second company.
            g = QJsonObject{{QStringLiteral("unvan"), fark.isEmpty() ? QStringLiteral("Ege Hal ") + istek.left(8) : fark},
                            {QStringLiteral("telefon"), QStringLiteral("0232 000 00 00")}, {QStringLiteral("tenant_id"), t.d.tenant}};
        } else if (tur == QLatin1String("depo") || tur == QLatin1String("kasa")) {
            // A unique code: without the id a repeat was refused for a card that was stored.
            g = QJsonObject{{QStringLiteral("kod"), QStringLiteral("R") + istek.left(8)},
                            {QStringLiteral("ad"), fark.isEmpty() ? QStringLiteral("Arka ") + istek.left(8) : fark},
                            {QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("company_id"), t.d.sirket}};
        } else if (tur == QLatin1String("kullanici")) {
            g = QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("k") + istek.left(8)},
                            {QStringLiteral("ad_soyad"), fark.isEmpty() ? QStringLiteral("Ayşe Kaya") : fark},
                            {QStringLiteral("sifre"), SIFRE}, {QStringLiteral("pin"), QStringLiteral("8642")},
                            {QStringLiteral("rol"), QStringLiteral("kullanici")}, {QStringLiteral("tenant_id"), t.d.tenant}};
        } else if (tur == QLatin1String("not")) {
            // Without the id a note saved again after a lost reply was stored twice.
            g = QJsonObject{{QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("company_id"), t.d.sirket},
                            {QStringLiteral("tarih"), QStringLiteral("2026-03-18")}, {QStringLiteral("baslik"), QStringLiteral("Sayım")},
                            {QStringLiteral("icerik"), fark.isEmpty() ? QStringLiteral("Depo sayımı ") + istek.left(8) : fark}};
        } else if (tur == QLatin1String("kasa_hareketi")) {
            g = hareket(t.d, QStringLiteral("odeme"), fark.isEmpty() ? QStringLiteral("125.50") : fark, t.yilmaz());
            g.insert(QStringLiteral("tarih"), QStringLiteral("2026-03-18"));
        } else {
            g = masraf(t, QStringLiteral("2026-03-18"), QStringLiteral("kasa"),
                       {masraf_satiri(QStringLiteral("Hamaliye"), QStringLiteral("2"), fark.isEmpty() ? QStringLiteral("30") : fark, QStringLiteral("20"))});
        }
        g.insert(QStringLiteral("istek_kimligi"), istek);
        return g;
    }
    static inline const QString SIFRE = QStringLiteral("4711");

    // The same body in other number forms: the same request.
    static QJsonObject baska_bicim(const QString& tur, QJsonObject g)
    {
        if (kart_mi(tur)) {
            // A blank field of the form travels as null: the same card.
            g.insert(tur == QLatin1String("cari") ? QStringLiteral("yetkili") : tur == QLatin1String("stok_karti") ? QStringLiteral("grup")
                     : tur == QLatin1String("kullanici")                       ? QStringLiteral("gorev")
                     : tur == QLatin1String("not")                             ? QStringLiteral("hatirlatma_tarihi")
                                                                               : QStringLiteral("adres"),
                     QJsonValue());
            return g;
        }
        if (tur == QLatin1String("kasa_hareketi")) {
            g.insert(QStringLiteral("tutar"), QStringLiteral("125.500"));
            return g;
        }
        QJsonArray k = g.value(QStringLiteral("kalemler")).toArray();
        QJsonObject satir = k.at(0).toObject();
        if (tur == QLatin1String("alis"))
            satir.insert(QStringLiteral("tutar"), QStringLiteral("200.00"));
        else
            satir.insert(QStringLiteral("adet"), QStringLiteral("2.0"));
        k[0] = satir;
        g.insert(QStringLiteral("kalemler"), k);
        return g;
    }

    int say(const QString& tur)
    {
        if (tur == QLatin1String("alis"))
            return int(s->get(sorgulu(QStringLiteral("/alis-faturalari"), t.d.sirket), t.d.jeton).dizi().size());
        if (tur == QLatin1String("masraf_fisi"))
            return int(s->get(sorgulu(QStringLiteral("/masraf-fisleri"), t.d.sirket), t.d.jeton).dizi().size());
        if (tur == QLatin1String("cari"))
            return int(s->get(yol(QStringLiteral("/tanimlar/cariler"), {{QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("pasifler"), QStringLiteral("true")}}),
                              t.d.jeton).dizi().size());
        if (tur == QLatin1String("stok_karti") || tur == QLatin1String("depo") || tur == QLatin1String("kasa"))
            return int(s->get(sorgulu(yol_(tur), t.d.sirket), t.d.jeton).dizi().size());
        if (isletme_karti_mi(tur))
            return int(s->get(yol_(tur), t.d.jeton).dizi().size());
        if (tur == QLatin1String("not"))
            return int(s->get(sorgulu(QStringLiteral("/defter"), t.d.sirket), t.d.jeton).dizi().size());
        return kasa_satiri();
    }
    int kasa_satiri() { return int(s->get(sorgulu(QStringLiteral("/kasa/hareketler"), t.d.sirket), t.d.jeton).dizi().size()); }
    int lot_sayisi() { return int(s->get(sorgulu(QStringLiteral("/stok/bakiye"), t.d.sirket), t.d.jeton).nesne().value(QStringLiteral("satirlar")).toArray().size()); }
    QString log_kimligi(const QString& varlik, const QString& kayit)
    {
        for (const QJsonValue& v : s->get(yol(QStringLiteral("/loglar"), {{QStringLiteral("islem"), QStringLiteral("silme")}, {QStringLiteral("varlik"), varlik}}), t.d.jeton).dizi())
            if (v.toObject().value(QStringLiteral("kayit_id")).toString() == kayit)
                return v.toObject().value(QStringLiteral("id")).toString();
        return QString();
    }

private slots:
    void initTestCase() { QVERIFY2(sunucu_baslat(), qPrintable(s->son_hata())); }
    void init() { QVERIFY2(tarihce_kur(), qPrintable(s->son_hata())); }
    // Whatever a test wrote, the sums kept per lot still agree with the lines.
    void cleanup()
    {
        const QString fark = lot_toplamlari_farki(*s);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    void ayni_istek_tek_kayit_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("yeni_lot");     // lots the record makes
        QTest::addColumn<int>("yeni_kasa");    // cash rows the record makes
        QTest::newRow("alış") << QStringLiteral("alis") << 2 << 0;
        QTest::newRow("kasa hareketi") << QStringLiteral("kasa_hareketi") << 0 << 1;
        QTest::newRow("kasadan masraf fişi") << QStringLiteral("masraf_fisi") << 0 << 1;
        QTest::newRow("cari kartı") << QStringLiteral("cari") << 0 << 0;
        QTest::newRow("stok kartı") << QStringLiteral("stok_karti") << 0 << 0;
        QTest::newRow("şirket") << QStringLiteral("sirket") << 0 << 0;
        QTest::newRow("depo") << QStringLiteral("depo") << 0 << 0;
        QTest::newRow("kasa") << QStringLiteral("kasa") << 0 << 0;
        QTest::newRow("kullanıcı") << QStringLiteral("kullanici") << 0 << 0;
        QTest::newRow("not") << QStringLiteral("not") << 0 << 0;
    }

    // Same body twice: 201 then 200 with the stored record, nothing posted twice; another
    // body is a 409; after a deletion the id is refused, after its undo it gives the record
    // again.
    void ayni_istek_tek_kayit()
    {
        QFETCH(QString, tur);
        QFETCH(int, yeni_lot);
        QFETCH(int, yeni_kasa);
        const QString istek = yeni_kimlik();
        const QJsonObject g = govde(tur, istek);
        const int kayit = say(tur), lot = lot_sayisi(), kasa = kasa_satiri();
        const HttpYaniti ilk = s->post(yol_(tur), g, t.d.jeton);
        QVERIFY2(ilk.durum == 201, ilk.govde.constData());
        // A card keeps no column for the id: its record is the card as it always was.
        if (!kart_mi(tur))
            QCOMPARE(ilk.nesne().value(QStringLiteral("istek_kimligi")).toString(), istek);
        const QString id = ilk.nesne().value(QStringLiteral("id")).toString();
        const QJsonObject tekrar_once = dokum(*s);
        const HttpYaniti ikinci = s->post(yol_(tur), baska_bicim(tur, g), t.d.jeton);
        QCOMPARE(ikinci.durum, 200);
        QCOMPARE(ikinci.nesne(), ilk.nesne());
        QCOMPARE(dokum(*s), tekrar_once);   // a repeat writes nothing at all
        QCOMPARE(say(tur), kayit + 1);
        QCOMPARE(lot_sayisi(), lot + yeni_lot);
        QCOMPARE(kasa_satiri(), kasa + yeni_kasa);

        const HttpYaniti farkli = s->post(yol_(tur), govde(tur, istek, QStringLiteral("7")), t.d.jeton);
        QCOMPARE(farkli.durum, 409);
        QCOMPARE(farkli.detay(), QStringLiteral("Bu istek kimliği farklı içerikli bir %1 için kullanılmış; sayfayı yenileyip yeniden kaydedin.").arg(isim(tur)));
        // Told apart by a code, not by its words, with the record that id made: the client
        // corrects that one instead of taking the 409 for a refusal.
        QCOMPARE(farkli.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("istek_farkli_govde"));
        QCOMPARE(farkli.nesne().value(QStringLiteral("kayit_id")).toString(), id);
        if (tur == QLatin1String("kullanici")) {
            // The password and the PIN are kept nowhere in the clear, and are still compared:
            // another password or PIN under the id is another body.
            bool bulundu = false;
            for (const QJsonValue& v : dokum(*s).value(QStringLiteral("istek_kayitlari")).toArray()) {
                const QJsonObject r = v.toObject();
                if (r.value(QStringLiteral("istek_kimligi")).toString() != istek)
                    continue;
                bulundu = true;
                const QJsonObject saklanan = QJsonDocument::fromJson(r.value(QStringLiteral("govde")).toString().toUtf8()).object();
                QCOMPARE(saklanan.value(QStringLiteral("ad_soyad")).toString(), QStringLiteral("Ayşe Kaya"));
                QVERIFY(!saklanan.contains(QStringLiteral("sifre")));
                QVERIFY(!saklanan.contains(QStringLiteral("pin")));
            }
            QVERIFY(bulundu);
            for (const QString& k : {QStringLiteral("sifre"), QStringLiteral("pin")}) {
                QJsonObject baska = g;
                baska.insert(k, k == QLatin1String("pin") ? QStringLiteral("9753") : QStringLiteral("1357"));
                QCOMPARE(s->post(yol_(tur), baska, t.d.jeton).durum, 409);
            }
            QCOMPARE(say(tur), kayit + 1);
        }
        if (yeni_kart_mi(tur))
            return;   // deletion and undo are the shared code the cards above run through

        QCOMPARE(s->sil(yol_(tur) + QLatin1Char('/') + id + QStringLiteral("?kullanici_id=") + t.d.yonetici, t.d.jeton).durum, 204);
        const HttpYaniti silinmis = s->post(yol_(tur), g, t.d.jeton);
        QCOMPARE(silinmis.durum, 409);
        QCOMPARE(silinmis.detay(), QStringLiteral("Bu istek kimliğiyle kaydedilen %1 daha sonra silinmiş.").arg(isim(tur)));
        QCOMPARE(silinmis.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("istek_kaydi_silinmis"));
        QVERIFY(!silinmis.nesne().contains(QStringLiteral("kayit_id")));
        // Another body under the id of a deleted record: deleted all the same, nothing to correct.
        const HttpYaniti silinmis_farkli = s->post(yol_(tur), govde(tur, istek, QStringLiteral("7")), t.d.jeton);
        QCOMPARE(silinmis_farkli.durum, 409);
        if (!kart_mi(tur))
            QCOMPARE(silinmis_farkli.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("istek_kaydi_silinmis"));
        QCOMPARE(say(tur), kayit);
        QCOMPARE(kasa_satiri(), kasa);

        const QString log = log_kimligi(denetim_varligi(tur), id);
        QVERIFY(!log.isEmpty());
        QCOMPARE(s->post(QStringLiteral("/loglar/") + log + QStringLiteral("/geri-al"), QJsonValue(QJsonValue::Undefined), t.d.jeton).durum, 201);
        const HttpYaniti geri = s->post(yol_(tur), g, t.d.jeton);
        QCOMPARE(geri.durum, 200);
        QCOMPARE(geri.nesne().value(QStringLiteral("id")).toString(), id);
        QCOMPARE(say(tur), kayit + 1);
        QCOMPARE(kasa_satiri(), kasa + yeni_kasa);
    }

    // A write-off sent again after its reply was lost is stored once and takes the lot once;
    // another body under its id is the 409 naming it; deleted (undone on the wastage page)
    // it is the "deleted" 409, and back with an undo of that deletion it is found again.
    void fire_tekrari()
    {
        const QJsonObject a = govde(QStringLiteral("alis"), yeni_kimlik());
        QCOMPARE(s->post(QStringLiteral("/alis-faturalari"), a, t.d.jeton).durum, 201);
        auto kalan = [&](const QString& lot) -> QString {
            for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/stok/bakiye"), t.d.sirket), t.d.jeton).nesne().value(QStringLiteral("satirlar")).toArray())
                if (v.toObject().value(QStringLiteral("lot_id")).toString() == lot)
                    return QString::number(v.toObject().value(QStringLiteral("kalan_kg")).toVariant().toString().toDouble());
            return QString();
        };
        QString lot;
        for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/stok/bakiye"), t.d.sirket), t.d.jeton).nesne().value(QStringLiteral("satirlar")).toArray())
            if (v.toObject().value(QStringLiteral("parti_no")).toString() == a.value(QStringLiteral("parti_no")).toString() && kalan(v.toObject().value(QStringLiteral("lot_id")).toString()) == u"100")
                lot = v.toObject().value(QStringLiteral("lot_id")).toString();
        QVERIFY(!lot.isEmpty());
        auto fireler = [&] { return int(s->get(sorgulu(QStringLiteral("/stok/fireler"), t.d.sirket), t.d.jeton).dizi().size()); };
        const int once = fireler();
        const QString istek = yeni_kimlik();
        QJsonObject g{{QStringLiteral("tenant_id"), t.d.tenant}, {QStringLiteral("company_id"), t.d.sirket}, {QStringLiteral("lot_id"), lot},
                      {QStringLiteral("kilo"), QStringLiteral("8")},     {QStringLiteral("sebep"), QStringLiteral("curudu")},
                      {QStringLiteral("istek_kimligi"), istek}};
        const HttpYaniti ilk = s->post(QStringLiteral("/stok/sifirla"), g, t.d.jeton);
        QVERIFY2(ilk.durum == 201, ilk.govde.constData());
        const QString id = ilk.nesne().value(QStringLiteral("id")).toString();
        QJsonObject ayni = g;
        ayni.insert(QStringLiteral("kilo"), QStringLiteral("8.000"));
        const HttpYaniti ikinci = s->post(QStringLiteral("/stok/sifirla"), ayni, t.d.jeton);
        QCOMPARE(ikinci.durum, 200);
        QCOMPARE(ikinci.nesne().value(QStringLiteral("id")).toString(), id);
        QCOMPARE(fireler(), once + 1);
        QCOMPARE(kalan(lot), QStringLiteral("92"));

        QJsonObject baska = g;
        baska.insert(QStringLiteral("kilo"), QStringLiteral("9"));
        const HttpYaniti farkli = s->post(QStringLiteral("/stok/sifirla"), baska, t.d.jeton);
        QCOMPARE(farkli.durum, 409);
        QCOMPARE(farkli.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("istek_farkli_govde"));
        QCOMPARE(farkli.nesne().value(QStringLiteral("kayit_id")).toString(), id);
        QCOMPARE(kalan(lot), QStringLiteral("92"));

        QCOMPARE(s->sil(QStringLiteral("/stok/fireler/") + id + QStringLiteral("?kullanici_id=") + t.d.yonetici, t.d.jeton).durum, 204);
        const HttpYaniti silinmis = s->post(QStringLiteral("/stok/sifirla"), g, t.d.jeton);
        QCOMPARE(silinmis.durum, 409);
        QCOMPARE(silinmis.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("istek_kaydi_silinmis"));
        QCOMPARE(kalan(lot), QStringLiteral("100"));
        QCOMPARE(fireler(), once);

        const QString log = log_kimligi(QStringLiteral("fire"), id);
        QVERIFY(!log.isEmpty());
        QCOMPARE(s->post(QStringLiteral("/loglar/") + log + QStringLiteral("/geri-al"), QJsonValue(QJsonValue::Undefined), t.d.jeton).durum, 201);
        const HttpYaniti geri = s->post(QStringLiteral("/stok/sifirla"), g, t.d.jeton);
        QCOMPARE(geri.durum, 200);
        QCOMPARE(geri.nesne().value(QStringLiteral("id")).toString(), id);
        QCOMPARE(kalan(lot), QStringLiteral("92"));
    }

    // A user create repeated under its id after the user's password and PIN were changed:
    // the repeat is judged by what the first request carried, so guesses of the secrets of
    // today are all answered alike (one of them was answered 200 and told the new password);
    // they are counted as login tries, so the five allowed, today's among them, are the 409,
    // and the next is refused as a locked login; the first request's own secrets, once the
    // lock has run out, still give the user back.
    void kullanici_tekrari_sirlari_soylemez_data()
    {
        QTest::addColumn<bool>("pin_tahmini");   // the PIN is guessed, else the password
        QTest::addColumn<QString>("sabit");      // the other secret, as it is today; empty: left out
        QTest::newRow("parola, bugünkü pinle") << false << QStringLiteral("2455");
        QTest::newRow("pin, bugünkü parolayla") << true << QStringLiteral("2468");
        QTest::newRow("yalnız pin") << true << QString();
    }

    void kullanici_tekrari_sirlari_soylemez()
    {
        const QString istek = yeni_kimlik();
        QJsonObject g = govde(QStringLiteral("kullanici"), istek);
        g.insert(QStringLiteral("sifre"), QStringLiteral("1357"));
        g.insert(QStringLiteral("pin"), QStringLiteral("1122"));
        const HttpYaniti ilk = s->post(yol_(QStringLiteral("kullanici")), g, t.d.jeton);
        QVERIFY2(ilk.durum == 201, ilk.govde.constData());
        const QString id = ilk.nesne().value(QStringLiteral("id")).toString();
        const HttpYaniti degisti = s->patch(yol_(QStringLiteral("kullanici")) + QLatin1Char('/') + id,
                                            QJsonObject{{QStringLiteral("sifre"), QStringLiteral("2468")}, {QStringLiteral("pin"), QStringLiteral("2455")}},
                                            t.d.jeton);
        QVERIFY2(degisti.durum == 200, degisti.govde.constData());
        QVERIFY(!s->giris(g.value(QStringLiteral("kullanici_adi")).toString(), QStringLiteral("2468")).isEmpty());
        const int kayit = say(QStringLiteral("kullanici"));

        QFETCH(bool, pin_tahmini);
        QFETCH(QString, sabit);
        {
            QSet<QString> yanitlar;
            const int bugun = pin_tahmini ? 2455 : 2468;
            for (int tahmin = bugun - 2; tahmin <= bugun + 2; ++tahmin) {
                QJsonObject b = g;
                b.insert(pin_tahmini ? QStringLiteral("pin") : QStringLiteral("sifre"), QString::number(tahmin));
                const QString sabit_anahtar = pin_tahmini ? QStringLiteral("sifre") : QStringLiteral("pin");
                if (sabit.isEmpty())
                    b.remove(sabit_anahtar);
                else
                    b.insert(sabit_anahtar, sabit);
                const HttpYaniti y = s->post(yol_(QStringLiteral("kullanici")), b, t.d.jeton);
                yanitlar.insert(QString::number(y.durum) + QLatin1Char(' ') + QString::fromUtf8(y.govde));
            }
            QVERIFY2(yanitlar.size() == 1, qPrintable(QStringList(yanitlar.values()).join(QStringLiteral(" | "))));
            QVERIFY2(yanitlar.values().first().startsWith(QStringLiteral("409 ")), qPrintable(yanitlar.values().first()));
        }
        QCOMPARE(s->post(yol_(QStringLiteral("kullanici")), g, t.d.jeton).durum, 429);
        s->saati_ilerlet(31);
        // What the first request carried gives the user back, as it is now.
        const HttpYaniti ayni = s->post(yol_(QStringLiteral("kullanici")), g, t.d.jeton);
        QCOMPARE(ayni.durum, 200);
        QCOMPARE(ayni.nesne().value(QStringLiteral("id")).toString(), id);
        QCOMPARE(say(QStringLiteral("kullanici")), kayit);
        // The request record holds no secret in the clear.
        for (const QJsonValue& v : dokum(*s).value(QStringLiteral("istek_kayitlari")).toArray()) {
            const QJsonObject r = v.toObject();
            if (r.value(QStringLiteral("istek_kimligi")).toString() != istek)
                continue;
            const QJsonObject saklanan = QJsonDocument::fromJson(r.value(QStringLiteral("govde")).toString().toUtf8()).object();
            QVERIFY(!saklanan.contains(QStringLiteral("sifre")));
            QVERIFY(!saklanan.contains(QStringLiteral("pin")));
            const QString ozet = r.value(QStringLiteral("gizli_ozet")).toString();
            QVERIFY(!ozet.isEmpty());
            QVERIFY(!ozet.contains(QStringLiteral("1357")) && !ozet.contains(QStringLiteral("1122")));
        }
    }

    void es_zamanli_ayni_istek_data() { ayni_istek_tek_kayit_data(); }

    // Twenty identical requests at once: one record, one lot per stock line, one cash row.
    void es_zamanli_ayni_istek()
    {
        QFETCH(QString, tur);
        QFETCH(int, yeni_lot);
        QFETCH(int, yeni_kasa);
        const QByteArray g = QJsonDocument(govde(tur, yeni_kimlik())).toJson(QJsonDocument::Compact);
        const int kayit = say(tur), lot = lot_sayisi(), kasa = kasa_satiri();
        std::atomic<int> olustu{0}, tekrar{0}, diger{0};
        std::vector<std::thread> iplikler;
        const QString yol = yol_(tur);
        for (int i = 0; i < 20; ++i)
            iplikler.emplace_back([&] {
                const HttpYaniti y = http_istegi(s->port(), "POST", yol, g, {{"Authorization", "Bearer " + t.d.jeton.toLatin1()}});
                (y.durum == 201 ? olustu : y.durum == 200 ? tekrar : diger)++;
            });
        for (std::thread& i : iplikler)
            i.join();
        QCOMPARE(olustu.load(), 1);
        QCOMPARE(tekrar.load(), 19);
        QCOMPARE(diger.load(), 0);
        QCOMPARE(say(tur), kayit + 1);
        QCOMPARE(lot_sayisi(), lot + yeni_lot);
        QCOMPARE(kasa_satiri(), kasa + yeni_kasa);
    }

    void yanit_kaybolunca_tekrar_data() { ayni_istek_tek_kayit_data(); }

    // The reply is lost after the commit; the same request again gets the stored record.
    void yanit_kaybolunca_tekrar()
    {
        QFETCH(QString, tur);
        QFETCH(int, yeni_kasa);
        const QJsonObject g = govde(tur, yeni_kimlik());
        QVERIFY(!s->ariza_ekle({{QStringLiteral("yontem"), QStringLiteral("POST")}, {QStringLiteral("yol"), yol_(tur)},
                                {QStringLiteral("tur"), QStringLiteral("isle_sonra_sustur")}, {QStringLiteral("kapat"), true}})
                     .isEmpty());
        const int kayit = say(tur), kasa = kasa_satiri();
        QCOMPARE(s->post(yol_(tur), g, t.d.jeton).durum, 0);   // written, the reply lost
        QCOMPARE(say(tur), kayit + 1);
        const HttpYaniti y = s->post(yol_(tur), g, t.d.jeton);
        QCOMPARE(y.durum, 200);
        if (!kart_mi(tur))
            QCOMPARE(y.nesne().value(QStringLiteral("istek_kimligi")).toString(), g.value(QStringLiteral("istek_kimligi")).toString());
        QCOMPARE(say(tur), kayit + 1);
        QCOMPARE(kasa_satiri(), kasa + yeni_kasa);
    }

    // Through the client's own transport: a purchase whose reply is lost once, saved again
    // with the same body and request id, is one purchase.
    void istemciyle_alis_tekrari()
    {
        ApiClient api(s->adres());
        api.giris(QStringLiteral("yonetici"), DEMO_PAROLA);
        const QJsonObject g = govde(QStringLiteral("alis"), yeni_kimlik());
        QVERIFY(!s->ariza_ekle({{QStringLiteral("yontem"), QStringLiteral("POST")}, {QStringLiteral("yol"), QStringLiteral("/alis-faturalari")},
                                {QStringLiteral("tur"), QStringLiteral("isle_sonra_sustur")}, {QStringLiteral("kapat"), true}})
                     .isEmpty());
        const int kayit = say(QStringLiteral("alis"));
        bool tasima = false;
        try {
            api.alis_faturasi_olustur(g);
        } catch (const TasimaHatasi&) {
            tasima = true;
        } catch (const ApiHatasi& h) {
            qWarning("beklenmeyen: %s", h.what());
        }
        QVERIFY(tasima);
        const QJsonObject r = api.alis_faturasi_olustur(g);
        QCOMPARE(r.value(QStringLiteral("net_tutar")).toString(), QStringLiteral("390.00"));
        QCOMPARE(say(QStringLiteral("alis")), kayit + 1);
    }

    // A change keeps the record's id: the id a PUT or PATCH carries is ignored and remains
    // free for a new create.
    void degisiklik_istek_kimligini_yok_sayar_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QByteArray>("yontem");
        QTest::newRow("alış PUT") << QStringLiteral("alis") << QByteArray("PUT");
        QTest::newRow("kasa hareketi PATCH") << QStringLiteral("kasa_hareketi") << QByteArray("PATCH");
        QTest::newRow("masraf fişi PATCH") << QStringLiteral("masraf_fisi") << QByteArray("PATCH");
    }
    void degisiklik_istek_kimligini_yok_sayar()
    {
        QFETCH(QString, tur);
        QFETCH(QByteArray, yontem);
        const QString ilk_kimlik = yeni_kimlik(), baska = yeni_kimlik();
        const HttpYaniti y = s->post(yol_(tur), govde(tur, ilk_kimlik), t.d.jeton);
        QCOMPARE(y.durum, 201);
        const QString id = y.nesne().value(QStringLiteral("id")).toString();
        QJsonObject degisik = govde(tur, baska, QStringLiteral("8"));
        if (tur == QLatin1String("alis"))
            degisik.insert(QStringLiteral("parti_no"), y.nesne().value(QStringLiteral("parti_no")));
        if (tur == QLatin1String("kasa_hareketi"))
            for (const QString& k : {QStringLiteral("company_id"), QStringLiteral("tenant_id"), QStringLiteral("olusturan_kullanici_id")})
                degisik.remove(k);
        const HttpYaniti d = s->istek(yontem, yol_(tur) + QLatin1Char('/') + id, degisik, t.d.jeton);
        QVERIFY2(d.durum == 200, d.govde.constData());
        QCOMPARE(d.nesne().value(QStringLiteral("istek_kimligi")).toString(), ilk_kimlik);
        QCOMPARE(s->post(yol_(tur), govde(tur, baska), t.d.jeton).durum, 201);
    }

    // One id, one kind of record: a cash movement's id does not make a voucher.
    void baska_turun_kimligi()
    {
        const QString istek = yeni_kimlik();
        QCOMPARE(s->post(yol_(QStringLiteral("kasa_hareketi")), govde(QStringLiteral("kasa_hareketi"), istek), t.d.jeton).durum, 201);
        const int fis = say(QStringLiteral("masraf_fisi"));
        const HttpYaniti y = s->post(yol_(QStringLiteral("masraf_fisi")), govde(QStringLiteral("masraf_fisi"), istek), t.d.jeton);
        QCOMPARE(y.durum, 409);
        QCOMPARE(y.detay(), QStringLiteral("Bu istek kimliği farklı içerikli bir masraf fişi için kullanılmış; sayfayı yenileyip yeniden kaydedin."));
        QCOMPARE(say(QStringLiteral("masraf_fisi")), fis);
    }

    // Another business that sends this business's request id with this business's company
    // is told the company is unknown, before any lookup; with its own company the id is
    // taken (by another body) and refused.
    void baska_isletme_ayni_kimlik_data() { ayni_istek_tek_kayit_data(); }
    void baska_isletme_ayni_kimlik()
    {
        QFETCH(QString, tur);
        const QJsonObject r = s->tohum(QJsonObject{
            {QStringLiteral("kiracilar"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("k2")}, {QStringLiteral("ad"), QStringLiteral("Öteki Hal")}}}},
            {QStringLiteral("sirketler"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("s2")}, {QStringLiteral("tenant_id"), ref("k2")}, {QStringLiteral("unvan"), QStringLiteral("Öteki Şirket")}}}},
            {QStringLiteral("kullanicilar"), QJsonArray{QJsonObject{{QStringLiteral("tenant_id"), ref("k2")}, {QStringLiteral("kullanici_adi"), QStringLiteral("oteki")},
                                                                    {QStringLiteral("ad_soyad"), QStringLiteral("Öteki")}, {QStringLiteral("sifre"), QStringLiteral("9876")},
                                                                    {QStringLiteral("rol"), QStringLiteral("admin")}}}},
        });
        QVERIFY2(!r.isEmpty(), qPrintable(s->son_hata()));
        const QString oteki = s->giris(QStringLiteral("oteki"), QStringLiteral("9876"));
        const QJsonObject g = govde(tur, yeni_kimlik());
        QCOMPARE(s->post(yol_(tur), g, t.d.jeton).durum, 201);
        const HttpYaniti y = s->post(yol_(tur), g, oteki);
        if (isletme_karti_mi(tur)) {
            // No company to check: the id is this business's, refused before anything is made.
            QCOMPARE(y.durum, 409);
            QVERIFY2(y.detay().startsWith(QStringLiteral("Bu istek kimliği farklı içerikli")), qPrintable(y.detay()));
            return;
        }
        QCOMPARE(y.durum, tur == QLatin1String("kasa_hareketi") || kart_mi(tur) ? 404 : 422);
        QCOMPARE(y.detay(), QStringLiteral("Şirket bulunamadı."));
        QJsonObject kendi = g;
        kendi.insert(QStringLiteral("company_id"), r.value(QStringLiteral("s2")).toString());
        kendi.insert(QStringLiteral("tenant_id"), r.value(QStringLiteral("k2")).toString());
        const HttpYaniti k = s->post(yol_(tur), kendi, oteki);
        QCOMPARE(k.durum, 409);
        QVERIFY2(k.detay().startsWith(QStringLiteral("Bu istek kimliği farklı içerikli")), qPrintable(k.detay()));
    }
};

TARVELO_TEST_MAIN(TstSunucuTekrarGuvenli)
#include "tst_sunucu_tekrar_guvenli.moc"
