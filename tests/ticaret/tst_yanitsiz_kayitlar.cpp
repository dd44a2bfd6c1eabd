// A save whose reply is lost (the stand-in stores it and closes the connection without a
// reply) ends with one stored document however the user goes on, in every create a user
// may repeat: a sale in the back office and at the till, a purchase, an expense voucher, a
// cash movement in the back office and at the till. Each is driven as its user drives it
// (the till by touch), through the four ways on: pressing save again; leaving the form and
// entering a new document of that kind; a restart of the program (a new window and client
// over the same data folder, after the login); the server down for a while and back. Each
// ends with exactly one stored document, counted on the stand-in, and the user shown its
// number.
//
// Then a save held up by the server: taps and keys given meanwhile reach the window system
// and are delivered after the call, and act on nothing; the window showed that it saved;
// the freeze watchdog records nothing for the wait.

#include "../kasiyer/dokunma.h"
#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "bicim.h"
#include "bekleme_gostergesi.h"
#include "ceviri.h"
#include "donma_bekcisi.h"
#include "hata_kaydi.h"
#include "json_sirasi.h"
#include "kabuk/main_window.h"
#include "kasiyer/ana_ekran.h"
#include "kasiyer/cari_hareket.h"
#include "kasiyer/eylem_karti.h"
#include "kasiyer/kilit_ekrani.h"
#include "kasiyer/onay_ekrani.h"
#include "kasiyer/pencere.h"
#include "kasiyer/satis_ekrani.h"
#include "kasiyer/tuslar.h"
#include "kasiyer_ayarlari.h"
#include "olcek.h"
#include "sayfa_testi.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "sayfalar/ticaret/alis_kalemi.h"
#include "sayfalar/ticaret/fisler_page.h"
#include "sayfalar/ticaret/masraf_fisi_penceresi.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/ticaret/satis_kalemi.h"
#include "search_box.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yanitsiz_istekler.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <thread>

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;
using test_destek::yol_ve_sorgu;

namespace {

enum Tur { SATIS_ANA, SATIS_KASA, ALIS, MASRAF, KASA_ANA, KASA_KASIYER };
enum Yol { TEKRAR, AYRIL_GIR, YENIDEN_BASLAT, SUNUCU_GIDIP_GELIR };
// What became of the first save before its correction was saved.
enum Duzeltme { YANIT_KAYBOLDU, ISTEK_KAYBOLDU, SUNUCU_HATASI, DUZENLEME_REDDEDILDI };

bool kasiyerde(Tur t) { return t == SATIS_KASA || t == KASA_KASIYER; }

// The kinds of create, with the names of their table rows.
const QList<std::pair<const char*, Tur>> TURLER{{"back-office sale", SATIS_ANA}, {"till sale", SATIS_KASA}, {"purchase", ALIS},
                                                {"expense voucher", MASRAF},     {"back-office cash", KASA_ANA}, {"till cash", KASA_KASIYER}};

// A table of one row per kind, `disinda` left out.
void tur_satirlari(std::optional<Tur> disinda = std::nullopt)
{
    QTest::addColumn<int>("tur");
    for (const auto& [ad, t] : TURLER)
        if (t != disinda)
            QTest::newRow(ad) << int(t);
}

QString yolu(Tur t)
{
    switch (t) {
    case SATIS_ANA:
    case SATIS_KASA:
        return QStringLiteral("/satis-faturalari");
    case ALIS:
        return QStringLiteral("/alis-faturalari");
    case MASRAF:
        return QStringLiteral("/masraf-fisleri");
    case KASA_ANA:
    case KASA_KASIYER:
        return QStringLiteral("/kasa/hareketler");
    }
    return {};
}

// A rule "durum" answers with that status and its `detail` (nothing is stored).
const QString SUNUCU_DETAYI = QStringLiteral("Veritabanı kilitli; kayıt tamamlanamadı.");
QJsonObject ariza(Tur t, const char* tur = "isle_sonra_sustur", int durum = 500)
{
    if (QByteArray(tur) == "durum")
        return QJsonObject{{"yol", yolu(t)}, {"yontem", "POST"}, {"tur", tur}, {"durum", durum}, {"detail", SUNUCU_DETAYI}};
    return QJsonObject{{"yol", yolu(t)}, {"yontem", "POST"}, {"tur", tur}, {"kapat", true}};
}

QString bugun() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

// How the user is told which save a message is about while it has no answer: its kind and
// what the user knows it by (the rows' own documents).
QString istek_adi(Tur t)
{
    switch (t) {
    case SATIS_ANA:
    case SATIS_KASA:
        return QStringLiteral("Satış — Akdeniz Meyve Pazarı, 40 TRY");
    case ALIS:
        return QStringLiteral("Alış — parti P-77");
    case MASRAF:
        return QStringLiteral("Masraf fişi — %1, Hamaliye, 75 TRY").arg(bugun());
    case KASA_ANA:
    case KASA_KASIYER:
        return QStringLiteral("Kasa hareketi — Tahsilat 75 TRY, %1").arg(bugun());
    }
    return {};
}

// The question on leaving while the server cannot be reached, about one kept save.
// `kalir`: the till's entry row, which keeps what it holds while the program runs.
QString ayrilma_sorusu(const QString& kayitli, const QString& ekrandaki = QString(), bool kalir = false)
{
    QString m = QStringLiteral("Yanıtı gelmeyen 1 kayıt saklanıyor; sunucuya ulaşıp ulaşmadığı bilinmiyor:\n• ") + kayitli
        + QStringLiteral("\n\nSunucuya şu an ulaşılamıyor. Bağlantı gelince program bu kaydı aynen yeniden gönderecek ve sunucu "
                         "onu yalnızca bir kez kaydedecek; sonucu size bildirilir.");
    if (!ekrandaki.isEmpty() && !kalir)
        m += QStringLiteral("\n\nEkrandaki kayıt kaydedilmedi ve saklanmıyor; çıkarsanız silinir:\n• ") + ekrandaki;
    else if (!ekrandaki.isEmpty())
        m += QStringLiteral("\n\nEkrandaki kayıt kaydedilmedi ve saklanmıyor:\n• ") + ekrandaki
            + QStringLiteral("\nBu ekrana dönünce yerinde durur, ama program kapanınca silinir; bağlantı gelince yeniden kaydedin.");
    return m + QStringLiteral("\n\nYine de çıkılsın mı?");
}

// A text field of a card dialog.
void yaz(CardDialog* k, const char* anahtar, const QString& metin)
{
    QWidget* a = k->alan(QString::fromLatin1(anahtar));
    if (auto* s = qobject_cast<QLineEdit*>(a))
        s->setText(metin);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(a))
        m->setPlainText(metin);
}

// The next card dialog gets `islem`, run once its answer has been taken.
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

// The next payment window, desk or touch: one type ticked, then "Kaydet".
void ode(const QString& ad, bool dokunarak)
{
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* p = qobject_cast<OdemePenceresi*>(d);
        if (!p)
            return false;
        QTimer::singleShot(0, p, [p, ad, dokunarak] {
            for (OdemeSatiri* s : p->satirlar)
                if (s->kutucuk->text() == ad && !s->secili()) {
                    if (dokunarak)
                        dokun(s->kutucuk, QPoint(s->kutucuk->isRightToLeft() ? s->kutucuk->width() - 12 : 12, s->kutucuk->height() / 2));
                    else
                        s->kutucuk->setChecked(true);
                }
            if (dokunarak)
                dokun(p->kaydet_dugmesi);
            else
                p->kaydet_dugmesi->click();
        });
        return true;
    });
}

void tamam() { DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok); }
QStringList gorulen() { return DiyalogCevaplayici::gorulen_metinler(); }

} // namespace

class YanitsizKayitlarTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    sunucu_testi::Demo d_;
    QJsonObject ref_;
    std::unique_ptr<ApiClient> api_;
    std::unique_ptr<MainWindow> ana_;
    std::unique_ptr<KasiyerPenceresi> kasa_;
    std::unique_ptr<MasrafFisiPenceresi> masraf_;
    DonmaBekcisi* bekci_ = nullptr;

    QString akdeniz() const { return d_.cariler.value(1); }
    QString lot() const { return ref_.value(QStringLiteral("A40.lot1")).toString(); }

    // ---- The stand-in's view ----
    QJsonArray belgeler(Tur t)
    {
        return s_->get(yol_ve_sorgu(yolu(t), {{"company_id", d_.sirket}}), d_.jeton).dizi();
    }
    // The documents stored since the row began.
    QList<QJsonObject> yeniler(Tur t, const QSet<QString>& onceki)
    {
        QList<QJsonObject> l;
        for (const QJsonValue& v : belgeler(t))
            if (!onceki.contains(v.toObject().value("id").toString()))
                l << v.toObject();
        return l;
    }
    QSet<QString> kimlikler(Tur t)
    {
        QSet<QString> l;
        for (const QJsonValue& v : belgeler(t))
            l.insert(v.toObject().value("id").toString());
        return l;
    }

    // ---- The program ----

    // A start of the program: a new client over the same data folder, the window of the
    // face, the login.
    void baslat(Tur t, const QString& kullanici = QStringLiteral("yonetici"), const QString& parola = sunucu_testi::DEMO_PAROLA)
    {
        api_ = std::make_unique<ApiClient>(s_->adres());
        if (kasiyerde(t)) {
            kasa_ = std::make_unique<KasiyerPenceresi>(*api_);
            QVERIFY(QTest::qWaitForWindowExposed(kasa_.get()));
            for (const QChar c : sunucu_testi::DEMO_PIN)
                dokun(kasa_->kilit->tuslar->tus(QString(c)));
            QTRY_VERIFY(kasa_->ekranlar->currentWidget() != kasa_->kilit);
            return;
        }
        const QJsonObject k = api_->giris(kullanici, parola);
        api_->aktif_sirket = std::optional<QJsonObject>(k.value("sirketler").toArray().first().toObject());
        api_->aktif_depo = std::optional<QJsonObject>(api_->depolar(d_.sirket).first().toObject());
        test_destek::turlari_gosterilmis_say(*api_);
        ana_ = std::make_unique<MainWindow>(*api_);
        ana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ana_.get()));
    }

    // The program gone at once (a crash, a power cut): nothing settles anything.
    void coker()
    {
        masraf_.reset();
        ana_.reset();
        kasa_.reset();
        api_.reset();
    }

    // The back office's connection light, or the till's status strip, checked now.
    void baglantiyi_denetle(Tur t, bool var)
    {
        if (kasiyerde(t)) {
            // The strip's check runs on a worker; one still under way takes the request.
            QTRY_COMPARE_WITH_TIMEOUT((kasa_->ana->durumu_yenile(), kasa_->ana->_baglanti_iyi), std::optional<bool>(var), 10000);
        } else {
            ana_->_baglanti_kontrol();
            QTRY_COMPARE_WITH_TIMEOUT(ana_->baglanti_seridi->isHidden(), var, 10000);
        }
    }

    // ---- One document of each kind, saved while the stand-in loses the reply ----

    void satis_doldur_ana()
    {
        SalesPage* p = ana_->satis_sayfasi;
        ana_->sayfayi_goster(QStringLiteral("satis"));
        p->yeni_moduna_gec();
        QVERIFY(p->duzenleyici_onde());
        p->cari_kutusu->secili_yap(akdeniz());
        p->satir_ekle();
        p->_parti_kutusu(0)->secili_yap(lot());
        p->tablo->item(0, satis_kalemi::BRUT)->setText(QStringLiteral("20"));
        p->tablo->item(0, satis_kalemi::FIYAT)->setText(QStringLiteral("2"));
        QCOMPARE(p->tablo->item(0, satis_kalemi::TUTAR)->text(), QStringLiteral("40"));
    }

    void alis_doldur()
    {
        PurchasePage* p = ana_->alis_sayfasi;
        ana_->sayfayi_goster(QStringLiteral("alis"));
        p->yeni_moduna_gec();
        QVERIFY(p->duzenleyici_onde());
        p->cari_kutusu->secili_yap(d_.cariler.value(0));
        p->parti_no_alani->setText(QStringLiteral("P-77"));
        p->satir_ekle();
        p->_stok_kutusu(0)->secili_yap(d_.stoklar.value(0));
        p->tablo->item(0, alis_kalemi::BRUT)->setText(QStringLiteral("100"));
        p->tablo->item(0, alis_kalemi::FIYAT)->setText(QStringLiteral("5"));
    }

    void masraf_ac()
    {
        masraf_ = std::make_unique<MasrafFisiPenceresi>(*api_, std::nullopt, std::nullopt, std::nullopt, QString(), std::nullopt,
                                                        ana_->fisler_sayfasi);
        masraf_->show();
        QVERIFY(QTest::qWaitForWindowExposed(masraf_.get()));
        masraf_->tablo->item(0, MasrafFisiPenceresi::AD)->setText(QStringLiteral("Hamaliye"));
        masraf_->tablo->item(0, MasrafFisiPenceresi::FIYAT)->setText(QStringLiteral("75"));
    }

    // The till's sale: the customer and one line of the 40 kg batch, as its pads leave them.
    void satis_doldur_kasa()
    {
        dokun(kasa_->ana->yeni_satis);
        QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->satis);
        KasiyerSatisEkrani* e = kasa_->satis;
        e->_musteriyi_ayarla(QJsonObject{{"id", akdeniz()}, {"unvan", "Akdeniz Meyve Pazarı"}});
        for (const QJsonObject& p : std::as_const(e->_partiler))
            if (p.value("lot_id").toVariant().toString() == lot())
                e->_satirlar[0].parti = p;
        QVERIFY(e->_satirlar[0].parti);
        e->_satirlar[0].brut = Ondalik(4);
        e->_satirlar[0].fiyat = Ondalik(10);
        e->_satiri_ciz(0);
        e->_toplamlari_yaz();
    }

    void kasa_kasiyer_doldur()
    {
        dokun(kasa_->ana->cari_hareket);
        QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->cari);
        kasa_->cari->_cari = api_->cariler(d_.sirket).at(1).toObject();
        kasa_->cari->_tutar = Ondalik(75);
    }

    void kasa_formu_doldur(CardDialog* k)
    {
        yaz(k, "tutar", QStringLiteral("75"));
        yaz(k, "belge_no", QStringLiteral("B-42"));
        k->kaydet_dugmesi()->click();
    }

    // Saves the kind's document with the reply lost; the form is left as the user sees it
    // then. The cash page's form is modal: `sonra` answers the form it shows again.
    // A rule "durum" answers `durum` with a reason: a 4xx is a refusal, shown in its own words.
    void yanitsiz_kaydet(Tur t, std::function<void(CardDialog*)> sonra = {}, const char* kural = "isle_sonra_sustur", int durum = 500)
    {
        QVERIFY(!s_->ariza_ekle(ariza(t, kural, durum)).isEmpty());
        switch (t) {
        case SATIS_ANA:
            satis_doldur_ana();
            ode(QStringLiteral("Peşin"), false);
            tamam();
            ana_->satis_sayfasi->kaydet_butonu->click();
            break;
        case ALIS:
            alis_doldur();
            tamam();
            ana_->alis_sayfasi->kaydet_butonu->click();
            break;
        case MASRAF:
            masraf_ac();
            tamam();
            masraf_->kaydet_butonu->click();
            QVERIFY(masraf_->isVisible());
            break;
        case KASA_ANA:
            ana_->sayfayi_goster(QStringLiteral("kasa"));
            kart_cevapla([this](CardDialog* k) { kasa_formu_doldur(k); });
            tamam();
            kart_cevapla(sonra);
            ana_->kasa_sayfasi->yeni_butonu->click();
            break;
        case SATIS_KASA:
            satis_doldur_kasa();
            ode(QStringLiteral("Peşin"), true);
            tamam();
            odeme_al();
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
            break;
        case KASA_KASIYER:
            kasa_kasiyer_doldur();
            tamam();
            dokun(kasa_->cari->kaydet_dugmesi);
            break;
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // What the user reads: it may have gone through and will be checked; no class name,
        // no address. A reply that came (a 5xx) is shown in its own words first.
        const bool yanitli = QByteArray(kural) == "durum";
        // A refusal is titled as not saved (the expense voucher's boxes have a title of their
        // own); a reply that is no refusal says that the outcome is not known yet, on every
        // screen alike: a cashier who read "not saved" would type the sale again.
        const QString yanit_basligi = durum >= 500 ? QStringLiteral("Kaydın sonucu henüz belli değil")
                                      : t == MASRAF ? QStringLiteral("Fiş kaydedilemedi")
                                                    : QStringLiteral("Kaydedilemedi");
        if (yanitli) {
            QVERIFY2(!gorulen().contains(durum >= 500 ? QStringLiteral("Kaydedilemedi") : QStringLiteral("Kaydın sonucu henüz belli değil")),
                     qPrintable(gorulen().join(" | ")));
            QVERIFY2(durum < 500 || !gorulen().contains(QStringLiteral("Fiş kaydedilemedi")), qPrintable(gorulen().join(" | ")));
        }
        const int i = int(gorulen().indexOf(yanitli ? yanit_basligi : QStringLiteral("Yanıt gelmedi")));
        QVERIFY2(i >= 0, qPrintable(gorulen().join(" | ")));
        if (yanitli && durum < 500) {
            QCOMPARE(gorulen().value(i + 1), SUNUCU_DETAYI);
            return;
        }
        QVERIFY2(gorulen().value(i + 1).startsWith(yanitli ? SUNUCU_DETAYI + QStringLiteral("\n\nSunucunun bu yanıtı kaydın yapılmadığını "
                                                                                            "göstermez; kayıt yapılmış olabilir.")
                                                           : QStringLiteral("Sunucudan yanıt gelmedi; kayıt yapılmış olabilir.")),
                 qPrintable(gorulen().value(i + 1)));
        // Which save it is, and what becomes of it.
        QVERIFY2(gorulen().value(i + 1).contains(QStringLiteral("\n\n") + istek_adi(t) + QStringLiteral("\n\n")), qPrintable(gorulen().value(i + 1)));
        QVERIFY2(gorulen().value(i + 1).contains(QStringLiteral("sunucu onu yalnızca bir kez kaydedecek")), qPrintable(gorulen().value(i + 1)));
        QVERIFY(!gorulen().value(i + 1).contains(QStringLiteral("TasimaHatasi")));
        QVERIFY(!gorulen().value(i + 1).contains(s_->adres()));
    }

    static yanitsiz_istekler::Tur cekirdek_turu(Tur t)
    {
        return t == SATIS_ANA || t == SATIS_KASA ? yanitsiz_istekler::Tur::Satis
               : t == ALIS                        ? yanitsiz_istekler::Tur::Alis
               : t == MASRAF                      ? yanitsiz_istekler::Tur::MasrafFisi
                                                  : yanitsiz_istekler::Tur::KasaHareketi;
    }

    // The same save pressed again, the form unchanged.
    // "ÖDEME AL" at the till, until the save has run: after the payment window it goes out
    // from the event loop, the button off until it has ended.
    void odeme_al()
    {
        dokun(kasa_->satis->kaydet_dugmesi);
        QTRY_VERIFY(kasa_->satis->kaydet_dugmesi->isEnabled());
    }

    // `masraf_kapanir`: the expense window closes, accepted (not so when the save is refused or
    // told as deleted: the window stays with its form).
    void tekrar_kaydet(Tur t, bool masraf_kapanir = true)
    {
        switch (t) {
        case SATIS_ANA:
            ode(QStringLiteral("Peşin"), false);
            tamam();
            ana_->satis_sayfasi->kaydet_butonu->click();
            break;
        case ALIS:
            tamam();
            ana_->alis_sayfasi->kaydet_butonu->click();
            break;
        case MASRAF:
            masraf_->kaydet_butonu->click();
            if (masraf_kapanir) {
                QTRY_VERIFY(!masraf_->isVisible());
                QCOMPARE(masraf_->result(), int(QDialog::Accepted));
            }
            break;
        case KASA_ANA:
            break;   // done by the form shown again
        case SATIS_KASA:
            ode(QStringLiteral("Peşin"), true);
            odeme_al();
            break;
        case KASA_KASIYER:
            dokun(kasa_->cari->kaydet_dugmesi);
            break;
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }

    // Leaves the form as its user does; the dialogs it brings are answered in advance.
    void ayril(Tur t)
    {
        switch (t) {
        case SATIS_ANA:
            ana_->menu_secildi(QStringLiteral("satis.liste"));
            QVERIFY(!ana_->satis_sayfasi->duzenleyici_onde());
            break;
        case ALIS:
            ana_->menu_secildi(QStringLiteral("alis.liste"));
            QVERIFY(!ana_->alis_sayfasi->duzenleyici_onde());
            break;
        case MASRAF:
            masraf_->vazgec_butonu->click();
            break;
        case KASA_ANA:
            break;   // done by the form shown again
        case SATIS_KASA:
            dokun(kasa_->satis->geri_dugmesi);
            break;
        case KASA_KASIYER:
            dokun(kasa_->cari->geri_dugmesi);
            break;
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }

    // A new document of the kind; `vazgecilir` answers a question that makes it wait.
    void yeni_belge(Tur t, bool bekletilir)
    {
        if (bekletilir && t != KASA_KASIYER)
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Cancel);
        switch (t) {
        case SATIS_ANA:
            ana_->sayfayi_goster(QStringLiteral("satis"));
            ana_->satis_sayfasi->yeni_butonu->click();
            QCOMPARE(ana_->satis_sayfasi->duzenleyici_onde(), !bekletilir);
            if (!bekletilir) {
                // Nothing of the lost save in the new editor.
                QVERIFY(!ana_->satis_sayfasi->cari_kutusu->secili_kayit());
                QCOMPARE(ana_->satis_sayfasi->tablo->rowCount(), 0);
            }
            break;
        case ALIS:
            ana_->sayfayi_goster(QStringLiteral("alis"));
            ana_->alis_sayfasi->yeni_butonu->click();
            QCOMPARE(ana_->alis_sayfasi->duzenleyici_onde(), !bekletilir);
            if (!bekletilir)
                QVERIFY(ana_->alis_sayfasi->parti_no_alani->text().isEmpty());
            break;
        case MASRAF:
            if (!bekletilir)
                DiyalogCevaplayici::ozel([](QDialog* d) {
                    auto* m = qobject_cast<MasrafFisiPenceresi*>(d);
                    if (!m)
                        return false;
                    QTimer::singleShot(0, m, [m] {
                        QVERIFY(m->tablo->item(0, MasrafFisiPenceresi::AD)->text().isEmpty());
                        m->vazgec_butonu->click();
                    });
                    return true;
                });
            ana_->fisler_sayfasi->yeni_butonu->click();
            break;
        case KASA_ANA:
            ana_->sayfayi_goster(QStringLiteral("kasa"));
            if (!bekletilir)
                kart_cevapla([](CardDialog* k) {
                    QVERIFY(k->deger(QStringLiteral("tutar")).toString().isEmpty());
                    k->vazgec_dugmesi()->click();
                });
            ana_->kasa_sayfasi->yeni_butonu->click();
            break;
        case SATIS_KASA: {
            QWidget* once = kasa_->ekranlar->currentWidget();
            dokun(once == kasa_->onay ? static_cast<QWidget*>(kasa_->onay->yeni_dugmesi) : static_cast<QWidget*>(kasa_->ana->yeni_satis));
            if (bekletilir) {
                QCOMPARE(kasa_->ekranlar->currentWidget(), once);
            } else {
                // A new, empty sale: left without a question.
                QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->satis);
                QVERIFY(!kasa_->satis->_musteri);
                dokun(kasa_->satis->geri_dugmesi);
                QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->ana);
            }
            break;
        }
        case KASA_KASIYER:
            // The till's entry row outlives the screen: back on it, the cashier finds the kept
            // movement, not an empty row, and its save repeats it.
            dokun(kasa_->ana->cari_hareket);
            QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->cari);
            QCOMPARE(kasa_->cari->_tutar.has_value(), bekletilir);
            if (bekletilir)
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
            dokun(kasa_->cari->geri_dugmesi);
            break;
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }

    // The one document stored, and the user shown its number.
    // `onay`: the till shows that sale's confirmation (else a new sale was asked for, and is
    // on the screen).
    void bir_belge_ve_numarasi(Tur t, const QSet<QString>& onceki, bool onay = true)
    {
        QList<QJsonObject> l;
        // A request held back by the stand-in is not in flight any more once it is listed.
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(t, onceki)).size(), 1, 5000);
        const QJsonObject b = l.first();
        const QString goruldu = gorulen().join(QStringLiteral("\n"));
        const QString tarih = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QStringList beklenen;
        switch (t) {
        case SATIS_ANA:
            beklenen << kaydedildi_metni(t, b)
                     << QStringLiteral("Satış kaydedildi. Seri no: %1").arg(b.value("seri_no").toVariant().toString());
            break;
        case SATIS_KASA:
            beklenen << kaydedildi_metni(t, b);
            if (!onay)
                break;
            // The till has shown the confirmation of that very sale.
            QVERIFY(kasa_->onay->_fatura);
            QCOMPARE(kasa_->onay->_fatura->value("id").toString(), b.value("id").toString());
            QVERIFY2(kasa_->onay->ozet->text().startsWith(QStringLiteral("Fiş no %1").arg(b.value("fis_no").toString())),
                     qPrintable(kasa_->onay->ozet->text()));
            break;
        case ALIS:
            beklenen << kaydedildi_metni(t, b) << QStringLiteral("Fatura kaydedildi. Seri no: %1").arg(b.value("seri_no").toVariant().toString());
            break;
        case MASRAF:
            beklenen << kaydedildi_metni(t, b);
            break;
        case KASA_ANA:
        case KASA_KASIYER:
            beklenen << QStringLiteral("Yanıtı gelmeyen kasa hareketi kaydedilmiş: Tahsilat 75 TRY, %1.").arg(tarih);
            break;
        }
        bool gosterildi = false;
        for (const QString& m : std::as_const(beklenen))
            gosterildi = gosterildi || goruldu.contains(m);
        // Saved again at once, the kinds without a message show it in their list.
        if (!gosterildi && t == MASRAF) {
            ana_->sayfayi_goster(QStringLiteral("fisler"));
            const QAbstractItemModel* fisler = ana_->fisler_sayfasi->tablo->model();
            for (int r = 0; r < fisler->rowCount(); ++r)
                for (int c = 0; c < fisler->columnCount(); ++c)
                    if (fisler->index(r, c).data().toString() == b.value("fis_no").toString())
                        gosterildi = true;
        } else if (!gosterildi && t == KASA_ANA) {
            const QAbstractItemModel* m = ana_->kasa_sayfasi->tablo->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 5).data().toString() == u"B-42")
                    gosterildi = true;
        } else if (!gosterildi && t == KASA_KASIYER) {
            for (int r = 0; r < kasa_->cari->tablo->rowCount(); ++r)
                if (auto* h = kasa_->cari->tablo->item(r, 3); h && h->text() == u"75 TRY")
                    gosterildi = true;
        } else if (!gosterildi && t == SATIS_KASA) {
            gosterildi = kasa_->onay->ozet->text().contains(b.value("fis_no").toString());
        }
        QVERIFY2(gosterildi, qPrintable(goruldu));
        // Settled: nothing kept any more.
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");
    }

    // ---- What the kept file lost, a document deleted since, a correction that cannot leave ----

    // The stored document of the row deleted on the stand-in, as another user deletes it.
    void belgeyi_sil(Tur t, const QSet<QString>& onceki)
    {
        const QList<QJsonObject> l = yeniler(t, onceki);
        QCOMPARE(l.size(), 1);
        const auto y = s_->sil(QStringLiteral("%1/%2?kullanici_id=%3").arg(yolu(t), l.first().value("id").toString(), d_.yonetici), d_.jeton);
        QVERIFY2(y.durum == 204 || y.durum == 200, y.govde.constData());
        QVERIFY(yeniler(t, onceki).isEmpty());
    }


private slots:
    void initTestCase()
    {
        test_destek::turkce_sayfa_ortami();
        bekci_ = donma_bekcisi::kur(qApp);
        // A database file, so that the server can be down for a while and come back with it.
        s_ = std::make_unique<test_destek::SunucuSureci>(QStringList{"--db", test_destek::gecici_kok() + "/sunucu.db"});
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
    }

    void init()
    {
        yerel_ayarlar::fabrika_ayarlari();
        DiyalogCevaplayici::temizle();
        QFile::remove(yanitsiz_istekler::dosya());
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        ref_ = s_->tohum(QJsonObject{{"alislar", QJsonArray{sunucu_testi::bugunku_alis(d_, "A40", "P-40", sunucu_testi::kilo_kalemi(d_, "40", "10", "400"))}}});
        QVERIFY2(ref_.contains(QStringLiteral("A40.lot1")), qPrintable(s_->son_hata()));
        KasiyerAyarlari().depoyu_kaydet(d_.depo, QStringLiteral("ANA — Ana depo"));
        hata_kaydi::temizle();
    }

    void cleanup()
    {
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        s_->arizalari_temizle();
        coker();
        ApiClient::test_ayarlari(std::nullopt);
    }

    void tek_belge_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("yol");
        const QList<std::pair<const char*, Yol>> yollar{
            {"save again", TEKRAR}, {"leave, new document", AYRIL_GIR}, {"restart", YENIDEN_BASLAT}, {"server down and back", SUNUCU_GIDIP_GELIR}};
        for (const auto& [tad, t] : TURLER)
            for (const auto& [yad, y] : yollar)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(tad), QString::fromLatin1(yad)))) << int(t) << int(y);
    }
    void tek_belge()
    {
        QFETCH(int, tur);
        QFETCH(int, yol);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);

        // The cash page's form comes back after the lost reply, modal: what the user does
        // there is the way on.
        std::function<void(CardDialog*)> geri_gelen_form;
        if (t == KASA_ANA) {
            geri_gelen_form = [this, yol](CardDialog* k) {
                // The form as it was sent.
                QCOMPARE(k->deger(QStringLiteral("belge_no")).toString(), QStringLiteral("B-42"));
                if (yol == TEKRAR) {
                    k->kaydet_dugmesi()->click();
                    return;
                }
                if (yol == AYRIL_GIR) {
                    tamam();   // the stored movement's number
                } else if (yol == YENIDEN_BASLAT) {
                    // The connection drops again as the user leaves: the request stays kept.
                    s_->ariza_ekle(ariza(KASA_ANA, "isleme_sustur"));
                    DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
                } else {
                    s_->durdur();
                    DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
                }
                k->vazgec_dugmesi()->click();
            };
        }
        yanitsiz_kaydet(t, geri_gelen_form);
        // Stored by the stand-in, kept by the program to be settled (the cash page's form has
        // settled it already on the ways that do so at once).
        if (t != KASA_ANA)
            QVERIFY(yanitsiz_istekler::bul(cekirdek_turu(t), d_.sirket));

        switch (Yol(yol)) {
        case TEKRAR:
            tekrar_kaydet(t);
            break;
        case AYRIL_GIR:
            if (t != KASA_ANA) {
                tamam();   // the stored document's number
                ayril(t);
            }
            // Settled as the form was left, before anything new.
            QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "still kept after leaving");
            QVERIFY2(gorulen().join("\n").contains(QStringLiteral("Yanıtı gelmeyen")), qPrintable(gorulen().join(" | ")));
            if (t == SATIS_KASA)
                QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->onay);
            if (t == SATIS_ANA || t == ALIS) {
                // The editor held the stored document, not a copy: the list came without a
                // question about unsaved changes.
                QVERIFY(!gorulen().contains(QStringLiteral("Kaydedilmedi")));
            }
            yeni_belge(t, false);
            break;
        case YENIDEN_BASLAT: {
            if (t == KASA_ANA)
                QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
            // The screen's own key order on the wire (the till's sale has one of its own).
            const auto ilk_sira = anahtar_sirasi(s_->son_govde_metni(QStringLiteral("POST"), yolu(t)), {});
            QVERIFY(ilk_sira);
            coker();
            // What the next start finds: the request as it was sent, in the data folder.
            {
                QFile f(yanitsiz_istekler::dosya());
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QJsonArray l = QJsonDocument::fromJson(f.readAll()).object().value("istekler").toArray();
                QCOMPARE(l.size(), 1);
                const QJsonObject kayitli = l.at(0).toObject();
                QCOMPARE(kayitli.value("tur").toString(), yanitsiz_istekler::tur_kodu(cekirdek_turu(t)));
                QCOMPARE(kayitli.value("sirket").toString(), d_.sirket);
                const QJsonArray postlar = s_->istekler(QStringLiteral("POST"), yolu(t));
                QVERIFY(!postlar.isEmpty());
                QCOMPARE(kayitli.value("govde").toObject(), postlar.first().toObject().value("govde").toObject());
            }
            tamam();   // settled after the login
            baslat(t);
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
            // The repeat after the restart went out as the first one did, key for key.
            QCOMPARE(anahtar_sirasi(s_->son_govde_metni(QStringLiteral("POST"), yolu(t)), {}), ilk_sira);
            break;
        }
        case SUNUCU_GIDIP_GELIR:
            if (t != KASA_ANA) {
                s_->durdur();
                // Leaving asks first; the user leaves all the same. (The invoice editors then
                // cannot load their lists for the next document, and say so.)
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
                if (t == SATIS_ANA || t == ALIS)
                    tamam();
                ayril(t);
            }
            QVERIFY2(gorulen().contains(ayrilma_sorusu(istek_adi(t))), qPrintable(gorulen().join(" | ")));
            // A new document of that kind waits, with a way to try again; given up.
            yeni_belge(t, true);
            if (t != KASA_KASIYER)
                QVERIFY2(gorulen().contains(QStringLiteral("Yanıtı gelmeyen 1 kayıt saklanıyor; sunucuya ulaşıp ulaşmadığı bilinmiyor:\n• ")
                                            + istek_adi(t)
                                            + QStringLiteral("\n\nSunucuya şu an ulaşılamıyor. Yeni kayıt, bu kaydın durumu anlaşılınca açılabilir.")),
                         qPrintable(gorulen().join(" | ")));
            baglantiyi_denetle(t, false);
            QVERIFY(s_->yeniden_baslat());
            // Red to green: settled.
            tamam();
            baglantiyi_denetle(t, true);
            QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
            break;
        }
        bir_belge_ve_numarasi(t, onceki);
    }

    // ---- Several saves in a row, none answered ----

    // The requests of the kind the data folder keeps for the next start, as the file holds
    // them, oldest first.
    QList<QJsonObject> dosyadaki(Tur t)
    {
        QList<QJsonObject> l;
        QFile f(yanitsiz_istekler::dosya());
        if (!f.open(QIODevice::ReadOnly))
            return l;
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).object().value("istekler").toArray())
            if (v.toObject().value("tur").toString() == yanitsiz_istekler::tur_kodu(cekirdek_turu(t))
                && v.toObject().value("sirket").toString() == d_.sirket)
                l << v.toObject().value("govde").toObject();
        return l;
    }

    // Entry `i` of a row of saves: the first fills the form, each later one changes what the
    // user enters (a price, an amount, a batch) in the form the lost reply left; saved with
    // the reply lost (the rule is set by the caller). The cash page's form is modal and comes
    // back after each lost reply: its entries are answered in advance (kasa_girdileri).
    void ardisik_girdi(Tur t, int i)
    {
        switch (t) {
        case SATIS_ANA:
            if (i == 0)
                satis_doldur_ana();
            else
                ana_->satis_sayfasi->tablo->item(0, satis_kalemi::FIYAT)->setText(QString::number(2 + i));
            ode(QStringLiteral("Peşin"), false);
            tamam();
            ana_->satis_sayfasi->kaydet_butonu->click();
            break;
        case ALIS:
            if (i == 0) {
                alis_doldur();
            } else {
                ana_->alis_sayfasi->parti_no_alani->setText(QStringLiteral("P-%1").arg(77 + i));
                ana_->alis_sayfasi->tablo->item(0, alis_kalemi::FIYAT)->setText(QString::number(5 + i));
            }
            tamam();
            ana_->alis_sayfasi->kaydet_butonu->click();
            break;
        case MASRAF:
            if (i == 0)
                masraf_ac();
            else
                masraf_->tablo->item(0, MasrafFisiPenceresi::FIYAT)->setText(QString::number(75 + i));
            tamam();
            masraf_->kaydet_butonu->click();
            QVERIFY(masraf_->isVisible());
            break;
        case KASA_ANA:
            break;
        case SATIS_KASA: {
            if (i == 0) {
                satis_doldur_kasa();
            } else {
                KasiyerSatisEkrani* e = kasa_->satis;
                e->_satirlar[0].fiyat = Ondalik(10 + i);
                e->_satiri_ciz(0);
                e->_toplamlari_yaz();
            }
            ode(QStringLiteral("Peşin"), true);
            tamam();
            odeme_al();
            break;
        }
        case KASA_KASIYER:
            if (i == 0) {
                kasa_kasiyer_doldur();
            } else {
                kasa_->cari->_tutar = Ondalik(75 + i);
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // the kept movement's correction
            }
            tamam();
            dokun(kasa_->cari->kaydet_dugmesi);
            break;
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }

    // The cash page's row of saves: each form saved with its own amount, the lost reply
    // told, the form back; the last one left by `ayril`.
    void kasa_girdileri(int adet, std::function<void(CardDialog*)> ayril)
    {
        for (int i = 0; i < adet; ++i) {
            kart_cevapla([i](CardDialog* k) {
                yaz(k, "tutar", QString::number(75 + i));
                yaz(k, "belge_no", QStringLiteral("B-42"));
                k->kaydet_dugmesi()->click();
            });
            if (i > 0)
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // the kept movement's correction
            tamam();
        }
        kart_cevapla(ayril);
        ana_->sayfayi_goster(QStringLiteral("kasa"));
        ana_->kasa_sayfasi->yeni_butonu->click();
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }

    // What each entry stored: its amount (a purchase: its batch number).
    static QString girdi_degeri(Tur t, int i)
    {
        switch (t) {
        case SATIS_ANA:
            return QString::number(20 * (2 + i));
        case SATIS_KASA:
            return QString::number(4 * (10 + i));
        case ALIS:
            return QStringLiteral("P-%1").arg(77 + i);
        case MASRAF:
        case KASA_ANA:
        case KASA_KASIYER:
            return QString::number(75 + i);
        }
        return {};
    }
    static QString belge_degeri(Tur t, const QJsonObject& b)
    {
        if (t == ALIS)
            return b.value("parti_no").toString();
        const QString a = t == KASA_ANA || t == KASA_KASIYER ? QStringLiteral("tutar") : QStringLiteral("net_tutar");
        return QString::number(b.value(a).toVariant().toString().toDouble());
    }
    // How the user is told that a document of the row was stored: by its own number, partner
    // and amount as the stand-in holds them, or a cash movement by its own kind, amount and date.
    QString kaydedildi_metni(Tur t, const QJsonObject& b)
    {
        switch (t) {
        case SATIS_ANA:
        case SATIS_KASA:
            // Its number is new to the user: its customer and total too.
            return QStringLiteral("Yanıtı gelmeyen satış kaydedilmiş: %1 — Akdeniz Meyve Pazarı, %2 TRY.")
                .arg(b.value("fis_no").toString(), belge_degeri(t, b));
        case ALIS: {
            const QJsonObject tam = s_->get(QStringLiteral("/alis-faturalari/%1").arg(b.value("id").toString()), d_.jeton).nesne();
            return QStringLiteral("Yanıtı gelmeyen alış kaydedilmiş: %1 — %2, %3 TRY.")
                .arg(b.value("parti_no").toString(), tam.value("cari_unvan").toString(),
                     QString::number(tam.value("net_tutar").toVariant().toString().toDouble()));
        }
        case MASRAF:
            // No partner on the row's voucher: its number and total.
            return QStringLiteral("Yanıtı gelmeyen masraf fişi kaydedilmiş: %1 — %2 TRY.").arg(b.value("fis_no").toString(), belge_degeri(t, b));
        case KASA_ANA:
        case KASA_KASIYER:
            return QStringLiteral("Yanıtı gelmeyen kasa hareketi kaydedilmiş: Tahsilat %1 TRY, %2.")
                .arg(belge_degeri(t, b), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        }
        return {};
    }

    // The cash page's form comes back after the lost reply; left with the server gone (or
    // the reply lost again, `kural`), the request stays kept.
    std::function<void(CardDialog*)> kasa_formu_birakilir(const char* kural)
    {
        return [this, kural](CardDialog* k) {
            if (kural)
                s_->ariza_ekle(ariza(KASA_ANA, kural));
            else
                s_->durdur();
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
            k->vazgec_dugmesi()->click();
        };
    }

    // A save answered with a status and a reason: a reply came, so its reason is shown. A 5xx
    // is no refusal, so the save may have been stored: it is kept under its id, said so with
    // the reason, and the next save repeats it under the same id, stored once. A 4xx is a
    // refusal: nothing kept, and the next save is a new request under a new id.
    void sunucu_hatasi_saklanir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("durum");
        for (const int durum : {500, 503, 422})
            for (const auto& [ad, t] : TURLER)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(ad)).arg(durum))) << int(t) << durum;
    }
    void sunucu_hatasi_saklanir()
    {
        QFETCH(int, tur);
        QFETCH(int, durum);
        const Tur t = Tur(tur);
        const bool saklanir = durum >= 500;
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        // The cash page's form comes back as it was typed: saved again there.
        std::function<void(CardDialog*)> geri_gelen_form;
        if (t == KASA_ANA)
            geri_gelen_form = [](CardDialog* k) { k->kaydet_dugmesi()->click(); };
        yanitsiz_kaydet(t, geri_gelen_form, "durum", durum);
        if (t != KASA_ANA) {
            QVERIFY2(yanitsiz_istekler::bul(cekirdek_turu(t), d_.sirket).has_value() == saklanir,
                     saklanir ? "a save answered 5xx is not kept" : "a refused save is kept");
            QCOMPARE(yeniler(t, onceki).size(), 0);
            tekrar_kaydet(t);
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // A 5xx: both sendings under one id. A refusal: the next one under a new id. One
        // document either way.
        const QJsonArray postlar = s_->istekler(QStringLiteral("POST"), yolu(t));
        QVERIFY(postlar.size() >= 2);
        const QString ilk = postlar.at(postlar.size() - 2).toObject().value("govde").toObject().value("istek_kimligi").toString();
        QVERIFY(!ilk.isEmpty());
        QCOMPARE(postlar.last().toObject().value("govde").toObject().value("istek_kimligi").toString() == ilk, saklanir);
        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(t, onceki)).size(), 1, 5000);
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");
    }

    // ---- A correction saved after a lost reply ----

    // The correction of the kind's document: its price or amount raised by one, saved as its
    // user saves it, `kutular` message boxes answered after it. The cash page's form does it
    // itself (it comes back after the lost reply).
    void duzeltip_kaydet(Tur t, int kutular)
    {
        if (t == SATIS_ANA)
            ode(QStringLiteral("Peşin"), false);
        else if (t == SATIS_KASA && kutular > 0)
            ode(QStringLiteral("Peşin"), true);
        // A cash movement changed after a lost reply is saved as its correction when the user
        // says so.
        else if (t == KASA_KASIYER)
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        for (int i = 0; i < kutular; ++i)
            tamam();
        switch (t) {
        case SATIS_ANA:
            ana_->satis_sayfasi->tablo->item(0, satis_kalemi::FIYAT)->setText(QStringLiteral("3"));
            ana_->satis_sayfasi->kaydet_butonu->click();
            break;
        case ALIS:
            // The same batch: the first save's own purchase holds it.
            ana_->alis_sayfasi->tablo->item(0, alis_kalemi::FIYAT)->setText(QStringLiteral("6"));
            ana_->alis_sayfasi->kaydet_butonu->click();
            break;
        case MASRAF:
            masraf_->tablo->item(0, MasrafFisiPenceresi::FIYAT)->setText(QStringLiteral("76"));
            masraf_->kaydet_butonu->click();
            break;
        case KASA_ANA:
            break;
        case SATIS_KASA: {
            KasiyerSatisEkrani* e = kasa_->satis;
            e->_satirlar[0].fiyat = Ondalik(11);
            e->_satiri_ciz(0);
            e->_toplamlari_yaz();
            odeme_al();
            break;
        }
        case KASA_KASIYER:
            kasa_->cari->_tutar = Ondalik(76);
            dokun(kasa_->cari->kaydet_dugmesi);
            break;
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
    }
    // What the first save and its correction hold: a sale's and a voucher's net, a
    // purchase's first price, a movement's amount.
    static QString ilk_deger(Tur t) { return t == SATIS_ANA || t == SATIS_KASA ? "40" : t == ALIS ? "5" : "75"; }
    static QString duzeltilmis_deger(Tur t) { return t == SATIS_ANA ? "60" : t == SATIS_KASA ? "44" : t == ALIS ? "6" : "76"; }
    QString deger(Tur t, const QJsonObject& b)
    {
        if (t != ALIS)
            return belge_degeri(t, b);
        const QJsonObject tam = s_->get(QStringLiteral("/alis-faturalari/%1").arg(b.value("id").toString()), d_.jeton).nesne();
        return QString::number(tam.value("kalemler").toArray().at(0).toObject().value("fiyat").toVariant().toString().toDouble());
    }
    // The update of a stored document of the kind.
    static QJsonObject duzenleme_arizasi(Tur t, int durum, const QString& detay)
    {
        const QString yontem = t == SATIS_ANA || t == SATIS_KASA || t == ALIS ? QStringLiteral("PUT") : QStringLiteral("PATCH");
        return QJsonObject{{"yol", yolu(t) + QStringLiteral("/*")}, {"yontem", yontem}, {"tur", "durum"}, {"durum", durum}, {"detail", detay}};
    }
    Ondalik bakiye(const QString& cari)
    {
        const QJsonObject b = s_->get(yol_ve_sorgu(QStringLiteral("/raporlar/cari-bakiye"), {{"company_id", d_.sirket}, {"business_partner_id", cari}}),
                                      d_.jeton)
                                  .nesne();
        return sayi_oku(b.value("bakiye").toVariant().toString()).value_or(Ondalik(-999999));
    }

    // A save whose reply was lost, then corrected by its user (a price or an amount) and
    // saved again. The request belongs to the screen: its repeat first learns what the first
    // save made, and the correction is written into it. Whether the first was stored (its
    // reply lost) or not (the request lost on the way, or answered 500 unstored: the repeat
    // then makes it), one document results, holding the correction (the till's collection
    // moved the customer's balance once). An edit the server refuses (403 for this user) is
    // told as not written: the first document stands, alone.
    void duzeltme_tek_belge_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("durum");
        const QList<std::pair<const char*, Duzeltme>> durumlar{
            {"reply lost", YANIT_KAYBOLDU}, {"request lost", ISTEK_KAYBOLDU}, {"answered 500", SUNUCU_HATASI}, {"edit refused", DUZENLEME_REDDEDILDI}};
        for (const auto& [tad, t] : TURLER)
            for (const auto& [dad, d] : durumlar)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(tad), QString::fromLatin1(dad)))) << int(t) << int(d);
    }
    void duzeltme_tek_belge()
    {
        QFETCH(int, tur);
        QFETCH(int, durum);
        const Tur t = Tur(tur);
        const Duzeltme d = Duzeltme(durum);
        const QSet<QString> onceki = kimlikler(t);
        const Ondalik bakiye_once = bakiye(akdeniz());
        baslat(t);
        const QString yetkisiz = QStringLiteral("Bu işlem için yetkiniz yok: düzeltme.");
        QString kutu_metni;   // a box answered by the test itself
        // The cash page's form comes back after the lost reply, as it was typed: corrected there.
        std::function<void(CardDialog*)> geri_gelen_form;
        if (t == KASA_ANA)
            geri_gelen_form = [this, d](CardDialog* k) {
                QCOMPARE(k->deger(QStringLiteral("tutar")).toString(), QStringLiteral("75"));
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // its correction
                tamam();   // the movement that holds it, or that it was not written
                if (d == DUZENLEME_REDDEDILDI) {
                    s_->ariza_ekle(duzenleme_arizasi(KASA_ANA, 403, QStringLiteral("Bu işlem için yetkiniz yok: düzeltme.")));
                    // Not written: the form comes back once more; given up.
                    kart_cevapla([](CardDialog* k2) { k2->vazgec_dugmesi()->click(); });
                }
                yaz(k, "tutar", QStringLiteral("76"));
                k->kaydet_dugmesi()->click();
            };
        yanitsiz_kaydet(t, geri_gelen_form, d == ISTEK_KAYBOLDU ? "isleme_sustur" : d == SUNUCU_HATASI ? "durum" : "isle_sonra_sustur");
        if (t != KASA_ANA) {
            QVERIFY(yanitsiz_istekler::bul(cekirdek_turu(t), d_.sirket));
            if (d == DUZENLEME_REDDEDILDI)
                QVERIFY(!s_->ariza_ekle(duzenleme_arizasi(t, 403, yetkisiz)).isEmpty());
            DiyalogCevaplayici::temizle();
            // The document that holds it (or that it was not written), and the editors' own
            // message after an edit. At the till the box is kept as a picture to look at.
            if (t == SATIS_KASA && d == YANIT_KAYBOLDU) {
                ode(QStringLiteral("Peşin"), true);
                DiyalogCevaplayici::ozel([&kutu_metni](QDialog* kutu) {
                    auto* m = qobject_cast<QMessageBox*>(kutu);
                    if (!m)
                        return false;
                    kutu_metni = m->windowTitle() + QStringLiteral("\n") + m->text();
                    QTimer::singleShot(0, kutu, [kutu] {
                        kutu->grab().save(test_destek::cikti_klasoru() + "/duzeltme_kutusu_kasa.png");
                        kutu->accept();
                    });
                    return true;
                });
                duzeltip_kaydet(t, 0);
            } else {
                duzeltip_kaydet(t, d != DUZENLEME_REDDEDILDI && (t == SATIS_ANA || t == ALIS) ? 2 : 1);
            }
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);

        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(t, onceki)).size(), 1, 5000);
        const QString beklenen = d == DUZENLEME_REDDEDILDI ? ilk_deger(t) : duzeltilmis_deger(t);
        QCOMPARE(deger(t, l.first()), beklenen);
        // The till's collection is the customer's (the back-office form names no partner).
        if (t == KASA_KASIYER)
            QCOMPARE((bakiye(akdeniz()) - bakiye_once).mutlak(), Ondalik(beklenen.toInt()));
        // Nothing waits any more: the first request was answered.
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");
        // The user is told which document holds what was saved last (or that it does not),
        // and that no second one was made.
        const QString goruldu = gorulen().join(QStringLiteral("\n")) + kutu_metni;
        const QString son = d == DUZENLEME_REDDEDILDI ? QStringLiteral("Son kaydettikleriniz bu kayda yazılmadı; ikinci bir kayıt da açılmadı.")
                                                      : QStringLiteral("Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı.");
        QVERIFY2(goruldu.contains(son), qPrintable(goruldu));
        // Named as stored after the correction (its amount the corrected one), or as it
        // stayed when the edit was refused.
        const QString no = kaydedildi_metni(t, l.first());
        QVERIFY2(goruldu.contains(no + QStringLiteral("\n\n") + son), qPrintable(goruldu));
        if (d == DUZENLEME_REDDEDILDI) {
            QVERIFY2(goruldu.contains(yetkisiz), qPrintable(goruldu));
            return;
        }
        // The screen goes on as after a save of that document.
        switch (t) {
        case SATIS_ANA:
            QVERIFY2(goruldu.contains(QStringLiteral("Satış güncellendi. Seri no: %1").arg(l.first().value("seri_no").toVariant().toString())), qPrintable(goruldu));
            QVERIFY(!ana_->satis_sayfasi->duzenleyici_onde());
            break;
        case ALIS:
            QVERIFY2(goruldu.contains(QStringLiteral("Fatura güncellendi. Seri no: %1").arg(l.first().value("seri_no").toVariant().toString())), qPrintable(goruldu));
            QVERIFY(!ana_->alis_sayfasi->duzenleyici_onde());
            break;
        case MASRAF:
            QTRY_VERIFY(!masraf_->isVisible());
            QCOMPARE(masraf_->result(), int(QDialog::Accepted));
            break;
        case SATIS_KASA:
            QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->onay);
            QVERIFY(kasa_->onay->_fatura);
            QCOMPARE(kasa_->onay->_fatura->value("id").toString(), l.first().value("id").toString());
            break;
        case KASA_KASIYER:
            QVERIFY(!kasa_->cari->_tutar);
            break;
        case KASA_ANA:
            break;
        }
    }

    // The kept request removed from the kept file behind the screen (the file lost, or the
    // request settled by another copy of the program on a shared home folder), then the save
    // corrected: the screen sends again what it sent under that id, never another body, and
    // writes the correction into the one document. Before, the corrected body went out under
    // the same id, its 409 was told as "not saved" and the next save made a second document.
    void saklanan_dosyadan_gidince_tek_belge_data() { tur_satirlari(); }
    void saklanan_dosyadan_gidince_tek_belge()
    {
        QFETCH(int, tur);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        std::function<void(CardDialog*)> geri_gelen_form;
        if (t == KASA_ANA)
            geri_gelen_form = [](CardDialog* k) {
                QVERIFY(QFile::remove(yanitsiz_istekler::dosya()));
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // the kept one's correction
                tamam();
                yaz(k, "tutar", QStringLiteral("76"));
                k->kaydet_dugmesi()->click();
            };
        yanitsiz_kaydet(t, geri_gelen_form);
        if (t != KASA_ANA) {
            QVERIFY(QFile::remove(yanitsiz_istekler::dosya()));
            DiyalogCevaplayici::temizle();
            duzeltip_kaydet(t, t == SATIS_ANA || t == ALIS ? 2 : 1);
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(t, onceki)).size(), 1, 5000);
        QCOMPARE(deger(t, l.first()), duzeltilmis_deger(t));
        const QString goruldu = gorulen().join(QStringLiteral("\n"));
        QVERIFY2(goruldu.contains(kaydedildi_metni(t, l.first()) + QStringLiteral("\n\nSon kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı.")),
                 qPrintable(goruldu));
        QVERIFY2(!goruldu.contains(QStringLiteral("farklı içerikli")), qPrintable(goruldu));
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");
    }

    // The stored document deleted before the correction's repeat: the user is told that the
    // first save was stored and deleted since, and nothing is made; only the next save makes
    // a new document, holding what the screen holds. Before, the correction was created at
    // once as a new document, told as a plain save.
    void silinen_belge_duzeltmede_soylenir_data() { tur_satirlari(); }
    void silinen_belge_duzeltmede_soylenir()
    {
        QFETCH(int, tur);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        const QString silindi = QStringLiteral("Yanıtı gelmeyen kayıt kaydedilmiş, ama sonradan silinmiş; artık sunucuda yok:\n• %1\n\n"
                                               "Ekrandakiler kaydedilmedi. Yeniden kaydederseniz yeni bir kayıt açılır.")
                                    .arg(istek_adi(t));
        int ara_sayim = -1;
        std::function<void(CardDialog*)> geri_gelen_form;
        if (t == KASA_ANA)
            geri_gelen_form = [this, t, onceki, &ara_sayim](CardDialog* k) {
                belgeyi_sil(t, onceki);
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // the kept one's correction
                tamam();
                // Told, the form comes back as it was: nothing stored until it is saved again.
                kart_cevapla([this, t, onceki, &ara_sayim](CardDialog* k2) {
                    ara_sayim = int(yeniler(t, onceki).size());
                    QCOMPARE(k2->deger(QStringLiteral("tutar")).toString(), QStringLiteral("76"));
                    k2->kaydet_dugmesi()->click();
                });
                yaz(k, "tutar", QStringLiteral("76"));
                k->kaydet_dugmesi()->click();
            };
        yanitsiz_kaydet(t, geri_gelen_form);
        if (t != KASA_ANA) {
            belgeyi_sil(t, onceki);
            DiyalogCevaplayici::temizle();
            duzeltip_kaydet(t, 1);
            ara_sayim = int(yeniler(t, onceki).size());
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY2(gorulen().contains(silindi), qPrintable(gorulen().join(" | ")));
        QCOMPARE(ara_sayim, 0);
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");
        // Saved again: a new document of its own, holding the correction.
        if (t != KASA_ANA) {
            DiyalogCevaplayici::temizle();
            tekrar_kaydet(t, false);
        }
        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(t, onceki)).size(), 1, 5000);
        QCOMPARE(deger(t, l.first()), duzeltilmis_deger(t));
    }

    // The correction's edit refused because the document is gone (404): told so, and the
    // next save is a new document (before, every later save sent the same edit again).
    void silinen_belgeye_duzeltme_data() { tur_satirlari(KASA_ANA); }
    void silinen_belgeye_duzeltme()
    {
        QFETCH(int, tur);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        yanitsiz_kaydet(t);
        QVERIFY(!s_->ariza_ekle(duzenleme_arizasi(t, 404, QStringLiteral("Kayıt bulunamadı."))).isEmpty());
        DiyalogCevaplayici::temizle();
        duzeltip_kaydet(t, 1);
        QVERIFY2(gorulen().join("\n").contains(QStringLiteral("Bu kayıt sonradan silinmiş; son kaydettikleriniz yazılmadı. Yeniden kaydederseniz "
                                                               "yeni bir kayıt açılır.\n\nKayıt bulunamadı.")),
                 qPrintable(gorulen().join(" | ")));
        QList<QJsonObject> l = yeniler(t, onceki);
        QCOMPARE(l.size(), 1);
        QCOMPARE(deger(t, l.first()), ilk_deger(t));
        // It is gone indeed; saved again, the screen makes a new one.
        belgeyi_sil(t, onceki);
        DiyalogCevaplayici::temizle();
        tekrar_kaydet(t, false);
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(t, onceki)).size(), 1, 5000);
        QCOMPARE(deger(t, l.first()), duzeltilmis_deger(t));
    }

    // A correction that cannot leave (the server gone) while the first save's outcome is
    // unknown is told as that: the correction not sent, the first kept and still not known
    // (it was stored). Before, it read "not sent ... not saved".
    void gonderilemeyen_duzeltme_data() { tur_satirlari(KASA_ANA); }
    void gonderilemeyen_duzeltme()
    {
        QFETCH(int, tur);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        yanitsiz_kaydet(t);
        s_->durdur();
        DiyalogCevaplayici::temizle();
        duzeltip_kaydet(t, 1);
        const QString metin = QStringLiteral("Düzeltmeniz gönderilemedi: sunucuya bağlanılamadı. İlk kaydın sonucu hâlâ bilinmiyor:\n• %1\n\n"
                                             "Program ilk kaydı saklıyor; bağlantı gelince aynen yeniden gönderecek ve sunucu onu yalnızca "
                                             "bir kez kaydedecek. Düzeltmeniz ekranda duruyor; bağlantı gelince yeniden kaydedin.")
                                  .arg(istek_adi(t));
        const int i = int(gorulen().indexOf(QStringLiteral("Gönderilemedi")));
        QVERIFY2(i >= 0, qPrintable(gorulen().join(" | ")));
        QCOMPARE(gorulen().value(i + 1), metin);
        QVERIFY(yanitsiz_istekler::bul(cekirdek_turu(t), d_.sirket));
        QVERIFY(s_->yeniden_baslat());
        QCOMPARE(yeniler(t, onceki).size(), 1);
    }

    // The new texts of these saves in two languages, as the user reads them.
    void metinler_iki_dilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("ro") << QStringLiteral("ro")
                            << QStringList{"Achiziția fără răspuns a fost salvată: P-77 — Yılmaz Tarım, 600 TRY.",
                                           "Înregistrarea fără răspuns a fost salvată, dar ștearsă între timp; nu mai este pe server:\n• ",
                                           "Corectura nu a putut fi trimisă", "Casare — Portakal, lot P-2, 50 kg"};
        QTest::newRow("bg") << QStringLiteral("bg")
                            << QStringList{"Покупката без отговор е записана: P-77 — Yılmaz Tarım, 600 TRY.",
                                           "Записът без отговор е записан, но след това е изтрит; вече го няма на сървъра:\n• ",
                                           "Корекцията ви не можа да бъде изпратена", "Бракуване — Portakal, партида P-2, 50 кг"};
    }
    void metinler_iki_dilde()
    {
        QFETCH(QString, dil);
        QFETCH(QStringList, beklenen);
        ceviri::yukle(dil);
        const struct Geri {
            ~Geri() { ceviri::yukle(QStringLiteral("tr")); }
        } geri;
        using yanitsiz_istekler::Tur;
        QCOMPARE(yanitsiz_kayit::kaydedildi_metni(Tur::Alis, QJsonObject{{"parti_no", "P-77"}, {"cari_unvan", "Yılmaz Tarım"},
                                                                          {"net_tutar", "600.00"}, {"para_birimi", "TRY"}}),
                 beklenen.at(0));
        const QJsonObject fire{{"lot_id", "l"}, {"kilo", "50"}, {"sebep", "curudu"}};
        const QJsonObject ozet{{"stok", "Portakal"}, {"parti", "P-2"}};
        QVERIFY2(yanitsiz_kayit::silindi_metni(Tur::Fire, fire, ozet).startsWith(beklenen.at(1)),
                 qPrintable(yanitsiz_kayit::silindi_metni(Tur::Fire, fire, ozet)));
        QCOMPARE(yanitsiz_kayit::istek_adi(Tur::Fire, fire, ozet), beklenen.at(3));
        QVERIFY(C("Düzeltmeniz gönderilemedi: sunucuya bağlanılamadı. İlk kaydın sonucu hâlâ bilinmiyor:\n• {kayit}\n\nProgram ilk "
                          "kaydı saklıyor; bağlantı gelince aynen yeniden gönderecek ve sunucu onu yalnızca bir kez kaydedecek. Düzeltmeniz "
                          "ekranda duruyor; bağlantı gelince yeniden kaydedin.",
                          {{"kayit", "x"}})
                    .startsWith(beklenen.at(2)));
    }

    // The soak's way at the till: a collection of 1.075 saved, its reply lost, the server then
    // gone (kept); the cashier types 1.076 and saves ("Gönderilemedi"), then leaves. The
    // question names the kept 1.075 as the one to be sent again and stored once, and the
    // 1.076 on the screen as not saved nor kept (it waits on the screen until the program
    // closes); once the server is back, the settling names 1.075. The stand-in holds the
    // 1.075 once; the 1.076 saved then is written into it.
    void kasiyer_saklanan_ve_ekrandaki()
    {
        const QSet<QString> onceki = kimlikler(KASA_KASIYER);
        baslat(KASA_KASIYER);
        // The amount as the cashier types it: the pad cleared, its digits, "Tamam".
        auto tutar_gir = [this](const QString& rakamlar) {
            DiyalogCevaplayici::ozel([rakamlar](QDialog* d) {
                auto* pad = qobject_cast<SayiGirisPenceresi*>(d);
                if (!pad)
                    return false;
                dokun(pad->tus_takimi->tus(QStringLiteral("C")));
                for (const QChar c : rakamlar)
                    dokun(pad->tus_takimi->tus(QString(c)));
                dokun(pad->tamam_dugmesi);
                return true;
            });
            dokun(kasa_->cari->tutar_dugmesi);
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        };
        QVERIFY(!s_->ariza_ekle(ariza(KASA_KASIYER)).isEmpty());
        kasa_kasiyer_doldur();
        tutar_gir(QStringLiteral("1075"));
        QCOMPARE(kasa_->cari->_tutar, std::optional<Ondalik>(Ondalik(1075)));
        tamam();
        dokun(kasa_->cari->kaydet_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        const QString saklanan = QStringLiteral("Kasa hareketi — Tahsilat 1.075 TRY, %1").arg(bugun());
        QVERIFY2(gorulen().value(1).contains(saklanan), qPrintable(gorulen().join(" | ")));

        s_->durdur();
        tutar_gir(QStringLiteral("1076"));
        QCOMPARE(kasa_->cari->_tutar, std::optional<Ondalik>(Ondalik(1076)));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // the kept one's correction
        tamam();
        dokun(kasa_->cari->kaydet_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gorulen().value(2), QStringLiteral("Düzeltme mi, yeni hareket mi?"));
        QCOMPARE(gorulen().value(4), QStringLiteral("Gönderilemedi"));

        QString soru;
        DiyalogCevaplayici::ozel([&soru](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m || !m->button(QMessageBox::Yes))
                return false;
            soru = m->text();
            m->button(QMessageBox::Yes)->click();
            return true;
        });
        dokun(kasa_->cari->geri_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(soru, ayrilma_sorusu(saklanan, QStringLiteral("Kasa hareketi — Tahsilat 1.076 TRY, %1").arg(bugun()), true));
        QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->ana);

        // The server back: the kept one settled and told by its own amount.
        baglantiyi_denetle(KASA_KASIYER, false);
        DiyalogCevaplayici::temizle();
        QVERIFY(s_->yeniden_baslat());
        tamam();
        baglantiyi_denetle(KASA_KASIYER, true);
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        QCOMPARE(gorulen(), (QStringList{"Yanıtı gelmeyen kayıt",
                                         QStringLiteral("Yanıtı gelmeyen kasa hareketi kaydedilmiş: Tahsilat 1.075 TRY, %1.").arg(bugun())}));
        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(KASA_KASIYER, onceki)).size(), 1, 5000);
        QCOMPARE(belge_degeri(KASA_KASIYER, l.first()), QStringLiteral("1075"));
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");

        // Back on the screen, the 1.076 waits where the question said; saved, it is the
        // cashier's correction of the 1.075: written into that movement, told by the amount it
        // holds now. One movement, of 1.076.
        DiyalogCevaplayici::temizle();
        dokun(kasa_->ana->cari_hareket);
        QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->cari);
        QCOMPARE(kasa_->cari->_tutar, std::optional<Ondalik>(Ondalik(1076)));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // the stored one's correction
        tamam();
        dokun(kasa_->cari->kaydet_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gorulen().value(0), QStringLiteral("Düzeltme mi, yeni hareket mi?"));
        QCOMPARE(gorulen().mid(2), (QStringList{"Yanıtı gelmeyen kayıt",
                                         QStringLiteral("Yanıtı gelmeyen kasa hareketi kaydedilmiş: Tahsilat 1.076 TRY, %1.\n\n"
                                                        "Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı.")
                                             .arg(bugun())}));
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(KASA_KASIYER, onceki)).size(), 1, 5000);
        QCOMPARE(belge_degeri(KASA_KASIYER, l.first()), QStringLiteral("1076"));
    }

    // Kept (its reply lost), the server then gone, the entry on the screen changed by its user,
    // and the form left: the question names the kept one, to be sent again and stored once,
    // and apart from it the entry on the screen, not saved and lost on leaving. Back, the
    // server holds the kept one once and nothing of the entry left.
    void ayrilirken_ekrandaki_ayri_soylenir_data()
    {
        QTest::addColumn<int>("tur");
        for (const auto& [ad, t] : TURLER)
            if (t != KASA_ANA)
                QTest::newRow(ad) << int(t);
    }
    void ayrilirken_ekrandaki_ayri_soylenir()
    {
        QFETCH(int, tur);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        yanitsiz_kaydet(t);
        QVERIFY(yanitsiz_istekler::bul(cekirdek_turu(t), d_.sirket));
        s_->durdur();
        QString ekrandaki;
        switch (t) {
        case SATIS_ANA:
            ana_->satis_sayfasi->tablo->item(0, satis_kalemi::FIYAT)->setText(QStringLiteral("3"));
            ekrandaki = QStringLiteral("Satış — Akdeniz Meyve Pazarı, 60 TRY");
            break;
        case SATIS_KASA:
            kasa_->satis->_satirlar[0].fiyat = Ondalik(15);
            kasa_->satis->_satiri_ciz(0);
            kasa_->satis->_toplamlari_yaz();
            ekrandaki = QStringLiteral("Satış — Akdeniz Meyve Pazarı, 60 TRY");
            break;
        case ALIS:
            ana_->alis_sayfasi->parti_no_alani->setText(QStringLiteral("P-78"));
            ekrandaki = QStringLiteral("Alış — parti P-78");
            break;
        case MASRAF:
            masraf_->tablo->item(0, MasrafFisiPenceresi::FIYAT)->setText(QStringLiteral("76"));
            ekrandaki = QStringLiteral("Masraf fişi — %1, Hamaliye, 76 TRY").arg(bugun());
            break;
        default:
            kasa_->cari->_tutar = Ondalik(76);
            ekrandaki = QStringLiteral("Kasa hareketi — Tahsilat 76 TRY, %1").arg(bugun());
            break;
        }
        QString soru;
        DiyalogCevaplayici::ozel([&soru](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m || !m->button(QMessageBox::Yes))
                return false;
            soru = m->text();
            m->button(QMessageBox::Yes)->click();
            return true;
        });
        // (The invoice editors cannot load their lists for the next document, and say so.)
        if (t == SATIS_ANA || t == ALIS)
            tamam();
        ayril(t);
        QCOMPARE(soru, ayrilma_sorusu(istek_adi(t), ekrandaki, t == KASA_KASIYER));

        QVERIFY(s_->yeniden_baslat());
        DiyalogCevaplayici::temizle();
        tamam();
        yanitsiz_kayit::coz(*api_, nullptr, cekirdek_turu(t), d_.sirket);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        const QList<QJsonObject> l = yeniler(t, onceki);
        QCOMPARE(l.size(), 1);
        QCOMPARE(belge_degeri(t, l.first()), t == ALIS                          ? QStringLiteral("P-77")
                                              : t == KASA_KASIYER || t == MASRAF ? QStringLiteral("75")
                                                                                 : QStringLiteral("40"));
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");
    }

    // The expense voucher window: its save kept (the reply lost), its amount changed since,
    // and left with Escape while the server is away: the question names the kept voucher and,
    // apart from it, the entry on the screen; No keeps the window and the change. The server
    // back, Escape again: the kept one is found stored (the 75), the window holds the 76 and
    // asks about it; No keeps it again, and its save writes the 76 into the stored voucher.
    void masraf_penceresi_ekrandakini_sorar()
    {
        const QSet<QString> onceki = kimlikler(MASRAF);
        baslat(MASRAF);
        yanitsiz_kaydet(MASRAF);
        QVERIFY(yanitsiz_istekler::bul(yanitsiz_istekler::Tur::MasrafFisi, d_.sirket));
        s_->durdur();
        masraf_->tablo->item(0, MasrafFisiPenceresi::FIYAT)->setText(QStringLiteral("76"));
        QString soru;
        DiyalogCevaplayici::ozel([&soru](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m || !m->button(QMessageBox::No))
                return false;
            soru = m->text();
            m->button(QMessageBox::No)->click();
            return true;
        });
        QTest::keyClick(masraf_.get(), Qt::Key_Escape);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(soru, ayrilma_sorusu(istek_adi(MASRAF), QStringLiteral("Masraf fişi — %1, Hamaliye, 76 TRY").arg(bugun())));
        QVERIFY(masraf_->isVisible());
        QCOMPARE(masraf_->tablo->item(0, MasrafFisiPenceresi::FIYAT)->text(), QStringLiteral("76"));
        QVERIFY(yanitsiz_istekler::bul(yanitsiz_istekler::Tur::MasrafFisi, d_.sirket));

        QVERIFY(s_->yeniden_baslat());
        DiyalogCevaplayici::temizle();
        tamam();   // the kept voucher's number
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        QTest::keyClick(masraf_.get(), Qt::Key_Escape);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY2(gorulen().contains(QStringLiteral("Kaydedilmemiş bilgiler var. Fiş kaydedilmeden kapatılsın mı? Girdikleriniz kaybolacak.")),
                 qPrintable(gorulen().join(" | ")));
        QVERIFY(masraf_->isVisible());
        QCOMPARE(masraf_->tablo->item(0, MasrafFisiPenceresi::FIYAT)->text(), QStringLiteral("76"));
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");

        DiyalogCevaplayici::temizle();
        tamam();
        masraf_->kaydet_butonu->click();
        QTRY_VERIFY(!masraf_->isVisible());
        QCOMPARE(masraf_->result(), int(QDialog::Accepted));
        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(MASRAF, onceki)).size(), 1, 5000);
        QCOMPARE(belge_degeri(MASRAF, l.first()), QStringLiteral("76"));
        QCOMPARE(gorulen().value(1), kaydedildi_metni(MASRAF, l.first()) + QStringLiteral("\n\nSon kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı."));
    }

    // Another window's kept voucher found stored as this window is left, while this window's
    // own is refused: no save of what the window holds. It asks about its unsaved entry and
    // ends as not saved.
    void masraf_penceresi_baskasinin_kaydiyla_kapanmaz()
    {
        const QSet<QString> onceki = kimlikler(MASRAF);
        baslat(MASRAF);
        // The earlier window: stored, its reply lost, gone without settling it.
        yanitsiz_kaydet(MASRAF);
        masraf_.reset();
        DiyalogCevaplayici::temizle();
        // This window's own: lost on the way, nothing stored.
        QVERIFY(!s_->ariza_ekle(ariza(MASRAF, "isleme_sustur")).isEmpty());
        masraf_ac();
        masraf_->tablo->item(0, MasrafFisiPenceresi::FIYAT)->setText(QStringLiteral("80"));
        tamam();
        masraf_->kaydet_butonu->click();
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY(masraf_->isVisible());
        QCOMPARE(dosyadaki(MASRAF).size(), 2);

        // The earlier one repeated first (let through), then this one refused.
        QVERIFY(!s_->ariza_ekle({{"yol", "/masraf-fisleri"}, {"yontem", "POST"}, {"tur", "gecikme"}, {"ms", 1}}).isEmpty());
        QVERIFY(!s_->ariza_ekle({{"yol", "/masraf-fisleri"}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", 422}, {"detail", "Bu dönem kapalı."}})
                     .isEmpty());
        DiyalogCevaplayici::temizle();
        tamam();   // the earlier one stored
        tamam();   // this one refused
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // leave without the entry
        QTest::keyClick(masraf_.get(), Qt::Key_Escape);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        const QList<QJsonObject> l = yeniler(MASRAF, onceki);
        QCOMPARE(l.size(), 1);
        QVERIFY2(gorulen().contains(kaydedildi_metni(MASRAF, l.first())), qPrintable(gorulen().join(" | ")));
        QVERIFY2(gorulen().contains(QStringLiteral("Yanıtı gelmeyen kayıt kaydedilmemiş; sunucu kabul etmedi:\n• Masraf fişi — %1, Hamaliye, 80 TRY\n\nBu dönem kapalı.").arg(bugun())),
                 qPrintable(gorulen().join(" | ")));
        QVERIFY2(gorulen().contains(QStringLiteral("Kaydedilmemiş bilgiler var. Fiş kaydedilmeden kapatılsın mı? Girdikleriniz kaybolacak.")),
                 qPrintable(gorulen().join(" | ")));
        QVERIFY(!masraf_->isVisible());
        QCOMPARE(masraf_->result(), int(QDialog::Rejected));
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");
    }

    // A kept save repeated while a user without its right is logged in on this computer: the
    // server refuses the repeat for rights, which says nothing of the first sending (stored
    // here). It stays kept, and the user is told so and why; the next login of a user with
    // the right settles it: one document, told with its number.
    void yetkisiz_tekrar_saklanir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("yetki");   // the right's label in the refusal
        QTest::newRow("back-office sale") << int(SATIS_ANA) << "Satış";
        QTest::newRow("purchase") << int(ALIS) << "Alış";
        QTest::newRow("expense voucher") << int(MASRAF) << "Masraf fişleri";
        QTest::newRow("back-office cash") << int(KASA_ANA) << "Kasa / Cari";
    }
    void yetkisiz_tekrar_saklanir()
    {
        QFETCH(int, tur);
        QFETCH(QString, yetki);
        const Tur t = Tur(tur);
        QVERIFY2(!s_->tohum(QJsonObject{{"kullanicilar", QJsonArray{QJsonObject{{"ref", "raporcu"}, {"kullanici_adi", "raporcu"},
                                                                                 {"ad_soyad", "Rapor Okur"}, {"sifre", "4321"},
                                                                                 {"yetkiler", QJsonArray{"raporlar"}}}}}})
                      .isEmpty(),
                 qPrintable(s_->son_hata()));
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        yanitsiz_kaydet(t, t == KASA_ANA ? kasa_formu_birakilir("isleme_sustur") : std::function<void(CardDialog*)>());
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        const auto kayitli = yanitsiz_istekler::bul(cekirdek_turu(t), d_.sirket);
        QVERIFY(kayitli);
        QCOMPARE(yeniler(t, onceki).size(), 1);
        coker();
        s_->arizalari_temizle();

        DiyalogCevaplayici::temizle();
        tamam();
        baslat(t, QStringLiteral("raporcu"), QStringLiteral("4321"));
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        const QJsonArray postlar = s_->istekler(QStringLiteral("POST"), yolu(t));
        QVERIFY(!postlar.isEmpty());
        QCOMPARE(postlar.last().toObject().value("durum").toInt(), 403);
        QCOMPARE(postlar.last().toObject().value("govde").toObject(), *kayitli);
        QCOMPARE(gorulen(), (QStringList{QStringLiteral("Yanıtı gelmeyen kayıt"),
                                         QStringLiteral("Yanıtı gelmeyen kayıt saklanıyor; sunucu sonucunu bu kullanıcıya bildirmedi:\n• %1\n\n"
                                                        "Bu işlem için yetkiniz yok: %2.\n\nBu yanıt ilk gönderimin kaydedilip "
                                                        "kaydedilmediğini göstermez. Program kaydı saklıyor: bu kayda yetkisi olan bir "
                                                        "kullanıcı girince aynen yeniden gönderilecek ve sunucu onu yalnızca bir kez "
                                                        "kaydedecek.")
                                             .arg(istek_adi(t), yetki)}));
        QCOMPARE(yanitsiz_istekler::bul(cekirdek_turu(t), d_.sirket), kayitli);
        coker();

        DiyalogCevaplayici::temizle();
        tamam();
        baslat(t);
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        bir_belge_ve_numarasi(t, onceki);
        QCOMPARE(postlar.size() + 1, s_->istekler(QStringLiteral("POST"), yolu(t)).size());
    }

    // A repeat the server refuses (a 4xx: it made nothing, the first request never reached
    // it): the user reads why, the request is dropped, nothing is stored and nothing is
    // repeated again. Settled at the next start, after the login.
    void reddedilen_tekrar_data() { tur_satirlari(); }
    void reddedilen_tekrar()
    {
        QFETCH(int, tur);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        // Lost on the way: the stand-in handles nothing.
        yanitsiz_kaydet(t, t == KASA_ANA ? kasa_formu_birakilir("isleme_sustur") : std::function<void(CardDialog*)>(), "isleme_sustur");
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        const auto kayitli = yanitsiz_istekler::bul(cekirdek_turu(t), d_.sirket);
        QVERIFY(kayitli);
        coker();

        QVERIFY(!s_->ariza_ekle({{"yol", yolu(t)}, {"yontem", "POST"}, {"tur", "durum"}, {"durum", 422}, {"detail", "Bu dönem kapalı."}})
                     .isEmpty());
        tamam();   // the refusal
        baslat(t);
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        // Which save was refused, and why.
        const QString beklenen = QStringLiteral("Yanıtı gelmeyen kayıt kaydedilmemiş; sunucu kabul etmedi:\n• %1\n\nBu dönem kapalı.").arg(istek_adi(t));
        QVERIFY2(gorulen().contains(beklenen), qPrintable(gorulen().join(" | ")));
        // Repeated as it was kept, and dropped once refused.
        const QJsonArray postlar = s_->istekler(QStringLiteral("POST"), yolu(t));
        QVERIFY(!postlar.isEmpty());
        QCOMPARE(postlar.last().toObject().value("govde").toObject(), *kayitli);
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a refused request is still kept");
        QCOMPARE(yeniler(t, onceki).size(), 0);
        // Nothing is repeated any more: the server back to normal sees no further create.
        s_->arizalari_temizle();
        QCOMPARE(int(yanitsiz_istekler::coz(*api_, cekirdek_turu(t), d_.sirket, kayitli->value("istek_kimligi").toString()).durum),
                 int(yanitsiz_istekler::Sonuc::Durum::Yok));
        QVERIFY(yanitsiz_kayit::coz(*api_, nullptr, cekirdek_turu(t), d_.sirket).isEmpty());
        QCOMPARE(s_->istekler(QStringLiteral("POST"), yolu(t)).size(), postlar.size());
    }

    // Two and three saves in a row, none answered (the stand-in stores each and drops its
    // reply), the user changing the entry after each: the entry is one document whatever is
    // typed, so each later save first repeats the first request as it was, and while that
    // has no answer nothing of the change goes out (it could make a second document). One
    // request is kept; then the program restarts, or the server goes away and comes back:
    // one document, of the first entry (the one the server may hold), told once.
    void ardisik_yanitsizlar_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("yol");
        for (const auto& [ad, t] : TURLER)
            for (const int adet : {2, 3})
                for (const Yol y : {YENIDEN_BASLAT, SUNUCU_GIDIP_GELIR})
                    QTest::newRow(qPrintable(QStringLiteral("%1: %2 in a row, %3")
                                                 .arg(QString::fromLatin1(ad))
                                                 .arg(adet)
                                                 .arg(y == YENIDEN_BASLAT ? QStringLiteral("restart") : QStringLiteral("server down and back"))))
                        << int(t) << adet << int(y);
    }
    void ardisik_yanitsizlar()
    {
        QFETCH(int, tur);
        QFETCH(int, adet);
        QFETCH(int, yol);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        QJsonObject kural = ariza(t);
        kural.insert("sayi", adet);
        QVERIFY(!s_->ariza_ekle(kural).isEmpty());

        QJsonArray gonderilenler;
        if (t == KASA_ANA) {
            kasa_girdileri(adet, [this, yol, &gonderilenler](CardDialog* k) {
                gonderilenler = s_->istekler(QStringLiteral("POST"), yolu(KASA_ANA));
                // Left while it cannot be settled: the leave's repeat gets no answer either.
                if (yol == YENIDEN_BASLAT)
                    s_->ariza_ekle(ariza(KASA_ANA, "isleme_sustur"));
                else
                    s_->durdur();
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
                k->vazgec_dugmesi()->click();
            });
        } else {
            for (int i = 0; i < adet; ++i) {
                ardisik_girdi(t, i);
                // The first request alone kept for the next start, each save its repeat as sent.
                const QList<QJsonObject> kayitli = dosyadaki(t);
                QCOMPARE(kayitli.size(), 1);
                const QJsonArray postlar = s_->istekler(QStringLiteral("POST"), yolu(t));
                QCOMPARE(postlar.size(), i + 1);
                QCOMPARE(kayitli.last(), postlar.last().toObject().value("govde").toObject());
                QCOMPARE(kayitli.last(), postlar.first().toObject().value("govde").toObject());
            }
        }
        // Each save was told that it may have been stored.
        QCOMPARE(int(gorulen().count(QStringLiteral("Yanıt gelmedi"))), adet);
        QVERIFY2(gorulen().join("\n").count(QStringLiteral("Sunucudan yanıt gelmedi; kayıt yapılmış olabilir.")) == adet,
                 qPrintable(gorulen().join(" | ")));
        QCOMPARE(int(dosyadaki(t).size()), 1);
        // (The cash page's are those before it was left: the server may be gone by now.)
        if (t != KASA_ANA)
            gonderilenler = s_->istekler(QStringLiteral("POST"), yolu(t));
        QCOMPARE(int(gonderilenler.size()), adet);
        QSet<QString> kimlikleri;
        for (const QJsonValue& v : std::as_const(gonderilenler))
            kimlikleri.insert(v.toObject().value("govde").toObject().value("istek_kimligi").toString());
        QCOMPARE(int(kimlikleri.size()), 1);
        DiyalogCevaplayici::temizle();

        if (yol == YENIDEN_BASLAT) {
            coker();
            s_->arizalari_temizle();
            tamam();   // the stored document, after the login
            baslat(t);
            QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        } else {
            if (t != KASA_ANA)
                s_->durdur();
            baglantiyi_denetle(t, false);
            QVERIFY(s_->yeniden_baslat());
            s_->arizalari_temizle();
            tamam();
            baglantiyi_denetle(t, true);
            QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        }

        // One document, of the first entry.
        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(t, onceki)).size(), 1, 5000);
        QCOMPARE(belge_degeri(t, l.first()), girdi_degeri(t, 0));
        // Told with its own number or content, once.
        const QStringList goruldu = gorulen();
        for (const QJsonObject& b : std::as_const(l))
            QVERIFY2(goruldu.count(kaydedildi_metni(t, b)) == 1, qPrintable(kaydedildi_metni(t, b) + "  ←  " + goruldu.join(" | ")));
        QVERIFY2(!QFile::exists(yanitsiz_istekler::dosya()), "a request is still kept");
    }

    // A save that never left (the server gone: the connection refused) is told so, not as a
    // reply that may have been stored; nothing is kept, and what the user entered is still
    // there: saved again once the server is back, it makes its one document.
    void gonderilemeyen_kayit_data() { tur_satirlari(); }
    void gonderilemeyen_kayit()
    {
        QFETCH(int, tur);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        if (t == KASA_ANA) {
            QString geri_gelen;
            kart_cevapla([this](CardDialog* k) {
                s_->durdur();
                kasa_formu_doldur(k);
            });
            tamam();
            kart_cevapla([this, &geri_gelen](CardDialog* k) {
                geri_gelen = k->deger(QStringLiteral("tutar")).toString();
                QVERIFY(s_->yeniden_baslat());
                k->kaydet_dugmesi()->click();
            });
            ana_->sayfayi_goster(QStringLiteral("kasa"));
            ana_->kasa_sayfasi->yeni_butonu->click();
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
            // The form came back as it was sent.
            QCOMPARE(geri_gelen, QStringLiteral("75"));
        } else {
            // Filled while the server is there (the forms load their lists), saved once it is gone.
            switch (t) {
            case SATIS_ANA:
                satis_doldur_ana();
                break;
            case ALIS:
                alis_doldur();
                break;
            case MASRAF:
                masraf_ac();
                break;
            case SATIS_KASA:
                satis_doldur_kasa();
                break;
            default:
                kasa_kasiyer_doldur();
                // The box found before the server went (it is looked up once).
                kasa_->cari->_kasa = api_->kasalar(d_.sirket).first().toObject();
                kasa_->cari->_kasa_sirketi = d_.sirket;
                break;
            }
            s_->durdur();
            switch (t) {
            case SATIS_ANA:
                ode(QStringLiteral("Peşin"), false);
                tamam();
                ana_->satis_sayfasi->kaydet_butonu->click();
                break;
            case ALIS:
                tamam();
                ana_->alis_sayfasi->kaydet_butonu->click();
                break;
            case MASRAF:
                tamam();
                masraf_->kaydet_butonu->click();
                break;
            case SATIS_KASA:
                ode(QStringLiteral("Peşin"), true);
                tamam();
                odeme_al();
                break;
            default:
                tamam();
                dokun(kasa_->cari->kaydet_dugmesi);
                break;
            }
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        }
        const QStringList goruldu = gorulen();
        QVERIFY2(goruldu.contains(QStringLiteral("Gönderilemedi")), qPrintable(goruldu.join(" | ")));
        QVERIFY2(goruldu.join("\n").contains(QStringLiteral("Kayıt sunucuya gönderilemedi: sunucuya bağlanılamadı, kaydedilmedi.")),
                 qPrintable(goruldu.join(" | ")));
        QVERIFY2(!goruldu.contains(QStringLiteral("Yanıt gelmedi")), qPrintable(goruldu.join(" | ")));
        if (t != KASA_ANA) {
            // Nothing kept: it cannot have been stored.
            QVERIFY(!QFile::exists(yanitsiz_istekler::dosya()));
            // What was entered is still there.
            switch (t) {
            case SATIS_ANA:
                QVERIFY(ana_->satis_sayfasi->duzenleyici_onde());
                QCOMPARE(ana_->satis_sayfasi->tablo->item(0, satis_kalemi::TUTAR)->text(), QStringLiteral("40"));
                break;
            case ALIS:
                QVERIFY(ana_->alis_sayfasi->duzenleyici_onde());
                QCOMPARE(ana_->alis_sayfasi->parti_no_alani->text(), QStringLiteral("P-77"));
                break;
            case MASRAF:
                QVERIFY(masraf_->isVisible());
                QCOMPARE(masraf_->tablo->item(0, MasrafFisiPenceresi::FIYAT)->text(), QStringLiteral("75"));
                break;
            case SATIS_KASA:
                QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->satis);
                QCOMPARE(kasa_->satis->_satirlar.value(0).fiyat, std::optional<Ondalik>(Ondalik(10)));
                break;
            default:
                QCOMPARE(kasa_->cari->_tutar, std::optional<Ondalik>(Ondalik(75)));
                QVERIFY(kasa_->cari->_cari);
                break;
            }
            QVERIFY(s_->yeniden_baslat());
            DiyalogCevaplayici::temizle();
            tekrar_kaydet(t);
        }
        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(t, onceki)).size(), 1, 5000);
        QVERIFY(!QFile::exists(yanitsiz_istekler::dosya()));
    }

    // The cash boxes could not be loaded (the server gone): the save says so, not that the
    // company has no box.
    void kasalar_alinamadi()
    {
        baslat(KASA_KASIYER);
        kasa_kasiyer_doldur();
        s_->durdur();
        tamam();
        dokun(kasa_->cari->kaydet_dugmesi);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gorulen().value(0), QStringLiteral("Kasalar alınamadı"));
        QVERIFY(!gorulen().contains(QStringLiteral("Kasa yok")));
        QVERIFY(s_->yeniden_baslat());
        coker();

        // The back office: the page opened while the server was gone.
        baslat(KASA_ANA);
        s_->durdur();
        tamam();   // the definitions not loaded
        ana_->sayfayi_goster(QStringLiteral("kasa"));
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        tamam();
        ana_->kasa_sayfasi->yeni_butonu->click();
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(gorulen().value(0), QStringLiteral("Kasalar alınamadı"));
        QVERIFY(!gorulen().contains(QStringLiteral("Kasa yok")));
        QVERIFY(s_->yeniden_baslat());
    }

    // A till sale whose reply was lost, left with the server gone; the cashier is recording
    // an account movement when the server comes back. The sale is settled and told by its
    // number, and the account screen stays: no sale confirmation over it.
    void kasiyer_satisi_baska_ekranda_cozulur()
    {
        const QSet<QString> onceki = kimlikler(SATIS_KASA);
        baslat(SATIS_KASA);
        yanitsiz_kaydet(SATIS_KASA);
        s_->durdur();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        ayril(SATIS_KASA);
        dokun(kasa_->ana->cari_hareket);
        QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->cari);
        baglantiyi_denetle(SATIS_KASA, false);
        QVERIFY(s_->yeniden_baslat());
        DiyalogCevaplayici::temizle();
        tamam();
        baglantiyi_denetle(SATIS_KASA, true);
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(SATIS_KASA, onceki)).size(), 1, 5000);
        QCOMPARE(gorulen(), (QStringList{"Yanıtı gelmeyen kayıt", kaydedildi_metni(SATIS_KASA, l.first())}));
        QTest::qWait(100);
        QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->cari);
    }

    // The till's entry row after a lost reply, changed by the cashier (a new amount typed)
    // before the server answers again: settling the lost movement leaves the row as typed,
    // and its save writes the change into the movement booked: one movement, of 76.
    void kasiyer_yazilan_satir_kalir()
    {
        const QSet<QString> onceki = kimlikler(KASA_KASIYER);
        baslat(KASA_KASIYER);
        yanitsiz_kaydet(KASA_KASIYER);
        kasa_->cari->_tutar = Ondalik(76);
        s_->durdur();
        baglantiyi_denetle(KASA_KASIYER, false);
        QVERIFY(s_->yeniden_baslat());
        DiyalogCevaplayici::temizle();
        tamam();
        baglantiyi_denetle(KASA_KASIYER, true);
        QTRY_COMPARE_WITH_TIMEOUT(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0, 10000);
        QVERIFY2(gorulen().contains(QStringLiteral("Yanıtı gelmeyen kasa hareketi kaydedilmiş: Tahsilat 75 TRY, %1.")
                                        .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))),
                 qPrintable(gorulen().join(" | ")));
        // What the cashier typed is still in the row.
        QVERIFY(kasa_->cari->_cari);
        QCOMPARE(kasa_->cari->_tutar, std::optional<Ondalik>(Ondalik(76)));
        DiyalogCevaplayici::temizle();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);   // its correction
        tamam();   // the movement that now holds it
        tekrar_kaydet(KASA_KASIYER);
        QList<QJsonObject> l;
        QTRY_COMPARE_WITH_TIMEOUT((l = yeniler(KASA_KASIYER, onceki)).size(), 1, 5000);
        QCOMPARE(belge_degeri(KASA_KASIYER, l.first()), QStringLiteral("76"));
        QCOMPARE(gorulen().value(3), QStringLiteral("Yanıtı gelmeyen kasa hareketi kaydedilmiş: Tahsilat 76 TRY, %1.\n\n"
                                                    "Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı.")
                                         .arg(bugun()));
    }

    // A new document waits while the server cannot be reached; "Yeniden dene" once it is back
    // settles the kept request (its number shown in a message of its own) and the new
    // document opens (at the till too: a new sale, not the stored one's confirmation).
    // (At the till a new cash movement does not wait: the entry row keeps the kept one.)
    void yeni_belge_yeniden_dene_data() { tur_satirlari(KASA_KASIYER); }
    void yeni_belge_yeniden_dene()
    {
        QFETCH(int, tur);
        const Tur t = Tur(tur);
        const QSet<QString> onceki = kimlikler(t);
        baslat(t);
        yanitsiz_kaydet(t, t == KASA_ANA ? kasa_formu_birakilir(nullptr) : std::function<void(CardDialog*)>());
        if (t != KASA_ANA) {
            s_->durdur();
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
            if (t == SATIS_ANA || t == ALIS)
                tamam();
            ayril(t);
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY(yanitsiz_istekler::bul(cekirdek_turu(t), d_.sirket));

        QString bekleme_metni;
        bool geri_geldi = false;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m || !m->button(QMessageBox::Retry))
                return false;
            bekleme_metni = m->text();
            geri_geldi = s_->yeniden_baslat();
            m->button(QMessageBox::Retry)->click();
            return true;
        });
        tamam();   // the stored document's number
        if (t == SATIS_KASA) {
            dokun(kasa_->ana->yeni_satis);
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
            // The sale asked for: new and empty, the stored one told apart.
            QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->satis);
            QVERIFY(!kasa_->satis->_musteri);
            QVERIFY(kasa_->satis->_dolu_satirlar().isEmpty());
        } else {
            yeni_belge(t, false);
        }
        QVERIFY(geri_geldi);
        QCOMPARE(bekleme_metni, QStringLiteral("Yanıtı gelmeyen 1 kayıt saklanıyor; sunucuya ulaşıp ulaşmadığı bilinmiyor:\n• ")
                                    + istek_adi(t)
                                    + QStringLiteral("\n\nSunucuya şu an ulaşılamıyor. Yeni kayıt, bu kaydın durumu anlaşılınca açılabilir."));
        bir_belge_ve_numarasi(t, onceki, t != SATIS_KASA);
    }

    // What a save waiting on the server looks like: the till's sale and account movement,
    // the back office's sale at the two desk sizes, and the payment window as it closes.
    void bekleme_gorunumu()
    {
        const QString klasor = test_destek::cikti_klasoru();
        baslat(SATIS_KASA);
        satis_doldur_kasa();
        {
            const BeklemeGostergesi bekleme(kasa_->satis->kaydet_dugmesi);
            QCOMPARE(kasa_->satis->kaydet_dugmesi->text(), QStringLiteral("Kaydediliyor..."));
            QVERIFY(!kasa_->satis->kaydet_dugmesi->isEnabled());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            // Not cut: the button has the room its wait text needs.
            QVERIFY(kasa_->satis->kaydet_dugmesi->width()
                    >= QFontMetrics(kasa_->satis->kaydet_dugmesi->font()).horizontalAdvance(bekleme_gostergesi::metin()));
            QVERIFY(kasa_->grab().save(klasor + "/bekleme_kasa_satis_1024x768.png"));
        }
        QCOMPARE(kasa_->satis->kaydet_dugmesi->text(), QStringLiteral("ÖDEME AL"));
        QVERIFY(kasa_->satis->kaydet_dugmesi->isEnabled());
        QVERIFY(!QGuiApplication::overrideCursor());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        dokun(kasa_->satis->geri_dugmesi);
        kasa_kasiyer_doldur();
        {
            QPushButton* d = kasa_->cari->kaydet_dugmesi;
            const BeklemeGostergesi bekleme(d);
            d->ensurePolished();
            QVERIFY2(d->fontMetrics().horizontalAdvance(d->text()) <= d->contentsRect().width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(d->fontMetrics().horizontalAdvance(d->text())).arg(d->contentsRect().width())));
            QVERIFY(kasa_->grab().save(klasor + "/bekleme_kasa_cari_1024x768.png"));
        }
        {
            OdemePenceresi o(*api_, Ondalik(40), QStringLiteral("TRY"), kasa_.get(), true);
            o.show();
            QVERIFY(QTest::qWaitForWindowExposed(&o));
            o.satirlar.first()->kutucuk->setChecked(true);
            o.kaydet_dugmesi->click();
            QCOMPARE(o.kaydet_dugmesi->text(), QStringLiteral("Kaydediliyor..."));
            QVERIFY(!o.kaydet_dugmesi->isEnabled());
            QVERIFY(o.grab().save(klasor + "/bekleme_odeme_penceresi.png"));
        }
        coker();
        baslat(SATIS_ANA);
        satis_doldur_ana();
        for (const QSize boy : {QSize(1366, 768), QSize(1920, 1080)}) {
            ana_->resize(boy);
            QTest::qWait(50);
            const BeklemeGostergesi bekleme(ana_->satis_sayfasi->kaydet_butonu);
            QVERIFY(ana_->satis_sayfasi->kaydet_butonu->width()
                    >= QFontMetrics(ana_->satis_sayfasi->kaydet_butonu->font()).horizontalAdvance(bekleme_gostergesi::metin()));
            QVERIFY(ana_->grab().save(klasor + QStringLiteral("/bekleme_satis_%1x%2.png").arg(boy.width()).arg(boy.height())));
        }
    }

    // ---- A save the server holds up ----
    //
    // Input given during the wait is sent from another thread, as the window system queues
    // it: stamped when given, delivered once the UI thread turns its event loop again.
    // Such a send waits until the event was delivered, and two waiting at once would stall
    // Qt's queue, so one event is given during the wait and the rest of its gesture follows
    // right after it (the finger lifted, the key let go).

    // At the till: the cashier puts a finger on where "＋  Yeni satış" of the confirmation
    // will be while the server holds the sale for 3 s, and lifts it just after. The tap
    // starts nothing. The button said it saved while the call ran; the watchdog saw no
    // freeze.
    void bekleyen_kayit_dokunmalari()
    {
        baslat(SATIS_KASA);
        QWindow* pencere = kasa_->windowHandle();
        // A first sale lays out the confirmation screen, where the finger will be.
        satis_doldur_kasa();
        ode(QStringLiteral("Peşin"), true);
        dokun(kasa_->satis->kaydet_dugmesi);
        QTRY_COMPARE(kasa_->ekranlar->currentWidget(), kasa_->onay);
        const QPoint yeni = kasa_->onay->yeni_dugmesi->mapTo(kasa_.get(), kasa_->onay->yeni_dugmesi->rect().center());
        dokun(kasa_->onay->yeni_dugmesi);
        QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->satis);

        KasiyerSatisEkrani* e = kasa_->satis;
        e->_musteriyi_ayarla(QJsonObject{{"id", akdeniz()}, {"unvan", "Akdeniz Meyve Pazarı"}});
        for (const QJsonObject& p : std::as_const(e->_partiler))
            if (p.value("lot_id").toVariant().toString() == lot())
                e->_satirlar[0].parti = p;
        e->_satirlar[0].brut = Ondalik(2);
        e->_satirlar[0].fiyat = Ondalik(10);
        e->_satiri_ciz(0);
        const QSet<QString> onceki = kimlikler(SATIS_KASA);
        hata_kaydi::temizle();
        QVERIFY(!s_->ariza_ekle({{"yol", "/satis-faturalari"}, {"yontem", "POST"}, {"tur", "gecikme"}, {"ms", 3000}}).isEmpty());

        // What the wait shows is read while the UI thread stands still in the call (it
        // writes nothing then).
        QString bekleyen_metin;
        bool bekleyen_etkin = true;
        int imlec = -1;
        std::thread parmak;
        std::atomic<bool> bitti{false};
        auto dokunma = [pencere](QPoint p, bool bas) {
            auto d = QTest::touchEvent(pencere, dokunma::dokunmatik_ekran(), false);
            if (bas)
                d.press(0, p, pencere);
            else
                d.release(0, p, pencere);
            d.commit(false);
        };
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* o = qobject_cast<OdemePenceresi*>(d);
            if (!o)
                return false;
            QTimer::singleShot(0, o, [&, o] {
                for (OdemeSatiri* s : o->satirlar)
                    if (s->kutucuk->text() == u"Peşin" && !s->secili())
                        dokun(s->kutucuk, QPoint(12, s->kutucuk->height() / 2));
                parmak = std::thread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                    bekleyen_metin = e->kaydet_dugmesi->text();
                    bekleyen_etkin = e->kaydet_dugmesi->isEnabled();
                    imlec = QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1;
                    dokunma(yeni, true);    // returns once delivered, after the call
                    dokunma(yeni, false);
                    bitti = true;
                });
                dokun(o->kaydet_dugmesi);
            });
            return true;
        });
        dokun(e->kaydet_dugmesi);
        QTRY_COMPARE_WITH_TIMEOUT(kasa_->ekranlar->currentWidget(), kasa_->onay, 10000);
        // The thread's sends are delivered by this thread's event loop: it turns until then.
        QTRY_VERIFY_WITH_TIMEOUT(bitti.load(), 10000);
        parmak.join();
        QTest::qWait(200);

        QCOMPARE(bekleyen_metin, QStringLiteral("Kaydediliyor..."));
        QVERIFY(!bekleyen_etkin);
        QCOMPARE(imlec, int(Qt::WaitCursor));
        QCOMPARE(e->kaydet_dugmesi->text(), QStringLiteral("ÖDEME AL"));
        QVERIFY(!QGuiApplication::overrideCursor());
        // Nothing of the wait acted: still the confirmation of this sale, one sale more.
        QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->onay);
        QCOMPARE(yeniler(SATIS_KASA, onceki).size(), 1);
        for (const QJsonObject& k : hata_kaydi::kayitlar())
            QVERIFY2(k.value("tur").toString() != hata_kaydi::DONMA, qPrintable(k.value("ozet").toString()));
        // A tap after the wait acts again.
        dokun(kasa_->onay->yeni_dugmesi);
        QCOMPARE(kasa_->ekranlar->currentWidget(), kasa_->satis);
    }

    // In the back office: F5 (a partner's statement; with no row chosen, "Listeden bir satır
    // seçin.") pressed while the cash page's new movement waits on the server opens
    // nothing; pressed after it, it does.
    void bekleyen_kayit_tuslari()
    {
        baslat(KASA_ANA);
        ana_->sayfayi_goster(QStringLiteral("kasa"));
        CashPage* k = ana_->kasa_sayfasi;
        QWindow* pencere = ana_->windowHandle();
        const QSet<QString> onceki = kimlikler(KASA_ANA);
        hata_kaydi::temizle();
        QVERIFY(!s_->ariza_ekle({{"yol", "/kasa/hareketler"}, {"yontem", "POST"}, {"tur", "gecikme"}, {"ms", 2500}}).isEmpty());
        QString bekleyen_metin;
        std::thread parmak;
        std::atomic<bool> bitti{false};
        kart_cevapla([&](CardDialog* d) {
            yaz(d, "tutar", QStringLiteral("12"));
            // As a window manager does when the form closes: the main window is active again
            // (offscreen gives the activation back to nobody).
            connect(d, &QDialog::finished, ana_.get(), [this] { ana_->activateWindow(); });
            parmak = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(900));
                bekleyen_metin = k->yeni_butonu->text();
                qt_handleKeyEvent(pencere, QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);   // returns once delivered
                qt_handleKeyEvent(pencere, QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
                bitti = true;
            });
            dokun(d->kaydet_dugmesi());
        });
        // Should the key act, its message is answered and seen (the test does not stop there).
        tamam();
        k->yeni_butonu->click();
        QTRY_VERIFY_WITH_TIMEOUT(bitti.load(), 10000);
        parmak.join();
        QTest::qWait(200);
        QCOMPARE(bekleyen_metin, bekleme_gostergesi::metin());
        QCOMPARE(k->yeni_butonu->text(), QStringLiteral("  Yeni hareket"));
        QCOMPARE(yeniler(KASA_ANA, onceki).size(), 1);
        QVERIFY2(gorulen().isEmpty(), qPrintable(gorulen().join(" | ")));
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 1);
        for (const QJsonObject& h : hata_kaydi::kayitlar())
            QVERIFY2(h.value("tur").toString() != hata_kaydi::DONMA, qPrintable(h.value("ozet").toString()));
        // Pressed now, the key acts.
        qt_handleKeyEvent(pencere, QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        qt_handleKeyEvent(pencere, QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
        QCOMPARE(gorulen(), (QStringList{"Cari gör", "Listeden bir satır seçin."}));
    }
};

KASIYER_TEST_MAIN(YanitsizKayitlarTesti)
#include "tst_yanitsiz_kayitlar.moc"
