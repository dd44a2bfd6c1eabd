#pragma once
// The stock item card: its fields for the card dialog, the measure and unit tables, the
// rules by which one field changes another, and the check before saving. The definitions
// page opens the full card, the purchase screen the quick card for a typed item.

#include "card_dialog.h"
#include "liste_etiketi.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace kalem_karti {

inline const QString AGIRLIK = QStringLiteral("agirlik");
inline const QString ADET = QStringLiteral("adet");
// Item types asked no measure: always traded by count.
inline const QStringList SORULMAYAN_TIPLER{QStringLiteral("hizmet"), QStringLiteral("masraf"),
                                           QStringLiteral("sarf_malzeme")};
// Suggested unit codes of each measure, the first being the default. Stored untranslated.
inline const QMap<QString, QStringList> BIRIMLER{
    {QStringLiteral("agirlik"), {QStringLiteral("kg"), QStringLiteral("ton"), QStringLiteral("gram")}},
    {QStringLiteral("adet"),
     {QStringLiteral("adet"), QStringLiteral("koli"), QStringLiteral("kasa"), QStringLiteral("çuval"),
      QStringLiteral("paket"), QStringLiteral("kutu"), QStringLiteral("palet")}},
};
// The shown text of a suggested unit code (the code itself for any other unit). "kasa" is a
// crate here, not the cash box, so the units have keys of their own.
QString birim_metni(const QString& kod);

SecimSecenekleri olcum_secenekleri();
// Translated unit texts shown, unit codes as values; none for no or an unknown measure.
SecimSecenekleri birim_secenekleri(const QString& olcum);
QString varsayilan_birim(const QString& olcum);
// Groups already used on the cards: trimmed, blanks left out, each once, sorted by their
// lower-case form; (group, group) options.
SecimSecenekleri grup_secenekleri(const QList<QJsonObject>& stok_kartlari);
SecimSecenekleri grup_secenekleri(const QJsonArray& stok_kartlari);

// The card's fields: stok_tipi, ad, olcum, birim, grup and, on the full card, alt_grup.
// `tip_secenekleri` are the (label, value) pairs of the tenant's list "stok_tipi".
QList<KartAlani> alanlar(const Secenekler& tip_secenekleri, const QList<QJsonObject>& stok_kartlari, bool tam = false);
QList<KartAlani> alanlar(const Secenekler& tip_secenekleri, const QJsonArray& stok_kartlari, bool tam = false);

// The field-change hook of the card.
void kurallari_uygula(const QString& anahtar, CardDialog* pencere);
// The first message that blocks saving, or nothing.
std::optional<QString> dogrula(const QJsonObject& degerler);

} // namespace kalem_karti
