// The caller-ID client's grid routines: what they do, and that they leave a failure to the caller
// instead of reporting it.
#include "MessageCapture.h"

#include "callerid/client/ui/CidGrid.h"
#include "core/db/DbError.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/SpreadGrid.h"

#include <QFrame>
#include <gtest/gtest.h>

namespace {

using Spread::Prop;

// Runs the caller-ID grid helpers on a real SpreadGrid and reads the results back through its
// sheet model. The helper struct initialises the grid before sizing it, since InitSpread wipes
// what was there. Cells are addressed column first, then row, both from 1. A failing helper
// returns a false or empty result, and the tests check gErr and that no message box opened.
struct Grid {
    SpreadGrid grid;
    SpreadModel& m = *grid.sheet();
    Grid(int cols, int rows) {
        EXPECT_TRUE(cidgrid::InitSpread(&grid));
        m.setMaxCols(cols);
        m.setMaxRows(rows);
    }
};

TEST(CidGrid, InitSpreadMakesEveryRowFifteenHighAndLeavesTheFrame) {
    SpreadGrid grid;
    grid.setFrameStyle(QFrame::NoFrame);
    grid.sheet()->setMaxCols(2);
    grid.sheet()->setMaxRows(2);
    grid.sheet()->setText(1, 1, QStringLiteral("이전"));
    ASSERT_TRUE(cidgrid::InitSpread(&grid));
    EXPECT_EQ(grid.sheet()->headerRowHeightPt(), 15);
    EXPECT_EQ(grid.sheet()->rowHeightPt(), 15);
    EXPECT_EQ(grid.frameStyle(), int(QFrame::NoFrame));
    EXPECT_EQ(grid.sheet()->text(1, 1), QString());
    EXPECT_EQ(grid.font().pointSize(), 9);
}

TEST(CidGrid, TheActiveRowsTextColumnColoursAndTheClear) {
    Grid g(3, 4);
    g.m.setText(2, 3, QStringLiteral("010-1234-5678"));
    // Column 1, row 3: the column asked for below is 2, so only the row of the active cell counts.
    g.grid.setActiveCell(1, 3);
    EXPECT_EQ(cidgrid::GetActiveCellText(&g.grid, 2), QStringLiteral("010-1234-5678"));
    ASSERT_TRUE(cidgrid::SetColBackColor(&g.grid, 2, RGB(255, 255, 214)));
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(g.m.prop(2, row, Prop::BackColor).value<QColor>(), QColor(255, 255, 214));
    EXPECT_NE(g.m.prop(1, 1, Prop::BackColor).value<QColor>(), QColor(255, 255, 214));
    // Column -1 stands for the whole sheet, so cells 1,1 and 3,4 both take the colour.
    ASSERT_TRUE(cidgrid::SetColBackColor(&g.grid, -1, RGB(240, 240, 240)));
    EXPECT_EQ(g.m.prop(1, 1, Prop::BackColor).value<QColor>(), QColor(240, 240, 240));
    EXPECT_EQ(g.m.prop(3, 4, Prop::BackColor).value<QColor>(), QColor(240, 240, 240));
    ASSERT_TRUE(cidgrid::SetColAlign(&g.grid, 3, Spread::AlignCenter));
    ASSERT_TRUE(cidgrid::ClearSpread(&g.grid));
    EXPECT_EQ(g.m.maxRows(), 0);
    // Bringing the rows back shows that the clear dropped the texts and did not merely hide them
    // behind a row count of 0.
    g.m.setMaxRows(4);
    EXPECT_EQ(g.m.text(2, 3), QString());
}

TEST(CidGrid, AGridOrCellOutOfReachIsLeftToTheCaller) {
    MessageCapture msgs;
    Grid g(2, 2);
    gErr = DbError();
    EXPECT_FALSE(cidgrid::SetColAlign(&g.grid, 9, Spread::AlignCenter));
    EXPECT_TRUE(gErr.isSet());
    // Reset, so that the next check cannot pass on the error left by the column 9 call.
    gErr = DbError();
    EXPECT_FALSE(cidgrid::GetActiveCellText(&g.grid, 1)); // no active row
    EXPECT_TRUE(gErr.isSet());
    EXPECT_FALSE(cidgrid::SetCellPict(&g.grid, 1, 7, QPixmap()));
    EXPECT_FALSE(cidgrid::InitSpread(nullptr));
    EXPECT_FALSE(cidgrid::ClearSpread(nullptr));
    EXPECT_EQ(msgs.count(), 0);
    // gErr is global; cleared so the error does not reach a later test.
    gErr = DbError();
}

} // namespace
