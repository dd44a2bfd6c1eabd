// The terminal's screens one by one, driven by touch against the stand-in server: the lock
// screen's keypad and PIN login, the home screen's cards, status strip and health poll,
// and the settings window's fields, number pad, save and translation report.

#include "api_client.h"
#include "arka_gorev.h"
#include "ceviri.h"
#include "dil_secici.h"
#include "dokunma.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/ayar_penceresi.h"
#include "kasiyer/eylem_karti.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/tuslar.h"
#include "kasiyer_ayarlari.h"
#include "saat.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"
#include "yerel_http_sunucusu.h"
#include "yazi_yonu.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QThreadPool>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <httplib.h>

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;

namespace {

QString k(const char* a) { return QString::fromLatin1(a); }

// Taps the keypad keys of `tuslar`, one per character.
void tuslara_dokun(SayiTusTakimi* tuslar, const QString& dizi)
{
    // The character is the key's own label, so "C45" first taps the clear key and then 4 and 5.
    for (const QChar c : dizi)
        dokun(tuslar->tus(QString(c)));
}

// The open list of a drop-down: the item at `satir` is tapped.
void listeden_sec(QComboBox* kutu, int satir)
{
    dokun(kutu);
    QAbstractItemView* liste = kutu->view();
    // The popup opens and closes over several events, hence the two waits. A wait that fails here
    // returns from this helper only: the test is marked failed but the caller runs on.
    QTRY_VERIFY(liste->isVisible());
    const QRect r = liste->visualRect(kutu->model()->index(satir, 0));
    dokun(liste->viewport(), r.center());
    QTRY_VERIFY(!liste->isVisible());
}

} // namespace

// One server process serves the whole class; init() puts its data, its request log and the local
// settings back before each test or data row, and cleanup() removes planted faults. The tests
// drive real widgets with dokun() and then look at the widgets' public parts, the server's log of
// requests and the settings store. What arrives later, through the server or a timer, is awaited
// with the QTRY_ macros; that nothing happened is shown by waiting longer than the delay in
// question.
class KasiyerEkranlariTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    QString ana_depo_id_;

    // A client logged in as the demo administrator, working in the demo company.
    std::unique_ptr<ApiClient> girisli_istemci()
    {
        // The screens take the client by reference, so the tests declare it before the window:
        // locals end in reverse order and the client outlives its user.
        auto api = std::make_unique<ApiClient>(sunucu_->adres());
        const QJsonObject u = api->pin_giris(QStringLiteral("4321"));
        // The first company of the login answer becomes the working one. Without it the settings
        // window finds no warehouse, which depo_yoksa_kayit_reddedilir() uses on purpose.
        api->aktif_sirket = std::optional<QJsonObject>(u.value("sirketler").toArray().first().toObject());
        return api;
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // Started once, since init() resets it between tests. If this slot fails, Qt Test runs
        // none of the tests, and the server's own output is the message.
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    void init()
    {
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        QVERIFY(sunucu_->sifirla(true, QStringLiteral("1234"), QStringLiteral("4321")));
        QVERIFY(sunucu_->istekleri_temizle());
    }

    void cleanup()
    {
        // A prepared dialog answer that is still waiting means that the expected dialog never
        // opened, which fails the test.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        sunucu_->arizalari_temizle();
        // Drops the fixed time that ana_ekran_gorunumu() sets, so it does not reach the next test.
        saat::ayarla(std::nullopt);
    }

    // ---- Lock screen ----

    void tus_boyu_data()
    {
        // Between its limits the key grows by a quarter of the height: 40 pixels more, from 728 to
        // 768, make it 10 larger, 90 to 100. At 600 the same line would give 58, so the lower
        // limit of 68 holds; at 1040 it would give 168, so the upper limit of 128 holds.
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("boy");
        QTest::newRow("1040 ust sinir") << 1040 << 128;
        QTest::newRow("768") << 768 << 100;
        QTest::newRow("728") << 728 << 90;
        QTest::newRow("600 alt sinir") << 600 << 68;
        QTest::newRow("400 alt sinir") << 400 << 68;
        QTest::newRow("2160 ust sinir") << 2160 << 128;
    }
    void tus_boyu()
    {
        QFETCH(int, yukseklik);
        QFETCH(int, boy);
        QCOMPARE(KilitEkrani::tus_boyu_hesapla(yukseklik), boy);
    }

    // One long story on one screen: the PIN left by each step is the start of the next, so the
    // steps cannot be reordered. The "432" typed to show that three digits do nothing is completed
    // to 4321 by the "1" tapped later.
    void kilit_ekrani_tuslari()
    {
        ApiClient api(sunucu_->adres());
        KilitEkrani e(api);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        // This screen is 768 high: keys of 100, a column of 3 x 100 + 24 + 56.
        QCOMPARE(e._tus_boyu(), 100);
        QCOMPARE(e.tuslar->tus(QStringLiteral("5"))->size(), QSize(100, 100));
        QCOMPARE(e.sutun->minimumWidth(), 380);
        QCOMPARE(e.sutun->maximumWidth(), 380);
        QCOMPARE(e.durum_etiketi->text(), QStringLiteral("Şifrenizi girin"));
        QCOMPARE(e.ipucu_etiketi->text(), QStringLiteral("Kurulumda belirlediğiniz şifre burada da geçerlidir."));
        QVERIFY(!e.amblem_etiketi->pixmap().isNull());

        // Digits, delete and clear, each redrawing the boxes.
        tuslara_dokun(e.tuslar, QStringLiteral("123"));
        QCOMPARE(e.pin(), QStringLiteral("123"));
        QCOMPARE(e.gosterge->dolu(), 3);
        dokun(e.tuslar->tus(QStringLiteral("←")));
        QCOMPARE(e.pin(), QStringLiteral("12"));
        QCOMPARE(e.gosterge->dolu(), 2);
        dokun(e.tuslar->tus(QStringLiteral("C")));
        QCOMPARE(e.pin(), QString());
        dokun(e.tuslar->tus(QStringLiteral("←")));
        QCOMPARE(e.pin(), QString());
        QCOMPARE(e.gosterge->dolu(), 0);
        // Three digits never try.
        tuslara_dokun(e.tuslar, QStringLiteral("432"));
        // Longer than the 120 ms delay of a try, so a request started by mistake would already be
        // in the log.
        QTest::qWait(250);
        QVERIFY(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/oturum/pin-giris")).isEmpty());

        // The fourth digit tries once, 120 ms later; a fifth before that is ignored.
        QSignalSpy acildi(&e, &KilitEkrani::acildi);
        dokun(e.tuslar->tus(QStringLiteral("1")));
        dokun(e.tuslar->tus(QStringLiteral("9")));
        QCOMPARE(e.pin(), QStringLiteral("4321"));
        QCOMPARE(e.gosterge->dolu(), 4);
        // The try is scheduled and not made inside the tap, so the spy is still empty while all
        // four boxes are filled.
        QVERIFY(acildi.isEmpty());
        QTRY_COMPARE(acildi.size(), 1);
        // The signal carries the logged-in user's record; the token goes into the client that the
        // screen was given.
        QCOMPARE(acildi.first().first().toJsonObject().value("ad_soyad").toString(), QStringLiteral("Demo Yönetici"));
        // Success wipes the PIN and resets the message as well, so the screen is ready for the
        // next lock.
        QCOMPARE(e.pin(), QString());
        QCOMPARE(e.gosterge->dolu(), 0);
        QCOMPARE(e.durum_etiketi->text(), QStringLiteral("Şifrenizi girin"));
        QVERIFY(!api.jeton.al().isEmpty());
        QTest::qWait(200);
        QCOMPARE(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/oturum/pin-giris")).size(), 1);
        // The request carried the PIN (masked in the log) and nothing else.
        const QJsonObject istek = sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/oturum/pin-giris")).first().toObject();
        QCOMPARE(istek.value("govde").toObject(), QJsonObject({{"pin", "***"}}));
    }

    // The keys are sent to the screen widget itself, so its own key handling is tested and not
    // that of the buttons. A letter is dropped without touching the digits before it: "12a" leaves
    // 12.
    void kilit_ekrani_klavyesi()
    {
        // A keyboard works as well: digits, Backspace, Escape, and Enter at once.
        ApiClient api(sunucu_->adres());
        KilitEkrani e(api);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QSignalSpy acildi(&e, &KilitEkrani::acildi);
        QTest::keyClicks(&e, QStringLiteral("12a"));
        QCOMPARE(e.pin(), QStringLiteral("12"));
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.pin(), QStringLiteral("1"));
        QTest::keyClick(&e, Qt::Key_Escape);
        QCOMPARE(e.pin(), QString());
        QTest::keyClicks(&e, QStringLiteral("432"));
        QTest::keyClick(&e, Qt::Key_Return);   // three digits: nothing
        QCOMPARE(e.pin(), QStringLiteral("432"));
        // Enter inside the 120 ms tries at once; the scheduled try then finds no PIN.
        QTest::keyClicks(&e, QStringLiteral("1"));
        QTest::keyClick(&e, Qt::Key_Enter);
        // No waiting here: the login through Enter is complete when keyClick() returns, unlike the
        // one started by the fourth digit.
        QCOMPARE(acildi.size(), 1);
        QTest::qWait(300);
        QCOMPARE(acildi.size(), 1);
        QCOMPARE(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/oturum/pin-giris")).size(), 1);
    }

    // An empty fault object leaves the server as it is, so 1111 is refused by its own check. The
    // other rows send the right PIN and let a planted fault refuse it. The text shown is the
    // answer's `detail` where that is a plain text; with no answer, or a `detail` that is a list
    // as in the 422 row, the screen falls back to its own sentence about the connection.
    void reddedilen_giris_data()
    {
        QTest::addColumn<QJsonObject>("ariza");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("metin");
        QTest::newRow("yanlis pin") << QJsonObject() << "1111" << "Şifre hatalı.";
        QTest::newRow("kisitlama 429")
            << QJsonObject{{"yol", "/oturum/pin-giris"}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", 429},
                           {"detail", "Çok fazla hatalı deneme. 60 saniye sonra tekrar deneyin."}}
            << "4321" << "Çok fazla hatalı deneme. 60 saniye sonra tekrar deneyin.";
        QTest::newRow("yanit yok")
            << QJsonObject{{"yol", "/oturum/pin-giris"}, {"yontem", "POST"}, {"tur", "isleme_sustur"}, {"kapat", true}}
            << "4321" << "Giriş yapılamadı. Bağlantıyı kontrol edin.";
        QTest::newRow("ayrinti listesi")
            << QJsonObject{{"yol", "/oturum/pin-giris"}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", 422},
                           {"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "pin"}}, {"msg", "x"}}}}}
            << "4321" << "Giriş yapılamadı. Bağlantıyı kontrol edin.";
    }
    void reddedilen_giris()
    {
        QFETCH(QJsonObject, ariza);
        QFETCH(QString, pin);
        QFETCH(QString, metin);
        if (!ariza.isEmpty())
            QVERIFY(!sunucu_->ariza_ekle(ariza).isEmpty());
        ApiClient api(sunucu_->adres());
        KilitEkrani e(api);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QSignalSpy acildi(&e, &KilitEkrani::acildi);
        tuslara_dokun(e.tuslar, pin);
        QTRY_COMPARE(e.durum_etiketi->text(), metin);
        QVERIFY(e.durum_etiketi->styleSheet().contains(tuslar::KIRMIZI));
        QCOMPARE(e.gosterge->dolu(), 0);
        // In each of the four rows the refusal empties the PIN, sends no signal and leaves the
        // client without a token.
        QCOMPARE(e.pin(), QString());
        QVERIFY(acildi.isEmpty());
        QVERIFY(api.jeton.al().isEmpty());
        // The next cashier types all four digits again.
        sunucu_->arizalari_temizle();
        // Had any digit of the refused PIN been kept, these three would complete four and start a
        // try; the wait is longer than the delay before one.
        tuslara_dokun(e.tuslar, QStringLiteral("432"));
        QTest::qWait(200);
        QVERIFY(acildi.isEmpty());
        dokun(e.tuslar->tus(QStringLiteral("1")));
        QTRY_COMPARE(acildi.size(), 1);
        QCOMPARE(e.durum_etiketi->text(), QStringLiteral("Şifrenizi girin"));
        QVERIFY(!e.durum_etiketi->styleSheet().contains(tuslar::KIRMIZI));
    }

    // A server that answers the PIN with markup in its `detail`: the status line shows the
    // letters, not a green "success" heading over a refused login, nor a local picture.
    void isaretli_ayrinti_duz_yazilir()
    {
        const QString isaretli =
            QStringLiteral("<h2 style=\"color:#1a7f37\">Giriş başarılı</h2><img src=\"/usr/share/pixmaps/debian-logo.png\">");
        test_destek::YerelHttpSunucusu kotu([&](httplib::Server& s) {
            // The text is captured by value: httplib runs the handler on a thread of its own while
            // the test goes on.
            s.Post("/oturum/pin-giris", [isaretli](const httplib::Request&, httplib::Response& y) {
                y.status = 401;
                y.set_content(QJsonDocument(QJsonObject{{"detail", isaretli}}).toJson().toStdString(), "application/json");
            });
        });
        ApiClient api(kotu.adres());
        KilitEkrani e(api);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QSignalSpy acildi(&e, &KilitEkrani::acildi);
        tuslara_dokun(e.tuslar, QStringLiteral("4321"));
        QTRY_COMPARE(e.durum_etiketi->text(), isaretli);
        // text() returns the letters as set whether or not the label reads them as markup, so the
        // format is the check that counts.
        QCOMPARE(e.durum_etiketi->textFormat(), Qt::PlainText);
        QVERIFY(acildi.isEmpty());
        QVERIFY(e.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_kilit_isaretli_ayrinti.png")));
    }

    // Works on the pixels of a grabbed picture. Window and picture coordinates agree only at a
    // device pixel ratio of 1.
    void filigran()
    {
        ApiClient api(sunucu_->adres());
        KilitEkrani e(api);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        // The emblem lies faintly beside the column, where only the background would be.
        const QImage resim = e.grab().toImage();
        // The emblem is a square centred in the window, its side a fixed share of the height, here
        // 768; `sol` is its left edge. The scan starts 10 pixels inside that edge and stops 4
        // before the key column, whose own drawing would otherwise be counted.
        const int genislik = int(KilitEkrani::ANTET_ORANI * 768);
        const int sol = (1024 - genislik) / 2;
        // Must equal the screen's background colour exactly: a sampled pixel that differs counts
        // as emblem, and the last check compares with it directly.
        const QColor zemin(0xee, 0xf1, 0xf5);
        int farkli = 0;
        for (int x = sol + 10; x < e.sutun->x() - 4; x += 2)
            for (int y = 100; y < 668; y += 2) {
                const QColor c = resim.pixelColor(x, y);
                if (c != zemin) {
                    ++farkli;
                    // Faint: never far from the background.
                    QVERIFY2(std::abs(c.red() - zemin.red()) < 60, qPrintable(c.name()));
                }
            }
        // Every second pixel in both directions is sampled, and more than 50 must differ, so a few
        // stray pixels are not taken for the emblem.
        QVERIFY2(farkli > 50, qPrintable(QString::number(farkli)));
        // Outside the emblem's square nothing is drawn.
        QCOMPARE(resim.pixelColor(4, 384), zemin);
    }

    // ---- Home screen ----

    void tarih_yazisi_data()
    {
        // The day has no leading zero and the weekday comes last. The rows take in the last day of
        // a year and the leap day of 2028, where a wrong calendar would show in the weekday.
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("metin");
        QTest::newRow("1 Mart 2027") << QDate(2027, 3, 1) << "1 Mart 2027, Pazartesi";
        QTest::newRow("31 Aralik 2026") << QDate(2026, 12, 31) << "31 Aralık 2026, Perşembe";
        QTest::newRow("9 Ocak 2028") << QDate(2028, 1, 9) << "9 Ocak 2028, Pazar";
        QTest::newRow("29 Subat 2028") << QDate(2028, 2, 29) << "29 Şubat 2028, Salı";
    }
    void tarih_yazisi()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, metin);
        // The leading :: is needed: inside the class the plain name means this test slot, which
        // hides the free function.
        QCOMPARE(::tarih_yazisi(gun), metin);
    }

    void acikla_data()
    {
        // The amount is added to each colour channel and the result kept within 0 to 255. With 12,
        // which is 0c in hex, FA would pass 255 and stops at ff, F0 becomes fc and FF stays,
        // giving #fffcff; with -14 all three channels of #050a0e end at 0. The result is in small
        // letters whatever the input's case.
        QTest::addColumn<QString>("renk");
        QTest::addColumn<int>("miktar");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("yesil acik") << tuslar::YESIL << 12 << "#3a9777";
        QTest::newRow("yesil koyu") << tuslar::YESIL << -14 << "#207d5d";
        QTest::newRow("lacivert acik") << tuslar::LACIVERT << 12 << "#1e4167";
        QTest::newRow("lacivert koyu") << tuslar::LACIVERT << -14 << "#04274d";
        QTest::newRow("ust sinir") << "#FAF0FF" << 12 << "#fffcff";
        QTest::newRow("alt sinir") << "#050a0e" << -14 << "#000000";
    }
    void acikla()
    {
        QFETCH(QString, renk);
        QFETCH(int, miktar);
        QFETCH(QString, sonuc);
        QCOMPARE(EylemKarti::_acikla(renk, miktar), sonuc);
    }

    // The first column is the button's objectName, for findChild(); renaming a button in the
    // screen breaks its row at run time, not at compile time.
    void ana_ekran_dugmeleri_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QByteArray>("sinyal");
        QTest::newRow("yeni satis") << "yeni_satis" << QByteArray(SIGNAL(yeni_satis_istendi()));
        QTest::newRow("son satislar") << "son_satislar" << QByteArray(SIGNAL(son_satislar_istendi()));
        QTest::newRow("cari hareket") << "cari_hareket" << QByteArray(SIGNAL(cari_hareket_istendi()));
        QTest::newRow("guncelleme") << "guncelleme" << QByteArray(SIGNAL(guncelleme_istendi()));
        QTest::newRow("ayarlar") << "ayarlar" << QByteArray(SIGNAL(ayarlar_istendi()));
        QTest::newRow("kilit") << "kilit" << QByteArray(SIGNAL(kilit_istendi()));
        QTest::newRow("cikis") << "cikis" << QByteArray(SIGNAL(cikis_istendi()));
    }
    void ana_ekran_dugmeleri()
    {
        QFETCH(QString, dugme);
        QFETCH(QByteArray, sinyal);
        ApiClient api(sunucu_->adres());
        KasiyerAnaEkran a(api);
        a.resize(1024, 768);
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        // All seven signals are watched in each row, so a button that sends its own signal and
        // another one as well fails too.
        QList<QSignalSpy*> hepsi;
        for (const char* s : {SIGNAL(yeni_satis_istendi()), SIGNAL(son_satislar_istendi()), SIGNAL(cari_hareket_istendi()),
                              SIGNAL(guncelleme_istendi()), SIGNAL(ayarlar_istendi()), SIGNAL(kilit_istendi()),
                              SIGNAL(cikis_istendi())})
            hepsi << new QSignalSpy(&a, s);
        auto* d = a.findChild<QPushButton*>(dugme);
        QVERIFY(d);
        // A card takes the tap wherever it lands, on its labels too.
        dokun(d, qobject_cast<EylemKarti*>(d) ? static_cast<EylemKarti*>(d)->baslik_etiketi->geometry().center() : d->rect().center());
        for (QSignalSpy* s : hepsi) {
            // SIGNAL() puts a one-character code before the signature, while QSignalSpy::signal()
            // returns it without; mid(1) drops that character so the two can be compared.
            QCOMPARE(s->size(), s->signal() == sinyal.mid(1) ? 1 : 0);
            delete s;
        }
    }

    // Three states in turn: as built, refreshed with nobody logged in, and refreshed with a user
    // whose name is empty. After a change of user, warehouse or period, kullaniciyi_goster() has
    // to be called before the labels are read.
    void ana_ekran_gorunumu()
    {
        ApiClient api(sunucu_->adres());
        KasiyerAnaEkran a(api);
        // The cards, the icon buttons' tips and the strip before anybody logs in.
        QCOMPARE(a.yeni_satis->baslik_etiketi->text(), QStringLiteral("Yeni satış"));
        // The full-width plus, or the plain one where no installed font draws it.
        QFont simge = a.yeni_satis->simge_etiketi->font();
        simge.setPixelSize(54);
        QCOMPARE(a.yeni_satis->simge_etiketi->text(),
                 QFontMetrics(simge).inFontUcs4(0xFF0B) ? QStringLiteral("＋") : QStringLiteral("+"));
        QCOMPARE(EylemKarti::gosterilebilir(QStringLiteral("▤"), simge), QStringLiteral("▤"));
        QCOMPARE(a.son_satislar->aciklama_etiketi->text(), QStringLiteral("Bugünkü satışlar: fiş yazdır, görüntüle, sil"));
        QCOMPARE(a.cari_hareket->simge_etiketi->text(), QStringLiteral("⇅"));
        // These are the shades that acikla_data() works out: the green card made lighter by 12 and
        // the navy one darker by 14.
        QVERIFY(a.yeni_satis->styleSheet().contains(QStringLiteral("#3a9777")));
        QVERIFY(a.cari_hareket->styleSheet().contains(QStringLiteral("#04274d")));
        QVERIFY(a.yeni_satis->minimumHeight() >= EylemKarti::EN_AZ_YUKSEKLIK);
        QCOMPARE(a.guncelleme_dugmesi->toolTip(), QStringLiteral("Güncelleme denetle"));
        QCOMPARE(a.ayar_dugmesi->toolTip(), QStringLiteral("Kasa ayarları"));
        QCOMPARE(a.kilit_dugmesi->toolTip(), QStringLiteral("Ekranı kilitle"));
        QCOMPARE(a.cikis_dugmesi->toolTip(), QStringLiteral("Programdan çık"));
        QCOMPARE(a.durum_kasiyer->text(), QStringLiteral("Kasiyer: —"));
        QCOMPARE(a.durum_baglanti->text(), QStringLiteral("Bağlantı kontrol ediliyor..."));
        QCOMPARE(a.durum_surum->text(), QStringLiteral("v") + SURUM);
        // The minute timer repeats and runs from construction on, before anybody logs in or the
        // screen is shown.
        QVERIFY(a._sayac->isActive());
        QCOMPARE(a._sayac->interval(), 60000);
        QVERIFY(!a._sayac->isSingleShot());

        // Nobody logged in, nothing stored: every part says so.
        saat::ayarla(QDateTime(QDate(2027, 3, 1), QTime(7, 5)));
        a.kullaniciyi_goster();
        QCOMPARE(a.karsilama->text(), QStringLiteral("Hoş geldiniz"));
        QCOMPARE(a.tarih_etiketi->text(), QStringLiteral("1 Mart 2027, Pazartesi"));
        QCOMPARE(a.durum_kasiyer->text(), QStringLiteral("Kasiyer: —"));
        QCOMPARE(a.durum_depo->text(), QStringLiteral("Depo: —"));
        QCOMPARE(a.durum_donem->text(), QStringLiteral("Dönem: —"));
        QCOMPARE(a.durum_saat->text(), QStringLiteral("07:05"));
        // The health check answers later through the event loop, so this label is awaited while
        // the others are read at once.
        QTRY_COMPARE(a.durum_baglanti->text(), QStringLiteral("● Sunucu bağlı"));
        QVERIFY(a.durum_baglanti->styleSheet().contains(tuslar::YESIL));

        // A user without a name is greeted politely.
        api.kullanici = std::optional<QJsonObject>(QJsonObject{{"id", "u"}, {"ad_soyad", ""}});
        KasiyerAyarlari().depoyu_kaydet(QStringLiteral("d"), QStringLiteral("ANA — Ana depo"));
        api.aktif_donem_adi = QStringLiteral("2027");
        a.kullaniciyi_goster();
        QCOMPARE(a.karsilama->text(), QStringLiteral("Hoş geldiniz"));
        QCOMPARE(a.durum_kasiyer->text(), QStringLiteral("Kasiyer: —"));
        QCOMPARE(a.durum_depo->text(), QStringLiteral("Depo: ANA — Ana depo"));
        QCOMPARE(a.durum_donem->text(), QStringLiteral("Dönem: 2027"));
    }

    // Names from the server's records are shown as written on the home screen: a user,
    // warehouse or period named like markup draws no picture of this computer and no bold
    // letters.
    void ana_ekran_kayit_adlari_duz_yazilir_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::newRow("resim") << QStringLiteral("<img src=\"/tmp/yerel.png\">");
        QTest::newRow("kalin") << QStringLiteral("<b>x</b>");
    }
    void ana_ekran_kayit_adlari_duz_yazilir()
    {
        QFETCH(QString, ad);
        ApiClient api(sunucu_->adres());
        KasiyerAnaEkran a(api);
        api.kullanici = std::optional<QJsonObject>(QJsonObject{{"id", "u"}, {"ad_soyad", ad}});
        KasiyerAyarlari().depoyu_kaydet(QStringLiteral("d"), ad);
        api.aktif_donem_adi = ad;
        a.kullaniciyi_goster();
        const QList<QPair<QLabel*, QString>> beklenen{{a.durum_kasiyer, QStringLiteral("Kasiyer: ") + ad},
                                                      {a.durum_depo, QStringLiteral("Depo: ") + ad},
                                                      {a.durum_donem, QStringLiteral("Dönem: ") + ad}};
        for (const auto& [etiket, metin] : beklenen) {
            QCOMPARE(etiket->textFormat(), Qt::PlainText);
            QCOMPARE(etiket->text(), metin);
            // text() alone would match even for a label that reads markup, hence the check of the
            // format and of the text as it is shown.
            QCOMPARE(test_destek::gorunen_metin(etiket), metin);
        }
        QVERIFY(test_destek::gorunen_metin(a.karsilama).contains(ad));
        // Sweeps the whole screen, so that a label outside the list above, now or added later, is
        // caught as well.
        const QStringList okunan = test_destek::isaretli_okunan_etiketler(&a, ad);
        QVERIFY2(okunan.isEmpty(), qPrintable(okunan.join(QLatin1Char('\n'))));
        KasiyerAyarlari().depoyu_kaydet(QString(), QString());
    }

    void saglik_yoklamasi_tek_bekleyen()
    {
        ApiClient api(sunucu_->adres());
        KasiyerAnaEkran a(api);
        // Waits out any check still running, so that the log cleared next counts only what this
        // test starts.
        QTRY_VERIFY(!a._saglik_yoklamasi->bekliyor_mu());   // nothing asked yet
        QVERIFY(sunucu_->istekleri_temizle());
        // A slow server: ticks meanwhile start no second check, and nothing waits on the
        // UI thread (the clock is set at once).
        QVERIFY(!sunucu_->ariza_ekle({{"yol", "/saglik"}, {"yontem", "GET"}, {"tur", "gecikme"}, {"ms", 1200}}).isEmpty());
        QElapsedTimer t;
        t.start();
        a.durumu_yenile();
        a.durumu_yenile();
        a.durumu_yenile();
        // The answer is held back for 1200 ms, so a check made on this thread would take longer
        // than the 500 allowed for all three calls.
        QVERIFY2(t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));
        QVERIFY(a._saglik_yoklamasi->bekliyor_mu());
        QVERIFY(!a.durum_saat->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!a._saglik_yoklamasi->bekliyor_mu(), 10000);
        QCOMPARE(a.durum_baglanti->text(), QStringLiteral("● Sunucu bağlı"));
        QCOMPARE(sunucu_->istekler(QStringLiteral("GET"), QStringLiteral("/saglik")).size(), 1);

        // A failed check turns the indicator red; a steady state is not rewritten.
        QVERIFY(!sunucu_->ariza_ekle({{"yol", "/saglik"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}}).isEmpty());
        a.durumu_yenile();
        QTRY_COMPARE(a.durum_baglanti->text(), QStringLiteral("● Sunucuya ulaşılamıyor"));
        QVERIFY(a.durum_baglanti->styleSheet().contains(QStringLiteral("#b3261e")));
        // A text put in by hand serves as a marker: reporting the failed state again must leave it
        // alone, and only the change to connected may write over it.
        a.durum_baglanti->setText(QStringLiteral("elle"));
        a._baglanti_durumu(false);
        QCOMPARE(a.durum_baglanti->text(), QStringLiteral("elle"));
        a._baglanti_durumu(true);
        QCOMPARE(a.durum_baglanti->text(), QStringLiteral("● Sunucu bağlı"));
    }

    void kapanan_ekranin_yoklamasi_istemciye_dokunmaz()
    {
        // The pool is busy, so the check waits in its queue while the screen ends; when it
        // runs at last it asks nothing (at the program's end the client goes right after the
        // screen, and a late check would use it freed).
        QThreadPool* havuz = QThreadPool::globalInstance();
        // Starts with no permits, so each of the tasks below holds its thread until release(). One
        // task per thread fills the pool, and the screen's check can only wait in the queue.
        QSemaphore serbest;
        for (int i = 0; i < havuz->maxThreadCount(); ++i)
            havuz->start([&serbest] { serbest.acquire(); });
        QVERIFY(sunucu_->istekleri_temizle());
        // The client lives to the end of the test, so a check that wrongly runs shows up as a
        // request in the log and does not crash first.
        ApiClient api(sunucu_->adres());
        auto a = std::make_unique<KasiyerAnaEkran>(api);
        a->durumu_yenile();
        QVERIFY(a->_saglik_yoklamasi->bekliyor_mu());
        a.reset();
        // As many permits as there are blocked tasks. Waiting for the pool before the test ends
        // also matters for the semaphore, which the tasks hold by reference.
        serbest.release(havuz->maxThreadCount());
        QVERIFY(havuz->waitForDone(10000));
        QCoreApplication::processEvents();
        QCOMPARE(sunucu_->istekler(QStringLiteral("GET"), QStringLiteral("/saglik")).size(), 0);
    }

    // ---- Settings window ----

    void ayarlar_gosterilir_ve_saklanir_data()
    {
        // Three columns go into the store, three are the texts that the window shows, and three
        // are what one save writes. Values out of range are drawn to the window's limits on
        // opening: 200 lock minutes show as 120 and -3 as off, a confirmation of 9 shows as 5. A
        // width that is not in the list, such as 100, shows as 80 mm. The invalid QVariants of the
        // last row mean that nothing is planted.
        QTest::addColumn<QVariant>("kilit");
        QTest::addColumn<QVariant>("genislik");
        QTest::addColumn<QVariant>("onay");
        QTest::addColumn<QString>("kilit_metni");
        QTest::addColumn<QString>("genislik_metni");
        QTest::addColumn<QString>("onay_metni");
        QTest::addColumn<int>("saklanan_kilit");
        QTest::addColumn<int>("saklanan_genislik");
        QTest::addColumn<int>("saklanan_onay");
        QTest::newRow("200 100 9") << QVariant(200) << QVariant(100) << QVariant(9) << "120 dakika"
                                   << "80 mm (standart termal)" << "5 dakika" << 120 << 80 << 5;
        QTest::newRow("-3 58 0") << QVariant(-3) << QVariant(58) << QVariant(0) << "Kapalı"
                                 << "58 mm (dar termal)" << "1 dakika" << 0 << 58 << 1;
        QTest::newRow("bos alan") << QVariant() << QVariant() << QVariant() << "5 dakika"
                                  << "80 mm (standart termal)" << "1 dakika" << 5 << 80 << 1;
    }
    void ayarlar_gosterilir_ve_saklanir()
    {
        QFETCH(QVariant, kilit);
        QFETCH(QVariant, genislik);
        QFETCH(QVariant, onay);
        QFETCH(QString, kilit_metni);
        QFETCH(QString, genislik_metni);
        QFETCH(QString, onay_metni);
        QFETCH(int, saklanan_kilit);
        QFETCH(int, saklanan_genislik);
        QFETCH(int, saklanan_onay);
        if (kilit.isValid()) {
            yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::KILIT_DAKIKA), kilit);
            yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_GENISLIGI_MM), genislik);
            yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::ONAY_DAKIKA), onay);
        }
        // A printer that is no longer installed; paper A5; the company block on.
        yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::YAZICI_ADI), QStringLiteral("Sokulmus yazici"));
        yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_KAGIDI), QStringLiteral("a5"));
        yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_BASLIGI), QStringLiteral("true"));
        auto api = girisli_istemci();
        KasiyerAyarPenceresi p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.windowTitle(), QStringLiteral("Kasa ayarları"));
        QCOMPARE(p.kilit_kutusu->text(), kilit_metni);
        QCOMPARE(p.genislik_kutusu->currentText(), genislik_metni);
        QCOMPARE(p.onay_kutusu->text(), onay_metni);
        // The stored printer is not in the list, so the field falls back to asking each time, and
        // the save below then replaces the old name with an empty text.
        QCOMPARE(p.yazici_kutusu->currentText(), QStringLiteral("Her yazdırmada sor"));
        QCOMPARE(p.kagit_kutusu->currentText(), QStringLiteral("A5 (148 × 210 mm)"));
        QVERIFY(p.baslik_kutusu->isChecked());
        // Nothing stored yet: the company's one warehouse is offered first.
        QCOMPARE(p.depo_kutusu->count(), 1);
        QCOMPARE(p.depo_kutusu->currentText(), QStringLiteral("ANA — Ana depo"));
        QCOMPARE(p.dil_kutusu->secili_dil(), QStringLiteral("tr"));

        // Saving without touching a field still writes back what is shown, so values out of range
        // in the store are gone afterwards: 200 becomes 120.
        dokun(p.kaydet_dugmesi);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QVERIFY(!p.dil_degisti);
        KasiyerAyarlari a;
        QCOMPARE(a.kilit_dakika(), saklanan_kilit);
        QCOMPARE(a.fis_genisligi_mm(), saklanan_genislik);
        QCOMPARE(a.onay_dakika(), saklanan_onay);
        QCOMPARE(*yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::YAZICI_ADI)), QString());
        QCOMPARE(a.fis_kagidi(), QStringLiteral("A5"));
        QVERIFY(a.fis_basligi());
        QCOMPARE(a.depo_adi(), QStringLiteral("ANA — Ana depo"));
        // A save also sets the client's active warehouse, and the id in the settings must be the
        // same record's. With value_or() a missing one fails the next comparison and does not
        // crash.
        const QJsonObject depo = api->aktif_depo.al().value_or(QJsonObject());
        QCOMPARE(depo.value("kod").toString(), QStringLiteral("ANA"));
        QCOMPARE(a.depo_id(), std::optional<QString>(depo.value("id").toString()));
    }

    // The second column is tapped key by key, with C to clear the number shown first. A cleared
    // field that is confirmed counts as 0, which the lock shows as off. Numbers past a field's
    // range end at its nearest limit: 999 at 120, 0 at 1. The row with 9 has no C, and whether the
    // pad makes 9 or 19 of it, the field ends at 5.
    void sayi_alani_tus_takimi_acar_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("tuslar");
        QTest::addColumn<bool>("tamam");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("kilit 45") << "kilit" << "C45" << true << "45 dakika";
        QTest::newRow("kilit bos onay kapali") << "kilit" << "C" << true << "Kapalı";
        QTest::newRow("kilit 999 en cok 120") << "kilit" << "C999" << true << "120 dakika";
        QTest::newRow("kilit vazgec") << "kilit" << "C7" << false << "5 dakika";
        QTest::newRow("onay 3") << "onay" << "C3" << true << "3 dakika";
        QTest::newRow("onay 0 en az 1") << "onay" << "C0" << true << "1 dakika";
        QTest::newRow("onay 9 en cok 5") << "onay" << "9" << true << "5 dakika";
    }
    void sayi_alani_tus_takimi_acar()
    {
        QFETCH(QString, alan);
        QFETCH(QString, tuslar);
        QFETCH(bool, tamam);
        QFETCH(QString, gorunen);
        auto api = girisli_istemci();
        KasiyerAyarPenceresi p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QSpinBox* kutu = alan == u"kilit" ? p.kilit_kutusu : p.onay_kutusu;
        QString baslik, ilk_gosterim;
        // Starts as true, so the check at the end fails if the pad never came up.
        bool virgul = true;
        // Set up before the tap, because the tap opens the pad and the answer has to come while it
        // is open. It returns false for a dialog that is not the number pad.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* s = qobject_cast<SayiGirisPenceresi*>(d);
            if (!s)
                return false;
            baslik = s->windowTitle();
            ilk_gosterim = s->gosterim();
            virgul = s->virgul_dugmesi != nullptr;
            tuslara_dokun(s->tus_takimi, tuslar);
            dokun(tamam ? s->tamam_dugmesi : s->vazgec_dugmesi);
            return true;
        });
        dokun(kutu);
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(baslik, alan == u"kilit" ? QStringLiteral("Otomatik kilit") : QStringLiteral("Satış sonrası ekran"));
        QCOMPARE(ilk_gosterim, alan == u"kilit" ? QStringLiteral("5") : QStringLiteral("1"));
        QVERIFY(!virgul);   // whole minutes: no comma key
        QCOMPARE(kutu->text(), gorunen);
        QVERIFY(p.isVisible());
    }

    void acilir_liste_parmak_boyu()
    {
        auto api = girisli_istemci();
        KasiyerAyarPenceresi p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        dokun(p.kagit_kutusu);
        QAbstractItemView* liste = p.kagit_kutusu->view();
        QTRY_VERIFY(liste->isVisible());
        for (int i = 0; i < p.kagit_kutusu->count(); ++i)
            QVERIFY2(liste->visualRect(p.kagit_kutusu->model()->index(i, 0)).height() >= 38,
                     qPrintable(QString::number(liste->visualRect(p.kagit_kutusu->model()->index(i, 0)).height())));
        dokun(liste->viewport(), liste->visualRect(p.kagit_kutusu->model()->index(1, 0)).center());
        QTRY_VERIFY(!liste->isVisible());
        QCOMPARE(p.kagit_kutusu->currentData().toString(), QStringLiteral("A5"));
        // The fields are finger-sized too.
        QVERIFY(p.depo_kutusu->height() >= 40);
        QVERIFY(p.kilit_kutusu->height() >= 40);
    }

    void depo_yoksa_kayit_reddedilir()
    {
        // No working company: the one item carries nothing and saving is refused.
        ApiClient api(sunucu_->adres());
        KasiyerAyarPenceresi p(api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.depo_kutusu->count(), 1);
        QCOMPARE(p.depo_kutusu->currentText(), QStringLiteral("Depo tanımlı değil"));
        // The placeholder item has no data, which sets it apart from a real warehouse; its text is
        // only for the eye.
        QVERIFY(!p.depo_kutusu->currentData().isValid());
        // The answer is queued before the tap, since the message box holds up the test until it is
        // closed.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(p.kaydet_dugmesi);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Depo seçilmedi", "Satış yapılabilmesi için bir depo seçilmeli. Depo tanımlı değilse yöneticinizden "
                                                "ana programdan tanımlamasını isteyin."}));
        QVERIFY(p.isVisible());
        // Rejected is also what result() gives for a dialog nobody has closed, so it needs the
        // visibility check beside it.
        QCOMPARE(p.result(), int(QDialog::Rejected));
        // Saving is all or nothing: the lock minutes, a valid field, must not be stored either
        // when the warehouse is missing.
        QVERIFY(!yerel_ayarlar::var_mi(KASIYER_ALANI, k(anahtar::KILIT_DAKIKA)));
        QVERIFY(!api.aktif_depo.al());
        // A failed warehouse list says the same.
        auto girisli = girisli_istemci();
        // Planted after the login and before the window is built: the list is fetched in the
        // constructor, so a later fault would miss it.
        QVERIFY(!sunucu_->ariza_ekle({{"yol", "/tanimlar/depolar"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}}).isEmpty());
        KasiyerAyarPenceresi q(*girisli);
        QCOMPARE(q.depo_kutusu->count(), 1);
        QCOMPARE(q.depo_kutusu->currentText(), QStringLiteral("Depo tanımlı değil"));
        // Vazgeç stores nothing and reports no language change.
        q.show();
        dokun(q.vazgec_dugmesi);
        QCOMPARE(q.result(), int(QDialog::Rejected));
        QVERIFY(!q.dil_degisti);
        QVERIFY(!KasiyerAyarlari().depo_id());
    }

    void dil_yalnizca_bildirilir_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<bool>("degisti");
        QTest::newRow("ingilizce") << "en" << true;
        QTest::newRow("ayni dil") << "tr" << false;
    }
    void dil_yalnizca_bildirilir()
    {
        QFETCH(QString, secilen);
        QFETCH(bool, degisti);
        // The English dictionary is set up first, so that the language list has an entry for it
        // when the window is built.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("en"), QJsonObject{{"Kaydet", "Save"}}));
        ceviri::dili_kaydet(QStringLiteral("tr"));
        // Differs from the default 5, so the last check can tell a kept value from a reset one.
        KasiyerAyarlari().kilit_dakika_yaz(7);
        auto api = girisli_istemci();
        KasiyerAyarPenceresi p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const int i = p.dil_kutusu->findData(secilen);
        QVERIFY(i >= 0);
        listeden_sec(p.dil_kutusu, i);
        QCOMPARE(p.dil_kutusu->secili_dil(), secilen);
        dokun(p.kaydet_dugmesi);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(p.dil_degisti, degisti);
        QCOMPARE(p.yeni_dil, secilen);
        // The window only reports it: the stored language and the other fields stay.
        QCOMPARE(ceviri::kayitli_dil(), QStringLiteral("tr"));
        QCOMPARE(KasiyerAyarlari().kilit_dakika(), 7);
        ceviri::sozluk_klasorunu_ayarla({});
    }

    void ceviri_raporu()
    {
        // With Turkish in use the file is named with tr.
        ceviri::yukle(QStringLiteral("tr"));
        QCOMPARE(KasiyerAyarPenceresi::ceviri_raporu_yolu(), QDir::homePath() + QStringLiteral("/Tarvelo_ceviri_tr.json"));
        // In English, a text nobody translated shows up in the report, written as it is.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("en"), QJsonObject{{"_surum", "0.1"}, {"Kaydet", "Save"}}));
        QCOMPARE(ceviri::yukle(QStringLiteral("en")), QStringLiteral("en"));
        const QString yol = QDir::homePath() + QStringLiteral("/Tarvelo_ceviri_en.json");
        // A report left by an earlier run would let the checks below pass on old contents.
        QFile::remove(yol);
        QCOMPARE(KasiyerAyarPenceresi::ceviri_raporu_yolu(), yol);
        auto api = girisli_istemci();
        KasiyerAyarPenceresi p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.kaydet_dugmesi->text(), QStringLiteral("Save"));
        // C() looks the text up, and looking up a text without an entry is what puts it on the
        // list of missing ones.
        C("Kasa çevirisinde olmayan bir metin");
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(p.rapor_dugmesi);
        // The dialog is in Turkish although English is in use, because the small dictionary
        // translates only "Kaydet"; a text with no entry stays as written.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Çeviri raporu", "Rapor kaydedildi. Bu dosyayı bize gönderin:\n\n" + yol}));
        QVERIFY(p.isVisible());
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray icerik = f.readAll();
        f.close();
        // The order of the fields is checked on the raw bytes, since QJsonObject keeps its keys
        // sorted and the parsed object below would hide a change of order.
        QVERIFY2(icerik.startsWith("{\n  \"surum\": \"" + SURUM.toUtf8() + "\",\n  \"etkin_dil\": \"en\",\n  \"kayitli_dil\""),
                 icerik.constData());
        const QJsonObject o = QJsonDocument::fromJson(icerik).object();
        QCOMPARE(o.keys(), (QStringList{"etkin_dil", "karsiligi_bulunamayan", "kayitli_dil", "kullanilabilir_diller",
                                        "sozluk_anahtar_sayisi", "sozluk_dosyasi_var_mi", "sozluk_klasoru", "sozluk_surumu",
                                        "surum"}));
        QCOMPARE(o.value("surum").toString(), SURUM);
        QCOMPARE(o.value("sozluk_surumu").toString(), QStringLiteral("0.1"));
        QVERIFY(o.value("sozluk_anahtar_sayisi").toInt() >= 1);
        QVERIFY(o.value("sozluk_dosyasi_var_mi").toBool());
        QCOMPARE(o.value("kullanilabilir_diller").toArray(), (QJsonArray{"en", "tr"}));
        QVERIFY(o.value("karsiligi_bulunamayan").toArray().contains(QStringLiteral("Kasa çevirisinde olmayan bir metin")));
        // Also on the raw bytes: the letters must stand as UTF-8 and not as escapes, with the text
        // on its own line four blanks deep.
        QVERIFY(icerik.contains("\n    \"Kasa çevirisinde olmayan bir metin\""));

        // A folder in its place: the write fails and says why; the window stays.
        QVERIFY(QFile::remove(yol));
        // A folder at the report's path cannot be written as a file, whatever rights the user has.
        QVERIFY(QDir().mkpath(yol + QStringLiteral("/engel")));
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        dokun(p.rapor_dugmesi);
        const QStringList gorulen = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(gorulen.value(0), QStringLiteral("Çeviri raporu"));
        // The lead-in is 18 characters long, so a longer text proves that a reason follows it.
        QVERIFY2(gorulen.value(1).startsWith(QStringLiteral("Dosya yazılamadı: ")) && gorulen.value(1).size() > 18,
                 qPrintable(gorulen.value(1)));
        QVERIFY(p.isVisible());
        QVERIFY(QDir(yol).removeRecursively());
        // The language and the dictionary folder are shared by the whole program; left as they
        // are, they would reach the next tests.
        ceviri::sozluk_klasorunu_ayarla({});
        ceviri::yukle(QStringLiteral("tr"));
    }

    // The minutes are a counted text: each number in its language's form ("1 minutes" and
    // Bulgarian "1 минути" were the plural for every number).
    void dakikalar_sayiya_gore_data()
    {
        // These numbers hit the forms that differ: Polish has one for 1, one for 2 and one for 5
        // and 11, while Arabic has a different form for each of the four. The text lists follow
        // the order of `sayilar`, so a number added there needs a text in every language and a
        // higher loop limit.
        QTest::addColumn<QString>("dil");
        QTest::addColumn<int>("dakika");
        QTest::addColumn<QString>("beklenen");
        const QList<std::pair<const char*, QStringList>> diller{
            {"tr", {"1 dakika", "2 dakika", "5 dakika", "11 dakika"}},
            {"en", {"1 minute", "2 minutes", "5 minutes", "11 minutes"}},
            {"bg", {"1 минута", "2 минути", "5 минути", "11 минути"}},
            {"ar", {"دقيقة واحدة", "دقيقتان", "5 دقائق", "11 دقيقة"}},
            {"pl", {"1 minuta", "2 minuty", "5 minut", "11 minut"}},
        };
        const int sayilar[] = {1, 2, 5, 11};
        for (const auto& [dil, metinler] : diller)
            for (int i = 0; i < 4; ++i)
                QTest::addRow("%s %d", dil, sayilar[i]) << QString::fromLatin1(dil) << sayilar[i] << metinler.at(i);
    }
    void dakikalar_sayiya_gore()
    {
        QFETCH(QString, dil);
        QFETCH(int, dakika);
        QFETCH(QString, beklenen);
        QCOMPARE(ceviri::yukle(dil), dil);
        yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::KILIT_DAKIKA), dakika);
        // The confirmation field ends at 5, so for 11 a 5 is stored and its text is not compared
        // below.
        yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::ONAY_DAKIKA), std::min(dakika, 5));
        auto api = girisli_istemci();
        KasiyerAyarPenceresi p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(yazi_yonu::sade(p.kilit_kutusu->text()), beklenen);
        // The confirmation's field (1 to 5 minutes) the same way, and the pad's number
        // shown in its form too.
        if (dakika <= 5)
            QCOMPARE(yazi_yonu::sade(p.onay_kutusu->text()), beklenen);
        // Going through 0 makes the second call a real change of value, for which the spin box
        // sends valueChanged; setting the value already shown would send none.
        p.kilit_kutusu->setValue(0);
        p.kilit_kutusu->setValue(dakika);
        QCOMPARE(yazi_yonu::sade(p.kilit_kutusu->text()), beklenen);
        QCOMPARE(p.kilit_kutusu->value(), dakika);
        ceviri::yukle(QStringLiteral("tr"));
    }

    void ayar_penceresi_768_ekrana_sigar()
    {
        auto api = girisli_istemci();
        KasiyerAyarPenceresi p(*api);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QTest::qWait(100);   // the window fitter moves it into the screen
        // A minimum width below 560 is accepted only together with a maximum below 560; the next
        // line then asks for the full 560 on this screen.
        QVERIFY(p.minimumWidth() >= 560 || p.maximumWidth() < 560);
        QVERIFY(p.width() >= 560);
        const QRect alan = p.screen()->availableGeometry();
        QVERIFY2(p.frameGeometry().height() <= alan.height(), qPrintable(QString::number(p.frameGeometry().height())));
        // The buttons lie inside the window; the form scrolls in its area when it must.
        for (QPushButton* d : {p.kaydet_dugmesi, p.vazgec_dugmesi, p.rapor_dugmesi}) {
            // The button's corner is translated into the window's coordinates, as it may sit in a
            // nested widget where pos() would mean something else.
            const QRect r(d->mapTo(&p, QPoint()), d->size());
            QVERIFY2(p.rect().contains(r), qPrintable(d->objectName()));
            QVERIFY(d->height() >= 48);
        }
        // Only the form scrolls; the buttons sit outside its area, which is why they cannot be
        // scrolled out of reach.
        QVERIFY(p.kaydirma->isAncestorOf(p.kilit_kutusu));
        QVERIFY(!p.kaydirma->isAncestorOf(p.kaydet_dugmesi));
        QVERIFY(p.kaydet_dugmesi->width() > p.vazgec_dugmesi->width());
        // Squeezed to a small height, the form scrolls and the buttons stay in view.
        p.setMinimumHeight(0);
        p.resize(p.width(), 480);
        QTest::qWait(50);
        // A maximum above 0 means that the form is taller than the visible part of its area.
        QVERIFY(p.kaydirma->verticalScrollBar()->maximum() > 0);
        const QRect r(p.kaydet_dugmesi->mapTo(&p, QPoint()), p.kaydet_dugmesi->size());
        QVERIFY2(p.rect().contains(r), qPrintable(QStringLiteral("%1 %2").arg(r.bottom()).arg(p.height())));
    }
};

KASIYER_TEST_MAIN(KasiyerEkranlariTesti)
#include "tst_kasiyer_ekranlari.moc"
