// The contract save's input checks (OrderSave.h): rights, period, number, odometer at dispatch (a
// correction of the car's goes into the plan), rent, first name, licence dates; then the parties.
#pragma once

#include "rental/contract/save/OrderSaveRun.h"

OrderSaveEnd CheckOrderInput(const OrderSaveRun& run);
