/*
 * Serves the notes of a company: list, create, edit and delete under "/defter", with each handler
 * checking the "defter" permission before it touches data. Input goes through a Govde that gathers
 * field errors in an AlanHatalari, and bitir() closes that stage before a write starts. Rows leave
 * through not_kaydi, so replies, audit summaries and before/after comparisons share one shape.
 * Creating, changing and deleting a note also hand an entry to denetim. defter_yollari ties it
 * together by registering the routes and the audit hooks.
 */
#include "yol_defter.h"

#include "denetim.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "sunucu.h"
#include "yollar.h"

#include <QJsonArray>

namespace defter_ic {
// One-line label for audit entries: the day, then the title, or the first 30 characters of the
// content when the title is empty or null. The two-argument arg() fills both places in one pass,
// so a "%1" typed in a title stays as text.
QString ozet(const QJsonObject& n)
{
    const QString baslik = n.value(QStringLiteral("baslik")).toString();
    return QStringLiteral("%1 %2").arg(n.value(QStringLiteral("tarih")).toString(),
                                       baslik.isEmpty() ? n.value(QStringLiteral("icerik")).toString().left(30) : baslik);
}
} // namespace defter_ic

// Picks the columns a client may see from a full row; olusturan_kullanici_id is left out. A new
// column stays out of replies until it is added here.
QJsonObject not_kaydi(const QJsonObject& s)
{
    return QJsonObject{{QStringLiteral("id"), s.value(QStringLiteral("id"))},
                       {QStringLiteral("tenant_id"), s.value(QStringLiteral("tenant_id"))},
                       {QStringLiteral("company_id"), s.value(QStringLiteral("company_id"))},
                       {QStringLiteral("tarih"), s.value(QStringLiteral("tarih"))},
                       {QStringLiteral("baslik"), s.value(QStringLiteral("baslik"))},
                       {QStringLiteral("icerik"), s.value(QStringLiteral("icerik"))},
                       {QStringLiteral("hatirlatma_tarihi"), s.value(QStringLiteral("hatirlatma_tarihi"))},
                       {QStringLiteral("olusturma_tarihi"), s.value(QStringLiteral("olusturma_tarihi"))}};
}

// Validates the body, inserts the note and returns it as stored. It opens no Islem itself, so the
// insert and its audit entry stand or fall together only when the caller holds one.
QJsonObject not_olustur(Baglam& b, const QJsonObject& govde)
{
    AlanHatalari h;
    Govde g(govde, h);
    // The creator sent in a body is ignored; the column is filled from b.kim() below, or null when
    // that id is empty.
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    b.govde_kiracisi(g);
    const QString sirket = b.govde_sirketi(g);
    const auto tarih = g.tarih(QStringLiteral("tarih"));
    // The day is required. An empty result with no error recorded, as when the key is absent, gets
    // the TARIH message here; a field that already has an error doesn't get a second one.
    if (!tarih && !h.var(QStringLiteral("tarih")))
        h.govde(QStringLiteral("tarih"), mesaj::TARIH);
    const auto baslik = g.metin(QStringLiteral("baslik"), 200);
    const QString icerik = g.zorunlu_metin(QStringLiteral("icerik"), QStringLiteral("Not içeriği boş olamaz."), 10000);
    const auto hatirlatma = g.tarih(QStringLiteral("hatirlatma_tarihi"));
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    // Must come before the insert: *tarih is dereferenced there unchecked, relying on bitir() not
    // to return while h holds an error.
    g.bitir();
    const QString id = kripto::uuid4();
    yurut(b.db,
          QStringLiteral("INSERT INTO not_kaydi (id, tenant_id, company_id, tarih, baslik, icerik, hatirlatma_tarihi, olusturan_kullanici_id, "
                         "olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), sirket, deger::tarih_yaz(*tarih), kayit::deger_ya_da_null(baslik), icerik,
           hatirlatma ? Deger(deger::tarih_yaz(*hatirlatma)) : Deger(), b.kim().kullanici_id.isEmpty() ? Deger() : Deger(b.kim().kullanici_id),
           olusturma});
    // Read back so that the reply and the audit summary show what the table holds.
    const QJsonObject n = not_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM not_kaydi WHERE id=?"), {id}));
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("not"), id, sirket, QStringLiteral("Not eklendi: %1").arg(defter_ic::ozet(n)), {}, {}, {}, {}});
    return n;
}

namespace defter_ic {

Yanit notlar(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("defter")});
    // Newest day first; among notes of the same day the higher rowid, normally the later insert,
    // comes first.
    return kayit::sirket_listesi(b, QStringLiteral("not_kaydi"), QStringLiteral("tarih DESC, rowid DESC"), not_kaydi);
}

// A note saved again after its reply was lost carries the request id of the first: the
// same body under it answers the note made (200), never a second one.
const istek_kaydi::Tur NOT{QStringLiteral("not"), QStringLiteral("not")};

// Leaves the request id handling to kart_olustur, which gets not_olustur to make a note and
// not_kaydi to shape a row.
Yanit ekle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("defter")});
    return istek_kaydi::kart_olustur(b, NOT, QStringLiteral("not_kaydi"), not_kaydi, not_olustur);
}

// A note's correction: any of its day, title, content and reminder; a null title or
// reminder clears it. The request id belongs to the creating POST: a PATCH's is ignored.
Yanit guncelle(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("defter")});
    const QString id = b.parametre(QStringLiteral("id"));
    // Taken before the update and in the same shape as simdi, so the two can be compared field by
    // field.
    const QJsonObject eski = not_kaydi(kayit::bul(b, QStringLiteral("not_kaydi"), id));
    AlanHatalari h;
    Govde g(b.govde(), h);
    kayit::degismez_anahtarlar(g, {QStringLiteral("company_id"), QStringLiteral("tenant_id")});
    g.yoksay({QStringLiteral("istek_kimligi")});
    // Holds just the columns the body names. With {"baslik": null} the title is cleared and the
    // other three fields keep their values.
    QMap<QString, Deger> yeni;
    // Unlike the reminder, the day can't be cleared: a null that yields no date ends as a TARIH
    // error.
    if (g.var(QStringLiteral("tarih"))) {
        if (const auto tarih = g.tarih(QStringLiteral("tarih")))
            yeni.insert(QStringLiteral("tarih"), deger::tarih_yaz(*tarih));
        else if (!h.var(QStringLiteral("tarih")))
            h.govde(QStringLiteral("tarih"), mesaj::TARIH);
    }
    if (g.var(QStringLiteral("baslik")))
        yeni.insert(QStringLiteral("baslik"), kayit::deger_ya_da_null(g.metin(QStringLiteral("baslik"), 200)));
    if (g.var(QStringLiteral("icerik")))
        yeni.insert(QStringLiteral("icerik"), g.zorunlu_metin(QStringLiteral("icerik"), QStringLiteral("Not içeriği boş olamaz."), 10000));
    if (g.var(QStringLiteral("hatirlatma_tarihi"))) {
        const auto hatirlatma = g.tarih(QStringLiteral("hatirlatma_tarihi"));
        yeni.insert(QStringLiteral("hatirlatma_tarihi"), hatirlatma ? Deger(deger::tarih_yaz(*hatirlatma)) : Deger());
    }
    g.bitir();
    // The update, the re-read and the audit entry share one transaction, committed by onayla().
    Islem t(b.db);
    kayit::sutunlari_yaz(b, QStringLiteral("not_kaydi"), id, yeni);
    const QJsonObject simdi = not_kaydi(*tek_satir(b.db, QStringLiteral("SELECT * FROM not_kaydi WHERE id=?"), {id}));
    const QString fark = denetim::degisiklikler(
        eski, simdi, {QStringLiteral("tarih"), QStringLiteral("baslik"), QStringLiteral("icerik"), QStringLiteral("hatirlatma_tarihi")});
    // Sending the values a note already has leaves fark empty: no audit entry is written, yet the
    // reply is still the note.
    if (!fark.isEmpty())
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("not"), id, simdi.value(QStringLiteral("company_id")).toString(),
                         QStringLiteral("Not güncellendi: %1").arg(ozet(simdi)), fark, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(simdi);
}

Yanit sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("defter")});
    const QString id = b.parametre(QStringLiteral("id"));
    // Read before the delete, because the company id, the summary and the audited field values all
    // come from the row.
    const QJsonObject n = kayit::bul(b, QStringLiteral("not_kaydi"), id);
    Islem t(b.db);
    kayit::silip_kaydet(b, QStringLiteral("not_kaydi"), id, QStringLiteral("not"), n.value(QStringLiteral("company_id")).toString(),
                        QStringLiteral("Not silindi: %1").arg(ozet(n)),
                        denetim::alanlar(n, {QStringLiteral("tarih"), QStringLiteral("baslik"), QStringLiteral("icerik"), QStringLiteral("hatirlatma_tarihi")}));
    t.onayla();
    return Yanit::bos();
}

} // namespace defter_ic

void defter_yollari(Yonlendirici& y)
{
    using namespace defter_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/defter"), Erisim::Oturumlu, notlar);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/defter"), Erisim::Oturumlu, ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/defter/{id}"), Erisim::Oturumlu, guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/defter/{id}"), Erisim::Oturumlu, sil);

    // Lets denetim count the notes that belong to a company; the placeholder takes the company id.
    denetim::kullanim_kaydet(QStringLiteral("sirket"), QStringLiteral("not"), QStringLiteral("SELECT count(*) FROM not_kaydi WHERE company_id=?"));
    // Hooks for undoing a change to a note: the same permission as the routes, a check that the
    // company still exists, and a reader giving the note's current state in not_kaydi's shape.
    denetim::geri_alinabilir_kaydet({QStringLiteral("not"), QStringLiteral("not_kaydi"), [](Baglam& b) { b.yetki_gerek({QStringLiteral("defter")}); },
                                     [](Baglam& b, QJsonObject& s, const QJsonObject&) { kayit::sirket_hala_var(b, s); }, nullptr,
                                     [](Baglam& b, const QString& id) { return not_kaydi(kayit::bul(b, QStringLiteral("not_kaydi"), id)); }});
}
