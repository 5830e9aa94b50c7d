// The reads of the contract loader: one contract with the names beside its codes, and the customer
// rows of its parties.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/db/WriteResult.h"

// The contract through sGet_RentOrder_Only, on gConn (the caller opens it). Gone when no contract
// has the key; Failed when the read failed (reported by the layer).
WriteResult ReadRentOrder(int orderId, DbRecordset* row);

// A party's Customer row with its version (RowVer, core/db/RowVersion.h) and the columns the contract
// window shows; with `withUseCnt` also UseCnt, the customer's contracts as renter that were not
// cancelled. Gone without a row.
WriteResult ReadOrderParty(int custCd, bool withUseCnt, DbRecordset* row);

// The contract's user field 1 (the claim serial number of some installations), on gConn. Gone
// without a row; a Null field is the empty text.
WriteResult ReadOrderUseTxt1(int orderId, QString* useTxt1);
