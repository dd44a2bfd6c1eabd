#pragma once
// Lot stock: what came in with a purchase stock line, what its sales lines took and what was
// written off. The remainder is computed at every read, never stored.

#include "baglam.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <optional>
#include <vector>

class JsonYazici;
class Veritabani;

namespace stok {

struct Lot {
    QString id;
    qint64 seri_no = 0;
    QString parti_no;
    QString giris_tarihi;
    QString stok_id;
    QString stok_kodu;
    QString stok_adi;
    QString depo_id;
    QString depo_kodu;
    QString satis_tipi;
    QString olcum;
    QString fatura_id;
    std::optional<qint64> gelen_gram, gelen_koli;
    std::optional<qint64> satilan_gram, satilan_koli;   // nothing: no line gave that quantity
    std::optional<qint64> fire_gram, fire_koli;

    // gelen − satilan − fire; nothing when nothing came in on that channel.
    std::optional<qint64> kalan_gram() const;
    std::optional<qint64> kalan_koli() const;
    // The remainder in the lot's own measure (0 when it is not tracked).
    qint64 kalan_olcu() const;
    bool acik() const { return kalan_olcu() > 0; }
    // The stock balance row of a reply.
    QJsonObject satir() const;
};

struct Secim {
    std::optional<QString> depo_id;
    std::optional<QString> lot_id;
    std::optional<QStringList> fatura_idleri;
    // The sums of the sales lines left empty: a caller that reads those lines itself adds them
    // up as it goes (one read of the lines instead of two).
    bool satis_toplamlari_okunmaz = false;
};

// The lots of a company with their sums, oldest first (purchase date, then serial).
QList<Lot> lotlar(Baglam& b, const QString& company_id, const Secim& secim = {});
std::optional<Lot> lot(Baglam& b, const QString& company_id, const QString& lot_id);
// How the stock list is split over threads: its reads (the company's lots in ranges of their
// id beside what they share) and the writing of its rows in ranges of the list. The tests cut
// the same list in other ways.
struct BakiyeBolumu {
    int ek_baglanti = 3;   // threads beside the request's (none: everything on it, in one range)
    std::optional<std::vector<QByteArray>> lot_sinirlari;   // ids that begin ranges; none: ranges of about equal lots
    std::optional<std::vector<QByteArray>> alis_sinirlari;  // purchase dates that begin ranges; none: of about equal days
    int yazim_satiri = 0;                                   // rows a range written; 0: the list's own
    bool butun = false;   // the writer keeps the whole list (no target): room for it all at once
};
// The stock list ("/stok/bakiye") of a company, all its lots or those with stock left, in the
// order and with the rows of `lotlar` (a warehouse chosen by `secim.depo_id`), written straight
// into a reply (a list of tens of thousands of lots is megabytes); with a target, its first
// rows are handed on while the rest are written. Every read is of one snapshot: the request's.
void bakiye_yaz(Veritabani& db, const QString& company_id, const Secim& secim, bool sadece_bakiyeli, JsonYazici& y,
                const BakiyeBolumu& bolum = {});
// Its reads, in the order it makes them, each with the company as ?1 (the lots' one is given a
// warehouse condition when one is chosen). The benchmark times SQLite on them alone.
const QStringList& bakiye_sorgulari();
// Purchase id → closed (it has lots and none of them is open).
QMap<QString, bool> kapanislar(Baglam& b, const QString& company_id, const std::optional<QString>& period_id = std::nullopt);

// The wastage record of a stored write-off row.
QJsonObject fire_kaydi(Baglam& b, const QJsonObject& satir);

} // namespace stok
