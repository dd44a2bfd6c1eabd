#pragma once
// Choosing the interface language: a drop-down and a grid of flags with the offered
// languages, each named in its own language and script (someone who cannot read the
// current language still finds their own), and the switch that stores a new language and
// restarts the program under an overlay written in the new language.

#include <QComboBox>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;

namespace dil_secici {

// The short code shown before each name in the drop-down; other languages show their code
// in upper case.
extern const QMap<QString, QString> KISALTMA;
QString kisaltma(const QString& kod);

// Tests: what ends this copy after the restart (QCoreApplication::quit by default), and
// the delay before it (400 ms). Empty / negative restores the default.
void cikisi_degistir(std::function<void()> cikis);
void gecikmeyi_ayarla(int ms);

} // namespace dil_secici

// The flag of a language; an empty icon when its file is missing.
QIcon bayrak_ikonu(const QString& kod);

// Drop-down of the offered languages: flag, short code, three blanks, native name; the
// code as item data. Starts on `secili`, or on the stored language when none is given.
class DilKutusu : public QComboBox
{
    Q_OBJECT
public:
    explicit DilKutusu(QWidget* ebeveyn = nullptr, const QString& secili = {});
    // Chooses the item of that code; a code that is not offered changes nothing.
    void dili_sec(const QString& kod);
    QString secili_dil() const;
};

// Grid of flag buttons, three to a row, every offered language visible at once. A click
// chooses; the caller applies the language.
class DilIzgarasi : public QWidget
{
    Q_OBJECT
public:
    explicit DilIzgarasi(QWidget* ebeveyn = nullptr, const QString& secili = {});
    QString secili_dil() const { return secili_; }
    QList<QPushButton*> dugmeler() const { return dugmeler_; }
    // Horizontal inner space of a flag button per side.
    static constexpr int YATAY_DOLGU = 6;

Q_SIGNALS:
    void secildi(const QString& kod);

private:
    void gorunumu_yaz();

    QString secili_;
    QList<QPushButton*> dugmeler_;
};

// Covers the whole window during the restart and takes every click meant for it. Its two
// texts are in the new language (or the given title and subtitle as they are).
class DilDegisimOrtusu : public QWidget
{
    Q_OBJECT
public:
    DilDegisimOrtusu(QWidget* pencere, const QString& yeni_kod,
                     const std::optional<std::pair<QString, QString>>& metinler = std::nullopt);
    QLabel* baslik() const { return baslik_; }
    QLabel* alt_baslik() const { return alt_baslik_; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void mouseDoubleClickEvent(QMouseEvent* olay) override;
    void wheelEvent(QWheelEvent* olay) override;

private:
    QLabel* baslik_ = nullptr;
    QLabel* alt_baslik_ = nullptr;
};

// Applies a new interface language by restart: nothing when it is the stored one; else it
// is stored, the window is covered by the overlay, and 400 ms later a new copy starts with
// the same arguments and this one quits.
void dili_degistir(QWidget* pencere, const QString& kod);
