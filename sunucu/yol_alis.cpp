// Purchase invoices ("/alis-faturalari"): lots from their stock lines, the supplier posting of
// a bought lot, the commission entitlement of a lot sold on commission, orphaned sales lines
// bound again by lot number, and the lot report.

#include "denetim.h"
#include "json_yazici.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "sorgu_plani.h"
#include "stok.h"
#include "sunucu.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "vergi_kurali.h"
#include "yollar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSet>

namespace alis_ic {

using namespace ticaret;

const QString BULUNAMADI = QStringLiteral("Alış faturası bulunamadı.");
// The order is fixed by three users: ESKI_SUTUNLAR runs parallel to it, alis_yaz appends the
// values to the header in this order, and it takes the last one as the invoice discount. A new
// amount therefore has to go before indirim_tutari, and into the column lists at the same place.
const QStringList ESKI_TUTARLAR{QStringLiteral("nakliye_tutari"), QStringLiteral("gumruk_tutari"), QStringLiteral("komisyon_tutari"),
                                QStringLiteral("giris_bedeli"), QStringLiteral("indirim_tutari")};
// The stored column of each name in ESKI_TUTARLAR, at the same index; alis_detayi pairs the two
// lists by position.
const QStringList ESKI_SUTUNLAR{QStringLiteral("nakliye_kurus"), QStringLiteral("gumruk_kurus"), QStringLiteral("komisyon_kurus"),
                                QStringLiteral("giris_bedeli_kurus"), QStringLiteral("indirim_kurus")};

// One line of the body after checking, held in memory until all lines have passed, so that the
// totals can be worked out over the whole list before anything is written.
struct Satir {
    int n = 0;   // 1-based position in the body
    QJsonObject kart;
    bool stoklu = false;
    std::optional<QString> depo;
    // Empty means the client sent no value and is stored as NULL, which is different from a sent
    // zero. The weights end up in the gram columns and the discount in the kuruş column.
    std::optional<qint64> palet, adet, brut, fire, net, indirim;
    QString fiyat;
    std::optional<QString> oran;
    qint64 tutar = 0;
    // Left at zero while the line is read; these three are results over the whole invoice and
    // belong to the step that computes the totals.
    qint64 pay = 0, matrah = 0, vergi = 0;
};

// Loads a purchase or throws 404. The tenant is part of the search, so an id that belongs to
// another tenant gets the same answer as one that does not exist.
QJsonObject bul(Baglam& b, const QString& id)
{
    const auto f = tek_satir(b.db, QStringLiteral("SELECT * FROM alis_faturalari WHERE id=? AND tenant_id=?"), {id, b.tenant()});
    if (!f)
        bulunamadi(BULUNAMADI);
    return *f;
}

// One-line description of a purchase for the audit record: lot number, partner name, net and
// currency. It works from the row passed in, so alis_yaz must hand it the row as stored after the
// write.
QString alis_ozeti(Baglam& b, const QJsonObject& f)
{
    return QStringLiteral("Parti %1 · %2 · %3 %4")
        .arg(f.value(QStringLiteral("parti_no")).toString(), cari_unvani(b, f.value(QStringLiteral("business_partner_id")).toString()),
             para_gosterim(qint64(f.value(QStringLiteral("net_kurus")).toDouble())), fatura_para_birimi(b, f));
}

// The lot number's sales and write-offs: a lot that has any cannot lose its card or line.
bool hareket_var(Baglam& b, const QString& lot_id)
{
    // The id is bound once and used by both subqueries through ?1. One sales line or one write-off
    // is enough: 0 + 1 > 0.
    return sayi(b.db, QStringLiteral("SELECT (SELECT count(*) FROM satis_kalemleri WHERE lot_id=?1) + (SELECT count(*) FROM fireler WHERE lot_id=?1)"),
                {lot_id})
        > 0;
}

// The base amount a purchase posts: its `ana_para_tutari`, else its net.
qint64 ana_tutar(const QJsonObject& f)
{
    // The base amount is NULL when no exchange rate was given. The net then stands in the posting
    // as it is: with a net of 50000 kuruş and a NULL base amount, 50000 is posted.
    const QJsonValue a = f.value(QStringLiteral("ana_para_kurus"));
    return qint64((a.isNull() ? f.value(QStringLiteral("net_kurus")) : a).toDouble());
}

// The supplier rows of a purchase (not the commission entitlement, which has its own life).
void hesaba_yaz(Baglam& b, const QJsonObject& f)
{
    const QString id = f.value(QStringLiteral("id")).toString();
    // The old rows are deleted and written anew because an edit can change the kind of row, from
    // 'alis' to 'komisyon_bilgi' or back. Limiting the delete to these two kinds keeps
    // 'komisyon_hakedis' alive, which only komisyon_hesaba_at can compute.
    yurut(b.db, QStringLiteral("DELETE FROM cari_kayitlari WHERE kaynak_turu='alis' AND kaynak_id=? AND tur IN ('alis','komisyon_bilgi')"), {id});
    CariKaydi k = fatura_cari_kaydi(f, QStringLiteral("alis"));
    // A lot bought with own capital gives a normal credit to the supplier. A lot taken on
    // commission gives a row marked as information; what the supplier is due there comes later
    // through komisyon_hesaba_at.
    const bool komisyon = f.value(QStringLiteral("satis_tipi")).toString() == QLatin1String("komisyon");
    k.tur = komisyon ? QStringLiteral("komisyon_bilgi") : QStringLiteral("alis");
    k.bilgi = komisyon;
    k.alacak = ana_tutar(f);
    // The receipt number is NULL when none was entered, so isString decides between it and the lot
    // number, which is mandatory.
    k.belge_no = f.value(QStringLiteral("fis_no")).isString() ? f.value(QStringLiteral("fis_no")).toString() : f.value(QStringLiteral("parti_no")).toString();
    k.aciklama = f.value(QStringLiteral("aciklama")).toString();
    if (k.aciklama.isEmpty())
        k.aciklama = QStringLiteral("Alış");
    cari_kaydi_ekle(b, k);
    // The entitlement follows its purchase into the purchase's period and partner.
    yurut(b.db, QStringLiteral("UPDATE cari_kayitlari SET period_id=?, business_partner_id=? WHERE kaynak_turu='alis' AND kaynak_id=? AND tur='komisyon_hakedis'"),
          {k.period_id, k.cari_id, id});
}

// Sums base and tax of an invoice's lines per tax rate, ordered by rate. The base column can be
// chosen because line tables may name it differently; the alias brings it back to one name for the
// loop.
QJsonArray vergi_kirilimi(Baglam& b, const QString& tablo, const QString& anahtar, const QString& id, const QString& matrah_sutunu = QStringLiteral("matrah_kurus"))
{
    QMap<QString, QPair<qint64, qint64>> oranlar;   // sorted by number through a padded key
    QMap<QString, QString> adlar;
    // Table, key and column names go into the SQL text itself, since names cannot be bound as
    // values. They must be constants of the code and not come from a request; only the invoice id
    // is bound.
    for (const QJsonObject& s : satirlar(b.db, QStringLiteral("SELECT vergi_orani, %3 AS matrah_kurus, vergi_kurus FROM %1 WHERE %2=?").arg(tablo, anahtar, matrah_sutunu), {id})) {
        // A rate that cannot be read is grouped under a default Ondalik instead of being skipped,
        // so the amounts of its line still appear in the breakdown.
        const Ondalik o = Ondalik::oku(s.value(QStringLiteral("vergi_orani")).toString()).value_or(Ondalik());
        // The map sorts its keys as text, where "8" would come after "18"; filling up with zeros
        // on the left puts the smaller rate first. Rates that agree to six decimals share one key,
        // and the shown name is that of the last row read.
        const QString anahtar_ = o.yuvarla(6).metin().rightJustified(20, QLatin1Char('0'));
        adlar.insert(anahtar_, o.sade_metin());
        auto& p = oranlar[anahtar_];
        p.first += qint64(s.value(QStringLiteral("matrah_kurus")).toDouble());
        p.second += qint64(s.value(QStringLiteral("vergi_kurus")).toDouble());
    }
    QJsonArray l;
    for (auto it = oranlar.begin(); it != oranlar.end(); ++it)
        l.append(QJsonObject{{QStringLiteral("oran"), adlar.value(it.key())},
                             {QStringLiteral("matrah"), para(it.value().first)},
                             {QStringLiteral("vergi"), para(it.value().second)}});
    return l;
}

} // namespace alis_ic

// Makes the breakdown available outside alis_ic, for other line tables too. The rule for the name
// arguments holds here as well: they become part of the SQL.
QJsonArray vergi_kirilimi_satirlari(Baglam& b, const QString& tablo, const QString& anahtar, const QString& id, const QString& matrah_sutunu)
{
    return alis_ic::vergi_kirilimi(b, tablo, anahtar, id, matrah_sutunu);
}

// Gives sales lines that lost their lot a lot of this purchase, when company, period and lot
// number agree. Returns the warnings for the user, or an empty list if there was nothing to bind.
// The lots must already be stored, so alis_yaz and geri_yukle call it after writing them.
QStringList oksuzlari_bagla(Baglam& b, const QString& fatura_id)
{
    const QJsonObject f = *tek_satir(b.db, QStringLiteral("SELECT * FROM alis_faturalari WHERE id=?"), {fatura_id});
    // Ordered by position, which makes the first match below the earliest line of the invoice and
    // the result repeatable.
    const QList<QJsonObject> lotlar = satirlar(b.db, QStringLiteral("SELECT id, stock_item_id, depot_id FROM lotlar WHERE fatura_id=? ORDER BY sira"), {fatura_id});
    int baglanan = 0, kalan = 0;
    // The period compared is that of the sales invoice, not of the line. The lines found are those
    // with no lot that carry this lot number as a note, which is what sil leaves behind.
    for (const QJsonObject& k : satirlar(b.db,
                                         QStringLiteral("SELECT k.id, k.stock_item_id, k.oksuz_depot_id FROM satis_kalemleri k "
                                                        "JOIN satis_faturalari s ON s.id=k.fatura_id WHERE k.company_id=? AND s.period_id=? "
                                                        "AND k.lot_id IS NULL AND k.oksuz_parti_no=? ORDER BY s.sira_zamani, s.rowid, k.sira"),
                                         {f.value(QStringLiteral("company_id")).toString(), f.value(QStringLiteral("period_id")).toString(),
                                          f.value(QStringLiteral("parti_no")).toString()})) {
        // The card must match; the depot only decides between several matches. With lot 1 (card X,
        // depot A) and lot 2 (card X, depot B), an orphan of X from B gets lot 2, one from depot C
        // gets lot 1, and an orphan of card Y stays unbound. Quantities play no part in the
        // choice.
        QString secilen;
        for (const QJsonObject& l : lotlar) {
            if (l.value(QStringLiteral("stock_item_id")) != k.value(QStringLiteral("stock_item_id")))
                continue;
            if (secilen.isEmpty())
                secilen = l.value(QStringLiteral("id")).toString();
            // A lot in the remembered depot beats the first match and ends the search.
            if (l.value(QStringLiteral("depot_id")) == k.value(QStringLiteral("oksuz_depot_id"))) {
                secilen = l.value(QStringLiteral("id")).toString();
                break;
            }
        }
        if (secilen.isEmpty()) {
            ++kalan;
            continue;
        }
        // The two orphan marks are cleared together with setting the lot, so the line is either
        // bound or orphaned, never both, and a later call does not find it again.
        yurut(b.db, QStringLiteral("UPDATE satis_kalemleri SET lot_id=?, oksuz_parti_no=NULL, oksuz_depot_id=NULL WHERE id=?"),
              {secilen, k.value(QStringLiteral("id")).toString()});
        ++baglanan;
    }
    QStringList u;
    if (baglanan > 0)
        u << QStringLiteral("%1 sahipsiz satış satırı bu partiye yeniden bağlandı.").arg(baglanan);
    if (kalan > 0)
        u << QStringLiteral("%1 satır eşleşen ürün bulunmadığı için bağlanamadı.").arg(kalan);
    return u;
}

// Creates a purchase, or rewrites the one named by id. All checks of the body come first, then
// header, lines, lots, account rows and orphans, in that order, because each step refers to rows
// of the one before. It opens no transaction of its own and can still refuse while handling the
// lots, so the caller must hold one and commit only after it returns.
KayitSonucu alis_yaz(Baglam& b, const QJsonObject& g, const std::optional<QString>& id)
{
    using namespace alis_ic;
    std::optional<QJsonObject> eski;
    // An id that is not found for this tenant ends here with 404, before the body is looked at.
    if (id)
        eski = bul(b, *id);
    const FaturaBasi bas = fatura_basi_oku(b, g, eski, QStringLiteral("Cari seçilmedi."));
    const QString& company = bas.company;
    const QString& period = bas.period;
    const auto parti_no = metin_oku(g.value(QStringLiteral("parti_no")));
    if (!parti_no)
        red(QStringLiteral("Parti numarası zorunlu."));
    // A lot number is unique within company and period, which is what lets oksuzlari_bagla find
    // the right purchase by it. An edit leaves its own row out of the search; on a create the id
    // compared is "-", which no invoice has.
    if (tek_satir(b.db, QStringLiteral("SELECT id FROM alis_faturalari WHERE company_id=? AND period_id=? AND parti_no=? AND id<>?"),
                  {company, period, *parti_no, id.value_or(QStringLiteral("-"))}))
        cakisma(QStringLiteral("'%1' parti numarası bu dönemde başka bir alışta kullanılıyor.").arg(*parti_no));
    // The two values steer everything later: the kind of account row, whether an entitlement may
    // be posted, and whether an existing one has to go.
    const QString satis_tipi = g.value(QStringLiteral("satis_tipi")).toString().trimmed();
    if (satis_tipi != QLatin1String("sermaye") && satis_tipi != QLatin1String("komisyon"))
        red(QStringLiteral("Satış tipi 'sermaye' ya da 'komisyon' olmalı."));
    const FaturaParasi fp = fatura_parasi_oku(g);
    const QJsonArray& kalemler = fp.kalemler;

    // Nothing is written in this loop. The first bad line refuses the whole invoice, with its
    // number counted from 1 in front of the message.
    QList<Satir> satirlar_;
    for (int i = 0; i < kalemler.size(); ++i) {
        const QJsonObject k = kalemler.at(i).toObject();
        Satir s;
        s.n = i + 1;
        const QString onek = QStringLiteral("Satır %1: ").arg(s.n);
        const auto stok_id = kimlik_oku(k.value(QStringLiteral("stock_item_id")));
        // The search includes the company, so a card of another company is reported as not found.
        // The same holds for the depot below.
        const auto kart = stok_id ? tek_satir(b.db, QStringLiteral("SELECT * FROM stok_karti WHERE id=? AND company_id=?"), {*stok_id, company}) : std::nullopt;
        if (!kart)
            red(onek + QStringLiteral("stok kartı bulunamadı."));
        s.kart = *kart;
        const QString tip = kart->value(QStringLiteral("stok_tipi")).toString();
        // A card with no type counts as a stock product. Other types, such as services, need no
        // depot and get no lot, and their line keeps the card's type in satir_tipi.
        s.stoklu = tip.isEmpty() || tip == QLatin1String("urun");
        if (s.stoklu) {
            s.depo = kimlik_oku(k.value(QStringLiteral("depot_id")));
            if (!s.depo)
                red(onek + QStringLiteral("depo seçilmedi."));
            if (!tek_satir(b.db, QStringLiteral("SELECT id FROM depo WHERE id=? AND company_id=?"), {*s.depo, company}))
                red(onek + QStringLiteral("depo bulunamadı."));
        }
        s.palet = tam_oku(k.value(QStringLiteral("palet_sayisi")), QStringLiteral("palet_sayisi"), onek);
        s.adet = tam_oku(k.value(QStringLiteral("adet")), QStringLiteral("adet"), onek);
        s.brut = kilo_oku(k.value(QStringLiteral("brut_kilo")), QStringLiteral("brut_kilo"), onek);
        s.fire = kilo_oku(k.value(QStringLiteral("fire_kg")), QStringLiteral("fire_kg"), onek);
        s.net = kilo_oku(k.value(QStringLiteral("net_kilo")), QStringLiteral("net_kilo"), onek);
        // The card's unit of measure decides which quantity is mandatory. By weight, a net weight
        // must be present; by piece, the count must be above zero, so a missing count and a count
        // of 0 are both refused. Lines without stock skip both rules.
        if (s.stoklu && kart->value(QStringLiteral("olcum")).toString() != QLatin1String("adet") && !s.net)
            red(onek + QStringLiteral("net kg zorunlu."));
        if (s.stoklu && kart->value(QStringLiteral("olcum")).toString() == QLatin1String("adet") && s.adet.value_or(0) <= 0)
            red(onek + QStringLiteral("adet zorunlu."));
        // A missing price is stored as "0". The price stays text and is not multiplied with the
        // quantity here; the line total is read from the body on its own.
        s.fiyat = fiyat_oku(k.value(QStringLiteral("fiyat")), QStringLiteral("fiyat"), onek).value_or(QStringLiteral("0"));
        s.indirim = para_oku(k.value(QStringLiteral("indirim_tutari")), QStringLiteral("indirim_tutari"), onek);
        s.tutar = para_oku(k.value(QStringLiteral("tutar")), QStringLiteral("tutar"), onek).value_or(0);
        s.oran = vergi_orani_oku(k.value(QStringLiteral("vergi_orani")), onek);
        satirlar_.append(s);
    }
    // Amounts the client left out count as 0, so the list has exactly one value for each name in
    // ESKI_TUTARLAR, as the header's column list expects.
    QList<qint64> eski_tutarlar;
    for (const QString& k : ESKI_TUTARLAR)
        eski_tutarlar << para_oku(g.value(k), k).value_or(0);
    // Only this discount enters the totals below. The four amounts before it, like the extra
    // expenses, are stored and returned but do not change the net.
    const qint64 indirim = eski_tutarlar.last();
    // Each extra expense is rebuilt from just its name and amount, so other keys the client sent
    // are not stored. A missing name becomes an empty text and a missing amount zero.
    QJsonArray ek_masraflar;
    for (const QJsonValue& v : g.value(QStringLiteral("ek_masraflar")).toArray()) {
        const QJsonObject e = v.toObject();
        ek_masraflar.append(QJsonObject{{QStringLiteral("ad"), metin_oku(e.value(QStringLiteral("ad"))).value_or(QString())},
                                        {QStringLiteral("tutar"), para(para_oku(e.value(QStringLiteral("tutar")), QStringLiteral("tutar")).value_or(0))}});
    }
    // Must run before the lines are inserted: it is the one step that gets the complete list
    // together with the invoice discount, and the insert stores the share, base and tax of each
    // line.
    const vergi_kurali::Toplam t = satir_toplamlari(satirlar_, indirim);
    const qint64 net = kurus(t.net);
    cevrilebilir(b, fp, bas.sirket, eski);
    // Empty when the net cannot be converted because no rate was given. The purchase is still
    // saved, with NULL as base amount and a warning at the end.
    const auto ana_para = ana_paraya(net, fp.para_birimi, fp.kur, bas.sirket.value(QStringLiteral("ana_para_birimi")).toString());
    KayitSonucu sonuc;

    // The header.
    const QString fatura_id = id.value_or(kripto::uuid4());
    // Creation time, sort key and serial number are fixed at the first save. An edit takes them
    // from the old row, so the purchase keeps its place in lists and does not use up a number of
    // the counter.
    const QString olusturma = eski ? eski->value(QStringLiteral("olusturma_tarihi")).toString() : olusturma_zamani(b, g);
    const QString sira = eski ? eski->value(QStringLiteral("sira_zamani")).toString() : sira_koku(olusturma);
    const qint64 seri = eski ? qint64(eski->value(QStringLiteral("seri_no")).toDouble()) : sayac_ilerlet(b, company, QStringLiteral("alis_seri"));
    // The values are matched to the columns by position only. These eleven, the five old amounts
    // and the seven appended after them make 23, the same as the names in alanlar; a new column
    // needs its value at the same place.
    QList<Deger> baslik{period, bas.cari.value(QStringLiteral("id")).toString(), kayit::deger_ya_da_null(metin_oku(g.value(QStringLiteral("fis_no")))), *parti_no,
                        deger::tarih_yaz(bas.tarih), bas.vade ? Deger(deger::tarih_yaz(*bas.vade)) : Deger(), satis_tipi,
                        kayit::deger_ya_da_null(metin_oku(g.value(QStringLiteral("arac_plaka")))),
                        kayit::deger_ya_da_null(metin_oku(g.value(QStringLiteral("aciklama")))), sql_degeri(fp.kur), fp.para_birimi};
    for (qint64 e : eski_tutarlar)
        baslik << e;
    baslik << QString::fromUtf8(QJsonDocument(ek_masraflar).toJson(QJsonDocument::Compact)) << kurus(t.brut) << kurus(t.matrah) << kurus(t.vergi) << net
           << sql_degeri(ana_para) << b.simdi();
    const QString alanlar = QStringLiteral("period_id, business_partner_id, fis_no, parti_no, tarih, vade_tarihi, satis_tipi, arac_plaka, aciklama, "
                                           "kur_degeri, para_birimi, nakliye_kurus, gumruk_kurus, komisyon_kurus, giris_bedeli_kurus, indirim_kurus, "
                                           "ek_masraflar, brut_kurus, matrah_kurus, vergi_kurus, net_kurus, ana_para_kurus, guncelleme_tarihi");
    // Company, serial number, sort key and creator are passed only when inserting. The shared list
    // alanlar does not contain them, so an edit leaves them as they were.
    if (eski)
        baslik_guncelle(b, QStringLiteral("alis_faturalari"), alanlar, baslik, fatura_id);
    else
        baslik_ekle(b, QStringLiteral("alis_faturalari"),
                    QStringLiteral("id, tenant_id, company_id, seri_no, sira_zamani, olusturan_kullanici_id, olusturma_tarihi"),
                    {fatura_id, b.tenant(), company, seri, sira, olusturan(b, g), olusturma}, alanlar, baslik);

    // The lines, then the lots of the stock lines: an old lot keeps its id and serial while its
    // position among the stock lines keeps the same card.
    const QList<QJsonObject> eski_kalemler = satirlar(b.db, QStringLiteral("SELECT id FROM alis_kalemleri WHERE fatura_id=?"), {fatura_id});
    // Old lines and old lots are read before anything new is inserted. The order by sira matters:
    // the index in this list is the position among stock lines that the matching below relies on.
    const QList<QJsonObject> eski_lotlar = satirlar(b.db, QStringLiteral("SELECT * FROM lotlar WHERE fatura_id=? ORDER BY sira"), {fatura_id});
    QList<QString> kalem_idleri;
    // Every save writes all lines anew under fresh ids. The old ones stay until the lots have been
    // moved over and are then deleted by the ids collected above, which leaves the new lines
    // untouched.
    for (int i = 0; i < satirlar_.size(); ++i) {
        const Satir& s = satirlar_.at(i);
        const QString kid = kripto::uuid4();
        kalem_idleri << kid;
        // The stored position counts from 0, while messages and replies count from 1; alis_detayi
        // adds the 1.
        yurut(b.db,
              QStringLiteral("INSERT INTO alis_kalemleri (id, fatura_id, sira, stock_item_id, depot_id, satir_tipi, palet_sayisi, adet, brut_gram, "
                             "fire_gram, net_gram, fiyat, indirim_kurus, vergi_orani, tutar_kurus, indirim_payi_kurus, matrah_kurus, vergi_kurus) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {kid, fatura_id, i, s.kart.value(QStringLiteral("id")).toString(), sql_degeri(s.depo),
               s.stoklu ? QStringLiteral("urun") : s.kart.value(QStringLiteral("stok_tipi")).toString(), sql_degeri(s.palet), sql_degeri(s.adet), sql_degeri(s.brut),
               sql_degeri(s.fire), sql_degeri(s.net), s.fiyat, sql_degeri(s.indirim), sql_degeri(s.oran), s.tutar, s.pay, s.matrah, s.vergi});
    }
    // Positions count stock lines only, so adding a service line in front does not shift the lots.
    // Say the old lots hold cards X and Y, and the new body has a service, X and Z: X is position
    // 0 and keeps its lot, Z is position 1 and meets the lot of Y, which is replaced, or refused
    // if it has sales or write-offs.
    int stok_sira = 0;
    QSet<QString> kalan_lotlar;
    for (int i = 0; i < satirlar_.size(); ++i) {
        const Satir& s = satirlar_.at(i);
        if (!s.stoklu)
            continue;
        const int konum = stok_sira++;
        const QString kart_id = s.kart.value(QStringLiteral("id")).toString();
        const std::optional<qint64> gelen_gram = s.net, gelen_koli = s.adet;
        if (konum < eski_lotlar.size()) {
            const QJsonObject& l = eski_lotlar.at(konum);
            const QString lid = l.value(QStringLiteral("id")).toString();
            // Same card at the same position: the lot row is updated in place, so sales lines and
            // write-offs that point to its id remain valid. It is linked to the new line here,
            // before the old line is deleted.
            if (l.value(QStringLiteral("stock_item_id")).toString() == kart_id) {
                yurut(b.db, QStringLiteral("UPDATE lotlar SET kalem_id=?, depot_id=?, gelen_gram=?, gelen_koli=?, sira=? WHERE id=?"),
                      {kalem_idleri.at(i), *s.depo, sql_degeri(gelen_gram), sql_degeri(gelen_koli), konum, lid});
                kalan_lotlar.insert(lid);
                // Read after the update, so the remainder already reflects the new quantity. A
                // shortage is only a warning: if 1000 kg came in, 800 were sold and the edit says
                // 700, the lot is saved at -100 and the user is told.
                const auto lot = stok::lot(b, company, lid);
                if (lot && ((lot->kalan_gram() && *lot->kalan_gram() < 0) || (lot->kalan_koli() && *lot->kalan_koli() < 0)))
                    sonuc.uyarilar << QStringLiteral("Parti #%1 (%2): gelen miktar satılan ve atılandan az; kalan eksiye düştü.")
                                          .arg(lot->seri_no)
                                          .arg(lot->stok_adi);
                continue;
            }
            // Another card at this position would turn goods already sold or written off into a
            // different product, so it is refused. An unused lot falls through: a new lot is
            // inserted and the old one is removed in the loop below.
            if (hareket_var(b, lid))
                cakisma(QStringLiteral("Satır %1: bu partiden satış ya da fire yapılmış; ürünü değiştirilemez, satır silinemez.").arg(s.n));
        }
        // Reached for a position with no old lot, or one whose card changed. The new lot takes the
        // next number of the lot counter, so the number of a replaced lot is not handed on to its
        // successor.
        yurut(b.db,
              QStringLiteral("INSERT INTO lotlar (id, tenant_id, company_id, fatura_id, kalem_id, seri_no, stock_item_id, depot_id, olcum, gelen_gram, "
                             "gelen_koli, sira) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
              {kripto::uuid4(), b.tenant(), company, fatura_id, kalem_idleri.at(i), sayac_ilerlet(b, company, QStringLiteral("lot_seri")), kart_id, *s.depo,
               s.kart.value(QStringLiteral("olcum")).toString(), sql_degeri(gelen_gram), sql_degeri(gelen_koli), konum});
    }
    // What is left are lots whose line was dropped or replaced. They can go only while nothing was
    // sold from them or written off.
    for (int j = 0; j < eski_lotlar.size(); ++j) {
        const QString lid = eski_lotlar.at(j).value(QStringLiteral("id")).toString();
        if (kalan_lotlar.contains(lid))
            continue;
        if (hareket_var(b, lid)) {
            // The line of this lot was dropped or took another card: name its line of the body
            // when there is one at that place, else the place the line had.
            int n = 0, sayac = 0;
            for (const Satir& s : satirlar_)
                if (s.stoklu && sayac++ == j)
                    n = s.n;
            cakisma(QStringLiteral("Satır %1: bu partiden satış ya da fire yapılmış; ürünü değiştirilemez, satır silinemez.").arg(n > 0 ? n : j + 1));
        }
        yurut(b.db, QStringLiteral("DELETE FROM lotlar WHERE id=?"), {lid});
    }
    // Last in the exchange of lines: by now the kept lots point to new lines and the other old
    // lots are gone, so no lot refers to the lines deleted here.
    for (const QJsonObject& k : eski_kalemler)
        yurut(b.db, QStringLiteral("DELETE FROM alis_kalemleri WHERE id=?"), {k.value(QStringLiteral("id")).toString()});

    // Read back so that the account rows and the audit text are built from the stored columns,
    // with the same names they have when an existing purchase is loaded.
    const QJsonObject f = *tek_satir(b.db, QStringLiteral("SELECT * FROM alis_faturalari WHERE id=?"), {fatura_id});
    hesaba_yaz(b, f);
    // A commission entitlement has no meaning once the lot counts as bought with own capital.
    // hesaba_yaz leaves that row alone, so it is removed here along with its record, and the user
    // is warned. The opposite change needs no such step, since hesaba_yaz replaces the plain
    // purchase row itself.
    if (eski && eski->value(QStringLiteral("satis_tipi")).toString() == QLatin1String("komisyon") && satis_tipi == QLatin1String("sermaye")) {
        if (sayi(b.db, QStringLiteral("SELECT count(*) FROM komisyon_hakedisleri WHERE fatura_id=?"), {fatura_id}) > 0) {
            yurut(b.db, QStringLiteral("DELETE FROM cari_kayitlari WHERE kaynak_turu='alis' AND kaynak_id=? AND tur='komisyon_hakedis'"), {fatura_id});
            yurut(b.db, QStringLiteral("DELETE FROM komisyon_hakedisleri WHERE fatura_id=?"), {fatura_id});
            sonuc.uyarilar << QStringLiteral("Komisyon hakedişi cari hesaptan kaldırıldı; parti artık sermaye.");
        }
    }
    // Runs on edits too: a corrected lot number may now match sales lines that were orphaned under
    // it.
    sonuc.uyarilar << oksuzlari_bagla(b, fatura_id);
    if (!ana_para)
        sonuc.uyarilar << QStringLiteral("Kur girilmedi; tutar ana para birimine çevrilemedi.");
    sonuc.id = fatura_id;
    denetim::yaz(b, {eski ? QStringLiteral("guncelleme") : QStringLiteral("ekleme"), QStringLiteral("alis_faturasi"), fatura_id, company,
                     QStringLiteral("Alış %1: %2").arg(eski ? QStringLiteral("güncellendi") : QStringLiteral("eklendi"), alis_ozeti(b, f)), {}, {}, {}, {}});
    return sonuc;
}

// The lines of one purchase with their lots (found by the line, through its own index).
const QString ALIS_KALEMLERI = sorgu_plani::kaydet(
    "bir_alisin_kalemleri", QStringLiteral("SELECT k.*, s.kod AS stok_kodu, s.ad AS stok_adi, l.id AS lot_id, l.seri_no AS lot_seri_no "
                                           "FROM alis_kalemleri k JOIN stok_karti s ON s.id=k.stock_item_id "
                                           "LEFT JOIN lotlar l ON l.kalem_id=k.id WHERE k.fatura_id=? ORDER BY k.sira"));

// Builds the full reply for one purchase from the stored rows. Reads, creates, edits and the undo
// registration share it, so they all return the same shape; within a transaction it shows the
// changes made so far.
QJsonObject alis_detayi(Baglam& b, const QString& id)
{
    using namespace alis_ic;
    const QJsonObject f = bul(b, id);
    QJsonObject r;
    for (const QString& k : {QStringLiteral("id"), QStringLiteral("tenant_id"), QStringLiteral("company_id"), QStringLiteral("business_partner_id"),
                             QStringLiteral("period_id"), QStringLiteral("olusturan_kullanici_id"), QStringLiteral("fis_no"), QStringLiteral("parti_no"),
                             QStringLiteral("tarih"), QStringLiteral("vade_tarihi"), QStringLiteral("satis_tipi"), QStringLiteral("arac_plaka"),
                             QStringLiteral("aciklama"), QStringLiteral("para_birimi"), QStringLiteral("istek_kimligi"), QStringLiteral("olusturma_tarihi"),
                             QStringLiteral("guncelleme_tarihi")})
        r.insert(k, f.value(k));
    r.insert(QStringLiteral("seri_no"), tam_json(f.value(QStringLiteral("seri_no"))));
    // Zero amounts are returned as well, so these five keys are in every reply.
    for (int i = 0; i < ESKI_TUTARLAR.size(); ++i)
        r.insert(ESKI_TUTARLAR.at(i), para(qint64(f.value(ESKI_SUTUNLAR.at(i)).toDouble())));
    r.insert(QStringLiteral("cari_unvan"), cari_unvani(b, f.value(QStringLiteral("business_partner_id")).toString()));
    fatura_tutarlari(r, f);
    r.insert(QStringLiteral("ana_para_birimi"), ana_para_birimi(b, f.value(QStringLiteral("company_id")).toString()));
    r.insert(QStringLiteral("vergi_kirilimi"), vergi_kirilimi(b, QStringLiteral("alis_kalemleri"), QStringLiteral("fatura_id"), id));
    r.insert(QStringLiteral("ek_masraflar"), QJsonDocument::fromJson(f.value(QStringLiteral("ek_masraflar")).toString().toUtf8()).array());
    // A purchase is closed when it has at least one lot and none of them is open. One made up only
    // of services has no lots and stays false, which the starting value ensures; one open lot
    // among three is enough for false.
    bool kapandi = false;
    stok::Secim secim;
    secim.fatura_idleri = QStringList{id};
    const QList<stok::Lot> lotlar = stok::lotlar(b, f.value(QStringLiteral("company_id")).toString(), secim);
    if (!lotlar.isEmpty()) {
        kapandi = true;
        for (const stok::Lot& l : lotlar)
            kapandi = kapandi && !l.acik();
    }
    r.insert(QStringLiteral("parti_kapandi"), kapandi);
    QJsonArray kalemler;
    // The lot is joined loosely, so a line without stock still appears, with a null lot number.
    // The card join is strict: a line shows up only while its card exists.
    for (const QJsonObject& k : satirlar(b.db, ALIS_KALEMLERI, {id})) {
        QJsonObject kalem = kalem_alanlari(k);
        kalem.insert(QStringLiteral("sira_no"), qint64(k.value(QStringLiteral("sira")).toDouble()) + 1);
        kalem.insert(QStringLiteral("stock_item_id"), k.value(QStringLiteral("stock_item_id")));
        kalem.insert(QStringLiteral("depot_id"), k.value(QStringLiteral("depot_id")));
        kalem.insert(QStringLiteral("palet_sayisi"), tam_json(k.value(QStringLiteral("palet_sayisi"))));
        kalem.insert(QStringLiteral("adet"), tam_json(k.value(QStringLiteral("adet"))));
        kalem.insert(QStringLiteral("satir_tipi"), k.value(QStringLiteral("satir_tipi")));
        kalem.insert(QStringLiteral("lot_seri_no"), tam_json(k.value(QStringLiteral("lot_seri_no"))));
        kalemler.append(kalem);
    }
    r.insert(QStringLiteral("kalemler"), kalemler);
    return r;
}

// Posts what the supplier of a commission lot is due: sales proceeds minus expenses. It can be
// called again after further sales; the figures are then computed afresh and the earlier posting
// is updated instead of a second one being added. It writes to two tables and an audit record, so
// the caller must hold the transaction.
QJsonObject komisyon_hesaba_at(Baglam& b, const QString& fatura_id)
{
    using namespace alis_ic;
    const QJsonObject f = bul(b, fatura_id);
    if (f.value(QStringLiteral("satis_tipi")).toString() != QLatin1String("komisyon"))
        cakisma(QStringLiteral("Bu parti sermaye ile alındı; hakediş yalnızca komisyonlu partilerde hesaba atılır."));
    // A period that has been carried over must not change any more, so this check stands before
    // any write.
    devredilmemis(b, f.value(QStringLiteral("period_id")).toString());
    const QString company = f.value(QStringLiteral("company_id")).toString();
    const QJsonObject sirket = *tek_satir(b.db, QStringLiteral("SELECT * FROM sirket WHERE id=?"), {company});
    // The sums come from the same report that parti_detay returns, so the posted amount agrees
    // with what the user sees there. The report must carry both as decimal text under these keys.
    const QJsonObject rapor = parti_raporu(b, sirket, {fatura_id});
    const QJsonObject ozet = rapor.value(QStringLiteral("ozet")).toObject();
    const qint64 hasilat = kurus(*Ondalik::oku(ozet.value(QStringLiteral("satis_hasilati")).toString()));
    const qint64 masraf = kurus(*Ondalik::oku(ozet.value(QStringLiteral("masraf_toplami")).toString()));
    // The sign picks the side of the account. Proceeds of 100000 kuruş and expenses of 12000 give
    // 88000 as credit; proceeds of 5000 and expenses of 8000 give -3000, written as a debit of
    // 3000. The other side is 0.
    const qint64 tutar = hasilat - masraf;
    const auto onceki = tek_satir(b.db, QStringLiteral("SELECT * FROM komisyon_hakedisleri WHERE fatura_id=?"), {fatura_id});
    // Zero is refused only the first time. If an entitlement was posted before and now comes out
    // at zero, the update has to go through, otherwise the old amount would stay in the account.
    if (tutar == 0 && !onceki)
        cakisma(QStringLiteral("Hesaba atılacak hakediş yok: satış hasılatı − masraflar = 0,00."));
    const QString bugun = deger::tarih_yaz(b.bugun());
    const QString aciklama = QStringLiteral("Komisyon hakedişi: hasılat %1 − masraf %2").arg(para_gosterim(hasilat), para_gosterim(masraf));
    const QString belge_no = f.value(QStringLiteral("fis_no")).isString() ? f.value(QStringLiteral("fis_no")).toString() : f.value(QStringLiteral("parti_no")).toString();
    QString kayit_id;
    // The account row keeps its id, which the entitlement record refers to, and its sort key. Only
    // figures, texts, date, period and partner are refreshed.
    if (onceki) {
        kayit_id = onceki->value(QStringLiteral("cari_kaydi_id")).toString();
        yurut(b.db,
              QStringLiteral("UPDATE cari_kayitlari SET tarih=?, borc_kurus=?, alacak_kurus=?, belge_no=?, aciklama=?, period_id=?, business_partner_id=? WHERE id=?"),
              {bugun, tutar < 0 ? -tutar : 0, tutar > 0 ? tutar : 0, belge_no, aciklama, f.value(QStringLiteral("period_id")).toString(),
               f.value(QStringLiteral("business_partner_id")).toString(), kayit_id});
        yurut(b.db, QStringLiteral("UPDATE komisyon_hakedisleri SET tutar_kurus=?, hasilat_kurus=?, masraf_kurus=?, tarih=?, guncelleme_tarihi=? WHERE fatura_id=?"),
              {tutar, hasilat, masraf, bugun, b.simdi(), fatura_id});
    } else {
        CariKaydi k = fatura_cari_kaydi(f, QStringLiteral("alis"));
        k.tarih = bugun;
        k.tur = QStringLiteral("komisyon_hakedis");
        k.borc = tutar < 0 ? -tutar : 0;
        k.alacak = tutar > 0 ? tutar : 0;
        k.belge_no = belge_no;
        k.aciklama = aciklama;
        // The suffix makes the key longer than the invoice's own, so as text it sorts directly
        // after it.
        k.sira = f.value(QStringLiteral("sira_zamani")).toString() + QStringLiteral("#1");
        // The account row is written first because the entitlement record stores its id; without
        // that link the next call could not find the row to update.
        kayit_id = cari_kaydi_ekle(b, k);
        yurut(b.db,
              QStringLiteral("INSERT INTO komisyon_hakedisleri (fatura_id, company_id, tutar_kurus, hasilat_kurus, masraf_kurus, tarih, cari_kaydi_id, "
                             "olusturma_tarihi, guncelleme_tarihi) VALUES (?,?,?,?,?,?,?,?,?)"),
              {fatura_id, company, tutar, hasilat, masraf, bugun, kayit_id, b.simdi(), b.simdi()});
    }
    denetim::yaz(b, {onceki ? QStringLiteral("guncelleme") : QStringLiteral("ekleme"), QStringLiteral("komisyon_hakedis"), fatura_id, company,
                     QStringLiteral("Komisyon hakedişi %1: Parti %2 · %3 %4")
                         .arg(onceki ? QStringLiteral("güncellendi") : QStringLiteral("hesaba atıldı"), f.value(QStringLiteral("parti_no")).toString(),
                              para_gosterim(tutar), sirket.value(QStringLiteral("ana_para_birimi")).toString()),
                     aciklama, {}, {}, {}});
    return QJsonObject{{QStringLiteral("guncellendi"), bool(onceki)},
                       {QStringLiteral("hasilat"), para(hasilat)},
                       {QStringLiteral("masraf"), para(masraf)},
                       {QStringLiteral("tutar"), para(tutar)},
                       {QStringLiteral("para_birimi"), sirket.value(QStringLiteral("ana_para_birimi"))},
                       {QStringLiteral("tarih"), bugun}};
}

namespace alis_ic {

// Lists the purchases of one company, newest first. The columns are read by number, in the order
// of the SELECT: index 4 is the partner's name, index 8 the net. A column added in the middle
// shifts all later numbers, so the reads below must be changed with it.
Yanit liste(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    // Written straight into the reply text, row by row, with the members in the order a JSON
    // object of Qt writes them (by name), as this list has always come.
    QString sql = QStringLiteral(
        "SELECT a.aciklama, a.ana_para_kurus, a.arac_plaka, a.business_partner_id, c.unvan, a.fis_no, a.id, a.kur_degeri, a.net_kurus, "
        "a.olusturma_tarihi, a.para_birimi, a.parti_no, a.satis_tipi, a.seri_no, a.tarih, a.vade_tarihi "
        "FROM alis_faturalari a JOIN cari c ON c.id=a.business_partner_id WHERE a.company_id=?");
    // The values are bound in the order of their question marks. The company comes first because
    // its condition is already in the text; the period condition is added after it.
    QList<Deger> d{company};
    sorgu_kosulu(b, sql, d, QStringLiteral("period_id"), QStringLiteral("a.period_id"));
    // The closing of the listed purchases' lots only (a period's, or the company's).
    const QString donem = b.sorgu(QStringLiteral("period_id")).trimmed();
    // Fetched once for the whole list, so the loop needs no stock query for each purchase. An
    // empty or blank period means the whole company.
    const QMap<QString, bool> kapanis = stok::kapanislar(b, company, donem.isEmpty() ? std::nullopt : std::optional<QString>(donem));
    JsonYazici y;
    // Several purchases can share a date; the serial number then settles the order, with the later
    // one first.
    Sorgu s(b.db, sql + QStringLiteral(" ORDER BY a.tarih DESC, a.seri_no DESC"), d);
    y.dizi_ac();
    while (s.adim()) {
        y.nesne_ac();
        y.anahtar("aciklama");
        kayit::sutun_metni_ya_da_null(y, s, 0);
        y.anahtar("ana_para_tutari");
        // null tells the client that no rate was given, which is different from an amount of zero.
        if (s.bos_mu(1))
            y.bos();
        else
            y.metin(para(qint64(double(s.tam(1)))));
        y.anahtar("arac_plaka");
        kayit::sutun_metni_ya_da_null(y, s, 2);
        y.anahtar("business_partner_id");
        kayit::sutun_metni_ya_da_null(y, s, 3);
        y.anahtar("cari_unvan");
        kayit::sutun_metni_ya_da_null(y, s, 4);
        y.anahtar("fis_no");
        kayit::sutun_metni_ya_da_null(y, s, 5);
        y.anahtar("id");
        kayit::sutun_metni_ya_da_null(y, s, 6);
        y.anahtar("kur_degeri").deger(oran(s.bos_mu(7) ? QJsonValue() : QJsonValue(s.metin(7))));
        y.anahtar("net_tutar").metin(para(qint64(double(s.tam(8)))));
        y.anahtar("olusturma_tarihi");
        kayit::sutun_metni_ya_da_null(y, s, 9);
        y.anahtar("para_birimi");
        kayit::sutun_metni_ya_da_null(y, s, 10);
        // A purchase that is not in the map counts as not closed, in line with alis_detayi for one
        // without lots.
        y.anahtar("parti_kapandi").mantiksal(kapanis.value(s.metin(6), false));
        y.anahtar("parti_no");
        kayit::sutun_metni_ya_da_null(y, s, 11);
        y.anahtar("satis_tipi");
        kayit::sutun_metni_ya_da_null(y, s, 12);
        y.anahtar("seri_no").tam(qint64(double(s.tam(13))));
        y.anahtar("tarih");
        kayit::sutun_metni_ya_da_null(y, s, 14);
        y.anahtar("vade_tarihi");
        kayit::sutun_metni_ya_da_null(y, s, 15);
        y.nesne_kapat();
    }
    y.dizi_kapat();
    return Yanit::metin(200, y.al());
}

// The shape of a purchase body (POST and PUT alike).
const govde_kurali::Kural& kural()
{
    using govde_kurali::Tur;
    // Static because k below keeps only the address of this rule and of ek; both have to live as
    // long as k does. All three are built on the first call and shared by later requests.
    static const govde_kurali::Kural kalem{
        {QStringLiteral("stock_item_id"), Tur::Kimlik}, {QStringLiteral("fiyat"), Tur::Fiyat},     {QStringLiteral("tutar"), Tur::Para},
        {QStringLiteral("depot_id"), Tur::Kimlik},      {QStringLiteral("palet_sayisi"), Tur::Tam}, {QStringLiteral("fire_kg"), Tur::Kilo},
        {QStringLiteral("brut_kilo"), Tur::Kilo},       {QStringLiteral("net_kilo"), Tur::Kilo},    {QStringLiteral("adet"), Tur::Tam},
        {QStringLiteral("indirim_tutari"), Tur::Para},  {QStringLiteral("vergi_orani"), Tur::Oran},
    };
    static const govde_kurali::Kural ek{{QStringLiteral("ad"), Tur::Metin, 200}, {QStringLiteral("tutar"), Tur::Para}};
    static const govde_kurali::Kural k{
        {QStringLiteral("tenant_id"), Tur::Kimlik},
        {QStringLiteral("olusturan_kullanici_id"), Tur::Kimlik},
        {QStringLiteral("company_id"), Tur::Kimlik},
        {QStringLiteral("business_partner_id"), Tur::Kimlik},
        {QStringLiteral("period_id"), Tur::Kimlik},
        {QStringLiteral("fis_no"), Tur::Metin, 50},
        {QStringLiteral("parti_no"), Tur::Metin, 50},
        {QStringLiteral("tarih"), Tur::Tarih},
        {QStringLiteral("vade_tarihi"), Tur::Tarih},
        {QStringLiteral("satis_tipi"), Tur::Metin, 20},
        {QStringLiteral("arac_plaka"), Tur::Metin, 50},
        {QStringLiteral("aciklama"), Tur::Metin, 1000},
        {QStringLiteral("kur_degeri"), Tur::Oran},
        {QStringLiteral("para_birimi"), Tur::Metin, 10},
        {QStringLiteral("nakliye_tutari"), Tur::Para},
        {QStringLiteral("gumruk_tutari"), Tur::Para},
        {QStringLiteral("komisyon_tutari"), Tur::Para},
        {QStringLiteral("giris_bedeli"), Tur::Para},
        {QStringLiteral("indirim_tutari"), Tur::Para},
        {QStringLiteral("kalemler"), Tur::Nesneler, 0, &kalem},
        {QStringLiteral("ek_masraflar"), Tur::Nesneler, 0, &ek},
        {QStringLiteral("istek_kimligi"), Tur::Metin, 100},
    };
    return k;
}

// The keys of a purchase body that hold numbers, handed to istek_kaydi::hazirla together with the
// body. Header, lines and extra expenses share one flat set, so "tutar" covers two places. It
// lists each key that kural() types as price, money, whole number, weight or rate; a new one
// belongs in both.
const QSet<QString>& ondalik_anahtarlari()
{
    static const QSet<QString> s{QStringLiteral("fiyat"),         QStringLiteral("tutar"),         QStringLiteral("brut_kilo"),
                                 QStringLiteral("net_kilo"),      QStringLiteral("fire_kg"),       QStringLiteral("indirim_tutari"),
                                 QStringLiteral("vergi_orani"),   QStringLiteral("kur_degeri"),    QStringLiteral("adet"),
                                 QStringLiteral("palet_sayisi"),  QStringLiteral("nakliye_tutari"), QStringLiteral("gumruk_tutari"),
                                 QStringLiteral("komisyon_tutari"), QStringLiteral("giris_bedeli")};
    return s;
}

// Creates a purchase and answers 201, or 200 with the stored purchase if the same request was
// handled before. The permission and the shape of the body are checked before the transaction
// starts, so a bad request does not hold the write lock.
Yanit ekle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("alis")});
    const QJsonObject g = govde(b, kural());
    const auto istek = istek_kaydi::hazirla(g, ondalik_anahtarlari());
    // BEGIN IMMEDIATE before the lookup: of two identical requests the second finds the first.
    Islem t(b.db);
    const QString company = sirket_oku(b, g).value(QStringLiteral("id")).toString();
    // Without a request id there is nothing to compare with: each such POST creates a purchase.
    if (istek) {
        // A repeat gets the purchase as stored (and the warning of its first reply); nothing
        // is posted again, no lot is made twice.
        if (const auto k = istek_kaydi::bul(b, *istek, istek_kaydi::ALIS, company)) {
            QJsonObject r = alis_detayi(b, k->kayit_id);
            if (!k->uyari.isEmpty())
                r.insert(QStringLiteral("uyari"), k->uyari);
            return Yanit::tamam(r);
        }
    }
    // The request id is taken out because it is not part of the invoice's content; it is written
    // to its column separately after the insert.
    QJsonObject govde_ = g;
    govde_.remove(QStringLiteral("istek_kimligi"));
    const KayitSonucu s = alis_yaz(b, govde_);
    // Purchase and request record are written in the same transaction, so one cannot be stored
    // without the other. The warning is kept so that a repeat can return it.
    if (istek) {
        yurut(b.db, QStringLiteral("UPDATE alis_faturalari SET istek_kimligi=? WHERE id=?"), {istek->kimlik, s.id});
        istek_kaydi::kaydet(b, *istek, istek_kaydi::ALIS, company, s.id, s.uyari());
    }
    // The reply is built before the commit. If reading the details throws, the commit is not
    // reached and the client is not told of an error for a purchase that was in fact saved.
    const QJsonObject r = s.uyarili(alis_detayi(b, s.id));
    t.onayla();
    return Yanit::olusturuldu(r);
}

Yanit guncelle(Baglam& b)
{
    // The request id belongs to the creating POST: a PUT's is ignored.
    return guncelleme_yolu(
        b, QStringLiteral("alis"), kural(), [&](const QString& id) { bul(b, id); },
        [&](const QJsonObject& g, const QString& id) {
            QJsonObject govde_ = g;
            govde_.remove(QStringLiteral("istek_kimligi"));
            // C++17 evaluates the object of a call before its arguments, so alis_yaz has finished
            // by the time alis_detayi reads, and the reply shows the new state. Swapping the two
            // into separate statements must keep that order.
            return alis_yaz(b, govde_, id).uyarili(alis_detayi(b, id));
        });
}

Yanit detay(Baglam& b) { return Yanit::tamam(alis_detayi(b, b.parametre(QStringLiteral("id")))); }

// Deletes a purchase with everything that hangs on it, but not the sales made from its lots: their
// lines stay and are marked as orphans. All that the undo needs is gathered first, since after the
// deletes it can no longer be read.
Yanit sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("alis")});
    const QString id = b.parametre(QStringLiteral("id"));
    Islem t(b.db);
    const QJsonObject f = bul(b, id);
    devredilmemis(b, f.value(QStringLiteral("period_id")).toString());
    const QString company = f.value(QStringLiteral("company_id")).toString();
    // The snapshot keeps everything that goes with the invoice, and what it leaves behind
    // changed: the sales lines it orphans and the vouchers it frees.
    QJsonArray oksuz;
    // Remembers the exact lot of each sales line. The marks left on the line hold just lot number
    // and depot, which is not enough to tell two lots of the same card and depot apart.
    for (const QJsonObject& k : satirlar(b.db, QStringLiteral("SELECT k.id, k.lot_id FROM satis_kalemleri k JOIN lotlar l ON l.id=k.lot_id WHERE l.fatura_id=?"), {id}))
        oksuz.append(QJsonObject{{QStringLiteral("kalem_id"), k.value(QStringLiteral("id"))}, {QStringLiteral("lot_id"), k.value(QStringLiteral("lot_id"))}});
    const QJsonArray serbest = bagli_masraflar(b, QStringLiteral("purchase_invoice_id"), id);
    // Tags each row with its table, so that rows of different tables can share one list and be
    // written back from it. The statement must have exactly one parameter, the invoice id.
    auto tablo_satirlari = [&](const QString& tablo, const QString& sql) {
        QJsonArray a;
        for (const QJsonObject& s : satirlar(b.db, sql, {id}))
            a.append(QJsonObject{{QStringLiteral("tablo"), tablo}, {QStringLiteral("satir"), s}});
        return a;
    };
    // The list puts rows before those that refer to them: lines before lots, lots before
    // write-offs, account rows before the entitlement that stores their id. Keep this order when
    // adding a table.
    QJsonArray parcalar = tablo_satirlari(QStringLiteral("alis_kalemleri"), QStringLiteral("SELECT * FROM alis_kalemleri WHERE fatura_id=? ORDER BY sira"));
    for (const QJsonValue& v : tablo_satirlari(QStringLiteral("lotlar"), QStringLiteral("SELECT * FROM lotlar WHERE fatura_id=? ORDER BY sira")))
        parcalar.append(v);
    for (const QJsonValue& v : tablo_satirlari(QStringLiteral("fireler"),
                                               QStringLiteral("SELECT * FROM fireler WHERE lot_id IN (SELECT id FROM lotlar WHERE fatura_id=?) ORDER BY rowid")))
        parcalar.append(v);
    for (const QJsonValue& v : kaynak_satirlari(b, QStringLiteral("alis"), id))
        parcalar.append(v);
    for (const QJsonValue& v : tablo_satirlari(QStringLiteral("komisyon_hakedisleri"), QStringLiteral("SELECT * FROM komisyon_hakedisleri WHERE fatura_id=?")))
        parcalar.append(v);
    // The invoice row itself is the body of the snapshot; the rows around it go under "belge",
    // where geri_yukle and the check before an undo look for them.
    QJsonObject goruntu = denetim::anlik_goruntu(b.db, QStringLiteral("alis_faturalari"), id);
    goruntu.insert(QStringLiteral("belge"),
                   QJsonObject{{QStringLiteral("parcalar"), parcalar},
                               {QStringLiteral("oksuz_kalemler"), oksuz},
                               {QStringLiteral("serbest_masraflar"), serbest},
                               {QStringLiteral("ozet"), silinen_fatura_ozeti(b, f, QStringLiteral("parti_no"))}});
    const QString ozet = alis_ozeti(b, f);
    // Must come before the deletes, because both subqueries read the invoice and its lots.
    // Clearing lot_id in the same statement does no harm: SQLite computes all right-hand sides
    // from the row as it was, so the depot is still found through the old lot.
    yurut(b.db,
          QStringLiteral("UPDATE satis_kalemleri SET oksuz_parti_no=(SELECT a.parti_no FROM alis_faturalari a WHERE a.id=?1), "
                         "oksuz_depot_id=(SELECT l.depot_id FROM lotlar l WHERE l.id=satis_kalemleri.lot_id), lot_id=NULL "
                         "WHERE lot_id IN (SELECT id FROM lotlar WHERE fatura_id=?1)"),
          {id});
    masraflari_serbest_birak(b, QStringLiteral("purchase_invoice_id"), id);
    // Rows are removed from the outside in: write-offs, account rows and entitlement, then lots,
    // lines and finally the invoice. The write-offs are found through the lots, so they have to go
    // while the lots still exist.
    yurut(b.db, QStringLiteral("DELETE FROM fireler WHERE lot_id IN (SELECT id FROM lotlar WHERE fatura_id=?)"), {id});
    kaynak_satirlarini_sil(b, QStringLiteral("alis"), id);
    yurut(b.db, QStringLiteral("DELETE FROM komisyon_hakedisleri WHERE fatura_id=?"), {id});
    yurut(b.db, QStringLiteral("DELETE FROM lotlar WHERE fatura_id=?"), {id});
    yurut(b.db, QStringLiteral("DELETE FROM alis_kalemleri WHERE fatura_id=?"), {id});
    yurut(b.db, QStringLiteral("DELETE FROM alis_faturalari WHERE id=?"), {id});
    // The request record stays, without its purchase: a late repeat cannot bring it back.
    istek_kaydi::kayit_silindi(b, istek_kaydi::ALIS, id);
    // The note with the number of orphaned lines is left empty when there are none. The snapshot
    // stored here is what an undo later works from.
    denetim::yaz(b, {QStringLiteral("silme"), QStringLiteral("alis_faturasi"), id, company, QStringLiteral("Alış silindi: %1").arg(ozet),
                     oksuz.isEmpty() ? QString() : QStringLiteral("%1 satış satırı sahipsiz kaldı.").arg(oksuz.size()), goruntu, {}, {}});
    t.onayla();
    return Yanit::bos();
}

// The lot report for a single purchase. The id given to the report is the one of the row found, so
// the tenant check in bul comes before any figures are computed.
Yanit parti_detay(Baglam& b)
{
    const QJsonObject f = bul(b, b.parametre(QStringLiteral("id")));
    const QJsonObject sirket = *tek_satir(b.db, QStringLiteral("SELECT * FROM sirket WHERE id=?"), {f.value(QStringLiteral("company_id")).toString()});
    return Yanit::tamam(parti_raporu(b, sirket, {f.value(QStringLiteral("id")).toString()}));
}

// Posts the commission entitlement. The inner function loads the purchase again inside the
// transaction, so its checks and sums rest on the state that is being written to.
Yanit hesaba_at(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("alis")});
    const QString id = b.parametre(QStringLiteral("id"));
    bul(b, id);
    Islem t(b.db);
    const QJsonObject r = komisyon_hesaba_at(b, id);
    t.onayla();
    return Yanit::tamam(r);
}

// Undo of a deleted purchase: the invoice comes back with its lines, lots, write-offs, rows
// and posting; the lines it orphaned take their lots again, the vouchers it freed their link.
void geri_yukle(Baglam& b, const QJsonObject& satir, const QJsonObject& goruntu)
{
    const QJsonObject belge = goruntu.value(QStringLiteral("belge")).toObject();
    // The lines and lots return with their old ids before anything is bound to them. The invoice
    // row is not written here; only the rows around it are.
    satirlari_geri_yaz(b, belge.value(QStringLiteral("parcalar")).toArray());
    const QString id = satir.value(QStringLiteral("id")).toString();
    const QString parti = satir.value(QStringLiteral("parti_no")).toString();
    // A sales line gets its old lot back only if it is still an orphan of this lot number. One
    // that has meanwhile been bound to another purchase, or changed in some other way, is left
    // alone.
    for (const QJsonValue& v : belge.value(QStringLiteral("oksuz_kalemler")).toArray()) {
        const QJsonObject o = v.toObject();
        yurut(b.db, QStringLiteral("UPDATE satis_kalemleri SET lot_id=?, oksuz_parti_no=NULL, oksuz_depot_id=NULL WHERE id=? AND lot_id IS NULL AND oksuz_parti_no=?"),
              {o.value(QStringLiteral("lot_id")).toString(), o.value(QStringLiteral("kalem_id")).toString(), parti});
    }
    masraflari_geri_bagla(b, QStringLiteral("purchase_invoice_id"), id, belge.value(QStringLiteral("serbest_masraflar")).toArray());
    // Picks up orphans the snapshot does not know but which carry this lot number in the same
    // period. It runs after the exact rebinding, so it cannot give a remembered line a different
    // lot. Its messages are not used here.
    oksuzlari_bagla(b, id);
    // The request record outlived the delete without its purchase; it is told of the return so
    // that the two belong together again.
    istek_kaydi::kayit_geri_geldi(b, istek_kaydi::ALIS, satir);
}

} // namespace alis_ic

// Registers the purchase routes, the counts that show where a record is still in use, and the undo
// of a deleted purchase. The path {id} is what the handlers read through b.parametre.
void alis_yollari(Yonlendirici& y)
{
    using namespace alis_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/alis-faturalari"), Erisim::Oturumlu, liste);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/alis-faturalari"), Erisim::Oturumlu, ekle);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/alis-faturalari/{id}"), Erisim::Oturumlu, detay);
    y.ekle(QStringLiteral("PUT"), QStringLiteral("/alis-faturalari/{id}"), Erisim::Oturumlu, guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/alis-faturalari/{id}"), Erisim::Oturumlu, sil);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/alis-faturalari/{id}/parti-detay"), Erisim::Oturumlu, parti_detay);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/alis-faturalari/{id}/hesaba-at"), Erisim::Oturumlu, hesaba_at);

    // Table and column are filled in here; the question mark remains for the id of the record
    // being asked about. One registration covers one column, so cards and depots are counted on
    // the lines, partners and companies on the invoices.
    const QString sayma = QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?");
    denetim::kullanim_kaydet(QStringLiteral("cari"), QStringLiteral("alış faturası"), sayma.arg(QStringLiteral("alis_faturalari"), QStringLiteral("business_partner_id")));
    denetim::kullanim_kaydet(QStringLiteral("sirket"), QStringLiteral("alış faturası"), sayma.arg(QStringLiteral("alis_faturalari"), QStringLiteral("company_id")));
    denetim::kullanim_kaydet(QStringLiteral("stok_karti"), QStringLiteral("alış kalemi"), sayma.arg(QStringLiteral("alis_kalemleri"), QStringLiteral("stock_item_id")));
    denetim::kullanim_kaydet(QStringLiteral("depo"), QStringLiteral("alış kalemi"), sayma.arg(QStringLiteral("alis_kalemleri"), QStringLiteral("depot_id")));

    denetim::GeriAlinabilir g;
    g.varlik = QStringLiteral("alis_faturasi");
    g.tablo = QStringLiteral("alis_faturalari");
    g.yetki = [](Baglam& b) { b.yetki_gerek({QStringLiteral("alis")}); };
    // Decides whether an undo is possible before anything is restored. It throws a refusal if the
    // world has moved on since the delete.
    g.hazirla = [](Baglam& b, QJsonObject& s, const QJsonObject& goruntu) {
        ticaret::fatura_geri_alinabilir(b, s);
        const QString parti = s.value(QStringLiteral("parti_no")).toString();
        // The lot number may have been used again after the delete, and two purchases with it in
        // one period would break the rule alis_yaz enforces. No id needs to be left out, as the
        // deleted purchase is not in the table.
        if (tek_satir(b.db, QStringLiteral("SELECT id FROM alis_faturalari WHERE company_id=? AND period_id=? AND parti_no=?"),
                      {s.value(QStringLiteral("company_id")).toString(), s.value(QStringLiteral("period_id")).toString(), parti}))
            cakisma(QStringLiteral("'%1' parti numarası bu dönemde başka bir alışta kullanılıyor.").arg(parti));
        // Only the lines are examined. In alis_yaz a lot takes card and depot from its line, so
        // checking the lines covers the lots too.
        for (const QJsonValue& v : goruntu.value(QStringLiteral("belge")).toObject().value(QStringLiteral("parcalar")).toArray()) {
            const QJsonObject p = v.toObject();
            const QJsonObject r = p.value(QStringLiteral("satir")).toObject();
            if (p.value(QStringLiteral("tablo")).toString() == QLatin1String("alis_kalemleri"))
                ticaret::kalem_karti_hala_var(b, r);
            // Lines without stock have a null depot and are passed over. For the others the depot
            // must exist again first, and the message tells the user to undo that delete before
            // this one.
            if (p.value(QStringLiteral("tablo")).toString() == QLatin1String("alis_kalemleri") && r.value(QStringLiteral("depot_id")).isString()
                && !tek_satir(b.db, QStringLiteral("SELECT id FROM depo WHERE id=?"), {r.value(QStringLiteral("depot_id")).toString()}))
                cakisma(QStringLiteral("Faturanın bir deposu artık yok; önce deponun silinmesini geri alın."));
        }
    };
    g.kayit = [](Baglam& b, const QString& id) { return alis_detayi(b, id); };
    g.geri_yukle = geri_yukle;
    denetim::geri_alinabilir_kaydet(g);
}
