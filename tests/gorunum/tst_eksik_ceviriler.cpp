// Every text the program translates has an entry in the languages whose dictionaries are
// complete: each screen of both faces (the rows of arka_ofis_ekranlari.h and
// kasiyer_ekranlari.h) is opened in each such language, and the run's list of texts without
// translation must stay empty. Unlike the whole-text runs nothing is grabbed or measured, so
// one program covers every language; each language gets a server and a trade history of its
// own, so one run's records cannot change what the next one shows.

#include "arka_ofis_ekranlari.h"
#include "ekran_baslangici.h"
#include "kasiyer_ekranlari.h"
#include "saat.h"
#include "yerel_ayarlar.h"

#include <QComboBox>
#include <QtTest>

namespace {

// The screen on which each text without translation was first met, as failure lines.
QStringList yeni_eksikler(const QString& ekran, QSet<QString>& gorulen)
{
    QStringList l;
    for (const QString& m : ceviri::eksikler()) {
        if (gorulen.contains(m))
            continue;
        gorulen.insert(m);
        l << ekran + QStringLiteral(": ") + m;
    }
    return l;
}

} // namespace

class EksikCevirilerTesti : public QObject
{
    Q_OBJECT

    // Starts a server on the trade history; false (with the test failed) when it did not come up.
    bool sunucu_kur(std::unique_ptr<test_destek::SunucuSureci>& s, ticaret_testi::Tarihce& t)
    {
        s = std::make_unique<test_destek::SunucuSureci>();
        if (!s->basladi()) {
            qWarning("%s", qPrintable(s->cikti()));
            return false;
        }
        bool tamam = false;
        t = ticaret_testi::kur(*s, &tamam);
        if (!tamam)
            qWarning("%s", qPrintable(s->son_hata()));
        return tamam;
    }

private Q_SLOTS:
    void initTestCase() { saat::ayarla(ticaret_testi::SAAT); }
    void cleanupTestCase()
    {
        saat::ayarla(std::nullopt);
        test_destek::dili_ve_temayi_kur(KAYNAK_DIL);
    }

    void her_ekran_cevrilir_data()
    {
        QTest::addColumn<QString>("dil");
        for (const char* d : {"en", "de", "ar"})
            QTest::newRow(d) << QString::fromLatin1(d);
    }

    void her_ekran_cevrilir()
    {
        QFETCH(QString, dil);
        test_destek::dili_ve_temayi_kur(dil);
        QCOMPARE(ceviri::etkin_dil(), dil);
        QVERIFY(ceviri::eksikler().isEmpty());
        QSet<QString> gorulen;
        QStringList bulgular;
        int acilan = 0;

        {
            std::unique_ptr<test_destek::SunucuSureci> s;
            ticaret_testi::Tarihce t;
            QVERIFY(sunucu_kur(s, t));
            ApiClient api(s->adres());
            const QJsonObject k = api.giris(QStringLiteral("yonetici"), ticaret_testi::DEMO_PAROLA);
            api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
            test_destek::turlari_gosterilmis_say(api);
            MainWindow w(api);
            w.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            bulgular << yeni_eksikler(QStringLiteral("ana_pencere_kurulurken"), gorulen);
            arka_ofis::Baglam b{*s, t, api, w, [&](const QString& ad, QWidget*) {
                                    ++acilan;
                                    bulgular << yeni_eksikler(ad, gorulen);
                                }};
            // Only the texts are looked for here: the whole-text runs check the layout.
            b.duzen_denetimi = false;
            for (const arka_ofis::Ekran& e : arka_ofis::ekranlar()) {
                e.ac(b);
                QCOMPARE(test_destek::DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
                test_destek::DiyalogCevaplayici::temizle();
                bulgular << yeni_eksikler(QString::fromLatin1(e.ad), gorulen);
            }
            // The stock card lists its units only for a chosen measure: each one is chosen.
            w.sidebar->sec(QStringLiteral("tanimlar.stok"));
            QTest::qWait(300);
            DefinitionsPage* p = w.tanimlar_sayfasi;
            KartListesi* l = p->kart_listesi(p->sekme_indeksleri.value(QStringLiteral("stok")));
            int olculer = 0;
            test_destek::DiyalogCevaplayici::ozel([&](QDialog* d) {
                if (auto* kart = qobject_cast<CardDialog*>(d))
                    if (auto* olcum = qobject_cast<QComboBox*>(kart->alan(QStringLiteral("olcum"))))
                        for (int i = 0; i < olcum->count(); ++i, ++olculer)
                            olcum->setCurrentIndex(i);
                d->reject();
                return true;
            });
            l->yeni_butonu->click();
            QVERIFY(olculer >= 2);
            bulgular << yeni_eksikler(QStringLiteral("stok_karti_birimleri"), gorulen);
        }

        {
            std::unique_ptr<test_destek::SunucuSureci> s;
            ticaret_testi::Tarihce t;
            QVERIFY(sunucu_kur(s, t));
            KasiyerAyarlari().depoyu_kaydet(t.d.depo, QStringLiteral("ANA — Ana depo"));
            ApiClient api(s->adres());
            KasiyerPenceresi w(api);
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            bulgular << yeni_eksikler(QStringLiteral("kasiyer_kurulurken"), gorulen);
            kasiyer_ekranlari::Baglam b{*s, t, w, [&](const QString& ad, QWidget*) {
                                            ++acilan;
                                            bulgular << yeni_eksikler(ad, gorulen);
                                        }};
            b.duzen_denetimi = false;
            for (const kasiyer_ekranlari::Ekran& e : kasiyer_ekranlari::ekranlar()) {
                e.ac(b);
                QCOMPARE(test_destek::DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
                test_destek::DiyalogCevaplayici::temizle();
                bulgular << yeni_eksikler(QString::fromLatin1(e.ad), gorulen);
            }
            w._dil_degisimi_kapanisi = true;   // closes without the question
        }

        QVERIFY2(acilan > 40, "the screens were opened");
        QVERIFY2(bulgular.isEmpty(), qPrintable(QStringLiteral("texts without a translation in ") + dil + QStringLiteral(":\n")
                                                + bulgular.join(QLatin1Char('\n'))));
    }

    void cleanup() { test_destek::DiyalogCevaplayici::temizle(); }
};

int main(int argc, char** argv)
{
    test_destek::ortami_hazirla();
    test_destek::ekrani_kur(QSize(1920, 1080));
    QApplication uygulama(argc, argv);
    uygulama.setAttribute(Qt::AA_Use96Dpi, true);
    EksikCevirilerTesti test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_eksik_ceviriler.moc"
