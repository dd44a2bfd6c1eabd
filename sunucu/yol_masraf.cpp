// Expense vouchers ("/masraf-fisleri"): linked to a purchase, to a sale or to nothing, paid
// from a cash box, owed to a partner, or already paid. The amount enters the linked lots'
// cost (the lot report reads the vouchers) and never the linked document partner's account.

#include "denetim.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "sunucu.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "vergi_kurali.h"
#include "yol_kasa.h"
#include "yollar.h"

#include <QJsonArray>
#include <QSet>

namespace masraf_ic {

using namespace ticaret;

const QString BULUNAMADI = QStringLiteral("Masraf fişi bulunamadı.");

// Reads a whole number, such as an amount in kurus, out of JSON. A null, a missing key or a text
// gives 0. The value passes through a double, which is exact for whole numbers up to 2^53.
qint64 tam(const QJsonValue& v) { return qint64(v.toDouble()); }

// The tenant is part of the lookup, so a voucher of another business gets the same answer as one
// that does not exist. Several routes call this only for that check and drop the result.
QJsonObject bul(Baglam& b, const QString& id)
{
    const auto f = tek_satir(b.db, QStringLiteral("SELECT * FROM masraf_fisleri WHERE id=? AND tenant_id=?"), {id, b.tenant()});
    if (!f)
        bulunamadi(BULUNAMADI);
    return *f;
}

// Reads by voucher id alone, without looking at the tenant; callers run bul on the same id first.
QJsonArray kalemler(Baglam& b, const QString& id)
{
    QJsonArray l;
    for (const QJsonObject& k : satirlar(b.db, QStringLiteral("SELECT * FROM masraf_kalemleri WHERE fis_id=? ORDER BY sira"), {id}))
        l.append(QJsonObject{{QStringLiteral("sira_no"), tam(k.value(QStringLiteral("sira"))) + 1},
                             {QStringLiteral("ad"), k.value(QStringLiteral("ad"))},
                             {QStringLiteral("adet"), oran(k.value(QStringLiteral("adet")))},
                             {QStringLiteral("birim_fiyat"), fiyat(k.value(QStringLiteral("birim_fiyat")).toString())},
                             {QStringLiteral("vergi_orani"), oran(k.value(QStringLiteral("vergi_orani")))},
                             {QStringLiteral("tutar"), para(tam(k.value(QStringLiteral("tutar_kurus"))))},
                             {QStringLiteral("vergi_tutari"), para(tam(k.value(QStringLiteral("vergi_kurus"))))}});
    return l;
}

// The list form of a voucher. A row of the list's own read carries the names and numbers it
// shows, joined (`_alis_parti_no`, `_alis_fis_no`, `_satis_fis_no`, `_cari_adi`, `_kasa_adi`);
// a single voucher looks them up.
QJsonObject liste_kaydi(Baglam& b, const QJsonObject& f)
{
    const QJsonValue cari = f.value(QStringLiteral("business_partner_id"));
    const QJsonValue kasa = f.value(QStringLiteral("cash_register_id"));
    // The presence of the key decides, not its value. The list's query selects _cari_adi for every
    // row, as an empty text when there is no partner, so a joined row never falls back to single
    // lookups.
    const bool katilmis = f.contains(QStringLiteral("_cari_adi"));
    QJsonValue parti, fis;
    // A voucher is linked to a purchase or to a sale, never both, as masraf_yaz refuses the pair.
    // Only a purchase supplies a parti_no; for a sale parti stays null, and without a link both
    // values do.
    if (f.value(QStringLiteral("purchase_invoice_id")).isString()) {
        if (katilmis) {
            parti = f.value(QStringLiteral("_alis_parti_no"));
            fis = f.value(QStringLiteral("_alis_fis_no"));
        } else if (const auto a = tek_satir(b.db, QStringLiteral("SELECT parti_no, fis_no FROM alis_faturalari WHERE id=?"),
                                            {f.value(QStringLiteral("purchase_invoice_id")).toString()})) {
            parti = a->value(QStringLiteral("parti_no"));
            fis = a->value(QStringLiteral("fis_no"));
        }
    } else if (f.value(QStringLiteral("sales_invoice_id")).isString()) {
        if (katilmis)
            fis = f.value(QStringLiteral("_satis_fis_no"));
        else if (const auto s = metin_degeri(b.db, QStringLiteral("SELECT fis_no FROM satis_faturalari WHERE id=?"), {f.value(QStringLiteral("sales_invoice_id")).toString()}))
            fis = *s;
    }
    // Gives null when the voucher names no partner or box, but a text when it does, empty if the
    // name was not found. A client can thus tell "none chosen" from "name missing".
    auto ad = [&](const QJsonValue& id, const char* katilan, const QString& sql) {
        if (!id.isString())
            return QJsonValue();
        if (katilmis)
            return QJsonValue(f.value(QLatin1String(katilan)).toString());
        return QJsonValue(metin_degeri(b.db, sql, {id.toString()}).value_or(QString()));
    };
    // With the discount fixed at zero, the gross amount is also the taxable base, so one text
    // fills both fields. A gross of 10000 kurus with 2000 of tax has a stored net of 12000, which
    // is sent as net_tutar and again as ana_para_tutari, because a voucher has no exchange rate.
    const QString brut = para(tam(f.value(QStringLiteral("brut_kurus"))));
    return QJsonObject{
        {QStringLiteral("id"), f.value(QStringLiteral("id"))},
        {QStringLiteral("fis_no"), f.value(QStringLiteral("fis_no"))},
        {QStringLiteral("seri_no"), tam(f.value(QStringLiteral("seri_no")))},
        {QStringLiteral("tarih"), f.value(QStringLiteral("tarih"))},
        {QStringLiteral("tenant_id"), f.value(QStringLiteral("tenant_id"))},
        {QStringLiteral("company_id"), f.value(QStringLiteral("company_id"))},
        {QStringLiteral("purchase_invoice_id"), f.value(QStringLiteral("purchase_invoice_id"))},
        {QStringLiteral("sales_invoice_id"), f.value(QStringLiteral("sales_invoice_id"))},
        {QStringLiteral("business_partner_id"), cari},
        {QStringLiteral("cari_adi"), ad(cari, "_cari_adi", QStringLiteral("SELECT unvan FROM cari WHERE id=?"))},
        {QStringLiteral("aciklama"), f.value(QStringLiteral("aciklama"))},
        {QStringLiteral("odeme_sekli"), f.value(QStringLiteral("odeme_sekli"))},
        {QStringLiteral("cash_register_id"), kasa},
        {QStringLiteral("kasa_adi"), ad(kasa, "_kasa_adi", QStringLiteral("SELECT ad FROM kasa WHERE id=?"))},
        {QStringLiteral("para_birimi"), f.value(QStringLiteral("para_birimi"))},
        {QStringLiteral("brut_tutar"), brut},
        {QStringLiteral("indirim_tutari"), QStringLiteral("0.00")},
        {QStringLiteral("matrah"), brut},
        {QStringLiteral("vergi_tutari"), para(tam(f.value(QStringLiteral("vergi_kurus"))))},
        {QStringLiteral("net_tutar"), para(tam(f.value(QStringLiteral("net_kurus"))))},
        {QStringLiteral("ana_para_tutari"), para(tam(f.value(QStringLiteral("net_kurus"))))},
        {QStringLiteral("kur_degeri"), QJsonValue()},
        {QStringLiteral("bagli_parti_no"), parti},
        {QStringLiteral("bagli_fis_no"), fis},
        {QStringLiteral("istek_kimligi"), f.value(QStringLiteral("istek_kimligi"))},
        {QStringLiteral("olusturma_tarihi"), f.value(QStringLiteral("olusturma_tarihi"))},
    };
}

QJsonObject tam_kayit(Baglam& b, const QString& id)
{
    // Reads the voucher back from the database, so a save answers with what was stored and not
    // with what was sent.
    QJsonObject r = liste_kaydi(b, bul(b, id));
    r.insert(QStringLiteral("kalemler"), kalemler(b, id));
    return r;
}

QString ozet(Baglam& b, const QJsonObject& f)
{
    Q_UNUSED(b);
    return QStringLiteral("%1 · %2 %3")
        .arg(f.value(QStringLiteral("fis_no")).toString(), para_gosterim(tam(f.value(QStringLiteral("net_kurus")))), f.value(QStringLiteral("para_birimi")).toString());
}

// The voucher's account rows and its cash payment, derived again at every save. A cash
// payment that stays one is updated in place, so its id (named in the day's lists) holds.
void hesaba_yaz(Baglam& b, const QJsonObject& f)
{
    const QString id = f.value(QStringLiteral("id")).toString();
    // The account row is removed first, whatever the payment type, so that a voucher changed to
    // "odenmis", or one whose partner was taken off, leaves no row behind.
    yurut(b.db, QStringLiteral("DELETE FROM cari_kayitlari WHERE kaynak_turu='masraf_fisi' AND kaynak_id=?"), {id});
    const QString sekil = f.value(QStringLiteral("odeme_sekli")).toString();
    const qint64 net = tam(f.value(QStringLiteral("net_kurus")));
    const QString sira = f.value(QStringLiteral("sira_zamani")).toString();
    const QJsonValue cari = f.value(QStringLiteral("business_partner_id"));
    const QString fis_no = f.value(QStringLiteral("fis_no")).toString();
    // A "cari" voucher has a partner by rule, a "kasa" voucher may have one, and an "odenmis"
    // voucher gets no account row. For a cash voucher with a partner, this credit and the cash
    // payment below both name that partner.
    if ((sekil == QLatin1String("cari") || sekil == QLatin1String("kasa")) && cari.isString()) {
        CariKaydi k;
        k.company_id = f.value(QStringLiteral("company_id")).toString();
        k.period_id = f.value(QStringLiteral("period_id")).toString();
        k.cari_id = cari.toString();
        k.tarih = f.value(QStringLiteral("tarih")).toString();
        k.tur = QStringLiteral("masraf_fisi");
        k.alacak = net;
        k.belge_no = fis_no;
        k.aciklama = f.value(QStringLiteral("aciklama")).toString();
        // Without a description of its own the row lists the item names, for example "Masraf:
        // Nakliye, Hamaliye". They are read from the table, so the voucher's items must be written
        // before this method is called.
        if (k.aciklama.isEmpty()) {
            QStringList adlar;
            for (const QJsonObject& m : satirlar(b.db, QStringLiteral("SELECT ad FROM masraf_kalemleri WHERE fis_id=? ORDER BY sira"), {id}))
                adlar << m.value(QStringLiteral("ad")).toString();
            k.aciklama = QStringLiteral("Masraf: %1").arg(adlar.join(QStringLiteral(", ")));
        }
        k.kaynak_turu = QStringLiteral("masraf_fisi");
        k.kaynak_id = id;
        // The suffixes #0 here and #1 on the payment order the two rows of one voucher, the
        // account row first. The root comes from the stored sira_zamani, which an edit does not
        // touch, so a rewritten row keeps its place.
        k.sira = sira + QStringLiteral("#0");
        cari_kaydi_ekle(b, k);
    }
    // Looked up before the decision below, because a payment that already exists is updated and a
    // missing one is inserted.
    const auto eski = tek_satir(b.db, QStringLiteral("SELECT id FROM kasa_hareketi WHERE kaynak_turu='masraf_fisi' AND kaynak_id=?"), {id});
    // A voucher not paid from a box, or one that sums to zero, has no cash movement. The delete
    // also clears the payment left from an earlier save that was paid in cash.
    if (sekil != QLatin1String("kasa") || net <= 0) {
        yurut(b.db, QStringLiteral("DELETE FROM kasa_hareketi WHERE kaynak_turu='masraf_fisi' AND kaynak_id=?"), {id});
        return;
    }
    // Dereferenced without a test because masraf_yaz has already found this box in the company
    // before it stores a "kasa" voucher.
    const QJsonObject kasa = *tek_satir(b.db, QStringLiteral("SELECT * FROM kasa WHERE id=?"), {f.value(QStringLiteral("cash_register_id")).toString()});
    if (eski) {
        // Only what an edit can change is set here. The company, the order key, the creator and
        // the creation time of the payment stay as first written.
        yurut(b.db,
              QStringLiteral("UPDATE kasa_hareketi SET period_id=?, cash_register_id=?, business_partner_id=?, tarih=?, tutar_kurus=?, para_birimi=?, "
                             "belge_no=?, aciklama=? WHERE id=?"),
              {f.value(QStringLiteral("period_id")).toString(), kasa.value(QStringLiteral("id")).toString(), cari.isString() ? Deger(cari.toString()) : Deger(),
               f.value(QStringLiteral("tarih")).toString(), net, kasa.value(QStringLiteral("para_birimi")).toString(), fis_no,
               QStringLiteral("Masraf fişi %1").arg(fis_no), eski->value(QStringLiteral("id")).toString()});
        return;
    }
    KasaHareketi h;
    h.company_id = f.value(QStringLiteral("company_id")).toString();
    h.period_id = f.value(QStringLiteral("period_id")).toString();
    h.kasa_id = kasa.value(QStringLiteral("id")).toString();
    h.cari_id = cari.isString() ? cari.toString() : QString();
    h.islem_tipi = QStringLiteral("odeme");
    h.tarih = f.value(QStringLiteral("tarih")).toString();
    h.tutar = net;
    h.para_birimi = kasa.value(QStringLiteral("para_birimi")).toString();
    h.belge_no = fis_no;
    h.aciklama = QStringLiteral("Masraf fişi %1").arg(fis_no);
    h.kaynak_turu = QStringLiteral("masraf_fisi");
    h.kaynak_id = id;
    h.sira = sira + QStringLiteral("#1");
    // Creator and creation time are the voucher's, not those of the current request. A payment
    // first made by a later edit, say from "cari" to "kasa", therefore still carries the voucher's
    // original ones.
    h.olusturan = json_degeri(f.value(QStringLiteral("olusturan_kullanici_id")));
    h.olusturma = f.value(QStringLiteral("olusturma_tarihi")).toString();
    kasa_hareketi_ekle(b, h);
}

// The stored voucher in the shape of its body, for a PATCH to merge into.
QJsonObject govde_bicimi(Baglam& b, const QJsonObject& f)
{
    // Creator, numbers and totals are left out: the first two do not change on an edit, and the
    // totals are computed again from the items.
    QJsonObject g;
    for (const QString& k : {QStringLiteral("tenant_id"), QStringLiteral("company_id"), QStringLiteral("tarih"), QStringLiteral("purchase_invoice_id"),
                             QStringLiteral("sales_invoice_id"), QStringLiteral("odeme_sekli"), QStringLiteral("cash_register_id"),
                             QStringLiteral("business_partner_id"), QStringLiteral("para_birimi"), QStringLiteral("aciklama")})
        g.insert(k, f.value(k));
    QJsonArray l;
    // Quantity, price and rate are passed on as stored, not through the display helpers, so a
    // PATCH that does not send the items saves them again with the same decimals.
    for (const QJsonObject& k : satirlar(b.db, QStringLiteral("SELECT * FROM masraf_kalemleri WHERE fis_id=? ORDER BY sira"), {f.value(QStringLiteral("id")).toString()}))
        l.append(QJsonObject{{QStringLiteral("ad"), k.value(QStringLiteral("ad"))},
                             {QStringLiteral("adet"), k.value(QStringLiteral("adet"))},
                             {QStringLiteral("birim_fiyat"), k.value(QStringLiteral("birim_fiyat"))},
                             {QStringLiteral("vergi_orani"), k.value(QStringLiteral("vergi_orani"))}});
    g.insert(QStringLiteral("kalemler"), l);
    return g;
}

} // namespace masraf_ic

// Creates a voucher when id is empty and otherwise merges the body into the stored one and updates
// it. The voucher and its items are written only after the checks on the body; then the row is
// read back, its account and cash rows are derived and the audit entry is made. No transaction is
// opened here, so the caller has to hold one around the call, as ekle does.
QJsonObject masraf_yaz(Baglam& b, const QJsonObject& govde_, const std::optional<QString>& id)
{
    using namespace masraf_ic;
    std::optional<QJsonObject> eski;
    QJsonObject g = govde_;
    if (id) {
        eski = bul(b, *id);
        // The merge works on top-level keys. A key that was not sent keeps its stored value, and a
        // key sent as null replaces it. A sent kalemler replaces the whole list, so a PATCH cannot
        // change a single item by itself.
        g = govde_bicimi(b, *eski);
        for (auto it = govde_.begin(); it != govde_.end(); ++it)
            g.insert(it.key(), it.value());
    }
    kiraci_denetle(b, g);
    const QJsonObject sirket = sirket_oku(b, g);
    const QString company = sirket.value(QStringLiteral("id")).toString();
    if (eski && eski->value(QStringLiteral("company_id")).toString() != company)
        red(QStringLiteral("Fiş başka bir şirkete taşınamaz."));
    const auto tarih = tarih_oku(g.value(QStringLiteral("tarih")), QStringLiteral("Tarih geçersiz."));
    if (!tarih)
        red(QStringLiteral("Tarih geçersiz."));
    const auto alis_id = kimlik_oku(g.value(QStringLiteral("purchase_invoice_id")));
    const auto satis_id = kimlik_oku(g.value(QStringLiteral("sales_invoice_id")));
    // A missing link is an empty text on both sides, so an unlinked voucher that stays unlinked
    // passes. Adding, removing or swapping a link is refused.
    if (eski && (alis_id.value_or(QString()) != eski->value(QStringLiteral("purchase_invoice_id")).toString()
                 || satis_id.value_or(QString()) != eski->value(QStringLiteral("sales_invoice_id")).toString()))
        cakisma(QStringLiteral("Masraf fişinin bağlı olduğu belge sonradan değiştirilemez."));
    std::optional<QJsonObject> alis, satis;
    // A document that is not found in this company leaves the optional empty for now; the refusal
    // follows below, after the period and payment checks. The order of the checks decides which
    // message a body with several errors gets.
    if (alis_id)
        alis = tek_satir(b.db, QStringLiteral("SELECT * FROM alis_faturalari WHERE id=? AND company_id=?"), {*alis_id, company});
    if (satis_id)
        satis = tek_satir(b.db, QStringLiteral("SELECT * FROM satis_faturalari WHERE id=? AND company_id=?"), {*satis_id, company});
    // The voucher's period is its document's, else its date's.
    QString period;
    if (alis)
        period = alis->value(QStringLiteral("period_id")).toString();
    else if (satis)
        period = satis->value(QStringLiteral("period_id")).toString();
    else
        period = tarihin_donemi_gerek(b, company, *tarih);
    // Both periods are checked, because an edit changes the figures of the period the voucher
    // leaves as well as those of the one it enters.
    if (eski)
        devredilmemis(b, eski->value(QStringLiteral("period_id")).toString());
    devredilmemis(b, period);
    const QString sekil = metin_oku(g.value(QStringLiteral("odeme_sekli"))).value_or(QString());
    if (sekil != QLatin1String("kasa") && sekil != QLatin1String("cari") && sekil != QLatin1String("odenmis"))
        red(QStringLiteral("Ödeme şekli 'kasa', 'cari' ya da 'odenmis' olmalı."));
    // The box is read only for a "kasa" voucher and is stored as null otherwise. When a PATCH
    // changes the payment type, the box id merged in from the stored voucher thus drops out by
    // itself.
    std::optional<QJsonObject> kasa;
    if (sekil == QLatin1String("kasa")) {
        const auto kasa_id = kimlik_oku(g.value(QStringLiteral("cash_register_id")));
        if (!kasa_id)
            red(QStringLiteral("Kasadan ödenen masrafta kasa seçilmeli."));
        kasa = tek_satir(b.db, QStringLiteral("SELECT * FROM kasa WHERE id=? AND company_id=?"), {*kasa_id, company});
        if (!kasa)
            red(QStringLiteral("Kasa bulunamadı."));
    }
    // An "odenmis" voucher ignores a partner that was sent or stored. For "kasa" the partner is
    // optional, for "cari" it is required.
    std::optional<QString> cari_id;
    if (sekil != QLatin1String("odenmis"))
        cari_id = kimlik_oku(g.value(QStringLiteral("business_partner_id")));
    if (sekil == QLatin1String("cari") && !cari_id)
        red(QStringLiteral("Cariye yazılan masrafta kime borçlanıldığı seçilmeli."));
    if (cari_id && !tek_satir(b.db, QStringLiteral("SELECT id FROM cari WHERE id=? AND company_id=?"), {*cari_id, company}))
        red(QStringLiteral("Cari bulunamadı."));
    if (alis_id && satis_id)
        red(QStringLiteral("Masraf fişi tek bir belgeye bağlanabilir."));
    if (alis_id && !alis)
        red(QStringLiteral("Bağlı alış faturası bulunamadı."));
    if (satis_id && !satis)
        red(QStringLiteral("Bağlı satış faturası bulunamadı."));
    // Having both documents was refused above, so at most one is set. When neither is, belge
    // refers to the empty satis, which is why it is tested before use.
    const std::optional<QJsonObject>& belge = alis ? alis : satis;
    if (belge && cari_id && belge->value(QStringLiteral("business_partner_id")).toString() == *cari_id)
        red(QStringLiteral("Belgenin carisi masraf carisi olamaz; masrafı alan tarafı (nakliyeci, gümrükçü) seçin."));
    const QJsonArray kalemler_ = g.value(QStringLiteral("kalemler")).toArray();
    if (kalemler_.isEmpty())
        red(QStringLiteral("En az bir masraf kalemi gerekli."));
    // An item after its checks: quantity, price and rate as the decimal texts that will be stored,
    // amounts in whole kurus.
    struct Kalem {
        QString ad, adet, birim_fiyat, oran;
        qint64 tutar = 0, vergi = 0;
    };
    QList<Kalem> satirlar_;
    qint64 brut = 0, vergi = 0;
    // The items are checked and summed into a list before anything is written, so a bad third item
    // is refused with the stored items of an edited voucher still in place. Messages count from 1.
    for (int i = 0; i < kalemler_.size(); ++i) {
        const QJsonObject k = kalemler_.at(i).toObject();
        const QString onek = QStringLiteral("Satır %1: ").arg(i + 1);
        Kalem s;
        s.ad = metin_oku(k.value(QStringLiteral("ad"))).value_or(QString());
        if (s.ad.isEmpty())
            red(onek + QStringLiteral("masraf adı boş olamaz."));
        // An item without a quantity counts as one piece. A quantity that is given must be above
        // zero.
        const auto adet = ondalik_oku(k.value(QStringLiteral("adet")), QStringLiteral("adet")).value_or(Ondalik(1));
        if (adet.isaret() <= 0)
            red(onek + QStringLiteral("adet sıfırdan büyük olmalı."));
        // A price left out becomes zero, and zero is allowed; only a negative price is refused.
        const auto birim = ondalik_oku(k.value(QStringLiteral("birim_fiyat")), QStringLiteral("birim_fiyat")).value_or(Ondalik());
        if (birim.isaret() < 0)
            red(onek + QStringLiteral("birim fiyat eksi olamaz."));
        // A price that changes when rounded to six places has too many digits: 1.2345678 would
        // become 1.234568 and is refused, so no price is silently altered.
        if (birim != birim.yuvarla(6))
            red(QStringLiteral("'birim_fiyat' en fazla altı ondalık basamak olabilir."));
        s.oran = vergi_orani_oku(k.value(QStringLiteral("vergi_orani")), onek).value_or(QStringLiteral("0"));
        s.adet = adet.sade_metin();
        s.birim_fiyat = birim.sade_metin();
        // The voucher window's rule: each line rounded, then its own tax rounded.
        const Ondalik tutar = (adet * birim).yuvarla(2);
        s.tutar = kurus(tutar);
        s.vergi = kurus(vergi_kurali::satir_vergisi(tutar, *Ondalik::oku(s.oran)));
        // The totals add up amounts that are already rounded, so they match the sum of the stored
        // items. Three items of 1 × 0.333 give 33 kurus each and 99 together, not the 100 that
        // rounding 0.999 at the end would give.
        brut += s.tutar;
        vergi += s.vergi;
        satirlar_.append(s);
    }
    // Applies to edits too: a voucher paid from a box that has since become passive cannot be
    // saved again while it stays on that box.
    if (kasa && kasa->value(QStringLiteral("aktif")).toInt() != 1)
        cakisma(QStringLiteral("Kasa pasif; bu kasaya hareket girilemez."));
    const QString fis_id = id.value_or(kripto::uuid4());
    const QString para_birimi = sirket.value(QStringLiteral("ana_para_birimi")).toString();
    // A voucher carries no rate: its amounts are taken in the base currency wherever they
    // count (a partner's account, a cash box, a lot's cost). One in another currency is kept
    // only where it counts nowhere, or as an older server (or a fixture) stored it.
    const QString fis_parasi = metin_oku(g.value(QStringLiteral("para_birimi"))).value_or(para_birimi).toUpper();
    // An edit that keeps the stored currency passes. With a base of TRY, a linked voucher stored
    // in USD can still be edited in USD, while changing it to EUR is refused.
    const bool eskisi_gibi = b.tohum || (eski && eski->value(QStringLiteral("para_birimi")).toString().compare(fis_parasi, Qt::CaseInsensitive) == 0);
    // A foreign currency is refused only when the voucher touches a box, a partner or a document.
    // An "odenmis" voucher without a link may be in any currency.
    if (yabanci_mi(fis_parasi, para_birimi) && !eskisi_gibi && (kasa || cari_id || alis_id || satis_id))
        red(QStringLiteral("Masraf fişi %1 ile yazılmış; kasaya, cariye ya da partinin maliyetine ana para biriminde (%2) girer ve kuru yoktur. "
                           "Fişi %2 ile yazın.")
                .arg(fis_parasi, para_birimi));
    // This check has no exception for older vouchers. hesaba_yaz writes the net amount unconverted
    // with the box's own currency, so a box in another currency would take in a wrong sum.
    if (kasa && yabanci_mi(kasa->value(QStringLiteral("para_birimi")).toString(), para_birimi))
        red(QStringLiteral("%1 kasası %2 tutuyor; masraf ana para biriminde (%3) olduğundan bu kasadan ödenemez.")
                .arg(kasa->value(QStringLiteral("kod")).toString(), kasa->value(QStringLiteral("para_birimi")).toString(), para_birimi));
    // The values stand in the order of the column names in alanlar below, thirteen of each. A new
    // column has to be added at the same position in both lists.
    QList<Deger> baslik{period,
                        deger::tarih_yaz(*tarih),
                        alis_id ? Deger(*alis_id) : Deger(),
                        satis_id ? Deger(*satis_id) : Deger(),
                        sekil,
                        kasa ? Deger(kasa->value(QStringLiteral("id")).toString()) : Deger(),
                        cari_id ? Deger(*cari_id) : Deger(),
                        fis_parasi,
                        kayit::deger_ya_da_null(metin_oku(g.value(QStringLiteral("aciklama")))),
                        brut,
                        vergi,
                        brut + vergi,
                        b.simdi()};
    // One list serves the UPDATE and the INSERT. The UPDATE splits it at a comma followed by one
    // space, so that separator must be kept exactly.
    const QString alanlar = QStringLiteral("period_id, tarih, purchase_invoice_id, sales_invoice_id, odeme_sekli, cash_register_id, business_partner_id, "
                                           "para_birimi, aciklama, brut_kurus, vergi_kurus, net_kurus, guncelleme_tarihi");
    if (eski) {
        QStringList atama;
        for (const QString& a : alanlar.split(QStringLiteral(", ")))
            atama << a + QStringLiteral("=?");
        // The id goes last, for the WHERE placeholder that follows all the assignments.
        baslik << fis_id;
        yurut(b.db, QStringLiteral("UPDATE masraf_fisleri SET %1 WHERE id=?").arg(atama.join(QStringLiteral(", "))), baslik);
        // Items are not matched with the old ones: all are deleted here and inserted again below,
        // so each gets a new id at every edit.
        yurut(b.db, QStringLiteral("DELETE FROM masraf_kalemleri WHERE fis_id=?"), {fis_id});
    } else {
        const QString olusturma = olusturma_zamani(b, g);
        const QString yil = QString::number(tarih->year());
        // Two counters run per company. The serial runs on across the years, while the voucher
        // number has a counter for each year of the voucher's date: if the 2025 counter gives 7,
        // the number is M2025-7. An edit sets neither, so a voucher moved to another year keeps
        // its number.
        const qint64 seri = sayac_ilerlet(b, company, QStringLiteral("masraf_seri"));
        const QString fis_no = QStringLiteral("M%1-%2").arg(yil).arg(sayac_ilerlet(b, company, QStringLiteral("masraf_fis:") + yil));
        // The eight values set only at creation, in the order the INSERT names them; the shared
        // ones follow. The placeholders are counted from this list, so they always fit its length.
        QList<Deger> d{fis_id, b.tenant(), company, seri, fis_no, sira_koku(olusturma),
                       olusturan(b, g), olusturma};
        d << baslik;
        yurut(b.db,
              QStringLiteral("INSERT INTO masraf_fisleri (id, tenant_id, company_id, seri_no, fis_no, sira_zamani, olusturan_kullanici_id, olusturma_tarihi, %1) "
                             "VALUES (%2)")
                  .arg(alanlar, QStringList(d.size(), QStringLiteral("?")).join(QLatin1Char(','))),
              d);
    }
    // The position in the body becomes sira, from 0, and the reads of the items order by it.
    for (int i = 0; i < satirlar_.size(); ++i) {
        const Kalem& s = satirlar_.at(i);
        yurut(b.db,
              QStringLiteral("INSERT INTO masraf_kalemleri (id, fis_id, sira, ad, adet, birim_fiyat, vergi_orani, tutar_kurus, vergi_kurus) VALUES (?,?,?,?,?,?,?,?,?)"),
              {kripto::uuid4(), fis_id, i, s.ad, s.adet, s.birim_fiyat, s.oran, s.tutar, s.vergi});
    }
    // Read back after the write, since hesaba_yaz also needs fields an edit does not set, such as
    // the voucher number, the order key and the creator. The items are in place by now, as the
    // account row's description may need them.
    const QJsonObject f = *tek_satir(b.db, QStringLiteral("SELECT * FROM masraf_fisleri WHERE id=?"), {fis_id});
    hesaba_yaz(b, f);
    denetim::yaz(b, {eski ? QStringLiteral("guncelleme") : QStringLiteral("ekleme"), QStringLiteral("masraf_fisi"), fis_id, company,
                     QStringLiteral("Masraf fişi %1: %2").arg(eski ? QStringLiteral("güncellendi") : QStringLiteral("eklendi"), ozet(b, f)), {}, {}, {}, {}});
    return tam_kayit(b, fis_id);
}

namespace masraf_ic {

Yanit liste(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    // One read: what a row shows of its documents, partner and box joined by key.
    QString sql = QStringLiteral("SELECT m.*, a.parti_no AS _alis_parti_no, a.fis_no AS _alis_fis_no, s.fis_no AS _satis_fis_no, "
                                 "coalesce(c.unvan, '') AS _cari_adi, coalesce(k.ad, '') AS _kasa_adi FROM masraf_fisleri m "
                                 "LEFT JOIN alis_faturalari a ON a.id=m.purchase_invoice_id LEFT JOIN satis_faturalari s ON s.id=m.sales_invoice_id "
                                 "LEFT JOIN cari c ON c.id=m.business_partner_id LEFT JOIN kasa k ON k.id=m.cash_register_id WHERE m.company_id=?");
    QList<Deger> d{company};
    // The names are qualified with m. because a joined table can have a column of the same name:
    // purchases and sales carry a business_partner_id as well.
    for (const QString& k : {QStringLiteral("purchase_invoice_id"), QStringLiteral("sales_invoice_id"), QStringLiteral("business_partner_id"),
                             QStringLiteral("odeme_sekli")})
        sorgu_kosulu(b, sql, d, k, QStringLiteral("m.") + k);
    sql += tarih_kosulu(b, d, QStringLiteral("m.tarih"));
    QJsonArray l;
    // Vouchers of the same day are ordered by serial, so the one created last comes first.
    for (const QJsonObject& f : satirlar(b.db, sql + QStringLiteral(" ORDER BY m.tarih DESC, m.seri_no DESC"), d))
        l.append(liste_kaydi(b, f));
    return Yanit::tamam(l);
}

// The shape of a voucher body (POST, and PATCH with any of its keys).
const govde_kurali::Kural& kural()
{
    using govde_kurali::Tur;
    // Static because the voucher's rule keeps a pointer to it, and that rule outlives the call.
    static const govde_kurali::Kural kalem{{QStringLiteral("ad"), Tur::Metin, 200},
                                           {QStringLiteral("adet"), Tur::Oran},
                                           {QStringLiteral("birim_fiyat"), Tur::Fiyat},
                                           {QStringLiteral("vergi_orani"), Tur::Oran}};
    static const govde_kurali::Kural k{
        {QStringLiteral("tenant_id"), Tur::Kimlik},
        {QStringLiteral("company_id"), Tur::Kimlik},
        {QStringLiteral("tarih"), Tur::Tarih},
        {QStringLiteral("purchase_invoice_id"), Tur::Kimlik},
        {QStringLiteral("sales_invoice_id"), Tur::Kimlik},
        {QStringLiteral("odeme_sekli"), Tur::Metin, 20},
        {QStringLiteral("cash_register_id"), Tur::Kimlik},
        {QStringLiteral("business_partner_id"), Tur::Kimlik},
        {QStringLiteral("para_birimi"), Tur::Metin, 10},
        {QStringLiteral("aciklama"), Tur::Metin, 1000},
        {QStringLiteral("olusturan_kullanici_id"), Tur::Kimlik},
        {QStringLiteral("kalemler"), Tur::Nesneler, 0, &kalem},
        {QStringLiteral("istek_kimligi"), Tur::Metin, 100},
    };
    return k;
}

Yanit ekle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("masraf")});
    // The shape is checked before the transaction opens, so a malformed body does not take the
    // write lock.
    const QJsonObject g = govde(b, kural());
    static const QSet<QString> ondaliklar{QStringLiteral("adet"), QStringLiteral("birim_fiyat"), QStringLiteral("vergi_orani")};
    const auto istek = istek_kaydi::hazirla(g, ondaliklar);
    // BEGIN IMMEDIATE before the lookup: of two identical requests the second finds the first.
    Islem t(b.db);
    const QString company = sirket_oku(b, g).value(QStringLiteral("id")).toString();
    if (istek) {
        // A repeat gets the voucher as stored; its cash payment is not made twice.
        if (const auto k = istek_kaydi::bul(b, *istek, istek_kaydi::MASRAF_FISI, company))
            return Yanit::tamam(tam_kayit(b, k->kayit_id));
    }
    QJsonObject govde_ = g;
    // The request id is not part of what masraf_yaz stores; it is set on the row below.
    govde_.remove(QStringLiteral("istek_kimligi"));
    QJsonObject r = masraf_yaz(b, govde_);
    if (istek) {
        const QString id = r.value(QStringLiteral("id")).toString();
        // The id on the voucher and the request record are written in the same transaction as the
        // voucher, so either all of them exist or none does. Otherwise a failure in between could
        // leave a voucher that a repeat would not find.
        yurut(b.db, QStringLiteral("UPDATE masraf_fisleri SET istek_kimligi=? WHERE id=?"), {istek->kimlik, id});
        istek_kaydi::kaydet(b, *istek, istek_kaydi::MASRAF_FISI, company, id);
        // Read again because r was built before the request id was set on the row.
        r = tam_kayit(b, id);
    }
    t.onayla();
    return Yanit::olusturuldu(r);
}

Yanit guncelle(Baglam& b)
{
    // The request id belongs to the creating POST: a PATCH's is ignored.
    return guncelleme_yolu(
        b, QStringLiteral("masraf"), kural(), [&](const QString& id) { bul(b, id); },
        [&](const QJsonObject& g, const QString& id) {
            // Passing the id on is what makes masraf_yaz merge this partial body into the stored
            // voucher instead of creating a new one.
            QJsonObject govde_ = g;
            govde_.remove(QStringLiteral("istek_kimligi"));
            return masraf_yaz(b, govde_, id);
        });
}

Yanit sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("masraf")});
    const QString id = b.parametre(QStringLiteral("id"));
    Islem t(b.db);
    // Read before the deletes, because the period check and the audit entry need its fields.
    const QJsonObject f = bul(b, id);
    devredilmemis(b, f.value(QStringLiteral("period_id")).toString());
    // Collects the rows that go with the voucher: its items first, then the rows that name it as
    // their source. This has to happen before the deletes, since the snapshot is all an undo has
    // to work from.
    QJsonArray parcalar;
    for (const QJsonObject& k : satirlar(b.db, QStringLiteral("SELECT * FROM masraf_kalemleri WHERE fis_id=? ORDER BY sira"), {id}))
        parcalar.append(QJsonObject{{QStringLiteral("tablo"), QStringLiteral("masraf_kalemleri")}, {QStringLiteral("satir"), k}});
    for (const QJsonValue& v : kaynak_satirlari(b, QStringLiteral("masraf_fisi"), id))
        parcalar.append(v);
    QJsonObject goruntu = denetim::anlik_goruntu(b.db, QStringLiteral("masraf_fisleri"), id);
    // The undo registered in masraf_yollari reads the rows back under the same two keys, belge and
    // parcalar; both places must change together.
    goruntu.insert(QStringLiteral("belge"), QJsonObject{{QStringLiteral("parcalar"), parcalar}});
    kaynak_satirlarini_sil(b, QStringLiteral("masraf_fisi"), id);
    // Items go before the voucher they refer to.
    yurut(b.db, QStringLiteral("DELETE FROM masraf_kalemleri WHERE fis_id=?"), {id});
    yurut(b.db, QStringLiteral("DELETE FROM masraf_fisleri WHERE id=?"), {id});
    // The request record stays, without its voucher: a late repeat cannot bring it back.
    istek_kaydi::kayit_silindi(b, istek_kaydi::MASRAF_FISI, id);
    denetim::yaz(b, {QStringLiteral("silme"), QStringLiteral("masraf_fisi"), id, f.value(QStringLiteral("company_id")).toString(),
                     QStringLiteral("Masraf fişi silindi: %1").arg(ozet(b, f)), {}, goruntu, {}, {}});
    t.onayla();
    return Yanit::bos();
}

Yanit vergi_kirilimi(Baglam& b)
{
    const QString id = b.parametre(QStringLiteral("id"));
    // Called for its refusal only: the breakdown below is asked for by voucher id, without the
    // tenant.
    bul(b, id);
    return Yanit::tamam(vergi_kirilimi_satirlari(b, QStringLiteral("masraf_kalemleri"), QStringLiteral("fis_id"), id, QStringLiteral("tutar_kurus")));
}

Yanit kalem_listesi(Baglam& b)
{
    const QString id = b.parametre(QStringLiteral("id"));
    // kalemler does not look at the tenant, so this check has to come first.
    bul(b, id);
    return Yanit::tamam(kalemler(b, id));
}

} // namespace masraf_ic

void masraf_yollari(Yonlendirici& y)
{
    using namespace masraf_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri"), Erisim::Oturumlu, liste);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/masraf-fisleri"), Erisim::Oturumlu, ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/masraf-fisleri/{id}"), Erisim::Oturumlu, guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/masraf-fisleri/{id}"), Erisim::Oturumlu, sil);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri/{id}/vergi-kirilimi"), Erisim::Oturumlu, vergi_kirilimi);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/masraf-fisleri/{id}/kalemler"), Erisim::Oturumlu, kalem_listesi);

    // The column name is filled in for each use; the question mark stays for the id of the
    // partner, box or company whose vouchers are counted.
    const QString sayma = QStringLiteral("SELECT count(*) FROM masraf_fisleri WHERE %1=?");
    denetim::kullanim_kaydet(QStringLiteral("cari"), QStringLiteral("masraf fişi"), sayma.arg(QStringLiteral("business_partner_id")));
    denetim::kullanim_kaydet(QStringLiteral("kasa"), QStringLiteral("masraf fişi"), sayma.arg(QStringLiteral("cash_register_id")));
    denetim::kullanim_kaydet(QStringLiteral("sirket"), QStringLiteral("masraf fişi"), sayma.arg(QStringLiteral("company_id")));
    // Answers whether the voucher behind a cash movement of this source still exists.
    kasa_belgesi_kaydet(QStringLiteral("masraf_fisi"), [](Baglam& b, const QString& id) {
        return bool(tek_satir(b.db, QStringLiteral("SELECT id FROM masraf_fisleri WHERE id=?"), {id}));
    });

    // The undo of a deletion in the log finds this entry by its varlik, so the text must equal the
    // one sil writes to the audit log. The hook sonra is left unset, which the undo allows for.
    denetim::GeriAlinabilir g;
    g.varlik = QStringLiteral("masraf_fisi");
    g.tablo = QStringLiteral("masraf_fisleri");
    g.yetki = [](Baglam& b) { b.yetki_gerek({QStringLiteral("masraf")}); };
    // Runs before the row is inserted. It either refuses the undo or adjusts the row in place, and
    // the adjusted row is the one stored.
    g.hazirla = [](Baglam& b, QJsonObject& s, const QJsonObject& goruntu) {
        kayit::sirket_hala_var(b, s);
        if (!tek_satir(b.db, QStringLiteral("SELECT id FROM donem WHERE id=?"), {s.value(QStringLiteral("period_id")).toString()}))
            cakisma(QStringLiteral("Fişin dönemi artık yok; geri alınamaz."));
        // The restored voucher changes the figures of its period again, so the period has to pass
        // the same check as for a save or a deletion.
        ticaret::devredilmemis(b, s.value(QStringLiteral("period_id")).toString());
        // A document deleted meanwhile leaves the voucher free, as its deletion would have.
        if (s.value(QStringLiteral("purchase_invoice_id")).isString()
            && !tek_satir(b.db, QStringLiteral("SELECT id FROM alis_faturalari WHERE id=?"), {s.value(QStringLiteral("purchase_invoice_id")).toString()}))
            s.insert(QStringLiteral("purchase_invoice_id"), QJsonValue());
        if (s.value(QStringLiteral("sales_invoice_id")).isString()
            && !tek_satir(b.db, QStringLiteral("SELECT id FROM satis_faturalari WHERE id=?"), {s.value(QStringLiteral("sales_invoice_id")).toString()}))
            s.insert(QStringLiteral("sales_invoice_id"), QJsonValue());
        // A missing document only loses its link, but a missing partner or box stops the undo: the
        // account and cash rows of the voucher name them, and without them those rows would point
        // at nothing.
        if (s.value(QStringLiteral("business_partner_id")).isString()
            && !tek_satir(b.db, QStringLiteral("SELECT id FROM cari WHERE id=?"), {s.value(QStringLiteral("business_partner_id")).toString()}))
            cakisma(QStringLiteral("Fişin carisi artık yok; önce carinin silinmesini geri alın."));
        if (s.value(QStringLiteral("cash_register_id")).isString()
            && !tek_satir(b.db, QStringLiteral("SELECT id FROM kasa WHERE id=?"), {s.value(QStringLiteral("cash_register_id")).toString()}))
            cakisma(QStringLiteral("Fişin kasası artık yok; önce kasanın silinmesini geri alın."));
        Q_UNUSED(goruntu);
    };
    g.kayit = [](Baglam& b, const QString& id) { return tam_kayit(b, id); };
    g.geri_yukle = [](Baglam& b, const QJsonObject& satir, const QJsonObject& goruntu) {
        // Items and source rows come back from the snapshot instead of being derived again by
        // hesaba_yaz. The voucher itself is already inserted at this point.
        ticaret::satirlari_geri_yaz(b, goruntu.value(QStringLiteral("belge")).toObject().value(QStringLiteral("parcalar")).toArray());
        istek_kaydi::kayit_geri_geldi(b, istek_kaydi::MASRAF_FISI, satir);
    };
    denetim::geri_alinabilir_kaydet(g);
}
