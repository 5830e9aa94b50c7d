// The tax-invoice list from the ribbon: its command opens it in the main window, where the
// editor's save finds it by its name.
#include "EventWaits.h"
#include "LoopbackHttp.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "tests/money/TaxTestHelpers.h"
#include "tests/shell/ShellTestHelpers.h"

#include "core/app/OpenForms.h"
#include "core/grid/SpreadModel.h"
#include "money/tax/ui/frmTaxReport.h"
#include "widgets/grid/SpreadGrid.h"

#include <QTimeZone>

namespace {

class TaxListCommandTest : public TaxDbTest {
protected:
    FixedClock clock{QDateTime(QDate(2024, 3, 20), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    LoopbackHttp fake;

    void SetUp() override {
        TaxDbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        SetUpETax(fake.url(QStringLiteral("/api")));
        gAdminCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        gBusy = false;
        TaxDbTest::TearDown();
    }
};

// Command 6002 opens the list in the main window; the editor's save finds it there by its name.
TEST_F(TaxListCommandTest, TheRibbonOpensTheListAndTheEditorsRefreshFindsIt) {
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    w.CommandBars_Execute(0);
    ASSERT_TRUE(QueuePassed()); // what the login left is closed
    w.CommandBars_Execute(6002);
    auto* list = qobject_cast<frmTaxReport*>(w.ActiveForm());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Activated(*list));
    list->countRows();
    EXPECT_EQ(list->grid()->sheet()->maxRows(), 0);
    InsertTax(TaxRow{});
    EXPECT_TRUE(CallOpenForm(QStringLiteral("frmTaxReport"), "BtnSerch_Click"));
    EXPECT_EQ(list->grid()->sheet()->maxRows(), 1);
}

} // namespace
