#pragma once
// The rows of the stock page's table as a model: every lot's cell texts are made once per
// server reply, and a redraw (a search keystroke, a header click) only hands over which
// lots and product headers stand in which row, so that ten thousand lots redraw at once.

#include <QAbstractTableModel>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

class StokTabloModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int SUTUN_SAYISI = 13;
    using Hucreler = std::array<QString, SUTUN_SAYISI>;
    // One table row: a lot (index into the lots' cells) or a product header (index into
    // the headers' cells).
    struct Satir {
        bool baslik = false;
        int indeks = 0;
    };

    // `kolonlar`: the translated column titles; cells from `ilk_sayi_sutunu` on are numbers.
    StokTabloModeli(const QStringList& kolonlar, int ilk_sayi_sutunu, QObject* ust = nullptr);

    // The rows to show, with the cells of the product headers among them, and the lots'
    // cells when a new reply came (the rows index into them).
    void yaz(QVector<Satir> satirlar, QVector<Hucreler> basliklar, std::optional<QVector<Hucreler>> lotlar = std::nullopt);
    // The bold face of header rows (the table's own font, bold).
    void kalin_yazi_ayarla(const QFont& yazi) { kalin_ = yazi; }

    Satir satir(int r) const { return satirlar_.at(r); }
    const QString& metin(int r, int sutun) const;

    int rowCount(const QModelIndex& ust = QModelIndex()) const override;
    int columnCount(const QModelIndex& ust = QModelIndex()) const override;
    QVariant data(const QModelIndex& indeks, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indeks) const override;

private:
    QStringList kolonlar_;
    int ilk_sayi_sutunu_;
    QVector<Hucreler> lotlar_;
    QVector<Hucreler> basliklar_;
    QVector<Satir> satirlar_;
    QFont kalin_;
};
