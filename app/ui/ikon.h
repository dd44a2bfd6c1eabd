#pragma once
// Icons of the whole program: Font Awesome 6 Free, solid set, addressed by glyph name
// ("house", "cart-shopping", "chevron-down") and tinted with the colour given at the call.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The glyph as an icon in `renk`; `boyut` is the pixel size the icon is drawn for (it
// scales to other sizes too). An unknown glyph name gives an empty icon.
QIcon ikon(const QString& glif, const QColor& renk = QColor(0x1D, 0x27, 0x33), int boyut = 32);
