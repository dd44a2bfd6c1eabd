/*
 * Turns the server's command line into a SunucuAyarlari, or into an error text and no settings.
 * oku() takes one flag at a time, with its value behind "=" or in the next argument, and stops at
 * the first one it cannot accept. Demo credentials not given as flags are then filled from the
 * environment. Rules that join several settings are checked last, so the flags may come in any
 * order.
 */
#include "bayraklar.h"

#include <QRegularExpression>

namespace bayraklar_ic {
bool dort_rakam(const QString& s)
{
    static const QRegularExpression r(QStringLiteral("^[0-9]{4}$"));
    return r.match(s).hasMatch();
}
} // namespace bayraklar_ic

namespace bayraklar {

QString kullanim()
{
    return QStringLiteral(
        "kullanım: tarvelo-sunucu [--port N] [--db FILE] [--seed-demo] [--demo-password DIGITS] [--demo-pin DIGITS]\n"
        "                         [--release-dir DIR] [--min-client-version X.Y.Z] [--session-idle-minutes N]\n"
        "                         [--kdf-iterations N] [--test-controls]");
}

std::optional<SunucuAyarlari> oku(const QStringList& argumanlar, QString& hata)
{
    SunucuAyarlari a;
    bool parola_verildi = false, pin_verildi = false;
    for (int i = 0; i < argumanlar.size(); ++i) {
        QString ad = argumanlar.at(i);
        QString deger;
        bool degerli = false;
        const int esit = int(ad.indexOf(QLatin1Char('=')));
        // Splits at the first "=" only: "--db=a=b.db" gives the name "--db" and the value
        // "a=b.db".
        if (ad.startsWith(QLatin1String("--")) && esit > 0) {
            deger = ad.mid(esit + 1);
            ad = ad.left(esit);
            degerli = true;
        }
        // Moves the loop's own `i` when the value is the next argument, so the loop does not read
        // that value as a flag. Fails only when no argument is left.
        auto al = [&](QString& hedef) {
            if (degerli) {
                hedef = deger;
                return true;
            }
            if (i + 1 >= argumanlar.size())
                return false;
            hedef = argumanlar.at(++i);
            return true;
        };
        // The target is written only after the range test, so a refused value leaves the default
        // in place. toInt() also reports failure for empty text, letters and numbers too large for
        // an int.
        auto tam_sayi = [&](int& hedef, int en_az, int en_cok) {
            QString s;
            if (!al(s))
                return false;
            bool tamam = false;
            const int n = s.toInt(&tamam);
            if (!tamam || n < en_az || n > en_cok)
                return false;
            hedef = n;
            return true;
        };
        bool tamam = true;
        if (ad == QLatin1String("--port")) {
            tamam = tam_sayi(a.port, 0, 65535);
        } else if (ad == QLatin1String("--db")) {
            tamam = al(a.veritabani) && !a.veritabani.isEmpty();
        } else if (ad == QLatin1String("--seed-demo") && !degerli) {
            // Written with a value, as in "--seed-demo=1", the switch misses this branch and is
            // refused as an unknown flag.
            a.demo_tohumla = true;
        } else if (ad == QLatin1String("--demo-password")) {
            tamam = al(a.demo_parola) && bayraklar_ic::dort_rakam(a.demo_parola);
            parola_verildi = true;
        } else if (ad == QLatin1String("--demo-pin")) {
            tamam = al(a.demo_pin) && bayraklar_ic::dort_rakam(a.demo_pin);
            pin_verildi = true;
        } else if (ad == QLatin1String("--release-dir")) {
            tamam = al(a.surum_klasoru) && !a.surum_klasoru.isEmpty();
        } else if (ad == QLatin1String("--min-client-version")) {
            static const QRegularExpression r(QStringLiteral(R"(^\d+(\.\d+)*$)"));
            tamam = al(a.asgari_istemci_surumu) && r.match(a.asgari_istemci_surumu).hasMatch();
        } else if (ad == QLatin1String("--session-idle-minutes")) {
            // The upper limit is ten years of 365 days: 5,256,000 minutes, well within an int.
            tamam = tam_sayi(a.oturum_bos_dakika, 1, 10 * 365 * 24 * 60);
        } else if (ad == QLatin1String("--kdf-iterations")) {
            tamam = tam_sayi(a.kdf_turu, 1, 100000000);
        } else if (ad == QLatin1String("--test-controls") && !degerli) {
            a.test_kontrolleri = true;
        } else {
            // The name only: what follows "=" (or a stray word) may be a password.
            hata = ad.startsWith(QLatin1String("--")) ? QStringLiteral("bilinmeyen bayrak: %1").arg(ad)
                                                      : QStringLiteral("beklenmeyen argüman (bayrak değil)");
            return std::nullopt;
        }
        if (!tamam) {
            // `ad` has lost its "=" part by now, so a mistyped password does not appear in the
            // message.
            hata = QStringLiteral("geçersiz değer: %1").arg(ad);
            return std::nullopt;
        }
    }
    // A flag wins over the variable, which is not even read when the flag was given.
    if (!parola_verildi)
        a.demo_parola = qEnvironmentVariable("TARVELO_DEMO_PAROLA").trimmed();
    if (!pin_verildi)
        a.demo_pin = qEnvironmentVariable("TARVELO_DEMO_PIN").trimmed();
    // The PIN falls back to the password only after both its flag and its variable gave nothing.
    if (a.demo_pin.isEmpty())
        a.demo_pin = a.demo_parola;
    // Values from flags have passed this test in the loop, so a failure here comes from the
    // environment and the message names the variable. Empty is accepted until the seeding test
    // below.
    if (!a.demo_parola.isEmpty() && !bayraklar_ic::dort_rakam(a.demo_parola)) {
        hata = QStringLiteral("TARVELO_DEMO_PAROLA 4 rakam olmalı");
        return std::nullopt;
    }
    if (!a.demo_pin.isEmpty() && !bayraklar_ic::dort_rakam(a.demo_pin)) {
        hata = QStringLiteral("TARVELO_DEMO_PIN 4 rakam olmalı");
        return std::nullopt;
    }
    if (a.demo_tohumla && a.demo_parola.isEmpty()) {
        hata = QStringLiteral("--seed-demo needs --demo-password or TARVELO_DEMO_PAROLA (4 digits)");
        return std::nullopt;
    }
    return a;
}

} // namespace bayraklar
