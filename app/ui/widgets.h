#pragma once
// Small widgets shared by screens of several subsystems: a row of exclusive toggle buttons,
// push and tool buttons with a counter badge at their line-end top corner, and a section
// that opens and closes by its header.

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <optional>

class QButtonGroup;
class QTabWidget;
class QVBoxLayout;

// Default badge colour of RozetliDugme; RozetliAracDugmesi uses ROZET_ZEMIN_ARAC.
inline const QColor ROZET_ZEMIN{0xc2, 0x70, 0x3d};
inline const QColor ROZET_ZEMIN_ARAC{0xa3, 0x2d, 0x2d};

namespace rozet {
// The badge's text: the counter, "99+" above 99.
QString metin(int sayi);
// The badge's rectangle on a button of width `genislik` for `sayi`, in the font `yazi`.
QRect dikdortgen(int genislik, const QFont& yazi, int sayi);
// The badge's font: the button's font, bold, 2 pt smaller but at least 7.5 pt.
QFont yazi_tipi(const QFont& dugme_yazisi);
// Paints the badge over an already painted button (nothing for 0).
void ciz(QWidget* dugme, int sayi, const QColor& renk);
} // namespace rozet

// Exclusive toggle buttons in a grey track; the chosen one is a white pill.
class SegmentSecici : public QWidget
{
    Q_OBJECT
public:
    using Secenek = QPair<QString, QVariant>;
    explicit SegmentSecici(const QList<Secenek>& secenekler, QWidget* ebeveyn = nullptr);

    // Rewrites the buttons' texts in order; surplus texts are ignored.
    void etiketleri_yaz(const QStringList& metinler);
    // The checked segment's value, or an invalid QVariant when none is checked.
    QVariant secili_deger() const;
    // Checks the first segment carrying `deger`, without a signal; unknown values change nothing.
    void sec(const QVariant& deger);
    QList<QPushButton*> dugmeler() const { return dugmeler_; }

signals:
    // Every click of a segment, also of the one already chosen.
    void secildi(const QVariant& deger);

private:
    QButtonGroup* grup_;
    QList<QPushButton*> dugmeler_;
};

// A push button with a counter badge; the badge has room of its own (26 px extra padding
// on the line-end side) while the counter is above 0.
class RozetliDugme : public QPushButton
{
    Q_OBJECT
public:
    explicit RozetliDugme(QWidget* ebeveyn = nullptr, const QColor& renk = ROZET_ZEMIN);
    explicit RozetliDugme(const QString& metin, QWidget* ebeveyn = nullptr, const QColor& renk = ROZET_ZEMIN);
    RozetliDugme(const QIcon& simge, const QString& metin, QWidget* ebeveyn = nullptr, const QColor& renk = ROZET_ZEMIN);

    void rozet_ayarla(int sayi);
    int rozet() const { return sayi_; }
    QColor rozet_rengi() const { return renk_; }

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    int sayi_ = 0;
    QColor renk_;
};

// A tool button with a counter badge (the main window's bell); its sheet is left alone.
class RozetliAracDugmesi : public QToolButton
{
    Q_OBJECT
public:
    explicit RozetliAracDugmesi(QWidget* ebeveyn = nullptr, const QColor& renk = ROZET_ZEMIN_ARAC);

    void rozet_ayarla(int sayi);
    int rozet() const { return sayi_; }

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    int sayi_ = 0;
    QColor renk_;
};

// A section whose content opens and closes by clicking its header; an optional count shows
// in the header.
class KatlanirBolum : public QWidget
{
    Q_OBJECT
public:
    explicit KatlanirBolum(const QString& baslik, QWidget* ebeveyn = nullptr, bool acik = false);

    // The count shown after the title, or none.
    void sayi_yaz(std::optional<int> sayi);
    bool acik_mi() const;
    // Opens or closes; nothing when already so.
    void ac(bool acik = true);

    QToolButton* baslik_dugmesi;
    // The caller puts its own layout in it; visible only while open.
    QWidget* icerik;

signals:
    void acilip_kapandi(bool acik);

private:
    void basligi_yaz();
    QString baslik_;
    std::optional<int> sayi_;
};

// The parent to make a tab's page in: the tab widget's own page stack, so that adding the tab
// leaves the page where it is (a built page moved there has its whole tree walked again). The
// tab widget itself should Qt ever keep its pages elsewhere.
QWidget* sekme_yuvasi(QTabWidget* sekmeler);
