// The terminal's pick list over 5,000 pick records (batches): the time from one keystroke
// in its search box to the refiltered list shown (folding the query, hiding and showing the
// rows, highlighting the first, the count line, layout and paint).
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

} // namespace bench_secim

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    ceviri::yukle(QStringLiteral("tr"));
    tema::uygula(uygulama);

    const QStringList urunler{"Domates salkım", "Biber sivri", "Patlıcan", "Kavun", "Karpuz", "Salatalık", "Elma Starking",
                              "Armut", "Kiraz", "Üzüm çekirdeksiz", "Soğan kuru", "Işık kabak"};
    constexpr int N = 5000;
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
            bench_secim::tusa_bas(pencere.arama, t.kod, t.metin);
            QCoreApplication::processEvents();   // the list lays out and paints
            pencere.liste->viewport()->repaint();
            sureler.append(sure.nsecsElapsed() / 1e6);
        }
    }
    std::sort(sureler.begin(), sureler.end());
    const double ortanca = sureler.at(sureler.size() / 2);
    const double p95 = sureler.at(int(sureler.size() * 95 / 100));
    const double en_uzun = sureler.last();
    std::printf("bench_secim_suzme: %d pick records, %lld keystrokes\n", N, static_cast<long long>(sureler.size()));
    std::printf("  list built and shown: %.1f ms\n", kurulum_ms);
    std::printf("  per keystroke: median %.2f ms, 95th percentile %.2f ms, max %.2f ms (target < 30 ms)\n", ortanca, p95, en_uzun);
    return en_uzun < 30.0 ? 0 : 1;
}
