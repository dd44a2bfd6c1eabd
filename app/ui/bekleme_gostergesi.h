#pragma once
// A save that waits on the server. Server calls block the UI thread (there is no nested
// event loop), so nothing on screen changes by itself while one runs, and whatever the user
// taps, clicks or types meanwhile waits in the window system's queue and is delivered once
// the call has returned: to a screen that has moved on (a second save, a tap on whatever
// now lies under the finger, an Enter that closes the message about the save).
//
// BeklemeGostergesi, for the length of one wait:
//   - shows it before the call starts: the button disabled with "Kaydediliyor...", a busy
//     cursor, the window painted at once;
//   - has input that arrived during the wait dropped when it is delivered afterwards.
//
// How input from during the wait is told apart: every input event carries the window
// system's time stamp of when it happened (milliseconds on a clock of the platform's own).
// An application-wide filter notes the stamp of each input event the window system
// delivers and the moment it arrived; the last one before a wait ties the platform's clock
// to ours, so the end of the wait can be told in the platform's clock. After the wait, an
// input event stamped between that last event and the wait's end happened during the wait
// and is dropped (a key's shortcut too); the first one stamped later ends the dropping.
// Events without a stamp are never dropped. Nothing of this needs an event loop.

#include <QAbstractButton>
#include <QPointer>
#include <QString>

#include <functional>

#include <functional>

class QPushButton;
class QWidget;

class BeklemeGostergesi
{
public:
    // `dugme` shows the wait (disabled, `metin`, by default "Kaydediliyor..."); its window is
    // painted at once. Without a button only the cursor and the input filter act.
    explicit BeklemeGostergesi(QAbstractButton* dugme, const QString& metin = QString());
    // The button as it was (text, enabled), the cursor back; input of the wait is dropped
    // from now on as it is delivered.
    ~BeklemeGostergesi();
    BeklemeGostergesi(const BeklemeGostergesi&) = delete;
    BeklemeGostergesi& operator=(const BeklemeGostergesi&) = delete;

private:
    QPointer<QAbstractButton> dugme_;
    QString eski_metin_;
    bool eski_etkin_ = true;
};

namespace bekleme_gostergesi {
// Installs the application-wide filter once; it must see the input before the first wait,
// so the screens that save call it when they are built. Later calls do nothing.
void kur();
// "Kaydediliyor...".
QString metin();
// Gives a button room for "Kaydediliyor..." beside its own text, so the text shown during a
// wait is not cut (the layout cannot run while the call holds the UI thread).
void yer_ac(QPushButton* dugme);

// A save answered in a dialog over the screen (the payment window's confirm) must not hold
// the UI thread before the screen has been painted where the dialog was: a window system
// that keeps no copy of a covered window (X11 without a compositor) exposes that area only
// once its window manager has taken the dialog's frame away, after the dialog was hidden,
// and the screen paints it from the event loop. Until then the dialog's remains stay on
// screen for the whole wait.
//
// Runs `is` once the event loop has handled the window system's expose of the screen's
// window, or after AZAMI_MS when none comes (a platform that keeps the window's contents
// sends none). Meanwhile `dugme` already shows the wait, the cursor is busy and input is
// dropped, as during the call itself. Nothing runs when `ekran` is destroyed first.
constexpr int AZAMI_MS = 250;
void ekran_boyaninca(QWidget* ekran, QAbstractButton* dugme, std::function<void()> is);
} // namespace bekleme_gostergesi
