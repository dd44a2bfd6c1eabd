/*
 * Names batches and computes line figures for the sales editor, holding no state and touching no
 * widget. The title feeds the label and the label feeds the search record, but the searched words
 * choose between number and serial on their own, so a change to that choice belongs in both
 * places. Stored values become cell text by column, while the line maths takes numbers already
 * parsed and leaves formatting to its caller.
 */
#include "sayfalar/ticaret/satis_kalemi.h"

#include "bicim.h"

#include <QStringList>

namespace satis_kalemi {

QString parti_basligi(const QJsonObject& parti)
{
    const QString no = deger_metni(parti.value(QStringLiteral("parti_no"))).trimmed();
    if (!no.isEmpty())
        return no;
    const QString seri = deger_metni(parti.value(QStringLiteral("seri_no"))).trimmed();
    return QStringLiteral("#") + (seri.isEmpty() ? QStringLiteral("?") : seri);
}

// Filled plainly: the label is what the lot box searches with the typed text, and the box
// shows it in its own direction itself.
QString parti_etiketi(const QJsonObject& parti)
{
    const QString baslik = parti_basligi(parti);
    const QString stok = deger_metni(parti.value(QStringLiteral("stok_adi")));
    // Tested before any quantity is read, so a sold-out record needs no remaining count or weight.
    if (parti.value(TUKENDI).toBool())
        return doldur(C("{d1} — {d2} (Stok tükendi)"), {{"d1", baslik}, {"d2", stok}});
    const QJsonValue koli = parti.value(QStringLiteral("kalan_koli"));
    // A missing count also becomes 0 here, so the choice between the two weight labels below tests
    // the raw value instead.
    const QString koli_metni = adet_yaz(sayi_oku(koli).value_or(Ondalik(0)), QStringLiteral("0"));
    if (deger_metni(parti.value(QStringLiteral("olcum"))) == ADET_OLCUSU)
        return doldur(C("{d1} — {d2} (kalan {d3} adet)"), {{"d1", baslik}, {"d2", stok}, {"d3", koli_metni}});
    const QString kg = kilo_yaz(sayi_oku(parti.value(QStringLiteral("kalan_kg"))).value_or(Ondalik(0)), QStringLiteral("0"));
    // Each form is one sentence of its own, so that a translation can order its parts.
    if (koli.isNull() || koli.isUndefined())
        return doldur(C("{d1} — {d2} (kalan {d3} kg)"), {{"d1", baslik}, {"d2", stok}, {"d3", kg}});
    return doldur(C("{d1} — {d2} (kalan {d3} kg / Adet: {d4})"), {{"d1", baslik}, {"d2", stok}, {"d3", kg}, {"d4", koli_metni}});
}

QJsonObject parti_arama_kaydi(const QJsonObject& parti)
{
    QStringList kelimeler;
    const QString no = deger_metni(parti.value(QStringLiteral("parti_no"))).trimmed();
    const QString seri = deger_metni(parti.value(QStringLiteral("seri_no"))).trimmed();
    if (!no.isEmpty())
        kelimeler << no;
    else if (!seri.isEmpty())
        kelimeler << QStringLiteral("#") + seri;
    // With neither number nor serial, the stock name is the only searched word; the "#?" of the
    // title is not added.
    const QString stok = deger_metni(parti.value(QStringLiteral("stok_adi"))).trimmed();
    if (!stok.isEmpty())
        kelimeler << stok;
    const QString olcum = deger_metni(parti.value(QStringLiteral("olcum")));
    // A batch without a measure counts as weight, in line with the label, which shows kilograms
    // for all but the count measure.
    return QJsonObject{{QStringLiteral("id"), parti.value(QStringLiteral("lot_id"))},
                       {QStringLiteral("etiket"), parti_etiketi(parti)},
                       {QStringLiteral("arama"), kelimeler.join(QLatin1Char(' '))},
                       {QStringLiteral("olcum"), olcum.isEmpty() ? QStringLiteral("agirlik") : olcum}};
}

QString hucre_metni(int sutun, const QJsonValue& deger)
{
    const std::optional<Ondalik> d = sayi_oku(deger);
    if (!d)
        return QString();
    switch (sutun) {
    case ADET:
        return adet_yaz(*d);
    case BRUT:
    case FIRE:
    case NET:
        return kilo_yaz(*d);
    case FIYAT:
        return sayi_yaz(*d, 4);
    case VERGI:
        // Every stored decimal: a rate of 8.5 must go back as 8.5, not rounded to 8.
        return sayi_yaz(*d, -1);
    default:
        return para_yaz(*d);
    }
}

Hesap hesapla(bool kilo_kanali, const std::optional<Ondalik>& adet, const std::optional<Ondalik>& brut,
              const std::optional<Ondalik>& fire, const std::optional<Ondalik>& fiyat, const std::optional<Ondalik>& indirim)
{
    const Ondalik sifir(0);
    // Reads the price unchecked, so call it only once a price is known. The discount comes off
    // before rounding: 12.5 × 3.20 − 5 gives 35.00, and 2 × 3 − 10 gives 0.00, not −4.
    auto tutar = [&](const Ondalik& miktar) {
        const Ondalik t = (miktar * *fiyat - indirim.value_or(sifir)).yuvarla(2);
        return t < sifir ? Ondalik(0).yuvarla(2) : t;
    };
    Hesap h;
    if (!kilo_kanali) {
        if (adet && fiyat)
            h.tutar = tutar(*adet);
        return h;
    }
    if (!brut)
        return h;
    // The amount is computed from this rounded net, and wastage above the gross gives 0.
    Ondalik net = (*brut - fire.value_or(sifir)).yuvarla(3);
    if (net < sifir)
        net = Ondalik(0).yuvarla(3);
    h.net = net;
    if (fiyat)
        h.tutar = tutar(net);
    return h;
}

} // namespace satis_kalemi
