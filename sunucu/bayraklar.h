#pragma once
// The command line of tarvelo-sunucu.

#include <QString>
#include <QStringList>
#include <optional>

struct SunucuAyarlari {
    int port = 8000;
    QString veritabani = QStringLiteral("tarvelo-sunucu.sqlite");
    bool demo_tohumla = false;
    QString demo_parola;   // from the flag or TARVELO_DEMO_PAROLA; never built in
    QString demo_pin;      // from the flag, TARVELO_DEMO_PIN, else the demo password
    QString surum_klasoru;
    QString asgari_istemci_surumu = QStringLiteral("0.0.0");
    int oturum_bos_dakika = 720;
    int kdf_turu = 600000;
    bool test_kontrolleri = false;
};

namespace bayraklar {
// Reads the arguments after the program name. On a bad command line gives nothing and sets
// `hata` to the reason.
std::optional<SunucuAyarlari> oku(const QStringList& argumanlar, QString& hata);
QString kullanim();
} // namespace bayraklar
