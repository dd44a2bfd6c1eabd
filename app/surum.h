#pragma once
// The program's own version and name.
#include <QString>

inline const QString SURUM = QStringLiteral(TARVELO_SURUM);
inline const QString UYGULAMA_ADI = QStringLiteral("Tarvelo");

// -1 when a is older than b, 0 when equal, 1 when newer. Each dotted part counts by the
// digits it holds ("2.0-rc1" is 2.01 → 2.1; "1.3-beta" is 1.3); missing parts are 0.
int surum_karsilastir(const QString& a, const QString& b);
