/*
 * Builds the application-wide look and installs it: `uygula` fixes the reading direction and
 * builds the sheet, then sets style, palette, fonts, sheet and the helpers that work on every
 * window. The direction `yon` and the finished sheet `sayfa` are shared state, both written by
 * `yonleri_belirle`; whoever asks for a side or the sheet before `uygula` sets off that same step
 * through `sagdan`. The rest does what a sheet cannot: an event filter sizes calendars and swaps
 * their month arrows, and small helpers adjust single buttons and labels.
 */
#include "tema.h"

#include "enter_tusu.h"

#include "ceviri.h"
#include "dugme_sigdir.h"
#include "odak.h"
#include "ikon.h"
#include "olcek.h"
#include "varlik.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLayout>
#include <QTableView>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMutex>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QToolButton>
#include <atomic>

namespace tema {

namespace tema_ic {
// 0: not fixed yet, 1: left to right, 2: right to left.
std::atomic<int> yon{0};

// Fixes the direction on first use. `yonleri_belirle` comes back here while it builds the sheet,
// through `BAS` and `SON`, so it must have stored a non-zero `yon` by then, or the two would call
// each other without end.
bool sagdan()
{
    // This path takes `sayfa_kilidi`, so a caller must not hold that lock while the direction may
    // still be unset.
    if (yon.load() == 0)
        yonleri_belirle();
    return yon.load() == 2;
}

// The sheet's rules; {NAME} stands for a palette constant or a side word. The arrows are
// small triangle pictures in SOLUK (#C6CCD4 disabled): Qt does not draw the usual
// triangle made of transparent borders, only a bar.
const char* const SABLON = R"(
QWidget { color: {METIN}; }
QLabel { color: {METIN}; background: transparent; }
QGroupBox { color: {METIN}; }
QTableWidget, QTableView, QListView, QTreeView {
    background: {ZEMIN}; color: {METIN}; alternate-background-color: {HAFIF};
}
QListWidget::item:selected, QListView::item:selected, QTreeView::item:selected, QTreeWidget::item:selected {
    background: {MAVI}; color: #FFFFFF;
}
QListWidget::item:hover, QListView::item:hover, QTreeView::item:hover, QTreeWidget::item:hover {
    background: {HAFIF}; color: {METIN};
}
QListWidget::item:selected:hover, QListView::item:selected:hover, QTreeView::item:selected:hover, QTreeWidget::item:selected:hover {
    background: {MAVI}; color: #FFFFFF;
}

QPushButton {
    background: {HAFIF}; color: {METIN}; border: 1px solid {CIZGI}; border-radius: 9px;
    padding: 8px 18px; font-size: 13px; font-weight: 500;
}
QPushButton:hover { background: #E7EDF5; border-color: #C3CCD9; }
QPushButton:pressed { background: #DCE4EE; }
QPushButton:disabled { background: #F5F6F8; color: #AFB6C0; border-color: #E6E9ED; }
QPushButton:default { background: {MAVI}; color: #FFFFFF; border: none; font-weight: 600; }
QPushButton:default:hover { background: #14508C; }
QPushButton:default:pressed { background: #114276; }
QPushButton:default:disabled { background: #F5F6F8; color: #AFB6C0; border: 1px solid #E6E9ED; }
QPushButton:flat { background: transparent; border: none; }
QPushButton:flat:hover { background: {HAFIF}; }
QPushButton[ikonDugmesi="true"], QToolButton[ikonDugmesi="true"] { padding: 0; border-radius: 10px; }

QComboBox {
    background: {ZEMIN}; color: {METIN}; border: 1px solid {CIZGI}; border-radius: 9px;
    padding: 7px 12px; font-size: 13px;
}
QComboBox:hover { border-color: #B9C3D1; }
QComboBox:focus { border: 1.5px solid {ACIK_MAVI}; }
QComboBox:disabled { background: #F5F6F8; color: #AFB6C0; }
QComboBox::drop-down {
    border: none; width: 30px; subcontrol-origin: padding; subcontrol-position: center right;
}
QComboBox::down-arrow { image: url(:/tema/asagi.svg); width: 8px; height: 5px; }
QComboBox::down-arrow:disabled { image: url(:/tema/asagi_pasif.svg); }
QComboBox QAbstractItemView {
    background: {ZEMIN}; color: {METIN}; border: 1px solid {CIZGI}; border-radius: 8px;
    padding: 4px; outline: none; selection-background-color: {MAVI}; selection-color: #FFFFFF;
}
QComboBox QAbstractItemView::item { min-height: 30px; padding: 4px 10px; border-radius: 6px; }
QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover {
    background: {MAVI}; color: #FFFFFF;
}
QComboBox QAbstractItemView::item:disabled { color: #AFB6C0; background: transparent; }

QLineEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit, QPlainTextEdit, QTextEdit {
    background: {ZEMIN}; color: {METIN}; border: 1px solid {CIZGI}; border-radius: 9px;
    padding: 7px 11px; font-size: 13px;
    selection-background-color: {ACIK_MAVI}; selection-color: #FFFFFF;
}
QLineEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus, QTimeEdit:focus,
QPlainTextEdit:focus, QTextEdit:focus { border: 1.5px solid {ACIK_MAVI}; }
QLineEdit:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled, QDateEdit:disabled, QTimeEdit:disabled {
    background: #F5F6F8; color: #AFB6C0;
}
QSpinBox::up-button, QDoubleSpinBox::up-button, QDateEdit::up-button, QTimeEdit::up-button {
    subcontrol-origin: border; subcontrol-position: top right; width: 20px; border: none;
    border-top-right-radius: 8px; background: transparent;
}
QSpinBox::down-button, QDoubleSpinBox::down-button, QDateEdit::down-button, QTimeEdit::down-button {
    subcontrol-origin: border; subcontrol-position: bottom right; width: 20px; border: none;
    border-bottom-right-radius: 8px; background: transparent;
}
QSpinBox::up-button:hover, QSpinBox::down-button:hover,
QDoubleSpinBox::up-button:hover, QDoubleSpinBox::down-button:hover { background: {HAFIF}; }
QSpinBox::up-arrow, QDoubleSpinBox::up-arrow, QDateEdit::up-arrow, QTimeEdit::up-arrow {
    image: url(:/tema/yukari.svg); width: 8px; height: 5px;
}
QSpinBox::down-arrow, QDoubleSpinBox::down-arrow, QDateEdit::down-arrow, QTimeEdit::down-arrow {
    image: url(:/tema/asagi.svg); width: 8px; height: 5px;
}
QDateEdit::drop-down {
    border: none; width: 26px; subcontrol-origin: padding; subcontrol-position: center right;
}

QCalendarWidget { background: {ZEMIN}; border: 1px solid {CIZGI}; border-radius: 12px; }
QCalendarWidget QWidget#qt_calendar_navigationbar {
    background: {LACIVERT}; border-top-left-radius: 11px; border-top-right-radius: 11px; min-height: 42px;
}
QCalendarWidget QToolButton {
    background: transparent; color: #FFFFFF; border: none; border-radius: 8px;
    padding: 5px 12px; font-size: 14px; font-weight: 600;
}
QCalendarWidget QToolButton:hover { background: rgba(255,255,255,0.16); }
QCalendarWidget QToolButton:pressed { background: rgba(255,255,255,0.24); }
QCalendarWidget QToolButton::menu-indicator { image: none; }
QCalendarWidget QMenu {
    background: {ZEMIN}; color: {METIN}; border: 1px solid {CIZGI}; border-radius: 8px;
    padding: 4px; font-size: 13px;
}
QCalendarWidget QMenu::item { padding: 6px 22px; border-radius: 6px; }
QCalendarWidget QMenu::item:selected { background: {MAVI}; color: #FFFFFF; }
QCalendarWidget QSpinBox {
    background: rgba(255,255,255,0.14); color: #FFFFFF; border: none; border-radius: 7px;
    font-size: 14px; font-weight: 600; padding: 2px 6px; selection-background-color: {ACIK_MAVI};
}
QCalendarWidget QAbstractItemView:enabled {
    background: {ZEMIN}; color: {METIN}; outline: none; font-size: 13px;
    selection-background-color: {MAVI}; selection-color: #FFFFFF;
}
QCalendarWidget QAbstractItemView:disabled { color: #C3CBD5; }
QCalendarWidget QWidget { alternate-background-color: {ZEMIN}; }

QCheckBox, QRadioButton { spacing: 8px; font-size: 13px; color: {METIN}; }
QCheckBox::indicator, QRadioButton::indicator { width: 17px; height: 17px; }
QCheckBox::indicator { border: 1.5px solid #B9C3D1; border-radius: 5px; background: {ZEMIN}; }
QCheckBox::indicator:checked { background: {MAVI}; border-color: {MAVI}; image: url(:/tema/tik.svg); }
QCheckBox::indicator:checked:disabled { background: #B9C3D1; border-color: #B9C3D1; image: url(:/tema/tik.svg); }
QRadioButton::indicator { border: 1.5px solid #B9C3D1; border-radius: 9px; background: {ZEMIN}; }
QRadioButton::indicator:checked { background: {ZEMIN}; border: 5px solid {MAVI}; }

QMessageBox { background: {ZEMIN}; }
QMessageBox QLabel { color: {METIN}; font-size: 13px; }
QMessageBox QPushButton, QDialogButtonBox QPushButton {
    background: #FFFFFF; color: {METIN}; border: 1.5px solid #AEB9C7; border-radius: 8px;
    padding: 6px 14px; font-weight: 500;
}
QMessageBox QPushButton:hover, QDialogButtonBox QPushButton:hover { background: #EDF2F8; border-color: {ACIK_MAVI}; }
QMessageBox QPushButton:pressed, QDialogButtonBox QPushButton:pressed { background: #DFE8F2; }
QMessageBox QPushButton:default, QDialogButtonBox QPushButton:default {
    background: {MAVI}; color: #FFFFFF; border: 1.5px solid {MAVI};
}
QMessageBox QPushButton:default:hover, QDialogButtonBox QPushButton:default:hover {
    background: #14508C; border-color: #14508C;
}
QMessageBox QPushButton:default:disabled, QDialogButtonBox QPushButton:default:disabled {
    background: #F5F6F8; color: #AFB6C0; border: 1.5px solid #E6E9ED;
}

QScrollBar:vertical { background: transparent; width: 11px; margin: 0; }
QScrollBar::handle:vertical { background: #C7CFDA; border-radius: 5px; min-height: 30px; }
QScrollBar::handle:vertical:hover { background: #AFBAC9; }
QScrollBar:horizontal { background: transparent; height: 11px; margin: 0; }
QScrollBar::handle:horizontal { background: #C7CFDA; border-radius: 5px; min-width: 30px; }
QScrollBar::handle:horizontal:hover { background: #AFBAC9; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QToolTip {
    background: {LACIVERT}; color: #FFFFFF; border: none; border-radius: 6px;
    padding: 6px 10px; font-size: 12px;
}
)";

// Fills the template by plain text replacement: `color: {METIN};` comes out as `color: #1D2733;`.
// The direction has to be stored before this runs, because the table below asks for both sides.
QString sayfa_olustur()
{
    // The raw literal begins and ends with a line break; trimmed, the sheet starts at its first
    // rule and ends in exactly one newline.
    QString s = QString::fromUtf8(SABLON).trimmed() + QLatin1Char('\n');
    // The braces belong to the searched text, so {MAVI} is not found inside {ACIK_MAVI} and the
    // order of the entries does not matter. The bare braces around a rule's body match no entry
    // and stay.
    const std::pair<const char*, QString> yerler[] = {
        {"{LACIVERT}", LACIVERT}, {"{MAVI}", MAVI}, {"{ACIK_MAVI}", ACIK_MAVI}, {"{YESIL}", YESIL},
        {"{KIRMIZI}", KIRMIZI}, {"{METIN}", METIN}, {"{SOLUK}", SOLUK}, {"{CIZGI}", CIZGI},
        {"{ZEMIN}", ZEMIN}, {"{HAFIF}", HAFIF}, {"{BAS}", BAS()}, {"{SON}", SON()},
    };
    for (const auto& [ad, deger] : yerler)
        s.replace(QLatin1String(ad), deger);
    return s;
}

// Guards `sayfa` only; `yon` is atomic and is read without it. The mutex is not recursive, so
// `yonleri_belirle` must not be reached while it is held.
QMutex sayfa_kilidi;
QString sayfa;

// Sets the colours for whatever is drawn from the palette and not from a sheet rule. The order
// matters: first each role in all three groups, then the exceptions for disabled widgets.
void palet_kur(QApplication& uygulama)
{
    QPalette p;
    // Writes the disabled group as well, so a call to it placed after the disabled exceptions
    // below would undo the one for the same role.
    const auto hepsine = [&p](QPalette::ColorRole rol, const QColor& renk) {
        for (auto grup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(grup, rol, renk);
    };
    const QColor zemin(ZEMIN), metin(METIN), hafif(HAFIF), soluk(SOLUK), cizgi(CIZGI);
    hepsine(QPalette::Window, zemin);
    hepsine(QPalette::WindowText, metin);
    hepsine(QPalette::Base, zemin);
    hepsine(QPalette::Text, metin);
    hepsine(QPalette::AlternateBase, hafif);
    hepsine(QPalette::PlaceholderText, soluk);
    hepsine(QPalette::Button, hafif);
    hepsine(QPalette::ButtonText, metin);
    hepsine(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    hepsine(QPalette::ToolTipText, metin);
    hepsine(QPalette::Highlight, QColor(ACIK_MAVI));
    hepsine(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    hepsine(QPalette::Link, QColor(MAVI));
    hepsine(QPalette::LinkVisited, QColor(LACIVERT));
    hepsine(QPalette::BrightText, QColor(KIRMIZI));
    hepsine(QPalette::Mid, cizgi);
    hepsine(QPalette::Midlight, hafif);
    hepsine(QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
    hepsine(QPalette::Dark, soluk);
    hepsine(QPalette::Shadow, cizgi);
    // Disabled colours of our own: derived ones turn unreadable under a dark system theme.
    p.setColor(QPalette::Disabled, QPalette::WindowText, soluk);
    // Disabled text takes the muted SOLUK in place of METIN, the colour the general pass has just
    // given it.
    p.setColor(QPalette::Disabled, QPalette::Text, soluk);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, soluk);
    p.setColor(QPalette::Disabled, QPalette::Base, hafif);
    p.setColor(QPalette::Disabled, QPalette::Window, zemin);
    p.setColor(QPalette::Disabled, QPalette::Button, hafif);
    // A selection in a disabled widget turns light grey (CIZGI), so its text must go dark: the
    // white of the general pass would hardly show on it.
    p.setColor(QPalette::Disabled, QPalette::Highlight, cizgi);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, metin);
    uygulama.setPalette(p);
}

// The application's family first, the colour emoji fonts after it: Qt takes a glyph the
// first family lacks from the next one that has it.
void simge_yazisini_kur(QApplication& uygulama)
{
    // Starting from the current application font keeps its size and weight; only the list of
    // families changes.
    QFont f = uygulama.font();
    // The family the font really resolves to: an alias ("Sans Serif") that the font list
    // does not know would leave the first emoji font as the main one.
    QStringList aileler{QFontInfo(f).family()};
    // A family that is already in the list, such as an emoji font that is itself the main one, is
    // not added twice.
    for (const QString& a : RENKLI_SIMGE_AILELERI)
        if (!aileler.contains(a))
            aileler << a;
    // With "Segoe UI" as the resolved family the list reads Segoe UI, Noto Color Emoji, Segoe UI
    // Emoji, Apple Color Emoji. Plain text therefore stays in Segoe UI.
    f.setFamilies(aileler);
    uygulama.setFont(f);
}
// The calendar's month arrows: Qt gives them the style's dark arrows, unseen on the dark
// navigation strip, and puts them back whenever the calendar's style or direction changes.
// Just before a button paints, its arrow is made the icon font's chevron in white, pointing
// the way the month moves on screen (mirrored right to left).
class TakvimOklari : public QObject
{
public:
    using QObject::QObject;
    static void yer_ac(QCalendarWidget* takvim);

    // Installed on the application, this sees the events of every object in the main thread, so
    // the cheap test of the event type comes before casts and name comparisons. It returns false
    // on each path: it adjusts the widget and lets the event go on.
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // A widget is polished before it is first shown, so the calendar has its new minimum
        // height by the time its pop-up is sized.
        if (olay->type() == QEvent::Polish) {
            if (auto* takvim = qobject_cast<QCalendarWidget*>(nesne))
                yer_ac(takvim);
            return false;
        }
        if (olay->type() != QEvent::Paint)
            return false;
        auto* dugme = qobject_cast<QToolButton*>(nesne);
        if (!dugme)
            return false;
        // These are the object names Qt itself gives the two month buttons of a calendar; any
        // other tool button is left alone.
        const QString ad = dugme->objectName();
        const bool geri = ad == QLatin1String("qt_calendar_prevmonth");
        if (!geri && ad != QLatin1String("qt_calendar_nextmonth"))
            return false;
        // On screen "back" points to the line's start: left, or right when right to left.
        const bool sola = geri != dugme->isRightToLeft();
        // Built once, at the first such paint, and kept: the comparison below relies on the same
        // icon having the same cache key every time. Left to right, "previous" gives true !=
        // false, so left; right to left it gives true != true, so right.
        static const QIcon SOL = ikon(QStringLiteral("chevron-left"), QColor(0xFF, 0xFF, 0xFF), 16);
        static const QIcon SAG = ikon(QStringLiteral("chevron-right"), QColor(0xFF, 0xFF, 0xFF), 16);
        const QIcon& ok = sola ? SOL : SAG;
        // Setting an icon asks for another repaint. Without this test each paint would cause the
        // next one, and the button would repaint for ever.
        if (dugme->icon().cacheKey() != ok.cacheKey())
            dugme->setIcon(ok);
        // The button now paints itself with the arrow just set.
        return false;
    }
};

// Owned by the application object. The pointer turns null when that object is destroyed, so
// `uygula` on a later application installs a new filter.
QPointer<TakvimOklari> takvim_oklari;

} // namespace tema_ic

// A calendar as tall as its seven rows (the day names and six weeks) need in the sheet's
// fonts: its own size hint reckons with a smaller row, and the pop-up of a date field,
// sized by that hint, cut the sixth week off at the bottom.
void tema_ic::TakvimOklari::yer_ac(QCalendarWidget* takvim)
{
    // The view is found by Qt's internal object name. If it is not there, or has no model yet, the
    // calendar keeps its own size.
    auto* gorunum = takvim->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!gorunum || !gorunum->model())
        return;
    // The sheet's sizes first (the strip's minimum height, the view's frame).
    for (QWidget* cocuk : takvim->findChildren<QWidget*>())
        cocuk->ensurePolished();
    // Rows times the smallest row height, plus the frame above and below: with 7 rows of 24 pixels
    // and a frame of 1 that is 7 * 24 + 2 = 170.
    gorunum->setMinimumHeight(gorunum->model()->rowCount() * gorunum->verticalHeader()->minimumSectionSize()
                              + 2 * gorunum->frameWidth());
    if (QLayout* duzen = takvim->layout()) {
        // The layout caches its sizes; without this the total below could still be reckoned with
        // the view's old minimum.
        duzen->invalidate();
        const int boy = duzen->totalMinimumSize().height();
        // Only ever raises the minimum, so a larger one set elsewhere stays and a second polish
        // changes nothing.
        if (boy > takvim->minimumHeight())
            takvim->setMinimumHeight(boy);
    }
}

namespace tema_ic {

// Restores the hover look when the click handler returns, also by an exception.
struct VurguBekcisi {
    // The click handler may delete the button. The pointer is null then, and `vurguyu_tazele`
    // returns at once on null.
    QPointer<QWidget> dugme;
    ~VurguBekcisi() { vurguyu_tazele(dugme.data()); }
};
} // namespace tema_ic

// Reads the active language each time, also when a direction is already fixed, and replaces the
// sheet to match. Widgets do not change by this: the application shows the new sheet only once it
// is handed to `setStyleSheet`.
void yonleri_belirle()
{
    // Must come before the sheet is built: building it asks for the sides, and with `yon` still 0
    // that would call this function again.
    tema_ic::yon.store(ceviri::sagdan_sola_mi() ? 2 : 1);
    // Built outside the lock, which then covers only the assignment.
    const QString yeni = tema_ic::sayfa_olustur();
    QMutexLocker k(&tema_ic::sayfa_kilidi);
    tema_ic::sayfa = yeni;
}

bool sagdan_sola()
{
    return tema_ic::sagdan();
}

QString BAS()
{
    return tema_ic::sagdan() ? QStringLiteral("right") : QStringLiteral("left");
}

QString SON()
{
    return tema_ic::sagdan() ? QStringLiteral("left") : QStringLiteral("right");
}

// Returns a copy of the sheet taken under the lock, so a later `yonleri_belirle` does not change
// what the caller holds.
QString TEMA()
{
    // Called for its effect: it makes sure the sheet has been built. It has to precede the lock,
    // because the first call locks the same mutex and would wait on itself.
    tema_ic::sagdan();
    QMutexLocker k(&tema_ic::sayfa_kilidi);
    return tema_ic::sayfa;
}

// Each step builds on the ones before it: the sheet needs the direction, and the palette and font
// must be set on the style that stays.
void uygula(QApplication& uygulama)
{
    yonleri_belirle();
// Qt 6.8 lets a program choose the colour scheme; older versions follow the system,
// which the fixed palette below overrides anyway.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (QStyleHints* ipucu = QGuiApplication::styleHints())
        ipucu->setColorScheme(Qt::ColorScheme::Light);
#endif
    // The application takes ownership of the style. If Fusion cannot be created, the current style
    // remains and the steps below still apply.
    if (QStyle* stil = QStyleFactory::create(QStringLiteral("Fusion")))
        uygulama.setStyle(stil);
    // After the style, because a change of style can put the application's palette back to its
    // default colours.
    tema_ic::palet_kur(uygulama);
    tema_ic::simge_yazisini_kur(uygulama);
    uygulama.setStyleSheet(TEMA());
    dugme_sigdir::kur(uygulama);
    olcek::oturtucuyu_kur(uygulama);
    enter_tusu::kur(uygulama);
    // Where the keyboard's focus is, on every window.
    odak::isareti_kur();
    // A second call of `uygula` finds the filter alive and does not install another.
    if (!tema_ic::takvim_oklari) {
        tema_ic::takvim_oklari = new tema_ic::TakvimOklari(&uygulama);
        uygulama.installEventFilter(tema_ic::takvim_oklari);
    }
}

QIcon uygulama_ikonu()
{
    const QString yol = varlik::yol(IKON_DOSYASI);
    // `varlik::yol` gives an empty text when it finds no file.
    if (yol.isEmpty())
        return QIcon();
    return QIcon(yol);
}

QFont yazi_tipi(double punto, bool kalin)
{
    QFont f = QApplication::font();
    // A size of zero or less keeps the application's own size; Qt accepts only positive point
    // sizes.
    if (punto > 0)
        f.setPointSizeF(punto);
    // Without `kalin` the weight is left as the application's font has it, not forced to normal.
    if (kalin)
        f.setWeight(QFont::DemiBold);
    return f;
}

// The sheet selects these buttons by the property `ikonDugmesi` and takes away their padding,
// which could otherwise leave a small fixed-size button no room for its icon.
void ikon_dugmesi(std::initializer_list<QAbstractButton*> dugmeler)
{
    for (QAbstractButton* d : dugmeler) {
        if (!d)
            continue;
        d->setProperty("ikonDugmesi", QStringLiteral("true"));
        // Qt does not look at property selectors again when a property changes. Taking the style
        // off and putting it on makes the rule apply to a button that is already polished.
        d->style()->unpolish(d);
        d->style()->polish(d);
    }
}

void vurguyu_tazele(QWidget* dugme)
{
    if (!dugme)
        return;
    // The cursor really is over the button, so the hover look is right and stays. A hidden button
    // counts as not hovered, wherever the cursor is.
    if (dugme->isVisible() && dugme->rect().contains(dugme->mapFromGlobal(QCursor::pos())))
        return;
    // Styles read this attribute to decide on the hover look. The Leave event below then also
    // tells the widget's own handlers; it may live on the stack because `sendEvent` delivers it
    // before returning.
    dugme->setAttribute(Qt::WA_UnderMouse, false);
    QEvent ayril(QEvent::Leave);
    QApplication::sendEvent(dugme, &ayril);
    dugme->update();
}

void tiklaninca_vurgu_sonsun(QAbstractButton* dugme, std::function<void()> islem)
{
    if (!dugme)
        return;
    // The button is also the context object, so the connection ends with it. The lambda keeps its
    // own copy of `islem`, and the caller's may go away.
    QObject::connect(dugme, &QAbstractButton::clicked, dugme, [d = QPointer<QWidget>(dugme), islem] {
        // Made before `islem` runs, so its destructor resets the look on a normal return and on an
        // exception. With an empty `islem` a click still resets it.
        tema_ic::VurguBekcisi bekci{d};
        if (islem)
            islem();
    });
}

void aksanlar_sigsin(QWidget* yazi)
{
    if (!yazi)
        return;
    // Changes a copy of the widget's present font, so that only the hinting preference differs
    // when it is set back.
    QFont f = yazi->font();
    f.setHintingPreference(QFont::PreferNoHinting);
    yazi->setFont(f);
}

void harf_payi_birak(QLabel* yazi)
{
    if (yazi)
        yazi->setContentsMargins(4, 1, 4, 1);
}

} // namespace tema
