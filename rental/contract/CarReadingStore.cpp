/*
 * Turns a typed mileage or fuel reading into a number and stores it on both the car and the
 * contract in one transaction, so neither row changes without the other. The contract's version is
 * checked before the updates and read again after them, still inside the transaction. The caller's
 * copy is replaced only after the commit, so a failed save leaves it as it was.
 */
#include "rental/contract/CarReadingStore.h"

#include "core/db/DBConnect.h"
#include "core/db/RowVersion.h"

std::optional<qint64> ParseCarReading(CarReading kind, const QString& text) {
    // Commas are dropped wherever they stand, so "12,500" gives 12500; a sign, a decimal point or
    // an inner blank fails the digit test below.
    const QString bare = QString(text).remove(u',').trimmed();
    if (bare.isEmpty() || bare.size() > 15)
        return std::nullopt;
    for (QChar c : bare) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qint64 value = bare.toLongLong(); // at most 15 digits: always fits
    // Fuel runs from 0 to 100 inclusive, while mileage is bound only by the 15 digits.
    if (kind == CarReading::Fuel && value > 100)
        return std::nullopt;
    return value;
}

namespace {

// The two rows in the open transaction; the contract's version first when the window knows it.
WriteResult writeReading(bool mile, int carId, int orderId, qint64 value, QString* orderVersion) {
    const StoredRow contract{"RentOrder", "OrderID", orderId};
    if (orderVersion && !orderVersion->isEmpty()) {
        const WriteResult r = LockRowVersion(contract, *orderVersion);
        if (r != WriteResult::Done)
            return r;
    }
    DbRecordset car, order;
    if (!ExecSQL(mile ? QStringLiteral("UPDATE Car SET Mile = ? WHERE CarID = ? RETURNING CarID")
                      : QStringLiteral("UPDATE Car SET RemainFuel = ? WHERE CarID = ? RETURNING CarID"),
                 {value, carId}, &car))
        return WriteResult::Failed;
    if (!ExecSQL(mile ? QStringLiteral("UPDATE RentOrder SET PreMile = ? WHERE OrderID = ? RETURNING OrderID")
                      : QStringLiteral("UPDATE RentOrder SET PreOil = ? WHERE OrderID = ? RETURNING OrderID"),
                 {value, orderId}, &order))
        return WriteResult::Failed;
    // RETURNING yields a row only for a matched key. If either is missing, Gone keeps the caller
    // from committing, which also undoes the update that did match.
    if (car.recordCount() == 0 || order.recordCount() == 0)
        return WriteResult::Gone;
    if (orderVersion && ReadRowVersion(contract, orderVersion) != WriteResult::Done)
        return WriteResult::Failed;
    return WriteResult::Done;
}

} // namespace

WriteResult ApplyCarReading(CarReading kind, int carId, int orderId, qint64 value, QString* orderVersion) {
    if (!OpenDB() && !OpenDB())
        return WriteResult::Failed;
    WriteResult result = WriteResult::Failed;
    {
        // The inner block ends the transaction before CloseDB runs below.
        DbTransaction tx;
        if (!tx.started())
            return WriteResult::Failed;
        // The version changes only when the transaction is stored.
        QString version = orderVersion ? *orderVersion : QString();
        result = writeReading(kind == CarReading::Mile, carId, orderId, value, orderVersion ? &version : nullptr);
        if (result == WriteResult::Done) {
            result = tx.commit() ? WriteResult::Done : WriteResult::Failed;
            if (result == WriteResult::Done && orderVersion)
                *orderVersion = version;
        }
    }
    if (result != WriteResult::Failed)
        CloseDB(); // the transaction rolled back unless it was stored
    return result;
}
