#pragma once
// The invoice total rule on exact decimals: the spread of the invoice discount over the lines
// and the per-line tax. The client's preview (vergi.h) and the stand-in server both compute
// with these functions, so a figure the user saw before saving is the figure that is stored.

#include "ondalik.h"

#include <QList>
#include <QPair>

namespace vergi_kurali {

// Quotients are carried to this many significant digits before the one rounding to the cent.
constexpr int BOLUM_BASAMAGI = 28;

// One share per amount, in order, each rounded to the cent; the remainder goes to the first
// of the largest amounts, so the shares add up to the discount exactly. With a non-positive
// sum of amounts every line takes an equal share. No amounts, or no discount: all zero.
QList<Ondalik> indirimi_dagit(const QList<Ondalik>& tutarlar, const Ondalik& indirim);

// The tax of one line: 0.00 when the taxable amount or the rate is zero, else
// matrah × oran ÷ 100 rounded to the cent.
Ondalik satir_vergisi(const Ondalik& matrah, const Ondalik& oran);

struct Toplam {
    Ondalik brut;      // Σ line amounts, exact
    Ondalik indirim;   // the invoice discount as given
    Ondalik matrah;    // brut − indirim
    Ondalik vergi;     // Σ per-line taxes
    Ondalik net;       // matrah + vergi
    QList<Ondalik> paylar;         // discount share of each line
    QList<Ondalik> satir_matrahi;  // line amount − share
    QList<Ondalik> satir_vergileri;
};

// Lines as (amount, rate in percent).
Toplam toplamlar(const QList<QPair<Ondalik, Ondalik>>& satirlar, const Ondalik& indirim);

} // namespace vergi_kurali
