/*
 * Puts a check in front of the shared grid routines: a null grid, or a column or row outside the
 * sheet, ends in gErr and a false or empty answer. Each function passes its target through
 * reachable() before it touches the sheet. The leading :: on the inner calls picks the shared
 * routine, whose name the wrapper here hides.
 */
#include "callerid/client/ui/CidGrid.h"

#include "core/db/DbError.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

using Spread::Prop;

namespace cidgrid {

namespace {

// What the grid answers to a column or row outside its sheet.
constexpr long kInvalidPropertyValue = 380;

bool reachable(SpreadGrid* spd, int col, int row) {
    if (!spd) {
        gErr = {DbErr::ObjectNotSet, QStringLiteral("그리드가 없습니다."), QString()};
        return false;
    }
    const SpreadModel* m = spd->sheet();
    if (m->colInRange(col) && m->rowInRange(row))
        return true;
    gErr = {kInvalidPropertyValue, QStringLiteral("잘못된 속성 값입니다. (열 %1, 행 %2)").arg(col).arg(row), QString()};
    return false;
}

} // namespace

bool InitSpread(SpreadGrid* spd) {
    if (!reachable(spd, -1, -1))
        return false;
    // The shared set-up, but the frame stays as the form has it and every row is 15 points high.
    const int frame = spd->frameStyle();
    ::InitSpread(spd);
    spd->setFrameStyle(frame);
    spd->sheet()->setRowHeightPt(15);
    return true;
}

bool SetColAlign(SpreadGrid* spd, int col, int align) {
    // The null test is needed here too, because this argument is worked out before reachable() can
    // refuse a null grid.
    if (!reachable(spd, col, spd ? spd->sheet()->row() : -1))
        return false;
    ::SetColAlign(spd, col, align);
    return true;
}

bool ClearSpread(SpreadGrid* spd) {
    if (!reachable(spd, -1, -1))
        return false;
    ::ClearSpread(spd, true);
    return true;
}

bool SetCellPict(SpreadGrid* spd, int col, int row, const QPixmap& pict) {
    if (!reachable(spd, col, row))
        return false;
    ::SetCellPict(spd, col, row, pict);
    return true;
}

std::optional<QString> GetActiveCellText(SpreadGrid* spd, int col) {
    const int row = spd ? spd->activeRow() : -1;
    if (!reachable(spd, col, row))
        return std::nullopt;
    // reachable() takes -1 as the whole sheet, as InitSpread() asks it, but a text needs one real
    // cell, so column or row 0 and -1 are refused here.
    if (col < 1 || row < 1) {
        gErr = {kInvalidPropertyValue, QStringLiteral("선택된 행이 없습니다. (열 %1, 행 %2)").arg(col).arg(row), QString()};
        return std::nullopt;
    }
    SpreadModel* m = spd->sheet();
    m->setRow(row);
    m->setCol(col);
    return m->text(col, row);
}

bool SetColBackColor(SpreadGrid* spd, int col, ColorRef color) {
    if (!reachable(spd, col, -1))
        return false;
    SpreadModel* m = spd->sheet();
    // setProp() works on the sheet's current cell, so column and row are set first; row -1 stands
    // for the whole column.
    m->setCol(col);
    m->setRow(-1);
    m->setProp(Prop::BackColor, ColorFromRef(color));
    return true;
}

} // namespace cidgrid
