/*
 * Runs a rate-reading callback between OpenDB and CloseDB, with a busy guard that outlives the
 * connection.
 */
#include "fleet/models/ui/RateActivation.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"

void ActivateRates(QWidget* dialog, const std::function<void()>& read) {
    if (gBusy)
        return;
    BusyGuard busy(dialog);
    if (!OpenDB() && !OpenDB())
        return;
    read();
    CloseDB();
}
