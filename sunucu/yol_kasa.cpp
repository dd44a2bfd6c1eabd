/*
 * Serves the cash routes: boxes are defined here, movements are booked on them, and a balance is
 * worked out from the movements alone. Writing code gathers field errors in an AlanHatalari
 * through a Govde, leaves at bitir() if there are errors, and only then tests the rules that need
 * the database, writes the row and adds an audit entry. The two creating functions open no
 * transaction themselves, while the edit and delete handlers hold an Islem and commit with
 * onayla() as their last step. kasa_yollari() ties the handlers to their routes and registers the
 * usage counts and undo steps, which consult the document registry filled through
 * kasa_belgesi_kaydet().
 */
#include "yol_kasa.h"

#include "denetim.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "sunucu.h"
#include "ticaret.h"
#include "yollar.h"

#include <QJsonArray>
#include <QMap>

namespace kasa_ic {

// Maps a kaynak_turu to a test that takes a kaynak_id and tells whether that document still
// exists. The map is a local static, built on the first call, so a registration from another
// source file does not depend on the order of static initialisation.
QMap<QString, std::function<bool(Baglam&, const QString&)>>& belgeler()
{
    static QMap<QString, std::function<bool(Baglam&, const QString&)>> m;
    return m;
}

// Shared by the creation and the edit of a movement, so both refuse in the same words. Deleting a
// movement does not look at this state.
const QString KASA_PASIF = QStringLiteral("Kasa pasif; bu kasaya hareket girilemez.");

// Accepts a raw row or the result of kasa_kaydi(), since it reads only kod and ad. Both values go
// into one arg() call, so a "%2" typed inside a code is not taken for a placeholder.
QString kasa_ozeti(const QJsonObject& k)
{
    return QStringLiteral("%1 — %2").arg(k.value(QStringLiteral("kod")).toString(), k.value(QStringLiteral("ad")).toString());
}

// "Tahsilat 1.250,50 TRY — MERKEZ — Akdeniz Meyve Pazarı (belge 123)"
QString hareket_ozeti(Baglam& b, const QJsonObject& s)
{
    // Needs the raw row, because the amount is read from tutar_kurus. Whatever is not 'tahsilat'
    // is worded as a payment, which matches the sign rule of the balance query.
    QString m = QStringLiteral("%1 %2 %3")
                    .arg(s.value(QStringLiteral("islem_tipi")).toString() == QLatin1String("tahsilat") ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme"),
                         deger::kurus_gosterim(qint64(s.value(QStringLiteral("tutar_kurus")).toDouble())), s.value(QStringLiteral("para_birimi")).toString());
    // A box or partner that is not found just drops its part of the text; a summary never blocks
    // the operation it describes.
    if (const auto kod = metin_degeri(b.db, QStringLiteral("SELECT kod FROM kasa WHERE id=?"), {s.value(QStringLiteral("cash_register_id")).toString()}))
        m += QStringLiteral(" — ") + *kod;
    if (!s.value(QStringLiteral("business_partner_id")).isNull())
        if (const auto u = metin_degeri(b.db, QStringLiteral("SELECT unvan FROM cari WHERE id=?"), {s.value(QStringLiteral("business_partner_id")).toString()}))
            m += QStringLiteral(" — ") + *u;
    // Only this small piece is formatted and then appended, so a percent sign in the partner's
    // title above is not read as a placeholder.
    if (!s.value(QStringLiteral("belge_no")).isNull())
        m += QStringLiteral(" (belge %1)").arg(s.value(QStringLiteral("belge_no")).toString());
    return m;
}

// Clears the default of the company's other boxes, each change with its own entry.
void varsayilanlari_temizle(Baglam& b, const QString& sirket, const QString& haric)
{
    // `haric` is the box about to become the default. During creation its row does not exist yet
    // and the condition excludes nothing; during an edit it stops a box that is already the
    // default from being switched off and logged. Runs inside whatever transaction the caller
    // holds.
    for (const QJsonObject& k : satirlar(b.db, QStringLiteral("SELECT * FROM kasa WHERE company_id=? AND varsayilan=1 AND id<>?"), {sirket, haric})) {
        yurut(b.db, QStringLiteral("UPDATE kasa SET varsayilan=0 WHERE id=?"), {k.value(QStringLiteral("id")).toString()});
        // The change text can be fixed because the query selects only rows with varsayilan=1. `k`
        // still holds the values from before the UPDATE, but the summary uses only kod and ad,
        // which do not change.
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("kasa"), k.value(QStringLiteral("id")).toString(), sirket,
                         QStringLiteral("Kasa güncellendi: %1").arg(kasa_ozeti(k)), QStringLiteral("varsayilan: evet → hayır"), {}, {}, {}});
    }
}

// Turns the outcome of kurus_oku() into an error on the field `tutar`. Yok adds nothing, so
// callers pass the outcome on without testing it first. There is no default branch, which lets a
// compiler warn when an enum value is added without a message.
void tutar_hatasi(AlanHatalari& h, deger::TutarHatasi t)
{
    switch (t) {
    case deger::TutarHatasi::Yok:
        return;
    case deger::TutarHatasi::Gecersiz:
        h.govde(QStringLiteral("tutar"), QStringLiteral("Geçerli bir tutar girin."));
        return;
    case deger::TutarHatasi::SifirVeyaEksi:
        h.govde(QStringLiteral("tutar"), QStringLiteral("Tutar sıfırdan büyük olmalı."));
        return;
    case deger::TutarHatasi::CokOndalik:
        h.govde(QStringLiteral("tutar"), QStringLiteral("Tutar en fazla 2 ondalık basamak içerebilir."));
        return;
    case deger::TutarHatasi::CokBuyuk:
        h.govde(QStringLiteral("tutar"), QStringLiteral("Tutar çok büyük."));
        return;
    }
}

// Gives a value only for the two exact lower-case words; an absent field is an error too. An edit
// must therefore test that the field was sent before calling this.
std::optional<QString> islem_tipi(Govde& g)
{
    const auto t = g.metin(QStringLiteral("islem_tipi"));
    if (!t || (*t != QLatin1String("tahsilat") && *t != QLatin1String("odeme"))) {
        // metin() may already have recorded an error for this field; the test keeps a second
        // message from being put on top of it.
        if (!g.hatalar().var(QStringLiteral("islem_tipi")))
            g.hatalar().govde(QStringLiteral("islem_tipi"), QStringLiteral("İşlem tipi 'tahsilat' veya 'odeme' olmalı."));
        return std::nullopt;
    }
    return t;
}

// The box of a movement: required, of this company. Gives its row.
std::optional<QJsonObject> hareket_kasasi(Baglam& b, Govde& g, const QString& sirket)
{
    // kimlik() gives nothing both for an absent field and for a malformed one. Only the first
    // still needs the "choose a box" message.
    const auto id = g.kimlik(QStringLiteral("cash_register_id"));
    if (!id) {
        if (!g.hatalar().var(QStringLiteral("cash_register_id")))
            g.hatalar().govde(QStringLiteral("cash_register_id"), QStringLiteral("Kasa seçin."));
        return std::nullopt;
    }
    const auto k = tek_satir(b.db, QStringLiteral("SELECT * FROM kasa WHERE id=? AND company_id=?"), {*id, sirket});
    // Each path that returns no box has left an error behind. Callers rely on this: once bitir()
    // has passed, the creating function dereferences the result without another test.
    if (!k)
        g.hatalar().govde(QStringLiteral("cash_register_id"), QStringLiteral("Kasa bu şirkete ait değil."));
    return k;
}

// A movement a sale or an expense voucher wrote belongs to that document: changing or
// deleting it here would leave the sale's payment split or the voucher apart from the cash
// ledger, so only the document's own screen may do it.
void belgeden_dogan_degil(const QJsonObject& h)
{
    // Needs the complete row: a missing key yields an Undefined value, which isNull() does not
    // count as null, so such a row would be refused as if a document had written it.
    const QJsonValue kaynak = h.value(QStringLiteral("kaynak_turu"));
    if (kaynak.isNull())
        return;
    // cakisma() does not come back, so the tests need no else. A kind with no wording of its own
    // reaches the last line, which means a new kind of document is protected before anyone adds a
    // message for it.
    const QString k = kaynak.toString();
    if (k == QLatin1String("satis"))
        cakisma(QStringLiteral("Bu kasa hareketi bir satış kaydından doğdu; Satış ekranından düzeltin."));
    if (k == QLatin1String("masraf_fisi"))
        cakisma(QStringLiteral("Bu kasa hareketi bir masraf fişi kaydından doğdu; Fişler ekranından düzeltin."));
    cakisma(QStringLiteral("Bu kasa hareketi bir belge kaydından doğdu; belgesinin ekranından düzeltin."));
}

// An empty result has two meanings: no partner was given, or the given one was refused and an
// error recorded. The creating function is stopped by bitir() in the second case; the edit has to
// ask the error list to tell them apart.
std::optional<QString> hareket_carisi(Baglam& b, Govde& g, const QString& sirket)
{
    const auto id = g.kimlik(QStringLiteral("business_partner_id"));
    if (id && !tek_satir(b.db, QStringLiteral("SELECT id FROM cari WHERE id=? AND company_id=?"), {*id, sirket})) {
        g.hatalar().govde(QStringLiteral("business_partner_id"), QStringLiteral("Cari bu şirkete ait değil."));
        return std::nullopt;
    }
    return id;
}

// A partner's account is kept in the company's base currency, and a movement carries no
// rate: a movement of a box in another currency cannot enter it.
void cari_para_birimi(Baglam& b, AlanHatalari& h, const QString& sirket, const std::optional<QJsonObject>& kasa, bool carili)
{
    // Without a box or a partner there is nothing to compare, and a partner already in error gets
    // no second message. A box is present only after it was found under this company, so the
    // company lookup below is not made for one that failed.
    if (!kasa || !carili || h.var(QStringLiteral("business_partner_id")))
        return;
    const QString ana = b.sirket(sirket).value(QStringLiteral("ana_para_birimi")).toString();
    const QString pb = kasa->value(QStringLiteral("para_birimi")).toString();
    // With a base currency of TRY, a partner on a movement of a EUR box is refused, while a box
    // stored as "try" passes because case is ignored. The error sits on the partner field, since
    // leaving the partner out is enough to make the movement acceptable.
    if (!pb.isEmpty() && pb.compare(ana, Qt::CaseInsensitive) != 0)
        h.govde(QStringLiteral("business_partner_id"),
                QStringLiteral("Cari hesaplar %1 ile tutulur; %2 kasasının (%3) hareketi bir cariye yazılamaz.").arg(ana, pb, kasa->value(QStringLiteral("kod")).toString()));
}

} // namespace kasa_ic

void kasa_belgesi_kaydet(const QString& kaynak_turu, std::function<bool(Baglam&, const QString&)> var_mi)
{
    // Registering the same kaynak_turu again replaces the earlier test. A kind that is never
    // registered cannot have the deletion of its movements undone.
    kasa_ic::belgeler().insert(kaynak_turu, std::move(var_mi));
}

QJsonObject kasa_kaydi(const QJsonObject& satir) { return kayit::satirdan(satir, {QStringLiteral("aktif"), QStringLiteral("varsayilan")}); }

// The shape of a movement sent to clients, and also the one compared for the audit text, so a
// changed amount appears there as `tutar` and not as a count of kuruş.
QJsonObject kasa_hareketi_kaydi(const QJsonObject& s)
{
    QJsonObject r = kayit::satirdan(s, {}, {QStringLiteral("tutar_kurus")});
    // The sum is stored as an integer but passes through a JSON number, that is a double, which is
    // exact up to 2^53 kuruş.
    r.insert(QStringLiteral("tutar"), deger::kurus_metni(qint64(s.value(QStringLiteral("tutar_kurus")).toDouble())));
    // The same null test as belgeden_dogan_degil(), so a client can tell beforehand which
    // movements will be refused. It says nothing about a passive box or the state of the period.
    r.insert(QStringLiteral("duzenlenebilir"), s.value(QStringLiteral("kaynak_turu")).isNull());
    return r;
}

// Opens no transaction and asks for no permission; both are up to the caller. That matters because
// making a default box writes to other rows before the new one is inserted.
QJsonObject kasa_olustur(Baglam& b, const QJsonObject& govde)
{
    AlanHatalari h;
    Govde g(govde, h);
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    b.govde_kiracisi(g);
    const QString sirket = b.govde_sirketi(g);
    // Raised to upper case before the duplicate test and the INSERT, so "merkez" and "MERKEZ" are
    // one code. kasa_guncelle() compares in upper case for the same reason.
    const QString kod = g.zorunlu_metin(QStringLiteral("kod"), QStringLiteral("Kod zorunlu."), 20, QStringLiteral("Kod en fazla 20 karakter olabilir.")).toUpper();
    const QString ad = g.zorunlu_metin(QStringLiteral("ad"), QStringLiteral("Ad zorunlu."), 200);
    // Without a company the field list says so; the currency then has no default to take.
    QString para = sirket.isEmpty() ? QString() : b.sirket(sirket).value(QStringLiteral("ana_para_birimi")).toString();
    // A currency in the body replaces the company's base currency; an absent one keeps it. An
    // invalid one is recorded as an error, so the default left in `para` is not stored.
    if (const auto p = g.metin(QStringLiteral("para_birimi"))) {
        if (const auto pb = deger::para_birimi(*p))
            para = *pb;
        else
            h.govde(QStringLiteral("para_birimi"), mesaj::PARA_BIRIMI);
    }
    const bool varsayilan = g.mantiksal(QStringLiteral("varsayilan")).value_or(false);
    const bool aktif = kayit::yeni_aktif(b, g);
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    // Beyond this point the required fields are known to be present and valid, which the queries
    // below depend on.
    g.bitir();
    // The code is unique within a company only; another company may use the same one.
    if (tek_satir(b.db, QStringLiteral("SELECT id FROM kasa WHERE company_id=? AND kod=?"), {sirket, kod}))
        cakisma(QStringLiteral("Bu kodla bir kasa zaten var: %1.").arg(kod));
    // The id is drawn first so that it can be named as the exception while the old default is
    // cleared. The old one goes before the new row arrives, so there are never two defaults at
    // once.
    const QString id = kripto::uuid4();
    if (varsayilan)
        kasa_ic::varsayilanlari_temizle(b, sirket, id);
    yurut(b.db,
          QStringLiteral("INSERT INTO kasa (id, tenant_id, company_id, kod, ad, para_birimi, varsayilan, aktif, olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), sirket, kod, ad, para, varsayilan, aktif, olusturma});
    // Read back from the table, so the answer and the audit entry show what was stored.
    const QJsonObject k = kasa_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM kasa WHERE id=?"), {id}));
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("kasa"), id, sirket, QStringLiteral("Kasa eklendi: %1").arg(kasa_ic::kasa_ozeti(k)), {}, {}, {}, {}});
    return k;
}

// Also expects the caller to hold the transaction. The order is: collect all field errors, then
// test the box's state, then find the period from the date, then insert.
QJsonObject kasa_hareketi_olustur(Baglam& b, const QJsonObject& govde)
{
    using namespace kasa_ic;
    AlanHatalari h;
    Govde g(govde, h);
    b.govde_kiracisi(g);
    const QString sirket = b.govde_sirketi(g);
    // The creator comes from the token; only a fixture may name one.
    QString olusturan = b.kim().kullanici_id;
    if (b.tohum)
        olusturan = g.kimlik(QStringLiteral("olusturan_kullanici_id")).value_or(olusturan);
    else
        g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    const auto kasa = hareket_kasasi(b, g, sirket);
    const auto cari = hareket_carisi(b, g, sirket);
    // When the partner was refused, `cari` is empty and this check adds nothing more.
    cari_para_birimi(b, h, sirket, kasa, cari.has_value());
    const auto tip = islem_tipi(g);
    const auto tarih = g.tarih(QStringLiteral("tarih"));
    if (!tarih && !h.var(QStringLiteral("tarih")))
        h.govde(QStringLiteral("tarih"), mesaj::TARIH);
    // The amount is kept in whole kuruş: 1,250.50 becomes 125050. It stays 0 when reading fails,
    // but the recorded error then stops the function at bitir().
    qint64 kurus = 0;
    tutar_hatasi(h, deger::kurus_oku(g.ham(QStringLiteral("tutar")), kurus));
    // The box decides the currency; the body may only repeat it. For a TRY box "try" is accepted
    // and "USD" is an error. Without a valid box there is nothing to compare with, and the box
    // field already carries the error.
    QString para = kasa ? kasa->value(QStringLiteral("para_birimi")).toString() : QString();
    if (const auto p = g.metin(QStringLiteral("para_birimi")); p && kasa && p->toUpper() != para)
        h.govde(QStringLiteral("para_birimi"), QStringLiteral("Para birimi kasanın para birimiyle (%1) aynı olmalı.").arg(para));
    const auto belge_no = g.metin(QStringLiteral("belge_no"), 50, QStringLiteral("Belge no en fazla 50 karakter olabilir."));
    const auto aciklama = g.metin(QStringLiteral("aciklama"), 1000);
    // Outside `tohum` these stay empty, so a movement created through here counts as entered by
    // hand and can be edited later.
    std::optional<QString> kaynak_turu, kaynak_id;
    if (b.tohum) {
        kaynak_turu = g.metin(QStringLiteral("kaynak_turu"));
        kaynak_id = g.kimlik(QStringLiteral("kaynak_id"));
    }
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    g.bitir();
    // `kasa` is the raw row, where the flag is a number. On a JSON boolean toInt() would return 0
    // and each box would look passive.
    if (kasa->value(QStringLiteral("aktif")).toInt() != 1)
        cakisma(KASA_PASIF);
    // A movement that carries only a date belongs to the period of that date.
    const std::optional<QString> donem = ticaret::tarihin_donemi_gerek(b, sirket, *tarih);
    // Tested before the INSERT, so a refused period leaves no movement behind.
    ticaret::devredilmemis(b, *donem);
    const QString id = kripto::uuid4();
    // Empty optionals and an empty creator are stored as NULL. For kaynak_turu the NULL carries
    // meaning: it is what marks a movement as entered by hand.
    yurut(b.db,
          QStringLiteral("INSERT INTO kasa_hareketi (id, tenant_id, company_id, period_id, cash_register_id, business_partner_id, islem_tipi, tarih, "
                         "tutar_kurus, para_birimi, belge_no, aciklama, kaynak_turu, kaynak_id, olusturan_kullanici_id, olusturma_tarihi) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), sirket, *donem, kasa->value(QStringLiteral("id")).toString(), kayit::deger_ya_da_null(cari), *tip,
           deger::tarih_yaz(*tarih), kurus, para, kayit::deger_ya_da_null(belge_no), kayit::deger_ya_da_null(aciklama),
           kayit::deger_ya_da_null(kaynak_turu), kayit::deger_ya_da_null(kaynak_id), olusturan.isEmpty() ? Deger() : Deger(olusturan), olusturma});
    const QJsonObject s = *tek_satir(b.db, QStringLiteral("SELECT * FROM kasa_hareketi WHERE id=?"), {id});
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("kasa_hareketi"), id, sirket, QStringLiteral("Kasa hareketi eklendi: %1").arg(hareket_ozeti(b, s)), {}, {}, {}, {}});
    return kasa_hareketi_kaydi(s);
}

namespace kasa_ic {

Yanit kasalar(Baglam& b)
{
    return kayit::sirket_listesi(b, QStringLiteral("kasa"), QStringLiteral("rowid"), kasa_kaydi);
}

Yanit kasa_ekle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    // kasa_olustur does the creating and kasa_kaydi shapes a stored row for the answer; the
    // request handling around them is left to kart_olustur().
    return istek_kaydi::kart_olustur(b, istek_kaydi::KASA, QStringLiteral("kasa"), kasa_kaydi, kasa_olustur);
}

Yanit kasa_guncelle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject eski = kayit::bul(b, QStringLiteral("kasa"), id);
    // The company is taken from the stored row, not from the body, and is used below for clearing
    // defaults and for the audit entry.
    const QString sirket = eski.value(QStringLiteral("company_id")).toString();
    AlanHatalari h;
    Govde g(b.govde(), h);
    kayit::degismez_anahtarlar(g, {QStringLiteral("company_id"), QStringLiteral("tenant_id")});
    // A form may send the whole record back: for a stored "MERKEZ" the value "merkez" passes and
    // "DEPO" is an error. The code is never put into `yeni`, so it is not rewritten either way.
    if (const auto kod = g.metin(QStringLiteral("kod")); kod && kod->toUpper() != eski.value(QStringLiteral("kod")).toString())
        h.govde(QStringLiteral("kod"), QStringLiteral("Kod sonradan değiştirilemez."));
    QMap<QString, Deger> yeni;
    // Presence is tested first: an absent name keeps the stored one, while a name sent blank is an
    // error.
    if (g.var(QStringLiteral("ad")))
        yeni.insert(QStringLiteral("ad"), g.zorunlu_metin(QStringLiteral("ad"), QStringLiteral("Ad zorunlu."), 200));
    // Null or blank leaves the stored currency (the form gives nothing for an empty list).
    if (const auto p = g.metin(QStringLiteral("para_birimi"))) {
        if (const auto pb = deger::para_birimi(*p))
            yeni.insert(QStringLiteral("para_birimi"), *pb);
        else
            h.govde(QStringLiteral("para_birimi"), mesaj::PARA_BIRIMI);
    }
    // Kept as an optional because three cases differ: absent leaves the flag alone, true also
    // clears the other boxes, and false only switches this one off without choosing a new default.
    const auto varsayilan = g.mantiksal(QStringLiteral("varsayilan"));
    if (varsayilan)
        yeni.insert(QStringLiteral("varsayilan"), *varsayilan);
    if (const auto a = g.mantiksal(QStringLiteral("aktif")))
        yeni.insert(QStringLiteral("aktif"), *a);
    g.bitir();
    // Opened after the field checks but before the count, so no movement can be booked between the
    // count and the change of currency.
    Islem t(b.db);
    // Movements store the currency they were booked in, but the balance adds their amounts and
    // shows the box's currency. Changing it would turn 100.00 TRY already booked into 100.00 EUR.
    // Sending the current currency again is allowed even when there are movements.
    if (yeni.contains(QStringLiteral("para_birimi")) && yeni.value(QStringLiteral("para_birimi")).toString() != eski.value(QStringLiteral("para_birimi")).toString()
        && sayi(b.db, QStringLiteral("SELECT count(*) FROM kasa_hareketi WHERE cash_register_id=?"), {id}) > 0)
        cakisma(QStringLiteral("Hareket görmüş kasanın para birimi değiştirilemez."));
    if (varsayilan && *varsayilan)
        varsayilanlari_temizle(b, sirket, id);
    kayit::sutunlari_yaz(b, QStringLiteral("kasa"), id, yeni);
    const QJsonObject simdi = kasa_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM kasa WHERE id=?"), {id}));
    // Both sides go through kasa_kaydi() so that like is compared with like. When nothing differs,
    // no entry is written.
    const QString fark = denetim::degisiklikler(kasa_kaydi(eski), simdi,
                                                {QStringLiteral("ad"), QStringLiteral("para_birimi"), QStringLiteral("varsayilan"), QStringLiteral("aktif")});
    if (!fark.isEmpty())
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("kasa"), id, sirket, QStringLiteral("Kasa güncellendi: %1").arg(kasa_ozeti(simdi)), fark, {}, {}, {}});
    // A refusal above leaves before this line, so the cleared defaults and their audit entries are
    // not committed without the change that caused them.
    t.onayla();
    return Yanit::tamam(simdi);
}

Yanit kasa_sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject k = kayit::bul(b, QStringLiteral("kasa"), id);
    const QString sirket = k.value(QStringLiteral("company_id")).toString();
    Islem t(b.db);
    // Counted inside the transaction, which takes the write lock when it begins. With two boxes
    // left and two deletions at once, the first leaves one box and the second then counts 1 and is
    // refused.
    if (sayi(b.db, QStringLiteral("SELECT count(*) FROM kasa WHERE company_id=?"), {sirket}) <= 1)
        cakisma(QStringLiteral("Son kasa kaydı silinemez. ") + kayit::son_kayit_metni());
    // Works with the usage counts that kasa_yollari() registers for "kasa"; the %1 in the message
    // is left for the usage to be filled in.
    kayit::kullanimda_degil(b, QStringLiteral("kasa"), id, QStringLiteral("Bu kasada hareket var (%1); silinemez. Kullanılmayacaksa pasif yapın."));
    kayit::silip_kaydet(b, QStringLiteral("kasa"), id, QStringLiteral("kasa"), sirket, QStringLiteral("Kasa silindi: %1").arg(kasa_ozeti(k)),
                        denetim::alanlar(kasa_kaydi(k), {QStringLiteral("kod"), QStringLiteral("ad"), QStringLiteral("para_birimi"), QStringLiteral("varsayilan")}));
    t.onayla();
    return Yanit::bos();
}

// Passive boxes are listed as well, marked by `aktif`, because they can still hold money.
Yanit bakiye(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("kasa")});
    const QString sirket = b.sorgu_sirketi();
    // Receipts count as plus and everything else as minus: a receipt of 100000 and a payment of
    // 25050 give 74950 kuruş, or 749.50. The LEFT JOIN keeps boxes without movements; their sum is
    // NULL, which coalesce turns into 0.
    QJsonArray l;
    // Summed in whole cents at each request, over every movement of every date and period.
    for (const QJsonObject& s : satirlar(
             b.db,
             QStringLiteral("SELECT k.id, k.kod, k.ad, k.para_birimi, k.aktif, "
                            "coalesce(sum(CASE h.islem_tipi WHEN 'tahsilat' THEN h.tutar_kurus ELSE -h.tutar_kurus END), 0) AS bakiye "
                            "FROM kasa k LEFT JOIN kasa_hareketi h ON h.cash_register_id=k.id WHERE k.company_id=? GROUP BY k.id ORDER BY k.rowid"),
             {sirket}))
        l.append(QJsonObject{{QStringLiteral("kasa_id"), s.value(QStringLiteral("id"))},
                             {QStringLiteral("kod"), s.value(QStringLiteral("kod"))},
                             {QStringLiteral("ad"), s.value(QStringLiteral("ad"))},
                             {QStringLiteral("bakiye"), deger::kurus_metni(qint64(s.value(QStringLiteral("bakiye")).toDouble()))},
                             {QStringLiteral("para_birimi"), s.value(QStringLiteral("para_birimi"))},
                             {QStringLiteral("aktif"), s.value(QStringLiteral("aktif")).toInt() == 1}});
    return Yanit::tamam(l);
}

Yanit hareketler(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("kasa")});
    const QString sirket = b.sorgu_sirketi();
    AlanHatalari h;
    // The text and the list of bound values grow together, one value for each added question mark,
    // so a condition and its value must be appended in the same order.
    QString sql = QStringLiteral("SELECT * FROM kasa_hareketi WHERE company_id=?");
    QList<Deger> d{sirket};
    // Both ends are included. Dates are stored as yyyy-MM-dd text, which sorts like the dates
    // themselves, so plain comparison is enough.
    for (const auto& [anahtar, kosul] : {std::pair{QStringLiteral("baslangic"), QStringLiteral(" AND tarih>=?")},
                                         std::pair{QStringLiteral("bitis"), QStringLiteral(" AND tarih<=?")}}) {
        const QString v = b.sorgu(anahtar).trimmed();
        if (v.isEmpty())
            continue;
        const auto t = deger::tarih_oku(v);
        // A bad date is noted and the loop goes on, so a request with two bad dates gets both
        // errors in one answer.
        if (!t) {
            h.sorgu(anahtar, QStringLiteral("Tarih yyyy-MM-dd biçiminde olmalı."));
            continue;
        }
        sql += kosul;
        d << deger::tarih_yaz(*t);
    }
    // Raised before the query runs; otherwise a malformed date would silently widen the list
    // instead of being reported.
    h.firlat();
    // These names serve as query parameter and column alike. They may be placed into the SQL text
    // because they come from this fixed list; the values are bound. An unknown id gives an empty
    // list, not an error.
    for (const QString& anahtar : {QStringLiteral("cash_register_id"), QStringLiteral("business_partner_id"), QStringLiteral("islem_tipi")}) {
        const QString v = b.sorgu(anahtar).trimmed();
        if (!v.isEmpty()) {
            sql += QStringLiteral(" AND %1=?").arg(anahtar);
            d << v;
        }
    }
    QJsonArray l;
    // The rowid settles the order within one day, so movements of the same date come in the order
    // they were entered.
    for (const QJsonObject& s : satirlar(b.db, sql + QStringLiteral(" ORDER BY tarih, rowid"), d))
        l.append(kasa_hareketi_kaydi(s));
    return Yanit::tamam(l);
}

Yanit hareket(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("kasa")});
    return Yanit::tamam(kasa_hareketi_kaydi(kayit::bul(b, QStringLiteral("kasa_hareketi"), b.parametre(QStringLiteral("id")))));
}

Yanit hareket_ekle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("kasa")});
    const QJsonObject g = b.govde_kesin({QStringLiteral("tutar")});
    const auto istek = istek_kaydi::hazirla(g, {QStringLiteral("tutar")});
    // Without a request id a repeat cannot be recognised, so each such POST creates a movement of
    // its own.
    if (!istek)
        return kayit::islemde_olustur(b, g, kasa_hareketi_olustur);
    // BEGIN IMMEDIATE before the lookup: of two identical requests the second finds the first.
    Islem t(b.db);
    // The company first: an id of another business is looked up nowhere.
    const QString sirket = g.value(QStringLiteral("company_id")).toString().trimmed();
    // An empty company is let through here, because the creating function reports it together with
    // the other field errors.
    if (!sirket.isEmpty() && !tek_satir(b.db, QStringLiteral("SELECT id FROM sirket WHERE id=? AND tenant_id=?"), {sirket, b.tenant()}))
        bulunamadi(QStringLiteral("Şirket bulunamadı."));
    // A repeat answers with the stored movement and the plain success reply instead of "created".
    // Nothing was written on this path, so the transaction is left uncommitted.
    if (const auto k = istek_kaydi::bul(b, *istek, istek_kaydi::KASA_HAREKETI, sirket))
        return Yanit::tamam(kasa_hareketi_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM kasa_hareketi WHERE id=?"), {k->kayit_id})));
    QJsonObject govde_ = g;
    // The creating function does not handle this key, so it is taken out of a copy of the body and
    // stored separately below.
    govde_.remove(QStringLiteral("istek_kimligi"));
    const QString id = kasa_hareketi_olustur(b, govde_).value(QStringLiteral("id")).toString();
    // Kept on the movement as well as in the request record, so the row itself carries its request
    // id. Movement, id and record are committed together; one without the others would let a
    // repeat create a second movement.
    yurut(b.db, QStringLiteral("UPDATE kasa_hareketi SET istek_kimligi=? WHERE id=?"), {istek->kimlik, id});
    istek_kaydi::kaydet(b, *istek, istek_kaydi::KASA_HAREKETI, sirket, id);
    // Read again after the UPDATE, since the object returned by the creating function predates the
    // request id.
    const QJsonObject r = kasa_hareketi_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM kasa_hareketi WHERE id=?"), {id}));
    t.onayla();
    return Yanit::olusturuldu(r);
}

Yanit hareket_guncelle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("kasa")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject eski = kayit::bul(b, QStringLiteral("kasa_hareketi"), id);
    // Refused before the body is read: no choice of fields makes a document's movement editable
    // here.
    belgeden_dogan_degil(eski);
    const QString sirket = eski.value(QStringLiteral("company_id")).toString();
    AlanHatalari h;
    Govde g(b.govde_kesin({QStringLiteral("tutar")}), h);
    kayit::degismez_anahtarlar(g, {QStringLiteral("company_id"), QStringLiteral("tenant_id")});
    // The period is not the client's to set; it is derived from the date further down.
    g.sunucunun({QStringLiteral("period_id")});
    // The request id belongs to the creating POST.
    g.yoksay({QStringLiteral("istek_kimligi")});
    QMap<QString, Deger> yeni;
    // Starts as the movement's present box and is replaced if the body names another, so the
    // currency and passive checks below are made against the box the movement will end up in. The
    // row can be dereferenced because a box with movements cannot be deleted.
    QJsonObject kasa = *tek_satir(b.db, QStringLiteral("SELECT * FROM kasa WHERE id=?"), {eski.value(QStringLiteral("cash_register_id")).toString()});
    if (g.var(QStringLiteral("cash_register_id"))) {
        if (const auto k = hareket_kasasi(b, g, sirket)) {
            kasa = *k;
            yeni.insert(QStringLiteral("cash_register_id"), kasa.value(QStringLiteral("id")).toString());
            // Moved to another box: the box's currency.
            yeni.insert(QStringLiteral("para_birimi"), kasa.value(QStringLiteral("para_birimi")).toString());
        }
    }
    // Absent keeps the partner; null detaches it.
    if (g.var(QStringLiteral("business_partner_id"))) {
        const auto c = hareket_carisi(b, g, sirket);
        // Tells "detach the partner", an empty result without an error, from a partner that was
        // refused.
        if (!h.var(QStringLiteral("business_partner_id")))
            yeni.insert(QStringLiteral("business_partner_id"), kayit::deger_ya_da_null(c));
    }
    {
        // Works out whether the movement will have a partner after the edit, whether or not that
        // field was sent. Moving one with a partner to a foreign-currency box is refused, but
        // doing so while sending a null partner passes.
        const bool carili = yeni.contains(QStringLiteral("business_partner_id")) ? !yeni.value(QStringLiteral("business_partner_id")).isNull()
                                                                                 : eski.value(QStringLiteral("business_partner_id")).isString();
        cari_para_birimi(b, h, sirket, kasa, carili);
    }
    if (g.var(QStringLiteral("islem_tipi")))
        if (const auto t = islem_tipi(g))
            yeni.insert(QStringLiteral("islem_tipi"), *t);
    if (g.var(QStringLiteral("tarih"))) {
        const auto t = g.tarih(QStringLiteral("tarih"));
        // A date sent as null is an error, since a movement cannot be without one.
        if (t)
            yeni.insert(QStringLiteral("tarih"), deger::tarih_yaz(*t));
        else if (!h.var(QStringLiteral("tarih")))
            h.govde(QStringLiteral("tarih"), mesaj::TARIH);
    }
    if (g.var(QStringLiteral("tutar"))) {
        qint64 kurus = 0;
        const auto sonuc = deger::kurus_oku(g.ham(QStringLiteral("tutar")), kurus);
        tutar_hatasi(h, sonuc);
        // The amount counts only when reading succeeded. On failure the error is already recorded
        // and the stored amount stays out of the change set.
        if (sonuc == deger::TutarHatasi::Yok)
            yeni.insert(QStringLiteral("tutar_kurus"), kurus);
    }
    // Compared with the box after a possible move, so a request may name a new box together with
    // that box's currency.
    if (const auto p = g.metin(QStringLiteral("para_birimi")); p && p->toUpper() != kasa.value(QStringLiteral("para_birimi")).toString())
        h.govde(QStringLiteral("para_birimi"),
                QStringLiteral("Para birimi kasanın para birimiyle (%1) aynı olmalı.").arg(kasa.value(QStringLiteral("para_birimi")).toString()));
    // Here null has a use: it empties the stored text, while an absent field keeps it. The same
    // holds for `aciklama`.
    if (g.var(QStringLiteral("belge_no")))
        yeni.insert(QStringLiteral("belge_no"), kayit::deger_ya_da_null(g.metin(QStringLiteral("belge_no"), 50, QStringLiteral("Belge no en fazla 50 karakter olabilir."))));
    if (g.var(QStringLiteral("aciklama")))
        yeni.insert(QStringLiteral("aciklama"), kayit::deger_ya_da_null(g.metin(QStringLiteral("aciklama"), 1000)));
    g.bitir();
    // Tests the destination box. A movement can be moved out of a passive box into an active one,
    // but while it stays in a passive box even its description cannot be changed.
    if (kasa.value(QStringLiteral("aktif")).toInt() != 1)
        cakisma(KASA_PASIF);
    Islem t(b.db);
    // The present period is tested even when the date is not sent, and the new date's period is
    // tested as well. A movement can thus neither leave nor enter a period that refuses changes.
    ticaret::devredilmemis(b, eski.value(QStringLiteral("period_id")).toString());
    if (yeni.contains(QStringLiteral("tarih"))) {
        const QString donem = ticaret::tarihin_donemi_gerek(b, sirket, *deger::tarih_oku(yeni.value(QStringLiteral("tarih")).toString()));
        ticaret::devredilmemis(b, donem);
        // Stored along with the date so the two cannot drift apart.
        yeni.insert(QStringLiteral("period_id"), donem);
    }
    kayit::sutunlari_yaz(b, QStringLiteral("kasa_hareketi"), id, yeni);
    const QJsonObject s = *tek_satir(b.db, QStringLiteral("SELECT * FROM kasa_hareketi WHERE id=?"), {id});
    const QJsonObject simdi = kasa_hareketi_kaydi(s);
    const QString fark = denetim::degisiklikler(kasa_hareketi_kaydi(eski), simdi,
                                                {QStringLiteral("cash_register_id"), QStringLiteral("business_partner_id"), QStringLiteral("islem_tipi"),
                                                 QStringLiteral("tarih"), QStringLiteral("tutar"), QStringLiteral("para_birimi"), QStringLiteral("belge_no"),
                                                 QStringLiteral("aciklama")});
    if (!fark.isEmpty())
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("kasa_hareketi"), id, sirket,
                         QStringLiteral("Kasa hareketi güncellendi: %1").arg(hareket_ozeti(b, s)), fark, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(simdi);
}

Yanit hareket_sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("kasa")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject s = kayit::bul(b, QStringLiteral("kasa_hareketi"), id);
    belgeden_dogan_degil(s);
    Islem t(b.db);
    // Tested within the transaction, so the period's state cannot change between this test and the
    // deletion.
    ticaret::devredilmemis(b, s.value(QStringLiteral("period_id")).toString());
    const QString ozet = hareket_ozeti(b, s);
    // The request record stays, without its movement: a late repeat cannot bring it back.
    istek_kaydi::kayit_silindi(b, istek_kaydi::KASA_HAREKETI, id);
    kayit::silip_kaydet(b, QStringLiteral("kasa_hareketi"), id, QStringLiteral("kasa_hareketi"), s.value(QStringLiteral("company_id")).toString(),
                        QStringLiteral("Kasa hareketi silindi: %1").arg(ozet),
                        denetim::alanlar(kasa_hareketi_kaydi(s), {QStringLiteral("tarih"), QStringLiteral("islem_tipi"), QStringLiteral("tutar"),
                                                                  QStringLiteral("para_birimi"), QStringLiteral("belge_no"), QStringLiteral("aciklama")}));
    t.onayla();
    return Yanit::bos();
}

} // namespace kasa_ic

void kasa_yollari(Yonlendirici& y)
{
    using namespace kasa_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/kasa/kasalar"), Erisim::Oturumlu, kasalar);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/kasa/kasalar"), Erisim::Oturumlu, kasa_ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/kasa/kasalar/{id}"), Erisim::Oturumlu, kasa_guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/kasa/kasalar/{id}"), Erisim::Oturumlu, kasa_sil);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/kasa/bakiye"), Erisim::Oturumlu, bakiye);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/kasa/hareketler"), Erisim::Oturumlu, hareketler);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/kasa/hareketler/{id}"), Erisim::Oturumlu, hareket);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/kasa/hareketler"), Erisim::Oturumlu, hareket_ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/kasa/hareketler/{id}"), Erisim::Oturumlu, hareket_guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/kasa/hareketler/{id}"), Erisim::Oturumlu, hareket_sil);

    // Only %1 is filled in here, with the column name; the question mark stays for the id being
    // checked. One text thus counts the movements of a company, a box or a partner.
    const QString sayma = QStringLiteral("SELECT count(*) FROM kasa_hareketi WHERE %1=?");
    denetim::kullanim_kaydet(QStringLiteral("sirket"), QStringLiteral("kasa hareketi"), sayma.arg(QStringLiteral("company_id")));
    denetim::kullanim_kaydet(QStringLiteral("kasa"), QStringLiteral("kasa hareketi"), sayma.arg(QStringLiteral("cash_register_id")));
    denetim::kullanim_kaydet(QStringLiteral("cari"), QStringLiteral("kasa hareketi"), sayma.arg(QStringLiteral("business_partner_id")));

    denetim::geri_alinabilir_kaydet(
        {QStringLiteral("kasa"), QStringLiteral("kasa"), [](Baglam& b) { b.yetki_gerek({QStringLiteral("tanimlar")}); },
         [](Baglam& b, QJsonObject& s, const QJsonObject&) {
             kayit::sirket_hala_var(b, s);
             const QString kod = s.value(QStringLiteral("kod")).toString();
             // The code may have been given to a new box since the deletion; restoring would then
             // put the same code in one company twice.
             if (tek_satir(b.db, QStringLiteral("SELECT id FROM kasa WHERE company_id=? AND kod=?"), {s.value(QStringLiteral("company_id")).toString(), kod}))
                 cakisma(QStringLiteral("Aynı kodla yeni bir kayıt açılmış: %1. Önce onu silin.").arg(kod));
             // Back as the default box: the others stop being default first.
             if (s.value(QStringLiteral("varsayilan")).toInt() == 1)
                 varsayilanlari_temizle(b, s.value(QStringLiteral("company_id")).toString(), s.value(QStringLiteral("id")).toString());
         },
         nullptr, [](Baglam& b, const QString& id) { return kasa_kaydi(kayit::bul(b, QStringLiteral("kasa"), id)); }});
    denetim::geri_alinabilir_kaydet(
        {QStringLiteral("kasa_hareketi"), QStringLiteral("kasa_hareketi"), [](Baglam& b) { b.yetki_gerek({QStringLiteral("kasa")}); },
         [](Baglam& b, QJsonObject& s, const QJsonObject&) {
             kayit::sirket_hala_var(b, s);
             // The box must be restored before its movements. It need only exist: a passive box
             // does not prevent the undo.
             if (!tek_satir(b.db, QStringLiteral("SELECT id FROM kasa WHERE id=?"), {s.value(QStringLiteral("cash_register_id")).toString()}))
                 cakisma(QStringLiteral("Hareketin kasası artık yok; önce kasanın silinmesini geri alın."));
             if (!s.value(QStringLiteral("business_partner_id")).isNull()
                 && !tek_satir(b.db, QStringLiteral("SELECT id FROM cari WHERE id=?"), {s.value(QStringLiteral("business_partner_id")).toString()}))
                 cakisma(QStringLiteral("Hareketin carisi artık yok; önce carinin silinmesini geri alın."));
             if (!s.value(QStringLiteral("kaynak_turu")).isNull()) {
                 // value() gives an empty function for an unregistered kind and adds nothing to
                 // the map. The emptiness test must come first, since calling an empty
                 // std::function throws.
                 const auto var_mi = belgeler().value(s.value(QStringLiteral("kaynak_turu")).toString());
                 if (!var_mi || !var_mi(b, s.value(QStringLiteral("kaynak_id")).toString()))
                     cakisma(QStringLiteral("Hareketin bağlı olduğu belge artık yok; geri alınamaz."));
             }
             if (!tek_satir(b.db, QStringLiteral("SELECT id FROM donem WHERE id=?"), {s.value(QStringLiteral("period_id")).toString()}))
                 cakisma(QStringLiteral("Hareketin dönemi artık yok; geri alınamaz."));
             // The period may have changed state since the deletion, so it passes the same test as
             // a new movement.
             ticaret::devredilmemis(b, s.value(QStringLiteral("period_id")).toString());
         },
         [](Baglam& b, const QJsonObject& s) { istek_kaydi::kayit_geri_geldi(b, istek_kaydi::KASA_HAREKETI, s); },
         [](Baglam& b, const QString& id) { return kasa_hareketi_kaydi(kayit::bul(b, QStringLiteral("kasa_hareketi"), id)); }});
}
