// Beside the shared shop: the periodic inspections of a large fleet, for the inspection lists'
// benchmark: `cars` cars over three branches and head office, and `rows` inspections spread over
// them and over twelve years around today (every kind and cycle, a third with a result and a cost,
// a tenth edited, a few superseded), then analysed.
#pragma once

#include <QString>

bool GenerateCheckupRows(const QString& db, int cars, int rows);
