// The save of the contract window as one chain over the model, the message box and the database:
// the input checks, the party checks, the status rules and duplicate checks with their questions,
// then the one write of the contract writer (OrderWrite.h) in one transaction; after it the
// completion message or what stopped the write, the event messages and the refresh of the screen
// that opened the window. Every stage can end the save with the window open and its input kept.
#pragma once

#include "rental/contract/OrderSaveVars.h"

#include <QString>

class OrderModel;

enum class OrderSaveEnd {
    Stopped, // a check or a failure ended the save; nothing of it is stored
    Saved,
};

// A contract changed elsewhere since it was loaded is refused (nothing written) with the offer to show
// the stored contract. A save cut off by a broken link says so: before the commit nothing is stored;
// after it the server is asked once the link is back, and a contract found stored is shown again, so
// that saving again never stores it twice. Until the server has told, every save only asks again.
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
