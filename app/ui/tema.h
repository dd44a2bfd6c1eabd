#pragma once
// One look for every window of both faces: the palette constants, the side words for
// right-to-left layout, the application style sheet and the small helpers that style
// sheets cannot reach. `uygula` installs it all once, before the first window is built.

#include <QFont>
#include <QIcon>
#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QApplication;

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

// The side where a line starts ("left", "right" in a right-to-left language) and where it
// ends. Fixed from the active language the first time they are asked for (or by `uygula`)
// and then held for the run: a language change restarts the program.
QString BAS();
QString SON();
// True when BAS is "right".
bool sagdan_sola();
// Fixes the sides again from the active language. `uygula` calls it; tests that switch
// the language within one program call it too.
void yonleri_belirle();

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

} // namespace tema
