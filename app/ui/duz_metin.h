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

// Installs the application-wide rule once (later calls do nothing): a message box or a label
// whose text format was left to Qt's guess shows plain text, and a tooltip that Qt would read
// as markup shows its literal text. A box, a label or a tooltip meant as rich text says so
// itself (setTextFormat(Qt::RichText)). The program's application object installs it.
void kur();

// What a message or a label shows of a text from the server or a failure: a few lines. A
// `detail` of a hundred thousand characters would make a box taller than any screen, its
// button out of reach of a finger at the till.
inline constexpr int AZAMI_SATIR = 12;
inline constexpr int AZAMI_KARAKTER = 1000;

// `metin` as it stands when it fits the bounds above; else its first lines, ending in "…".
// A run of more than 80 characters without a blank gets invisible break places (zero
// width spaces), so that it wraps.
QString sinirli(const QString& metin);
// The text to show for `metin`: itself when it fits; else the bounded part and a line that
// says where the rest is, with the whole text recorded in the error log (under `baslik`).
QString gosterilecek(const QString& metin, const QString& baslik = {});

// A warning box under `baslik` showing `metin` as plain text (what QMessageBox::warning
// does, without the guess). A text beyond the bounds shows its first lines; the whole text
// is in the box's details and in the error log.
void uyari(QWidget* ebeveyn, const QString& baslik, const QString& metin);

// Rich text that shows `duz` literally, for places that only take rich text.
QString zengin(const QString& duz);

} // namespace duz_metin
