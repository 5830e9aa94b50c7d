/*
 * Refreshes the statement lines of the given view, then has an open contract window read its
 * billed amount again. It works only on a window that already exists and never creates one.
 */
#include "rental/contract/ui/StatementRefresh.h"

#include "core/db/DBConnect.h"
#include "core/settings/SetupData.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/payments/PaymentSummary.h"
#include "rental/payments/ui/dlgRentPaymentView.h"

#include <QWidget>

void RefreshAfterViewStatement(dlgRentPaymentView* view) {
    if (view)
        view->Sp_GetRentPrint();
    dlgUpdateOrderStep2* window = dlgUpdateOrderStep2::existing();
    if (!window || !window->isVisible())
        return;
    const OrderModel* m = window->model();
    if (!UsesClaimedTotal(GetLongPayType(), m->text(OrderKey::rentType)))
        return;
    // An unstored contract has an empty key tag, which fails the conversion and ends here.
    bool isKey = false;
    const int key = m->tag(OrderKey::orderKey).trimmed().toInt(&isKey);
    if (!isKey)
        return;
    if (OpenDB() || OpenDB())
        window->Sp_GetPrintPay(key);
    CloseDB();
}
