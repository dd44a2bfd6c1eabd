// The terminal's pick list, its number pad's decimal cap and the quick customer card, driven
// by touch: the search is given through the on-screen keyboard, rows and buttons are
// tapped, a long list is dragged, the created customer is checked in the stand-in server's
// request log.

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "dokunma.h"
#include "json_sirasi.h"
#include "kasiyer/cari_ekle.h"
#include "kasiyer/secim_penceresi.h"
#include "kasiyer/tuslar.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>
#include <QUuid>
#include <QtTest>

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;

namespace {

// The caller's own data sits under `kayit`, apart from the three fields the list window works
// with. Repeating the id there as `no` lets satira_dokunup_sec() see that the nested object comes
// back untouched.
QJsonObject kayit(const QString& id, const QString& etiket, const QString& alt)
{
    return QJsonObject{{"id", id}, {"etiket", etiket}, {"alt", alt}, {"kayit", QJsonObject{{"no", id}}}};
}

// The tests count on the order and the texts. "Gıda" is in two labels (rows 3 and 4), "Parti"
// stands in the second line of rows 0 to 2, the code 0042 is in a second line, and the last row
// has no second line. A new or moved row shifts the expected counts, row numbers and ids.
QList<QJsonObject> ornek_kayitlar()
{
    return {kayit("1", QStringLiteral("Domates"), QStringLiteral("Parti P-1  •  kalan 40 kg")),
            kayit("2", QStringLiteral("Soğan"), QStringLiteral("Parti 7  •  kalan 12 kg")),
            kayit("3", QStringLiteral("Elma"), QStringLiteral("Parti 12  •  kalan 5 kg")),
            kayit("4", QStringLiteral("ışık Gıda"), QStringLiteral("C-0042")),
            kayit("5", QStringLiteral("Kaya Gıda Ltd."), QString())};
}

// Taps the keys of the on-screen keyboard for `metin` (capital letters, digits, blanks).
void klavyeyle_yaz(EkranKlavyesi* k, const QString& metin)
{
    // Keys are looked up by a one-character text, so each character of `metin` needs its own key
    // on the keyboard. The blank has a separate button and is tapped through that.
    for (const QChar c : metin) {
        if (c == QLatin1Char(' '))
            dokun(k->bosluk_dugmesi);
        else
            dokun(k->tus(QString(c)));
    }
}

// The next keyboard gets `metin` tapped in and is confirmed (or cancelled).
void klavye_cevabi(const QString& metin, bool tamam = true, QString* baslik = nullptr, QString* ilk = nullptr)
{
    // This only registers an answer, so it has to be called before the tap that opens the
    // keyboard. The pointers are copied into the lambda and written when the keyboard shows: the
    // strings behind `baslik` and `ilk` must still be alive then.
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* k = qobject_cast<EkranKlavyesi*>(d);
        if (!k)
            return false;
        if (baslik)
            *baslik = k->windowTitle();
        // Read before the clear key is tapped, while the field still holds the text the keyboard
        // was opened with.
        if (ilk)
            *ilk = k->alan->text();
        // The keyboard opens with the text of the field it serves. Without the clear, "EON MANAV"
        // typed over "EON" would become "EONEON MANAV".
        dokun(k->temizle_dugmesi);
        klavyeyle_yaz(k, metin);
        // With `tamam` false the text is typed all the same and then dropped, so a caller can
        // check that a cancelled entry leaves no trace.
        dokun(tamam ? k->tamam_dugmesi : k->vazgec_dugmesi);
        return true;
    });
}

// Keeps the order of the records, so a comparison with the result checks the order of the shown
// rows as well as their labels.
QStringList etiketler(const QList<QJsonObject>& l)
{
    QStringList s;
    for (const QJsonObject& o : l)
        s << o.value("etiket").toString();
    return s;
}

// Where row `satir` of the list shows.
QPoint satir_noktasi(QListWidget* liste, int satir)
{
    // The point is in viewport coordinates, so the tap must go to `liste->viewport()` and not to
    // the list itself. It moves with scrolling and has to be worked out again after a drag.
    // `satir` counts hidden rows too, since the search hides rows and does not remove them.
    return liste->visualItemRect(liste->item(satir)).center();
}

} // namespace

// One server process serves the whole run, while the demo data, the request log, the planned
// faults and the queued dialog answers are set up or cleared around each test. Tests that open a
// dialog through a blocking call queue its answers first, in the order the dialogs will appear.
class KasiyerSecimTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    // Taken anew before each test. Its token and company let a test read the server's customers
    // directly, without going through the client under test.
    sunucu_testi::Demo d_;

    // Logs in and makes the first company of the reply the working one, which musteri_olustur()
    // needs before it opens a card. The login is a request too, so tests that look at the log
    // clear it after this call.
    std::unique_ptr<ApiClient> istemci()
    {
        auto api = std::make_unique<ApiClient>(s_->adres());
        const QJsonObject u = api->giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        api->aktif_sirket = std::optional<QJsonObject>(u.value("sirketler").toArray().first().toObject());
        return api;
    }

private slots:
    // Language and theme come before any window is made: the tests compare Turkish texts and
    // measure row heights. A server that does not start fails here with its own output as the
    // message, and Qt Test then skips the test functions.
    void initTestCase()
    {
        ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(*qApp);
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
    }

    void init()
    {
        DiyalogCevaplayici::temizle();
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        // Cleared after the demo data is fetched, so that the log starts with the requests of the
        // test itself.
        s_->istekleri_temizle();
    }

    void cleanup()
    {
        // An answer still waiting means that a dialog the test expected did not open. Checked
        // here, it fails the test that queued it and does not wait to be met by a dialog of the
        // next one.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        s_->arizalari_temizle();
    }

    // ---- Letter folding ----

    void sadelestir_data()
    {
        // Each row gives a text and the form the search compares. Case, Turkish letters and
        // circumflexes have to vanish on both sides, because a cashier may type plain letters for
        // a name stored with Turkish ones.
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("küçük") << QStringLiteral("sogan") << QStringLiteral("sogan");
        QTest::newRow("büyük Ğ") << QStringLiteral("SOĞAN") << QStringLiteral("sogan");
        QTest::newRow("küçük ğ") << QStringLiteral("soğan") << QStringLiteral("sogan");
        QTest::newRow("büyük I noktasız değil") << QStringLiteral("IŞIK") << QStringLiteral("isik");
        QTest::newRow("ı") << QStringLiteral("ışık") << QStringLiteral("isik");
        // The plain Unicode lower case of İ is an i followed by a combining dot. Left in place,
        // that dot would keep "İZMİR" from matching "izmir".
        QTest::newRow("İ") << QStringLiteral("İZMİR") << QStringLiteral("izmir");
        QTest::newRow("şapkalı") << QStringLiteral("Âşık Îlçe Ûmit") << QStringLiteral("asik ilce umit");
        QTest::newRow("ÜÖÇ") << QStringLiteral("ÜÖÇüöç") << QStringLiteral("uocuoc");
        // The ends are trimmed, a tab included, while the blank between the words stays.
        QTest::newRow("uçlarda boşluk") << QStringLiteral("  Elma parti \t") << QStringLiteral("elma parti");
        // Letters of another alphabet are put in lower case but not turned into Latin ones.
        QTest::newRow("başka alfabe") << QStringLiteral("ДОМАТИ") << QStringLiteral("домати");
    }
    void sadelestir()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(SecimPenceresi::_sadelestir(girdi), beklenen);
    }

    // ---- The list ----

    void acilis_ve_gorunum()
    {
        SecimPenceresi p(QStringLiteral("Ürün / parti seç"), ornek_kayitlar(), QStringLiteral("Ürün adı veya parti no yazın"));
        p.show();
        // Keyboard focus and row rectangles are settled only when the window is really on the
        // screen, so the checks below wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.windowTitle(), QStringLiteral("Ürün / parti seç"));
        QCOMPARE(p.baslik_etiketi->text(), QStringLiteral("Ürün / parti seç"));
        QCOMPARE(p.arama->placeholderText(), QStringLiteral("Ürün adı veya parti no yazın"));
        QVERIFY(!p.yeni_dugmesi);   // no label, no button
        QVERIFY(p.arama->hasFocus());
        QCOMPARE(p.gorunen_kayitlar().size(), 5);
        QCOMPARE(p.sayi_etiketi->text(), QStringLiteral("5 kayıt"));
        QCOMPARE(p.liste->currentRow(), 0);
        QVERIFY(p.liste->item(0)->isSelected());
        // A row reads the main line, a line break and the second line when there is one.
        QCOMPARE(p.liste->item(0)->text(), QStringLiteral("Domates\nParti P-1  •  kalan 40 kg"));
        // A record with an empty second line gives a one-line text, with no line break left at its
        // end.
        QCOMPARE(p.liste->item(4)->text(), QStringLiteral("Kaya Gıda Ltd."));
        QCOMPARE(p.klavye_dugmesi->text(), QStringLiteral("⌨"));
        QCOMPARE(p.klavye_dugmesi->toolTip(), QStringLiteral("Ekran klavyesini aç"));
        // Two layouts pass: a window that asks for at least 720 pixels, or one whose width is
        // fixed, with minimum equal to maximum.
        QVERIFY(p.minimumWidth() >= 720 || p.minimumWidth() == p.maximumWidth());
        // Finger-sized rows.
        QVERIFY2(p.liste->visualItemRect(p.liste->item(0)).height() >= 60,
                 qPrintable(QString::number(p.liste->visualItemRect(p.liste->item(0)).height())));

        // Made without a hint of its own, the window falls back to the general one. It need not be
        // shown for that.
        SecimPenceresi v(QStringLiteral("Müşteri seç"), {});
        QCOMPARE(v.arama->placeholderText(), QStringLiteral("Aramak için yazın"));
    }

    void klavyeyle_suzme_data()
    {
        // `aranan` is what gets typed, `gorunen` holds the labels that must remain, in list order,
        // and `sayi` is the text of the count label.
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QString>("sayi");
        QTest::newRow("düz harflerle") << QStringLiteral("SOGAN") << QStringList{QStringLiteral("Soğan")} << QStringLiteral("1 kayıt");
        QTest::newRow("Türkçe harfle") << QStringLiteral("SOĞAN") << QStringList{QStringLiteral("Soğan")} << QStringLiteral("1 kayıt");
        QTest::newRow("I ile ı") << QStringLiteral("IŞIK") << QStringList{QStringLiteral("ışık Gıda")} << QStringLiteral("1 kayıt");
        QTest::newRow("ikinci satırdaki kod") << QStringLiteral("0042") << QStringList{QStringLiteral("ışık Gıda")} << QStringLiteral("1 kayıt");
        // "Parti" alone would fit three rows. The 7 narrows it to Soğan, since Domates has P-1, 40
        // and Elma has 12, 5.
        QTest::newRow("parti numarası") << QStringLiteral("PARTI 7") << QStringList{QStringLiteral("Soğan")} << QStringLiteral("1 kayıt");
        // "Elma" is in the main line and "Parti 12" in the second one. Neither line holds both
        // words, so the row is found only if the search covers the two together.
        QTest::newRow("iki satır arasından") << QStringLiteral("ELMA PARTI") << QStringList{QStringLiteral("Elma")} << QStringLiteral("1 kayıt");
        QTest::newRow("ortak parça") << QStringLiteral("GIDA") << QStringList{QStringLiteral("ışık Gıda"), QStringLiteral("Kaya Gıda Ltd.")}
                                     << QStringLiteral("2 kayıt");
        QTest::newRow("eşleşme yok") << QStringLiteral("ZZZ") << QStringList{} << QStringLiteral("Eşleşen kayıt yok");
        // Blanks are trimmed to an empty search, and an empty search shows the full list.
        QTest::newRow("yalnız boşluk") << QStringLiteral("  ") << etiketler(ornek_kayitlar()) << QStringLiteral("5 kayıt");
    }
    void klavyeyle_suzme()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, gorunen);
        QFETCH(QString, sayi);
        SecimPenceresi p(QStringLiteral("Ürün / parti seç"), ornek_kayitlar());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QString baslik;
        // Queued before the tap, because the tap opens the keyboard and the lines after it already
        // read the outcome.
        klavye_cevabi(aranan, true, &baslik);
        dokun(p.klavye_dugmesi);
        QCOMPARE(baslik, QStringLiteral("Arama"));
        // The search box receives the trimmed text: two typed blanks leave it empty.
        QCOMPARE(p.arama->text(), aranan.trimmed());
        QCOMPARE(etiketler(p.gorunen_kayitlar()), gorunen);
        QCOMPARE(p.sayi_etiketi->text(), sayi);
        if (gorunen.isEmpty()) {
            // With no row left to show, the highlight must go as well. Otherwise the select button
            // could still hand over a record that the search has hidden.
            QVERIFY(p.liste->selectedItems().isEmpty());
        } else {
            // The first shown row is highlighted.
            QVERIFY(!p.liste->isRowHidden(p.liste->currentRow()));
            // The label is kept under `Qt::UserRole + 1`, because the item's display text may also
            // carry the second line.
            QCOMPARE(p.liste->currentItem()->data(Qt::UserRole + 1).toString(), gorunen.first());
            QVERIFY(p.liste->currentItem()->isSelected());
        }
    }

    void klavye_vazgec_ve_onceki_metin()
    {
        SecimPenceresi p(QStringLiteral("Müşteri seç"), ornek_kayitlar());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        klavye_cevabi(QStringLiteral("ELMA"));
        dokun(p.klavye_dugmesi);
        QCOMPARE(p.gorunen_kayitlar().size(), 1);
        // The keyboard opens with the search text; a cancelled one changes nothing.
        QString ilk;
        // The keyboard is cleared and "KAYA" typed before the cancel. If the keyboard wrote
        // straight into the search box, the checks below would find "KAYA" or an empty box instead
        // of "ELMA".
        klavye_cevabi(QStringLiteral("KAYA"), false, nullptr, &ilk);
        dokun(p.klavye_dugmesi);
        QCOMPARE(ilk, QStringLiteral("ELMA"));
        QCOMPARE(p.arama->text(), QStringLiteral("ELMA"));
        QCOMPARE(etiketler(p.gorunen_kayitlar()), QStringList{QStringLiteral("Elma")});
    }

    void satira_dokunup_sec()
    {
        SecimPenceresi p(QStringLiteral("Müşteri seç"), ornek_kayitlar());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Row 2 is Elma. Row 0 is highlighted from the start, so a tap on another row is needed to
        // show that the tap counts.
        dokun(p.liste->viewport(), satir_noktasi(p.liste, 2));
        QCOMPARE(p.liste->currentRow(), 2);
        dokun(p.sec_dugmesi);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QVERIFY(p.sonuc);
        // The whole pick record comes back, with what the caller put under `kayit`.
        QCOMPARE(*p.sonuc, ornek_kayitlar().at(2));
    }

    void cift_dokunma()
    {
        SecimPenceresi p(QStringLiteral("Müşteri seç"), ornek_kayitlar());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QPoint n = satir_noktasi(p.liste, 3);
        dokun(p.liste->viewport(), n);
        // The same point, right after the first tap, makes this the second half of a double tap.
        // The check then polls for the result, so the window may close a moment later, and no tap
        // on the select button is needed.
        dokun(p.liste->viewport(), n);
        QTRY_COMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(p.sonuc->value("id").toString(), QStringLiteral("4"));
    }

    // A long list worked by a finger: a drag moves it and leaves the highlighted row and the
    // dialog as they were; dragged on to its end, the last row is in reach and a tap
    // highlights it; a double tap picks it, two taps further apart than a double tap do not.
    void surukleyince_kayar_secmez()
    {
        // Forty rows are meant to be more than the window can show. The check on the scroll bar's
        // maximum below makes sure of it, since a list that fits would make the drags meaningless.
        QList<QJsonObject> kayitlar;
        for (int i = 1; i <= 40; ++i)
            kayitlar << kayit(QString::number(i), QStringLiteral("Müşteri %1").arg(i), QStringLiteral("C-%1").arg(i));
        SecimPenceresi p(QStringLiteral("Müşteri seç"), kayitlar);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QScrollBar* cubuk = p.liste->verticalScrollBar();
        QVERIFY(cubuk->maximum() > 0);
        QCOMPARE(p.liste->currentRow(), 0);
        const QRect alan = p.liste->viewport()->rect();
        // The drag starts a fifth of the height above the bottom edge and ends a fifth below the
        // top. In a viewport 500 pixels high that is from y = 399 to y = 100, a move of 299 pixels
        // that stays inside the list.
        const QPoint alt(alan.center().x(), alan.bottom() - alan.height() / 5);
        const QPoint ust(alan.center().x(), alan.top() + alan.height() / 5);
        dokunma::surukle(p.liste->viewport(), alt, ust);
        QVERIFY2(cubuk->value() > 0, "the list did not follow the finger");
        // The press that begins a drag lands on a row. Row 0 still being current shows that this
        // press was not taken for a tap.
        QCOMPARE(p.liste->currentRow(), 0);
        QCOMPARE(p.liste->selectedItems(), QList<QListWidgetItem*>{p.liste->item(0)});
        QVERIFY(p.isVisible());
        // Drags on until the bar reaches its end, ten times at most. A list that stops moving thus
        // ends in the failed comparison below and not in an endless loop.
        for (int i = 0; i < 10 && cubuk->value() < cubuk->maximum(); ++i)
            dokunma::surukle(p.liste->viewport(), alt, ust);
        QCOMPARE(cubuk->value(), cubuk->maximum());
        QCOMPARE(p.liste->currentRow(), 0);
        QListWidgetItem* son = p.liste->item(39);
        // The last row has to lie wholly inside the viewport before it is tapped, or the tap could
        // land outside the list.
        QVERIFY(alan.contains(p.liste->visualItemRect(son)));
        dokun(p.liste->viewport(), satir_noktasi(p.liste, 39));
        QCOMPARE(p.liste->currentRow(), 39);
        QVERIFY(son->isSelected());
        QVERIFY(p.isVisible());
        // A tap on the same row after the double-tap interval is one more tap; the tap right
        // after it makes the double tap.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        // The wait above outlasted the double-tap interval, so this tap starts a new pair and the
        // window must stay open. The next tap completes the pair and picks the record with id 40.
        dokun(p.liste->viewport(), satir_noktasi(p.liste, 39));
        QVERIFY(p.isVisible());
        dokun(p.liste->viewport(), satir_noktasi(p.liste, 39));
        QTRY_COMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(p.sonuc->value("id").toString(), QStringLiteral("40"));
    }

    void enter_ilk_satiri_alir()
    {
        // Rows "Kaya Gıda" and "ışık Gıda" shown, the second highlighted: Enter takes the first.
        SecimPenceresi p(QStringLiteral("Müşteri seç"), ornek_kayitlar());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        klavye_cevabi(QStringLiteral("GIDA"));
        dokun(p.klavye_dugmesi);
        QCOMPARE(p.gorunen_kayitlar().size(), 2);
        // Hidden rows keep their numbers. With "GIDA" typed, rows 3 and 4 are shown, so 4 is the
        // second visible row. The expected id "4" belongs to row 3; had Enter taken the
        // highlighted row, the id would be "5".
        dokun(p.liste->viewport(), satir_noktasi(p.liste, 4));
        QCOMPARE(p.liste->currentRow(), 4);
        // The search box has the focus; a hardware Enter (a scanner, a keyboard) confirms.
        p.arama->setFocus();
        QTest::keyClick(p.arama, Qt::Key_Return);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(p.sonuc->value("id").toString(), QStringLiteral("4"));
    }

    void bos_liste()
    {
        SecimPenceresi p(QStringLiteral("Müşteri seç"), {}, QString(), nullptr, QStringLiteral("＋ Yeni müşteri"));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.sayi_etiketi->text(), QStringLiteral("Eşleşen kayıt yok"));
        dokun(p.sec_dugmesi);
        // Called directly, past the widgets. With no rows it has to leave the window open and
        // `sonuc` empty, just as the select button does.
        p._ilkini_sec();
        QVERIFY(p.isVisible());
        QVERIFY(!p.sonuc);
        // The new-record button still works, with an empty search.
        QVERIFY(p.yeni_dugmesi);
        // The full-width plus, or the plain one where no installed font draws it.
        QCOMPARE(p.yeni_dugmesi->text(), QFontMetrics(p.yeni_dugmesi->font()).inFontUcs4(0xFF0B) ? QStringLiteral("＋ Yeni müşteri")
                                                                                                 : QStringLiteral("+ Yeni müşteri"));
        dokun(p.yeni_dugmesi);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        // The YENI key tells the caller that a new record is wanted rather than an existing one.
        // `aranan` is there even for an empty search.
        QCOMPARE(*p.sonuc, (QJsonObject{{SecimPenceresi::YENI, true}, {"aranan", ""}}));
    }

    // A customer list that did not come: the window says so with the server's text, has no
    // rows and no new-customer button while the server is down (typing or "Yeniden dene"
    // fetch again and fail again), and once it answers the same touches show the list, the
    // typed search applied, and the customer is chosen; nobody is created.
    void alinamayan_liste_data()
    {
        QTest::addColumn<bool>("klavyeyle");   // asked again by typing on the keyboard, or by "Yeniden dene"
        QTest::newRow("keyboard") << true;
        QTest::newRow("Yeniden dene") << false;
    }
    void alinamayan_liste()
    {
        QFETCH(bool, klavyeyle);
        auto api = istemci();
        // Counts the calls of the loader, which tells a fetch that failed again from a window that
        // did not ask at all.
        int okuma = 0;
        // `api` and `okuma` are captured by reference. Both are declared before the window that
        // keeps the loader, so they outlive it. The lambda also maps the server's fields to those
        // of the list: `unvan` becomes the main line, `kod` the second one.
        const liste_durumu::Yukleyici yukle = [&] {
            ++okuma;
            QList<QJsonObject> l;
            for (const QJsonValue& v : api->cariler(api->aktif_sirket_id()))
                l << kayit(v.toObject().value("id").toString(), v.toObject().value("unvan").toString(), v.toObject().value("kod").toString());
            return l;
        };
        // Only the reading of customers is made to fail. The detail text must turn up word for
        // word after "Liste alınamadı: " in the label.
        s_->ariza_ekle({{"yol", "/tanimlar/cariler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu kapalı."}, {"sayi", 0}});
        SecimPenceresi p(QStringLiteral("Müşteri seç"), {}, QString(), nullptr, QStringLiteral("＋ Yeni müşteri"));
        // Puts the window into its failed state and hands it the loader without calling it: the
        // count is still 1 after the first request made by touch.
        p.alinamadi(QStringLiteral("Sunucu kapalı."), yukle);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Asks again in the way the data row names: by typing a search, or by the retry button.
        // The typed way leaves "AKDENIZ" in the search box, the other leaves it empty.
        auto iste = [&] {
            if (klavyeyle) {
                klavye_cevabi(QStringLiteral("AKDENIZ"));
                dokun(p.klavye_dugmesi);
            } else {
                dokun(p.yeniden_dugmesi);
            }
        };
        // The first pass checks the state set by alinamadi() and then asks again, which fails. The
        // second pass checks that the failed fetch left the same state. One fetch is made in
        // total.
        for (int tur = 0; tur < 2; ++tur) {
            QCOMPARE(p.sayi_etiketi->text(), QStringLiteral("Liste alınamadı: Sunucu kapalı."));
            QCOMPARE(p.liste->count(), 0);
            QVERIFY(!p.yeni_dugmesi->isVisible());
            QVERIFY(p.yeniden_dugmesi->isVisible());
            QVERIFY(!p.sec_dugmesi->isEnabled());
            // The button is hidden and cannot be tapped, so its action is called directly. It has
            // to refuse as well, or a customer who is merely missing from the failed list could be
            // created a second time.
            p._yeni_iste();
            QVERIFY(!p.sonuc);
            if (tur == 0)
                iste();
        }
        QCOMPARE(okuma, 1);
        s_->arizalari_temizle();
        // The same search typed again asks again.
        iste();
        // When typing, the search box already held "AKDENIZ". A QLineEdit set to the text it has
        // sends no textChanged, so a fetch tied to that signal alone would leave the count at 1.
        QCOMPARE(okuma, 2);
        QVERIFY(p.yeni_dugmesi->isVisible());
        QVERIFY(!p.yeniden_dugmesi->isVisible());
        const QStringList gorunen = etiketler(p.gorunen_kayitlar());
        // The search typed during the failure is applied to the rows that arrive, which leaves
        // one. The retry button comes with an empty search, so other customers must show too.
        if (klavyeyle)
            QCOMPARE(gorunen, QStringList{"Akdeniz Meyve Pazarı"});
        else
            QVERIFY(gorunen.contains(QStringLiteral("Akdeniz Meyve Pazarı")) && gorunen.size() > 1);
        // The row is looked up by its label, as its place depends on the order in which the server
        // lists the customers. A value of -1 means it was not found.
        int satir = -1;
        for (int i = 0; i < p.liste->count(); ++i)
            if (p.liste->item(i)->data(Qt::UserRole + 1).toString() == QStringLiteral("Akdeniz Meyve Pazarı"))
                satir = i;
        QVERIFY(satir >= 0);
        // The row may lie below the visible part, where a tap would miss it. The check after this
        // waits until its centre is inside the viewport.
        p.liste->scrollToItem(p.liste->item(satir));
        QTRY_VERIFY(p.liste->viewport()->rect().contains(satir_noktasi(p.liste, satir)));
        dokun(p.liste->viewport(), satir_noktasi(p.liste, satir));
        dokun(p.sec_dugmesi);
        QVERIFY(p.sonuc);
        QCOMPARE(p.sonuc->value("etiket").toString(), QStringLiteral("Akdeniz Meyve Pazarı"));
        // A loaded list is not fetched again as the cashier types.
        QCOMPARE(okuma, 2);
        // The failed list must not have led to a create, neither by the direct call above nor on
        // the way to the pick.
        QCOMPARE(s_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler")).size(), 0);
    }

    void yeni_kayit_aranani_tasir()
    {
        SecimPenceresi p(QStringLiteral("Müşteri seç"), ornek_kayitlar(), QString(), nullptr, QStringLiteral("＋ Yeni müşteri"));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // The blanks at both ends are typed on purpose: the text handed to the new card must come
        // back trimmed. No sample row matches, so the new-record button has to work with an empty
        // view.
        klavye_cevabi(QStringLiteral(" YENI MANAV "));
        dokun(p.klavye_dugmesi);
        dokun(p.yeni_dugmesi);
        QCOMPARE(p.sonuc->value(SecimPenceresi::YENI).toBool(), true);
        QCOMPARE(p.sonuc->value("aranan").toString(), QStringLiteral("YENI MANAV"));
    }

    void al_ve_vazgec()
    {
        // `al` runs the list modally: a cancelled list gives nothing.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<SecimPenceresi*>(d);
            if (!p)
                return false;
            // al() does not return until its window closes, so the window is reached from this
            // queued answer and not from the test body.
            dokun(p->vazgec_dugmesi);
            return true;
        });
        QVERIFY(!SecimPenceresi::al(QStringLiteral("Müşteri seç"), ornek_kayitlar()));
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<SecimPenceresi*>(d);
            if (!p)
                return false;
            dokun(p->liste->viewport(), satir_noktasi(p->liste, 1));
            dokun(p->sec_dugmesi);
            return true;
        });
        // The answer taps row 1, which is not the row highlighted at the start, so "Soğan" can
        // only come from the tap.
        const auto secim = SecimPenceresi::al(QStringLiteral("Müşteri seç"), ornek_kayitlar());
        QVERIFY(secim);
        QCOMPARE(secim->value("etiket").toString(), QStringLiteral("Soğan"));
    }

    // ---- Number pad decimals ----

    void tus_takimi_ondalik_siniri_data()
    {
        // `sinir` is the largest number of decimals, with -1 for no limit. `tuslar` is tapped one
        // character at a time.
        QTest::addColumn<int>("sinir");
        QTest::addColumn<QString>("tuslar");
        QTest::addColumn<QString>("beklenen");
        // The keys 6 and 7 come after the third decimal and are ignored.
        QTest::newRow("kilo 3") << 3 << QStringLiteral("12,34567") << QStringLiteral("12,345");
        // Extra digits are dropped, not rounded: 0,125 stays at 0,12 and does not become 0,13.
        QTest::newRow("para 2") << 2 << QStringLiteral("0,125") << QStringLiteral("0,12");
        QTest::newRow("fiyat 4") << 4 << QStringLiteral("7,123456") << QStringLiteral("7,1234");
        QTest::newRow("tam kısım sınırsız") << 2 << QStringLiteral("1234567") << QStringLiteral("1234567");
        QTest::newRow("sınırsız") << -1 << QStringLiteral("1,23456") << QStringLiteral("1,23456");
    }
    void tus_takimi_ondalik_siniri()
    {
        QFETCH(int, sinir);
        QFETCH(QString, tuslar);
        QFETCH(QString, beklenen);
        SayiGirisPenceresi p(QStringLiteral("Brüt kilo"), QString(), true, QStringLiteral("kg"), nullptr, sinir);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // The comma has a button of its own, the digits are looked up on the pad by their text.
        for (const QChar c : tuslar)
            dokun(c == QLatin1Char(',') ? p.virgul_dugmesi : p.tus_takimi->tus(QString(c)));
        QCOMPARE(p.metin(), beklenen);
        // Deleting a decimal makes room for another.
        if (sinir > 0 && beklenen.contains(QLatin1Char(','))) {
            // For "12,345" the delete key leaves "12,34", and the 9 then fits again as "12,349".
            // The cap therefore has to follow the present text, not the number of keys pressed.
            // Rows with no limit or no comma have no full decimal part to test and skip this.
            dokun(p.tus_takimi->tus(QStringLiteral("←")));
            dokun(p.tus_takimi->tus(QStringLiteral("9")));
            QCOMPARE(p.metin(), beklenen.chopped(1) + QStringLiteral("9"));
        }
    }

    void tus_takimi_on_degeri_siniri_izler()
    {
        // The preset keeps the decimals the field holds: a price of four, a weight of three.
        SayiGirisPenceresi fiyat(QStringLiteral("Birim fiyat"), QStringLiteral("1,2345"), true, QString(), nullptr, 4);
        QCOMPARE(fiyat.metin(), QStringLiteral("1,2345"));
        // The dot is read as a thousands mark and dropped. Unlike tapped digits, a preset is
        // rounded to the limit: 1.234,5678 becomes 1234,568, not 1234,567.
        SayiGirisPenceresi kilo(QStringLiteral("Brüt kilo"), QStringLiteral("1.234,5678"), true, QString(), nullptr, 3);
        QCOMPARE(kilo.metin(), QStringLiteral("1234,568"));
        // No decimals: no comma key, a whole preset.
        SayiGirisPenceresi adet(QStringLiteral("Adet"), QStringLiteral("12"), false);
        // The pointer is null when there are no decimals, so code that uses the comma button has
        // to check it first.
        QVERIFY(!adet.virgul_dugmesi);
        QCOMPARE(adet.metin(), QStringLiteral("12"));
        // A limit of 0 wins over decimals being allowed: the pad looks the same as one opened
        // without them.
        SayiGirisPenceresi sifir(QStringLiteral("Adet"), QStringLiteral("3"), true, QString(), nullptr, 0);
        QVERIFY(!sifir.virgul_dugmesi);
        QCOMPARE(sifir.azami_ondalik(), 0);
    }

    // ---- Quick customer card ----

    void cari_karti_alanlari()
    {
        KasiyerCariEkle k(QStringLiteral("Yeni Manav"));
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QCOMPARE(k.windowTitle(), QStringLiteral("Yeni müşteri"));
        QCOMPARE(k.unvan_alani->text(), QStringLiteral("Yeni Manav"));
        QVERIFY(k.unvan_alani->hasFocus());
        // Name of blanks only: refused, the card stays open.
        klavye_cevabi(QStringLiteral("   "));
        // Three blanks replace the name the card was opened with. The save that follows must trim
        // before it checks, or it would accept them as a name.
        dokun(k.unvan_klavyesi);
        dokun(k.kaydet_dugmesi);
        QVERIFY(k.isVisible());
        QCOMPARE(k.durum_etiketi->text(), QStringLiteral("Müşteri adını yazın."));
        // The keyboards fill the fields; a phone of blanks sends no `gsm`.
        QString baslik;
        klavye_cevabi(QStringLiteral(" ŞEN MANAV "), true, &baslik);
        dokun(k.unvan_klavyesi);
        QCOMPARE(baslik, QStringLiteral("Müşteri adı"));
        klavye_cevabi(QStringLiteral("  "), true, &baslik);
        dokun(k.telefon_klavyesi);
        QCOMPARE(baslik, QStringLiteral("Telefon (isteğe bağlı)"));
        // The whole object is compared, so an extra key would fail too. The name is trimmed, and a
        // phone of blanks leaves `gsm` out rather than sending it empty.
        QCOMPARE(k.veri(), (QJsonObject{{"unvan", "ŞEN MANAV"}, {"kart_tipi", "musteri"}}));
        klavye_cevabi(QStringLiteral("0555 123"));
        dokun(k.telefon_klavyesi);
        QCOMPARE(k.veri(), (QJsonObject{{"unvan", "ŞEN MANAV"}, {"kart_tipi", "musteri"}, {"gsm", "0555 123"}}));
        // The card was made without a client, so here a save just closes it as accepted. Sending
        // the data is the work of musteri_olustur().
        dokun(k.kaydet_dugmesi);
        QCOMPARE(k.result(), int(QDialog::Accepted));
    }

    void musteri_olustur_sunucuda()
    {
        auto api = istemci();
        // Drops the login made by istemci() from the log.
        s_->istekleri_temizle();
        // A blank phone: the body has no `gsm`, the server gives the code.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<KasiyerCariEkle*>(d);
            if (!k)
                return false;
            // The tap is put off to the dialog's event loop, so this answer has returned before
            // the save closes the card.
            QTimer::singleShot(0, k, [k] { dokun(k->kaydet_dugmesi); });
            return true;
        });
        const auto cari = musteri_olustur(*api, QStringLiteral("Şen Manav"));
        QVERIFY(cari);
        QCOMPARE(cari->value("unvan").toString(), QStringLiteral("Şen Manav"));
        QVERIFY(!cari->value("kod").toString().isEmpty());
        const QJsonArray l = s_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler"));
        QCOMPARE(l.size(), 1);
        // A copy of the logged body. The request id is different in each run, so take() checks it
        // and removes it, and the rest can be compared as a whole.
        QJsonObject govde = l.first().toObject().value("govde").toObject();
        // The request id travels last, a fresh one for each card.
        QVERIFY(!QUuid::fromString(govde.take("istek_kimligi").toString()).isNull());
        QCOMPARE(govde, (QJsonObject{{"unvan", "Şen Manav"}, {"kart_tipi", "musteri"}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket}}));
        // QJsonObject keeps its keys sorted, so the comparison above cannot see their order. The
        // order is read from the raw text of the body instead.
        QCOMPARE(anahtar_sirasi(s_->son_govde_metni(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler")), {}),
                 (std::optional<QStringList>(QStringList{"unvan", "kart_tipi", "tenant_id", "company_id", "istek_kimligi"})));
    }

    void musteri_olustur_hatalar()
    {
        auto api = istemci();
        // Cancelled: nothing sent.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<KasiyerCariEkle*>(d);
            if (!k)
                return false;
            dokun(k->vazgec_dugmesi);
            return true;
        });
        // An empty result tells the caller that there is no new customer to go on with.
        QVERIFY(!musteri_olustur(*api, QStringLiteral("X")));
        // Without a working company the card never opens.
        DiyalogCevaplayici::temizle();
        // An empty optional means that no working company is chosen.
        api->aktif_sirket = std::optional<QJsonObject>();
        s_->istekleri_temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QVERIFY(!musteri_olustur(*api, QStringLiteral("Y")));
        // The warning box is the one dialog met here. No answer for a card was queued, so the
        // refusal has to come before a card is made.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{QStringLiteral("Uyarı"), QStringLiteral("Önce şirket seçin.")}));
        QVERIFY(s_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler")).isEmpty());
    }

    // A failed create: the card comes back with what was typed and is saved again from
    // there. A lost reply (or a reply that is no refusal) may have made the card: the retry
    // goes under the same request id and the server answers it with that card; a refusal
    // is told with the server's reason and the retry is a new request. Either way the
    // server holds one card.
    void musteri_karti_yeniden_kaydedilir_data()
    {
        // `kural` says how the server fails the first create; the test adds the address and the
        // method. `ayni_kimlik` tells whether the retry must carry the first request's id.
        QTest::addColumn<QJsonObject>("kural");
        QTest::addColumn<QStringList>("metinler");   // title and text of the box
        QTest::addColumn<bool>("ayni_kimlik");
        // The closing text shared by the two cases in which nobody knows whether the card was
        // made. It tells the cashier that saving again opens no second card.
        const QString devam = QStringLiteral("Bilgileriniz formda duruyor. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: sunucu ikinci bir kart açmaz; kart açıldıysa son kaydettikleriniz o karta yazılır.");
        // The server carries out the create and then stays silent. The card therefore exists
        // already when the retry comes, and only the repeated id keeps a second one from being
        // made.
        QTest::newRow("yanıt kayboldu") << QJsonObject{{"tur", "isle_sonra_sustur"}, {"kapat", true}}
                                        << QStringList{QStringLiteral("Müşteri kartı"),
                                                       QStringLiteral("Müşteri kartı “EON” açılmış olabilir.\n\nSunucudan yanıt gelmedi.\n\n") + devam}
                                        << true;
        // A 503 does not settle whether the create went through, so it is handled like a lost
        // reply, with the server's text added.
        QTest::newRow("503") << QJsonObject{{"tur", "durum"}, {"durum", 503}, {"detail", "Bakımdayız."}}
                             << QStringList{QStringLiteral("Müşteri kartı"),
                                            QStringLiteral("Müşteri kartı “EON” açılmış olabilir.\n\nSunucunun yanıtı: Bakımdayız.\n\n") + devam}
                             << true;
        // A 400 is a clear refusal. No card can be waiting on the server, so the retry goes out
        // under a new id.
        QTest::newRow("400 ret") << QJsonObject{{"tur", "durum"}, {"durum", 400}, {"detail", "iç neden"}}
                                 << QStringList{QStringLiteral("Müşteri kartı"), QStringLiteral("Müşteri kartı açılmadı; sunucu kabul etmedi:\n\niç neden")}
                                 << false;
    }

    void musteri_karti_yeniden_kaydedilir()
    {
        QFETCH(QJsonObject, kural);
        QFETCH(QStringList, metinler);
        QFETCH(bool, ayni_kimlik);
        auto api = istemci();
        // QFETCH gives a local copy, so these additions do not reach the data row.
        kural.insert("yol", "/tanimlar/cariler");
        kural.insert("yontem", "POST");
        s_->ariza_ekle(kural);
        s_->istekleri_temizle();
        // The answers are queued in the order the dialogs open: the card, the phone keyboard over
        // it, the message box about the failure, then the card again.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<KasiyerCariEkle*>(d);
            if (!k)
                return false;
            // Run from the event loop, because tapping the phone key opens a second dialog. This
            // answer has to be over before the keyboard asks for its own.
            QTimer::singleShot(0, k, [k] {
                dokun(k->telefon_klavyesi);
                dokun(k->kaydet_dugmesi);
            });
            return true;
        });
        klavye_cevabi(QStringLiteral("0532 111"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QString unvan, telefon;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* k = qobject_cast<KasiyerCariEkle*>(d);
            if (!k)
                return false;
            // Read before the second save, to see that the reopened card still holds what was
            // typed in the first.
            unvan = k->unvan_alani->text();
            telefon = k->telefon_alani->text();
            QTimer::singleShot(0, k, [k] { dokun(k->kaydet_dugmesi); });
            return true;
        });
        const auto cari = musteri_olustur(*api, QStringLiteral("EON"));
        // Title and text of the message box, and nothing else: a second box would make the list
        // longer and fail.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), metinler);
        QCOMPARE(unvan, QStringLiteral("EON"));
        QCOMPARE(telefon, QStringLiteral("0532 111"));
        QVERIFY(cari);
        QCOMPARE(cari->value("unvan").toString(), QStringLiteral("EON"));

        const QJsonArray l = s_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler"));
        // The failed create is logged as well, so one failure and one retry make two.
        QCOMPARE(l.size(), 2);
        const QString ilk = l.at(0).toObject().value("govde").toObject().value("istek_kimligi").toString();
        const QString ikinci = l.at(1).toObject().value("govde").toObject().value("istek_kimligi").toString();
        QVERIFY(!ilk.isEmpty());
        // Compares both ways: the ids must be equal after an unclear outcome and different after a
        // refusal.
        QCOMPARE(ilk == ikinci, ayni_kimlik);
        // Counted in the server's own list, read with the demo token, as the reply to the client
        // would not show a second card. The id check ties the stored card to the one
        // musteri_olustur() returned.
        int eon = 0;
        for (const QJsonValue& v : s_->get(sunucu_testi::sorgulu(QStringLiteral("/tanimlar/cariler"), d_.sirket), d_.jeton).dizi())
            if (v.toObject().value("unvan").toString() == u"EON") {
                ++eon;
                QCOMPARE(v.toObject().value("id"), cari->value("id"));
            }
        QCOMPARE(eon, 1);
    }

    // A card whose reply was lost, the reopened card cancelled, and the same customer typed
    // again in a new card: the same request, answered with the card already made.
    void vazgecilen_musteri_karti_ayni_istek()
    {
        auto api = istemci();
        s_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/cariler"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        s_->istekleri_temizle();
        // Used for the first card and again for the one opened by the second call. Both are saved
        // unchanged, with the name they were opened with.
        auto kaydet = [](QDialog* d) {
            auto* k = qobject_cast<KasiyerCariEkle*>(d);
            if (!k)
                return false;
            QTimer::singleShot(0, k, [k] { dokun(k->kaydet_dugmesi); });
            return true;
        };
        DiyalogCevaplayici::ozel(kaydet);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<KasiyerCariEkle*>(d);
            if (!k)
                return false;
            dokun(k->vazgec_dugmesi);
            return true;
        });
        // Nothing is returned although the server has made the card: the cashier cancelled, and
        // the client has not learned of it.
        QVERIFY(!musteri_olustur(*api, QStringLiteral("EON")));
        DiyalogCevaplayici::ozel(kaydet);
        const auto cari = musteri_olustur(*api, QStringLiteral("EON"));
        QVERIFY(cari);
        const QJsonArray l = s_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler"));
        QCOMPARE(l.size(), 2);
        // The equal ids show that the unanswered request is remembered beyond the first call of
        // musteri_olustur(). Kept only inside that call, the id would be lost with the cancelled
        // card.
        QCOMPARE(l.at(1).toObject().value("govde").toObject().value("istek_kimligi"),
                 l.at(0).toObject().value("govde").toObject().value("istek_kimligi"));
        int eon = 0;
        // The comparison gives 0 or 1, so the sum is the number of customers with this name.
        for (const QJsonValue& v : s_->get(sunucu_testi::sorgulu(QStringLiteral("/tanimlar/cariler"), d_.sirket), d_.jeton).dizi())
            eon += v.toObject().value("unvan").toString() == u"EON";
        QCOMPARE(eon, 1);
    }

    // A card whose reply was lost, corrected in the reopened card by touch: the pending
    // create goes again as it was, under its id, and the correction is written into the card
    // it made (a second card was stored beside the first, one with each name or phone). The
    // server holds one card, with what was saved last, and the till gets that card.
    void degisen_musteri_karti_tek_kart_olur_data()
    {
        // The name of the field in the request body, which also decides whose keyboard the test
        // opens. An empty `yeni` stands for a phone that is deleted in the reopened card.
        QTest::addColumn<QString>("alan");    // "unvan" or "gsm"
        QTest::addColumn<QString>("yeni");
        QTest::newRow("ünvan") << QStringLiteral("unvan") << QStringLiteral("EON MANAV");
        QTest::newRow("telefon") << QStringLiteral("gsm") << QStringLiteral("0533 222");
        QTest::newRow("telefon silindi") << QStringLiteral("gsm") << QString();
    }

    void degisen_musteri_karti_tek_kart_olur()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yeni);
        auto api = istemci();
        // The ids known before the test. The new card cannot be found by name, because one of the
        // cases changes the name.
        QSet<QString> onceki;
        for (const QJsonValue& v : s_->get(sunucu_testi::sorgulu(QStringLiteral("/tanimlar/cariler"), d_.sirket), d_.jeton).dizi())
            onceki.insert(v.toObject().value("id").toString());
        s_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/cariler"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        s_->istekleri_temizle();
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<KasiyerCariEkle*>(d);
            if (!k)
                return false;
            QTimer::singleShot(0, k, [k] {
                dokun(k->telefon_klavyesi);
                dokun(k->kaydet_dugmesi);
            });
            return true;
        });
        klavye_cevabi(QStringLiteral("0532 111"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // `alan` is copied into both lambdas, since the inner one runs later, after this answer
        // has returned.
        DiyalogCevaplayici::ozel([alan](QDialog* d) {
            auto* k = qobject_cast<KasiyerCariEkle*>(d);
            if (!k)
                return false;
            QTimer::singleShot(0, k, [k, alan] {
                dokun(alan == u"unvan" ? k->unvan_klavyesi : k->telefon_klavyesi);
                dokun(k->kaydet_dugmesi);
            });
            return true;
        });
        // An empty `yeni` clears the keyboard and confirms it, which deletes the phone.
        klavye_cevabi(yeni);
        const auto cari = musteri_olustur(*api, QStringLiteral("EON"));
        // value(0) gives an empty text when no box was shown, so that case ends in a failed
        // comparison and not in a read past the list.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Müşteri kartı"));
        QVERIFY(cari);
        // For the deleted phone an empty `gsm` and a missing one both pass, as each reads as an
        // empty text.
        QCOMPARE(cari->value(alan).toString(), yeni);

        const QJsonArray l = s_->istekler(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler"));
        // The correction must not appear as a third create. It reaches the server by another
        // request than a POST to this address.
        QCOMPARE(l.size(), 2);
        // The repeat is the first body, under the first id.
        QCOMPARE(l.at(1).toObject().value("govde").toObject(), l.at(0).toObject().value("govde").toObject());
        QList<QJsonObject> yeniler;
        for (const QJsonValue& v : s_->get(sunucu_testi::sorgulu(QStringLiteral("/tanimlar/cariler"), d_.sirket), d_.jeton).dizi())
            if (!onceki.contains(v.toObject().value("id").toString()))
                yeniler << v.toObject();
        // Any card stored beside the first would show up here, whatever its name or phone.
        QCOMPARE(yeniler.size(), 1);
        QCOMPARE(yeniler.first().value("id"), cari->value("id"));
        // The changed field holds the new value and the other one what the first save sent. In the
        // name case that is the phone 0532 111, in the phone cases the name EON.
        QCOMPARE(yeniler.first().value("unvan").toString(), alan == u"unvan" ? yeni : QStringLiteral("EON"));
        QCOMPARE(yeniler.first().value("gsm").toString(), alan == u"gsm" ? yeni : QStringLiteral("0532 111"));
    }

    void resimler()
    {
        SecimPenceresi p(QStringLiteral("Ürün / parti seç"), ornek_kayitlar(), QStringLiteral("Ürün adı veya parti no yazın"), nullptr,
                         QStringLiteral("＋ Yeni müşteri"));
        // A set size gives the picture the same layout from run to run.
        p.resize(760, 640);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Checks only that the picture could be written. How the windows look is left to whoever
        // opens the files.
        QVERIFY(p.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_secim_listesi.png")));
        KasiyerCariEkle k(QStringLiteral("Şen Manav"));
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QVERIFY(k.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_cari_karti.png")));
    }
};

// The class has Q_OBJECT and lives in a .cpp file, so the moc file is included at the end, after
// the full class definition. Without it the meta-object code would be missing when the test is
// linked.
KASIYER_TEST_MAIN(KasiyerSecimTesti)
#include "tst_kasiyer_secim.moc"
