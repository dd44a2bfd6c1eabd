#pragma once
// The write-off dialog: how much of one lot goes to waste (kilograms, count or both), why,
// and an optional note. Accepted means confirmed with amounts within the remainder.

#include "ondalik.h"

#include <QDialog>
#include <QJsonObject>
#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class StokSifirlamaPenceresi : public QDialog
{
    Q_OBJECT
public:
    // `lot`: the chosen stock balance row.
    explicit StokSifirlamaPenceresi(const QJsonObject& lot, QWidget* ebeveyn = nullptr);

    // The typed kilograms; nothing when empty, unreadable or when there is no kilogram field.
    std::optional<Ondalik> kilo() const;
    // The typed count with its fraction dropped; nothing when empty, unreadable, too large
    // for a count, or when there is no count field.
    std::optional<qint64> koli() const;
    // The chosen reason code.
    QString sebep() const;
    // The note, trimmed.
    QString aciklama() const;

    // Checks the amounts; shows every failing message in one box, or accepts.
    void _onayla();

    QLabel* bilgi_kutusu;
    // Present only while the lot has that much left (null otherwise).
    QLineEdit* kilo_alani = nullptr;
    QLineEdit* koli_alani = nullptr;
    QComboBox* sebep_kutusu;
    QLineEdit* aciklama_alani;
    QPushButton* evet_butonu;
    QPushButton* vazgec_butonu;

private:
    // The typed count with its fraction dropped, before it is made a whole number.
    std::optional<Ondalik> _koli_degeri() const;

    std::optional<Ondalik> kalan_kg_;
    std::optional<Ondalik> kalan_koli_;
};
