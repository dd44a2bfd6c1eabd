#pragma once
// The tables of the server and their upgrades. The stored `sema_surumu` of the table `ayar`
// says how far a database has been upgraded; start-up applies the missing steps in one
// transaction. A later stage adds its tables as a new step at the end of the list.

#include "veritabani.h"

namespace sema {
// The version this program writes.
int surum();
// Creates or upgrades the schema. Throws VeritabaniHatasi, or YeniSurumHatasi for a
// database written by a newer program.
void kur(Veritabani& db);
struct YeniSurumHatasi : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Every data table (all but `ayar`), for the test reset.
QStringList veri_tablolari(Veritabani& db);
} // namespace sema
