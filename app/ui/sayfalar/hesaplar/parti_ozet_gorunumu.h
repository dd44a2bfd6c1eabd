#pragma once
// The lot summary view: one lot report shown as title lines, eight summary cards, the
// commission strip, a profit or loss sentence and four tables in splitters, and the
// printable report made of it. It fetches nothing: the lot detail window and the reports
// page hand it the report the server computed; the view adds only the sold percentage, the
// sums under the tables, the colours and the sentences.

#include "ondalik.h"
#include "report_export.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QLatin1String>
#include <QWidget>
#include <memory>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class QTableWidget;
class TabloModeli;

namespace parti_ozet {
class OzetKarti;
}
namespace json_uyeleri {
struct UyeSatirlari;
}

class PartiOzetGorunumu : public QWidget
{
    Q_OBJECT
public:
    // Column titles of the four tables (source texts, shown through C).
    static const QStringList ALIS_KOLONLARI;
    static const QStringList DURUM_KOLONLARI;
    static const QStringList SATIS_KOLONLARI;
    static const QStringList COP_KOLONLARI;
    // The cards by key with their titles (source texts), in grid order.
    static const QList<std::pair<QString, const char*>> KART_TANIMLARI;
    static const QString ALT_TOPLAM_BICIMI;

    // The members of a sales line its row is made of.
    static const QList<QLatin1String> SATIS_UYELERI;

    // The rows of a report's sales lines, made while its reply is read on the reading
    // threads (`okuyucu` for ApiClient::parti_detay_raporu), instead of from Qt objects of
    // every line after.
    class SatisSatirlari
    {
    public:
        SatisSatirlari();
        ~SatisSatirlari();
        SatisSatirlari(SatisSatirlari&&) noexcept;
        SatisSatirlari& operator=(SatisSatirlari&&) noexcept;
        // The reader of the report's "satislar" that fills this; valid as long as this lives.
        json_uyeleri::UyeSatirlari okuyucu();
        struct Parcalar;
        std::unique_ptr<Parcalar> p;
    };

    explicit PartiOzetGorunumu(QWidget* ebeveyn = nullptr);

    // Shows a lot report; everything, the commission strip included, is redrawn from it.
    void goster(const QJsonObject& veri);
    // The same for a report whose sales lines were read into `satislar` (its own
    // "satislar" is not looked at).
    void goster(const QJsonObject& veri, SatisSatirlari satislar);
    // The printable report of the last shown lot report, or nothing before the first.
    std::optional<RaporCiktisi> cikti() const;

    // The quantity text of kilograms and a count, never added together.
    static QString _miktar_metni(const Ondalik& kg, const Ondalik& adet);
    // Its parts: the kilograms and the count that are above zero, "0 kg" when neither is.
    static QStringList _miktar_parcalari(const Ondalik& kg, const Ondalik& adet);
    // Amounts and kilograms: at most two decimals, "0" for an empty value.
    static QString _bicim(const QJsonValue& deger);
    static QString _bicim(const Ondalik& deger);
    // The sold measure × 100 over the bought measure, a whole number (halves to even).
    static QString _satis_orani(const Ondalik& satilan, const Ondalik& alinan);
    QString _baslik_metni() const;
    // On screen each part (the partner's name, the date) keeps its own direction and the
    // parts run in the language's.
    QString _alt_baslik_metni(bool ekran = false) const;
    // Its parts, each a value or a phrase of its own: the PDF puts them together for print.
    QStringList _alt_baslik_parcalari(bool ekran = false) const;

    QLabel* baslik_etiketi;
    QLabel* alt_baslik_etiketi;
    QGroupBox* ozet_kutusu;
    // The eight cards by key (the lot tour points at "alis_tutari", "masraf",
    // "gerceklesen_kar" and "net_kar").
    QMap<QString, parti_ozet::OzetKarti*> kartlar;
    QFrame* hakedis_seridi;
    QLabel* hakedis_metni;
    // The button of the commission strip. The view never acts on it: its host posts the
    // entitlement and shows the report again.
    QPushButton* hesaba_at_butonu;
    // The profit or loss sentence.
    QLabel* durum_notu;
    QSplitter* dikey_bolucu;
    QSplitter* yatay_bolucu;
    QGroupBox* alis_kutusu;
    QGroupBox* durum_kutusu;
    QGroupBox* satis_kutusu;
    QGroupBox* cop_kutusu;
    // The purchase lines: all of a period's purchases when the report gathers them, so a
    // view over one model, as the sales.
    QTableView* alis_tablosu;
    TabloModeli* alis_modeli;
    QTableWidget* durum_tablosu;
    // The sales: a line each and a row per sale's discount share, thousands of rows for a
    // period's lots, so a view over one model instead of a widget item per cell.
    QTableView* satis_tablosu;
    TabloModeli* satis_modeli;
    QTableWidget* cop_tablosu;
    QLabel* alis_alti;
    QLabel* durum_alti;
    QLabel* satis_alti;
    QLabel* cop_alti;

    // The lot report last shown (empty before the first); without its "satislar" when they
    // came as `SatisSatirlari`.
    QJsonObject _veri;

private:
    void _hakedis_seridini_guncelle();
    // The amount and the report's currency, separated by a blank.
    QString _tutar(const QJsonValue& deger) const;
    QString _tutar(const Ondalik& deger) const;

    bool gosterildi_ = false;
    QString para_;
    // The sums of the purchase lines shown (the printed total row is made of them).
    Ondalik alis_net_kg_, alis_adet_, alis_tutar_;
};
