// Reports ("/raporlar/..."): account movements, the partner statement, the trial balance and
// a partner's balance, the lot report and lot list, the stock summary, the sales and purchase
// reports, the period and weekly summaries and the day-end report. Read only; every figure is
// computed from the stored rows.

#include "cari_defteri.h"
#include "json_yazici.h"
#include "sorgu_plani.h"
#include "stok.h"
#include "sunucu.h"
#include "ticaret.h"
#include "ticaret_kayitlari.h"
#include "yollar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rapor_ic {

using namespace ticaret;

qint64 tam(const QJsonValue& v) { return qint64(v.toDouble()); }

qint64 ana_tutar(const QJsonObject& f)
{
    const QJsonValue a = f.value(QStringLiteral("ana_para_kurus"));
    return tam(a.isNull() ? f.value(QStringLiteral("net_kurus")) : a);
}

QString cari_unvani(Baglam& b, const QString& id)
{
    return metin_degeri(b.db, QStringLiteral("SELECT unvan FROM cari WHERE id=?"), {id}).value_or(QString());
}

QJsonObject cari_sorgusu(Baglam& b, const QString& company)
{
    const QString id = b.sorgu(QStringLiteral("business_partner_id")).trimmed();
    if (id.isEmpty())
        red(QStringLiteral("Cari seçilmedi."));
    const auto c = tek_satir(b.db, QStringLiteral("SELECT * FROM cari WHERE id=? AND company_id=?"), {id, company});
    if (!c)
        red(QStringLiteral("Cari bulunamadı."));
    return *c;
}

std::optional<QString> sorgu_donemi(Baglam& b, const QString& company)
{
    const QString p = b.sorgu(QStringLiteral("period_id")).trimmed();
    if (p.isEmpty())
        return std::nullopt;
    donem(b, company, p);
    return p;
}

void sirala(QList<defter::Satir>& l)
{
    std::stable_sort(l.begin(), l.end(), [](const defter::Satir& a, const defter::Satir& c) {
        if (a.tarih != c.tarih)
            return a.tarih < c.tarih;
        return a.sira < c.sira;
    });
}

Yanit cari_hareketler(Baglam& b)
{
    const QJsonObject sirket = sorgu_sirketi(b);
    defter::HareketSecimi secim{sirket.value(QStringLiteral("id")).toString(), sirket.value(QStringLiteral("ana_para_birimi")).toString(), b.tenant(), {}};
    const QString cari = b.sorgu(QStringLiteral("business_partner_id")).trimmed();
    if (!cari.isEmpty())
        secim.cari_id = cari;
    Veritabani& db = b.db;
    return Yanit::akan([&db, secim](JsonYazici& y) { defter::hareketleri_yaz(db, secim, y); });
}

// The item lines of a statement's rows, by owner id: one read per kind of owner for all the
// rows shown, their owners bound as one JSON list (`json_each`), instead of a look-up per row.
struct Kalemler {
    QHash<QString, QJsonArray> satis, alis, masraf;
};

bool satis_kalemli(const defter::Satir& r)
{
    return r.tur == QLatin1String("satis") && r.kaynak_turu == QLatin1String("satis");
}

bool alis_kalemli(const defter::Satir& r)
{
    return (r.tur == QLatin1String("alis") || r.tur == QLatin1String("komisyon_bilgi")) && r.kaynak_turu == QLatin1String("alis");
}

bool masraf_kalemli(const defter::Satir& r)
{
    return r.tur == QLatin1String("masraf_fisi") && r.kasa.isEmpty();
}

Kalemler kalemleri_oku(Baglam& b, const QList<const defter::Satir*>& l)
{
    QJsonArray satislar, alislar, masraflar;
    for (const defter::Satir* r : l) {
        if (satis_kalemli(*r))
            satislar.append(r->kaynak_id);
        else if (alis_kalemli(*r))
            alislar.append(r->kaynak_id);
        else if (masraf_kalemli(*r))
            masraflar.append(r->kaynak_id);
    }
    auto liste = [](const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); };
    auto kg = [](const QJsonValue& g) { return g.isDouble() ? QJsonValue(kilo_sade(tam(g))) : QJsonValue(); };
    Kalemler m;
    if (!satislar.isEmpty())
        for (const QJsonObject& k : satirlar(b.db,
                                             QStringLiteral("SELECT k.fatura_id, s.ad, k.koli_sayisi, k.net_gram, k.fiyat, k.tutar_kurus FROM satis_kalemleri k "
                                                            "JOIN stok_karti s ON s.id=k.stock_item_id WHERE k.fatura_id IN (SELECT value FROM json_each(?)) "
                                                            "ORDER BY k.fatura_id, k.sira"),
                                             {liste(satislar)}))
            m.satis[k.value(QStringLiteral("fatura_id")).toString()].append(
                QJsonObject{{QStringLiteral("urun_adi"), k.value(QStringLiteral("ad"))},
                            {QStringLiteral("koli"), tam_json(k.value(QStringLiteral("koli_sayisi")))},
                            {QStringLiteral("kg"), kg(k.value(QStringLiteral("net_gram")))},
                            {QStringLiteral("fiyat"), Ondalik::oku(k.value(QStringLiteral("fiyat")).toString()).value_or(Ondalik()).sade_metin()},
                            {QStringLiteral("tutar"), para(tam(k.value(QStringLiteral("tutar_kurus"))))}});
    if (!alislar.isEmpty())
        for (const QJsonObject& k : satirlar(b.db,
                                             QStringLiteral("SELECT k.fatura_id, s.ad, k.adet, k.net_gram, k.fiyat, k.tutar_kurus FROM alis_kalemleri k "
                                                            "JOIN stok_karti s ON s.id=k.stock_item_id WHERE k.fatura_id IN (SELECT value FROM json_each(?)) "
                                                            "ORDER BY k.fatura_id, k.sira"),
                                             {liste(alislar)}))
            m.alis[k.value(QStringLiteral("fatura_id")).toString()].append(
                QJsonObject{{QStringLiteral("urun_adi"), k.value(QStringLiteral("ad"))},
                            {QStringLiteral("koli"), tam_json(k.value(QStringLiteral("adet")))},
                            {QStringLiteral("kg"), kg(k.value(QStringLiteral("net_gram")))},
                            {QStringLiteral("fiyat"), Ondalik::oku(k.value(QStringLiteral("fiyat")).toString()).value_or(Ondalik()).sade_metin()},
                            {QStringLiteral("tutar"), para(tam(k.value(QStringLiteral("tutar_kurus"))))}});
    if (!masraflar.isEmpty())
        for (const QJsonObject& k : satirlar(b.db,
                                             QStringLiteral("SELECT * FROM masraf_kalemleri WHERE fis_id IN (SELECT value FROM json_each(?)) ORDER BY fis_id, sira"),
                                             {liste(masraflar)}))
            m.masraf[k.value(QStringLiteral("fis_id")).toString()].append(
                QJsonObject{{QStringLiteral("urun_adi"), k.value(QStringLiteral("ad"))},
                            {QStringLiteral("koli"), oran(k.value(QStringLiteral("adet")))},
                            {QStringLiteral("kg"), QJsonValue()},
                            {QStringLiteral("fiyat"), Ondalik::oku(k.value(QStringLiteral("birim_fiyat")).toString()).value_or(Ondalik()).sade_metin()},
                            {QStringLiteral("tutar"), para(tam(k.value(QStringLiteral("tutar_kurus"))))}});
    return m;
}

// The item lines of a statement row, from what `kalemleri_oku` read.
QJsonArray kalemler(const Kalemler& m, const defter::Satir& r)
{
    if (satis_kalemli(r))
        return m.satis.value(r.kaynak_id);
    if (alis_kalemli(r))
        return m.alis.value(r.kaynak_id);
    if (masraf_kalemli(r))
        return m.masraf.value(r.kaynak_id);
    return {};
}

Yanit cari_ekstre(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    const QJsonObject cari = cari_sorgusu(b, company);
    const bool ayrintili = sorgu_mantiksal(b, QStringLiteral("ayrintili"));
    const auto baslangic = sorgu_tarihi(b, QStringLiteral("baslangic"));
    const auto bitis = sorgu_tarihi(b, QStringLiteral("bitis"));
    defter::Kapsam k;
    k.period_id = sorgu_donemi(b, company);
    k.cari_id = cari.value(QStringLiteral("id")).toString();
    k.bilgi = true;
    QList<defter::Satir> l = defter::satirlar(b, company, k);
    sirala(l);
    auto aralikta = [&](const QString& t) {
        return (!baslangic || t >= deger::tarih_yaz(*baslangic)) && (!bitis || t <= deger::tarih_yaz(*bitis));
    };
    Kalemler kalem_listeleri;
    if (ayrintili) {
        QList<const defter::Satir*> gosterilen;
        for (const defter::Satir& r : l)
            if (aralikta(r.tarih))
                gosterilen.append(&r);
        kalem_listeleri = kalemleri_oku(b, gosterilen);
    }
    // Names of the periods, for the belge_no of opening and closing rows.
    QMap<QString, QString> donem_adlari;
    for (const QJsonObject& d : satirlar(b.db, QStringLiteral("SELECT id, ad FROM donem WHERE company_id=?"), {company}))
        donem_adlari.insert(d.value(QStringLiteral("id")).toString(), d.value(QStringLiteral("ad")).toString());
    QJsonArray a, bilgiler;
    qint64 bakiye = 0;
    auto satir = [&](const defter::Satir& r, qint64 bky) {
        QJsonObject o{
            {QStringLiteral("tarih"), r.tarih},
            {QStringLiteral("belge_tipi"), r.bilgi ? QStringLiteral("komisyon_bilgi") : r.belge_tipi},
            {QStringLiteral("belge_no"), r.belge_no},
            {QStringLiteral("parti_no"), r.parti_no},
            {QStringLiteral("aciklama"), r.aciklama},
            {QStringLiteral("borc"), para(r.bilgi ? 0 : r.borc)},
            {QStringLiteral("alacak"), para(r.alacak)},
            {QStringLiteral("bakiye"), para(bky)},
            {QStringLiteral("hesaba_katilmaz"), r.bilgi},
        };
        if (ayrintili)
            o.insert(QStringLiteral("kalemler"), kalemler(kalem_listeleri, r));
        return o;
    };
    for (const defter::Satir& r : l) {
        if (r.bilgi) {
            if (aralikta(r.tarih))
                bilgiler.append(satir(r, 0));
            continue;
        }
        bakiye += r.borc - r.alacak;
        if (aralikta(r.tarih))
            a.append(satir(r, bakiye));
    }
    for (const QJsonValue& v : bilgiler)
        a.append(v);
    return Yanit::tamam(a);
}

Yanit cari_mizan(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    const auto period = sorgu_donemi(b, company);
    const bool gizle = sorgu_mantiksal(b, QStringLiteral("sifir_bakiyeleri_gizle"));
    const QMap<QString, qint64> bakiye = defter::bakiyeler(b, company, period);
    QJsonArray a;
    Sorgu s(b.db, QStringLiteral("SELECT id, kod, unvan, vergi_no, aktif FROM cari WHERE company_id=? ORDER BY kod"), {company});
    while (s.adim()) {
        const QString id = s.metin(0);
        if (!bakiye.contains(id) && s.tam(4) != 1)
            continue;
        const qint64 net = bakiye.value(id);
        if (gizle && net == 0)
            continue;
        a.append(QJsonObject{{QStringLiteral("business_partner_id"), id},
                             {QStringLiteral("kod"), s.metin(1)},
                             {QStringLiteral("unvan"), s.metin(2)},
                             {QStringLiteral("vergi_no"), s.bos_mu(3) ? QJsonValue() : QJsonValue(s.metin(3))},
                             {QStringLiteral("borc"), para(net > 0 ? net : 0)},
                             {QStringLiteral("alacak"), para(net < 0 ? net : 0)}});
    }
    return Yanit::tamam(a);
}

Yanit cari_bakiye(Baglam& b)
{
    const QJsonObject sirket = sorgu_sirketi(b);
    const QString company = sirket.value(QStringLiteral("id")).toString();
    const QJsonObject cari = cari_sorgusu(b, company);
    const auto aktif = metin_degeri(b.db, QStringLiteral("SELECT id FROM donem WHERE company_id=? AND aktif=1"), {company});
    const QMap<QString, qint64> m = defter::bakiyeler(b, company, aktif, cari.value(QStringLiteral("id")).toString());
    return Yanit::tamam(QJsonObject{{QStringLiteral("bakiye"), para(m.value(cari.value(QStringLiteral("id")).toString()))},
                                    {QStringLiteral("para_birimi"), sirket.value(QStringLiteral("ana_para_birimi"))},
                                    {QStringLiteral("period_id"), aktif ? QJsonValue(*aktif) : QJsonValue()}});
}

QStringList alis_secimi(Baglam& b, const QString& company, bool parti_filtresi)
{
    QString sql = QStringLiteral("SELECT id FROM alis_faturalari WHERE company_id=?");
    QList<Deger> d{company};
    if (const auto p = sorgu_donemi(b, company)) {
        sql += QStringLiteral(" AND period_id=?");
        d << *p;
    }
    const QString parti = b.sorgu(QStringLiteral("parti_no")).trimmed();
    if (parti_filtresi && !parti.isEmpty()) {
        sql += QStringLiteral(" AND parti_no=?");
        d << parti;
    }
    const QString cari = b.sorgu(QStringLiteral("business_partner_id")).trimmed();
    if (!cari.isEmpty()) {
        sql += QStringLiteral(" AND business_partner_id=?");
        d << cari;
    }
    QStringList l;
    for (const QJsonObject& f : satirlar(b.db, sql + QStringLiteral(" ORDER BY tarih, seri_no"), d))
        l << f.value(QStringLiteral("id")).toString();
    return l;
}

Yanit parti_detay(Baglam& b)
{
    const QJsonObject sirket = sorgu_sirketi(b);
    // Figured in the handler's read; its sales lines (all of a period's) written while sent.
    auto rapor = std::make_shared<const PartiRaporu>(parti_raporu_parcali(b, sirket, alis_secimi(b, sirket.value(QStringLiteral("id")).toString(), true)));
    return Yanit::akan([rapor](JsonYazici& y) { rapor->yaz(y); });
}

// The purchases of the lot picker, newest first, with what the list shows of them joined in
// their one read (before: a look-up per purchase) and the closing of their lots from the
// sums kept per lot, for the period asked only.
Yanit parti_listesi(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    QString sql = QStringLiteral("SELECT a.business_partner_id, c.unvan, a.id, a.parti_no, a.satis_tipi, a.tarih FROM alis_faturalari a "
                                 "JOIN cari c ON c.id=a.business_partner_id WHERE a.company_id=?");
    QList<Deger> d{company};
    const auto donem = sorgu_donemi(b, company);
    if (donem) {
        sql += QStringLiteral(" AND a.period_id=?");
        d << *donem;
    }
    const QString cari = b.sorgu(QStringLiteral("business_partner_id")).trimmed();
    if (!cari.isEmpty()) {
        sql += QStringLiteral(" AND a.business_partner_id=?");
        d << cari;
    }
    const QMap<QString, bool> kapanis = stok::kapanislar(b, company, donem);
    struct Satir {
        QByteArray cari_id, unvan, id, parti_no, tip, tarih;
        bool bos[6];
    };
    std::vector<Satir> l;
    Sorgu s(b.db, sql + QStringLiteral(" ORDER BY a.tarih, a.seri_no"), d);
    while (s.adim()) {
        Satir r;
        QByteArray* alan[6] = {&r.cari_id, &r.unvan, &r.id, &r.parti_no, &r.tip, &r.tarih};
        for (int i = 0; i < 6; ++i) {
            r.bos[i] = s.bos_mu(i);
            *alan[i] = s.utf8(i).toByteArray();
        }
        l.push_back(std::move(r));
    }
    JsonYazici y;
    auto yaz = [&y](const Satir& r, int i, const QByteArray& v) { r.bos[i] ? y.bos() : y.utf8(v); };
    y.dizi_ac();
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        const Satir& r = *it;
        y.nesne_ac();
        y.anahtar("business_partner_id");
        yaz(r, 0, r.cari_id);
        y.anahtar("cari_unvan");
        yaz(r, 1, r.unvan);
        y.anahtar("parti_kapandi").mantiksal(kapanis.value(QString::fromUtf8(r.id), false));
        y.anahtar("parti_no");
        yaz(r, 3, r.parti_no);
        y.anahtar("purchase_invoice_id");
        yaz(r, 2, r.id);
        y.anahtar("satis_tipi");
        yaz(r, 4, r.tip);
        y.anahtar("tarih");
        yaz(r, 5, r.tarih);
        y.nesne_kapat();
    }
    y.dizi_kapat();
    return Yanit::metin(200, y.al());
}

// The stock summary's two reads, both in the order of the lots' ids: the company's lots from
// their list index and the sums kept per lot (`lot_toplamlari`), put side by side as they
// come, so the summary reads one row per lot instead of every sales line of the history.
const QString OZET_LOTLARI = sorgu_plani::kaydet(
    "stok_ozeti_lotlari", QStringLiteral("SELECT id, stock_item_id, gelen_gram, gelen_koli FROM lotlar WHERE company_id=?1 ORDER BY id"));
const QString OZET_TOPLAMLARI = sorgu_plani::kaydet(
    "stok_ozeti_toplamlari", QStringLiteral("SELECT lot_id, satilan_gram, satilan_koli, fire_gram, fire_koli FROM lot_toplamlari WHERE company_id=?1 ORDER BY lot_id"));

Yanit stok_ozeti(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    const bool gizle = sorgu_mantiksal(b, QStringLiteral("sifirlari_gizle"));
    struct Toplam {
        qint64 gk = 0, gg = 0, sk = 0, sg = 0, kk = 0, kg = 0;
        bool lot = false, kilo = false;
    };
    // Per card (a few dozen): each lot as `stok::Lot` reckons it, a remainder only where
    // something came in on that channel.
    QHash<QString, Toplam> t;
    {
        Sorgu l(b.db, OZET_LOTLARI, {company}), k(b.db, OZET_TOPLAMLARI, {company});
        bool toplam_var = k.adim();
        QByteArray son_kart;
        Toplam* x = nullptr;
        while (l.adim()) {
            const QByteArrayView id = l.utf8(0);
            // The sums of lots before this one belong to lots of no other company's list.
            while (toplam_var && k.utf8(0).compare(id) < 0)
                toplam_var = k.adim();
            const bool bu_lotun = toplam_var && k.utf8(0).compare(id) == 0;
            auto deger = [&](int i) { return bu_lotun && !k.bos_mu(i) ? k.tam(i) : 0; };
            const QByteArrayView kart = l.utf8(1);
            if (!x || kart != QByteArrayView(son_kart)) {
                son_kart = kart.toByteArray();
                x = &t[QString::fromUtf8(son_kart)];
            }
            x->lot = true;
            const bool gram = !l.bos_mu(2), koli = !l.bos_mu(3);
            x->kilo = x->kilo || gram;
            x->gg += gram ? l.tam(2) : 0;
            x->gk += koli ? l.tam(3) : 0;
            x->sg += deger(1);
            x->sk += deger(2);
            if (gram)
                x->kg += l.tam(2) - deger(1) - deger(3);
            if (koli)
                x->kk += l.tam(3) - deger(2) - deger(4);
        }
    }
    QJsonArray a;
    for (const QJsonObject& k : satirlar(b.db, QStringLiteral("SELECT id, kod, ad FROM stok_karti WHERE company_id=? AND stok_tipi='urun' ORDER BY kod"), {company})) {
        const Toplam x = t.value(k.value(QStringLiteral("id")).toString());
        if (gizle && !x.lot)
            continue;
        QJsonObject r{{QStringLiteral("kod"), k.value(QStringLiteral("kod"))},
                      {QStringLiteral("ad"), k.value(QStringLiteral("ad"))},
                      {QStringLiteral("gelen_koli"), x.gk},
                      {QStringLiteral("satilan_koli"), x.sk},
                      {QStringLiteral("kalan_koli"), x.kk}};
        if (x.kilo) {
            r.insert(QStringLiteral("gelen_kg"), kilo_metni(x.gg));
            r.insert(QStringLiteral("satilan_kg"), kilo_metni(x.sg));
            r.insert(QStringLiteral("kalan_kg"), kilo_metni(x.kg));
        }
        a.append(r);
    }
    return Yanit::tamam(a);
}

// The sales and the purchase report: one row per invoice of the dates, its amounts in the
// base currency; `alanlar` are the columns the kind shows as stored, in name order with the
// amounts (as the report always came, from Qt's objects). Written row by row while it is
// sent, in one read along the company's date index.
Yanit fatura_raporu(Baglam& b, bool satis)
{
    const QJsonObject sirket = sorgu_sirketi(b);
    const QString company = sirket.value(QStringLiteral("id")).toString();
    const QString ana = sirket.value(QStringLiteral("ana_para_birimi")).toString();
    QList<Deger> d{company};
    const QString kosul = tarih_kosulu(b, d, QStringLiteral("f.tarih"));
    // Columns 0-5 the amounts and their currency, then the shown ones in name order.
    const QString sql =
        QStringLiteral("SELECT f.matrah_kurus, f.vergi_kurus, f.net_kurus, f.ana_para_kurus, f.para_birimi, f.kur_degeri, "
                       "c.unvan, c.vergi_no, f.fis_no, f.id, %1, f.tarih FROM %2 f JOIN cari c ON c.id=f.business_partner_id "
                       "WHERE f.company_id=?%3 ORDER BY f.tarih, f.seri_no")
            .arg(satis ? QStringLiteral("f.odeme_tipi") : QStringLiteral("f.parti_no, f.satis_tipi"),
                 satis ? QStringLiteral("satis_faturalari") : QStringLiteral("alis_faturalari"), kosul);
    Veritabani& db = b.db;
    return Yanit::akan([&db, sql, d, ana, satis](JsonYazici& y) {
        const QByteArray ana8 = ana.toUtf8();
        auto metin = [&](Sorgu& s, int i) -> JsonYazici& { return s.bos_mu(i) ? y.bos() : y.utf8(s.utf8(i)); };
        y.nesne_ac();
        y.anahtar("para_birimi").metin(ana);
        y.anahtar("satirlar").dizi_ac();
        Sorgu s(db, sql, d);
        while (s.adim()) {
            const QByteArrayView pb = s.utf8(4);
            // In the base currency the amounts are as stored; otherwise at the invoice's rate.
            const bool yerli = pb.isEmpty() || QByteArrayView(ana8).compare(pb, Qt::CaseInsensitive) == 0;
            auto cevrilmis = [&](int i) {
                if (yerli)
                    return s.tam(i);
                return cevir(s.tam(i), s.metin(4), s.bos_mu(5) ? QJsonValue() : QJsonValue(s.metin(5)), ana);
            };
            y.nesne_ac();
            y.anahtar("cari_unvan");
            metin(s, 6);
            y.anahtar("cari_vergi_no");
            metin(s, 7);
            y.anahtar("fis_no");
            metin(s, 8);
            y.anahtar("id");
            metin(s, 9);
            y.anahtar("matrah").sabit(cevrilmis(0), 2);
            int i = 10;
            if (satis) {
                y.anahtar("odeme_tipi");
                metin(s, i++);
            } else {
                y.anahtar("parti_no");
                metin(s, i++);
                y.anahtar("satis_tipi");
                metin(s, i++);
            }
            y.anahtar("tarih");
            metin(s, i);
            y.anahtar("tutar").sabit(s.bos_mu(3) ? s.tam(2) : s.tam(3), 2);
            y.anahtar("vergi_tutari").sabit(cevrilmis(1), 2);
            y.nesne_kapat();
            y.akit();
        }
        y.dizi_kapat().nesne_kapat();
    });
}

Yanit satis_raporu(Baglam& b) { return fatura_raporu(b, true); }

Yanit alis_raporu(Baglam& b) { return fatura_raporu(b, false); }

// The dashboard's period summary reads the company's lots and the sums kept per lot
// (`lot_toplamlari`) side by side, both in lot id order, in ranges of ids on threads sharing
// the request's snapshot; each lot as `stok::Lot` reckons it: a remainder where the measure is
// tracked, a lot open while its remainder in its own measure is above zero. The kept sums of
// a company are those of its sales lines bound to a lot, so with the lines without a lot they
// give everything the company sold without reading a line.
const QString DONEM_OZETI_LOTLARI = sorgu_plani::kaydet(
    "donem_ozeti_lotlari",
    QStringLiteral("SELECT id, fatura_id, olcum, gelen_gram, gelen_koli FROM lotlar WHERE company_id=?1 AND id>=?2 AND id<?3 ORDER BY id"));
const QString DONEM_OZETI_SON_LOTLAR = sorgu_plani::kaydet(
    "donem_ozeti_son_lotlar", QStringLiteral("SELECT id, fatura_id, olcum, gelen_gram, gelen_koli FROM lotlar WHERE company_id=?1 AND id>=?2 ORDER BY id"));
const QString DONEM_OZETI_TOPLAMLARI = sorgu_plani::kaydet(
    "donem_ozeti_toplamlari",
    QStringLiteral("SELECT lot_id, satilan_gram, satilan_koli, fire_gram, fire_koli FROM lot_toplamlari WHERE company_id=?1 AND lot_id>=?2 AND lot_id<?3 ORDER BY lot_id"));
const QString DONEM_OZETI_SON_TOPLAMLAR = sorgu_plani::kaydet(
    "donem_ozeti_son_toplamlar",
    QStringLiteral("SELECT lot_id, satilan_gram, satilan_koli, fire_gram, fire_koli FROM lot_toplamlari WHERE company_id=?1 AND lot_id>=?2 ORDER BY lot_id"));
// What came in from ?2 on (to ?3 when not null): the lots of the purchases of those days, found
// by the purchases' date index and each purchase's lots (`+` keeps SQLite from walking every lot
// of the company by the company index instead).
const QString DONEM_OZETI_ARALIK_GELENI = sorgu_plani::kaydet(
    "donem_ozeti_aralik_geleni",
    QStringLiteral("SELECT coalesce(sum(l.gelen_gram), 0), coalesce(sum(l.gelen_koli), 0) FROM alis_faturalari a "
                   "JOIN lotlar l ON l.fatura_id=a.id AND +l.company_id=a.company_id "
                   "WHERE a.company_id=?1 AND a.tarih>=?2 AND (?3 IS NULL OR a.tarih<=?3)"));
// The sales lines no lot is kept for: the few without a lot, from the lines' company index.
const QString DONEM_OZETI_LOTSUZ_SATILAN = sorgu_plani::kaydet(
    "donem_ozeti_lotsuz_satilan",
    QStringLiteral("SELECT coalesce(sum(net_gram), 0), coalesce(sum(koli_sayisi), 0) FROM satis_kalemleri WHERE company_id=?1 AND lot_id IS NULL"));
// What the sales of some days sold: the sales by their day index, each one's lines from theirs.
const QString DONEM_OZETI_GUNLERIN_SATILANI = sorgu_plani::kaydet(
    "donem_ozeti_gunlerin_satilani",
    QStringLiteral("SELECT coalesce(sum(k.net_gram), 0), coalesce(sum(k.koli_sayisi), 0) FROM satis_faturalari f JOIN satis_kalemleri k ON k.fatura_id=f.id "
                   "WHERE f.company_id=?1 AND f.tarih>=?2 AND f.tarih<=?3"));
const QString DONEM_OZETI_SON_GUNLERIN_SATILANI = sorgu_plani::kaydet(
    "donem_ozeti_son_gunlerin_satilani",
    QStringLiteral("SELECT coalesce(sum(k.net_gram), 0), coalesce(sum(k.koli_sayisi), 0) FROM satis_faturalari f JOIN satis_kalemleri k ON k.fatura_id=f.id "
                   "WHERE f.company_id=?1 AND f.tarih>=?2"));

// A purchase id as 16 bytes when it is a generated one (lower-case hexadecimal in the 8-4-4-4-12
// groups), which gives it back whole: the open lots' purchases are told apart as two numbers,
// in a few hundred kilobytes, not as tens of thousands of texts in fresh memory.
struct UuidAnahtari {
    quint64 ust = 0, alt = 0;
    bool operator<(const UuidAnahtari& o) const { return ust != o.ust ? ust < o.ust : alt < o.alt; }
    bool operator==(const UuidAnahtari& o) const { return ust == o.ust && alt == o.alt; }
};

std::optional<UuidAnahtari> uuid_anahtari(QByteArrayView id)
{
    if (id.size() != 36)
        return std::nullopt;
    UuidAnahtari a;
    int hane = 0;
    for (qsizetype i = 0; i < 36; ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        quint64 d;
        if (c >= '0' && c <= '9')
            d = quint64(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = quint64(c - 'a' + 10);
        else
            return std::nullopt;
        quint64& yarim = hane < 16 ? a.ust : a.alt;
        yarim = (yarim << 4) | d;
        ++hane;
    }
    return a;
}

// The lots of one range of ids with their kept sums.
struct LotAraligi {
    qint64 kalan_g = 0, kalan_k = 0, gelen_g = 0, gelen_k = 0;
    qint64 satilan_g = 0, satilan_k = 0;   // every kept sum of the range, a lot of the list or not
    // The purchases of the open lots, sorted, each once: generated ids as numbers, any other
    // id as its text (the two never name the same purchase).
    std::vector<UuidAnahtari> acik;
    std::vector<std::string> acik_diger;
};

void lot_araligi_oku(Veritabani& db, const QString& company, const QString& alt, const std::optional<QString>& ust, LotAraligi& p)
{
    const QList<Deger> d = ust ? QList<Deger>{company, alt, *ust} : QList<Deger>{company, alt};
    Sorgu l(db, ust ? DONEM_OZETI_LOTLARI : DONEM_OZETI_SON_LOTLAR, d), k(db, ust ? DONEM_OZETI_TOPLAMLARI : DONEM_OZETI_SON_TOPLAMLAR, d);
    bool toplam_var = k.adim();
    auto sat = [&] {
        p.satilan_g += k.bos_mu(1) ? 0 : k.tam(1);
        p.satilan_k += k.bos_mu(2) ? 0 : k.tam(2);
    };
    while (l.adim()) {
        const QByteArrayView id = l.utf8(0);
        // Sums of ids before this lot are of lines of this company bound to another's lot.
        while (toplam_var && k.utf8(0).compare(id) < 0) {
            sat();
            toplam_var = k.adim();
        }
        const bool bu_lotun = toplam_var && k.utf8(0).compare(id) == 0;
        auto deger = [&](int i) { return bu_lotun && !k.bos_mu(i) ? k.tam(i) : 0; };
        const bool gram = !l.bos_mu(3), koli = !l.bos_mu(4);
        const qint64 kalan_g = gram ? l.tam(3) - deger(1) - deger(3) : 0;
        const qint64 kalan_k = koli ? l.tam(4) - deger(2) - deger(4) : 0;
        p.gelen_g += gram ? l.tam(3) : 0;
        p.gelen_k += koli ? l.tam(4) : 0;
        p.kalan_g += kalan_g;
        p.kalan_k += kalan_k;
        if ((l.utf8(2) == QByteArrayView("adet") ? kalan_k : kalan_g) > 0) {
            const QByteArrayView f = l.utf8(1);
            if (const auto a = uuid_anahtari(f))
                p.acik.push_back(*a);
            else
                p.acik_diger.emplace_back(f.data(), size_t(f.size()));
        }
        if (bu_lotun) {
            sat();
            toplam_var = k.adim();
        }
    }
    for (; toplam_var; toplam_var = k.adim())
        sat();
    std::sort(p.acik.begin(), p.acik.end());
    p.acik.erase(std::unique(p.acik.begin(), p.acik.end()), p.acik.end());
    std::sort(p.acik_diger.begin(), p.acik_diger.end());
    p.acik_diger.erase(std::unique(p.acik_diger.begin(), p.acik_diger.end()), p.acik_diger.end());
}

// The distinct entries of several sorted lists of distinct entries, walked side by side.
template <typename T>
qint64 ayri_say(const std::vector<const std::vector<T>*>& listeler)
{
    std::vector<size_t> yer(listeler.size(), 0);
    qint64 n = 0;
    const T* son = nullptr;
    for (;;) {
        const T* en_kucuk = nullptr;
        size_t hangi = 0;
        for (size_t i = 0; i < listeler.size(); ++i)
            if (yer[i] < listeler[i]->size() && (!en_kucuk || (*listeler[i])[yer[i]] < *en_kucuk)) {
                en_kucuk = &(*listeler[i])[yer[i]];
                hangi = i;
            }
        if (!en_kucuk)
            return n;
        if (!son || !(*son == *en_kucuk))
            ++n;
        son = en_kucuk;
        ++yer[hangi];
    }
}

// The purchases with an open lot in any of the ranges, each counted once.
qint64 ayri_faturalar(const std::vector<LotAraligi>& parcalar)
{
    std::vector<const std::vector<UuidAnahtari>*> uuidler;
    std::vector<const std::vector<std::string>*> digerleri;
    for (const LotAraligi& p : parcalar) {
        uuidler.push_back(&p.acik);
        digerleri.push_back(&p.acik_diger);
    }
    return ayri_say(uuidler) + ayri_say(digerleri);
}

// The lots split by the first character of their ids (generated ids are spread evenly over
// the hexadecimal digits); any id falls in exactly one range, the first one open below.
const std::vector<QString>& lot_sinirlari()
{
    static const std::vector<QString> s{QStringLiteral(""), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("c")};
    return s;
}

Yanit donem_ozeti(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    const auto baslangic = sorgu_tarihi(b, QStringLiteral("baslangic"));
    const auto bitis = sorgu_tarihi(b, QStringLiteral("bitis"));
    const std::vector<QString>& sinir = lot_sinirlari();
    std::vector<LotAraligi> lotlar(sinir.size());
    // What was sold on the days asked for, in spans of days: from the start (or the day after
    // an end given alone) to the end, or on to today and past it, the last span open.
    struct Gunler {
        QString bas;
        std::optional<QString> bit;
        qint64 g = 0, k = 0;
    };
    std::vector<Gunler> gunler;
    if (baslangic || bitis) {
        const QDate ilk = baslangic ? *baslangic : bitis->addDays(1);
        const QDate son = baslangic && bitis ? *bitis : std::max(ilk, b.bugun());
        const qint64 gun = std::max<qint64>(1, ilk.daysTo(son) + 1);
        const qint64 n = std::min<qint64>(4, gun);
        for (qint64 i = 0; i < n; ++i) {
            Gunler g;
            g.bas = deger::tarih_yaz(ilk.addDays(gun * i / n));
            if (i + 1 < n)
                g.bit = deger::tarih_yaz(ilk.addDays(gun * (i + 1) / n - 1));
            else if (baslangic && bitis)
                g.bit = deger::tarih_yaz(*bitis);
            gunler.push_back(std::move(g));
        }
    }
    qint64 aralik_g = 0, aralik_k = 0, lotsuz_g = 0, lotsuz_k = 0;
    // The reads are independent: the lots' ranges (the longest) first, then the days' spans,
    // then the two short ones.
    OrtakOkuma okuma(b.db, 3);
    const int lot_isi = int(lotlar.size()), gun_isi = int(gunler.size());
    okuma.calistir(lot_isi + gun_isi + 1, [&](int i) {
        if (i < lot_isi) {
            const std::optional<QString> ust = size_t(i) + 1 < sinir.size() ? std::optional<QString>(sinir[size_t(i) + 1]) : std::nullopt;
            lot_araligi_oku(b.db, company, sinir[size_t(i)], ust, lotlar[size_t(i)]);
        } else if (i < lot_isi + gun_isi) {
            Gunler& g = gunler[size_t(i - lot_isi)];
            Sorgu s(b.db, g.bit ? DONEM_OZETI_GUNLERIN_SATILANI : DONEM_OZETI_SON_GUNLERIN_SATILANI,
                    g.bit ? QList<Deger>{company, g.bas, *g.bit} : QList<Deger>{company, g.bas});
            if (s.adim()) {
                g.g = s.tam(0);
                g.k = s.tam(1);
            }
        } else {
            if (baslangic || bitis) {
                // A lot whose purchase is not found has no date: in no range that has a start,
                // in every one that only ends (what came in after the end is taken off).
                const QDate bas = baslangic ? *baslangic : bitis->addDays(1);
                const Deger bit = baslangic && bitis ? Deger(deger::tarih_yaz(*bitis)) : Deger();
                Sorgu s(b.db, DONEM_OZETI_ARALIK_GELENI, {company, deger::tarih_yaz(bas), bit});
                if (s.adim()) {
                    aralik_g = s.tam(0);
                    aralik_k = s.tam(1);
                }
            }
            if (!baslangic) {
                Sorgu s(b.db, DONEM_OZETI_LOTSUZ_SATILAN, {company});
                if (s.adim()) {
                    lotsuz_g = s.tam(0);
                    lotsuz_k = s.tam(1);
                }
            }
        }
    });
    qint64 kalan_g = 0, kalan_k = 0, gelen_g = 0, gelen_k = 0, satilan_g = lotsuz_g, satilan_k = lotsuz_k;
    for (const LotAraligi& p : lotlar) {
        kalan_g += p.kalan_g;
        kalan_k += p.kalan_k;
        gelen_g += p.gelen_g;
        gelen_k += p.gelen_k;
        satilan_g += p.satilan_g;
        satilan_k += p.satilan_k;
    }
    qint64 gunlerin_g = 0, gunlerin_k = 0;
    for (const Gunler& g : gunler) {
        gunlerin_g += g.g;
        gunlerin_k += g.k;
    }
    if (baslangic) {
        gelen_g = aralik_g;
        gelen_k = aralik_k;
        satilan_g = gunlerin_g;
        satilan_k = gunlerin_k;
    } else if (bitis) {
        // Up to an end alone: the whole, less what came in and went out after it.
        gelen_g -= aralik_g;
        gelen_k -= aralik_k;
        satilan_g -= gunlerin_g;
        satilan_k -= gunlerin_k;
    }
    return Yanit::tamam(QJsonObject{
        {QStringLiteral("kalan_kg"), kilo_metni(kalan_g)},
        {QStringLiteral("kalan_adet"), kalan_k},
        {QStringLiteral("acik_parti"), ayri_faturalar(lotlar)},
        {QStringLiteral("gelen_kg"), kilo_metni(gelen_g)},
        {QStringLiteral("gelen_adet"), gelen_k},
        {QStringLiteral("satilan_kg"), kilo_metni(satilan_g)},
        {QStringLiteral("satilan_adet"), satilan_k},
        {QStringLiteral("baslangic"), baslangic ? QJsonValue(deger::tarih_yaz(*baslangic)) : QJsonValue()},
        {QStringLiteral("bitis"), bitis ? QJsonValue(deger::tarih_yaz(*bitis)) : QJsonValue()},
    });
}

// The weekly summary's sums per day, added up by SQLite along the date index (the rows of
// eight weeks are tens of thousands in a large business; the days are 56).
const QString HAFTALIK_ALISLAR = sorgu_plani::kaydet(
    "haftalik_ozet_alislar",
    QStringLiteral("SELECT tarih, sum(coalesce(ana_para_kurus, net_kurus)) FROM alis_faturalari WHERE company_id=?1 AND tarih>=?2 AND tarih<=?3 GROUP BY tarih"));
const QString HAFTALIK_SATISLAR = sorgu_plani::kaydet(
    "haftalik_ozet_satislar",
    QStringLiteral("SELECT tarih, sum(coalesce(ana_para_kurus, net_kurus)) FROM satis_faturalari WHERE company_id=?1 AND tarih>=?2 AND tarih<=?3 GROUP BY tarih"));

Yanit haftalik_ozet(Baglam& b)
{
    const QString company = sorgu_sirketi(b).value(QStringLiteral("id")).toString();
    const QDate bugun = b.bugun();
    const QDate son_pazartesi = bugun.addDays(1 - bugun.dayOfWeek());
    const QDate ilk = son_pazartesi.addDays(-7 * 7);
    const QString bas = deger::tarih_yaz(ilk), bit = deger::tarih_yaz(son_pazartesi.addDays(6));
    QMap<QString, qint64> alis, satis;
    auto topla = [&](const QString& sql, QMap<QString, qint64>& haftalar) {
        Sorgu s(b.db, sql, {company, bas, bit});
        while (s.adim()) {
            const QDate d = *deger::tarih_oku(s.metin(0));
            haftalar[deger::tarih_yaz(d.addDays(1 - d.dayOfWeek()))] += s.tam(1);
        }
    };
    topla(HAFTALIK_ALISLAR, alis);
    topla(HAFTALIK_SATISLAR, satis);
    QJsonArray a;
    for (int i = 0; i < 8; ++i) {
        const QString h = deger::tarih_yaz(ilk.addDays(7 * i));
        a.append(QJsonObject{{QStringLiteral("hafta_baslangic"), h},
                             {QStringLiteral("alis_toplam"), para(alis.value(h))},
                             {QStringLiteral("satis_toplam"), para(satis.value(h))},
                             {QStringLiteral("fark"), para(satis.value(h) - alis.value(h))}});
    }
    return Yanit::tamam(a);
}

// "HH:mm" of a stored time stamp, as `saat` gives it, without a copy.
QByteArrayView saat_utf8(QByteArrayView damga)
{
    return damga.size() > 11 ? damga.sliced(11, std::min<qsizetype>(5, damga.size() - 11)) : QByteArrayView();
}

// Texts by a text key, looked up without a copy of the key: a busy day looks one up for each
// of thousands of lines.
class MetinHaritasi
{
public:
    QByteArrayView ekle(QByteArrayView anahtar, QByteArrayView deger)
    {
        const std::string& a = depo_.emplace_back(anahtar.data(), size_t(anahtar.size()));
        const std::string& d = depo_.emplace_back(deger.data(), size_t(deger.size()));
        harita_.insert_or_assign(std::string_view(a), std::string_view(d));
        return QByteArrayView(d.data(), qsizetype(d.size()));
    }
    std::optional<QByteArrayView> bul(QByteArrayView anahtar) const
    {
        const auto i = harita_.find(std::string_view(anahtar.data(), size_t(anahtar.size())));
        if (i == harita_.end())
            return std::nullopt;
        return QByteArrayView(i->second.data(), qsizetype(i->second.size()));
    }

private:
    std::deque<std::string> depo_;   // the texts themselves; a deque never moves what it holds
    std::unordered_map<std::string_view, std::string_view> harita_;
};

// The day-end report's reads, each one pass over the day's sales through the index of their
// order (creation time, then number), so that neither the sales nor their lines are sorted;
// the splits and lines find their sale by its row number. A split and a line come from
// covering indexes, the line's holding its lot's purchase number too: a busy day reads no
// split, line, lot or purchase row.
const QString GUN_SONU_SATISLARI = sorgu_plani::kaydet(
    "gun_sonu_satislari",
    QStringLiteral("SELECT f.rowid, f.seri_no, f.fis_no, f.odeme_tipi, f.olusturma_tarihi, f.net_kurus, f.ana_para_kurus, f.para_birimi, "
                   "f.kur_degeri, c.unvan, coalesce(nullif(u.ad_soyad,''), u.kullanici_adi, ''), f.indirim_kurus, f.vergi_kurus "
                   "FROM satis_faturalari f INDEXED BY satis_gun_sirasi "
                   "JOIN cari c ON c.id=f.business_partner_id LEFT JOIN kullanici u ON u.id=f.olusturan_kullanici_id "
                   "WHERE f.company_id=? AND f.tarih=? ORDER BY f.olusturma_tarihi, f.seri_no, f.rowid"));
const QString GUN_SONU_ODEMELERI = sorgu_plani::kaydet(
    "gun_sonu_odemeleri", QStringLiteral("SELECT f.rowid, o.odeme_tipi, o.tutar_kurus FROM satis_faturalari f INDEXED BY satis_gun_sirasi "
                                         "JOIN satis_odemeleri o INDEXED BY satis_odeme_gun ON o.fatura_id=f.id WHERE f.company_id=? AND f.tarih=? "
                                         "ORDER BY f.olusturma_tarihi, f.seri_no, f.rowid, o.sira"));
const QString GUN_SONU_KALEMLERI = sorgu_plani::kaydet(
    "gun_sonu_kalemleri",
    QStringLiteral("SELECT f.rowid, k.sira, k.koli_sayisi, k.net_gram, k.fiyat, k.tutar_kurus, k.stock_item_id, coalesce(k.lot_parti_no, k.oksuz_parti_no) "
                   "FROM satis_faturalari f INDEXED BY satis_gun_sirasi JOIN satis_kalemleri k INDEXED BY satis_kalem_gun ON k.fatura_id=f.id "
                   "WHERE f.company_id=? AND f.tarih=? ORDER BY f.olusturma_tarihi, f.seri_no, f.rowid, k.sira"));

// The day-end report: a fixed number of queries for the whole day (the sales with their
// lines and splits in one pass each), written as JSON text in the listed key order, so that
// `odeme_kirilimi` keeps its codes in the order they were first seen.
Yanit gun_sonu(Baglam& b)
{
    const QJsonObject sirket = sorgu_sirketi(b);
    const QString company = sirket.value(QStringLiteral("id")).toString();
    const QString ana = sirket.value(QStringLiteral("ana_para_birimi")).toString();
    const QDate gun_tarihi = sorgu_tarihi(b, QStringLiteral("tarih")).value_or(b.bugun());
    const QString gun = deger::tarih_yaz(gun_tarihi);
    const QString ertesi = deger::tarih_yaz(gun_tarihi.addDays(1));
    static const QString KULLANICI = QStringLiteral("coalesce(nullif(u.ad_soyad,''), u.kullanici_adi, '')");

    // The day's sales in the report's order (creation time, then number: the order of an
    // index, no sort), each with what its lines repeat written once: the members before a
    // line's own ones and after them. Rows are read column by column, texts copied as the
    // database stores them (a busy day has thousands of lines). The splits and the lines come
    // in the same order, so each finds its sale by walking the list with the row numbers.
    struct Satis {
        qint64 rowid = 0, net = 0, ana = 0;
        QString para_birimi;
        QJsonValue kur;
        QList<QPair<int, qint64>> odemeler;   // (index in `kodlar`, amount)
        qsizetype once_bas = 0, once_uzunluk = 0, sonra_bas = 0, sonra_uzunluk = 0;   // in `parcalar`
    };
    QList<Satis> satislar;
    // What lies between the lines' amounts and the turnover, summed over the day's sales:
    // the invoice discounts and the taxes in each sale's own currency, and what converting
    // the sales' nets into the base currency adds. Lines − discounts + taxes + conversion
    // is the turnover exactly.
    qint64 fatura_indirimi = 0, vergi = 0, cevrim = 0;
    JsonYazici parcalar;
    parcalar.ayir(128 * 1024);
    const QByteArray ana_utf8 = ana.toUtf8();
    {
        Sorgu f(b.db, GUN_SONU_SATISLARI, {company, gun});
        while (f.adim()) {
            Satis x;
            x.rowid = f.tam(0);
            x.net = f.tam(5);
            x.ana = f.bos_mu(6) ? x.net : f.tam(6);
            fatura_indirimi += f.bos_mu(11) ? 0 : f.tam(11);
            vergi += f.bos_mu(12) ? 0 : f.tam(12);
            cevrim += x.ana - x.net;
            x.para_birimi = f.utf8(7) == QByteArrayView(ana_utf8) ? ana : f.metin(7);
            x.kur = f.bos_mu(8) ? QJsonValue() : QJsonValue(f.metin(8));
            // Each written as an object at the top level (no comma between them); the members
            // alone are used, without the braces.
            auto uyeler = [&](qsizetype& bas, qsizetype& uzunluk, auto&& yaz) {
                const qsizetype once = parcalar.sonuc().size();
                parcalar.nesne_ac();
                yaz();
                parcalar.nesne_kapat();
                bas = once + 1;
                uzunluk = parcalar.sonuc().size() - once - 2;
            };
            uyeler(x.once_bas, x.once_uzunluk, [&] {
                parcalar.anahtar("saat").utf8(saat_utf8(f.utf8(4)));
                parcalar.anahtar("fis_no").utf8(f.utf8(2));
                parcalar.anahtar("cari_unvan").utf8(f.utf8(9));
            });
            uyeler(x.sonra_bas, x.sonra_uzunluk, [&] {
                parcalar.anahtar("odeme_tipi").utf8(f.utf8(3));
                parcalar.anahtar("kullanici").utf8(f.utf8(10));
            });
            satislar.append(std::move(x));
        }
    }
    // The sale of a row of the splits or lines: the same one as the last row's or one further
    // on, as all three reads share their order.
    qsizetype satis_yeri = 0;
    auto satisi = [&](qint64 rowid) -> const Satis* {
        for (qsizetype i = satis_yeri; i < satislar.size(); ++i) {
            if (satislar.at(i).rowid == rowid) {
                satis_yeri = i;
                return &satislar.at(i);
            }
        }
        return nullptr;   // a sale the first read did not give: its row is left out
    };
    QStringList kodlar;   // the payment codes met, a handful
    {
        Sorgu o(b.db, GUN_SONU_ODEMELERI, {company, gun});
        QList<QByteArray> kod_metinleri;
        while (o.adim()) {
            const Satis* s = satisi(o.tam(0));
            if (!s)
                continue;
            const QByteArrayView kod = o.utf8(1);
            int k = 0;
            while (k < kod_metinleri.size() && kod_metinleri.at(k) != kod)
                ++k;
            if (k == kod_metinleri.size()) {
                kod_metinleri << kod.toByteArray();
                kodlar << o.metin(1);
            }
            satislar[s - satislar.constData()].odemeler.append({k, o.tam(2)});
        }
    }

    JsonYazici y;
    y.ayir(qsizetype(satislar.size()) * 1200 + 4096);
    y.nesne_ac();
    y.anahtar("sirket").deger(sirket.value(QStringLiteral("unvan")));
    y.anahtar("tarih").metin(gun);
    y.anahtar("para_birimi").metin(ana);

    // The lines in the same order, sale by sale and by position, each object written at once
    // straight into the reply; the stock names of the company are read once, a price text is
    // written once.
    int kalem = 0;
    qint64 toplam_g = 0, toplam_k = 0;
    MetinHaritasi stok_adlari, fiyatlar;
    {
        Sorgu k(b.db, QStringLiteral("SELECT id, ad FROM stok_karti WHERE company_id=?"), {company});
        while (k.adim()) {
            JsonYazici ad;
            ad.utf8(k.utf8(1));
            stok_adlari.ekle(k.utf8(0), ad.sonuc());
        }
    }
    y.anahtar("satirlar").dizi_ac();
    {
        static constexpr QByteArrayView BOS_AD("\"\""), BOS("null");
        const QByteArrayView satis_parcalari(parcalar.sonuc());
        satis_yeri = 0;
        Sorgu k(b.db, GUN_SONU_KALEMLERI, {company, gun});
        while (k.adim()) {
            const Satis* sat = satisi(k.tam(0));
            if (!sat)
                continue;
            ++kalem;
            const qint64 koli = k.bos_mu(2) ? 0 : k.tam(2);
            toplam_k += koli;
            // The number of the lot's purchase, or the one an orphaned line kept.
            const bool parti_var = !k.bos_mu(7);
            const QByteArrayView parti = parti_var ? k.utf8(7) : QByteArrayView();
            const QByteArrayView ad = stok_adlari.bul(k.utf8(6)).value_or(BOS_AD);
            const bool kilo_var = !k.bos_mu(3);
            const qint64 gram = kilo_var ? k.tam(3) : 0;
            toplam_g += gram;
            const QByteArrayView saklanan = k.utf8(4);
            std::optional<QByteArrayView> fy = fiyatlar.bul(saklanan);
            if (!fy) {
                JsonYazici j;
                j.metin(fiyat(k.metin(4)));
                fy = fiyatlar.ekle(saklanan, j.sonuc());
            }
            const QByteArrayView once = satis_parcalari.sliced(sat->once_bas, sat->once_uzunluk);
            const QByteArrayView sonra = satis_parcalari.sliced(sat->sonra_bas, sat->sonra_uzunluk);
            char* q = y.ham_yer(once.size() + sonra.size() + parti.size() * 6 + ad.size() + fy->size() + 160);
            *q++ = '{';
            q = JsonYazici::kopyala(q, once);
            q = JsonYazici::kopyala(q, once.isEmpty() ? QByteArrayView("\"parti_no\":") : QByteArrayView(",\"parti_no\":"));
            q = parti_var ? JsonYazici::utf8_yaz(q, parti) : JsonYazici::kopyala(q, BOS);
            q = JsonYazici::kopyala(q, ",\"stok_adi\":");
            q = JsonYazici::kopyala(q, ad);
            q = JsonYazici::kopyala(q, ",\"koli\":");
            q = std::to_chars(q, q + 24, koli).ptr;
            q = JsonYazici::kopyala(q, ",\"net_kilo\":");
            q = kilo_var ? JsonYazici::sabit_yaz(q, gram, 3) : JsonYazici::kopyala(q, BOS);
            q = JsonYazici::kopyala(q, ",\"fiyat\":");
            q = JsonYazici::kopyala(q, *fy);
            q = JsonYazici::kopyala(q, ",\"tutar\":");
            q = JsonYazici::sabit_yaz(q, k.tam(5), 2);
            if (!sonra.isEmpty()) {
                *q++ = ',';
                q = JsonYazici::kopyala(q, sonra);
            }
            *q++ = '}';
            y.ham_bitir(q);
        }
    }
    y.dizi_kapat();

    // The turnover and its split in base currency, by the rule the posting used, so that the
    // split adds up to the turnover; codes in the order they were first seen.
    qint64 ciro = 0;
    QStringList kod_sirasi;
    QHash<QString, qint64> kirilim;
    for (const Satis& s : satislar) {
        ciro += s.ana;
        qint64 odenen = 0;
        for (const auto& o : s.odemeler)
            odenen += o.second;
        QList<qint64> tabanlar;
        int en_buyuk = 0;
        qint64 taban_toplam = 0;
        for (int i = 0; i < s.odemeler.size(); ++i) {
            tabanlar << cevir(s.odemeler.at(i).second, s.para_birimi, s.kur, ana);
            taban_toplam += tabanlar.back();
            if (s.odemeler.at(i).second > s.odemeler.at(en_buyuk).second)
                en_buyuk = i;
        }
        if (!s.odemeler.isEmpty() && odenen == s.net)
            tabanlar[en_buyuk] += s.ana - taban_toplam;
        for (int i = 0; i < s.odemeler.size(); ++i) {
            const QString& kod = kodlar.at(s.odemeler.at(i).first);
            if (!kirilim.contains(kod))
                kod_sirasi << kod;
            kirilim[kod] += tabanlar.at(i);
        }
    }

    qint64 alis_toplami = 0;
    int alis_sayisi = 0;
    y.anahtar("alislar").dizi_ac();
    for (const QJsonObject& f : satirlar(b.db,
                                         QStringLiteral("SELECT a.olusturma_tarihi, a.fis_no, a.parti_no, a.satis_tipi, a.net_kurus, a.ana_para_kurus, "
                                                        "c.unvan AS cari_unvan FROM alis_faturalari a JOIN cari c ON c.id=a.business_partner_id "
                                                        "WHERE a.company_id=? AND a.tarih=? ORDER BY a.olusturma_tarihi, a.seri_no"),
                                         {company, gun})) {
        alis_toplami += ana_tutar(f);
        ++alis_sayisi;
        y.nesne_ac();
        y.anahtar("saat").metin(saat(f.value(QStringLiteral("olusturma_tarihi")).toString()));
        y.anahtar("fis_no").deger(f.value(QStringLiteral("fis_no")));
        y.anahtar("parti_no").deger(f.value(QStringLiteral("parti_no")));
        y.anahtar("cari_unvan").deger(f.value(QStringLiteral("cari_unvan")));
        y.anahtar("satis_tipi").deger(f.value(QStringLiteral("satis_tipi")));
        y.anahtar("tutar").metin(para(ana_tutar(f)));
        y.nesne_kapat();
    }
    y.dizi_kapat();

    // The cash totals are those of the boxes in the base currency; a box in another currency
    // has no rate to convert by, so its movements are summed per currency apart.
    qint64 giren = 0, cikan = 0;
    struct Diger {
        qint64 giren = 0, cikan = 0;
    };
    QStringList diger_sirasi;
    QHash<QString, Diger> diger;
    y.anahtar("kasa_hareketleri").dizi_ac();
    {
        // Read column by column: a busy day has a movement for every cash sale.
        Sorgu h(b.db,
                QStringLiteral("SELECT h.olusturma_tarihi, h.islem_tipi, h.aciklama, h.tutar_kurus, c.unvan, k.ad, h.para_birimi FROM kasa_hareketi h "
                               "JOIN kasa k ON k.id=h.cash_register_id LEFT JOIN cari c ON c.id=h.business_partner_id "
                               "WHERE h.company_id=? AND h.tarih=? ORDER BY h.olusturma_tarihi, h.rowid"),
                {company, gun});
        auto metin_ya_da_bos = [&](int i) {
            if (h.bos_mu(i))
                y.bos();
            else
                y.utf8(h.utf8(i));
        };
        while (h.adim()) {
            const qint64 t = h.bos_mu(3) ? 0 : h.tam(3);
            const bool cikis = h.utf8(1) == QByteArrayView("odeme");
            const bool ana_parada = h.bos_mu(6) || h.utf8(6).isEmpty() || h.utf8(6) == QByteArrayView(ana_utf8);
            if (ana_parada) {
                (cikis ? cikan : giren) += t;
            } else {
                const QString pb = h.metin(6);
                if (!diger.contains(pb))
                    diger_sirasi << pb;
                (cikis ? diger[pb].cikan : diger[pb].giren) += t;
            }
            y.nesne_ac();
            y.anahtar("saat").utf8(saat_utf8(h.utf8(0)));
            y.anahtar("islem_tipi");
            metin_ya_da_bos(1);
            y.anahtar("cari_unvan");
            metin_ya_da_bos(4);
            y.anahtar("aciklama");
            metin_ya_da_bos(2);
            y.anahtar("tutar").sabit(t, 2);
            y.anahtar("kasa");
            metin_ya_da_bos(5);
            y.anahtar("para_birimi");
            if (ana_parada)
                y.metin(ana);
            else
                metin_ya_da_bos(6);
            y.nesne_kapat();
        }
    }
    y.dizi_kapat();

    // Deletions of the day, found by the stamp's range on the business's entries.
    int silinen_satis = 0, silinen_alis = 0;
    y.anahtar("silinenler").dizi_ac();
    for (const QJsonObject& g : satirlar(b.db,
                                         QStringLiteral("SELECT g.olusturma_tarihi, g.varlik, g.anlik_goruntu, g.kullanici_adi, %1 AS kim FROM denetim_kaydi g "
                                                        "LEFT JOIN kullanici u ON u.id=g.kullanici_id WHERE g.tenant_id=? AND g.olusturma_tarihi>=? "
                                                        "AND g.olusturma_tarihi<? AND g.company_id=? AND g.islem='silme' "
                                                        "AND g.varlik IN ('satis_faturasi','alis_faturasi') ORDER BY g.rowid")
                                             .arg(KULLANICI),
                                         {sirket.value(QStringLiteral("tenant_id")).toString(), gun, ertesi, company})) {
        const bool satis = g.value(QStringLiteral("varlik")).toString() == QLatin1String("satis_faturasi");
        (satis ? silinen_satis : silinen_alis) += 1;
        const QJsonObject o = QJsonDocument::fromJson(g.value(QStringLiteral("anlik_goruntu")).toString().toUtf8())
                                  .object()
                                  .value(QStringLiteral("belge"))
                                  .toObject()
                                  .value(QStringLiteral("ozet"))
                                  .toObject();
        const QString ozet = satis ? QStringLiteral("%1 · %2 · %3 %4").arg(o.value(QStringLiteral("fis_no")).toString(), o.value(QStringLiteral("cari")).toString(),
                                                                       o.value(QStringLiteral("net")).toString(), o.value(QStringLiteral("para")).toString())
                                   : QStringLiteral("Parti %1 · %2 · %3 %4")
                                         .arg(o.value(QStringLiteral("parti_no")).toString(), o.value(QStringLiteral("cari")).toString(),
                                              o.value(QStringLiteral("net")).toString(), o.value(QStringLiteral("para")).toString());
        QString kim = g.value(QStringLiteral("kim")).toString();
        if (kim.isEmpty())
            kim = g.value(QStringLiteral("kullanici_adi")).toString();
        y.nesne_ac();
        y.anahtar("saat").metin(saat(g.value(QStringLiteral("olusturma_tarihi")).toString()));
        y.anahtar("tur").metin(satis ? QStringLiteral("Satış") : QStringLiteral("Alış"));
        y.anahtar("ozet").metin(ozet);
        y.anahtar("kullanici").metin(kim);
        y.nesne_kapat();
    }
    y.dizi_kapat();

    y.anahtar("ozet").nesne_ac();
    y.anahtar("fis_sayisi").tam(satislar.size());
    y.anahtar("kalem_sayisi").tam(kalem);
    y.anahtar("toplam_kg").metin(kilo_metni(toplam_g));
    y.anahtar("toplam_koli").tam(toplam_k);
    y.anahtar("ciro").metin(para(ciro));
    y.anahtar("fatura_indirimi").metin(para(fatura_indirimi));
    y.anahtar("vergi_toplami").metin(para(vergi));
    y.anahtar("cevrim_farki").metin(para(cevrim));
    y.anahtar("alis_toplami").metin(para(alis_toplami));
    y.anahtar("alis_sayisi").tam(alis_sayisi);
    y.anahtar("odeme_kirilimi").nesne_ac();
    for (const QString& k : kod_sirasi)
        y.anahtar(k).metin(para(kirilim.value(k)));
    y.nesne_kapat();
    y.anahtar("tahsilat_toplami").metin(para(giren));
    y.anahtar("odeme_toplami").metin(para(cikan));
    y.anahtar("kasa_net").metin(para(giren - cikan));
    y.anahtar("diger_para_birimleri").dizi_ac();
    for (const QString& pb : diger_sirasi) {
        const Diger& d = diger[pb];
        y.nesne_ac();
        y.anahtar("para_birimi").metin(pb);
        y.anahtar("tahsilat_toplami").metin(para(d.giren));
        y.anahtar("odeme_toplami").metin(para(d.cikan));
        y.anahtar("kasa_net").metin(para(d.giren - d.cikan));
        y.nesne_kapat();
    }
    y.dizi_kapat();
    y.anahtar("silinen_sayisi").tam(silinen_satis + silinen_alis);
    y.anahtar("silinen_satis").tam(silinen_satis);
    y.anahtar("silinen_alis").tam(silinen_alis);
    y.nesne_kapat();
    y.nesne_kapat();
    return Yanit::metin(200, y.al());
}

} // namespace rapor_ic

void rapor_yollari(Yonlendirici& y)
{
    using namespace rapor_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/cari-hareketler"), Erisim::Oturumlu, cari_hareketler);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/cari-ekstre"), Erisim::Oturumlu, cari_ekstre);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/cari-mizan"), Erisim::Oturumlu, cari_mizan);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/cari-bakiye"), Erisim::Oturumlu, cari_bakiye);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/parti-detay"), Erisim::Oturumlu, parti_detay);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/parti-listesi"), Erisim::Oturumlu, parti_listesi);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/stok-ozeti"), Erisim::Oturumlu, stok_ozeti);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/satis-raporu"), Erisim::Oturumlu, satis_raporu);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/alis-raporu"), Erisim::Oturumlu, alis_raporu);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/donem-ozeti"), Erisim::Oturumlu, donem_ozeti);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/haftalik-ozet"), Erisim::Oturumlu, haftalik_ozet);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/raporlar/gun-sonu"), Erisim::Oturumlu, gun_sonu);
}
