// The one way other screens open a stored contract in the contract window: the start page's panes,
// the lists, the timetable and the customer dialog go through it (those outside rental/ through an
// opener that shell/Screens.cpp installs).
#pragma once

#include <QString>

// Loads the contract into the contract window as a detail view (pStep 1) for the screen whose
// refresh tag is `frm`, and shows it. False when the contract could not be read (the loader has
// told the user); a window created for it is then closed again.
bool OpenStoredOrder(int orderId, const QString& frm);
