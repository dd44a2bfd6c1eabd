#pragma once
// Icons of the whole program: Font Awesome 6 Free, solid set, addressed by glyph name
// ("house", "cart-shopping", "chevron-down") and tinted with the colour given at the call.
// The font is embedded in the program; the name table is made from the font's metadata
// when the program is built, so every name and alias of the free solid set is known.
//
// A test reads the sources and checks that every glyph name they use resolves. It finds
// names given as a literal to `ikon`, `ikon_pixmap` or `simge_dugmesi`; a name kept in a
// table for later use is wrapped in `glif(...)` so that the test sees it too.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The glyph as an icon in `renk`. `boyut` is the pixel size the icon is meant for; the icon
// draws itself sharp at any size a widget asks for. Disabled, it is drawn faded. An unknown
// glyph name gives an empty icon (isNull()).
QIcon ikon(const QString& glif, const QColor& renk = QColor(0x1D, 0x27, 0x33), int boyut = 32);
// The glyph painted into a square pixmap of `boyut` pixels; an empty pixmap when unknown.
QPixmap ikon_pixmap(const QString& glif, const QColor& renk, int boyut);

// Marks a glyph name kept in a table (see above); gives the name itself.
constexpr const char* glif(const char* ad) { return ad; }

namespace ikonlar {

// The code point of a glyph name, 0 when unknown.
char32_t kod_noktasi(const QString& glif);
bool var_mi(const QString& glif);
// Number of known names and aliases.
int ad_sayisi();
// The family name of the loaded icon font (empty when it could not be loaded).
QString aile();
// The icon font at `piksel` pixels: the black (900) face, without falling back to another
// font for missing glyphs.
QFont yazi_tipi(int piksel);

} // namespace ikonlar
