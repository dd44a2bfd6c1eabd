// A user card created again under its request id (`istek_kimligi`) after a lost reply: the
// repeat is judged by the digest of the first request's password and PIN. A repeat whose
// secrets do not match counts as a failed login does (the sixth wrong one in a row is answered
// as a locked login, for that request alone), and no digest, a first create's or a repeat's,
// keeps other writes waiting while it is computed.

#include "sunucu_test_ortak.h"
#include "test_destek.h"

#include <QRegularExpression>
#include <QUuid>
#include <atomic>
#include <memory>
#include <thread>

using namespace test_destek;
using namespace sunucu_testi;

class TstSunucuKullaniciTekrari : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> s;
    Demo d;

    static QString yeni_kimlik() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
    static QString yol() { return QStringLiteral("/tanimlar/kullanicilar"); }

    QJsonObject kart(const QString& istek, const QString& ad)
    {
        return QJsonObject{{QStringLiteral("kullanici_adi"), ad},         {QStringLiteral("ad_soyad"), QStringLiteral("Ayşe Kaya")},
                           {QStringLiteral("sifre"), QStringLiteral("4711")}, {QStringLiteral("pin"), QStringLiteral("8642")},
                           {QStringLiteral("rol"), QStringLiteral("kullanici")}, {QStringLiteral("tenant_id"), d.tenant},
                           {QStringLiteral("istek_kimligi"), istek}};
    }
    int kullanici_sayisi() { return int(s->get(yol(), d.jeton).dizi().size()); }

    // The answer of a locked login (tst_sunucu_oturum: the status, the sentence, Retry-After).
    static void kilitli_giris_gibi(const HttpYaniti& y)
    {
        QCOMPARE(y.durum, 429);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Çok fazla hatalı deneme\\. (\\d+) saniye sonra tekrar deneyin\\.$")).match(y.detay());
        QVERIFY2(m.hasMatch(), qPrintable(y.detay()));
        QCOMPARE(y.basliklar.value("retry-after"), m.captured(1).toLatin1());
    }

private slots:
    void initTestCase()
    {
        s = std::make_unique<SunucuSureci>();
        QVERIFY2(s->basladi(), qPrintable(s->son_hata()));
    }
    void init()
    {
        d = demo(*s);
        QVERIFY(!d.jeton.isEmpty());
    }

    void yanlis_tekrar_giris_gibi_sayilir_data()
    {
        QTest::addColumn<QString>("anahtar");   // the secret that is wrong in the repeats
        QTest::addColumn<QJsonValue>("deger");  // its value there (undefined: left out)
        QTest::newRow("başka parola") << QStringLiteral("sifre") << QJsonValue(QStringLiteral("1357"));
        QTest::newRow("başka pin") << QStringLiteral("pin") << QJsonValue(QStringLiteral("9753"));
        QTest::newRow("pin yok") << QStringLiteral("pin") << QJsonValue(QJsonValue::Undefined);
    }

    // Five wrong repeats are each the "farklı içerikli" 409; the sixth is refused as a locked
    // login is, and so is the right one until the lock has run out; only that request is
    // locked (no login, no other request); the right one afterwards gives the user back and
    // forgets the count.
    void yanlis_tekrar_giris_gibi_sayilir()
    {
        QFETCH(QString, anahtar);
        QFETCH(QJsonValue, deger);
        const QString istek = yeni_kimlik();
        const QJsonObject dogru = kart(istek, QStringLiteral("ayse.kaya"));
        const HttpYaniti ilk = s->post(yol(), dogru, d.jeton);
        QVERIFY2(ilk.durum == 201, ilk.govde.constData());
        QJsonObject diger_kart = kart(yeni_kimlik(), QStringLiteral("mert.oz"));
        diger_kart.insert(QStringLiteral("pin"), QStringLiteral("5319"));
        QCOMPARE(s->post(yol(), diger_kart, d.jeton).durum, 201);
        const int sayi = kullanici_sayisi();
        QJsonObject yanlis = dogru;
        if (deger.isUndefined())
            yanlis.remove(anahtar);
        else
            yanlis.insert(anahtar, deger);

        for (int i = 0; i < 5; ++i) {
            const HttpYaniti y = s->post(yol(), yanlis, d.jeton);
            QCOMPARE(y.durum, 409);
            QCOMPARE(y.detay(), QStringLiteral("Bu istek kimliği farklı içerikli bir kullanıcı için kullanılmış; sayfayı yenileyip yeniden kaydedin."));
        }
        const HttpYaniti altinci = s->post(yol(), yanlis, d.jeton);
        kilitli_giris_gibi(altinci);
        QVERIFY(altinci.basliklar.value("retry-after").toInt() <= 30);
        kilitli_giris_gibi(s->post(yol(), dogru, d.jeton));

        // Nobody else is locked out: the user made, the administrator who sent the repeats,
        // another request of a user card.
        QVERIFY(!s->giris(QStringLiteral("ayse.kaya"), QStringLiteral("4711")).isEmpty());
        QVERIFY(!s->giris(QStringLiteral("yonetici"), DEMO_PAROLA).isEmpty());
        QCOMPARE(s->post(yol(), diger_kart, d.jeton).durum, 200);
        QCOMPARE(kullanici_sayisi(), sayi);

        s->saati_ilerlet(31);
        const HttpYaniti geri = s->post(yol(), dogru, d.jeton);
        QCOMPARE(geri.durum, 200);
        QCOMPARE(geri.nesne().value(QStringLiteral("id")), ilk.nesne().value(QStringLiteral("id")));
        // The right one forgot the count: four wrong ones more are no lock.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(s->post(yol(), yanlis, d.jeton).durum, 409);
        QCOMPARE(s->post(yol(), dogru, d.jeton).durum, 200);
        QCOMPARE(kullanici_sayisi(), sayi);
        // The lock is noted once in the audit log, as a login lock is.
        const QJsonArray l = s->get(yol_ve_sorgu(QStringLiteral("/loglar"), {{QStringLiteral("islem"), QStringLiteral("giris")}, {QStringLiteral("arama"), istek}}), d.jeton).dizi();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).toObject().value(QStringLiteral("ozet")).toString(),
                 QStringLiteral("Hatalı gizli bilgi denemeleri nedeniyle bir kullanıcı isteği geçici olarak kilitlendi: istek kimliği ") + istek);
    }

    // Thirty wrong repeats at once: they are checked one by one, so no more than five reach
    // the check (409) and the rest are refused as locked (429); none gives the user.
    void es_zamanli_yanlis_tekrarlar()
    {
        const QJsonObject dogru = kart(yeni_kimlik(), QStringLiteral("ayse.kaya"));
        QCOMPARE(s->post(yol(), dogru, d.jeton).durum, 201);
        std::atomic<int> farkli{0}, kilitli{0}, diger{0};
        std::vector<std::thread> iplikler;
        for (int i = 0; i < 30; ++i)
            iplikler.emplace_back([&, i] {
                QJsonObject g = dogru;
                g.insert(QStringLiteral("sifre"), QString::number(1000 + i));
                const HttpYaniti y = http_istegi(s->port(), "POST", yol(), QJsonDocument(g).toJson(QJsonDocument::Compact),
                                                 {{"Authorization", "Bearer " + d.jeton.toLatin1()}});
                (y.durum == 409 ? farkli : y.durum == 429 ? kilitli : diger)++;
            });
        for (std::thread& t : iplikler)
            t.join();
        QCOMPARE(farkli.load(), 5);
        QCOMPARE(kilitli.load(), 25);
        QCOMPARE(diger.load(), 0);
    }

    void ozetler_yazmalari_bekletmez_data()
    {
        QTest::addColumn<bool>("tekrar");   // six repeats of one create, else six first creates
        QTest::newRow("bir kartın altı tekrarı") << true;
        QTest::newRow("altı yeni kart") << false;
    }

    // With the key derivation as it runs for users (600,000 rounds), six user creates at once,
    // repeats of one or new cards, while notes are written one after another: no note waits
    // for a digest. A note's time on the server (X-Sure-Ms, its wait for the write lock
    // included) stays below half of one derivation over what a note alone takes; with the
    // digests under the lock every note waited for one.
    void ozetler_yazmalari_bekletmez()
    {
        QFETCH(bool, tekrar);
        SunucuSureci g({QStringLiteral("--kdf-iterations"), QStringLiteral("600000")});
        QVERIFY2(g.basladi(), qPrintable(g.son_hata()));
        const Demo dg = demo(g);
        QVERIFY(!dg.jeton.isEmpty());
        const HttpBasliklari yetki{{"Authorization", "Bearer " + dg.jeton.toLatin1()}};
        auto sure = [](const HttpYaniti& y) { return y.basliklar.value("x-sure-ms").toDouble(); };
        auto kart_metni = [&](const QString& istek, const QString& ad) {
            return QJsonDocument(QJsonObject{{QStringLiteral("kullanici_adi"), ad},
                                             {QStringLiteral("ad_soyad"), QStringLiteral("Ayşe Kaya")},
                                             {QStringLiteral("sifre"), QStringLiteral("4711")},
                                             {QStringLiteral("pin"), QStringLiteral("86%1").arg(ad.right(2))},
                                             {QStringLiteral("tenant_id"), dg.tenant},
                                             {QStringLiteral("istek_kimligi"), istek}})
                .toJson(QJsonDocument::Compact);
        };
        const QByteArray not_metni = QJsonDocument(QJsonObject{{QStringLiteral("tenant_id"), dg.tenant}, {QStringLiteral("company_id"), dg.sirket},
                                                               {QStringLiteral("tarih"), QStringLiteral("2026-03-18")},
                                                               {QStringLiteral("baslik"), QStringLiteral("Sayım")},
                                                               {QStringLiteral("icerik"), QStringLiteral("Depo sayımı")}})
                                         .toJson(QJsonDocument::Compact);
        auto not_yaz = [&] {
            const HttpYaniti y = http_istegi(g.port(), "POST", QStringLiteral("/defter"), not_metni, yetki);
            return y.durum == 201 ? sure(y) : -1.0;
        };

        const int kullanicilar = int(g.get(yol(), dg.jeton).dizi().size());
        // Alone: a note, and one derivation (a repeat checks one digest).
        const QByteArray ilk = kart_metni(yeni_kimlik(), QStringLiteral("ayse.00"));
        QCOMPARE(http_istegi(g.port(), "POST", yol(), ilk, yetki).durum, 201);
        const HttpYaniti yalniz = http_istegi(g.port(), "POST", yol(), ilk, yetki);
        QCOMPARE(yalniz.durum, 200);
        const double turetme = sure(yalniz);
        double not_yalniz = 0;
        for (int i = 0; i < 5; ++i) {
            const double n = not_yaz();
            QVERIFY(n >= 0);
            not_yalniz = std::max(not_yalniz, n);
        }
        QVERIFY2(turetme > 4 * not_yalniz, qPrintable(QStringLiteral("türetme %1 ms, not %2 ms").arg(turetme).arg(not_yalniz)));

        std::atomic<int> biten{0}, beklenen{0};
        std::vector<std::thread> iplikler;
        for (int i = 0; i < 6; ++i) {
            const QByteArray govde = tekrar ? ilk : kart_metni(yeni_kimlik(), QStringLiteral("ayse.1%1").arg(i));
            iplikler.emplace_back([&, govde] {
                const HttpYaniti y = http_istegi(g.port(), "POST", yol(), govde, yetki);
                beklenen += y.durum == (tekrar ? 200 : 201);
                ++biten;
            });
        }
        int notlar = 0, yazilmayan = 0;
        double en_uzun = 0;
        while (biten < 6) {
            const double n = not_yaz();
            yazilmayan += n < 0;
            en_uzun = std::max(en_uzun, n);
            ++notlar;
        }
        for (std::thread& t : iplikler)
            t.join();
        qInfo("%d not, en uzunu %.1f ms; yalnız not %.1f ms, bir türetme %.1f ms", notlar, en_uzun, not_yalniz, turetme);
        QCOMPARE(beklenen.load(), 6);
        QCOMPARE(yazilmayan, 0);
        QVERIFY(notlar >= 2);
        QVERIFY2(en_uzun < not_yalniz + turetme / 2,
                 qPrintable(QStringLiteral("%1 not, en uzunu %2 ms; yalnız not %3 ms, bir türetme %4 ms").arg(notlar).arg(en_uzun).arg(not_yalniz).arg(turetme)));
        QCOMPARE(int(g.get(yol(), dg.jeton).dizi().size()), kullanicilar + (tekrar ? 1 : 7));
    }
};

TARVELO_TEST_MAIN(TstSunucuKullaniciTekrari)
#include "tst_sunucu_kullanici_tekrari.moc"
