// The cash book from the ribbon: "현금출납" opens the list, whose "집계현황" brings up the summary
// report's window.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "TestDatabase.h"
#include "tests/shell/ShellTestHelpers.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "money/cashbook/ui/frmCashPayment.h"
#include "money/cashbook/ui/frmCashPaymentReport.h"

#include <QTest>

namespace {

class CashBookCommandTest : public DbTest {
protected:
    MessageCapture msgs;
};

TEST_F(CashBookCommandTest, TheCommandOpensTheListAndItsReportButtonTheReportWindow) {
    shopSql(QStringLiteral(
        "INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt) VALUES (getdate()::date, "
        "'0', 216, 30000)"));
    gAgentCd = 0;
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    w.CommandBars_Execute(0);
    w.CommandBars_Execute(6001);
    auto* list = qobject_cast<frmCashPayment*>(w.ActiveForm());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Activated(*list));
    list->countRows();
    EXPECT_EQ(list->grid()->sheet()->maxRows(), 2); // the entry and the totals row
    list->BtnFunc_Click(6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenFormNames(w).contains(QStringLiteral("frmCashPaymentReport")); }));
    auto* report = qobject_cast<frmCashPaymentReport*>(OpenForms(w, QStringLiteral("frmCashPaymentReport")).value(0));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(Activated(*report)); // a message of its first read would have come by now
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
