// The rental state that the vehicle list and the vehicle record show for a car: the state of its
// latest contract. One fragment, so that every list that shows a car's state (the vehicle list and
// record, the garage and insurance lists, the cars of a model and of a branch) and the index behind
// it agree.
#pragma once

#include <QString>

// The state name (system code group '13') of the latest contract of the car whose key is the SQL
// expression `carId`; Null when the car has none. A rental out comes first, whatever bookings follow
// it; then a reservation without an end date, which runs on past every dated end; otherwise the one
// with the latest end date, the higher number on the same day; a finished or cancelled contract
// without an end date comes after every dated one.
QString CarLatestRentStatusSql(const QString& carId);
// The state code (OrderStatus) of that same contract, for a list that names the code itself.
QString CarLatestRentStatusCodeSql(const QString& carId);

// The vehicle list's column: that state for a car in service or with a rental of any rent type out
// now, "-" for any other car (under repair, sold, ... with nothing out).
QString CarListRentStatusSql(const QString& carId, const QString& carStatus);
