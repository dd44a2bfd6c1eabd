// The partner card list of the stand-in server at 1,000, 5,000 and 20,000 partners in one run
// (each size on a fresh server): the time of one search keystroke (refiltering the loaded
// partners, refilling the table and fitting its columns), alone for the keystrokes that changed
// the rows shown (the others leave the table as it is), with the number of server calls the
// keystrokes made (none are expected), the time of one reload (the fetch, the row and search
// texts of every partner, the fill), and how both grow from one size to the next.
// Target: keystroke median under 16 ms at 5,000 partners.
// Arguments: the numbers of partners (default: 1000 5000 20000).
#include "api_client.h"
#include "olcum_ortak.h"
#include "sayfalar/yonetim/cari_sayfasi.h"
#include "sunucu_sureci.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace bench_kart {

using namespace olcum_ortak;

const QString PAROLA = QStringLiteral("4826");

// The demo business with `cari_sayisi` partners in all (a body stays under the server's 2 MiB).
bool tohumla(test_destek::SunucuSureci& s, QString& sirket, int cari_sayisi)
{
    if (!s.sifirla(true, PAROLA, QStringLiteral("7391")))
        return false;
    const QString jeton = s.giris(QStringLiteral("yonetici"), PAROLA);
    sirket = s.get(QStringLiteral("/tanimlar/sirketler"), jeton).dizi().at(0).toObject().value("id").toString();
    const QStringList tipler{"musteri", "tedarikci", "musteri_ve_tedarikci"};
    const QStringList iller{"Antalya", "İzmir", "Mersin", "Bursa", "Adana"};
    for (int parca = 0; parca * 500 < cari_sayisi - 4; ++parca) {
        QJsonArray cariler;
        for (int i = parca * 500; i < std::min((parca + 1) * 500, cari_sayisi - 4); ++i)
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

struct Sonuc {
    int cari = 0;
    Ozet yenileme, tus, suzme, degistiren;
    int tus_sayisi = 0, degistiren_sayisi = 0, en_dar = 0, cagri = 0;
};

bool olc(int cari_sayisi, Sonuc& sonuc)
{
    test_destek::SunucuSureci sunucu;
    if (!sunucu.basladi()) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        return false;
    }
    QString sirket;
    if (!tohumla(sunucu, sirket, cari_sayisi)) {
        std::fprintf(stderr, "seeding failed: %s\n", qPrintable(sunucu.son_hata()));
        return false;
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
    if (sayfa.tablo->rowCount() != cari_sayisi) {
        std::fprintf(stderr, "the list holds %d rows, not %d\n", sayfa.tablo->rowCount(), cari_sayisi);
        return false;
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
    QList<double> tuslar, suzme, degistiren;
    sayfa.arama_alani->setFocus();
    const QString sorgu = QStringLiteral("ticaret 12");
    int en_dar = cari_sayisi;
    for (int tur = 0; tur < 5; ++tur) {
        sayfa.arama_alani->clear();
        sigdirmayi_bekle(sayfa.tablo);
        for (int i = 0; i < 2 * sorgu.size(); ++i) {
            const int satirlar = sayfa.tablo->rowCount();
            QElapsedTimer t;
            t.start();
            if (i < sorgu.size())
                tusa_bas(sayfa.arama_alani, Qt::Key_unknown, QString(sorgu.at(i)));
            else
                tusa_bas(sayfa.arama_alani, Qt::Key_Backspace, QString());
            // The refilter and the fill run within the key's handling; for a key that keeps the
            // rows, the fitting does too.
            suzme << ms(t);
            sigdirmayi_bekle(sayfa.tablo);
            tuslar << ms(t);
            // Most letters keep the rows shown; the ones that change them refill, refit and
            // redraw the table.
            if (sayfa.tablo->rowCount() != satirlar)
                degistiren << tuslar.last();
            en_dar = std::min(en_dar, sayfa.tablo->rowCount());
        }
    }
    int cagri = 0;
    for (const QJsonValue& v : sunucu.istekler(son_sira))
        if (!v.toObject().value(QStringLiteral("yol")).toString().startsWith(QLatin1String("/_test")))
            ++cagri;
    if (sayfa.tablo->rowCount() != cari_sayisi) {
        std::fprintf(stderr, "after the keystrokes the list holds %d rows\n", sayfa.tablo->rowCount());
        return false;
    }

    sonuc.cari = cari_sayisi;
    sonuc.yenileme = ozetle(yenileme);
    sonuc.tus = ozetle(tuslar);
    sonuc.suzme = ozetle(suzme);
    sonuc.tus_sayisi = int(tuslar.size());
    sonuc.degistiren = ozetle(degistiren);
    sonuc.degistiren_sayisi = int(degistiren.size());
    sonuc.en_dar = en_dar;
    sonuc.cagri = cagri;
    return true;
}

} // namespace bench_kart

int main(int argc, char** argv)
{
    using namespace bench_kart;
    Uygulama uygulama(argc, argv, true);
    bool tamam = true;
    const QList<Sonuc> sonuclar = hepsini_olc(boyutlar(argc, argv, {1000, 5000, 20000}), olc, tamam);
    std::printf("bench_kart_listesi: partner card list, search keystrokes (refilter, fill, fitting) and reloads (fetch, texts, fill, fitting)\n");
    onceki_ile(sonuclar, [&](const Sonuc& s, const Sonuc* o) {
        std::printf("  %6d partners: keystroke median %6.1f ms, max %6.1f ms (%d keystrokes, narrowest %d rows; the key's own handling (refilter and fill, "
                    "or the fitting of unchanged rows) median %.1f ms; the %d that changed the rows median %.1f ms); reload median %6.1f ms, max %6.1f ms; server calls while typing: %d",
                    s.cari, s.tus.medyan, s.tus.azami, s.tus_sayisi, s.en_dar, s.suzme.medyan, s.degistiren_sayisi, s.degistiren.medyan,
                    s.yenileme.medyan, s.yenileme.azami, s.cagri);
        if (o)
            std::printf(" | x%.1f partners: keystroke x%.1f (changing the rows x%.1f), reload x%.1f", boyut_kati(s.cari, o->cari),
                        kat(s.tus.medyan, o->tus.medyan), kat(s.degistiren.medyan, o->degistiren.medyan), kat(s.yenileme.medyan, o->yenileme.medyan));
        std::printf("\n");
        tamam = tamam && s.cagri == 0;
    });
    for (const Sonuc& s : sonuclar)
        if (s.cari == 5000)
            hedef_yaz("  target at 5000 partners: keystroke median < 16 ms: %s\n", s.tus.medyan < 16);
    return tamam ? 0 : 1;
}
