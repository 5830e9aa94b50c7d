// The cars tabs of the model and branch editors: rows of ReadModelCars or ReadBranchCars into a
// grid, the state code of each car's latest contract shown by its name ("대기중" without one).
#pragma once

#include "core/db/DbRecordset.h"

class SpreadGrid;

// Lays out the first `columns` columns of the cars tab (the branch's tab shows seven, the model's
// all ten), the model name `modelWidth` characters wide.
void InitCarsTabGrid(SpreadGrid* grid, int columns, double modelWidth);
void ShowCarsWithState(SpreadGrid* grid, DbRecordset rows);
