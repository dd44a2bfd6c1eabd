// Where the tour steps point, over the real screens against the stand-in server: every step
// of the tables (tests/veri/tur_adimlari.json) with a target finds, on its tour's screen,
// the member the tables name and finds it visible; a column lies under its header text; a
// tab is the tab bar's tab; a card is the card of its key. A member a page does not have
// fails its row with the member's name. Then a picture of one step of every tour.

#include "kabuk/sidebar.h"
#include "kabuk/tur_adimlari.h"
#include "kabuk/tur_hedefleri.h"
#include "olcek.h"
#include "para_birimi.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "sayfalar/hesaplar/day_end_page.h"
#include "sayfalar/hesaplar/gun_sonu_karti.h"
#include "sayfalar/hesaplar/parti_detay_penceresi.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"
#include "sayfalar/hesaplar/parti_ozet_karti.h"
#include "sayfalar/hesaplar/stock_page.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/yonetim/dashboard_page.h"
#include "sayfalar/yonetim/ozet_kart.h"
#include "sayfalar/yonetim/reports_page.h"
#include "sayfalar/yonetim/settings_page.h"
#include "sayi_alani.h"
#include "search_box.h"
#include "tarih_alani.h"
#include "tema.h"
#include "tur_resimleri_ortak.h"
#include "widgets.h"
#include "yerel_ayarlar.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace tur_ortak;

namespace {

// The live windows one row reads its widgets from. The pointers are borrowed from the test class,
// which owns the windows. p is null for every tour but the lot tour, so an entry that goes through
// o.p may only be named by a step of that tour.
struct Ortam {
    MainWindow* w = nullptr;
    PartiDetayPenceresi* p = nullptr;
};

// A member by its owner and name: the class that should have it, and the member (nothing
// when the class has no member of that name).
struct Uye {
    // The class name as written in the UYE line; it serves only the failure messages.
    const char* sinif;
    // Gives two levels of "nothing": an empty optional means the class has no such member, while
    // an optional holding null means the member exists but was never set. hedefler() reports the
    // two with different messages.
    std::function<std::optional<QWidget*>(const Ortam&)> oku;
};

// Builds one entry of UYELER(). For example, UYE(kasa_sayfasi, CashPage, o.w->kasa_sayfasi, tablo)
// gives the key "kasa_sayfasi.tablo" and the class name "CashPage". The nesne expression is pasted
// into the lambda, so it has to be written in terms of o, and it is evaluated only when a row asks
// for the member and the class turns out to have it.
#define UYE(sahip, Sinif, nesne, ad)                                                                 \
    {                                                                                                \
        QStringLiteral(#sahip "." #ad), Uye                                                          \
        {                                                                                            \
            #Sinif, [](const Ortam& o) -> std::optional<QWidget*> {                                  \
                if (!tur_adimlari::uye_var_mi<Sinif>(TUR_OKUYUCU(ad)))                               \
                    return std::nullopt;                                                             \
                return tur_adimlari::uye_oku<QWidget>(static_cast<Sinif*>(nesne), TUR_OKUYUCU(ad)); \
            }                                                                                        \
        }                                                                                            \
    }

// Maps the "owner.member" text of the tables to a reader of that member. The key must match the
// tables letter for letter, and a new uye or sutun target needs its own line here or its row
// fails.
const QHash<QString, Uye>& UYELER()
{
    // Built once, on the first call. The lambdas capture nothing and get the windows through
    // Ortam, so the one table stays usable when the lot window is closed or replaced between rows.
    static const QHash<QString, Uye> h{
        UYE(pencere, MainWindow, o.w, depo_dugmesi),
        UYE(pencere, MainWindow, o.w, kullanici_dugmesi),
        UYE(pencere, MainWindow, o.w, hata_dugmesi),
        UYE(pencere, MainWindow, o.w, guncelleme_dugmesi),
        UYE(pencere, MainWindow, o.w, bildirim_butonu),
        UYE(pencere, MainWindow, o.w, kilit_butonu),
        UYE(genel_bakis, DashboardPage, o.w->genel_bakis, kart_toplam),
        UYE(genel_bakis, DashboardPage, o.w->genel_bakis, gorunum),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, cari_kutusu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, fis_no_alani),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, bakiye_alani),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, tarih_alani),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, satis_tipi_kutusu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, parti_no_alani),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, para_birimi_alani),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, tablo),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, satir_ekle_butonu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, masraf_butonu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, kaydet_butonu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, liste_tablosu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, yeni_butonu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, cari_butonu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, yazdir_butonu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, liste_masraf_butonu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, parti_detay_butonu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, kapanan_kutusu),
        UYE(alis_sayfasi, PurchasePage, o.w->alis_sayfasi, arama_alani),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, tablo),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, odeme_ozet_etiketi),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, indirim_alani),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, kaydet_butonu),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, liste_tablosu),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, yeni_butonu),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, fiyat_bekleyen_butonu),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, oksuz_butonu),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, cari_butonu),
        UYE(satis_sayfasi, SalesPage, o.w->satis_sayfasi, yazdir_butonu),
        UYE(stok_sayfasi, StockPage, o.w->stok_sayfasi, tablo),
        UYE(stok_sayfasi, StockPage, o.w->stok_sayfasi, depo_kutusu),
        UYE(stok_sayfasi, StockPage, o.w->stok_sayfasi, bakiyeli_kutusu),
        UYE(stok_sayfasi, StockPage, o.w->stok_sayfasi, sifirla_butonu),
        UYE(kasa_sayfasi, CashPage, o.w->kasa_sayfasi, tablo),
        UYE(kasa_sayfasi, CashPage, o.w->kasa_sayfasi, yeni_butonu),
        UYE(kasa_sayfasi, CashPage, o.w->kasa_sayfasi, bakiye_etiketi),
        UYE(kasa_sayfasi, CashPage, o.w->kasa_sayfasi, duzenle_butonu),
        UYE(raporlar_sayfasi, ReportsPage, o.w->raporlar_sayfasi, sekmeler),
        UYE(raporlar_sayfasi, ReportsPage, o.w->raporlar_sayfasi, pdf_butonu),
        UYE(gunsonu_sayfasi, DayEndPage, o.w->gunsonu_sayfasi, tarih_alani),
        UYE(gunsonu_sayfasi, DayEndPage, o.w->gunsonu_sayfasi, silinen_kutusu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, dil_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, para_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, fis_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, gunsonu_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, kilit_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, liste_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, denetim_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, devir_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, hiz_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, tur_bolumu),
        UYE(ayarlar_sayfasi, SettingsPage, o.w->ayarlar_sayfasi, tehlike_kutusu),
        UYE(parti_penceresi, PartiDetayPenceresi, o.p, pdf_butonu),
    };
    return h;
}

// The cards of a `kartlar` map by their owner.
QWidget* kart(const Ortam& o, const QString& sahip, const QString& anahtar)
{
    // value() answers null for an unknown key, so a card that is not on the page ends at the same
    // check in hedefler() as an owner that is not listed here.
    if (sahip == u"gunsonu_sayfasi")
        return o.w->gunsonu_sayfasi->kartlar.value(anahtar, nullptr);
    if (sahip == u"parti_gorunumu")
        return o.p->gorunum->kartlar.value(anahtar, nullptr);
    return nullptr;
}

// The menu key that shows each tour's screen.
QString ekran_anahtari(const QString& tur_adi)
{
    // Matches on the section's ad and hands back its anahtar, the key sidebar->sec() takes. The
    // lot tour never gets here, because ekrana_gel() opens its window directly. A name without a
    // section gives a null string.
    for (const tur_adimlari::Bolum& b : tur_adimlari::BOLUMLER)
        if (b.ad == tur_adi)
            return b.anahtar;
    return QString();
}

// Targets that may be hidden on their screen: the orphaned-sales button while no sale lost
// its purchase (the demo has none).
const QStringList GIZLI_OLABILIR{QStringLiteral("uye:satis_sayfasi.oksuz_butonu")};

// The tables as one object: tour name, then its "adimlar" array, whose items carry the "hedef"
// text. A file that cannot be opened and text that does not parse both come back as an empty
// object, which hedefler_data() rejects.
QJsonObject tablolar()
{
    QFile f(test_destek::veri_yolu(QStringLiteral("tur_adimlari.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

// One server, one login and one main window serve all rows; only the screen in front changes
// between tours. Qt Test runs initTestCase() first, then feeds hedefler() row by row from
// hedefler_data(), then runs resimler() and last cleanupTestCase().
class TurHedefleriTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // The declaration order matters: members are destroyed in reverse, so the windows, which are
    // built on *api_, go before the client, and the client goes before the server process.
    std::unique_ptr<ApiClient> api_;
    std::unique_ptr<MainWindow> w_;
    std::unique_ptr<PartiDetayPenceresi> p_;
    // Name of the tour whose screen was last brought forward; empty until the first row.
    QString ekran_;

    // The tour's screen in front (the lot window for the lot tour).
    bool ekrana_gel(const QString& tur_adi)
    {
        // Rows of one tour follow each other, so its screen is opened and waited for once and the
        // rest of its rows reuse it.
        if (ekran_ == tur_adi)
            return true;
        ekran_ = tur_adi;
        // The lot window needs a real purchase, so it opens on the first purchase invoice of the
        // active company. With no purchase there is nothing to open, and the row fails on the
        // false returned here.
        if (tur_adi == tur_kaydi::PARTI_DETAY) {
            const QJsonArray alislar = api_->alis_faturalari(api_->aktif_sirket_id());
            if (alislar.isEmpty())
                return false;
            p_ = std::make_unique<PartiDetayPenceresi>(*api_, metin(alislar.first().toObject(), "id"), w_.get());
            p_->resize(1200, 760);
            p_->show();
            if (!QTest::qWaitForWindowExposed(p_.get()))
                return false;
        } else {
            // Leaving the lot tour closes its window, and from then on Ortam::p is null.
            p_.reset();
            w_->sidebar->sec(ekran_anahtari(tur_adi));
        }
        bekle();
        QTest::qWait(300);   // an accordion slides open
        return true;
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // A filter on the application object sees the events of every widget, so it is taken off
        // before the first window is made. When findChild() finds none there is nothing to remove.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        // On failure the server's own output becomes the test message.
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
        // The demo data have to be in place before anything else: the steps below delete a sale,
        // and the lot tour opens a purchase.
        QVERIFY(ticaretli_demo(*sunucu_));
        yerel_ayarlar::fabrika_ayarlari();
        api_ = giris(*sunucu_);
        // A sale deleted today, so that the day-end page shows its deleted receipts.
        const QJsonArray satislar = api_->satis_faturalari(api_->aktif_sirket_id());
        QVERIFY(!satislar.isEmpty());
        api_->satis_faturasi_sil(metin(satislar.first().toObject(), "id"));
        // Asks the server itself for the day-end data, so a deletion that left no trace stops the
        // run here and does not surface later as a hidden silinen_kutusu.
        QVERIFY(!api_->gun_sonu(api_->aktif_sirket_id()).value(QStringLiteral("silinenler")).toArray().isEmpty());
        // Targets are looked at here, not tours: none starts by itself.
        gosterildi_say(kimlik(*api_));
        w_ = std::make_unique<MainWindow>(*api_);
        w_->resize(1200, 760);
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        // A timer still pending would fire during one of the later waits, such as those in
        // ekrana_gel(), and could bring up a tour over the screen being examined.
        w_->ilk_tur_zamanlayicisi->stop();
    }

    void cleanupTestCase()
    {
        // The lot window goes first because it was created with w_ as an argument; the client both
        // windows use is still alive at this point.
        p_.reset();
        w_.reset();
    }

    // Makes one row per step that has a target.
    void hedefler_data()
    {
        QTest::addColumn<QString>("tur_adi");
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("hedef");
        const QJsonObject t = tablolar();
        // An empty table would give no rows to check, so it is treated as a failure.
        QVERIFY(!t.isEmpty());
        // QJsonObject walks its keys one by one, so a tour's rows stay together, which is what
        // lets ekrana_gel() skip reopening the screen.
        for (auto tur = t.constBegin(); tur != t.constEnd(); ++tur) {
            const QJsonArray adimlar = tur.value().toObject().value(QStringLiteral("adimlar")).toArray();
            for (int i = 0; i < adimlar.size(); ++i) {
                const QString hedef = adimlar.at(i).toObject().value(QStringLiteral("hedef")).toString();
                // A step marked "yok" gets no row but still counts in i, because sira indexes the
                // script's full step list. If the second of three steps is "yok", the rows end in
                // /1 and /3 and carry sira 0 and 2.
                if (hedef != u"yok")
                    QTest::addRow("%s/%d", qPrintable(tur.key()), i + 1) << tur.key() << i << hedef;
            }
        }
    }

    // Finds the target twice by separate routes, once from the table's text and once by calling
    // the script's own step, and requires the same widget from both. Visibility is checked next,
    // and for tabs and columns also the rectangle.
    void hedefler()
    {
        QFETCH(QString, tur_adi);
        QFETCH(int, sira);
        QFETCH(QString, hedef);
        QVERIFY(ekrana_gel(tur_adi));
        // Taken after ekrana_gel(), which may just have created or dropped the lot window; earlier
        // pointers could be stale.
        const Ortam o{w_.get(), p_.get()};
        // The lot tour's steps are built from the lot window, the others from the main window by
        // the builder registered under the tour's name.
        const QList<Adim> adimlar = tur_adi == tur_kaydi::PARTI_DETAY ? tur_adimlari::parti_detay_adimlari(p_.get())
                                                                      : MainWindow::TUR_KURUCULARI.value(tur_adi)(w_.get());
        // A script with fewer steps than the tables fails here, before at() is called out of
        // range.
        QVERIFY(sira < adimlar.size());
        const Adim& adim = adimlar.at(sira);
        // The target text is split at colons: kind, path, then extras.
        // "uye:satis_sayfasi.oksuz_butonu" gives tur "uye" and yol "satis_sayfasi.oksuz_butonu"; a
        // column adds its index and header text, a card its key.
        const QString tur = hedef.section(QLatin1Char(':'), 0, 0);
        const QString yol = hedef.section(QLatin1Char(':'), 1, 1);

        // What the tables name.
        QWidget* beklenen = nullptr;
        if (tur == u"menu") {
            beklenen = w_->sidebar->dugme(yol);
        } else if (tur == u"uye" || tur == u"sutun") {
            // Checked before value(), which would return an entry with an empty oku for an unknown
            // key, and calling that throws.
            QVERIFY2(UYELER().contains(yol), qPrintable(yol));
            const Uye& u = UYELER().value(yol);
            const std::optional<QWidget*> bulunan = u.oku(o);
            // The part after the dot, used for the messages: "kasa_sayfasi.tablo" gives "tablo".
            const QString ad = yol.section(QLatin1Char('.'), 1);
            QVERIFY2(bulunan.has_value(), qPrintable(QStringLiteral("%1 has no member %2").arg(QLatin1String(u.sinif), ad)));
            beklenen = *bulunan;
            QVERIFY2(beklenen, qPrintable(QStringLiteral("%1::%2 is not set").arg(QLatin1String(u.sinif), ad)));
        } else if (tur == u"kart") {
            beklenen = kart(o, yol, hedef.section(QLatin1Char(':'), 2, 2));
        } else if (tur == u"sekme") {
            // Each tab step shares this one widget; which tab is meant is settled by the rectangle
            // check further down.
            beklenen = w_->dashboard_sekmeleri->tabBar();
        }
        // Also catches a kind none of the branches knows, since beklenen is then still null.
        QVERIFY2(beklenen, qPrintable(hedef));

        // What the script points at.
        QWidget* bulunan = nullptr;
        QRect alan;
        // A step points either through alan, which yields a widget and a rectangle in it, or
        // through hedef, which yields a widget alone. In the second case the local alan stays a
        // null rectangle, so tab and column steps have to use the first form.
        if (adim.alan) {
            const TurAlani a = adim.alan();
            QVERIFY2(a.has_value(), qPrintable(hedef));
            bulunan = a->first;
            alan = a->second;
        } else {
            QVERIFY(adim.hedef);
            bulunan = adim.hedef();
        }
        // Compares pointers: it must be the very same object, not one that merely looks alike.
        QCOMPARE(bulunan, beklenen);

        // Visible on its screen, as the engine sees it; a hidden one is skipped.
        TurKaplamasi sinama(tur_adi == tur_kaydi::PARTI_DETAY ? static_cast<QWidget*>(p_.get()) : w_.get(), {});
        // A listed target must really be hidden here, and the engine must refuse to show its step.
        // Demo data that made the button visible would fail this row.
        if (GIZLI_OLABILIR.contains(hedef)) {
            QVERIFY2(!bulunan->isVisible(), qPrintable(hedef));
            QVERIFY(!sinama._gosterilebilir(adim));
        } else {
            QVERIFY2(bulunan->isVisible(), qPrintable(hedef));
            QVERIFY(sinama._gosterilebilir(adim));
        }

        // The path is the tab's index: "sekme:1" must be the tab titled "Takvim", and another
        // index must be "Defter".
        if (tur == u"sekme") {
            const int i = yol.toInt();
            // tabRect() is in the tab bar's own coordinates, so the step's rectangle has to be as
            // well.
            QCOMPARE(alan, w_->dashboard_sekmeleri->tabBar()->tabRect(i));
            QCOMPARE(w_->dashboard_sekmeleri->tabText(i), i == 1 ? QStringLiteral("Takvim") : QStringLiteral("Defter"));
        } else if (tur == u"sutun") {
            // Under its header text.
            const int i = hedef.section(QLatin1Char(':'), 2, 2).toInt();
            // Without an end index, section() takes everything from the fourth field on, so a
            // header text that contains a colon stays whole.
            const QString baslik = hedef.section(QLatin1Char(':'), 3);
            auto* tablo = qobject_cast<QTableView*>(bulunan);
            QVERIFY(tablo);
            // The index in the tables is the model's column number, which need not be the position
            // on screen.
            QCOMPARE(tablo->model()->headerData(i, Qt::Horizontal).toString(), baslik);
            QHeaderView* h = tablo->horizontalHeader();
            // The rectangle is in the table's coordinates, while logicalIndexAt() expects the
            // header's. mapFrom() works because the header is a child of the table.
            const QPoint orta = h->mapFrom(tablo, alan.center());
            // Looks up the column at the middle of the rectangle; the header accounts for
            // scrolling and moved sections, so a rectangle computed without them lands on another
            // column.
            QCOMPARE(h->logicalIndexAt(orta.x()), i);
            QCOMPARE(alan.width(), h->sectionSize(i));
            // The rectangle starts at the table's top edge and covers header and rows together:
            // with a header of 30 and a viewport of 400 pixels it must be 430 high.
            QCOMPARE(alan.top(), 0);
            QCOMPARE(alan.height(), tablo->viewport()->height() + h->height());
        }
    }

    // Declared last among the tests, so it runs after all the target rows, while this class's
    // windows are still open.
    void resimler() { tur_resimleri::resimler(false); }
};

// The class with Q_OBJECT lives in this .cpp, so its generated moc code has to be included below
// it.
TARVELO_TEST_MAIN(TurHedefleriTesti)
#include "tst_tur_hedefleri.moc"
