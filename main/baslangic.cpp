#include "baslangic.h"

#include "ceviri.h"
#include "surum.h"

#include <QApplication>
#include <QLabel>

namespace baslangic {

int main(int argc, char** argv)
{
    ceviri::yukle();
    QApplication uygulama(argc, argv);
    QApplication::setApplicationName(UYGULAMA_ADI);
    QApplication::setApplicationVersion(SURUM);
    ceviri::qt_yerelini_uygula();
    ceviri::qt_cevirisini_yukle(uygulama);
    // Until the windows of the faces exist, a start ends at a placeholder.
    QLabel yer_tutucu(C("Tarvelo başlatılıyor…"));
    yer_tutucu.setWindowTitle(UYGULAMA_ADI);
    yer_tutucu.resize(480, 200);
    yer_tutucu.show();
    return uygulama.exec();
}

} // namespace baslangic
