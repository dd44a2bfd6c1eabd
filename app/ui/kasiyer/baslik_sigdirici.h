#pragma once
// Fits the titles of a table's header to their sections, as the button fitter fits a
// button's text: a title wider than its section's room is drawn smaller, down to 11 px,
// so that a column kept narrow on a small till still shows its whole title. The header's
// own font is the size of every title that fits; its sheet gives the sections no font
// (a sheet's font would win over the fitted one).

#include <QObject>

class QTableWidget;

class BaslikSigdirici : public QObject
{
    Q_OBJECT
public:
    static constexpr int EN_KUCUK_PIKSEL = 11;

    // `yatay_dolgu`: the sections' inner space per side, as the sheet gives it. Owned by
    // the table.
    BaslikSigdirici(QTableWidget* tablo, int yatay_dolgu);
    // Fits every title to its section now.
    void sigdir();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QTableWidget* tablo_;
    int yatay_dolgu_;
};
