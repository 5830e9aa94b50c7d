#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/grid/SpreadRowHeader.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <functional>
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

// The frozen part beside the grid: every row the grid shows is held there, at the grid's place.
void expectFrozenBeside(SpreadGrid* grid, QTableView* frozen) {
    const int rows = grid->model()->rowCount();
    const int top = grid->rowAt(0);
    int bottom = grid->rowAt(grid->viewport()->height() - 1);
    if (bottom < 0)
        bottom = rows - 1;
    EXPECT_LE(frozen->verticalHeader()->count(), rows);
    if (rows == 0) {
        EXPECT_EQ(frozen->verticalHeader()->count(), 0);
        return;
    }
    ASSERT_GE(top, 0);
    EXPECT_GT(frozen->verticalHeader()->count(), bottom);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
    for (int row = top; row <= bottom; ++row) {
        EXPECT_EQ(frozen->rowViewportPosition(row), grid->rowViewportPosition(row)) << row;
        EXPECT_EQ(frozen->rowHeight(row), grid->rowHeight(row)) << row;
    }
}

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
        g.grid->verticalScrollBar()->setValue(50000);
        QApplication::processEvents();
        EXPECT_EQ(frozen->rowHeight(50010), height);
        EXPECT_EQ(frozen->rowViewportPosition(50010), g.grid->rowViewportPosition(50010));
        expectFrozenBeside(g.grid, frozen);
        g.grid->verticalScrollBar()->setValue(0);
    }
    EXPECT_EQ(g.grid->rowHeight(0), before);
}

// A list shows its first window, then its exact count arrives and rows are added at the end: the
// rows take the same places in the grid's header, and in its frozen part's, as in Qt's own header
// over the same rows, whatever was set on the header before (a selection, a new height, a hidden
// row, which Qt's own insertion handles).
TEST(SpreadRowHeader, ACountArrivingGivesTheRowsTheirPlacesAsQtsHeaderDoes) {
    const struct {
        const char* what;
        int first; // the rows of the first window
        int count; // the count that arrives
        int selected; // the row selected before, from 1; 0 none
        double pt;    // the rows' height in points; 0 the grid's own
        int hidden;   // a row hidden before, from 1; 0 none
    } cases[] = {
        {"a window of 40, a million rows", 40, 1000000, 0, 0, 0},
        {"a selected row", 40, 1000000, 3, 0, 0},
        {"a new height first", 40, 1000000, 0, 20, 0},
        {"one row to begin with", 1, 250000, 0, 0, 0},
        {"one row more", 40, 41, 0, 0, 0},
        {"a hidden row", 40, 100000, 0, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowHeaderGrid g(c.first);
        g.grid->setColsFrozen(1);
        auto* frozen = g.grid->findChild<QTableView*>(QStringLiteral("FrozenCols"));
        ASSERT_NE(frozen, nullptr);
        if (c.pt > 0)
            g.m.setRowHeightPt(c.pt);
        if (c.selected > 0)
            g.grid->setActiveCell(1, c.selected);
        if (c.hidden > 0) {
            g.grid->setRowHidden(c.hidden - 1, true);
            g.reference->hideSection(c.hidden - 1);
        }
        g.followHeader();
        g.m.setSourceRows(c.count);
        QApplication::processEvents();
        g.followHeader();
        // The frozen part hides no rows of its own; it holds the rows the grid shows, at their places.
        if (c.hidden == 0)
            expectFrozenBeside(g.grid, frozen);
        for (QHeaderView* h : {g.header()}) {
            EXPECT_EQ(h->count(), c.count);
            EXPECT_EQ(h->length(), g.reference->length());
            EXPECT_EQ(h->hiddenSectionCount(), g.reference->hiddenSectionCount());
            for (int row : {1, c.first, c.first + 1, c.count / 2, c.count}) {
                EXPECT_EQ(h->sectionPosition(row - 1), g.reference->sectionPosition(row - 1)) << row;
                EXPECT_EQ(h->sectionSize(row - 1), g.reference->sectionSize(row - 1)) << row;
                EXPECT_EQ(h->sectionResizeMode(row - 1), QHeaderView::Fixed) << row;
            }
        }
        EXPECT_EQ(g.header()->logicalIndexAt(g.header()->length() - 1), c.count - 1);
        // The numbers drawn, the selected one among them, at the top and at the end.
        EXPECT_EQ(g.shown(), g.expected());
        QScrollBar* bar = g.grid->verticalScrollBar();
        bar->setValue(bar->maximum());
        g.followHeader();
        EXPECT_EQ(g.shown(), g.expected());
        if (c.hidden == 0) {
            expectFrozenBeside(g.grid, frozen);
            EXPECT_EQ(frozen->verticalHeader()->count(), c.count);
        }
    }
}

// After a count of a million rows has arrived at the end of a first window: the scroll range takes
// every row, and a far jump, a click and the keys land on the rows shown, the frozen part beside
// the grid row for row, with the values of those rows.
TEST(SpreadRowHeader, AMillionRowsCountedAfterTheFirstWindowAreReachedRowForRow) {
    RowHeaderGrid g(40);
    g.grid->setColsFrozen(1);
    auto* frozen = g.grid->findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    g.grid->setActiveCell(2, 1);
    g.m.setSourceRows(1000000);
    QApplication::processEvents();
    QScrollBar* bar = g.grid->verticalScrollBar();
    EXPECT_EQ(bar->maximum() + bar->pageStep(), 1000000);
    expectFrozenBeside(g.grid, frozen);

    const auto carNo = [](int row) { return QStringLiteral("12가%1").arg((row - 1) % 10000, 4, 10, QLatin1Char('0')); };
    const auto checkShown = [&](int row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(g.grid->activeRow(), row);
        const QRect cell = g.grid->visualRect(g.m.index(row - 1, 1));
        ASSERT_TRUE(g.grid->viewport()->rect().contains(cell.center()));
        const QPoint mid(5, cell.center().y());
        EXPECT_EQ(g.grid->rowAt(mid.y()), row - 1);
        EXPECT_EQ(frozen->rowAt(mid.y()), row - 1);
        EXPECT_EQ(frozen->rowViewportPosition(row - 1), g.grid->rowViewportPosition(row - 1));
        EXPECT_EQ(frozen->indexAt(mid).data().toString(), carNo(row));
        expectFrozenBeside(g.grid, frozen);
        EXPECT_EQ(g.header()->logicalIndexAt(mid.y()), row - 1);
        g.followHeader();
        EXPECT_EQ(g.shown(), g.expected());
    };
    const struct {
        const char* what;
        std::function<void()> act;
        int row; // the row active afterwards
    } steps[] = {
        {"a far jump", [&] { g.grid->setActiveCell(2, 765432); }, 765432},
        {"a click two rows above, in the grid",
         [&] {
             const QRect cell = g.grid->visualRect(g.m.index(765429, 1));
             QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, cell.center());
         },
         765430},
        {"a click a row below that, in the frozen part",
         [&] {
             const QRect cell = frozen->visualRect(g.m.index(765430, 0));
             QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, cell.center());
         },
         765431},
        {"Ctrl+End", [&] { QTest::keyClick(g.grid, Qt::Key_End, Qt::ControlModifier); }, 1000000},
        {"Page Up", [&] { QTest::keyClick(g.grid, Qt::Key_PageUp); }, 1000000 - bar->pageStep()},
        {"Ctrl+Home", [&] { QTest::keyClick(g.grid, Qt::Key_Home, Qt::ControlModifier); }, 1},
    };
    g.grid->setFocus();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        QApplication::processEvents();
        checkShown(s.row);
        EXPECT_EQ(g.grid->selBlock().row, s.row);
    }
}

// The frozen part keeps the places of the rows the grid has reached, not of all: a million rows'
// count costs it no more than a short list's, a jump to the end takes them all, and a shorter list
// (ending above, below or across the rows held), an empty one and a new one bring it to theirs,
// its rows beside the grid's each time.
TEST(SpreadRowHeader, TheFrozenPartHoldsTheRowsTheGridReaches) {
    RowHeaderGrid g(40);
    g.grid->setColsFrozen(1);
    auto* frozen = g.grid->findChild<QTableView*>(QStringLiteral("FrozenCols"));
    ASSERT_NE(frozen, nullptr);
    QHeaderView* held = frozen->verticalHeader();
    QScrollBar* bar = g.grid->verticalScrollBar();
    const auto show = [&](const char* what) {
        SCOPED_TRACE(what);
        QApplication::processEvents();
        expectFrozenBeside(g.grid, frozen);
    };
    g.m.setSourceRows(1000000);
    show("a million rows counted");
    EXPECT_EQ(g.header()->count(), 1000000);
    EXPECT_LE(held->count(), 20000);
    bar->setValue(bar->maximum());
    show("the end");
    EXPECT_EQ(held->count(), 1000000);
    bar->setValue(600000);
    g.m.setSourceRows(700000);
    show("a shorter list below the rows shown");
    bar->setValue(300000);
    g.m.setSourceRows(300100);
    show("a shorter list ending among the rows shown");
    bar->setValue(0);
    g.m.setSourceRows(30);
    show("thirty rows");
    EXPECT_EQ(held->count(), 30);
    g.m.setSourceRows(0);
    show("none");
    g.m.setRowSource(std::make_shared<CountedRows>(), 40);
    g.m.setSourceRows(300000);
    show("a new list counted");
    EXPECT_LE(held->count(), 20000);
    bar->setValue(12345);
    show("scrolled down");
    g.m.setSourceRows(50000);
    show("a shorter list, its end below the rows held");
    g.grid->selectAll();
    show("every row selected");
    g.grid->setActiveCell(1, 1);
    g.grid->setFocus();
    QTest::keyClick(g.grid, Qt::Key_End, Qt::ControlModifier);
    show("Ctrl+End");
    EXPECT_EQ(g.grid->activeRow(), 50000);
    EXPECT_EQ(frozen->indexAt(QPoint(5, frozen->visualRect(g.m.index(49999, 0)).center().y())).row(), 49999);
}

} // namespace

// Delivers what is queued, the layouts it starts and the paints they ask for, until nothing is left.
void drain() {
    for (int round = 0; round < 50 && QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
         ++round) {
    }
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A count arriving for rows below the last one shown changes the scroll bars only: neither the grid
// nor its frozen part paints its cells again, and both show what a grid given every row at once
// shows, at the top and at the end. A count whose rows come into sight, or whose numbers widen the
// row header, paints them.
TEST(SpreadRowHeader, ACountArrivingBelowTheShownRowsPaintsNoCellAgain) {
    const struct {
        const char* what;
        int first, count;
        bool numbers; // the row header shown
        bool painted;
    } cases[] = {
        {"a first window past the bottom", 40, 1000000, false, false},
        {"numbers as wide before and after", 1000, 5000, true, false},
        {"wider numbers", 40, 1000000, true, true},
        {"three rows, then a screen of them", 3, 1000, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowHeaderGrid g(c.first);
        RowHeaderGrid whole(c.count);
        for (RowHeaderGrid* each : {&g, &whole}) {
            each->grid->setColsFrozen(1);
            each->m.setColHidden(0, !c.numbers);
        }
        auto* frozen = g.grid->findChild<QTableView*>(QStringLiteral("FrozenCols"));
        ASSERT_NE(frozen, nullptr);
        drain();
        PaintCounter cells(g.grid->viewport());
        PaintCounter frozenCells(frozen->viewport());

        g.m.setSourceRows(c.count);
        drain();
        EXPECT_EQ(cells.paints > 0, c.painted);
        EXPECT_EQ(frozenCells.paints > 0, c.painted);
        QScrollBar* bar = g.grid->verticalScrollBar();
        QScrollBar* wholeBar = whole.grid->verticalScrollBar();
        EXPECT_EQ(bar->maximum(), wholeBar->maximum());
        EXPECT_EQ(bar->pageStep(), wholeBar->pageStep());
        expectFrozenBeside(g.grid, frozen);
        EXPECT_EQ(g.grid->grab().toImage(), whole.grid->grab().toImage());

        // The same events deliver a paint that is asked for.
        const int before = cells.paints;
        g.grid->viewport()->update();
        drain();
        EXPECT_GT(cells.paints, before);

        bar->setValue(bar->maximum());
        wholeBar->setValue(wholeBar->maximum());
        drain();
        EXPECT_EQ(g.grid->grab().toImage(), whole.grid->grab().toImage());
    }
}
