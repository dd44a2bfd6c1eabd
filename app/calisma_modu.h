#pragma once
// The face of this start: "ana" (back office) or "kasiyer" (cashier terminal), from the
// command line, else from the face stored on this computer. Read at every use, never
// cached: the server client asks it on every request, so a face chosen after the client
// was built is sent from then on. Safe from any thread.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ModBayragi {
    QString mod;
    QStringList bayraklar;   // the first one is the face's own flag ("--kasiyer", "--ana")
};

// The run-mode flags. The order decides when both faces are named: the cashier wins.
extern const QList<ModBayragi> MOD_BAYRAKLARI;

// The face named by the arguments after the program name (each trimmed and lowered), or
// nothing when none is named.
std::optional<QString> bayraktaki_mod(const QStringList& argumanlar);
// The face of a start with these arguments: the flag, else the stored face.
QString calisma_modu(const QStringList& argumanlar);
// The face of this start.
QString calisma_modu();

// The first flag of a face ("--kasiyer" or "--ana"): the reopen flag of the self-update.
QString mod_bayragi(const QString& mod);

// The stored face (`kurulum_modu`): "ana" when nothing or something else is stored.
QString kayitli_mod();
// Stores the face. Only "ana" or "kasiyer": any other value fails (std::invalid_argument)
// with "Mod yalnızca 'ana' veya 'kasiyer' olabilir." and nothing is stored.
void calisma_modunu_ayarla(const QString& mod);

// The arguments of this start after the program name. The start-up gives them before the
// Qt application exists; without that, the application's own arguments count.
void baslangic_argumanlarini_ayarla(const QStringList& argumanlar);
QStringList baslangic_argumanlari();
