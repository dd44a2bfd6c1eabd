#pragma once
// One step of a guided tour: what the bubble says and what it points at. Targets are
// operations, called when the step's turn comes (and again at every placement), never
// widgets fixed when the list is built: a page made later is found then, and a widget
// deleted meanwhile simply gives nothing.

#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

// A part of a widget: the widget and a rectangle in its own coordinates (one tab of a tab
// bar, one column of a table).
using TurAlani = std::optional<std::pair<QWidget*, QRect>>;

struct Adim {
    // Both already translated.
    QString baslik;
    QString metin;
    // The widget the step explains; nothing (or a failing call) counts as missing.
    std::function<QWidget*()> hedef;
    // A part of a widget; when a step has both, this one is used and `hedef` is ignored.
    std::function<TurAlani()> alan;
    // The next button's text on this step, in place of "İleri" / "Bitir".
    std::optional<QString> ileri_yazisi;
    // Run once, after the tour was completed while this step was on screen.
    std::function<void()> bitince;
};
