#pragma once
// The HTTP side of the server (cpp-httplib): listens on 127.0.0.1 only, runs requests in its
// worker threads, keeps connections alive for many requests, counts accepted connections,
// applies the fault rules of the test controls and writes the request log.

#include <QString>
#include <memory>

class Sunucu;

class HttpKatmani
{
public:
    explicit HttpKatmani(Sunucu& sunucu);
    ~HttpKatmani();

    // Binds 127.0.0.1:port (0: a free port); gives the port, or -1 with `hata` set.
    int baglan(int port, QString& hata);
    // Serves until durdur(); blocks.
    bool dinle();
    // Closes the listener, lets the requests in hand finish and ends idle connections.
    void durdur();

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};
