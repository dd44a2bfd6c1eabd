#pragma once
// Whole-number arithmetic on exact decimals that the lot and stock screens need and the
// decimal type does not offer: dropping a fraction, and a quotient rounded to a whole
// number exactly (halves to even), without the rounding of a 34-digit division in between.

#include "ondalik.h"

// The value without its fraction, toward zero (2,7 gives 2; -2,7 gives -2).
Ondalik kesirsiz(const Ondalik& deger);
// pay / payda rounded to a whole number, halves to even; 0 when payda is zero.
Ondalik tam_bolum(const Ondalik& pay, const Ondalik& payda);
