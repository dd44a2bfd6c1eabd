// The partner card list with 5,000 partners of the stand-in server: the time of one search
// keystroke (refiltering the loaded partners, refilling the table and fitting its columns),
// with the number of server calls the keystrokes made (none are expected), and the time of
// one reload (the fetch, the row and search texts of every partner, the fill).
#include "api_client.h"
#include "ceviri.h"
#include "sayfalar/yonetim/cari_sayfasi.h"
#include "sunucu_sureci.h"
#include "tema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace bench_kart {

const QString PAROLA = QStringLiteral("4826");
constexpr int CARI = 5000;

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Waits for the column fitting pass the table set-up schedules after a fill.
void sigdirmayi_bekle(QTableWidget* tablo)
{
    while (tablo->property("tazelemeBekliyor").toBool())
        QCoreApplication::processEvents();
}

void tusa_bas(QWidget* hedef, int tus, const QString& metin)
{
    QKeyEvent basis(QEvent::KeyPress, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &basis);
    QKeyEvent birakis(QEvent::KeyRelease, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &birakis);
}

struct Ozet {
    double medyan = 0;
    double azami = 0;
};

Ozet ozetle(QList<double> l)
{
    std::sort(l.begin(), l.end());
    return l.isEmpty() ? Ozet{} : Ozet{l.at(l.size() / 2), l.last()};
}

// The demo business with CARI partners in all (a body stays under the server's 2 MiB).
bool tohumla(test_destek::SunucuSureci& s, QString& sirket)
{
    if (!s.sifirla(true, PAROLA, QStringLiteral("7391")))
        return false;
    const QString jeton = s.giris(QStringLiteral("yonetici"), PAROLA);
    sirket = s.get(QStringLiteral("/tanimlar/sirketler"), jeton).dizi().at(0).toObject().value("id").toString();
    const QStringList tipler{"musteri", "tedarikci", "musteri_ve_tedarikci"};
    const QStringList iller{"Antalya", "İzmir", "Mersin", "Bursa", "Adana"};
    for (int parca = 0; parca * 500 < CARI - 4; ++parca) {
        QJsonArray cariler;
        for (int i = parca * 500; i < std::min((parca + 1) * 500, CARI - 4); ++i)
            cariler.append(QJsonObject{{"company_id", sirket},
                                       {"unvan", QStringLiteral("Hal Ticaret %1 %2").arg(i).arg(iller.at(i % 5))},
                                       {"kart_tipi", tipler.at(i % 3)},
                                       {"yetkili", QStringLiteral("Yetkili %1").arg(i)},
                                       {"telefon", QStringLiteral("0242 %1").arg(1000000 + i)},
                                       {"vergi_no", QString::number(1000000000LL + i)}});
        if (s.tohum(QJsonObject{{"cariler", cariler}}).isEmpty() && !s.son_hata().isEmpty()) {
            std::fprintf(stderr, "tohum: %s\n", qPrintable(s.son_hata()));
            return false;
        }
    }
    return true;
}

} // namespace bench_kart

int main(int argc, char** argv)
{
    using namespace bench_kart;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    ceviri::yukle(QStringLiteral("tr"));
    tema::uygula(uygulama);

    test_destek::SunucuSureci sunucu;
    if (!sunucu.basladi()) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        return 2;
    }
    QString sirket;
    if (!tohumla(sunucu, sirket)) {
        std::fprintf(stderr, "seeding failed: %s\n", qPrintable(sunucu.son_hata()));
        return 2;
    }

    ApiClient api(sunucu.adres());
    const QJsonObject k = api.giris(QStringLiteral("yonetici"), PAROLA);
    api.aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());

    CariSayfasi sayfa(api);
    sayfa.resize(1280, 760);
    sayfa.show();   // the first load
    QApplication::setActiveWindow(&sayfa);
    sigdirmayi_bekle(sayfa.tablo);
    QCoreApplication::processEvents();
    if (sayfa.tablo->rowCount() != CARI) {
        std::fprintf(stderr, "the list holds %d rows, not %d\n", sayfa.tablo->rowCount(), CARI);
        return 2;
    }

    QList<double> yenileme;
    for (int tur = 0; tur < 5; ++tur) {
        QElapsedTimer t;
        t.start();
        sayfa.listeyi_yenile();
        sigdirmayi_bekle(sayfa.tablo);
        yenileme << ms(t);
    }

    // Keystrokes: a narrowing query, then back to a query every row matches.
    const QJsonArray gunluk = sunucu.istekler();
    const qint64 son_sira = gunluk.isEmpty() ? 0 : gunluk.last().toObject().value(QStringLiteral("sira")).toInteger();
    QList<double> tuslar, suzme;
    sayfa.arama_alani->setFocus();
    const QString sorgu = QStringLiteral("ticaret 12");
    int en_dar = CARI;
    for (int tur = 0; tur < 5; ++tur) {
        sayfa.arama_alani->clear();
        sigdirmayi_bekle(sayfa.tablo);
        for (const QChar c : sorgu) {
            QElapsedTimer t;
            t.start();
            tusa_bas(sayfa.arama_alani, Qt::Key_unknown, QString(c));
            suzme << ms(t);   // the refilter and fill run within the keystroke
            sigdirmayi_bekle(sayfa.tablo);
            tuslar << ms(t);
            en_dar = std::min(en_dar, sayfa.tablo->rowCount());
        }
        for (int i = 0; i < sorgu.size(); ++i) {
            QElapsedTimer t;
            t.start();
            tusa_bas(sayfa.arama_alani, Qt::Key_Backspace, QString());
            suzme << ms(t);
            sigdirmayi_bekle(sayfa.tablo);
            tuslar << ms(t);
        }
    }
    int cagri = 0;
    for (const QJsonValue& v : sunucu.istekler(son_sira))
        if (!v.toObject().value(QStringLiteral("yol")).toString().startsWith(QLatin1String("/_test")))
            ++cagri;
    if (sayfa.tablo->rowCount() != CARI) {
        std::fprintf(stderr, "after the keystrokes the list holds %d rows\n", sayfa.tablo->rowCount());
        return 2;
    }

    const Ozet y = ozetle(yenileme);
    const Ozet t = ozetle(tuslar);
    const Ozet sz = ozetle(suzme);
    std::printf("partner card list, %d partners\n", CARI);
    std::printf("  reload (fetch, texts, fill, fitting): median %.1f ms, max %.1f ms (5 runs)\n", y.medyan, y.azami);
    std::printf("  search keystroke (refilter, fill, fitting): median %.1f ms, max %.1f ms (%lld keystrokes, narrowest %d rows)\n",
                t.medyan, t.azami, static_cast<long long>(tuslar.size()), en_dar);
    std::printf("    of which refilter and fill alone: median %.1f ms, max %.1f ms; the rest is the column fitting pass\n", sz.medyan, sz.azami);
    std::printf("  server calls during the keystrokes: %d\n", cagri);
    std::printf("  target: keystroke median under 50 ms: %s\n", t.medyan < 50 ? "met" : "NOT met");
    return 0;
}
