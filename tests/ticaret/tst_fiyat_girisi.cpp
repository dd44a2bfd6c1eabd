// Sales waiting for prices, against the stand-in server, offscreen:
//   - the price entry window over a fixture sale: the amount of each kind of line as typed,
//     invitations, the total, the body it puts (values and key order through the server's
//     request log), "Eksik fiyat", a refused save, a sale that cannot be
//     fetched, and the server's warning about a cash collection it refitted;
//   - the sales list with three sales waiting for prices and one orphaned: badges, filters,
//     colours, pricing each of them through the window until the filter switches itself off;
//   - the payment type names asked again at every list fetch;
//   - printing from the sales and the purchase list: the record fetched anew, a failed fetch;
//   - pictures of the filtered list and the window, left to right and right to left.

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "json_sirasi.h"
#include "olcek.h"
#include "report_export.h"
#include "sayfa_testi.h"
#include "sayfalar/ticaret/fiyat_giris_penceresi.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "model_hucresi.h"
#include "test_destek.h"
#include "widgets.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include "yazi_yonu.h"

#include <QtTest>

using test_destek::DiyalogCevaplayici;
using test_destek::yol_ve_sorgu;
using F = FiyatGirisPenceresi;

namespace {

// Documents are seeded with today's date and compared with it, so the expected texts follow the
// calendar and are not fixed.
QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
// Part of the expected sale numbers: the first sale of a test is DM, the year, and "-1". It is
// read once, when the program starts.
const QString YIL = QString::number(QDate::currentDate().year());

void metin_yaz(QWidget* w, const QString& metin)
{
    // The cast keeps just the low byte of a character, so this is for plain ASCII such as digits,
    // the comma and "dm". Turkish letters outside Latin-1 would arrive as something else.
    for (const QChar c : metin)
        QTest::keyClick(w, char(c.unicode()));
}

// The objects of the body's `kalemler`, each as its own text (lines hold no nested objects).
QList<QByteArray> kalem_metinleri(const QByteArray& govde)
{
    // Cuts the line objects out of the raw bytes, because QJsonObject sorts its keys and would
    // lose the order the test wants to see. From "kalemler":[{"a":1},{"b":2}] it returns {"a":1}
    // and {"b":2}. A body without the key gives an empty list.
    QList<QByteArray> l;
    const qsizetype bas = govde.indexOf("\"kalemler\"");
    if (bas < 0)
        return l;
    // Start of the object being read, or -1 between objects. A closing bracket ends the search
    // only between objects. The scan knows nothing of strings, so a brace inside a text value
    // would cut an object in the wrong place.
    qsizetype ac = -1;
    for (qsizetype i = govde.indexOf('[', bas); i >= 0 && i < govde.size(); ++i) {
        if (govde.at(i) == '{')
            ac = i;
        else if (govde.at(i) == '}' && ac >= 0) {
            l << govde.mid(ac, i - ac + 1);
            ac = -1;
        } else if (govde.at(i) == ']' && ac < 0)
            break;
    }
    return l;
}

QString pdf_metni(const QString& yol)
{
    QProcess p;
    // Here -raw keeps the text in the order of the page content, so that a phrase such as "Peşin
    // 15 TRY" stays in one piece. If the program cannot run, the result is empty and the callers'
    // contains() checks fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), yol, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Covers how an unpriced sale gets its prices: first the price window alone, then the sales list
// that opens it, then printing and pictures. One server process serves the class while init()
// seeds purchases and logs in for each test; the tests add the sales they need through
// satis_tohumla(). Stored results are read back directly from the server, and the request log
// shows what the client sent.
class FiyatGirisiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    sunucu_testi::Demo d_;
    QJsonObject ref_;
    std::unique_ptr<ApiClient> api_;

    QString ref(const char* ad) const { return ref_.value(QLatin1String(ad)).toString(); }
    // Partners are picked by their position in the demo list: 3 here, 1 for akdeniz(), and 0 is
    // the supplier of the purchases in init(). A different order in the demo data would break the
    // names.
    QString ozdemir() const { return d_.cariler.value(3); }
    QString akdeniz() const { return d_.cariler.value(1); }

    // Seeds one sale and returns its id. When the server refuses, it prints the reason and returns
    // an empty string, so the failure shows up later in the test that uses the id.
    QString satis_tohumla(const QString& cari, const QJsonArray& kalemler, const QJsonArray& odemeler, const QJsonObject& ek = {})
    {
        // A single payment lends its type to the sale; with none or with several the type is
        // "acik_hesap". For example, one "pesin" payment makes a "pesin" sale, and 15 "pesin" with
        // 15 "acik_hesap" makes an "acik_hesap" one.
        QJsonObject g{{"ref", "S"}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket}, {"business_partner_id", cari},
                      {"period_id", d_.donem}, {"fis_no", QJsonValue()}, {"tarih", bugun()}, {"vade_tarihi", QJsonValue()},
                      {"odeme_tipi", odemeler.size() == 1 ? odemeler.at(0).toObject().value("odeme_tipi").toString() : QStringLiteral("acik_hesap")},
                      {"odemeler", odemeler}, {"aciklama", QJsonValue()}, {"kur_degeri", QJsonValue()}, {"para_birimi", "TRY"},
                      {"indirim_tutari", "0"}, {"kalemler", kalemler}};
        // Inserted last, so an entry of `ek` replaces the default of the same key, as the
        // description does for its null.
        for (auto it = ek.begin(); it != ek.end(); ++it)
            g.insert(it.key(), it.value());
        const QJsonObject r = s_->tohum(QJsonObject{{"satislar", QJsonArray{g}}});
        if (r.isEmpty())
            qWarning("tohum: %s", qPrintable(s_->son_hata()));
        return r.value(QStringLiteral("S")).toString();
    }
    // A line by weight with gross equal to net. The default price and amount of "0" are what makes
    // a line wait for its price; a caller that passes a price must pass the matching amount too.
    QJsonObject kilo(const char* lot, const char* kg, const char* fiyat = "0", const char* tutar = "0") const
    {
        return QJsonObject{{"lot_id", ref(lot)}, {"brut_kilo", kg}, {"net_kilo", kg}, {"fiyat", fiyat}, {"tutar", tutar}};
    }
    // A line by pieces: it draws on the second lot of A1, the 100 pieces bought in init(), and
    // carries a count but no weight. The window therefore has to multiply the price by the count.
    QJsonObject adet(int n) const
    {
        return QJsonObject{{"lot_id", ref("A1.lot2")}, {"koli_sayisi", n}, {"fiyat", "0"}, {"tutar", "0"}};
    }
    static QJsonObject odeme(const char* tip, const char* tutar) { return QJsonObject{{"odeme_tipi", tip}, {"tutar", tutar}}; }
    QJsonObject satis(const QString& id) { return s_->get(QStringLiteral("/satis-faturalari/") + id, d_.jeton).nesne(); }

    // The sale of the window's cases: 12,5 kg (gross 13, wastage 0,5, tax 1 %), 10 pieces,
    // 0,125 kg, 2 kg, and a line the cashier priced (3 kg at 2,125 with a discount of 0,5).
    QString ornek_satis()
    {
        // The gross weight of 13 less 0.5 wastage gives the net 12.5. These are the values that
        // must come back unchanged when the price is saved.
        QJsonObject l0 = kilo("A1.lot1", "12.5");
        l0.insert("brut_kilo", "13");
        l0.insert("fire_kg", "0.5");
        l0.insert("vergi_orani", "1");
        // 3 × 2.125 = 6.375, rounded to 6.38, less the discount of 0.5 gives 5.88. With this line
        // priced, the other four are the ones that wait.
        QJsonObject l4 = kilo("A1.lot1", "3", "2.125", "5.88");
        l4.insert("indirim_tutari", "0.5");
        l4.insert("vergi_orani", "8.5");
        return satis_tohumla(ozdemir(), {l0, adet(10), kilo("A1.lot1", "0.125"), kilo("A1.lot1", "2"), l4}, {}, {{"aciklama", "Pazar"}});
    }

    // Writes into a cell through its number editor, as the user does.
    static void yaz(F& p, int satir, int sutun, const QString& metin)
    {
        // Goes through the real cell editor, so opening, selecting, typing and committing are
        // tested along with the calculation. A setText() on the item would skip the first three.
        p.tablo->setFocus();
        p.tablo->setCurrentCell(satir, sutun);
        p.tablo->editItem(p.tablo->item(satir, sutun));
        QLineEdit* alan = nullptr;
        // Looks for the visible line edit, because an editor closed a moment ago may still be a
        // hidden child of the viewport until it is deleted.
        for (QLineEdit* e : p.tablo->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                alan = e;
        QVERIFY2(alan, "no cell editor");
        alan->setFocus();
        // The editor opens with the whole text selected: the first key replaces an invitation.
        QCOMPARE(alan->selectedText(), alan->text());
        // The whole text is selected, so one Backspace empties the cell. An empty `metin` is thus
        // the way to clear a price or a discount.
        if (metin.isEmpty())
            QTest::keyClick(alan, Qt::Key_Backspace);
        else
            metin_yaz(alan, metin);
        // The view deletes its editor some time after the commit, so a guarded pointer is needed
        // to ask about it. Waiting until it is gone or hidden makes sure the amount is worked out
        // before the test reads it.
        const QPointer<QLineEdit> acik(alan);
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_VERIFY(!acik || !acik->isVisible());
    }

    static QString hucre(const F& p, int r, int c) { return p.tablo->item(r, c)->text(); }

    // Uses show() and not exec(), so the test keeps control and can type into the window; result()
    // still tells later how it was closed. The sale is loaded by then, and a null return means
    // that the window did not appear.
    std::unique_ptr<F> pencere_ac(const QString& id)
    {
        auto p = std::make_unique<F>(*api_, id);
        p->show();
        if (!QTest::qWaitForWindowExposed(p.get()))
            return nullptr;
        p->activateWindow();
        return p;
    }

    // Waits until the queued answers are used up, which means that the expected boxes have come
    // and been answered. If one does not come, the wait runs out and the test fails.
    static void bekle() { QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0); }
    static QStringList gorulen() { return DiyalogCevaplayici::gorulen_metinler(); }

    // The next price entry window gets the prices (by row) and is saved.
    static void fiyatla(const QStringList& fiyatlar)
    {
        // The row number picks the price, and rows beyond the list take the last one. With {"3",
        // "4"} a sale of one line gets 3, and in a sale of two the second gets 4. The list must
        // not be empty, because last() is evaluated for each row.
        DiyalogCevaplayici::ozel([fiyatlar](QDialog* d) {
            auto* p = qobject_cast<F*>(d);
            if (!p)
                return false;
            for (int r = 0; r < p->tablo->rowCount(); ++r)
                p->tablo->item(r, F::F_FIYAT)->setText(fiyatlar.value(r, fiyatlar.last()));
            // Saved once this answer is done, so a box the save opens gets the next answer.
            QTimer::singleShot(0, p->kaydet_butonu, &QPushButton::click);
            // A box nobody expected closes after a while, so the test fails instead of waiting.
            QTimer::singleShot(3000, p, [p] {
                // Both timers hang on objects of the window, so nothing fires after it has been
                // deleted. The box is rejected before the window, since it is modal above it and
                // its exec() has to return first.
                if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    qWarning("beklenmeyen kutu: %s / %s", qPrintable(m->windowTitle()), qPrintable(m->text()));
                    m->reject();
                }
                if (p->isVisible())
                    p->reject();
            });
            return true;
        });
    }

    // Serves the sales and the purchase page, which share the member names used here. The three
    // answers follow the order in which the windows open: page choice, file choice, and the box
    // that reports the result. Row 0 is printed, so the caller has to know which document stands
    // there.
    template <class Sayfa> void yazdir(Sayfa& sayfa, const QString& yol)
    {
        DiyalogCevaplayici::ozel([](QDialog* d) {
            if (!qobject_cast<SayfaSecimi*>(d))
                return false;
            d->accept();
            return true;
        });
        DiyalogCevaplayici::dosya_secimi(yol);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        sayfa.liste_tablosu->selectRow(0);
        QTest::mouseClick(sayfa.yazdir_butonu, Qt::LeftButton);
        bekle();
    }

private slots:
    void initTestCase()
    {
        test_destek::turkce_sayfa_ortami();
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
    }

    void init()
    {
        DiyalogCevaplayici::temizle();
        // Sets up the demo data again for each test, so sale numbers begin at 1 and counts do not
        // depend on the tests before.
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        // Makes the body of a purchase with fixed, empty side costs. The argument `ref` hides the
        // member function of the same name inside the lambda and is the fixture name under which
        // the ids come back.
        auto alis = [&](const char* ref, const char* parti, const QJsonArray& kalemler) {
            return QJsonObject{{"ref", ref}, {"tenant_id", d_.tenant}, {"company_id", d_.sirket}, {"business_partner_id", d_.cariler.value(0)},
                               {"period_id", d_.donem}, {"fis_no", QJsonValue()}, {"parti_no", parti}, {"tarih", bugun()},
                               {"vade_tarihi", QJsonValue()}, {"satis_tipi", "sermaye"}, {"para_birimi", "TRY"}, {"kur_degeri", QJsonValue()},
                               {"nakliye_tutari", "0"}, {"gumruk_tutari", "0"}, {"komisyon_tutari", "0"}, {"giris_bedeli", "0"},
                               {"indirim_tutari", "0"}, {"kalemler", kalemler}};
        };
        // A1 brings 1400 kg at 10 (14000) and 100 pieces at 4 (400), enough stock for the sales of
        // a single test. A2 is a purchase of its own, so that liste_rozetleri_ve_fiyatlama() can
        // delete it and leave a sale without a batch.
        ref_ = s_->tohum(QJsonObject{
            {"alislar", QJsonArray{alis("A1", "P-1", {QJsonObject{{"stock_item_id", d_.stoklar.value(0)}, {"depot_id", d_.depo}, {"brut_kilo", "1400"},
                                                                  {"net_kilo", "1400"}, {"fiyat", "10"}, {"tutar", "14000"}, {"vergi_orani", "0"}},
                                                      QJsonObject{{"stock_item_id", d_.stoklar.value(3)}, {"depot_id", d_.depo}, {"adet", 100},
                                                                  {"fiyat", "4"}, {"tutar", "400"}, {"vergi_orani", "0"}}}),
                                   alis("A2", "P-2", {QJsonObject{{"stock_item_id", d_.stoklar.value(1)}, {"depot_id", d_.depo}, {"brut_kilo", "50"},
                                                                  {"net_kilo", "50"}, {"fiyat", "3"}, {"tutar", "150"}, {"vergi_orani", "0"}}})}}});
        // The lots come back under the purchase's name and the line's place, such as "A1.lot2".
        // A2.lot1 belongs to the last line, so finding it shows that both purchases were stored.
        QVERIFY2(ref_.contains(QStringLiteral("A2.lot1")), qPrintable(s_->son_hata()));
        api_ = std::make_unique<ApiClient>(s_->adres());
        const QJsonObject k = api_->giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        api_->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        // The working depot is set as well as the company and the period, completing the state
        // that the windows and pages read from the client.
        api_->aktif_depo = std::optional<QJsonObject>(api_->depolar(d_.sirket).first().toObject());
        api_->aktif_donem_id = d_.donem;
        s_->istekleri_temizle();
    }

    void cleanup()
    {
        // An answer nobody used means that a box the test expected did not open, so this catches
        // missing messages that the test itself did not check.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        s_->arizalari_temizle();
    }

    // ---- The window ----

    void pencere_yuklenir()
    {
        const QString id = ornek_satis();
        auto p = pencere_ac(id);
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Fiyat gir"));
        QVERIFY(p->isModal());
        QVERIFY(p->minimumWidth() >= 880 && p->minimumHeight() >= 520);
        // The sale is the first one after the demo data was set up, hence the number 1. The
        // seeding sent a null number, so the server gave it out.
        QCOMPARE(p->baslik_etiketi->text(), QStringLiteral("DM%1-1  ·  %2  ·  TRY").arg(YIL, bugun()));
        QCOMPARE(p->tablo->columnCount(), 7);
        QStringList basliklar;
        for (int c = 0; c < 7; ++c)
            basliklar << p->tablo->horizontalHeaderItem(c)->text();
        QCOMPARE(basliklar, (QStringList{"Ürün", "Parti", "Adet", "Net kg", "Fiyat *", "İndirim", "Tutar"}));
        QCOMPARE(p->tablo->rowCount(), 5);
        auto satir = [&](int r) {
            QStringList l;
            for (int c = 0; c < 7; ++c)
                l << hucre(*p, r, c);
            return l;
        };
        // A line by weight shows "—" for the pieces, and a line by pieces leaves the net weight
        // empty. A stored price or discount of zero appears as an invitation and not as "0", while
        // the amount does show "0".
        QCOMPARE(satir(0), (QStringList{"Domates", "P-1", "—", "12,5", "Fiyat gir →", "İndirim →", "0"}));
        QCOMPARE(satir(1), (QStringList{"Marul", "P-1", "10", "", "Fiyat gir →", "İndirim →", "0"}));
        QCOMPARE(satir(4), (QStringList{"Domates", "P-1", "—", "3", "2,125", "0,5", "5,88"}));
        // Four lines still have no price, so the total consists of the cashier's line alone.
        QCOMPARE(p->toplam_etiketi->text(), QStringLiteral("Toplam: 5,88 TRY"));
        // Writable cells look writable; the others cannot be edited.
        for (int c = 0; c < 7; ++c) {
            const QTableWidgetItem* h = p->tablo->item(0, c);
            const bool yazilir = c == F::F_FIYAT || c == F::F_INDIRIM;
            // The editable flag is what lets the view open an editor, so it guards the weights and
            // batches recorded at the till; the colours compared next just make that visible.
            QCOMPARE(bool(h->flags() & Qt::ItemIsEditable), yazilir);
            QCOMPARE(h->foreground().color(), yazilir ? F::GIRILEBILIR_YAZI : F::SALT_OKUNUR_YAZI);
            if (yazilir) {
                QCOMPARE(h->background().color(), F::GIRILEBILIR_ZEMIN);
                QVERIFY(h->font().bold());
                QCOMPARE(h->toolTip(), QStringLiteral("Yazmak için çift tıklayın"));
            }
            // Numbers start at the pieces column and sit at the trailing edge, which is the right
            // in a left-to-right layout. Product and batch stay at the leading edge.
            QCOMPARE(bool(h->textAlignment() & Qt::AlignTrailing), c >= F::F_ADET);
        }
        // The cursor waits on the first price, so the cashier's lines can be priced from the
        // keyboard right away.
        QCOMPARE(p->tablo->currentRow(), 0);
        QCOMPARE(p->tablo->currentColumn(), int(F::F_FIYAT));
        QCOMPARE(p->ipucu_etiketi->text(),
                 QStringLiteral("Yalnızca fiyat ve indirim değiştirilebilir. Kilo ve parti bilgileri kasada girildiği gibi kalır."));
        // Only the load: nothing else reached the server.
        QCOMPARE(s_->istekler(QStringLiteral("GET"), QStringLiteral("/satis-faturalari/") + id).size(), 1);
    }

    void tutar_durumlari_ve_govde()
    {
        const QString id = ornek_satis();
        // Read before the window opens, so the fields that must not change can be compared with
        // what was stored before the save.
        const QJsonObject kayitli = satis(id);
        auto p = pencere_ac(id);
        QVERIFY(p);
        // 12,5 kg × 3 − 1 = 36,5.
        yaz(*p, 0, F::F_FIYAT, QStringLiteral("3"));
        yaz(*p, 0, F::F_INDIRIM, QStringLiteral("1"));
        QCOMPARE(hucre(*p, 0, F::F_TUTAR), QStringLiteral("36,5"));
        // 10 pieces × 4 = 40, although the net weight is empty.
        yaz(*p, 1, F::F_FIYAT, QStringLiteral("4"));
        QCOMPARE(hucre(*p, 1, F::F_TUTAR), QStringLiteral("40"));
        // 0,125 × 1 rounds to 0,12 before the discount: 0,11.
        yaz(*p, 2, F::F_FIYAT, QStringLiteral("1"));
        yaz(*p, 2, F::F_INDIRIM, QStringLiteral("0,01"));
        QCOMPARE(hucre(*p, 2, F::F_TUTAR), QStringLiteral("0,11"));
        // A discount above the product: 0.
        yaz(*p, 3, F::F_FIYAT, QStringLiteral("1"));
        yaz(*p, 3, F::F_INDIRIM, QStringLiteral("5"));
        QCOMPARE(hucre(*p, 3, F::F_TUTAR), QStringLiteral("0"));
        // Emptied price: the invitation again, amount 0; then priced once more.
        yaz(*p, 1, F::F_FIYAT, QString());
        QCOMPARE(hucre(*p, 1, F::F_FIYAT), QStringLiteral("Fiyat gir →"));
        QCOMPARE(hucre(*p, 1, F::F_TUTAR), QStringLiteral("0"));
        yaz(*p, 1, F::F_FIYAT, QStringLiteral("4"));
        // A cleared discount goes back to its invitation and is not sent.
        yaz(*p, 3, F::F_INDIRIM, QString());
        QCOMPARE(hucre(*p, 3, F::F_INDIRIM), QStringLiteral("İndirim →"));
        // 2 kg at 1 make 2 again once the discount of 5, which had pushed the amount to 0, is
        // gone.
        QCOMPARE(hucre(*p, 3, F::F_TUTAR), QStringLiteral("2"));
        // 36.5 + 40 + 0.11 + 2 + 5.88 = 84.49, the last being the untouched line of the cashier.
        QCOMPARE(p->toplam_etiketi->text(), QStringLiteral("Toplam: 84,49 TRY"));

        // Every line priced: no question, and no split the server had to refit.
        p->kaydet_butonu->click();
        // This sale has no payments, so the save is expected to close the window without a box. No
        // answer was queued either.
        QCOMPARE(p->result(), int(QDialog::Accepted));
        QVERIFY(gorulen().isEmpty());

        const QJsonArray putlar = s_->istekler(QStringLiteral("PUT"), QStringLiteral("/satis-faturalari/") + id);
        QCOMPARE(putlar.size(), 1);
        const QJsonObject g = putlar.at(0).toObject().value("govde").toObject();
        QCOMPARE(g.value("tenant_id").toString(), d_.tenant);
        QCOMPARE(g.value("company_id").toString(), d_.sirket);
        QCOMPARE(g.value("business_partner_id").toString(), ozdemir());
        QCOMPARE(g.value("period_id").toString(), d_.donem);
        QCOMPARE(g.value("olusturan_kullanici_id").toString(), d_.yonetici);
        QCOMPARE(g.value("fis_no").toString(), QStringLiteral("DM%1-1").arg(YIL));
        QCOMPARE(g.value("tarih").toString(), bugun());
        QCOMPARE(g.value("vade_tarihi"), QJsonValue());
        QCOMPARE(g.value("odeme_tipi").toString(), QStringLiteral("acik_hesap"));
        QCOMPARE(g.value("aciklama").toString(), QStringLiteral("Pazar"));
        QCOMPARE(g.value("para_birimi").toString(), QStringLiteral("TRY"));
        QCOMPARE(g.value("kur_degeri"), QJsonValue());
        // The discount of the whole sale is no part of the price entry, so it has to go back
        // exactly as stored; the PUT carries the sale's header again along with the lines.
        QCOMPARE(g.value("indirim_tutari").toString(), kayitli.value("indirim_tutari").toString());
        // The body leaves the payments out altogether. How the server then treats a cash
        // collection is shown by bolunmus_satis_uyarisi().
        QVERIFY(!g.contains("odemeler"));
        QVERIFY(!g.contains("istek_kimligi"));
        const QJsonArray k = g.value("kalemler").toArray();
        QCOMPARE(k.size(), 5);
        const QJsonArray kk = kayitli.value("kalemler").toArray();
        auto kayitli_kalem = [&](int i, const char* a) { return kk.at(i).toObject().value(QLatin1String(a)); };
        const QJsonObject k0 = k.at(0).toObject();
        QCOMPARE(k0.value("lot_id").toString(), ref("A1.lot1"));
        QCOMPARE(k0.value("fiyat").toString(), QStringLiteral("3"));
        QCOMPARE(k0.value("tutar").toString(), QStringLiteral("36.5"));
        QCOMPARE(k0.value("indirim_tutari").toString(), QStringLiteral("1"));
        // Compared as JSON values and not as numbers, so a changed text form such as another count
        // of decimals would fail as well.
        for (const char* a : {"net_kilo", "brut_kilo", "fire_kg", "vergi_orani"})
            QCOMPARE(k0.value(QLatin1String(a)), kayitli_kalem(0, a));
        const QJsonObject k1 = k.at(1).toObject();
        // The count goes out as a JSON number, unlike prices and weights, which are decimal texts.
        QCOMPARE(k1.value("koli_sayisi"), QJsonValue(10));
        QCOMPARE(k1.value("tutar").toString(), QStringLiteral("40"));
        QVERIFY(!k1.contains("indirim_tutari"));
        QCOMPARE(k.at(2).toObject().value("tutar").toString(), QStringLiteral("0.11"));
        QCOMPARE(k.at(2).toObject().value("indirim_tutari").toString(), QStringLiteral("0.01"));
        // The discount was typed and then cleared, so the key has to be missing, not sent as "0"
        // or as the invitation's text.
        QVERIFY(!k.at(3).toObject().contains("indirim_tutari"));
        // The cashier's price, untouched, goes back as it was, with its stored values.
        const QJsonObject k4 = k.at(4).toObject();
        QCOMPARE(k4.value("fiyat").toString(), QStringLiteral("2.125"));
        QCOMPARE(k4.value("tutar").toString(), QStringLiteral("5.88"));
        QCOMPARE(k4.value("indirim_tutari").toString(), QStringLiteral("0.5"));
        for (const char* a : {"net_kilo", "brut_kilo", "vergi_orani"})
            QCOMPARE(k4.value(QLatin1String(a)), kayitli_kalem(4, a));
        // Priced now: the sale no longer waits.
        QCOMPARE(satis(id).value("fiyat_bekliyor").toBool(), false);
    }

    // The key order of the body, read from the server's request log, which keeps the body
    // as it came.
    void govde_anahtar_sirasi()
    {
        const QString id = ornek_satis();
        auto p = pencere_ac(id);
        // The texts are set directly, since typing is covered by the test before. The window works
        // from the item's text either way.
        p->tablo->item(0, F::F_FIYAT)->setText(QStringLiteral("3"));
        p->tablo->item(0, F::F_INDIRIM)->setText(QStringLiteral("1"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // three lines still without price
        p->kaydet_butonu->click();
        bekle();
        QCOMPARE(p->result(), int(QDialog::Accepted));
        const QJsonArray istekler = s_->istekler();
        int sira = -1;
        // Finds the position of the last PUT in the log. The parsed log serves for the search
        // alone, as its objects no longer show the order in which the keys arrived.
        for (int i = 0; i < istekler.size(); ++i)
            if (istekler.at(i).toObject().value("yontem").toString() == QLatin1String("PUT"))
                sira = i;
        QVERIFY(sira >= 0);
        // The same position is used as a path into the raw text of the log, which keeps the body
        // byte for byte. A value that is not found turns into an empty array, and the comparison
        // below fails.
        const QByteArray gelen = ham_deger(s_->istekler_metni(), {QString::number(sira), QStringLiteral("govde")}).value_or(QByteArray());
        QCOMPARE(anahtar_sirasi(gelen, {}),
                 std::optional<QStringList>(QStringList{"tenant_id", "company_id", "business_partner_id", "period_id", "olusturan_kullanici_id",
                                                        "fis_no", "tarih", "vade_tarihi", "odeme_tipi", "aciklama", "para_birimi",
                                                        "kur_degeri", "indirim_tutari", "kalemler"}));
        const QList<QByteArray> kalemler = kalem_metinleri(gelen);
        QCOMPARE(kalemler.size(), 5);
        QCOMPARE(anahtar_sirasi(kalemler.at(0), {}), std::optional<QStringList>(QStringList{"lot_id", "fiyat", "tutar", "net_kilo", "brut_kilo",
                                                                                            "fire_kg", "vergi_orani", "indirim_tutari"}));
        // Just the first three keys of the piece line are compared in order; of the rest, it must
        // have the count and must not have a discount, because none was entered.
        const QStringList k1 = anahtar_sirasi(kalemler.at(1), {}).value_or(QStringList());
        QCOMPARE(k1.mid(0, 3), (QStringList{"lot_id", "fiyat", "tutar"}));
        QVERIFY2(k1.contains(QStringLiteral("koli_sayisi")) && !k1.contains(QStringLiteral("indirim_tutari")), qPrintable(k1.join(',')));
        QCOMPARE(anahtar_sirasi(kalemler.at(4), {}).value_or(QStringList()).last(), QStringLiteral("indirim_tutari"));
        // The values as written: decimal texts with a point, a whole count.
        QVERIFY2(kalemler.at(0).startsWith("{\"lot_id\":\"" + ref("A1.lot1").toUtf8() + "\",\"fiyat\":\"3\",\"tutar\":\"36.5\""),
                 kalemler.at(0).constData());
        QVERIFY2(kalemler.at(1).contains("\"koli_sayisi\":10"), kalemler.at(1).constData());
    }

    void eksik_fiyat_sorusu()
    {
        const QString id = ornek_satis();
        auto p = pencere_ac(id);
        QVERIFY(p);
        yaz(*p, 0, F::F_FIYAT, QStringLiteral("3"));
        yaz(*p, 1, F::F_FIYAT, QStringLiteral("4"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        p->kaydet_butonu->click();
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Eksik fiyat", "2 kalemde hâlâ fiyat yok. Böyle kaydedilirse fatura fiyat bekleyen listesinde "
                                                        "kalmaya devam eder.\n\nYine de kaydedilsin mi?"}));
        QVERIFY(p->isVisible());
        QCOMPARE(p->result(), int(QDialog::Rejected));
        QCOMPARE(hucre(*p, 0, F::F_FIYAT), QStringLiteral("3"));
        QCOMPARE(hucre(*p, 1, F::F_TUTAR), QStringLiteral("40"));
        QVERIFY(s_->istekler(QStringLiteral("PUT"), QStringLiteral("/satis-faturalari/") + id).isEmpty());
        // Yes: saved, and the sale keeps waiting for its other prices.
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        p->kaydet_butonu->click();
        bekle();
        QCOMPARE(p->result(), int(QDialog::Accepted));
        const QJsonObject g = s_->istekler(QStringLiteral("PUT"), QStringLiteral("/satis-faturalari/") + id).at(0).toObject().value("govde").toObject();
        // An unpriced line is sent with "0" and not left out, so the body still holds the whole
        // sale and the server keeps marking it as waiting.
        QCOMPARE(g.value("kalemler").toArray().at(2).toObject().value("fiyat").toString(), QStringLiteral("0"));
        QCOMPARE(satis(id).value("fiyat_bekliyor").toBool(), true);
    }

    // A refusal (4xx) is told as not saved; a 5xx leaves open whether the prices were
    // written: titled as not known yet, the server's words first. The window stays either way.
    void reddedilen_kayit_pencereyi_acik_tutar_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("detay");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("422") << 422 << "Dönem kapalı." << QStringList{"Kaydedilemedi", "Dönem kapalı."};
        QTest::newRow("500") << 500 << "Veritabanı kilitli."
                             << QStringList{"Kaydın sonucu henüz belli değil",
                                            "Veritabanı kilitli.\n\nSunucunun bu yanıtı değişikliğin yazılmadığını göstermez; değişiklik "
                                            "kaydedilmiş olabilir. Yeniden kaydetmeniz güvenlidir."};
    }
    void reddedilen_kayit_pencereyi_acik_tutar()
    {
        QFETCH(int, durum);
        QFETCH(QString, detay);
        QFETCH(QStringList, beklenen);
        const QString id = ornek_satis();
        auto p = pencere_ac(id);
        QVERIFY(p);
        // The four open lines get a price, so the question about missing prices does not come and
        // the one queued answer meets the failure box.
        for (int r = 0; r < 4; ++r)
            yaz(*p, r, F::F_FIYAT, QStringLiteral("2"));
        // Set after the window has loaded and for the PUT alone, so that reading the sale back at
        // the end still works.
        s_->ariza_ekle(QJsonObject{{"yol", QStringLiteral("/satis-faturalari/") + id}, {"yontem", "PUT"}, {"tur", "durum"}, {"durum", durum},
                                   {"detail", detay}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->kaydet_butonu->click();
        bekle();
        QCOMPARE(gorulen(), beklenen);
        QVERIFY(p->isVisible());
        QCOMPARE(hucre(*p, 3, F::F_FIYAT), QStringLiteral("2"));
        // The injected answer takes the place of the save, so the stored sale still waits although
        // the window shows prices.
        QCOMPARE(satis(id).value("fiyat_bekliyor").toBool(), true);
    }

    void yuklenemeyen_fatura()
    {
        const QString id = ornek_satis();
        s_->ariza_ekle(QJsonObject{{"yol", QStringLiteral("/satis-faturalari/") + id}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 404},
                                   {"detail", "Satış bulunamadı."}});
        // Queued before the window is constructed, because the sale is fetched in the constructor
        // and the box already opens there.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // Declared before the window, so it is destroyed after it. The other way round the parent
        // would delete a child that lives on the stack.
        QWidget ebeveyn;
        F p(*api_, id, &ebeveyn);
        bekle();
        QCOMPARE(gorulen(), (QStringList{"Fatura alınamadı", "Satış bulunamadı."}));
        QElapsedTimer sure;
        sure.start();
        // After a failed load exec() must come back by itself with Rejected, since callers run the
        // window that way. The time limit tells this from a window that was shown and closed by
        // something else later.
        QCOMPARE(p.exec(), int(QDialog::Rejected));
        QVERIFY(!p.isVisible());
        QVERIFY(sure.elapsed() < 2000);
        QVERIFY(s_->istekler(QStringLiteral("PUT"), QStringLiteral("/satis-faturalari/") + id).isEmpty());
    }

    void bolunmus_satis_uyarisi()
    {
        // Paid in cash for the priced line; the second line's price raises the total, and the
        // server refits the cash collection to it.
        const QString id = satis_tohumla(akdeniz(), {kilo("A1.lot1", "10", "3", "30"), kilo("A1.lot1", "5")}, {odeme("pesin", "30")});
        auto p = pencere_ac(id);
        QVERIFY(p);
        yaz(*p, 1, F::F_FIYAT, QStringLiteral("4"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p->kaydet_butonu->click();
        bekle();
        QCOMPARE(gorulen().value(0), QStringLiteral("Dikkat"));
        QVERIFY2(gorulen().value(1).contains(QStringLiteral("Peşin tahsilat yeni satış tutarına göre düzeltildi.")), qPrintable(gorulen().value(1)));
        // The warning comes after the save has succeeded, so the window still closes as accepted.
        QCOMPARE(p->result(), int(QDialog::Accepted));
        const QJsonObject kayit = satis(id);
        QCOMPARE(kayit.value("net_tutar").toString(), QStringLiteral("50.00"));
        QCOMPARE(kayit.value("odemeler").toArray().at(0).toObject().value("tutar").toString(), QStringLiteral("50.00"));
    }

    // ---- The list ----

    void liste_rozetleri_ve_fiyatlama()
    {
        // The first three sales wait for a price, the third with one of its two lines priced. The
        // fourth becomes an orphan through the delete below, and the fifth is an ordinary one that
        // no filter should catch.
        satis_tohumla(ozdemir(), {kilo("A1.lot1", "12.5")}, {});
        satis_tohumla(akdeniz(), {adet(10)}, {});
        satis_tohumla(ozdemir(), {kilo("A1.lot1", "10", "3", "30"), kilo("A1.lot1", "5")}, {odeme("pesin", "30")});
        satis_tohumla(akdeniz(), {kilo("A2.lot1", "20", "5", "100")}, {odeme("acik_hesap", "100")}, {{"aciklama", "Öksüz"}});
        satis_tohumla(akdeniz(), {kilo("A1.lot1", "7", "2", "14")}, {odeme("acik_hesap", "14")});
        // The purchase of the fourth sale goes: its line draws from no batch.
        QCOMPARE(s_->sil(QStringLiteral("/alis-faturalari/") + ref("A2") + QStringLiteral("?kullanici_id=") + d_.yonetici, d_.jeton).durum, 204);

        SalesPage sayfa(*api_);
        sayfa.resize(1280, 720);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QSignalSpy degisti(&sayfa, &SalesPage::veri_degisti);
        QCOMPARE(sayfa.liste_tablosu->model()->rowCount(), 5);
        // Partly priced sales count as waiting too, hence 3. The badge counts sales and not lines.
        QCOMPARE(sayfa.fiyat_bekleyen_butonu->rozet(), 3);
        QCOMPARE(sayfa.oksuz_butonu->rozet(), 1);
        QVERIFY(sayfa.oksuz_butonu->isVisible());
        QVERIFY(sayfa.fiyat_bekleyen_butonu->isCheckable() && sayfa.oksuz_butonu->isCheckable());
        QCOMPARE(sayfa.fiyat_bekleyen_butonu->text(), QStringLiteral("  Fiyat bekleyenler"));
        QCOMPARE(sayfa.oksuz_butonu->text(), QStringLiteral("  Alışı silinmiş"));
        QVERIFY(sayfa.fiyat_bekleyen_butonu->toolTip().startsWith(QStringLiteral("Kasa terminalinden fiyatsız gelen satışları göster.")));
        QVERIFY(sayfa.oksuz_butonu->toolTip().startsWith(QStringLiteral("Alış fişi silindiği için")));
        // Toolbar order: the price filter, then the orphan filter, right after the base buttons.
        QVERIFY(sayfa.fiyat_bekleyen_butonu->x() > sayfa.yazdir_butonu->x());
        QVERIFY(sayfa.oksuz_butonu->x() > sayfa.fiyat_bekleyen_butonu->x());

        auto renkler = [&] {
            // Takes the background of one column in each visible row, so a single comparison
            // checks both the colour and the number of rows.
            QList<QColor> l;
            for (int r = 0; r < sayfa.liste_tablosu->model()->rowCount(); ++r)
                l << test_destek::hucre(sayfa.liste_tablosu, r, 3)->background().color();
            return l;
        };
        QTest::mouseClick(sayfa.oksuz_butonu, Qt::LeftButton);
        QCOMPARE(sayfa.liste_tablosu->model()->rowCount(), 1);
        QCOMPARE(test_destek::hucre(sayfa.liste_tablosu, 0, 5)->text(), QStringLiteral("Öksüz"));
        QCOMPARE(renkler(), (QList<QColor>{SalesPage::OKSUZ_RENGI}));
        QTest::mouseClick(sayfa.oksuz_butonu, Qt::LeftButton);
        QTest::mouseClick(sayfa.fiyat_bekleyen_butonu, Qt::LeftButton);
        QCOMPARE(sayfa.liste_tablosu->model()->rowCount(), 3);
        QCOMPARE(renkler(), (QList<QColor>(3, SalesPage::FIYAT_BEKLEYEN_RENGI)));
        QVERIFY(sayfa.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/fiyat_bekleyen_listesi.png")));
        // Both on: nothing is both.
        QTest::mouseClick(sayfa.oksuz_butonu, Qt::LeftButton);
        QCOMPARE(sayfa.liste_tablosu->model()->rowCount(), 0);
        QTest::mouseClick(sayfa.oksuz_butonu, Qt::LeftButton);
        QCOMPARE(sayfa.liste_tablosu->model()->rowCount(), 3);

        // Pricing them one by one through the window; the sale paid in cash gets its warning.
        auto ilk_satiri_ac = [&](bool kaydedilir = true) {
            // Must run after fiyatla(), so that the price window gets the first answer and the
            // warning about the cash collection the second. The box comes just for the cash sale
            // and just when it is saved, hence the parameter for the cancelled case; an unused
            // answer would make bekle() fail.
            if (kaydedilir && sayfa._gorunen.value(0).value("odeme_tipi").toString() == QLatin1String("pesin"))
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            sayfa.liste_tablosu->selectRow(0);
            const QRect h = sayfa.liste_tablosu->visualRect(sayfa.liste_tablosu->model()->index(0, 1));
            QTest::mouseClick(sayfa.liste_tablosu->viewport(), Qt::LeftButton, {}, h.center());
            QTest::mouseDClick(sayfa.liste_tablosu->viewport(), Qt::LeftButton, {}, h.center());
        };
        // The cash sale's priced line keeps its 3; its other line raises the total.
        fiyatla({QStringLiteral("3"), QStringLiteral("4")});
        ilk_satiri_ac();
        bekle();
        // A sale that waits for prices opens the price window instead of the editor, so the list
        // must still be in front afterwards.
        QVERIFY(!sayfa.duzenleyici_onde());
        QCOMPARE(sayfa.fiyat_bekleyen_butonu->rozet(), 2);
        QCOMPARE(sayfa.liste_tablosu->model()->rowCount(), 2);
        QCOMPARE(degisti.count(), 1);
        fiyatla({QStringLiteral("3"), QStringLiteral("4")});
        ilk_satiri_ac();
        bekle();
        QCOMPARE(sayfa.fiyat_bekleyen_butonu->rozet(), 1);
        // Cancelled: no fetch, no signal.
        const int getirme = int(s_->istekler(QStringLiteral("GET"), QStringLiteral("/satis-faturalari")).size());
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* p = qobject_cast<F*>(d);
            if (!p)
                return false;
            p->vazgec_butonu->click();
            return true;
        });
        ilk_satiri_ac(false);
        bekle();
        QCOMPARE(int(s_->istekler(QStringLiteral("GET"), QStringLiteral("/satis-faturalari")).size()), getirme);
        QCOMPARE(degisti.count(), 2);
        fiyatla({QStringLiteral("3"), QStringLiteral("4")});
        ilk_satiri_ac();
        bekle();
        QCOMPARE(gorulen().mid(0, 2), (QStringList{"Dikkat", "Peşin tahsilat yeni satış tutarına göre düzeltildi."}));
        QCOMPARE(degisti.count(), 3);
        // With the last waiting sale priced the filter would show an empty list, so it is expected
        // to switch itself off. The button, the page's own flag and the full five rows are
        // checked, because they could get out of step.
        QCOMPARE(sayfa.fiyat_bekleyen_butonu->rozet(), 0);
        QVERIFY(!sayfa.fiyat_bekleyen_butonu->isChecked());
        QVERIFY(!sayfa._sadece_fiyat_bekleyen);
        QCOMPARE(sayfa.liste_tablosu->model()->rowCount(), 5);
        // An ordinary sale opens in the editor.
        sayfa.liste_tablosu->selectRow(0);
        QTest::mouseClick(sayfa.duzenle_butonu, Qt::LeftButton);
        QVERIFY(sayfa.duzenleyici_onde());
        QVERIFY(sayfa.duzenleyici_basligi->text().contains(QStringLiteral("düzenleme")));
    }

    void odeme_adlari_her_getirmede()
    {
        // Adds a payment type of the user's own. Sales store its code "kart" while the list shows
        // its label "Kart", and the test tells the two apart by the first letter.
        const QString kart = s_->tohum(QJsonObject{{"liste_ogeleri", QJsonArray{QJsonObject{{"ref", "K"}, {"liste_kodu", "odeme_tipi"},
                                                                                             {"etiket", "Kart"}}}}})
                                 .value("K")
                                 .toString();
        QVERIFY2(!kart.isEmpty(), qPrintable(s_->son_hata()));
        satis_tohumla(ozdemir(), {kilo("A1.lot1", "10", "3", "30")}, {odeme("kart", "30")});
        // The names cannot be had at the first fetch: the code itself, and the next fetch asks again.
        s_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/listeler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}});
        SalesPage sayfa(*api_);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QCOMPARE(test_destek::hucre(sayfa.liste_tablosu, 0, 4)->text(), QStringLiteral("kart"));
        sayfa.listeyi_yenile();
        QCOMPARE(test_destek::hucre(sayfa.liste_tablosu, 0, 4)->text(), QStringLiteral("Kart"));
        // Relabelled meanwhile: the next fetch shows the new label, with one request for all rows.
        const auto y = s_->patch(QStringLiteral("/tanimlar/listeler/") + kart, QJsonObject{{"etiket", "POS"}}, d_.jeton);
        QVERIFY2(y.durum == 200, y.govde.constData());
        satis_tohumla(akdeniz(), {kilo("A1.lot1", "5", "3", "15")}, {odeme("kart", "15")});
        // Taken right before the refresh. With two sales of this type in the list, a rise of one
        // shows that the names are asked for per fetch and not per row.
        const int once = int(s_->istekler(QStringLiteral("GET"), QStringLiteral("/tanimlar/listeler")).size());
        sayfa.listeyi_yenile();
        QCOMPARE(int(s_->istekler(QStringLiteral("GET"), QStringLiteral("/tanimlar/listeler")).size()), once + 1);
        QCOMPARE(test_destek::hucre(sayfa.liste_tablosu, 0, 4)->text(), QStringLiteral("POS"));
        QCOMPARE(test_destek::hucre(sayfa.liste_tablosu, 1, 4)->text(), QStringLiteral("POS"));
        // Typing in the search asks nobody.
        metin_yaz(sayfa.arama_alani, QStringLiteral("dm"));
        QCOMPARE(int(s_->istekler(QStringLiteral("GET"), QStringLiteral("/tanimlar/listeler")).size()), once + 1);
    }

    // ---- Printing ----

    void listelerden_yazdirma()
    {
        // Split in two parts of 15, so the printed document has to name the payments separately;
        // the check for "Peşin 15 TRY" depends on it.
        const QString satis_id = satis_tohumla(akdeniz(), {kilo("A1.lot1", "10", "3", "30")}, {odeme("pesin", "15"), odeme("acik_hesap", "15")});
        {
            SalesPage sayfa(*api_);
            sayfa.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
            const QString yol = test_destek::cikti_klasoru() + QStringLiteral("/liste_satis_belgesi.pdf");
            QFile::remove(yol);
            // Opening the page has made requests of its own. With the log cleared here, the one
            // GET of the sale found afterwards belongs to printing.
            s_->istekleri_temizle();
            yazdir(sayfa, yol);
            // Takes the second entry from the end, the title of the last box, because the windows
            // before it may have left texts too. On an empty list value() gives an empty string
            // and the comparison fails cleanly.
            QCOMPARE(gorulen().value(gorulen().size() - 2), QStringLiteral("Kaydedildi"));
            // Fetched anew when printed.
            QCOMPARE(s_->istekler(QStringLiteral("GET"), QStringLiteral("/satis-faturalari/") + satis_id).size(), 1);
            const QString metin = pdf_metni(yol);
            QVERIFY2(metin.contains(QStringLiteral("Satış Belgesi")) && metin.contains(QStringLiteral("Domates")), qPrintable(metin));
            QVERIFY(metin.contains(QStringLiteral("Peşin 15 TRY")));

            // A fetch that fails: "Belge hazırlanamadı", no file.
            QFile::remove(yol);
            DiyalogCevaplayici::temizle();
            s_->ariza_ekle(QJsonObject{{"yol", QStringLiteral("/satis-faturalari/") + satis_id}, {"yontem", "GET"}, {"tur", "durum"},
                                       {"durum", 503}, {"detail", "Sunucu meşgul."}});
            // One answer for one box: the failed fetch must be reported before a page or a file is
            // asked for.
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            sayfa.liste_tablosu->selectRow(0);
            QTest::mouseClick(sayfa.yazdir_butonu, Qt::LeftButton);
            bekle();
            QCOMPARE(gorulen(), (QStringList{"Belge hazırlanamadı", "Sunucu meşgul."}));
            QVERIFY(!QFile::exists(yol));
        }
        s_->arizalari_temizle();
        DiyalogCevaplayici::temizle();
        {
            PurchasePage sayfa(*api_);
            sayfa.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
            QVERIFY(sayfa.liste_tablosu->model()->rowCount() >= 1);
            // yazdir() prints row 0, so the id is taken from the same place in _gorunen, whichever
            // of the two purchases the list puts first.
            const QString id = sayfa._gorunen.at(0).value("id").toString();
            const QString yol = test_destek::cikti_klasoru() + QStringLiteral("/liste_alis_belgesi.pdf");
            QFile::remove(yol);
            s_->istekleri_temizle();
            yazdir(sayfa, yol);
            QCOMPARE(s_->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari/") + id).size(), 1);
            const QString metin = pdf_metni(yol);
            QVERIFY2(metin.contains(QStringLiteral("Alış Belgesi")) && metin.contains(QStringLiteral("Tedarikçi")), qPrintable(metin));
            QFile::remove(yol);
            DiyalogCevaplayici::temizle();
            s_->ariza_ekle(QJsonObject{{"yol", QStringLiteral("/alis-faturalari/") + id}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500},
                                       {"detail", "Olmadı."}});
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            sayfa.liste_tablosu->selectRow(0);
            QTest::mouseClick(sayfa.yazdir_butonu, Qt::LeftButton);
            bekle();
            QCOMPARE(gorulen(), (QStringList{"Belge hazırlanamadı", "Olmadı."}));
            QVERIFY(!QFile::exists(yol));
        }
    }

    // ---- Pictures ----

    void pencere_goruntusu()
    {
        const QString id = ornek_satis();
        auto p = pencere_ac(id);
        QVERIFY(p);
        // Prices two of the four open lines, so the picture shows both states: amounts of 36,5 and
        // 40 beside lines that still carry their invitations.
        yaz(*p, 0, F::F_FIYAT, QStringLiteral("3"));
        yaz(*p, 0, F::F_INDIRIM, QStringLiteral("1"));
        yaz(*p, 1, F::F_FIYAT, QStringLiteral("4"));
        QTest::qWait(50);
        QVERIFY(p->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/fiyat_giris_penceresi.png")));
    }

    // Last: the language changes.
    void goruntuler_sagdan_sola()
    {
        // The invitations are translated too, with the arrow on the other side. That matters
        // below, because the window has to recognise an invitation in the current language to tell
        // it from a typed value.
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"}, {"Fiyat gir", "إدخال السعر"}, {"Ürün", "المنتج"}, {"Parti", "الدفعة"}, {"Adet", "العدد"},
            {"Net kg", "الوزن الصافي"}, {"Fiyat *", "السعر *"}, {"İndirim", "الخصم"}, {"Tutar", "المبلغ"}, {"Fiyat gir →", "← أدخل السعر"},
            {"İndirim →", "← الخصم"}, {"Toplam: {d1} {para}", "الإجمالي: {d1} {para}"}, {"Kaydet", "حفظ"}, {"Vazgeç", "إلغاء"},
            {"  Fiyat bekleyenler", "  بانتظار السعر"}, {"  Alışı silinmiş", "  شراء محذوف"}, {"İlgili", "الطرف"}, {"Fiş no", "رقم الإيصال"},
            {"Tarih", "التاريخ"}, {"Ödeme tipi", "طريقة الدفع"}, {"Fatura tutarı", "المبلغ"}, {"Toplam fatura: {d1}", "عدد الفواتير: {d1}"},
            {"Yalnızca fiyat ve indirim değiştirilebilir. Kilo ve parti bilgileri kasada girildiği gibi kalır.",
             "يمكن تغيير السعر والخصم فقط. تبقى الأوزان والدفعات كما أُدخلت في الصندوق."}}));
        test_destek::dile_gec(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        const QString id = ornek_satis();
        // Together with the sample sale this makes two waiting sales, the number expected in the
        // list and in its Arabic count.
        satis_tohumla(akdeniz(), {adet(10)}, {});
        {
            SalesPage sayfa(*api_);
            sayfa.resize(1280, 720);
            sayfa.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
            QTest::mouseClick(sayfa.fiyat_bekleyen_butonu, Qt::LeftButton);
            QCOMPARE(sayfa.liste_tablosu->model()->rowCount(), 2);
            QCOMPARE(yazi_yonu::sade(sayfa.liste_bilgi->text()), QStringLiteral("عدد الفواتير: 2"));
            QTest::qWait(50);
            QVERIFY(sayfa.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/fiyat_bekleyen_listesi_sagdan_sola.png")));
        }
        auto p = pencere_ac(id);
        QVERIFY(p);
        QCOMPARE(hucre(*p, 0, F::F_FIYAT), QStringLiteral("← أدخل السعر"));
        // 12.5 kg at 3 make 37.5. Typing and the decimal comma work as they do in the
        // left-to-right layout.
        yaz(*p, 0, F::F_FIYAT, QStringLiteral("3"));
        QCOMPARE(hucre(*p, 0, F::F_TUTAR), QStringLiteral("37,5"));
        // The invitation in the other language is no value either.
        QCOMPARE(p->_oku(1, F::F_FIYAT), std::nullopt);
        QTest::qWait(50);
        QVERIFY(p->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/fiyat_giris_penceresi_sagdan_sola.png")));
        // The window is destroyed while its language is still set, and the switch back to Turkish
        // comes after it.
        p.reset();
        test_destek::dile_gec(QStringLiteral("tr"));
    }
};

TARVELO_TEST_MAIN(FiyatGirisiTesti)
#include "tst_fiyat_girisi.moc"
