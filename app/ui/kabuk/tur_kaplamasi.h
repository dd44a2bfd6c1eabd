#pragma once
// The guided tour: an overlay over one window that dims everything but a rounded hole
// around the widget being explained, with a bubble beside the hole. The tour only
// explains. While it runs every mouse press, double click and wheel turn on the window is
// swallowed, inside the hole too; only the bubble's buttons and the tour's keys work.
//
// A step whose target is missing, hidden or whose operation fails is skipped, asked anew
// at every search (so a step can be skipped forward and shown backward). Showing a step is
// deferred to the next turn of the event loop, and the bubble is placed a second time on
// the turn after, once the layouts have settled. The hole follows the target's current
// place at every placement and at every resize or layout request of the window; no
// widget pointer is kept between two placements.
//
// Keys while the overlay holds the focus: Escape skips; Return, Enter, Space and Right go
// forward; Left and Backspace go back. The overlay claims these keys before any shortcut
// of the window, so a window's own Escape or Enter shortcut cannot fire under a tour.
//
// The tour ends once: `bitti(true)` when forward finds no further step, `bitti(false)` on
// skip. Horizontal scroll positions the tour changed are put back, the overlay deletes
// itself, and on completion the shown step's `bitince` runs after the receivers of
// `bitti`. The engine knows no particular window: the main window and the lot window use
// it alike.

#include "kabuk/tur_adimi.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

class QScrollArea;
class _Balon;

class TurKaplamasi : public QWidget
{
    Q_OBJECT
public:
    // Colour of the dimming (about 45 %).
    inline static const QColor KARARTMA{12, 22, 34, 115};
    // Margin around the target's rectangle forming the hole; corner radius of the hole.
    static constexpr int PAY = 8;
    static constexpr int KOSE = 10;
    // Bubble width; gap between hole and bubble (and inset of a bubble inside the hole).
    static constexpr int BALON_EN = 380;
    static constexpr int BALON_PAY = 16;
    // Pointer base length (also its least distance from either end of its edge) and length.
    static constexpr int OK_EN = 18;
    static constexpr int OK_BOY = 10;
    // Margins given to the scroll area when bringing a target into view, and the distance
    // of a target's start edge from the viewport's start side when scrolled sideways.
    static constexpr int GORUNUR_YATAY_PAY = 60;
    static constexpr int GORUNUR_DIKEY_PAY = 90;
    static constexpr int YATAY_KENAR = 20;

    // Over the whole of `pencere`, above its other children; hidden until `basla`.
    TurKaplamasi(QWidget* pencere, QList<Adim> adimlar);

    void basla();
    // Next showable step, or completion.
    void ileri();
    // Previous showable step; nothing when there is none.
    void geri();

    // State, read by the tests and the callers.
    QPointer<QWidget> _pencere;
    QList<Adim> _adimlar;
    // Index reached by the last forward or backward search (-1 before the start), and the
    // index on screen (-1 before the first step is shown).
    int _sira = -1;
    int _gosterilen = -1;
    // The hole in the overlay's coordinates, empty when there is none.
    QRect _delik;
    // Each scroll area the tour scrolled, with its horizontal position before the first touch.
    QList<QPair<QPointer<QScrollArea>, int>> _ilk_yatay;
    _Balon* balon = nullptr;

    bool _gosterilebilir(const Adim& adim) const;
    void _adimi_goster();
    void _hedefi_ekrana_getir();
    QRect _hedef_dikdortgeni() const;
    void _yerlestir();
    void _bitir(bool tamamlandi);
    bool bitti_mi() const { return bitti_; }

signals:
    void bitti(bool tamamlandi);

protected:
    bool event(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void mouseDoubleClickEvent(QMouseEvent* olay) override;
    void wheelEvent(QWheelEvent* olay) override;
    void contextMenuEvent(QContextMenuEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    // The step's widget and the rectangle in it, from `alan` or `hedef`; nothing when
    // missing or when the operation fails.
    static TurAlani _hedefi_coz(const Adim& adim);
    void _adimi_zamanla();

    bool bitti_ = false;
};
