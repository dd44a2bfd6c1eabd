#pragma once
// The optional date field: a date that may stay empty (a due date, the start or end of a
// new period), with a clear button. Empty is the lowest date BOS_TARIH, shown as a hint.

#include "tarih_alani.h"

#include <QDate>
#include <QDateEdit>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

class QToolButton;

namespace date_field_ic {
// The date box of the field: Tab and Shift+Tab leave it for the next or previous input of
// the window instead of walking through its day, month and year sections.
class TarihKutusu : public QDateEdit
{
    Q_OBJECT
public:
    using QDateEdit::QDateEdit;

protected:
    bool event(QEvent* olay) override;
};
} // namespace date_field_ic

class IstegeBagliTarih : public QWidget
{
    Q_OBJECT
public:
    // The default hint, "Seçilmedi" in the active language.
    static QString varsayilan_ipucu();

    // With `tabda_atla` the date box takes the focus only by a click: Tab and Enter pass it.
    explicit IstegeBagliTarih(const QString& ipucu = varsayilan_ipucu(), QWidget* ust = nullptr,
                              bool tabda_atla = false);

    void temizle();
    bool bos_mu() const;
    std::optional<QDate> tarih() const;
    // "yyyy-MM-dd" for the server, or nothing when empty.
    std::optional<QString> metin() const;
    // Nothing or an empty text empties the field; a date (or date-time) sets it; any other
    // value is read as "yyyy-MM-dd", and a text that is no valid date empties the field.
    void ayarla(const QVariant& deger);
    void setReadOnly(bool salt_okunur);

    date_field_ic::TarihKutusu* alan;
    QToolButton* temizle_dugmesi;

Q_SIGNALS:
    // Every change of the date, clearing included.
    void degisti();
};
