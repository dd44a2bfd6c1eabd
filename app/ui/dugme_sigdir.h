#pragma once
// Push-button text fitting: when a button's text does not fit its width, its font is drawn
// smaller, down to EN_KUCUK_PIKSEL, and nothing else changes (text, tooltip and sizes stay;
// the text is never cut short). An application-wide filter does it on every Resize and
// Show of every QPushButton; tool buttons are not fitted.

#include <QFont>
#include <QObject>
#include <QStringList>

class QApplication;
class QPushButton;

namespace dugme_sigdir {

inline constexpr int EN_KUCUK_PIKSEL = 11;
// Horizontal inner space per side, as the application sheet gives push buttons.
inline constexpr int YATAY_DOLGU = 18;
// A button whose own sheet pads it otherwise carries its padding per side (int) in this
// dynamic property.
inline constexpr const char* YATAY_DOLGU_OZELLIGI = "yatayDolgu";
inline constexpr int CERCEVE = 1;
inline constexpr int IKON_BOSLUGU = 6;
// A button whose text size its row decides (tuslar::tek_boyda) carries this property as
// true: the fitter leaves it alone.
inline constexpr const char* SIRADA_OZELLIGI = "siradaBoy";

// Room for the text in whole pixels (never below 0).
int kullanilabilir_genislik(const QPushButton* dugme);
// Fits one button's font to its width.
void sigdir(QPushButton* dugme);
// The button's own text size in pixels, before the fitter ever drew it smaller.
int ilk_piksel(QPushButton* dugme);
// Draws the button's text at `piksel` px, over the sheet its owner last gave it.
void boyutu_yaz(QPushButton* dugme, int piksel);
// The font the button's text is painted in (a default button's is weight 600).
QFont olcu_yazisi(const QPushButton* dugme);
// Gives a button at least the width its widest text needs at full size, so the fitter
// never has to shrink it (a default button whose text changes, for example).
void kalin_metne_yer_ac(QPushButton* dugme, const QStringList& metinler);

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
