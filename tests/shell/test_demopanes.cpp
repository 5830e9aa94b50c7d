// The start page's panes on the demo shop: cars due for an exchange and insurance ending, as the
// fleet's lists show them (tests/fleet/test_demoexchanges.cpp).
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "shell/StartPaneQueries.h"

namespace {

class DemoPanesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        // The suite's database keeps the demo from its first test.
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(DemoPanesTest, ThePanesShowCarsDueAndInsuranceEnding) {
    for (const PaneStatement& st : {ConsumablePaneStatement(0), InsurancePaneStatement(0)}) {
        ASSERT_TRUE(OpenDB());
        ASSERT_TRUE(OpenRs(st.sql, st.params));
        EXPECT_GT(gRs.recordCount(), 0) << st.sql.toStdString();
        CloseDB();
    }
}

} // namespace
