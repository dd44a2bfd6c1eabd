// The terminal's pick list over 1,000, 5,000 and 20,000 pick records (batches) in one run: the
// time from one keystroke in its search box to the refiltered list shown (folding the query,
// hiding and showing the rows, highlighting the first, the count line, layout and paint), and
// how it grows from one size to the next. Target at 5,000: every keystroke under 30 ms.
// Arguments: the numbers of records.
#include "kasiyer/secim_penceresi.h"
#include "olcum_ortak.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <cstdio>

namespace bench_secim {

using namespace olcum_ortak;

struct Sonuc {
    int n = 0, tus = 0;
    double kurulum = 0, medyan = 0, p95 = 0, azami = 0;
};

Sonuc olc(const int N)
{
    const QStringList urunler{"Domates salkım", "Biber sivri", "Patlıcan", "Kavun", "Karpuz", "Salatalık", "Elma Starking",
                              "Armut", "Kiraz", "Üzüm çekirdeksiz", "Soğan kuru", "Işık kabak"};
    QList<QJsonObject> kayitlar;
    kayitlar.reserve(N);
    for (int i = 0; i < N; ++i) {
        const QString urun = urunler.at(i % urunler.size());
        kayitlar.append(QJsonObject{
            {"id", i + 1},
            {"etiket", urun},
            {"alt", QStringLiteral("Parti P-%1  •  kalan %2 kg  •  %3 adet").arg(1000 + i).arg(i * 7 % 4000).arg(i % 90)},
            {"kayit", QJsonObject{{"lot_id", i + 1}}}});
    }

    QElapsedTimer kurulum;
    kurulum.start();
    SecimPenceresi pencere(QStringLiteral("Ürün / parti seç"), kayitlar);
    pencere.resize(760, 640);
    pencere.show();
    QCoreApplication::processEvents();
    const double kurulum_ms = kurulum.nsecsElapsed() / 1e6;
    QApplication::setActiveWindow(&pencere);
    pencere.arama->setFocus();
    QCoreApplication::processEvents();

    // A broad letter (every row that has an "a"), a narrowing word, a batch number, the
    // Turkish letters folded, and corrections back to the whole list.
    struct Tus { int kod; QString metin; };
    QList<Tus> tuslar;
    for (const QString& parca : {QStringLiteral("a"), QStringLiteral("rmut p-1"), QStringLiteral("2")})
        for (QChar c : parca)
            tuslar.append({Qt::Key_unknown, QString(c)});
    for (int i = 0; i < 11; ++i)
        tuslar.append({Qt::Key_Backspace, QString()});
    for (QChar c : QStringLiteral("SOĞAN"))
        tuslar.append({Qt::Key_unknown, QString(c)});
    for (int i = 0; i < 5; ++i)
        tuslar.append({Qt::Key_Backspace, QString()});

    QList<double> sureler;
    for (int tur = 0; tur < 5; ++tur) {
        pencere.arama->clear();
        QCoreApplication::processEvents();
        for (const Tus& t : tuslar) {
            QElapsedTimer sure;
            sure.start();
            tusa_bas(pencere.arama, t.kod, t.metin);
            QCoreApplication::processEvents();   // the list lays out and paints
            pencere.liste->viewport()->repaint();
            sureler.append(sure.nsecsElapsed() / 1e6);
        }
    }
    const Ozet o = ozetle(sureler);
    return Sonuc{N, int(sureler.size()), kurulum_ms, o.medyan, o.p95, o.azami};
}

} // namespace bench_secim

int main(int argc, char** argv)
{
    using namespace bench_secim;
    Uygulama uygulama(argc, argv, true);

    std::printf("bench_secim_suzme: the pick list at each size, 5 rounds of the same keystrokes\n");
    bool tamam = true;
    Sonuc onceki;
    for (int n : boyutlar(argc, argv, {1000, 5000, 20000})) {
        const Sonuc s = olc(n);
        std::printf("  %6d records: built and shown %7.1f ms; per keystroke (%d) median %6.2f ms, p95 %6.2f ms, max %6.2f ms", s.n, s.kurulum, s.tus, s.medyan,
                    s.p95, s.azami);
        if (onceki.n > 0)
            std::printf(" | x%.1f records: keystroke median x%.1f, built x%.1f", double(s.n) / onceki.n, kat(s.medyan, onceki.medyan),
                        kat(s.kurulum, onceki.kurulum));
        if (s.n == 5000)
            tamam = hedef_yaz(" (target < 30 ms: %s)", s.azami < 30.0) && tamam;
        std::printf("\n");
        onceki = s;
    }
    return tamam ? 0 : 1;
}
