// Reads off the screen's thread: the event loop runs while the server works, a cancel stops the
// statement on the server, and the kept connection comes back after the server ended it.
#include "EventWaits.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/lists/BackgroundRead.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

class BackgroundReadTest : public DbTest {
protected:
    // Sessions other than the test's own that run a statement with `marker` in its text.
    static int running(const QString& marker) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND "
                                         "pid <> pg_backend_pid() AND datname = current_database() AND query LIKE ?"),
                          QVariantList{QString(QLatin1Char('%') + marker + QLatin1Char('%'))})
            .toInt();
    }
    // Waits up to `ms` for the marked statement to leave the server; the time it took.
    static qint64 goneWithin(const QString& marker, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (running(marker) == 0)
                return t.elapsed();
            QTest::qWait(20);
        }
        return -1;
    }
    static bool startedWithin(const QString& marker, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (running(marker) > 0)
                return true;
            QTest::qWait(10);
        }
        return false;
    }
};

TEST_F(BackgroundReadTest, TheRowsComeBackOnTheOwnersThreadWithTheValuesBound) {
    BackgroundRead read;
    DbRecordset got;
    DbError failed;
    bool done = false;
    read.run({}, {QStringLiteral("SELECT CAST(? AS integer) + 1, CAST(? AS text)"), {41, QStringLiteral("가'; --")}},
             [&](const DbRecordset& rows, const DbError& error) {
                 EXPECT_EQ(QThread::currentThread(), qApp->thread());
                 got = rows;
                 failed = error;
                 done = true;
             });
    EXPECT_TRUE(read.running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(read.running());
    EXPECT_EQ(failed.number, DbErr::None);
    ASSERT_EQ(got.recordCount(), 1);
    EXPECT_EQ(got.cell(0, 0).toInt(), 42);
    EXPECT_EQ(got.cell(0, 1).toString(), QStringLiteral("가'; --"));

    // A failing statement gives its error, not rows.
    done = false;
    read.run({}, {QStringLiteral("SELECT * FROM NoSuchTable"), {}}, [&](const DbRecordset&, const DbError& error) {
        failed = error;
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_NE(failed.number, DbErr::None);
}

// A screen that waits for its read gets the answer there and then, on its own thread, the
// answer of a replaced read never; with nothing running there is nothing to wait for.
TEST_F(BackgroundReadTest, WaitingRunsTheCallbackAtOnceOnTheOwnersThread) {
    BackgroundRead read;
    EXPECT_FALSE(read.wait());
    QStringList got;
    read.run({}, {QStringLiteral("SELECT pg_sleep(0.3), 'old'"), {}}, [&](const DbRecordset& rows, const DbError&) {
        got << rows.cell(0, 1).toString();
    });
    read.run({}, {QStringLiteral("SELECT pg_sleep(0.05), CAST(? AS text)"), {QStringLiteral("새 읽기")}},
             [&](const DbRecordset& rows, const DbError& error) {
                 EXPECT_EQ(QThread::currentThread(), qApp->thread());
                 EXPECT_FALSE(error.isSet());
                 got << rows.cell(0, 1).toString();
             });
    EXPECT_TRUE(read.wait());
    EXPECT_EQ(got, QStringList{QStringLiteral("새 읽기")});
    EXPECT_FALSE(read.running());
    EXPECT_FALSE(read.wait());
    // A failing statement comes back as its error, waited for the same way.
    DbError failed;
    read.run({}, {QStringLiteral("SELECT * FROM NoSuchTable"), {}}, [&](const DbRecordset&, const DbError& error) { failed = error; });
    EXPECT_TRUE(read.wait());
    EXPECT_TRUE(failed.isSet());
    EXPECT_EQ(got.size(), 1);
}

// Rows handed one by one on the worker's thread, in the statement's order, with the values bound;
// the callback then gets none, and a failing statement its error.
TEST_F(BackgroundReadTest, RowsHandedOverOnTheWorkersThreadAsTheyCome) {
    BackgroundRead read;
    QStringList seen;
    QList<int> positions;
    bool offThread = true;
    int handed = -1;
    read.run(
        {}, {QStringLiteral("SELECT g, CAST(? AS text) || g FROM generate_series(1, 3) AS g ORDER BY g DESC"), {QStringLiteral("차")}},
        [&](const QSqlQuery& row) {
            offThread = offThread && QThread::currentThread() != qApp->thread();
            positions << row.at();
            seen << row.value(1).toString();
        },
        [&](const DbRecordset& rows, const DbError& error) {
            EXPECT_FALSE(error.isSet());
            handed = rows.recordCount();
        });
    ASSERT_TRUE(read.wait());
    EXPECT_TRUE(offThread);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("차3"), QStringLiteral("차2"), QStringLiteral("차1")}));
    EXPECT_EQ(positions, (QList<int>{0, 1, 2}));
    EXPECT_EQ(handed, 0);
    DbError failed;
    read.run({}, {QStringLiteral("SELECT 1/0"), {}}, [&](const QSqlQuery&) { ADD_FAILURE(); },
             [&](const DbRecordset&, const DbError& error) { failed = error; });
    ASSERT_TRUE(read.wait());
    EXPECT_TRUE(failed.isSet());
}

// The event loop answers while a long statement runs; a cancel ends it on the server and its
// callback never runs; a newer read of the same owner and the owner's end cancel too.
TEST_F(BackgroundReadTest, ALongReadNeverHoldsTheLoopAndACancelEndsItOnTheServer) {
    const QString marker = QStringLiteral("orv_bg_cancel_probe");
    for (const char* how : {"cancel", "newer", "owner"}) {
        SCOPED_TRACE(how);
        // The worker's end of each read, its answer (if any) posted before it: after the cancelled
        // read's end the queue shows whether its callback was let through.
        const auto finished = std::make_shared<std::atomic<int>>(0);
        BackgroundRead::setStepHook([finished](BackgroundRead::Step s) {
            if (s == BackgroundRead::Step::Finished)
                ++*finished;
        });
        const std::shared_ptr<void> unhook(nullptr, [](void*) { BackgroundRead::setStepHook({}); });
        auto read = std::make_unique<BackgroundRead>();
        int calls = 0;
        int newerCalls = 0;
        read->run({}, {QStringLiteral("SELECT pg_sleep(20), '%1'").arg(marker), {}},
                  [&](const DbRecordset&, const DbError&) { ++calls; });
        ASSERT_TRUE(startedWithin(marker, 10000));
        // A timer fires on time while the statement runs.
        QElapsedTimer t;
        t.start();
        qint64 fired = -1;
        QTimer::singleShot(50, [&] { fired = t.elapsed(); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return fired >= 0; }, 5000));
        // A held loop would wait out the statement's 20 s; a loaded machine may be late by some.
        EXPECT_LT(fired, 2000);
        EXPECT_GT(read->serverPid(), 0);
        const QString what = QString::fromLatin1(how);
        if (what == QLatin1String("cancel"))
            read->cancel();
        else if (what == QLatin1String("newer"))
            read->run({}, {QStringLiteral("SELECT 1"), {}}, [&](const DbRecordset&, const DbError&) { ++newerCalls; });
        else
            read.reset();
        // Well under the statement's 20 s, with room for a loaded machine.
        const qint64 gone = goneWithin(marker, 10000);
        EXPECT_GE(gone, 0) << "still on the server after ten seconds";
        const int reads = what == QLatin1String("newer") ? 2 : 1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return *finished == reads; }, 10000)) << "the worker never ended the read";
        ASSERT_TRUE(QueuePassed());
        EXPECT_EQ(calls, 0);
        if (what == QLatin1String("newer")) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return newerCalls == 1; }, 10000));
        }
    }
}

// A cancel at any moment of a read's start ends it: while its worker connects, before its statement
// has reached the server, or once it runs. Each read asks for a connection of its own (the port
// written apart), so that every one starts by connecting.
TEST_F(BackgroundReadTest, ACancelAtAnyMomentOfTheStartEndsTheRead) {
    const QString marker = QStringLiteral("orv_bg_early_cancel_probe");
    int calls = 0;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const QString port = QString(i, QLatin1Char('0')) + gDBPort;
        ListLink link;
        link.endpoint = [port] { return DbEndpoint{gDBServer, port, gDBName, gDBUser, gDBPass}; };
        BackgroundRead read;
        read.run(link, {QStringLiteral("SELECT pg_sleep(20), '%1'").arg(marker), {}},
                 [&](const DbRecordset&, const DbError&) { ++calls; });
        QThread::usleep(500 * i);
        read.cancel();
        EXPECT_GE(goneWithin(marker, 10000), 0) << "still on the server after ten seconds";
    }
    // A callback let through would have been posted before its read's owner went.
    ASSERT_TRUE(QueuePassed());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(running(marker), 0);
}

// A cancel asked while the read's worker still connects (no server process to cancel yet), or
// once it has connected but before its statement went out, is applied: each moment held by the
// step hook, the statement is never sent in the first case and ended on the server in the second,
// long before it would end by itself, and the callback never runs.
TEST_F(BackgroundReadTest, ACancelWhileTheWorkerStartsIsAppliedOnceItHasConnected) {
    using Step = BackgroundRead::Step;
    const QString marker = QStringLiteral("orv_bg_held_cancel_probe");
    struct Held {
        std::mutex m;
        std::condition_variable cv;
        Step at = Step::Connecting;
        bool reached = false, released = false, finished = false;
        std::vector<Step> steps;
        void release() {
            {
                std::lock_guard lock(m);
                released = true;
            }
            cv.notify_all();
        }
    };
    int n = 0;
    for (const Step at : {Step::Connecting, Step::Sending}) {
        SCOPED_TRACE(at == Step::Connecting ? "while connecting" : "before sending");
        auto held = std::make_shared<Held>();
        held->at = at;
        BackgroundRead::setStepHook([held](Step s) {
            std::unique_lock lock(held->m);
            held->steps.push_back(s);
            held->finished = held->finished || s == Step::Finished;
            if (s == held->at && !held->reached) {
                held->reached = true;
                held->cv.notify_all();
                held->cv.wait(lock, [&] { return held->released; });
            }
        });
        // Never left holding the worker, whatever fails below.
        const std::shared_ptr<void> letGo(nullptr, [held](void*) { held->release(); });
        // A connection of its own (the port written apart), so that the read starts by connecting.
        const QString port = QString(++n, QLatin1Char('0')) + gDBPort;
        ListLink link;
        link.endpoint = [port] { return DbEndpoint{gDBServer, port, gDBName, gDBUser, gDBPass}; };
        int calls = 0;
        BackgroundRead read;
        read.run(link, {QStringLiteral("SELECT pg_sleep(20), '%1'").arg(marker), {}},
                 [&](const DbRecordset&, const DbError&) { ++calls; });
        {
            std::unique_lock lock(held->m);
            ASSERT_TRUE(held->cv.wait_for(lock, std::chrono::seconds(10), [&] { return held->reached; }));
        }
        if (at == Step::Connecting) {
            EXPECT_EQ(read.serverPid(), 0);
        } else {
            EXPECT_GT(read.serverPid(), 0);
        }
        read.cancel();
        held->release();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                std::lock_guard lock(held->m);
                return held->finished;
            },
            10000))
            << "the read outlived its cancel";
        BackgroundRead::setStepHook({});
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(running(marker), 0);
        std::lock_guard lock(held->m);
        if (at == Step::Connecting) {
            EXPECT_EQ(held->steps, (std::vector<Step>{Step::Connecting, Step::Finished}));
        } else {
            EXPECT_EQ(held->steps, (std::vector<Step>{Step::Connecting, Step::Sending, Step::Finished}));
        }
    }
}

// The server ends the kept background session: the next read opens it again and works.
TEST_F(BackgroundReadTest, ABrokenConnectionIsOpenedAgain) {
    BackgroundRead read;
    int pid = 0;
    bool done = false;
    DbError failed;
    const auto ask = [&] {
        done = false;
        read.run({}, {QStringLiteral("SELECT pg_backend_pid()"), {}}, [&](const DbRecordset& rows, const DbError& error) {
            pid = rows.recordCount() ? rows.cell(0, 0).toInt() : 0;
            failed = error;
            done = true;
        });
        return QTest::qWaitFor([&] { return done; }, 10000);
    };
    ASSERT_TRUE(ask());
    ASSERT_GT(pid, 0);
    const int first = pid;
    EXPECT_GE(BackgroundRead::openConnections(), 1);
    shopSql(QStringLiteral("SELECT pg_terminate_backend(?)"), {first});
    // The server ends the process a moment after it was asked to.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shopScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {first}).toInt() == 0; },
        10000));
    ASSERT_TRUE(ask());
    EXPECT_EQ(failed.number, DbErr::None) << failed.description.toStdString();
    EXPECT_GT(pid, 0);
    EXPECT_NE(pid, first);
}

} // namespace
