// The contract loader's work on the model: a stored contract row shown as a freshly opened window
// would show it, and its parties read from their customer rows. The window adds what lives only in
// its widgets (labels, buttons, the number box's lock) from the result.
#pragma once

#include "core/db/DbRecordset.h"
#include "rental/contract/OrderLoadRules.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderSaveVars.h"

#include <QVariantMap>

// What the window shows of a loaded contract beyond the model's values.
struct LoadedOrder {
    QString orderStatus, sDt, eDt, carSubIdNm; // remembered for the save
    bool orderNoTouched = false;                // false: an empty stored number leaves the box as it is
    bool orderNoLocked = true;
    bool dispatchButton = false;
    OverTimeLabels overLabels;
    QString discountLabel;
    bool carPickerLocked = false; // an insurance replacement
    QString inArea, outArea;      // the place boxes' tooltips
    QString regLine, editLine;    // the two stamp lines; editLine empty when never edited
    int renterKey = 0, driverKey = 0, secondKey = 0;
};

// The row's columns under the field table's spelling of their names (the server folds them).
QVariantMap OrderRowMap(const DbRecordset& row);

// Fills the model from the contract row as the load does before it reads the parties: the key, the
// number, the status choices, the contract, car, period, charge, insurance and slot fields, the
// derived captions. The model must hold a fresh contract and the busy flag must be set, so that no
// change rule runs. `autoOrderNo` is the numbering mode ("0" manual).
LoadedOrder ShowStoredOrder(OrderModel& model, const DbRecordset& row, int orderId, const QString& autoOrderNo);

// Reads the parties' customer rows on gConn (one read when renter and driver are one customer) and
// shows them, each row taken up in *seen as its panel shows it (the save's guard); a party without a
// row keeps its fields and key as they were. Returns the renter's count of contracts that were not
// cancelled (empty without a renter row) and, in *reads, the number of customer reads made.
QString ShowOrderParties(OrderModel& model, const LoadedOrder& loaded, PartyRowsSeen* seen,
                         int* reads = nullptr);
