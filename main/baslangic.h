#pragma once
// Start-up of the program: display scale, the single running copy, logs, language and
// theme, then the loop that opens the face's windows.
//
// Test hooks, read from the environment at start:
//   TARVELO_TEST_YAZ=1         the start-up reports on standard output instead of acting:
//                              a restart prints "[yeniden-baslat] " and the command as a
//                              JSON array instead of starting it; the "already open"
//                              message prints "[ileti] " and its title and text instead of
//                              waiting for a click; a knock of a second copy prints
//                              "[cagrildi]".
//   TARVELO_TEST_YENIDEN_BASLAT=1  with TARVELO_TEST_YAZ: a restart is printed and also
//                              started, as a copy the user would see.
//   TARVELO_TEST_GORUNTU=FILE  once the first window has been on the screen for a moment,
//                              the screen is saved as a PNG to FILE, each visible top-level
//                              window printed as "[pencere] " and a JSON object (with the
//                              texts of its visible labels under "yazilar"), and every
//                              window closed, so that the start ends by itself.
//   TARVELO_TEST_ILK_BOYAMA=1  the first paint of a top-level window prints "[ilk-boyama]"
//                              (after that paint) and closes every window: the cold-start
//                              benchmark's end mark.
//   TARVELO_TEST_DIL=CODE      with TARVELO_TEST_GORUNTU: after the picture, while no
//                              language is stored, CODE is stored and the program
//                              restarted, as the language chooser does.

#include <QString>
#include <QStringList>

class DonmaBekcisi;
class MainWindow;
class QWidget;

namespace baslangic {

int main(int argc, char** argv);

// The start-up loop: passes until the program ends; gives the exit code. `argumanlar` are
// this start's arguments after the program name, `dil` the language fixed for this start,
// `bekci` the freeze watchdog (or nothing).
int dongu(const QStringList& argumanlar, const QString& dil, DonmaBekcisi* bekci);

// A dictionary whose stamp is older than the program writes a warning into the error log.
void dil_damgasini_denetle(const QString& dil);

// Whether the first set-up of this installation was completed: the stored face
// (`kurulum_modu`) is its mark. The settings reset keeps it, the factory reset removes it.
bool kurulum_yapilmis_mi();

// Shows the main window: maximised, except on macOS (normal, then fitted to the available
// area of its screen 60 ms later).
void pencereyi_ekrana_otur(QWidget* pencere);
// Stores the size the main window needs for the display scale; never fails.
void _yerlesimi_olc(const MainWindow& pencere);
// A second copy knocked: every visible top-level window is restored, raised and activated.
void pencereleri_one_getir();

} // namespace baslangic
