#pragma once
// The face of this start: "ana" (back office) or "kasiyer" (cashier terminal). Read at every
// use, never cached: the server client asks it on every request, so a face chosen after the
// client was built is sent from then on. Safe from any thread.

#include <QString>

QString calisma_modu();
// The start-up fixes the face of this start once it is known.
void calisma_modunu_ayarla(const QString& mod);
