#include "rental/OpenOrder.h"

#include "rental/dlgUpdateOrderStep2.h"

bool OpenStoredOrder(int orderId, const QString& frm) {
    if (orderId <= 0)
        return false;
    const bool created = !dlgUpdateOrderStep2::existing();
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::instance();
    w->pStep = 1;
    w->pFrm = frm;
    w->pboolAdd = false;
    int key = orderId;
    w->Sp_GetOrder(key);
    if (key <= 0) {
        if (created)
            w->close();
        return false;
    }
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}
