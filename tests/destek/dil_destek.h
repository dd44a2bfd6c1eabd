#pragma once
// Switching the language of a running test program that links the UI toolkit (the support
// library itself links only the core, so this stays header-only).

#include "ceviri.h"
#include "tema.h"

#include <QApplication>

namespace test_destek {

// The language as a start in it sets it up: translations, the theme's directions and style
// sheet, the layout direction.
inline void dile_gec(const QString& kod)
{
    ceviri::yukle(kod);
    tema::yonleri_belirle();
    qApp->setStyleSheet(tema::TEMA());
    qApp->setLayoutDirection(ceviri::sagdan_sola_mi() ? Qt::RightToLeft : Qt::LeftToRight);
}

} // namespace test_destek
