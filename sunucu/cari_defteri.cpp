#include "cari_defteri.h"

#include "json_yazici.h"
#include "sirali_yazim.h"
#include "sorgu_plani.h"
#include "ticaret.h"
#include "veritabani.h"

#include <QSet>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace defter_ic {

std::unordered_map<std::string, std::string> satis_partileri(Veritabani& db, const QList<Deger>& d, bool carili);

QString islem(const QString& tur)
{
    if (tur == QLatin1String("tahsilat"))
        return QStringLiteral("satis");
    return tur;
}

} // namespace defter_ic

namespace defter {

QList<Satir> satirlar(Baglam& b, const QString& company, const Kapsam& k)
{
    // The lot numbers of the scope's sales (distinct, in line order), from the lines' own
    // index and their kept `lot_parti_no`; the other owners' facts (a purchase's lot number,
    // a voucher's linked lot and note, a sale's note) are joined in the ledger reads below, by
    // key, instead of maps of the company's every purchase, voucher and sale. One partner's
    // rows go along the partner's indexes (`+` keeps the company's out of them).
    QList<Deger> pd{company};
    if (k.cari_id)
        pd << *k.cari_id;
    const std::unordered_map<std::string, std::string> satis_partileri = defter_ic::satis_partileri(b.db, pd, k.cari_id.has_value());
    auto satis_partisi = [&](const QString& id) {
        const auto i = satis_partileri.find(id.toStdString());
        return i == satis_partileri.end() ? QString() : QString::fromStdString(i->second);
    };

    QList<Satir> sonuc;
    {
        QString sql = QStringLiteral("SELECT c.tarih, c.sira_zamani, c.period_id, c.business_partner_id, c.tur, c.borc_kurus, c.alacak_kurus, coalesce(c.belge_no,''), "
                                     "coalesce(c.aciklama,''), c.kaynak_turu, c.kaynak_id, c.bilgi, coalesce(c.odeme_tipi,''), coalesce(a.parti_no, ''), coalesce(ma.parti_no, '') "
                                     "FROM cari_kayitlari c "
                                     "LEFT JOIN alis_faturalari a ON c.kaynak_turu='alis' AND a.id=c.kaynak_id AND a.company_id=c.company_id "
                                     "LEFT JOIN masraf_fisleri m ON c.kaynak_turu='masraf_fisi' AND m.id=c.kaynak_id AND m.company_id=c.company_id "
                                     "LEFT JOIN alis_faturalari ma ON ma.id=m.purchase_invoice_id WHERE %1")
                          .arg(k.cari_id ? QStringLiteral("+c.company_id=?") : QStringLiteral("c.company_id=?"));
        QList<Deger> d{company};
        if (k.period_id) {
            sql += QStringLiteral(" AND c.period_id=?");
            d << *k.period_id;
        } else {
            sql += QStringLiteral(" AND c.tur<>'acilis'");
        }
        if (k.cari_id) {
            sql += QStringLiteral(" AND c.business_partner_id=?");
            d << *k.cari_id;
        }
        if (!k.bilgi)
            sql += QStringLiteral(" AND c.bilgi=0");
        // Collections written by older versions named their payment type by its code.
        std::optional<QMap<QString, QString>> etiketler;
        Sorgu s(b.db, sql, d);
        while (s.adim()) {
            Satir r;
            r.tarih = s.metin(0);
            r.sira = s.metin(1);
            r.period_id = s.metin(2);
            r.cari_id = s.metin(3);
            r.tur = s.metin(4);
            r.belge_tipi = r.tur;
            r.islem = defter_ic::islem(r.tur);
            r.borc = s.tam(5);
            r.alacak = s.tam(6);
            r.belge_no = s.metin(7);
            r.aciklama = s.metin(8);
            r.kaynak_turu = s.metin(9);
            r.kaynak_id = s.metin(10);
            r.bilgi = s.tam(11) == 1;
            const QString odeme_tipi = s.metin(12);
            if (!odeme_tipi.isEmpty() && r.aciklama == ticaret::odeme_aciklamasi(odeme_tipi)) {
                if (!etiketler) {
                    etiketler.emplace();
                    Sorgu e(b.db, QStringLiteral("SELECT deger, etiket FROM liste_ogesi WHERE tenant_id=? AND liste_kodu='odeme_tipi'"), {b.tenant()});
                    while (e.adim())
                        if (!e.metin(1).trimmed().isEmpty())
                            etiketler->insert(e.metin(0), e.metin(1));
                }
                r.aciklama = ticaret::odeme_aciklamasi(etiketler->value(odeme_tipi, odeme_tipi));
            }
            if (r.kaynak_turu == QLatin1String("satis"))
                r.parti_no = satis_partisi(r.kaynak_id);
            else if (r.kaynak_turu == QLatin1String("alis"))
                r.parti_no = s.metin(13);
            else if (r.kaynak_turu == QLatin1String("masraf_fisi"))
                r.parti_no = s.metin(14);
            sonuc.append(r);
        }
    }
    {
        QString sql = QStringLiteral("SELECT h.id, h.tarih, coalesce(h.sira_zamani, substr(h.olusturma_tarihi,1,23) || '#0'), h.period_id, "
                                     "coalesce(h.business_partner_id,''), h.islem_tipi, h.tutar_kurus, coalesce(h.belge_no,''), coalesce(h.aciklama,''), "
                                     "coalesce(h.kaynak_turu,''), coalesce(h.kaynak_id,''), k.ad, h.para_birimi, coalesce(s.aciklama, ''), coalesce(m.aciklama, ''), "
                                     "coalesce(ma.parti_no, '') FROM kasa_hareketi h JOIN kasa k ON k.id=h.cash_register_id "
                                     "LEFT JOIN satis_faturalari s ON h.kaynak_turu='satis' AND s.id=h.kaynak_id AND s.company_id=h.company_id%1 "
                                     "LEFT JOIN masraf_fisleri m ON h.kaynak_turu='masraf_fisi' AND m.id=h.kaynak_id AND m.company_id=h.company_id "
                                     "LEFT JOIN alis_faturalari ma ON ma.id=m.purchase_invoice_id "
                                     "WHERE %2")
                          .arg(k.cari_id ? QStringLiteral(" AND s.business_partner_id=?") : QString(),
                               k.cari_id ? QStringLiteral("+h.company_id=?") : QStringLiteral("h.company_id=?"));
        QList<Deger> d;
        if (k.cari_id)
            d << *k.cari_id;
        d << company;
        if (k.period_id) {
            sql += QStringLiteral(" AND h.period_id=?");
            d << *k.period_id;
        }
        if (k.cari_id) {
            sql += QStringLiteral(" AND h.business_partner_id=?");
            d << *k.cari_id;
        } else if (!k.carisizler) {
            sql += QStringLiteral(" AND h.business_partner_id IS NOT NULL");
        }
        Sorgu s(b.db, sql, d);
        while (s.adim()) {
            Satir r;
            r.tarih = s.metin(1);
            r.sira = s.metin(2);
            r.period_id = s.metin(3);
            r.cari_id = s.metin(4);
            r.tur = s.metin(5);
            const qint64 tutar = s.tam(6);
            if (r.tur == QLatin1String("odeme"))
                r.borc = tutar;
            else
                r.alacak = tutar;
            r.belge_no = s.metin(7);
            r.kaynak_turu = s.metin(9);
            r.kasa = s.metin(11);
            r.para_birimi = s.metin(12);
            if (r.kaynak_turu.isEmpty()) {
                r.belge_tipi = r.islem = r.tur;
                r.aciklama = s.metin(8);
                r.kaynak_id = s.metin(0);
                r.duzenlenebilir = true;
            } else if (r.kaynak_turu == QLatin1String("satis")) {
                r.belge_tipi = QStringLiteral("tahsilat");
                r.islem = QStringLiteral("satis");
                r.kaynak_id = s.metin(10);
                r.parti_no = satis_partisi(r.kaynak_id);
                const QString n = s.metin(13);
                r.aciklama = n.isEmpty() ? QStringLiteral("Peşin tahsilat") : n;
            } else if (r.kaynak_turu == QLatin1String("masraf_fisi")) {
                r.belge_tipi = r.islem = QStringLiteral("masraf_fisi");
                r.kaynak_id = s.metin(10);
                r.parti_no = s.metin(15);
                const QString n = s.metin(14);
                r.aciklama = n.isEmpty() ? QStringLiteral("Masraf kasadan ödendi") : n;
            } else {
                // A movement a fixture tied to some other owner.
                r.belge_tipi = r.tur;
                r.islem = r.kaynak_turu;
                r.kaynak_id = s.metin(10);
                r.aciklama = s.metin(8);
            }
            sonuc.append(r);
        }
    }
    return sonuc;
}

// The two sums of a scope: account rows and cash movements, per partner. One partner's sum
// goes through the partner's own index (`+` keeps the company's out of it).
QPair<QString, QString> bakiye_sorgulari(bool donemli, bool carili)
{
    const QString sirket = carili ? QStringLiteral("+company_id=?") : QStringLiteral("company_id=?");
    QString k1 = QStringLiteral(" WHERE ") + sirket + QStringLiteral(" AND bilgi=0");
    QString k2 = QStringLiteral(" WHERE ") + sirket + QStringLiteral(" AND business_partner_id IS NOT NULL");
    if (donemli) {
        k1 += QStringLiteral(" AND period_id=?");
        k2 += QStringLiteral(" AND period_id=?");
    } else {
        k1 += QStringLiteral(" AND tur<>'acilis'");
    }
    if (carili) {
        k1 += QStringLiteral(" AND business_partner_id=?");
        k2 += QStringLiteral(" AND business_partner_id=?");
    }
    return {QStringLiteral("SELECT business_partner_id, sum(borc_kurus - alacak_kurus) FROM cari_kayitlari%1 GROUP BY business_partner_id").arg(k1),
            QStringLiteral("SELECT business_partner_id, sum(CASE islem_tipi WHEN 'odeme' THEN tutar_kurus ELSE -tutar_kurus END) FROM kasa_hareketi%1 "
                           "GROUP BY business_partner_id")
                .arg(k2)};
}

const QString CARI_DONEM_KAYITLARI = sorgu_plani::kaydet("cari_bakiyesi_donem_kayitlari", bakiye_sorgulari(true, true).first);
const QString CARI_DONEM_KASASI = sorgu_plani::kaydet("cari_bakiyesi_donem_kasasi", bakiye_sorgulari(true, true).second);
const QString CARI_TUM_KAYITLARI = sorgu_plani::kaydet("cari_bakiyesi_tum_kayitlari", bakiye_sorgulari(false, true).first);
const QString CARI_TUM_KASASI = sorgu_plani::kaydet("cari_bakiyesi_tum_kasasi", bakiye_sorgulari(false, true).second);

QMap<QString, qint64> bakiyeler(Baglam& b, const QString& company, const std::optional<QString>& period, const std::optional<QString>& cari)
{
    QMap<QString, qint64> m;
    QList<Deger> d{company};
    if (period)
        d << *period;
    if (cari)
        d << *cari;
    const QPair<QString, QString> sql = bakiye_sorgulari(period.has_value(), cari.has_value());
    Sorgu s(b.db, sql.first, d);
    while (s.adim())
        m[s.metin(0)] += s.tam(1);
    Sorgu h(b.db, sql.second, d);
    while (h.adim())
        m[h.metin(0)] += h.tam(1);
    return m;
}

} // namespace defter

namespace defter_ic {

std::string_view gorunum(QByteArrayView v) { return std::string_view(v.data(), size_t(v.size())); }

const QString SATIS_PARTILERI = sorgu_plani::kaydet(
    "defter_satis_partileri",
    QStringLiteral("SELECT f.id, coalesce(k.lot_parti_no, k.oksuz_parti_no) FROM satis_faturalari f JOIN satis_kalemleri k ON k.fatura_id=f.id "
                   "WHERE f.company_id=?1 ORDER BY f.tarih, f.olusturma_tarihi, f.seri_no, f.rowid, k.sira"));
const QString CARININ_SATIS_PARTILERI =
    QStringLiteral("SELECT f.id, coalesce(k.lot_parti_no, k.oksuz_parti_no) FROM satis_faturalari f JOIN satis_kalemleri k ON k.fatura_id=f.id "
                   "WHERE +f.company_id=?1 AND f.business_partner_id=?2 ORDER BY f.rowid, k.sira");

// The lot numbers of each sale (distinct, in line order, joined by ", "), from one read of
// the sales lines along their indexes (the sales in the order of their day index, which
// holds a sale's lines together), each line carrying its lot's purchase number.
std::unordered_map<std::string, std::string> satis_partileri(Veritabani& db, const QList<Deger>& d, bool carili)
{
    std::unordered_map<std::string, std::string> m;
    Sorgu s(db, carili ? CARININ_SATIS_PARTILERI : SATIS_PARTILERI, d);
    std::string id, liste;
    std::vector<std::string> gorulen;
    auto bitir = [&] {
        if (!liste.empty())
            m.emplace(id, liste);
    };
    while (s.adim()) {
        const std::string_view f = gorunum(s.utf8(0));
        if (f != id) {
            bitir();
            id.assign(f);
            liste.clear();
            gorulen.clear();
        }
        if (s.bos_mu(1))
            continue;
        std::string p(gorunum(s.utf8(1)));
        if (std::find(gorulen.begin(), gorulen.end(), p) != gorulen.end())
            continue;
        if (!gorulen.empty())
            liste += ", ";
        liste += p;
        gorulen.push_back(std::move(p));
    }
    bitir();
    return m;
}

// One sale's lot numbers as `satis_partileri` gives them (distinct, in line order, joined by
// ", "). One partner's ledger looks each up when it reaches the sale: one search of the lines'
// covering index. The whole ledger reads them all first, in one pass along the company's own
// covering index of the lines (in sale id order, each sale's lines together): a search per
// sale, some hundred thousand of them, took three times as long as that pass and the map.
// The sale is the company's (and the partner's): an account row's owner is written with it,
// and a cash movement's is checked by the read's own join of the sale.
const QString SATISIN_PARTILERI = sorgu_plani::kaydet(
    "defter_satisin_partileri",
    QStringLiteral("SELECT coalesce(lot_parti_no, oksuz_parti_no) FROM satis_kalemleri WHERE fatura_id=?1 ORDER BY sira"));
const QString SIRKETIN_SATIS_PARTILERI = sorgu_plani::kaydet(
    "defter_sirketin_satis_partileri",
    QStringLiteral("SELECT fatura_id, coalesce(lot_parti_no, oksuz_parti_no) FROM satis_kalemleri WHERE company_id=?1 ORDER BY fatura_id, sira"));

// A sale's lot list made line by line: distinct lot numbers in line order, after ", ".
class PartiListesi
{
public:
    void basla()
    {
        liste_.clear();
        gorulen_.clear();
    }
    void ekle(std::string_view p)
    {
        // Few lines a sale: a look along the ones seen.
        for (const auto& [bas, uzunluk] : gorulen_)
            if (std::string_view(liste_.data() + bas, uzunluk) == p)
                return;
        if (!liste_.isEmpty())
            liste_.append(", ");
        gorulen_.emplace_back(size_t(liste_.size()), p.size());
        liste_.append(p.data(), qsizetype(p.size()));
    }
    const QByteArray& liste() const { return liste_; }

private:
    QByteArray liste_;
    std::vector<std::pair<size_t, size_t>> gorulen_;   // each lot number's place in liste_
};

class SatisPartileri
{
public:
    // `sirket`: every sale of that company read at once; nothing: each looked up when asked.
    SatisPartileri(Veritabani& db, const std::optional<QByteArray>& sirket) : s_(db, SATISIN_PARTILERI)
    {
        if (sirket)
            hepsini_oku(db, *sirket);
    }
    // Every sale read at once: then `hepsinde_bul` answers, from any thread.
    bool hepsi() const { return hepsi_; }
    QByteArrayView hepsinde_bul(QByteArrayView satis) const
    {
        const auto i = m_.find(gorunum(satis));
        return i == m_.end() ? QByteArrayView() : QByteArrayView(i->second.data(), qsizetype(i->second.size()));
    }
    // Valid until the next call.
    QByteArrayView bul(QByteArrayView satis)
    {
        if (hepsi_) {
            const auto i = m_.find(gorunum(satis));
            return i == m_.end() ? QByteArrayView() : QByteArrayView(i->second.data(), qsizetype(i->second.size()));
        }
        if (gorunum(satis) == id_)
            return liste_.liste();
        s_.sifirla();
        s_.bagla_utf8(1, satis);
        id_.assign(satis.data() ? satis.data() : "", size_t(satis.size()));
        liste_.basla();
        while (s_.adim())
            if (!s_.bos_mu(0))
                liste_.ekle(gorunum(s_.utf8(0)));
        return liste_.liste();
    }

private:
    void hepsini_oku(Veritabani& db, const QByteArray& sirket)
    {
        hepsi_ = true;
        Sorgu s(db, SIRKETIN_SATIS_PARTILERI);
        s.bagla_utf8(1, sirket);
        // Sale ids and their lists in one block, as offsets while it grows; looked up by views.
        std::vector<std::pair<qsizetype, qsizetype>> yerler;   // id, list: offset and size in metin_
        std::string id;
        bool acik = false;
        auto bitir = [&] {
            if (!acik || liste_.liste().isEmpty())
                return;
            yerler.emplace_back(metin_.size(), qsizetype(id.size()));
            metin_.append(id.data(), qsizetype(id.size()));
            yerler.emplace_back(metin_.size(), liste_.liste().size());
            metin_.append(liste_.liste());
        };
        while (s.adim()) {
            const std::string_view f = gorunum(s.utf8(0));
            if (!acik || f != id) {
                bitir();
                id.assign(f);
                liste_.basla();
                acik = true;
            }
            if (!s.bos_mu(1))
                liste_.ekle(gorunum(s.utf8(1)));
        }
        bitir();
        m_.reserve(yerler.size() / 2);
        for (size_t i = 0; i + 1 < yerler.size(); i += 2)
            m_.emplace(std::string_view(metin_.constData() + yerler[i].first, size_t(yerler[i].second)),
                       std::string_view(metin_.constData() + yerler[i + 1].first, size_t(yerler[i + 1].second)));
    }

    Sorgu s_;
    std::string id_;
    PartiListesi liste_;
    bool hepsi_ = false;
    QByteArray metin_;
    std::unordered_map<std::string_view, std::string_view> m_;
};

// Ids to names from one read, found without a copy of the id: the texts live in one block.
class Adlar
{
public:
    Adlar(Veritabani& db, const QString& sql, const QList<Deger>& d)
    {
        Sorgu s(db, sql, d);
        std::vector<std::pair<qsizetype, qsizetype>> yerler;   // id, name: offsets in metin_
        while (s.adim()) {
            const QByteArrayView id = s.utf8(0), ad = s.utf8(1);
            yerler.emplace_back(metin_.size(), id.size());
            metin_.append(id);
            yerler.emplace_back(metin_.size(), ad.size());
            metin_.append(ad);
        }
        m_.reserve(yerler.size() / 2);
        for (size_t i = 0; i + 1 < yerler.size(); i += 2)
            m_.emplace(std::string_view(metin_.constData() + yerler[i].first, size_t(yerler[i].second)),
                       std::string_view(metin_.constData() + yerler[i + 1].first, size_t(yerler[i + 1].second)));
    }
    // No data(): not found (an empty name is found, with an empty text).
    std::string_view bul(QByteArrayView id) const
    {
        const auto i = m_.find(gorunum(id));
        return i == m_.end() ? std::string_view() : std::string_view(i->second.data() ? i->second.data() : "", i->second.size());
    }

private:
    QByteArray metin_;
    std::unordered_map<std::string_view, std::string_view> m_;
};

// The two ledgers newest first, each along its own index (`defter_sirasi` and the cash
// movements' expression index), with what a row shows of its owner looked up by key only for
// the rows of that owner's kind: a join searched the purchases, vouchers and sales for every
// row of the ledger, most of which have no such owner.
QString hesap_sorgusu(bool carili, const QString& aralik = QString())
{
    return QStringLiteral("SELECT c.tarih, c.sira_zamani, c.business_partner_id, c.tur, c.borc_kurus, c.alacak_kurus, coalesce(c.belge_no,''), "
                          "coalesce(c.aciklama,''), c.kaynak_turu, c.kaynak_id, coalesce(c.odeme_tipi,''), coalesce(CASE c.kaynak_turu "
                          "WHEN 'alis' THEN (SELECT a.parti_no FROM alis_faturalari a WHERE a.id=c.kaynak_id AND a.company_id=c.company_id) "
                          "WHEN 'masraf_fisi' THEN (SELECT ma.parti_no FROM masraf_fisleri m JOIN alis_faturalari ma ON ma.id=m.purchase_invoice_id "
                          "WHERE m.id=c.kaynak_id AND m.company_id=c.company_id) END, '') "
                          "FROM cari_kayitlari c "
                          "WHERE %1%2 AND c.tur<>'acilis' AND c.bilgi=0 ORDER BY c.tarih DESC, c.sira_zamani DESC, c.rowid DESC")
        .arg(carili ? QStringLiteral("+c.company_id=?1 AND c.business_partner_id=?2") : QStringLiteral("c.company_id=?1"), aralik);
}

// A sale's note comes after a mark, so that one search tells both whether the sale is the
// company's (and the partner's) and what its note is: null when it is not.
QString kasa_sorgusu(bool carili, const QString& aralik = QString())
{
    return QStringLiteral("SELECT h.tarih, coalesce(h.sira_zamani, substr(h.olusturma_tarihi,1,23) || '#0'), coalesce(h.business_partner_id,''), "
                          "h.islem_tipi, h.tutar_kurus, coalesce(h.belge_no,''), coalesce(h.aciklama,''), coalesce(h.kaynak_turu,''), "
                          "coalesce(h.kaynak_id,''), h.cash_register_id, h.para_birimi, h.id, "
                          "CASE WHEN h.kaynak_turu='satis' THEN (SELECT '+' || coalesce(s.aciklama,'') FROM satis_faturalari s "
                          "WHERE s.id=h.kaynak_id AND s.company_id=h.company_id%2) END, "
                          "coalesce(CASE WHEN h.kaynak_turu='masraf_fisi' THEN (SELECT m.aciklama FROM masraf_fisleri m "
                          "WHERE m.id=h.kaynak_id AND m.company_id=h.company_id) END, ''), "
                          "coalesce(CASE WHEN h.kaynak_turu='masraf_fisi' THEN (SELECT ma.parti_no FROM masraf_fisleri m "
                          "JOIN alis_faturalari ma ON ma.id=m.purchase_invoice_id WHERE m.id=h.kaynak_id AND m.company_id=h.company_id) END, '') "
                          "FROM kasa_hareketi h "
                          "WHERE %1%3 ORDER BY h.tarih DESC, coalesce(h.sira_zamani, substr(h.olusturma_tarihi,1,23) || '#0') DESC, h.rowid DESC")
        .arg(carili ? QStringLiteral("+h.company_id=?1 AND h.business_partner_id=?2") : QStringLiteral("h.company_id=?1"),
             carili ? QStringLiteral(" AND s.business_partner_id=?2") : QString(), aralik);
}

// The whole ledger is read in date ranges (see SiraliParcalar), their bounds ?3 and ?4; the
// plans kept are those of a range between two dates.
constexpr int ARALIK_PARAMETRESI = 3;
const QString HESAP_ARALIGI = sorgu_plani::kaydet("defter_hesap_satirlari", hesap_sorgusu(false, QStringLiteral(" AND c.tarih>=?3 AND c.tarih<?4")));
const QString KASA_ARALIGI = sorgu_plani::kaydet("defter_kasa_satirlari", kasa_sorgusu(false, QStringLiteral(" AND h.tarih>=?3 AND h.tarih<?4")));

} // namespace defter_ic

namespace defter {

void hareketleri_yaz(Veritabani& db, const HareketSecimi& sec, JsonYazici& y)
{
    using defter_ic::gorunum;
    const bool carili = sec.cari_id.has_value();
    QList<Deger> d{sec.company_id};
    if (carili)
        d << *sec.cari_id;
    const QByteArray sirket = sec.company_id.toUtf8();
    // The whole ledger in date ranges of about equal rows. A partner's list is short and looks
    // its sales up one by one on this thread: one range.
    std::vector<QByteArray> sinirlar;
    if (!carili)
        sinirlar = SiraliParcalar::tarih_sinirlari(db, {"cari_kayitlari", "kasa_hareketi"}, d, 8000);
    const int aralik_sayisi = int(sinirlar.size()) + 1;
    // Before the tables below, so that they and every range's rows are of one snapshot (one
    // taken again beside the borrowed connections' if something was committed since the
    // request began: then only the borders were counted in an earlier one). A list of one
    // range needs no other connection.
    OrtakOkuma okuma(db, aralik_sayisi > 1 ? SiraliParcalar::EK_OKUYUCU : 0);
    defter_ic::SatisPartileri partiler(db, carili ? std::nullopt : std::optional<QByteArray>(sirket));
    const defter_ic::Adlar unvanlar(db, QStringLiteral("SELECT id, unvan FROM cari WHERE company_id=?"), {sec.company_id});
    const defter_ic::Adlar kasalar(db, QStringLiteral("SELECT id, ad FROM kasa"), {});
    // Collections written by older versions named their payment type by its code.
    QMap<QString, QString> etiketler;
    {
        Sorgu e(db, QStringLiteral("SELECT deger, etiket FROM liste_ogesi WHERE tenant_id=? AND liste_kodu='odeme_tipi'"), {sec.tenant_id});
        while (e.adim())
            if (!e.metin(1).trimmed().isEmpty())
                etiketler.insert(e.metin(0), e.metin(1));
    }
    auto u8 = [](std::string_view v) { return QByteArrayView(v.data(), qsizetype(v.size())); };
    const QByteArray ana = sec.ana_para_birimi.toUtf8();
    // One row, its keys in name order (as the list always came, from Qt's objects).
    struct Satir {
        QByteArrayView tarih, sira, islem, kasa, cari_id, parti_no, belge_no, aciklama, para_birimi, kaynak_id;
        std::string_view cari;
        QByteArrayView aciklama_json;   // the text as JSON, when it is not the stored text
        bool metinli = false;
        qint64 borc = 0, alacak = 0;
        bool duzenlenebilir = false;
    };
    // The row in one reservation of the writer, its pieces copied in by hand: a call per
    // member (a size check, a resize and a comma check each) was a third of the list's time.
    auto yaz = [&ana, u8](const Satir& r, JsonYazici& y) {
        using J = JsonYazici;
        const QByteArrayView para_birimi = r.para_birimi.isEmpty() ? QByteArrayView(ana) : r.para_birimi;
        const QByteArrayView cari = u8(r.cari);
        auto en_cok = [](QByteArrayView m) { return m.size() * 6 + 2; };
        // The keys, the punctuation and the literals take under 256 bytes; each amount 26.
        const qsizetype n = 256 + 2 * 26 + en_cok(r.sira) + (r.metinli ? r.aciklama_json.size() : en_cok(r.aciklama)) + en_cok(r.belge_no)
                            + en_cok(cari) + en_cok(r.cari_id) + en_cok(r.islem) + en_cok(r.kasa) + en_cok(r.kaynak_id) + en_cok(para_birimi)
                            + en_cok(r.parti_no) + en_cok(r.tarih);
        char* q = y.ham_yer(n);
        q = J::utf8_yaz(J::kopyala(q, "{\"_sira_zamani\":"), r.sira);
        q = J::kopyala(q, ",\"aciklama\":");
        q = r.metinli ? J::kopyala(q, r.aciklama_json) : J::utf8_yaz(q, r.aciklama);
        q = J::sabit_yaz(J::kopyala(q, ",\"alacak\":"), r.alacak, 2);
        q = J::utf8_yaz(J::kopyala(q, ",\"belge_no\":"), r.belge_no);
        q = J::sabit_yaz(J::kopyala(q, ",\"borc\":"), r.borc, 2);
        q = J::utf8_yaz(J::kopyala(q, ",\"cari\":"), cari);
        q = J::kopyala(q, ",\"cari_id\":");
        q = r.cari_id.isEmpty() ? J::kopyala(q, "null") : J::utf8_yaz(q, r.cari_id);
        q = J::kopyala(J::kopyala(q, ",\"duzenlenebilir\":"), r.duzenlenebilir ? "true" : "false");
        q = J::utf8_yaz(J::kopyala(q, ",\"islem\":"), r.islem);
        q = J::utf8_yaz(J::kopyala(q, ",\"kasa\":"), r.kasa);
        q = J::utf8_yaz(J::kopyala(q, ",\"kaynak_id\":"), r.kaynak_id);
        q = J::utf8_yaz(J::kopyala(q, ",\"para_birimi\":"), para_birimi);
        q = J::utf8_yaz(J::kopyala(q, ",\"parti_no\":"), r.parti_no);
        q = J::utf8_yaz(J::kopyala(q, ",\"tarih\":"), r.tarih);
        *q++ = '}';
        y.ham_bitir(q);
    };
    // Ranges of dates, newest first, each read and written on a thread of its own (see
    // SiraliParcalar): the partner's name and, when every sale was read at once, a sale's
    // lots are looked up in the tables above, which nothing changes meanwhile.
    const QMap<QString, QString>& etiket = etiketler;
    auto aralik_yaz = [&](int i, SiraliParcalar::Parca& p) {
        // Newest first: the last range by date is the first written.
        const int k = aralik_sayisi - 1 - i;
        using defter_ic::ARALIK_PARAMETRESI;
        Sorgu c(db, defter_ic::hesap_sorgusu(carili, SiraliParcalar::kosul(QStringLiteral("c.tarih"), sinirlar, k, ARALIK_PARAMETRESI)), d);
        Sorgu h(db, defter_ic::kasa_sorgusu(carili, SiraliParcalar::kosul(QStringLiteral("h.tarih"), sinirlar, k, ARALIK_PARAMETRESI)), d);
        SiraliParcalar::bagla(c, sinirlar, k, ARALIK_PARAMETRESI);
        SiraliParcalar::bagla(h, sinirlar, k, ARALIK_PARAMETRESI);
        QByteArray aciklama_json;
        bool c_var = c.adim(), h_var = h.adim();
        while (c_var || h_var) {
            // Of two rows at one moment the cash movement comes first, as it always did.
            bool kasadan = !c_var;
            if (c_var && h_var) {
                const int t = gorunum(h.utf8(0)).compare(gorunum(c.utf8(0)));
                kasadan = t > 0 || (t == 0 && gorunum(h.utf8(1)).compare(gorunum(c.utf8(1))) >= 0);
            }
            Satir r;
            bool parti_aranir = false;   // parti_no: the lots of the sale `kaynak_id`
            if (kasadan) {
                r.tarih = h.utf8(0);
                r.sira = h.utf8(1);
                r.cari_id = h.utf8(2);
                const QByteArrayView tur = h.utf8(3);
                (gorunum(tur) == "odeme" ? r.borc : r.alacak) = h.tam(4);
                r.belge_no = h.utf8(5);
                const QByteArrayView kaynak_turu = h.utf8(7);
                const std::string_view kasa = kasalar.bul(h.utf8(9));
                r.kasa = u8(kasa);
                r.para_birimi = h.utf8(10);
                QByteArrayView parti;
                if (kaynak_turu.isEmpty()) {
                    r.islem = tur;
                    r.aciklama = h.utf8(6);
                    r.kaynak_id = h.utf8(11);
                    r.duzenlenebilir = true;
                } else if (gorunum(kaynak_turu) == "satis") {
                    r.islem = "satis";
                    r.kaynak_id = h.utf8(8);
                    if (!h.bos_mu(12)) {
                        if (partiler.hepsi())
                            parti_aranir = true;
                        else
                            parti = partiler.bul(r.kaynak_id);
                        r.aciklama = h.utf8(12).sliced(1);
                    }
                    if (r.aciklama.isEmpty())
                        r.aciklama = "Peşin tahsilat";
                } else if (gorunum(kaynak_turu) == "masraf_fisi") {
                    r.islem = "masraf_fisi";
                    r.kaynak_id = h.utf8(8);
                    r.parti_no = h.utf8(14);
                    r.aciklama = h.utf8(13);
                    if (r.aciklama.isEmpty())
                        r.aciklama = "Masraf kasadan ödendi";
                } else {
                    // A movement a fixture tied to some other owner.
                    r.islem = kaynak_turu;
                    r.kaynak_id = h.utf8(8);
                    r.aciklama = h.utf8(6);
                }
                if (!parti.isEmpty())
                    r.parti_no = parti;
                // A movement whose box is gone was never listed (the box was joined).
                if (!kasa.data()) {
                    h_var = h.adim();
                    continue;
                }
            } else {
                r.tarih = c.utf8(0);
                r.sira = c.utf8(1);
                r.cari_id = c.utf8(2);
                const QByteArrayView tur = c.utf8(3);
                r.islem = gorunum(tur) == "tahsilat" ? QByteArrayView("satis") : tur;
                r.borc = c.tam(4);
                r.alacak = c.tam(5);
                r.belge_no = c.utf8(6);
                r.aciklama = c.utf8(7);
                const QByteArrayView kaynak_turu = c.utf8(8);
                r.kaynak_id = c.utf8(9);
                const QByteArrayView odeme_tipi = c.utf8(10);
                if (!odeme_tipi.isEmpty()) {
                    const QString tip = QString::fromUtf8(odeme_tipi);
                    if (QString::fromUtf8(r.aciklama) == ticaret::odeme_aciklamasi(tip)) {
                        JsonYazici metin;
                        metin.metin(ticaret::odeme_aciklamasi(etiket.value(tip, tip)));
                        aciklama_json = metin.al();
                        r.aciklama_json = aciklama_json;
                        r.metinli = true;
                    }
                }
                if (gorunum(kaynak_turu) == "satis") {
                    if (partiler.hepsi())
                        parti_aranir = true;
                    else
                        r.parti_no = partiler.bul(r.kaynak_id);
                } else if (gorunum(kaynak_turu) == "alis" || gorunum(kaynak_turu) == "masraf_fisi") {
                    r.parti_no = c.utf8(11);
                }
            }
            r.cari = unvanlar.bul(r.cari_id);
            if (parti_aranir)
                r.parti_no = partiler.hepsinde_bul(r.kaynak_id);
            yaz(r, p.j);
            p.akit();
            (kasadan ? h_var : c_var) = (kasadan ? h : c).adim();
        }
    };
    y.dizi_ac();
    SiraliParcalar(y, aralik_sayisi).calistir(okuma, aralik_yaz);
    y.dizi_kapat();
}

} // namespace defter
