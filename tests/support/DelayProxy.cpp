/*
 * Relays connections from a loopback port to a PostgreSQL server and holds back what it reads by a
 * fixed time in each direction, so that a nearby server behaves like a distant one. The
 * constructor opens the listening socket and starts one thread, which owns the connections and
 * does the reading, waiting and sending in a single ppoll loop. Chunks are queued with the moment
 * they may go on. The loop also counts accepted connections and turns, a turn being a client's
 * message that follows an answer or opens the talk. The destructor ends the loop through a pipe
 * and joins the thread.
 */
#include "DelayProxy.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One thread serves every connection, so a socket that blocked would stop the others and upset
// their timing.
void nonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Without this the kernel could hold small packets back to merge them, adding a wait of its own to
// the chosen one.
void noDelay(int fd) {
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// A host starting with "/" is the directory of a Unix socket: "/tmp" with port 5432 gives
// "/tmp/.s.PGSQL.5432". Otherwise TCP over IPv4 is used. The connect itself still blocks, so its
// result is known at once, and only then is the socket switched over. Returns -1 on failure, with
// the socket closed.
int connectServer(const QString& host, const QString& port) {
    int fd = -1;
    if (host.startsWith(QLatin1Char('/'))) {
        fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray path = (host + QStringLiteral("/.s.PGSQL.") + port).toLocal8Bit();
        std::strncpy(a.sun_path, path.constData(), sizeof a.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return -1;
        }
    } else {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(port.toInt()));
        // inet_pton reads only numeric addresses, so an empty host and "localhost" are replaced by
        // hand.
        const QByteArray h = host.isEmpty() || host == QLatin1String("localhost") ? QByteArray("127.0.0.1")
                                                                                  : host.toLatin1();
        inet_pton(AF_INET, h.constData(), &a.sin_addr);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return -1;
        }
        noDelay(fd);
    }
    nonBlocking(fd);
    return fd;
}

// One direction of a connection: what was read, each chunk with the moment it may go on.
struct Direction {
    int from = -1, to = -1;
    // The delay is the same for all chunks, so they stand in order of time and the front one is
    // the next due.
    std::deque<std::pair<Clock::time_point, QByteArray>> held;
    bool closed = false; // the reading side ended: close the other once everything went
};

struct Pair {
    Direction up, down; // client to server, server to client
    bool clientSpoke = false;
    // Only a mark. The sockets are closed in the sweep of run(), so no pair disappears while a
    // loop is walking over them.
    bool dead = false;
};

} // namespace

DelayProxy::DelayProxy(const QString& host, const QString& port, int oneWayUs)
    : m_host(host), m_serverPort(port), m_oneWayUs(oneWayUs) {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The port was left at 0, which lets the system choose a free one, and getsockname reads it
    // back. If a step fails, no thread is started.
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(m_listen, 64) != 0 ||
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0 || pipe(m_wake) != 0) {
        std::fprintf(stderr, "DelayProxy: cannot listen: %s\n", std::strerror(errno));
        return;
    }
    nonBlocking(m_listen);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { run(); });
}

DelayProxy::~DelayProxy() {
    // After a failed start there is no thread to stop, but sockets already opened are still closed
    // below.
    if (m_thread.joinable()) {
        const char c = 0;
        // With nothing held, ppoll waits without a limit, so a byte in the pipe is needed to wake
        // it.
        [[maybe_unused]] const ssize_t n = write(m_wake[1], &c, 1);
        m_thread.join();
    }
    for (int fd : {m_listen, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

void DelayProxy::run() {
    std::vector<std::unique_ptr<Pair>> pairs;
    // The proxy's end ends its links: each side sees its peer gone.
    struct Closer {
        // A pair has only two sockets, each standing in both directions. Closing the two "from"
        // ends closes each exactly once.
        std::vector<std::unique_ptr<Pair>>& pairs;
        ~Closer() {
            for (auto& p : pairs) {
                ::close(p->up.from);
                ::close(p->down.from);
            }
        }
    } closer{pairs};
    const auto delay = std::chrono::microseconds(m_oneWayUs);
    char buf[65536];
    for (;;) {
        // Sends what is due; the earliest moment still held bounds the wait.
        Clock::time_point next = Clock::time_point::max();
        const Clock::time_point now = Clock::now();
        for (auto& p : pairs) {
            for (Direction* d : {&p->up, &p->down}) {
                while (!d->held.empty() && d->held.front().first <= now) {
                    QByteArray& chunk = d->held.front().second;
                    const ssize_t n = ::send(d->to, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
                    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                        break;
                    if (n <= 0) {
                        p->dead = true;
                        break;
                    }
                    // What did not fit stays at the front with its old time. It is therefore still
                    // due, and later chunks cannot overtake it.
                    if (n < chunk.size()) {
                        chunk.remove(0, int(n));
                        break;
                    }
                    d->held.pop_front();
                }
                if (d->closed && d->held.empty())
                    p->dead = true;
                if (!d->held.empty())
                    next = std::min(next, d->held.front().first);
            }
        }
        // Swept before the poll list is built, so that list and pairs match entry for entry.
        for (auto it = pairs.begin(); it != pairs.end();) {
            if ((*it)->dead) {
                ::close((*it)->up.from);
                ::close((*it)->down.from);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
        // Entries 0 and 1 are the listener and the pipe. Four follow per pair: from and to of the
        // upward direction, then of the downward one.
        std::vector<pollfd> fds{{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (auto& p : pairs) {
            for (Direction* d : {&p->up, &p->down}) {
                // A chunk that is due but did not fit waits for room.
                const bool blocked = !d->held.empty() && d->held.front().first <= now;
                // A socket at its end counts as readable, so a closed direction no longer asks for
                // POLLIN.
                fds.push_back({d->from, short(d->closed ? 0 : POLLIN), 0});
                fds.push_back({d->to, short(blocked ? POLLOUT : 0), 0});
            }
        }
        timespec wait{};
        timespec* timeout = nullptr;
        if (next != Clock::time_point::max()) {
            // The wait is kept in nanoseconds because poll() knows only whole milliseconds: 250
            // microseconds become tv_nsec 250000. A moment already past gives 0.
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(next - Clock::now()).count();
            wait.tv_sec = ns > 0 ? ns / 1000000000 : 0;
            wait.tv_nsec = ns > 0 ? ns % 1000000000 : 0;
            timeout = &wait;
        }
        if (ppoll(fds.data(), nfds_t(fds.size()), timeout, nullptr) < 0 && errno != EINTR)
            return;
        if (fds[1].revents)
            return;
        // Pairs accepted below have no entry in fds yet. The reading loop stops at the old count,
        // and they join in the next pass.
        const size_t polled = pairs.size();
        if (fds[0].revents & POLLIN) {
            for (;;) {
                const int client = accept(m_listen, nullptr, nullptr);
                if (client < 0)
                    break;
                const int server = connectServer(m_host, m_serverPort);
                if (server < 0) {
                    ::close(client);
                    continue;
                }
                nonBlocking(client);
                noDelay(client);
                auto p = std::make_unique<Pair>();
                p->up.from = p->down.to = client;
                p->up.to = p->down.from = server;
                pairs.push_back(std::move(p));
                ++m_accepted;
            }
        }
        const Clock::time_point read = Clock::now();
        size_t i = 2;
        for (size_t k = 0; k < polled; ++k) {
            Pair* p = pairs[k].get();
            for (Direction* d : {&p->up, &p->down}) {
                const pollfd& in = fds[i];
                // Steps over the "to" entry, whose only task was to wake the loop when there is
                // room.
                i += 2;
                if (!(in.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(d->from, buf, sizeof buf, 0);
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                    continue;
                if (n <= 0) {
                    // The direction is only marked, so that chunks still held go out before the
                    // pair is ended.
                    d->closed = true;
                    continue;
                }
                // Client, client, server, client counts as two turns: the second chunk adds
                // nothing because clientSpoke is still set, and the server's answer clears it.
                if (d == &p->up) {
                    if (!p->clientSpoke)
                        ++m_turns;
                    p->clientSpoke = true;
                } else {
                    p->clientSpoke = false;
                }
                // The bytes are copied, since buf is used again for the next socket.
                d->held.emplace_back(read + delay, QByteArray(buf, int(n)));
            }
        }
    }
}
