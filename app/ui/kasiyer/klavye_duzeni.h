#pragma once
// Alphabets of the on-screen keyboard, one per interface language (capital letters only).
// The keyboard is alphabetical, not a copy of national typewriter layouts: on a touch
// screen people look for the letter. A Latin alphabet is always reachable.

#include <QHash>
#include <QString>
#include <QStringList>

namespace klavye_duzeni {

// The digit row.
inline const QString RAKAMLAR = QStringLiteral("0123456789");
// A to Z: the fallback and the Latin mode's alphabet.
inline const QString LATIN_YEDEK = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// Alphabets by language code.
const QHash<QString, QString>& HARFLER();

// The alphabet of a language; A to Z for a code without one.
QString harfler(const QString& dil_kodu);
// Letters the language writes every day beside its alphabet (Arabic: the hamza on its
// seats, tāʾ marbūṭa, alif maqṣūra), a row of their own after the alphabet's rows so that
// the alphabet's keys stay where they are; empty for most languages.
QString ek_harfler(const QString& dil_kodu);
// True when every letter of the language's alphabet is Latin (false for Bulgarian,
// Serbian, Macedonian and Arabic).
bool latin_mi(const QString& dil_kodu);
// The letters cut into consecutive rows of `tus_sayisi`, the last one shorter. Ten keys of
// 52 px fit the keyboard's width; more would be too narrow for a finger.
QStringList satirlara_bol(const QString& harfler, int tus_sayisi = 10);

} // namespace klavye_duzeni
