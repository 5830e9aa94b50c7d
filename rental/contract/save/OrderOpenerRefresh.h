// The screen that a saved contract refreshes, by the tag of the screen that opened the window.
#pragma once

#include <QString>

// The screen for the opener's tag, and the member called on it. An empty form for "CUSTOMER",
// which refreshes nothing.
struct OrderOpenerRefresh {
    QString form;
    const char* member = nullptr;
};
OrderOpenerRefresh OpenerRefreshFor(const QString& frm);
// Calls the refresh on the screen when it is open; never opens one. True when it was called.
bool RefreshOrderOpener(const QString& frm);
