// The cashier's way after a sale whose reply was lost, as it happens at the till: the
// stand-in stores the sale and closes the connection without a reply; the cashier answers
// the message, leaves the sale with the back arrow (answering "Evet" where asked) and,
// unless the till now shows that sale as stored, rings it again. One sale must be stored,
// and the till must show its number; a till that forgets the unanswered request stores two
// (one voucher number after the other, both 40 TRY).

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "ceviri.h"
#include "dokunma.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/eylem_karti.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/onay_ekrani.h"
#include "kasiyer/pencere.h"
#include "kasiyer/satis_ekrani.h"
#include "kasiyer/tuslar.h"
#include "kasiyer_ayarlari.h"
#include "olcek.h"
#include "sayfa_testi.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QDate>
#include <QJsonArray>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;

namespace {

// The texts of the message boxes answered by `herhangi`.
QStringList& okunan()
{
    static QStringList l;
    return l;
}

// The next message box, whatever it asks: "Evet" where it has one, else "Tamam"; its text is
// kept (the cashier reads it).
void herhangi()
{
    DiyalogCevaplayici::ozel([](QDialog* d) {
        auto* m = qobject_cast<QMessageBox*>(d);
        if (!m)
            return false;
        okunan() << m->text();
        QAbstractButton* b = m->button(QMessageBox::Yes);
        if (!b)
            b = m->button(QMessageBox::Ok);
        if (b)
            b->click();
        else
            m->done(QMessageBox::Ok);
        return true;
    });
}

// The next payment window: "Peşin" ticked and "Kaydet" tapped.
void pesin_ode()
{
    DiyalogCevaplayici::ozel([](QDialog* d) {
        auto* p = qobject_cast<OdemePenceresi*>(d);
        if (!p)
            return false;
        QTimer::singleShot(0, p, [p] {
            for (OdemeSatiri* s : p->satirlar)
                if (s->kutucuk->text() == u"Peşin" && !s->secili())
                    dokun(s->kutucuk, QPoint(12, s->kutucuk->height() / 2));
            dokun(p->kaydet_dugmesi);
        });
        return true;
    });
}

} // namespace

class KasiyerYanitsizSatisTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    sunucu_testi::Demo d_;
    QJsonObject ref_;

    QJsonArray satislar()
    {
        return s_->get(test_destek::yol_ve_sorgu(QStringLiteral("/satis-faturalari"), {{"company_id", d_.sirket}}), d_.jeton).dizi();
    }

    // The sale screen's one row: 4 kg at 10 TRY (40 TRY) to a partner.
    void satiri_doldur(KasiyerSatisEkrani* e)
    {
        e->_musteriyi_ayarla(QJsonObject{{"id", d_.cariler.value(1)}, {"unvan", "Akdeniz Meyve Pazarı"}});
        for (const QJsonObject& p : std::as_const(e->_partiler))
            if (p.value("lot_id").toVariant().toString() == ref_.value(QStringLiteral("A40.lot1")).toString())
                e->_satirlar[0].parti = p;
        QVERIFY(e->_satirlar[0].parti);
        e->_satirlar[0].brut = Ondalik(4);
        e->_satirlar[0].fiyat = Ondalik(10);
        e->_satiri_ciz(0);
        e->_toplamlari_yaz();
    }

    // A new sale of that row, as the cashier rings it.
    void sat(KasiyerPenceresi& k)
    {
        dokun(k.ana->yeni_satis);
        QCOMPARE(k.ekranlar->currentWidget(), k.satis);
        KasiyerSatisEkrani* e = k.satis;
        satiri_doldur(e);
        if (QTest::currentTestFailed())
            return;
        pesin_ode();
        herhangi();   // what the till says after the save
        dokun(e->kaydet_dugmesi);
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
    }

private slots:
    void initTestCase()
    {
        test_destek::turkce_sayfa_ortami();
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
        yerel_ayarlar::fabrika_ayarlari();
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        ref_ = s_->tohum(QJsonObject{{"alislar", QJsonArray{sunucu_testi::bugunku_alis(d_, "A40", "P-40", sunucu_testi::kilo_kalemi(d_, "40", "10", "400"))}}});
        QVERIFY2(ref_.contains(QStringLiteral("A40.lot1")), qPrintable(s_->son_hata()));
        KasiyerAyarlari().depoyu_kaydet(d_.depo, QStringLiteral("ANA — Ana depo"));
    }

    void cleanup()
    {
        DiyalogCevaplayici::temizle();
        s_->arizalari_temizle();
    }

    void ayrilip_yeniden_satilan_satis_bir_kez_kaydedilir()
    {
        ApiClient api(s_->adres());
        KasiyerPenceresi k(api);
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        for (const QChar c : sunucu_testi::DEMO_PIN)
            dokun(k.kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE(k.ekranlar->currentWidget(), static_cast<QWidget*>(k.ana));
        QSet<QString> once;
        for (const QJsonValue& v : satislar())
            once.insert(v.toObject().value("id").toString());

        // Stored by the stand-in, the reply lost.
        QVERIFY(!s_->ariza_ekle({{"yol", "/satis-faturalari"}, {"yontem", "POST"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}})
                     .isEmpty());
        sat(k);
        QCOMPARE(int(satislar().size()), int(once.size()) + 1);
        QCOMPARE(k.ekranlar->currentWidget(), static_cast<QWidget*>(k.satis));
        const QString sonra_soylenen = okunan().value(0);

        // The cashier leaves the sale: the back arrow, "Evet" where asked.
        herhangi();
        dokun(k.satis->geri_dugmesi);
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        DiyalogCevaplayici::temizle();

        // Nothing says it is stored: the cashier rings it again.
        if (k.ekranlar->currentWidget() != k.onay || !k.onay->_fatura) {
            if (k.ekranlar->currentWidget() != k.ana)
                dokun(k.satis->geri_dugmesi);
            sat(k);
        }

        QStringList yeni;
        for (const QJsonValue& v : satislar())
            if (!once.contains(v.toObject().value("id").toString()))
                yeni << v.toObject().value("fis_no").toString();
        QVERIFY2(yeni.size() == 1, qPrintable(QStringLiteral("stored: %1").arg(yeni.join(", "))));
        // The cashier was told that the save may have gone through, and then its number; the
        // till shows the confirmation of that very sale.
        QVERIFY2(sonra_soylenen.startsWith(QStringLiteral("Sunucudan yanıt gelmedi; kayıt yapılmış olabilir.")),
                 qPrintable(sonra_soylenen));
        QVERIFY2(okunan().contains(QStringLiteral("Yanıtı gelmeyen satış kaydedilmiş: %1 — Akdeniz Meyve Pazarı, 40 TRY.").arg(yeni.first())),
                 qPrintable(okunan().join(" | ")));
        QCOMPARE(k.ekranlar->currentWidget(), static_cast<QWidget*>(k.onay));
        QVERIFY(k.onay->_fatura);
        QCOMPARE(k.onay->_fatura->value("fis_no").toString(), yeni.first());
        QVERIFY2(k.onay->ozet->text().contains(yeni.first()), qPrintable(k.onay->ozet->text()));
    }

    // The program killed (a crash, a power cut) right after the payment window was confirmed,
    // while the sale waits for the screen's repaint before it goes out: the confirmed sale
    // was kept at the confirmation, and the next start sends it and tells it, once.
    void onaylanip_gonderilmeden_kesilen_satis_sonra_gonderilir()
    {
        QFile::remove(yanitsiz_istekler::dosya());
        okunan().clear();
        QSet<QString> once;
        for (const QJsonValue& v : satislar())
            once.insert(v.toObject().value("id").toString());
        auto api = std::make_unique<ApiClient>(s_->adres());
        auto k = std::make_unique<KasiyerPenceresi>(*api);
        QVERIFY(QTest::qWaitForWindowExposed(k.get()));
        for (const QChar c : sunucu_testi::DEMO_PIN)
            dokun(k->kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE(k->ekranlar->currentWidget(), static_cast<QWidget*>(k->ana));
        dokun(k->ana->yeni_satis);
        KasiyerSatisEkrani* e = k->satis;
        satiri_doldur(e);
        if (QTest::currentTestFailed())
            return;
        const int postlar = int(s_->istekler(QStringLiteral("POST"), QStringLiteral("/satis-faturalari")).size());
        pesin_ode();
        dokun(e->kaydet_dugmesi);
        // Confirmed; the sending waits (the button shows it), nothing has gone out yet.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY(!e->kaydet_dugmesi->isEnabled());
        QCOMPARE(int(s_->istekler(QStringLiteral("POST"), QStringLiteral("/satis-faturalari")).size()), postlar);

        // Killed here: nothing of the program runs on.
        k.reset();
        api.reset();
        QCOMPARE(int(s_->istekler(QStringLiteral("POST"), QStringLiteral("/satis-faturalari")).size()), postlar);
        QCOMPARE(int(satislar().size()), int(once.size()));

        // The next start: after the PIN, the kept sale goes out and is told by its number,
        // customer and total; the till shows its confirmation.
        herhangi();
        ApiClient api2(s_->adres());
        KasiyerPenceresi k2(api2);
        QVERIFY(QTest::qWaitForWindowExposed(&k2));
        for (const QChar c : sunucu_testi::DEMO_PIN)
            dokun(k2.kilit->tuslar->tus(QString(c)));
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        QStringList yeni;
        for (const QJsonValue& v : satislar())
            if (!once.contains(v.toObject().value("id").toString()))
                yeni << v.toObject().value("fis_no").toString();
        QVERIFY2(yeni.size() == 1, qPrintable(QStringLiteral("stored: %1").arg(yeni.join(", "))));
        QVERIFY2(okunan().contains(QStringLiteral("Yanıtı gelmeyen satış kaydedilmiş: %1 — Akdeniz Meyve Pazarı, 40 TRY.").arg(yeni.first())),
                 qPrintable(okunan().join(" | ")));
        QTRY_COMPARE(k2.ekranlar->currentWidget(), static_cast<QWidget*>(k2.onay));
        QCOMPARE(k2.onay->_fatura->value("fis_no").toString(), yeni.first());
        QVERIFY(yanitsiz_istekler::hepsi(yanitsiz_istekler::Tur::Satis, d_.sirket).isEmpty());
    }
};

KASIYER_TEST_MAIN(KasiyerYanitsizSatisTesti)
#include "tst_kasiyer_yanitsiz_satis.moc"
