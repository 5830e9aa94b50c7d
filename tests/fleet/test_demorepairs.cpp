// The demo shop's repairs and field dispatches: the three kinds at the demo garages, some charged
// to demo customers, dispatches of head office and branches, and every row loads into its editor
// and saves back as the program would store it.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "fleet/upkeep/ui/dlgUpdateRepair3.h"
#include "fleet/upkeep/ui/dlgUpdateRepair4.h"

namespace {

// Both tests work on the same demo rows, and the second saves each of them again, so the fixture
// loads the script only into a shop without agents.
class DemoRepairsTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r =
            RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    // Collects the keys first, so the caller can open editors and save rows without a query on the
    // same table still being read.
    QList<int> keys(const char* table) {
        QList<int> out;
        auto q = shopSql(QStringLiteral("SELECT CarRpID FROM %1 ORDER BY CarRpID").arg(QLatin1String(table)));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

TEST_F(DemoRepairsTest, RepairsOfEveryKindAndDispatchesOfHeadOfficeAndBranches) {
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT RpType) FROM CarRepair3")).toInt(), 3);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair3 r JOIN Company c ON c.CorpCd = r.CorpCd "
                                        "WHERE c.CorpNm IN ('강서모터스 정비공장', '부산 제일카센터')"))
                  .toInt(),
              5);
    // The inner join drops repairs without a customer, so this counts the charged ones.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair3 r JOIN Customer c ON c.CustCd = r.CustCd"))
                  .toInt(),
              2);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair3 WHERE RpEDt IS NULL")).toInt(), 1);
    // The stored totals are the sums the editor makes.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair3 WHERE TotalRpAmt IS DISTINCT FROM "
                                        "nullif(coalesce(RpAmt1, 0) + coalesce(RpAmt2, 0) + coalesce(RpVat, 0), 0) "
                                        "OR TotalCustAmt IS DISTINCT FROM "
                                        "nullif(coalesce(CustAmt1, 0) + coalesce(CustAmt2, 0), 0)"))
                  .toInt(),
              0);
    EXPECT_GT(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair4 WHERE AgentCd IS NULL")).toInt(), 0);
    // count(DISTINCT) skips nulls, so these are two branches besides the head office rows counted
    // above.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT AgentCd) FROM CarRepair4")).toInt(), 2);
}

TEST_F(DemoRepairsTest, EveryRowLoadsIntoItsEditorAndSavesBack) {
    for (int key : keys("CarRepair3")) {
        // The row is taken as one text before and after the save. concat_ws leaves out a null but
        // keeps the separator of an empty string, so a null saved back as an empty string shows as
        // a difference.
        const QString before = shopScalar(QStringLiteral(
            "SELECT concat_ws('|', RpType, RpSDt, RpEDt, CorpCd, CorpTelNo, RpRemark, RpAmt1, RpAmt2, RpVat, TotalRpAmt, "
            "Remark, CustCd, CustAmt1, CustAmt2, TotalCustAmt, RpCurKm, AgentCd, AdminCd) FROM CarRepair3 "
            "WHERE CarRpID = ?"), {key}).toString();
        dlgUpdateRepair3 d(false);
        ASSERT_TRUE(d.Sp_GetCarRepair3(key)) << key;
        d.BtnFunc_Click(0);
        // Fatal, because the title is read from the last message next.
        ASSERT_EQ(msgs.count(), 1) << key;
        EXPECT_EQ(msgs.last().title, QStringLiteral("정비내역 수정완료")) << key;
        msgs.clear();
        EXPECT_EQ(shopScalar(QStringLiteral(
                      "SELECT concat_ws('|', RpType, RpSDt, RpEDt, CorpCd, CorpTelNo, RpRemark, RpAmt1, RpAmt2, RpVat, "
                      "TotalRpAmt, Remark, CustCd, CustAmt1, CustAmt2, TotalCustAmt, RpCurKm, AgentCd, AdminCd) "
                      "FROM CarRepair3 WHERE CarRpID = ?"), {key}).toString(),
                  before);
    }
    // For dispatches the load and the success message are checked; the stored values are not
    // compared.
    for (int key : keys("CarRepair4")) {
        dlgUpdateRepair4 d(false);
        ASSERT_TRUE(d.Sp_GetCarRepair4(key)) << key;
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << key;
        EXPECT_EQ(msgs.last().title, QStringLiteral("현장출동 수정완료")) << key;
        msgs.clear();
    }
}

} // namespace
