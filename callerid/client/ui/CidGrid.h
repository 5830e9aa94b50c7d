// The grid routines of the caller-ID client, over widgets/GridHelpers' with two differences: they
// report nothing themselves (a grid or cell they cannot reach sets gErr and answers false, for the
// calling handler's own report through CidShowDBError; the shared routine runs only on a cell it
// can reach), and InitSpread makes every row, the header's too, 15 points high and leaves the
// grid's frame as designed; ClearSpread always clears the texts.
#pragma once

#include "core/grid/SpreadTypes.h"

#include <QPixmap>
#include <QString>
#include <optional>

class SpreadGrid;

namespace cidgrid {

bool InitSpread(SpreadGrid* spd);
bool SetColAlign(SpreadGrid* spd, int col, int align);
bool ClearSpread(SpreadGrid* spd);
bool SetCellPict(SpreadGrid* spd, int col, int row, const QPixmap& pict);
// The text of `col` in the grid's active row.
std::optional<QString> GetActiveCellText(SpreadGrid* spd, int col);
// The background of every cell of `col` (-1: the whole grid).
bool SetColBackColor(SpreadGrid* spd, int col, ColorRef color);

} // namespace cidgrid
