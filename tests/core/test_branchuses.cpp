// The columns that hold a branch's code: each one exists and is found holding it.
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/settings/BranchUses.h"
#include "core/db/DBConnect.h"

namespace {

class BranchUsesTest : public DbTest {
protected:
    MessageCapture msgs;
    // Staff rows go before the branches they name in AgentCd. The base set-up has to come first,
    // because both deletes already use the shop database it prepares.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Admin"));
        shopSql(QStringLiteral("DELETE FROM Agent"));
        ASSERT_TRUE(OpenDB());
    }
    void TearDown() override {
        CloseDB();
        DbTest::TearDown();
    }
    // Returns the key the database assigned, by way of RETURNING, so a test can store it as an
    // AgentCd.
    int branch(const char* name) {
        return shopScalar(
                   QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES (?, '0') RETURNING AgentCd"),
                   {QString::fromUtf8(name)})
            .toInt();
    }
};

TEST_F(BranchUsesTest, EveryListedColumnIsAnIntegerColumnOfItsTable) {
    // An empty list would let the loop below pass without checking a single column.
    ASSERT_FALSE(BranchUses().isEmpty());
    for (const BranchUse& use : BranchUses()) {
        SCOPED_TRACE(use.table.toStdString() + "." + use.column.toStdString());
        // PostgreSQL folds unquoted names to lower case, so both names are lowered before the
        // catalogue is searched.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE "
                                            "table_name = lower(?) AND column_name = lower(?)"),
                             {use.table, use.column})
                      .toString(),
                  QStringLiteral("integer"));
        EXPECT_FALSE(use.what.isEmpty());
    }
}

TEST_F(BranchUsesTest, StaffHoldTheirBranch) {
    const int used = branch("수원점"), free = branch("강남점");
    shopSql(QStringLiteral(
                "INSERT INTO Admin (AdminNm, LoginID, UseType, AgentCd) VALUES ('퇴사자', 'left', '1', ?)"),
            {used});
    // Head office staff with a NULL branch must not count as holding either branch.
    shopSql(
        QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, AgentCd) VALUES ('본사 직원', 'head', NULL)"));
    QString holder = QStringLiteral("x");
    ASSERT_TRUE(FindBranchUse(used, &holder));
    EXPECT_EQ(holder, QStringLiteral("직원")); // a member who has left still names it
    // True means only that the lookup worked. The holder, still filled from the call before, must
    // come back empty for a free branch.
    ASSERT_TRUE(FindBranchUse(free, &holder));
    EXPECT_EQ(holder, QString());
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
