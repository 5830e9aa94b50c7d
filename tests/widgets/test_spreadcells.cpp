// The grid's cell extras: merges within a row (a later one taking away those it crosses), merged
// runs of equal texts in a column, outlines, edge lines, notes shown as tips of their own look,
// settings over a range of one row, and a sheet that stores only the cells that hold something.
#include "QStringPrint.h"

#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Spread::Prop;

struct ShownGrid {
    SpreadGrid grid;
    SpreadModel& m = *grid.sheet();
    ShownGrid(int cols, int rows) {
        InitSpread(&grid);
        grid.setOperationMode(Spread::ModeNormal);
        m.setMaxCols(cols);
        m.setMaxRows(rows);
        grid.resize(700, 300);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QRect rect(int col, int row) const { return grid.visualRect(m.index(row - 1, col - 1)); }
    QImage shot() { return grid.viewport()->grab().toImage(); }
};

TEST(SpreadCells, MergesWithinARowAndTheLaterOneWins) {
    ShownGrid g(20, 3);
    g.m.addMerge(2, 5, 9);
    EXPECT_EQ(g.m.mergeAt(7, 2), (SpreadMerge{5, 2, 5, 1}));
    EXPECT_EQ(g.grid.columnSpan(1, 4), 5);
    // A later block over 8 to 12 takes the earlier merge away before it merges.
    g.m.addMerge(2, 8, 12);
    EXPECT_EQ(g.m.mergeAt(6, 2), (SpreadMerge{6, 2, 1, 1}));
    EXPECT_EQ(g.m.mergeAt(12, 2), (SpreadMerge{8, 2, 5, 1}));
    EXPECT_EQ(g.grid.columnSpan(1, 4), 1);
    EXPECT_EQ(g.grid.columnSpan(1, 7), 5);
    // A merge elsewhere in the row stays.
    g.m.addMerge(2, 15, 16);
    g.m.addMerge(2, 1, 3);
    EXPECT_EQ(g.m.merges().size(), 3);
    g.m.removeMerges(2, 9, 9);
    EXPECT_EQ(g.m.merges().size(), 2);
    EXPECT_EQ(g.grid.columnSpan(1, 7), 1);
    // A refresh of the cells takes every merge away, in the views too.
    g.m.clearText();
    EXPECT_TRUE(g.m.merges().isEmpty());
    EXPECT_EQ(g.grid.columnSpan(1, 14), 1);
}

// The frozen part holds the merges that begin within its columns; more columns frozen later show
// theirs there too.
TEST(SpreadCells, TheFrozenPartShowsTheMergesOfItsColumns) {
    ShownGrid g(12, 4);
    g.grid.setColsFrozen(2);
    auto* frozen = g.grid.findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    g.m.addMerge(1, 1, 2);
    g.m.addMerge(2, 3, 4);
    {
        SpreadCellBatch batch(&g.m);
        g.m.addMerge(3, 2, 6);
        g.m.addMerge(4, 8, 11);
    }
    EXPECT_EQ(frozen->columnSpan(0, 0), 2);
    EXPECT_EQ(frozen->columnSpan(2, 1), 5);
    EXPECT_EQ(g.grid.columnSpan(1, 2), 2);
    EXPECT_EQ(g.grid.columnSpan(3, 7), 4);
    g.grid.setColsFrozen(4);
    EXPECT_EQ(frozen->columnSpan(0, 0), 2);
    EXPECT_EQ(frozen->columnSpan(1, 2), 2);
    EXPECT_EQ(frozen->columnSpan(2, 1), 5);
    // Taken away in both.
    g.m.removeMerges(2, 3, 4);
    EXPECT_EQ(frozen->columnSpan(1, 2), 1);
    EXPECT_EQ(g.grid.columnSpan(1, 2), 1);
}

TEST(SpreadCells, EqualNeighboursOfAMergedColumnShowAsOneCellAlsoInTheFrozenPart) {
    ShownGrid g(4, 7);
    g.grid.setColsFrozen(2);
    const char* models[] = {"쏘나타", "쏘나타", "K5", "K5", "K5", "", ""};
    for (int r = 1; r <= 7; ++r)
        g.m.setText(2, r, QString::fromUtf8(models[r - 1]));
    g.m.setColMerge(2, true);
    EXPECT_EQ(g.m.mergeAt(2, 2), (SpreadMerge{2, 1, 1, 2}));
    EXPECT_EQ(g.m.mergeAt(2, 4), (SpreadMerge{2, 3, 1, 3}));
    EXPECT_EQ(g.m.mergeAt(2, 6), (SpreadMerge{2, 6, 1, 1})); // empty cells never merge
    auto* frozen = g.grid.findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(g.grid.rowSpan(2, 1), 3);
    EXPECT_EQ(frozen->rowSpan(2, 1), 3);
    // The runs follow the texts.
    g.m.setText(2, 2, QStringLiteral("K5"));
    EXPECT_EQ(g.m.mergeAt(2, 1), (SpreadMerge{2, 1, 1, 1}));
    EXPECT_EQ(g.m.mergeAt(2, 5), (SpreadMerge{2, 2, 1, 4}));
    EXPECT_EQ(frozen->rowSpan(1, 1), 4);
    g.m.setText(2, 6, QStringLiteral("K5"));
    EXPECT_EQ(g.m.mergeAt(2, 6), (SpreadMerge{2, 2, 1, 5}));
    g.m.setText(2, 4, QStringLiteral("모닝"));
    EXPECT_EQ(g.m.mergeAt(2, 3), (SpreadMerge{2, 2, 1, 2}));
    EXPECT_EQ(g.m.mergeAt(2, 4), (SpreadMerge{2, 4, 1, 1}));
    EXPECT_EQ(g.m.mergeAt(2, 6), (SpreadMerge{2, 5, 1, 2}));
    g.m.setColMerge(2, false);
    EXPECT_EQ(g.grid.rowSpan(1, 1), 1);
}

TEST(SpreadCells, OutlinesAndEdgeLinesArePainted) {
    ShownGrid g(10, 4);
    g.m.addOutline(3, 2, 5, 2, QColor(255, 0, 0));
    g.m.setRow(-1);
    g.m.setCol(7);
    g.m.setProp(Prop::BorderRight, QPen(QColor(0, 0, 255)));
    const QImage shot = g.shot();
    const QRect first = g.rect(3, 2), last = g.rect(5, 2);
    EXPECT_EQ(QColor(shot.pixel(first.left(), first.center().y())), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(first.center().x(), first.top())), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(last.right() + 1, last.center().y())), QColor(255, 0, 0));
    // The middle cell of the block has no line of its own on its left.
    const QRect mid = g.rect(4, 2);
    EXPECT_NE(QColor(shot.pixel(mid.left() + 1, mid.center().y())), QColor(255, 0, 0));
    // The edge line of column 7 runs down every row.
    for (int r = 1; r <= 4; ++r) {
        const QRect cell = g.rect(7, r);
        EXPECT_EQ(QColor(shot.pixel(cell.right(), cell.center().y())), QColor(0, 0, 255)) << r;
    }
    EXPECT_EQ(g.m.outlinesIn(1, 1).size(), 0);
    EXPECT_EQ(g.m.outlinesIn(1, 4).size(), 1);
}

TEST(SpreadCells, AHiddenFirstColumnLeavesTheOutlineOnTheShownOnes) {
    ShownGrid g(10, 2);
    g.m.setColHidden(3, true);
    g.m.addOutline(3, 1, 5, 1, QColor(255, 0, 0));
    const QImage shot = g.shot();
    const QRect shown = g.rect(4, 1);
    EXPECT_EQ(QColor(shot.pixel(shown.left(), shown.center().y())), QColor(255, 0, 0));
}

TEST(SpreadCells, ANoteShowsAsATipOfItsOwnLook) {
    ShownGrid g(6, 3);
    g.m.setText(2, 2, QStringLiteral("김민준"));
    g.m.addMerge(2, 2, 4);
    g.m.setNote(2, 2, QStringLiteral("예약상태 : 예약\r\n계약번호 : 1"));
    // The pointer rests on the third cell of the merged block: the block's note shows.
    QHelpEvent help(QEvent::ToolTip, g.rect(2, 2).center() + QPoint(g.rect(2, 2).width() / 3, 0),
                    g.grid.viewport()->mapToGlobal(g.rect(2, 2).center()));
    QCoreApplication::sendEvent(g.grid.viewport(), &help);
    QLabel* tip = g.grid.noteTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), QStringLiteral("예약상태 : 예약\n계약번호 : 1"));
    EXPECT_EQ(tip->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(tip->font().pointSize(), 9);
    EXPECT_FALSE(tip->font().bold());
    EXPECT_FALSE(tip->font().italic());
    EXPECT_EQ(tip->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(tip->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // A cell without a note hides it.
    QHelpEvent other(QEvent::ToolTip, g.rect(5, 3).center(), g.grid.viewport()->mapToGlobal(g.rect(5, 3).center()));
    QCoreApplication::sendEvent(g.grid.viewport(), &other);
    EXPECT_FALSE(tip->isVisible());
}

TEST(SpreadCells, ARangeSettingCoversItsColumnsOnly) {
    ShownGrid g(10, 2);
    g.m.setPropRange(1, 3, 6, Prop::BackColor, QColor(193, 217, 240));
    g.m.setCol(5);
    g.m.setRow(1);
    g.m.setProp(Prop::BackColor, QColor(255, 255, 214)); // later: wins on its cell
    const struct {
        int col;
        QColor back;
    } cells[] = {{2, QColor()}, {3, QColor(193, 217, 240)}, {5, QColor(255, 255, 214)},
                 {6, QColor(193, 217, 240)}, {7, QColor()}};
    for (const auto& c : cells)
        EXPECT_EQ(g.m.index(0, c.col - 1).data(Qt::BackgroundRole).value<QColor>(), c.back) << c.col;
    EXPECT_FALSE(g.m.index(1, 3).data(Qt::BackgroundRole).isValid());
    const QImage shot = g.shot();
    EXPECT_EQ(QColor(shot.pixel(g.rect(4, 1).center())), QColor(193, 217, 240));
}

// A sheet of thousands of blocks makes their notes when the pointer asks: the block's tip shows
// what its source makes, a note set on the cell wins, and a cleared sheet has none.
TEST(SpreadCells, NotesMadeWhenAskedForShowAsTheBlocksTips) {
    ShownGrid g(6, 3);
    g.m.setText(2, 2, QStringLiteral("김민준"));
    g.m.addMerge(2, 2, 4);
    g.m.setCellData(2, 2, 7);
    int asked = 0;
    g.m.setNoteSource([&](int col, int row) {
        ++asked;
        const QVariant order = g.m.cellData(col, row);
        return order.isValid() ? QStringLiteral("계약번호 : %1").arg(order.toInt()) : QString();
    });
    g.shot();
    EXPECT_EQ(asked, 0); // a paint makes none
    QHelpEvent help(QEvent::ToolTip, g.rect(2, 2).center() + QPoint(g.rect(2, 2).width() / 3, 0),
                    g.grid.viewport()->mapToGlobal(g.rect(2, 2).center()));
    QCoreApplication::sendEvent(g.grid.viewport(), &help);
    ASSERT_NE(g.grid.noteTip(), nullptr);
    EXPECT_TRUE(g.grid.noteTip()->isVisible());
    EXPECT_EQ(g.grid.noteTip()->text(), QStringLiteral("계약번호 : 7"));
    EXPECT_TRUE(g.m.note(5, 2).isEmpty());
    g.m.setNote(2, 2, QStringLiteral("직접 쓴 메모"));
    EXPECT_EQ(g.m.note(2, 2), QStringLiteral("직접 쓴 메모"));
    g.m.clearText();
    const int before = asked;
    EXPECT_TRUE(g.m.note(2, 2).isEmpty());
    EXPECT_FALSE(g.m.index(1, 1).data(SpreadModel::NoteRole).isValid());
    EXPECT_EQ(asked, before);
}

TEST(SpreadCells, TheSheetStoresOnlyCellsWithContent) {
    SpreadModel m;
    m.setMaxCols(76);
    m.setMaxRows(2000);
    EXPECT_EQ(m.storedCellCount(), 0);
    for (int r = 1; r <= 2000; r += 2) {
        m.setText(5 + r % 60, r, QStringLiteral("김"));
        m.setNote(5 + r % 60, r, QStringLiteral("tip"));
        m.addMerge(r, 5 + r % 60, 12 + r % 60);
        m.setPropRange(r, 5 + r % 60, 12 + r % 60, Prop::BackColor, QColor(193, 217, 240));
    }
    EXPECT_EQ(m.storedCellCount(), 2000);
    EXPECT_EQ(m.merges().size(), 1000);
    EXPECT_EQ(m.index(2, 10).data(Qt::BackgroundRole).value<QColor>(), QColor(193, 217, 240));
    m.setCellData(5, 1, 42);
    EXPECT_EQ(m.cellData(5, 1).toInt(), 42);
    EXPECT_FALSE(m.cellData(6, 1).isValid());
}

TEST(SpreadCells, ABatchTellsTheViewsOnceAtItsEnd) {
    ShownGrid g(10, 4);
    g.m.setColMerge(1, true);
    QSignalSpy changed(&g.m, &QAbstractItemModel::dataChanged);
    {
        SpreadCellBatch batch(&g.m);
        for (int r = 1; r <= 4; ++r)
            g.m.setText(1, r, r < 4 ? QStringLiteral("쏘나타") : QStringLiteral("K5"));
        g.m.addMerge(2, 4, 8);
        g.m.addOutline(4, 2, 8, 2, Qt::black);
        g.m.setPropRange(2, 4, 8, Prop::BackColor, QColor(255, 255, 214));
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(g.grid.columnSpan(1, 3), 1);
    }
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(g.grid.columnSpan(1, 3), 5);
    EXPECT_EQ(g.grid.rowSpan(0, 0), 3);
    EXPECT_EQ(QColor(g.shot().pixel(g.rect(4, 2).center())),
              QColor(255, 255, 214));
}

} // namespace

namespace {

TEST(SpreadCells, AnEditCellTakesAtMostItsCharacters) {
    ShownGrid g(2, 2);
    g.m.setCol(1);
    g.m.setRow(-1);
    g.m.setProp(Prop::CellType, Spread::Edit);
    g.m.setProp(Prop::Lock, false);
    g.m.setProp(Prop::MaxEditLen, 6);
    // Typed: the editor stops at six.
    g.grid.setActiveCell(1, 1);
    g.grid.edit(g.m.index(0, 0));
    auto* editor = g.grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 6);
    // Set whole (a paste into the cell): the cell keeps the first six.
    EXPECT_TRUE(g.m.setData(g.m.index(1, 0), QStringLiteral("가나다라마바사아"), Qt::EditRole));
    EXPECT_EQ(g.m.text(1, 2), QStringLiteral("가나다라마바"));
    // A cell without a limit takes any length.
    g.m.setCol(2);
    g.m.setProp(Prop::CellType, Spread::Edit);
    g.m.setProp(Prop::Lock, false);
    EXPECT_TRUE(g.m.setData(g.m.index(1, 1), QString(50, QLatin1Char('x')), Qt::EditRole));
    EXPECT_EQ(g.m.text(2, 2).size(), 50);
}

} // namespace
