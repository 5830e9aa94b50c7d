// The database server's log keeps a failed statement's error without the statement and its detail:
// the driver writes bound values into the statement it sends, and a key's detail repeats them, so
// that a resident number would otherwise reach the log in the clear.
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"

#include <QFile>
#include <QUuid>

namespace {

class ServerLogTest : public DbTest {
protected:
    void TearDown() override {
        CloseDB();
        DbTest::TearDown();
    }
};

TEST_F(ServerLogTest, AFailedStatementLeavesItsValuesOutOfTheLog) {
    EXPECT_EQ(shopScalar(QStringLiteral("SHOW log_min_error_statement")).toString(), QStringLiteral("panic"));
    EXPECT_EQ(shopScalar(QStringLiteral("SHOW log_error_verbosity")).toString(), QStringLiteral("terse"));

    // A constraint of a name of its own, so that its error is found among the other tests' lines.
    const QString probe = QStringLiteral("orv_log_probe_") + QUuid::createUuid().toString(QUuid::Id128);
    shopSql(QStringLiteral("CREATE TABLE %1 (JuminNo varchar(14) CONSTRAINT %1_once UNIQUE)").arg(probe));
    const QString insert = QStringLiteral("INSERT INTO %1 (JuminNo) VALUES (?)").arg(probe);
    const QString jumin = QStringLiteral("011128-3429164");
    shopSql(insert, {jumin});
    ASSERT_TRUE(OpenDB());
    DbError error;
    EXPECT_FALSE(ExecSQLQuiet(insert, {jumin}, nullptr, &error));
    CloseDB();
    EXPECT_EQ(error.sqlState, QStringLiteral("23505"));

    // The server writes the error to its log before it answers.
    QFile log(TestServer::get().logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(probe + QStringLiteral("_once")));
    EXPECT_FALSE(text.contains(QStringLiteral("3429164")));
}

} // namespace
