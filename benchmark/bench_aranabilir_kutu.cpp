// Type-to-search box over 20,000 search records: the time from a key press to the ranked
// list being shown, per keystroke (ranking, list fill, width, popup layout and paint).
#include "search_box.h"
#include "tema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QKeyEvent>
#include <QListView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace bench_arama {

void tusa_bas(QWidget* hedef, int tus, const QString& metin)
{
    QKeyEvent basis(QEvent::KeyPress, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &basis);
    QKeyEvent birakis(QEvent::KeyRelease, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &birakis);
}

} // namespace bench_arama

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    tema::uygula(uygulama);

    const QStringList kalemler{"Domates salkım", "Biber sivri", "Patlıcan", "Kavun", "Karpuz", "Salatalık", "Elma Starking",
                               "Armut", "Kiraz", "Üzüm çekirdeksiz"};
    QList<QJsonObject> kayitlar;
    kayitlar.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
        const QString kalem = kalemler.at(i % kalemler.size());
        kayitlar.append(QJsonObject{
            {"id", i + 1},
            {"etiket", QStringLiteral("Parti %1 — %2 — %3 kg / %4 koli").arg(1000 + i).arg(kalem).arg(i * 7 % 4000).arg(i % 90)},
            {"arama", QStringLiteral("parti %1 %2").arg(1000 + i).arg(kalem.toLower())}});
    }

    QWidget pencere;
    auto* duzen = new QVBoxLayout(&pencere);
    auto* kutu = new AranabilirKutu;
    duzen->addWidget(kutu);
    pencere.resize(420, 120);
    pencere.show();
    QApplication::setActiveWindow(&pencere);
    QCoreApplication::processEvents();
    QElapsedTimer kurulum;
    kurulum.start();
    kutu->kayitlari_ayarla(kayitlar);
    const double kurulum_ms = kurulum.nsecsElapsed() / 1e6;
    kutu->setFocus();
    QCoreApplication::processEvents();

    // Keystrokes a user makes: a broad first letter, a narrowing word, a lot number, and
    // corrections. Each goes to the list while it is open, as the real keys do.
    struct Tus { int kod; QString metin; };
    QList<Tus> tuslar;
    // "par" matches every record (the worst case: 20,000 rows ranked and listed).
    for (QChar c : QStringLiteral("par"))
        tuslar.append({Qt::Key_unknown, QString(c)});
    for (int i = 0; i < 3; ++i)
        tuslar.append({Qt::Key_Backspace, QString()});
    for (const QString& parca : {QStringLiteral("dom"), QStringLiteral("ates 12")})
        for (QChar c : parca)
            tuslar.append({Qt::Key_unknown, QString(c)});
    for (int i = 0; i < 4; ++i)
        tuslar.append({Qt::Key_Backspace, QString()});
    for (QChar c : QStringLiteral("a 1"))
        tuslar.append({Qt::Key_unknown, QString(c)});
    for (int i = 0; i < 7; ++i)
        tuslar.append({Qt::Key_Backspace, QString()});
    // Widening keys: a correction from "parti 1" back to "p" cannot narrow the previous
    // result, so each one ranks all 20,000 records again (and lists every one).
    for (QChar c : QStringLiteral("parti 1"))
        tuslar.append({Qt::Key_unknown, QString(c)});
    for (int i = 0; i < 6; ++i)
        tuslar.append({Qt::Key_Backspace, QString()});

    QList<double> sureler;
    QList<double> tum_sureler;   // keys after which every record was ranked and listed
    int en_cok_satir = 0;
    for (int tur = 0; tur < 5; ++tur) {
        kutu->kayitlari_ayarla(kayitlar);
        QCoreApplication::processEvents();
        for (const Tus& t : tuslar) {
            QWidget* hedef = kutu->liste()->isVisible() ? static_cast<QWidget*>(kutu->liste()) : kutu;
            QElapsedTimer sure;
            sure.start();
            bench_arama::tusa_bas(hedef, t.kod, t.metin);
            QCoreApplication::processEvents();   // the popup lays out and paints
            sureler.append(sure.nsecsElapsed() / 1e6);
            en_cok_satir = std::max(en_cok_satir, int(kutu->satirlar().size()));
            if (kutu->satirlar().size() >= kayitlar.size())
                tum_sureler.append(sureler.last());
        }
    }
    std::sort(sureler.begin(), sureler.end());
    const double ortanca = sureler.at(sureler.size() / 2);
    const double p95 = sureler.at(int(sureler.size() * 95 / 100));
    const double en_uzun = sureler.last();
    std::printf("bench_aranabilir_kutu: 20000 records, %lld keystrokes (up to %d rows listed)\n",
                static_cast<long long>(sureler.size()), en_cok_satir);
    std::printf("  records set: %.1f ms\n", kurulum_ms);
    std::printf("  per keystroke: median %.2f ms, 95th percentile %.2f ms, max %.2f ms (target < 15 ms)\n", ortanca, p95,
                en_uzun);
    if (!tum_sureler.isEmpty()) {
        std::sort(tum_sureler.begin(), tum_sureler.end());
        std::printf("  keys ranking and listing all 20000: %lld, median %.2f ms, max %.2f ms\n",
                    static_cast<long long>(tum_sureler.size()), tum_sureler.at(tum_sureler.size() / 2), tum_sureler.last());
    } else {
        std::printf("  MISSED: no key ranked and listed all 20000 records\n");
        return 1;
    }
    return en_uzun < 15.0 ? 0 : 1;
}
