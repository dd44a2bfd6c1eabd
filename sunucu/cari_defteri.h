#pragma once
// The account ledger as the reports read it: the stored account rows together with the cash
// movements (the one cash ledger), each with its statement kind, its owner and its ordering
// stamp.
//
// Scopes: a period scope is the rows of that period (its opening and closing rows included);
// the all-time scope is every row but the opening rows, which only repeat a balance already
// in the source period.

#include "baglam.h"

class JsonYazici;

#include <QList>
#include <QMap>
#include <optional>

namespace defter {

struct Satir {
    QString tarih;
    QString sira;          // `_sira_zamani`
    QString period_id;
    QString cari_id;       // empty: a cash movement without a partner
    QString belge_tipi;    // the statement's kind
    QString islem;         // the account movement list's kind
    QString tur;           // the stored kind (cash movements: their `islem_tipi`)
    qint64 borc = 0;
    qint64 alacak = 0;
    QString belge_no;
    QString parti_no;
    QString aciklama;
    QString kasa;          // the box's name for cash movements
    QString para_birimi;   // a cash movement's currency (its box's); empty: the base currency
    bool bilgi = false;    // commission receipt: counts nowhere
    bool duzenlenebilir = false;
    QString kaynak_turu;   // owner kind ("satis", "alis", "masraf_fisi", "devir"); empty for hand-made
    QString kaynak_id;     // owner id; for a hand-made movement its own id
};

struct Kapsam {
    std::optional<QString> period_id;   // nothing: all time
    std::optional<QString> cari_id;
    bool carisizler = false;            // cash movements without a partner too
    bool bilgi = false;                 // commission receipts too
};

QList<Satir> satirlar(Baglam& b, const QString& company_id, const Kapsam& kapsam);

// Net (debit − credit) per partner in the scope, summed by SQLite over whole cents.
QMap<QString, qint64> bakiyeler(Baglam& b, const QString& company_id, const std::optional<QString>& period_id,
                                const std::optional<QString>& cari_id = std::nullopt);

// The account movement list ("/raporlar/cari-hareketler"): every row of the all-time scope
// (cash movements without a partner too), newest first, written as the two ledgers are read,
// each along its own index in that order and merged as they come; the whole ledger in date
// ranges read and written on several threads, sent in order (see SiraliParcalar). Runs
// after the handler (see Yanit::akim): it takes what it needs by value.
struct HareketSecimi {
    QString company_id;
    QString ana_para_birimi;
    QString tenant_id;
    std::optional<QString> cari_id;
};
void hareketleri_yaz(Veritabani& db, const HareketSecimi& secim, JsonYazici& y);

} // namespace defter
