#pragma once
// The whole-text check of screens, in one language on one screen size. A test program takes
// its run from the environment (so that ctest runs one program once per language and size):
//
//   TARVELO_METIN_DILI    language code of the run ("tr" when not set)
//   TARVELO_METIN_EKRANI  the offscreen screen, "1920x1080" when not set
//   TARVELO_CEVIRI_TAM    "1": every text a screen shows must have found its translation
//
// EKRAN_DENETIMI_MAIN(Sinif) of ekran_baslangici.h starts such a program.
//
// `EkranDenetcisi::incele` checks one shown window as one screen: it waits until the window
// fitter and the layout are done, lists its cut texts (metin_butunlugu.h), keeps a picture
// in test-cikti/metin_butunlugu/<dil>_<genislik>x<yukseklik>/<ekran>.png and notes the texts
// that found no translation since the screen before (ceviri::eksikler). Screens are the rows
// of a data-driven test, one list per face (see tests/gorunum/).
//
// It also lists the layout faults that cut a window off without cutting one text
// (`duzen_hatalari`): content wider than the scroll area it lies in, where that area cannot
// scroll sideways or where the screen is Full HD or wider (below that a page may scroll
// sideways), a table whose columns scroll sideways on such a screen, and a date field whose
// year is not shown in four digits.
//
// Another face's screens: a list in the form of tests/gorunum/arka_ofis_ekranlari.h, a
// program tests/gorunum/tst_butun_metinler_<face>.cpp like the back office's (rows from the
// list, EKRAN_DENETIMI_MAIN), and one line in tests/CMakeLists.txt naming its screen sizes:
//     butun_metin_denemeleri(tst_butun_metinler_kasiyer 1024x768 1920x1080)
// A language is one word in BUTUN_METIN_DILLERI there.

#include "metin_butunlugu.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace test_destek {

// From this screen width on, no page or dialog may be wider than its window.
inline constexpr int YANA_KAYMASIZ_GENISLIK = 1920;

// The layout faults of the shown window `pencere` (and of the widgets of the window shown
// inside it), one line each. `yana_kayabilir`: a scroll area that can scroll sideways (a table
// among them) may
// hold content wider than its view (a narrow screen).
QStringList duzen_hatalari(QWidget* pencere, bool yana_kayabilir);

struct EkranDenemesi {
    QString dil = QStringLiteral("tr");
    QSize ekran = QSize(1920, 1080);
    bool ceviri_tam = false;
    // The run the environment names.
    static EkranDenemesi ortamdan();
    // "tr_1920x1080"
    QString ad() const;
};

// Before the application exists: the offscreen platform with one screen of `boyut`
// (unless another platform was chosen).
void ekrani_kur(const QSize& boyut);
class EkranDenetcisi
{
public:
    struct Sonuc {
        QString ekran;
        QList<KesikMetin> kesikler;
        QStringList eksikler;   // texts without translation first met on this screen
        QStringList duzen;      // duzen_hatalari
        QString resim;
    };

    explicit EkranDenetcisi(const EkranDenemesi& deneme);

    const EkranDenemesi& deneme() const { return deneme_; }
    // Checks the shown window `pencere` as the screen `ekran` (a file-name word). Without a
    // window only the texts without translation are noted (those of a window being built).
    const Sonuc& incele(const QString& ekran, QWidget* pencere);
    const QList<Sonuc>& sonuclar() const { return sonuclar_; }
    // The findings of one result as a failure message.
    static QString rapor(const Sonuc& sonuc);
    // Writes every result so far to the output folder as ozet.json.
    void ozeti_yaz() const;

private:
    EkranDenemesi deneme_;
    QString klasor_;
    QStringList bilinen_eksikler_;
    QList<Sonuc> sonuclar_;
};

} // namespace test_destek
