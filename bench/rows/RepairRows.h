// Beside the shared shop: the repairs and field dispatches of a large fleet, for their lists'
// benchmark: `cars` cars over three branches and head office (the inspection generator's fleet),
// `repairs` repairs of every kind and `dispatches` dispatches spread over them and over ten years
// up to today, entered by day (a fiftieth of the repairs still open, some charged to no one), then
// analysed.
#pragma once

#include <QString>

bool GenerateRepairRows(const QString& db, int cars, int repairs, int dispatches);
