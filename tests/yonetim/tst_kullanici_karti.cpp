// The user card list against the stand-in server: its rows, the permissions folded from the
// restrict switch and the twelve boxes into `yetkiler`, the role rule that hides (and never
// clears) the boxes of an administrator, the edit form's start values, the secrets sent only
// when typed and refused in the dialog unless four digits, the last active administrator,
// and the server's own refusals. Pictures of the dialog for both roles.

#include "api_client.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "olcek.h"
#include "sayfalar/yonetim/kullanici_sayfasi.h"
#include "tanim_fiksturu.h"
#include "tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace tanim_testi;

namespace {

// The page's full refusal text, kept in one place because both the last-administrator table and
// the single-user test compare the message box with it word for word.
const QString SON_ADMIN = QStringLiteral(
    "Son admin silinemez. Silinirse kullanıcı kartları, ayarlar ve dönem işlemleri kapanır; kalan kullanıcılar yeni bir admin açamaz.\n\n"
    "Önce başka bir kullanıcıyı admin yapın.");

// Turns a bare permission code into the form key of its box, so yetki("stok") is the page's prefix
// followed by "stok". The dialog knows the boxes by this prefixed key, while request bodies and
// records carry the bare code.
QString yetki(const char* kod) { return KullaniciSayfasi::YETKI_ONEKI + QString::fromLatin1(kod); }

// Compared as a set, the key order does not matter, but a missing key and an extra key both fail
// the test.
QSet<QString> anahtarlar(const QJsonObject& o)
{
    // Kept in a named list because begin() and end() must come from the same object; two calls of
    // keys() would give iterators into two different temporaries.
    const QStringList l = o.keys();
    return QSet<QString>(l.begin(), l.end());
}

// Asks isHidden() and not isVisible(), so the answer depends on whether the row itself was hidden
// and not on whether its parents are on screen. A key without a field counts as not visible too.
bool gorunur(CardDialog* k, const QString& anahtar)
{
    QWidget* a = k->alan(anahtar);
    return a && !a->isHidden();
}

} // namespace

// One server process serves the whole run, while init() sets up fresh fixture data for each test.
// A test usually logs in, opens the list, queues its answers for the coming dialogs and then
// clicks a button. The answers must be queued before the click, because they run while the click
// is still being handled; the checks after it read what the handlers captured, what the server
// logged and what the list shows.
class KullaniciKartiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> sunucu_;
    // Assigned anew by init(), so ids and the token have to be read from it inside the running
    // test and not carried over from an earlier one.
    Fikstur f_;

    // The qualified name is required: inside the class this member hides the helper of the same
    // name in tanim_testi, and an unqualified call with two arguments would not compile.
    std::unique_ptr<ApiClient> giris() { return tanim_testi::giris(*sunucu_, f_); }

    // The page is built on a reference to the client, so the client has to outlive it. The tests
    // declare the client first and the page second, which destroys them in the right order.
    std::unique_ptr<KullaniciSayfasi> ac(ApiClient& api)
    {
        auto s = std::make_unique<KullaniciSayfasi>(api);
        s->resize(1200, 600);
        s->show();
        // A window that is not exposed in time only leaves a warning, and the test goes on with
        // the page as it is.
        if (!QTest::qWaitForWindowExposed(s.get()))
            qWarning("list not exposed");
        return s;
    }

    QString goruntu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // Users seeded beside the fixture's two.
    void kullanicilar_ekle(const QJsonArray& l)
    {
        // The login name doubles as the seed's "ref", and the tenant is always overwritten with
        // the fixture's, so callers give neither. The password "1111" is filled in only when the
        // entry has none; yonetici_olmayan_yalniz_okur logs in with that default.
        QJsonArray k;
        for (const QJsonValue& v : l) {
            QJsonObject o = v.toObject();
            o.insert(QStringLiteral("ref"), o.value(QStringLiteral("kullanici_adi")));
            o.insert(QStringLiteral("tenant_id"), f_.d.tenant);
            if (!o.contains(QStringLiteral("sifre")))
                o.insert(QStringLiteral("sifre"), QStringLiteral("1111"));
            k.append(o);
        }
        // The seeding counts as done only when the reply has as many entries as users were sent;
        // otherwise the server's last error is printed.
        QVERIFY2(sunucu_->tohum(QJsonObject{{"kullanicilar", k}}).size() == k.size(), qPrintable(sunucu_->son_hata()));
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // A filter on the application object sees the events of every window, so it is taken off
        // once here, before any list or dialog opens. Without such a child there is nothing to
        // remove.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        sunucu_ = std::make_unique<SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    // Qt Test calls this before each test function and again before each data row, so rows cannot
    // build on each other's records.
    void init()
    {
        // Needed although cleanup() clears as well: a failed comparison there returns before its
        // own clearing, and the leftover answers would reach the next test's dialogs.
        DiyalogCevaplayici::temizle();
        bool tamam = false;
        f_ = kur(*sunucu_, &tamam);
        QVERIFY2(tamam, qPrintable(sunucu_->son_hata()));
        // Faults and the request log are cleared after the fixture is set up, so a test that reads
        // the log does not meet requests made during setup.
        sunucu_->arizalari_temizle();
        sunucu_->istekleri_temizle();
        // The expected labels and messages are Turkish literals, so the language is set back to
        // Turkish for every test.
        ceviri::yukle(QStringLiteral("tr"));
    }

    void cleanup()
    {
        // An answer still waiting means that an expected dialog never appeared, which the test's
        // other checks might not notice.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        sunucu_->arizalari_temizle();
    }

    void satirlar()
    {
        auto api = giris();
        auto l = ac(*api);
        QCOMPARE(l->tablo->columnCount(), 7);
        // Pins both the order of the columns and their wording: login name, full name, role label,
        // duty, e-mail, PIN state and active state. The cashier in the next row has neither duty
        // nor e-mail, and both show as "-".
        QCOMPARE(satir_metni(l->tablo, 0), (QStringList{"yonetici", "Demo Yönetici", "Admin", "İşletme sahibi", "yonetici@demo.invalid", "Açık", "Evet"}));
        QCOMPARE(satir_metni(l->tablo, 1), (QStringList{"kasiyer1", "Kasa Görevlisi", "Kullanıcı", "-", "-", "Açık", "Evet"}));
        // A role without a label shows as its value, none as "-"; no PIN as "-".
        QJsonObject k = l->_kayitlar.at(1);
        // Works on a copy of the loaded cashier record, so neither the list nor the server
        // changes. mid(2, 4) then cuts out role, duty, e-mail and PIN: the unknown role stays
        // "denetci", and the other three are "-".
        k.insert(QStringLiteral("rol"), QStringLiteral("denetci"));
        k.insert(QStringLiteral("pin_tanimli"), false);
        QCOMPARE(l->satir_degerleri(k).mid(2, 4), (QStringList{"denetci", "-", "-", "-"}));
        k.remove(QStringLiteral("rol"));
        QCOMPARE(l->satir_degerleri(k).at(2), QStringLiteral("-"));
        QVERIFY(l->grab().save(goruntu(QStringLiteral("tanimlar_kullanici_listesi.png"))));
    }

    // Only an administrator writes user cards: a user who may open the definitions but is
    // no administrator reads the list, and nothing offers a card whose save the server would
    // refuse.
    void yonetici_olmayan_yalniz_okur()
    {
        kullanicilar_ekle({QJsonObject{{"kullanici_adi", "tanimci"}, {"ad_soyad", "Tanım Görevlisi"}, {"rol", "kullanici"},
                                       {"yetkiler", QJsonArray{"tanimlar"}}}});
        auto api = giris();
        // giris() has already logged this client in as the fixture's user; the second login puts
        // the session on the new user before the page is built.
        api->giris(QStringLiteral("tanimci"), QStringLiteral("1111"));
        auto l = ac(*api);
        // The fixture's two users and the one just added: reading the list is allowed, and only
        // the buttons are withheld.
        QVERIFY(l->tablo->rowCount() >= 3);
        QVERIFY(l->yeni_butonu->isHidden());
        QVERIFY(l->duzenle_butonu->isHidden());
        QVERIFY(l->sil_butonu->isHidden());
        QStringList acilan;
        // Catches whatever dialog might open, notes its title and closes it, so a wrongly opened
        // card shows up as a failed comparison and does not block the run.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            acilan << d->windowTitle();
            d->reject();
            return true;
        });
        // Double-clicking a row is a second way to a card besides the hidden buttons.
        // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and
        // not to the table itself.
        const QRect r = l->tablo->visualItemRect(l->tablo->item(1, 0));
        QTest::mouseDClick(l->tablo->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        // Leaves time for a dialog that would open only after the click has returned.
        QTest::qWait(100);
        QCOMPARE(acilan, QStringList());
        // The catch-all was not used, as intended, and must be removed here, or the check in
        // cleanup() would count it as an unanswered dialog.
        DiyalogCevaplayici::temizle();
        // An administrator has all three.
        auto y = giris();
        auto m = ac(*y);
        QVERIFY(!m->yeni_butonu->isHidden() && !m->duzenle_butonu->isHidden() && !m->sil_butonu->isHidden());
    }

    // Null and an empty array mean different things: with the switch off the body carries null
    // even when boxes are ticked, while the switch on with no box ticked gives []. The array
    // follows the page's own order and not the order of ticking, so "raporlar", "alis" is sent as
    // "alis", "raporlar".
    void yetkiler_govdede_data()
    {
        QTest::addColumn<bool>("sinirla");
        QTest::addColumn<QStringList>("kutular");
        QTest::addColumn<QJsonValue>("beklenen");
        QTest::newRow("anahtar kapalı") << false << QStringList{} << QJsonValue();
        QTest::newRow("anahtar kapalı, kutular işaretli") << false << QStringList{"alis", "kasa"} << QJsonValue();
        QTest::newRow("Alış ve Raporlar") << true << QStringList{"raporlar", "alis"} << QJsonValue(QJsonArray{"alis", "raporlar"});
        QTest::newRow("hiçbiri") << true << QStringList{} << QJsonValue(QJsonArray{});
        // The twelve boxes are ticked in exactly the reverse of the expected order, so a list
        // built in ticking order could not pass.
        QTest::newRow("hepsi") << true << QStringList{"ayarlar", "tanimlar", "yedek", "devir", "kayitlar", "defter", "raporlar", "masraf", "kasa", "stok", "satis", "alis"}
                               << QJsonValue(QJsonArray{"alis", "satis", "stok", "kasa", "masraf", "raporlar", "defter", "kayitlar", "devir", "yedek", "tanimlar", "ayarlar"});
    }

    void yetkiler_govdede()
    {
        QFETCH(bool, sinirla);
        QFETCH(QStringList, kutular);
        QFETCH(QJsonValue, beklenen);
        auto api = giris();
        auto l = ac(*api);
        // Attached after the page is open, so the single signal expected below belongs to the save
        // and not to the first load.
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        kart_cevapla([sinirla, kutular](CardDialog* k) {
            yaz(k, QStringLiteral("kullanici_adi"), QStringLiteral("sevkiyat"));
            yaz(k, QStringLiteral("ad_soyad"), QStringLiteral("Sevkiyat Sorumlusu"));
            yaz(k, QStringLiteral("sifre"), QStringLiteral("9753"));
            isaretle(k, KullaniciSayfasi::YETKI_SINIRLA, sinirla);
            // The boxes are ticked whatever the switch says; the second data row needs ticked
            // boxes under a switch that is off.
            for (const QString& kod : kutular)
                isaretle(k, KullaniciSayfasi::YETKI_ONEKI + kod, true);
            kaydet(k);
        });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        const QJsonObject g = son_govde(*sunucu_, QStringLiteral("POST"), QStringLiteral("/tanimlar/kullanicilar"));
        // No form-only key, no PIN when none was typed, no `aktif` on create; the request id of
        // a repeat-safe create.
        QCOMPARE(anahtarlar(g),
                 (QSet<QString>{"kullanici_adi", "ad_soyad", "rol", "gorev", "email", "sifre", "yetkiler", "tenant_id", "istek_kimligi"}));
        // value() gives an undefined value for a missing key, which differs from null, so the rows
        // expecting null also prove that the key was sent.
        QCOMPARE(g.value("yetkiler"), beklenen);
        QCOMPARE(g.value("rol").toString(), QStringLiteral("kullanici"));
        QCOMPARE(g.value("tenant_id").toString(), f_.d.tenant);
        // The duty was never typed and travels as null, not as an empty string.
        QCOMPARE(g.value("gorev"), QJsonValue());
        QCOMPARE(sinyal.count(), 1);
        QCOMPARE(sutun(l->tablo, 0).last(), QStringLiteral("sevkiyat"));
        // The server keeps what was sent.
        const QJsonObject kayit = l->_kayitlar.last();
        // Read from the list's records after the save, so the permissions have made the whole way
        // to the server and back, with null and [] still distinct.
        QCOMPARE(kayit.value("yetkiler"), beklenen);
    }

    void admin_rolunde_yetki_satirlari_gizlenir()
    {
        auto api = giris();
        auto l = ac(*api);
        // Collects seven visibility answers in the order they are taken: two on the fresh card,
        // three after choosing "Admin" and two after returning to "Kullanıcı". The comparison at
        // the end expects true, true, false, false, false, true, true.
        QList<bool> adimlar;
        bool yetkiler_korundu = false;
        kart_cevapla([&](CardDialog* k) {
            // A new card starts with the first role and shows the rows.
            adimlar << gorunur(k, KullaniciSayfasi::YETKI_SINIRLA) << gorunur(k, yetki("ayarlar"));
            isaretle(k, KullaniciSayfasi::YETKI_SINIRLA, true);
            isaretle(k, yetki("satis"), true);
            sec(k, QStringLiteral("rol"), QStringLiteral("Admin"));
            adimlar << gorunur(k, KullaniciSayfasi::YETKI_SINIRLA) << gorunur(k, yetki("alis")) << gorunur(k, yetki("ayarlar"));
            // Lets pending layout events run after the rows were hidden, so that adjustSize() and
            // the picture use the shorter form.
            QTest::qWait(20);
            k->adjustSize();
            QVERIFY(k->grab().save(goruntu(QStringLiteral("tanimlar_kullanici_karti_admin.png"))));
            sec(k, QStringLiteral("rol"), QStringLiteral("Kullanıcı"));
            adimlar << gorunur(k, KullaniciSayfasi::YETKI_SINIRLA) << gorunur(k, yetki("satis"));
            // Hiding cleared nothing.
            yetkiler_korundu = k->deger(KullaniciSayfasi::YETKI_SINIRLA) == QJsonValue(true) && k->deger(yetki("satis")) == QJsonValue(true)
                && k->deger(yetki("alis")) == QJsonValue(false);
            k->adjustSize();
            QVERIFY(k->grab().save(goruntu(QStringLiteral("tanimlar_kullanici_karti.png"))));
            // The card is given up, since the test is about the form alone and leaves no user
            // behind.
            vazgec(k);
        });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        QCOMPARE(adimlar, (QList<bool>{true, true, false, false, false, true, true}));
        QVERIFY(yetkiler_korundu);
    }

    void admin_karti_yetkisiz_acilir()
    {
        // An administrator's card opens without the rows; the hidden switch keeps its value
        // and is folded like a visible one (the server ignores it for an administrator).
        QVERIFY(sunucu_->patch(QStringLiteral("/tanimlar/kullanicilar/") + f_.d.yonetici, QJsonObject{{"yetkiler", QJsonArray{"stok"}}}, f_.d.jeton).durum == 200);
        auto api = giris();
        auto l = ac(*api);
        satir_sec(l->tablo, 0);
        bool gizli = false;
        kart_cevapla([&gizli](CardDialog* k) {
            // Saves with nothing touched, so the "stok" found in the PATCH body can only come from
            // the values the hidden rows kept.
            gizli = !gorunur(k, KullaniciSayfasi::YETKI_SINIRLA) && !gorunur(k, yetki("stok"));
            kaydet(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        QVERIFY(gizli);
        QCOMPARE(son_govde(*sunucu_, QStringLiteral("PATCH"), QStringLiteral("/tanimlar/kullanicilar/") + f_.d.yonetici).value("yetkiler"),
                 QJsonValue(QJsonArray{"stok"}));
    }

    // The reverse of the folding on save: null opens the card with the switch off, an empty array
    // with the switch on and no box ticked, and a list with the switch on and just its own boxes
    // ticked.
    void duzenleme_formunun_baslangici_data()
    {
        QTest::addColumn<QJsonValue>("yetkiler");
        QTest::addColumn<bool>("anahtar");
        QTest::addColumn<QStringList>("isaretli");
        QTest::newRow("sınırsız") << QJsonValue() << false << QStringList{};
        QTest::newRow("boş liste") << QJsonValue(QJsonArray{}) << true << QStringList{};
        QTest::newRow("iki yetki") << QJsonValue(QJsonArray{"kasa", "devir"}) << true << QStringList{"kasa", "devir"};
    }

    void duzenleme_formunun_baslangici()
    {
        QFETCH(QJsonValue, yetkiler);
        QFETCH(bool, anahtar);
        QFETCH(QStringList, isaretli);
        QVERIFY(sunucu_->patch(QStringLiteral("/tanimlar/kullanicilar/") + f_.id("KASIYER"), QJsonObject{{"yetkiler", yetkiler}}, f_.d.jeton).durum == 200);
        auto api = giris();
        auto l = ac(*api);
        satir_sec(l->tablo, 1);
        QJsonObject degerler;
        QStringList alanlar;
        kart_cevapla([&](CardDialog* k) {
            degerler = k->veriler();
            // Only fields the form really has are noted, so the comparison below shows at once
            // that the login name is absent and that both secrets are there but empty.
            for (const QString& a : {QStringLiteral("kullanici_adi"), QStringLiteral("sifre"), QStringLiteral("pin")})
                if (k->alan(a))
                    alanlar << a + QLatin1Char('=') + alan_metni(k, a);
            vazgec(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        QCOMPARE(degerler.value(KullaniciSayfasi::YETKI_SINIRLA), QJsonValue(anahtar));
        QStringList goruldu;
        // Walks the page's own permission list, so the codes are gathered in that order; the
        // expected lists in the data rows have to keep it, "kasa" before "devir".
        for (const auto& y : KullaniciSayfasi::YETKILER)
            if (degerler.value(KullaniciSayfasi::YETKI_ONEKI + y.first).toBool())
                goruldu << y.first;
        QCOMPARE(goruldu, isaretli);
        // No login name on the edit form; both secrets start empty.
        QCOMPARE(alanlar, (QStringList{"sifre=", "pin="}));
        QCOMPARE(degerler.value("aktif"), QJsonValue(true));
        QCOMPARE(degerler.value("rol").toString(), QStringLiteral("kullanici"));
    }

    void bos_sifreler_gonderilmez()
    {
        auto api = giris();
        auto l = ac(*api);
        satir_sec(l->tablo, 1);
        QStringList etiketler;
        kart_cevapla([&etiketler](CardDialog* k) {
            // A label is matched to its field through its buddy, and the outer loop puts the
            // password's label before the PIN's, whatever order the dialog created them in.
            for (const char* a : {"sifre", "pin"})
                for (QLabel* e : k->findChildren<QLabel*>())
                    if (e->buddy() == k->alan(QString::fromLatin1(a)))
                        etiketler << e->text();
            // One harmless field is changed so that the save has something of its own to check.
            yaz(k, QStringLiteral("gorev"), QStringLiteral("Kasa"));
            kaydet(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        QCOMPARE(etiketler, (QStringList{"Parola (4 rakam) — boş: değişmez:", "Kasiyer terminali giriş şifresi (4 rakam) — boş: değişmez:"}));
        const QJsonObject g = son_govde(*sunucu_, QStringLiteral("PATCH"), QStringLiteral("/tanimlar/kullanicilar/") + f_.id("KASIYER"));
        // An edit sends no secret that was left empty, no login name and no tenant, but it does
        // send `aktif`, which a create leaves out.
        QCOMPARE(anahtarlar(g), (QSet<QString>{"ad_soyad", "rol", "gorev", "email", "yetkiler", "aktif"}));
        // The cashier's permissions were not touched, yet they are sent again; opening and saving
        // the card must hand back the same two codes.
        QCOMPARE(g.value("yetkiler"), QJsonValue(QJsonArray{"alis", "satis"}));
        QCOMPARE(g.value("gorev").toString(), QStringLiteral("Kasa"));
        // The PIN stays: the cashier still logs in with it.
        QVERIFY(sunucu_->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{"pin", "2468"}}).durum == 200);
        QCOMPARE(satir_metni(l->tablo, 1).at(5), QStringLiteral("Açık"));
    }

    void yazilan_sifreler_gonderilir()
    {
        auto api = giris();
        auto l = ac(*api);
        satir_sec(l->tablo, 1);
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("sifre"), QStringLiteral("8642"));
            yaz(k, QStringLiteral("pin"), QStringLiteral("1593"));
            kaydet(k);
        });
        QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
        const QJsonObject g = son_govde(*sunucu_, QStringLiteral("PATCH"), QStringLiteral("/tanimlar/kullanicilar/") + f_.id("KASIYER"));
        QVERIFY(g.contains(QStringLiteral("sifre")) && g.contains(QStringLiteral("pin")));
        // Finding the keys in the body is not enough: a login with the new password and one with
        // the new PIN show that the server took over both values.
        QVERIFY(!sunucu_->giris(QStringLiteral("kasiyer1"), QStringLiteral("8642")).isEmpty());
        QVERIFY(sunucu_->post(QStringLiteral("/oturum/pin-giris"), QJsonObject{{"pin", "1593"}}).durum == 200);
    }

    // An empty password is refused only on a new card, and then with the message about required
    // fields. A password or PIN that was typed but is too short gets its own message, on new and
    // edited cards alike; an empty PIN is accepted.
    void sifreler_dort_rakam_data()
    {
        QTest::addColumn<bool>("duzenleme");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("ileti");
        QTest::newRow("yeni: parola yok") << false << "" << "" << "Şu alanlar zorunlu:\n• Parola";
        QTest::newRow("yeni: parola 123") << false << "123" << "" << "Parola 4 rakam olmalı.";
        QTest::newRow("yeni: PIN 12") << false << "1234" << "12" << "Kasiyer şifresi 4 rakam olmalı.";
        QTest::newRow("düzenle: parola 1") << true << "1" << "" << "Parola 4 rakam olmalı.";
        QTest::newRow("düzenle: PIN 987") << true << "" << "987" << "Kasiyer şifresi 4 rakam olmalı.";
    }

    void sifreler_dort_rakam()
    {
        QFETCH(bool, duzenleme);
        QFETCH(QString, sifre);
        QFETCH(QString, pin);
        QFETCH(QString, ileti);
        auto api = giris();
        auto l = ac(*api);
        if (duzenleme)
            satir_sec(l->tablo, 1);
        // Marks the place in the server's log after the list has loaded, so the check at the end
        // sees only requests made from here on.
        const qint64 sira = son_sira(*sunucu_);
        bool acik_kaldi = false;
        QString kalan_sifre;
        kart_cevapla([&](CardDialog* k) {
            if (!duzenleme) {
                yaz(k, QStringLiteral("kullanici_adi"), QStringLiteral("yeni.kisi"));
                yaz(k, QStringLiteral("ad_soyad"), QStringLiteral("Yeni Kişi"));
            }
            yaz(k, QStringLiteral("sifre"), sifre);
            yaz(k, QStringLiteral("pin"), pin);
            kaydet(k);
            // Read after the message box has been answered and before the card is given up: the
            // refusal has to leave the card open with the typed password still in it.
            acik_kaldi = k->isVisible();
            kalan_sifre = alan_metni(k, QStringLiteral("sifre"));
            vazgec(k);
        });
        // Answers the message box that kaydet() raises while the card's own handler is still
        // running, so it has to be queued before the click.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(duzenleme ? l->duzenle_butonu : l->yeni_butonu, Qt::LeftButton);
        // The texts seen are the box's title followed by its message, and nothing else: one box
        // for each refused save.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eksik bilgi", ileti}));
        QVERIFY(acik_kaldi);
        QCOMPARE(kalan_sifre, sifre);
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
    }

    void pin_ile_yeni_kullanici()
    {
        auto api = giris();
        auto l = ac(*api);
        kart_cevapla([](CardDialog* k) {
            yaz(k, QStringLiteral("kullanici_adi"), QStringLiteral("tezgah2"));
            yaz(k, QStringLiteral("ad_soyad"), QStringLiteral("Tezgâh İki"));
            yaz(k, QStringLiteral("email"), QStringLiteral("tezgah2@demo.invalid"));
            yaz(k, QStringLiteral("sifre"), QStringLiteral("4444"));
            yaz(k, QStringLiteral("pin"), QStringLiteral("5555"));
            kaydet(k);
        });
        QTest::mouseClick(l->yeni_butonu, Qt::LeftButton);
        const QJsonObject g = son_govde(*sunucu_, QStringLiteral("POST"), QStringLiteral("/tanimlar/kullanicilar"));
        QVERIFY(g.contains(QStringLiteral("pin")));
        QCOMPARE(g.value("email").toString(), QStringLiteral("tezgah2@demo.invalid"));
        // The PIN itself is not shown; its column only says "Açık" once one is set. The duty left
        // empty shows as "-".
        QCOMPARE(satir_metni(l->tablo, 2), (QStringList{"tezgah2", "Tezgâh İki", "Kullanıcı", "-", "tezgah2@demo.invalid", "Açık", "Evet"}));
    }

    // ---- The last active administrator ----

    void son_aktif_admin_data()
    {
        QTest::addColumn<QJsonArray>("ekler");       // users beside the fixture's two
        QTest::addColumn<QString>("silinecek");     // by login name
        QTest::addColumn<QString>("ileti");         // the obstacle, or empty: the question comes
        QTest::newRow("tek aktif admin") << QJsonArray{} << "yonetici" << SON_ADMIN;
        // The inactive administrator does not count as a second one, so deleting "yonetici" is
        // still refused, while the next row shows that the inactive one may go.
        QTest::newRow("pasif admin sayılmaz")
            << QJsonArray{QJsonObject{{"kullanici_adi", "eski.admin"}, {"ad_soyad", "Eski Admin"}, {"rol", "admin"}, {"aktif", false}}} << "yonetici"
            << SON_ADMIN;
        QTest::newRow("pasif admin silinebilir")
            << QJsonArray{QJsonObject{{"kullanici_adi", "eski.admin"}, {"ad_soyad", "Eski Admin"}, {"rol", "admin"}, {"aktif", false}}} << "eski.admin"
            << "";
        QTest::newRow("iki aktif admin")
            << QJsonArray{QJsonObject{{"kullanici_adi", "ikinci.admin"}, {"ad_soyad", "İkinci Admin"}, {"rol", "admin"}}} << "ikinci.admin" << "";
        QTest::newRow("sıradan kullanıcı") << QJsonArray{} << "kasiyer1" << "";
    }

    void son_aktif_admin()
    {
        QFETCH(QJsonArray, ekler);
        QFETCH(QString, silinecek);
        QFETCH(QString, ileti);
        if (!ekler.isEmpty())
            kullanicilar_ekle(ekler);
        auto api = giris();
        auto l = ac(*api);
        l->aktif_suzgeci->setChecked(false);   // inactive users count for the rules all the same
        // Looked up before the search only to make sure the user is listed at all; once the search
        // has narrowed the list, the user is taken from row 0.
        const int r = satir_bul(l->tablo, 0, silinecek);
        QVERIFY(r >= 0);
        // Searching hides the others: the rules still count every loaded user.
        l->arama_alani->setText(silinecek);
        satir_sec(l->tablo, 0);
        const qint64 sira = son_sira(*sunucu_);
        // The one queued answer serves both outcomes. "No" turns the deletion down when the
        // question comes, so no request may follow in either case.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(g.value(0), QStringLiteral("Kullanıcı sil"));
        // When nothing stands in the way, the question names the user by login and full name, as
        // in "kasiyer1 — Kasa Görevlisi"; the full name is taken from the first shown record.
        if (ileti.isEmpty())
            QCOMPARE(g.value(1), QStringLiteral("%1 — %2\n\nBu kullanıcı silinsin mi? Bu işlem geri alınamaz.")
                                     .arg(silinecek, l->_gorunen.at(0).value("ad_soyad").toString()));
        else
            QCOMPARE(g.value(1), ileti);
        QCOMPARE(istekler_sonra(*sunucu_, sira), QStringList());
    }

    void tek_kullanici_admin_ise_admin_iletisi()
    {
        // The only user is an administrator: the administrator's message, before the
        // last-record rule.
        QCOMPARE(sunucu_->sil(QStringLiteral("/tanimlar/kullanicilar/") + f_.id("KASIYER"), f_.d.jeton).durum, 204);
        auto api = giris();
        auto l = ac(*api);
        QCOMPARE(l->_kayitlar.size(), 1);
        satir_sec(l->tablo, 0);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Kullanıcı sil", SON_ADMIN}));
    }

    void kullanici_silinir()
    {
        auto api = giris();
        auto l = ac(*api);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        satir_sec(l->tablo, 1);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        // The request is looked up by the cashier's own id, and exactly one must be found, so
        // neither a second deletion nor one aimed at another user would pass.
        const QJsonArray silme = sunucu_->istekler(QStringLiteral("DELETE"), QStringLiteral("/tanimlar/kullanicilar/") + f_.id("KASIYER"));
        QCOMPARE(silme.size(), 1);
        // The deleting user travels under its own key.
        QCOMPARE(silme.first().toObject().value("sorgu").toObject().value("silen_kullanici_id").toString(), f_.d.yonetici);
        // The row disappears without a reload by the test, and the change is announced exactly
        // once.
        QCOMPARE(sutun(l->tablo, 0), QStringList{"yonetici"});
        QCOMPARE(sinyal.count(), 1);
    }

    // ---- The server's own refusals ----

    void sunucunun_retleri_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("kendini silme") << "kendi" << "Silinemedi";
        QTest::newRow("son admini indirme") << "indir" << "Güncellenemedi";
        QTest::newRow("alınmış PIN") << "pin" << "Güncellenemedi";
    }

    void sunucunun_retleri()
    {
        QFETCH(QString, durum);
        QFETCH(QString, baslik);
        // Two active administrators, so that the page's own rule lets the deletion through.
        if (durum == u"kendi")
            kullanicilar_ekle(QJsonArray{QJsonObject{{"kullanici_adi", "ikinci.admin"}, {"ad_soyad", "İkinci Admin"}, {"rol", "admin"}}});
        auto api = giris();
        auto l = ac(*api);
        QSignalSpy sinyal(l.get(), &KartListesi::kartlar_degisti);
        QJsonObject geri_gelen;
        if (durum == u"kendi") {
            satir_sec(l->tablo, satir_bul(l->tablo, 0, QStringLiteral("yonetici")));
            // Two boxes come one after the other, and the answers are used in that order: "Yes" to
            // the page's question, then "Ok" to the server's refusal.
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            QTest::mouseClick(l->sil_butonu, Qt::LeftButton);
        } else {
            const bool indir = durum == u"indir";
            satir_sec(l->tablo, satir_bul(l->tablo, 0, indir ? QStringLiteral("yonetici") : QStringLiteral("kasiyer1")));
            // The answers follow the course of a refused save: this one fills in and saves the
            // card, the "Ok" closes the refusal, and the second card answer reads the form as it
            // comes back. The changed duty is an extra mark showing that the other typed values
            // survive as well.
            kart_cevapla([indir](CardDialog* k) {
                if (indir)
                    sec(k, QStringLiteral("rol"), QStringLiteral("Kullanıcı"));
                else
                    yaz(k, QStringLiteral("pin"), DEMO_PIN);   // the administrator's PIN
                yaz(k, QStringLiteral("gorev"), QStringLiteral("Değişen görev"));
                kaydet(k);
            });
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            kart_cevapla([&geri_gelen](CardDialog* k) {
                geri_gelen = k->veriler();
                vazgec(k);
            });
            QTest::mouseClick(l->duzenle_butonu, Qt::LeftButton);
            QCOMPARE(geri_gelen.value("gorev").toString(), QStringLiteral("Değişen görev"));
            // The value that caused the refusal is also still in the form, so the user can correct
            // it without typing everything again.
            if (indir)
                QCOMPARE(geri_gelen.value("rol").toString(), QStringLiteral("kullanici"));
            else
                QCOMPARE(geri_gelen.value("pin").toString(), DEMO_PIN);
        }
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        // Other texts may come before the refusal, such as the deletion question, so its title is
        // searched for and the entry right after it is taken as the message.
        const int i = g.indexOf(baslik);
        QVERIFY2(i >= 0, qPrintable(g.join(" | ")));
        const QString metin = g.value(i + 1);
        if (durum == u"kendi")
            QCOMPARE(metin, QStringLiteral("Kendi kullanıcınızı silemezsiniz."));
        else if (durum == u"indir")
            QCOMPARE(metin, QStringLiteral("Son aktif admin pasif yapılamaz ya da rolü değiştirilemez.\n\nÖnce başka bir kullanıcıyı admin yapın."));
        else
            QCOMPARE(metin, QStringLiteral("Bu kasiyer şifresi başka bir kullanıcıda kayıtlı; başka bir şifre seçin."));
        // Nothing was changed on the server, so the page must not announce a change.
        QCOMPARE(sinyal.count(), 0);
    }
};

// The test class with its Q_OBJECT is declared in this source file and not in a header, so the
// generated moc code has to be included at the end, after the class is complete.
TARVELO_TEST_MAIN(KullaniciKartiTesti)
#include "tst_kullanici_karti.moc"
