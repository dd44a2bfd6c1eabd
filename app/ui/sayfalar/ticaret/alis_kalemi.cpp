/*
 * Works out a purchase line without touching a widget. The search record of a card carries its
 * type and measure, from which a line is judged stock or not and weighed or counted; that channel
 * then steers hesapla. Cell texts and line maths are handed to the sales line code, so both kinds
 * of line share one set of rules, whereas the minimum prices need all lines together.
 */
#include "sayfalar/ticaret/alis_kalemi.h"

#include "asgari_fiyat.h"
#include "bicim.h"
#include "sayfalar/ticaret/satis_kalemi.h"

#include <QVariant>

namespace alis_kalemi {

QJsonObject stok_arama_kaydi(const QJsonObject& kart)
{
    // Type and measure are trimmed and given their defaults here, so that the later comparisons
    // can be exact: " urun " and an empty type both end up as "urun".
    const QString tip = deger_metni(kart.value(QStringLiteral("stok_tipi"))).trimmed();
    const QString olcum = deger_metni(kart.value(QStringLiteral("olcum"))).trimmed();
    return QJsonObject{{QStringLiteral("id"), kart.value(QStringLiteral("id"))},
                       {QStringLiteral("etiket"), deger_metni(kart.value(QStringLiteral("kod"))) + QStringLiteral(" — ")
                                                      + deger_metni(kart.value(QStringLiteral("ad")))},
                       {QStringLiteral("stok_tipi"), tip.isEmpty() ? URUN_TIPI : tip},
                       {QStringLiteral("olcum"), olcum.isEmpty() ? QStringLiteral("agirlik") : olcum}};
}

bool stok_satiri_mi(const std::optional<QJsonObject>& kayit)
{
    // A record that lacks the field counts as stock, but one whose type is present and empty does
    // not.
    if (!kayit || !kayit->contains(QStringLiteral("stok_tipi")))
        return true;
    return deger_metni(kayit->value(QStringLiteral("stok_tipi"))) == URUN_TIPI;
}

bool kilo_kanali_mi(const std::optional<QJsonObject>& kayit)
{
    return stok_satiri_mi(kayit) && !(kayit && deger_metni(kayit->value(QStringLiteral("olcum"))) == ADET_OLCUSU);
}

QString hucre_metni(int sutun, const QJsonValue& deger)
{
    // The same display forms as the sales lines, by the kind of value a column holds.
    switch (sutun) {
    // The two editors number their columns differently, so each column is mapped to a sales column
    // of the same kind before the call.
    case PALET:
    case ADET:
        return satis_kalemi::hucre_metni(satis_kalemi::ADET, deger);
    case BRUT:
    case FIRE:
    case NET:
        return satis_kalemi::hucre_metni(satis_kalemi::BRUT, deger);
    case FIYAT:
        return satis_kalemi::hucre_metni(satis_kalemi::FIYAT, deger);
    case VERGI:
        return satis_kalemi::hucre_metni(satis_kalemi::VERGI, deger);
    default:
        return satis_kalemi::hucre_metni(satis_kalemi::TUTAR, deger);
    }
}

Hesap hesapla(bool kilo_kanali, const std::optional<Ondalik>& adet, const std::optional<Ondalik>& brut,
              const std::optional<Ondalik>& fire, const std::optional<Ondalik>& fiyat, const std::optional<Ondalik>& indirim)
{
    // A counted line without a count is one piece (a service of one price).
    const std::optional<Ondalik> miktar = kilo_kanali ? adet : std::optional<Ondalik>(adet.value_or(Ondalik(1)));
    // A counted line with no count, a price of 250 and a discount of 50 is worked as 1 × 250 − 50
    // = 200.
    const satis_kalemi::Hesap h = satis_kalemi::hesapla(kilo_kanali, miktar, brut, fire, fiyat, indirim);
    return Hesap{h.net, h.tutar};
}

QList<std::optional<Ondalik>> asgari_fiyatlar(const QList<AsgariGirdi>& satirlar, const Ondalik& masraf_havuzu)
{
    Ondalik toplam(0);
    for (const AsgariGirdi& s : satirlar)
        if (s.miktar && !s.miktar->sifir_mi())
            toplam += *s.miktar;
    // One share serves all lines: a pool of 300 over 100 kg and 50 pieces is 300 / 150 = 2 per
    // unit.
    const Ondalik pay = birim_masraf(QVariant::fromValue(masraf_havuzu), QVariant::fromValue(toplam));
    QList<std::optional<Ondalik>> l;
    l.reserve(satirlar.size());
    // The result has one entry per line in the same order, empty where the price is missing, so
    // callers can match by index. A missing tax rate counts as 0.
    for (const AsgariGirdi& s : satirlar)
        l << (s.fiyat ? asgari_birim_fiyat(QVariant::fromValue(*s.fiyat), QVariant::fromValue(s.vergi.value_or(Ondalik(0))),
                                           QVariant::fromValue(pay))
                      : std::nullopt);
    return l;
}

} // namespace alis_kalemi
