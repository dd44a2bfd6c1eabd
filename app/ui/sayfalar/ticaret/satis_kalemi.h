#pragma once
// The rules of one line of the sales editor that need no widget: the columns, how a batch
// is named and searched in a line's batch box, the display text of a stored value in a
// cell, and the line maths (net weight and amount).
//
// The cells hold display texts ("1.234,5"), because everything in them is read back as
// typed text (girdi_oku); a stored value is therefore always written through hucre_metni.

#include "ceviri.h"
#include "ondalik.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace satis_kalemi {

enum Sutun { PARTI = 0, ADET, BRUT, FIRE, NET, FIYAT, INDIRIM, VERGI, TUTAR, SUTUN_SAYISI };

inline constexpr const char* KOLONLAR[SUTUN_SAYISI] = {M("Parti"), M("Adet"), M("Brüt kg"), M("Fire/Dara (kg)"), M("Net kg"),
                                                       M("Fiyat"), M("İndirim"), M("Vergi %"), M("Tutar")};

// The measure of a batch sold by count.
inline const QString ADET_OLCUSU = QStringLiteral("adet");
// Key of an extra batch record that is sold out (a stored line of an edited sale).
inline const QString TUKENDI = QStringLiteral("tukendi");

// The batch's title: its batch number, else "#" and its serial number, else "#?".
QString parti_basligi(const QJsonObject& parti);
// The label of a batch in a batch box, with what remains of it (or that it is sold out).
QString parti_etiketi(const QJsonObject& parti);
// The search record of a batch: id = lot_id, the label, the searched words (batch number or
// serial, and the stock name; never the remaining quantity) and its measure.
QJsonObject parti_arama_kaydi(const QJsonObject& parti);

// The display text of a stored (server) value in a column: counts without decimals,
// kilograms with up to 3, prices with up to 4, tax rates with every decimal they have, money
// with up to 2; empty for an empty value.
QString hucre_metni(int sutun, const QJsonValue& deger);

struct Hesap {
    std::optional<Ondalik> net;     // weight channel only
    std::optional<Ondalik> tutar;
};
// The computed cells of a line from its inputs. Weight channel: net = gross − wastage to
// the gram, amount = net × price − discount to the cent; count channel: amount = count ×
// price − discount. Nothing below zero; a value whose inputs are missing is nothing.
Hesap hesapla(bool kilo_kanali, const std::optional<Ondalik>& adet, const std::optional<Ondalik>& brut,
              const std::optional<Ondalik>& fire, const std::optional<Ondalik>& fiyat, const std::optional<Ondalik>& indirim);

} // namespace satis_kalemi
