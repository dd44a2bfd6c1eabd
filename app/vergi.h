#pragma once
// On-screen tax preview of an invoice. Mirrors the server's computation so totals follow
// every keystroke; what is stored is always the server's result.
// Inputs are read as sayi_oku reads them; nothing, empty and unreadable values count as 0.

#include "ondalik.h"

#include <QList>
#include <QPair>
#include <QVariant>

inline const Ondalik KURUS{"0.01"};
inline const Ondalik YUZ{100};

struct VergiOzeti {
    Ondalik brut_tutar;      // sum of the line amounts, unrounded
    Ondalik indirim_tutari;  // the invoice discount passed in
    Ondalik matrah;          // brut_tutar - indirim_tutari
    Ondalik vergi_tutari;    // sum of the per-line taxes, each rounded to the cent
    Ondalik net_tutar;       // matrah + vergi_tutari
};

// Reading rule of the money modules: a value that is not a number counts as 0.
Ondalik sayi_ya_da_sifir(const QVariant& deger);

// One share per line, in line order; the shares add up to the discount exactly.
QList<Ondalik> indirimi_dagit(const QList<QVariant>& tutarlar, const QVariant& indirim);
Ondalik satir_vergisi(const QVariant& matrah, const QVariant& oran);
// Lines as (amount, tax rate in percent) pairs.
VergiOzeti toplamlar(const QList<QPair<QVariant, QVariant>>& satirlar, const QVariant& indirim);
