/*
 * Checks the helper functions that screens use to set up and fill their grids. Each test calls a
 * helper on a grid and then reads the sheet model behind it, or the view where the effect shows
 * there. Sheet calls count columns and rows from 1 with the column first, while Qt model indexes
 * count from 0 with the row first. The sheet also has a current cell that several helpers move or
 * depend on, and in which -1 stands for a whole row or column.
 */
#include "MessageCapture.h"

#include "core/db/DbError.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

using Spread::Prop;

// A grid set up as a screen's form load does: InitSpread, then its size.
struct Grid {
    SpreadGrid grid;
    // Bound to the sheet that the grid above supplies, so it must stay declared after the grid.
    SpreadModel& m = *grid.sheet();
    Grid(int cols, int rows) {
        InitSpread(&grid);
        m.setMaxCols(cols);
        m.setMaxRows(rows);
    }
    // A colour that was not set converts to an invalid QColor, which equals a default-constructed
    // one; the colour tests rely on this.
    QColor color(int col, int row, Prop p) const { return m.prop(col, row, p).value<QColor>(); }
};

TEST(InitSpread, GivesEveryListTheSameLookAndStartsFromScratch) {
    SpreadGrid grid;
    SpreadModel& m = *grid.sheet();
    m.setMaxCols(3);
    m.setMaxRows(2);
    m.setText(1, 1, QStringLiteral("이전"));
    m.setColHidden(2, true);
    // Column 2 with row -1 addresses the whole column, so the currency type set next applies to
    // each of its rows. Together with the text and the hidden column this is the old state that
    // InitSpread() has to remove.
    m.setCol(2);
    m.setRow(-1);
    m.setProp(Prop::CellType, Spread::Currency);
    InitSpread(&grid);

    // The current cell is left at -1, -1. SetColAlign() depends on this: called right after
    // InitSpread(), it reaches all rows.
    EXPECT_EQ(m.row(), -1);
    EXPECT_EQ(m.col(), -1);
    EXPECT_EQ(m.text(1, 1), QString());
    EXPECT_FALSE(m.colHidden(2));
    EXPECT_EQ(m.cellType(2, 1), Spread::StaticText);
    EXPECT_EQ(m.prop(3, 2, Prop::VAlign).toInt(), Spread::AlignVCenter);
    EXPECT_FALSE(m.flags(m.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(grid.palette().color(QPalette::Active, QPalette::Highlight), QColor(195, 221, 248));
    EXPECT_EQ(grid.palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(0, 0, 255));
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(m.headerRowHeightPt(), 15);
    EXPECT_EQ(m.rowHeightPt(), 14);
    EXPECT_EQ(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(grid.font().pointSize(), 9);
    EXPECT_EQ(grid.font().families().value(0), QStringLiteral("굴림"));
    EXPECT_EQ(grid.userColAction(), 1);
}

TEST(SetColAlign, AlignsTheColumnOnTheCurrentRowOnly) {
    Grid g(3, 4);
    // The current row is still -1 from InitSpread(), so all four rows are aligned. After setRow(3)
    // the same call touches row 3 alone. The helper moves the current column but leaves the
    // current row.
    SetColAlign(&g.grid, 2, Spread::AlignRight);
    EXPECT_EQ(g.m.col(), 2);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(g.m.prop(2, r, Prop::HAlign).toInt(), Spread::AlignRight) << r;
    g.m.setRow(3);
    SetColAlign(&g.grid, 1, Spread::AlignCenter);
    EXPECT_EQ(g.m.prop(1, 3, Prop::HAlign).toInt(), Spread::AlignCenter);
    EXPECT_FALSE(g.m.prop(1, 2, Prop::HAlign).isValid());
    EXPECT_EQ(g.m.row(), 3);
}

TEST(SetCellColor, ZeroLeavesAColourAsItIs) {
    struct Case {
        const char* name;
        int col, row;
        ColorRef back, fore;
        QColor expectBack, expectFore; // at (2, 2)
        QColor expectOtherRowBack;     // at (2, 1)
    };
    const QColor none;
    const Case cases[] = {
        {"fore only", 2, 2, 0, RGB(255, 0, 0), none, QColor(255, 0, 0), none},
        {"neither", 2, 2, 0, 0, none, none, none},
        {"both", 2, 2, RGB(255, 255, 192), RGB(0, 0, 255), QColor(255, 255, 192), QColor(0, 0, 255), none},
        {"whole column", 2, -1, RGB(230, 230, 230), 0, QColor(230, 230, 230), none, QColor(230, 230, 230)},
    };
    for (const Case& c : cases) {
        Grid g(3, 3);
        SetCellColor(&g.grid, c.col, c.row, c.back, c.fore);
        EXPECT_EQ(g.color(2, 2, Prop::BackColor), c.expectBack) << c.name;
        EXPECT_EQ(g.color(2, 2, Prop::ForeColor), c.expectFore) << c.name;
        EXPECT_EQ(g.color(2, 1, Prop::BackColor), c.expectOtherRowBack) << c.name;
        // The helper leaves the current cell where it wrote, even at row -1, so later calls that
        // use the current cell start from there.
        EXPECT_EQ(g.m.col(), c.col);
        EXPECT_EQ(g.m.row(), c.row);
    }
}

TEST(ClearSpread, LeavesNoRowsAndWithTheFlagNoText) {
    for (bool clear : {false, true}) {
        Grid g(2, 3);
        g.m.setText(1, 2, QStringLiteral("홍길동"));
        ClearSpread(&g.grid, clear);
        EXPECT_EQ(g.m.maxRows(), 0);
        // Rows that were taken away come back with their old text unless the flag was set. A
        // caller that refills a list without the flag must overwrite each cell it shows.
        g.m.setMaxRows(3);
        EXPECT_EQ(g.m.text(1, 2), clear ? QString() : QStringLiteral("홍길동")) << clear;
    }
}

TEST(GridHelpers, NumberPictureAndHiddenColumns) {
    Grid g(4, 2);
    SetColNum(&g.grid, 1);
    g.m.setText(1, 1, qlonglong(1234567));
    g.m.setText(1, 2, 12.5);
    EXPECT_EQ(GetCellText(&g.grid, 1, 1), QStringLiteral("1,234,567"));
    // 12.5 is shown as 13: halves round away from zero, where rounding to the even digit would
    // give 12.
    EXPECT_EQ(GetCellText(&g.grid, 1, 2), QStringLiteral("13"));

    SetCellPict(&g.grid, 2, 1, CheckPicture());
    EXPECT_EQ(g.m.cellType(2, 1), Spread::Picture);
    EXPECT_EQ(g.m.cellType(2, 2), Spread::StaticText);
    // Model index row 0, column 1 is sheet column 2, row 1, the cell that just received the
    // picture.
    const QModelIndex pict = g.m.index(0, 1);
    EXPECT_FALSE(qvariant_cast<QPixmap>(g.m.data(pict, Qt::DecorationRole)).isNull());
    EXPECT_EQ(g.m.data(pict, Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));

    HideCol(&g.grid, 4);
    EXPECT_TRUE(g.m.colHidden(4));
    EXPECT_TRUE(g.grid.isColumnHidden(3));
    EXPECT_FALSE(g.grid.isColumnHidden(2));
}

TEST(SetCellAmt, MakesAnAmountCellWithEitherArgumentOrder) {
    Grid g(3, 3);
    EXPECT_TRUE(SetCellAmt(&g.grid, 2, 3));  // row 2, column 3
    EXPECT_TRUE(SetCellAmt2(&g.grid, 1, 3)); // column 1, row 3
    EXPECT_EQ(g.m.col(), 1);
    EXPECT_EQ(g.m.row(), 3);
    // Column 3, row 2: the cell that SetCellAmt() was given as row 2, column 3.
    g.m.setText(3, 2, QStringLiteral("-1500000"));
    g.m.setText(1, 3, qlonglong(42000));
    g.m.setText(1, 2, qlonglong(42000)); // not an amount cell
    EXPECT_EQ(GetCellText(&g.grid, 3, 2), QStringLiteral("-1,500,000"));
    EXPECT_EQ(GetCellText(&g.grid, 1, 3), QStringLiteral("42,000"));
    EXPECT_EQ(GetCellText(&g.grid, 1, 2), QStringLiteral("42000"));
    EXPECT_EQ(g.m.prop(3, 2, Prop::HAlign).toInt(), Spread::AlignRight);
    // The negative amount at model row 1, column 2 gets no text colour of its own; the minus sign
    // alone marks it.
    EXPECT_FALSE(g.m.data(g.m.index(1, 2), Qt::ForegroundRole).isValid());
}

TEST(GridHelpers, OutsideTheSheetIsReportedExceptByTheAmountHelpers) {
    MessageCapture msgs;
    Grid g(2, 2);
    // Raised beforehand to show that the error report lowers it, so that a failing helper does not
    // leave the program marked as busy.
    gBusy = true;
    EXPECT_EQ(GetCellText(&g.grid, 3, 1), QString());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("Tarvano Ver3 - 오류!!!"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("잘못된 속성 값입니다. (열 3, 행 1)")));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("☞ 에러번호 : 380")));
    EXPECT_FALSE(gBusy);

    SetCellColor(&g.grid, 1, 9, RGB(255, 0, 0), 0);
    // -1 would mean all columns, but -2 is outside the sheet and is reported like row 9 above.
    SetColNum(&g.grid, -2);
    EXPECT_EQ(msgs.count(), 3);
    EXPECT_FALSE(g.m.prop(1, 2, Prop::BackColor).isValid());

    // The amount helper returns false and leaves the error in gErr without a message, so its
    // caller has to check the result.
    EXPECT_FALSE(SetCellAmt(&g.grid, 5, 1));
    EXPECT_EQ(gErr.number, 380);
    EXPECT_EQ(msgs.count(), 3);

    // No grid: nothing to say.
    InitSpread(nullptr);
    SetColAlign(nullptr, 1, 0);
    EXPECT_EQ(GetCellText(nullptr, 1, 1), QString());
    EXPECT_EQ(msgs.count(), 3);
}

} // namespace
