// Every screen and dialog of the cashier terminal shows each of its texts whole, in the run's
// language and on the run's screen (ekran_denetimi.h; ctest runs this program once per
// language and till screen, see tests/CMakeLists.txt), its touch buttons' words on one
// line, at the till's body size or larger, one size along a row (dugme_siralari.h), and its
// units in the language's own letters. One row per entry of
// kasiyer_ekranlari.h, in order over one terminal window; the pictures are kept under
// test-cikti/metin_butunlugu/.

#include "dugme_siralari.h"
#include "ekran_baslangici.h"
#include "kasiyer_ekranlari.h"
#include "saat.h"
#include "yerel_ayarlar.h"

#include <QtTest>

class KasiyerMetinleriTesti : public QObject
{
    Q_OBJECT

public:
    explicit KasiyerMetinleriTesti(const test_destek::EkranDenemesi& deneme) : denetci_(deneme) {}

private:
    test_destek::EkranDenetcisi denetci_;
    std::unique_ptr<test_destek::SunucuSureci> s_;
    ticaret_testi::Tarihce t_;
    std::unique_ptr<ApiClient> api_;
    std::unique_ptr<KasiyerPenceresi> w_;
    std::unique_ptr<kasiyer_ekranlari::Baglam> b_;
    QList<kasiyer_ekranlari::Ekran> ekranlar_ = kasiyer_ekranlari::ekranlar();
    QStringList dugme_sorunlari_;

private slots:
    void initTestCase()
    {
        saat::ayarla(ticaret_testi::SAAT);
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
        bool tamam = false;
        t_ = ticaret_testi::kur(*s_, &tamam);
        QVERIFY2(tamam, qPrintable(s_->son_hata()));
        KasiyerAyarlari().depoyu_kaydet(t_.d.depo, QStringLiteral("ANA — Ana depo"));
        api_ = std::make_unique<ApiClient>(s_->adres());
        w_ = std::make_unique<KasiyerPenceresi>(*api_);
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        QCOMPARE(w_->width(), denetci_.deneme().ekran.width());
        denetci_.incele(QStringLiteral("pencere_kurulurken"), nullptr);
        b_ = std::make_unique<kasiyer_ekranlari::Baglam>(kasiyer_ekranlari::Baglam{*s_, t_, *w_, [this](const QString& ad, QWidget* p) {
                                                                                        denetci_.incele(ad, p);
                                                                                        for (const QString& s : test_destek::dugme_sirasi_sorunlari(p))
                                                                                            dugme_sorunlari_ << ad + QStringLiteral(": ") + s;
                                                                                        for (const QString& s : kasiyer_ekranlari::latin_birimler(p))
                                                                                            dugme_sorunlari_ << ad + QStringLiteral(": ") + s;
                                                                                    }});
    }

    void cleanupTestCase()
    {
        denetci_.ozeti_yaz();
        if (w_)
            w_->_dil_degisimi_kapanisi = true;   // closes without the question
        w_.reset();
        saat::ayarla(std::nullopt);
    }

    void ekranlar_data()
    {
        QTest::addColumn<int>("sira");
        for (int i = 0; i < ekranlar_.size(); ++i)
            QTest::newRow(ekranlar_.at(i).ad) << i;
    }

    void ekranlar()
    {
        QFETCH(int, sira);
        const int once = int(denetci_.sonuclar().size());
        dugme_sorunlari_.clear();
        ekranlar_.at(sira).ac(*b_);
        QCOMPARE(test_destek::DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY2(denetci_.sonuclar().size() > once, "the screen showed no window");
        QStringList bulgular;
        for (qsizetype i = once; i < denetci_.sonuclar().size(); ++i) {
            test_destek::EkranDenetcisi::Sonuc s = denetci_.sonuclar().at(i);
            if (!denetci_.deneme().ceviri_tam)
                s.eksikler.clear();   // listed in ozet.json until the dictionaries are complete
            const QString r = test_destek::EkranDenetcisi::rapor(s);
            if (!r.isEmpty())
                bulgular << r;
        }
        bulgular << dugme_sorunlari_;
        QVERIFY2(bulgular.isEmpty(), qPrintable(bulgular.join(QLatin1Char('\n'))));
    }

    void cleanup() { test_destek::DiyalogCevaplayici::temizle(); }
};

EKRAN_DENETIMI_MAIN(KasiyerMetinleriTesti)
#include "tst_butun_metinler_kasiyer.moc"
