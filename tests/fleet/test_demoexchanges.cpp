// The demo shop's consumable exchanges and insurance: one current row per car and consumable, the
// readings as the dialog would store them, cars due within 300 km or past it, and insurance ending
// within 30 days or just ended, as the lists show them.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/upkeep/ui/frmCarSomo.h"
#include "fleet/upkeep/ui/frmCarSomoTarget.h"
#include "widgets/grid/SpreadGrid.h"

#include <QTest>

namespace {

class DemoExchangesTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        // The suite's database keeps the demo from its first test.
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    int count(const QString& sql) { return shopScalar(sql).toInt(); }
};

TEST_F(DemoExchangesTest, ExchangesAreAsTheDialogStoresThem) {
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM CarRepair2")), 50);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (SELECT CarID, RpTypeCd FROM CarRepair2 GROUP BY CarID, "
                                   "RpTypeCd HAVING count(*) FILTER (WHERE RpStatus = '0') <> 1) AS x")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CarRepair2 WHERE RpECnt <> RpSCnt + RpCycle "
                                   "OR dbo.orv_day(RpCycleDt) IS NULL OR RpCycleDt > to_char(getdate(), 'YYYY-MM-DD') "
                                   "OR RpTypeCd NOT IN (SELECT BasicCd FROM BasicCode WHERE BasicType = '20')")),
              0);
    // Some exchanges this month, so that the exchange list opens on rows.
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM CarRepair2 WHERE left(RpCycleDt, 7) = "
                                   "to_char(getdate(), 'YYYY-MM')")),
              0);
}

// The start page's panes show them too (tests/shell/test_demopanes.cpp).
TEST_F(DemoExchangesTest, TheListsShowCarsDueAndInsuranceEnding) {
    // Past the mark and ahead of it; insurance ending and ended.
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM Car c JOIN CarRepair2 r ON r.CarID = c.CarID "
                                   "AND r.RpStatus = '0' WHERE r.RpECnt < c.Mile")),
              0);
    EXPECT_GE(count(QStringLiteral("SELECT count(*) FROM Car WHERE dbo.orv_day(InSuEDt) - getdate()::date "
                                   "BETWEEN -30 AND 30")),
              3);
    frmCarSomoTarget due;
    ASSERT_TRUE(ShowActivated(due));
    due.countRows();
    EXPECT_GE(due.grid()->sheet()->maxRows(), 18);
    frmCarSomo list;
    ASSERT_TRUE(ShowActivated(list));
    list.countRows();
    EXPECT_GT(list.grid()->sheet()->maxRows(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
