/*
 * Builds SQL text in layers: the code subquery goes into the name lookup, and that into the list's
 * CASE, so a change to the ordering reaches all three.
 */
#include "fleet/cars/CarRentState.h"

// `carId` is pasted in as SQL text, not bound. NULLS LAST is needed because PostgreSQL puts NULL
// first under DESC.
QString CarLatestRentStatusCodeSql(const QString& carId) {
    // The order is that of the index RentOrder_CarID_Latest after its car.
    return QStringLiteral(
               "(SELECT R.OrderStatus FROM RentOrder AS R WHERE R.CarID = %1 "
               "ORDER BY (R.OrderStatus = '2') DESC NULLS LAST, "
               "(R.E_Dt IS NULL AND R.OrderStatus IN ('0', '2')) DESC NULLS LAST, "
               "R.E_Dt DESC NULLS LAST, R.OrderID DESC LIMIT 1)")
        .arg(carId);
}

QString CarLatestRentStatusSql(const QString& carId) {
    return QStringLiteral("dbo.func_GetSysCodeName('13', %1)").arg(CarLatestRentStatusCodeSql(carId));
}

QString CarListRentStatusSql(const QString& carId, const QString& carStatus) {
    // One arg() call fills all three places together, so a % sign inside an inserted text is not
    // expanded again.
    return QStringLiteral("CASE WHEN %2 = '1' OR EXISTS (SELECT 1 FROM RentOrder AS O WHERE O.CarID = %1 "
                          "AND O.OrderStatus = '2') THEN %3 ELSE '-' END")
        .arg(carId, carStatus, CarLatestRentStatusSql(carId));
}
