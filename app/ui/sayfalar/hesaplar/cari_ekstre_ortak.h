#pragma once
// The partner statement as both screens show it: the statement window opened with F5 from
// the lists and the cash page, and the statement tab of the reports page, which passes its
// filter bar's row test. Plain functions and constants without state, so the two screens
// cannot drift apart.
//
// Amounts stay the server's texts in the rows (a JSON number becomes its shortest exact
// text) and are read with `girdi_oku`; money never has three decimals after a single point,
// which that rule would take for thousands.

#include "bicim.h"
#include "ceviri.h"
#include "report_export.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ApiClient;
class QTableWidget;

namespace cari_ekstre_ortak {

// Statement columns, untranslated (translated where shown).
inline const QStringList EKSTRE_KOLONLARI{M("Tarih"),    M("Belge"),    M("Belge no"), M("Parti no"),
                                          M("Açıklama"), M("Borç"),     M("Alacak"),   M("Bakiye")};
inline constexpr int SUTUN_ACIKLAMA = 4;
inline constexpr int SUTUN_BORC = 5;
inline constexpr int SUTUN_ALACAK = 6;
inline constexpr int SUTUN_BAKIYE = 7;
// The lot column, where an item row names its product.
inline constexpr int SUTUN_PARTI = 3;

// Document type names by code, untranslated; a code not listed shows as the code itself.
inline const QHash<QString, QString> BELGE_ADLARI{
    {QStringLiteral("satis"), M("Satış")},
    {QStringLiteral("alis"), M("Alış")},
    {QStringLiteral("tahsilat"), M("Tahsilat")},
    {QStringLiteral("odeme"), M("Ödeme")},
    {QStringLiteral("acilis"), M("Açılış")},
    {QStringLiteral("komisyon_hakedis"), M("Komisyon hakedişi")},
    {QStringLiteral("masraf_fisi"), M("Masraf fişi")},
    {QStringLiteral("komisyon_bilgi"), M("Komisyonlu mal")},
};
// The translated name of a document type code.
QString belge_adi(const QString& kod);

inline const QStringList KOMISYON_KOLONLARI{M("Tarih"), M("Parti / fiş"), M("Açıklama"), M("Mal bedeli (bilgi)")};

inline constexpr const char* KOMISYON_ACIKLAMASI = M(
    "KOMİSYONLU MAL GİRİŞLERİ — cari hesaba yansımaz. Komisyonda mal tedarikçinin kalır, biz onun adına satarız; "
    "bu yüzden alış tutarı borç yazılmaz. Tedarikçiye borç, mal satıldıkça 'Komisyon hakedişi' satırıyla "
    "(satış hasılatı − masraflar) yukarıdaki hesaba düşer.");
inline const QString KOMISYON_KUTU_BICIMI = QStringLiteral(
    "color: #7a5c15; background: #fdf6e8; border: 1px solid #edd9ab; border-radius: 6px; "
    "padding: 6px 10px; font-size: 12px;");

inline const QColor ANA_YAZI{0x2c, 0x2c, 0x2a};
inline const QColor KALEM_YAZI{0x1f, 0x6f, 0x8b};
inline const QColor KALEM_ZEMIN{0xf2, 0xf8, 0xfb};
inline const QColor BORC_RENGI{0xb3, 0x26, 0x1e};
inline const QColor ALACAK_RENGI{0x1e, 0x7d, 0x3a};
inline const QColor TOPLAM_ZEMIN{0xf0, 0xee, 0xe7};
inline const QColor KOMISYON_YAZI{0x7a, 0x5c, 0x15};

// One document or payment with the item rows shown under it in the detailed view; kept
// together so that a filter on main rows takes or drops a document with its items.
struct EkstreGrubu {
    QStringList ana;              // eight texts
    QList<QStringList> kalemler;  // eight texts each
};

struct EkstreGruplari {
    QList<EkstreGrubu> gruplar;
    QList<EkstreGrubu> komisyon_gruplari;   // commission goods: outside the account
};

struct EkstreGorunumu {
    QList<QStringList> satirlar;       // each passing main row followed by its item rows
    QList<QStringList> ana_satirlar;   // the passing main rows
    QSet<int> kalem_indeksleri;        // positions of the item rows in `satirlar`
};

using SatirTesti = std::function<bool(const QStringList& ana_satir)>;

// A server value as the statement shows it: a text as it came, a number as its shortest
// exact decimal text (never a rounded or exponent form), null or missing as empty.
QString tutar_metni(const QJsonValue& deger);

// The text read with girdi_oku; nothing when it does not read or reads as zero, so that
// zero and empty cells stay uncoloured.
std::optional<Ondalik> sayi(const QString& metin);
// Sum of the readable cells of a column; short rows and unreadable cells count 0.
Ondalik sutun_toplami(const QList<QStringList>& satirlar, int sutun);

// The server's statement rows as groups and commission groups, both in the server's order.
EkstreGruplari gruplari_hazirla(const QJsonArray& ekstre_satirlari);
// Flattens the groups; with a test, a group whose main row fails it is left out whole.
EkstreGorunumu gorunumu_ac(const QList<EkstreGrubu>& gruplar, const SatirTesti& gecer_mi = {});
// "TOPLAM" with the debit and credit sums and the last main row's running balance ("0"
// without a main row): the balance is the server's, never a sum.
QStringList toplam_satiri_yap(const QList<QStringList>& ana_satirlar);
// "Borç: …   Alacak: …   Bakiye: … (Borçlu|Alacaklı|Kapalı)", or "Hareket yok".
QString bakiye_metni(const QList<QStringList>& ana_satirlar);

// Fills and colours a statement table (its eight columns already set up): the view rows,
// then the total row when given.
void tabloyu_boya(QTableWidget* tablo, const QList<QStringList>& satirlar, const QSet<int>& kalem_indeksleri,
                  const std::optional<QStringList>& toplam_satiri = std::nullopt);
// One row per commission receipt: date, "lot / document", description and the goods value
// the server wrote for it (informative only; it is never part of the account).
void komisyon_tablosunu_boya(QTableWidget* tablo, const QList<EkstreGrubu>& komisyon_gruplari);

// The working period's days: its first and, once it is closed, its last.
struct DonemAraligi {
    std::optional<QDate> baslangic;
    std::optional<QDate> bitis;
};
// The working period's days, from the company's periods; nothing without a working period
// or when they could not be read (then nothing is said that is not known).
std::optional<DonemAraligi> calisilan_donem_araligi(const ApiClient& api);
// Whether a chosen date lies outside the period: the statement is asked for the working
// period, so the server lists none of those days. A date not chosen counts as inside.
bool donem_disinda_mi(const DonemAraligi& donem, const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis);
// What the statement says then, with the period's name and days and how to see the rest.
QString donem_disi_notu(const QString& donem_adi, const DonemAraligi& donem);
inline const QString DONEM_NOTU_BICIMI = QStringLiteral(
    "color: #7a5c15; background: #fdf6e8; border: 1px solid #edd9ab; border-radius: 6px; "
    "padding: 6px 10px; font-size: 12px;");

// The seven info rows of a printed statement; the filter summary "—" when there is none.
QList<BilgiCifti> ust_bilgiler(const ApiClient& api, const QString& cari_adi, int kayit_sayisi,
                               const QString& filtre_ozeti = {});

} // namespace cari_ekstre_ortak
