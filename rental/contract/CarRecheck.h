// Whether the open contract's car is still free over the period in its fields, and the free cars of
// its model: both on the suite's one busy rule, the contract's own row left out (an insurance
// replacement out without an end date still blocks).
#pragma once

#include "fleet/status/CarAvailability.h"
#include "rental/contract/OrderModel.h"

#include <QList>

// The rule for the contract's period: `startOffset` -1 opens the window a minute earlier (the tree
// of free cars). `period.kind` is not Full when the fields form no period.
BusyCarRule ContractBusyRule(const OrderModel& m, int startOffset = 0);

// True when the contract's car is free: the period length, the rent type by length (an insurance
// replacement keeps its type), the standard rent through the car's model and the charges are then
// recomputed. False, with nothing changed, while gBusy is set, without a car, for a period that
// forms no times, a busy car or a failed read (reported).
bool CheckCarFree(OrderModel& m);

// The same re-check telling its outcomes apart: a failed open or read (already reported) is not a
// busy car, so that no double booking is claimed that was never checked.
enum class CarFreeResult { Free, Busy, Failed, NotChecked };
CarFreeResult RecheckCarFree(OrderModel& m);

// The window's message for a car that the period asked for finds busy ("대여불가"), its text and
// title.
void ShowCarBusy();
QString CarBusyText();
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
