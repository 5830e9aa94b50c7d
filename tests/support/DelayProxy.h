// A link between the program and the database server that counts the round trips the program
// makes, with a delay of its own if asked: a TCP proxy on loopback that holds every chunk it reads
// for a fixed time before it passes it on, in either direction (tests and bench_roundtrips).
#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <thread>

class DelayProxy {
public:
    // Forwards to the server at `host` (a socket folder when it starts with "/") and `port`; each
    // direction holds a chunk `oneWayUs` microseconds, so a round trip takes twice that more.
    DelayProxy(const QString& host, const QString& port, int oneWayUs);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    // The loopback port clients connect to; 0 when the proxy could not listen.
    int port() const { return m_port; }
    // Round trips so far over every connection: each time a client sends after the server spoke
    // (or first), it waits for another answer.
    long roundTrips() const { return m_turns.load(); }
    // Connections accepted so far.
    long connections() const { return m_accepted.load(); }

private:
    void run();
    QString m_host, m_serverPort;
    int m_oneWayUs;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::atomic<long> m_turns{0};
    std::atomic<long> m_accepted{0};
    std::thread m_thread;
};
