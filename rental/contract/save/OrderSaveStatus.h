// The contract save's status rules (OrderSave.h): the returned and completed states with their
// questions, the start of a direct registration; then the duplicate checks.
#pragma once

#include "rental/contract/save/OrderSaveRun.h"

OrderSaveEnd ApplyOrderStatusRules(const OrderSaveRun& run);
