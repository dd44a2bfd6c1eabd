#pragma once
// The page contract as the main window uses it: optional operations that a page offers under
// a fixed name, looked up at run time through the page's meta-object, so that a page plugs
// into the shell without the shell knowing its class. A page offers an operation by
// declaring it Q_INVOKABLE (or as a public slot):
//
//     Q_INVOKABLE bool ayrilabilir();              // may the user leave now?
//     Q_INVOKABLE void turdan_ayril();             // leave for a tour without asking
//     Q_INVOKABLE void listeyi_yenile();           // company reload (first match wins:
//     Q_INVOKABLE void yenile();                   //   listeyi_yenile, yenile,
//     Q_INVOKABLE void _sirket_degisti(int = 0);   //   _sirket_degisti)
//
// An operation is called without an argument when the page has that form, otherwise with
// the index 0 when it takes one int. Signals never count as operations.

#include <QString>
#include <QStringList>

class QObject;

namespace sayfa_sozlesmesi {

// The company reloads in the order they are looked for.
inline const QStringList SIRKET_KANCALARI{QStringLiteral("listeyi_yenile"), QStringLiteral("yenile"),
                                          QStringLiteral("_sirket_degisti")};

// Whether the page offers an operation of that name callable without an argument or with one int.
bool sunar_mi(const QObject* sayfa, const QString& ad);
// Calls it; false when the page does not offer it (or has no page).
bool cagir(QObject* sayfa, const QString& ad);
// The page's answer to `ayrilabilir`; true for a page that does not ask.
bool ayrilabilir(QObject* sayfa);
// `turdan_ayril` where the page has it; false when it has not.
bool turdan_ayril(QObject* sayfa);
// The first company reload the page offers, called once; the name called, or empty.
QString sirket_yenile(QObject* sayfa);

} // namespace sayfa_sozlesmesi
