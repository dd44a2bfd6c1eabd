#pragma once
// Enter in an input moves the focus to the next input, as the invoice editors want it.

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
} // namespace odak
