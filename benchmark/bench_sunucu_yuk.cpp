// Load on the stand-in server over loopback: 8 concurrent clients x 500 mixed requests
// (cash movement and partner writes, balance, list and session reads, partner updates),
// each client on one kept-alive connection. Prints throughput and latency; fails when any
// request fails or a write is missing afterwards.

#include "sunucu_sureci.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

using namespace test_destek;

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    const int istemci = argc > 1 ? atoi(argv[1]) : 8;
    const int istek = argc > 2 ? atoi(argv[2]) : 500;
    QTemporaryDir klasor;
    // A database file as in use (WAL), not an in-memory one.
    SunucuSureci s({QStringLiteral("--db"), klasor.path() + QStringLiteral("/yuk.sqlite")});
    if (!s.basladi() || !s.sifirla(true, QStringLiteral("1234"), QStringLiteral("5678"))) {
        std::fprintf(stderr, "sunucu başlamadı: %s\n", qPrintable(s.son_hata()));
        return 1;
    }
    const QString jeton = s.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
    const QString sirket = s.get(QStringLiteral("/oturum/ben"), jeton).nesne().value(QStringLiteral("sirketler")).toArray().at(0).toObject().value(QStringLiteral("id")).toString();
    const QString kasa = s.get(QStringLiteral("/kasa/kasalar?company_id=") + sirket, jeton).dizi().at(0).toObject().value(QStringLiteral("id")).toString();

    const YukSonucu r = yuk_calistir(s.port(), jeton, sirket, kasa, istemci, istek);
    const int kayitli = int(s.get(QStringLiteral("/kasa/hareketler?company_id=") + sirket, jeton).dizi().size());
    std::printf("bench_sunucu_yuk: %d istemci x %d istek = %d istek, %lld ms\n", istemci, istek, r.istek, r.sure_ms);
    std::printf("  verim: %.0f istek/s\n", r.istek * 1000.0 / qMax<qint64>(1, r.sure_ms));
    std::printf("  gecikme: medyan %.2f ms, p95 %.2f ms\n", r.medyan_ms, r.p95_ms);
    std::printf("  başarısız: %d, yazılan hareket: %d, kayıtlı hareket: %d\n", r.basarisiz, r.hareket_yazildi, kayitli);
    for (const QString& h : r.ornek_hatalar)
        std::printf("  %s\n", qPrintable(h));
    return r.basarisiz == 0 && kayitli == r.hareket_yazildi ? 0 : 1;
}
