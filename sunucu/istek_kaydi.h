#pragma once
// Repeat-safe creates: a create the user may press again after a lost reply carries a request
// id (`istek_kimligi`). The first request stores, beside its record, a request record: the id,
// the kind of record, the company, the record's id, the body in a canonical form with its
// SHA-256 digest, and the warning of the first reply. A repeat is looked up first, inside the
// write transaction: the same company and body give the stored record back (200) and write
// nothing; another body, another kind or a deleted record is a 409 with a machine-readable
// `kod` beside its `detail`: KOD_FARKLI_GOVDE (with `kayit_id`, the record that id made, when
// it is of the same kind and company and still stands) and KOD_SILINMIS. A deletion keeps the
// request record (without its record), so a late repeat cannot bring the record back; an undo
// binds it to the record again.

#include "baglam.h"

#include <QJsonObject>
#include <QSet>
#include <functional>
#include <optional>

namespace istek_kaydi {

// The kinds, each with the noun its refusals name.
struct Tur {
    QString kod;    // "satis", "alis", "kasa_hareketi", "masraf_fisi", "cari", "stok_karti", "sirket", "depo", "kasa", "kullanici", "fire"
    QString isim;   // "satış", "alış", "kasa hareketi", "masraf fişi", "cari kartı", "stok kartı", "şirket", "depo", "kasa", "kullanıcı"
};
extern const Tur SATIS, ALIS, KASA_HAREKETI, MASRAF_FISI, CARI, STOK_KARTI, SIRKET, DEPO, KASA, KULLANICI, FIRE;

// The codes of the two 409s of a repeat: another body under this id, and a record made by
// this id and deleted since.
inline const QString KOD_FARKLI_GOVDE = QStringLiteral("istek_farkli_govde");
inline const QString KOD_SILINMIS = QStringLiteral("istek_kaydi_silinmis");
// The 409 of another body under the id; `kayit_id` names the record it made (empty: none named).
[[noreturn]] void farkli_govde(const Tur& tur, const QString& kayit_id = QString());
// The 409 of a record made by the id and deleted since.
[[noreturn]] void silinmis(const Tur& tur);

struct Istek {
    QString kimlik;      // trimmed
    QByteArray metin;    // the canonical body
    QString ozet;        // its SHA-256, hex
};

// The request id of a create body with the canonical form of the body: nulls dropped, keys
// sorted, ids and the decimals of `ondalik_anahtarlari` in one text form each ("20.0" and 20
// are "20"), texts and list order as sent. Nothing when the body carries no id; 422 for an id
// that is not a text or is longer than 100 characters. The keys of `disarida` (secrets: a
// password, a PIN) are left out of the canonical form, so they are neither stored nor compared.
std::optional<Istek> hazirla(const QJsonObject& govde, const QSet<QString>& ondalik_anahtarlari, const QSet<QString>& disarida = {});

// Looks the id up (call inside the write transaction, after the company was checked to be
// the caller's). Nothing: a new request. Otherwise the stored record's id and the warning
// of its first reply; 409 for another kind, company or body, and for a deleted record.
struct Bulunan {
    QString kayit_id;
    QString uyari;
};
std::optional<Bulunan> bul(Baglam& b, const Istek& i, const Tur& tur, const QString& company_id);

// Stores the request record of a record just created (same transaction).
void kaydet(Baglam& b, const Istek& i, const Tur& tur, const QString& company_id, const QString& kayit_id, const QString& uyari = QString());

// The record was deleted: its request record stays, without it.
void kayit_silindi(Baglam& b, const Tur& tur, const QString& kayit_id);
// The record came back with an undo: its request record points at it again.
void kayit_geri_geldi(Baglam& b, const Tur& tur, const QJsonObject& satir);

// A card create the user may send again after its reply was lost (partner, stock, company,
// warehouse, cash box and user cards): with `istek_kimligi` the same body again answers the
// card it made (200), another body under that id is a 409. The card keeps no column of its
// own for the id: a repeat finds its card by the request record, and a card deleted since
// (its row gone) is a 409. A card of a company (`company_id` in the body) is looked up under
// that company, a card of the whole business (a company, a user) under the business.
// `disarida` as for hazirla. Those keys (secrets) are kept with the request record as one
// salted digest only: a repeat whose secrets differ from the first request's is another body
// (the 409); a secret changed on the record since then plays no part. Such a repeat counts
// as a failed login does, under the business and the id (GirisKisitlayici::tekrar_dene): the
// sixth wrong one in a row is refused as a locked login (429), the right one too.
// Every digest (the request's, the record's through `kilitsiz_hazirla`, a repeat's check) is
// computed with the write lock released, between a look-up and the transaction that answers.
struct KartKurali {
    QSet<QString> disarida;
    // Slow work of a first create (the digests of a user's password and PIN), run without
    // the write lock before the transaction that writes; `olustur` then takes what it made.
    std::function<void()> kilitsiz_hazirla;
};
Yanit kart_olustur(Baglam& b, const Tur& tur, const QString& tablo, const std::function<QJsonObject(const QJsonObject&)>& kayit_yap,
                   const std::function<QJsonObject(Baglam&, const QJsonObject&)>& olustur, const KartKurali& kural = {});

} // namespace istek_kaydi
