// A cash movement typed over the one whose save got no reply, on both cash screens: the
// till's customer account movements (driven by touch; its message boxes are answered by a
// click, as its other tests do) and the back office's cash page form. A collection of 1.115
// from the first customer is saved while the stand-in stores it and drops the reply; the next customer's 1.116 is typed over it and saved. The user is
// asked which it is, the kept movement named by its partner, kind, amount and date:
//   - a new movement: the stand-in holds both, each with its own partner and amount, under
//     two request ids, and nothing stays kept;
//   - its correction: the stand-in holds one movement, the second one's.
// A screen that took the typed-over row for a correction without asking rewrote the first
// customer's collection into the second's.

#include "../kasiyer/dokunma.h"
#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "bicim.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "kasiyer/cari_hareket.h"
#include "kasiyer/secim_penceresi.h"
#include "kasiyer/tuslar.h"
#include "olcek.h"
#include "sayfa_testi.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "search_box.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"
#include "yazi_yonu.h"
#include "yerel_ayarlar.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;

namespace {

QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
QString bugun_gorunen() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

// Every message box answered, title and text, in order.
QStringList& kutular()
{
    static QStringList l;
    return l;
}

// The box's button `dugme` once it is on screen (a tap goes to a shown widget only).
void cevapla(QMessageBox* m, QMessageBox::StandardButton dugme, bool dokunarak, const QString& resim)
{
    QAbstractButton* b = m->button(dugme);
    if (!b) {
        m->done(QMessageBox::Cancel);
        return;
    }
    if (!b->isVisible() || !m->isVisible()) {
        QTimer::singleShot(20, m, [m, dugme, dokunarak, resim] { cevapla(m, dugme, dokunarak, resim); });
        return;
    }
    if (!resim.isEmpty())
        m->grab().save(test_destek::cikti_klasoru() + QLatin1Char('/') + resim + QStringLiteral(".png"), "PNG");
    // The till's boxes too are answered by a click, as its other tests do: a synthetic tap
    // right after a save may carry a time stamp from within the save's wait, whose input
    // the program drops.
    Q_UNUSED(dokunarak);
    b->click();
}

// The next message box: its button `dugme` clicked, its title and text kept. With `resim`, the box is kept as a picture in the test
// output (to be looked at).
void kutuya(QMessageBox::StandardButton dugme, bool dokunarak, const QString& resim = QString())
{
    DiyalogCevaplayici::ozel([dugme, dokunarak, resim](QDialog* d) {
        auto* m = qobject_cast<QMessageBox*>(d);
        if (!m)
            return false;
        kutular() << m->windowTitle() + QStringLiteral("\n") + yazi_yonu::sade(m->text());
        QTimer::singleShot(0, m, [m, dugme, dokunarak, resim] { cevapla(m, dugme, dokunarak, resim); });
        return true;
    });
}

// The pick list: the row `etiket` tapped, then "Seç".
void listeden_sec(const QString& etiket)
{
    DiyalogCevaplayici::ozel([etiket](QDialog* d) {
        auto* p = qobject_cast<SecimPenceresi*>(d);
        if (!p)
            return false;
        QTimer::singleShot(0, p, [p, etiket] {
            for (int i = 0; i < p->liste->count(); ++i)
                if (p->gorunen_kayitlar().value(i).value(QStringLiteral("etiket")).toString() == etiket) {
                    p->liste->scrollToItem(p->liste->item(i));
                    dokun(p->liste->viewport(), p->liste->visualItemRect(p->liste->item(i)).center());
                    dokun(p->sec_dugmesi);
                    return;
                }
            p->reject();
        });
        return true;
    });
}

// The number pad: cleared, `metin` tapped, "Tamam".
void tus_takimina_yaz(const QString& metin)
{
    DiyalogCevaplayici::ozel([metin](QDialog* d) {
        auto* s = qobject_cast<SayiGirisPenceresi*>(d);
        if (!s)
            return false;
        QTimer::singleShot(0, s, [s, metin] {
            dokun(s->tus_takimi->tus(QStringLiteral("C")));
            for (const QChar c : metin)
                dokun(s->tus_takimi->tus(QString(c)));
            dokun(s->tamam_dugmesi);
        });
        return true;
    });
}

// The next card dialog gets `islem` once it shows.
void kart_cevapla(std::function<void(CardDialog*)> islem)
{
    DiyalogCevaplayici::ozel([islem](QDialog* d) {
        auto* k = qobject_cast<CardDialog*>(d);
        if (!k)
            return false;
        QTimer::singleShot(0, k, [k, islem] { islem(k); });
        return true;
    });
}

} // namespace

class UstuneYazilanHareketTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    sunucu_testi::Demo d_;

    QJsonArray hareketler()
    {
        return s_->get(test_destek::yol_ve_sorgu(QStringLiteral("/kasa/hareketler"),
                                                 {{"company_id", d_.sirket}, {"baslangic", bugun()}, {"bitis", bugun()}}),
                       d_.jeton)
            .dizi();
    }

    QString unvan(int i)
    {
        for (const QJsonValue& v : s_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/cariler"), {{"company_id", d_.sirket}}), d_.jeton).dizi())
            if (v.toObject().value("id").toString() == d_.cariler.value(i))
                return v.toObject().value("unvan").toString();
        return QString();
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
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        kutular().clear();
        QFile::remove(yanitsiz_istekler::dosya());
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
    }

    void cleanup()
    {
        DiyalogCevaplayici::temizle();
        s_->arizalari_temizle();
    }

    void ustune_yazilan_hareket_data()
    {
        QTest::addColumn<bool>("kasiyerde");
        QTest::addColumn<bool>("yeni");
        QTest::newRow("till, new movement") << true << true;
        QTest::newRow("till, correction") << true << false;
        QTest::newRow("back office, new movement") << false << true;
        QTest::newRow("back office, correction") << false << false;
    }
    void ustune_yazilan_hareket()
    {
        QFETCH(bool, kasiyerde);
        QFETCH(bool, yeni);
        const QString ilk = unvan(1), ikinci = unvan(2);
        QVERIFY(!ilk.isEmpty() && !ikinci.isEmpty() && ilk != ikinci);
        ApiClient api(s_->adres());
        const QJsonObject u = api.giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        api.aktif_sirket = std::optional<QJsonObject>(u.value("sirketler").toArray().first().toObject());
        api.aktif_donem_id = d_.donem;
        QVERIFY(hareketler().isEmpty());
        // The first customer's collection is stored, its reply lost.
        QVERIFY(!s_->ariza_ekle({{"yol", "/kasa/hareketler"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}}).isEmpty());
        const QMessageBox::StandardButton cevap = yeni ? QMessageBox::No : QMessageBox::Yes;

        if (kasiyerde) {
            KasiyerCariHareket e(api);
            e.resize(1024, 768);
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            e.yenile();
            listeden_sec(ilk);
            dokun(e.cari_dugmesi);
            tus_takimina_yaz(QStringLiteral("1115"));
            dokun(e.tutar_dugmesi);
            kutuya(QMessageBox::Ok, true);   // no reply
            dokun(e.kaydet_dugmesi);
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
            QVERIFY2(kutular().value(0).startsWith(QStringLiteral("Yanıt gelmedi")), qPrintable(kutular().join(" | ")));
            QCOMPARE(e.tutar_dugmesi->text(), QStringLiteral("1.115"));

            // The next customer's collection typed over the row, by touch.
            listeden_sec(ikinci);
            dokun(e.cari_dugmesi);
            tus_takimina_yaz(QStringLiteral("1116"));
            dokun(e.tutar_dugmesi);
            QCOMPARE(e.cari_dugmesi->text(), ikinci);
            kutuya(cevap, true, QStringLiteral("ustune_yazilan_hareket_kasiyer"));   // the question
            kutuya(QMessageBox::Ok, true);       // the stored one told
            dokun(e.kaydet_dugmesi);
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
            // Saved: the row is cleared, the list shows what the stand-in holds.
            QCOMPARE(e.cari_dugmesi->text(), QStringLiteral("Müşteri seçin"));
            QCOMPARE(e.tablo->rowCount(), yeni ? 2 : 1);
        } else {
            CashPage p(api);
            p.resize(1366, 768);
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            auto doldur = [](CardDialog* k, const QString& cari, const QString& tutar) {
                auto* kutu = qobject_cast<AranabilirKutu*>(k->alan(QStringLiteral("business_partner_id")));
                QVERIFY(kutu);
                kutu->secili_yap(cari);
                qobject_cast<QLineEdit*>(k->alan(QStringLiteral("tutar")))->setText(tutar);
                k->kaydet_dugmesi()->click();
            };
            kart_cevapla([&](CardDialog* k) { doldur(k, d_.cariler.value(1), QStringLiteral("1115")); });
            kutuya(QMessageBox::Ok, false);   // no reply
            // The form comes back as it was typed; the next customer's movement over it.
            kart_cevapla([&](CardDialog* k) {
                QCOMPARE(qobject_cast<QLineEdit*>(k->alan(QStringLiteral("tutar")))->text(), QStringLiteral("1115"));
                doldur(k, d_.cariler.value(2), QStringLiteral("1116"));
            });
            kutuya(cevap, false, QStringLiteral("ustune_yazilan_hareket_kasa_sayfasi"));   // the question
            kutuya(QMessageBox::Ok, false);   // the stored one told
            p.yeni_butonu->click();
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        }

        // The question named the kept movement and the one now typed, and asked.
        const QString soru = kutular().value(1);
        QVERIFY2(soru.startsWith(QStringLiteral("Düzeltme mi, yeni hareket mi?\nYanıtı gelmeyen hareket ")), qPrintable(soru));
        QVERIFY2(soru.contains(QStringLiteral("\n• %1 — Tahsilat 1.115 TRY, %2\n").arg(ilk, bugun_gorunen())), qPrintable(soru));
        QVERIFY2(soru.contains(QStringLiteral("Giriş satırında şimdi başka bir hareket var:\n• %1 — Tahsilat 1.116 TRY, %2\n").arg(ikinci, bugun_gorunen())),
                 qPrintable(soru));

        // What the stand-in holds: both, each its own, or the one corrected.
        QStringList tutulan;
        QSet<QString> kimlikler;
        for (const QJsonValue& v : hareketler()) {
            const QJsonObject h = v.toObject();
            tutulan << h.value("business_partner_id").toString() + QLatin1Char('=') + sayi_yaz(h.value("tutar"), 2);
        }
        for (const QJsonValue& v : s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler")))
            kimlikler.insert(v.toObject().value("govde").toObject().value("istek_kimligi").toString());
        tutulan.sort();
        if (yeni) {
            QStringList beklenen{d_.cariler.value(1) + QStringLiteral("=1.115"), d_.cariler.value(2) + QStringLiteral("=1.116")};
            beklenen.sort();
            QCOMPARE(tutulan, beklenen);
            QCOMPARE(kimlikler.size(), 2);
            // The kept one was settled on its own and told as stored.
            QVERIFY2(kutular().value(2).contains(QStringLiteral("Yanıtı gelmeyen kasa hareketi kaydedilmiş: Tahsilat 1.115 TRY, %1.").arg(bugun_gorunen())),
                     qPrintable(kutular().join(" | ")));
        } else {
            QCOMPARE(tutulan, QStringList{d_.cariler.value(2) + QStringLiteral("=1.116")});
            QCOMPARE(kimlikler.size(), 1);
            QVERIFY2(kutular().value(2).contains(QStringLiteral("Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı.")),
                     qPrintable(kutular().join(" | ")));
        }
        QCOMPARE(kutular().size(), 3);
        QVERIFY(yanitsiz_istekler::hepsi(yanitsiz_istekler::Tur::KasaHareketi, d_.sirket).isEmpty());
    }

    // Given up at the question: nothing is sent, the row keeps what was typed, and the kept
    // movement stays kept.
    void soruda_vazgecilir()
    {
        ApiClient api(s_->adres());
        const QJsonObject u = api.giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        api.aktif_sirket = std::optional<QJsonObject>(u.value("sirketler").toArray().first().toObject());
        api.aktif_donem_id = d_.donem;
        QVERIFY(!s_->ariza_ekle({{"yol", "/kasa/hareketler"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}}).isEmpty());
        KasiyerCariHareket e(api);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        listeden_sec(unvan(1));
        dokun(e.cari_dugmesi);
        tus_takimina_yaz(QStringLiteral("1115"));
        dokun(e.tutar_dugmesi);
        kutuya(QMessageBox::Ok, true);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        const int postlar = int(s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler")).size());
        tus_takimina_yaz(QStringLiteral("1116"));
        dokun(e.tutar_dugmesi);
        kutuya(QMessageBox::Cancel, true);
        dokun(e.kaydet_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY2(kutular().value(1).startsWith(QStringLiteral("Düzeltme mi, yeni hareket mi?")), qPrintable(kutular().join(" | ")));
        QCOMPARE(int(s_->istekler(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler")).size()), postlar);
        QCOMPARE(e.tutar_dugmesi->text(), QStringLiteral("1.116"));
        QCOMPARE(int(yanitsiz_istekler::hepsi(yanitsiz_istekler::Tur::KasaHareketi, d_.sirket).size()), 1);
    }
};

KASIYER_TEST_MAIN(UstuneYazilanHareketTesti)
#include "tst_ustune_yazilan_hareket.moc"
