#pragma once
// The printable model of every report and document, and its PDF output. Callers fill it
// with display texts exactly as the screen shows them; the outputs only decide, from the
// texts, how a column is aligned and (in Excel) which type a cell gets. The Excel output
// is in excel_yazici, shared with the cashier receipt.

#include "excel_yazici.h"
#include "ceviri.h"
#include "kayit_hatasi.h"

#include <QDialog>
#include <QList>
#include <QPageSize>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class QComboBox;
class QTableWidget;
class QWidget;

// (label, value) pair of the info rows and of the summary block.
using BilgiCifti = std::pair<QString, QString>;

// A further table printed after the main one (its own sheet in Excel). A section without
// columns prints its title only and gets no sheet.
struct RaporBolumu {
    QString baslik;
    QStringList kolonlar;
    QList<QStringList> satirlar;
    std::optional<QStringList> toplam;
    QSet<int> vurgulu_satirlar;   // PDF only
};

inline const QString YAZI_TIPI_ZINCIRI = QStringLiteral("'Helvetica Neue', 'Segoe UI', 'DejaVu Sans', Arial, sans-serif");
inline const QStringList YAZI_TIPI_LISTESI{QStringLiteral("Helvetica Neue"), QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"),
                                           QStringLiteral("Arial"), QStringLiteral("sans-serif")};
// Paper choices: label (translated where shown) and Qt's page size id.
inline const QList<std::pair<const char*, QPageSize::PageSizeId>> SAYFA_BOYUTLARI{
    {M("A4  (210 × 297 mm)"), QPageSize::A4},
    {M("A5  (148 × 210 mm)"), QPageSize::A5},
    {M("A3  (297 × 420 mm)"), QPageSize::A3},
    {M("Letter  (216 × 279 mm)"), QPageSize::Letter},
};
// Orientation choices: label (translated where shown) and the word `pdf_yaz` takes.
inline const QList<std::pair<const char*, QString>> YONLER{
    {M("Dikey (önerilen)"), QStringLiteral("dikey")},
    {M("Yatay"), QStringLiteral("yatay")},
};
inline const QString SAYI_ISARETLERI = QStringLiteral("0123456789,.-");
inline constexpr int ALT_YAZI_PIKSEL = 9;
inline constexpr double GOVDE_CIZGI_ARASI = 6.0;
inline constexpr double CIZGI_IBARE_ARASI = 4.0;
inline constexpr double IBARE_SON_ARASI = 2.0;
inline constexpr double SON_SATIR_PAYI = 3.0;
inline constexpr int IBARE_BAYRAGI = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
// The most body rows (the main table's and every section's together) one PDF file takes:
// some 1,800 pages of a plain report. A larger report is refused before any work, with its
// row count and what to do.
inline constexpr qsizetype EN_COK_PDF_SATIRI = 50000;

class RaporCiktisi
{
public:
    // Arguments in field order; everything is stored as given.
    RaporCiktisi(QString baslik, QStringList kolonlar, QList<QStringList> satirlar, QString alt_baslik = {},
                 QString belge_tarihi = {}, std::optional<QStringList> toplam = std::nullopt,
                 QList<BilgiCifti> ust_bilgiler = {}, QSet<int> vurgulu_satirlar = {}, QList<RaporBolumu> bolumler = {},
                 QStringList notlar = {}, QStringList sol_blok = {}, QStringList sag_blok = {}, QList<BilgiCifti> ozet = {});

    QString baslik;
    QStringList kolonlar;
    QList<QStringList> satirlar;
    QString alt_baslik;
    QString belge_tarihi;
    std::optional<QStringList> toplam;
    QList<BilgiCifti> ust_bilgiler;
    QSet<int> vurgulu_satirlar;
    QList<RaporBolumu> bolumler;
    QStringList notlar;
    QStringList sol_blok;
    QStringList sag_blok;
    QList<BilgiCifti> ozet;

    // No row in the main table and none in any section.
    bool bos_mu() const;
    // The refusal of a report with more than EN_COK_PDF_SATIRI rows (its count and what to
    // do instead); empty for a report one PDF file takes.
    QString pdf_siniri_uyarisi() const;

    // Writes the PDF; `yon` "yatay" is landscape, any other word portrait. Gives the page
    // count. Throws KayitHatasi (also for an empty report and for one too large, which
    // create no file).
    int pdf_yaz(const QString& dosya_yolu, QPageSize::PageSizeId sayfa_boyutu = QPageSize::A4,
                const QString& yon = QStringLiteral("otomatik")) const;
    // Paper dialog, file dialog, write and result messages, all parented to `ebeveyn`.
    void pdf_olarak_kaydet(QWidget* ebeveyn) const;

    // Writes the workbook. Throws KayitHatasi (also for an empty report).
    void excel_yaz(const QString& dosya_yolu) const;
    void excel_olarak_kaydet(QWidget* ebeveyn) const;

    // Default file name: the title with every non-letter, non-digit as "_", then
    // "_yyyyMMdd_HHmm." and the extension.
    QString _dosya_adi(const QString& uzanti) const;

    // The HTML body of the PDF (the style sheet is `report_export::stil_sayfasi`). Each data
    // table stands there as a placeholder paragraph; `tablolar` gets the tables in order.
    QString _govde_html(QList<RaporBolumu>* tablolar = nullptr) const;
};

// A report section holding the table as the screen shows it: visible columns in their
// on-screen order, visible rows in row order, empty texts for missing items.
RaporBolumu tablo_bolumu(const QTableWidget* tablo, const QString& baslik = {},
                         const std::optional<QStringList>& toplam = std::nullopt);

// Texts put together for a printed line (a label and its value, a value and its note, values
// side by side): each value keeps its own direction and the line runs in the report's. Beside
// the Arabic words of a right-to-left report a date's numbers ran backwards ("2026-12-17"
// printed as 17-12-2026) and an amount went over to the unit before it. In a left-to-right
// report, Latin values stay plain text; workbooks drop the marks in any case.
namespace basili {
// The value isolated in its own direction wherever the report's words could disturb it.
QString deger(const QString& deger);
// A line made of isolated values and the report's own words, run in the report's direction.
QString cumle(const QString& metin);
// The values, each isolated, joined by `ayrac` into one line of the report's direction.
QString birlestir(const QStringList& degerler, const QString& ayrac);
// The label, a colon, a blank and the value isolated: "Rapor günü: 2026-12-17".
QString etiketli(const QString& etiket, const QString& deger);
} // namespace basili

// The paper dialog asked before every PDF save.
class SayfaSecimi : public QDialog
{
    Q_OBJECT
public:
    explicit SayfaSecimi(QWidget* parent = nullptr);
    std::pair<QPageSize::PageSizeId, QString> secimler() const;
    QComboBox* boyut_kutusu() const { return boyut_; }
    QComboBox* yon_kutusu() const { return yon_; }

private:
    QComboBox* boyut_;
    QComboBox* yon_;
};

namespace report_export {
using excel_yazici::_hizalamalar;
using excel_yazici::_sayi_mi;

// Column widths in percent, summing to 100 (see the width rule of the PDF).
QList<int> _sutun_yuzdeleri(const QStringList& kolonlar, const QList<QStringList>& satirlar);
// Whether a cell reads as a number, an amount or a date: such a cell never wraps.
bool _bolunmez_mu(const QString& metin);
// The column percentages after every column got at least its narrowest unbroken width
// (`en_az_piksel`, of a table `genislik` pixels wide) and, where the paper has room for
// it, the width of its longest word (`kelime_piksel`); the room is taken from the columns
// above their own need, in proportion to their spare share. Where the words do not all
// fit, the numbers stay whole and the words' shortfall is shared evenly.
QList<double> _bolunmez_yuzdeler(const QList<int>& yuzdeler, const QList<double>& en_az_piksel, double genislik,
                                 const QList<double>& kelime_piksel = {});
// Body text size in points and cell inner margin in pixels for the widest table.
int govde_puntosu(int en_cok_kolon);
// The smallest type a data table is set in to keep its words whole.
inline constexpr int EN_KUCUK_TABLO_PUNTOSU = 5;
// The type size of one data table on a page `genislik` pixels wide: the body size `pt` of
// the document, or the largest smaller one (down to EN_KUCUK_TABLO_PUNTOSU) at which every
// column has room for its unbroken numbers and its longest word, header and total row
// included. A word breaks only where even the smallest size cannot hold it.
int _tablo_puntosu(const RaporBolumu& tablo, int pt, int hucre_payi, double genislik);
int hucre_payi(int en_cok_kolon);
// Page margin in millimetres: 8 for A5 and A6, 12 for every other paper.
double kenar_boslugu_mm(QPageSize::PageSizeId boyut);
QString stil_sayfasi(int en_cok_kolon, bool sagdan_sola);

// Escapes "&", "<" and ">" (quotes stay as they are).
QString kacis(const QString& metin);

// For the tests: while `zorla` is set, every data table is set by the rich-text engine
// instead of being drawn straight; and how many tables the last write on this thread drew
// straight.
void _zengin_metin_zorla(bool zorla);
int _son_dogrudan_tablo_sayisi();

// Footer measure at a logical text width W (96 dpi pixels): one height per disclaimer
// (wrapped, plus 2), the last line's height, and the whole footer height F.
struct AltBilgiOlcusu {
    QList<double> ibare_yukseklikleri;
    double son_satir = 0;
    double toplam = 0;
};
AltBilgiOlcusu _alt_bilgi_olcusu(double genislik);
} // namespace report_export
