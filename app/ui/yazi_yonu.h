#pragma once
// A record's text (a name, a title) shown in its own direction. In a right-to-left window
// a Latin "Ltd. Şti." would show its full stop at the front, and so would an Arabic name
// ending in a stop in a left-to-right one. The display form isolates the text in its own
// direction and starts with a mark of the window's direction, so a label holding only the
// text stays aligned as the window's direction puts it. Numbers run left to right in any
// window. Only for display and print: what goes to the server or the clipboard, and a value
// alone in a workbook cell, is always the plain text.

#include <QGuiApplication>
#include <QString>
#include <QStyledItemDelegate>
#include <initializer_list>
#include <utility>

namespace yazi_yonu {

// The text as it is shown in a window of direction `pencere`; unchanged where the text has
// neither letter nor digit or runs in the window's direction already.
QString kendi_yonunde(const QString& metin, Qt::LayoutDirection pencere = QGuiApplication::layoutDirection());

// A value (a record's text, a number) as it goes into a sentence of a window of direction
// `pencere`: isolated in its own direction, so that it neither takes its neighbours along
// nor is taken along by them. A number runs left to right, its minus in front. Latin text
// and numbers in a left-to-right window are unchanged.
QString yalit(const QString& deger, Qt::LayoutDirection pencere = QGuiApplication::layoutDirection());

// A translated sentence with its placeholders filled by values isolated as `yalit` does:
// yazi_yonu::doldur(C("Fiş no {d1}"), {{"d1", no}}). The one way a record's text or a number
// enters a sentence that is shown or printed.
QString doldur(const QString& cevrilmis, std::initializer_list<std::pair<QString, QString>> alanlar,
               Qt::LayoutDirection pencere = QGuiApplication::layoutDirection());

// The text without the direction marks the display form adds.
QString sade(const QString& metin);

// The same for the cells of a list or a table: each cell's text in its own direction, its
// alignment where the window's direction puts it. The model keeps the plain text.
// A cell also keeps the side padding its style sheet gives on every row: the style sheet
// leaves an item without a background or border of its own (a row not selected) to the
// plain style, which knows no padding, so only the selected row had it.
class KendiYonundeTemsilci : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* ressam, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* secenek, const QModelIndex& indeks) const override;
};

} // namespace yazi_yonu
