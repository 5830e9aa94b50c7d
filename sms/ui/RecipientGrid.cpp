/*
 * Lays out and fills the grid of recipients that the send works from. Rows are removed by hiding
 * them, so numbering, adding and reading all skip hidden rows while the sheet still holds them.
 * Sheet rows count from 1 and the grid's hidden flags from 0, a difference bridged in shown().
 * Every change to the set of rows has to be followed by fresh numbers, which NumberRecipientRows
 * provides.
 */
#include "sms/ui/RecipientGrid.h"

#include "core/grid/SpreadModel.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QPen>

using Spread::Prop;

namespace {

constexpr ColorRef kNumberBack = RGB(182, 204, 211);
constexpr ColorRef kWhite = RGB(255, 255, 255);
constexpr ColorRef kNameBack = RGB(240, 240, 240);

// Row -1 addresses the column as a whole. The selection stays on that column afterwards, and
// callers rely on it: a setProp right after this call lands in the same column, so it must come
// before anything that selects another.
void setColumn(SpreadModel* s, int col, Spread::CellType type, bool locked) {
    s->setRow(-1);
    s->setCol(col);
    s->setProp(Prop::CellType, type);
    s->setProp(Prop::VAlign, Spread::AlignVCenter);
    s->setProp(Prop::Lock, locked);
}

bool shown(const SpreadGrid& grid, int row) {
    return !grid.isRowHidden(row - 1);
}

// The layout with `rows` empty rows, nothing numbered yet.
void layOut(SpreadGrid& grid, int rows) {
    SpreadModel* s = grid.sheet();
    // Rows hidden by their "x" take part again in a grid laid out anew.
    for (int r = 0; r < s->maxRows(); ++r)
        grid.setRowHidden(r, false);
    InitSpread(&grid);
    grid.setUserColAction(0);
    grid.setOperationMode(Spread::ModeNormal);
    s->setMaxCols(5);
    ClearSpread(&grid, true);
    s->setHeaderRowHeightPt(15);
    s->setRowHeightPt(13.5);
    const double widths[] = {2, 6, 10.5, 1.5};
    for (int c = 1; c <= 4; ++c) {
        grid.setColWidthChars(c, widths[c - 1]);
        s->setHeaderText(1, c, QString());
    }
    setColumn(s, kRecipientNo, Spread::StaticText, true);
    s->setProp(Prop::HAlign, Spread::AlignCenter);
    SetCellColor(&grid, kRecipientNo, -1, kNumberBack, kWhite);
    setColumn(s, kRecipientName, Spread::Edit, false);
    s->setProp(Prop::MaxEditLen, 6);
    SetCellColor(&grid, kRecipientName, -1, kNameBack, 0);
    setColumn(s, kRecipientPhone, Spread::Edit, false);
    // Thirteen characters hold a number grouped 3-4-4 with two hyphens: 11 digits + 2.
    s->setProp(Prop::MaxEditLen, 13);
    setColumn(s, kRecipientDelete, Spread::Button, true);
    s->setProp(Prop::ButtonText, QStringLiteral("x"));
    SetCellColor(&grid, kRecipientDelete, -1, kNumberBack, kWhite);
    setColumn(s, kRecipientSpare, Spread::StaticText, true);
    HideCol(&grid, kRecipientSpare);
    // Column 1 numbers the rows itself, and the send page keeps the grid as wide as its columns, so
    // that the "x" never scrolls out of view.
    s->setColHidden(0, true);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setGrayAreaBackColor(ColorFromRef(kWhite));
    OutlineCells(s);
    s->setMaxRows(rows);
}

} // namespace

// Row and column -1 together address the whole sheet. Only the right and bottom edges are drawn,
// as neighbouring cells would otherwise double each line.
void OutlineCells(SpreadModel* sheet) {
    const QPen line(ColorFromRef(RGB(223, 223, 223)));
    sheet->setRow(-1);
    sheet->setCol(-1);
    sheet->setProp(Prop::BorderRight, line);
    sheet->setProp(Prop::BorderBottom, line);
}

void SetRecipientGridLayout(SpreadGrid& grid) {
    layOut(grid, kRecipientStartRows);
    NumberRecipientRows(grid);
}

// Counts visible rows only: with row 2 of 4 hidden, rows 1, 3 and 4 get 1, 2 and 3. The hidden row
// keeps its old number, which nobody sees.
void NumberRecipientRows(SpreadGrid& grid) {
    SpreadModel* s = grid.sheet();
    SpreadCellBatch batch(s);
    int n = 0;
    for (int row = 1; row <= s->maxRows(); ++row) {
        if (shown(grid, row))
            s->setText(kRecipientNo, row, RecipientRowNumber(++n));
    }
}

void IncludeRecipients(SpreadGrid& grid, const QList<RecipientEntry>& recipients) {
    if (recipients.isEmpty())
        return;
    SpreadModel* s = grid.sheet();
    // Grows by the full count even when empty rows are free. With 10 rows, the first 4 filled, 2
    // new recipients make it 12 rows; they go into rows 5 and 6, and the empty rows stay below
    // them.
    s->setMaxRows(s->maxRows() + int(recipients.size()));
    {
        SpreadCellBatch batch(s);
        int row = 1;
        for (const RecipientEntry& r : recipients) {
            while (!shown(grid, row) || !s->text(kRecipientPhone, row).trimmed().isEmpty())
                ++row; // the grid grew by the recipients' count: an empty row always lies ahead
            s->setText(kRecipientName, row, r.name.trimmed());
            s->setText(kRecipientPhone, row, r.phone.trimmed());
            // Steps past the row just written even if its phone is empty; otherwise the next
            // recipient would take that row for free and overwrite the name.
            ++row;
        }
    }
    NumberRecipientRows(grid);
}

void ReplaceRecipients(SpreadGrid& grid, const QList<RecipientEntry>& recipients) {
    grid.setUpdatesEnabled(false);
    // The layout makes exactly one row per recipient and leaves none hidden, so the row index
    // itself is the number and no separate numbering pass is needed. An empty list leaves a grid
    // without rows.
    layOut(grid, int(recipients.size()));
    SpreadModel* s = grid.sheet();
    {
        SpreadCellBatch batch(s);
        // Three cells are written per recipient (number, name, phone), so 200 recipients reserve
        // 600 cells up front instead of growing the store step by step.
        s->reserveCells(qsizetype(recipients.size()) * 3);
        int row = 0;
        for (const RecipientEntry& r : recipients) {
            ++row;
            s->setText(kRecipientNo, row, RecipientRowNumber(row));
            s->setText(kRecipientName, row, r.name);
            s->setText(kRecipientPhone, row, r.phone);
        }
    }
    grid.setUpdatesEnabled(true);
}

QList<RecipientEntry> ShownRecipients(const SpreadGrid& grid) {
    QList<RecipientEntry> out;
    const SpreadModel* s = grid.sheet();
    for (int row = 1; row <= s->maxRows(); ++row) {
        const QString phone = s->text(kRecipientPhone, row).trimmed();
        // A name without a phone number is left out, as is a hidden row with both. The rest keep
        // the order of the grid.
        if (shown(grid, row) && !phone.isEmpty())
            out.append({s->text(kRecipientName, row).trimmed(), phone});
    }
    return out;
}
