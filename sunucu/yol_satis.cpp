// Sales invoices ("/satis-faturalari"): numbering, totals by the shared rule, the payment
// split and its postings (cash into the collecting box, open account, other payment types),
// price-pending and orphaned lines, repeat-safe creation by request id, and the sales
// notifications.

#include "denetim.h"
#include "istek_kaydi.h"
#include "json_yazici.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "stok.h"
#include "sorgu_plani.h"
#include "sunucu.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "vergi_kurali.h"
#include "yol_kasa.h"
#include "yol_sistem.h"
#include "yollar.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSet>

namespace satis_ic {

using namespace ticaret;

// Shared by every lookup through bul, so a sale of another tenant and an id that does not exist
// give the caller the same answer.
const QString BULUNAMADI = QStringLiteral("Satış faturası bulunamadı.");

// One invoice line on its way from the body to satis_kalemleri. Weights are in grams and money in
// kuruş, as the columns they go to. The optionals keep "not sent" apart from zero and are stored
// as null when empty. Either lot_id is set, or the two oksuz_ fields carry what is still known of
// a lot that is gone. The reading loop leaves pay, matrah and vergi at 0; they belong to the
// totals step that follows it.
struct Satir {
    int n = 0;
    std::optional<QString> lot_id;
    QString stok_id, olcum, parti_no;
    std::optional<QString> oksuz_parti_no, oksuz_depo;
    std::optional<qint64> brut, net, koli, fire, indirim;
    QString fiyat;
    std::optional<QString> oran;
    qint64 tutar = 0, pay = 0, matrah = 0, vergi = 0;
};

// One entry of the payment split, in kuruş of the invoice's own currency. The base currency amount
// is worked out only when the postings are written.
struct Odeme {
    QString tip;
    qint64 tutar = 0;
};

// Anything that is not a number, null included, comes out as 0, so a caller for whom null means
// something else has to test isNull() first. Whole numbers are exact up to 2^53, the limit of a
// double.
qint64 tam(const QJsonValue& v) { return qint64(v.toDouble()); }

// Both spellings lead to the cash box. Every decision about cash in this code goes through here,
// so the box check, the warning and the posting cannot disagree on what counts as cash.
bool pesin_mi(const QString& tip) { return tip == QLatin1String("pesin") || tip == QLatin1String("nakit"); }

// Finds the sale within the caller's tenant only. The row is dereferenced right after the test, so
// bulunamadi has to leave by an exception and must not return.
QJsonObject bul(Baglam& b, const QString& id)
{
    const auto f = tek_satir(b.db, QStringLiteral("SELECT * FROM satis_faturalari WHERE id=? AND tenant_id=?"), {id, b.tenant()});
    if (!f)
        bulunamadi(BULUNAMADI);
    return *f;
}

// The one-line text used in the audit entries: receipt number, customer, net amount and currency.
// The amount is the net in the invoice's currency, not the base amount.
QString satis_ozeti(Baglam& b, const QJsonObject& f)
{
    return QStringLiteral("%1 · %2 · %3 %4")
        .arg(f.value(QStringLiteral("fis_no")).toString(), cari_unvani(b, f.value(QStringLiteral("business_partner_id")).toString()),
             para_gosterim(tam(f.value(QStringLiteral("net_kurus")))), fatura_para_birimi(b, f));
}

// "karma" is only the header's label for a split of several types and cannot be the type of a
// single entry, so it falls back to the open account, as an empty type does.
QString varsayilan_tip(const QString& govde_tipi)
{
    return govde_tipi.isEmpty() || govde_tipi == QLatin1String("karma") ? QStringLiteral("acik_hesap") : govde_tipi;
}

// The base amounts of the split entries: each converted and rounded, the largest entry taking
// what is left of the base net, so the entries always add up to the amount the sale posted.
QList<qint64> ana_tutarlar(const QList<Odeme>& odemeler, qint64 net, qint64 ana_net, const QString& para_birimi, const QJsonValue& kur, const QString& ana)
{
    // Worked case: entries of 333, 333 and 334 kuruş at a rate of 1.1 give 366, 366 and 367,
    // together 1099, while the net of 1000 gives 1100. The third entry is the largest, takes the
    // missing 1 and becomes 368.
    QList<qint64> l;
    // Without entries there is no largest one to take the remainder, and l[en_buyuk] below would
    // reach into an empty list.
    if (odemeler.isEmpty())
        return l;
    int en_buyuk = 0;
    qint64 toplam = 0;
    for (int i = 0; i < odemeler.size(); ++i) {
        l << cevir(odemeler.at(i).tutar, para_birimi, kur, ana);
        // Compared in the invoice's currency and with a strict "greater than", so among equal
        // largest entries the first takes the remainder and the result is the same each time.
        if (odemeler.at(i).tutar > odemeler.at(en_buyuk).tutar)
            en_buyuk = i;
        toplam += l.back();
    }
    qint64 odenen = 0;
    for (const Odeme& o : odemeler)
        odenen += o.tutar;
    // The difference is a rounding remainder only if the entries cover the whole net. For a
    // partial split it would also hold the unpaid part, which must not be added to an entry.
    if (odenen == net)
        l[en_buyuk] += ana_net - toplam;
    return l;
}

// Writes all account and cash postings of one sale from its stored header and its split. The
// customer is debited with the full base net, then each paid entry is credited. A sale of 1000
// split into pesin 600 and acik_hesap 400 gives a debit of 1000 and a box receipt of 600, leaving
// 400 owed.
void hesaba_yaz(Baglam& b, const QJsonObject& f, const QList<Odeme>& odemeler)
{
    const QString id = f.value(QStringLiteral("id")).toString();
    const QString company = f.value(QStringLiteral("company_id")).toString();
    const QString ana = ana_para_birimi(b, company);
    // The postings are rebuilt, not adjusted: rows of source "satis" with this id go first,
    // otherwise an edit would leave the old amounts beside the new ones. On a new sale there is
    // nothing to remove.
    kaynak_satirlarini_sil(b, QStringLiteral("satis"), id);
    const qint64 net = tam(f.value(QStringLiteral("net_kurus")));
    // Null has to be caught here because tam() would turn it into 0 and the sale would be posted
    // without an amount. The net itself stands in for it.
    const qint64 ana_net = f.value(QStringLiteral("ana_para_kurus")).isNull() ? net : tam(f.value(QStringLiteral("ana_para_kurus")));
    const QString fis_no = f.value(QStringLiteral("fis_no")).toString();
    const QString sira = f.value(QStringLiteral("sira_zamani")).toString();
    // The debit row is also the pattern for the rest: its period, customer and date are reused by
    // the cash movements, and the credit rows below start as copies of it.
    CariKaydi k = fatura_cari_kaydi(f, QStringLiteral("satis"));
    k.tur = QStringLiteral("satis");
    k.borc = ana_net;
    k.belge_no = fis_no;
    // Account rows carry the document's own note, else the text of their kind.
    const QString not_ = f.value(QStringLiteral("aciklama")).toString();
    k.aciklama = not_.isEmpty() ? QStringLiteral("Satış") : not_;
    cari_kaydi_ekle(b, k);
    const QList<qint64> tutarlar =
        ana_tutarlar(odemeler, net, ana_net, f.value(QStringLiteral("para_birimi")).toString(), f.value(QStringLiteral("kur_degeri")), ana);
    // Dereferenced below without a test. satis_yaz refuses a split that holds cash when no
    // collecting box is found, so another caller of this function would have to make the same
    // check first.
    const auto kasa = tahsilat_kasasi(b, company);
    for (int i = 0; i < odemeler.size(); ++i) {
        const Odeme& o = odemeler.at(i);
        const qint64 t = tutarlar.at(i);
        // An open account entry needs no row of its own, since the debit above already leaves it
        // owed. An amount that rounds to nothing in the base currency is not posted either.
        if (o.tip == QLatin1String("acik_hesap") || t <= 0)
            continue;
        if (pesin_mi(o.tip)) {
            KasaHareketi h;
            h.company_id = company;
            h.period_id = k.period_id;
            h.kasa_id = kasa->value(QStringLiteral("id")).toString();
            h.cari_id = k.cari_id;
            h.islem_tipi = QStringLiteral("tahsilat");
            h.tarih = k.tarih;
            h.tutar = t;
            // The amount is in the base currency but is labelled with the box's currency. That
            // holds only because satis_yaz has refused a box kept in another currency.
            h.para_birimi = kasa->value(QStringLiteral("para_birimi")).toString();
            h.belge_no = fis_no;
            h.aciklama = QStringLiteral("Satış %1 peşin tahsilat").arg(fis_no);
            // This pair is the key by which kaynak_satirlarini_sil and kaynak_satirlari find the
            // row again on edit and delete, so it has to match the strings used there.
            h.kaynak_turu = QStringLiteral("satis");
            h.kaynak_id = id;
            // The sale's own key with a suffix sorts directly after the debit row, which has the
            // key alone. The number is the place in the split, counting skipped entries: with
            // acik_hesap first and pesin second, the receipt gets "#2".
            h.sira = sira + QStringLiteral("#%1").arg(i + 1);
            h.olusturan = json_degeri(f.value(QStringLiteral("olusturan_kullanici_id")));
    h.olusturma = f.value(QStringLiteral("olusturma_tarihi")).toString();
            kasa_hareketi_ekle(b, h);
        } else {
            // The copy keeps the customer, period, date and document number of the debit. The side
            // is turned by clearing borc and filling alacak; leaving borc in place would debit the
            // sale a second time.
            CariKaydi c = k;
            c.tur = QStringLiteral("tahsilat");
            c.borc = 0;
            c.alacak = t;
            c.odeme_tipi = o.tip;
            c.aciklama = not_.isEmpty() ? odeme_aciklamasi(odeme_tipi_etiketi(b, f.value(QStringLiteral("tenant_id")).toString(), o.tip)) : not_;
            c.sira = sira + QStringLiteral("#%1").arg(i + 1);
            cari_kaydi_ekle(b, c);
        }
    }
}

// Returned in the stored order, which matters because the position decides the posting suffix and
// which of several equal entries takes the rounding remainder.
QList<Odeme> kayitli_odemeler(Baglam& b, const QString& id)
{
    QList<Odeme> l;
    for (const QJsonObject& o : satirlar(b.db, QStringLiteral("SELECT odeme_tipi, tutar_kurus FROM satis_odemeleri WHERE fatura_id=? ORDER BY sira"), {id}))
        l.append({o.value(QStringLiteral("odeme_tipi")).toString(), tam(o.value(QStringLiteral("tutar_kurus")))});
    return l;
}

qint64 toplam(const QList<Odeme>& l)
{
    qint64 t = 0;
    for (const Odeme& o : l)
        t += o.tutar;
    return t;
}

// Zero means that no cash box is needed. The same figure before and after an edit tells whether
// the cash collected has changed.
qint64 pesin_toplami(const QList<Odeme>& l)
{
    qint64 t = 0;
    for (const Odeme& o : l)
        if (pesin_mi(o.tip))
            t += o.tutar;
    return t;
}

// The stored split of a price entry, which sends no split: it is fitted to the new net.
QList<Odeme> odemeleri_uydur(const QList<Odeme>& eski, qint64 net, const QString& govde_tipi, QStringList& uyarilar)
{
    // A sale with no amount to pay has no split at all. The same rule holds for a split sent in
    // the body, which is refused when the net is not above zero.
    if (net <= 0)
        return {};
    // A split that still adds up is returned untouched, with its order and its separate entries,
    // even if several of them share a type.
    if (!eski.isEmpty() && toplam(eski) == net)
        return eski;
    QSet<QString> tipler;
    for (const Odeme& o : eski)
        tipler.insert(o.tip);
    QList<Odeme> yeni;
    // With a single type the whole new net goes to that type: pesin 500 becomes pesin 700 when the
    // net rises to 700. With nothing stored, as for a sale saved without a price, the type in the
    // body decides.
    if (tipler.size() <= 1) {
        yeni = {{eski.isEmpty() ? varsayilan_tip(govde_tipi) : eski.first().tip, net}};
    } else {
        qint64 kalan = net;
        // With several types the paid entries are kept as they are and the open account takes the
        // difference. Stored pesin 600 and acik_hesap 400 become 600 and 600 for a net of 1200.
        // For a net of 500 the rest would be -100, so the branch below moves all 500 to the open
        // account.
        for (const Odeme& o : eski)
            if (o.tip != QLatin1String("acik_hesap")) {
                yeni << o;
                kalan -= o.tutar;
            }
        if (kalan < 0) {
            uyarilar << QStringLiteral("Ödeme dağılımı yeni tutara uymadığı için tamamı açık hesaba alındı.");
            return {{QStringLiteral("acik_hesap"), net}};
        }
        // A rest of exactly zero adds no entry, so every entry in the result stays above zero as
        // long as the stored ones are.
        if (kalan > 0)
            yeni << Odeme{QStringLiteral("acik_hesap"), kalan};
    }
    // In practice this speaks for the one-type case, where the entry was resized or newly made.
    // The branch for several types copies its cash entries unchanged, so both sums are equal
    // there.
    if (pesin_toplami(yeni) != pesin_toplami(eski))
        uyarilar << QStringLiteral("Peşin tahsilat yeni satış tutarına göre düzeltildi.");
    return yeni;
}

} // namespace satis_ic

// Creates a sale, or rewrites one when an id is given. Body, totals and split are read and checked
// first; then come header, lines and payments, then the postings made from the stored row, and
// last the warnings and the audit entry. It opens no transaction itself, and many statements
// depend on each other, so the caller has to hold one around the whole call.
KayitSonucu satis_yaz(Baglam& b, const QJsonObject& g, const std::optional<QString>& id)
{
    using namespace satis_ic;
    std::optional<QJsonObject> eski;
    if (id)
        eski = bul(b, *id);
    const FaturaBasi bas = fatura_basi_oku(b, g, eski, QStringLiteral("Müşteri seçilmedi."));
    const QString& company = bas.company;
    const FaturaParasi fp = fatura_parasi_oku(g);
    const QJsonArray& kalemler = fp.kalemler;
    // Read now because the old lines are deleted further down. They are needed to recognise
    // orphaned lines; for a new sale the list stays empty.
    const QList<QJsonObject> eski_kalemler =
        eski ? satirlar(b.db, QStringLiteral("SELECT * FROM satis_kalemleri WHERE fatura_id=? ORDER BY sira"), {*id}) : QList<QJsonObject>();

    QList<Satir> satirlar_;
    bool fiyat_bekliyor = false;
    for (int i = 0; i < kalemler.size(); ++i) {
        const QJsonObject k = kalemler.at(i).toObject();
        Satir s;
        s.n = i + 1;
        const QString onek = QStringLiteral("Satır %1: ").arg(s.n);
        s.lot_id = kimlik_oku(k.value(QStringLiteral("lot_id")));
        if (!s.lot_id) {
            // A price entry sends an orphaned line without its lot: it stays orphaned.
            const bool oksuz = i < eski_kalemler.size() && eski_kalemler.at(i).value(QStringLiteral("lot_id")).isNull();
            if (!oksuz)
                red(onek + QStringLiteral("parti seçilmedi."));
            // The index is valid here, because a line beyond the stored ones has already been
            // refused by red, which does not return.
            const QJsonObject& e = eski_kalemler.at(i);
            // Card and measure come from the stored line, since there is no lot left to take them
            // from. Lot number and depot are carried over too, or the rewrite of the lines would
            // lose the last trace of the lot.
            s.stok_id = e.value(QStringLiteral("stock_item_id")).toString();
            s.olcum = e.value(QStringLiteral("olcum")).toString();
            s.oksuz_parti_no = e.value(QStringLiteral("oksuz_parti_no")).toString();
            s.oksuz_depo = metin_oku(e.value(QStringLiteral("oksuz_depot_id")));
            s.parti_no = *s.oksuz_parti_no;
        } else {
            // The company in the condition keeps a sale from drawing on another company's lot.
            // Stock card and measure are taken from the lot and not from the body, so a line
            // cannot disagree with the goods it is sold from.
            const auto lot = tek_satir(b.db,
                                       QStringLiteral("SELECT l.*, a.parti_no FROM lotlar l JOIN alis_faturalari a ON a.id=l.fatura_id "
                                                      "WHERE l.id=? AND l.company_id=?"),
                                       {*s.lot_id, company});
            if (!lot)
                red(onek + QStringLiteral("parti bulunamadı."));
            s.stok_id = lot->value(QStringLiteral("stock_item_id")).toString();
            s.olcum = lot->value(QStringLiteral("olcum")).toString();
            s.parti_no = lot->value(QStringLiteral("parti_no")).toString();
        }
        s.brut = kilo_oku(k.value(QStringLiteral("brut_kilo")), QStringLiteral("brut_kilo"), onek);
        s.net = kilo_oku(k.value(QStringLiteral("net_kilo")), QStringLiteral("net_kilo"), onek);
        s.koli = tam_oku(k.value(QStringLiteral("koli_sayisi")), QStringLiteral("koli_sayisi"), onek);
        s.fire = kilo_oku(k.value(QStringLiteral("fire_kg")), QStringLiteral("fire_kg"), onek);
        // What is required depends on how the lot is measured: goods by weight need a net weight,
        // goods by piece a count above zero. The other quantities may be left out and are then
        // stored as null.
        if (s.olcum == QLatin1String("agirlik") && !s.net)
            red(onek + QStringLiteral("net kg zorunlu."));
        if (s.olcum == QLatin1String("adet") && s.koli.value_or(0) <= 0)
            red(onek + QStringLiteral("adet zorunlu."));
        const auto f = fiyat_oku(k.value(QStringLiteral("fiyat")), QStringLiteral("fiyat"), onek);
        // A line may be sold before its price is known. The missing price is stored as "0", and
        // one such line is enough to mark the whole sale as waiting; the flag is set again from
        // the prices at each save, not taken from the body.
        s.fiyat = f.value_or(QStringLiteral("0"));
        if (Ondalik::oku(s.fiyat).value_or(Ondalik()).sifir_mi())
            fiyat_bekliyor = true;
        s.indirim = para_oku(k.value(QStringLiteral("indirim_tutari")), QStringLiteral("indirim_tutari"), onek);
        s.tutar = para_oku(k.value(QStringLiteral("tutar")), QStringLiteral("tutar"), onek).value_or(0);
        s.oran = vergi_orani_oku(k.value(QStringLiteral("vergi_orani")), onek);
        satirlar_.append(s);
    }
    const qint64 indirim = para_oku(g.value(QStringLiteral("indirim_tutari")), QStringLiteral("indirim_tutari")).value_or(0);
    // Has to run before the lines are inserted, since each row is stored with its share of the
    // invoice discount, its tax base and its tax. The same result also supplies the header totals,
    // so header and lines come from one calculation.
    const vergi_kurali::Toplam t = satir_toplamlari(satirlar_, indirim);
    const qint64 net = kurus(t.net);
    cevrilebilir(b, fp, bas.sirket, eski);
    // Empty when the net cannot be converted. It is then stored as null and the user is told at
    // the end; the sale is saved all the same.
    const auto ana_para = ana_paraya(net, fp.para_birimi, fp.kur, bas.sirket.value(QStringLiteral("ana_para_birimi")).toString());
    KayitSonucu sonuc;

    // The payment split.
    const QString govde_tipi = metin_oku(g.value(QStringLiteral("odeme_tipi"))).value_or(QString());
    QList<Odeme> odemeler;
    const QJsonValue ov = g.value(QStringLiteral("odemeler"));
    // On an edit, leaving odemeler out or sending null keeps the stored split, fitted to the new
    // net. An empty array is different: it takes the other branch and replaces the split with a
    // single entry for the whole net.
    if (eski && (ov.isUndefined() || ov.isNull())) {
        odemeler = odemeleri_uydur(kayitli_odemeler(b, *id), net, govde_tipi, sonuc.uyarilar);
    } else {
        // A missing odemeler on a new sale gives an empty array here, so the loop does nothing and
        // the default entry below applies.
        for (const QJsonValue& v : ov.toArray()) {
            const QJsonObject o = v.toObject();
            const auto tip = metin_oku(o.value(QStringLiteral("odeme_tipi")));
            if (!tip)
                red(QStringLiteral("Ödeme satırında ödeme tipi boş."));
            const auto tutar = para_oku(o.value(QStringLiteral("tutar")), QStringLiteral("tutar"), QString(), true);
            if (!tutar || *tutar <= 0)
                red(QStringLiteral("Ödeme tutarı sıfırdan büyük olmalı."));
            odemeler.append({*tip, *tutar});
        }
        if (!odemeler.isEmpty() && net <= 0)
            red(QStringLiteral("Tutarı sıfır olan satışa ödeme girilemez."));
        // Compared in kuruş without tolerance: 600.00 and 399.99 are refused for a sale of
        // 1000.00. A part left unpaid has to be sent as an entry of its own with the type
        // acik_hesap.
        if (!odemeler.isEmpty() && toplam(odemeler) != net)
            red(QStringLiteral("Ödemelerin toplamı (%1) satış tutarıyla (%2) tutmuyor.").arg(para_gosterim(toplam(odemeler)), para_gosterim(net)));
        // A sale with an amount always has at least one entry, so satis_odemeleri accounts for the
        // full net even if the client sent no split.
        if (odemeler.isEmpty() && net > 0)
            odemeler = {{varsayilan_tip(govde_tipi), net}};
    }
    // Checked before the header is written, and only when cash is involved: a sale on open account
    // can be saved without any active box. hesaba_yaz relies on both conditions tested here.
    if (pesin_toplami(odemeler) > 0) {
        const auto kasa = tahsilat_kasasi(b, company);
        if (!kasa)
            cakisma(QStringLiteral("Peşin tahsilat için aktif kasa yok (Tanımlar > Kasa tanımları)."));
        // The collection credits the customer's account, which is kept in the base currency.
        const QString ana = bas.sirket.value(QStringLiteral("ana_para_birimi")).toString();
        if (yabanci_mi(kasa->value(QStringLiteral("para_birimi")).toString(), ana))
            cakisma(QStringLiteral("Peşin tahsilat %1 kasasına girer ve o kasa %2 tutuyor; cari hesaplar ana para biriminde (%3). "
                                   "Varsayılan kasa olarak %3 tutan bir kasa seçin.")
                        .arg(kasa->value(QStringLiteral("kod")).toString(), kasa->value(QStringLiteral("para_birimi")).toString(), ana));
    }
    QSet<QString> tipler;
    for (const Odeme& o : odemeler)
        tipler.insert(o.tip);
    // The header shows the one type in use, or "karma" for several. The type strings are compared
    // as they are, so pesin beside nakit also counts as several. Only a sale without entries, thus
    // with no amount to pay, takes the type from the body.
    const QString odeme_tipi = tipler.size() == 1 ? odemeler.first().tip
                               : tipler.size() > 1 ? QStringLiteral("karma")
                                                   : (govde_tipi.isEmpty() ? QStringLiteral("acik_hesap") : govde_tipi);

    // The header: numbers are given once, on creation.
    const QString fatura_id = id.value_or(kripto::uuid4());
    // An edit keeps the first creation time. sira_zamani is derived from it and is set only on
    // insert, so an edited sale also keeps its place in the order of the accounts.
    const QString olusturma = eski ? eski->value(QStringLiteral("olusturma_tarihi")).toString() : olusturma_zamani(b, g);
    // These values are matched by position with the column names in alanlar below, and both the
    // insert and the update use the pair. A column added to one has to be added at the same place
    // in the other.
    QList<Deger> baslik{bas.period,
                        bas.cari.value(QStringLiteral("id")).toString(),
                        deger::tarih_yaz(bas.tarih),
                        bas.vade ? Deger(deger::tarih_yaz(*bas.vade)) : Deger(),
                        odeme_tipi,
                        kayit::deger_ya_da_null(metin_oku(g.value(QStringLiteral("aciklama")))),
                        sql_degeri(fp.kur),
                        fp.para_birimi,
                        indirim,
                        fiyat_bekliyor ? 1 : 0,
                        kurus(t.brut),
                        kurus(t.matrah),
                        kurus(t.vergi),
                        net,
                        sql_degeri(ana_para),
                        b.simdi()};
    const QString alanlar = QStringLiteral("period_id, business_partner_id, tarih, vade_tarihi, odeme_tipi, aciklama, kur_degeri, para_birimi, "
                                           "indirim_kurus, fiyat_bekliyor, brut_kurus, matrah_kurus, vergi_kurus, net_kurus, ana_para_kurus, guncelleme_tarihi");
    if (eski) {
        // The update covers only the columns in alanlar, so seri_no, fis_no, request id and
        // creator stay as they were given at creation.
        baslik_guncelle(b, QStringLiteral("satis_faturalari"), alanlar, baslik, fatura_id);
        // Lines and payments are replaced as a whole, not compared one by one. Line ids are
        // therefore new after each edit, and nothing may hold on to them for longer than that.
        yurut(b.db, QStringLiteral("DELETE FROM satis_kalemleri WHERE fatura_id=?"), {fatura_id});
        yurut(b.db, QStringLiteral("DELETE FROM satis_odemeleri WHERE fatura_id=?"), {fatura_id});
    } else {
        // Two separate counters: satis_seri runs on through the years for the company, while the
        // receipt counter has the year in its name and so starts again with each year. With no
        // prefix set, a year of 2025 and a counter at 7, the number is "F2025-7". A fis_no sent in
        // the body is not used.
        const qint64 seri = sayac_ilerlet(b, company, QStringLiteral("satis_seri"));
        const QString yil = QString::number(bas.tarih.year());
        const QString onek_ = bas.sirket.value(QStringLiteral("satis_fis_onek")).toString().trimmed();
        const QString fis_no = (onek_.isEmpty() ? QStringLiteral("F") : onek_) + yil + QLatin1Char('-')
            + QString::number(sayac_ilerlet(b, company, QStringLiteral("satis_fis:") + yil));
        const auto istek = metin_oku(g.value(QStringLiteral("istek_kimligi")));
        baslik_ekle(b, QStringLiteral("satis_faturalari"),
                    QStringLiteral("id, tenant_id, company_id, seri_no, fis_no, istek_kimligi, sira_zamani, olusturan_kullanici_id, olusturma_tarihi"),
                    {fatura_id, b.tenant(), company, seri, fis_no, sql_degeri(istek), sira_koku(olusturma), olusturan(b, g), olusturma}, alanlar, baslik);
    }
    // The set drops repeats and the list keeps the order of first use, so a lot sold on three
    // lines is checked once and the warnings follow the invoice.
    QSet<QString> lotlar;
    QStringList lot_sirasi;
    for (int i = 0; i < satirlar_.size(); ++i) {
        const Satir& s = satirlar_.at(i);
        // sira starts at 0, while the messages to the user count lines from 1. It is the order in
        // which the stored lines are read back, and so the base for matching orphaned lines on the
        // next edit.
        yurut(b.db,
              QStringLiteral("INSERT INTO satis_kalemleri (id, fatura_id, company_id, sira, lot_id, oksuz_parti_no, oksuz_depot_id, stock_item_id, olcum, "
                             "brut_gram, net_gram, koli_sayisi, fire_gram, fiyat, indirim_kurus, vergi_orani, tutar_kurus, indirim_payi_kurus, "
                             "matrah_kurus, vergi_kurus) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {kripto::uuid4(), fatura_id, company, i, sql_degeri(s.lot_id), sql_degeri(s.oksuz_parti_no), sql_degeri(s.oksuz_depo), s.stok_id, s.olcum, sql_degeri(s.brut),
               sql_degeri(s.net), sql_degeri(s.koli), sql_degeri(s.fire), s.fiyat, sql_degeri(s.indirim), sql_degeri(s.oran), s.tutar, s.pay, s.matrah, s.vergi});
        if (s.lot_id && !lotlar.contains(*s.lot_id)) {
            lotlar.insert(*s.lot_id);
            lot_sirasi << *s.lot_id;
        }
    }
    for (int i = 0; i < odemeler.size(); ++i)
        yurut(b.db, QStringLiteral("INSERT INTO satis_odemeleri (fatura_id, sira, odeme_tipi, tutar_kurus) VALUES (?,?,?,?)"),
              {fatura_id, i, odemeler.at(i).tip, odemeler.at(i).tutar});
    // Read back instead of being put together from the values above, because the postings also
    // need fis_no, sira_zamani and the creator, which on an edit exist only in the stored row.
    const QJsonObject f = *tek_satir(b.db, QStringLiteral("SELECT * FROM satis_faturalari WHERE id=?"), {fatura_id});
    hesaba_yaz(b, f, odemeler);

    // Sold above the remainder: allowed (weights at the counter often exceed the delivery
    // note), and said.
    for (const QString& l : lot_sirasi) {
        // Looked up only after the new lines are in place and the old ones gone, since the
        // question is what remains once this sale counts.
        const auto lot = stok::lot(b, company, l);
        if (!lot || lot->kalan_olcu() >= 0)
            continue;
        // The remainder is a count for goods by piece and grams for goods by weight, so only the
        // second is converted: -2500 grams is reported as two and a half kilos below zero.
        const bool adet = lot->olcum == QLatin1String("adet");
        sonuc.uyarilar << QStringLiteral("Parti %1 (%2): kalan stoktan fazla satıldı; kalan %3 %4.")
                              .arg(lot->parti_no, lot->stok_adi,
                                   adet ? gosterim(Ondalik(lot->kalan_olcu())) : gosterim(gramdan(lot->kalan_olcu())),
                                   adet ? QStringLiteral("adet") : QStringLiteral("kg"));
    }
    if (!ana_para)
        sonuc.uyarilar << QStringLiteral("Kur girilmedi; tutar ana para birimine çevrilemedi.");
    sonuc.id = fatura_id;
    denetim::yaz(b, {eski ? QStringLiteral("guncelleme") : QStringLiteral("ekleme"), QStringLiteral("satis_faturasi"), fatura_id, company,
                     QStringLiteral("Satış %1: %2").arg(eski ? QStringLiteral("güncellendi") : QStringLiteral("eklendi"), satis_ozeti(b, f)), {}, {}, {}, {}});
    return sonuc;
}

// The full sale as clients see it. Detail, create, update, a repeated request and undo all answer
// with it, so they cannot differ in shape. It reads the database afresh, and after a write it has
// to be called when all rows are in place.
QJsonObject satis_kaydi(Baglam& b, const QString& id)
{
    using namespace satis_ic;
    const QJsonObject f = bul(b, id);
    QJsonObject r;
    for (const QString& k : {QStringLiteral("id"), QStringLiteral("fis_no"), QStringLiteral("tenant_id"), QStringLiteral("company_id"),
                             QStringLiteral("business_partner_id"), QStringLiteral("period_id"), QStringLiteral("olusturan_kullanici_id"),
                             QStringLiteral("tarih"), QStringLiteral("vade_tarihi"), QStringLiteral("odeme_tipi"), QStringLiteral("aciklama"),
                             QStringLiteral("para_birimi"), QStringLiteral("istek_kimligi"), QStringLiteral("olusturma_tarihi"),
                             QStringLiteral("guncelleme_tarihi")})
        r.insert(k, f.value(k));
    r.insert(QStringLiteral("seri_no"), tam(f.value(QStringLiteral("seri_no"))));
    r.insert(QStringLiteral("cari_unvan"), cari_unvani(b, f.value(QStringLiteral("business_partner_id")).toString()));
    QJsonArray odemeler;
    for (const Odeme& o : kayitli_odemeler(b, id))
        odemeler.append(QJsonObject{{QStringLiteral("odeme_tipi"), o.tip}, {QStringLiteral("tutar"), para(o.tutar)}});
    r.insert(QStringLiteral("odemeler"), odemeler);
    r.insert(QStringLiteral("indirim_tutari"), para(tam(f.value(QStringLiteral("indirim_kurus")))));
    r.insert(QStringLiteral("fiyat_bekliyor"), tam(f.value(QStringLiteral("fiyat_bekliyor"))) == 1);
    fatura_tutarlari(r, f);
    r.insert(QStringLiteral("vergi_kirilimi"), vergi_kirilimi_satirlari(b, QStringLiteral("satis_kalemleri"), QStringLiteral("fatura_id"), id));
    QJsonArray kalemler;
    bool oksuz = false;
    // The lots are joined with LEFT JOIN because an orphaned line has none; an inner join would
    // drop it from the sale. Its parti_no is then null, and oksuz_parti_no carries the number
    // instead.
    for (const QJsonObject& k : satirlar(b.db,
                                         QStringLiteral("SELECT k.*, l.seri_no AS parti_seri_no, a.parti_no AS parti_no, s.kod AS stok_kodu, s.ad AS stok_adi "
                                                        "FROM satis_kalemleri k JOIN stok_karti s ON s.id=k.stock_item_id LEFT JOIN lotlar l ON l.id=k.lot_id "
                                                        "LEFT JOIN alis_faturalari a ON a.id=l.fatura_id WHERE k.fatura_id=? ORDER BY k.sira"),
                                         {id})) {
        oksuz = oksuz || k.value(QStringLiteral("lot_id")).isNull();
        QJsonObject kalem = kalem_alanlari(k);
        kalem.insert(QStringLiteral("koli_sayisi"), tam_json(k.value(QStringLiteral("koli_sayisi"))));
        kalem.insert(QStringLiteral("parti_seri_no"), tam_json(k.value(QStringLiteral("parti_seri_no"))));
        kalem.insert(QStringLiteral("parti_no"), k.value(QStringLiteral("parti_no")));
        kalem.insert(QStringLiteral("oksuz_parti_no"), k.value(QStringLiteral("oksuz_parti_no")));
        kalem.insert(QStringLiteral("olcum"), k.value(QStringLiteral("olcum")));
        kalemler.append(kalem);
    }
    r.insert(QStringLiteral("oksuz_satir_var"), oksuz);
    r.insert(QStringLiteral("kalemler"), kalemler);
    return r;
}

namespace satis_ic {

// These are the members that kural() types as price, money, weight, whole number or rate, on the
// invoice and in its lines. A numeric member added there has to be considered here as well, since
// the request record is prepared with this set.
const QSet<QString>& ondalik_anahtarlari()
{
    static const QSet<QString> s{QStringLiteral("fiyat"),          QStringLiteral("tutar"),       QStringLiteral("brut_kilo"),
                                 QStringLiteral("net_kilo"),       QStringLiteral("fire_kg"),     QStringLiteral("indirim_tutari"),
                                 QStringLiteral("vergi_orani"),    QStringLiteral("kur_degeri"),  QStringLiteral("koli_sayisi")};
    return s;
}

// The shape of a sales body (POST and PUT alike).
const govde_kurali::Kural& kural()
{
    using govde_kurali::Tur;
    // Static because the main rule keeps pointers to these two nested rules. As plain locals they
    // would be gone when the function returns.
    static const govde_kurali::Kural odeme{{QStringLiteral("odeme_tipi"), Tur::Metin, 40}, {QStringLiteral("tutar"), Tur::Para}};
    static const govde_kurali::Kural kalem{
        {QStringLiteral("lot_id"), Tur::Kimlik},      {QStringLiteral("fiyat"), Tur::Fiyat},         {QStringLiteral("tutar"), Tur::Para},
        {QStringLiteral("brut_kilo"), Tur::Kilo},     {QStringLiteral("net_kilo"), Tur::Kilo},       {QStringLiteral("koli_sayisi"), Tur::Tam},
        {QStringLiteral("fire_kg"), Tur::Kilo},       {QStringLiteral("indirim_tutari"), Tur::Para}, {QStringLiteral("vergi_orani"), Tur::Oran},
    };
    // Some members are accepted but do not decide anything in satis_yaz: the receipt number comes
    // from the counter and fiyat_bekliyor from the prices. They let a client send back a record it
    // has read.
    static const govde_kurali::Kural k{
        {QStringLiteral("tenant_id"), Tur::Kimlik},
        {QStringLiteral("olusturan_kullanici_id"), Tur::Kimlik},
        {QStringLiteral("company_id"), Tur::Kimlik},
        {QStringLiteral("business_partner_id"), Tur::Kimlik},
        {QStringLiteral("period_id"), Tur::Kimlik},
        {QStringLiteral("fis_no"), Tur::Metin, 50},
        {QStringLiteral("tarih"), Tur::Tarih},
        {QStringLiteral("vade_tarihi"), Tur::Tarih},
        {QStringLiteral("odeme_tipi"), Tur::Metin, 40},
        {QStringLiteral("odemeler"), Tur::Nesneler, 0, &odeme},
        {QStringLiteral("aciklama"), Tur::Metin, 1000},
        {QStringLiteral("kur_degeri"), Tur::Oran},
        {QStringLiteral("para_birimi"), Tur::Metin, 10},
        {QStringLiteral("indirim_tutari"), Tur::Para},
        {QStringLiteral("kalemler"), Tur::Nesneler, 0, &kalem},
        {QStringLiteral("istek_kimligi"), Tur::Metin, 100},
        {QStringLiteral("fiyat_bekliyor"), Tur::Mantiksal},
    };
    return k;
}

} // namespace satis_ic

// Creates a sale at most once per request id. The answer is 201 for a new sale and 200 for a
// repeat, both with the full record. Lookup, save and request record must lie in one transaction,
// which the caller opens.
SatisYaniti satis_olustur(Baglam& b, const QJsonObject& g)
{
    using namespace satis_ic;
    const auto istek = istek_kaydi::hazirla(g, ondalik_anahtarlari());
    // The company first: an id of another business is looked up nowhere.
    const QString company = sirket_oku(b, g).value(QStringLiteral("id")).toString();
    QJsonObject govde_ = g;
    if (istek) {
        // Put into the body so that satis_yaz stores it in the sale's own row, beside the separate
        // request record.
        govde_.insert(QStringLiteral("istek_kimligi"), istek->kimlik);
        // Looked up before anything else is checked: a repeat of a saved request gets the
        // sale as stored, whatever changed since.
        if (const auto k = istek_kaydi::bul(b, *istek, istek_kaydi::SATIS, company)) {
            QJsonObject r = satis_kaydi(b, k->kayit_id);
            // The warning of the first attempt is given again from the request record, since
            // nothing is recalculated on a repeat and the client may never have received the first
            // answer.
            if (!k->uyari.isEmpty())
                r.insert(QStringLiteral("uyari"), k->uyari);
            return {200, r};
        }
    }
    const KayitSonucu s = satis_yaz(b, govde_);
    // Recorded only when the sale exists, as the record needs its id and its warnings. If
    // satis_yaz refuses, no record is made and the same request id can be tried again.
    if (istek)
        istek_kaydi::kaydet(b, *istek, istek_kaydi::SATIS, company, s.id, s.uyari());
    return {201, s.uyarili(satis_kaydi(b, s.id))};
}

namespace satis_ic {

Yanit liste(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    // Written straight into the reply text, row by row (thousands of sales), with the members
    // in the order a JSON object of Qt writes them (by name), as this list has always come.
    // The orphaned sales come from the few lines without a lot (their index), once, instead
    // of a look at every line of every sale.
    QString sql = QStringLiteral(
        "SELECT f.aciklama, f.ana_para_kurus, f.business_partner_id, c.unvan, f.fis_no, f.fiyat_bekliyor, f.id, f.kur_degeri, f.net_kurus, "
        "f.odeme_tipi, o.fatura_id IS NOT NULL, f.olusturma_tarihi, f.para_birimi, f.seri_no, f.tarih, f.vade_tarihi "
        "FROM satis_faturalari f JOIN cari c ON c.id=f.business_partner_id "
        "LEFT JOIN (SELECT DISTINCT fatura_id FROM satis_kalemleri WHERE lot_id IS NULL) o ON o.fatura_id=f.id WHERE f.company_id=?");
    // The values have to stand in the order of the question marks. sorgu_kosulu extends text and
    // list together, so the company comes first and the optional period after it.
    QList<Deger> d{company};
    sorgu_kosulu(b, sql, d, QStringLiteral("period_id"), QStringLiteral("f.period_id"));
    // Room for the whole text at once (a sale is some 450 bytes): memory kept from a large
    // reply before, not a text grown piece by piece.
    QString sayim = QStringLiteral("SELECT count(*) FROM satis_faturalari f WHERE f.company_id=?");
    QList<Deger> sd{company};
    sorgu_kosulu(b, sayim, sd, QStringLiteral("period_id"), QStringLiteral("f.period_id"));
    qint64 adet = 0;
    {
        // The inner block ends the counting statement before the long one starts. The count has
        // the same period filter as the list, otherwise the reserved size would not fit the reply.
        Sorgu say(b.db, sayim, sd);
        if (say.adim())
            adet = say.tam(0);
    }
    JsonYazici y;
    // A little above the usual size of a row, with some bytes for the brackets: 1000 sales reserve
    // 480064. It is only a reservation, so longer notes cost a further allocation and nothing
    // else.
    y.ayir(adet * 480 + 64);
    // Newest date first; within a day the serial number decides, so sales of the same date keep a
    // fixed order between calls.
    Sorgu s(b.db, sql + QStringLiteral(" ORDER BY f.tarih DESC, f.seri_no DESC"), d);
    // A whole number as the stored row gave it (through a JSON number).
    auto tam_sayi = [&s](int i) { return qint64(double(s.tam(i))); };
    y.dizi_ac();
    while (s.adim()) {
        y.nesne_ac();
        y.anahtar("aciklama");
        // The numbers are the positions in the SELECT above, from 0 for aciklama to 15 for
        // vade_tarihi. A column put in between shifts every index after it.
        kayit::sutun_metni_ya_da_null(y, s, 0);
        y.anahtar("ana_para_tutari");
        // Null is passed on as null, so a sale without a converted amount can be told apart from
        // one worth zero.
        if (s.bos_mu(1))
            y.bos();
        else
            y.metin(para(tam_sayi(1)));
        y.anahtar("business_partner_id");
        kayit::sutun_metni_ya_da_null(y, s, 2);
        y.anahtar("cari_unvan");
        kayit::sutun_metni_ya_da_null(y, s, 3);
        y.anahtar("fis_no");
        kayit::sutun_metni_ya_da_null(y, s, 4);
        y.anahtar("fiyat_bekliyor").mantiksal(tam_sayi(5) == 1);
        y.anahtar("id");
        kayit::sutun_metni_ya_da_null(y, s, 6);
        y.anahtar("kur_degeri");
        if (s.bos_mu(7))
            y.bos();
        else
            y.deger(oran(QJsonValue(s.metin(7))));
        y.anahtar("net_tutar").metin(para(tam_sayi(8)));
        y.anahtar("odeme_tipi");
        kayit::sutun_metni_ya_da_null(y, s, 9);
        // Column 10 is the IS NOT NULL test on the joined list of orphaned sales: 1 when the sale
        // has a line without a lot. DISTINCT in that subquery keeps a sale with several such lines
        // from appearing more than once.
        y.anahtar("oksuz_satir_var").mantiksal(tam_sayi(10) == 1);
        y.anahtar("olusturma_tarihi");
        kayit::sutun_metni_ya_da_null(y, s, 11);
        y.anahtar("para_birimi");
        kayit::sutun_metni_ya_da_null(y, s, 12);
        y.anahtar("seri_no").tam(tam_sayi(13));
        y.anahtar("tarih");
        kayit::sutun_metni_ya_da_null(y, s, 14);
        y.anahtar("vade_tarihi");
        kayit::sutun_metni_ya_da_null(y, s, 15);
        y.nesne_kapat();
    }
    y.dizi_kapat();
    return Yanit::metin(200, y.al());
}

// Permission and the shape of the body are settled before the transaction opens, so a bad request
// takes no write lock. A refusal inside satis_olustur leaves before onayla, and nothing of the
// sale is confirmed.
Yanit ekle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("satis")});
    const QJsonObject g = govde(b, kural());
    // BEGIN IMMEDIATE before the lookup: of two identical requests the second finds the first.
    Islem t(b.db);
    const SatisYaniti y = satis_olustur(b, g);
    t.onayla();
    return Yanit::json(y.durum, y.kayit);
}

// The shared update path gets two pieces: one that finds the sale or reports it missing, and one
// that rewrites it. The reply is read after the write and carries the warnings of this save.
Yanit guncelle(Baglam& b)
{
    return guncelleme_yolu(
        b, QStringLiteral("satis"), kural(), [&](const QString& id) { bul(b, id); },
        [&](const QJsonObject& g, const QString& id) { return satis_yaz(b, g, id).uyarili(satis_kaydi(b, id)); });
}

Yanit detay(Baglam& b) { return Yanit::tamam(satis_kaydi(b, b.parametre(QStringLiteral("id")))); }

// Deletes a sale so that it can be undone. Everything that goes with it is first gathered into a
// snapshot, then the expenses are released, the postings and rows removed, and the snapshot stored
// with the audit entry, all in one transaction. geri_yukle reads exactly the members written here.
Yanit sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("satis")});
    const QString id = b.parametre(QStringLiteral("id"));
    Islem t(b.db);
    const QJsonObject f = bul(b, id);
    // Stands before any change, so a refusal because of the period leaves the sale and its
    // postings as they are.
    devredilmemis(b, f.value(QStringLiteral("period_id")).toString());
    const QString company = f.value(QStringLiteral("company_id")).toString();
    QJsonArray parcalar;
    QJsonObject partiler;
    for (const QJsonObject& k : satirlar(b.db, QStringLiteral("SELECT * FROM satis_kalemleri WHERE fatura_id=? ORDER BY sira"), {id})) {
        parcalar.append(QJsonObject{{QStringLiteral("tablo"), QStringLiteral("satis_kalemleri")}, {QStringLiteral("satir"), k}});
        // Lot number and depot are noted under the line's id because the lot itself may be deleted
        // before the sale is restored. A line that is already orphaned needs no note, as its own
        // row holds both.
        if (k.value(QStringLiteral("lot_id")).isString())
            partiler.insert(k.value(QStringLiteral("id")).toString(),
                            QJsonObject{{QStringLiteral("parti_no"),
                                         metin_degeri(b.db, QStringLiteral("SELECT a.parti_no FROM lotlar l JOIN alis_faturalari a ON a.id=l.fatura_id WHERE l.id=?"),
                                                      {k.value(QStringLiteral("lot_id")).toString()})
                                             .value_or(QString())},
                                        {QStringLiteral("depot_id"),
                                         metin_degeri(b.db, QStringLiteral("SELECT depot_id FROM lotlar WHERE id=?"), {k.value(QStringLiteral("lot_id")).toString()})
                                             .value_or(QString())}});
    }
    for (const QJsonObject& o : satirlar(b.db, QStringLiteral("SELECT * FROM satis_odemeleri WHERE fatura_id=? ORDER BY sira"), {id}))
        parcalar.append(QJsonObject{{QStringLiteral("tablo"), QStringLiteral("satis_odemeleri")}, {QStringLiteral("satir"), o}});
    // The account and cash rows join the same list as the lines and payments, in the same form of
    // table name and row, so one call can write them all back. They must be read before
    // kaynak_satirlarini_sil removes them.
    for (const QJsonValue& v : kaynak_satirlari(b, QStringLiteral("satis"), id))
        parcalar.append(v);
    QJsonObject goruntu = denetim::anlik_goruntu(b.db, QStringLiteral("satis_faturalari"), id);
    // The linked expenses are listed here while they still point to the sale; after the release
    // below there would be no way to tell which ones belonged to it.
    goruntu.insert(QStringLiteral("belge"),
                   QJsonObject{{QStringLiteral("parcalar"), parcalar},
                               {QStringLiteral("partiler"), partiler},
                               {QStringLiteral("serbest_masraflar"), bagli_masraflar(b, QStringLiteral("sales_invoice_id"), id)},
                               {QStringLiteral("ozet"), silinen_fatura_ozeti(b, f, QStringLiteral("fis_no"))}});
    const QString ozet = satis_ozeti(b, f);
    // Expenses are separated from the sale, not deleted with it. They remain as records of their
    // own and are linked again if the sale comes back.
    masraflari_serbest_birak(b, QStringLiteral("sales_invoice_id"), id);
    // The request record stays, without its sale: a late repeat cannot bring the sale back.
    istek_kaydi::kayit_silindi(b, istek_kaydi::SATIS, id);
    kaynak_satirlarini_sil(b, QStringLiteral("satis"), id);
    // Payments and lines go before the header they refer to, so no row points to a missing sale at
    // any moment.
    yurut(b.db, QStringLiteral("DELETE FROM satis_odemeleri WHERE fatura_id=?"), {id});
    yurut(b.db, QStringLiteral("DELETE FROM satis_kalemleri WHERE fatura_id=?"), {id});
    yurut(b.db, QStringLiteral("DELETE FROM satis_faturalari WHERE id=?"), {id});
    denetim::yaz(b, {QStringLiteral("silme"), QStringLiteral("satis_faturasi"), id, company, QStringLiteral("Satış silindi: %1").arg(ozet), {}, goruntu, {}, {}});
    t.onayla();
    return Yanit::bos();
}

// A preview for the entry form. sayac_son only reads the counter, so nothing is reserved: with 7
// as the last number it shows "F2025-8", and a sale saved meanwhile takes that number. Prefix and
// year have to be put together as in satis_yaz, or the preview would differ from the number given.
Yanit sonraki_fis_no(Baglam& b)
{
    const QJsonObject s = sorgu_sirketi(b);
    const QDate tarih = sorgu_tarihi(b, QStringLiteral("tarih")).value_or(b.bugun());
    const QString yil = QString::number(tarih.year());
    const QString onek = s.value(QStringLiteral("satis_fis_onek")).toString().trimmed();
    return Yanit::tamam(QJsonObject{
        {QStringLiteral("fis_no"), (onek.isEmpty() ? QStringLiteral("F") : onek) + yil + QLatin1Char('-')
                                       + QString::number(sayac_son(b, s.value(QStringLiteral("id")).toString(), QStringLiteral("satis_fis:") + yil) + 1)}});
}

// Writes back what belongs to the deleted sale, from the "belge" part of the snapshot made by sil.
// The header row itself is not written here, only passed in: its id is needed for the expenses and
// the row for the request record.
void geri_yukle(Baglam& b, const QJsonObject& satir, const QJsonObject& goruntu)
{
    const QJsonObject belge = goruntu.value(QStringLiteral("belge")).toObject();
    const QJsonObject partiler = belge.value(QStringLiteral("partiler")).toObject();
    QJsonArray parcalar;
    for (const QJsonValue& v : belge.value(QStringLiteral("parcalar")).toArray()) {
        // A copy, as is r below. Changes reach the list only through the insert back into p and
        // the append at the end of the loop.
        QJsonObject p = v.toObject();
        QJsonObject r = p.value(QStringLiteral("satir")).toObject();
        // A line whose lot went meanwhile comes back orphaned, keeping its lot number.
        if (p.value(QStringLiteral("tablo")).toString() == QLatin1String("satis_kalemleri") && r.value(QStringLiteral("lot_id")).isString()
            && !tek_satir(b.db, QStringLiteral("SELECT id FROM lotlar WHERE id=?"), {r.value(QStringLiteral("lot_id")).toString()})) {
            const QJsonObject eski = partiler.value(r.value(QStringLiteral("id")).toString()).toObject();
            // An empty QJsonValue is null, which is what marks a line as orphaned in the list, in
            // the record and in the notifications. Writing the old id back would leave the line
            // pointing to a lot that no longer exists.
            r.insert(QStringLiteral("lot_id"), QJsonValue());
            r.insert(QStringLiteral("oksuz_parti_no"), eski.value(QStringLiteral("parti_no")).toString());
            r.insert(QStringLiteral("oksuz_depot_id"), eski.value(QStringLiteral("depot_id")).toString());
            p.insert(QStringLiteral("satir"), r);
        }
        parcalar.append(p);
    }
    satirlari_geri_yaz(b, parcalar);
    const QString id = satir.value(QStringLiteral("id")).toString();
    istek_kaydi::kayit_geri_geldi(b, istek_kaydi::SATIS, satir);
    masraflari_geri_bagla(b, QStringLiteral("sales_invoice_id"), id, belge.value(QStringLiteral("serbest_masraflar")).toArray());
}

// The bell's two figures read only the few sales they count, never every sale with its lines:
// the lines without a lot from the lines' company and lot index, the sales waiting for a price
// from their partial index (schema step 10). A line's company is its sale's.
const QString LOTSUZ_SATIRLAR = sorgu_plani::kaydet(
    "bildirim_lotsuz_satirlar",
    QStringLiteral("SELECT k.fatura_id, k.oksuz_parti_no FROM satis_kalemleri k JOIN satis_faturalari f ON f.id=k.fatura_id "
                   "WHERE k.company_id=?1 AND k.lot_id IS NULL AND f.company_id=?1 ORDER BY f.sira_zamani, k.sira"));
// The same lines narrowed to one period. ?1 is used twice but bound once, so the value list is the
// company, followed here by the period as ?2.
const QString DONEM_LOTSUZ_SATIRLAR = sorgu_plani::kaydet(
    "bildirim_donem_lotsuz_satirlar",
    QStringLiteral("SELECT k.fatura_id, k.oksuz_parti_no FROM satis_kalemleri k JOIN satis_faturalari f ON f.id=k.fatura_id "
                   "WHERE k.company_id=?1 AND k.lot_id IS NULL AND f.company_id=?1 AND f.period_id=?2 ORDER BY f.sira_zamani, k.sira"));
// An aggregate without GROUP BY gives one row even when nothing waits: a count of 0 and a null
// date. The count therefore has to be tested before the date is used.
const QString FIYAT_BEKLEYENLER = sorgu_plani::kaydet(
    "bildirim_fiyat_bekleyenler",
    QStringLiteral("SELECT count(*) AS n, min(f.tarih) AS en_eski FROM satis_faturalari f WHERE f.company_id=?1 AND f.fiyat_bekliyor=1"));
const QString DONEM_FIYAT_BEKLEYENLER = sorgu_plani::kaydet(
    "bildirim_donem_fiyat_bekleyenler",
    QStringLiteral("SELECT count(*) AS n, min(f.tarih) AS en_eski FROM satis_faturalari f WHERE f.company_id=?1 AND f.fiyat_bekliyor=1 AND f.period_id=?2"));

// Builds up to two entries for a company, over all periods when period is empty. A figure of zero
// gives no entry, so an empty array means there is nothing to tell.
QJsonArray bildirimler(Baglam& b, const QString& company, const QString& period)
{
    // One list serves both queries of a call. The period is added only when the variants with ?2
    // are chosen, so the number of values always fits the text.
    QList<Deger> d{company};
    if (!period.isEmpty())
        d << period;
    QJsonArray l;
    // The orphaned lines in the sales' order: their distinct sales counted, their distinct lot
    // numbers in the order first seen.
    QSet<QString> satislar;
    QJsonArray partiler;
    {
        QSet<QString> gorulen;
        Sorgu s(b.db, period.isEmpty() ? LOTSUZ_SATIRLAR : DONEM_LOTSUZ_SATIRLAR, d);
        while (s.adim()) {
            // Sales and lot numbers are counted apart. If one sale has orphaned lines of lots P1
            // and P2 and another has one of P1, the count is 2 and the lot list is P1, P2.
            satislar.insert(s.metin(0));
            const QString p = s.metin(1);
            if (!gorulen.contains(p)) {
                gorulen.insert(p);
                partiler.append(p);
            }
        }
    }
    const qint64 oksuz = satislar.size();
    if (oksuz > 0) {
        l.append(QJsonObject{
            {QStringLiteral("baslik"), QStringLiteral("Alışı silinmiş satışlar")},
            {QStringLiteral("ozet"), QStringLiteral("%1 satışın alış partisi silinmiş. Aynı parti numarasıyla alış girilirse kendiliğinden geri bağlanır.").arg(oksuz)},
            {QStringLiteral("onem"), QStringLiteral("acil")},
            {QStringLiteral("varlik"), QStringLiteral("satis_faturasi")},
            {QStringLiteral("tip"), QStringLiteral("oksuz_satis")},
            {QStringLiteral("adet"), oksuz},
            {QStringLiteral("parti_nolari"), partiler},
        });
    }
    const auto bekleyen = satirlar(b.db, period.isEmpty() ? FIYAT_BEKLEYENLER : DONEM_FIYAT_BEKLEYENLER, d).value(0);
    const qint64 m = tam(bekleyen.value(QStringLiteral("n")));
    if (m > 0) {
        const QDate en_eski = deger::tarih_oku(bekleyen.value(QStringLiteral("en_eski")).toString()).value_or(QDate());
        l.append(QJsonObject{
            {QStringLiteral("baslik"), QStringLiteral("Fiyat bekleyen satışlar")},
            {QStringLiteral("ozet"), QStringLiteral("%1 satış fiyat bekliyor; en eskisi %2 tarihli.").arg(m).arg(en_eski.toString(QStringLiteral("dd.MM.yyyy")))},
            {QStringLiteral("onem"), QStringLiteral("uyari")},
            {QStringLiteral("varlik"), QStringLiteral("satis_faturasi")},
            {QStringLiteral("tip"), QStringLiteral("fiyat_bekleyen")},
            {QStringLiteral("adet"), m},
        });
    }
    return l;
}

} // namespace satis_ic

// Connects the sales to the rest of the server: the routes, the usage counts, the check and the
// notifications registered under the name "satis", and the undo of a deletion. Nothing above is
// reachable for clients without it.
void satis_yollari(Yonlendirici& y)
{
    using namespace satis_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/satis-faturalari"), Erisim::Oturumlu, liste);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/satis-faturalari"), Erisim::Oturumlu, ekle);
    // The pattern {id} in the next line would fit this path as well, so the fixed path is
    // registered ahead of it.
    y.ekle(QStringLiteral("GET"), QStringLiteral("/satis-faturalari/sonraki-fis-no"), Erisim::Oturumlu, sonraki_fis_no);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/satis-faturalari/{id}"), Erisim::Oturumlu, detay);
    y.ekle(QStringLiteral("PUT"), QStringLiteral("/satis-faturalari/{id}"), Erisim::Oturumlu, guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/satis-faturalari/{id}"), Erisim::Oturumlu, sil);

    // %1 and %2 are filled with table and column now, while the question mark stays for the id to
    // be counted. cari is registered twice, because invoices and account rows are counted under
    // separate labels.
    const QString sayma = QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?");
    denetim::kullanim_kaydet(QStringLiteral("cari"), QStringLiteral("satış faturası"), sayma.arg(QStringLiteral("satis_faturalari"), QStringLiteral("business_partner_id")));
    denetim::kullanim_kaydet(QStringLiteral("sirket"), QStringLiteral("satış faturası"), sayma.arg(QStringLiteral("satis_faturalari"), QStringLiteral("company_id")));
    denetim::kullanim_kaydet(QStringLiteral("stok_karti"), QStringLiteral("satış kalemi"), sayma.arg(QStringLiteral("satis_kalemleri"), QStringLiteral("stock_item_id")));
    denetim::kullanim_kaydet(QStringLiteral("cari"), QStringLiteral("cari hesap satırı"), sayma.arg(QStringLiteral("cari_kayitlari"), QStringLiteral("business_partner_id")));
    // Answers whether the sale behind a cash row still exists. The name "satis" is the source type
    // that hesaba_yaz writes into the cash movements, so the two have to stay the same.
    kasa_belgesi_kaydet(QStringLiteral("satis"), [](Baglam& b, const QString& id) {
        return bool(tek_satir(b.db, QStringLiteral("SELECT id FROM satis_faturalari WHERE id=?"), {id}));
    });
    bildirim_ureticisi_kaydet(QStringLiteral("satis"), bildirimler);

    // The undo of a deletion: yetki asks for the same right as deleting, hazirla refuses what
    // cannot come back, geri_yukle writes the dependent rows, and kayit reads the finished sale
    // for the answer.
    denetim::GeriAlinabilir g;
    g.varlik = QStringLiteral("satis_faturasi");
    g.tablo = QStringLiteral("satis_faturalari");
    g.yetki = [](Baglam& b) { b.yetki_gerek({QStringLiteral("satis")}); };
    g.hazirla = [](Baglam& b, QJsonObject& s, const QJsonObject& goruntu) {
        ticaret::fatura_geri_alinabilir(b, s);
        // The lines' stock cards and the box of each cash row must still be there, since the
        // restored rows refer to them. A missing lot is no reason to refuse: geri_yukle brings
        // such a line back as orphaned.
        for (const QJsonValue& v : goruntu.value(QStringLiteral("belge")).toObject().value(QStringLiteral("parcalar")).toArray()) {
            const QJsonObject p = v.toObject();
            const QJsonObject r = p.value(QStringLiteral("satir")).toObject();
            if (p.value(QStringLiteral("tablo")).toString() == QLatin1String("satis_kalemleri"))
                ticaret::kalem_karti_hala_var(b, r);
            if (p.value(QStringLiteral("tablo")).toString() == QLatin1String("kasa_hareketi")
                && !tek_satir(b.db, QStringLiteral("SELECT id FROM kasa WHERE id=?"), {r.value(QStringLiteral("cash_register_id")).toString()}))
                cakisma(QStringLiteral("Peşin tahsilatın kasası artık yok; önce kasanın silinmesini geri alın."));
        }
    };
    g.kayit = [](Baglam& b, const QString& id) { return satis_kaydi(b, id); };
    g.geri_yukle = geri_yukle;
    denetim::geri_alinabilir_kaydet(g);
}
