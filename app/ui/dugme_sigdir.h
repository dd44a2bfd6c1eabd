#pragma once
// Push-button text fitting: when a button's text does not fit its width, its font is drawn
// smaller, down to EN_KUCUK_PIKSEL, and nothing else changes (text, tooltip and sizes stay;
// the text is never cut short). An application-wide filter does it on every Resize and
// Show of every QPushButton; tool buttons are not fitted.

#include <QObject>

class QApplication;
class QPushButton;

namespace dugme_sigdir {

inline constexpr int EN_KUCUK_PIKSEL = 11;
// Horizontal inner space per side, as the application sheet gives push buttons.
inline constexpr int YATAY_DOLGU = 18;
inline constexpr int CERCEVE = 1;
inline constexpr int IKON_BOSLUGU = 6;

// Room for the text in whole pixels (never below 0).
int kullanilabilir_genislik(const QPushButton* dugme);
// Fits one button's font to its width.
void sigdir(QPushButton* dugme);

class DugmeSigdirici : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
};

// The one fitter of the application, created and installed at the first call.
DugmeSigdirici* kur(QApplication& uygulama);

} // namespace dugme_sigdir
