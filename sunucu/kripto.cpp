/*
 * Wraps OpenSSL for random bytes, digests and password verifiers. Every random value here, from
 * ids and tokens to salts, comes from rastgele, which throws rather than return weak bytes.
 * parola_ozeti writes a self-describing text that parola_dogru splits and recomputes, so the
 * iteration count can change without breaking stored verifiers.
 */
#include "kripto.h"

#include <QStringList>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <stdexcept>

namespace kripto_ic {
QByteArray pbkdf2(const QByteArray& parola, const QByteArray& tuz, int tur)
{
    // 32 bytes is the SHA-256 output size, and parola_dogru requires exactly this length.
    QByteArray cikti(32, '\0');
    if (PKCS5_PBKDF2_HMAC(parola.constData(), int(parola.size()), reinterpret_cast<const unsigned char*>(tuz.constData()),
                          int(tuz.size()), tur, EVP_sha256(), int(cikti.size()), reinterpret_cast<unsigned char*>(cikti.data())) != 1)
        throw std::runtime_error("PBKDF2 hesaplanamadı");
    return cikti;
}
} // namespace kripto_ic

namespace kripto {

QByteArray rastgele(int bayt)
{
    QByteArray b(bayt, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), bayt) != 1)
        throw std::runtime_error("rastgele bayt üretilemedi");
    return b;
}

QString uuid4()
{
    QByteArray b = rastgele(16);
    // Sets the version and variant bits: a byte 0xff becomes 0x4f here and 0xbf on the next line,
    // so the third group starts with 4 and the fourth with 8, 9, a or b.
    b[6] = char((b[6] & 0x0f) | 0x40);
    b[8] = char((b[8] & 0x3f) | 0x80);
    const QString h = QString::fromLatin1(b.toHex());
    return h.left(8) + QLatin1Char('-') + h.mid(8, 4) + QLatin1Char('-') + h.mid(12, 4) + QLatin1Char('-') + h.mid(16, 4)
        + QLatin1Char('-') + h.mid(20);
}

QString jeton_uret()
{
    // 32 bytes give 43 characters.
    return QString::fromLatin1(rastgele(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString sha256_hex(const QByteArray& veri)
{
    unsigned char o[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(veri.constData()), size_t(veri.size()), o);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(o), SHA256_DIGEST_LENGTH).toHex());
}

QString hmac_sha256_hex(const QByteArray& anahtar, const QByteArray& veri)
{
    unsigned char o[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), anahtar.constData(), int(anahtar.size()), reinterpret_cast<const unsigned char*>(veri.constData()),
         size_t(veri.size()), o, &n);
    // HMAC reports the digest length in n; the buffer is sized for the largest digest, so only the
    // first n bytes are taken.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(o), int(n)).toHex());
}

QString parola_ozeti(const QString& parola, int tur)
{
    const QByteArray tuz = rastgele(16);
    const QByteArray h = kripto_ic::pbkdf2(parola.toUtf8(), tuz, tur);
    // The base64 alphabet has no dollar sign, so splitting the text always gives four parts.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(tur)
        .arg(QString::fromLatin1(tuz.toBase64()), QString::fromLatin1(h.toBase64()));
}

bool parola_dogru(const QString& parola, const QString& ozet)
{
    const QStringList p = ozet.split(QLatin1Char('$'));
    if (p.size() != 4 || p[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool tamam = false;
    const int tur = p[1].toInt(&tamam);
    // A count below 1 is refused before it reaches the derivation.
    if (!tamam || tur < 1)
        return false;
    const QByteArray tuz = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray beklenen = QByteArray::fromBase64(p[3].toLatin1());
    // The length check also keeps the comparison below, which reads 32 bytes from both sides,
    // within the decoded hash.
    if (tuz.isEmpty() || beklenen.size() != 32)
        return false;
    const QByteArray h = kripto_ic::pbkdf2(parola.toUtf8(), tuz, tur);
    return CRYPTO_memcmp(h.constData(), beklenen.constData(), 32) == 0;
}

// Made once per iteration count and kept, so a call normally costs no derivation of its own; the
// caller's check against it then takes the same count as a real one. The mutex is held while it is
// made, so concurrent first callers wait and share one text.
QString sahte_ozet(int tur)
{
    static std::mutex m;
    static QString ozet;
    static int ozet_turu = 0;
    std::lock_guard<std::mutex> k(m);
    if (ozet_turu != tur) {
        ozet = parola_ozeti(QString::fromLatin1(rastgele(12).toHex()), tur);
        ozet_turu = tur;
    }
    return ozet;
}

} // namespace kripto
