// Round trip of one server call through ApiClient (hooks, latency line, JSON decoding
// included) against the stand-in server on loopback with a warm pool, next to a plain curl
// loop over one kept-alive connection to the same server in the same run.
//
//   cmake --build build --target bench_api_saglik && build/benchmark/bench_api_saglik [count]
//
// Targets: ApiClient median under 1 ms, and within 1.5x of the plain curl median. The
// program exits 1 when either is missed (5000 calls each by default).

#include "api_client.h"
#include "gecikme_kaydi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench_api_saglik {

using Saat = std::chrono::steady_clock;

double ortanca(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double yuzdelik(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

size_t yut(char*, size_t boy, size_t adet, void*)
{
    return boy * adet;
}

} // namespace bench_api_saglik

int main(int argc, char** argv)
{
    using namespace bench_api_saglik;
    QCoreApplication uygulama(argc, argv);
    const int n = argc > 1 ? std::max(100, atoi(argv[1])) : 5000;

    QTemporaryDir klasor;
    gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("gecikme.jsonl")));   // not the user's log

    QProcess sunucu;
    sunucu.setProcessChannelMode(QProcess::MergedChannels);
    sunucu.start(QStringLiteral(TARVELO_SUNUCU_YOLU), {"--port", "0", "--db", ":memory:"});
    QString adres;
    const QRegularExpression dinliyor(QStringLiteral("dinliyor (http://\\S+)"));
    QElapsedTimer bekleme;
    bekleme.start();
    QByteArray cikti;
    while (adres.isEmpty() && bekleme.elapsed() < 15000 && sunucu.waitForReadyRead(15000)) {
        cikti += sunucu.readAll();
        const auto m = dinliyor.match(QString::fromUtf8(cikti));
        if (m.hasMatch())
            adres = m.captured(1);
    }
    if (adres.isEmpty()) {
        std::fprintf(stderr, "stand-in server did not start: %s\n", cikti.constData());
        return 1;
    }

    // Both warm, then measured in turns, so that a busy machine weighs on both alike.
    std::vector<double> api_ms, curl_ms;
    api_ms.reserve(size_t(n));
    curl_ms.reserve(size_t(n));
    {
        ApiClient api(adres);
        // Plain curl: one easy handle, one kept-alive connection, the body thrown away.
        CURL* e = curl_easy_init();
        const QByteArray url = (adres + QStringLiteral("/saglik")).toUtf8();
        curl_easy_setopt(e, CURLOPT_URL, url.constData());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &yut);
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        for (int i = 0; i < 200; ++i) {
            api.saglik_kontrolu();
            curl_easy_perform(e);
        }
        for (int i = 0; i < n; ++i) {
            auto t0 = Saat::now();
            api.saglik_kontrolu();
            api_ms.push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
            t0 = Saat::now();
            if (curl_easy_perform(e) != CURLE_OK) {
                std::fprintf(stderr, "plain curl request failed\n");
                return 1;
            }
            curl_ms.push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
        }
        curl_easy_cleanup(e);
    }

    sunucu.terminate();
    sunucu.waitForFinished(5000);

    const double a = ortanca(api_ms), c = ortanca(curl_ms);
    std::printf("saglik_kontrolu round trip, %d calls each, warm pool, loopback\n", n);
    std::printf("  ApiClient   median %.3f ms   p90 %.3f ms\n", a, yuzdelik(api_ms, 0.9));
    std::printf("  plain curl  median %.3f ms   p90 %.3f ms\n", c, yuzdelik(curl_ms, 0.9));
    std::printf("  ratio       %.2fx (target: median < 1 ms, ratio <= 1.5x)\n", a / c);
    const bool tamam = a < 1.0 && a / c <= 1.5;
    if (!tamam)
        std::printf("  MISSED: %s\n", a >= 1.0 ? "the median is 1 ms or more" : "the ratio is above 1.5x");
    return tamam ? 0 : 1;
}
