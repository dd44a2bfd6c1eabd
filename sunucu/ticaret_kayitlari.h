#pragma once
// The create and change functions of the trade records. Each runs inside the caller's
// transaction and writes its audit entry, so the paths, the fixtures of "/_test/tohum" and
// the demo seed share them.

#include "baglam.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <vector>

class JsonYazici;

struct KayitSonucu {
    QString id;
    QStringList uyarilar;
    QString uyari() const { return uyarilar.join(QLatin1Char(' ')); }
    // The reply record, with the warnings when there are any.
    QJsonObject uyarili(QJsonObject kayit) const
    {
        if (!uyarilar.isEmpty())
            kayit.insert(QStringLiteral("uyari"), uyari());
        return kayit;
    }
};

// Write-offs (yol_stok.cpp).
QJsonObject fire_olustur(Baglam& b, const QJsonObject& govde);
QString fire_ozeti(const QJsonObject& fire_kaydi);

// Purchases (yol_alis.cpp): POST with no id, PUT with the stored one.
KayitSonucu alis_yaz(Baglam& b, const QJsonObject& govde, const std::optional<QString>& id = std::nullopt);
QJsonObject alis_detayi(Baglam& b, const QString& id);
// The commission posting of a purchase (POST ".../hesaba-at").
QJsonObject komisyon_hesaba_at(Baglam& b, const QString& fatura_id);
// Orphaned sales lines of the company and period whose lot number is this purchase's are
// bound to its lots again; gives the warnings.
QStringList oksuzlari_bagla(Baglam& b, const QString& fatura_id);

// Sales (yol_satis.cpp).
KayitSonucu satis_yaz(Baglam& b, const QJsonObject& govde, const std::optional<QString>& id = std::nullopt);
QJsonObject satis_kaydi(Baglam& b, const QString& id);
// A POST with its request record (the repeat-safe path); gives the status and the reply.
struct SatisYaniti {
    int durum = 201;
    QJsonObject kayit;
};
SatisYaniti satis_olustur(Baglam& b, const QJsonObject& govde);

// Expense vouchers (yol_masraf.cpp).
QJsonObject masraf_yaz(Baglam& b, const QJsonObject& govde, const std::optional<QString>& id = std::nullopt);

// Period transfers (yol_devir.cpp).
QJsonObject devir_yap(Baglam& b, const QJsonObject& govde);

// Tax breakdown rows (oran ascending, matrah, vergi) of the lines of one document.
QJsonArray vergi_kirilimi_satirlari(Baglam& b, const QString& tablo, const QString& anahtar, const QString& id,
                                    const QString& matrah_sutunu = QStringLiteral("matrah_kurus"));

// The lot report over purchase invoices (parti_raporu.cpp); `fatura_idleri` in date order.
QJsonObject parti_raporu(Baglam& b, const QJsonObject& sirket, const QStringList& fatura_idleri);

// The same report with its sales lines (the part that grows with the history) kept as plain
// values, to be written as text: `yaz` gives the bytes `parti_raporu` would, without a Qt
// object per line.
struct PartiSatisi {
    QJsonValue tarih, fis_no, cari_unvan, stok_adi;   // shared by a sale's (a card's) lines
    std::optional<qint64> koli, net_gram;              // nothing: null
    QString fiyat;
    qint64 tutar = 0, indirim_payi = 0;                // cents in the base currency
};
// A purchase line of the report, its values as the reply gives them (a period's purchases
// gathered are tens of thousands of lines: no Qt object each).
struct PartiAlisSatiri {
    QJsonValue adet, brut_kilo, fiyat, fire_kg, indirim_tutari, net_kilo, palet_sayisi, satir_tipi, stok_adi, tutar;
};
struct PartiRaporu {
    QJsonObject govde;   // every key but "alis_kalemleri" and "satislar"
    std::vector<PartiAlisSatiri> alis_kalemleri;
    std::vector<PartiSatisi> satislar;
    QJsonObject butun() const;
    void yaz(JsonYazici& y) const;
};
// How the report is split over threads: its reads and the rows made of them, on up to
// `ek_baglanti` more reading connections in the request's snapshot, in ranges of at least
// `asgari_fatura` purchases and `asgari_satir` sales lines (fewer purchases than one range:
// everything on the calling thread). The bytes are the same however it is split.
struct PartiBolumu {
    int ek_baglanti = 4;
    int asgari_fatura = 250;
    int asgari_satir = 5000;
};
PartiRaporu parti_raporu_parcali(Baglam& b, const QJsonObject& sirket, const QStringList& fatura_idleri, const PartiBolumu& bolum = {});
