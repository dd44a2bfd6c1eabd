// Lot stock ("/stok/..."): the stock balance, write-offs and their undo, stock movements.

#include "denetim.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "json_yazici.h"
#include "kripto.h"
#include "stok.h"
#include "sunucu.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "yollar.h"

#include <QJsonArray>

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

struct Hareket {
    QString tarih;
    QString sira;   // creation stamp, then line position
    QJsonObject satir;
};

Yanit hareketler(Baglam& b)
{
    const QJsonObject sirket = sorgu_sirketi(b);
    const QString company = sirket.value(QStringLiteral("id")).toString();
    const QString ana = sirket.value(QStringLiteral("ana_para_birimi")).toString();
    QList<Hareket> l;
    auto sira = [](const QString& damga, qint64 n) { return damga + QStringLiteral("#%1").arg(n, 6, 10, QLatin1Char('0')); };
    // A purchase or sales line, read alike by both queries below (a sales line may have lost
    // its lot).
    // Amounts and prices in base currency, by the document's rate, as every report sums them.
    auto kalem_hareketi = [&](Sorgu& s, const QString& tip) {
        const QString pb = s.metin(12);
        const QJsonValue kur = s.bos_mu(13) ? QJsonValue() : QJsonValue(s.metin(13));
        l.append({s.metin(0), sira(s.metin(10), s.tam(11)),
                  QJsonObject{{QStringLiteral("tarih"), s.metin(0)},
                              {QStringLiteral("hareket_tipi"), tip},
                              {QStringLiteral("fis_no"), s.metin(1)},
                              {QStringLiteral("cari_unvan"), s.metin(2)},
                              {QStringLiteral("parti_no"), s.metin(3)},
                              {QStringLiteral("depo_kodu"), s.metin(4)},
                              {QStringLiteral("koli"), s.bos_mu(5) ? QJsonValue() : QJsonValue(s.tam(5))},
                              {QStringLiteral("net_kilo"), s.bos_mu(6) ? QJsonValue() : QJsonValue(kilo_metni(s.tam(6)))},
                              {QStringLiteral("fiyat"), fiyat_cevir(s.metin(7), pb, kur, ana)},
                              {QStringLiteral("tutar"), para(cevir(s.tam(8), pb, kur, ana))},
                              {QStringLiteral("lot_id"), s.bos_mu(9) ? QJsonValue() : QJsonValue(s.metin(9))}}});
    };
    {
        Sorgu s(b.db,
                QStringLiteral("SELECT a.tarih, coalesce(a.fis_no, a.parti_no), c.unvan, a.parti_no, d.kod, k.adet, k.net_gram, k.fiyat, "
                               "k.tutar_kurus, l.id, a.olusturma_tarihi, k.sira, a.para_birimi, a.kur_degeri FROM lotlar l JOIN alis_kalemleri k ON k.id=l.kalem_id "
                               "JOIN alis_faturalari a ON a.id=l.fatura_id JOIN cari c ON c.id=a.business_partner_id "
                               "JOIN depo d ON d.id=l.depot_id WHERE l.company_id=?"),
                {company});
        while (s.adim())
            kalem_hareketi(s, QStringLiteral("giris"));
    }
    {
        Sorgu s(b.db,
                QStringLiteral("SELECT f.tarih, f.fis_no, c.unvan, coalesce(a.parti_no, k.oksuz_parti_no), coalesce(d.kod, ''), k.koli_sayisi, "
                               "k.net_gram, k.fiyat, k.tutar_kurus, k.lot_id, f.olusturma_tarihi, k.sira, f.para_birimi, f.kur_degeri FROM satis_kalemleri k "
                               "JOIN satis_faturalari f ON f.id=k.fatura_id JOIN cari c ON c.id=f.business_partner_id "
                               "LEFT JOIN lotlar l ON l.id=k.lot_id LEFT JOIN alis_faturalari a ON a.id=l.fatura_id "
                               "LEFT JOIN depo d ON d.id=l.depot_id WHERE k.company_id=?"),
                {company});
        while (s.adim())
            kalem_hareketi(s, QStringLiteral("cikis"));
    }
    {
        Sorgu s(b.db,
                QStringLiteral("SELECT f.tarih, a.parti_no, d.kod, f.koli_sayisi, f.kilo_gram, f.lot_id, f.olusturma_tarihi FROM fireler f "
                               "JOIN lotlar l ON l.id=f.lot_id JOIN alis_faturalari a ON a.id=l.fatura_id JOIN depo d ON d.id=l.depot_id "
                               "WHERE f.company_id=?"),
                {company});
        while (s.adim())
            l.append({s.metin(0), sira(s.metin(6), 0),
                      QJsonObject{{QStringLiteral("tarih"), s.metin(0)},
                                  {QStringLiteral("hareket_tipi"), QStringLiteral("fire")},
                                  {QStringLiteral("fis_no"), QString()},
                                  {QStringLiteral("cari_unvan"), QString()},
                                  {QStringLiteral("parti_no"), s.metin(1)},
                                  {QStringLiteral("depo_kodu"), s.metin(2)},
                                  {QStringLiteral("koli"), s.bos_mu(3) ? QJsonValue() : QJsonValue(s.tam(3))},
                                  {QStringLiteral("net_kilo"), s.bos_mu(4) ? QJsonValue() : QJsonValue(kilo_metni(s.tam(4)))},
                                  {QStringLiteral("fiyat"), QStringLiteral("0.00")},
                                  {QStringLiteral("tutar"), QStringLiteral("0.00")},
                                  {QStringLiteral("lot_id"), s.metin(5)}}});
    }
    std::stable_sort(l.begin(), l.end(), [](const Hareket& a, const Hareket& c) {
        if (a.tarih != c.tarih)
            return a.tarih < c.tarih;
        return a.sira < c.sira;
    });
    QJsonArray a;
    for (const Hareket& h : l)
        a.append(h.satir);
    return Yanit::tamam(a);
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
