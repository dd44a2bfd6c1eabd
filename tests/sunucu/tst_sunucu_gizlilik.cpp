// No password, PIN or token of the stand-in server appears in its output, its request log,
// its audit log or its replies; tokens are not even in the database file.

#include "sunucu_test_ortak.h"
#include "test_destek.h"

#include <QFile>
#include <QJsonDocument>

using namespace test_destek;

// Takes one server through good and failed logins, user creation, changes, logout and deletion,
// then searches for the secrets it used. Order matters: both logs are fetched while the server
// runs, and it is stopped before its output and database file are read. Passwords and PINs are
// sought in the log texts and the output, tokens in the raw database bytes as well. metinler()
// flattens the nested request log into the strings to search.
class TstSunucuGizlilik : public QObject
{
    Q_OBJECT

    // Every text value of a JSON value, except those of id keys (random hex may hold any
    // four digits).
    static void metinler(const QJsonValue& v, const QString& anahtar, QStringList& l)
    {
        // An array hands its own key on to its elements, so texts in a list under a key ending in
        // _id are skipped too. Numbers and booleans are not collected.
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                metinler(it.value(), it.key(), l);
        } else if (v.isArray()) {
            for (const QJsonValue& e : v.toArray())
                metinler(e, anahtar, l);
        } else if (v.isString() && anahtar != QLatin1String("id") && !anahtar.endsWith(QLatin1String("_id"))) {
            l << v.toString();
        }
    }

private slots:
    void gizliler_hicbir_yerde_yok()
    {
        const QString db = gecici_kok() + QStringLiteral("/gizlilik.sqlite");
        SunucuSureci s({QStringLiteral("--db"), db, QStringLiteral("--seed-demo"), QStringLiteral("--demo-password"), QStringLiteral("7093"),
                        QStringLiteral("--demo-pin"), QStringLiteral("8164")});
        QVERIFY2(s.basladi(), qPrintable(s.son_hata()));
        QStringList jetonlar;
        // Codes typed during the run are listed here, the rejected ones too: 3918 is a wrong
        // password and 5827 a wrong PIN. One used below but not added here would go unchecked.
        const QStringList gizliler{QStringLiteral("7093"), QStringLiteral("3918"), QStringLiteral("8164"), QStringLiteral("5827"),
                                   QStringLiteral("4719"), QStringLiteral("2957"), QStringLiteral("6402"), QStringLiteral("5183"), QStringLiteral("1642")};

        // jetonlar[0] is needed up to the audit log request, so the logout below ends jetonlar[1],
        // the PIN session, instead.
        jetonlar << s.giris(QStringLiteral("yonetici"), QStringLiteral("7093"));
        QCOMPARE(s.post(QStringLiteral("/oturum/giris"), QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("yonetici")}, {QStringLiteral("sifre"), QStringLiteral("3918")}}).durum, 401);
        HttpYaniti y = s.post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("8164")}});
        QCOMPARE(y.durum, 200);
        jetonlar << y.nesne().value(QStringLiteral("jeton")).toString();
        QCOMPARE(s.post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("5827")}}).durum, 401);
        y = s.post(QStringLiteral("/tanimlar/kullanicilar"),
                   QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("kasiyer")}, {QStringLiteral("ad_soyad"), QStringLiteral("Kasiyer")},
                               {QStringLiteral("sifre"), QStringLiteral("4719")}, {QStringLiteral("pin"), QStringLiteral("2957")},
                               {QStringLiteral("yetkiler"), QJsonArray{QStringLiteral("satis"), QStringLiteral("kasa")}}},
                   jetonlar[0]);
        QCOMPARE(y.durum, 201);
        const QString kasiyer = y.nesne().value(QStringLiteral("id")).toString();
        QCOMPARE(s.patch(QStringLiteral("/tanimlar/kullanicilar/") + kasiyer, QJsonObject{{QStringLiteral("sifre"), QStringLiteral("6402")}, {QStringLiteral("pin"), QStringLiteral("1642")}}, jetonlar[0]).durum, 200);
        jetonlar << s.giris(QStringLiteral("kasiyer"), QStringLiteral("6402"));
        QCOMPARE(s.post(QStringLiteral("/oturum/cikis"), QJsonValue(QJsonValue::Undefined), jetonlar[1]).durum, 204);
        QCOMPARE(s.post(QStringLiteral("/oturum/sifre-degistir"), QJsonObject{{QStringLiteral("eski_sifre"), QStringLiteral("7093")}, {QStringLiteral("yeni_sifre"), QStringLiteral("5183")}}, jetonlar[0]).durum, 204);
        // A user deletion stores the hashes in its snapshot, never in a reply.
        QCOMPARE(s.sil(QStringLiteral("/tanimlar/kullanicilar/") + kasiyer, jetonlar[0]).durum, 204);
        // A reply without a jeton would have left an empty string in the list; the length check
        // catches that before the searches rely on it.
        for (const QString& j : jetonlar)
            QCOMPARE(j.size(), 43);

        const QJsonArray istekler = s.istekler();
        const HttpYaniti loglar = s.get(QStringLiteral("/loglar"), jetonlar[0]);
        QCOMPARE(loglar.durum, 200);
        // In an empty log no secret could be found and the searches would prove nothing, hence the
        // lower bounds.
        QVERIFY(istekler.size() >= 9);
        QVERIFY(loglar.dizi().size() >= 10);

        QStringList metin;
        metinler(istekler, QString(), metin);
        for (const QJsonValue& v : loglar.dizi())
            for (const char* k : {"ozet", "detay", "kullanici_adi"})
                metin << v.toObject().value(QLatin1String(k)).toString();
        const QByteArray ham_istekler = QJsonDocument(istekler).toJson();
        QVERIFY(!loglar.govde.contains("pbkdf2") && !loglar.govde.contains("pin_arama"));
        // The mask must be present, which shows that secret fields were logged and covered rather
        // than bodies being left out.
        QVERIFY(ham_istekler.contains("\"***\""));
        QCOMPARE(s.durdur(), 0);
        QStringList cikti = s.cikti().split(QLatin1Char('\n'));
        cikti.removeIf([](const QString& l) { return l.startsWith(QLatin1String("tarvelo-sunucu dinliyor")); });
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray dosya = f.readAll();
        QFile wal(db + QStringLiteral("-wal"));
        // SQLite removes the WAL when the last connection closes cleanly, so a failed open is no
        // error. If the file is there, it may hold rows not yet in the main file.
        if (wal.open(QIODevice::ReadOnly))
            dosya += wal.readAll();

        for (const QString& g : gizliler) {
            for (const QString& m : metin)
                QVERIFY2(!m.contains(g), qPrintable(g + QStringLiteral(" in: ") + m));
            for (const QString& l : cikti)
                QVERIFY2(!l.contains(g), qPrintable(g + QStringLiteral(" in the output: ") + l));
        }
        for (const QString& j : jetonlar) {
            QVERIFY(!ham_istekler.contains(j.toLatin1()));
            QVERIFY(!loglar.govde.contains(j.toLatin1()));
            QVERIFY(!cikti.join(QLatin1Char('\n')).contains(j));
            // Only tokens are sought in the raw file; a four-digit code could turn up in its bytes
            // by chance.
            QVERIFY(!dosya.contains(j.toLatin1()));
        }
    }
};

TARVELO_TEST_MAIN(TstSunucuGizlilik)
#include "tst_sunucu_gizlilik.moc"
