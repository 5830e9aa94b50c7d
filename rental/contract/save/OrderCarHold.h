// The contract save's guard against a double booking: while the save's transaction runs, the row of
// the car that the contract is to hold stays locked, and once the contract row is written the busy
// rule is asked again with that row left out. Two workstations saving one car for overlapping
// periods at the same moment thus meet at the lock, and the second finds the first's booking.
#pragma once

#include "core/db/DbError.h"
#include "fleet/status/CarAvailability.h"
#include "rental/contract/CarRecheck.h"

#include <QString>
#include <optional>

class OrderModel;

// A write that the database refused because the row would hold its car over another contract's
// hold, or put out a car that is out on another (a writer past the car's lock): the clerk is told
// of the busy car, not of the error.
bool IsCarHoldClash(const DbError& error);

// Locks a car's row ("?" the CarID) until the transaction ends; its answer is the car's key and
// odometer (Mile).
QString CarRowLockSql();

// What a contract row holds: its car, and the period over which the busy rule counts the row
// against other contracts (Full while it holds the car by a period).
struct HeldCar {
    int carId = 0;      // 0: no car, or a state that never names one for a hold
    bool holds = false; // a reservation or a rental out; false for a temporary contract
    bool out = false;   // a rental out: overdue, it is busy for any period
    RentPeriod period;  // a temporary contract's as the reservation it would be
    bool sameAs(const HeldCar& o) const;
};

// What the contract row holds, read on gConn; `found` false when there is no such row. False after a
// reported failure.
bool ReadHeldCar(int orderId, HeldCar* out, bool* found);

// One save on gConn, inside its transaction.
class OrderCarHold {
public:
    // Before the contract row is written: remembers what the stored row holds (`orderId` 0 for a
    // new contract) and locks the car the model names when the save leaves the contract reserved,
    // out or temporary. False after a reported failure.
    bool lock(const OrderModel& m, int orderId);
    // The same for a command that changes a stored contract's state in place (the reservation
    // list's dispatch): locks the car the stored row names.
    bool lockStored(int orderId);
    // After the row is written: when it names a car that the save gave it, or whose car, period or
    // hold the save changed (a dispatch among them: another rental out and overdue blocks it),
    // asks the busy rule for that car with the row itself left out. Free when no check was needed;
    // Failed after a reported failure.
    CarFreeResult recheck(int orderId);
    // The odometer of the car locked by lock() as the lock read it; nullopt when no car was locked
    // or its record has none.
    std::optional<qint64> lockedMile(int carId) const {
        return carId > 0 && carId == m_locked ? m_mile : std::nullopt;
    }

private:
    bool lockCar(int carId);
    int m_locked = 0;
    std::optional<qint64> m_mile;
    bool m_stored = false;
    HeldCar m_before;
};
