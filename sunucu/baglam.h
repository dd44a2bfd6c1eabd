#pragma once
// Everything a handler needs about its request: the server, the acting user (taken from
// the token alone), the input, the clock, and the checks shared by every path (rights, the
// business of a company, tenant and company keys).

#include "govde.h"
#include "json_ham.h"
#include "veritabani.h"
#include "yonlendirici.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <mutex>
#include <optional>

class Sunucu;
class Veritabani;

// The acting user of a request.
struct Kimlik {
    QString kullanici_id;
    QString kullanici_adi;
    QString ad_soyad;
    QString tenant_id;
    QString rol;
    QString oturum_id;
    std::optional<QStringList> yetkiler;   // nothing: every right
    bool sistem = false;                   // the demo seed and the fixtures

    bool admin() const { return rol == QLatin1String("admin"); }
    bool yetkili(const QString& kod) const;
};

// The twelve permission codes and the labels the refusals name.
namespace yetki {
const QStringList& kodlar();
QString etiket(const QString& kod);
} // namespace yetki

class Baglam
{
public:
    Baglam(Sunucu& sunucu, const Istek* istek = nullptr);

    Sunucu& sunucu;
    Veritabani& db;
    const Istek* istek;
    std::optional<Kimlik> ben;
    QString terminal;    // "ana", "kasiyer" or empty, from X-Terminal
    bool tohum = false;  // a fixture of the test controls: a few more keys are allowed

    QDateTime an() const;
    QString simdi() const;   // stamp text
    QDate bugun() const;

    // The body as a JSON object (422 naming `body` otherwise); parsed once.
    const QJsonObject& govde();
    // The same, but an empty body is an empty object.
    const QJsonObject& govde_istege_bagli();
    // The body with the JSON numbers of these top-level keys given as the text of their
    // digits as sent, so an amount is read exactly (and 1E2 is no amount).
    QJsonObject govde_kesin(const QStringList& anahtarlar);
    QString sorgu(const QString& anahtar) const;   // empty when absent
    QString parametre(const QString& ad) const;
    QString uzak_adres() const;

    const Kimlik& kim() const;
    QString tenant() const { return kim().tenant_id; }

    // 403 unless the user holds one of the codes.
    void yetki_gerek(const QStringList& herhangi) const;
    void admin_gerek(const QString& mesaj = QString()) const;

    // The stored company within the token's business; 404 "Şirket bulunamadı." otherwise.
    QJsonObject sirket(const QString& id) const;
    // The required query key `company_id`.
    QString sorgu_sirketi();
    // Query `tenant_id`: empty or the token's business; another one is 404.
    void sorgu_kiracisi() const;
    // Body `tenant_id` of a write: empty or the token's business; another one is 422.
    void govde_kiracisi(Govde& g) const;
    // Body `company_id` (required): 422 "Şirket seçilmedi." or 404; gives the id.
    QString govde_sirketi(Govde& g) const;

    // Runs slow work (key derivation, hashing a file) without the write lock, so other
    // writes go on. Inside an open transaction it keeps the lock (the connection is shared).
    template <class F>
    void kilitsiz(F&& f)
    {
        if (db.yazma_derinligi() == 1 && !db.islemde()) {
            db.yazma_birak();
            try {
                f();
            } catch (...) {
                db.yazma_al();
                throw;
            }
            db.yazma_al();
        } else {
            f();
        }
    }

    // The body object as read exactly (each number's text as sent); parsed once, with
    // govde(). A body that is not an object is not read at all.
    const json_ham::Cozum& ham_govde();

private:
    std::optional<QJsonObject> govde_;
    std::optional<json_ham::Cozum> ham_;
};
