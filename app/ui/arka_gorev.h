#pragma once
// Background jobs. `calistir` runs a function on Qt's global thread pool and delivers its
// result, or its error text, on the calling (UI) thread; nothing is delivered once the
// owner is gone. `Yoklama` is a periodic poll that never starts while its previous run is
// pending, so a slow network does not pile up jobs.
//
// The function runs on a pool thread: it may call the server and compute, but must not
// touch any widget, not even to read it. Only the callbacks run on the UI thread.
// An error inside the function goes to the error callback or nowhere; an error inside a
// callback is caught by the application's event hook like any other.

#include "teslim.h"

#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

using HataGeriCagirma = std::function<void(const QString&)>;

namespace arka_gorev_ic {
// The failure's message, or its type name when the message is empty.
QString hata_metni(std::exception_ptr hata);
void havuza_ver(std::function<void()> is);
} // namespace arka_gorev_ic

// Starts the job at once. `sonucta` gets the function's result (nothing for a function
// returning void; nullptr for no result callback); `hatada` the error text. Call on the
// thread that should receive the result, which must run an event loop.
template <typename Islev, typename Sonucta>
void calistir(Islev islev, Sonucta sonucta, HataGeriCagirma hatada = {}, QObject* sahip = nullptr)
{
    using Sonuc = std::invoke_result_t<Islev&>;
    // The carrier lives on this thread, as the owner's child when there is one.
    const Teslim teslim(sahip);
    arka_gorev_ic::havuza_ver([teslim, islev = std::move(islev), sonucta = std::move(sonucta),
                          hatada = std::move(hatada)]() mutable {
        auto hata_ver = [&](std::exception_ptr h) {
            teslim.gonder([teslim, hatada, metin = arka_gorev_ic::hata_metni(h)] {
                teslim.birak();
                if (hatada)
                    hatada(metin);
            });
        };
        if constexpr (std::is_void_v<Sonuc>) {
            try {
                islev();
            } catch (...) {
                hata_ver(std::current_exception());
                return;
            }
            teslim.gonder([teslim, sonucta] {
                teslim.birak();
                if constexpr (!std::is_null_pointer_v<Sonucta>)
                    sonucta();
            });
        } else {
            std::optional<Sonuc> sonuc;
            try {
                sonuc.emplace(islev());
            } catch (...) {
                hata_ver(std::current_exception());
                return;
            }
            teslim.gonder([teslim, sonucta, s = std::move(*sonuc)]() mutable {
                teslim.birak();
                if constexpr (!std::is_null_pointer_v<Sonucta>)
                    sonucta(std::move(s));
            });
        }
    });
}

// A poll without overlap. The caller owns the timer that calls `tetikle`. Use on one
// thread (the UI thread): the pending flag is not shared with the pool.
class Yoklama
{
public:
    template <typename Islev, typename Sonucta>
    Yoklama(Islev islev, Sonucta sonucta, HataGeriCagirma hatada = {}, QObject* sahip = nullptr)
        : sahipli_(sahip != nullptr), sahip_(sahip)
    {
        auto bekliyor = bekliyor_;
        baslat_ = [bekliyor, islev = std::move(islev), sonucta = std::move(sonucta),
                   hatada = std::move(hatada)](QObject* s) {
            calistir(
                islev,
                [bekliyor, sonucta](auto&&... sonuc) {
                    *bekliyor = false;
                    if constexpr (!std::is_null_pointer_v<Sonucta>)
                        sonucta(std::forward<decltype(sonuc)>(sonuc)...);
                },
                // The flag is cleared on failure too, with or without an error callback.
                [bekliyor, hatada](const QString& metin) {
                    *bekliyor = false;
                    if (hatada)
                        hatada(metin);
                },
                s);
        };
    }
    Yoklama(const Yoklama&) = delete;
    Yoklama& operator=(const Yoklama&) = delete;

    // Starts one run unless one is pending; a skipped trigger is not made up.
    void tetikle()
    {
        if (*bekliyor_ || (sahipli_ && !sahip_))
            return;
        *bekliyor_ = true;
        baslat_(sahip_.data());
    }
    bool bekliyor_mu() const { return *bekliyor_; }

private:
    std::shared_ptr<bool> bekliyor_ = std::make_shared<bool>(false);
    bool sahipli_;
    QPointer<QObject> sahip_;
    std::function<void(QObject*)> baslat_;
};
