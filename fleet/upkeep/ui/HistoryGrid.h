// The grid of one history kind as the vehicle record's tabs and the history view lay it out from
// the column tables of CarHistory.h: the standard look, the row headers 3 wide, the hidden key in
// column 1, each column's caption, width, colour, centring and number format, and no rows.
#pragma once

#include "fleet/upkeep/CarHistory.h"

class SpreadGrid;

void LayoutHistoryGrid(SpreadGrid* grid, HistoryKind kind);
// The history view's accident grid: 45 columns under two header rows (the two sides' bands over
// their captions, the other columns spanning both rows), rows 16 high, columns 1 to 4 hidden.
void LayoutAccidentViewGrid(SpreadGrid* grid);
