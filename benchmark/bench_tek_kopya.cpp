// How long a starting copy waits to learn whether another copy of this user runs: no copy
// at all, the socket a crashed copy left behind, and a running copy (whose event loop is
// busy, so only the system accepts the connection).
//
//   cmake --build build --target bench_tek_kopya && build/benchmark/bench_tek_kopya [count]
//
// Target: at most BEKLEME_MS (500 ms) in every case; in practice far below it.

#include "tek_kopya.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace bench_tek_kopya {

struct Sonuc {
    double ortanca_ms;
    double en_kotu_ms;
    bool cevap;
};

Sonuc olc(int adet)
{
    std::vector<double> v;
    bool cevap = false;
    for (int i = 0; i < adet; ++i) {
        QElapsedTimer t;
        t.start();
        cevap = baska_kopya_var_mi();
        v.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back(), cevap};
}

void yaz(const char* durum, const Sonuc& s)
{
    std::printf("%-28s median %8.3f ms   worst %8.3f ms   answer %s\n", durum, s.ortanca_ms, s.en_kotu_ms,
                s.cevap ? "another copy" : "none");
}

} // namespace bench_tek_kopya

int main(int argc, char** argv)
{
    QTemporaryDir klasor;
    qputenv("XDG_RUNTIME_DIR", klasor.path().toUtf8());
    QFile::setPermissions(klasor.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCoreApplication uygulama(argc, argv);
    const int adet = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    using namespace bench_tek_kopya;

    yaz("no copy", olc(adet));

    // A crashed copy: a bound socket file that nobody listens on any more.
    {
        const QByteArray yol = QFile::encodeName(tek_kopya::soket_yolu());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adres{};
        adres.sun_family = AF_UNIX;
        std::strncpy(adres.sun_path, yol.constData(), sizeof(adres.sun_path) - 1);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof(adres)) != 0) {
            std::printf("could not leave a socket behind\n");
            return 1;
        }
        ::close(fd);
    }
    yaz("leftover of a crashed copy", olc(adet));

    Nobetci* n = nobeti_devral();
    if (!n->dinliyor_mu()) {
        std::printf("the guard could not listen\n");
        return 1;
    }
    yaz("running copy (loop busy)", olc(std::min(adet, 40)));   // the backlog holds the knocks
    nobeti_birak();
    return 0;
}
