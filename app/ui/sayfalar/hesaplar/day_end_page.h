#pragma once
// The day-end (Z) report page (menu key "gunsonu"): everything that happened on one day in
// the working company, as the server reports it. Ten cards give the day's figures, four
// tables the day's sales lines, purchase receipts, cash movements and deleted receipts.
// The server computes every figure; the page formats, orders the payment breakdown and
// colours. PDF and Excel are built from what the screen shows.
//
// The figures on screen always belong to the date in the field and to the working
// company: a failed load for another date puts the field back on the shown report's day,
// and a failed load after a company switch clears the screen.

#include "ceviri.h"
#include "liste_etiketi.h"
#include "ondalik.h"
#include "report_export.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>

class ApiClient;
class QGroupBox;
class QPushButton;
class QTableWidget;
class TarihAlani;
namespace gun_sonu {
class OzetKarti;
}

class DayEndPage : public QWidget
{
    Q_OBJECT
public:
    // Columns, untranslated.
    inline static const QStringList SATIS_KOLONLARI{M("Saat"), M("Fiş no"), M("Parti no"), M("Ürün"), M("Müşteri"), M("Adet"),
                                                    M("Kg"),   M("Fiyat"),  M("Tutar"),    M("Ödeme#tip"), M("Satan")};
    inline static const QStringList ALIS_KOLONLARI{M("Saat"), M("Fiş no"), M("Parti no"), M("Cari"), M("Satış tipi"), M("Tutar")};
    inline static const QStringList KASA_KOLONLARI{M("Saat"), M("Tür"), M("Cari"), M("Açıklama"), M("Tutar")};
    inline static const QStringList SILINEN_KOLONLARI{M("Saat"), M("Tür"), M("Silinen kayıt"), M("Silen kullanıcı")};
    static constexpr int SATIS_MUSTERI = 4;
    static constexpr int SATIS_ADET = 5;
    static constexpr int SATIS_KG = 6;
    static constexpr int SATIS_TUTAR = 8;
    // The cards: key and untranslated title, in their order on screen.
    inline static const QList<std::pair<QString, const char*>> KART_TANIMLARI{
        {QStringLiteral("fis"), M("Satış fişi")},
        {QStringLiteral("kg"), M("Satılan mal")},
        {QStringLiteral("koli"), M("Satılan adet")},
        {QStringLiteral("ciro"), M("Gün sonu ciro")},
        {QStringLiteral("alis"), M("Gün içi alış")},
        {QStringLiteral("odeme"), M("Ödeme kırılımı")},
        {QStringLiteral("kasa_giren"), M("Kasaya giren")},
        {QStringLiteral("kasa_cikan"), M("Kasadan çıkan")},
        {QStringLiteral("kasa_net"), M("Kasa net")},
        {QStringLiteral("silinen"), M("Silinen fiş")},
    };

    DayEndPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    // Key to card; exactly the keys of KART_TANIMLARI.
    QMap<QString, gun_sonu::OzetKarti*> kartlar;
    TarihAlani* tarih_alani;
    QPushButton* yenile_butonu;
    QPushButton* pdf_butonu;
    QPushButton* excel_butonu;
    QGroupBox* ozet_kutusu;
    QGroupBox* satis_kutusu;
    QGroupBox* alis_kutusu;
    QGroupBox* kasa_kutusu;
    QGroupBox* silinen_kutusu;
    QTableWidget* satis_tablosu;
    QTableWidget* alis_tablosu;
    QTableWidget* kasa_tablosu;
    QTableWidget* silinen_tablosu;

    // The report shown (nothing before the first load and after a clearing), with the
    // codes of its payment breakdown in the order of the reply's text.
    std::optional<QJsonObject> _rapor;
    QStringList _odeme_kodlari;

    // Fetches the report of the chosen date and draws it; the main window calls it after a
    // company switch.
    Q_INVOKABLE void yenile();

    // The decimal of a server value, 0 when it is empty or does not read.
    static Ondalik _ondalik(const QJsonValue& deger);
    // A server value with at most `basamak` decimals; "0" when empty or unreadable.
    static QString _bicim(const QJsonValue& deger, int basamak = 2);
    // The pairs of a payment breakdown, largest amount first; equal amounts keep the order
    // of `sira` (codes missing from it come after those in it, in the object's order).
    static QList<std::pair<QString, QJsonValue>> _odeme_ciftleri(const QJsonObject& kirilim, const QStringList& sira);
    // The printable report of what the screen shows; nothing before a report was loaded.
    std::optional<RaporCiktisi> _cikti() const;

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void _ciz();
    void _kartlari_ciz(const QJsonObject& ozet, const QString& para);
    void _odeme_kartini_ciz(const QJsonObject& ozet, const QString& para);
    void _satislari_doldur(const QJsonObject& rapor, const QJsonObject& ozet);
    void _alislari_doldur(const QJsonArray& alislar);
    void _kasayi_doldur(const QJsonArray& hareketler, const QString& para = QString());
    void _silinenleri_doldur(const QJsonArray& silinenler);
    // Dashes on the cards, empty tables, no report.
    void _temizle();
    void _pdf();
    void _excel();

    // The company and the day of the report shown.
    QString gosterilen_sirket_;
    QDate gosterilen_gun_;
    // Payment names of the sales table: fetched at the first need, kept for the page's life.
    std::optional<Secenekler> satis_odeme_adlari_;
};
