// The one way other screens open a stored contract in the contract window: the start page's panes,
// the lists, the timetable and the customer dialog go through it (those outside rental/ through an
// opener that wiring/FeatureScreens.cpp installs).
#pragma once

#include <QString>

class dlgUpdateOrderStep2;

// Loads the contract into the contract window as a detail view (pStep 1) for the screen whose
// refresh tag is `frm`, and shows it. False when the contract could not be read (the loader has
// told the user); a window created for it is then closed again.
bool OpenStoredOrder(int orderId, const QString& frm);
// The same, the window then titled `title` for the screen's command; the window, or null when the
// contract did not open.
dlgUpdateOrderStep2* OpenStoredOrderTitled(int orderId, const QString& frm, const QString& title);

// Opens the contract window for a contract entered at the counter as it leaves: out on rent from
// now, the user's staff and branch chosen, the end field focused, titled `title` and refreshing the
// screen whose tag is `frm`. `insuranceOnly` fixes the rent type to the insurance replacement.
// A contract left open in the window is closed first, after the user agreed to drop its unsaved
// changes; false when the user declined or the window would not close.
bool OpenDirectEntry(const QString& title, const QString& frm, bool insuranceOnly);
