#pragma once
// The terminal choice asked before the login when the command line names no face: two
// large cards, back office and cashier terminal. A card pressed stores its face as this
// computer's face, which the rest of the run reads.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QPushButton;

// True when none of the arguments after the program name, trimmed and lowered, is a face
// flag.
bool secim_gerekli(const QStringList& bayraklar);

class TerminalSecimPenceresi : public QDialog
{
    Q_OBJECT
public:
    static constexpr int KART_GENISLIK = 300;
    static constexpr int KART_YUKSEKLIK = 290;
    static constexpr int SIMGE_PIKSEL = 64;

    explicit TerminalSecimPenceresi(QWidget* ebeveyn = nullptr);

    QString secilen;   // "ana" or "kasiyer"; empty until a card was pressed

    // Records the face and closes the dialog as accepted.
    void _sec(const QString& mod);
    // The card of a face ("ana" or "kasiyer"); a push button named "terminalKart".
    QPushButton* kart(const QString& mod) const;
};

// Modal. A card pressed: its face is stored as this computer's face and returned. Closed
// (Esc, the close button): nothing is returned and nothing stored.
std::optional<QString> terminali_sor(QWidget* ebeveyn = nullptr);
