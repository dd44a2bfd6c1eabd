#pragma once
// The product cell of the terminal's sale table. The table keeps its fixed quantity and
// amount columns, which leave the product column narrow on a small till (about 100 px at
// 1024 x 768); on one line a name and its batch were cut there, and two batches of one
// product looked the same. The cell therefore shows the product's name with the batch
// label and its remainder on the line under it, each line wrapped at its blanks, in the
// largest type (the table's, down to 11 px) at which the whole of both fits inside the
// row. Only when even 11 px is too large is the remainder left out, and only then is a
// line shortened with an ellipsis (the cell's tooltip has its whole text).
//
// The item keeps its one-line text for everything but the painting; the three parts come
// in their own roles. An item without them (a line without a batch) has its one-line text
// wrapped the same way.

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <optional>

class UrunHucresi : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Roles of the product item: the name, the batch label and the remainder text.
    static constexpr int AD_ROLU = Qt::UserRole + 40;
    static constexpr int PARTI_ROLU = Qt::UserRole + 41;
    static constexpr int KALAN_ROLU = Qt::UserRole + 42;
    // The cell's inner space per side, as the table's sheet gives it.
    static constexpr int DIKEY_DOLGU = 6;
    static constexpr int YATAY_DOLGU = 10;
    static constexpr int EN_KUCUK_PIKSEL = 11;
    // The line under the name is this much smaller than the name.
    static constexpr int ALT_FARK = 3;

    struct Duzen {
        QFont ust_yazi;
        QFont alt_yazi;
        QStringList ust;   // the name's lines (or the plain text's)
        QStringList alt;   // the batch's lines
        bool kalan_var = false;
        bool kisaltildi = false;
        int yukseklik() const;
    };

    // The layout of `ad` over `parti` and `kalan` in a room of `alan` (the inner space),
    // from the type `taban` down. An empty `parti` lays out `ad` alone.
    static Duzen duzenle(const QString& ad, const QString& parti, const QString& kalan, const QFont& taban, const QSize& alan);
    // Words of `metin` put on lines no wider than `genislik`; nothing when one word alone is
    // wider.
    static std::optional<QStringList> sar(const QString& metin, const QFont& yazi, int genislik);

    explicit UrunHucresi(int taban_piksel, QObject* ebeveyn = nullptr);
    void paint(QPainter* ressam, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override;

    // The layout a cell of `indeks` gets in a cell rectangle of `hucre`.
    Duzen hucre_duzeni(const QModelIndex& indeks, const QFont& yazi, const QSize& hucre) const;

private:
    int taban_piksel_;
};
