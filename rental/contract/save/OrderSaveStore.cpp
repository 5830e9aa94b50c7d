/*
 * Writes the contract and deals with each way the write can end. A question about the car's
 * odometer is answered outside the transaction and the write is run again; other failures are
 * explained, with a reload offered where another desk changed the data, and end as stopped. After
 * a success the key and number go into the model and the text messages go out, chosen by comparing
 * the model with the values remembered in vars. The window then either stays open for a payment
 * with those values renewed, or closes after its opener is refreshed.
 */
#include "rental/contract/save/OrderSaveStore.h"

#include "core/app/MsgBox.h"
#include "core/app/SmsHandOff.h"
#include "core/db/DBConnect.h"
#include "core/db/SaveOutcome.h"
#include "core/db/WriteResult.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/contract/CarRecheck.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderOpenerRefresh.h"
#include "rental/contract/OrderPartyRows.h"
#include "rental/contract/save/OrderWrite.h"

using namespace SaveStage;

namespace {

using K = OrderKey;

// Fills the marks of the template from the model. The dates and the car name are replaced only
// when their boxes are filled; otherwise the mark stays in the text.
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

// Several kinds can apply to one save: a contract going from "3" to "4" with a new end date gives
// 4 and 6. A new contract gives 3 or nothing.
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
    // Asks for a change into this pair of states from outside it, so moving between "1" and "5"
    // adds no message.
    if ((state == u"1" || state == u"5") && vars.strOldStatus != u"1" && vars.strOldStatus != u"5")
        kinds << 8;
    return kinds;
}

// A party's row changed at another desk where the clerk changed it too; true when the clerk wants
// the row as it is now.
bool askReloadParty(const PartyClash& clash, const QString& title) {
    QStringList columns;
    for (const QString& c : clash.columns)
        columns << PartyColumnCaption(c);
    // A customer without a name is identified by the number instead.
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
    // The second OpenDB is another attempt, made only if the first fails.
    if (!OpenDB() && !OpenDB())
        return; // reported
    const WriteResult r = ShowPartyRowAgain(m, vars.guard.parties, clash);
    // Closed before the result is told, so the connection is not held while the box is open.
    CloseDB();
    if (r == WriteResult::Gone)
        ShowRecordGone(title);
}

} // namespace

OrderSaveEnd StoreOrder(const OrderSaveRun& run) {
    OrderModel& m = run.model;
    OrderSaveVars& vars = run.vars;
    const OrderSaveHooks& hooks = run.hooks;
    const bool added = vars.pboolAdd;
    // Cleared so that the test for a dropped connection below sees an error of this write and not
    // an older one.
    gErr = {};
    const OrderWriteResult written = WriteOrder(m, vars, run.plan);
    if (written.end == OrderWriteEnd::MileQuestion) {
        // Asked once the transaction is gone; the write then runs again with the answer.
        CloseDB();
        // The answer is kept in the plan, which run holds by reference, so the second call of
        // StoreOrder finds it there. A No is recorded as well, so that the write can tell it from
        // a question not yet asked.
        run.plan.mileAnswer =
            warn(QStringLiteral(
                     "배차시 출발계기 : 현재 차량정보의 주행거리 보다 배차시 출발계기가 더 작습니다. "
                     "차량정보에 입력하신 계기로 변경하시겠습니까?"),
                 QStringLiteral("배차시 출발계기"))
                ? OrderWritePlan::MileAnswer::Yes
                : OrderWritePlan::MileAnswer::No;
        // The write needs an open connection again, as it was closed for the question.
        if (!OpenDB() && !OpenDB())
            return OrderSaveEnd::Stopped; // reported
        return StoreOrder(run);
    }
    // Told once the transaction is gone, so that no other workstation waits on the rows meanwhile.
    ShowOrderWriteError(m, written.error);
    if (written.end == OrderWriteEnd::Gone)
        ShowRecordGone(QStringLiteral("대여 수정"));
    else if (written.end == OrderWriteEnd::CarBusy)
        ShowCarBusy(ContractCarHolder(m));
    if (written.end != OrderWriteEnd::Written) {
        // Read before CloseDB and the boxes that follow, so that nothing they do to gErr can alter
        // the answer.
        const bool cutOff = gErr.number == DbErr::Dropped;
        CloseDB();
        // A commit in doubt is tested first, because it may come with a dropped connection too.
        // Reporting it as a plain cut-off would leave open whether the contract was stored, and a
        // repeated save could store it twice.
        if (written.inDoubt.isSet()) {
            vars.guard.inDoubt = written.inDoubt;
            vars.guard.inDoubtKey = written.key;
            SettleOrderInDoubt(m, vars, hooks);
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
        // Stopped even where the contract turned out to be stored or was reloaded: the clerk looks
        // at what is shown now and saves again if needed.
        return OrderSaveEnd::Stopped;
    }
    const int key = written.key;
    const QString& orderNo = written.orderNo;
    const QString& version = written.version;
    CloseDB();
    {
        // The number must be in the model before the messages are built, since their text takes it
        // from there.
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
    // Has to come before the remembered values are renewed below; afterwards old and new would be
    // equal and no change would be found.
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
        // Without the new version the next save from this window would compare with the one from
        // before this write.
        vars.guard.version = version;
        return OrderSaveEnd::Saved;
    }
    // The opener is refreshed while pFrm still refers to it; the reference is dropped next and the
    // window is closed last.
    RefreshOrderOpener(vars.pFrm);
    vars.pFrm.clear();
    if (hooks.closeWindow)
        hooks.closeWindow();
    return OrderSaveEnd::Saved;
}
