/*
 * Serves httplib on a free loopback port from its own thread until the object is destroyed.
 */
#include "yerel_http_sunucusu.h"

#include <chrono>

namespace test_destek {

YerelHttpSunucusu::YerelHttpSunucusu(const std::function<void(httplib::Server&)>& kur)
{
    if (kur)
        kur(s);
    kapi = s.bind_to_any_port("127.0.0.1");
    is = std::thread([this] { s.listen_after_bind(); });
    // stop() acts only on a running server, so returning earlier could leave join() waiting.
    while (!s.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

YerelHttpSunucusu::~YerelHttpSunucusu()
{
    s.stop();
    is.join();
}

QString YerelHttpSunucusu::adres() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(kapi);
}

} // namespace test_destek
