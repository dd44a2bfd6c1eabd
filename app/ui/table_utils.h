#pragma once
// What the list pages and the invoice editors share about tables: the one column set-up,
// the untouched editor row, the money texts of the invoice lists and editors, and the
// totals strip under an item table with the column sums that fill it.

#include "ondalik.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QTableWidget>
#include <functional>
#include <optional>

class ApiClient;
class QTableView;

// Set-up, once the columns exist: the listed columns stretch, every other column is
// user-resizable and fitted to its contents once after each fill (one pass scheduled for
// when the fill returns to the event loop, never Qt's per-cell fit-to-contents), long texts
// are elided at the end and an elided cell shows its full text as tooltip, at least four
// rows stay visible.
void kolonlari_ayarla(QTableView* tablo, const QList<int>& genis_sutunlar);
// Fits the non-stretching columns to their contents now.
void kolonlari_tazele(QTableView* tablo);
// Before `kolonlari_ayarla`: where the columns would not fit the table's view with their
// titles on one line, the titles go on to two lines (each at its middle blank), so that
// columns as wide as their titles need no sideways scrolling; with room again, one line.
void basliklar_sarilsin(QTableView* tablo);

// True when the user entered nothing in that editor row: search boxes count by whether a
// record is chosen, other cell widgets (a preselected drop-down) not at all, plain cells by
// their text.
bool satir_dokunulmamis_mi(const QTableWidget* tablo, int satir);

// The invoice amount in the company's base currency: its net amount when it is in that
// currency (or has none), else the amount the server fixed, else net × rate to the cent;
// nothing when there is no rate or a number is unreadable.
std::optional<Ondalik> ana_para_tutari(const QJsonObject& fatura, const ApiClient& api);
// The amount column of the invoice lists, in one currency so that it can be added up.
QString tutar_gosterimi(const QJsonObject& fatura, const ApiClient& api);
// The rate column: empty in the base currency, "kur girilmemiş", or "2.000 USD × 50".
QString kur_gosterimi(const QJsonObject& fatura, const ApiClient& api);
// Whether the taxable amount and tax lines are shown: a tax above zero.
bool vergi_gosterilsin_mi(const std::optional<Ondalik>& vergi);

inline const QMap<QString, QString> PARA_SEMBOLLERI{
    {"EUR", "€"}, {"USD", "$"},   {"GBP", "£"},  {"TRY", "₺"},    {"BGN", "лв"}, {"RON", "lei"},
    {"PLN", "zł"}, {"RSD", "дин."}, {"MKD", "ден"}, {"BAM", "KM"},  {"ALL", "L"},  {"CHF", "CHF"},
    {"HUF", "Ft"}, {"CZK", "Kč"},  {"SEK", "kr"}, {"NOK", "kr"},   {"DKK", "kr"}, {"UAH", "₴"},
    {"RUB", "₽"},  {"JPY", "¥"},   {"CNY", "¥"},  {"AED", "د.إ"}, {"SAR", "﷼"},  {"EGP", "E£"},
};
// The symbol of a code (trimmed, upper-cased); the code itself when it has none.
QString para_sembolu(const QString& kod);
// The totals line under an invoice editor, with the base-currency equivalent for an
// invoice in another currency (or a warning when its rate is missing).
QString toplam_metni(const std::optional<Ondalik>& brut, const std::optional<Ondalik>& net, const QString& para_birimi,
                     const QString& kur_metni, const ApiClient& api, const std::optional<Ondalik>& vergi = std::nullopt,
                     const std::optional<Ondalik>& matrah = std::nullopt);

using SatirSuzgeci = std::function<bool(int satir)>;
using HucreSuzgeci = std::function<bool(int satir, int sutun)>;
// Exact sum of one column read as typed numbers; empty and unreadable cells are skipped.
Ondalik sutun_toplami(const QTableWidget* tablo, int sutun, const SatirSuzgeci& suzgec = {});
// The totals strip texts by column: counts and kilograms over the rows the filter keeps
// (service lines stay out), money over all rows, followed by the currency's symbol; in every
// column only the cells `hucre_suzgeci` keeps (a value the editor refuses adds nothing).
QMap<int, QString> miktar_toplamlari(const QTableWidget* tablo, const QList<int>& adet_sutunlari,
                                     const QList<int>& kilo_sutunlari, const QList<int>& para_sutunlari,
                                     const QString& para_birimi, const SatirSuzgeci& miktar_suzgeci = {},
                                     const HucreSuzgeci& hucre_suzgeci = {});

// A one-row totals strip glued under an item table (which must outlive it; a table widget or
// a view over a model such as `TabloModeli`): it follows
// the table's widths, hidden columns and horizontal scrolling, and widens a non-stretching
// column of the table whose total would not fit. It is no row of the table, so row counts,
// saving and checks of the editor see item rows only.
class ToplamSatiri : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int _PAY = 18;

    ToplamSatiri(QTableView* kalem_tablosu, QWidget* ust = nullptr);

    // "Toplam" in the label column, the given texts right-aligned elsewhere.
    void yaz(const QMap<int, QString>& metinler, int etiket_sutunu = 0);
    // Copies widths, hidden columns and the scroll position from the item table.
    void esitle();

private:
    int _gereken(int sutun) const;
    void _genislet();
    bool _genisleyen_mi(int sutun) const;

    int _kalem_sutunlari() const;

    QTableView* kalemler_;
    int etiket_sutunu_ = 0;
    bool genisletme_bekliyor_ = false;
};

namespace table_utils {
// Tests: how many fitting passes have run in this program so far.
int tazeleme_sayisi();
} // namespace table_utils
