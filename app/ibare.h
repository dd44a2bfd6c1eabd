#pragma once
// Phrases printed under every report, document and receipt.

#include <QString>
#include <QStringList>

// Two sentences, each on its own line: the paper has no fiscal value and is no invoice.
QStringList rapor_ibareleri();
// One line for the narrow cashier receipt.
QString fis_ibaresi();
// The product web address, printed last; a setting of the build, never translated.
QString marka();
inline const QString MARKA = QStringLiteral(TARVELO_MARKA);
