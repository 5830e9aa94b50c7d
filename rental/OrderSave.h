// The save of the contract window as one chain over the model, the message box and the database:
// the input checks, the party checks, the status rules and duplicate checks, then in one transaction
// the parties' customer rows, the contract row, the car's readings, the renter's points and level;
// after the commit the completion message, the event messages and the refresh of the screen that
// opened the window. Every stage can end the save with the window open and its input kept.
#pragma once

#include "rental/OrderFields.h"

#include <QString>
#include <functional>

class OrderModel;

// The window's variables that the save reads and sets.
struct OrderSaveVars {
    bool pboolAdd = false; // the contract is not stored yet
    int pStep = 0;         // 2: opened for a direct registration
    QString pFrm;          // the opener's refresh tag
    // As the loader remembered them.
    QString strOldStatus, strOldSDt, strOldEDt, strOldCarNm, strUseCnt;
    bool boolPaySave = false;   // the payments tab stores the contract before a payment
    bool boolNewRenter = false; // this save registered the renter
};

// What only the window can do; each may be empty (tests, no window).
struct OrderSaveHooks {
    std::function<void(OrderParty)> selectParty;              // brings a party's panel forward
    std::function<void(const QString& control)> focusControl; // a control that is no field of the model
    std::function<void()> closeWindow;
};

enum class OrderSaveEnd {
    Stopped, // a check or a failure ended the save; nothing of it is stored
    Saved,
};

OrderSaveEnd SaveOrder(OrderModel& model, OrderSaveVars& vars, const OrderSaveHooks& hooks = {});

// The screen that a saved contract refreshes for the opener's tag, and the member called on it.
// An empty form for "CUSTOMER", which refreshes nothing.
struct OrderOpenerRefresh {
    QString form;
    const char* member = nullptr;
};
OrderOpenerRefresh OpenerRefreshFor(const QString& frm);
// Calls the refresh on the screen when it is open; never opens one. True when it was called.
bool RefreshOrderOpener(const QString& frm);
