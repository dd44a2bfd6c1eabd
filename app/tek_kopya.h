#pragma once
// One running copy per operating-system user. The running copy listens on a local socket
// named after the user; a starting copy knocks there, and when someone answers, that copy
// raises its windows and the new start ends.
//
// The socket is private to the user: it lives in the user's runtime folder where the
// platform has one (on Linux $XDG_RUNTIME_DIR, a 0700 folder, so no other user can take
// the name first) and is created with user-only access, so another user can neither take
// it over nor knock on it. Two users of one computer each have their own copy.
//
// Everything here runs on the UI thread.

#include <QObject>
#include <QString>

class QLocalServer;

// How long a starting copy waits for the running copy to accept its connection.
inline constexpr int BEKLEME_MS = 500;

namespace tek_kopya {
// "Tarvelo.tek-kopya." and the user name ("ortak" when it cannot be determined).
QString ad();
// What the socket is opened by: the name inside the user's runtime folder, or the bare
// name where the platform has no such folder (Windows: a named pipe).
QString soket_yolu();
} // namespace tek_kopya

// The guard of the running copy.
class Nobetci : public QObject
{
    Q_OBJECT
public:
    // Removes a leftover socket of a copy that crashed, then listens. A failure to listen
    // leaves the guard without a server (dinliyor_mu false): the copy runs unguarded.
    explicit Nobetci(QObject* ebeveyn = nullptr);
    ~Nobetci() override;

    bool dinliyor_mu() const;
    // Closes the server and removes the name.
    void birak();

signals:
    // A second copy knocked.
    void cagrildi();

private:
    void baglanti_geldi();

    QLocalServer* sunucu_ = nullptr;
};

// True when another copy of this user answers within BEKLEME_MS; the knock itself makes
// that copy raise its windows.
bool baska_kopya_var_mi();
// Makes this process the running copy; the guard is created once and kept by the module.
Nobetci* nobeti_devral();
// Closes, removes the name and forgets the guard; nothing when no guard is held. Every
// self-restart calls it before starting the new copy.
void nobeti_birak();
