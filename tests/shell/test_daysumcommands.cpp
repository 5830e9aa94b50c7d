// The ribbon's period-sales commands in the main window: each opens a new report of its kind, and a
// figure's drill-down opens the contracts' list beside it with the terms.
#include "tests/shell/ShellTestHelpers.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/grid/SpreadModel.h"
#include "reports/ui/dlgRentSumList.h"
#include "reports/ui/frmRentDaybyDaySum.h"
#include "widgets/grid/SpreadGrid.h"

#include <QDialog>
#include <QTest>
#include <QTimeZone>

namespace {

class DaySumCommandsTest : public DbTest {
protected:
    MessageCapture msgs;
    // Leaves a single order, T1, going out on 5 March 2010 for 55,000, so any figure in the
    // reports can be traced to it.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        shopSql(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, OutDt, OrderToTalAmt) "
                               "VALUES ('T1', '3', '0', '2010-03-05 10:00', 55000)"));
        gAgentCd = 0;
        gBusy = false;
    }
};

TEST_F(DaySumCommandsTest, EachCommandOpensItsOwnReportAndAFigureItsContracts) {
    // The clock stands in the order's month. No period is set by the test, so the daily report has
    // to arrive at March 2010 from this date.
    FixedClock clock{QDateTime(QDate(2010, 3, 15), QTime(12, 0), QTimeZone("Asia/Seoul"))};
    LoginScreenStandIn standIn;
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    // The first command after the login closes the login screen, so the report commands below
    // start from an empty work area.
    w.CommandBars_Execute(0);
    // 5003 is listed twice to show that a repeated command makes another window. The last entry,
    // index 4, is the daily report used for the drill-down.
    const struct {
        int command, pType;
        const char* title;
    } cases[] = {{5001, 2, "시간별 매출현황"}, {5002, 3, "요일별 매출현황"}, {5003, 0, "일일 매출현황"},
                 {5004, 1, "주간 매출현황"},   {5003, 0, "일일 매출현황"}};
    for (const auto& c : cases)
        w.CommandBars_Execute(c.command);
    // Polls rather than checking once, so windows that appear after the commands return are
    // counted too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenForms(w, QStringLiteral("frmRentDaybyDaySum")).size() == 5; }));
    const QList<QWidget*> open = OpenForms(w, QStringLiteral("frmRentDaybyDaySum"));
    ASSERT_EQ(open.size(), 5);
    // Matches windows to cases by position, which relies on OpenForms giving them in the order
    // they were opened.
    for (int i = 0; i < 5; ++i) {
        auto* f = qobject_cast<frmRentDaybyDaySum*>(open[i]);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->pType(), cases[i].pType);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(cases[i].title));
    }
    auto* daily = qobject_cast<frmRentDaybyDaySum*>(open[4]);
    ASSERT_TRUE(Activated(*daily));
    // Column 5 of row 5, the row for 5 March, holds the one order's amount.
    ASSERT_EQ(daily->grid()->sheet()->text(5, 5), QStringLiteral("55,000"));
    // The drill-down works from the active cell. Row 5 is what becomes the day 2010-03-05 in the
    // condition below.
    daily->grid()->setActiveCell(4, 5);
    daily->BtnFunc_Click(0);
    // The list is modeless, so the click returns at once and the open window is fetched through
    // Shown().
    dlgRentSumList* list = dlgRentSumList::Shown();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    EXPECT_EQ(list->parentWidget(), &w);
    EXPECT_EQ(list->condition(),
              (DrillCondition{DrillTerm{DrillTerm::Day, DateBasis::Return, 0, {QStringLiteral("2010-03-05")}}}));
    list->countRows();
    // Two rows for one order: T1 stands in row 1, and the amount is read from column 10 of row 2.
    ASSERT_EQ(list->grid()->sheet()->maxRows(), 2);
    EXPECT_EQ(list->grid()->sheet()->text(1, 1), QStringLiteral("T1"));
    EXPECT_EQ(list->grid()->sheet()->text(10, 2), QStringLiteral("55,000"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    // With ORV_SHOT_DIR set, the main window and the list are saved there to look at.
    if (const QString dir = qEnvironmentVariable("ORV_SHOT_DIR"); !dir.isEmpty()) {
        w.resize(1366, 768);
        ASSERT_TRUE(QueuePassed()); // the new size laid out before the picture
        w.grab().save(dir + QStringLiteral("/daysum_main.png"));
        list->grab().save(dir + QStringLiteral("/daysum_drill.png"));
    }
    list->close();
}

} // namespace
