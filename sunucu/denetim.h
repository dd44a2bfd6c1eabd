#pragma once
// The audit log: one entry per created, changed or deleted record, written in the same
// transaction as the write itself. A deletion also stores a snapshot of the deleted rows so
// that "/loglar/{id}/geri-al" can recreate them with their original ids.
//
// Two registries let each module describe its records once:
// - in-use checks: per table, a counting query and a noun; a deletion refuses with 409
//   naming the counts ("3 cari kartı, 12 kasa hareketi");
// - undoable kinds: per audit kind ("cari", "kasa", ...) its table, the right the undo needs,
//   the checks before the row may live again, and how to give the recreated record back.

#include "baglam.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct DenetimGirdisi {
    QString islem;        // "ekleme", "guncelleme", "silme", "giris", "cikis", "hata"
    QString varlik;       // "cari", "kasa_hareketi", ...
    QString kayit_id;
    QString company_id;   // empty: a business-wide entry
    QString ozet;
    QString detay;        // empty: none
    std::optional<QJsonObject> anlik_goruntu;   // deletions only
    // For entries without a logged-in user (error reports, throttle locks): the business
    // and the name to record; otherwise both come from the acting user.
    std::optional<QString> tenant_id;
    std::optional<QString> kullanici_adi;
};

namespace denetim {

// Writes one entry (inside the caller's transaction); gives its id.
QString yaz(Baglam& b, const DenetimGirdisi& g);

// A snapshot: the row of `tablo` with this id as stored, plus rows deleted with it.
struct AltSatirlar {
    QString tablo;
    QString kosul;   // e.g. "company_id=?"
    QString deger;
};
QJsonObject anlik_goruntu(Veritabani& db, const QString& tablo, const QString& id, const QList<AltSatirlar>& alt = {});
// Inserts the rows of a snapshot again (main row first, then the others) with their values
// as stored; `satir` may have been adjusted by the caller (a new serial, a cleared default).
void satir_ekle(Veritabani& db, const QString& tablo, const QJsonObject& satir);

// "alan: eski → yeni" lines for the keys that changed; secret keys show "(değişti)".
QString degisiklikler(const QJsonObject& eski, const QJsonObject& yeni, const QStringList& alanlar,
                      const QStringList& gizli = {});
// "alan: değer" lines of the given keys that hold a value.
QString alanlar(const QJsonObject& kayit, const QStringList& anahtarlar);

// In-use checks. `sayma_sql` counts the rows that point at the record (one "?" for its id).
void kullanim_kaydet(const QString& tablo, const QString& isim, const QString& sayma_sql);
// "3 cari kartı, 12 kasa hareketi"; empty when nothing uses the record.
QString kullanim(Veritabani& db, const QString& tablo, const QString& id);

struct GeriAlinabilir {
    QString varlik;
    QString tablo;
    // The right the deletion of this kind needs (throws 403).
    std::function<void(Baglam&)> yetki;
    // Checks that the rows can live again (throws 409) and adjusts the main row.
    std::function<void(Baglam&, QJsonObject& satir, const QJsonObject& goruntu)> hazirla;
    // After the rows are back (for example clearing another default box).
    std::function<void(Baglam&, const QJsonObject& satir)> sonra;
    // The recreated record in the shape its own GET gives.
    std::function<QJsonObject(Baglam&, const QString& id)> kayit;
    // Documents whose parts need more than reinsertion (a lot that went meanwhile, a request
    // record to point back): recreates them from the snapshot after the main row is back.
    std::function<void(Baglam&, const QJsonObject& satir, const QJsonObject& goruntu)> geri_yukle = nullptr;
};
void geri_alinabilir_kaydet(const GeriAlinabilir& g);
const GeriAlinabilir* geri_alinabilir(const QString& varlik);

// The entry as "/loglar" gives it.
QJsonObject kayit(const QJsonObject& satir);

} // namespace denetim
