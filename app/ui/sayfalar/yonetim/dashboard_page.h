#pragma once
// The overview dashboard: the first tab ("Genel bakış") of the main window's home entry.
// Four summary cards over a chosen period and one chart: the remaining stock per product
// as horizontal bars, or the net purchase and sales amounts per week. It only reads, and
// reloads everything each time it is shown; mode, scope and measure switches redraw from
// the stored data without a server call. Every failure is silent: what was shown stays.

#include "ondalik.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <optional>

class ApiClient;
class QAbstractSeries;
class OzetKart;
class QBarSet;
class QBarSeries;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QHorizontalStackedBarSeries;
class QLabel;
class QScrollArea;
class SegmentSecici;

// Per-product values in the order the products first appeared.
template <class T>
class UrunHaritasi
{
public:
    void ekle(const QString& urun, const T& deger)
    {
        if (!degerler_.contains(urun))
            sira_.append(urun);
        degerler_[urun] += deger;
    }
    void ayarla(const QString& urun, const T& deger)
    {
        if (!degerler_.contains(urun))
            sira_.append(urun);
        degerler_[urun] = deger;
    }
    void sil(const QString& urun)
    {
        if (degerler_.remove(urun))
            sira_.removeOne(urun);
    }
    void temizle()
    {
        sira_.clear();
        degerler_.clear();
    }
    bool icerir(const QString& urun) const { return degerler_.contains(urun); }
    T deger(const QString& urun) const { return degerler_.value(urun, T()); }
    const QStringList& urunler() const { return sira_; }
    int size() const { return sira_.size(); }

private:
    QStringList sira_;
    QHash<QString, T> degerler_;
};

// The card periods in order: label and day count (nothing: the whole period).
struct KartDonemi {
    const char* etiket;
    std::optional<int> gun;
};
extern const QList<KartDonemi> KART_DONEMLERI;

// The fifteen product colours of the stock chart, from the bottom bar up.
extern const QStringList PASTEL_PALET;

// The bar brush: a gradient across the bar's own box, light on the lit side and dark on the
// far side, like a cylinder (top to bottom for horizontal bars, left to right for vertical).
QBrush _silindir_gradyan(const QColor& renk, bool dikey = false);

class DashboardPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int AZAMI_CUBUK = 12;
    static constexpr int SATIR_YUKSEKLIGI = 40;

    DashboardPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    // The full reload: stock rows, weekly rows, cards, then the chart.
    Q_INVOKABLE void yenile();

    QLabel* yetki_uyarisi;
    SegmentSecici* kart_donem_secici;
    OzetKart* kart_toplam;
    OzetKart* kart_parti;
    OzetKart* kart_gelen;
    OzetKart* kart_satilan;
    SegmentSecici* mod_secici;
    SegmentSecici* kapsam_secici;
    SegmentSecici* olcu_secici;
    QChart* grafik;
    QChartView* gorunum;
    QScrollArea* kaydirma;
    QLabel* detay_etiketi;

    // Page state.
    QString _mod = QStringLiteral("stok");
    UrunHaritasi<Ondalik> _urun_toplamlari;   // remaining kilograms
    UrunHaritasi<qint64> _urun_kolileri;      // remaining count
    QJsonArray _hafta_veri;
    bool _olcu_secildi = false;

    // Chart state.
    struct DegerEtiketi {
        QGraphicsSimpleTextItem* oge;
        double konum;   // along the category axis
        double deger;   // in the shown measure
    };
    std::optional<QString> _diger_adi;
    QStringList _kategoriler;
    QHorizontalStackedBarSeries* _stok_serisi = nullptr;
    QBarSeries* _hafta_serisi = nullptr;
    QList<DegerEtiketi> _deger_etiketleri;

    // The cards' summary asked for and written; the cards keep what they show when it fails.
    void _kartlari_yenile();
    // The start date of the cards' period ("yyyy-MM-dd"; empty for the whole period).
    QString _kart_baslangici() const;
    // The period summary, or nothing when the call failed. Touches no widget: it is also
    // asked for on a kept thread (see `yenile`).
    std::optional<QJsonObject> _donem_ozeti(const QString& sirket_id, const QString& baslangic) const;
    void _kartlari_yaz(const QJsonObject& ozet);
    void _mod_degisti(const QString& mod);
    void _olcu_degisti();
    bool _adet_gorunumu() const;
    QString _birim() const;
    static QString _adet_satiri(const QJsonValue& adet);
    static QString _sayi(const std::optional<Ondalik>& deger);

    void _grafigi_ciz();
    void _temizle();
    void _stok_ciz();
    void _hafta_ciz();
    void _stok_etiketlerini_temizle();
    void _stok_etiketlerini_yerlestir();
    void _hafta_etiketlerini_yerlestir(QBarSeries* seri, const QList<Ondalik>& alislar, const QList<Ondalik>& satislar);
    void _etiket_konumlarini_guncelle();
    // The weekly axis labels for the width each week has: a week's label goes on two lines
    // where its one-line form would be cut ("26.10 – 01...."). Changes the axis only when a
    // label's form changes.
    void _hafta_eksenini_sigdir();
    void _hafta_etiketlerini_diz(QAbstractSeries* seri);
    // A label's two-line form: a week's range broken after its dash, any other text at the
    // blank nearest its middle (escaped, lines joined by "<br>", the axis draws markup).
    static QString _iki_satirli(const QString& etiket);
    void _stok_hover(bool ustunde, int indeks, QBarSet* kume);
    void _hafta_hover(bool ustunde, int indeks, QBarSet* kume);
    static QPair<QString, bool> _hafta_araligi(const QString& hafta_baslangic);
    static QString _hafta_etiketi(const QString& hafta_baslangic);

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QString _ipucu() const;
    // The translated names of the sections whose right the user lacks.
    QStringList _eksik_bolumler() const;
};
