#pragma once
// Trade records for "/_test/tohum" and the demo business: purchases, sales, expense
// vouchers, write-offs, commission postings and period transfers, created through the same
// functions as their paths.

#include "baglam.h"

// The fixture arrays "alislar", "satislar", "masraf_fisleri", "fireler", "hakedisler" and
// "devirler" (after the stage-1 arrays, in this order).
void ticaret_dizilerini_kaydet();
// A small believable trade history for the demo company (inside the caller's transaction).
void ticaret_demosu(Baglam& b, const QString& sirket);
