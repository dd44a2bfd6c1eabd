// The lot report: what a purchase (or several gathered ones) bought, what it cost with its
// expenses, what its lots sold, wasted and keep, and what they earned. Every figure is
// computed from the stored rows at each call.

#include "json_yazici.h"
#include "sirali_yazim.h"
#include "stok.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "veritabani.h"
#include "vergi_kurali.h"

#include <QJsonArray>
#include <QHash>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace parti_ic {

using namespace ticaret;

struct Rakamlar {
    bool komisyon = false;
    Ondalik alis, satir_masraf, nakliye, gumruk, komisyon_tutari, giris, ek, fis_masraf;
    Ondalik masraf_toplami, hasilat, maliyet, masraf_payi, net_kar, gerceklesen;
    qint64 alinan_g = 0, alinan_k = 0, satilan_g = 0, satilan_k = 0, kalan_g = 0, kalan_k = 0, cop_g = 0, cop_k = 0;
    std::optional<qint64> hakedis;
    QString hakedis_tarihi;
};

// The invoices as one JSON list bound once (a placeholder each would cost SQLite a time
// growing with their square to prepare), read as a list by every query of the report.
QString yer_tutucular(QList<Deger>& d, const QStringList& idler)
{
    d << QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(idler)).toJson(QJsonDocument::Compact));
    return QStringLiteral("SELECT value FROM json_each(?)");
}

qint64 tam(const QJsonValue& v) { return qint64(v.toDouble()); }

// The sales of the lines are read by a pass over all the company's sales when they are at
// least one in TARAMA_ORANI of them (a search by id costs about as much as that many rows of
// a pass); fewer are searched by id.
constexpr qint64 TARAMA_ORANI = 8;

} // namespace parti_ic

PartiRaporu parti_raporu_parcali(Baglam& b, const QJsonObject& sirket, const QStringList& idler, const PartiBolumu& bolum)
{
    using namespace parti_ic;
    const QString company = sirket.value(QStringLiteral("id")).toString();
    const QString ana = sirket.value(QStringLiteral("ana_para_birimi")).toString();

    // The report's reads are independent of each other (the sales lines' the longest, read in
    // ranges of purchases), run at once on connections that share this request's snapshot;
    // what is made of them afterwards is split the same way where it is per line.
    OrtakOkuma paylasim(b.db, idler.size() >= bolum.asgari_fatura ? bolum.ek_baglanti : 0);
    const int is_sayisi = paylasim.ek_sayisi() + 1;

    QList<Deger> d;
    const QString in = yer_tutucular(d, idler);
    QMap<QString, QJsonObject> fatura_map;
    auto faturalari_oku = [&] {
        for (const QJsonObject& f : satirlar(b.db,
                                             QStringLiteral("SELECT a.id, a.tarih, a.para_birimi, a.kur_degeri, a.satis_tipi, a.nakliye_kurus, a.gumruk_kurus, a.komisyon_kurus, "
                                                            "a.giris_bedeli_kurus, a.ek_masraflar, a.parti_no, a.fis_no, a.arac_plaka, c.unvan AS cari_unvan "
                                                            "FROM alis_faturalari a JOIN cari c ON c.id=a.business_partner_id "
                                                            "WHERE a.id IN (%1)")
                                                 .arg(in),
                                             d))
            fatura_map.insert(f.value(QStringLiteral("id")).toString(), f);
    };

    // Lines, their values in base currency (taxable amount after the discount share, plus tax),
    // read as the values the report uses (a Qt object per line cost more than its read).
    struct AlisKalemi {
        QString id, fiyat;
        QJsonValue satir_tipi, palet_sayisi, adet, brut_gram, fire_gram, net_gram, indirim_kurus, stok_adi;
        qint64 sira = 0, tutar = 0, deger = 0;   // deger: taxable amount plus tax, in the invoice's currency
    };
    QHash<QString, QList<AlisKalemi>> kalemler;   // by invoice, in line order
    auto alis_kalemlerini_oku = [&] {
        Sorgu s(b.db,
                QStringLiteral("SELECT k.id, k.fatura_id, k.sira, k.satir_tipi, k.palet_sayisi, k.adet, k.brut_gram, k.fire_gram, k.net_gram, k.fiyat, "
                               "k.indirim_kurus, k.tutar_kurus, k.matrah_kurus, k.vergi_kurus, s.ad AS stok_adi "
                               "FROM alis_kalemleri k JOIN stok_karti s ON s.id=k.stock_item_id "
                               "WHERE k.fatura_id IN (%1) ORDER BY k.fatura_id, k.sira")
                    .arg(in),
                d);
        while (s.adim()) {
            AlisKalemi k;
            k.id = s.sutun(0).toString();
            k.sira = tam(s.sutun(2));
            k.satir_tipi = s.sutun(3);
            k.palet_sayisi = s.sutun(4);
            k.adet = s.sutun(5);
            k.brut_gram = s.sutun(6);
            k.fire_gram = s.sutun(7);
            k.net_gram = s.sutun(8);
            k.fiyat = s.sutun(9).toString();
            k.indirim_kurus = s.sutun(10);
            k.tutar = tam(s.sutun(11));
            k.deger = tam(s.sutun(12)) + tam(s.sutun(13));
            k.stok_adi = s.sutun(14);
            kalemler[s.sutun(1).toString()] << std::move(k);
        }
    };
    QList<stok::Lot> lotlar;
    auto lotlari_oku = [&] {
        if (idler.isEmpty())
            return;
        stok::Secim secim;
        secim.fatura_idleri = idler;
        // The lots' sold sums are added up below from the sales lines the report reads anyway.
        secim.satis_toplamlari_okunmaz = true;
        lotlar = stok::lotlar(b, company, secim);
    };
    QHash<QString, QString> lot_kalemi;
    auto lot_kalemlerini_oku = [&] {
        Sorgu s(b.db, QStringLiteral("SELECT id, kalem_id FROM lotlar WHERE fatura_id IN (%1)").arg(in), d);
        while (s.adim())
            lot_kalemi.insert(s.sutun(0).toString(), s.sutun(1).toString());
    };

    // The sales lines, read along as plain values (a Qt object per line cost most of the
    // report at a few years' size); what the rows show is made here, what they add up below.
    // The lines come from the lots' index alone; their sales, partners and cards are read
    // once each (not once per line), and the lines are put in the report's order (date,
    // sale serial, line) here rather than by SQLite sorting every line it joined.
    struct SatisBasi {
        QJsonValue tarih, fis_no, cari_unvan, kur;
        QString pb, tarih_metni, cari_id;
        qint64 seri_no = 0;
        bool var = false, yabanci = false, sayildi = false;
    };
    struct Kalem {
        int lot = -1, satis = -1, kart = -1;   // places in `lotlar`, `baslar`, `kart_adlari`
        qint64 sira = 0, tutar = 0, matrah = 0;
        std::optional<qint64> koli, gram;
        QString fiyat;
    };
    // Ids as the statement gives them, found without a copy per row. The last one found is
    // kept: a lot's lines come together (and sell one card), so most rows repeat the id of
    // the row before and need no look-up.
    class Yerler
    {
    public:
        int bul(QByteArrayView k) const
        {
            if (son_ >= 0 && QByteArrayView(anahtar_.data(), qsizetype(anahtar_.size())) == k)
                return son_;
            anahtar_.assign(k.data(), size_t(k.size()));
            const auto i = m_.find(anahtar_);
            son_ = i == m_.end() ? -1 : i->second;
            return son_;
        }
        // The same from several threads at once (nothing kept).
        int bul_paylasilan(QByteArrayView k, std::string& yer) const
        {
            yer.assign(k.data(), size_t(k.size()));
            const auto i = m_.find(yer);
            return i == m_.end() ? -1 : i->second;
        }
        int ekle(QByteArrayView k, int yer)
        {
            anahtar_.assign(k.data(), size_t(k.size()));
            son_ = m_.emplace(anahtar_, yer).first->second;
            return son_;
        }
        size_t boyut() const { return m_.size(); }

    private:
        std::unordered_map<std::string, int> m_;
        mutable std::string anahtar_;   // the last id looked up or added
        mutable int son_ = -1;          // its place, -1 when it has none
    };
    // One range of purchases' sales lines, with the lots, sales and cards they name in the
    // order first met (places in these lists until the ranges are joined).
    struct SatisAraligi {
        QByteArray liste;   // the range's purchase ids as a JSON list
        std::vector<Kalem> kalemler;
        std::vector<QByteArray> lotlar, satislar, kartlar;
    };
    // In the order SQLite steps through a list of ids (byte order): the ranges joined one after
    // the other give the lines in the order one statement over all of them would.
    std::vector<SatisAraligi> araliklar;
    {
        std::vector<QByteArray> sirali;
        sirali.reserve(size_t(idler.size()));
        for (const QString& i : idler)
            sirali.push_back(i.toUtf8());
        std::sort(sirali.begin(), sirali.end());
        sirali.erase(std::unique(sirali.begin(), sirali.end()), sirali.end());
        const size_t n = sirali.size();
        const size_t parca = std::max<size_t>(size_t(std::max(1, bolum.asgari_fatura)), (n + size_t(2 * is_sayisi) - 1) / size_t(2 * is_sayisi));
        for (size_t bas = 0; bas < n || (n == 0 && araliklar.empty()); bas += parca) {
            QJsonArray a;
            for (size_t i = bas; i < std::min(n, bas + parca); ++i)
                a.append(QString::fromUtf8(sirali[i]));
            araliklar.push_back({QJsonDocument(a).toJson(QJsonDocument::Compact), {}, {}, {}, {}});
            if (n == 0)
                break;
        }
    }
    auto satis_araligini_oku = [&](SatisAraligi& r) {
        Yerler lot_yeri, satis_yeri, kart_yeri;
        Sorgu s(b.db,
                QStringLiteral("SELECT k.lot_id, k.fatura_id, k.sira, k.koli_sayisi, k.net_gram, k.fiyat, k.tutar_kurus, k.matrah_kurus, k.stock_item_id "
                               "FROM lotlar l JOIN satis_kalemleri k ON k.lot_id=l.id WHERE l.fatura_id IN (SELECT value FROM json_each(?))"),
                QList<Deger>{QString::fromUtf8(r.liste)});
        auto yer = [](Yerler& y, std::vector<QByteArray>& l, QByteArrayView k) {
            int i = y.bul(k);
            if (i < 0) {
                i = y.ekle(k, int(l.size()));
                l.emplace_back(k.data(), k.size());
            }
            return i;
        };
        while (s.adim()) {
            Kalem k;
            k.lot = yer(lot_yeri, r.lotlar, s.utf8(0));
            k.satis = yer(satis_yeri, r.satislar, s.utf8(1));
            k.kart = yer(kart_yeri, r.kartlar, s.utf8(8));
            k.sira = s.tam(2);
            k.koli = s.bos_mu(3) ? std::nullopt : std::optional<qint64>(s.tam(3));
            k.gram = s.bos_mu(4) ? std::nullopt : std::optional<qint64>(s.tam(4));
            k.fiyat = s.metin(5);
            k.tutar = s.tam(6);
            k.matrah = s.tam(7);
            r.kalemler.push_back(std::move(k));
        }
    };
    QList<QJsonObject> fireler, alis_fisleri;
    QMap<QString, QJsonObject> hakedisler;
    qint64 sirket_satislari = 0, ilk_satir = 0, son_satir = -1;
    auto kucukleri_oku = [&] {
        fireler = satirlar(b.db,
                           QStringLiteral("SELECT fi.*, l.seri_no AS lot_seri, s.ad AS stok_adi, l.fatura_id AS alis_id FROM fireler fi JOIN lotlar l ON l.id=fi.lot_id "
                                          "JOIN stok_karti s ON s.id=l.stock_item_id WHERE l.fatura_id IN (%1) ORDER BY fi.tarih, fi.rowid")
                               .arg(in),
                           d);
        alis_fisleri = satirlar(b.db, QStringLiteral("SELECT * FROM masraf_fisleri WHERE purchase_invoice_id IN (%1) ORDER BY tarih, seri_no").arg(in), d);
        for (const QJsonObject& h : satirlar(b.db, QStringLiteral("SELECT * FROM komisyon_hakedisleri WHERE fatura_id IN (%1)").arg(in), d))
            hakedisler.insert(h.value(QStringLiteral("fatura_id")).toString(), h);
        Sorgu c(b.db, QStringLiteral("SELECT count(*) FROM satis_faturalari WHERE company_id=?"), {company});
        if (c.adim())
            sirket_satislari = c.tam(0);
        Sorgu r(b.db, QStringLiteral("SELECT min(rowid), max(rowid) FROM satis_faturalari"));
        if (r.adim() && !r.bos_mu(0)) {
            ilk_satir = r.tam(0);
            son_satir = r.tam(1);
        }
    };
    {
        // The longest first, so that the short ones fill in beside them.
        std::vector<std::function<void()>> isler{lotlari_oku, alis_kalemlerini_oku};
        for (SatisAraligi& r : araliklar)
            isler.push_back([&satis_araligini_oku, &r] { satis_araligini_oku(r); });
        isler.push_back(faturalari_oku);
        isler.push_back(lot_kalemlerini_oku);
        isler.push_back(kucukleri_oku);
        paylasim.calistir(int(isler.size()), [&](int i) { isler[size_t(i)](); });
    }
    QList<QJsonObject> faturalar;
    for (const QString& i : idler)
        if (fatura_map.contains(i))
            faturalar << fatura_map.value(i);
    QHash<QString, Ondalik> kalem_degeri;
    for (auto it = kalemler.cbegin(); it != kalemler.cend(); ++it) {
        // A line's invoice not read (its partner missing) stands as an empty one, as before.
        const QJsonObject& f = fatura_map[it.key()];
        const QString pb = f.value(QStringLiteral("para_birimi")).toString();
        const QJsonValue kur = f.value(QStringLiteral("kur_degeri"));
        for (const AlisKalemi& k : it.value())
            kalem_degeri.insert(k.id, kurustan(cevir(k.deger, pb, kur, ana)));
    }

    std::vector<SatisBasi> baslar;
    std::vector<const Kalem*> kalem_listesi;   // in the ranges' order; the lines stay in `araliklar`
    std::vector<QJsonValue> kart_adlari;
    QStringList satis_kimlikleri;   // every sale that drew from the lots, once
    QList<QJsonObject> satis_fisleri;
    {
        // The ranges joined: each one's places turned into places in the whole.
        Yerler lot_yeri, satis_yeri, kart_yeri;
        for (int i = 0; i < lotlar.size(); ++i) {
            const QByteArray k = lotlar.at(i).id.toUtf8();
            lot_yeri.ekle(k, i);
        }
        QStringList kart_kimlikleri;
        // What each lot sold, summed as SQLite sums them: nothing until a line gives a value.
        auto topla = [](std::optional<qint64>& toplam, const std::optional<qint64>& v) {
            if (v)
                toplam = toplam.value_or(0) + *v;
        };
        std::vector<std::vector<int>> lot_yerleri(araliklar.size()), satis_yerleri(araliklar.size()), kart_yerleri(araliklar.size());
        // Each id's place in its list of the whole report, the ids first seen added in order.
        auto yerlestir = [](const auto& anahtarlar, auto& yer, QStringList& kimlikler, std::vector<int>& yerler) {
            for (const QByteArray& k : anahtarlar) {
                int y = yer.bul(k);
                if (y < 0) {
                    y = yer.ekle(k, int(kimlikler.size()));
                    kimlikler << QString::fromUtf8(k);
                }
                yerler.push_back(y);
            }
        };
        size_t toplam = 0;
        for (size_t j = 0; j < araliklar.size(); ++j) {
            const SatisAraligi& r = araliklar[j];
            toplam += r.kalemler.size();
            for (const QByteArray& k : r.lotlar)
                lot_yerleri[j].push_back(lot_yeri.bul(k));
            yerlestir(r.satislar, satis_yeri, satis_kimlikleri, satis_yerleri[j]);
            yerlestir(r.kartlar, kart_yeri, kart_kimlikleri, kart_yerleri[j]);
        }
        // The lines stay where their range put them, renumbered there on the threads: a
        // lot is of one purchase, so no two ranges add to the same lot.
        stok::Lot* const lot_dizisi = lotlar.data();
        paylasim.calistir(int(araliklar.size()), [&](int j) {
            for (Kalem& k : araliklar[size_t(j)].kalemler) {
                k.lot = lot_yerleri[size_t(j)][size_t(k.lot)];
                k.satis = satis_yerleri[size_t(j)][size_t(k.satis)];
                k.kart = kart_yerleri[size_t(j)][size_t(k.kart)];
                if (k.lot >= 0) {
                    stok::Lot& l = lot_dizisi[k.lot];
                    topla(l.satilan_gram, k.gram);
                    topla(l.satilan_koli, k.koli);
                }
            }
        });
        kalem_listesi.reserve(toplam);
        for (SatisAraligi& r : araliklar)
            for (Kalem& k : r.kalemler)
                kalem_listesi.push_back(&k);
        baslar.resize(size_t(satis_kimlikleri.size()));
        kart_adlari.assign(size_t(kart_kimlikleri.size()), QJsonValue(QJsonValue::Undefined));
        // The sales in ranges of their rows, each filling its own heads and naming its
        // partners (found below all at once).
        struct BasAraligi {
            qint64 ilk = 0, son = -1;
            QStringList cariler;
        };
        std::vector<BasAraligi> bas_araliklari;
        std::vector<std::function<void()>> isler;
        if (!satis_kimlikleri.isEmpty()) {
            // A period's lots sell in a good part of the company's sales: then one pass over
            // them all (the unasked ones skipped by their id) costs less than a search each.
            const QString alanlar = QStringLiteral("SELECT id, tarih, seri_no, fis_no, para_birimi, kur_degeri, business_partner_id FROM satis_faturalari ");
            const bool hepsi = sirket_satislari > 0 && sirket_satislari <= TARAMA_ORANI * satis_kimlikleri.size();
            if (hepsi) {
                const qint64 n = std::max<qint64>(1, 2 * is_sayisi), boy = (son_satir - ilk_satir) / n + 1;
                for (qint64 bas = ilk_satir; bas <= son_satir; bas += boy)
                    bas_araliklari.push_back({bas, std::min(son_satir, bas + boy - 1), {}});
            } else {
                bas_araliklari.push_back({});
            }
            auto basliklari_oku = [&, hepsi, alanlar](BasAraligi& a) {
                QList<Deger> sd;
                QString sql;
                if (hepsi) {
                    // The rows' own order: `+` keeps the company's index out of the range.
                    sd << company << a.ilk << a.son;
                    sql = alanlar + QStringLiteral("WHERE rowid BETWEEN ?2 AND ?3 AND +company_id=?1");
                } else {
                    sql = alanlar + QStringLiteral("WHERE id IN (%1)").arg(yer_tutucular(sd, satis_kimlikleri));
                }
                std::string yer;
                QSet<QString> gorulen;
                Sorgu s(b.db, sql, sd);
                while (s.adim()) {
                    const int i = satis_yeri.bul_paylasilan(s.utf8(0), yer);
                    if (i < 0)
                        continue;
                    SatisBasi& h = baslar[size_t(i)];
                    h.var = true;
                    h.tarih = s.sutun(1);
                    h.tarih_metni = h.tarih.toString();
                    h.seri_no = s.tam(2);
                    h.fis_no = s.sutun(3);
                    h.pb = s.sutun(4).toString();
                    h.kur = s.sutun(5);
                    h.yabanci = yabanci_mi(h.pb, ana);
                    h.cari_id = s.metin(6);
                    if (!gorulen.contains(h.cari_id)) {
                        gorulen.insert(h.cari_id);
                        a.cariler << h.cari_id;
                    }
                }
            };
            for (BasAraligi& a : bas_araliklari)
                isler.push_back([basliklari_oku, &a] { basliklari_oku(a); });
            isler.push_back([&] {
                QList<Deger> sd;
                const QString liste = yer_tutucular(sd, satis_kimlikleri);
                satis_fisleri = satirlar(b.db, QStringLiteral("SELECT * FROM masraf_fisleri WHERE sales_invoice_id IN (%1) ORDER BY tarih, seri_no").arg(liste), sd);
            });
        }
        if (!kart_kimlikleri.isEmpty()) {
            isler.push_back([&] {
                QList<Deger> kd;
                const QString liste = yer_tutucular(kd, kart_kimlikleri);
                std::string yer;
                Sorgu s(b.db, QStringLiteral("SELECT id, ad FROM stok_karti WHERE id IN (%1)").arg(liste), kd);
                while (s.adim()) {
                    const int i = kart_yeri.bul_paylasilan(s.utf8(0), yer);
                    if (i >= 0)
                        kart_adlari[size_t(i)] = s.sutun(1);
                }
            });
        }
        paylasim.calistir(int(isler.size()), [&](int i) { isler[size_t(i)](); });
        QHash<QString, QJsonValue> unvanlar;
        QStringList cari_kimlikleri;
        for (const BasAraligi& a : bas_araliklari)
            for (const QString& c : a.cariler)
                if (!unvanlar.contains(c)) {
                    unvanlar.insert(c, QJsonValue(QJsonValue::Undefined));
                    cari_kimlikleri << c;
                }
        if (!cari_kimlikleri.isEmpty()) {
            QList<Deger> cd;
            const QString liste = yer_tutucular(cd, cari_kimlikleri);
            Sorgu s(b.db, QStringLiteral("SELECT id, unvan FROM cari WHERE id IN (%1)").arg(liste), cd);
            while (s.adim())
                unvanlar.insert(s.metin(0), s.sutun(1));
        }
        // A line whose sale, partner or card is not found is left out, as the joins of one
        // read would leave it.
        for (SatisBasi& h : baslar) {
            if (!h.var)
                continue;
            h.cari_unvan = unvanlar.value(h.cari_id, QJsonValue(QJsonValue::Undefined));
            h.var = !h.cari_unvan.isUndefined();
        }
    }
    // The sales in their order (date, serial), a rank each; then the lines by rank and place.
    std::vector<int> sira;
    {
        std::vector<int> satis_sirasi(baslar.size()), rutbe(baslar.size());
        for (int i = 0; i < int(baslar.size()); ++i)
            satis_sirasi[size_t(i)] = i;
        std::sort(satis_sirasi.begin(), satis_sirasi.end(), [&](int x, int y) {
            const SatisBasi& a = baslar[size_t(x)];
            const SatisBasi& c = baslar[size_t(y)];
            if (a.tarih_metni != c.tarih_metni)
                return a.tarih_metni < c.tarih_metni;
            if (a.seri_no != c.seri_no)
                return a.seri_no < c.seri_no;
            return x < y;
        });
        for (int i = 0; i < int(satis_sirasi.size()); ++i)
            rutbe[size_t(satis_sirasi[size_t(i)])] = i;
        sira.reserve(kalem_listesi.size());
        for (int i = 0; i < int(kalem_listesi.size()); ++i) {
            const Kalem& k = *kalem_listesi[size_t(i)];
            if (baslar[size_t(k.satis)].var && !kart_adlari[size_t(k.kart)].isUndefined())
                sira.push_back(i);
        }
        std::sort(sira.begin(), sira.end(), [&](int x, int y) {
            const Kalem& a = *kalem_listesi[size_t(x)];
            const Kalem& c = *kalem_listesi[size_t(y)];
            if (a.satis != c.satis)
                return rutbe[size_t(a.satis)] < rutbe[size_t(c.satis)];
            if (a.sira != c.sira)
                return a.sira < c.sira;
            return x < y;
        });
    }
    // Revenue per lot in whole cents of the base currency (exact, so summed as integers).
    std::vector<qint64> lot_hasilati_kurus(size_t(lotlar.size()), 0);
    auto lot_hasilati = [&](int i) { return kurustan(lot_hasilati_kurus[size_t(i)]); };
    int satis_adedi = 0;
    bool kur_eksik = false;
    // The rows made in ranges on the threads (the heads and cards only read), their revenue
    // added up after them in the order of the lines.
    std::vector<PartiSatisi> satis_listesi(sira.size());
    std::vector<qint64> satir_hasilati(sira.size());
    {
        const size_t boy = std::max<size_t>(size_t(std::max(1, bolum.asgari_satir)), (sira.size() + size_t(2 * is_sayisi) - 1) / size_t(2 * is_sayisi));
        const int n = int((sira.size() + boy - 1) / boy);
        paylasim.calistir(n, [&](int p) {
            for (size_t j = size_t(p) * boy; j < std::min(sira.size(), size_t(p + 1) * boy); ++j) {
                const Kalem& k = *kalem_listesi[size_t(sira[j])];
                const SatisBasi& h = baslar[size_t(k.satis)];
                const qint64 tutar = h.yabanci ? cevir(k.tutar, h.pb, h.kur, ana) : k.tutar;
                const qint64 hasilat = h.yabanci ? cevir(k.matrah, h.pb, h.kur, ana) : k.matrah;
                satir_hasilati[j] = hasilat;
                PartiSatisi& r = satis_listesi[j];
                r.tarih = h.tarih;
                r.fis_no = h.fis_no;
                r.cari_unvan = h.cari_unvan;
                r.stok_adi = kart_adlari[size_t(k.kart)];
                r.koli = k.koli;
                r.net_gram = k.gram;
                // In the base currency the stored price as it is, without reading the rate.
                r.fiyat = h.yabanci ? fiyat_cevir(k.fiyat, h.pb, h.kur, ana) : fiyat(k.fiyat);
                r.tutar = tutar;
                r.indirim_payi = tutar - hasilat;
            }
        });
    }
    for (size_t j = 0; j < sira.size(); ++j) {
        const Kalem& k = *kalem_listesi[size_t(sira[j])];
        SatisBasi& h = baslar[size_t(k.satis)];
        if (!h.sayildi) {
            h.sayildi = true;
            ++satis_adedi;
            if (h.yabanci && !h.kur.isString())
                kur_eksik = true;
        }
        if (k.lot >= 0)
            lot_hasilati_kurus[size_t(k.lot)] += satir_hasilati[j];
    }

    // Expense vouchers: those linked to a purchase of the report count whole; one linked to a
    // sale is spread over the purchases the sale drew from, by its line amounts per purchase.
    struct FisPayi {
        QString alis_id;
        QString ad;
        Ondalik tutar;
    };
    QList<FisPayi> fis_paylari;
    // The vouchers of the sales found above (read beside them), and for all of them at once the
    // item names of those without a description and the lines of their sales (before: reads
    // per voucher).
    QHash<QString, QStringList> fis_kalem_adlari;
    {
        QStringList adsizlar;
        for (const QList<QJsonObject>* l : {static_cast<const QList<QJsonObject>*>(&alis_fisleri), static_cast<const QList<QJsonObject>*>(&satis_fisleri)})
            for (const QJsonObject& m : *l)
                if (m.value(QStringLiteral("aciklama")).toString().isEmpty())
                    adsizlar << m.value(QStringLiteral("id")).toString();
        if (!adsizlar.isEmpty()) {
            QList<Deger> fd;
            const QString liste = yer_tutucular(fd, adsizlar);
            Sorgu s(b.db, QStringLiteral("SELECT fis_id, ad FROM masraf_kalemleri WHERE fis_id IN (%1) ORDER BY fis_id, sira").arg(liste), fd);
            while (s.adim())
                fis_kalem_adlari[s.metin(0)] << s.sutun(1).toString();
        }
    }
    auto fis_adi = [&](const QJsonObject& m) {
        const QString a = m.value(QStringLiteral("aciklama")).toString();
        if (!a.isEmpty())
            return a;
        return fis_kalem_adlari.value(m.value(QStringLiteral("id")).toString()).join(QStringLiteral(", "));
    };
    // A voucher's sale: its lines' purchases in line order, with their amounts.
    QHash<QString, QList<QPair<QString, qint64>>> fis_satis_kalemleri;
    {
        QStringList fis_satislari;
        for (const QJsonObject& m : satis_fisleri) {
            const QString sid = m.value(QStringLiteral("sales_invoice_id")).toString();
            if (!fis_satis_kalemleri.contains(sid)) {
                fis_satis_kalemleri.insert(sid, {});
                fis_satislari << sid;
            }
        }
        if (!fis_satislari.isEmpty()) {
            QList<Deger> fd;
            const QString liste = yer_tutucular(fd, fis_satislari);
            Sorgu s(b.db,
                    QStringLiteral("SELECT k.fatura_id, k.tutar_kurus, l.fatura_id FROM satis_kalemleri k JOIN lotlar l ON l.id=k.lot_id "
                                   "WHERE k.fatura_id IN (%1) ORDER BY k.fatura_id, k.sira")
                        .arg(liste),
                    fd);
            while (s.adim())
                fis_satis_kalemleri[s.metin(0)].append({s.sutun(2).toString(), tam(s.sutun(1))});
        }
    }
    for (const QJsonObject& m : alis_fisleri)
        fis_paylari.append({m.value(QStringLiteral("purchase_invoice_id")).toString(), fis_adi(m), kurustan(tam(m.value(QStringLiteral("net_kurus"))))});
    for (const QJsonObject& m : satis_fisleri) {
        QStringList alislar;
        QMap<QString, Ondalik> tutarlar;
        for (const auto& [a, tutar] : fis_satis_kalemleri.value(m.value(QStringLiteral("sales_invoice_id")).toString())) {
            if (!tutarlar.contains(a))
                alislar << a;
            tutarlar[a] += kurustan(tutar);
        }
        QList<Ondalik> t;
        for (const QString& a : alislar)
            t << tutarlar.value(a);
        const QList<Ondalik> paylar = vergi_kurali::indirimi_dagit(t, kurustan(tam(m.value(QStringLiteral("net_kurus")))));
        const QString ad = fis_adi(m);
        for (int i = 0; i < alislar.size(); ++i)
            if (fatura_map.contains(alislar.at(i)))
                fis_paylari.append({alislar.at(i), ad, paylar.at(i)});
    }
    // Each invoice's lots and voucher shares, in their order, found by the invoice.
    QHash<QString, QVector<int>> lot_sirasi, fis_sirasi;
    for (int i = 0; i < lotlar.size(); ++i)
        lot_sirasi[lotlar.at(i).fatura_id] << i;
    for (int i = 0; i < fis_paylari.size(); ++i)
        fis_sirasi[fis_paylari.at(i).alis_id] << i;

    // Figures per invoice, made in ranges of invoices on the threads (everything they read is
    // complete by now), then summed in the invoices' order.
    struct FaturaSonucu {
        Rakamlar r;
        Ondalik hakedis;   // owed to the supplier of a commission purchase
        bool kur_eksik = false;
        std::vector<PartiAlisSatiri> alis;
        std::vector<QJsonObject> satir_masraflari, ek_masraflar;
    };
    std::vector<FaturaSonucu> sonuclar(size_t(faturalar.size()));
    auto faturayi_hesapla = [&](const QJsonObject& f, FaturaSonucu& s) {
        const QString fid = f.value(QStringLiteral("id")).toString();
        const QString pb = f.value(QStringLiteral("para_birimi")).toString();
        const QJsonValue kur = f.value(QStringLiteral("kur_degeri"));
        if (yabanci_mi(pb, ana) && !kur.isString())
            s.kur_eksik = true;
        auto baz = [&](qint64 k) { return kurustan(cevir(k, pb, kur, ana)); };
        Rakamlar& r = s.r;
        r.komisyon = f.value(QStringLiteral("satis_tipi")).toString() == QLatin1String("komisyon");
        for (const AlisKalemi& k : std::as_const(kalemler).value(fid)) {
            const Ondalik deger = std::as_const(kalem_degeri).value(k.id);
            if (k.satir_tipi.toString() == QLatin1String("urun")) {
                r.alis += deger;
            } else {
                r.satir_masraf += deger;
                s.satir_masraflari.push_back(QJsonObject{{QStringLiteral("sira_no"), k.sira + 1},
                                                         {QStringLiteral("stok_adi"), k.stok_adi},
                                                         {QStringLiteral("aciklama"), QJsonValue()},
                                                         {QStringLiteral("tutar"), para(deger)}});
            }
            PartiAlisSatiri a;
            a.stok_adi = k.stok_adi;
            a.palet_sayisi = tam_json(k.palet_sayisi);
            a.adet = tam_json(k.adet);
            a.brut_kilo = gram_json(k.brut_gram);
            a.fire_kg = gram_json(k.fire_gram);
            a.net_kilo = gram_json(k.net_gram);
            a.fiyat = fiyat_cevir(k.fiyat, pb, kur, ana);
            a.indirim_tutari = k.indirim_kurus.isNull() ? QJsonValue() : QJsonValue(para(baz(tam(k.indirim_kurus))));
            a.tutar = para(baz(k.tutar));
            a.satir_tipi = k.satir_tipi;
            s.alis.push_back(std::move(a));
        }
        r.nakliye = baz(tam(f.value(QStringLiteral("nakliye_kurus"))));
        r.gumruk = baz(tam(f.value(QStringLiteral("gumruk_kurus"))));
        r.komisyon_tutari = baz(tam(f.value(QStringLiteral("komisyon_kurus"))));
        r.giris = baz(tam(f.value(QStringLiteral("giris_bedeli_kurus"))));
        for (const QJsonValue& v : QJsonDocument::fromJson(f.value(QStringLiteral("ek_masraflar")).toString().toUtf8()).array()) {
            const QJsonObject e = v.toObject();
            const Ondalik t = baz(kurus(Ondalik::oku(e.value(QStringLiteral("tutar")).toString()).value_or(Ondalik())));
            r.ek += t;
            s.ek_masraflar.push_back(QJsonObject{{QStringLiteral("ad"), e.value(QStringLiteral("ad"))}, {QStringLiteral("tutar"), para(t)}});
        }
        for (const int i : std::as_const(fis_sirasi).value(fid)) {
            const FisPayi& p = fis_paylari.at(i);
            r.fis_masraf += p.tutar;
            s.ek_masraflar.push_back(QJsonObject{{QStringLiteral("ad"), p.ad}, {QStringLiteral("tutar"), para(p.tutar)}});
        }
        r.masraf_toplami = r.nakliye + r.gumruk + r.komisyon_tutari + r.giris + r.ek + r.satir_masraf + r.fis_masraf;

        Ondalik maliyet, satilan_olcu, gelen_olcu;
        for (const int i : std::as_const(lot_sirasi).value(fid)) {
            const stok::Lot& l = lotlar.at(i);
            r.alinan_g += l.gelen_gram.value_or(0);
            r.alinan_k += l.gelen_koli.value_or(0);
            r.satilan_g += l.satilan_gram.value_or(0);
            r.satilan_k += l.satilan_koli.value_or(0);
            r.kalan_g += l.kalan_gram().value_or(0);
            r.kalan_k += l.kalan_koli().value_or(0);
            r.cop_g += l.fire_gram.value_or(0);
            r.cop_k += l.fire_koli.value_or(0);
            r.hasilat += lot_hasilati(i);
            const bool adet = l.olcum == QLatin1String("adet");
            const Ondalik satilan = adet ? Ondalik(l.satilan_koli.value_or(0)) : gramdan(l.satilan_gram.value_or(0));
            const Ondalik gelen = adet ? Ondalik(l.gelen_koli.value_or(0)) : gramdan(l.gelen_gram.value_or(0));
            satilan_olcu += satilan;
            gelen_olcu += gelen;
            const Ondalik deger = std::as_const(kalem_degeri).value(std::as_const(lot_kalemi).value(l.id));
            if (!satilan.sifir_mi())
                maliyet += gelen.sifir_mi() ? deger : (deger * satilan).bolu(gelen, vergi_kurali::BOLUM_BASAMAGI);
        }
        r.masraf_payi = gelen_olcu.sifir_mi() ? Ondalik().yuvarla(2)
                                              : (r.masraf_toplami * satilan_olcu).bolu(gelen_olcu, vergi_kurali::BOLUM_BASAMAGI).yuvarla(2);
        const auto h = hakedisler.constFind(fid);
        if (h != hakedisler.cend()) {
            r.hakedis = tam(h->value(QStringLiteral("tutar_kurus")));
            r.hakedis_tarihi = h->value(QStringLiteral("tarih")).toString();
        }
        if (r.komisyon) {
            // The goods are the supplier's: what the sales leave after the expenses is owed to
            // the supplier, so the business's own result is what remains after that.
            s.hakedis = r.hasilat - r.masraf_toplami;
            r.maliyet = Ondalik().yuvarla(2);
            r.masraf_payi = r.masraf_toplami;
            r.net_kar = r.hasilat - r.masraf_toplami - s.hakedis;
            r.gerceklesen = r.hasilat - r.masraf_toplami - kurustan(r.hakedis.value_or(0));
        } else {
            r.maliyet = maliyet.yuvarla(2);
            r.net_kar = r.hasilat - r.maliyet - r.masraf_payi;
            r.gerceklesen = r.hasilat - r.alis - r.masraf_toplami;
        }
    };
    {
        const size_t n = sonuclar.size();
        const size_t boy = std::max<size_t>(size_t(std::max(1, bolum.asgari_fatura)), (n + size_t(2 * is_sayisi) - 1) / size_t(2 * is_sayisi));
        paylasim.calistir(int((n + boy - 1) / boy), [&](int p) {
            for (size_t i = size_t(p) * boy; i < std::min(n, size_t(p + 1) * boy); ++i)
                faturayi_hesapla(faturalar.at(qsizetype(i)), sonuclar[i]);
        });
    }
    Rakamlar top;
    Ondalik beklenen;
    bool hepsi_komisyon = !faturalar.isEmpty(), hepsi_atildi = true;
    int komisyon_sayisi = 0;
    qint64 atilan = 0;
    QString son_atilma;
    std::vector<PartiAlisSatiri> alis_kalemleri;
    alis_kalemleri.reserve(size_t(kalem_degeri.size()));
    QJsonArray satir_masraflari, ek_masraf_dokumu;
    for (FaturaSonucu& s : sonuclar) {
        const Rakamlar& r = s.r;
        kur_eksik = kur_eksik || s.kur_eksik;
        for (PartiAlisSatiri& a : s.alis)
            alis_kalemleri.push_back(std::move(a));
        for (const QJsonObject& o : s.satir_masraflari)
            satir_masraflari.append(o);
        for (const QJsonObject& o : s.ek_masraflar)
            ek_masraf_dokumu.append(o);
        if (r.komisyon) {
            ++komisyon_sayisi;
            beklenen += s.hakedis;
            hepsi_atildi = hepsi_atildi && r.hakedis.has_value();
            atilan += r.hakedis.value_or(0);
            if (r.hakedis && r.hakedis_tarihi > son_atilma)
                son_atilma = r.hakedis_tarihi;
        } else {
            hepsi_komisyon = false;
        }
        top.alis += r.alis;
        top.satir_masraf += r.satir_masraf;
        top.nakliye += r.nakliye;
        top.gumruk += r.gumruk;
        top.komisyon_tutari += r.komisyon_tutari;
        top.giris += r.giris;
        top.masraf_toplami += r.masraf_toplami;
        top.hasilat += r.hasilat;
        top.maliyet += r.maliyet;
        top.masraf_payi += r.masraf_payi;
        top.net_kar += r.net_kar;
        top.gerceklesen += r.gerceklesen;
        top.alinan_g += r.alinan_g;
        top.alinan_k += r.alinan_k;
        top.satilan_g += r.satilan_g;
        top.satilan_k += r.satilan_k;
        top.kalan_g += r.kalan_g;
        top.kalan_k += r.kalan_k;
        top.cop_g += r.cop_g;
        top.cop_k += r.cop_k;
    }

    // Per stock card, in the order the cards first appear among the lots.
    struct KartDurumu {
        QString ad, olcum;
        bool kg_izlenir = false, koli_izlenir = false, bitti = true;
        qint64 satilan_g = 0, satilan_k = 0, kalan_g = 0, kalan_k = 0;
        Ondalik hasilat;
    };
    QStringList kart_sirasi;
    QMap<QString, KartDurumu> kartlar;
    for (int i = 0; i < lotlar.size(); ++i) {
        const stok::Lot& l = lotlar.at(i);
        if (!kartlar.contains(l.stok_id)) {
            kart_sirasi << l.stok_id;
            kartlar[l.stok_id].ad = l.stok_adi;
            kartlar[l.stok_id].olcum = l.olcum;
        }
        KartDurumu& k = kartlar[l.stok_id];
        k.kg_izlenir = k.kg_izlenir || l.gelen_gram || l.satilan_gram.value_or(0) != 0;
        k.koli_izlenir = k.koli_izlenir || l.gelen_koli || l.satilan_koli.value_or(0) != 0;
        k.satilan_g += l.satilan_gram.value_or(0);
        k.satilan_k += l.satilan_koli.value_or(0);
        k.kalan_g += l.kalan_gram().value_or(0);
        k.kalan_k += l.kalan_koli().value_or(0);
        k.hasilat += lot_hasilati(i);
        k.bitti = k.bitti && !l.acik();
    }
    QJsonArray stok_durumu;
    for (const QString& id : kart_sirasi) {
        const KartDurumu& k = kartlar.value(id);
        const Ondalik satilan = k.olcum == QLatin1String("adet") ? Ondalik(k.satilan_k) : gramdan(k.satilan_g);
        stok_durumu.append(QJsonObject{
            {QStringLiteral("stok_adi"), k.ad},
            {QStringLiteral("satilan_koli"), k.koli_izlenir ? QJsonValue(k.satilan_k) : QJsonValue()},
            {QStringLiteral("satilan_kg"), k.kg_izlenir ? QJsonValue(kilo_metni(k.satilan_g)) : QJsonValue()},
            {QStringLiteral("kalan_koli"), k.koli_izlenir ? QJsonValue(k.kalan_k) : QJsonValue()},
            {QStringLiteral("kalan_kg"), k.kg_izlenir ? QJsonValue(kilo_metni(k.kalan_g)) : QJsonValue()},
            {QStringLiteral("satis_hasilati"), para(k.hasilat)},
            {QStringLiteral("ortalama_satis_fiyati"),
             satilan.sifir_mi() ? QString() : fiyat(k.hasilat.bolu(satilan, vergi_kurali::BOLUM_BASAMAGI).yuvarla(4).metin())},
            {QStringLiteral("bitti"), k.bitti},
        });
    }
    // A sales line in base currency: its amount, and its share of the sale's invoice
    // discount as what separates that amount from the line's revenue, so that the amounts
    // less the shares add up to the revenue exactly (made with the lines above).
    QJsonArray copler;
    for (const QJsonObject& c : fireler)
        copler.append(QJsonObject{{QStringLiteral("tarih"), c.value(QStringLiteral("tarih"))},
                                  {QStringLiteral("seri_no"), tam_json(c.value(QStringLiteral("lot_seri")))},
                                  {QStringLiteral("stok_adi"), c.value(QStringLiteral("stok_adi"))},
                                  {QStringLiteral("koli"), tam_json(c.value(QStringLiteral("koli_sayisi")))},
                                  {QStringLiteral("net_kilo"), gram_json(c.value(QStringLiteral("kilo_gram")))},
                                  {QStringLiteral("sebep"), c.value(QStringLiteral("sebep"))},
                                  {QStringLiteral("aciklama"), c.value(QStringLiteral("aciklama"))}});

    // The header.
    QStringList partiler, tipler, paralar, cariler;
    {
        // Distinct values in the order first met.
        QSet<QString> gorulen[4];
        auto ekle = [&](QStringList& l, QSet<QString>& g, const QJsonObject& f, const char* ad) {
            const QString v = f.value(QLatin1String(ad)).toString();
            if (!g.contains(v)) {
                g.insert(v);
                l << v;
            }
        };
        for (const QJsonObject& f : faturalar) {
            ekle(partiler, gorulen[0], f, "parti_no");
            ekle(tipler, gorulen[1], f, "satis_tipi");
            ekle(paralar, gorulen[2], f, "para_birimi");
            ekle(cariler, gorulen[3], f, "cari_unvan");
        }
    }
    const QJsonObject ilk = faturalar.value(0);
    const QJsonObject son = faturalar.isEmpty() ? QJsonObject() : faturalar.last();
    // A voucher number or a plate names the gathered lots only when it is theirs in common;
    // the first invoice's would stand for all of them.
    auto ortak = [&](const char* anahtar) {
        const QString ad = QString::fromLatin1(anahtar);
        const QJsonValue d = ilk.value(ad);
        if (!d.isString())
            return QString();
        for (const QJsonObject& f : faturalar)
            if (f.value(ad) != d)
                return QString();
        return d.toString();
    };
    QJsonObject fatura{
        {QStringLiteral("parti_no"), partiler.join(QStringLiteral(", "))},
        {QStringLiteral("fatura_sayisi"), faturalar.size()},
        {QStringLiteral("fis_no"), ortak("fis_no")},
        {QStringLiteral("arac_plaka"), ortak("arac_plaka")},
        {QStringLiteral("cari_unvan"), cariler.size() == 1 ? cariler.first() : (cariler.isEmpty() ? QString() : QStringLiteral("Çeşitli tedarikçiler"))},
        {QStringLiteral("tarih"), ilk.value(QStringLiteral("tarih")).toString()},
        {QStringLiteral("son_tarih"), son.value(QStringLiteral("tarih")).toString()},
        {QStringLiteral("satis_tipi"), tipler.size() == 1 ? tipler.first() : (tipler.isEmpty() ? QString() : QStringLiteral("karma"))},
        {QStringLiteral("ana_para_birimi"), ana},
        {QStringLiteral("para_birimi"), paralar.size() == 1 ? paralar.first() : QString()},
        {QStringLiteral("kur_degeri"), faturalar.size() == 1 && ilk.value(QStringLiteral("kur_degeri")).isString() ? oran(ilk.value(QStringLiteral("kur_degeri"))) : QJsonValue(QString())},
        {QStringLiteral("kur_eksik"), kur_eksik},
    };
    if (faturalar.size() == 1)
        fatura.insert(QStringLiteral("purchase_invoice_id"), ilk.value(QStringLiteral("id")));

    QJsonObject rapor{
        {QStringLiteral("fatura"), fatura},
        {QStringLiteral("ozet"),
         QJsonObject{
             {QStringLiteral("alinan_kg"), kilo_metni(top.alinan_g)},
             {QStringLiteral("alinan_adet"), top.alinan_k},
             {QStringLiteral("alis_tutari"), para(top.alis)},
             {QStringLiteral("masraf_toplami"), para(top.masraf_toplami)},
             {QStringLiteral("satilan_kg"), kilo_metni(top.satilan_g)},
             {QStringLiteral("gercek_satilan_kg"), kilo_metni(top.satilan_g)},
             {QStringLiteral("satilan_adet"), top.satilan_k},
             {QStringLiteral("satis_adedi"), satis_adedi},
             {QStringLiteral("satis_hasilati"), para(top.hasilat)},
             {QStringLiteral("satilan_maliyet"), para(top.maliyet)},
             {QStringLiteral("satilan_masraf_payi"), para(top.masraf_payi)},
             {QStringLiteral("kalan_kg"), kilo_metni(top.kalan_g)},
             {QStringLiteral("kalan_adet"), top.kalan_k},
             {QStringLiteral("gerceklesen_kar"), para(top.gerceklesen)},
             {QStringLiteral("net_kar"), para(top.net_kar)},
             {QStringLiteral("cop_kg"), kilo_metni(top.cop_g)},
             {QStringLiteral("cop_adet"), top.cop_k},
         }},
        {QStringLiteral("masraflar"),
         QJsonObject{{QStringLiteral("nakliye_tutari"), para(top.nakliye)},
                     {QStringLiteral("gumruk_tutari"), para(top.gumruk)},
                     {QStringLiteral("komisyon_tutari"), para(top.komisyon_tutari)},
                     {QStringLiteral("giris_bedeli"), para(top.giris)},
                     {QStringLiteral("satir_masraflari"), para(top.satir_masraf)}}},
        {QStringLiteral("stok_durumu"), stok_durumu},
        {QStringLiteral("copler"), copler},
        {QStringLiteral("ek_masraf_dokumu"), ek_masraf_dokumu},
        {QStringLiteral("satir_masraflari"), satir_masraflari},
    };
    if (!faturalar.isEmpty())
        rapor.insert(QStringLiteral("hakedis"), QJsonObject{{QStringLiteral("komisyon_mu"), hepsi_komisyon},
                                                           {QStringLiteral("beklenen"), para(beklenen)},
                                                           {QStringLiteral("atildi"), komisyon_sayisi > 0 && hepsi_atildi},
                                                           {QStringLiteral("tutar"), para(atilan)},
                                                           {QStringLiteral("tarih"), son_atilma}});
    return PartiRaporu{rapor, std::move(alis_kalemleri), std::move(satis_listesi)};
}

namespace {

QJsonObject alis_nesnesi(const PartiAlisSatiri& a)
{
    return QJsonObject{{QStringLiteral("stok_adi"), a.stok_adi},
                       {QStringLiteral("palet_sayisi"), a.palet_sayisi},
                       {QStringLiteral("adet"), a.adet},
                       {QStringLiteral("brut_kilo"), a.brut_kilo},
                       {QStringLiteral("fire_kg"), a.fire_kg},
                       {QStringLiteral("net_kilo"), a.net_kilo},
                       {QStringLiteral("fiyat"), a.fiyat},
                       {QStringLiteral("indirim_tutari"), a.indirim_tutari},
                       {QStringLiteral("tutar"), a.tutar},
                       {QStringLiteral("satir_tipi"), a.satir_tipi}};
}

QJsonObject satis_nesnesi(const PartiSatisi& s)
{
    return QJsonObject{{QStringLiteral("tarih"), s.tarih},
                       {QStringLiteral("fis_no"), s.fis_no},
                       {QStringLiteral("cari_unvan"), s.cari_unvan},
                       {QStringLiteral("stok_adi"), s.stok_adi},
                       {QStringLiteral("koli"), s.koli ? QJsonValue(*s.koli) : QJsonValue()},
                       {QStringLiteral("net_kilo"), s.net_gram ? QJsonValue(ticaret::kilo_metni(*s.net_gram)) : QJsonValue()},
                       {QStringLiteral("fiyat"), s.fiyat},
                       {QStringLiteral("tutar"), ticaret::para(s.tutar)},
                       {QStringLiteral("indirim_payi"), ticaret::para(s.indirim_payi)}};
}

// An object's members as Qt writes them, without its braces.
QByteArray uyeleri(const QJsonObject& o)
{
    const QByteArray t = QJsonDocument(o).toJson(QJsonDocument::Compact);
    return t.mid(1, t.size() - 2);
}

} // namespace

QJsonObject PartiRaporu::butun() const
{
    QJsonArray alis, a;
    for (const PartiAlisSatiri& k : alis_kalemleri)
        alis.append(alis_nesnesi(k));
    for (const PartiSatisi& s : satislar)
        a.append(satis_nesnesi(s));
    QJsonObject o = govde;
    o.insert(QStringLiteral("alis_kalemleri"), alis);
    o.insert(QStringLiteral("satislar"), a);
    return o;
}

// Keys in name order as a Qt object writes them: the purchase lines and the sales lines one by
// one, each in its place among the rest, which are written as Qt writes them.
void PartiRaporu::yaz(JsonYazici& y) const
{
    QJsonObject ilk, once, sonra;
    for (auto it = govde.begin(); it != govde.end(); ++it)
        (it.key() < QLatin1String("alis_kalemleri") ? ilk : it.key() < QLatin1String("satislar") ? once : sonra).insert(it.key(), it.value());
    y.nesne_ac();
    if (!ilk.isEmpty())
        y.uyeler(uyeleri(ilk));
    y.anahtar("alis_kalemleri").dizi_ac();
    for (const PartiAlisSatiri& a : alis_kalemleri) {
        y.nesne_ac();
        y.anahtar("adet").deger(a.adet);
        y.anahtar("brut_kilo").deger(a.brut_kilo);
        y.anahtar("fire_kg").deger(a.fire_kg);
        y.anahtar("fiyat").deger(a.fiyat);
        y.anahtar("indirim_tutari").deger(a.indirim_tutari);
        y.anahtar("net_kilo").deger(a.net_kilo);
        y.anahtar("palet_sayisi").deger(a.palet_sayisi);
        y.anahtar("satir_tipi").deger(a.satir_tipi);
        y.anahtar("stok_adi").deger(a.stok_adi);
        y.anahtar("tutar").deger(a.tutar);
        y.nesne_kapat();
        y.akit();
    }
    y.dizi_kapat();
    y.uyeler(uyeleri(once));
    y.anahtar("satislar").dizi_ac();
    // A period's sales lines are hundreds of thousands: written in pieces on other threads
    // (the lines are read only) and handed on in order.
    auto satislari_yaz = [this](JsonYazici& j, size_t bas, size_t son) {
        for (size_t i = bas; i < son; ++i) {
            const PartiSatisi& s = satislar[i];
            j.nesne_ac();
            j.anahtar("cari_unvan").deger(s.cari_unvan);
            j.anahtar("fis_no").deger(s.fis_no);
            j.anahtar("fiyat").metin(s.fiyat);
            j.anahtar("indirim_payi").sabit(s.indirim_payi, 2);
            j.anahtar("koli");
            s.koli ? j.tam(*s.koli) : j.bos();
            j.anahtar("net_kilo");
            s.net_gram ? j.sabit(*s.net_gram, 3) : j.bos();
            j.anahtar("stok_adi").deger(s.stok_adi);
            j.anahtar("tarih").deger(s.tarih);
            j.anahtar("tutar").sabit(s.tutar, 2);
            j.nesne_kapat();
            j.akit();
        }
    };
    const size_t parca = size_t(SiraliYazim::parca_boyu(4000));
    if (satislar.size() <= parca) {
        satislari_yaz(y, 0, satislar.size());
    } else {
        SiraliYazim yazim(y);
        for (size_t bas = 0; bas < satislar.size(); bas += parca)
            yazim.ekle([&satislari_yaz, bas, son = std::min(bas + parca, satislar.size())](JsonYazici& j) { satislari_yaz(j, bas, son); });
        yazim.bitir();
    }
    y.dizi_kapat();
    y.uyeler(uyeleri(sonra));
    y.nesne_kapat();
}

QJsonObject parti_raporu(Baglam& b, const QJsonObject& sirket, const QStringList& idler) { return parti_raporu_parcali(b, sirket, idler).butun(); }
