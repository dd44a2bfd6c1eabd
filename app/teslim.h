#pragma once
// Hands work from any thread to the thread of an object, and drops it once that object is
// gone. A QPointer cannot do this across threads: the object may be destroyed on its own
// thread between the check and the hand-over. Here the hand-over and the destruction take
// one lock, and Qt discards the calls still queued for an object when it is destroyed.

#include <QObject>
#include <functional>
#include <memory>

namespace teslim_ic {
struct Durum;
}

class Teslim
{
public:
    // Call on the thread of `sahip`. The receiving point becomes the owner's child and dies
    // with it; without an owner it lives on the calling thread until `birak`.
    explicit Teslim(QObject* sahip = nullptr);

    // Any thread: queues `is` to run on the owner's thread. False when the owner is gone.
    bool gonder(std::function<void()> is) const;
    bool canli_mi() const;
    // On the owner's thread: gives the receiving point up; later hand-overs are refused.
    void birak() const;

private:
    std::shared_ptr<teslim_ic::Durum> d_;
};
