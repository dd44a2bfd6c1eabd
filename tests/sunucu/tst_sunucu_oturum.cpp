// Login, sessions, throttling and the first set-up of the stand-in server.

#include "demo_sunucusu.h"
#include "test_destek.h"

#include <atomic>
#include <thread>

using namespace test_destek;
using namespace sunucu_testi;

class TstSunucuOturum : public DemoSunucusu
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the tests talk to one server.
    void initTestCase() { sunucuyu_baslat(); }
    // Qt Test calls this before each test function and again before each data row. Failures
    // counted by one row, or a password changed by it, would otherwise decide the result of the
    // next.
    void init() { demoyu_kur(); }

    // Each row is one login body with the status and error text expected for it. Rows that expect
    // 200 leave the text empty, because parola_girisi reads it only in the refused case.
    void parola_girisi_data()
    {
        QTest::addColumn<QJsonObject>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("detay");
        // Builds the body and leaves a key out when its value is Undefined. That lets a row tell a
        // missing field from one of the wrong type: "parola yok" sends no sifre at all, while "ad
        // sayı" sends the number 5 as the name.
        const auto g = [](const QJsonValue& ad, const QJsonValue& sifre) {
            QJsonObject o;
            if (!ad.isUndefined())
                o.insert(QStringLiteral("kullanici_adi"), ad);
            if (!sifre.isUndefined())
                o.insert(QStringLiteral("sifre"), sifre);
            return o;
        };
        QTest::newRow("doğru") << g(QStringLiteral("yonetici"), DEMO_PAROLA) << 200 << QString();
        QTest::newRow("ad boşluklu ve büyük harfli") << g(QStringLiteral("  YONETICI "), DEMO_PAROLA) << 200 << QString();
        QTest::newRow("yanlış parola") << g(QStringLiteral("yonetici"), QStringLiteral("0000")) << 401 << QStringLiteral("Kullanıcı adı veya parola hatalı.");
        // An unknown name gets the same status and text as a wrong password, so the answer does
        // not tell which of the two was wrong.
        QTest::newRow("bilinmeyen ad") << g(QStringLiteral("kimse"), DEMO_PAROLA) << 401 << QStringLiteral("Kullanıcı adı veya parola hatalı.");
        QTest::newRow("parola yok") << g(QStringLiteral("yonetici"), QJsonValue::Undefined) << 422 << QStringLiteral("Parolanızı girin.");
        // A value of the wrong type gets the message of a missing one; 5 is not turned into the
        // text "5".
        QTest::newRow("ad sayı") << g(5, DEMO_PAROLA) << 422 << QStringLiteral("Kullanıcı adı girin.");
        // The cashier PIN does not open the password login. Together with the first row this needs
        // DEMO_PIN and DEMO_PAROLA to differ.
        QTest::newRow("PIN parola yerine") << g(QStringLiteral("yonetici"), DEMO_PIN) << 401 << QStringLiteral("Kullanıcı adı veya parola hatalı.");
    }
    void parola_girisi()
    {
        QFETCH(QJsonObject, govde);
        QFETCH(int, durum);
        QFETCH(QString, detay);
        const HttpYaniti y = s->post(QStringLiteral("/oturum/giris"), govde);
        QCOMPARE(y.durum, durum);
        if (durum == 200) {
            const QJsonObject o = y.nesne();
            // The length is exact. jetonsuz_yollar_401 makes up a token of the same 43 characters,
            // so both places change together if the token's form does.
            QCOMPARE(o.value(QStringLiteral("jeton")).toString().size(), 43);
            const QJsonObject k = o.value(QStringLiteral("kullanici")).toObject();
            QCOMPARE(k.value(QStringLiteral("ad_soyad")).toString(), QStringLiteral("Demo Yönetici"));
            QCOMPARE(k.value(QStringLiteral("pin_tanimli")).toBool(), true);
            // isNull() is false for a key that is absent, so this asks for yetkiler to be present
            // with the value null, not just left out.
            QVERIFY(k.value(QStringLiteral("yetkiler")).isNull());
            QCOMPARE(k.value(QStringLiteral("sirketler")).toArray().size(), 1);
            // Tests that the keys are absent, not that they are empty: a secret's field sent as
            // null would fail here too.
            for (const char* gizli : {"sifre", "pin", "parola_ozeti", "pin_ozeti", "pin_arama"})
                QVERIFY(!k.contains(QLatin1String(gizli)));
            // The token works.
            QCOMPARE(s->get(QStringLiteral("/oturum/ben"), o.value(QStringLiteral("jeton")).toString()).durum, 200);
        } else {
            // The whole text is compared, not a part of it, so a changed wording in the server has
            // to be changed in the rows as well.
            QCOMPARE(y.detay(), detay);
        }
    }

    void pin_girisi_data()
    {
        // The column holds a QJsonValue, not a QString, so that one row can send the PIN as a JSON
        // number.
        QTest::addColumn<QJsonValue>("pin");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("detay");
        QTest::newRow("doğru") << QJsonValue(DEMO_PIN) << 200 << QString();
        QTest::newRow("yanlış") << QJsonValue(QStringLiteral("1111")) << 401 << QStringLiteral("Şifre hatalı.");
        QTest::newRow("üç rakam") << QJsonValue(QStringLiteral("123")) << 422 << QStringLiteral("Kasiyer şifresi 4 rakam olmalı.");
        // Four digits, but as a number. The type is checked as well as the length, so it is
        // refused as malformed (422) and not looked up as a wrong PIN (401).
        QTest::newRow("sayı olarak") << QJsonValue(7391) << 422 << QStringLiteral("Kasiyer şifresi 4 rakam olmalı.");
    }
    void pin_girisi()
    {
        QFETCH(QJsonValue, pin);
        QFETCH(int, durum);
        QFETCH(QString, detay);
        const HttpYaniti y = s->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), pin}}, QString());
        QCOMPARE(y.durum, durum);
        // The body carries no name, so the PIN alone has to lead to the user; the name in the
        // answer shows that it found the right one.
        if (durum == 200)
            QCOMPARE(y.nesne().value(QStringLiteral("kullanici")).toObject().value(QStringLiteral("kullanici_adi")).toString(), QStringLiteral("yonetici"));
        else
            QCOMPARE(y.detay(), detay);
    }

    // Makes a user with a known password, switches the account off as the administrator, then logs
    // in with the right and the wrong password. Only the right one learns that the account is
    // inactive.
    void pasif_kullanici_girisi()
    {
        kullanici_ekle(*s, d, QStringLiteral("pasif.biri"), QJsonValue(), QStringLiteral("2468"));
        // Takes the last entry of the user list as the one just added. If the list came in another
        // order, a different account would be switched off and the 403 below would not appear.
        const QString id = s->get(QStringLiteral("/tanimlar/kullanicilar"), d.jeton).dizi().last().toObject().value(QStringLiteral("id")).toString();
        QCOMPARE(s->patch(QStringLiteral("/tanimlar/kullanicilar/") + id, QJsonObject{{QStringLiteral("aktif"), false}}, d.jeton).durum, 200);
        const HttpYaniti y = s->post(QStringLiteral("/oturum/giris"), QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("pasif.biri")}, {QStringLiteral("sifre"), QStringLiteral("2468")}});
        // The password is right, so the refusal is 403 and names the reason; 401 stays for a name
        // and password that do not match.
        QCOMPARE(y.durum, 403);
        QCOMPARE(y.detay(), QStringLiteral("Hesabınız pasif. Yöneticinize başvurun."));
        // Wrong password of an inactive user: the same refusal as any wrong password.
        QCOMPARE(s->post(QStringLiteral("/oturum/giris"), QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("pasif.biri")}, {QStringLiteral("sifre"), QStringLiteral("0000")}}).durum, 401);
    }

    // The expected status shows that a request got past the token check, not that it succeeded:
    // 404 means the download path was searched for the file, and 422 means the empty body was read
    // and found incomplete. A path that asked for a token would give 401.
    void acik_yollar_data()
    {
        QTest::addColumn<QByteArray>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("durum");
        QTest::newRow("sağlık") << QByteArray("GET") << QStringLiteral("/saglik") << 200;
        QTest::newRow("sürüm") << QByteArray("GET") << QStringLiteral("/surum") << 200;
        QTest::newRow("indirme") << QByteArray("GET") << QStringLiteral("/surum/indir/Tarvelo-1.0.exe") << 404;
        QTest::newRow("giriş listesi") << QByteArray("GET") << QStringLiteral("/oturum/kullanicilar") << 200;
        QTest::newRow("kurulum") << QByteArray("POST") << QStringLiteral("/kurulum") << 422;
        QTest::newRow("hata bildirimi") << QByteArray("POST") << QStringLiteral("/hatalar/bildir") << 422;
    }
    void acik_yollar()
    {
        QFETCH(QByteArray, yontem);
        QFETCH(QString, yol);
        QFETCH(int, durum);
        // No token, and an invalid one is ignored on open paths.
        QCOMPARE(s->istek(yontem, yol, yontem == "POST" ? QJsonValue(QJsonObject()) : QJsonValue(QJsonValue::Undefined)).durum, durum);
        // A caller may still send an old token along. On an open path it must not turn the answer
        // into 401, so the same status is expected as without one.
        QCOMPARE(s->istek(yontem, yol, yontem == "POST" ? QJsonValue(QJsonObject()) : QJsonValue(QJsonValue::Undefined), QStringLiteral("gecersiz")).durum, durum);
    }

    // There are two refusal texts. Without a Bearer token the caller is told that no session is
    // open; a token that is unknown, expired or ended gets one common text, which does not say
    // which of these it was.
    void jetonsuz_yollar_401_data()
    {
        // Not a text for the reader but the key by which the test picks the branch that brings the
        // session into that state.
        QTest::addColumn<QString>("durum_adi");
        QTest::addColumn<QString>("detay");
        QTest::newRow("başlık yok") << QStringLiteral("yok") << QStringLiteral("Oturum açılmamış.");
        QTest::newRow("Bearer değil") << QStringLiteral("bicimsiz") << QStringLiteral("Oturum açılmamış.");
        QTest::newRow("bilinmeyen jeton") << QStringLiteral("yanlis") << QStringLiteral("Oturum süresi doldu veya geçersiz. Lütfen yeniden giriş yapın.");
        QTest::newRow("24 saat geçti") << QStringLiteral("mutlak") << QStringLiteral("Oturum süresi doldu veya geçersiz. Lütfen yeniden giriş yapın.");
        QTest::newRow("720 dakika kullanılmadı") << QStringLiteral("bos") << QStringLiteral("Oturum süresi doldu veya geçersiz. Lütfen yeniden giriş yapın.");
        QTest::newRow("çıkış yapıldı") << QStringLiteral("cikis") << QStringLiteral("Oturum süresi doldu veya geçersiz. Lütfen yeniden giriş yapın.");
        QTest::newRow("kullanıcı pasif yapıldı") << QStringLiteral("pasif") << QStringLiteral("Oturum süresi doldu veya geçersiz. Lütfen yeniden giriş yapın.");
    }
    // Starts from the valid demo token, spoils it in the way the row names, then asks three
    // protected paths and expects the same 401 and text from each of them.
    void jetonsuz_yollar_401()
    {
        QFETCH(QString, durum_adi);
        QFETCH(QString, detay);
        HttpBasliklari basliklar;
        QString jeton = d.jeton;
        if (durum_adi == QLatin1String("yok")) {
            jeton.clear();
        } else if (durum_adi == QLatin1String("bicimsiz")) {
            // The token itself is valid and only the scheme word is wrong, so the refusal has to
            // come from the form of the header. jeton is cleared so that the request does not also
            // carry the token in the usual way.
            basliklar.append({"Authorization", "Token " + d.jeton.toLatin1()});
            jeton.clear();
        } else if (durum_adi == QLatin1String("yanlis")) {
            // As long as a real token, so it is refused for being unknown and not for its length.
            jeton = QStringLiteral("A").repeated(43);
        } else if (durum_adi == QLatin1String("mutlak")) {
            // Used every hour, so only the 24-hour end applies.
            for (int i = 0; i < 24; ++i) {
                s->saati_ilerlet(3600);
                // 24 steps of 3600 seconds make exactly 24 hours. After the 23rd step (i = 22) the
                // session is 23 hours old and still good; after the 24th (i = 23) it has reached
                // its end and gives 401. Each gap is 60 minutes, far below the 720 idle minutes.
                QCOMPARE(s->get(QStringLiteral("/oturum/ben"), jeton).durum, i < 23 ? 200 : 401);
            }
        } else if (durum_adi == QLatin1String("bos")) {
            s->saati_ilerlet(719 * 60);
            QCOMPARE(s->get(QStringLiteral("/oturum/ben"), jeton).durum, 200);   // the use renews the idle time
            s->saati_ilerlet(719 * 60);
            // Two gaps of 719 minutes make 1438, still under the 1440 of the 24-hour end but well
            // over 720. The session can only be alive here because the request in between started
            // the idle time again.
            QCOMPARE(s->get(QStringLiteral("/oturum/ben"), jeton).durum, 200);
            s->saati_ilerlet(721 * 60);
        } else if (durum_adi == QLatin1String("cikis")) {
            // The log-out answers 204. From then on the same token has to be refused, although
            // neither of its time limits has been reached.
            QCOMPARE(s->post(QStringLiteral("/oturum/cikis"), QJsonValue(QJsonValue::Undefined), jeton).durum, 204);
        } else if (durum_adi == QLatin1String("pasif")) {
            // A second user is needed: the administrator's token d.jeton must stay valid to send
            // the change that switches the account off.
            const QString jeton2 = kullanici_ekle(*s, d, QStringLiteral("gecici"), QJsonValue());
            const QString id = s->get(QStringLiteral("/oturum/ben"), jeton2).nesne().value(QStringLiteral("id")).toString();
            QCOMPARE(s->patch(QStringLiteral("/tanimlar/kullanicilar/") + id, QJsonObject{{QStringLiteral("aktif"), false}}, d.jeton).durum, 200);
            // This session was opened while the account was active, so the loop below shows that
            // switching a user off reaches sessions already open and not just the next login.
            jeton = jeton2;
        }
        // One path about the session itself, one that takes a company and one that does not, so
        // that the token check is not tested on a single kind of path.
        for (const QString& yol : {QStringLiteral("/oturum/ben"), sorgulu(QStringLiteral("/kasa/kasalar"), d.sirket), QStringLiteral("/tanimlar/sirketler")}) {
            const HttpYaniti y = s->istek("GET", yol, QJsonValue(QJsonValue::Undefined), jeton, basliklar);
            QCOMPARE(y.durum, 401);
            QCOMPARE(y.detay(), detay);
        }
    }

    // Follows one name through the password lock: five failures, a lock of at most 30 seconds, one
    // more failure with a longer lock, then a success that clears the count. The order matters,
    // since each step builds on the count and the clock left by the one before.
    void parola_kisitlamasi()
    {
        const QJsonObject yanlis{{QStringLiteral("kullanici_adi"), QStringLiteral("yonetici")}, {QStringLiteral("sifre"), QStringLiteral("0000")}};
        const QJsonObject dogru{{QStringLiteral("kullanici_adi"), QStringLiteral("yonetici")}, {QStringLiteral("sifre"), DEMO_PAROLA}};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(s->post(QStringLiteral("/oturum/giris"), yanlis).durum, 401);
        // The sixth attempt is refused without checking, the right password too.
        HttpYaniti y = s->post(QStringLiteral("/oturum/giris"), yanlis);
        QCOMPARE(y.durum, 429);
        const int bekle = y.basliklar.value("retry-after").toInt();
        // A missing header gives 0 from toInt(), so the lower bound also proves that the header
        // was sent.
        QVERIFY(bekle > 0 && bekle <= 30);
        QVERIFY(y.detay().startsWith(QStringLiteral("Çok fazla hatalı deneme. ")));
        y = s->post(QStringLiteral("/oturum/giris"), dogru);
        QCOMPARE(y.durum, 429);
        // Other names are not locked.
        kullanici_ekle(*s, d, QStringLiteral("baska"), QJsonValue(), QStringLiteral("1470"));
        QVERIFY(!s->giris(QStringLiteral("baska"), QStringLiteral("1470")).isEmpty());
        // One second more than the longest wait accepted above, so the first lock is over whatever
        // exact value the header gave.
        s->saati_ilerlet(31);
        // After the lock, one more failure locks again at once, for twice as long.
        QCOMPARE(s->post(QStringLiteral("/oturum/giris"), yanlis).durum, 401);
        y = s->post(QStringLiteral("/oturum/giris"), dogru);
        QCOMPARE(y.durum, 429);
        // The sixth counted failure locks for more than 30 seconds. The clock then moves 61 and
        // the login works, so this lock is at most about a minute.
        QVERIFY(y.basliklar.value("retry-after").toInt() > 30);
        s->saati_ilerlet(61);
        QCOMPARE(s->post(QStringLiteral("/oturum/giris"), dogru).durum, 200);
        // A success forgets the count: five more failures are needed for a lock.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(s->post(QStringLiteral("/oturum/giris"), yanlis).durum, 401);
        // If the earlier six failures still counted, the first of these four would have locked the
        // name at once, the next would have given 429, and this right password would have been
        // refused.
        QCOMPARE(s->post(QStringLiteral("/oturum/giris"), dogru).durum, 200);
        // The lock is noted in the audit log.
        const QJsonArray l = s->get(yol_ve_sorgu(QStringLiteral("/loglar"), {{QStringLiteral("islem"), QStringLiteral("giris")}, {QStringLiteral("arama"), QStringLiteral("kilitlendi")}}), d.jeton).dizi();
        // One entry for each lock: after the fifth failure and after the sixth. Attempts turned
        // away with 429 while a lock was running add none.
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).toObject().value(QStringLiteral("ozet")).toString(),
                 QStringLiteral("Hatalı giriş denemeleri nedeniyle giriş geçici olarak kilitlendi: yonetici"));
    }

    // A PIN login names no user, so the count cannot belong to an account; five wrong PINs from
    // here stop the right one too.
    void pin_kisitlamasi()
    {
        for (int i = 0; i < 5; ++i)
            QCOMPARE(s->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("0001")}}).durum, 401);
        // A malformed PIN is not counted, and not refused by the lock either.
        QCOMPARE(s->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("12")}}).durum, 422);
        HttpYaniti y = s->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), DEMO_PIN}});
        QCOMPARE(y.durum, 429);
        // Already the first PIN lock lasts more than 30 seconds, where the first password lock
        // lasts at most 30. The test moves on by 61 seconds, so it must be over by then.
        QVERIFY(y.basliklar.value("retry-after").toInt() > 30);
        s->saati_ilerlet(61);
        QCOMPARE(s->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), DEMO_PIN}}).durum, 200);
    }

    // A burst of wrong secrets at once: each attempt is counted before its secret is checked,
    // so at most five are checked (401) and the rest refused (429), the right secret among
    // them too.
    void es_zamanli_kisitlama_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("parola") << QStringLiteral("/oturum/giris");
        QTest::newRow("kasiyer şifresi") << QStringLiteral("/oturum/pin-giris");
    }
    void es_zamanli_kisitlama()
    {
        QFETCH(QString, yol);
        // One test body serves both logins; the path decides the shape of the request and which
        // right secret is tried.
        const bool pin = yol.endsWith(QLatin1String("pin-giris"));
        // Returns the finished bytes, since http_istegi takes a raw body. The threads all call
        // this one lambda, which is fine because it only reads pin.
        auto govde = [&](const QString& gizli) {
            const QJsonObject g = pin ? QJsonObject{{QStringLiteral("pin"), gizli}}
                                      : QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("yonetici")}, {QStringLiteral("sifre"), gizli}};
            return QJsonDocument(g).toJson(QJsonDocument::Compact);
        };
        // Written from 200 threads and read by this one, hence atomic. Each answer falls into
        // exactly one of the first three counters, and yanitlanan counts them all.
        std::atomic<int> yanlis{0}, kilitli{0}, diger{0}, yanitlanan{0};
        std::vector<std::thread> iplikler;
        for (int i = 0; i < 200; ++i)
            iplikler.emplace_back([&, i] {
                // The guesses run from 1000 to 1199, four digits each, so none is turned away as
                // malformed. Neither right secret may lie in that range, or its 200 would be
                // counted in diger.
                const HttpYaniti y = http_istegi(s->port(), "POST", yol, govde(QStringLiteral("%1").arg(1000 + i)));
                (y.durum == 401 ? yanlis : y.durum == 429 ? kilitli : diger)++;
                ++yanitlanan;
            });
        // The right secret while the burst is under way.
        while (yanitlanan < 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // By now at least 20 attempts have been answered. As at most five of them can be 401, the
        // lock is in force, and the right secret sent here has to meet it.
        const HttpYaniti dogru = http_istegi(s->port(), "POST", yol, govde(pin ? DEMO_PIN : DEMO_PAROLA));
        // Joined before the checks: a failing QVERIFY returns from the method, and destroying a
        // thread that can still be joined ends the program. The threads also use this method's
        // locals by reference.
        for (std::thread& t : iplikler)
            t.join();
        QVERIFY2(yanlis <= 5, qPrintable(QString::number(yanlis)));
        QCOMPARE(yanlis + kilitli, 200);
        // load() gives QCOMPARE a plain int; the sums above turn into int by themselves.
        QCOMPARE(diger.load(), 0);
        QCOMPARE(dogru.durum, 429);
    }

    // Every cashier on this computer shares one address; the limit over the whole server
    // holds for a burst from many addresses too: at most 50 PINs are checked.
    void pin_genel_kisitlamasi()
    {
        std::atomic<int> yanlis{0}, kilitli{0}, diger{0};
        std::vector<std::thread> iplikler;
        for (int i = 0; i < 200; ++i)
            iplikler.emplace_back([&, i] {
                const QByteArray g = QJsonDocument(QJsonObject{{QStringLiteral("pin"), QStringLiteral("%1").arg(2000 + i)}}).toJson(QJsonDocument::Compact);
                const HttpYaniti y = http_istegi(s->port(), "POST", QStringLiteral("/oturum/pin-giris"), g, {}, 30000,
                                                 QStringLiteral("127.0.0.%1").arg(10 + i % 40));
                (y.durum == 401 ? yanlis : y.durum == 429 ? kilitli : diger)++;
            });
        for (std::thread& t : iplikler)
            t.join();
        QVERIFY2(yanlis <= 50, qPrintable(QString::number(yanlis)));
        // The lower bound makes sure the limit is that of the whole server and not a tighter one:
        // if the server took all callers for one address, only about five would be checked.
        QVERIFY2(yanlis >= 40, qPrintable(QString::number(yanlis)));   // the addresses' own locks allow 5 each
        QCOMPARE(yanlis + kilitli, 200);
        QCOMPARE(diger.load(), 0);
        // Now every PIN login is locked, from any address.
        const HttpYaniti y = http_istegi(s->port(), "POST", QStringLiteral("/oturum/pin-giris"),
                                         QJsonDocument(QJsonObject{{QStringLiteral("pin"), DEMO_PIN}}).toJson(QJsonDocument::Compact), {}, 30000,
                                         QStringLiteral("127.0.0.99"));
        QCOMPARE(y.durum, 429);
    }

    // Tries a change with a wrong old password, one with a badly formed new password and one that
    // is accepted, then checks what became of the sessions, the two passwords and the audit log.
    void sifre_degistirme()
    {
        // A second session of the same user, opened before the change, so that the test can see it
        // end while d.jeton lives on.
        const QString ikinci = s->giris(QStringLiteral("yonetici"), DEMO_PAROLA);
        HttpYaniti y = s->post(QStringLiteral("/oturum/sifre-degistir"),
                                QJsonObject{{QStringLiteral("eski_sifre"), QStringLiteral("9999")}, {QStringLiteral("yeni_sifre"), QStringLiteral("1122")}}, d.jeton);
        // 400 and not 401: the session is good and only the old password in the body is wrong, so
        // a client must not take this for a lost session.
        QCOMPARE(y.durum, 400);
        QCOMPARE(y.detay(), QStringLiteral("Mevcut parola hatalı."));
        y = s->post(QStringLiteral("/oturum/sifre-degistir"),
                    QJsonObject{{QStringLiteral("eski_sifre"), DEMO_PAROLA}, {QStringLiteral("yeni_sifre"), QStringLiteral("11a2")}}, d.jeton);
        QCOMPARE(y.durum, 422);
        // Four characters with a letter among them. The refusal names the new password's field
        // alone, which shows that the old one was accepted as given.
        QCOMPARE(y.hata_yerleri(), QStringList{QStringLiteral("body.yeni_sifre")});
        y = s->post(QStringLiteral("/oturum/sifre-degistir"),
                    QJsonObject{{QStringLiteral("eski_sifre"), DEMO_PAROLA}, {QStringLiteral("yeni_sifre"), QStringLiteral("1122")}}, d.jeton);
        QCOMPARE(y.durum, 204);
        // This session stays, the other one ends; the new password logs in, the old one not.
        QCOMPARE(s->get(QStringLiteral("/oturum/ben"), d.jeton).durum, 200);
        QCOMPARE(s->get(QStringLiteral("/oturum/ben"), ikinci).durum, 401);
        QVERIFY(!s->giris(QStringLiteral("yonetici"), QStringLiteral("1122")).isEmpty());
        QCOMPARE(s->post(QStringLiteral("/oturum/giris"), QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("yonetici")}, {QStringLiteral("sifre"), DEMO_PAROLA}}).durum, 401);
        const QJsonArray l = s->get(yol_ve_sorgu(QStringLiteral("/loglar"), {{QStringLiteral("arama"), QStringLiteral("parola değiştirildi")}}), d.jeton).dizi();
        // Of the three requests only the one that changed the password is logged under this text;
        // the two refused ones leave no such entry.
        QCOMPARE(l.size(), 1);
    }

    void giris_listesi()
    {
        // Added to the demo data, so the demo administrator is expected in the list as well. Each
        // user differs in what matters here: two plain ones, one developer and one inactive.
        const QJsonObject r = s->tohum(QJsonObject{{QStringLiteral("kullanicilar"), QJsonArray{
            QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("zeynep")}, {QStringLiteral("ad_soyad"), QStringLiteral("Çağla Ak")}, {QStringLiteral("sifre"), QStringLiteral("1000")}},
            QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("ali")}, {QStringLiteral("ad_soyad"), QStringLiteral("Cemil Ak")}, {QStringLiteral("sifre"), QStringLiteral("1001")}},
            QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("gelistirici")}, {QStringLiteral("ad_soyad"), QStringLiteral("Ahmet")}, {QStringLiteral("sifre"), QStringLiteral("1002")}, {QStringLiteral("gelistirici"), true}},
            QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("eski")}, {QStringLiteral("ad_soyad"), QStringLiteral("Bora")}, {QStringLiteral("sifre"), QStringLiteral("1003")}, {QStringLiteral("aktif"), false}},
        }}});
        QVERIFY2(s->son_hata().isEmpty(), qPrintable(s->son_hata()));
        const QJsonArray l = s->get(QStringLiteral("/oturum/kullanicilar")).dizi();
        QStringList adlar;
        for (const QJsonValue& v : l) {
            adlar << v.toObject().value(QStringLiteral("ad_soyad")).toString();
            // QJsonObject returns its keys sorted, so this comparison holds for any order on the
            // wire and fails on any extra field. The list is readable without a token and must
            // give away nothing but these two names.
            QCOMPARE(v.toObject().keys(), (QStringList{QStringLiteral("ad_soyad"), QStringLiteral("kullanici_adi")}));
        }
        // Turkish order (C before Ç), no developer, no inactive user.
        QCOMPARE(adlar, (QStringList{QStringLiteral("Cemil Ak"), QStringLiteral("Çağla Ak"), QStringLiteral("Demo Yönetici")}));
    }

    void ilk_kurulum()
    {
        // The set-up is accepted only on a server without a business, so the demo data that init()
        // built has to go first.
        QVERIFY(s->sifirla());
        QCOMPARE(s->get(QStringLiteral("/oturum/kullanicilar")).dizi().size(), 0);
        const QJsonObject govde{{QStringLiteral("firma_adi"), QStringLiteral("Yeni Hal")}, {QStringLiteral("ana_para_birimi"), QStringLiteral("eur")},
                                {QStringLiteral("ad_soyad"), QStringLiteral("Ayşe Kurucu")}, {QStringLiteral("email"), QStringLiteral("ayse@ornek.tr")},
                                {QStringLiteral("kullanici_adi"), QStringLiteral("ayse")}, {QStringLiteral("sifre"), QStringLiteral("3141")},
                                {QStringLiteral("kurulum_modu"), QStringLiteral("kasiyer")}};
        HttpYaniti y = s->post(QStringLiteral("/kurulum"), govde);
        QCOMPARE(y.durum, 201);
        const QJsonObject o = y.nesne();
        // The body sent "eur"; the code is stored in capitals.
        QCOMPARE(o.value(QStringLiteral("sirket")).toObject().value(QStringLiteral("ana_para_birimi")).toString(), QStringLiteral("EUR"));
        // The body gives no receipt prefix, so F is the value the set-up puts in by itself.
        QCOMPARE(o.value(QStringLiteral("sirket")).toObject().value(QStringLiteral("satis_fis_onek")).toString(), QStringLiteral("F"));
        QCOMPARE(o.value(QStringLiteral("kullanici")).toObject().value(QStringLiteral("rol")).toString(), QStringLiteral("admin"));
        QCOMPARE(o.value(QStringLiteral("kullanici")).toObject().value(QStringLiteral("sirketler")).toArray().size(), 1);
        // The set-up opens no session: the new administrator has to log in, as the next step does.
        QVERIFY(!o.contains(QStringLiteral("jeton")));
        // The administrator logs in with the password, the cashier with the same digits.
        const QString jeton = s->giris(QStringLiteral("ayse"), QStringLiteral("3141"));
        QVERIFY(!jeton.isEmpty());
        QCOMPARE(s->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{QStringLiteral("pin"), QStringLiteral("3141")}}).durum, 200);
        const QString sirket = o.value(QStringLiteral("sirket")).toObject().value(QStringLiteral("id")).toString();
        // From here on the test looks at what the set-up created besides the company and its user:
        // one default cash box in the company's currency, a warehouse, an open period and the
        // currency list.
        const QJsonArray kasalar = s->get(sorgulu(QStringLiteral("/kasa/kasalar"), sirket), jeton).dizi();
        QCOMPARE(kasalar.size(), 1);
        QCOMPARE(kasalar.at(0).toObject().value(QStringLiteral("kod")).toString(), QStringLiteral("MERKEZ"));
        QCOMPARE(kasalar.at(0).toObject().value(QStringLiteral("para_birimi")).toString(), QStringLiteral("EUR"));
        QCOMPARE(kasalar.at(0).toObject().value(QStringLiteral("varsayilan")).toBool(), true);
        QCOMPARE(s->get(sorgulu(QStringLiteral("/tanimlar/depolar"), sirket), jeton).dizi().at(0).toObject().value(QStringLiteral("kod")).toString(), QStringLiteral("ANA"));
        const QJsonArray donemler = s->get(sorgulu(QStringLiteral("/tanimlar/donemler"), sirket), jeton).dizi();
        QCOMPARE(donemler.size(), 1);
        QCOMPARE(donemler.at(0).toObject().value(QStringLiteral("aktif")).toBool(), true);
        // Present and null, since isNull() is false for an absent key: the first period has no end
        // date yet.
        QVERIFY(donemler.at(0).toObject().value(QStringLiteral("bitis_tarihi")).isNull());
        QCOMPARE(s->get(yol_ve_sorgu(QStringLiteral("/tanimlar/listeler"), {{QStringLiteral("liste_kodu"), QStringLiteral("para_birimi")}}), jeton).dizi().size(), 16);
        // Every entry in the administrator's name.
        const QJsonArray l = s->get(QStringLiteral("/loglar"), jeton).dizi();
        // Guards the loop below, which would pass on an empty log without checking anything.
        QVERIFY(l.size() >= 6);
        for (const QJsonValue& v : l)
            if (v.toObject().value(QStringLiteral("islem")).toString() != QLatin1String("giris"))
                QCOMPARE(v.toObject().value(QStringLiteral("kullanici_adi")).toString(), QStringLiteral("ayse"));
        // A second set-up is refused.
        y = s->post(QStringLiteral("/kurulum"), govde);
        // The same valid body as before, so the 409 comes from the state of the server and not
        // from the input.
        QCOMPARE(y.durum, 409);
        QVERIFY(y.detay().startsWith(QStringLiteral("Bu sunucuda zaten kurulu bir işletme var.")));
    }

    // The set-up screen asks only for a non-empty name: any name of up to 40 characters, as
    // typed, logs in afterwards.
    void kurulum_kullanici_adlari_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("durum");
        QTest::newRow("Türkçe harfli") << QStringLiteral("ayşe") << 201;
        QTest::newRow("boşluklu") << QStringLiteral("Ayşe Kaya") << 201;
        QTest::newRow("tek harf") << QStringLiteral("a") << 201;
        // The letter is ş, which takes two bytes in UTF-8: 40 of them are 80 bytes. The limit
        // therefore has to count characters, and the next row shows that 41 plain letters are too
        // many.
        QTest::newRow("40 karakter") << QString(40, QChar(0x015F)) << 201;
        QTest::newRow("41 karakter") << QString(41, QLatin1Char('x')) << 422;
    }
    void kurulum_kullanici_adlari()
    {
        QFETCH(QString, ad);
        QFETCH(int, durum);
        // Needed in every row, because a server that already holds a business answers 409 before
        // the name matters.
        QVERIFY(s->sifirla());
        const HttpYaniti y = s->post(QStringLiteral("/kurulum"),
                                     QJsonObject{{QStringLiteral("firma_adi"), QStringLiteral("Yeni Hal")}, {QStringLiteral("ana_para_birimi"), QStringLiteral("TRY")},
                                                 {QStringLiteral("ad_soyad"), QStringLiteral("Ayşe Kaya")}, {QStringLiteral("email"), QStringLiteral("ayse@ornek.tr")},
                                                 {QStringLiteral("kullanici_adi"), ad}, {QStringLiteral("sifre"), QStringLiteral("3141")}});
        QCOMPARE(y.durum, durum);
        if (durum != 201) {
            QCOMPARE(y.hata_yerleri(), QStringList{QStringLiteral("body.kullanici_adi")});
            // Nothing was created for a refused name, so the login check below does not apply.
            return;
        }
        // The name comes back as typed, with its capitals, space and Turkish letters; login
        // matching may ignore case, but what is stored does not lose it.
        QCOMPARE(y.nesne().value(QStringLiteral("kullanici")).toObject().value(QStringLiteral("kullanici_adi")).toString(), ad);
        QVERIFY(!s->giris(ad, QStringLiteral("3141")).isEmpty());
    }

    // Each row names one field, the value to put there and the message expected. An Undefined
    // value means that the field is to be taken out of the body.
    void kurulum_alan_hatalari_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<QString>("mesaj");
        // Two spaces count as empty, so the name is trimmed before it is checked.
        QTest::newRow("firma boş") << QStringLiteral("firma_adi") << QJsonValue(QStringLiteral("  ")) << QStringLiteral("Firma adını girin.");
        QTest::newRow("para birimi yok") << QStringLiteral("ana_para_birimi") << QJsonValue(QJsonValue::Undefined) << QStringLiteral("Para birimini seçin.");
        QTest::newRow("para birimi 4 harf") << QStringLiteral("ana_para_birimi") << QJsonValue(QStringLiteral("EURO")) << QStringLiteral("Para birimi 3 harfli bir kod olmalı (örnek: TRY).");
        // There is a dot, but only before the @; the part after it has to contain one as well.
        QTest::newRow("e-posta noktasız") << QStringLiteral("email") << QJsonValue(QStringLiteral("a.b@ornek")) << QStringLiteral("Geçerli bir e-posta adresi girin.");
        QTest::newRow("parola harfli") << QStringLiteral("sifre") << QJsonValue(QStringLiteral("12a4")) << QStringLiteral("Parola 4 rakam olmalı.");
        QTest::newRow("parola yok") << QStringLiteral("sifre") << QJsonValue(QJsonValue::Undefined) << QStringLiteral("Parola belirleyin.");
        QTest::newRow("kurulum modu") << QStringLiteral("kurulum_modu") << QJsonValue(QStringLiteral("sube")) << QStringLiteral("Kurulum tipi 'ana' veya 'kasiyer' olmalı.");
        // A key the server does not know is an error and is not dropped in silence, so a misspelt
        // field name shows up at once.
        QTest::newRow("bilinmeyen alan") << QStringLiteral("firma_unvani") << QJsonValue(QStringLiteral("X")) << QStringLiteral("Bilinmeyen alan.");
    }
    void kurulum_alan_hatalari()
    {
        QFETCH(QString, anahtar);
        QFETCH(QJsonValue, deger);
        QFETCH(QString, mesaj);
        QVERIFY(s->sifirla());
        // Valid as it stands; kurulum_modu may be missing, as the name test above also shows. A
        // row therefore brings in exactly one fault, and the check below can ask for exactly one
        // error place.
        QJsonObject govde{{QStringLiteral("firma_adi"), QStringLiteral("Yeni Hal")}, {QStringLiteral("ana_para_birimi"), QStringLiteral("TRY")},
                          {QStringLiteral("ad_soyad"), QStringLiteral("Ayşe")}, {QStringLiteral("email"), QStringLiteral("ayse@ornek.tr")},
                          {QStringLiteral("kullanici_adi"), QStringLiteral("ayse")}, {QStringLiteral("sifre"), QStringLiteral("3141")}};
        if (deger.isUndefined())
            govde.remove(anahtar);
        else
            govde.insert(anahtar, deger);
        const HttpYaniti y = s->post(QStringLiteral("/kurulum"), govde);
        QCOMPARE(y.durum, 422);
        QCOMPARE(y.hata_yerleri(), QStringList{QStringLiteral("body.") + anahtar});
        QCOMPARE(y.detay(), mesaj);
        // Nothing was written.
        QCOMPARE(s->get(QStringLiteral("/oturum/kullanicilar")).dizi().size(), 0);
    }
};

// The test class with Q_OBJECT is declared in this .cpp, so the moc output has to be included
// below; it carries the list of private slots that Qt Test runs.
TARVELO_TEST_MAIN(TstSunucuOturum)
#include "tst_sunucu_oturum.moc"
