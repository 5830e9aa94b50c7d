/*
 * Holds what the save's stages share: cursor and panel requests, message boxes that turn into a
 * bool, and trimmed readings of the model. It also settles a save whose commit answer was lost.
 * For that it asks the server for the outcome, forgets the doubt once the outcome is known and, if
 * the contract was stored, brings the window into line with it.
 */
#include "rental/contract/save/OrderSaveRun.h"

#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/db/RowVersion.h"
#include "core/db/SaveOutcome.h"
#include "core/db/WriteResult.h"
#include "core/settings/Session.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderOpenerRefresh.h"

namespace {

using K = OrderKey;

StoredRow storedOrder(int orderId) {
    return {"RentOrder", "OrderID", orderId};
}

// The stored contract shown again: through the window's loader, or, without a window, its key,
// number and version in the model, so that the next save updates it instead of storing it again.
void showStoredOrder(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks, int key) {
    if (hooks.reload && hooks.reload(key))
        return;
    QString version, orderNo;
    // The conditions run left to right: connection, row version, then the number. If one of them
    // fails, orderNo stays empty.
    if ((gConn.isOpen() || OpenDB()) && ReadRowVersion(storedOrder(key), &version) == WriteResult::Done &&
        OpenRs(QStringLiteral("SELECT OrderNo FROM RentOrder WHERE OrderID = ?"), {key}) && !gRs.atEnd())
        orderNo = gRs.text(u"OrderNo").trimmed();
    const bool was = gBusy;
    gBusy = true;
    m.setTag(K::orderKey, QString::number(key));
    m.setText(K::orderNo, orderNo);
    gBusy = was;
    // From here on the contract counts as an existing one, and the version just read is what the
    // next save has to compare with.
    vars.pboolAdd = false;
    vars.guard.version = version;
}

} // namespace

void OrderSaveRun::focus(OrderKey key) const {
    Q_EMIT model.focusWanted(key, false);
}

void OrderSaveRun::select(OrderParty party) const {
    if (hooks.selectParty)
        hooks.selectParty(party);
}

QString OrderSaveRun::state() const {
    return model.tag(OrderKey::status).trimmed();
}

namespace SaveStage {

bool error(const QString& text, const QString& title) {
    MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
    return false;
}

bool warn(const QString& text, const QString& title) {
    return MsgBox(text, MsgIcon::Warning, MsgButtons::YesNo, title) == MsgAnswer::Yes;
}

bool ask(const QString& text, const QString& title) {
    return MsgBox(text, MsgIcon::Question, MsgButtons::YesNo, title) == MsgAnswer::Yes;
}

QString trimmed(const OrderModel& m, OrderKey key) {
    return m.text(key).trimmed();
}

} // namespace SaveStage

void SettleOrderInDoubt(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks) {
    const QString title = QStringLiteral("대여 저장확인");
    const CommitFate fate =
        gConn.isOpen() || OpenDB() ? AskCommitFate(vars.guard.inDoubt) : CommitFate::Unknown;
    // Taken out before the window is reloaded, since the reload hook may change what vars holds.
    const int key = vars.guard.inDoubtKey;
    if (fate != CommitFate::Unknown)
        vars.guard.inDoubt = {};
    // The connection is closed before the message box, so that it is not held open while the box
    // waits for the clerk.
    if (fate != CommitFate::Committed) {
        CloseDB();
        ShowSaveInDoubt(fate, title);
        return;
    }
    ShowSaveInDoubt(fate, title, QStringLiteral("서버에 저장된 계약을 다시 불러와 보여 드립니다."));
    // Has to run before CloseDB, because without a reload hook it reads over this connection.
    showStoredOrder(m, vars, hooks, key);
    CloseDB();
    RefreshOrderOpener(vars.pFrm);
}
