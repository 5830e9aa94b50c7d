// Table Customer for the customer dialog, with the customer's rentals and payments: the only place
// in this folder that speaks SQL. Every function needs gConn open.
#pragma once

#include "core/db/DbRecordset.h"
#include "core/db/RowVersion.h"
#include "core/db/WriteResult.h"
#include "core/text/Decimal.h"

#include <QVariantList>
#include <optional>

// The customer's row with its rental count (UseCnt), level name (CustLevelNm), who registered and
// last edited it (RegAdminNm, UpdateAdminNm) and when (RegDt, EditDt as "YYYY-MM-DD HH:MM:SS");
// UsePoint as exact text. Gone when there is no such customer.
WriteResult ReadCustomer(int custCd, DbRecordset* row);

// Whether a customer holds exactly this resident or business number.
bool JuminTaken(const QString& juminNo, bool* taken);

// The name of a level code; empty when there is none.
bool ReadLevelName(const QString& code, QString* name);

// `values` in the order of CustomerColumns(). The insert takes the points as typed (Null when
// empty); it is the logged-in user's, at the server's time. The new key comes back in `custCd`.
WriteResult InsertCustomer(const QVariantList& values, const QVariant& usePoint, int* custCd);
// The update adds `pointsChange` to the stored balance, so that points credited meanwhile stay;
// without a change the balance is not written. Gone when the customer is no longer there.
WriteResult UpdateCustomer(int custCd, const QVariantList& values, const std::optional<Decimal>& pointsChange);

// The customer's row as the key of its version (ReadRowVersion, LockRowVersion).
StoredRow CustomerRow(int custCd);

// The telephone and mobile numbers alone (blank stored Null), from a dialog that loaded the row at
// `version`: in one transaction the row is locked and its version compared, as the card's save
// does, so that neither writes over the other. `adminCd` (Null when empty) is the change's user.
// Changed when the row was written since, Gone when it is no longer there; `newVersion` the row's
// version after the write.
WriteResult UpdateCustomerPhones(int custCd, const QVariant& tel, const QVariant& hphone, const QVariant& adminCd,
                                 const QString& version, QString* newVersion = nullptr);

// Adds `change` (less than 0 to take points off) to the customer's balance, a Null one counting as
// 0, in the statement itself, so that desks changing it at once all count. Runs inside the caller's
// transaction: the points a completed contract earns, a points payment and its delete. False after
// a reported failure; a customer no longer there changes nothing.
bool AddCustomerPoints(int custCd, const Decimal& change);

// The customer's rentals as renter, in start order (the contracts whose car is gone left out):
// OrderID, status, period, class, model, car number, transmission, fuel, branch, discount rate,
// fee, total settled.
bool ReadCustomerRentals(int custCd, DbRecordset* rows);
// The payments on those rentals, newest first: OrderPayID, date, item, method, amount, remark,
// staff, entry time, cash-book key.
bool ReadCustomerPayments(int custCd, DbRecordset* rows);
