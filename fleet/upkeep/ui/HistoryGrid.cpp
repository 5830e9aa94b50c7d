/*
 * Lays out empty history grids from column tables, with one header row for the plain kinds and two
 * for the accident view. Both layouts go through layColumns, which writes all captions into one
 * header row; the accident view then moves the banded ones down and puts the band captions above
 * them. Painting is off while the columns change.
 */
#include "fleet/upkeep/ui/HistoryGrid.h"

#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

namespace {

void layColumns(SpreadGrid* grid, const QList<HistoryColumn>& columns, int headerRow) {
    SpreadModel* s = grid->sheet();
    // One more than the table, for the key in column 1.
    s->setMaxCols(int(columns.size()) + 1);
    s->setMaxRows(0);
    grid->setColWidthChars(0, 3);
    for (int i = 0; i < columns.size(); ++i) {
        const HistoryColumn& c = columns[i];
        // Column 1 is the key, so entry 0 of the table lands in column 2.
        const int col = i + 2;
        s->setHeaderText(headerRow, col, QString::fromUtf16(c.caption));
        // A width of 0 or below hides the column but keeps its place and caption, so the numbers
        // of those after it do not shift.
        if (c.width <= 0) {
            HideCol(grid, col);
            continue;
        }
        grid->setColWidthChars(col, c.width);
        if (c.back)
            SetCellColor(grid, col, -1, c.back, 0);
        s->setRow(-1);
        SetColAlign(grid, col, c.centred ? Spread::AlignCenter : Spread::AlignLeft);
        if (c.number)
            SetColNum(grid, col);
    }
    HideCol(grid, 1);
}

} // namespace

void LayoutHistoryGrid(SpreadGrid* grid, HistoryKind kind) {
    grid->setUpdatesEnabled(false);
    InitSpread(grid);
    grid->sheet()->setColHeaderRows(1);
    layColumns(grid, HistoryColumns(kind), 1);
    grid->setUpdatesEnabled(true);
}

void LayoutAccidentViewGrid(SpreadGrid* grid) {
    grid->setUpdatesEnabled(false);
    InitSpread(grid);
    SpreadModel* s = grid->sheet();
    s->setColHeaderRows(2);
    const QList<HistoryColumn>& columns = AccidentViewColumns();
    // The captions of the banded columns stand in the second header row, the others span both.
    layColumns(grid, columns, 1);
    for (const HeaderBand& b : AccidentViewBands()) {
        for (int col = b.firstCol; col < b.firstCol + b.colCount; ++col) {
            // The caption is copied down before row 1 is cleared, and the band's own caption is
            // written after this loop, which would otherwise erase it.
            s->setHeaderText(2, col, s->headerText(1, col));
            s->setHeaderText(1, col, QString());
        }
        s->addHeaderSpan(1, b.firstCol, 1, b.colCount);
        s->setHeaderText(1, b.firstCol, QString::fromUtf16(b.caption));
    }
    // Starts at 0 to take in the row header's corner and ends at the last column, the table's size
    // plus one for the key.
    for (int col = 0; col <= int(columns.size()) + 1; ++col) {
        bool banded = false;
        for (const HeaderBand& b : AccidentViewBands())
            banded = banded || (col >= b.firstCol && col < b.firstCol + b.colCount);
        if (!banded)
            s->addHeaderSpan(1, col, 2, 1);
    }
    s->setRowHeightPt(16);
    s->setHeaderRowHeightPt(16);
    for (int col = 1; col <= 4; ++col)
        HideCol(grid, col);
    grid->setUpdatesEnabled(true);
}
