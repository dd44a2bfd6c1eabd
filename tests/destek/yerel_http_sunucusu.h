#pragma once
// A small HTTP server of a test itself, on 127.0.0.1 and a free port, for replies the
// stand-in server never gives (a proxy's page, a reply cut short, a refused login). It
// listens on a thread of its own from construction to destruction.

#include <QString>

#include <httplib.h>

#include <functional>
#include <thread>

namespace test_destek {

class YerelHttpSunucusu
{
public:
    // `kur` prepares the server (routes, thread pool) before it listens.
    explicit YerelHttpSunucusu(const std::function<void(httplib::Server&)>& kur = {});
    ~YerelHttpSunucusu();
    YerelHttpSunucusu(const YerelHttpSunucusu&) = delete;
    YerelHttpSunucusu& operator=(const YerelHttpSunucusu&) = delete;

    // "http://127.0.0.1:<kapi>"
    QString adres() const;

    httplib::Server s;
    int kapi = 0;

private:
    std::thread is;
};

} // namespace test_destek
