/*
 * Turns stored codes and list items into the text a user sees, and builds the payment choices
 * offered for a sale. The three code-to-name functions share one lookup, `ad`, which lays the
 * caller's choices over a built-in table and falls back to the code itself. The payment choices
 * come from a fetched list with legacy codes filtered out, or from a built-in minimum when nothing
 * is left.
 */
#include "liste_etiketi.h"

#include "api_client.h"

#include "ceviri.h"

#include <QHash>
#include <QSet>

namespace liste_etiketi_ic {

using Tablo = QList<std::pair<QString, QString>>;   // code, label (translated when built)

// The tables are functions so that C() runs at each call; a constant table would keep the labels
// of its first building.
Tablo satis_tipleri()
{
    return {{QStringLiteral("sermaye"), C("Sermaye")}, {QStringLiteral("komisyon"), C("Komisyon")}};
}

Tablo odeme_tipleri()
{
    // The legacy codes keep their labels here so that old records still show a name, though
    // ODEME_ESKI stops them from being offered.
    return {{QStringLiteral("acik_hesap"), C("Açık hesap")},
            {QStringLiteral("pesin"), C("Peşin")},
            {QStringLiteral("nakit"), C("Nakit (eski)")},
            {QStringLiteral("banka"), C("Banka (eski)")},
            {QStringLiteral("kredi_karti"), C("Kredi kartı (eski)")}};
}

Tablo masraf_odemeleri()
{
    return {{QStringLiteral("kasa"), C("Kasadan ödendi")},
            {QStringLiteral("cari"), C("Cariye borç")},
            {QStringLiteral("odenmis"), C("Ödenmiş / faturasız")}};
}

// The order here is the order offered. Each code needs a row in `odeme_tipleri`, or its bare code
// would be shown as the label.
const QStringList ODEME_ASGARI{QStringLiteral("acik_hesap"), QStringLiteral("pesin")};
const QSet<QString> ODEME_ESKI{QStringLiteral("nakit"), QStringLiteral("banka"), QStringLiteral("kredi_karti")};

QString ad(const QString& kod, const Tablo& tablo, const std::optional<Secenekler>& secenekler)
{
    if (kod.isEmpty())
        return {};
    QHash<QString, QString> adlar;
    for (const auto& [k, e] : tablo)
        adlar.insert(k, e);
    // Inserted after the table so that the caller's label replaces the built-in one; of two
    // choices with the same value the later wins. A choice is (label, value), the reverse of a
    // table row.
    if (secenekler)
        for (const auto& [e, deger] : *secenekler)
            adlar.insert(deger, e);
    // An unknown code and a code whose label is empty both show as the code itself.
    const QString a = adlar.value(kod);
    return a.isEmpty() ? kod : a;
}

} // namespace liste_etiketi_ic

using namespace liste_etiketi_ic;

QString etiket(const QJsonObject& oge)
{
    QString metin = oge.value(QStringLiteral("etiket")).toString();
    if (metin.isEmpty())
        metin = oge.value(QStringLiteral("deger")).toString();
    if (metin.isEmpty())
        return {};
    // Only a null or false `varsayilan` marks the label as the user's own; when it is absent or
    // true the text goes through C().
    const QJsonValue varsayilan = oge.value(QStringLiteral("varsayilan"));
    if (oge.contains(QStringLiteral("varsayilan")) && (varsayilan.isNull() || (varsayilan.isBool() && !varsayilan.toBool())))
        return metin;   // the user's own label, as typed
    return C(metin);
}

QString satis_tipi_adi(const QString& kod, const std::optional<Secenekler>& s) { return ad(kod, satis_tipleri(), s); }
QString odeme_tipi_adi(const QString& kod, const std::optional<Secenekler>& s) { return ad(kod, odeme_tipleri(), s); }
QString masraf_odeme_adi(const QString& kod, const std::optional<Secenekler>& s) { return ad(kod, masraf_odemeleri(), s); }

QList<std::pair<QString, QString>> odeme_secenekleri(const std::function<Secenekler()>& odeme_listesi)
{
    Secenekler liste;
    try {
        // A function without a target is skipped and leaves the list empty, which leads to the
        // fallback.
        if (odeme_listesi)
            liste = odeme_listesi();
    } catch (...) {
        liste.clear();   // any failure counts as an empty list
    }
    QList<std::pair<QString, QString>> sonuc;
    // The pair is turned round to (code, label) here. A list holding only "nakit" yields nothing,
    // so "acik_hesap" and "pesin" are offered.
    for (const auto& [e, deger] : liste)
        if (!deger.isEmpty() && !ODEME_ESKI.contains(deger))
            sonuc.append({deger, e});
    // The fallback comes after the legacy codes are dropped, so a list of legacy codes
    // alone still offers a way to save a sale.
    if (sonuc.isEmpty())
        for (const QString& kod : ODEME_ASGARI)
            sonuc.append({kod, odeme_tipi_adi(kod)});
    return sonuc;
}

QList<std::pair<QString, QString>> odeme_secenekleri(const ApiClient& api)
{
    // The fetch is passed as a function, not as its result, so that it runs inside the other
    // overload's try block. Capturing `api` by reference is enough because the call is over before
    // this returns.
    return odeme_secenekleri([&api] { return api.secenekler(QStringLiteral("odeme_tipi")); });
}
