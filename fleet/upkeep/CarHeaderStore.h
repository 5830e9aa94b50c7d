// The car that the repair and the field dispatch editors show above the record: number, model,
// model year, chassis number, colour and branch, with the car's key.
#pragma once

#include "core/db/WriteResult.h"

#include <QString>

struct CarHeaderInfo {
    int carId = 0;
    QString carNo, model, year, chassis, color, branch;
};

// The header of one car on the open connection; Gone when the car is not there. The branch is
// empty for a car of the head office, as the editors show it.
WriteResult ReadCarHeader(int carId, CarHeaderInfo* out);
// The header's columns over "Car AS B LEFT JOIN CarCode AS C" (ending in ", "), and the header of
// gRs's current row read with them.
QString CarHeaderColumns();
CarHeaderInfo CarHeaderOfRow();
