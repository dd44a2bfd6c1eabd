// The cash and account movements page against the stand-in server: the box strip, the
// running balances over the rows shown (whatever the server's order), the search with the
// Turkish I, the totals line, new collections and payments with their validation and their
// request id after a lost reply, corrections (also of a movement whose partner is no longer
// active), deletions, rows that belong to another screen, the quick partner card (also its
// lost reply and a refusal), F5, a company switch while the server fails, and pictures of
// the page.

#include "api_client.h"
#include "bicim.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "hesap_fiksturu.h"
#include "kabuk/main_window.h"
#include "olcek.h"
#include "sayfalar/hesaplar/cari_ekstre_penceresi.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "search_box.h"
#include "table_utils.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"
#include "yerel_ayarlar.h"
#include "yuruyen.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include "yazi_yonu.h"

#include <QtTest>
#include <functional>

using test_destek::DiyalogCevaplayici;

namespace {

// The reason given to QSKIP when the probe in initTestCase() found that the server does not take a
// new movement carrying the request id. The tests using it check what the client sent before they
// skip, so the request itself stays covered on such a server; what is left out is what the server
// would have stored.
const char* ISTEK_KIMLIGI_GEREK = "needs the server's istek_kimligi on /kasa/hareketler";

// The page's table read through its model, as it shows each cell.
QModelIndex hucre(const QTableView* t, int r, int c)
{
    return t->model()->index(r, c);
}
QString metin(const QTableView* t, int r, int c)
{
    return hucre(t, r, c).data().toString();
}
QColor yazi_rengi(const QTableView* t, int r, int c)
{
    // Reads the foreground as a brush, because that is how the role is asked for here. A cell that
    // sets no colour gives a default brush, whose colour is black, so a comparison with one of the
    // page's own colours fails instead of passing by accident.
    return qvariant_cast<QBrush>(hucre(t, r, c).data(Qt::ForegroundRole)).color();
}
QColor zemin(const QTableView* t, int r, int c)
{
    return qvariant_cast<QBrush>(hucre(t, r, c).data(Qt::BackgroundRole)).color();
}
int hiza(const QTableView* t, int r, int c)
{
    // The alignment comes back as flag bits, so callers test it with & rather than for equality: a
    // right-aligned cell may carry a vertical flag too. A cell without the role gives 0, and every
    // such test on it fails.
    return hucre(t, r, c).data(Qt::TextAlignmentRole).toInt();
}
QString ipucu(const QTableView* t, int r, int c)
{
    return hucre(t, r, c).data(Qt::ToolTipRole).toString();
}
bool kalin(const QTableView* t, int r, int c)
{
    // A cell without a font of its own gives a default QFont, which is not bold; true therefore
    // means that the model asked for bold itself.
    return qvariant_cast<QFont>(hucre(t, r, c).data(Qt::FontRole)).bold();
}

// Takes the number of rows instead of reading to the model's end, because the last row is the
// totals line. With seven movements the model has eight rows, and passing 7 gives the movements'
// cells alone.
QStringList sutun(const QTableView* t, int c, int satir_sayisi)
{
    QStringList l;
    for (int r = 0; r < satir_sayisi; ++r)
        l << metin(t, r, c);
    return l;
}

// Covers the full width of the table, so a comparison with a list also fails when a column is
// added, removed or moved. Callers that care about a part cut it with mid(): mid(7) leaves the
// debit, credit and running total cells.
QStringList satir_metni(const QTableView* t, int r)
{
    QStringList l;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        l << metin(t, r, c);
    return l;
}

// Answers the next movement form (or card): `doldur` gets it once it is shown, outside the
// answering machinery, so that it may open further dialogs; it saves or cancels it itself.
void kart_cevapla(std::function<void(CardDialog*)> doldur, QStringList* basliklar = nullptr)
{
    // The handler turns away a dialog that is not a card, so a message box coming first is not
    // filled in by mistake. `doldur` is copied into it, but whatever that function captured by
    // reference, and `basliklar`, must still exist when the dialog opens; the callers keep them as
    // locals around the click that opens it.
    DiyalogCevaplayici::ozel([doldur, basliklar](QDialog* d) {
        auto* k = qobject_cast<CardDialog*>(d);
        if (!k)
            return false;
        // The title is noted when the card is seen, before `doldur` runs. When a quick partner
        // card opens over the movement form, the list therefore reads in opening order: the form
        // first, then the card.
        if (basliklar)
            *basliklar << k->windowTitle();
        // The zero timer lets this handler return before the form is filled. `k` is the timer's
        // context object, so if the form is destroyed first the call is dropped and does not touch
        // a dead pointer.
        QTimer::singleShot(0, k, [k, doldur] { doldur(k); });
        return true;
    });
}

// Sets the text directly, without key events. That suits the plain fields; the partner box decides
// by what the user types, so it goes through cari_yaz(). A field that is neither a line edit nor a
// plain text edit is left as it is, without a message.
void yaz(CardDialog* k, const char* anahtar, const QString& metin)
{
    QWidget* a = k->alan(QString::fromLatin1(anahtar));
    if (auto* s = qobject_cast<QLineEdit*>(a))
        s->setText(metin);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(a))
        m->setPlainText(metin);
}

// The card's counterpart of the table's metin(), chosen by the argument type. A field of another
// kind gives an empty string, which looks the same as an empty text field; the chosen box and the
// kind of movement are therefore read with deger().
QString metin(CardDialog* k, const char* anahtar)
{
    QWidget* a = k->alan(QString::fromLatin1(anahtar));
    if (auto* s = qobject_cast<QLineEdit*>(a))
        return s->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(a))
        return m->toPlainText();
    return QString();
}

// Gives a pointer into the open form, which still owns the box. It is null when the field under
// this key is not an AranabilirKutu, and it is to be used while the form lives, so the tests copy
// the chosen record out before they close it.
AranabilirKutu* cari_kutusu(CardDialog* k)
{
    return qobject_cast<AranabilirKutu*>(k->alan(QStringLiteral("business_partner_id")));
}

// Types into the partner field as a user does and lets the field decide.
void cari_yaz(CardDialog* k, const QString& metin)
{
    // Confirming once may settle the text or may just open the list of matches. The second
    // confirmation is sent when the list is still open and nothing is chosen, and it takes the row
    // offered. Confirming twice without that check could act on a choice already made.
    AranabilirKutu* kutu = cari_kutusu(k);
    kutu->setFocus();
    QTest::keyClicks(kutu, metin);
    kutu->onayla();
    if (kutu->liste()->isVisible() && !kutu->secili_kayit())
        kutu->onayla();
}

// Accepts a version 4 UUID in lower case: the third group must begin with 4 and the fourth with 8,
// 9, a or b. The anchors refuse surrounding braces, so an id written as {…} fails as well as one
// in capitals.
const QRegularExpression UUID4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

} // namespace

// One server process serves the whole run, while init() lays the fixture again before each test
// function and each data row. A test then logs in, opens a page, queues the answers to the dialogs
// it expects and presses a button; the click returns once those dialogs are done, after which the
// table, the seen texts and the server's request log are compared.
class KasaSayfasiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // The fixture's ids by short name, replaced by each init(). An id read in one test means
    // nothing in the next, so tests ask for f_.id("K1") when they need it. The flag below is set
    // once, by the probe in initTestCase(), and holds for the run.
    hesap_testi::Fikstur f_;
    bool istek_kimligi_alinir_ = false;

    // Gives each test a client of its own, so a changed company or time limit ends with the test.
    // The page holds a reference to the client: the tests declare `api` before `s`, and C++
    // destroys `s` first.
    std::unique_ptr<ApiClient> giris() { return hesap_testi::giris(*sunucu_, f_); }

    // A page shown with the fixture loaded.
    std::unique_ptr<CashPage> sayfa_ac(ApiClient& api)
    {
        // Showing the page is what starts its reading. Faults, and answers to error boxes expected
        // during the load, must therefore be set up before this call, as alinamayan_liste() does;
        // set up afterwards, they concern the next action instead.
        auto s = std::make_unique<CashPage>(api);
        s->resize(1280, 720);
        s->show();
        if (!QTest::qWaitForWindowExposed(s.get()))
            qWarning("page not exposed");
        return s;
    }

    // The index serves as the table row too, because the table shows the movements in the order of
    // _gorunen() with the totals line after them. The result is -1 when the movement is not shown;
    // silme() uses that to prove that a deleted row is gone.
    int satir(const CashPage& s, const QString& kaynak)
    {
        for (int i = 0; i < s._gorunen().size(); ++i)
            if (s._gorunen().at(i).value(QStringLiteral("kaynak_id")).toString() == kaynak)
                return i;
        return -1;
    }

    // The log holds what has arrived since istekleri_temizle() was last called. init() clears it
    // after laying the fixture, and tests that count clear it once more after the page's load, so
    // that a count of 0 or 1 speaks of the action alone.
    QJsonArray istekler(const char* yontem, const QString& yol) { return sunucu_->istekler(QString::fromLatin1(yontem), yol); }
    QJsonObject son_govde(const char* yontem, const QString& yol)
    {
        // With no matching request the result is an empty object, so a missing request shows up as
        // a failed comparison of its fields and not as an access beyond the array's end.
        const QJsonArray l = istekler(yontem, yol);
        return l.isEmpty() ? QJsonObject() : l.last().toObject().value(QStringLiteral("govde")).toObject();
    }

    // Fills a new movement form with an amount and a date and saves it.
    static void yeni_doldur(CardDialog* k, const QString& tutar, const QString& tarih)
    {
        // Kind, box and partner keep what the form opened with, since just these two fields are
        // written. Both texts are in the user's form, such as 1.250,5 and 05.01.2026. The click
        // may open a further dialog, so its answer has to be queued by then.
        yaz(k, "tutar", tutar);
        yaz(k, "tarih", tarih);
        k->kaydet_dugmesi()->click();
    }

private slots:
    // Runs once. The theme must be applied before a page is built, as the tests compare cell
    // colours, and the server must be up before the fixture can be laid. If one of these checks
    // fails, QtTest runs none of the test functions.
    void initTestCase()
    {
        tema::uygula(*qApp);
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        bool tamam = false;
        f_ = hesap_testi::kur(*sunucu_, &tamam);
        QVERIFY2(tamam, qPrintable(sunucu_->son_hata()));
        // Does this server take the request id of a new movement? (It is being added.)
        QJsonObject deneme = sunucu_testi::hareket(f_.t.d, QStringLiteral("tahsilat"), QStringLiteral("1"));
        // A fixed id is enough, since the probe is sent once in a run. Just a 201 counts as taking
        // it: any other status leaves the flag false, and the tests then expect a message box
        // about the refused movement. The probe's own movement does not disturb the expected
        // figures, because init() lays the fixture anew.
        deneme.insert(QStringLiteral("istek_kimligi"), QStringLiteral("0b7c2d9e-4a1f-4c3b-9d2e-5f6a7b8c9d0e"));
        istek_kimligi_alinir_ = sunucu_->post(QStringLiteral("/kasa/hareketler"), deneme, f_.t.d.jeton).durum == 201;
    }

    // QtTest calls this before each data row too, not just once per function. The request log is
    // cleared after kur(), otherwise the fixture's own requests would be counted. The language is
    // set back to Turkish because the texts compared here are Turkish and the right-to-left test
    // changes it.
    void init()
    {
        DiyalogCevaplayici::temizle();
        // A request kept by an earlier test would be settled against this test's server.
        QFile::remove(yanitsiz_istekler::dosya());
        bool tamam = false;
        f_ = hesap_testi::kur(*sunucu_, &tamam);
        QVERIFY2(tamam, qPrintable(sunucu_->son_hata()));
        sunucu_->arizalari_temizle();
        sunucu_->istekleri_temizle();
        ceviri::yukle(QStringLiteral("tr"));
    }

    void cleanup()
    {
        // An answer still waiting means that a dialog the test expected did not open, which no
        // other check might notice. When this comparison fails it returns at once and the faults
        // stay set; init() clears them as well, so the next test does not meet them.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        sunucu_->arizalari_temizle();
    }

    void yukleme_ve_yuruyen_bakiye()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        // The strip writes its amounts with a point and two decimals, unlike the table. 1125.50 is
        // the fixture's three collections less the one payment: 1.250,5 + 100 + 75 − 300. Sales
        // and purchases on account do not touch the box.
        QCOMPARE(s->bakiye_etiketi->text(), QStringLiteral("Kasa bakiyeleri —  MERKEZ: 1125.50 TRY     BANKA: 0.00 TRY"));
        // Seven movements and the totals line. The same 8 appears in many tests as the sign of an
        // unchanged list.
        QCOMPARE(s->tablo->model()->rowCount(), 8);
        // The server's order (newest first) is kept; the balances run oldest first.
        QCOMPARE(sutun(s->tablo, 0, 7),
                 (QStringList{"2026-03-16", "2026-03-16", "2026-03-15", "2026-03-14", "2026-03-12", "2026-03-10", "2026-03-02"}));
        // Read from the bottom: the purchase gives -10.000, the sales of 1.500 and 500 lift it to
        // -8.500 and -8.000, the collection of 1.250,5 lowers it to -9.250,5, the payment of 300
        // gives -8.950,5, and the collections of 100 and 75 end at -9.125,5. A debit adds and a
        // credit subtracts.
        QCOMPARE(sutun(s->tablo, CashPage::SUTUN_TOPLAM, 7),
                 (QStringList{"-9.125,5", "-9.050,5", "-8.950,5", "-9.250,5", "-8.000", "-8.500", "-10.000"}));
        // The same rows given in the reverse order get the same balances.
        QList<QJsonObject> ters = s->_gorunen();
        // Row i of the page stands at 6 − i in the reversed list: row 0 is compared with b.at(6).
        // Two movements share the date 2026-03-16, so equal balances also show that the date alone
        // does not decide their order.
        std::reverse(ters.begin(), ters.end());
        const QList<Ondalik> b = bakiyeler(ters);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(metin(s->tablo, i, CashPage::SUTUN_TOPLAM), para_yaz(b.at(6 - i)));

        const int k2 = satir(*s, f_.id("K2"));
        // A payment without a partner, lot or document shows "-" in those three columns, while the
        // side of the amount that is zero stays empty. The totals line differs: there a zero is
        // written out as 0, as the search that finds nothing shows.
        QCOMPARE(satir_metni(s->tablo, k2), (QStringList{"2026-03-15", "Ödeme", "Merkez kasa", "-", "-", "-", "Nakliye", "300", "", "-8.950,5"}));
        QCOMPARE(yazi_rengi(s->tablo, k2, CashPage::SUTUN_BORC), QColor(0xb3, 0x26, 0x1e));
        // The balance in this row is -8.950,5, and a negative balance takes the same green as a
        // credit. arama() expects that green for a total of 0 as well.
        QCOMPARE(yazi_rengi(s->tablo, k2, CashPage::SUTUN_TOPLAM), QColor(0x1e, 0x7d, 0x3a));
        QVERIFY(hiza(s->tablo, k2, CashPage::SUTUN_BORC) & Qt::AlignRight);
        QCOMPARE(ipucu(s->tablo, k2, 6), QStringLiteral("Nakliye"));
        const int s1 = satir(*s, f_.id("S1"));
        // The sale names no cash box, so its third cell is "-", while partner and lot number are
        // filled. This is the opposite pattern to the payment above, and the two together cover
        // both kinds of gap.
        QCOMPARE(satir_metni(s->tablo, s1).mid(0, 5), (QStringList{"2026-03-10", "Satış", "-", "Kaya Gıda Ltd.", "P-1"}));
        QCOMPARE(yazi_rengi(s->tablo, s1, CashPage::SUTUN_TOPLAM), QColor(0x1e, 0x7d, 0x3a));
        QCOMPARE(metin(s->tablo, satir(*s, f_.id("K1")), CashPage::SUTUN_ALACAK), QStringLiteral("1.250,5"));
        QCOMPARE(yazi_rengi(s->tablo, satir(*s, f_.id("K1")), CashPage::SUTUN_ALACAK), QColor(0x1e, 0x7d, 0x3a));

        // 2.300 is 1.500 + 500 + 300 and 11.425,5 is 10.000 + 1.250,5 + 100 + 75. Their
        // difference, -9.125,5, must equal the running balance of the newest row, here the first
        // one.
        QCOMPARE(satir_metni(s->tablo, 7), (QStringList{"", "", "", "", "", "", "GENEL TOPLAM", "2.300", "11.425,5", "-9.125,5"}));
        QVERIFY(kalin(s->tablo, 7, 6));
        QCOMPARE(zemin(s->tablo, 7, 0), QColor(0xf0, 0xee, 0xe7));
        // The partners' net is not the table's total: the payment of 300 has no partner and is
        // left out, so 2.000 − 11.425,5 gives 9.425,5 where the table shows 9.125,5. The sign is
        // told in words, and the amount is written without a minus.
        QCOMPARE(s->bilgi_etiketi->text(),
                 QStringLiteral("Toplam hareket: 7   ·   Borç 2.300   ·   Alacak 11.425,5   ·   Biz carilere 9.425,5 borçluyuz"));
        QVERIFY(s->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasa_sayfasi.png")));

        // Each show reads everything again.
        sunucu_->istekleri_temizle();
        // One request to each address proves two things at once: that nothing is kept back from
        // the first showing, and that a single show does not start the reading twice.
        s->hide();
        s->show();
        for (const char* yol : {"/kasa/kasalar", "/tanimlar/cariler", "/raporlar/cari-hareketler", "/kasa/bakiye"})
            QCOMPARE(istekler("GET", QString::fromLatin1(yol)).size(), 1);
    }

    // A box in another currency: its rows show their currency and stay out of the sums, the
    // running balance and the partners' net, which the line names apart.
    void doviz_kasasi_toplama_girmez()
    {
        // Seeded before login, so that the page meets the new box in its first load. tohum()
        // answers with the ids it made under the `ref` names given, which is how the box's id gets
        // into the movement below.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {QStringLiteral("kasalar"), QJsonArray{QJsonObject{{QStringLiteral("ref"), QStringLiteral("EURK")}, {QStringLiteral("company_id"), f_.t.d.sirket},
                                                               {QStringLiteral("kod"), QStringLiteral("DOVIZ")}, {QStringLiteral("ad"), QStringLiteral("Döviz kasası")},
                                                               {QStringLiteral("para_birimi"), QStringLiteral("EUR")}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        // kasa_hareketi() builds a movement for the ordinary box in the ordinary currency; box and
        // currency are then replaced together, so the movement agrees with the box it lies in. It
        // is dated a day after the fixture's newest one and therefore becomes row 0.
        QJsonObject h = hesap_testi::kasa_hareketi(f_.t, "E1", QStringLiteral("tahsilat"), QStringLiteral("100"), QJsonValue(), QStringLiteral("2026-03-17"),
                                                   QStringLiteral("2026-03-17"));
        h.insert(QStringLiteral("cash_register_id"), ref.value(QStringLiteral("EURK")));
        h.insert(QStringLiteral("para_birimi"), QStringLiteral("EUR"));
        const QString id = sunucu_->tohum(QJsonObject{{QStringLiteral("kasa_hareketleri"), QJsonArray{h}}}).value(QStringLiteral("E1")).toString();
        QVERIFY2(!id.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        auto s = sayfa_ac(*api);
        QCOMPARE(s->tablo->model()->rowCount(), 9);
        QCOMPARE(satir_metni(s->tablo, satir(*s, id)).mid(1), (QStringList{"Tahsilat", "Döviz kasası", "-", "-", "-", "-", "", "100 EUR", "-"}));
        // The foreign row shows "-" in place of a balance, and the rows below it keep the values
        // they have without it. Had the 100 been counted, the newest Turkish row would not end at
        // -9.125,5.
        QCOMPARE(sutun(s->tablo, CashPage::SUTUN_TOPLAM, 8),
                 (QStringList{"-", "-9.125,5", "-9.050,5", "-8.950,5", "-9.250,5", "-8.000", "-8.500", "-10.000"}));
        QCOMPARE(satir_metni(s->tablo, 8), (QStringList{"", "", "", "", "", "", "GENEL TOPLAM", "2.300", "11.425,5", "-9.125,5"}));
        // The count includes the foreign movement, 8 in place of 7, but debit, credit and net are
        // those of the fixture. Its own sums follow under the currency's name, with the side that
        // has nothing written as 0.
        QCOMPARE(s->bilgi_etiketi->text(), QStringLiteral("Toplam hareket: 8   ·   Borç 2.300   ·   Alacak 11.425,5   ·   Biz carilere 9.425,5 borçluyuz   ·   "
                                                          "EUR: Borç 0 · Alacak 100 (toplama girmez)"));
        QCOMPARE(s->bakiye_etiketi->text(), QStringLiteral("Kasa bakiyeleri —  MERKEZ: 1125.50 TRY     BANKA: 0.00 TRY     DOVIZ: 100.00 EUR"));
        QVERIFY(s->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasa_sayfasi_doviz.png")));
    }

    // `toplamlar` lists the running balance of the rows found, newest first, counted afresh over
    // those rows. For "kaya" the oldest is 1.500, then 1.500 + 500 = 2.000, then 2.000 − 1.250,5 =
    // 749,5. The number of entries is also the number of rows expected. `yon` is the end of the
    // totals line.
    void arama_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("toplamlar");
        QTest::addColumn<QString>("yon");
        QTest::newRow("partner") << "kaya" << QStringList{"749,5", "2.000", "1.500"} << "Cariler bize 749,5 borçlu";
        QTest::newRow("upper case, blanks") << "  KAYA GIDA " << QStringList{"749,5", "2.000", "1.500"} << "Cariler bize 749,5 borçlu";
        QTest::newRow("dotless i finds I") << "ışık" << QStringList{"-100"} << "Biz carilere 100 borçluyuz";
        QTest::newRow("I typed") << "IŞIK" << QStringList{"-100"} << "Biz carilere 100 borçluyuz";
        QTest::newRow("document number") << "t-1" << QStringList{"-1.250,5"} << "Biz carilere 1.250,5 borçluyuz";
        // A payment without a partner is the business's own: partners owe nothing for it.
        QTest::newRow("note") << "nakliye" << QStringList{"300"} << "Kapalı";
        // Finds the purchase and the two sales of the lot: -10.000, then -8.500, then -8.000. The
        // result equals the fixture's first three balances, since these are also its three oldest
        // movements.
        QTest::newRow("lot number") << "P-1" << QStringList{"-8.000", "-8.500", "-10.000"} << "Biz carilere 8.000 borçluyuz";
        QTest::newRow("nothing") << "zzz" << QStringList{} << "Kapalı";
    }
    void arama()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, toplamlar);
        QFETCH(QString, yon);
        auto api = giris();
        auto s = sayfa_ac(*api);
        s->arama_alani->setText(aranan);
        // The search runs as the text changes, without a key or a wait, so the table can be read
        // straight after setText(). The totals line remains even when nothing is found, hence n +
        // 1.
        const int n = int(toplamlar.size());
        QCOMPARE(s->tablo->model()->rowCount(), n + 1);
        QCOMPARE(sutun(s->tablo, CashPage::SUTUN_TOPLAM, n), toplamlar);
        QCOMPARE(metin(s->tablo, n, 6), QStringLiteral("GENEL TOPLAM"));
        QVERIFY2(s->bilgi_etiketi->text().startsWith(QStringLiteral("Toplam hareket: %1   ·   ").arg(n)), qPrintable(s->bilgi_etiketi->text()));
        QVERIFY2(s->bilgi_etiketi->text().endsWith(QStringLiteral("   ·   ") + yon), qPrintable(s->bilgi_etiketi->text()));
        if (n == 0) {
            // With nothing found the three sums are written as 0 and not left blank, which tells
            // an empty result from a ledger that could not be read: that one has no totals line at
            // all.
            QCOMPARE(satir_metni(s->tablo, 0).mid(7), (QStringList{"0", "0", "0"}));
            QCOMPARE(yazi_rengi(s->tablo, 0, CashPage::SUTUN_TOPLAM), QColor(0x1e, 0x7d, 0x3a));
        }
        // The search survives a reload and clearing it brings every row back.
        s->_sirket_degisti();
        QCOMPARE(s->tablo->model()->rowCount(), n + 1);
        s->arama_alani->clear();
        QCOMPARE(s->tablo->model()->rowCount(), 8);
        QCOMPARE(metin(s->tablo, 0, CashPage::SUTUN_TOPLAM), QStringLiteral("-9.125,5"));
    }

    // The validation cases; in the form a box is always chosen, and a valid form is saved
    // by the tests of new movements.
    static void dogrulama_tablosu(bool formda)
    {
        // One table feeds two tests, so a rule has to hold both in the check itself and in the
        // open form. `ileti` is the exact message, and an empty one means that the values are
        // accepted.
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<bool>("kasa_var");
        QTest::addColumn<QString>("ileti");
        QTest::newRow("empty amount") << "" << "05.01.2026" << true << "Geçerli bir tutar girin.";
        QTest::newRow("letters") << "abc" << "05.01.2026" << true << "Geçerli bir tutar girin.";
        QTest::newRow("zero") << "0" << "05.01.2026" << true << "Tutar sıfırdan büyük olmalı.";
        QTest::newRow("zero with decimals") << "0,00" << "05.01.2026" << true << "Tutar sıfırdan büyük olmalı.";
        QTest::newRow("negative") << "-5" << "05.01.2026" << true << "Tutar sıfırdan büyük olmalı.";
        // What the server would refuse after the form closed, by the editors' rule.
        QTest::newRow("twenty digits") << "99999999999999999999" << "05.01.2026" << true << "Tutar en fazla 999.999.999.999,99 olabilir.";
        QTest::newRow("grouped, just above the bound") << "1.000.000.000.000" << "05.01.2026" << true << "Tutar en fazla 999.999.999.999,99 olabilir.";
        // 10,005 has three digits after the decimal comma and is refused, not rounded to 10,01 or
        // 10,00.
        QTest::newRow("three decimals") << "10,005" << "05.01.2026" << true << "Tutar en fazla 2 ondalık basamak olabilir.";
        QTest::newRow("no such day") << "10" << "31.02.2026" << true << "Tarihi GG.AA.YYYY biçiminde girin.";
        QTest::newRow("server form") << "10" << "2026-02-01" << true << "Tarihi GG.AA.YYYY biçiminde girin.";
        // Day and month may have one digit, as the accepted 5.1.2026 shows, but the year needs
        // four. The next case has four digits and still fails, so the year's value is looked at
        // and not just its length.
        QTest::newRow("two-digit year") << "10" << "1.1.26" << true << "Tarihi GG.AA.YYYY biçiminde girin.";
        QTest::newRow("year 0026") << "10" << "1.1.0026" << true << "Tarihi GG.AA.YYYY biçiminde girin.";
        QTest::newRow("no date") << "10" << "" << true << "Tarihi GG.AA.YYYY biçiminde girin.";
        // The rows after this point cannot come from the form: one has no box and the others are
        // valid, so no message would appear and the queued answer would stay unused.
        if (formda)
            return;
        QTest::newRow("no box") << "10" << "05.01.2026" << false << "Kasa seçin.";
        QTest::newRow("valid") << "1.250" << "5.1.2026" << true << "";
        QTest::newRow("the bound itself") << "999.999.999.999,99" << "5.1.2026" << true << "";
    }
    void dogrulama_data() { dogrulama_tablosu(false); }
    void dogrulama()
    {
        QFETCH(QString, tutar);
        QFETCH(QString, tarih);
        QFETCH(bool, kasa_var);
        QFETCH(QString, ileti);
        // An empty text is handed over as null, not as an empty string, which is how the absence
        // of a value is expressed here. The check needs no page and no server: it takes the values
        // and returns either a message or nothing, and value_or() turns nothing into the empty
        // text of the table.
        const QJsonObject veriler{{"tutar", tutar.isEmpty() ? QJsonValue() : QJsonValue(tutar)},
                                  {"tarih", tarih.isEmpty() ? QJsonValue() : QJsonValue(tarih)},
                                  {"cash_register_id", kasa_var ? QJsonValue(f_.t.d.kasa) : QJsonValue()},
                                  {"business_partner_id", QJsonValue()}};
        QCOMPARE(CashPage::_hareket_dogrula(veriler).value_or(QString()), ileti);
    }

    // The form shows the message, stays open, and nothing reaches the server.
    void dogrulama_formda_data() { dogrulama_tablosu(true); }
    void dogrulama_formda()
    {
        QFETCH(QString, tutar);
        QFETCH(QString, tarih);
        QFETCH(bool, kasa_var);
        QFETCH(QString, ileti);
        // Guards the shared table: a row without a box cannot be played through the form, so such
        // a row added for this test would stop here and not fail later in a puzzling way.
        QVERIFY(kasa_var);
        auto api = giris();
        auto s = sayfa_ac(*api);
        bool acik_kaldi = false;
        // The result is carried out in `acik_kaldi` because the check macros return from the
        // function they stand in, which would be the lambda. The message box is queued just before
        // the save that raises it, and cancelling afterwards is what lets the button's click
        // return.
        kart_cevapla([&](CardDialog* k) {
            yaz(k, "tutar", tutar);
            yaz(k, "tarih", tarih);
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            k->kaydet_dugmesi()->click();
            acik_kaldi = k->isVisible() && metin(k, "tutar") == tutar;
            k->vazgec_dugmesi()->click();
        });
        s->yeni_butonu->click();
        QVERIFY(acik_kaldi);
        // The seen texts come in pairs for each message box, the title and then the text. Tests
        // that expect several boxes count on that: two boxes give four entries.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eksik bilgi", ileti}));
        QCOMPARE(istekler("POST", QStringLiteral("/kasa/hareketler")).size(), 0);
    }

    void yeni_tahsilat()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        QStringList basliklar;
        QString ilk_tarih;
        kart_cevapla(
            [&](CardDialog* k) {
                // Read before anything is typed, so these are the form's own suggestions: today's
                // date, a collection, and the company's box. yeni_doldur() then overwrites the
                // date, and the kind and box are checked again in the request.
                ilk_tarih = metin(k, "tarih");
                k->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasa_hareketi_formu.png"));
                QCOMPARE(k->deger(QStringLiteral("islem_tipi")).toString(), QStringLiteral("tahsilat"));
                QCOMPARE(k->deger(QStringLiteral("cash_register_id")).toString(), f_.t.d.kasa);
                yeni_doldur(k, QStringLiteral("1.250,5"), QStringLiteral("05.01.2026"));
            },
            &basliklar);
        // Without support for the request id the save is refused and a box reports it. The answer
        // is queued only in that case, since an unused one would fail cleanup().
        if (!istek_kimligi_alinir_)
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->yeni_butonu->click();
        QCOMPARE(basliklar, QStringList{"Yeni kasa hareketi"});
        QCOMPARE(ilk_tarih, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        const QJsonObject g = son_govde("POST", QStringLiteral("/kasa/hareketler"));
        // The amount travels as a text with a point and no grouping, 1.250,5 becoming 1250.5, and
        // the date as year-month-day. As a text it cannot pick up a binary rounding error on the
        // way.
        QCOMPARE(g.value("tutar").toString(), QStringLiteral("1250.5"));
        QCOMPARE(g.value("tarih").toString(), QStringLiteral("2026-01-05"));
        // Fields left empty are sent as null, and for the partner the key must be there too.
        // contains() is needed because reading a missing key gives an undefined value, which
        // isNull() does not take for null.
        QVERIFY(g.contains("business_partner_id") && g.value("business_partner_id").isNull());
        QCOMPARE(g.value("islem_tipi").toString(), QStringLiteral("tahsilat"));
        QCOMPARE(g.value("cash_register_id").toString(), f_.t.d.kasa);
        QCOMPARE(g.value("company_id").toString(), f_.t.d.sirket);
        QCOMPARE(g.value("tenant_id").toString(), f_.t.d.tenant);
        QCOMPARE(g.value("olusturan_kullanici_id").toString(), f_.t.d.yonetici);
        QCOMPARE(g.value("para_birimi").toString(), QStringLiteral("TRY"));
        QVERIFY(g.value("belge_no").isNull() && g.value("aciklama").isNull());
        QVERIFY2(UUID4.match(g.value("istek_kimligi").toString()).hasMatch(), qPrintable(g.value("istek_kimligi").toString()));
        if (!istek_kimligi_alinir_)
            QSKIP(ISTEK_KIMLIGI_GEREK);
        // Stored and shown: the list and the strip are read again.
        QCOMPARE(s->tablo->model()->rowCount(), 9);
        // The date typed, 5 January, is older than the whole fixture, so the new movement must
        // come last in the newest-first list; its row is found through the id of the last movement
        // shown.
        QCOMPARE(metin(s->tablo, satir(*s, s->_gorunen().last().value("kaynak_id").toString()), 0), QStringLiteral("2026-01-05"));
        // 1125.50 + 1250.50 = 2376.00, read again from the server after the save.
        QCOMPARE(s->bakiye_etiketi->text(), QStringLiteral("Kasa bakiyeleri —  MERKEZ: 2376.00 TRY     BANKA: 0.00 TRY"));
    }

    void kayit_hatasi_metinleri_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QJsonValue>("detay");
        QTest::addColumn<QString>("ileti");
        // A 422 carries a list of fields in place of a sentence: the last part of `loc` names the
        // field and `msg` says what is wrong, giving one bullet for each entry. A sentence in
        // `detail` is shown as it came.
        QTest::newRow("field list") << 422
                                    << QJsonValue(QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "tutar"}}, {"msg", "Tutar çok büyük."}}})
                                    << "Eksik veya hatalı alanlar:\n• tutar: Tutar çok büyük.";
        QTest::newRow("sentence") << 409 << QJsonValue("Kasa pasif; bu kasaya hareket girilemez.") << "Kasa pasif; bu kasaya hareket girilemez.";
    }
    void kayit_hatasi_metinleri()
    {
        QFETCH(int, durum);
        QFETCH(QJsonValue, detay);
        QFETCH(QString, ileti);
        auto api = giris();
        auto s = sayfa_ac(*api);
        // The rule answers the next POST itself, so the movement is not stored. The answers queued
        // below are used in turn: the form is filled and saved, the box with the error is closed,
        // and the form that comes back is read and cancelled.
        sunucu_->ariza_ekle({{"yol", "/kasa/hareketler"}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", durum}, {"detail", detay}});
        int acilan = 0;
        kart_cevapla([&](CardDialog* k) {
            ++acilan;
            yaz(k, "belge_no", QStringLiteral("B-7"));
            yaz(k, "aciklama", QStringLiteral("Reddedilen"));
            yeni_doldur(k, QStringLiteral("10"), QStringLiteral("05.01.2026"));
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QStringList geri_gelen;
        kart_cevapla([&](CardDialog* k) {
            ++acilan;
            // Five fields of different kinds are compared, the box among them, because a form
            // rebuilt from the request rather than from the typed text would show 10 and
            // 2026-01-05 in other forms or lose a choice.
            geri_gelen = QStringList{metin(k, "tutar"), metin(k, "tarih"), metin(k, "belge_no"), metin(k, "aciklama"),
                                     k->deger(QStringLiteral("cash_register_id")).toString()};
            k->vazgec_dugmesi()->click();
        });
        sunucu_->istekleri_temizle();
        s->yeni_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Kaydedilemedi", ileti}));
        // A reply came: the form comes back as it was typed, and the page stays as it was.
        QCOMPARE(acilan, 2);
        QCOMPARE(geri_gelen, (QStringList{"10", "05.01.2026", "B-7", "Reddedilen", f_.t.d.kasa}));
        QCOMPARE(istekler("POST", QStringLiteral("/kasa/hareketler")).size(), 1);
        // The log was cleared after the page's load, so 0 here means that a refusal causes no
        // reading of the ledger. After a lost reply the page does read it, as
        // kayip_yanit_tekrari() counts.
        QCOMPARE(istekler("GET", QStringLiteral("/raporlar/cari-hareketler")).size(), 0);
        QCOMPARE(s->tablo->model()->rowCount(), 8);
    }

    // A refused save put right in the form that came back: saved once, as corrected.
    void red_sonrasi_duzeltilip_kaydedilir()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        // A rule without `sayi` is used up by one request: the first POST is refused and the
        // second, sent from the form that came back, reaches the server's own handling.
        sunucu_->ariza_ekle({{"yol", "/kasa/hareketler"}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", 409},
                             {"detail", "Kasa pasif; bu kasaya hareket girilemez."}});
        kart_cevapla([&](CardDialog* k) {
            yaz(k, "aciklama", QStringLiteral("İkinci denemede"));
            yeni_doldur(k, QStringLiteral("75"), QStringLiteral("06.01.2026"));
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        kart_cevapla([&](CardDialog* k) {
            // Changes just the amount. Date and note of the second request must then come from the
            // first filling, which shows that the returned form is complete and can be saved
            // without typing the rest again.
            yaz(k, "tutar", QStringLiteral("80"));
            k->kaydet_dugmesi()->click();
        });
        if (!istek_kimligi_alinir_)
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        sunucu_->istekleri_temizle();
        s->yeni_butonu->click();
        const QJsonArray gonderilen = istekler("POST", QStringLiteral("/kasa/hareketler"));
        QCOMPARE(gonderilen.size(), 2);
        const QJsonObject ikinci = gonderilen.at(1).toObject().value("govde").toObject();
        QCOMPARE(ikinci.value("tutar").toString(), QStringLiteral("80"));
        QCOMPARE(ikinci.value("tarih").toString(), QStringLiteral("2026-01-06"));
        QCOMPARE(ikinci.value("aciklama").toString(), QStringLiteral("İkinci denemede"));
        if (!istek_kimligi_alinir_)
            QSKIP(ISTEK_KIMLIGI_GEREK);
        // A refused request is answered: the next one goes under a new id.
        QVERIFY(ikinci.value("istek_kimligi") != gonderilen.at(0).toObject().value("govde").toObject().value("istek_kimligi"));
        // Counts in _hareketler(), the full list behind the page, and not in the rows a search
        // would leave. A count of 1 excludes both a lost movement and a doubled one.
        int kayitlar = 0;
        for (const QJsonObject& h : s->_hareketler())
            kayitlar += h.value("aciklama").toString() == QStringLiteral("İkinci denemede");
        QCOMPARE(kayitlar, 1);
    }

    // A correction answered 5xx may have been written: titled as not known yet with the
    // server's words, never as not saved; the form comes back to be saved again.
    void duzeltme_5xx_belirsiz()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        // The correction works on the selected row, so the row is looked up by the movement's id;
        // a fixed row number would break as soon as the fixture's order changed.
        s->tablo->selectRow(satir(*s, f_.id("K4")));
        const QString yol = QStringLiteral("/kasa/hareketler/") + f_.id("K4");
        sunucu_->ariza_ekle({{"yol", yol}, {"yontem", "PATCH"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Veritabanı kilitli."}});
        kart_cevapla([&](CardDialog* k) {
            yaz(k, "tutar", QStringLiteral("333"));
            k->kaydet_dugmesi()->click();
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QString geri_gelen;
        kart_cevapla([&](CardDialog* k) {
            geri_gelen = metin(k, "tutar");
            k->vazgec_dugmesi()->click();
        });
        s->duzenle_butonu->click();
        // The server's sentence comes first and the page's explanation after a blank line. The
        // title differs from the "Kaydedilemedi" of a 409: that status says the change was
        // refused, while a 503 leaves open whether it was written.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Kaydın sonucu henüz belli değil", "Veritabanı kilitli.\n\nSunucunun bu yanıtı değişikliğin yazılmadığını "
                                                                 "göstermez; değişiklik kaydedilmiş olabilir. Yeniden kaydetmeniz güvenlidir."}));
        QCOMPARE(geri_gelen, QStringLiteral("333"));
    }

    // A refused correction comes back as typed; an inactive partner the user left alone
    // stays the movement's when it is then saved.
    void duzeltme_reddi_formu_geri_acar()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        s->tablo->selectRow(satir(*s, f_.id("K4")));
        const QString yol = QStringLiteral("/kasa/hareketler/") + f_.id("K4");
        sunucu_->ariza_ekle({{"yol", yol}, {"yontem", "PATCH"}, {"tur", "durum"}, {"durum", 409}, {"detail", "Dönem kapandı."}});
        kart_cevapla([&](CardDialog* k) {
            yaz(k, "tutar", QStringLiteral("333"));
            yaz(k, "aciklama", QStringLiteral("Reddedilen düzeltme"));
            k->kaydet_dugmesi()->click();
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QStringList geri_gelen;
        bool cari_bos = false;
        // This second form is saved without touching the partner field. K4 belongs to an inactive
        // partner, so the field is empty in both forms, and that emptiness must not be read as the
        // user's wish to remove the partner.
        kart_cevapla([&](CardDialog* k) {
            geri_gelen = QStringList{metin(k, "tutar"), metin(k, "aciklama")};
            cari_bos = cari_kutusu(k)->text().isEmpty();
            k->kaydet_dugmesi()->click();
        });
        s->duzenle_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Kaydedilemedi", "Dönem kapandı."}));
        QCOMPARE(geri_gelen, (QStringList{"333", "Reddedilen düzeltme"}));
        QVERIFY(cari_bos);
        const QJsonArray yamalar = istekler("PATCH", yol);
        QCOMPARE(yamalar.size(), 2);
        // The key must be absent, not null: null would clear the partner on the server. The record
        // read directly from the server below confirms both halves, the new amount 333.00 and the
        // old partner.
        QVERIFY(!yamalar.at(1).toObject().value("govde").toObject().contains("business_partner_id"));
        const QJsonObject kayit = sunucu_->get(yol, f_.t.d.jeton).nesne();
        QCOMPARE(kayit.value("tutar").toString(), QStringLiteral("333.00"));
        QCOMPARE(kayit.value("business_partner_id").toString(), f_.id("PASIF"));
    }

    // A reply lost after the write: the list is read again, the form comes back as it was,
    // and saving it sends the same request again, so the server stores it once; a form
    // changed meanwhile first sends the lost one again as it was, then writes the change into
    // the movement it made, told by the amount it was stored with: one movement either way.
    void kayip_yanit_tekrari_data()
    {
        QTest::addColumn<QString>("ikinci_tutar");
        QTest::newRow("unchanged form") << "";
        QTest::newRow("changed amount") << "99";
    }
    void kayip_yanit_tekrari()
    {
        QFETCH(QString, ikinci_tutar);
        auto api = giris();
        auto s = sayfa_ac(*api);
        // The reply of the first save is lost after the server stored it.
        sunucu_->ariza_ekle({{"yol", "/kasa/hareketler"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}});
        QString geri_gelen_tutar, geri_gelen_not;
        int okunan_liste = -1;
        kart_cevapla([&](CardDialog* k) {
            yaz(k, "aciklama", QStringLiteral("Yanıtı kaybolan"));
            yeni_doldur(k, QStringLiteral("1.250,5"), QStringLiteral("05.01.2026"));
        });
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        kart_cevapla([&](CardDialog* k) {
            // Taken when the form comes back, before the second save causes a reading of its own.
            // The log is cleared just before the button is pressed, so the 1 expected later is the
            // reading between the lost reply and the reopened form.
            okunan_liste = int(istekler("GET", QStringLiteral("/raporlar/cari-hareketler")).size());
            geri_gelen_tutar = metin(k, "tutar");
            geri_gelen_not = metin(k, "aciklama");
            if (!ikinci_tutar.isEmpty())
                yaz(k, "tutar", ikinci_tutar);
            k->kaydet_dugmesi()->click();
        });
        // With a changed amount two more boxes follow: the question whether this is a correction,
        // answered Yes, and the note naming the movement found. On a server that refuses the id,
        // the unchanged form gets one box for the refusal.
        if (!ikinci_tutar.isEmpty())
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // the changed form is the kept one's correction
        if (!istek_kimligi_alinir_ || !ikinci_tutar.isEmpty())
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);   // the unknown key refused, or the stored one named
        sunucu_->istekleri_temizle();
        s->yeni_butonu->click();
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Yanıt gelmedi"));
        QCOMPARE(okunan_liste, 1);
        QCOMPARE(geri_gelen_tutar, QStringLiteral("1.250,5"));
        QCOMPARE(geri_gelen_not, QStringLiteral("Yanıtı kaybolan"));
        const QJsonArray gonderilen = istekler("POST", QStringLiteral("/kasa/hareketler"));
        // The transport never repeats a write by itself: one POST per press.
        QCOMPARE(gonderilen.size(), 2);
        auto kimlik = [&](int i) { return gonderilen.at(i).toObject().value("govde").toObject().value("istek_kimligi").toString(); };
        // The id is examined before the two requests are compared, because two empty ids would be
        // equal too.
        QVERIFY(UUID4.match(kimlik(0)).hasMatch());
        // The same request again, body and id, changed form or not.
        QCOMPARE(gonderilen.last().toObject().value("govde").toObject(), gonderilen.at(0).toObject().value("govde").toObject());
        // Even when the amount was changed to 99, the second POST carries the first body with
        // 1250.5 and the same id. The server recognises it and makes no second movement; the new
        // amount then goes out separately as a PATCH on the movement found.
        QCOMPARE(kimlik(1), kimlik(0));
        if (!istek_kimligi_alinir_)
            QSKIP(ISTEK_KIMLIGI_GEREK);
        QStringList tutarlar;
        QString kaynak;
        for (const QJsonObject& h : s->_hareketler())
            if (h.value("aciklama").toString() == QStringLiteral("Yanıtı kaybolan")) {
                // A collection stands on the credit side, so its amount is read from `alacak`.
                // Each match by the note adds an entry, and the comparison with a one-element list
                // therefore checks the amount and the count together: 1.250,5 unchanged, or 99
                // after the correction.
                tutarlar << sayi_yaz(h.value("alacak"), 2);
                kaynak = h.value("kaynak_id").toString();
            }
        tutarlar.sort();
        QCOMPARE(tutarlar, QStringList{ikinci_tutar.isEmpty() ? QStringLiteral("1.250,5") : ikinci_tutar});
        // A changed form: told which movement was found stored, by the amount it holds after
        // the change, and that it now holds the change.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), ikinci_tutar.isEmpty() ? 2 : 6);
        // Three boxes give six texts: 0 and 1 for the lost reply, 2 and 3 for the question, 4 and
        // 5 for the result. Index 2 is thus the question's title and index 5 the final message,
        // which names the amount held after the change.
        if (!ikinci_tutar.isEmpty()) {
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(2), QStringLiteral("Düzeltme mi, yeni hareket mi?"));
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(5),
                     QStringLiteral("Yanıtı gelmeyen kasa hareketi kaydedilmiş: Tahsilat %1 TRY, 05.01.2026.\n\n"
                                    "Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı.")
                         .arg(ikinci_tutar));
        }
        // The id found in the reloaded ledger gives the path, so the one PATCH is tied to the very
        // movement that the lost request made. The unchanged form needs none.
        QCOMPARE(istekler("PATCH", QStringLiteral("/kasa/hareketler/") + kaynak).size(), ikinci_tutar.isEmpty() ? 0 : 1);
    }

    void duzeltme_gidis_donus()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        s->tablo->selectRow(satir(*s, f_.id("K1")));
        QStringList basliklar;
        QJsonObject acilis;
        kart_cevapla(
            [&](CardDialog* k) {
                // Taken before typing, so it holds what the form was opened with, in the form's
                // own notation: 14.03.2026 and 1.250,5 for values the server keeps as 2026-03-14
                // and 1250.50.
                acilis = k->veriler();
                yaz(k, "tutar", QStringLiteral("1.300"));
                yaz(k, "aciklama", QStringLiteral("Düzeltildi"));
                k->kaydet_dugmesi()->click();
            },
            &basliklar);
        s->duzenle_butonu->click();
        QCOMPARE(basliklar, QStringList{"Kasa hareketini düzenle"});
        QCOMPARE(acilis.value("tarih").toString(), QStringLiteral("14.03.2026"));
        QCOMPARE(acilis.value("tutar").toString(), QStringLiteral("1.250,5"));
        QCOMPARE(acilis.value("belge_no").toString(), QStringLiteral("T-1"));
        QCOMPARE(acilis.value("aciklama").toString(), QStringLiteral("Kısmi tahsilat"));
        QCOMPARE(acilis.value("islem_tipi").toString(), QStringLiteral("tahsilat"));
        QCOMPARE(acilis.value("cash_register_id").toString(), f_.t.d.kasa);
        QCOMPARE(acilis.value("business_partner_id").toString(), f_.kaya());

        const QJsonArray yamalar = istekler("PATCH", QStringLiteral("/kasa/hareketler/") + f_.id("K1"));
        QCOMPARE(yamalar.size(), 1);
        const QJsonObject g = yamalar.at(0).toObject().value("govde").toObject();
        // The whole body is compared, so an extra key fails as well as a missing one. The fields
        // not touched go along with their old values, and 1.300 is sent as 1300, since the point
        // separates thousands.
        QCOMPARE(g, (QJsonObject{{"cash_register_id", f_.t.d.kasa}, {"business_partner_id", f_.kaya()}, {"islem_tipi", "tahsilat"},
                                 {"tarih", "2026-03-14"}, {"tutar", "1300"}, {"belge_no", "T-1"}, {"aciklama", "Düzeltildi"}}));
        QCOMPARE(metin(s->tablo, satir(*s, f_.id("K1")), CashPage::SUTUN_ALACAK), QStringLiteral("1.300"));
        QCOMPARE(metin(s->tablo, satir(*s, f_.id("K1")), 6), QStringLiteral("Düzeltildi"));
        // The old amount leaves the box and the new one enters it: 1125.50 − 1250.50 + 1300.00 =
        // 1175.00.
        QCOMPARE(s->bakiye_etiketi->text(), QStringLiteral("Kasa bakiyeleri —  MERKEZ: 1175.00 TRY     BANKA: 0.00 TRY"));
    }

    void cift_tiklama_duzeltir()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        const int r = satir(*s, f_.id("K2"));
        // The cell's rectangle is in the coordinates of the viewport, the widget that receives a
        // table's mouse events; clicks sent to the table itself would miss the cell. A plain click
        // goes first, as it would from a user's hand.
        const QRect alan = s->tablo->visualRect(hucre(s->tablo, r, 6));
        QStringList basliklar;
        kart_cevapla([](CardDialog* k) { k->vazgec_dugmesi()->click(); }, &basliklar);
        QTest::mouseClick(s->tablo->viewport(), Qt::LeftButton, {}, alan.center());
        QTest::mouseDClick(s->tablo->viewport(), Qt::LeftButton, {}, alan.center());
        // Waits for the form to have been seen. The list must hold the title exactly once, so a
        // double click that opened the form twice would fail here, and the cancelled form must
        // send nothing.
        QTRY_COMPARE(basliklar, QStringList{"Kasa hareketini düzenle"});
        QCOMPARE(istekler("PATCH", QStringLiteral("/kasa/hareketler/") + f_.id("K2")).size(), 0);
    }

    // The partner list holds active partners only: the movement of an inactive partner
    // opens with an empty partner field, and saving keeps its partner unless the user
    // chose or cleared one.
    void pasif_carili_duzeltme_data()
    {
        QTest::addColumn<QString>("yazilan");   // empty: untouched; "-": typed and cleared
        QTest::addColumn<bool>("anahtar_gider");
        QTest::addColumn<QString>("sonraki_cari");   // ref, or empty for none
        QTest::newRow("untouched") << "" << false << "PASIF";
        QTest::newRow("another chosen") << "Kaya" << true << "KAYA";
        QTest::newRow("typed and cleared") << "-" << true << "";
    }
    void pasif_carili_duzeltme()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, anahtar_gider);
        QFETCH(QString, sonraki_cari);
        auto api = giris();
        auto s = sayfa_ac(*api);
        s->tablo->selectRow(satir(*s, f_.id("K4")));
        bool bos_acildi = false;
        kart_cevapla([&](CardDialog* k) {
            bos_acildi = !cari_kutusu(k)->secili_kayit() && cari_kutusu(k)->text().isEmpty();
            if (yazilan == QLatin1String("-")) {
                // Typing a letter and removing it leaves the field looking just as it was on
                // opening. The difference is that the user touched it, and that has to turn "keep
                // the partner" into "no partner".
                cari_kutusu(k)->setFocus();
                QTest::keyClicks(cari_kutusu(k), QStringLiteral("x"));
                QTest::keyClick(cari_kutusu(k), Qt::Key_Backspace);
            } else if (!yazilan.isEmpty()) {
                cari_yaz(k, yazilan);
            }
            yaz(k, "aciklama", QStringLiteral("Not değişti"));
            k->kaydet_dugmesi()->click();
        });
        s->duzenle_butonu->click();
        QVERIFY(bos_acildi);
        const QJsonObject g = son_govde("PATCH", QStringLiteral("/kasa/hareketler/") + f_.id("K4"));
        QCOMPARE(g.value("aciklama").toString(), QStringLiteral("Not değişti"));
        // The presence of the key is the decision itself: absent keeps the stored partner, null
        // removes it, an id replaces it. The record read from the server then shows the effect,
        // with an empty text standing for a partner that is null.
        QCOMPARE(g.contains("business_partner_id"), anahtar_gider);
        const QJsonObject kayit = sunucu_->get(QStringLiteral("/kasa/hareketler/") + f_.id("K4"), f_.t.d.jeton).nesne();
        const QString beklenen = sonraki_cari == QLatin1String("KAYA") ? f_.kaya() : sonraki_cari.isEmpty() ? QString() : f_.id("PASIF");
        QCOMPARE(kayit.value("business_partner_id").toString(), beklenen);
        QCOMPARE(kayit.value("aciklama").toString(), QStringLiteral("Not değişti"));
    }

    void baska_ekranin_satirlari_data()
    {
        QTest::addColumn<QString>("kaynak");   // a fixture name, "toplam", "yok" (nothing chosen) or an injected kind
        QTest::addColumn<QString>("islem");    // duzenle, sil, cari
        QTest::addColumn<QStringList>("gorulen");
        // The shared beginning of the refusals to correct a row born of a document. Sales and
        // purchases add the screen to go to; the closing row has no such screen and gets this
        // sentence alone.
        const QString belgeden = QStringLiteral("Bu kayıt bir belgeden doğdu; tutarı elle değiştirilirse belge ile kasa bir daha tutmaz.");
        QTest::newRow("sale, correct") << "S1" << "duzenle"
                                       << QStringList{"Bu satır buradan düzenlenemez", belgeden + "\n\nDüzeltmek için Satış ekranından işlem yapın."};
        QTest::newRow("sale, delete") << "S1" << "sil"
                                      << QStringList{"Bu satır buradan silinemez",
                                                     "Seçtiğiniz satır bir kasa hareketi değil, satış kaydı.\n\nSilmek için Satış ekranından işlem yapın."};
        QTest::newRow("purchase, correct") << "A0" << "duzenle"
                                           << QStringList{"Bu satır buradan düzenlenemez", belgeden + "\n\nDüzeltmek için Alış ekranından işlem yapın."};
        QTest::newRow("purchase, delete") << "A0" << "sil"
                                          << QStringList{"Bu satır buradan silinemez",
                                                         "Seçtiğiniz satır bir kasa hareketi değil, alış kaydı.\n\nSilmek için Alış ekranından işlem yapın."};
        QTest::newRow("transfer closing, correct") << "devir_kapanis" << "duzenle" << QStringList{"Bu satır buradan düzenlenemez", belgeden};
        // The kind has no label of its own, so its raw name appears both in the table and in the
        // message. The text then ends with a general refusal in place of a screen's name.
        QTest::newRow("transfer closing, delete")
            << "devir_kapanis" << "sil"
            << QStringList{"Bu satır buradan silinemez", "Seçtiğiniz satır bir kasa hareketi değil, devir_kapanis kaydı.\n\nBu kayıt buradan silinemez."};
        // The kind is one this page may edit, but its id is empty. This is caught before a request
        // is formed, since an empty id would leave a path without the record's part.
        QTest::newRow("collection without id, correct") << "kimliksiz" << "duzenle"
                                                        << QStringList{"Açılamadı", "Kaydın kimliği okunamadı. Listeyi yenileyip tekrar deneyin."};
        QTest::newRow("collection without id, delete") << "kimliksiz" << "sil"
                                                       << QStringList{"Silinemedi", "Kaydın kimliği okunamadı. Listeyi yenileyip tekrar deneyin."};
        QTest::newRow("total row, correct") << "toplam" << "duzenle" << QStringList{"Uyarı", "Listeden bir hareket seçin."};
        QTest::newRow("total row, delete") << "toplam" << "sil" << QStringList{"Uyarı", "Listeden bir hareket seçin."};
        QTest::newRow("total row, statement") << "toplam" << "cari" << QStringList{"Cari gör", "Listeden bir satır seçin."};
        QTest::newRow("nothing chosen, correct") << "yok" << "duzenle" << QStringList{"Uyarı", "Listeden bir hareket seçin."};
        QTest::newRow("nothing chosen, statement") << "yok" << "cari" << QStringList{"Cari gör", "Listeden bir satır seçin."};
        QTest::newRow("no partner, statement") << "K2" << "cari" << QStringList{"Cari gör", "Bu hareket bir cariye bağlı değil."};
    }
    void baska_ekranin_satirlari()
    {
        QFETCH(QString, kaynak);
        QFETCH(QString, islem);
        QFETCH(QStringList, gorulen);
        auto api = giris();
        auto s = sayfa_ac(*api);
        if (kaynak == QLatin1String("devir_kapanis") || kaynak == QLatin1String("kimliksiz")) {
            // Kinds the fixture cannot make: given to the page as the server would list them.
            const bool kapanis = kaynak == QLatin1String("devir_kapanis");
            // Written past the server, straight into the page, so the list consists of this one
            // movement and the totals line, and it must be selected as row 0. `duzenlenebilir`
            // follows the kind, false for the closing row and true for the collection without an
            // id.
            s->_hareketleri_yaz({QJsonObject{{"tarih", "2026-03-17"},
                                             {"islem", kapanis ? "devir_kapanis" : "tahsilat"},
                                             {"borc", "10.00"},
                                             {"alacak", "0.00"},
                                             {"duzenlenebilir", !kapanis},
                                             {"kaynak_id", kapanis ? "d1" : ""}}});
            QCOMPARE(metin(s->tablo, 0, 1), kapanis ? QStringLiteral("devir_kapanis") : QStringLiteral("Tahsilat"));
            s->tablo->selectRow(0);
        } else if (kaynak == QLatin1String("toplam")) {
            s->tablo->selectRow(s->tablo->model()->rowCount() - 1);
        } else if (kaynak != QLatin1String("yok")) {
            // The byte array made by toLatin1() lives until the end of the full expression, which
            // covers the call of f_.id(). Keeping the pointer in a variable first would leave it
            // dangling.
            s->tablo->selectRow(satir(*s, f_.id(kaynak.toLatin1().constData())));
        }
        sunucu_->istekleri_temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QPushButton* d = islem == QLatin1String("duzenle") ? s->duzenle_butonu : islem == QLatin1String("sil") ? s->sil_butonu : s->cari_butonu;
        d->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), gorulen);
        // No request at all, not even a reading: each of these refusals is decided from the row
        // the page already holds.
        QCOMPARE(sunucu_->istekler().size(), 0);
    }

    void silme()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        s->tablo->selectRow(satir(*s, f_.id("K2")));
        const QString soru = QStringLiteral("2026-03-15 tarihli 300 tutarındaki ödeme silinsin mi?\n\n"
                                            "Cari bakiyesi ve kasa bakiyesi yeniden hesaplanır. Bu işlem geri alınamaz.");
        bool hayir_varsayilan = false;
        // A handler of its own, because the test wants to look at the box and not just press a
        // button: "No" has to be the default, so that a hasty Enter deletes nothing. The first
        // round is answered with "No" and must send no DELETE.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            hayir_varsayilan = m->defaultButton() == m->button(QMessageBox::No);
            m->button(QMessageBox::No)->click();
            return true;
        });
        s->sil_butonu->click();
        QVERIFY(hayir_varsayilan);
        QCOMPARE(istekler("DELETE", QStringLiteral("/kasa/hareketler/") + f_.id("K2")).size(), 0);

        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        s->sil_butonu->click();
        // Two texts although the question was asked twice: the round answered by the custom
        // handler is not recorded, just the one answered through mesaj_kutusu(). The question
        // names date, amount and kind of the row, so the user can tell which one is meant.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Kasa hareketi sil", soru}));
        const QJsonArray silinen = istekler("DELETE", QStringLiteral("/kasa/hareketler/") + f_.id("K2"));
        QCOMPARE(silinen.size(), 1);
        // The acting user goes along in the query string, which is why `sorgu` is read here and
        // not `govde`.
        QCOMPARE(silinen.at(0).toObject().value("sorgu").toObject().value("kullanici_id").toString(), f_.t.d.yonetici);
        QCOMPARE(satir(*s, f_.id("K2")), -1);
        QCOMPARE(s->tablo->model()->rowCount(), 7);
        // The deleted movement was a payment, so its 300 comes back to the box: 1125.50 + 300.00 =
        // 1425.50. The table has six movements and the totals line left.
        QCOMPARE(s->bakiye_etiketi->text(), QStringLiteral("Kasa bakiyeleri —  MERKEZ: 1425.50 TRY     BANKA: 0.00 TRY"));
    }

    void silme_hatasi()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        s->tablo->selectRow(satir(*s, f_.id("K1")));
        sunucu_->ariza_ekle({{"yol", "/kasa/hareketler/*"}, {"yontem", "DELETE"}, {"tur", "durum"}, {"durum", 409}, {"detail", "Dönem devredilmiş."}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->sil_butonu->click();
        // mid(2) skips the title and text of the question that was answered with "Yes"; what
        // follows is the failure box. The row stays in the table, as the server still holds it.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().mid(2), (QStringList{"Silinemedi", "Dönem devredilmiş."}));
        QCOMPARE(s->tablo->model()->rowCount(), 8);
    }

    void hizli_cari_karti_data()
    {
        QTest::addColumn<bool>("liste_alinamaz");
        QTest::newRow("list read again") << false;
        // The partner exists once the card is saved: without a fresh list the reply is used.
        QTest::newRow("list not read again") << true;
    }
    void hizli_cari_karti()
    {
        QFETCH(bool, liste_alinamaz);
        auto api = giris();
        auto s = sayfa_ac(*api);
        if (liste_alinamaz)
            sunucu_->ariza_ekle({{"yol", "/tanimlar/cariler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Meşgul."}});
        QStringList basliklar;
        QString kart_unvani;
        QJsonValue kart_tipi;
        std::optional<QJsonObject> secilen;
        // The movement form: a title nobody has, then the quick card, then cancel.
        kart_cevapla(
            [&](CardDialog* k) {
                // The answer for the inner card is queued from within the outer form's function,
                // just before the typing that opens it. Queued earlier, it would stand in line for
                // the movement form as well, since both are CardDialogs.
                kart_cevapla(
                    [&](CardDialog* kart) {
                        kart_unvani = metin(kart, "unvan");
                        kart_tipi = kart->deger(QStringLiteral("kart_tipi"));
                        yaz(kart, "telefon", QStringLiteral("0555 111 22 33"));
                        kart->kaydet_dugmesi()->click();
                    },
                    &basliklar);
                cari_yaz(k, QStringLiteral("Yeni Manav"));
                // Can be read at once: cari_yaz() returns after the quick card has been filled,
                // saved and closed. By then the new partner has to be the box's choice, whether
                // the list came again or not.
                secilen = cari_kutusu(k)->secili_kayit();
                k->vazgec_dugmesi()->click();
            },
            &basliklar);
        s->yeni_butonu->click();
        QCOMPARE(basliklar, (QStringList{"Yeni kasa hareketi", "Cari bulunamadı — yeni cari kartı"}));
        // The title typed into the movement form is carried over into the card, so the user does
        // not type it twice.
        QCOMPARE(kart_unvani, QStringLiteral("Yeni Manav"));
        QVERIFY(!kart_tipi.isNull());
        const QJsonObject g = son_govde("POST", QStringLiteral("/tanimlar/cariler"));
        QCOMPARE(g.value("unvan").toString(), QStringLiteral("Yeni Manav"));
        QCOMPARE(g.value("kart_tipi"), kart_tipi);
        QCOMPARE(g.value("telefon").toString(), QStringLiteral("0555 111 22 33"));
        QVERIFY(g.contains("vergi_no") && g.value("vergi_no").isNull());
        QCOMPARE(g.value("company_id").toString(), f_.t.d.sirket);
        QCOMPARE(g.value("tenant_id").toString(), f_.t.d.tenant);
        QString yeni_id;
        // The new id is taken from the server itself, not from the page, so the comparison below
        // shows that the box holds the partner really stored and not a local copy without an id.
        for (const QJsonValue& c : sunucu_->get(sunucu_testi::sorgulu(QStringLiteral("/tanimlar/cariler"), f_.t.d.sirket), f_.t.d.jeton).dizi())
            if (c.toObject().value("unvan").toString() == QLatin1String("Yeni Manav"))
                yeni_id = c.toObject().value("id").toString();
        QVERIFY(!yeni_id.isEmpty());
        QVERIFY(secilen);
        QCOMPARE(secilen->value("id").toString(), yeni_id);
        QVERIFY(secilen->value("etiket").toString().endsWith(QStringLiteral(" — Yeni Manav")));
        // The page's load, its read after the card, this test's own read.
        const QJsonArray okumalar = istekler("GET", QStringLiteral("/tanimlar/cariler"));
        // The fault is set after the page has opened and is used up by one request. The statuses
        // therefore run: 200 for the page's load, 503 or 200 for the reading after the card, and
        // 200 for this test's own reading.
        QCOMPARE(okumalar.size(), 3);
        QCOMPARE(okumalar.at(1).toObject().value("durum").toInt(), liste_alinamaz ? 503 : 200);
        QCOMPARE(istekler("POST", QStringLiteral("/kasa/hareketler")).size(), 0);
    }

    // The quick card's create is repeat-safe: a reply that was lost (or a status that is no
    // refusal) is told as a card that may have been opened, naming it, and the card comes
    // back with what was typed; saving it again goes under the same request id, so the
    // server holds one partner and the movement form's box takes it. A refusal shows the
    // server's reason and makes nothing.
    void hizli_cari_yanitsiz_data()
    {
        QTest::addColumn<QJsonObject>("kural");
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<bool>("yeniden"); // the card comes back and is saved again
        const QString baslik = QStringLiteral("Cari bulunamadı — yeni cari kartı");
        // The end shared by both uncertain outcomes: the typed data are still there, and saving
        // again will not open a second card. The 409 case lacks it because a refusal leaves
        // nothing uncertain.
        const QString devam = QStringLiteral("Bilgileriniz formda duruyor. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: sunucu ikinci bir kart açmaz; kart açıldıysa son kaydettikleriniz o karta yazılır.");
        QTest::newRow("reply lost") << QJsonObject{{"tur", "isle_sonra_sustur"}, {"kapat", true}}
                                    << QStringList{baslik, "Cari kartı “Yeni Manav” açılmış olabilir.\n\nSunucudan yanıt gelmedi.\n\n" + devam}
                                    << true;
        QTest::newRow("502") << QJsonObject{{"tur", "durum"}, {"durum", 502}, {"detail", "Ağ geçidi yanıt vermedi."}}
                             << QStringList{baslik, "Cari kartı “Yeni Manav” açılmış olabilir.\n\nSunucunun yanıtı: Ağ geçidi yanıt vermedi.\n\n" + devam}
                             << true;
        QTest::newRow("409 refusal") << QJsonObject{{"tur", "durum"}, {"durum", 409}, {"detail", "Bu ünvan zaten var."}}
                                     << QStringList{"Eklenemedi", "Bu ünvan zaten var."} << false;
    }
    void hizli_cari_yanitsiz()
    {
        QFETCH(QJsonObject, kural);
        QFETCH(QStringList, metinler);
        QFETCH(bool, yeniden);
        auto api = giris();
        auto s = sayfa_ac(*api);
        // The data rows describe just how the request goes wrong; path and method are the same for
        // them and are added here. QFETCH makes a local copy, so the table's row is not changed.
        kural.insert("yol", "/tanimlar/cariler");
        kural.insert("yontem", "POST");
        sunucu_->ariza_ekle(kural);
        QJsonObject geri_gelen;
        std::optional<QJsonObject> secilen;
        kart_cevapla([&](CardDialog* k) {
            // The order of the queue is the expected course: card, message, and for the uncertain
            // cases the card once more. After a 409 no second card is queued, and if one opened
            // nonetheless it would find no answer prepared.
            kart_cevapla([](CardDialog* kart) { kart->kaydet_dugmesi()->click(); });
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            if (yeniden)
                kart_cevapla([&](CardDialog* kart) {
                    geri_gelen = kart->veriler();
                    kart->kaydet_dugmesi()->click();
                });
            cari_yaz(k, QStringLiteral("Yeni Manav"));
            secilen = cari_kutusu(k)->secili_kayit();
            k->vazgec_dugmesi()->click();
        });
        s->yeni_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), metinler);
        const QJsonArray l = istekler("POST", QStringLiteral("/tanimlar/cariler"));
        // One POST for each press of save. The second must carry the id of the first, so it makes
        // no difference whether the first was carried out, as with the lost reply, or not: exactly
        // one partner of that name is there afterwards.
        QCOMPARE(l.size(), yeniden ? 2 : 1);
        const QString ilk = l.at(0).toObject().value("govde").toObject().value("istek_kimligi").toString();
        QVERIFY(UUID4.match(ilk).hasMatch());
        QStringList yeni_idler;
        for (const QJsonValue& c : sunucu_->get(sunucu_testi::sorgulu(QStringLiteral("/tanimlar/cariler"), f_.t.d.sirket), f_.t.d.jeton).dizi())
            if (c.toObject().value("unvan").toString() == QLatin1String("Yeni Manav"))
                yeni_idler << c.toObject().value("id").toString();
        QCOMPARE(istekler("POST", QStringLiteral("/kasa/hareketler")).size(), 0);
        if (!yeniden) {
            QVERIFY(yeni_idler.isEmpty());
            // After the refusal the box must hold nothing, otherwise a movement could be booked on
            // a partner that does not exist.
            QVERIFY(!secilen);
            return;
        }
        QCOMPARE(geri_gelen.value("unvan").toString(), QStringLiteral("Yeni Manav"));
        QCOMPARE(l.at(1).toObject().value("govde").toObject().value("istek_kimligi").toString(), ilk);
        QCOMPARE(yeni_idler.size(), 1);
        QVERIFY(secilen);
        QCOMPARE(secilen->value("id").toString(), yeni_idler.first());
    }

    // Lists that did not come at the page's load: the form's partner box says so, offers no
    // new card for what it could not look up, fetches the partners again as the user types,
    // confirms or saves once the server answers, and no movement is sent while they are
    // missing; what reaches the server is the movement of the partner that was there.
    void alinamayan_liste_data()
    {
        QTest::addColumn<QString>("yol");     // fails at the page's load
        QTest::addColumn<bool>("formda");     // still failing while the form is open
        QTest::addColumn<QString>("yeniden"); // how the list comes: typing, Enter, saving
        QTest::newRow("cash boxes, back before the form") << "/kasa/kasalar" << false << "";
        QTest::newRow("partners, back before the form") << "/tanimlar/cariler" << false << "";
        QTest::newRow("partners, typing") << "/tanimlar/cariler" << true << "yazarak";
        QTest::newRow("partners, Enter") << "/tanimlar/cariler" << true << "enter";
        QTest::newRow("partners, saving") << "/tanimlar/cariler" << true << "kaydet";
    }
    void alinamayan_liste()
    {
        QFETCH(QString, yol);
        QFETCH(bool, formda);
        QFETCH(QString, yeniden);
        auto api = giris();
        // The label is put together from the server's code and the title, the way the box writes
        // it. It is worked out before the fault is set, because this reading uses the same address
        // that two of the tested paths block.
        const QString akdeniz_etiketi = [&] {
            for (const QJsonValue& c : sunucu_->get(sunucu_testi::sorgulu(QStringLiteral("/tanimlar/cariler"), f_.t.d.sirket), f_.t.d.jeton).dizi())
                if (c.toObject().value("unvan").toString() == QStringLiteral("Akdeniz Meyve Pazarı"))
                    return c.toObject().value("kod").toString() + QStringLiteral(" — Akdeniz Meyve Pazarı");
            return QString();
        }();
        QVERIFY(!akdeniz_etiketi.isEmpty());
        // `sayi` 0 keeps the fault in force until arizalari_temizle() is called, unlike a rule
        // without it. The error box is queued before the page is opened, since it appears during
        // the first load.
        sunucu_->ariza_ekle({{"yol", yol}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu kapalı."}, {"sayi", 0}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        auto s = sayfa_ac(*api);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", "Tanımlar alınamadı:\nSunucu kapalı."}));
        // Forgets the load's box, so that the texts gathered later belong to the form alone.
        DiyalogCevaplayici::temizle();
        if (!formda)
            sunucu_->arizalari_temizle();
        QStringList basliklar;
        QStringList iletiler;
        std::optional<QJsonObject> secilen;
        kart_cevapla(
            [&](CardDialog* k) {
                // A quick partner card, should one open while typing, is seen and cancelled.
                kart_cevapla([&](CardDialog* kart) { kart->vazgec_dugmesi()->click(); }, &basliklar);
                // The handler queued above is a tripwire. Should a quick card open, its title
                // would join `basliklar` and the comparison at the end would fail. If none opens,
                // the handler remains in the queue and has to be removed with temizle() before the
                // test ends, which both branches do.
                AranabilirKutu* kutu = cari_kutusu(k);
                yaz(k, "tutar", QStringLiteral("1.045"));
                if (formda) {
                    QCOMPARE(kutu->placeholderText(), QStringLiteral("Liste alınamadı: Sunucu kapalı."));
                    cari_yaz(k, QStringLiteral("Akdeniz"));
                    // In place of partners the list offers one row that states the failure and
                    // invites another try. The typed text stays, and "no match" is not concluded
                    // from a list that was not there.
                    QCOMPARE(kutu->satirlar(), (QStringList{"Liste alınamadı: Sunucu kapalı. — yeniden denemek için seçin"}));
                    QCOMPARE(kutu->text(), QStringLiteral("Akdeniz"));
                    // Leaving the box asks for nothing new; saving is refused while the list is missing.
                    QTest::mouseClick(k->alan(QStringLiteral("belge_no")), Qt::LeftButton);
                    QCOMPARE(kutu->text(), QStringLiteral("Akdeniz"));
                    DiyalogCevaplayici::temizle();
                    DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
                    k->kaydet_dugmesi()->click();
                    // Collected here because temizle() also drops the seen texts. The refusal to
                    // save without the list is the first pair of `beklenen`.
                    iletiler << DiyalogCevaplayici::gorulen_metinler();
                    DiyalogCevaplayici::temizle();
                    QVERIFY(k->isVisible());
                    sunucu_->arizalari_temizle();
                    if (yeniden == QLatin1String("yazarak")) {
                        // The next letter after typing's pause behind the last failed try.
                        liste_durumu::yazarken_bekleme_ms = 100;
                        // Typing asks for the list again only after a pause since the last failed
                        // try. The pause is cut to 100 ms and 150 ms are waited, so the next key
                        // is allowed to ask; with the usual 2000 the test would have to wait that
                        // long.
                        QTest::qWait(150);
                        kutu->setFocus();
                        // Removing the last letter and typing it again gives two real changes but
                        // leaves the text at "Akdeniz", so the search is the same one as before
                        // the failure.
                        QTest::keyClick(kutu, Qt::Key_Backspace);
                        QTest::keyClicks(kutu, QStringLiteral("z"));
                        // The pause is shared by the whole program. It is set back before the
                        // following check, because a failing QVERIFY leaves this function at once
                        // and the short value would reach the later tests.
                        liste_durumu::yazarken_bekleme_ms = 2000;
                        QVERIFY(kutu->satirlar().contains(akdeniz_etiketi));
                        kutu->onayla();
                    } else if (yeniden == QLatin1String("enter")) {
                        kutu->setFocus();
                        // The first confirmation brings the list without choosing from it, even
                        // though just one partner matches; the second one takes it. The user thus
                        // sees what was found before it is chosen.
                        kutu->onayla();   // asks for the list and shows it
                        QVERIFY(!kutu->secili_kayit());
                        QCOMPARE(kutu->satirlar(), (QStringList{akdeniz_etiketi}));
                        kutu->onayla();
                    } else {
                        // Saved as it stands: the list comes first, and the typed text is not taken for "no partner".
                        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
                        // The server answers now, so the list arrives during this save, yet it is
                        // refused once more: the text still stands for no chosen record. That is
                        // the second message expected in the "kaydet" case, after which the box is
                        // confirmed and the save goes through.
                        k->kaydet_dugmesi()->click();
                        iletiler << DiyalogCevaplayici::gorulen_metinler();
                        DiyalogCevaplayici::temizle();
                        QVERIFY(k->isVisible());
                        kutu->setFocus();
                        kutu->onayla();
                    }
                } else {
                    // The lists that failed at the page's load were read again for the form: the
                    // box shows its ordinary hint, and one search finds the partner.
                    QCOMPARE(kutu->placeholderText(), AranabilirKutu::varsayilan_ipucu());
                    cari_yaz(k, QStringLiteral("Akdeniz"));
                    DiyalogCevaplayici::temizle();
                }
                secilen = kutu->secili_kayit();
                k->kaydet_dugmesi()->click();
            },
            &basliklar);
        s->yeni_butonu->click();
        QCOMPARE(basliklar, QStringList{"Yeni kasa hareketi"});
        QStringList beklenen;
        if (formda)
            beklenen << "Kaydedilmedi" << "“Cari” listesi alınamadı; liste gelmeden kayıt yapılamaz.\nSunucu kapalı.";
        // Texts are expected in the order they were collected: the missing list first, then the
        // unchosen text. The two cases where the server was back before the form expect none.
        if (yeniden == QLatin1String("kaydet"))
            beklenen << "Eksik bilgi" << "“Cari” alanına yazılan “Akdeniz” için listeden bir kayıt seçin ya da alanı boşaltın.";
        QCOMPARE(iletiler, beklenen);
        QVERIFY(secilen);
        QCOMPARE(secilen->value("etiket").toString(), akdeniz_etiketi);
        // One movement, of the partner that exists; no partner was created.
        const QJsonArray gonderilen = istekler("POST", QStringLiteral("/kasa/hareketler"));
        QCOMPARE(gonderilen.size(), 1);
        // The id sent must be that of the record the box showed. Together with the absence of a
        // POST for partners and the single partner of that name, it shows that the failed list led
        // neither to a movement without a partner nor to a duplicate card.
        QCOMPARE(gonderilen.at(0).toObject().value("govde").toObject().value("business_partner_id"), secilen->value("id"));
        QCOMPARE(gonderilen.at(0).toObject().value("govde").toObject().value("tutar").toString(), QStringLiteral("1045"));
        QCOMPARE(istekler("POST", QStringLiteral("/tanimlar/cariler")).size(), 0);
        int akdenizler = 0;
        for (const QJsonValue& c : sunucu_->get(sunucu_testi::sorgulu(QStringLiteral("/tanimlar/cariler"), f_.t.d.sirket), f_.t.d.jeton).dizi())
            akdenizler += c.toObject().value("unvan").toString().contains(QStringLiteral("Akdeniz"));
        QCOMPARE(akdenizler, 1);
    }

    // Typed text that chose nothing (several partners match it) is not saved as "no partner".
    void yazilip_secilmeyen_cari()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        QStringList iletiler;
        kart_cevapla([&](CardDialog* k) {
            yaz(k, "tutar", QStringLiteral("50"));
            AranabilirKutu* kutu = cari_kutusu(k);
            kutu->setFocus();
            QTest::keyClicks(kutu, QStringLiteral("a"));
            // The click moves the focus out of the box, which is where a guess might be made. "a"
            // matches several partners, so nothing may be chosen, and the text remains for the
            // check at saving.
            QTest::mouseClick(k->alan(QStringLiteral("belge_no")), Qt::LeftButton);
            QVERIFY(!kutu->secili_kayit());
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            k->kaydet_dugmesi()->click();
            iletiler = DiyalogCevaplayici::gorulen_metinler();
            QVERIFY(k->isVisible());
            // Emptied, it saves without a partner, as the form allows.
            kutu->clear();
            k->kaydet_dugmesi()->click();
        });
        s->yeni_butonu->click();
        QCOMPARE(iletiler, (QStringList{"Eksik bilgi", "“Cari” alanına yazılan “a” için listeden bir kayıt seçin ya da alanı boşaltın."}));
        const QJsonArray gonderilen = istekler("POST", QStringLiteral("/kasa/hareketler"));
        QCOMPARE(gonderilen.size(), 1);
        QVERIFY(gonderilen.at(0).toObject().value("govde").toObject().value("business_partner_id").isNull());
    }

    void hizli_cari_unvansiz()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        // Starts with a value on purpose. If the form's function did not run, the value would
        // remain and the check for "nothing chosen" would fail, where an empty start would let it
        // pass.
        std::optional<QJsonObject> secilen = QJsonObject();
        kart_cevapla([&](CardDialog* k) {
            kart_cevapla([&](CardDialog* kart) {
                // The card opens with the typed title in it, so it has to be emptied first. The
                // message leaves the card open, and cancelling it must leave the partner box
                // without a choice.
                yaz(kart, "unvan", QString());
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
                kart->kaydet_dugmesi()->click();
                kart->vazgec_dugmesi()->click();
            });
            cari_yaz(k, QStringLiteral("Kimse"));
            secilen = cari_kutusu(k)->secili_kayit();
            k->vazgec_dugmesi()->click();
        });
        s->yeni_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eksik bilgi", "Ünvan zorunlu."}));
        QVERIFY(!secilen);
        QCOMPARE(istekler("POST", QStringLiteral("/tanimlar/cariler")).size(), 0);
    }

    void f5_ekstre_acar()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        // A key reaches its shortcut only in the active window, so the page is activated and
        // waited for, and the table gets the focus before F5 is sent.
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        s->tablo->selectRow(satir(*s, f_.id("K1")));
        s->tablo->setFocus();
        QPointer<CariEkstrePenceresi> pencere;
        QString baslik;
        int satirlar = 0;
        QWidget* ebeveyn = nullptr;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            pencere = qobject_cast<CariEkstrePenceresi*>(d);
            if (!pencere)
                return false;
            // Title, row count and parent are copied while the window is open, because it is
            // closed in the next step and later deleted. `pencere` is a QPointer, which turns null
            // by itself on deletion.
            baslik = pencere->baslik_etiketi->text();
            satirlar = pencere->tablo->model()->rowCount();
            ebeveyn = pencere->parentWidget();
            pencere->kapat_butonu->click();
            return true;
        });
        sunucu_->istekleri_temizle();
        QTest::keyClick(s->tablo, Qt::Key_F5);
        QCOMPARE(baslik, QStringLiteral("Kaya Gıda Ltd."));
        QCOMPARE(satirlar, 4);
        QCOMPARE(ebeveyn, s.get());
        QCOMPARE(istekler("GET", QStringLiteral("/raporlar/cari-ekstre")).at(0).toObject().value("sorgu").toObject().value("business_partner_id").toString(),
                 f_.kaya());
        // No reload afterwards; the window is gone.
        QCOMPARE(istekler("GET", QStringLiteral("/raporlar/cari-hareketler")).size(), 0);
        // The window may be deleted only once the event loop runs again, hence the waiting form of
        // the check. It proves that a closed statement window does not pile up under the page.
        QTRY_VERIFY(pencere.isNull());
        // The button does the same.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<CariEkstrePenceresi*>(d);
            if (!p)
                return false;
            baslik = p->cari_adi;
            p->reject();
            return true;
        });
        // The same variable took the title in the first round. Emptied here, it cannot let the
        // next comparison pass on the old value if the button opened nothing.
        baslik.clear();
        s->cari_butonu->click();
        QCOMPARE(baslik, QStringLiteral("Kaya Gıda Ltd."));
    }

    // A company switch while the server fails: nothing of the previous company stays on the
    // page, and the failure is said.
    void sirket_degisimi_arizali_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("ileti");
        QTest::newRow("movements") << "/raporlar/cari-hareketler" << "Hareketler alınamadı:\nSunucu meşgul.";
        QTest::newRow("balances") << "/kasa/bakiye" << "Hareketler alınamadı:\nSunucu meşgul.";
        QTest::newRow("cash boxes") << "/kasa/kasalar" << "Tanımlar alınamadı:\nSunucu meşgul.";
        QTest::newRow("partners") << "/tanimlar/cariler" << "Tanımlar alınamadı:\nSunucu meşgul.";
    }
    void sirket_degisimi_arizali()
    {
        QFETCH(QString, yol);
        QFETCH(QString, ileti);
        auto api = giris();
        auto s = sayfa_ac(*api);
        QCOMPARE(s->tablo->model()->rowCount(), 8);
        // In force until cleared: it has to meet both the reload of the same company and the
        // switch that follows. Definitions and movements differ in what is said, so `ileti` also
        // decides which course is expected.
        const QJsonObject kural{{"yol", yol}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Sunucu meşgul."}, {"sayi", 0}};
        // The same company keeps what it showed, silently (a definitions failure is said).
        sunucu_->ariza_ekle(kural);
        const bool tanim = ileti.startsWith(QStringLiteral("Tanımlar"));
        if (tanim)
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->_sirket_degisti();
        QCOMPARE(s->tablo->model()->rowCount(), 8);
        // A failed reading of the definitions shows one box, which makes two texts. Failed
        // movements or balances stay silent here, because the rows on the page are still those of
        // the right company.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), tanim ? 2 : 0);
        DiyalogCevaplayici::temizle();

        QJsonObject ikinci;
        // The second company is fetched as the server lists it, since the client's active company
        // is a whole record. This address is not among those the rule blocks.
        for (const QJsonValue& v : sunucu_->get(QStringLiteral("/tanimlar/sirketler"), f_.t.d.jeton).dizi())
            if (v.toObject().value("id").toString() == f_.id("S2SIRKET"))
                ikinci = v.toObject();
        QVERIFY(!ikinci.isEmpty());
        api->aktif_sirket = std::optional<QJsonObject>(ikinci);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->_sirket_degisti(2);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", ileti}));
        // The rows of the first company have to go even though no new ones came. Keeping them, as
        // the reload above does, would show one company's money under another's name.
        QCOMPARE(s->_gorunen().size(), 0);
        if (tanim) {
            // No movement is shown without its boxes: an empty table of this company with its totals.
            QCOMPARE(s->tablo->model()->rowCount(), 1);
            QCOMPARE(metin(s->tablo, 0, 6), QStringLiteral("GENEL TOPLAM"));
        } else {
            // They were asked and did not come: no rows, no totals of zero, and the line says so.
            QCOMPARE(s->tablo->model()->rowCount(), 0);
            QCOMPARE(s->bilgi_etiketi->text(), QStringLiteral("Hareketler alınamadı: Sunucu meşgul."));
        }
        QVERIFY(!s->bakiye_etiketi->text().contains(QStringLiteral("MERKEZ")));
        if (tanim)
            QVERIFY(s->_kasalar.isEmpty() && s->_cariler.isEmpty());
        // Nothing of the old company can be corrected or deleted under the new one.
        s->tablo->selectRow(0);
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->duzenle_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Listeden bir hareket seçin."}));

        // Once the server answers, the new company's data come.
        sunucu_->arizalari_temizle();
        s->_sirket_degisti();
        // The second company has its own box and no movements, so the strip names just that box
        // and the table consists of the totals line.
        QCOMPARE(s->bakiye_etiketi->text(), QStringLiteral("Kasa bakiyeleri —  IKINCI: 0.00 TRY"));
        QCOMPARE(s->tablo->model()->rowCount(), 1);
    }

    // A ledger that did not come (slower than the client's read limit, or refused) shows as
    // a failure in the totals line with the failure's text, never as an empty ledger with
    // totals of zero; once the server answers, the rows and totals come.
    void hareketler_gelmeyince_hata_data()
    {
        QTest::addColumn<QJsonObject>("kural");
        QTest::addColumn<QString>("hata");
        // The server waits 2500 ms and the client gives up after 1000. The expected text is left
        // empty because the wording of a timeout comes from the transport; the test then asks only
        // that some text follows the prefix.
        QTest::newRow("slower than the read limit")
            << QJsonObject{{"yol", "/raporlar/cari-hareketler"}, {"yontem", "GET"}, {"tur", "gecikme"}, {"ms", 2500}} << QString();
        QTest::newRow("refused") << QJsonObject{{"yol", "/raporlar/cari-hareketler"}, {"yontem", "GET"}, {"tur", "durum"},
                                                {"durum", 503}, {"detail", "Sunucu meşgul."}}
                                 << QStringLiteral("Sunucu meşgul.");
    }
    void hareketler_gelmeyince_hata()
    {
        QFETCH(QJsonObject, kural);
        QFETCH(QString, hata);
        // A client that gives up on a reply after one second.
        HttpAyarlari ayar;
        ayar.asama_ms = 1000;
        // The settings are in place just while giris() makes the client and are taken back
        // straight after. This client keeps the short limit, and those of later tests are not
        // affected.
        ApiClient::test_ayarlari(ayar);
        auto api = giris();
        ApiClient::test_ayarlari(std::nullopt);
        QVERIFY(!sunucu_->ariza_ekle(kural).isEmpty());
        auto s = sayfa_ac(*api);
        const QString satir = s->bilgi_etiketi->text();
        QVERIFY2(satir.startsWith(QStringLiteral("Hareketler alınamadı: ")), qPrintable(satir));
        QVERIFY(satir.size() > QStringLiteral("Hareketler alınamadı: ").size());
        if (!hata.isEmpty())
            QCOMPARE(satir, QStringLiteral("Hareketler alınamadı: ") + hata);
        QVERIFY(!satir.contains(QStringLiteral("Toplam hareket")));
        // No row at all, not even the totals line: a line of zeros would claim that the ledger had
        // been read and was empty.
        QCOMPARE(s->tablo->model()->rowCount(), 0);
        // A search on the failed page still tells the failure.
        s->arama_alani->setText(QStringLiteral("kaya"));
        QCOMPARE(s->bilgi_etiketi->text(), satir);
        QCOMPARE(s->tablo->model()->rowCount(), 0);
        s->arama_alani->clear();
        QVERIFY(sunucu_->arizalari_temizle());
        s->_sirket_degisti();
        QCOMPARE(s->tablo->model()->rowCount(), 8);
        QVERIFY2(s->bilgi_etiketi->text().startsWith(QStringLiteral("Toplam hareket: 7")), qPrintable(s->bilgi_etiketi->text()));
    }

    // A search over a large ledger: a keystroke hands the table the rows found in one reset
    // (no cell is made per row), narrows what the previous key found, and keeps the running
    // balance and totals of the rows shown.
    // The running balance adds oldest first whatever order the rows come in, equal keys in the
    // order given: as the shared rule of yuruyen.h, for a list already oldest first, newest first
    // (the server's order, here with runs of equal keys) and mixed.
    void yuruyen_bakiye_sirasi_data()
    {
        QTest::addColumn<QStringList>("anahtarlar");   // date|entry time, in the order given
        QTest::newRow("oldest first") << QStringList{"2026-01-01|1", "2026-01-01|2", "2026-01-02|1", "2026-01-03|1"};
        QTest::newRow("newest first, equal keys")
            << QStringList{"2026-01-03|1", "2026-01-02|5", "2026-01-02|5", "2026-01-02|5", "2026-01-02|1", "2026-01-01|1", "2026-01-01|1"};
        QTest::newRow("all equal") << QStringList{"2026-01-02|1", "2026-01-02|1", "2026-01-02|1"};
        // Traced: the amounts are -1, +2, +4, -8, +16 in the order given. Oldest first they add up
        // as 4, 20, then the two equal keys in their given order, 19 and 11, and last 13. The rows
        // as shown therefore read 19, 13, 4, 11, 20.
        QTest::newRow("mixed") << QStringList{"2026-01-02|1", "2026-01-03|1", "2026-01-01|1", "2026-01-02|1", "2026-01-01|2"};
    }
    void yuruyen_bakiye_sirasi()
    {
        QFETCH(QStringList, anahtarlar);
        auto api = giris();
        auto s = sayfa_ac(*api);
        QList<QJsonObject> hareketler;
        for (int i = 0; i < anahtarlar.size(); ++i) {
            const QStringList a = anahtarlar.at(i).split(QLatin1Char('|'));
            // Amounts that tell every order apart: powers of two, debits and credits.
            hareketler << QJsonObject{{"tarih", a.at(0)}, {"_sira_zamani", a.at(1)}, {"islem", "tahsilat"}, {"cari_id", "c"},
                                      {"borc", i % 3 ? QString::number(1 << i) : QStringLiteral("0")},
                                      {"alacak", i % 3 ? QStringLiteral("0") : QString::number(1 << i)}};
        }
        s->_hareketleri_yaz(hareketler);
        const QList<Ondalik> beklenen = bakiyeler(hareketler);
        for (int i = 0; i < hareketler.size(); ++i)
            QCOMPARE(metin(s->tablo, i, CashPage::SUTUN_TOPLAM), para_yaz(beklenen.at(i)));
    }

    // Amounts the server writes plainly are read and written in whole cents without a decimal
    // (a ledger of years is made fast so); every form shows what the decimal writer shows, the
    // sums and running balances add the same, and a form beyond cents still adds exactly.
    void tutar_bicimleri_data()
    {
        QTest::addColumn<QStringList>("tutarlar");
        QTest::newRow("plain cents") << QStringList{"932.40", "0.05", "7", "1234567.5", "1000000.00", "12.3"};
        QTest::newRow("negative") << QStringList{"-12.30", "-0.01", "-1000"};
        // Values that are not in the server's plain form: a decimal comma, a leading blank, a plus
        // sign, an exponent, leading zeros. They have to end in the same figures as the decimal
        // writer gives.
        QTest::newRow("other forms") << QStringList{"1,5", " 4.25", "+3", "1e3", "00012.50"};
        // Traced: 0.125 is a debit, 10.5 a credit and 2.005 a debit, so the exact sums are 0.125,
        // then -10.375, then -8.37. Cutting each amount to cents before adding would give other
        // sums.
        QTest::newRow("beyond cents") << QStringList{"0.125", "10.5", "2.005"};
        QTest::newRow("too many digits") << QStringList{"123456789012345.50", "1.00"};
    }
    void tutar_bicimleri()
    {
        QFETCH(QStringList, tutarlar);
        auto api = giris();
        auto s = sayfa_ac(*api);
        QList<QJsonObject> hareketler;
        // Even positions are debits and odd ones credits, with the other side at 0. Dates and
        // entry times rise with i, so the order given is also the order of adding, and the
        // expected balance can be kept in one variable.
        for (int i = 0; i < tutarlar.size(); ++i)
            hareketler << QJsonObject{{"tarih", QStringLiteral("2026-02-%1").arg(10 + i)},
                                      {"_sira_zamani", QString::number(i)},
                                      {"islem", "tahsilat"},
                                      {"cari_id", "c"},
                                      {"borc", i % 2 ? QStringLiteral("0") : tutarlar.at(i)},
                                      {"alacak", i % 2 ? tutarlar.at(i) : QStringLiteral("0")}};
        s->_hareketleri_yaz(hareketler);
        Ondalik yuruyen;
        for (int i = 0; i < tutarlar.size(); ++i) {
            // The expected figures are made with the general decimal reader and writer, so the
            // page's quicker way is measured against an independent one and not against itself.
            const Ondalik d = *sayi_oku(tutarlar.at(i));
            const int r = i;   // shown in the order given; the dates add up in that order too
            QCOMPARE(metin(s->tablo, r, i % 2 ? CashPage::SUTUN_ALACAK : CashPage::SUTUN_BORC), para_yaz(d));
            yuruyen += i % 2 ? -d : d;
            QCOMPARE(metin(s->tablo, r, CashPage::SUTUN_TOPLAM), para_yaz(yuruyen));
        }
        // The totals line must end at the same sum as the last running balance. The two are
        // separate cells of the page, so they could drift apart if their amounts were read
        // differently.
        QCOMPARE(metin(s->tablo, int(tutarlar.size()), CashPage::SUTUN_TOPLAM), para_yaz(yuruyen));
    }

    void buyuk_defterde_arama()
    {
        auto api = giris();
        auto s = sayfa_ac(*api);
        const int N = 30000;
        QList<QJsonObject> hareketler;
        hareketler.reserve(N);
        // Amounts alternate between a debit of 10.50 and a credit of 4.25. A third of the rows
        // bear the one name, the others a name numbered 0 to 49. The entry time is padded to six
        // digits, so it sorts as text in the same order as the numbers.
        for (int i = 0; i < N; ++i)
            hareketler << QJsonObject{{"tarih", QStringLiteral("2026-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                                      {"_sira_zamani", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                                      {"islem", i % 2 ? "tahsilat" : "satis"},
                                      {"cari", i % 3 ? QStringLiteral("Işık Ltd. %1").arg(i % 50) : QStringLiteral("Kaya Gıda")},
                                      {"cari_id", "c"},
                                      {"belge_no", QStringLiteral("B-%1").arg(i)},
                                      {"borc", i % 2 ? "0" : "10.50"},
                                      {"alacak", i % 2 ? "4.25" : "0"}};
        s->_hareketleri_yaz(hareketler);
        QCOMPARE(s->tablo->model()->rowCount(), N + 1);
        QVERIFY(qobject_cast<QTableView*>(s->tablo) && !qobject_cast<QTableWidget*>(s->tablo));
        // The columns are fitted after the fill, with a delay. Waiting for that before the spies
        // and the counter are set up keeps the fill's own work out of what the keystrokes are
        // charged with.
        QTRY_VERIFY(!s->tablo->property("tazelemeBekliyor").toBool());

        QAbstractItemModel* m = s->tablo->model();
        QSignalSpy sifirlama(m, &QAbstractItemModel::modelReset);
        QSignalSpy degisen(m, &QAbstractItemModel::dataChanged);
        QSignalSpy eklenen(m, &QAbstractItemModel::rowsInserted);
        const int tazeleme = table_utils::tazeleme_sayisi();
        // Each text narrows or equals the one before: the first two find the 20.000 rows whose
        // index does not divide by three, and the last leaves the names numbered 1 and 10 to 19.
        // The sequence thus also runs through a search that starts from earlier findings.
        for (const QString& tus : {QStringLiteral("ş"), QStringLiteral("ışı"), QStringLiteral("ışık ltd. 1")}) {
            s->arama_alani->setText(tus);
            QList<QJsonObject> beklenen;
            for (const QJsonObject& h : std::as_const(hareketler)) {
                QString aranan = h.value("cari").toString() + QLatin1Char(' ') + h.value("belge_no").toString();
                aranan.replace(QLatin1Char('I'), QChar(0x0131));
                if (aranan.toLower().contains(tus))
                    beklenen << h;
            }
            QVERIFY(!beklenen.isEmpty() && beklenen.size() < N);
            QCOMPARE(s->_gorunen().size(), beklenen.size());
            QCOMPARE(m->rowCount(), int(beklenen.size()) + 1);
            // The running balance of the last row shown is the sum of the rows shown.
            const QList<Ondalik> b = bakiyeler(beklenen);
            QCOMPARE(metin(s->tablo, int(beklenen.size()) - 1, CashPage::SUTUN_TOPLAM), para_yaz(b.last()));
            // The plain sum of debits less credits over the rows found. Order plays no part in it,
            // so it checks the totals line independently of the running balances.
            Ondalik net;
            for (const QJsonObject& h : std::as_const(beklenen))
                net += *sayi_oku(h.value("borc")) - *sayi_oku(h.value("alacak"));
            QCOMPARE(metin(s->tablo, int(beklenen.size()), CashPage::SUTUN_TOPLAM), para_yaz(net));
        }
        // One reset per keystroke and the total row written again: nothing per row.
        QCOMPARE(sifirlama.size(), 3);
        QCOMPARE(eklenen.size(), 0);
        // Adds up the rows covered by the change signals, both ends included. Three searches may
        // touch three rows, which is the totals line each time; a signal for each found row would
        // run into the thousands.
        int degisen_satir = 0;
        for (const QList<QVariant>& d : std::as_const(degisen))
            degisen_satir += d.at(1).toModelIndex().row() - d.at(0).toModelIndex().row() + 1;
        QVERIFY2(degisen_satir <= 3, qPrintable(QString::number(degisen_satir)));
        // One fitting pass for all of it, measuring a bounded number of rows.
        QTRY_VERIFY(!s->tablo->property("tazelemeBekliyor").toBool());
        // At most one fitting for each of the three searches. The waiting check before it makes
        // sure that a fitting still pending is counted.
        QVERIFY(table_utils::tazeleme_sayisi() - tazeleme <= 3);
    }

    void sirketsiz_ve_kasasiz()
    {
        auto api = giris();
        // Taken away before the page is opened, so that its first load already runs without a
        // company. It must then ask the server for nothing, since each request would need to name
        // one.
        api->aktif_sirket = std::nullopt;
        sunucu_->istekleri_temizle();
        auto s = sayfa_ac(*api);
        QCOMPARE(sunucu_->istekler().size(), 0);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->yeni_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Önce şirket seçin."}));
        // A company without boxes: the strip says so and a new movement is refused.
        const QJsonObject sirket = sunucu_->post(QStringLiteral("/tanimlar/sirketler"),
                                                 QJsonObject{{"tenant_id", f_.t.d.tenant}, {"unvan", "Kasasız Şirket"}, {"ana_para_birimi", "TRY"}},
                                                 f_.t.d.jeton)
                                       .nesne();
        QVERIFY(sirket.contains("id"));
        // The new company comes straight from the server's reply and has no box. The page is the
        // same one that was open without a company, so this also covers choosing one later.
        api->aktif_sirket = std::optional<QJsonObject>(sirket);
        s->_sirket_degisti();
        QCOMPARE(s->bakiye_etiketi->text(), QStringLiteral("Tanımlı kasa yok (Tanımlar > Kasa tanımları)"));
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s->yeni_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Kasa yok", "Önce Tanımlar > Kasa tanımları bölümünden bir kasa oluşturun."}));
    }

    void ana_pencerenin_kasa_sayfasi()
    {
        // Settings kept on this machine could change what the main window shows, so they are reset
        // first. Marking the tours as shown keeps one from opening over the page and into the
        // picture.
        yerel_ayarlar::fabrika_ayarlari();
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.resize(1440, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.kasa_sayfasi);
        w.sayfayi_goster(QStringLiteral("kasa"));
        // The waiting form is used because the page is brought up by the main window and may fill
        // after the call returns. The same 8 rows as on the page by itself are expected.
        QTRY_COMPARE(w.kasa_sayfasi->tablo->model()->rowCount(), 8);
        // What the cash tour points at.
        for (QWidget* hedef : std::initializer_list<QWidget*>{w.kasa_sayfasi->tablo, w.kasa_sayfasi->yeni_butonu, w.kasa_sayfasi->bakiye_etiketi,
                                                             w.kasa_sayfasi->duzenle_butonu})
            QVERIFY(hedef && hedef->isVisible());
        QTest::qWait(50);   // the columns are fitted once the fill returns to the event loop
        QVERIFY(w.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasa_sayfasi_ana_pencere.png")));
    }

    void sagdan_sola_goruntu()
    {
        // The keys are the source texts to the letter, the leading blanks of the button labels
        // included. The last keys hold placeholders in braces, which the translation must repeat
        // for the figures to be filled in.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"},
            {"  Yeni hareket", "  حركة جديدة"}, {"  Düzenle", "  تعديل"}, {"  Sil", "  حذف"}, {"  F5  Cari gör", "  F5  عرض الحساب"},
            {"Ara:", "بحث:"}, {"Cari, belge no, açıklama...", "الحساب، رقم المستند، البيان..."},
            {"Tarih", "التاريخ"}, {"İşlem", "العملية"}, {"Kasa", "الصندوق"}, {"Cari", "الحساب"}, {"Parti no", "رقم الدفعة"},
            {"Belge no", "رقم المستند"}, {"Açıklama", "البيان"}, {"Borç", "مدين"}, {"Alacak", "دائن"}, {"Toplam", "المجموع"},
            {"Satış", "بيع"}, {"Alış", "شراء"}, {"Tahsilat", "تحصيل"}, {"Ödeme", "دفع"}, {"GENEL TOPLAM", "المجموع الكلي"},
            {"Kasa bakiyeleri —  {d1}", "أرصدة الصناديق —  {d1}"},
            {"Toplam hareket: {d1}   ·   Borç {d2}   ·   Alacak {d3}   ·   {yon}", "عدد الحركات: {d1}   ·   مدين {d2}   ·   دائن {d3}   ·   {yon}"},
            {"Biz carilere {d1} borçluyuz", "نحن مدينون للحسابات بمبلغ {d1}"},
        }));
        test_destek::dile_gec(QStringLiteral("ar"));
        // Runs on leaving the function, also when a check fails and returns early. Without it the
        // following tests would meet Arabic texts. The dictionary folder is given back first and
        // the language switched after it.
        auto geri = qScopeGuard([] {
            ceviri::sozluk_klasorunu_ayarla({});
            test_destek::dile_gec(QStringLiteral("tr"));
        });
        auto api = giris();
        auto s = sayfa_ac(*api);
        QCOMPARE(s->layoutDirection(), Qt::RightToLeft);
        // sade() takes the direction marks out before the comparison; the label itself carries
        // them so that the figures stand in the right order. The amounts are the same as in the
        // Turkish line, 2.300 and 11.425,5, since only the words are translated.
        QCOMPARE(yazi_yonu::sade(s->bilgi_etiketi->text()), QStringLiteral("عدد الحركات: 7   ·   مدين 2.300   ·   دائن 11.425,5   ·   نحن مدينون للحسابات بمبلغ 9.425,5"));
        QCOMPARE(metin(s->tablo, satir(*s, f_.id("K2")), 1), QStringLiteral("دفع"));
        // The row starts on the right: the date stands right of the running balance, and the
        // new-movement button right of the search field.
        QVERIFY(s->tablo->visualRect(hucre(s->tablo, 0, 0)).x() > s->tablo->visualRect(hucre(s->tablo, 0, CashPage::SUTUN_TOPLAM)).x());
        // Both positions are mapped to the page, as the two widgets may have different parents and
        // their own x values would not be comparable.
        QVERIFY(s->yeni_butonu->mapTo(s.get(), QPoint()).x() > s->arama_alani->mapTo(s.get(), QPoint()).x());
        QVERIFY(s->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasa_sayfasi_sagdan_sola.png")));
    }
};

// Stands in place of a written main(). The .moc file included after it is needed because the test
// class, with its Q_OBJECT, is defined in a source file and not in a header.
TARVELO_TEST_MAIN(KasaSayfasiTesti)
#include "tst_kasa_sayfasi.moc"
