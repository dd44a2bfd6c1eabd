// The main window inside the start-up loop: after the login it opens maximised, a log-out
// answered Yes posts the logout, and the same process shows the login again with a new
// client.

#include "api_client.h"
#include "baslangic.h"
#include "calisma_modu.h"
#include "ceviri.h"
#include "kabuk/giris_penceresi.h"
#include "kabuk/main_window.h"
#include "kabuk/sidebar.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QJsonArray>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using test_destek::DiyalogCevaplayici;

class AnaPencereDonguTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        QVERIFY(sunucu_->sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
    }

    void cikistan_sonra_giris_yeniden()
    {
        yerel_ayarlar::fabrika_ayarlari();
        adresi_kaydet(sunucu_->adres());
        calisma_modunu_ayarla(QStringLiteral("ana"));   // set up; the back office
        const QStringList argumanlar{QStringLiteral("--ana")};
        baslangic_argumanlarini_ayarla(argumanlar);

        QStringList gorulen;
        QList<const ApiClient*> istemciler;
        // Answers the next login dialog with `islem`, noting the dialog and its client.
        auto giriste = [&](std::function<void(GirisPenceresi*)> islem) {
            DiyalogCevaplayici::ozel([&gorulen, &istemciler, islem](QDialog* d) {
                auto* p = qobject_cast<GirisPenceresi*>(d);
                if (!p)
                    return false;
                gorulen << QStringLiteral("giris");
                istemciler << &p->api;
                islem(p);
                return true;
            });
        };
        // 1. The login (the dialog's own fields belong to its tests): the client logs in and
        //    takes the first company and warehouse, as the dialog does.
        giriste([](GirisPenceresi* p) {
            const QJsonObject k = p->api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
            test_destek::turlari_gosterilmis_say(p->api);
            const QJsonObject sirket = k.value(QStringLiteral("sirketler")).toArray().first().toObject();
            p->api.aktif_sirket = std::optional<QJsonObject>(sirket);
            p->api.aktif_depo = std::optional<QJsonObject>(
                p->api.depolar(sirket.value(QStringLiteral("id")).toVariant().toString()).first().toObject());
            p->accept();
        });
        // 2. The log-out question: Yes.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        // 3. The login again, with a client that holds no login; closing it ends the program.
        bool yeni_istemci_bos = false;
        giriste([&yeni_istemci_bos](GirisPenceresi* p) {
            yeni_istemci_bos = p->api.jeton.al().isEmpty() && !p->api.kullanici.al() && !p->api.aktif_sirket.al();
            p->reject();
        });

        bool buyutulmus = false;
        QString durum_sirket;
        QTimer gozcu;
        gozcu.setInterval(20);
        connect(&gozcu, &QTimer::timeout, this, [&] {
            MainWindow* w = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<MainWindow*>(t); m && m->isVisible())
                    w = m;
            if (!w || !w->windowHandle() || !w->windowHandle()->isExposed())
                return;
            gozcu.stop();
            gorulen << QStringLiteral("ana pencere");
            buyutulmus = w->isMaximized();
            durum_sirket = w->durum_sirket->text();
            QToolButton* cikis = w->sidebar->dugme(QStringLiteral("cikis"));
            QTimer::singleShot(0, cikis, [cikis] { QTest::mouseClick(cikis, Qt::LeftButton); });
        });
        gozcu.start();

        const qint64 once = sunucu_->istekler().size();
        QCOMPARE(baslangic::dongu(argumanlar, ceviri::etkin_dil(), nullptr), 0);
        QCOMPARE(gorulen, (QStringList{"giris", "ana pencere", "giris"}));
        QVERIFY(buyutulmus);
        QCOMPARE(durum_sirket, QStringLiteral("Şirket: Demo Sebze Meyve Ticaret Ltd. Şti."));
        QVERIFY(yeni_istemci_bos);
        QCOMPARE(istemciler.size(), 2);
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        int cikislar = 0;
        const QJsonArray istekler = sunucu_->istekler();
        for (qsizetype i = once; i < istekler.size(); ++i) {
            const QJsonObject r = istekler.at(i).toObject();
            if (r.value(QStringLiteral("yol")).toString() == u"/oturum/cikis") {
                ++cikislar;
                QCOMPARE(r.value(QStringLiteral("yontem")).toString(), QStringLiteral("POST"));
                QCOMPARE(r.value(QStringLiteral("durum")).toInt(), 204);
            }
        }
        QCOMPARE(cikislar, 1);
    }
};

TARVELO_TEST_MAIN(AnaPencereDonguTesti)
#include "tst_ana_pencere_dongu.moc"
