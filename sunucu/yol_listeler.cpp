/*
 * Keeps the choice lists of a business, such as payment types and currencies: it fills them with
 * built-in items when a business is created and lets users add, rename and delete their own. An
 * item has a label that is shown and a code, `deger`, which is derived from the label once, on
 * creation, and not changed by a rename. Built-in items carry varsayilan=1 and are refused by both
 * the rename and the delete handler. Labels are unique within a list regardless of case, and so
 * are the codes, which the undo hook checks again before a deleted item returns.
 */
#include "yol_listeler.h"

#include "denetim.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "sunucu.h"
#include "yollar.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace liste_ic {

// The only list codes accepted from requests. The table of built-in items uses the same codes, so
// a new list needs an entry here and, if it is to start filled, rows there.
const QStringList KODLAR{QStringLiteral("odeme_tipi"), QStringLiteral("cari_tipi"), QStringLiteral("stok_tipi"), QStringLiteral("para_birimi")};

// One built-in item. The pointers refer to UTF-8 literals and have to be converted with
// QString::fromUtf8(), or the Turkish letters would be garbled.
struct Yerlesik {
    const char* liste;
    const char* deger;
    const char* etiket;
};
// The labels are the Turkish source texts the client translates.
const Yerlesik YERLESIKLER[] = {
    {"odeme_tipi", "acik_hesap", "Açık hesap"},
    {"odeme_tipi", "pesin", "Peşin"},
    {"cari_tipi", "musteri", "Müşteri"},
    {"cari_tipi", "tedarikci", "Tedarikçi"},
    {"cari_tipi", "musteri_ve_tedarikci", "Müşteri + Tedarikçi"},
    {"stok_tipi", "urun", "Ürün"},
    {"stok_tipi", "hizmet", "Hizmet"},
    {"stok_tipi", "sarf_malzeme", "Sarf malzeme"},
    {"para_birimi", "TRY", "TRY — Türk lirası"},
    {"para_birimi", "EUR", "EUR — Euro"},
    {"para_birimi", "USD", "USD — ABD doları"},
    {"para_birimi", "GBP", "GBP — İngiliz sterlini"},
    {"para_birimi", "CHF", "CHF — İsviçre frangı"},
    {"para_birimi", "RON", "RON — Romen leyi"},
    {"para_birimi", "RSD", "RSD — Sırp dinarı"},
    {"para_birimi", "BAM", "BAM — Bosna-Hersek markı"},
    {"para_birimi", "MKD", "MKD — Makedon denarı"},
    {"para_birimi", "ALL", "ALL — Arnavut leki"},
    {"para_birimi", "PLN", "PLN — Polonya zlotisi"},
    {"para_birimi", "AED", "AED — BAE dirhemi"},
    {"para_birimi", "SAR", "SAR — Suudi riyali"},
    {"para_birimi", "QAR", "QAR — Katar riyali"},
    {"para_birimi", "IQD", "IQD — Irak dinarı"},
    {"para_birimi", "EGP", "EGP — Mısır lirası"},
};

const QString ETIKET_ZORUNLU = QStringLiteral("Görünen ad zorunlu.");
const QString ETIKET_UZUN = QStringLiteral("Görünen ad en fazla 60 karakter olabilir.");
const QString AYNI_AD = QStringLiteral("Bu listede aynı adla bir değer zaten var.");

// Only records the error; the caller decides when to raise it. `yer` tells where the code came
// from: "body" on creation, "query" when listing.
void liste_kodu_denetle(const QString& kod, const QString& yer, AlanHatalari& h)
{
    if (kod.isEmpty())
        h.ekle(yer, QStringLiteral("liste_kodu"), mesaj::ZORUNLU);
    else if (!KODLAR.contains(kod))
        h.ekle(yer, QStringLiteral("liste_kodu"), QStringLiteral("Tanınmayan liste kodu: %1.").arg(kod));
}

// A label turned into a code: Turkish letters to their base letters, lower case, every run
// of other characters one "_", at most 40 characters.
QString koda_cevir(const QString& etiket)
{
    // The first pass only replaces letters; separators are dealt with in the second. "Kredi Kartı
    // (POS)" becomes "kredi karti (pos)" here, then "kredi_karti_pos_", and the trimming at the
    // end leaves "kredi_karti_pos".
    QString s;
    for (QChar c : etiket) {
        switch (c.unicode()) {
        case 0x00E7: case 0x00C7: s += QLatin1Char('c'); break;
        case 0x011F: case 0x011E: s += QLatin1Char('g'); break;
        case 0x0131: case 0x0130: case 'I': s += QLatin1Char('i'); break;
        case 0x00F6: case 0x00D6: s += QLatin1Char('o'); break;
        case 0x015F: case 0x015E: s += QLatin1Char('s'); break;
        case 0x00FC: case 0x00DC: s += QLatin1Char('u'); break;
        // Letters outside the cases above are just lowered. If they are not a to z, the second
        // pass turns them into "_": "Café" ends as "caf".
        default: s += c.toLower();
        }
    }
    QString k;
    for (QChar c : s) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            k += c;
        else if (!k.endsWith(QLatin1Char('_')))
            k += QLatin1Char('_');
    }
    while (k.startsWith(QLatin1Char('_')))
        k.remove(0, 1);
    // The cut comes before the trailing "_" is removed, because it can itself end on one: 39
    // letters followed by a space and more text give 40 characters with "_" last, and 39 after
    // trimming.
    k = k.left(40);
    while (k.endsWith(QLatin1Char('_')))
        k.chop(1);
    // A label without any usable character, for example one written entirely in Cyrillic, would
    // give an empty code; it gets "deger", and further ones are numbered by the caller.
    return k.isEmpty() ? QStringLiteral("deger") : k;
}

// The payment codes of older versions: the client names them "(eski)" and never offers them
// for a new document, so a new item of the list never takes one ("Nakit" is "nakit_2").
bool eski_kod(const QString& liste, const QString& deger)
{
    static const QSet<QString> eskiler{QStringLiteral("nakit"), QStringLiteral("banka"), QStringLiteral("kredi_karti")};
    // The restriction applies to payment types alone; in another list "banka" is an ordinary code.
    return liste == QLatin1String("odeme_tipi") && eskiler.contains(deger);
}

// Takes the tenant as an argument instead of using b.tenant(), because the undo hook has to ask
// for the tenant stored in the deleted row.
bool deger_var(Baglam& b, const QString& tenant, const QString& liste, const QString& deger)
{
    return tek_satir(b.db, QStringLiteral("SELECT id FROM liste_ogesi WHERE tenant_id=? AND liste_kodu=? AND deger=?"), {tenant, liste, deger})
        .has_value();
}

// Raises a conflict if another item of the list has this label. Labels are folded and compared
// here, not in SQL, so "Taksit" and "TAKSIT" count as the same. `haric` is the item being renamed
// and is empty on creation.
void ayni_ad_yok(Baglam& b, const QString& liste, const QString& etiket, const QString& haric)
{
    const QString katli = etiket.toCaseFolded();
    for (const QJsonObject& o : satirlar(b.db, QStringLiteral("SELECT id, etiket FROM liste_ogesi WHERE tenant_id=? AND liste_kodu=?"), {b.tenant(), liste}))
        if (o.value(QStringLiteral("id")).toString() != haric && o.value(QStringLiteral("etiket")).toString().trimmed().toCaseFolded() == katli)
            cakisma(AYNI_AD);
}

QString ozet(const QJsonObject& o)
{
    return QStringLiteral("%1 / %2").arg(o.value(QStringLiteral("liste_kodu")).toString(), o.value(QStringLiteral("etiket")).toString());
}

} // namespace liste_ic

QJsonObject liste_ogesi_kaydi(const QJsonObject& satir)
{
    return kayit::satirdan(satir, {QStringLiteral("varsayilan")}, {QStringLiteral("olusturma_tarihi")});
}

void yerlesik_ogeleri_ekle(Baglam& b, const QString& tenant_id)
{
    // The number runs on across the lists and does not restart: payment types get 1 and 2, party
    // types 3 to 5, and the first currency 9. Only the order within one list matters, so the gaps
    // do no harm.
    int sira = 0;
    for (const auto& y : liste_ic::YERLESIKLER)
        yurut(b.db,
              QStringLiteral("INSERT INTO liste_ogesi (id, tenant_id, liste_kodu, etiket, deger, varsayilan, sira, olusturma_tarihi) "
                             "VALUES (?,?,?,?,?,1,?,?)"),
              {kripto::uuid4(), tenant_id, QString::fromUtf8(y.liste), QString::fromUtf8(y.etiket), QString::fromUtf8(y.deger), ++sira, b.simdi()});
}

// Inserts the tenant row first, because the list items refer to its id. An empty `olusturma` means
// the current time. It opens no transaction, so the caller has to hold one if both steps are to
// stand or fall together.
QString isletme_olustur(Baglam& b, const QString& ad, const QString& olusturma)
{
    const QString id = kripto::uuid4();
    yurut(b.db, QStringLiteral("INSERT INTO kiraci (id, ad, olusturma_tarihi) VALUES (?,?,?)"), {id, ad, olusturma.isEmpty() ? b.simdi() : olusturma});
    yerlesik_ogeleri_ekle(b, id);
    return id;
}

// Creates a user's own item. Code, position and the built-in flag are worked out here and not
// taken from the body. The currency list takes its code from the label's first word; the other
// lists derive one and number it until it is free.
QJsonObject liste_ogesi_olustur(Baglam& b, const QJsonObject& govde)
{
    using namespace liste_ic;
    AlanHatalari h;
    Govde g(govde, h);
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    g.sunucunun({QStringLiteral("deger"), QStringLiteral("varsayilan"), QStringLiteral("sira")});
    b.govde_kiracisi(g);
    const QString liste = g.metin(QStringLiteral("liste_kodu")).value_or(QString());
    // Skipped if the field already has an error, so that one bad value is not reported twice.
    if (!h.var(QStringLiteral("liste_kodu")))
        liste_kodu_denetle(liste, QStringLiteral("body"), h);
    const QString etiket = g.zorunlu_metin(QStringLiteral("etiket"), ETIKET_ZORUNLU, 60, ETIKET_UZUN);
    QString deger;
    if (liste == QLatin1String("para_birimi") && !etiket.isEmpty()) {
        // The first word has to be a currency code: "USD — ABD doları" gives "USD". The whole
        // label is still stored as typed for display.
        const auto pb = deger::para_birimi(etiket.split(QRegularExpression(QStringLiteral("\\s+"))).value(0));
        if (!pb)
            h.govde(QStringLiteral("etiket"), QStringLiteral("Para birimi adı bir ISO koduyla başlamalı (örnek: 'USD — ABD doları')."));
        else
            deger = *pb;
    }
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    g.bitir();
    ayni_ad_yok(b, liste, etiket, QString());
    // A currency code has a fixed meaning and can't be numbered like the others, so a second "USD"
    // is refused even under a different label.
    if (liste == QLatin1String("para_birimi")) {
        if (deger_var(b, b.tenant(), liste, deger))
            cakisma(QStringLiteral("Bu para birimi listede zaten var: %1.").arg(deger));
    } else {
        const QString taban = koda_cevir(etiket);
        deger = taban;
        // Different labels can lead to one code: "Çek" and "Çek!" both give "cek", so the second
        // is stored as "cek_2" and a third as "cek_3". Reserved old payment codes are passed over
        // by the same loop.
        for (int n = 2; deger_var(b, b.tenant(), liste, deger) || eski_kod(liste, deger); ++n) {
            const QString ek = QStringLiteral("_%1").arg(n);
            // The suffix is added to the original `taban`, so suffixes don't pile up. The base is
            // shortened to make room within 40 characters: to 38 for "_2", to 37 for "_10".
            deger = taban.left(40 - int(ek.size())) + ek;
        }
    }
    const QString id = kripto::uuid4();
    // One above the highest position in this list, so the first item a user adds to the payment
    // types, whose built-in items hold 1 and 2, gets 3.
    const qint64 sira = sayi(b.db, QStringLiteral("SELECT coalesce(max(sira), 0) + 1 FROM liste_ogesi WHERE tenant_id=? AND liste_kodu=?"), {b.tenant(), liste});
    yurut(b.db,
          QStringLiteral("INSERT INTO liste_ogesi (id, tenant_id, liste_kodu, etiket, deger, varsayilan, sira, olusturma_tarihi) VALUES (?,?,?,?,?,0,?,?)"),
          {id, b.tenant(), liste, etiket, deger, sira, olusturma});
    const QJsonObject o = liste_ogesi_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM liste_ogesi WHERE id=?"), {id}));
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("liste_ogesi"), id, {}, QStringLiteral("Liste değeri eklendi: %1").arg(ozet(o)), {}, {}, {}, {}});
    return o;
}

namespace liste_ic {

// Open to each signed-in user, since no further right is asked for. In the sort, the CASE gives
// all user items the same 0, so rowid decides among them and their `sira` plays no part.
Yanit liste(Baglam& b)
{
    b.sorgu_kiracisi();
    AlanHatalari h;
    const QString kod = b.sorgu(QStringLiteral("liste_kodu")).trimmed();
    liste_kodu_denetle(kod, QStringLiteral("query"), h);
    // Raises a wrong or missing list code before the table is queried; without it the reply would
    // be an empty list that looks valid.
    h.firlat();
    QJsonArray l;
    // Built-in items in their fixed order, then the users' items in creation order.
    for (const QJsonObject& s : satirlar(b.db,
                                         QStringLiteral("SELECT * FROM liste_ogesi WHERE tenant_id=? AND liste_kodu=? "
                                                        "ORDER BY varsayilan DESC, CASE WHEN varsayilan=1 THEN sira ELSE 0 END, rowid"),
                                         {b.tenant(), kod}))
        l.append(liste_ogesi_kaydi(s));
    return Yanit::tamam(l);
}

Yanit ekle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("ayarlar")});
    return kayit::islemde_olustur(b, b.govde(), liste_ogesi_olustur);
}

// Only the label can change. The code stays as it was derived on creation, so "Kapora" renamed to
// "Avans" keeps "kapora", and records holding that code still find their item.
Yanit guncelle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("ayarlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject eski = kayit::bul(b, QStringLiteral("liste_ogesi"), id);
    AlanHatalari h;
    Govde g(b.govde(), h);
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    g.sunucunun({QStringLiteral("id"), QStringLiteral("deger"), QStringLiteral("varsayilan"), QStringLiteral("sira"), QStringLiteral("olusturma_tarihi")});
    g.yasak(QStringLiteral("liste_kodu"), QStringLiteral("Bu alan sonradan değiştirilemez."));
    g.yasak(QStringLiteral("tenant_id"), QStringLiteral("Bu alan sonradan değiştirilemez."));
    const QString etiket = g.zorunlu_metin(QStringLiteral("etiket"), ETIKET_ZORUNLU, 60, ETIKET_UZUN);
    g.bitir();
    if (eski.value(QStringLiteral("varsayilan")).toInt() == 1)
        cakisma(QStringLiteral("Varsayılan değerlerin adı değiştirilemez."));
    Islem t(b.db);
    // The item itself is left out, so saving the same label again or changing only its case is no
    // conflict.
    ayni_ad_yok(b, eski.value(QStringLiteral("liste_kodu")).toString(), etiket, id);
    yurut(b.db, QStringLiteral("UPDATE liste_ogesi SET etiket=? WHERE id=?"), {etiket, id});
    const QJsonObject o = liste_ogesi_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM liste_ogesi WHERE id=?"), {id}));
    const QString fark = denetim::degisiklikler(liste_ogesi_kaydi(eski), o, {QStringLiteral("etiket")});
    // Saving an unchanged label runs the update all the same, but adds no audit entry.
    if (!fark.isEmpty())
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("liste_ogesi"), id, {}, QStringLiteral("Liste değeri güncellendi: %1").arg(ozet(o)), fark, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(o);
}

Yanit sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("ayarlar")});
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject o = kayit::bul(b, QStringLiteral("liste_ogesi"), id);
    // Built-in items are refused before the transaction starts, so what gets deleted below is an
    // item some user added.
    if (o.value(QStringLiteral("varsayilan")).toInt() == 1)
        cakisma(QStringLiteral("Varsayılan değerler kaldırılamaz."));
    Islem t(b.db);
    // Records that carry the value keep it.
    kayit::silip_kaydet(b, QStringLiteral("liste_ogesi"), id, QStringLiteral("liste_ogesi"), {}, QStringLiteral("Liste değeri silindi: %1").arg(ozet(o)),
                        denetim::alanlar(o, {QStringLiteral("liste_kodu"), QStringLiteral("etiket"), QStringLiteral("deger")}));
    t.onayla();
    return Yanit::bos();
}

} // namespace liste_ic

void liste_yollari(Yonlendirici& y)
{
    using namespace liste_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/tanimlar/listeler"), Erisim::Oturumlu, liste);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/tanimlar/listeler"), Erisim::Oturumlu, ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/tanimlar/listeler/{id}"), Erisim::Oturumlu, guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/tanimlar/listeler/{id}"), Erisim::Oturumlu, sil);

    // Makes deleted items restorable by users who hold the right "ayarlar", the same right that
    // deleting needs.
    denetim::geri_alinabilir_kaydet(
        {QStringLiteral("liste_ogesi"), QStringLiteral("liste_ogesi"), [](Baglam& b) { b.yetki_gerek({QStringLiteral("ayarlar")}); },
         [](Baglam& b, QJsonObject& s, const QJsonObject&) {
             // If "Kapora" was deleted and then added again, the new item got the free code
             // "kapora" once more. Restoring the old row would put that code in the list twice, so
             // it is refused. The test uses the tenant and list stored in the row.
             if (deger_var(b, s.value(QStringLiteral("tenant_id")).toString(), s.value(QStringLiteral("liste_kodu")).toString(),
                           s.value(QStringLiteral("deger")).toString()))
                 cakisma(QStringLiteral("Bu değer listeye yeniden eklenmiş: %1.").arg(s.value(QStringLiteral("etiket")).toString()));
         },
         nullptr, [](Baglam& b, const QString& id) { return liste_ogesi_kaydi(kayit::bul(b, QStringLiteral("liste_ogesi"), id)); }});
}
