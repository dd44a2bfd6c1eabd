#pragma once
// The number field: puts the thousands points in while the user types, so that 20000 reads
// 20.000 at once. Its text is read with girdi_oku. Once the user types or pastes a point,
// the field stops grouping and keeps exactly what was typed, because a point the user
// typed may be a decimal point and regrouping would change the number.

#include <QLineEdit>
#include <QRegularExpression>
#include <QString>
#include <QStyledItemDelegate>

// An optional leading minus, then digits, points and commas; nothing else can be typed.
inline const QString DESEN = QStringLiteral("-?[0-9.,]*");

// The typed number with its whole part grouped in threes with points; the comma and the
// fraction stay exactly as typed. "20000,15" gives "20.000,15".
QString grupla(const QString& metin);

class SayiSatiri : public QLineEdit
{
    Q_OBJECT
public:
    explicit SayiSatiri(QWidget* ust = nullptr);

    // Whether grouping stopped because the user typed, pasted or dropped a point.
    bool elle_mi() const { return elle_; }

private:
    void _duzenlendi(const QString& yeni);
    void _metni_koy(const QString& metin, int imlec);

    bool elle_ = false;
    // The text before the current edit, whoever set it: the edit is compared with it.
    QString onceki_;
    QString eskisi_;
};

// Cell delegate for the columns the user types numbers into: a fresh SayiSatiri per edit,
// opened with the cell's text, written back as it stands.
class SayiDuzenleyici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* ust, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override;
    void setEditorData(QWidget* duzenleyici, const QModelIndex& indeks) const override;
    void setModelData(QWidget* duzenleyici, QAbstractItemModel* model, const QModelIndex& indeks) const override;
};
