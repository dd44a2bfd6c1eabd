#pragma once
// One look for every window of both faces: the palette constants, the side words for
// right-to-left layout, the application style sheet and the small helpers that style
// sheets cannot reach. `uygula` installs it all once, before the first window is built;
// windows then write only the style rules that are their own.

#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QLabel;
class QApplication;
class QWidget;

namespace tema {

// Palette.
inline const QString LACIVERT = QStringLiteral("#12355B");
inline const QString MAVI = QStringLiteral("#185FA5");
inline const QString ACIK_MAVI = QStringLiteral("#378ADD");
inline const QString YESIL = QStringLiteral("#2E8B6B");
inline const QString KIRMIZI = QStringLiteral("#B3261E");
inline const QString METIN = QStringLiteral("#1D2733");
inline const QString SOLUK = QStringLiteral("#6B7789");
inline const QString CIZGI = QStringLiteral("#D9DEE6");
inline const QString ZEMIN = QStringLiteral("#FFFFFF");
inline const QString HAFIF = QStringLiteral("#F2F5F9");

// The program icon's file name in the assets folder.
inline const QString IKON_DOSYASI = QStringLiteral("tarvelo.ico");

// The side where a line starts ("left", "right" in a right-to-left language) and where it
// ends. Fixed from the active language the first time they are asked for (or by `uygula`)
// and then held for the run: a language change restarts the program.
QString BAS();
QString SON();
// True when BAS is "right".
bool sagdan_sola();
// Fixes the sides (and the sheet) again from the active language. `uygula` calls it;
// tests that switch the language within one program call it too.
void yonleri_belirle();

// The application style sheet, built with the palette and the sides.
QString TEMA();

// Colour emoji fonts the application's font falls back to, in this order (Linux, Windows,
// macOS): a sign such as the waste bin of the terminal's delete buttons is drawn from the
// first one present, never as an empty box.
inline const QStringList RENKLI_SIMGE_AILELERI{QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                                               QStringLiteral("Apple Color Emoji")};

// Fusion style, the fixed light palette, the sheet, the button-text fitter and the window
// fitter for the whole application. Once, before the first window.
void uygula(QApplication& uygulama);

// The program icon from the assets folder; an empty icon when the file is missing.
QIcon uygulama_ikonu();

// A copy of the application's font at `punto` points, DemiBold when `kalin`. The family
// stays the application's own.
QFont yazi_tipi(double punto, bool kalin = false);

// Marks fixed-size icon-only buttons so that the sheet gives them no inner space.
// Null entries are skipped.
void ikon_dugmesi(std::initializer_list<QAbstractButton*> dugmeler);
template <class... D> void ikon_dugmesi(D*... dugmeler)
{
    ikon_dugmesi({static_cast<QAbstractButton*>(dugmeler)...});
}

// Brings a button's hover look in line with where the cursor really is (a modal dialog
// opened from it took the mouse, so it never got its Leave event).
void vurguyu_tazele(QWidget* dugme);
// The text of `yazi` keeps the marks above its capitals ("Ü", "Ö", "İ"): the hinted glyphs of
// small sizes rise a pixel or two above the font's ascent, which is where a label's text
// area and a rich-text line end, so the dots were cut; drawn unhinted they stay inside.
// The size, weight and family stay as the widget's sheet sets them.
void aksanlar_sigsin(QWidget* yazi);
// The label `yazi` keeps the ink that Arabic letters lay beyond their metrics: an alef with
// hamza where a right-to-left line begins and a final yeh's tail where it ends reach a few
// pixels past their advance, a hamza below or a final letter's tail below the font's descent.
// A label flush with its edges lost that ink; this one keeps four pixels on each side and one
// above and below (its size hint grows by as much).
void harf_payi_birak(QLabel* yazi);
// Connects the button's click to `islem`, then resets its hover look, also when `islem`
// fails (the failure then goes on as any failure of a click handler). For buttons that
// open a modal dialog or a popup.
void tiklaninca_vurgu_sonsun(QAbstractButton* dugme, std::function<void()> islem);

} // namespace tema
