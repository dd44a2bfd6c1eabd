#include "is_havuzu.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace is_havuzu_ic {

thread_local bool havuzda = false;

// The kept threads, on the standard library's threads, lock and condition: the thread
// checker of the test build sees how work is handed over there, while a pool of the Qt build
// (not instrumented) hands it over through futexes it cannot see, and its own bookkeeping
// of idle threads looked like a race in every reply read on several threads.
class Havuz
{
public:
    explicit Havuz(int n) : n_(n)
    {
        for (int i = 0; i < n_; ++i)
            std::thread([this] { dongu(); }).detach();
    }
    int genislik() const { return n_; }
    void ver(std::function<void()> is)
    {
        {
            std::lock_guard<std::mutex> k(kilit_);
            isler_.push_back(std::move(is));
        }
        var_.notify_one();
    }

private:
    void dongu()
    {
        havuzda = true;
        for (;;) {
            std::function<void()> is;
            {
                std::unique_lock<std::mutex> k(kilit_);
                var_.wait(k, [this] { return !isler_.empty(); });
                is = std::move(isler_.front());
                isler_.pop_front();
            }
            is();
        }
    }

    const int n_;
    std::mutex kilit_;
    std::condition_variable var_;
    std::deque<std::function<void()>> isler_;
};

Havuz& havuz()
{
    // Never destroyed: its threads wait for work until the process ends.
    static Havuz* h = new Havuz(std::max(is_havuzu::genislik() - 1, 1));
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
    const int yardimci = std::min(n - 1, havuz().genislik());
    for (int t = 0; t < yardimci; ++t)
        havuz().ver([d, calis] { calis(*d); });
    is(0);
    calis(*d);
    std::unique_lock<std::mutex> k(d->kilit);
    d->bitti.wait(k, [&d] { return d->biten == d->n - 1; });
}
