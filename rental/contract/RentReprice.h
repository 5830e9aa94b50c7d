// The rent of the contract's planned period priced again for another car or model (the tariff
// engine on the second connection), and the price of the period for a car or model alone.
#pragma once

#include "rental/contract/OrderModel.h"

// Prices the period by the model `nCarSub` (not empty) or by the model of the car `nCarID`, writes
// the standard rent and the rent and recomputes the total. Nothing while gBusy is set, without a
// date or a key, for a period of no minutes or one that forms no times, or for a car or model that
// is no longer there; an hour outside "00" to "23" is told and emptied.
void SetRentAmtChange(OrderModel& m, int nCarID, const QString& nCarSub);

// The rent of the period for the car or model in won; 0 when it cannot be priced.
qint64 GetPeriodRentAmt(const OrderModel& m, int nCarID, const QString& nCarSub);
