/*
 * Fills the database with records, either from a fixture body of named arrays (fikstur) or as a
 * fixed demo business (demo). A registry maps each array name to a sort number and a create
 * function; fikstur walks it in number order and keeps the ids it gets under their ref names, so
 * that later elements can point at earlier ones. Both act under a system identity bound to a
 * business. fikstur opens its own transaction, while demo opens none.
 */
#include "tohum.h"

#include "denetim.h"
#include "sunucu.h"
#include "yol_defter.h"
#include "yol_kartlar.h"
#include "yol_kasa.h"
#include "yol_kullanicilar.h"
#include "yol_listeler.h"
#include "yol_sirketler.h"
#include "ticaret_tohum.h"

#include <QJsonArray>
#include <QMap>

namespace tohum_ic {

struct Dizi {
    int sira;
    QString ad;
    tohum::Olusturucu olustur;
};

QMap<QString, Dizi>& diziler()
{
    static QMap<QString, Dizi> m;
    return m;
}

Kimlik sistem(const QString& tenant)
{
    Kimlik k;
    k.sistem = true;
    k.kullanici_adi = QStringLiteral("sistem");
    k.rol = QStringLiteral("admin");
    k.tenant_id = tenant;
    return k;
}

// {"ref": "<name>"} anywhere in the element becomes the id of that element.
QJsonValue cozumle(const QJsonValue& v, const QJsonObject& refler, const QString& yer)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // Only an object whose single key is "ref" is a reference. {"ref": "c1"} becomes the id of
        // c1, while {"ref": "c1", "unvan": "X"} is an element naming itself and keeps its ref for
        // fikstur to read.
        if (o.size() == 1 && o.contains(QStringLiteral("ref"))) {
            const QString ad = o.value(QStringLiteral("ref")).toString();
            // The map holds only what earlier elements set, so a ref can point backwards but not
            // forwards, by array order and then by place in the list. Dotted names such as
            // "a1.lot1" are plain keys here.
            if (!refler.contains(ad))
                alan_hatasi(QStringLiteral("body"), yer, QStringLiteral("Bilinmeyen ref: %1.").arg(ad));
            return refler.value(ad);
        }
        QJsonObject r;
        for (auto it = o.begin(); it != o.end(); ++it)
            r.insert(it.key(), cozumle(it.value(), refler, yer));
        return r;
    }
    if (v.isArray()) {
        QJsonArray a;
        for (const QJsonValue& e : v.toArray())
            a.append(cozumle(e, refler, yer));
        return a;
    }
    return v;
}

void kayitli_dizileri_ekle()
{
    using tohum::dizi_kaydet;
    static bool eklendi = false;
    // The arrays are registered once, on the first fixture of the process; later calls find them
    // in the static map.
    if (eklendi)
        return;
    eklendi = true;
    // The numbers put parents before children: a business, then its companies, then what belongs
    // to a company. isletme_olustur gives a bare id, so it is wrapped in an object with "id", the
    // key fikstur reads for refs.
    dizi_kaydet(QStringLiteral("kiracilar"), 10, [](Baglam& b, const QJsonObject& e) {
        AlanHatalari h;
        Govde g(e, h);
        const QString ad = g.zorunlu_metin(QStringLiteral("ad"), QStringLiteral("Ad zorunlu."), 200);
        const QString olusturma = g.metin(QStringLiteral("olusturma_tarihi")).value_or(QString());
        g.bitir();
        const QString id = isletme_olustur(b, ad, olusturma);
        return QJsonObject{{QStringLiteral("id"), id}};
    });
    dizi_kaydet(QStringLiteral("sirketler"), 20, [](Baglam& b, const QJsonObject& e) { return sirket_olustur(b, e); });
    dizi_kaydet(QStringLiteral("depolar"), 30, depo_olustur);
    dizi_kaydet(QStringLiteral("donemler"), 40, donem_tohumu);
    dizi_kaydet(QStringLiteral("kasalar"), 50, kasa_olustur);
    dizi_kaydet(QStringLiteral("cariler"), 60, cari_olustur);
    dizi_kaydet(QStringLiteral("stok_kartlari"), 70, stok_karti_olustur);
    dizi_kaydet(QStringLiteral("kullanicilar"), 80, [](Baglam& b, const QJsonObject& e) { return kullanici_olustur(b, e); });
    dizi_kaydet(QStringLiteral("liste_ogeleri"), 90, liste_ogesi_olustur);
    dizi_kaydet(QStringLiteral("notlar"), 100, not_olustur);
    dizi_kaydet(QStringLiteral("kasa_hareketleri"), 110, kasa_hareketi_olustur);
    ticaret_dizilerini_kaydet();
}

// The business of a fixture element: its `tenant_id`, else the business of its
// `company_id`, else the first business of the database.
QString elemanin_isletmesi(Baglam& b, const QJsonObject& e)
{
    // Runs after the refs are resolved, so tenant_id and company_id are ids by now. A tenant_id
    // text is taken as it stands, without a lookup; a company_id that finds no row falls through
    // to the first business.
    if (e.value(QStringLiteral("tenant_id")).isString())
        return e.value(QStringLiteral("tenant_id")).toString();
    if (e.value(QStringLiteral("company_id")).isString())
        if (const auto t = metin_degeri(b.db, QStringLiteral("SELECT tenant_id FROM sirket WHERE id=?"), {e.value(QStringLiteral("company_id")).toString()}))
            return *t;
    // With no business in the database the result is empty, which fikstur reports for every array
    // but "kiracilar".
    return metin_degeri(b.db, QStringLiteral("SELECT id FROM kiraci ORDER BY rowid LIMIT 1")).value_or(QString());
}

} // namespace tohum_ic

namespace tohum {

// Registering a name again replaces its entry, as QMap::insert overwrites.
void dizi_kaydet(const QString& ad, int sira, Olusturucu olustur) { tohum_ic::diziler().insert(ad, {sira, ad, std::move(olustur)}); }

void demo(Baglam& b, const QString& sifre, const QString& pin, bool ticaret)
{
    // The identity starts without a business because none exists yet. Once isletme_olustur has
    // given the id it is filled in, and the later create calls run inside that business.
    b.ben = tohum_ic::sistem(QString());
    b.terminal.clear();
    b.ben->tenant_id = isletme_olustur(b, QStringLiteral("Demo Hal Ticaret"));
    const QDate bugun = b.bugun();
    const QJsonObject sirket = sirket_olustur(b,
                                              QJsonObject{{QStringLiteral("unvan"), QStringLiteral("Demo Sebze Meyve Ticaret Ltd. Şti.")},
                                                          {QStringLiteral("ulke"), QStringLiteral("Türkiye")},
                                                          {QStringLiteral("ana_para_birimi"), QStringLiteral("TRY")},
                                                          {QStringLiteral("satis_fis_onek"), QStringLiteral("DM")},
                                                          {QStringLiteral("il"), QStringLiteral("Antalya")},
                                                          {QStringLiteral("ilce"), QStringLiteral("Muratpaşa")},
                                                          {QStringLiteral("adres"), QStringLiteral("Toptancı Hali, Blok C No: 12")},
                                                          {QStringLiteral("telefon"), QStringLiteral("0242 000 00 00")},
                                                          {QStringLiteral("vergi_dairesi"), QStringLiteral("Antalya Kurumlar")},
                                                          {QStringLiteral("vergi_no"), QStringLiteral("0000000000")}},
                                              QDate(bugun.year(), 1, 1));
    const QString s = sirket.value(QStringLiteral("id")).toString();
    // Must come before ticaret_demosu, which takes the business's first user as the creator of its
    // records.
    kullanici_olustur(b, QJsonObject{{QStringLiteral("kullanici_adi"), QStringLiteral("yonetici")},
                                     {QStringLiteral("ad_soyad"), QStringLiteral("Demo Yönetici")},
                                     {QStringLiteral("rol"), QStringLiteral("admin")},
                                     {QStringLiteral("gorev"), QStringLiteral("İşletme sahibi")},
                                     {QStringLiteral("email"), QStringLiteral("yonetici@demo.invalid")},
                                     {QStringLiteral("yetkiler"), QJsonValue()},
                                     {QStringLiteral("sifre"), sifre},
                                     {QStringLiteral("pin"), pin}});
    depo_olustur(b, QJsonObject{{QStringLiteral("company_id"), s}, {QStringLiteral("kod"), QStringLiteral("ANA")},
                                {QStringLiteral("ad"), QStringLiteral("Ana depo")}, {QStringLiteral("adres"), QStringLiteral("Toptancı Hali, Blok C")}});
    kasa_olustur(b, QJsonObject{{QStringLiteral("company_id"), s}, {QStringLiteral("kod"), QStringLiteral("MERKEZ")},
                                {QStringLiteral("ad"), QStringLiteral("Merkez kasa")}, {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                                {QStringLiteral("varsayilan"), true}});
    // ticaret_demosu looks these partners up by the same text, so a renamed one must change there
    // too. Kaya is both customer and supplier because the demo buys from it and sells to it.
    const QList<QPair<QString, QJsonObject>> cariler{
        {QStringLiteral("Yılmaz Tarım Ürünleri"), {{QStringLiteral("kart_tipi"), QStringLiteral("tedarikci")}}},
        {QStringLiteral("Akdeniz Meyve Pazarı"), {{QStringLiteral("kart_tipi"), QStringLiteral("musteri")}}},
        {QStringLiteral("Kaya Gıda Ltd."), {{QStringLiteral("kart_tipi"), QStringLiteral("musteri_ve_tedarikci")}}},
        {QStringLiteral("Özdemir Manav"), {{QStringLiteral("kart_tipi"), QStringLiteral("musteri")}, {QStringLiteral("gsm"), QStringLiteral("0555 000 00 01")}}},
    };
    for (const auto& [unvan, ek] : cariler) {
        QJsonObject g = ek;
        g.insert(QStringLiteral("company_id"), s);
        g.insert(QStringLiteral("unvan"), unvan);
        cari_olustur(b, g);
    }
    struct Kart {
        const char* ad;
        const char* tip;
        const char* olcum;
        const char* birim;
        const char* grup;
    };
    // The measure has to suit the demo's lines: the three weighed cards are traded with kilos,
    // Marul and Nakliye by count. Nakliye is a service with no group, so its null leaves the
    // "grup" key out.
    const Kart kartlar[] = {{"Domates", "urun", "agirlik", "kg", "Sebze"},
                            {"Salatalık", "urun", "agirlik", "kg", "Sebze"},
                            {"Portakal", "urun", "agirlik", "kg", "Meyve"},
                            {"Marul", "urun", "adet", "adet", "Sebze"},
                            {"Nakliye", "hizmet", "adet", "adet", nullptr}};
    for (const Kart& k : kartlar) {
        QJsonObject g{{QStringLiteral("company_id"), s},
                      {QStringLiteral("ad"), QString::fromUtf8(k.ad)},
                      {QStringLiteral("stok_tipi"), QString::fromUtf8(k.tip)},
                      {QStringLiteral("olcum"), QString::fromUtf8(k.olcum)},
                      {QStringLiteral("birim"), QString::fromUtf8(k.birim)}};
        if (k.grup)
            g.insert(QStringLiteral("grup"), QString::fromUtf8(k.grup));
        stok_karti_olustur(b, g);
    }
    if (ticaret)
        ticaret_demosu(b, s);
}

QJsonObject fikstur(Baglam& b, const QJsonObject& govde)
{
    tohum_ic::kayitli_dizileri_ekle();
    QList<tohum_ic::Dizi> sirali = tohum_ic::diziler().values();
    // values() comes out in alphabetical order, which would put "alislar" (120) before "kiracilar"
    // (10), so the arrays are sorted by number.
    std::sort(sirali.begin(), sirali.end(), [](const tohum_ic::Dizi& a, const tohum_ic::Dizi& c) { return a.sira < c.sira; });
    AlanHatalari h;
    // The keys of the whole body are checked before anything is written, and the errors are
    // gathered so that one reply can name them all.
    for (auto it = govde.begin(); it != govde.end(); ++it) {
        if (!tohum_ic::diziler().contains(it.key()))
            h.govde(it.key(), mesaj::BILINMEYEN_ALAN);
        else if (!it.value().isArray())
            h.govde(it.key(), QStringLiteral("Liste olmalı."));
    }
    h.firlat();

    QJsonObject refler;
    b.tohum = true;
    // One transaction spans all the arrays. onayla is reached only after the last element, so an
    // error in any of them leaves before the commit.
    Islem t(b.db);
    for (const tohum_ic::Dizi& d : sirali) {
        // An array left out of the body reads as empty and is skipped.
        const QJsonArray elemanlar = govde.value(d.ad).toArray();
        for (int i = 0; i < elemanlar.size(); ++i) {
            const QString yer = QStringLiteral("%1[%2]").arg(d.ad).arg(i);
            // Stays outside the try because it is given yer itself; the catch below would add the
            // element's name a second time. An element that is not an object becomes an empty one.
            QJsonObject e = tohum_ic::cozumle(elemanlar.at(i), refler, yer).toObject();
            const QString ref = e.value(QStringLiteral("ref")).toString();
            // The ref belongs to the fixture, not to the record, so it is taken out before the
            // create function sees the body.
            e.remove(QStringLiteral("ref"));
            const QString tenant = d.ad == QLatin1String("kiracilar") ? QString() : tohum_ic::elemanin_isletmesi(b, e);
            if (d.ad != QLatin1String("kiracilar") && tenant.isEmpty())
                alan_hatasi(QStringLiteral("body"), yer, QStringLiteral("Önce bir işletme gerekir (kiracilar ya da demo)."));
            // Set anew for each element, since neighbours in one array may belong to different
            // businesses.
            b.ben = tohum_ic::sistem(tenant);
            try {
                const QJsonObject kayit = d.olustur(b, e);
                if (!ref.isEmpty()) {
                    // A repeated ref takes the newer id. A record without "id" gives an undefined
                    // value, which QJsonObject::insert treats as a removal, so its name stays
                    // unknown to later elements.
                    refler.insert(ref, kayit.value(QStringLiteral("id")));
                    // Parts a record makes with it (the lots of a purchase) are named
                    // "<ref>.<part>".
                    const QJsonObject ek = kayit.value(QStringLiteral("_ek_refler")).toObject();
                    for (auto it = ek.begin(); it != ek.end(); ++it)
                        refler.insert(ref + QLatin1Char('.') + it.key(), it.value());
                }
            } catch (Ret& r) {
                // Field errors name the element they came from.
                if (r.detay.isArray()) {
                    QJsonArray l;
                    for (const QJsonValue& v : r.detay.toArray()) {
                        QJsonObject o = v.toObject();
                        QJsonArray loc{QStringLiteral("body"), yer};
                        const QJsonArray eski = o.value(QStringLiteral("loc")).toArray();
                        // Starts at 1 to drop the old head, which is replaced by "body" and the
                        // element. A loc of ["body", "tarih"] from the third purchase becomes
                        // ["body", "alislar[2]", "tarih"].
                        for (int j = 1; j < eski.size(); ++j)
                            loc.append(eski.at(j));
                        o.insert(QStringLiteral("loc"), loc);
                        l.append(o);
                    }
                    r.detay = l;
                }
                // Rethrows the caught object itself, so the caller gets the rewritten detay with
                // the rest of the error unchanged.
                throw;
            }
        }
    }
    t.onayla();
    return refler;
}

} // namespace tohum
