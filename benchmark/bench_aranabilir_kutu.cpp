// Type-to-search box over 2,000, 20,000 and 200,000 search records, in one run: the time from
// a key press to the ranked list being shown, per keystroke (ranking, list fill, width, popup
// layout and paint), and how it grows from one size to the next.
//
//   cmake --build build --target bench_aranabilir_kutu && build/benchmark/bench_aranabilir_kutu [sizes...]
//
// Target: under 15 ms per keystroke (median) at 200,000 records. Exits 1 when missed or when
// no key ranked and listed every record.
#include "olcum_ortak.h"
#include "search_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QListView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace bench_arama {

using namespace olcum_ortak;

struct Tus {
    int kod;
    QString metin;
};

// Keystrokes a user makes: a broad first letter, a narrowing word, a lot number, and
// corrections. Each goes to the list while it is open, as the real keys do.
QList<Tus> tuslar()
{
    QList<Tus> l;
    auto yaz = [&l](const QString& metin) {
        for (QChar c : metin)
            l.append({Qt::Key_unknown, QString(c)});
    };
    auto sil = [&l](int n) {
        for (int i = 0; i < n; ++i)
            l.append({Qt::Key_Backspace, QString()});
    };
    // "par" matches every record (the worst case: every record ranked and listed).
    yaz(QStringLiteral("par"));
    sil(3);
    yaz(QStringLiteral("dom"));
    yaz(QStringLiteral("ates 12"));
    sil(4);
    yaz(QStringLiteral("a 1"));
    sil(7);
    // Widening keys: a correction from "parti 1" back to "p" cannot narrow the previous
    // result, so each one ranks every record again (and lists every one).
    yaz(QStringLiteral("parti 1"));
    sil(6);
    return l;
}

struct Sonuc {
    int kayit = 0;
    int tus = 0;
    double kurulum_ms = 0;
    double ortanca = 0, p95 = 0, en_uzun = 0;
    int hepsi_sayisi = 0;   // keys after which every record was ranked and listed
    double hepsi_ortanca = 0, hepsi_en_uzun = 0;
};

Sonuc olc(int sayi)
{
    const QStringList kalemler{"Domates salkım", "Biber sivri", "Patlıcan", "Kavun", "Karpuz", "Salatalık", "Elma Starking",
                               "Armut", "Kiraz", "Üzüm çekirdeksiz"};
    QList<QJsonObject> kayitlar;
    kayitlar.reserve(sayi);
    for (int i = 0; i < sayi; ++i) {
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
    Sonuc s;
    s.kayit = sayi;
    QElapsedTimer kurulum;
    kurulum.start();
    kutu->kayitlari_ayarla(kayitlar);
    s.kurulum_ms = kurulum.nsecsElapsed() / 1e6;
    kutu->setFocus();
    QCoreApplication::processEvents();

    const QList<Tus> l = tuslar();
    QList<double> sureler, tum_sureler;
    for (int tur = 0; tur < 5; ++tur) {
        kutu->kayitlari_ayarla(kayitlar);
        QCoreApplication::processEvents();
        for (const Tus& t : l) {
            QWidget* hedef = kutu->liste()->isVisible() ? static_cast<QWidget*>(kutu->liste()) : kutu;
            QElapsedTimer sure;
            sure.start();
            tusa_bas(hedef, t.kod, t.metin);
            QCoreApplication::processEvents();   // the popup lays out and paints
            sureler.append(sure.nsecsElapsed() / 1e6);
            if (kutu->satirlar().size() >= kayitlar.size())
                tum_sureler.append(sureler.last());
        }
    }
    s.tus = int(sureler.size());
    const Ozet hepsi = ozetle(sureler), hepsini_listeleyen = ozetle(tum_sureler);
    s.ortanca = hepsi.medyan;
    s.p95 = hepsi.p95;
    s.en_uzun = hepsi.azami;
    s.hepsi_sayisi = int(tum_sureler.size());
    s.hepsi_ortanca = hepsini_listeleyen.medyan;
    s.hepsi_en_uzun = hepsini_listeleyen.azami;
    return s;
}

} // namespace bench_arama

int main(int argc, char** argv)
{
    using namespace bench_arama;
    Uygulama uygulama(argc, argv, false);

    const QList<Sonuc> sonuclar = hepsini_olc(boyutlar(argc, argv, {2000, 20000, 200000}), olc);
    std::printf("bench_aranabilir_kutu: %lld keystrokes per size, from key press to the ranked list shown\n",
                static_cast<long long>(sonuclar.first().tus));
    bool tamam = true;
    onceki_ile(sonuclar, [&](const Sonuc& s, const Sonuc* o) {
        std::printf("  %7d records: median %6.2f ms, p95 %6.2f ms, max %6.2f ms; the %d keys listing all: median %6.2f ms, max %6.2f ms; "
                    "records set %.1f ms",
                    s.kayit, s.ortanca, s.p95, s.en_uzun, s.hepsi_sayisi, s.hepsi_ortanca, s.hepsi_en_uzun, s.kurulum_ms);
        if (o)
            std::printf(" | x%.0f records: median x%.1f, listing all x%.1f", double(s.kayit) / o->kayit, kat(s.ortanca, o->ortanca),
                        kat(s.hepsi_ortanca, o->hepsi_ortanca));
        std::printf("\n");
        if (s.hepsi_sayisi == 0) {
            std::printf("  MISSED: no key ranked and listed all %d records\n", s.kayit);
            tamam = false;
        }
    });
    const Sonuc& en_buyuk = sonuclar.last();
    std::printf("  target: median < 15 ms at %d records: %s\n", en_buyuk.kayit, en_buyuk.ortanca < 15.0 ? "met" : "MISSED");
    return tamam && en_buyuk.ortanca < 15.0 ? 0 : 1;
}
