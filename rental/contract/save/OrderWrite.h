// The contract writer: every statement of one contract save runs here, inside the save's one
// transaction on gConn: the version lock of a stored contract, the parties' customer rows, the lock of
// the car, the car's odometer agreed to at dispatch, the contract row (SetOrder.h), the re-check of the
// car, the car's readings at return, the renter's points and level, and the commit. The questions have
// been asked before (the stages in OrderSave.h) and nothing here shows a message: what stopped the write
// comes back for the caller to show once the transaction is gone, so that no other workstation waits on the
// locked rows meanwhile; so does the one question that needs the locked car's record (MileQuestion).
#pragma once

#include "core/db/DBConnect.h"
#include "rental/contract/OrderPartyRows.h"
#include "rental/contract/save/OrderWriteError.h"

#include <QString>

class OrderModel;
struct OrderSaveVars;

// What the checks decided with the user and the writer carries out with the contract.
struct OrderWritePlan {
    // A dispatch's odometer reading of the car `mileCarId` (0: none). The writer compares it with the
    // car's record under the car's lock: when the record shows more, the user is asked whether the
    // record is wrong (MileQuestion) and the answer decides whether the reading is written into it.
    enum class MileAnswer { Unasked, Yes, No };
    int mileCarId = 0;
    qint64 carMile = 0;
    MileAnswer mileAnswer = MileAnswer::Unasked;
};

enum class OrderWriteEnd {
    Written,
    Failed,       // a reported failure or a refusal in `error`; nothing is stored
    Changed,      // the stored contract changed since the window loaded it; nothing is stored
    Gone,         // the stored contract is no longer there
    CarBusy,      // another contract took the car meanwhile; nothing is stored
    PartyChanged, // another desk changed a party's customer row where the clerk did; nothing is stored
    MileQuestion, // the car's record shows more than the dispatch's reading and the user was not yet
                  // asked about it; nothing is stored
};

struct OrderWriteResult {
    OrderWriteEnd end = OrderWriteEnd::Failed;
    int key = 0;           // the contract's key (drawn for a new one)
    QString orderNo;       // its number as stored
    QString version;       // its new version, for a window that stays open (payments)
    OrderWriteError error; // shown by the caller
    InDoubtCommit inDoubt; // the commit was sent and its answer lost
    PartyClash party;      // with PartyChanged: whose row, which columns
};

// Writes the contract in one transaction on the open gConn. On success the model's party codes are
// the stored customers' (the caller writes the key and number), and a window that stays open has
// the parties' rows taken up as the save left them; on failure the model and `vars` are as they were.
OrderWriteResult WriteOrder(OrderModel& m, OrderSaveVars& vars, const OrderWritePlan& plan);

// Shows a refusal of the contract row: the box first, then the message.
void ShowOrderWriteError(OrderModel& m, const OrderWriteError& error);
