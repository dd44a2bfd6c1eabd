// The overview dashboard against the stand-in server: the summary cards and their period,
// the rights notice, the measure that follows the stock rows, the stock and weekly charts
// (bars, labels, hover texts, label positions after a resize) and the silent failures.

#include "api_client.h"
#include "bicim.h"
#include "grafik_denetimi.h"
#include "kabuk/sidebar.h"
#include "olcek.h"
#include "saat.h"
#include "sayfalar/yonetim/dashboard_page.h"
#include "sayfalar/yonetim/ozet_kart.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"

#include <QDeadlineTimer>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QHorizontalStackedBarSeries>
#include <QJsonArray>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QValueAxis>
#include <QtTest>

using test_destek::DiyalogCevaplayici;
using test_destek::yol_ve_sorgu;

namespace {

// One password for the whole run: init() hands it to the reset as "sifre", then logs in with it,
// and giris() takes it as its default. Changing it in one of these places alone would make the
// logins fail.
const QString PAROLA = QStringLiteral("1234");
// The resting text of the detail label under the chart. Tests compare with it to see that a hover
// has ended, named a slot that does not exist, or was wiped by a redraw.
const QString IPUCU = QStringLiteral("Ayrıntı için bir çubuğun üzerine gelin");

// One purchase line of a fixture company: a product and what came in.
struct Urun {
    QString ad;
    QString olcum;   // "agirlik" or "adet"
    // Kept as text so that a value such as "12.35" goes into the fixture as written, without
    // passing through a double. urunlu_sirket() takes an empty text as the sign that the line is
    // priced by its count.
    QString net;     // kilograms, empty for a counted product
    // May be set together with `net`: 12.35 kilograms in 1500 pieces is one line carrying both
    // figures.
    int adet = 0;    // count, 0 for none
};

// Goes through QVariant, so a numeric id comes out as text just as a string does. A missing key or
// a null gives an empty string, which the callers use as the mark of "nothing there".
QString metin(const QJsonObject& o, const char* a)
{
    return o.value(QLatin1String(a)).toVariant().toString();
}

// Builds the {"ref": name} object by which one fixture element points at another declared in the
// same call, for example a purchase line at its product "k0".
QJsonObject ref(const QString& ad)
{
    return QJsonObject{{"ref", ad}};
}

// The date form used in fixtures and in the expected query values. A test with a column of the
// same name has to call it as ::gun, since its local variable hides this function.
QString gun(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The value a stock bar set shows: the one in its own slot.
double kume_degeri(QBarSet* kume, int konum)
{
    // Set i of the stock series carries its value at index i and zeros elsewhere, so set 2 of four
    // reads 0, 0, value, 0. The caller must therefore pass the set's own position.
    return kume->at(konum);
}

} // namespace

// Lets an Urun be held in a QVariant, which is how QTest hands the data columns of
// tek_birimli_partiler() to the test. The macro belongs at global scope, after the complete type.
Q_DECLARE_METATYPE(Urun)

class GenelBakisTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // The manager's token, taken anew in init() after every reset. Tests use it to read the server
    // directly, so the expected values do not come from the page they check.
    QString jeton_;
    QString demo_sirket_;

    // Gives a logged-in client with its active company set. Tests take son_sira() only after this
    // call, so nothing asked while logging in is counted against the page.
    std::unique_ptr<ApiClient> giris(const QString& kullanici = QStringLiteral("yonetici"), const QString& sifre = PAROLA,
                                     const QString& sirket_id = QString())
    {
        auto api = std::make_unique<ApiClient>(sunucu_->adres());
        api->giris(kullanici, sifre);
        // An empty id means the demo company. urunlu_sirket() also returns an empty id when
        // seeding fails, so a test should check that id first, or it would go on to examine the
        // demo's figures instead.
        const QString aranan = sirket_id.isEmpty() ? demo_sirket_ : sirket_id;
        // The list is read with the manager's token, not the new user's, so a user with few rights
        // still gets a company. When no id matches, aktif_sirket stays as the login left it.
        for (const QJsonValue& v : sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton_).dizi())
            if (metin(v.toObject(), "id") == aranan)
                api->aktif_sirket = std::optional<QJsonObject>(v.toObject());
        return api;
    }

    // A company of its own with one purchase of today holding a line per product; further
    // purchases (already complete fixture elements) may be added, and a sale of today of what
    // `satilanlar` names of each product (by position; nothing where it names nothing).
    QString urunlu_sirket(const QString& unvan, const QList<Urun>& urunler, const QJsonArray& ek_alislar = {},
                          const QList<Urun>& satilanlar = {})
    {
        QJsonArray kartlar, kalemler;
        for (int i = 0; i < urunler.size(); ++i) {
            const Urun& u = urunler.at(i);
            // Products are referred to as "k0", "k1" and so on by position. Together with "s", "d"
            // and "c" these names are open to the extra purchases: milyonlar_ve_satissiz_hafta()
            // buys more of "k0" through them.
            const QString k = QStringLiteral("k%1").arg(i);
            kartlar.append(QJsonObject{{"ref", k}, {"company_id", ref("s")}, {"ad", u.ad}, {"stok_tipi", "urun"}, {"olcum", u.olcum},
                                       {"birim", u.olcum == u"adet" ? "adet" : "kg"}});
            QJsonObject kalem{{"stock_item_id", ref(k)}, {"depot_id", ref("d")}, {"fiyat", "1"}, {"vergi_orani", "0"}};
            // With a price of 1 and no tax the amount equals the quantity: "12.35" kilograms cost
            // "12.35", and 145 pieces without a weight cost "145". Gross and net weight are set
            // alike.
            if (!u.net.isEmpty()) {
                kalem.insert("brut_kilo", u.net);
                kalem.insert("net_kilo", u.net);
                kalem.insert("tutar", u.net);
            } else {
                kalem.insert("tutar", QString::number(u.adet));
            }
            // Added for a weighed line as well, which is how a lot gets both kilograms and a
            // count.
            if (u.adet > 0)
                kalem.insert("adet", u.adet);
            kalemler.append(kalem);
        }
        QJsonArray alislar;
        // Without products there is no purchase at all, not one with an empty line list. That is
        // how olcu_cogunlugu() gets a company that has no stock.
        if (!kalemler.isEmpty())
            alislar.append(QJsonObject{{"ref", "a"}, {"company_id", ref("s")}, {"business_partner_id", ref("c")}, {"tarih", gun(QDate::currentDate())},
                                       {"para_birimi", "TRY"}, {"parti_no", "T-1"}, {"satis_tipi", "sermaye"}, {"kalemler", kalemler}});
        for (const QJsonValue& v : ek_alislar)
            alislar.append(v);
        QJsonArray satis_kalemleri;
        int satis_tutari = 0;
        // Stops at the shorter list, since each sale entry is matched to the product at the same
        // position and needs the lot that product's purchase line made.
        for (int i = 0; i < satilanlar.size() && i < urunler.size(); ++i) {
            const Urun& u = satilanlar.at(i);
            // An entry without weight and count only holds its place, so that a later product can
            // be sold while an earlier one is not.
            if (u.net.isEmpty() && u.adet == 0)
                continue;
            // toInt() reads whole numbers only: "75" gives 75, but "12.35" would give 0. The
            // weights in `satilanlar` must therefore be whole kilograms.
            const int tutar = u.net.isEmpty() ? u.adet : u.net.toInt();
            // Lots are addressed through the purchase's own ref "a" and are numbered from 1, while
            // the loop counts from 0: product "k0" is sold from "a.lot1".
            QJsonObject kalem{{"lot_id", ref(QStringLiteral("a.lot%1").arg(i + 1))}, {"fiyat", "1"}, {"vergi_orani", "0"}, {"tutar", QString::number(tutar)}};
            if (!u.net.isEmpty()) {
                kalem.insert("brut_kilo", u.net);
                kalem.insert("net_kilo", u.net);
            }
            // The sale line names its count "koli_sayisi", where the purchase line above names it
            // "adet".
            if (u.adet > 0)
                kalem.insert("koli_sayisi", u.adet);
            satis_kalemleri.append(kalem);
            // Summed because the single open-account payment below must cover the whole sale: with
            // no discount, lines of 40 and 75 ask for a payment of 115.
            satis_tutari += tutar;
        }
        QJsonArray satislar;
        if (!satis_kalemleri.isEmpty())
            satislar.append(QJsonObject{{"company_id", ref("s")}, {"business_partner_id", ref("c")}, {"tarih", gun(QDate::currentDate())},
                                        {"para_birimi", "TRY"}, {"odeme_tipi", "acik_hesap"}, {"indirim_tutari", "0"},
                                        {"odemeler", QJsonArray{QJsonObject{{"odeme_tipi", "acik_hesap"}, {"tutar", QString::number(satis_tutari)}}}},
                                        {"kalemler", satis_kalemleri}});
        const QJsonObject r = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s"}, {"unvan", unvan}, {"ana_para_birimi", "TRY"}}}},
            {"depolar", QJsonArray{QJsonObject{{"ref", "d"}, {"company_id", ref("s")}, {"kod", "D1"}, {"ad", "Depo"}}}},
            {"cariler", QJsonArray{QJsonObject{{"ref", "c"}, {"company_id", ref("s")}, {"unvan", "Tedarikçi"}, {"kart_tipi", "tedarikci"}}}},
            {"stok_kartlari", kartlar},
            {"alislar", alislar},
            {"satislar", satislar}});
        // A failed seeding is only reported here. The id read from the empty answer is then empty
        // too, and it is up to the calling test to stop on it.
        if (r.isEmpty())
            qWarning() << sunucu_->son_hata();
        return metin(r, "s");
    }

    // N weighed products "Ürün 01".. with 10, 20, ... kilograms.
    static QList<Urun> tartili_urunler(int n)
    {
        QList<Urun> l;
        // The number is padded to two digits, so product n is found as "Ürün 09" or "Ürün 20".
        // Weights differ by 10 from one to the next, so the order of the bars never hangs on a
        // tie.
        for (int i = 1; i <= n; ++i)
            l.append({QStringLiteral("Ürün %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("agirlik"), QString::number(i * 10), 0});
        return l;
    }

    // The sequence number of the newest logged request, or 0 for an empty log. It serves as a
    // mark: take it before an action, then hand it to istekler_sonra() to see what that action
    // asked.
    qint64 son_sira()
    {
        const QJsonArray l = sunucu_->istekler();
        return l.isEmpty() ? 0 : l.last().toObject().value(QStringLiteral("sira")).toInteger();
    }

    // Each later request as "GET /path", without its query. Comparing the whole list checks the
    // number, the kind and the order of the requests at once; an empty list means that nothing was
    // asked.
    QStringList istekler_sonra(qint64 sira)
    {
        QStringList l;
        for (const QJsonValue& v : sunucu_->istekler(sira))
            l << v.toObject().value(QStringLiteral("yontem")).toString() + QLatin1Char(' ') + v.toObject().value(QStringLiteral("yol")).toString();
        return l;
    }

    // Shows the page, which is what makes it load, and waits until its window is exposed so that
    // the layout has real sizes. A failing QVERIFY leaves only this helper, and the calling test
    // runs on.
    void goster(DashboardPage& s, const QSize& boyut = QSize(1200, 820))
    {
        s.resize(boyut);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
    }

    // Per product name, the remaining kilograms and counts of "/stok/bakiye" summed.
    QPair<QHash<QString, Ondalik>, QHash<QString, qint64>> bakiye_toplamlari(const QString& sirket)
    {
        // Reads the same endpoint with the same filter as the page but adds the rows up here, as
        // an independent figure to hold the chart against.
        QHash<QString, Ondalik> kilo;
        QHash<QString, qint64> koli;
        const QJsonObject y =
            sunucu_->get(yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{"company_id", sirket}, {"sadece_bakiyeli", "true"}}), jeton_).nesne();
        for (const QJsonValue& v : y.value(QStringLiteral("satirlar")).toArray()) {
            const QJsonObject s = v.toObject();
            // A product can come in several rows, so the values are added under its name; the
            // first row of a name starts from a default value. Kilograms that cannot be read count
            // as zero.
            kilo[metin(s, "stok_adi")] += sayi_oku(s.value(QStringLiteral("kalan_kg"))).value_or(SIFIR);
            koli[metin(s, "stok_adi")] += s.value(QStringLiteral("kalan_koli")).toInteger();
        }
        return {kilo, koli};
    }

    // The stock bars from the bottom up: (name, value).
    static QList<QPair<QString, double>> stok_cubuklari(DashboardPage& s)
    {
        QList<QPair<QString, double>> l;
        // There is no stock series while the weekly chart is shown; the result is then an empty
        // list, not a crash.
        if (!s._stok_serisi)
            return l;
        const QList<QBarSet*> kumeler = s._stok_serisi->barSets();
        // The index serves twice, as the set's place in the series and as its slot within the set.
        // Place 0 is the lowest bar, so last() in the tests means the top one.
        for (int i = 0; i < kumeler.size(); ++i)
            l.append({kumeler.at(i)->label(), kume_degeri(kumeler.at(i), i)});
        return l;
    }

    // Texts of hidden labels are included. The weekly chart may hide a label, so this tells which
    // labels exist and in what order, not which can be seen.
    static QStringList etiket_metinleri(DashboardPage& s)
    {
        QStringList l;
        for (const auto& e : s._deger_etiketleri)
            l << e.oge->text();
        return l;
    }

    // Every value label against its bar, worked out from the plot area and the axis ranges
    // (not through the chart's own mapping).
    static void etiketler_cubuklarinda_mi(DashboardPage& s)
    {
        const QRectF alan = s.grafik->plotArea();
        QVERIFY(!s._deger_etiketleri.isEmpty());
        // The two charts are turned against each other: weekly bars stand on a horizontal category
        // axis, stock bars lie beside a vertical one. The value axis has to be fetched from the
        // other side accordingly.
        const bool hafta = s._mod == u"hafta";
        auto* deger_ekseni = qobject_cast<QValueAxis*>(s.grafik->axes(hafta ? Qt::Vertical : Qt::Horizontal).value(0));
        QVERIFY(deger_ekseni);
        const double n = s._kategoriler.size();
        for (const auto& e : s._deger_etiketleri) {
            // How far along the axis the value lies, from 0 to 1. On an axis from 0 to 1250 a
            // value of 1000 gives 0.8 of the plot's length.
            const double oran = (e.deger - deger_ekseni->min()) / (deger_ekseni->max() - deger_ekseni->min());
            const QRectF kutu = e.oge->sceneBoundingRect();
            // The plot area is in the chart's coordinates and the label's box in the scene's. The
            // chart's origin in the scene is added so that both can be compared.
            const QPointF yer = s.grafik->mapToScene(QPointF());
            if (hafta) {
                // Each of the n categories takes an equal share of the width, and its centre lies
                // half a share in. With 8 weeks on 800 pixels, position 5.93 gives 6.43 / 8 * 800
                // = 643.
                const double x = yer.x() + alan.left() + (e.konum + 0.5) / n * alan.width();
                // Scene coordinates grow downwards, so the top of the bar is the plot's bottom
                // less the bar's height.
                const double y = yer.y() + alan.bottom() - oran * alan.height();
                QVERIFY2(qAbs(kutu.center().x() - x) <= 2, qPrintable(QStringLiteral("%1 %2").arg(kutu.center().x()).arg(x)));
                // The normal place: the label's lower edge 4 pixels above the bar's top, with 2
                // pixels of tolerance for rounding.
                if (qAbs(kutu.bottom() + 4 - y) <= 2)
                    continue;
                // Raised above its bar only to stand just on what lies under it: a bar
                // beside its own, or a label shown.
                QVERIFY2(kutu.bottom() + 4 < y, qPrintable(QStringLiteral("%1 %2").arg(kutu.bottom()).arg(y)));
                // What can hold up a raised label: the bars of the weekly chart and the other
                // labels in view. Hidden labels are left out, as nothing may rest on something
                // that is not drawn.
                QList<QRectF> altindakiler = grafik_denetimi::hafta_cubuklari(s);
                for (const auto& o : s._deger_etiketleri)
                    if (o.oge != e.oge && o.oge->isVisible())
                        altindakiler << o.oge->sceneBoundingRect();
                bool dayanir = false;
                // A support must overlap the label sideways, with a pixel of slack at either side,
                // and its top must lie about 2 pixels under the label's lower edge.
                for (const QRectF& a : std::as_const(altindakiler))
                    dayanir = dayanir || (a.left() < kutu.right() + 1 && a.right() > kutu.left() - 1 && qAbs(a.top() - 2 - kutu.bottom()) <= 2);
                QVERIFY2(dayanir, qPrintable(QStringLiteral("\"%1\" raised to %2, over nothing").arg(e.oge->text()).arg(kutu.bottom())));
            } else {
                const double x = yer.x() + alan.left() + oran * alan.width();
                // Stock categories are counted from the bottom, so position 0 lies lowest and a
                // higher position gives a smaller y.
                const double y = yer.y() + alan.bottom() - (e.konum + 0.5) / n * alan.height();
                // A stock label starts 8 pixels to the right of the bar's end and is centred on
                // the bar's height.
                QVERIFY2(qAbs(kutu.left() - 8 - x) <= 2, qPrintable(QStringLiteral("%1 %2").arg(kutu.left()).arg(x)));
                QVERIFY2(qAbs(kutu.center().y() - y) <= 2, qPrintable(QStringLiteral("%1 %2").arg(kutu.center().y()).arg(y)));
            }
        }
    }

    QString goruntu_yolu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // The tests show pages at exact sizes and measure within them, so this object is taken off
        // the application's event filters and no longer sees their windows' events. When there is
        // none, nothing needs removing.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        // One server process serves the whole run, and init() brings its data back between tests.
        // If it does not start, this function fails and QtTest runs none of the tests.
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    // Runs before every test and every data row. The order counts: the reset comes first, then the
    // login, then the demo's id is read with the new token.
    void init()
    {
        // The demo business with its purchases, sales and write-off.
        QCOMPARE(sunucu_->post(QStringLiteral("/_test/sifirla"),
                               QJsonObject{{"demo", true}, {"ticaret", true}, {"sifre", PAROLA}, {"pin", "5678"}}).durum, 200);
        DiyalogCevaplayici::temizle();
        saat::ayarla(std::nullopt);
        jeton_ = sunucu_->giris(QStringLiteral("yonetici"), PAROLA);
        // first() is the demo only because the list is read right after the reset, before the test
        // seeds companies of its own.
        demo_sirket_ = metin(sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton_).dizi().first().toObject(), "id");
    }

    // Runs after every test and data row. The first check catches a test that prepared an answer
    // for a dialog which then never came.
    void cleanup()
    {
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // hatalar_sessiz() ends with its last fault still in place; it is taken off here.
        sunucu_->arizalari_temizle();
        // hafta_araligi() sets the clock to a fixed day in 2024. Without this it would also rule
        // whatever runs before the next reset of the clock.
        saat::ayarla(std::nullopt);
    }

    // Constructing the page must not load anything: the requests belong to showing it. The rest
    // pins the starting state, which later tests rely on when they press just one switch.
    void ilk_halinde_sunucu_sorulmaz()
    {
        auto api = giris();
        const qint64 sira = son_sira();
        DashboardPage s(*api);
        QCOMPARE(istekler_sonra(sira), QStringList());
        for (OzetKart* k : {s.kart_toplam, s.kart_parti, s.kart_gelen, s.kart_satilan}) {
            QCOMPARE(k->deger_etiketi->text(), QStringLiteral("—"));
            // isHidden() and not isVisible(): the page itself was never shown, so isVisible()
            // would be false for every child. isHidden() tells whether this label was hidden on
            // its own account.
            QVERIFY(k->ikinci_etiket->isHidden());
        }
        QCOMPARE(s.kart_toplam->baslik_etiketi->text(), QStringLiteral("Kalan stok (güncel)"));
        QCOMPARE(s.kart_parti->baslik_etiketi->text(), QStringLiteral("Açık parti (güncel)"));
        QCOMPARE(s.kart_gelen->baslik_etiketi->text(), QStringLiteral("Gelen"));
        QCOMPARE(s.kart_satilan->baslik_etiketi->text(), QStringLiteral("Satılan"));
        QCOMPARE(s.kart_donem_secici->secili_deger().toInt(), 30);
        QCOMPARE(s.mod_secici->secili_deger().toString(), QStringLiteral("stok"));
        QCOMPARE(s.kapsam_secici->secili_deger().toBool(), false);
        QCOMPARE(s.olcu_secici->secili_deger().toString(), QStringLiteral("agirlik"));
        QVERIFY(s.grafik->series().isEmpty());
        QCOMPARE(s.detay_etiketi->text(), IPUCU);
        QVERIFY(s.yetki_uyarisi->isHidden());
    }

    void demo_isletmesinin_kartlari()
    {
        auto api = giris();
        const qint64 sira = son_sira();
        DashboardPage s(*api);
        goster(s);
        // Stock rows, weekly rows, then the cards: one request each, in that order.
        QCOMPARE(istekler_sonra(sira),
                 (QStringList{"GET /stok/bakiye", "GET /raporlar/haftalik-ozet", "GET /raporlar/donem-ozeti"}));
        // The log is read by position, which works because the order was checked just above: entry
        // 0 is the stock query and entry 2 the period summary.
        const QJsonArray log = sunucu_->istekler(sira);
        const QJsonObject bakiye = log.at(0).toObject().value("sorgu").toObject();
        QCOMPARE(metin(bakiye, "sadece_bakiyeli"), QStringLiteral("true"));
        QVERIFY(!bakiye.contains("depot_id"));
        const QJsonObject ozet = log.at(2).toObject().value("sorgu").toObject();
        QCOMPARE(metin(ozet, "company_id"), demo_sirket_);
        // The default period of 30 days becomes a start date 30 days before today. The end is left
        // out of the query altogether, not sent as today.
        QCOMPARE(metin(ozet, "baslangic"), gun(QDate::currentDate().addDays(-30)));
        QVERIFY(!ozet.contains("bitis"));

        // The remaining stock is the sum of the weighed products, 925 + 600 + 1.050 = 2.575 kg,
        // with the 200 pieces of Marul told apart on the second line.
        QCOMPARE(s.kart_toplam->deger_etiketi->text(), QStringLiteral("2.575 kg"));
        QCOMPARE(s.kart_toplam->ikinci_etiket->text(), QStringLiteral("200 adet"));
        QVERIFY(s.kart_toplam->ikinci_etiket->isVisible());
        QCOMPARE(s.kart_parti->deger_etiketi->text(), QStringLiteral("3"));
        QVERIFY(s.kart_parti->ikinci_etiket->isHidden());
        QCOMPARE(s.kart_gelen->deger_etiketi->text(), QStringLiteral("4.600 kg"));
        QCOMPARE(s.kart_gelen->ikinci_etiket->text(), QStringLiteral("300 adet"));
        QCOMPARE(s.kart_satilan->deger_etiketi->text(), QStringLiteral("2.000 kg"));
        QCOMPARE(s.kart_satilan->ikinci_etiket->text(), QStringLiteral("100 adet"));

        // Every show loads again.
        s.hide();
        const qint64 sira2 = son_sira();
        s.show();
        QCOMPARE(istekler_sonra(sira2).size(), 3);
    }

    void kart_donemi_data()
    {
        // The button's position in the period switch, counted from 0.
        QTest::addColumn<int>("dugme");
        QTest::addColumn<int>("gun");   // -1: no start date
        QTest::newRow("Son 7 gün") << 0 << 7;
        // This one is already selected when the page opens. The row shows that pressing the
        // selected period still asks for the summary again.
        QTest::newRow("Son 30 gün") << 1 << 30;
        QTest::newRow("Son 45 gün") << 2 << 45;
        QTest::newRow("Son 90 gün") << 3 << 90;
        QTest::newRow("Tüm dönem") << 4 << -1;
    }

    void kart_donemi()
    {
        QFETCH(int, dugme);
        QFETCH(int, gun);
        auto api = giris();
        DashboardPage s(*api);
        goster(s);
        // The pointers are kept to prove that the chart is not rebuilt: a redraw would put another
        // series in place. In the stock view the weekly one is null and has to stay null.
        QBarSeries* hafta_onceki = s._hafta_serisi;
        QHorizontalStackedBarSeries* stok_onceki = s._stok_serisi;
        const qint64 sira = son_sira();
        QTest::mouseClick(s.kart_donem_secici->dugmeler().at(dugme), Qt::LeftButton);
        // Only the cards reload.
        QCOMPARE(istekler_sonra(sira), QStringList{"GET /raporlar/donem-ozeti"});
        QCOMPARE(s._stok_serisi, stok_onceki);
        QCOMPARE(s._hafta_serisi, hafta_onceki);
        const QJsonObject sorgu = sunucu_->istekler(sira).at(0).toObject().value("sorgu").toObject();
        // The whole period is asked for by leaving the start date out, not by sending a very early
        // one.
        if (gun < 0)
            QVERIFY(!sorgu.contains("baslangic"));
        else
            QCOMPARE(metin(sorgu, "baslangic"), ::gun(QDate::currentDate().addDays(-gun)));
        QVERIFY(!sorgu.contains("bitis"));
        // The remaining stock is that of today, so it reads the same whichever period is chosen.
        QCOMPARE(s.kart_toplam->deger_etiketi->text(), QStringLiteral("2.575 kg"));
    }

    void yetki_uyarisi_data()
    {
        // A JSON value and not a list, because null has a meaning of its own here: it stands for a
        // user without restrictions, unlike a list that names sections.
        QTest::addColumn<QJsonValue>("yetkiler");
        QTest::addColumn<QString>("uyari");   // empty: none
        const QString kalip = QStringLiteral("Bu ekrandaki özetler şu bölümlerden besleniyor ve yetkiniz yok: %1. Yöneticinizden isteyebilirsiniz.");
        QTest::newRow("stok yok") << QJsonValue(QJsonArray{"raporlar", "defter"}) << kalip.arg("Stok");
        QTest::newRow("raporlar yok") << QJsonValue(QJsonArray{"stok"}) << kalip.arg("Raporlar");
        // When both are missing, the names are joined with a comma, Raporlar before Stok.
        QTest::newRow("ikisi de yok") << QJsonValue(QJsonArray{"alis"}) << kalip.arg("Raporlar, Stok");
        QTest::newRow("ikisi de var") << QJsonValue(QJsonArray{"stok", "raporlar"}) << QString();
        QTest::newRow("kısıtsız") << QJsonValue(QJsonValue::Null) << QString();
    }

    void yetki_uyarisi()
    {
        QFETCH(QJsonValue, yetkiler);
        QFETCH(QString, uyari);
        const QJsonObject r = sunucu_->tohum(QJsonObject{{"kullanicilar", QJsonArray{QJsonObject{
                                                              {"ref", "u"}, {"kullanici_adi", "okur"}, {"ad_soyad", "Okur"}, {"sifre", "4321"}, {"yetkiler", yetkiler}}}}});
        QVERIFY2(!r.isEmpty(), qPrintable(sunucu_->son_hata()));
        // The new user logs in, but giris() still finds the demo company, since it reads the
        // company list with the manager's token.
        auto api = giris(QStringLiteral("okur"), QStringLiteral("4321"));
        const qint64 sira = son_sira();
        DashboardPage s(*api);
        goster(s);
        if (uyari.isEmpty()) {
            QVERIFY(s.yetki_uyarisi->isHidden());
            QCOMPARE(istekler_sonra(sira).size(), 3);
            // A figure instead of the dash shows that the answers reached the cards, not only that
            // the requests were sent.
            QCOMPARE(s.kart_parti->deger_etiketi->text(), QStringLiteral("3"));
        } else {
            QVERIFY(s.yetki_uyarisi->isVisible());
            QCOMPARE(s.yetki_uyarisi->text(), uyari);
            // One missing right stops every request, including those for the section the user may
            // read. In the "stok yok" row the reports are allowed and still not asked for.
            QCOMPARE(istekler_sonra(sira), QStringList());
            QCOMPARE(s.kart_parti->deger_etiketi->text(), QStringLiteral("—"));
            // Nor does the period switch under the notice.
            QTest::mouseClick(s.kart_donem_secici->dugmeler().at(0), Qt::LeftButton);
            QCOMPARE(istekler_sonra(sira), QStringList());
            QCOMPARE(s.kart_parti->deger_etiketi->text(), QStringLiteral("—"));
        }
    }

    // Counts win only with a real majority: 3 of 5 gives "adet", while 2 against 2 stays with
    // "agirlik", as does a company without stock.
    void olcu_cogunlugu_data()
    {
        QTest::addColumn<int>("adetli");
        QTest::addColumn<int>("tartili");
        QTest::addColumn<QString>("olcu");
        QTest::newRow("üç adet iki kilo") << 3 << 2 << "adet";
        QTest::newRow("iki iki") << 2 << 2 << "agirlik";
        QTest::newRow("hepsi adet") << 1 << 0 << "adet";
        QTest::newRow("stok yok") << 0 << 0 << "agirlik";
    }

    void olcu_cogunlugu()
    {
        QFETCH(int, adetli);
        QFETCH(int, tartili);
        QFETCH(QString, olcu);
        QList<Urun> urunler;
        for (int i = 0; i < adetli; ++i)
            urunler.append({QStringLiteral("Adetli %1").arg(i), QStringLiteral("adet"), QString(), 10 + i});
        for (int i = 0; i < tartili; ++i)
            urunler.append({QStringLiteral("Tartılı %1").arg(i), QStringLiteral("agirlik"), QString::number(50 + i), 0});
        const QString sirket = urunlu_sirket(QStringLiteral("Ölçü Ltd."), urunler);
        QVERIFY(!sirket.isEmpty());
        auto api = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s(*api);
        goster(s);
        QCOMPARE(s.olcu_secici->secili_deger().toString(), olcu);
        QCOMPARE(s.grafik->title(), olcu == u"adet" ? QStringLiteral("Ürün bazında kalan stok (Adet)")
                                                      : QStringLiteral("Ürün bazında kalan stok (Kilo)"));
        // Every product has its bar whatever the measure, also one with nothing in the measure
        // shown. In the "stok yok" row the series has to exist and hold no set.
        QCOMPARE(s._stok_serisi->count(), adetli + tartili);

        // Once the user clicks "Kilo", later reloads keep it.
        QTest::mouseClick(s.olcu_secici->dugmeler().at(0), Qt::LeftButton);
        QCOMPARE(s.grafik->title(), QStringLiteral("Ürün bazında kalan stok (Kilo)"));
        // In the "üç adet iki kilo" row the rows still speak for counts, so a reload that chose
        // the measure afresh would fall back to "adet". The user's click must win over that.
        s.yenile();
        QCOMPARE(s.olcu_secici->secili_deger().toString(), QStringLiteral("agirlik"));
        QCOMPARE(s.grafik->title(), QStringLiteral("Ürün bazında kalan stok (Kilo)"));
    }

    void stok_cubuklari_bakiyeye_esit()
    {
        auto api = giris();
        DashboardPage s(*api);
        goster(s);
        const auto [kilo, koli] = bakiye_toplamlari(demo_sirket_);
        QCOMPARE(kilo.size(), 4);
        // A fixed figure beside the computed ones: without it, a sum and a chart that were both
        // empty or both wrong in the same way would agree.
        QCOMPARE(kilo.value("Domates"), Ondalik(925));

        // Weight view (most rows are weighed): each set is named after its product and shows
        // the product's kilograms; the largest is on top.
        QCOMPARE(s._adet_gorunumu(), false);
        QList<QPair<QString, double>> cubuklar = stok_cubuklari(s);
        QCOMPARE(cubuklar.size(), 4);
        for (const auto& [ad, deger] : cubuklar)
            QCOMPARE(deger, kilo.value(ad).cift());
        // Marul lies lowest because it has no kilograms at all: its 200 pieces do not count
        // towards the order in the weight view.
        QCOMPARE(cubuklar.last().first, QStringLiteral("Portakal"));
        QCOMPARE(cubuklar.first().first, QStringLiteral("Marul"));
        // Every set holds 0 outside its own slot.
        const QList<QBarSet*> kumeler = s._stok_serisi->barSets();
        for (int i = 0; i < kumeler.size(); ++i)
            for (int j = 0; j < kumeler.size(); ++j)
                if (i != j)
                    QCOMPARE(kumeler.at(i)->at(j), 0.0);
        QCOMPARE(s._kategoriler, (QStringList{"Marul", "Salatalık", "Domates", "Portakal"}));
        QCOMPARE(qobject_cast<QBarCategoryAxis*>(s.grafik->axes(Qt::Vertical).value(0))->categories(), s._kategoriler);
        // Qt's own bar labels stay off because the page draws the texts itself; they are the ones
        // in _deger_etiketleri.
        QVERIFY(!s._stok_serisi->isLabelsVisible());
        QVERIFY(!s.grafik->legend()->isVisible());
        // Marul is told in pieces even in the weight view, since it has no weight to show.
        QCOMPARE(etiket_metinleri(s), (QStringList{"200 adet", "600 kg", "925 kg", "1.050 kg"}));
        // The value axis leaves room beyond the largest bar.
        auto* eksen = qobject_cast<QValueAxis*>(s.grafik->axes(Qt::Horizontal).value(0));
        // 1.050 * 1.18 = 1.239, so the longest bar ends well before the plot does and its label
        // fits beside it. The tiny allowance is for floating-point rounding.
        QVERIFY(eksen->max() >= 1050 * 1.18 - 1e-6);

        // The count view draws the counts.
        QTest::mouseClick(s.olcu_secici->dugmeler().at(1), Qt::LeftButton);
        QCOMPARE(s.grafik->title(), QStringLiteral("Ürün bazında kalan stok (Adet)"));
        cubuklar = stok_cubuklari(s);
        // The three weighed products have no pieces, so their bars are 0 here and only Marul has
        // length.
        for (const auto& [ad, deger] : cubuklar)
            QCOMPARE(deger, double(koli.value(ad)));
        QCOMPARE(cubuklar.last(), (QPair<QString, double>{"Marul", 200}));
        QCOMPARE(etiket_metinleri(s).last(), QStringLiteral("200 adet"));
        // Equal counts keep the order in which the products first came among the rows, so
        // the last of them to appear is drawn at the bottom.
        QStringList sira;
        const QJsonObject y =
            sunucu_->get(yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{"company_id", demo_sirket_}, {"sadece_bakiyeli", "true"}}), jeton_).nesne();
        for (const QJsonValue& v : y.value(QStringLiteral("satirlar")).toArray())
            if (const QString ad = metin(v.toObject(), "stok_adi"); !sira.contains(ad) && ad != u"Marul")
                sira << ad;
        QCOMPARE(sira.size(), 3);
        // Reversed because the bars are counted from the bottom: names first met as A, B, C are
        // drawn C, B, A, with Marul above them.
        QStringList beklenen(sira.crbegin(), sira.crend());
        beklenen << QStringLiteral("Marul");
        QCOMPARE(s._kategoriler, beklenen);
        QCOMPARE(etiket_metinleri(s).first(), QStringLiteral("%1 kg").arg(sayi_yaz(kilo.value(sira.last()), 1)));
    }

    // A long stock list (a large business's is tens of megabytes, read without its rows'
    // objects) gives the bars and the measure of its rows summed one by one.
    void uzun_stok_listesi()
    {
        QJsonArray kartlar, alislar;
        // 37 is prime, so the step of 7 used below reaches every product within 37 lines. Of the
        // 37, the 13 whose number divides by 3 are counted ones.
        const int URUN = 37;
        for (int u = 0; u < URUN; ++u)
            kartlar.append(QJsonObject{{"ref", QStringLiteral("k%1").arg(u)}, {"company_id", ref("s")}, {"ad", QStringLiteral("Ürün %1").arg(u)},
                                       {"stok_tipi", "urun"}, {"olcum", u % 3 == 0 ? "adet" : "agirlik"}, {"birim", u % 3 == 0 ? "adet" : "kg"}});
        // Four purchases of different days: the list, oldest first, mixes their products.
        for (int a = 0; a < 4; ++a) {
            QJsonArray kalemler;
            for (int i = 0; i < 700; ++i) {
                // The purchase number shifts the start: purchase 0 begins with products 0, 7, 14
                // and purchase 1 with 5, 12, 19. Rows of one product thus lie scattered through
                // the list, not side by side.
                const int u = (i * 7 + a * 5) % URUN;
                QJsonObject kalem{{"stock_item_id", ref(QStringLiteral("k%1").arg(u))}, {"depot_id", ref("d")}, {"fiyat", "1"}, {"vergi_orani", "0"}};
                if (u % 3 == 0) {
                    kalem.insert("tutar", QString::number(1 + i % 9));
                    kalem.insert("adet", 1 + i % 9);
                } else {
                    // Three decimals, different from line to line: i = 123 gives 1 + 23 = 24 and
                    // "123", so "24.123". Sums of such values show up a digit lost on the way.
                    const QString kilo = QStringLiteral("%1.%2").arg(1 + i % 50).arg(i % 1000, 3, 10, QLatin1Char('0'));
                    kalem.insert("brut_kilo", kilo);
                    kalem.insert("net_kilo", kilo);
                    kalem.insert("tutar", QString::number(1 + i % 50));
                    // Three of four weighed lines carry a count too, so both totals of a weighed
                    // product are put to work.
                    if (i % 4 != 0)
                        kalem.insert("adet", i % 4);
                }
                kalemler.append(kalem);
            }
            alislar.append(QJsonObject{{"company_id", ref("s")}, {"business_partner_id", ref("c")}, {"tarih", gun(QDate::currentDate().addDays(a - 3))},
                                       {"para_birimi", "TRY"}, {"parti_no", QStringLiteral("U-%1").arg(a)}, {"satis_tipi", "sermaye"}, {"kalemler", kalemler}});
        }
        const QJsonObject r = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s"}, {"unvan", "Uzun Liste Ltd."}, {"ana_para_birimi", "TRY"}}}},
            {"depolar", QJsonArray{QJsonObject{{"ref", "d"}, {"company_id", ref("s")}, {"kod", "D1"}, {"ad", "Depo"}}}},
            {"cariler", QJsonArray{QJsonObject{{"ref", "c"}, {"company_id", ref("s")}, {"unvan", "Tedarikçi"}, {"kart_tipi", "tedarikci"}}}},
            {"stok_kartlari", kartlar},
            {"alislar", alislar}});
        QVERIFY2(!r.isEmpty(), qPrintable(sunucu_->son_hata()));
        const QString sirket = metin(r, "s");

        const test_destek::HttpYaniti y =
            sunucu_->get(yol_ve_sorgu(QStringLiteral("/stok/bakiye"), {{"company_id", sirket}, {"sadece_bakiyeli", "true"}}), jeton_);
        QStringList sira;
        QHash<QString, Ondalik> kilo;
        QHash<QString, qint64> koli;
        int adetli = 0;
        const QJsonArray satirlar = y.nesne().value(QStringLiteral("satirlar")).toArray();
        // 4 purchases of 700 lines: each line has a row of its own, although every product appears
        // many times.
        QCOMPARE(satirlar.size(), 2800);
        for (const QJsonValue& v : satirlar) {
            const QJsonObject s = v.toObject();
            const QString ad = metin(s, "stok_adi");
            // Notes the names in the order they first come, which is the order the page's totals
            // must keep.
            if (!sira.contains(ad))
                sira << ad;
            kilo[ad] += sayi_oku(s.value(QStringLiteral("kalan_kg"))).value_or(SIFIR);
            koli[ad] += s.value(QStringLiteral("kalan_koli")).toInteger();
            adetli += metin(s, "olcum") == u"adet";
        }
        QCOMPARE(sira.size(), URUN);
        // A condition of the test itself: under half of the rows are counted ones, about 13 in 37,
        // so the weight measure expected further down is the right one.
        QVERIFY(2 * adetli < satirlar.size());

        auto api = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s(*api);
        goster(s);
        // The products in the order they first came, beside the entry of the rest the chart adds.
        QVERIFY(s._diger_adi);
        QCOMPARE(s._urun_toplamlari.urunler(), QStringList(sira) << *s._diger_adi);
        QCOMPARE(s._urun_kolileri.urunler(), QStringList(sira) << *s._diger_adi);
        for (const QString& ad : std::as_const(sira)) {
            // Compared as text, so the totals have to agree digit for digit and not merely within
            // the precision of a double.
            QCOMPARE(s._urun_toplamlari.deger(ad).metin(), kilo.value(ad).metin());
            QCOMPARE(s._urun_kolileri.deger(ad), koli.value(ad));
        }
        QCOMPARE(s.olcu_secici->secili_deger().toString(), QStringLiteral("agirlik"));
        // Twelve bars and the rest, the largest on top.
        const QList<QPair<QString, double>> cubuklar = stok_cubuklari(s);
        QCOMPARE(cubuklar.size(), DashboardPage::AZAMI_CUBUK + 1);
        // 37 products less the 12 with bars of their own leave 25 in the rest. It stands at the
        // bottom by rule, whatever its total comes to.
        QCOMPARE(cubuklar.first().first, QStringLiteral("Diğer (%1 ürün)").arg(URUN - DashboardPage::AZAMI_CUBUK));
        Ondalik en_cok;
        for (const Ondalik& d : std::as_const(kilo))
            en_cok = std::max(en_cok, d);
        QCOMPARE(cubuklar.last().second, en_cok.cift());
    }

    // 12 bars is the limit. At 12 products nothing is merged; from the 13th on the rest has a bar
    // of its own, even when it holds a single product, so 13 and 15 products both give 13 bars.
    void diger_urunler_data()
    {
        QTest::addColumn<int>("urun_sayisi");
        QTest::addColumn<int>("cubuk");
        QTest::addColumn<QString>("diger");   // the bottom bar's name, empty for none
        QTest::newRow("12 ürün") << 12 << 12 << QString();
        QTest::newRow("13 ürün") << 13 << 13 << "Diğer (1 ürün)";
        QTest::newRow("15 ürün") << 15 << 13 << "Diğer (3 ürün)";
    }

    void diger_urunler()
    {
        QFETCH(int, urun_sayisi);
        QFETCH(int, cubuk);
        QFETCH(QString, diger);
        const QString sirket = urunlu_sirket(QStringLiteral("Çok Ürünlü Ltd."), tartili_urunler(urun_sayisi));
        QVERIFY(!sirket.isEmpty());
        auto api = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s(*api);
        goster(s);
        const QList<QPair<QString, double>> ilk = stok_cubuklari(s);
        QCOMPARE(ilk.size(), cubuk);
        // The largest on top, the smallest product drawn just above the rest.
        QCOMPARE(ilk.last().first, QStringLiteral("Ürün %1").arg(urun_sayisi, 2, 10, QLatin1Char('0')));
        if (diger.isEmpty()) {
            QVERIFY(!s._diger_adi);
            QCOMPARE(ilk.first().first, QStringLiteral("Ürün 01"));
        } else {
            QCOMPARE(ilk.first().first, diger);
            // The smallest ones are merged. With 15 products these are the first three, 10 + 20 +
            // 30 = 60 kilograms, which is more than the 40 of the smallest bar kept, and still the
            // rest lies under it.
            const int birlesen = urun_sayisi - 12;
            double toplam = 0;
            for (int i = 1; i <= birlesen; ++i)
                toplam += i * 10;
            QCOMPARE(ilk.first().second, toplam);
            QCOMPARE(etiket_metinleri(s).first(), QStringLiteral("%1 kg").arg(int(toplam)));
            // Its hover shows both figures like any product.
            emit s._stok_serisi->hovered(true, 0, s._stok_serisi->barSets().first());
            QCOMPARE(s.detay_etiketi->text(), QStringLiteral("%1  —  %2 kg kalan").arg(diger).arg(int(toplam)));
        }

        // "Tümü" draws every product; back again gives the same bars as before.
        QTest::mouseClick(s.kapsam_secici->dugmeler().at(1), Qt::LeftButton);
        const QList<QPair<QString, double>> tumu = stok_cubuklari(s);
        QCOMPARE(tumu.size(), urun_sayisi);
        // Drawing everything must also drop the stored name of the rest, as no bar carries it now.
        QVERIFY(!s._diger_adi);
        for (const auto& c : tumu)
            QVERIFY2(!c.first.startsWith(QStringLiteral("Diğer")), qPrintable(c.first));
        QTest::mouseClick(s.kapsam_secici->dugmeler().at(0), Qt::LeftButton);
        QCOMPARE(stok_cubuklari(s), ilk);
        // A measure switch and back does not count the rest as a product either.
        QTest::mouseClick(s.olcu_secici->dugmeler().at(1), Qt::LeftButton);
        QTest::mouseClick(s.olcu_secici->dugmeler().at(0), Qt::LeftButton);
        QCOMPARE(stok_cubuklari(s), ilk);
        // After all these redraws 15 products still make 16 entries. The rest is kept among the
        // products' totals, so a redraw that added it anew or summed it as a product would change
        // this number or the bars above.
        QCOMPARE(s._urun_toplamlari.size(), urun_sayisi + (diger.isEmpty() ? 0 : 1));
    }

    void yirmi_urun_tumu_kayar()
    {
        const QString sirket = urunlu_sirket(QStringLiteral("Yirmi Ürün Ltd."), tartili_urunler(20));
        QVERIFY(!sirket.isEmpty());
        auto api = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s(*api);
        goster(s, QSize(1200, 760));
        // No minimum height means that the chart simply fills the room it has, as the limited
        // number of bars always fits.
        QCOMPARE(s.gorunum->minimumHeight(), 0);
        QTest::mouseClick(s.kapsam_secici->dugmeler().at(1), Qt::LeftButton);
        QCOMPARE(s._stok_serisi->count(), 20);
        QVERIFY(s.gorunum->minimumHeight() >= 890);
        // The new height comes only with the next layout, and the scroll bar's range after it,
        // hence the waiting checks for both.
        QTRY_VERIFY(s.gorunum->height() >= 890);
        QTRY_VERIFY(s.kaydirma->verticalScrollBar()->maximum() > 0);
        // The colours climb the palette from the bottom and start again after fifteen.
        auto renk = [&](int i) {
            const QGradient* g = s._stok_serisi->barSets().at(i)->brush().gradient();
            for (const auto& [konum, r] : g->stops())
                if (qFuzzyCompare(konum, 0.62))
                    return r.name();
            return QString();
        };
        QCOMPARE(renk(0), QStringLiteral("#a8c8e0"));
        QCOMPARE(renk(12), QStringLiteral("#b8c6e6"));
        // Bar 15 wears the colour of bar 0 again: 15 colours, taken by the position from the
        // bottom.
        QCOMPARE(renk(15), QStringLiteral("#a8c8e0"));
        QCOMPARE(s._stok_serisi->barSets().at(12)->pen().color(), QColor(QStringLiteral("#b8c6e6")).darker(118));

        // Back to the top 12: the view no longer stretches.
        QTest::mouseClick(s.kapsam_secici->dugmeler().at(0), Qt::LeftButton);
        QCOMPARE(s.gorunum->minimumHeight(), 0);
        // The weekly view never does.
        QTest::mouseClick(s.kapsam_secici->dugmeler().at(1), Qt::LeftButton);
        // The stock chart was left on "Tümü", so this checks that its stretched height is given up
        // when the weekly chart takes its place.
        QTest::mouseClick(s.mod_secici->dugmeler().at(1), Qt::LeftButton);
        QCOMPARE(s.gorunum->minimumHeight(), 0);
    }

    // A stock name from the server under the chart is shown as written.
    void detay_urun_adini_duz_yazar()
    {
        const QString ad = QStringLiteral("<b>Elma</b><img src=\"/tmp/yerel.png\">");
        const QString sirket = urunlu_sirket(QStringLiteral("İşaretli Ltd."), {{ad, QStringLiteral("agirlik"), QStringLiteral("12.35"), 1500}});
        QVERIFY(!sirket.isEmpty());
        auto api = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s(*api);
        goster(s);
        emit s._stok_serisi->hovered(true, 0, s._stok_serisi->barSets().first());
        // With the label's automatic format, Qt would take such a name for rich text, drop the
        // tags from view and try to load the picture. Plain text keeps every character.
        QCOMPARE(s.detay_etiketi->textFormat(), Qt::PlainText);
        QVERIFY2(s.detay_etiketi->text().startsWith(ad), qPrintable(s.detay_etiketi->text()));
        QVERIFY(test_destek::gorunen_metin(s.detay_etiketi).startsWith(ad));
        // Asked of the whole page, since the product's name may stand in other labels than the one
        // under the chart.
        const QStringList okunan = test_destek::isaretli_okunan_etiketler(&s, ad);
        QVERIFY2(okunan.isEmpty(), qPrintable(okunan.join(QLatin1Char('\n'))));
    }

    // One lot with 12.35 kilograms and 1500 pieces. The figure of the chosen measure comes first
    // in the label and in the hover text, and the other follows it.
    void adet_ve_kilo_birlikte()
    {
        const QString sirket = urunlu_sirket(QStringLiteral("Koli Ltd."), {{QStringLiteral("Elma"), QStringLiteral("agirlik"), QStringLiteral("12.35"), 1500}});
        QVERIFY(!sirket.isEmpty());
        auto api = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s(*api);
        goster(s);
        // The weight view writes the count plainly, the count view with its thousands point.
        QCOMPARE(etiket_metinleri(s), QStringList{"12,4 kg  ·  1500 adet"});
        emit s._stok_serisi->hovered(true, 0, s._stok_serisi->barSets().first());
        QCOMPARE(s.detay_etiketi->text(), QStringLiteral("Elma  —  12,4 kg  ·  1500 adet kalan"));
        QTest::mouseClick(s.olcu_secici->dugmeler().at(1), Qt::LeftButton);
        // Switching the measure redraws the chart, and the hover text of the old bar must go with
        // it.
        QCOMPARE(s.detay_etiketi->text(), IPUCU);
        QCOMPARE(etiket_metinleri(s), QStringList{"1.500 adet  ·  12,4 kg"});
        emit s._stok_serisi->hovered(true, 0, s._stok_serisi->barSets().first());
        QCOMPARE(s.detay_etiketi->text(), QStringLiteral("Elma  —  1.500 adet  ·  12,4 kg kalan"));
        emit s._stok_serisi->hovered(false, 0, s._stok_serisi->barSets().first());
        QCOMPARE(s.detay_etiketi->text(), IPUCU);
        // There is one product, so slot 5 does not exist. The page must check the index and show
        // the hint, not reach past its list.
        emit s._stok_serisi->hovered(true, 5, s._stok_serisi->barSets().first());
        QCOMPARE(s.detay_etiketi->text(), IPUCU);
        // A card with a count shows its second line; one without hides it.
        QCOMPARE(s.kart_toplam->deger_etiketi->text(), QStringLiteral("12,4 kg"));
        QCOMPARE(s.kart_toplam->ikinci_etiket->text(), QStringLiteral("1.500 adet"));
        // Nothing was sold, so the main line falls back to "0 kg" and the second line, which would
        // be for pieces, is hidden.
        QCOMPARE(s.kart_satilan->deger_etiketi->text(), QStringLiteral("0 kg"));
        QVERIFY(s.kart_satilan->ikinci_etiket->isHidden());
    }

    // Goods kept in one unit are told in that unit alone: a lot of watermelons counted in
    // pieces reads "105 adet" on the cards, its bar and its hover in either view, never
    // "0 kg" beside the count; a weighed lot never "0 adet" beside its kilograms.
    void tek_birimli_partiler_data()
    {
        // What is bought and what is sold of one product; the remainder follows from them: 145 -
        // 40 = 105 pieces, 1000 - 75 = 925 kilograms.
        QTest::addColumn<Urun>("alinan");
        QTest::addColumn<Urun>("satilan");
        QTest::addColumn<QStringList>("kartlar");   // remaining, received, sold
        QTest::addColumn<QString>("etiket");        // the bar's label, in the weight view and the count view
        QTest::addColumn<QString>("hover");
        QTest::newRow("adetli") << Urun{"Lubenica komad", "adet", QString(), 145} << Urun{"Lubenica komad", "adet", QString(), 40}
                                << QStringList{"105 adet", "145 adet", "40 adet"} << "105 adet" << "Lubenica komad  —  105 adet kalan";
        QTest::newRow("tartılı") << Urun{"Domates", "agirlik", "1000", 0} << Urun{"Domates", "agirlik", "75", 0}
                                 << QStringList{"925 kg", "1.000 kg", "75 kg"} << "925 kg" << "Domates  —  925 kg kalan";
    }
    void tek_birimli_partiler()
    {
        QFETCH(Urun, alinan);
        QFETCH(Urun, satilan);
        QFETCH(QStringList, kartlar);
        QFETCH(QString, etiket);
        QFETCH(QString, hover);
        const QString sirket =
            urunlu_sirket(QStringLiteral("Tek Birim %1").arg(QString::fromUtf8(QTest::currentDataTag())), {alinan}, {}, {satilan});
        QVERIFY(!sirket.isEmpty());
        auto api = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s(*api);
        goster(s);
        QStringList gorunen;
        for (OzetKart* k : {s.kart_toplam, s.kart_gelen, s.kart_satilan}) {
            gorunen << k->deger_etiketi->text();
            // The single unit stands on the main line of the card, so the second line has nothing
            // to add and must be hidden.
            QVERIFY2(k->ikinci_etiket->isHidden(), qPrintable(k->ikinci_etiket->text()));
        }
        QCOMPARE(gorunen, kartlar);
        // Finds a quantity that is zero by itself. The character before the 0 must not be a digit,
        // a point or a comma, so "0 kg" matches, while "1.000 kg" and "10 adet" do not.
        static const QRegularExpression sifir(QStringLiteral("(^|[^\\d.,])0 (kg|adet)"));
        // Button 0 is the weight view and button 1 the count view. Label and hover must read the
        // same in both.
        for (int dugme : {0, 1}) {
            QTest::mouseClick(s.olcu_secici->dugmeler().at(dugme), Qt::LeftButton);
            QCOMPARE(s._adet_gorunumu(), dugme == 1);
            QCOMPARE(etiket_metinleri(s), QStringList{etiket});
            emit s._stok_serisi->hovered(true, 0, s._stok_serisi->barSets().first());
            QCOMPARE(s.detay_etiketi->text(), hover);
            // Nothing on the page tells a quantity as zero of the other unit.
            for (const QLabel* l : s.findChildren<QLabel*>())
                QVERIFY2(!sifir.match(l->text()).hasMatch(), qPrintable(l->text()));
        }
        // Only for the picture: the texts are set at once, but a picture taken earlier would show
        // half-grown bars.
        QTest::qWait(900);   // the bars grow for 700 ms
        QVERIFY(s.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/genel_bakis_tek_birim_%1.png").arg(alinan.olcum)));
    }

    void stok_hover_metinleri()
    {
        auto api = giris();
        DashboardPage s(*api);
        goster(s);
        // Looks the product's slot up afresh each time, because the order changes with the
        // measure: Marul is at 0 in the weight view and at 3 in the count view.
        auto uzerine = [&](const QString& urun) {
            const int i = int(s._kategoriler.indexOf(urun));
            QVERIFY(i >= 0);
            emit s._stok_serisi->hovered(true, i, s._stok_serisi->barSets().at(i));
        };
        uzerine(QStringLiteral("Portakal"));
        QCOMPARE(s.detay_etiketi->text(), QStringLiteral("Portakal  —  1.050 kg kalan"));
        uzerine(QStringLiteral("Marul"));
        QCOMPARE(s.detay_etiketi->text(), QStringLiteral("Marul  —  200 adet kalan"));
        QTest::mouseClick(s.olcu_secici->dugmeler().at(1), Qt::LeftButton);
        uzerine(QStringLiteral("Marul"));
        QCOMPARE(s.detay_etiketi->text(), QStringLiteral("Marul  —  200 adet kalan"));
        uzerine(QStringLiteral("Domates"));
        QCOMPARE(s.detay_etiketi->text(), QStringLiteral("Domates  —  925 kg kalan"));
    }

    void haftalik_grafik()
    {
        auto api = giris();
        DashboardPage s(*api);
        goster(s);
        QTest::mouseClick(s.mod_secici->dugmeler().at(1), Qt::LeftButton);
        QCOMPARE(s._mod, QStringLiteral("hafta"));
        QVERIFY(s.kapsam_secici->isHidden());
        QVERIFY(s.olcu_secici->isHidden());
        // Only one of the two series exists at a time; the pointer of the other is null and is not
        // left pointing at a removed series.
        QVERIFY(!s._stok_serisi);
        QVERIFY(s._hafta_serisi);
        QCOMPARE(s.grafik->title(), QStringLiteral("Haftalık alış / satış akışı (net tutar)"));
        QVERIFY(s.grafik->legend()->isVisible());

        const QJsonArray haftalar =
            sunucu_->get(yol_ve_sorgu(QStringLiteral("/raporlar/haftalik-ozet"), {{"company_id", demo_sirket_}}), jeton_).dizi();
        QCOMPARE(haftalar.size(), 8);
        const QList<QBarSet*> kumeler = s._hafta_serisi->barSets();
        QCOMPARE(kumeler.size(), 2);
        QCOMPARE(kumeler.at(0)->label(), QStringLiteral("Alış"));
        QCOMPARE(kumeler.at(1)->label(), QStringLiteral("Satış"));
        QStringList beklenen_etiketler;
        double toplam_alis = 0;
        for (int i = 0; i < haftalar.size(); ++i) {
            const QJsonObject h = haftalar.at(i).toObject();
            const Ondalik alis = *sayi_oku(h.value("alis_toplam"));
            const Ondalik satis = *sayi_oku(h.value("satis_toplam"));
            QCOMPARE(kumeler.at(0)->at(i), alis.cift());
            QCOMPARE(kumeler.at(1)->at(i), satis.cift());
            toplam_alis += alis.cift();
            // A week with nothing bought or sold gets no label for that figure. Within a week the
            // purchase label comes before the sales label, and the page's list keeps that order.
            if (alis.isaret() > 0)
                beklenen_etiketler << para_yaz(alis);
            if (satis.isaret() > 0)
                beklenen_etiketler << para_yaz(satis);
        }
        // Makes sure there was something to compare: with eight empty weeks the loop above would
        // pass without testing much.
        QVERIFY(toplam_alis > 0);   // the demo's purchases fall into these weeks
        QCOMPARE(etiket_metinleri(s), beklenen_etiketler);
        // The current week is the last, read "Bu hafta"; the others show their range.
        const QStringList kategoriler = qobject_cast<QBarCategoryAxis*>(s.grafik->axes(Qt::Horizontal).value(0))->categories();
        QCOMPARE(kategoriler.size(), 8);
        QCOMPARE(kategoriler.last(), QStringLiteral("Bu hafta"));
        const QDate ilk = QDate::fromString(metin(haftalar.first().toObject(), "hafta_baslangic"), "yyyy-MM-dd");
        QCOMPARE(kategoriler.first(), ilk.toString("dd.MM") + QStringLiteral(" – ") + ilk.addDays(6).toString("dd.MM"));

        // Hover on the current week.
        const QJsonObject son = haftalar.last().toObject();
        const QDate bas = QDate::fromString(metin(son, "hafta_baslangic"), "yyyy-MM-dd");
        // Index 7 is the last of the eight weeks. The text tells both figures and their
        // difference, though the signal names the sales set only.
        emit s._hafta_serisi->hovered(true, 7, kumeler.at(1));
        QCOMPARE(s.detay_etiketi->text(),
                 QStringLiteral("%1 – %2 (bu hafta, devam ediyor)  —  Alış: %3   Satış: %4   Fark: %5")
                     .arg(bas.toString("dd.MM"), bas.addDays(6).toString("dd.MM"), sayi_yaz(son.value("alis_toplam"), 1, "0"),
                          sayi_yaz(son.value("satis_toplam"), 1, "0"), sayi_yaz(son.value("fark"), 1, "0")));
        emit s._hafta_serisi->hovered(false, 7, kumeler.at(1));
        QCOMPARE(s.detay_etiketi->text(), IPUCU);
        // One past the last week: the index is checked and the hint stays.
        emit s._hafta_serisi->hovered(true, 8, kumeler.at(1));
        QCOMPARE(s.detay_etiketi->text(), IPUCU);

        // Back to the stock view: the switches come back with their values.
        QTest::mouseClick(s.mod_secici->dugmeler().at(0), Qt::LeftButton);
        QVERIFY(s.kapsam_secici->isVisible());
        QVERIFY(s.olcu_secici->isVisible());
        QVERIFY(!s._hafta_serisi);
        QCOMPARE(s._stok_serisi->count(), 4);
    }

    void milyonlar_ve_satissiz_hafta()
    {
        const QDate bugun = QDate::currentDate();
        // Seven days back falls into the week before on any weekday, so this purchase always
        // belongs to slot 6 and today's to slot 7.
        const QDate gecen_hafta = bugun.addDays(-7);
        // Two and a half million this week, and a purchase of last week without sales.
        const QJsonArray ek{QJsonObject{{"company_id", ref("s")}, {"business_partner_id", ref("c")}, {"tarih", gun(gecen_hafta)},
                                        {"para_birimi", "TRY"}, {"parti_no", "T-2"}, {"satis_tipi", "sermaye"},
                                        {"kalemler", QJsonArray{QJsonObject{{"stock_item_id", ref("k0")}, {"depot_id", ref("d")}, {"brut_kilo", "1"},
                                                                            {"net_kilo", "1"}, {"fiyat", "2500000"}, {"tutar", "2500000.00"},
                                                                            {"vergi_orani", "0"}}}}}};
        const QString sirket = urunlu_sirket(QStringLiteral("Milyon Ltd."), {{QStringLiteral("Kavun"), QStringLiteral("agirlik"), QStringLiteral("1"), 0}}, ek);
        QVERIFY(!sirket.isEmpty());
        auto api = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s(*api);
        goster(s);
        QTest::mouseClick(s.mod_secici->dugmeler().at(1), Qt::LeftButton);
        // Only weeks with purchases carry a label: "1" this week, 2.500.000 last week;
        // no sales, so no sales labels.
        QCOMPARE(etiket_metinleri(s), (QStringList{"2.500.000", "1"}));
        // Centred on its own bar: the purchase bar is the left half of the 0.28 group.
        QCOMPARE(s._deger_etiketleri.first().konum, 6 - 0.07);
        QCOMPARE(s._deger_etiketleri.last().konum, 7 - 0.07);
        QCOMPARE(s._deger_etiketleri.first().deger, 2500000.0);
        emit s._hafta_serisi->hovered(true, 6, s._hafta_serisi->barSets().first());
        // Monday and Sunday of that week, from Qt's weekday numbers 1 to 7: for a Wednesday, 3,
        // they are 2 days back and 4 days on. The difference is sales less purchases, hence the
        // minus sign.
        QCOMPARE(s.detay_etiketi->text(), QStringLiteral("%1 – %2  —  Alış: 2.500.000   Satış: 0   Fark: -2.500.000")
                                              .arg(gecen_hafta.addDays(1 - gecen_hafta.dayOfWeek()).toString("dd.MM"),
                                                   gecen_hafta.addDays(7 - gecen_hafta.dayOfWeek()).toString("dd.MM")));
        QVERIFY(s.grafik->axes(Qt::Vertical).value(0));
        // 15 percent of headroom, 2.875.000 here, leaves room above the tallest bar for its label.
        QVERIFY(qobject_cast<QValueAxis*>(s.grafik->axes(Qt::Vertical).value(0))->max() >= 2500000 * 1.15 - 1e-6);
    }

    // The value axis writes its ticks as the bar labels write their numbers: a point between
    // thousands ("34.500", "1.180"), never Qt's bare "34500". What is checked is what the
    // chart draws on its scene.
    void eksen_etiketleri_gruplu_data()
    {
        QTest::addColumn<int>("mod");   // the mode switch's button
        QTest::addColumn<QString>("kilo");
        QTest::newRow("stok, on binler") << 0 << "34500";
        QTest::newRow("stok, binler") << 0 << "1050";
        QTest::newRow("hafta, on binler") << 1 << "34500";
        QTest::newRow("hafta, milyonlar") << 1 << "2500000";
    }

    void eksen_etiketleri_gruplu()
    {
        QFETCH(int, mod);
        QFETCH(QString, kilo);
        // One product bought at 1 a kilo: the stock bar and the week's purchase both read `kilo`.
        const QString sirket = urunlu_sirket(QStringLiteral("Eksen Ltd."), {{QStringLiteral("Kavun"), QStringLiteral("agirlik"), kilo, 0}});
        QVERIFY(!sirket.isEmpty());
        auto api = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s(*api);
        goster(s);
        if (mod == 1)
            QTest::mouseClick(s.mod_secici->dugmeler().at(mod), Qt::LeftButton);
        QTest::qWait(900);   // the chart's 700 ms animation
        // The number labels of the axis, along it: from the bottom up or from left to right.
        QList<QPair<double, QString>> cizilen;
        // Takes numbers only. Week ranges have spaces and a dash in them and product names have
        // letters, so neither passes as a tick of the value axis.
        static const QRegularExpression sayi_bicimi(QStringLiteral("^[0-9][0-9.,]*$"));
        for (QGraphicsItem* oge : s.grafik->scene()->items()) {
            // The cast also leaves out the page's own bar labels: they are simple text items, a
            // different class, and in the weekly chart their text is a bare number that the
            // pattern would accept.
            auto* yazi = dynamic_cast<QGraphicsTextItem*>(oge);
            if (!yazi || !yazi->isVisible() || !sayi_bicimi.match(yazi->toPlainText()).hasMatch())
                continue;
            const QPointF orta = yazi->sceneBoundingRect().center();
            // The y coordinate is negated because the scene grows downwards; sorting then runs
            // from the lowest tick to the highest in both charts.
            cizilen.append({mod == 1 ? -orta.y() : orta.x(), yazi->toPlainText()});
        }
        std::sort(cizilen.begin(), cizilen.end());
        QStringList metinler;
        for (const auto& c : std::as_const(cizilen))
            metinler << c.second;
        QVERIFY2(metinler.size() >= 3, qPrintable(metinler.join(" | ")));
        QCOMPARE(metinler.first(), QStringLiteral("0"));
        std::optional<Ondalik> onceki;
        for (const QString& m : std::as_const(metinler)) {
            // Read in the program's form, and written back in it, each label is itself.
            QString duz = m;
            // The points must go first. "1.234,5" becomes "1234,5" and then "1234.5"; the other
            // way round the new decimal point would be removed as well.
            duz.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            const std::optional<Ondalik> deger = Ondalik::oku(duz);
            QVERIFY2(deger, qPrintable(m));
            QVERIFY2(sayi_yaz_degeri(deger) == m, qPrintable(metinler.join(" | ")));
            // Strictly rising, so two ticks that were rounded to the same text fail here.
            QVERIFY2(!onceki || *deger > *onceki, qPrintable(metinler.join(" | ")));
            onceki = deger;
        }
        // The axis reaches past the bar.
        QVERIFY2(*onceki > *Ondalik::oku(kilo), qPrintable(metinler.join(" | ")));
        s.grab().save(goruntu_yolu(QStringLiteral("genel_bakis_eksen_%1_%2.png").arg(mod).arg(kilo)));
    }

    void etiketler_boyutla_yer_degistirir_data()
    {
        QTest::addColumn<int>("mod");   // the mode switch's button
        QTest::newRow("stok") << 0;
        QTest::newRow("hafta") << 1;
    }

    void etiketler_boyutla_yer_degistirir()
    {
        QFETCH(int, mod);
        auto api = giris();
        DashboardPage s(*api);
        goster(s, QSize(1000, 700));
        QTest::mouseClick(s.mod_secici->dugmeler().at(mod), Qt::LeftButton);
        QTest::qWait(50);
        etiketler_cubuklarinda_mi(s);
        // The checks of the helper leave only the helper when they fail, so the test has to ask
        // and stop by itself.
        if (QTest::currentTestFailed())
            return;
        // The items and their places are kept to tell a moved label from a new one after the
        // resize.
        QList<QGraphicsSimpleTextItem*> ogeler;
        QList<QPointF> onceki;
        for (const auto& e : s._deger_etiketleri) {
            ogeler << e.oge;
            onceki << e.oge->pos();
        }
        s.resize(1500, 900);
        // A plot wider than 1000 cannot come from the old window of 1000, so this waits until the
        // new size has reached the chart.
        QTRY_VERIFY(s.grafik->plotArea().width() > 1000);
        QTest::qWait(50);
        etiketler_cubuklarinda_mi(s);
        // The same items moved, not new ones.
        QCOMPARE(s._deger_etiketleri.size(), ogeler.size());
        bool kimi_kaydi = false;
        for (int i = 0; i < ogeler.size(); ++i) {
            QCOMPARE(s._deger_etiketleri.at(i).oge, ogeler.at(i));
            kimi_kaydi = kimi_kaydi || ogeler.at(i)->pos() != onceki.at(i);
        }
        // Without this, labels that ignored the resize could pass the identity check above
        // unnoticed.
        QVERIFY(kimi_kaydi);
    }

    // The weekly chart at the back office's screen sizes (the page as the main window gives
    // it beside the widest menu), with weeks whose purchases and sales are alike: every
    // week's axis label drawn whole, no value label over another one or outside the chart.
    void haftalik_etiketler_okunur_data()
    {
        QTest::addColumn<QSize>("boyut");
        // Figures of about one size, and figures that differ widely from bar to bar.
        QTest::addColumn<bool>("karisik");
        // Three screen sizes with two kinds of figures make six rows. The row's name ends up in
        // the picture's file name too, so it has to be different for each.
        for (bool karisik : {false, true}) {
            const char* ek = karisik ? ", karışık" : "";
            QTest::addRow("1366x768%s", ek) << QSize(1366 - AZAMI_GENISLIK, 768 - 120) << karisik;
            QTest::addRow("1920x1080%s", ek) << QSize(1920 - AZAMI_GENISLIK, 1080 - 120) << karisik;
            QTest::addRow("1280x800%s", ek) << QSize(1280 - AZAMI_GENISLIK, 800 - 120) << karisik;
        }
    }
    void haftalik_etiketler_okunur()
    {
        QFETCH(QSize, boyut);
        QFETCH(bool, karisik);
        auto api = giris();
        DashboardPage s(*api);
        goster(s, boyut);
        // The stored weekly rows are replaced before the switch is pressed. This counts on the
        // switch drawing from the stored rows instead of asking the server again.
        s._hafta_veri = karisik ? grafik_denetimi::karisik_haftalar(QDate::currentDate()) : grafik_denetimi::yakin_haftalar(QDate::currentDate());
        QTest::mouseClick(s.mod_secici->dugmeler().at(1), Qt::LeftButton);
        QTest::qWait(900);   // the bars grow for 700 ms
        // The axis moves its labels with the bars: a loaded machine may still be drawing them
        // in between; what counts is where they stay.
        for (QDeadlineTimer son(3000); !grafik_denetimi::sorunlar(s).isEmpty() && !son.hasExpired();)
            QTest::qWait(50);
        // Saved before the check, so that a failing row leaves its picture behind to look at.
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("genel_bakis_hafta_%1.png").arg(QTest::currentDataTag()))));
        QCOMPARE(s._kategoriler.size(), 8);
        const QStringList sorunlar = grafik_denetimi::sorunlar(s);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("\n"))));
        // Every week keeps at least one of its two figures in view.
        for (int i = 0; i < 8; ++i) {
            int gorunen = 0;
            for (const auto& e : s._deger_etiketleri)
                gorunen += (qRound(e.konum) == i && e.oge->isVisible()) ? 1 : 0;
            QVERIFY2(gorunen > 0, qPrintable(QString::number(i)));
        }
    }

    // Goes through a failure at each of the three requests in turn. None may open a dialog, and
    // what was on the screen before must stay.
    void hatalar_sessiz()
    {
        auto api = giris();
        // The first show with the stock rows failing: nothing is shown, nothing is asked.
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/stok/bakiye"}, {"tur", "durum"}, {"durum", 503},
                                                 {"detail", "Bakımda."}, {"sayi", 0}})
                     .isEmpty());
        DashboardPage s(*api);
        goster(s);
        QCOMPARE(s.kart_toplam->deger_etiketi->text(), QStringLiteral("—"));
        QVERIFY(s.grafik->series().isEmpty());
        QCOMPARE(s.detay_etiketi->text(), IPUCU);
        sunucu_->arizalari_temizle();

        s.yenile();
        QCOMPARE(s.kart_toplam->deger_etiketi->text(), QStringLiteral("2.575 kg"));
        // Kept to see, after the next failure, that the same series is still in place and was not
        // rebuilt.
        QHorizontalStackedBarSeries* seri = s._stok_serisi;
        QVERIFY(seri);
        const QJsonArray haftalar = s._hafta_veri;

        // The weekly rows failing later: cards, chart and stored rows stay.
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/raporlar/haftalik-ozet"}, {"tur", "durum"}, {"durum", 500}, {"sayi", 0}})
                     .isEmpty());
        const qint64 sira = son_sira();
        s.yenile();
        // The summary is not asked for once the weekly rows have failed. The stock rows did
        // arrive, yet the chart stays untouched, so new stock is never drawn beside old weeks.
        QCOMPARE(istekler_sonra(sira), (QStringList{"GET /stok/bakiye", "GET /raporlar/haftalik-ozet"}));
        QCOMPARE(s._stok_serisi, seri);
        QCOMPARE(s._hafta_veri, haftalar);
        sunucu_->arizalari_temizle();

        // The period summary failing: the chart is redrawn, the cards keep their values.
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/raporlar/donem-ozeti"}, {"tur", "isleme_sustur"}, {"kapat", true}, {"sayi", 0}})
                     .isEmpty());
        s.yenile();
        // Only its presence is checked: the chart was redrawn, so the series kept from before may
        // be gone by now.
        QVERIFY(s._stok_serisi);
        QCOMPARE(s.kart_toplam->deger_etiketi->text(), QStringLiteral("2.575 kg"));
        QCOMPARE(s.kart_gelen->ikinci_etiket->text(), QStringLiteral("300 adet"));
        // Changing the period while the summary fails must not empty the cards either.
        QTest::mouseClick(s.kart_donem_secici->dugmeler().at(4), Qt::LeftButton);
        QCOMPARE(s.kart_toplam->deger_etiketi->text(), QStringLiteral("2.575 kg"));
    }

    void sayi_yazimi_data()
    {
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<QString>("sayi");
        QTest::addColumn<QString>("adet_satiri");
        // One decimal, with a half going to the even digit: 12.25 becomes 12,2 and 12.35 becomes
        // 12,4. Ordinary rounding up would give 12,3 for the first.
        QTest::newRow("yarım çifte: aşağı") << QJsonValue("12.25") << "12,2" << "12,2 adet";
        QTest::newRow("yarım çifte: yukarı") << QJsonValue("12.35") << "12,4" << "12,4 adet";
        QTest::newRow("binler") << QJsonValue("2575.000") << "2.575" << "2.575 adet";
        QTest::newRow("tam sayı") << QJsonValue(1500) << "1.500" << "1.500 adet";
        QTest::newRow("milyonlar") << QJsonValue("2500000.00") << "2.500.000" << "2.500.000 adet";
        // The count line is empty for zero, for negative values and for whatever cannot be read;
        // the number itself still reads "0" or "-3" there.
        QTest::newRow("sıfır") << QJsonValue(0) << "0" << "";
        QTest::newRow("eksi") << QJsonValue(-3) << "-3" << "";
        QTest::newRow("yok") << QJsonValue(QJsonValue::Undefined) << "0" << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "0" << "";
        QTest::newRow("okunmaz") << QJsonValue("abc") << "0" << "";
    }

    void sayi_yazimi()
    {
        QFETCH(QJsonValue, deger);
        QFETCH(QString, sayi);
        QFETCH(QString, adet_satiri);
        // The two take different input: _sayi() the value already read, _adet_satiri() the raw
        // JSON value, so missing, null and unreadable ones are its own to handle.
        QCOMPARE(DashboardPage::_sayi(sayi_oku(deger)), sayi);
        QCOMPARE(DashboardPage::_adet_satiri(deger), adet_satiri);
    }

    void hafta_araligi_data()
    {
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("aralik");
        QTest::addColumn<bool>("bu_hafta");
        // Today is Wednesday 8 May 2024.
        QTest::newRow("bu hafta") << "2024-05-06" << "06.05 – 12.05" << true;
        // Only the date part counts; a time behind it changes neither the range nor the answer.
        QTest::newRow("saatli") << "2024-05-06T00:00:00" << "06.05 – 12.05" << true;
        // A week is its first day and the six after it, both ends included: one that began on 2
        // May ends on the 8th and still holds today. It need not start on a Monday.
        QTest::newRow("son günü bugün") << "2024-05-02" << "02.05 – 08.05" << true;
        QTest::newRow("ilk günü bugün") << "2024-05-08" << "08.05 – 14.05" << true;
        QTest::newRow("yarın başlar") << "2024-05-09" << "09.05 – 15.05" << false;
        QTest::newRow("geçen hafta") << "2024-04-29" << "29.04 – 05.05" << false;
        QTest::newRow("ay ve yıl dönümü") << "2023-12-25" << "25.12 – 31.12" << false;
        // A start that is not a date is given back as written and is never taken for the current
        // week.
        QTest::newRow("okunmaz") << "hafta 19" << "hafta 19" << false;
    }

    void hafta_araligi()
    {
        QFETCH(QString, baslangic);
        QFETCH(QString, aralik);
        QFETCH(bool, bu_hafta);
        // The clock is fixed so that the dates in the rows keep their meaning on any day.
        // cleanup() sets it free again.
        saat::ayarla(QDateTime(QDate(2024, 5, 8), QTime(12, 0)));
        const auto sonuc = DashboardPage::_hafta_araligi(baslangic);
        QCOMPARE(sonuc.first, aralik);
        QCOMPARE(sonuc.second, bu_hafta);
        QCOMPARE(DashboardPage::_hafta_etiketi(baslangic), bu_hafta ? QStringLiteral("Bu hafta") : aralik);
    }

    // Leaves pictures of the three views to look at. The only thing checked is that each file
    // could be written.
    void goruntuler()
    {
        auto api = giris();
        DashboardPage s(*api);
        goster(s, QSize(1280, 800));
        QTest::qWait(900);   // the bars grow for 700 ms
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("genel_bakis_stok.png"))));
        QTest::mouseClick(s.mod_secici->dugmeler().at(1), Qt::LeftButton);
        QTest::qWait(900);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("genel_bakis_hafta.png"))));

        const QString sirket = urunlu_sirket(QStringLiteral("Yirmi Ürün Ltd."), tartili_urunler(20));
        auto api2 = giris(QStringLiteral("yonetici"), PAROLA, sirket);
        DashboardPage s2(*api2);
        goster(s2, QSize(1280, 800));
        QTest::mouseClick(s2.kapsam_secici->dugmeler().at(1), Qt::LeftButton);
        QTest::qWait(900);
        QVERIFY(s2.grab().save(goruntu_yolu(QStringLiteral("genel_bakis_tumu.png"))));
        // The chart widget by itself, in its full height. The picture of the page before it shows
        // only the part that is scrolled into view.
        QVERIFY(s2.gorunum->grab().save(goruntu_yolu(QStringLiteral("genel_bakis_tumu_grafik.png"))));
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so the .moc include after this line has to
// stay: it brings in the code of its test slots.
TARVELO_TEST_MAIN(GenelBakisTesti)
#include "tst_genel_bakis.moc"
