#pragma once
// Enter on a focused button of a dialog. A dialog sends Enter to its default button
// whenever the focused button does not take it itself (a button without auto-default),
// so a user on "Kapat" or "Sonra" who pressed Enter got the action of "Gönder" or
// "İndir". The filter installed here makes Enter on a focused push or tool button of a
// dialog press that button; a button marked with ENTER_ILE_BASILMAZ takes no action on
// Enter at all. Space is left to the button (it presses it), Enter in an input still
// reaches the default button.

class QApplication;
class QObject;
class QWidget;

namespace enter_tusu {

// Dynamic property: true on a button Enter must never trigger (the card dialog's "Vazgeç").
inline constexpr const char* ENTER_ILE_BASILMAZ = "enter_ile_basilmaz";

// Installs the one application-wide filter (once); gives it.
QObject* kur(QApplication& uygulama);
// Marks `dugme` as never triggered by Enter.
void enter_ile_basilmaz(QWidget* dugme);

} // namespace enter_tusu
