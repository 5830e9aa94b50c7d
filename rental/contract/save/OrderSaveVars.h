// What the contract save works on beside the model: the window's variables that the loader, the
// save's stages and the writer read and set, and what only the window can do. Below the save
// (OrderSave.h), its stages and the writer (OrderWrite.h), which all take them.
#pragma once

#include "core/db/DBConnect.h"
#include "rental/contract/OrderFields.h"

#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>

// A party's customer row as the window took it up (loaded with the contract, picked into a panel, or
// as the window's last save left it), so that a save writes only what the clerk changed since and
// never over what another desk stored meanwhile (OrderPartyRows.h).
struct PartyRowSeen {
    int custCd = 0;     // 0: none taken up
    QString version;    // the row's version as read
    QVariantMap stored; // its party columns as read
    QVariantMap shown;  // the party's panel right after, as the save would write it
};
using PartyRowsSeen = std::array<PartyRowSeen, 3>; // renter, driver, second driver

// What keeps the save from writing over another workstation's save, or from repeating one whose
// outcome is unknown.
struct OrderSaveGuard {
    QString version;       // the stored contract's version as loaded; empty: not known, no check
    InDoubtCommit inDoubt; // a save whose commit answer was lost
    int inDoubtKey = 0;    // the contract that save wrote (its key drawn or loaded)
    PartyRowsSeen parties; // the parties' customer rows as taken up
};

// The window's variables that the loader and the save read and set, held once by the window.
struct OrderSaveVars {
    bool pboolAdd = false; // the contract is not stored yet
    int pStep = 0;         // 2: opened for a direct registration
    QString pFrm;          // the opener's refresh tag
    // As the loader remembered them.
    QString strOldStatus, strOldSDt, strOldEDt, strOldCarNm, strUseCnt;
    bool boolPaySave = false;   // the payments tab stores the contract before a payment
    bool boolNewRenter = false; // this save registered the renter
    OrderSaveGuard guard;
};

// How a save ended, as each stage of the chain hands it back up.
enum class OrderSaveEnd {
    Stopped, // a check or a failure ended the save; nothing of it is stored
    Saved,
};

// What only the window can do; each may be empty (tests, no window).
struct OrderSaveHooks {
    std::function<void(OrderParty)> selectParty;              // brings a party's panel forward
    std::function<void(const QString& control)> focusControl; // a control that is no field of the model
    std::function<void()> closeWindow;
    // Shows the stored contract again (the window's loader); false when it could not be read.
    std::function<bool(int orderId)> reload;
};
