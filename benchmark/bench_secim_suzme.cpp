// The terminal's pick list over 1,000, 5,000 and 20,000 pick records (batches) in one run: the
// time from one keystroke in its search box to the refiltered list shown (folding the query,
// hiding and showing the rows, highlighting the first, the count line, layout and paint), and
// how it grows from one size to the next. Target at 5,000: every keystroke under 30 ms.
// Arguments: the numbers of records.
#include "ceviri.h"
#include "kasiyer/secim_penceresi.h"
#include "tema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <cstdio>

namespace bench_secim {

void tusa_bas(QWidget* hedef, int tus, const QString& metin)
{
    QKeyEvent basis(QEvent::KeyPress, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &basis);
    QKeyEvent birakis(QEvent::KeyRelease, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &birakis);
}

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
    std::sort(sureler.begin(), sureler.end());
    return Sonuc{N, int(sureler.size()), kurulum_ms, sureler.at(sureler.size() / 2), sureler.at(int(sureler.size() * 95 / 100)), sureler.last()};
}

} // namespace bench_secim

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    ceviri::yukle(QStringLiteral("tr"));
    tema::uygula(uygulama);
    QList<int> boyutlar;
    for (int i = 1; i < argc; ++i)
        boyutlar << atoi(argv[i]);
    if (boyutlar.isEmpty())
        boyutlar = {1000, 5000, 20000};

    std::printf("bench_secim_suzme: the pick list at each size, 5 rounds of the same keystrokes\n");
    bool tamam = true;
    bench_secim::Sonuc onceki;
    for (int n : boyutlar) {
        const bench_secim::Sonuc s = bench_secim::olc(n);
        std::printf("  %6d records: built and shown %7.1f ms; per keystroke (%d) median %6.2f ms, p95 %6.2f ms, max %6.2f ms", s.n, s.kurulum, s.tus, s.medyan,
                    s.p95, s.azami);
        if (onceki.n > 0)
            std::printf(" | x%.1f records: keystroke median x%.1f, built x%.1f", double(s.n) / onceki.n, s.medyan / std::max(onceki.medyan, 0.001),
                        s.kurulum / std::max(onceki.kurulum, 0.001));
        if (s.n == 5000) {
            std::printf(" (target < 30 ms: %s)", s.azami < 30.0 ? "met" : "MISSED");
            tamam = tamam && s.azami < 30.0;
        }
        std::printf("\n");
        onceki = s;
    }
    return tamam ? 0 : 1;
}
