// A refusal of the contract's write, for the caller to show once its transaction is gone: shared by
// the contract row (SetOrder.h) and the writer around it (OrderWrite.h).
#pragma once

#include "core/db/DBConnect.h"
#include "rental/contract/OrderFields.h"

#include <QString>
#include <optional>

// A message with the box it concerns, or the database's own error.
struct OrderWriteError {
    QString text, title;
    std::optional<OrderKey> focus;
    DbError db;
    // The database refused the row because another contract holds its car: the writer names that
    // contract once the transaction is gone.
    bool carBusy = false;
    bool isSet() const { return !text.isEmpty() || db.isSet(); }
};
