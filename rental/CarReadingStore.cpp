/*
 * Checks a typed mileage or fuel reading and writes it to both the car and the rental order in one
 * transaction. ParseCarReading gives the number or nothing, and ApplyCarReading commits it only
 * when both rows were found.
 */
#include "rental/CarReadingStore.h"

#include "core/DBConnect.h"

// Commas are dropped wherever they stand, so "12,345" gives 12345. A sign, a decimal point or a
// letter makes the whole text invalid. Fuel must also lie within 0 to 100.
std::optional<qint64> ParseCarReading(CarReading kind, const QString& text) {
    const QString bare = QString(text).remove(u',').trimmed();
    if (bare.isEmpty() || bare.size() > 15)
        return std::nullopt;
    for (QChar c : bare) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qint64 value = bare.toLongLong(); // at most 15 digits: always fits
    if (kind == CarReading::Fuel && value > 100)
        return std::nullopt;
    return value;
}

WriteResult ApplyCarReading(CarReading kind, int carId, int orderId, qint64 value) {
    if (!OpenDB() && !OpenDB())
        return WriteResult::Failed;
    const bool mile = kind == CarReading::Mile;
    WriteResult result = WriteResult::Failed;
    {
        // Has its own block so that the transaction has ended before CloseDB() below.
        DbTransaction tx;
        if (!tx.started())
            return WriteResult::Failed;
        DbRecordset car, order;
        // RETURNING yields one record per updated row, so an empty record set later shows that the
        // id matched nothing.
        if (!ExecSQL(mile ? QStringLiteral("UPDATE Car SET Mile = ? WHERE CarID = ? RETURNING CarID")
                          : QStringLiteral("UPDATE Car SET RemainFuel = ? WHERE CarID = ? RETURNING CarID"),
                     {value, carId}, &car))
            return WriteResult::Failed;
        if (!ExecSQL(mile ? QStringLiteral("UPDATE RentOrder SET PreMile = ? WHERE OrderID = ? RETURNING OrderID")
                          : QStringLiteral("UPDATE RentOrder SET PreOil = ? WHERE OrderID = ? RETURNING OrderID"),
                     {value, orderId}, &order))
            return WriteResult::Failed;
        if (car.recordCount() == 0 || order.recordCount() == 0)
            result = WriteResult::Gone; // the transaction rolls back
        else
            result = tx.commit() ? WriteResult::Done : WriteResult::Failed;
    }
    if (result != WriteResult::Failed)
        CloseDB();
    return result;
}
