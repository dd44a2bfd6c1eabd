#pragma once
// The rules of one line of the purchase editor that need no widget: the columns, what the
// chosen stock card makes of a line (a stock line or not; the weight or the count channel),
// the search record of a stock card, the display text of a stored value in a cell, the line
// maths and the minimum sale prices of the lines.
//
// The cells hold display texts ("1.234,5"), because everything in them is read back as
// typed text (girdi_oku); a stored value is therefore always written through hucre_metni.

#include "ceviri.h"
#include "ondalik.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace alis_kalemi {

enum Sutun { URUN = 0, ASGARI, DEPO, PALET, ADET, BRUT, FIRE, NET, FIYAT, INDIRIM, VERGI, TUTAR, SUTUN_SAYISI };

inline constexpr const char* KOLONLAR[SUTUN_SAYISI] = {
    M("Ürün"), M("Asgari satış"), M("Depo"), M("Palet"), M("Adet"), M("Brüt kg"), M("Fire/Dara (kg)"),
    M("Net kg"), M("Fiyat"), M("İndirim"), M("Vergi %"), M("Tutar")};

// The stock type of goods that enter stock, and the measure of goods counted by the piece.
inline const QString URUN_TIPI = QStringLiteral("urun");
inline const QString ADET_OLCUSU = QStringLiteral("adet");

// The search record of a stock card: id, the label "kod — ad", its type ("urun" when it has
// none) and its measure ("agirlik" when it has none), so that a row knows its kind from
// the record it chose.
QJsonObject stok_arama_kaydi(const QJsonObject& kart);

// A line enters stock when its card is of type "urun"; a row without a card counts as one.
bool stok_satiri_mi(const std::optional<QJsonObject>& kayit);
// A stock line whose card is not counted by the piece is weighed; every other line,
// non-stock lines included, is counted. A row without a card is weighed.
bool kilo_kanali_mi(const std::optional<QJsonObject>& kayit);

// The display text of a stored (server) value in a column: counts and pallets without
// decimals, kilograms with up to 3, prices with up to 4, tax rates with every decimal they
// have (8.5 stays 8,5), money with up to 2; empty for an empty value.
QString hucre_metni(int sutun, const QJsonValue& deger);

struct Hesap {
    std::optional<Ondalik> net;     // weight channel only
    std::optional<Ondalik> tutar;
};
// The computed cells of a line from its inputs. Weight channel: net = gross − wastage to the
// gram (nothing without a gross), amount = net × price − discount to the cent; count
// channel: amount = count × price − discount, a missing count counting as 1. Nothing below
// zero; a value whose inputs are missing is nothing, so that its cell is emptied.
Hesap hesapla(bool kilo_kanali, const std::optional<Ondalik>& adet, const std::optional<Ondalik>& brut,
              const std::optional<Ondalik>& fire, const std::optional<Ondalik>& fiyat, const std::optional<Ondalik>& indirim);

// What the minimum sale price of one line is made of.
struct AsgariGirdi {
    std::optional<Ondalik> miktar;   // net kg on the weight channel, the count on the other
    std::optional<Ondalik> fiyat;
    std::optional<Ondalik> vergi;
};
// The minimum unit sale price of every line: price with tax plus the line's share of the
// cost pool, the pool being spread over the quantity of every line (kilograms and pieces
// alike) to the unit; nothing for a line without a price.
QList<std::optional<Ondalik>> asgari_fiyatlar(const QList<AsgariGirdi>& satirlar, const Ondalik& masraf_havuzu);

} // namespace alis_kalemi
