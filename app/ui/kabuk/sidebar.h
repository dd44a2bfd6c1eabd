#pragma once
// The back office's menu: one large button per module on the line-start side of the main
// window, accordion sub-menus that slide open, "Ayarlar" and "Çıkış" at the bottom and a
// version footer. A choice emits its menu key ("alis" or "alis.yeni"); the main window
// routes the key to a page. Entries the user's rights do not allow are hidden (the server
// refuses what a user may not do anyway).

#include <QFrame>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class QPropertyAnimation;
class QToolButton;
class QWidget;

// One entry of the menu: its key, a Font Awesome glyph and its translated label.
struct MenuGirdisi {
    QString anahtar;
    QString ikon;
    QString etiket;
};

// A module of the menu with its sub-entries (none for a plain entry).
struct MenuBolumu {
    QString anahtar;
    QString ikon;
    QString etiket;
    QList<MenuGirdisi> alt;
};

// The menu tree in its order. Labels go through C once, at the first call (a language
// change restarts the program, so they never need translating again).
const QList<MenuBolumu>& MENU();

// Icon tint of each module and of its sub-entries.
inline const QHash<QString, QString> MODUL_RENKLERI{
    {QStringLiteral("dashboard"), QStringLiteral("#2f6f9f")}, {QStringLiteral("alis"), QStringLiteral("#c2703d")},
    {QStringLiteral("satis"), QStringLiteral("#2e8b6b")},     {QStringLiteral("stok"), QStringLiteral("#7a6bbf")},
    {QStringLiteral("kasa"), QStringLiteral("#b8873a")},      {QStringLiteral("raporlar"), QStringLiteral("#3f7fa6")},
    {QStringLiteral("tanimlar"), QStringLiteral("#6b7f52")},  {QStringLiteral("gunsonu"), QStringLiteral("#a3562d")},
    {QStringLiteral("ayarlar"), QStringLiteral("#5f5e5a")},   {QStringLiteral("cikis"), QStringLiteral("#a32d2d")},
};

// The permission code each module needs; a module not listed ("dashboard", "cikis") is
// always shown.
inline const QHash<QString, QString> MENU_YETKILERI{
    {QStringLiteral("alis"), QStringLiteral("alis")},         {QStringLiteral("satis"), QStringLiteral("satis")},
    {QStringLiteral("fisler"), QStringLiteral("masraf")},     {QStringLiteral("stok"), QStringLiteral("stok")},
    {QStringLiteral("kasa"), QStringLiteral("kasa")},         {QStringLiteral("raporlar"), QStringLiteral("raporlar")},
    {QStringLiteral("gunsonu"), QStringLiteral("raporlar")},  {QStringLiteral("tanimlar"), QStringLiteral("tanimlar")},
    {QStringLiteral("ayarlar"), QStringLiteral("ayarlar")},
};

inline constexpr int ASGARI_GENISLIK = 208;
inline constexpr int AZAMI_GENISLIK = 320;
// Entries drawn smaller, at the bottom.
inline const QStringList KUCUK_KALANLAR{QStringLiteral("ayarlar"), QStringLiteral("cikis")};

// The part of a menu key before the first point ("alis" of "alis.yeni").
QString menu_modulu(const QString& anahtar);
// The tint of a key's module; #5f5e5a for a module without a colour of its own.
QString modul_rengi(const QString& anahtar);

class Sidebar : public QFrame
{
    Q_OBJECT
public:
    // Builds the menu and selects "dashboard" (nobody is connected yet, so only the
    // buttons change).
    explicit Sidebar(QWidget* ebeveyn = nullptr);

    // Shows or hides every entry for these rights; nothing (null) means no restriction.
    void yetkileri_uygula(const std::optional<QSet<QString>>& yetkiler);
    // Selects the key as a user's clicks would: a closed accordion of its module opens first
    // (which selects and emits its first sub-entry), then the key itself is emitted.
    void sec(const QString& anahtar);
    // The button of a key, nothing for a key the menu does not have.
    QToolButton* dugme(const QString& anahtar) const;
    // Ticks the buttons as a selection of the key would, without emitting anything and
    // without touching the accordions (the main window puts the menu back on the page that
    // stayed on screen).
    void isaretle(const QString& anahtar);
    // The open accordion's module, or an empty text.
    QString acik_akordeon() const { return acik_; }

    // Whether the key's entry is shown for these rights.
    static bool menu_gorunur_mu(const QString& anahtar, const std::optional<QSet<QString>>& yetkiler);
    // The menu width for the active language's labels, from 208 to 320 px.
    static int gerekli_genislik();

signals:
    void secim_yapildi(const QString& anahtar);

protected:
    // Enter and Return on a focused entry press it, as Space does.
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _secildi(const QString& anahtar);
    void _akordeon(const QString& modul);
    void _kaydir(const QString& modul, bool ac);

    QHash<QString, QToolButton*> dugmeler_;      // main entries and sub-entries
    QHash<QString, QWidget*> kaplar_;            // the sub-menu of each module that has one
    QHash<QString, QPointer<QPropertyAnimation>> animasyonlar_;
    QString acik_;
};
