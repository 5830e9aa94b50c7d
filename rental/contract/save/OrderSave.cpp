#include "rental/contract/save/OrderSave.h"

#include "core/db/DBConnect.h"
#include "core/db/RowVersion.h"
#include "core/db/SaveOutcome.h"
#include "core/db/WriteResult.h"
#include "core/settings/Session.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderSaveInput.h"

using K = OrderKey;

OrderSaveEnd SaveOrder(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks) {
    if (gBusy)
        return OrderSaveEnd::Stopped;
    if (vars.guard.inDoubt.isSet()) {
        // Nothing is saved again before the server has told what became of the last save.
        SettleOrderInDoubt(m, vars, hooks);
        return OrderSaveEnd::Stopped;
    }
    // A contract another desk saved since this window read it (a return already taken there) is
    // told before any question of this save; the write checks again under the row's lock.
    if (!vars.pboolAdd && !vars.guard.version.isEmpty()) {
        if (!OpenDB() && !OpenDB())
            return OrderSaveEnd::Stopped; // reported
        QString stored;
        const WriteResult r =
            ReadRowVersion({"RentOrder", "OrderID", m.tag(K::orderKey).trimmed().toInt()}, &stored);
        CloseDB();
        if (r == WriteResult::Failed)
            return OrderSaveEnd::Stopped;
        if (r == WriteResult::Gone) {
            ShowRecordGone(QStringLiteral("대여 수정"));
            return OrderSaveEnd::Stopped;
        }
        if (stored != vars.guard.version) {
            if (AskReloadChanged(QStringLiteral("대여 수정")) && hooks.reload)
                hooks.reload(m.tag(K::orderKey).trimmed().toInt());
            return OrderSaveEnd::Stopped;
        }
    }
    OrderWritePlan plan;
    const OrderSaveRun run{m, vars, hooks, plan};
    return CheckOrderInput(run);
}
