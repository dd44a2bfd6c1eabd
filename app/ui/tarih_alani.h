#pragma once
// Date fields shared by the forms and filters: the lowest dates that stand for "empty" and
// "no limit", the filter date field and the calendar that opens on the current month.

#include <QDate>
#include <QDateEdit>
#include <optional>

class QDateTimeEdit;
class QLocale;

// The lowest date of the optional date field: while the field holds it, it is empty.
inline const QDate BOS_TARIH{1752, 9, 14};
// The lowest date of a filter date field: "Tümü", no date limit.
inline const QDate TUMU_TARIHI{2000, 1, 1};
inline const QDate EN_BUYUK_TARIH{2100, 12, 31};

// The short date form of `yerel` (the program's locale when not given) with the year in
// four digits: several locales' short form writes it in two ("17.12.26"), which a date
// field must not show. Day and month keep the locale's order and separators.
QString tarih_bicimi();
QString tarih_bicimi(const QLocale& yerel);
// Gives the date box that form, in the locale it was built with.
void tarih_bicimini_uygula(QDateTimeEdit* kutu);

// Makes the calendar popup of `kutu` open on the current month every time it is shown.
// Only the displayed month changes; the field's value and its signals are left alone, so
// a field at a sentinel date does not open on January 2000 or September 1752. A box
// without a calendar popup is left alone.
void takvimi_bugune_ac(QDateTimeEdit* kutu);

// The filter date field: with `tum_tarihler` its lowest date reads "Tümü" and means no
// limit, and it starts there; without, it starts at today.
class TarihAlani : public QDateEdit
{
    Q_OBJECT
public:
    explicit TarihAlani(QWidget* ust = nullptr, bool tum_tarihler = true, int genislik = 100);

    // True only for a field built with all dates that holds TUMU_TARIHI.
    bool tumu_mu() const;
    // The date, or nothing while the field reads "Tümü".
    std::optional<QDate> tarih() const;
    // Back to "Tümü"; does nothing on a field built without all dates.
    void temizle();
    // The width the widest date text (or "Tümü") needs in the field's font, with the
    // frame and the drop-down.
    int gereken_genislik() const;

protected:
    void changeEvent(QEvent* olay) override;

private:
    void genisligi_oturt();
    bool tum_tarihler_;
    int istenen_genislik_;
};
