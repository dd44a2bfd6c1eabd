#pragma once
// Targets of tour steps that are a part of a widget rather than a whole one: one tab of a
// tab widget, one column of a table. Each gives the widget and a rectangle in its own
// coordinates, or nothing; call them inside a step's `alan`, so they are evaluated at the
// step's turn.

#include "kabuk/tur_adimi.h"

class QTabWidget;
class QTableView;

namespace tur_hedefleri {

// Tab `i`: the tab widget's tab bar and the tab's rectangle on it; nothing without a tab
// widget or when the rectangle is empty (no such tab).
TurAlani sekme(QTabWidget* sekmeler, int i);

// Column `i`: the table and the column's band from the top of the table down through its
// header cell and the viewport; nothing without a table or when the section's size is 0 or
// less (hidden, or no such column). The band is where the column stands on screen, right
// to left too, where Qt mirrors both the sections and the scroll offset.
TurAlani sutun(QTableView* tablo, int i);

} // namespace tur_hedefleri
