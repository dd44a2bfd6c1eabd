#include "is_havuzu.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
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
    QSemaphore biten;
    for (int k = 1; k < n; ++k)
        havuz().start([&is, &biten, k] {
            havuzda = true;
            is(k);
            havuzda = false;
            biten.release();
        });
    is(0);
    biten.acquire(n - 1);
}
