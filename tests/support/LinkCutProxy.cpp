/*
 * Relays bytes between clients and the database server in one thread that polls the listener, a
 * wake pipe and both sockets of every link. The test's thread steers it through atomics and a
 * marker text under a mutex. Each chunk from a client is checked by cutsHere() while a cut is
 * armed; the first match disarms the cut and closes both sides of that link. Other chunks pass on
 * unchanged.
 */
#include "LinkCutProxy.h"

#include "TestDatabase.h"

#include <arpa/inet.h>
#include <cstring>
#include <string_view>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Owns both sockets of one relayed connection; -1 stands for a closed one, and run() drops the
// pair when both are closed.
struct Link {
    int client = -1;
    int server = -1;
};

// send() may take only part of the data, so it is repeated until nothing is left. MSG_NOSIGNAL
// makes a vanished peer an error result instead of a SIGPIPE that would end the test program.
bool sendAll(int fd, const char* data, ssize_t n) {
    while (n > 0) {
        const ssize_t w = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        data += w;
        n -= w;
    }
    return true;
}

void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A simple-protocol COMMIT: the query message 'Q' whose text is exactly "COMMIT".
bool holdsCommit(const char* data, ssize_t n) {
    // The length field counts itself, the text and its closing zero but not the 'Q': 4 + 6 + 1 =
    // 11. Every offset is tried, because other messages may come before it in the same chunk.
    static const char msg[] = {'Q', 0, 0, 0, 11, 'C', 'O', 'M', 'M', 'I', 'T', 0};
    for (ssize_t i = 0; i + ssize_t(sizeof msg) <= n; ++i) {
        if (std::memcmp(data + i, msg, sizeof msg) == 0)
            return true;
    }
    return false;
}

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

LinkCutProxy::LinkCutProxy() {
    m_serverPort = TestServer::get().port.toInt();
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port is left at 0, so the system picks a free one, and getsockname() reads it back for
    // port().
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    ::listen(m_listen, 16);
    // If there is no pipe, poll() ignores the negative descriptor and the loop still notices
    // m_stop at its 200 ms timeout.
    if (::pipe(m_wake) != 0)
        m_wake[0] = m_wake[1] = -1;
    m_thread = std::thread([this] { run(); });
}

LinkCutProxy::~LinkCutProxy() {
    // The flag is set before the byte is written, so the woken loop finds it. The descriptors are
    // closed only after the join, as the thread polls them until then.
    m_stop = true;
    if (m_wake[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] const ssize_t w = ::write(m_wake[1], &c, 1);
    }
    m_thread.join();
    closeFd(m_listen);
    closeFd(m_wake[0]);
    closeFd(m_wake[1]);
}

bool LinkCutProxy::cutsHere(const char* data, long n) {
    const std::lock_guard<std::mutex> hold(m_markLock);
    if (m_mark.empty())
        return holdsCommit(data, n);
    return std::string_view(data, size_t(n)).find(m_mark) != std::string_view::npos;
}

void LinkCutProxy::run() {
    std::vector<Link> links;
    char buf[65536];
    while (!m_stop) {
        // Rebuilt each round: entry 0 is the listener, 1 the pipe, and link i has its client at 2
        // + 2i and its server at 3 + 2i.
        std::vector<pollfd> fds{{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (const Link& l : links) {
            fds.push_back({l.client, short(l.client >= 0 ? POLLIN : 0), 0});
            fds.push_back({l.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 200) < 0)
            continue;
        if (fds[0].revents & POLLIN) {
            int c = ::accept(m_listen, nullptr, nullptr);
            if (c >= 0) {
                // While down, the connection is accepted and then closed, so the client sees it
                // end rather than be refused.
                const int s = m_down ? -1 : connectTo(m_serverPort);
                if (s < 0)
                    closeFd(c);
                else
                    links.push_back({c, s});
            }
        }
        // A link accepted in this round has no poll entry yet and waits for the next: with one
        // link polled there are 4 entries, and link 1 would need entry 5.
        for (size_t i = 0; i < links.size() && 2 + 2 * i + 1 < fds.size(); ++i) {
            Link& l = links[i];
            const short fromClient = fds[2 + 2 * i].revents;
            const short fromServer = fds[2 + 2 * i + 1].revents;
            if (l.client >= 0 && (fromClient & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(l.client, buf, sizeof buf, 0);
                const Cut cut = m_cut.load();
                if (n > 0 && cut != Cut::None && cutsHere(buf, n)) {
                    // Disarmed first, so one arming cuts one link; clearing the mark makes a later
                    // armCut() look for a COMMIT again.
                    m_cut = Cut::None;
                    {
                        const std::lock_guard<std::mutex> hold(m_markLock);
                        m_mark.clear();
                    }
                    // Set before the count goes up, so a test that sees cuts() rise finds the
                    // relay already down.
                    if (m_downAfterCut)
                        m_down = true;
                    ++m_cuts;
                    if (cut == Cut::AfterCommitAnswered) {
                        // The COMMIT goes on and the server answers it; that answer is read and dropped.
                        sendAll(l.server, buf, n);
                        // Blocks until the server has replied, so the link is not closed before
                        // the server has dealt with the statement.
                        const ssize_t answered = ::recv(l.server, buf, sizeof buf, 0);
                        (void)answered;
                    }
                    closeFd(l.client);
                    closeFd(l.server);
                } else if (n <= 0 || !sendAll(l.server, buf, n)) {
                    closeFd(l.client);
                    closeFd(l.server);
                }
            }
            // After a cut above, l.server is -1, which keeps the old poll result from being used
            // on a closed socket.
            if (l.server >= 0 && (fromServer & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(l.server, buf, sizeof buf, 0);
                if (n <= 0 || l.client < 0 || !sendAll(l.client, buf, n)) {
                    closeFd(l.client);
                    closeFd(l.server);
                }
            }
        }
        // Erased only after the loop, since the indexes of links and fds must match during it.
        std::erase_if(links, [](const Link& l) { return l.client < 0 && l.server < 0; });
    }
    for (Link& l : links) {
        closeFd(l.client);
        closeFd(l.server);
    }
}
