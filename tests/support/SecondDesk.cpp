/*
 * Holds row locks from a second thread until another session is seen waiting for them, then
 * commits or ends that session. The constructor and the thread meet once at a barrier, after the
 * statements ran; from there the thread goes on alone. The error text and the waiter flag are
 * plain members written by the thread, so a test must read them only after finish() has joined it.
 */
#include "SecondDesk.h"

#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <atomic>

namespace {

// Numbers the connection names, which must differ between desks alive at the same time in one
// process.
std::atomic<int> gDeskCount{0};

} // namespace

SecondDesk::SecondDesk(const QString& db, std::vector<Statement> statements, Then then) {
    m_thread = std::thread([this, db, statements = std::move(statements), then]() mutable {
        run(db, std::move(statements), then);
    });
    m_held.arrive_and_wait();
}

SecondDesk::~SecondDesk() {
    finish();
}

// A test may call this early; the destructor's own call then finds nothing to join.
void SecondDesk::finish() {
    if (m_thread.joinable())
        m_thread.join();
}

void SecondDesk::run(QString db, std::vector<Statement> statements, Then then) {
    const QString name = QStringLiteral("second_desk_%1").arg(++gDeskCount);
    bool arrived = false;
    {
        const TestServer& s = TestServer::get();
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        c.setHostName(s.host);
        c.setPort(s.port.toInt());
        c.setUserName(s.user);
        c.setPassword(s.password);
        c.setDatabaseName(db);
        QSqlQuery q(c);
        auto fail = [&](const QString& step) {
            if (m_error.isEmpty())
                m_error = step + QStringLiteral(": ") + (c.isOpen() ? q.lastError().text() : c.lastError().text());
        };
        bool ok = c.open() && q.exec(QStringLiteral("BEGIN"));
        if (!ok)
            fail(QStringLiteral("open"));
        for (const Statement& st : statements) {
            if (!ok)
                break;
            ok = q.prepare(st.first);
            for (const QVariant& v : st.second)
                q.addBindValue(v);
            ok = ok && q.exec();
            if (!ok)
                fail(st.first);
        }
        // Reached after a failed step too, or the constructor would wait forever.
        m_held.arrive_and_wait();
        arrived = true;
        // The save of the test's thread now runs until it waits for this desk's locks.
        int waiter = 0;
        // Looks up to 500 times, 20 ms apart, so it gives up after about ten seconds plus the time
        // of the queries.
        for (int i = 0; ok && i < 500 && waiter == 0; ++i) {
            // The activity view is read once per transaction unless its snapshot is dropped.
            QSqlQuery w(c);
            w.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
            if (w.exec(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                      "AND wait_event_type = 'Lock' AND pid <> pg_backend_pid() LIMIT 1")) &&
                w.next())
                waiter = w.value(0).toInt();
            else
                QThread::msleep(20);
        }
        m_sawWaiter = waiter != 0;
        if (ok && then == Then::EndWaitingSession && waiter != 0) {
            QSqlQuery end(c);
            end.prepare(QStringLiteral("SELECT pg_terminate_backend(?)"));
            end.addBindValue(waiter);
            if (!end.exec())
                fail(QStringLiteral("terminate"));
        }
        // After a failed step neither is sent; closing the connection makes the server roll back.
        if (ok && !q.exec(then == Then::Commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")))
            fail(QStringLiteral("end"));
        // The query and the connection handle must be gone before removeDatabase below.
        q = QSqlQuery();
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!arrived)
        m_held.arrive_and_wait();
}
