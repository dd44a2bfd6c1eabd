/*
 * Serves the company, warehouse and period requests: listing, adding, changing and deleting them,
 * and choosing a company's active period. A writing handler first asks for its permission. Updates
 * then collect field errors from the body through Govde into AlanHatalari and call bitir() before
 * any write; the create functions read their bodies in the same way. Handlers that change or
 * delete rows open an Islem, check the rules that depend on stored rows, write, add an audit entry
 * and end with onayla(). Creating a company also creates its first period, and sirket_yollari ties
 * the handlers to their paths and registers how deleted companies and warehouses are restored.
 */
#include "yol_sirketler.h"

#include "denetim.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "sunucu.h"
#include "yollar.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace sirket_ic {

// Optional text columns of a company, read and written by loops. The list also supplies the tail
// of the INSERT column list in sirket_olustur, so a new name here needs one more placeholder
// there: 7 fixed columns and these 10 make the 17 question marks.
const QStringList METIN_ALANLARI{QStringLiteral("ulke"),    QStringLiteral("vergi_no"), QStringLiteral("vergi_dairesi"),
                                 QStringLiteral("ticaret_sicil_no"), QStringLiteral("il"), QStringLiteral("ilce"),
                                 QStringLiteral("adres"),   QStringLiteral("telefon"),  QStringLiteral("email"),
                                 QStringLiteral("iban")};
// Fields compared for the audit entry of an update. A column missing from this list would change
// without trace, because an empty difference means that no entry is written.
const QStringList DENETIM_ALANLARI{QStringLiteral("unvan"), QStringLiteral("ulke"), QStringLiteral("ana_para_birimi"),
                                   QStringLiteral("satis_fis_onek"), QStringLiteral("vergi_no"), QStringLiteral("vergi_dairesi"),
                                   QStringLiteral("ticaret_sicil_no"), QStringLiteral("il"), QStringLiteral("ilce"),
                                   QStringLiteral("adres"), QStringLiteral("telefon"), QStringLiteral("email"),
                                   QStringLiteral("iban"), QStringLiteral("aktif")};

const QString UNVAN_ZORUNLU = QStringLiteral("Ünvan zorunlu.");
const QString ONEK_HATASI = QStringLiteral("Fiş öneki en fazla 10 harf ve rakam olabilir.");

// Reads the sales receipt prefix for both create and update. With no text it returns "F", so an
// update that carries the key without a value resets the prefix to "F". An empty optional means
// the prefix was refused and the error is already recorded.
std::optional<QString> onek_oku(Govde& g)
{
    const auto o = g.metin(QStringLiteral("satis_fis_onek"));
    if (!o)
        return QStringLiteral("F");
    // The length is tested after upper-casing, because that can lengthen a text: "ß" becomes "SS".
    // "ab1" is stored as "AB1", while "A-1" is refused for its hyphen. Letters outside ASCII, such
    // as "Ş", pass isLetterOrNumber.
    const QString b = o->toUpper();
    bool uygun = b.size() <= 10;
    for (QChar c : b)
        uygun = uygun && c.isLetterOrNumber();
    if (!uygun) {
        g.hatalar().govde(QStringLiteral("satis_fis_onek"), ONEK_HATASI);
        return std::nullopt;
    }
    return b;
}

// Takes the raw database row, in which aktif is still the number that callers compare with 1. Pass
// it through sirket_kaydi before it goes into an answer or an audit comparison.
QJsonObject sirket_satiri(Baglam& b, const QString& id) { return kayit::bul(b, QStringLiteral("sirket"), id, QStringLiteral("Şirket bulunamadı.")); }

// Label for audit texts, for example "D1 — Merkez". Both values go into one arg() call, so a "%2"
// inside a warehouse code is not taken for a placeholder.
QString depo_ozeti(const QJsonObject& d)
{
    return QStringLiteral("%1 — %2").arg(d.value(QStringLiteral("kod")).toString(), d.value(QStringLiteral("ad")).toString());
}

} // namespace sirket_ic

// The three mappers turn a raw row into the form sent to the client, with aktif named as the
// column that needs special handling. Lists, single answers and audit comparisons go through them,
// so that a record has the same shape everywhere.
QJsonObject sirket_kaydi(const QJsonObject& satir) { return kayit::satirdan(satir, {QStringLiteral("aktif")}); }
QJsonObject depo_kaydi(const QJsonObject& satir) { return kayit::satirdan(satir, {QStringLiteral("aktif")}); }
QJsonObject donem_kaydi(const QJsonObject& satir) { return kayit::satirdan(satir, {QStringLiteral("aktif")}); }

// Creates a company with its first period and returns the stored record. It opens no Islem of its
// own, so whether the company, period and audit rows succeed or fail together is decided by the
// caller. donem_baslangici lets a caller start the first period on another day than today.
QJsonObject sirket_olustur(Baglam& b, const QJsonObject& govde, std::optional<QDate> donem_baslangici)
{
    using namespace sirket_ic;
    AlanHatalari h;
    Govde g(govde, h);
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    b.govde_kiracisi(g);
    const QString unvan = g.zorunlu_metin(QStringLiteral("unvan"), UNVAN_ZORUNLU, 200, QStringLiteral("Ünvan en fazla 200 karakter olabilir."));
    // The values are kept by name because the INSERT needs them in list order, while a QMap
    // iterates in key order.
    QMap<QString, std::optional<QString>> metinler;
    for (const QString& k : METIN_ALANLARI)
        metinler.insert(k, g.metin(k, k == QLatin1String("adres") ? 500 : 200));
    // A new company without a currency gets EUR. A given one is stored in the form that
    // deger::para_birimi returns, not as typed, and an unknown one becomes a field error.
    QString para = QStringLiteral("EUR");
    if (const auto p = g.metin(QStringLiteral("ana_para_birimi"))) {
        if (const auto pb = deger::para_birimi(*p))
            para = *pb;
        else
            h.govde(QStringLiteral("ana_para_birimi"), mesaj::PARA_BIRIMI);
    }
    const auto onek = onek_oku(g);
    const bool aktif = kayit::yeni_aktif(b, g);
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    // Errors from all the fields above are gathered first and dealt with here in one go. The rows
    // below must not be written from a body with errors, so keep every field read above this call.
    g.bitir();

    const QString id = kripto::uuid4();
    // The order must match the fixed columns of the INSERT; the loop then appends the
    // METIN_ALANLARI values in the same order as the joined column names. The "F" fallback only
    // fills the gap of a refused prefix, for which an error was recorded.
    QList<Deger> d{id, b.tenant(), unvan, para, onek.value_or(QStringLiteral("F")), aktif, olusturma};
    for (const QString& k : METIN_ALANLARI)
        d << kayit::deger_ya_da_null(metinler.value(k));
    yurut(b.db,
          QStringLiteral("INSERT INTO sirket (id, tenant_id, unvan, ana_para_birimi, satis_fis_onek, aktif, olusturma_tarihi, %1) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
              .arg(METIN_ALANLARI.join(QLatin1Char(','))),
          d);
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("sirket"), id, id, QStringLiteral("Şirket eklendi: %1").arg(unvan), {}, {}, {}, {}});
    const QDate bugun = b.bugun();
    // The first period is named after the year of its start, has no end and is active. A start of
    // 15 March 2024 gives a period called "2024" that begins on that day, not on 1 January.
    const QDate bas = donem_baslangici.value_or(bugun);
    donem_olustur(b, id, QString::number(bas.year()), bas, std::nullopt, true, olusturma);
    return sirket_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM sirket WHERE id=?"), {id}));
}

// Inserts a period and writes its audit entry. It checks neither the order of the dates nor the
// name, so callers bring values they have already read and checked. An empty olusturma means the
// current time is used.
QJsonObject donem_olustur(Baglam& b, const QString& company_id, const QString& ad, const QDate& baslangic,
                          const std::optional<QDate>& bitis, bool aktif, const QString& olusturma)
{
    const QString id = kripto::uuid4();
    // Keeps at most one active period per company. It has to run before the INSERT, since
    // afterwards it would switch off the new row as well.
    if (aktif)
        yurut(b.db, QStringLiteral("UPDATE donem SET aktif=0 WHERE company_id=? AND aktif=1"), {company_id});
    yurut(b.db,
          QStringLiteral("INSERT INTO donem (id, tenant_id, company_id, ad, aktif, baslangic_tarihi, bitis_tarihi, olusturma_tarihi) "
                         "VALUES (?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), company_id, ad, aktif, deger::tarih_yaz(baslangic), bitis ? Deger(deger::tarih_yaz(*bitis)) : Deger(),
           olusturma.isEmpty() ? b.simdi() : olusturma});
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("donem"), id, company_id, QStringLiteral("Dönem eklendi: %1").arg(ad), {}, {}, {}, {}});
    return donem_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM donem WHERE id=?"), {id}));
}

// Reads a period from a request body and hands the values to donem_olustur.
QJsonObject donem_tohumu(Baglam& b, const QJsonObject& govde)
{
    AlanHatalari h;
    Govde g(govde, h);
    b.govde_kiracisi(g);
    const QString sirket = b.govde_sirketi(g);
    const QString ad = g.zorunlu_metin(QStringLiteral("ad"), QStringLiteral("Ad zorunlu."));
    // An absent date and an unreadable one both give an empty optional. The h.var test adds the
    // message only if reading the date has not recorded one. The *bas further down relies on this:
    // an empty date always leaves an error for bitir() to act on.
    const auto bas = g.tarih(QStringLiteral("baslangic_tarihi"));
    if (!bas && !h.var(QStringLiteral("baslangic_tarihi")))
        h.govde(QStringLiteral("baslangic_tarihi"), mesaj::TARIH);
    const auto bitis = g.tarih(QStringLiteral("bitis_tarihi"));
    // Active only when the body says so, because an active period takes that state away from the
    // company's current one.
    const bool aktif = g.mantiksal(QStringLiteral("aktif")).value_or(false);
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    g.bitir();
    return donem_olustur(b, sirket, ad, *bas, bitis, aktif, olusturma);
}

// Creates a warehouse and returns the stored record. Like sirket_olustur it opens no Islem, so the
// duplicate check and the INSERT share a transaction only if the caller has one open.
QJsonObject depo_olustur(Baglam& b, const QJsonObject& govde)
{
    AlanHatalari h;
    Govde g(govde, h);
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    b.govde_kiracisi(g);
    const QString sirket = b.govde_sirketi(g);
    // Codes are stored in upper case. The duplicate check here and the comparison in depo_guncelle
    // depend on that.
    const QString kod = g.zorunlu_metin(QStringLiteral("kod"), QStringLiteral("Kod zorunlu."), 20, QStringLiteral("Kod en fazla 20 karakter olabilir.")).toUpper();
    const QString ad = g.zorunlu_metin(QStringLiteral("ad"), QStringLiteral("Ad zorunlu."), 200);
    const auto adres = g.metin(QStringLiteral("adres"), 500);
    const bool aktif = kayit::yeni_aktif(b, g);
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    g.bitir();
    // A code is unique within its company, passive warehouses included: "d1" collides with a
    // stored "D1", but another company may use "D1" too. The check comes after bitir(), so it is
    // made with a code that was accepted.
    if (tek_satir(b.db, QStringLiteral("SELECT id FROM depo WHERE company_id=? AND kod=?"), {sirket, kod}))
        cakisma(QStringLiteral("Bu kodla bir depo zaten var: %1.").arg(kod));
    const QString id = kripto::uuid4();
    yurut(b.db,
          QStringLiteral("INSERT INTO depo (id, tenant_id, company_id, kod, ad, adres, aktif, olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), sirket, kod, ad, kayit::deger_ya_da_null(adres), aktif, olusturma});
    // The row is read back so that the answer and the audit label show what was stored.
    const QJsonObject d = depo_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM depo WHERE id=?"), {id}));
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("depo"), id, sirket, QStringLiteral("Depo eklendi: %1").arg(sirket_ic::depo_ozeti(d)), {}, {}, {}, {}});
    return d;
}

namespace sirket_ic {

// Lists the companies of the caller's tenant, active and passive, ordered by rowid so that the
// order stays stable between calls.
Yanit sirketler(Baglam& b)
{
    QJsonArray l;
    for (const QJsonObject& s : satirlar(b.db, QStringLiteral("SELECT * FROM sirket WHERE tenant_id=? ORDER BY rowid"), {b.tenant()}))
        l.append(sirket_kaydi(s));
    return Yanit::tamam(l);
}

Yanit sirket_ekle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    // The lambda is needed because sirket_olustur takes a third parameter, the start of the
    // period, which a request cannot set. A company added this way therefore starts its first
    // period today.
    return istek_kaydi::kart_olustur(b, istek_kaydi::SIRKET, QStringLiteral("sirket"), sirket_kaydi,
                                     [](Baglam& c, const QJsonObject& g) { return sirket_olustur(c, g); });
}

// Changes only the fields that the body carries. They are gathered in yeni, keyed by column name,
// and written in one go; g.var separates an absent key, which keeps the stored value, from an
// empty one, which clears an optional text.
Yanit sirket_guncelle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar"), QStringLiteral("ayarlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject eski = sirket_satiri(b, id);
    AlanHatalari h;
    Govde g(b.govde(), h);
    kayit::degismez_anahtarlar(g, {QStringLiteral("tenant_id")});
    QMap<QString, Deger> yeni;
    if (g.var(QStringLiteral("unvan")))
        yeni.insert(QStringLiteral("unvan"), g.zorunlu_metin(QStringLiteral("unvan"), UNVAN_ZORUNLU, 200, QStringLiteral("Ünvan en fazla 200 karakter olabilir.")));
    for (const QString& k : METIN_ALANLARI)
        if (g.var(k))
            yeni.insert(k, kayit::deger_ya_da_null(g.metin(k, k == QLatin1String("adres") ? 500 : 200)));
    if (g.var(QStringLiteral("ana_para_birimi"))) {
        // The settings page sends an empty text when no currency is chosen.
        const auto p = g.metin(QStringLiteral("ana_para_birimi"));
        // An empty p has two causes: no text was given, or the value was refused and its error is
        // already in h. The inner test keeps the second case from getting another message.
        if (!p) {
            if (!h.var(QStringLiteral("ana_para_birimi")))
                h.govde(QStringLiteral("ana_para_birimi"), QStringLiteral("Ana para birimi boş olamaz."));
        } else if (const auto pb = deger::para_birimi(*p)) {
            yeni.insert(QStringLiteral("ana_para_birimi"), *pb);
        } else {
            h.govde(QStringLiteral("ana_para_birimi"), mesaj::PARA_BIRIMI);
        }
    }
    if (g.var(QStringLiteral("satis_fis_onek")))
        if (const auto o = onek_oku(g))
            yeni.insert(QStringLiteral("satis_fis_onek"), *o);
    // The condition asks whether a value was sent, not whether it is true, so a false gets through
    // and makes the company passive.
    if (const auto a = g.mantiksal(QStringLiteral("aktif")))
        yeni.insert(QStringLiteral("aktif"), *a);
    g.bitir();

    Islem t(b.db);
    // A tenant must keep one active company. The count still includes this one, as nothing is
    // written yet: with two active the count is 2 and the change passes, with one it is refused. A
    // company that is already passive skips the check, so its form can be saved again.
    if (yeni.contains(QStringLiteral("aktif")) && !yeni.value(QStringLiteral("aktif")).toBool() && eski.value(QStringLiteral("aktif")).toInt() == 1
        && sayi(b.db, QStringLiteral("SELECT count(*) FROM sirket WHERE tenant_id=? AND aktif=1"), {b.tenant()}) <= 1)
        cakisma(QStringLiteral("Son aktif şirket pasif yapılamaz."));
    // Every stored amount of the company's accounts and reports is in its base currency; a
    // new base would give them another meaning without a rate to convert them.
    if (yeni.contains(QStringLiteral("ana_para_birimi")) && yeni.value(QStringLiteral("ana_para_birimi")).toString() != eski.value(QStringLiteral("ana_para_birimi")).toString()) {
        // A single row in one of these tables fixes the currency; a form that sends the same
        // currency back never gets here. Table names cannot be bound as parameters, so they are
        // put into the text from this fixed list.
        static const QStringList TABLOLAR{QStringLiteral("alis_faturalari"), QStringLiteral("satis_faturalari"), QStringLiteral("masraf_fisleri"),
                                          QStringLiteral("cari_kayitlari"), QStringLiteral("kasa_hareketi")};
        for (const QString& tablo : TABLOLAR)
            if (tek_satir(b.db, QStringLiteral("SELECT 1 FROM %1 WHERE company_id=? LIMIT 1").arg(tablo), {id}))
                cakisma(QStringLiteral("Şirketin tutarları %1 ile kayıtlı; ana para birimi değiştirilemez. Başka bir para birimiyle çalışmak için yeni "
                                       "bir şirket açın.")
                            .arg(eski.value(QStringLiteral("ana_para_birimi")).toString()));
    }
    kayit::sutunlari_yaz(b, QStringLiteral("sirket"), id, yeni);
    const QJsonObject simdi = sirket_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM sirket WHERE id=?"), {id}));
    // Both sides go through sirket_kaydi, otherwise the raw number in aktif would be compared with
    // its mapped form. Saving an unchanged form gives an empty difference and leaves no audit
    // entry.
    const QString fark = denetim::degisiklikler(sirket_kaydi(eski), simdi, DENETIM_ALANLARI);
    if (!fark.isEmpty())
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("sirket"), id, id,
                         QStringLiteral("Şirket güncellendi: %1").arg(simdi.value(QStringLiteral("unvan")).toString()), fark, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(simdi);
}

// Deletes a company together with the rows that belong only to it. The tenant's last company is
// refused, and so is one that kullanimda_degil finds in use.
Yanit sirket_sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject s = sirket_satiri(b, id);
    Islem t(b.db);
    if (sayi(b.db, QStringLiteral("SELECT count(*) FROM sirket WHERE tenant_id=?"), {b.tenant()}) <= 1)
        cakisma(QStringLiteral("Son şirket kaydı silinemez. ") + kayit::son_kayit_metni());
    kayit::kullanimda_degil(b, QStringLiteral("sirket"), id,
                            QStringLiteral("Bu şirkete bağlı kayıtlar var (%1); silinemez. Kullanılmayacaksa pasif yapın."));
    // Its warehouses, periods, cash boxes and counters go with it, and come back with an undo.
    QList<denetim::AltSatirlar> alt;
    for (const QString& tablo : {QStringLiteral("depo"), QStringLiteral("donem"), QStringLiteral("kasa"), QStringLiteral("sayac")})
        alt << denetim::AltSatirlar{tablo, QStringLiteral("company_id=?"), id};
    // The snapshot must be taken before the first DELETE, or it would hold no rows to bring back.
    // A new table that goes with the company has to be added to both lists, the one saved and the
    // one deleted.
    const QJsonObject goruntu = denetim::anlik_goruntu(b.db, QStringLiteral("sirket"), id, alt);
    // Runs in the reverse order of the snapshot list, with the company last, so that the rows
    // naming it are gone before it is.
    for (const QString& tablo : {QStringLiteral("sayac"), QStringLiteral("kasa"), QStringLiteral("donem"), QStringLiteral("depo")})
        yurut(b.db, QStringLiteral("DELETE FROM %1 WHERE company_id=?").arg(tablo), {id});
    yurut(b.db, QStringLiteral("DELETE FROM sirket WHERE id=?"), {id});
    denetim::yaz(b, {QStringLiteral("silme"), QStringLiteral("sirket"), id, id,
                     QStringLiteral("Şirket silindi: %1").arg(s.value(QStringLiteral("unvan")).toString()),
                     denetim::alanlar(s, {QStringLiteral("unvan"), QStringLiteral("ulke"), QStringLiteral("ana_para_birimi"), QStringLiteral("vergi_no")}),
                     goruntu, {}, {}});
    t.onayla();
    return Yanit::bos();
}

Yanit depolar(Baglam& b)
{
    return kayit::sirket_listesi(b, QStringLiteral("depo"), QStringLiteral("rowid"), depo_kaydi);
}

Yanit depo_ekle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    return istek_kaydi::kart_olustur(b, istek_kaydi::DEPO, QStringLiteral("depo"), depo_kaydi, depo_olustur);
}

// Changes name, address and active state; the warehouse keeps its code and its company.
Yanit depo_guncelle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject eski = kayit::bul(b, QStringLiteral("depo"), id);
    AlanHatalari h;
    Govde g(b.govde(), h);
    kayit::degismez_anahtarlar(g, {QStringLiteral("company_id"), QStringLiteral("tenant_id")});
    // The code cannot change; the stored code itself may come back with the form.
    if (const auto kod = g.metin(QStringLiteral("kod")); kod && kod->toUpper() != eski.value(QStringLiteral("kod")).toString())
        h.govde(QStringLiteral("kod"), QStringLiteral("Kod sonradan değiştirilemez."));
    // Holds just the columns to be written. The code is never put in here, even when the form
    // sends it back unchanged.
    QMap<QString, Deger> yeni;
    if (g.var(QStringLiteral("ad")))
        yeni.insert(QStringLiteral("ad"), g.zorunlu_metin(QStringLiteral("ad"), QStringLiteral("Ad zorunlu."), 200));
    if (g.var(QStringLiteral("adres")))
        yeni.insert(QStringLiteral("adres"), kayit::deger_ya_da_null(g.metin(QStringLiteral("adres"), 500)));
    if (const auto a = g.mantiksal(QStringLiteral("aktif")))
        yeni.insert(QStringLiteral("aktif"), *a);
    g.bitir();
    Islem t(b.db);
    kayit::sutunlari_yaz(b, QStringLiteral("depo"), id, yeni);
    const QJsonObject simdi = depo_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM depo WHERE id=?"), {id}));
    const QString fark = denetim::degisiklikler(depo_kaydi(eski), simdi, {QStringLiteral("ad"), QStringLiteral("adres"), QStringLiteral("aktif")});
    if (!fark.isEmpty())
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("depo"), id, simdi.value(QStringLiteral("company_id")).toString(),
                         QStringLiteral("Depo güncellendi: %1").arg(depo_ozeti(simdi)), fark, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(simdi);
}

// Deletes a warehouse that is not in use. The limit is counted per company: with two warehouses
// one may go, and the one that remains is refused, whatever the tenant's other companies have.
Yanit depo_sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject d = kayit::bul(b, QStringLiteral("depo"), id);
    const QString sirket = d.value(QStringLiteral("company_id")).toString();
    Islem t(b.db);
    if (sayi(b.db, QStringLiteral("SELECT count(*) FROM depo WHERE company_id=?"), {sirket}) <= 1)
        cakisma(QStringLiteral("Son depo kaydı silinemez. ") + kayit::son_kayit_metni());
    kayit::kullanimda_degil(b, QStringLiteral("depo"), id, QStringLiteral("Bu depo kullanımda (%1); silinemez. Kullanılmayacaksa pasif yapın."));
    kayit::silip_kaydet(b, QStringLiteral("depo"), id, QStringLiteral("depo"), sirket, QStringLiteral("Depo silindi: %1").arg(depo_ozeti(d)),
                        denetim::alanlar(d, {QStringLiteral("kod"), QStringLiteral("ad"), QStringLiteral("adres")}));
    t.onayla();
    return Yanit::bos();
}

Yanit donemler(Baglam& b)
{
    // Ordered by start date, with rowid deciding between periods that begin on the same day.
    return kayit::sirket_listesi(b, QStringLiteral("donem"), QStringLiteral("baslangic_tarihi, rowid"), donem_kaydi);
}

// Moves the active mark to the given period.
Yanit donemi_aktif_yap(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("devir")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject d = kayit::bul(b, QStringLiteral("donem"), id);
    // Repeating the request on the active period returns the same record without a write or a
    // second audit entry.
    if (d.value(QStringLiteral("aktif")).toInt() == 1)
        return Yanit::tamam(donem_kaydi(d));
    const QString sirket = d.value(QStringLiteral("company_id")).toString();
    Islem t(b.db);
    // The order matters: this statement covers the whole company, so after the next one it would
    // clear the period just chosen. Both run in one Islem, so the company is not left without an
    // active period if the second fails.
    yurut(b.db, QStringLiteral("UPDATE donem SET aktif=0 WHERE company_id=? AND aktif=1"), {sirket});
    yurut(b.db, QStringLiteral("UPDATE donem SET aktif=1 WHERE id=?"), {id});
    denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("donem"), id, sirket,
                     QStringLiteral("Aktif dönem değişti: %1").arg(d.value(QStringLiteral("ad")).toString()), {}, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(donem_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM donem WHERE id=?"), {id})));
}

} // namespace sirket_ic

// Connects paths to handlers and registers the undo of deletions. The routes share one access
// level, so finer permissions rest on the yetki_gerek call at the top of each writing handler; a
// new one must make that call itself.
void sirket_yollari(Yonlendirici& y)
{
    using namespace sirket_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/tanimlar/sirketler"), Erisim::Oturumlu, sirketler);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/tanimlar/sirketler"), Erisim::Oturumlu, sirket_ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/tanimlar/sirketler/{id}"), Erisim::Oturumlu, sirket_guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/tanimlar/sirketler/{id}"), Erisim::Oturumlu, sirket_sil);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/tanimlar/depolar"), Erisim::Oturumlu, depolar);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/tanimlar/depolar"), Erisim::Oturumlu, depo_ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/tanimlar/depolar/{id}"), Erisim::Oturumlu, depo_guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/tanimlar/depolar/{id}"), Erisim::Oturumlu, depo_sil);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/tanimlar/donemler"), Erisim::Oturumlu, donemler);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/tanimlar/donemler/{id}/aktif-yap"), Erisim::Oturumlu, donemi_aktif_yap);

    // Restoring a company needs the same permission as deleting it. The empty function means there
    // is nothing to check against the current data first, and the last one reads the restored
    // record for the answer.
    denetim::geri_alinabilir_kaydet({QStringLiteral("sirket"), QStringLiteral("sirket"),
                                     [](Baglam& b) { b.yetki_gerek({QStringLiteral("tanimlar")}); },
                                     [](Baglam&, QJsonObject&, const QJsonObject&) {}, nullptr,
                                     [](Baglam& b, const QString& id) { return sirket_kaydi(sirket_satiri(b, id)); }});
    // A warehouse can come back only while its company exists and its code is free. If "D1" was
    // deleted and a new "D1" added since, the undo is refused until the new one is deleted, which
    // keeps codes unique within a company.
    denetim::geri_alinabilir_kaydet({QStringLiteral("depo"), QStringLiteral("depo"),
                                     [](Baglam& b) { b.yetki_gerek({QStringLiteral("tanimlar")}); },
                                     [](Baglam& b, QJsonObject& satir, const QJsonObject&) {
                                         kayit::sirket_hala_var(b, satir);
                                         const QString kod = satir.value(QStringLiteral("kod")).toString();
                                         if (tek_satir(b.db, QStringLiteral("SELECT id FROM depo WHERE company_id=? AND kod=?"),
                                                       {satir.value(QStringLiteral("company_id")).toString(), kod}))
                                             cakisma(QStringLiteral("Aynı kodla yeni bir kayıt açılmış: %1. Önce onu silin.").arg(kod));
                                     },
                                     nullptr,
                                     [](Baglam& b, const QString& id) { return depo_kaydi(kayit::bul(b, QStringLiteral("depo"), id)); }});
}
