#pragma once
// Reading a cell of a table that shows a model the way the tests read a table widget's item:
// its text, tooltip, font, background, foreground and any role, and whether the cell exists at all.
//
//     QCOMPARE(test_destek::hucre(p.liste_tablosu, r, 0)->text(), QStringLiteral("Kaya"));

#include <QAbstractItemView>
#include <QBrush>
#include <QFont>
#include <QModelIndex>
#include <QString>
#include <QVariant>

namespace test_destek {

class ModelHucresi
{
public:
    explicit ModelHucresi(const QModelIndex& indeks) : indeks_(indeks) {}
    const ModelHucresi* operator->() const { return this; }
    explicit operator bool() const { return indeks_.isValid(); }

    QString text() const { return indeks_.data(Qt::DisplayRole).toString(); }
    QString toolTip() const { return indeks_.data(Qt::ToolTipRole).toString(); }
    QVariant data(int rol) const { return indeks_.data(rol); }
    QBrush background() const { return qvariant_cast<QBrush>(indeks_.data(Qt::BackgroundRole)); }
    QBrush foreground() const { return qvariant_cast<QBrush>(indeks_.data(Qt::ForegroundRole)); }
    QFont font() const { return qvariant_cast<QFont>(indeks_.data(Qt::FontRole)); }
    int textAlignment() const { return indeks_.data(Qt::TextAlignmentRole).toInt(); }
    const QModelIndex& indeks() const { return indeks_; }

private:
    QModelIndex indeks_;
};

inline ModelHucresi hucre(const QAbstractItemView* tablo, int satir, int sutun)
{
    return ModelHucresi(tablo->model()->index(satir, sutun));
}

} // namespace test_destek
