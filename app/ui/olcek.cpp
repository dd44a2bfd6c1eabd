/*
 * Keeps windows, stacks and item views within the screen and readable. oturtucuyu_kur installs an
 * application-wide filter that answers each window's Show with a delayed ekrana_otur, which
 * corrects size and position and calls itself again until the frame fits or the tries run out. The
 * other functions are called by a widget's owner: they limit a window's size, give a view room for
 * its rows, or stop hidden stack pages from enlarging the stack. The delays are shared variables,
 * read whenever a timer is started.
 */
#include "olcek.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

namespace olcek {

namespace olcek_ic {
int ilk_gecikme = 60;
int ara_gecikme = 30;
QPointer<PencereOturtucu> tek;
// Name of the dynamic property that keeps a page's own size policy while it is set to Ignored.
const char* const HATIRLANAN_POLITIKA = "olcekPolitikasi";

// Null only when there is no screen at all; the callers test for it.
QScreen* ekrani(const QWidget* w)
{
    QScreen* e = w ? w->screen() : nullptr;
    if (!e)
        e = QGuiApplication::primaryScreen();
    return e;
}

QHeaderView* yatay_baslik(const QAbstractItemView* g)
{
    if (auto* t = qobject_cast<const QTableView*>(g))
        return t->horizontalHeader();
    if (auto* t = qobject_cast<const QTreeView*>(g))
        return t->header();
    return nullptr;
}

// A stack asks for the size of its largest page; a page with the Ignored policy counts as zero, so
// the current page alone decides.
void sayfalari_ayarla(QStackedWidget* yigin)
{
    for (int i = 0; i < yigin->count(); ++i) {
        QWidget* s = yigin->widget(i);
        // Stored once only: on a later pass the policy may already be Ignored, and saving that
        // would lose the page's own for good.
        if (!s->property(HATIRLANAN_POLITIKA).isValid())
            s->setProperty(HATIRLANAN_POLITIKA, QVariant::fromValue(s->sizePolicy()));
        if (s == yigin->currentWidget())
            s->setSizePolicy(s->property(HATIRLANAN_POLITIKA).value<QSizePolicy>());
        else
            s->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        s->updateGeometry();
    }
    yigin->updateGeometry();
}

// Gives a page added to a stack behind its current page the ignored size.
class EklenenSayfa : public QObject
{
public:
    // The stack is also the parent, so the filter is deleted with it and the plain pointer does
    // not outlive it.
    explicit EklenenSayfa(QStackedWidget* yigin) : QObject(yigin), _yigin(yigin) {}
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QStackedWidget* _yigin;
};

bool EklenenSayfa::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == _yigin && olay->type() == QEvent::ChildAdded) {
        auto* s = static_cast<QChildEvent*>(olay)->child();
        // Not yet in the stack's list here: the first page becomes current right after and
        // gets its own policy back then.
        if (s->isWidgetType() && s != _yigin->currentWidget()) {
            auto* w = static_cast<QWidget*>(s);
            if (!w->property(HATIRLANAN_POLITIKA).isValid())
                w->setProperty(HATIRLANAN_POLITIKA, QVariant::fromValue(w->sizePolicy()));
            w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        }
    }
    return false;
}
} // namespace olcek_ic

QRect kullanilabilir_alan(const QWidget* pencere)
{
    QScreen* e = olcek_ic::ekrani(pencere);
    return e ? e->availableGeometry() : YEDEK_ALAN;
}

void pencereyi_sigdir(QWidget* pencere, int genislik, int yukseklik)
{
    if (!pencere)
        return;
    const QRect alan = kullanilabilir_alan(pencere);
    // A wish of 1600 x 900 on an area of 1366 x 728 becomes 1366 x 728; the lower limit of 1
    // guards against zero or negative sizes.
    pencere->resize(std::max(1, std::min(genislik, alan.width())), std::max(1, std::min(yukseklik, alan.height())));
}

void pencereyi_sinirla(QWidget* pencere)
{
    if (!pencere)
        return;
    // The limit is read once, from the screen the window is on at the time of the call.
    pencere->setMaximumSize(kullanilabilir_alan(pencere).size());
}

int satir_yuksekligi(const QAbstractItemView* gorunum)
{
    if (!gorunum)
        return 0;
    // A cell may be edited in the input font, so the row fits the taller of the two fonts, plus
    // padding and border above and below.
    QFont editor = gorunum->font();
    editor.setPixelSize(GIRDI_YAZI_PIKSEL);
    const int yazi = std::max(QFontMetrics(gorunum->font()).height(), QFontMetrics(editor).height());
    return yazi + 2 * (GIRDI_DIKEY_DOLGU + GIRDI_CERCEVE);
}

void en_az_satir(QAbstractItemView* gorunum, int satir)
{
    if (!gorunum)
        return;
    const int satir_y = satir_yuksekligi(gorunum);
    int baslik = 0;
    if (QHeaderView* b = olcek_ic::yatay_baslik(gorunum); b && !b->isHidden()) {
        baslik = b->height();
        // A header not yet laid out may have no height; one row's height stands in for it.
        if (baslik <= 0)
            baslik = satir_y;
    }
    // With rows of 30, a header of 28 and a frame of 1, five rows need 28 + 150 + 2 = 180; a
    // maximum height of 120 brings that down to 120.
    int taban = baslik + satir * satir_y + 2 * gorunum->frameWidth();
    const int azami = gorunum->maximumHeight();
    if (azami > 0 && azami < _SINIRSIZ)
        taban = std::min(taban, azami);
    gorunum->setMinimumHeight(taban);
}

QScrollArea* kaydirilabilir(QWidget* icerik, QWidget* ebeveyn)
{
    auto* alan = new QScrollArea(ebeveyn);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    alan->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area becomes the owner of icerik; without one it is returned empty.
    if (icerik)
        alan->setWidget(icerik);
    return alan;
}

void yalniz_gecerli_sayfa_olculsun(QStackedWidget* yigin)
{
    if (!yigin)
        return;
    olcek_ic::sayfalari_ayarla(yigin);
    // On a page change the new page gets its own policy back and the one left behind is ignored.
    QObject::connect(yigin, &QStackedWidget::currentChanged, yigin,
                     [y = QPointer<QStackedWidget>(yigin)] {
                         if (y)
                             olcek_ic::sayfalari_ayarla(y);
                     });
    // Pages are added after this call (Qt 6.4's stack has no signal for it): a page added
    // behind the current one must not widen the stack before the first page change.
    yigin->installEventFilter(new olcek_ic::EklenenSayfa(yigin));
}

void ekrana_otur(QWidget* pencere, int kalan_deneme)
{
    if (!pencere || !pencere->isVisible() || pencere->isMaximized() || pencere->isFullScreen())
        return;
    QScreen* e = olcek_ic::ekrani(pencere);
    if (!e)
        return;
    const QRect alan = e->availableGeometry();
    QRect cerceve = pencere->frameGeometry();
    if (alan.contains(cerceve))
        return;
    // The limit on tries ends the cycle when the window system keeps undoing the correction.
    if (kalan_deneme <= 0)
        return;

    // Thickness of title bar and borders: a frame of 816 x 639 round a window of 800 x 600 gives
    // 16 and 39, so an area of 1280 x 720 leaves 1264 x 681 inside.
    const int ek_g = cerceve.width() - pencere->width();
    const int ek_y = cerceve.height() - pencere->height();
    // The frame must fit, so a minimum is lowered to the area less the title bar and
    // borders (to the whole area's size it would still push the frame out).
    const int en_cok_y = std::max(1, alan.height() - ek_y);
    const int en_cok_g = std::max(1, alan.width() - ek_g);
    // Lowered before the resize, which could not go below the minimum.
    if (pencere->minimumHeight() > en_cok_y)
        pencere->setMinimumHeight(en_cok_y);
    if (pencere->minimumWidth() > en_cok_g)
        pencere->setMinimumWidth(en_cok_g);
    const int g = std::max(1, std::min(pencere->width(), alan.width() - ek_g));
    const int y = std::max(1, std::min(pencere->height(), alan.height() - ek_y));
    if (QSize(g, y) != pencere->size()) {
        pencere->resize(g, y);
        cerceve = pencere->frameGeometry();
    }
    // A frame 816 wide at x 600 in an area 1280 wide from 0 moves to 464. The left and top limits
    // are applied last, so the title bar's start stays in view if the frame is still too large.
    const int sol = std::max(alan.left(), std::min(cerceve.left(), alan.left() + alan.width() - cerceve.width()));
    const int ust = std::max(alan.top(), std::min(cerceve.top(), alan.top() + alan.height() - cerceve.height()));
    if (QPoint(sol, ust) != cerceve.topLeft())
        pencere->move(sol, ust);

    // The window system may apply the change late or differently, so the result is checked again
    // with one try fewer.
    QTimer::singleShot(olcek_ic::ara_gecikme, pencere, [p = QPointer<QWidget>(pencere), kalan_deneme] {
        if (p)
            ekrana_otur(p, kalan_deneme - 1);
    });
}

bool PencereOturtucu::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() != QEvent::Show || !nesne->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(nesne);
    if (!w->isWindow())
        return false;
    const Qt::WindowType tur = w->windowType();
    // Popups and tooltips are placed by whoever opens them and are left there.
    if (tur == Qt::Popup || tur == Qt::ToolTip)
        return false;
    // At Show the frame's final size and place may not be known yet, hence the delay; the window
    // may also be gone by then.
    QTimer::singleShot(olcek_ic::ilk_gecikme, w, [p = QPointer<QWidget>(w)] {
        if (p)
            ekrana_otur(p);
    });
    return false;
}

PencereOturtucu* oturtucuyu_kur(QApplication& uygulama)
{
    // One per application: a second filter would only fit every window twice.
    if (!olcek_ic::tek) {
        olcek_ic::tek = new PencereOturtucu(&uygulama);
        uygulama.installEventFilter(olcek_ic::tek);
    }
    return olcek_ic::tek;
}

// Timers already running keep their old delay.
void gecikmeleri_ayarla(int ilk_ms, int ara_ms)
{
    olcek_ic::ilk_gecikme = ilk_ms;
    olcek_ic::ara_gecikme = ara_ms;
}

} // namespace olcek
