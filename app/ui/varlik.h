#pragma once
// The assets folder `varliklar`: the program icon, the emblem and the language flags
// (bayraklar/{kod}.svg). An installation has it beside the program; a development run
// also finds the flags the build took from flag-icons and the files of the source tree.

#include <QIcon>
#include <QString>

namespace varlik {

inline const QString AMBLEM_DOSYASI = QStringLiteral("tarvelo-amblem.svg");

// The full path of an asset (for example "tarvelo.ico" or "bayraklar/de.svg"), or an empty
// text when no such file exists.
QString yol(const QString& ad);
// The flag of a language code as an icon; an empty icon when there is no flag file.
QIcon bayrak(const QString& dil_kodu);
// The path of a language's flag, empty when there is none.
QString bayrak_yolu(const QString& dil_kodu);

} // namespace varlik
