#pragma once
// Text that comes from the server or from a failure is shown as it stands, never read as
// markup: a server's `detail` such as "<h2 style=...>Giriş başarılı</h2><img src=...>" must
// not draw a green heading over a refused login, nor load a local picture. Qt guesses the
// format of a label, a message box or a tooltip from the text itself (Qt::AutoText), so
// every place that shows such text sets the plain format, and the application-wide rule of
// `kur` catches the message boxes and tooltips nobody set.

#include <QString>

class QLabel;
class QWidget;

namespace duz_metin {

// Installs the application-wide rule once (later calls do nothing): a message box whose
// text format was left to Qt's guess shows plain text, and a tooltip that Qt would read as
// markup shows its literal text. A box or a tooltip meant as rich text says so itself
// (setTextFormat(Qt::RichText)). The program's application object installs it.
void kur();

// A warning box under `baslik` showing `metin` as plain text (what QMessageBox::warning
// does, without the guess).
void uyari(QWidget* ebeveyn, const QString& baslik, const QString& metin);

// Rich text that shows `duz` literally, for places that only take rich text.
QString zengin(const QString& duz);

} // namespace duz_metin
