// The check of the contract window's planned period before its car is re-checked and its rent
// priced again: the first fault of a fixed order is told in a box, the field at fault emptied
// and/or focused.
#pragma once

#include "rental/contract/OrderModel.h"
#include "rental/tariff/OrderPeriod.h"

#include <QDate>
#include <optional>

// The six period fields of the contract.
PeriodFields ContractPeriod(const OrderModel& m);

// True when the period is worth checking. False (nothing shown) while gBusy is set. `anyMinute`
// lets any minute through instead of the ten-minute steps; `today` is the office's date.
// An insurance replacement is not held to the hour and minute forms, but any period that forms
// two times must end after it starts. `left` is the period box the user has just left: a period
// that runs backwards blames that box's side (the end's without one), and only the box in error is
// emptied: the date when the days run backwards, else the hour, or the minute when only the minutes
// do.
bool CheckPeriodInput(OrderModel& m, bool anyMinute, const QDate& today,
                      std::optional<OrderKey> left = std::nullopt);

// What keeps a contract's period from being stored: the box at fault and the message naming it.
struct PeriodFault {
    OrderKey key;
    QString message, title;
};

// A contract that is reserved, out, returned or completed (state "0", "2", "3", "4") is stored only
// with a whole period that ends after it starts; the other states are not held to it. Only an
// insurance replacement or a long-term rental that is reserved or out may leave its end open
// (no end date, "무기한"). The boxes have passed the save's form checks; nothing when the period
// may be stored.
std::optional<PeriodFault> StoredPeriodFault(const PeriodFields& f, const QString& state, const QString& rentType);
