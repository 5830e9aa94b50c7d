// The contract save: the chain of stages with their questions, the one write (OrderWrite.h), then
// the messages and the refresh of the opener.
#include "rental/contract/OrderSave.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/app/OpenForms.h"
#include "core/db/RowVersion.h"
#include "core/db/SaveOutcome.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "core/db/WriteResult.h"
#include "rental/contract/CarRecheck.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/OrderPartyRows.h"
#include "rental/contract/OrderSaveStages.h"
#include "rental/contract/OrderWrite.h"

namespace {

using K = OrderKey;

QString trimmed(const OrderModel& m, OrderKey key) {
    return m.text(key).trimmed();
}

QString messageText(const OrderModel& m, int kind) {
    QString text = GetSMS_Msg(kind);
    text.replace(QStringLiteral("[받는사람]"), m.text(K::renterName));
    text.replace(QStringLiteral("[계약번호]"), m.text(K::orderNo));
    if (!trimmed(m, K::startDate).isEmpty())
        text.replace(QStringLiteral("[대여예정일]"), m.text(K::startDate));
    if (!trimmed(m, K::endDate).isEmpty())
        text.replace(QStringLiteral("[반납예정일]"), m.text(K::endDate));
    if (!trimmed(m, K::model).isEmpty())
        text.replace(QStringLiteral("[차량명칭]"), m.text(K::model));
    return text;
}

QList<int> messageKinds(const OrderModel& m, const OrderSaveVars& vars, bool added) {
    if (added)
        return vars.boolNewRenter ? QList<int>{3} : QList<int>{};
    const QString state = m.tag(K::status).trimmed();
    QList<int> kinds;
    if (vars.strOldStatus == u"3" && state == u"4")
        kinds << 4;
    if (m.text(K::startDate) != vars.strOldSDt)
        kinds << 5;
    if (m.text(K::endDate) != vars.strOldEDt)
        kinds << 6;
    if (m.text(K::model) != vars.strOldCarNm)
        kinds << 7;
    if ((state == u"1" || state == u"5") && vars.strOldStatus != u"1" && vars.strOldStatus != u"5")
        kinds << 8;
    return kinds;
}

StoredRow storedOrder(int orderId) {
    return {"RentOrder", "OrderID", orderId};
}

// The stored contract shown again: through the window's loader, or, without a window, its key,
// number and version in the model, so that the next save updates it instead of storing it again.
void showStoredOrder(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks, int key) {
    if (hooks.reload && hooks.reload(key))
        return;
    QString version, orderNo;
    if ((gConn.isOpen() || OpenDB()) && ReadRowVersion(storedOrder(key), &version) == WriteResult::Done &&
        OpenRs(QStringLiteral("SELECT OrderNo FROM RentOrder WHERE OrderID = ?"), {key}) && !gRs.atEnd())
        orderNo = gRs.text(u"OrderNo").trimmed();
    const bool was = gBusy;
    gBusy = true;
    m.setTag(K::orderKey, QString::number(key));
    m.setText(K::orderNo, orderNo);
    gBusy = was;
    vars.pboolAdd = false;
    vars.guard.version = version;
}

// Asks the server what became of the save whose commit answer was lost, tells the user and shows
// what the server holds; while the server cannot be asked, the question stays for the next save.
void settleInDoubt(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks) {
    const QString title = QStringLiteral("대여 저장확인");
    const CommitFate fate =
        gConn.isOpen() || OpenDB() ? AskCommitFate(vars.guard.inDoubt) : CommitFate::Unknown;
    const int key = vars.guard.inDoubtKey;
    if (fate != CommitFate::Unknown)
        vars.guard.inDoubt = {};
    if (fate != CommitFate::Committed) {
        CloseDB();
        ShowSaveInDoubt(fate, title);
        return;
    }
    ShowSaveInDoubt(fate, title, QStringLiteral("서버에 저장된 계약을 다시 불러와 보여 드립니다."));
    showStoredOrder(m, vars, hooks, key);
    CloseDB();
    RefreshOrderOpener(vars.pFrm);
}

// A party's row changed at another desk where the clerk changed it too; true when the clerk wants
// the row as it is now.
bool askReloadParty(const PartyClash& clash, const QString& title) {
    QStringList columns;
    for (const QString& c : clash.columns)
        columns << PartyColumnCaption(c);
    const QString who = clash.name.isEmpty() ? QStringLiteral("고객번호 %1").arg(clash.custCd) : clash.name;
    return MsgBox(QStringLiteral("고객정보 수정확인 : 이 창을 연 뒤에 다른 곳에서 ") + who +
                      QStringLiteral(" 고객의 정보(") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(")를 수정하였습니다. 이 창에서도 같은 항목을 고쳤으므로, 다른 곳에서 "
                                     "저장한 내용을 덮어쓰지 않도록 대여건을 저장하지 않았습니다.") +
                      kBreak2 +
                      QStringLiteral(
                          "고객 정보를 다시 불러오시겠습니까? (예: 그 항목은 저장된 값으로 바뀌고 이 창에서 "
                          "고친 다른 내용은 그대로 남습니다. 아니오: 화면은 그대로입니다)"),
                  MsgIcon::Question, MsgButtons::YesNo, title) == MsgAnswer::Yes;
}

// The clerk's answer Yes: the customer's row comes into the window's panels.
void reloadParty(OrderModel& m, OrderSaveVars& vars, const PartyClash& clash, const QString& title) {
    if (!OpenDB() && !OpenDB())
        return; // reported
    const WriteResult r = ShowPartyRowAgain(m, vars.guard.parties, clash);
    CloseDB();
    if (r == WriteResult::Gone)
        ShowRecordGone(title);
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

OrderSaveEnd SaveOrder(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks) {
    if (gBusy)
        return OrderSaveEnd::Stopped;
    if (vars.guard.inDoubt.isSet()) {
        // Nothing is saved again before the server has told what became of the last save.
        settleInDoubt(m, vars, hooks);
        return OrderSaveEnd::Stopped;
    }
    // A contract another desk saved since this window read it (a return already taken there) is
    // told before any question of this save; the write checks again under the row's lock.
    if (!vars.pboolAdd && !vars.guard.version.isEmpty()) {
        if (!OpenDB() && !OpenDB())
            return OrderSaveEnd::Stopped; // reported
        QString stored;
        const WriteResult r = ReadRowVersion({"RentOrder", "OrderID", m.tag(K::orderKey).trimmed().toInt()}, &stored);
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
    if (!CheckOrderInput(run) || !CheckOrderParties(run) || !CheckOrderValues(run) ||
        !ApplyOrderStatusRules(run))
        return OrderSaveEnd::Stopped;
    if (!OpenDB() && !OpenDB())
        return OrderSaveEnd::Stopped; // reported
    if (!CheckOrderDuplicates(run))
        return OrderSaveEnd::Stopped;

    const bool added = vars.pboolAdd;
    gErr = {};
    const OrderWriteResult written = WriteOrder(m, vars, plan);
    // Told once the transaction is gone, so that no other workstation waits on the rows meanwhile.
    ShowOrderWriteError(m, written.error);
    if (written.end == OrderWriteEnd::Gone)
        ShowRecordGone(QStringLiteral("대여 수정"));
    else if (written.end == OrderWriteEnd::CarBusy)
        ShowCarBusy(ContractCarHolder(m));
    if (written.end != OrderWriteEnd::Written) {
        const bool cutOff = gErr.number == DbErr::Dropped;
        CloseDB();
        if (written.inDoubt.isSet()) {
            vars.guard.inDoubt = written.inDoubt;
            vars.guard.inDoubtKey = written.key;
            settleInDoubt(m, vars, hooks);
        } else if (cutOff) {
            ShowSaveCutOff(added ? QStringLiteral("대여 접수") : QStringLiteral("대여 수정"));
        } else if (written.end == OrderWriteEnd::Changed && AskReloadChanged(QStringLiteral("대여 수정")) &&
                   hooks.reload) {
            hooks.reload(m.tag(K::orderKey).trimmed().toInt());
        } else if (written.end == OrderWriteEnd::PartyChanged) {
            const QString title = added ? QStringLiteral("대여 접수") : QStringLiteral("대여 수정");
            if (askReloadParty(written.party, title))
                reloadParty(m, vars, written.party, title);
        }
        return OrderSaveEnd::Stopped;
    }
    const int key = written.key;
    const QString& orderNo = written.orderNo;
    const QString& version = written.version;
    CloseDB();
    {
        const bool was = gBusy;
        gBusy = true;
        m.setTag(K::orderKey, QString::number(key));
        m.setText(K::orderNo, orderNo);
        gBusy = was;
    }

    const QString verb = added ? QStringLiteral("접수") : QStringLiteral("수정");
    if (!vars.boolPaySave)
        MsgBox(QStringLiteral("정상적으로 ") + m.text(K::renterName) + QStringLiteral("님의 대여건을 ") +
                   verb + QStringLiteral(" 하였습니다."),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("대여 ") + verb + QStringLiteral("완료"));
    for (int kind : messageKinds(m, vars, added))
        SendAutoSMS(m.text(K::renterMobile), m.text(K::renterName), messageText(m, kind),
                    QString::number(kind));

    if (vars.boolPaySave) {
        // The window stays open for the payment; the next save compares with what is stored now.
        vars.pboolAdd = false;
        vars.strOldStatus = m.tag(K::status).trimmed();
        vars.strOldSDt = m.text(K::startDate);
        vars.strOldEDt = m.text(K::endDate);
        vars.strOldCarNm = m.text(K::model);
        vars.guard.version = version;
        return OrderSaveEnd::Saved;
    }
    RefreshOrderOpener(vars.pFrm);
    vars.pFrm.clear();
    if (hooks.closeWindow)
        hooks.closeWindow();
    return OrderSaveEnd::Saved;
}

OrderOpenerRefresh OpenerRefreshFor(const QString& frm) {
    static const char* list = "BtnSerch_Click";
    struct Row {
        const char* tag;
        const char* form;
        const char* member;
    };
    static const Row rows[] = {
        {"", "frmOrder", list},
        {"Month", "frmMonthCar", "SetAllMonthDate"},
        {"RENTAMT", "frmRenterPayment", list},
        {"RENTDELAY", "frmRenterDelay", list},
        {"ORDER", "frmOrder", list},
        {"DocPane4", "DocPane4", "CallData"},
        {"DocPane5", "DocPane5", "CallData"},
        {"CUSTOMER", "", nullptr},
        {"frmRenterType", "frmRenterType", list},
        {"frmRenterTypeSub", "frmRenterTypeSub", list},
        {"frmCarCurOrder", "frmCarCurOrder", list},
        {"frmCarCurOrderTime", "frmCarCurOrderTime", list},
        {"frmOrder_INSU", "frmOrder_INSU", list},
        {"frmRenterLong", "frmRenterLong", list},
    };
    for (const Row& r : rows) {
        if (frm == QLatin1String(r.tag))
            return {QLatin1String(r.form), r.member};
    }
    return {QStringLiteral("frmRenter"), list};
}

bool RefreshOrderOpener(const QString& frm) {
    const OrderOpenerRefresh r = OpenerRefreshFor(frm);
    if (r.form.isEmpty() || !r.member)
        return false;
    // A list opened once per command may be open more than once: each window refreshes.
    return CallOpenForms(r.form, r.member) > 0;
}
