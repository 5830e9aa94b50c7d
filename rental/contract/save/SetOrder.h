// The contract row: one INSERT of a new contract (its number of the day drawn just before it, its
// key returned) or one UPDATE of a stored one, formed from the contract model. Runs on gConn inside
// the contract writer's transaction (OrderWrite.h) and validates nothing beyond reading its numbers.
// It shows no message: a refusal comes back in `error` for the caller to show.
#pragma once

#include "core/db/WriteResult.h"
#include "rental/contract/save/OrderWriteError.h"

#include <QString>
#include <QStringList>

class OrderModel;

// The columns of the insert and of the update, in statement order.
const QStringList& OrderInsertColumns();
const QStringList& OrderUpdateColumns();

// Writes the contract: `add` inserts, otherwise the row whose key is the tag of LblTitle(0) is
// updated. The new key and the stored number come back in *key and *orderNo; the model's key and
// number are left to the caller, which writes them once its transaction is committed. An update of
// an insurance replacement that has a dispatch time first sets the start boxes from it. Failed on a
// number field that holds no number, a number another contract holds or the database's error, each
// in *error when given (a failed draw of the number the database layer has reported); Gone when no
// row has the key.
WriteResult Sp_SetOrder(OrderModel& model, bool add, int* key = nullptr, QString* orderNo = nullptr,
                        OrderWriteError* error = nullptr);
