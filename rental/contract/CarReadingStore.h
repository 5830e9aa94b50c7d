// The odometer or fuel reading at dispatch written at once into the car (its current state) and
// into the stored contract, both rows or neither.
#pragma once

#include "core/db/WriteResult.h"

#include <QString>
#include <optional>

enum class CarReading { Mile, Fuel };

// The box's text as the reading to write: thousands separators dropped; an odometer is a whole
// number from 0, a fuel level a whole percent from 0 to 100. Nothing for any other text.
std::optional<qint64> ParseCarReading(CarReading kind, const QString& text);

// Car.Mile and RentOrder.PreMile, or Car.RemainFuel and RentOrder.PreOil, in one transaction on
// gConn (opened and closed here). Gone when the car or the contract no longer exists. With the
// contract's version as the window loaded it, a contract changed since is Changed (nothing written),
// and the version after the write comes back in it.
WriteResult ApplyCarReading(CarReading kind, int carId, int orderId, qint64 value, QString* orderVersion = nullptr);
