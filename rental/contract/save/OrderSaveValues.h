// The contract save's number fields (OrderSave.h): a box whose text reads as no number ends the
// save before anything is written; then the status rules.
#pragma once

#include "rental/contract/save/OrderSaveRun.h"

OrderSaveEnd CheckOrderValues(const OrderSaveRun& run);
