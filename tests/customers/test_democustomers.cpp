// The demo shop's customers: sixty people and companies over the head office and both branches,
// resident numbers of valid form, levels and points, and each loads into the customer dialog.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "customers/ui/dlgUpdateCustomer.h"
#include "customers/ui/dlgUpdateCustomerLevel.h"
#include "customers/ui/frmCustomer.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// Checks the demo data by counting over the Customer table, then by loading the rows into the real
// screens. SetUp runs the demo SQL when the shop has no Agent rows and otherwise uses the data
// already there, so the tests read the customers and leave them unchanged. MessageCapture collects
// the messages, and the screen tests end by checking that none was shown.
class DemoCustomersTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        // These globals last for the whole process, so values left by an earlier test are reset
        // before the data is loaded or read.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        // Closed before the check, because a failed ASSERT returns at once and would leave the
        // connection open.
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(DemoCustomersTest, SixtyOneCustomersOverTheOfficesWithLevelsAndPoints) {
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 61);
    // count(DISTINCT) skips NULL, so COALESCE turns a missing AgentCd into 0 and the head office
    // is counted beside the two branches: 3.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT COALESCE(AgentCd, 0)) FROM Customer")).toInt(), 3);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT LicenType) FROM Customer WHERE LicenNo IS NOT NULL")).toInt(), 3);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(DISTINCT CustLevel) FROM Customer")).toInt(), 4);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM Customer WHERE UsePoint > 0")).toInt(), 10);
    // A NULL number would not be counted here, as NULL !~ pattern is not true.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Customer WHERE HPhoneNo !~ '^010-[0-9]{4}-[0-9]{4}$'")).toInt(), 0);
    // A licence number marks a person: 55 of the 61 rows, which leaves 6 without one.
    QSqlQuery q = shopSql(QStringLiteral("SELECT JuminNo FROM Customer WHERE LicenNo IS NOT NULL"));
    int people = 0;
    while (q.next()) {
        ++people;
        // A failure prints just the first six characters of the number.
        EXPECT_TRUE(ChkJuminNo(q.value(0).toString())) << q.value(0).toString().left(6).toStdString();
    }
    EXPECT_EQ(people, 55);
    // Equal to the row count, so no number repeats and none is NULL.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT JuminNo) FROM Customer")).toInt(), 61);
    // One family shares a mobile number, so that the group send has a repeat to untick.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT string_agg(CustNm, ',' ORDER BY CustCd) FROM Customer "
                                        "WHERE HPhoneNo IN (SELECT HPhoneNo FROM Customer GROUP BY HPhoneNo "
                                        "HAVING count(*) > 1)")),
              QStringLiteral("정현우,김지은"));
}

TEST_F(DemoCustomersTest, EveryDemoCustomerLoads) {
    QSqlQuery q = shopSql(QStringLiteral("SELECT CustCd, CustNm FROM Customer ORDER BY CustCd"));
    // One dialog takes all customers in turn, so a name left over from the one before would show
    // as a mismatch.
    dlgUpdateCustomer d(false);
    while (q.next()) {
        ASSERT_TRUE(d.Sp_GetCustomer(q.value(0).toInt()));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->text(), q.value(1).toString());
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// The demo customers page through the list; ORV_SCREENSHOTS keeps a picture of the list and of the
// level change.
TEST_F(DemoCustomersTest, TheDemoCustomersPageThroughTheList) {
    // The list shows customers of status '1', so its total is compared with this count and not
    // with all 61.
    const int members = shopScalar(QStringLiteral("SELECT count(*) FROM Customer WHERE CusStatus = '1'")).toInt();
    frmCustomer l;
    l.resize(1400, 760);
    ASSERT_TRUE(ShowActivated(l));
    l.countRows();
    EXPECT_EQ(l.pageTotal(), members);
    // Rounds up to pages of 30: 60 members give 89 / 30 = 2 pages and 61 give 90 / 30 = 3.
    EXPECT_EQ(l.pageCount(), (members + 29) / 30);
    EXPECT_EQ(l.grid()->sheet()->maxRows(), qMin(30, members));
    const QString shots = qEnvironmentVariable("ORV_SCREENSHOTS");
    // Without the variable no picture is written, and the checks run the same.
    if (!shots.isEmpty())
        l.grab().save(QDir(shots).filePath(QStringLiteral("frmCustomer.png")));
    l.cmdMovePage_Click(1);
    l.countRows();
    // The second page holds what the first left, up to 30: 45 members would give 15 rows.
    EXPECT_EQ(l.grid()->sheet()->maxRows(), qMin(30, members - 30));
    dlgUpdateCustomerLevel d;
    d.show();
    d.CbCnt_Click(0);
    // The level dialog lists all 61 customers, whatever their status.
    EXPECT_EQ(d.grid()->sheet()->maxRows(), 61);
    d.grid()->setActiveCell(4, 2);
    d.fpSpread_DblClick();
    ASSERT_TRUE(QueuePassed()); // a message the double click queued would have come by now
    if (!shots.isEmpty())
        d.grab().save(QDir(shots).filePath(QStringLiteral("dlgUpdateCustomerLevel.png")));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
