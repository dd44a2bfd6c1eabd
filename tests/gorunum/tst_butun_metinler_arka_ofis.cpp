// Every back-office page and dialog shows each of its texts whole, in the run's language and on
// the run's screen (ekran_denetimi.h; ctest runs this program once per language and screen
// size, see tests/CMakeLists.txt). One row per screen of arka_ofis_ekranlari.h; the pictures of
// all of them are kept under test-cikti/metin_butunlugu/.

#include "arka_ofis_ekranlari.h"
#include "ekran_baslangici.h"
#include "saat.h"

#include <QtTest>

class ArkaOfisMetinleriTesti : public QObject
{
    Q_OBJECT

public:
    explicit ArkaOfisMetinleriTesti(const test_destek::EkranDenemesi& deneme) : denetci_(deneme) {}

private:
    test_destek::EkranDenetcisi denetci_;
    std::unique_ptr<test_destek::SunucuSureci> s_;
    ticaret_testi::Tarihce t_;
    std::unique_ptr<ApiClient> api_;
    std::unique_ptr<MainWindow> w_;
    std::unique_ptr<arka_ofis::Baglam> b_;
    QList<arka_ofis::Ekran> ekranlar_ = arka_ofis::ekranlar();

private slots:
    void initTestCase()
    {
        saat::ayarla(ticaret_testi::SAAT);
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
        bool tamam = false;
        t_ = ticaret_testi::kur(*s_, &tamam);
        QVERIFY2(tamam, qPrintable(s_->son_hata()));
        api_ = std::make_unique<ApiClient>(s_->adres());
        const QJsonObject k = api_->giris(QStringLiteral("yonetici"), ticaret_testi::DEMO_PAROLA);
        api_->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        test_destek::turlari_gosterilmis_say(*api_);
        w_ = std::make_unique<MainWindow>(*api_);
        w_->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        QCOMPARE(w_->frameGeometry().width(), denetci_.deneme().ekran.width());
        // The texts the pages translate while the window builds them all are the opening's.
        denetci_.incele(QStringLiteral("ana_pencere_kurulurken"), nullptr);
        b_ = std::make_unique<arka_ofis::Baglam>(arka_ofis::Baglam{*s_, t_, *api_, *w_, [this](const QString& ad, QWidget* p) {
                                                                        denetci_.incele(ad, p);
                                                                    }});
    }

    void cleanupTestCase()
    {
        denetci_.ozeti_yaz();
        w_.reset();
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
        ekranlar_.at(sira).ac(*b_);
        QCOMPARE(test_destek::DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY2(denetci_.sonuclar().size() > once, "the screen showed no window");
        QStringList bulgular;
        for (qsizetype i = once; i < denetci_.sonuclar().size(); ++i) {
            const auto& sonuc = denetci_.sonuclar().at(i);
            test_destek::EkranDenetcisi::Sonuc s = sonuc;
            if (!denetci_.deneme().ceviri_tam)
                s.eksikler.clear();   // listed in ozet.json until the dictionaries are complete
            const QString r = test_destek::EkranDenetcisi::rapor(s);
            if (!r.isEmpty())
                bulgular << r;
        }
        QVERIFY2(bulgular.isEmpty(), qPrintable(bulgular.join(QLatin1Char('\n'))));
    }

    void cleanup() { test_destek::DiyalogCevaplayici::temizle(); }
};

EKRAN_DENETIMI_MAIN(ArkaOfisMetinleriTesti)
#include "tst_butun_metinler_arka_ofis.moc"
