// Load on the stand-in server over loopback, on a WAL database file:
// 1. 8 concurrent clients x 500 mixed requests (cash movement and partner writes, partner
//    updates, balance, list and session reads), each client on one kept-alive connection.
//    Prints throughput and the latency of reads and writes apart; fails when a request
//    fails or any write is missing afterwards (movements and their sum, partners, updates).
// 2. 100 idle kept-alive connections and 100 half-sent headers held open: how long each
//    took to connect, and the latency of a new client's "/saglik".
// 3. A body of 100,000 array texts: how long its refusal takes.
// Arguments: [clients] [requests per client].

#include "sunucu_sureci.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace test_destek;

namespace {

void yuzdelik(std::vector<double> l, const char* ad)
{
    std::sort(l.begin(), l.end());
    if (l.empty())
        return;
    std::printf("  %s: median %.2f ms, p99 %.2f ms, max %.2f ms (%zu requests)\n", ad, l[l.size() / 2], l[std::min(l.size() - 1, l.size() * 99 / 100)],
                l.back(), l.size());
}

} // namespace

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
    const int cari_once = int(s.get(QStringLiteral("/tanimlar/cariler?company_id=") + sirket, jeton).dizi().size());

    // 1. The mixed load.
    const YukSonucu r = yuk_calistir(s.port(), jeton, sirket, kasa, istemci, istek);
    const QJsonArray hareketler = s.get(QStringLiteral("/kasa/hareketler?company_id=") + sirket, jeton).dizi();
    const QJsonArray cariler = s.get(QStringLiteral("/tanimlar/cariler?company_id=") + sirket, jeton).dizi();
    const QString bakiye = s.get(QStringLiteral("/kasa/bakiye?company_id=") + sirket, jeton).dizi().at(0).toObject().value(QStringLiteral("bakiye")).toString();
    const QString beklenen_bakiye = QStringLiteral("%1.%2").arg(r.hareket_kurus / 100).arg(r.hareket_kurus % 100, 2, 10, QLatin1Char('0'));
    int guncel = 0;
    for (const QJsonValue& v : cariler) {
        const QString id = v.toObject().value(QStringLiteral("id")).toString();
        if (r.son_telefonlar.contains(id) && v.toObject().value(QStringLiteral("telefon")).toString() == r.son_telefonlar.value(id))
            ++guncel;
    }
    const bool kayip_yok = int(hareketler.size()) == r.hareket_yazildi && bakiye == beklenen_bakiye && int(cariler.size()) == cari_once + r.cari_yazildi
        && guncel == int(r.son_telefonlar.size());
    std::printf("bench_sunucu_yuk: %d clients x %d requests = %d requests, %lld ms, %.0f requests/s\n", istemci, istek, r.istek, r.sure_ms,
                r.istek * 1000.0 / qMax<qint64>(1, r.sure_ms));
    std::printf("  all: median %.2f ms, p95 %.2f ms\n", r.medyan_ms, r.p95_ms);
    std::printf("  reads: median %.2f ms, p95 %.2f ms, p99 %.2f ms\n", r.okuma_medyan_ms, r.okuma_p95_ms, r.okuma_p99_ms);
    std::printf("  writes: median %.2f ms, p95 %.2f ms, p99 %.2f ms\n", r.yazma_medyan_ms, r.yazma_p95_ms, r.yazma_p99_ms);
    std::printf("  failed: %d; movements answered %d, stored %d (balance %s, expected %s); partners answered %d, stored %d; updates answered %d, "
                "stored %d\n",
                r.basarisiz, r.hareket_yazildi, int(hareketler.size()), qPrintable(bakiye), qPrintable(beklenen_bakiye), r.cari_yazildi,
                int(cariler.size()) - cari_once, int(r.son_telefonlar.size()), guncel);
    for (const QString& h : r.ornek_hatalar)
        std::printf("  %s\n", qPrintable(h));

    // 2. Idle and half-open connections held while new clients come.
    std::vector<std::unique_ptr<QTcpSocket>> tutulan;
    const QByteArray saglik = "GET /saglik HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::vector<double> baglanma;
    for (int i = 0; i < 200; ++i) {
        auto k = std::make_unique<QTcpSocket>();
        QElapsedTimer t;
        t.start();
        k->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(s.port()));
        if (!k->waitForConnected(5000))
            break;
        baglanma.push_back(double(t.nsecsElapsed()) / 1e6);
        if (i < 100) {
            k->write(saglik + "\r\n");   // one request (its whole reply read), then idle
            QByteArray gelen;
            while (!gelen.endsWith("}") && k->waitForReadyRead(5000))
                gelen += k->readAll();
        } else {
            k->write(saglik);   // a header that never ends
            k->waitForBytesWritten(5000);
        }
        tutulan.push_back(std::move(k));
    }
    std::vector<double> yeni;
    bool saglik_tamam = true;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer t;
        t.start();
        const HttpYaniti y = http_istegi(s.port(), "GET", QStringLiteral("/saglik"), {}, {}, 30000);
        yeni.push_back(double(t.nsecsElapsed()) / 1e6);
        saglik_tamam = saglik_tamam && y.durum == 200;
    }
    std::printf("opening them, one after the other:\n");
    yuzdelik(baglanma, "connect");
    std::printf("with %zu idle and half-sent connections open:\n", tutulan.size());
    yuzdelik(yeni, "new client /saglik");
    tutulan.clear();

    // 3. A large list body: refused in time linear in its size.
    QByteArray buyuk = "[";
    for (int i = 0; i < 100000; ++i)
        buyuk += "\"metin " + QByteArray::number(i) + "\",";
    buyuk.chop(1);
    buyuk += "]";
    std::vector<double> liste;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        const HttpYaniti y = http_istegi(s.port(), "POST", QStringLiteral("/tanimlar/cariler"), buyuk, {{"Authorization", "Bearer " + jeton.toLatin1()}});
        liste.push_back(double(t.nsecsElapsed()) / 1e6);
        saglik_tamam = saglik_tamam && y.durum == 422;
    }
    std::printf("a body of 100,000 array texts (%lld bytes):\n", qint64(buyuk.size()));
    yuzdelik(liste, "refused");
    return r.basarisiz == 0 && kayip_yok && saglik_tamam ? 0 : 1;
}
