// The contract row: one INSERT of a new contract (its number of the day drawn just before it, its
// key returned) or one UPDATE of a stored one, formed from the contract model. Runs on gConn inside
// the caller's transaction and validates nothing beyond reading its numbers.
#pragma once

#include "core/WriteResult.h"

#include <QString>
#include <QStringList>

class OrderModel;

// The columns of the insert and of the update, in statement order.
const QStringList& OrderInsertColumns();
const QStringList& OrderUpdateColumns();

// Writes the contract: `add` inserts, otherwise the row whose key is the tag of LblTitle(0) is
// updated. The new key and the stored number come back in *key and *orderNo; the model's key and
// number are left to the caller, which writes them once its transaction is committed. An update of
// an insurance replacement that has a dispatch time first sets the start boxes from it. Failed after
// a reported error (also a number field that holds no number); Gone when no row has the key.
WriteResult Sp_SetOrder(OrderModel& model, bool add, int* key = nullptr, QString* orderNo = nullptr);
