#pragma once
// A record's text (a name, a title) shown in its own direction. In a right-to-left window
// a Latin "Ltd. Şti." would show its full stop at the front, and so would an Arabic name
// ending in a stop in a left-to-right one. The display form isolates the text in its own
// direction and starts with a mark of the window's direction, so a label holding only the
// text stays aligned as the window's direction puts it. Only for display: what goes to the
// server, the clipboard or a file is always the plain text.

#include <QGuiApplication>
#include <QString>
#include <QStyledItemDelegate>

namespace yazi_yonu {

// The text as it is shown in a window of direction `pencere`; unchanged where the text has
// no letter or runs in the window's direction already.
QString kendi_yonunde(const QString& metin, Qt::LayoutDirection pencere = QGuiApplication::layoutDirection());

// The text without the direction marks the display form adds.
QString sade(const QString& metin);

// The same for the cells of a list or a table: each cell's text in its own direction, its
// alignment where the window's direction puts it. The model keeps the plain text.
class KendiYonundeTemsilci : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* secenek, const QModelIndex& indeks) const override;
};

} // namespace yazi_yonu
