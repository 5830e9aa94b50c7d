// Whether the open contract's car is still free over the period in its fields, and the free cars of
// its model: both on the suite's one busy rule, the contract's own row left out (an insurance
// replacement out without an end date still blocks).
#pragma once

#include "fleet/status/CarAvailability.h"
#include "rental/contract/OrderModel.h"

#include <QList>

#include <optional>

// The rule for the contract's period: `startOffset` -1 opens the window a minute earlier (the tree
// of free cars). `period.kind` is not Full when the fields form no period.
BusyCarRule ContractBusyRule(const OrderModel& m, int startOffset = 0);

// True when the contract's car is free: the period length, the rent type by length (an insurance
// replacement keeps its type), the standard rent through the car's model and the charges are then
// recomputed. False, with nothing changed, while gBusy is set, without a car, for a period that
// forms no times, a busy car or a failed read (reported).
bool CheckCarFree(OrderModel& m);

// The contract that holds a car the rule finds busy: its number, whether it is out, and its hold as
// "YYYY-MM-DD HH:MM" (empty for an end it does not know).
struct CarHolder {
    QString orderNo, from, to;
    bool out = false;
};
// The contract that makes car `carId` busy by `rule` on gConn, a rental out first; with `anyOut` a
// rental out on the car counts whatever its period (a dispatch puts one car out once). False, and
// nothing reported, when none is found or the read fails: the message then names no contract.
bool ReadCarHolder(int carId, const BusyCarRule& rule, bool anyOut, CarHolder* out);

// The same re-check telling its outcomes apart: a failed open or read (already reported) is not a
// busy car, so that no double booking is claimed that was never checked. A busy car names its
// holder in `holder` when it is found.
enum class CarFreeResult { Free, Busy, Failed, NotChecked };
CarFreeResult RecheckCarFree(OrderModel& m, std::optional<CarHolder>* holder = nullptr);

// The holder of the contract's car over the contract's period, read on gConn (see ReadCarHolder).
std::optional<CarHolder> ContractCarHolder(const OrderModel& m);

// The message for a car that the period asked for finds busy ("대여불가"), its text and title: the
// holding contract named when it is known, a car not yet back told so.
void ShowCarBusy(const std::optional<CarHolder>& holder = std::nullopt);
QString CarBusyText(const std::optional<CarHolder>& holder = std::nullopt);
QString CarBusyTitle();

// One free car of the contract's model: key "M" and the CarID, text "plate (fuel/gear)".
struct FreeCarNode {
    QString key, text;
};
// The free cars in service of the contract's model, of the user's branch `agentCd` (0 every branch),
// by plate. False when the read failed (reported) or the period forms no times.
bool ReadFreeCarTree(const OrderModel& m, int agentCd, QList<FreeCarNode>* out);

// What the contract takes over from a car picked in the tree of free cars.
struct TreeCarReading {
    qint64 mile = 0, remainFuel = 0;
    QString agentCd, inSuRemark, changeTypeNm, fuelTypeNm;
};
// False when the read failed (reported) or the car is gone.
bool ReadTreeCar(int carId, TreeCarReading* out);
