// The kept action connection against the real server: actions one after another run on one session
// that each action's end sets back, a session the server ended is opened again without a message,
// nothing an action left open reaches the next one, and a change of database or settings opens a
// new session.
#include "DelayProxy.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <functional>

namespace {

class KeptConnectionTest : public DbTest {
protected:
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("CREATE TABLE IF NOT EXISTS kept (id int PRIMARY KEY, what text)"));
        shopSql(QStringLiteral("DELETE FROM kept"));
        shopSql(QStringLiteral("INSERT INTO kept VALUES (1, 'one')"));
    }

    // One value read on the open action connection (gConn, or gConn2 with `second`).
    static QVariant read(const QString& sql, bool second = false) {
        if (second) {
            if (!OpenRs2(sql) || gRs2.atEnd())
                return {};
            return gRs2.value(0);
        }
        if (!OpenRs(sql) || gRs.atEnd())
            return {};
        return gRs.value(0);
    }
    static int pidOfAction(bool second = false) { return read(QStringLiteral("SELECT pg_backend_pid()"), second).toInt(); }

    // Ends a server session from outside and waits until the server has let it go.
    static void endSession(int pid) {
        TestScalar(QStringLiteral("postgres"), QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 &&
               TestScalar(QStringLiteral("postgres"), QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"),
                          {pid})
                       .toInt() > 0)
            QThread::msleep(10);
    }
};

TEST_F(KeptConnectionTest, ActionsRunOnOneSessionThatEachActionsEndParks) {
    const struct {
        const char* name;
        std::function<bool()> open;
        std::function<void()> close;
        DbConnection* conn;
        bool second;
    } pairs[] = {
        {"gConn", [] { return OpenDB(); }, [] { CloseDB(); }, &gConn, false},
        {"gConn2", [] { return OpenDB2(); }, [] { CloseDB2(); }, &gConn2, true},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.open());
        const int first = pidOfAction(p.second);
        ASSERT_GT(first, 0);
        p.close();
        // Parked between actions: closed for every caller that asks.
        EXPECT_FALSE(p.conn->isOpen());
        EXPECT_FALSE(read(QStringLiteral("SELECT 1"), p.second).isValid());
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(p.open());
            EXPECT_TRUE(p.conn->isOpen());
            EXPECT_EQ(pidOfAction(p.second), first);
            p.close();
        }
    }
    EXPECT_EQ(msgs.count(), 0);
}

// The server ends the session between two actions (an administrator, a restart): the second action
// works on a new session and nobody is told.
TEST_F(KeptConnectionTest, TheServerEndsTheSessionBetweenTwoActionsAndTheSecondWorks) {
    const struct {
        const char* name;
        std::function<bool()> open;
        std::function<void()> close;
        bool second;
    } pairs[] = {
        {"gConn", [] { return OpenDB(); }, [] { CloseDB(); }, false},
        {"gConn2", [] { return OpenDB2(); }, [] { CloseDB2(); }, true},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.open());
        const int before = pidOfAction(p.second);
        p.close();
        endSession(before);
        const int opens = gOpenCount;
        ASSERT_TRUE(p.open());
        const int after = pidOfAction(p.second);
        EXPECT_GT(after, 0);
        EXPECT_NE(after, before);
        EXPECT_EQ(read(QStringLiteral("SELECT what FROM kept WHERE id = 1"), p.second).toString(), QStringLiteral("one"));
        p.close();
        if (!p.second) {
            EXPECT_EQ(gOpenCount, opens + 1); // one action, one count for the duplicate-login check
        }
    }
    EXPECT_EQ(msgs.count(), 0);
}

// A kept session costs an action no round trip of its own before its first statement: one statement
// is one trip and the end's reset another.
TEST_F(KeptConnectionTest, AnActionOnTheKeptSessionCostsItsStatementsAndTheReset) {
    const TestServer& server = TestServer::get();
    DelayProxy link(server.host, server.port, 0);
    ASSERT_GT(link.port(), 0);
    gDBServer = QStringLiteral("127.0.0.1");
    gDBPort = QString::number(link.port());
    ASSERT_TRUE(OpenDB());
    const int pid = pidOfAction();
    CloseDB();
    for (int i = 0; i < 3; ++i) {
        const long before = link.roundTrips();
        ASSERT_TRUE(OpenDB());
        EXPECT_EQ(read(QStringLiteral("SELECT what FROM kept WHERE id = 1")).toString(),
                  QStringLiteral("one"));
        CloseDB();
        EXPECT_EQ(link.roundTrips() - before, 2);
    }
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(pidOfAction(), pid);
    CloseDB();
    ReleaseKeptDB(); // before the link goes
    EXPECT_EQ(msgs.count(), 0);
}

// The server ends the parked session and its farewell is still on the way (a slow link) when the
// next action sends its first statement. A transaction's start runs again on a new session and the
// action goes on there; any other first statement may have run before the session ended under it,
// so it fails as a dropped session does, silently and once, and the next action works.
TEST_F(KeptConnectionTest, AFirstStatementThatMeetsTheSessionsEndRunsAgainOnlyWhenItStoresNothing) {
    const TestServer& server = TestServer::get();
    DelayProxy link(server.host, server.port, 150000);
    ASSERT_GT(link.port(), 0);
    gDBServer = QStringLiteral("127.0.0.1");
    gDBPort = QString::number(link.port());
    const struct {
        const char* name;
        std::function<bool()> first; // the action's first statement
        bool works;
    } firsts[] = {
        {"a read",
         [] { return read(QStringLiteral("SELECT what FROM kept WHERE id = 1")).toString() == u"one"; }, false},
        {"a write", [] { return ExecSQL(QStringLiteral("INSERT INTO kept VALUES (5, 'five')")); }, false},
        {"a transaction",
         [] {
             DbTransaction tx;
             return tx.started() && ExecSQL(QStringLiteral("INSERT INTO kept VALUES (6, 'six')")) &&
                    tx.commit();
         },
         true},
    };
    for (const auto& f : firsts) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(OpenDB());
        const int before = pidOfAction();
        CloseDB();
        endSession(before);
        const int opens = gOpenCount;
        ASSERT_TRUE(OpenDB());
        EXPECT_EQ(f.first(), f.works);
        if (!f.works) {
            EXPECT_FALSE(gConn.isOpen());
            ASSERT_TRUE(OpenDB());
        }
        const int after = pidOfAction();
        EXPECT_GT(after, 0);
        EXPECT_NE(after, before);
        CloseDB();
        EXPECT_EQ(gOpenCount, opens + (f.works ? 1 : 2));
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(what, ',' ORDER BY id) FROM kept")).toString(),
              QStringLiteral("one,six"));
    ReleaseKeptDB(); // before the link goes
    EXPECT_EQ(msgs.count(), 0);
}

// Whatever way an action ends inside a transaction, its writes go, its locks are free and the next
// action runs outside any transaction.
TEST_F(KeptConnectionTest, NoTransactionOfAnActionReachesTheNext) {
    const struct {
        const char* name;
        std::function<void()> endAction; // the action's end after its write and lock
        int messages;
    } cases[] = {
        {"a failed statement, reported", [] { ExecSQL(QStringLiteral("INSERT INTO kept VALUES (1, 'dup')")); }, 1},
        {"a failed statement answered by the caller, then CloseDB",
         [] {
             DbError e;
             ExecSQLQuiet(QStringLiteral("INSERT INTO kept VALUES (1, 'dup')"), {}, nullptr, &e);
             CloseDB();
         },
         0},
        {"no commit before CloseDB", [] { CloseDB(); }, 0},
        {"the next OpenDB without CloseDB", [] {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        ASSERT_TRUE(OpenDB());
        const int pid = pidOfAction();
        ASSERT_TRUE(ExecSQL(QStringLiteral("BEGIN")));
        ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO kept VALUES (2, 'left')")));
        ASSERT_TRUE(OpenRs(QStringLiteral("SELECT what FROM kept WHERE id = 1 FOR UPDATE")));
        c.endAction();
        EXPECT_EQ(msgs.count(), c.messages);

        ASSERT_TRUE(OpenDB());
        EXPECT_EQ(pidOfAction(), pid); // the same session, set back
        EXPECT_EQ(read(QStringLiteral("SELECT count(*) FROM kept WHERE id = 2")).toInt(), 0);
        // The row lock went with the transaction.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT what FROM kept WHERE id = 1 FOR UPDATE NOWAIT")).toString(),
                  QStringLiteral("one"));
        // A write of the next action is stored at once: no transaction around it.
        ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO kept VALUES (3, 'next')")));
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM kept WHERE id = 3")).toInt(), 1);
        CloseDB();
        shopSql(QStringLiteral("DELETE FROM kept WHERE id = 3"));
    }
}

// What an action changed in its session goes with its end; what the session was opened with stays.
TEST_F(KeptConnectionTest, TheSessionIsSetBackBetweenActions) {
    const char* const opened[] = {"statement_timeout", "TimeZone", "DateStyle", "client_encoding", "search_path",
                                  "bytea_output"};
    ASSERT_TRUE(OpenDB());
    const int pid = pidOfAction();
    QStringList before;
    for (const char* name : opened)
        before << read(QStringLiteral("SELECT current_setting('%1')").arg(QLatin1String(name))).toString();
    EXPECT_EQ(before[1], gInstall.timeZone);
    for (const char* sql : {"SET statement_timeout = '1234ms'", "SET TimeZone = 'UTC'", "SET DateStyle = 'German'",
                            "SET client_encoding = 'EUC_KR'", "SET search_path = pg_catalog",
                            "SET bytea_output = 'hex'", "CREATE TEMP TABLE kept_tmp (x int)",
                            "SELECT pg_advisory_lock(4711)", "LISTEN kept_channel",
                            "DECLARE kept_cur CURSOR WITH HOLD FOR SELECT 1", "CREATE TEMP SEQUENCE kept_seq",
                            "PREPARE kept_stmt AS SELECT 1"})
        ASSERT_TRUE(ExecSQL(QString::fromUtf8(sql))) << sql;
    CloseDB();

    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(pidOfAction(), pid);
    for (int i = 0; i < int(std::size(opened)); ++i)
        EXPECT_EQ(read(QStringLiteral("SELECT current_setting('%1')").arg(QLatin1String(opened[i]))).toString(),
                  before[i])
            << opened[i];
    const struct {
        const char* sql;
        const char* value;
    } checks[] = {
        {"SELECT (to_regclass('kept_tmp') IS NULL)::text", "true"},
        {"SELECT count(*) FROM pg_cursors", "0"},
        {"SELECT count(*) FROM pg_listening_channels()", "0"},
        {"SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()", "0"},
        // A statement prepared is no state an action sees: kept for the session.
        {"SELECT count(*) FROM pg_prepared_statements WHERE name = 'kept_stmt'", "1"},
        {"SELECT '한글 ' || what FROM kept WHERE id = 1", "한글 one"},
    };
    for (const auto& c : checks)
        EXPECT_EQ(read(QString::fromUtf8(c.sql)).toString(), QString::fromUtf8(c.value)) << c.sql;
    // The lock is free for another workstation.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT pg_try_advisory_lock(4711)")).toBool());
    shopSql(QStringLiteral("SELECT pg_advisory_unlock(4711)"));
    EXPECT_EQ(msgs.count(), 0);
}

// Another database, the central one between two shop actions, another time zone or time limit:
// each opens a session of its own for it.
TEST_F(KeptConnectionTest, ChangedSettingsOpenANewSession) {
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<bool()> open;
        const char* database; // "shop" or "crm"
    } steps[] = {
        {"the shop", [] {}, [] { return OpenDB(); }, "shop"},
        {"the central database", [] {}, [] { return OpenMasterDB(); }, "crm"},
        {"the shop again", [] {}, [] { return OpenDB(); }, "shop"},
        {"a login to another shop", [] { gDBName = gInstall.master.name; }, [] { return OpenDB(); }, "crm"},
        {"back to the shop", [] { gDBName = gInstall.shop.name; }, [] { return OpenDB(); }, "shop"},
        {"another time zone", [] { gInstall.timeZone = QStringLiteral("Asia/Tokyo"); }, [] { return OpenDB(); },
         "shop"},
        {"another time limit", [] { gInstall.dbTimeoutSec = 17; }, [] { return OpenDB(); }, "shop"},
    };
    int previous = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        ASSERT_TRUE(s.open());
        const int pid = pidOfAction();
        EXPECT_NE(pid, previous);
        previous = pid;
        EXPECT_EQ(read(QStringLiteral("SELECT current_database()")).toString(),
                  QString::fromUtf8(s.database) == u"shop" ? shopDb() : crmDb());
        EXPECT_EQ(read(QStringLiteral("SELECT current_setting('TimeZone')")).toString(), gInstall.timeZone);
        CloseDB();
    }
    // Nothing changed: the same session.
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(pidOfAction(), previous);
    CloseDB();
    EXPECT_EQ(msgs.count(), 0);
}

// A transaction object that outlives its action never rolls back the work of a later action on the
// same session.
TEST_F(KeptConnectionTest, ATransactionOfAnEarlierActionLeavesTheLaterOneAlone) {
    ASSERT_TRUE(OpenDB());
    {
        DbTransaction earlier;
        ASSERT_TRUE(earlier.started());
        ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO kept VALUES (2, 'earlier')")));
        CloseDB();
        ASSERT_TRUE(OpenDB());
        ASSERT_TRUE(ExecSQL(QStringLiteral("BEGIN")));
        ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO kept VALUES (3, 'later')")));
    }
    EXPECT_TRUE(ExecSQL(QStringLiteral("COMMIT")));
    CloseDB();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(what, ',' ORDER BY id) FROM kept WHERE id > 1")).toString(),
              QStringLiteral("later"));
}

// CLIENTCLOCK puts the workstation's time in place of getdate() in reads as in writes.
TEST_F(KeptConnectionTest, ClientClockGoesIntoReadsAsIntoWrites) {
    const FixedClock clock(QDateTime(QDate(2011, 3, 4), QTime(5, 6, 7), Qt::UTC));
    const QString expected = WorkstationNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    shopSql(QStringLiteral("CREATE TABLE IF NOT EXISTS kept_clk (t timestamp)"));
    for (const bool clientClock : {true, false}) {
        SCOPED_TRACE(clientClock);
        gInstall.clientClock = clientClock;
        shopSql(QStringLiteral("DELETE FROM kept_clk"));
        ASSERT_TRUE(OpenDB());
        ASSERT_TRUE(OpenDB2());
        const QString read1 = read(QStringLiteral("SELECT to_char(getdate(), 'YYYY-MM-DD HH24:MI:SS')")).toString();
        const QString read2 = read(QStringLiteral("SELECT to_char(getdate(), 'YYYY-MM-DD HH24:MI:SS')"), true).toString();
        ASSERT_TRUE(ExecSQL(QStringLiteral("INSERT INTO kept_clk SELECT getdate()")))
            << (msgs.count() ? msgs.last().text.toStdString() : std::string());
        CloseDB2();
        CloseDB();
        const QString written =
            shopScalar(QStringLiteral("SELECT to_char(t, 'YYYY-MM-DD HH24:MI:SS') FROM kept_clk")).toString();
        for (const QString& got : {read1, read2, written}) {
            if (clientClock)
                EXPECT_EQ(got, expected);
            else
                EXPECT_NE(got.left(4), QStringLiteral("2011")); // the server's clock
        }
    }
    gInstall.clientClock = false;
}

} // namespace
