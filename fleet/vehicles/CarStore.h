// Table Car for the vehicle record dialog, with the car's automatic inspections (CarRepair1): the
// only place that writes the automatic ones. Every function needs gConn open.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/db/WriteResult.h"
#include "fleet/cars/CarCheckups.h"

#include <QVariantList>

// The car's row with the names behind its codes, its latest contract's state, and who registered
// and last edited it (RegDt and EditDt as "YYYY-MM-DD HH:MM:SS"). Gone when there is no such car.
WriteResult ReadCar(int carId, DbRecordset* row);

// Whether another car carries the plate (the car `exceptCarId` itself not counted; 0 for none).
bool PlateTaken(const QString& plate, int exceptCarId, bool* taken);

// `values` in the order of CarColumns(). The insert and its inspections are one transaction: the
// car and every row, or nothing. The new key comes back in `carId`.
WriteResult InsertCar(const QVariantList& values, const QList<InspectionPeriod>& inspections, int* carId);
// Gone when the car is no longer there.
WriteResult UpdateCar(int carId, const QVariantList& values);
// The bulk registration of a stored car's inspections: every row in one transaction, all or none.
// Gone when the car is no longer there.
WriteResult InsertInspectionSeries(int carId, const QList<InspectionPeriod>& inspections);

