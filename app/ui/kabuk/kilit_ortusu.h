#pragma once
// The screen lock: hides the back office's content without ending the login. The overlay
// covers the whole main window with a blurred picture of what was on screen and a small
// card asking for the user's numeric password; the server checks it (unlocking is a new
// login of the same user, which also renews an expired login). Open editors and
// half-done work stay as they are.
//
// While locked, nothing but the card takes input: the main window routes every event of
// the application through `girdiyi_suz`. Other windows of the program that are open at the
// lock, or open while it lasts (a card left open, a message box of a page whose request
// met the expired login), are covered too, never closed, so their unsaved work survives.
// Because such a dialog is modal and would keep the keyboard from the main window, the
// card then moves into a window of its own above it, and comes back at the unlock.

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class ApiClient;
class KilitPerdesi;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A blurred copy of `kaynak` at the same logical size and device pixel ratio; the blur is
// made in device pixels, so a high-density picture keeps its size.
QImage bulaniklastir(const QImage& kaynak, qreal yaricap = 18);

class KilitOrtusu : public QWidget
{
    Q_OBJECT
public:
    // The overlay over `ebeveyn` (the main window), hidden until the first lock.
    KilitOrtusu(ApiClient& api, QWidget* ebeveyn);

    ApiClient& api;
    QFrame* kart = nullptr;
    QLabel* kullanici_etiketi = nullptr;
    QLineEdit* parola_alani = nullptr;
    QLabel* durum_etiketi = nullptr;
    QPushButton* ac_dugmesi = nullptr;

    // A text for the status line of the next lock (used once).
    void oturum_bilgisi(const QString& metin);
    // Takes the snapshot and shows the overlay.
    void kilitle();
    bool kilitli_mi() const { return kilitli_; }
    // The blurred picture of the last lock (null before the first).
    const QImage& goruntu() const { return goruntu_; }
    // The button or Return: checks the password with the server.
    void _ac();

    // Called by the main window for every event of the application while locked: true
    // when the event must not reach its receiver.
    bool girdiyi_suz(QObject* alici, QEvent* olay);

    // The other windows covered now, and the window that carries the card while a dialog
    // is open (nothing otherwise).
    QList<QWidget*> ortulen_pencereler() const;
    QWidget* tasiyici() const;

signals:
    // The screen was unlocked.
    void acildi();

protected:
    void paintEvent(QPaintEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void _durum_yaz(const QString& metin);
    bool _kartta_mi(QObject* nesne) const;
    // Covers every other open window and, when one of them holds the keyboard (a modal
    // dialog), puts the card into the carrier window above it.
    void _pencereleri_ort();
    void _tasiyiciya_al();
    void _tasiyici_yerlestir();
    void _kilidi_kaldir();
    void _odakla();

    bool kilitli_ = false;
    QImage goruntu_;
    QString acilis_mesaji_;
    QString durum_rengi_;
    QVBoxLayout* duzen_ = nullptr;
    QPointer<KilitPerdesi> tasiyici_;
    QList<QPointer<KilitPerdesi>> perdeler_;
    bool ortme_bekliyor_ = false;
};
