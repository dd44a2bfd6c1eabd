#include "cari_defteri.h"

#include "sorgu_plani.h"
#include "ticaret.h"
#include "veritabani.h"

#include <QSet>

namespace defter_ic {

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
    // Owner facts read at once: lot numbers of sales (distinct, in line order), purchases'
    // lot numbers, vouchers' linked lot number and note, sales' notes.
    QMap<QString, QString> satis_partileri, alis_partileri, masraf_partileri, satis_notlari, masraf_notlari;
    {
        QString sql = QStringLiteral("SELECT k.fatura_id, coalesce(a.parti_no, k.oksuz_parti_no) FROM satis_kalemleri k "
                                     "LEFT JOIN lotlar l ON l.id=k.lot_id LEFT JOIN alis_faturalari a ON a.id=l.fatura_id WHERE k.company_id=?");
        QList<Deger> d{company};
        if (k.cari_id) {
            sql += QStringLiteral(" AND k.fatura_id IN (SELECT id FROM satis_faturalari WHERE business_partner_id=?)");
            d << *k.cari_id;
        }
        Sorgu s(b.db, sql + QStringLiteral(" ORDER BY k.fatura_id, k.sira"), d);
        QString onceki;
        QStringList liste;
        auto bitir = [&] {
            if (!onceki.isEmpty())
                satis_partileri.insert(onceki, liste.join(QStringLiteral(", ")));
        };
        while (s.adim()) {
            if (s.metin(0) != onceki) {
                bitir();
                onceki = s.metin(0);
                liste.clear();
            }
            if (!s.bos_mu(1) && !liste.contains(s.metin(1)))
                liste << s.metin(1);
        }
        bitir();
        Sorgu a(b.db, QStringLiteral("SELECT id, parti_no FROM alis_faturalari WHERE company_id=?"), {company});
        while (a.adim())
            alis_partileri.insert(a.metin(0), a.metin(1));
        Sorgu m(b.db,
                QStringLiteral("SELECT m.id, coalesce(a.parti_no, ''), coalesce(m.aciklama, '') FROM masraf_fisleri m "
                               "LEFT JOIN alis_faturalari a ON a.id=m.purchase_invoice_id WHERE m.company_id=?"),
                {company});
        while (m.adim()) {
            masraf_partileri.insert(m.metin(0), m.metin(1));
            masraf_notlari.insert(m.metin(0), m.metin(2));
        }
        QString nsql = QStringLiteral("SELECT id, coalesce(aciklama, '') FROM satis_faturalari WHERE company_id=?");
        QList<Deger> nd{company};
        if (k.cari_id) {
            nsql += QStringLiteral(" AND business_partner_id=?");
            nd << *k.cari_id;
        }
        Sorgu n(b.db, nsql, nd);
        while (n.adim())
            satis_notlari.insert(n.metin(0), n.metin(1));
    }

    QList<Satir> sonuc;
    {
        QString sql = QStringLiteral("SELECT tarih, sira_zamani, period_id, business_partner_id, tur, borc_kurus, alacak_kurus, coalesce(belge_no,''), "
                                     "coalesce(aciklama,''), kaynak_turu, kaynak_id, bilgi, coalesce(odeme_tipi,'') FROM cari_kayitlari WHERE company_id=?");
        QList<Deger> d{company};
        if (k.period_id) {
            sql += QStringLiteral(" AND period_id=?");
            d << *k.period_id;
        } else {
            sql += QStringLiteral(" AND tur<>'acilis'");
        }
        if (k.cari_id) {
            sql += QStringLiteral(" AND business_partner_id=?");
            d << *k.cari_id;
        }
        if (!k.bilgi)
            sql += QStringLiteral(" AND bilgi=0");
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
                r.parti_no = satis_partileri.value(r.kaynak_id);
            else if (r.kaynak_turu == QLatin1String("alis"))
                r.parti_no = alis_partileri.value(r.kaynak_id);
            else if (r.kaynak_turu == QLatin1String("masraf_fisi"))
                r.parti_no = masraf_partileri.value(r.kaynak_id);
            sonuc.append(r);
        }
    }
    {
        QString sql = QStringLiteral("SELECT h.id, h.tarih, coalesce(h.sira_zamani, substr(h.olusturma_tarihi,1,23) || '#0'), h.period_id, "
                                     "coalesce(h.business_partner_id,''), h.islem_tipi, h.tutar_kurus, coalesce(h.belge_no,''), coalesce(h.aciklama,''), "
                                     "coalesce(h.kaynak_turu,''), coalesce(h.kaynak_id,''), k.ad, h.para_birimi FROM kasa_hareketi h JOIN kasa k ON k.id=h.cash_register_id "
                                     "WHERE h.company_id=?");
        QList<Deger> d{company};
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
                r.parti_no = satis_partileri.value(r.kaynak_id);
                const QString n = satis_notlari.value(r.kaynak_id);
                r.aciklama = n.isEmpty() ? QStringLiteral("Peşin tahsilat") : n;
            } else if (r.kaynak_turu == QLatin1String("masraf_fisi")) {
                r.belge_tipi = r.islem = QStringLiteral("masraf_fisi");
                r.kaynak_id = s.metin(10);
                r.parti_no = masraf_partileri.value(r.kaynak_id);
                const QString n = masraf_notlari.value(r.kaynak_id);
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
