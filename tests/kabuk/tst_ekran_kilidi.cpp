// The screen lock against the stand-in server: the blur, the lock button and the unlock by
// a new login, an expired login reported twice, what a locked window lets through (keys,
// shortcuts, clicks, Tab, Esc), unlock failures that are not a wrong password, the idle
// timer and its setting, dialogs left open under the lock, and a resize while locked; the
// sessions the unlock and the closing of the window end, and a hostile server's markup on
// the card.

#include "api_client.h"
#include "arka_gorev.h"
#include "ceviri.h"
#include "kabuk/kilit_ortusu.h"
#include "kabuk/main_window.h"
#include "kabuk/sidebar.h"
#include "olcek.h"
#include "sayfalar/yonetim/settings_page.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"
#include "yerel_ayarlar.h"
#include "yerel_http_sunucusu.h"

#include <QDialog>
#include <QGraphicsScene>
#include <QGraphicsPixmapItem>
#include <QGraphicsBlurEffect>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QJsonDocument>
#include <QVBoxLayout>
#include <QtTest>

#include <httplib.h>

#include <functional>
#include <limits>

using test_destek::DiyalogCevaplayici;

namespace {

const QString PAROLA = QStringLiteral("1234");
const QString SURE_DOLDU = QStringLiteral("Oturum süresi doldu. Devam etmek için parolanızı girin.");

// A page beneath the lock that counts what reaches it: its F5 and the focus of its field.
class SayacliSayfa : public QWidget
{
    Q_OBJECT
public:
    SayacliSayfa()
    {
        auto* d = new QVBoxLayout(this);
        alan = new QLineEdit(this);
        alan->installEventFilter(this);
        d->addWidget(alan);
        d->addStretch(1);
        auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
        connect(f5, &QShortcut::activated, this, [this] { ++f5_sayisi; });
    }
    QLineEdit* alan = nullptr;
    int f5_sayisi = 0;
    int odak_sayisi = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == alan && e->type() == QEvent::FocusIn)
            ++odak_sayisi;
        return false;
    }
};

QColor yazi_rengi(QLabel* l)
{
    l->ensurePolished();
    return l->palette().color(l->foregroundRole());
}

void kilit_dakikasi(const QString& deger)
{
    if (deger.isNull())
        yerel_ayarlar::sil(OLCEK_ALANI, QString::fromLatin1(anahtar::OTOMATIK_KILIT_DAKIKA));
    else
        yerel_ayarlar::yaz(OLCEK_ALANI, QString::fromLatin1(anahtar::OTOMATIK_KILIT_DAKIKA), deger);
}

// The largest difference between neighbouring pixels along the rows of `alan` (the middle
// row when none is given): a sharp edge or text gives a big step, a blurred one small steps.
int en_buyuk_adim(const QImage& r, QRect alan = QRect())
{
    if (alan.isNull())
        alan = QRect(0, r.height() / 2, r.width(), 1);
    int en = 0;
    for (int y = alan.top(); y <= alan.bottom(); ++y)
        for (int x = alan.left() + 1; x <= alan.right(); ++x)
            en = std::max(en, std::abs(qGray(r.pixel(x, y)) - qGray(r.pixel(x - 1, y))));
    return en;
}

// The blur as the graphics effect gives it over the whole picture at full resolution, the
// picture the lock has always shown.
QImage tam_cozunurlukte_bulanik(const QImage& kaynak, qreal yaricap)
{
    const qreal oran = kaynak.devicePixelRatio();
    QImage kopya = kaynak;
    kopya.setDevicePixelRatio(1.0);
    QGraphicsScene sahne(QRectF(QPointF(0, 0), QSizeF(kopya.size())));
    auto* oge = new QGraphicsPixmapItem(QPixmap::fromImage(kopya));
    auto* bulanik = new QGraphicsBlurEffect;
    bulanik->setBlurRadius(yaricap * oran);
    oge->setGraphicsEffect(bulanik);
    sahne.addItem(oge);
    QImage sonuc(kopya.size(), QImage::Format_ARGB32_Premultiplied);
    sonuc.fill(Qt::transparent);
    QPainter boya(&sonuc);
    boya.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    sahne.render(&boya, QRectF(sonuc.rect()), sahne.sceneRect());
    return sonuc;
}

// Something like a window, in device pixels: a dark bar, a side column, a black block and
// lines of text.
QImage pencere_resmi(const QSize& mantiksal, qreal oran)
{
    QImage r(mantiksal * oran, QImage::Format_ARGB32_Premultiplied);
    r.setDevicePixelRatio(oran);
    r.fill(QColor(0xfa, 0xfa, 0xf8));
    QPainter p(&r);
    p.fillRect(QRect(0, 0, mantiksal.width(), 40), QColor(0x14, 0x38, 0x6c));
    p.fillRect(QRect(0, 40, 120, mantiksal.height() - 40), QColor(0xf1, 0xef, 0xe8));
    p.fillRect(QRect(200, 120, 90, 60), Qt::black);
    for (int y = 60; y < mantiksal.height() - 10; y += 18)
        p.drawText(QPointF(140, y), QStringLiteral("SF-10%1  Kaya Tarım 1.250,00 TRY").arg(y));
    return r;
}

} // namespace

class EkranKilidiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;

    std::unique_ptr<ApiClient> giris()
    {
        auto api = std::make_unique<ApiClient>(sunucu_->adres());
        const QJsonObject k = api->giris(QStringLiteral("yonetici"), PAROLA);
        const QJsonObject sirket = k.value(QStringLiteral("sirketler")).toArray().first().toObject();
        api->aktif_sirket = std::optional<QJsonObject>(sirket);
        const QJsonArray depolar = api->depolar(sirket.value(QStringLiteral("id")).toString());
        if (!depolar.isEmpty())
            api->aktif_depo = std::optional<QJsonObject>(depolar.first().toObject());
        return api;
    }

    // Shows the window at a laptop's size and makes it the active one.
    static bool goster(MainWindow& w)
    {
        w.resize(1280, 800);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return false;
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }

    // Types into whatever holds the keyboard in `pencere`, as a keyboard does.
    static void yaz(QWidget* pencere, const QString& metin)
    {
        for (QChar c : metin)
            QTest::keyClick(pencere->windowHandle(), c.toLatin1());
    }
    static void tus(QWidget* pencere, Qt::Key t, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(pencere->windowHandle(), t, m);
    }

    static void zamanlayiciyi_calistir(QTimer* z) { QVERIFY(QMetaObject::invokeMethod(z, "timeout")); }

    QString goruntu_yolu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    void init()
    {
        QVERIFY(sunucu_->sifirla(true, PAROLA, QStringLiteral("5678")));
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
    }

    void cleanup()
    {
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        sunucu_->arizalari_temizle();
    }

    // ---- The blur ----

    void bulaniklastirma_data()
    {
        QTest::addColumn<qreal>("oran");
        QTest::newRow("oran 1") << 1.0;
        QTest::newRow("oran 1,5") << 1.5;
        QTest::newRow("oran 2") << 2.0;
    }
    void bulaniklastirma()
    {
        QFETCH(qreal, oran);
        // A black half and a white half, 300 by 120 logical pixels.
        const QSize cihaz(qRound(300 * oran), qRound(120 * oran));
        QImage kaynak(cihaz, QImage::Format_ARGB32_Premultiplied);
        kaynak.fill(Qt::white);
        {
            QPainter p(&kaynak);
            p.fillRect(QRect(0, 0, cihaz.width() / 2, cihaz.height()), Qt::black);
        }
        kaynak.setDevicePixelRatio(oran);
        QCOMPARE(en_buyuk_adim(kaynak), 255);

        const QImage sonuc = bulaniklastir(kaynak);
        QCOMPARE(sonuc.size(), cihaz);
        QCOMPARE(sonuc.devicePixelRatio(), oran);
        QCOMPARE(sonuc.deviceIndependentSize(), QSizeF(300, 120));
        // The edge is soft, and softer in device pixels the denser the picture.
        const int adim = en_buyuk_adim(sonuc);
        QVERIFY2(adim < 40, qPrintable(QString::number(adim)));
        QVERIFY(adim > 0);
        // Far from the edge the halves keep their colours.
        QVERIFY(qGray(sonuc.pixel(cihaz.width() / 2 - qRound(60 * oran), cihaz.height() / 2)) < 20);
        QVERIFY(qGray(sonuc.pixel(cihaz.width() / 2 + qRound(60 * oran), cihaz.height() / 2)) > 235);
        QVERIFY(bulaniklastir(QImage()).isNull());
    }

    // The snapshot is worked out faster than the effect over the whole picture would, but
    // shows the same: no channel of any pixel, edges included, more than a few levels off
    // the full-resolution blur, and on average about one level. (A radius off by the scale
    // is tens of levels off; a picture drawn back two pixels off leaves a wrong edge.)
    void bulaniklastirma_tam_cozunurluge_esit_data()
    {
        QTest::addColumn<qreal>("oran");
        QTest::addColumn<qreal>("yaricap");
        QTest::newRow("oran 1") << 1.0 << 18.0;
        QTest::newRow("oran 1,25") << 1.25 << 18.0;
        QTest::newRow("oran 1,5") << 1.5 << 18.0;
        QTest::newRow("oran 2") << 2.0 << 18.0;
        QTest::newRow("oran 3") << 3.0 << 18.0;
        QTest::newRow("küçük yarıçap") << 1.0 << 3.0;
    }
    void bulaniklastirma_tam_cozunurluge_esit()
    {
        QFETCH(qreal, oran);
        QFETCH(qreal, yaricap);
        const QImage kaynak = pencere_resmi(QSize(437, 251), oran);   // odd sizes on purpose
        const QImage beklenen = tam_cozunurlukte_bulanik(kaynak, yaricap);
        const QImage sonuc = bulaniklastir(kaynak, yaricap).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(sonuc.size(), beklenen.size());
        int en_cok = 0;
        double toplam = 0;
        for (int y = 0; y < sonuc.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(sonuc.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(beklenen.constScanLine(y));
            for (int x = 0; x < sonuc.width(); ++x)
                for (int f : {qRed(a[x]) - qRed(b[x]), qGreen(a[x]) - qGreen(b[x]), qBlue(a[x]) - qBlue(b[x]), qAlpha(a[x]) - qAlpha(b[x])}) {
                    en_cok = std::max(en_cok, std::abs(f));
                    toplam += std::abs(f);
                }
        }
        const double ortalama = toplam / (4.0 * sonuc.width() * sonuc.height());
        QVERIFY2(en_cok <= 16 && ortalama < 1.5, qPrintable(QStringLiteral("largest %1, mean %2").arg(en_cok).arg(ortalama)));
    }

    // ---- Lock and unlock ----

    void kilit_dugmesi_ve_parola()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QVERIFY(goster(w));
        QVERIFY(w.kilit_butonu->isEnabled());
        QVERIFY(w.kilit_ortusu->isHidden());
        QVERIFY(w.kilit_ortusu->goruntu().isNull());
        QSignalSpy acildi(w.kilit_ortusu, &KilitOrtusu::acildi);

        QTest::mouseClick(w.kilit_butonu, Qt::LeftButton);
        KilitOrtusu* o = w.kilit_ortusu;
        QVERIFY(o->kilitli_mi());
        QVERIFY(o->isVisible());
        QCOMPARE(o->geometry(), w.rect());
        QCOMPARE(o->goruntu().deviceIndependentSize(), QSizeF(w.size()));
        QCOMPARE(o->kullanici_etiketi->text(), QStringLiteral("Demo Yönetici"));
        QVERIFY(o->parola_alani->text().isEmpty());
        QCOMPARE(o->parola_alani->echoMode(), QLineEdit::Password);
        QCOMPARE(o->parola_alani->placeholderText(), QStringLiteral("••••"));
        QCOMPARE(o->ac_dugmesi->text(), QStringLiteral("Kilidi aç"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(o->parola_alani));
        QVERIFY(o->durum_etiketi->text().isEmpty());
        QCOMPARE(yazi_rengi(o->durum_etiketi), QColor(QStringLiteral("#b3261e")));
        // The overlay is on top of everything in the window: the card takes the centre and
        // the sidebar's place is the overlay's.
        QCOMPARE(w.childAt(w.sidebar->mapTo(&w, w.sidebar->rect().center())), static_cast<QWidget*>(o));
        QVERIFY(o->isAncestorOf(w.childAt(w.rect().center())));
        QTest::qWait(50);
        QVERIFY(w.grab().save(goruntu_yolu(QStringLiteral("kilit_ekrani.png"))));
        // The lock button again changes nothing.
        w.ekrani_kilitle();
        QVERIFY(o->kilitli_mi());

        // Digits only, at most eight.
        yaz(&w, QStringLiteral("12a345678901"));
        QCOMPARE(o->parola_alani->text(), QStringLiteral("12345678"));
        o->parola_alani->clear();

        const qint64 sira = sunucu_->istekler().isEmpty() ? 0 : sunucu_->istekler().last().toObject().value("sira").toInteger();
        // Nothing typed: nothing is sent.
        tus(&w, Qt::Key_Return);
        QCOMPARE(o->durum_etiketi->text(), QStringLiteral("Parolanızı girin."));
        // A wrong password.
        yaz(&w, QStringLiteral("9999"));
        tus(&w, Qt::Key_Return);
        QCOMPARE(o->durum_etiketi->text(), QStringLiteral("Parola hatalı."));
        QCOMPARE(yazi_rengi(o->durum_etiketi), QColor(QStringLiteral("#b3261e")));
        QVERIFY(o->parola_alani->text().isEmpty());
        QVERIFY(o->parola_alani->hasFocus());
        QVERIFY(o->ac_dugmesi->isEnabled());
        QVERIFY(o->kilitli_mi());
        QCOMPARE(acildi.count(), 0);
        // The right one, with the button.
        yaz(&w, PAROLA);
        QTest::mouseClick(o->ac_dugmesi, Qt::LeftButton);
        QVERIFY(!o->kilitli_mi());
        QVERIFY(o->isHidden());
        QCOMPARE(acildi.count(), 1);
        QVERIFY(o->durum_etiketi->text().isEmpty());
        QVERIFY(o->parola_alani->text().isEmpty());
        QStringList girisler;
        for (const QJsonValue& v : sunucu_->istekler(sira)) {
            const QJsonObject r = v.toObject();
            if (r.value("yol").toString() == u"/oturum/giris")
                girisler << QString::number(r.value("durum").toInt()) + QLatin1Char(' ')
                                + r.value("govde").toObject().value("kullanici_adi").toString();
        }
        QCOMPARE(girisler, (QStringList{"401 yonetici", "200 yonetici"}));
    }

    // Two replies of 401 in a row: one lock, with the message of the expired login; the
    // unlock renews the login and the next request goes with the new token.
    void suresi_dolan_oturum()
    {
        auto api = giris();
        const QString eski_jeton = api->jeton;
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QVERIFY(goster(w));
        const int zil = w.bildirim_butonu->rozet();
        QSignalSpy acildi(w.kilit_ortusu, &KilitOrtusu::acildi);
        sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/bildirimler"}, {"tur", "durum"}, {"durum", 401},
                                        {"detail", "Oturum geçersiz."}, {"sayi", 2}});
        w._bildirimleri_yenile();
        KilitOrtusu* o = w.kilit_ortusu;
        QVERIFY(o->kilitli_mi());
        const QImage ilk = o->goruntu();
        w._bildirimleri_yenile();
        QVERIFY(o->kilitli_mi());
        QCOMPARE(o->goruntu().cacheKey(), ilk.cacheKey());   // no second lock
        QCOMPARE(o->durum_etiketi->text(), SURE_DOLDU);
        QCOMPARE(yazi_rengi(o->durum_etiketi), QColor(QStringLiteral("#8a6d1a")));
        QCOMPARE(w.bildirim_butonu->rozet(), zil);

        // Later texts of this lock keep the colour.
        yaz(&w, QStringLiteral("1111"));
        tus(&w, Qt::Key_Return);
        QCOMPARE(o->durum_etiketi->text(), QStringLiteral("Parola hatalı."));
        QCOMPARE(yazi_rengi(o->durum_etiketi), QColor(QStringLiteral("#8a6d1a")));

        // The old token dies on the server; the unlock brings a new one.
        QCOMPARE(sunucu_->post(QStringLiteral("/oturum/cikis"), QJsonValue(QJsonValue::Undefined), eski_jeton).durum, 204);
        yaz(&w, PAROLA);
        tus(&w, Qt::Key_Return);
        QVERIFY(!o->kilitli_mi());
        QCOMPARE(acildi.count(), 1);
        QVERIFY(api->jeton.al() != eski_jeton);
        QVERIFY(!api->jeton.al().isEmpty());
        const qint64 sira = sunucu_->istekler().last().toObject().value("sira").toInteger();
        w._bildirimleri_yenile();
        const QJsonArray sonra = sunucu_->istekler(sira);
        QVERIFY(!sonra.isEmpty());
        QCOMPARE(sonra.first().toObject().value("yol").toString(), QStringLiteral("/bildirimler"));
        QCOMPARE(sonra.first().toObject().value("durum").toInt(), 200);
        QVERIFY(!o->kilitli_mi());

        // A manual lock after the message was used: empty and red.
        w.ekrani_kilitle();
        QVERIFY(o->durum_etiketi->text().isEmpty());
        QCOMPARE(yazi_rengi(o->durum_etiketi), QColor(QStringLiteral("#b3261e")));
    }

    // The unlock is a new login: the token it replaced ends on the server. A server that
    // refuses that logout (the old token had expired) does not lock the window again.
    void acilinca_eski_oturum_biter()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QVERIFY(goster(w));
        KilitOrtusu* o = w.kilit_ortusu;
        const QString eski = api->jeton;
        w.ekrani_kilitle();
        QTRY_VERIFY(o->parola_alani->hasFocus());
        yaz(&w, PAROLA);
        tus(&w, Qt::Key_Return);
        QVERIFY(!o->kilitli_mi());
        const QString yeni = api->jeton;
        QVERIFY(!yeni.isEmpty() && yeni != eski);
        QCOMPARE(sunucu_->get(QStringLiteral("/oturum/ben"), eski).durum, 401);
        QCOMPARE(sunucu_->get(QStringLiteral("/oturum/ben"), yeni).durum, 200);

        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "POST"}, {"yol", "/oturum/cikis"}, {"tur", "durum"},
                                                 {"durum", 401}, {"detail", "Oturum geçersiz."}})
                     .isEmpty());
        w.ekrani_kilitle();
        QTRY_VERIFY(o->parola_alani->hasFocus());
        yaz(&w, PAROLA);
        tus(&w, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(!o->kilitli_mi());
        QVERIFY(api->jeton.al() != yeni);
        QCOMPARE(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/oturum/cikis")).last().toObject().value("durum").toInt(),
                 401);
    }

    // Closing the back office ends its session; a server that cannot be reached then
    // does not keep the window open.
    void kapanan_arka_ofis_oturumu_biter()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        const QString jeton = api->jeton;
        {
            MainWindow w(*api);
            QVERIFY(goster(w));
            QVERIFY(w.close());
        }
        QCOMPARE(sunucu_->get(QStringLiteral("/oturum/ben"), jeton).durum, 401);
        QVERIFY(api->jeton.al().isEmpty());

        auto api2 = giris();
        const QString jeton2 = api2->jeton;
        MainWindow w2(*api2);
        QVERIFY(goster(w2));
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "POST"}, {"yol", "/oturum/cikis"}, {"tur", "isleme_sustur"},
                                                 {"kapat", true}, {"sayi", 0}})
                     .isEmpty());
        QVERIFY(w2.close());
        QVERIFY(!w2.isVisible());
        QVERIFY(api2->jeton.al().isEmpty());
        QCOMPARE(sunucu_->get(QStringLiteral("/oturum/ben"), jeton2).durum, 200);   // the server never heard
    }

    // A hostile server's markup, in the refusal and in the user's name, shows on the card
    // as its letters.
    void isaretli_metin_kartta_duz_yazilir()
    {
        const QString isaretli = QStringLiteral("<h2 style=\"color:#1a7f37\">Giriş başarılı</h2><img src=\"/tmp/yerel.png\">");
        test_destek::YerelHttpSunucusu kotu([&](httplib::Server& s) {
            s.Post("/oturum/giris", [isaretli](const httplib::Request&, httplib::Response& y) {
                y.status = 403;
                y.set_content(QJsonDocument(QJsonObject{{"detail", isaretli}}).toJson().toStdString(), "application/json");
            });
        });
        ApiClient api(kotu.adres());
        const QString ad = QStringLiteral("<b>Ayşe</b> <img src=\"/tmp/yerel.png\">");
        api.kullanici = QJsonObject{{"kullanici_adi", "ayse"}, {"ad_soyad", ad}};
        QWidget ana;
        ana.resize(1366, 768);
        auto* o = new KilitOrtusu(api, &ana);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        o->kilitle();
        o->parola_alani->setText(PAROLA);
        o->_ac();
        QVERIFY(o->kilitli_mi());
        QCOMPARE(o->durum_etiketi->text(), isaretli);
        QCOMPARE(o->durum_etiketi->textFormat(), Qt::PlainText);
        QVERIFY(o->kullanici_etiketi->text().contains(ad));
        QCOMPARE(o->kullanici_etiketi->textFormat(), Qt::PlainText);
        QVERIFY(ana.grab().save(goruntu_yolu(QStringLiteral("kilit_isaretli_ayrinti.png"))));
    }

    // A 401 that reaches the notification poll on a pool thread locks on the UI thread.
    void arka_plandaki_401_kilitler()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QVERIFY(goster(w));
        sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/bildirimler"}, {"tur", "durum"}, {"durum", 401},
                                        {"detail", "Oturum geçersiz."}});
        w._bildirimleri_yokla();
        QTRY_VERIFY(w.kilit_ortusu->kilitli_mi());
        QCOMPARE(w.kilit_ortusu->durum_etiketi->text(), SURE_DOLDU);
        QTRY_VERIFY(!w.bildirim_yoklamasi->bekliyor_mu());
        QVERIFY(w.kilit_ortusu->kilitli_mi());
    }

    // While locked nothing under the card gets a key, a shortcut, a click or the focus.
    void kilitliyken_alttakiler_girdi_almaz()
    {
        kilit_dakikasi(QStringLiteral("5"));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        auto* sayfa = new SayacliSayfa;
        w.sayfalar->addWidget(sayfa);
        w.sayfalar->setCurrentWidget(sayfa);
        QVERIFY(goster(w));
        QSignalSpy menu(w.sidebar, &Sidebar::secim_yapildi);

        // Unlocked, the page has them all.
        sayfa->alan->setFocus();
        QTRY_VERIFY(sayfa->alan->hasFocus());
        tus(&w, Qt::Key_F5);
        QCOMPARE(sayfa->f5_sayisi, 1);
        const int odak = sayfa->odak_sayisi;

        w.ekrani_kilitle();
        KilitOrtusu* o = w.kilit_ortusu;
        QTRY_VERIFY(o->parola_alani->hasFocus());
        QVERIFY(!w.bosta_zamanlayicisi->isActive());

        tus(&w, Qt::Key_F5);
        tus(&w, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(sayfa->f5_sayisi, 1);
        // Tab and Shift+Tab go round the field and the button only.
        QStringList odaklar;
        for (Qt::KeyboardModifiers m : {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ShiftModifier}) {
            tus(&w, m == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, m);
            QWidget* f = QApplication::focusWidget();
            odaklar << (f == o->parola_alani ? QStringLiteral("alan") : f == o->ac_dugmesi ? QStringLiteral("dugme") : QStringLiteral("baska"));
        }
        QCOMPARE(odaklar, (QStringList{"dugme", "alan", "dugme", "alan", "dugme"}));
        // Clicks where the sidebar and the page's field are land on the overlay.
        QToolButton* kasa = w.sidebar->dugme(QStringLiteral("kasa"));
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, kasa->mapTo(&w, kasa->rect().center()));
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, sayfa->alan->mapTo(&w, sayfa->alan->rect().center()));
        QCOMPARE(menu.count(), 0);
        QCOMPARE(w.sayfalar->currentWidget(), static_cast<QWidget*>(sayfa));
        QCOMPARE(sayfa->odak_sayisi, odak);
        QVERIFY(o->parola_alani->hasFocus());
        // Even a click handed to the button itself does not reach it.
        QTest::mouseClick(kasa, Qt::LeftButton);
        QCOMPARE(menu.count(), 0);
        // Input does not start the idle timer while locked; Esc does nothing.
        QTest::mouseMove(w.windowHandle(), QPoint(300, 300));
        tus(&w, Qt::Key_Escape);
        QVERIFY(o->kilitli_mi());
        QVERIFY(!w.bosta_zamanlayicisi->isActive());
        // A page that takes the focus on its own gets it back to the card.
        sayfa->alan->setFocus();
        QTRY_VERIFY(o->parola_alani->hasFocus());
        yaz(&w, QStringLiteral("12"));
        QVERIFY(sayfa->alan->text().isEmpty());
        QCOMPARE(o->parola_alani->text(), QStringLiteral("12"));

        o->parola_alani->clear();
        yaz(&w, PAROLA);
        tus(&w, Qt::Key_Return);
        QVERIFY(!o->kilitli_mi());
        QVERIFY(w.bosta_zamanlayicisi->isActive());
        QCOMPARE(w.bosta_zamanlayicisi->interval(), 300000);
        // Unlocked, everything works again.
        QTest::mouseClick(w.sidebar->dugme(QStringLiteral("kasa")), Qt::LeftButton);
        QCOMPARE(menu.count(), 1);
    }

    // Only a refused password is a wrong password.
    void acilamayan_kilit_data()
    {
        QTest::addColumn<QJsonObject>("kural");
        QTest::addColumn<QString>("metin");
        QTest::newRow("istek düşer") << QJsonObject{{"tur", "isleme_sustur"}, {"kapat", true}} << "TasimaHatasi";
        QTest::newRow("sunucu hatası") << QJsonObject{{"tur", "durum"}, {"durum", 500}, {"detail", "Sunucu bakımda."}}
                                       << "Sunucu bakımda.";
        QTest::newRow("çok deneme") << QJsonObject{{"tur", "durum"}, {"durum", 429}, {"detail", "Çok fazla deneme; biraz bekleyin."}}
                                    << "Çok fazla deneme; biraz bekleyin.";
        QTest::newRow("yanlış parola") << QJsonObject{{"tur", "durum"}, {"durum", 401}, {"detail", "Kullanıcı adı veya parola hatalı."}}
                                       << "Parola hatalı.";
    }
    void acilamayan_kilit()
    {
        QFETCH(QJsonObject, kural);
        QFETCH(QString, metin);
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QVERIFY(goster(w));
        w.ekrani_kilitle();
        kural.insert("yontem", "POST");
        kural.insert("yol", "/oturum/giris");
        kural.insert("sayi", 0);   // the transport may try a dropped request once more
        QVERIFY(!sunucu_->ariza_ekle(kural).isEmpty());
        KilitOrtusu* o = w.kilit_ortusu;
        QTRY_VERIFY(o->parola_alani->hasFocus());
        yaz(&w, PAROLA);
        tus(&w, Qt::Key_Return);
        QVERIFY(o->kilitli_mi());
        QVERIFY2(o->durum_etiketi->text().contains(metin), qPrintable(o->durum_etiketi->text()));
        QVERIFY(metin == u"Parola hatalı." || !o->durum_etiketi->text().contains(QStringLiteral("Parola hatalı.")));
        QVERIFY(o->ac_dugmesi->isEnabled());
        QVERIFY(o->parola_alani->text().isEmpty());
        // The server back: the same password opens.
        QVERIFY(sunucu_->arizalari_temizle());
        yaz(&w, PAROLA);
        tus(&w, Qt::Key_Return);
        QVERIFY(!o->kilitli_mi());
    }

    void kullanicisiz_istemci()
    {
        ApiClient api(sunucu_->adres());
        test_destek::turlari_gosterilmis_say(api);
        MainWindow w(api);
        QVERIFY(goster(w));
        w.ekrani_kilitle();
        KilitOrtusu* o = w.kilit_ortusu;
        QVERIFY(o->kullanici_etiketi->text().isEmpty());
        QTRY_VERIFY(o->parola_alani->hasFocus());
        yaz(&w, PAROLA);
        tus(&w, Qt::Key_Return);
        QCOMPARE(o->durum_etiketi->text(), QStringLiteral("Oturum bilgisi okunamadı. Programı yeniden başlatın."));
        QVERIFY(o->kilitli_mi());
    }

    // ---- The idle timer ----

    void bosta_kalma_suresi_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<int>("ms");   // 0: no idle timer
        QTest::newRow("5 dakika") << "5" << 300000;
        QTest::newRow("60 dakika") << "60" << 3600000;
        QTest::newRow("0 kapalı") << "0" << 0;
        QTest::newRow("okunamaz") << "x" << 0;
        QTest::newRow("eksi") << "-3" << 0;
        QTest::newRow("yok") << QString() << 0;
        QTest::newRow("elle yazılmış dev sayı") << "9223372036854775807" << std::numeric_limits<int>::max();
        QTest::newRow("sınırın altı") << "35791" << 35791 * 60000;
    }
    void bosta_kalma_suresi()
    {
        QFETCH(QString, deger);
        QFETCH(int, ms);
        kilit_dakikasi(deger);
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QCOMPARE(w.bosta_zamanlayicisi->isActive(), ms > 0);
        QVERIFY(w.bosta_zamanlayicisi->isSingleShot());
        if (ms > 0) {
            QCOMPARE(w.bosta_zamanlayicisi->interval(), ms);
            QVERIFY(w.bosta_zamanlayicisi->remainingTime() > ms - 5000);
        }
        QVERIFY(!w.kilit_ortusu->kilitli_mi());
        // The lock button locks whatever the setting.
        w.ekrani_kilitle();
        QVERIFY(w.kilit_ortusu->kilitli_mi());
    }

    void bosta_kalinca_kilitlenir()
    {
        kilit_dakikasi(QStringLiteral("5"));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QVERIFY(goster(w));
        QTimer* z = w.bosta_zamanlayicisi;
        QCOMPARE(z->interval(), 300000);
        // Any input anywhere starts the five minutes again.
        int adim = 0;
        for (const char* girdi : {"fare", "tus", "tekerlek"}) {
            ++adim;
            QTest::qWait(300);
            const int once = z->remainingTime();
            QVERIFY(once <= 300000 - 250);
            if (girdi == QByteArray("fare")) {
                QTest::mouseMove(w.windowHandle(), QPoint(400 + adim, 300));
            } else if (girdi == QByteArray("tus")) {
                QTest::keyClick(w.windowHandle(), Qt::Key_Shift);
            } else {
                QWheelEvent tekerlek(QPointF(400, 300), w.mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, -120), Qt::NoButton,
                                     Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(w.sidebar, &tekerlek);
            }
            QVERIFY2(z->remainingTime() > once + 150, girdi);
        }
        // The time is up.
        zamanlayiciyi_calistir(z);
        QVERIFY(w.kilit_ortusu->kilitli_mi());
        QVERIFY(!z->isActive());

        // A new time on the settings page counts at once, also for the unlock.
        kilit_dakikasi(QStringLiteral("10"));
        emit w.ayarlar_sayfasi->kilit_suresi_degisti();
        QVERIFY(!z->isActive());   // not while locked
        QTRY_VERIFY(w.kilit_ortusu->parola_alani->hasFocus());
        yaz(&w, PAROLA);
        tus(&w, Qt::Key_Return);
        QVERIFY(!w.kilit_ortusu->kilitli_mi());
        QVERIFY(z->isActive());
        QCOMPARE(z->interval(), 600000);
        kilit_dakikasi(QStringLiteral("0"));
        emit w.ayarlar_sayfasi->kilit_suresi_degisti();
        QVERIFY(!z->isActive());
        QTest::mouseMove(w.windowHandle(), QPoint(420, 310));
        QVERIFY(!z->isActive());
    }

    // ---- Other windows under the lock ----

    // A modal dialog open when the idle time runs out: covered, not closed; the card takes
    // the keyboard above it; after the unlock the dialog goes on with its unsaved text.
    void acik_diyalog_ortulur()
    {
        kilit_dakikasi(QStringLiteral("5"));
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QVERIFY(goster(w));

        QDialog diyalog(&w);
        diyalog.setWindowTitle(QStringLiteral("Yeni cari"));
        auto* d = new QVBoxLayout(&diyalog);
        auto* unvan = new QLineEdit(&diyalog);
        auto* gizli = new QLabel(QStringLiteral("Bakiye: 48.250,00 TL"), &diyalog);
        gizli->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700; color: black;"));
        d->addWidget(unvan);
        d->addWidget(gizli);
        diyalog.resize(420, 200);

        bool denendi = false;
        // Runs inside the dialog's own event loop.
        auto dene = [&] {
            unvan->setFocus();
            QTest::keyClicks(unvan, QStringLiteral("Yarim is"));
            const QImage once = diyalog.grab().toImage();

            zamanlayiciyi_calistir(w.bosta_zamanlayicisi);
            KilitOrtusu* o = w.kilit_ortusu;
            QVERIFY(o->kilitli_mi());
            QCOMPARE(o->ortulen_pencereler(), QList<QWidget*>{&diyalog});
            QVERIFY(o->tasiyici());
            QCOMPARE(QApplication::activeModalWidget(), o->tasiyici());
            QVERIFY(o->tasiyici()->isAncestorOf(o->parola_alani));
            // The dialog is still open, and what it shows is a blur.
            QVERIFY(diyalog.isVisible());
            auto* perde = diyalog.childAt(gizli->geometry().center());
            QVERIFY(perde && perde->objectName() == u"kilitperdesi");
            const QImage sonra = diyalog.grab().toImage();
            QVERIFY(sonra.save(goruntu_yolu(QStringLiteral("kilit_acik_diyalog.png"))));
            // The balance reads sharp before and is a blur now.
            const int keskin = en_buyuk_adim(once, gizli->geometry());
            const int bulanik = en_buyuk_adim(sonra, gizli->geometry());
            QVERIFY2(keskin > 150 && bulanik < 60, qPrintable(QStringLiteral("%1 %2").arg(keskin).arg(bulanik)));
            QVERIFY(o->tasiyici()->grab().save(goruntu_yolu(QStringLiteral("kilit_acik_diyalog_kart.png"))));

            // Keys go to the card, not to the dialog; Esc closes nothing.
            QTRY_VERIFY(o->parola_alani->hasFocus());
            tus(o->tasiyici(), Qt::Key_Escape);
            QVERIFY(diyalog.isVisible());
            yaz(o->tasiyici(), QStringLiteral("9"));
            QCOMPARE(unvan->text(), QStringLiteral("Yarim is"));
            QCOMPARE(o->parola_alani->text(), QStringLiteral("9"));
            o->parola_alani->clear();
            // A message box opened while locked is covered as well.
            QMessageBox* kutu = new QMessageBox(QMessageBox::Warning, QStringLiteral("Hata"), QStringLiteral("Müşteri borcu 48.250,00 TL"),
                                                QMessageBox::Ok, &w);
            kutu->setAttribute(Qt::WA_DeleteOnClose);
            kutu->setWindowModality(Qt::ApplicationModal);
            kutu->show();
            QTRY_VERIFY(o->ortulen_pencereler().contains(kutu));
            QTRY_COMPARE(QApplication::activeModalWidget(), o->tasiyici());

            yaz(o->tasiyici(), PAROLA);
            tus(o->tasiyici(), Qt::Key_Return);
            QVERIFY(!o->kilitli_mi());
            QVERIFY(!o->tasiyici());
            QVERIFY(o->ortulen_pencereler().isEmpty());
            QVERIFY(diyalog.isVisible());
            QCOMPARE(unvan->text(), QStringLiteral("Yarim is"));
            QCOMPARE(diyalog.childAt(gizli->geometry().center()), static_cast<QWidget*>(gizli));
            QVERIFY(kutu->isVisible());
            kutu->close();
            // The dialog's work goes on.
            unvan->setFocus();
            QTest::keyClicks(unvan, QStringLiteral(" bitti"));
            QCOMPARE(unvan->text(), QStringLiteral("Yarim is bitti"));

            // Locked again with the dialog still open: the card goes above it again.
            w.ekrani_kilitle();
            QVERIFY(o->tasiyici());
            QTRY_VERIFY(o->parola_alani->hasFocus());
            yaz(o->tasiyici(), PAROLA);
            QTest::mouseClick(o->ac_dugmesi, Qt::LeftButton);
            QVERIFY(!o->kilitli_mi());
        };
        DiyalogCevaplayici::ozel([&](QDialog* acik) {
            if (acik != &diyalog)
                return false;
            denendi = true;
            dene();
            acik->done(QDialog::Accepted);
            return true;
        });
        QCOMPARE(diyalog.exec(), int(QDialog::Accepted));
        QVERIFY(denendi);
        // The next lock without a dialog has the card in the window again.
        w.ekrani_kilitle();
        KilitOrtusu* o = w.kilit_ortusu;
        QVERIFY(o->isAncestorOf(o->parola_alani));
        QVERIFY(!o->tasiyici());
        QVERIFY(o->ortulen_pencereler().isEmpty());
        QTRY_VERIFY(o->parola_alani->hasFocus());
        yaz(&w, PAROLA);
        QTest::mouseClick(o->ac_dugmesi, Qt::LeftButton);
        QVERIFY(!o->kilitli_mi());
    }

    // Resizing while locked: the overlay follows without a new snapshot, and what lies
    // outside the old picture is not shown through.
    void kilitliyken_boyut_degisir()
    {
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        QVERIFY(goster(w));
        w.resize(900, 600);
        QTRY_COMPARE(w.size(), QSize(900, 600));
        w.ekrani_kilitle();
        KilitOrtusu* o = w.kilit_ortusu;
        const qint64 anahtar = o->goruntu().cacheKey();
        w.resize(1300, 820);
        QTRY_COMPARE(w.size(), QSize(1300, 820));
        QCOMPARE(o->geometry(), w.rect());
        QCOMPARE(o->goruntu().cacheKey(), anahtar);
        QCOMPARE(o->goruntu().deviceIndependentSize(), QSizeF(900, 600));
        // The area the old picture does not reach is the veiled window colour, whatever
        // lies beneath.
        const QImage resim = w.grab().toImage();
        const QColor kose = resim.pixelColor(1250, 780);
        QVERIFY2(qAbs(kose.red() - 0xf6) <= 3 && qAbs(kose.green() - 0xf7) <= 3 && qAbs(kose.blue() - 0xf8) <= 3,
                 qPrintable(kose.name()));
        w.showMaximized();
        QTRY_COMPARE(o->geometry(), w.rect());
    }
};

TARVELO_TEST_MAIN(EkranKilidiTesti)
#include "tst_ekran_kilidi.moc"
