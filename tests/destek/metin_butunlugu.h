#pragma once
// Finding texts that a user cannot read in full. `kesik_metinler` paints every visible label,
// button (push, tool, check, radio), combo box, tab bar and table header of one window into a
// recording device and compares each piece of text the widget really draws (in the font it
// really draws with, style-sheet states such as a default button's weight included) with the
// room it is drawn in:
//
// - cut: the ink of the glyphs (the font's tight bounds at the drawn baseline) reaches
//   beyond the clip the painting had (the rectangle the style lays the text out in, which
//   already leaves out an icon, padding and border) or beyond the part of the widget its
//   parents leave visible;
// - shortened: the widget draws an ellipsis that its own text does not have (a header
//   section or tab too narrow for its title);
// - no room: the widget is shown with a text but its parents leave nothing of it visible;
// - no glyph: a character of the text has no glyph in the font it is drawn with nor in any
//   font the system falls back to, and comes out as an empty box (`cizilen` holds those
//   characters).
//
// Not counted: table and list cells (their texts are elided by design; widgets placed in
// cells go with them), input fields the user types in (their text scrolls; a read-only
// field's value is counted), and whatever lies beyond a scroll
// area's viewport: a page wider than the screen scrolls there. Word wrap is what the widget
// itself does: a wrapped label whose last line falls below its bottom edge is cut.
//
//     const auto kesikler = test_destek::kesik_metinler(&pencere);
//     QVERIFY2(kesikler.isEmpty(), qPrintable(test_destek::kesik_raporu(kesikler)));

#include <QList>
#include <QRect>
#include <QString>

class QAbstractItemView;
class QModelIndex;
class QWidget;

namespace test_destek {

struct KesikMetin {
    enum class Tur { Kesik, Kisaltilmis, Alansiz, Glifsiz };
    Tur tur = Tur::Kesik;
    QString yer;       // the widget within its window: class and object names from the window down
    QString sinif;     // the widget's class
    QString metin;     // the widget's own text (a header's or tab bar's: the title concerned)
    QString cizilen;   // the piece of it that was drawn
    double tasma = 0;  // how far the ink reaches beyond its room, in pixels (the widest side)
    QRect alan;        // the widget's visible part, in its window's coordinates
    QString aciklama() const;
};

// Every cut text of the window `pencere` (and of the widgets of the window shown inside it;
// other top-level windows are checked on their own). The window must be shown and laid out.
QList<KesikMetin> kesik_metinler(QWidget* pencere);
// The cut texts of chosen cells of a table or list: texts a user must read whole (a hint
// such as "Fiyat gir ▸" in a line not filled yet), unlike the data the cells elide by
// design. Each cell is painted as its view paints it; cut is ink beyond the cell, shortened
// an ellipsis its text does not have.
QList<KesikMetin> kesik_hucreler(QAbstractItemView* gorunum, const QList<QModelIndex>& hucreler);

// One line per cut text, for a test's failure message.
QString kesik_raporu(const QList<KesikMetin>& kesikler);

} // namespace test_destek
