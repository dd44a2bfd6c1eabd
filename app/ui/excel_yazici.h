#pragma once
// The one XLSX writer of the program (reports and the cashier receipt). It turns display
// texts into typed cells (a real date, a real number or a text), keeps one format object
// per distinct style, and saves the whole workbook atomically: the file appears complete
// or not at all. Numbers are written independent of the process locale.
//
// Rows and columns are 0-based here (row 0 is spreadsheet row 1, column 0 is column A).
//
// Every text is readable whole when the workbook is opened: a text cell without an
// alignment of its own starts at the sheet's start side (the left, or the right of a
// right-to-left sheet), because a spreadsheet program puts a text of the other direction
// at the other side, where column A meets the sheet's edge. A text runs on over the empty
// cells after it; where a filled cell stops it, the save widens the columns it may use (at
// most to AZAMI_GENISLIK each), and a text longer still is wrapped over those cells in a
// row made tall enough. A number cell too narrow for its digits is widened the same way.

#include "ceviri.h"
#include "kayit_hatasi.h"

#include <QDate>
#include <QPageSize>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace excel_yazici {

// Excel's cell text limit, in characters.
inline constexpr int AZAMI_METIN = 32767;
// Above this many digits a double no longer holds every digit.
inline constexpr int AZAMI_BASAMAK = 15;
inline const QString TARIH_BICIMI = QStringLiteral("DD.MM.YYYY");
inline const QString SAYI_BICIMI = QStringLiteral("#,##0.00");
// The widest a column grows so that a text stopped by a filled cell fits.
inline constexpr double AZAMI_GENISLIK = 48;

// Look of one cell. Colours are six hex digits ("2C2C2A"); empty means the default.
// Border widths: 0 none, 1 thin, 2 medium.
struct Stil {
    enum Hiza { VARSAYILAN, SOL, ORTA, SAG };
    bool kalin = false;
    bool italik = false;
    double boyut = 0;        // points; 0 keeps the workbook's default size
    QString renk;
    QString zemin;           // solid fill
    int ust_cizgi = 0;
    QString ust_renk;
    int alt_cizgi = 0;
    QString alt_renk;
    // All four sides at once (the receipt's grid); 0 leaves the sides above alone.
    int kenar = 0;
    QString kenar_rengi;
    Hiza hiza = VARSAYILAN;
    bool dikey_orta = false;
    bool sar = false;        // wrap the text inside the cell

    QString anahtar() const;
};

// What a display text becomes in a cell.
struct HucreDegeri {
    enum Tur { METIN, SAYI, TARIH };
    Tur tur = METIN;
    QString metin;
    double sayi = 0;
    QDate tarih;
};

// The typing rule: a real day.month.year date becomes a date; a number-looking text that
// reads as a user-typed number becomes a number, unless it has a leading zero ("0042", a
// code), more than 15 digits (a double would change it) or the shape of a date that does
// not exist ("31.02.2025"); everything else stays text, without the control characters a
// cell cannot hold and without direction marks (ceviri::yonsuz), cut to Excel's limit. A text starting with "=" is never a formula.
HucreDegeri hucre_degeri(const std::optional<QString>& ham);

// Number-looking: after trimming, not empty and made only of "0123456789,.-".
bool _sayi_mi(const QString& metin);

class Kitap;
struct SayfaKaydi;

// The width, in the sheet's column units (characters of the default 11-point font), a text
// needs in a cell of this style: its longest line, capitals and digits counted whole,
// blanks, points, commas and colons half, other characters a little narrower, scaled by
// the font size, bold wider, plus the cell's padding.
double metin_genisligi(const QString& metin, const Stil& stil);

// One worksheet of a workbook; a light handle, valid while its workbook lives.
class Sayfa
{
public:
    Sayfa() = default;
    QString ad() const { return ad_; }
    // Typed cell (the rule of hucre_degeri); nothing gives an empty text cell.
    void hucre_yaz(int satir, int sutun, const std::optional<QString>& deger, const Stil& stil = {});
    // A number cell as it is (no typing rule, no text).
    void sayi_yaz(int satir, int sutun, double sayi, const Stil& stil = {});
    // Plain text cell, never typed (labels, headers, titles), without direction marks.
    void metin_yaz(int satir, int sutun, const QString& metin, const Stil& stil = {});
    void genislik(int sutun, double karakter);
    // Rows 0 .. satir-1 stay in view; no column is frozen.
    void bolmeleri_dondur(int satir);
    void otomatik_filtre(int ilk_satir, int ilk_sutun, int son_satir, int son_sutun);
    void yatay(bool evet);
    // Rows repeated at the top of every printed page.
    void baslik_satirlari(int ilk, int son);
    // The named paper of the printed sheet (A3, A4, A5, Letter, Legal; another stays A4).
    void kagit(QPageSize::PageSizeId boyut);
    // Printed one page wide, as many pages long as it takes.
    void bir_sayfa_genisligi();

private:
    friend class Kitap;
    Sayfa(Kitap* kitap, lxw_worksheet* sayfa, SayfaKaydi* kayit, const QString& ad)
        : kitap_(kitap), sayfa_(sayfa), kayit_(kayit), ad_(ad)
    {
    }
    void kaydet_(int satir, int sutun, const QString& metin, const Stil& stil, HucreDegeri::Tur tur, double sayi = 0,
                 const QDate& tarih = {});
    friend int tablo_yaz(Sayfa&, int, const QStringList&, const QList<QStringList>&, const std::optional<QStringList>&, bool);
    // A table's body rows from `ilk_satir`, typed and written at the save.
    void tablo_govdesi_(int ilk_satir, const QList<QStringList>& satirlar, const QStringList& hizalar);
    Kitap* kitap_ = nullptr;
    lxw_worksheet* sayfa_ = nullptr;
    SayfaKaydi* kayit_ = nullptr;
    QString ad_;
};

// A workbook being built (in a private temporary folder); `kaydet` writes it. The cells
// are kept until then and reach the file row after row, so a table's body costs no memory
// beyond the caller's own rows.
// Its sheets run right to left when it is made in a right-to-left language (column A at
// the right), so that the cells read in order without direction marks.
class Kitap
{
public:
    explicit Kitap(bool sagdan_sola = ceviri::sagdan_sola_mi());
    ~Kitap();
    Kitap(const Kitap&) = delete;
    Kitap& operator=(const Kitap&) = delete;

    // A new sheet named by `_sekme_adi` (unique in this workbook, `yedek` when empty).
    Sayfa sayfa_ekle(const QString& ad, const QString& yedek);
    QStringList sayfa_adlari() const { return adlar_; }
    // Closes the workbook and puts it at `dosya_yolu` in one step; throws KayitHatasi.
    // A workbook can be saved once.
    void kaydet(const QString& dosya_yolu);

    lxw_format* bicim(const Stil& stil, HucreDegeri::Tur tur);
    bool sagdan_sola() const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
    QStringList adlar_;
};

// A sheet name the workbook accepts: forbidden characters as spaces, white space
// collapsed, at most 28 characters, no apostrophe or space at either end, `yedek` when
// nothing is left; with a workbook, made unique (without regard to case) by a counter.
QString _sekme_adi(const QString& ad, const Kitap* kitap, const QString& yedek);

// Column alignment over body rows: "right" when more than 0.6 of the filled cells of a
// column are number-looking, else "left".
QStringList _hizalamalar(int kolon_sayisi, const QList<QStringList>& satirlar);

// Types and writes one cell with its style (a right-aligned column passes SAG).
void _excel_hucresi_yaz(Sayfa& sayfa, int satir, int sutun, const std::optional<QString>& ham, const Stil& stil = {});

// Styles shared by the report sheets and the receipt.
namespace stiller {
Stil baslik();
Stil gri();
Stil kolon_basligi();
Stil govde(bool saga);
Stil toplam(bool saga);
Stil alt_baslik();
Stil tarih_satiri();
Stil not_();
Stil ibare();
Stil marka();
Stil bolum_basligi();
Stil kalin();
} // namespace stiller

// Writes a table from row `ilk_satir`: header row, body rows, and the total row when
// given (also when empty). Returns the row after the table; `baslik_satiri` gets the
// header row. Column widths follow the header and body texts.
int tablo_yaz(Sayfa& sayfa, int ilk_satir, const QStringList& kolonlar, const QList<QStringList>& satirlar,
              const std::optional<QStringList>& toplam, bool bos_toplam_satiri);

// One report section on its own sheet: the title in A1 and the header on row 3, or the
// header on row 1 without a title; panes frozen under the header; landscape above six
// columns.
void _excel_tablosu_yaz(Sayfa& sayfa, const QStringList& kolonlar, const QList<QStringList>& satirlar,
                        const std::optional<QStringList>& toplam, const QString& baslik);

// Column width rule: longest text of the header and body cells plus 3, from 10 to 48 (the
// save may widen a column further for a text that would not be readable whole).
double kolon_genisligi(int sutun, const QStringList& kolonlar, const QList<QStringList>& satirlar);

} // namespace excel_yazici
