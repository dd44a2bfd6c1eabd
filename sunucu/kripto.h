#pragma once
// Secrets of the server: random bytes, hashes, password and PIN verifiers, bearer tokens
// and record ids (OpenSSL).

#include <QByteArray>
#include <QString>

namespace kripto {
QByteArray rastgele(int bayt);
// A UUID version 4 without braces, lower case.
QString uuid4();
// A bearer token: 32 random bytes, base64url without padding.
QString jeton_uret();
QString sha256_hex(const QByteArray& veri);
QString hmac_sha256_hex(const QByteArray& anahtar, const QByteArray& veri);
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" with a fresh 16-byte salt.
QString parola_ozeti(const QString& parola, int tur);
// Recomputes with the stored salt and count; compares in constant time. A malformed
// stored text never verifies.
bool parola_dogru(const QString& parola, const QString& ozet);
// A verifier of a password nobody has, used for unknown names so the answer takes as long.
QString sahte_ozet(int tur);
} // namespace kripto
