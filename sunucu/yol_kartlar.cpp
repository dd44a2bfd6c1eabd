/*
 * Serves the partner and stock cards: listing, creating, changing, deleting and undoing a
 * deletion. Bodies are read through a Govde that collects field errors in an AlanHatalari, and
 * g.bitir() has to be passed before a serial is drawn or a row is written. The two create
 * functions are handed to istek_kaydi::kart_olustur and open no Islem of their own, while the
 * update and delete handlers open one and write their audit entry inside it. cari_kaydi and
 * stok_kaydi shape rows for the answers and for the audit comparison. kart_yollari registers the
 * routes together with the usage counts and undo handlers.
 */
#include "yol_kartlar.h"

#include "denetim.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "sunucu.h"
#include "yollar.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace kart_ic {

// These names serve both as body keys and as column names. They are joined into the INSERT of
// cari_olustur, so they must remain fixed column names, and adding one also needs another
// placeholder there.
const QStringList CARI_METINLERI{QStringLiteral("yetkili"), QStringLiteral("telefon"), QStringLiteral("gsm"),
                                 QStringLiteral("email"), QStringLiteral("vergi_no"), QStringLiteral("vergi_dairesi"),
                                 QStringLiteral("ulke"), QStringLiteral("il"), QStringLiteral("adres"), QStringLiteral("notlar")};
// The fields compared for the audit entry of an update. kod is left out because an update cannot
// change it; a new editable column has to be added here, or its changes go unrecorded.
const QStringList CARI_DENETIM{QStringLiteral("kart_tipi"), QStringLiteral("unvan"), QStringLiteral("yetkili"), QStringLiteral("telefon"),
                               QStringLiteral("gsm"), QStringLiteral("email"), QStringLiteral("vergi_no"), QStringLiteral("vergi_dairesi"),
                               QStringLiteral("ulke"), QStringLiteral("il"), QStringLiteral("adres"), QStringLiteral("notlar"),
                               QStringLiteral("aktif")};
const QStringList STOK_DENETIM{QStringLiteral("stok_tipi"), QStringLiteral("ad"), QStringLiteral("olcum"), QStringLiteral("birim"),
                               QStringLiteral("grup"), QStringLiteral("alt_grup"), QStringLiteral("aktif")};
// Kinds that are never asked a measure: always counted.
const QStringList SORULMAYAN_TIPLER{QStringLiteral("hizmet"), QStringLiteral("masraf"), QStringLiteral("sarf_malzeme")};

// Shared by create and update, so both refuse the same field with the same words.
const QString UNVAN_ZORUNLU = QStringLiteral("Ünvan zorunlu.");
const QString UNVAN_UZUN = QStringLiteral("Ünvan en fazla 200 karakter olabilir.");
const QString OLCUM_SECIN = QStringLiteral("Ölçü seçin: bu kalem kiloyla mı, adetle mi alınıp satılıyor? Kart hareket gördükten sonra bu seçim değiştirilemiyor.");
const QString OLCUM_GECERSIZ = QStringLiteral("Ölçü 'agirlik' veya 'adet' olmalı.");

int metin_siniri(const QString& k) { return k == QLatin1String("adres") || k == QLatin1String("notlar") ? 2000 : 200; }

// A kind code: list values, built-in fallbacks and removed values stay valid on old cards.
std::optional<QString> tip_kodu(Govde& g, const QString& k, const QString& mesaj)
{
    // An absent or blank kind gives nothing and no error; the caller decides what that means.
    // Creating falls back to a default, updating keeps the stored kind.
    const auto t = g.metin(k);
    if (!t)
        return std::nullopt;
    // Only the form is checked, not whether the code is in a list: musteri passes, while a text
    // with a space or a letter such as ö is refused, as is one over 40 characters.
    static const QRegularExpression kural(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    if (!kural.match(*t).hasMatch()) {
        g.hatalar().govde(k, mesaj);
        return std::nullopt;
    }
    return *t;
}

QString cari_ozeti(const QJsonObject& c)
{
    return QStringLiteral("%1 %2").arg(c.value(QStringLiteral("kod")).toString(), c.value(QStringLiteral("unvan")).toString());
}
QString stok_ozeti(const QJsonObject& s)
{
    return QStringLiteral("%1 %2").arg(s.value(QStringLiteral("kod")).toString(), s.value(QStringLiteral("ad")).toString());
}

// A stock card's measure from its kind and the given measure (nothing: keep or ask).
std::optional<QString> olcum_oku(Govde& g)
{
    // Nothing can mean either that no measure was given or that a wrong one was. Callers tell the
    // two apart with h.var on the olcum key, so a wrong value does not also get the message asking
    // for a choice.
    const auto o = g.metin(QStringLiteral("olcum"));
    if (o && *o != QLatin1String("agirlik") && *o != QLatin1String("adet")) {
        g.hatalar().govde(QStringLiteral("olcum"), OLCUM_GECERSIZ);
        return std::nullopt;
    }
    return o;
}

// Trimming and lower-casing matter because tip_kodu accepts capitals: Hizmet is treated like
// hizmet. The stored kind itself is not altered.
bool sorulmayan(const QString& tip) { return SORULMAYAN_TIPLER.contains(tip.trimmed().toLower()); }

} // namespace kart_ic

// Also passed on as a function to the create and undo paths. An update sends both the old and the
// new row through it, so the two are compared in the same form.
QJsonObject cari_kaydi(const QJsonObject& satir) { return kayit::satirdan(satir, {QStringLiteral("aktif")}); }
QJsonObject stok_kaydi(const QJsonObject& satir) { return kayit::satirdan(satir, {QStringLiteral("aktif")}); }

// Draws the serial and inserts the card from a checked body, then returns the stored row. It can
// be called with a body that is not the request's own, since it takes the body as a parameter.
QJsonObject cari_olustur(Baglam& b, const QJsonObject& govde)
{
    using namespace kart_ic;
    AlanHatalari h;
    Govde g(govde, h);
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    g.sunucunun({QStringLiteral("kod")});
    b.govde_kiracisi(g);
    const QString sirket = b.govde_sirketi(g);
    const QString unvan = g.zorunlu_metin(QStringLiteral("unvan"), UNVAN_ZORUNLU, 200, UNVAN_UZUN);
    // A malformed kind also falls back to musteri here, but its error is already recorded, so the
    // fallback is only really used when no kind was given.
    const QString tip = tip_kodu(g, QStringLiteral("kart_tipi"), QStringLiteral("Kart tipi geçersiz.")).value_or(QStringLiteral("musteri"));
    // Collected in the order of CARI_METINLERI, which is also the order of the joined column
    // names; the two must not drift apart. A text that was not given becomes NULL.
    QList<Deger> metinler;
    for (const QString& k : CARI_METINLERI)
        metinler << kayit::deger_ya_da_null(g.metin(k, metin_siniri(k)));
    const bool aktif = kayit::yeni_aktif(b, g);
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    // Ends the reading of the body with the collected errors reported together. The serial is
    // taken after this point, so a refused form does not use up a number.
    g.bitir();
    const QString id = kripto::uuid4();
    const QString kod = kayit::sonraki_seri(b, sirket, QStringLiteral("cari"), QStringLiteral("C"));
    // Eight fixed values followed by the ten texts make up the 18 placeholders of the INSERT.
    QList<Deger> d{id, b.tenant(), sirket, kod, tip, unvan, aktif, olusturma};
    d << metinler;
    yurut(b.db,
          QStringLiteral("INSERT INTO cari (id, tenant_id, company_id, kod, kart_tipi, unvan, aktif, olusturma_tarihi, %1) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
              .arg(CARI_METINLERI.join(QLatin1Char(','))),
          d);
    // Read back instead of being assembled from the inputs, so the answer and the audit text show
    // what was stored.
    const QJsonObject c = cari_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM cari WHERE id=?"), {id}));
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("cari"), id, sirket, QStringLiteral("Cari kartı eklendi: %1").arg(cari_ozeti(c)), {}, {}, {}, {}});
    return c;
}

QJsonObject stok_karti_olustur(Baglam& b, const QJsonObject& govde)
{
    using namespace kart_ic;
    AlanHatalari h;
    Govde g(govde, h);
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    g.sunucunun({QStringLiteral("kod")});
    b.govde_kiracisi(g);
    const QString sirket = b.govde_sirketi(g);
    const QString tip = tip_kodu(g, QStringLiteral("stok_tipi"), QStringLiteral("Kalem tipi geçersiz.")).value_or(QStringLiteral("urun"));
    const QString ad = g.zorunlu_metin(QStringLiteral("ad"), QStringLiteral("Kalem adı zorunlu."), 200);
    std::optional<QString> olcum = olcum_oku(g);
    // A kind that is not asked for a measure overrides the one sent: hizmet with agirlik is stored
    // as adet. For other kinds a missing measure is an error, unless a wrong value has already
    // been reported.
    if (sorulmayan(tip))
        olcum = QStringLiteral("adet");
    else if (!olcum && !h.var(QStringLiteral("olcum")))
        h.govde(QStringLiteral("olcum"), OLCUM_SECIN);
    const QString birim = g.zorunlu_metin(QStringLiteral("birim"), QStringLiteral("Birim girin."), 40);
    const auto grup = g.metin(QStringLiteral("grup"), 100);
    const auto alt_grup = g.metin(QStringLiteral("alt_grup"), 100);
    const bool aktif = kayit::yeni_aktif(b, g);
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    // Past this line olcum holds a value: it was given, forced to adet, or its absence was
    // recorded as an error. The INSERT relies on this when it dereferences it.
    g.bitir();
    const QString id = kripto::uuid4();
    const QString kod = kayit::sonraki_seri(b, sirket, QStringLiteral("stok"), QStringLiteral("K"));
    yurut(b.db,
          QStringLiteral("INSERT INTO stok_karti (id, tenant_id, company_id, kod, stok_tipi, ad, olcum, birim, grup, alt_grup, aktif, "
                         "olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), sirket, kod, tip, ad, *olcum, birim, kayit::deger_ya_da_null(grup), kayit::deger_ya_da_null(alt_grup), aktif,
           olusturma});
    const QJsonObject s = stok_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM stok_karti WHERE id=?"), {id}));
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("stok"), id, sirket, QStringLiteral("Stok kartı eklendi: %1").arg(stok_ozeti(s)), {}, {}, {}, {}});
    return s;
}

namespace kart_ic {

Yanit cariler(Baglam& b)
{
    const QString sirket = b.sorgu_sirketi();
    const QString tip = b.sorgu(QStringLiteral("kart_tipi")).trimmed();
    // Active cards only, unless the definitions page asks for the inactive ones too.
    const QString pasifler = b.sorgu(QStringLiteral("pasifler")).trimmed();
    // Accepts true, false or nothing. Another spelling is reported as an error instead of being
    // quietly read as false, which would hide the inactive cards.
    if (!pasifler.isEmpty() && pasifler != QLatin1String("true") && pasifler != QLatin1String("false"))
        alan_hatasi(QStringLiteral("query"), QStringLiteral("pasifler"), mesaj::MANTIKSAL_OLMALI);
    QString sql = QStringLiteral("SELECT * FROM cari WHERE company_id=?");
    if (pasifler != QLatin1String("true"))
        sql += QStringLiteral(" AND aktif=1");
    // The values are bound in the order of the question marks: the company first, then the kind if
    // one is given.
    QList<Deger> d{sirket};
    if (!tip.isEmpty()) {
        // A customer list also takes the cards that are both; the same for suppliers.
        if (tip == QLatin1String("musteri") || tip == QLatin1String("tedarikci"))
            sql += QStringLiteral(" AND kart_tipi IN (?, 'musteri_ve_tedarikci')");
        else
            sql += QStringLiteral(" AND kart_tipi=?");
        d << tip;
    }
    QJsonArray l;
    // Sorting by length before text keeps serials in numeric order once they grow: C99999 comes
    // before C100000, which a plain text sort would turn round.
    for (const QJsonObject& s : satirlar(b.db, sql + QStringLiteral(" ORDER BY length(kod), kod"), d))
        l.append(cari_kaydi(s));
    return Yanit::tamam(l);
}

Yanit cari(Baglam& b) { return Yanit::tamam(cari_kaydi(kayit::bul(b, QStringLiteral("cari"), b.parametre(QStringLiteral("id"))))); }

Yanit cari_ekle(Baglam& b)
{
    // The quick partner cards of the cash, sales, purchase, cashier and expense screens.
    b.yetki_gerek({QStringLiteral("tanimlar"), QStringLiteral("kasa"), QStringLiteral("satis"), QStringLiteral("alis"), QStringLiteral("masraf")});
    // The row converter and the create function are handed over together; cari_olustur does the
    // checking and inserting.
    return istek_kaydi::kart_olustur(b, istek_kaydi::CARI, QStringLiteral("cari"), cari_kaydi, cari_olustur);
}

// Common start of a card update: the keys a card never changes.
void degismezler(Govde& g, const QJsonObject& eski)
{
    kayit::degismez_anahtarlar(g, {QStringLiteral("company_id"), QStringLiteral("tenant_id")});
    // A form may send the whole card back, so an unchanged kod is accepted; only a different one
    // is refused.
    if (g.var(QStringLiteral("kod")) && g.ham(QStringLiteral("kod")).toString() != eski.value(QStringLiteral("kod")).toString())
        g.hatalar().govde(QStringLiteral("kod"), mesaj::SUNUCU_BELIRLER);
}

Yanit cari_guncelle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    // The row as it was before the change; it serves the kod check, the audit comparison and the
    // lookup itself.
    const QJsonObject eski = kayit::bul(b, QStringLiteral("cari"), id);
    AlanHatalari h;
    Govde g(b.govde(), h);
    degismezler(g, eski);
    // Holds only the columns to be written. A field missing from the body is not added and keeps
    // its value, while an optional text that is sent blank is stored as NULL.
    QMap<QString, Deger> yeni;
    // The title may be left out of an update, but if it is sent it has to meet the same rule as on
    // a new card.
    if (g.var(QStringLiteral("unvan")))
        yeni.insert(QStringLiteral("unvan"), g.zorunlu_metin(QStringLiteral("unvan"), UNVAN_ZORUNLU, 200, UNVAN_UZUN));
    // A blank kind (a form whose list gave nothing) keeps the stored one.
    if (const auto t = tip_kodu(g, QStringLiteral("kart_tipi"), QStringLiteral("Kart tipi geçersiz.")))
        yeni.insert(QStringLiteral("kart_tipi"), *t);
    for (const QString& k : CARI_METINLERI)
        if (g.var(k))
            yeni.insert(k, kayit::deger_ya_da_null(g.metin(k, metin_siniri(k))));
    if (const auto a = g.mantiksal(QStringLiteral("aktif")))
        yeni.insert(QStringLiteral("aktif"), *a);
    g.bitir();
    Islem t(b.db);
    kayit::sutunlari_yaz(b, QStringLiteral("cari"), id, yeni);
    const QJsonObject simdi = cari_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM cari WHERE id=?"), {id}));
    // Saving a card without a real change gives an empty difference and leaves no audit entry; the
    // card is still returned as usual.
    const QString fark = denetim::degisiklikler(cari_kaydi(eski), simdi, CARI_DENETIM);
    if (!fark.isEmpty())
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("cari"), id, simdi.value(QStringLiteral("company_id")).toString(),
                         QStringLiteral("Cari kartı güncellendi: %1").arg(cari_ozeti(simdi)), fark, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(simdi);
}

Yanit cari_sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    // Read before the deletion, because the audit entry needs the card's company, code, title and
    // other fields afterwards.
    const QJsonObject c = kayit::bul(b, QStringLiteral("cari"), id);
    Islem t(b.db);
    // The usage check comes before the deletion and inside the same Islem, so the two are one
    // unit. A card in use is refused with the advice to make it inactive.
    kayit::kullanimda_degil(b, QStringLiteral("cari"), id, QStringLiteral("Bu cari kartı kullanımda (%1); silinemez. Kullanılmayacaksa pasif yapın."));
    kayit::silip_kaydet(b, QStringLiteral("cari"), id, QStringLiteral("cari"), c.value(QStringLiteral("company_id")).toString(),
                        QStringLiteral("Cari kartı silindi: %1").arg(cari_ozeti(c)),
                        denetim::alanlar(c, {QStringLiteral("kod"), QStringLiteral("unvan"), QStringLiteral("kart_tipi"), QStringLiteral("telefon"),
                                             QStringLiteral("vergi_no")}));
    t.onayla();
    return Yanit::bos();
}

Yanit stok_kartlari(Baglam& b)
{
    // Passes no kind or activity filter of its own, unlike cariler; the order is the same
    // length-first order of the serials.
    return kayit::sirket_listesi(b, QStringLiteral("stok_karti"), QStringLiteral("length(kod), kod"), stok_kaydi);
}

Yanit stok_ekle(Baglam& b)
{
    // Purchases are listed next to the definitions permission because stock cards can be created
    // for a purchase as well; changing and deleting them name only tanimlar.
    b.yetki_gerek({QStringLiteral("tanimlar"), QStringLiteral("alis")});
    return istek_kaydi::kart_olustur(b, istek_kaydi::STOK_KARTI, QStringLiteral("stok_karti"), stok_kaydi, stok_karti_olustur);
}

Yanit stok_guncelle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject eski = kayit::bul(b, QStringLiteral("stok_karti"), id);
    AlanHatalari h;
    Govde g(b.govde(), h);
    degismezler(g, eski);
    QMap<QString, Deger> yeni;
    const auto tip = tip_kodu(g, QStringLiteral("stok_tipi"), QStringLiteral("Kalem tipi geçersiz."));
    if (tip)
        yeni.insert(QStringLiteral("stok_tipi"), *tip);
    if (g.var(QStringLiteral("ad")))
        yeni.insert(QStringLiteral("ad"), g.zorunlu_metin(QStringLiteral("ad"), QStringLiteral("Kalem adı zorunlu."), 200));
    std::optional<QString> olcum = olcum_oku(g);
    // The rule looks at the kind the card will have: the one sent, otherwise the stored one.
    // Changing a card from urun with agirlik to hizmet therefore sets adet even when the body has
    // no measure, and the usage check below then applies to it.
    if (sorulmayan(tip.value_or(eski.value(QStringLiteral("stok_tipi")).toString())))
        olcum = QStringLiteral("adet");
    else if (g.var(QStringLiteral("olcum")) && !olcum && !h.var(QStringLiteral("olcum")))
        h.govde(QStringLiteral("olcum"), OLCUM_SECIN);
    if (olcum)
        yeni.insert(QStringLiteral("olcum"), *olcum);
    if (g.var(QStringLiteral("birim")))
        yeni.insert(QStringLiteral("birim"), g.zorunlu_metin(QStringLiteral("birim"), QStringLiteral("Birim girin."), 40));
    for (const QString& k : {QStringLiteral("grup"), QStringLiteral("alt_grup")})
        if (g.var(k))
            yeni.insert(k, kayit::deger_ya_da_null(g.metin(k, 100)));
    if (const auto a = g.mantiksal(QStringLiteral("aktif")))
        yeni.insert(QStringLiteral("aktif"), *a);
    g.bitir();
    Islem t(b.db);
    // Usage is looked up only if the measure really changes, so a used card can be saved with its
    // present measure. A change on a used card is refused, since its earlier movements were
    // recorded in the old measure.
    if (olcum && *olcum != eski.value(QStringLiteral("olcum")).toString()
        && !denetim::kullanim(b.db, QStringLiteral("stok_karti"), id).isEmpty())
        cakisma(QStringLiteral("Kart hareket gördükten sonra ölçü değiştirilemez."));
    kayit::sutunlari_yaz(b, QStringLiteral("stok_karti"), id, yeni);
    const QJsonObject simdi = stok_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM stok_karti WHERE id=?"), {id}));
    // Compares the fields in STOK_DENETIM, so a measure forced by the kind also appears in the
    // audit entry although the user did not send it.
    const QString fark = denetim::degisiklikler(stok_kaydi(eski), simdi, STOK_DENETIM);
    if (!fark.isEmpty())
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("stok"), id, simdi.value(QStringLiteral("company_id")).toString(),
                         QStringLiteral("Stok kartı güncellendi: %1").arg(stok_ozeti(simdi)), fark, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(simdi);
}

Yanit stok_sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("tanimlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    // The deleted row supplies the audit entry, so it has to be fetched while it still exists.
    const QJsonObject s = kayit::bul(b, QStringLiteral("stok_karti"), id);
    Islem t(b.db);
    kayit::kullanimda_degil(b, QStringLiteral("stok_karti"), id, QStringLiteral("Bu stok kartı kullanımda (%1); silinemez. Kullanılmayacaksa pasif yapın."));
    kayit::silip_kaydet(b, QStringLiteral("stok_karti"), id, QStringLiteral("stok"), s.value(QStringLiteral("company_id")).toString(),
                        QStringLiteral("Stok kartı silindi: %1").arg(stok_ozeti(s)),
                        denetim::alanlar(s, {QStringLiteral("kod"), QStringLiteral("ad"), QStringLiteral("stok_tipi"), QStringLiteral("olcum"),
                                             QStringLiteral("birim")}));
    t.onayla();
    return Yanit::bos();
}

// Undo of a card: its company must exist; it takes the next serial of its company.
denetim::GeriAlinabilir kart_geri_alma(const QString& varlik, const QString& tablo, const QString& tur, const QString& onek,
                                       std::function<QJsonObject(const QJsonObject&)> kayit_yap)
{
    // Only the tanimlar permission can undo, as with deleting. The serial type, prefix, table and
    // converter are captured by value because these functions are kept and called long after this
    // one has returned.
    return {varlik, tablo, [](Baglam& b) { b.yetki_gerek({QStringLiteral("tanimlar")}); },
            [tur, onek](Baglam& b, QJsonObject& satir, const QJsonObject&) {
                // Comes before the serial is drawn, since the serial belongs to the company found
                // in the restored row.
                kayit::sirket_hala_var(b, satir);
                // Replaces the old code in the row: a card deleted as C00007 may return as C00012
                // if numbers up to C00011 have been given meanwhile.
                satir.insert(QStringLiteral("kod"), kayit::sonraki_seri(b, satir.value(QStringLiteral("company_id")).toString(), tur, onek));
            },
            nullptr, [tablo, kayit_yap](Baglam& b, const QString& id) { return kayit_yap(kayit::bul(b, tablo, id)); }};
}

} // namespace kart_ic

void kart_yollari(Yonlendirici& y)
{
    using namespace kart_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/tanimlar/cariler"), Erisim::Oturumlu, cariler);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/tanimlar/cariler/{id}"), Erisim::Oturumlu, cari);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/tanimlar/cariler"), Erisim::Oturumlu, cari_ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/tanimlar/cariler/{id}"), Erisim::Oturumlu, cari_guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/tanimlar/cariler/{id}"), Erisim::Oturumlu, cari_sil);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/tanimlar/stok-kartlari"), Erisim::Oturumlu, stok_kartlari);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/tanimlar/stok-kartlari"), Erisim::Oturumlu, stok_ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/tanimlar/stok-kartlari/{id}"), Erisim::Oturumlu, stok_guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/tanimlar/stok-kartlari/{id}"), Erisim::Oturumlu, stok_sil);

    // Lets the usage lookup for a company find its cards. Inactive cards count too, as the query
    // has no aktif condition.
    denetim::kullanim_kaydet(QStringLiteral("sirket"), QStringLiteral("cari kartı"), QStringLiteral("SELECT count(*) FROM cari WHERE company_id=?"));
    denetim::kullanim_kaydet(QStringLiteral("sirket"), QStringLiteral("stok kartı"), QStringLiteral("SELECT count(*) FROM stok_karti WHERE company_id=?"));
    // The serial type and prefix here must equal those in cari_olustur, or a restored card would
    // be numbered from a different series than new ones.
    denetim::geri_alinabilir_kaydet(kart_geri_alma(QStringLiteral("cari"), QStringLiteral("cari"), QStringLiteral("cari"), QStringLiteral("C"), cari_kaydi));
    // The audit name is stok while the table is stok_karti; the name has to match the one written
    // in the audit entries of stock cards.
    denetim::geri_alinabilir_kaydet(kart_geri_alma(QStringLiteral("stok"), QStringLiteral("stok_karti"), QStringLiteral("stok"), QStringLiteral("K"), stok_kaydi));
}
