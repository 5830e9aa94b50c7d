#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/grid/SpreadHeader.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>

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

// A cell reached by key or click beside the frozen columns shows whole, its first characters (a
// date's year) not under them.
TEST(SpreadGrid, ACellReachedBesideFrozenColumnsShowsWhole) {
    ShownGrid g(12, 5);
    for (int c = 1; c <= 12; ++c)
        g.m.setColWidth(c, 90);
    g.grid.setColsFrozen(2);
    auto* frozen = g.grid.findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    g.grid.setFocus();
    g.grid.setCurrentIndex(g.m.index(0, 11));
    // Back left, cell by cell: each one reached starts where the frozen columns end or right of it.
    for (int col = 11; col > 2; --col) {
        QTest::keyClick(&g.grid, Qt::Key_Left);
        const QModelIndex at = g.grid.currentIndex();
        ASSERT_EQ(at.column(), col - 1);
        EXPECT_GE(g.grid.visualRect(at).left(), frozen->width()) << col - 1;
    }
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

// The centre of a cell itself (not of the merged cell over it) in a view's viewport.
QPoint cellPoint(const QTableView& v, int col, int row) {
    return {v.columnViewportPosition(col - 1) + v.columnWidth(col - 1) / 2,
            v.rowViewportPosition(row - 1) + v.rowHeight(row - 1) / 2};
}

std::set<std::pair<int, int>> selectedCells(const QTableView& v) {
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex& i : v.selectionModel()->selection().indexes())
        cells.emplace(i.column() + 1, i.row() + 1);
    return cells;
}

// A drag from the first cell through the others, with the modifiers held throughout.
void drag(QTableView& v, const QList<QPoint>& cells, Qt::KeyboardModifiers mods = {}) {
    QTest::mousePress(v.viewport(), Qt::LeftButton, mods, cellPoint(v, cells[0].x(), cells[0].y()));
    for (const QPoint& c : cells.mid(1))
        QTest::mouseMove(v.viewport(), cellPoint(v, c.x(), c.y()));
    const QPoint last = cells.last();
    QTest::mouseRelease(v.viewport(), Qt::LeftButton, mods, cellPoint(v, last.x(), last.y()));
}

// The grid selects over merged cells what the plain table view selects: the clicked merged cell
// whole, a block grown over the merged cells it crosses (again over those it then reaches), one
// beginning in a hidden column, by a drag, a shift-click and the shifted arrow keys.
TEST(SpreadGrid, SelectionOverMergedCellsIsTheTableViewsOwn) {
    ShownGrid g(12, 14);
    for (int c = 1; c <= 12; ++c)
        g.m.setColWidth(c, 30);
    // Column 2 merges its equal runs: rows 1-3, 4-7, 8 and 9-14.
    const char* runs = "AAABBBBCDDDDDD";
    for (int r = 1; r <= 14; ++r)
        g.m.setText(2, r, QString(QLatin1Char(runs[r - 1])));
    g.m.setColMerge(2, true);
    g.m.addMerge(3, 4, 6);
    g.m.addMerge(4, 5, 9);
    g.m.addMerge(6, 3, 11);
    g.m.addMerge(9, 3, 6);
    g.m.addMerge(10, 8, 12);
    g.m.addMerge(11, 6, 8);
    g.m.addMerge(12, 4, 5);
    g.m.addMerge(13, 7, 9);
    g.m.setColHidden(7, true);
    g.grid.resize(520, 420);

    // The same sheet in the plain view, with the same merged cells.
    QTableView plain;
    plain.setModel(&g.m);
    for (const SpreadMerge& m : g.m.merges())
        plain.setSpan(m.row - 1, m.col - 1, m.rowCount, m.colCount);
    for (int c = 1; c <= 12; ++c)
        plain.setColumnWidth(c - 1, 30);
    plain.setColumnHidden(6, true);
    plain.resize(520, 420);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    QApplication::processEvents();

    const struct {
        const char* what;
        int mode;
        std::function<void(QTableView&)> act;
    } cases[] = {
        {"a click in a merged cell", Spread::ModeNormal, [](QTableView& v) { drag(v, {{9, 6}}); }},
        {"a drag into a merged run and a merged row", Spread::ModeNormal,
         [](QTableView& v) { drag(v, {{1, 1}, {3, 2}, {4, 3}}); }},
        {"a drag up and left over a merge sticking out", Spread::ModeNormal,
         [](QTableView& v) { drag(v, {{10, 2}, {8, 4}, {5, 5}}); }},
        {"a block that grows in several rounds", Spread::ModeNormal,
         [](QTableView& v) { drag(v, {{12, 9}, {12, 11}}); }},
        {"a merged cell from a hidden column", Spread::ModeNormal,
         [](QTableView& v) { drag(v, {{10, 13}, {8, 14}}); }},
        {"a drag back to the anchor", Spread::ModeNormal,
         [](QTableView& v) { drag(v, {{1, 1}, {12, 14}, {1, 1}}); }},
        {"a shift-click", Spread::ModeNormal,
         [](QTableView& v) {
             drag(v, {{1, 13}});
             drag(v, {{5, 14}}, Qt::ShiftModifier);
         }},
        {"the shifted arrow keys", Spread::ModeNormal,
         [](QTableView& v) {
             drag(v, {{11, 1}});
             v.setFocus();
             for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left})
                 QTest::keyClick(&v, k, Qt::ShiftModifier);
         }},
        {"whole rows dragged over", Spread::ModeExtendedSelect,
         [](QTableView& v) { drag(v, {{1, 1}, {4, 3}}); }},
        {"a control-click adds a block", Spread::ModeExtendedSelect,
         [](QTableView& v) {
             drag(v, {{1, 1}});
             drag(v, {{9, 12}}, Qt::ControlModifier);
         }},
    };
    for (const auto& c : cases) {
        g.grid.setOperationMode(c.mode);
        plain.setSelectionBehavior(g.grid.selectionBehavior());
        plain.setSelectionMode(g.grid.selectionMode());
        for (QTableView* v : {static_cast<QTableView*>(&g.grid), &plain}) {
            v->clearSelection();
            v->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(v)) << c.what;
            c.act(*v);
        }
        EXPECT_FALSE(selectedCells(plain).empty()) << c.what;
        EXPECT_EQ(selectedCells(g.grid), selectedCells(plain)) << c.what;
        EXPECT_EQ(g.grid.currentIndex(), plain.currentIndex()) << c.what;
    }
}

// A drag across a thousand merged cells, from one corner of the sheet to the other, holds one
// range: the block the user dragged over, grown to the merged cell it ends in. Held as a range per
// cell, it grew with the square of the cells and froze the day calendar.
TEST(SpreadGrid, ADragAcrossAThousandMergedCellsHoldsOneRange) {
    const int cols = 122, rows = 60;
    ShownGrid g(cols, rows);
    for (int c = 1; c <= cols; ++c)
        g.m.setColWidth(c, 4);
    for (int r = 1; r <= rows; ++r) {
        g.m.setText(2, r, QString::number((r - 1) / 5)); // runs of five rows
        for (int c = 3; c + 4 <= cols; c += 6)
            g.m.addMerge(r, c, c + 4);
    }
    g.m.setColMerge(2, true);
    g.grid.setColsFrozen(2);
    ASSERT_GE(g.m.merges().size(), 1200);
    auto* frozen = g.grid.findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);

    const struct {
        const char* what;
        int mode;
        QTableView* view;
        QPoint from, to; // cells
        QRect block;     // x columns, y rows, from 1
        int activeRow;   // the first row of the merged cell the drag ends in
    } cases[] = {
        {"cells", Spread::ModeNormal, &g.grid, {3, 1}, {119, rows}, QRect(QPoint(3, 1), QPoint(121, rows)), rows},
        {"whole rows", Spread::ModeExtendedSelect, &g.grid, {3, 1}, {119, rows},
         QRect(QPoint(1, 1), QPoint(cols, rows)), rows},
        {"the frozen part's merged runs", Spread::ModeNormal, frozen, {1, 1}, {2, 58},
         QRect(QPoint(1, 1), QPoint(2, rows)), 56},
    };
    for (const auto& c : cases) {
        g.grid.setOperationMode(c.mode);
        g.grid.verticalScrollBar()->setValue(0);
        g.grid.horizontalScrollBar()->setValue(0);
        QApplication::processEvents();
        QWidget* vp = c.view->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, cellPoint(*c.view, c.from.x(), c.from.y()));
        // The pointer goes on to the far corner as the view scrolls there.
        g.grid.verticalScrollBar()->setValue(g.grid.verticalScrollBar()->maximum());
        g.grid.horizontalScrollBar()->setValue(g.grid.horizontalScrollBar()->maximum());
        QApplication::processEvents();
        const QPoint end = cellPoint(*c.view, c.to.x(), c.to.y());
        ASSERT_TRUE(vp->rect().contains(end)) << c.what;
        QTest::mouseMove(vp, end);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, end);

        const QItemSelection sel = g.grid.selectionModel()->selection();
        EXPECT_EQ(sel.size(), 1) << c.what;
        if (sel.size() != 1)
            continue;
        EXPECT_EQ(QRect(QPoint(sel[0].left() + 1, sel[0].top() + 1), QPoint(sel[0].right() + 1, sel[0].bottom() + 1)),
                  c.block)
            << c.what;
        EXPECT_EQ(g.grid.activeRow(), c.activeRow) << c.what;
    }
}

} // namespace
