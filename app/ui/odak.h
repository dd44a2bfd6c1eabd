#pragma once
// Enter in an input moves the focus to the next input, as the invoice editors want it; and
// the mark that shows a keyboard user where the focus is.

class QObject;
class QWidget;

// Installs the one shared Enter filter on every line edit, combo box, spin box and
// date/time edit inside `kap` (at any depth) that exists now. Search boxes (widgets with a
// `secim_yapildi` signal handle Enter themselves) and multi-line texts are skipped.
// Gives the number of widgets hooked.
int enter_ile_gecis(QWidget* kap);

namespace odak {
// Moves the focus from `alan` to the next (or previous) input of its window's focus chain,
// as Tab and Shift+Tab would from the window's point of view: a widget that handles Tab
// itself (a date box walking its sections, a table walking its cells) is left at once.
// Gives whether the focus moved.
bool sonraki_girdiye_gec(QWidget* alan, bool ileri = true);
// Whether `nesne` is a type-to-search box (it has the signal `secim_yapildi`).
bool arama_kutusu_mu(const QObject* nesne);

// The focus mark: while the keyboard is in use (the focus came by Tab, Shift+Tab or a
// shortcut, and no mouse button or finger has been pressed since), a 2 px ring in the
// theme's focus colour is drawn around the widget that has the focus, above everything of
// its window. Buttons, cards, tables and lists drawn with sheets of their own show no focus
// of their own. Inputs are left out: the sheet's :focus border marks them.
// Installed once for the application (the theme does it); gives the mark's controller.
QObject* isareti_kur();
// The ring now shown, or null: a widget of its window, for tests.
QWidget* gorunen_isaret();
// Whether `w` gets the ring when it has the focus (inputs and full-window covers do not).
bool isaretlenir_mi(const QWidget* w);
} // namespace odak
