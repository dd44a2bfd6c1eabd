// The expense voucher list against the stand-in server, offscreen, with the trade history
// (M1: P-2's transport from the till, M2: S1's porterage owed to Kaya) plus the purchase of
// batch "PRT-2026-14", the carrier "Hızlı Nakliye" and vouchers that show each kind of row:
//   - the seven row texts of linked and free vouchers, the totals line, the search;
//   - new, edit (the strip of a linked voucher, free mode of a free one), delete (No, Yes
//     with its cash movement), print, and every action without a selection;
//   - a failed reload, no working company;
//   - F8 on the purchase list to the list: the new voucher shows under its batch;
//   - pictures, left to right and right to left.

#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "olcek.h"
#include "report_export.h"
#include "sayfa_testi.h"
#include "sayfalar/ticaret/fisler_page.h"
#include "sayfalar/ticaret/masraf_fisi_penceresi.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "search_box.h"
#include "tema.h"
#include "test_destek.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include "yazi_yonu.h"

#include <QtTest>

using test_destek::DiyalogCevaplayici;
using P = MasrafFisiPenceresi;

namespace {

// A voucher of one line at 0 % under the fixture name `ref`.
QJsonObject fis_(const ticaret_testi::Tarihce& t, const char* ref, const char* tarih, const char* sekil, const char* ad, const char* fiyat,
                 const char* aciklama)
{
    // Builds on the shared masraf() fixture with a quantity of 1 and no tax, so the voucher total
    // equals `fiyat`: a price of "350" gives a voucher of 350. The totals and amount texts
    // expected further down rest on that.
    QJsonObject m = ticaret_testi::masraf(t, QString::fromLatin1(tarih), QString::fromLatin1(sekil),
                                          {ticaret_testi::masraf_satiri(QString::fromUtf8(ad), QStringLiteral("1"), QString::fromLatin1(fiyat),
                                                                        QStringLiteral("0"))});
    // The seeding answers with a map from these names to the new ids, which init() keeps in ref_.
    // A name used twice in one request would leave just one of the two ids reachable.
    m.insert("ref", ref);
    // Passing nullptr leaves the key out of the request altogether. Such a voucher shows "-" in
    // the description column, as the M1, M2 and MS rows expect.
    if (aciklama)
        m.insert("aciklama", QString::fromUtf8(aciklama));
    return m;
}

} // namespace

// Drives the voucher list page against a running server, with data seeded anew for each test.
// init() prepares the data and a logged-in client but no page: a test opens it through
// sayfayi_ac(), so it can first change the client or the language. Modal windows are answered
// through DiyalogCevaplayici, whose answers are queued before the click that opens the window.
// What reached the server is checked through its request log.
class FislerSayfasiTesti : public QObject, public ticaret_testi::TicaretDuzeni
{
    Q_OBJECT

    std::unique_ptr<ApiClient> api_;
    // Built on a reference to *api_, so it must go first. Members are destroyed in reverse order
    // of declaration, which holds this at the end of the run, and cleanup() resets the page before
    // init() replaces the client.
    std::unique_ptr<FislerPage> sayfa_;
    // Fixture name to server id. It holds the names seeded by init() together with A1, A2, S1, M1
    // and M2 from the base history, so id() finds both kinds.
    QJsonObject ref_;

    // Needs sayfayi_ac() to have run in the same test, since cleanup() leaves the pointer empty
    // and this dereferences it unchecked.
    FislerPage& p() { return *sayfa_; }
    // An unknown name gives an empty string instead of a failure; satir() then finds no row and
    // sec() reports it.
    QString id(const char* ad) const { return ref_.value(QLatin1String(ad)).toString(); }

    // Asks the server directly, past the page, so it tells what is stored and not what the page
    // shows. Tests that count the page's own fetches read the request log before they call this,
    // or clear the log afterwards.
    QJsonArray fisler() { return s->get(ticaret_testi::sorgulu(QStringLiteral("/masraf-fisleri"), t.d.sirket), t.d.jeton).dizi(); }
    QJsonObject fis(const QString& fis_id) { return ticaret_testi::bul(fisler(), QStringLiteral("id"), fis_id); }
    // Cash movements that come from expense vouchers, with those of other sources left out. The
    // seeded data gives two, from M1 (720) and MS (55), the two vouchers paid from the till;
    // deleting M1 leaves one and a new till voucher makes three.
    QJsonArray masraf_hareketleri()
    {
        QJsonArray l;
        for (const QJsonValue& v : s->get(ticaret_testi::sorgulu(QStringLiteral("/kasa/hareketler"), t.d.sirket), t.d.jeton).dizi())
            if (v.toObject().value(QStringLiteral("kaynak_turu")).toString() == u"masraf_fisi")
                l.append(v);
        return l;
    }

    // Logs in and then sets by hand the working state that the page reads from the client: the
    // first company of the login answer and the period of the seeded data. sirket_yok() later
    // empties the company again.
    std::unique_ptr<ApiClient> giris()
    {
        auto api = std::make_unique<ApiClient>(s->adres());
        const QJsonObject k = api->giris(QStringLiteral("yonetici"), ticaret_testi::DEMO_PAROLA);
        api->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        api->aktif_donem_id = t.d.donem;
        api->aktif_donem_adi = QStringLiteral("2026");
        return api;
    }

    // Showing the page is what triggers its first load, so faults and client changes meant for
    // that load must be in place before this call. A failed check here ends just this helper,
    // while the calling test is marked as failed and runs on.
    void sayfayi_ac()
    {
        sayfa_ = std::make_unique<FislerPage>(*api_);
        sayfa_->resize(1280, 700);
        sayfa_->show();
        QVERIFY(QTest::qWaitForWindowExposed(sayfa_.get()));
    }

    // The table row of a voucher, -1 when it is not shown.
    int satir(const QString& fis_id) const
    {
        // Relies on _gorunen and the table having the same order, so that an index into one is a
        // row of the other. Rows hidden by the search are missing from _gorunen and give -1.
        for (int i = 0; i < sayfa_->_gorunen.size(); ++i)
            if (sayfa_->_gorunen.at(i).value(QStringLiteral("id")).toString() == fis_id)
                return i;
        return -1;
    }
    // Reads the display role from the model, so the texts are those the user sees, formatted and
    // translated, in column order.
    QStringList metinler(int r) const
    {
        QStringList l;
        for (int c = 0; c < sayfa_->tablo->model()->columnCount(); ++c)
            l << sayfa_->tablo->model()->index(r, c).data().toString();
        return l;
    }
    void sec(const QString& fis_id)
    {
        // The row is looked up at the moment of selecting, because a search or a reload may have
        // moved it. Without the check a missing voucher would end in selectRow(-1), and the test
        // would go on with the wrong selection.
        const int r = satir(fis_id);
        QVERIFY2(r >= 0, qPrintable(fis_id));
        p().tablo->selectRow(r);
    }
    QString fis_no(const QString& fis_id) { return fis(fis_id).value(QStringLiteral("fis_no")).toString(); }

    static void tamam() { DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok); }
    static QStringList gorulen() { return DiyalogCevaplayici::gorulen_metinler(); }

    // The next voucher window: what it showed, then cancelled (or the given action).
    struct Gorulen {
        // A copy of what the window showed, taken while it was open, since the window is closed by
        // the time the test compares. The defaults stay when no window came, so a check for a
        // title or a strip then fails.
        QString baslik, serit;
        bool grup = false, grup_acik = false;
        QStringList cariler;
    };
    // Queues an answer for a voucher window that opens later. The pointer `g` is written at that
    // time, so the caller's object must live until the window has been answered. Another kind of
    // dialog is turned down with false and leaves `g` untouched.
    static void pencereyi_yakala(Gorulen* g, std::function<void(P*)> islem = {})
    {
        DiyalogCevaplayici::ozel([g, islem](QDialog* d) {
            auto* m = qobject_cast<P*>(d);
            if (!m)
                return false;
            // Everything is recorded before `islem` runs, so `g` shows the window as it opened and
            // not as the test filled it in.
            g->baslik = m->windowTitle();
            g->serit = m->bilgi_seridi ? m->bilgi_seridi->text() : QString();
            g->grup = m->baglanti_grubu;
            g->grup_acik = m->baglanti_grubu && m->baglanti_grubu->isEnabled();
            for (const QJsonObject& k : m->cari_kutusu->kayitlar())
                g->cariler << k.value(QStringLiteral("etiket")).toString();
            // An action given by the caller must see to the closing itself, or the modal window
            // stays open and the click that opened it does not return. Without an action the
            // window is cancelled here.
            if (islem)
                islem(m);
            else
                m->vazgec_butonu->click();
            return true;
        });
    }

private slots:
    // Runs once for the class: the server process is shared by the tests, while init() renews the
    // data. The Turkish setting comes first because the expected texts are Turkish.
    void initTestCase()
    {
        test_destek::turkce_sayfa_ortami();
        QVERIFY(sunucu_baslat());
    }

    // Builds seven vouchers: M1 (720) and M2 (100) from the base history, MP (350), MS (55), K1
    // (100.10), K2 (0.20) and NA (40). They add up to 1365.30, the sum that toplam_satiri()
    // expects. A voucher added here changes that sum, the count of 7 and possibly the search
    // results.
    void init()
    {
        DiyalogCevaplayici::temizle();
        QVERIFY(tarihce_kur());
        // One line of 500 at a price of 8, so the amount is 4000. The supplier is Yılmaz, the
        // partner the voucher window must not offer for this batch.
        QJsonObject a = ticaret_testi::alis(t, t.yilmaz(), QStringLiteral("PRT-2026-14"), QStringLiteral("2026-03-18"), QStringLiteral("sermaye"),
                                            {ticaret_testi::alis_satiri(t.domates(), t.d.depo, QStringLiteral("500"), QStringLiteral("8"), QStringLiteral("4000"))});
        a.insert("ref", "PRT");
        QJsonObject prt_fisi = fis_(t, "MP", "2026-03-18", "cari", "Nakliye", "350", "Antalya sevkiyatı");
        // The purchase and the carrier are created in the same request, so their ids are not known
        // yet. ref() names them by their fixture names and the server side puts the ids in.
        prt_fisi.insert("purchase_invoice_id", ticaret_testi::ref("PRT"));
        prt_fisi.insert("business_partner_id", ticaret_testi::ref("NAK"));
        QJsonObject serbest = fis_(t, "MS", "2026-09-05", "kasa", "Gümrük", "55", nullptr);
        ref_ = s->tohum(QJsonObject{
            {"cariler", QJsonArray{QJsonObject{{"ref", "NAK"}, {"company_id", t.d.sirket}, {"unvan", "Hızlı Nakliye"}, {"kart_tipi", "tedarikci"}}}},
            {"alislar", QJsonArray{a}},
            {"masraf_fisleri", QJsonArray{prt_fisi, serbest, fis_(t, "K1", "2026-03-12", "odenmis", "Kalem", "100.10", "Kırtasiye"),
                                          fis_(t, "K2", "2026-03-13", "odenmis", "Zarf", "0.20", "kırtasiye, zarf"),
                                          fis_(t, "NA", "2026-03-14", "odenmis", "Yakıt", "40", "Nakliye aracı yakıtı")}}});
        // NA is the last voucher of the request, so finding its id shows that the seeding got to
        // the end. Otherwise the server's own error text is printed.
        QVERIFY2(ref_.contains(QStringLiteral("NA")), qPrintable(s->son_hata()));
        for (const char* k : {"A1", "A2", "S1", "M1", "M2"})
            ref_.insert(QLatin1String(k), t.id(k));
        api_ = giris();
        // Drops the requests of the seeding and the login, so the counts in the tests start with
        // the page's first load.
        s->istekleri_temizle();
    }

    // An answer still waiting means that an expected window did not open, which fails the test
    // here. A failed compare leaves the function early, and for that reason init() clears the
    // queue once more.
    void cleanup()
    {
        sayfa_.reset();
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        s->arizalari_temizle();
    }

    void yerlesim_ve_yukleme()
    {
        sayfayi_ac();
        QStringList basliklar;
        for (int c = 0; c < p().tablo->model()->columnCount(); ++c)
            basliklar << p().tablo->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(basliklar, (QStringList{"Fiş no", "Tarih", "İlgili", "Bağlı belge", "Açıklama", "Ödeme", "Tutar"}));
        QCOMPARE(p().yeni_butonu->text(), QStringLiteral("  Serbest fiş"));
        QCOMPARE(p().arama_alani->placeholderText(), QStringLiteral("Fiş no, açıklama, parti..."));
        QVERIFY(p().bilgi_seridi->text().startsWith(QStringLiteral("Masraf, bağlı olduğu faturanın carisine YAZILMAZ.")));
        // A show fetches the vouchers alone: each names its linked document itself, so the
        // company's purchases and sales of every period are not read.
        const QJsonArray fis_istekleri = s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri"));
        QCOMPARE(fis_istekleri.size(), 1);
        QCOMPARE(fis_istekleri.first().toObject().value("sorgu").toObject().value("company_id").toString(), t.d.sirket);
        for (const char* yol : {"/alis-faturalari", "/satis-faturalari"})
            QCOMPARE(s->istekler(QStringLiteral("GET"), QLatin1String(yol)).size(), 0);
        // In the server's order.
        QCOMPARE(p()._gorunen.size(), fisler().size());
        for (int i = 0; i < p()._gorunen.size(); ++i)
            QCOMPARE(p()._gorunen.at(i).value("id"), fisler().at(i).toObject().value("id"));
        // Every show reloads.
        s->istekleri_temizle();
        // Hiding and showing again imitates leaving the page and coming back to it. The log was
        // cleared just before, so the single request counted belongs to this second show.
        p().hide();
        p().show();
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri")).size(), 1);
    }

    void satir_metinleri_data()
    {
        QTest::addColumn<QString>("fis");
        QTest::addColumn<QStringList>("beklenen");   // "#" stands for the voucher's number
        QTest::newRow("partili alış") << "MP"
                                      << QStringList{"#", "2026-03-18", "Hızlı Nakliye", "PRT-2026-14 partili alış", "Antalya sevkiyatı",
                                                     "Cariye borç", "350"};
        // The partner column reads "Serbest fiş" for a voucher without a partner even when the
        // voucher is linked, as M1 is to batch P-2. A missing link is told by "Serbest" in the
        // next column instead.
        QTest::newRow("kasadan, carisiz") << "M1" << QStringList{"#", "2026-03-03", "Serbest fiş", "P-2 partili alış", "-", "Kasadan ödendi", "720"};
        QTest::newRow("satışa bağlı") << "M2" << QStringList{"#", "2026-03-10", "Kaya Gıda Ltd.", "S", "-", "Cariye borç", "100"};
        QTest::newRow("serbest") << "MS" << QStringList{"#", "2026-09-05", "Serbest fiş", "Serbest", "-", "Kasadan ödendi", "55"};
        // The stored 100.10 is shown as "100,1": a decimal comma, and no trailing zero.
        QTest::newRow("ödenmiş") << "K1" << QStringList{"#", "2026-03-12", "Serbest fiş", "Serbest", "Kırtasiye", "Ödenmiş / faturasız", "100,1"};
    }
    void satir_metinleri()
    {
        QFETCH(QString, fis);
        QFETCH(QStringList, beklenen);
        sayfayi_ac();
        // Voucher numbers are given out by the server, so the "#" of the data row is replaced at
        // run time. The check that follows keeps an empty number from matching an empty cell.
        beklenen[0] = fis_no(id(qPrintable(fis)));
        QVERIFY(!beklenen[0].isEmpty());
        // "S" marks the row linked to the sale, whose text contains the sale's own number. That
        // number is read from the stored invoice before the comparison.
        if (beklenen[3] == u"S")
            beklenen[3] = QStringLiteral("%1 fiş numaralı satış").arg(s->get(QStringLiteral("/satis-faturalari/") + id("S1"), t.d.jeton).nesne().value("fis_no").toString());
        const int r = satir(id(qPrintable(fis)));
        QVERIFY(r >= 0);
        QCOMPARE(metinler(r), beklenen);
        QCOMPARE(p().tablo->model()->index(r, FislerPage::TUTAR).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void arama_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("fisler");
        // Description, partner: any letter case, the Turkish capital İ too.
        QTest::newRow("nakliye") << "nakliye" << QStringList{"MP", "NA"};
        // MP is found through its partner "Hızlı Nakliye" and NA through its description "Nakliye
        // aracı yakıtı". A plain lower-casing of İ would not give the "i" of "nakliye", hence the
        // row of its own.
        QTest::newRow("NAKLİYE") << "NAKLİYE" << QStringList{"MP", "NA"};
        // The date column shows the server's ISO date.
        QTest::newRow("eylül") << "2026-09" << QStringList{"MS"};
        QTest::newRow("bağlı belge") << "prt-2026" << QStringList{"MP"};
        QTest::newRow("ödeme") << "kasadan" << QStringList{"M1", "MS"};
        QTest::newRow("tutar") << "720" << QStringList{"M1"};
    }
    void arama()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, fisler);
        sayfayi_ac();
        s->istekleri_temizle();
        p().arama_alani->setFocus();
        // QTest::keyClick takes a char, which cannot hold letters such as İ. So each letter is
        // sent as the text of a key event with an unknown key, and the field still sees typing and
        // not a setText().
        for (const QChar c : aranan)
            QTest::sendKeyEvent(QTest::Click, p().arama_alani, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QStringList gorunen;
        // Turns the shown ids back into fixture names, so that a failure names the vouchers. Names
        // that are not two letters long, such as "PRT" and "NAK", are passed over, and both lists
        // are sorted because the order is not the point here.
        for (const QJsonObject& f : std::as_const(p()._gorunen))
            for (auto it = ref_.begin(); it != ref_.end(); ++it)
                if (it.value() == f.value("id") && it.key().size() == 2)
                    gorunen << it.key();
        gorunen.sort();
        fisler.sort();
        QCOMPARE(gorunen, fisler);
        QCOMPARE(p().tablo->model()->rowCount(), fisler.size());
        // Filtering never asks the server.
        QVERIFY(s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri")).isEmpty());
    }

    void toplam_satiri()
    {
        sayfayi_ac();
        QCOMPARE(p().bilgi_etiketi->text(), QStringLiteral("Toplam 7 fiş — 1.365,3"));
        // Finds K1 "Kırtasiye" and K2 "kırtasiye, zarf": 100.10 + 0.20 = 100.30, shown as "100,3".
        // The totals line follows the search and does not stay at the sum of the whole list.
        p().arama_alani->setText(QStringLiteral("kırtasiye"));
        QCOMPARE(p().tablo->model()->rowCount(), 2);
        QCOMPARE(p().bilgi_etiketi->text(), QStringLiteral("Toplam 2 fiş — 100,3"));
        p().arama_alani->setText(QStringLiteral("yok böyle"));
        QCOMPARE(p().bilgi_etiketi->text(), QStringLiteral("Toplam 0 fiş — 0"));
    }

    void secimsiz_islemler()
    {
        sayfayi_ac();
        // The answer has to be queued before the click, because the box is modal and click() does
        // not return until it is closed. Each box adds its title and its text to gorulen(), hence
        // the six entries for three buttons.
        tamam();
        p().duzenle_butonu->click();
        tamam();
        p().sil_butonu->click();
        tamam();
        p().yazdir_butonu->click();
        QCOMPARE(gorulen(), (QStringList{"Uyarı", "Listeden bir fiş seçin.", "Uyarı", "Listeden bir fiş seçin.", "Yazdır",
                                         "Listeden bir fiş seçin."}));
    }

    void sil()
    {
        sayfayi_ac();
        QCOMPARE(masraf_hareketleri().size(), 2);
        sec(id("M1"));
        // No: nothing happens.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        p().sil_butonu->click();
        QCOMPARE(gorulen().value(0), QStringLiteral("Masraf fişi sil"));
        // The question quotes the number and the amount of the selected row. The expected number
        // is read from the server, so a question about another voucher would fail here.
        QCOMPARE(gorulen().value(1), QStringLiteral("%1 numaralı, 720 tutarındaki masraf fişi silinsin mi?\n\nKasadan ödendiyse kasa "
                                                    "hareketi de silinir ve bağlı partinin maliyeti yeniden hesaplanır. Bu işlem geri "
                                                    "alınamaz.")
                                         .arg(fis_no(id("M1"))));
        QVERIFY(s->istekler(QStringLiteral("DELETE"), QStringLiteral("/masraf-fisleri/") + id("M1")).isEmpty());
        QVERIFY(satir(id("M1")) >= 0);
        // Escape is no answer either: No is the default.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            QTest::keyClick(m, Qt::Key_Escape);
            return true;
        });
        p().sil_butonu->click();
        QVERIFY(satir(id("M1")) >= 0);
        // Yes: gone with its cash payment; the vouchers fetched again.
        DiyalogCevaplayici::temizle();
        // The earlier attempts are dropped from the log and, through temizle(), from the texts
        // seen. What is counted from here on belongs to the confirmed delete.
        s->istekleri_temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        p().sil_butonu->click();
        const QJsonArray silme = s->istekler(QStringLiteral("DELETE"), QStringLiteral("/masraf-fisleri/") + id("M1"));
        QCOMPARE(silme.size(), 1);
        QCOMPARE(silme.first().toObject().value("sorgu").toObject().value("kullanici_id").toString(), t.d.yonetici);
        QCOMPARE(satir(id("M1")), -1);
        // Counted before fis() below sends a request of its own to the same address.
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri")).size(), 1);
        QVERIFY(fis(id("M1")).isEmpty());
        QCOMPARE(masraf_hareketleri().size(), 1);
    }

    void silinemedi()
    {
        sayfayi_ac();
        sec(id("K1"));
        // The fault covers the DELETE alone, so loading the list still works. Two boxes follow one
        // another, the question and then the refusal, and their answers are queued in that order;
        // mid(2) skips the title and text of the question.
        s->ariza_ekle({{"yol", "/masraf-fisleri/*"}, {"yontem", "DELETE"}, {"tur", "durum"}, {"durum", 409}, {"detail", "Dönem devredilmiş."}});
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        tamam();
        p().sil_butonu->click();
        QCOMPARE(gorulen().mid(2), (QStringList{"Silinemedi", "Dönem devredilmiş."}));
        QVERIFY(satir(id("K1")) >= 0);
    }

    void duzenle()
    {
        sayfayi_ac();
        // Linked: the strip naming the batch, no link group, the supplier not offered.
        sec(id("MP"));
        Gorulen g;
        pencereyi_yakala(&g);
        p().duzenle_butonu->click();
        QCOMPARE(g.baslik, QStringLiteral("Masraf fişini düzenle"));
        QCOMPARE(g.serit, QStringLiteral("PRT-2026-14 partili alışa ait masraf fişi"));
        QVERIFY(!g.grup);
        QCOMPARE(g.cariler.filter(QStringLiteral("Yılmaz")).size(), 0);
        QCOMPARE(g.cariler.filter(QStringLiteral("Hızlı Nakliye")).size(), 1);
        // The supplier is read from that one purchase, not from a list of them all.
        const QString mp_alisi = p()._gorunen.value(satir(id("MP"))).value("purchase_invoice_id").toString();
        // With an empty id the address checked next would name no purchase, and the count would
        // say nothing about the supplier's lookup.
        QVERIFY(!mp_alisi.isEmpty());
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari/") + mp_alisi).size(), 1);
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size(), 0);
        // A sale's voucher by a double click: the customer not offered.
        Gorulen g2;
        pencereyi_yakala(&g2);
        const int r = satir(id("M2"));
        const QPoint yer = p().tablo->visualRect(p().tablo->model()->index(r, FislerPage::ACIKLAMA)).center();
        // A plain click goes first, as with a real mouse, so the row is selected before the double
        // click arrives. The position is the middle of the description cell, in viewport
        // coordinates, which is what visualRect() returns.
        QTest::mouseClick(p().tablo->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(p().tablo->viewport(), Qt::LeftButton, {}, yer);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY(g2.serit.endsWith(QStringLiteral(" fiş numaralı satışa ait masraf fişi")));
        QCOMPARE(g2.cariler.filter(QStringLiteral("Akdeniz")).size(), 0);
        // Free: free mode, its link fixed at "Serbest".
        sec(id("MS"));
        Gorulen g3;
        pencereyi_yakala(&g3);
        p().duzenle_butonu->click();
        QVERIFY(g3.serit.isEmpty());
        // A free voucher still has the link group, but disabled: the user sees that it is linked
        // to nothing and cannot change that while editing.
        QVERIFY(g3.grup && !g3.grup_acik);
        // A cancelled window reloads nothing.
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri")).size(), 1);
        // A saved edit reloads.
        sec(id("K2"));
        Gorulen g4;
        pencereyi_yakala(&g4, [](P* m) {
            m->aciklama_alani->setText(QStringLiteral("Zarf ve pul"));
            // The save is put off to the next turn of the event loop, so this answer has returned
            // before the window closes. With `m` as the timer's context the call is dropped if the
            // window is gone by then.
            QTimer::singleShot(0, m, [m] { m->kaydet_butonu->click(); });
        });
        p().duzenle_butonu->click();
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri")).size(), 2);
        // The row is looked up again after the reload instead of reusing the earlier one, since
        // the list was filled anew.
        QCOMPARE(metinler(satir(id("K2"))).value(FislerPage::ACIKLAMA), QStringLiteral("Zarf ve pul"));
    }

    void yeni_serbest_fis()
    {
        sayfayi_ac();
        Gorulen g;
        pencereyi_yakala(&g, [](P* m) {
            m->tablo->item(0, P::AD)->setText(QStringLiteral("Ofis kirası"));
            // With the Turkish number format the point groups thousands, so this is 1500. The
            // search for "1.500" below then finds the new voucher by its formatted amount.
            m->tablo->item(0, P::FIYAT)->setText(QStringLiteral("1.500"));
            m->odeme_kutusu->setCurrentIndex(m->odeme_kutusu->findData(P::ODENMIS));
            QTimer::singleShot(0, m, [m] { m->kaydet_butonu->click(); });
        });
        p().yeni_butonu->click();
        QCOMPARE(g.baslik, QStringLiteral("Masraf fişi"));
        QVERIFY(g.grup && g.grup_acik);
        QCOMPARE(g.cariler.size(), 5);
        // Seven seeded vouchers and the new one, shown without a reload by the test itself.
        QCOMPARE(p()._gorunen.size(), 8);
        p().arama_alani->setText(QStringLiteral("1.500"));
        QCOMPARE(p().tablo->model()->rowCount(), 1);
        QCOMPARE(metinler(0).mid(2, 2), (QStringList{"Serbest fiş", "Serbest"}));
    }

    void yazdir()
    {
        sayfayi_ac();
        sec(id("MP"));
        const QString hedef = QDir(test_destek::cikti_klasoru()).filePath(QStringLiteral("masraf_belgesi.pdf"));
        // A file left by an earlier run would let the text checks pass without anything having
        // been printed.
        QFile::remove(hedef);
        // Three windows come one after the other: the page choice, the file choice and the
        // "Kaydedildi" box. Their answers are queued in the same order, and the wait after the
        // click ends when the last has been used.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            auto* k = qobject_cast<SayfaSecimi*>(d);
            if (!k)
                return false;
            k->accept();
            return true;
        });
        DiyalogCevaplayici::dosya_secimi(hedef);
        tamam();
        s->istekleri_temizle();
        p().yazdir_butonu->click();
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gorulen().mid(2), (QStringList{"Kaydedildi", QStringLiteral("PDF oluşturuldu:\n") + hedef}));
        // The lines and the breakdown fetched for the document.
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri/") + id("MP") + QStringLiteral("/kalemler")).size(), 1);
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri/") + id("MP") + QStringLiteral("/vergi-kirilimi")).size(), 1);
        QProcess pdf;
        // Needs the pdftotext program on the machine; without it waitForFinished() returns false
        // and the test fails. The "-" sends the text to standard output, and simplified() folds
        // the layout's runs of spaces and line breaks so that phrases can be found.
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), hedef, QStringLiteral("-")});
        QVERIFY(pdf.waitForFinished(30000));
        const QString metin = QString::fromUtf8(pdf.readAllStandardOutput()).simplified();
        QVERIFY2(metin.contains(QStringLiteral("Masraf Belgesi")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("Nakliye")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("PRT-2026-14")), qPrintable(metin));
    }

    void yazdirilamadi()
    {
        sayfayi_ac();
        sec(id("M2"));
        // The pattern matches the addresses below a voucher and not the list itself. One answer is
        // queued and one box is expected, so the failure has to show before a page or a file is
        // asked for.
        s->ariza_ekle({{"yol", "/masraf-fisleri/*"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Kalemler okunamadı."}});
        tamam();
        p().yazdir_butonu->click();
        QCOMPARE(gorulen(), (QStringList{"Belge hazırlanamadı", "Kalemler okunamadı."}));
    }

    void sirket_yok()
    {
        // Emptied before the page is opened, because the first show already asks which company to
        // load. The page then stays empty without a request and refuses a new voucher with a
        // warning.
        api_->aktif_sirket = std::optional<QJsonObject>();
        sayfayi_ac();
        QCOMPARE(p().tablo->model()->rowCount(), 0);
        QVERIFY(s->istekler(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri")).isEmpty());
        tamam();
        p().yeni_butonu->click();
        QCOMPARE(gorulen(), (QStringList{"Uyarı", "Önce şirket seçin."}));
    }

    void alinamadi()
    {
        sayfayi_ac();
        const int once = p().tablo->model()->rowCount();
        QVERIFY(once > 0);
        // Without a trailing pattern the fault is meant for the list's address alone. It is set
        // after the first load, so there are rows that the failed reload could lose.
        s->ariza_ekle({{"yol", "/masraf-fisleri"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Sunucu meşgul."}});
        tamam();
        p().hide();
        p().show();
        QCOMPARE(gorulen(), (QStringList{"Fişler alınamadı", "Sunucu meşgul."}));
        // The table keeps what it showed.
        QCOMPARE(p().tablo->model()->rowCount(), once);

        // The linked purchase's partner cannot be read: said so, and no window that might
        // offer the supplier opens.
        s->arizalari_temizle();
        p().hide();
        p().show();
        // Clears the texts of the first failure, so the next comparison starts with the box of the
        // second one.
        DiyalogCevaplayici::temizle();
        sec(id("MP"));
        s->ariza_ekle({{"yol", "/alis-faturalari/*"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Sunucu meşgul."}});
        tamam();
        p().duzenle_butonu->click();
        QCOMPARE(gorulen(), (QStringList{"Fatura alınamadı", "Sunucu meşgul."}));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // F8 on the purchase list to the voucher list: the voucher paid from the till shows under
    // its batch.
    void alistan_listeye()
    {
        PurchasePage alis(*api_);
        alis.resize(1360, 780);
        alis.show();
        // Waits for an active window and not merely an exposed one, because a key press follows
        // that has to reach this page.
        QVERIFY(QTest::qWaitForWindowActive(&alis));
        int r = -1;
        for (int i = 0; i < alis._gorunen.size(); ++i)
            if (alis._gorunen.at(i).value("parti_no").toString() == u"PRT-2026-14")
                r = i;
        QVERIFY(r >= 0);
        alis.liste_tablosu->selectRow(r);
        Gorulen g;
        // The payment kind is left as the window offers it. The list is expected to show "Kasadan
        // ödendi" for it later, so this also checks the default for a voucher opened from a
        // purchase.
        pencereyi_yakala(&g, [](P* m) {
            m->tablo->item(0, P::AD)->setText(QStringLiteral("Hamaliye"));
            m->tablo->item(0, P::FIYAT)->setText(QStringLiteral("80"));
            m->aciklama_alani->setText(QStringLiteral("İndirme"));
            QTimer::singleShot(0, m, [m] { m->kaydet_butonu->click(); });
        });
        s->istekleri_temizle();
        QTest::keyClick(alis.liste_tablosu, Qt::Key_F8);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(g.serit, QStringLiteral("Bu masraf PRT-2026-14 partili alışa bağlanacak ve o partinin maliyetine dağıtılacak."));
        QCOMPARE(g.cariler.filter(QStringLiteral("Yılmaz")).size(), 0);
        // The log was cleared right before F8, so this one request is the purchase list reloading
        // after the save.
        QCOMPARE(s->istekler(QStringLiteral("GET"), QStringLiteral("/alis-faturalari")).size(), 1);
        alis.hide();
        sayfayi_ac();
        p().arama_alani->setText(QStringLiteral("İndirme"));
        QCOMPARE(p().tablo->model()->rowCount(), 1);
        QCOMPARE(metinler(0).value(FislerPage::BAGLI_BELGE), QStringLiteral("PRT-2026-14 partili alış"));
        QCOMPARE(metinler(0).value(FislerPage::ODEME), QStringLiteral("Kasadan ödendi"));
        // The two till payments of the seeded data and the one of the new voucher.
        QCOMPARE(masraf_hareketleri().size(), 3);
    }

    void resimler_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("soldan sağa") << "tr";
        QTest::newRow("sağdan sola") << "ar";
    }
    void resimler()
    {
        QFETCH(QString, dil);
        if (dil == u"ar") {
            // Has to be installed before dile_gec(), and the page is built after both, so its
            // texts are made in the new language. The keys must equal the source texts exactly,
            // including the two leading spaces of the button texts.
            QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
                {"Fiş no", "رقم السند"},
                {"Tarih", "التاريخ"},
                {"İlgili", "المعني"},
                {"Bağlı belge", "المستند المرتبط"},
                {"Açıklama", "الوصف"},
                {"Ödeme", "الدفع"},
                {"Tutar", "المبلغ"},
                {"  Serbest fiş", "  سند حر"},
                {"  Düzenle", "  تعديل"},
                {"  Sil", "  حذف"},
                {"  Yazdır", "  طباعة"},
                {"Ara:", "بحث:"},
                {"Serbest", "حر"},
                {"Serbest fiş", "سند حر"},
                {"Kasadan ödendi", "دُفع من الصندوق"},
                {"Cariye borç", "دين على الحساب"},
                {"Ödenmiş / faturasız", "مدفوع / بلا فاتورة"},
                {"{d1} partili alış", "شراء الدفعة {d1}"},
                {"{d1} fiş numaralı satış", "البيع رقم {d1}"},
                {"Toplam {d1} fiş — {d2}", "المجموع {d1} سند — {d2}"},
            }));
            test_destek::dile_gec(QStringLiteral("ar"));
        }
        // Runs on every way out, also when a failed check returns early. Otherwise the language
        // would stay Arabic for whatever runs next in this process.
        const auto geri = qScopeGuard([] { test_destek::dile_gec(QStringLiteral("tr")); });
        sayfayi_ac();
        QCOMPARE(p().layoutDirection(), dil == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        if (dil == u"ar")
            QCOMPARE(yazi_yonu::sade(p().bilgi_etiketi->text()), QStringLiteral("المجموع 7 سند — 1.365,3"));
        sec(id("MP"));
        QTest::qWait(50);
        QVERIFY(p().grab().save(test_destek::cikti_klasoru() + QStringLiteral("/masraf_fisleri_%1.png").arg(dil)));
    }
};

TARVELO_TEST_MAIN(FislerSayfasiTesti)
#include "tst_fisler_sayfasi.moc"
