// The contract save's party checks (OrderSave.h): registration numbers, contact, licence, insurance
// age by the party layout, the driver copied from the renter; then the number fields.
#pragma once

#include "rental/contract/save/OrderSaveRun.h"

OrderSaveEnd CheckOrderParties(const OrderSaveRun& run);
