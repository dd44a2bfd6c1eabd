// Lot stock ("/stok/..."): the stock balance, write-offs and their undo, stock movements.

#include "denetim.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "json_yazici.h"
#include "kripto.h"
#include "sirali_yazim.h"
#include "sorgu_plani.h"
#include "stok.h"
#include "sunucu.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "yollar.h"

#include <QJsonArray>
#include <charconv>
#include <cstring>
#include <deque>
#include <optional>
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
    // Written whole before it is sent: a reply of known length is read by the client into one
    // buffer of its size (a chunked one of megabytes grows step by step and reached it later).
    JsonYazici y;
    stok::BakiyeBolumu bolum;
    bolum.butun = true;
    stok::bakiye_yaz(b.db, company, secim, sadece_bakiyeli, y, bolum);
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
// its lot and its lot's purchase number). `aralik`: the condition of a date range (see
// SiraliParcalar), its bounds ?2 and ?3; the plans kept are those of a range between two dates.
QString giris_hareketleri(const QString& aralik)
{
    return QStringLiteral("SELECT a.tarih, a.olusturma_tarihi || '#' || printf('%06d', k.sira), coalesce(a.fis_no, a.parti_no), a.business_partner_id, a.parti_no, "
                          "l.depot_id, k.adet, k.net_gram, k.fiyat, k.tutar_kurus, l.id, a.para_birimi, a.kur_degeri FROM alis_faturalari a "
                          "CROSS JOIN alis_kalemleri k ON k.fatura_id=a.id CROSS JOIN lotlar l ON l.kalem_id=k.id "
                          "WHERE a.company_id=?1%1 AND l.company_id=?1 AND l.fatura_id=a.id "
                          "ORDER BY a.tarih, a.olusturma_tarihi || '#' || printf('%06d', k.sira), a.rowid")
        .arg(aralik);
}
QString cikis_hareketleri(const QString& aralik)
{
    return QStringLiteral("SELECT f.tarih, f.olusturma_tarihi || '#' || printf('%06d', k.sira), f.fis_no, f.business_partner_id, "
                          "coalesce(k.lot_parti_no, k.oksuz_parti_no), k.lot_id, k.koli_sayisi, k.net_gram, k.fiyat, k.tutar_kurus, f.para_birimi, f.kur_degeri "
                          "FROM satis_faturalari f JOIN satis_kalemleri k ON k.fatura_id=f.id WHERE f.company_id=?1%1 "
                          "ORDER BY f.tarih, f.olusturma_tarihi || '#' || printf('%06d', k.sira), f.rowid")
        .arg(aralik);
}
QString fire_hareketleri(const QString& aralik)
{
    return QStringLiteral("SELECT f.tarih, f.olusturma_tarihi || '#000000', a.parti_no, l.depot_id, f.koli_sayisi, f.kilo_gram, f.lot_id FROM fireler f "
                          "JOIN lotlar l ON l.id=f.lot_id JOIN alis_faturalari a ON a.id=l.fatura_id WHERE f.company_id=?1%1 "
                          "ORDER BY f.tarih, f.olusturma_tarihi || '#000000', f.rowid")
        .arg(aralik);
}
constexpr int ARALIK_PARAMETRESI = 2;
const QString GIRIS_ARALIGI = sorgu_plani::kaydet("stok_hareketleri_giris", giris_hareketleri(QStringLiteral(" AND a.tarih>=?2 AND a.tarih<?3")));
const QString CIKIS_ARALIGI = sorgu_plani::kaydet("stok_hareketleri_cikis", cikis_hareketleri(QStringLiteral(" AND f.tarih>=?2 AND f.tarih<?3")));
const QString FIRE_ARALIGI = sorgu_plani::kaydet("stok_hareketleri_fire", fire_hareketleri(QStringLiteral(" AND f.tarih>=?2 AND f.tarih<?3")));

// Texts of a few hundred or thousand records (names, codes), kept as the JSON text they are
// written as, and looked up by the bytes a statement gives without a copy of the key.
class JsonSozlugu
{
public:
    JsonSozlugu() = default;
    JsonSozlugu(Veritabani& db, const QString& sql, const QList<Deger>& d)
    {
        Sorgu s(db, sql, d);
        while (s.adim())
            ekle(s.utf8(0), s.utf8(1));
    }
    QByteArrayView ekle(QByteArrayView anahtar, QByteArrayView deger)
    {
        std::string json(size_t(deger.size()) * 6 + 2, '\0');
        json.resize(size_t(JsonYazici::utf8_yaz(json.data(), deger) - json.data()));
        return ekle_json(anahtar, json);
    }
    QByteArrayView ekle_json(QByteArrayView anahtar, std::string json)
    {
        const std::string& a = depo_.emplace_back(anahtar.data(), size_t(anahtar.size()));
        const std::string& j = depo_.emplace_back(std::move(json));
        harita_.insert_or_assign(std::string_view(a), std::string_view(j));
        return QByteArrayView(j.data(), qsizetype(j.size()));
    }
    // Nothing when the key is not there.
    std::optional<QByteArrayView> bul(QByteArrayView k) const
    {
        const auto i = harita_.find(std::string_view(k.data(), size_t(k.size())));
        if (i == harita_.end())
            return std::nullopt;
        return QByteArrayView(i->second.data(), qsizetype(i->second.size()));
    }
    // A key not there is written as an empty text. The lines of one document follow each
    // other: the key asked for last is answered without a look-up.
    QByteArrayView json(QByteArrayView k) const
    {
        if (son_var_ && k.size() == qsizetype(son_anahtar_.size()) && std::memcmp(k.data(), son_anahtar_.data(), son_anahtar_.size()) == 0)
            return son_deger_;
        son_var_ = true;
        son_anahtar_.assign(k.data(), size_t(k.size()));
        son_deger_ = bul(k).value_or(QByteArrayView("\"\""));
        return son_deger_;
    }

private:
    std::deque<std::string> depo_;   // a deque never moves what it holds
    std::unordered_map<std::string_view, std::string_view> harita_;
    mutable bool son_var_ = false;
    mutable std::string son_anahtar_;
    mutable QByteArrayView son_deger_;
};

// A document's currency is the base one: empty, or the same code in any case. An ASCII code
// is compared here; anything else is left to `yabanci_mi` (nothing).
std::optional<bool> ana_para_mi(QByteArrayView pb, QByteArrayView ana)
{
    if (pb.isEmpty())
        return true;
    for (const char c : pb)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    for (const char c : ana)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    return pb.compare(ana, Qt::CaseInsensitive) == 0;
}

void hareketleri_yaz(Veritabani& db, const QString& company, const QString& ana, JsonYazici& y)
{
    const QList<Deger> d{company};
    // Date ranges of about equal rows (counted by documents), each read and written on a
    // thread of its own and sent in order (see SiraliParcalar).
    // A document has a few lines: a range of at least some thousand rows.
    const std::vector<QByteArray> sinirlar = SiraliParcalar::tarih_sinirlari(db, {"alis_faturalari", "satis_faturalari", "fireler"}, d, 1000);
    const int aralik_sayisi = int(sinirlar.size()) + 1;
    // Before the tables below, so that they and every range's rows are of one snapshot (one
    // taken again beside the borrowed connections' if something was committed since the
    // request began: then only the borders were counted in an earlier one). A list of one
    // range needs no other connection.
    OrtakOkuma okuma(db, aralik_sayisi > 1 ? SiraliParcalar::EK_OKUYUCU : 0);
    const JsonSozlugu unvanlar(db, QStringLiteral("SELECT id, unvan FROM cari WHERE company_id=?1"), d);
    // A sales line's lot gives its warehouse.
    const JsonSozlugu lot_depolari(db, QStringLiteral("SELECT l.id, d.kod FROM lotlar l JOIN depo d ON d.id=l.depot_id WHERE l.company_id=?1"), d);
    const QByteArray ana_utf8 = ana.toUtf8();
    auto gorunum = [](QByteArrayView v) { return std::string_view(v.data(), size_t(v.size())); };
    static constexpr QByteArrayView BOS_METIN("\"\"");
    static constexpr QByteArrayView NULL_("null");
    // One movement, written into one reservation; its members in the order of their names.
    struct Hareket {
        QByteArrayView unvan, depo, fis_no, fiyat_json, tip;
        std::optional<qint64> koli;
        std::optional<QByteArrayView> lot;
        std::optional<qint64> gram;
        QByteArrayView parti, tarih;
        std::optional<qint64> tutar;
    };
    auto satir_yaz = [](const Hareket& h, JsonYazici& y) {
        const qsizetype ham = h.fis_no.size() + (h.lot ? h.lot->size() : 0) + h.parti.size() + h.tarih.size();
        char* q = y.ham_yer(h.unvan.size() + h.depo.size() + h.fiyat_json.size() + ham * 6 + 320);
        auto kopyala = [&q](QByteArrayView m) { q = JsonYazici::kopyala(q, m); };
        kopyala("{\"cari_unvan\":");
        kopyala(h.unvan);
        kopyala(",\"depo_kodu\":");
        kopyala(h.depo);
        kopyala(",\"fis_no\":");
        q = JsonYazici::utf8_yaz(q, h.fis_no);
        kopyala(",\"fiyat\":");
        kopyala(h.fiyat_json);
        kopyala(",\"hareket_tipi\":");
        kopyala(h.tip);
        kopyala(",\"koli\":");
        if (h.koli)
            q = std::to_chars(q, q + 24, *h.koli).ptr;
        else
            kopyala(NULL_);
        kopyala(",\"lot_id\":");
        if (h.lot)
            q = JsonYazici::utf8_yaz(q, *h.lot);
        else
            kopyala(NULL_);
        kopyala(",\"net_kilo\":");
        q = h.gram ? JsonYazici::sabit_yaz(q, *h.gram, 3) : JsonYazici::kopyala(q, NULL_);
        kopyala(",\"parti_no\":");
        q = JsonYazici::utf8_yaz(q, h.parti);
        kopyala(",\"tarih\":");
        q = JsonYazici::utf8_yaz(q, h.tarih);
        kopyala(",\"tutar\":");
        q = h.tutar ? JsonYazici::sabit_yaz(q, *h.tutar, 2) : JsonYazici::kopyala(q, "\"0.00\"");
        *q++ = '}';
        y.ham_bitir(q);
    };
    auto aralik_yaz = [&](int k, SiraliParcalar::Parca& p) {
        JsonSozlugu depolar(db, QStringLiteral("SELECT id, kod FROM depo WHERE company_id=?1"), d);
        // Prices in base currency by their stored text: a few hundred distinct ones among
        // the hundreds of thousands of lines, each made into its text once.
        JsonSozlugu fiyatlar;
        Sorgu g(db, giris_hareketleri(SiraliParcalar::kosul(QStringLiteral("a.tarih"), sinirlar, k, ARALIK_PARAMETRESI)), d);
        Sorgu c(db, cikis_hareketleri(SiraliParcalar::kosul(QStringLiteral("f.tarih"), sinirlar, k, ARALIK_PARAMETRESI)), d);
        Sorgu f(db, fire_hareketleri(SiraliParcalar::kosul(QStringLiteral("f.tarih"), sinirlar, k, ARALIK_PARAMETRESI)), d);
        Sorgu* sorgular[3] = {&g, &c, &f};
        for (Sorgu* s : sorgular)
            SiraliParcalar::bagla(*s, sinirlar, k, ARALIK_PARAMETRESI);
        bool var[3] = {g.adim(), c.adim(), f.adim()};
        // Amounts and prices in base currency, by the document's rate, as every report sums
        // them. The price's JSON text goes into `fiyat_json` (valid until the next row).
        QByteArray yabanci_fiyat;
        auto tutarlar = [&](Sorgu& s, int fiyat_, int tutar, int pb, int kur, QByteArrayView& fiyat_json) {
            if (ana_para_mi(s.utf8(pb), ana_utf8).value_or(false)) {
                const QByteArrayView saklanan = s.utf8(fiyat_);
                const auto bulunan = fiyatlar.bul(saklanan);
                if (bulunan) {
                    fiyat_json = *bulunan;
                } else {
                    JsonYazici j;
                    j.metin(fiyat(s.metin(fiyat_)));
                    fiyat_json = fiyatlar.ekle_json(saklanan, j.al().toStdString());
                }
                return s.tam(tutar);
            }
            const QString para_birimi = s.metin(pb);
            const QJsonValue kur_ = s.bos_mu(kur) ? QJsonValue() : QJsonValue(s.metin(kur));
            JsonYazici j;
            j.metin(fiyat_cevir(s.metin(fiyat_), para_birimi, kur_, ana));
            yabanci_fiyat = j.al();
            fiyat_json = yabanci_fiyat;
            return cevir(s.tam(tutar), para_birimi, kur_, ana);
        };
        auto secenek = [](Sorgu& s, int i) { return s.bos_mu(i) ? std::nullopt : std::optional<qint64>(s.tam(i)); };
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
            Hareket h;
            if (i == 0) {
                h.tutar = tutarlar(s, 8, 9, 11, 12, h.fiyat_json);
                h.unvan = unvanlar.bul(s.utf8(3)).value_or(BOS_METIN);
                h.depo = depolar.json(s.utf8(5));
                h.fis_no = s.utf8(2);
                h.tip = "\"giris\"";
                h.koli = secenek(s, 6);
                h.lot = s.utf8(10);
                h.gram = secenek(s, 7);
                h.parti = s.utf8(4);
            } else if (i == 1) {
                h.tutar = tutarlar(s, 8, 9, 10, 11, h.fiyat_json);
                h.unvan = unvanlar.bul(s.utf8(3)).value_or(BOS_METIN);
                // A sales line's warehouse is its lot's.
                if (s.bos_mu(5)) {
                    h.depo = BOS_METIN;
                } else {
                    h.lot = s.utf8(5);
                    h.depo = lot_depolari.bul(*h.lot).value_or(BOS_METIN);
                }
                h.fis_no = s.utf8(2);
                h.tip = "\"cikis\"";
                h.koli = secenek(s, 6);
                h.gram = secenek(s, 7);
                h.parti = s.utf8(4);
            } else {
                h.unvan = BOS_METIN;
                h.depo = depolar.json(s.utf8(3));
                h.fis_no = QByteArrayView("");
                h.fiyat_json = "\"0.00\"";
                h.tip = "\"fire\"";
                h.koli = secenek(s, 4);
                h.lot = s.utf8(6);
                h.gram = secenek(s, 5);
                h.parti = s.utf8(2);
            }
            h.tarih = s.utf8(0);
            satir_yaz(h, p.j);
            p.akit();
            var[i] = s.adim();
        }
    };
    y.dizi_ac();
    SiraliParcalar(y, aralik_sayisi).calistir(okuma, aralik_yaz);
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
