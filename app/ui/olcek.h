#pragma once
// Screen fit: the one source of the available screen area, window size caps, table row
// heights and minimum table heights, the scroll wrapper, stacked-page sizing and the fitting
// of shown windows into the screen. On a small screen nothing is squeezed and no font is
// scaled: windows get a ceiling (the available area), tables a floor (a number of rows),
// and where the floor does not fit the content scrolls.

#include <QObject>
#include <QRect>

class QAbstractItemView;
class QApplication;
class QScrollArea;
class QStackedWidget;
class QWidget;

namespace olcek {

inline constexpr int EN_AZ_SATIR = 4;
// The area used when the system reports no screen at all.
inline constexpr QRect YEDEK_ALAN{0, 0, 1280, 800};
// Qt's largest widget size: a maximum of this value is no cap.
inline constexpr int _SINIRSIZ = 16777215;
// Input metrics of the application sheet (vertical inner space, frame, font size).
inline constexpr int GIRDI_DIKEY_DOLGU = 7;
inline constexpr int GIRDI_CERCEVE = 2;
inline constexpr int GIRDI_YAZI_PIKSEL = 13;

// The available area (taskbar, dock and menu bar left out) of the widget's screen, else of
// the primary screen; YEDEK_ALAN with no screen.
QRect kullanilabilir_alan(const QWidget* pencere = nullptr);
// Resizes to the wanted size, each side capped at the available area.
void pencereyi_sigdir(QWidget* pencere, int genislik, int yukseklik);
// A lasting ceiling: the window's maximum size becomes the available area.
void pencereyi_sinirla(QWidget* pencere);
// Row height that fits the cell editor: the taller of the view's font and a 13 px editor
// font, plus the editor's inner space and frame.
int satir_yuksekligi(const QAbstractItemView* gorunum);
// Minimum height of `satir` rows plus the visible header and the frame, capped by the
// view's own maximum height.
void en_az_satir(QAbstractItemView* gorunum, int satir = EN_AZ_SATIR);
// The content in a frameless scroll area (child of `ebeveyn`) that scrolls only when it
// does not fit.
QScrollArea* kaydirilabilir(QWidget* icerik, QWidget* ebeveyn = nullptr);
// The stack takes its size from its current page only.
void yalniz_gecerli_sayfa_olculsun(QStackedWidget* yigin);
// Moves and, when needed, shrinks a shown window so that its frame lies inside the
// available area; measured again and repeated 30 ms later while tries are left.
void ekrana_otur(QWidget* pencere, int kalan_deneme = 4);

// Fits every shown top-level window (not popups, not tooltips) 60 ms after its Show.
class PencereOturtucu : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
};

// The window fitter of the application (a child of it); created and installed once.
PencereOturtucu* oturtucuyu_kur(QApplication& uygulama);

// Tests: the delays of the fitter (60 ms after Show, 30 ms between tries).
void gecikmeleri_ayarla(int ilk_ms, int ara_ms);

} // namespace olcek
