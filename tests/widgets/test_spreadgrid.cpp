#include "widgets/GridHelpers.h"
#include "widgets/SpreadGrid.h"
#include "widgets/SpreadHeader.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Spread::Prop;

// A shown grid of cols x rows, every cell "c,r".
struct ShownGrid {
    SpreadGrid grid;
    SpreadModel& m = *grid.sheet();
    ShownGrid(int cols, int rows) {
        InitSpread(&grid);
        m.setMaxCols(cols);
        m.setMaxRows(rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                m.setText(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
        grid.resize(500, 300);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QPoint cellCentre(int col, int row) const { return grid.visualRect(m.index(row - 1, col - 1)).center(); }
};

TEST(SpreadGrid, RowModeSelectsTheWholeRowInTheSelectionColours) {
    ShownGrid g(4, 5);
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.cellCentre(2, 3));
    const SpreadBlock b = g.grid.selBlock();
    EXPECT_EQ(b.row, 3);
    EXPECT_EQ(b.row2, 3);
    EXPECT_EQ(b.col, -1);
    EXPECT_EQ(g.grid.activeRow(), 3);
    // A selected row is painted light blue, also where another cell of it has no text.
    const QImage shot = g.grid.viewport()->grab().toImage();
    const QRect cell = g.grid.visualRect(g.m.index(2, 3));
    EXPECT_EQ(QColor(shot.pixel(cell.right() - 2, cell.center().y())), QColor(195, 221, 248));
    const QRect other = g.grid.visualRect(g.m.index(3, 3));
    EXPECT_EQ(QColor(shot.pixel(other.right() - 2, other.center().y())), QColor(255, 255, 255));
}

TEST(SpreadGrid, ButtonCellsReportTheirClickAndCheckBoxesToggleOnlyWhenUnlocked) {
    ShownGrid g(3, 3);
    g.m.setCol(1);
    g.m.setRow(-1);
    g.m.setProp(Prop::CellType, Spread::Button);
    g.m.setProp(Prop::ButtonText, QStringLiteral("선택"));
    g.m.setCol(2);
    g.m.setProp(Prop::CellType, Spread::CheckBox);
    g.m.setText(2, 1, QStringLiteral("0"));
    g.m.setText(2, 2, QStringLiteral("0"));
    g.m.setRow(2);
    g.m.setProp(Prop::Lock, false);

    QSignalSpy clicks(&g.grid, &SpreadGrid::buttonClicked);
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.cellCentre(1, 3));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[0][1].toInt(), 3);

    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.cellCentre(2, 2));
    EXPECT_EQ(g.m.text(2, 2), QStringLiteral("1"));
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.cellCentre(2, 1));
    EXPECT_EQ(g.m.text(2, 1), QStringLiteral("0"));
}

TEST(SpreadGrid, HeaderClickSortsThenReverses) {
    ShownGrid g(2, 4);
    const int values[] = {30, 10, 40, 20};
    for (int r = 1; r <= 4; ++r)
        g.m.setText(1, r, values[r - 1]);
    SetColNum(&g.grid, 1);
    QHeaderView* header = g.grid.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(g.m.text(1, 1), QStringLiteral("10"));
    EXPECT_EQ(g.m.text(2, 1), QStringLiteral("2,2"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(g.m.text(1, 1), QStringLiteral("40"));
    // A grid without the header action keeps its order.
    g.grid.setUserColAction(0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(g.m.text(1, 1), QStringLiteral("40"));
}

TEST(SpreadGrid, FrozenColumnsStayWhileTheRestScrolls) {
    ShownGrid g(12, 60);
    for (int c = 1; c <= 12; ++c)
        g.m.setColWidth(c, 90);
    g.grid.setColsFrozen(2);
    auto* frozen = g.grid.findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->width(), 180);
    EXPECT_FALSE(frozen->isColumnHidden(1));
    EXPECT_TRUE(frozen->isColumnHidden(2));

    g.grid.horizontalScrollBar()->setValue(g.grid.horizontalScrollBar()->maximum());
    g.grid.verticalScrollBar()->setValue(30);
    QApplication::processEvents();
    EXPECT_GT(g.grid.columnAt(0), 1);  // the grid has scrolled sideways
    EXPECT_EQ(frozen->columnAt(0), 0); // the frozen columns have not
    // but they follow the rows, row for row
    const int y = g.grid.viewport()->height() - 3;
    EXPECT_EQ(frozen->rowAt(y), g.grid.rowAt(y));
    EXPECT_EQ(frozen->rowViewportPosition(40), g.grid.rowViewportPosition(40));
    EXPECT_EQ(frozen->geometry().left(), g.grid.verticalHeader()->width() + g.grid.frameWidth());

    // Selecting in the frozen part selects the row of the grid.
    const QModelIndex idx = g.m.index(frozen->rowAt(5), 0);
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(idx).center());
    EXPECT_EQ(g.grid.activeRow(), idx.row() + 1);
    // and a double click there is the grid's double click (a list edits its row on it).
    QSignalSpy dbl(&g.grid, &QAbstractItemView::doubleClicked);
    QTest::mouseDClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(idx).center());
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl.first().first().toModelIndex().row(), idx.row());
    g.grid.setColsFrozen(0);
    EXPECT_EQ(g.grid.findChild<QTableView*>(QStringLiteral("FrozenCols")), nullptr);
}

TEST(SpreadGrid, TwoCaptionRowsMakeTheHeaderTwiceAsHighAndSpanDrawsOnce) {
    ShownGrid g(3, 2);
    auto* header = static_cast<SpreadHeader*>(g.grid.horizontalHeader());
    const int oneRow = header->height();
    g.m.setColHeaderRows(2);
    g.m.setHeaderText(1, 1, QStringLiteral("대여료"));
    g.m.addHeaderSpan(1, 1, 1, 3);
    QApplication::processEvents();
    EXPECT_EQ(header->height(), 2 * oneRow);
    // The caption row is one cell across the columns; the row below keeps its section borders.
    const QImage shot = header->grab().toImage();
    const int border = header->sectionViewportPosition(1);
    auto lineNear = [&](int y) {
        for (int x = border - 2; x <= border + 1; ++x) {
            if (shot.pixel(x, y) != shot.pixel(border + 4, y))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(lineNear(oneRow / 3));
    EXPECT_TRUE(lineNear(oneRow + oneRow / 2));
}

} // namespace
