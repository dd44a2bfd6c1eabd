/*
 * Builds the printable purchase, sales and expense documents from server JSON. Each of the three
 * builders at the end looks up the partner, turns the lines into rows, collects its own label and
 * value pairs and passes them to belge_kur, which adds the company, period, totals and notes. The
 * partner, period and linked document lookups catch their failures, so a failed request costs a
 * block or a row and not the whole document. Values that come out empty are passed along freely,
 * because the helpers that join them drop blanks.
 */
#include "belge.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "liste_etiketi.h"
#include "masraf_metni.h"
#include "table_utils.h"

#include <utility>

namespace belge {

// Cells are matched to columns by position alone: the twelve names here must stay in the order in
// which _alis_satiri returns its cells. A column added to one needs a cell at the same place in
// the other.
const QStringList ALIS_KOLONLARI{M("Ürün"),    M("Parti no"),       M("Palet"), M("Adet"),    M("Brüt kg"), M("Fire/Dara (kg)"),
                                 M("Net kg"),  M("Fiyat"),          M("İndirim"), M("Vergi %"), M("Vergi"),   M("Tutar")};
// Paired by position with the eleven cells of _satis_satiri. There is no pallet column here, and
// "Adet" is filled from koli_sayisi, not from adet as on a purchase.
const QStringList SATIS_KOLONLARI{M("Ürün"),   M("Parti"),  M("Adet"),    M("Brüt kg"), M("Fire/Dara (kg)"), M("Net kg"),
                                  M("Fiyat"),  M("İndirim"), M("Vergi %"), M("Vergi"),   M("Tutar")};
// Paired by position with the six cells of _masraf_satiri.
const QStringList MASRAF_KOLONLARI{M("Masraf"), M("Adet"), M("Birim fiyat"), M("Vergi %"), M("Vergi"), M("Tutar")};

} // namespace belge

namespace belge_ic {

// Header costs of older purchases, in print order.
const QList<std::pair<const char*, const char*>> ESKI_MASRAFLAR{
    {"nakliye_tutari", M("Nakliye")}, {"gumruk_tutari", M("Gümrük")}, {"komisyon_tutari", M("Komisyon")}, {"giris_bedeli", M("Giriş bedeli")}};

// Trimmed, so that the isEmpty tests of the callers treat a field holding only blanks like an
// absent one.
QString metin(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar))).trimmed();
}

// A server number as an exact decimal; 0 when absent or unreadable.
Ondalik _ondalik(const QJsonValue& v)
{
    return sayi_oku(v).value_or(Ondalik(0));
}

// A tax rate as it is: 8,5 % is not 8 %.
QString oran_yaz(const QJsonValue& v)
{
    return sayi_yaz(v, -1);
}

// Joins the parts that hold text, so a gap leaves no doubled separator: "Liman Cad. 5", "" and
// "Mersin" give "Liman Cad. 5 · Mersin". Nothing but blanks gives an empty string, which doluluk
// then drops as a line.
QString birlestir(const QStringList& parcalar)
{
    QStringList dolu;
    for (const QString& p : parcalar)
        if (!p.trimmed().isEmpty())
            dolu << p.trimmed();
    return dolu.join(QStringLiteral(" · "));
}

// Drops blank lines but keeps the others as they are, in their order. The address blocks rely on
// this: they list each possible line and pass an empty string for one that does not apply.
QStringList doluluk(const QStringList& satirlar)
{
    QStringList l;
    for (const QString& s : satirlar)
        if (!s.trimmed().isEmpty())
            l << s;
    return l;
}

// The column lists hold the marked source texts; they are translated here, each time a document is
// built.
QStringList basliklar(const QStringList& kolonlar)
{
    QStringList l;
    for (const QString& k : kolonlar)
        l << C(k);
    return l;
}

// The slip number wins and the serial number stands in for it. With neither, the result is empty
// and ust_bilgiler leaves the "Belge no" row out.
QString belge_no(const QJsonObject& k)
{
    const QString fis = metin(k, "fis_no");
    if (!fis.isEmpty())
        return fis;
    return metin(k, "seri_no");
}

// The document's own rows, then the period and the description; rows without a value are
// left out here already (the writer would drop them too).
QList<BilgiCifti> ust_bilgiler(const ApiClient& api, const QJsonObject& k, const QList<BilgiCifti>& kendi)
{
    QList<BilgiCifti> l = kendi;
    l.append({C("Dönem"), belge::_donem_metni(api, k)});
    l.append({C("Açıklama"), metin(k, "aciklama")});
    QList<BilgiCifti> dolu;
    for (const BilgiCifti& c : std::as_const(l))
        if (!c.second.trimmed().isEmpty())
            dolu << c;
    return dolu;
}

// With fewer than two entries in the breakdown, the totals passed in make one base and one tax
// row. From two entries on, those totals are not used and each rate gets its own pair: rates 1 and
// 20 give four rows, base and tax for 1, then base and tax for 20, in the order the server sent
// them.
QList<BilgiCifti> _vergi_satirlari(const QJsonObject& k, const Ondalik& matrah, const Ondalik& vergi)
{
    const QJsonArray kirilim = k.value(QStringLiteral("vergi_kirilimi")).toArray();
    if (kirilim.size() < 2)
        return {{C("Matrah"), para_yaz(matrah)}, {C("Vergi"), para_yaz(vergi)}};
    QList<BilgiCifti> l;
    for (const QJsonValue& v : kirilim) {
        const QJsonObject s = v.toObject();
        const QString oran = oran_yaz(s.value(QStringLiteral("oran")));
        l.append({C("Matrah %{d1}", {{"d1", oran}}), para_yaz(_ondalik(s.value(QStringLiteral("matrah"))))});
        l.append({C("Vergi %{d1}", {{"d1", oran}}), para_yaz(_ondalik(s.value(QStringLiteral("vergi"))))});
    }
    return l;
}

// The batch number is handed in because it belongs to the invoice, not to the line: alis_belgesi
// reads it once and repeats it on every row. The cell order is that of ALIS_KOLONLARI.
QStringList _alis_satiri(const QJsonObject& s, const QString& parti_no)
{
    auto v = [&s](const char* a) { return s.value(QLatin1String(a)); };
    return {metin(s, "stok_adi"),       parti_no,
            adet_yaz(v("palet_sayisi")), adet_yaz(v("adet")),
            kilo_yaz(v("brut_kilo")),   kilo_yaz(v("fire_kg")),
            kilo_yaz(v("net_kilo")),    para_yaz(v("fiyat")),
            para_yaz(v("indirim_tutari")), oran_yaz(v("vergi_orani")),
            para_yaz(v("vergi_tutari")), para_yaz(v("tutar"))};
}

QStringList _satis_satiri(const QJsonObject& s)
{
    auto v = [&s](const char* a) { return s.value(QLatin1String(a)); };
    // A line without a regular batch number shows the one in oksuz_parti_no; the cell stays empty
    // only when both are missing.
    QString parti = metin(s, "parti_no");
    if (parti.isEmpty())
        parti = metin(s, "oksuz_parti_no");
    return {metin(s, "stok_adi"),   parti,
            adet_yaz(v("koli_sayisi")), kilo_yaz(v("brut_kilo")),
            kilo_yaz(v("fire_kg")),   kilo_yaz(v("net_kilo")),
            para_yaz(v("fiyat")),     para_yaz(v("indirim_tutari")),
            oran_yaz(v("vergi_orani")), para_yaz(v("vergi_tutari")),
            para_yaz(v("tutar"))};
}

// An expense count may be a fraction (1,5 hours of porterage): up to three decimals.
QStringList _masraf_satiri(const QJsonObject& s)
{
    auto v = [&s](const char* a) { return s.value(QLatin1String(a)); };
    return {metin(s, "ad"),          kilo_yaz(v("adet")),        para_yaz(v("birim_fiyat")),
            oran_yaz(v("vergi_orani")), para_yaz(v("vergi_tutari")), para_yaz(v("tutar"))};
}

// The one place where the three kinds of document are put together. `baslik` and `cari_basligi`
// arrive as untranslated source texts and go through C here, so callers pass them marked with M
// and not already translated. Without a partner, the name is empty and so is the partner block;
// the rest of the document does not change.
RaporCiktisi belge_kur(const ApiClient& api, const QJsonObject& k, const char* baslik, const QStringList& kolonlar,
                       QList<QStringList> satirlar, const QList<BilgiCifti>& kendi_bilgiler, QList<RaporBolumu> bolumler,
                       const std::optional<QJsonObject>& cari, const char* cari_basligi)
{
    return RaporCiktisi(C(baslik), basliklar(kolonlar), std::move(satirlar), cari ? metin(*cari, "unvan") : QString(),
                        belge::_belge_tarihi_metni(belge::_tarih(k.value(QStringLiteral("tarih")))), std::nullopt,
                        ust_bilgiler(api, k, kendi_bilgiler), {}, std::move(bolumler), belge::_notlar(k), belge::_sirket_blogu(api),
                        belge::_cari_blogu(cari, C(cari_basligi)), belge::_ozet(api, k));
}

} // namespace belge_ic

namespace belge {

using belge_ic::metin;

QString _tarih(const QJsonValue& deger)
{
    const QString t = deger_metni(deger).trimmed();
    if (t.isEmpty())
        return {};
    // Only the first ten characters count, which cuts the time off an ISO stamp:
    // "2024-03-05T14:30:00" becomes "2024-03-05" and then "05.03.2024". Text that does not split
    // into three parts at the dashes is returned as those ten characters, not rearranged.
    const QString on = t.left(10);
    const QStringList p = on.split(QLatin1Char('-'));
    if (p.size() == 3)
        return p.at(2) + QLatin1Char('.') + p.at(1) + QLatin1Char('.') + p.at(0);
    return on;
}

QString _belge_tarihi_metni(const QString& tarih)
{
    return C("Belge tarihi") + QStringLiteral(": ") + (tarih.isEmpty() ? QStringLiteral("—") : tarih);
}

// No partner id and a failed request give the same empty result, so the caller cannot tell them
// apart. The document is built either way, without a partner name or block.
std::optional<QJsonObject> _cariyi_getir(const ApiClient& api, const QJsonObject& kayit)
{
    const QString id = metin(kayit, "business_partner_id");
    if (id.isEmpty())
        return std::nullopt;
    try {
        return api.cari(id);
    } catch (...) {
        return std::nullopt;
    }
}

QStringList _sirket_blogu(const ApiClient& api)
{
    const auto s = api.aktif_sirket.al();
    if (!s)
        return {};
    using belge_ic::birlestir;
    const QString vergi_no = metin(*s, "vergi_no");
    const QString daire = metin(*s, "vergi_dairesi");
    const QString sicil = metin(*s, "ticaret_sicil_no");
    const QString iban = metin(*s, "iban");
    // The tax office is printed only behind a tax number; an office without a number leaves the
    // line empty, and doluluk removes it. _cari_blogu follows the same rule.
    QString vergi;
    if (!vergi_no.isEmpty())
        vergi = C("Vergi no: {d1}", {{"d1", vergi_no}}) + (daire.isEmpty() ? QString() : QStringLiteral(" · ") + daire);
    return belge_ic::doluluk({metin(*s, "unvan"),
                              birlestir({metin(*s, "adres"), metin(*s, "ilce"), metin(*s, "il"), metin(*s, "ulke")}),
                              birlestir({metin(*s, "telefon"), metin(*s, "email")}),
                              vergi,
                              sicil.isEmpty() ? QString() : C("Ticaret sicil no: {d1}", {{"d1", sicil}}),
                              iban.isEmpty() ? QString() : C("IBAN: {d1}", {{"d1", iban}})});
}

QStringList _cari_blogu(const std::optional<QJsonObject>& cari, const QString& baslik)
{
    // Must come before the list is built: the heading is its first line and is never blank to
    // doluluk when it has text, so it would otherwise be printed with nothing under it.
    if (!cari)
        return {};
    using belge_ic::birlestir;
    const QJsonObject& c = *cari;
    const QString yetkili = metin(c, "yetkili");
    const QString vergi_no = metin(c, "vergi_no");
    const QString daire = metin(c, "vergi_dairesi");
    // The landline is preferred; the mobile number takes its place only when there is none, so the
    // two are not printed together.
    QString telefon = metin(c, "telefon");
    if (telefon.isEmpty())
        telefon = metin(c, "gsm");
    QString vergi;
    if (!vergi_no.isEmpty())
        vergi = C("Vergi no: {d1}", {{"d1", vergi_no}}) + (daire.isEmpty() ? QString() : QStringLiteral(" · ") + daire);
    return belge_ic::doluluk({baslik, metin(c, "unvan"), yetkili.isEmpty() ? QString() : C("Yetkili: {d1}", {{"d1", yetkili}}),
                              birlestir({metin(c, "adres"), metin(c, "il"), metin(c, "ulke")}), birlestir({telefon, metin(c, "email")}),
                              vergi});
}

// The record holds only the period's id, so its label is searched for in the period list of the
// company. Every way of not finding it (no id, no company, a failed request, no match) ends in an
// empty string, and ust_bilgiler then drops the "Dönem" row.
QString _donem_metni(const ApiClient& api, const QJsonObject& kayit)
{
    const QString donem = metin(kayit, "period_id");
    if (donem.isEmpty())
        return {};
    // The record's own company comes first, since the period belongs to it; the active company is
    // only the fallback for a record that names none.
    QString sirket = metin(kayit, "company_id");
    if (sirket.isEmpty())
        sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return {};
    QJsonArray donemler;
    try {
        donemler = api.donemler(sirket);
    } catch (...) {
        return {};
    }
    for (const QJsonValue& v : std::as_const(donemler)) {
        const QJsonObject d = v.toObject();
        if (metin(d, "id") != donem)
            continue;
        const QString etiket = donem_etiketi(d);
        // A dash stands for a period without a label. It is turned into an empty string because
        // ust_bilgiler drops only blank values and would print the dash.
        return etiket == QStringLiteral("—") ? QString() : etiket;
    }
    return {};
}

// "Serbest" is a statement that the slip is linked to nothing, so it is returned only when both
// ids are empty. If both are set, the purchase is the one shown.
QString _bagli_belge_metni(const ApiClient& api, const QJsonObject& fis)
{
    const QString alis = metin(fis, "purchase_invoice_id");
    const QString satis = metin(fis, "sales_invoice_id");
    if (alis.isEmpty() && satis.isEmpty())
        return C("Serbest");
    try {
        if (!alis.isEmpty())
            return belge_ozeti(true, belge_kimligi(api.alis_faturasi(alis), true));
        return belge_ozeti(false, belge_kimligi(api.satis_faturasi(satis), false));
    } catch (...) {
        // Never printed as free: the row is left out.
        return {};
    }
}

// Lists the totals in one of two layouts. With tax shown, gross 1000, discount 100, base 900, tax
// 180 and net 1080 give subtotal, discount, base, tax and grand total; without it, only gross,
// discount and net. The discount row is left out at zero in both, and the tax layout then drops
// the subtotal too, which would only repeat the gross amount. Amounts are taken from the record
// and not recalculated.
QList<BilgiCifti> _ozet(const ApiClient& api, const QJsonObject& k)
{
    using belge_ic::_ondalik;
    const Ondalik brut = _ondalik(k.value(QStringLiteral("brut_tutar")));
    const Ondalik indirim = _ondalik(k.value(QStringLiteral("indirim_tutari")));
    const Ondalik matrah = _ondalik(k.value(QStringLiteral("matrah")));
    const Ondalik vergi = _ondalik(k.value(QStringLiteral("vergi_tutari")));
    const Ondalik net = _ondalik(k.value(QStringLiteral("net_tutar")));
    const QString pb = metin(k, "para_birimi").toUpper();
    // The trim removes the space left at the end when the record names no currency.
    auto tutar_pb = [&pb](const Ondalik& d) { return (para_yaz(d) + QLatin1Char(' ') + pb).trimmed(); };

    QList<BilgiCifti> l;
    // The amount is read again as an optional instead of passing `vergi`, in which a missing
    // amount has already become 0. The test can thus tell "no tax amount" from "tax of zero".
    if (vergi_gosterilsin_mi(sayi_oku(k.value(QStringLiteral("vergi_tutari"))))) {
        if (!indirim.sifir_mi()) {
            l.append({C("Ara toplam"), para_yaz(brut)});
            l.append({C("İndirim"), QStringLiteral("- ") + para_yaz(indirim)});
        }
        // A record whose base is absent or zero shows the gross amount as its base.
        l << belge_ic::_vergi_satirlari(k, matrah.sifir_mi() ? brut : matrah, vergi);
        l.append({C("Genel toplam"), tutar_pb(net)});
    } else {
        l.append({C("Brüt"), para_yaz(brut)});
        if (!indirim.sifir_mi())
            l.append({C("İndirim"), QStringLiteral("- ") + para_yaz(indirim)});
        l.append({C("Net"), tutar_pb(net)});
    }

    const auto ana = sayi_oku(k.value(QStringLiteral("ana_para_tutari")));
    const auto sirket = api.aktif_sirket.al();
    const QString ana_pb = sirket ? metin(*sirket, "ana_para_birimi").toUpper() : QString();
    // The equivalent is printed only when the document is in a currency other than the company's
    // own and both codes are known. Both were put in upper case above, so "usd" and "USD" do not
    // count as different. The amount is the server's; the rate is only added to the label when it
    // can be read, and nothing is multiplied here.
    if (ana && !pb.isEmpty() && !ana_pb.isEmpty() && pb != ana_pb) {
        QString etiket = C("Ana para birimi karşılığı");
        if (const auto kur = sayi_oku(k.value(QStringLiteral("kur_degeri"))))
            etiket += QStringLiteral("  (× ") + para_yaz(*kur) + QLatin1Char(')');
        l.append({etiket, para_yaz(*ana) + QLatin1Char(' ') + ana_pb});
    }
    return l;
}

// The note explains a discount taken off before tax, so it needs both a discount and a shown tax.
// These are the same two tests as in _ozet; keep them alike, or the note could appear beside
// totals that show no discount or no tax.
QStringList _notlar(const QJsonObject& k)
{
    using belge_ic::_ondalik;
    if (_ondalik(k.value(QStringLiteral("indirim_tutari"))).sifir_mi())
        return {};
    if (!vergi_gosterilsin_mi(sayi_oku(k.value(QStringLiteral("vergi_tutari")))))
        return {};
    return {C("İndirim matrahtan düşülmüş, vergi indirimli tutar üzerinden hesaplanmıştır.")};
}

// Gathers the costs kept on the invoice itself: the four fixed fields first, then the free list in
// ek_masraflar. Zero, absent and unreadable amounts are skipped. With nakliye_tutari 500,
// gumruk_tutari 0 and one extra of 120, the section has two rows and a total of 620.
std::optional<RaporBolumu> _eski_masraf_bolumu(const QJsonObject& f)
{
    using belge_ic::_ondalik;
    QList<QStringList> satirlar;
    Ondalik toplam;
    for (const auto& [anahtar, etiket] : belge_ic::ESKI_MASRAFLAR) {
        const Ondalik t = _ondalik(f.value(QLatin1String(anahtar)));
        if (t.sifir_mi())
            continue;
        satirlar.append({C(etiket), para_yaz(t)});
        toplam += t;
    }
    for (const QJsonValue& v : f.value(QStringLiteral("ek_masraflar")).toArray()) {
        const QJsonObject e = v.toObject();
        const Ondalik t = _ondalik(e.value(QStringLiteral("tutar")));
        if (t.sifir_mi())
            continue;
        const QString ad = metin(e, "ad");
        // An extra cost without a name still counts in the total, so it gets a general label
        // instead of being left out.
        satirlar.append({ad.isEmpty() ? C("Masraf") : ad, para_yaz(t)});
        toplam += t;
    }
    // No rows means no section at all, rather than a heading over a total of zero.
    if (satirlar.isEmpty())
        return std::nullopt;
    RaporBolumu b;
    b.baslik = C("Fatura başlığındaki masraflar");
    b.kolonlar = {C("Masraf"), C("Tutar")};
    b.satirlar = satirlar;
    b.toplam = QStringList{C("Toplam"), para_yaz(toplam)};
    return b;
}

RaporCiktisi alis_belgesi(const ApiClient& api, const QJsonObject& f)
{
    const auto cari = _cariyi_getir(api, f);
    const QString parti = metin(f, "parti_no");
    QList<QStringList> satirlar;
    for (const QJsonValue& v : f.value(QStringLiteral("kalemler")).toArray())
        satirlar << belge_ic::_alis_satiri(v.toObject(), parti);
    // Missing values need no check here: ust_bilgiler removes the pairs whose value is blank.
    const QList<BilgiCifti> bilgiler{{C("Belge no"), belge_ic::belge_no(f)},
                                     {C("Tarih"), _tarih(f.value(QStringLiteral("tarih")))},
                                     {C("Parti no"), parti},
                                     {C("Satış tipi"), satis_tipi_adi(metin(f, "satis_tipi"))},
                                     {C("Vade"), _tarih(f.value(QStringLiteral("vade_tarihi")))},
                                     {C("Araç plaka"), metin(f, "arac_plaka")}};
    QList<RaporBolumu> bolumler;
    if (auto b = _eski_masraf_bolumu(f))
        bolumler << *b;
    return belge_ic::belge_kur(api, f, M("Alış Belgesi"), ALIS_KOLONLARI, satirlar, bilgiler, bolumler, cari, M("Tedarikçi"));
}

RaporCiktisi satis_belgesi(const ApiClient& api, const QJsonObject& f)
{
    const auto cari = _cariyi_getir(api, f);
    QList<QStringList> satirlar;
    for (const QJsonValue& v : f.value(QStringLiteral("kalemler")).toArray())
        satirlar << belge_ic::_satis_satiri(v.toObject());
    // Never throws: an empty list leaves the built-in names.
    const Secenekler etiketler = api.secenekler(QStringLiteral("odeme_tipi"));
    // Not const, unlike in the other two builders, because the payment rows are appended below.
    QList<BilgiCifti> bilgiler{{C("Belge no"), belge_ic::belge_no(f)},
                               {C("Tarih"), _tarih(f.value(QStringLiteral("tarih")))},
                               {C("Vade"), _tarih(f.value(QStringLiteral("vade_tarihi")))}};
    const QJsonArray odemeler = f.value(QStringLiteral("odemeler")).toArray();
    const QString pb = deger_metni(f.value(QStringLiteral("para_birimi")));
    // One row per payment, with the payment type as label and the amount as value. A sale paid 300
    // in one way and 200 in another gives two rows. Payments of the same type are not added
    // together.
    for (const QJsonValue& v : odemeler) {
        const QJsonObject o = v.toObject();
        bilgiler.append({odeme_tipi_adi(metin(o, "odeme_tipi"), etiketler),
                         (para_yaz(belge_ic::_ondalik(o.value(QStringLiteral("tutar")))) + QLatin1Char(' ') + pb).trimmed()});
    }
    // Without a payment list, the type on the invoice itself is shown, as a value under a general
    // label and without an amount.
    if (odemeler.isEmpty())
        bilgiler.append({C("Ödeme tipi"), odeme_tipi_adi(metin(f, "odeme_tipi"), etiketler)});
    return belge_ic::belge_kur(api, f, M("Satış Belgesi"), SATIS_KOLONLARI, satirlar, bilgiler, {}, cari, M("Müşteri"));
}

// The lines come as a separate argument and are not looked for in `fis`; the caller must pass
// those that belong to this slip, as nothing here compares them with it or with its totals.
RaporCiktisi masraf_belgesi(const ApiClient& api, const QJsonObject& fis, const QJsonArray& kalemler)
{
    const auto cari = _cariyi_getir(api, fis);
    QList<QStringList> satirlar;
    for (const QJsonValue& v : kalemler)
        satirlar << belge_ic::_masraf_satiri(v.toObject());
    const QList<BilgiCifti> bilgiler{{C("Belge no"), belge_ic::belge_no(fis)},
                                     {C("Tarih"), _tarih(fis.value(QStringLiteral("tarih")))},
                                     {C("Bağlı belge"), _bagli_belge_metni(api, fis)},
                                     {C("Ödeme şekli"), masraf_odeme_adi(metin(fis, "odeme_sekli"))}};
    return belge_ic::belge_kur(api, fis, M("Masraf Belgesi"), MASRAF_KOLONLARI, satirlar, bilgiler, {}, cari, M("Cari"));
}

} // namespace belge
