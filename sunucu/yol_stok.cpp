// Lot stock ("/stok/..."): the stock balance, write-offs and their undo, stock movements.

#include "denetim.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "json_yazici.h"
#include "kripto.h"
#include "sorgu_plani.h"
#include "stok.h"
#include "sunucu.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "yollar.h"

#include <QJsonArray>
#include <string>
#include <string_view>
#include <unordered_map>

namespace stok_yol_ic {

using namespace ticaret;

const QStringList SEBEPLER{QStringLiteral("curudu"), QStringLiteral("ezildi"), QStringLiteral("eksik_cikti"), QStringLiteral("diger")};

Yanit bakiye(Baglam& b)
{
    const QJsonObject sirket = sorgu_sirketi(b);
    const QString company = sirket.value(QStringLiteral("id")).toString();
    stok::Secim secim;
    const QString depo = b.sorgu(QStringLiteral("depot_id")).trimmed();
    if (!depo.isEmpty()) {
        if (!tek_satir(b.db, QStringLiteral("SELECT id FROM depo WHERE id=? AND company_id=?"), {depo, company}))
            red(QStringLiteral("Depo bulunamadı."));
        secim.depo_id = depo;
    }
    const bool sadece_bakiyeli = sorgu_mantiksal(b, QStringLiteral("sadece_bakiyeli"));
    JsonYazici y;
    stok::bakiye_yaz(b, company, secim, sadece_bakiyeli, y);
    return Yanit::metin(200, y.al());
}

Yanit sifirla(Baglam& b)
{
    using govde_kurali::Tur;
    static const govde_kurali::Kural kural{
        {QStringLiteral("tenant_id"), Tur::Kimlik}, {QStringLiteral("company_id"), Tur::Kimlik},  {QStringLiteral("lot_id"), Tur::Kimlik},
        {QStringLiteral("kilo"), Tur::Kilo},        {QStringLiteral("koli_sayisi"), Tur::Tam},    {QStringLiteral("sebep"), Tur::Metin, 20},
        {QStringLiteral("aciklama"), Tur::Metin, 1000}, {QStringLiteral("olusturan_kullanici_id"), Tur::Kimlik},
        {QStringLiteral("istek_kimligi"), Tur::Metin, 100},
    };
    b.yetki_gerek({QStringLiteral("stok")});
    const QJsonObject g = govde(b, kural);
    const auto istek = istek_kaydi::hazirla(g, {QStringLiteral("kilo"), QStringLiteral("koli_sayisi")});
    if (!istek)
        return kayit::islemde_olustur(b, g, [](Baglam& b_, const QJsonObject& g_) { return fire_olustur(b_, g_); });
    // BEGIN IMMEDIATE before the lookup: of two identical requests the second finds the first,
    // and the lot is written off once.
    Islem t(b.db);
    const QString company = sirket_oku(b, g).value(QStringLiteral("id")).toString();
    if (const auto k = istek_kaydi::bul(b, *istek, istek_kaydi::FIRE, company)) {
        // The write-off keeps no column for the id (as the cards): one undone since is its
        // row again, one deleted is gone.
        const auto satir = tek_satir(b.db, QStringLiteral("SELECT * FROM fireler WHERE id=?"), {k->kayit_id});
        if (!satir)
            istek_kaydi::silinmis(istek_kaydi::FIRE);
        QJsonObject f = stok::fire_kaydi(b, *satir);
        if (const auto lot = stok::lot(b, company, satir->value(QStringLiteral("lot_id")).toString()))
            f.insert(QStringLiteral("lot"), lot->satir());
        return Yanit::tamam(f);
    }
    QJsonObject govde_ = g;
    govde_.remove(QStringLiteral("istek_kimligi"));
    const QJsonObject r = fire_olustur(b, govde_);
    istek_kaydi::kaydet(b, *istek, istek_kaydi::FIRE, company, r.value(QStringLiteral("id")).toString());
    t.onayla();
    return Yanit::olusturuldu(r);
}

Yanit fireler(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    QString sql = QStringLiteral("SELECT * FROM fireler WHERE company_id=?");
    QList<Deger> d{company};
    sql += tarih_kosulu(b, d, QStringLiteral("tarih"));
    QJsonArray l;
    for (const QJsonObject& s : satirlar(b.db, sql + QStringLiteral(" ORDER BY tarih DESC, olusturma_tarihi DESC, rowid DESC"), d))
        l.append(stok::fire_kaydi(b, s));
    return Yanit::tamam(l);
}

Yanit fire_sil(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("stok")});
    const QString id = b.parametre(QStringLiteral("id"));
    Islem t(b.db);
    const auto f = tek_satir(b.db, QStringLiteral("SELECT * FROM fireler WHERE id=? AND tenant_id=?"), {id, b.tenant()});
    if (!f)
        bulunamadi(QStringLiteral("Fire kaydı bulunamadı."));
    devredilmemis(b, f->value(QStringLiteral("period_id")).toString());
    const QJsonObject kayit = stok::fire_kaydi(b, *f);
    const QJsonObject goruntu = denetim::anlik_goruntu(b.db, QStringLiteral("fireler"), id);
    yurut(b.db, QStringLiteral("DELETE FROM fireler WHERE id=?"), {id});
    denetim::yaz(b, {QStringLiteral("silme"), QStringLiteral("fire"), id, f->value(QStringLiteral("company_id")).toString(),
                     QStringLiteral("Fire kaydı silindi: %1").arg(fire_ozeti(kayit)), {}, goruntu, {}, {}});
    t.onayla();
    return Yanit::bos();
}

// The stock movement report's three reads, each in the report's order: by date, then the
// document's creation stamp with the line's position ("<stamp>#000003"), then the order the
// documents were written. The purchases and the write-offs by their company's date index,
// the sales by their day index, each sale's lines from the line index alone (each line keeps
// its lot and its lot's purchase number).
const QString GIRIS_HAREKETLERI = sorgu_plani::kaydet(
    "stok_hareketleri_giris",
    QStringLiteral("SELECT a.tarih, a.olusturma_tarihi || '#' || printf('%06d', k.sira), coalesce(a.fis_no, a.parti_no), a.business_partner_id, a.parti_no, "
                   "l.depot_id, k.adet, k.net_gram, k.fiyat, k.tutar_kurus, l.id, a.para_birimi, a.kur_degeri FROM alis_faturalari a "
                   "CROSS JOIN alis_kalemleri k ON k.fatura_id=a.id CROSS JOIN lotlar l ON l.kalem_id=k.id "
                   "WHERE a.company_id=?1 AND l.company_id=?1 AND l.fatura_id=a.id "
                   "ORDER BY a.tarih, a.olusturma_tarihi || '#' || printf('%06d', k.sira), a.rowid"));
const QString CIKIS_HAREKETLERI = sorgu_plani::kaydet(
    "stok_hareketleri_cikis",
    QStringLiteral("SELECT f.tarih, f.olusturma_tarihi || '#' || printf('%06d', k.sira), f.fis_no, f.business_partner_id, "
                   "coalesce(k.lot_parti_no, k.oksuz_parti_no), k.lot_id, k.koli_sayisi, k.net_gram, k.fiyat, k.tutar_kurus, f.para_birimi, f.kur_degeri "
                   "FROM satis_faturalari f JOIN satis_kalemleri k ON k.fatura_id=f.id WHERE f.company_id=?1 "
                   "ORDER BY f.tarih, f.olusturma_tarihi || '#' || printf('%06d', k.sira), f.rowid"));
const QString FIRE_HAREKETLERI = sorgu_plani::kaydet(
    "stok_hareketleri_fire",
    QStringLiteral("SELECT f.tarih, f.olusturma_tarihi || '#000000', a.parti_no, l.depot_id, f.koli_sayisi, f.kilo_gram, f.lot_id FROM fireler f "
                   "JOIN lotlar l ON l.id=f.lot_id JOIN alis_faturalari a ON a.id=l.fatura_id WHERE f.company_id=?1 "
                   "ORDER BY f.tarih, f.olusturma_tarihi || '#000000', f.rowid"));

// Texts of a few hundred or thousand records (names, codes), looked up by the bytes a
// statement gives.
class Sozluk
{
public:
    Sozluk(Veritabani& db, const QString& sql, const QList<Deger>& d)
    {
        Sorgu s(db, sql, d);
        while (s.adim())
            m_.emplace(std::string(s.utf8(0).data(), size_t(s.utf8(0).size())), std::string(s.utf8(1).data(), size_t(s.utf8(1).size())));
    }
    // Nothing (a null view) when the key is not there.
    QByteArrayView bul(QByteArrayView k) const
    {
        anahtar_.assign(k.data(), size_t(k.size()));
        const auto i = m_.find(anahtar_);
        return i == m_.end() ? QByteArrayView() : QByteArrayView(i->second.data(), qsizetype(i->second.size()));
    }

private:
    std::unordered_map<std::string, std::string> m_;
    mutable std::string anahtar_;
};

void hareketleri_yaz(Veritabani& db, const QString& company, const QString& ana, JsonYazici& y)
{
    const QList<Deger> d{company};
    const Sozluk unvanlar(db, QStringLiteral("SELECT id, unvan FROM cari WHERE company_id=?1"), d);
    const Sozluk depolar(db, QStringLiteral("SELECT id, kod FROM depo WHERE company_id=?1"), d);
    // A sales line's lot gives its warehouse.
    const Sozluk lot_depolari(db, QStringLiteral("SELECT l.id, d.kod FROM lotlar l JOIN depo d ON d.id=l.depot_id WHERE l.company_id=?1"), d);
    Sorgu g(db, GIRIS_HAREKETLERI, d), c(db, CIKIS_HAREKETLERI, d), f(db, FIRE_HAREKETLERI, d);
    bool var[3] = {g.adim(), c.adim(), f.adim()};
    Sorgu* sorgular[3] = {&g, &c, &f};
    auto gorunum = [](QByteArrayView v) { return std::string_view(v.data(), size_t(v.size())); };
    // Amounts and prices in base currency, by the document's rate, as every report sums them.
    auto tutarlar = [&](Sorgu& s, int fiyat, int tutar, int pb, int kur) {
        const QString para_birimi = s.metin(pb);
        const QJsonValue k = s.bos_mu(kur) ? QJsonValue() : QJsonValue(s.metin(kur));
        y.anahtar("fiyat").metin(fiyat_cevir(s.metin(fiyat), para_birimi, k, ana));
        y.anahtar("hareket_tipi");
        return cevir(s.tam(tutar), para_birimi, k, ana);
    };
    auto miktar = [&](Sorgu& s, int koli) {
        y.anahtar("koli");
        if (s.bos_mu(koli))
            y.bos();
        else
            y.tam(s.tam(koli));
    };
    auto kilo = [&](Sorgu& s, int gram) {
        y.anahtar("net_kilo");
        if (s.bos_mu(gram))
            y.bos();
        else
            y.sabit(s.tam(gram), 3);
    };
    y.dizi_ac();
    for (;;) {
        // The earliest of the three; of equal keys the purchase, then the sale, then the
        // write-off, as the report always listed them.
        int i = -1;
        for (int j = 0; j < 3; ++j) {
            if (!var[j])
                continue;
            if (i < 0) {
                i = j;
                continue;
            }
            Sorgu& a = *sorgular[j];
            Sorgu& en = *sorgular[i];
            const int t = gorunum(a.utf8(0)).compare(gorunum(en.utf8(0)));
            if (t < 0 || (t == 0 && gorunum(a.utf8(1)).compare(gorunum(en.utf8(1))) < 0))
                i = j;
        }
        if (i < 0)
            break;
        Sorgu& s = *sorgular[i];
        y.nesne_ac();
        if (i == 0) {
            y.anahtar("cari_unvan").utf8(unvanlar.bul(s.utf8(3)));
            y.anahtar("depo_kodu").utf8(depolar.bul(s.utf8(5)));
            y.anahtar("fis_no").utf8(s.utf8(2));
            const qint64 tutar = tutarlar(s, 8, 9, 11, 12);
            y.utf8("giris");
            miktar(s, 6);
            y.anahtar("lot_id").utf8(s.utf8(10));
            kilo(s, 7);
            y.anahtar("parti_no").utf8(s.utf8(4));
            y.anahtar("tarih").utf8(s.utf8(0));
            y.anahtar("tutar").sabit(tutar, 2);
        } else if (i == 1) {
            y.anahtar("cari_unvan").utf8(unvanlar.bul(s.utf8(3)));
            y.anahtar("depo_kodu").utf8(s.bos_mu(5) ? QByteArrayView() : lot_depolari.bul(s.utf8(5)));
            y.anahtar("fis_no").utf8(s.utf8(2));
            const qint64 tutar = tutarlar(s, 8, 9, 10, 11);
            y.utf8("cikis");
            miktar(s, 6);
            y.anahtar("lot_id");
            if (s.bos_mu(5))
                y.bos();
            else
                y.utf8(s.utf8(5));
            kilo(s, 7);
            y.anahtar("parti_no").utf8(s.utf8(4));
            y.anahtar("tarih").utf8(s.utf8(0));
            y.anahtar("tutar").sabit(tutar, 2);
        } else {
            y.anahtar("cari_unvan").utf8("");
            y.anahtar("depo_kodu").utf8(depolar.bul(s.utf8(3)));
            y.anahtar("fis_no").utf8("");
            y.anahtar("fiyat").utf8("0.00");
            y.anahtar("hareket_tipi").utf8("fire");
            miktar(s, 4);
            y.anahtar("lot_id").utf8(s.utf8(6));
            kilo(s, 5);
            y.anahtar("parti_no").utf8(s.utf8(2));
            y.anahtar("tarih").utf8(s.utf8(0));
            y.anahtar("tutar").utf8("0.00");
        }
        y.nesne_kapat();
        y.akit();
        var[i] = s.adim();
    }
    y.dizi_kapat();
}

Yanit hareketler(Baglam& b)
{
    const QJsonObject sirket = sorgu_sirketi(b);
    const QString company = sirket.value(QStringLiteral("id")).toString();
    const QString ana = sirket.value(QStringLiteral("ana_para_birimi")).toString();
    Veritabani& db = b.db;
    return Yanit::akan([&db, company, ana](JsonYazici& y) { hareketleri_yaz(db, company, ana, y); });
}

} // namespace stok_yol_ic

QString fire_ozeti(const QJsonObject& f)
{
    QStringList p{f.value(QStringLiteral("stok_adi")).toString(), QStringLiteral("parti %1").arg(f.value(QStringLiteral("parti_no")).toString())};
    if (f.value(QStringLiteral("kilo")).isString())
        p << QStringLiteral("%1 kg").arg(ticaret::gosterim(*Ondalik::oku(f.value(QStringLiteral("kilo")).toString())));
    if (f.value(QStringLiteral("koli_sayisi")).isDouble())
        p << QStringLiteral("%1 adet").arg(qint64(f.value(QStringLiteral("koli_sayisi")).toDouble()));
    return p.join(QStringLiteral(" · "));
}

QJsonObject fire_olustur(Baglam& b, const QJsonObject& g)
{
    using namespace ticaret;
    kiraci_denetle(b, g);
    const QJsonObject sirket = sirket_oku(b, g);
    const QString company = sirket.value(QStringLiteral("id")).toString();
    const auto lot_id = kimlik_oku(g.value(QStringLiteral("lot_id")));
    const auto lot = lot_id ? stok::lot(b, company, *lot_id) : std::nullopt;
    if (!lot)
        red(QStringLiteral("Parti bulunamadı."));
    const auto kilo = ondalik_oku(g.value(QStringLiteral("kilo")), QStringLiteral("kilo"));
    const auto koli = ondalik_oku(g.value(QStringLiteral("koli_sayisi")), QStringLiteral("koli_sayisi"));
    if ((!kilo || kilo->isaret() <= 0) && (!koli || koli->isaret() <= 0))
        red(QStringLiteral("Çöpe atılacak kilo veya adet girilmeli."));
    if ((kilo && kilo->isaret() <= 0) || (koli && koli->isaret() <= 0))
        red(QStringLiteral("Miktar sıfırdan büyük olmalı."));
    const auto gram = kilo_oku(g.value(QStringLiteral("kilo")), QStringLiteral("kilo"));
    const auto adet = tam_oku(g.value(QStringLiteral("koli_sayisi")), QStringLiteral("koli_sayisi"));
    if (gram && !lot->gelen_gram)
        red(QStringLiteral("Bu partide kilo izlenmiyor."));
    if (adet && !lot->gelen_koli)
        red(QStringLiteral("Bu partide adet izlenmiyor."));
    const auto sebep = metin_oku(g.value(QStringLiteral("sebep")));
    if (!sebep || !stok_yol_ic::SEBEPLER.contains(*sebep))
        red(QStringLiteral("Geçersiz fire sebebi."));
    QDate tarih = b.bugun();
    // Fixtures may date a write-off in the past.
    if (b.tohum)
        if (const auto t = tarih_oku(g.value(QStringLiteral("tarih")), QStringLiteral("Tarih geçersiz.")))
            tarih = *t;
    const QString olusturma = olusturma_zamani(b, g);
    const QString donem = tarihin_donemi_gerek(b, company, tarih);
    devredilmemis(b, donem);
    // The remainder is read inside the write transaction, so two write-offs cannot both take it.
    if (gram && *gram > lot->kalan_gram().value_or(0))
        cakisma(QStringLiteral("Partide kalan: %1 kg. Daha fazlası düşülemez.").arg(gosterim(gramdan(lot->kalan_gram().value_or(0)))));
    if (adet && *adet > lot->kalan_koli().value_or(0))
        cakisma(QStringLiteral("Partide kalan adet: %1. Daha fazlası düşülemez.").arg(gosterim(Ondalik(lot->kalan_koli().value_or(0)))));
    const QString id = kripto::uuid4();
    yurut(b.db,
          QStringLiteral("INSERT INTO fireler (id, tenant_id, company_id, period_id, lot_id, tarih, kilo_gram, koli_sayisi, sebep, aciklama, "
                         "olusturan_kullanici_id, olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), company, donem, lot->id, deger::tarih_yaz(tarih), gram ? Deger(*gram) : Deger(), adet ? Deger(*adet) : Deger(), *sebep,
           kayit::deger_ya_da_null(metin_oku(g.value(QStringLiteral("aciklama")))), ticaret::olusturan(b, g), olusturma});
    QJsonObject f = stok::fire_kaydi(b, *tek_satir(b.db, QStringLiteral("SELECT * FROM fireler WHERE id=?"), {id}));
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("fire"), id, company, QStringLiteral("Fire eklendi: %1").arg(fire_ozeti(f)), {}, {}, {}, {}});
    f.insert(QStringLiteral("lot"), stok::lot(b, company, lot->id)->satir());
    return f;
}

void stok_yollari(Yonlendirici& y)
{
    using namespace stok_yol_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/stok/bakiye"), Erisim::Oturumlu, bakiye);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/stok/sifirla"), Erisim::Oturumlu, sifirla);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/stok/fireler"), Erisim::Oturumlu, fireler);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/stok/fireler/{id}"), Erisim::Oturumlu, fire_sil);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/stok/hareketler"), Erisim::Oturumlu, hareketler);

    denetim::geri_alinabilir_kaydet(
        {QStringLiteral("fire"), QStringLiteral("fireler"), [](Baglam& b) { b.yetki_gerek({QStringLiteral("stok")}); },
         [](Baglam& b, QJsonObject& s, const QJsonObject&) {
             kayit::sirket_hala_var(b, s);
             if (!tek_satir(b.db, QStringLiteral("SELECT id FROM lotlar WHERE id=?"), {s.value(QStringLiteral("lot_id")).toString()}))
                 cakisma(QStringLiteral("Fire kaydının partisi artık yok; geri alınamaz."));
             ticaret::devredilmemis(b, s.value(QStringLiteral("period_id")).toString());
         },
         nullptr,
         [](Baglam& b, const QString& id) {
             return stok::fire_kaydi(b, *tek_satir(b.db, QStringLiteral("SELECT * FROM fireler WHERE id=?"), {id}));
         }});
}
