#pragma once
// Users ("/tanimlar/kullanicilar"): login names unique over the server, PBKDF2 password and
// PIN verifiers, the PIN lookup value, rights, and the last-administrator rules.

#include "baglam.h"

// The user record of the replies: never a password, a PIN or a hash.
QJsonObject kullanici_kaydi(Baglam& b, const QJsonObject& satir);
// `serbest_ad`: the first set-up takes any name of up to 40 characters (its screen asks only for
// a non-empty one); the user cards keep to letters, digits, ".", "-" and "_".
// Digests of a password and a PIN made beforehand, without the write lock (`hazir`): each
// is taken only for the very secret it was made of, anything else is digested here.
struct KullaniciOzetleri {
    QString sifre, parola_ozeti;
    QString pin, pin_ozeti;
};
QJsonObject kullanici_olustur(Baglam& b, const QJsonObject& govde, const QString& id = QString(), bool serbest_ad = false,
                              const KullaniciOzetleri* hazir = nullptr);
// HMAC of a PIN under the server's PIN key: finds its one owner and keeps PINs unique.
QString pin_arama_degeri(Baglam& b, const QString& pin);

void kullanici_yollari(Yonlendirici& y);
