// The cars tabs of the model and branch editors: rows of ReadModelCars or ReadBranchCars into a
// grid, the state code of each car's latest contract shown by its name ("대기중" without one).
#pragma once

#include "core/DbRecordset.h"

class SpreadGrid;

void ShowCarsWithState(SpreadGrid* grid, DbRecordset rows);
