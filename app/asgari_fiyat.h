#pragma once
// Break-even unit sale price of a purchase line, shown while the price is negotiated.

#include "ondalik.h"

#include <QVariant>
#include <optional>

Ondalik vergili_birim(const QVariant& fiyat, const QVariant& vergi_orani);   // unrounded
Ondalik birim_masraf(const QVariant& masraf_toplami, const QVariant& toplam_miktar);  // 0 when no quantity
// Nothing when no price was entered: a break-even price of 0 would read as "any price pays".
std::optional<Ondalik> asgari_birim_fiyat(const QVariant& fiyat, const QVariant& vergi_orani,
                                          const QVariant& birim_masraf_payi);
