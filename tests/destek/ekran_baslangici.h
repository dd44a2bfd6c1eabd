#pragma once
// The start of a whole-text test program (ekran_denetimi.h): the offscreen platform with one
// screen of the run's size, the language loaded, the layout direction, Qt's own translations
// and the theme applied in the start-up's order. Header-only: the support library links only
// the core, these need the UI toolkit.

#include "ceviri.h"
#include "ekran_denetimi.h"
#include "tema.h"
#include "test_destek.h"

#include <QApplication>
#include <QTest>

namespace test_destek {

inline void dili_ve_temayi_kur(const QString& dil)
{
    ceviri::yukle(dil);
    ceviri::qt_yerelini_uygula();
    QGuiApplication::setLayoutDirection(ceviri::sagdan_sola_mi() ? Qt::RightToLeft : Qt::LeftToRight);
    ceviri::qt_cevirisini_yukle(*qApp);
    tema::uygula(*qApp);
}

} // namespace test_destek

// The test class is built with the run (test_destek::EkranDenemesi).
#define EKRAN_DENETIMI_MAIN(Sinif)                                                                 \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        test_destek::ortami_hazirla();                                                             \
        const test_destek::EkranDenemesi deneme = test_destek::EkranDenemesi::ortamdan();          \
        test_destek::ekrani_kur(deneme.ekran);                                                     \
        QApplication uygulama(argc, argv);                                                         \
        uygulama.setAttribute(Qt::AA_Use96Dpi, true);                                              \
        test_destek::dili_ve_temayi_kur(deneme.dil);                                               \
        Sinif test(deneme);                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
