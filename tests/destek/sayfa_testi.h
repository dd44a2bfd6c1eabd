#pragma once
// The start of a page test against the stand-in: Turkish texts (the tests read the source
// texts), the theme, and no window fitting to the offscreen screen (the tests size their
// pages themselves). Header-only: the support library links only the core.

#include "ceviri.h"
#include "olcek.h"
#include "tema.h"

#include <QApplication>

namespace test_destek {

inline void turkce_sayfa_ortami()
{
    ceviri::yukle(QStringLiteral("tr"));
    tema::uygula(*qApp);
    if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
        qApp->removeEventFilter(oturtucu);
}

} // namespace test_destek
