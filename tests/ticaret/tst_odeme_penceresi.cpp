// The payment window against the stand-in server's payment types (the business's list with
// a card type of its own code "kart"): the choice and remaining rules step by step in both
// variants (the desk variant typed into, the touch variant tapped with synthetic touch
// events through the number pad), stored splits, the result's order, sizes, cancelling,
// and pictures of both variants left to right and right to left.

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "kasiyer/tuslar.h"
#include "olcek.h"
#include "sayfa_testi.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "sayi_alani.h"
#include "sigma_olcusu.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

using test_destek::DiyalogCevaplayici;

namespace {

// The same value goes to the server reset and to the login in initTestCase(), so the two have to
// stay equal.
const QString PAROLA = QStringLiteral("1234");

// The touch device is made on the first call and reused after that, so the press and the release
// of a tap come from one device. The first call has to come after the application object exists,
// which holds inside a test slot.
QPointingDevice* dokunmatik_ekran()
{
    static QPointingDevice* aygit = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return aygit;
}

// Where a finger or the mouse presses a widget: a tick box on its indicator (only the
// indicator and the text take a press), anything else in its middle.
QPoint basilacak_yer(QWidget* w)
{
    if (auto* kutu = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton secenek;
        // initFrom copies the box's rectangle, state and layout direction, so the indicator is
        // also found when the box is laid out right to left. The box itself is passed to the style
        // as well, because the indicator's size is set in the box's own style sheet.
        secenek.initFrom(kutu);
        return kutu->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &secenek, kutu).center();
    }
    return w->rect().center();
}

// One tap: a touch press and release (Qt gives the widget the mouse press and release it
// makes of them).
void dokun(QWidget* w)
{
    const QPoint yer = basilacak_yer(w);
    // Each temporary event sequence sends its touch when it is destroyed at the semicolon, so the
    // press is delivered before the release is built. Both use touch id 0 and therefore count as
    // one finger.
    QTest::touchEvent(w, dokunmatik_ekran()).press(0, yer, w);
    QTest::touchEvent(w, dokunmatik_ekran()).release(0, yer, w);
}

// Empty text gives an empty array, which the data rows use for "nothing stored". Text that does
// not parse gives the same, so a typing error in a row's JSON shows up as a window with no stored
// types.
QJsonArray dizi(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).array();
}

// The result is compared as compact text. QJsonObject keeps its keys sorted, so "odeme_tipi" comes
// before "tutar" in each entry, and an amount written as the number 600 would differ from the
// expected "600".
QString metin(const QJsonArray& a)
{
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

} // namespace

// Each test builds its own window on the client that initTestCase() logged in, and drives it
// through tikla() and tutar_gir(), which pick mouse and keys or touch by the window's variant. The
// main rules are table driven: kurallar_data() describes steps and the expected end state,
// kurallar() plays them. Pads that open during a test are answered by callbacks queued beforehand
// in DiyalogCevaplayici, a queue shared by the tests, which is why init() and cleanup() look after
// it.
class OdemePenceresiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // Declared after the server process, so it is destroyed first and the client does not outlive
    // the server it talks to.
    std::unique_ptr<ApiClient> api_;

    // Gives null when no row has the code. kurallar() checks for that because its codes come from
    // the data table; the other tests use the result directly and rely on initTestCase() having
    // seeded "kart".
    OdemeSatiri* satir(OdemePenceresi& p, const QString& kod)
    {
        for (OdemeSatiri* s : p.satirlar)
            if (s->kod == kod)
                return s;
        return nullptr;
    }

    // The variant is asked from the window, so the same test steps serve both. The mouse path
    // presses the same spot as the touch path, since a tick box takes a press on its indicator but
    // not in the empty middle of a wide row.
    void tikla(OdemePenceresi& p, QWidget* w)
    {
        if (p.dokunmatik())
            dokun(w);
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, basilacak_yer(w));
    }

    // Enters an amount as the variant does: typed at the desk, through the pad by touch.
    void tutar_gir(OdemePenceresi& p, OdemeSatiri* s, const QString& deger)
    {
        // The click gives the field the focus and selectAll makes the typed text replace the old
        // amount. An empty value needs the Backspace, because typing an empty string sends no key
        // and would leave the old amount in place.
        if (!p.dokunmatik()) {
            QTest::mouseClick(s->tutar_alani, Qt::LeftButton);
            s->tutar_alani->selectAll();
            if (deger.isEmpty())
                QTest::keyClick(s->tutar_alani, Qt::Key_Backspace);
            else
                QTest::keyClicks(s->tutar_alani, deger);
            return;
        }
        // The answer is queued before the tap that opens the pad, since a modal pad can keep
        // control until it is closed. The title is written through a reference to this local, so
        // the function has to wait for the answer to be used before it reads the title or returns.
        QString baslik;
        DiyalogCevaplayici::ozel([deger, &baslik](QDialog* d) {
            auto* ped = qobject_cast<SayiGirisPenceresi*>(d);
            if (!ped)
                return false;
            baslik = ped->windowTitle();
            // The pad opens with the field's present amount, so it is cleared first. With an empty
            // value no further key follows and the pad is confirmed empty.
            dokun(ped->tus_takimi->tus(QStringLiteral("C")));
            // The comma has a button of its own and the other characters are looked up on the key
            // pad by their text. For "12,5" the taps are 1, 2, comma, 5. The cast gives both sides
            // of the choice a common pointer type.
            for (const QChar c : deger)
                dokun(c == u',' ? static_cast<QWidget*>(ped->virgul_dugmesi) : ped->tus_takimi->tus(QString(c)));
            dokun(ped->tamam_dugmesi);
            return true;
        });
        dokun(s->tutar_alani);
        // First the queued answer has to be used, then the pad has to be gone: no modal widget is
        // left, or only the payment window itself. Without the second wait the next tap could meet
        // a pad that is still closing.
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &p);
        // The pad carries the name of the row whose field was tapped, which proves that the right
        // field opened it. A failing check in this helper marks the test as failed but returns
        // only from the helper, not from the calling test.
        QCOMPARE(baslik, s->kutucuk->text());
    }

    // Each row as "code:ticked:text:enabled:automatic".
    static QStringList durum(const OdemePenceresi& p)
    {
        // "pesin:1:1.000:0:1" reads as ticked, showing 1.000, field locked, amount filled in by
        // the window. Since all rows are listed, a step that disturbs a row it should not touch is
        // caught too.
        QStringList l;
        for (const OdemeSatiri* s : p.satirlar)
            l << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(s->kod)
                     .arg(s->secili() ? 1 : 0)
                     .arg(s->tutar_alani->text())
                     .arg(s->tutar_alani->isEnabled() ? 1 : 0)
                     .arg(s->otomatik ? 1 : 0);
        return l;
    }

    // Waits until the window is really on the screen before input is sent to it. A failure here
    // ends only this helper; the calling test goes on with its next line.
    void pencereyi_ac(OdemePenceresi& p)
    {
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
    }

private slots:
    void initTestCase()
    {
        test_destek::turkce_sayfa_ortami();
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // The order matters from here on: the server is reset, then the card type is seeded, then
        // the client logs in with the password given to the reset. A failing check in this slot
        // makes QtTest skip the tests.
        QVERIFY(sunucu_->sifirla(true, PAROLA, QStringLiteral("5678")));
        // The card payments of this business have a code of their own.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"liste_ogeleri", QJsonArray{QJsonObject{{"ref", "kart"}, {"liste_kodu", "odeme_tipi"}, {"etiket", "Kart"}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        api_ = std::make_unique<ApiClient>(sunucu_->adres());
        const QJsonObject k = api_->giris(QStringLiteral("yonetici"), PAROLA);
        // The first company of the login reply becomes the active one. Without it the window
        // offers just the two minimum choices, as secenekler_isletmenin_listesinden() shows, and
        // the tests that look for "kart" would find no row.
        api_->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
    }

    void init() { DiyalogCevaplayici::temizle(); }

    void cleanup()
    {
        // An answer still waiting means that an expected dialog did not open, so the test fails.
        // The comparison returns on failure and leaves the queue as it is, which is why init()
        // empties it again before the next test.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
    }

    void secenekler_isletmenin_listesinden()
    {
        // The seeded type comes after the two others and is known by its own code, with its label
        // as the tick box's text. The total is shown with thousands grouping, and the result stays
        // empty as long as nothing is confirmed.
        OdemePenceresi p(*api_, Ondalik(1000), QStringLiteral("TRY"), nullptr, false);
        QStringList l;
        for (const OdemeSatiri* s : p.satirlar)
            l << s->kod + QLatin1Char('=') + s->kutucuk->text();
        QCOMPARE(l, (QStringList{"acik_hesap=Açık hesap", "pesin=Peşin", "kart=Kart"}));
        QCOMPARE(p.windowTitle(), QStringLiteral("Ödeme al"));
        QCOMPARE(p.baslik_etiketi->text(), QStringLiteral("Toplam: 1.000 TRY"));
        QVERIFY(p.sonuc.isEmpty());

        // Without a business the two minimum choices; without a currency no blank for it.
        ApiClient sirketsiz(sunucu_->adres());
        // A missing total counts as zero, both in the heading and in the stored value.
        OdemePenceresi q(sirketsiz, std::nullopt, QString(), nullptr, true);
        l.clear();
        for (const OdemeSatiri* s : q.satirlar)
            l << s->kod + QLatin1Char('=') + s->kutucuk->text();
        QCOMPARE(l, (QStringList{"acik_hesap=Açık hesap", "pesin=Peşin"}));
        QCOMPARE(q.baslik_etiketi->text(), QStringLiteral("Toplam: 0"));
        QCOMPARE(q.toplam, Ondalik(0));
    }

    // In the steps "+kod" ticks a type, "-kod" unticks it and "kod=tutar" enters an amount, played
    // from left to right. The expected rows use the form of durum(). An empty "sonuc" means that
    // the window must refuse to confirm.
    void kurallar_data()
    {
        QTest::addColumn<bool>("dokunmatik");
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<QString>("mevcut");
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("kalan");
        QTest::addColumn<QString>("sonuc");
        for (const bool d : {false, true}) {
            const QByteArray on = d ? "dokunmatik: " : "masa: ";
            // Here satir adds a data row and is not the member function of that name. It prefixes
            // the variant to the name, so both passes of the loop give distinct names, and fills
            // the first column; what follows on each row therefore starts at "toplam".
            auto satir = [&](const char* ad) -> QTestData& { return QTest::newRow((on + ad).constData()) << d; };
            // A type that is alone takes the whole total: its field is filled, locked and marked
            // automatic.
            satir("tek tip bütün tutarı alır") << "1000" << "" << QStringList{"+pesin"}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:1.000:0:1", "kart:0::0:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"pesin","tutar":"1000"}])";
            // With a second type the window can no longer know the split, so the automatic 1.000
            // is cleared and both fields open empty.
            satir("ikinci tip otomatik tutarı siler") << "1000" << "" << QStringList{"+pesin", "+kart"}
                << QStringList{"acik_hesap:0::0:0", "pesin:1::1:0", "kart:1::1:0"} << "Seçtiğiniz yöntemlerden birine tutar girilmedi." << "";
            satir("500 + 500 tamamlar") << "1000" << "" << QStringList{"+pesin", "+kart", "pesin=500", "kart=500"}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:500:1:0", "kart:1:500:1:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"pesin","tutar":"500"},{"odeme_tipi":"kart","tutar":"500"}])";
            // 600 + 500 = 1100 against 1000, so 100 is too much and nothing can be confirmed.
            satir("600 + 500 fazla") << "1000" << "" << QStringList{"+pesin", "+kart", "pesin=600", "kart=500"}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:600:1:0", "kart:1:500:1:0"} << "100 TRY fazla girildi." << "";
            satir("400 + 500 kalan") << "1000" << "" << QStringList{"+pesin", "+kart", "pesin=400", "kart=500"}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:400:1:0", "kart:1:500:1:0"} << "100 TRY kaldı." << "";
            // Unticking "kart" drops its 700 and leaves "pesin" alone. Its 300 does not cover the
            // total, so it is replaced by an automatic 1.000.
            satir("kaldırılan tipin tutarı silinir, kalan tip bütünü alır") << "1000" << ""
                << QStringList{"+pesin", "+kart", "pesin=300", "kart=700", "-kart"}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:1.000:0:1", "kart:0::0:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"pesin","tutar":"1000"}])";
            // As above, but the type left alone already holds 1000. The field is locked all the
            // same, while the amount is not rewritten and so keeps its automatic mark at 0.
            satir("bütünü tutan kalan tip yeniden yazılmaz") << "1000" << "" << QStringList{"+pesin", "+kart", "pesin=1000", "-kart"}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:1.000:0:0", "kart:0::0:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"pesin","tutar":"1000"}])";
            satir("boşaltılan tutar engeller") << "1000" << "" << QStringList{"+pesin", "+kart", "pesin=500", "kart=500", "kart="}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:500:1:0", "kart:1::1:0"} << "Seçtiğiniz yöntemlerden birine tutar girilmedi." << "";
            // "kart" is ticked and filled first, yet the result lists "acik_hesap" first: the
            // order is that of the rows, not of the user's steps.
            satir("sonuç seçeneklerin sırasıyla") << "1000" << "" << QStringList{"+kart", "+acik_hesap", "kart=250", "acik_hesap=750"}
                << QStringList{"acik_hesap:1:750:1:0", "pesin:0::0:0", "kart:1:250:1:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"acik_hesap","tutar":"750"},{"odeme_tipi":"kart","tutar":"250"}])";
            // The total is given with a point, the user types a comma and the field shows a comma,
            // while the result is written with a point again: 8 + 12.5 = 20.5.
            satir("ondalıklı tutarlar noktayla") << "20.5" << "" << QStringList{"+acik_hesap", "+pesin", "acik_hesap=8", "pesin=12,5"}
                << QStringList{"acik_hesap:1:8:1:0", "pesin:1:12,5:1:0", "kart:0::0:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"acik_hesap","tutar":"8"},{"odeme_tipi":"pesin","tutar":"12.5"}])";
            satir("binlik tutar") << "2500" << "" << QStringList{"+acik_hesap", "+pesin", "acik_hesap=1500", "pesin=1000"}
                << QStringList{"acik_hesap:1:1.500:1:0", "pesin:1:1.000:1:0", "kart:0::0:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"acik_hesap","tutar":"1500"},{"odeme_tipi":"pesin","tutar":"1000"}])";
            satir("seçim yok") << "1000" << "" << QStringList{}
                << QStringList{"acik_hesap:0::0:0", "pesin:0::0:0", "kart:0::0:0"} << "Ödeme yöntemi seçin." << "";
            // A zero total gives the single type no amount to fill in, so the field stays empty
            // and locked without the automatic mark, and the window asks for an amount.
            satir("sıfır toplam onaylanamaz") << "0" << "" << QStringList{"+pesin"}
                << QStringList{"acik_hesap:0::0:0", "pesin:1::0:0", "kart:0::0:0"} << "Seçtiğiniz yöntemlerden birine tutar girilmedi." << "";
            // Stored amounts are read both as text ("600") and as a number (400); the result
            // writes both as text. No step is needed, the stored split alone completes the total.
            satir("kayıtlı iki tip tutuyor") << "1000" << R"([{"odeme_tipi":"pesin","tutar":"600"},{"odeme_tipi":"kart","tutar":400}])" << QStringList{}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:600:1:0", "kart:1:400:1:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"pesin","tutar":"600"},{"odeme_tipi":"kart","tutar":"400"}])";
            // A stored split of several types is kept as it was when the total changes: 1200 -
            // (600 + 400) = 200 is left for the user to place.
            satir("kayıtlı bölüşüm, toplam arttı") << "1200" << R"([{"odeme_tipi":"pesin","tutar":"600"},{"odeme_tipi":"kart","tutar":"400"}])" << QStringList{}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:600:1:0", "kart:1:400:1:0"} << "200 TRY kaldı." << "";
            satir("kayıtlı bölüşüm, toplam azaldı") << "900" << R"([{"odeme_tipi":"pesin","tutar":"600"},{"odeme_tipi":"kart","tutar":"400"}])" << QStringList{}
                << QStringList{"acik_hesap:0::0:0", "pesin:1:600:1:0", "kart:1:400:1:0"} << "100 TRY fazla girildi." << "";
            // A stored type that the list no longer offers is dropped, and the window starts with
            // nothing ticked.
            satir("kayıtlı tip artık yok") << "1000" << R"([{"odeme_tipi":"kredi_karti","tutar":"1000"}])" << QStringList{}
                << QStringList{"acik_hesap:0::0:0", "pesin:0::0:0", "kart:0::0:0"} << "Ödeme yöntemi seçin." << "";
            // A single stored type follows the new total: the stored 800 gives way to an automatic
            // 1.250,5.
            satir("kayıtlı tek tip yeni toplamı alır") << "1250.5" << R"([{"odeme_tipi":"kart","tutar":"800"}])" << QStringList{}
                << QStringList{"acik_hesap:0::0:0", "pesin:0::0:0", "kart:1:1.250,5:0:1"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"kart","tutar":"1250.5"}])";
            // "banka" is not in the list and is dropped. That leaves one type, so the rule for a
            // single type applies and the stored 600 becomes 1.000.
            satir("kalan tek kayıtlı tip bütünü alır") << "1000" << R"([{"odeme_tipi":"pesin","tutar":"600"},{"odeme_tipi":"banka","tutar":"400"}])"
                << QStringList{} << QStringList{"acik_hesap:0::0:0", "pesin:1:1.000:0:1", "kart:0::0:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"pesin","tutar":"1000"}])";
            // Ticking a third type leaves the stored amounts alone, since they were not filled in
            // automatically: 200 + 600 + 400 = 1200.
            satir("kayıtlıyı tamamlamak") << "1200" << R"([{"odeme_tipi":"pesin","tutar":"600"},{"odeme_tipi":"kart","tutar":"400"}])"
                << QStringList{"+acik_hesap", "acik_hesap=200"}
                << QStringList{"acik_hesap:1:200:1:0", "pesin:1:600:1:0", "kart:1:400:1:0"} << "Tutar tamamlandı."
                << R"([{"odeme_tipi":"acik_hesap","tutar":"200"},{"odeme_tipi":"pesin","tutar":"600"},{"odeme_tipi":"kart","tutar":"400"}])";
        }
        // "1,2,3" stays visible in the field but counts as zero. The 1000 on "kart" covers the
        // total by itself, yet the ticked type without a usable amount still blocks the confirm.
        QTest::newRow("masa: okunamayan tutar sıfır sayılır") << false << "1000" << "" << QStringList{"+pesin", "+kart", "pesin=1,2,3", "kart=1000"}
            << QStringList{"acik_hesap:0::0:0", "pesin:1:1,2,3:1:0", "kart:1:1.000:1:0"} << "Seçtiğiniz yöntemlerden birine tutar girilmedi." << "";
    }

    void kurallar()
    {
        QFETCH(bool, dokunmatik);
        QFETCH(QString, toplam);
        QFETCH(QString, mevcut);
        QFETCH(QStringList, adimlar);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, kalan);
        QFETCH(QString, sonuc);
        OdemePenceresi p(*api_, Ondalik::oku(toplam), QStringLiteral("TRY"), nullptr, dokunmatik, dizi(mevcut));
        pencereyi_ac(p);
        for (const QString& adim : adimlar) {
            if (adim.startsWith(u'+') || adim.startsWith(u'-')) {
                OdemeSatiri* s = satir(p, adim.mid(1));
                QVERIFY(s);
                // A press toggles the box, so the state before it is checked as well: a "+" step
                // on a type that is already ticked fails here and does not quietly untick it.
                QCOMPARE(s->secili(), adim.startsWith(u'-'));
                tikla(p, s->kutucuk);
                QCOMPARE(s->secili(), adim.startsWith(u'+'));
            } else {
                OdemeSatiri* s = satir(p, adim.section(u'=', 0, 0));
                QVERIFY(s);
                // Everything after the first equals sign is the amount. For "kart=" that is an
                // empty string, which tutar_gir() takes as clearing the field.
                tutar_gir(p, s, adim.section(u'=', 1));
            }
        }
        QCOMPARE(durum(p), satirlar);
        QCOMPARE(p.kalan_etiketi->text(), kalan);
        // The expected result decides the rest: with one, the remaining line is green and the
        // confirm button works; without one, the line is red and the button is disabled.
        const bool tamam = !sonuc.isEmpty();
        QVERIFY(p.kalan_etiketi->styleSheet().contains(tamam ? QStringLiteral("#2E8B6B") : QStringLiteral("#b3261e")));
        QVERIFY(p.kalan_etiketi->styleSheet().contains(QStringLiteral("font-size: 20px; font-weight: 700;")));
        QCOMPARE(p.kaydet_dugmesi->isEnabled(), tamam);
        // The button is pressed in both cases, so a refused payment is tested against a real press
        // too. On success the closing is waited for, because it need not have happened when the
        // press returns.
        tikla(p, p.kaydet_dugmesi);
        if (tamam) {
            QTRY_VERIFY(!p.isVisible());
            QCOMPARE(p.result(), int(QDialog::Accepted));
            QCOMPARE(metin(p.sonuc), sonuc);
        } else {
            // A disabled confirm does nothing, and neither does the confirm step itself.
            p._kaydet();
            QVERIFY(p.isVisible());
            QVERIFY(p.sonuc.isEmpty());
        }
    }

    // The columns are pixel sizes: the type name's font, the side of the tick box's indicator, the
    // least height of the amount field and the amount's font.
    void boyutlar_data()
    {
        QTest::addColumn<bool>("dokunmatik");
        QTest::addColumn<int>("yazi");
        QTest::addColumn<int>("gosterge");
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("tutar_yazisi");
        QTest::newRow("dokunmatik") << true << 19 << 28 << 52 << 20;
        QTest::newRow("masa") << false << 14 << 21 << 40 << 15;
    }

    void boyutlar()
    {
        QFETCH(bool, dokunmatik);
        QFETCH(int, yazi);
        QFETCH(int, gosterge);
        QFETCH(int, yukseklik);
        QFETCH(int, tutar_yazisi);
        OdemePenceresi p(*api_, Ondalik(100), QStringLiteral("TRY"), nullptr, dokunmatik);
        pencereyi_ac(p);
        const OdemeSatiri* s = p.satirlar.first();
        QCOMPARE(s->kutucuk->font().pixelSize(), yazi);
        QVERIFY(s->kutucuk->styleSheet().contains(QStringLiteral("width: %1px; height: %1px;").arg(gosterge)));
        QCOMPARE(s->tutar_alani->minimumHeight(), yukseklik);
        QCOMPARE(s->tutar_alani->maximumWidth(), 200);
        QCOMPARE(s->tutar_alani->font().pixelSize(), tutar_yazisi);
        // The heading is not scaled.
        QCOMPARE(p.baslik_etiketi->font().pixelSize(), 26);
        QVERIFY(p.minimumWidth() >= 560);
        QVERIFY(p.kaydet_dugmesi->height() >= 60);
        // The confirm button is twice as wide as the cancel button.
        QVERIFY(qAbs(p.kaydet_dugmesi->width() - 2 * p.vazgec_dugmesi->width()) <= 14);
        // 12 * 0.78 = 9.36, which is raised to the lower limit of 11.
        QCOMPARE(OdemeSatiri::olcekli(12, 0.78), 11);   // never below 11
    }

    void cok_tip_kayar_kalan_ve_dugmeler_gorunur()
    {
        OdemePenceresi p(*api_, Ondalik(100), QStringLiteral("TRY"), nullptr, true);
        auto* kaydirma = p.findChild<QScrollArea*>();
        QVERIFY(kaydirma);
        QCOMPARE(kaydirma->frameShape(), QFrame::NoFrame);
        // The rows lie inside the scroll area, while the remaining line and the confirm button lie
        // outside it. However many types a business has, the list scrolls and those two stay in
        // view.
        for (const OdemeSatiri* s : p.satirlar)
            QVERIFY(kaydirma->widget()->isAncestorOf(s));
        QVERIFY(!kaydirma->widget()->isAncestorOf(p.kalan_etiketi));
        QVERIFY(!kaydirma->widget()->isAncestorOf(p.kaydet_dugmesi));
    }

    void vazgecmek_bos_sonuc()
    {
        for (const bool esc : {true, false}) {
            OdemePenceresi p(*api_, Ondalik(100), QStringLiteral("TRY"), nullptr, false);
            pencereyi_ac(p);
            // Ticking one type makes the payment complete, so a result could be confirmed at this
            // point. Only then does the empty result below show that cancelling, by Escape or by
            // the button, hands nothing over.
            tikla(p, satir(p, QStringLiteral("pesin"))->kutucuk);
            QVERIFY(p.kaydet_dugmesi->isEnabled());
            if (esc)
                QTest::keyClick(&p, Qt::Key_Escape);
            else
                QTest::mouseClick(p.vazgec_dugmesi, Qt::LeftButton);
            QVERIFY(!p.isVisible());
            QCOMPARE(p.result(), int(QDialog::Rejected));
            QVERIFY(p.sonuc.isEmpty());
        }
    }

    void masada_enter_onaylar()
    {
        OdemePenceresi p(*api_, Ondalik(1000), QStringLiteral("TRY"), nullptr, false);
        pencereyi_ac(p);
        tikla(p, satir(p, QStringLiteral("pesin"))->kutucuk);
        tikla(p, satir(p, QStringLiteral("kart"))->kutucuk);
        OdemeSatiri* pesin = satir(p, QStringLiteral("pesin"));
        // No selection is needed before typing here: ticking the second type has emptied the
        // automatic amount of the first.
        QTest::mouseClick(pesin->tutar_alani, Qt::LeftButton);
        QTest::keyClicks(pesin->tutar_alani, QStringLiteral("400"));
        // Incomplete: Enter does nothing.
        QTest::keyClick(pesin->tutar_alani, Qt::Key_Return);
        QVERIFY(p.isVisible());
        OdemeSatiri* kart = satir(p, QStringLiteral("kart"));
        QTest::mouseClick(kart->tutar_alani, Qt::LeftButton);
        QTest::keyClicks(kart->tutar_alani, QStringLiteral("600"));
        QTest::keyClick(kart->tutar_alani, Qt::Key_Return);
        QVERIFY(!p.isVisible());
        QCOMPARE(metin(p.sonuc), QStringLiteral(R"([{"odeme_tipi":"pesin","tutar":"400"},{"odeme_tipi":"kart","tutar":"600"}])"));
    }

    void dokunmatikte_tus_takimi()
    {
        OdemePenceresi p(*api_, Ondalik(1000), QStringLiteral("TRY"), nullptr, true);
        pencereyi_ac(p);
        OdemeSatiri* pesin = satir(p, QStringLiteral("pesin"));
        OdemeSatiri* kart = satir(p, QStringLiteral("kart"));
        dokun(pesin->kutucuk);
        // A single type's amount cannot be typed: a tap on it opens nothing.
        dokun(pesin->tutar_alani);
        // That nothing opens cannot be waited for as a condition, so a pad is given a short time
        // to appear before its absence is checked.
        QTest::qWait(80);
        QVERIFY(!qobject_cast<SayiGirisPenceresi*>(QApplication::activeModalWidget()));
        // The second type unlocks both amount fields; before this the field of "pesin" takes no
        // tap.
        dokun(kart->kutucuk);

        // The pad opens with the field's amount and the currency as its unit; "Vazgeç" keeps
        // the field as it was.
        tutar_gir(p, pesin, QStringLiteral("250"));
        QString birim;
        QString gosterilen;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* ped = qobject_cast<SayiGirisPenceresi*>(d);
            if (!ped)
                return false;
            gosterilen = ped->gosterim();
            // The unit is looked for among the pad's labels by its exact text, so "birim" stays
            // empty and the comparison below fails if the currency is not shown on its own.
            for (QLabel* l : ped->findChildren<QLabel*>())
                if (l->text() == u"TRY")
                    birim = l->text();
            // A digit is tapped before cancelling, so that a pad writing its entry back in spite
            // of "Vazgeç" would change the 250 in the field.
            dokun(ped->tus_takimi->tus(QStringLiteral("9")));
            dokun(ped->vazgec_dugmesi);
            return true;
        });
        dokun(pesin->tutar_alani);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gosterilen, QStringLiteral("250"));
        QCOMPARE(birim, QStringLiteral("TRY"));
        QCOMPARE(pesin->tutar_alani->text(), QStringLiteral("250"));
        // A pad confirmed empty clears the field.
        tutar_gir(p, pesin, QString());
        QCOMPARE(pesin->tutar_alani->text(), QString());
        QCOMPARE(p.kalan_etiketi->text(), QStringLiteral("Seçtiğiniz yöntemlerden birine tutar girilmedi."));
        // 1000 + 0 equals the total, and still the window does not confirm: a ticked type with a
        // zero amount counts as one without an amount.
        tutar_gir(p, pesin, QStringLiteral("1000"));
        tutar_gir(p, kart, QStringLiteral("0"));
        QCOMPARE(p.kalan_etiketi->text(), QStringLiteral("Seçtiğiniz yöntemlerden birine tutar girilmedi."));
        QVERIFY(!p.kaydet_dugmesi->isEnabled());
    }

    // At the window's own width, in both variants, every line of it is whole: the
    // remaining line of two ticked types without amounts is wider than the window.
    void metinler_pencerenin_genisliginde_butun_data()
    {
        QTest::addColumn<bool>("dokunmatik");
        QTest::newRow("masa") << false;
        QTest::newRow("dokunmatik") << true;
    }
    void metinler_pencerenin_genisliginde_butun()
    {
        QFETCH(bool, dokunmatik);
        // A long total, so that the heading is tested with a wide text at the least width as well.
        OdemePenceresi p(*api_, Ondalik("1234567.89"), QStringLiteral("TRY"), nullptr, dokunmatik);
        p.resize(p.minimumWidth(), 520);
        pencereyi_ac(p);
        tikla(p, satir(p, QStringLiteral("pesin"))->kutucuk);
        tikla(p, satir(p, QStringLiteral("kart"))->kutucuk);
        QTRY_COMPARE(p.kalan_etiketi->text(), QStringLiteral("Seçtiğiniz yöntemlerden birine tutar girilmedi."));
        // The width is checked after the long line has appeared: the text has to wrap within 560
        // px and not push the window wider.
        QCOMPARE(p.width(), 560);
        // The layout follows the new text on its next pass.
        QTRY_VERIFY2(sigma_olcusu::etiket(p.kalan_etiketi).isEmpty(), qPrintable(sigma_olcusu::etiket(p.kalan_etiketi)));
        QVERIFY2(sigma_olcusu::etiket(p.baslik_etiketi).isEmpty(), qPrintable(sigma_olcusu::etiket(p.baslik_etiketi)));
        // The line stays inside the window, between its margins.
        const QRect r(p.kalan_etiketi->mapTo(&p, QPoint()), p.kalan_etiketi->size());
        QVERIFY2(QRect(24, 0, 512, p.height()).contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QVERIFY(p.grab().save(test_destek::cikti_klasoru()
                              + (dokunmatik ? QStringLiteral("/odeme_penceresi_dar_dokunmatik.png") : QStringLiteral("/odeme_penceresi_dar_masa.png"))));
    }

    // A finger on the type's name ticks it, as one on its box does: anywhere along the
    // name, and past its end up to the amount field. A ticked second type's amount then
    // takes the number pad.
    void adina_dokunmak_isaretler()
    {
        OdemePenceresi p(*api_, Ondalik(1000), QStringLiteral("TRY"), nullptr, true);
        pencereyi_ac(p);
        OdemeSatiri* pesin = satir(p, QStringLiteral("pesin"));
        OdemeSatiri* kart = satir(p, QStringLiteral("kart"));
        QCheckBox* k = pesin->kutucuk;
        const int yazi = QFontMetrics(k->font()).horizontalAdvance(k->text());
        // The middle of the name (after the 28 px box and its 8 px spacing), then the far end
        // of the tick box's row.
        const QList<QPoint> yerler{QPoint(28 + 8 + yazi / 2, k->height() / 2), QPoint(k->width() - 3, k->height() - 3)};
        for (const QPoint& yer : yerler) {
            QVERIFY(!k->isChecked());
            // The touch is sent by hand at the chosen point, because dokun() would aim at the
            // indicator. The second tap unticks the box again, so each point starts from the same
            // state and the toggle is tested both ways.
            QTest::touchEvent(k, dokunmatik_ekran()).press(0, yer, k);
            QTest::touchEvent(k, dokunmatik_ekran()).release(0, yer, k);
            QVERIFY2(k->isChecked(), qPrintable(QStringLiteral("%1,%2").arg(yer.x()).arg(yer.y())));
            QTest::touchEvent(k, dokunmatik_ekran()).press(0, yer, k);
            QTest::touchEvent(k, dokunmatik_ekran()).release(0, yer, k);
            QVERIFY(!k->isChecked());
        }
        // Both named by a tap on their names: the amounts are the user's to give.
        for (OdemeSatiri* s : {pesin, kart}) {
            // The middle is worked out for each name, since the names differ in width.
            const QPoint yer(28 + 8 + QFontMetrics(s->kutucuk->font()).horizontalAdvance(s->kutucuk->text()) / 2, s->kutucuk->height() / 2);
            QTest::touchEvent(s->kutucuk, dokunmatik_ekran()).press(0, yer, s->kutucuk);
            QTest::touchEvent(s->kutucuk, dokunmatik_ekran()).release(0, yer, s->kutucuk);
        }
        QVERIFY(pesin->secili() && kart->secili());
        QVERIFY(pesin->tutar_alani->isEnabled());
        tutar_gir(p, pesin, QStringLiteral("400"));
        tutar_gir(p, kart, QStringLiteral("600"));
        QCOMPARE(p.kalan_etiketi->text(), QStringLiteral("Tutar tamamlandı."));
    }

    void ekran_goruntuleri()
    {
        // The second amount is stored with a comma and is read all the same: 1500 + 745,5 makes
        // the total of 2245.50, so the window opens complete. The test checks that line and that
        // the picture could be saved; the look of it is for a person to judge.
        const QJsonArray mevcut = dizi(R"([{"odeme_tipi":"pesin","tutar":"1500"},{"odeme_tipi":"kart","tutar":"745,5"}])");
        for (const bool d : {false, true}) {
            OdemePenceresi p(*api_, Ondalik("2245.50"), QStringLiteral("TRY"), nullptr, d, mevcut);
            p.resize(d ? 640 : 580, d ? 560 : 460);
            pencereyi_ac(p);
            QCOMPARE(p.kalan_etiketi->text(), QStringLiteral("Tutar tamamlandı."));
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + (d ? QStringLiteral("/odeme_penceresi_dokunmatik.png")
                                                                    : QStringLiteral("/odeme_penceresi_masa.png"))));
        }
    }

    // Last: the language of the program changes.
    void ekran_goruntuleri_sagdan_sola()
    {
        // The keys are the Turkish texts of the program, including their placeholders in braces.
        // The translation keeps the same placeholders, so the amount and the currency can be put
        // in their places.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{{"_surum", "0.4.42"},
                                                                          {"Ödeme al", "استلام الدفع"},
                                                                          {"Toplam: {tutar} {para}", "المجموع: {tutar} {para}"},
                                                                          {"Açık hesap", "حساب مفتوح"},
                                                                          {"Peşin", "نقدًا"},
                                                                          {"Vazgeç", "إلغاء"},
                                                                          {"Kaydet", "حفظ"},
                                                                          {"{tutar} {para} kaldı.", "المتبقي {tutar} {para}."},
                                                                          {"Tutar tamamlandı.", "اكتمل المبلغ."}}));
        // The language is switched before the windows are built, so their texts and direction come
        // from the new language from the start.
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        for (const bool d : {false, true}) {
            OdemePenceresi p(*api_, Ondalik(1000), QStringLiteral("TRY"), nullptr, d);
            p.resize(d ? 640 : 580, d ? 560 : 460);
            pencereyi_ac(p);
            tikla(p, satir(p, QStringLiteral("pesin"))->kutucuk);
            tikla(p, satir(p, QStringLiteral("acik_hesap"))->kutucuk);
            tutar_gir(p, satir(p, QStringLiteral("pesin")), QStringLiteral("400"));
            tutar_gir(p, satir(p, QStringLiteral("acik_hesap")), QStringLiteral("500"));
            // 400 + 500 = 900 of 1000, so the translated remaining line has to name 100.
            QCOMPARE(p.kalan_etiketi->text(), QStringLiteral("المتبقي 100 TRY."));
            QCOMPARE(p.windowTitle(), QStringLiteral("استلام الدفع"));
            // The tick boxes start on the right, the amounts end on the left.
            const OdemeSatiri* s = satir(p, QStringLiteral("pesin"));
            // Left edges are compared in the row's own coordinates: right to left, the tick box
            // has the larger x.
            QVERIFY(s->kutucuk->mapTo(s, QPoint()).x() > s->tutar_alani->mapTo(s, QPoint()).x());
            QVERIFY(p.grab().save(test_destek::cikti_klasoru() + (d ? QStringLiteral("/odeme_penceresi_dokunmatik_sagdan_sola.png")
                                                                    : QStringLiteral("/odeme_penceresi_masa_sagdan_sola.png"))));
        }
        // A failing check above returns before this line and leaves the language changed. QtTest
        // runs the slots in the order of their declaration, so keeping this test last protects the
        // others.
        test_destek::dile_gec(QStringLiteral("tr"));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included after it.
TARVELO_TEST_MAIN(OdemePenceresiTesti)
#include "tst_odeme_penceresi.moc"
