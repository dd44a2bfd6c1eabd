// What the widget benchmarks share: the application they draw in, the sizes they run at, the
// summaries of their timings and the growth figures between one size and the next. Header
// only: every benchmark is a program of its own.
#pragma once

#include "ceviri.h"
#include "tema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QList>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace olcum_ortak {

// The benchmarks draw real widgets; they run offscreen unless a platform was chosen, so they
// measure the same on a desktop and on a machine without a display.
class Uygulama
{
public:
    // `turkce_metinler`: loads the Turkish dictionary first, for the screens whose texts are
    // looked up while they are measured.
    Uygulama(int& argc, char** argv, bool turkce_metinler) : _uygulama(ekransiz(argc), argv)
    {
        if (turkce_metinler)
            ceviri::yukle(QStringLiteral("tr"));
        tema::uygula(_uygulama);
    }

private:
    // Runs before the application is built: the platform is read while it is built.
    static int& ekransiz(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication _uygulama;
};

// The sizes from the command line, or `varsayilan` when none were given.
inline QList<int> boyutlar(int argc, char** argv, const QList<int>& varsayilan)
{
    QList<int> l;
    for (int i = 1; i < argc; ++i)
        l << std::atoi(argv[i]);
    return l.isEmpty() ? varsayilan : l;
}

inline double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

struct Ozet {
    double medyan = 0;   // the middle value, the upper one of an even count
    double p95 = 0;
    double azami = 0;
};

// Zeros for no timings, so a size where nothing ran prints and compares without a fault.
inline Ozet ozetle(QList<double> l)
{
    if (l.isEmpty())
        return {};
    std::sort(l.begin(), l.end());
    return Ozet{l.at(l.size() / 2), l.at(l.size() * 95 / 100), l.last()};
}

// The median as the mean of the two middle values of an even count (the figure some of the
// benchmarks have always printed, kept so their numbers stay comparable with older runs).
inline double ortanca(QList<double> l)
{
    if (l.isEmpty())
        return 0;
    std::sort(l.begin(), l.end());
    const qsizetype n = l.size();
    return n % 2 ? l.at(n / 2) : (l.at(n / 2 - 1) + l.at(n / 2)) / 2;
}

// How a time grew from the size before; a time under a microsecond counts as one, so a
// measurement that took nothing does not divide by zero.
inline double kat(double simdi, double onceki) { return simdi / std::max(onceki, 0.001); }

// How a size grew from the one before; a size that could not be measured counts as one.
inline double boyut_kati(int simdi, int onceki) { return double(simdi) / std::max(1, onceki); }

// Prints a target's verdict into `bicim` (one `%s`) and returns whether it was met.
inline bool hedef_yaz(const char* bicim, bool tuttu)
{
    std::printf(bicim, tuttu ? "met" : "MISSED");
    return tuttu;
}

// Measures every size in turn; `tamam` turns false when a size could not be measured (its
// result stays as built, so the others still print).
template <class Sonuc>
QList<Sonuc> hepsini_olc(const QList<int>& boyutlar, bool (*olc)(int, Sonuc&), bool& tamam)
{
    QList<Sonuc> l;
    for (int n : boyutlar) {
        Sonuc s;
        tamam = olc(n, s) && tamam;
        l << s;
    }
    return l;
}

template <class Sonuc>
QList<Sonuc> hepsini_olc(const QList<int>& boyutlar, Sonuc (*olc)(int))
{
    QList<Sonuc> l;
    for (int n : boyutlar)
        l << olc(n);
    return l;
}

// Hands every result to `yaz` with the one measured before it (nullptr for the first), for the
// growth figures of its line.
template <class Sonuc, class Yaz>
void onceki_ile(const QList<Sonuc>& sonuclar, Yaz yaz)
{
    for (qsizetype i = 0; i < sonuclar.size(); ++i)
        yaz(sonuclar.at(i), i > 0 ? &sonuclar.at(i - 1) : nullptr);
}

// A key press and its release, as a keyboard sends them.
inline void tusa_bas(QWidget* hedef, int tus, const QString& metin)
{
    QKeyEvent basis(QEvent::KeyPress, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &basis);
    QKeyEvent birakis(QEvent::KeyRelease, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &birakis);
}

// Waits for the column fitting pass the table set-up schedules after a fill.
inline void sigdirmayi_bekle(const QObject* tablo)
{
    while (tablo->property("tazelemeBekliyor").toBool())
        QCoreApplication::processEvents();
}

// The same after a change whose fill runs from the event loop: events are processed at least
// once, so a fill still to come has scheduled its pass before the wait looks for it.
inline void olaylari_isle_ve_sigdirmayi_bekle(const QObject* tablo)
{
    do
        QCoreApplication::processEvents();
    while (tablo->property("tazelemeBekliyor").toBool());
}

} // namespace olcum_ortak
