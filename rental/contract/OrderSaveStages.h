// The stages of the contract save (OrderSave.h), each true when the save goes on.
#pragma once

#include "rental/contract/OrderSaveVars.h"
#include "rental/contract/OrderWrite.h"

#include <QString>

class OrderModel;

struct OrderSaveRun {
    OrderModel& model;
    OrderSaveVars& vars;
    const OrderSaveHooks& hooks;
    OrderWritePlan& plan; // what a check agreed with the user for the write to carry out

    void focus(OrderKey key) const;
    void select(OrderParty party) const;
    QString state() const; // the item data of the chosen status entry
};

// Rights, period, number, odometer at dispatch (a correction of the car's goes into the plan), rent,
// first name, licence dates.
bool CheckOrderInput(const OrderSaveRun& run);
// Registration numbers, contact, licence, insurance age by the party layout; the driver copy.
bool CheckOrderParties(const OrderSaveRun& run);
// Number fields whose text reads as no number, before anything is written.
bool CheckOrderValues(const OrderSaveRun& run);
// The rules of the returned and completed states and the start of a direct registration.
bool ApplyOrderStatusRules(const OrderSaveRun& run);
// Duplicate typed number and new parties' registration numbers, gConn open.
bool CheckOrderDuplicates(const OrderSaveRun& run);

// Two line breaks as the message boxes show them.
inline const QString kBreak2 = QStringLiteral("\r\n\r\n");
