// Master data of the stand-in server: rights, field errors, last-record and in-use refusals,
// serials, lists, and one business never seeing another's records.

#include "demo_sunucusu.h"
#include "test_destek.h"

#include <QJsonDocument>
#include <QSet>
#include <QUuid>

using namespace test_destek;
using namespace sunucu_testi;

using Sorgular = QList<QPair<QString, QString>>;

// Sends HTTP requests to a running test server and compares the status, message, error locations
// and stored records with expected values. The base class supplies the shared state: s, through
// which requests go, and d, which holds the ids and administrator token of the demo data. Qt Test
// calls a _data function to list the rows, then runs init and the matching test function once per
// row, so ids in d can be used in a test function but not in its rows. Rows therefore carry short
// keywords or placeholders such as $S, which the test function swaps for real ids before sending.
// After a refusal, most tests read the records back with the administrator's token to show that
// nothing changed.
class TstSunucuTanimlar : public DemoSunucusu
{
    Q_OBJECT

    QJsonObject cari_govdesi(const QString& unvan) const
    {
        // There is no kod here because the server assigns it; a body that sends kod is refused, as
        // the "sunucunun alanı" row shows. The card is a customer, so cards made from this body
        // also turn up in lists filtered by musteri.
        return {{QStringLiteral("tenant_id"), d.tenant}, {QStringLiteral("company_id"), d.sirket}, {QStringLiteral("unvan"), unvan},
                {QStringLiteral("kart_tipi"), QStringLiteral("musteri")}};
    }

private slots:
    // Qt Test finds tests through the private slots and calls this one once, before the first
    // test.
    void initTestCase() { sunucuyu_baslat(); }
    // Runs before each test function and again before each data row. Rows delete, demote and
    // deactivate demo records, yet the next row again expects four partner cards, one cash box and
    // one warehouse, so the demo has to be set up anew here.
    void init() { demoyu_kur(); }

    // Each row gives a user's rights, a request and the expected status. The path is either a real
    // one or one of the keywords cari1, defter and cariler, and govde_turu names the body to
    // build, because the ids both need are known only after init has run.
    void yetkiler_data()
    {
        // The column is a QJsonValue so that it can hold a list of rights, an empty list or null;
        // the last two mean opposite things to the server.
        QTest::addColumn<QJsonValue>("yetkiler");
        QTest::addColumn<QByteArray>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("govde_turu");
        QTest::addColumn<int>("durum");
        const QJsonValue raporlar(QJsonArray{QStringLiteral("raporlar")});
        const QJsonValue kasa(QJsonArray{QStringLiteral("kasa")});
        QTest::newRow("raporlar: cari ekleme") << raporlar << QByteArray("POST") << QStringLiteral("/tanimlar/cariler") << QStringLiteral("cari") << 403;
        QTest::newRow("raporlar: stok kartı ekleme") << raporlar << QByteArray("POST") << QStringLiteral("/tanimlar/stok-kartlari") << QStringLiteral("stok") << 403;
        QTest::newRow("raporlar: cari güncelleme") << raporlar << QByteArray("PATCH") << QStringLiteral("cari1") << QStringLiteral("unvan") << 403;
        QTest::newRow("raporlar: cari silme") << raporlar << QByteArray("DELETE") << QStringLiteral("cari1") << QString() << 403;
        QTest::newRow("raporlar: kasa hareketi") << raporlar << QByteArray("POST") << QStringLiteral("/kasa/hareketler") << QStringLiteral("hareket") << 403;
        // Reading is not free as such: with raporlar alone the notebook and the log are refused,
        // while the partner list further down is answered with 200.
        QTest::newRow("raporlar: defter") << raporlar << QByteArray("GET") << QStringLiteral("defter") << QString() << 403;
        QTest::newRow("raporlar: loglar") << raporlar << QByteArray("GET") << QStringLiteral("/loglar") << QString() << 403;
        QTest::newRow("raporlar: kullanıcı ekleme") << raporlar << QByteArray("POST") << QStringLiteral("/tanimlar/kullanicilar") << QStringLiteral("kullanici") << 403;
        QTest::newRow("raporlar: okumalar serbest") << raporlar << QByteArray("GET") << QStringLiteral("cariler") << QString() << 200;
        // The kasa right is enough to create a partner card but not to change one: the same user
        // gets 201 for this POST and 403 for the PATCH in the next row.
        QTest::newRow("kasa: hızlı cari kartı") << kasa << QByteArray("POST") << QStringLiteral("/tanimlar/cariler") << QStringLiteral("cari") << 201;
        QTest::newRow("kasa: cari güncelleme değil") << kasa << QByteArray("PATCH") << QStringLiteral("cari1") << QStringLiteral("unvan") << 403;
        QTest::newRow("kasa: kasa hareketi") << kasa << QByteArray("POST") << QStringLiteral("/kasa/hareketler") << QStringLiteral("hareket") << 201;
        // An empty list means no rights, so the write is refused.
        QTest::newRow("boş liste: hiçbir yazma") << QJsonValue(QJsonArray()) << QByteArray("POST") << QStringLiteral("/tanimlar/cariler") << QStringLiteral("cari") << 403;
        // Null means no restriction, so even a deletion passes. Treating null like an empty list
        // would turn this 204 into a 403.
        QTest::newRow("null: her şey") << QJsonValue() << QByteArray("DELETE") << QStringLiteral("cari1") << QString() << 204;
    }
    void yetkiler()
    {
        // QFETCH makes local copies of the row's values, which is why yol can be overwritten below
        // without changing the row.
        QFETCH(QJsonValue, yetkiler);
        QFETCH(QByteArray, yontem);
        QFETCH(QString, yol);
        QFETCH(QString, govde_turu);
        QFETCH(int, durum);
        // The user is created with the row's rights, and the request under test goes out with this
        // token. The administrator's token d.jeton is kept for looking at the result.
        const QString jeton = kullanici_ekle(*s, d, QStringLiteral("sinirli"), yetkiler);
        QVERIFY(!jeton.isEmpty());
        // Turns the keywords into real paths. A path that matches none of them, such as
        // /tanimlar/cariler, is sent as it stands.
        if (yol == QLatin1String("cari1"))
            yol = QStringLiteral("/tanimlar/cariler/") + d.cariler.at(1);
        else if (yol == QLatin1String("defter"))
            yol = sorgulu(QStringLiteral("/defter"), d.sirket);
        else if (yol == QLatin1String("cariler"))
            yol = sorgulu(QStringLiteral("/tanimlar/cariler"), d.sirket);
        // Stays Undefined for the rows with an empty govde_turu, which are the GET and DELETE
        // requests.
        QJsonValue govde(QJsonValue::Undefined);
        if (govde_turu == QLatin1String("cari"))
            govde = cari_govdesi(QStringLiteral("Yeni Cari"));
        else if (govde_turu == QLatin1String("stok"))
            govde = QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("ad"), QStringLiteral("Biber")}, {QStringLiteral("olcum"), QStringLiteral("agirlik")}, {QStringLiteral("birim"), QStringLiteral("kg")}};
        else if (govde_turu == QLatin1String("unvan"))
            govde = QJsonObject{{QStringLiteral("unvan"), QStringLiteral("Yeni ad")}};
        else if (govde_turu == QLatin1String("hareket"))
            govde = hareket(d, QStringLiteral("tahsilat"), QStringLiteral("10.00"));
        else if (govde_turu == QLatin1String("kullanici"))
            govde = QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("yeni")}, {QStringLiteral("ad_soyad"), QStringLiteral("Yeni")}, {QStringLiteral("sifre"), QStringLiteral("1234")}};
        const HttpYaniti y = s->istek(yontem, yol, govde, jeton);
        QCOMPARE(y.durum, durum);
        // A refusal may carry one of two texts: the general one, of which only the part up to the
        // colon is compared, or the one kept for user cards. Either text is accepted in any 403
        // row.
        if (durum == 403) {
            QVERIFY2(y.detay().startsWith(QStringLiteral("Bu işlem için yetkiniz yok: ")) || y.detay() == QStringLiteral("Kullanıcı kartlarını yalnızca yöneticiler düzenleyebilir."),
                     qPrintable(y.detay()));
            // Nothing was written.
            QCOMPARE(s->get(sorgulu(QStringLiteral("/tanimlar/cariler"), d.sirket), d.jeton).dizi().size(), 4);
        }
    }

    // Bodies are raw bytes, not QJsonObject, because several rows depend on the exact spelling:
    // broken JSON, a number written as 1E2, or a string where an object is due. $S stands for the
    // company id, and a leading HAREKET for a complete cash movement without its amount.
    void alan_hatalari_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("ham");
        // The expected error locations in the order the server reports them; the lists are
        // compared as a whole, so a missing, extra or reordered entry fails.
        QTest::addColumn<QStringList>("yerler");
        QTest::addColumn<QString>("mesaj");
        // An empty mesaj means that only the location is checked, not the text. The body breaks
        // off after the comma, so no field can be named and the error sits on body itself.
        QTest::newRow("JSON değil") << QStringLiteral("/kasa/hareketler") << QByteArray("{\"tutar\": 12,") << QStringList{QStringLiteral("body")} << QString();
        // This is valid JSON, but a string instead of an object, and it is reported at the same
        // place as unreadable JSON.
        QTest::newRow("nesne değil") << QStringLiteral("/tanimlar/cariler") << QByteArray("\"Ali\"") << QStringList{QStringLiteral("body")} << QString();
        QTest::newRow("yanlış tür") << QStringLiteral("/tanimlar/cariler") << QByteArray("{\"company_id\":\"$S\",\"unvan\":42}")
                                    << QStringList{QStringLiteral("body.unvan")} << QStringLiteral("Metin olmalı.");
        // Unknown keys are refused, not ignored, so a misspelt field name shows up as an error.
        QTest::newRow("bilinmeyen alan") << QStringLiteral("/tanimlar/cariler") << QByteArray("{\"company_id\":\"$S\",\"unvan\":\"A\",\"unvan2\":\"B\"}")
                                         << QStringList{QStringLiteral("body.unvan2")} << QStringLiteral("Bilinmeyen alan.");
        // The kod field is known to the server but not the client's to set, so it gets a different
        // message from an unknown field.
        QTest::newRow("sunucunun alanı") << QStringLiteral("/tanimlar/cariler") << QByteArray("{\"company_id\":\"$S\",\"unvan\":\"A\",\"kod\":\"C9\"}")
                                         << QStringList{QStringLiteral("body.kod")} << QStringLiteral("Bu alanı sunucu belirler.");
        // Three spaces count as empty: the name is present and still reported as missing.
        QTest::newRow("zorunlu alan eksik") << QStringLiteral("/tanimlar/cariler") << QByteArray("{\"company_id\":\"$S\",\"unvan\":\"   \"}")
                                            << QStringList{QStringLiteral("body.unvan")} << QStringLiteral("Ünvan zorunlu.");
        QTest::newRow("şirket seçilmedi") << QStringLiteral("/tanimlar/cariler") << QByteArray("{\"unvan\":\"A\"}")
                                          << QStringList{QStringLiteral("body.company_id")} << QStringLiteral("Şirket seçilmedi.");
        // The row holds only the end of the body. The test puts the other movement fields in
        // front, so the amount is the one thing wrong.
        QTest::newRow("üç ondalıklı tutar") << QStringLiteral("/kasa/hareketler") << QByteArray("HAREKET\"tutar\":\"12.345\"}")
                                             << QStringList{QStringLiteral("body.tutar")} << QStringLiteral("Tutar en fazla 2 ondalık basamak içerebilir.");
        // The same limit holds for a JSON number: 0.005 is refused for its three decimals, not
        // rounded to 0.01 or 0.00.
        QTest::newRow("sayı olarak üç ondalık") << QStringLiteral("/kasa/hareketler") << QByteArray("HAREKET\"tutar\":0.005}")
                                                 << QStringList{QStringLiteral("body.tutar")} << QStringLiteral("Tutar en fazla 2 ondalık basamak içerebilir.");
        // An amount in Turkish notation, with a dot for thousands and a comma for decimals, is not
        // understood; 1250.50 would be the accepted form.
        QTest::newRow("virgüllü tutar") << QStringLiteral("/kasa/hareketler") << QByteArray("HAREKET\"tutar\":\"1.250,50\"}")
                                         << QStringList{QStringLiteral("body.tutar")} << QStringLiteral("Geçerli bir tutar girin.");
        // Well formed, with two decimals, but an amount has to be greater than zero.
        QTest::newRow("sıfır tutar") << QStringLiteral("/kasa/hareketler") << QByteArray("HAREKET\"tutar\":\"0.00\"}")
                                      << QStringList{QStringLiteral("body.tutar")} << QStringLiteral("Tutar sıfırdan büyük olmalı.");
        // The amount is 1 followed by twelve zeros. It is a valid number, and the refusal is for
        // its size.
        QTest::newRow("çok büyük tutar") << QStringLiteral("/kasa/hareketler") << QByteArray("HAREKET\"tutar\":\"1000000000000\"}")
                                          << QStringList{QStringLiteral("body.tutar")} << QStringLiteral("Tutar çok büyük.");
        // The date has the right form, but February has no 31st day, so checking the pattern alone
        // would not be enough. The row brings its own tarih, which replaces the one in the
        // ready-made movement.
        QTest::newRow("31 şubat") << QStringLiteral("/kasa/hareketler") << QByteArray("HAREKET\"tutar\":\"5\",\"tarih\":\"2026-02-31\"}")
                                   << QStringList{QStringLiteral("body.tarih")} << QStringLiteral("Tarih yyyy-MM-dd biçiminde ve geçerli bir gün olmalı.");
        QTest::newRow("gün.ay.yıl tarih") << QStringLiteral("/defter") << QByteArray("{\"company_id\":\"$S\",\"tarih\":\"14.03.2026\",\"icerik\":\"x\"}")
                                           << QStringList{QStringLiteral("body.tarih")} << QStringLiteral("Tarih yyyy-MM-dd biçiminde ve geçerli bir gün olmalı.");
        // An empty object gives one error per required field in a single answer, so the client can
        // mark the three fields at once.
        QTest::newRow("boş kasa kartı") << QStringLiteral("/kasa/kasalar") << QByteArray("{}")
                                        << QStringList{QStringLiteral("body.company_id"), QStringLiteral("body.kod"), QStringLiteral("body.ad")} << QString();
        // 1E2 is valid JSON and equals 100, but the exponent form is refused as an amount. The
        // value has to reach the server in this spelling, which a QJsonObject would not guarantee.
        QTest::newRow("üstel sayı tutar") << QStringLiteral("/kasa/hareketler") << QByteArray("HAREKET\"tutar\":1E2}")
                                           << QStringList{QStringLiteral("body.tutar")} << QStringLiteral("Geçerli bir tutar girin.");
        // The date fits yyyy-MM-dd and exists in the calendar; it is the year 26 that is refused,
        // with the same message as a malformed date.
        QTest::newRow("26. yıl") << QStringLiteral("/kasa/hareketler") << QByteArray("HAREKET\"tutar\":\"5\",\"tarih\":\"0026-01-01\"}")
                                  << QStringList{QStringLiteral("body.tarih")} << QStringLiteral("Tarih yyyy-MM-dd biçiminde ve geçerli bir gün olmalı.");
        // Six fields are wrong at once and each is expected a single time. The order is the
        // server's: rol comes last in the body but third in the list of errors.
        QTest::newRow("her alan bir kez") << QStringLiteral("/tanimlar/kullanicilar")
                                          << QByteArray("{\"kullanici_adi\":\"a b\",\"ad_soyad\":\"\",\"sifre\":\"123\",\"pin\":\"abcd\",\"yetkiler\":[\"uçmak\"],\"rol\":\"patron\"}")
                                          << QStringList{QStringLiteral("body.kullanici_adi"), QStringLiteral("body.ad_soyad"), QStringLiteral("body.rol"),
                                                         QStringLiteral("body.sifre"), QStringLiteral("body.pin"), QStringLiteral("body.yetkiler")}
                                          << QString();
    }
    void alan_hatalari()
    {
        QFETCH(QString, yol);
        QFETCH(QByteArray, ham);
        QFETCH(QStringList, yerler);
        QFETCH(QString, mesaj);
        // Builds the movement from the helper's fields. With {"a":"b"} from the helper and
        // HAREKET"tutar":"0.00"} in the row, the result is {"a":"b","tutar":"0.00"}.
        if (ham.startsWith("HAREKET")) {
            QJsonObject h = hareket(d, QStringLiteral("odeme"), QStringLiteral("1"));
            // The helper's own amount has to go, or the body would hold tutar twice.
            h.remove(QStringLiteral("tutar"));
            QByteArray b = QJsonDocument(h).toJson(QJsonDocument::Compact);
            // Cuts off the closing brace; the row's text brings its own at the end.
            b.chop(1);
            // 7 is the length of the word HAREKET, so mid(7) keeps just what follows it.
            ham = b + "," + ham.mid(7);
            // True only when the row brought a date of its own. The text replaced spells out the
            // date 2026-03-14 and a following comma, so it depends on the helper using that date
            // and on another key coming after it; a changed date there would leave two tarih keys
            // in the body.
            if (ham.count("\"tarih\"") > 1)
                ham.replace("\"tarih\":\"2026-03-14\",", "");
        }
        // With the real company id in place, the company is not a second error and the list of
        // locations holds just the fields the row is about.
        ham.replace("$S", d.sirket.toLatin1());
        // The log is compared with its own earlier size, so entries that exist before the request
        // do not matter.
        const qint64 log_oncesi = s->get(QStringLiteral("/loglar"), d.jeton).dizi().size();
        // Goes through http_istegi because the body must be sent byte for byte. The Authorization
        // header is therefore set here by hand.
        const HttpYaniti y = http_istegi(s->port(), "POST", yol, ham, {{"Authorization", "Bearer " + d.jeton.toLatin1()}});
        QCOMPARE(y.durum, 422);
        QCOMPARE(y.hata_yerleri(), yerler);
        if (!mesaj.isEmpty())
            QCOMPARE(y.detay(), mesaj);
        // Nothing was written: no movement, no card, no audit entry.
        QCOMPARE(s->get(sorgulu(QStringLiteral("/kasa/hareketler"), d.sirket), d.jeton).dizi().size(), 0);
        QCOMPARE(s->get(sorgulu(QStringLiteral("/tanimlar/cariler"), d.sirket), d.jeton).dizi().size(), 4);
        // A refused request leaves no trace in the log either: the number of entries is the same
        // as before.
        QCOMPARE(s->get(QStringLiteral("/loglar"), d.jeton).dizi().size(), log_oncesi);
    }

    // The demo has one cash box, one warehouse, one company and one administrator, so each row
    // aims at the last record of its kind. tur selects the request and detay_basi is the start of
    // the expected message.
    void son_kayit_retleri_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("detay_basi");
        QTest::newRow("son kasa") << QStringLiteral("kasa") << QStringLiteral("Son kasa kaydı silinemez.");
        QTest::newRow("son depo") << QStringLiteral("depo") << QStringLiteral("Son depo kaydı silinemez.");
        QTest::newRow("son şirket") << QStringLiteral("sirket") << QStringLiteral("Son şirket kaydı silinemez.");
        QTest::newRow("son aktif şirket pasif") << QStringLiteral("sirket_pasif") << QStringLiteral("Son aktif şirket pasif yapılamaz.");
        // The last user of a business is always the one acting: it cannot delete itself.
        QTest::newRow("son kullanıcı: kendisi") << QStringLiteral("kendi") << QStringLiteral("Kendi kullanıcınızı silemezsiniz.");
        QTest::newRow("kendini pasif") << QStringLiteral("kendi_pasif") << QStringLiteral("Kendi kullanıcınızı pasif yapamazsınız.");
        // The administrator tries to give up the role, not to delete or deactivate the account, so
        // the rule about one's own user does not apply and the last-admin rule answers.
        QTest::newRow("son aktif admin rolü") << QStringLiteral("admin_rol") << QStringLiteral("Son aktif admin pasif yapılamaz ya da rolü değiştirilemez.");
    }
    void son_kayit_retleri()
    {
        QFETCH(QString, tur);
        QFETCH(QString, detay_basi);
        // The chain below has no closing else: a new row in the data function needs its own branch
        // here, or no request is sent and the default answer is checked.
        HttpYaniti y;
        if (tur == QLatin1String("kasa"))
            y = s->sil(QStringLiteral("/kasa/kasalar/") + d.kasa, d.jeton);
        else if (tur == QLatin1String("depo"))
            y = s->sil(QStringLiteral("/tanimlar/depolar/") + d.depo, d.jeton);
        else if (tur == QLatin1String("sirket"))
            y = s->sil(QStringLiteral("/tanimlar/sirketler/") + d.sirket, d.jeton);
        else if (tur == QLatin1String("sirket_pasif"))
            y = s->patch(QStringLiteral("/tanimlar/sirketler/") + d.sirket, QJsonObject{{QStringLiteral("aktif"), false}}, d.jeton);
        else if (tur == QLatin1String("kendi"))
            y = s->sil(QStringLiteral("/tanimlar/kullanicilar/") + d.yonetici, d.jeton);
        else if (tur == QLatin1String("kendi_pasif"))
            y = s->patch(QStringLiteral("/tanimlar/kullanicilar/") + d.yonetici, QJsonObject{{QStringLiteral("aktif"), false}}, d.jeton);
        else if (tur == QLatin1String("admin_rol"))
            y = s->patch(QStringLiteral("/tanimlar/kullanicilar/") + d.yonetici, QJsonObject{{QStringLiteral("rol"), QStringLiteral("kullanici")}}, d.jeton);
        // 409 marks a request that is well formed but clashes with the present state; field errors
        // get 422 instead.
        QCOMPARE(y.durum, 409);
        QVERIFY2(y.detay().startsWith(detay_basi), qPrintable(y.detay()));
        // The records are as they were.
        QCOMPARE(s->get(sorgulu(QStringLiteral("/kasa/kasalar"), d.sirket), d.jeton).dizi().size(), 1);
        QCOMPARE(s->get(sorgulu(QStringLiteral("/tanimlar/depolar"), d.sirket), d.jeton).dizi().size(), 1);
        // The administrator's own view covers three rows at once: the token still works, the role
        // is still admin, and the company is still listed.
        const QJsonObject ben = s->get(QStringLiteral("/oturum/ben"), d.jeton).nesne();
        QCOMPARE(ben.value(QStringLiteral("rol")).toString(), QStringLiteral("admin"));
        QCOMPARE(ben.value(QStringLiteral("sirketler")).toArray().size(), 1);
    }

    void ikinci_kayitla_silinebilir()
    {
        // With a second record the same deletions pass, and a second administrator may be
        // demoted while another stays.
        const HttpYaniti k = s->post(QStringLiteral("/kasa/kasalar"), QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("kod"), QStringLiteral("yedek")}, {QStringLiteral("ad"), QStringLiteral("Yedek")}}, d.jeton);
        // The second box has to exist before the first is deleted further down; otherwise the
        // last-box rule would answer 409.
        QCOMPARE(k.durum, 201);
        // Codes are stored in upper case: "yedek" was sent and "YEDEK" comes back.
        QCOMPARE(k.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("YEDEK"));
        // No currency was sent, so TRY is the value filled in by the server.
        QCOMPARE(k.nesne().value(QStringLiteral("para_birimi")).toString(), QStringLiteral("TRY"));
        QCOMPARE(s->sil(QStringLiteral("/kasa/kasalar/") + d.kasa, d.jeton).durum, 204);
        // The second administrator is created before the first is demoted, since the last active
        // admin cannot lose the role. The null rights leave this user unrestricted.
        const QString jeton2 = kullanici_ekle(*s, d, QStringLiteral("ikinci.admin"), QJsonValue(), QStringLiteral("2222"), QStringLiteral("admin"));
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/kullanicilar/") + d.yonetici, QJsonObject{{QStringLiteral("rol"), QStringLiteral("kullanici")}}, d.jeton).durum, 200);
        // The demoted user's next request already lacks the role.
        QCOMPARE(s->get(QStringLiteral("/tanimlar/kullanicilar"), d.jeton).durum, 200);   // it may still read (null rights)
        // Null rights do not replace the role: the demoted user may read the user list but not add
        // to it.
        QCOMPARE(s->post(QStringLiteral("/tanimlar/kullanicilar"), QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("x1")}, {QStringLiteral("ad_soyad"), QStringLiteral("X")}, {QStringLiteral("sifre"), QStringLiteral("1234")}}, d.jeton).durum, 403);
        // The second administrator's token is needed because users cannot delete themselves.
        QCOMPARE(s->sil(QStringLiteral("/tanimlar/kullanicilar/") + d.yonetici, jeton2).durum, 204);
        // The token was issued before the deletion and stops working with it, so the answer is 401
        // and not a user's data.
        QCOMPARE(s->get(QStringLiteral("/oturum/ben"), d.jeton).durum, 401);
    }

    void pasif_cariler_data()
    {
        // The demo's partners in serial order: Yılmaz (supplier), Akdeniz (customer), Kaya
        // (both), Özdemir (customer); Özdemir is made inactive first.
        QTest::addColumn<Sorgular>("sorgu");
        // Rows with status 422 carry an empty name list, which the test does not look at.
        QTest::addColumn<int>("durum");
        QTest::addColumn<QStringList>("unvanlar");
        const QString y = QStringLiteral("Yılmaz Tarım Ürünleri"), a = QStringLiteral("Akdeniz Meyve Pazarı"), k = QStringLiteral("Kaya Gıda Ltd."),
                      o = QStringLiteral("Özdemir Manav");
        using S = Sorgular;
        // Leaving the key out gives the same list as pasifler=false: Özdemir is missing.
        QTest::newRow("anahtarsız: yalnız aktifler") << S{} << 200 << QStringList{y, a, k};
        QTest::newRow("false: yalnız aktifler") << S{{QStringLiteral("pasifler"), QStringLiteral("false")}} << 200 << QStringList{y, a, k};
        // A key with an empty value is treated as if it were absent; it is not an error like
        // "evet" below.
        QTest::newRow("boş değer: yok sayılır") << S{{QStringLiteral("pasifler"), QString()}} << 200 << QStringList{y, a, k};
        // The inactive card takes its normal place by serial number. Özdemir comes last because it
        // is the fourth card, not because it is inactive.
        QTest::newRow("true: pasifler de") << S{{QStringLiteral("pasifler"), QStringLiteral("true")}} << 200 << QStringList{y, a, k, o};
        // Kaya is both customer and supplier, so it appears under musteri here and under tedarikci
        // below.
        QTest::newRow("müşteriler, aktifler") << S{{QStringLiteral("kart_tipi"), QStringLiteral("musteri")}} << 200 << QStringList{a, k};
        QTest::newRow("müşteriler, pasifler de")
            << S{{QStringLiteral("kart_tipi"), QStringLiteral("musteri")}, {QStringLiteral("pasifler"), QStringLiteral("true")}} << 200 << QStringList{a, k, o};
        // Özdemir is inactive but a customer, so asking for inactive cards does not bring it into
        // the supplier list: the two filters apply together.
        QTest::newRow("tedarikçiler, pasifler de")
            << S{{QStringLiteral("kart_tipi"), QStringLiteral("tedarikci")}, {QStringLiteral("pasifler"), QStringLiteral("true")}} << 200 << QStringList{y, k};
        QTest::newRow("mantıksal değil") << S{{QStringLiteral("pasifler"), QStringLiteral("evet")}} << 422 << QStringList{};
    }

    void pasif_cariler()
    {
        // The alias Sorgular is needed because QFETCH is a macro: the comma inside QPair<QString,
        // QString> would be read as a separator between macro arguments.
        QFETCH(Sorgular, sorgu);
        QFETCH(int, durum);
        QFETCH(QStringList, unvanlar);
        // Index 3 is Özdemir, the fourth demo partner. The change has to succeed first, or the
        // rows without inactive cards would be checking the wrong list.
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(3), QJsonObject{{QStringLiteral("aktif"), false}}, d.jeton).durum, 200);
        // The company id is added here because the rows are built before init has filled d for
        // this run.
        sorgu.prepend({QStringLiteral("company_id"), d.sirket});
        const HttpYaniti y = s->get(yol_ve_sorgu(QStringLiteral("/tanimlar/cariler"), sorgu), d.jeton);
        QCOMPARE(y.durum, durum);
        // The error row stops after the location check, since a refused query has no list to
        // compare.
        if (durum != 200) {
            QCOMPARE(y.hata_yerleri(), QStringList{QStringLiteral("query.pasifler")});
            return;
        }
        QStringList gelen;
        for (const QJsonValue& v : y.dizi()) {
            gelen << v.toObject().value(QStringLiteral("unvan")).toString();
            // An inactive card says so.
            QCOMPARE(v.toObject().value(QStringLiteral("aktif")).toBool(), v.toObject().value(QStringLiteral("id")).toString() != d.cariler.at(3));
        }
        // Compares the order as well as the names, so the sort by serial number is part of the
        // check.
        QCOMPARE(gelen, unvanlar);
    }

    // The expected messages are complete and contain counts. They hold only as long as the demo
    // has four partner cards and five stock cards and the test adds exactly one movement and one
    // note.
    void kullanimdaki_kayit_silinmez_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("detay");
        QTest::newRow("cari") << QStringLiteral("cari") << QStringLiteral("Bu cari kartı kullanımda (1 kasa hareketi); silinemez. Kullanılmayacaksa pasif yapın.");
        QTest::newRow("kasa") << QStringLiteral("kasa") << QStringLiteral("Bu kasada hareket var (1 kasa hareketi); silinemez. Kullanılmayacaksa pasif yapın.");
        // The count covers four kinds of record. The company also has a warehouse and cash boxes,
        // but the message does not mention them.
        QTest::newRow("şirket") << QStringLiteral("sirket") << QStringLiteral("Bu şirkete bağlı kayıtlar var (4 cari kartı, 1 kasa hareketi, 1 not, 5 stok kartı); silinemez. Kullanılmayacaksa pasif yapın.");
    }
    void kullanimdaki_kayit_silinmez()
    {
        QFETCH(QString, tur);
        QFETCH(QString, detay);
        // This one movement puts three records in use: the partner at index 1, the demo's cash box
        // and the company.
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), hareket(d, QStringLiteral("tahsilat"), QStringLiteral("50"), d.cariler.at(1)), d.jeton).durum, 201);
        // The note is there for the company row, where it appears as "1 not".
        QCOMPARE(s->post(QStringLiteral("/defter"), QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("tarih"), QStringLiteral("2026-03-01")}, {QStringLiteral("icerik"), QStringLiteral("Not")}}, d.jeton).durum, 201);
        // A second box and a second company, so that no last-record rule comes first.
        QCOMPARE(s->post(QStringLiteral("/kasa/kasalar"), QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("kod"), QStringLiteral("K2")}, {QStringLiteral("ad"), QStringLiteral("İkinci")}}, d.jeton).durum, 201);
        // Without a second company the deletion would be refused as the last one, and the in-use
        // message would not be reached.
        QCOMPARE(s->post(QStringLiteral("/tanimlar/sirketler"), QJsonObject{{QStringLiteral("unvan"), QStringLiteral("Başka")}, {QStringLiteral("tenant_id"), d.tenant}}, d.jeton).durum, 201);
        // Any tur other than cari and kasa falls through to the company.
        const QString yol = tur == QLatin1String("cari") ? QStringLiteral("/tanimlar/cariler/") + d.cariler.at(1)
            : tur == QLatin1String("kasa")               ? QStringLiteral("/kasa/kasalar/") + d.kasa
                                                         : QStringLiteral("/tanimlar/sirketler/") + d.sirket;
        const HttpYaniti y = s->sil(yol, d.jeton);
        QCOMPARE(y.durum, 409);
        // The whole text is compared, so the order of the record kinds inside the brackets matters
        // too.
        QCOMPARE(y.detay(), detay);
        // An unused partner goes; it has no last-record rule.
        QCOMPARE(s->sil(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(0), d.jeton).durum, 204);
    }

    // Shows that a serial number freed by a deletion is not given out again, then checks which
    // cards a customer list returns.
    void seri_numaralari_tekrar_verilmez()
    {
        const HttpYaniti a = s->post(QStringLiteral("/tanimlar/cariler"), cari_govdesi(QStringLiteral("Beşinci")), d.jeton);
        QCOMPARE(a.durum, 201);
        // The demo has used the numbers up to 4, so the first new card gets 5, padded to five
        // digits.
        QCOMPARE(a.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("C00005"));
        // Deletes the card with the highest number. A serial taken from the highest existing code
        // would now hand out C00005 once more.
        QCOMPARE(s->sil(QStringLiteral("/tanimlar/cariler/") + a.nesne().value(QStringLiteral("id")).toString(), d.jeton).durum, 204);
        const HttpYaniti b = s->post(QStringLiteral("/tanimlar/cariler"), cari_govdesi(QStringLiteral("Altıncı")), d.jeton);
        // The number moves on to 6 although only four cards were left, so it does not follow the
        // number of cards.
        QCOMPARE(b.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("C00006"));
        // Lists: only active cards; a customer list takes the cards that are both.
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(3), QJsonObject{{QStringLiteral("aktif"), false}}, d.jeton).durum, 200);
        QStringList musteriler;
        for (const QJsonValue& v : s->get(yol_ve_sorgu(QStringLiteral("/tanimlar/cariler"), {{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("kart_tipi"), QStringLiteral("musteri")}}), d.jeton).dizi())
            musteriler << v.toObject().value(QStringLiteral("unvan")).toString();
        // Özdemir is a customer but inactive and drops out, Kaya counts as both, and Altıncı is a
        // customer through cari_govdesi. The outer brackets keep QCOMPARE from splitting the list
        // at its commas.
        QCOMPARE(musteriler, (QStringList{QStringLiteral("Akdeniz Meyve Pazarı"), QStringLiteral("Kaya Gıda Ltd."), QStringLiteral("Altıncı")}));
        // One card by id: also an inactive one.
        QCOMPARE(s->get(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(3), d.jeton).nesne().value(QStringLiteral("aktif")).toBool(), false);
    }

    // Products must name a valid measure, while services and expenses end up with adet whatever
    // was sent. sonuc is the measure expected on the stored card.
    void stok_olcusu_kurallari_data()
    {
        QTest::addColumn<QString>("tip");
        // A QJsonValue column lets a row send null in place of a text.
        QTest::addColumn<QJsonValue>("olcum");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("ürün ağırlık") << QStringLiteral("urun") << QJsonValue(QStringLiteral("agirlik")) << 201 << QStringLiteral("agirlik");
        QTest::newRow("ürün ölçüsüz") << QStringLiteral("urun") << QJsonValue() << 422 << QString();
        // litre is refused because it is not one of the measure codes, although the field is
        // filled in.
        QTest::newRow("ürün yanlış ölçü") << QStringLiteral("urun") << QJsonValue(QStringLiteral("litre")) << 422 << QString();
        // A service without a measure is accepted and given adet by the server.
        QTest::newRow("hizmet ölçüsüz") << QStringLiteral("hizmet") << QJsonValue() << 201 << QStringLiteral("adet");
        // The agirlik sent for an expense is replaced by adet without an error, so the client has
        // to read the stored value from the answer.
        QTest::newRow("masraf ağırlıkla") << QStringLiteral("masraf") << QJsonValue(QStringLiteral("agirlik")) << 201 << QStringLiteral("adet");
    }
    void stok_olcusu_kurallari()
    {
        QFETCH(QString, tip);
        QFETCH(QJsonValue, olcum);
        QFETCH(int, durum);
        QFETCH(QString, sonuc);
        // The unit kg is sent in every row, so the rows differ only in type and measure.
        const HttpYaniti y = s->post(QStringLiteral("/tanimlar/stok-kartlari"),
                                     QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("stok_tipi"), tip}, {QStringLiteral("ad"), QStringLiteral("Kalem")},
                                                 {QStringLiteral("olcum"), olcum}, {QStringLiteral("birim"), QStringLiteral("kg")}},
                                     d.jeton);
        QCOMPARE(y.durum, durum);
        if (durum == 201) {
            QCOMPARE(y.nesne().value(QStringLiteral("olcum")).toString(), sonuc);
            // The demo holds five stock cards and is set up again for each row, so the new card is
            // number 6 every time.
            QCOMPARE(y.nesne().value(QStringLiteral("kod")).toString(), QStringLiteral("K00006"));
        } else {
            // The measure is the single error reported; type, name and unit are accepted as sent.
            QCOMPARE(y.hata_yerleri(), QStringList{QStringLiteral("body.olcum")});
        }
    }

    // Follows one list through adding, naming clashes, order, renaming and removal. The steps
    // build on each other: the later ones expect the two items added at the start.
    void liste_degerleri()
    {
        // Returns the whole answer, because the calls below look at the status, the stored value
        // or the message.
        auto ekle = [&](const QString& liste, const QString& etiket) {
            return s->post(QStringLiteral("/tanimlar/listeler"), QJsonObject{{QStringLiteral("tenant_id"), d.tenant}, {QStringLiteral("liste_kodu"), liste}, {QStringLiteral("etiket"), etiket}}, d.jeton);
        };
        HttpYaniti y = ekle(QStringLiteral("cari_tipi"), QStringLiteral("Nakliyeci Şoför"));
        QCOMPARE(y.durum, 201);
        // The stored code is derived from the label: lower case, Turkish letters turned into plain
        // ones and the space into an underscore, so "Nakliyeci Şoför" becomes nakliyeci_sofor.
        QCOMPARE(y.nesne().value(QStringLiteral("deger")).toString(), QStringLiteral("nakliyeci_sofor"));
        QCOMPARE(y.nesne().value(QStringLiteral("varsayilan")).toBool(), false);
        // Kept for the renaming and the removal at the end.
        const QString id = y.nesne().value(QStringLiteral("id")).toString();
        // Labels are compared without regard to case, so this one is taken already.
        QCOMPARE(ekle(QStringLiteral("cari_tipi"), QStringLiteral("nakliyeci şoför")).durum, 409);   // the same name
        // The second space and the exclamation mark make this a different label, but it reduces to
        // the same code. The code is made unique with the suffix _2 and the item is not refused.
        QCOMPARE(ekle(QStringLiteral("cari_tipi"), QStringLiteral("Nakliyeci  Şoför!")).nesne().value(QStringLiteral("deger")).toString(), QStringLiteral("nakliyeci_sofor_2"));
        // For currencies the code is not built from the whole label: the leading "jpy" is taken
        // and put in upper case.
        QCOMPARE(ekle(QStringLiteral("para_birimi"), QStringLiteral("jpy — Japon yeni")).nesne().value(QStringLiteral("deger")).toString(), QStringLiteral("JPY"));
        // USD is already in the list, and for currencies a repeated code is refused, where a
        // partner type would get a suffix.
        y = ekle(QStringLiteral("para_birimi"), QStringLiteral("USD — Dolar"));
        QCOMPARE(y.durum, 409);
        QCOMPARE(y.detay(), QStringLiteral("Bu para birimi listede zaten var: USD."));
        // The label does not begin with a currency code, so there is nothing to store and the
        // answer is 422.
        QCOMPARE(ekle(QStringLiteral("para_birimi"), QStringLiteral("Japon yeni")).durum, 422);
        QCOMPARE(ekle(QStringLiteral("renk"), QStringLiteral("Mavi")).detay(), QStringLiteral("Tanınmayan liste kodu: renk."));
        // Built-in items first in their fixed order, then the users' items.
        const QJsonArray l = s->get(yol_ve_sorgu(QStringLiteral("/tanimlar/listeler"), {{QStringLiteral("tenant_id"), d.tenant}, {QStringLiteral("liste_kodu"), QStringLiteral("cari_tipi")}}), d.jeton).dizi();
        QStringList degerler;
        for (const QJsonValue& v : l)
            degerler << v.toObject().value(QStringLiteral("deger")).toString();
        // The two added items follow the three built-in ones in the order they were added.
        QCOMPARE(degerler, (QStringList{QStringLiteral("musteri"), QStringLiteral("tedarikci"), QStringLiteral("musteri_ve_tedarikci"),
                                        QStringLiteral("nakliyeci_sofor"), QStringLiteral("nakliyeci_sofor_2")}));
        // Built-in items keep their names and stay.
        const QString yerlesik = l.at(0).toObject().value(QStringLiteral("id")).toString();
        // The first item of the list is a built-in one, so its renaming is refused with 409,
        // unlike the renaming of an added item below.
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/listeler/") + yerlesik, QJsonObject{{QStringLiteral("etiket"), QStringLiteral("Alıcı")}}, d.jeton).durum, 409);
        QCOMPARE(s->sil(QStringLiteral("/tanimlar/listeler/") + yerlesik, d.jeton).detay(), QStringLiteral("Varsayılan değerler kaldırılamaz."));
        // Renaming changes the label alone. The code stays nakliyeci_sofor and is not derived
        // again from "Taşıyıcı".
        y = s->patch(QStringLiteral("/tanimlar/listeler/") + id, QJsonObject{{QStringLiteral("etiket"), QStringLiteral("Taşıyıcı")}}, d.jeton);
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.nesne().value(QStringLiteral("deger")).toString(), QStringLiteral("nakliyeci_sofor"));
        QCOMPARE(s->sil(QStringLiteral("/tanimlar/listeler/") + id, d.jeton).durum, 204);
        // An unknown list code in a read is reported as an error in the query, not answered with
        // an empty list.
        QCOMPARE(s->get(yol_ve_sorgu(QStringLiteral("/tanimlar/listeler"), {{QStringLiteral("liste_kodu"), QStringLiteral("uydurma")}}), d.jeton).hata_yerleri(),
                 QStringList{QStringLiteral("query.liste_kodu")});
    }

    // A new payment type's code comes from its label, but never one of the codes of older
    // versions that the client names "(eski)" and never offers: those take a suffix.
    void odeme_tipi_kodlari_data()
    {
        // The list is a column because the reserved codes belong to payment types alone, which the
        // last row checks.
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("kod");
        // The label reduces to kredi_karti, which is one of the old codes, so the new item becomes
        // kredi_karti_2.
        QTest::newRow("kredi kartı") << QStringLiteral("odeme_tipi") << QStringLiteral("Kredi kartı") << QStringLiteral("kredi_karti_2");
        QTest::newRow("banka") << QStringLiteral("odeme_tipi") << QStringLiteral("Banka") << QStringLiteral("banka_2");
        // The capital İ has to become a plain i; the label then reduces to nakit, which is
        // reserved.
        QTest::newRow("nakit") << QStringLiteral("odeme_tipi") << QStringLiteral("NAKİT") << QStringLiteral("nakit_2");
        // The whole code is compared with the reserved ones: banka_havalesi merely begins with
        // banka and keeps its form.
        QTest::newRow("başka bir ad") << QStringLiteral("odeme_tipi") << QStringLiteral("Banka havalesi") << QStringLiteral("banka_havalesi");
        // The same label as above gets no suffix here, because banka is not reserved among partner
        // types.
        QTest::newRow("başka listede eski kod yok") << QStringLiteral("cari_tipi") << QStringLiteral("Banka") << QStringLiteral("banka");
    }
    void odeme_tipi_kodlari()
    {
        QFETCH(QString, liste);
        QFETCH(QString, etiket);
        QFETCH(QString, kod);
        // No tenant_id is sent, and the item is still created with 201.
        const HttpYaniti y = s->post(QStringLiteral("/tanimlar/listeler"), QJsonObject{{QStringLiteral("liste_kodu"), liste}, {QStringLiteral("etiket"), etiket}}, d.jeton);
        QCOMPARE(y.durum, 201);
        QCOMPARE(y.nesne().value(QStringLiteral("deger")).toString(), kod);
    }

    // The demo's card payments use a code the client offers.
    void demo_kart_odemesi()
    {
        // Sets the demo up again, this time with trade data, in place of the one from init. The
        // ids and the token in d belong to the earlier setup, so the lines below log in and look
        // up the company again.
        QCOMPARE(s->post(QStringLiteral("/_test/sifirla"), QJsonObject{{QStringLiteral("demo"), true}, {QStringLiteral("ticaret"), true}, {QStringLiteral("sifre"), DEMO_PAROLA}, {QStringLiteral("pin"), DEMO_PIN}}).durum,
                 200);
        const QString jeton = s->giris(QStringLiteral("yonetici"), DEMO_PAROLA);
        const QString sirket = s->get(QStringLiteral("/oturum/ben"), jeton).nesne().value(QStringLiteral("sirketler")).toArray().at(0).toObject().value(QStringLiteral("id")).toString();
        const QJsonArray l = s->get(yol_ve_sorgu(QStringLiteral("/tanimlar/listeler"), {{QStringLiteral("liste_kodu"), QStringLiteral("odeme_tipi")}}), jeton).dizi();
        // Holds the payment codes the list offers, against which the codes on the invoices are
        // checked.
        QSet<QString> kodlar;
        for (const QJsonValue& v : l)
            kodlar.insert(v.toObject().value(QStringLiteral("deger")).toString());
        QVERIFY(kodlar.contains(QStringLiteral("kredi_karti_2")));
        // Counts the card payments found. Without it the test would pass even if there were no
        // invoices or no payments to loop over.
        int kartli = 0;
        for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/satis-faturalari"), sirket), jeton).dizi()) {
            // The payments are read from the single invoice, fetched by the id from the list.
            const QJsonObject f = s->get(QStringLiteral("/satis-faturalari/") + v.toObject().value(QStringLiteral("id")).toString(), jeton).nesne();
            for (const QJsonValue& o : f.value(QStringLiteral("odemeler")).toArray()) {
                const QString k = o.toObject().value(QStringLiteral("odeme_tipi")).toString();
                // A code missing from the list is printed as the failure message, which tells
                // which one it was.
                QVERIFY2(kodlar.contains(k), qPrintable(k));
                kartli += k == QLatin1String("kredi_karti_2") ? 1 : 0;
            }
        }
        QVERIFY(kartli > 0);
    }

    void sirket_ve_depo_kartlari()
    {
        HttpYaniti y = s->post(QStringLiteral("/tanimlar/sirketler"), QJsonObject{{QStringLiteral("unvan"), QStringLiteral("Yeni Şube")}, {QStringLiteral("tenant_id"), d.tenant}, {QStringLiteral("satis_fis_onek"), QStringLiteral("şb1")}}, d.jeton);
        QCOMPARE(y.durum, 201);
        const QJsonObject sirket = y.nesne();
        // The request named no main currency, and EUR is what the server fills in.
        QCOMPARE(sirket.value(QStringLiteral("ana_para_birimi")).toString(), QStringLiteral("EUR"));
        // The prefix is put in upper case and keeps its Turkish letter: "şb1" becomes "ŞB1".
        // Unlike list codes, it is not reduced to plain letters.
        QCOMPARE(sirket.value(QStringLiteral("satis_fis_onek")).toString(), QStringLiteral("ŞB1"));
        const QString id = sirket.value(QStringLiteral("id")).toString();
        // A new company comes with its active period; it is in the user's companies.
        const QJsonArray donemler = s->get(sorgulu(QStringLiteral("/tanimlar/donemler"), id), d.jeton).dizi();
        QCOMPARE(donemler.size(), 1);
        QCOMPARE(donemler.at(0).toObject().value(QStringLiteral("aktif")).toBool(), true);
        // The demo's company and the new one: the creator sees it without logging in again.
        QCOMPARE(s->get(QStringLiteral("/oturum/ben"), d.jeton).nesne().value(QStringLiteral("sirketler")).toArray().size(), 2);
        // The settings page's two keys: an empty currency is refused, an empty prefix is "F".
        y = s->patch(QStringLiteral("/tanimlar/sirketler/") + id, QJsonObject{{QStringLiteral("ana_para_birimi"), QString()}, {QStringLiteral("satis_fis_onek"), QString()}}, d.jeton);
        // An empty currency is an error even though the other key in the same request would be
        // accepted.
        QCOMPARE(y.durum, 422);
        QCOMPARE(y.detay(), QStringLiteral("Ana para birimi boş olamaz."));
        y = s->patch(QStringLiteral("/tanimlar/sirketler/") + id, QJsonObject{{QStringLiteral("ana_para_birimi"), QStringLiteral("usd")}, {QStringLiteral("satis_fis_onek"), QString()}}, d.jeton);
        // With a currency in place the same empty prefix passes: "usd" is stored as USD and the
        // prefix falls back to F.
        QCOMPARE(y.nesne().value(QStringLiteral("ana_para_birimi")).toString(), QStringLiteral("USD"));
        QCOMPARE(y.nesne().value(QStringLiteral("satis_fis_onek")).toString(), QStringLiteral("F"));
        // Warehouse codes: upper case, unique in the company, never changed.
        y = s->post(QStringLiteral("/tanimlar/depolar"), QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("kod"), QStringLiteral("ana")}, {QStringLiteral("ad"), QStringLiteral("İkinci")}}, d.jeton);
        // "ana" is put in upper case before it is compared, so it clashes with the demo's
        // warehouse ANA.
        QCOMPARE(y.durum, 409);
        QCOMPARE(y.detay(), QStringLiteral("Bu kodla bir depo zaten var: ANA."));
        y = s->patch(QStringLiteral("/tanimlar/depolar/") + d.depo, QJsonObject{{QStringLiteral("kod"), QStringLiteral("YENI")}}, d.jeton);
        // Once the warehouse exists its code is not a field that can be changed, so sending it is
        // an error on body.kod.
        QCOMPARE(y.hata_yerleri(), QStringList{QStringLiteral("body.kod")});
        y = s->patch(QStringLiteral("/tanimlar/depolar/") + d.depo, QJsonObject{{QStringLiteral("ad"), QStringLiteral("Büyük depo")}, {QStringLiteral("adres"), QString()}}, d.jeton);
        QCOMPARE(y.durum, 200);
        // An address sent as an empty text comes back as null.
        QVERIFY(y.nesne().value(QStringLiteral("adres")).isNull());
    }

    // Makes an older period active and checks three things: one active period at a time, no log
    // entry when nothing changes, and movements placed by their date.
    void donem_aktif_yapma()
    {
        // The period is put in through the seeding call, whose answer maps each ref to the id of
        // the record created, here "eski".
        const QJsonObject r = s->tohum(QJsonObject{{QStringLiteral("donemler"), QJsonArray{QJsonObject{
            {QStringLiteral("ref"), QStringLiteral("eski")}, {QStringLiteral("company_id"), d.sirket}, {QStringLiteral("ad"), QStringLiteral("2025")},
            {QStringLiteral("baslangic_tarihi"), QStringLiteral("2025-01-01")}, {QStringLiteral("bitis_tarihi"), QStringLiteral("2025-12-31")}}}}});
        const QString eski = r.value(QStringLiteral("eski")).toString();
        QVERIFY(!eski.isEmpty());
        QCOMPARE(s->post(QStringLiteral("/tanimlar/donemler/") + eski + QStringLiteral("/aktif-yap"), QJsonValue(QJsonValue::Undefined), d.jeton).durum, 200);
        const QJsonArray l = s->get(sorgulu(QStringLiteral("/tanimlar/donemler"), d.sirket), d.jeton).dizi();
        // The seeded 2025 period and the one the demo set up for the company.
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).toObject().value(QStringLiteral("id")).toString(), eski);   // ordered by start
        QCOMPARE(l.at(0).toObject().value(QStringLiteral("aktif")).toBool(), true);
        // Activating one period switches the other off, without a separate request for it.
        QCOMPARE(l.at(1).toObject().value(QStringLiteral("aktif")).toBool(), false);
        // Again: nothing changes, no entry.
        const int n = s->get(QStringLiteral("/loglar"), d.jeton).dizi().size();
        QCOMPARE(s->post(QStringLiteral("/tanimlar/donemler/") + eski + QStringLiteral("/aktif-yap"), QJsonValue(QJsonValue::Undefined), d.jeton).durum, 200);
        // The repeated call succeeds with 200 but adds nothing to the log.
        QCOMPARE(s->get(QStringLiteral("/loglar"), d.jeton).dizi().size(), n);
        // A movement belongs to the period of its date, whichever period is active.
        QJsonObject m = hareket(d, QStringLiteral("odeme"), QStringLiteral("3"));
        // insert overwrites the helper's date. The new one lies between 2025-01-01 and 2025-12-31,
        // so it belongs to the seeded period.
        m.insert(QStringLiteral("tarih"), QStringLiteral("2025-06-01"));
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), m, d.jeton).nesne().value(QStringLiteral("period_id")).toString(), eski);
        QCOMPARE(s->post(QStringLiteral("/tanimlar/donemler/") + d.donem + QStringLiteral("/aktif-yap"), QJsonValue(QJsonValue::Undefined), d.jeton).durum, 200);
        // The telling case: the demo's period is active now, and the movement still goes to 2025.
        // With eski active, as in the first call, a server that simply used the active period
        // would have passed too.
        QCOMPARE(s->post(QStringLiteral("/kasa/hareketler"), m, d.jeton).nesne().value(QStringLiteral("period_id")).toString(), eski);
    }

    // A note's correction (PATCH /defter/{id}): the fields sent change, a null title or
    // reminder clears it, the rest stays; the body rules of a create hold; the company is
    // not the edit's to change; the notebook's right is checked; the change is logged.
    void not_duzeltmesi_data()
    {
        // The body of the correction. The note it is applied to is the same in every row and is
        // created in the test itself.
        QTest::addColumn<QJsonObject>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QJsonObject>("sonra");   // the note afterwards: the keys that matter
        // The text loses its outer spaces and the null clears the reminder. Title and date were
        // not sent, so they are expected unchanged.
        QTest::newRow("içerik ve hatırlatma kalkar")
            << QJsonObject{{"icerik", "  Depo sayımı cumartesi "}, {"hatirlatma_tarihi", QJsonValue()}} << 200
            << QJsonObject{{"icerik", "Depo sayımı cumartesi"}, {"baslik", "Sayım"}, {"hatirlatma_tarihi", QJsonValue()}, {"tarih", "2026-03-01"}};
        // The counterpart: here the title is cleared and the reminder, which was not sent, stays.
        QTest::newRow("gün ve başlık") << QJsonObject{{"tarih", "2026-03-02"}, {"baslik", QJsonValue()}} << 200
                                        << QJsonObject{{"icerik", "Depo sayımı"}, {"baslik", QJsonValue()}, {"hatirlatma_tarihi", "2026-03-05"}, {"tarih", "2026-03-02"}};
        QTest::newRow("boş içerik") << QJsonObject{{"icerik", " "}} << 422 << QJsonObject{{"icerik", "Depo sayımı"}};
        QTest::newRow("okunmayan gün") << QJsonObject{{"tarih", "02.03.2026"}} << 422 << QJsonObject{{"tarih", "2026-03-01"}};
        // Null clears a title or a reminder, but a note must have a date, so here it is an error.
        QTest::newRow("gün null") << QJsonObject{{"tarih", QJsonValue()}} << 422 << QJsonObject{{"tarih", "2026-03-01"}};
        QTest::newRow("bilinmeyen alan") << QJsonObject{{"renk", "mavi"}} << 422 << QJsonObject{{"icerik", "Depo sayımı"}};
        // A valid text comes along with the company, and it must not be stored either: the request
        // is refused as a whole.
        QTest::newRow("şirketi değişmez") << QJsonObject{{"company_id", "baska"}, {"icerik", "Taşındı"}} << 422 << QJsonObject{{"icerik", "Depo sayımı"}};
    }
    void not_duzeltmesi()
    {
        QFETCH(QJsonObject, govde);
        QFETCH(int, durum);
        QFETCH(QJsonObject, sonra);
        // Fills in every field the rows refer to, so that a field left out of a correction has a
        // value that could be lost.
        const HttpYaniti y = s->post(QStringLiteral("/defter"),
                                     QJsonObject{{"company_id", d.sirket}, {"tarih", "2026-03-01"}, {"baslik", "Sayım"}, {"icerik", "Depo sayımı"},
                                                 {"hatirlatma_tarihi", "2026-03-05"}},
                                     d.jeton);
        QCOMPARE(y.durum, 201);
        const QString id = y.nesne().value(QStringLiteral("id")).toString();
        const QString yol = QStringLiteral("/defter/") + id;
        // Without the notebook's right, and from another business's view, nothing changes.
        const QString sinirli = kullanici_ekle(*s, d, QStringLiteral("sinirli"), QJsonArray{QStringLiteral("raporlar")});
        // Sent before the real correction, so a text stored by mistake would show up in the
        // comparison below.
        QCOMPARE(s->patch(yol, QJsonObject{{"icerik", "Yetkisiz"}}, sinirli).durum, 403);
        // A random id that belongs to no note gives 404, even with the administrator's token.
        QCOMPARE(s->patch(QStringLiteral("/defter/") + QUuid::createUuid().toString(QUuid::WithoutBraces), QJsonObject{{"icerik", "Yok"}}, d.jeton).durum, 404);
        const HttpYaniti cevap = s->patch(yol, govde, d.jeton);
        QCOMPARE(cevap.durum, durum);
        // The underscore is needed because not is an operator in C++ and cannot be a name.
        QJsonObject not_;
        // The note is looked up in the list, so the comparison uses what was stored and not what
        // the PATCH answered. If it is not found, not_ stays empty and the company check fails.
        for (const QJsonValue& v : s->get(sorgulu(QStringLiteral("/defter"), d.sirket), d.jeton).dizi())
            if (v.toObject().value(QStringLiteral("id")).toString() == id)
                not_ = v.toObject();
        QCOMPARE(not_.value(QStringLiteral("company_id")).toString(), d.sirket);
        // Only the keys named in the row are compared. A cleared field has to be present as null,
        // since a missing key gives Undefined, which does not equal null.
        for (auto it = sonra.begin(); it != sonra.end(); ++it)
            QCOMPARE(not_.value(it.key()), it.value());
        if (durum == 200) {
            // The answer to the correction must equal the note in the list, field by field.
            QCOMPARE(cevap.nesne(), not_);
            bool loglandi = false;
            // Looks for an entry with both the update action and this note's id; an entry for
            // another record does not count.
            for (const QJsonValue& v : s->get(QStringLiteral("/loglar"), d.jeton).dizi())
                loglandi |= v.toObject().value(QStringLiteral("islem")).toString() == u"guncelleme"
                            && v.toObject().value(QStringLiteral("kayit_id")).toString() == id;
            QVERIFY(loglandi);
        }
    }

    // Another business's administrator uses ids that really exist in the demo. $S, $C and $T stand
    // for the company, a partner and the tenant, and are filled in by the test.
    void isletmeler_birbirini_gormez_data()
    {
        QTest::addColumn<QByteArray>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("durum");
        // The expected answer is 404 and not 403, the same status an unknown id gets, so the
        // answer does not reveal that the record exists.
        QTest::newRow("şirketin depoları") << QByteArray("GET") << QStringLiteral("/tanimlar/depolar?company_id=$S") << 404;
        QTest::newRow("şirketin carileri") << QByteArray("GET") << QStringLiteral("/tanimlar/cariler?company_id=$S") << 404;
        QTest::newRow("bir cari") << QByteArray("GET") << QStringLiteral("/tanimlar/cariler/$C") << 404;
        QTest::newRow("cari güncelleme") << QByteArray("PATCH") << QStringLiteral("/tanimlar/cariler/$C") << 404;
        QTest::newRow("cari silme") << QByteArray("DELETE") << QStringLiteral("/tanimlar/cariler/$C") << 404;
        QTest::newRow("kasa bakiyesi") << QByteArray("GET") << QStringLiteral("/kasa/bakiye?company_id=$S") << 404;
        QTest::newRow("başka kiracının listesi") << QByteArray("GET") << QStringLiteral("/tanimlar/listeler?tenant_id=$T&liste_kodu=cari_tipi") << 404;
        QTest::newRow("başka kiracının kullanıcıları") << QByteArray("GET") << QStringLiteral("/tanimlar/kullanicilar?tenant_id=$T") << 404;
        QTest::newRow("başka kiracıya cari yazmak") << QByteArray("POST") << QStringLiteral("/tanimlar/cariler") << 404;
        // Here the foreign id is a tenant_id in the body, which counts as a field error, while a
        // foreign company_id in the row above gives 404.
        QTest::newRow("başka kiracının adıyla yazmak") << QByteArray("POST") << QStringLiteral("/tanimlar/sirketler") << 422;
    }
    void isletmeler_birbirini_gormez()
    {
        QFETCH(QByteArray, yontem);
        QFETCH(QString, yol);
        QFETCH(int, durum);
        // Adds a second business with one company and an administrator. An object such as {"ref":
        // "k2"} in place of an id points to the record of that name in the same call, since its
        // real id does not exist yet.
        const QJsonObject r = s->tohum(QJsonObject{
            {QStringLiteral("kiracilar"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("k2")}, {QStringLiteral("ad"), QStringLiteral("Öteki Hal")}}}},
            {QStringLiteral("sirketler"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("s2")}, {QStringLiteral("tenant_id"), QJsonObject{{QStringLiteral("ref"), QStringLiteral("k2")}}}, {QStringLiteral("unvan"), QStringLiteral("Öteki Şirket")}}}},
            {QStringLiteral("kullanicilar"), QJsonArray{QJsonObject{{QStringLiteral("tenant_id"), QJsonObject{{QStringLiteral("ref"), QStringLiteral("k2")}}}, {QStringLiteral("kullanici_adi"), QStringLiteral("oteki")},
                                                                    {QStringLiteral("ad_soyad"), QStringLiteral("Öteki")}, {QStringLiteral("sifre"), QStringLiteral("9876")}, {QStringLiteral("rol"), QStringLiteral("admin")}}}},
        });
        // An empty result means that seeding failed, and the server's error is printed. Without
        // this check the login below would fail for a less obvious reason.
        QVERIFY2(!r.isEmpty(), qPrintable(s->son_hata()));
        const QString oteki = s->giris(QStringLiteral("oteki"), QStringLiteral("9876"));
        // Done here and not in the rows, because d holds the ids of the demo set up for this run.
        yol.replace(QStringLiteral("$S"), d.sirket).replace(QStringLiteral("$C"), d.cariler.at(0)).replace(QStringLiteral("$T"), d.tenant);
        // Stays Undefined for the reads and the deletion. The two path comparisons below match
        // whole paths, so a GET with a query after /tanimlar/cariler does not get a body.
        QJsonValue govde(QJsonValue::Undefined);
        if (yontem == "PATCH")
            govde = QJsonObject{{QStringLiteral("unvan"), QStringLiteral("Ele geçti")}};
        else if (yol == QLatin1String("/tanimlar/cariler"))
            govde = QJsonObject{{QStringLiteral("company_id"), d.sirket}, {QStringLiteral("unvan"), QStringLiteral("Sızma")}};
        else if (yol == QLatin1String("/tanimlar/sirketler"))
            govde = QJsonObject{{QStringLiteral("tenant_id"), d.tenant}, {QStringLiteral("unvan"), QStringLiteral("Sızma")}};
        const HttpYaniti y = s->istek(yontem, yol, govde, oteki);
        QCOMPARE(y.durum, durum);
        // The other business's own view holds only its own records.
        const QJsonArray sirketler = s->get(QStringLiteral("/tanimlar/sirketler"), oteki).dizi();
        QCOMPARE(sirketler.size(), 1);
        // The single company visible is the one seeded above, so neither the demo's company nor
        // one written by the last row appears.
        QCOMPARE(sirketler.at(0).toObject().value(QStringLiteral("id")).toString(), r.value(QStringLiteral("s2")).toString());
        // Seen with the demo administrator's token, the four partners are still there: none was
        // deleted and none was added.
        QCOMPARE(s->get(sorgulu(QStringLiteral("/tanimlar/cariler"), d.sirket), d.jeton).dizi().size(), 4);
        // Index 0 is the partner the PATCH and DELETE rows aimed at; its name shows that "Ele
        // geçti" was not stored.
        QCOMPARE(s->get(QStringLiteral("/tanimlar/cariler/") + d.cariler.at(0), d.jeton).nesne().value(QStringLiteral("unvan")).toString(), QStringLiteral("Yılmaz Tarım Ürünleri"));
        // Log entries visible to the second business must carry its own tenant. An empty log
        // passes as well.
        for (const QJsonValue& v : s->get(QStringLiteral("/loglar"), oteki).dizi())
            QCOMPARE(v.toObject().value(QStringLiteral("tenant_id")).toString(), r.value(QStringLiteral("k2")).toString());
    }
};

// The .moc file is included after the class because Q_OBJECT stands in a .cpp file. Without it the
// class's meta-object code would be missing at link time and Qt Test could not find the slots.
TARVELO_TEST_MAIN(TstSunucuTanimlar)
#include "tst_sunucu_tanimlar.moc"
