// A TCP relay on loopback between the program and the test database server, that breaks the link at
// a commit: the program's COMMIT reaches the server (or not) and its answer never comes back. Runs
// in a thread of its own, so that the program's blocking calls on the test's thread reach it.
#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class LinkCutProxy {
public:
    enum class Cut {
        None,
        AfterCommitAnswered, // the server commits and answers; the answer is dropped with the link
        BeforeCommitArrives, // the link breaks with the COMMIT still on its way: the server never gets it
    };

    // Relays to the test server's address.
    LinkCutProxy();
    ~LinkCutProxy();
    LinkCutProxy(const LinkCutProxy&) = delete;
    LinkCutProxy& operator=(const LinkCutProxy&) = delete;

    QString port() const { return QString::number(m_port); }
    // The next COMMIT through the relay cuts the link this way (once); with `staysDown` the relay is
    // down from then on.
    void armCut(Cut cut, bool staysDown = false) {
        m_downAfterCut = staysDown;
        m_cut = cut;
    }
    // As armCut, at the next message from the program that holds `text` (a statement that commits
    // by itself, such as an insert outside a transaction) instead of a COMMIT.
    void armCutAt(const std::string& text, Cut cut, bool staysDown = false) {
        {
            const std::lock_guard<std::mutex> hold(m_markLock);
            m_mark = text;
        }
        armCut(cut, staysDown);
    }
    // While down, every new connection is closed at once (the link is not back).
    void setDown(bool down) { m_down = down; }
    // How many links were cut.
    int cuts() const { return m_cuts; }

private:
    void run();

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    int m_serverPort = 0;
    bool cutsHere(const char* data, long n);

    std::mutex m_markLock;
    std::string m_mark; // empty: a COMMIT
    std::atomic<Cut> m_cut{Cut::None};
    std::atomic<bool> m_down{false};
    std::atomic<bool> m_downAfterCut{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_cuts{0};
    std::thread m_thread;
};
