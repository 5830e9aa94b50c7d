// The database layer's transactions against the real server: a transaction opened inside another is
// a part of it, a row's version tells a save whether the row was written since it was loaded, and a
// commit whose answer was lost is known as such and settled by asking the server.
#include "LinkCutProxy.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/RowVersion.h"
#include "core/db/SaveOutcome.h"
#include "core/settings/Session.h"

#include <QSqlQuery>

namespace {

class TransactionFateTest : public DbTest {
protected:
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("CREATE TABLE IF NOT EXISTS fate (id serial PRIMARY KEY, what text)"));
        shopSql(QStringLiteral("DELETE FROM fate"));
    }
    void TearDown() override {
        CloseDB();
        DbTest::TearDown();
    }
    static bool put(const QString& what) {
        return ExecSQL(QStringLiteral("INSERT INTO fate (what) VALUES (?)"), {what});
    }
    QString stored() {
        QStringList out;
        QSqlQuery q = shopSql(QStringLiteral("SELECT what FROM fate ORDER BY id"));
        while (q.next())
            out << q.value(0).toString();
        return out.join(u',');
    }
};

TEST_F(TransactionFateTest, ATransactionInsideAnotherKeepsOrDropsOnlyItsOwnWrites) {
    const struct {
        bool innerCommits, outerCommits;
        const char* stored;
    } cases[] = {
        {true, true, "outer,inner,after"},
        {false, true, "outer,after"}, // the part alone goes; the enclosing one goes on and commits
        {true, false, ""},            // the part's commit waits for the enclosing commit
        {false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.innerCommits << c.outerCommits);
        shopSql(QStringLiteral("DELETE FROM fate"));
        ASSERT_TRUE(OpenDB());
        {
            DbTransaction outer;
            ASSERT_TRUE(outer.started());
            EXPECT_FALSE(outer.nested());
            ASSERT_TRUE(put(QStringLiteral("outer")));
            {
                DbTransaction inner;
                ASSERT_TRUE(inner.started());
                EXPECT_TRUE(inner.nested());
                ASSERT_TRUE(put(QStringLiteral("inner")));
                if (c.innerCommits) {
                    EXPECT_TRUE(inner.commit());
                }
            }
            EXPECT_EQ(stored(), QString()); // nothing seen outside before the enclosing commit
            ASSERT_TRUE(put(QStringLiteral("after")));
            if (c.outerCommits) {
                EXPECT_TRUE(outer.commit());
            }
        }
        CloseDB();
        EXPECT_EQ(stored(), QString::fromUtf8(c.stored));
    }
}

TEST_F(TransactionFateTest, ARowsVersionChangesWithEveryWriteElsewhereAndOnlyThen) {
    const int id = shopScalar(QStringLiteral("INSERT INTO fate (what) VALUES ('a') RETURNING id")).toInt();
    const StoredRow row{"fate", "id", id};
    ASSERT_TRUE(OpenDB());
    QString loaded;
    ASSERT_EQ(ReadRowVersion(row, &loaded), WriteResult::Done);
    CloseDB();
    const struct {
        const char* elsewhere; // what another connection does meanwhile; empty: nothing
        WriteResult check;
    } cases[] = {
        {"", WriteResult::Done},
        {"SELECT 1 FROM fate WHERE id = ? FOR UPDATE", WriteResult::Done}, // a lock alone writes nothing
        {"UPDATE fate SET what = 'a' WHERE id = ?", WriteResult::Changed},  // the same value written again
        {"DELETE FROM fate WHERE id = ?", WriteResult::Gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        if (*c.elsewhere)
            shopSql(QString::fromUtf8(c.elsewhere), {id});
        ASSERT_TRUE(OpenDB());
        {
            DbTransaction tx;
            EXPECT_EQ(LockRowVersion(row, loaded), c.check);
        }
        CloseDB();
    }
    EXPECT_EQ(msgs.count(), 0);
}

// The relay cuts the link at the COMMIT: before the server gets it (not stored) or after it
// answered (stored); the transaction knows that its commit is in doubt, and the server tells which.
TEST_F(TransactionFateTest, ACommitCutOffIsInDoubtAndTheServerTellsWhatBecameOfIt) {
    LinkCutProxy relay;
    const QString host = gDBServer, port = gDBPort;
    const struct {
        LinkCutProxy::Cut cut;
        bool committed, inDoubt;
        CommitFate fate;
        const char* stored;
    } cases[] = {
        {LinkCutProxy::Cut::None, true, false, CommitFate::Unknown, "x"},
        {LinkCutProxy::Cut::AfterCommitAnswered, false, true, CommitFate::Committed, "x"},
        {LinkCutProxy::Cut::BeforeCommitArrives, false, true, CommitFate::RolledBack, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.cut));
        shopSql(QStringLiteral("DELETE FROM fate"));
        gDBServer = QStringLiteral("127.0.0.1");
        gDBPort = relay.port();
        ASSERT_TRUE(OpenDB());
        InDoubtCommit inDoubt;
        {
            DbTransaction tx;
            ASSERT_TRUE(put(QStringLiteral("x")));
            relay.armCut(c.cut);
            EXPECT_EQ(tx.commit(), c.committed);
            inDoubt = tx.inDoubt();
        }
        relay.armCut(LinkCutProxy::Cut::None);
        EXPECT_EQ(inDoubt.isSet(), c.inDoubt);
        EXPECT_EQ(msgs.count(), 0); // a dropped link is the caller's to tell
        if (c.inDoubt) {
            ASSERT_TRUE(OpenDB());
            EXPECT_EQ(AskCommitFate(inDoubt), c.fate);
        }
        CloseDB();
        EXPECT_EQ(stored(), QString::fromUtf8(c.stored));
        gDBServer = host;
        gDBPort = port;
    }
}

// A transaction still open in a session of ours that the link left behind: the question ends that
// session (and no other), so that the answer is final and its locks are free.
TEST_F(TransactionFateTest, ASessionLeftBehindIsEndedAndItsTransactionRolledBack) {
    const TestServer& s = TestServer::get();
    QSqlDatabase left = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("left_behind"));
    left.setHostName(s.host);
    left.setPort(s.port.toInt());
    left.setUserName(s.user);
    left.setPassword(s.password);
    left.setDatabaseName(shopDb());
    ASSERT_TRUE(left.open());
    InDoubtCommit inDoubt;
    {
        QSqlQuery q(left);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO fate (what) VALUES ('left')")));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_current_xact_id()::text, pg_backend_pid()")) && q.next());
        inDoubt = {q.value(0).toString(), q.value(1).toInt()};
    }
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(AskCommitFate(inDoubt), CommitFate::RolledBack);
    CloseDB();
    EXPECT_EQ(stored(), QString());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {inDoubt.backendPid})
                  .toInt(),
              0);
    left.close();
    left = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("left_behind"));
}

} // namespace
