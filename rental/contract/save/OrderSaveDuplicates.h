// The contract save's duplicate checks (OrderSave.h), on gConn opened here: a typed contract number
// that another contract has, a new party's registration number that a stored customer has; then the
// store, on the same connection.
#pragma once

#include "rental/contract/save/OrderSaveRun.h"

OrderSaveEnd CheckOrderDuplicates(const OrderSaveRun& run);
