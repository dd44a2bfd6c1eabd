// A tour over the real main window, left to right (see tur_ana_pencere_ortak.h).

#include "tur_ana_pencere_ortak.h"

#include "olcek.h"
#include "tema.h"

class TurAnaPencereTesti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // Pictures at the window's own size, larger than the offscreen screen.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
    }

    void soldan_saga() { tur_ana_pencere::ana_pencerede_tur(false); }
};

TARVELO_TEST_MAIN(TurAnaPencereTesti)
#include "tst_tur_ana_pencere.moc"
