#include "core/lists/BackgroundRead.h"

#include "core/db/PgHandle.h"
#include "core/db/PgStatement.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <libpq-fe.h>
#include <mutex>
#include <thread>
#include <vector>

struct BackgroundRead::Shared {
    std::mutex m;
    std::condition_variable posted;
    BackgroundRead* owner = nullptr; // null once the object is gone
    quint64 postedId = 0;            // the last read whose answer was posted to the owner
};

struct BackgroundReadDelivery {
    static void to(BackgroundRead* owner, quint64 id, const DbRecordset& rows, const DbError& error) {
        owner->deliver(id, rows, error);
    }
};

namespace {

constexpr int kMaxWorkers = 4;
constexpr std::chrono::milliseconds kCancelAgain{50};

std::mutex s_hookMutex;
std::function<void(BackgroundRead::Step)> s_stepHook;

void step(BackgroundRead::Step at) {
    std::function<void(BackgroundRead::Step)> hook;
    {
        std::lock_guard lock(s_hookMutex);
        hook = s_stepHook;
    }
    if (hook)
        hook(at);
}

struct Request {
    quint64 id = 0;
    std::shared_ptr<BackgroundRead::Shared> owner;
    DbEndpoint at;
    QString timeZone;
    SqlStatement statement;
    BackgroundRead::EachRow eachRow;
};

bool sameEndpoint(const DbEndpoint& a, const DbEndpoint& b) {
    return a.host == b.host && a.port == b.port && a.name == b.name && a.user == b.user && a.password == b.password;
}

// One thread and its kept connection.
struct Worker {
    explicit Worker(int n) : conn(QStringLiteral("orvBackground%1").arg(n)) {}
    std::thread thread;
    DbConnection conn; // used on the worker's thread only
    DbEndpoint openedFor;
    // Guarded by m: what the screen's thread needs to cancel the running read.
    std::mutex m;
    // Held while a cancel is sent for the running read, and taken before the worker ends a read or
    // closes its connection: the cancel reaches the read it was meant for, never the next one.
    std::mutex sending;
    quint64 runningId = 0;
    // The running read was cancelled: a statement it has not started yet is never sent.
    quint64 cancelledId = 0;
    PGcancel* cancel = nullptr;
    int pid = 0;
    bool open = false;
};

class Pool {
public:
    static Pool& instance() {
        // Left to the end of the process: its threads are stopped by the application's end.
        static Pool* pool = [] {
            auto* p = new Pool;
            qAddPostRoutine([] { Pool::instance().stop(); });
            return p;
        }();
        return *pool;
    }

    // False when the program is ending: the read never runs.
    bool submit(Request r) {
        std::lock_guard lock(m_m);
        if (m_stopping)
            return false;
        m_queue.push_back(std::move(r));
        if (m_idle == 0 && int(m_workers.size()) < kMaxWorkers) {
            auto w = std::make_unique<Worker>(int(m_workers.size()) + 1);
            Worker* raw = w.get();
            m_workers.push_back(std::move(w));
            raw->thread = std::thread([this, raw] { loop(raw); });
        } else {
            m_cv.notify_one();
        }
        return true;
    }

    // A queued read is dropped here; a running one is marked and handed to the canceller, so that
    // the screen's thread never waits for the cancel's own round trip to the server (a connection
    // of its own, tens of milliseconds on a busy server).
    void cancel(quint64 id) {
        std::lock_guard lock(m_m);
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
            if (it->id == id) {
                m_queue.erase(it);
                return;
            }
        }
        for (const auto& w : m_workers) {
            std::lock_guard wl(w->m);
            if (w->runningId == id) {
                w->cancelledId = id;
                std::lock_guard cl(m_cm);
                m_cancels.push_back({w.get(), id});
                if (!m_canceller.joinable())
                    m_canceller = std::thread([this] { cancelLoop(); });
                m_ccv.notify_one();
                return;
            }
        }
    }

    int pidOf(quint64 id) {
        std::lock_guard lock(m_m);
        for (const auto& w : m_workers) {
            std::lock_guard wl(w->m);
            if (w->runningId == id)
                return w->pid;
        }
        return 0;
    }

    int openConnections() {
        std::lock_guard lock(m_m);
        int n = 0;
        for (const auto& w : m_workers) {
            std::lock_guard wl(w->m);
            n += w->open ? 1 : 0;
        }
        return n;
    }

    void stop() {
        {
            std::lock_guard lock(m_m);
            m_stopping = true;
            m_queue.clear();
            for (const auto& w : m_workers) {
                std::lock_guard wl(w->m);
                if (w->runningId != 0 && w->cancel) {
                    char err[256];
                    PQcancel(w->cancel, err, sizeof err);
                }
            }
        }
        m_cv.notify_all();
        {
            std::lock_guard cl(m_cm);
            m_cancelsStopping = true;
        }
        m_ccv.notify_all();
        if (m_canceller.joinable())
            m_canceller.join();
        for (const auto& w : m_workers) {
            if (w->thread.joinable())
                w->thread.join();
        }
    }

private:
    struct CancelAsk {
        Worker* worker;
        quint64 id;
    };

    // A cancel that reaches the server between two statements of a read, or before its statement
    // has arrived, or while its worker still connects, ends nothing there: each asked read is
    // cancelled again until its worker has let it go.
    void cancelLoop() {
        std::vector<CancelAsk> asked;
        for (;;) {
            {
                std::unique_lock cl(m_cm);
                const auto ready = [this] { return m_cancelsStopping || !m_cancels.empty(); };
                if (asked.empty())
                    m_ccv.wait(cl, ready);
                else
                    m_ccv.wait_for(cl, kCancelAgain, ready);
                if (m_cancelsStopping)
                    return;
                asked.insert(asked.end(), m_cancels.begin(), m_cancels.end());
                m_cancels.clear();
            }
            std::erase_if(asked, [](const CancelAsk& ask) { return !sendCancel(ask); });
        }
    }

    // Sends the cancel of a read that still runs; false once it no longer does. While it is sent
    // the worker cannot end its read: the cancel reaches the read it was asked for or, finished
    // meanwhile, none. The worker's own lock is held only to look, so that the screen's thread
    // never waits for the sending.
    static bool sendCancel(const CancelAsk& ask) {
        std::lock_guard sl(ask.worker->sending);
        PGcancel* cancel = nullptr;
        {
            std::lock_guard wl(ask.worker->m);
            if (ask.worker->runningId != ask.id)
                return false;
            cancel = ask.worker->cancel;
        }
        if (cancel) {
            char err[256];
            PQcancel(cancel, err, sizeof err);
        }
        return true;
    }

    static bool cancelled(Worker* w, quint64 id) {
        std::lock_guard wl(w->m);
        return w->cancelledId == id;
    }

    void loop(Worker* w) {
        for (;;) {
            Request r;
            {
                std::unique_lock lock(m_m);
                ++m_idle;
                m_cv.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                --m_idle;
                if (m_stopping)
                    break;
                r = std::move(m_queue.front());
                m_queue.pop_front();
                // Marked running under the pool's lock: a cancel finds the read queued or running.
                std::lock_guard wl(w->m);
                w->runningId = r.id;
            }
            DbRecordset rows;
            DbError error;
            execute(w, r, &rows, &error);
            {
                std::lock_guard sl(w->sending);
                std::lock_guard wl(w->m);
                w->runningId = 0;
                w->cancelledId = 0;
            }
            {
                std::lock_guard ol(r.owner->m);
                if (BackgroundRead* owner = r.owner->owner) {
                    const quint64 id = r.id;
                    QMetaObject::invokeMethod(
                        owner, [owner, id, rows = std::move(rows), error] { BackgroundReadDelivery::to(owner, id, rows, error); },
                        Qt::QueuedConnection);
                    r.owner->postedId = id;
                }
            }
            r.owner->posted.notify_all();
            step(BackgroundRead::Step::Finished);
        }
        close(w);
    }

    static void close(Worker* w) {
        std::lock_guard sl(w->sending);
        std::lock_guard wl(w->m);
        if (w->cancel)
            PQfreeCancel(w->cancel);
        w->cancel = nullptr;
        w->pid = 0;
        w->open = false;
        w->conn.release();
    }

    static bool openFor(Worker* w, const Request& r, DbError* error) {
        close(w);
        step(BackgroundRead::Step::Connecting);
        QSqlError failed;
        if (!w->conn.open(r.at.host, r.at.port, r.at.name, r.at.user, r.at.password, 0, &failed)) {
            *error = dbErrorFromConnect(failed);
            return false;
        }
        {
            // The office's clock, as on every other connection of the program.
            QSqlQuery tz;
            if (!RunStatement(w->conn.database(), QStringLiteral("select set_config('TimeZone', ?, false)"),
                              {r.timeZone}, false, &tz)) {
                *error = dbErrorFromStatement(tz.lastError(), true);
                tz = QSqlQuery();
                close(w);
                return false;
            }
        }
        w->openedFor = r.at;
        PGconn* pg = PgConnOf(w->conn.database());
        std::lock_guard wl(w->m);
        w->open = true;
        w->cancel = pg ? PQgetCancel(pg) : nullptr;
        w->pid = pg ? PQbackendPID(pg) : 0;
        return true;
    }

    static bool alive(const QSqlDatabase& db) {
        PGconn* pg = PgConnOf(db);
        return pg ? PQstatus(pg) == CONNECTION_OK : db.isOpen();
    }

    static bool runOnce(Worker* w, const SqlStatement& s, const BackgroundRead::EachRow& eachRow, DbRecordset* rows,
                        DbError* error) {
        QSqlDatabase db = w->conn.database();
        QSqlQuery q;
        bool ok = RunStatement(db, s.sql, s.params, true, &q);
        if (ok && eachRow) {
            while (q.next())
                eachRow(q);
            // A row that never came (the link broke while they streamed) fails the read.
            ok = !q.lastError().isValid();
        } else if (ok) {
            *rows = q.isSelect() ? DbRecordset::readAll(q) : DbRecordset();
        }
        if (!ok)
            *error = dbErrorFromStatement(q.lastError(), alive(db));
        return ok;
    }

    static void execute(Worker* w, const Request& r, DbRecordset* rows, DbError* error) {
        bool fresh = false;
        if (!w->conn.isOpen() || !sameEndpoint(w->openedFor, r.at) || !alive(w->conn.database())) {
            if (!openFor(w, r, error))
                return;
            fresh = true;
        }
        if (cancelled(w, r.id))
            return;
        step(BackgroundRead::Step::Sending);
        if (runOnce(w, r.statement, r.eachRow, rows, error))
            return;
        if (alive(w->conn.database()))
            return;
        // The server ended the kept session (a restart, an idle timeout): opened again for the
        // same read, once.
        close(w);
        if (fresh)
            return;
        *error = {};
        if (!openFor(w, r, error) || cancelled(w, r.id))
            return;
        step(BackgroundRead::Step::Sending);
        if (!runOnce(w, r.statement, r.eachRow, rows, error) && !alive(w->conn.database()))
            close(w);
    }

    std::mutex m_m;
    std::condition_variable m_cv;
    std::deque<Request> m_queue;
    std::vector<std::unique_ptr<Worker>> m_workers;
    int m_idle = 0;
    bool m_stopping = false;
    // The canceller's queue and thread (started at the first cancel of a running read).
    std::mutex m_cm;
    std::condition_variable m_ccv;
    std::deque<CancelAsk> m_cancels;
    bool m_cancelsStopping = false;
    std::thread m_canceller;
};

quint64 s_nextId = 0;

} // namespace

BackgroundRead::BackgroundRead(QObject* parent) : QObject(parent), m_shared(std::make_shared<Shared>()) {
    m_shared->owner = this;
}

BackgroundRead::~BackgroundRead() {
    cancel();
    std::lock_guard lock(m_shared->m);
    m_shared->owner = nullptr;
}

void BackgroundRead::run(const ListLink& link, const SqlStatement& statement, Done done) {
    run(link, statement, EachRow(), std::move(done));
}

void BackgroundRead::run(const ListLink& link, const SqlStatement& statement, EachRow eachRow, Done done) {
    cancel();
    Request r;
    r.id = m_id = ++s_nextId;
    m_done = std::move(done);
    r.owner = m_shared;
    r.at = link.endpoint ? link.endpoint() : DbEndpoint{gDBServer, gDBPort, gDBName, gDBUser, gDBPass};
    r.timeZone = gInstall.timeZone;
    r.statement = statement;
    r.eachRow = std::move(eachRow);
    if (!Pool::instance().submit(std::move(r))) {
        m_id = 0;
        m_done = nullptr;
    }
}

void BackgroundRead::cancel() {
    if (m_id == 0)
        return;
    const quint64 id = m_id;
    m_id = 0;
    m_done = nullptr;
    Pool::instance().cancel(id);
}

bool BackgroundRead::wait() {
    if (m_id == 0)
        return false;
    const quint64 id = m_id;
    {
        std::unique_lock lock(m_shared->m);
        m_shared->posted.wait(lock, [&] { return m_shared->postedId >= id; });
    }
    // The answer waits among this object's posted calls: delivered now, with any older ones,
    // which find their read replaced and do nothing.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return true;
}

int BackgroundRead::serverPid() const {
    return m_id == 0 ? 0 : Pool::instance().pidOf(m_id);
}

int BackgroundRead::openConnections() {
    return Pool::instance().openConnections();
}

void BackgroundRead::setStepHook(std::function<void(Step)> hook) {
    std::lock_guard lock(s_hookMutex);
    s_stepHook = std::move(hook);
}

void BackgroundRead::deliver(quint64 id, const DbRecordset& rows, const DbError& error) {
    if (id != m_id)
        return;
    m_id = 0;
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(rows, error);
}
