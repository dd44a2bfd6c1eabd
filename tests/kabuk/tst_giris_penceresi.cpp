// The login dialog against the stand-in server: the health and version gate, the user list
// with the remembered user, the password field, one attempt per press, the workplace stage
// with the company and warehouse choice and the remembered warehouse, the failures (wrong
// password, unreachable server, warehouse list that could not be fetched, a user without a
// company), the support entry, the emblem, and pictures of both stages in both directions;
// an unencrypted address taken only after a warning, and hostile servers (an endless body,
// a trickle) that leave the dialog usable.

#include "../baslangic/program_sureci.h"
#include "api_client.h"
#include "api_hatalari.h"
#include "ceviri.h"
#include "kabuk/giris_penceresi.h"
#include "metin_butunlugu.h"
#include "olcek.h"
#include "sunucu_sureci.h"
#include "surum.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_http_sunucusu.h"
#include "varlik.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTcpServer>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <mutex>

using test_destek::DiyalogCevaplayici;

namespace {

const QString SON_KULLANICI = QString::fromLatin1(anahtar::SON_KULLANICI);
const QString SON_DEPO = QString::fromLatin1(anahtar::SON_DEPO);
// The status label's colour is compared as plain text, so these must match the dialog's spelling
// exactly, letter case included: "#1E7D3A" would fail against "#1e7d3a".
const QString YESIL_DURUM = QStringLiteral("#1e7d3a");
const QString KIRMIZI_DURUM = QStringLiteral("#b3261e");

// The widgets of one dialog, by their object names.
struct Giris {
    // The object names tie these tests to the dialog. findChild gives null for a name or type it
    // doesn't find, so renaming a widget in the dialog means changing the string here too.
    explicit Giris(GirisPenceresi& p)
        : pencere(p),
          kullanici(p.findChild<QComboBox*>(QStringLiteral("kullanici"))),
          sifre(p.findChild<QLineEdit*>(QStringLiteral("sifre"))),
          hatirla(p.findChild<QCheckBox*>(QStringLiteral("beni_hatirla"))),
          sirket(p.findChild<QComboBox*>(QStringLiteral("sirket"))),
          depo(p.findChild<QComboBox*>(QStringLiteral("depo"))),
          sunucu_adresi(p.findChild<QLineEdit*>(QStringLiteral("sunucu_adresi"))),
          durum(p.findChild<QLabel*>(QStringLiteral("durum"))),
          dugme(p.findChild<QPushButton*>(QStringLiteral("giris_dugmesi")))
    {
    }
    // The colour is read from the label's dynamic property "renk", not from its style sheet or
    // palette. A label without the property gives an empty string, which matches none of the
    // expected colours.
    QString renk() const { return durum->property("renk").toString(); }
    void goster()
    {
        // The focus checks and key presses in the tests need an active window, not merely a
        // visible one. A failed QVERIFY in this helper returns from the helper alone; the calling
        // test is marked failed but runs on.
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
    }
    // Picks the user entry carrying this user name.
    void kullanici_sec(const QString& ad) { kullanici->setCurrentIndex(kullanici->findData(ad)); }
    // The support entry's shortcut, Ctrl+Shift+G, on the dialog.
    void destek_kisayolu() { QTest::keyClick(&pencere, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier); }
    // Picks the user and types the password, without confirming.
    void bilgileri_yaz(const QString& ad, const QString& parola)
    {
        // A name the list does not hold makes findData return -1, which clears the selection
        // instead of reporting anything. Use names the server offers; the support entry is typed
        // by the tests themselves.
        kullanici_sec(ad);
        sifre->setText(parola);
    }

    // A reference to a dialog owned elsewhere, and the pointers below belong to that dialog as
    // well, so a Giris must not be used after its dialog is gone.
    GirisPenceresi& pencere;
    QComboBox* kullanici;
    QLineEdit* sifre;
    QCheckBox* hatirla;
    QComboBox* sirket;
    QComboBox* depo;
    QLineEdit* sunucu_adresi;
    QLabel* durum;
    QPushButton* dugme;
};

// A login dialog on a client of the stand-in server, shown and active. A test names its
// parts with `auto& [api, p, g] = acik;`.
struct AcikGiris {
    // Building the dialog already makes its first server calls, so stored settings, server
    // settings and time limits that should affect the opening must be in place before an AcikGiris
    // is made.
    explicit AcikGiris(const QString& adres) : api(adres), p(api), g(p) { g.goster(); }
    // The order of the members matters. The dialog is built on the client and the widget set on
    // the dialog, and destruction runs the other way, so the client outlives the dialog. It is
    // also the order in which `auto& [api, p, g]` hands them out.
    ApiClient api;
    GirisPenceresi p;
    Giris g;
};

// A loopback port nobody listens on.
int bos_port()
{
    // Without a port number, listen() takes one the system has free. The number is read while the
    // socket is still open; the socket closes as the function returns, which leaves the port
    // without a listener.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

// One server process serves the whole class, and each test brings its own client and dialog. Qt
// Test calls init() and cleanup() around each data row, so each row starts from a reset database,
// a fresh seed, factory settings and an empty request log. The tests drive the widgets with keys
// and clicks, then check three sides: what the dialog shows, what the client holds, and what the
// server's log received. The dialog's calls finish before the click or key press returns, so
// results are compared directly, without polling.
class GirisPenceresiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // Maps the short refs of the seed, such as "s2" or "d2a", to the ids the server gave them.
    // init() fills it anew for each row, so ids from an earlier row must not be kept.
    QJsonObject ref_;
    QString sunucu_surumu_;

    // Logs the demo administrator in and waits in the workplace stage.
    void ikinci_asamaya(Giris& g)
    {
        // Needs the first stage with the login button enabled and the seeded password. The login
        // is done when mouseClick returns, so the stage can be checked at once. As with any
        // QVERIFY in a helper, a failure here does not stop the calling test.
        g.bilgileri_yaz(QStringLiteral("yonetici"), QStringLiteral("1234"));
        QTest::mouseClick(g.dugme, Qt::LeftButton);
        QVERIFY2(g.pencere.isyeri_asamasinda(), qPrintable(g.durum->text()));
    }

    int sirket_sirasi(QComboBox* kutu, const QString& ref)
    {
        // Each entry carries the whole company object as its data, so the search compares ids, not
        // titles. "s2" is first turned into its id through ref_, then matched against each entry's
        // "id".
        for (int i = 0; i < kutu->count(); ++i)
            if (kutu->itemData(i).toJsonObject().value("id").toString() == ref_.value(ref).toString())
                return i;
        // -1 is also "no selection" for a combo box: passing it on to setCurrentIndex clears the
        // box.
        return -1;
    }

private slots:
    void initTestCase()
    {
        // The theme belongs to the application, so it is applied once, before the first dialog is
        // built.
        tema::uygula(*qApp);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // The expected status line is built from the version the server itself reports, so a new
        // server version needs no change in these tests.
        sunucu_surumu_ = sunucu_->get(QStringLiteral("/saglik")).nesne().value("surum").toString();
        QVERIFY(!sunucu_surumu_.isEmpty());
    }

    void init()
    {
        // Local settings outlive a dialog. Without this, a user remembered in one test would be
        // preselected, with the box ticked, in the next.
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        QVERIFY(sunucu_->sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        // surum_kapisi raises this limit as far as 99.0.0 on the same server process. A limit left
        // there would keep the login button disabled in the tests after it.
        QVERIFY(!sunucu_->ayar({{"asgari_istemci_surumu", "0.0.0"}}).isEmpty());
        // Two more companies of the demo business (one with two warehouses, one with none),
        // a developer account, and a user of a business that has no company.
        ref_ = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s2"}, {"unvan", "Kuzey Sebze Ltd."}, {"ana_para_birimi", "TRY"}},
                                     QJsonObject{{"ref", "s3"}, {"unvan", "Depisiz Ticaret"}, {"ana_para_birimi", "TRY"}}}},
            {"depolar", QJsonArray{QJsonObject{{"ref", "d2a"}, {"company_id", QJsonObject{{"ref", "s2"}}}, {"kod", "K1"}, {"ad", "Kuzey hal"}},
                                   QJsonObject{{"ref", "d2b"}, {"company_id", QJsonObject{{"ref", "s2"}}}, {"kod", "K2"}, {"ad", "Kuzey soğuk hava"}}}},
            {"kullanicilar", QJsonArray{QJsonObject{{"kullanici_adi", "destekci"}, {"ad_soyad", "Destek Hesabı"}, {"sifre", "4321"},
                                                    {"gelistirici", true}}}},
        });
        // "d2b" stands in the seed as a warehouse of "s2", so finding its id shows that the ref
        // between the two was resolved. When it is missing, the server's last error is printed.
        QVERIFY2(ref_.contains("d2b"), qPrintable(sunucu_->son_hata()));
        // A second seed with two more businesses: t2 has a user but no company, and t3 has a
        // single company without a warehouse. They feed the tests of the refused login and of the
        // closed company box. Neither belongs to the demo administrator's business, so his company
        // list stays at three.
        const QJsonObject ikinci = sunucu_->tohum(QJsonObject{
            {"kiracilar", QJsonArray{QJsonObject{{"ref", "t2"}, {"ad", "Boş İşletme"}}, QJsonObject{{"ref", "t3"}, {"ad", "Tek İşletme"}}}},
            {"sirketler", QJsonArray{QJsonObject{{"tenant_id", QJsonObject{{"ref", "t3"}}}, {"unvan", "Tek Şirket"}, {"ana_para_birimi", "EUR"}}}},
            {"kullanicilar", QJsonArray{QJsonObject{{"tenant_id", QJsonObject{{"ref", "t2"}}}, {"kullanici_adi", "sirketsiz"},
                                                    {"ad_soyad", "Şirketsiz Kullanıcı"}, {"sifre", "1111"}},
                                        QJsonObject{{"tenant_id", QJsonObject{{"ref", "t3"}}}, {"kullanici_adi", "tekli"},
                                                    {"ad_soyad", "Tek Şirketli"}, {"sifre", "2222"}}}},
        });
        QVERIFY2(ikinci.contains("t2"), qPrintable(sunucu_->son_hata()));
        // This has to come last: resetting and seeding go to the same server, and the tests count
        // requests from zero.
        QVERIFY(sunucu_->istekleri_temizle());
    }

    void cleanup()
    {
        // An answer queued for a message box that did not appear is a failure. Otherwise it would
        // wait and answer some box in a later test.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        sunucu_->arizalari_temizle();
        // These limits are shared by the clients, not held by one of them. A test that fails half
        // way does not reach its own reset, so they are put back here too.
        ApiClient::test_ayarlari(std::nullopt);
    }

    // ---- Opening ----

    void acilis_sunucu_bagli()
    {
        ApiClient api(sunucu_->adres());
        GirisPenceresi p(api);
        // The dialog is not shown yet: the health check and the user list are already done in its
        // constructor, so the widgets can be read straight away.
        Giris g(p);
        QCOMPARE(p.windowTitle(), QStringLiteral("Tarvelo — Giriş yap"));
        QCOMPARE(p.width(), GirisPenceresi::GENISLIK);
        QCOMPARE(g.durum->text(), QStringLiteral("Sunucu bağlı · sürüm ") + sunucu_surumu_);
        QCOMPARE(g.renk(), YESIL_DURUM);
        QVERIFY(g.dugme->isEnabled());
        // isHidden() is used because the dialog is not on screen yet. isVisible() would be false
        // for each child at this point, whereas isHidden() is true only for those hidden on
        // purpose.
        QVERIFY(g.sunucu_adresi->isHidden());
        QVERIFY(g.sirket->isHidden());
        QVERIFY(!g.hatirla->isChecked());
        // The server's list, without the developer account, each as "name  (user)".
        QStringList metinler, degerler;
        for (int i = 0; i < g.kullanici->count(); ++i) {
            metinler << g.kullanici->itemText(i);
            degerler << g.kullanici->itemData(i).toString();
        }
        QVERIFY2(metinler.contains(QStringLiteral("Demo Yönetici  (yonetici)")), qPrintable(metinler.join('|')));
        // "destekci" was seeded by init() with the developer flag, so the account does exist on
        // the server; its absence here is the list's doing.
        QVERIFY(!degerler.contains(QStringLiteral("destekci")));
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("surum"))->text(), QStringLiteral("Sürüm ") + SURUM);
        g.goster();
        QCOMPARE(QApplication::focusWidget(), g.sifre);
        // Another user moves the focus to the password field.
        g.hatirla->setFocus();
        // The focus was first put on the check box, so finding it in the password field afterwards
        // proves that the change of user moved it.
        g.kullanici->setCurrentIndex(g.kullanici->findData(QStringLiteral("sirketsiz")));
        QCOMPARE(QApplication::focusWidget(), g.sifre);
    }

    void hatirlanan_kullanici_data()
    {
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("secili_metin");
        QTest::newRow("listede") << "yonetici" << "Demo Yönetici  (yonetici)";
        // A remembered name the server does not list is still offered, as an entry whose text and
        // data are both the bare name, since no full name is known for it.
        QTest::newRow("listede yok") << "eski.kullanici" << "eski.kullanici";
    }
    void hatirlanan_kullanici()
    {
        QFETCH(QString, son);
        QFETCH(QString, secili_metin);
        // Written before the dialog is built, because the remembered user is already selected when
        // the constructor returns.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, SON_KULLANICI, son);
        ApiClient api(sunucu_->adres());
        GirisPenceresi p(api);
        Giris g(p);
        QVERIFY(g.hatirla->isChecked());
        QCOMPARE(g.kullanici->currentText(), secili_metin);
        QCOMPARE(g.kullanici->currentData().toString(), son);
        // findData returns the first match, so this alone would not notice a second entry with the
        // same name further down. The count below does.
        QCOMPARE(g.kullanici->findData(son), g.kullanici->currentIndex());
        // Exactly one entry carries the name.
        int sayi = 0;
        for (int i = 0; i < g.kullanici->count(); ++i)
            sayi += g.kullanici->itemData(i).toString() == son;
        QCOMPARE(sayi, 1);
    }

    void sunucuya_ulasilamiyor_sonra_adres_duzeltilir()
    {
        const QString yanlis = QStringLiteral("http://127.0.0.1:%1").arg(bos_port());
        ApiClient api(yanlis);
        GirisPenceresi p(api);
        // The constructor has already tried the dead port by now, so the refusal is on display
        // before the window is shown.
        Giris g(p);
        // The list message gives way to the unreachable message, which names the address.
        QCOMPARE(g.kullanici->count(), 0);
        QCOMPARE(g.durum->text(), QStringLiteral("Sunucuya ulaşılamıyor (%1). İnternet bağlantınızı kontrol edin; sorun "
                                                 "sürerse aşağıdaki sunucu adresini yöneticinize doğrulatın.")
                                      .arg(yanlis));
        QCOMPARE(g.renk(), KIRMIZI_DURUM);
        QVERIFY(!g.dugme->isEnabled());
        QVERIFY(!g.sunucu_adresi->isHidden());
        QCOMPARE(g.sunucu_adresi->text(), yanlis);
        g.goster();
        // Return in the password field does nothing.
        g.sifre->setFocus();
        // A valid password is typed so that the disabled login is the one thing left to hold
        // Return back; with an empty field the test would prove little.
        QTest::keyClicks(g.sifre, QStringLiteral("1234"));
        QTest::keyClick(g.sifre, Qt::Key_Return);
        QVERIFY(!p.isyeri_asamasinda());
        QVERIFY(g.durum->text().startsWith(QStringLiteral("Sunucuya ulaşılamıyor")));
        QVERIFY(p.isVisible());

        // The right address, then Ctrl+Shift+S: the field closes, the client moves, the check
        // runs again, and the users of that server are offered.
        g.sunucu_adresi->setText(QStringLiteral("  ") + sunucu_->adres() + QStringLiteral(" "));
        QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // The address was typed with two spaces before it and one after. Equality with the bare
        // address shows that the dialog trims it before handing it to the client, and the next
        // line that the trimmed form is also what gets saved.
        QCOMPARE(api.adres.al(), sunucu_->adres());
        QCOMPARE(kayitli_adres(), sunucu_->adres());
        QCOMPARE(g.durum->text(), QStringLiteral("Sunucu bağlı · sürüm ") + sunucu_surumu_);
        QVERIFY(g.dugme->isEnabled());
        QVERIFY(g.sunucu_adresi->isHidden());
        QVERIFY(g.kullanici->findData(QStringLiteral("yonetici")) >= 0);
        // Ctrl+Shift+S again only shows the field.
        QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!g.sunucu_adresi->isHidden());
        // The one health call is the check made after the address was corrected. The first check
        // went to the dead port, and the last key press only opened the field, so neither adds to
        // this server's log.
        QCOMPARE(sunucu_->istekler("GET", "/saglik").size(), 1);
    }

    // An address whose traffic would cross the network unencrypted is taken only after the
    // user confirmed the warning (No is the default); https and this computer go in silence.
    // Both ways of taking an address: closing the server field, and the login button.
    void sifresiz_adres_uyarisi_data()
    {
        QTest::addColumn<QString>("adres");   // "%1": a port nobody listens on
        QTest::addColumn<bool>("uyari");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<bool>("dugmeyle");
        QTest::newRow("ag adresi, hayir") << "http://0.0.0.0:%1" << true << false << false;
        QTest::newRow("ag adresi, evet") << "http://0.0.0.0:%1" << true << true << false;
        QTest::newRow("ag adresi, giris dugmesi, hayir") << "http://0.0.0.0:%1" << true << false << true;
        // An address without a scheme is treated like http: it does not begin with https, so it
        // needs the confirmation too. The text is kept as typed; no scheme is put in front of it.
        QTest::newRow("semasiz ag adresi, hayir") << "0.0.0.0:%1" << true << false << false;
        // No box appears in this row, so "evet" has no effect. The address is taken although no
        // server answers there: taking an address and reaching it are separate steps.
        QTest::newRow("https") << "https://0.0.0.0:%1" << false << true << false;
        QTest::newRow("bu bilgisayar") << "http://localhost:%1" << false << true << false;
    }
    void sifresiz_adres_uyarisi()
    {
        QFETCH(QString, adres);
        QFETCH(bool, uyari);
        QFETCH(bool, evet);
        QFETCH(bool, dugmeyle);
        adres = adres.arg(bos_port());
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        int gorulen = 0;
        QString baslik, metin;
        int varsayilan = -1;
        // The handler has to be queued before the key press or click, because the warning is modal
        // and blocks inside it. It stores what it saw in the variables above and the checks run
        // afterwards, since a QCOMPARE in here could only return from the lambda.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            ++gorulen;
            baslik = m->windowTitle();
            metin = m->text();
            // The default button is kept as a number so that it can be compared after the box is
            // gone. It shows what a hasty Return would choose.
            varsayilan = m->standardButton(m->defaultButton());
            if (QByteArray(QTest::currentDataTag()) == "ag adresi, hayir")
                m->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/sifresiz_adres_uyarisi.png"));
            m->done(evet ? QMessageBox::Yes : QMessageBox::No);
            return true;
        });
        // Drops the calls the dialog made while opening, so the log covers just what follows from
        // the new address.
        QVERIFY(sunucu_->istekleri_temizle());
        QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!g.sunucu_adresi->isHidden());
        g.sunucu_adresi->setText(adres);
        if (dugmeyle) {
            g.bilgileri_yaz(QStringLiteral("yonetici"), QStringLiteral("1234"));
            QTest::mouseClick(g.dugme, Qt::LeftButton);
        } else {
            // With the field open, the shortcut closes it and takes the address. The other branch
            // leaves the field open and lets the login button take it, which must ask the same
            // question.
            QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        }
        // In the rows without a warning the handler is still queued here, and cleanup() would
        // count it as a leftover.
        DiyalogCevaplayici::temizle();   // an answer no box asked for
        QCOMPARE(gorulen, uyari ? 1 : 0);
        // An address is taken when no question was needed or the answer was yes. For "ag adresi,
        // hayir" this is !true || false, so the old address must remain; for "https" it is !false,
        // so the new one must be there.
        const bool alindi = !uyari || evet;
        QCOMPARE(api.adres.al(), alindi ? adres : sunucu_->adres());
        QCOMPARE(kayitli_adres(), alindi ? adres : VARSAYILAN_ADRES);
        if (uyari) {
            QCOMPARE(baslik, QStringLiteral("Şifresiz bağlantı"));
            QVERIFY2(metin.startsWith(QStringLiteral("Bağlantı şifrelenmiyor: %1 adresi https ile başlamıyor.").arg(adres)),
                     qPrintable(metin));
            QCOMPARE(varsayilan, int(QMessageBox::No));
        }
        if (!alindi) {
            // The typed address waits in the open field; nothing was sent anywhere.
            QVERIFY(!g.sunucu_adresi->isHidden());
            QCOMPARE(g.sunucu_adresi->text(), adres);
            QVERIFY(!p.isyeri_asamasinda());
            // In the row that presses the login button, name and password were filled in. An empty
            // log shows that saying no also stops the login, instead of sending it to the old
            // address.
            QVERIFY(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/oturum/giris")).isEmpty());
        }
    }

    // A hostile server (an endless body, or one byte at a time) holds the dialog only for
    // the bound of each call; the dialog then says the server is unreachable and goes on
    // working: the right address typed after it logs in.
    void dusmanca_sunucu_pencereyi_tutmaz_data()
    {
        QTest::addColumn<bool>("damla");
        QTest::newRow("sonsuz govde") << false;
        QTest::newRow("damla damla") << true;
    }
    void dusmanca_sunucu_pencereyi_tutmaz()
    {
        QFETCH(bool, damla);
        // With one byte each 200 ms the connection never falls silent for long, so the total of
        // 1500 ms has to end the drip, after some seven bytes.
        HttpAyarlari a;
        a.asama_ms = 1000;
        a.toplam_ms = 1500;
        // An endless body earns time as it comes: the cap ends it (8 MB here, quicker than
        // the real one).
        a.azami_yanit_bayt = qint64(8) << 20;
        ApiClient::test_ayarlari(a);
        // The provider runs on the server's threads, hence the atomic. It holds the flag by
        // reference, so the flag is declared before the server and is destroyed after it.
        std::atomic<bool> bitti{false};
        auto akit = [&bitti, damla](size_t, httplib::DataSink& d) {
            // With 64 KB per write, the 8 MB cap is reached after 128 writes. In the drip row only
            // the first byte of the block is sent each time.
            static const std::string parca(64 * 1024, ' ');
            // An opening bracket followed by blanks is the start of a valid JSON array. The body
            // is unfinished rather than malformed, so the client cannot give up early on its first
            // bytes.
            d.write("[", 1);
            while (!bitti) {
                if (damla)
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                // write() fails once the client has hung up. That ends the loop for the connection
                // without waiting for the flag.
                if (!d.write(parca.data(), damla ? 1 : parca.size()))
                    return false;
            }
            return false;
        };
        test_destek::YerelHttpSunucusu kotu([&](httplib::Server& s) {
            for (const char* yol : {"/saglik", "/oturum/kullanicilar"})
                s.Get(yol, [akit](const httplib::Request&, httplib::Response& y) {
                    // A chunked reply carries no Content-Length, so its size is not known
                    // beforehand; the client has to stop while it is reading.
                    y.set_chunked_content_provider("application/json", akit);
                });
        });
        ApiClient api(kotu.adres());
        QElapsedTimer sure;
        sure.start();
        GirisPenceresi p(api);
        // Measured around the constructor alone, because that is where the health check and the
        // user list are fetched, one after the other.
        const qint64 gecen = sure.elapsed();
        Giris g(p);
        g.goster();
        // Two calls, each within its bound (1.5 s, or the 8 MB cap).
        QVERIFY2(gecen < 6000, qPrintable(QString::number(gecen)));
        QVERIFY2(g.durum->text().startsWith(QStringLiteral("Sunucuya ulaşılamıyor (%1)").arg(kotu.adres())),
                 qPrintable(g.durum->text()));
        QVERIFY(!g.dugme->isEnabled());
        QVERIFY(!g.sunucu_adresi->isHidden());
        // Lets a provider that is still looping finish, so that the server can be shut down at the
        // end of the test.
        bitti = true;

        // The short limits were meant for the hostile server only. They are lifted before the real
        // server is asked.
        ApiClient::test_ayarlari(std::nullopt);
        g.sunucu_adresi->setFocus();
        g.sunucu_adresi->selectAll();
        // The address is typed key by key over the selected old one, as a user would do it, which
        // also shows that the field still takes input after the failed calls.
        QTest::keyClicks(g.sunucu_adresi, sunucu_->adres());
        QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(api.adres.al(), sunucu_->adres());
        QVERIFY(g.dugme->isEnabled());
        ikinci_asamaya(g);
    }

    void surum_kapisi_data()
    {
        QTest::addColumn<QString>("asgari");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("99.0.0") << "99.0.0" << false;
        // This must be a version just above SURUM. The number is written out, so the row holds
        // only while SURUM is below 0.4.43 and has to move along with it.
        QTest::newRow("bir sonraki yama") << "0.4.43" << false;
        // The limit is inclusive: a client of exactly the least version is let in.
        QTest::newRow("ayni") << SURUM << true;
        QTest::newRow("eski") << "0.3.99" << true;
        // An empty limit means that the server sets none, and it must not be read as a version
        // that refuses the client.
        QTest::newRow("bos") << "" << true;
    }
    void surum_kapisi()
    {
        QFETCH(QString, asgari);
        QFETCH(bool, kabul);
        // The limit is set before the dialog is built, since the check runs in the constructor. It
        // replaces the "0.0.0" of init().
        QVERIFY(!sunucu_->ayar({{"asgari_istemci_surumu", asgari}}).isEmpty());
        ApiClient api(sunucu_->adres());
        GirisPenceresi p(api);
        Giris g(p);
        QCOMPARE(g.dugme->isEnabled(), kabul);
        if (kabul) {
            QCOMPARE(g.durum->text(), QStringLiteral("Sunucu bağlı · sürüm ") + sunucu_surumu_);
            return;
        }
        QCOMPARE(g.durum->text(), QStringLiteral("Bu sürüm (%1) artık desteklenmiyor. Sunucu en az %2 istiyor. Lütfen "
                                                 "programı güncelleyin.")
                                      .arg(SURUM, asgari));
        QCOMPARE(g.renk(), KIRMIZI_DURUM);
        // No login gets through the refusal, by key or by click.
        g.goster();
        g.bilgileri_yaz(QStringLiteral("yonetici"), QStringLiteral("1234"));
        QTest::keyClick(g.sifre, Qt::Key_Return);
        QTest::mouseClick(g.dugme, Qt::LeftButton);
        // The server's log is the proof here. The status text alone would not show whether a login
        // had been sent.
        QVERIFY(sunucu_->istekler("POST", "/oturum/giris").isEmpty());
        // The support entry does not hide why no login is possible.
        const QString ret = g.durum->text();
        g.destek_kisayolu();
        QVERIFY(g.kullanici->isEditable());
        // With an accepted version the shortcut changes the status to "Destek girişi", as
        // hatirla_isareti checks. Here the refusal has to keep its place, text and colour,
        // although the name field does become editable.
        QCOMPARE(g.durum->text(), ret);
        QCOMPARE(g.renk(), KIRMIZI_DURUM);
        QVERIFY(!g.dugme->isEnabled());
    }

    void eksik_giris_yaniti_oturumu_kapatir_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("eksik");
        // Both replies contain a token, so the server regards a session as open even though the
        // client cannot use the reply. The second column is the first missing field, which the
        // error message must name.
        QTest::newRow("kullanici yok") << QByteArray(R"({"jeton": "acik-oturum-1"})") << QStringLiteral("kullanici");
        QTest::newRow("ad_soyad yok")
            << QByteArray(R"({"jeton": "acik-oturum-1", "kullanici": {"kullanici_adi": "yonetici"}})")
            << QStringLiteral("ad_soyad");
    }
    void eksik_giris_yaniti_oturumu_kapatir()
    {
        // A reply the stand-in server never gives: a session opened, the record cut short.
        QFETCH(QByteArray, govde);
        QFETCH(QString, eksik);
        // The handlers run on the server's threads while the test reads the list on its own, so
        // both sides take this lock.
        std::mutex kilit;
        QStringList cikis_jetonlari;
        test_destek::YerelHttpSunucusu yerel([&](httplib::Server& s) {
            s.Post("/oturum/giris", [&](const httplib::Request&, httplib::Response& r) {
                r.set_content(govde.toStdString(), "application/json");
            });
            s.Post("/oturum/cikis", [&](const httplib::Request& q, httplib::Response& r) {
                std::lock_guard<std::mutex> k(kilit);
                cikis_jetonlari << QString::fromStdString(q.get_header_value("Authorization"));
                r.set_content("{}", "application/json");
            });
        });
        ApiClient api(yerel.adres());
        // Giving up on the reply must be visible to the caller as a CozumlemeHatasi. A normal
        // return reaches QFAIL, which ends the test there.
        try {
            api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
            QFAIL("the cut-short reply was taken");
        } catch (const CozumlemeHatasi& h) {
            QCOMPARE(QString::fromUtf8(h.what()), QStringLiteral("Giriş yanıtı eksik: %1 yok.").arg(eksik));
        }
        std::lock_guard<std::mutex> k(kilit);
        // Exactly one logout, carrying the token from the broken reply. It is checked right after
        // the exception, so the client must close the session before it throws; otherwise the
        // session would stay open with nobody holding its token.
        QCOMPARE(cikis_jetonlari, QStringList{QStringLiteral("Bearer acik-oturum-1")});
        QVERIFY(api.jeton.al().isEmpty());
        QVERIFY(!api.kullanici.al());
    }

    // ---- Logging in ----

    void yanlis_parola_bir_basis_bir_deneme_data()
    {
        QTest::addColumn<int>("tus");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        // 0 is no key: it selects the mouse click in the test body.
        QTest::newRow("tiklama") << 0;
    }
    void yanlis_parola_bir_basis_bir_deneme()
    {
        QFETCH(int, tus);
        // The expected text is fetched by sending a wrong password straight to the server, so the
        // test demands the server's own wording without repeating it. The log is cleared
        // afterwards, because this request would count as an attempt.
        const QString detay = sunucu_->post(QStringLiteral("/oturum/giris"),
                                            QJsonObject{{"kullanici_adi", "yonetici"}, {"sifre", "0000"}})
                                  .detay();
        QVERIFY(!detay.isEmpty());
        QVERIFY(sunucu_->istekleri_temizle());
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        g.kullanici_sec(QStringLiteral("yonetici"));
        g.sifre->setFocus();
        QTest::keyClicks(g.sifre, QStringLiteral("9999"));
        // The Enter key of the number pad arrives with the keypad modifier, so it is sent that way
        // and not as a plain Return.
        if (tus)
            QTest::keyClick(g.sifre, Qt::Key(tus), tus == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        else
            QTest::mouseClick(g.dugme, Qt::LeftButton);
        // Return can reach both the password field and a dialog's default button. Should both of
        // them start a login, two requests would show up here.
        QCOMPARE(sunucu_->istekler("POST", "/oturum/giris").size(), 1);
        QCOMPARE(g.durum->text(), detay);
        QCOMPARE(g.renk(), KIRMIZI_DURUM);
        QVERIFY(g.dugme->isEnabled());
        QVERIFY(!p.isyeri_asamasinda());
        QCOMPARE(QApplication::focusWidget(), g.sifre);
        // The rejected password stays in the field but is selected, so the next digit typed
        // replaces it.
        QCOMPARE(g.sifre->selectedText(), QStringLiteral("9999"));
        QVERIFY(api.jeton.al().isEmpty());
        // A held key repeats its press; the repeats make no attempt.
        QTest::keyPress(g.sifre, Qt::Key_Return);
        // The last argument marks the event as an automatic repeat, which is how a held key
        // differs from fresh presses.
        QKeyEvent tekrar(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(g.sifre, &tekrar);
        QApplication::sendEvent(g.sifre, &tekrar);
        QTest::keyRelease(g.sifre, Qt::Key_Return);
        // Two in total: the wrong attempt further up and the first press of the held key. The two
        // repeats must add nothing.
        QCOMPARE(sunucu_->istekler("POST", "/oturum/giris").size(), 2);
    }

    void bos_ad_ya_da_parola_data()
    {
        QTest::addColumn<bool>("destek");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("mesaj");
        // The support name is three blanks, which counts as empty. The password is filled in, so
        // the message can only come from the check of the name.
        QTest::newRow("destek girisi, ad bos") << true << "1234" << "Listeden kullanıcı seçin.";
        // No user is picked in this row, so it relies on the dialog opening with an entry of the
        // list selected.
        QTest::newRow("parola bos") << false << "" << "Parolanızı girin.";
    }
    void bos_ad_ya_da_parola()
    {
        QFETCH(bool, destek);
        QFETCH(QString, sifre);
        QFETCH(QString, mesaj);
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        if (destek) {
            g.destek_kisayolu();
            QTest::keyClicks(g.kullanici, QStringLiteral("   "));
        }
        g.sifre->setText(sifre);
        QTest::keyClick(g.sifre, Qt::Key_Return);
        QCOMPARE(g.durum->text(), mesaj);
        QCOMPARE(g.renk(), KIRMIZI_DURUM);
        QVERIFY(sunucu_->istekler("POST", "/oturum/giris").isEmpty());
        QVERIFY(g.dugme->isEnabled());
    }

    void parola_alani_yalniz_sekiz_rakam()
    {
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        g.sifre->setFocus();
        // The letter, the dash and the blank are dropped, which leaves the nine digits 124567890.
        // The field takes eight, so the last 0 is lost and 12456789 remains.
        QTest::keyClicks(g.sifre, QStringLiteral("12a4-5 67890"));
        QCOMPARE(g.sifre->text(), QStringLiteral("12456789"));
        QCOMPARE(g.sifre->echoMode(), QLineEdit::Password);
        QCOMPARE(g.sifre->placeholderText(), QStringLiteral("••••"));
        QCOMPARE(g.sifre->toolTip(), QStringLiteral("4 rakam"));
    }

    void hatirla_isareti_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("destek");
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("isaretli") << "yonetici" << "1234" << false << true << "yonetici";
        QTest::newRow("isaretsiz") << "yonetici" << "1234" << false << false << "";
        // The name has blanks around it, to be trimmed for the login, and the box is ticked. Still
        // nothing may remain stored, because a developer account is not remembered.
        QTest::newRow("gelistirici isaretli") << "  destekci " << "4321" << true << true << "";
    }
    void hatirla_isareti()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, sifre);
        QFETCH(bool, destek);
        QFETCH(bool, isaretli);
        QFETCH(QString, kalan);
        // An older name is stored first, so the rows that expect nothing show that the login
        // removes the entry and doesn't merely skip writing it.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, SON_KULLANICI, QStringLiteral("onceki"));
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        if (destek) {
            g.destek_kisayolu();
            QVERIFY(p.destek_modunda());
            QVERIFY(g.kullanici->isEditable());
            // The support entry drops the preselected "onceki", so the name typed next does not
            // get appended to it.
            QCOMPARE(g.kullanici->currentText(), QString());
            QCOMPARE(g.kullanici->lineEdit()->placeholderText(), QStringLiteral("Kullanıcı adı"));
            QCOMPARE(QApplication::focusWidget(), g.kullanici);
            QCOMPARE(g.durum->text(), QStringLiteral("Destek girişi"));
            QCOMPARE(g.renk(), QStringLiteral("#185FA5"));
            QTest::keyClicks(g.kullanici->lineEdit(), kullanici);
            // A second press changes nothing.
            g.destek_kisayolu();
            QCOMPARE(g.kullanici->currentText(), kullanici);
        } else {
            g.kullanici_sec(kullanici);
        }
        g.hatirla->setChecked(isaretli);
        g.sifre->setText(sifre);
        QTest::keyClick(g.sifre, Qt::Key_Return);
        QVERIFY2(p.isyeri_asamasinda(), qPrintable(g.durum->text()));
        // The name sent is the trimmed one.
        const QJsonArray girisler = sunucu_->istekler("POST", "/oturum/giris");
        QCOMPARE(girisler.size(), 1);
        QCOMPARE(girisler.first().toObject().value("govde").toObject().value("kullanici_adi").toString(), kullanici.trimmed());
        // Where no name should remain, the key itself must be gone: an empty string stored under
        // it would not equal the empty optional.
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, SON_KULLANICI), kalan.isEmpty() ? std::optional<QString>() : std::optional(kalan));
        // The password is stored nowhere.
        QFile ayar(yerel_ayarlar::ac(ISTEMCI_ALANI)->fileName());
        QVERIFY(ayar.open(QIODevice::ReadOnly));
        // The file is searched as raw bytes, so the password would be found under any key or
        // inside another value.
        QVERIFY(!ayar.readAll().contains(sifre.toUtf8()));
    }

    // ---- The workplace stage ----

    void isyeri_asamasi_ve_sirket_degisimi()
    {
        // The remembered warehouse belongs to the second company.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, SON_DEPO, ref_.value("d2b").toString());
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        ikinci_asamaya(g);
        // The credentials are locked in the second stage, because the session already belongs to
        // this user.
        QVERIFY(!g.kullanici->isEnabled());
        QVERIFY(!g.sifre->isEnabled());
        QVERIFY(g.hatirla->isHidden());
        QVERIFY(!g.sirket->isHidden());
        QCOMPARE(g.dugme->text(), QStringLiteral("  Başla"));
        QVERIFY(g.dugme->isEnabled());
        // The focus goes to the warehouse box, the choice most likely to change, and a Return
        // pressed there starts work.
        QCOMPARE(QApplication::focusWidget(), g.depo);
        QCOMPARE(p.kullanici.value("kullanici_adi").toString(), QStringLiteral("yonetici"));
        // The companies in the order received; several, so the box can be changed.
        QCOMPARE(g.sirket->count(), 3);
        QCOMPARE(g.sirket->itemText(0), QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti."));
        QVERIFY(g.sirket->isEnabled());
        // The demo company's warehouse: the remembered one is not among them.
        QCOMPARE(g.depo->count(), 1);
        QCOMPARE(g.depo->currentText(), QStringLiteral("ANA — Ana depo"));
        QCOMPARE(g.durum->text(), QStringLiteral("Şirket ve depoyu seçip 'Başla' deyin."));
        QCOMPARE(g.renk(), YESIL_DURUM);

        // Another company reloads its warehouses and reselects the remembered one.
        QVERIFY(sunucu_->istekleri_temizle());
        g.sirket->setCurrentIndex(sirket_sirasi(g.sirket, "s2"));
        const QJsonArray depolar = sunucu_->istekler("GET", "/tanimlar/depolar");
        // One change of company makes one request, and it is finished when setCurrentIndex
        // returns. The next check makes sure it asked for the new company's warehouses and not the
        // previous one's.
        QCOMPARE(depolar.size(), 1);
        QCOMPARE(depolar.first().toObject().value("sorgu").toObject().value("company_id").toString(), ref_.value("s2").toString());
        QCOMPARE(g.depo->count(), 2);
        // The remembered warehouse is the second of the two, so this cannot pass merely because
        // the first entry is selected by default.
        QCOMPARE(g.depo->currentText(), QStringLiteral("K2 — Kuzey soğuk hava"));

        // A remembered warehouse of another company (the demo company's) leaves the first
        // warehouse of this one selected.
        g.sirket->setCurrentIndex(0);
        // Going back to the demo company must come first, since the id stored here is read from
        // the warehouse box. The setting is looked up again at each change of company, so a value
        // written while the dialog is open counts.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, SON_DEPO, g.depo->currentData().toJsonObject().value("id").toString());
        g.sirket->setCurrentIndex(sirket_sirasi(g.sirket, "s2"));
        QCOMPARE(g.depo->currentText(), QStringLiteral("K1 — Kuzey hal"));

        // Return starts work, once.
        g.depo->setCurrentIndex(0);
        QTest::keyClick(g.depo, Qt::Key_Return);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(api.aktif_sirket.al()->value("id").toString(), ref_.value("s2").toString());
        QCOMPARE(api.aktif_depo.al()->value("id").toString(), ref_.value("d2a").toString());
        QCOMPARE(api.kullanici.al()->value("kullanici_adi").toString(), QStringLiteral("yonetici"));
        // Accepting the dialog hands the session over to the program: the token stays in the
        // client, and no logout may be sent, unlike when the second stage is closed with Escape.
        QVERIFY(!api.jeton.al().isEmpty());
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, SON_DEPO), std::optional(ref_.value("d2a").toString()));
        QVERIFY(sunucu_->istekler("POST", "/oturum/cikis").isEmpty());
    }

    // A company title or a warehouse name longer than the dialog's usual width widens the
    // dialog, within the screen: the workplace boxes show the chosen entry whole (a company
    // box used to end "…Ltd. Ş").
    void uzun_isyeri_adlari_butun_data()
    {
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QString>("depo");
        QTest::newRow("şirket") << "Kuzeydoğu Anadolu Yaş Sebze ve Meyve Toptan Ticaret Ltd. Şti." << "Hal";
        QTest::newRow("depo") << "Uzun Ltd." << "Soğuk hava deposu ve sevkiyat alanı, batı kapısı";
    }
    void uzun_isyeri_adlari_butun()
    {
        QFETCH(QString, unvan);
        QFETCH(QString, depo);
        const QJsonObject ek = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s4"}, {"unvan", unvan}, {"ana_para_birimi", "TRY"}}}},
            {"depolar", QJsonArray{QJsonObject{{"company_id", QJsonObject{{"ref", "s4"}}}, {"kod", "U1"}, {"ad", depo}}}},
        });
        QVERIFY2(ek.contains("s4"), qPrintable(sunucu_->son_hata()));
        // sirket_sirasi() looks ids up in ref_, so the new company has to be added there before it
        // can be selected.
        ref_.insert("s4", ek.value("s4"));
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        ikinci_asamaya(g);
        g.sirket->setCurrentIndex(sirket_sirasi(g.sirket, "s4"));
        QCOMPARE(g.depo->currentText(), QStringLiteral("U1 — ") + depo);
        QTest::qWait(150);   // the window fitter's corrections
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/giris_uzun_%1.png").arg(QTest::currentDataTag())));
        // Collects the texts in the dialog that do not fit their widgets; the report then names
        // them in the failure message.
        const auto kesikler = test_destek::kesik_metinler(&p);
        QVERIFY2(kesikler.isEmpty(), qPrintable(test_destek::kesik_raporu(kesikler)));
        // With the usual names the dialog opens at exactly GENISLIK, as acilis_sunucu_bagli
        // checks, so a greater width shows that the long name made it grow.
        QVERIFY(p.width() > GirisPenceresi::GENISLIK);
        QVERIFY(olcek::kullanilabilir_alan(&p).contains(p.frameGeometry()));
    }

    void tek_sirketle_kutu_kapali()
    {
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        g.bilgileri_yaz(QStringLiteral("tekli"), QStringLiteral("2222"));
        QTest::keyClick(g.sifre, Qt::Key_Return);
        QVERIFY2(p.isyeri_asamasinda(), qPrintable(g.durum->text()));
        QCOMPARE(g.sirket->count(), 1);
        QCOMPARE(g.sirket->currentText(), QStringLiteral("Tek Şirket"));
        // With a single company there is nothing to choose, so the box shows it but cannot be
        // opened. The company has no warehouse either, which depo_yok() reports.
        QVERIFY(!g.sirket->isEnabled());
        QVERIFY(p.depo_yok());
    }

    // An inactive warehouse is not offered, not even when it is the remembered one.
    void pasif_depo_sunulmaz()
    {
        const QString jeton = sunucu_->giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        // The change is made over a session of its own, before the dialog opens, so the dialog's
        // first fetch already sees the warehouse as inactive.
        QCOMPARE(sunucu_->patch(QStringLiteral("/tanimlar/depolar/") + ref_.value("d2b").toString(), QJsonObject{{"aktif", false}}, jeton).durum,
                 200);
        yerel_ayarlar::yaz(ISTEMCI_ALANI, SON_DEPO, ref_.value("d2b").toString());
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        ikinci_asamaya(g);
        g.sirket->setCurrentIndex(sirket_sirasi(g.sirket, "s2"));
        QCOMPARE(g.depo->count(), 1);
        QCOMPARE(g.depo->currentText(), QStringLiteral("K1 — Kuzey hal"));
        QTest::mouseClick(g.dugme, Qt::LeftButton);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(api.aktif_depo.al()->value("id").toString(), ref_.value("d2a").toString());
    }

    void depo_tanimsiz_sirket()
    {
        // A warehouse id from earlier, which must survive this login: without a warehouse to
        // choose there is nothing to replace it with.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, SON_DEPO, QStringLiteral("eski-depo"));
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        ikinci_asamaya(g);
        g.sirket->setCurrentIndex(sirket_sirasi(g.sirket, "s3"));
        QVERIFY(p.depo_yok());
        QCOMPARE(g.depo->count(), 1);
        QCOMPARE(g.depo->currentText(), QStringLiteral("Depo tanımlı değil"));
        QCOMPARE(g.durum->text(), QStringLiteral("Bu şirkette depo tanımlı değil. Girişten sonra Tanımlar > Depo kartlarından "
                                                 "ekleyebilirsiniz."));
        QCOMPARE(g.renk(), QStringLiteral("#b8860b"));
        // Queued before the click, because the notice is modal and the click does not return until
        // it is answered.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(g.dugme, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Depo yok", "Bu şirkette tanımlı depo yok. Programa girebilirsiniz ama stok ve satış ekranları "
                                          "depo isteyecek.\n\nİlk iş olarak Tanımlar > Depo kartları bölümünden bir depo ekleyin."}));
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(api.aktif_sirket.al()->value("id").toString(), ref_.value("s3").toString());
        QVERIFY(!api.aktif_depo.al().has_value());
        // Entering without a warehouse leaves the remembered one as it was, so it is still there
        // for a login to another company.
        QCOMPARE(yerel_ayarlar::metin(ISTEMCI_ALANI, SON_DEPO), std::optional<QString>("eski-depo"));
    }

    void depo_listesi_alinamadi_data()
    {
        QTest::addColumn<QJsonObject>("ariza");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sunucu hatasi") << QJsonObject{{"tur", "durum"}, {"durum", 503}, {"detail", "Veritabanına ulaşılamıyor."}}
                                       << "Veritabanına ulaşılamıyor.";
        // The server takes the request but closes the connection without a reply, so there is no
        // detail to show and the client's own wording is expected.
        QTest::newRow("yanit yok") << QJsonObject{{"tur", "isleme_sustur"}, {"kapat", true}} << "Sunucuya ulaşılamadı";
    }
    void depo_listesi_alinamadi()
    {
        QFETCH(QJsonObject, ariza);
        QFETCH(QString, beklenen);
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        ariza.insert("yontem", "GET");
        ariza.insert("yol", "/tanimlar/depolar");
        ariza.insert("sayi", 0);   // until removed: the transport may try a dropped request again
        // The fault covers just this GET, so the login itself still succeeds and the failure
        // appears in the workplace stage.
        QVERIFY(!sunucu_->ariza_ekle(ariza).isEmpty());
        ikinci_asamaya(g);
        // The failure is told as a failure, not as a company without warehouses.
        QVERIFY2(g.durum->text().contains(beklenen), qPrintable(g.durum->text()));
        QVERIFY(g.durum->text().startsWith(QStringLiteral("Depo listesi alınamadı.")));
        QCOMPARE(g.renk(), KIRMIZI_DURUM);
        // A failed fetch and an empty list must stay apart. Taken for an empty list, the failure
        // would let the user in without a warehouse, after a notice that none is defined.
        QVERIFY(!p.depo_yok());
        QCOMPARE(g.depo->count(), 0);
        // "Başla" asks again instead of entering.
        QVERIFY(sunucu_->arizalari_temizle());
        QVERIFY(sunucu_->istekleri_temizle());
        QTest::mouseClick(g.dugme, Qt::LeftButton);
        // A QDialog's result is Rejected until it is accepted, so this only says that the click
        // did not enter the program. The visible window on the next line shows that it did not
        // close either.
        QCOMPARE(p.result(), int(QDialog::Rejected));
        QVERIFY(p.isVisible());
        QCOMPARE(g.depo->currentText(), QStringLiteral("ANA — Ana depo"));
        QCOMPARE(g.renk(), YESIL_DURUM);
        QTest::mouseClick(g.dugme, Qt::LeftButton);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(api.aktif_depo.al()->value("kod").toString(), QStringLiteral("ANA"));
        // The log was cleared before the first click. That click fetched the list once, and the
        // second one entered with it without asking again.
        QCOMPARE(sunucu_->istekler("GET", "/tanimlar/depolar").size(), 1);
    }

    void sirketsiz_kullanici_sunucuda_cikar()
    {
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        g.bilgileri_yaz(QStringLiteral("sirketsiz"), QStringLiteral("1111"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::keyClick(g.sifre, Qt::Key_Return);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Şirket yok", "Hesabınıza tanımlı şirket bulunamadı. Yöneticinizden şirket ataması yapmasını isteyin."}));
        // The login itself succeeded, but the dialog has to fall back to the first stage, with the
        // button enabled, so that another user can try.
        QVERIFY(!p.isyeri_asamasinda());
        QVERIFY(g.dugme->isEnabled());
        QVERIFY(g.sirket->isHidden());
        // No token is left alive: the logout reached the server with it.
        QVERIFY(api.jeton.al().isEmpty());
        const QJsonArray cikislar = sunucu_->istekler("POST", "/oturum/cikis");
        QCOMPARE(cikislar.size(), 1);
        // The logout must go out before the client forgets its token; sent the other way round,
        // the request would arrive without authorization and the session would stay open.
        QVERIFY(cikislar.first().toObject().value("basliklar").toObject().value("yetkili").toBool());
        // Integer division keeps the hundreds, so 200 and 204 both give 2 and any success status
        // is accepted.
        QCOMPARE(cikislar.first().toObject().value("durum").toInt() / 100, 2);
    }

    void ikinci_asamada_kapatmak_oturumu_kapatir()
    {
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        ikinci_asamaya(g);
        // Copied before closing, since closing clears it in the client. Asking the server with the
        // copy and getting 401 shows that the session ended there too and was not just forgotten
        // on this side.
        const QString jeton = api.jeton.al();
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.result(), int(QDialog::Rejected));
        QVERIFY(api.jeton.al().isEmpty());
        QCOMPARE(sunucu_->get(QStringLiteral("/oturum/ben"), jeton).durum, 401);
        QVERIFY(!api.aktif_sirket.al().has_value());
    }

    // ---- The emblem ----

    void marka_pixmap_boyutlari_data()
    {
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("beklenen_oran");
        QTest::newRow("2") << 2.0 << 2.0;
        QTest::newRow("1") << 1.0 << 1.0;
        // A ratio below 1 is raised to 1, so the emblem is 88 pixels wide here and not 44.
        QTest::newRow("1'in alti") << 0.5 << 1.0;
        QTest::newRow("1.5") << 1.5 << 1.5;
    }
    void marka_pixmap_boyutlari()
    {
        QFETCH(double, oran);
        QFETCH(double, beklenen_oran);
        const auto p = marka_pixmap(varlik::AMBLEM_DOSYASI, 88, oran);
        QVERIFY(p.has_value());
        QSvgRenderer svg(varlik::yol(varlik::AMBLEM_DOSYASI));
        // The height follows the proportions of the file and is cut to whole logical pixels before
        // the ratio is applied. The order shows in the result: a height of 55.9 would become 55
        // and then 82 at ratio 1.5, whereas scaling first would give 83.
        const int yukseklik = int(88.0 * svg.defaultSize().height() / svg.defaultSize().width());
        QCOMPARE(p->devicePixelRatio(), beklenen_oran);
        QCOMPARE(p->width(), int(88 * beklenen_oran));
        QCOMPARE(p->height(), int(yukseklik * beklenen_oran));
        QCOMPARE(p->deviceIndependentSize().width(), 88.0);
        // Something was drawn, and the corners stay transparent.
        const QImage resim = p->toImage();
        QCOMPARE(resim.pixelColor(0, 0).alpha(), 0);
        bool dolu = false;
        // Looks at every fourth pixel in both directions and stops at the first one that is not
        // fully transparent, which is enough to tell a drawing from an empty picture.
        for (int y = 0; y < resim.height() && !dolu; y += 4)
            for (int x = 0; x < resim.width() && !dolu; x += 4)
                dolu = resim.pixelColor(x, y).alpha() > 0;
        QVERIFY(dolu);
    }

    void marka_pixmap_yok_ya_da_bozuk()
    {
        QVERIFY(!marka_pixmap(QStringLiteral("olmayan-amblem.svg"), 88).has_value());
        // A broken file in the program's own assets folder.
        const QString klasor = QCoreApplication::applicationDirPath() + QStringLiteral("/varliklar");
        // Remembered so that the folder is removed afterwards only if this test made it.
        const bool vardi = QDir(klasor).exists();
        QVERIFY(QDir().mkpath(klasor));
        QFile bozuk(klasor + QStringLiteral("/bozuk-amblem.svg"));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("<svg bu bir svg degil");
        bozuk.close();
        // The result is kept and checked at the end, because a failing QVERIFY returns at once and
        // would leave the broken file among the program's assets.
        const bool sonuc = marka_pixmap(QStringLiteral("bozuk-amblem.svg"), 88).has_value();
        bozuk.remove();
        if (!vardi)
            QDir().rmdir(klasor);
        QVERIFY(!sonuc);
    }

    // ---- The program itself ----

    void program_giris_penceresini_acar_data()
    {
        QTest::addColumn<bool>("xvfb");
        QTest::newRow("offscreen") << false;
        QTest::newRow("xvfb") << true;
    }
    void program_giris_penceresini_acar()
    {
        QFETCH(bool, xvfb);
        // Skips this row alone; the offscreen row does not need the tool.
        if (xvfb && QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            QSKIP("xvfb-run is not installed");
        program_sureci::Ev ev(QStringLiteral("kasiyer"));
        ev.ayar_yaz(QStringLiteral("Zerbonat/istemci"), QStringLiteral("gorunum_olcegi_olculen=0.900"));
        const QString png = test_destek::cikti_klasoru() + (xvfb ? QStringLiteral("/giris_programi_xvfb.png")
                                                                 : QStringLiteral("/giris_programi.png"));
        // A picture left by an earlier run would satisfy the check for its existence further down.
        QFile::remove(png);
        program_sureci::Program p({QStringLiteral("--ana")}, &ev,
                                  {QStringLiteral("TARVELO_SUNUCU=") + sunucu_->adres(), QStringLiteral("TARVELO_TEST_GORUNTU=") + png},
                                  xvfb, 1280, 800);
        // The program has to end by itself with code 0. Its output is examined only after that,
        // when it is complete.
        QVERIFY2(p.bitmesini_bekle() == 0, qPrintable(p.hepsi()));
        // The login is the first window, with the flag's face; the stored face stays.
        const QStringList pencereler = p.satirlar(QStringLiteral("[pencere] "));
        QVERIFY2(!pencereler.isEmpty(), qPrintable(p.hepsi()));
        // "[pencere] " is ten characters long, so mid(10) leaves the JSON object that follows it.
        const QJsonObject w = QJsonDocument::fromJson(pencereler.first().mid(10).toUtf8()).object();
        QCOMPARE(w.value("sinif").toString(), QStringLiteral("GirisPenceresi"));
        QCOMPARE(w.value("baslik").toString(), QStringLiteral("Tarvelo — Giriş yap"));
        QCOMPARE(w.value("genislik").toInt(), GirisPenceresi::GENISLIK);
        QVERIFY(QFile::exists(png));
        // It asked for the users and checked the server, as the back office.
        const QJsonArray saglik = sunucu_->istekler("GET", "/saglik");
        QCOMPARE(saglik.size(), 1);
        // The terminal name comes from the --ana flag although the stored mode is "kasiyer".
        // Together with the last check it shows that the flag applies to this run and is not
        // written back.
        QCOMPARE(saglik.first().toObject().value("basliklar").toObject().value("X-Terminal").toString(), QStringLiteral("ana"));
        QCOMPARE(sunucu_->istekler("GET", "/oturum/kullanicilar").size(), 1);
        QVERIFY(ev.ayar_oku(QStringLiteral("Tarvelo/istemci")).contains(QStringLiteral("kurulum_modu=kasiyer")));
    }

    // ---- Pictures ----

    void goruntuler_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("soldan saga") << "tr";
        QTest::newRow("arapca") << "ar";
    }
    void goruntuler()
    {
        QFETCH(QString, dil);
        QTemporaryDir sozlukler;
        if (dil == u"ar") {
            QFile f(sozlukler.filePath(QStringLiteral("ar.json")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(QJsonObject{
                                      {"_surum", SURUM},
                                      {"Giriş yap", "تسجيل الدخول"},
                                      {"HAL VE STOK YÖNETİMİ", "إدارة سوق الجملة والمخزون"},
                                      {"Kullanıcı:", "المستخدم:"},
                                      {"Parola:", "كلمة المرور:"},
                                      {"4 rakam", "4 أرقام"},
                                      {"Beni hatırla", "تذكرني"},
                                      {"Şirket:", "الشركة:"},
                                      {"Çalışılan depo:", "المستودع:"},
                                      {"Sunucu:", "الخادم:"},
                                      {"Sürüm {no}", "الإصدار {no}"},
                                      {"Sunucu bağlı · sürüm {d1}", "الخادم متصل · الإصدار {d1}"},
                                      {"Başla", "ابدأ"},
                                      {"Şirket ve depoyu seçip 'Başla' deyin.", "اختر الشركة والمستودع ثم اضغط «ابدأ»."},
                                  })
                        .toJson());
            f.close();
            ceviri::sozluk_klasorunu_ayarla(sozlukler.path());
            // yukle() returns the language that is in effect, so comparing it shows that the
            // test's dictionary was accepted. Language and direction are set before the dialog is
            // built, so that its texts and layout start out in them.
            QCOMPARE(ceviri::yukle(QStringLiteral("ar")), QStringLiteral("ar"));
            qApp->setLayoutDirection(Qt::RightToLeft);
            tema::yonleri_belirle();
        }
        // Language and direction belong to the application and would carry over into later rows,
        // so the guard restores them even when a check returns early. It stands after the
        // temporary folder and before the dialog: the dialog goes first, then the language is
        // reset, and the folder is deleted last.
        auto geri = qScopeGuard([] {
            ceviri::sozluk_klasorunu_ayarla({});
            ceviri::yukle(QStringLiteral("tr"));
            qApp->setLayoutDirection(Qt::LeftToRight);
            tema::yonleri_belirle();
        });
        // The remembered user is preselected, so only the password is missing for the picture and
        // the login.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, SON_KULLANICI, QStringLiteral("yonetici"));
        AcikGiris acik(sunucu_->adres());
        auto& [api, p, g] = acik;
        if (dil == u"ar") {
            QCOMPARE(p.layoutDirection(), Qt::RightToLeft);
            QCOMPARE(ceviri::yonsuz(g.durum->text()), QStringLiteral("الخادم متصل · الإصدار ") + sunucu_surumu_);
            // The two leading blanks are not part of the translated text: the dictionary key is
            // "Giriş yap" without them, and the button puts them in front in either language.
            QCOMPARE(g.dugme->text(), QStringLiteral("  تسجيل الدخول"));
        }
        g.sifre->setText(QStringLiteral("1234"));
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/giris_1_kimlik_%1.png").arg(dil)));
        QTest::keyClick(g.sifre, Qt::Key_Return);
        QVERIFY(p.isyeri_asamasinda());
        // Lets the event loop run for a moment, so that the second stage is laid out before the
        // picture is taken.
        QTest::qWait(20);
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/giris_2_isyeri_%1.png").arg(dil)));
        // The unreachable state, for a look at the longest message.
        ApiClient kapali(QStringLiteral("http://127.0.0.1:%1").arg(bos_port()));
        // A second dialog while the first is still open. Only a picture of it is needed, so it
        // waits to be exposed and not to become active.
        GirisPenceresi q(kapali);
        q.show();
        QVERIFY(QTest::qWaitForWindowExposed(&q));
        QVERIFY(q.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/giris_ulasilamiyor_%1.png").arg(dil)));
    }
};

// The moc file included after this supplies the meta-object code for the class; a Q_OBJECT class
// defined in a .cpp file does not link without it.
TARVELO_TEST_MAIN(GirisPenceresiTesti)
#include "tst_giris_penceresi.moc"
