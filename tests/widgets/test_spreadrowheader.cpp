#include "widgets/GridHelpers.h"
#include "widgets/SpreadGrid.h"
#include "widgets/SpreadRowHeader.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Rows of two fields read on demand, as a list's pager gives them.
class CountedRows : public SpreadRowSource {
public:
    int fieldCount() const override { return 2; }
    SpreadRow row(int index) override {
        m_values[0] = QStringLiteral("12가%1").arg(index % 10000, 4, 10, QLatin1Char('0'));
        m_values[1] = index * 7;
        return {m_values, 2};
    }
    bool stream(const SpreadRowSink&) override { return true; }

private:
    QVariant m_values[2];
};

// A shown grid over `rows` rows, and beside it in the same window Qt's own row header over the same
// sheet and selection, as the grid showed its rows before it had a header of its own.
struct RowHeaderGrid {
    QWidget window;
    SpreadGrid* grid = new SpreadGrid(&window);
    QHeaderView* reference = new QHeaderView(Qt::Vertical, &window);
    SpreadModel& m = *grid->sheet();

    explicit RowHeaderGrid(int rows) {
        InitSpread(grid);
        m.setRowSource(std::make_shared<CountedRows>(), rows);
        grid->setGeometry(0, 0, 500, 300);
        reference->setModel(&m);
        reference->setSelectionModel(grid->selectionModel());
        reference->setSectionsClickable(true);
        reference->setHighlightSections(true);
        reference->setSectionResizeMode(QHeaderView::Fixed);
        reference->setMinimumSectionSize(1);
        window.resize(700, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QHeaderView* header() const { return grid->verticalHeader(); }
    // The reference as the grid's header stands now: font, height, the rows scrolled past.
    void followHeader() {
        reference->setFont(header()->font());
        reference->setPalette(header()->palette());
        reference->setDefaultSectionSize(header()->defaultSectionSize());
        reference->setGeometry(520, 0, header()->width(), header()->height());
        reference->setOffset(header()->offset());
        QApplication::processEvents();
    }
    QImage shown() const { return header()->viewport()->grab().toImage(); }
    QImage expected() const { return reference->viewport()->grab().toImage(); }
    int sectionMiddle(int row) const {
        return header()->sectionViewportPosition(row - 1) + header()->sectionSize(row - 1) / 2;
    }
};

TEST(SpreadRowHeader, IsTheGridsRowHeader) {
    RowHeaderGrid g(10);
    EXPECT_NE(qobject_cast<SpreadRowHeader*>(g.header()), nullptr);
}

// The numbers of the rows on the screen, drawn as Qt draws them: at the top, after a scroll, after
// a jump to the end of a million rows, with a selected row among them, and drawn again unchanged.
TEST(SpreadRowHeader, ShowsTheNumbersOfTheRowsOnTheScreen) {
    RowHeaderGrid g(1000000);
    QScrollBar* bar = g.grid->verticalScrollBar();
    const struct {
        const char* where;
        int value; // -1: the end
        int selected; // the row selected, from 1; 0 none
    } cases[] = {
        {"the top", 0, 0},
        {"a thousand rows down", 1000, 1003},
        {"the end", -1, 999998},
        {"the end again", -1, 999998},
        {"the top again, the selection taken away", 0, 0},
    };
    QImage top;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        bar->setValue(c.value < 0 ? bar->maximum() : c.value);
        if (c.selected > 0)
            g.grid->setActiveCell(1, c.selected);
        else
            g.grid->selectionModel()->clear();
        g.followHeader();
        const QImage shown = g.shown();
        EXPECT_EQ(shown, g.expected());
        if (c.value < 0) {
            EXPECT_EQ(g.header()->logicalIndexAt(g.header()->height() - 2), 999999); // the last row shown
        }
        if (top.isNull()) {
            top = shown;
        } else if (c.value != 0) {
            EXPECT_NE(shown, top); // other numbers than at the top
        } else {
            EXPECT_EQ(shown, top);
        }
    }
}

TEST(SpreadRowHeader, ClickingARowNumberSelectsThatRowAlsoFarDown) {
    RowHeaderGrid g(1000000);
    QTest::mouseClick(g.header()->viewport(), Qt::LeftButton, {}, QPoint(5, g.sectionMiddle(4)));
    EXPECT_EQ(g.grid->activeRow(), 4);
    EXPECT_EQ(g.grid->selBlock().row, 4);
    EXPECT_EQ(g.grid->selBlock().row2, 4);

    QScrollBar* bar = g.grid->verticalScrollBar();
    bar->setValue(bar->maximum() - 3);
    QApplication::processEvents();
    const int first = g.grid->rowAt(0) + 1;
    QTest::mouseClick(g.header()->viewport(), Qt::LeftButton, {}, QPoint(5, g.sectionMiddle(first + 2)));
    EXPECT_EQ(g.grid->activeRow(), first + 2);
    EXPECT_EQ(g.grid->selBlock().row, first + 2);
    EXPECT_EQ(g.grid->selBlock().row2, first + 2);
    EXPECT_GT(first, 999900);
}

// The header is as wide as Qt's over the same rows: it grows with the largest number and with the
// font, narrows again with the rows, and widens for a caption wider than the numbers.
TEST(SpreadRowHeader, WidthFollowsTheLargestNumber) {
    RowHeaderGrid g(9);
    const struct {
        const char* what;
        int rows;
        const char* caption; // row 5's caption
        int pointSize;       // 0: the grid's own
    } cases[] = {
        {"nine rows", 9, nullptr, 0},
        {"ninety-nine rows", 99, nullptr, 0},
        {"a thousand rows", 1000, nullptr, 0},
        {"a million rows", 1000000, nullptr, 0},
        {"a million rows, a larger font", 1000000, nullptr, 14},
        {"nine rows, a larger font", 9, nullptr, 14},
        {"nine rows again", 9, nullptr, 0},
        {"nine rows, a caption", 9, "합계 행", 0},
    };
    const QFont own = g.grid->font();
    int last = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFont font = own;
        if (c.pointSize > 0)
            font.setPointSize(c.pointSize);
        g.grid->setFont(font);
        g.m.setSourceRows(c.rows);
        if (c.caption)
            g.m.setRowHeaderText(5, QString::fromUtf8(c.caption));
        QApplication::processEvents();
        g.followHeader();
        EXPECT_EQ(g.header()->width(), g.reference->sizeHint().width());
        EXPECT_EQ(g.header()->sizeHint(), g.reference->sizeHint());
        if (c.rows > 9 && c.pointSize == 0) {
            EXPECT_GT(g.header()->width(), last);
        }
        last = g.header()->width();
    }
}

// The rows take a new height in the grid and its frozen part alike, over many rows, and keep it
// through the syncs of the grid's other settings.
TEST(SpreadRowHeader, RowsTakeANewHeightInTheFrozenPartToo) {
    RowHeaderGrid g(100000);
    g.grid->setColsFrozen(1);
    auto* frozen = g.grid->findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    const int before = g.grid->rowHeight(0);
    for (double pt : {20.0, 9.0, 14.0}) {
        SCOPED_TRACE(pt);
        g.m.setRowHeightPt(pt);
        g.m.setColWidth(2, 80); // a sync of the other settings
        QApplication::processEvents();
        const int height = g.grid->pointsToPixels(pt);
        EXPECT_EQ(g.grid->rowHeight(0), height);
        EXPECT_EQ(g.grid->rowHeight(99999), height);
        EXPECT_EQ(frozen->rowHeight(99999), height);
        g.grid->verticalScrollBar()->setValue(50000);
        QApplication::processEvents();
        EXPECT_EQ(frozen->rowViewportPosition(50010), g.grid->rowViewportPosition(50010));
        g.grid->verticalScrollBar()->setValue(0);
    }
    EXPECT_EQ(g.grid->rowHeight(0), before);
}

} // namespace
