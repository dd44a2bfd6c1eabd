#include "is_havuzu.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace is_havuzu_ic {

thread_local bool havuzda = false;

QThreadPool& havuz()
{
    static QThreadPool* h = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(is_havuzu::genislik() - 1, 1));
        p->setExpiryTimeout(-1);   // kept: a thread that ended would be started again next time
        return p;
    }();
    return *h;
}

} // namespace is_havuzu_ic

int is_havuzu::genislik()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

void is_havuzu::hepsi(int n, const std::function<void(int)>& is)
{
    using namespace is_havuzu_ic;
    if (n <= 0)
        return;
    if (n == 1 || havuzda) {
        for (int k = 0; k < n; ++k)
            is(k);
        return;
    }
    // Pieces go to whoever is free, this thread included: on a busy machine a kept thread may
    // get a processor late, and then this thread does its pieces instead of waiting for it. A
    // thread that starts after every piece was taken finds none and touches only `Durum`,
    // which it shares, so the caller waits for the pieces, not for the threads.
    struct Durum {
        std::atomic<int> siradaki{1};
        int biten = 0;
        int n = 0;
        const std::function<void(int)>* is = nullptr;
        std::mutex kilit;
        std::condition_variable bitti;
    };
    auto d = std::make_shared<Durum>();
    d->n = n;
    d->is = &is;
    auto calis = [](Durum& d) {
        for (int k = d.siradaki++; k < d.n; k = d.siradaki++) {
            (*d.is)(k);
            std::lock_guard<std::mutex> k_(d.kilit);
            if (++d.biten == d.n - 1)
                d.bitti.notify_all();
        }
    };
    const int yardimci = std::min(n - 1, havuz().maxThreadCount());
    for (int t = 0; t < yardimci; ++t)
        havuz().start([d, calis] {
            havuzda = true;
            calis(*d);
            havuzda = false;
        });
    is(0);
    calis(*d);
    std::unique_lock<std::mutex> k(d->kilit);
    d->bitti.wait(k, [&d] { return d->biten == d->n - 1; });
}
