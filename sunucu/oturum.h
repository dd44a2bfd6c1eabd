#pragma once
// Sessions: bearer tokens whose SHA-256 alone is stored, their expiry, and the acting user
// of a request.

#include "baglam.h"

namespace oturum {
inline const QString SURESI_DOLDU = QStringLiteral("Oturum süresi doldu veya geçersiz. Lütfen yeniden giriş yapın.");
inline const QString ACILMAMIS = QStringLiteral("Oturum açılmamış.");

// A login refused for a throttle lock: 429 with the seconds to wait (also `Retry-After`).
[[noreturn]] void kilitli(int saniye);

// The user of the request's bearer token (401 when missing, unknown, expired, closed, or
// the user is gone or inactive).
Kimlik dogrula(Baglam& b);
// The same, but nothing instead of a refusal (open paths that use a token when present).
std::optional<Kimlik> dogrula_istege_bagli(Baglam& b);
// The acting user as the stored user row says.
Kimlik kimlik(const QJsonObject& kullanici_satiri);
// Opens a session for a user (inside the caller's transaction); gives the token.
QString ac(Baglam& b, const QString& kullanici_id, const QString& tenant_id);
void kapat(Baglam& b, const QString& oturum_id);
// Closes every open session of a user, except `haric`.
void hepsini_kapat(Baglam& b, const QString& kullanici_id, const QString& haric = QString());
} // namespace oturum
