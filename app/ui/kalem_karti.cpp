/*
 * Describes the item card to a generic card dialog and keeps its fields consistent while the user
 * edits. `alanlar` gives the fields, `kurallari_uygula` reacts to a changed field, and `dogrula`
 * checks the values before saving. The type can fix the measure, and the measure decides which
 * units are offered; both paths end in `birimleri_yenile`. No state is kept here: the current
 * values are read from the dialog each time. The field keys, such as "olcum" and "birim", tie
 * these functions together, so a renamed key must change in all of them.
 */
#include "kalem_karti.h"

#include "ceviri.h"

#include <QSet>
#include <algorithm>

namespace kalem_karti {

namespace kalem_karti_ic {

// Gives an empty text for null, a missing value or a number, so callers need a single emptiness
// test: "  kg " becomes "kg", 5 becomes "".
QString metin(const QJsonValue& deger)
{
    return deger.isString() ? deger.toString().trimmed() : QString();
}

// Offers the units of the current measure and settles what happens to the unit already entered.
// With "kg" entered, the measure "agirlik" keeps it, while "adet" replaces it with the default
// "adet".
void birimleri_yenile(CardDialog* pencere)
{
    // Both values are read before the option list is replaced, so the choice below rests on what
    // the card held until now.
    const QString olcum = metin(pencere->deger(QStringLiteral("olcum")));
    const QString birim = metin(pencere->deger(QStringLiteral("birim")));
    pencere->secenekleri_ayarla(QStringLiteral("birim"), birim_secenekleri(olcum), true);

    const QStringList yeni_kodlar = BIRIMLER.value(olcum);
    // True when the unit is a suggested code of whichever measure, not just the new one. This
    // tells a leftover like "kg" under "adet", which is replaced, from a unit the user made up,
    // which is kept.
    bool onerilen = false;
    for (const QStringList& kodlar : BIRIMLER)
        onerilen = onerilen || kodlar.contains(birim);

    if (!birim.isEmpty() && yeni_kodlar.contains(birim)) {
        pencere->sec(QStringLiteral("birim"), birim);
    } else if (!birim.isEmpty() && !onerilen) {
        // A unit of the user's own (a bag size) survives any change of type or measure.
        pencere->metin_ayarla(QStringLiteral("birim"), birim);
    } else {
        // Reached with an empty unit or one belonging to another measure. Without a known measure
        // there is no default, and the null value clears the selection.
        const QString varsayilan = varsayilan_birim(olcum);
        pencere->sec(QStringLiteral("birim"), varsayilan.isEmpty() ? QJsonValue() : QJsonValue(varsayilan));
    }
}

} // namespace kalem_karti_ic

SecimSecenekleri olcum_secenekleri()
{
    // The values are the keys of `BIRIMLER`, so the chosen one looks up its units directly.
    return {{C("Ağırlık (kg)"), AGIRLIK, {}, {}}, {C("Adet"), ADET, {}, {}}};
}

SecimSecenekleri birim_secenekleri(const QString& olcum)
{
    SecimSecenekleri sonuc;
    for (const QString& kod : BIRIMLER.value(olcum))
        sonuc.append({birim_metni(kod), kod, {}, {}});
    return sonuc;
}

QString birim_metni(const QString& kod)
{
    // The static map is built once and holds untranslated keys; `C` runs at each call, so the map
    // does not fix a language. A code added to `BIRIMLER` needs an entry here too, or its bare
    // code is shown.
    static const QMap<QString, const char*> METINLER{
        {QStringLiteral("kg"), M("kg")},       {QStringLiteral("ton"), M("ton")},
        {QStringLiteral("gram"), M("gram")},   {QStringLiteral("adet"), M("adet")},
        {QStringLiteral("koli"), M("koli")},   {QStringLiteral("kasa"), M("kasa#birim")},
        {QStringLiteral("çuval"), M("çuval")}, {QStringLiteral("paket"), M("paket")},
        {QStringLiteral("kutu"), M("kutu")},   {QStringLiteral("palet"), M("palet")},
    };
    const auto it = METINLER.constFind(kod);
    return it == METINLER.constEnd() ? kod : C(*it);
}

QString varsayilan_birim(const QString& olcum)
{
    const QStringList kodlar = BIRIMLER.value(olcum);
    return kodlar.isEmpty() ? QString() : kodlar.first();
}

SecimSecenekleri grup_secenekleri(const QList<QJsonObject>& stok_kartlari)
{
    QStringList gruplar;
    QSet<QString> gorulen;
    for (const QJsonObject& kart : stok_kartlari) {
        const QString grup = kalem_karti_ic::metin(kart.value(QStringLiteral("grup")));
        // The comparison is case-sensitive: " Meyve ", "meyve" and "Meyve" give two groups,
        // "Meyve" and "meyve".
        if (grup.isEmpty() || gorulen.contains(grup))
            continue;
        gorulen.insert(grup);
        gruplar.append(grup);
    }
    // Groups that differ only in case keep the order in which they were first seen.
    std::stable_sort(gruplar.begin(), gruplar.end(),
                     [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    SecimSecenekleri sonuc;
    for (const QString& g : gruplar)
        sonuc.append({g, g, {}, {}});
    return sonuc;
}

SecimSecenekleri grup_secenekleri(const QJsonArray& stok_kartlari)
{
    QList<QJsonObject> kartlar;
    // An entry that is no object becomes an empty one, which has no group and so adds nothing.
    for (const QJsonValue& k : stok_kartlari)
        kartlar.append(k.toObject());
    return grup_secenekleri(kartlar);
}

QList<KartAlani> alanlar(const Secenekler& tip_secenekleri, const QList<QJsonObject>& stok_kartlari, bool tam)
{
    SecimSecenekleri tipler;
    for (const Secenek& s : tip_secenekleri)
        tipler.append({s.first, s.second, {}, {}});
    // "birim" starts without options because they depend on the measure; `birimleri_yenile`
    // supplies them once the hook runs for the type or the measure.
    QList<KartAlani> sonuc{
        {QStringLiteral("stok_tipi"), C("Kalem tipi"), QStringLiteral("secim"), tipler, {}, false},
        {QStringLiteral("ad"), C("Kalem adı"), QStringLiteral("metin"), {}, {}, false},
        {QStringLiteral("olcum"), C("Ölçü"), QStringLiteral("secim_zorunlu"), olcum_secenekleri(), {}, false},
        {QStringLiteral("birim"), C("Birim"), QStringLiteral("secim_yazilabilir"), {}, {}, false},
        {QStringLiteral("grup"), C("Grup"), QStringLiteral("secim_yazilabilir"), grup_secenekleri(stok_kartlari), {}, false},
    };
    if (tam)
        sonuc.append({QStringLiteral("alt_grup"), C("Alt grup"), QStringLiteral("secim_yazilabilir"), {}, {}, false});
    return sonuc;
}

QList<KartAlani> alanlar(const Secenekler& tip_secenekleri, const QJsonArray& stok_kartlari, bool tam)
{
    QList<QJsonObject> kartlar;
    for (const QJsonValue& k : stok_kartlari)
        kartlar.append(k.toObject());
    return alanlar(tip_secenekleri, kartlar, tam);
}

// Keys other than the type and the measure change nothing.
void kurallari_uygula(const QString& anahtar, CardDialog* pencere)
{
    if (!pencere)
        return;
    if (anahtar == QLatin1String("stok_tipi")) {
        const QString tip = kalem_karti_ic::metin(pencere->deger(QStringLiteral("stok_tipi"))).toLower();
        if (SORULMAYAN_TIPLER.contains(tip)) {
            // The measure is set before the units are refreshed, since the refresh reads it back
            // from the dialog. Going back to another type unlocks the field but leaves "adet"
            // selected.
            pencere->sec(QStringLiteral("olcum"), ADET, true);
            pencere->etkin_ayarla(QStringLiteral("olcum"), false);
        } else {
            pencere->etkin_ayarla(QStringLiteral("olcum"), true);
        }
        kalem_karti_ic::birimleri_yenile(pencere);
    } else if (anahtar == QLatin1String("olcum")) {
        kalem_karti_ic::birimleri_yenile(pencere);
    }
}

// Checks name, measure and unit in that order and reports the first gap. Blanks alone count as
// missing.
std::optional<QString> dogrula(const QJsonObject& degerler)
{
    if (kalem_karti_ic::metin(degerler.value(QStringLiteral("ad"))).isEmpty())
        return C("Kalem adı zorunlu.");
    const QString tip = kalem_karti_ic::metin(degerler.value(QStringLiteral("stok_tipi"))).toLower();
    // An empty or unknown type is not among the exempt ones, so it still needs a measure.
    if (!SORULMAYAN_TIPLER.contains(tip) && kalem_karti_ic::metin(degerler.value(QStringLiteral("olcum"))).isEmpty())
        return C("Ölçü seçin: bu kalem kiloyla mı, adetle mi alınıp satılıyor? Kart hareket gördükten sonra bu seçim "
                 "değiştirilemiyor.");
    // Asked of the exempt types as well; for them the rules above normally have filled in "adet".
    if (kalem_karti_ic::metin(degerler.value(QStringLiteral("birim"))).isEmpty())
        return C("Birim girin.");
    return std::nullopt;
}

} // namespace kalem_karti
