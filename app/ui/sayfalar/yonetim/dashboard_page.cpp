#include "sayfalar/yonetim/dashboard_page.h"

#include "api_client.h"
#include "is_havuzu.h"
#include "bicim.h"
#include "ceviri.h"
#include "saat.h"
#include "sayfalar/yonetim/ozet_kart.h"
#include "tema.h"
#include "widgets.h"
#include "yetki.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QHorizontalStackedBarSeries>
#include <QJsonObject>
#include <QLabel>
#include <QLegend>
#include <QLinearGradient>
#include <QLocale>
#include <QPen>
#include <QScrollArea>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

const QList<KartDonemi> KART_DONEMLERI{
    {M("Son 7 gün"), 7}, {M("Son 30 gün"), 30}, {M("Son 45 gün"), 45}, {M("Son 90 gün"), 90}, {M("Tüm dönem"), std::nullopt}};

const QStringList PASTEL_PALET{
    QStringLiteral("#a8c8e0"), QStringLiteral("#aedcc4"), QStringLiteral("#f2c9ac"), QStringLiteral("#cbbde2"),
    QStringLiteral("#f4dda0"), QStringLiteral("#b6dcdc"), QStringLiteral("#f0c3c9"), QStringLiteral("#c4cfae"),
    QStringLiteral("#c1cfd8"), QStringLiteral("#e6c8cf"), QStringLiteral("#b6c9ac"), QStringLiteral("#ddcac5"),
    QStringLiteral("#b8c6e6"), QStringLiteral("#f0d6c2"), QStringLiteral("#c2d2c6")};

namespace dashboard_page_ic {

const QColor ALIS_RENGI(QStringLiteral("#f0997b"));
const QColor SATIS_RENGI(QStringLiteral("#5dcaa5"));
const QColor IZGARA_RENGI(QStringLiteral("#eeece5"));
const QColor GRAFIK_YAZISI(QStringLiteral("#5f5e5a"));
const QColor KATEGORI_YAZISI(QStringLiteral("#2c2c2a"));

// The segment value of "Tüm dönem": no day count, so no start date.
constexpr int TUM_DONEM = 0;

QString metin(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar)));
}

// A whole count of a stock row; missing or unreadable is zero.
qint64 tam_sayi(const QJsonValue& deger)
{
    const std::optional<Ondalik> d = sayi_oku(deger);
    return d ? qint64(std::llround(d->cift())) : 0;
}

// Whether a product's label and hover lead with its count: in the count view unless only
// kilograms are kept of it, in the weight view when only a count is. A product kept in one
// unit is told in that unit alone, never as "0 kg" beside its count or "0 adet" beside its
// kilograms.
bool adetle_yazilir(bool adet_gorunumu, const Ondalik& kilo, qint64 koli)
{
    return adet_gorunumu ? koli != 0 || kilo.sifir_mi() : kilo.sifir_mi() && koli != 0;
}

void deger_ekseni_bicimle(QValueAxis* eksen)
{
    eksen->setLabelFormat(QStringLiteral("%.0f"));
    eksen->setLabelsFont(tema::yazi_tipi(10));
    eksen->setLabelsColor(GRAFIK_YAZISI);
    eksen->setGridLineColor(IZGARA_RENGI);
    eksen->setLineVisible(false);
}

void kategori_ekseni_bicimle(QBarCategoryAxis* eksen, double punto)
{
    eksen->setLabelsFont(tema::yazi_tipi(punto));
    eksen->setLabelsColor(KATEGORI_YAZISI);
    eksen->setGridLineVisible(false);
    eksen->setLineVisible(false);
}

// Nice numbers, then room above the largest bar for the value labels.
void araligi_genislet(QValueAxis* eksen, double carpan)
{
    if (eksen->max() <= 0)
        eksen->setRange(0, 1);   // an empty or all-zero chart still gets a readable axis
    eksen->applyNiceNumbers();
    eksen->setMax(eksen->max() * carpan);
}

// The locale whose whole numbers read as the program writes them (sayi_yaz: a point between
// thousands, "34.500"): the chart writes its axis numbers through it, in every language, as
// the value labels beside the bars are written. Without it Qt writes "34500".
QLocale sayi_yereli()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

} // namespace dashboard_page_ic

QBrush _silindir_gradyan(const QColor& renk, bool dikey)
{
    QLinearGradient g(0, 0, dikey ? 1 : 0, dikey ? 0 : 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0.0, renk.lighter(135));
    g.setColorAt(0.35, renk.lighter(112));
    g.setColorAt(0.62, renk);
    g.setColorAt(1.0, renk.darker(128));
    return QBrush(g);
}

DashboardPage::DashboardPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("dashboard_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(12);

    yetki_uyarisi = new QLabel(this);
    yetki_uyarisi->setObjectName(QStringLiteral("yetkiuyarisi"));
    yetki_uyarisi->setWordWrap(true);
    yetki_uyarisi->setStyleSheet(QStringLiteral("#yetkiuyarisi { background: #fbf7ec; border: 1px solid #e4d9bd; border-radius: 10px;"
                                                " padding: 12px 14px; color: #6b5a2a; font-size: 13px; }"));
    yetki_uyarisi->hide();
    duzen->addWidget(yetki_uyarisi);

    QList<SegmentSecici::Secenek> donemler;
    for (const KartDonemi& d : KART_DONEMLERI)
        donemler.append({C(d.etiket), d.gun.value_or(dashboard_page_ic::TUM_DONEM)});
    kart_donem_secici = new SegmentSecici(donemler, this);
    kart_donem_secici->sec(30);
    duzen->addWidget(kart_donem_secici, 0, Qt::AlignHCenter);
    connect(kart_donem_secici, &SegmentSecici::secildi, this, [this] { _kartlari_yenile(); });

    auto* kartlar = new QHBoxLayout;
    kartlar->setSpacing(12);
    kart_toplam = new OzetKart(C("Kalan stok (güncel)"), QColor(QStringLiteral("#378add")), this);
    kart_parti = new OzetKart(C("Açık parti (güncel)"), QColor(QStringLiteral("#5dcaa5")), this);
    kart_gelen = new OzetKart(C("Gelen"), QColor(QStringLiteral("#f0997b")), this);
    kart_satilan = new OzetKart(C("Satılan"), QColor(QStringLiteral("#b4b2a9")), this);
    for (OzetKart* k : {kart_toplam, kart_parti, kart_gelen, kart_satilan})
        kartlar->addWidget(k);
    duzen->addLayout(kartlar);

    duzen->addSpacing(6);
    auto* anahtarlar = new QHBoxLayout;
    anahtarlar->setSpacing(10);
    mod_secici = new SegmentSecici({{C("Kalan stok"), QStringLiteral("stok")}, {C("Haftalık akış"), QStringLiteral("hafta")}}, this);
    kapsam_secici = new SegmentSecici({{C("En çok 12"), false}, {C("Tümü"), true}}, this);
    kapsam_secici->sec(false);
    olcu_secici = new SegmentSecici({{C("Kilo"), QStringLiteral("agirlik")}, {C("Adet"), QStringLiteral("adet")}}, this);
    olcu_secici->sec(QStringLiteral("agirlik"));
    anahtarlar->addStretch(1);
    for (SegmentSecici* s : {mod_secici, kapsam_secici, olcu_secici})
        anahtarlar->addWidget(s);
    anahtarlar->addStretch(1);
    duzen->addLayout(anahtarlar);
    connect(mod_secici, &SegmentSecici::secildi, this, [this](const QVariant& mod) { _mod_degisti(mod.toString()); });
    connect(kapsam_secici, &SegmentSecici::secildi, this, [this] { _grafigi_ciz(); });
    connect(olcu_secici, &SegmentSecici::secildi, this, [this] { _olcu_degisti(); });

    grafik = new QChart;
    grafik->setAnimationOptions(QChart::AllAnimations);
    grafik->setAnimationDuration(700);
    grafik->setAnimationEasingCurve(QEasingCurve::OutCubic);
    grafik->setBackgroundBrush(QColor(QStringLiteral("#ffffff")));
    grafik->setBackgroundRoundness(12);
    grafik->setPlotAreaBackgroundVisible(false);
    grafik->setTitleFont(tema::yazi_tipi(13, true));
    grafik->setTitleBrush(dashboard_page_ic::KATEGORI_YAZISI);
    grafik->setLocalizeNumbers(true);
    grafik->setLocale(dashboard_page_ic::sayi_yereli());
    grafik->legend()->hide();
    grafik->legend()->setAlignment(Qt::AlignBottom);
    grafik->legend()->setFont(tema::yazi_tipi(11));
    grafik->legend()->setLabelColor(dashboard_page_ic::GRAFIK_YAZISI);
    connect(grafik, &QChart::plotAreaChanged, this, [this] {
        _hafta_eksenini_sigdir();
        _etiket_konumlarini_guncelle();
    });

    gorunum = new QChartView(grafik);
    gorunum->setObjectName(QStringLiteral("genelbakisgorunumu"));
    gorunum->setRenderHint(QPainter::Antialiasing);
    gorunum->setStyleSheet(QStringLiteral("background: #ffffff; border: 1px solid #e2e0d8; border-radius: 12px;"));
    auto* golge = new QGraphicsDropShadowEffect(gorunum);
    golge->setBlurRadius(18);
    golge->setOffset(0, 2);
    golge->setColor(QColor(0, 0, 0, 28));
    gorunum->setGraphicsEffect(golge);

    kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("genelbakiskaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setStyleSheet(QStringLiteral("#genelbakiskaydirma { background: transparent; }"));
    kaydirma->viewport()->setAutoFillBackground(false);
    kaydirma->setWidget(gorunum);
    duzen->addWidget(kaydirma, 1);

    detay_etiketi = new QLabel(this);
    detay_etiketi->setTextFormat(Qt::PlainText);   // stock and partner names from the server
    detay_etiketi->setText(_ipucu());
    detay_etiketi->setObjectName(QStringLiteral("detayetiketi"));
    detay_etiketi->setAlignment(Qt::AlignCenter);
    detay_etiketi->setStyleSheet(QStringLiteral("#detayetiketi { font-size: 13px; font-weight: 600; color: #185fa5; background: #eaf3fc;"
                                                " border-radius: 8px; padding: 8px; }"));
    duzen->addWidget(detay_etiketi, 0, Qt::AlignHCenter);
}

QString DashboardPage::_ipucu() const
{
    return C("Ayrıntı için bir çubuğun üzerine gelin");
}

void DashboardPage::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    yenile();
}

void DashboardPage::yenile()
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    const QStringList eksikler = _eksik_bolumler();
    if (!eksikler.isEmpty()) {
        yetki_uyarisi->setText(C("Bu ekrandaki özetler şu bölümlerden besleniyor ve yetkiniz yok: {bolumler}. Yöneticinizden isteyebilirsiniz.",
                                 {{QStringLiteral("bolumler"), eksikler.join(QStringLiteral(", "))}}));
        yetki_uyarisi->show();
        return;
    }
    yetki_uyarisi->hide();

    const QString sirket_id = dashboard_page_ic::metin(*sirket, "id");
    const QString kart_baslangici = _kart_baslangici();
    // Only the members summed, added up row by row as the reply is read: the stock list of a
    // large business is tens of megabytes, and its rows' objects cost far more than the
    // request.
    enum { URUN, KILO, KOLI, OLCUM };
    static const QList<QLatin1String> UYELER{QLatin1String("stok_adi"), QLatin1String("kalan_kg"), QLatin1String("kalan_koli"),
                                             QLatin1String("olcum")};
    // Summed by piece on the threads that read the pieces, then the pieces' sums in piece
    // order: a product first met in a piece comes after those of the pieces before, as it
    // first occurs in the list.
    struct Parca {
        UrunHaritasi<Ondalik> toplamlar;
        UrunHaritasi<qint64> koliler;
        qsizetype satir_sayisi = 0, adet_satiri = 0;
    };
    std::vector<Parca> parcalar;
    // The weekly rows and the cards' summary are asked for, in that order, on a kept thread
    // once the stock reply is in, while this thread reads it (the three requests go as
    // before, one after another; reading the stock reply took as long as the other two).
    enum Bakiye { BEKLENIYOR, GELDI, GELMEDI };
    struct Sira {
        std::mutex kilit;
        std::condition_variable degisti;
        Bakiye bakiye = BEKLENIYOR;
        void bildir(Bakiye b)
        {
            {
                const std::lock_guard<std::mutex> k(kilit);
                if (bakiye != BEKLENIYOR)
                    return;
                bakiye = b;
            }
            degisti.notify_all();
        }
    } sira;
    std::exception_ptr bakiye_hatasi, yan_hata;
    std::optional<QJsonArray> haftalar;
    std::optional<QJsonObject> ozet;
    is_havuzu::hepsi(2, [&](int k) {
        if (k == 0) {
            try {
                api.stok_bakiye_satirlari(
                    sirket_id, QString(), true, UYELER, [&](qsizetype) { sira.bildir(GELDI); },
                    // A reply read a second time (see `stok_bakiye_satirlari`) counts once.
                    [&](const std::vector<qsizetype>& ogeler) { parcalar = std::vector<Parca>(ogeler.size()); },
                    [&](size_t k, qsizetype, const QJsonValue* s, QByteArrayView) {
                        Parca& p = parcalar[k];
                        const QString urun = deger_metni(s[URUN]);
                        p.toplamlar.ekle(urun, sayi_oku(s[KILO]).value_or(SIFIR));
                        p.koliler.ekle(urun, dashboard_page_ic::tam_sayi(s[KOLI]));
                        ++p.satir_sayisi;
                        if (deger_metni(s[OLCUM]) == QLatin1String("adet"))
                            ++p.adet_satiri;
                    });
            } catch (...) {
                bakiye_hatasi = std::current_exception();
            }
            sira.bildir(GELMEDI);
            return;
        }
        {
            std::unique_lock<std::mutex> kilit(sira.kilit);
            sira.degisti.wait(kilit, [&] { return sira.bakiye != BEKLENIYOR; });
            if (sira.bakiye == GELMEDI)
                return;
        }
        try {
            haftalar = api.haftalik_ozet(sirket_id);
        } catch (const ApiHatasi&) {
            return;   // the cards are not asked for then, as before
        } catch (...) {
            yan_hata = std::current_exception();
            return;
        }
        try {
            ozet = _donem_ozeti(sirket_id, kart_baslangici);
        } catch (...) {
            yan_hata = std::current_exception();
        }
    });
    try {
        if (bakiye_hatasi)
            std::rethrow_exception(bakiye_hatasi);
    } catch (const ApiHatasi&) {
        return;   // silent: the cards, the chart and the stored rows stay as they were
    }
    if (yan_hata)
        std::rethrow_exception(yan_hata);
    if (!haftalar)
        return;
    UrunHaritasi<Ondalik> toplamlar;
    UrunHaritasi<qint64> koliler;
    qsizetype satir_sayisi = 0, adet_satiri = 0;
    for (const Parca& p : parcalar) {
        for (const QString& urun : p.toplamlar.urunler()) {
            toplamlar.ekle(urun, p.toplamlar.deger(urun));
            koliler.ekle(urun, p.koliler.deger(urun));
        }
        satir_sayisi += p.satir_sayisi;
        adet_satiri += p.adet_satiri;
    }
    _hafta_veri = *haftalar;
    if (ozet)
        _kartlari_yaz(*ozet);

    // The other-products entry belonged to the maps dropped here; a real product of that
    // name must not be taken for it.
    _diger_adi.reset();
    _urun_toplamlari = std::move(toplamlar);
    _urun_kolileri = std::move(koliler);
    if (!_olcu_secildi)
        olcu_secici->sec(2 * adet_satiri > satir_sayisi ? QStringLiteral("adet") : QStringLiteral("agirlik"));
    _grafigi_ciz();
}

QStringList DashboardPage::_eksik_bolumler() const
{
    QStringList eksikler;
    if (!var_mi(api, QStringLiteral("raporlar")))
        eksikler << C("Raporlar");
    if (!var_mi(api, QStringLiteral("stok")))
        eksikler << C("Stok");
    return eksikler;
}

void DashboardPage::_kartlari_yenile()
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    // The period switch stays usable under the rights notice; it must not fetch what the
    // notice withholds.
    if (!sirket || !_eksik_bolumler().isEmpty())
        return;
    if (const std::optional<QJsonObject> ozet = _donem_ozeti(dashboard_page_ic::metin(*sirket, "id"), _kart_baslangici()))
        _kartlari_yaz(*ozet);
}

QString DashboardPage::_kart_baslangici() const
{
    const int gun = kart_donem_secici->secili_deger().toInt();
    if (gun == dashboard_page_ic::TUM_DONEM)
        return QString();
    return saat::bugun().addDays(-gun).toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QJsonObject> DashboardPage::_donem_ozeti(const QString& sirket_id, const QString& baslangic) const
{
    try {
        return api.donem_ozeti(sirket_id, baslangic);
    } catch (const ApiHatasi&) {
        return std::nullopt;   // silent: the cards keep what they show
    }
}

void DashboardPage::_kartlari_yaz(const QJsonObject& ozet)
{
    // Kilograms with the count beneath them; goods counted in pieces alone show their count,
    // never "0 kg" above it.
    auto miktar = [&](OzetKart* kart, const char* kg_anahtari, const char* adet_anahtari) {
        const std::optional<Ondalik> kg = sayi_oku(ozet.value(QLatin1String(kg_anahtari)));
        const QString adet = _adet_satiri(ozet.value(QLatin1String(adet_anahtari)));
        if ((!kg || kg->isaret() <= 0) && !adet.isEmpty())
            kart->deger(adet);
        else
            kart->deger(_sayi(kg) + QLatin1Char(' ') + C("kg"), adet);
    };
    miktar(kart_toplam, "kalan_kg", "kalan_adet");
    kart_parti->deger(adet_yaz(ozet.value(QStringLiteral("acik_parti")), QStringLiteral("0")));
    miktar(kart_gelen, "gelen_kg", "gelen_adet");
    miktar(kart_satilan, "satilan_kg", "satilan_adet");
}

void DashboardPage::_mod_degisti(const QString& mod)
{
    _mod = mod;
    const bool stok = mod == QLatin1String("stok");
    kapsam_secici->setVisible(stok);
    olcu_secici->setVisible(stok);
    _grafigi_ciz();
}

void DashboardPage::_olcu_degisti()
{
    _olcu_secildi = true;
    _grafigi_ciz();
}

bool DashboardPage::_adet_gorunumu() const
{
    return olcu_secici->secili_deger().toString() == QLatin1String("adet");
}

QString DashboardPage::_birim() const
{
    return _adet_gorunumu() ? C("Adet") : C("Kilo");
}

QString DashboardPage::_adet_satiri(const QJsonValue& adet)
{
    const std::optional<Ondalik> d = sayi_oku(adet);
    if (!d || d->isaret() <= 0)
        return QString();
    return C("{d1} adet", {{QStringLiteral("d1"), _sayi(d)}});
}

QString DashboardPage::_sayi(const std::optional<Ondalik>& deger)
{
    return sayi_yaz_degeri(deger, 1, QStringLiteral("0"));
}

// ---- Chart --------------------------------------------------------------------------------

void DashboardPage::_grafigi_ciz()
{
    _temizle();
    if (_mod == QLatin1String("stok"))
        _stok_ciz();
    else
        _hafta_ciz();
}

void DashboardPage::_temizle()
{
    _stok_etiketlerini_temizle();
    // removeAllSeries deletes the series: neither pointer may outlive it.
    _stok_serisi = nullptr;
    _hafta_serisi = nullptr;
    _kategoriler.clear();
    grafik->removeAllSeries();
    for (QAbstractAxis* eksen : grafik->axes()) {
        grafik->removeAxis(eksen);
        delete eksen;
    }
}

void DashboardPage::_stok_etiketlerini_temizle()
{
    for (const DegerEtiketi& e : std::as_const(_deger_etiketleri)) {
        if (QGraphicsScene* sahne = e.oge->scene())
            sahne->removeItem(e.oge);
        delete e.oge;
    }
    _deger_etiketleri.clear();
}

void DashboardPage::_stok_ciz()
{
    if (_diger_adi) {
        _urun_toplamlari.sil(*_diger_adi);
        _urun_kolileri.sil(*_diger_adi);
        _diger_adi.reset();
    }
    const bool adet = _adet_gorunumu();
    struct Urun {
        QString ad;
        Ondalik deger;
    };
    QList<Urun> urunler;
    for (const QString& ad : adet ? _urun_kolileri.urunler() : _urun_toplamlari.urunler())
        urunler.append({ad, adet ? Ondalik(_urun_kolileri.deger(ad)) : _urun_toplamlari.deger(ad)});
    std::stable_sort(urunler.begin(), urunler.end(), [](const Urun& a, const Urun& b) { return a.deger > b.deger; });

    const bool tumu = kapsam_secici->secili_deger().toBool();
    QList<Urun> cizilen = urunler;
    std::optional<Urun> diger;
    if (!tumu && urunler.size() > AZAMI_CUBUK) {
        cizilen = urunler.mid(0, AZAMI_CUBUK);
        Ondalik kilo;
        qint64 koli = 0;
        for (int i = AZAMI_CUBUK; i < urunler.size(); ++i) {
            kilo += _urun_toplamlari.deger(urunler.at(i).ad);
            koli += _urun_kolileri.deger(urunler.at(i).ad);
        }
        const QString ad = Cn("Diğer ({adet} ürün)", urunler.size() - AZAMI_CUBUK, {{QStringLiteral("adet"), QString::number(urunler.size() - AZAMI_CUBUK)}});
        _urun_toplamlari.ayarla(ad, kilo);
        _urun_kolileri.ayarla(ad, koli);
        _diger_adi = ad;
        diger = Urun{ad, adet ? Ondalik(koli) : kilo};
    }

    // From the bottom up: the rest, then the drawn products from the smallest, so the
    // largest is on top.
    QList<Urun> sira;
    if (diger)
        sira.append(*diger);
    for (auto it = cizilen.crbegin(); it != cizilen.crend(); ++it)
        sira.append(*it);

    auto* seri = new QHorizontalStackedBarSeries;
    seri->setBarWidth(0.55);
    seri->setLabelsVisible(false);
    QList<QBarSet*> kumeler;
    for (int i = 0; i < sira.size(); ++i) {
        _kategoriler.append(sira.at(i).ad);
        // Each set holds its value in its own slot only: one bar per category, each in its
        // own colour and at the full bar width.
        auto* kume = new QBarSet(sira.at(i).ad);
        for (int j = 0; j < sira.size(); ++j)
            kume->append(i == j ? sira.at(i).deger.cift() : 0.0);
        seri->append(kume);
        kumeler.append(kume);
    }
    connect(seri, &QAbstractBarSeries::hovered, this, &DashboardPage::_stok_hover);
    grafik->addSeries(seri);
    // The theme decorates a series when it is added; the page's own look comes after.
    for (int i = 0; i < kumeler.size(); ++i) {
        const QColor renk(PASTEL_PALET.at(i % PASTEL_PALET.size()));
        kumeler.at(i)->setBrush(_silindir_gradyan(renk));
        kumeler.at(i)->setPen(QPen(renk.darker(118)));
        kumeler.at(i)->setLabelColor(dashboard_page_ic::GRAFIK_YAZISI);
    }
    grafik->legend()->hide();

    auto* kategori_ekseni = new QBarCategoryAxis;
    kategori_ekseni->append(_kategoriler);
    grafik->addAxis(kategori_ekseni, Qt::AlignLeft);
    seri->attachAxis(kategori_ekseni);
    dashboard_page_ic::kategori_ekseni_bicimle(kategori_ekseni, 11);
    auto* deger_ekseni = new QValueAxis;
    grafik->addAxis(deger_ekseni, Qt::AlignBottom);
    seri->attachAxis(deger_ekseni);
    dashboard_page_ic::deger_ekseni_bicimle(deger_ekseni);
    dashboard_page_ic::araligi_genislet(deger_ekseni, 1.18);

    grafik->setTitle(C("Ürün bazında kalan stok ({birim})", {{QStringLiteral("birim"), _birim()}}));
    detay_etiketi->setText(_ipucu());
    gorunum->setMinimumHeight(tumu && sira.size() > AZAMI_CUBUK ? int(sira.size()) * SATIR_YUKSEKLIGI + 90 : 0);
    _stok_serisi = seri;
    _stok_etiketlerini_yerlestir();
}

void DashboardPage::_stok_etiketlerini_yerlestir()
{
    _stok_etiketlerini_temizle();
    if (!_stok_serisi || _kategoriler.isEmpty())
        return;
    const bool adet = _adet_gorunumu();
    for (int i = 0; i < _kategoriler.size(); ++i) {
        const QString& urun = _kategoriler.at(i);
        const Ondalik kilo = _urun_toplamlari.deger(urun);
        const qint64 koli = _urun_kolileri.deger(urun);
        QString yazi;
        if (dashboard_page_ic::adetle_yazilir(adet, kilo, koli)) {
            yazi = C("{d1} adet", {{QStringLiteral("d1"), _sayi(Ondalik(koli))}});
            if (!kilo.sifir_mi())
                yazi += C("  ·  {d1} kg", {{QStringLiteral("d1"), _sayi(kilo)}});
        } else {
            yazi = _sayi(kilo) + QLatin1Char(' ') + C("kg");
            if (koli != 0)
                yazi += C("  ·  {koli} adet", {{QStringLiteral("koli"), QString::number(koli)}});
        }
        auto* oge = new QGraphicsSimpleTextItem(yazi);
        oge->setFont(tema::yazi_tipi(9.5));
        oge->setBrush(dashboard_page_ic::GRAFIK_YAZISI);
        oge->setZValue(11);
        grafik->scene()->addItem(oge);
        _deger_etiketleri.append({oge, double(i), adet ? double(koli) : kilo.cift()});
    }
    _etiket_konumlarini_guncelle();
}

void DashboardPage::_hafta_ciz()
{
    gorunum->setMinimumHeight(0);
    QList<Ondalik> alislar, satislar;
    for (const QJsonValue& v : std::as_const(_hafta_veri)) {
        const QJsonObject h = v.toObject();
        _kategoriler.append(_hafta_etiketi(dashboard_page_ic::metin(h, "hafta_baslangic")));
        alislar.append(sayi_oku(h.value(QStringLiteral("alis_toplam"))).value_or(SIFIR));
        satislar.append(sayi_oku(h.value(QStringLiteral("satis_toplam"))).value_or(SIFIR));
    }
    auto* alis = new QBarSet(C("Alış"));
    auto* satis = new QBarSet(C("Satış"));
    for (int i = 0; i < alislar.size(); ++i) {
        alis->append(alislar.at(i).cift());
        satis->append(satislar.at(i).cift());
    }
    auto* seri = new QBarSeries;
    seri->setBarWidth(0.28);
    seri->setLabelsVisible(false);
    seri->append(alis);
    seri->append(satis);
    connect(seri, &QAbstractBarSeries::hovered, this, &DashboardPage::_hafta_hover);
    grafik->addSeries(seri);
    alis->setBrush(_silindir_gradyan(dashboard_page_ic::ALIS_RENGI, true));
    alis->setPen(QPen(dashboard_page_ic::ALIS_RENGI.darker(130)));
    satis->setBrush(_silindir_gradyan(dashboard_page_ic::SATIS_RENGI, true));
    satis->setPen(QPen(dashboard_page_ic::SATIS_RENGI.darker(130)));
    grafik->legend()->show();

    auto* kategori_ekseni = new QBarCategoryAxis;
    kategori_ekseni->append(_kategoriler);
    grafik->addAxis(kategori_ekseni, Qt::AlignBottom);
    seri->attachAxis(kategori_ekseni);
    dashboard_page_ic::kategori_ekseni_bicimle(kategori_ekseni, 10);
    auto* deger_ekseni = new QValueAxis;
    grafik->addAxis(deger_ekseni, Qt::AlignLeft);
    seri->attachAxis(deger_ekseni);
    dashboard_page_ic::deger_ekseni_bicimle(deger_ekseni);
    dashboard_page_ic::araligi_genislet(deger_ekseni, 1.15);

    grafik->setTitle(C("Haftalık alış / satış akışı (net tutar)"));
    detay_etiketi->setText(_ipucu());
    _hafta_serisi = seri;
    _hafta_eksenini_sigdir();
    _hafta_etiketlerini_yerlestir(seri, alislar, satislar);
}

QString DashboardPage::_iki_satirli(const QString& etiket)
{
    const QString tire = QStringLiteral(" – ");
    // The blank where the line breaks: after a range's dash, else the one nearest the middle.
    qsizetype bolum = etiket.indexOf(tire);
    if (bolum >= 0) {
        bolum += 2;
    } else {
        for (qsizetype i = 0; i < etiket.size(); ++i)
            if (etiket.at(i) == QLatin1Char(' ') && (bolum < 0 || qAbs(i - etiket.size() / 2) < qAbs(bolum - etiket.size() / 2)))
                bolum = i;
        if (bolum < 0)
            return etiket.toHtmlEscaped();
    }
    return QStringLiteral("<div align=\"center\">") + etiket.left(bolum).toHtmlEscaped() + QStringLiteral("<br>") +
           etiket.mid(bolum + 1).toHtmlEscaped() + QStringLiteral("</div>");
}

void DashboardPage::_hafta_eksenini_sigdir()
{
    if (_mod != QLatin1String("hafta") || !_hafta_serisi || _kategoriler.isEmpty())
        return;
    auto* eksen = qobject_cast<QBarCategoryAxis*>(grafik->axes(Qt::Horizontal).value(0));
    if (!eksen)
        return;
    // The axis gives each label its share of the plot's width less its padding on both
    // sides, and measures a label as a text item does (with the item's margins); a few
    // pixels more keep a label that only just fits on one line from being cut.
    const double pay = grafik->plotArea().width() / double(_kategoriler.size() + 1) - 14.0;
    QGraphicsTextItem olcu;
    olcu.setFont(eksen->labelsFont());
    QStringList yeni;
    yeni.reserve(_kategoriler.size());
    for (const QString& k : std::as_const(_kategoriler)) {
        olcu.setPlainText(k);
        yeni << (olcu.boundingRect().width() <= pay ? k : _iki_satirli(k));
    }
    if (yeni != eksen->categories())
        eksen->setCategories(yeni);
}

void DashboardPage::_hafta_etiketlerini_yerlestir(QBarSeries* seri, const QList<Ondalik>& alislar, const QList<Ondalik>& satislar)
{
    _stok_etiketlerini_temizle();
    _hafta_serisi = seri;
    QFont yazi = tema::yazi_tipi(9);
    yazi.setBold(true);
    auto ekle = [&](double konum, const Ondalik& tutar) {
        if (tutar.isaret() <= 0)
            return;
        auto* oge = new QGraphicsSimpleTextItem(para_yaz(tutar));
        oge->setFont(yazi);
        oge->setBrush(dashboard_page_ic::GRAFIK_YAZISI);
        oge->setZValue(11);
        grafik->scene()->addItem(oge);
        _deger_etiketleri.append({oge, konum, tutar.cift()});
    };
    // The group of two bars is 0.28 wide: the purchase bar spans the category's position
    // minus 0.14 up to it, the sales bar from it to plus 0.14, so each label is centred on
    // its own bar at a quarter of the group's width to either side.
    const double yarim_cubuk = seri->barWidth() / 4;
    for (int i = 0; i < alislar.size(); ++i) {
        ekle(i - yarim_cubuk, alislar.at(i));
        ekle(i + yarim_cubuk, satislar.value(i));
    }
    _etiket_konumlarini_guncelle();
}

void DashboardPage::_etiket_konumlarini_guncelle()
{
    const bool hafta = _mod == QLatin1String("hafta");
    QAbstractSeries* seri = hafta ? static_cast<QAbstractSeries*>(_hafta_serisi) : static_cast<QAbstractSeries*>(_stok_serisi);
    if (!seri)
        return;
    if (hafta) {
        _hafta_etiketlerini_diz(seri);
        return;
    }
    for (const DegerEtiketi& e : std::as_const(_deger_etiketleri)) {
        const QRectF kutu = e.oge->boundingRect();
        const QPointF n = grafik->mapToScene(grafik->mapToPosition(QPointF(e.deger, e.konum), seri));
        e.oge->setPos(n.x() + 8, n.y() - kutu.height() / 2);
    }
}

void DashboardPage::_hafta_etiketlerini_diz(QAbstractSeries* seri)
{
    // Each label is centred on its own bar, its bottom 4 px above the bar's top. The two bars
    // of a week stand close together, and neighbouring weeks' labels are wider than a week
    // on a narrow chart: from the lowest label up, a label that meets a bar or one placed
    // already goes up above it (a label wider than its bar reaches over the taller bar
    // beside it). One that would then reach the title is hidden; the bar's hover line still
    // gives its amount.
    struct Yer {
        int sira;
        QRectF kutu;
    };
    QList<Yer> yerler;
    yerler.reserve(_deger_etiketleri.size());
    for (int i = 0; i < _deger_etiketleri.size(); ++i) {
        const DegerEtiketi& e = _deger_etiketleri.at(i);
        const QRectF kutu = e.oge->boundingRect();
        const QPointF n = grafik->mapToScene(grafik->mapToPosition(QPointF(e.konum, e.deger), seri));
        yerler.append({i, QRectF(n.x() - kutu.width() / 2, n.y() - 4 - kutu.height(), kutu.width(), kutu.height())});
    }
    std::stable_sort(yerler.begin(), yerler.end(), [](const Yer& a, const Yer& b) { return a.kutu.bottom() > b.kutu.bottom(); });
    // The title is the chart's own text item; without one the plot's top bounds the labels.
    double ust_sinir = grafik->mapToScene(grafik->plotArea().topLeft()).y();
    for (QGraphicsItem* o : grafik->childItems())
        if (auto* baslik = dynamic_cast<QGraphicsTextItem*>(o); baslik && baslik->isVisible() && !baslik->toPlainText().isEmpty())
            ust_sinir = std::min(ust_sinir, baslik->sceneBoundingRect().bottom() + 2);
    QList<QRectF> dizilen;
    // The bars: a week's purchase bar spans its position less half the group's width up to
    // it, the sales bar from it on as far.
    if (auto* cubuklar = qobject_cast<QBarSeries*>(seri)) {
        const double yarim = cubuklar->barWidth() / 2;
        const QList<QBarSet*> kumeler = cubuklar->barSets();
        for (int k = 0; k < kumeler.size() && k < 2; ++k)
            for (int i = 0; i < kumeler.at(k)->count(); ++i) {
                const double sol = k == 0 ? i - yarim : i;
                const QPointF ust = grafik->mapToScene(grafik->mapToPosition(QPointF(sol, kumeler.at(k)->at(i)), seri));
                const QPointF alt = grafik->mapToScene(grafik->mapToPosition(QPointF(sol + yarim, 0), seri));
                const QRectF cubuk = QRectF(ust, alt).normalized();
                if (cubuk.height() > 0)
                    dizilen << cubuk;
            }
    }
    for (const Yer& y : std::as_const(yerler)) {
        QRectF kutu = y.kutu;
        for (bool carpti = true; carpti;) {
            carpti = false;
            for (const QRectF& d : std::as_const(dizilen))
                if (kutu.adjusted(-1, 0, 1, 0).intersects(d)) {
                    kutu.moveBottom(d.top() - 2);
                    carpti = true;
                }
        }
        QGraphicsSimpleTextItem* oge = _deger_etiketleri.at(y.sira).oge;
        oge->setPos(kutu.topLeft());
        const bool gorunur = kutu.top() >= ust_sinir;
        oge->setVisible(gorunur);
        if (gorunur)
            dizilen << kutu;
    }
}

void DashboardPage::_stok_hover(bool ustunde, int indeks, QBarSet* kume)
{
    if (!ustunde || !kume || indeks < 0 || indeks >= _kategoriler.size()) {
        detay_etiketi->setText(_ipucu());
        return;
    }
    const QString urun = kume->label();
    const Ondalik kilo = _urun_toplamlari.deger(urun);
    const qint64 koli = _urun_kolileri.deger(urun);
    if (dashboard_page_ic::adetle_yazilir(_adet_gorunumu(), kilo, koli)) {
        const QString koli_metni = kilo.sifir_mi() ? QString() : C("  ·  {d1} kg", {{QStringLiteral("d1"), _sayi(kilo)}});
        detay_etiketi->setText(C("{urun}  —  {d1} adet{koli_metni} kalan",
                                 {{QStringLiteral("urun"), urun}, {QStringLiteral("d1"), _sayi(Ondalik(koli))}, {QStringLiteral("koli_metni"), koli_metni}}));
    } else {
        const QString koli_metni = koli == 0 ? QString() : C("  ·  {koli} adet", {{QStringLiteral("koli"), QString::number(koli)}});
        detay_etiketi->setText(C("{urun}  —  {d1} kg{koli_metni} kalan",
                                 {{QStringLiteral("urun"), urun}, {QStringLiteral("d1"), _sayi(kilo)}, {QStringLiteral("koli_metni"), koli_metni}}));
    }
}

void DashboardPage::_hafta_hover(bool ustunde, int indeks, QBarSet*)
{
    if (!ustunde || indeks < 0 || indeks >= _hafta_veri.size()) {
        detay_etiketi->setText(_ipucu());
        return;
    }
    const QJsonObject h = _hafta_veri.at(indeks).toObject();
    const auto [aralik, bu_hafta] = _hafta_araligi(dashboard_page_ic::metin(h, "hafta_baslangic"));
    const QString hafta = bu_hafta ? C("{d1} (bu hafta, devam ediyor)", {{QStringLiteral("d1"), aralik}}) : aralik;
    auto tutar = [&](const char* anahtar) { return _sayi(sayi_oku(h.value(QLatin1String(anahtar)))); };
    detay_etiketi->setText(C("{d1}  —  Alış: {d2}   Satış: {d3}   Fark: {d4}",
                             {{QStringLiteral("d1"), hafta}, {QStringLiteral("d2"), tutar("alis_toplam")},
                              {QStringLiteral("d3"), tutar("satis_toplam")}, {QStringLiteral("d4"), tutar("fark")}}));
}

QPair<QString, bool> DashboardPage::_hafta_araligi(const QString& hafta_baslangic)
{
    const QDate bas = QDate::fromString(hafta_baslangic.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!bas.isValid())
        return {hafta_baslangic, false};
    const QDate son = bas.addDays(6);
    const QString bicim = QStringLiteral("dd.MM");
    const QDate bugun = saat::bugun();
    return {bas.toString(bicim) + QStringLiteral(" – ") + son.toString(bicim), bas <= bugun && bugun <= son};
}

QString DashboardPage::_hafta_etiketi(const QString& hafta_baslangic)
{
    const auto [aralik, bu_hafta] = _hafta_araligi(hafta_baslangic);
    return bu_hafta ? C("Bu hafta") : aralik;
}
