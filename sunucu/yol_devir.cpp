// Period transfer ("/devirler"): the preview of a period's partner balances, the transfer
// that closes ticked partners in the old period and carries the others into a new one, the
// list, and the undo of the newest transfer.

#include "cari_defteri.h"
#include "denetim.h"
#include "kripto.h"
#include "stok.h"
#include "sunucu.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "yol_sirketler.h"
#include "yollar.h"

#include <QJsonArray>
#include <QSet>

namespace devir_ic {

using namespace ticaret;

// Carries one partner from the preview to the transfer. bakiye is in kuruş, positive when the
// partner owes; aktif is the flag as read before the transfer touches it, which devir_yap stores
// so an undo can put it back.
struct OnizlemeSatiri {
    QString id, kod, unvan;
    qint64 bakiye = 0;
    bool aktif = true;
};

// The partners with a row in the period scope of the source, by code, with their balance
// there (its own opening row counted).
QList<OnizlemeSatiri> onizleme(Baglam& b, const QString& company, const QString& period)
{
    // The keys of this map decide who is listed: a partner without an entry is skipped below,
    // while one whose entry is 0 stays, so it can still be ticked for closing.
    const QMap<QString, qint64> m = defter::bakiyeler(b, company, period);
    QList<OnizlemeSatiri> l;
    for (const QJsonObject& c : satirlar(b.db, QStringLiteral("SELECT id, kod, unvan, aktif FROM cari WHERE company_id=? ORDER BY kod"), {company})) {
        const QString id = c.value(QStringLiteral("id")).toString();
        if (!m.contains(id))
            continue;
        l.append({id, c.value(QStringLiteral("kod")).toString(), c.value(QStringLiteral("unvan")).toString(), m.value(id),
                  qint64(c.value(QStringLiteral("aktif")).toDouble()) == 1});
    }
    return l;
}

// The source period's purchases that still have an open lot.
qint64 acik_parti(Baglam& b, const QString& company, const QString& period)
{
    // The ids of the period's purchases are gathered first, because the lots are then read through
    // them. The period filter therefore applies to the purchase, not to a date on the lot.
    QStringList idler;
    for (const QJsonObject& f : satirlar(b.db, QStringLiteral("SELECT id FROM alis_faturalari WHERE company_id=? AND period_id=?"), {company, period}))
        idler << f.value(QStringLiteral("id")).toString();
    if (idler.isEmpty())
        return 0;
    stok::Secim s;
    s.fatura_idleri = idler;
    // A set of purchase ids, so a purchase with three open lots counts once: the result is a
    // number of purchases, not of lots.
    QSet<QString> acik;
    for (const stok::Lot& l : stok::lotlar(b, company, s))
        if (l.acik())
            acik.insert(l.fatura_id);
    return acik.size();
}

// The shared JSON form of a transfer for the list, the answer of a new transfer and the audit text
// of an undo. Period names are looked up on each call, not stored with the transfer, so a renamed
// period shows its present name; a period that is not found gives an empty name.
QJsonObject devir_kaydi(Baglam& b, const QJsonObject& d)
{
    auto ad = [&](const QString& k) { return metin_degeri(b.db, QStringLiteral("SELECT ad FROM donem WHERE id=?"), {d.value(k).toString()}).value_or(QString()); };
    return QJsonObject{{QStringLiteral("id"), d.value(QStringLiteral("id"))},
                       {QStringLiteral("kaynak_period_id"), d.value(QStringLiteral("kaynak_period_id"))},
                       {QStringLiteral("kaynak_donem_ad"), ad(QStringLiteral("kaynak_period_id"))},
                       {QStringLiteral("hedef_period_id"), d.value(QStringLiteral("hedef_period_id"))},
                       {QStringLiteral("hedef_donem_ad"), ad(QStringLiteral("hedef_period_id"))},
                       {QStringLiteral("kapatilan_sayisi"), qint64(d.value(QStringLiteral("kapatilan_sayisi")).toDouble())},
                       {QStringLiteral("devredilen_sayisi"), qint64(d.value(QStringLiteral("devredilen_sayisi")).toDouble())},
                       {QStringLiteral("olusturma_tarihi"), d.value(QStringLiteral("olusturma_tarihi"))}};
}

// Writes nothing. A period already transferred is reported through devredildi_mi instead of being
// refused here; the refusal comes in devir_yap, which builds its partners with the same onizleme,
// so the ids shown here are the ones it accepts for closing.
Yanit onizleme_yolu(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    const QString period = donem(b, company, metin_oku(QJsonValue(b.sorgu(QStringLiteral("kaynak_period_id"))))).value(QStringLiteral("id")).toString();
    QJsonArray l;
    for (const OnizlemeSatiri& s : onizleme(b, company, period))
        l.append(QJsonObject{{QStringLiteral("business_partner_id"), s.id},
                             {QStringLiteral("kod"), s.kod},
                             {QStringLiteral("unvan"), s.unvan},
                             {QStringLiteral("bakiye"), para(s.bakiye)}});
    return Yanit::tamam(QJsonObject{{QStringLiteral("devredildi_mi"), devredildi_mi(b, period)},
                                    {QStringLiteral("satirlar"), l},
                                    {QStringLiteral("acik_parti"), acik_parti(b, company, period)}});
}

Yanit ekle(Baglam& b)
{
    using govde_kurali::Tur;
    // Only field names and kinds are declared here. Rules between fields, such as the new start
    // lying after the old one, are checked in devir_yap.
    static const govde_kurali::Kural kural{
        {QStringLiteral("tenant_id"), Tur::Kimlik},
        {QStringLiteral("company_id"), Tur::Kimlik},
        {QStringLiteral("kaynak_period_id"), Tur::Kimlik},
        {QStringLiteral("olusturan_kullanici_id"), Tur::Kimlik},
        {QStringLiteral("yeni_donem_ad"), Tur::Metin, 100},
        {QStringLiteral("yeni_donem_baslangic"), Tur::Tarih},
        {QStringLiteral("yeni_donem_bitis"), Tur::Tarih},
        {QStringLiteral("kapatilacak_cariler"), Tur::Kimlikler},
    };
    return olusturma_yolu(b, QStringLiteral("devir"), kural, [&](const QJsonObject& g) { return devir_yap(b, g); });
}

Yanit liste(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    QJsonArray l;
    // Newest first; rowid settles the order of transfers with an equal timestamp, and it is also
    // what geri_al uses to decide which transfer is the newest.
    for (const QJsonObject& d : satirlar(b.db, QStringLiteral("SELECT * FROM devirler WHERE company_id=? ORDER BY olusturma_tarihi DESC, rowid DESC"), {company}))
        l.append(devir_kaydi(b, d));
    return Yanit::tamam(l);
}

Yanit geri_al(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("devir")});
    const QString id = b.parametre(QStringLiteral("id"));
    Islem t(b.db);
    // The tenant is part of the condition, so an id that belongs to another tenant ends as not
    // found. The code below dereferences d and relies on bulunamadi not returning.
    const auto d = tek_satir(b.db, QStringLiteral("SELECT * FROM devirler WHERE id=? AND tenant_id=?"), {id, b.tenant()});
    if (!d)
        bulunamadi(QStringLiteral("Devir kaydı bulunamadı."));
    const QString company = d->value(QStringLiteral("company_id")).toString();
    // Counts the company's transfers inserted after this one. With rowids 4, 7 and 9, undoing 7
    // finds 9 and is refused; 9 has to be undone first. Without this, a later period would keep
    // opening balances built on rows that are gone.
    if (sayi(b.db, QStringLiteral("SELECT count(*) FROM devirler WHERE company_id=? AND rowid>(SELECT rowid FROM devirler WHERE id=?)"), {company, id}) > 0)
        cakisma(QStringLiteral("Yalnızca en son yapılan devir geri alınabilir."));
    const QString kaynak = d->value(QStringLiteral("kaynak_period_id")).toString();
    const QJsonObject ozet = devir_kaydi(b, *d);
    // Closing rows in the old period and opening rows in the new one both carry the transfer's id
    // as their source, so this one statement removes both kinds.
    yurut(b.db, QStringLiteral("DELETE FROM cari_kayitlari WHERE kaynak_turu='devir' AND kaynak_id=?"), {id});
    // Only closed partners had their flag changed. The stored earlier value is written back rather
    // than a plain 1, so a partner that was already inactive before the transfer stays inactive.
    for (const QJsonObject& c : satirlar(b.db, QStringLiteral("SELECT * FROM devir_carileri WHERE devir_id=? AND kapatildi=1"), {id}))
        yurut(b.db, QStringLiteral("UPDATE cari SET aktif=? WHERE id=?"),
              {qint64(c.value(QStringLiteral("onceki_aktif")).toDouble()), c.value(QStringLiteral("business_partner_id")).toString()});
    // Restores the end date the source had before the transfer: null if it was open-ended,
    // otherwise the old date.
    yurut(b.db, QStringLiteral("UPDATE donem SET bitis_tarihi=? WHERE id=?"),
          {d->value(QStringLiteral("kaynak_eski_bitis")).isString() ? Deger(d->value(QStringLiteral("kaynak_eski_bitis")).toString()) : Deger(), kaynak});
    // The target period is not deleted here; it only loses its active flag below. Its name
    // therefore stays taken for the name check of a later transfer.
    yurut(b.db, QStringLiteral("DELETE FROM devirler WHERE id=?"), {id});
    // The client works in the source period after an undo; the server's active period follows.
    yurut(b.db, QStringLiteral("UPDATE donem SET aktif=0 WHERE company_id=? AND aktif=1"), {company});
    // Runs after the flag is cleared for the whole company, so there are never two active periods
    // in between.
    yurut(b.db, QStringLiteral("UPDATE donem SET aktif=1 WHERE id=?"), {kaynak});
    denetim::yaz(b, {QStringLiteral("silme"), QStringLiteral("devir"), id, company,
                     QStringLiteral("Devir geri alındı: %1 → %2").arg(ozet.value(QStringLiteral("kaynak_donem_ad")).toString(),
                                                                      ozet.value(QStringLiteral("hedef_donem_ad")).toString()),
                     {}, {}, {}, {}});
    t.onayla();
    return Yanit::bos();
}

} // namespace devir_ic

// Works in two stages: all checks on the request come first, then the writes. It opens no Islem
// itself although it writes to several tables, so the caller has to provide the transaction that
// keeps them together.
QJsonObject devir_yap(Baglam& b, const QJsonObject& g)
{
    using namespace devir_ic;
    kiraci_denetle(b, g);
    const QString company = sirket_oku(b, g).value(QStringLiteral("id")).toString();
    const QJsonObject kaynak = donem(b, company, kimlik_oku(g.value(QStringLiteral("kaynak_period_id"))));
    const QString kaynak_id = kaynak.value(QStringLiteral("id")).toString();
    if (devredildi_mi(b, kaynak_id))
        cakisma(QStringLiteral("Bu dönem daha önce devredilmiş; aynı dönem iki kez devredilemez."));
    const auto ad = metin_oku(g.value(QStringLiteral("yeni_donem_ad")));
    if (!ad)
        red(QStringLiteral("Yeni dönemin adı gerekli."));
    if (tek_satir(b.db, QStringLiteral("SELECT id FROM donem WHERE company_id=? AND ad=?"), {company, *ad}))
        cakisma(QStringLiteral("'%1' adında bir dönem zaten var.").arg(*ad));
    const QJsonValue bv = g.value(QStringLiteral("yeni_donem_baslangic"));
    // A missing value, a value that is not text and an unreadable date all end in the same refusal
    // below.
    const auto baslangic = bv.isString() ? deger::tarih_oku(bv.toString()) : std::nullopt;
    if (!baslangic)
        red(QStringLiteral("Yeni dönemin başlangıç tarihi gerekli."));
    // Compared as text, which needs both dates in the same year-first form. The start must be
    // strictly later: for a source starting 2024-01-01 the earliest new start is 2024-01-02, so
    // that an end set to the day before it never falls ahead of the source's own start.
    if (deger::tarih_yaz(*baslangic) <= kaynak.value(QStringLiteral("baslangic_tarihi")).toString())
        red(QStringLiteral("Yeni dönemin başlangıcı devredilen dönemin başlangıcından sonra olmalı."));
    // The end date is optional; one equal to the start is accepted and gives a one-day period.
    const auto bitis = tarih_oku(g.value(QStringLiteral("yeni_donem_bitis")), QStringLiteral("Yeni dönemin bitiş tarihi geçersiz."));
    if (bitis && *bitis < *baslangic)
        red(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz."));
    // Read before the first write, so the balances do not yet contain the closing rows added
    // further down.
    const QList<OnizlemeSatiri> satirlar_ = onizleme(b, company, kaynak_id);
    QSet<QString> onizlenen, kapatilacak;
    for (const OnizlemeSatiri& s : satirlar_)
        onizlenen.insert(s.id);
    // A missing list gives an empty array and closes nobody. A partner ticked twice collapses in
    // the set, and one outside the preview stops the transfer before anything is written.
    for (const QJsonValue& v : g.value(QStringLiteral("kapatilacak_cariler")).toArray()) {
        const QString id = kimlik_oku(v).value_or(QString());
        if (!onizlenen.contains(id))
            red(QStringLiteral("Kapatılacak cari bu dönemde yok: %1.").arg(id));
        kapatilacak.insert(id);
    }

    // Kept apart from kaynak_bitis, because the undo needs the original value, including the fact
    // that there was none.
    const QJsonValue eski_bitis = kaynak.value(QStringLiteral("bitis_tarihi"));
    QString kaynak_bitis = eski_bitis.toString();
    // Only an open-ended source gets an end date: with a new start of 2025-01-01 it becomes
    // 2024-12-31. An end date already present is left alone and also dates the closing rows.
    if (!eski_bitis.isString()) {
        kaynak_bitis = deger::tarih_yaz(baslangic->addDays(-1));
        yurut(b.db, QStringLiteral("UPDATE donem SET bitis_tarihi=? WHERE id=?"), {kaynak_bitis, kaynak_id});
    }
    const QJsonObject yeni = donem_olustur(b, company, *ad, *baslangic, bitis, true);
    const QString hedef_id = yeni.value(QStringLiteral("id")).toString();
    const QString id = kripto::uuid4();
    const QString olusturma = b.simdi();
    const QString sira = sira_koku(olusturma);
    const QString kaynak_ad = kaynak.value(QStringLiteral("ad")).toString();
    int kapatilan = 0, devredilen = 0, n = 0;
    qint64 devredilen_toplam = 0, zarar = 0;
    // Holds the outcome per partner until the devirler row exists, since the devir_carileri rows
    // refer to it.
    struct Kalem {
        QString cari, kayit_id;
        bool kapandi;
        qint64 bakiye;
        bool aktif;
    };
    QList<Kalem> kalemler;
    for (const OnizlemeSatiri& s : satirlar_) {
        CariKaydi k;
        k.company_id = company;
        k.cari_id = s.id;
        k.kaynak_turu = QStringLiteral("devir");
        k.kaynak_id = id;
        k.belge_no = kaynak_ad;
        // The counter also advances for partners that get no ledger row, so the suffixes may have
        // gaps, but they stay unique and follow the partner code order.
        k.sira = sira + QStringLiteral("#%1").arg(n++);
        QString kayit_id;
        const bool kapat = kapatilacak.contains(s.id);
        if (kapat) {
            if (s.bakiye != 0) {
                k.period_id = kaynak_id;
                k.tarih = kaynak_bitis;
                k.tur = QStringLiteral("devir_kapanis");
                // The closing row takes the side opposite to the balance and brings it to zero:
                // 15000 is written as alacak 15000, and -4000 as borc 4000.
                k.alacak = s.bakiye > 0 ? s.bakiye : 0;
                k.borc = s.bakiye < 0 ? -s.bakiye : 0;
                k.aciklama = QStringLiteral("Dönem devri: kalan bakiye zarar yazıldı");
                kayit_id = cari_kaydi_ekle(b, k);
            }
            // Done for a ticked partner with a zero balance too: it gets no ledger row but is made
            // inactive and counted as closed.
            yurut(b.db, QStringLiteral("UPDATE cari SET aktif=0 WHERE id=?"), {s.id});
            ++kapatilan;
            // A signed sum, so closed balances offset each other: 15000 and -4000 give 11000.
            zarar += s.bakiye;
        } else if (s.bakiye != 0) {
            // The opening row keeps the side of the balance, unlike the closing row: 15000 becomes
            // borc 15000 in the new period. An unticked partner with a zero balance gets no row
            // and is not counted as carried.
            k.period_id = hedef_id;
            k.tarih = deger::tarih_yaz(*baslangic);
            k.tur = QStringLiteral("acilis");
            k.borc = s.bakiye > 0 ? s.bakiye : 0;
            k.alacak = s.bakiye < 0 ? -s.bakiye : 0;
            k.aciklama = QStringLiteral("'%1' döneminden devir").arg(kaynak_ad);
            kayit_id = cari_kaydi_ekle(b, k);
            ++devredilen;
            devredilen_toplam += s.bakiye;
        }
        // Added for each previewed partner, also those without a ledger row. s.aktif still holds
        // the value from before the update above.
        kalemler.append({s.id, kayit_id, kapat, s.bakiye, s.aktif});
    }
    // Stores the original end date, not the one derived from the new start; otherwise an undo
    // could not make the source open-ended again.
    yurut(b.db,
          QStringLiteral("INSERT INTO devirler (id, tenant_id, company_id, kaynak_period_id, hedef_period_id, kapatilan_sayisi, devredilen_sayisi, "
                         "devredilen_toplam_kurus, zarar_toplami_kurus, kaynak_eski_bitis, olusturan_kullanici_id, olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), company, kaynak_id, hedef_id, kapatilan, devredilen, devredilen_toplam, zarar,
           eski_bitis.isString() ? Deger(eski_bitis.toString()) : Deger(), olusturan(b, g), olusturma});
    for (const Kalem& k : kalemler)
        yurut(b.db,
              QStringLiteral("INSERT INTO devir_carileri (devir_id, business_partner_id, kapatildi, bakiye_kurus, onceki_aktif, cari_kaydi_id) VALUES (?,?,?,?,?,?)"),
              {id, k.cari, k.kapandi ? 1 : 0, k.bakiye, k.aktif ? 1 : 0, k.kayit_id.isEmpty() ? Deger() : Deger(k.kayit_id)});
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("devir"), id, company,
                     QStringLiteral("Dönem devredildi: %1 → %2 · %3 cari kapatıldı, %4 cari devretti").arg(kaynak_ad, *ad).arg(kapatilan).arg(devredilen), {}, {},
                     {}, {}});
    // Read back from the table so the answer has the same form as a list entry. The two totals are
    // added only here; the list does not return them.
    QJsonObject r = devir_kaydi(b, *tek_satir(b.db, QStringLiteral("SELECT * FROM devirler WHERE id=?"), {id}));
    r.insert(QStringLiteral("devredilen_toplam"), para(devredilen_toplam));
    r.insert(QStringLiteral("zarar_toplami"), para(zarar));
    return r;
}

void devir_yollari(Yonlendirici& y)
{
    using namespace devir_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/devirler/onizleme"), Erisim::Oturumlu, onizleme_yolu);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/devirler"), Erisim::Oturumlu, ekle);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/devirler"), Erisim::Oturumlu, liste);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/devirler/{id}"), Erisim::Oturumlu, geri_al);
}
