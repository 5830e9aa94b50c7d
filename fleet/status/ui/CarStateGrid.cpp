/*
 * Lays out a grid of cars from one table of columns and fills it from a recordset whose second
 * field is a state code. The sheet shows the name of the state in place of the code.
 */
#include "fleet/status/ui/CarStateGrid.h"

#include "core/text/CodeText.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <iterator>

namespace {

struct CarColumn {
    const char16_t* caption;
    double width;
    int align;
    ColorRef back;
};
// The entries follow the sheet's columns from the left; a `back` of 0 leaves a column without a
// colour of its own.
const CarColumn kCarColumns[] = {
    {u"차량번호", 11, Spread::AlignCenter, RGB(229, 228, 190)},
    {u"대여여부", 9, Spread::AlignCenter, RGB(255, 255, 214)},
    {u"분류", 8, Spread::AlignCenter, RGB(228, 234, 244)},
    {u"모델명", 17, Spread::AlignLeft, RGB(247, 231, 231)},
    {u"변속", 7, Spread::AlignCenter, 0},
    {u"사용연료", 7, Spread::AlignCenter, 0},
    {u"연식", 5, Spread::AlignCenter, 0},
    {u"색상", 8, Spread::AlignCenter, RGB(255, 255, 214)},
    {u"주행", 7, Spread::AlignRight, 0},
    {u"차량담당", 8, Spread::AlignCenter, 0},
};
// Counted from 1 like the sheet's columns, so 4 means kCarColumns[3].
constexpr int kModelCol = 4;
constexpr int kMileCol = 9;

} // namespace

void InitCarsTabGrid(SpreadGrid* grid, int columns, double modelWidth) {
    // Keeps the loop inside the table: 12 becomes 10, and 0 becomes 1.
    columns = qBound(1, columns, int(std::size(kCarColumns)));
    InitSpread(grid);
    SpreadModel* s = grid->sheet();
    s->setMaxCols(columns);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(16);
    s->setRow(-1);
    for (int c = 1; c <= columns; ++c) {
        const CarColumn& col = kCarColumns[c - 1];
        s->setHeaderText(1, c, QString::fromUtf16(col.caption));
        grid->setColWidthChars(c, c == kModelCol ? modelWidth : col.width);
        if (c == kMileCol)
            SetColNum(grid, c);
        else
            SetColAlign(grid, c, col.align);
        if (col.back)
            SetCellColor(grid, c, -1, col.back, 0);
    }
}

void ShowCarsWithState(SpreadGrid* grid, DbRecordset rows) {
    const int count = rows.recordCount();
    // The names are gathered first, because the recordset is moved into the grid below and cannot
    // be read afterwards.
    QStringList states;
    for (int r = 0; r < count; ++r) {
        const QVariant v = rows.cell(r, 1);
        states << GetOrderStatusNm(v.isNull() ? QString() : v.toString().trimmed());
    }
    grid->setRecordset(std::move(rows));
    SpreadModel* s = grid->sheet();
    // The names go in after the rows, over the codes: field 1, counted from 0, is column 2 of the
    // sheet.
    for (int r = 0; r < count; ++r)
        s->setText(2, r + 1, states[r]);
}
