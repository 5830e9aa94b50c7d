// The contract save's store (OrderSave.h), on the open gConn: the one write (OrderWrite.h), then what
// stopped it, or the completion message, the event messages and the refresh of the opener; a window
// that stays open for a payment keeps the stored state for its next save.
#pragma once

#include "rental/contract/save/OrderSaveRun.h"

OrderSaveEnd StoreOrder(const OrderSaveRun& run);
