// The check of the contract window's planned period before its car is re-checked and its rent
// priced again: the first fault of a fixed order is told in a box, the field at fault emptied
// and/or focused.
#pragma once

#include "rental/OrderModel.h"
#include "rental/OrderPeriod.h"

#include <QDate>

// The six period fields of the contract.
PeriodFields ContractPeriod(const OrderModel& m);

// True when the period is worth checking. False (nothing shown) while gBusy is set. `anyMinute`
// lets any minute through instead of the ten-minute steps; `today` is the office's date.
// An insurance replacement is not held to the hour and minute forms, but any period that forms
// two times must end after it starts.
bool CheckPeriodInput(OrderModel& m, bool anyMinute, const QDate& today);
