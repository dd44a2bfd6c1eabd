#include "teslim.h"

#include <QCoreApplication>
#include <QEvent>
#include <mutex>

#if defined(__SANITIZE_THREAD__)
#define TESLIM_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TESLIM_TSAN 1
#endif
#endif
#ifdef TESLIM_TSAN
extern "C" void __tsan_acquire(void* adres);
extern "C" void __tsan_release(void* adres);
#endif

namespace teslim_ic {

// The hand-over travels through Qt's event queue, whose lock ThreadSanitizer cannot see in
// an uninstrumented Qt; the event tells it that what the sender wrote is visible here.
void gonderildi(void* olay)
{
#ifdef TESLIM_TSAN
    __tsan_release(olay);
#else
    Q_UNUSED(olay);
#endif
}
void alindi(void* olay)
{
#ifdef TESLIM_TSAN
    __tsan_acquire(olay);
#else
    Q_UNUSED(olay);
#endif
}

const QEvent::Type OLAY_TURU = QEvent::Type(QEvent::registerEventType());

class Olay : public QEvent
{
public:
    explicit Olay(std::function<void()> is) : QEvent(OLAY_TURU), is_(std::move(is)) {}
    ~Olay() override { alindi(this); }   // also when dropped with its receiver
    void calistir()
    {
        if (is_)
            is_();
    }

private:
    std::function<void()> is_;
};

struct Durum {
    std::mutex kilit;
    QObject* alici = nullptr;   // null once the receiving point is gone
};

// The receiving point: a plain object on the owner's thread whose destruction closes the
// door under the same lock that a hand-over takes.
class Alici : public QObject
{
public:
    Alici(QObject* sahip, std::shared_ptr<Durum> d) : QObject(sahip), d_(std::move(d)) {}
    bool event(QEvent* olay) override
    {
        alindi(olay);   // before the first read of the event (a no-op for other events)
        if (olay->type() != OLAY_TURU)
            return QObject::event(olay);
        static_cast<Olay*>(olay)->calistir();
        return true;
    }
    ~Alici() override
    {
        std::lock_guard<std::mutex> k(d_->kilit);
        d_->alici = nullptr;
    }

private:
    std::shared_ptr<Durum> d_;
};

} // namespace teslim_ic

Teslim::Teslim(QObject* sahip) : d_(std::make_shared<teslim_ic::Durum>())
{
    auto* alici = new teslim_ic::Alici(sahip, d_);
    std::lock_guard<std::mutex> k(d_->kilit);
    d_->alici = alici;
}

bool Teslim::gonder(std::function<void()> is) const
{
    std::lock_guard<std::mutex> k(d_->kilit);
    if (!d_->alici)
        return false;
    // Posting only queues an event; the receiver cannot be destroyed while we hold the lock,
    // and an event still queued when it is destroyed is discarded by Qt.
    auto* olay = new teslim_ic::Olay(std::move(is));
    teslim_ic::gonderildi(olay);
    QCoreApplication::postEvent(d_->alici, olay);
    return true;
}

bool Teslim::canli_mi() const
{
    std::lock_guard<std::mutex> k(d_->kilit);
    return d_->alici != nullptr;
}

void Teslim::birak() const
{
    QObject* alici = nullptr;
    {
        std::lock_guard<std::mutex> k(d_->kilit);
        alici = d_->alici;
        d_->alici = nullptr;
    }
    if (alici)
        alici->deleteLater();
}
