#pragma once
// The terminal choice asked before the login when the command line names no face.
// Stand-in: two plain buttons instead of the two large cards.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

// True when none of the arguments after the program name is a face flag.
bool secim_gerekli(const QStringList& bayraklar);

class TerminalSecimPenceresi : public QDialog
{
    Q_OBJECT
public:
    explicit TerminalSecimPenceresi(QWidget* ebeveyn = nullptr);

    QString secilen;   // "ana" or "kasiyer"; empty until a choice was made

    // Records the face and closes the dialog as accepted.
    void _sec(const QString& mod);
};

// Modal. A choice is stored as this computer's face and returned; closing the dialog
// returns nothing and stores nothing.
std::optional<QString> terminali_sor(QWidget* ebeveyn = nullptr);
