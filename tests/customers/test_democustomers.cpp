// The demo shop's customers: sixty people and companies over the head office and both branches,
// resident numbers of valid form, levels and points, and each loads into the customer dialog.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/DBConnect.h"
#include "core/Migrations.h"
#include "core/RegNoPhone.h"
#include "core/Session.h"
#include "customers/dlgUpdateCustomer.h"

#include <QLineEdit>

namespace {

class DemoCustomersTest : public DbTest {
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
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(DemoCustomersTest, SixtyCustomersOverTheOfficesWithLevelsAndPoints) {
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 60);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT COALESCE(AgentCd, 0)) FROM Customer")).toInt(), 3);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT LicenType) FROM Customer WHERE LicenNo IS NOT NULL")).toInt(), 3);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(DISTINCT CustLevel) FROM Customer")).toInt(), 4);
    EXPECT_GE(shopScalar(QStringLiteral("SELECT count(*) FROM Customer WHERE UsePoint > 0")).toInt(), 10);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Customer WHERE HPhoneNo !~ '^010-[0-9]{4}-[0-9]{4}$'")).toInt(), 0);
    QSqlQuery q = shopSql(QStringLiteral("SELECT JuminNo FROM Customer WHERE LicenNo IS NOT NULL"));
    int people = 0;
    while (q.next()) {
        ++people;
        EXPECT_TRUE(ChkJuminNo(q.value(0).toString())) << q.value(0).toString().left(6).toStdString();
    }
    EXPECT_EQ(people, 54);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT JuminNo) FROM Customer")).toInt(), 60);
}

TEST_F(DemoCustomersTest, EveryDemoCustomerLoads) {
    QSqlQuery q = shopSql(QStringLiteral("SELECT CustCd, CustNm FROM Customer ORDER BY CustCd"));
    dlgUpdateCustomer d(false);
    while (q.next()) {
        ASSERT_TRUE(d.Sp_GetCustomer(q.value(0).toInt()));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->text(), q.value(1).toString());
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
