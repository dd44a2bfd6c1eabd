/*
 * Serves the stock table from ready-made texts: a row is just a flag and an index, and metin
 * follows that index into the lots' cells or the headers' cells. yaz replaces rows, header cells
 * and, when given, lot cells inside one model reset, so a view does not meet rows that point into
 * another set's cells. data adds trailing alignment for number columns and the bold, coloured look
 * of header rows.
 */
#include "sayfalar/hesaplar/stok_tablo_modeli.h"

#include <QBrush>
#include <QColor>

namespace stok_tablo_modeli_ic {
// Product headers: bold dark blue on pale blue.
const QColor GRUP_YAZI(0x1f, 0x4e, 0x79);
const QColor GRUP_ZEMIN(0xee, 0xf2, 0xf6);
} // namespace stok_tablo_modeli_ic

StokTabloModeli::StokTabloModeli(const QStringList& kolonlar, int ilk_sayi_sutunu, QObject* ust)
    : QAbstractTableModel(ust), kolonlar_(kolonlar), ilk_sayi_sutunu_(ilk_sayi_sutunu)
{
    kalin_.setBold(true);
}

void StokTabloModeli::yaz(QVector<Satir> satirlar, QVector<Hucreler> basliklar, std::optional<QVector<Hucreler>> lotlar)
{
    beginResetModel();
    // Without new lots the old cells stay, so the row indexes must fit the lots of the last call
    // that brought some.
    if (lotlar)
        lotlar_ = std::move(*lotlar);
    satirlar_ = std::move(satirlar);
    basliklar_ = std::move(basliklar);
    endResetModel();
}

const QString& StokTabloModeli::metin(int r, int sutun) const
{
    // The caller must pass a row and column that exist; data checks both before it asks for a
    // text.
    const Satir& s = satirlar_.at(r);
    return (s.baslik ? basliklar_ : lotlar_).at(s.indeks).at(size_t(sutun));
}

int StokTabloModeli::rowCount(const QModelIndex& ust) const
{
    // A table has no child rows, so a valid parent gets 0.
    return ust.isValid() ? 0 : int(satirlar_.size());
}

int StokTabloModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : SUTUN_SAYISI;
}

QVariant StokTabloModeli::data(const QModelIndex& indeks, int rol) const
{
    using namespace stok_tablo_modeli_ic;
    if (!indeks.isValid() || indeks.row() >= satirlar_.size() || indeks.column() >= SUTUN_SAYISI)
        return {};
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return metin(indeks.row(), indeks.column());
    case Qt::TextAlignmentRole:
        // If the first number column is 5, columns 5 to 12 are aligned to the trailing edge.
        if (indeks.column() >= ilk_sayi_sutunu_)
            return int(Qt::AlignTrailing | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        if (satirlar_.at(indeks.row()).baslik)
            return kalin_;
        return {};
    case Qt::ForegroundRole:
        if (satirlar_.at(indeks.row()).baslik)
            return QBrush(GRUP_YAZI);
        return {};
    case Qt::BackgroundRole:
        if (satirlar_.at(indeks.row()).baslik)
            return QBrush(GRUP_ZEMIN);
        return {};
    default:
        return {};
    }
}

QVariant StokTabloModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole && bolum >= 0 && bolum < kolonlar_.size())
        return kolonlar_.at(bolum);
    return QAbstractTableModel::headerData(bolum, yon, rol);
}

Qt::ItemFlags StokTabloModeli::flags(const QModelIndex& indeks) const
{
    if (!indeks.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
