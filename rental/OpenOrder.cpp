#include "rental/OpenOrder.h"

#include "core/Session.h"
#include "rental/dlgUpdateOrderStep2.h"

#include <QPointer>

bool OpenStoredOrder(int orderId, const QString& frm) {
    // Another procedure at work: nothing loads, and no window is made for it.
    if (orderId <= 0 || gBusy)
        return false;
    const bool created = !dlgUpdateOrderStep2::existing();
    QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::instance();
    const QString title = w->windowTitle(), oldFrm = w->pFrm;
    const int oldStep = w->pStep;
    const bool oldAdd = w->pboolAdd;
    w->setWindowTitle(QStringLiteral("대여정보 상세보기"));
    w->pboolAdd = false;
    w->pStep = 1;
    w->pFrm = frm;
    int key = orderId;
    if (w->Sp_GetOrder(key))
        return true;
    // A window made for this contract goes again; one that was open keeps what it showed.
    if (created && w) {
        delete w.data();
    } else if (w) {
        w->setWindowTitle(title);
        w->pFrm = oldFrm;
        w->pStep = oldStep;
        w->pboolAdd = oldAdd;
    }
    return false;
}
